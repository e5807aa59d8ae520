// Toolbars in a host frame: loading from a toolbar resource, the button list,
// the imitation messages, layout, painting and the idle command update.
#include <gtest/gtest.h>
#include "RAZPCustomizeButton.h"
#include "RAZPToolbarComboBoxButton.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "gdi_probe.h"
#include "poisoned_delete.h"
#include "screenshot.h"
#include "toolbar_host.h"
#include "toolbar_test_support.h"
#include <commctrl.h>
#include <map>

namespace toolbar_test {

// The fixture notes this count in SetUp and expects the same value in TearDown, so each test has
// to leave it as it found it.
int CTestToolBar::s_nLive = 0;

// A to D share one command handler, but only B, C and D have update handlers. ID_TEST_CMD_NOSTRING
// has neither kind, and the idle update test relies on that: its button must end up disabled while
// A, which has a command handler, stays enabled.
BEGIN_MESSAGE_MAP(CRecordingFrame, dock_test::CHostFrame)
    ON_COMMAND_RANGE(ID_TEST_CMD_A, ID_TEST_CMD_D, OnCommandRange)
    ON_UPDATE_COMMAND_UI(ID_TEST_CMD_B, OnUpdateB)
    ON_UPDATE_COMMAND_UI(ID_TEST_CMD_C, OnUpdateC)
    ON_UPDATE_COMMAND_UI(ID_TEST_CMD_D, OnUpdateD)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_REGISTERED_MESSAGE(RAZTOOLBAR_RESETTOOLBAR, OnResetToolbar)
END_MESSAGE_MAP()

}  // namespace toolbar_test

namespace ORVISK_TEST_FILE {

using namespace toolbar_test;
using orvisk_test::PumpMessages;

// Gives each test a fresh recording frame and checks afterwards that the bars went with it. Sizes,
// the customize mode and the large icon flag are static members of the bar class and outlive the
// frame, so a test that changes them for its own ends puts them back itself.
class ToolbarWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The count is taken before the host exists, so TearDown can compare it once the host and
        // its bars are gone.
        m_nLiveBars = CTestToolBar::s_nLive;
        m_pFrame = CreateRecordingHost();
        ASSERT_NE(m_pFrame, (CRecordingFrame*)NULL);
    }
    void TearDown() override
    {
        // The host is destroyed through a local of the base class type. m_pFrame keeps its old
        // value, so nothing after the call may use it.
        dock_test::CHostFrame* pHost = m_pFrame;
        dock_test::DestroyHost(pHost);
        EXPECT_EQ(CTestToolBar::s_nLive, m_nLiveBars);
        // Each bar enters the global list when it is loaded, so an empty list here shows that the
        // destroyed bars also took themselves out. The customize window pointer is global too and
        // is cleared for the next test.
        EXPECT_TRUE(g_allToolbars.IsEmpty());
        g_pToolbarCustomizeWnd = 0;
    }
    // A docked bar of four buttons of 23 x 22 without separators.
    CTestToolBar* CreateFourButtonBar()
    {
        // SetSizes has to follow the creation of the bar, because loading the resource sets the
        // shared button size to 22 x 21. The four ids contain no 0, hence no separator. NULL comes
        // back when either the creation or SetButtons fails, so callers need one check only.
        CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE800);
        CRAZPToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
        const UINT ids[] = {ID_TEST_CMD_A, ID_TEST_CMD_B, ID_TEST_CMD_C, ID_TEST_CMD_D};
        return pBar != NULL && pBar->SetButtons(ids, 4, FALSE) ? pBar : NULL;
    }

    CRecordingFrame* m_pFrame = NULL;
    int m_nLiveBars = 0;
};

TEST_F(ToolbarWindowTest, ResourceSetsSizesButtonsImagesAndJoinsTheToolbarList)
{
    CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE800);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    EXPECT_EQ(CRAZPToolBar::m_sizeButton, CSize(22, 21));
    EXPECT_EQ(CRAZPToolBar::m_sizeImage, CSize(16, 15));
    // The five entries are A, a separator, B, C and D; many tests below address buttons by these
    // indexes.
    ASSERT_EQ(pBar->GetCount(), 5);
    EXPECT_EQ(pBar->GetButton(0)->m_nID, (UINT)ID_TEST_CMD_A);
    EXPECT_TRUE(pBar->GetButton(1)->m_nStyle & TBBS_SEPARATOR);
    // Images are numbered over the commands alone. The separator at index 1 takes none, so B at
    // index 2 has the second image of the bar, not the third.
    EXPECT_EQ(pBar->GetButton(0)->m_iImage, pBar->m_iFirstImage);
    EXPECT_EQ(pBar->GetButton(2)->m_iImage, pBar->m_iFirstImage + 1);
    EXPECT_EQ(pBar->GetResourceID(), (UINT)IDR_TEST_TOOLBAR);
    EXPECT_NE(g_allToolbars.Find(pBar), (POSITION)NULL);
    // The load tells the frame about itself with one reset message carrying the resource id; a
    // second message would make the vector longer and fail the comparison.
    EXPECT_EQ(m_pFrame->m_resets, std::vector<UINT>({IDR_TEST_TOOLBAR}));
    EXPECT_EQ(pBar->GetOrigButtons().GetCount(), 5);
    EXPECT_EQ(pBar->GetOrigResetButtons().GetCount(), 5);

    // The button rectangle is the button size; the bar fits them in one row.
    EXPECT_EQ(pBar->GetButton(0)->m_rect.Size(), CSize(22, 21));
    CRect rectClient;
    pBar->GetClientRect(rectClient);
    // Four buttons of 22 pixels and the separator between A and B need at least 96 pixels, so a
    // narrower client area would mean a wrapped or cut row.
    EXPECT_GE(rectClient.Width(), 4 * 22 + 8);
}

TEST_F(ToolbarWindowTest, ShortToolbarResourcesAreRefused)
{
    CTestToolBar* pBar = new CTestToolBar;
    ASSERT_TRUE(pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE801));
    // The three ids are refused for different reasons: a resource that is too short, one with a
    // header only, and an id that the test header does not define. A refused load must leave the
    // bar as it was, with no buttons and resource id 0.
    EXPECT_FALSE(pBar->LoadToolBar(IDR_TEST_TOOLBAR_SHORT));
    EXPECT_FALSE(pBar->LoadToolBar(IDR_TEST_TOOLBAR_HEADER_ONLY));
    EXPECT_FALSE(pBar->LoadToolBar(999));
    EXPECT_EQ(pBar->GetCount(), 0);
    EXPECT_EQ(pBar->GetResourceID(), 0u);
    // No delete follows. The live count in TearDown holds because the bar object goes together
    // with its window.
    pBar->DestroyWindow();
}

