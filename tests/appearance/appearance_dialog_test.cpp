// The button appearance dialog: the constructor's choices, radio buttons and
// enabling rules, OK's checks and results, the user image list (layout,
// scrolling, keys), new and edited images through the image editor, read-only
// strips, the toolbar commands that open the dialog, and a user tool's button.
#include "RAZPButtonAppearanceDlg.h"
#include "RAZPCommandManager.h"
#include "RAZPFrameWnd.h"
#include "RAZPGlobalData.h"
#include "RAZPImageEditDlg.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsManager.h"
#include "RAZPPopupMenu.h"
#include <afxole.h>

#include <gtest/gtest.h>

#include <fstream>
#include <atomic>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "dialog_catcher.h"
#include "modal_driver.h"
#include "screenshot.h"

namespace ORVISK_TEST_FILE {

using namespace appearance_test;

// SetUp maps ID_STD to toolbar image 1 and removes any mapping of ID_NO_IMAGE. ID_MENU is the
// command whose menu image the tests switch off or set through the command manager.
enum
{
    ID_STD = 6001,      // has a default image
    ID_NO_IMAGE = 6002, // has none
    ID_MENU = 6003,
};

// Enough images to make the list scroll. As indexes start at 0, this is also the index a newly
// added image gets.
const int kUserImages = 40;

// RGB keeps the low byte of each part, so the values wrap: image 13 is (4, 251, 128). The colours
// stay distinct over the 40 images, and the constant 128 keeps them different from the black that
// the editor tests draw.
COLORREF UserImageColor(int i)
{
    return RGB(20 * i, 255 - 20 * i, 128);
}

// A 24-bit BMP strip of n 16 x 15 images, image i filled with its colour.
std::string WriteStrip(const char* name, int n)
{
    char szDir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szDir);
    // A run that was cut short may have left the file read-only. The attribute is reset before
    // writing, since the stream could not open the file otherwise.
    const std::string path = std::string(szDir) + name;
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    const int cx = 16 * n, cy = 15;
    // BMP rows are padded to a multiple of 4 bytes. One image row takes 16 * 3 = 48 bytes, so
    // these strips need no padding, but a width that is no multiple of 4 would.
    const int nRow = ((cx * 3) + 3) & ~3;
    std::vector<unsigned char> data((size_t)(nRow * cy), 0);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
        {
            // The colour depends on x alone, so it makes no difference that a BMP with positive
            // height stores its bottom row first.
            const COLORREF clr = UserImageColor(x / 16);
            unsigned char* p = &data[(size_t)(y * nRow + x * 3)];
            // 24-bit BMP pixels are stored as blue, green, red.
            p[0] = GetBValue(clr);
            p[1] = GetGValue(clr);
            p[2] = GetRValue(clr);
        }
    BITMAPFILEHEADER bfh = {};
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = cx;
    bih.biHeight = cy;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biSizeImage = (DWORD)data.size();
    bfh.bfType = 0x4D42;
    // A 24-bit bitmap needs no colour table, so the pixels follow straight after the two headers.
    bfh.bfOffBits = sizeof(bfh) + sizeof(bih);
    bfh.bfSize = bfh.bfOffBits + (DWORD)data.size();
    // The stream closes when the function returns, so the file is complete by the time a caller
    // loads it.
    std::ofstream f(path, std::ios::binary);
    f.write((const char*)&bfh, sizeof(bfh));
    f.write((const char*)&bih, sizeof(bih));
    f.write((const char*)data.data(), (std::streamsize)data.size());
    return path;
}

// The colour of an image of a strip at (8, 7).
COLORREF StripPixel(CRAZPToolBarImages& images, int iImage, int x = 8, int y = 7)
{
    CClientDC dcScreen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    // The bitmap is made for the screen DC and not for dc: a fresh memory DC holds a monochrome
    // bitmap, and one made compatible with it would lose the colours.
    bmp.CreateCompatibleBitmap(&dcScreen, 16, 15);
    CBitmap* pOld = dc.SelectObject(&bmp);
    // No test expects this colour, so a failed PrepareDrawImage or a pixel left undrawn cannot
    // pass for an image colour.
    dc.FillSolidRect(0, 0, 16, 15, RGB(1, 2, 3));
    CRAZPImageDrawContext ctx;
    if (images.PrepareDrawImage(ctx))
    {
        images.Draw(&dc, 0, 0, iImage);
        images.EndDrawImage(ctx);
    }
    const COLORREF clr = dc.GetPixel(x, y);
    // The old bitmap goes back first, because a bitmap still selected into a DC cannot be deleted
    // and bmp is destroyed before dc.
    dc.SelectObject(pOld);
    return clr;
}

// Waits on the driver thread for a top-level dialog of this process other
// than the given ones, with a caption when given.
HWND WaitForDialog(DWORD dwThread, std::vector<HWND> exclude, const char* pszCaption = NULL)
{
    struct Search
    {
        std::vector<HWND>* pExclude;
        const char* pszCaption;
        HWND hwnd;
    };
    // 500 tries with 20 ms between them give the dialog about ten seconds to appear; after that
    // the caller gets NULL.
    for (int i = 0; i < 500; i++)
    {
        // The callback is a plain function pointer and cannot capture, so the exclusions, the
        // caption and the result travel through lParam. Returning FALSE ends the enumeration at
        // the first match.
        Search s = { &exclude, pszCaption, NULL };
        ::EnumThreadWindows(
            dwThread,
            [](HWND hwnd, LPARAM lParam) -> BOOL {
                Search* ps = (Search*)lParam;
                char cls[32] = {}, title[128] = {};
                ::GetClassNameA(hwnd, cls, sizeof cls);
                // InternalGetWindowText sends no WM_GETTEXT: the dialog's thread may be busy or waiting.
                WCHAR wszTitle[128] = {};
                ::InternalGetWindowText(hwnd, wszTitle, 128);
                ::WideCharToMultiByte(CP_ACP, 0, wszTitle, -1, title, sizeof title, NULL, NULL);
                // Message boxes share this window class with dialogs, which is why callers tell
                // them apart by caption or by the exclude list. A window still hidden is passed
                // over and looked at again in the next try.
                if (strcmp(cls, "#32770") != 0 || !::IsWindowVisible(hwnd))
                    return TRUE;
                for (HWND h : *ps->pExclude)
                    if (h == hwnd)
                        return TRUE;
                if (ps->pszCaption != NULL && strcmp(title, ps->pszCaption) != 0)
                    return TRUE;
                ps->hwnd = hwnd;
                return FALSE;
            },
            (LPARAM)&s);
        if (s.hwnd != NULL)
            return s.hwnd;
        ::Sleep(20);
    }
    return NULL;
}

// Picks the longest text among the box's static controls, because an icon is a static control as
// well. Without a static text the result is empty.
std::string MessageText(HWND hwndBox)
{
    std::string best;
    ::EnumChildWindows(
        hwndBox,
        [](HWND child, LPARAM lParam) -> BOOL {
            char cls[32] = {}, buf[512] = {};
            ::GetClassNameA(child, cls, sizeof cls);
            ::GetWindowTextA(child, buf, sizeof buf);
            std::string* p = (std::string*)lParam;
            if (lstrcmpiA(cls, "Static") == 0 && strlen(buf) > p->size())
                *p = buf;
            return TRUE;
        },
        (LPARAM)&best);
    return best;
}

// Answers each message box this thread opens (the dialog itself aside) with
// OK and keeps its text.
void AnswerMessageBoxes(orvisk_test::DialogCatcher& catcher, const CDialog& dlg, std::vector<std::string>& messages)
{
    // The callback keeps references to dlg and messages, so both have to outlive the catcher. The
    // tests declare the catcher last, which makes it go first.
    catcher.answer = [&dlg, &messages](HWND hwndBox) {
        // The handle is read when a window opens, not when the callback is set, because the dialog
        // has no window yet at that time. Without this test the dialog would be sent an OK of its
        // own.
        if (hwndBox == dlg.m_hWnd)
            return;
        messages.push_back(MessageText(hwndBox));
        ::PostMessage(hwndBox, WM_COMMAND, IDOK, 0);
    };
}

