// The customize sheet with a user-tools manager: its page set, the tools in
// its catalogue, closing refused by the tools validation; the tools page:
// new tools up to the limit, delete, move, rename, editing a tool, browsing
// with the real open dialog and typing macros chosen from its menu buttons.
#include "user_tools_support.h"

#include "RAZPCustomizePage.h"
#include "RAZPOptionsPage.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarsPage.h"
#include "RAZPToolsPage.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsManager.h"
#include "control_text.h"
#include "dialog_catcher.h"
#include "input_path_fixture.h"
#include "screenshot.h"
#include "user_tools_ids.h"
#include "user_tools_test_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ORVISK_TEST_FILE {

using namespace customize_test;
using namespace user_tools_test;
using orvisk_test::DialogCatcher;

// A sheet whose tools validation the test decides; it counts the calls.
class CValidatingSheet : public CRAZPToolbarCustomize
{
public:
    CValidatingSheet(CFrameWnd* pFrame, UINT uiFlags) : CRAZPToolbarCustomize(pFrame, TRUE, uiFlags) {}
    // Valid by default, so a sheet closes unless the test asks it to refuse.
    BOOL m_bToolsValid = TRUE;
    int m_nValidations = 0;
    int m_nPageInits = 0;
    // The tools passed to the two selection callbacks, in the order of the calls. The pointers are
    // only recorded and not owned, so they must not be followed once a tool is deleted.
    std::vector<CRAZPUserTool*> m_changing, m_changed;

    // Ignores the list of tools and gives the answer set by the test. Counting the calls shows
    // whether the sheet asked at all.
    BOOL ValidateTools(const CObList&) override
    {
        m_nValidations++;
        return m_bToolsValid;
    }
    void OnToolsPageInit() override { m_nPageInits++; }
    void OnToolSelectionChanging(CRAZPUserTool* pTool) override { m_changing.push_back(pTool); }
    void OnToolSelectionChanged(CRAZPUserTool* pTool) override { m_changed.push_back(pTool); }
};

// The downcast is sound because the sheet given to OpenSheet is made right here. A null result
// stays null, and callers test for it.
CValidatingSheet* OpenValidatingSheet(CCustHostFrame* pFrame, UINT uiFlags = 0x0F)
{
    return static_cast<CValidatingSheet*>(OpenSheet(new CValidatingSheet(pFrame, uiFlags)));
}

// Names the pages by their class and not by their caption, so the tests do not depend on the
// caption's wording. An unknown page becomes "other" and still keeps its place in the order.
std::vector<CString> PageTitles(CRAZPToolbarCustomize& sheet)
{
    std::vector<CString> titles;
    for (int i = 0; i < sheet.GetPageCount(); i++)
    {
        CPropertyPage* pPage = sheet.GetPage(i);
        titles.push_back(pPage->IsKindOf(RUNTIME_CLASS(CRAZPCustomizePage))  ? _T("commands")
                         : pPage->IsKindOf(RUNTIME_CLASS(CRAZPToolbarsPage)) ? _T("toolbars")
                         : pPage->IsKindOf(RUNTIME_CLASS(CRAZPToolsPage))    ? _T("tools")
                         : pPage->IsKindOf(RUNTIME_CLASS(CRAZPOptionsPage))  ? _T("options")
                                                                             : _T("other"));
    }
    return titles;
}

// Returns the labels in the order of the manager's list, which is what the move and delete tests
// compare.
std::vector<CString> ToolLabels(const CRAZPUserToolsManager& manager)
{
    std::vector<CString> labels;
    const CObList& tools = manager.GetUserTools();
    for (POSITION pos = tools.GetHeadPosition(); pos != NULL;)
        labels.push_back(((CRAZPUserTool*)tools.GetNext(pos))->m_strLabel);
    return labels;
}

// The centre in screen coordinates, ready for ClickAt.
POINT CenterOf(CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(rect);
    return rect.CenterPoint();
}

CString Text(CWnd& wnd)
{
    CString str;
    wnd.GetWindowText(str);
    return str;
}

// Fixture for the sheet and its tools page. The manager is a plain pointer because one test
// replaces it; whatever it points to at the end is deleted in TearDown.
class ToolsSheetTest : public ::testing::Test
{
protected:
    CCustHostFrame* pFrame = NULL;
    CRAZPUserToolsManager* pManager = NULL;

    void SetUp() override
    {
        pFrame = CreateHostFrame();
        ASSERT_NE(pFrame, (CCustHostFrame*)NULL);
        // The last two arguments are the macro menus for the arguments and the initial directory.
        // Without them the page hides its two menu buttons, as the last test shows.
        pManager = new CRAZPUserToolsManager(ID_UT_TOOLS_ENTRY, ID_UT_TOOL_FIRST, ID_UT_TOOL_LAST, NULL, NULL, NULL,
                                             IDR_RAZP_TOOLS_ARGUMENTS_MENU, IDR_RAZP_TOOLS_INITIAL_DIR_MENU);
    }
    void TearDown() override
    {
        // A test that stops early may leave a sheet that refuses to close. Making the tools valid
        // lets it go together with the frame. The dynamic_cast skips sheets of the plain class and
        // a null pointer.
        if (CValidatingSheet* pSheet = dynamic_cast<CValidatingSheet*>(g_pActiveCustomizeSheet))
            pSheet->m_bToolsValid = TRUE;
        // The frame goes before the manager, because the page of an open sheet still refers to the
        // manager's tools.
        DestroyHostFrame(pFrame);
        delete pManager;
        EXPECT_EQ(g_pActiveCustomizeSheet, (CRAZPToolbarCustomize*)NULL);
    }