TEST_F(ToolbarWindowTest, SetButtonsNeverStartsWithASeparator)
{
    CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE800);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    // An id of 0 asks for a separator. Between A and B it is kept and gives three entries, while
    // at the front, as in ids2, it is dropped, so two ids give one button. NULL with a count of 0
    // empties the bar.
    const UINT ids1[] = {ID_TEST_CMD_A, 0, ID_TEST_CMD_B};
    ASSERT_TRUE(pBar->SetButtons(ids1, 3, FALSE));
    ASSERT_EQ(pBar->GetCount(), 3);
    EXPECT_TRUE(pBar->GetButton(1)->m_nStyle & TBBS_SEPARATOR);
    const UINT ids2[] = {0, ID_TEST_CMD_A};
    ASSERT_TRUE(pBar->SetButtons(ids2, 2, FALSE));
    ASSERT_EQ(pBar->GetCount(), 1);
    EXPECT_EQ(pBar->GetButton(0)->m_nID, (UINT)ID_TEST_CMD_A);
    ASSERT_TRUE(pBar->SetButtons(NULL, 0));
    EXPECT_EQ(pBar->GetCount(), 0);
}

TEST_F(ToolbarWindowTest, InsertAndRemoveKeepTheChevronLastAndSeparatorsSound)
{
    CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE800);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    pBar->EnableCustomizeButton(TRUE, 0, CString(_T("More")));
    // The chevron is an entry of the button list like the others: five from the resource and the
    // chevron make six.
    ASSERT_EQ(pBar->GetCount(), 6);
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    ASSERT_NE(pChevron, (CCustomizeButton*)NULL);

    // The list of positions is built once, before the first pass. With six entries, -1 appends at
    // index 5 and pushes the chevron to 6. The second pass then inserts at 6, which is now the
    // chevron's own place, so the button gets 6 and the chevron moves to 7.
    for (int iAt : {-1, pBar->GetCount()}) {
        const int nCount = pBar->GetCount();
        // InsertButton takes over the object itself, which is why it comes from the heap and is
        // not deleted here. InsertButtonCopy below leaves its argument with the caller, so that
        // one can live on the stack.
        CRAZPToolbarButton* pButton = new CRAZPToolbarButton(ID_TEST_CMD_D, 3);
        EXPECT_EQ(pBar->InsertButton(*pButton, iAt), nCount - 1);
        EXPECT_EQ(pBar->GetButton(pBar->GetCount() - 1), (CRAZPToolbarButton*)pChevron);
    }
    CRAZPToolbarButton outside(ID_TEST_CMD_D, 3);
    // An index past the end is refused with -1 instead of being cut to the last place. A separator
    // at index 0 is refused as well, in keeping with SetButtons, which drops a leading one.
    EXPECT_EQ(pBar->InsertButtonCopy(outside, 99), -1);
    EXPECT_EQ(pBar->InsertSeparator(0), -1);

    // The chevron cannot be removed.
    EXPECT_FALSE(pBar->RemoveButton(pBar->GetCount() - 1));
    EXPECT_FALSE(pBar->RemoveButton(99));

    // A, sep, B, C, D, D, D, chevron: remove B, C, D, D, D -> a trailing
    // separator goes too.
    const UINT ids[] = {ID_TEST_CMD_A, 0, ID_TEST_CMD_B};
    ASSERT_TRUE(pBar->SetButtons(ids, 3, FALSE));
    // SetButtons keeps the chevron, so A, separator, B and the chevron make four. Removing B at
    // index 2 would leave the separator with nothing but the chevron after it, so it is removed
    // too and two entries stay.
    ASSERT_EQ(pBar->GetCount(), 4);
    EXPECT_TRUE(pBar->RemoveButton(2));
    ASSERT_EQ(pBar->GetCount(), 2);
    EXPECT_EQ(pBar->GetButton(0)->m_nID, (UINT)ID_TEST_CMD_A);
    EXPECT_EQ(pBar->GetButton(1), (CRAZPToolbarButton*)pBar->GetCustomizeButton());

    // A, sep, B, sep, C: removing B leaves one separator.
    const UINT ids2[] = {ID_TEST_CMD_A, 0, ID_TEST_CMD_B, 0, ID_TEST_CMD_C};
    ASSERT_TRUE(pBar->SetButtons(ids2, 5, FALSE));
    // The bar holds six entries with the chevron. Taking out B brings two separators together and
    // one of them goes as well, which leaves A, separator, C and the chevron.
    EXPECT_TRUE(pBar->RemoveButton(2));
    ASSERT_EQ(pBar->GetCount(), 4);
    EXPECT_TRUE(pBar->GetButton(1)->m_nStyle & TBBS_SEPARATOR);
    EXPECT_EQ(pBar->GetButton(2)->m_nID, (UINT)ID_TEST_CMD_C);
}

// The tools the bar's tooltip control holds for the bar's window: id -> rectangle,
// and how many there are in all (a tool registered twice counts twice).
struct BarTools
{
    std::map<UINT_PTR, CRect> rects;
    // Kept beside the map because a second tool with the same id overwrites the first one's
    // rectangle; only this count can reveal the duplicate.
    int nCount = 0;
};

// Asks the tooltip control itself, not the bar's own records, by walking its tools by position. A
// bar without a tooltip control gives an empty result.
BarTools ReadBarTools(CRAZPToolBar* pBar)
{
    BarTools tools;
    HWND hwndTip = pBar->m_pToolTip != NULL ? pBar->m_pToolTip->GetSafeHwnd() : NULL;
    const int nAll = hwndTip != NULL ? (int)::SendMessage(hwndTip, TTM_GETTOOLCOUNT, 0, 0) : 0;
    for (int i = 0; i < nAll; i++) {
        TOOLINFO ti;
        memset(&ti, 0, sizeof(ti));
        // This is the structure size without the reserved member at its end. The common controls
        // use cbSize to tell the layouts apart, and older ones do not accept the longer form.
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        // The control may hold tools of other windows, so only those of this bar's window count.
        // With TTF_IDISHWND the id is a window handle, which would be meaningless as a button
        // number.
        if (!::SendMessage(hwndTip, TTM_ENUMTOOLS, i, (LPARAM)&ti) || ti.hwnd != pBar->GetSafeHwnd() ||
            (ti.uFlags & TTF_IDISHWND))
            continue;
        tools.rects[ti.uId] = ti.rect;
        tools.nCount++;
    }
    return tools;
}

// One tool per button but separators, id index + 1, at the button's place.
void ExpectToolsOfButtons(CRAZPToolBar* pBar, const char* pszStep)
{
    // The comparison works in both directions. The loop finds a tool with the right rectangle for
    // each button, and the total at the end then rules out leftover and duplicate tools, which the
    // loop alone would not notice.
    const BarTools tools = ReadBarTools(pBar);
    int nButtons = 0;
    for (int i = 0; i < pBar->GetCount(); i++) {
        CRAZPToolbarButton* pButton = pBar->GetButton(i);
        if (pButton->m_nStyle == TBBS_SEPARATOR)
            continue;
        nButtons++;
        auto it = tools.rects.find((UINT_PTR)i + 1);
        // A failed assertion leaves only this helper; the calling test goes on with its next step.
        // The step text tells the calls apart in the output.
        ASSERT_TRUE(it != tools.rects.end()) << pszStep << ": no tool for button " << i;
        EXPECT_EQ(it->second, pButton->m_rect) << pszStep << ": button " << i;
    }
    EXPECT_EQ(tools.nCount, nButtons) << pszStep;
}

