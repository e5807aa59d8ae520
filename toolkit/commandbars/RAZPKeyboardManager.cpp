// Accelerator tables, key text and mnemonic characters.
#include "RAZPKeyboardManager.h"
#include "RAZPFrameHooks.h"
#include "RAZPFrameImpl.h"

#include "RAZPKeyHelper.h"

#include <ctype.h>

// kept: the manager's destructor clears it
CRAZPKeyboardManager* g_pKeyboardManager = NULL;

BOOL CRAZPKeyboardManager::m_bAllAccelerators = FALSE;
CString CRAZPKeyboardManager::m_strDelimiter = "; ";
BOOL CRAZPKeyboardManager::m_bIsAlternativeLayoutSupported = FALSE;
const char CRAZPKeyboardManager::m_szKeyboardSection[] = "RAZPKeyboardManager";

// Each slot is an array, its size and the handle it was copied from, and the three change
// together. The arrays belong to this class and are released with delete[].
LPACCEL CRAZPKeyboardManager::m_lpAccelDefault = NULL;
int CRAZPKeyboardManager::m_nAccelDefaultSize = 0;
HACCEL CRAZPKeyboardManager::m_hAccelDefaultLast = NULL;
LPACCEL CRAZPKeyboardManager::m_lpAccel = NULL;
int CRAZPKeyboardManager::m_nAccelSize = 0;
HACCEL CRAZPKeyboardManager::m_hAccelLast = NULL;

namespace
{
// Frees the cached copies at process exit.
struct KeyboardCacheCleanup
{
    ~KeyboardCacheCleanup() { CRAZPKeyboardManager::FreeCaches(); }
} s_cacheCleanup;

// The high bit of GetKeyState means the key is down, as of the last message this thread took from
// its queue.
BOOL IsAltHeld()
{
    return (::GetKeyState(VK_MENU) & 0x8000) != 0;
}
}  // namespace

CRAZPKeyboardManager::CRAZPKeyboardManager()
{
}

// Compares first, so that destroying some other manager leaves the global pointer alone.
CRAZPKeyboardManager::~CRAZPKeyboardManager()
{
    if (g_pKeyboardManager == this)
        g_pKeyboardManager = NULL;
}

// The handle is the cache key: a repeated call with the same one costs a single comparison. An
// empty or unreadable table leaves the slot empty with a NULL handle, so the next call tries
// again.
void CRAZPKeyboardManager::CacheAccelTable(LPACCEL& lpAccel, HACCEL& hAccelCached, int& nSize, HACCEL hAccel)
{
    if (hAccelCached == hAccel)
        return;

    // The slot is emptied completely before anything can fail or throw, so it never keeps a freed
    // pointer or a size without an array.
    delete[] lpAccel;
    lpAccel = NULL;
    nSize = 0;
    hAccelCached = NULL;

    // Without a buffer, CopyAcceleratorTable only answers the number of entries, which sizes the
    // array below.
    int nCount = ::CopyAcceleratorTable(hAccel, NULL, 0);
    if (nCount <= 0)
        return;

    lpAccel = new ACCEL[nCount];
    nSize = ::CopyAcceleratorTable(hAccel, lpAccel, nCount);
    if (nSize < 0)
        nSize = 0;
    hAccelCached = hAccel;
}

// Two slots let a main frame and its active document frame be queried in turn without evicting
// each other. The pointer handed out stays the cache's property and is valid only until that slot
// is reloaded with another handle or FreeCaches runs.
BOOL CRAZPKeyboardManager::GetCachedFrameTable(CFrameWnd* pWndFrame, BOOL bIsDefaultFrame, LPACCEL& lpAccel,
    int& nSize)
{
    if (pWndFrame == NULL)
        return FALSE;

    HACCEL hAccel = pWndFrame->GetDefaultAccelerator();
    if (hAccel == NULL)
        return FALSE;

    if (bIsDefaultFrame)
    {
        CacheAccelTable(m_lpAccelDefault, m_hAccelDefaultLast, m_nAccelDefaultSize, hAccel);
        lpAccel = m_lpAccelDefault;
        nSize = m_nAccelDefaultSize;
    }
    else
    {
        CacheAccelTable(m_lpAccel, m_hAccelLast, m_nAccelSize, hAccel);
        lpAccel = m_lpAccel;
        nSize = m_nAccelSize;
    }
    return lpAccel != NULL;
}

