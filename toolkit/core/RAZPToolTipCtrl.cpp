/*
 * Creates, fills and deletes tooltips through a replaceable factory, and draws a tip with an
 * optional icon, bold label, separator and description. The factory's static functions work
 * through g_pToolTipFactory and fall back to a plain CToolTipCtrl when it is NULL. SetTooltipText
 * hands the text to the control and the description to the tip object; OnShow then measures and
 * places the window, OnPaint draws it, and OnPop clears the description. OnPaint relies on the
 * icon size and margin that OnShow stored, and balloon tips leave both sizing and painting to the
 * system control.
 */
#include "RAZPToolTipCtrl.h"
// Toolbars other than outlook panes get the toolbar tooltip look.
// A toolbar button's tip shows the button's image (not an outlook pane's).
#include "RAZPOutlookBarPane.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"

#include <stdlib.h>
#include <string.h>

// The message is registered on the first call and the number is kept. Windows gives the same
// number to everyone who registers the same name, so separate modules agree on it.
const UINT& RAZPUpdateToolTipsMessage()
{
    static const UINT nMsg = ::RegisterWindowMessageA("RAZM_UPDATETOOLTIPS");
    return nMsg;
}

CRAZPToolTipFactory* g_pToolTipFactory = NULL;  // kept: see the declaration

// ---------------------------------------------------------------------------
// CRAZPToolTipParams

CRAZPToolTipParams::CRAZPToolTipParams()
    : m_bBallonTooltip(FALSE),
      m_bDrawIcon(TRUE),
      m_bDrawDescription(TRUE),
      m_nMaxDescrWidth(200),
      m_bRoundedCorners(FALSE),
      m_bBoldLabel(TRUE),
      m_clrFill(-1),
      m_clrFillGradient(-1),
      m_nGradientAngle(-1),
      m_clrText(-1),
      m_clrBorder(-1),
      m_bDrawSeparator(TRUE),
      m_bVislManagerTheme(FALSE)
{
}

// Copies field by field. A field added to the class must be added here too, or SetParams would
// silently leave its old value in the tip.
CRAZPToolTipParams& CRAZPToolTipParams::operator=(const CRAZPToolTipParams& src)
{
    m_bBallonTooltip = src.m_bBallonTooltip;
    m_bDrawIcon = src.m_bDrawIcon;
    m_bDrawDescription = src.m_bDrawDescription;
    m_nMaxDescrWidth = src.m_nMaxDescrWidth;
    m_bRoundedCorners = src.m_bRoundedCorners;
    m_bBoldLabel = src.m_bBoldLabel;
    m_clrFill = src.m_clrFill;
    m_clrFillGradient = src.m_clrFillGradient;
    m_nGradientAngle = src.m_nGradientAngle;
    m_clrText = src.m_clrText;
    m_clrBorder = src.m_clrBorder;
    m_bDrawSeparator = src.m_bDrawSeparator;
    m_bVislManagerTheme = src.m_bVislManagerTheme;
    return *this;
}

// ---------------------------------------------------------------------------
// CRAZPToolTipFactory

CRAZPToolTipFactory::CRAZPToolTipFactory()
{
    // An empty slot makes CreateToolTipObject build a plain CToolTipCtrl for that type.
    for (int i = 0; i < RAZP_TOOLTIP_TYPES; i++)
        m_pRTC[i] = NULL;
}

CRAZPToolTipFactory::~CRAZPToolTipFactory()
{
    // The static functions must not reach a dead factory. The test keeps a second factory from
    // switching off the current one when it goes away.
    if (g_pToolTipFactory == this)
        g_pToolTipFactory = NULL;
}

// Accepts exactly one set bit and returns its position: 1 gives 0, while 0 and 3 give -1 because
// neither is a single bit. A bit at or beyond RAZP_TOOLTIP_TYPES gives -1 as well.
int CRAZPToolTipFactory::TypeToIndex(UINT nType)
{
    for (int i = 0; i < RAZP_TOOLTIP_TYPES; i++)
    {
        if (nType == (1u << i))
            return i;
    }
    return -1;
}

