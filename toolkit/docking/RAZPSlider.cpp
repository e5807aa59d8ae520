// The splitter window of the docking layout (see RAZPSlider.h).
#include "RAZPSlider.h"
#include "RAZPNotify.h"
#include "RAZPBarContainer.h"
#include "RAZPBarContainerManager.h"
#include "RAZPContainerGeometry.h"
#include "RAZPDockingControlBar.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPLocalResource.h"
#include "RAZPMemDC.h"
#include "RAZPRecentDockInfo.h"
#include "RAZPVisualManager.h"
#include "../../res/toolkit/tabwnd_ids.h"
#include "RAZPObjectReader.h"

#include <algorithm>

// Implements the splitter strip of a group of docked panes; a default slider also owns the
// container manager that holds the group's tree. A drag runs from the button press through TrackTo
// to StopTracking, which hands the outline's offset to Move, and Move resizes the containers
// before the dock site. Layout enters by MoveSlider, which divides the group's rectangle into
// strip and tree. When the tree gets less room than it had, the former rectangles are remembered,
// and later layouts start from them while the same windows remain. Handlers run by these steps may
// destroy the slider, so members stay untouched once RAZPNotify answers false. Loading checks the
// slider's record before making the window, and the tree's record follows that of its default
// slider.
IMPLEMENT_DYNCREATE(CRAZPSlider, CRAZPBaseControlBar)

int CRAZPSlider::s_nSliderWidth = 4;
// While TRUE, KeepSizesBeforeSqueeze drops the remembered layout and starts no new one: the room
// given then counts as the group's own size, not as a squeeze.
BOOL CRAZPSlider::s_bRoomGivenByLayout = FALSE;
// Lets ClipTreeToRect cut panes with window regions. While FALSE, that function still runs after a
// layout, but just takes away regions that panes already have.
BOOL g_bRAZPSliderWindowRegions = FALSE;
// LoadFromArchive creates its sliders from this class, so a replacement has to derive from
// CRAZPSlider and be dynamically creatable; otherwise loading throws badClass.
CRuntimeClass* CRAZPSlider::s_pSliderRTC = RUNTIME_CLASS(CRAZPSlider);

BEGIN_MESSAGE_MAP(CRAZPSlider, CRAZPBaseControlBar)
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCDESTROY()
    ON_WM_DESTROY()
    ON_WM_CREATE()
    ON_WM_CANCELMODE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// In a mirrored parent, client x grows towards the left of the screen. Move uses this to turn the
// sign of a screen offset, and MoveSlider to exchange the left and right sides.
BOOL ParentIsRTL(const CWnd* pWnd)
{
    CWnd* pParent = pWnd->GetParent();
    return pParent != NULL && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

// Window rectangle in the parent's client coordinates, left and right in
// order under right-to-left layout.
CRect RectInParent(const CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    CWnd* pParent = pWnd->GetParent();
    if (pParent != NULL)
    {
        pParent->ScreenToClient(rect);
        rect.NormalizeRect();
    }
    return rect;
}

}  // namespace

CRAZPSlider::CRAZPSlider(BOOL bDefaultSlider, CWnd* pOwner)
{
    Init(bDefaultSlider, pOwner);
}

CRAZPSlider::~CRAZPSlider()
{
}

// Runs in the constructor and again in LoadFromArchive, where CreateObject could pass no
// arguments. It overwrites the manager pointer without deleting anything, so it belongs on a
// slider that has neither manager nor window yet.
void CRAZPSlider::Init(BOOL bDefaultSlider, CWnd* pOwner)
{
    m_nSliderID = -1;
    m_dwSliderStyle = 0;
    m_nThickness = 0;
    m_bTracking = false;
    m_bDefaultSlider = bDefaultSlider;
    m_bAutoHideMode = FALSE;
    m_nMinOffset = 0;
    m_nMaxOffset = 0;
    m_nStep = -1;
    m_rectDrag.SetRectEmpty();
    m_rectLimit.SetRectEmpty();
    m_pContainerManager = NULL;
    m_pOwner = pOwner;
    m_hwndFocusBeforeDrag = NULL;
    m_bSqueezed = FALSE;
    m_squeezed.clear();
    m_sizeTreeBeforeSqueeze = CSize(0, 0);
    m_bSqueezeKeepsRects = FALSE;
    m_rectBeforeSqueeze.SetRectEmpty();
}

// ---------------------------------------------------------------------------
// Creation

BOOL CRAZPSlider::CreateSimple(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CRAZPSlider::CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                           CCreateContext* pContext)
{
    m_nSliderID = (int)nID;
    m_dwSliderStyle = dwStyle;
    // The thickness is the short side of the first rectangle and is not updated by later resizing:
    // a vertical slider made from x 100 to 104 stays 4 thick. MoveSlider cuts the strip from the
    // group's rectangle with this value.
    m_nThickness = (dwStyle & RAZP_SLIDER_VERT) ? rect.right - rect.left : rect.bottom - rect.top;
    m_pOwner = pParentWnd;
    // A default slider without a manager makes one here, before its window exists. An inner slider
    // makes none, so the methods below have to cope with a null manager.
    if (m_bDefaultSlider && m_pContainerManager == NULL)
    {
        CRuntimeClass* pRTC = CRAZPBarContainerManager::s_pManagerRTC != NULL
                                  ? CRAZPBarContainerManager::s_pManagerRTC
                                  : RUNTIME_CLASS(CRAZPBarContainerManager);
        m_pContainerManager = DYNAMIC_DOWNCAST(CRAZPBarContainerManager, pRTC->CreateObject());
        if (m_pContainerManager == NULL)
            return FALSE;
        m_pContainerManager->Create(pParentWnd, this, NULL);
    }
    // A parent that is itself a frame becomes the dock site; for another parent the site is looked
    // up through RAZPGetParentFrame.
    m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    if (m_pDockSite == NULL && pParentWnd != NULL)
        m_pDockSite = RAZPGetParentFrame(pParentWnd);
    const CString strClass = CRAZPGlobalData::RegisterWindowClass(_T("RAZPSlider"));
    if (CWnd::CreateEx(dwStyleEx, strClass, NULL, dwStyle | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect,
                       pParentWnd, nID, pContext))
        return TRUE;
    if (m_bDefaultSlider)
    {
        delete m_pContainerManager;
        m_pContainerManager = NULL;
    }
    return FALSE;
}

