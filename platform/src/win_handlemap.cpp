// Per-thread state and the handle maps that tie window, DC, GDI and menu
// handles to their C++ objects.
#include "afxwin.h"
#include "afxcmn.h"
#include "afxpriv.h"
#include <unordered_map>
#include <vector>

// Keeps, for each thread, the link from Windows handles to C++ objects. Attach enters an owning
// object in a permanent map and Detach takes it out; FromHandle looks there first, then in the
// temporary map, and otherwise makes a temporary wrapper that merely borrows the handle. Temporary
// wrappers live until DeleteAllTempMaps runs, which the unlock and idle functions allow only while
// no lock is held and no window procedure is active. Pointers from FromHandle must therefore not
// be stored for later use.
struct ORV_HANDLEMAPS
{
    std::unordered_map<HWND, CWnd*> permWnd, tempWnd;
    std::unordered_map<HDC, CDC*> permDC, tempDC;
    std::unordered_map<HGDIOBJ, CGdiObject*> permGdi, tempGdi;
    std::unordered_map<HMENU, CMenu*> permMenu, tempMenu;
};

_AFX_THREAD_STATE* AFXAPI AfxGetThreadState()
{
    // Each thread builds its own state on first use. The maps need no locking for that reason, but
    // an object attached on one thread is unknown to FromHandle on another, which makes a
    // temporary wrapper there.
    static thread_local _AFX_THREAD_STATE* t_pState = NULL;
    if (t_pState == NULL)
    {
        t_pState = new _AFX_THREAD_STATE();
        t_pState->m_pMaps = new ORV_HANDLEMAPS();
    }
    return t_pState;
}

static ORV_HANDLEMAPS& Maps()
{
    return *AfxGetThreadState()->m_pMaps;
}

template <class H, class T>
static T* LookupIn(const std::unordered_map<H, T*>& map, H h)
{
    // find is used because operator[] would insert a null entry for each handle that is merely
    // asked about.
    auto it = map.find(h);
    return it == map.end() ? NULL : it->second;
}

// ---------------------------------------------------------------------------
// Windows
// ---------------------------------------------------------------------------

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == NULL)
        return NULL;
    ORV_HANDLEMAPS& maps = Maps();
    // The owning object has priority, so callers get the real derived class even if a temporary
    // wrapper for the same handle was made earlier.
    if (CWnd* p = LookupIn(maps.permWnd, hWnd))
        return p;
    if (CWnd* p = LookupIn(maps.tempWnd, hWnd))
        return p;
    CWnd* p = new CWnd;
    // The handle is set directly, not through Attach, which would register this wrapper as the
    // permanent owner.
    p->m_hWnd = hWnd;
    maps.tempWnd[hWnd] = p;
    return p;
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == NULL)
        return NULL;
    // Makes no wrapper, so NULL means that no object on this thread owns the window. The MDI code
    // relies on this to recognise its own frames and children.
    return LookupIn(Maps().permWnd, hWnd);
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // An object holds one handle at a time; Detach must come before another Attach.
    if (hWndNew == NULL || m_hWnd != NULL)
        return FALSE;
    ORV_HANDLEMAPS& maps = Maps();
    if (LookupIn(maps.permWnd, hWndNew) != NULL)
        return FALSE;  // already owned by another object
    maps.permWnd[hWndNew] = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != NULL)
    {
        ORV_HANDLEMAPS& maps = Maps();
        auto it = maps.permWnd.find(hWnd);
        // Only the entry that points to this object is removed. A temporary wrapper detaching the
        // same handle must not unregister the real owner.
        if (it != maps.permWnd.end() && it->second == this)
            maps.permWnd.erase(it);
    }
    m_hWnd = NULL;
    return hWnd;
}

void PASCAL CWnd::DeleteTempMap()
{
    ORV_HANDLEMAPS& maps = Maps();
    std::unordered_map<HWND, CWnd*> temps;
    // Swapping empties the live map before any destructor runs. If a destructor calls FromHandle,
    // the new wrapper goes into the fresh map and cannot disturb this loop.
    temps.swap(maps.tempWnd);
    for (auto& kv : temps)
    {
        // The wrapper does not own the window, so its destructor must find no handle to act on.
        kv.second->m_hWnd = NULL;
        delete kv.second;
    }
}

// ---------------------------------------------------------------------------
// Device contexts
// ---------------------------------------------------------------------------

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    if (hDC == NULL)
        return NULL;
    ORV_HANDLEMAPS& maps = Maps();
    if (CDC* p = LookupIn(maps.permDC, hDC))
        return p;
    if (CDC* p = LookupIn(maps.tempDC, hDC))
        return p;
    CDC* p = new CDC;
    // Output and attribute DC start out as the same handle, as they do after Attach.
    p->m_hDC = p->m_hAttribDC = hDC;
    maps.tempDC[hDC] = p;
    return p;
}

BOOL CDC::Attach(HDC hDC)
{
    if (hDC == NULL || m_hDC != NULL)
        return FALSE;
    ORV_HANDLEMAPS& maps = Maps();
    if (LookupIn(maps.permDC, hDC) != NULL)
        return FALSE;
    m_hDC = hDC;
    maps.permDC[hDC] = this;
    SetAttribDC(m_hDC);
    return TRUE;
}

