// The button appearance dialog and its user image list.
#include "RAZPButtonAppearanceDlg.h"

#include <algorithm>

#include "RAZPCommandManager.h"
#include "RAZPGlobalData.h"
#include "RAZPImageEditDlg.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarComboBoxButton.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsManager.h"
#include "RAZPVisualManager.h"

namespace {

// Lets the user choose whether a toolbar button or menu item shows an image, text or both, and
// pick, draw or edit its image. The dialog owns one preview button per image and lends them to the
// list, which lays them out, scrolls, draws and selects them. A changed selection comes back to
// the dialog as a BN_CLICKED command, sent synchronously. The choices stay in dialog members until
// OnOK has checked them and writes them to the edited button, while drawn images enter the shared
// image strip at once. Preview buttons must leave the list before the dialog deletes them.
const UINT kTemplateId = 16132;
const UINT kStrNoImage = 16001;
const UINT kStrNoText = 16002;
const UINT kStrCantAdd = 16003;
const UINT kStrError = 16008;
const int kScrollBarId = 1;

void ShowMessage(UINT nID)
{
    CString str;
    if (!str.LoadString(nID))
        str.Format(_T("Error %u"), nID);
    AfxMessageBox(str, MB_OK);
}

// Two index fields exist per button, and m_bUserImage tells which one counts.
int ButtonImage(const CRAZPToolbarButton* pButton)
{
    return pButton->m_bUserImage ? pButton->m_iUserImage : pButton->m_iImage;
}

}  // namespace

// Equal widths for every button; a negative count is taken as 0 and gives an empty layout.
RAZPButtonsListLayout RAZPLayoutButtonsList(CSize sizeClient, int cxScrollBar, CSize sizeButton, int nButtons)
{
    return RAZPLayoutButtonsList(sizeClient, cxScrollBar, sizeButton,
                                 std::vector<int>((size_t)std::max(0, nButtons), (int)sizeButton.cx));
}

// Flows the buttons into rows, in coordinates that ignore scrolling. Example: a client area of 110
// by 60, a 17 pixel scroll bar and 22 by 22 buttons give rows 27 high and an area from x 4 to 88,
// so three buttons fit in a row and one full row in a page. Seven buttons then need three rows,
// and nScrollMax is (3 - 1) * 27 = 54.
RAZPButtonsListLayout RAZPLayoutButtonsList(CSize sizeClient, int cxScrollBar, CSize sizeButton,
                                            const std::vector<int>& widths)
{
    const int nButtons = (int)widths.size();
    RAZPButtonsListLayout layout;
    // The floor of 1 keeps the divisions by the row height below defined.
    layout.nRowHeight = std::max(1, (int)sizeButton.cy + 5);
    // The scroll bar's width is set aside even when no bar is needed, so its appearance does not
    // change where rows break.
    CRect rectArea(0, 0, sizeClient.cx - cxScrollBar - 1, sizeClient.cy);
    rectArea.DeflateRect(4, 5);
    int x = rectArea.left;
    int y = rectArea.top;
    for (int i = 0; i < nButtons; i++)
    {
        int cx = widths[(size_t)i];
        // A button that does not fit moves to a new row, unless it already stands at a row start,
        // where another row would give it no more room.
        if (x + cx > rectArea.right)
        {
            if (x == rectArea.left)
                cx = std::max(0, (int)rectArea.Width());  // clipped at the row start
            else
            {
                x = rectArea.left;
                y += layout.nRowHeight;
            }
        }
        layout.rects.push_back(CRect(CPoint(x, y), CSize(cx, sizeButton.cy)));
        x += cx + 4;
    }
    layout.nRowsPerPage = std::max(0, (int)rectArea.Height()) / layout.nRowHeight;
    if (!layout.rects.empty())
    {
        const int nBottom = layout.rects.back().bottom - rectArea.top;
        // Rounds up, because the last row ends without the gap that the row height includes: a
        // bottom of 76 with rows of 27 gives 3 rows.
        const int nRows = (nBottom + layout.nRowHeight - 1) / layout.nRowHeight;
        if (nRows > layout.nRowsPerPage)
            layout.nScrollMax = (nRows - layout.nRowsPerPage) * layout.nRowHeight;
    }
    return layout;
}

// ---------------------------------------------------------------------------
// CButtonsList
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CButtonsList, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_VSCROLL()
    ON_WM_ENABLE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CButtonsList::CButtonsList()
    : m_Buttons(10), m_pImages(NULL), m_sizeButton(0, 0), m_bInited(FALSE), m_pSelButton(NULL),
      m_iScrollOffset(0), m_iScrollTotal(0), m_iScrollPage(0)
{
}

CButtonsList::~CButtonsList() {}

// MFC's scroll functions ask for the bar through this override. It is NULL until RebuildLocations
// has created the control.
CScrollBar* CButtonsList::GetScrollBarCtrl(int) const
{
    if (m_wndScrollBar.GetSafeHwnd() == NULL)
        return NULL;
    return const_cast<CScrollBar*>(&m_wndScrollBar);
}