// Builds the object only; its window is made by CreateToolTip. On failure pToolTip is NULL.
BOOL CRAZPToolTipFactory::CreateToolTipObject(CToolTipCtrl*& pToolTip, UINT nTypeIndex)
{
    pToolTip = NULL;
    if (nTypeIndex >= (UINT)RAZP_TOOLTIP_TYPES)
        return FALSE;

    CRuntimeClass* pRTC = m_pRTC[nTypeIndex];
    if (pRTC != NULL)
    {
        CObject* pObject = pRTC->CreateObject();
        // A registered class that is not a tooltip is deleted here, since the cast below would
        // otherwise treat it as one.
        if (pObject != NULL && !pObject->IsKindOf(RUNTIME_CLASS(CToolTipCtrl)))
        {
            delete pObject;
            pObject = NULL;
        }
        pToolTip = (CToolTipCtrl*)pObject;
    }
    else
    {
        pToolTip = new CToolTipCtrl;
    }

    if (pToolTip == NULL)
        return FALSE;

    // Only this class and those derived from it understand the parameters; other tips keep the
    // system look.
    if (pToolTip->IsKindOf(RUNTIME_CLASS(CRAZPToolTipCtrl)))
        ((CRAZPToolTipCtrl*)pToolTip)->SetParams(&m_Params[nTypeIndex]);
    return TRUE;
}

// Replaces the caller's tip with a new one for the owner window. An unknown type is refused first,
// so in that case the old tip survives; past that check the old tip is gone, even if creating the
// new one fails.
BOOL CRAZPToolTipFactory::CreateToolTip(CToolTipCtrl*& pToolTip, CWnd* pWndOwner, UINT nType)
{
    int nIndex = TypeToIndex(nType);
    if (nIndex < 0)
        return FALSE;

    if (pToolTip != NULL)
    {
        // last act: the tip is the caller's own, and only this deletes it
        if (pToolTip->GetSafeHwnd() != NULL)
            pToolTip->DestroyWindow();
        delete pToolTip;
        pToolTip = NULL;
    }

    if (g_pToolTipFactory == NULL)
    {
        pToolTip = new CToolTipCtrl;
    }
    else if (!g_pToolTipFactory->CreateToolTipObject(pToolTip, (UINT)nIndex))
    {
        pToolTip = NULL;
        return FALSE;
    }

    if (!pToolTip->Create(pWndOwner, TTS_ALWAYSTIP | TTS_NOPREFIX))
    {
        // The object without a window is of no use to the owner.
        // last act: the tip is the caller's own, and only this deletes it
        if (pToolTip->GetSafeHwnd() != NULL)
            pToolTip->DestroyWindow();
        delete pToolTip;
        pToolTip = NULL;
        return FALSE;
    }

    // A tip of the program's class may act on these.
    CRAZPSenderGuard guard(pToolTip);
    // The owner is used again after the messages below, so it is watched along with the tip.
    guard.Watch(pWndOwner);
    if (!RAZPSendNotice(guard, pToolTip, TTM_ACTIVATE, TRUE, 0))
        return FALSE;
    // A width of -1 leaves the control's own setting. Any other value sets the width at which it
    // breaks long text into lines.
    if (g_razpGlobalData.nMaxToolTipWidth != -1 &&
        !RAZPSendNotice(guard, pToolTip, TTM_SETMAXTIPWIDTH, 0, g_razpGlobalData.nMaxToolTipWidth))
        return FALSE;

    if (g_pToolTipFactory != NULL && pWndOwner != NULL && pWndOwner->GetSafeHwnd() != NULL)
    {
        HWND hwndOwner = pWndOwner->GetSafeHwnd();
        // The search keeps an owner handle from being listed twice. DeleteToolTip takes it out
        // again.
        if (g_pToolTipFactory->m_lstOwners.Find(hwndOwner) == NULL)
            g_pToolTipFactory->m_lstOwners.AddTail(hwndOwner);
    }
    return TRUE;
}