int CRAZPSlider::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRAZPLocalResource localRes;
    HINSTANCE hInst = AfxGetResourceHandle();
    // The cursors are loaded once and shared by the sliders through the global data. A failed load
    // leaves the handle null, so the next slider created tries again.
    if (g_razpGlobalData.hcurStretch == NULL)
        g_razpGlobalData.hcurStretch = ::LoadCursor(hInst, MAKEINTRESOURCE(IDC_RAZP_STRETCH));
    if (g_razpGlobalData.hcurStretchVert == NULL)
        g_razpGlobalData.hcurStretchVert = ::LoadCursor(hInst, MAKEINTRESOURCE(IDC_RAZP_STRETCH_VERT));
    return 0;
}

BOOL CRAZPSlider::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT)
    {
        // The cursor shows the direction of movement, not the direction of the strip: a horizontal
        // slider moves up and down and takes the vertical stretch cursor. With a null handle the
        // default handling sets the cursor.
        HCURSOR hCursor = IsHorizontal() ? g_razpGlobalData.hcurStretchVert : g_razpGlobalData.hcurStretch;
        if (hCursor != NULL)
        {
            ::SetCursor(hCursor);
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CRAZPSlider::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
}

void CRAZPSlider::OnPaint()
{
    CPaintDC dc(this);
    CRAZPMemDC memDC(dc, this);
    CRect rectClient;
    GetClientRect(rectClient);
    CRAZPVisualManager::GetInstance()->DrawSlider(&memDC.GetDC(), this, rectClient, m_bAutoHideMode);
}

void CRAZPSlider::OnNcPaint()
{
    // Without a frame or scroll bars there is nothing around the client area
    // to draw (the default would still take a window DC for each slider).
    CRect rectWnd, rectClient;
    GetWindowRect(rectWnd);
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    rectClient.NormalizeRect();
    if (rectClient != rectWnd)
        CWnd::OnNcPaint();
}

BOOL CRAZPSlider::OnEraseBkgnd(CDC*)
{
    // OnPaint hands the whole client area to the visual manager through a memory DC, so erasing
    // first would just add flicker.
    return TRUE;
}

void CRAZPSlider::OnDestroy()
{
    CWnd::OnDestroy();
}

void CRAZPSlider::OnNcDestroy()
{
    if (m_bTracking && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    m_bTracking = false;
    // The member is cleared before the manager is told, so that a call coming back into this
    // slider during the removal finds no manager and does nothing with the tree.
    CRAZPBarContainerManager* pManager = m_pContainerManager;
    m_pContainerManager = NULL;
    if (pManager != NULL)
    {
        pManager->RemoveSlider(this);
        // The default slider owns the manager; an inner slider merely takes itself off the
        // manager's list and leaves it alive.
        if (m_bDefaultSlider)
            delete pManager;
    }
    // This call leads to PostNcDestroy, which deletes the object, so it has to stay the last
    // statement.
    CWnd::OnNcDestroy();
}

void CRAZPSlider::PostNcDestroy()
{
    // The window's end is the object's end: a slider must be allocated with new, and code that
    // destroys the window may not use the pointer afterwards.
    delete this;
}

// ---------------------------------------------------------------------------
// Tracking

void CRAZPSlider::DrawOutline(const CRect& rectNew, const CRect& rectOld)
{
    CWnd* pDesktop = CWnd::GetDesktopWindow();
    CWindowDC dc(pDesktop);
    // A border of half the thickness on both sides fills the strip: 4 gives 2 from the left and 2
    // from the right. The drawing inverts the screen, so passing the old rectangle again wipes it,
    // and an empty new rectangle leaves no outline behind.
    const CSize size(m_nThickness / 2, m_nThickness / 2);
    dc.DrawDragRect(rectNew, size, rectOld.IsRectEmpty() ? NULL : (LPCRECT)rectOld, size);
}

void CRAZPSlider::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_bTracking)
    {
        m_bTracking = true;
        SetCapture();
        // The focus comes here for the drag, so that Escape reaches it. The
        // change runs the handlers of the window that loses it, which may
        // close the panes of this slider (and with the last, this slider).
        m_hwndFocusBeforeDrag = ::GetFocus();
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { SetFocus(); }))
            return;
        CRect rectWnd;
        GetWindowRect(rectWnd);
        // There is no earlier outline to wipe, hence the empty old rectangle. The drag starts with
        // the outline exactly on the window, so a click without movement gives an offset of zero.
        DrawOutline(rectWnd, CRect());
        m_rectDrag = rectWnd;
        m_rectLimit = rectWnd;
        if (m_pContainerManager != NULL)
        {
            // The offsets are relative to where the slider stands now. For a vertical slider at x
            // 200 to 204, offsets of -50 and 80 give a limit rectangle from 150 to 284.
            m_pContainerManager->GetMinMaxOffset(this, m_nMinOffset, m_nMaxOffset, m_nStep);
            if (IsHorizontal())
            {
                m_rectLimit.top = rectWnd.top + m_nMinOffset;
                m_rectLimit.bottom = rectWnd.bottom + m_nMaxOffset;
            }
            else
            {
                m_rectLimit.left = rectWnd.left + m_nMinOffset;
                m_rectLimit.right = rectWnd.right + m_nMaxOffset;
            }
            // Paired with SetKeepShown(FALSE) in StopTracking, which a drag reaches whether it is
            // applied or cancelled.
            m_pContainerManager->SetKeepShown(TRUE);
        }
    }
    CWnd::OnLButtonDown(nFlags, point);
}

// Moves just the outline; the slider and the panes keep their places until StopTracking applies
// the result. All rectangles here are in screen coordinates, which is why the client point is
// converted first.
void CRAZPSlider::TrackTo(CPoint point)
{
    // The message's own point: the mouse may have gone on since.
    CPoint ptCursor = point;
    ClientToScreen(&ptCursor);
    const CRect rectNew = RAZPSliderOutline(ptCursor, m_rectDrag, m_rectLimit, m_nThickness, !IsHorizontal());
    // An unchanged outline is not drawn again, which avoids flicker when the mouse moves along the
    // strip or beyond the limit.
    if (rectNew != m_rectDrag)
    {
        DrawOutline(rectNew, m_rectDrag);
        m_rectDrag = rectNew;
    }
}