// The strip is borrowed, not owned. Image size sets button size, so a 16 by 15 image makes a 22 by
// 22 button; the present buttons are dropped, and the caller adds new ones afterwards.
void CButtonsList::SetImages(CRAZPToolBarImages* pImages)
{
    m_pImages = pImages;
    if (pImages != NULL)
    {
        const CSize sizeImage = pImages->GetImageSize();
        m_sizeButton = CSize(sizeImage.cx + 6, sizeImage.cy + 7);
    }
    RemoveButtons();
}

// The list keeps the pointer without owning the button, so the caller must keep it alive until
// RemoveButtons. Each call lays out the entire list again.
void CButtonsList::AddButton(CRAZPToolbarButton* pButton)
{
    m_Buttons.AddTail(pButton);
    // last act: the list's buttons are plain CRAZPToolbarButton objects its dialog makes: no override runs
    pButton->OnChangeParentWnd(this);
    RebuildLocations();
    HWND hwnd = pButton->GetHwnd();
    // A button with a window of its own has that window disabled, so it takes no mouse or keyboard
    // input inside the list.
    if (hwnd != NULL)
        ::EnableWindow(hwnd, FALSE);
}

void CButtonsList::RemoveButtons()
{
    // The dialog hears of the selection's end.
    CRAZPSenderGuard guard(this);
    // The selection ends while its button still exists, because SelectButton reads the old
    // button's rectangle. The parent's handler runs inside this call; after a FALSE from
    // RAZPNotify no member is touched any more.
    if (!RAZPNotify(guard, [&] { SelectButton((CRAZPToolbarButton*)NULL); }))
        return;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        // last act: plain CRAZPToolbarButton objects of the dialog: no override runs
        ((CRAZPToolbarButton*)m_Buttons.GetNext(pos))->OnChangeParentWnd(NULL);
    m_Buttons.RemoveAll();
    m_iScrollOffset = 0;
    m_iScrollTotal = 0;
    m_iScrollPage = 0;
    if (m_wndScrollBar.GetSafeHwnd() != NULL)
        m_wndScrollBar.SetScrollRange(0, 0);
}

// Measures the buttons, lets RAZPLayoutButtonsList place them and moves the result by the scroll
// offset. It must run again after each change of the offset, the list's size or the set of
// buttons, since drawing and hit testing use the stored rectangles. Without a window or buttons it
// does nothing.
void CButtonsList::RebuildLocations()
{
    if (GetSafeHwnd() == NULL || m_Buttons.IsEmpty())
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    // Each button is as wide as it asks to be for the list's button size.
    std::vector<int> widths;
    {
        CClientDC dc(this);
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        {
            CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
            widths.push_back((int)pButton->OnCalculateSize(&dc, m_sizeButton, TRUE).cx);
        }
    }
    const RAZPButtonsListLayout layout = RAZPLayoutButtonsList(rectClient.Size(), cxScroll, m_sizeButton, widths);

    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        // The layout holds one rectangle per button in list order, so i walks both in step.
        CRect rect = layout.rects[(size_t)i];
        // Layout coordinates become client coordinates here; SelectButton adds the offset back
        // when it needs the unscrolled position.
        rect.OffsetRect(0, -m_iScrollOffset);
        // last act: plain CRAZPToolbarButton objects of the dialog: no override runs
        pButton->SetRect(rect);
    }
    m_iScrollPage = layout.nRowsPerPage;
    if (layout.nScrollMax > 0)
    {
        // The bar is created the first time the rows overflow a page and reused afterwards.
        if (m_wndScrollBar.GetSafeHwnd() == NULL)
        {
            CRect rectSB = rectClient;
            rectSB.DeflateRect(1, 1);
            rectSB.left = rectSB.right - cxScroll;
            m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rectSB, this, kScrollBarId);
        }
        m_iScrollTotal = layout.nScrollMax;
        m_wndScrollBar.SetScrollRange(0, m_iScrollTotal);
    }
    // Tells DrawItem that a layout exists, so painting need not make one.
    m_bInited = TRUE;
}

