// The customize sheet over the MDI host: the catalogue built from the
// document types' menus, menu buttons and the windows-dialog command, and the
// keyboard page for the document types' accelerator tables.
#include "customize_host.h"

#include "RAZPCustomizePage.h"
#include "RAZPKeyboardManager.h"
#include "RAZPKeyboardPage.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarMenuButton.h"
#include "dialog_catcher.h"
#include "input_path_fixture.h"
#include "screenshot.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace customize_test;
using orvisk_test::DialogCatcher;

// Checks the customize sheet over an MDI host whose document types bring their own menus and
// accelerator tables. The catalogue tests compare a category's commands, flattened by this helper
// into ids in list order (empty for NULL), with the expected sequence. The keyboard tests choose a
// document type first, then a category and command, since the keys shown depend on the type, and
// check the tables of the templates, the frame and an open child. The last test drags on the menu
// bar with each input path and pace. Each test gets its own host, so changed tables do not carry
// over.
std::vector<UINT> CategoryIds(const CObList* pList)
{
    std::vector<UINT> v;
    if (pList == NULL)
        return v;
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        v.push_back(((CRAZPToolbarButton*)pList->GetNext(pos))->m_nID);
    return v;
}

int CountOf(const std::vector<UINT>& v, UINT nID)
{
    return (int)std::count(v.begin(), v.end(), nID);
}

class MdiSheetTest : public ::testing::Test
{
protected:
    MdiHost host;
    // GoogleTest runs TearDown even when this assertion fails, so DestroyMdiHost can be handed a
    // host whose members are still partly NULL.
    void SetUp() override { ASSERT_TRUE(CreateMdiHost(host)); }
    void TearDown() override
    {
        DestroyMdiHost(host);
        EXPECT_EQ(g_pActiveCustomizeSheet, (CRAZPToolbarCustomize*)NULL);
    }
};

TEST_F(MdiSheetTest, SameNamedSubmenusOfTwoTypesMergeIntoOneCategoryWithSharedCommandsOnce)
{
    // The sheet is just constructed, with no window opened: the constructor already fills the
    // catalogue from the menus of the frame and the document types.
    CRAZPToolbarCustomize sheet(host.pFrame, TRUE);
    // Comparing whole vectors checks order and repetition as well as content, so a command shared
    // by both types and listed twice would fail here.
    EXPECT_EQ(CategoryIds(sheet.GetCategoryList(_T("Edit"))),
              (std::vector<UINT>{ID_CUST_COPY, ID_TEST_CMD_A, ID_CUST_SPECIAL_COPY, ID_CUST_PASTE}));
    EXPECT_EQ(CategoryIds(sheet.GetCategoryList(_T("View"))), (std::vector<UINT>{ID_CUST_ZOOM}));
    EXPECT_EQ(CategoryIds(sheet.GetCategoryList(_T("Window"))), (std::vector<UINT>{0xE130, 0xE132}))
        << "no windows-dialog command without menu buttons";

    std::vector<CString> names;
    for (POSITION pos = sheet.GetCategoryNames().GetHeadPosition(); pos != NULL;)
        names.push_back(sheet.GetCategoryNames().GetNext(pos));
    EXPECT_EQ(names, (std::vector<CString>{_T("File"), _T("Edit"), _T("Window"), _T("View"), _T("New Menu")}));

    const std::vector<UINT> all = CategoryIds(sheet.GetCategoryList(_T("All Commands")));
    // The casts and the u suffixes give the elements one common type, which a braced list in a
    // range-based for needs.
    for (UINT nID : {(UINT)ID_CUST_NEW, (UINT)ID_CUST_OPEN, (UINT)ID_CUST_COPY, (UINT)ID_CUST_PASTE, (UINT)ID_CUST_ZOOM,
                     (UINT)ID_TEST_CMD_A, 0xE130u, 0xE132u})
        EXPECT_EQ(CountOf(all, nID), 1) << nID;
    EXPECT_STREQ(sheet.GetCommandName(ID_CUST_COPY), _T("Copy")) << "ampersand and shortcut removed";
}

