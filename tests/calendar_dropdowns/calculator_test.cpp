// The calculator: arithmetic as a table of key sequences, the keyboard with
// real key presses, the layout, additional commands, and the popup of a
// calculator-mode edit in a host frame.
#include "RAZPCalculator.h"
#include "RAZPEdit.h"
#include "dock_test_host.h"
#include "dropdown_dialog.h"
#include <gtest/gtest.h>
#include "screenshot.h"
#include "framework_pump.h"
#include "heap_blocks.h"
#include "poisoned_delete.h"
#include "RAZPToolBar.h"
#include <math.h>
#include <string>
#include <vector>

namespace ORVISK_TEST_FILE {

using namespace dock_test;

const UINT kCalcID = 0x7100;

class CTestCalculator : public CRAZPCalculator
{
public:
    void OnUserCommand(UINT uiCmd) override { m_userCommands.push_back(uiCmd); }
    std::vector<UINT> m_userCommands;
};

class CalculatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pHost = new CHostFrame;
        ASSERT_TRUE(m_pHost->Create(NULL, _T("Calculator host"), WS_POPUP | WS_BORDER | WS_VISIBLE,
                                    CRect(80, 60, 640, 520)));
        orvisk_test::Activate(m_pHost->GetSafeHwnd());
    }
    void TearDown() override
    {
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        if (m_pHost != NULL && ::IsWindow(m_pHost->GetSafeHwnd()))
            m_pHost->DestroyWindow();
        orvisk_test::PumpPreTranslated(20);
    }
    CTestCalculator* MakeControl(const CRect& rect = CRect(10, 10, 260, 260))
    {
        CTestCalculator* pCalc = new CTestCalculator;
        m_owned.reset(pCalc);
        EXPECT_TRUE(pCalc->CreateControl(m_pHost, rect, kCalcID));
        orvisk_test::PumpPreTranslated(20);
        return pCalc;
    }
    // Keys as typed: characters, and \r Enter, \b Backspace, \x1b Esc,
    // \x7f Delete, ~ F9 as key presses.
    static void Type(CRAZPCalculator* pCalc, const char* keys)
    {
        for (const char* p = keys; *p != 0; p++)
        {
            switch (*p)
            {
            case '\r': pCalc->ProcessKey(VK_RETURN, TRUE); break;
            case '\b': pCalc->ProcessKey(VK_BACK, TRUE); break;
            case '\x1b': pCalc->ProcessKey(VK_ESCAPE, TRUE); break;
            case '\x7f': pCalc->ProcessKey(VK_DELETE, TRUE); break;
            case '~': pCalc->ProcessKey(VK_F9, TRUE); break;
            default: pCalc->ProcessKey((UINT)(BYTE)*p, FALSE); break;
            }
        }
    }
    static std::string Shown(CRAZPCalculator* pCalc)
    {
        return std::string((LPCTSTR)pCalc->GetShownText());
    }
    CHostFrame* m_pHost = NULL;
    std::unique_ptr<CRAZPCalculator> m_owned;
};

TEST_F(CalculatorTest, ArithmeticAsKeySequences)
{
    struct Step
    {
        const char* keys;
        const char* display;
    };
    const std::vector<std::vector<Step>> sequences = {
        {{"12+3\r", "15"}, {"\r", "18"}, {"\r", "21"}},
        {{"10-4\r", "6"}, {"\r", "2"}},
        {{"200+10%", "20"}, {"\r", "220"}},
        {{"1/0\r", "Error"}, {"5+", "Error"}, {"\x7f", "0"}, {"7", "7"}},
        {{"9@", "3"}, {"~", "-3"}, {"@", "Error"}, {"\x1b", "0"}},
        {{"4r", "0.25"}, {"R", "4"}, {"0r", "Error"}},
        {{"123", "123"}, {"\b", "12"}, {"\b\b", "0"}},
        {{"1.5*2\r", "3"}, {"1,25", "1.25"}, {"..", "1.25"}},
        {{"2*3+4\r", "10"}, {"7/2\r", "3.5"}, {".5*4\r", "2"}},
        {{"7/2\r", "3.5"}},
        {{"3-5\r", "-2"}},
        {{"8/2\r", "4"}, {"\r", "2"}},
        {{"00012", "12"}, {".5", "12.5"}},
    };
    CTestCalculator* pCalc = MakeControl();
    for (size_t s = 0; s < sequences.size(); s++)
    {
        Type(pCalc, "\x1b");
        std::string typed;
        for (const Step& step : sequences[s])
        {
            Type(pCalc, step.keys);
            typed += step.keys;
            EXPECT_EQ(Shown(pCalc), step.display) << "sequence " << s << " after " << typed;
        }
    }
    // Beyond 10^22 the exponent form (the runtime writes two or three
    // exponent digits).
    Type(pCalc, "\x1b" "100000000000*100000000000*10\r");
    const std::string strBig = Shown(pCalc);
    EXPECT_EQ(strBig.substr(0, 10), "1.000000e+") << strBig;
    EXPECT_EQ(strBig.substr(strBig.size() - 2), "23") << strBig;
    // The display key shows the same text.
    Type(pCalc, "\x1b" "6*7\r");
    EXPECT_EQ(std::string((LPCTSTR)pCalc->GetButton(0)->m_strText), "42");
}

