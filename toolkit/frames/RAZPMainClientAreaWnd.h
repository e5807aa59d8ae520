// The MDI client window of the toolkit's MDI frame: plain MDI, MDI tabs (one
// tab window whose tabs are the MDI children) or tab groups (several tab
// windows side by side or stacked, tabs dragged between them), and the
// archive of that arrangement in the registry.
//
// What the client area needs of its frame and children lives in
// RAZPMainClientAreaHost.h: the MDI child keeps its tab group pointer and its
// being-destroyed flag, both set here; the MDI frame answers the document and
// menu hooks. The client area reaches them only through that header.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include <afxtempl.h>
#include "RAZPTabWnd.h"

// Registered at start-up: sent to the MDI frame after a child moved between
// tab groups (wParam the group window it left, lParam the one it joined).
extern UINT RAZM_ON_MOVETOTABGROUP;
// Registered at start-up; nothing sends or answers it.
extern UINT RAZM_WINDOW_HELP;
// Asks the client area to bring its tabs in line with the children (posted
// by a child whose visibility changes).
const UINT RAZP_WM_SYNCTABS = WM_USER + 101;
// Registry section of the saved MDI arrangement.
extern CString g_strMDIClientAreaSection;
// The drop-allowed and no-drop cursors of a tab drag between groups (loaded once).
extern HCURSOR g_hcurTabDropAllowed;
extern HCURSOR g_hcurTabDropRefused;
// Set by applications that never freeze the client's redraw around MDI changes.
extern BOOL g_bNoMDIRedrawFreeze;

// The ten settings the client area gives its tab windows.
class CRAZPMDITabSettings
{
public:
    CRAZPMDITabSettings();

    int m_nLocation;             // 1 top, 0 bottom
    int m_nStyle;                // CRAZPTabWnd::Style
    BOOL m_bTabIcons;            // the children's icons on their tabs
    BOOL m_bFlatFrame;
    BOOL m_bCustomTooltips;
    BOOL m_bAutoColor;
    int m_nCloseButtonMode;      // CRAZPTabWnd::SetCloseButtonMode
    BOOL m_bTabReordering;
    int m_nBorderSize;
    BOOL m_bPageFrame;           // a one-pixel frame around the page area

    // The eight values that the archive keeps, in their stored order.
    void Serialize(CArchive& ar);
    // TRUE when every stored value is one the tab window accepts.
    BOOL IsValid() const;
};

class CRAZPMainClientAreaWnd : public CWnd
{
    DECLARE_DYNAMIC(CRAZPMainClientAreaWnd)

public:
    CRAZPMainClientAreaWnd();
    virtual ~CRAZPMainClientAreaWnd();

