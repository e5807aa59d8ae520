// The toolkit's colour dialog, its two pages, the embedded sheet and the
// eye-dropper overlay.
#include "RAZPColorDialog.h"

#include <algorithm>

#include <stdio.h>

#include "RAZPDibBits.h"
#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPLocalResource.h"
#include "RAZPNotify.h"
#include "RAZPRecurringNotice.h"
#include "../../res/toolkit/controls2_ids.h"

// Lets the user choose a colour from a hexagon, a grey scale, RGB or HLS numbers, a luminance bar
// or a pixel of the screen. CRAZPColorDialog holds the choice in m_NewColor; the pages hand their
// picks to SetNewColor and bring each other into line through the dialog. CPropertySheetCtrl
// embeds both pages as a child window. For the eye-dropper, OnColorSelect runs its own message
// loop while a CScreenWnd shows a copy of the desktop and forwards the mouse to the dialog. Hue,
// lightness and saturation are fractions in calculations and whole numbers up to 255 in the edits.
int RAZPColorFractionToByte(double dbl)
{
    // Adding 0.5 before the cast rounds to the nearest number: 0.5 gives 127.5 + 0.5 = 128. A
    // fraction above 1, such as 1.2, gives 306 and is cut to 255 below.
    int n = (int)(dbl * 255. + 0.5);
    if (n < 0)
        return 0;
    if (n > 255)
        return 255;
    return n;
}

double RAZPColorByteToFraction(int n)
{
    // Takes the middle of the number's step: 0 becomes about 0.002 and 254 about 0.998. For 255
    // the result would be about 1.002, hence the cap at 1.
    double dbl = ((double)n + 0.5) / 255.;
    return dbl > 1. ? 1. : dbl;
}

// Ctrl+C or Ctrl+Insert: the colour dialog copies its colour. Ctrl as it
// was when the key was typed (the thread's key state follows the messages
// it takes; the keyboard may have moved on, as in keys typed in one burst).
static BOOL IsCopyColorKey(const MSG* pMsg)
{
    return pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0 &&
           (pMsg->wParam == 'C' || pMsg->wParam == VK_INSERT);
}

// A hue, lightness or saturation field's value outside 0..254 counts as 255.
static int LimitHLSValue(int n)
{
    return n < 0 || n > 254 ? 255 : n;
}

// ---------------------------------------------------------------------------
// CPropertySheetCtrl
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropertySheetCtrl, CPropertySheet)

BEGIN_MESSAGE_MAP(CPropertySheetCtrl, CPropertySheet)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPropertySheetCtrl::CPropertySheetCtrl(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_hAccel(NULL)
{
}

CPropertySheetCtrl::~CPropertySheetCtrl()
{
}

BOOL CPropertySheetCtrl::OnInitDialog()
{
    BOOL bResult = CPropertySheet::OnInitDialog();
    // Lets the dialog's Tab key handling go into the sheet and reach the controls of its pages, as
    // the sheet is itself a child window.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    AdjustLayout();
    return bResult;
}

BOOL CPropertySheetCtrl::PreTranslateMessage(MSG* pMsg)
{
    // m_hAccel starts as NULL, and then this step is skipped. With a table set, accelerators come
    // before the other key handling.
    if (m_hAccel != NULL && ::TranslateAccelerator(m_hWnd, m_hAccel, pMsg))
        return TRUE;
    // The dialog's copy keys go on to the dialog: the sheet's dialog-message
    // test would take them from the pages' controls.
    if (IsCopyColorKey(pMsg))
        return FALSE;
    return CPropertySheet::PreTranslateMessage(pMsg);
}

BOOL CPropertySheetCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    if (pNMHDR != NULL && pNMHDR->code == TCN_SELCHANGE)
        AdjustLayout();
    return CPropertySheet::OnNotify(wParam, lParam, pResult);
}

void CPropertySheetCtrl::PostNcDestroy()
{
    // The base class comes first, because no member may be touched once the object has deleted
    // itself. The sheet must therefore be created with new.
    CPropertySheet::PostNcDestroy();
    // A modeless sheet (the embedded one always is) owns itself.
    if (m_bModeless)
        delete this;
}

void CPropertySheetCtrl::OnSize(UINT nType, int cx, int cy)
{
    CPropertySheet::OnSize(nType, cx, cy);
    AdjustLayout();
}

