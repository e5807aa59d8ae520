// The menu page over the MDI host: the frame menus of the document types and
// the default menu on the menu bar, edits kept across switching, menu reset,
// context-menu previews, and the popup menus' animation and shadow.
#include "customize_host.h"

#include "RAZPAllToolbars.h"
#include "RAZPContextMenuManager.h"
#include "RAZPCustomizePage.h"
#include "RAZPMenuPage.h"
#include "RAZPPopupMenu.h"
#include "RAZPToolbarButton.h"
#include "dialog_catcher.h"
#include "screenshot.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace customize_test;
using orvisk_test::DialogCatcher;

// The index must name an existing item: GetLBText has no text to give for -1, which is what
// GetCurSel returns when nothing is selected.
CString ItemText(CComboBox& combo, int i)
{
    CString str;
    combo.GetLBText(i, str);
    return str;
}

std::vector<CString> ComboTexts(CComboBox& combo)
{
    std::vector<CString> v;
    for (int i = 0; i < combo.GetCount(); i++)
        v.push_back(ItemText(combo, i));
    return v;
}

// Ids come in bar order and repeats are kept, so the index in the result is the button's position
// on the bar.
std::vector<UINT> ButtonIds(CRAZPToolBar* pBar)
{
    std::vector<UINT> v;
    for (int i = 0; i < pBar->GetCount(); i++)
        v.push_back(pBar->GetButton(i)->m_nID);
    return v;
}

bool HasButton(CRAZPToolBar* pBar, UINT nID)
{
    const std::vector<UINT> ids = ButtonIds(pBar);
    return std::find(ids.begin(), ids.end(), nID) != ids.end();
}

// A missing string resource leaves the result empty, so comparing against it is only meaningful
// while the id exists in the string table.
CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Fixture around one MDI host. The sheet is not opened in SetUp, so that a test can first open
// documents, add templates or set the global options that the page reads when it opens. Each test
// then calls Open, works through pPage and pBar, and ends with CloseSheet, because part of the
// expected behaviour only happens on closing.
class MenuPageTest : public ::testing::Test
{
protected:
    MdiHost host;
    // pSheet and pPage are NULL until Open fills them, and Open replaces both when a test opens
    // the sheet several times.
    CRAZPToolbarCustomize* pSheet = NULL;
    CRAZPMenuPage* pPage = NULL;
    // Points at the bar embedded in the host frame, so it is not owned here and must not be used
    // after the host is destroyed.
    CRAZPMenuBar* pBar = NULL;

    void SetUp() override
    {
        ASSERT_TRUE(CreateMdiHost(host));
        pBar = &host.pFrame->m_wndMenuBar;
        // The position is a static of the page class and outlives each sheet. Without this reset a
        // preview moved in one test would open elsewhere in the next, and the checks for (100,
        // 100) would depend on test order.
        CRAZPMenuPage::m_ptMenuLastPos = CPoint(100, 100);
    }
    void TearDown() override
    {
        DestroyMdiHost(host);
        // A sheet that is still registered after the host is gone would leak into the next test
        // through this global.
        EXPECT_EQ(g_pActiveCustomizeSheet, (CRAZPToolbarCustomize*)NULL);
    }
    // Returns void because the ASSERT macros can only be used in void functions; the results are
    // left in pSheet and pPage. The default flags switch on both the shadow and the animation
    // controls; a test passes others to hide them.
    void Open(UINT uiFlags = 0x0F)
    {
        pSheet = OpenSheet(host.pFrame, TRUE, uiFlags);
        ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
        pPage = pSheet->GetMenuPage();
        // GetPageIndex gives -1 for a page object that exists but was not added to the sheet, so
        // this checks that the page is really offered.
        ASSERT_GE(pSheet->GetPageIndex((CPropertyPage*)pPage), 0);
        ActivatePage(pSheet, pPage);
        // A property page gets its window when it is first activated, so the page's controls can
        // be used only after ActivatePage.
        ASSERT_NE(pPage->GetSafeHwnd(), (HWND)NULL);
    }
    void ChooseMenu(LPCTSTR lpszName) { ASSERT_TRUE(ChooseComboItem(pPage->m_wndMenuesList, lpszName)); }
    // Needs a current selection, since the index goes straight on to ItemText.
    CString Chosen() { return ItemText(pPage->m_wndMenuesList, pPage->m_wndMenuesList.GetCurSel()); }
    // Clicks the page's reset button for frame menus, answered with nButton.
    int ResetFrameMenu(int nButton, std::string* pText = NULL)
    {
        // The catcher has to exist before the click, because the question is modal and must be
        // answered while the click is still being handled. The return value is the number of boxes
        // seen, so a result of 1 means the page asked exactly once.
        DialogCatcher box(NULL, nButton);
        ClickAt(CenterOf(pPage->GetDlgItem(16624)));
        Pump(150);
        if (pText != NULL)
            *pText = box.LastText();
        return box.Seen();
    }
};

