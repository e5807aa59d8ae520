// The keyboard page: key capture with real key presses, assigning and
// removing shortcuts in the frame's accelerator table, and reset-all.
#include "customize_host.h"

#include "RAZPKeyboardManager.h"
#include "RAZPKeyboardPage.h"
#include "dialog_catcher.h"
#include "screenshot.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace customize_test;
using orvisk_test::DialogCatcher;

// Works the keyboard page of the customize sheet with real clicks and key presses, plus a few
// notifications sent straight to the page, and checks the result in the page's controls and in the
// frame's accelerator table. The fixture sets up a keyboard manager and a new host frame for each
// test. A typical test then calls Open, selects a command, clicks the key edit, types a
// combination and assigns, removes or resets. The frame's m_hAccelTable is the shared state; its
// handle can change during a test, so the checks read it from the frame again.
const UINT kUnlistedCommand = 999;

// The system names the Ctrl key "Ctrl" or "Control".
bool IsCtrlShiftS(const CString& str)
{
    return str == _T("Ctrl+Shift+S") || str == _T("Control+Shift+S");
}

// Open sets pSheet and pPage anew, so a test that closes its sheet and wants another calls Open
// again before it uses them.
class KeyboardPageTest : public ::testing::Test
{
protected:
    CRAZPKeyboardManager keyboardManager;
    CCustHostFrame* pFrame = NULL;
    CRAZPToolbarCustomize* pSheet = NULL;
    CRAZPKeyboardPage* pPage = NULL;

    void SetUp() override
    {
        // The manager has to be in place before a sheet opens, because without one the sheet
        // leaves the keyboard page out.
        g_pKeyboardManager = &keyboardManager;
        pFrame = CreateHostFrame();
        ASSERT_NE(pFrame, (CCustHostFrame*)NULL);
        AfxGetApp()->m_pMainWnd = pFrame;
    }
    void TearDown() override
    {
        DestroyHostFrame(pFrame);
        AfxGetApp()->m_pMainWnd = NULL;
        g_pKeyboardManager = NULL;
        EXPECT_EQ(g_pActiveCustomizeSheet, (CRAZPToolbarCustomize*)NULL);
    }

    void Open()
    {
        pSheet = OpenSheet(pFrame);
        ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
        pPage = pSheet->GetKeyboardPage();
        ASSERT_EQ(pSheet->GetPageIndex((CPropertyPage*)pPage), 2) << "after commands and toolbars";
        // A property page gets its window when it is first made active, so its controls can be
        // used from here on.
        ActivatePage(pSheet, pPage);
        ASSERT_NE(pPage->GetSafeHwnd(), (HWND)NULL);
        // Real key presses go to the active window, so the sheet is brought forward before a test
        // types.
        orvisk_test::Activate(pSheet->GetSafeHwnd());
    }
    // Selects the command (all-commands text) in the page's command list.
    void SelectCommand(LPCTSTR lpszCategory, LPCTSTR lpszCommand)
    {
        const int iCat = pPage->m_wndCategoryList.FindStringExact(-1, lpszCategory);
        ASSERT_GE(iCat, 0);
        pPage->m_wndCategoryList.SetCurSel(iCat);
        // SetCurSel does not notify the parent. The page is told by hand, so that its command list
        // matches the category before the command is looked up.
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(16601, CBN_SELCHANGE), (LPARAM)pPage->m_wndCategoryList.m_hWnd);
        const int iCmd = FindItem(pPage->m_wndCommandsList, lpszCommand);
        ASSERT_GE(iCmd, 0);
        // The point comes from the item's rectangle, so the item must lie in the visible part of
        // the list.
        ClickAt(ListItemCenter(pPage->m_wndCommandsList, iCmd));
    }
    // Gives the key edit the focus with the mouse (a click makes it ready).
    void ClickNewKey()
    {
        CRect rect;
        pPage->m_wndNewKey.GetWindowRect(rect);
        // A click, not SetFocus: after a plain SetFocus the edit swallows the first key and the
        // typed combination would be lost.
        ClickAt(rect.CenterPoint());
    }
};