BOOL CRAZPKeyboardManager::IsAcceleratorKey(UINT uiKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame)
{
    LPACCEL lpAccel = NULL;
    int nSize = 0;
    if (!GetCachedFrameTable(pWndFrame, bIsDefaultFrame, lpAccel, nSize))
        return FALSE;

    for (int i = 0; i < nSize; i++)
    {
        // The flags are compared as a whole byte. Ctrl+S stored as a virtual key has FVIRTKEY |
        // FCONTROL, 1 + 8 = 9, so a caller that passes FCONTROL alone, 8, gets no match.
        if (lpAccel[i].key == uiKey && lpAccel[i].fVirt == fVirt)
            return TRUE;
    }
    return FALSE;
}

BOOL CRAZPKeyboardManager::GetCommandKeysText(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame)
{
    str.Empty();

    LPACCEL lpAccel = NULL;
    int nSize = 0;
    if (!GetCachedFrameTable(pWndFrame, bIsDefaultFrame, lpAccel, nSize))
        return FALSE;

    BOOL bFound = FALSE;
    for (int i = 0; i < nSize; i++)
    {
        // ACCEL holds a 16-bit command, so the id is cut to its low word before comparing; 0x1E001
        // would match an entry for 0xE001.
        if (lpAccel[i].cmd != (WORD)uiCmd)
            continue;

        // Kept apart from the text, because an entry can be found and still format to an empty
        // string.
        bFound = TRUE;

        CString strKey;
        CRAZPKeyHelper helper(&lpAccel[i]);
        helper.Format(strKey);

        // The delimiter goes in only between texts. With m_bAllAccelerators set, two keys of one
        // command read like "Ctrl+C; Ctrl+Insert"; without it the loop stops after the first.
        if (!str.IsEmpty())
            str += m_strDelimiter;
        str += strKey;

        if (!m_bAllAccelerators)
            break;
    }
    return bFound;
}

BOOL CRAZPKeyboardManager::GetFrameCommandKeysText(UINT uiCmd, CString& str, CFrameWnd* pWndFrame)
{
    str.Empty();
    if (pWndFrame == NULL)
        return FALSE;
    if (GetCommandKeysText(uiCmd, str, pWndFrame, TRUE))
        return TRUE;
    // GetActiveFrame answers the frame itself when it has no active child, and that table has just
    // been searched. A real child goes through the other slot, so the main frame's cached copy
    // stays.
    CFrameWnd* pActive = pWndFrame->GetActiveFrame();
    return pActive != NULL && pActive != pWndFrame && GetCommandKeysText(uiCmd, str, pActive, FALSE);
}

// Leaves both slots in their initial state, so a later lookup simply fills them again.
void CRAZPKeyboardManager::FreeCaches()
{
    delete[] m_lpAccelDefault;
    m_lpAccelDefault = NULL;
    m_nAccelDefaultSize = 0;
    m_hAccelDefaultLast = NULL;

    delete[] m_lpAccel;
    m_lpAccel = NULL;
    m_nAccelSize = 0;
    m_hAccelLast = NULL;
}

// A template takes precedence over pWnd, which is then ignored. On success hAccelNew belongs to
// its new users, and the next replacement destroys it. Both FALSE returns come before anything has
// been changed.
BOOL CRAZPKeyboardManager::ReplaceAccelTable(CDocTemplate* pTemplate, HACCEL hAccelNew, CFrameWnd* pWnd)
{
    HACCEL hAccelOld = NULL;

    if (pTemplate != NULL)
    {
        CMultiDocTemplate* pMultiTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pTemplate);
        if (pMultiTemplate == NULL)
            return FALSE;

        hAccelOld = pMultiTemplate->m_hAccelTable;
        pMultiTemplate->m_hAccelTable = hAccelNew;

        // Frames of the template's documents that used the old table.
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != NULL;)
        {
            CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
            if (pDoc == NULL)
                continue;

            for (POSITION posView = pDoc->GetFirstViewPosition(); posView != NULL;)
            {
                CView* pView = pDoc->GetNextView(posView);
                if (pView == NULL)
                    continue;

                CFrameWnd* pFrame = pView->GetParentFrame();
                // A frame with a table of its own is left alone. If the template had no table, its
                // frames without one match here, NULL against NULL, and receive the new table.
                if (pFrame != NULL && pFrame->m_hAccelTable == hAccelOld)
                    pFrame->m_hAccelTable = hAccelNew;
            }
        }
    }
    else
    {
        if (pWnd == NULL)
        {
            CWnd* pMainWnd = AfxGetMainWnd();
            // The cast below relies on IsFrameWnd, so a dialog as main window ends here.
            if (pMainWnd == NULL || pMainWnd->GetSafeHwnd() == NULL || !pMainWnd->IsFrameWnd())
                return FALSE;
            pWnd = (CFrameWnd*)pMainWnd;
        }

        hAccelOld = pWnd->m_hAccelTable;
        pWnd->m_hAccelTable = hAccelNew;
    }

    // Replacing a table by itself must not leave its users with a dead handle.
    if (hAccelOld != NULL && hAccelOld != hAccelNew)
        ::DestroyAcceleratorTable(hAccelOld);

    return TRUE;
}