// Checks one of the three appearance radios (16505 image only, 16506 text
// only, 16507 image and text) and tells the dialog, as a click would.
void ChooseAppearance(HWND hwnd, int nRadio)
{
    // BM_SETCHECK neither clears the other radios nor notifies the parent, so all three are set
    // and the click is then posted by hand. As it is posted, the caller has to wait until it has
    // been handled before relying on its effect.
    for (int nID : {16505, 16506, 16507})
        ::SendMessage(::GetDlgItem(hwnd, nID), BM_SETCHECK, nID == nRadio ? BST_CHECKED : BST_UNCHECKED, 0);
    ::PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(nRadio, BN_CLICKED), (LPARAM)::GetDlgItem(hwnd, nRadio));
}

// Lets the tests compare a message box with its string resource by number, so the wording can
// change without changes here.
CString LoadString(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Gives each test a host frame, a writable strip of 40 images and a read-only strip of 3. The
// toolbar strip, the default image map and the command manager are shared by the whole process, so
// SetUp brings them to a known state and TearDown takes back the images given to commands. The
// frame is ended with DestroyWindow and not with delete, as MFC frame windows free their own
// object.
class AppearanceTest : public ::testing::Test
{
protected:
    CRAZPFrameWnd* pFrame = NULL;
    CRAZPToolBarImages userImages;
    CRAZPToolBarImages readOnlyImages;
    std::string strReadOnlyPath;
    // Driver threads search this thread's windows for dialogs; their own thread id would find
    // nothing.
    DWORD dwMainThread = 0;

    void SetUp() override
    {
        dwMainThread = ::GetCurrentThreadId();
        pFrame = new CRAZPFrameWnd;
        ASSERT_TRUE(pFrame->Create(NULL, _T("Appearance host"), WS_POPUP | WS_BORDER | WS_VISIBLE,
                                   CRect(400, 400, 800, 600)));
        // The image size is set before loading because it decides how the strip is divided: 640
        // pixels in steps of 16 make 40 images.
        userImages.SetImageSize(CSize(16, 15));
        ASSERT_TRUE(userImages.LoadFromFile(WriteStrip("razp_user_images.bmp", kUserImages).c_str()));
        ASSERT_EQ(userImages.GetCount(), kUserImages);
        ASSERT_FALSE(userImages.IsReadOnly());

        // The attribute is set between writing the strip and loading it, so that the file can be
        // written and the loaded strip then reports itself read-only.
        strReadOnlyPath = WriteStrip("razp_user_images_ro.bmp", 3);
        ::SetFileAttributesA(strReadOnlyPath.c_str(), FILE_ATTRIBUTE_READONLY);
        readOnlyImages.SetImageSize(CSize(16, 15));
        ASSERT_TRUE(readOnlyImages.LoadFromFile(strReadOnlyPath.c_str()));
        ASSERT_TRUE(readOnlyImages.IsReadOnly());

        CRAZPToolBar::m_Images.SetImageSize(CSize(16, 15));
        // The toolbar's strip is static and outlives a test, so it is loaded only when still
        // empty. Two images are needed, as ID_STD points to the second.
        if (CRAZPToolBar::m_Images.GetCount() == 0)
            CRAZPToolBar::m_Images.LoadFromFile(WriteStrip("razp_std_images.bmp", 2).c_str());
        CRAZPToolBar::m_DefaultImages.SetAt(ID_STD, 1);
        CRAZPToolBar::m_DefaultImages.RemoveKey(ID_NO_IMAGE);
        ClearCommandImages();
    }
    // Creates the dialog shown at (10, 10) and active.
    bool ShowActive(CButtonAppearanceDlg& dlg)
    {
        // Returns a result instead of asserting, because the fatal gtest macros work only in
        // functions that return void; callers wrap the call in ASSERT_TRUE.
        if (!dlg.Create(16132, pFrame))
            return false;
        dlg.SetWindowPos(&CWnd::wndTop, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        // Key presses go to the active window, so the tests that type into the list depend on
        // this.
        orvisk_test::Activate(dlg.GetSafeHwnd());
        return true;
    }
    // The command manager is global: an image a test gave a command (OK in
    // the dialog) would outlive the test and change what the next one sees.
    static void ClearCommandImages()
    {
        for (UINT nID : { (UINT)ID_STD, (UINT)ID_NO_IMAGE, (UINT)ID_MENU })
            CRAZPCommandManager::GetCommandManager()->ClearUserCmdImage(nID);
    }
    void TearDown() override
    {
        ::SetFileAttributesA(strReadOnlyPath.c_str(), FILE_ATTRIBUTE_NORMAL);
        // TearDown also runs after a SetUp that failed early. A frame whose window was not created
        // has a null handle, and IsWindow turns that away.
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        // Messages still queued by the closing windows are handled before the command images are
        // cleared.
        orvisk_test::PumpMessages(20);
        ClearCommandImages();
    }
};

// Runs action() (which opens the appearance dialog modally) on this thread
// while driver(dialog) answers the dialog from a thread of its own.
void WhileAppearanceDialog(DWORD dwThread, std::function<void()> action, std::function<void(HWND)> driver)
{
    // The action must be one that returns after the dialog has closed, so the driver has to end
    // the dialog with OK or Cancel; otherwise this call does not return.
    orvisk_test::WatchInput(dwThread);
    // The thread id in force before is kept and put back at the end, so a surrounding user of the
    // same setting is not disturbed.
    const DWORD dwOuter = orvisk_test::PumpingThreadId().exchange(dwThread);
    std::atomic<bool> bDone(false);
    std::thread t([&]() {
        // Found by its caption, so that another dialog of the same thread is not taken for it.
        HWND hwnd = WaitForDialog(dwThread, {}, "Button Appearance");
        if (hwnd != NULL)
        {
            orvisk_test::WaitForPostedHandled(hwnd);
            driver(hwnd);
        }
        // Set also when no dialog was found; without that the pumping loop below would not end.
        bDone = true;
    });
    action();
    // The driver may still be looking for a dialog that never opened: keep
    // this thread's windows answering until it gives up.
    while (!bDone)
        orvisk_test::PumpMessages(10);
    // Joining comes after the loop. A join while the driver still sends messages to this thread's
    // windows would leave both threads waiting for each other.
    t.join();
    orvisk_test::PumpingThreadId() = dwOuter;
}

// ---------------------------------------------------------------------------
// Constructor choices
// ---------------------------------------------------------------------------

TEST_F(AppearanceTest, TheConstructorsChoices)
{
    // Marks ID_MENU as a menu item without an image, which one row of the table needs. The manager
    // is global, so the last line of the test sets it back; the checks in between do not return
    // early.
    CRAZPCommandManager::GetCommandManager()->EnableMenuItemImage(ID_MENU, FALSE);
    // The first group of values describes the button, the second what the constructor should make
    // of it. A button without an image starts in user mode with index -1 and text on. A menu item
    // without an image does the same although bShowImage is set, and text below the image switches
    // the text on although bShowText is not.
    struct Case
    {
        const char* name;
        UINT nID;
        BOOL bUserImage, bLocked, bMenuMode, bTextBelow, bShowImage, bShowText;
        BOOL bUserMode;
        int iImage;
        BOOL bImage, bText;
    } cases[] = {
        { "standard image", ID_STD, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, 1, TRUE, FALSE },
        { "user image", ID_STD, TRUE, FALSE, FALSE, FALSE, TRUE, TRUE, TRUE, 4, TRUE, TRUE },
        { "no default image", ID_NO_IMAGE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, TRUE, -1, FALSE, TRUE },
        { "locked", ID_STD, FALSE, TRUE, FALSE, FALSE, TRUE, FALSE, FALSE, 1, TRUE, FALSE },
        { "menu item without image", ID_MENU, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE, TRUE, -1, FALSE, TRUE },
        { "text below", ID_STD, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, FALSE, 1, TRUE, TRUE },
    };
    for (const Case& c : cases)
    {
        // User images start at 4 and ID_STD at 1; the other commands get -1, which stands for no
        // image.
        CRAZPToolbarButton button(c.nID, c.bUserImage ? 4 : (c.nID == ID_STD ? 1 : -1), _T("Text"), c.bUserImage,
                                  c.bLocked);
        button.m_bTextBelow = c.bTextBelow;
        button.m_bShowImage = c.bShowImage;
        button.m_bShowText = c.bShowText;
        // The dialog is constructed but its window is not created, so the members show the
        // constructor's choices alone.
        CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, c.bMenuMode);
        EXPECT_EQ(dlg.m_bUserButton, c.bUserMode) << c.name;
        EXPECT_EQ(dlg.m_iImage, c.iImage) << c.name;
        EXPECT_EQ(dlg.m_bImage, c.bImage) << c.name;
        EXPECT_EQ(dlg.m_bText, c.bText) << c.name;
        EXPECT_EQ(dlg.m_pUserTool, (CRAZPUserTool*)NULL) << c.name;
    }
    CRAZPCommandManager::GetCommandManager()->EnableMenuItemImage(ID_MENU, TRUE);
}

// ---------------------------------------------------------------------------
// Radios and enabling (modeless, for inspection)
// ---------------------------------------------------------------------------

struct Controls
{
    BOOL bText, bList, bNew, bEdit, bUser, bDefault, bImageOnly;
    BOOL bDefaultChecked, bUserChecked;
};

// Needs a created window, as GetDlgItem finds no controls before that. The numbers recur in the
// tests below: 16500 is the text, 16508 the list, 16509 new, 16510 edit, 16529 the user image
// choice and 16530 the default image choice.
Controls ReadControls(CButtonAppearanceDlg& dlg)
{
    Controls c;
    c.bText = dlg.GetDlgItem(16500)->IsWindowEnabled();
    c.bList = dlg.GetDlgItem(16508)->IsWindowEnabled();
    c.bNew = dlg.GetDlgItem(16509)->IsWindowEnabled();
    c.bEdit = dlg.GetDlgItem(16510)->IsWindowEnabled();
    c.bUser = dlg.GetDlgItem(16529)->IsWindowEnabled();
    c.bDefault = dlg.GetDlgItem(16530)->IsWindowEnabled();
    c.bImageOnly = dlg.GetDlgItem(16505)->IsWindowEnabled();
    c.bDefaultChecked = dlg.IsDlgButtonChecked(16530) == BST_CHECKED;
    c.bUserChecked = dlg.IsDlgButtonChecked(16529) == BST_CHECKED;
    return c;
}

TEST_F(AppearanceTest, RadiosAndEnablingRules)
{
    // a user-image button: the list, new and edit are offered
    CRAZPToolbarButton button(ID_STD, 3, _T("&Bold\tCtrl+B"), TRUE);
    button.m_bShowImage = TRUE;
    CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, FALSE);
    // A modeless dialog lets the test read the controls on its own thread between the steps, with
    // no driver thread.
    ASSERT_TRUE(dlg.Create(16132, pFrame));
    dlg.ShowWindow(SW_SHOW);
    orvisk_test::PumpMessages(50);
    Controls c = ReadControls(dlg);
    EXPECT_TRUE(c.bUserChecked);
    EXPECT_FALSE(c.bDefaultChecked);
    EXPECT_TRUE(c.bList);
    EXPECT_TRUE(c.bNew);
    EXPECT_TRUE(c.bEdit);
    EXPECT_TRUE(c.bDefault);
    EXPECT_EQ(dlg.m_wndButtonList.GetSelectedButton()->GetImage(), 3);
    CString strText;
    dlg.GetDlgItemText(16500, strText);
    // The part after the tab, the shortcut, is left out of the text box. The OK test below shows
    // that it is put back when the text is applied.
    EXPECT_EQ(strText, CString(_T("&Bold")));
    orvisk_test::SaveWindowPng(dlg.GetSafeHwnd(), "appearance_dialog");

    // text only: the image list goes off
    dlg.CheckRadioButton(16505, 16507, 16506);
    // CheckRadioButton only moves the mark; the dialog reacts to the command. SendMessage returns
    // after the command has been handled, so the controls can be read at once.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(16506, BN_CLICKED), (LPARAM)dlg.GetDlgItem(16506)->GetSafeHwnd());
    c = ReadControls(dlg);
    EXPECT_FALSE(c.bList);
    EXPECT_FALSE(c.bNew);
    EXPECT_TRUE(c.bText);

    // image and text, then the default image
    dlg.CheckRadioButton(16505, 16507, 16507);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(16507, BN_CLICKED), (LPARAM)dlg.GetDlgItem(16507)->GetSafeHwnd());
    // This checks 16530 without clearing 16529, so the user choice going off afterwards is the
    // dialog's own doing.
    dlg.CheckDlgButton(16530, BST_CHECKED);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(16530, BN_CLICKED), (LPARAM)dlg.GetDlgItem(16530)->GetSafeHwnd());
    c = ReadControls(dlg);
    EXPECT_FALSE(c.bUserChecked);
    EXPECT_FALSE(c.bList);
    EXPECT_FALSE(dlg.m_bUserButton);
    dlg.DestroyWindow();
}