TEST_F(KeyboardPageTest, TypedKeysShowTheirTextAndWhatTheyAreBoundTo)
{
    HACCEL hOld = pFrame->m_hAccelTable;
    // The entries set up two bound cases: Ctrl+N belongs to New, which the sheet lists, and
    // Ctrl+Shift+U to command 999, which it does not. Ctrl+Shift+S is in neither, so it counts as
    // free.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', ID_CUST_NEW},
                       {FVIRTKEY | FCONTROL | FSHIFT, 'U', (WORD)kUnlistedCommand}};
    // The table is swapped before the sheet opens, so the page reads these entries. The old one is
    // destroyed once the frame no longer points at it.
    pFrame->m_hAccelTable = ::CreateAcceleratorTable(entries, 2);
    ::DestroyAcceleratorTable(hOld);

    Open();
    SelectCommand(_T("Edit"), _T("Command A"));
    ClickNewKey();

    PressCtrlShift('S');
    EXPECT_TRUE(IsCtrlShiftS(TextOf(&pPage->m_wndNewKey))) << (const char*)TextOf(&pPage->m_wndNewKey);
    EXPECT_EQ(pPage->m_strAssignedTo, CString(_T("[Unassigned]")));
    EXPECT_TRUE(pPage->m_wndAssignButton.IsWindowEnabled());
    EXPECT_TRUE(pPage->m_wndAssignedToTitle.IsWindowVisible());

    PressCtrlShift('U');
    EXPECT_EQ(pPage->m_strAssignedTo, CString(_T("????"))) << "bound to a command the sheet does not list";
    EXPECT_FALSE(pPage->m_wndAssignButton.IsWindowEnabled());

    orvisk_test::PressKey('N', VK_CONTROL);
    Pump(150);
    EXPECT_EQ(pPage->m_strAssignedTo, CString(_T("New")));

    // A dialog normally takes Escape as Cancel, and the pumps run the pre-translation that would
    // do so. The checks below show that the edit keeps the key.
    orvisk_test::PressKey(VK_ESCAPE);
    Pump(100);
    EXPECT_EQ(TextOf(&pPage->m_wndNewKey), CString());
    EXPECT_TRUE(pSheet->IsWindowVisible()) << "Escape in the key edit only clears it";
    EXPECT_EQ(g_pActiveCustomizeSheet, pSheet);

    // Fills the edit again, so that the empty text below is due to Tab and not to the Escape
    // before it.
    PressCtrlShift('S');
    orvisk_test::PressKey(VK_TAB);
    Pump(100);
    EXPECT_EQ(TextOf(&pPage->m_wndNewKey), CString()) << "Tab clears the edit";
    CloseSheet();
}

TEST_F(KeyboardPageTest, TheFirstKeyAfterAKeyboardFocusIsSwallowed)
{
    Open();
    SelectCommand(_T("Edit"), _T("Command A"));
    pPage->m_wndNewKey.SetFocus();
    Pump(50);
    // The same key is pressed twice: the first press leaves the edit empty and the second shows Q,
    // so the order makes the difference, not the key.
    orvisk_test::PressKey('Q');
    Pump(100);
    EXPECT_EQ(TextOf(&pPage->m_wndNewKey), CString());
    orvisk_test::PressKey('Q');
    Pump(100);
    EXPECT_EQ(TextOf(&pPage->m_wndNewKey), CString(_T("Q")));
    CloseSheet();
}