TEST_F(ToolbarWindowTest, TooltipUpdatesKeepOneToolPerButtonAcrossSeparators)
{
    // A, separator, B, C, D: the tools have ids 1, 3, 4 and 5.
    CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE800);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    ASSERT_EQ(pBar->GetCount(), 5);
    pBar->UpdateTooltips();
    ExpectToolsOfButtons(pBar, "first update");

    // Updated again and again: still one tool each (the last one was
    // registered once more at every update).
    for (int i = 0; i < 3; i++)
        pBar->UpdateTooltips();
    ExpectToolsOfButtons(pBar, "repeated updates");

    // Moved buttons take their tools along.
    for (int i = 0; i < pBar->GetCount(); i++) {
        // Every rectangle moves by 7 and 1, so a tool left at the old place no longer matches its
        // button.
        CRect rect = pBar->GetButton(i)->m_rect;
        rect.OffsetRect(7, 1);
        pBar->GetButton(i)->SetRect(rect);
    }
    pBar->UpdateTooltips();
    ExpectToolsOfButtons(pBar, "moved buttons");

    // A removed button's tool goes; the ones after it follow their indexes.
    ASSERT_TRUE(pBar->RemoveButton(3));
    pBar->UpdateTooltips();
    ExpectToolsOfButtons(pBar, "removed button");
    EXPECT_EQ(ReadBarTools(pBar).rects.count(5), 0u);

    // A recreated tooltip control gets every tool anew.
    pBar->SendMessage(::RegisterWindowMessageA("RAZM_UPDATETOOLTIPS"), 2);
    ExpectToolsOfButtons(pBar, "recreated tooltip");
}

TEST_F(ToolbarWindowTest, ImitationMessagesAnswerOnlyForButtonsOnTheBar)
{
    CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE800);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    HWND hwnd = pBar->GetSafeHwnd();
    // The answer counts the separator too: five entries, the same as GetCount.
    EXPECT_EQ(::SendMessage(hwnd, 0x418, 0, 0), 5);

    RECT rect = {1, 2, 3, 4};
    EXPECT_EQ(::SendMessage(hwnd, 0x41D, 2, (LPARAM)&rect), TRUE);
    EXPECT_EQ(CRect(rect), pBar->GetButton(2)->m_rect);
    // Valid indexes run from 0 to 4. Both 5, one past the end, and -1, which becomes a huge value
    // as a WPARAM, must be refused.
    EXPECT_EQ(::SendMessage(hwnd, 0x41D, 5, (LPARAM)&rect), FALSE);
    EXPECT_EQ(::SendMessage(hwnd, 0x41D, (WPARAM)-1, (LPARAM)&rect), FALSE);

    // A TBBS_ value holds the button style in its low word and the state in its high word. The
    // record takes them apart: TBBS_CHECKED turns up as 1 in fsState, and fsStyle keeps the check
    // box bit alone.
    pBar->GetButton(2)->m_nStyle = TBBS_CHECKBOX | TBBS_CHECKED;
    TBBUTTON record;
    // The fill pattern shows what the bar writes. After the refused index 7 the command id still
    // reads 0xABABABAB, so a failed request leaves the caller's record alone.
    memset(&record, 0xAB, sizeof(record));
    EXPECT_EQ(::SendMessage(hwnd, 0x417, 2, (LPARAM)&record), TRUE);
    EXPECT_EQ(record.idCommand, ID_TEST_CMD_B);
    EXPECT_EQ(record.fsState, 0x01);
    EXPECT_EQ(record.fsStyle, TBBS_CHECKBOX);
    EXPECT_EQ(record.iBitmap, 0);
    memset(&record, 0xAB, sizeof(record));
    EXPECT_EQ(::SendMessage(hwnd, 0x417, 7, (LPARAM)&record), FALSE);
    EXPECT_EQ(record.idCommand, (int)0xABABABAB);
    // Button 0 exists, but there is no record to fill: the message must answer FALSE and not write
    // through the null pointer.
    EXPECT_EQ(::SendMessage(hwnd, 0x417, 0, 0), FALSE);

    pBar->SetButtonText(0, _T("Alpha"));
    char szText[32] = "untouched";
    // This message goes by command id, not by index. It answers with the length of the text
    // without its terminator, 5 for Alpha. For an id with no button on the bar it answers -1 and
    // does not touch the buffer.
    EXPECT_EQ(::SendMessage(hwnd, 0x42D, ID_TEST_CMD_A, (LPARAM)szText), 5);
    EXPECT_STREQ(szText, "Alpha");
    strcpy(szText, "untouched");
    EXPECT_EQ(::SendMessage(hwnd, 0x42D, 4242, (LPARAM)szText), -1);
    EXPECT_STREQ(szText, "untouched");
}

TEST_F(ToolbarWindowTest, IdleUpdateDisablesChecksAndKeepsTheBarForATabbedText)
{
    CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE800);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    // Both buttons are appended after the five of the resource, so the indexes used below stay
    // valid. Neither has a handler in the frame, but SC_CLOSE is a system command and must not be
    // disabled for that.
    CRAZPToolbarButton* pNoHandler = new CRAZPToolbarButton(ID_TEST_CMD_NOSTRING, -1, _T("X"));
    pBar->InsertButton(*pNoHandler);
    CRAZPToolbarButton* pSystem = new CRAZPToolbarButton(SC_CLOSE, -1, _T("Close"));
    pBar->InsertButton(*pSystem);

    m_pFrame->m_bEnableB = FALSE;
    m_pFrame->m_nCheckC = 3;
    // The TRUE asks for commands without a handler to be disabled. SendMessage returns after the
    // whole update, so the styles can be read at once.
    pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(pNoHandler->m_nStyle & TBBS_DISABLED);
    EXPECT_FALSE(pSystem->m_nStyle & TBBS_DISABLED);
    EXPECT_TRUE(pBar->GetButton(2)->m_nStyle & TBBS_DISABLED);
    EXPECT_FALSE(pBar->GetButton(0)->m_nStyle & TBBS_DISABLED);
    // Index 3 is C. A check value of 3 must give plain checked, without the indeterminate bit, and
    // make the button a check box; the value 2 further down gives indeterminate without checked.
    EXPECT_EQ(pBar->GetButton(3)->m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE | TBBS_CHECKBOX),
              (UINT)(TBBS_CHECKED | TBBS_CHECKBOX));

    m_pFrame->m_nCheckC = 2;
    pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(pBar->GetButton(3)->m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE),
              (UINT)TBBS_INDETERMINATE);

    // A text equal to the caption up to a tab changes nothing.
    CRAZPToolbarButton* pD = pBar->GetButton(4);
    // The text is set directly so that there is a caption to compare with. When the part before
    // the tab differs, as with Dx, only that part becomes the caption and the rest is dropped.
    pD->m_strText = _T("Dee");
    m_pFrame->m_strTextD = _T("Dee\tCtrl+D");
    pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(pD->m_strText, CString(_T("Dee")));
    m_pFrame->m_strTextD = _T("Dx\tmore");
    pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(pD->m_strText, CString(_T("Dx")));
}