void CRAZPSlider::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bTracking)
        TrackTo(point);
    CWnd::OnMouseMove(nFlags, point);
}

void CRAZPSlider::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The slider lands where the button went up.
    if (m_bTracking)
        TrackTo(point);
    // Applying the drag lays out the group and may end this slider, in which case the default
    // handling would run on a deleted object and is skipped.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { StopTracking(TRUE); }))
        return;
    CWnd::OnLButtonUp(nFlags, point);
}

void CRAZPSlider::OnCancelMode()
{
    CRAZPSenderGuard guard(this);
    // Something else takes over the input, so the drag ends without moving the slider. Outside a
    // drag StopTracking returns at once and just the default handling remains.
    if (!RAZPNotify(guard, [&] { StopTracking(FALSE); }))
        return;
    CWnd::OnCancelMode();
}

void CRAZPSlider::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE && m_bTracking)
    {
        // Nothing may follow this but the return: giving the focus back can destroy the slider.
        StopTracking(FALSE);
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CRAZPSlider::StopTracking(BOOL bApply)
{
    if (!m_bTracking)
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // Has to be worked out before the outline rectangle is emptied below. A window at x 200 with
    // its outline at 230 gives an offset of 30, in screen direction even under a mirrored parent.
    const CPoint ptOffset = m_rectDrag.TopLeft() - rectWnd.TopLeft();
    DrawOutline(CRect(), m_rectDrag);
    m_rectDrag.SetRectEmpty();
    // Cleared before the capture and the focus are given up, since both send messages. A cancel or
    // a button release arriving then finds no drag and cannot apply or end it a second time.
    m_bTracking = false;
    const HWND hwndSelf = GetSafeHwnd();
    if (::GetCapture() == hwndSelf)
        ::ReleaseCapture();
    HWND hwndFocus = m_hwndFocusBeforeDrag;
    m_hwndFocusBeforeDrag = NULL;
    // The focus goes back: the handlers of the windows that lose and take it
    // may close the panes of this slider (and with the last, this slider).
    CRAZPSenderGuard guard(this);
    // The focus is returned just when it is still here and the former window still exists; if the
    // user or a handler has moved it elsewhere, it stays there.
    if (hwndFocus != NULL && ::IsWindow(hwndFocus) && ::GetFocus() == hwndSelf &&
        !RAZPNotify(guard, [&] { ::SetFocus(hwndFocus); }))
        return;
    if (m_pContainerManager != NULL)
        m_pContainerManager->SetKeepShown(FALSE);
    if (bApply)
        Move(ptOffset);
}

// Moves the slider by a screen offset and returns the distance along its axis in the parent's
// client direction. It returns 0 when the style names no axis or when the slider was destroyed on
// the way, so a caller cannot tell these from a zero offset.
int CRAZPSlider::Move(CPoint ptOffset)
{
    CRect rect = RectInParent(this);
    int dx = 0, dy = 0;
    // A vertical slider ignores the y part and a horizontal one the x part. Under a mirrored
    // parent a drag of 30 to the right on the screen becomes -30 in client coordinates.
    if (m_dwSliderStyle & RAZP_SLIDER_VERT)
        dx = ParentIsRTL(this) ? -ptOffset.x : ptOffset.x;
    else if (m_dwSliderStyle & RAZP_SLIDER_HORZ)
        dy = ptOffset.y;
    else
        return 0;
    rect.OffsetRect(dx, dy);
    if (m_pContainerManager != NULL)
    {
        // The user gives the group a new size, or divides it anew.
        if (m_bDefaultSlider)
            ForgetSqueeze();
        else if (CRAZPSlider* pDefault = m_pContainerManager->GetDefaultSlider())
            pDefault->KeepOnlySizeBeforeSqueeze();
        // The window moves are collected and carried out together, so the panes do not repaint one
        // by one. The 50 is a starting capacity that grows when more windows are added.
        HDWP hdwp = ::BeginDeferWindowPos(50);
        // The group's hook may close its panes, and with the last, this
        // slider.
        CRAZPSenderGuard guard(this);
        const BOOL bLived = RAZPNotify(guard, [&] { m_pContainerManager->OnMoveSlider(this, rect, CPoint(dx, dy), hdwp); });
        // Ends the batch even when this slider is gone: the handle is local, and without this call
        // the collected moves of the other windows would be lost.
        if (hdwp != NULL)
            ::EndDeferWindowPos(hdwp);
        if (!bLived)
            return 0;
    }
    // The site's layout runs the hooks of the panes, which may close them.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { RecalcDockSiteLayout(); }))
        return 0;
    // The rectangle worked out before the layout is applied last, so the slider ends up where the
    // drag put it.
    SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return dx != 0 ? dx : dy;
}

// ---------------------------------------------------------------------------
// The group's layout

CSize CRAZPSlider::CalcFixedSize(BOOL, BOOL)
{
    // Strip and tree are added in both directions, so just the value across the strip is the
    // group's extent: a strip of 4 by 300 beside a tree of 200 by 300 gives 204 by 600.
    CRect rectWnd;
    GetWindowRect(rectWnd);
    CSize size = rectWnd.Size();
    // A squeezed group goes on asking for the size it had before. Answering with the present size
    // would make the squeeze permanent, because the frame would not give the room back when it
    // grows.
    if (IsSqueezed())
        size += m_sizeTreeBeforeSqueeze;
    else if (m_pContainerManager != NULL)
    {
        CRect rectTree;
        m_pContainerManager->GetWindowRect(rectTree);
        size += rectTree.Size();
    }
    return size;
}

// ---------------------------------------------------------------------------
// A group squeezed by the frame

void CRAZPSlider::GetTreeWindows(std::vector<HWND>& windows) const
{
    // Bars come first, then sliders, each in the order the manager lists them.
    // KeepsRectsBeforeSqueeze compares by position, so the order has to be the same at every call.
    windows.clear();
    if (m_pContainerManager == NULL)
        return;
    CObList lstBars, lstSliders;
    m_pContainerManager->GetControlBars(&lstBars, &lstSliders);
    for (CObList* pList : {&lstBars, &lstSliders})
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
            windows.push_back(((CWnd*)pList->GetNext(pos))->GetSafeHwnd());
}

void CRAZPSlider::ForgetSqueeze()
{
    // The tree size and the slider's own rectangle keep their old values. They mean something just
    // while the squeeze flag is set, so check the flag before reading them.
    m_bSqueezed = FALSE;
    m_bSqueezeKeepsRects = FALSE;
    m_squeezed.clear();
}

BOOL CRAZPSlider::KeepsRectsBeforeSqueeze() const
{
    if (!m_bSqueezed || !m_bSqueezeKeepsRects)
        return FALSE;
    std::vector<HWND> windows;
    GetTreeWindows(windows);
    // The remembered rectangles fit just the same windows in the same order. If A and B were
    // remembered and A is now closed, the answer is FALSE, though the size of the whole group may
    // still count.
    if (windows.size() != m_squeezed.size())
        return FALSE;
    for (size_t i = 0; i < windows.size(); i++)
        if (windows[i] != m_squeezed[i].hwnd)
            return FALSE;
    return TRUE;
}

// The innermost living lookup, or null. While one exists, rectangles from before a squeeze are
// answered from sorted lists kept per slider, which spares walking the tree for each window asked
// about.
CRAZPSlider::CSqueezeLookup* CRAZPSlider::CSqueezeLookup::s_pCurrent = NULL;

// Lookups nest: each remembers the one outside it and puts it back when destroyed, so they have to
// end in the reverse order of their creation, as local objects do.
CRAZPSlider::CSqueezeLookup::CSqueezeLookup() : m_pOuter(s_pCurrent)
{
    s_pCurrent = this;
}

CRAZPSlider::CSqueezeLookup::~CSqueezeLookup()
{
    s_pCurrent = m_pOuter;
}

// NULL means that no lookup is active or there is no manager, and the caller has to search for
// itself. A tree with bKeeps FALSE is a real answer: nothing usable is remembered, and that result
// is kept too.
const CRAZPSlider::CSqueezeLookup::Tree* CRAZPSlider::FindInSqueezeLookup() const
{
    CSqueezeLookup* pLookup = CSqueezeLookup::s_pCurrent;
    if (pLookup == NULL || m_pContainerManager == NULL)
        return NULL;
    // The number of listed bars and sliders tells whether the kept answer is still current; when
    // it differs from the number kept with the answer, the entry is built anew.
    const INT_PTR nListed =
        m_pContainerManager->GetBars().GetCount() + m_pContainerManager->GetSliders().GetCount();
    CSqueezeLookup::Tree& tree = pLookup->m_trees[this];
    if (tree.nListed == nListed)
        return &tree;
    tree = CSqueezeLookup::Tree();
    tree.nListed = nListed;
    tree.bKeeps = KeepsRectsBeforeSqueeze();
    if (!tree.bKeeps)
        return &tree;
    CRect rectTree;
    m_pContainerManager->GetWindowRect(rectTree);
    tree.ptTree = rectTree.TopLeft();
    tree.rects.reserve(m_squeezed.size());
    // Rectangles are remembered relative to the tree's corner, so adding the present corner yields
    // screen coordinates even after the frame has moved. A pane remembered at x 50 in a tree now
    // at 400 is answered as 450.
    for (const SqueezedWindow& w : m_squeezed)
        tree.rects.push_back(std::make_pair(w.hwnd, w.rect + tree.ptTree));
    // A window listed twice is found at its first place.
    std::stable_sort(tree.rects.begin(), tree.rects.end(),
                     [](const std::pair<HWND, CRect>& a, const std::pair<HWND, CRect>& b) { return a.first < b.first; });
    return &tree;
}

// Answers in screen coordinates, through the lookup when there is one and by a linear search
// otherwise; both ways give the same result. On FALSE the caller's rectangle is unchanged.
BOOL CRAZPSlider::GetRectBeforeSqueeze(const CWnd* pWnd, CRect& rect) const
{
    if (pWnd == NULL)
        return FALSE;
    if (const CSqueezeLookup::Tree* pTree = FindInSqueezeLookup())
    {
        if (!pTree->bKeeps)
            return FALSE;
        // The default slider is not looked for among the tree's windows, since its own rectangle
        // is kept in a separate member.
        if (pWnd == this)
        {
            rect = m_rectBeforeSqueeze + pTree->ptTree;
            return TRUE;
        }
        const HWND hwnd = pWnd->GetSafeHwnd();
        // The list is sorted by window handle, which the binary search needs; lower_bound may stop
        // at a larger handle, hence the comparison that follows.
        const auto it = std::lower_bound(pTree->rects.begin(), pTree->rects.end(), hwnd,
                                         [](const std::pair<HWND, CRect>& w, HWND h) { return w.first < h; });
        if (it == pTree->rects.end() || it->first != hwnd)
            return FALSE;
        rect = it->second;
        return TRUE;
    }
    if (!KeepsRectsBeforeSqueeze())
        return FALSE;
    CRect rectTree;
    m_pContainerManager->GetWindowRect(rectTree);
    if (pWnd == this)
    {
        rect = m_rectBeforeSqueeze + rectTree.TopLeft();
        return TRUE;
    }
    for (const SqueezedWindow& w : m_squeezed)
        if (w.hwnd == pWnd->GetSafeHwnd())
        {
            rect = w.rect + rectTree.TopLeft();
            return TRUE;
        }
    return FALSE;
}

// Decides whether a layout to rectTree squeezes the group. TRUE means that rects holds the screen
// rectangles the layout has to start from; on FALSE it is empty and the layout starts from the
// windows as they are. Besides answering, it records the start of a squeeze and forgets it at the
// end.
BOOL CRAZPSlider::KeepSizesBeforeSqueeze(const CRect& rectTree, std::vector<std::pair<HWND, CRect>>& rects)
{
    rects.clear();
    if (m_bAutoHideMode || !m_bDefaultSlider)
        return FALSE;
    if (s_bRoomGivenByLayout)
    {
        ForgetSqueeze();
        return FALSE;
    }
    BOOL bSqueezedBefore = m_bSqueezed;
    BOOL bPanesAway = FALSE;
    if (bSqueezedBefore && !KeepsRectsBeforeSqueeze())
    {
        // Panes closed or hidden meanwhile leave the group its size from
        // before, and the layout from before comes back with them; a pane
        // that came into it makes the group a new one.
        std::vector<HWND> windows, squeezed;
        GetTreeWindows(windows);
        for (const SqueezedWindow& w : m_squeezed)
            squeezed.push_back(w.hwnd);
        // Sorted for the binary search below. Closing B out of A, B and C leaves A and C, both
        // known, and the squeeze goes on; a new D is not found and the squeeze is forgotten.
        std::sort(squeezed.begin(), squeezed.end());
        for (HWND hwnd : windows)
            if (!std::binary_search(squeezed.begin(), squeezed.end(), hwnd))
            {
                ForgetSqueeze();
                bSqueezedBefore = FALSE;
                break;
            }
        // Stays FALSE when a new pane has ended the squeeze; the tree is then measured by its
        // present size below.
        bPanesAway = bSqueezedBefore;
    }
    CRect rectNow;
    m_pContainerManager->GetWindowRect(rectNow);
    // Less room than the tree has (had before the squeeze), or than its
    // minimum size, squeezes it.
    const CSize sizeAsked = bSqueezedBefore ? m_sizeTreeBeforeSqueeze : rectNow.Size();
    CSize sizeMin;
    m_pContainerManager->GetMinSize(sizeMin);
    // A tree 300 wide with a minimum of 120 is squeezed at 200, since 200 is less than 300. At 250
    // it is still squeezed, because the comparison uses the remembered 300 and not the present
    // 200. At 300 the squeeze ends. Either direction alone is enough.
    const BOOL bSqueezed = rectTree.Width() < std::max(sizeAsked.cx, sizeMin.cx) ||
                           rectTree.Height() < std::max(sizeAsked.cy, sizeMin.cy);
    if (!bSqueezedBefore)
    {
        // An empty tree has no layout worth remembering; its rectangles would bring the panes back
        // without any size.
        if (!bSqueezed || rectNow.IsRectEmpty())
            return FALSE;
        // The layout from before the squeeze.
        m_squeezed.clear();
        std::vector<HWND> windows;
        GetTreeWindows(windows);
        for (HWND hwnd : windows)
        {
            CRAZPDockingControlBar* pBar =
                DYNAMIC_DOWNCAST(CRAZPDockingControlBar, CWnd::FromHandlePermanent(hwnd));
            CRect rect;
            ::GetWindowRect(hwnd, rect);
            // The share is kept for docking bars; -1 marks a window that has none, such as an
            // inner slider, and is skipped when the shares are restored.
            m_squeezed.push_back({hwnd, rect - rectNow.TopLeft(), pBar != NULL ? pBar->GetShare() : -1});
        }
        m_sizeTreeBeforeSqueeze = rectNow.Size();
        m_bSqueezed = TRUE;
        m_bSqueezeKeepsRects = TRUE;
        // The slider stands outside the tree's rectangle but is stored relative to the same
        // corner, so GetRectBeforeSqueeze can treat it like the panes.
        GetWindowRect(m_rectBeforeSqueeze);
        m_rectBeforeSqueeze -= rectNow.TopLeft();
    }
    // The size of the group is still remembered here, but the single rectangles do not fit the
    // present panes. The layout starts from the windows as they are, and the squeeze ends once
    // there is enough room again.
    if (!m_bSqueezeKeepsRects || bPanesAway)
    {
        if (!bSqueezed)
            ForgetSqueeze();
        return FALSE;
    }
    // Every layout while squeezed, and the one that ends the squeeze, starts
    // from the sizes before it, whatever the squeeze left of them.
    for (const SqueezedWindow& w : m_squeezed)
    {
        // Turned back into screen coordinates at the tree's present corner. The shares are reset
        // along with the rectangles, as a layout in the squeezed state may have changed them.
        rects.push_back(std::make_pair(w.hwnd, w.rect + rectNow.TopLeft()));
        if (w.nShare != -1)
            if (CRAZPDockingControlBar* pBar =
                    DYNAMIC_DOWNCAST(CRAZPDockingControlBar, CWnd::FromHandlePermanent(w.hwnd)))
                pBar->SetShare(w.nShare);
    }
    // Comes after the loop because forgetting clears the list just copied. The layout that ends
    // the squeeze thus still receives the old rectangles and restores the panes exactly.
    if (!bSqueezed)
        ForgetSqueeze();
    return TRUE;
}

// Takes the rectangle of the whole group, strip included, in the parent's client coordinates. The
// returned handle replaces the one passed in, also when the slider was destroyed during the moves,
// so the caller can still end the batch.
HDWP CRAZPSlider::MoveSlider(CRect rect, HDWP hdwp)
{
    CRect rectSlider = rect, rectTree = rect;
    // The strip lies on the screen side of the alignment: in a mirrored
    // parent its inner edge on the screen is the other one in client terms.
    DWORD dwSide = GetCurrentAlignment() & CBRS_ALIGN_ANY;
    if (ParentIsRTL(this) && (dwSide == CBRS_ALIGN_LEFT || dwSide == CBRS_ALIGN_RIGHT))
        dwSide = dwSide == CBRS_ALIGN_LEFT ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    switch (dwSide)
    {
    case CBRS_ALIGN_LEFT:
        // The strip takes the inner edge and the tree the rest. With a thickness of 4, a left
        // group from 0 to 204 gets its strip at 200 to 204 and its tree at 0 to 200; the other
        // sides work alike.
        rectSlider.left = rect.right - m_nThickness;
        rectTree.right = rectSlider.left;
        break;
    case CBRS_ALIGN_TOP:
        rectSlider.top = rect.bottom - m_nThickness;
        rectTree.bottom = rectSlider.top;
        break;
    case CBRS_ALIGN_RIGHT:
        rectSlider.right = rect.left + m_nThickness;
        rectTree.left = rectSlider.right;
        break;
    case CBRS_ALIGN_BOTTOM:
        rectSlider.bottom = rect.top + m_nThickness;
        rectTree.top = rectSlider.bottom;
        break;
    default:
        break;
    }
    // The moves run the hooks of the slider and of its panes, whose handlers
    // may close a pane and this slider with it: the callers watch it.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { hdwp = MoveWindowRect(rectSlider, TRUE, hdwp); }))
        return hdwp;
    if (m_pContainerManager != NULL)
    {
        std::vector<std::pair<HWND, CRect>> rectsBefore;
        if (KeepSizesBeforeSqueeze(rectTree, rectsBefore))
        {
            // Each pane of the tree looks itself up in it.
            std::sort(rectsBefore.begin(), rectsBefore.end(),
                      [](const std::pair<HWND, CRect>& a, const std::pair<HWND, CRect>& b) { return a.first < b.first; });
            // The containers read their starting rectangles through this static pointer, which
            // refers to a local vector. The former value is kept because layouts can nest, and it
            // is put back before the early return so that no pointer to a dead vector remains.
            const std::vector<std::pair<HWND, CRect>>* pOuterSource = CRAZPBarContainer::s_pLayoutSource;
            CRAZPBarContainer::s_pLayoutSource = &rectsBefore;
            const BOOL bLived = RAZPNotify(guard, [&] { m_pContainerManager->ResizeBarContainers(rectTree, hdwp); });
            CRAZPBarContainer::s_pLayoutSource = pOuterSource;
            if (!bLived)
                return hdwp;
        }
        else if (!RAZPNotify(guard, [&] { m_pContainerManager->ResizeBarContainers(rectTree, hdwp); }))
            return hdwp;
        ClipTreeToRect(rectTree);
    }
    return hdwp;
}

void CRAZPSlider::ClipTreeToRect(const CRect& rectTree)
{
    CSize sizeMin;
    m_pContainerManager->GetMinSize(sizeMin);
    // Below its minimum size the tree does not fit into its rectangle, and panes would stick out
    // over their neighbours; just then are they cut.
    const BOOL bClip =
        g_bRAZPSliderWindowRegions && (rectTree.Width() < sizeMin.cx || rectTree.Height() < sizeMin.cy);
    CObList lstBars, lstSliders;
    m_pContainerManager->GetControlBars(&lstBars, &lstSliders);
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pBar = (CWnd*)lstBars.GetNext(pos);
        if (!bClip)
        {
            // Only a pane that has a region is touched: removing none would
            // repaint it on every layout.
            HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
            // GetWindowRgn copies into the region created here and answers ERROR for a window
            // without one. The copy still belongs to this function and is deleted either way.
            if (::GetWindowRgn(pBar->GetSafeHwnd(), hRgn) != ERROR)
                ::SetWindowRgn(pBar->GetSafeHwnd(), NULL, TRUE);
            ::DeleteObject(hRgn);
            continue;
        }
        const CRect rectBar = RectInParent(pBar);
        CRect rectVisible;
        // A window region counts from the window's own corner. A pane from 60 to 120 in a tree
        // that ends at 80 is visible from 60 to 80, which becomes 0 to 20. A pane wholly outside
        // gets an empty region and disappears. The system owns the region once it is set, so it is
        // not deleted here.
        rectVisible.IntersectRect(rectBar, rectTree);
        rectVisible.OffsetRect(-rectBar.TopLeft());
        ::SetWindowRgn(pBar->GetSafeHwnd(), ::CreateRectRgnIndirect(rectVisible), TRUE);
    }
    if (bClip)
    {
        // Sliders are not cut but put beneath their siblings, so that one sticking out of the tree
        // does not cover other windows.
        for (POSITION pos = lstSliders.GetHeadPosition(); pos != NULL;)
            ::SetWindowPos(((CWnd*)lstSliders.GetNext(pos))->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

BOOL CRAZPSlider::AllowInsertBefore() const
{
    return m_pContainerManager != NULL ? m_pContainerManager->AllowInsertBefore() : TRUE;
}

BOOL CRAZPSlider::CanFloat() const
{
    return m_pContainerManager != NULL ? m_pContainerManager->CanFloat() : FALSE;
}

// ---------------------------------------------------------------------------
// Panes of the group

void CRAZPSlider::AddControlBar(CRAZPDockingControlBar* pBar)
{
    if (m_pContainerManager == NULL)
        return;
    m_pContainerManager->AppendBar(pBar);
    CheckVisibility();
}

CRAZPDockingControlBar* CRAZPSlider::AddRecentControlBar(CRAZPDockingControlBar* pBar)
{
    if (m_pContainerManager == NULL || pBar == NULL)
        return NULL;
    CRAZPRecentContainerInfo& info = CRAZPBarContainerManager::RecentContainerInfo(pBar, TRUE);
    // The container the pane last stood in is preferred to the one where it was last tabbed. With
    // neither there is no place to return to, and NULL leaves the docking to the caller.
    CRAZPBarContainer* pNode = info.m_pLastContainer != NULL ? info.m_pLastContainer : info.m_pLastTabbedContainer;
    if (pNode == NULL)
        return NULL;
    // The pane's hooks may close it, and this slider with the group.
    CRAZPSenderGuard guard(this);
    CRAZPDockingControlBar* pResult = NULL;
    if (!RAZPNotify(guard, [&] { pResult = m_pContainerManager->AddControlBarToRecentContainer(pBar, pNode); }))
        return NULL;
    CheckVisibility();
    return pResult;
}

BOOL CRAZPSlider::InsertControlBar(CRAZPDockingControlBar* pBar, CRAZPDockingControlBar* pTarget, DWORD dwAlignment,
                                   int)
{
    if (m_pContainerManager == NULL)
        return FALSE;
    const BOOL bResult = m_pContainerManager->InsertBarNextTo(pBar, pTarget, dwAlignment);
    CheckVisibility();
    return bResult;
}

void CRAZPSlider::ReplaceControlBar(CRAZPDockingControlBar* pOldBar, CRAZPDockingControlBar* pNewBar)
{
    // The new pane learns this slider's handle before it enters the tree, so code run by the
    // exchange already finds the right slider.
    if (pNewBar != NULL)
        pNewBar->SetDefaultSlider(GetSafeHwnd());
    if (m_pContainerManager == NULL)
        return;
    m_pContainerManager->ReplaceControlBar(pOldBar, pNewBar);
    CheckVisibility();
}

BOOL CRAZPSlider::IsReferenced() const
{
    // References to containers keep even an empty slider alive, because something may still want
    // to come back to its place in the tree.
    return m_pContainerManager != NULL && m_pContainerManager->GetRefCountSum() > 0;
}

void CRAZPSlider::RemoveControlBar(CRAZPDockingControlBar* pBar)
{
    if (m_pContainerManager != NULL)
        m_pContainerManager->RemoveControlBar(pBar);
    RemoveControlBarFromSite(pBar, FALSE, FALSE, m_bAutoHideMode);
    // Asked before the decision below: a pane that remembers this slider as its recent one would
    // be left with a dangling pointer if the slider were destroyed.
    const BOOL bRecentSlider = pBar != NULL && pBar->GetRecentDockInfo().GetRecentSlider() == this;
    if ((m_pContainerManager != NULL && !m_pContainerManager->IsEmpty()) || IsReferenced() || bRecentSlider)
    {
        // CheckVisibility also answers FALSE without touching the window, for an inner or
        // auto-hide slider, so the window is hidden here explicitly.
        if (!CheckVisibility())
            ShowWindow(SW_HIDE);
        return;
    }
    // The last word: the dock site destroys this slider.
    RemoveControlBarFromSite(this, TRUE, FALSE, m_bAutoHideMode);
}

BOOL CRAZPSlider::AddContainerManager(CRAZPDockingControlBar* pTarget, CRAZPBarContainerManager& manager,
                                      DWORD dwAlignment)
{
    if (m_pContainerManager == NULL)
        return FALSE;
    const BOOL bResult = m_pContainerManager->AddContainerManager(pTarget, dwAlignment, manager, TRUE);
    CheckVisibility();
    return bResult;
}

BOOL CRAZPSlider::AddContainerManagerToEmpty(CRAZPBarContainerManager& manager, BOOL bOuterEdge)
{
    if (m_pContainerManager == NULL)
        return FALSE;
    const BOOL bResult = m_pContainerManager->AddContainerManagerToEmpty(manager, bOuterEdge);
    CheckVisibility();
    return bResult;
}

BOOL CRAZPSlider::CheckVisibility()
{
    // FALSE has two meanings: no pane is visible, or this slider does not manage its visibility
    // here. In the second case the window keeps its state.
    if (!m_bDefaultSlider || m_bAutoHideMode || m_pContainerManager == NULL)
        return FALSE;
    const BOOL bVisible = m_pContainerManager->CheckVisibility();
    ShowWindow(bVisible ? SW_SHOW : SW_HIDE);
    return bVisible;
}

void CRAZPSlider::ShowControlBar(CRAZPDockingControlBar* pBar, BOOL bShow)
{
    if (m_pContainerManager == NULL || m_bAutoHideMode)
        return;
    const BOOL bTreeVisible = m_pContainerManager->CheckVisibility();
    if (bShow)
    {
        // A pane being shown is reason enough to show the strip, whatever the tree answered, since
        // the pane may not count as visible yet.
        ShowWindow(SW_SHOW);
        return;
    }
    ShowWindow(bTreeVisible ? SW_SHOW : SW_HIDE);
    BOOL bLeft = TRUE;
    CRAZPBarContainer* pNode = m_pContainerManager->FindContainer(pBar, bLeft);
    // After a pane is hidden, its container lets the remaining item take over the room, so that no
    // gap stays in the tree.
    if (pNode != NULL)
        pNode->FillWithRemainingItem(pBar, FALSE);
}

CRAZPSlider* CRAZPSlider::LoadFromArchive(CArchive& ar, BOOL bDefaultSlider, CWnd* pOwner)
{
    CRuntimeClass* pRTC = s_pSliderRTC != NULL ? s_pSliderRTC : RUNTIME_CLASS(CRAZPSlider);
    CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, pRTC->CreateObject());
    if (pSlider == NULL)
        AfxThrowArchiveException(CArchiveException::badClass);
    // Has to come before Serialize: the record is checked against the default flag set here, and
    // the window is created under this owner.
    pSlider->Init(bDefaultSlider, pOwner);
    try
    {
        pSlider->Serialize(ar);
    }
    catch (CException*)
    {
        // A slider whose window was made deletes itself with it.
        if (::IsWindow(pSlider->GetSafeHwnd()))
            pSlider->DestroyWindow();  // last act: the exception goes on at once, the slider untouched
        else
            delete pSlider;
        throw;
    }
    return pSlider;
}

BOOL CRAZPSlider::CalcExpectedDockedRect(CWnd* pBar, CPoint point, CRect& rect, BOOL& bInTree,
                                         CRAZPDockingControlBar*& pTargetBar)
{
    CRAZPBaseControlBar* pTarget = NULL;
    // The target comes back as a general control bar. A target that is not a docking bar becomes
    // NULL in pTargetBar, while the function can still answer TRUE for the rectangle or the tree.
    g_razpGlobalUtils.CalcExpectedDockedRectInContainer(m_pContainerManager, pBar, point, rect, bInTree, pTarget);
    pTargetBar = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pTarget);
    return !rect.IsRectEmpty() || bInTree;
}

void CRAZPSlider::CheckEmpty()
{
    // Destroys the slider when its tree is empty and nothing refers to it, so a caller may not
    // rely on the slider afterwards.
    if (m_pContainerManager == NULL || !m_pContainerManager->IsEmpty() || IsReferenced())
        return;
    RemoveControlBarFromSite(this, TRUE, FALSE, m_bAutoHideMode);
}

void CRAZPSlider::GetControlBars(CObList& lstBars) const
{
    if (m_pContainerManager != NULL)
        m_pContainerManager->GetControlBars(&lstBars, NULL);
}

CRAZPDockingControlBar* CRAZPSlider::GetFirstBar() const
{
    return m_pContainerManager != NULL ? m_pContainerManager->GetFirstBar() : NULL;
}

CRAZPDockingControlBar* CRAZPSlider::FindTabbedBarByTabID(int nTabID) const
{
    return m_pContainerManager != NULL ? m_pContainerManager->FindTabbedBarByTabID(nTabID) : NULL;
}

void CRAZPSlider::StoreRecentDockInfo(CRAZPDockingControlBar* pBar)
{
    if (m_pContainerManager != NULL)
        m_pContainerManager->StoreRecentDockInfo(pBar);
}

void CRAZPSlider::StoreTabDetachInfo(CRAZPDockingControlBar* pBar, CRAZPDockingControlBar* pTabbedBar)
{
    BOOL bLeft = TRUE;
    CRAZPBarContainer* pNode = FindContainer(pTabbedBar, bLeft);
    // The place stored is the container of the tabbed window, not of pBar itself, so a tab pulled
    // out can find its way back to the group it came from.
    if (pNode != NULL && pBar != NULL)
        pBar->GetRecentDockInfo().StoreDockInfo(pNode, pTabbedBar);
}

CRAZPBarContainer* CRAZPSlider::FindContainer(CRAZPDockingControlBar* pBar, BOOL& bLeftBar) const
{
    return m_pContainerManager != NULL ? m_pContainerManager->FindContainer(pBar, bLeftBar) : NULL;
}

void CRAZPSlider::GetContainerRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (m_pContainerManager != NULL)
        m_pContainerManager->GetWindowRect(rect);
}

