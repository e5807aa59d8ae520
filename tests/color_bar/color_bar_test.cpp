// The colour bar as a dialog control and as a free-standing palette bar:
// real clicks on cells, keys, tool tips, customize mode, the other-colours
// dialog, command update, and the archive record.
#include "color_test_host.h"
#include "RAZPColorDialog.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPVisualManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dialog_catcher.h"
#include "screenshot.h"

namespace ORVISK_TEST_FILE {

using namespace color_test;

// The test dialog: a colour bar control in the placeholder; records the
// commands it receives.
class CColorTestDialog : public CDialog
{
public:
    CColorTestDialog() : CDialog(IDD_COLOR_TEST) {}
    // Ids from the low word of WM_COMMAND, in order of arrival. The tests compare its size with
    // exact counts, so a duplicate command fails them.
    std::vector<UINT> commands;
    CRAZPColorBar m_wndColorBar;

    // The placeholder's rectangle is read first, converted from screen to dialog coordinates, and
    // given to the bar, which then takes the place of the hidden frame. The return value comes
    // from CreateControl, but to MFC it only decides the default focus. The fixture therefore
    // checks the bar's window handle itself.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CRect rect;
        GetDlgItem(IDC_TEST_COLOR_FRAME)->GetWindowRect(rect);
        ScreenToClient(rect);
        // Set before CreateControl, so the bar already has its other-colours button configured
        // when its window is made.
        m_wndColorBar.EnableOtherButton(_T("Other..."), TRUE, TRUE);
        GetDlgItem(IDC_TEST_COLOR_FRAME)->ShowWindow(SW_HIDE);
        // Five columns, so the 20 standard colours fill four rows.
        return m_wndColorBar.CreateControl(this, rect, IDC_TEST_COLOR_BAR, 5);
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Windows puts the sender's window handle in lParam for control notifications and zero for
        // menu-style commands. Only the latter are recorded, which keeps notifications of child
        // controls out of the counts. The base class still gets both kinds.
        if (lParam == 0)
            commands.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
};

// Pairs the dialog with a frame whose second toolbar holds a colour menu button of the same
// command id, so a choice in the dialog can be followed to a button in another window. The tests
// use real screen positions and pixels, so both windows must be visible and uncovered.
class ColorBarControlTest : public ::testing::Test
{
protected:
    CColorTestFrame* pFrame = NULL;
    CColorTestDialog* pDlg = NULL;
    CRAZPColorBar* pBar = NULL;

