// The abstract tab window: tab records, insertion, removal, activation
// notifications, labels, icons, colours, tooltips, renaming, mouse handling
// and the archive record.
#include "RAZPBaseTabWnd.h"
#include "RAZPNotify.h"
#include "RAZPSound.h"

#include <algorithm>
#include <vector>

#include "RAZPArchiveBytesLeft.h"
#include "RAZPDockingCBWrapper.h"
#include "RAZPDockingControlBar.h"
#include "RAZPDockingState.h"
#include "RAZPGlobalData.h"
#include "RAZPLocalResource.h"
#include "RAZPMainClientAreaWnd.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPToolTipCtrl.h"
#include "RAZPTabDropTarget.h"

// Keeps an ordered array of tab records, each pairing a window with its label, icon, colours and
// rectangle, and runs insertion, removal, activation, renaming, dragging and archiving on it. Tabs
// are addressed by index, so an operation that shifts the array must also correct the active
// index. Changes reach the parent first and then the top-level frame through registered messages.
// As a handler may destroy this window, calls that can run one go through RAZPNotify with a guard,
// and the method returns without touching members when the guard reports an end. Loaded tabs wait
// in a separate list and do not alter the live ones.
UINT RAZM_ONCHANGE_ACTIVE_TAB = ::RegisterWindowMessageA("RAZM_ONCHANGE_ACTIVE_TAB");
// Sent with the new index in wParam and this window in lParam. A nonzero answer refuses the
// change, and one from the parent also keeps the frame from being asked.
UINT RAZM_ON_CHANGING_ACTIVE_TAB = ::RegisterWindowMessageA("RAZM_ON_CHANGING_ACTIVE_TAB");
// Goes to the parent alone, with the tab index in wParam and the new text in lParam. A nonzero
// answer refuses the name and leaves the edit open.
UINT RAZM_ON_RENAME_TAB = ::RegisterWindowMessageA("RAZM_ON_RENAME_TAB");
// lParam carries a CString for the receiver to fill. The tab in question is not in the parameters:
// it is read from s_pTooltipTabWnd and s_nTooltipTab.
UINT RAZM_ON_GET_TAB_TOOLTIP = ::RegisterWindowMessageA("RAZM_ON_GET_TAB_TOOLTIP");
// Reports a finished drag with the old index in wParam and the new one in lParam.
UINT RAZM_ON_MOVE_TAB = ::RegisterWindowMessageA("RAZM_ON_MOVE_TAB");

// Set with s_nTooltipTab just before the tooltip query is sent. Both keep their values after the
// query, so they describe the latest query rather than one still running.
CRAZPBaseTabWnd* CRAZPBaseTabWnd::s_pTooltipTabWnd = NULL;  // kept: cleared by OnDestroy
int CRAZPBaseTabWnd::s_nTooltipTab = -1;

namespace {

const UINT nRenameEditID = 1;
const DWORD dwRenameEditStyle = 0x50800080;  // child, visible, border, ES_AUTOHSCROLL

// Shared text handed to the owner during the tooltip query.
CString& TooltipText()
{
    // The tooltip control reads the text through a pointer after the handler has returned, so the
    // string must outlive the call. Each query empties and refills the same string.
    static CString s_str;
    return s_str;
}

// Smallest stored tab: a one-byte empty label and five integers.
const ULONGLONG nMinStoredTabBytes = 1 + 5 * 4;
// The active index and the location that close the record.
const ULONGLONG nStoredTrailerBytes = 2 * 4;

// Deletes tab records taken out of their window and destroys their windows
// when asked. A window's handlers may destroy the windows of the tabs still
// to come: each is found again from its handle.
void DestroyTakenTabs(const CArray<CRAZPTabInfo*, CRAZPTabInfo*>& tabs, BOOL bDestroyWindows)
{
    // Handles are collected and the records deleted before the first window is destroyed. From
    // then on nothing depends on a CWnd pointer that an earlier window's handler could have made
    // stale.
    CArray<HWND, HWND> windows;
    for (INT_PTR i = 0; i < tabs.GetSize(); i++)
    {
        CRAZPTabInfo* pTab = tabs[i];
        if (bDestroyWindows && pTab->m_pWnd != NULL && pTab->m_pWnd->GetSafeHwnd() != NULL)
            windows.Add(pTab->m_pWnd->GetSafeHwnd());
        delete pTab;
    }
    for (INT_PTR i = 0; i < windows.GetSize(); i++)
    {
        // FromHandlePermanent gives NULL for a handle that no longer has a CWnd attached, so a
        // window already ended by an earlier handler is passed over.
        CWnd* pWnd = CWnd::FromHandlePermanent(windows[i]);
        // last act: the next window is found anew from its handle
        if (pWnd != NULL && ::IsWindow(windows[i]))
            pWnd->DestroyWindow();
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// CRAZPTabInfo

CRAZPTabInfo::CRAZPTabInfo(const CString& strText, int iImage, CWnd* pWnd, int nTabID,
                           BOOL bDetachable)
    : m_strLabel(strText),
      m_nImage(iImage),
      m_hIcon(NULL),
      m_rect(0, 0, 0, 0),
      m_bVisible(TRUE),
      m_pWnd(pWnd),
      m_bListView(FALSE),
      m_nFullWidth(0),
      m_nTabID(nTabID),
      m_clrText((COLORREF)-1),
      m_clrBackground((COLORREF)-1),
      m_bIconOnly(FALSE),
      m_bAlwaysTooltip(FALSE),
      m_bDetachable(bDetachable),
      m_rectTip(0, 0, 0, 0),
      m_hwndTip(NULL)
{
    // The class can be asked only of a window that exists, so m_bListView stays FALSE for a record
    // built on a window without a handle. The name is compared with that of the common list view
    // control.
    if (m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL) {
        TCHAR szClass[256] = {0};
        ::GetClassName(m_pWnd->GetSafeHwnd(), szClass, 255);
        m_bListView = lstrcmp(szClass, _T("SysListView32")) == 0;
    }
}

// The record owns its icon copy but not its window. Deleting a record leaves the window alive, and
// whoever removes the tab decides whether to destroy it.
CRAZPTabInfo::~CRAZPTabInfo()
{
    SetHicon(NULL);
}

// The record keeps its own copy, so the caller still owns the icon it passed and may destroy it at
// once. NULL just drops the present icon.
void CRAZPTabInfo::SetHicon(HICON hIcon)
{
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
    m_hIcon = hIcon != NULL ? ::CopyIcon(hIcon) : NULL;
}

// ---------------------------------------------------------------------------
// CRAZPBaseTabWnd

IMPLEMENT_DYNAMIC(CRAZPBaseTabWnd, CWnd)

BEGIN_MESSAGE_MAP(CRAZPBaseTabWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_CANCELMODE()
    ON_WM_DESTROY()
    ON_WM_PARENTNOTIFY()
    ON_WM_CREATE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_WINDOWPOSCHANGED()
    ON_NOTIFY_EX_RANGE(TTN_GETDISPINFO, 0, 0xFFFF, OnTooltipText)
END_MESSAGE_MAP()

CRAZPBaseTabWnd::CRAZPBaseTabWnd()
    : m_bWrapDetachableWnds(FALSE),
      m_bActivateLastAfterRemove(FALSE),
      m_bHotTrackTabs(FALSE),
      m_bRightClickActivates(FALSE),
      m_bActivateOnButtonUp(FALSE),
      m_bAllowReorder(TRUE),
      m_bDestroyWindowsOnRemove(FALSE),
      m_bHideInactiveWindows(TRUE),
      m_bReturnToPreviousTab(FALSE),
      m_bUseButtonColors(FALSE),
      m_pWrapperClass(NULL),
      m_nLocation(LOCATION_BOTTOM),
      m_nTabCount(0),
      m_nActiveTab(-1),
      m_nDragStartTab(-1),
      m_hAttachedImages(NULL),
      m_sizeImage(0, 0),
      m_mapIconIndexes(10),
      m_pToolTip(NULL),
      m_bCustomTooltips(FALSE),
      m_nDrawnTab(-1),
      m_nNextTabID(1),
      m_nBorderSize(2),
      m_nTabHeight(0),
      m_nHighlightedTab(-1),
      m_nPressedTab(-1),
      m_bHideSingle(FALSE),
      m_clrActiveTab((COLORREF)-1),
      m_clrActiveTabText((COLORREF)-1),
      m_bDrawFrameOption(FALSE),
      m_nSpare(0),
      m_bMDIRedraw(FALSE),
      m_nRenamedTab(-1),
      m_pRenameEdit(NULL),
      m_bRenameEnabled(FALSE),
      m_bTrackingTab(FALSE),
      m_ptPress(0, 0),
      m_nCursorOffsetInTab(0),
      m_nSavedActiveTab(0),
      m_nSavedLocation(0),
      m_bAutoColors(FALSE),
      m_bDefaultAutoColors(TRUE),
      m_nPreviousActiveTab(-1),
      m_bChangeNotified(FALSE),
      m_bMouseActivation(FALSE),
      m_bUserActivation(FALSE),
      m_bPositionChanged(FALSE), m_pDropTarget(NULL)
{
    // The hash table size has to be set while the map is empty, hence here, before an entry can
    // exist.
    m_mapIconIndexes.InitHashTable(17);
    RecalcAutoColors();
}

// Frees the records still held, both live and restored. No tab window is destroyed here; that
// belongs to CleanUp, which runs while the window itself is ending.
CRAZPBaseTabWnd::~CRAZPBaseTabWnd()
{
    delete m_pDropTarget;
    while (!m_restoredTabs.IsEmpty())
        delete m_restoredTabs.RemoveHead();
    for (int i = 0; i < m_tabs.GetSize(); i++)
        delete m_tabs[i];
    m_tabs.RemoveAll();
    m_mapIconIndexes.RemoveAll();
    if (m_pRenameEdit != NULL)
        delete m_pRenameEdit;
}

// --- Window lifetime -------------------------------------------------------

int CRAZPBaseTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Wrapping turns a plain window into a docking pane. Without a parent frame the option is
    // switched off, so tabs are then added with their own windows.
    if (RAZPGetParentFrame(this) == NULL)
        m_bWrapDetachableWnds = FALSE;
    // Registering a drop target needs OLE initialised on this thread. Neither its absence nor a
    // failed registration stops the window from being created; the strip then simply has no drop
    // target.
    if (AfxOleIsInitializedOnThread() && m_pDropTarget == NULL)
    {
        m_pDropTarget = new CRAZPTabDropTarget;
        if (!m_pDropTarget->Register(this))
        {
            delete m_pDropTarget;
            m_pDropTarget = NULL;
        }
    }
    return 0;
}

// A tab's window that ends on its own (not with this window) takes its tab
// with it, so that no tab names a window that is gone. A bar leaves its
// tabbed bar itself as it ends.
void CRAZPBaseTabWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    CWnd::OnParentNotify(message, lParam);
    // The low word holds the event and the high word can hold the child's ID, so only the low word
    // is compared.
    if (LOWORD(message) != WM_DESTROY)
        return;
    // The search also matches a window inside a wrapper, so the end of either the wrapper or its
    // content leads to the tab.
    const int iTab = GetTabFromHwnd((HWND)lParam);
    CWnd* pChild = CWnd::FromHandlePermanent((HWND)lParam);
    if (iTab < 0 || (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(CRAZPControlBar))))
        return;
    // The window is ending already: the tab goes without destroying it.
    const BOOL bDestroyWindows = m_bDestroyWindowsOnRemove;
    // RemoveTab reads this member to decide about DestroyWindow, so it is switched off for the
    // call. It is put back only if this window survived, as the object may be gone otherwise.
    m_bDestroyWindowsOnRemove = FALSE;
    CRAZPSenderGuard guard(this);
    if (RAZPNotify(guard, [&] { RemoveTab(iTab, TRUE); }))
        m_bDestroyWindowsOnRemove = bDestroyWindows;
}

// The drop target is revoked and the rename edit closed while the window handle is still valid.
// The tabs follow, and the base class comes last.
void CRAZPBaseTabWnd::OnDestroy()
{
    if (m_pDropTarget != NULL)
    {
        delete m_pDropTarget;  // revokes
        m_pDropTarget = NULL;
    }
    CloseRenameEdit();
    CleanUp();
    if (s_pTooltipTabWnd == this)
    {
        s_pTooltipTabWnd = NULL;
        s_nTooltipTab = -1;
    }
    CWnd::OnDestroy();
}

void CRAZPBaseTabWnd::CleanUp()
{
    // The tabs leave the window before their windows end: a handler that
    // reaches this window finds it empty.
    CArray<CRAZPTabInfo*, CRAZPTabInfo*> tabs;
    // A copy of the pointers is enough: ownership passes to the local array as soon as the member
    // array is emptied.
    tabs.Copy(m_tabs);
    m_tabs.RemoveAll();
    m_nTabCount = 0;
    m_nActiveTab = -1;
    CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    DestroyTakenTabs(tabs, m_bDestroyWindowsOnRemove);
}

void CRAZPBaseTabWnd::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    RecalcAutoColors();
}

void CRAZPBaseTabWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // The default handling sends WM_SIZE, whose layout may re-activate a tab
    // and so let a handler of its notices destroy this window.
    CRAZPSenderGuard guard(this);
    // OnLButtonDown clears this flag before it activates a tab and tests it afterwards, to learn
    // whether the activation moved or resized the window.
    if (RAZPNotify(guard, [&] { CWnd::OnWindowPosChanged(lpwndpos); }))
        m_bPositionChanged = TRUE;
}

// --- Image lists -----------------------------------------------------------

BOOL CRAZPBaseTabWnd::SetImageList(HIMAGELIST hImageList)
{
    // An own list has to go first, because GetImageList prefers it and would otherwise keep hiding
    // the attached one. This happens even when the call then fails.
    if (m_ownImages.GetSafeHandle() != NULL)
        m_ownImages.DeleteImageList();
    if (hImageList == NULL)
        return FALSE;
    int cx = 0, cy = 0;
    if (!::ImageList_GetIconSize(hImageList, &cx, &cy))
        return FALSE;
    m_sizeImage = CSize(cx, cy);
    // The handle is only borrowed: it is not destroyed here, so the caller must keep the list
    // alive while it is attached.
    m_hAttachedImages = hImageList;
    CalcTabHeight();
    return TRUE;
}

// The bitmap is a horizontal strip of images, each cx wide and as high as the bitmap. A colour of
// -1 means no transparency, so no mask is made.
BOOL CRAZPBaseTabWnd::SetImageListFromResource(UINT uiID, int cx, COLORREF clrTransp)
{
    CRAZPLocalResource localRes;
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(uiID), RT_BITMAP);
    // Loading as a DIB section keeps the colour depth of the resource, so the switch below picks
    // the list format from the image itself and not from the screen.
    HBITMAP hbmp = (HBITMAP)::LoadImage(hInst, MAKEINTRESOURCE(uiID), IMAGE_BITMAP, 0, 0,
                                        LR_CREATEDIBSECTION);
    if (hbmp == NULL)
        return FALSE;
    CBitmap bmp;
    bmp.Attach(hbmp);
    BITMAP bmpObj;
    bmp.GetBitmap(&bmpObj);

    if (m_ownImages.GetSafeHandle() != NULL)
        m_ownImages.DeleteImageList();

    UINT nFlags;
    switch (bmpObj.bmBitsPixel) {
    case 8: nFlags = ILC_COLOR8; break;
    case 16: nFlags = ILC_COLOR16; break;
    case 24: nFlags = ILC_COLOR24; break;
    case 32: nFlags = ILC_COLOR32; break;
    default: nFlags = ILC_COLOR4; break;
    }
    if (clrTransp != (COLORREF)-1)
        nFlags |= ILC_MASK;
    if (cx <= 0 || !m_ownImages.Create(cx, bmpObj.bmHeight, nFlags, 0, 0))
        return FALSE;
    // Add copies the pixels, so the bitmap may be freed when bmp goes out of scope.
    m_ownImages.Add(&bmp, clrTransp);
    m_sizeImage = CSize(cx, bmpObj.bmHeight);
    CalcTabHeight();
    return TRUE;
}

void CRAZPBaseTabWnd::ClearImageList()
{
    if (m_ownImages.GetSafeHandle() != NULL)
        m_ownImages.DeleteImageList();
    m_sizeImage = CSize(0, 0);
    CalcTabHeight();
}

void CRAZPBaseTabWnd::ResetImageList()
{
    ClearImageList();
    m_hAttachedImages = NULL;
    m_mapIconIndexes.RemoveAll();
}

// The own list wins over the attached one. An attached list comes back as the temporary object of
// FromHandle, so the pointer must not be stored beyond the current message.
CImageList* CRAZPBaseTabWnd::GetImageList() const
{
    if (m_ownImages.GetSafeHandle() != NULL)
        return const_cast<CImageList*>(&m_ownImages);
    if (m_hAttachedImages != NULL)
        return CImageList::FromHandle(m_hAttachedImages);
    return NULL;
}

BOOL CRAZPBaseTabWnd::HasImage(int iTab) const
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL)
        return FALSE;
    // An own icon is enough by itself; an image index counts only while a list is there to draw
    // from. An index of -1 stands for no image.
    return pTab->m_hIcon != NULL || (GetImageList() != NULL && pTab->m_nImage != -1);
}

void CRAZPBaseTabWnd::CalcTabHeight()
{
    // The strip takes the larger of the image and text needs. With images 16 high and text 13 high
    // it is max(16 + 7, 13 + 5) = 23; without images the text alone decides and gives 18.
    int h = m_sizeImage.cy > 0 ? m_sizeImage.cy + 7 : 0;
    m_nTabHeight = std::max<int>(h, g_razpGlobalData.nTextHeightHorz + 5);
}

// --- Insertion and removal -------------------------------------------------

int CRAZPBaseTabWnd::AddTabByLabelID(CWnd* pTabWnd, UINT uiResTabLabel, UINT uiImageId,
                                     BOOL bDetachable)
{
    return InsertTabByLabelID(pTabWnd, uiResTabLabel, -1, uiImageId, bDetachable);
}

int CRAZPBaseTabWnd::AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId, BOOL bDetachable)
{
    return InsertTab(pTabWnd, lpszTabLabel, -1, uiImageId, bDetachable);
}

int CRAZPBaseTabWnd::InsertTabByLabelID(CWnd* pNewWnd, UINT uiResTabLabel, int nInsertAt,
                                        UINT uiImageId, BOOL bDetachable)
{
    if (pNewWnd == NULL || pNewWnd->GetSafeHwnd() == NULL || pNewWnd->GetDlgCtrlID() == -1)
        return -1;
    CString strLabel;
    {
        CRAZPLocalResource localRes;
        strLabel.LoadString(uiResTabLabel);
    }
    return InsertTab(pNewWnd, strLabel, nInsertAt, uiImageId, bDetachable);
}