TEST_F(AppearanceTest, LockedMenuAndReadOnlyRules)
{
    // Three inputs come first, then the expected states. A locked button can change neither its
    // image nor the choice between default and user image. A menu item may not be reduced to an
    // image alone. A read-only strip can still be chosen from but takes no new image.
    struct Case
    {
        const char* name;
        BOOL bLocked, bMenuMode, bReadOnly;
        BOOL bList, bNew, bUser, bDefault, bImageOnly, bDefaultChecked;
    } cases[] = {
        { "locked", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, TRUE },
        { "menu item", FALSE, TRUE, FALSE, TRUE, TRUE, TRUE, TRUE, FALSE, FALSE },
        { "read-only strip", FALSE, FALSE, TRUE, TRUE, FALSE, TRUE, TRUE, TRUE, FALSE },
    };
    for (const Case& k : cases)
    {
        // An unlocked button starts with a user image, so the default choice is expected to be
        // unchecked there; a locked one starts with the default image.
        CRAZPToolbarButton button(ID_STD, 1, _T("Text"), !k.bLocked, k.bLocked);
        button.m_bShowImage = TRUE;
        button.m_bShowText = TRUE;
        // Index 0 exists in both strips; the read-only one has just three images.
        if (!k.bLocked)
            button.m_iUserImage = 0;
        CButtonAppearanceDlg dlg(&button, k.bReadOnly ? &readOnlyImages : &userImages, pFrame, 0, k.bMenuMode);
        ASSERT_TRUE(dlg.Create(16132, pFrame));
        orvisk_test::PumpMessages(20);
        const Controls c = ReadControls(dlg);
        EXPECT_EQ(c.bList, k.bList) << k.name;
        EXPECT_EQ(c.bNew, k.bNew) << k.name;
        EXPECT_EQ(c.bUser, k.bUser) << k.name;
        EXPECT_EQ(c.bDefault, k.bDefault) << k.name;
        EXPECT_EQ(c.bImageOnly, k.bImageOnly) << k.name;
        EXPECT_EQ(c.bDefaultChecked, k.bDefaultChecked) << k.name;
        // The table has no column for the edit button, so its state is checked here for the
        // read-only strip alone.
        if (k.bReadOnly)
        {
            EXPECT_FALSE(c.bEdit) << k.name;
        }
        dlg.DestroyWindow();
    }
}