// Draws the buttons that touch the clip rectangle, then the border over them. Image drawing is
// bracketed by PrepareDrawImage and EndDrawImage; if the first fails, the buttons are skipped and
// the border still appears.
void CButtonsList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!m_bInited)
        RebuildLocations();
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rectClip = lpDIS->rcItem;
    const BOOL bEnabled = IsWindowEnabled();

    // The strip's light and shadow copies follow a changed button face.
    if (m_pImages != NULL && m_pImages->GetLightAndShadowFace() != g_razpGlobalData.clrBtnFace)
    {
        m_pImages->CreateLightOrShadowImage(FALSE);
        m_pImages->CreateLightOrShadowImage(TRUE);
    }
    if (m_pImages != NULL)
    {
        CRAZPImageDrawContext ctx;
        if (m_pImages->PrepareDrawImage(ctx))
        {
            for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
            {
                CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
                CRect rectInter;
                if (!rectInter.IntersectRect(pButton->Rect(), rectClip))
                    continue;
                const BOOL bLocked = pButton->m_bLocked;
                const UINT nStyle = pButton->m_nStyle;
                // Lock and style are changed for this one drawing and put back below, so the
                // disabled look does not stick to the button once the list is enabled again.
                pButton->m_bLocked = TRUE;
                if (!bEnabled)
                    pButton->m_nStyle |= TBBS_DISABLED;
                pButton->OnDraw(pDC, pButton->Rect(), m_pImages, TRUE, FALSE,
                                pButton == m_pSelButton && bEnabled, TRUE, TRUE);
                pButton->m_bLocked = bLocked;
                pButton->m_nStyle = nStyle;
            }
            m_pImages->EndDrawImage(ctx);
        }
    }

    CRect rectBorder = lpDIS->rcItem;
    rectBorder.InflateRect(1, 1);
    // The visual manager's call takes a combo box button, which the list does not have, so a
    // temporary one is passed.
    CRAZPToolbarComboBoxButton buttonDummy;
    CRAZPVisualManager::GetInstance()->DrawComboBorder(pDC, rectBorder, !bEnabled, FALSE, TRUE, &buttonDummy);
}

BOOL CButtonsList::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    // The disabled list takes the button face colour, which is why OnEnable asks for an erase as
    // well as a repaint.
    pDC->FillSolidRect(rect, IsWindowEnabled() ? g_razpGlobalData.clrWindow : g_razpGlobalData.clrBtnFace);
    return TRUE;
}

// Moves the selection, scrolls it into view and tells the parent. Without a window just the
// pointer is stored. Selecting the current button again repaints it without a notice, so handlers
// hear of changes alone.
void CButtonsList::SelectButton(CRAZPToolbarButton* pButton)
{
    if (GetSafeHwnd() == NULL)
    {
        m_pSelButton = pButton;
        return;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    if (pButton == m_pSelButton)
    {
        if (pButton != NULL)
        {
            CRect rect = pButton->Rect();
            rect.InflateRect(2, 2);
            InvalidateRect(rect);
        }
        return;
    }
    // Both the old and the new button need repainting, each with a 2 pixel margin and cut to the
    // client area.
    for (CRAZPToolbarButton* p : { m_pSelButton, pButton })
    {
        if (p == NULL)
            continue;
        CRect rect = p->Rect();
        rect.InflateRect(2, 2);
        rect.IntersectRect(rect, rectClient);
        InvalidateRect(rect);
    }
    m_pSelButton = pButton;

    if (pButton != NULL && (pButton->Rect().bottom <= rectClient.top || pButton->Rect().top >= rectClient.bottom ||
                            pButton->Rect().bottom > rectClient.bottom || pButton->Rect().top < rectClient.top))
    {
        // Scrolls just far enough: in a client area 60 high at offset 0, a button with its bottom
        // at 81 gives an offset of 21, which puts that bottom at 60.
        const int nBottom = pButton->Rect().bottom + m_iScrollOffset;
        int nOffset = nBottom - rectClient.Height();
        // A button above the view wins over the bottom rule. The 5 is the layout's top margin, so
        // a first-row button, unscrolled top 5, gives offset 0.
        if (pButton->Rect().top < rectClient.top)
            nOffset = pButton->Rect().top + m_iScrollOffset - 5;
        nOffset = std::min(std::max(0, nOffset), m_iScrollTotal);
        if (nOffset != m_iScrollOffset)
        {
            m_iScrollOffset = nOffset;
            if (m_wndScrollBar.GetSafeHwnd() != NULL)
                m_wndScrollBar.SetScrollPos(m_iScrollOffset);
            RebuildLocations();
            Invalidate();
        }
    }
    // Paints the new selection before the parent's handler runs, which may take long or open a
    // dialog.
    UpdateWindow();
    // The notice has the form of an ordinary button click, and SendMessage returns after the
    // parent has handled it. In the appearance dialog this runs OnImageListSelection.
    CWnd* pParent = GetParent();
    // last act: the list's selection notice ends its work
    if (pParent != NULL)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

// A negative index clears the selection and counts as success. FALSE means that no button in the
// list has the image, and the old selection then stays.
BOOL CButtonsList::SelectButton(int iImage)
{
    if (iImage < 0)
    {
        SelectButton((CRAZPToolbarButton*)NULL);
        return TRUE;
    }
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (ButtonImage(pButton) == iImage)
        {
            SelectButton(pButton);
            return TRUE;
        }
    }
    return FALSE;
}

// The base class is not called, so the click notice comes from SelectButton alone. The focus is
// taken first to let the arrow keys work afterwards; a click between buttons keeps the selection.
void CButtonsList::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (pButton->Rect().PtInRect(point))
        {
            SelectButton(pButton);
            return;
        }
    }
}