// An update handler that puts another button in the place of the one it
// answers for (the count stays) updates the new button, and never the one
// it took away.
TEST_F(ToolbarWindowTest, AnUpdateHandlerThatReplacesItsButtonUpdatesTheNewOne)
{
    CTestToolBar* pBar = CreateFourButtonBar();
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    const int iB = pBar->CommandToIndex(ID_TEST_CMD_B);
    ASSERT_GE(iB, 0);
    // The button taken away reads as garbage once deleted.
    ASSERT_TRUE(pBar->RemoveButton(iB));
    // A button of the poisoned class takes B's place at the same index. Any access to it after its
    // deletion then yields garbage instead of values that happen to be still right.
    ASSERT_EQ(pBar->InsertButton(*new orvisk_test::PoisonedOnDelete<CRAZPToolbarButton>(ID_TEST_CMD_B, -1), iB), iB);
    const int nCount = pBar->GetCount();

    // Made first: the new button does not take the freed one's place in the heap.
    CRAZPToolbarButton* pNew = new CRAZPToolbarButton(ID_TEST_CMD_B, -1);
    BOOL bReplaced = FALSE;
    m_pFrame->m_bEnableB = FALSE;
    m_pFrame->m_fnInUpdateB = [&] {
        // The handler can run again for the new button. Without this guard it would remove pNew
        // and insert the freed object once more.
        if (bReplaced)
            return;
        bReplaced = TRUE;
        // The bar deletes the old button here, in the middle of the update that was started for
        // it. The new one goes to the same index, so a check of the count alone could not detect
        // the exchange.
        pBar->RemoveButton(iB);
        pBar->InsertButton(*pNew, iB);
    };
    pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // The lambda refers to locals of this test, so it must not stay in the frame, where a later
    // idle update could call it.
    m_pFrame->m_fnInUpdateB = nullptr;

    ASSERT_TRUE(bReplaced);
    ASSERT_EQ(pBar->GetCount(), nCount);
    ASSERT_EQ(pBar->GetButton(iB), pNew);
    // The whole style is compared: B's handler disabled the new button, and nothing else was
    // carried over to it.
    EXPECT_EQ(pNew->m_nStyle, (UINT)TBBS_DISABLED);
}

TEST_F(ToolbarWindowTest, WrapRowsForALengthAndOneRowPerButtonForWidthZero)
{
    CTestToolBar* pBar = CreateFourButtonBar();
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    // Two buttons of 23 pixels take 46 and fit into 50, three would need 69, so the four make two
    // rows. The wrap flag sits on the last button of a row that has another row after it: on
    // button 1, but not on button 3.
    EXPECT_EQ(pBar->WrapToolBar(50), 2);
    EXPECT_FALSE(pBar->GetButton(0)->m_bWrap);
    EXPECT_TRUE(pBar->GetButton(1)->m_bWrap);
    EXPECT_TRUE(pBar->GetButton(3)->m_bWrap == FALSE);
    EXPECT_EQ(pBar->WrapToolBar(0), 4);

    const UINT ids2[] = {ID_TEST_CMD_A, 0, ID_TEST_CMD_B, ID_TEST_CMD_C};
    ASSERT_TRUE(pBar->SetButtons(ids2, 4, FALSE));
    // The separator gets no row of its own, so four entries make three rows.
    EXPECT_EQ(pBar->WrapToolBar(0), 3);

    // A height to fit into ends even with one row.
    pBar->SizeToolBar(1000, TRUE);
    pBar->SizeToolBar(5, TRUE);
}

TEST_F(ToolbarWindowTest, NarrowDockedBarHidesOverflowBehindTheChevron)
{
    CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE800);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    pBar->EnableCustomizeButton(TRUE, 0, CString(_T("More")));
    pBar->SetMaxStretchLength(0);
    pBar->RecalcLayout();
    PumpMessages(30);
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    // The empty list at full width is the starting point; without it the check after the squeeze
    // could pass on buttons hidden earlier.
    EXPECT_TRUE(pChevron->m_lstInvisibleButtons.IsEmpty());

    // Squeeze the bar to about two buttons.
    pBar->SetWindowPos(NULL, 0, 0, 2 * 22 + 20, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The call places the buttons for the new width directly, without waiting for a layout of the
    // frame, which could give the bar another size.
    pBar->AdjustLocations();
    EXPECT_FALSE(pChevron->m_lstInvisibleButtons.IsEmpty());
    EXPECT_TRUE(pBar->GetButton(4)->m_bHidden);
    EXPECT_FALSE(pBar->GetButton(0)->m_bHidden);
    EXPECT_FALSE(pChevron->m_rect.IsRectEmpty());
    // A hidden button must not be hit at its old place. The result is compared with that of a
    // point far off the bar, so the test need not know which value stands for a miss.
    EXPECT_EQ(pBar->HitTest(pBar->GetButton(4)->m_rect.CenterPoint()), pBar->HitTest(CPoint(-100, -100)));
}

