/*
 * Draws the default look of headers, check boxes, push buttons, calculators, spin buttons, app
 * bars and captions, and keeps the process-wide manager that supplies it. GetInstance creates that
 * manager on first use, from g_pVisualManagerClass or as the base class when none is set, and the
 * destructor clears the pointer again. The drawing methods take colours and brushes from
 * g_razpGlobalData, so that data must be current before painting, and they build many edges from
 * Frame through Raised and Sunken. SetFlatLook stores the new look and repaints through RedrawAll,
 * which visits the frame, toolbar and mini-frame lists at once.
 */
#include "RAZPVisualManager.h"
#include "RAZPAllToolbars.h"
#include "RAZPButton.h"
// Changing the visual manager redraws every control bar.
#include "RAZPControlBar.h"
#include "RAZPDockingSwitches.h"
#include "RAZPDrawManager.h"
#include "RAZPFrameList.h"
#include "RAZPGlobalData.h"
#include "RAZPHeaderCtrl.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPMiniFrameList.h"
#include "RAZPToolTipCtrl.h"

// CreateObject uses the constructor's default argument, FALSE, so a CRAZPVisualManager made
// through its runtime class counts as permanent and registers itself.
IMPLEMENT_DYNCREATE(CRAZPVisualManager, CObject)

CRAZPVisualManager* g_pVisualManager = NULL;  // kept: see the declaration
// GetInstance reads this only while there is no manager, so setting it changes nothing until a
// live one is gone.
CRuntimeClass* g_pVisualManagerClass = NULL;
// Windows returns the same number for the same string throughout a session, so separate modules
// agree on the message without sharing a constant.
UINT RAZM_CHANGEVISUALMANAGER = ::RegisterWindowMessageA("RAZM_CHANGEVISUALMANAGER");

namespace {

// RDW_UPDATENOW paints before RedrawWindow returns; RDW_FRAME adds the non-client area, where a
// frame has its borders and caption.
const UINT kRedrawFrame = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;
const UINT kRedrawBar = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;

// Looks the handle up in the calling thread's permanent map, so a handle that belongs to another
// object, or to none, is refused. The pointer is read first and must still point to an object.
BOOL IsLiveWindowObject(CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL &&
           CWnd::FromHandlePermanent(pWnd->GetSafeHwnd()) == pWnd;
}

}  // namespace