TEST_F(MdiSheetTest, WithThePopupFlagSubmenusAreMenuButtonsAndAWindowMenuEndsWithTheWindowsDialog)
{
    struct Case
    {
        BOOL bShowAlways;
        bool bWindowsDialog;
    } cases[] = {{TRUE, true}, {FALSE, false}};
    for (const Case& c : cases)
    {
        // The flag is set before the sheet is built and the menu added, so that the window menu is
        // processed with the value of this case.
        host.pFrame->m_bShowWindowsDlgAlways = c.bShowAlways;
        CRAZPToolbarCustomize sheet(host.pFrame, TRUE);
        HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_CUST_DOC_TEXT));
        ASSERT_NE(hMenu, (HMENU)NULL);
        // The constructor has filled the catalogue without menu buttons; this pass over the text
        // type's menu adds them. FromHandle gives a wrapper that does not own hMenu, so the test
        // destroys the handle itself at the end of the round.
        sheet.AddMenuCommands(CMenu::FromHandle(hMenu), TRUE);

        const CObList* pWindow = sheet.GetCategoryList(_T("Window"));
        ASSERT_NE(pWindow, (const CObList*)NULL);
        const std::vector<UINT> ids = CategoryIds(pWindow);
        EXPECT_EQ(CountOf(ids, ID_CUST_WINDOWS_DLG), c.bWindowsDialog ? 1 : 0) << c.bShowAlways;
        if (c.bWindowsDialog)
        {
            EXPECT_EQ(ids.back(), (UINT)ID_CUST_WINDOWS_DLG) << "after the window menu's commands";
            EXPECT_STREQ(sheet.GetCommandName(ID_CUST_WINDOWS_DLG), _T("Windows..."));
        }

        // Each submenu is a menu button in the category of its top-level menu
        // and under all commands.
        const CObList* pEdit = sheet.GetCategoryList(_T("Edit"));
        CRAZPToolbarMenuButton* pEditButton = NULL;
        std::vector<CString> menuButtons;
        for (POSITION pos = pEdit->GetHeadPosition(); pos != NULL;)
        {
            CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)pEdit->GetNext(pos);
            // Menu buttons carry the id -1 because they open a submenu instead of sending a
            // command; entries with another id are ordinary commands and are passed over.
            if (pButton->m_nID != (UINT)-1)
                continue;
            menuButtons.push_back(pButton->m_strText);
            // The downcast gives NULL for a button of another class, so the assertion below covers
            // both that the entry exists and that it is a real menu button.
            if (pButton->m_strText == _T("Edit"))
                pEditButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pButton);
        }
        EXPECT_EQ(menuButtons, (std::vector<CString>{_T("Edit"), _T("Paste Special")}));
        ASSERT_NE(pEditButton, (CRAZPToolbarMenuButton*)NULL) << c.bShowAlways;
        HMENU hEdit = pEditButton->CreateMenu();
        EXPECT_EQ(::GetMenuItemCount(hEdit), 3);
        ::DestroyMenu(hEdit);
        const CObList* pAll = sheet.GetCategoryList(_T("All Commands"));
        int nMenuButtons = 0;
        for (POSITION pos = pAll->GetHeadPosition(); pos != NULL;)
        {
            CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)pAll->GetNext(pos);
            // Adds 1 for a match and 0 otherwise, so the total also reveals an Edit button that
            // was added twice.
            nMenuButtons += pButton->m_nID == (UINT)-1 && pButton->m_strText == _T("Edit");
        }
        EXPECT_EQ(nMenuButtons, 1);
        ::DestroyMenu(hMenu);
    }
    host.pFrame->m_bShowWindowsDlgAlways = TRUE;
}