void CButtonsList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int nRow = RowHeight();
    int nOffset = m_iScrollOffset;
    switch (nSBCode)
    {
    case SB_LINEUP: nOffset -= nRow; break;
    case SB_LINEDOWN: nOffset += nRow; break;
    case SB_PAGEUP: nOffset -= nRow * m_iScrollPage; break;
    case SB_PAGEDOWN: nOffset += nRow * m_iScrollPage; break;
    case SB_THUMBPOSITION:
    // Snaps the thumb to the nearest row: with rows of 27, position 40 gives (40 + 13) / 27 * 27 =
    // 27, and position 41 gives 54.
    case SB_THUMBTRACK: nOffset = ((int)nPos + nRow / 2) / nRow * nRow; break;
    case SB_TOP: nOffset = 0; break;
    case SB_BOTTOM: nOffset = m_iScrollTotal; break;
    // Other codes, such as SB_ENDSCROLL, move nothing.
    default: return;
    }
    // Line and page steps may overshoot either end, so the result is held between 0 and the scroll
    // total.
    nOffset = std::min(std::max(0, nOffset), m_iScrollTotal);
    if (nOffset == m_iScrollOffset)
        return;
    m_iScrollOffset = nOffset;
    if (m_wndScrollBar.GetSafeHwnd() != NULL)
        m_wndScrollBar.SetScrollPos(m_iScrollOffset);
    RebuildLocations();
    CRect rect;
    GetClientRect(rect);
    // Leaves the scroll bar's strip and a one pixel edge out of the repaint, as scrolling changes
    // neither.
    rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    rect.DeflateRect(1, 1);
    InvalidateRect(rect);
}

void CButtonsList::OnEnable(BOOL bEnable)
{
    CButton::OnEnable(bEnable);
    // Background and buttons both depend on the enabled state, so everything is erased and drawn
    // again at once.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CButtonsList::OnSysColorChange()
{
    // The strip handles the colour change before the redraw, so the list is not painted from its
    // old state.
    if (m_pImages != NULL)
        m_pImages->OnSysColorChange();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CButtonsList::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // A new width can move the row breaks, so the stored rectangles are made again.
    RebuildLocations();
}

// A button that has a child control may choose that control's brush; a NULL brush falls through to
// the base class.
HBRUSH CButtonsList::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (pWnd != NULL && pButton->GetHwnd() == pWnd->GetSafeHwnd())
        {
            HBRUSH hbr = pButton->OnCtlColor(pDC, nCtlColor);
            if (hbr != NULL)
                return hbr;
        }
    }
    return CButton::OnCtlColor(pDC, pWnd, nCtlColor);
}

// Home and End go to the first and last button, the arrows one step through the list order, where
// Up equals Left and Down equals Right. An empty list swallows these keys, and other keys go to
// the base class.
void CButtonsList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_Buttons.IsEmpty())
    {
        if (nChar == VK_HOME || nChar == VK_END || nChar == VK_LEFT || nChar == VK_UP || nChar == VK_RIGHT ||
            nChar == VK_DOWN)
            return;
        CButton::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    POSITION posSel = m_pSelButton != NULL ? m_Buttons.Find(m_pSelButton) : NULL;
    switch (nChar)
    {
    case VK_HOME:
        SelectButton((CRAZPToolbarButton*)m_Buttons.GetHead());
        return;
    case VK_END:
        SelectButton((CRAZPToolbarButton*)m_Buttons.GetTail());
        return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    {
        // With nothing selected, any arrow starts at the first button.
        if (posSel == NULL)
        {
            SelectButton((CRAZPToolbarButton*)m_Buttons.GetHead());
            return;
        }
        const BOOL bBack = nChar == VK_LEFT || nChar == VK_UP;
        POSITION pos = posSel;
        if (bBack)
            m_Buttons.GetPrev(pos);
        else
            m_Buttons.GetNext(pos);
        // GetPrev and GetNext moved pos in place. At either end it is NULL, so the selection stays
        // there and does not wrap round.
        if (pos != NULL)
            SelectButton((CRAZPToolbarButton*)m_Buttons.GetAt(pos));
        return;
    }
    }
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CButtonsList::OnGetDlgCode()
{
    // Without this the dialog would use the arrow keys to move the focus between its controls, and
    // OnKeyDown would not see them.
    return DLGC_WANTARROWS;
}

// ---------------------------------------------------------------------------
// CButtonAppearanceDlg
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CButtonAppearanceDlg, CDialog)
    ON_BN_CLICKED(16505, OnImageOnly)
    ON_BN_CLICKED(16506, OnTextOnly)
    ON_BN_CLICKED(16507, OnImageAndText)
    ON_BN_CLICKED(16508, OnImageListSelection)
    ON_BN_CLICKED(16509, OnNewImage)
    ON_BN_CLICKED(16510, OnEditImage)
    ON_BN_CLICKED(16529, OnUserImage)
    ON_BN_CLICKED(16530, OnDefaultImage)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CButtonAppearanceDlg::CButtonAppearanceDlg(CRAZPToolbarButton* pButton, CRAZPToolBarImages* pImages,
                                           CWnd* pParent, int iStartImage, BOOL bMenuMode)
    : CDialog(kTemplateId, pParent), m_pButton(pButton), m_pImages(pImages), m_iStartImage(iStartImage),
      m_Buttons(10), m_iImage(-1), m_bImage(FALSE), m_bText(FALSE), m_bMenuMode(bMenuMode),
      m_bUserButton(FALSE), m_pUserTool(NULL), m_rectDefaultImage(0, 0, 0, 0)
{
    // A command found among the user tools changes what the dialog offers: the tool's own icon
    // becomes the default image.
    if (g_pUserToolsManager != NULL)
        m_pUserTool = g_pUserToolsManager->FindTool(pButton->m_nID);
    int iDefault = -1;
    const BOOL bHasDefault = CRAZPToolBar::m_DefaultImages.Lookup(pButton->m_nID, iDefault) && iDefault >= 0;
    // With neither a user tool nor a default image for the command, a user image is the one source
    // left, so the dialog starts in that mode even if the button has none yet.
    m_bUserButton = pButton->m_bUserImage || (m_pUserTool == NULL && !bHasDefault);
    m_iImage = pButton->m_bUserImage ? pButton->m_iUserImage : pButton->m_iImage;
    m_bImage = pButton->m_bShowImage;
    if (bMenuMode && CRAZPCommandManager::GetCommandManager()->IsMenuItemWithoutImage(pButton->m_nID))
        m_bImage = FALSE;
    // The condition covers both tests: menu items and buttons with text below start with text on,
    // whatever m_bShowText says.
    m_bText = bMenuMode || pButton->m_bTextBelow ? TRUE : pButton->m_bShowText;
}