TEST_F(CalculatorTest, MemoryKeysAndTheRealKeyboard)
{
    CTestCalculator* pCalc = MakeControl();
    pCalc->SetFocus();
    orvisk_test::PumpPreTranslated(20);
    // Ctrl is read when the key is handled: it stays down meanwhile.
    auto press = [&](WORD vk, WORD modifier = 0) {
        if (modifier != 0)
        {
            orvisk_test::SendKey(modifier, true);
            orvisk_test::PumpPreTranslated(30);
        }
        orvisk_test::PressKey(vk);
        orvisk_test::PumpPreTranslated(40);
        if (modifier != 0)
        {
            orvisk_test::SendKey(modifier, false);
            orvisk_test::PumpPreTranslated(30);
        }
    };
    press('5');
    press('P', VK_CONTROL);  // M+
    EXPECT_DOUBLE_EQ(pCalc->GetMemory(), 5.0);
    EXPECT_TRUE(((CCalculatorDisplay*)pCalc->GetButton(0))->IsMemoryShown());
    press(VK_ESCAPE);  // C without an owner edit
    EXPECT_EQ(Shown(pCalc), "0");
    press('R', VK_CONTROL);  // MR
    EXPECT_EQ(Shown(pCalc), "5");
    press('2');  // after C a digit starts a new number
    EXPECT_EQ(Shown(pCalc), "2");
    press('R');  // r: 1/x
    EXPECT_EQ(Shown(pCalc), "0.5");
    // While typing, a recalled number is extended by the next digit.
    press('7');
    press('R', VK_CONTROL);
    press('1');
    EXPECT_EQ(Shown(pCalc), "51");
    press('L', VK_CONTROL);  // MC
    EXPECT_DOUBLE_EQ(pCalc->GetMemory(), 0.0);
    EXPECT_FALSE(((CCalculatorDisplay*)pCalc->GetButton(0))->IsMemoryShown());
    // M+ applies the pending operation and keeps it.
    press(VK_ESCAPE);
    press('2');
    press(VK_ADD);
    press('3');
    press('P', VK_CONTROL);
    EXPECT_DOUBLE_EQ(pCalc->GetMemory(), 5.0);
}

// A fast hand's Ctrl held around a key, every event queued before the
// calculator takes the first: the key counts with Ctrl as it was when the
// key was made, through either input path.
TEST_F(CalculatorTest, CtrlKeysTypedInOneBurstWorkTheMemory)
{
    CTestCalculator* pCalc = MakeControl();
    for (orvisk_test::InputPath inputPath : orvisk_test::kInputPaths)
    {
        SCOPED_TRACE(orvisk_test::InputPathName(inputPath));
        orvisk_test::ScopedInputPath path(inputPath);
        Type(pCalc, "\x1b");  // C
        auto withCtrl = [](WORD vk) {
            const struct
            {
                WORD vk;
                bool bDown;
            } events[] = {{VK_CONTROL, true}, {vk, true}, {vk, false}, {VK_CONTROL, false}};
            INPUT in[4] = {};
            for (int i = 0; i < 4; i++)
            {
                in[i].type = INPUT_KEYBOARD;
                in[i].ki.wVk = events[i].vk;
                in[i].ki.dwFlags = events[i].bDown ? 0 : KEYEVENTF_KEYUP;
                in[i].ki.dwExtraInfo = orvisk_test::NextInputMark(true);
            }
            orvisk_test::SendInputs(4, in);
            orvisk_test::PumpUntilInputTaken(20, [] { orvisk_test::DispatchPendingPreTranslated(); });
        };
        // The 5 clicked: the keyboard's focus comes with the click on either path.
        for (int i = 1; i < pCalc->GetCount(); i++)
        {
            if (pCalc->GetButton(i)->m_strText != _T("5"))
                continue;
            CPoint pt = pCalc->GetButton(i)->Rect().CenterPoint();
            pCalc->ClientToScreen(&pt);
            MoveCursor(pt);
            orvisk_test::ClickHere();
            orvisk_test::PumpUntilInputTaken(20, [] { orvisk_test::DispatchPendingPreTranslated(); });
        }
        ASSERT_EQ(Shown(pCalc), "5");
        // The keys go to the calculator (a click on a key leaves the focus
        // where it was), once the display server's echo of the click has
        // come back (it carries the modifiers as the server knows them).
        pCalc->SetFocus();
        orvisk_test::PumpPreTranslated(200);
        withCtrl('P');  // M+
        EXPECT_DOUBLE_EQ(pCalc->GetMemory(), 5.0);
        EXPECT_EQ(Shown(pCalc), "5");
        withCtrl('L');  // MC
        EXPECT_DOUBLE_EQ(pCalc->GetMemory(), 0.0);
        orvisk_test::PumpPreTranslated(::GetDoubleClickTime());  // the next click is no double click
    }
    MoveCursor(CPoint(5, 5));
}