    CRAZPUserTool* AddTool(LPCTSTR lpszLabel, LPCTSTR lpszCommand = _T(""), LPCTSTR lpszArgs = _T(""),
                           LPCTSTR lpszDir = _T(""))
    {
        CRAZPUserTool* pTool = pManager->CreateNewTool();
        pTool->m_strLabel = lpszLabel;
        // The command is set through its setter and not as a plain field, since the tool's icon
        // follows from it.
        pTool->SetCommand(lpszCommand);
        pTool->m_strArguments = lpszArgs;
        pTool->m_strInitialDirectory = lpszDir;
        return pTool;
    }

    // Opens a sheet on its tools page.
    CRAZPToolsPage* OpenToolsPage(CValidatingSheet** ppSheet = NULL)
    {
        CValidatingSheet* pSheet = OpenValidatingSheet(pFrame);
        // Covers both a sheet that failed to open and one built without a tools page. Callers
        // assert on the NULL.
        if (pSheet == NULL || pSheet->GetToolsPage() == NULL)
            return NULL;
        // A property page creates its window when it is first shown, so the page has to be active
        // before a test touches its controls.
        ActivatePage(pSheet, pSheet->GetToolsPage());
        // Real clicks and key presses need the sheet to be the active window.
        orvisk_test::Activate(pSheet->GetSafeHwnd());
        if (ppSheet != NULL)
            *ppSheet = pSheet;
        return pSheet->GetToolsPage();
    }

    // A real click on a caption button of the list (0 New, 1 Delete, 2 Up, 3 Down).
    static void ClickListButton(CToolsList& list, int iButton)
    {
        CRect rect;
        list.GetButton(iButton)->GetWindowRect(rect);
        ClickAt(rect.CenterPoint());
    }

    // New, a name typed into the label edit, Enter.
    static bool NewItem(CToolsList& list, LPCTSTR lpszName)
    {
        // Returns true as soon as a label edit has opened and taken the name. It does not tell
        // whether a tool was made, which the caller has to check.
        ClickListButton(list, 0);
        HWND hEdit = NULL;
        // The edit appears while messages are handled, so it is polled for up to 5 seconds and its
        // handle is kept for the text and the Enter key.
        if (!PumpUntil([&] { return (hEdit = ListView_GetEditControl(list.GetListHwnd())) != NULL; }, 5000))
            return false;
        ::SetWindowText(hEdit, lpszName);
        ::SendMessage(hEdit, WM_KEYDOWN, VK_RETURN, 1);
        Pump(60);
        return true;
    }

    // Selects by code, with no mouse, then pumps so that the page can show the tool's fields.
    static void Select(CToolsList& list, int iItem)
    {
        list.SelectItem(iItem);
        Pump(30);
    }

    // Types text with real key presses into the focused window.
    static void TypeKeys(const char* pszText)
    {
        // The keys come from a second thread while this one pumps messages. The wait after each
        // key could not end if nobody handled the input.
        orvisk_test::WhileInputThread(
            [&] {
                for (const char* p = pszText; *p != 0; p++)
                {
                    // The low byte is the virtual key and bit 0 of the high byte means Shift. For
                    // 'C' this gives the C key with Shift, for 'x' the X key without it.
                    const SHORT vk = ::VkKeyScanA(*p);
                    orvisk_test::PressKey(LOBYTE(vk), (HIBYTE(vk) & 1) ? VK_SHIFT : 0);
                    orvisk_test::WaitForInputHandled();
                }
            },
            [] { PumpOnce(); });
    }
};

// ---------------------------------------------------------------------------
// The sheet
// ---------------------------------------------------------------------------

TEST_F(ToolsSheetTest, TheToolsPageJoinsAfterTheToolbarsPageOnlyWithAManagerAndWithoutTheNoToolsOption)
{
    // Other pages come and go with other managers and options: the tools
    // page's own place is right after the toolbars page.
    struct Case
    {
        // bPageMade says that the page object exists, bPageAdded that it is among the sheet's
        // pages. The two differ without a manager, where the page is made but not added. The flags
        // 0x8F are 0x0F plus 0x80, the bit that turns the tools page off.
        const char* name;
        bool bManager;
        UINT uiFlags;
        bool bPageMade;
        bool bPageAdded;
    } cases[] = {
        {"manager", true, 0x0F, true, true},
        {"no tools option", true, 0x8F, false, false},
        {"no manager", false, 0x0F, true, false},
        {"neither", false, 0x8F, false, false},
    };
    for (const Case& c : cases)
    {
        CRAZPUserToolsManager* pSaved = g_pUserToolsManager;
        // The sheet looks at the global manager while it is built, so the pointer is swapped for
        // the constructor only. It is put back before the checks, because a failed ASSERT would
        // otherwise leave it changed for TearDown.
        g_pUserToolsManager = c.bManager ? pManager : NULL;
        CRAZPToolbarCustomize sheet(pFrame, FALSE, c.uiFlags);
        g_pUserToolsManager = pSaved;
        EXPECT_EQ(sheet.GetToolsPage() != NULL, c.bPageMade) << c.name;
        const std::vector<CString> pages = PageTitles(sheet);
        // Index 2 is read below, so fewer than three pages must end the test here.
        ASSERT_GE(pages.size(), 3u) << c.name;
        EXPECT_EQ(pages[0], CString(_T("commands"))) << c.name;
        EXPECT_EQ(pages[1], CString(_T("toolbars"))) << c.name;
        EXPECT_EQ(pages[2] == _T("tools"), c.bPageAdded) << c.name;
        // Together with the check of index 2 this rules out a second tools page further down.
        EXPECT_EQ(std::count(pages.begin(), pages.end(), CString(_T("tools"))), c.bPageAdded ? 1 : 0) << c.name;
        EXPECT_EQ(pages.back(), CString(_T("options"))) << c.name;
    }
}

