/*
 * Keeps one use counter for each id of a range and hands out the ids whose counter is 0. Build
 * must set the range first; until then no id is found and the counting calls do nothing.
 * AssignMenuIds walks a menu tree, takes ids from GetFreeId and writes them into the item texts
 * with EncodeTearOffId. ReleaseMenuIds walks the same way, reads them back with DecodeTearOffId
 * and zeroes their counters. The counters and the menu texts are separate records, so a menu
 * dropped without a release keeps its ids in use.
 */
#include "RAZPTearOffManager.h"

#include <stdlib.h>

// kept: the application's; the manager's destructor clears it
CRAZPTearOffManager* g_pTearOffManager = NULL;

static const TCHAR chTearOffMark = _T('\1');

void EncodeTearOffId(UINT uiId, CString& strText)
{
    // Formatted into a second string because strText is itself an argument. Id 42 and "Paste" give
    // "\1" 42 "\1" Paste; a text already marked would get a second mark.
    CString strResult;
    strResult.Format(_T("%c%d%c%s"), chTearOffMark, (int)uiId, chTearOffMark, (LPCTSTR)strText);
    strText = strResult;
}

UINT DecodeTearOffId(CString& strText)
{
    if (strText.IsEmpty() || strText[0] != chTearOffMark)
        return 0;

    // atol stops at the second mark, so "\1" 42 "\1" Paste gives 42, and the cut after the last
    // mark leaves Paste.
    const UINT uiId = (UINT)atol((LPCTSTR)strText.Mid(1));
    const int nLast = strText.ReverseFind(chTearOffMark);
    strText = strText.Mid(nLast + 1);
    return uiId;
}

CRAZPTearOffManager::CRAZPTearOffManager()
    : m_uiTearOffMenuFirst(0), m_uiTearOffMenuLast(0), m_arCounters(NULL)
{
}

CRAZPTearOffManager::~CRAZPTearOffManager()
{
    if (g_pTearOffManager == this)
        g_pTearOffManager = NULL;
    delete[] m_arCounters;
}

BOOL CRAZPTearOffManager::Build(UINT uiTearOffMenuFirst, UINT uiTearOffMenuLast)
{
    // A new range starts with no uses, and a refused one leaves the manager without a range, not
    // with the former one.
    delete[] m_arCounters;
    m_arCounters = NULL;
    m_uiTearOffMenuFirst = m_uiTearOffMenuLast = 0;

    // A reversed range would give a negative number of counters.
    if (uiTearOffMenuFirst == 0 || uiTearOffMenuLast == 0 || uiTearOffMenuLast < uiTearOffMenuFirst)
        return FALSE;

    m_uiTearOffMenuFirst = uiTearOffMenuFirst;
    m_uiTearOffMenuLast = uiTearOffMenuLast;

    // Both bounds belong to the range: 100 to 109 needs 10 counters.
    const size_t nCount = (size_t)(uiTearOffMenuLast - uiTearOffMenuFirst) + 1;
    m_arCounters = new int[nCount];
    memset(m_arCounters, 0, nCount * sizeof(int));
    return TRUE;
}

int CRAZPTearOffManager::CounterIndex(UINT uiCmdId) const
{
    if (m_arCounters == NULL || uiCmdId < m_uiTearOffMenuFirst || uiCmdId > m_uiTearOffMenuLast)
        return -1;
    return (int)(uiCmdId - m_uiTearOffMenuFirst);
}

int CRAZPTearOffManager::GetUseCount(UINT uiCmdId) const
{
    const int nIndex = CounterIndex(uiCmdId);
    return nIndex < 0 ? -1 : m_arCounters[nIndex];
}

UINT CRAZPTearOffManager::GetFreeId()
{
    if (m_arCounters == NULL)
        return 0;

    // The search starts at the first id each time, so a released low id is handed out again before
    // higher unused ones.
    for (UINT uiId = m_uiTearOffMenuFirst; uiId <= m_uiTearOffMenuLast; uiId++)
    {
        int& nCount = m_arCounters[uiId - m_uiTearOffMenuFirst];
        if (nCount == 0)
        {
            nCount = 1;
            return uiId;
        }
        // With UINT_MAX as the last id, the increment would wrap to 0 and the loop condition would
        // stay true.
        if (uiId == UINT_MAX)
            break;
    }
    return 0;
}

void CRAZPTearOffManager::UseId(UINT uiCmdId, BOOL bUse)
{
    const int nIndex = CounterIndex(uiCmdId);
    if (nIndex < 0)
        return;

    int& nCount = m_arCounters[nIndex];
    nCount += bUse ? 1 : -1;
    if (nCount < 0)
        nCount = 0;
}

void CRAZPTearOffManager::ReleaseMenuIds(HMENU hMenu)
{
    if (m_arCounters == NULL)
        return;

    if (hMenu == NULL)
    {
        memset(m_arCounters, 0,
               ((size_t)(m_uiTearOffMenuLast - m_uiTearOffMenuFirst) + 1) * sizeof(int));
        return;
    }

    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        TCHAR szText[1025];
        szText[0] = 0;
        ::GetMenuString(hMenu, i, szText, 1024, MF_BYPOSITION);
        CString strText = szText;

        // A text without a mark decodes to 0, which lies outside the range because Build refuses a
        // first id of 0. The counter is cleared, not lowered, whatever its count was.
        const int nIndex = CounterIndex(DecodeTearOffId(strText));
        if (nIndex >= 0)
            m_arCounters[nIndex] = 0;

        HMENU hSubMenu = ::GetSubMenu(hMenu, i);
        // The NULL test above matters: a NULL menu passed here would free the whole range.
        if (hSubMenu != NULL)
            ReleaseMenuIds(hSubMenu);
    }
}

// Ids written before a failure stay in the menu and stay counted; ReleaseMenuIds on the same menu
// frees them.
BOOL CRAZPTearOffManager::AssignMenuIds(HMENU hMenu)
{
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++)
    {
        HMENU hSubMenu = ::GetSubMenu(hMenu, i);
        if (hSubMenu == NULL)
            continue;

        const UINT uiState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        if (uiState & MF_MENUBARBREAK)
        {
            TCHAR szText[1025];
            szText[0] = 0;
            ::GetMenuString(hMenu, i, szText, 1024, MF_BYPOSITION);
            CString strText = szText;

            // An item already marked keeps its id and is not counted again, so a second pass over
            // the same menu changes nothing.
            if (strText.IsEmpty() || strText[0] != chTearOffMark)
            {
                const UINT uiId = GetFreeId();
                if (uiId == 0)
                    return FALSE;

                EncodeTearOffId(uiId, strText);

                // Only the text changes: the item keeps its submenu, state
                // and position.
                MENUITEMINFO mii;
                memset(&mii, 0, sizeof(mii));
                mii.cbSize = sizeof(mii);
                mii.fMask = MIIM_STRING;
                mii.dwTypeData = strText.GetBuffer(strText.GetLength());
                ::SetMenuItemInfo(hMenu, i, TRUE, &mii);
                strText.ReleaseBuffer();
            }
        }

        // Submenus are searched even when their own item is not a tear-off one, as a deeper item
        // may be.
        if (!AssignMenuIds(hSubMenu))
            return FALSE;
    }
    return TRUE;
}