TEST_F(CalculatorTest, ClicksOnKeys)
{
    CTestCalculator* pCalc = MakeControl();
    auto click = [&](LPCTSTR text) {
        for (int i = 1; i < pCalc->GetCount(); i++)
        {
            if (pCalc->GetButton(i)->m_strText == text)
            {
                CPoint pt = pCalc->GetButton(i)->Rect().CenterPoint();
                pCalc->ClientToScreen(&pt);
                MoveCursor(pt);
                orvisk_test::ClickHere();
                orvisk_test::PumpPreTranslated(60);
                return;
            }
        }
        ADD_FAILURE() << "no key " << text;
    };
    for (LPCTSTR key : {_T("7"), _T("*"), _T("6"), _T("=")})
        click(key);
    EXPECT_EQ(Shown(pCalc), "42");
    const std::string path = orvisk_test::SaveWindowPng(m_pHost->GetSafeHwnd(), "calculator_control");
    EXPECT_FALSE(path.empty());
    MoveCursor(CPoint(5, 5));
}

// Sizes a calculator's window so that its client area is cx x cy.
void SizeClient(CWnd* pWnd, int cx, int cy)
{
    CRect rectWindow, rectClient;
    pWnd->GetWindowRect(rectWindow);
    pWnd->GetClientRect(rectClient);
    pWnd->SetWindowPos(NULL, 0, 0, cx + rectWindow.Width() - rectClient.Width(),
                       cy + rectWindow.Height() - rectClient.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The keys below the display, row by row, in the order of the key table.
const char* const kKeyGrid[5][5] = {
    {"MC", "MR", "M+", "C", "CE"},
    {"7", "8", "9", "/", "*"},
    {"4", "5", "6", "+/-", "-"},
    {"1", "2", "3", "Sqrt", "+"},
    {"0", ".", "=", "%", "1/x"},
};

TEST_F(CalculatorTest, LayoutMarginsAndKeySizes)
{
    // Client sizes with the margin and the key cell width they give: the
    // margin is 1 when a side is below 150; a cell is a fifth of the width
    // inside the margins, never below 25.
    struct Case
    {
        int cx, cy;
        int nMargin;
        int nCellWidth;
        int nCellHeight;  // 0: not fixed by the case (it follows the font)
    } cases[] = {
        {250, 250, 3, 48, 0}, {150, 300, 3, 28, 0}, {149, 300, 1, 29, 0},
        {300, 130, 1, 59, 25}, {100, 100, 1, 25, 25}, {400, 320, 3, 78, 0},
    };
    for (const Case& c : cases)
    {
        CTestCalculator* pCalc = MakeControl();
        SizeClient(pCalc, c.cx, c.cy);
        orvisk_test::PumpPreTranslated(10);
        const std::string where = std::to_string(c.cx) + "x" + std::to_string(c.cy);
        const int m = c.nMargin;
        EXPECT_EQ(pCalc->GetMargin(), m) << where;
        ASSERT_EQ(pCalc->GetCount(), 27) << where;
        // Display and "<-" in the top row; "<-" over the last column.
        const CRect rectDisplay = pCalc->GetDisplayRect();
        const CRect rectBack = pCalc->GetButton(1)->Rect();
        EXPECT_EQ(rectDisplay.left, 2 * m) << where;
        EXPECT_EQ(rectDisplay.top, 2 * m) << where;
        EXPECT_EQ(rectBack.left, 2 * m + 4 * c.nCellWidth) << where;
        EXPECT_EQ(rectBack.right, 5 * c.nCellWidth) << where;
        EXPECT_EQ(rectDisplay.right, rectBack.left - 2 * m) << where;
        EXPECT_EQ(rectBack.top, rectDisplay.top) << where;
        EXPECT_EQ(rectBack.bottom, rectDisplay.bottom) << where;
        EXPECT_EQ(pCalc->GetButton(0)->Rect(), rectDisplay) << where;
        // The keys in rows of five below the display, as the key table orders them.
        const int nRowTop = rectDisplay.bottom + m;
        const int nCellHeight = pCalc->GetButton(2)->Rect().Height() + 2 * m;
        EXPECT_GE(nCellHeight, 25) << where;
        if (c.nCellHeight != 0)
        {
            EXPECT_EQ(nCellHeight, c.nCellHeight) << where;
        }
        for (int row = 0; row < 5; row++)
            for (int col = 0; col < 5; col++)
            {
                const CRAZPToolbarButton* pKey = pCalc->GetButton(2 + row * 5 + col);
                EXPECT_EQ(std::string((LPCTSTR)pKey->m_strText), kKeyGrid[row][col]) << where;
                const CRect expected(m + col * c.nCellWidth + m, nRowTop + row * nCellHeight + m,
                                     m + (col + 1) * c.nCellWidth - m, nRowTop + (row + 1) * nCellHeight - m);
                EXPECT_EQ(pKey->Rect(), expected) << where << " " << kKeyGrid[row][col];
            }
        pCalc->DestroyWindow();
        orvisk_test::PumpPreTranslated(10);
    }
}

// Records the keys that the keyboard reaches instead of running them.
class CKeyRecordingCalculator : public CRAZPCalculator
{
public:
    BOOL OnSendCommand(const CRAZPToolbarButton* pButton) override
    {
        m_strKey = (LPCTSTR)pButton->m_strText;
        return TRUE;
    }
    std::string m_strKey;
};

TEST_F(CalculatorTest, TheKeyTableMapsCharactersAndKeyPressesToKeys)
{
    CKeyRecordingCalculator calc;
    ASSERT_TRUE(calc.CreateControl(m_pHost, CRect(10, 10, 260, 260), kCalcID));
    orvisk_test::PumpPreTranslated(20);
    struct Case
    {
        UINT uiCode;
        BOOL bKeyDown;  // WM_KEYDOWN's virtual key, else WM_CHAR's character
        BOOL bCtrl;
        const char* key;  // "" for none
    } cases[] = {
        {VK_BACK, TRUE, FALSE, "<-"}, {VK_BACK, FALSE, FALSE, ""},
        {'L', TRUE, TRUE, "MC"}, {0x6C, TRUE, TRUE, "MC"}, {'L', TRUE, FALSE, ""}, {'L', FALSE, FALSE, ""},
        {'l', FALSE, TRUE, ""},
        {'R', TRUE, TRUE, "MR"}, {0x72, TRUE, TRUE, "MR"}, {'P', TRUE, TRUE, "M+"}, {'P', TRUE, FALSE, ""},
        {VK_ESCAPE, TRUE, FALSE, "C"}, {VK_DELETE, TRUE, FALSE, "CE"},
        {'7', FALSE, FALSE, "7"}, {'0', FALSE, FALSE, "0"}, {'7', TRUE, FALSE, ""},
        {'/', FALSE, FALSE, "/"}, {'*', FALSE, FALSE, "*"}, {VK_F9, TRUE, FALSE, "+/-"},
        {'-', FALSE, FALSE, "-"}, {'@', FALSE, FALSE, "Sqrt"}, {'+', FALSE, FALSE, "+"},
        {'.', FALSE, FALSE, "."}, {',', FALSE, FALSE, "."}, {VK_RETURN, TRUE, FALSE, "="},
        {VK_RETURN, FALSE, FALSE, ""}, {'%', FALSE, FALSE, "%"},
        {'R', FALSE, FALSE, "1/x"}, {'r', FALSE, FALSE, "1/x"}, {'R', TRUE, FALSE, ""},
        {'x', FALSE, FALSE, ""},
    };
    for (const Case& c : cases)
    {
        if (c.bCtrl)
        {
            orvisk_test::SendKey(VK_CONTROL, true);
            orvisk_test::PumpPreTranslated(20);
        }
        calc.m_strKey.clear();
        const BOOL bTaken = calc.ProcessKey(c.uiCode, c.bKeyDown);
        if (c.bCtrl)
        {
            orvisk_test::SendKey(VK_CONTROL, false);
            orvisk_test::PumpPreTranslated(20);
        }
        const std::string where = std::to_string(c.uiCode) + (c.bKeyDown ? " down" : " char") + (c.bCtrl ? " ctrl" : "");
        EXPECT_EQ(calc.m_strKey, c.key) << where;
        EXPECT_EQ(bTaken != FALSE, *c.key != 0) << where;
    }
    calc.DestroyWindow();
}

TEST_F(CalculatorTest, AdditionalCommandsMakeSixRowsAndReportTheirCodes)
{
    CTestCalculator* pCalc = MakeControl(CRect(10, 10, 300, 330));
    CStringList commands;
    commands.AddTail(_T("&Tax"));
    commands.AddTail(_T("Rate&"));
    commands.AddTail(_T("&Net"));
    pCalc->SetAdditionalCommands(commands);
    orvisk_test::PumpPreTranslated(20);
    EXPECT_EQ(pCalc->GetRows(), 6);
    EXPECT_EQ(pCalc->GetColumns(), 5);
    ASSERT_EQ(pCalc->GetCount(), 1 + 26 + 3);
    // The last row holds the additional keys.
    const CRect rectTax = pCalc->GetButton(27)->Rect();
    EXPECT_GT(rectTax.top, pCalc->GetButton(22)->Rect().top);
    Type(pCalc, "2+3");
    Type(pCalc, "t");  // the key's mnemonic
    EXPECT_EQ(pCalc->m_userCommands, (std::vector<UINT>{100}));
    // The pending operation was applied.
    EXPECT_EQ(Shown(pCalc), "5");
    Type(pCalc, "n");
    EXPECT_EQ(pCalc->m_userCommands, (std::vector<UINT>{100, 102}));
}

// A double click on a key is two presses: the digit twice.
TEST_F(CalculatorTest, ADoubleClickOnAKeyPressesItTwice)
{
    CTestCalculator* pCalc = MakeControl();
    for (int i = 1; i < pCalc->GetCount(); i++)
    {
        if (pCalc->GetButton(i)->m_strText != _T("7"))
            continue;
        CPoint pt = pCalc->GetButton(i)->Rect().CenterPoint();
        pCalc->ClientToScreen(&pt);
        MoveCursor(pt);
        orvisk_test::ClickHere(2);
        orvisk_test::PumpPreTranslated(60);
    }
    EXPECT_EQ(Shown(pCalc), "77");
    MoveCursor(CPoint(5, 5));
}

// Keys the bar refuses (here all of them: command 0, which every key has, is
// not permitted) are deleted: calculators made and destroyed again and
// again leave no blocks behind.
TEST_F(CalculatorTest, KeysTheBarRefusesAreNotLeaked)
{
    struct Unpermitted
    {
        Unpermitted() { CRAZPToolBar::m_lstUnpermittedCommands.AddTail(0u); }
        ~Unpermitted() { CRAZPToolBar::m_lstUnpermittedCommands.RemoveAll(); }
    } unpermitted;
    auto makeAndDestroy = [&] {
        CTestCalculator* pCalc = MakeControl();
        EXPECT_EQ(pCalc->GetCount(), 0);
        pCalc->DestroyWindow();
        m_owned.reset();
        orvisk_test::PumpPreTranslated(10);
    };
    makeAndDestroy();  // what a first calculator makes once
    const long nBefore = orvisk_test::CountHeapBlocksInUse();
    ASSERT_GE(nBefore, 0);
    const int kRounds = 4;
    for (int i = 0; i < kRounds; i++)
        makeAndDestroy();
    // Each calculator refuses 26 keys, each at least a block.
    EXPECT_LT(orvisk_test::CountHeapBlocksInUse() - nBefore, 26L);
}

// An edit that owns a calculator gets its additional commands instead of the calculator.
class CUserCommandEdit : public CRAZPEdit
{
public:
    void OnCalculatorCommand(CRAZPCalculator* pCalculator, UINT uiCmd) override
    {
        m_calls.push_back(std::make_pair(pCalculator, uiCmd));
        m_shown.push_back(std::string((LPCTSTR)pCalculator->GetShownText()));
    }
    std::vector<std::pair<CRAZPCalculator*, UINT>> m_calls;
    std::vector<std::string> m_shown;
};

class CEditOwnedCalculator : public CTestCalculator
{
public:
    explicit CEditOwnedCalculator(CRAZPEdit* pEdit) { m_pParentEdit = pEdit; }
};

TEST_F(CalculatorTest, AdditionalCommandsGoToTheOwnerEdit)
{
    CUserCommandEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(300, 10, 400, 34), m_pHost, kCalcID + 1));
    CEditOwnedCalculator* pCalc = new CEditOwnedCalculator(&edit);
    m_owned.reset(pCalc);
    ASSERT_TRUE(pCalc->CreateControl(m_pHost, CRect(10, 10, 290, 330), kCalcID));
    CStringList commands;
    commands.AddTail(_T("&Tax"));
    commands.AddTail(_T("&Net"));
    pCalc->SetAdditionalCommands(commands);
    orvisk_test::PumpPreTranslated(20);
    Type(pCalc, "4*5");
    Type(pCalc, "n");
    ASSERT_EQ(edit.m_calls.size(), 1u);
    EXPECT_EQ(edit.m_calls[0].first, (CRAZPCalculator*)pCalc);
    EXPECT_EQ(edit.m_calls[0].second, 101u);
    // Calculated before the edit hears of it.
    EXPECT_EQ(edit.m_shown[0], "20");
    EXPECT_TRUE(pCalc->m_userCommands.empty());
    // Without its edit window the calculator's own operation gets the code.
    edit.DestroyWindow();
    Type(pCalc, "t");
    EXPECT_EQ(edit.m_calls.size(), 1u);
    EXPECT_EQ(pCalc->m_userCommands, (std::vector<UINT>{100}));
    pCalc->ForgetParentEdit();  // the edit object goes first
}