TEST_F(ToolsSheetTest, TheCatalogueNamesToolsByTheirLabelsWithImageZeroInPlaceOfThePlaceholder)
{
    // The two labels hold an ampersand and a tab. The catalogue is to show "Probe One" and "Two":
    // the mark is dropped, and the text from the tab on is cut off.
    AddTool(_T("Probe &One"));
    AddTool(_T("Two\tCtrl+2"));
    CRAZPToolbarCustomize sheet(pFrame, FALSE, 0x8F);

    // A menu with the placeholder between two commands.
    CMenu menu;
    // The placeholder stands between two commands so that the order of the resulting ids shows
    // where the tools were put.
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_CUST_OPEN, _T("&Open"));
    menu.AppendMenu(MF_STRING, ID_UT_TOOLS_ENTRY, _T("External Tools"));
    menu.AppendMenu(MF_STRING, ID_CUST_NEW, _T("&New"));
    sheet.AddMenuCommands(&menu, FALSE, _T("Tools"));
    CObList* pList = sheet.GetCategoryList(_T("Tools"));
    ASSERT_NE(pList, (CObList*)NULL);
    std::vector<UINT> ids;
    std::vector<CString> texts;
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)pList->GetNext(pos);
        ids.push_back(pButton->m_nID);
        texts.push_back(pButton->m_strText);
        // Only the tools are held to image 0. The ids at both ends of the range count as tools.
        if (pButton->m_nID >= ID_UT_TOOL_FIRST && pButton->m_nID <= ID_UT_TOOL_LAST)
        {
            EXPECT_EQ(pButton->GetImage(), 0) << (LPCTSTR)pButton->m_strText;
        }
    }
    // Three menu items become four entries: Open, the two tools in the manager's order, New. The
    // placeholder itself is not among them.
    EXPECT_EQ(ids, (std::vector<UINT>{ID_CUST_OPEN, ID_UT_TOOL_FIRST, ID_UT_TOOL_FIRST + 1, ID_CUST_NEW}));
    EXPECT_EQ(texts[1], CString(_T("Probe One")));
    EXPECT_EQ(texts[2], CString(_T("Two")));
    EXPECT_EQ(sheet.GetCommandName(ID_UT_TOOL_FIRST), CString(_T("Probe One"))) << "listed under all commands";
    EXPECT_EQ(sheet.GetCommandName(ID_UT_TOOLS_ENTRY), (LPCTSTR)NULL);

    // An id of the range without a tool is refused, whatever its text.
    sheet.AddButton(_T("Tools"), CRAZPToolbarButton(ID_UT_TOOL_LAST, 0, _T("Ghost")));
    EXPECT_EQ(sheet.GetCommandName(ID_UT_TOOL_LAST), (LPCTSTR)NULL);
    // The count is still the four from the menu, so the refused button did not get into the
    // category either.
    EXPECT_EQ(pList->GetCount(), 4);
}

// Compares the icon drawn in a row of the commands list with the default icon, by the size of its
// title band.
TEST_F(ToolsSheetTest, TheCommandsListDrawsAToolWithItsIcon)
{
    const CRect rectTitle = DefaultIconTitleBox();
    ASSERT_FALSE(rectTitle.IsRectEmpty());
    // No program has this name, so the tool shows the default icon that the yardstick was taken
    // from.
    AddTool(_T("Missing"), _T("orvisk_no_such_tool.exe"));
    CRAZPToolbarCustomize* pSheet = new CRAZPToolbarCustomize(pFrame, FALSE, 0x8F);
    // The category holds nothing but the manager's tools, here one, so row 0 of the commands list
    // is that tool.
    pSheet->AddUserTools(_T("External"));
    ASSERT_NE(OpenSheet(pSheet), (CRAZPToolbarCustomize*)NULL);
    CRAZPCustomizePage* pPage = pSheet->GetCommandsPage();
    const int iCategory = FindItem(pPage->m_wndCategory, _T("External"));
    ASSERT_GE(iCategory, 0);
    orvisk_test::Activate(pSheet->GetSafeHwnd());
    // Picks the category with a real click, which makes the page fill its commands list.
    ClickAt(ListItemCenter(pPage->m_wndCategory, iCategory));
    ASSERT_EQ(pPage->m_wndCommandsList.GetCount(), 1);

    CListBox& list = pPage->m_wndCommandsList;
    list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Pump(60);
    const orvisk_test::Image image = orvisk_test::CaptureWindow(list.GetSafeHwnd());
    CRect rectRow;
    list.GetItemRect(0, rectRow);
    // GetItemRect gives client coordinates, while the image starts at the window's corner, so the
    // row is moved by the client origin.
    rectRow += ClientOriginInCapture(&list);
    const CRect box = ColorBox(image, rectRow, kIconTitle);
    EXPECT_EQ(box.Size(), rectTitle.Size()) << "the tool's icon, whole, in the row's image cell";
    // The band has to start in the image cell, with 6 pixels allowed for margins, and not
    // somewhere in the text.
    EXPECT_LT(box.left, rectRow.left + CRAZPToolBar::GetMenuImageSize().cx + 6);
    orvisk_test::SaveWindowPng(pSheet->GetSafeHwnd(), "user-tools-commands-list");
    CloseSheet();
}

