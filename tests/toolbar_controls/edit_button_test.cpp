// Edit box button: archive records by workspace version, the contents of a
// button without an edit, the repaint rectangle with a label, and on real
// toolbars typing with real keys, copies in step, Ctrl+Z, Tab, Escape and
// the vertical bar.
#include <gtest/gtest.h>
#include "RAZPToolbarEditBoxButton.h"
#include "controls_host.h"
#include "menu_catcher.h"
#include "toolbar_test_support.h"

namespace ORVISK_TEST_FILE {

using namespace toolbar_test;
using namespace controls_test;

// Records the results of its EN_UPDATE notifications.
class CRecordingEdit : public CRAZPToolbarEditBoxButton
{
public:
    // Every instance carries the same command id, so two of them on toolbars are copies of one
    // command. The width 110 is read back from the laid-out button in the typing test.
    CRecordingEdit()
    {
        m_nID = kCmdEdit;
        m_iImage = 0;
        m_iWidth = 110;
    }
    // One entry per EN_UPDATE in the order they came; a test clears it before the input it wants
    // to measure.
    std::vector<BOOL> m_results;
    BOOL NotifyCommand(int iNotifyCode) override
    {
        // The base class runs first and its answer is passed on unchanged, so recording does not
        // alter how the button behaves.
        const BOOL bResult = CRAZPToolbarEditBoxButton::NotifyCommand(iNotifyCode);
        if (iNotifyCode == EN_UPDATE)
            m_results.push_back(bResult);
        return bResult;
    }
};

// Measures a plain button with the id and image of the stored edit button instead of assuming a
// size. It is called while the case's workspace exists, so both records are written under the same
// version.
size_t BaseRecordSize()
{
    CRAZPToolbarButton base(kCmdEdit, 2);
    return StoreBytes(base).size();
}

TEST(EditBoxButtonArchive, FieldsByWorkspaceVersion)
{
    // The fields do not simply follow a rising version: 6.41 has the menu id, 6.72 has both, 7.0
    // has neither and 8.0 has both again.
    struct Case {
        int nMajor, nMinor;  // 0: no workspace
        bool bMenuId, bCalculator;
    } cases[] = {{0, 0, false, false}, {6, 30, false, false}, {6, 41, true, false},
                 {6, 72, true, true}, {7, 0, false, false}, {8, 0, true, true}};
    for (const Case& c : cases) {
        // Lives until the end of the iteration, so the save and the loads all run under one
        // version; for 0.0 the pointer stays empty.
        std::unique_ptr<CVersionedWorkspace> ws;
        if (c.nMajor != 0)
            ws.reset(new CVersionedWorkspace(c.nMajor, c.nMinor));
        CRAZPToolbarEditBoxButton src;
        src.m_nID = kCmdEdit;
        src.m_iImage = 2;
        src.m_iWidth = 90;
        src.m_dwStyle |= ES_UPPERCASE;
        src.SetContents(_T("hello"));
        // Set in every case, also where the version does not store them: the loaded button must
        // then show 0 and FALSE, not these values.
        src.m_uiMenuResID = 0x777;
        src.m_bCalculatorMode = TRUE;
        const std::vector<BYTE> bytes = StoreBytes(src);
        // Base record, width, style, contents (1 length byte + 5), then the
        // version fields.
        const size_t nExpected = BaseRecordSize() + 4 + 4 + 6 + (c.bMenuId ? 4 : 0) + (c.bCalculator ? 4 : 0);
        // Worked through: 6.30 gives the base plus 14 bytes, 6.41 the base plus 18 and 6.72 the
        // base plus 22.
        EXPECT_EQ(bytes.size(), nExpected) << c.nMajor << "." << c.nMinor;

        CRAZPToolbarEditBoxButton dst;
        ASSERT_TRUE(LoadBytes(dst, bytes)) << c.nMajor << "." << c.nMinor;
        EXPECT_EQ(dst.m_iWidth, 90);
        EXPECT_EQ(dst.m_dwStyle, src.m_dwStyle);
        EXPECT_EQ(dst.GetContentsText(), CString(_T("hello")));  // no live edit: the contents are kept
        EXPECT_EQ(dst.m_uiMenuResID, c.bMenuId ? 0x777u : 0u);
        EXPECT_EQ(dst.m_bCalculatorMode, c.bCalculator ? TRUE : FALSE);
        // A truncated record fails cleanly.
        for (size_t nCut : {bytes.size() - 1, bytes.size() / 2}) {
            // A fresh button for each cut, so nothing read by an earlier load can help this one.
            // One byte short leaves the last field incomplete.
            CRAZPToolbarEditBoxButton part;
            EXPECT_FALSE(LoadBytes(part, std::vector<BYTE>(bytes.begin(), bytes.begin() + nCut))) << nCut;
        }
    }
}

// With a label the repainted area is the label's width, from the button's
// top down to its top and bottom added plus the label height (covering the
// label whatever the button's place).
TEST(EditBoxButtonModel, RepaintRectangleWithALabelEndsBelowTheButton)
{
    CRAZPToolbarEditBoxButton button;
    button.SetRect(CRect(200, 40, 300, 62));
    EXPECT_EQ(button.GetInvalidateRect(), CRect(200, 40, 300, 62));
    button.m_bTextBelow = TRUE;
    button.m_strText = _T("Find");
    button.m_sizeTextBelow = CSize(30, 13);
    // The label is centred on the button: the middle of 200 and 300 is 250, so a width of 30 spans
    // 235 to 265. The bottom is 40 + 62 + 13 = 115.
    EXPECT_EQ(button.GetInvalidateRect(), CRect(235, 40, 265, 40 + 62 + 13));
    // With the top at 0 the same sum ends exactly one label height below the button: 0 + 22 + 13 =
    // 35.
    button.SetRect(CRect(0, 0, 100, 22));
    EXPECT_EQ(button.GetInvalidateRect(), CRect(35, 0, 65, 35));
}

using EditOnToolbarTest = ControlsOnToolbarTest;

TEST_F(EditOnToolbarTest, TypingChangesEveryCopyWithoutEchoAndCtrlZUndoes)
{
    ACCEL accel = {FVIRTKEY | FCONTROL, 'Z', (WORD)kCmdUndo};
    // The fixture's member owns the table and destroys it in TearDown after the frame is gone; the
    // frame only hands it out as its default accelerator.
    m_hAccel = ::CreateAcceleratorTable(&accel, 1);
    m_pFrame->m_hAccel = m_hAccel;
    CRecordingEdit* pFirst = new CRecordingEdit;
    CRecordingEdit* pSecond = new CRecordingEdit;
    // Set before the button is on a bar, when it has no edit yet; the edit made later has to show
    // this text.
    pFirst->SetContents(_T("start"));
    pSecond->SetContents(_T("start"));  // a copy of the command
    ASSERT_NE(AddBar(0xE800, pFirst), (CTestToolBar*)NULL);
    ASSERT_NE(AddBar(0xE801, pSecond, AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM), (CTestToolBar*)NULL);
    CRAZPToolbarEditCtrl* pEdit = pFirst->GetEditBox();
    ASSERT_NE(pEdit, (CRAZPToolbarEditCtrl*)NULL);
    ASSERT_NE(pSecond->GetEditBox(), (CRAZPToolbarEditCtrl*)NULL);
    EXPECT_EQ(WindowText(pEdit), CString(_T("start")));
    EXPECT_TRUE(pEdit->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(pFirst->Rect().Width(), 110);

    orvisk_test::ClickWindow(pEdit->GetSafeHwnd());
    Pump(100);
    ASSERT_EQ(::GetFocus(), pEdit->GetSafeHwnd());
    // With everything selected the first key replaces "start", so the text afterwards is exactly
    // the two typed letters.
    pEdit->SetSel(0, -1);
    // Creating the bars and clicking may already have notified, so the counts start from zero
    // here.
    pFirst->m_results.clear();
    pSecond->m_results.clear();
    m_pFrame->m_commands.clear();
    orvisk_test::PressKey('Q');
    orvisk_test::PressKey('R');
    Pump(150);
    const CString strTyped = WindowText(pEdit);
    // Compared in lower case because the keyboard's state decides the case of the letters; the
    // checks below use the text as it was really typed.
    EXPECT_EQ(CString(strTyped).MakeLower(), CString(_T("qr")));
    EXPECT_EQ(pFirst->GetContentsText(), strTyped);
    EXPECT_EQ(pSecond->GetContentsText(), strTyped);
    EXPECT_EQ(WindowText(pSecond->GetEditBox()), strTyped);
    EXPECT_EQ(pFirst->m_results, std::vector<BOOL>({TRUE, TRUE}));
    EXPECT_EQ(pSecond->m_results, std::vector<BOOL>({FALSE, FALSE}));  // applied, not echoed
    // One command for each key. If the copy echoed its change to the frame, there would be four.
    EXPECT_EQ(m_pFrame->Count(kCmdEdit, EN_UPDATE), 2);

    // Ctrl+Z undoes in the edit; the frame's accelerator does not run.
    orvisk_test::PressKey('Z', VK_CONTROL);
    Pump(150);
    // Only a change is asked for, not a certain text, so the test does not depend on how much one
    // undo takes back.
    EXPECT_NE(WindowText(pEdit), strTyped);
    EXPECT_EQ(m_pFrame->Count(kCmdUndo, 1), 0);
    EXPECT_EQ(pSecond->GetContentsText(), WindowText(pEdit));

    // Escape gives the focus to the frame.
    orvisk_test::PressKey(VK_ESCAPE);
    Pump(100);
    EXPECT_EQ(::GetFocus(), m_pFrame->GetSafeHwnd());
    orvisk_test::PressKey('Z', VK_CONTROL);  // outside the edit the accelerator runs
    Pump(100);
    // Code 1 marks a command from an accelerator. This count shows that the table works, so the 0
    // above means that the edit took the keys.
    EXPECT_EQ(m_pFrame->Count(kCmdUndo, 1), 1);
}

TEST_F(EditOnToolbarTest, OnAVerticalBarTheEditHidesAndAClickRunsTheCommand)
{
    CRecordingEdit* pEditButton = new CRecordingEdit;
    CTestToolBar* pBar = AddBar(0xE801, pEditButton, AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    ASSERT_NE(pEditButton->GetEditBox(), (CRAZPToolbarEditCtrl*)NULL);
    EXPECT_FALSE(pEditButton->GetEditBox()->GetStyle() & WS_VISIBLE);
    // The stored width of 110 does not apply on a vertical bar.
    EXPECT_LT(pEditButton->Rect().Width(), 60);
    // FALSE leaves the click to the bar, which then sends the plain command, as the real click
    // below shows.
    EXPECT_FALSE(pEditButton->OnClick(pBar, FALSE));
    EXPECT_TRUE(pEditButton->HasHotBorder());

    // Cleared after the direct OnClick call, so that only the real click is counted.
    m_pFrame->m_commands.clear();
    CPoint pt = pEditButton->Rect().CenterPoint();
    pBar->ClientToScreen(&pt);
    dock_test::MoveCursor(pt);
    dock_test::PressLeft(pt);
    dock_test::ReleaseLeft();
    Pump(100);
    EXPECT_EQ(m_pFrame->Count(kCmdEdit, 0), 1);
}

TEST_F(EditOnToolbarTest, TabMovesTheFocusToTheNextEditOfTheBar)
{
    CRecordingEdit* pFirst = new CRecordingEdit;
    CRecordingEdit* pSecond = new CRecordingEdit;
    // The style has to be set before the button goes onto the bar, because the edit is created
    // with it.
    pFirst->m_dwStyle |= WS_TABSTOP;
    pSecond->m_dwStyle |= WS_TABSTOP;
    pFirst->SetContents(_T("one"));
    pSecond->SetContents(_T("one"));  // copies of one command
    CTestToolBar* pBar = AddBar(0xE800, pFirst);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    // AddBar put the first edit at index 1, so another item lies between the two and Tab has to
    // pass over it.
    pBar->InsertButton(*pSecond, 3);
    pBar->AdjustLayout();
    m_pFrame->RecalcLayout();
    Pump(50);
    ASSERT_NE(pSecond->GetEditBox(), (CRAZPToolbarEditCtrl*)NULL);

    orvisk_test::ClickWindow(pFirst->GetEditBox()->GetSafeHwnd());
    Pump(100);
    ASSERT_EQ(::GetFocus(), pFirst->GetEditBox()->GetSafeHwnd());
    orvisk_test::PressKey(VK_TAB);
    Pump(100);
    EXPECT_EQ(::GetFocus(), pSecond->GetEditBox()->GetSafeHwnd());
    EXPECT_EQ(WindowText(pFirst->GetEditBox()), CString(_T("one")));  // the Tab is eaten
    // From the last edit of the bar Tab wraps round to the first.
    orvisk_test::PressKey(VK_TAB);
    Pump(100);
    EXPECT_EQ(::GetFocus(), pFirst->GetEditBox()->GetSafeHwnd());
}

// The keyboard's context menu (Shift+F10) of a toolbar's edit opens where the
// mouse was as the keys were typed, also when the mouse moves on at once
// (the keys and the move sent in one burst).
TEST_F(EditOnToolbarTest, TheKeyboardsContextMenuOpensWhereTheMouseWasAtTheKeys)
{
    CRecordingEdit* pButton = new CRecordingEdit;
    pButton->m_uiMenuResID = 16102;  // a menu of the toolkit's resources
    ASSERT_NE(AddBar(0xE800, pButton), (CTestToolBar*)NULL);
    CRAZPToolbarEditCtrl* pEdit = pButton->GetEditBox();
    ASSERT_NE(pEdit, (CRAZPToolbarEditCtrl*)NULL);
    CRect rectEdit, rectView;
    pEdit->GetWindowRect(rectEdit);
    m_pFrame->m_pView->GetWindowRect(rectView);
    const CPoint ptAtKeys(rectView.left + rectView.Width() / 3, rectView.CenterPoint().y);
    // Far from the point of the keys, so a menu that opened at the later mouse position would fail
    // both position checks.
    const CPoint ptLater(rectView.right - 30, rectView.bottom - 30);
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths) {
        SCOPED_TRACE(orvisk_test::InputPathName(path));
        orvisk_test::ScopedInputPath inputPath(path);
        orvisk_test::MoveCursorTo(rectEdit.CenterPoint());
        orvisk_test::PumpUntilInputTaken(30, [] { orvisk_test::DispatchPendingPreTranslated(); });
        orvisk_test::ClickHere();
        orvisk_test::PumpUntilInputTaken(100, [] { orvisk_test::DispatchPendingPreTranslated(); });
        ASSERT_EQ(::GetFocus(), pEdit->GetSafeHwnd());
        orvisk_test::MoveCursorTo(ptAtKeys);
        orvisk_test::PumpUntilInputTaken(30, [] { orvisk_test::DispatchPendingPreTranslated(); });

        CRect rectMenu(0, 0, 0, 0);
        // Runs while the menu is open and notes its rectangle, which is gone once the menu closes.
        // "#32768" is the system's window class for menus; the answer 0 chooses no command.
        orvisk_test::MenuCatcher catcher([&] {
            const HWND hwndMenu = ::FindWindowA("#32768", NULL);
            if (hwndMenu != NULL)
                ::GetWindowRect(hwndMenu, rectMenu);
            return 0u;
        });
        // All five inputs go out in one call, so the mouse has already moved on before the test
        // thread handles the keys.
        INPUT in[5] = {};
        const WORD keys[4][2] = {{VK_SHIFT, 0}, {VK_F10, 0}, {VK_F10, KEYEVENTF_KEYUP}, {VK_SHIFT, KEYEVENTF_KEYUP}};
        for (int i = 0; i < 4; i++) {
            in[i].type = INPUT_KEYBOARD;
            in[i].ki.wVk = keys[i][0];
            in[i].ki.dwFlags = keys[i][1];
            in[i].ki.dwExtraInfo = orvisk_test::NextInputMark(true);
        }
        in[4].type = INPUT_MOUSE;
        // Absolute mouse positions run from 0 to 65535 across the screen. The added 65535 keeps
        // the division from landing one pixel short: on a 1920 wide screen x = 100 becomes 3447,
        // which scales back to 100.98 and so to pixel 100.
        in[4].mi.dx = (LONG)(((LONGLONG)ptLater.x * 65536 + 65535) / ::GetSystemMetrics(SM_CXSCREEN));
        in[4].mi.dy = (LONG)(((LONGLONG)ptLater.y * 65536 + 65535) / ::GetSystemMetrics(SM_CYSCREEN));
        in[4].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        in[4].mi.dwExtraInfo = orvisk_test::NextInputMark();
        orvisk_test::SendInputs(5, in);
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return catcher.Seen() == 1; }, 5000,
                                           [] { orvisk_test::DispatchPendingPreTranslated(); }));
        Pump(50);
        EXPECT_NEAR(rectMenu.top, ptAtKeys.y, 1);
        // The menu is centred on the mouse horizontally and starts at its height, hence the centre
        // here and the top above.
        EXPECT_NEAR(rectMenu.CenterPoint().x, ptAtKeys.x, 2);
    }
}

}  // namespace
