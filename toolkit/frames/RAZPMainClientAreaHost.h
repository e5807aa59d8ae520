// What the MDI client area (CRAZPMainClientAreaWnd) needs of the MDI frame
// that owns it and of the MDI children it shows as tabs. The toolkit's MDI
// frame and MDI child derive from these (besides their window class); the
// client area finds them with dynamic_cast, so a plain CMDIFrameWnd or
// CMDIChildWnd simply gets no hook.
#pragma once
#include <afxwin.h>

class CRAZPTabWnd;
class CRAZPMainClientAreaWnd;

// Per MDI child: its tab group and its being-destroyed flag, both written by
// the client area, and the four answers the tabs and the saved state read.
class CRAZPMDITabChild
{
public:
    CRAZPMDITabChild() : m_pTabGroup(NULL), m_bBeingDestroyed(FALSE) {}
    virtual ~CRAZPMDITabChild() {}

    // The tab label: the window text by default.
    virtual CString GetFrameText() const;
    // The tab icon: WM_GETICON (ICON_SMALL), else the class's small icon.
    virtual HICON GetFrameIcon() const;
    // FALSE keeps the child off the tabs.
    virtual BOOL CanShowOnMDITabs() { return TRUE; }
    // The name the saved state stores to reopen the document (NULL: none);
    // may hand out an object describing it, which the caller deletes.
    virtual LPCTSTR GetDocumentName(CObject** ppObj) { (void)ppObj; return NULL; }
    // Control ID of the docking bar the child hosts, -1 when none.
    virtual int GetHostedBarID() const { return -1; }

    // The group showing the child (tab groups only). kept: cleared as the child leaves it; a group ends only
    // once empty (DropGroup) or with the client area, after its children.
    CRAZPTabWnd* m_pTabGroup;
    BOOL m_bBeingDestroyed;     // set when WM_MDIDESTROY removes its tab

protected:
    // The window this object is part of.
    virtual CWnd* GetTabChildWnd() const = 0;
};

// The MDI frame's side: menus, erasing, resizing, closing and reopening
// documents while the saved state loads.
class CRAZPMDIClientHost
{
public:
    virtual ~CRAZPMDIClientHost() {}

    // TRUE when the frame shows the menu itself (menu bar or ribbon).
    virtual BOOL OnSetMenu(HMENU hMenu) { (void)hMenu; return FALSE; }
    // The menu bar's current menu; NULL when the frame has no menu bar.
    virtual HMENU GetMenuBarWindowMenu() { return NULL; }
    virtual BOOL HasMDIMenuBar() const { return FALSE; }
    virtual void SetMDIWindowMenu(HMENU hMenu) { (void)hMenu; }
    // TRUE when the frame erased the client background itself.
    virtual BOOL OnEraseMDIClientBkgnd(CDC* pDC) { (void)pDC; return FALSE; }
    virtual void OnSizeMDIClient(const CRect& rectOld, const CRect& rectNew)
    {
        (void)rectOld;
        (void)rectNew;
    }
    // TRUE while the frame handles WM_CLOSE.
    virtual BOOL IsMDIFrameClosing() const { return FALSE; }
    virtual BOOL IsMDIFrameFullScreen() const { return FALSE; }
    // Reopens a document of the saved state; NULL when it cannot.
    virtual CWnd* CreateDocumentWindow(LPCTSTR lpszDocName, CObject* pObj)
    {
        (void)lpszDocName;
        (void)pObj;
        return NULL;
    }
    // A further window on a document opened earlier in the same load.
    virtual CWnd* CreateNewWindow(LPCTSTR lpszDocName, CObject* pObj)
    {
        (void)lpszDocName;
        (void)pObj;
        return NULL;
    }
    // The child window hosting the docking bar with this ID; NULL when none.
    virtual CWnd* DockBarAsMDIChildByID(int nBarID) { (void)nBarID; return NULL; }
    // A drop without feedback: TRUE when the frame handled it (menu shown).
    virtual BOOL ShowMDIChildBarMenu(int x, int y, DWORD dwGroupFlags, BOOL bDrop)
    {
        (void)x;
        (void)y;
        (void)dwGroupFlags;
        (void)bDrop;
        return TRUE;
    }
};

inline CRAZPMDITabChild* RAZPTabChildOf(CWnd* pWnd)
{
    return dynamic_cast<CRAZPMDITabChild*>(pWnd);
}
inline CRAZPMDIClientHost* RAZPClientHostOf(CWnd* pWnd)
{
    return dynamic_cast<CRAZPMDIClientHost*>(pWnd);
}