// The fixture's manager does hold a tool, so an empty catalogue can only come from the global
// pointer being NULL while the sheet is built and filled.
TEST_F(ToolsSheetTest, WithoutAManagerAddUserToolsAddsNothing)
{
    AddTool(_T("One"));
    CRAZPUserToolsManager* pSaved = g_pUserToolsManager;
    g_pUserToolsManager = NULL;
    CRAZPToolbarCustomize sheet(pFrame, FALSE, 0x8F);
    sheet.AddUserTools(_T("Tools"));
    g_pUserToolsManager = pSaved;
    EXPECT_EQ(sheet.GetCategoryList(_T("Tools")), (CObList*)NULL);
    EXPECT_EQ(sheet.GetCommandName(ID_UT_TOOL_FIRST), (LPCTSTR)NULL);
}

// Tries to close the sheet by command and by key and to leave the page by code, all while
// validation fails, and then closes it with valid tools.
TEST_F(ToolsSheetTest, ToolsThatDoNotValidateKeepTheSheetOpenOnTheToolsPage)
{
    AddTool(_T("One"));
    CValidatingSheet* pSheet = OpenValidatingSheet(pFrame);
    ASSERT_NE(pSheet, (CValidatingSheet*)NULL);
    ASSERT_NE(pSheet->GetToolsPage(), (CRAZPToolsPage*)NULL);
    // The sheet starts on its first page, so finding it on the tools page later shows that the
    // refusal brought it there.
    EXPECT_EQ(pSheet->GetActiveIndex(), 0);
    // The handle is kept because the sheet object must not be used once the window is gone,
    // whereas IsWindow can still be asked about the handle.
    const HWND hwndSheet = pSheet->GetSafeHwnd();

    // Close and Escape with tools the sheet refuses: it stays, on the tools page.
    pSheet->m_bToolsValid = FALSE;
    pSheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    Pump(60);
    ASSERT_TRUE(::IsWindow(hwndSheet));
    EXPECT_EQ(pSheet->GetActivePage(), pSheet->GetToolsPage());
    // This global stays nonzero as long as the sheet is open. It is 0 again once the sheet has
    // really closed.
    EXPECT_NE(g_pToolbarCustomizeWnd, (UINT_PTR)0);
    orvisk_test::Activate(hwndSheet);
    // Escape is a real key press from the input thread, so it takes the path of the user's key and
    // not that of the command sent above.
    orvisk_test::WhileInputThread([] { orvisk_test::PressKey(VK_ESCAPE); }, [] { PumpOnce(); });
    Pump(60);
    ASSERT_TRUE(::IsWindow(hwndSheet));

    // Leaving the page is refused too.
    const int nValidations = pSheet->m_nValidations;
    pSheet->SetActivePage(0);
    Pump(60);
    EXPECT_EQ(pSheet->GetActivePage(), pSheet->GetToolsPage());
    // The higher count shows that the page change was stopped by asking the validation again and
    // not by something else.
    EXPECT_GT(pSheet->m_nValidations, nValidations);

    // Valid tools close it.
    pSheet->m_bToolsValid = TRUE;
    pSheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    Pump(60);
    EXPECT_FALSE(::IsWindow(hwndSheet));
    EXPECT_EQ(g_pActiveCustomizeSheet, (CRAZPToolbarCustomize*)NULL);
    EXPECT_EQ(g_pToolbarCustomizeWnd, (UINT_PTR)0);
}

// ---------------------------------------------------------------------------
// The tools page
// ---------------------------------------------------------------------------

TEST_F(ToolsSheetTest, ThePageListsTheToolsAndShowsTheSelectedOnesFieldsWithoutMixingThem)
{
    // The tools differ in every field, so a value shown for the wrong tool cannot go unnoticed.
    AddTool(_T("Alpha"), _T("alpha.exe"), _T("-a"), _T("C:\\a"));
    AddTool(_T("Beta"), _T("beta.exe"), _T("-b"), _T("C:\\b"));
    CValidatingSheet* pSheet = NULL;
    CRAZPToolsPage* pPage = OpenToolsPage(&pSheet);
    ASSERT_NE(pPage, (CRAZPToolsPage*)NULL);
    EXPECT_EQ(pSheet->m_nPageInits, 1);
    CToolsList& list = pPage->m_wndToolsList;
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItemText(0), CString(_T("Alpha")));
    EXPECT_EQ(list.GetItemText(1), CString(_T("Beta")));
    // 15 has its four lowest bits set, one for each caption button: New, Delete, Move Up and Move
    // Down.
    EXPECT_EQ(list.GetStandardButtons(), 15u);
    orvisk_test::SaveWindowPng(pSheet->GetSafeHwnd(), "tools_page");

    // The steps go to Beta, to Alpha and back to Beta. Coming back shows that filling the edits
    // for one tool did not write into the other.
    struct Step
    {
        int iItem;
        const char *command, *args, *dir;
    } steps[] = {{1, "beta.exe", "-b", "C:\\b"}, {0, "alpha.exe", "-a", "C:\\a"}, {1, "beta.exe", "-b", "C:\\b"}};
    for (const Step& step : steps)
    {
        // Cleared for each step, so the last entry checked below belongs to this selection.
        pSheet->m_changing.clear();
        pSheet->m_changed.clear();
        Select(list, step.iItem);
        CRAZPUserTool* pTool = list.GetTool(step.iItem);
        EXPECT_EQ(pPage->GetSelectedTool(), pTool);
        EXPECT_EQ(std::string(Text(pPage->m_wndCommandEdit)), step.command);
        EXPECT_EQ(std::string(Text(pPage->m_wndArgumentsEdit)), step.args);
        EXPECT_EQ(std::string(Text(pPage->m_wndInitialDirEdit)), step.dir);
        // The callback may come more than once for a selection. Only its last call has to name the
        // tool selected.
        ASSERT_FALSE(pSheet->m_changed.empty());
        EXPECT_EQ(pSheet->m_changed.back(), pTool);
    }
    // Showing a tool changed none.
    EXPECT_EQ(list.GetTool(0)->m_strArguments, CString(_T("-a")));
    EXPECT_EQ(list.GetTool(0)->m_strInitialDirectory, CString(_T("C:\\a")));
    EXPECT_EQ(list.GetTool(1)->GetCommand(), CString(_T("beta.exe")));
    EXPECT_EQ(list.GetTool(1)->m_strInitialDirectory, CString(_T("C:\\b")));
}