TEST_F(AppearanceTest, ALockedButtonsPreviewIsTheButtonItself)
{
    CRAZPToolbarButton button(ID_STD, 0, _T("Text"), FALSE, TRUE);
    button.m_bShowImage = TRUE;
    CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, FALSE);
    ASSERT_TRUE(dlg.Create(16132, pFrame));
    // The pixels are read from the screen further down, so the dialog has to be on top and fully
    // drawn, or the test would see whatever covers it.
    dlg.SetWindowPos(&CWnd::wndTop, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    dlg.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    orvisk_test::PumpMessages(50);
    // image 0 of the toolbar strip is drawn in the preview
    CRect rect = dlg.m_rectDefaultImage;
    // The preview rectangle is in client coordinates, while the DC of the whole screen counts from
    // the screen's origin.
    dlg.ClientToScreen(rect);
    HDC hdc = ::GetDC(NULL);
    int nImage = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            nImage += ::GetPixel(hdc, x, y) == UserImageColor(0);
    ::ReleaseDC(NULL, hdc);
    // An unscaled image would cover 16 * 15 = 240 pixels. The low bound asks only that the image
    // is clearly there and not where exactly it is placed.
    EXPECT_GT(nImage, 20);
    EXPECT_FALSE(button.m_bShowText);  // restored
    EXPECT_TRUE(button.m_bShowImage);
    dlg.DestroyWindow();
}

// ---------------------------------------------------------------------------
// OK
// ---------------------------------------------------------------------------

TEST_F(AppearanceTest, OkRefusesAMissingImageAndAnEmptyTextThenApplies)
{
    // With no default image and index -1 there is nothing to show at first, which is what makes
    // the first OK fail.
    CRAZPToolbarButton button(ID_NO_IMAGE, -1, _T("Old\tCtrl+O"), FALSE);
    button.m_bShowImage = FALSE;
    button.m_bShowText = TRUE;
    CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, FALSE);
    std::vector<std::string> messages;
    // message boxes are answered on this thread as they open
    orvisk_test::DialogCatcher catcher(NULL);
    AnswerMessageBoxes(catcher, dlg, messages);
    // The first OK is refused for the missing image and the second for the empty text; both leave
    // the dialog open, and the third is accepted. After each refusal the driver waits for the
    // message to be recorded and the dialog to be idle, since a later step could otherwise reach
    // the dialog while its message box is still open.
    const INT_PTR nResult = RunModal(dlg, [&](HWND hwnd) {
        // image and text without an image chosen
        ChooseAppearance(hwnd, 16507);
        orvisk_test::WaitForPostedHandled(hwnd);
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
        orvisk_test::WaitWithoutPumping([&] { return messages.size() >= 1; });
        orvisk_test::WaitForPostedHandled(hwnd);

        // choose user image 5 with a click on the list, clear the text
        const CRect rect = ((CRAZPToolbarButton*)dlg.m_wndButtonList.GetButtons().GetAt(
                                dlg.m_wndButtonList.GetButtons().FindIndex(5)))->Rect();
        const HWND hwndList = dlg.m_wndButtonList.GetSafeHwnd();
        // The rectangle is already in the list's client coordinates, which is what the posted
        // mouse messages carry, so the real cursor is not needed.
        const LPARAM lParam = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
        ::PostMessage(hwndList, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
        ::PostMessage(hwndList, WM_LBUTTONUP, 0, lParam);
        orvisk_test::WaitForPostedHandled(hwndList);
        ::SetDlgItemTextA(hwnd, 16500, "");
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
        orvisk_test::WaitWithoutPumping([&] { return messages.size() >= 2; });
        orvisk_test::WaitForPostedHandled(hwnd);

        ::SetDlgItemTextA(hwnd, 16500, "&New");
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(nResult, IDOK);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], std::string(LoadString(16001)));
    EXPECT_EQ(messages[1], std::string(LoadString(16002)));
    EXPECT_TRUE(button.m_bShowImage);
    EXPECT_TRUE(button.m_bShowText);
    EXPECT_TRUE(button.m_bUserImage);
    EXPECT_EQ(button.GetImage(), 5);
    // The box held only "&New"; the old shortcut behind the tab is added again.
    EXPECT_EQ(button.m_strText, CString(_T("&New\tCtrl+O")));
}

TEST_F(AppearanceTest, InMenuModeOkSetsTheCommandManagersMenuImage)
{
    CRAZPToolbarButton button(ID_MENU, -1, _T("Menu"), FALSE);
    button.m_bShowText = TRUE;
    CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, TRUE);
    RunModal(dlg, [&](HWND hwnd) {
        ChooseAppearance(hwnd, 16507);
        orvisk_test::WaitForPostedHandled(hwnd);
        // The button's rectangle is relative to the list, but ClickScreen takes a screen position,
        // so both corners are mapped first.
        CRect rect = ((CRAZPToolbarButton*)dlg.m_wndButtonList.GetButtons().GetAt(
                          dlg.m_wndButtonList.GetButtons().FindIndex(2)))->Rect();
        ::MapWindowPoints(dlg.m_wndButtonList.GetSafeHwnd(), NULL, (LPPOINT)&rect, 2);
        ClickScreen(rect.CenterPoint());
        ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
    });
    // In menu mode OK must reach the command manager as well as the button. That change is global
    // and is taken back by the fixture.
    EXPECT_FALSE(CRAZPCommandManager::GetCommandManager()->IsMenuItemWithoutImage(ID_MENU));
    EXPECT_EQ(button.GetImage(), 2);
}

// ---------------------------------------------------------------------------
// The user image list
// ---------------------------------------------------------------------------

TEST(ButtonsListLayout, RowsAndScrollRange)
{
    // The layout is computed from sizes alone, so no window is needed. The scroll bar takes 16 of
    // the 100 pixels. Buttons start at 4, 30 and 56; a fourth at 82 would pass the right edge at
    // 79 and so opens a second row at y = 5 + 27 = 32. Seven buttons make three rows, with the
    // last at 59 and a scroll range of 2 * 27 = 54. One row fits on a page in each case.
    struct Case
    {
        int nButtons;
        int nRowsPerPage, nScrollMax;
        CPoint ptLast;
    } cases[] = {
        // area 4..79 x 5..55: three buttons of 22 a row, rows 27 apart
        { 3, 1, 0, CPoint(56, 5) },
        { 4, 1, 27, CPoint(4, 32) },
        { 7, 1, 54, CPoint(4, 59) },
        { 0, 1, 0, CPoint(0, 0) },
    };
    for (const Case& c : cases)
    {
        const RAZPButtonsListLayout layout = RAZPLayoutButtonsList(CSize(100, 60), 16, CSize(22, 22), c.nButtons);
        EXPECT_EQ(layout.nRowHeight, 27);
        EXPECT_EQ(layout.nRowsPerPage, c.nRowsPerPage) << c.nButtons;
        EXPECT_EQ(layout.nScrollMax, c.nScrollMax) << c.nButtons;
        ASSERT_EQ((int)layout.rects.size(), c.nButtons);
        if (c.nButtons > 0)
        {
            EXPECT_EQ(layout.rects.back().TopLeft(), c.ptLast) << c.nButtons;
        }
    }
    // a button wider than the area is clipped at the row start
    const RAZPButtonsListLayout narrow = RAZPLayoutButtonsList(CSize(40, 60), 16, CSize(22, 22), 2);
    // The area runs from 4 to 19, so 15 pixels are left of the wanted 22.
    EXPECT_EQ(narrow.rects[0].Width(), 40 - 16 - 1 - 8);
}

// A button of the list asking for its own width gets it.
class CWideListButton : public CRAZPToolbarButton
{
public:
    CWideListButton() : CRAZPToolbarButton(ID_STD, 0, NULL, TRUE) {}
    // The width differs from the list's usual button size, so it can only come from this answer;
    // the height is the one the list proposes.
    SIZE OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL) override { return CSize(37, sizeDefault.cy); }
};