TEST_F(MdiSheetTest, TheCommandsPageShowsEqualTextsOfACategoryByTheirPaths)
{
    CRAZPToolbarCustomize* pSheet = OpenSheet(host.pFrame);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    CRAZPCustomizePage* pPage = pSheet->GetCommandsPage();
    const int iEdit = FindItem(pPage->m_wndCategory, _T("Edit"));
    ASSERT_GE(iEdit, 0);
    ClickAt(ListItemCenter(pPage->m_wndCategory, iEdit));
    std::vector<CString> texts;
    for (int i = 0; i < pPage->m_wndCommandsList.GetCount(); i++)
    {
        CString str;
        pPage->m_wndCommandsList.GetText(i, str);
        texts.push_back(str);
    }
    // Two commands of this category have the text Copy, so both appear with the menu path in
    // front: Edit and Copy give EditCopy, while Edit, Paste Special and Copy give
    // EditPasteSpecialCopy. Command A and Paste are unique in the category and keep their plain
    // text.
    EXPECT_EQ(texts, (std::vector<CString>{_T("EditCopy"), _T("Command A"), _T("EditPasteSpecialCopy"), _T("Paste")}));
    const int iSpecial = FindItem(pPage->m_wndCommandsList, _T("EditPasteSpecialCopy"));
    ASSERT_GE(iSpecial, 0);
    ClickAt(ListItemCenter(pPage->m_wndCommandsList, iSpecial));
    // The description tells the two Copy commands apart and so proves that the click selected the
    // nested one.
    EXPECT_EQ(pPage->m_strButtonDescription, CString(_T("Copies the selection as text")));
    orvisk_test::SaveWindowPng(pSheet->GetSafeHwnd(), "customize_commands_paths");
    CloseSheet();
}

// ---------------------------------------------------------------------------
// Keyboard page with document types
// ---------------------------------------------------------------------------

class MdiKeyboardTest : public MdiSheetTest
{
protected:
    CRAZPKeyboardManager keyboardManager;
    CRAZPToolbarCustomize* pSheet = NULL;
    CRAZPKeyboardPage* pPage = NULL;

    void SetUp() override
    {
        // The manager is set before the host is created and cleared after the host is destroyed,
        // so it is available for the host's whole life.
        g_pKeyboardManager = &keyboardManager;
        MdiSheetTest::SetUp();
    }
    void TearDown() override
    {
        MdiSheetTest::TearDown();
        g_pKeyboardManager = NULL;
    }
    void Open()
    {
        pSheet = OpenSheet(host.pFrame);
        ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
        pPage = pSheet->GetKeyboardPage();
        ActivatePage(pSheet, pPage);
        ASSERT_NE(pPage->GetSafeHwnd(), (HWND)NULL);
        orvisk_test::Activate(pSheet->GetSafeHwnd());
    }
    void SelectCommand(LPCTSTR lpszCategory, LPCTSTR lpszCommand)
    {
        // ChooseComboItem also sends the selection change to the page, so the commands list
        // already belongs to the new category when it is searched below.
        ASSERT_TRUE(ChooseComboItem(pPage->m_wndCategoryList, lpszCategory));
        const int iCmd = FindItem(pPage->m_wndCommandsList, lpszCommand);
        ASSERT_GE(iCmd, 0);
        ClickAt(ListItemCenter(pPage->m_wndCommandsList, iCmd));
    }
    void TypeCtrlShift(WORD vk)
    {
        CRect rect;
        pPage->m_wndNewKey.GetWindowRect(rect);
        // The click gives the key edit the focus and makes it ready, so the combination that
        // follows is not swallowed as a first key.
        ClickAt(rect.CenterPoint());
        PressCtrlShift(vk);
    }
    void Click(CWnd* pButton) { ClickAt(CenterOf(pButton)); }
};