// Returns the index the tab received, or -1 when the window has no handle or a control ID of -1,
// or when a handler ended a watched window. A negative or too large nInsertAt appends.
int CRAZPBaseTabWnd::InsertTab(CWnd* pNewWnd, LPCTSTR lpszTabLabel, int nInsertAt, UINT uiImageId,
                               BOOL bDetachable)
{
    if (pNewWnd == NULL || pNewWnd->GetSafeHwnd() == NULL || pNewWnd->GetDlgCtrlID() == -1)
        return -1;
    CString strLabel = lpszTabLabel != NULL ? lpszTabLabel : _T("");

    if (nInsertAt < 0 || nInsertAt > m_nTabCount)
        nInsertAt = m_nTabCount;
    // A wrapper made for a tab that will not be the active one is made
    // hidden: showing it only to hide it again lays out and paints it.
    const BOOL bActive = m_nTabCount == 0 || (m_nActiveTab >= 0 && nInsertAt == m_nActiveTab);
    // Passes the choice to CreateDockingWrapper through a member and is reset right after the
    // call, so wrappers made elsewhere are created visible.
    m_bWrapperHidden = !bActive && m_bHideInactiveWindows;
    pNewWnd = CreateDockingWrapper(pNewWnd, strLabel, bDetachable);
    m_bWrapperHidden = FALSE;

    if (GetSafeHwnd() != NULL && !IsWindowVisible())
        ShowWindow(SW_SHOW);

    // Taken before the array changes: once the new record is in, the active index may name a
    // different tab.
    CWnd* pWndActiveOld = GetActiveWnd();

    BOOL bPaneTab = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pNewWnd) != NULL;
    // A tab can be detachable only if its window is a docking pane. When wrapping was off or
    // failed, the window stays plain and the tab is fixed whatever the caller asked for.
    CRAZPTabInfo* pTab =
        new CRAZPTabInfo(strLabel, (int)uiImageId, pNewWnd, m_nNextTabID, bPaneTab && bDetachable);
    m_tabs.InsertAt(nInsertAt, pTab);
    m_nTabCount++;

    // The tool is registered under the tab's ID and not its index, so it can still be found after
    // tabs are moved. Its rectangle starts empty.
    if (m_pToolTip->GetSafeHwnd() != NULL) {
        CRect rectEmpty(0, 0, 0, 0);
        m_pToolTip->AddTool(this, m_bCustomTooltips ? LPSTR_TEXTCALLBACK : (LPCTSTR)strLabel,
                            &rectEmpty, pTab->m_nTabID);
    }
    m_nNextTabID++;

    // The handlers of the change may close this window or the new tab's.
    CRAZPSenderGuard guard(this);
    // Besides this window, the new tab's and the formerly active tab's windows are watched, since
    // both are shown, hidden or raised further down.
    guard.Watch(pNewWnd);
    if (pWndActiveOld != NULL)
        guard.Watch(pWndActiveOld);
    if (!RAZPNotify(guard, [&] { OnChangeTabs(); }))
        return -1;
    // Marks the layout pass as part of an insertion; the flag stands for just this one call.
    m_bInsertingTab = TRUE;
    RecalcLayout();
    m_bInsertingTab = FALSE;

    // The first tab always becomes active, through SetActiveTab. The two other branches settle the
    // indexes themselves.
    if (m_nTabCount == 1) {
        if (!RAZPNotify(guard, [&] { SetActiveTab(0); }))
            return -1;
    } else if (m_nActiveTab >= 0 && nInsertAt == m_nActiveTab) {
        // Inserted at the active index: the new tab takes it, without a
        // notification; the tab that was active is the previous one.
        m_nPreviousActiveTab = m_nActiveTab + 1;
        // The old window is hidden here because no SetActiveTab call does it in this branch. With
        // active index 2 and an insertion at 2, the new tab is 2 and the old one becomes 3, as
        // stored just above.
        if (m_bHideInactiveWindows && pWndActiveOld->GetSafeHwnd() != NULL)
            pWndActiveOld->ShowWindow(SW_HIDE);
        pNewWnd->ShowWindow(SW_SHOWNORMAL);
    } else {
        // The active index follows the active tab when the new one goes in
        // front of it; the active tab, its window and the notifications stay.
        if (m_nActiveTab >= 0 && nInsertAt < m_nActiveTab)
            m_nActiveTab++;
        m_nPreviousActiveTab = m_nActiveTab;
        if (m_bHideInactiveWindows && pNewWnd->IsWindowVisible())
            pNewWnd->ShowWindow(SW_HIDE);
    }

    if (!m_bHideInactiveWindows && pWndActiveOld != NULL && pWndActiveOld->GetSafeHwnd() != NULL)
        pWndActiveOld->BringWindowToTop();

    return nInsertAt;
}

// Returns the window to use for the tab: the new wrapper, or pWnd unchanged when no wrapper is
// needed or its creation fails. A caller must therefore go on with the result and not with the
// window it passed.
CWnd* CRAZPBaseTabWnd::CreateDockingWrapper(CWnd* pWnd, const CString& strTabLabel, BOOL bDetachable)
{
    const BOOL bVisible = !m_bWrapperHidden;
    // A plain window added as a detachable tab is wrapped into a docking
    // pane, so that it can be pulled out of the strip.
    if (pWnd == NULL || pWnd->IsKindOf(RUNTIME_CLASS(CRAZPDockingControlBar)) || !bDetachable ||
        !m_bWrapDetachableWnds)
        return pWnd;
    CRAZPDockingCBWrapper* pWrapper = NULL;
    if (m_pWrapperClass != NULL)
    {
        // The configured class may be unset or may create something that is no docking wrapper.
        // The wrong object is deleted and the standard wrapper used instead.
        CObject* pObj = m_pWrapperClass->CreateObject();
        pWrapper = DYNAMIC_DOWNCAST(CRAZPDockingCBWrapper, pObj);
        if (pWrapper == NULL)
            delete pObj;
    }
    if (pWrapper == NULL)
        pWrapper = new CRAZPDockingCBWrapper;

    const DWORD dwWindowBits = WS_CHILD | (bVisible ? WS_VISIBLE : 0) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    DWORD dwStyle = dwWindowBits;
    DWORD dwDockingFlags = RAZP_DOCK_FLAGS_DEFAULT;
    if (CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, pWnd))
    {
        // A wrapped bar hands on its own bar style, but visibility is taken from the insertion:
        // the bar's WS_VISIBLE is masked out and dwWindowBits adds it only if the wrapper is to be
        // shown.
        dwStyle = (pBar->GetBarStyle() & ~WS_VISIBLE) | dwWindowBits;
        dwDockingFlags = pBar->GetDockingFlags();
    }
    // Read before Create and set again after it, so the wrapper keeps the tabbed bar class it had
    // beforehand whatever Create does to it.
    CRuntimeClass* pTabbedRTC = pWrapper->GetTabbedControlBarRTC();
    // The wrapper takes over the control ID of the wrapped window. Serialize stores the ID of the
    // tab's window, so the archived ID is the same with or without a wrapper.
    if (!pWrapper->Create(strTabLabel, this, pWrapper->m_rectDefault, TRUE, (UINT)pWnd->GetDlgCtrlID(), dwStyle,
                          RAZP_CBRS_REGULAR_TABS, dwDockingFlags))
    {
        if (pWrapper->GetSafeHwnd() == NULL)
            delete pWrapper;
        return pWnd;
    }
    // The wrapper ends with its window.
    pWrapper->m_bDeleteWithWindow = TRUE;
    pWrapper->UpdateCaptionHeight(FALSE);
    pWrapper->SetWrappedWnd(pWnd);
    pWrapper->GetRecentDockInfo().m_rectLastFloating = pWrapper->m_rectDefault;
    if (pTabbedRTC != NULL)
        pWrapper->SetTabbedControlBarRTC(pTabbedRTC);
    return pWrapper;
}

// Returns FALSE only for a bad index. TRUE means that the tab is gone, even if a handler has
// destroyed this window too, so a caller that goes on using the window must guard itself.
BOOL CRAZPBaseTabWnd::RemoveTab(int iTab, BOOL bRecalcLayout)
{
    if (iTab < 0 || iTab >= m_nTabCount)
        return FALSE;
    // The last tab takes the shorter way of RemoveAllTabs, which recalculates the layout and
    // reports -1 whatever bRecalcLayout says.
    if (m_nTabCount == 1) {
        RemoveAllTabs();
        return TRUE;
    }

    CRAZPTabInfo* pTab = m_tabs[iTab];
    if (m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->DelTool(this, pTab->m_nTabID);
    m_tabs.RemoveAt(iTab);
    m_nTabCount--;
    // The window pointer is saved before its record is deleted. It stays NULL when the window is
    // to outlive the tab.
    CWnd* pWndRemoved = m_bDestroyWindowsOnRemove ? pTab->m_pWnd : NULL;
    delete pTab;
    // The window's handlers may close this window.
    CRAZPSenderGuard guard(this);
    if (pWndRemoved != NULL && pWndRemoved->GetSafeHwnd() != NULL &&
        !RAZPNotify(guard, [&] { pWndRemoved->DestroyWindow(); }))
        return TRUE;

    // If the active tab lies before the removed one, its index is still right and stays the
    // candidate. Otherwise the index has to be chosen anew.
    int iCandidate = m_nActiveTab;
    if (m_nActiveTab >= iTab) {
        iCandidate = -1;
        if (m_bActivateLastAfterRemove) {
            GetLastVisibleTab(iCandidate);
        } else {
            // After the removal, iTab names the tab that followed. Removing 2 from tabs 0 to 4
            // tries the old 3 first, which is now at 2.
            for (int i = iTab; i < m_nTabCount; i++) {
                if (m_tabs[i]->m_bVisible) {
                    iCandidate = i;
                    break;
                }
            }
            if (iCandidate == -1) {
                // iTab equals the reduced count just when the last tab was removed. Nothing
                // follows it then, so the nearest visible tab on the left is taken.
                if (iTab == m_nTabCount) {
                    for (int i = iTab - 1; i >= 0; i--) {
                        if (m_tabs[i]->m_bVisible) {
                            iCandidate = i;
                            break;
                        }
                    }
                } else {
                    // The tabs from iTab on exist but are all hidden. Passing iTab on still works,
                    // because FindNextVisibleTab starts again at 0 when it finds nothing to the
                    // right.
                    iCandidate = iTab;
                }
            }
        }
        // Dropping the index before the notices below keeps a handler from reading one that now
        // names another tab.
        m_nActiveTab = -1;
    }

    // Without a layout pass the method ends here and chooses no new tab, so the active index may
    // remain -1 for the caller to settle.
    if (!RAZPNotify(guard, [&] { OnChangeTabs(); }) || !bRecalcLayout ||
        !RAZPNotify(guard, [&] { RecalcLayout(); }))
        return TRUE;
    if (iCandidate == -1)
        return TRUE;

    int iNext = -1;
    if (m_bReturnToPreviousTab && m_nPreviousActiveTab >= 0) {
        int iPrev = m_nPreviousActiveTab;
        // The removal shifts a previous tab that lay behind it one place down: with previous 4 and
        // tab 1 removed, the search starts at 3. If the previous tab is hidden, the next visible
        // one serves.
        FindNextVisibleTab(iTab < iPrev ? iPrev - 1 : iPrev, iNext);
    } else {
        FindNextVisibleTab(iCandidate, iNext);
    }
    if (iNext >= 0 && !RAZPNotify(guard, [&] { SetActiveTab(iNext); }))
        return TRUE;
    FireChangeActiveTab(m_nActiveTab);  // last act: nothing of this window is read after it
    return TRUE;
}

// Also starts the tab IDs at 1 again, which is possible because no record with an old ID remains.
// Windows are destroyed only if m_bDestroyWindowsOnRemove is set.
void CRAZPBaseTabWnd::RemoveAllTabs()
{
    m_nActiveTab = -1;
    m_nNextTabID = 1;
    CArray<CRAZPTabInfo*, CRAZPTabInfo*> tabs;
    for (int i = m_nTabCount - 1; i >= 0; i--) {
        CRAZPTabInfo* pTab = m_tabs[i];
        if (m_pToolTip->GetSafeHwnd() != NULL)
            m_pToolTip->DelTool(this, pTab->m_nTabID);
        tabs.Add(pTab);
    }
    // The window is emptied before the tab windows end, so a handler that calls back sees no tabs
    // instead of records about to be deleted.
    m_tabs.RemoveAll();
    m_nTabCount = 0;
    // The tabs' windows and the change's handlers may close this window.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { DestroyTakenTabs(tabs, m_bDestroyWindowsOnRemove); }) ||
        !RAZPNotify(guard, [&] { OnChangeTabs(); }) || !RAZPNotify(guard, [&] { RecalcLayout(); }))
        return;
    FireChangeActiveTab(-1);  // last act: nothing of this window is read after it
}