void CPropertySheetCtrl::AdjustLayout()
{
    // Size messages can arrive while the sheet is still being created, before the tab control
    // exists.
    if (GetSafeHwnd() == NULL)
        return;
    CWnd* pTab = GetTabControl();
    if (pTab == NULL || pTab->GetSafeHwnd() == NULL)
        return;

    CRect rectClient;
    GetClientRect(rectClient);
    // The tab control fills the whole sheet, leaving no room for the buttons of an ordinary
    // property sheet.
    pTab->SetWindowPos(NULL, 0, 0, rectClient.Width(), rectClient.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);

    int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    for (int i = 0; i < GetPageCount(); i++)
    {
        CPropertyPage* pPage = GetPage(i);
        // A page gets its window when it is first shown, so a page not yet visited is passed over.
        if (pPage == NULL || pPage->GetSafeHwnd() == NULL)
            continue;
        CRect rectPage;
        pPage->GetWindowRect(rectPage);
        // The tab control lies at 0, 0 of the sheet, so a position within it also serves as the
        // position within the sheet that SetWindowPos expects.
        pTab->ScreenToClient(rectPage);
        // The page keeps its corner and changes size alone. With a client area of 300 by 200,
        // edges of 2 and the page's top at 24, it becomes 294 wide and 174 high.
        pPage->SetWindowPos(NULL, rectPage.left, rectPage.top, rectClient.Width() - 3 * cxEdge,
                            rectClient.Height() - rectPage.top - cyEdge,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// ---------------------------------------------------------------------------
// CColorPage1
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CColorPage1, CPropertyPage)

BEGIN_MESSAGE_MAP(CColorPage1, CPropertyPage)
    ON_BN_CLICKED(IDC_RAZP_COLOR_GREYS, OnGreyscale)
    ON_BN_CLICKED(IDC_RAZP_COLOR_HEXAGON, OnHexColor)
    ON_BN_DOUBLECLICKED(IDC_RAZP_COLOR_GREYS, OnDoubleClickedColor)
    ON_BN_DOUBLECLICKED(IDC_RAZP_COLOR_HEXAGON, OnDoubleClickedColor)
END_MESSAGE_MAP()

CColorPage1::CColorPage1() : CPropertyPage(IDD_RAZP_COLOR_PAGE1), m_pDialog(NULL)
{
}

void CColorPage1::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RAZP_COLOR_HEXAGON, m_hexpicker);
    DDX_Control(pDX, IDC_RAZP_COLOR_GREYS, m_hexpicker_greyscale);
}

BOOL CColorPage1::OnInitDialog()
{
    // The base class runs the data exchange that attaches both pickers to their windows, so it
    // comes before they are set up.
    CPropertyPage::OnInitDialog();
    CPalette* pPalette = m_pDialog != NULL ? m_pDialog->GetPalette() : NULL;
    m_hexpicker.SetPalette(pPalette);
    m_hexpicker.SetMode(CRAZPColorPickerCtrl::HEX);
    m_hexpicker_greyscale.SetPalette(pPalette);
    m_hexpicker_greyscale.SetMode(CRAZPColorPickerCtrl::HEX_GREYSCALE);
    return TRUE;
}

void CColorPage1::OnHexColor()
{
    if (m_pDialog == NULL)
        return;
    COLORREF color = m_hexpicker.GetColor();
    m_pDialog->SetNewColor(color);
    // Page 2 and the grey picker follow the choice, so that switching page or picker continues
    // from the same colour.
    m_pDialog->SetPage2Color(GetRValue(color), GetGValue(color), GetBValue(color));
    m_hexpicker_greyscale.SetRGB(GetRValue(color), GetGValue(color), GetBValue(color));
    m_hexpicker_greyscale.Invalidate();
}

void CColorPage1::OnGreyscale()
{
    if (m_pDialog == NULL)
        return;
    // Cuts the fraction off where RAZPColorFractionToByte would round: a luminance of 0.5 gives
    // 127 here. The same value in all three channels makes the grey.
    BYTE v = (BYTE)(int)(m_hexpicker_greyscale.GetLuminance() * 255.);
    COLORREF color = RGB(v, v, v);
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPage2Color(v, v, v);
    m_hexpicker.SetRGB(v, v, v);
    m_hexpicker.Invalidate();
}

void CColorPage1::OnDoubleClickedColor()
{
    // Sets no colour itself: the dialog closes with what SetNewColor last received.
    if (m_pDialog != NULL)
        m_pDialog->EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CColorPage2
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CColorPage2, CPropertyPage)

BEGIN_MESSAGE_MAP(CColorPage2, CPropertyPage)
    ON_EN_CHANGE(IDC_RAZP_COLOR_RED, OnRGBChanged)
    ON_EN_CHANGE(IDC_RAZP_COLOR_GREEN, OnRGBChanged)
    ON_EN_CHANGE(IDC_RAZP_COLOR_BLUE, OnRGBChanged)
    ON_EN_CHANGE(IDC_RAZP_COLOR_LUM, OnHLSChanged)
    ON_EN_CHANGE(IDC_RAZP_COLOR_SAT, OnHLSChanged)
    ON_EN_CHANGE(IDC_RAZP_COLOR_HUE, OnHLSChanged)
    ON_BN_CLICKED(IDC_RAZP_COLOR_LUMBAR, OnLuminance)
    ON_BN_CLICKED(IDC_RAZP_COLOR_PICKER, OnColour)
    ON_BN_DOUBLECLICKED(IDC_RAZP_COLOR_PICKER, OnDoubleClickedColor)
END_MESSAGE_MAP()

CColorPage2::CColorPage2()
    : CPropertyPage(IDD_RAZP_COLOR_PAGE2),
      m_pDialog(NULL),
      m_r(0), m_b(0), m_g(0), m_l(0), m_h(0), m_s(0),
      m_bIsReady(FALSE),
      m_bInUpdate(FALSE)
{
}