CButtonAppearanceDlg::~CButtonAppearanceDlg()
{
    // The list must give up its pointers before the buttons behind them are deleted.
    m_wndButtonList.RemoveButtons();
    while (!m_Buttons.IsEmpty())
        delete (CRAZPToolbarButton*)m_Buttons.RemoveHead();
}

void CButtonAppearanceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 16530, m_wndDefaultImageBtn);
    DDX_Control(pDX, 16529, m_wndUserImageBtn);
    DDX_Control(pDX, 16531, m_wndDefButtonText);
    DDX_Control(pDX, 16500, m_wndButtonText);
    DDX_Control(pDX, 16509, m_wndAddImage);
    DDX_Control(pDX, 16508, m_wndButtonList);
    DDX_Control(pDX, 16510, m_wndEditImage);
    DDX_Text(pDX, 16500, m_strButtonText);
    DDX_Text(pDX, 16603, m_strButtonDescr);
}

// Gives -1 for a command without a default image; callers test for 0 or more.
int CButtonAppearanceDlg::DefaultImage() const
{
    int iImage = -1;
    if (!CRAZPToolBar::m_DefaultImages.Lookup(m_pButton->m_nID, iImage))
        iImage = -1;
    return iImage;
}

BOOL CButtonAppearanceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWnd* pMainWnd = AfxGetMainWnd();
    // The dialog is mirrored when the main window has a right-to-left layout.
    if (pMainWnd != NULL && pMainWnd->GetSafeHwnd() != NULL && (pMainWnd->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    if (m_pImages != NULL)
    {
        // The order counts: SetImages fixes the button size and empties the list, RebuildImageList
        // fills it, and then there is a button to select. The notice from SelectButton sets
        // m_iImage to the value it already has.
        m_wndButtonList.SetImages(m_pImages);
        RebuildImageList();
        m_wndButtonList.SelectButton(m_iImage);
    }
    else
    {
        m_wndButtonList.EnableWindow(FALSE);
        m_wndUserImageBtn.EnableWindow(FALSE);
        // With no strip to choose from and no image on the button, the two options that show an
        // image have nothing to offer.
        if (m_iImage < 0)
        {
            GetDlgItem(16505)->EnableWindow(FALSE);
            GetDlgItem(16507)->EnableWindow(FALSE);
        }
    }

    // A locked button is shown under the default image, even if it carries a user image.
    if (!m_bUserButton || m_pButton->m_bLocked)
        m_wndDefaultImageBtn.SetCheck(BST_CHECKED);
    else
        m_wndUserImageBtn.SetCheck(BST_CHECKED);

    if (m_bImage)
        CheckDlgButton(m_bText ? 16507 : 16505, BST_CHECKED);
    else
    {
        CheckDlgButton(16506, BST_CHECKED);
        // Without an image the text is forced on, as the button would otherwise show nothing.
        m_bText = TRUE;
        m_wndButtonList.EnableWindow(FALSE);
    }

    // The label and its accelerator share one string, parted by a tab: "Save\tCtrl+S" puts "Save"
    // in the edit box and keeps "Ctrl+S" aside for OnOK to join again.
    const int iTab = m_pButton->m_strText.Find(_T('\t'));
    if (iTab >= 0)
    {
        m_strButtonText = m_pButton->m_strText.Left(iTab);
        m_strAccel = m_pButton->m_strText.Mid(iTab + 1);
    }
    else
        m_strButtonText = m_pButton->m_strText;

    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL && GetParent() != NULL)
        pFrame = GetParent()->GetTopLevelFrame();
    if (pFrame != NULL)
        pFrame->GetMessageString(m_pButton->m_nID, m_strButtonDescr);

    // Menu items and buttons with text below keep their text, so image only is not offered.
    if (m_bMenuMode || m_pButton->m_bTextBelow)
        GetDlgItem(16505)->EnableWindow(FALSE);

    m_wndDefButtonText.GetClientRect(m_rectDefaultImage);
    // OnPaint draws with the dialog's DC, so the control's rectangle is turned into dialog
    // coordinates.
    m_wndDefButtonText.MapWindowPoints(this, m_rectDefaultImage);
    // The frame draws its etched lines inside its client area: the preview
    // sits within them.
    m_rectDefaultImage.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));
    const CSize sizeImage = CRAZPToolBar::m_sizeImage;
    // The preview is at most 16 pixels each way and fits both frame and image: a 24 pixel image in
    // a 40 pixel frame gets 16, a 12 pixel image gets 12.
    m_rectDefaultImage.right = m_rectDefaultImage.left + std::min((int)m_rectDefaultImage.Width(), std::min((int)sizeImage.cx, 16));
    m_rectDefaultImage.bottom = m_rectDefaultImage.top + std::min((int)m_rectDefaultImage.Height(), std::min((int)sizeImage.cy, 16));

    EnableControls();
    // The base OnInitDialog has already filled the controls, at a time when the strings were not
    // yet set, so they are sent again.
    UpdateData(FALSE);
    return TRUE;
}