TEST_F(ToolsSheetTest, TypingInTheEditsChangesTheSelectedTool)
{
    // The missing program gives the tool the default icon, so a change of icon is visible later
    // on.
    AddTool(_T("Alpha"), _T("orvisk_no_such_tool.exe"));
    CRAZPToolsPage* pPage = OpenToolsPage();
    ASSERT_NE(pPage, (CRAZPToolsPage*)NULL);
    CRAZPUserTool* pTool = pPage->m_wndToolsList.GetTool(0);
    ASSERT_EQ(pPage->GetSelectedTool(), pTool);
    EXPECT_EQ(pTool->GetIcon(), CRAZPUserTool::LoadDefaultIcon());

    struct Field
    {
        CEdit* pEdit;
        const char* typed;
    } fields[] = {{&pPage->m_wndArgumentsEdit, "-v x"}, {&pPage->m_wndInitialDirEdit, "C:\\work"}};
    for (const Field& f : fields)
    {
        f.pEdit->SetFocus();
        // Selects the whole text, so the first key typed replaces what the field held.
        f.pEdit->SetSel(0, -1);
        TypeKeys(f.typed);
    }
    EXPECT_EQ(pTool->m_strArguments, CString(_T("-v x")));
    EXPECT_EQ(pTool->m_strInitialDirectory, CString(_T("C:\\work")));

    // A command typed takes its icon with it.
    pPage->m_wndCommandEdit.SetFocus();
    pPage->m_wndCommandEdit.SetSel(0, -1);
    // The path is put in at once without its last letter, and only the final "e" is typed. Up to
    // that key the command names no existing file; with it the tool finds the probe and its icon.
    const CString strProbe = ProbePath();
    pPage->m_wndCommandEdit.ReplaceSel(strProbe.Left(strProbe.GetLength() - 1));
    TypeKeys("e");
    EXPECT_EQ(pTool->GetCommand(), strProbe);
    EXPECT_NE(pTool->GetIcon(), CRAZPUserTool::LoadDefaultIcon());
}

TEST_F(ToolsSheetTest, NewToolsTakeTheFreeIdUpToTheLimitWhichIsReportedAndRemovesTheItem)
{
    AddTool(_T("First"));
    CRAZPUserTool* pSecond = AddTool(_T("Second"));
    AddTool(_T("Third"));
    // Removing the middle tool leaves a gap: the first and the third id are taken, the second is
    // free.
    pManager->RemoveTool(pSecond);
    CRAZPToolsPage* pPage = OpenToolsPage();
    ASSERT_NE(pPage, (CRAZPToolsPage*)NULL);
    CToolsList& list = pPage->m_wndToolsList;
    ASSERT_EQ(list.GetCount(), 2);

    ASSERT_TRUE(NewItem(list, _T("Fresh")));
    // The new item is last in the list, at index 2, although its id is the second of the range.
    // Position and id are independent of each other.
    ASSERT_EQ(list.GetCount(), 3);
    CRAZPUserTool* pFresh = list.GetTool(2);
    ASSERT_NE(pFresh, (CRAZPUserTool*)NULL);
    EXPECT_EQ(pFresh->GetCommandId(), (UINT)ID_UT_TOOL_FIRST + 1) << "the second id, free between the others";
    EXPECT_EQ(pFresh->m_strLabel, CString(_T("Fresh")));
    EXPECT_EQ(pPage->GetSelectedTool(), pFresh);
    EXPECT_TRUE(pPage->m_wndCommandEdit.IsWindowEnabled());

    // Three tools exist, and the numbers 4 to 10 add seven, which makes the ten allowed.
    for (int i = 4; i <= 10; i++)
    {
        CString str;
        str.Format(_T("Tool %d"), i);
        ASSERT_TRUE(NewItem(list, str));
    }
    ASSERT_EQ(list.GetCount(), 10);
    ASSERT_EQ(pManager->GetUserTools().GetCount(), 10);

    // The eleventh.
    {
        // Answers the message box with OK and records it. Without this the modal box would hold up
        // the test.
        DialogCatcher catcher(NULL, IDOK);
        // True only means that a label edit opened. That the item did not last is checked by the
        // counts below.
        ASSERT_TRUE(NewItem(list, _T("Eleventh")));
        EXPECT_EQ(catcher.Seen(), 1);
        EXPECT_EQ(catcher.LastText(), std::string("You cannot create more than 10 user-defined tools."));
    }
    EXPECT_EQ(list.GetCount(), 10) << "the new item is removed";
    EXPECT_EQ(pManager->GetUserTools().GetCount(), 10);
    for (int i = 0; i < list.GetCount(); i++)
        EXPECT_NE(list.GetItemText(i), CString(_T("Eleventh")));
}