// Ends a tip made by CreateToolTip and sets the caller's pointer to NULL, so a second call does
// nothing.
void CRAZPToolTipFactory::DeleteToolTip(CToolTipCtrl*& pToolTip)
{
    if (pToolTip == NULL)
        return;

    if (pToolTip->GetSafeHwnd() != NULL)
    {
        if (g_pToolTipFactory != NULL)
        {
            // The owner can only be asked for while the window exists, so this comes before
            // DestroyWindow. GetParent may return NULL for a window that has an owner but no
            // parent, hence the second query.
            HWND hwndParent = ::GetParent(pToolTip->GetSafeHwnd());
            if (hwndParent == NULL)
                hwndParent = ::GetWindow(pToolTip->GetSafeHwnd(), GW_OWNER);
            POSITION pos = g_pToolTipFactory->m_lstOwners.Find(hwndParent);
            if (pos != NULL)
                g_pToolTipFactory->m_lstOwners.RemoveAt(pos);
        }
        pToolTip->DestroyWindow();  // last act: the tip is the caller's own, and only this deletes it
    }

    delete pToolTip;
    pToolTip = NULL;
}

// Fills pTI with a newly allocated copy of the text and passes the description to the tip. The
// buffer comes from calloc, so it has to be released with free. An unknown type or a NULL pTI
// leaves everything unchanged.
void CRAZPToolTipFactory::SetTooltipText(TOOLINFO* pTI, CToolTipCtrl* pToolTip, UINT nType,
                                         const CString strText, LPCTSTR lpszDescr)
{
    int nIndex = TypeToIndex(nType);
    if (nIndex < 0 || pTI == NULL)
        return;

    CString strTipText = strText;
    CString strDescr = lpszDescr != NULL ? CString(lpszDescr) : CString();

    BOOL bTipLived = TRUE;  // the tip may act on its title
    if (g_pToolTipFactory != NULL && g_pToolTipFactory->m_Params[nIndex].m_bBallonTooltip &&
        pToolTip != NULL && pToolTip->GetSafeHwnd() != NULL)
    {
        CRAZPSenderGuard guard(pToolTip);
        // In a balloon the text becomes the title and the description becomes the body: "Save"
        // with "Saves the file" shows "Save" as the heading. Without a description the title is
        // empty and the text itself is the body.
        bTipLived = RAZPSendNotice(guard, pToolTip, TTM_SETTITLE, 1,
                                   (LPARAM)(LPCTSTR)(strDescr.IsEmpty() ? strDescr : strTipText));
        if (!strDescr.IsEmpty())
            strTipText = strDescr;
    }

    int nLen = strTipText.GetLength();
    // One extra zeroed character ends the string. If the allocation fails, lpszText stays NULL.
    pTI->lpszText = (LPTSTR)::calloc((size_t)nLen + 1, sizeof(TCHAR));
    if (pTI->lpszText != NULL)
        memcpy(pTI->lpszText, (LPCTSTR)strTipText, (size_t)nLen * sizeof(TCHAR));

    // If the tip did not survive the title message, its pointer must not be used any more.
    if (bTipLived && pToolTip != NULL && pToolTip->IsKindOf(RUNTIME_CLASS(CRAZPToolTipCtrl)))
        ((CRAZPToolTipCtrl*)pToolTip)->SetDescription(strDescr);
}

// ---------------------------------------------------------------------------
// CRAZPToolTipCtrl

IMPLEMENT_DYNCREATE(CRAZPToolTipCtrl, CToolTipCtrl)

BEGIN_MESSAGE_MAP(CRAZPToolTipCtrl, CToolTipCtrl)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_NOTIFY_REFLECT(TTN_SHOW, OnShow)
    ON_NOTIFY_REFLECT(TTN_POP, OnPop)
END_MESSAGE_MAP()

static int RAZPMaxInt(int a, int b)
{
    return a > b ? a : b;
}