// Each button of the list is as wide as its OnCalculateSize answers, and a
// changed button face makes the strip's shadow copy again in the new face.
TEST_F(AppearanceTest, TheListSizesButtonsByThemselvesAndFollowsTheButtonFace)
{
    CWideListButton wide;   // outlives the dialog, whose list holds it
    CWideListButton* pWide = &wide;
    CRAZPToolbarButton button(ID_STD, 0, _T("Text"), TRUE);
    button.m_bShowImage = TRUE;
    CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, FALSE);
    ASSERT_TRUE(ShowActive(dlg));
    orvisk_test::PumpMessages(50);
    CButtonsList& list = dlg.m_wndButtonList;
    list.AddButton(pWide);
    // Clearing the flag makes the redraw below lay the buttons out again, now with the added one.
    list.m_bInited = FALSE;
    list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    orvisk_test::PumpMessages(20);
    EXPECT_EQ(37, pWide->Rect().Width());
    // The wide button must not change the width of the others.
    EXPECT_EQ(list.m_sizeButton.cx, ((CRAZPToolbarButton*)list.GetButtons().GetHead())->Rect().Width());

    // The shadow copy as made for the present face, one of its image pixels.
    ASSERT_TRUE(userImages.CreateLightOrShadowImage(TRUE));
    HBITMAP hShadow = userImages.GetImageWellShadow();
    ASSERT_NE((HBITMAP)NULL, hShadow);
    const COLORREF clrBefore = orvisk_test::BitmapPixel(hShadow, 8, 7);
    const COLORREF clrFace = g_razpGlobalData.clrBtnFace, clrBar = g_razpGlobalData.clrBarFace;
    // Both colours are global and used by other drawing, so they are saved just before and put
    // back as soon as the new pixel has been read.
    g_razpGlobalData.clrBtnFace = g_razpGlobalData.clrBarFace = RGB(60, 200, 120);
    list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    orvisk_test::PumpMessages(20);
    // The bitmap is asked for again and the earlier handle is not reused, because remaking the
    // copy may replace the bitmap.
    const COLORREF clrAfter = orvisk_test::BitmapPixel(userImages.GetImageWellShadow(), 8, 7);
    g_razpGlobalData.clrBtnFace = clrFace;
    g_razpGlobalData.clrBarFace = clrBar;
    // Drawing once more after the colours are back lets the copies be made again for the real
    // face.
    list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_NE(clrBefore, clrAfter);
    dlg.DestroyWindow();
}

// Shadow copies made for another button face before the dialog opened are
// made again in the present face when the list draws.
TEST_F(AppearanceTest, TheListRemakesCopiesMadeForAnEarlierButtonFace)
{
    // The copies are made under a borrowed face, and the real one is restored before the dialog
    // exists. So there is no colour change for the list to witness; it has to compare the face
    // stored with the copies to the present one.
    const COLORREF clrFace = g_razpGlobalData.clrBtnFace, clrBar = g_razpGlobalData.clrBarFace;
    g_razpGlobalData.clrBtnFace = g_razpGlobalData.clrBarFace = RGB(60, 200, 120);
    ASSERT_TRUE(userImages.CreateLightOrShadowImage(TRUE));
    const COLORREF clrEarlier = orvisk_test::BitmapPixel(userImages.GetImageWellShadow(), 8, 7);
    g_razpGlobalData.clrBtnFace = clrFace;
    g_razpGlobalData.clrBarFace = clrBar;
    EXPECT_EQ(RGB(60, 200, 120), userImages.GetLightAndShadowFace());

    CRAZPToolbarButton button(ID_STD, 0, _T("Text"), TRUE);
    button.m_bShowImage = TRUE;
    CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, FALSE);
    ASSERT_TRUE(ShowActive(dlg));
    dlg.m_wndButtonList.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    orvisk_test::PumpMessages(20);
    // The stored face shows that the copies were remade, and the pixel below shows that the
    // picture itself changed.
    EXPECT_EQ(clrFace, userImages.GetLightAndShadowFace());
    EXPECT_NE(clrEarlier, orvisk_test::BitmapPixel(userImages.GetImageWellShadow(), 8, 7));
    dlg.DestroyWindow();
}

// Records the rectangles the combo borders are drawn around.
class CComboBorderManager : public CRAZPVisualManager
{
public:
    CComboBorderManager() : CRAZPVisualManager(TRUE) { OnUpdateSystemColors(); }
    void DrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                         CRAZPToolbarComboBoxButton* pButton) override
    {
        // Records the rectangle and then lets the base class draw, so the list looks as usual.
        m_arRects.push_back(rect);
        CRAZPVisualManager::DrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
    }
    std::vector<CRect> m_arRects;
};

// The list's border is a combo border around its rectangle grown by one.
TEST_F(AppearanceTest, TheListsBorderIsAComboBorderAroundItsRectangleGrownByOne)
{
    CRAZPToolbarButton button(ID_STD, 0, _T("Text"), TRUE);
    button.m_bShowImage = TRUE;
    CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, FALSE);
    ASSERT_TRUE(ShowActive(dlg));
    CComboBorderManager manager;
    // The manager lives on the stack, so the old one is put back right after the redraw. The
    // ASSERT comes later: if it returned early with the pointer still set, drawing would go
    // through a destroyed object.
    CRAZPVisualManager* pOldManager = CRAZPVisualManager::GetInstance();
    g_pVisualManager = &manager;
    dlg.m_wndButtonList.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    orvisk_test::PumpMessages(20);
    g_pVisualManager = pOldManager;
    CRect rectClient;
    dlg.m_wndButtonList.GetClientRect(rectClient);
    ASSERT_FALSE(manager.m_arRects.empty());
    // The client rectangle starts at (0, 0), so one pixel on each side gives -1 at the top left
    // and +1 at the bottom right. The last recorded rectangle is the one compared.
    EXPECT_EQ(manager.m_arRects.back(), CRect(-1, -1, rectClient.right + 1, rectClient.bottom + 1));
    dlg.DestroyWindow();
}

TEST_F(AppearanceTest, TheListScrollsAndFollowsKeys)
{
    CRAZPToolbarButton button(ID_STD, 0, _T("Text"), TRUE);
    button.m_bShowImage = TRUE;
    CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, FALSE);
    ASSERT_TRUE(ShowActive(dlg));
    orvisk_test::PumpMessages(50);
    CButtonsList& list = dlg.m_wndButtonList;
    // The list lays out its buttons when it draws, so it is drawn before the scroll range and the
    // button positions are read.
    list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    orvisk_test::PumpMessages(20);
    ASSERT_EQ((int)list.GetButtons().GetCount(), kUserImages);
    EXPECT_TRUE(list.HasScrollBar());
    EXPECT_GT(list.GetScrollMax(), 0);

    list.SetFocus();
    // End selects image 39 and must also scroll: the offset becomes positive and the button's
    // lower edge lies inside the client area.
    orvisk_test::PressKey(VK_END);
    orvisk_test::PumpMessages(50);
    EXPECT_EQ(list.GetSelectedButton()->GetImage(), kUserImages - 1);
    EXPECT_GT(list.GetScrollOffset(), 0);
    CRect rectClient;
    list.GetClientRect(rectClient);
    EXPECT_LE(list.GetSelectedButton()->Rect().bottom, rectClient.bottom);

    orvisk_test::PressKey(VK_LEFT);
    orvisk_test::PumpMessages(30);
    EXPECT_EQ(list.GetSelectedButton()->GetImage(), kUserImages - 2);
    orvisk_test::PressKey(VK_HOME);
    orvisk_test::PumpMessages(50);
    EXPECT_EQ(list.GetSelectedButton()->GetImage(), 0);
    EXPECT_EQ(list.GetScrollOffset(), 0);
    // From image 0, Right goes to 1 and Down to 2: Down moves on by one image, not by one row.
    orvisk_test::PressKey(VK_RIGHT);
    orvisk_test::PressKey(VK_DOWN);
    orvisk_test::PumpMessages(50);
    EXPECT_EQ(list.GetSelectedButton()->GetImage(), 2);
    // The dialog's own index has to follow the list, since it names the image that the dialog
    // works with.
    EXPECT_EQ(dlg.m_iImage, 2);

    // End on an empty list does nothing
    list.RemoveButtons();
    orvisk_test::PressKey(VK_END);
    orvisk_test::PumpMessages(30);
    // With no buttons the key has nothing to select, so the selection stays null.
    EXPECT_EQ(list.GetSelectedButton(), (CRAZPToolbarButton*)NULL);
    dlg.DestroyWindow();
}

// ---------------------------------------------------------------------------
// New and edited images
// ---------------------------------------------------------------------------