TEST_F(ToolbarWindowTest, CalcLayoutFollowsItsModeBits)
{
    CTestToolBar* pBar = CreateFourButtonBar();
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    // The sizing and floating bits are taken out so that each case brings exactly its own; the
    // alignment and the other bits stay.
    const DWORD dwAlign = pBar->GetBarStyle() & ~(CBRS_SIZE_DYNAMIC | CBRS_SIZE_FIXED | CBRS_FLOATING);

    // Four buttons of 23 x 22: one row is 1 + 4 x 23 wide, a column 1 + 4 x
    // 22 high; rows of two are 1 + 2 x 23 wide and 2 x 22 + 5 high.
    const CSize row(93, 22), column(23, 89), twoRows(47, 49);
    // A length of 50 holds two buttons of 23 pixels, which is where the two-row results come from.
    // The last two cases differ only in LM_COMMIT: without it the floating bar shrinks to the 47
    // pixels its rows need, with it the remembered 50 is reported.
    struct Case
    {
        const char* name;
        DWORD dwSize;      // the bar's sizing style bits
        DWORD dwMode;
        int nLength;       // without the borders; -1 none
        int nMRU;
        int iWrapBefore;   // a row already ends after this button (-1 none)
        CSize content;     // the expected size less the borders
        BOOL bStretchH, bStretchV;
    } cases[] = {
        {"horizontal dock", CBRS_SIZE_DYNAMIC, LM_HORZ | LM_HORZDOCK, 50, 50, -1, row, FALSE, FALSE},
        {"vertical dock", CBRS_SIZE_DYNAMIC, LM_VERTDOCK, 50, 50, -1, column, FALSE, FALSE},
        {"a width", CBRS_SIZE_DYNAMIC, LM_HORZ, 50, 0, -1, twoRows, FALSE, FALSE},
        {"a height", CBRS_SIZE_DYNAMIC, LM_HORZ | LM_LENGTHY, 49, 0, -1, twoRows, FALSE, FALSE},
        {"the remembered width", CBRS_SIZE_DYNAMIC, LM_HORZ | LM_MRUWIDTH, 500, 50, -1, twoRows, FALSE, FALSE},
        {"stretched along", CBRS_SIZE_DYNAMIC, LM_HORZ | LM_STRETCH, -1, 50, -1, row, TRUE, FALSE},
        {"stretched across", CBRS_SIZE_DYNAMIC, LM_STRETCH, -1, 50, -1, column, FALSE, TRUE},
        {"not dynamic", 0, LM_HORZ, 50, 50, -1, row, FALSE, FALSE},
        {"fixed keeps its rows", CBRS_SIZE_FIXED, LM_HORZ | LM_HORZDOCK, -1, 0, 1, twoRows, FALSE, FALSE},
        {"floating takes the remembered width", CBRS_SIZE_DYNAMIC | CBRS_FLOATING, LM_HORZ, -1, 50, -1, twoRows,
         FALSE, FALSE},
        {"committed floating is the remembered width", CBRS_SIZE_DYNAMIC | CBRS_FLOATING, LM_HORZ | LM_COMMIT, -1,
         50, -1, CSize(50, 49), FALSE, FALSE},
    };
    for (const Case& c : cases) {
        pBar->SetBarStyle(dwAlign | c.dwSize);
        pBar->m_nMRUWidth = c.nMRU;
        // All cases share one bar, and a layout may change the wrap flags. Setting every flag
        // again keeps a case from inheriting the rows of the one before.
        for (int i = 0; i < pBar->GetCount(); i++)
            pBar->GetButton(i)->m_bWrap = i == c.iWrapBefore;
        const BOOL bHorz = (c.dwMode & LM_HORZ) != 0;
        CRect rectNc(0, 0, 0, 0);
        // Applied to an empty rectangle, the adjustment leaves the borders alone. It gets the same
        // orientation as the layout call, since the borders may depend on it.
        pBar->AdjustRectForBorders(rectNc, bHorz);
        const CSize borders(rectNc.left - rectNc.right, rectNc.top - rectNc.bottom);
        // LM_LENGTHY turns the length into a height, so the vertical borders count in that case. A
        // length of -1 means none and is passed on as it is, without the borders.
        const int nBorder = (c.dwMode & LM_LENGTHY) ? borders.cy : borders.cx;
        const CSize size = pBar->CalcLayout(c.dwMode, c.nLength < 0 ? -1 : c.nLength - nBorder);
        if (c.bStretchH)
            EXPECT_GE(size.cx, 0x7FFF) << c.name;
        else
            EXPECT_EQ(size.cx, c.content.cx + borders.cx) << c.name;
        if (c.bStretchV)
            EXPECT_GE(size.cy, 0x7FFF) << c.name;
        else
            EXPECT_EQ(size.cy, c.content.cy + borders.cy) << c.name;
    }

    // The mnemonic map follows the captions shown.
    pBar->SetBarStyle(dwAlign | CBRS_SIZE_DYNAMIC);
    // The letter after the ampersand becomes the key, so the map finds button 1 under B. In the
    // second caption nothing follows the ampersand, so it adds no entry and the map holds one.
    pBar->GetButton(1)->m_strText = _T("&Bee");
    pBar->GetButton(1)->m_bShowText = TRUE;
    pBar->GetButton(2)->m_strText = _T("Cee&");
    pBar->GetButton(2)->m_bShowText = TRUE;
    pBar->CalcLayout(LM_HORZ | LM_HORZDOCK, -1);
    CRAZPToolbarButton* pFound = NULL;
    EXPECT_TRUE(pBar->m_MnemonicMap.Lookup('B', pFound));
    EXPECT_EQ(pFound, pBar->GetButton(1));
    EXPECT_EQ(pBar->m_MnemonicMap.GetCount(), 1);
}

// The colour of a screen pixel of a bar's client area.
COLORREF BarPixel(CRAZPToolBar* pBar, int x, int y)
{
    // The pixel comes from the screen, not from a device context of the bar, so the window has to
    // be visible and painted before this is called.
    CPoint pt(x, y);
    pBar->ClientToScreen(&pt);
    return orvisk_test::ScreenPixel(pt);
}

TEST_F(ToolbarWindowTest, ButtonStatesByPixels)
{
    CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE800);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    PumpMessages(30);
    LOGBRUSH lb;
    g_razpGlobalData.brLight.GetLogBrush(&lb);
    const COLORREF clrFace = g_razpGlobalData.clrBarFace;
    const COLORREF clrLight = g_razpGlobalData.clrBarHighlight;
    const COLORREF clrDark = g_razpGlobalData.clrBarShadow;
    // The checked case is told from the others by its light fill. If that had the colour of the
    // bar face, the interior pixels would prove nothing.
    ASSERT_NE(lb.lbColor, clrFace);

    // Button D (index 4): the border's left and right columns, and the
    // interior between border and image.
    struct Case
    {
        const char* name;
        UINT nStyle;
        BOOL bHover;
        BOOL bCustomize;
        COLORREF clrLeft, clrRight, clrInterior;
    } cases[] = {
        {"normal", 0, FALSE, FALSE, clrFace, clrFace, clrFace},
        {"highlighted: raised", 0, TRUE, FALSE, clrLight, clrDark, clrFace},
        {"pressed: sunken", TBBS_PRESSED, FALSE, FALSE, clrDark, clrLight, clrFace},
        {"checked: sunken on the light fill", TBBS_CHECKED, FALSE, FALSE, clrDark, clrLight, lb.lbColor},
        {"checked and highlighted: no fill", TBBS_CHECKED, TRUE, FALSE, clrDark, clrLight, clrFace},
        {"pressed in customize mode: no border", TBBS_PRESSED, FALSE, TRUE, clrFace, clrFace, clrFace},
    };
    const CRect rect = pBar->GetButton(4)->m_rect;
    CRect rectWnd;
    pBar->GetWindowRect(rectWnd);
    for (const Case& c : cases) {
        CRAZPToolBar::SetCustomizeMode(c.bCustomize);
        pBar->GetButton(4)->m_nStyle = c.nStyle;
        CPoint ptHover = rect.CenterPoint();
        pBar->ClientToScreen(&ptHover);
        // The cursor goes to two neighbouring points, so there is a real movement even if it
        // already stood on the first. Without hovering it goes well below the bar, so no button
        // stays highlighted from the case before.
        dock_test::MoveCursor(c.bHover ? ptHover : CPoint(rectWnd.left + 200, rectWnd.bottom + 150));
        dock_test::MoveCursor(c.bHover ? ptHover + CPoint(1, 0) : CPoint(rectWnd.left + 201, rectWnd.bottom + 150));
        const int iHighlighted = c.bHover ? 4 : -1;
        // The highlight follows from mouse messages, so the loop pumps for up to two seconds until
        // the bar has noticed the cursor. Painting earlier would show the state of the previous
        // case.
        orvisk_test::PumpUntil([&] { return pBar->m_iHighlighted == iHighlighted; }, 2000);
        ASSERT_EQ(pBar->m_iHighlighted, iHighlighted) << c.name;
        pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        PumpMessages(60);
        const int y = rect.CenterPoint().y;
        EXPECT_EQ(BarPixel(pBar, rect.left, y), c.clrLeft) << c.name;
        EXPECT_EQ(BarPixel(pBar, rect.right - 1, y), c.clrRight) << c.name;
        EXPECT_EQ(BarPixel(pBar, rect.left + 2, rect.top + 2), c.clrInterior) << c.name;
    }
    // The customize mode belongs to the class, not to this bar, and would reach the bars of later
    // tests.
    CRAZPToolBar::SetCustomizeMode(FALSE);
    pBar->GetButton(4)->m_nStyle = 0;
}

