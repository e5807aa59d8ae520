// User tools where toolbars and menus meet them: a click on a tool's button,
// a tool chosen from a popup menu or from the chevron's hidden buttons runs
// the tool; tool buttons stay enabled without a handler, show the tool's
// label as tip and its icon; a menu's tools placeholder becomes the tools.
#include "user_tools_support.h"

#include "RAZPCustomizeButton.h"
#include "RAZPGlobalData.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPUserToolsLink.h"
#include "screenshot.h"
#include "user_tools_test_ids.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ORVISK_TEST_FILE {

using namespace customize_test;
using namespace user_tools_test;

// A window's capture with a client rectangle moved into capture coordinates.
struct Capture
{
    orvisk_test::Image image;
    CPoint ptClient;  // where the client area starts in the image
};

// Repaints the window at once, frame included, and pumps messages before the capture, so the image
// holds the present state. A rectangle in client coordinates has to be moved by ptClient before it
// is looked up in the image.
Capture CaptureClient(CWnd* pWnd)
{
    pWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_FRAME);
    Pump(60);
    return {orvisk_test::CaptureWindow(pWnd->GetSafeHwnd()), ClientOriginInCapture(pWnd)};
}

// Rect() is in the client coordinates of the bar that holds the button, so pBar must be that very
// bar. The result is in screen coordinates, as ClickAt needs.
POINT ItemCenter(CWnd* pBar, const CRAZPToolbarButton* pButton)
{
    CPoint pt = pButton->Rect().CenterPoint();
    pBar->ClientToScreen(&pt);
    return pt;
}

// Gives each test a host frame, a tools manager and a temporary directory. A test may reset the
// manager early to see how bars and menus act without one; the reset in TearDown then finds an
// empty pointer and does nothing.
class ToolCommandsTest : public ::testing::Test
{
protected:
    CCustHostFrame* pFrame = NULL;
    std::unique_ptr<CRAZPUserToolsManager> manager;
    CTempDir dir;

    void SetUp() override
    {
        // The first id is the placeholder that menus carry. The other two bound the range of tool
        // commands, both ends included.
        manager.reset(new CRAZPUserToolsManager(ID_UT_TOOLS_ENTRY, ID_UT_TOOL_FIRST, ID_UT_TOOL_LAST));
        pFrame = CreateHostFrame();
        ASSERT_NE(pFrame, (CCustHostFrame*)NULL);
        ASSERT_FALSE(dir.Path().IsEmpty());
    }
    void TearDown() override
    {
        // The frame and its bars go first, so unless a test has dropped the manager itself, it
        // outlives the buttons that show its tools.
        DestroyHostFrame(pFrame);
        manager.reset();
    }

    // Appends a button of the command to the frame's first toolbar.
    CRAZPToolbarButton* AddButton(UINT uiCmd, LPCTSTR lpszText = _T("Tool"))
    {
        CRAZPToolBar& bar = pFrame->m_wndToolBar;
        // The bar keeps a copy and the temporary dies with this statement, so the button is
        // fetched from the bar by its index afterwards.
        const int i = bar.InsertButtonCopy(CRAZPToolbarButton(uiCmd, 0, lpszText));
        bar.AdjustLayout();
        pFrame->RecalcLayout();
        // Callers use the button's Rect() straight away for clicks and captures, so the layout has
        // to be settled before the pointer is handed out.
        Pump(60);
        return bar.GetButton(i);
    }

    // Opens a toolkit popup of the frame on the menu (which it takes over).
    CRAZPPopupMenu* OpenPopup(HMENU hMenu)
    {
        // The tests never delete this object. They end the popup by choosing an item or by sending
        // it WM_CLOSE.
        CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
        CRect rect;
        pFrame->GetWindowRect(rect);
        if (!pPopup->Create(pFrame, rect.left + 120, rect.top + 120, hMenu, FALSE, FALSE))
            return NULL;
        // Gives the popup time to build and show its items, whose rectangles the callers click.
        Pump(150);
        return pPopup;
    }
};

// ---------------------------------------------------------------------------
// Running a tool from a bar or a menu
// ---------------------------------------------------------------------------