// Draws with the pen at pixel (x, y) in the image editor that opens, then OK.
void DrawInEditor(DWORD dwThread, HWND hwndAppearance, int x, int y, bool* pSeen)
{
    // The appearance dialog stays open behind the editor, so it is excluded from the search.
    // Whether the editor came up is reported through pSeen, and the test checks it after the modal
    // run.
    HWND hwndEditor = WaitForDialog(dwThread, { hwndAppearance }, "Edit Button Image");
    *pSeen = hwndEditor != NULL;
    if (hwndEditor == NULL)
        return;
    orvisk_test::WaitForPostedHandled(hwndEditor);
    // (window objects belong to the dialog's thread: only handles here)
    HWND hwndArea = ::GetDlgItem(hwndEditor, 16513);
    CRect rectArea;
    ::GetClientRect(hwndArea, rectArea);
    const CSize sizeCell = RAZPImageCellSize(rectArea.Size(), CSize(16, 15));
    // Aims at the middle of a cell, after a border of one pixel. With cells 8 pixels wide, x = 3
    // would give 1 + 24 + 4 = 29.
    CPoint pt(1 + x * sizeCell.cx + sizeCell.cx / 2, 1 + y * sizeCell.cy + sizeCell.cy / 2);
    ::ClientToScreen(hwndArea, &pt);
    ClickScreen(pt);
    ::PostMessage(hwndEditor, WM_COMMAND, IDOK, 0);
    // OK was only posted, so this waits up to about 30 seconds for the editor to go. The
    // appearance dialog takes over the edited image after that, which is why the callers wait once
    // more.
    for (int i = 0; i < 3000 && ::IsWindow(hwndEditor); i++)
        ::Sleep(10);
}

TEST_F(AppearanceTest, NewImageAppendsTheDrawnImageAndSelectsIt)
{
    CRAZPToolbarButton button(ID_STD, 0, _T("Text"), TRUE);
    button.m_bShowImage = TRUE;
    CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, FALSE);
    bool bEditor = false;
    int iSelected = -1;
    RunModal(dlg, [&](HWND hwnd) {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(hwnd, 16509), rect);
        // The button is pressed with the real cursor. The move has to be handled before the click,
        // or the click could land on the old position.
        orvisk_test::MoveCursorTo(rect.CenterPoint());
        orvisk_test::WaitForInputHandled();
        orvisk_test::ClickHere();
        DrawInEditor(dwMainThread, hwnd, 0, 0, &bEditor);
        // the dialog thread takes the new image after the editor has gone
        for (int i = 0; i < 3000 && dlg.m_iImage != kUserImages; i++)
            ::Sleep(10);
        // Read before Cancel is posted, while the dialog still shows its choice.
        iSelected = dlg.m_iImage;
        ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(bEditor);
    // The new image stays in the strip although the dialog was cancelled; Cancel only leaves the
    // button unchanged. It sits behind the old 40 images, at index 40.
    ASSERT_EQ(userImages.GetCount(), kUserImages + 1);
    EXPECT_EQ(iSelected, kUserImages);
    EXPECT_EQ(StripPixel(userImages, kUserImages, 0, 0), RGB(0, 0, 0));
    // A pixel that was not drawn on has the button face colour, which shows what a new image is
    // filled with at the start.
    EXPECT_EQ(StripPixel(userImages, kUserImages, 8, 7), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(AppearanceTest, EditImageReplacesTheChosenImage)
{
    CRAZPToolbarButton button(ID_STD, 4, _T("Text"), TRUE);
    button.m_bShowImage = TRUE;
    CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, FALSE);
    bool bEditor = false;
    RunModal(dlg, [&](HWND hwnd) {
        ::PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(16510, BN_CLICKED), (LPARAM)::GetDlgItem(hwnd, 16510));
        // (8, 7) is the pixel that StripPixel reads unless told otherwise.
        DrawInEditor(dwMainThread, hwnd, 8, 7, &bEditor);
        orvisk_test::WaitForPostedHandled(hwnd);
        ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(bEditor);
    // An unchanged count shows that the image was replaced in its place. The pixels below show
    // that only the drawn one changed, and that the neighbouring image 3 was left alone.
    EXPECT_EQ(userImages.GetCount(), kUserImages);
    EXPECT_EQ(StripPixel(userImages, 4, 8, 7), RGB(0, 0, 0));
    EXPECT_EQ(StripPixel(userImages, 4, 2, 2), UserImageColor(4));
    EXPECT_EQ(StripPixel(userImages, 3, 8, 7), UserImageColor(3));
}

// A customize sheet that counts the images it is asked to edit; the editor
// runs as the sheet's own does.
struct SheetEdits
{
    // Kept outside the sheet, which holds a reference to it, so it has to be declared before the
    // sheet and live longer.
    int nCalls = 0;
    HWND hwndParent = NULL;
};

class CCountingSheet : public CRAZPToolbarCustomize
{
public:
    CCountingSheet(CFrameWnd* pFrame, SheetEdits& edits) : CRAZPToolbarCustomize(pFrame, FALSE), m_edits(edits) {}
    // Notes the call and its parent window, then hands over to the base class, which opens the
    // editor that the driver expects.
    BOOL EditButtonImage(CWnd* pWndParent, CBitmap* pBitmap, int nBitsPerPixel) override
    {
        m_edits.nCalls++;
        m_edits.hwndParent = pWndParent->GetSafeHwnd();
        return CRAZPToolbarCustomize::EditButtonImage(pWndParent, pBitmap, nBitsPerPixel);
    }

private:
    SheetEdits& m_edits;
};

TEST_F(AppearanceTest, WithACustomizeSheetOpenTheSheetEditsTheImage)
{
    SheetEdits edits;
    CCountingSheet* pSheet = new CCountingSheet(pFrame, edits);
    ASSERT_TRUE(pSheet->Create());
    // Creating the sheet registers it in this global, and the appearance dialog is then expected
    // to pass its edits to the sheet.
    ASSERT_EQ(g_pActiveCustomizeSheet, (CRAZPToolbarCustomize*)pSheet);

    CRAZPToolbarButton button(ID_STD, 5, _T("Text"), TRUE);
    button.m_bShowImage = TRUE;
    CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, FALSE);
    bool bEditor = false;
    HWND hwndDialog = NULL;
    RunModal(dlg, [&](HWND hwnd) {
        hwndDialog = hwnd;
        ::PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(16510, BN_CLICKED), (LPARAM)::GetDlgItem(hwnd, 16510));
        // A pixel other than (8, 7) is drawn, so the checks below can tell the changed pixel from
        // the untouched middle of image 5.
        DrawInEditor(dwMainThread, hwnd, 3, 4, &bEditor);
        orvisk_test::WaitForPostedHandled(hwnd);
        ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(bEditor);
    EXPECT_EQ(edits.nCalls, 1);
    EXPECT_EQ(edits.hwndParent, hwndDialog) << "the appearance dialog owns the editor";
    EXPECT_EQ(StripPixel(userImages, 5, 3, 4), RGB(0, 0, 0)) << "the edited image is replaced";
    EXPECT_EQ(StripPixel(userImages, 5, 8, 7), UserImageColor(5));

    // Closing the sheet has to clear the global again; otherwise edits in later tests would go to
    // a sheet that no longer exists.
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    orvisk_test::PumpMessages(30);
    EXPECT_EQ(g_pActiveCustomizeSheet, (CRAZPToolbarCustomize*)NULL);
}

// ---------------------------------------------------------------------------
// Toolbar commands that open the dialog
// ---------------------------------------------------------------------------

TEST_F(AppearanceTest, ToolbarNewMenuCommandCancelledAddsNothingOkInsertsAMenuButton)
{
    CRAZPToolBar bar;
    ASSERT_TRUE(bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE801));
    bar.InsertButton(*new CRAZPToolbarButton(ID_STD, 1, _T("Std")));
    CRAZPToolBar::SetUserImages(&userImages);
    g_pToolbarCustomizeWnd = 1;  // the customize menu's commands

    // The selected index decides where the new button goes: it is inserted at 0 and the old one
    // moves to 1.
    bar.m_iSelected = 0;
    bool bSeen = false;
    WhileAppearanceDialog(
        dwMainThread, [&]() { bar.SendMessage(WM_COMMAND, 16918); },
        [&](HWND hwnd) {
            bSeen = true;
            ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
        });
    EXPECT_TRUE(bSeen);
    EXPECT_EQ(bar.GetCount(), 1);

    // The index is set again so that the run with OK starts from the same state as the cancelled
    // one.
    bar.m_iSelected = 0;
    bSeen = false;
    WhileAppearanceDialog(
        dwMainThread, [&]() { bar.SendMessage(WM_COMMAND, 16918); },
        [&](HWND hwnd) {
            bSeen = true;
            ::SetDlgItemTextA(hwnd, 16500, "&Tools");
            ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
            // the new button's menu opens: close it
            orvisk_test::WaitWithoutPumping([&] { return !::IsWindow(hwnd); });
        });
    orvisk_test::PumpMessages(50);
    EXPECT_TRUE(bSeen);
    ASSERT_EQ(bar.GetCount(), 2);
    CRAZPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, bar.GetButton(0));
    ASSERT_NE(pMenu, (CRAZPToolbarMenuButton*)NULL);
    EXPECT_EQ(pMenu->m_strText, CString(_T("&Tools")));
    EXPECT_TRUE(pMenu->m_bShowText);
    EXPECT_EQ(bar.m_iSelected, 0);
    // A menu that opened with the new button would stay in the way of the next command, so it is
    // closed here.
    if (pMenu->GetPopupMenu() != NULL)
        pMenu->GetPopupMenu()->SendMessage(WM_CLOSE);
    orvisk_test::PumpMessages(30);

    // button appearance on the old button: OK applies and re-lays the bar
    bar.m_iSelected = 1;
    // The radios are set without a click notification, so OK has to read their state itself. The
    // command works on the selected button, now the old one at index 1.
    WhileAppearanceDialog(
        dwMainThread, [&]() { bar.SendMessage(WM_COMMAND, 16913); },
        [&](HWND hwnd) {
            ::SendMessage(::GetDlgItem(hwnd, 16507), BM_SETCHECK, BST_CHECKED, 0);
            ::SendMessage(::GetDlgItem(hwnd, 16505), BM_SETCHECK, BST_UNCHECKED, 0);
            ::SetDlgItemTextA(hwnd, 16500, "Standard");
            ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
        });
    EXPECT_TRUE(bar.GetButton(1)->m_bShowText);
    EXPECT_EQ(bar.GetButton(1)->m_strText, CString(_T("Standard")));
    // Both settings are global. The user images belong to the fixture and go with it, so the
    // toolbar class must not keep a pointer to them.
    g_pToolbarCustomizeWnd = 0;
    CRAZPToolBar::SetUserImages(NULL);
    bar.DestroyWindow();
}