    void SetUp() override
    {
        pFrame = CreateColorFrame(CRect(400, 300, 800, 560));
        ASSERT_NE(pFrame, (CColorTestFrame*)NULL);
        // a colour menu button of the dialog bar's command on the frame
        pFrame->m_wndToolBar2.InsertButton(*MakeColorButton(IDC_TEST_COLOR_BAR));
        // The button was added after the frame was built, so the layout is redone to give it a
        // place.
        pFrame->RecalcLayout();

        pDlg = new CColorTestDialog;
        // Create runs OnInitDialog before it returns, so the bar's window can be checked just
        // below without pumping messages.
        ASSERT_TRUE(pDlg->Create(IDD_COLOR_TEST, NULL));
        // SWP_NOSIZE makes the two zeros meaningless: only the position changes. The dialog goes
        // to (20, 20), while the frame starts at (400, 300). The screen point (5, 5) stays outside
        // both, and tests park the mouse there.
        pDlg->SetWindowPos(NULL, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        pBar = &pDlg->m_wndColorBar;
        ASSERT_NE(pBar->GetSafeHwnd(), (HWND)NULL);
        orvisk_test::Activate(pDlg->GetSafeHwnd());
        PumpMessages(80);
    }
    void TearDown() override
    {
        // This global outlives the test, so it is cleared here as well, whatever state the test
        // body left it in.
        g_pToolbarCustomizeWnd = 0;
        if (pDlg != NULL)
        {
            // CDialog does not delete itself when its window goes, so the object is deleted after
            // DestroyWindow. The frame below is only destroyed, never deleted here.
            pDlg->DestroyWindow();
            delete pDlg;
        }
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpMessages(30);
    }

    // Gives the centre of a cell in screen coordinates, as the mouse helpers and ScreenPixel need.
    // The button's rectangle is relative to the bar. The index must be that of an existing button,
    // because the result of GetButton is not checked.
    CPoint CellPoint(int iIndex)
    {
        CRect rect = pBar->GetButton(iIndex)->m_rect;
        pBar->ClientToScreen(rect);
        return rect.CenterPoint();
    }
    // A pixel of a cell's border area (between the cell edge and its colour).
    COLORREF BorderPixel(int iIndex)
    {
        CRect rect = pBar->GetButton(iIndex)->m_rect;
        pBar->ClientToScreen(rect);
        // RDW_UPDATENOW paints before the call returns, so the pixel read below shows the current
        // state and not one waiting for a later WM_PAINT.
        pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages(20);
        // The sample lies on the cell's left edge at half height. The centre would show the cell's
        // colour whether or not the cell is highlighted.
        return ScreenPixel(CPoint(rect.left, rect.top + rect.Height() / 2));
    }
};

TEST_F(ColorBarControlTest, ControlIsLaidOutInItsRectangleWithSquareCells)
{
    CRect rectClient;
    pBar->GetClientRect(rectClient);
    const CSize sizeCell = pBar->GetCellSize();
    EXPECT_EQ(sizeCell.cx, sizeCell.cy);
    EXPECT_GE(sizeCell.cx, 1);
    EXPECT_EQ(pBar->GetCommandID(), (UINT)IDC_TEST_COLOR_BAR);
    // 20 colours in 5 columns: every cell inside the client area
    const int iRed = CellIndex(pBar, kRed);
    ASSERT_GE(iRed, 0);
    for (int i = 0; i < pBar->GetCount(); i++)
    {
        const CRect rect = pBar->GetButton(i)->m_rect;
        // A button with an empty rectangle has no place in the layout, so the bounds do not apply
        // to it.
        if (!rect.IsRectEmpty())
        {
            // PtInRect leaves out the right and bottom edges, so a cell must start strictly inside
            // the client area. Its own right and bottom are exclusive too and may equal the
            // client's, hence the LE checks.
            EXPECT_TRUE(rectClient.PtInRect(rect.TopLeft())) << i;
            EXPECT_LE(rect.right, rectClient.right) << i;
            EXPECT_LE(rect.bottom, rectClient.bottom) << i;
        }
    }
    orvisk_test::SaveWindowPng(pDlg->GetSafeHwnd(), "color_bar_control");
}

TEST_F(ColorBarControlTest, ClickOnACellSendsTheControlIdHighlightsAndReachesMenuButtons)
{
    const int iRed = CellIndex(pBar, kRed);
    ASSERT_GE(iRed, 0);
    // Taken before the click, as the baseline for the highlight comparison further down.
    const COLORREF clrBefore = BorderPixel(iRed);

    ClickAt(CellPoint(iRed));
    PumpMessages(50);

    ASSERT_EQ(pDlg->commands.size(), 1u);
    EXPECT_EQ(pDlg->commands[0], (UINT)IDC_TEST_COLOR_BAR);
    EXPECT_EQ(pBar->GetColor(), kRed);
    EXPECT_TRUE(((CColorButton*)pBar->GetButton(iRed))->m_bHighlight);
    // Moves the mouse off the bar, so the border pixel shows the lasting highlight of the chosen
    // cell and not the hover look.
    MoveTo(CPoint(5, 5));
    EXPECT_NE(BorderPixel(iRed), clrBefore);

    // The last button of the second toolbar is the one SetUp inserted. The bar and this button
    // share nothing but the command id, so its colour shows that the choice spreads by command.
    CRAZPColorMenuButton* pMenuButton = ColorButton(pFrame->m_wndToolBar2, pFrame->m_wndToolBar2.GetCount() - 1);
    ASSERT_NE(pMenuButton, (CRAZPColorMenuButton*)NULL);
    EXPECT_EQ(pMenuButton->GetColor(), kRed);
    // the focus stays in the dialog
    EXPECT_TRUE(::GetFocus() == NULL || ::IsChild(pDlg->GetSafeHwnd(), ::GetFocus()) ||
                ::GetFocus() == pDlg->GetSafeHwnd());
}

TEST_F(ColorBarControlTest, EnterChoosesTheHighlightedCell)
{
    const COLORREF clrTarget = StandardColors()[3];
    const int iCell = CellIndex(pBar, clrTarget);
    ASSERT_GE(iCell, 0);
    MoveTo(CellPoint(iCell), 60);
    // The second move ends one pixel further right, so it is a real change of position and gives
    // the bar another mouse move over the same cell.
    MoveTo(CellPoint(iCell) + CPoint(1, 0), 60);
    // OnKey is called directly and acts on the highlighted cell. Without this check a missed hover
    // would look like a failure of the Enter key.
    ASSERT_EQ(pBar->m_iHighlighted, iCell);
    EXPECT_TRUE(pBar->OnKey(VK_RETURN));
    PumpMessages(30);
    EXPECT_EQ(pBar->GetColor(), clrTarget);
    ASSERT_EQ(pDlg->commands.size(), 1u);
    EXPECT_EQ(pDlg->commands[0], (UINT)IDC_TEST_COLOR_BAR);
}

TEST_F(ColorBarControlTest, CellToolTipsShowTheHexValues)
{
    struct Case
    {
        COLORREF clr;
        // The text lists red, green and blue as two upper-case hex digits each: 128 is 0x80, so
        // RGB(0, 128, 128) reads 00,80,80.
        const char* text;
    } cases[] = { { kRed, "Hex={FF,00,00}" }, { RGB(0, 128, 128), "Hex={00,80,80}" } };
    for (const Case& c : cases)
    {
        const int i = CellIndex(pBar, c.clr);
        ASSERT_GE(i, 0) << c.text;
        TOOLINFO ti;
        memset(&ti, 0, sizeof(ti));
        ti.cbSize = sizeof(ti);
        ASSERT_TRUE(pBar->GetButton(i)->OnToolHitTest(pBar, &ti));
        ASSERT_NE(ti.lpszText, (LPTSTR)NULL);
        EXPECT_STREQ(ti.lpszText, c.text);
        // OnToolHitTest hands over a text allocated with malloc, and the caller must free it.
        free(ti.lpszText);
    }
    // the other-colours button shows its caption
    const int iOther = FindButton(pBar, [](const CColorButton* p) -> BOOL { return p->m_bIsOther; });
    ASSERT_GE(iOther, 0);
    EXPECT_EQ(((CColorButton*)pBar->GetButton(iOther))->GetTipText(), CString(_T("Other...")));
}

TEST_F(ColorBarControlTest, CustomizeModeIgnoresTheMouseUnlessTheBarIsInternal)
{
    const int iRed = CellIndex(pBar, kRed);
    // Any nonzero value stands for customize mode here; no customize window is needed.
    g_pToolbarCustomizeWnd = 1;
    ClickAt(CellPoint(iRed));
    EXPECT_TRUE(pDlg->commands.empty());
    // (COLORREF)-1 means that no colour is chosen. It cannot be mistaken for a real colour,
    // because RGB leaves the top byte zero.
    EXPECT_EQ(pBar->GetColor(), (COLORREF)-1);

    // The same click on the same cell now gets through with customize mode still on, so the
    // internal flag alone makes the difference.
    pBar->SetInternal(TRUE);
    ClickAt(CellPoint(iRed));
    EXPECT_EQ(pDlg->commands.size(), 1u);
    EXPECT_EQ(pBar->GetColor(), kRed);
    g_pToolbarCustomizeWnd = 0;
}

TEST_F(ColorBarControlTest, OtherColoursDialogOkShowsTheColourCancelChangesNothing)
{
    const COLORREF kPink = RGB(250, 120, 200);
    const int iOther = FindButton(pBar, [](const CColorButton* p) -> BOOL { return p->m_bIsOther; });
    const int iOtherCell = FindButton(pBar, [](const CColorButton* p) -> BOOL { return p->m_bIsOtherColor; });
    ASSERT_GE(iOther, 0);
    ASSERT_GE(iOtherCell, 0);

    {
        // The catcher has to exist before the click that opens the modal dialog, and the inner
        // block ends it before the next one is set up.
        orvisk_test::DialogCatcher catcher("Colors", IDCANCEL);
        ClickAt(CellPoint(iOther));
        PumpMessages(50);
        EXPECT_EQ(catcher.Seen(), 1);
    }
    EXPECT_TRUE(pDlg->commands.empty());
    EXPECT_EQ(pBar->GetColor(), (COLORREF)-1);
    EXPECT_TRUE(::IsWindow(pBar->GetSafeHwnd()));

    {
        orvisk_test::DialogCatcher catcher("Colors");
        catcher.answer = [&](HWND hwnd) {
            // FromHandlePermanent finds the dialog's own C++ object. A temporary CWnd wrapper
            // would not pass the dynamic_cast. If the cast gives NULL, IDOK is still posted, so
            // the modal loop ends and the colour checks report the failure.
            CRAZPColorDialog* pColorDlg = dynamic_cast<CRAZPColorDialog*>(CWnd::FromHandlePermanent(hwnd));
            if (pColorDlg != NULL)
                pColorDlg->SetCurrentColor(kPink);
            ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
        };
        ClickAt(CellPoint(iOther));
        PumpMessages(50);
        EXPECT_EQ(catcher.Seen(), 1);
    }
    EXPECT_EQ(pBar->GetColor(), kPink);
    CColorButton* pOtherCell = (CColorButton*)pBar->GetButton(iOtherCell);
    // A colour picked in the dialog goes into the separate other-colour cell, which must then hold
    // it, be highlighted and have a place in the layout.
    EXPECT_EQ(pOtherCell->m_Color, kPink);
    EXPECT_TRUE(pOtherCell->m_bHighlight);
    EXPECT_FALSE(pOtherCell->m_rect.IsRectEmpty());
    // One command in total: the cancelled round sent none and the accepted round sent one.
    EXPECT_EQ(pDlg->commands.size(), 1u);
    // the cell shows the colour on the screen
    MoveTo(CPoint(5, 5));
    pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(20);
    EXPECT_EQ(ScreenPixel(CellPoint(iOtherCell)), kPink);
}

TEST_F(ColorBarControlTest, StandardDialogFlagOpensTheWindowsColourDialog)
{
    // Changes which dialog the other-colours button opens. The catcher gets no title this time and
    // answers with Cancel, so the bar must stay without a colour.
    pBar->SetStdColorDlg(TRUE);
    const int iOther = FindButton(pBar, [](const CColorButton* p) -> BOOL { return p->m_bIsOther; });
    orvisk_test::DialogCatcher catcher(NULL, IDCANCEL);
    ClickAt(CellPoint(iOther));
    PumpMessages(50);
    EXPECT_EQ(catcher.Seen(), 1);
    EXPECT_EQ(pBar->GetColor(), (COLORREF)-1);
}

// ---------------------------------------------------------------------------
// Free-standing bar
// ---------------------------------------------------------------------------

class PaletteBarTest : public ::testing::Test
{
protected:
    CColorTestFrame* pFrame = NULL;
    void SetUp() override
    {
        pFrame = CreateColorFrame();
        ASSERT_NE(pFrame, (CColorTestFrame*)NULL);
    }
    void TearDown() override
    {
        // Popups are closed while the frame still exists, so none outlives the window it was
        // opened from.
        CloseAllPopups();
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpMessages(30);
    }
};

TEST_F(PaletteBarTest, CommandUpdateGreysAndRestoresEveryCell)
{
    CRAZPColorBar& bar = pFrame->m_wndColorBar;
    const int iRed = CellIndex(&bar, kRed);
    ASSERT_GE(iRed, 0);
    CRect rect = bar.GetButton(iRed)->m_rect;
    bar.ClientToScreen(rect);
    const CPoint ptCentre = rect.CenterPoint();
    // Baseline for the two later reads of this pixel: it must differ from red while the bar is
    // disabled and be red again once enabled.
    EXPECT_EQ(ScreenPixel(ptCentre), kRed);

    pFrame->bEnableText = FALSE;
    // Called directly so the test need not wait for MFC's idle-time update. The frame's
    // bEnableText flag is changed first, because the update takes its answer from the frame.
    bar.OnUpdateCmdUI(pFrame, TRUE);
    PumpMessages(30);
    EXPECT_FALSE(bar.IsEnabled());
    for (int i = 0; i < bar.GetCount(); i++)
    {
        // Buttons of other classes are skipped; each colour button must carry the disabled bit
        // itself, besides the bar as a whole reporting disabled.
        if (bar.GetButton(i)->IsKindOf(RUNTIME_CLASS(CColorButton)))
        {
            EXPECT_TRUE(bar.GetButton(i)->m_nStyle & TBBS_DISABLED) << i;
        }
    }
    EXPECT_NE(ScreenPixel(ptCentre), kRed);

    pFrame->bEnableText = TRUE;
    bar.OnUpdateCmdUI(pFrame, TRUE);
    PumpMessages(30);
    EXPECT_TRUE(bar.IsEnabled());
    EXPECT_EQ(ScreenPixel(ptCentre), kRed);
}

TEST_F(PaletteBarTest, AClickChoosesTheColourForEveryMenuButtonOfTheCommand)
{
    CRAZPColorBar& bar = pFrame->m_wndColorBar;
    const COLORREF clr = StandardColors()[5];
    const int iCell = CellIndex(&bar, clr);
    ASSERT_GE(iCell, 0);
    ClickAt(ButtonPoint(&bar, iCell));
    EXPECT_EQ(bar.GetColor(), clr);
    EXPECT_EQ(pFrame->Count(ID_TEXT_COLOR), 1);
    // Three buttons on two toolbars follow the click. The button at index 2 of the first toolbar
    // belongs to another command and must keep (COLORREF)-1.
    EXPECT_EQ(ColorButton(pFrame->m_wndToolBar1, 0)->GetColor(), clr);
    EXPECT_EQ(ColorButton(pFrame->m_wndToolBar1, 1)->GetColor(), clr);
    EXPECT_EQ(ColorButton(pFrame->m_wndToolBar2, 0)->GetColor(), clr);
    EXPECT_EQ(ColorButton(pFrame->m_wndToolBar1, 2)->GetColor(), (COLORREF)-1);  // the fill colour
}

TEST_F(PaletteBarTest, DockedToolbarHidesDocumentColoursFloatingShowsThem)
{
    CRAZPColorBar& bar = pFrame->m_wndColorBar;
    bar.m_strDocColors = _T("Document");
    bar.m_lstDocColors.AddTail(kDocColor1);
    // The document colours were written straight into the members, so the buttons must be rebuilt
    // from them first and then given their places.
    bar.Rebuild();
    bar.AdjustLocations();
    const int iDoc = CellIndex(&bar, kDocColor1, TRUE);
    ASSERT_GE(iDoc, 0);
    // The cell exists while the bar is docked, but with an empty rectangle. Hiding is thus a
    // matter of layout, and the same index is used again after floating.
    EXPECT_TRUE(bar.GetButton(iDoc)->m_rect.IsRectEmpty());

    bar.FloatControlBar(CRect(300, 300, 400, 400));
    PumpMessages(50);
    ASSERT_TRUE(bar.IsFloating());
    // Lays the bar out again in its floating state, without another Rebuild, so iDoc still names
    // the same button.
    bar.AdjustLocations();
    EXPECT_FALSE(bar.GetButton(iDoc)->m_rect.IsRectEmpty());
}

// ---------------------------------------------------------------------------
// Archive
// ---------------------------------------------------------------------------

TEST_F(PaletteBarTest, ColourBarRecordRoundTripsByteForByte)
{
    CRAZPColorBar& bar = pFrame->m_wndColorBar;
    // The three counts differ from one another, so fields stored in the wrong order would show up
    // in the byte checks.
    bar.m_nNumColumns = 6;
    bar.m_nNumRowsHorz = 2;
    bar.m_nNumColumnsVert = 3;
    bar.m_ColorAutomatic = RGB(1, 2, 3);
    bar.m_strAutoColor = _T("Auto");
    bar.m_strOtherColor = _T("Other");
    bar.m_strDocColors = _T("Docs");
    bar.m_bStdColorDlg = TRUE;
    const std::vector<BYTE> bytes = Store(bar);

    // the tail of the record after the toolbar record: 3 ints, colour,
    // 3 strings, BOOL, UINT, BOOL, count, colours
    const size_t nTail = 12 + 4 + (1 + 4) + (1 + 5) + (1 + 4) + 4 + 4 + 4 + 4 + 20 * 4;
    // The tail is 128 bytes: 16 for the three ints and the colour, 16 for the strings, 16 for the
    // four fields after them and 80 for 20 colours. A short string is archived as one length byte
    // followed by its characters, so "Auto" takes 5.
    ASSERT_GT(bytes.size(), nTail);
    const BYTE* p = bytes.data() + bytes.size() - nTail;
    EXPECT_EQ(*(const int*)p, 6);
    EXPECT_EQ(*(const int*)(p + 4), 2);
    EXPECT_EQ(*(const int*)(p + 8), 3);
    EXPECT_EQ(*(const DWORD*)(p + 12), RGB(1, 2, 3));
    EXPECT_EQ(p[16], 4);
    EXPECT_EQ(memcmp(p + 17, "Auto", 4), 0);
    // Counts back 96 bytes from the end, which is offset 32 in the tail, just past the strings.
    // The fields from here on can be found without knowing the string lengths.
    const BYTE* q = bytes.data() + bytes.size() - (4 + 4 + 4 + 4 + 20 * 4);
    EXPECT_EQ(*(const int*)q, 1);                          // toolbar mode
    EXPECT_EQ(*(const DWORD*)(q + 4), (DWORD)ID_TEXT_COLOR);
    EXPECT_EQ(*(const int*)(q + 8), 1);                    // standard dialog
    EXPECT_EQ(*(const int*)(q + 12), 20);

    CRAZPColorBar loaded;
    ASSERT_TRUE(Load(loaded, bytes));
    EXPECT_EQ(loaded.m_nNumColumns, 6);
    EXPECT_EQ(loaded.m_strOtherColor, CString(_T("Other")));
    EXPECT_EQ(loaded.GetColors().GetSize(), 20);
    EXPECT_EQ(loaded.GetCommandID(), (UINT)ID_TEXT_COLOR);
    // the colour bar's own part is written back unchanged (the toolbar part
    // before it depends on the window)
    const std::vector<BYTE> again = Store(loaded);
    ASSERT_GE(again.size(), nTail);
    // Compares just the last 128 bytes of both records, so a different length of the toolbar part
    // does not matter.
    EXPECT_TRUE(std::equal(again.end() - nTail, again.end(), bytes.end() - nTail));
}

TEST_F(PaletteBarTest, CorruptColourCountsAreRefusedAndNothingIsHalfLoaded)
{
    CRAZPColorBar& bar = pFrame->m_wndColorBar;
    const std::vector<BYTE> good = Store(bar);
    // The count sits 84 bytes before the end: its own 4 bytes and 20 colours of 4 bytes.
    const size_t posCount = good.size() - (4 + 20 * 4);

    struct Case
    {
        const char* name;
        int nCount;
        // With 20 colours the record holds 80 bytes of colour data. A count of 21 would need 84,
        // and cutting 6 bytes leaves 74 for a count of 20. For 0x7FFFFFFF the size in bytes no
        // longer fits in 32 bits, so a length check must not rely on a 32-bit product.
        size_t nTruncate;  // bytes cut from the end
    } cases[] = {
        { "negative", -1, 0 },
        { "more than the archive holds", 21, 0 },
        { "huge", 0x7FFFFFFF, 0 },
        { "truncated", 20, 6 },
    };
    for (const Case& c : cases)
    {
        std::vector<BYTE> bytes = good;
        memcpy(&bytes[posCount], &c.nCount, 4);
        bytes.resize(bytes.size() - c.nTruncate);
        CRAZPColorBar loaded;
        // Marker values that a refused load must leave alone. The automatic-colour string comes
        // before the count in the record, so the loader has to hold back what it has read until
        // the count is accepted.
        loaded.m_colors.Add(RGB(9, 9, 9));
        loaded.m_strAutoColor = _T("keep");
        EXPECT_FALSE(Load(loaded, bytes)) << c.name;
        EXPECT_EQ(loaded.m_colors.GetSize(), 1) << c.name;
        EXPECT_EQ(loaded.m_strAutoColor, CString(_T("keep"))) << c.name;
    }
}

// Column and row counts beyond what a bar can show, and more colours than
// it shows, are refused (they sized the bar past the integer range); the
// largest accepted values give a bar of a finite, positive size.
TEST_F(PaletteBarTest, ColumnRowAndColourCountsAreBoundedByWhatTheBarShows)
{
    CRAZPColorBar& bar = pFrame->m_wndColorBar;
    const std::vector<BYTE> good = Store(bar);
    struct Case
    {
        const char* name;
        size_t at;   // offset into the tail
        int nValue;
        bool bLoads;
    } cases[] = {
        {"columns 1025", 0, 1025, false},        {"columns INT_MAX", 0, INT_MAX, false},
        {"rows 1025", 4, 1025, false},           {"rows 0x40000000", 4, 0x40000000, false},
        {"vertical columns 2000", 8, 2000, false}, {"vertical columns INT_MAX", 8, INT_MAX, false},
        {"columns 1024", 0, 1024, true},          {"columns -7", 0, -7, true},
        {"rows 1024", 4, 1024, true},             {"vertical columns 1024", 8, 1024, true},
    };
    // The bar's strings decide where its part starts: the columns are found
    // back from the colour count at the end.
    const size_t posCount = good.size() - (4 + 20 * 4);
    // Confirms that the count really is at this place before other offsets are derived from it.
    ASSERT_EQ(20, *(const int*)&good[posCount]);
    // Steps back over the three 4-byte fields before the count, the three strings with their
    // length bytes, the automatic colour and the three ints. With "Auto", "Other" and "Docs" that
    // is 12 + 5 + 6 + 5 + 4 + 12 = 44 bytes. It holds while each string is short enough for a
    // one-byte length.
    const size_t posColumns = posCount - (4 + 4 + 4) - (1 + bar.m_strDocColors.GetLength()) -
                              (1 + bar.m_strOtherColor.GetLength()) - (1 + bar.m_strAutoColor.GetLength()) - 4 - 12;
    for (const Case& c : cases)
    {
        std::vector<BYTE> bytes = good;
        memcpy(&bytes[posColumns + c.at], &c.nValue, 4);
        CRAZPColorBar loaded;
        // Differs from every value in the table, so an unchanged 3 after a refusal shows that
        // nothing was assigned.
        loaded.m_nNumColumns = 3;
        loaded.m_colors.Add(RGB(9, 9, 9));
        EXPECT_EQ(c.bLoads, Load(loaded, bytes)) << c.name;
        if (!c.bLoads)
        {
            EXPECT_EQ(3, loaded.m_nNumColumns) << c.name;
            EXPECT_EQ(1, loaded.m_colors.GetSize()) << c.name;
            continue;
        }
        // The byte offset picks the member: "rows 1024" has offset 4, so index 1, m_nNumRowsHorz.
        // Accepted values are kept as stored, -7 included, and not clamped.
        const int* pFields[] = {&loaded.m_nNumColumns, &loaded.m_nNumRowsHorz, &loaded.m_nNumColumnsVert};
        EXPECT_EQ(c.nValue, *pFields[c.at / 4]) << c.name;
    }

    // A record of 1,025 colours is refused, one of 1,024 loads.
    for (int nColors : {1025, 1024})
    {
        CRAZPColorBar source;
        source.m_colors.SetSize(nColors);
        // Spreads the index over two channels so that all colours differ: 1023 gives (255, 3, 7)
        // and 1024 gives (0, 4, 7).
        for (int i = 0; i < nColors; i++)
            source.m_colors[i] = RGB(i & 0xFF, i >> 8, 7);
        const std::vector<BYTE> bytes = Store(source);
        CRAZPColorBar loaded;
        EXPECT_EQ(nColors <= 1024, Load(loaded, bytes)) << nColors;
        // A refused record leaves the new bar with its initial zero colours, not with the first
        // 1,024.
        EXPECT_EQ(nColors <= 1024 ? nColors : 0, (int)loaded.m_colors.GetSize()) << nColors;
    }
}

TEST(ColorBarPalette, OnlyEightBitDisplaysGetAPalette)
{
    CRAZPVisualManager::GetInstance();  // made now: making it reads the display's depth
    CArray<COLORREF, COLORREF> colors;
    CRAZPColorBar::InitColors(NULL, colors);
    ASSERT_EQ(colors.GetSize(), 20);
    // The depth is global to the process, so it is saved here and put back after each stretch that
    // pretends to be an 8-bit display.
    const int nBits = g_razpGlobalData.nBitsPerPixel;
    // The first CreatePalette call below must see a real depth above 8 bits, or its expected
    // refusal would not hold.
    ASSERT_GT(nBits, 8);
    CPalette palette;
    EXPECT_FALSE(CRAZPColorBar::CreatePalette(colors, palette));
    EXPECT_EQ(palette.GetSafeHandle(), (HANDLE)NULL);

    g_razpGlobalData.nBitsPerPixel = 8;
    EXPECT_TRUE(CRAZPColorBar::CreatePalette(colors, palette));
    ASSERT_NE(palette.GetSafeHandle(), (HANDLE)NULL);
    EXPECT_EQ(palette.GetEntryCount(), 20);
    CArray<COLORREF, COLORREF> none;
    // An empty list is refused even at 8 bits, and the palette passed in still loses its previous
    // handle.
    EXPECT_FALSE(CRAZPColorBar::CreatePalette(none, palette));
    EXPECT_EQ(palette.GetSafeHandle(), (HANDLE)NULL);  // the old one went
    g_razpGlobalData.nBitsPerPixel = nBits;

    // a palette of 16 entries gives 16 colours
    CRAZPColorBar::InitColors(NULL, colors);
    colors.SetSize(16);
    g_razpGlobalData.nBitsPerPixel = 8;
    CRAZPColorBar::CreatePalette(colors, palette);
    g_razpGlobalData.nBitsPerPixel = nBits;
    CArray<COLORREF, COLORREF> fromPalette;
    // The depth is already restored here: reading colours from an existing palette takes the
    // number of entries from the palette, 16 and not the default 20. Entry 9 is then compared to
    // show that the order is kept.
    EXPECT_EQ(CRAZPColorBar::InitColors(&palette, fromPalette), 16);
    EXPECT_EQ(fromPalette[9], colors[9]);
}

}  // namespace