// Follows one open text document through the list: the page starts at the active child's menu,
// each choice puts that menu on the bar and updates description and icon, and closing hands the
// bar back to the child.
TEST_F(MenuPageTest, EachMenuIsListedOnceWithTheDefaultMenuAndChoosingOneShowsItOnTheMenuBar)
{
    CMDIChildWnd* pChild = OpenDocument(host.pText);
    ASSERT_NE(pChild, (CMDIChildWnd*)NULL);
    ASSERT_EQ(pBar->GetMenu(), host.pText->m_hMenuShared);
    Open();

    // The order matters as well: document types come first and the default menu closes the list.
    EXPECT_EQ(ComboTexts(pPage->m_wndMenuesList),
              (std::vector<CString>{_T("Text Document"), _T("Picture"), _T("Default menu")}))
        << "two templates of one resource are listed once";
    EXPECT_EQ(Chosen(), CString(_T("Text Document"))) << "the menu shown when the page opened";
    EXPECT_EQ(TextOf(pPage->GetDlgItem(16506)), CString(_T("Text file")));
    EXPECT_NE(pPage->m_wndIcon.GetIcon(), (HICON)NULL);

    ChooseMenu(_T("Picture"));
    EXPECT_EQ(pBar->GetMenu(), host.pPicture->m_hMenuShared);
    EXPECT_TRUE(HasButton(pBar, (UINT)-1));
    EXPECT_EQ(TextOf(pPage->GetDlgItem(16506)), CString(_T("Picture file")));
    // LoadIcon with a NULL instance returns a shared system icon, so comparing the two handles is
    // enough.
    EXPECT_EQ(pPage->m_wndIcon.GetIcon(), ::LoadIcon(NULL, IDI_APPLICATION)) << "a type without an icon";

    ChooseMenu(_T("Default menu"));
    EXPECT_EQ(pBar->GetMenu(), pBar->GetDefaultMenu());
    EXPECT_EQ(TextOf(pPage->GetDlgItem(16506)), LoadText(16107));
    // The picture is only for looking at; nothing is compared with it.
    orvisk_test::SaveScreenPng(CRect(0, 0, 1100, 480), "customize_menu_page");

    // Closing the sheet shows the menu of the active child again.
    CloseSheet();
    EXPECT_EQ(pBar->GetMenu(), host.pText->m_hMenuShared);
}

// The edit is made on the commands page, not the menu page, so it also checks that the page keeps
// changes made to the bar while another page was active.
TEST_F(MenuPageTest, ACommandDraggedOntoAMenuSurvivesSwitchingAwayAndBack)
{
    Open();
    ChooseMenu(_T("Picture"));
    const int nBefore = pBar->GetCount();

    CRAZPCustomizePage* pCommands = pSheet->GetCommandsPage();
    ActivatePage(pSheet, pCommands);
    const int iEdit = FindItem(pCommands->m_wndCategory, _T("Edit"));
    ASSERT_GE(iEdit, 0);
    ClickAt(ListItemCenter(pCommands->m_wndCategory, iEdit));
    const int iCmd = FindItem(pCommands->m_wndCommandsList, _T("Command A"));
    ASSERT_GE(iCmd, 0);
    // Two pixels inside the left edge of the first button means "insert before it". With 5 buttons
    // on the bar, the drop must give 6, with the command at index 0 and the old first button at
    // index 1.
    CPoint ptDrop(pBar->GetButton(0)->m_rect.left + 2, pBar->GetButton(0)->m_rect.CenterPoint().y);
    // Button rectangles are in client coordinates of the bar, while the mouse is driven in screen
    // coordinates.
    pBar->ClientToScreen(&ptDrop);
    DragWithMouse(ListItemCenter(pCommands->m_wndCommandsList, iCmd), ptDrop);
    ASSERT_EQ(pBar->GetCount(), nBefore + 1);
    ASSERT_EQ(pBar->GetButton(0)->m_nID, (UINT)ID_TEST_CMD_A);

    ActivatePage(pSheet, pPage);
    ChooseMenu(_T("Default menu"));
    // Proves that the bar was really reloaded in between; otherwise finding the command again
    // below would show nothing.
    EXPECT_FALSE(HasButton(pBar, ID_TEST_CMD_A));
    ChooseMenu(_T("Picture"));
    ASSERT_EQ(pBar->GetCount(), nBefore + 1);
    EXPECT_EQ(pBar->GetButton(0)->m_nID, (UINT)ID_TEST_CMD_A);
    CloseSheet();

    // A picture opened afterwards shows the edited menu.
    ASSERT_NE(OpenDocument(host.pPicture), (CMDIChildWnd*)NULL);
    EXPECT_EQ(pBar->GetMenu(), host.pPicture->m_hMenuShared);
    EXPECT_EQ(pBar->GetButton(0)->m_nID, (UINT)ID_TEST_CMD_A);
}

