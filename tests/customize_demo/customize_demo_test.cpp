// The customize demo's main frame (the one the demo program shows) driven
// with the real mouse as a user drives it: File > Exit, and the images the
// Standard toolbar brings to the File menu and to the sheet's commands list.
#include <gtest/gtest.h>

#include <afxole.h>
#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "RAZPCustomizePage.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPToolbarMenuButton.h"
#include "customize_demo_frame.h"
#include "customize_demo_ids.h"
#include "framework_pump.h"
#include "input_helpers.h"
#include "painted_wait.h"
#include "screenshot.h"
#include "window_helpers.h"

CWinApp g_customizeDemoTestApp("Orvisk customize demo tests");

namespace ORVISK_TEST_FILE {

using customize_demo::CDemoFrame;

class CustomizeDemoTest : public ::testing::Test
{
protected:
    static customize_demo::DemoManagers* s_pManagers;
    CDemoFrame* m_pFrame = NULL;

    static void SetUpTestSuite()
    {
        AfxOleInit();  // commands are dragged out of the sheet with OLE
        s_pManagers = new customize_demo::DemoManagers;
        customize_demo::AddBasicCommands();
    }
    static void TearDownTestSuite()
    {
        delete s_pManagers;
        s_pManagers = NULL;
    }
    void SetUp() override
    {
        orvisk_test::ParkCursor();
        m_pFrame = customize_demo::CreateDemoFrame(CRect(20, 20, 620, 460));
        ASSERT_NE(m_pFrame, (CDemoFrame*)NULL);
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
        orvisk_test::PumpPreTranslated(50);
    }
    void TearDown() override
    {
        if (g_pActiveCustomizeSheet != NULL)
            g_pActiveCustomizeSheet->SendMessage(WM_COMMAND, IDCANCEL);
        for (int i = 0; i < 5 && g_pActivePopupMenu != NULL; i++) {
            if (::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
                g_pActivePopupMenu->SendMessage(WM_CLOSE);
            orvisk_test::PumpMessages(20);
        }
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        orvisk_test::PumpMessages(30);
        orvisk_test::ParkCursor();
    }

    template <class Done>
    static bool PumpAsTheDemoUntil(Done done)
    {
        return orvisk_test::WaitFor(done, [] { orvisk_test::DispatchPendingPreTranslated(); });
    }
    // Moves the real mouse to a point of a window, lets the demo take the
    // move, then clicks there.
    static void ClickAsTheDemo(CWnd* pWnd, CPoint pt)
    {
        pWnd->ClientToScreen(&pt);
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::PumpUntilInputTaken(30, [] { orvisk_test::DispatchPendingPreTranslated(); });
        orvisk_test::ClickHere();
    }
    // Opens a menu of the menu bar with a click on its title.
    CRAZPPopupMenu* OpenMenu(LPCTSTR lpszTitle)
    {
        CRAZPMenuBar& bar = m_pFrame->m_wndMenuBar;
        for (int i = 0; i < bar.GetCount(); i++) {
            CRAZPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, bar.GetButton(i));
            if (pMenu == NULL || pMenu->m_strText != lpszTitle)
                continue;
            ClickAsTheDemo(&bar, pMenu->Rect().CenterPoint());
            if (!PumpAsTheDemoUntil([&] { return pMenu->GetPopupMenu() != NULL; }))
                return NULL;
            CRAZPPopupMenu* pPopup = pMenu->GetPopupMenu();
            PumpAsTheDemoUntil([&] { return !orvisk_test::PaintPending(pPopup->GetSafeHwnd()); });
            return pPopup;
        }
        return NULL;
    }
    // The item of an open menu with a text, NULL when none.
    static CRAZPToolbarButton* ItemOf(CRAZPPopupMenu* pPopup, LPCTSTR lpszText)
    {
        CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
        for (int i = 0; i < pBar->GetCount(); i++)
            if (pBar->GetButton(i)->m_strText.SpanExcluding(_T("\t")) == lpszText)
                return pBar->GetButton(i);
        return NULL;
    }
    // The screen rectangle of an item's image column: the square at its left.
    static CRect ImageSquare(CWnd* pWnd, CRect rectItem, int nSide)
    {
        pWnd->ClientToScreen(rectItem);
        return CRect(rectItem.TopLeft(), CSize(nSide, nSide));
    }
    // How many pixels of two squares of the screen differ clearly: an image
    // drawn in one of them, none in the other.
    static int DifferingPixels(const CRect& rectA, const CRect& rectB)
    {
        HDC hdc = ::GetDC(NULL);
        const orvisk_test::Image a = orvisk_test::CaptureDC(hdc, rectA.left, rectA.top, rectA.Width(), rectA.Height());
        const orvisk_test::Image b = orvisk_test::CaptureDC(hdc, rectB.left, rectB.top, rectA.Width(), rectA.Height());
        ::ReleaseDC(NULL, hdc);
        int n = 0;
        for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); i++) {
            int nDiff = 0;
            for (int nShift : {0, 8, 16})
                nDiff += std::abs((int)((a.pixels[i] >> nShift) & 0xFF) - (int)((b.pixels[i] >> nShift) & 0xFF));
            n += nDiff > 90;
        }
        return n;
    }
};