TEST_F(ToolCommandsTest, AClickOnAToolButtonRunsTheToolInsteadOfSendingItsCommand)
{
    // The probe program writes the file named by its first argument, so the appearance of
    // button.txt proves that the tool's process ran.
    CRAZPUserTool* pTool = AddProbeTool(*manager, dir, _T("button.txt"));
    const UINT uiTool = pTool->GetCommandId();
    CRAZPToolbarButton* pToolButton = AddButton(uiTool);
    // The only tool takes the first id of the range, which leaves the last id without a tool.
    CRAZPToolbarButton* pNoTool = AddButton(ID_UT_TOOL_LAST, _T("None"));

    ClickAt(ItemCenter(&pFrame->m_wndToolBar, pToolButton));
    // The tool is a process of its own and may finish after the click returns, hence a wait and
    // not a single look.
    EXPECT_TRUE(WaitForFile(dir.File(_T("button.txt"))));
    EXPECT_EQ(pFrame->CountCommands(uiTool), 0) << "the tool ran, the frame got no command";

    // An id of the range without a tool is an ordinary command.
    ClickAt(ItemCenter(&pFrame->m_wndToolBar, pNoTool));
    Pump(100);
    EXPECT_EQ(pFrame->CountCommands(ID_UT_TOOL_LAST), 1);
}

// Both halves open the same kind of menu, one item being the placeholder. The first picks the tool
// and expects a file and no command; the second picks item 102 and expects one command.
TEST_F(ToolCommandsTest, AToolChosenFromAPopupMenuRunsTheToolAndAnotherItemPostsItsCommand)
{
    CRAZPUserTool* pTool = AddProbeTool(*manager, dir, _T("menu.txt"));
    const UINT uiTool = pTool->GetCommandId();
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, 102, _T("Command C"));
    ::AppendMenu(hMenu, MF_STRING, ID_UT_TOOLS_ENTRY, _T("Tools"));

    CRAZPPopupMenu* pPopup = OpenPopup(hMenu);
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    // The popup shows the tool in place of ID_UT_TOOLS_ENTRY, so the item is looked up by the
    // tool's own command id.
    const int iTool = pBar->CommandToIndex(uiTool);
    ASSERT_GE(iTool, 0);
    ClickAt(ItemCenter(pBar, pBar->GetButton(iTool)));
    EXPECT_TRUE(WaitForFile(dir.File(_T("menu.txt"))));
    // A posted command reaches the frame only when messages are pumped. Without this step a count
    // of 0 would prove nothing.
    Pump(100);
    EXPECT_EQ(pFrame->CountCommands(uiTool), 0);

    // The first popup took over the first menu, so the second one needs a menu of its own.
    hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, 102, _T("Command C"));
    ::AppendMenu(hMenu, MF_STRING, ID_UT_TOOLS_ENTRY, _T("Tools"));
    pPopup = OpenPopup(hMenu);
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    pBar = pPopup->GetMenuBar();
    ClickAt(ItemCenter(pBar, pBar->GetButton(pBar->CommandToIndex(102))));
    Pump(100);
    EXPECT_EQ(pFrame->CountCommands(102), 1);
}