// --- Visibility --------------------------------------------------------------

int CRAZPBaseTabWnd::GetVisibleTabsNum() const
{
    int n = 0;
    for (int i = 0; i < m_nTabCount; i++)
        if (m_tabs[i]->m_bVisible)
            n++;
    return n;
}

// Returns FALSE only for a bad index; asking for the state the tab already has succeeds without a
// layout pass or a notice.
BOOL CRAZPBaseTabWnd::ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate)
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL)
        return FALSE;
    // Any nonzero value is reduced to TRUE, since it is compared with and stored in m_bVisible.
    bShow = bShow ? TRUE : FALSE;
    if (pTab->m_bVisible == bShow)
        return TRUE;

    // Counted before the flag changes. Zero means that the tab being shown is the first visible
    // one and must become active.
    int nVisibleBefore = GetVisibleTabsNum();
    pTab->m_bVisible = bShow;

    int iCandidate = -1;
    if (bShow) {
        iCandidate = nVisibleBefore == 0 ? iTab : m_nActiveTab;
    } else {
        if (m_bHideInactiveWindows && pTab->m_pWnd->GetSafeHwnd() != NULL)
            pTab->m_pWnd->ShowWindow(SW_HIDE);
        // A hidden active tab hands over to the nearest visible tab on its right, else on its
        // left. With tab 2 hidden, 3 is tried first and 1 after the tabs to the right. The flag is
        // already cleared, so the tab does not find itself.
        if (iTab == m_nActiveTab) {
            for (int i = iTab; i < m_nTabCount && iCandidate == -1; i++)
                if (m_tabs[i]->m_bVisible)
                    iCandidate = i;
            for (int i = iTab - 1; i >= 0 && iCandidate == -1; i--)
                if (m_tabs[i]->m_bVisible)
                    iCandidate = i;
            m_nActiveTab = -1;
        }
    }

    if (bRecalcLayout)
        RecalcLayout();

    if ((!bShow && iCandidate != -1 && m_nActiveTab == -1) || bActivate || nVisibleBefore == 0) {
        if (iCandidate != -1) {
            CRAZPSenderGuard guard(this);
            if (!RAZPNotify(guard, [&] { SetActiveTab(iCandidate); }))
                return TRUE;
            FireChangeActiveTab(m_nActiveTab);  // last act: nothing of this window is read after it
        }
    }
    return TRUE;
}

BOOL CRAZPBaseTabWnd::IsTabVisible(int iTab) const
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    return pTab != NULL && pTab->m_bVisible;
}

// Searches from iStartFrom, which is itself included, to the end and then once more from 0. With
// only tab 1 of five visible, a start at 3 finds 1. The second pass starts at 0 and so does not
// recurse; with nothing visible the result is NULL and -1.
CWnd* CRAZPBaseTabWnd::FindNextVisibleTab(int iStartFrom, int& iNextTab) const
{
    iNextTab = -1;
    if (iStartFrom < 0)
        iStartFrom = 0;
    for (int i = iStartFrom; i < m_nTabCount; i++) {
        if (m_tabs[i]->m_bVisible) {
            iNextTab = i;
            return m_tabs[i]->m_pWnd;
        }
    }
    if (iStartFrom > 0)
        return FindNextVisibleTab(0, iNextTab);
    return NULL;
}

CWnd* CRAZPBaseTabWnd::GetFirstVisibleTab(int& iTabNum) const
{
    return FindNextVisibleTab(0, iTabNum);
}

CWnd* CRAZPBaseTabWnd::GetLastVisibleTab(int& iTabNum) const
{
    for (int i = m_nTabCount - 1; i >= 0; i--) {
        if (m_tabs[i]->m_bVisible) {
            iTabNum = i;
            return m_tabs[i]->m_pWnd;
        }
    }
    iTabNum = -1;
    return NULL;
}

// --- Queries and per-tab properties ---------------------------------------------

CWnd* CRAZPBaseTabWnd::GetTabWnd(int iTab) const
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    return pTab != NULL ? pTab->m_pWnd : NULL;
}

// Gives the window inside a wrapper, or the tab's own window when there is no wrapper or the
// wrapper is empty.
CWnd* CRAZPBaseTabWnd::GetTabWndUnwrapped(int iTab) const
{
    CWnd* pWnd = GetTabWnd(iTab);
    CRAZPDockingCBWrapper* pWrapper = DYNAMIC_DOWNCAST(CRAZPDockingCBWrapper, pWnd);
    return pWrapper != NULL && pWrapper->GetWrappedWnd() != NULL ? pWrapper->GetWrappedWnd() : pWnd;
}

CWnd* CRAZPBaseTabWnd::GetActiveWnd() const
{
    return GetTabWnd(m_nActiveTab);
}

// TRUE only for a visible tab. A hidden tab clears rect, while a bad index leaves it as the caller
// passed it, so the result must be tested before rect is used.
BOOL CRAZPBaseTabWnd::GetTabRect(int iTab, CRect& rect) const
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL)
        return FALSE;
    if (!pTab->m_bVisible) {
        rect.SetRectEmpty();
        return FALSE;
    }
    rect = pTab->m_rect;
    return TRUE;
}

BOOL CRAZPBaseTabWnd::GetTabLabel(int iTab, CString& strLabel) const
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL)
        return FALSE;
    // An icon-only tab reports an empty label but still returns TRUE. Its real text stays in the
    // record for tooltips, renaming and the archive.
    strLabel = pTab->m_bIconOnly ? CString() : pTab->m_strLabel;
    return TRUE;
}

// Sets the text in all places that show it: record, tooltip, the tab's window and, for the active
// tab, the tabbed bar's caption. An empty label is refused.
BOOL CRAZPBaseTabWnd::SetTabLabel(int iTab, const CString& strLabel)
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL || strLabel.IsEmpty())
        return FALSE;
    pTab->m_strLabel = strLabel;
    if (m_pToolTip->GetSafeHwnd() != NULL) {
        if (m_bCustomTooltips) {
            // With custom tooltips the tool holds a callback instead of text, so it is registered
            // again as a callback. Its rectangle is read first, as DelTool discards it.
            TOOLINFO ti;
            CRect rectTool(0, 0, 0, 0);
            if (m_pToolTip->GetToolInfo(ti, this, pTab->m_nTabID))
                rectTool = ti.rect;
            m_pToolTip->DelTool(this, pTab->m_nTabID);
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &rectTool, pTab->m_nTabID);
        } else {
            m_pToolTip->UpdateTipText(strLabel, this, pTab->m_nTabID);
        }
    }
    if (pTab->m_pWnd->GetSafeHwnd() != NULL)
        pTab->m_pWnd->SetWindowText(strLabel);
    RecalcLayout();
    if (iTab == m_nActiveTab)
        UpdateTabbedBarCaption(FALSE);
    return TRUE;
}

// Works only when the parent is a tabbed bar and a tab is active. With bFollowingOnly set, a bar
// whose caption does not follow the tab is left alone.
void CRAZPBaseTabWnd::UpdateTabbedBarCaption(BOOL bFollowingOnly)
{
    CRAZPBaseTabbedBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, GetParent());
    CRAZPTabInfo* pActive = TabAt(m_nActiveTab);
    if (pBar == NULL || pActive == NULL || (bFollowingOnly && !pBar->IsCaptionFollowsTab()))
        return;
    if (pBar->IsCaptionFollowsTab())
        pBar->SetWindowText(pActive->m_strLabel);
    // A docked bar has its frame area redrawn itself, otherwise its parent does. RDW_FRAME takes
    // effect only together with RDW_INVALIDATE.
    CWnd* pFramed = pBar->IsDocked() ? (CWnd*)pBar : pBar->GetParent();
    if (pFramed->GetSafeHwnd() != NULL)
        pFramed->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
}

UINT CRAZPBaseTabWnd::GetTabIcon(int iTab) const
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    return pTab != NULL ? (UINT)pTab->m_nImage : (UINT)-1;
}

BOOL CRAZPBaseTabWnd::SetTabIcon(int iTab, UINT uiIcon)
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL)
        return FALSE;
    // An own icon and a list image exclude each other: this drops the icon, and SetTabHicon in
    // turn sets the image index to -1.
    pTab->SetHicon(NULL);
    pTab->m_nImage = (int)uiIcon;
    return TRUE;
}

BOOL CRAZPBaseTabWnd::IsTabIconOnly(int iTab) const
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    return pTab != NULL && pTab->m_bIconOnly;
}