void CColorPage2::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RAZP_COLOR_LUMBAR, m_wndLum);
    DDX_Control(pDX, IDC_RAZP_COLOR_PICKER, m_wndColorPicker);
    // When the edits are filled, each write raises a change notice at once, which is why
    // m_bInUpdate or m_bIsReady has to hold back the handlers during an exchange.
    DDX_Text(pDX, IDC_RAZP_COLOR_RED, m_r);
    DDX_Text(pDX, IDC_RAZP_COLOR_BLUE, m_b);
    DDX_Text(pDX, IDC_RAZP_COLOR_GREEN, m_g);
    DDX_Text(pDX, IDC_RAZP_COLOR_LUM, m_l);
    DDX_Text(pDX, IDC_RAZP_COLOR_HUE, m_h);
    DDX_Text(pDX, IDC_RAZP_COLOR_SAT, m_s);
}

BOOL CColorPage2::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    CPalette* pPalette = m_pDialog != NULL ? m_pDialog->GetPalette() : NULL;
    m_wndColorPicker.SetPalette(pPalette);
    m_wndColorPicker.SetMode(CRAZPColorPickerCtrl::PICKER);

    double H = 0., L = 0., S = 0.;
    // The bar starts from the colour the picker already has, which Setup may have stored before
    // this page had a window.
    m_wndColorPicker.GetHLS(H, L, S);

    m_wndLum.SetPalette(pPalette);
    m_wndLum.SetMode(CRAZPColorPickerCtrl::LUMINANCE);
    m_wndLum.SetHLS(H, L, S, TRUE);
    m_wndLum.SetLuminanceBarWidth(14);

    CRAZPSenderGuard guard(this);
    for (int nID = IDC_RAZP_COLOR_SPIN_FIRST; nID <= IDC_RAZP_COLOR_SPIN_LAST; nID++)
    {
        HWND hSpin = ::GetDlgItem(m_hWnd, nID);
        // The low word is the upper limit and the high word the lower, so this is the range 0 to
        // 255. A false result ends the set-up before the page is used again.
        if (hSpin != NULL && !RAZPSendNotice(guard, hSpin, UDM_SETRANGE, 0, MAKELONG(255, 0)))
            return FALSE;
    }

    // Set last: the first filling of the edits above raises change notices too, and the handlers
    // ignore them while this is FALSE.
    m_bIsReady = TRUE;
    return TRUE;
}

void CColorPage2::Setup(int R, int G, int B)
{
    double H = 0., S = 0., L = 0.;
    // Mind the order of the arguments: RGBToHLS fills H, S, L, while SetHLS, GetHLS and HLSToRGB
    // take H, L, S. Both orders compile, as all are doubles.
    CRAZPDrawManager::RGBToHLS(RGB(R, G, B), H, S, L);
    m_wndColorPicker.SetHLS(H, L, S, TRUE);
    m_wndLum.SetHLS(H, L, S, TRUE);

    m_r = R;
    m_g = G;
    m_b = B;
    m_h = RAZPColorFractionToByte(H);
    m_l = RAZPColorFractionToByte(L);
    m_s = RAZPColorFractionToByte(S);

    // Before the page is first shown it has no edits. The members keep the values, and the
    // exchange in OnInitDialog shows them later.
    if (GetSafeHwnd() != NULL)
    {
        // Writing the edits must not come back as a change typed by the user.
        BOOL bInUpdate = m_bInUpdate;
        m_bInUpdate = TRUE;
        UpdateData(FALSE);
        // The earlier value comes back rather than FALSE, so a call made during another update
        // does not switch the change handlers on too soon.
        m_bInUpdate = bInUpdate;
    }
}

BOOL CColorPage2::EditsHaveText(int nID1, int nID2, int nID3)
{
    const int ids[3] = { nID1, nID2, nID3 };
    for (int nID : ids)
    {
        HWND hEdit = ::GetDlgItem(m_hWnd, nID);
        // An edit is empty for a moment while the user replaces its number. Reading it then would
        // make the number exchange fail with a message box.
        if (hEdit == NULL || ::GetWindowTextLength(hEdit) == 0)
            return FALSE;
    }
    return TRUE;
}