    virtual void Serialize(CArchive& ar);
    virtual void PreSubclassWindow();
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);
    virtual CRAZPTabWnd* CreateTabGroup(CRAZPTabWnd* pWndTab);

    // Modes (exclusive: each switch turns the other off first).
    void SetTabsMode(BOOL bEnable, const CRAZPMDITabSettings& settings);
    void SetGroupsMode(BOOL bEnable, const CRAZPMDITabSettings& settings);
    BOOL AreMDITabsOn() const { return m_bMDITabs; }
    BOOL AreTabGroupsOn() const { return m_bTabGroups; }
    BOOL AreTabsVisible() const { return m_bTabsVisible; }
    // The tab window is laid out and shown only while its tabs are visible.
    void SetTabsVisible(BOOL bVisible) { m_bTabsVisible = bVisible; }
    const CRAZPMDITabSettings& GetTabSettings() const { return m_settings; }

    // Bring the tabs in line with the MDI children.
    // FALSE when a tab window's notice closed this window (or the group
    // being synced): touch nothing of it then.
    BOOL SyncTabs(BOOL bScroll);
    BOOL SyncGroupTabs(BOOL bScroll);
    // Activates the child's tab; FALSE when the activation's handler
    // destroyed the client area.
    BOOL ActivateChildTab(HWND hwndChild);
    void CloseChildren(CRAZPTabWnd* pWndTab);
    BOOL KeepsClientEdge();

    // Tab groups
    BOOL IsGroupWindow(CWnd* pWnd) const;
    DWORD GetGroupMenuFlags();
    CRAZPTabWnd* GetActiveGroup() const;
    CRAZPTabWnd* GetGroupOfActiveChild();
    CRAZPTabWnd* GetNextGroup(CWnd* pGroup) const;
    BOOL GetDraggedGroups(WPARAM wParam, LPARAM lParam, CRAZPTabWnd*& pGroup, CRAZPTabWnd*& pNext) const;
    CRAZPTabWnd* GroupFromPoint(CPoint ptScreen) const;
    CRAZPTabWnd* SplitGroup(CRAZPTabWnd* pAfter, CRect rectNewScreen, BOOL bSideBySide);
    void DropGroup(CRAZPTabWnd* pGroup, BOOL bUnused = FALSE);
    // FALSE also when a handler of the move's notices took the client area,
    // a group or the child away.
    BOOL MoveChildToGroup(CRAZPTabWnd* pFrom, CRAZPTabWnd* pTo, int iTab);
    // FALSE when a child's hooks closed the group or this client area.
    BOOL FitGroupChildren(CRAZPTabWnd* pGroup);
    void LayoutGroups(LPRECT lpRect);
    const CObList& GetTabGroups() const { return m_lstGroups; }
    int GetArrangement() const { return m_nArrangement; }
    int GetMinGroupExtent() const { return m_nMinGroupExtent; }
    int GetDropZoneWidth() const { return m_nDropZoneWidth; }
    CRect GetDropFeedbackRect() const { return m_rectDropFeedback; }
    BOOL IsNewGroupSideBySide() const { return m_bNewGroupSideBySide; }
    CRAZPTabWnd& GetTabWnd() { return m_wndTab; }
    CImageList* GetGroupImageList(CWnd* pGroup) const;
    int GetPendingGroupDestroyCount() const { return (int)m_lstRemovedGroups.GetCount(); }
    BOOL IsUpdating() const { return m_bUpdating; }

    // Saved arrangement: value "MDITabsState" under "%sMDIClientArea-%d".
    BOOL SaveState(LPCTSTR lpszProfileName, int nFrameID);
    BOOL LoadState(LPCTSTR lpszProfileName, int nFrameID);
    static CString GetStateKey(LPCTSTR lpszProfileName, int nFrameID);

    // Consistency of the groups: every group in the list is a live window of
    // this client with at least one tab, edges follow the arrangement, each
    // child's group pointer names the group showing it. Empty when sound,
    // else a description of the first fault.
    CString CheckGroups();

    // The group extents that LayoutGroups hands out: lengths of the current
    // groups, the available extent, the carried remainder (updated). The
    // result holds the new lengths; none is negative and they end at the edge.
    static void CalcGroupLengths(const CArray<int, int>& arCurrent, int nAvailable,
                                 int& nRemainder, CArray<int, int>& arResult);

protected:
    void ApplyTabSettings(CRAZPTabWnd* pWndTab);
    void SerializeGroup(CArchive& ar, CRAZPTabWnd* pWndTab, BOOL bSetGroup);
    void SerializeChildren(CArchive& ar);
    void WriteDocumentObject(CArchive& ar, CObject* pObj);
    void LoadGroupsBody(CArchive& ar);
    void DrawDropFeedback(const CRect& rectNew, const CRect& rectOld);
    CWnd* OpenSavedDocument(const CString& strDocument, CObject* pObj, int nBarID, BOOL bReuseName);
    void DestroyGroupLater(CRAZPTabWnd* pGroup);
    void ReleaseGroupImages(CRAZPTabWnd* pGroup);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg LRESULT OnMDISetMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMDIRefreshMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMDINext(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSyncTabsRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDestroyRemovedGroups(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetDragBounds(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDragComplete(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabGroupMouseMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCancelTabMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMoveTabComplete(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CRAZPTabWnd m_wndTab;             // the tab window of MDI-tabs mode; its parent is the frame
    BOOL m_bTabsVisible;
    BOOL m_bMDITabs;
    CImageList m_imagesTab;           // document icons of MDI-tabs mode
    CMap<HICON, HICON, int, int> m_mapIcons;
    CRAZPMDITabSettings m_settings;
    CObList m_lstGroups;              // CRAZPTabWnd*, in layout order
    CMap<CWnd*, CWnd*, CImageList*, CImageList*> m_mapGroupImages;
    BOOL m_bTabGroups;
    CObList m_lstRemovedGroups;       // emptied groups waiting to be destroyed
    int m_nArrangement;               // 0 one group, 1 side by side, 2 stacked
    int m_nMinGroupExtent;
    CRect m_rectDropFeedback;         // screen coordinates
    BOOL m_bNewGroupSideBySide;
    int m_nDropZoneWidth;
    BOOL m_bUpdating;                 // the saved state is being loaded
    int m_nLayoutRemainder;
    CStringList m_lstLoadedDocuments;
    CObList m_lstWrittenObjects;      // document objects written by the store under way
    CMap<CWnd*, CWnd*, void*, void*> m_mapGroupIcons;  // group -> its HICON->index map
    BOOL m_bDestroyPosted;
};