BOOL CRAZPBaseTabWnd::SetTabIconOnly(int iTab, BOOL bIconOnly, BOOL bAlwaysShowToolTip)
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL)
        return FALSE;
    pTab->m_bIconOnly = bIconOnly;
    pTab->m_bAlwaysTooltip = bAlwaysShowToolTip;
    RecalcLayout();
    return TRUE;
}

BOOL CRAZPBaseTabWnd::SetTabHicon(int iTab, HICON hIcon)
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL)
        return FALSE;
    pTab->SetHicon(hIcon);
    pTab->m_nImage = -1;
    // The image size is raised to at least the small icon size and not lowered, so a larger image
    // list keeps its room. The tab height follows from it.
    m_sizeImage.cx = std::max<int>(m_sizeImage.cx, g_razpGlobalData.cxSmallIcon);
    m_sizeImage.cy = std::max<int>(m_sizeImage.cy, g_razpGlobalData.cySmallIcon);
    CalcTabHeight();
    return TRUE;
}

HICON CRAZPBaseTabWnd::GetTabHicon(int iTab) const
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    return pTab != NULL ? pTab->m_hIcon : NULL;
}

// Has a side effect: with automatic colours on, a tab without a colour is given one here and keeps
// it. The colour then travels with the tab when the order changes.
COLORREF CRAZPBaseTabWnd::GetTabBkColor(int iTab) const
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL)
        return (COLORREF)-1;
    // An explicit colour wins, and without automatic colours -1 is returned for a tab that has
    // none. Otherwise the list repeats: with eight colours, the tab at index 9 takes entry 1.
    if (pTab->m_clrBackground != (COLORREF)-1 || !m_bAutoColors || m_autoColors.GetSize() == 0)
        return pTab->m_clrBackground;
    // The automatic colour of the tab's index, kept by the tab from now on.
    pTab->m_clrBackground = m_autoColors[iTab % m_autoColors.GetSize()];
    return pTab->m_clrBackground;
}

BOOL CRAZPBaseTabWnd::SetTabBkColor(int iTab, COLORREF color)
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL)
        return FALSE;
    pTab->m_clrBackground = color;
    return TRUE;
}

COLORREF CRAZPBaseTabWnd::GetTabTextColor(int iTab) const
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    return pTab != NULL ? pTab->m_clrText : (COLORREF)-1;
}

BOOL CRAZPBaseTabWnd::SetTabTextColor(int iTab, COLORREF color)
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL)
        return FALSE;
    pTab->m_clrText = color;
    return TRUE;
}

int CRAZPBaseTabWnd::GetTabFullWidth(int iTab) const
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    return pTab != NULL ? pTab->m_nFullWidth : 0;
}

BOOL CRAZPBaseTabWnd::IsTabDetachable(int iTab) const
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    return pTab != NULL && pTab->m_bDetachable;
}

BOOL CRAZPBaseTabWnd::EnableTabDetach(int iTab, BOOL bEnable)
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL)
        return FALSE;
    // The request holds only for a docking pane. For any other window the flag becomes FALSE,
    // though the call still returns TRUE.
    pTab->m_bDetachable = bEnable && DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pTab->m_pWnd) != NULL;
    return TRUE;
}

// pt is in client coordinates. Hidden tabs are skipped explicitly, because their rectangle may
// still hold an old position.
int CRAZPBaseTabWnd::GetTabFromPoint(CPoint& pt) const
{
    for (int i = 0; i < m_nTabCount; i++) {
        if (m_tabs[i]->m_bVisible && m_tabs[i]->m_rect.PtInRect(pt))
            return i;
    }
    return -1;
}

// Accepts the handle of the tab's window as well as that of the window inside its wrapper, and
// returns -1 when neither matches.
int CRAZPBaseTabWnd::GetTabFromHwnd(HWND hwnd) const
{
    for (int i = 0; i < m_nTabCount; i++) {
        CWnd* pWnd = m_tabs[i]->m_pWnd;
        if (pWnd != NULL && pWnd->GetSafeHwnd() == hwnd)
            return i;
        CWnd* pInner = GetTabWndUnwrapped(i);
        if (pInner != NULL && pInner->GetSafeHwnd() == hwnd)
            return i;
    }
    return -1;
}

// Unlike an index, an ID stays with its tab through moves and removals of others. RemoveAllTabs
// starts the numbering again, so an ID must not be kept across it.
int CRAZPBaseTabWnd::GetTabByID(int id) const
{
    for (int i = 0; i < m_nTabCount; i++)
        if (m_tabs[i]->m_nTabID == id)
            return i;
    return -1;
}

void CRAZPBaseTabWnd::CalcMaxTabSize(CSize& size) const
{
    // Width and height are maximised separately, so the result can be larger than each tab: 100 x
    // 50 and 80 x 90 give 100 x 90. Windows without a handle are left out.
    size = CSize(0, 0);
    for (int i = 0; i < m_nTabCount; i++) {
        CWnd* pWnd = m_tabs[i]->m_pWnd;
        if (pWnd->GetSafeHwnd() == NULL)
            continue;
        // A bar reports the size it wants, any other window the size it has.
        CSize sizeTab;
        if (CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, pWnd)) {
            sizeTab = pBar->CalcFixedSize(FALSE, TRUE);
        } else {
            CRect rect;
            pWnd->GetWindowRect(rect);
            sizeTab = rect.Size();
        }
        size.cx = std::max<int>(size.cx, sizeTab.cx);
        size.cy = std::max<int>(size.cy, sizeTab.cy);
    }
}

// Asks through GetTabBkColor, so with automatic colours on the query itself gives the first
// uncoloured tab its colour.
BOOL CRAZPBaseTabWnd::HasColoredTabs() const
{
    for (int i = 0; i < m_nTabCount; i++)
        if (GetTabBkColor(i) != (COLORREF)-1)
            return TRUE;
    return FALSE;
}

// --- Colours -------------------------------------------------------------------------

void CRAZPBaseTabWnd::SetActiveTabColor(COLORREF clr)
{
    m_clrActiveTab = clr;
    // The old brush must be deleted before a new one can be attached to the same object. The new
    // one uses the effective colour, so -1 gives a brush in the system window colour.
    if (m_brushActiveTab.GetSafeHandle() != NULL)
        m_brushActiveTab.DeleteObject();
    m_brushActiveTab.CreateSolidBrush(GetActiveTabColor());
}

void CRAZPBaseTabWnd::SetActiveTabTextColor(COLORREF clr)
{
    m_clrActiveTabText = clr;
}

COLORREF CRAZPBaseTabWnd::GetActiveTabColor() const
{
    return m_clrActiveTab == (COLORREF)-1 ? g_razpGlobalData.clrWindow : m_clrActiveTab;
}

COLORREF CRAZPBaseTabWnd::GetActiveTabTextColor() const
{
    return m_clrActiveTabText == (COLORREF)-1 ? g_razpGlobalData.clrWindowText : m_clrActiveTabText;
}

void CRAZPBaseTabWnd::RecalcAutoColors()
{
    // A list set by SetAutoColors is left untouched. Only the default list is rebuilt, choosing
    // the larger set when the display has more than 8 bits per pixel.
    if (!m_bDefaultAutoColors)
        return;
    m_autoColors.RemoveAll();
    if (g_razpGlobalData.nBitsPerPixel > 8) {
        static const COLORREF s_clr[] = {RGB(148, 175, 230), RGB(255, 219, 117), RGB(189, 205, 159),
                                         RGB(240, 158, 159), RGB(186, 166, 225), RGB(154, 191, 180),
                                         RGB(247, 182, 131), RGB(213, 164, 187)};
        for (COLORREF c : s_clr)
            m_autoColors.Add(c);
    } else {
        static const COLORREF s_clr[] = {RGB(0, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255),
                                         RGB(192, 192, 192), RGB(255, 255, 0)};
        for (COLORREF c : s_clr)
            m_autoColors.Add(c);
    }
}

