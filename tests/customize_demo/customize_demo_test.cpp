// The customize demo's main frame (the one the demo program shows) driven
// with the real mouse as a user drives it: File > Exit, the images the
// Standard toolbar brings to the File menu and to the sheet's commands list,
// and a command dragged from that list onto a toolbar.
#include <gtest/gtest.h>

#include <afxole.h>
#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "RAZPCustomizePage.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPToolbarDropSource.h"
#include "RAZPToolbarMenuButton.h"
#include "customize_demo_frame.h"
#include "customize_demo_ids.h"
#include "framework_pump.h"
#include "input_helpers.h"
#include "input_path_fixture.h"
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
    // Opens the customize sheet with Tools > Customize...; its commands
    // list once it shows the File category's commands.
    CListBox* OpenSheet()
    {
        CRAZPPopupMenu* pTools = OpenMenu(_T("&Tools"));
        if (pTools == NULL)
            return NULL;
        CRAZPToolbarButton* pCustomize = ItemOf(pTools, _T("&Customize..."));
        if (pCustomize == NULL)
            return NULL;
        ClickAsTheDemo(pTools->GetMenuBar(), pCustomize->Rect().CenterPoint());
        if (!PumpAsTheDemoUntil([] { return g_pActiveCustomizeSheet != NULL; }))
            return NULL;
        CRAZPCustomizePage* pCommands = g_pActiveCustomizeSheet->GetCommandsPage();
        if (pCommands == NULL)
            return NULL;
        CListBox* pList = &pCommands->m_wndCommandsList;
        if (!PumpAsTheDemoUntil([&] {
                return pList->GetSafeHwnd() != NULL && pList->IsWindowVisible() && pList->GetCount() > 0 &&
                       !orvisk_test::PaintPending(g_pActiveCustomizeSheet->GetSafeHwnd());
            }))
            return NULL;
        return pList;
    }
    static std::vector<UINT> Ids(CRAZPToolBar& bar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetCount(); i++)
            ids.push_back(bar.GetButton(i)->m_nID);
        return ids;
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
    CListBox* pList = OpenSheet();
    ASSERT_NE(pList, (CListBox*)NULL);
    CListBox& list = *pList;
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

// A command dragged with the mouse out of the sheet's commands list and
// dropped on a toolbar, through SendInput and through the X server, whose
// grab keeps the moves and the release on the sheet that was pressed.
class CustomizeDemoDragTest : public orvisk_test::InputPathFixture<CustomizeDemoTest>
{
};

// Exit, dragged onto the left half of the Standard toolbar's Save, comes in
// as a button of its own before Save; the other buttons stay.
TEST_P(CustomizeDemoDragTest, ACommandDraggedFromTheListOntoAToolbarAddsItsButtonThere)
{
    CListBox* pList = OpenSheet();
    ASSERT_NE(pList, (CListBox*)NULL);
    const int iExit = pList->FindStringExact(-1, _T("Exit"));
    ASSERT_GE(iExit, 0);
    CRect rectExit;
    pList->GetItemRect(iExit, rectExit);
    pList->ClientToScreen(rectExit);

    CRAZPToolBar& bar = m_pFrame->m_wndStandard;
    std::vector<UINT> expected = Ids(bar);
    const auto itSave = std::find(expected.begin(), expected.end(), (UINT)ID_DEMO_SAVE);
    ASSERT_NE(itSave, expected.end());
    const int iSave = (int)(itSave - expected.begin());
    expected.insert(itSave, (UINT)ID_DEMO_EXIT);
    CRect rectSave;
    bar.GetItemRect(iSave, rectSave);
    bar.ClientToScreen(rectSave);
    const CPoint ptDrop(rectSave.left + 3, rectSave.CenterPoint().y);

    orvisk_test::DragOptions options;
    options.nSteps = 12;
    options.dwStepMs = 40;
    orvisk_test::WhileInputThread(
        [&] { orvisk_test::Drag(rectExit.CenterPoint(), ptDrop, options, ::Sleep); },
        [] { orvisk_test::DispatchPendingPreTranslated(); });

    EXPECT_TRUE(PumpAsTheDemoUntil([&] { return Ids(bar) == expected; }));
    EXPECT_EQ(expected, Ids(bar));
    EXPECT_TRUE(CRAZPToolBar::m_DropSource.m_bDragStarted);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_NE(g_pActiveCustomizeSheet, (CRAZPToolbarCustomize*)NULL);  // the sheet stays open
}

INSTANTIATE_TEST_SUITE_P(Paths, CustomizeDemoDragTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

}  // namespace ORVISK_TEST_FILE