HDC CDC::Detach()
{
    // The handle is saved first, since it is still to be returned after both DC halves are
    // released.
    HDC hDC = m_hDC;
    if (hDC != NULL)
    {
        ORV_HANDLEMAPS& maps = Maps();
        auto it = maps.permDC.find(hDC);
        if (it != maps.permDC.end() && it->second == this)
            maps.permDC.erase(it);
    }
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

void PASCAL CDC::DeleteTempMap()
{
    ORV_HANDLEMAPS& maps = Maps();
    std::unordered_map<HDC, CDC*> temps;
    temps.swap(maps.tempDC);
    for (auto& kv : temps)
    {
        kv.second->m_hDC = kv.second->m_hAttribDC = NULL;
        delete kv.second;
    }
}

// ---------------------------------------------------------------------------
// GDI objects
// ---------------------------------------------------------------------------

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    if (hObject == NULL)
        return NULL;
    ORV_HANDLEMAPS& maps = Maps();
    if (CGdiObject* p = LookupIn(maps.permGdi, hObject))
        return p;
    if (CGdiObject* p = LookupIn(maps.tempGdi, hObject))
        return p;
    // The temporary wrapper is a plain CGdiObject whatever the handle is, so an IsKindOf test for
    // CPen or CBrush fails on it.
    CGdiObject* p = new CGdiObject;
    p->m_hObject = hObject;
    maps.tempGdi[hObject] = p;
    return p;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == NULL || m_hObject != NULL)
        return FALSE;
    ORV_HANDLEMAPS& maps = Maps();
    if (LookupIn(maps.permGdi, hObject) != NULL)
        return FALSE;
    m_hObject = hObject;
    maps.permGdi[hObject] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    if (hObject != NULL)
    {
        ORV_HANDLEMAPS& maps = Maps();
        auto it = maps.permGdi.find(hObject);
        if (it != maps.permGdi.end() && it->second == this)
            maps.permGdi.erase(it);
    }
    m_hObject = NULL;
    return hObject;
}

void PASCAL CGdiObject::DeleteTempMap()
{
    ORV_HANDLEMAPS& maps = Maps();
    std::unordered_map<HGDIOBJ, CGdiObject*> temps;
    temps.swap(maps.tempGdi);
    for (auto& kv : temps)
    {
        // Essential here: the CGdiObject destructor calls DeleteObject and would otherwise free a
        // handle that belongs to someone else.
        kv.second->m_hObject = NULL;
        delete kv.second;
    }
}

// ---------------------------------------------------------------------------
// Menus
// ---------------------------------------------------------------------------

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == NULL)
        return NULL;
    ORV_HANDLEMAPS& maps = Maps();
    if (CMenu* p = LookupIn(maps.permMenu, hMenu))
        return p;
    if (CMenu* p = LookupIn(maps.tempMenu, hMenu))
        return p;
    // Menu handles from the system or from a frame's menu bar usually come through here, so the
    // CMenu lasts only until the next cleanup.
    CMenu* p = new CMenu;
    p->m_hMenu = hMenu;
    maps.tempMenu[hMenu] = p;
    return p;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == NULL || m_hMenu != NULL)
        return FALSE;
    ORV_HANDLEMAPS& maps = Maps();
    if (LookupIn(maps.permMenu, hMenu) != NULL)
        return FALSE;
    m_hMenu = hMenu;
    maps.permMenu[hMenu] = this;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != NULL)
    {
        ORV_HANDLEMAPS& maps = Maps();
        auto it = maps.permMenu.find(hMenu);
        if (it != maps.permMenu.end() && it->second == this)
            maps.permMenu.erase(it);
    }
    m_hMenu = NULL;
    return hMenu;
}

void PASCAL CMenu::DeleteTempMap()
{
    ORV_HANDLEMAPS& maps = Maps();
    std::unordered_map<HMENU, CMenu*> temps;
    temps.swap(maps.tempMenu);
    for (auto& kv : temps)
    {
        kv.second->m_hMenu = NULL;
        delete kv.second;
    }
}

// ---------------------------------------------------------------------------
// Temporary-object lifetime
// ---------------------------------------------------------------------------

void AFXAPI AfxLockTempMaps()
{
    ++AfxGetThreadState()->m_nTempMapLock;
}

static void DeleteAllTempMaps()
{
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
    CImageList::DeleteTempMap();
}

BOOL AFXAPI AfxUnlockTempMaps(BOOL bDeleteTemps)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // Locks nest. A count of 2 drops to 1 and returns FALSE; 1 drops to 0 and goes on to the
    // cleanup. A count already at 0 stays there instead of turning negative.
    if (pState->m_nTempMapLock > 0 && --pState->m_nTempMapLock > 0)
        return FALSE;
    // TRUE below means that the lock is gone, not that wrappers were freed: inside a window
    // procedure they are kept for the callers up the stack.
    if (bDeleteTemps && pState->m_nWndProcDepth == 0)
        DeleteAllTempMaps();
    return TRUE;
}

// Temporary wrappers may still be held by a handler further up the stack
// while a nested message loop idles, so they are only freed when no window
// procedure of ours is running on this thread.
BOOL AFXAPI OrvFreeTempMapsIfIdle()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_nTempMapLock > 0 || pState->m_nWndProcDepth > 0)
        return FALSE;
    DeleteAllTempMaps();
    return TRUE;
}

int AFXAPI OrvGetTempMapCount()
{
    // Image lists are cleaned up with the others but are not part of this count.
    ORV_HANDLEMAPS& maps = Maps();
    return (int)(maps.tempWnd.size() + maps.tempDC.size() + maps.tempGdi.size() + maps.tempMenu.size());
}