// The drawing calls below do not ask for tab expansion, so tabs become four spaces before the text
// is measured or drawn.
static CString RAZPExpandTabs(const CString& str)
{
    CString strOut = str;
    strOut.Replace("\t", "    ");
    return strOut;
}

CRAZPToolTipCtrl::CRAZPToolTipCtrl(CRAZPToolTipParams* pParams)
    : m_pToolBar(NULL),
      m_pToolBarImages(NULL),
      m_pHotButton(NULL),
      m_sizeImage(0, 0),
      m_ptMargin(4, 2)
{
    SetParams(pParams);
}

CRAZPToolTipCtrl::~CRAZPToolTipCtrl()
{
}

// The tip keeps its own copy, so later changes to the caller's parameters do not reach it. NULL
// restores the defaults.
void CRAZPToolTipCtrl::SetParams(CRAZPToolTipParams* pParams)
{
    if (pParams == NULL)
    {
        CRAZPToolTipParams paramsDefault;
        m_Params = paramsDefault;
    }
    else
    {
        m_Params = *pParams;
    }
}

// Finds the toolbar button under the cursor and the image set it draws from. Everything is cleared
// first, so without a toolbar, or with the cursor off the buttons, no stale button remains.
void CRAZPToolTipCtrl::FindHotButton()
{
    m_pHotButton = NULL;
    m_pHotWatch.reset();
    m_pToolBarImages = NULL;
    if (m_pToolBar == NULL || m_pToolBar->GetSafeHwnd() == NULL)
        return;
    // present state: the tip is for the button the mouse rests on now
    CPoint point;
    ::GetCursorPos(&point);
    m_pToolBar->ScreenToClient(&point);
    m_pHotButton = m_pToolBar->GetButton(m_pToolBar->HitTest(point));
    if (m_pHotButton == NULL)
        return;
    // The pointer is kept until painting, and the button may be deleted in the meantime. The watch
    // lets GetHotButton notice that.
    m_pHotWatch.reset(new CRAZPSenderGuard(m_pHotButton->LiveMark()));
    // The order decides: a locked toolbar uses its locked menu images, then a user image uses the
    // user set, then the shared toolbar images if any are loaded, and otherwise the menu images.
    if (m_pToolBar->IsLocked())
        m_pToolBarImages = m_pToolBar->GetLockedMenuImages();
    else if (m_pHotButton->m_bUserImage)
        m_pToolBarImages = CRAZPToolBar::m_pUserImages;
    else if (CRAZPToolBar::m_Images.GetCount() > 0)
        m_pToolBarImages = &CRAZPToolBar::m_Images;
    else
        m_pToolBarImages = &CRAZPToolBar::m_MenuImages;
}

void CRAZPToolTipCtrl::SetDescription(const CString strDesrciption)
{
    FindHotButton();
    m_strDescription = RAZPExpandTabs(strDesrciption);
}

// Other methods should fetch the button through here and not from m_pHotButton, because a button
// that has died comes back as NULL.
CRAZPToolbarButton* CRAZPToolTipCtrl::GetHotButton() const
{
    return m_pHotButton != NULL && m_pHotWatch != NULL && m_pHotWatch->Lived() ? m_pHotButton : NULL;
}

// A zero size means that there is no icon; OnShow and OnPaint then reserve no room for one.
CSize CRAZPToolTipCtrl::GetIconSize()
{
    CRAZPToolbarButton* pHotButton = GetHotButton();
    if (pHotButton == NULL || m_pToolBarImages == NULL || m_pToolBarImages->GetCount() <= 0 ||
        pHotButton->GetImage() < 0)
        return CSize(0, 0);
    return m_pToolBarImages->GetImageSize();
}

int CRAZPToolTipCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if ((int)Default() == -1)
        return -1;

    m_pToolBar = NULL;
    if (lpCreateStruct != NULL && lpCreateStruct->hwndParent != NULL)
    {
        // Only a permanent window object has its real class, which the type tests need. For any
        // other parent, and for an outlook pane, m_pToolBar stays NULL and the tip shows no icon.
        CWnd* pWndParent = CWnd::FromHandlePermanent(lpCreateStruct->hwndParent);
        if (pWndParent != NULL && pWndParent->IsKindOf(RUNTIME_CLASS(CRAZPToolBar)) &&
            !pWndParent->IsKindOf(RUNTIME_CLASS(CRAZPOutlookBarPane)))
        {
            m_pToolBar = (CRAZPToolBar*)pWndParent;
        }
    }

    // OnDrawBorder paints the frame inside the client area, so the system border would make a
    // second one.
    ModifyStyle(WS_BORDER, 0);
    if (m_Params.m_bBallonTooltip)
        ModifyStyle(0, TTS_BALLOON);
    return 0;
}

// Keeps the tip inside the work area; FALSE means that its present corner is fine. With the cursor
// at (900, 700), cursor height 32, a 200 by 60 tip at (900, 720) and a work area ending at (1024,
// 740), the lower edge would reach 792, so y becomes 700 - 60 - 1 = 639. The right edge is also
// passed, so x becomes 900 - 200 - 1 = 699. Without the upward move, x would be 1024 - 200 - 1 =
// 823 and y would stay.
BOOL CRAZPToolTipCtrl::CalcTipPosition(const CRect& rectWindow, const CPoint& ptCursor,
                                       const CSize& size, const CRect& rectWork, int cyCursor,
                                       CPoint& ptPos)
{
    ptPos = rectWindow.TopLeft();
    BOOL bMoved = FALSE;
    BOOL bMovedUp = FALSE;

    int nBottom = RAZPMaxInt(rectWindow.top + size.cy + 2, ptCursor.y + cyCursor + size.cy);
    if (nBottom > rectWork.bottom)
    {
        ptPos.y = ptCursor.y - size.cy - 1;
        bMovedUp = TRUE;
        bMoved = TRUE;
    }

    if (rectWindow.left + size.cx + 2 > rectWork.right)
    {
        if (bMovedUp)
        {
            ptPos.x = ptCursor.x - size.cx - 1;
        }
        else
        {
            ptPos.x = rectWork.right - size.cx - 1;
            ptPos.y = rectWindow.top;
        }
        bMoved = TRUE;
    }
    return bMoved;
}

// Measures the content with the same methods that paint it, then resizes the window before it
// appears. A result of 1 tells the control that the position has been set here; 0 lets it use its
// own.
void CRAZPToolTipCtrl::OnShow(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;

    if (m_Params.m_bVislManagerTheme)
    {
        CRAZPVisualManager::GetInstance()->GetToolTipParams(m_Params, (UINT)-1);
        // The visual manager may overwrite the whole parameter set. Setting the flag again makes
        // the next show ask for the theme again.
        m_Params.m_bVislManagerTheme = TRUE;
    }
    if (m_Params.m_bBallonTooltip)
        return;

    FindHotButton();
    m_sizeImage = m_Params.m_bDrawIcon ? GetIconSize() : CSize(0, 0);
    m_ptMargin = m_Params.m_bRoundedCorners ? CSize(6, 4) : CSize(4, 2);

    CRect rectText;
    GetClientRect(rectText);

    CSize sizeText;
    CSize sizeDescr(0, 0);
    {
        // With TRUE as the last argument the draw methods only measure.
        CClientDC dc(this);
        sizeText = OnDrawLabel(&dc, rectText, TRUE);
        if (m_Params.m_bDrawDescription && !m_strDescription.IsEmpty())
            sizeDescr = OnDrawDescription(&dc, rectText, TRUE);
    }

    // Example with a margin of (4, 2): an 80 by 13 label, a 200 by 26 description and a 16 by 16
    // icon. The height is 13 + 26 + 4 = 43, more than the icon, plus 4 for the margins, which
    // makes 47. The width is 200, the wider of the two texts, plus 16 + 4 for the icon and 8 for
    // the margins, which makes 228.
    int cx = sizeText.cx;
    int cy = sizeText.cy;
    if (m_Params.m_bDrawDescription && !m_strDescription.IsEmpty())
    {
        cy += sizeDescr.cy + 2 * m_ptMargin.cy;
        cx = RAZPMaxInt(cx, sizeDescr.cx);
    }
    cy = RAZPMaxInt(cy, m_sizeImage.cy);
    if (m_sizeImage.cx > 0 && m_Params.m_bDrawIcon)
        cx += m_sizeImage.cx + m_ptMargin.cx;
    cx += 2 * m_ptMargin.cx;
    cy += 2 * m_ptMargin.cy;

    CRect rectWindow;
    GetWindowRect(rectWindow);
    // present state: the tip is placed beside the cursor where it is now
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);

    CRect rectWork;
    MONITORINFO mi;
    memset(&mi, 0, sizeof(mi));
    mi.cbSize = sizeof(mi);
    // The work area is that of the monitor the tip is on; the primary monitor's area serves only
    // if that query fails.
    HMONITOR hMonitor = ::MonitorFromPoint(rectWindow.TopLeft(), MONITOR_DEFAULTTONEAREST);
    if (hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, (RECT*)&rectWork, 0);

    CPoint ptPos;
    if (CalcTipPosition(rectWindow, ptCursor, CSize(cx, cy), rectWork,
                        ::GetSystemMetrics(SM_CYCURSOR), ptPos))
    {
        SetWindowPos(NULL, ptPos.x, ptPos.y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        *pResult = 1;
    }
    else
    {
        SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    if (m_Params.m_bRoundedCorners)
    {
        // The region's right and bottom edges are exclusive, hence the extra pixel. After a
        // successful SetWindowRgn the system owns the region, so it is deleted here only on
        // failure.
        HRGN hrgn = ::CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 4, 4);
        if (hrgn != NULL && !::SetWindowRgn(m_hWnd, hrgn, FALSE))
            ::DeleteObject(hrgn);
    }
}