// Makes the bar too narrow for its last button, opens the chevron's popup with a real click and
// picks the tool there.
TEST_F(ToolCommandsTest, AHiddenToolButtonChosenFromTheChevronRunsTheTool)
{
    CRAZPUserTool* pTool = AddProbeTool(*manager, dir, _T("chevron.txt"));
    const UINT uiTool = pTool->GetCommandId();
    CRAZPToolBar& bar = pFrame->m_wndToolBar;
    // Six fillers, with the commands 100 and 101 in turn, use up the width ahead of the tool's
    // button.
    for (int i = 0; i < 6; i++)
        bar.InsertButtonCopy(CRAZPToolbarButton(100 + i % 2, 0, _T("Filler")));
    bar.InsertButtonCopy(CRAZPToolbarButton(uiTool, 0, _T("Tool")));
    bar.EnableCustomizeButton(TRUE, -1, _T("Customize..."));
    bar.AdjustLayout();
    CRect rect;
    pFrame->GetWindowRect(rect);
    // Only the width changes, to 150 pixels. SWP_NOMOVE makes the two zeros of the position count
    // for nothing.
    pFrame->SetWindowPos(NULL, 0, 0, 150, rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
    pFrame->RecalcLayout();
    Pump(100);
    CCustomizeButton* pChevron = bar.GetCustomizeButton();
    ASSERT_NE(pChevron, (CCustomizeButton*)NULL);
    ASSERT_FALSE(pChevron->m_lstInvisibleButtons.IsEmpty());
    // The tool's button was inserted last, so it must be the tail of the hidden ones. If it were
    // still visible, the rest of the test would not go through the chevron.
    ASSERT_EQ(((CRAZPToolbarButton*)pChevron->m_lstInvisibleButtons.GetTail())->m_nID, uiTool);

    ClickAt(ItemCenter(&bar, pChevron));
    CRAZPPopupMenu* pPopup = pChevron->GetPopupMenu();
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenuBar* pPopupBar = pPopup->GetMenuBar();
    const int iItem = pPopupBar->CommandToIndex(uiTool);
    ASSERT_GE(iItem, 0);
    ClickAt(ItemCenter(pPopupBar, pPopupBar->GetButton(iItem)));
    EXPECT_TRUE(WaitForFile(dir.File(_T("chevron.txt"))));
    Pump(100);
    EXPECT_EQ(pFrame->CountCommands(uiTool), 0);
}

// ---------------------------------------------------------------------------
// Update, tip and look of a tool's button
// ---------------------------------------------------------------------------

TEST_F(ToolCommandsTest, ToolCommandsStayEnabledWithoutAHandlerWhileTheManagerLives)
{
    CRAZPUserTool* pTool = AddProbeTool(*manager, dir, _T("unused.txt"));
    CRAZPToolbarButton* pToolButton = AddButton(pTool->GetCommandId());
    CRAZPToolbarButton* pFreeId = AddButton(ID_UT_TOOL_LAST, _T("Free id"));
    CRAZPToolbarButton* pPlain = AddButton(102, _T("Plain"));

    // TRUE asks for commands without a handler to be disabled. The plain button 102 shows that
    // this happens, so the tool's button must owe its enabled state to the manager.
    pFrame->m_wndToolBar.OnUpdateCmdUI(pFrame, TRUE);
    EXPECT_FALSE(pToolButton->m_nStyle & TBBS_DISABLED);
    EXPECT_FALSE(pFreeId->m_nStyle & TBBS_DISABLED) << "the whole range is the tools'";
    EXPECT_TRUE(pPlain->m_nStyle & TBBS_DISABLED) << "a command without handler";

    // The same buttons are updated a second time, so the missing manager is the only difference
    // between the two results.
    manager.reset();
    pFrame->m_wndToolBar.OnUpdateCmdUI(pFrame, TRUE);
    EXPECT_TRUE(pToolButton->m_nStyle & TBBS_DISABLED) << "without tools the id is a command like others";
}

TEST_F(ToolCommandsTest, AToolButtonsTipIsTheToolsLabel)
{
    CRAZPUserTool* pTool = AddProbeTool(*manager, dir, _T("unused.txt"));
    // The label differs from the button's text and holds an ampersand. The tip "Probe Tool" thus
    // shows both that the label is the source and that the mnemonic mark is dropped.
    pTool->m_strLabel = _T("&Probe Tool");
    CRAZPToolbarButton* pButton = AddButton(pTool->GetCommandId(), _T("Button text"));
    CRAZPToolBar& bar = pFrame->m_wndToolBar;

    TOOLINFO ti;
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = sizeof(ti);
    const INT_PTR nResult = bar.OnToolHitTest(pButton->Rect().CenterPoint(), &ti);
    EXPECT_EQ(nResult, (INT_PTR)pTool->GetCommandId());
    ASSERT_NE(ti.lpszText, (LPTSTR)NULL);
    // LPSTR_TEXTCALLBACK is a marker and not the address of a text, so it must be ruled out before
    // the string is compared and freed.
    ASSERT_NE(ti.lpszText, LPSTR_TEXTCALLBACK);
    EXPECT_STREQ(ti.lpszText, _T("Probe Tool"));
    // The hit test hands the text over on the C heap, and whoever receives it has to free it.
    free(ti.lpszText);
}

TEST_F(ToolCommandsTest, AToolsButtonAndMenuItemShowTheToolsIcon)
{
    // The title band of the default icon is the yardstick for both captures. If it were empty, an
    // icon that was not drawn at all would match it.
    const CRect rectTitle = DefaultIconTitleBox();
    ASSERT_FALSE(rectTitle.IsRectEmpty());
    CRAZPUserTool* pTool = manager->CreateNewTool();
    pTool->m_strLabel = _T("Missing");
    // No program has this name, so the tool falls back on the default icon, whose look the test
    // knows.
    pTool->SetCommand(_T("orvisk_no_such_tool.exe"));
    ASSERT_EQ(pTool->GetIcon(), CRAZPUserTool::LoadDefaultIcon());
    CRAZPToolbarButton* pButton = AddButton(pTool->GetCommandId());
    CRAZPToolBar& bar = pFrame->m_wndToolBar;

    Capture cap = CaptureClient(&bar);
    CRect rectButton = pButton->Rect() + cap.ptClient;
    const CRect boxButton = ColorBox(cap.image, rectButton, kIconTitle);
    EXPECT_EQ(boxButton.Size(), rectTitle.Size()) << "the icon's title band, whole, on the button";
    orvisk_test::SaveWindowPng(bar.GetSafeHwnd(), "user-tools-button");

    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_UT_TOOLS_ENTRY, _T("Tools"));
    CRAZPPopupMenu* pPopup = OpenPopup(hMenu);
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenuBar* pPopupBar = pPopup->GetMenuBar();
    // One tool replaces the one placeholder, so button 0 below is the tool's item.
    ASSERT_EQ(pPopupBar->GetCount(), 1);
    cap = CaptureClient(pPopupBar);
    const CRect rectItem = pPopupBar->GetButton(0)->Rect() + cap.ptClient;
    const CRect boxItem = ColorBox(cap.image, rectItem, kIconTitle);
    EXPECT_EQ(boxItem.Size(), rectTitle.Size()) << "the icon in the item's image column";
    // The band must begin inside the image column, with 8 pixels allowed for margins. For an image
    // width of 16 it would have to start less than 24 pixels from the item's left edge.
    EXPECT_LT(boxItem.left, rectItem.left + CRAZPToolBar::GetMenuImageSize().cx + 8);
    orvisk_test::SaveWindowPng(pPopup->GetSafeHwnd(), "user-tools-menu");
    pPopup->SendMessage(WM_CLOSE);
    Pump(50);

    // Without the manager the button shows its strip image, not the icon.
    manager.reset();
    // A new capture is needed, as the image taken before still holds the icon.
    cap = CaptureClient(&bar);
    rectButton = pButton->Rect() + cap.ptClient;
    EXPECT_TRUE(ColorBox(cap.image, rectButton, kIconTitle).IsRectEmpty());
}