void CRAZPVisualManager::Frame(CDC* pDC, const CRect& rect, COLORREF clrTopLeft,
                               COLORREF clrBottomRight)
{
    // The top and left strips stop one pixel short, so the top-right and bottom-left corners take
    // the second colour. For a 10 by 5 rectangle at 0,0 the top strip covers x 0 to 8, and the
    // right strip x 9 over the full height.
    const int x = rect.left, y = rect.top, cx = rect.Width(), cy = rect.Height();
    pDC->FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    pDC->FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    pDC->FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    pDC->FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

void CRAZPVisualManager::FillWithColor(CDC* pDC, const CRect& rect, COLORREF clr)
{
    CBrush br(clr);
    pDC->FillRect(rect, &br);
}

void CRAZPVisualManager::Raised(CDC* pDC, const CRect& rect)
{
    Frame(pDC, rect, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarShadow);
}

void CRAZPVisualManager::Sunken(CDC* pDC, const CRect& rect)
{
    Frame(pDC, rect, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarHighlight);
}

CRAZPVisualManager::CRAZPVisualManager(BOOL bIsTemporary)
{
    m_bOwnedByToolkit = FALSE;
    m_bScratch = bIsTemporary;
    // The first permanent manager becomes the instance; a later one leaves the pointer alone.
    if (!bIsTemporary && g_pVisualManager == NULL)
        g_pVisualManager = this;

    m_bFlatSkin = FALSE;
    m_nPopupShadowSize = 6;
    m_bAltButtonStyle = FALSE;
    m_bShadowHotImages = FALSE;
    m_bRaisedDisabledImages = TRUE;
    m_bFadeIdleImages = FALSE;
    m_bDitherCheckedButtons = TRUE;
    m_nPaneMarginY = 12;
    m_nPaneMarginX = 12;
    m_nGroupSpacing = 15;
    m_nGroupTitleHeight = 25;
    m_nGroupTitleIndentX = 13;
    m_nGroupTitleIndentY = 7;
    m_nTaskIndentX = 12;
    m_nTaskIconGap = 5;
    m_nTaskSpacing = 4;
    m_bJoinedMenus = FALSE;
    m_nMenuBorderWidth = 2;
    m_bFillUncoloredTabs = FALSE;
    m_bTabBevelEdges = TRUE;
    m_clrPanelMenuShadow = (COLORREF)-1;
    m_bFlagCheckedHighlight = FALSE;

    // These switches and colours are process-wide, so a temporary manager must not touch them, or
    // a short-lived object would change the look of the running program.
    if (!bIsTemporary) {
        g_bRecreateSmartDockingManager = TRUE;
        g_bAutoHideButtonGroupText = TRUE;
        g_bDockingCaptionMenuButton = FALSE;
        g_razpGlobalData.UpdateSysColors();
    }

    m_nPlannerWord1 = m_nPlannerWord2 = m_nPlannerWord3 = 0;
    // Virtual calls do not reach a derived class from here, so an override of this hook has to be
    // run after construction, as GetInstance does.
    CRAZPVisualManager::OnUpdateSystemColors();
}

CRAZPVisualManager::~CRAZPVisualManager()
{
    // Only the instance itself clears the instance pointer; a second manager
    // going away leaves the real one in place.
    if (!m_bScratch && g_pVisualManager == this)
        g_pVisualManager = NULL;
    // The brush has a handle only if some drawing code created it.
    if (m_brPlannerChecker.GetSafeHandle() != NULL)
        m_brPlannerChecker.DeleteObject();
}

CRAZPVisualManager* CRAZPVisualManager::GetInstance()
{
    if (g_pVisualManager != NULL)
        return g_pVisualManager;

    // The cast below is unchecked, so the class in g_pVisualManagerClass must derive from
    // CRAZPVisualManager and support dynamic creation.
    CRAZPVisualManager* pManager = NULL;
    if (g_pVisualManagerClass != NULL)
        pManager = (CRAZPVisualManager*)g_pVisualManagerClass->CreateObject();
    else
        pManager = new CRAZPVisualManager(FALSE);
    // A derived constructor may have passed TRUE to the base and so not registered itself; this
    // assignment makes the new object the instance either way.
    g_pVisualManager = pManager;

    // Must follow construction, because the constructor resets the mark to FALSE.
    pManager->m_bOwnedByToolkit = TRUE;
    // last act: only the instance pointer is read after (the hook may have put another manager in its place)
    pManager->OnUpdateSystemColors();
    return g_pVisualManager;
}

// Runs once from the constructor and again from GetInstance, so it must be repeatable. The base
// sets fixed colours, yellow and mid grey, and reads nothing from the system.
void CRAZPVisualManager::OnUpdateSystemColors()
{
    m_clrPlannerDefault = RGB(255, 255, 0);
    m_clrPlannerRule = RGB(128, 128, 128);
}

void CRAZPVisualManager::SetFlatLook(BOOL bFlat)
{
    // Stored before the redraws below, which paint synchronously and so must already see the new
    // value.
    m_bFlatSkin = bFlat;
    CWnd* pMainWnd = AfxGetThread() != NULL ? AfxGetMainWnd() : NULL;
    if (pMainWnd != NULL && pMainWnd->GetSafeHwnd() != NULL)
        ::RedrawWindow(pMainWnd->GetSafeHwnd(), NULL, NULL,
                       RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW |
                           RDW_FRAME);
    RedrawAll();
}

void CRAZPVisualManager::RedrawAll()
{
    // Without an MFC thread object there is no main window to ask for, and the lists below are
    // still walked.
    CWnd* pMainWnd = AfxGetThread() != NULL ? AfxGetMainWnd() : NULL;

    for (POSITION pos = g_allFrames.GetHeadPosition(); pos != NULL;) {
        CFrameWnd* pFrame = g_allFrames.GetNext(pos);
        if (IsLiveWindowObject(pFrame))
            ::RedrawWindow(pFrame->GetSafeHwnd(), NULL, NULL, kRedrawFrame);
    }
    // Covers a main window that is not in the frame list; one that is listed is simply painted
    // twice.
    if (IsLiveWindowObject(pMainWnd))
        ::RedrawWindow(pMainWnd->GetSafeHwnd(), NULL, NULL, kRedrawFrame);

    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;) {
        CObject* pObj = g_allToolbars.GetNext(pos);
        // The list holds plain CObject pointers, so the class is tested before the cast to CWnd;
        // entries that are not control bars are skipped.
        if (DYNAMIC_DOWNCAST(CRAZPControlBar, pObj) != NULL && IsLiveWindowObject((CWnd*)pObj))
            ::RedrawWindow(((CWnd*)pObj)->GetSafeHwnd(), NULL, NULL, kRedrawBar);
    }

    for (POSITION pos = g_lstMiniFrames.GetHeadPosition(); pos != NULL;) {
        HWND hwnd = g_lstMiniFrames.GetNext(pos);
        // This list stores handles instead of objects, so IsWindow replaces the permanent-map
        // test.
        if (::IsWindow(hwnd))
            ::RedrawWindow(hwnd, NULL, NULL, kRedrawFrame);
    }
}