void CColorPage2::OnRGBChanged()
{
    // Drops notices raised by the page's own writing, those from before the set-up is complete,
    // and those with no dialog to receive the colour.
    if (m_bInUpdate || !m_bIsReady || m_pDialog == NULL)
        return;
    if (!EditsHaveText(IDC_RAZP_COLOR_RED, IDC_RAZP_COLOR_GREEN, IDC_RAZP_COLOR_BLUE))
        return;
    // Text that is no number ends the handler here, with the colour and the other edits as they
    // were.
    if (!UpdateData(TRUE))
        return;

    m_bInUpdate = TRUE;

    // At most 255; the colour takes each value's low byte.
    m_r = std::min(m_r, 255);
    // An entry of 300 becomes 255, and UpdateData(FALSE) below writes the lowered number back into
    // the edit.
    m_g = std::min(m_g, 255);
    m_b = std::min(m_b, 255);

    COLORREF color = RGB((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPage1Color((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);

    double H = 0., S = 0., L = 0.;
    CRAZPDrawManager::RGBToHLS(color, H, S, L);
    // The typed RGB values lead here and the HLS members are derived from them; OnHLSChanged works
    // the other way round.
    m_h = RAZPColorFractionToByte(H);
    m_l = RAZPColorFractionToByte(L);
    m_s = RAZPColorFractionToByte(S);
    UpdateData(FALSE);

    m_wndColorPicker.SetHLS(H, L, S, TRUE);
    m_wndLum.SetHLS(H, L, S, TRUE);

    m_bInUpdate = FALSE;
}

void CColorPage2::OnHLSChanged()
{
    if (m_bInUpdate || !m_bIsReady || m_pDialog == NULL)
        return;
    if (!EditsHaveText(IDC_RAZP_COLOR_LUM, IDC_RAZP_COLOR_SAT, IDC_RAZP_COLOR_HUE))
        return;
    if (!UpdateData(TRUE))
        return;

    m_bInUpdate = TRUE;

    m_h = LimitHLSValue(m_h);
    m_s = LimitHLSValue(m_s);
    m_l = LimitHLSValue(m_l);

    // The edits hold whole numbers and HLSToRGB wants fractions.
    double H = RAZPColorByteToFraction(m_h);
    double L = RAZPColorByteToFraction(m_l);
    double S = RAZPColorByteToFraction(m_s);

    COLORREF color = CRAZPDrawManager::HLSToRGB(H, L, S);
    // Only the RGB members are derived. The HLS members keep the limited entries, since working
    // them out again from rounded RGB could change a number while the user types it.
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    UpdateData(FALSE);

    m_pDialog->SetNewColor(color);
    m_pDialog->SetPage1Color((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);

    m_wndColorPicker.SetHLS(H, L, S, TRUE);
    m_wndLum.SetHLS(H, L, S, TRUE);

    m_bInUpdate = FALSE;
}

void CColorPage2::OnLuminance()
{
    if (m_pDialog == NULL)
        return;
    double H = 0., L = 0., S = 0.;
    m_wndLum.GetHLS(H, L, S);
    // The bar supplies the lightness alone, with -1 in the places of hue and saturation. The
    // complete colour is then read back from the picker, which thus has to be set first.
    m_wndColorPicker.SetHLS(-1, L, -1, TRUE);

    // Must be TRUE before UpdateData(FALSE) below, or the written edits would start OnRGBChanged
    // and OnHLSChanged.
    m_bInUpdate = TRUE;
    m_wndColorPicker.GetHLS(H, L, S);
    m_h = RAZPColorFractionToByte(H);
    m_l = RAZPColorFractionToByte(L);
    m_s = RAZPColorFractionToByte(S);

    COLORREF color = CRAZPDrawManager::HLSToRGB(H, L, S);
    m_pDialog->SetNewColor(color);
    m_r = GetRValue(color);
    m_g = GetGValue(color);
    m_b = GetBValue(color);
    m_pDialog->SetPage1Color((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    UpdateData(FALSE);
    m_bInUpdate = FALSE;
}

void CColorPage2::OnColour()
{
    if (m_pDialog == NULL)
        return;
    double H = 0., L = 0., S = 0.;
    m_wndColorPicker.GetHLS(H, L, S);
    // The reverse of OnLuminance: the picker supplies hue and saturation, and -1 stands in the
    // place of the lightness.
    m_wndLum.SetHLS(H, -1, S, FALSE);

    COLORREF colorField = m_wndColorPicker.GetColor();
    m_r = GetRValue(colorField);
    m_g = GetGValue(colorField);
    m_b = GetBValue(colorField);
    m_wndLum.Invalidate();

    m_bInUpdate = TRUE;
    m_h = RAZPColorFractionToByte(H);
    m_l = RAZPColorFractionToByte(L);
    m_s = RAZPColorFractionToByte(S);

    COLORREF color = CRAZPDrawManager::HLSToRGB(H, L, S);
    m_pDialog->SetNewColor(color);
    m_pDialog->SetPage1Color((BYTE)m_r, (BYTE)m_g, (BYTE)m_b);
    UpdateData(FALSE);
    m_bInUpdate = FALSE;
}

void CColorPage2::OnDoubleClickedColor()
{
    if (m_pDialog != NULL)
        m_pDialog->EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CScreenWnd
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CScreenWnd, CWnd)
    ON_WM_MOUSEACTIVATE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CScreenWnd::CScreenWnd() : m_hwndColorDlg(NULL), m_hbmpScreen(NULL), m_pScreenBits(NULL), m_rectScreen(0, 0, 0, 0)
{
}

CScreenWnd::~CScreenWnd()
{
    // The pixel pointer belongs to this bitmap, so it is not freed separately.
    if (m_hbmpScreen != NULL)
        ::DeleteObject(m_hbmpScreen);
}

BOOL CScreenWnd::Create(CRAZPColorDialog* pColorDlg)
{
    // Keeps the window handle and not the object pointer, so that ForwardToDialog can ask Windows
    // whether the dialog still exists.
    m_hwndColorDlg = pColorDlg != NULL ? pColorDlg->GetSafeHwnd() : NULL;

    CRect rect;
    ::GetWindowRect(::GetDesktopWindow(), rect);
    // The desktop as it is now, before the overlay covers it.
    CopyScreen(rect);

    HCURSOR hCursor = pColorDlg != NULL ? pColorDlg->GetPickerCursor() : NULL;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS, hCursor, (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    // Shown without taking the activation: the dialog keeps the keyboard
    // focus (of the system and of the display server) while the overlay
    // lives and after it goes, so that keys reach the dialog at once
    // wherever the pick left the mouse.
    if (!CreateEx(0, lpszClass, _T(""), WS_POPUP, rect, NULL, 0))
        return FALSE;
    ShowWindow(SW_SHOWNA);
    return TRUE;
}

BOOL CScreenWnd::CopyScreen(const CRect& rectScreen)
{
    if (rectScreen.IsRectEmpty())
        return FALSE;
    COLORREF* pBits = NULL;
    HBITMAP hbmp = RAZPCreateDIB32(rectScreen.Width(), rectScreen.Height(), &pBits);
    if (hbmp == NULL || pBits == NULL)
    {
        if (hbmp != NULL)
            ::DeleteObject(hbmp);
        return FALSE;
    }
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdcMem = ::CreateCompatibleDC(hdcScreen);
    BOOL bCopied = FALSE;
    if (hdcMem != NULL)
    {
        HGDIOBJ hOld = ::SelectObject(hdcMem, hbmp);
        // The source starts at the rectangle's own corner, while the copy starts at 0, 0.
        // GetScreenColor has to subtract that corner again.
        bCopied = ::BitBlt(hdcMem, 0, 0, rectScreen.Width(), rectScreen.Height(), hdcScreen, rectScreen.left,
                           rectScreen.top, SRCCOPY);
        ::SelectObject(hdcMem, hOld);
        ::DeleteDC(hdcMem);
    }
    ::ReleaseDC(NULL, hdcScreen);
    ::GdiFlush();
    // The flush above completes pending drawing, so the pixels can be read directly through pBits
    // afterwards.
    if (!bCopied)
    {
        ::DeleteObject(hbmp);
        return FALSE;
    }
    // The members are set after full success. On failure they stay NULL, OnPaint draws nothing,
    // and the dialog reads colours from the screen itself.
    m_hbmpScreen = hbmp;
    m_pScreenBits = pBits;
    m_rectScreen = rectScreen;
    return TRUE;
}

COLORREF CScreenWnd::GetScreenColor(CPoint ptScreen) const
{
    if (m_pScreenBits == NULL || !m_rectScreen.PtInRect(ptScreen))
        return CLR_INVALID;
    // Bottom-up rows of blue, green, red.
    const int x = ptScreen.x - m_rectScreen.left;
    // The top line of the screen is the last row in memory: with a height of 1080 and top 0, y = 0
    // gives row 1079.
    const int y = m_rectScreen.Height() - 1 - (ptScreen.y - m_rectScreen.top);
    const COLORREF px = m_pScreenBits[(size_t)y * (size_t)m_rectScreen.Width() + (size_t)x];
    // A COLORREF has red in its lowest byte and the bitmap has blue there, so the channels change
    // places: 0x00FF8040 gives RGB(255, 128, 64).
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

static void ForwardToDialog(CWnd* pFrom, HWND hwndDlg, UINT message, UINT nFlags, CPoint point)
{
    // The dialog can be destroyed while the overlay still stands, so the handle is tested before
    // use.
    if (hwndDlg == NULL || !::IsWindow(hwndDlg))
        return;
    // Goes from overlay to screen to dialog coordinates. A point left of or above the dialog is
    // negative; the casts to 16 bits keep it so, -20 travelling as 0xFFEC.
    pFrom->ClientToScreen(&point);
    ::ScreenToClient(hwndDlg, &point);
    ::SendMessage(hwndDlg, message, nFlags, MAKELPARAM((WORD)(short)point.x, (WORD)(short)point.y));
}

void CScreenWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    ForwardToDialog(this, m_hwndColorDlg, WM_MOUSEMOVE, nFlags, point);
}

void CScreenWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The dialog's handler clears m_bPickerMode and so ends the loop in OnColorSelect. The overlay
    // is not destroyed from inside its own handler.
    ForwardToDialog(this, m_hwndColorDlg, WM_LBUTTONDOWN, nFlags, point);
}

int CScreenWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    // The press is still delivered and can pick a colour; it just does not activate the overlay.
    return MA_NOACTIVATE;
}

BOOL CScreenWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CScreenWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so no plain fill flashes up before OnPaint draws the copy.
    return TRUE;
}

void CScreenWnd::OnPaint()
{
    // Made before the test below, since it marks the area as painted. Without it Windows would
    // keep sending paint messages.
    CPaintDC dc(this);
    if (m_hbmpScreen == NULL)
        return;
    // The client area lies on the screen rectangle that was copied.
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dc))
        return;
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_hbmpScreen);
    const CRect& rectPaint = dc.m_ps.rcPaint;
    dc.BitBlt(rectPaint.left, rectPaint.top, rectPaint.Width(), rectPaint.Height(), &dcMem, rectPaint.left,
              rectPaint.top, SRCCOPY);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
}

// ---------------------------------------------------------------------------
// CRAZPColorDialog
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPColorDialog, CRAZPDialog)
    ON_BN_CLICKED(IDC_RAZP_COLOR_EYEDROPPER, OnColorSelect)
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRAZPColorDialog::CRAZPColorDialog(COLORREF clrInit, DWORD /*dwFlags*/, CWnd* pParentWnd, HPALETTE hPal)
    : CRAZPDialog(IDD_RAZP_COLOR_DIALOG, pParentWnd),
      m_pPropSheet(NULL),
      m_pColourSheetOne(NULL),
      m_pColourSheetTwo(NULL),
      m_CurrentColor(clrInit),
      m_NewColor(clrInit),
      m_pPalSys(NULL),
      m_bIsMyPalette(TRUE),
      m_bPickerMode(FALSE),
      m_hcurPicker(NULL),
      m_pScreenWnd(NULL)
{
    // The template is a toolkit resource.
    m_bIsLocal = TRUE;
    if (hPal != NULL)
    {
        // The caller's palette: wrapped, never deleted here.
        m_pPalSys = new CPalette;
        m_pPalSys->Attach(hPal);
        m_bIsMyPalette = FALSE;
    }
}

