// The command bars demo's main frame with its bars.
#include "commandbars_demo_frame.h"
#include <afxres.h>
#include <algorithm>
#include "RAZPFrameWnd.h"
#include "RAZPToolBar.h"
#include "RAZPMenuBar.h"
#include "RAZPPopupMenu.h"
#include "RAZPDropDownToolbar.h"
#include "RAZPToolbarComboBoxButton.h"
#include "RAZPToolbarEditBoxButton.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPColorBar.h"
#include "RAZPColorMenuButton.h"
#include "RAZPTabbedToolbar.h"
#include "RAZPToolbarFontCombo.h"
#include "RAZPTearOffManager.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "menu_bar_test_ids.h"
#include "toolbar_test_ids.h"
#include "mdi_menu_host.h"

namespace commandbars_demo {

namespace {

// The demo's document: a few lines of text; Find selects every place that
// holds the text looked for.
class CDemoDocumentView : public CWnd
{
public:
    // Only stores the text and asks for a repaint; OnPaint does the search. An empty text removes
    // the highlights.
    void Find(const CString& strText)
    {
        m_strFound = strText;
        Invalidate();
    }

protected:
    // The view deletes itself once its window is gone, so it must be created with new and nobody
    // else may delete it.
    void PostNcDestroy() override { delete this; }
    // Draws each line whole in the normal colours, then paints every match over it again as a
    // highlighted piece.
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        dc.FillSolidRect(rect, RGB(250, 250, 215));
        CFont* pOldFont = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        dc.SetBkMode(TRANSPARENT);
        const LPCTSTR lines[] = {_T("The command bars demo's document."), _T("The Find box looks for"),
                                 _T("find text"), _T("and Find selects it here.")};
        // Both sides are compared in lower case, so "FIND" matches "Find". The lower-case copies
        // serve the search alone; what is drawn comes from the original line, at the same index.
        CString strFound = m_strFound;
        strFound.MakeLower();
        int y = 8;
        for (LPCTSTR pszLine : lines) {
            const CString strLine = pszLine;
            CString strLower = strLine;
            strLower.MakeLower();
            dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
            dc.TextOut(8, y, strLine);
            // An empty text starts at -1 and skips the loop, since its length of 0 would not move
            // the search forward. With "find text" the third line matches at 0, the next search
            // starts at 9, the line's end, and the loop stops.
            for (int i = strFound.IsEmpty() ? -1 : strLower.Find(strFound); i >= 0;
                 i = strLower.Find(strFound, i + strFound.GetLength())) {
                // The match starts where the text before it ends: for "find" in "The Find box
                // looks for" i is 4, so x is 8 plus the width of "The ".
                const int x = 8 + dc.GetTextExtent(strLine.Left(i)).cx;
                const CString strPart = strLine.Mid(i, strFound.GetLength());
                const CSize size = dc.GetTextExtent(strPart);
                dc.FillSolidRect(x, y, size.cx, size.cy, ::GetSysColor(COLOR_HIGHLIGHT));
                // This colour stays set in the DC, which is why the loop over the lines sets the
                // window text colour again for each line.
                dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
                dc.TextOut(x, y, strPart);
            }
            y += dc.GetTextExtent(strLine).cy + 4;
        }
        // The stock font was only borrowed; the DC gets its own font back before CPaintDC ends the
        // painting.
        dc.SelectObject(pOldFont);
    }
    DECLARE_MESSAGE_MAP()

private:
    // The text as it was handed to Find, in its own case; empty while nothing is looked for.
    CString m_strFound;
};

BEGIN_MESSAGE_MAP(CDemoDocumentView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class CDemoFrame : public CRAZPFrameWnd
{
public:
    // Set by CreateDemoFrame once the view exists, and NULL until then, which OnFind checks. The
    // frame does not delete it: the view does that itself when its window is destroyed.
    CDemoDocumentView* m_pDocument = NULL;

protected:
    // The test commands A to D need a handler to count as handled, but have nothing to do.
    void OnDemoCommand(UINT) {}
    // File > Exit closes the frame, as its close box does.
    void OnExit() { PostMessage(WM_CLOSE); }
    // The bars' Customize... items open the toolkit's customize sheet.
    void OnCustomize()
    {
        // One customize sheet at a time: while one is active the command does nothing.
        if (g_pActiveCustomizeSheet != NULL)
            return;
        // The sheet outlives this function, so it is made with new; it is deleted here only when
        // its window could not be created.
        CRAZPToolbarCustomize* pSheet = new CRAZPToolbarCustomize(this, TRUE);
        if (!pSheet->Create())
            delete pSheet;
    }
    // Find selects the Find box's text in the document, the box shown on its
    // bar or hidden behind the bar's chevron.
    void OnFind()
    {
        // Looks the box up by its command id instead of keeping a pointer to it, so the id given
        // to the edit box button in CreateDemoFrame must stay kCmdFind.
        CObList buttons;
        CRAZPToolBar::GetCommandButtons(kCmdFind, buttons);
        for (POSITION pos = buttons.GetHeadPosition(); pos != NULL && m_pDocument != NULL;) {
            CRAZPToolbarEditBoxButton* pBox = DYNAMIC_DOWNCAST(CRAZPToolbarEditBoxButton, buttons.GetNext(pos));
            if (pBox == NULL)
                continue;
            // The button's own text is the fallback for a box without a window; where there is a
            // window, its text is what the user sees and replaces it.
            CString strText = pBox->GetContentsText();
            if (pBox->GetHwnd() != NULL)
                CWnd::FromHandle(pBox->GetHwnd())->GetWindowText(strText);
            m_pDocument->Find(strText);
            // The first edit box decides; further buttons with the same command are not asked.
            return;
        }
    }
    // Answers the state queries for the demo's commands before MFC's routing sees them. Most have
    // no handler, and MFC disables such items by default. The commands themselves have other codes
    // and go on to the base class.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // The menus' checked, radio and unavailable items.
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL && nID >= kCmdMenuFirst + 2 &&
            nID <= kCmdMenuFirst + 4) {
            CCmdUI* pCmdUI = (CCmdUI*)pExtra;
            // Of the three ids that get here, +2 is checked, +3 gets the radio mark and +4 is
            // disabled.
            pCmdUI->Enable(nID != kCmdMenuFirst + 4);
            if (nID == kCmdMenuFirst + 2)
                pCmdUI->SetCheck(1);
            else if (nID == kCmdMenuFirst + 3)
                pCmdUI->SetRadio(TRUE);
            // Returning here keeps the item at +4 unavailable: the range test below starts at
            // kCmdMenuFirst and enables whatever it matches.
            return TRUE;
        }
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL &&
            ((nID >= ID_TEST_CMD_A && nID <= ID_TEST_CMD_D) || (nID >= kCmdFind && nID <= kCmdFillColor) ||
             (nID >= kCmdMenuFirst && nID <= kCmdMenuLast) || (nID >= ID_MB_NEW && nID <= ID_MB_TOOL6))) {
            ((CCmdUI*)pExtra)->Enable(TRUE);
            return TRUE;
        }
        return CRAZPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    // Adds the document's colours to the list passed in lParam, which belongs to the sender, and
    // answers 1 without asking the base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZTOOLBAR__GETDOCUMENTCOLORS) {
            // The colours the document uses.
            CList<COLORREF, COLORREF>* pList = (CList<COLORREF, COLORREF>*)lParam;
            pList->AddTail(RGB(31, 73, 125));
            pList->AddTail(RGB(192, 80, 77));
            pList->AddTail(RGB(155, 187, 89));
            return 1;
        }
        return CRAZPFrameWnd::WindowProc(message, wParam, lParam);
    }
    // The context menu's logo band: a dark gradient with the product name.
    void OnDrawMenuLogo(CDC* pDC, CRAZPPopupMenu*, const CRect& rect) override
    {
        for (int y = rect.top; y < rect.bottom; y++) {
            // n runs from 0 in the top row to 120 in the bottom row; a band one pixel high takes
            // 0, as the division would be by zero. In a band 101 high, row 50 gives n = 60 and
            // RGB(50, 70, 150); the last row gives RGB(80, 100, 210).
            const int n = rect.Height() > 1 ? (y - rect.top) * 120 / (rect.Height() - 1) : 0;
            pDC->FillSolidRect(rect.left, y, rect.Width(), 1, RGB(20 + n / 2, 40 + n / 2, 90 + n));
        }
        LOGFONT lf = {};
        // A negative height asks for the character height without internal leading. A band 26 wide
        // gives 20 pixels, which leaves 6 for the margins.
        lf.lfHeight = -(rect.Width() - 6);
        lf.lfWeight = FW_BOLD;
        // The angles are in tenths of a degree: 900 turns the text by 90 degrees, so that it reads
        // upwards.
        lf.lfEscapement = lf.lfOrientation = 900;
        lstrcpy(lf.lfFaceName, _T("Liberation Sans"));
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* pOld = pDC->SelectObject(&font);
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->SetBkMode(TRANSPARENT);
        // Turned text climbs from its starting point, so it starts near the bottom of the band,
        // with its top edge to the left.
        pDC->TextOut(rect.left + 2, rect.bottom - 6, CString(_T("Orvisk")));
        // The font must leave the DC before the local CFont is destroyed and deletes it.
        pDC->SelectObject(pOld);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoFrame, CRAZPFrameWnd)
    ON_COMMAND_RANGE(ID_TEST_CMD_A, ID_TEST_CMD_D, OnDemoCommand)
    ON_COMMAND(kCmdFind, OnFind)
    ON_COMMAND(ID_MB_CUSTOMIZE, OnCustomize)
    ON_COMMAND(ID_MB_EXIT, OnExit)