COLORREF CRAZPVisualManager::GetToolbarFaceColor()
{
    return g_razpGlobalData.clrBarFace;
}

void CRAZPVisualManager::FillHeaderCtrlBackground(CRAZPHeaderCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // A missing control counts as one outside a dialog and gets the bar colours; the border and
    // the sort arrow follow the same rule.
    BOOL bButtonColors = pCtrl != NULL && pCtrl->IsDialogControl();
    pDC->FillRect(rect, bButtonColors ? &g_razpGlobalData.brBtnFace : &g_razpGlobalData.brBarFace);
}

void CRAZPVisualManager::DrawHeaderCtrlBorder(CRAZPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect,
                                              BOOL bIsPressed, BOOL)
{
    BOOL bButtonColors = pCtrl != NULL && pCtrl->IsDialogControl();
    if (bIsPressed) {
        COLORREF clrDark =
            bButtonColors ? g_razpGlobalData.clrBtnShadow : g_razpGlobalData.clrBarShadow;
        Frame(pDC, rect, clrDark, clrDark);
        // The rectangle is the caller's, so moving its left and top edges by one shifts what is
        // drawn in it afterwards and gives the pressed effect.
        rect.left++;
        rect.top++;
    } else if (bButtonColors) {
        Frame(pDC, rect, g_razpGlobalData.clrBtnHighlight, g_razpGlobalData.clrBtnShadow);
    } else {
        Raised(pDC, rect);
    }
}

void CRAZPVisualManager::DrawSortTriangle(CDC* pDC, const CRect& rect, BOOL bIsUp, COLORREF clrLight,
                                          COLORREF clrDark)
{
    HDC hdc = pDC->GetSafeHdc();
    HPEN hpenLight = ::CreatePen(PS_DASH, 0, clrLight);
    HPEN hpenDark = ::CreatePen(PS_DASH, 0, clrDark);
    // The first selection returns the DC's original pen, which has to go back before the deletes,
    // since a GDI object must not be deleted while selected.
    HGDIOBJ hOld = ::SelectObject(hdc, hpenLight);
    // Integer division rounds down for positive coordinates: edges 10 and 19 put the apex at 14.
    const int m = (rect.left + rect.right) / 2;
    if (bIsUp) {
        ::MoveToEx(hdc, rect.left, rect.bottom, NULL);
        ::LineTo(hdc, rect.right, rect.bottom);
        ::LineTo(hdc, m, rect.top);
        ::SelectObject(hdc, hpenDark);
        ::LineTo(hdc, rect.left, rect.bottom);
    } else {
        ::MoveToEx(hdc, rect.right, rect.top, NULL);
        ::LineTo(hdc, m, rect.bottom);
        ::SelectObject(hdc, hpenDark);
        ::LineTo(hdc, rect.left, rect.top);
        ::LineTo(hdc, rect.right, rect.top);
    }
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hpenLight);
    ::DeleteObject(hpenDark);
}