CRAZPColorDialog::~CRAZPColorDialog()
{
    // The sheet does not own the pages added to it, so they are deleted here. They stay NULL when
    // the system dialog was used instead.
    delete m_pColourSheetOne;
    delete m_pColourSheetTwo;
    if (m_pPalSys != NULL)
    {
        // A CPalette deletes the handle it holds, so the caller's palette must be detached first.
        if (!m_bIsMyPalette)
            m_pPalSys->Detach();
        delete m_pPalSys;
        m_pPalSys = NULL;
    }
}

void CRAZPColorDialog::DoDataExchange(CDataExchange* pDX)
{
    CRAZPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RAZP_COLOR_EYEDROPPER, m_btnColorSelect);
    DDX_Control(pDX, IDC_RAZP_COLOR_SHEET_AREA, m_wndStaticPlaceHolder);
    // Page 2 has a control with the same id. The two do not clash, because each exchange searches
    // its own window.
    DDX_Control(pDX, IDC_RAZP_COLOR_PICKER, m_wndColors);
}

void CRAZPColorDialog::RebuildPalette()
{
    const int nEntries = 256;
    // LOGPALETTE already contains one entry, so the block has room for one more than needed.
    size_t cb = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * nEntries;
    LOGPALETTE* pLogPalette = (LOGPALETTE*)calloc(1, cb);
    if (pLogPalette == NULL)
        return;
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = nEntries;

    CClientDC dc(this);
    ::GetSystemPaletteEntries(dc.GetSafeHdc(), 0, nEntries, pLogPalette->palPalEntry);

    // Reuses the CPalette object and replaces its handle alone, so the pointers given to the
    // pickers stay valid. Call this for the dialog's own palette only, as the old handle is
    // deleted.
    if (m_pPalSys == NULL)
        m_pPalSys = new CPalette;
    else
        m_pPalSys->DeleteObject();
    m_pPalSys->CreatePalette(pLogPalette);
    free(pLogPalette);
}