END_MESSAGE_MAP()

class CDemoToolBar : public CRAZPToolBar
{
public:
    // The demo's bars are made with new and keep no owner to delete them; each goes with its
    // window.
    void PostNcDestroy() override { delete this; }
};

class CDemoDropDownBar : public CRAZPDropDownToolBar
{
public:
    void PostNcDestroy() override { delete this; }
};

// A toolbar an application lets the user move: a gripper to drag it by,
// floating and docking on every side, and a customize button that collects
// the buttons a short row cannot show.
const DWORD kMovableBarStyle = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER;

// Callers run this before DockControlBar, so the sides the bar may dock at are known when it is
// docked.
void MakeMovable(CRAZPToolBar* pBar, DWORD dwAlignment = CBRS_ALIGN_ANY)
{
    pBar->SetEnabledAlignment(dwAlignment);
    // The item's command is ID_MB_CUSTOMIZE, which the frame's message map sends to OnCustomize.
    pBar->EnableCustomizeButton(TRUE, ID_MB_CUSTOMIZE, _T("Customize..."), FALSE);
}

// Creates, fills, names and docks a bar, in that order. Answers NULL when the window or its
// buttons cannot be made, so callers must check before using the bar. nIDs counts the zeros in
// pIDs too, which are separators.
CDemoToolBar* AddToolBar(CRAZPFrameWnd* pFrame, UINT nID, LPCTSTR pszName, DWORD dwAlign, UINT nDockBarID,
                         const UINT* pIDs = NULL, int nIDs = 0, LPCRECT lpRect = NULL)
{
    CDemoToolBar* pBar = new CDemoToolBar;
    if (!pBar->Create(pFrame, kMovableBarStyle | dwAlign, nID) ||
        !pBar->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, FALSE, IDB_TEST_DISABLED))
        return NULL;
    // Without a list of ids the bar keeps the buttons as the toolbar resource has them.
    if (pIDs != NULL)
        pBar->SetButtons(pIDs, nIDs, FALSE);
    pBar->SetWindowText(pszName);
    MakeMovable(pBar);
    pFrame->DockControlBar(pBar, nDockBarID, lpRect);
    pBar->RecalcLayout();  // created outside a dock bar, it was stretched
    return pBar;
}