void CRAZPToolTipCtrl::OnPop(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    // Without this the next tip would show the old description if none was set for it.
    m_strDescription.Empty();
    *pResult = 0;
}

void CRAZPToolTipCtrl::OnPaint()
{
    if (m_Params.m_bBallonTooltip)
    {
        Default();
        return;
    }

    CPaintDC dc(this);

    CRect rect;
    GetClientRect(rect);

    RECT rectMargin = {0, 0, 0, 0};
    // Margins set on the control itself are respected in addition to the tip's own margin.
    SendMessage(TTM_GETMARGIN, 0, (LPARAM)&rectMargin);

    CRect rectText = rect;
    rectText.left += rectMargin.left;
    rectText.top += rectMargin.top;
    rectText.right -= rectMargin.right;
    rectText.bottom -= rectMargin.bottom;
    rectText.DeflateRect(m_ptMargin.cx, m_ptMargin.cy);

    COLORREF clrLine =
        m_Params.m_clrBorder == -1 ? ::GetSysColor(COLOR_INFOTEXT) : (COLORREF)m_Params.m_clrBorder;
    COLORREF clrText =
        m_Params.m_clrText == -1 ? ::GetSysColor(COLOR_INFOTEXT) : (COLORREF)m_Params.m_clrText;

    // The two colours are passed by reference, so an override may change them. That is why the pen
    // and the text colour are set only after this call.
    OnFillBackground(&dc, rect, clrText, clrLine);

    // This pen stays selected for the rounded border and the separator, which draw with whatever
    // pen the DC holds. It has to be deselected before it is deleted.
    HPEN hpen = ::CreatePen(PS_SOLID, 1, clrLine);
    HGDIOBJ hpenOld = ::SelectObject(dc.GetSafeHdc(), hpen);

    OnDrawBorder(&dc, rect, clrLine);

    if (m_sizeImage.cx > 0 && m_Params.m_bDrawIcon)
    {
        CRect rectImage(rectText.TopLeft(), m_sizeImage);
        OnDrawIcon(&dc, rectImage);
        rectText.left += m_sizeImage.cx + m_ptMargin.cx;
    }

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrText);

    CSize sizeText = OnDrawLabel(&dc, rectText, FALSE);

    if (!m_strDescription.IsEmpty() && m_Params.m_bDrawDescription)
    {
        // With a vertical margin of 2, a 13-pixel label puts the description 13 + 3 = 16 pixels
        // below the top of the text, with the separator one pixel above it.
        int yDescr = rectText.top + sizeText.cy + (3 * m_ptMargin.cy) / 2;
        if (m_Params.m_bDrawSeparator)
            OnDrawSeparator(&dc, rectText.left, rectText.right, yDescr - m_ptMargin.cy / 2);

        CRect rectDescr = rectText;
        rectDescr.top = yDescr;
        OnDrawDescription(&dc, rectDescr, FALSE);
    }

    ::SelectObject(dc.GetSafeHdc(), hpenOld);
    ::DeleteObject(hpen);
}