int CRAZPColorDialog::RunSystemColorDialog()
{
    CColorDialog dlg(m_CurrentColor, CC_FULLOPEN | CC_ANYCOLOR, NULL);
    int nResult = (int)dlg.DoModal();
    // The colour is stored whatever button closed the dialog; the returned result tells whether it
    // was accepted.
    m_NewColor = dlg.GetColor();
    return nResult;
}

BOOL CRAZPColorDialog::OnInitDialog()
{
    CRAZPLocalResource locaRes;

    CRAZPDialog::OnInitDialog();

    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != NULL && pMainWnd->GetSafeHwnd() != NULL &&
        (pMainWnd->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    if (g_razpGlobalData.nBitsPerPixel < 8)
    {
        // Too few colours for the pickers: the system dialog chooses.
        EndDialog(RunSystemColorDialog());
        // Neither sheet nor pages exist in this case, so the code that uses them has to allow for
        // NULL.
        return TRUE;
    }

    if (m_pPalSys == NULL)
    {
        RebuildPalette();
        m_bIsMyPalette = TRUE;
    }

    m_wndColors.SetMode(CRAZPColorPickerCtrl::CURRENT);
    m_wndColors.SetPalette(m_pPalSys);
    m_wndColors.SetInitialColor(m_CurrentColor);
    m_wndColors.SetColorInvalidate(m_NewColor);

    m_pPropSheet = new CPropertySheetCtrl(_T(""), this);
    m_pColourSheetOne = new CColorPage1;
    // Set before the sheet is created, because the page's OnInitDialog takes the palette from the
    // dialog.
    m_pColourSheetOne->m_pDialog = this;
    m_pColourSheetTwo = new CColorPage2;
    m_pColourSheetTwo->m_pDialog = this;
    m_pPropSheet->AddPage(m_pColourSheetOne);
    m_pPropSheet->AddPage(m_pColourSheetTwo);

    if (m_pPropSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0))
    {
        CRect rect;
        // The static control marks the place of the sheet in the template. Its screen rectangle is
        // converted because the sheet is positioned inside the dialog.
        m_wndStaticPlaceHolder.GetWindowRect(rect);
        ScreenToClient(rect);
        m_pPropSheet->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    else
    {
        delete m_pPropSheet;
        m_pPropSheet = NULL;
    }

    BYTE R = GetRValue(m_CurrentColor);
    BYTE G = GetGValue(m_CurrentColor);
    BYTE B = GetBValue(m_CurrentColor);
    SetPage1Color(R, G, B);
    SetPage2Color(R, G, B);

    m_btnColorSelect.SetImage(IDB_RAZP_COLOR_EYEDROPPER);
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(IDC_RAZP_COLOR_PICK_CURSOR), RT_GROUP_CURSOR);
    m_hcurPicker = ::LoadCursor(hInst, MAKEINTRESOURCE(IDC_RAZP_COLOR_PICK_CURSOR));
    return TRUE;
}

