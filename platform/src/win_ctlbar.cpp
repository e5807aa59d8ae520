// Control bars: layout on a side of the frame (WM_SIZEPARENT), idle command
// updates, borders; the dialog bar.
#include "afxext.h"
#include "afxpriv.h"
#include "afxnotice.h"

// A bar registers with its parent frame when its window is created and unregisters when that
// window is destroyed. In between the frame lays it out with a WM_SIZEPARENT message whose
// parameter block is shared by the bars: one bar cuts its strip from the remaining rectangle and
// leaves the rest for the next. The wanted size comes from the virtual CalcDynamicLayout and
// CalcFixedLayout, so a derived bar changes its size there and not in the message handler.
// m_dwStyle holds the CBRS_ bits that steer alignment, borders and tooltips, apart from the
// window's own style. The dialog bar does its registration itself, in Create.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

CControlBar::CControlBar()
    : m_bAutoDelete(FALSE), m_cxLeftBorder(0), m_cxRightBorder(0), m_cyTopBorder(0), m_cyBottomBorder(0),
      m_cxDefaultGap(2), m_nMRUWidth(32767), m_nCount(0), m_dwStyle(0), m_pDockSite(NULL),
      m_pDockBar(NULL), m_pDockContext(NULL)
{
}

// OnDestroy clears m_pDockSite, so this removal runs just for a bar that is still registered when
// the object dies. Without it the frame would keep a pointer to freed memory.
CControlBar::~CControlBar()
{
    if (m_pDockSite != NULL)
        m_pDockSite->RemoveControlBar(this);
}

// Stores the margins as seen on a horizontal bar; CalcInsideRect turns them for a vertical one.
// Nothing is repainted or laid out here.
void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class name chosen by the caller or a derived class is kept. The shared bar class is
    // registered on first need, and if that fails the window is not created.
    if (cs.lpszClass == NULL)
    {
        if (!AfxDeferRegisterClass(AFX_WNDCOMMCTL_BAR_REG))
            return FALSE;
        cs.lpszClass = AFX_WNDCONTROLBAR;
    }
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

// Runs after the last message of the window. With m_bAutoDelete set the object is gone on return,
// so an override must not touch members after calling this.
void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CControlBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg)
    {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    {
        // These messages come from child controls. The bar's own handlers get them first, then the
        // owner window, and CWnd's default processing is the last resort when there is no owner
        // with a window.
        LRESULT lResult = 0;
        BOOL bHandled = FALSE;
        CDispatchGuard guard(this);
        // When AfxNotify returns false the function leaves at once, as it does for a handled
        // message, and reads no more members of the bar.
        if (!AfxNotify(guard, [&] { bHandled = OnWndMsg(nMsg, wParam, lParam, &lResult); }) || bHandled)
            return lResult;
        CWnd* pOwner = GetOwner();
        if (pOwner != NULL && pOwner->m_hWnd != NULL)
            return pOwner->SendMessage(nMsg, wParam, lParam);
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // m_dwStyle must be set before the window is created, because the tooltip bit is looked at
    // just this once.
    if (m_dwStyle & CBRS_TOOLTIPS)
        EnableToolTips(TRUE);
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL)
    {
        // The frame is remembered so that OnDestroy and the destructor unregister from the same
        // frame, even if the parent changes later.
        m_pDockSite = pFrame;
        pFrame->AddControlBar(this);
    }
    return 0;
}

// Unregisters while the window still exists, then clears the pointer so the destructor does not
// remove the bar a second time.
void CControlBar::OnDestroy()
{
    if (m_pDockSite != NULL)
    {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = NULL;
    }
    CWnd::OnDestroy();
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return m_pDockSite != NULL ? m_pDockSite : GetParentFrame();
}

// Tests the bar's own style bit, so a visible bar inside a hidden frame still counts as visible.
BOOL CControlBar::IsVisible() const
{
    return (GetStyle() & WS_VISIBLE) != 0;
}

void CControlBar::DelayShow(BOOL bShow)
{
    ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL)
        pFrame->DelayRecalcLayout();
}