void CRAZPToolTipCtrl::OnFillBackground(CDC* pDC, CRect rect, COLORREF& /*clrText*/,
                                        COLORREF& /*clrLine*/)
{
    // The value -1 means not set. Without a fill colour the system tooltip colour is used and a
    // gradient colour is ignored; with both colours set a gradient is drawn, at 90 degrees if no
    // angle is given.
    if (m_Params.m_clrFill == -1)
    {
        ::FillRect(pDC->GetSafeHdc(), rect, ::GetSysColorBrush(COLOR_INFOBK));
    }
    else if (m_Params.m_clrFillGradient == -1)
    {
        HBRUSH hbr = ::CreateSolidBrush((COLORREF)m_Params.m_clrFill);
        ::FillRect(pDC->GetSafeHdc(), rect, hbr);
        ::DeleteObject(hbr);
    }
    else
    {
        CRAZPDrawManager dm(*pDC);
        dm.FillGradientAngle(rect, (COLORREF)m_Params.m_clrFillGradient, (COLORREF)m_Params.m_clrFill,
                             m_Params.m_nGradientAngle == -1 ? 90 : m_Params.m_nGradientAngle);
    }
}

void CRAZPToolTipCtrl::OnDrawBorder(CDC* pDC, CRect rect, COLORREF clrLine)
{
    if (m_Params.m_bRoundedCorners)
    {
        // Polyline does not close the figure, so the first point is repeated at the end. The
        // corners are cut by two pixels, and the far edges are pulled in because right and bottom
        // lie just outside the rectangle.
        POINT pts[] = {
            {rect.left + 2, rect.top},          {rect.right - 3, rect.top},
            {rect.right - 1, rect.top + 2},     {rect.right - 1, rect.bottom - 3},
            {rect.right - 3, rect.bottom - 1},  {rect.left + 2, rect.bottom - 1},
            {rect.left, rect.bottom - 3},       {rect.left, rect.top + 2},
            {rect.left + 2, rect.top},
        };
        ::Polyline(pDC->GetSafeHdc(), pts, (int)(sizeof(pts) / sizeof(pts[0])));
    }
    else
    {
        pDC->Draw3dRect(rect, clrLine, clrLine);
    }
}

BOOL CRAZPToolTipCtrl::OnDrawIcon(CDC* pDC, CRect rectImage)
{
    // Only a hovered toolbar button has an image to show.
    CRAZPToolbarButton* pHotButton = GetHotButton();
    if (pHotButton == NULL || m_pToolBarImages == NULL)
        return FALSE;
    // The context pairs PrepareDrawImage with EndDrawImage, so no return may be added between the
    // two.
    CRAZPImageDrawContext ctx;
    if (!m_pToolBarImages->PrepareDrawImage(ctx))
        return FALSE;
    // The button draws its image alone.
    const BOOL bShowText = pHotButton->m_bShowText, bShowImage = pHotButton->m_bShowImage;
    // The button and the static large-icon flag are changed only for this one draw. The flag is
    // shared by all toolbars, so everything must be put back before anything else is painted.
    const UINT nStyle = pHotButton->m_nStyle;
    const BOOL bLargeIcons = CRAZPToolBar::m_bLargeIcons;
    pHotButton->m_bShowText = FALSE;
    pHotButton->m_bShowImage = TRUE;
    pHotButton->m_nStyle = 0;
    CRAZPToolBar::m_bLargeIcons = FALSE;
    pHotButton->OnDraw(pDC, rectImage, m_pToolBarImages, TRUE, FALSE, FALSE, TRUE, TRUE);
    pHotButton->m_bShowText = bShowText;
    pHotButton->m_bShowImage = bShowImage;
    pHotButton->m_nStyle = nStyle;
    CRAZPToolBar::m_bLargeIcons = bLargeIcons;
    m_pToolBarImages->EndDrawImage(ctx);
    return TRUE;
}

