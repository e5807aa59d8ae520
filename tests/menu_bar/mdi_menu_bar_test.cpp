// The menu bar of an MDI frame: the maximised child's icon and window buttons,
// its saved state per template menu and the menu reset of the templates.
#include "menu_bar_host.h"
#include "mdi_menu_host.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPRegistry.h"
#include "RAZPCommandManager.h"
#include "screenshot.h"

// Runs a live MDI frame with two document templates and a custom menu bar, and checks what the bar
// does while a child is maximised, restored, saved, reset or clicked. The fixture builds the
// application object, frame and bar afresh for each test. A test opens a child through a template,
// changes its state and lets messages run. It then reads the bar's button list, rectangles, screen
// pixels or registry keys. Static settings of the child class and the toolbar class outlive a
// single test, so they have to be put back.
MENU_BAR_TEST_IMPLEMENT_MDI_CHILD()

namespace ORVISK_TEST_FILE {

using namespace menu_bar_test;

// The trailing backslash matters, because key names are appended to this string directly. TearDown
// deletes the same key, spelled out there without the backslash, so the two strings must be
// changed together.
const TCHAR kMdiProfile[] = _T("Software\\OrviskTests\\MdiMenuBar\\");

class CMbDoc : public CDocument
{
    DECLARE_DYNCREATE(CMbDoc)
};
// The template creates documents, frames and views from their runtime classes, which works only
// for classes with dynamic creation.
IMPLEMENT_DYNCREATE(CMbDoc, CDocument)

class CMbView : public CView
{
    DECLARE_DYNCREATE(CMbView)
public:
    // CView declares OnDraw as pure virtual, so the view needs an override before it can be
    // created at all.
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(rect);
        pDC->FillSolidRect(rect, RGB(230, 240, 255));
    }
};
IMPLEMENT_DYNCREATE(CMbView, CView)

class CMbApp : public CWinApp
{
public:
    CMbApp() : CWinApp("Menu bar test") {}
};

class MdiMenuBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These statics are shared by all children and survive a test.
        // TheChildsStylesChooseTheButtons ends with WS_SYSMENU still set for removal, and without
        // this reset the next test's children would get neither icon nor window buttons.
        CMbChild::s_dwRemoveStyle = 0;
        CMbChild::s_bGrayClose = FALSE;
        m_pDocTemplate = new CMultiDocTemplate(IDR_MB_DOC, RUNTIME_CLASS(CMbDoc), RUNTIME_CLASS(CMbChild),
                                               RUNTIME_CLASS(CMbView));
        // From here on the application owns the template, which is why TearDown does not delete
        // it.
        m_app.AddDocTemplate(m_pDocTemplate);
        m_pOtherTemplate = new CMultiDocTemplate(IDR_MB_OTHERDOC, RUNTIME_CLASS(CMbDoc), RUNTIME_CLASS(CMbChild),
                                                 RUNTIME_CLASS(CMbView));
        m_app.AddDocTemplate(m_pOtherTemplate);
        m_pFrame = new CMbFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MB_MAIN, WS_POPUP | WS_BORDER | WS_CLIPCHILDREN | WS_VISIBLE));
        m_app.m_pMainWnd = m_pFrame;
        m_pFrame->SetWindowPos(NULL, 40, 40, 640, 420, SWP_NOZORDER);
        m_pBar = new CMbMenuBar;
        ASSERT_TRUE(m_pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE881));
        GiveMenuToBar(m_pFrame, m_pBar, IDR_MB_MAIN);
        m_pFrame->m_pBar = m_pBar;
        m_pFrame->PlaceBar();
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
        Pump(50);
    }
    void TearDown() override
    {
        // Documents are closed while the frame still exists, so the children go before their
        // parent window. Pumping afterwards lets messages posted by the closing run before the
        // frame is destroyed.
        m_app.CloseAllDocuments(TRUE);
        Pump(20);
        if (::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        // Cleared before the last pump and idle call so that MFC does not reach for the destroyed
        // frame through the application object. An idle count of 1 then lets MFC release its
        // temporary handle wrappers.
        m_app.m_pMainWnd = NULL;
        Pump(30);
        m_app.OnIdle(1);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\OrviskTests\\MdiMenuBar");
    }
    // Opens a new, empty document (a NULL path means no file) and finds the child frame through
    // the document's first view. Returns NULL if the document could not be created or the frame is
    // not a CMbChild, so callers assert the result before using it.
    CMbChild* OpenChild(CMultiDocTemplate* pTemplate)
    {
        CDocument* pDoc = pTemplate->OpenDocumentFile(NULL);
        Pump(50);
        if (pDoc == NULL)
            return NULL;
        POSITION pos = pDoc->GetFirstViewPosition();
        CView* pView = pDoc->GetNextView(pos);
        return DYNAMIC_DOWNCAST(CMbChild, pView->GetParentFrame());
    }
    struct SlotPixels
    {
        int nPainted;  // pixels other than the bar's background
        int nRed;      // pure red ones
    };
    // Pixels of the system-menu slot (the first button) as the screen shows them.
    SlotPixels IconSlotPixels()
    {
        // The whole bar is repainted first, so that the capture cannot hold pixels from an earlier
        // state.
        m_pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        Pump(50);
        const orvisk_test::Image image = orvisk_test::CaptureWindow(m_pBar->GetSafeHwnd());
        CRect rectIcon = m_pBar->GetButton(0)->m_rect;
        CRect rectWindow, rectBarClient;
        m_pBar->GetWindowRect(rectWindow);
        m_pBar->GetClientRect(rectBarClient);
        m_pBar->ClientToScreen(rectBarClient);
        // Button rectangles are relative to the bar's client area, while the captured image starts
        // at the window's corner. The shift is the gap between the two: with the window at (40,
        // 70) and the client area at (42, 72) on screen, the slot moves by (2, 2).
        rectIcon.OffsetRect(rectBarClient.left - rectWindow.left, rectBarClient.top - rectWindow.top);
        // The reference colour is taken two pixels to the right of the slot, near its top, where
        // plain bar background is expected. Anything drawn at that spot would spoil both the
        // reference and the count.
        const COLORREF clrBack = image.ColorAt(rectIcon.right + 2, rectIcon.top + 1);
        SlotPixels pixels = {0, 0};
        for (int y = rectIcon.top; y < rectIcon.bottom && y < image.height; y++)
            for (int x = rectIcon.left; x < rectIcon.right && x < image.width; x++)
            {
                // Each comparison adds 0 or 1. The match is exact, so a pixel blended at an icon's
                // edge counts as painted but not as red.
                pixels.nPainted += image.ColorAt(x, y) != clrBack;
                pixels.nRed += image.ColorAt(x, y) == RGB(255, 0, 0);
            }
        return pixels;
    }
    // Collects the commands in bar order, so comparing the result checks the sequence of the
    // window buttons as well as their presence. Menu items and the icon fail the downcast and are
    // skipped; an empty vector means there are no window buttons.
    std::vector<UINT> SysCommandsOnBar()
    {
        std::vector<UINT> v;
        for (int i = 0; i < m_pBar->GetCount(); i++)
            if (CRAZPToolbarMenuButtonsButton* p = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButtonsButton, m_pBar->GetButton(i)))
                v.push_back(p->GetSysCommand());
        return v;
    }
    CMbApp m_app;
    CMultiDocTemplate* m_pDocTemplate = NULL;
    CMultiDocTemplate* m_pOtherTemplate = NULL;
    CMbFrame* m_pFrame = NULL;
    CMbMenuBar* m_pBar = NULL;
};