TEST_F(ToolsSheetTest, DeleteRemovesTheToolAndItsButtonsAndTheNextToolIsShown)
{
    AddTool(_T("Alpha"), _T("alpha.exe"));
    CRAZPUserTool* pBeta = AddTool(_T("Beta"), _T("beta.exe"), _T("-b"));
    AddTool(_T("Gamma"), _T("gamma.exe"), _T("-g"));
    // The id is read now because the tool must not be touched after it has been deleted.
    const UINT uiBeta = pBeta->GetCommandId();
    // Two bars get a button of the tool, so the test can tell whether deleting cleans up more than
    // one bar.
    pFrame->m_wndToolBar.InsertButtonCopy(CRAZPToolbarButton(uiBeta, 0, _T("Beta")));
    pFrame->m_wndFixedBar.InsertButtonCopy(CRAZPToolbarButton(uiBeta, 0, _T("Beta")));
    CRAZPToolsPage* pPage = OpenToolsPage();
    ASSERT_NE(pPage, (CRAZPToolsPage*)NULL);
    CToolsList& list = pPage->m_wndToolsList;
    Select(list, 1);
    ASSERT_EQ(pPage->GetSelectedTool(), pBeta);

    ClickListButton(list, 1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(ToolLabels(*pManager), (std::vector<CString>{_T("Alpha"), _T("Gamma")}));
    EXPECT_EQ(pFrame->m_wndToolBar.CommandToIndex(uiBeta), -1);
    EXPECT_EQ(pFrame->m_wndFixedBar.CommandToIndex(uiBeta), -1);
    // The selection moved on to a live tool, shown in the edits.
    CRAZPUserTool* pShown = pPage->GetSelectedTool();
    ASSERT_NE(pShown, (CRAZPUserTool*)NULL);
    // The test does not fix which neighbour gets the selection, only that list, page and edits
    // agree on the same living tool.
    EXPECT_EQ(pShown, list.GetTool(list.GetSelItem()));
    EXPECT_EQ(Text(pPage->m_wndCommandEdit), pShown->GetCommand());
    EXPECT_EQ(Text(pPage->m_wndArgumentsEdit), pShown->m_strArguments);

    // The last ones too: then nothing is selected and the edits are off.
    ClickListButton(list, 1);
    ClickListButton(list, 1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(pManager->GetUserTools().IsEmpty());
    EXPECT_EQ(pPage->GetSelectedTool(), (CRAZPUserTool*)NULL);
    EXPECT_FALSE(pPage->m_wndCommandEdit.IsWindowEnabled());
    EXPECT_FALSE(pPage->m_wndBrowseBtn.IsWindowEnabled());
    EXPECT_FALSE(pPage->m_wndArgumentsBtn.IsWindowEnabled());
    EXPECT_EQ(Text(pPage->m_wndCommandEdit), CString());
}

TEST_F(ToolsSheetTest, MovesReorderTheToolsAndMovingTheFirstUpChangesNothing)
{
    AddTool(_T("Alpha"));
    AddTool(_T("Beta"));
    AddTool(_T("Gamma"));
    // The ids in their original order, against which the order after the moves is compared.
    const std::vector<UINT> ids = ToolIds(*pManager);
    CRAZPToolsPage* pPage = OpenToolsPage();
    ASSERT_NE(pPage, (CRAZPToolsPage*)NULL);
    CToolsList& list = pPage->m_wndToolsList;

    // Alpha is already at the top, so the Up click must leave both the list and the manager's
    // tools as they were.
    Select(list, 0);
    ClickListButton(list, 2);
    EXPECT_EQ(ToolLabels(*pManager), (std::vector<CString>{_T("Alpha"), _T("Beta"), _T("Gamma")}));
    EXPECT_EQ(list.GetItemText(0), CString(_T("Alpha")));

    // Alpha moves from index 0 to 1 and has to stay selected there, with the item and its tool
    // moving together.
    ClickListButton(list, 3);
    EXPECT_EQ(ToolLabels(*pManager), (std::vector<CString>{_T("Beta"), _T("Alpha"), _T("Gamma")}));
    EXPECT_EQ(list.GetItemText(1), CString(_T("Alpha")));
    EXPECT_EQ(list.GetTool(1)->m_strLabel, CString(_T("Alpha")));
    EXPECT_EQ(pPage->GetSelectedTool(), list.GetTool(1));

    // Gamma moves up from index 2, past Alpha, which gives Beta, Gamma, Alpha.
    Select(list, 2);
    ClickListButton(list, 2);
    EXPECT_EQ(ToolLabels(*pManager), (std::vector<CString>{_T("Beta"), _T("Gamma"), _T("Alpha")}));
    // In the original numbering the new order is 1, 2, 0. Each tool took its id along, so buttons
    // that use the id still run the same tool.
    EXPECT_EQ(ToolIds(*pManager), (std::vector<UINT>{ids[1], ids[2], ids[0]})) << "tools keep their ids";
}

TEST_F(ToolsSheetTest, RenamingAnItemRenamesItsTool)
{
    AddTool(_T("Alpha"));
    CRAZPToolsPage* pPage = OpenToolsPage();
    ASSERT_NE(pPage, (CRAZPToolsPage*)NULL);
    CToolsList& list = pPage->m_wndToolsList;
    Select(list, 0);
    // The edit is asked for right after this call, without pumping, so it has to exist when
    // EditItem returns.
    list.EditItem(0);
    HWND hEdit = ListView_GetEditControl(list.GetListHwnd());
    ASSERT_NE(hEdit, (HWND)NULL);
    ::SetWindowText(hEdit, _T("Omega"));
    ::SendMessage(hEdit, WM_KEYDOWN, VK_RETURN, 1);
    Pump(60);
    // The only tool has the first id. Looking it up in the manager shows that the new name went
    // beyond the list's own text.
    EXPECT_EQ(pManager->FindTool(ID_UT_TOOL_FIRST)->m_strLabel, CString(_T("Omega")));
}

// While a tool's name is edited in place, a real press on a caption button
// ends the edit with the name typed so far and then acts: Move Up and Move
// Down move the renamed tool, New adds an item after it and edits that.
class ToolsEditPressTest : public orvisk_test::InputPathFixture<ToolsSheetTest>
{
};

TEST_P(ToolsEditPressTest, ACaptionButtonPressedDuringAnEditEndsItWithItsTextAndActs)
{
    // For New the list has four items but only three tools: the new item has no tool as long as
    // its name is still being edited.
    struct Case
    {
        const char* name;
        int iButton;
        std::vector<CString> items;  // the list afterwards
        std::vector<CString> tools;  // the tools' labels afterwards
        int iSelected;
        bool bEditsAfter;  // a new edit runs afterwards
    };
    const Case cases[] = {
        {"Move Up", 2, {_T("Omega"), _T("Alpha"), _T("Gamma")}, {_T("Omega"), _T("Alpha"), _T("Gamma")}, 0, false},
        {"Move Down", 3, {_T("Alpha"), _T("Gamma"), _T("Omega")}, {_T("Alpha"), _T("Gamma"), _T("Omega")}, 2, false},
        {"New", 0, {_T("Alpha"), _T("Omega"), _T("Gamma"), _T("")}, {_T("Alpha"), _T("Omega"), _T("Gamma")}, 3, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The sheet of the previous case is closed before its tools are removed, since its page
        // still refers to them.
        CloseSheet();
        const CObList& tools = pManager->GetUserTools();
        // The reference follows the manager's own list, which gets shorter with each removal, so
        // the head is taken until none is left.
        while (!tools.IsEmpty())
            pManager->RemoveTool((CRAZPUserTool*)tools.GetHead());
        AddTool(_T("Alpha"));
        AddTool(_T("Beta"));
        AddTool(_T("Gamma"));
        CRAZPToolsPage* pPage = OpenToolsPage();
        ASSERT_NE(pPage, (CRAZPToolsPage*)NULL);
        CToolsList& list = pPage->m_wndToolsList;
        const HWND hwndList = list.GetListHwnd();
        Select(list, 1);
        ::SetFocus(hwndList);
        // Keys through the X server go where the pointer is.
        CRect rectList;
        ::GetWindowRect(hwndList, rectList);
        orvisk_test::MoveCursorTo(rectList.CenterPoint());
        Pump(20);

        // F2 starts editing the selected item's label in the list that has the focus.
        orvisk_test::TypeKeysAtOnce({VK_F2});
        HWND hwndEdit = NULL;
        ASSERT_TRUE(PumpUntil([&] { return (hwndEdit = ListView_GetEditControl(hwndList)) != NULL; }, 5000));
        orvisk_test::TypeText("Omega");
        // Waits until the whole name is in the edit. A press that came sooner would end the edit
        // with only a part of "Omega".
        ASSERT_TRUE(PumpUntil([&] { return orvisk_test::WindowTextOf(hwndEdit) == "Omega"; }, 5000));

        CRect rectButton;
        list.GetButton(c.iButton)->GetWindowRect(rectButton);
        orvisk_test::MoveCursorTo(rectButton.CenterPoint());
        // The move of the pointer has to be handled before the press, so that the click lands on
        // the button.
        orvisk_test::PumpUntilInputTaken(20, [] { PumpOnce(); });
        orvisk_test::ClickHere();
        // Three things must hold: the old edit is gone, the count is right and the selected row
        // has its text. The row is read only when the count fits, which keeps the index within the
        // list.
        EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hwndEdit) && list.GetCount() == (int)c.items.size() &&
                                           list.GetItemText(c.iSelected) == c.items[c.iSelected]; },
                              5000));
        Pump(30);

        std::vector<CString> items;
        for (int i = 0; i < list.GetCount(); i++)
            items.push_back(list.GetItemText(i));
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(ToolLabels(*pManager), c.tools);
        EXPECT_EQ(list.GetSelItem(), c.iSelected);
        EXPECT_FALSE(::IsWindow(hwndEdit));
        const HWND hwndNewEdit = ListView_GetEditControl(hwndList);
        EXPECT_EQ(hwndNewEdit != NULL, c.bEditsAfter);
        // Only New leaves an edit open. Escape ends it, so the next case starts without one.
        if (hwndNewEdit != NULL)
        {
            ::SendMessage(hwndNewEdit, WM_KEYDOWN, VK_ESCAPE, 1);
            Pump(30);
        }
    }
}