TEST_F(KeyboardPageTest, AssignInstallsTheKeyAndRemoveTakesItOut)
{
    Open();
    SelectCommand(_T("Edit"), _T("Command A"));
    ClickNewKey();
    PressCtrlShift('S');
    ClickAt(CRect([&] {
                CRect r;
                pPage->m_wndAssignButton.GetWindowRect(r);
                return r;
            }())
                .CenterPoint());
    EXPECT_TRUE(HasAccelKey(pFrame->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, 'S', ID_TEST_CMD_A));
    EXPECT_TRUE(HasAccelKey(pFrame->m_hAccelTable, FVIRTKEY | FCONTROL, 'N', ID_CUST_NEW)) << "other keys stay";
    ASSERT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 1);
    CString strKey;
    pPage->m_wndCurrentKeysList.GetText(0, strKey);
    EXPECT_TRUE(IsCtrlShiftS(strKey)) << (const char*)strKey;

    // Pressing the key in the frame sends the command.
    CloseSheet();
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    // Drops what was recorded earlier, so a match can come just from the key press below.
    pFrame->m_commands.clear();
    PressCtrlShift('S');
    EXPECT_NE(std::find(pFrame->m_commands.begin(), pFrame->m_commands.end(), (UINT)ID_TEST_CMD_A),
              pFrame->m_commands.end());

    // The new sheet has to find the key in the frame's table, which shows that the assignment
    // outlives the sheet that made it.
    Open();
    SelectCommand(_T("Edit"), _T("Command A"));
    ASSERT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 1);
    ClickAt(ListItemCenter(pPage->m_wndCurrentKeysList, 0));
    ASSERT_TRUE(pPage->m_wndRemoveButton.IsWindowEnabled());
    CRect rectRemove;
    pPage->m_wndRemoveButton.GetWindowRect(rectRemove);
    ClickAt(rectRemove.CenterPoint());
    EXPECT_FALSE(HasAccelKey(pFrame->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, 'S', ID_TEST_CMD_A));
    EXPECT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 0);
    EXPECT_FALSE(pPage->m_wndRemoveButton.IsWindowEnabled());
    CloseSheet();
}

TEST_F(KeyboardPageTest, RemovingTheLastKeyOfATableLeavesTheFrameWithoutOne)
{
    Open();
    SelectCommand(_T("File"), _T("New"));
    ASSERT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 1);
    ASSERT_EQ(AccelEntries(pFrame->m_hAccelTable).size(), 1u);
    ClickAt(ListItemCenter(pPage->m_wndCurrentKeysList, 0));
    CRect rectRemove;
    pPage->m_wndRemoveButton.GetWindowRect(rectRemove);
    ClickAt(rectRemove.CenterPoint());
    // Windows cannot create an accelerator table with no entries, so a table that loses its last
    // key is represented by NULL.
    EXPECT_EQ(pFrame->m_hAccelTable, (HACCEL)NULL);
    EXPECT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 0);
    EXPECT_EQ(pPage->GetEntryCount(), 0);
    CloseSheet();

    orvisk_test::Activate(pFrame->GetSafeHwnd());
    pFrame->m_commands.clear();
    orvisk_test::PressKey('N', VK_CONTROL);
    Pump(150);
    EXPECT_EQ(std::find(pFrame->m_commands.begin(), pFrame->m_commands.end(), (UINT)ID_CUST_NEW),
              pFrame->m_commands.end())
        << "the removed key no longer works";
}

TEST_F(KeyboardPageTest, AssignWithoutASelectedCommandDoesNothing)
{
    Open();
    SelectCommand(_T("Edit"), _T("Command A"));
    ClickNewKey();
    PressCtrlShift('S');
    pPage->m_wndCommandsList.SetCurSel(-1);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(16641, LBN_SELCHANGE), (LPARAM)pPage->m_wndCommandsList.m_hWnd);
    EXPECT_FALSE(pPage->m_wndAssignButton.IsWindowEnabled());
    // The edit still holds the free Ctrl+Shift+S, so the missing command is what keeps the
    // assignment from happening.
    const size_t nBefore = AccelEntries(pFrame->m_hAccelTable).size();
    // A disabled button does not react to a click. Sending its notification reaches the page's
    // handler anyway and tests that the handler itself refuses.
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(16645, BN_CLICKED), (LPARAM)pPage->m_wndAssignButton.m_hWnd);
    Pump(50);
    EXPECT_EQ(AccelEntries(pFrame->m_hAccelTable).size(), nBefore);
    CloseSheet();
}