// Runs after the tests that give the test commands images: the fixture
// clears the command manager so that the dropped command has none.
TEST_F(AppearanceTest, ADroppedCommandWithoutImageAndTextOpensTheDialogCancelDropsIt)
{
    CRAZPToolBar bar;
    ASSERT_TRUE(bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE801));
    CRAZPToolBar::SetUserImages(&userImages);

    // a command dragged from the customize sheet's list (user data set)
    CRAZPToolbarButton dragged(ID_NO_IMAGE, -1, NULL);
    dragged.m_dwData = 1;
    COleDataSource source;
    ASSERT_TRUE(dragged.PrepareDrag(source));

    // Cancel comes first and OK second, both on the same drag data, so the second round also shows
    // that reading the data does not use it up.
    for (BOOL bOK : { FALSE, TRUE })
    {
        COleDataObject data;
        // FALSE means that the data object is not released with the local wrapper; the source
        // keeps it for the next round.
        data.Attach(source.GetDataObject(), FALSE);
        bool bSeen = false;
        CRAZPToolbarButton* pButton = NULL;
        WhileAppearanceDialog(
            dwMainThread, [&]() { pButton = bar.CreateDroppedButton(&data); },
            [&](HWND hwnd) {
                bSeen = true;
                // The command has no image, so text alone is a complete appearance and OK can
                // accept it.
                if (bOK)
                {
                    ::SendMessage(::GetDlgItem(hwnd, 16506), BM_SETCHECK, BST_CHECKED, 0);
                    ::SendMessage(::GetDlgItem(hwnd, 16505), BM_SETCHECK, BST_UNCHECKED, 0);
                    ::SendMessage(::GetDlgItem(hwnd, 16507), BM_SETCHECK, BST_UNCHECKED, 0);
                    ::SetDlgItemTextA(hwnd, 16500, "Dropped");
                }
                ::PostMessage(hwnd, WM_COMMAND, bOK ? IDOK : IDCANCEL, 0);
            });
        EXPECT_TRUE(bSeen) << bOK;
        if (!bOK)
        {
            EXPECT_EQ(pButton, (CRAZPToolbarButton*)NULL);
        }
        else
        {
            ASSERT_NE(pButton, (CRAZPToolbarButton*)NULL);
            EXPECT_EQ(pButton->m_strText, CString(_T("Dropped")));
            EXPECT_TRUE(pButton->m_bShowText);
            // CreateDroppedButton hands the button over without inserting it into the bar, so the
            // caller has to delete it.
            delete pButton;
        }
    }
    CRAZPToolBar::SetUserImages(NULL);
    bar.DestroyWindow();
}

// ---------------------------------------------------------------------------
// The button of a user tool
// ---------------------------------------------------------------------------

enum
{
    // Tools take their command ids from the range 6110 to 6119. The fixture creates one tool,
    // which gets the first id, so the last id lies in the range without a tool behind it.
    ID_TOOLS_ENTRY = 6100,
    ID_TOOL_FIRST = 6110,
    ID_TOOL_LAST = 6119,
};

// Adds a tools manager with a single tool to the appearance fixture. The base is set up first and
// torn down last, since the manager's commands use the global command manager that the base
// resets. The tool belongs to the manager, so deleting the manager is enough.
class AppearanceUserToolTest : public AppearanceTest
{
protected:
    CRAZPUserToolsManager* pManager = NULL;
    CRAZPUserTool* pTool = NULL;

    void SetUp() override
    {
        AppearanceTest::SetUp();
        pManager = new CRAZPUserToolsManager(ID_TOOLS_ENTRY, ID_TOOL_FIRST, ID_TOOL_LAST);
        pTool = pManager->CreateNewTool();
        pTool->m_strLabel = _T("Tool");
        pTool->SetCommand(_T("orvisk_no_such_tool.exe"));  // the toolkit's tool icon
    }
    void TearDown() override
    {
        delete pManager;
        // The base class clears its own three commands and does not know the tool's, so the image
        // and the menu flag of this one are reset here.
        CRAZPCommandManager::GetCommandManager()->SetCmdImage(ID_TOOL_FIRST, -1, FALSE);
        CRAZPCommandManager::GetCommandManager()->EnableMenuItemImage(ID_TOOL_FIRST, TRUE);
        AppearanceTest::TearDown();
    }
};

TEST_F(AppearanceUserToolTest, TheConstructorFindsTheToolOfTheCommand)
{
    // iImage is both the index given to the button and the one expected back, so the constructor
    // must not change it. An id in the tool range without a tool is treated like a command without
    // a default image and starts in user mode.
    struct Case
    {
        const char* name;
        UINT nID;
        BOOL bUserImage;
        int iImage;
        bool bTool;
        BOOL bUserMode;
    } cases[] = {
        {"tool", ID_TOOL_FIRST, FALSE, 0, true, FALSE},
        {"tool with a user image", ID_TOOL_FIRST, TRUE, 3, true, TRUE},
        {"range id without a tool", ID_TOOL_LAST, FALSE, 0, false, TRUE},
        {"other command", ID_STD, FALSE, 1, false, FALSE},
    };
    for (const Case& c : cases)
    {
        CRAZPToolbarButton button(c.nID, c.iImage, _T("Tool"), c.bUserImage);
        button.m_bShowImage = TRUE;
        CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, FALSE);
        EXPECT_EQ(dlg.m_pUserTool, c.bTool ? pTool : (CRAZPUserTool*)NULL) << c.name;
        EXPECT_EQ(dlg.m_bUserButton, c.bUserMode) << c.name;
        EXPECT_EQ(dlg.m_iImage, c.iImage) << c.name;
    }
}