void CRAZPVisualManager::DrawHeaderSortArrow(CRAZPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect,
                                             BOOL bIsUp)
{
    BOOL bButtonColors = pCtrl != NULL && pCtrl->IsDialogControl();
    DrawSortTriangle(pDC, rect, bIsUp,
                     bButtonColors ? g_razpGlobalData.clrBtnHighlight : g_razpGlobalData.clrBarHighlight,
                     bButtonColors ? g_razpGlobalData.clrBtnDkShadow : g_razpGlobalData.clrBarDkShadow);
}

void CRAZPVisualManager::DrawExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    Frame(pDC, rect, colorBox, colorBox);
    // Leaves a gap between frame and sign. A 9 by 9 box at 0,0 shrinks to 2..7 with its middle at
    // 4, and because LineTo omits its end point the strokes cover 2 to 6, centred on 4.
    rect.DeflateRect(2, 2);
    HDC hdc = pDC->GetSafeHdc();
    HPEN hpen = ::CreatePen(PS_SOLID, 1, g_razpGlobalData.clrBarText);
    HGDIOBJ hOld = ::SelectObject(hdc, hpen);
    const int ym = (rect.top + rect.bottom) / 2;
    const int xm = (rect.left + rect.right) / 2;
    ::MoveToEx(hdc, rect.left, ym, NULL);
    ::LineTo(hdc, rect.right, ym);
    // The vertical stroke turns the minus of an open box into the plus of a closed one.
    if (!bIsOpened) {
        ::MoveToEx(hdc, xm, rect.top, NULL);
        ::LineTo(hdc, xm, rect.bottom);
    }
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hpen);
}

COLORREF CRAZPVisualManager::FillInactiveCaptionArea(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &g_razpGlobalData.brInactiveCaption);
    // Unlike the active caption, an inactive one also gets a border line over its fill.
    Frame(pDC, rect, g_razpGlobalData.clrInactiveBorder, g_razpGlobalData.clrInactiveBorder);
    return g_razpGlobalData.clrInactiveCaptionText;
}

COLORREF CRAZPVisualManager::FillActiveCaptionArea(CDC* pDC, CRect rect, UINT)
{
    pDC->FillRect(rect, &g_razpGlobalData.brActiveCaption);
    return g_razpGlobalData.clrCaptionText;
}

void CRAZPVisualManager::DrawCheckBoxDefault(CDC* pDC, CRect rect, BOOL bFocused, BOOL bChecked,
                                             BOOL bEnabled)
{
    // Reduces the flag to 0 or 1, so a BOOL holding 2 cannot select the hatched third state. The
    // call is virtual and reaches a skin's own check box.
    DrawCheckBox(pDC, rect, bChecked ? 1 : 0, bFocused, FALSE, bEnabled);
}