// m_Buttons owns the preview buttons and the list borrows them, so the list is emptied before the
// deletes. Emptying it clears any selection, and the resulting notice sets m_iImage to -1.
void CButtonAppearanceDlg::RebuildImageList()
{
    m_wndButtonList.RemoveButtons();
    while (!m_Buttons.IsEmpty())
        delete (CRAZPToolbarButton*)m_Buttons.RemoveHead();
    if (m_pImages == NULL)
        return;
    // Images below the start index get no preview button and cannot be picked; a negative start
    // counts as 0.
    for (int i = std::max(0, m_iStartImage); i < m_pImages->GetCount(); i++)
    {
        CRAZPToolbarButton* pButton = new CRAZPToolbarButton;
        pButton->SetImage(i);
        m_wndButtonList.AddButton(pButton);
        m_Buttons.AddTail(pButton);
    }
    m_wndButtonList.Invalidate();
}

// Derives the state of the controls from the members, so handlers change the members first and
// call this afterwards.
void CButtonAppearanceDlg::EnableControls()
{
    const BOOL bLocked = m_pButton->m_bLocked;
    // The text of a user tool cannot be edited in menu mode.
    m_wndButtonText.EnableWindow(m_bText && !(m_bMenuMode && m_pUserTool != NULL));
    const BOOL bList = m_bImage && m_pImages != NULL && m_bUserButton && !bLocked;
    m_wndButtonList.EnableWindow(bList);
    // A read-only strip can still be picked from, but not added to or edited. The pointer is used
    // after bList has shown it is not NULL.
    const BOOL bNew = bList && !m_pImages->IsReadOnly();
    m_wndAddImage.EnableWindow(bNew);
    m_wndEditImage.EnableWindow(bNew && m_iImage >= 0);
    m_wndUserImageBtn.EnableWindow(m_bImage && m_pImages != NULL && !bLocked);
    // For a user tool the default choice stays available; otherwise it needs an image display, a
    // default image and an unlocked button.
    m_wndDefaultImageBtn.EnableWindow(m_pUserTool != NULL || (m_bImage && DefaultImage() >= 0 && !bLocked));
    InvalidateRect(m_rectDefaultImage);
}

void CButtonAppearanceDlg::OnImageOnly()
{
    m_bImage = TRUE;
    m_bText = FALSE;
    EnableControls();
}

void CButtonAppearanceDlg::OnImageAndText()
{
    m_bImage = TRUE;
    m_bText = TRUE;
    EnableControls();
}

void CButtonAppearanceDlg::OnTextOnly()
{
    m_bImage = FALSE;
    m_bText = TRUE;
    EnableControls();
}

void CButtonAppearanceDlg::OnUserImage()
{
    // Set here because the list sends no notice if nothing was selected. EnableControls then turns
    // the edit button off until an image is picked.
    m_iImage = -1;
    m_bUserButton = TRUE;
    m_wndDefaultImageBtn.SetCheck(BST_UNCHECKED);
    EnableControls();
    m_wndButtonList.SelectButton((CRAZPToolbarButton*)NULL);
}