// Runs the two image commands of the bar's customize mode on a selected tool button and compares
// the clipboard with the tool's icon pixel by pixel.
TEST_F(ToolCommandsTest, InCustomizeModeCopyImageCopiesTheToolsIconAndResetImageKeepsIt)
{
    CRAZPUserTool* pTool = manager->CreateNewTool();
    pTool->m_strLabel = _T("Missing");
    pTool->SetCommand(_T("orvisk_no_such_tool.exe"));
    CRAZPToolbarButton* pButton = AddButton(pTool->GetCommandId());
    ASSERT_TRUE(pButton->m_bShowImage);
    CRAZPToolBar& bar = pFrame->m_wndToolBar;
    // With the sheet open the bars are in customize mode, where the click below selects the button
    // and does not run the tool.
    ASSERT_NE(OpenSheet(pFrame), (CRAZPToolbarCustomize*)NULL);
    ClickAt(ItemCenter(&bar, pButton));  // selects it
    // The clipboard is emptied first, so a bitmap found later can only come from the copy command.
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    ::CloseClipboard();

    bar.SendMessage(WM_COMMAND, 16911);  // copy the image
    ASSERT_TRUE(::OpenClipboard(NULL));
    // The handle belongs to the clipboard. Its pixels are read while the clipboard is open, the
    // bitmap is not deleted here, and afterwards the handle is only compared with NULL.
    HBITMAP hbmp = (HBITMAP)::GetClipboardData(CF_BITMAP);
    std::vector<COLORREF> pixels;
    if (hbmp != NULL)
    {
        HDC hdc = ::CreateCompatibleDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
        // Reads 16 rows of 16 pixels from the top. The order matters because the whole vector is
        // compared with the one from IconPixels.
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                pixels.push_back(::GetPixel(hdc, x, y));
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
    }
    ::EmptyClipboard();
    ::CloseClipboard();
    // Checked only now because a failed ASSERT leaves the test at once, which would keep the
    // clipboard open.
    ASSERT_NE(hbmp, (HBITMAP)NULL) << "the tool's icon went to the clipboard";
    EXPECT_EQ(pixels, IconPixels(pTool->GetIcon(), g_razpGlobalData.clrBtnFace));

    bar.SendMessage(WM_COMMAND, 16910);  // reset the image
    EXPECT_TRUE(pButton->m_bShowImage) << "a tool has no default image to lose";
    CloseSheet();
}