// Runs the test once for each input path listed in kInputPaths.
INSTANTIATE_TEST_SUITE_P(Paths, ToolsEditPressTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

TEST_F(ToolsSheetTest, BrowseSetsTheCommandFromTheRealOpenDialog)
{
    AddTool(_T("Alpha"), _T("alpha.exe"));
    CTempDir dir;
    const CString strFile = dir.File(_T("picked_tool.exe"));
    // Puts a real program in the temporary directory, so the dialog is given a file that exists.
    ASSERT_TRUE(::CopyFile(ProbePath(), strFile, FALSE));
    CRAZPToolsPage* pPage = OpenToolsPage();
    ASSERT_NE(pPage, (CRAZPToolsPage*)NULL);
    CRAZPUserTool* pTool = pPage->GetSelectedTool();
    ASSERT_NE(pTool, (CRAZPUserTool*)NULL);

    // Cancelled: nothing changes.
    {
        // Finds the dialog by its title and cancels it. The scope ends this catcher before the
        // next one is made.
        DialogCatcher catcher("Open", IDCANCEL);
        ClickAt(CenterOf(pPage->m_wndBrowseBtn));
        EXPECT_EQ(catcher.Seen(), 1);
    }
    EXPECT_EQ(pTool->GetCommand(), CString(_T("alpha.exe")));

    // A file typed into the dialog's name box and OK.
    {
        DialogCatcher catcher("Open");
        HWND hwndOwner = NULL;
        // Runs while the dialog is open. The name box is a combo box or an edit depending on the
        // dialog's style, so both ids are set; the one that is absent does nothing. OK is posted
        // and not sent, so this callback returns before the dialog closes.
        catcher.answer = [&](HWND hdlg) {
            hwndOwner = ::GetWindow(hdlg, GW_OWNER);
            ::SetDlgItemText(hdlg, cmb13, strFile);
            ::SetDlgItemText(hdlg, edt1, strFile);
            ::PostMessage(hdlg, WM_COMMAND, IDOK, 0);
        };
        // The dialog is modal, so this call returns only after the catcher has answered it.
        pPage->m_wndBrowseBtn.SendMessage(BM_CLICK);
        Pump(60);
        EXPECT_EQ(catcher.Seen(), 1);
        EXPECT_TRUE(hwndOwner == pPage->GetSafeHwnd() || hwndOwner == pPage->GetParent()->GetSafeHwnd())
            << "owned by the page";
    }
    // Windows file names do not depend on case, and the dialog may give the path back in another
    // case.
    EXPECT_EQ(pTool->GetCommand().CompareNoCase(strFile), 0) << (LPCTSTR)pTool->GetCommand();
    EXPECT_EQ(Text(pPage->m_wndCommandEdit).CompareNoCase(strFile), 0);
}

TEST_F(ToolsSheetTest, AMacroChosenFromAMenuButtonIsTypedIntoItsEdit)
{
    // The trailing space is part of the arguments and must survive: "-x " plus the macro gives "-x
    // $(FileName)".
    AddTool(_T("Alpha"), _T("alpha.exe"), _T("-x "));
    CRAZPToolsPage* pPage = OpenToolsPage();
    ASSERT_NE(pPage, (CRAZPToolsPage*)NULL);
    CRAZPUserTool* pTool = pPage->GetSelectedTool();
    ASSERT_NE(pTool, (CRAZPUserTool*)NULL);
    ASSERT_TRUE(pPage->m_wndArgumentsBtn.IsWindowVisible());
    ASSERT_TRUE(pPage->m_wndInitialDirBtn.IsWindowVisible());
    EXPECT_TRUE(pPage->m_wndArgumentsBtn.m_bRightArrow);

    struct Case
    {
        CRAZPMenuButton* pButton;
        CEdit* pEdit;
        // The key picks the item in the open menu, so it depends on the mnemonics of the macro
        // menu resources.
        WORD key;  // the item's mnemonic
        CString strExpected;
    } cases[] = {
        {&pPage->m_wndArgumentsBtn, &pPage->m_wndArgumentsEdit, 'N', _T("-x $(FileName)")},
        {&pPage->m_wndInitialDirBtn, &pPage->m_wndInitialDirEdit, 'C', _T("$(CurDir)")},
    };
    for (const Case& c : cases)
    {
        // Puts the caret behind the text, at 3 for "-x ", so the macro is added there. In the
        // empty directory field that position is 0.
        c.pEdit->SetSel(c.pEdit->GetWindowTextLength(), -1);
        const POINT ptButton = CenterOf(*c.pButton);
        bool bMenuSeen = false;
        // The menu runs a message loop of its own on the pumping thread, so the click, the waits
        // and the key have to come from the input thread.
        orvisk_test::WhileInputThread(
            [&] {
                orvisk_test::MoveCursorTo(ptButton);
                orvisk_test::WaitForInputHandled();
                orvisk_test::ClickHere();
                // The menu open and its loop tracking.
                const DWORD dwPumping = orvisk_test::PumpingThreadId();
                // An open menu is not enough: a key pressed before its loop tracks would go to
                // another window. The wait therefore also asks for the menu mode of the pumping
                // thread.
                bMenuSeen = orvisk_test::WaitWithoutPumping([&] {
                    return c.pButton->IsMenuOpen() &&
                           (orvisk_test::ThreadState(dwPumping).flags & GUI_INMENUMODE) != 0;
                });
                // If the menu was not seen, Escape closes one that comes late, and the check of
                // bMenuSeen below reports the failure.
                orvisk_test::PressKey(bMenuSeen ? c.key : VK_ESCAPE);
                orvisk_test::WaitForInputHandled();
                orvisk_test::WaitWithoutPumping([&] { return !c.pButton->IsMenuOpen(); });
            },
            [] { PumpOnce(); });
        EXPECT_TRUE(bMenuSeen);
        EXPECT_EQ(Text(*c.pEdit), c.strExpected);
    }
    // The macros must reach the tool as well as the edits, just as typed text does.
    EXPECT_EQ(pTool->m_strArguments, CString(_T("-x $(FileName)")));
    EXPECT_EQ(pTool->m_strInitialDirectory, CString(_T("$(CurDir)")));
}

TEST_F(ToolsSheetTest, WithoutMacroMenusTheMenuButtonsStayHidden)
{
    // The old manager is deleted before the new one is made, so the two never exist side by side.
    // TearDown deletes the new one. The sheet opens later and therefore sees only the manager
    // without macro menus.
    delete pManager;
    pManager = new CRAZPUserToolsManager(ID_UT_TOOLS_ENTRY, ID_UT_TOOL_FIRST, ID_UT_TOOL_LAST);
    AddTool(_T("Alpha"));
    CRAZPToolsPage* pPage = OpenToolsPage();
    ASSERT_NE(pPage, (CRAZPToolsPage*)NULL);
    EXPECT_FALSE(pPage->m_wndArgumentsBtn.IsWindowVisible());
    EXPECT_FALSE(pPage->m_wndInitialDirBtn.IsWindowVisible());
    // The browse button does not depend on the menus. Its being visible shows that the other two
    // are hidden on a page that is itself on display.
    EXPECT_TRUE(pPage->m_wndBrowseBtn.IsWindowVisible());
}

}  // namespace