TEST_F(CalculatorTest, AValueThatCannotBeShownIsAnError)
{
    CRAZPCalculator calc(HUGE_VAL);  // no window, no keys yet
    EXPECT_TRUE(calc.IsError());
    EXPECT_EQ(Shown(&calc), "Error");
    CRAZPCalculator nan(NAN);
    EXPECT_TRUE(nan.IsError());
}

// ---------------------------------------------------------------------------
// The popup of a calculator-mode edit
// ---------------------------------------------------------------------------

class EditCalculatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pDlg = new CDropDownTestDialog;
        ASSERT_TRUE(m_pDlg->Create(IDD_DROPDOWN_TEST, NULL));
        m_pDlg->SetWindowPos(NULL, 80, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        orvisk_test::Activate(m_pDlg->GetSafeHwnd());
        m_pEdit = &m_pDlg->m_edit;
        orvisk_test::PumpPreTranslated(30);
    }
    void TearDown() override
    {
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        if (::IsWindow(m_pDlg->GetSafeHwnd()))
            m_pDlg->DestroyWindow();
        orvisk_test::PumpPreTranslated(20);
        delete m_pDlg;
    }
    static std::string Shown(CRAZPCalculator* pCalc) { return std::string((LPCTSTR)pCalc->GetShownText()); }
    CRAZPCalculatorPopup* OpenByClick()
    {
        CPoint pt = m_pEdit->GetButtonRect().CenterPoint();
        m_pEdit->ClientToScreen(&pt);
        MoveCursor(pt);
        orvisk_test::ClickHere();
        orvisk_test::PumpPreTranslated(100);
        return DYNAMIC_DOWNCAST(CRAZPCalculatorPopup, m_pEdit->m_pCalcPopup);
    }
    CDropDownTestDialog* m_pDlg = NULL;
    CRAZPEdit* m_pEdit = NULL;
};