TEST_F(MdiMenuBarTest, AMaximisedChildPutsItsIconFirstAndItsWindowButtonsLast)
{
    CMbChild* pChild = OpenChild(m_pDocTemplate);
    ASSERT_NE(pChild, nullptr);
    // With a child open, the bar shows the menu of the child's template instead of the frame's
    // own.
    EXPECT_EQ(m_pBar->GetMenu(), m_pDocTemplate->m_hMenuShared);
    EXPECT_FALSE(m_pBar->IsMaximizeMode());
    // FALSE sets the small icon. The cases without one have their own test below.
    pChild->SetIcon(::LoadIcon(NULL, IDI_APPLICATION), FALSE);
    pChild->MDIMaximize();
    Pump(100);
    ASSERT_TRUE(m_pBar->IsMaximizeMode());
    ASSERT_NE(m_pBar->GetSystemMenuButton(), nullptr);
    EXPECT_EQ(m_pBar->GetButton(0), (CRAZPToolbarButton*)m_pBar->GetSystemMenuButton());
    EXPECT_EQ(m_pBar->GetButton(0)->m_rect.Width(), ::GetSystemMetrics(SM_CXMENUSIZE));
    EXPECT_EQ(SysCommandsOnBar(), (std::vector<UINT>{SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));
    // The window buttons sit at the right edge, last one flush.
    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    CRAZPToolbarButton* pClose = m_pBar->GetButton(m_pBar->GetCount() - 1);
    EXPECT_EQ(pClose->m_rect.right, rectClient.right);
    EXPECT_EQ(pClose->m_rect.Size(), m_pBar->GetMDIButtonSize());
    orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "menu-bar-mdi-maximised");
    // The icon is drawn inside its button, at its left edge.
    EXPECT_GE(IconSlotPixels().nPainted, 20);

    // Left from the first menu item wraps to the last menu item, never onto a window button.
    m_pBar->SetFocus();
    Pump(30);
    // Button 0 is the child's icon, so keyboard focus has to start on button 1, the first menu
    // item.
    EXPECT_EQ(m_pBar->GetHighlightedButton(), m_pBar->GetButton(1));
    orvisk_test::PressKey(VK_LEFT);
    Pump(60);
    // The bar holds the icon, the menu items and three window buttons. With 4 items the count is
    // 8, the items are buttons 1 to 4, and the last one is 8 - 4 = 4.
    EXPECT_EQ(m_pBar->GetHighlightedButton(), m_pBar->GetButton(m_pBar->GetCount() - 4));
    orvisk_test::PressKey(VK_RIGHT);
    Pump(60);
    EXPECT_EQ(m_pBar->GetHighlightedButton(), m_pBar->GetButton(1));
    orvisk_test::PressKey(VK_ESCAPE);
    Pump(30);

    // Clicking close sends SC_CLOSE to the active child, which closes.
    HWND hwndChild = pChild->GetSafeHwnd();
    // The window handle was saved beforehand because a child frame deletes itself on closing,
    // which leaves pChild unusable after this click.
    ClickAt(ButtonCenter(m_pBar, pClose));
    Pump(100);
    EXPECT_FALSE(::IsWindow(hwndChild));
    EXPECT_FALSE(m_pBar->IsMaximizeMode());
    EXPECT_TRUE(SysCommandsOnBar().empty());
}

// A solid red icon of the given size.
HICON MakeRedIcon(int cx)
{
    // One memory DC fills both bitmaps in turn: red into the colour bitmap, then zeros into the
    // mask. The old bitmap is selected back before the clean-up, since GDI cannot delete a bitmap
    // that is still selected into a DC.
    HDC hdcScreen = ::GetDC(NULL);
    HBITMAP hbmColor = ::CreateCompatibleBitmap(hdcScreen, cx, cx);
    HBITMAP hbmMask = ::CreateBitmap(cx, cx, 1, 1, NULL);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbmColor);
    const RECT rect = {0, 0, cx, cx};
    ::SetBkColor(hdc, RGB(255, 0, 0));
    ::ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &rect, NULL, 0, NULL);
    ::SelectObject(hdc, hbmMask);
    ::PatBlt(hdc, 0, 0, cx, cx, BLACKNESS);  // opaque everywhere
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    // TRUE asks for an icon rather than a cursor, and the hot spot is then ignored.
    // CreateIconIndirect copies both bitmaps, so they are deleted here, while the returned icon
    // belongs to the caller, who must destroy it.
    ICONINFO info = {TRUE, 0, 0, hbmMask, hbmColor};
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hbmMask);
    ::DeleteObject(hbmColor);
    return hIcon;
}