void CRAZPBaseTabWnd::EnableAutoColor(BOOL bEnable)
{
    // Automatic and explicit colours share one field, so switching off clears both kinds.
    if (!bEnable)
        for (int i = 0; i < m_nTabCount; i++)
            m_tabs[i]->m_clrBackground = (COLORREF)-1;
    m_bAutoColors = bEnable;
    RecalcAutoColors();
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CRAZPBaseTabWnd::SetAutoColors(const CArray<COLORREF, COLORREF>& arColors)
{
    // Tabs keep the automatic colour they were once given, so the colours are cleared to make each
    // tab take one from the new list when next asked.
    for (int i = 0; i < m_nTabCount; i++)
        m_tabs[i]->m_clrBackground = (COLORREF)-1;
    // An empty array means a return to the default colours, which are then rebuilt on later system
    // colour changes again.
    if (arColors.GetSize() == 0) {
        m_bDefaultAutoColors = TRUE;
        RecalcAutoColors();
    } else {
        m_autoColors.RemoveAll();
        for (int i = 0; i < arColors.GetSize(); i++)
            m_autoColors.Add(arColors[i]);
        m_bDefaultAutoColors = FALSE;
    }
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// --- Sizes, location, drawing options --------------------------------------------

void CRAZPBaseTabWnd::SetTabBorderSize(int nTabBorderSize, BOOL bRepaint)
{
    // -1 restores the default width of 2. Before the window exists the value is only stored, with
    // no layout or painting.
    if (nTabBorderSize == -1)
        nTabBorderSize = 2;
    if (nTabBorderSize == m_nBorderSize)
        return;
    m_nBorderSize = nTabBorderSize;
    if (GetSafeHwnd() == NULL)
        return;
    RecalcLayout();
    if (bRepaint) {
        Invalidate();
        UpdateWindow();
    }
}

int CRAZPBaseTabWnd::GetTabBorderSize() const
{
    // A strip without height has no border either, whatever width is stored.
    return GetTabsHeight() < 1 ? 0 : m_nBorderSize;
}

void CRAZPBaseTabWnd::SetLocation(int location)
{
    m_nLocation = location;
    if (GetSafeHwnd() == NULL)
        return;
    RecalcLayout();
    CWnd* pParent = GetParent();
    // Moving the strip changes the area left to the other children, so the parent is redrawn with
    // all of them at once.
    if (pParent != NULL)
        pParent->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CRAZPBaseTabWnd::HideSingleTab(BOOL bHide)
{
    if (m_bHideSingle == bHide)
        return;
    m_bHideSingle = bHide;
    if (GetSafeHwnd() != NULL)
        RecalcLayout();
}

void CRAZPBaseTabWnd::SetDrawFrame(BOOL bDraw, BOOL bRedraw)
{
    m_bDrawFrameOption = bDraw;
    if (bRedraw && GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Callers may pass -1 or an index that has gone: nothing happens then. UpdateWindow paints at
// once, so the highlight does not lag behind the mouse.
void CRAZPBaseTabWnd::InvalidateTab(int iTab)
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL || !pTab->m_bVisible || GetSafeHwnd() == NULL)
        return;
    InvalidateRect(pTab->m_rect);
    UpdateWindow();
}

// --- Order ---------------------------------------------------------------------------

void CRAZPBaseTabWnd::SwapTabs(int nFirst, int nSecond)
{
    if (TabAt(nFirst) == NULL || TabAt(nSecond) == NULL)
        return;
    CRAZPTabInfo* pTab = m_tabs[nFirst];
    m_tabs[nFirst] = m_tabs[nSecond];
    m_tabs[nSecond] = pTab;
}

// nDest is the tab's final index, counted after it has been taken out: moving 1 to 3 in A B C D
// gives A C D B. An nDest of -1 moves it to the end.
void CRAZPBaseTabWnd::MoveTab(int nSource, int nDest)
{
    if (nSource == nDest || TabAt(nSource) == NULL || nDest < -1 || nDest >= m_nTabCount)
        return;
    // The active tab is remembered by its record, which stays the same when tabs on either side of
    // it change places; its index is then searched for again.
    CRAZPTabInfo* pActive = TabAt(m_nActiveTab);
    CRAZPTabInfo* pMoved = m_tabs[nSource];
    m_tabs.RemoveAt(nSource);
    if (nDest == -1)
        m_tabs.Add(pMoved);
    else
        m_tabs.InsertAt(nDest, pMoved);

    int iActiveNew = -1;
    for (int i = 0; i < m_nTabCount; i++)
        if (m_tabs[i] == pActive)
            iActiveNew = i;
    // Skipped when the active tab kept its index, or when none was active. A plain layout pass is
    // enough then and no change is reported.
    if (pActive != NULL && iActiveNew != m_nActiveTab) {
        // The record moved: its index is re-established without hiding it.
        m_nActiveTab = -1;
        CRAZPSenderGuard guard(this);
        BOOL bActivated = FALSE;
        if (!RAZPNotify(guard, [&] { bActivated = SetActiveTab(iActiveNew); }))
            return;
        // An owner that refuses changes of the active tab refused none here:
        // the tab stays the active one, at its new index.
        if (!bActivated && m_nActiveTab == -1 && TabAt(iActiveNew) == pActive)
            m_nActiveTab = iActiveNew;
        if (!RAZPNotify(guard, [&] { FireChangeActiveTab(m_nActiveTab); }))
            return;
    }
    RecalcLayout();
}

// arOrder[j] is the old index of the tab that goes to position j. With A B C, the order 2, 0, 1
// gives C A B, and active index 0 becomes 1. The active index is set directly, not through
// SetActiveTab.
BOOL CRAZPBaseTabWnd::SetTabsOrder(const CArray<int, int>& arOrder)
{
    // Only a permutation of the tabs: a repeated index would hold one record
    // twice and lose another.
    if (arOrder.GetSize() != m_nTabCount)
        return FALSE;
    std::vector<bool> named((size_t)m_nTabCount, false);
    for (int j = 0; j < m_nTabCount; j++) {
        const int iOld = arOrder[j];
        if (iOld < 0 || iOld >= m_nTabCount || named[(size_t)iOld])
            return FALSE;
        named[(size_t)iOld] = true;
    }

    CArray<CRAZPTabInfo*, CRAZPTabInfo*> arOld;
    // The array is overwritten in place, so the old order must be read from a copy.
    arOld.Copy(m_tabs);
    int iActiveNew = -1;
    for (int j = 0; j < m_nTabCount; j++) {
        m_tabs[j] = arOld[arOrder[j]];
        if (iActiveNew == -1 && arOrder[j] == m_nActiveTab)
            iActiveNew = j;
    }
    m_nActiveTab = iActiveNew;
    RecalcLayout();
    return TRUE;
}

// --- Notifications -------------------------------------------------------------

LRESULT CRAZPBaseTabWnd::SendToParentAndFrame(const CRAZPSenderGuard& guard, UINT nMsg, WPARAM wParam,
                                              LPARAM lParam, BOOL bStopOnNonZero)
{
    LRESULT lRes = 0;
    CWnd* pParent = GetParent();
    // The frame is not told of a window that the parent's handler destroyed.
    if (pParent != NULL &&
        (!RAZPSendNotice(guard, pParent, nMsg, wParam, lParam, &lRes) || (bStopOnNonZero && lRes != 0)))
        return lRes;
    // The active in-place frame stands for the top-level frame while one is set.
    CFrameWnd* pFrame = RAZPGetTopLevelFrame(this);
    // When the parent is itself the frame it has already had the message, and this test keeps it
    // from getting it twice.
    if (pFrame != NULL && pFrame != pParent && pFrame->GetSafeHwnd() != NULL)
        RAZPSendNotice(guard, pFrame, nMsg, wParam, lParam, &lRes);
    return lRes;
}

LRESULT CRAZPBaseTabWnd::FireChangeActiveTab(int nNewTab)
{
    CRAZPSenderGuard guard(this);
    const LRESULT lRes = SendToParentAndFrame(guard, RAZM_ONCHANGE_ACTIVE_TAB, (WPARAM)nNewTab, (LPARAM)this, FALSE);
    // ActivateByMouse reads this flag to avoid a second notice for one change. It may be set only
    // while the object still lives.
    if (guard.Lived())
        m_bChangeNotified = TRUE;
    return lRes;
}

BOOL CRAZPBaseTabWnd::IsStillWindow(HWND hwndSelf) const
{
    // Without a window there was nobody to send to.
    return hwndSelf == NULL || RAZPIsPermanentWindow(hwndSelf, this);
}

// TRUE means that the parent or the frame answered nonzero and so refused the change.
BOOL CRAZPBaseTabWnd::FireChangingActiveTab(int nNewTab)
{
    CRAZPSenderGuard guard(this);
    return SendToParentAndFrame(guard, RAZM_ON_CHANGING_ACTIVE_TAB, (WPARAM)nNewTab, (LPARAM)this, TRUE) != 0;
}

// --- Tooltips ------------------------------------------------------------------

void CRAZPBaseTabWnd::UpdateToolTip(int iTab)
{
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (pTab == NULL || m_pToolTip->GetSafeHwnd() == NULL)
        return;
    TOOLINFO ti;
    CRect rectTool(0, 0, 0, 0);
    if (m_pToolTip->GetToolInfo(ti, this, pTab->m_nTabID))
        rectTool = ti.rect;
    m_pToolTip->DelTool(this, pTab->m_nTabID);
    m_pToolTip->AddTool(this, m_bCustomTooltips ? LPSTR_TEXTCALLBACK : (LPCTSTR)pTab->m_strLabel,
                        &rectTool, pTab->m_nTabID);
}

void CRAZPBaseTabWnd::EnableCustomToolTips(BOOL bEnable)
{
    if (m_bCustomTooltips == bEnable)
        return;
    m_bCustomTooltips = bEnable;
    for (int i = 0; i < m_nTabCount; i++)
        UpdateToolTip(i);
    if (GetSafeHwnd() != NULL)
        RecalcLayout();
}

BOOL CRAZPBaseTabWnd::OnTooltipText(UINT, NMHDR* pNMH, LRESULT* pResult)
{
    // Other tooltips among the children can send this notification too; only the one from this
    // window's own tooltip is answered.
    if (m_pToolTip->GetSafeHwnd() == NULL || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;

    CString& strTip = TooltipText();
    strTip.Empty();
    CPoint ptCursor;
    // present state: the tooltip shows for the tab the cursor rests on
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    s_pTooltipTabWnd = this;
    s_nTooltipTab = GetTabFromPoint(ptCursor);
    CRAZPSenderGuard guard(this);
    SendToParentAndFrame(guard, RAZM_ON_GET_TAB_TOOLTIP, 0, (LPARAM)&strTip, FALSE);
    // Without a text, or when a handler has destroyed this window, the notification is left
    // unhandled. strTip is static, so testing it does not touch this object.
    if (!guard.Lived() || strTip.IsEmpty()) {
        *pResult = 0;
        return FALSE;
    }
    NMTTDISPINFO* pInfo = (NMTTDISPINFO*)pNMH;
    pInfo->lpszText = const_cast<LPTSTR>((LPCTSTR)strTip);
    pInfo->hinst = NULL;
    *pResult = 1;
    return TRUE;
}

// --- Renaming --------------------------------------------------------------

BOOL CRAZPBaseTabWnd::StartRenameTab(int iTab)
{
    // An empty rectangle means that the layout gives the tab no room, so there would be no place
    // for the edit.
    CRAZPTabInfo* pTab = TabAt(iTab);
    if (!m_bRenameEnabled || pTab == NULL || pTab->m_rect.IsRectEmpty())
        return FALSE;
    CloseRenameEdit();

    CRect rectEdit = pTab->m_rect;
    CalcRenameEditRect(rectEdit);
    // The edit is owned through m_pRenameEdit until CloseRenameEdit. While that pointer is set,
    // PreTranslateMessage takes over keyboard and mouse input.
    m_pRenameEdit = new CEdit;
    if (!m_pRenameEdit->Create(dwRenameEditStyle, rectEdit, this, nRenameEditID)) {
        delete m_pRenameEdit;
        m_pRenameEdit = NULL;
        return FALSE;
    }
    m_pRenameEdit->SetWindowText(pTab->m_strLabel);
    m_pRenameEdit->SetFont(&g_razpGlobalData.fontRegular);
    m_pRenameEdit->SetSel(0, -1);
    m_pRenameEdit->SetFocus();
    m_nRenamedTab = iTab;
    // With the mouse captured, clicks outside the edit arrive here too and let PreTranslateMessage
    // end the renaming.
    SetCapture();
    return TRUE;
}

// Asks OnRenameTab first and the parent second, and sets the label only if both agree. The edit
// stays open in each case: the caller closes it on TRUE, and on FALSE the user may go on typing.
BOOL CRAZPBaseTabWnd::EndRenameTab()
{
    if (m_pRenameEdit == NULL)
        return FALSE;
    CString strName;
    m_pRenameEdit->GetWindowText(strName);
    CRAZPSenderGuard guard(this);
    BOOL bAccepted = FALSE;
    if (strName.IsEmpty() || !RAZPNotify(guard, [&] { bAccepted = OnRenameTab(m_nRenamedTab, strName); }) ||
        !bAccepted)
        return FALSE;
    LRESULT lRefused = 0;
    if (!RAZPSendNotice(guard, GetParent(), RAZM_ON_RENAME_TAB, (WPARAM)m_nRenamedTab, (LPARAM)(LPCTSTR)strName,
                        &lRefused) ||
        lRefused != 0)
        return FALSE;
    return SetTabLabel(m_nRenamedTab, strName);
}

void CRAZPBaseTabWnd::CloseRenameEdit()
{
    if (m_pRenameEdit == NULL)
        return;
    CEdit* pEdit = m_pRenameEdit;
    // The members are cleared before the capture is released and the edit destroyed. A nested call
    // caused by either finds no edit and returns, so the edit is not deleted twice.
    m_pRenameEdit = NULL;
    m_nRenamedTab = -1;
    if (GetCapture() == this)
        ReleaseCapture();
    // last act: the edit, taken out of this window, is known to no handler;
    // only its object is deleted after
    pEdit->DestroyWindow();
    delete pEdit;
}

BOOL CRAZPBaseTabWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_pRenameEdit == NULL)
        return CWnd::PreTranslateMessage(pMsg);

    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
            CRAZPSenderGuard guard(this);
            BOOL bRenamed = FALSE;
            if (!RAZPNotify(guard, [&] { bRenamed = EndRenameTab(); }))
                return TRUE;  // the parent's answer to the rename destroyed this window
            // A refused name keeps the edit and its text. The key counts as handled in both cases,
            // so it does not reach a default button.
            if (!bRenamed) {
                ::MessageBeep((UINT)-1);
                return TRUE;
            }
            CloseRenameEdit();
            return TRUE;
        }
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
            CloseRenameEdit();
            return TRUE;
        }
        // Other keys go on to normal translation and reach the edit as typed characters, without
        // the base class's handling.
        return FALSE;
    }

    if (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= 0x20D) {
        // Where the mouse was when the message was made: it may have gone on.
        const CPoint ptCursor = pMsg->pt;
        CRect rectEdit;
        m_pRenameEdit->GetWindowRect(rectEdit);
        // The capture sends the edit's own mouse messages to this window, so they are passed on
        // with coordinates converted to the edit. A plain move outside keeps the edit open;
        // another mouse message outside closes it and is swallowed.
        if (rectEdit.PtInRect(ptCursor)) {
            CPoint ptEdit = ptCursor;
            m_pRenameEdit->ScreenToClient(&ptEdit);
            m_pRenameEdit->SendMessage(pMsg->message, pMsg->wParam, MAKELPARAM(ptEdit.x, ptEdit.y));
            return TRUE;
        }
        if (pMsg->message != WM_MOUSEMOVE)
            CloseRenameEdit();
        return TRUE;
    }
    return FALSE;
}