TEST_F(ToolbarWindowTest, TextLabelsTallerThanButtonsMakeRowsTaller)
{
    CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE800);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    // The plain height has to be read before the labels are switched on, since the same call
    // returns the taller row afterwards.
    const int nButton = pBar->GetRowHeight();
    pBar->EnableTextLabels(TRUE);
    EXPECT_TRUE(pBar->m_bTextLabelsTaller);
    EXPECT_GT(pBar->GetRowHeight(), nButton);
    // The test sets no text itself, so the caption has to come from switching the labels on.
    EXPECT_EQ(pBar->GetButton(0)->m_strText, CString(_T("Command A")));
    EXPECT_EQ(pBar->GetButton(0)->m_rect.Height(), pBar->GetRowHeight());
}

TEST_F(ToolbarWindowTest, LargeIconsDoubleTheButtonSize)
{
    CRAZPToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
    CRAZPToolBar::m_bLargeIcons = TRUE;
    // The flag is a plain variable and changes no size by itself. Calling SetSizes again with the
    // flag set gives the large sizes, twice the normal ones: 23 x 22 becomes 46 x 44 and 16 x 15
    // becomes 32 x 30.
    CRAZPToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
    EXPECT_EQ(CRAZPToolBar::m_sizeLargeButton, CSize(46, 44));
    EXPECT_EQ(CRAZPToolBar::m_sizeLargeImage, CSize(32, 30));
    // The flag and the sizes are static, so they are put back here in the same order: first the
    // flag, then SetSizes to work the sizes out again.
    CRAZPToolBar::m_bLargeIcons = FALSE;
    CRAZPToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
    EXPECT_EQ(CRAZPToolBar::m_sizeLargeButton, CSize(23, 22));
}

TEST_F(ToolbarWindowTest, PaintsFaceGripperSeparatorAndDisabledButton)
{
    CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE800);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    m_pFrame->m_bEnableB = FALSE;
    pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // RDW_FRAME is needed for the gripper, which lies outside the client area and would not be
    // repainted by the other flags.
    pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE);
    PumpMessages(50);

    HDC hdc = ::GetWindowDC(pBar->GetSafeHwnd());
    CRect rectWnd;
    pBar->GetWindowRect(rectWnd);
    CRect rectClient;
    pBar->GetClientRect(rectClient);
    pBar->ClientToScreen(rectClient);
    // The device context covers the whole window, while button rectangles are in client
    // coordinates. This offset is added to each of them before a pixel is read.
    const CPoint ptClient = rectClient.TopLeft() - rectWnd.TopLeft();

    // A blue pixel inside button A's image (its square is blue), grey inside
    // button B's disabled image.
    const CRect rA = pBar->GetButton(0)->m_rect;
    const COLORREF clrA = ::GetPixel(hdc, ptClient.x + rA.CenterPoint().x, ptClient.y + rA.CenterPoint().y);
    EXPECT_EQ(clrA, RGB(0, 0, 255));
    const CRect rB = pBar->GetButton(2)->m_rect;
    const COLORREF clrB = ::GetPixel(hdc, ptClient.x + rB.CenterPoint().x, ptClient.y + rB.CenterPoint().y);
    EXPECT_TRUE(GetRValue(clrB) == GetGValue(clrB) && GetGValue(clrB) == GetBValue(clrB)) << std::hex << clrB;
    // The bar face may be grey too, so equal colour parts alone could come from an empty button.
    // The pixel must also differ from the face to show that an image was drawn.
    EXPECT_NE(clrB, g_razpGlobalData.clrBarFace);
    // The separator's dark line.
    const CRect rSep = pBar->GetButton(1)->m_rect;
    // The dark line lies just left of the middle; in a separator 8 pixels wide that is the fourth
    // column, left + 3.
    const int xSep = ptClient.x + rSep.left + rSep.Width() / 2 - 1;
    EXPECT_EQ(::GetPixel(hdc, xSep, ptClient.y + rSep.CenterPoint().y), g_razpGlobalData.clrBarShadow);
    // The gripper lies left of the client area on the bar face.
    bool bGripperLine = false;
    // The scan runs along the middle of the bar from the window's edge to the client area. One
    // highlight pixel is enough, so the test does not depend on the exact place of the gripper.
    for (int x = 0; x < ptClient.x; x++)
        if (::GetPixel(hdc, x, rectWnd.Height() / 2) == g_razpGlobalData.clrBarHighlight)
            bGripperLine = true;
    EXPECT_TRUE(bGripperLine);
    ::ReleaseDC(pBar->GetSafeHwnd(), hdc);
    orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "toolbar-window");
}

// A paint after the button face changed makes the strip's light and shadow
// copies again for the new face.
TEST_F(ToolbarWindowTest, APaintRemakesTheLightAndShadowCopiesAfterTheButtonFaceChanged)
{
    CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE800);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    ASSERT_GT(CRAZPToolBar::m_Images.GetCount(), 0);
    // This paint makes sure the copies exist for the present face, so the loop below tests making
    // them again and not making them for the first time.
    pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(30);

    const COLORREF clrFace = g_razpGlobalData.clrBtnFace;
    struct FaceScope
    {
        COLORREF clr;
        // The face colour is global, so the destructor restores it however the test ends.
        ~FaceScope() { g_razpGlobalData.clrBtnFace = clr; }
    } faceScope{clrFace};
    // The second pass goes back to the first colour, so the copies must be remade in both
    // directions and not just once.
    for (COLORREF clrNew : {RGB(200, 180, 160), clrFace}) {
        SCOPED_TRACE(clrNew);
        g_razpGlobalData.clrBtnFace = clrNew;
        pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages(30);
        EXPECT_EQ(CRAZPToolBar::m_Images.GetLightAndShadowFace(), clrNew);
        EXPECT_NE(CRAZPToolBar::m_Images.GetImageWellShadow(), (HBITMAP)NULL);
    }
}