// Checks three things in turn: the bar paints its menus as enabled, a drag changes their order,
// and the new order belongs to the Picture menu alone.
TEST_F(MenuPageTest, AMenuOfTheMenuBarIsMovedByAMouseDragAndKeptForItsMenu)
{
    Open();
    ChooseMenu(_T("Picture"));
    // In customize mode the menus are drawn as editable: dark text, not grey.
    {
        // RDW_UPDATENOW paints before the call returns, so the capture below shows the current
        // state and not an older one.
        pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        Pump(30);
        const orvisk_test::Image image = orvisk_test::CaptureWindow(pBar->GetSafeHwnd());
        CRect rectText = pBar->GetButton(0)->m_rect;
        // The button rectangle counts from the client area, the captured image from the window's
        // corner; the offset brings both to the same origin.
        rectText.OffsetRect(ClientOriginInCapture(pBar));
        int nDark = 0;
        for (int y = rectText.top; y < rectText.bottom && y < image.height; y++)
            for (int x = rectText.left; x < rectText.right && x < image.width; x++)
            {
                const COLORREF clr = image.ColorAt(x, y);
                // Each pixel adds 1 only if all three channels are below 60: black text (0, 0, 0)
                // counts, mid grey (128, 128, 128) does not. A few dark pixels suffice, so the
                // check does not depend on the font.
                nDark += GetRValue(clr) < 60 && GetGValue(clr) < 60 && GetBValue(clr) < 60;
            }
        EXPECT_GT(nDark, 5);
    }
    const int nButtons = pBar->GetCount();
    CRAZPToolbarButton* pView = pBar->GetButton(2);
    // The drag below relies on this menu not already being first; at index 0 the test would pass
    // without any move.
    ASSERT_EQ(pView->m_strText, CString(_T("&View")));
    CPoint ptFrom = pView->m_rect.CenterPoint();
    CPoint ptTo(pBar->GetButton(0)->m_rect.left + 2, pBar->GetButton(0)->m_rect.CenterPoint().y);
    pBar->ClientToScreen(&ptFrom);
    pBar->ClientToScreen(&ptTo);
    DragWithMouse(ptFrom, ptTo);
    // The mouse press of the drag can leave a popup open. The global is read again after each
    // close, since closing one popup may make another the active one, and the window check ends
    // the loop once none is left.
    while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
        g_pActivePopupMenu->SendMessage(WM_CLOSE);
    Pump(50);
    // An unchanged count tells a move from a copy, which would add a button.
    ASSERT_EQ(pBar->GetCount(), nButtons);
    EXPECT_EQ(pBar->GetButton(0)->m_strText, CString(_T("&View"))) << "a menu is editable in customize mode";

    ChooseMenu(_T("Text Document"));
    EXPECT_EQ(pBar->GetButton(0)->m_strText, CString(_T("&File")));
    ChooseMenu(_T("Picture"));
    EXPECT_EQ(pBar->GetButton(0)->m_strText, CString(_T("&View")));
    CloseSheet();
}

// The same edit is answered first with No and then with Yes, so the first half shows that asking
// alone changes nothing: neither handle, buttons nor a message to the frame.
TEST_F(MenuPageTest, ResetAsksAndOnYesReloadsTheTemplatesMenuForItsChildren)
{
    CMDIChildWnd* pChild = OpenDocument(host.pPicture);
    ASSERT_NE(pChild, (CMDIChildWnd*)NULL);
    Open();
    ASSERT_EQ(Chosen(), CString(_T("Picture")));
    const HMENU hOld = host.pPicture->m_hMenuShared;
    const int nOriginal = pBar->GetCount();
    // This edit makes the outcome visible: with n buttons in the resource menu, n - 1 on the bar
    // means the edit was kept and n means the menu was reloaded.
    pBar->RemoveButton(0);

    std::string strText;
    EXPECT_EQ(ResetFrameMenu(IDNO, &strText), 1);
    EXPECT_NE(strText.find("Picture"), std::string::npos) << strText;
    EXPECT_EQ(host.pPicture->m_hMenuShared, hOld);
    EXPECT_EQ(pBar->GetCount(), nOriginal - 1);
    EXPECT_EQ(host.pFrame->CountMessages(RAZTOOLBAR_RESETMENU, IDR_CUST_DOC_PICTURE), 0);

    EXPECT_EQ(ResetFrameMenu(IDYES), 1);
    const HMENU hNew = host.pPicture->m_hMenuShared;
    EXPECT_NE(hNew, hOld);
    EXPECT_TRUE(::IsMenu(hNew));
    EXPECT_FALSE(::IsMenu(hOld)) << "the old menu is destroyed";
    EXPECT_EQ(pBar->GetMenu(), hNew);
    EXPECT_EQ(pBar->GetCount(), nOriginal) << "the resource menu is back";
    // The child frame has its own m_hMenuShared beside the template's. If only the template's were
    // replaced, the child would go on holding the handle of a destroyed menu.
    EXPECT_EQ(pChild->m_hMenuShared, hNew) << "the template's child takes the new menu";
    EXPECT_EQ(host.pFrame->CountMessages(RAZTOOLBAR_RESETMENU, IDR_CUST_DOC_PICTURE), 1);
    EXPECT_EQ(Chosen(), CString(_T("Picture")));

    // The reset menu is the one edited and shown afterwards.
    ChooseMenu(_T("Default menu"));
    ChooseMenu(_T("Picture"));
    EXPECT_EQ(pBar->GetMenu(), hNew);
    EXPECT_EQ(pBar->GetCount(), nOriginal);
    CloseSheet();
    EXPECT_EQ(pBar->GetMenu(), hNew) << "the reset menu of the active child";
}