CRAZPColorMenuButton* MakeColorButton(UINT nID, int iImage, COLORREF clr)
{
    // Shared by the colour buttons: the first call fills the palette, later calls find it filled.
    static CArray<COLORREF, COLORREF> colors;
    if (colors.GetSize() == 0)
        CRAZPColorBar::InitColors(NULL, colors);
    CRAZPColorMenuButton* pButton = new CRAZPColorMenuButton;
    pButton->m_nID = nID;
    pButton->m_iImage = iImage;
    pButton->SetColors(colors);
    pButton->EnableAutomaticButton(_T("Automatic"), RGB(0, 0, 0));
    pButton->EnableOtherButton(_T("More Colors..."));
    pButton->EnableDocumentColors(_T("Document's Colors"));
    pButton->SetColor(clr);
    return pButton;
}

}  // namespace

// Builds the submenus from the innermost outwards, because MF_POPUP needs the handle of a finished
// submenu. The caller gets the handle of the whole menu.
HMENU BuildDemoMenu()
{
    HMENU hThird = ::CreatePopupMenu();
    ::AppendMenu(hThird, MF_STRING, kCmdMenuFirst + 10, _T("&Deepest command"));
    ::AppendMenu(hThird, MF_STRING, kCmdMenuFirst + 11, _T("&Another one"));
    HMENU hSecond = ::CreatePopupMenu();
    ::AppendMenu(hSecond, MF_STRING, kCmdMenuFirst + 12, _T("&Second level"));
    ::AppendMenu(hSecond, MF_POPUP, (UINT_PTR)hThird, _T("&Third level"));
    HMENU hTearOff = ::CreatePopupMenu();
    ::AppendMenu(hTearOff, MF_STRING, ID_TEST_CMD_A, _T("Command &A"));
    ::AppendMenu(hTearOff, MF_STRING, ID_TEST_CMD_B, _T("Command &B"));
    ::AppendMenu(hTearOff, MF_STRING, ID_TEST_CMD_C, _T("Command &C"));
    HMENU hLong = ::CreatePopupMenu();
    // The 70 entries share 40 command ids: "Entry 1" and "Entry 41" both get kCmdMenuFirst + 20,
    // and the highest id used is kCmdMenuFirst + 59.
    for (int i = 0; i < 70; i++) {
        CString str;
        str.Format(_T("Entry %d"), i + 1);
        ::AppendMenu(hLong, MF_STRING, kCmdMenuFirst + 20 + (i % 40), str);
    }
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, kCmdMenuFirst + 1, _T("&Open...\tCtrl+O"));
    ::AppendMenu(hMenu, MF_STRING | MF_CHECKED, kCmdMenuFirst + 2, _T("&Checked"));
    ::AppendMenu(hMenu, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, kCmdMenuFirst + 3, _T("&Radio"));
    ::AppendMenu(hMenu, MF_STRING | MF_GRAYED, kCmdMenuFirst + 4, _T("&Unavailable"));
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hSecond, _T("&Nested"));
    ::AppendMenu(hMenu, MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)hTearOff, _T("&Tear off"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hLong, _T("&Long list"));
    // Works only when the tear-off manager is set before the menu is built, as main does ahead of
    // CreateDemoFrame; otherwise the menu stays without these ids.
    if (g_pTearOffManager != NULL)
        g_pTearOffManager->AssignMenuIds(hMenu);
    return hMenu;
}