void CButtonAppearanceDlg::OnDefaultImage()
{
    // OnOK reads m_iImage only while m_bUserButton is TRUE, so this value serves the edit controls
    // and not the stored result.
    m_iImage = m_pButton->m_bUserImage ? m_pButton->m_iUserImage : m_pButton->m_iImage;
    m_bUserButton = FALSE;
    m_wndUserImageBtn.SetCheck(BST_UNCHECKED);
    EnableControls();
}

// Runs on each selection notice, also when the list is being emptied; having no selection gives -1
// and disables editing.
void CButtonAppearanceDlg::OnImageListSelection()
{
    CRAZPToolbarButton* pSel = m_wndButtonList.GetSelectedButton();
    m_iImage = pSel != NULL ? ButtonImage(pSel) : -1;
    m_wndEditImage.EnableWindow(m_iImage >= 0 && m_pImages != NULL && !m_pImages->IsReadOnly());
}

// Draws the default image preview from the first source that applies: the user tool's icon, the
// locked button itself, or the command's default image if images are on.
void CButtonAppearanceDlg::OnPaint()
{
    CPaintDC dc(this);
    if (m_pUserTool != NULL)
    {
        m_pUserTool->DrawToolIcon(&dc, m_rectDefaultImage);
        return;
    }
    if (m_pButton->m_bLocked)
    {
        const BOOL bText = m_pButton->m_bShowText;
        const BOOL bImage = m_pButton->m_bShowImage;
        // A locked button draws itself, switched to image only for the moment. The flags are put
        // back even if PrepareDrawImage fails, since this is the real button and not a copy.
        m_pButton->m_bShowText = FALSE;
        m_pButton->m_bShowImage = TRUE;
        CRAZPToolBarImages* pImages = &CRAZPToolBar::m_Images;
        CRAZPImageDrawContext ctx;
        if (pImages->PrepareDrawImage(ctx, m_rectDefaultImage.Size()))
        {
            m_pButton->OnDraw(&dc, m_rectDefaultImage, pImages, TRUE, FALSE, FALSE, FALSE, TRUE);
            pImages->EndDrawImage(ctx);
        }
        m_pButton->m_bShowText = bText;
        m_pButton->m_bShowImage = bImage;
        return;
    }
    const int iImage = DefaultImage();
    if (m_bImage && iImage >= 0)
    {
        CRAZPToolBarImages* pImages = &CRAZPToolBar::m_Images;
        CRAZPImageDrawContext ctx;
        if (pImages->PrepareDrawImage(ctx, m_rectDefaultImage.Size()))
        {
            pImages->Draw(&dc, m_rectDefaultImage.left, m_rectDefaultImage.top, iImage);
            pImages->EndDrawImage(ctx);
        }
    }
}

BOOL CButtonAppearanceDlg::EditBitmap(CBitmap* pBitmap, int nBitsPixel)
{
    // An open customize sheet edits images in its own way.
    // last act: the sheet's answer is returned as it is
    if (g_pActiveCustomizeSheet != NULL)
        return g_pActiveCustomizeSheet->EditButtonImage(this, pBitmap, nBitsPixel);
    CRAZPImageEditDlg dlg(pBitmap, this, nBitsPixel);
    return dlg.DoModal() == IDOK;
}

BOOL CButtonAppearanceDlg::PrepareBitmap(CBitmap& bitmap, int iImage, int& nBitsPixel)
{
    // Made compatible with the image list's window; filled with the button
    // face, or light grey under the image to edit. The bitmap leaves the
    // memory DC before the editor gets it (a bitmap lives in one DC at a time).
    const CSize sizeImage = m_pImages->GetImageSize();
    CClientDC dcList(&m_wndButtonList);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dcList);
    if (!bitmap.CreateCompatibleBitmap(&dcList, sizeImage.cx, sizeImage.cy))
        return FALSE;
    CBitmap* pOld = dcMem.SelectObject(&bitmap);
    if (iImage < 0)
        dcMem.FillRect(CRect(0, 0, sizeImage.cx, sizeImage.cy), &g_razpGlobalData.brBtnFace);
    else
    {
        // The strip's transparent colour is set to the same grey as the fill for this drawing and
        // put back afterwards, because other users share the strip.
        const COLORREF clrOld = m_pImages->SetTransparentColor(RGB(192, 192, 192));
        dcMem.FillSolidRect(0, 0, sizeImage.cx, sizeImage.cy, RGB(192, 192, 192));
        CRAZPImageDrawContext ctx;
        if (m_pImages->PrepareDrawImage(ctx))
        {
            m_pImages->Draw(&dcMem, 0, 0, iImage);
            m_pImages->EndDrawImage(ctx);
        }
        m_pImages->SetTransparentColor(clrOld);
    }
    dcMem.SelectObject(pOld);
    BITMAP bm = {};
    bitmap.GetBitmap(&bm);
    // The depth is read from the new bitmap, so it follows the list's DC, and is passed on to the
    // editor.
    nBitsPixel = bm.bmBitsPixel;
    return TRUE;
}