// ---------------------------------------------------------------------------
// Archive record

CRAZPSlider::CStored CRAZPSlider::ReadStored(CArchive& ar, BOOL bDefaultSlider, DWORD dwSide)
{
    // The reads follow the order in which Serialize writes: ID, step, rectangle, visible, style,
    // thickness, default flag and the two offsets. A change on one side needs the same change on
    // the other, or the values after it shift.
    CStored stored;
    int nStyle = 0, nThickness = 0;
    RECT rc = {0, 0, 0, 0};
    ar >> stored.nID;
    ar >> stored.nStep;
    if (ar.Read(&rc, sizeof(RECT)) != sizeof(RECT))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    ar >> stored.nVisible;
    ar >> nStyle;
    ar >> nThickness;
    ar >> stored.nDefault;
    ar >> stored.nMin;
    ar >> stored.nMax;

    // The window is made from these values only when they describe a slider.
    stored.dwKind = (DWORD)nStyle & ~WS_VISIBLE;
    stored.rect = rc;
    const CRect& rect = stored.rect;
    // With the visible bit removed, the style must be exactly one of the two kinds; further bits
    // or both kinds together are refused.
    if (stored.dwKind != RAZP_SLIDER_HORZ && stored.dwKind != RAZP_SLIDER_VERT)
        AfxThrowArchiveException(CArchiveException::badIndex);
    if (rect.left > rect.right || rect.top > rect.bottom)
        AfxThrowArchiveException(CArchiveException::badIndex);
    RAZPCheckWindowRect(ar, rect);
    // The extent is measured across the strip. A vertical slider from x 100 to 104 must carry a
    // thickness of 4, because CreateEx derives the thickness from the rectangle and would
    // otherwise disagree with the record.
    const int nExtent = stored.dwKind == RAZP_SLIDER_VERT ? rect.Width() : rect.Height();
    // A slider is as thick as its window; its ID is never 0, which a node
    // writes for a missing slider.
    if (nThickness <= 0 || nThickness != nExtent || stored.nID == 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // A default slider stands on one side of its tree, across the side's
    // direction: vertical on the left or right, horizontal at the top or bottom.
    const BOOL bSideVert = dwSide == CBRS_ALIGN_LEFT || dwSide == CBRS_ALIGN_RIGHT;
    const BOOL bSideHorz = dwSide == CBRS_ALIGN_TOP || dwSide == CBRS_ALIGN_BOTTOM;
    // An inner slider may stand either way. For a default slider, a vertical strip with the side
    // at the top, or with no side at all, is refused, as MoveSlider could not divide the group by
    // it.
    if (stored.nDefault != 0 && !(stored.dwKind == RAZP_SLIDER_VERT ? bSideVert : bSideHorz))
        AfxThrowArchiveException(CArchiveException::badIndex);
    // A slider read as a tree's default one, or as one inside a tree, stays so.
    if ((stored.nDefault != 0) != (bDefaultSlider != FALSE))
        AfxThrowArchiveException(CArchiveException::badIndex);
    return stored;
}

void CRAZPSlider::Serialize(CArchive& ar)
{
    // A side the record does not name is left as none.
    if (!ar.IsStoring())
        m_dwBarStyle &= ~CBRS_ALIGN_ANY;
    // The base class comes first in both directions. On loading, the side read there is what
    // ReadStored compares with the slider's direction.
    CRAZPBaseControlBar::Serialize(ar);
    if (ar.IsStoring())
    {
        // A slider of a squeezed group is stored where it stood before.
        CRect rectWnd = RectInParent(this);
        // The default slider holds the rectangles for the whole group, so an inner slider asks it
        // through the manager. Storing the squeezed place instead would make the squeeze permanent
        // after loading.
        CRAZPSlider* pDefault = m_pContainerManager != NULL ? m_pContainerManager->GetDefaultSlider() : NULL;
        CRect rectBefore;
        if (pDefault != NULL && pDefault->GetRectBeforeSqueeze(this, rectBefore) && GetParent() != NULL)
        {
            GetParent()->ScreenToClient(rectBefore);
            rectBefore.NormalizeRect();
            rectWnd = rectBefore;
        }
        RECT rc = rectWnd;
        ar << m_nSliderID;
        ar << m_nStep;
        ar.Write(&rc, sizeof(RECT));
        // The style's WS_VISIBLE says what the visible value says, as the
        // loader sets it: a loaded layout saved again reads back the same.
        const BOOL bVisible = IsWindowVisible();
        ar << (int)bVisible;
        ar << (int)((m_dwSliderStyle & ~WS_VISIBLE) | (bVisible ? WS_VISIBLE : 0));
        ar << m_nThickness;
        ar << (int)m_bDefaultSlider;
        ar << m_nMinOffset;
        ar << m_nMaxOffset;
        // The tree is written once, by the default slider after its own record; inner sliders
        // write just their own values.
        if (m_bDefaultSlider && m_pContainerManager != NULL)
            m_pContainerManager->Serialize(ar);
        return;
    }

    const CStored stored = ReadStored(ar, m_bDefaultSlider, m_dwBarStyle & CBRS_ALIGN_ANY);
    m_nStep = stored.nStep;
    m_bDefaultSlider = stored.nDefault != 0;
    m_nMinOffset = stored.nMin;
    m_nMaxOffset = stored.nMax;
    const DWORD dwKind = stored.dwKind;
    const int nVisible = stored.nVisible, nID = stored.nID;
    const CRect rect = stored.rect;
    const DWORD dwStyle = nVisible ? (dwKind | WS_VISIBLE) : dwKind;
    // Creation has to come between the two records: it sets the ID, style and thickness from the
    // checked values and makes the manager of a default slider, which then reads the tree.
    if (!CreateEx(0, dwStyle, rect, m_pOwner, (UINT)nID, NULL))
        AfxThrowArchiveException(CArchiveException::genericException);
    if (m_bDefaultSlider && m_pContainerManager != NULL)
        m_pContainerManager->Serialize(ar);
}