// In a right-to-left frame a partial non-client paint repaints the part of
// the bar's frame its region names, not its mirror image.
TEST(ToolbarNonClient, APartialPaintInARightToLeftFrameRepaintsWhereItsRegionLies)
{
    // This test does not use the fixture, because the host needs WS_EX_LAYOUTRTL from its creation
    // on. It therefore destroys the frame itself at the end.
    CRecordingFrame* pFrame = new CRecordingFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("RTL toolbar host"), WS_POPUP | WS_BORDER | WS_VISIBLE,
                               CRect(100, 80, 740, 560), NULL, NULL, WS_EX_LAYOUTRTL));
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->RecalcLayout();
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    CTestToolBar* pBar = CreateDockedToolBar(pFrame, 0xE800);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    // The bar must have taken over the mirrored layout from the frame; without it the test would
    // check an ordinary left-to-right paint.
    ASSERT_TRUE(pBar->GetExStyle() & WS_EX_LAYOUTRTL);
    PumpMessages(80);
    CRect rectWindow;
    pBar->GetWindowRect(rectWindow);

    const COLORREF clrMark = RGB(255, 0, 255);
    for (int nPart = 0; nPart < 2; nPart++)
    {
        SCOPED_TRACE(nPart);
        CWindowDC dc(pBar);
        // The whole window is covered with a colour the bar does not use, so a pixel that has lost
        // it was painted by the message sent below.
        dc.FillSolidRect(0, 0, rectWindow.Width(), rectWindow.Height(), clrMark);
        ::GdiFlush();
        // The right edge is exclusive, so left + 3 and right - 4 both lie three pixels in and are
        // mirror images of each other. A paint on the wrong side therefore hits exactly the other
        // point.
        const CPoint ptLeft(rectWindow.left + 3, rectWindow.top);
        const CPoint ptRight(rectWindow.right - 4, rectWindow.top);
        // The window surface reaches the screen.
        ASSERT_TRUE(orvisk_test::PumpUntil([&] {
            return orvisk_test::ScreenPixel(ptLeft) == clrMark && orvisk_test::ScreenPixel(ptRight) == clrMark;
        }, 5000));
        // The top row's left or right half, on the screen.
        CRect rectPart(rectWindow.left, rectWindow.top, rectWindow.CenterPoint().x, rectWindow.top + 1);
        if (nPart == 1)
            rectPart.OffsetRect(rectWindow.Width() / 2, 0);
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectPart);
        // WM_NCPAINT carries its region in screen coordinates, so the part is built from the
        // window rectangle without any conversion.
        pBar->SendMessage(WM_NCPAINT, (WPARAM)rgn.GetSafeHandle());
        ::GdiFlush();
        EXPECT_TRUE(orvisk_test::PumpUntil(
            [&] { return orvisk_test::ScreenPixel(nPart == 0 ? ptLeft : ptRight) != clrMark; }, 5000));
        PumpMessages(30);
        // The named half has lost the mark by now. The short pump before this gives a wrong paint
        // time to reach the screen as well, and the other half must still show the mark.
        EXPECT_EQ(orvisk_test::ScreenPixel(nPart == 0 ? ptRight : ptLeft), clrMark);
    }
    dock_test::CHostFrame* pHost = pFrame;
    dock_test::DestroyHost(pHost);
}

TEST_F(ToolbarWindowTest, FloatingBarNeverHidesButtonsNorShowsTheChevron)
{
    CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE800);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    pBar->EnableCustomizeButton(TRUE, 0, CString(_T("More")));
    ASSERT_TRUE(pBar->FloatControlBar(CRect(300, 300, 400, 350)));
    PumpMessages(50);
    EXPECT_TRUE(pBar->IsFloating());
    pBar->AdjustLocations();
    // The loop stops before the last entry, which is the chevron. It is checked separately and
    // must have no area on a floating bar.
    for (int i = 0; i < pBar->GetCount() - 1; i++)
        EXPECT_FALSE(pBar->GetButton(i)->m_bHidden) << i;
    EXPECT_TRUE(pBar->GetCustomizeButton()->m_rect.IsRectEmpty());
}

TEST_F(ToolbarWindowTest, CreatingAndDestroyingBarsLeavesNothingBehind)
{
    // Creates, docks or floats and destroys n bars.
    auto cycle = [this](int n) {
        for (int i = 0; i < n; i++) {
            CTestToolBar* pBar = CreateDockedToolBar(m_pFrame, 0xE810 + (i % 3));
            ASSERT_NE(pBar, (CTestToolBar*)NULL);
            // Every second bar is floated, so the rounds cover both the dock bar and the mini
            // frame. The ids repeat after three bars, which requires each one to be gone before
            // its id returns.
            if (i % 2)
                pBar->FloatControlBar(CRect(300, 300, 400, 350));
            PumpMessages(5);
            m_pFrame->RemoveControlBar(pBar);
            // The mini frame is looked up before the bar's window goes, because the bar has no
            // parent to ask afterwards. It may disappear along with its bar, hence the IsWindow
            // check before destroying it.
            CRAZPMiniFrameWnd* pMini = pBar->GetParentMiniFrame(TRUE);
            pBar->DestroyWindow();
            if (pMini != NULL && ::IsWindow(pMini->GetSafeHwnd()))
                pMini->DestroyWindow();
            PumpMessages(5);
        }
    };
    // What the first bars create for good (shared strips, cursors, the
    // tooltip font) is made by a first round.
    cycle(2);
    const int nGdi = orvisk_test::CountProcessGdiObjects();
    const int nWindows = orvisk_test::CountThreadWindows();
    cycle(100);
    EXPECT_TRUE(g_allToolbars.IsEmpty());
    EXPECT_EQ(CTestToolBar::s_nLive, m_nLiveBars);
    EXPECT_EQ(orvisk_test::CountThreadWindows(), nWindows);
    // The limit allows two objects of drift. A single object lost per bar would add 100 over the
    // rounds and go far beyond it.
    EXPECT_LE(orvisk_test::CountProcessGdiObjects(), nGdi + 2);
}


// Bars narrowed with their frame: a bar too long for the frame shows its
// customize button with the buttons it hides, wherever it is docked.

struct NarrowCase
{
    // GoogleTest appends this to the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* pszName;
    int nOther;     // where another long bar is docked: 0 none, 1 in a row above, 2 after it in its row,
                    // 3 before it in its row
    bool bCombo;    // a combo box of 150 pixels before the buttons
};