TEST_F(AppearanceUserToolTest, AToolsButtonKeepsTheDefaultImageChoiceAndInAMenuItsText)
{
    // A tool offers the default image even with text only, because its icon serves as one. In a
    // menu its text cannot be edited. A command with neither tool nor default image is the
    // opposite in both points: its text stays editable in a menu, and the default choice is off.
    struct Case
    {
        const char* name;
        UINT nID;
        BOOL bMenuMode, bShowImage;
        BOOL bText, bDefault;
    } cases[] = {
        {"tool", ID_TOOL_FIRST, FALSE, TRUE, TRUE, TRUE},
        {"tool, text only", ID_TOOL_FIRST, FALSE, FALSE, TRUE, TRUE},
        {"tool in a menu", ID_TOOL_FIRST, TRUE, TRUE, FALSE, TRUE},
        {"no image, text only", ID_NO_IMAGE, FALSE, FALSE, TRUE, FALSE},
        {"no image in a menu", ID_NO_IMAGE, TRUE, TRUE, TRUE, FALSE},
    };
    for (const Case& k : cases)
    {
        CRAZPToolbarButton button(k.nID, 0, _T("Tool"), FALSE);
        button.m_bShowImage = k.bShowImage;
        button.m_bShowText = TRUE;
        CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, k.bMenuMode);
        ASSERT_TRUE(dlg.Create(16132, pFrame));
        orvisk_test::PumpMessages(20);
        const Controls c = ReadControls(dlg);
        EXPECT_EQ(c.bText, k.bText) << k.name;
        EXPECT_EQ(c.bDefault, k.bDefault) << k.name;
        // With the default image chosen, the list of user images has to be disabled; the commands
        // without an image are not held to this.
        if (k.nID == ID_TOOL_FIRST)
        {
            EXPECT_TRUE(c.bDefaultChecked) << k.name;
            EXPECT_FALSE(c.bList) << k.name;
        }
        dlg.DestroyWindow();
    }
}

TEST_F(AppearanceUserToolTest, ThePreviewIsTheToolsIcon)
{
    // The tool icon: a dark frame inside a transparent 1-pixel edge, blue
    // under its top edge.
    const COLORREF clrFrame = RGB(64, 64, 64), clrTitle = RGB(0, 64, 192);
    // The second command is the counter-check: the same pixels must not show the icon when no tool
    // stands behind the id.
    for (UINT nID : {(UINT)ID_TOOL_FIRST, (UINT)ID_NO_IMAGE})
    {
        CRAZPToolbarButton button(nID, 0, _T("Tool"), FALSE);
        button.m_bShowImage = TRUE;
        CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, FALSE);
        ASSERT_TRUE(dlg.Create(16132, pFrame));
        dlg.SetWindowPos(&CWnd::wndTop, 10, 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        dlg.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        orvisk_test::PumpMessages(50);
        CRect rect = dlg.m_rectDefaultImage;
        dlg.ClientToScreen(rect);
        if (nID == ID_TOOL_FIRST)
            orvisk_test::SaveWindowPng(dlg.GetSafeHwnd(), "appearance_user_tool");
        HDC hdc = ::GetDC(NULL);
        // Offsets count from the preview's corner. (1, 1) is the frame's corner inside the
        // transparent edge and (2, 2) lies in the blue title below it. (14, 13) is near the
        // opposite corner, where blue would mean that the picture is filled or upside down.
        const COLORREF clrCorner = ::GetPixel(hdc, rect.left + 1, rect.top + 1);
        const COLORREF clrTop = ::GetPixel(hdc, rect.left + 2, rect.top + 2);
        const COLORREF clrBottom = ::GetPixel(hdc, rect.left + 14, rect.top + 13);
        ::ReleaseDC(NULL, hdc);
        if (nID == ID_TOOL_FIRST)
        {
            EXPECT_EQ(clrCorner, clrFrame);
            EXPECT_EQ(clrTop, clrTitle);
            EXPECT_NE(clrBottom, clrTitle);
        }
        else
        {
            EXPECT_NE(clrCorner, clrFrame) << "no icon for another command";
            EXPECT_NE(clrTop, clrTitle);
        }
        dlg.DestroyWindow();
    }
}

TEST_F(AppearanceUserToolTest, OkGivesAToolsButtonImageZeroWhereAnotherCommandHasNoImage)
{
    for (BOOL bMenuMode : {FALSE, TRUE})
    {
        for (bool bManager : {true, false})
        {
            // The same command id is tried with and without a manager. Without one it is an
            // ordinary command that has no image, and OK has to refuse it.
            CRAZPUserToolsManager* pSaved = g_pUserToolsManager;
            g_pUserToolsManager = bManager ? pManager : NULL;
            // No image from an earlier round.
            CRAZPCommandManager::GetCommandManager()->SetCmdImage(ID_TOOL_FIRST, -1, FALSE);
            // Marks the menu item as having no image, so the check after OK in menu mode shows
            // that OK changed this.
            CRAZPCommandManager::GetCommandManager()->EnableMenuItemImage(ID_TOOL_FIRST, FALSE);
            CRAZPToolbarButton button(ID_TOOL_FIRST, -1, _T("Tool"), FALSE);
            button.m_bShowImage = TRUE;
            button.m_bShowText = FALSE;
            CButtonAppearanceDlg dlg(&button, &userImages, pFrame, 0, bMenuMode);
            std::vector<std::string> messages;
            orvisk_test::DialogCatcher catcher(NULL);
            AnswerMessageBoxes(catcher, dlg, messages);
            const INT_PTR nResult = RunModal(dlg, [&](HWND hwnd) {
                // Image and text, the default image.
                ChooseAppearance(hwnd, 16507);
                ::SendMessage(::GetDlgItem(hwnd, 16530), BM_SETCHECK, BST_CHECKED, 0);
                ::PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(16530, BN_CLICKED), (LPARAM)::GetDlgItem(hwnd, 16530));
                orvisk_test::WaitForPostedHandled(hwnd);
                ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
                // Closed, or refused with a message.
                orvisk_test::WaitWithoutPumping([&] { return !messages.empty() || !::IsWindow(hwnd); });
                orvisk_test::WaitForPostedHandled(hwnd);
                // After a refusal the dialog is still open and has to be cancelled, or RunModal
                // would not return; that is where IDCANCEL comes from below.
                if (::IsWindow(hwnd))
                    ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
            });
            // Put back before the checks, because the ASSERT below can leave the test early.
            g_pUserToolsManager = pSaved;
            const std::string name = std::string(bManager ? "tool" : "no manager") + (bMenuMode ? ", menu" : "");
            if (bManager)
            {
                EXPECT_EQ(nResult, IDOK) << name;
                EXPECT_TRUE(messages.empty()) << name;
                // The button began with -1. A tool's default image has the index 0, and it is not
                // a user image.
                EXPECT_EQ(button.GetImage(), 0) << name;
                EXPECT_FALSE(button.m_bUserImage) << name;
                if (bMenuMode)
                {
                    EXPECT_FALSE(CRAZPCommandManager::GetCommandManager()->IsMenuItemWithoutImage(ID_TOOL_FIRST))
                        << name;
                }
                else
                {
                    EXPECT_TRUE(button.m_bShowImage) << name;
                }
            }
            else
            {
                EXPECT_EQ(nResult, IDCANCEL) << name;
                ASSERT_EQ(messages.size(), 1u) << name;
                // The same message as for a command with no image chosen, and the button keeps its
                // -1.
                EXPECT_EQ(messages[0], std::string(LoadString(16001))) << name;
                EXPECT_EQ(button.GetImage(), -1) << name;
            }
        }
    }
}

}  // namespace