TEST_F(EditCalculatorTest, EqualsWritesTheResultBackAndClosesItself)
{
    CRAZPCalculatorPopup* pPopup = OpenByClick();
    ASSERT_NE(pPopup, (CRAZPCalculatorPopup*)NULL);
    HWND hwndPopup = pPopup->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwndPopup));
    // Under the edit, with the edit's number.
    CRect rectEdit, rectPopup;
    m_pEdit->GetWindowRect(rectEdit);
    pPopup->GetWindowRect(rectPopup);
    EXPECT_EQ(rectPopup.left, rectEdit.left);
    EXPECT_GE(rectPopup.top, rectEdit.bottom - 1);
    EXPECT_LE(rectPopup.top, rectEdit.bottom + 2);
    CRAZPCalculator& calc = pPopup->GetCalculator();
    EXPECT_EQ(Shown(&calc), "12");
    orvisk_test::PumpPreTranslated(100);
    const std::string path = orvisk_test::SaveScreenPng(CRect(rectEdit.left - 10, rectEdit.top - 10,
                                                              rectPopup.right + 10, rectPopup.bottom + 10),
                                                        "calculator_popup");
    EXPECT_FALSE(path.empty());

    m_pDlg->m_commands.clear();
    orvisk_test::PressKey(VK_ADD);
    orvisk_test::PumpPreTranslated(30);
    orvisk_test::PressKey('3');
    orvisk_test::PumpPreTranslated(30);
    orvisk_test::PressKey(VK_RETURN);
    orvisk_test::PumpPreTranslated(150);
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(m_pEdit->m_pCalcPopup, (CRAZPPopupMenu*)NULL);
    CString strText;
    m_pEdit->GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("15")));
    EXPECT_GE(m_pDlg->Count(IDC_TEST_CALC_EDIT, EN_CHANGE), 1);
    MoveCursor(CPoint(5, 5));
}