// --- Mouse -----------------------------------------------------------------------

void CRAZPBaseTabWnd::ActivateByMouse(int iTab, BOOL bUserActivation, BOOL& bFailed)
{
    bFailed = FALSE;
    m_nPreviousActiveTab = m_nActiveTab;
    // Cleared first, so that after SetActiveTab it tells whether the change was reported on the
    // way. If not, the notice is sent at the end.
    m_bChangeNotified = FALSE;
    m_bMouseActivation = TRUE;
    m_bUserActivation = bUserActivation;
    CRAZPSenderGuard guard(this);
    BOOL bOk = FALSE;
    if (!RAZPNotify(guard, [&] { bOk = SetActiveTab(iTab); }))
        return;  // a handler of the activation's notices destroyed this window
    m_bMouseActivation = FALSE;
    m_bUserActivation = FALSE;
    if (!bOk) {
        m_bChangeNotified = TRUE;
        bFailed = TRUE;
        return;
    }
    if (!m_bChangeNotified)
        FireChangeActiveTab(m_nActiveTab);  // last act: nothing of this window is read after it
}

void CRAZPBaseTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Cleared before the base class and the activation can move the window, so that a TRUE found
    // further down comes from this press.
    m_bPositionChanged = FALSE;
    CWnd::OnLButtonDown(nFlags, point);

    int iTab = GetTabFromPoint(point);
    m_nHighlightedTab = iTab;
    if (iTab == -1) {
        m_bPositionChanged = FALSE;
        return;
    }

    // In this mode the press only notes the tab. OnLButtonUp activates it if the button is
    // released over the same tab.
    if (m_bActivateOnButtonUp) {
        m_nPressedTab = iTab;
        return;
    }

    BOOL bMoved = FALSE;
    BOOL bWasActive = iTab == m_nActiveTab;
    CRAZPSenderGuard guard(this);
    if (!bWasActive) {
        BOOL bFailed = FALSE;
        if (!RAZPNotify(guard, [&] { ActivateByMouse(iTab, TRUE, bFailed); }))
            return;
        if (bFailed) {
            m_bPositionChanged = FALSE;
            return;
        }
    } else {
        CWnd* pActive = GetActiveWnd();
        if (pActive->GetSafeHwnd() != NULL && !RAZPNotify(guard, [&] { pActive->SetFocus(); }))
            return;
    }
    // Activation may have recalculated the layout, so the point is tested again. If a different
    // tab lies under it now, no drag begins.
    int iTabNow = GetTabFromPoint(point);
    bMoved = iTabNow != iTab;
    m_nHighlightedTab = -1;
    if (GetCapture() == this)
        ReleaseCapture();

    if (!bWasActive)
        InvalidateTab(iTab);

    CRAZPTabInfo* pActive = TabAt(m_nActiveTab);
    if (!bMoved && !m_bPositionChanged && pActive != NULL) {
        m_bTrackingTab = TRUE;
        SetCapture();
        m_ptPress = point;
        // OnLButtonUp compares this index with the final one to tell whether the drag changed the
        // order.
        m_nDragStartTab = m_nActiveTab;
        CRect rectTab = pActive->m_rect;
        ClientToScreen(rectTab);
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        // Distance of the cursor from the tab's left edge: a tab starting at 120 and a press at
        // 135 give 15. OnMouseMove uses it to put the cursor back at the same spot of the tab.
        m_nCursorOffsetInTab = ptScreen.x - rectTab.left;
    }
    m_bPositionChanged = FALSE;
}

void CRAZPBaseTabWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);

    // Another window may cover the strip while this one still gets the moves. The highlight then
    // ends here, as long as no press or drag is under way.
    if (m_nHighlightedTab >= 0 && m_nPressedTab < 0 && !m_bTrackingTab) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CWnd* pWndUnder = WindowFromPoint(ptScreen);
        if (pWndUnder != NULL && pWndUnder->GetSafeHwnd() != GetSafeHwnd()) {
            if (GetCapture() == this)
                ReleaseCapture();
            int iOld = m_nHighlightedTab;
            m_nHighlightedTab = -1;
            InvalidateTab(iOld);
            return;
        }
    }

    int iPrevHighlighted = m_nHighlightedTab;
    int iTabUnder = GetTabFromPoint(point);
    // While a tab is held pressed, only that tab may be highlighted: moving off it clears the
    // highlight and coming back restores it.
    m_nHighlightedTab = (m_nPressedTab >= 0 && iTabUnder != m_nPressedTab) ? -1 : iTabUnder;

    if (m_nHighlightedTab != iPrevHighlighted && m_bHotTrackTabs) {
        // The hot tab's end is watched as the mouse leaves: the mouse is not
        // held, and a click leaves nothing captured however its moves came.
        if (iPrevHighlighted == -1 && m_nHighlightedTab >= 0) {
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
            RAZPTrackMouseLeave(&tme);
        } else if (m_nHighlightedTab == -1 && m_nPressedTab < 0 && !m_bTrackingTab && GetCapture() == this)
            ReleaseCapture();
        InvalidateTab(m_nHighlightedTab);
        InvalidateTab(iPrevHighlighted);
    }

    if (!m_bTrackingTab)
        return;

    if (IsPtInTabArea(point)) {
        if (m_nTabCount < 2 || !m_bAllowReorder)
            return;
        // Over the dragged tab itself or a gap between tabs there is nothing to reorder.
        int iTab = GetTabFromPoint(point);
        if (iTab == m_nActiveTab || iTab == -1)
            return;
        // The dragged tab passes each tab on its way, one swap at a time: a
        // move that crosses several tabs at once (a quick drag) leaves the
        // order that slow steps leave.
        for (int iActive = m_nActiveTab; iActive != iTab;) {
            // Steps one index towards the target. Dragging A from 0 to 2 in A B C gives B A C and
            // then B C A, while one direct exchange would give C B A.
            const int iNext = iActive + (iTab > iActive ? 1 : -1);
            SwapTabs(iNext, iActive);
            iActive = iNext;
        }
        RecalcLayout();
        CRAZPSenderGuard guard(this);
        // The swaps moved the record but not the active index, so the dragged tab is made active
        // at its new place.
        if (!RAZPNotify(guard, [&] { SetActiveTab(iTab); }))
            return;

        CRAZPTabInfo* pMoved = TabAt(iTab);
        // A narrow tab dragged past a wide one can end up away from the cursor. With A at 0-60, B
        // at 60-260 and the cursor at 70, the swap puts A at 200-260 and B under the cursor, and
        // the next move would swap them back. The cursor therefore follows the tab.
        if (pMoved != NULL && GetTabFromPoint(point) != iTab) {
            CRect rectTab = pMoved->m_rect;
            ClientToScreen(rectTab);
            CPoint ptCursor;
            // present state: the cursor is put on the moved tab from where it is now
            ::GetCursorPos(&ptCursor);
            ::SetCursorPos(rectTab.left + m_nCursorOffsetInTab, ptCursor.y);
        }
        return;
    }

    // Read before the detachment, which may itself change the number of tabs.
    int nTabsBefore = m_nTabCount;
    CRAZPSenderGuard guard(this);
    BOOL bDetached = FALSE;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // The guard's answer is tested first, because bDetached says nothing about whether this object
    // still exists.
    if (RAZPNotify(guard, [&] { bDetached = DetachTabAt(1, ptScreen); }) && bDetached && nTabsBefore > 2)
        m_bTrackingTab = FALSE;
}