TEST_F(MdiKeyboardTest, EachTypeIsListedOnceAndAssignChangesTheTypesTableForItsChildren)
{
    // The child is opened before the key is assigned, to show that a child which already exists
    // follows the change.
    CMDIChildWnd* pPicture = OpenDocument(host.pPicture);
    ASSERT_NE(pPicture, (CMDIChildWnd*)NULL);
    // At the start the child and its template share one handle. A change of the template's table
    // therefore has to reach the child as well.
    ASSERT_EQ(pPicture->m_hAccelTable, host.pPicture->m_hAccelTable);
    Open();

    std::vector<CString> types;
    for (int i = 0; i < pPage->m_wndViewTypeList.GetCount(); i++)
    {
        CString str;
        pPage->m_wndViewTypeList.GetLBText(i, str);
        types.push_back(str);
    }
    // The host has three templates, but the third uses the text type's resource again, so Text
    // Document appears once.
    EXPECT_EQ(types, (std::vector<CString>{_T("Text Document"), _T("Picture"), _T("Default")}));

    ASSERT_TRUE(ChooseComboItem(pPage->m_wndViewTypeList, _T("Picture")));
    SelectCommand(_T("Edit"), _T("EditCopy"));
    ASSERT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 1) << "Ctrl+C of the picture table";
    // Paste has no key in the picture table, so the key found after the assignment must be the new
    // one.
    SelectCommand(_T("Edit"), _T("Paste"));
    EXPECT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 0);
    TypeCtrlShift('V');
    ASSERT_TRUE(pPage->m_wndAssignButton.IsWindowEnabled());
    Click(&pPage->m_wndAssignButton);

    EXPECT_TRUE(HasAccelKey(host.pPicture->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, 'V', ID_CUST_PASTE));
    EXPECT_TRUE(HasAccelKey(host.pPicture->m_hAccelTable, FVIRTKEY | FCONTROL, 'Z', ID_CUST_ZOOM)) << "others stay";
    EXPECT_FALSE(HasAccelKey(host.pText->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, 'V', ID_CUST_PASTE));
    EXPECT_FALSE(HasAccelKey(host.pFrame->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, 'V', ID_CUST_PASTE));
    // Windows offers no way to edit an accelerator table in place, so a new key means a new table
    // and a new handle. A child that kept the old handle would miss the key.
    EXPECT_EQ(pPicture->m_hAccelTable, host.pPicture->m_hAccelTable) << "the type's child takes the new table";
    CloseSheet();

    // The key works in the picture's child.
    orvisk_test::Activate(host.pFrame->GetSafeHwnd());
    // An MDI frame translates keys with the table of its active child, so the picture has to be
    // the active one before the key is pressed.
    pPicture->MDIActivate();
    Pump(50);
    host.pFrame->m_commands.clear();
    PressCtrlShift('V');
    // Exactly one command also rules out that both the frame and the child act on the same key
    // press.
    EXPECT_EQ(host.pFrame->CountCommands(ID_CUST_PASTE), 1);
}

TEST_F(MdiKeyboardTest, RemovingTheLastKeysOfATypeLeavesItWithoutTableAndResetAllRestoresIt)
{
    CMDIChildWnd* pPicture = OpenDocument(host.pPicture);
    ASSERT_NE(pPicture, (CMDIChildWnd*)NULL);
    Open();
    ASSERT_TRUE(ChooseComboItem(pPage->m_wndViewTypeList, _T("Picture")));
    // These are the two bindings of the picture table, Ctrl+C and Ctrl+Z. The first round leaves
    // one entry and the second leaves none, which turns the handle into NULL.
    const struct
    {
        const TCHAR* category;
        const TCHAR* command;
    } keys[] = {{_T("Edit"), _T("EditCopy")}, {_T("View"), _T("Zoom")}};
    for (const auto& k : keys)
    {
        SelectCommand(k.category, k.command);
        ASSERT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 1) << (const char*)CString(k.command);
        ClickAt(ListItemCenter(pPage->m_wndCurrentKeysList, 0));
        Click(&pPage->m_wndRemoveButton);
    }
    EXPECT_EQ(host.pPicture->m_hAccelTable, (HACCEL)NULL);
    // The child must lose its handle together with the template, or it would go on using the table
    // that was replaced.
    EXPECT_EQ(pPicture->m_hAccelTable, (HACCEL)NULL);
    EXPECT_EQ(pPage->GetEntryCount(), 0);
    EXPECT_TRUE(HasAccelKey(host.pText->m_hAccelTable, FVIRTKEY | FCONTROL, 'C', ID_CUST_COPY)) << "other types keep theirs";

    {
        DialogCatcher yes(NULL, IDYES);
        Click(pPage->GetDlgItem(16647));
        Pump(150);
        EXPECT_EQ(yes.Seen(), 1);
    }
    EXPECT_EQ(host.pFrame->CountMessages(RAZTOOLBAR_RESETKEYBAORD, 0), 1);
    EXPECT_TRUE(HasAccelKey(host.pPicture->m_hAccelTable, FVIRTKEY | FCONTROL, 'C', ID_CUST_COPY))
        << "a type left without a table gets its resource table back";
    EXPECT_TRUE(HasAccelKey(host.pPicture->m_hAccelTable, FVIRTKEY | FCONTROL, 'Z', ID_CUST_ZOOM));
    // The restored table has a new handle, and the open child has to be pointed at it too.
    EXPECT_EQ(pPicture->m_hAccelTable, host.pPicture->m_hAccelTable);
    SelectCommand(_T("View"), _T("Zoom"));
    EXPECT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 1) << "the page shows the restored table";
    CloseSheet();
}