TEST_F(KeyboardPageTest, ResetAllAfterYesRestoresTheResourceTableAndTellsTheFrame)
{
    Open();
    SelectCommand(_T("Edit"), _T("Command A"));
    ClickNewKey();
    PressCtrlShift('S');
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(16645, BN_CLICKED), (LPARAM)pPage->m_wndAssignButton.m_hWnd);
    ASSERT_TRUE(HasAccelKey(pFrame->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, 'S', ID_TEST_CMD_A));
    CWnd* pReset = pPage->GetDlgItem(16647);
    CRect rectReset;
    pReset->GetWindowRect(rectReset);
    {
        // The catcher must exist before the click, because the question is modal and holds up the
        // pump until it is answered. Its block ends before the Yes catcher is made.
        DialogCatcher no(NULL, IDNO);
        ClickAt(rectReset.CenterPoint());
        Pump(200);
        EXPECT_EQ(no.Seen(), 1);
    }
    EXPECT_TRUE(HasAccelKey(pFrame->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, 'S', ID_TEST_CMD_A));
    EXPECT_EQ(pFrame->CountMessages(RAZTOOLBAR_RESETKEYBAORD, 0), 0);
    {
        DialogCatcher yes(NULL, IDYES);
        ClickAt(rectReset.CenterPoint());
        Pump(200);
        EXPECT_EQ(yes.Seen(), 1);
    }
    EXPECT_FALSE(HasAccelKey(pFrame->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, 'S', ID_TEST_CMD_A));
    EXPECT_TRUE(HasAccelKey(pFrame->m_hAccelTable, FVIRTKEY | FCONTROL, 'N', ID_CUST_NEW));
    EXPECT_EQ(pFrame->CountMessages(RAZTOOLBAR_RESETKEYBAORD, 0), 1);
    EXPECT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 0) << "the lists show the table in force";
    CloseSheet();
}

TEST_F(KeyboardPageTest, TheFramesIconIsShownAtTheSmallSizeClearOfTheFrameKindList)
{
    Open();
    ASSERT_NE(pPage->m_wndViewIcon.GetIcon(), (HICON)NULL);
    // Paints the page and its children at once, so that the capture below contains the icon.
    pPage->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CRect rectIcon, rectList;
    pPage->m_wndViewIcon.GetWindowRect(rectIcon);
    pPage->m_wndViewTypeList.GetWindowRect(rectList);
    EXPECT_LE(rectIcon.Width(), ::GetSystemMetrics(SM_CXSMICON));
    EXPECT_LE(rectIcon.Height(), ::GetSystemMetrics(SM_CYSMICON));
    EXPECT_LE(rectIcon.right, rectList.left);

    // The icon is drawn: pixels of its square differ from the page's face.
    const orvisk_test::Image image = orvisk_test::CaptureWindow(pPage->GetSafeHwnd());
    const CPoint origin = ClientOriginInCapture(pPage);
    CRect rectInPage = rectIcon;
    pPage->ScreenToClient(rectInPage);
    // Moves the rectangle from client to capture coordinates. With the page at screen (100,100),
    // its client area at (102,102) and the icon at (112,122), the client position (10,20) becomes
    // pixel (12,22).
    rectInPage.OffsetRect(origin);
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    int nPainted = 0;
    for (int y = rectInPage.top; y < rectInPage.bottom && y < image.height; y++)
        for (int x = rectInPage.left; x < rectInPage.right && x < image.width; x++)
            nPainted += image.ColorAt(x, y) != clrFace;
    // The limit is low on purpose: a 16 by 16 icon has 256 pixels, and one that is largely
    // transparent still passes.
    EXPECT_GE(nPainted, 20);
    CloseSheet();
}

TEST_F(KeyboardPageTest, WithoutAKeyboardManagerOrFrameTableThereIsNoKeyboardPage)
{
    g_pKeyboardManager = NULL;
    pSheet = OpenSheet(pFrame);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    EXPECT_EQ(pSheet->GetPageIndex((CPropertyPage*)pSheet->GetKeyboardPage()), -1);
    EXPECT_EQ(pSheet->GetPageCount(), 4) << "commands, toolbars, menu, options";
    CloseSheet();
    // The manager is put back so that the second case differs by the missing table alone.
    g_pKeyboardManager = &keyboardManager;

    HACCEL hOld = pFrame->m_hAccelTable;
    pFrame->m_hAccelTable = NULL;
    pSheet = OpenSheet(pFrame);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    EXPECT_EQ(pSheet->GetPageIndex((CPropertyPage*)pSheet->GetKeyboardPage()), -1);
    EXPECT_EQ(pSheet->GetPageCount(), 4);
    CloseSheet();
    // The table was just set aside, not destroyed; the frame gets it back before TearDown destroys
    // the frame.
    pFrame->m_hAccelTable = hOld;
}

}  // namespace