// The slot shows the icon the child's caption shows: the standard one for a
// child without an icon, the window's large icon drawn small when it has only that.
TEST_F(MdiMenuBarTest, AMaximisedChildWithoutASmallIconStillShowsAnIconInTheSlot)
{
    struct Case
    {
        const char* name;
        bool bLargeRedIcon;
    };
    const Case cases[] = {{"no icon of its own", false}, {"only a large icon", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMbChild* pChild = OpenChild(m_pDocTemplate);
        ASSERT_NE(pChild, nullptr);
        // Red makes the source of the picture recognisable. In the first case any painted pixels
        // will do, but in the second at least 20 must be pure red, which proves that the child's
        // own icon was used and not a standard one.
        HICON hIcon = c.bLargeRedIcon ? MakeRedIcon(::GetSystemMetrics(SM_CXICON)) : NULL;
        if (hIcon != NULL)
            pChild->SetIcon(hIcon, TRUE);
        pChild->MDIMaximize();
        ASSERT_TRUE(PumpUntil([&] { return m_pBar->IsMaximizeMode(); }, 5000));
        ASSERT_NE(m_pBar->GetSystemMenuButton(), nullptr);
        const SlotPixels pixels = IconSlotPixels();
        EXPECT_GE(pixels.nPainted, 20);
        if (c.bLargeRedIcon)
        {
            EXPECT_GE(pixels.nRed, 20);
        }
        m_app.CloseAllDocuments(TRUE);
        Pump(50);
        // The icon is destroyed only after the documents are closed, because the child's window
        // refers to it until then.
        if (hIcon != NULL)
            ::DestroyIcon(hIcon);
    }
}

// A drop in maximize mode: never before the child's icon, and a point over
// the window buttons inserts before them, the mark at the last menu item.
TEST_F(MdiMenuBarTest, DropsInMaximizeModeGoNeitherBeforeTheIconNorAmongTheWindowButtons)
{
    CMbChild* pChild = OpenChild(m_pDocTemplate);
    ASSERT_NE(pChild, nullptr);
    pChild->MDIMaximize();
    Pump(100);
    ASSERT_TRUE(m_pBar->IsMaximizeMode());
    ASSERT_EQ(SysCommandsOnBar(), (std::vector<UINT>{SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));
    const int nCount = m_pBar->GetCount();
    // For 4 menu items the count is 8: the icon is 0, the items are 1 to 4 and the window buttons
    // start at 5.
    const int iFirstWindowButton = nCount - 3;
    const CRect rectIcon = m_pBar->GetButton(0)->m_rect;
    const CRect rectLastItem = m_pBar->GetButton(iFirstWindowButton - 1)->m_rect;
    CRect rectDrag;
    // A point just inside the icon's left edge would mean inserting before button 0. The answer -1
    // refuses the drop.
    EXPECT_EQ(m_pBar->FindDropIndex(CPoint(rectIcon.left + 1, rectIcon.CenterPoint().y), rectDrag), -1);
    for (int i = iFirstWindowButton; i < nCount; i++) {
        SCOPED_TRACE(i);
        const CRect rectButton = m_pBar->GetButton(i)->m_rect;
        // Emptied on every pass so that a mark left by the previous button cannot satisfy the
        // check below.
        rectDrag.SetRectEmpty();
        // The right edge of a button normally means inserting after it, as the last check of this
        // test shows for button 1. Over the close button that would give nCount; here each window
        // button must give the index of the first one instead.
        EXPECT_EQ(m_pBar->FindDropIndex(CPoint(rectButton.right - 1, rectButton.CenterPoint().y), rectDrag),
                  iFirstWindowButton);
        // PtInRect excludes the right and bottom edges, so the mark has to start at or before the
        // last item's right edge and reach beyond it.
        EXPECT_TRUE(rectDrag.PtInRect(CPoint(rectLastItem.right, rectLastItem.CenterPoint().y)))
            << rectDrag.left << "," << rectDrag.top << "," << rectDrag.right << "," << rectDrag.bottom;
    }
    // Between two menu items the toolbar's own answer stands.
    const CRect rectFirst = m_pBar->GetButton(1)->m_rect;
    EXPECT_EQ(m_pBar->FindDropIndex(CPoint(rectFirst.right - 1, rectFirst.CenterPoint().y), rectDrag), 2);
}

// A maximised child's window lies in the MDI client below the menu bar: its
// client area starts where the bar ends.
TEST_F(MdiMenuBarTest, AMaximisedChildStartsBelowTheMenuBar)
{
    CMbChild* pChild = OpenChild(m_pDocTemplate);
    ASSERT_NE(pChild, nullptr);
    pChild->MDIMaximize();
    Pump(100);
    ASSERT_TRUE(m_pBar->IsMaximizeMode());
    CRect rectBar, rectClient, rectChild;
    m_pBar->GetWindowRect(rectBar);
    ::GetWindowRect(m_pFrame->m_hWndMDIClient, rectClient);
    // The client area is measured, not the window, because the borders of a maximised MDI child
    // extend beyond the area it fills.
    pChild->GetClientRect(rectChild);
    pChild->ClientToScreen(rectChild);
    EXPECT_EQ(rectClient.top, rectBar.bottom);
    EXPECT_GE(rectChild.top, rectBar.bottom);
}

TEST_F(MdiMenuBarTest, TheChildsStylesChooseTheButtons)
{
    struct Case
    {
        DWORD dwRemove;
        BOOL bGrayClose;
        std::vector<UINT> buttons;
        BOOL bIcon;
        BOOL bCloseDisabled;
    };
    // Without a minimise box only that button is missing. A grayed close item keeps its button but
    // disables it. Without WS_SYSMENU there is neither an icon nor any window button.
    const Case cases[] = {
        {WS_MINIMIZEBOX, FALSE, {SC_RESTORE, SC_CLOSE}, TRUE, FALSE},
        {0, TRUE, {SC_MINIMIZE, SC_RESTORE, SC_CLOSE}, TRUE, TRUE},
        {WS_SYSMENU, FALSE, {}, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        CMbChild::s_dwRemoveStyle = c.dwRemove;
        CMbChild::s_bGrayClose = c.bGrayClose;
        CMbChild* pChild = OpenChild(m_pDocTemplate);
        ASSERT_NE(pChild, nullptr);
        pChild->MDIMaximize();
        Pump(100);
        EXPECT_EQ(SysCommandsOnBar(), c.buttons);
        EXPECT_EQ(m_pBar->GetSystemMenuButton() != NULL, c.bIcon);
        if (c.bCloseDisabled) {
            CRAZPToolbarButton* pClose = m_pBar->GetButton(m_pBar->GetCount() - 1);
            EXPECT_TRUE(pClose->m_nStyle & 0x40000);
            // A double-click on the icon does not close a child whose close item is grayed.
            HWND hwnd = pChild->GetSafeHwnd();
            // The last argument asks for a double-click. DoubleClickingTheIconClosesTheChild shows
            // the same gesture closing a child whose close item is enabled.
            ClickAt(ButtonCenter(m_pBar, m_pBar->GetButton(0)), 2);
            Pump(150);
            orvisk_test::PressKey(VK_ESCAPE);
            Pump(50);
            EXPECT_TRUE(::IsWindow(hwnd));
        }
        m_app.CloseAllDocuments(TRUE);
        Pump(50);
    }
}

// Context help over a maximized child's window buttons asks for the help of
// their system commands.
TEST_F(MdiMenuBarTest, TheWindowButtonsAnswerTheHelpIdsOfTheirSystemCommands)
{
    CMbChild* pChild = OpenChild(m_pDocTemplate);
    ASSERT_NE(pChild, nullptr);
    pChild->MDIMaximize();
    Pump(100);
    ASSERT_EQ(SysCommandsOnBar(), (std::vector<UINT>{SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));
    // MFC numbers a system command as 0xEF00 + ((command - 0xF000) >> 4), and help ids for
    // commands add 0x10000. SC_RESTORE is 0xF120, so 0x120 >> 4 = 0x12 and the help id is 0x1EF12.
    const struct
    {
        UINT uiSysCommand;
        LRESULT lHelpId;
    } cases[] = {{SC_MINIMIZE, 0x1EF02}, {SC_RESTORE, 0x1EF12}, {SC_CLOSE, 0x1EF06}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uiSysCommand);
        CRAZPToolbarButton* pButton = NULL;
        for (int i = 0; i < m_pBar->GetCount(); i++)
            if (CRAZPToolbarMenuButtonsButton* p = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButtonsButton, m_pBar->GetButton(i)))
                if (p->GetSysCommand() == c.uiSysCommand)
                    pButton = p;
        ASSERT_NE(pButton, nullptr);
        const CPoint pt = pButton->m_rect.CenterPoint();
        // WM_HELPHITTEST takes client coordinates, which is what the button rectangles already
        // hold, so the point needs no conversion.
        EXPECT_EQ(m_pBar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y)), c.lHelpId);
    }
}