// Moves the frame's window menu into the bar, unless the bar already has a default menu. The menu
// is read before SetMenu(NULL) takes it off the frame, which would otherwise show it beside the
// bar.
void GiveMenu(CFrameWnd* pFrame, CRAZPMenuBar* pBar, UINT uiResId)
{
    if (pBar->GetDefaultMenu() == NULL) {
        pBar->CreateFromMenu(::GetMenu(pFrame->GetSafeHwnd()), TRUE, FALSE);
        pFrame->SetMenu(NULL);
    }
    pBar->SetDefaultMenuResId(uiResId);
}

// Builds the frame first, then the view, the docking and the bars one after another. FALSE means
// that the frame's window could not be created; single bars that fail are left NULL where
// AddToolBar made them.
BOOL CreateDemoFrame(CDemoFrameBars& bars)
{
    CDemoFrame* pFrame = new CDemoFrame;
    // Cleared before the first return, so that a failed call leaves no stale pointers with the
    // caller.
    bars = CDemoFrameBars();
    if (!pFrame->Create(NULL, _T("Orvisk command bars demo"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        CRect(40, 30, 760, 520), NULL, MAKEINTRESOURCE(IDR_MB_MAIN)))
        return FALSE;
    CDemoDocumentView* pView = new CDemoDocumentView;
    // The size does not matter: the id AFX_IDW_PANE_FIRST makes the frame's layout stretch the
    // view over the room the bars leave.
    pView->Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), _T(""), WS_CHILD | WS_VISIBLE,
                  CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->m_pDocument = pView;
    // Must precede the DockControlBar calls, which name the dock bars that this creates.
    pFrame->EnableDocking(CBRS_ALIGN_ANY);

    // The menu bar takes the frame's window menu.
    menu_bar_test::CMbMenuBar* pMenuBar = new menu_bar_test::CMbMenuBar;
    pMenuBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE830);
    GiveMenu(pFrame, pMenuBar, IDR_MB_MAIN);
    pMenuBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pMenuBar, AFX_IDW_DOCKBAR_TOP);
    pFrame->RecalcLayout();

    // The carried toolbar of the drop-down button stays hidden.
    CDemoDropDownBar* pCarried = new CDemoDropDownBar;
    // Exists before the Standard bar gets its Tools button, whose constructor takes this pointer.
    pCarried->Create(pFrame, WS_CHILD | CBRS_ALIGN_TOP, 0xE831);
    pCarried->LoadToolBar(IDR_TEST_TOOLBAR);

    CDemoToolBar* pStandard = AddToolBar(pFrame, AFX_IDW_TOOLBAR, _T("Standard"), CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP);
    CRAZPDropDownToolbarButton* pDrop = NULL;
    if (pStandard != NULL) {
        pStandard->InsertSeparator();
        const int iDrop = pStandard->InsertButton(*new CRAZPDropDownToolbarButton(_T("Tools"), pCarried));
        pDrop = DYNAMIC_DOWNCAST(CRAZPDropDownToolbarButton, pStandard->GetButton(iDrop));
        // AddToolBar has already laid the bar out, but without the separator and the button added
        // here.
        pStandard->RecalcLayout();
    }

    // Combo box and edit box buttons.
    CDemoToolBar* pControls = new CDemoToolBar;
    pControls->Create(pFrame, kMovableBarStyle | CBRS_ALIGN_TOP, 0xE832);
    pControls->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, FALSE, IDB_TEST_DISABLED);
    // The combo and edit buttons are locals and go in as copies, so they are set up completely
    // before InsertButtonCopy.
    CRAZPToolbarComboBoxButton combo(kCmdZoom, -1, CBS_DROPDOWN, 110);
    combo.AddItem(_T("100%"));
    combo.AddItem(_T("150%"));
    combo.AddItem(_T("200%"));
    combo.SelectItem(0);
    pControls->InsertButtonCopy(combo, 0);
    CRAZPToolbarEditBoxButton edit;
    edit.m_nID = kCmdFind;
    edit.m_iWidth = 120;
    // Matches the third line of the document, so Find has something to show at once.
    edit.SetContents(_T("find text"));
    pControls->InsertButtonCopy(edit, 1);
    pControls->SetWindowText(_T("Controls"));
    MakeMovable(pControls);
    CRect rectControls(0, 0, 0, 0);
    if (pStandard != NULL) {
        // The Standard bar's place is read from its window, so the layout must be up to date
        // first.
        pFrame->RecalcLayout();
        pStandard->GetWindowRect(rectControls);
        // Asks for a place on the same row, 10 pixels to the right: a Standard bar from 40 to 340
        // gives a rectangle from 350 to 650.
        rectControls.OffsetRect(rectControls.Width() + 10, 0);
    }
    pFrame->DockControlBar(pControls, AFX_IDW_DOCKBAR_TOP, &rectControls);
    pControls->RecalcLayout();

    // A narrow bar: its chevron collects the buttons that do not fit.
    const UINT narrow[] = {ID_TEST_CMD_A, ID_TEST_CMD_B, 0, ID_TEST_CMD_C, ID_TEST_CMD_D, ID_TEST_CMD_A, ID_TEST_CMD_B};
    CDemoToolBar* pNarrow = AddToolBar(pFrame, 0xE833, _T("Narrow"), CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM,
                                       narrow, 7);
    CDemoToolBar* pWide = AddToolBar(pFrame, 0xE834, _T("Labels"), CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM);
    if (pWide != NULL)
        pWide->EnableTextLabels(TRUE);
    AddToolBar(pFrame, 0xE802, _T("Vertical"), CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT);

    // The Format toolbar: font and size combos, text and fill colours.
    CDemoToolBar* pFormat = new CDemoToolBar;
    pFormat->Create(pFrame, kMovableBarStyle | CBRS_ALIGN_TOP, 0xE836);
    // The order matters to main, which fetches buttons by index: the font combo is 0, the size
    // combo 1, the separator 2, the text colour 3 and the fill colour 4.
    pFormat->InsertButton(*new CRAZPToolbarFontCombo(kCmdFont, -1, TRUETYPE_FONTTYPE | RASTER_FONTTYPE | DEVICE_FONTTYPE,
                                                     DEFAULT_CHARSET, CBS_DROPDOWN, 150));
    CRAZPToolbarFontSizeCombo* pSize = new CRAZPToolbarFontSizeCombo(kCmdFontSize, -1, CBS_DROPDOWN, 50);
    for (LPCTSTR psz : { _T("8"), _T("9"), _T("10"), _T("11"), _T("12"), _T("14"), _T("16"), _T("18"), _T("24") })
        pSize->AddItem(psz);
    pFormat->InsertButton(*pSize);
    pFormat->InsertSeparator();
    pFormat->InsertButton(*MakeColorButton(kCmdTextColor, 0, RGB(192, 0, 0)));
    pFormat->InsertButton(*MakeColorButton(kCmdFillColor, 1, RGB(255, 255, 0)));
    pFormat->SetWindowText(_T("Format"));
    MakeMovable(pFormat);
    pFrame->DockControlBar(pFormat, AFX_IDW_DOCKBAR_TOP);
    pFormat->RecalcLayout();
    if (CRAZPToolbarFontCombo* pFont = DYNAMIC_DOWNCAST(CRAZPToolbarFontCombo, pFormat->GetButton(0)))
        pFont->SelectItem(std::max(0, pFont->FindItem(_T("Liberation Sans"))), FALSE);
    // A size that is not found gives a negative index, which max turns into 0, the first item; the
    // font above is chosen the same way.
    pSize->SelectItem(std::max(0, pSize->FindItem(_T("10"))), FALSE);

    // A tabbed toolbar holding two toolbars of different widths.
    CRAZPTabbedToolbar* pTabbed = new CRAZPTabbedToolbar;
    CDemoToolBar* pEditTab = new CDemoToolBar;
    CDemoToolBar* pViewTab = new CDemoToolBar;
    const UINT editIDs[] = {ID_TEST_CMD_A, ID_TEST_CMD_B};
    const UINT viewIDs[] = {ID_TEST_CMD_C, ID_TEST_CMD_D, 0, ID_TEST_CMD_A, ID_TEST_CMD_B, ID_TEST_CMD_C};
    if (pTabbed->CreateEx(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE837)) {
        pTabbed->SetWindowText(_T("Tabbed"));
        pTabbed->SetEnabledAlignment(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        pFrame->DockControlBar(pTabbed, AFX_IDW_DOCKBAR_BOTTOM);
        struct Tab { CDemoToolBar* pBar; LPCTSTR pszName; const UINT* pIDs; int n; UINT nID; };
        // The order gives the tab numbers: Edit is 0 and View is 1, the one main switches to. Each
        // bar is created and filled before it is added as a tab.
        for (const Tab& tab : { Tab{pEditTab, _T("Edit"), editIDs, 2, 0xE838},
                                Tab{pViewTab, _T("View"), viewIDs, 6, 0xE839} }) {
            tab.pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER, tab.nID);
            tab.pBar->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, FALSE, IDB_TEST_DISABLED);
            tab.pBar->SetButtons(tab.pIDs, tab.n, FALSE);
            tab.pBar->SetWindowText(tab.pszName);
            pTabbed->AddTab(tab.pBar, TRUE, tab.pBar == pEditTab, FALSE);
        }
    }
    // Menu buttons: a menu, a split button (a command and a menu) and a
    // menu-only button.
    CDemoToolBar* pMenus = new CDemoToolBar;
    pMenus->Create(pFrame, kMovableBarStyle | CBRS_ALIGN_TOP, 0xE83A);
    {
        // One menu serves the three buttons and is destroyed once, after the last is inserted;
        // DestroyMenu takes its submenus along.
        HMENU hMenu = BuildDemoMenu();
        CRAZPToolbarMenuButton* pMenuButton = new CRAZPToolbarMenuButton(0, hMenu, -1, _T("&Menu"));
        CRAZPToolbarMenuButton* pSplit = new CRAZPToolbarMenuButton(kCmdSplit, hMenu, -1, _T("Split"));
        CRAZPToolbarMenuButton* pOnly = new CRAZPToolbarMenuButton(kCmdSplit + 1, hMenu, -1, _T("Only"));
        pOnly->SetMenuOnly(TRUE);
        for (CRAZPToolbarMenuButton* p : {pMenuButton, pSplit, pOnly}) {
            // The buttons have no image (-1), so the text is what there is to see.
            p->m_bShowText = TRUE;
            pMenus->InsertButton(*p);
        }
        ::DestroyMenu(hMenu);
    }
    pMenus->SetWindowText(_T("Menus"));
    MakeMovable(pMenus);
    pFrame->DockControlBar(pMenus, AFX_IDW_DOCKBAR_TOP);
    pMenus->RecalcLayout();

    pFrame->RecalcLayout();
    pFrame->SetForegroundWindow();

    // Filled in only now that every bar is made. pStandard, pDrop and pNarrow can still be NULL.
    bars.pFrame = pFrame;
    bars.pView = pView;
    bars.pMenuBar = pMenuBar;
    bars.pStandard = pStandard;
    bars.pDrop = pDrop;
    bars.pControls = pControls;
    bars.pNarrow = pNarrow;
    bars.pFormat = pFormat;
    bars.pTabbed = pTabbed;
    bars.pMenus = pMenus;
    return TRUE;
}

}  // namespace commandbars_demo