BOOL CRAZPColorDialog::PreTranslateMessage(MSG* pMsg)
{
    if (IsCopyColorKey(pMsg))
    {
        if (OpenClipboard())
        {
            ::EmptyClipboard();
            char szText[64];
            // The longest text, RGB (255, 255, 255), has 19 characters and a closing zero, well
            // within the 64.
            int nLen = snprintf(szText, sizeof(szText), "RGB (%d, %d, %d)", GetRValue(m_NewColor),
                                GetGValue(m_NewColor), GetBValue(m_NewColor));
            HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, (SIZE_T)nLen + 1);
            if (hMem != NULL)
            {
                LPSTR pText = (LPSTR)::GlobalLock(hMem);
                if (pText != NULL)
                {
                    memcpy(pText, szText, (size_t)nLen + 1);
                    ::GlobalUnlock(hMem);
                    // On success the clipboard owns the memory and it must not be freed here.
                    // After a failure it is still the dialog's to free.
                    if (::SetClipboardData(CF_TEXT, hMem) == NULL)
                        ::GlobalFree(hMem);
                }
                else
                    ::GlobalFree(hMem);
            }
            ::CloseClipboard();
        }
    }
    // The key is passed on even after the copy, so a focused edit still gets its own Ctrl+C.
    return CRAZPDialog::PreTranslateMessage(pMsg);
}

void CRAZPColorDialog::SetNewColor(COLORREF rgb)
{
    m_NewColor = rgb;
    // On an 8-bit display the sample shows the nearest palette entry, while m_NewColor above keeps
    // the exact colour.
    if (g_razpGlobalData.nBitsPerPixel == 8 && m_pPalSys != NULL && m_pPalSys->GetSafeHandle() != NULL)
        m_wndColors.SetColorInvalidate(PALETTEINDEX(m_pPalSys->GetNearestPaletteIndex(rgb)));
    else
        m_wndColors.SetColorInvalidate(rgb);
    if (m_wndColors.GetSafeHwnd() != NULL)
    {
        m_wndColors.Invalidate();
        // Paints at once, as paint messages otherwise wait behind mouse messages and the sample
        // would lag during picking.
        m_wndColors.UpdateWindow();
    }
}

void CRAZPColorDialog::SetPage1Color(BYTE R, BYTE G, BYTE B)
{
    if (m_pColourSheetOne == NULL)
        return;
    m_pColourSheetOne->m_hexpicker.SetRGB(R, G, B);
    m_pColourSheetOne->m_hexpicker_greyscale.SetRGB(R, G, B);
}

void CRAZPColorDialog::SetPage2Color(BYTE R, BYTE G, BYTE B)
{
    if (m_pColourSheetTwo != NULL)
        m_pColourSheetTwo->Setup(R, G, B);
}

// Whether a press is the second of a double click on the button whose click
// came at the time given: a press on that button within the double-click
// time. The press's point is its own (the message's coordinates, in the
// client area of the window it went to), not the cursor's as the message
// was queued.
static BOOL IsSecondClick(const MSG& msg, DWORD dwFirstTime, HWND hwndButton)
{
    // The unsigned difference stays right when the clock wraps: 0x00000064 - 0xFFFFFF00 is 0x164,
    // or 356 ms.
    if (msg.time - dwFirstTime > ::GetDoubleClickTime() || hwndButton == NULL || msg.hwnd == NULL)
        return FALSE;
    // The casts to short keep negative coordinates, which a press outside the window's client area
    // can have.
    POINT pt = {(short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam)};
    ::ClientToScreen(msg.hwnd, &pt);
    RECT rectButton;
    return ::GetWindowRect(hwndButton, &rectButton) && ::PtInRect(&rectButton, pt);
}