// The default menu's handle is held in two places, the menu bar and the frame's Impl object. Both
// must take the new one, because the old menu is destroyed by the reset.
TEST_F(MenuPageTest, ResettingTheDefaultMenuReplacesItForTheFrameAndTheBar)
{
    Open();
    ASSERT_EQ(Chosen(), CString(_T("Default menu"))) << "no document open";
    const HMENU hOld = pBar->GetDefaultMenu();
    ASSERT_EQ(pBar->GetMenu(), hOld);
    const int nOriginal = pBar->GetCount();
    pBar->RemoveButton(0);

    EXPECT_EQ(ResetFrameMenu(IDYES), 1);
    const HMENU hNew = pBar->GetDefaultMenu();
    EXPECT_NE(hNew, hOld);
    EXPECT_FALSE(::IsMenu(hOld));
    EXPECT_EQ(pBar->GetMenu(), hNew);
    EXPECT_EQ(pBar->GetCount(), nOriginal);
    EXPECT_EQ(host.pFrame->Impl().GetDefaultMenu(), hNew);
    EXPECT_EQ(host.pFrame->CountMessages(RAZTOOLBAR_RESETMENU, IDR_CUST_MDI), 1);
    CloseSheet();
    EXPECT_EQ(pBar->GetMenu(), hNew);

    // Without an active child the frame shows its default menu: the new one.
    host.pFrame->OnSetMenu(NULL);
    EXPECT_EQ(pBar->GetMenu(), hNew);
}

TEST_F(MenuPageTest, AMenuWhoseResourceCannotBeLoadedAgainIsLeftAsItWas)
{
    // A document type whose resource holds no menu, given a menu by hand.
    CMultiDocTemplate* pPlain = new CMultiDocTemplate(IDR_CUST_DOC_NOMENU, RUNTIME_CLASS(CCustDoc),
                                                      RUNTIME_CLASS(CRAZPMDIChildWnd), RUNTIME_CLASS(CCustView));
    // Adding the template hands it to the application and loads its shared menu, so the check for
    // NULL and the handmade menu have to come after this call.
    AfxGetApp()->AddDocTemplate(pPlain);
    ASSERT_EQ(pPlain->m_hMenuShared, (HMENU)NULL);
    HMENU hHandMade = ::CreateMenu();
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenu(hSub, MF_STRING, ID_CUST_ZOOM, _T("&Zoom"));
    ::AppendMenu(hHandMade, MF_POPUP, (UINT_PTR)hSub, _T("&Plain"));
    // Set before the page opens, because this is what gives the type an entry in the list. From
    // here the template owns the menu, and the popup inside belongs to its parent menu.
    pPlain->m_hMenuShared = hHandMade;
    const UINT uiDefaultResId = pBar->GetDefaultMenuResId();

    Open();
    // Two ways for a reload to fail: a template whose resource has no menu, and a default menu
    // whose resource id on the bar is 0. The first case passes the bar's real id, so only the
    // template's resource is at fault there.
    struct Case
    {
        const TCHAR* item;
        UINT uiDefaultResId;  // of the menu bar while resetting
    } cases[] = {{_T("Plain"), uiDefaultResId}, {_T("Default menu"), 0}};
    for (const Case& c : cases)
    {
        ChooseMenu(c.item);
        pBar->SetDefaultMenuResId(c.uiDefaultResId);
        // Taken after the choice, since choosing changes the bar. Handles, validity and button
        // count are compared with these values after the reset was confirmed with Yes.
        const HMENU hShown = pBar->GetMenu();
        const HMENU hDefault = pBar->GetDefaultMenu();
        const int nButtons = pBar->GetCount();
        EXPECT_EQ(ResetFrameMenu(IDYES), 1) << (const char*)CString(c.item);
        EXPECT_EQ(pBar->GetMenu(), hShown) << (const char*)CString(c.item);
        EXPECT_TRUE(::IsMenu(hShown)) << (const char*)CString(c.item);
        EXPECT_EQ(pBar->GetDefaultMenu(), hDefault) << (const char*)CString(c.item);
        EXPECT_EQ(pBar->GetCount(), nButtons) << (const char*)CString(c.item);
        EXPECT_EQ(pPlain->m_hMenuShared, hHandMade) << (const char*)CString(c.item);
        EXPECT_EQ(host.pFrame->Impl().GetDefaultMenu(), hDefault) << (const char*)CString(c.item);
    }
    // Walks the whole message log rather than using CountMessages, which looks for one id, so that
    // a notification with an unexpected id is noticed too.
    for (const Message& m : host.pFrame->m_messages)
        EXPECT_NE(m.nMsg, RAZTOOLBAR_RESETMENU) << "nothing was reset";
    // The second case left the id at 0; the real one is put back before the sheet closes.
    pBar->SetDefaultMenuResId(uiDefaultResId);
    CloseSheet();
}