TEST_F(EditCalculatorTest, AKeyLitUnderTheMouseGoesDarkWhenTheMouseLeaves)
{
    CRAZPCalculatorPopup* pPopup = OpenByClick();
    ASSERT_NE(pPopup, (CRAZPCalculatorPopup*)NULL);
    CRAZPCalculator& calc = pPopup->GetCalculator();
    int iSeven = -1;
    for (int i = 1; i < calc.GetCount(); i++)
        if (calc.GetButton(i)->m_strText == _T("7"))
            iSeven = i;
    ASSERT_GE(iSeven, 0);
    // The calculator holds the focus while it is open, as after a click on a key.
    calc.SetFocus();
    CPoint pt = calc.GetButton(iSeven)->Rect().CenterPoint();
    calc.ClientToScreen(&pt);
    MoveCursor(pt);
    orvisk_test::SendMouse(MOUSEEVENTF_MOVE);
    orvisk_test::PumpPreTranslated(80);
    ASSERT_EQ(calc.GetHighlightedButton(), calc.GetButton(iSeven));

    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    MoveCursor(CPoint(rectPopup.right + 40, rectPopup.bottom + 40));
    orvisk_test::PumpPreTranslated(80);
    if (calc.GetHighlightedButton() != NULL && ::IsWindow(calc.GetSafeHwnd()))
    {
        // What the system's leave tracking delivers once the mouse is away.
        calc.SendMessage(WM_MOUSELEAVE);
        orvisk_test::PumpPreTranslated(30);
    }
    EXPECT_EQ(calc.GetHighlightedButton(), (CRAZPToolbarButton*)NULL);
    if (m_pEdit->m_pCalcPopup != NULL)
        m_pEdit->m_pCalcPopup->SendMessage(WM_CLOSE);
    orvisk_test::PumpPreTranslated(40);
    MoveCursor(CPoint(5, 5));
}