customize_demo::DemoManagers* CustomizeDemoTest::s_pManagers = NULL;

// File > Exit, clicked on the menu bar's File menu, closes the frame.
TEST_F(CustomizeDemoTest, FileExitChosenOnTheMenuBarClosesTheFrame)
{
    const HWND hwndFrame = m_pFrame->GetSafeHwnd();
    CRAZPPopupMenu* pFile = OpenMenu(_T("&File"));
    ASSERT_NE(pFile, (CRAZPPopupMenu*)NULL);
    CRAZPToolbarButton* pExit = ItemOf(pFile, _T("E&xit"));
    ASSERT_NE(pExit, (CRAZPToolbarButton*)NULL);
    ClickAsTheDemo(pFile->GetMenuBar(), pExit->Rect().CenterPoint());
    EXPECT_TRUE(PumpAsTheDemoUntil([&] { return !::IsWindow(hwndFrame); }));
    if (!::IsWindow(hwndFrame))
        m_pFrame = NULL;  // it deleted itself
}

// The file commands on the Standard toolbar show their images in the File
// menu; Send To, on no toolbar, shows none.
TEST_F(CustomizeDemoTest, TheFileMenuShowsTheImagesOfTheStandardToolbarsCommands)
{
    CRAZPPopupMenu* pFile = OpenMenu(_T("&File"));
    ASSERT_NE(pFile, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenuBar* pBar = pFile->GetMenuBar();
    CRAZPToolbarButton* pSendTo = ItemOf(pFile, _T("Sen&d To"));
    ASSERT_NE(pSendTo, (CRAZPToolbarButton*)NULL);
    orvisk_test::SaveWindowPng(pFile->GetSafeHwnd(), "customize_demo_file_menu");
    for (LPCTSTR lpszItem : {_T("&New"), _T("&Open..."), _T("&Save")}) {
        CRAZPToolbarButton* pItem = ItemOf(pFile, lpszItem);
        ASSERT_NE(pItem, (CRAZPToolbarButton*)NULL) << lpszItem;
        const int nSide = std::min(pItem->Rect().Height(), pSendTo->Rect().Height());
        EXPECT_GE(DifferingPixels(ImageSquare(pBar, pItem->Rect(), nSide), ImageSquare(pBar, pSendTo->Rect(), nSide)),
                  20)
            << lpszItem;
    }
}

// Tools > Customize... opens the sheet; its commands list shows the File
// commands with the Standard toolbar's images, Mail Recipient without one.
TEST_F(CustomizeDemoTest, TheSheetsCommandsListShowsTheImagesOfTheStandardToolbarsCommands)
{
    CRAZPPopupMenu* pTools = OpenMenu(_T("&Tools"));
    ASSERT_NE(pTools, (CRAZPPopupMenu*)NULL);
    CRAZPToolbarButton* pCustomize = ItemOf(pTools, _T("&Customize..."));
    ASSERT_NE(pCustomize, (CRAZPToolbarButton*)NULL);
    ClickAsTheDemo(pTools->GetMenuBar(), pCustomize->Rect().CenterPoint());
    ASSERT_TRUE(PumpAsTheDemoUntil([] { return g_pActiveCustomizeSheet != NULL; }));
    CRAZPCustomizePage* pCommands = g_pActiveCustomizeSheet->GetCommandsPage();
    ASSERT_NE(pCommands, (CRAZPCustomizePage*)NULL);
    CListBox& list = pCommands->m_wndCommandsList;
    ASSERT_TRUE(PumpAsTheDemoUntil([&] {
        return list.GetSafeHwnd() != NULL && list.IsWindowVisible() && list.GetCount() > 0 &&
               !orvisk_test::PaintPending(g_pActiveCustomizeSheet->GetSafeHwnd());
    }));
    orvisk_test::SaveWindowPng(g_pActiveCustomizeSheet->GetSafeHwnd(), "customize_demo_commands");

    // The File category: New, Open..., Save, Mail Recipient.
    const int iMail = list.FindStringExact(-1, _T("Mail Recipient"));
    ASSERT_GE(iMail, 0);
    CRect rectMail;
    list.GetItemRect(iMail, rectMail);
    for (LPCTSTR lpszItem : {_T("New"), _T("Open..."), _T("Save")}) {
        const int i = list.FindStringExact(-1, lpszItem);
        ASSERT_GE(i, 0) << lpszItem;
        CRect rectItem;
        list.GetItemRect(i, rectItem);
        EXPECT_GE(DifferingPixels(ImageSquare(&list, rectItem, rectItem.Height()),
                                  ImageSquare(&list, rectMail, rectItem.Height())),
                  20)
            << lpszItem;
    }
}

}  // namespace ORVISK_TEST_FILE