void CButtonAppearanceDlg::OnEditImage()
{
    if (m_pImages == NULL || m_iImage < 0)
        return;
    CBitmap bitmap;
    try
    {
        int nBitsPixel = -1;
        if (!PrepareBitmap(bitmap, m_iImage, nBitsPixel))
        {
            ShowMessage(kStrError);
            return;
        }
        // The editor (the sheet's, which may close the sheet and this
        // dialog) runs modally.
        CRAZPSenderGuard guard(this);
        BOOL bEdited = FALSE;
        // The bitmap and bEdited are locals and outlive the editor, but the dialog may not, so a
        // FALSE returns without touching a member.
        if (!RAZPNotify(guard, [&] { bEdited = EditBitmap(&bitmap, nBitsPixel); }))
            return;
        if (bEdited)
        {
            // The image keeps its index and size, so repainting the list is enough and no rebuild
            // is needed.
            m_pImages->UpdateImage(m_iImage, (HBITMAP)bitmap.GetSafeHandle());
            m_wndButtonList.Invalidate();
        }
    }
    catch (CException* e)
    {
        // MFC exceptions are caught by pointer and freed with Delete.
        e->Delete();
        ShowMessage(kStrError);
    }
}

void CButtonAppearanceDlg::OnNewImage()
{
    if (m_pImages == NULL)
        return;
    CBitmap bitmap;
    try
    {
        int nBitsPixel = -1;
        // An index of -1 asks for a blank bitmap in the button face colour.
        if (!PrepareBitmap(bitmap, -1, nBitsPixel))
        {
            ShowMessage(kStrCantAdd);
            return;
        }
        // The editor (the sheet's, which may close the sheet and this
        // dialog) runs modally.
        CRAZPSenderGuard guard(this);
        BOOL bEdited = FALSE;
        if (!RAZPNotify(guard, [&] { bEdited = EditBitmap(&bitmap, nBitsPixel); }))
            return;
        if (bEdited)
        {
            const int iImage = m_pImages->AddImage((HBITMAP)bitmap.GetSafeHandle());
            if (iImage < 0)
            {
                ShowMessage(kStrCantAdd);
                return;
            }
            // A new image needs a new preview button. Rebuilding clears the selection, so the new
            // image is selected afterwards, and its notice sets m_iImage to the new index.
            RebuildImageList();
            m_wndButtonList.SelectButton(iImage);
        }
    }
    catch (CException* e)
    {
        e->Delete();
        ShowMessage(kStrError);
    }
}

// Both checks come before the first write to the button: a refused input leaves it unchanged, sets
// the focus on the control to correct and keeps the dialog open, as the base OnOK is not reached.
void CButtonAppearanceDlg::OnOK()
{
    UpdateData(TRUE);
    m_bImage = IsDlgButtonChecked(16505) || IsDlgButtonChecked(16507);
    m_bText = IsDlgButtonChecked(16506) || IsDlgButtonChecked(16507);

    // The image comes from the list in user mode, is 0 for a user tool, and otherwise is the
    // command's default. Choosing the user image without picking one leaves -1, which is refused
    // below if an image is to be shown.
    int iImage = -1;
    if (m_bUserButton)
        iImage = m_iImage;
    else if (m_pUserTool != NULL)
        iImage = 0;
    else
        iImage = DefaultImage();

    if (m_bImage && iImage < 0)
    {
        ShowMessage(kStrNoImage);
        m_wndButtonList.SetFocus();
        return;
    }
    // The trimmed copy serves the test alone: a text of blanks is refused, while " Open" is stored
    // with its blank.
    CString strText = m_strButtonText;
    strText.TrimLeft();
    strText.TrimRight();
    if (m_bText && strText.IsEmpty())
    {
        ShowMessage(kStrNoText);
        m_wndButtonText.SetFocus();
        return;
    }

    // A button with text below keeps its m_bShowText, since the dialog offers no real choice
    // there.
    if (!m_pButton->m_bTextBelow)
        m_pButton->m_bShowText = m_bText;
    // For menu items the command manager records per command whether the image shows, and the
    // button's m_bShowImage is left alone.
    if (m_bMenuMode)
        CRAZPCommandManager::GetCommandManager()->EnableMenuItemImage(m_pButton->m_nID, m_bImage, iImage);
    else
        m_pButton->m_bShowImage = m_bImage;
    m_pButton->m_bUserImage = m_bUserButton;
    m_pButton->SetImage(iImage);
    m_pButton->m_strText = m_strButtonText;
    // Puts back the accelerator that OnInitDialog split off, so editing "Save" to "Store" gives
    // "Store\tCtrl+S".
    if (!m_strAccel.IsEmpty())
        m_pButton->m_strText += _T('\t') + m_strAccel;
    CDialog::OnOK();
}