BOOL CRAZPKeyboardManager::UpdateAccelTable(CDocTemplate* pTemplate, LPACCEL lpAccel, int nSize, CFrameWnd* pWnd)
{
    if (lpAccel == NULL || nSize <= 0)
        return FALSE;

    // The system copies the entries into the new table, so lpAccel remains the caller's to free.
    HACCEL hAccelNew = ::CreateAcceleratorTable(lpAccel, nSize);
    if (hAccelNew == NULL)
        return FALSE;

    if (!ReplaceAccelTable(pTemplate, hAccelNew, pWnd))
    {
        ::DestroyAcceleratorTable(hAccelNew);
        return FALSE;
    }
    return TRUE;
}

// Goes through the document templates first and then the main frame. Where no accelerator resource
// can be loaded, the table in use stays as it is.
void CRAZPKeyboardManager::ResetAll()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
    {
        for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
        {
            // Also a type whose last key was removed: it has no table left.
            CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
            if (pTemplate == NULL)
                continue;

            LPCTSTR lpszName = MAKEINTRESOURCE(pTemplate->GetResourceID());
            HINSTANCE hInst = AfxFindResourceHandle(lpszName, RT_ACCELERATOR);
            HACCEL hAccel = ::LoadAccelerators(hInst, lpszName);
            if (hAccel != NULL)
                ReplaceAccelTable(pTemplate, hAccel, NULL);
        }
    }

    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd == NULL || pMainWnd->GetSafeHwnd() == NULL || !pMainWnd->IsFrameWnd())
        return;

    // The resource a toolkit frame was loaded from (its help id may differ);
    // other frames remember none.
    CFrameWnd* pFrame = (CFrameWnd*)pMainWnd;
    const CRAZPFrameImpl* pImpl = RAZPFrameImplOf(pFrame);
    if (pImpl == NULL || pImpl->m_nIDDefaultResource == 0)
        return;

    LPCTSTR lpszName = MAKEINTRESOURCE(pImpl->m_nIDDefaultResource);
    HINSTANCE hInst = AfxFindResourceHandle(lpszName, RT_ACCELERATOR);
    HACCEL hAccel = ::LoadAccelerators(hInst, lpszName);
    if (hAccel != NULL)
        ReplaceAccelTable(NULL, hAccel, pFrame);
}

// Asks the layout whether the key yields a character with the modifiers held right now. A dead key
// gives a negative result and counts as printable too.
BOOL CRAZPKeyboardManager::IsKeyPrintable(const UINT uiChar)
{
    BYTE keyState[256];
    if (!::GetKeyboardState(keyState))
        return FALSE;

    HKL hkl = ::GetKeyboardLayout(0);
    UINT nScanCode = ::MapVirtualKeyEx(uiChar, 0, hkl);
    WORD wChars[2] = {0, 0};
    return ::ToAsciiEx(uiChar, nScanCode, keyState, wChars, 0, hkl) != 0;
}

UINT CRAZPKeyboardManager::TranslateCharToUpper(const UINT uiChar)
{
    BOOL bAlt = IsAltHeld();

    // Numeric pad codes collide with small letters: VK_NUMPAD1 is 0x61, the code of 'a', and
    // toupper would make it 'A'. Going through the layout gives '1' when Num Lock is on.
    if ((uiChar >= VK_NUMPAD0 && uiChar <= VK_NUMPAD9 && !bAlt) || m_bIsAlternativeLayoutSupported)
    {
        BYTE keyState[256];
        // If the state cannot be read, the key is translated as if no other key were down.
        if (!::GetKeyboardState(keyState))
            memset(keyState, 0, sizeof(keyState));

        HKL hkl = ::GetKeyboardLayout(0);
        UINT nScanCode = ::MapVirtualKeyEx(uiChar, 0, hkl);
        WORD wChars[2] = {0, 0};
        ::ToAsciiEx(uiChar, nScanCode, keyState, wChars, 1 /* a menu is active */, hkl);

        BYTE ch = (BYTE)wChars[0];
        // CharUpperA treats a value whose upper part is zero as a single character and returns it
        // the same way, hence the casts between number and pointer.
        return (UINT)(BYTE)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)ch);
    }

    // Virtual key codes of letters equal their capitals, so they need no conversion. With Alt down
    // the code is returned untouched.
    if ((uiChar >= 'A' && uiChar <= 'Z') || bAlt)
        return uiChar;

    return (UINT)toupper((int)uiChar);
}