TEST_F(MdiKeyboardTest, ChoosingAnotherTypeOrNoneRepointsTheShownKeysAtTheTableInForce)
{
    Open();
    ASSERT_TRUE(ChooseComboItem(pPage->m_wndViewTypeList, _T("Picture")));
    SelectCommand(_T("Edit"), _T("EditCopy"));
    ASSERT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 1);

    // The picture's copy goes; the key shown is the text type's own.
    ASSERT_TRUE(ChooseComboItem(pPage->m_wndViewTypeList, _T("Text Document")));
    // Both types bind a key to this command, so the list has one entry for either of them. Only
    // removing the key tells which table the page really works on.
    SelectCommand(_T("Edit"), _T("EditCopy"));
    ASSERT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 1);
    ClickAt(ListItemCenter(pPage->m_wndCurrentKeysList, 0));
    ASSERT_TRUE(pPage->m_wndRemoveButton.IsWindowEnabled());
    Click(&pPage->m_wndRemoveButton);
    EXPECT_FALSE(HasAccelKey(host.pText->m_hAccelTable, FVIRTKEY | FCONTROL, 'C', ID_CUST_COPY));
    EXPECT_TRUE(HasAccelKey(host.pPicture->m_hAccelTable, FVIRTKEY | FCONTROL, 'C', ID_CUST_COPY))
        << "the key left was the shown type's";

    // No type chosen: nothing is listed and nothing can be removed.
    ASSERT_TRUE(ChooseComboItem(pPage->m_wndViewTypeList, _T("Picture")));
    SelectCommand(_T("Edit"), _T("EditCopy"));
    ASSERT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 1);
    // There is no item to name for an empty choice, so ChooseComboItem cannot be used. SetCurSel
    // does not notify the page, hence the message sent by hand below.
    pPage->m_wndViewTypeList.SetCurSel(-1);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(pPage->m_wndViewTypeList.GetDlgCtrlID(), CBN_SELCHANGE),
                       (LPARAM)pPage->m_wndViewTypeList.GetSafeHwnd());
    Pump(50);
    EXPECT_EQ(pPage->m_wndCurrentKeysList.GetCount(), 0);
    EXPECT_FALSE(pPage->m_wndRemoveButton.IsWindowEnabled());
    // The button is disabled, so its notification is sent directly. The handler has to leave the
    // picture table alone even though that type was shown last.
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(pPage->m_wndRemoveButton.GetDlgCtrlID(), BN_CLICKED),
                       (LPARAM)pPage->m_wndRemoveButton.GetSafeHwnd());
    Pump(50);
    EXPECT_TRUE(HasAccelKey(host.pPicture->m_hAccelTable, FVIRTKEY | FCONTROL, 'C', ID_CUST_COPY));
    CloseSheet();
}

// ---------------------------------------------------------------------------
// The MDI frame's menu bar with the real mouse
// ---------------------------------------------------------------------------