void CRAZPVisualManager::DrawCheckBox(CDC* pDC, const CRect& rectBox, int nState, BOOL bFocused,
                                      BOOL, BOOL bEnabled)
{
    CRect rect = rectBox;
    // Drawn on the outermost ring before the box shrinks, so the fill and frames below do not
    // cover it. DrawFocusRect inverts pixels, so a second call on the same place removes it.
    if (bFocused)
        ::DrawFocusRect(pDC->GetSafeHdc(), &rect);
    rect.DeflateRect(1, 1);
    pDC->FillRect(rect, bEnabled ? &g_razpGlobalData.brWindow : &g_razpGlobalData.brBarFace);
    Frame(pDC, rect, g_razpGlobalData.clrBarDkShadow, g_razpGlobalData.clrBarHighlight);
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarLight);
    rect.DeflateRect(1, 1);

    // Three deflations have left the interior: a 13 by 13 box has 7 by 7 pixels here. State 0
    // leaves it empty.
    if (nState == 1) {
        CRAZPMenuGlyphs::Draw(pDC, CRAZPMenuGlyphs::IdCheck, rect, 0);
    } else if (nState == 2) {
        rect.DeflateRect(1, 1);
        HBRUSH hbr = ::CreateHatchBrush(HS_DIAGCROSS, g_razpGlobalData.clrBtnText);
        ::FillRect(pDC->GetSafeHdc(), &rect, hbr);
        ::DeleteObject(hbr);
    }
}

BOOL CRAZPVisualManager::DrawCalculatorButton(CDC* pDC, CRect rect, UINT, int nState, UINT,
                                              CRAZPCalculator*)
{
    if (nState == 1) {
        pDC->FillRect(rect, &g_razpGlobalData.brLight);
        Sunken(pDC, rect);
    } else if (nState == 2) {
        pDC->FillRect(rect, &g_razpGlobalData.brLight);
        Raised(pDC, rect);
    } else {
        // Other states get no fill, so the background already in the DC shows through.
        Raised(pDC, rect);
    }
    return TRUE;
}

BOOL CRAZPVisualManager::DrawCalculatorDisplay(CDC* pDC, CRect rect, UINT, UINT, UINT)
{
    pDC->FillRect(rect, &g_razpGlobalData.brWindow);
    Sunken(pDC, rect);
    return TRUE;
}

BOOL CRAZPVisualManager::DrawEditBrowseButton(CDC* pDC, CRect rect, CRAZPEdit*, int nState,
                                              COLORREF&)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBtnFace);
    CRect rectFrame = rect;
    // Grows the frame by one pixel on three sides, so those lines fall outside the button. A
    // button of 0,0,16,16 is framed at 0,-1,17,17, and the edge is then drawn inside 1,0,16,16.
    rectFrame.top--;
    rectFrame.right++;
    rectFrame.bottom++;
    Frame(pDC, rectFrame, g_razpGlobalData.clrBtnDkShadow, g_razpGlobalData.clrBtnDkShadow);
    rectFrame.DeflateRect(1, 1);
    ::DrawEdge(pDC->GetSafeHdc(), &rectFrame, nState == 1 ? BDR_SUNKENINNER : BDR_RAISEDINNER,
               BF_RECT);
    return TRUE;
}

void CRAZPVisualManager::DrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                         CWnd*)
{
    rectSpin.DeflateRect(1, 1);
    pDC->FillRect(rectSpin, &g_razpGlobalData.brBarFace);
    Frame(pDC, rectSpin, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarHighlight);

    CRect rect[2] = {rectSpin, rectSpin};
    if (bOrientation) {
        // The second half starts one pixel after the first ends, leaving a line of the fill
        // between them: a width of 16 from 0 gives 0..8 and 9..16, with column 8 free.
        rect[0].right = rectSpin.left + rectSpin.Width() / 2;
        rect[1].left = rect[0].right + 1;
    } else {
        rect[0].bottom = rectSpin.top + rectSpin.Height() / 2;
        rect[1].top = rect[0].bottom + 1;
    }
    // The low two bits select the pressed half: 1 gives index 0, 2 gives index 1, while 0 and 3
    // match neither. Bit 0x10 is separate, so it combines with either.
    const int nPressed = (nState & 3) - 1;
    const BOOL bDisabled = (nState & 0x10) != 0;
    const int glyphs[2] = {bOrientation ? 9 : 7, bOrientation ? 1 : 0};
    for (int i = 0; i < 2; i++) {
        if (nPressed == i)
            Sunken(pDC, rect[i]);
        else
            Raised(pDC, rect[i]);
        CRAZPMenuGlyphs::Draw(pDC, glyphs[i], rect[i], bDisabled ? 1 : 0);
    }
}