LRESULT CRAZPBaseTabWnd::OnMouseLeave(WPARAM, LPARAM)
{
    // A press or a drag of a tab holds the mouse: its own moves tell.
    if (m_nHighlightedTab < 0 || m_nPressedTab >= 0 || m_bTrackingTab || GetCapture() == this)
        return 0;
    // The index is cleared before the repaint, so the tab is drawn without its highlight.
    const int iOld = m_nHighlightedTab;
    m_nHighlightedTab = -1;
    if (m_bHotTrackTabs)
        InvalidateTab(iOld);
    return 0;
}

void CRAZPBaseTabWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A drag is reported once; a later press starts a new one.
    const int iFrom = m_nDragStartTab, iTo = m_nActiveTab;
    m_nDragStartTab = -1;
    // The drag ends before it is reported: a handler may destroy this window.
    if (m_bTrackingTab) {
        m_bTrackingTab = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
        if (!m_bActivateOnButtonUp) {
            m_nPressedTab = -1;
            m_nHighlightedTab = -1;
        }
    }
    if (iFrom >= 0 && iTo != iFrom) {
        CRAZPSenderGuard guard(this);
        CWnd* pParent = GetParent();
        if (pParent != NULL) {
            // The frame is told only when the parent is a tabbed bar or the main client area. Its
            // handle is fetched before the first send, because the parent may no longer exist
            // afterwards.
            HWND hwndFrame = NULL;
            if (DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pParent) != NULL ||
                DYNAMIC_DOWNCAST(CRAZPMainClientAreaWnd, pParent) != NULL) {
                CFrameWnd* pFrame = RAZPGetParentFrame(pParent);
                if (pFrame != NULL)
                    hwndFrame = pFrame->GetSafeHwnd();
            }
            // The frame hears of the move even when the parent's handler
            // destroyed this window.
            CRAZPSenderGuard guardFrame;
            RAZPSendNotice(guardFrame, pParent, RAZM_ON_MOVE_TAB, (WPARAM)iFrom, (LPARAM)iTo);
            RAZPSendNotice(guardFrame, hwndFrame, RAZM_ON_MOVE_TAB, (WPARAM)iFrom, (LPARAM)iTo);
        }
        if (!guard.Lived())
            return;
    }

    if (m_bActivateOnButtonUp) {
        int iPressed = m_nPressedTab;
        int iHighlighted = m_nHighlightedTab;
        // The tab is activated only when the button is released over the tab it was pressed on, so
        // sliding off it cancels the click.
        if (iPressed >= 0 && GetTabFromPoint(point) == iPressed && iPressed != m_nActiveTab) {
            BOOL bFailed = FALSE;
            CRAZPSenderGuard guard(this);
            if (!RAZPNotify(guard, [&] { ActivateByMouse(iPressed, FALSE, bFailed); }))
                return;
            if (bFailed) {
                m_nPressedTab = -1;
                if (!IsNotebookStyle())
                    m_nHighlightedTab = -1;
                return;
            }
        }
        m_nPressedTab = -1;
        if (!IsNotebookStyle())
            m_nHighlightedTab = -1;
        if (GetCapture() == this)
            ReleaseCapture();
        InvalidateTab(iPressed);
        // The highlighted tab is repainted apart from the pressed one, since the mouse may have
        // moved to a different tab in between.
        if (iHighlighted != iPressed)
            InvalidateTab(iHighlighted);
    }

    if (IsNotebookStyle() && GetSafeHwnd() != NULL) {
        CRect rectTop, rectBottom;
        GetTabAreaRects(rectTop, rectBottom);
        InvalidateRect(rectTop, FALSE);
        InvalidateRect(rectBottom, FALSE);
        UpdateWindow();
    }

    CWnd::OnLButtonUp(nFlags, point);
}

// Ends the press, highlight, drag and renaming together. The old highlight is saved first, as its
// tab needs a repaint after the index is cleared.
void CRAZPBaseTabWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    if (GetCapture() == this)
        ReleaseCapture();
    int iOld = m_nHighlightedTab;
    m_nHighlightedTab = -1;
    m_nPressedTab = -1;
    InvalidateTab(iOld);
    CloseRenameEdit();
    m_bTrackingTab = FALSE;
}

void CRAZPBaseTabWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonDown(nFlags, point);
    if (!m_bRightClickActivates)
        return;
    int iTab = GetTabFromPoint(point);
    if (iTab == -1)
        return;
    if (iTab != m_nActiveTab) {
        BOOL bFailed = FALSE;
        CRAZPSenderGuard guard(this);
        if (RAZPNotify(guard, [&] { ActivateByMouse(iTab, FALSE, bFailed); }) && !bFailed)
            InvalidateTab(iTab);
    } else {
        CWnd* pActive = GetActiveWnd();
        if (pActive->GetSafeHwnd() != NULL)
            pActive->SetFocus();  // last act: a focus change, nothing of this window is read after it
    }
}

void CRAZPBaseTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDblClk(nFlags, point);
    // With renaming enabled, a double click does not detach a tab: it renames the active tab or
    // does nothing more.
    if (m_bRenameEnabled) {
        if (m_nActiveTab >= 0 && GetTabFromPoint(point) == m_nActiveTab)
            StartRenameTab(m_nActiveTab);
        return;
    }
    if (FindTargetWnd(point) == NULL) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        DetachTabAt(2, ptScreen);
    }
}

// --- Archive ---------------------------------------------------------------------

void CRAZPBaseTabWnd::Serialize(CArchive& ar)
{
    // The reading branch below must follow this order and these types exactly, because the record
    // holds no field names or sizes: label, visibility, window ID, detachability, text and
    // background colour, then the active index and location.
    if (ar.IsStoring()) {
        ar << m_nTabCount;
        for (int i = 0; i < m_nTabCount; i++) {
            CRAZPTabInfo* pTab = m_tabs[i];
            ar << pTab->m_strLabel;
            ar << (int)pTab->m_bVisible;
            ar << (pTab->m_pWnd->GetSafeHwnd() != NULL ? pTab->m_pWnd->GetDlgCtrlID() : 0);
            ar << (int)pTab->m_bDetachable;
            ar << (int)pTab->m_clrText;
            ar << (int)pTab->m_clrBackground;
        }
        ar << m_nActiveTab;
        ar << m_nLocation;
        return;
    }

    while (!m_restoredTabs.IsEmpty())
        delete m_restoredTabs.RemoveHead();

    // The earlier restored list has already been dropped, so a record refused from here on leaves
    // that list empty while the live tabs stay untouched.
    int nCount = 0;
    ar >> nCount;
    // A count the rest of the record cannot hold is refused before anything
    // is allocated.
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ULONGLONG nLeft = RAZPArchiveBytesLeft(ar);
    // Each tab takes at least 21 bytes and the trailer 8. With 50 bytes left, (50 - 8) / 21 allows
    // two tabs. Dividing avoids the overflow that multiplying a huge count could cause.
    if (nLeft < nStoredTrailerBytes || (ULONGLONG)nCount > (nLeft - nStoredTrailerBytes) / nMinStoredTabBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);

    // Read into a list of its own: an archive that ends early leaves no
    // half-read records behind.
    CList<CRAZPRestoredTab*, CRAZPRestoredTab*> lstRead;
    int nActive = 0, nLocation = 0;
    try {
        for (int i = 0; i < nCount; i++) {
            CRAZPRestoredTab* pInfo = new CRAZPRestoredTab;
            // The record joins the list before its fields are read, so the handler below also
            // frees one that was only partly filled.
            lstRead.AddTail(pInfo);
            int nVisible = 0, nDetachable = 0, nText = 0, nBack = 0;
            ar >> pInfo->m_strLabel;
            ar >> nVisible;
            ar >> pInfo->m_nBarID;
            ar >> nDetachable;
            ar >> nText;
            ar >> nBack;
            pInfo->m_bVisible = nVisible;
            pInfo->m_bDetachable = nDetachable;
            pInfo->m_clrText = (COLORREF)nText;
            pInfo->m_clrBackground = (COLORREF)nBack;
        }
        ar >> nActive;
        ar >> nLocation;
    } catch (CException*) {
        while (!lstRead.IsEmpty())
            delete lstRead.RemoveHead();
        // Rethrows the same exception object, so it must not be deleted here.
        throw;
    }
    // Copies the pointers, which makes m_restoredTabs the owner. When lstRead ends, it frees its
    // nodes but not the records.
    m_restoredTabs.AddTail(&lstRead);
    m_nSavedActiveTab = nActive;
    m_nSavedLocation = nLocation;
}

// Moves the loaded but not yet applied tabs from another tab window, along with its saved active
// index and location. Records this window still had waiting are deleted first.
void CRAZPBaseTabWnd::TakeRestoredTabs(CRAZPBaseTabWnd& src)
{
    // Without this test, taking from itself would delete the very records that are to be kept.
    if (&src == this)
        return;
    while (!m_restoredTabs.IsEmpty())
        delete m_restoredTabs.RemoveHead();
    m_restoredTabs.AddTail(&src.m_restoredTabs);
    // Only the pointers were copied, so the source must forget them; otherwise both windows would
    // delete the same records.
    src.m_restoredTabs.RemoveAll();
    m_nSavedActiveTab = src.m_nSavedActiveTab;
    m_nSavedLocation = src.m_nSavedLocation;
}
