// The calculator: arithmetic as a table of key sequences, the keyboard with
// real key presses, the layout, additional commands, and the popup of a
// calculator-mode edit in a host frame.
#include "RAZPCalculator.h"
#include "RAZPEdit.h"
#include "dock_test_host.h"
#include <gtest/gtest.h>
#include "screenshot.h"
#include <math.h>
#include <string>
#include <vector>

using namespace dock_test;

namespace {

const UINT kCalcID = 0x7100;
const UINT kEditID = 0x7101;

// Pumps with the framework's pre-translation, as an application loop does.
void Pump(DWORD dwMs)
{
    orvisk_test::PumpFor(dwMs, [] {
        orvisk_test::DispatchPending([](MSG* pMsg) { return CWnd::WalkPreTranslateTree(NULL, pMsg) != FALSE; });
    });
}

class CRecordingHost : public CHostFrame
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(std::make_pair(LOWORD(wParam), HIWORD(wParam)));
        (void)lParam;
        return TRUE;
    }
    std::vector<std::pair<UINT, UINT>> m_commands;
};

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
        m_pHost = new CRecordingHost;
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
        Pump(20);
    }
    CTestCalculator* MakeControl(const CRect& rect = CRect(10, 10, 260, 260))
    {
        CTestCalculator* pCalc = new CTestCalculator;
        m_owned.reset(pCalc);
        EXPECT_TRUE(pCalc->CreateControl(m_pHost, rect, kCalcID));
        Pump(20);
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
    CRecordingHost* m_pHost = NULL;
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
    Pump(20);
    // Ctrl is read when the key is handled: it stays down meanwhile.
    auto press = [&](WORD vk, WORD modifier = 0) {
        if (modifier != 0)
        {
            orvisk_test::SendKey(modifier, true);
            Pump(30);
        }
        orvisk_test::PressKey(vk);
        Pump(40);
        if (modifier != 0)
        {
            orvisk_test::SendKey(modifier, false);
            Pump(30);
        }
    };
    press('5');
    press('P', VK_CONTROL);  // M+
    EXPECT_DOUBLE_EQ(pCalc->GetMemory(), 5.0);
    EXPECT_TRUE(((CCalculatorDisplay*)pCalc->GetButton(0))->m_bMem);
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
    EXPECT_FALSE(((CCalculatorDisplay*)pCalc->GetButton(0))->m_bMem);
    // M+ applies the pending operation and keeps it.
    press(VK_ESCAPE);
    press('2');
    press(VK_ADD);
    press('3');
    press('P', VK_CONTROL);
    EXPECT_DOUBLE_EQ(pCalc->GetMemory(), 5.0);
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
                Pump(60);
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

TEST_F(CalculatorTest, LayoutMarginsAndKeySizes)
{
    struct Case
    {
        CRect rect;
        int nMargin;
    } cases[] = {{CRect(10, 10, 150, 300), 3}, {CRect(10, 10, 149, 300), 1}, {CRect(10, 10, 300, 140), 1},
                 {CRect(10, 10, 100, 100), 1}, {CRect(10, 10, 400, 320), 3}};
    for (Case c : cases)
    {
        CTestCalculator* pCalc = MakeControl(c.rect);
        // The margin follows the client area (the window's borders aside).
        CRect rectClient;
        pCalc->GetClientRect(rectClient);
        c.nMargin = (rectClient.Width() < 150 || rectClient.Height() < 150) ? 1 : 3;
        EXPECT_EQ(pCalc->GetMargin(), c.nMargin) << c.rect.Width() << "x" << c.rect.Height();
        for (int i = 2; i < pCalc->GetCount(); i++)
        {
            const CRect r = pCalc->GetButton(i)->Rect();
            EXPECT_GE(r.Width() + 2 * c.nMargin, 25) << i;
            EXPECT_GE(r.Height() + 2 * c.nMargin, 25) << i;
        }
        // Five keys a row: the sixth key starts the second row.
        EXPECT_EQ(pCalc->GetButton(7)->Rect().left, pCalc->GetButton(2)->Rect().left);
        EXPECT_GT(pCalc->GetButton(7)->Rect().top, pCalc->GetButton(2)->Rect().top);
        // The display and "<-" share the top row.
        EXPECT_EQ(pCalc->GetButton(1)->Rect().top, pCalc->GetDisplayRect().top);
        EXPECT_LT(pCalc->GetDisplayRect().right, pCalc->GetButton(1)->Rect().left);
        pCalc->DestroyWindow();
        Pump(10);
    }
}

TEST_F(CalculatorTest, AdditionalCommandsMakeSixRowsAndReportTheirCodes)
{
    CTestCalculator* pCalc = MakeControl(CRect(10, 10, 300, 330));
    CStringList commands;
    commands.AddTail(_T("&Tax"));
    commands.AddTail(_T("Rate&"));
    commands.AddTail(_T("&Net"));
    pCalc->SetAdditionalCommands(commands);
    Pump(20);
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

class EditCalculatorTest : public CalculatorTest
{
protected:
    void SetUp() override
    {
        CalculatorTest::SetUp();
        m_pEdit = new CRAZPEdit;
        ASSERT_TRUE(m_pEdit->CreateEx(WS_EX_CLIENTEDGE, _T("EDIT"), _T("12"),
                                      WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(20, 20, 240, 44), m_pHost,
                                      kEditID));
        m_pEdit->EnableCalculatorButton();
        m_pEdit->SetOwner(m_pHost);
        Pump(30);
    }
    void TearDown() override
    {
        CalculatorTest::TearDown();
        delete m_pEdit;
    }
    CRAZPCalculatorPopup* OpenByClick()
    {
        CRect rectWnd;
        m_pEdit->GetWindowRect(rectWnd);
        CPoint pt = m_pEdit->GetButtonRect().CenterPoint();
        m_pEdit->ClientToScreen(&pt);
        MoveCursor(pt);
        orvisk_test::ClickHere();
        Pump(100);
        return DYNAMIC_DOWNCAST(CRAZPCalculatorPopup, m_pEdit->m_pCalcPopup);
    }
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
    Pump(100);
    const std::string path = orvisk_test::SaveScreenPng(CRect(rectEdit.left - 10, rectEdit.top - 10,
                                                              rectPopup.right + 10, rectPopup.bottom + 10),
                                                        "calculator_popup");
    EXPECT_FALSE(path.empty());

    m_pHost->m_commands.clear();
    orvisk_test::PressKey(VK_ADD);
    Pump(30);
    orvisk_test::PressKey('3');
    Pump(30);
    orvisk_test::PressKey(VK_RETURN);
    Pump(150);
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(m_pEdit->m_pCalcPopup, (CRAZPPopupMenu*)NULL);
    CString strText;
    m_pEdit->GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("15")));
    bool bChange = false;
    for (const auto& cmd : m_pHost->m_commands)
        bChange |= cmd.first == kEditID && cmd.second == EN_CHANGE;
    EXPECT_TRUE(bChange);
    MoveCursor(CPoint(5, 5));
}

TEST_F(EditCalculatorTest, EscClosesItselfWithoutADate)
{
    CRAZPCalculatorPopup* pPopup = OpenByClick();
    ASSERT_NE(pPopup, (CRAZPCalculatorPopup*)NULL);
    HWND hwndPopup = pPopup->GetSafeHwnd();
    orvisk_test::PressKey('7');
    Pump(30);
    orvisk_test::PressKey(VK_ESCAPE);
    Pump(150);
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
    Pump(100);
    MoveCursor(CPoint(5, 5));
}

TEST_F(EditCalculatorTest, HostClosedWithThePopupOpen)
{
    CRAZPCalculatorPopup* pPopup = OpenByClick();
    ASSERT_NE(pPopup, (CRAZPCalculatorPopup*)NULL);
    HWND hwndPopup = pPopup->GetSafeHwnd();
    m_pHost->DestroyWindow();
    Pump(100);
    EXPECT_FALSE(::IsWindow(hwndPopup));
    // The edit window went with the host; the edit object keeps no popup.
    EXPECT_EQ(m_pEdit->m_pCalcPopup, (CRAZPPopupMenu*)NULL);
    MoveCursor(CPoint(5, 5));
}

}  // namespace