TEST_F(EditCalculatorTest, EscClosesItselfWithoutADate)
{
    CRAZPCalculatorPopup* pPopup = OpenByClick();
    ASSERT_NE(pPopup, (CRAZPCalculatorPopup*)NULL);
    HWND hwndPopup = pPopup->GetSafeHwnd();
    orvisk_test::PressKey('7');
    orvisk_test::PumpPreTranslated(30);
    orvisk_test::PressKey(VK_ESCAPE);
    orvisk_test::PumpPreTranslated(150);
    EXPECT_FALSE(::IsWindow(hwndPopup));
    CString strText;
    m_pEdit->GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("12")));
    MoveCursor(CPoint(5, 5));
}

TEST_F(EditCalculatorTest, AnInfiniteNumberOpensInTheErrorState)
{
    m_pEdit->SetWindowText(_T("1e999"));
    CRAZPCalculatorPopup* pPopup = OpenByClick();
    ASSERT_NE(pPopup, (CRAZPCalculatorPopup*)NULL);
    EXPECT_TRUE(pPopup->GetCalculator().IsError());
    EXPECT_EQ(std::string((LPCTSTR)pPopup->GetCalculator().GetButton(0)->m_strText), "Error");
    orvisk_test::PressKey(VK_ESCAPE);
    orvisk_test::PumpPreTranslated(100);
    MoveCursor(CPoint(5, 5));
}

TEST_F(EditCalculatorTest, HostClosedWithThePopupOpen)
{
    CRAZPCalculatorPopup* pPopup = OpenByClick();
    ASSERT_NE(pPopup, (CRAZPCalculatorPopup*)NULL);
    HWND hwndPopup = pPopup->GetSafeHwnd();
    m_pDlg->DestroyWindow();
    orvisk_test::PumpPreTranslated(100);
    EXPECT_FALSE(::IsWindow(hwndPopup));
    // The edit window went with the dialog; the edit object keeps no popup.
    EXPECT_EQ(m_pEdit->m_pCalcPopup, (CRAZPPopupMenu*)NULL);
    MoveCursor(CPoint(5, 5));
}

// An edit whose owner destroys it on a notice (its n-th EN_CHANGE, or the
// report of an additional command), and whose calculator popup cannot be
// read once it is deleted.
class CGuardedCalculatorEdit : public CRAZPEdit
{
public:
    UINT m_uiDestroyOnCommand = 0;

protected:
    CRAZPPopupMenu* OpenCalculatorPopup(double dblValue, CPoint ptScreen) override
    {
        auto* pPopup = new orvisk_test::GuardedOnDelete<CRAZPCalculatorPopup>(dblValue, 0, this);
        pPopup->GetCalculator().SetAdditionalCommands(GetCalculatorCommands());
        if (!pPopup->Create(this, ptScreen.x, ptScreen.y, NULL, TRUE))
            return NULL;
        pPopup->GetCalculator().SetFocus();
        return pPopup;
    }
    void OnCalculatorCommand(CRAZPCalculator*, UINT uiCmd) override
    {
        if (uiCmd == m_uiDestroyOnCommand)
            DestroyWindow();
    }
};