TEST_F(MenuPageTest, AMenuBarResetWhileThePageEditsAnotherMenuShowsTheActiveTypesMenu)
{
    ASSERT_NE(OpenDocument(host.pText), (CMDIChildWnd*)NULL);
    Open();
    ChooseMenu(_T("Picture"));
    // The reset comes from the bar and not from the page, so the page has to follow it: the list
    // moves from Picture to the active child's type.
    pBar->RestoreOriginalState();
    Pump(50);
    EXPECT_EQ(Chosen(), CString(_T("Text Document")));
    EXPECT_EQ(pBar->GetMenu(), host.pText->m_hMenuShared);
    EXPECT_TRUE(::IsMenu(host.pText->m_hMenuShared));
    // The page does not write the bar back into the menu it showed before.
    ChooseMenu(_T("Picture"));
    EXPECT_EQ(pBar->GetMenu(), host.pPicture->m_hMenuShared);
    EXPECT_TRUE(HasButton(pBar, (UINT)-1));
    CloseSheet();
}

// A menu bar destroyed while the page is open is forgotten by the page,
// which then closes without it.
TEST_F(MenuPageTest, AMenuBarDestroyedWhileThePageIsOpenIsForgotten)
{
    Open();
    ASSERT_EQ(pPage->GetMenuBar(), pBar);
    // Taken off the frame's list of control bars first, so that the frame does not lay out a bar
    // whose window is gone. The C++ object stays alive as a member of the frame, so only the
    // page's pointer is expected to become NULL.
    host.pFrame->RemoveControlBar(pBar);
    pBar->DestroyWindow();
    Pump(30);
    EXPECT_EQ(pPage->GetMenuBar(), (CRAZPMenuBar*)NULL);
    CloseSheet();
    EXPECT_EQ(g_pActiveCustomizeSheet, (CRAZPToolbarCustomize*)NULL);
}

// ---------------------------------------------------------------------------
// Context menus
// ---------------------------------------------------------------------------

class ContextMenuPageTest : public MenuPageTest
{
protected:
    // Lives in the fixture while a global points to it. It therefore has to stay registered
    // through the host's teardown and be unregistered before the fixture is destroyed.
    CRAZPContextMenuManager manager;
    HMENU hHandMade = NULL;

    void SetUp() override
    {
        MenuPageTest::SetUp();
        g_pContextMenuManager = &manager;
        // The two menus differ in how they are registered: this one by resource id, the other by a
        // handle and a name only. That decides the id sent to the frame on a reset.
        ASSERT_TRUE(manager.AddMenu(_T("Document"), IDR_CUST_CONTEXT));
        // Same shape as a menu resource: the items sit in the first submenu of an outer menu, so
        // the preview of this one shows Copy and Paste, not "Hand".
        hHandMade = ::CreateMenu();
        HMENU hSub = ::CreatePopupMenu();
        ::AppendMenu(hSub, MF_STRING, ID_CUST_COPY, _T("&Copy"));
        ::AppendMenu(hSub, MF_STRING, ID_CUST_PASTE, _T("&Paste"));
        ::AppendMenu(hHandMade, MF_POPUP, (UINT_PTR)hSub, _T("Hand"));
        ASSERT_TRUE(manager.AddMenu(_T("Handmade"), hHandMade));
    }
    void TearDown() override
    {
        // The base teardown goes first, while the global still points to a live manager.
        MenuPageTest::TearDown();
        g_pContextMenuManager = NULL;
    }
    void ChooseContext(LPCTSTR lpszName) { ASSERT_TRUE(ChooseComboItem(pPage->m_wndContextMenus, lpszName)); }
    // Ask again after each choice, reset or close instead of keeping the pointer: the preview is
    // replaced or goes away, and NULL means that none is open.
    CRAZPPopupMenu* Preview() { return pPage->GetContextMenuPreview(); }
    CPoint PreviewPlace()
    {
        CRect rect;
        Preview()->GetWindowRect(rect);
        return rect.TopLeft();
    }
};