// The base version takes the current window size as the wanted size, or 0 by 0 without a window.
// 32767 stands for "as long as possible"; OnSizeParent cuts it down to the space available.
CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CRect rect;
    if (m_hWnd != NULL)
        GetWindowRect(&rect);
    CSize size = rect.Size();
    if (bStretch)
    {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode)
{
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

// Shrinks the rectangle by one pixel for each border bit and then by the margins. With margins 6,
// 2, 4, 1 (left, top, right, bottom), a top border and a rectangle 0,0,100,30, a horizontal bar
// gets 6,3,96,29. A vertical bar gets 2,7,99,26, since the margins turn with the bar: the top
// margin moves to the left side and the left margin to the top.
void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    DWORD dwStyle = m_dwStyle;
    if (dwStyle & CBRS_BORDER_LEFT)
        rect.left += 1;
    if (dwStyle & CBRS_BORDER_TOP)
        rect.top += 1;
    if (dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= 1;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= 1;
    if (bHorz)
    {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    }
    else
    {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = (AFX_SIZEPARENTPARAMS*)lParam;
    if (lpLayout == NULL)
        return 0;
    DWORD dwStyle = m_dwStyle;
    // Hidden, unaligned and floating bars take no space, so the shared rectangle stays as it was
    // for the next bar.
    if ((GetStyle() & WS_VISIBLE) == 0 || (dwStyle & CBRS_ALIGN_ANY) == 0 || (dwStyle & CBRS_FLOATING))
        return 0;

    CRect rect(lpLayout->rect);
    CSize sizeAvail = rect.Size();
    BOOL bHorz = (dwStyle & CBRS_ORIENT_HORZ) != 0;
    DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
    dwMode |= bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
    // The base CalcDynamicLayout ignores the length of -1 and the docking bits; they are there for
    // overrides.
    CSize size = CalcDynamicLayout(-1, dwMode);
    // Clips the wanted size to what earlier bars left over. The tests for negative values that
    // follow cover a rectangle already used up, where the available size itself can be below zero.
    size.cx = size.cx < sizeAvail.cx ? size.cx : sizeAvail.cx;
    size.cy = size.cy < sizeAvail.cy ? size.cy : sizeAvail.cy;
    if (size.cx < 0)
        size.cx = 0;
    if (size.cy < 0)
        size.cy = 0;

    if (bHorz)
    {
        // Stacked bars add up in height while the widest one sets the total width. With
        // 0,0,400,300 left and a wanted size of 32767 by 28, a top bar gets 0,0,400,28 and leaves
        // 0,28,400,300. A bottom bar gets 0,272,400,300 and leaves 0,0,400,272.
        lpLayout->sizeTotal.cy += size.cy;
        if (lpLayout->sizeTotal.cx < size.cx)
            lpLayout->sizeTotal.cx = size.cx;
        if (dwStyle & CBRS_ALIGN_TOP)
        {
            lpLayout->rect.top += size.cy;
        }
        else
        {
            rect.top = rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    }
    else
    {
        lpLayout->sizeTotal.cx += size.cx;
        if (lpLayout->sizeTotal.cy < size.cy)
            lpLayout->sizeTotal.cy = size.cy;
        if (dwStyle & CBRS_ALIGN_LEFT)
        {
            lpLayout->rect.left += size.cx;
        }
        else
        {
            rect.left = rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // Without a deferred-position handle this is a measuring pass: the totals and the remaining
    // rectangle are updated but the window does not move.
    if (lpLayout->hDWP != NULL)
        AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if ((GetStyle() & WS_VISIBLE) == 0)
        return 0;
    // Commands go to the owner frame (an MDI frame routes them through its
    // active child first).
    CFrameWnd* pTarget = NULL;
    CWnd* pOwner = GetOwner();
    if (pOwner != NULL && pOwner->IsFrameWnd())
        pTarget = (CFrameWnd*)pOwner;
    if (pTarget == NULL)
        pTarget = GetParentFrame();
    if (pTarget != NULL)
    {
        // The handle is copied because an update handler may destroy the bar, after which m_hWnd
        // could no longer be read.
        HWND hWnd = m_hWnd;
        OnUpdateCmdUI(pTarget, (BOOL)wParam);
        if (!::IsWindow(hWnd))
            return 0;  // an update handler destroyed the bar
    }
    return 0;
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

LRESULT CControlBar::OnHelpHitTest(WPARAM, LPARAM)
{
    return HID_BASE_RESOURCE + (UINT)GetDlgCtrlID();
}

// Draws the one-pixel lines inside the rectangle and then shrinks it to the area left for content.
// Without border bits it returns early and the rectangle comes back whole, margins included.
void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    DWORD dwStyle = m_dwStyle;
    if ((dwStyle & CBRS_BORDER_ANY) == 0)
        return;
    COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    if (dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clrShadow);
    if (dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clrShadow);
    if (dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clrShadow);
    if (dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clrShadow);
    CalcInsideRect(rect, (dwStyle & CBRS_ORIENT_HORZ) != 0);
}

void CControlBar::DoPaint(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    DrawBorders(pDC, rect);
}

// The whole client area is filled here, and TRUE tells Windows that no more erasing is needed.
BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

// ---------------------------------------------------------------------------
// CDialogBar
// ---------------------------------------------------------------------------

CDialogBar::CDialogBar()
{
}

CDialogBar::~CDialogBar()
{
    // The window is destroyed while the object is still a CDialogBar, so OnDestroy can unregister
    // it before the base destructor runs.
    DestroyWindow();
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    m_dwStyle = nStyle & CBRS_ALL;
    if (!CreateDlg(lpszTemplateName, pParentWnd))
        return FALSE;
    SetDlgCtrlID((int)nID);
    CRect rect;
    GetWindowRect(&rect);
    // The size given by the template is kept before the frame can stretch the bar. CalcFixedLayout
    // answers from it, so a stretched window does not become the next wanted size: a 300 by 40 bar
    // asks for 32767 by 40 when stretched horizontally.
    m_sizeDefault = rect.Size();
    // The dialog window is not created through our PreCreateWindow/OnCreate.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL)
    {
        m_pDockSite = pFrame;
        pFrame->AddControlBar(this);
    }
    // The visible bit goes on after registration, and a bar created without WS_VISIBLE is hidden
    // explicitly, because the template may have made it visible.
    ModifyStyle(0, WS_CLIPSIBLINGS | ((nStyle & WS_VISIBLE) ? WS_VISIBLE : 0));
    if ((nStyle & WS_VISIBLE) == 0)
        ShowWindow(SW_HIDE);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (bStretch)
        return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
    return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