class CEditDestroyingDialog : public CDialog
{
public:
    CEditDestroyingDialog() : CDialog(IDD_DROPDOWN_TEST) {}
    CGuardedCalculatorEdit m_edit;
    int m_nDestroyOnChange = 0;  // the EN_CHANGE (counted from 1) that destroys the edit; 0: none
    std::vector<std::string> m_texts;  // the edit's text at each EN_CHANGE

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (!m_edit.SubclassDlgItem(IDC_TEST_CALC_EDIT, this))
            return FALSE;
        m_edit.SetWindowText(_T("12"));
        CStringList commands;
        commands.AddTail(_T("&Net"));
        m_edit.EnableCalculatorButton(&commands);
        return TRUE;
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == IDC_TEST_CALC_EDIT && HIWORD(wParam) == EN_CHANGE && m_nDestroyOnChange > 0)
        {
            CString strText;
            m_edit.GetWindowText(strText);
            m_texts.push_back(std::string((LPCTSTR)strText));
            if ((int)m_texts.size() == m_nDestroyOnChange)
                m_edit.DestroyWindow();
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

TEST(EditCalculatorOwnerTest, AnEditDestroyedOnANoticeOfItsCalculatorTakesItsPopupAlong)
{
    struct Case
    {
        const char* name;
        const char* typed;   // typed at once after the popup opened
        const char* clicked; // then the key clicked, if any
        int nDestroyOnChange;
        UINT uiDestroyOnCommand;
        std::vector<std::string> texts;  // the edit's text at each EN_CHANGE heard
    };
    const Case cases[] = {
        {"Enter, the edit's own EN_CHANGE", "+3\r", NULL, 1, 0, {"15"}},
        {"Enter, the update's EN_CHANGE", "+3\r", NULL, 2, 0, {"15", "15"}},
        {"= clicked, the edit's own EN_CHANGE", "+3", "=", 1, 0, {"15"}},
        {"= clicked, the update's EN_CHANGE", "+3", "=", 2, 0, {"15", "15"}},
        {"an additional command typed", "+3n", NULL, 0, 100, {}},
        {"an additional command clicked", "+3", "&Net", 0, 100, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CEditDestroyingDialog dlg;
        ASSERT_TRUE(dlg.Create(IDD_DROPDOWN_TEST, NULL));
        dlg.SetWindowPos(NULL, 80, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        orvisk_test::Activate(dlg.GetSafeHwnd());
        CRAZPEdit& edit = dlg.m_edit;
        const HWND hwndEdit = edit.GetSafeHwnd();

        CPoint pt = edit.GetButtonRect().CenterPoint();
        edit.ClientToScreen(&pt);
        MoveCursor(pt);
        orvisk_test::ClickHere();
        ASSERT_TRUE(orvisk_test::PumpUntil(
            [&] {
                return edit.m_pCalcPopup != NULL &&
                       ::GetFocus() == static_cast<CRAZPCalculatorPopup*>(edit.m_pCalcPopup)->GetCalculator().GetSafeHwnd();
            },
            10000, [] { orvisk_test::DispatchPendingPreTranslated(); }));
        CRAZPCalculatorPopup* pPopup = static_cast<CRAZPCalculatorPopup*>(edit.m_pCalcPopup);
        const HWND hwndPopup = pPopup->GetSafeHwnd();
        CRAZPCalculator& calc = pPopup->GetCalculator();
        CPoint ptKey(-1, -1);
        for (int i = 1; c.clicked != NULL && i < calc.GetCount(); i++)
            if (calc.GetButton(i)->m_strText == c.clicked)
            {
                ptKey = calc.GetButton(i)->Rect().CenterPoint();
                calc.ClientToScreen(&ptKey);
            }
        ASSERT_TRUE(c.clicked == NULL || ptKey.x >= 0);
        dlg.m_nDestroyOnChange = c.nDestroyOnChange;
        dlg.m_edit.m_uiDestroyOnCommand = c.uiDestroyOnCommand;

        // Typed and clicked without waits: the popup goes while it handles
        // the last key.
        orvisk_test::TypeText(c.typed);
        if (c.clicked != NULL)
        {
            orvisk_test::MoveCursorTo(ptKey);
            orvisk_test::ClickHere();
        }
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndEdit) && !::IsWindow(hwndPopup); },
                                           10000, [] { orvisk_test::DispatchPendingPreTranslated(); }));
        orvisk_test::PumpPreTranslated(50);
        EXPECT_EQ(dlg.m_texts, c.texts);
        EXPECT_EQ(edit.m_pCalcPopup, (CRAZPPopupMenu*)NULL);
        dlg.DestroyWindow();
        orvisk_test::PumpPreTranslated(20);
    }
    MoveCursor(CPoint(5, 5));
}

}  // namespace