TEST_F(MdiMenuBarTest, WindowButtonsTheBarRefusesAreNeitherKeptNorCounted)
{
    // The window buttons carry no command: refusing command 0 refuses them.
    CRAZPToolBar::m_lstUnpermittedCommands.AddTail(0u);
    // The refusal list is static and already filled when the child is maximised, so it applies as
    // the buttons are being added. It must be emptied again before the test ends, or later tests
    // would lose their window buttons too.
    CMbChild* pChild = OpenChild(m_pDocTemplate);
    ASSERT_NE(pChild, nullptr);
    pChild->MDIMaximize();
    Pump(100);
    EXPECT_TRUE(SysCommandsOnBar().empty());
    // The bar's own tally is checked besides the list, since a refused insertion could leave it
    // ahead of the buttons really present.
    EXPECT_EQ(0, m_pBar->GetMDIButtonCount());
    // Restored while the refusal still holds, so that leaving maximize mode is tested with no
    // window buttons to take away.
    pChild->MDIRestore();
    Pump(100);
    CRAZPToolBar::m_lstUnpermittedCommands.RemoveAll();
    EXPECT_FALSE(m_pBar->IsMaximizeMode());
    m_app.CloseAllDocuments(TRUE);
    Pump(50);
}

TEST_F(MdiMenuBarTest, DoubleClickingTheIconClosesTheChild)
{
    CMbChild* pChild = OpenChild(m_pDocTemplate);
    ASSERT_NE(pChild, nullptr);
    pChild->MDIMaximize();
    Pump(100);
    ASSERT_NE(m_pBar->GetSystemMenuButton(), nullptr);
    HWND hwnd = pChild->GetSafeHwnd();
    ClickAt(ButtonCenter(m_pBar, m_pBar->GetButton(0)), 2);
    Pump(200);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(MdiMenuBarTest, RestoringOrSettingTheSameMenuAgainRemovesTheButtons)
{
    CMbChild* pChild = OpenChild(m_pDocTemplate);
    ASSERT_NE(pChild, nullptr);
    const int nItems = m_pBar->GetCount();
    pChild->MDIMaximize();
    Pump(100);
    // The four extra buttons are the icon and the minimise, restore and close buttons.
    ASSERT_EQ(m_pBar->GetCount(), nItems + 4);
    m_pBar->CreateFromMenu(m_pBar->GetMenu());
    EXPECT_FALSE(m_pBar->IsMaximizeMode());
    EXPECT_EQ(m_pBar->GetCount(), nItems);

    // The child itself is still maximised, so maximising it again would change nothing. The mode
    // is switched on directly to get the buttons back before the restore is tested.
    m_pBar->SetMaximizeMode(TRUE, pChild);
    ASSERT_EQ(m_pBar->GetCount(), nItems + 4);
    pChild->MDIRestore();
    Pump(100);
    EXPECT_FALSE(m_pBar->IsMaximizeMode());
    EXPECT_EQ(m_pBar->GetCount(), nItems);
}

TEST_F(MdiMenuBarTest, MovedWindowButtonsLeaveEveryMenuItemWhenMaximizeModeEnds)
{
    CMbChild* pChild = OpenChild(m_pDocTemplate);
    ASSERT_NE(pChild, nullptr);
    const std::vector<CString> items = ButtonTexts(m_pBar);
    pChild->MDIMaximize();
    Pump(100);
    // Customizing moved the close button into the middle of the menu items.
    const int iClose = m_pBar->GetCount() - 1;
    CRAZPToolbarMenuButtonsButton closeCopy;
    // A copy is taken before the original is removed. Index 2 puts it right after the first menu
    // item, as the icon is 0 and that item is 1. Ending the mode by dropping the last three
    // buttons would now delete a menu item and leave the close button behind.
    closeCopy.CopyFrom(*m_pBar->GetButton(iClose));
    m_pBar->RemoveButton(iClose);
    m_pBar->InsertButtonCopy(closeCopy, 2);
    pChild->MDIRestore();
    Pump(100);
    EXPECT_EQ(ButtonTexts(m_pBar), items);
}

TEST_F(MdiMenuBarTest, TemplateMenusAreStoredUnderTheirResourceIdsWithoutWindowButtons)
{
    CMbChild* pChild = OpenChild(m_pDocTemplate);
    ASSERT_NE(pChild, nullptr);
    pChild->MDIMaximize();
    Pump(100);
    const int nWithButtons = m_pBar->GetCount();
    EXPECT_TRUE(m_pBar->SaveState(kMdiProfile, 3));
    // Saving must not disturb the live bar: the window buttons stay out of the stored set yet
    // remain on screen.
    EXPECT_EQ(m_pBar->GetCount(), nWithButtons);
    EXPECT_TRUE(m_pBar->IsMaximizeMode());

    auto keyExists = [](const CString& strKey) {
        HKEY hKey = NULL;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(hKey);
        return true;
    };
    // The key ends in the index passed to SaveState followed by the menu's resource id in hex, so
    // index 3 and id 0x81 give 381.
    EXPECT_TRUE(keyExists(CString(kMdiProfile) + _T("RAZToolBar-381")));  // 129 = 0x81
    // The other template's menu was never shown: it has no set to store.
    EXPECT_FALSE(keyExists(CString(kMdiProfile) + _T("RAZToolBar-382")));
    EXPECT_TRUE(keyExists(CString(kMdiProfile) + _T("RAZToolBar-30")));

    // Loaded back, the template's set has no window buttons of its own.
    m_pBar->SetMaximizeMode(FALSE);
    // Maximize mode is switched off before loading, so any window button found afterwards could
    // only have come from the stored set.
    EXPECT_TRUE(m_pBar->LoadState(kMdiProfile, 3));
    for (int i = 0; i < m_pBar->GetCount(); i++)
        EXPECT_FALSE(m_pBar->IsMDIChildButton(m_pBar->GetButton(i))) << i;
    // The menu without a stored set is rebuilt from itself and announced.
    EXPECT_EQ(m_pFrame->m_resetMenus, (std::vector<UINT>{IDR_MB_OTHERDOC}));
}

TEST_F(MdiMenuBarTest, TheResetReloadsEveryTemplateMenuAndHandsItToTheChildren)
{
    CMbChild* pChild = OpenChild(m_pDocTemplate);
    ASSERT_NE(pChild, nullptr);
    HMENU hOldShared = m_pDocTemplate->m_hMenuShared;
    HMENU hOldOther = m_pOtherTemplate->m_hMenuShared;
    HMENU hOldDefault = m_pBar->GetDefaultMenu();
    // Removing the first button gives the reset something visible to undo; the last check looks
    // for its text again.
    m_pBar->RemoveButton(0);
    EXPECT_TRUE(m_pBar->RestoreOriginalState());
    EXPECT_NE(m_pDocTemplate->m_hMenuShared, hOldShared);
    EXPECT_NE(m_pOtherTemplate->m_hMenuShared, hOldOther);
    // The old handles must be dead as well as different, otherwise every reset would leak a set of
    // menus.
    EXPECT_FALSE(::IsMenu(hOldShared));
    EXPECT_FALSE(::IsMenu(hOldOther));
    EXPECT_FALSE(::IsMenu(hOldDefault));
    // The child keeps its own copy of the menu handle. If only the template were updated, the
    // child would go on holding a destroyed menu.
    EXPECT_EQ(pChild->m_hMenuShared, m_pDocTemplate->m_hMenuShared);
    EXPECT_EQ(m_pBar->GetMenu(), m_pDocTemplate->m_hMenuShared);
    EXPECT_EQ(ButtonTexts(m_pBar)[0], CString(_T("&File")));
}

TEST_F(MdiMenuBarTest, RestoringDefaultImagesReachesTheSetOfEveryMenu)
{
    // The default menu's set and both templates' sets are in the hash.
    HMENU hDefault = m_pBar->GetMenu();
    ASSERT_NE(OpenChild(m_pDocTemplate), nullptr);
    ASSERT_NE(OpenChild(m_pOtherTemplate), nullptr);
    // The child opened last is active, so the other two sets are off screen when the images are
    // restored. That is the case this test is about.
    ASSERT_EQ(m_pBar->GetMenu(), m_pOtherTemplate->m_hMenuShared);

    CRAZPToolBar::m_DefaultImages.SetAt(ID_MB_NEW, 4);
    m_pBar->RestoreDefaultImages();
    EXPECT_EQ(m_pBar->GetMenu(), m_pOtherTemplate->m_hMenuShared);
    // A set that was not restored would load without an image of its own.
    CRAZPToolBar::m_DefaultImages.RemoveKey(ID_MB_NEW);
    // With the default entry and the command images both gone, image 4 can come only from what was
    // stored in each menu's set.
    CRAZPCommandManager::GetCommandManager()->ClearAllCmdImages();

    // Each menu's File > New has its default image.
    auto newItem = [this]() -> CRAZPToolbarButton* {
        // No child is maximised here, so button 0 is the File menu and not an icon.
        CRAZPToolbarMenuButton* pFile = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, m_pBar->GetButton(0));
        if (pFile == NULL)
            return NULL;
        for (POSITION pos = pFile->GetCommands().GetHeadPosition(); pos != NULL;) {
            CRAZPToolbarButton* p = (CRAZPToolbarButton*)pFile->GetCommands().GetNext(pos);
            if (p->m_nID == ID_MB_NEW)
                return p;
        }
        return NULL;
    };
    for (HMENU hMenu : {m_pOtherTemplate->m_hMenuShared, m_pDocTemplate->m_hMenuShared, hDefault}) {
        m_pBar->CreateFromMenu(hMenu);
        CRAZPToolbarButton* pNew = newItem();
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pNew->m_iImage, 4) << (void*)hMenu;
    }
    // The command manager is shared by the whole process, so its images are cleared again for the
    // tests that follow.
    CRAZPCommandManager::GetCommandManager()->ClearAllCmdImages();
}

TEST_F(MdiMenuBarTest, AHundredMaximiseAndRestoreCyclesLeaveNothingBehind)
{
    CMbChild* pChild = OpenChild(m_pDocTemplate);
    ASSERT_NE(pChild, nullptr);
    Pump(30);
    const int nCount = m_pBar->GetCount();
    for (int i = 0; i < 100; i++) {
        // The bar is switched directly, without resizing the child, so the loop exercises just the
        // adding and removing of buttons. A single button left behind per cycle would raise the
        // count by 100.
        m_pBar->SetMaximizeMode(TRUE, pChild, FALSE);
        m_pBar->SetMaximizeMode(FALSE, NULL, FALSE);
    }
    EXPECT_EQ(m_pBar->GetCount(), nCount);
}

}  // namespace