// Through SendInput and through the X server, whose grab keeps the events of
// a held button on the pressed window.
class MdiMenuBarDragTest : public orvisk_test::InputPathFixture<MdiSheetTest>
{
protected:
    // The menu button of the frame's menu bar with that text, or NULL.
    CRAZPToolbarMenuButton* MenuOf(LPCTSTR lpszText)
    {
        CRAZPMenuBar& bar = host.pFrame->m_wndMenuBar;
        for (int i = 0; i < bar.GetCount(); i++)
        {
            CRAZPToolbarMenuButton* p = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, bar.GetButton(i));
            // The text is compared with its ampersand, so callers pass "&Edit", unlike the
            // category names of the sheet, which have none.
            if (p != NULL && p->m_strText == lpszText)
                return p;
        }
        return NULL;
    }
    POINT Center(CWnd* pBar, const CRAZPToolbarButton* pButton)
    {
        // A button's rectangle is in client coordinates of its bar, while the mouse helpers take
        // screen points. pBar must therefore be the bar that holds the button; the test passes the
        // menu bar or the popup's own bar.
        CPoint pt = pButton->m_rect.CenterPoint();
        pBar->ClientToScreen(&pt);
        return pt;
    }
};

// A press on a menu of the MDI menu bar dragged onto an item of the menu and
// released there runs the item and closes the menu, at a user's speed and
// paced.
TEST_P(MdiMenuBarDragTest, APressOnAMenuDraggedOntoAnItemRunsItOnTheRelease)
{
    // The Edit menu comes from the text type's menu, which the menu bar shows while such a
    // document is active.
    ASSERT_NE(OpenDocument(host.pText), (CMDIChildWnd*)NULL);
    Pump(50);
    CRAZPToolbarMenuButton* pEdit = MenuOf(_T("&Edit"));
    ASSERT_NE(pEdit, (CRAZPToolbarMenuButton*)NULL);
    CRAZPMenuBar* pBar = &host.pFrame->m_wndMenuBar;

    // Where "Command A" lies in the open menu.
    ClickAt(Center(pBar, pEdit));
    ASSERT_TRUE(PumpUntil([&] { return pEdit->GetPopupMenu() != NULL; }, 5000));
    CRAZPPopupMenuBar* pPopupBar = pEdit->GetPopupMenu()->GetMenuBar();
    const int iItem = pPopupBar->CommandToIndex(100);
    ASSERT_GE(iItem, 0);
    // The item's place can be measured only while the menu is open. The point is kept for the
    // drags below, which relies on the frame staying where it is and the menu opening at the same
    // spot.
    const POINT ptItem = Center(pPopupBar, pPopupBar->GetButton(iItem));
    pEdit->OnCancelMode();
    // The menu must be gone before the first drag, or the press would meet an open menu instead of
    // opening one.
    ASSERT_TRUE(PumpUntil([] { return g_pActivePopupMenu == NULL; }, 5000));

    for (orvisk_test::Pace pace : orvisk_test::kPaces)
    {
        SCOPED_TRACE(orvisk_test::PaceName(pace));
        orvisk_test::ParkCursor();
        // The previous click or drag pressed the same menu. With a double-click time of 500 ms
        // this waits 550 ms, so the next press counts as a new single one.
        Pump(::GetDoubleClickTime() + 50);  // the press is no double click
        host.pFrame->m_commands.clear();
        // The waits inside the drag pump messages, because the menu under test runs on this same
        // thread and could not react if the thread just slept.
        orvisk_test::DragWithPace(Center(pBar, pEdit), ptItem, pace, [](DWORD ms) { Pump(ms); });
        // Waits for the first command and the closed menu. The short pump and the exact count
        // below then catch a second command that arrives late.
        EXPECT_TRUE(PumpUntil([&] { return host.pFrame->CountCommands(100) > 0 && g_pActivePopupMenu == NULL; }, 5000));
        Pump(50);
        EXPECT_EQ(host.pFrame->CountCommands(100), 1);
        EXPECT_EQ(pEdit->GetPopupMenu(), (CRAZPPopupMenu*)NULL);
        // Closes a menu that a failed round left open, so that the next pace starts from the same
        // state.
        if (g_pActivePopupMenu != NULL)
            pEdit->OnCancelMode();
    }
}

// The test runs once for each entry of kInputPaths, and within each run once for each pace.
INSTANTIATE_TEST_SUITE_P(Paths, MdiMenuBarDragTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

}  // namespace