// ---------------------------------------------------------------------------
// The tools placeholder of a menu
// ---------------------------------------------------------------------------

// The items of a popup as text: separators "-", others their text.
CString ItemsText(CRAZPPopupMenuBar* pBar)
{
    CString str;
    for (int i = 0; i < pBar->GetCount(); i++)
    {
        CRAZPToolbarButton* pItem = pBar->GetButton(i);
        if (!str.IsEmpty())
            str += _T(" ");
        // The literal is wrapped so that both branches of the conditional have the type CString.
        str += (pItem->m_nStyle & TBBS_SEPARATOR) ? CString(_T("-")) : pItem->m_strText;
    }
    return str;
}

// Opens one popup per case and compares its items as text. With tools One and Two, "A T B" becomes
// "A - One Two - B": missing separators are added, existing ones are not doubled, and none is put
// at either end of the menu. Without tools, "A - T - B" shrinks to "A - B", so two separators do
// not meet.
TEST_F(ToolCommandsTest, TheToolsPlaceholderBecomesTheToolsSetOffBySeparators)
{
    // Menus written as text: "-" a separator, "T" the placeholder, others items.
    struct Case
    {
        LPCTSTR lpszMenu;
        bool bTools;
        LPCTSTR lpszShown;
    } cases[] = {
        {_T("A - T - B"), true, _T("A - One Two - B")},
        {_T("A T B"), true, _T("A - One Two - B")},
        {_T("T B"), true, _T("One Two - B")},
        {_T("A T"), true, _T("A - One Two")},
        {_T("T"), true, _T("One Two")},
        {_T("A - T - B"), false, _T("A - B")},
        {_T("A T B"), false, _T("A B")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.lpszMenu) + (c.bTools ? " with tools" : " without tools"));
        // A fresh manager has no tools, so those of the case before cannot show up and the ids
        // start again at the first.
        manager.reset(new CRAZPUserToolsManager(ID_UT_TOOLS_ENTRY, ID_UT_TOOL_FIRST, ID_UT_TOOL_LAST));
        if (c.bTools)
        {
            manager->CreateNewTool()->m_strLabel = _T("One");
            manager->CreateNewTool()->m_strLabel = _T("Two");
        }
        HMENU hMenu = ::CreatePopupMenu();
        CString strMenu = c.lpszMenu;
        UINT uiCmd = 100;
        // Cuts the text at its spaces. In "A T" the first word ends at 1 and the next starts at 2;
        // there Find returns -1, the end becomes 3, and iStart = 4 stops the loop.
        for (int iStart = 0; iStart < strMenu.GetLength();)
        {
            int iEnd = strMenu.Find(_T(' '), iStart);
            if (iEnd < 0)
                iEnd = strMenu.GetLength();
            const CString strItem = strMenu.Mid(iStart, iEnd - iStart);
            if (strItem == _T("-"))
                ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
            else if (strItem == _T("T"))
                ::AppendMenu(hMenu, MF_STRING, ID_UT_TOOLS_ENTRY, _T("Tools"));
            else
                ::AppendMenu(hMenu, MF_STRING, uiCmd++, strItem);
            iStart = iEnd + 1;
        }
        CRAZPPopupMenu* pPopup = OpenPopup(hMenu);
        ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
        CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
        EXPECT_EQ(ItemsText(pBar), CString(c.lpszShown));
        if (c.bTools)
        {
            // The tools get their ids in the order they were made, which is also the order of the
            // items.
            EXPECT_EQ(pBar->GetButton(pBar->CommandToIndex(ID_UT_TOOL_FIRST))->m_strText, CString(_T("One")));
            EXPECT_EQ(pBar->GetButton(pBar->CommandToIndex(ID_UT_TOOL_FIRST + 1))->m_strText, CString(_T("Two")));
        }
        // Closes the popup before the next case replaces the manager and opens another one.
        pPopup->SendMessage(WM_CLOSE);
        Pump(50);
    }

    // Without a manager the placeholder is an item like others.
    manager.reset();
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, 100, _T("A"));
    ::AppendMenu(hMenu, MF_STRING, ID_UT_TOOLS_ENTRY, _T("Tools"));
    CRAZPPopupMenu* pPopup = OpenPopup(hMenu);
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(ItemsText(pPopup->GetMenuBar()), CString(_T("A Tools")));
    pPopup->SendMessage(WM_CLOSE);
    Pump(50);
}

}  // namespace