TEST_F(ContextMenuPageTest, APreviewOpensAt100100ThenWhereItWasLeftWithItsEdits)
{
    Open();
    // One entry that stands for no choice, at index 0, plus the two registered menus.
    EXPECT_EQ(pPage->m_wndContextMenus.GetCount(), 3);
    EXPECT_EQ(ItemText(pPage->m_wndContextMenus, 0), LoadText(16108));
    EXPECT_TRUE(pPage->m_wndContextMenus.IsWindowEnabled());
    EXPECT_FALSE(pPage->m_wndResetMenuButton.IsWindowEnabled());

    ChooseContext(_T("Document"));
    ASSERT_NE(Preview(), (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(PreviewPlace(), CPoint(100, 100));
    EXPECT_EQ(TextOf(Preview()), CString(_T("Document")));
    EXPECT_TRUE(pPage->m_wndResetMenuButton.IsWindowEnabled());
    CRAZPPopupMenuBar* pMenuBar = Preview()->GetMenuBar();
    ASSERT_EQ(pMenuBar->GetCount(), 3);
    orvisk_test::SaveScreenPng(CRect(0, 0, 1100, 480), "customize_context_preview");

    // Edited and moved by the user.
    pMenuBar->RemoveButton(1);
    CRect rectCaption;
    Preview()->GetWindowRect(rectCaption);
    // A point on the small caption, clear of the frame border. With a caption height of 23, for
    // example, it lies 23 / 2 + 2 = 13 pixels below the window's top edge.
    const POINT ptCaption = {rectCaption.left + 20, rectCaption.top + ::GetSystemMetrics(SM_CYSMCAPTION) / 2 + 2};
    DragWithMouse(ptCaption, {ptCaption.x + 200, ptCaption.y + 120});
    // The place is read back instead of computed from the drag distance; what counts is that the
    // next preview opens exactly here.
    const CPoint ptLeft = PreviewPlace();
    EXPECT_NE(ptLeft, CPoint(100, 100));
    // The window handle can still be tested with IsWindow after the preview is gone, which its
    // object pointer could not.
    const HWND hwndFirst = Preview()->GetSafeHwnd();

    ChooseContext(_T("Handmade"));
    EXPECT_FALSE(::IsWindow(hwndFirst)) << "choosing another entry closes the preview";
    ASSERT_NE(Preview(), (CRAZPPopupMenu*)NULL);
    // The place is shared by the previews of all entries, while the edits are kept for each menu
    // separately.
    EXPECT_EQ(PreviewPlace(), ptLeft);
    EXPECT_EQ(Preview()->GetMenuBar()->GetCount(), 2);

    ChooseContext(_T("Document"));
    ASSERT_NE(Preview(), (CRAZPPopupMenu*)NULL);
    ASSERT_EQ(Preview()->GetMenuBar()->GetCount(), 2) << "the edits were kept";
    EXPECT_EQ(Preview()->GetMenuBar()->GetButton(0)->m_nID, (UINT)ID_CUST_CTX_FIRST);
    EXPECT_EQ(Preview()->GetMenuBar()->GetButton(1)->m_nID, (UINT)ID_CUST_CTX_THIRD);
    // The registered menu itself is untouched.
    EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(manager.GetMenuById(IDR_CUST_CONTEXT), 0)), 3);

    // Closing the sheet saves the preview and its place.
    const HWND hwndPreview = Preview()->GetSafeHwnd();
    // The two zeros are ignored because of SWP_NOSIZE; only the position changes.
    Preview()->SetWindowPos(NULL, 150, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CloseSheet();
    EXPECT_FALSE(::IsWindow(hwndPreview));
    EXPECT_EQ(CRAZPMenuPage::m_ptMenuLastPos, CPoint(150, 160));
}

TEST_F(ContextMenuPageTest, ResetContextRestoresTheItemsAndTellsTheFrame)
{
    Open();
    ChooseContext(_T("Document"));
    ASSERT_NE(Preview(), (CRAZPPopupMenu*)NULL);
    Preview()->GetMenuBar()->RemoveButton(0);
    {
        // Each catcher lives in its own block, so its answer and its count apply to one question
        // only.
        DialogCatcher no(NULL, IDNO);
        ClickAt(CenterOf(&pPage->m_wndResetMenuButton));
        Pump(100);
        EXPECT_EQ(no.Seen(), 1);
        EXPECT_NE(no.LastText().find("Document"), std::string::npos);
    }
    ASSERT_NE(Preview(), (CRAZPPopupMenu*)NULL);
    // Still 2 of 3 items, the edit made above; after Yes the count has to be 3 again.
    EXPECT_EQ(Preview()->GetMenuBar()->GetCount(), 2);
    EXPECT_EQ(host.pFrame->CountMessages(RAZTOOLBAR_RESETCONTEXTMENU, IDR_CUST_CONTEXT), 0);
    {
        DialogCatcher yes(NULL, IDYES);
        ClickAt(CenterOf(&pPage->m_wndResetMenuButton));
        Pump(150);
        EXPECT_EQ(yes.Seen(), 1);
    }
    EXPECT_EQ(host.pFrame->CountMessages(RAZTOOLBAR_RESETCONTEXTMENU, IDR_CUST_CONTEXT), 1);
    ASSERT_NE(Preview(), (CRAZPPopupMenu*)NULL) << "the preview opens again";
    EXPECT_EQ(Preview()->GetMenuBar()->GetCount(), 3);
    EXPECT_TRUE(pPage->m_wndResetMenuButton.IsWindowEnabled());

    // A menu registered by name only is reset with id 0.
    ChooseContext(_T("Handmade"));
    {
        DialogCatcher yes(NULL, IDYES);
        ClickAt(CenterOf(&pPage->m_wndResetMenuButton));
        Pump(150);
    }
    // It was registered by handle, so there is no resource id to report.
    EXPECT_EQ(host.pFrame->CountMessages(RAZTOOLBAR_RESETCONTEXTMENU, 0), 1);
    CloseSheet();
}

TEST_F(ContextMenuPageTest, ThePreviewClosedByTheUserClearsTheChoice)
{
    Open();
    ChooseContext(_T("Document"));
    ASSERT_NE(Preview(), (CRAZPPopupMenu*)NULL);
    // A place different from the starting one, so that the check at the end shows it was stored on
    // this way of closing too.
    Preview()->MoveWindow(320, 240, 120, 90);
    Preview()->SendMessage(WM_CLOSE);
    Pump(50);
    EXPECT_EQ(Preview(), (CRAZPPopupMenu*)NULL);
    // Index 0 is the entry for no choice, which also explains the disabled reset button.
    EXPECT_EQ(pPage->m_wndContextMenus.GetCurSel(), 0);
    EXPECT_FALSE(pPage->m_wndResetMenuButton.IsWindowEnabled());
    EXPECT_EQ(CRAZPMenuPage::m_ptMenuLastPos, CPoint(320, 240));
    CloseSheet();
}

TEST_F(ContextMenuPageTest, APreviewThatCannotBeCreatedLeavesNothingBehind)
{
    Open();
    // Makes the frame turn down new popups until it is cleared again, so creation fails only for
    // the choice in the block below.
    host.pFrame->m_bRefusePopups = TRUE;
    {
        DialogCatcher box(NULL, IDOK);
        ChooseContext(_T("Document"));
        Pump(100);
        EXPECT_EQ(box.Seen(), 1);
        EXPECT_EQ(box.LastText(), "Can't create context menu!");
    }
    host.pFrame->m_bRefusePopups = FALSE;
    EXPECT_EQ(Preview(), (CRAZPPopupMenu*)NULL);
    // The refused popup's bar is not left in the toolbar list.
    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
    {
        // GetNext returns the current entry and moves on, so the loop needs no step of its own. An
        // entry left by the failed preview would have no window and fail the check.
        const CWnd* pToolBar = (const CWnd*)g_allToolbars.GetNext(pos);
        EXPECT_TRUE(::IsWindow(pToolBar->GetSafeHwnd()));
    }
    EXPECT_FALSE(pPage->m_wndResetMenuButton.IsWindowEnabled());
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    // Later choices and the close touch no freed preview.
    ChooseContext(_T("Handmade"));
    EXPECT_NE(Preview(), (CRAZPPopupMenu*)NULL);
    CloseSheet();
    // The refused preview had no place to store, and the second one was never moved, so the
    // starting value is unchanged.
    EXPECT_EQ(CRAZPMenuPage::m_ptMenuLastPos, CPoint(100, 100));
}

// ---------------------------------------------------------------------------
// Animation and shadows
// ---------------------------------------------------------------------------

class MenuOptionsTest : public MenuPageTest
{
protected:
    // The page writes both globals when the sheet closes, so they are saved here and put back
    // after the base teardown, when nothing in the test can change them any more.
    int nSavedAnimation = 0;
    BOOL bSavedShadows = FALSE;
    void SetUp() override
    {
        MenuPageTest::SetUp();
        nSavedAnimation = g_nAnimationType;
        bSavedShadows = g_bMenuShadows;
    }
    void TearDown() override
    {
        MenuPageTest::TearDown();
        g_nAnimationType = nSavedAnimation;
        g_bMenuShadows = bSavedShadows;
    }
};

TEST_F(MenuOptionsTest, TheSystemAnimationIsTheLastItemAndStays999)
{
    // The value 999 is not a list index: it has to map to the last item, index 4, on opening and
    // back to 999 on closing.
    g_nAnimationType = 999;
    Open();
    EXPECT_TRUE(pPage->m_wndMenuAnimations.IsWindowVisible());
    EXPECT_EQ(ComboTexts(pPage->m_wndMenuAnimations),
              (std::vector<CString>{_T("(None)"), _T("Unfold"), _T("Slide"), _T("Fade"), _T("(System default)")}));
    EXPECT_EQ(pPage->m_wndMenuAnimations.GetCurSel(), 4);
    CloseSheet();
    EXPECT_EQ(g_nAnimationType, 999);
}

// Ordinary items store their index (2 gives 2, 0 gives 0), the last item stores 999, and an empty
// selection leaves the old value alone.
TEST_F(MenuOptionsTest, LeavingThePageStoresTheChosenAnimationAndShadows)
{
    struct Case
    {
        int iChosen;   // -1: nothing selected
        int nExpected;
    } cases[] = {{2, 2}, {0, 0}, {4, 999}, {-1, 3}};
    for (const Case& c : cases)
    {
        // Starting from 3 separates the cases: the first three expect another value, so a 3 there
        // would mean nothing was written, while the last case expects precisely that.
        g_nAnimationType = 3;
        g_bMenuShadows = TRUE;
        Open();
        pPage->m_wndMenuAnimations.SetCurSel(c.iChosen);
        ClickAt(CheckBoxOf(&pPage->m_wndMenuShadows));
        EXPECT_EQ(g_bMenuShadows, TRUE) << "written when the page closes";
        CloseSheet();
        EXPECT_EQ(g_nAnimationType, c.nExpected) << c.iChosen;
        EXPECT_FALSE(g_bMenuShadows) << c.iChosen;
    }
}

// Bit 0x01 brings the shadow box and bit 0x08 the animation list with its label; 0x02 brings
// neither, although the page itself is still there. Each round closes its sheet before the next
// one opens.
TEST_F(MenuOptionsTest, ShadowsAndAnimationsAreOfferedOnlyWithTheirOptions)
{
    struct Case
    {
        UINT uiFlags;
        bool bShadows;
        bool bAnimations;
    } cases[] = {{0x0F, true, true}, {0x01, true, false}, {0x08, false, true}, {0x02, false, false}};
    for (const Case& c : cases)
    {
        Open(c.uiFlags);
        EXPECT_EQ(pPage->m_wndMenuShadows.IsWindowVisible() != FALSE, c.bShadows) << c.uiFlags;
        EXPECT_EQ(pPage->m_wndMenuAnimations.IsWindowVisible() != FALSE, c.bAnimations) << c.uiFlags;
        EXPECT_EQ(pPage->m_wndMenuAnimationsLabel.IsWindowVisible() != FALSE, c.bAnimations) << c.uiFlags;
        CloseSheet();
    }
}

// ---------------------------------------------------------------------------
// Frames without a menu bar
// ---------------------------------------------------------------------------

TEST(MenuPageWithoutMenuBar, ThePageEditsNoOtherFramesMenuBar)
{
    // Created first and kept open on purpose: a page that looked for just any menu bar instead of
    // its own frame's would find this one.
    CCustHostFrame* pOther = CreateHostFrame();  // has a menu bar
    ASSERT_NE(pOther, (CCustHostFrame*)NULL);
    CRAZPContextMenuManager manager;
    g_pContextMenuManager = &manager;
    // Allocated with new and not deleted below, because an MFC frame window deletes itself when
    // its window is destroyed.
    CRAZPFrameWnd* pFrame = new CRAZPFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("No menu bar"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 440, 400, 600)));

    CRAZPToolbarCustomize* pSheet = OpenSheet(pFrame);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    CRAZPMenuPage* pPage = pSheet->GetMenuPage();
    ASSERT_GE(pSheet->GetPageIndex((CPropertyPage*)pPage), 0) << "a context-menu manager brings the page";
    ActivatePage(pSheet, pPage);
    // With no bar to edit, the menu list and its reset button are disabled and the description
    // shows a text of its own.
    EXPECT_EQ(pPage->GetMenuBar(), (CRAZPMenuBar*)NULL);
    EXPECT_FALSE(pPage->m_wndMenuesList.IsWindowEnabled());
    EXPECT_FALSE(pPage->GetDlgItem(16624)->IsWindowEnabled());
    EXPECT_EQ(TextOf(pPage->GetDlgItem(16506)), LoadText(16007));
    EXPECT_FALSE(pPage->m_wndContextMenus.IsWindowEnabled()) << "no registered menu";
    CloseSheet();

    EXPECT_EQ(pOther->m_wndMenuBar.GetMenu(), pOther->m_wndMenuBar.GetDefaultMenu());

    // The other frame's own page: its default menu, without an application
    // main window to take the icon from.
    ASSERT_EQ(AfxGetMainWnd(), (CWnd*)NULL);
    pSheet = OpenSheet(pOther);
    ASSERT_NE(pSheet, (CRAZPToolbarCustomize*)NULL);
    pPage = pSheet->GetMenuPage();
    ActivatePage(pSheet, pPage);
    EXPECT_EQ(pPage->GetMenuBar(), &pOther->m_wndMenuBar);
    // Only the default menu is listed, as no document types add entries here.
    EXPECT_EQ(pPage->m_wndMenuesList.GetCount(), 1);
    EXPECT_EQ(pPage->m_wndMenuesList.GetCurSel(), 0);
    EXPECT_EQ(TextOf(pPage->GetDlgItem(16506)), LoadText(16107));
    EXPECT_EQ(pPage->m_wndIcon.GetIcon(), (HICON)NULL);
    CloseSheet();
    pFrame->DestroyWindow();
    // The manager is a local of this test, so the global must let go of it before the function
    // returns.
    g_pContextMenuManager = NULL;
    DestroyHostFrame(pOther);
}

}  // namespace