// Measures or draws the window text, depending on bCalcOnly. Both passes choose the font by the
// same rule, bold only when a description follows, because otherwise the measured size would not
// fit the drawn text. When drawing, the returned width is just that of the rectangle, and OnPaint
// uses only the height.
CSize CRAZPToolTipCtrl::OnDrawLabel(CDC* pDC, CRect rect, BOOL bCalcOnly)
{
    CString strText;
    GetWindowText(strText);
    strText = RAZPExpandTabs(strText);

    BOOL bDescription = m_Params.m_bDrawDescription && !m_strDescription.IsEmpty();
    CFont* pFont = (m_Params.m_bBoldLabel && bDescription) ? &g_razpGlobalData.fontBold
                                                           : &g_razpGlobalData.fontTooltip;
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), pFont->GetSafeHandle());

    CSize sizeText(0, 0);
    if (strText.Find('\n') >= 0)
    {
        // Text with line breaks needs DrawText for measuring too, since GetTextExtentPoint32
        // treats a string as a single line. DT_CALCRECT adjusts the local copy of rect and draws
        // nothing.
        UINT nFormat = DT_WORDBREAK;
        if (bCalcOnly)
            nFormat |= DT_CALCRECT;
        int cy = ::DrawTextA(pDC->GetSafeHdc(), strText, strText.GetLength(), &rect, nFormat);
        sizeText = CSize(rect.Width(), cy);
    }
    else if (bCalcOnly)
    {
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(pDC->GetSafeHdc(), strText, strText.GetLength(), &size);
        sizeText = size;
    }
    else
    {
        UINT nFormat = DT_SINGLELINE | DT_NOCLIP;
        // A label on its own is centred vertically; with a description it stays at the top, as the
        // description is placed right below it.
        if (!bDescription)
            nFormat |= DT_VCENTER;
        int cy = ::DrawTextA(pDC->GetSafeHdc(), strText, strText.GetLength(), &rect, nFormat);
        sizeText = CSize(rect.Width(), cy);
    }

    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    return sizeText;
}

CSize CRAZPToolTipCtrl::OnDrawDescription(CDC* pDC, CRect rect, BOOL bCalcOnly)
{
    if (!m_Params.m_bDrawDescription)
        return CSize(0, 0);

    HGDIOBJ hOldFont =
        ::SelectObject(pDC->GetSafeHdc(), g_razpGlobalData.fontTooltip.GetSafeHandle());

    // The width comes from the parameters and not from the rectangle passed in, so the text breaks
    // at the same places when it is drawn as when it was measured.
    rect.right = rect.left + m_Params.m_nMaxDescrWidth;
    UINT nFormat = DT_WORDBREAK;
    if (bCalcOnly)
        nFormat |= DT_CALCRECT;
    int cy = ::DrawTextA(pDC->GetSafeHdc(), m_strDescription, m_strDescription.GetLength(), &rect,
                         nFormat);
    CSize sizeText(rect.Width(), cy);

    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    return sizeText;
}

// Uses the pen that OnPaint has selected. LineTo leaves out the end point, so the line stops just
// before x2.
void CRAZPToolTipCtrl::OnDrawSeparator(CDC* pDC, int x1, int x2, int y)
{
    ::MoveToEx(pDC->GetSafeHdc(), x1, y, NULL);
    ::LineTo(pDC->GetSafeHdc(), x2, y);
}