void CRAZPVisualManager::DrawAppBarFrame(CDC* pDC, CRAZPAppBarWnd*, CRect rectWindow,
                                         CRect rectBorderSize)
{
    HDC hdc = pDC->GetSafeHdc();
    // PatBlt paints with the selected brush, so the DC's own brush is kept and put back at the
    // end.
    HGDIOBJ hOld = ::SelectObject(hdc, g_razpGlobalData.brBtnFace.GetSafeHandle());
    ::PatBlt(hdc, rectWindow.left, rectWindow.top, rectBorderSize.left, rectWindow.Height(),
             PATCOPY);
    ::PatBlt(hdc, rectWindow.left, rectWindow.top, rectWindow.Width(), rectBorderSize.top, PATCOPY);
    ::PatBlt(hdc, rectWindow.right - rectBorderSize.right, rectWindow.top, rectBorderSize.right,
             rectWindow.Height(), PATCOPY);
    ::PatBlt(hdc, rectWindow.left, rectWindow.bottom - rectBorderSize.bottom, rectWindow.Width(),
             rectBorderSize.bottom, PATCOPY);

    // The second pass leaves a two-pixel outer ring in the button face and covers the rest with
    // the light brush: borders of 4 become 2 and 2. It expects borders of at least two pixels.
    rectWindow.DeflateRect(2, 2);
    rectBorderSize.left -= 2;
    rectBorderSize.top -= 2;
    rectBorderSize.right -= 2;
    rectBorderSize.bottom -= 2;
    ::SelectObject(hdc, g_razpGlobalData.brLight.GetSafeHandle());
    ::PatBlt(hdc, rectWindow.left, rectWindow.top + 1, rectBorderSize.left,
             rectWindow.Height() - 2, PATCOPY);
    ::PatBlt(hdc, rectWindow.left + 1, rectWindow.top, rectWindow.Width() - 2, rectBorderSize.top,
             PATCOPY);
    ::PatBlt(hdc, rectWindow.right - rectBorderSize.right, rectWindow.top + 1,
             rectBorderSize.right, rectWindow.Height() - 2, PATCOPY);
    ::PatBlt(hdc, rectWindow.left + 1, rectWindow.bottom - rectBorderSize.bottom,
             rectWindow.Width() - 2, rectBorderSize.bottom, PATCOPY);
    ::SelectObject(hdc, hOld);
}

void CRAZPVisualManager::DrawAppBarCaption(CDC* pDC, CRAZPAppBarWnd*, CRect rectCaption,
                                           CString strCaption)
{
    // The qualified call bypasses virtual dispatch, so a skin that overrides DrawSectionCaption
    // does not change app bar captions.
    CRAZPVisualManager::DrawSectionCaption(pDC, NULL, rectCaption, strCaption);
}

void CRAZPVisualManager::DrawSectionCaption(CDC* pDC, CWnd*, CRect rectCaption, CString strCaption)
{
    HDC hdc = pDC->GetSafeHdc();
    pDC->FillRect(rectCaption, &g_razpGlobalData.brBarFace);
    HGDIOBJ hOldFont = ::SelectObject(hdc, g_razpGlobalData.fontBold.GetSafeHandle());
    COLORREF clrOld = ::SetTextColor(hdc, g_razpGlobalData.clrBarText);
    int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    CRect rectText = rectCaption;
    // Indents the text two pixels on either side; vertical centring in DrawText works only
    // together with DT_SINGLELINE.
    rectText.DeflateRect(2, 0);
    ::DrawTextA(hdc, strCaption, strCaption.GetLength(), &rectText, DT_SINGLELINE | DT_VCENTER);
    ::SetBkMode(hdc, nOldMode);
    ::SetTextColor(hdc, clrOld);
    ::SelectObject(hdc, hOldFont);
}