void CRAZPColorDialog::OnColorSelect()
{
    // The loop below dispatches messages, so another click on the button could arrive here while
    // picking is under way.
    if (m_bPickerMode)
        return;
    CWinThread* pThread = AfxGetThread();
    if (pThread == NULL)
        return;

    // The click on the button that starts picking (the message being
    // handled): a second press of a double click on the button is no pick.
    const DWORD dwStartTime = (DWORD)::GetMessageTime();
    const HWND hwndButton = ::GetDlgItem(GetSafeHwnd(), IDC_RAZP_COLOR_EYEDROPPER);
    BOOL bSecondClickPossible = TRUE;

    ::SetCursor(m_hcurPicker);
    m_bPickerMode = TRUE;

    CScreenWnd* pScreenWnd = new CScreenWnd;
    if (!pScreenWnd->Create(this))
    {
        // Without the overlay nothing could end the picking: give up.
        delete pScreenWnd;
        m_bPickerMode = FALSE;
        return;
    }
    m_pScreenWnd = pScreenWnd;

    SetForegroundWindow();
    BringWindowToTop();
    // Sends mouse messages to the dialog wherever the pointer is over this program's windows.
    SetCapture();

    // Moving the mouse changes m_NewColor at once, so Escape needs the earlier colour to go back
    // to.
    COLORREF colorSaved = m_NewColor;

    // The messages dispatched while picking (the pages' notices among them)
    // may destroy the dialog: the loop ends then, touching nothing of it.
    CRAZPSenderGuard guard(this);
    while (guard.Lived() && m_bPickerMode)
    {
        MSG msg;
        while (guard.Lived() && m_bPickerMode && ::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK)
            {
                const BOOL bSecondClick = bSecondClickPossible && IsSecondClick(msg, dwStartTime, hwndButton);
                // Dropped after the first press of any outcome, so a later press on the button,
                // however quick, is an ordinary pick.
                bSecondClickPossible = FALSE;
                if (bSecondClick)
                    continue;
            }
            // Key presses end in this branch and are not dispatched. Enter keeps the colour last
            // shown, Escape restores the saved one, and other keys do nothing.
            if (msg.message == WM_KEYDOWN)
            {
                if (msg.wParam == VK_RETURN)
                    m_bPickerMode = FALSE;
                else if (msg.wParam == VK_ESCAPE)
                {
                    SetNewColor(colorSaved);
                    m_bPickerMode = FALSE;
                }
            }
            else if (msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN)
                m_bPickerMode = FALSE;
            else if (msg.message == WM_QUIT)
            {
                ::PostQuitMessage((int)msg.wParam);
                // The quit message has been taken from the queue, so it is posted again for the
                // outer message loop.
                m_bPickerMode = FALSE;
            }
            else
            {
                if (!pThread->PreTranslateMessage(&msg))
                {
                    ::TranslateMessage(&msg);
                    ::DispatchMessage(&msg);
                }
                // The thread's idle time after each message of the loop.
                CRAZPSenderGuard guardIdle(this);
                CRAZPRecurringNotice recurring(guardIdle);
                if (!RAZPNotify(guardIdle, [&] { pThread->OnIdle(0); }))
                    break;
            }
        }
        // Tested again because the last message may have ended the picking. Waiting then would
        // hold the dialog until some further message came.
        if (guard.Lived() && m_bPickerMode)
            ::WaitMessage();
    }

    ::ReleaseCapture();
    if (guard.Lived())
    {
        // Cleared before the overlay is deleted, so OnMouseMove cannot use the old pointer.
        m_pScreenWnd = NULL;
        m_bPickerMode = FALSE;
    }
    // last act: the overlay is this function's own, and only it deletes the overlay
    pScreenWnd->DestroyWindow();
    // Works through the local pointer, since the member cannot be read when the dialog has been
    // destroyed.
    delete pScreenWnd;
}

BOOL CRAZPColorDialog::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bPickerMode)
    {
        ::SetCursor(m_hcurPicker);
        // TRUE stops further handling, which would put the ordinary cursor back.
        return TRUE;
    }
    return CRAZPDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CRAZPColorDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bPickerMode)
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        // The overlay's copy is what the screen shows while picking.
        COLORREF color = m_pScreenWnd != NULL ? m_pScreenWnd->GetScreenColor(ptScreen) : CLR_INVALID;
        // Reached when there is no copy or the point lies outside it: the live screen is read
        // instead. If that fails too, the last colour stays.
        if (color == CLR_INVALID)
        {
            HDC hdcScreen = ::GetDC(NULL);
            color = ::GetPixel(hdcScreen, ptScreen.x, ptScreen.y);
            ::ReleaseDC(NULL, hdcScreen);
        }
        if (color != CLR_INVALID)
            SetNewColor(color);
    }
    CRAZPDialog::OnMouseMove(nFlags, point);
}

void CRAZPColorDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Ends the picking, and the pages are then brought to the colour last passed over. Outside
    // picking, a press on the dialog merely sends them the current choice again.
    m_bPickerMode = FALSE;
    BYTE R = GetRValue(m_NewColor);
    BYTE G = GetGValue(m_NewColor);
    BYTE B = GetBValue(m_NewColor);
    SetPage1Color(R, G, B);
    SetPage2Color(R, G, B);
    CRAZPDialog::OnLButtonDown(nFlags, point);
}

void CRAZPColorDialog::OnSysColorChange()
{
    CRAZPDialog::OnSysColorChange();
    g_razpGlobalData.UpdateSysColors();

    // A palette from the caller is not rebuilt when the system colours change.
    if (!m_bIsMyPalette)
        return;

    if (g_razpGlobalData.nBitsPerPixel >= 8)
    {
        RebuildPalette();
        Invalidate();
        UpdateWindow();
    }
    else
    {
        // Hides this dialog first, so the system dialog takes its place; its result then closes
        // this one.
        ShowWindow(SW_HIDE);
        EndDialog(RunSystemColorDialog());
    }
}

void CRAZPColorDialog::OnDestroy()
{
    // The palette stays until the destructor: the pickers, children of the
    // dialog, hold it until their windows end after this one.
    m_pPropSheet = NULL;  // deletes itself with its window
    CRAZPDialog::OnDestroy();
}