class ToolbarNarrowTest : public ToolbarWindowTest, public ::testing::WithParamInterface<NarrowCase>
{
protected:
    // A bar of twelve buttons and a separator, with its customize button,
    // docked at the top unless bDock is false.
    CTestToolBar* LongBar(UINT nID, bool bCombo, bool bDock = true)
    {
        CTestToolBar* pBar = new CTestToolBar;
        if (!pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP, nID) ||
            !pBar->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, FALSE, IDB_TEST_DISABLED)) {
            delete pBar;
            return NULL;
        }
        const UINT ids[] = {ID_TEST_CMD_A, ID_TEST_CMD_B, 0, ID_TEST_CMD_C, ID_TEST_CMD_D, ID_TEST_CMD_A,
                            ID_TEST_CMD_B, ID_TEST_CMD_C, ID_TEST_CMD_D, ID_TEST_CMD_A, ID_TEST_CMD_B,
                            ID_TEST_CMD_C, ID_TEST_CMD_D};
        pBar->SetButtons(ids, 13, FALSE);
        if (bCombo) {
            // InsertButtonCopy leaves the bar with a copy of its own, so this object may end with
            // its block.
            CRAZPToolbarComboBoxButton combo(ID_TEST_CMD_NOSTRING, -1, CBS_DROPDOWN, 150);
            combo.AddItem(_T("100%"));
            pBar->InsertButtonCopy(combo, 0);
        }
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        pBar->EnableCustomizeButton(TRUE, ID_TEST_CMD_NOSTRING, CString(_T("Customize...")), FALSE);
        // Without docking there is no layout yet either. The caller docks such a bar beside
        // another one and then recalculates both the bar and the frame.
        if (bDock) {
            m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
            pBar->RecalcLayout();
            m_pFrame->RecalcLayout();
        }
        return pBar;
    }
    // Every button of the bar lies on the bar before its customize button or
    // is in its list of hidden buttons; the bar lies inside its dock bar.
    void ExpectFitsOrHidden(CTestToolBar* pBar, bool bMustHide)
    {
        CCustomizeButton* pChevron = pBar->GetCustomizeButton();
        ASSERT_NE(pChevron, (CCustomizeButton*)NULL);
        CRect rectClient, rectDock;
        pBar->GetClientRect(rectClient);
        CRect rectBar = dock_test::WindowRect(pBar);
        pBar->GetParentDockBar()->GetWindowRect(rectDock);
        EXPECT_LE(rectBar.right, rectDock.right) << pBar->GetDlgCtrlID();
        int nHidden = 0;
        for (int i = 0; i < pBar->GetCount(); i++) {
            CRAZPToolbarButton* pButton = pBar->GetButton(i);
            // A separator hides at the start of a row without going behind
            // the customize button.
            if (pButton == pChevron || (pButton->m_nStyle & TBBS_SEPARATOR))
                continue;
            if (pButton->m_bHidden) {
                nHidden++;
                EXPECT_NE(pChevron->GetInvisibleButtons().Find(pButton), (POSITION)NULL) << i;
                continue;
            }
            // The buttons may reach up to the chevron when it is shown, and up to the edge of the
            // client area when its rectangle is empty.
            const int nEnd = pChevron->m_rect.IsRectEmpty() ? rectClient.right : pChevron->m_rect.left;
            EXPECT_LE(pButton->m_rect.right, nEnd) << "button " << i << " of bar " << pBar->GetDlgCtrlID();
        }
        if (bMustHide) {
            EXPECT_GT(nHidden, 0) << pBar->GetDlgCtrlID();
            EXPECT_FALSE(pChevron->m_rect.IsRectEmpty()) << pBar->GetDlgCtrlID();
            EXPECT_LE(pChevron->m_rect.right, rectClient.right) << pBar->GetDlgCtrlID();
        }
        // The loop above found every hidden button in the chevron's list. Equal numbers now show
        // that the list holds no button that is still visible; separators are left out on both
        // sides.
        int nListed = 0;
        for (POSITION pos = pChevron->GetInvisibleButtons().GetHeadPosition(); pos != NULL;)
            if ((((CRAZPToolbarButton*)pChevron->GetInvisibleButtons().GetNext(pos))->m_nStyle & TBBS_SEPARATOR) == 0)
                nListed++;
        EXPECT_EQ(nListed, nHidden) << pBar->GetDlgCtrlID();
    }
};

TEST_P(ToolbarNarrowTest, ABarTooLongForTheFrameShowsItsCustomizeButtonWithTheButtonsItHides)
{
    const NarrowCase& c = GetParam();
    CTestToolBar* pOther = NULL;
    CTestToolBar* pBar = NULL;
    CRAZPDockBar* pTop = dock_test::DockBar(m_pFrame, CBRS_ALIGN_TOP);
    switch (c.nOther) {
    case 1:
        ASSERT_NE(pOther = LongBar(0xE801, false), (CTestToolBar*)NULL);
        ASSERT_NE(pBar = LongBar(0xE800, c.bCombo), (CTestToolBar*)NULL);
        // The case means something only if the two bars really are in different rows, so the
        // arrangement is checked before the frame is narrowed. Cases 2 and 3 check for a common
        // row in the same way.
        ASSERT_NE(pBar->GetDockBarRow(), pOther->GetDockBarRow());
        break;
    case 2:
    case 3: {
        // In both cases the bar under test gets id 0xE800 and the combo box, if there is one. The
        // first bar is docked as usual, the second is made undocked and then placed in the first
        // one's row.
        CTestToolBar* pFirst = LongBar(c.nOther == 2 ? 0xE800 : 0xE801, c.nOther == 2 && c.bCombo);
        CTestToolBar* pBefore = LongBar(c.nOther == 2 ? 0xE801 : 0xE800, c.nOther == 3 && c.bCombo, false);
        ASSERT_TRUE(pFirst != NULL && pBefore != NULL);
        ASSERT_TRUE(pTop->DockControlBarBefore(pBefore, pFirst));
        pBefore->RecalcLayout();
        m_pFrame->RecalcLayout();
        pBar = c.nOther == 2 ? pFirst : pBefore;
        pOther = c.nOther == 2 ? pBefore : pFirst;
        ASSERT_EQ(pBar->GetDockBarRow(), pOther->GetDockBarRow());
        break;
    }
    default:
        ASSERT_NE(pBar = LongBar(0xE800, c.bCombo), (CTestToolBar*)NULL);
    }
    PumpMessages(30);

    CRect rectFrame = dock_test::WindowRect(m_pFrame);
    // Twelve buttons of 22 pixels need 264, more than the 240 of the frame even without separator
    // and gripper, so the bar under test has to hide some.
    m_pFrame->SetWindowPos(NULL, 0, 0, 240, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_pFrame->RecalcLayout();
    PumpMessages(50);
    ExpectFitsOrHidden(pBar, true);
    // A bar with a row to itself must hide buttons as well. In a shared row this is not demanded
    // of the other bar, only that whatever it hides is in its list.
    if (pOther != NULL)
        ExpectFitsOrHidden(pOther, c.nOther == 1);

    // Wide enough for both bars: nothing hidden.
    m_pFrame->SetWindowPos(NULL, 0, 0, 1100, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_pFrame->RecalcLayout();
    PumpMessages(50);
    ExpectFitsOrHidden(pBar, false);
    EXPECT_TRUE(pBar->GetCustomizeButton()->GetInvisibleButtons().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, ToolbarNarrowTest,
                         ::testing::Values(NarrowCase{"AloneInTheFirstRow", 0, false},
                                           NarrowCase{"AloneInASecondRow", 1, false},
                                           NarrowCase{"FirstInARow", 2, false},
                                           NarrowCase{"SecondInARow", 3, false},
                                           NarrowCase{"WithAComboBoxInASecondRow", 1, true},
                                           NarrowCase{"WithAComboBoxFirstInARow", 2, true},
                                           NarrowCase{"WithAComboBoxSecondInARow", 3, true}),
                         [](const ::testing::TestParamInfo<NarrowCase>& info) {
                             return std::string(info.param.pszName);
                         });

}  // namespace ORVISK_TEST_FILE