BOOL CRAZPVisualManager::FillCheckedButtonArea(CDC* pDC, CRect rect, CRAZPButton* pButton)
{
    if (pButton != NULL && pButton->IsChecked()) {
        // Keeps the outer pixel ring free for the border.
        rect.DeflateRect(1, 1);
        pDC->FillRect(rect, &g_razpGlobalData.brLight);
    }
    return TRUE;
}

BOOL CRAZPVisualManager::DrawToggleButtonBorder(CDC* pDC, CRect& rect, CRAZPButton* pButton, UINT)
{
    if (pButton == NULL)
        return TRUE;
    // Checked wins over highlighted; a button that is neither gets no border.
    if (pButton->IsChecked())
        Sunken(pDC, rect);
    else if (pButton->IsHighlighted())
        Raised(pDC, rect);
    return TRUE;
}

void CRAZPVisualManager::FillParentBackground(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
}

void CRAZPVisualManager::DrawButtonRaisedFrame(CDC* pDC, CRect rect)
{
    Frame(pDC, rect, g_razpGlobalData.clrBarLight, g_razpGlobalData.clrBarDkShadow);
    rect.DeflateRect(1, 1);
    Raised(pDC, rect);
}

void CRAZPVisualManager::FillButtonTransparentBackground(CDC* pDC, CRect rect,
                                                         CRAZPButton* pButton)
{
    // Without a transparent button that has a window there is no parent to imitate, so the plain
    // button face is used.
    if (pButton == NULL || !pButton->m_bTransparent || pButton->GetSafeHwnd() == NULL) {
        pDC->FillRect(rect, &g_razpGlobalData.brBtnFace);
        return;
    }
    HWND hwndParent = ::GetParent(pButton->GetSafeHwnd());
    if (hwndParent == NULL) {
        pDC->FillRect(rect, &g_razpGlobalData.brBtnFace);
        return;
    }
    CRect rectParent;
    ::GetClientRect(hwndParent, &rectParent);
    ::MapWindowPoints(hwndParent, pButton->GetSafeHwnd(), (LPPOINT)&rectParent, 2);
    // The parent's whole client area is passed in button coordinates, so a pattern stays aligned
    // with the parent. A button at 30,10 in a 200 by 100 parent gets -30,-10,170,90.
    FillParentBackground(pDC, rectParent);
}

void CRAZPVisualManager::DrawButtonPushedFrame(CDC* pDC, CRect rect, CRAZPButton* pButton)
{
    // Both conditions are needed: a button that is pushed but not highlighted is drawn raised.
    if (pButton != NULL && pButton->IsPushed() && pButton->IsHighlighted()) {
        Frame(pDC, rect, g_razpGlobalData.clrBarDkShadow, g_razpGlobalData.clrBarLight);
        rect.DeflateRect(1, 1);
        Sunken(pDC, rect);
    } else {
        Frame(pDC, rect, g_razpGlobalData.clrBarLight, g_razpGlobalData.clrBarDkShadow);
        rect.DeflateRect(1, 1);
        Raised(pDC, rect);
    }
}

BOOL CRAZPVisualManager::GetToolTipParams(CRAZPToolTipParams& params, UINT)
{
    params.m_bBallonTooltip = 0;
    params.m_bDrawIcon = 1;
    params.m_bDrawDescription = 1;
    params.m_nMaxDescrWidth = 200;
    params.m_bRoundedCorners = 0;
    params.m_bBoldLabel = 1;
    // RGB never yields -1, so this value cannot be mistaken for a real colour.
    params.m_clrFill = -1;
    params.m_clrFillGradient = -1;
    params.m_nGradientAngle = -1;
    params.m_clrText = -1;
    params.m_clrBorder = -1;
    params.m_bDrawSeparator = 1;
    params.m_bVislManagerTheme = 0;
    return TRUE;
}
