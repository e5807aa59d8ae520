// The command bars demo program (not shipped): a frame with a menu bar, a
// standard toolbar with a drop-down toolbar button, a toolbar holding combo
// box and edit box buttons, a narrow toolbar whose chevron collects what does
// not fit, a vertical bar and a floating bar; every toolbar can be dragged by
// its gripper, floated and docked, and has a customize button. An MDI frame
// whose menu bar carries a maximised child's icon and window buttons; a
// Format toolbar with font and font-size combos and text and fill colour
// buttons; a tabbed toolbar holding two toolbars; a toolbar of menu buttons
// (a menu three levels deep with a tear-off submenu and a long submenu that
// scrolls, a split button and a menu-only button) and a context menu with a
// logo band.
// With --shots DIR it writes screenshots (the frame, a menu of the menu bar
// open, a three-level cascade, the scrolling submenu, the context menu, the
// colour popup open, the font list dropped down, the tabbed toolbar's second
// tab, the Format toolbar floated by a drag of its gripper with the mouse
// (then docked again by its caption), the bars of the frame narrowed to 240
// pixels, the chevron's popup open, the drop-down frame open, the MDI frame)
// and exits; with 5 when the Format toolbar did not float or dock again, 4
// when a toolbar of the narrowed frame shows buttons outside it.
#include <afxwin.h>
#include <afxres.h>
#include <algorithm>
#include <cstring>
#include <string>
#include "RAZPDockBar.h"
#include "RAZPDockManager.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPFrameWnd.h"
#include "RAZPToolBar.h"
#include "RAZPMenuBar.h"
#include "RAZPCustomizeButton.h"
#include "RAZPDropDownToolbar.h"
#include "RAZPToolbarEditBoxButton.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPPopupMenu.h"
#include "RAZPColorMenuButton.h"
#include "RAZPTabbedToolbar.h"
#include "RAZPTabWnd.h"
#include "RAZPToolbarFontCombo.h"
#include "RAZPTearOffManager.h"
#include "RAZPPopupMenuBar.h"
#include "screenshot.h"
#include "menu_bar_test_ids.h"
#include "toolbar_test_ids.h"
#include "window_helpers.h"
#include "input_helpers.h"
#include "mdi_menu_host.h"
#include "commandbars_demo_frame.h"

MENU_BAR_TEST_IMPLEMENT_MDI_CHILD()

using namespace commandbars_demo;

namespace {

using CDemoMenuBar = menu_bar_test::CMbMenuBar;
using menu_bar_test::CMbChild;

// Drags with the real mouse from a thread of its own while this thread
// pumps; the cursor rests dwHoldMs at the end before the release.
void DragWithTheMouse(CPoint ptFrom, CPoint ptTo, DWORD dwHoldMs)
{
    orvisk_test::DragOptions options;
    options.nSteps = 12;
    options.dwHoldMs = dwHoldMs;
    options.dwCaptureThread = ::GetCurrentThreadId();
    options.dwInputThread = ::GetCurrentThreadId();
    orvisk_test::WhileInputThread(
        [&] { orvisk_test::Drag(ptFrom, ptTo, options, [](DWORD ms) { ::Sleep(ms); }); },
        [] { orvisk_test::DispatchPending(); });
    orvisk_test::PumpMessages(100);
}

// The buttons of the frame's docked toolbars that show outside the frame's
// client area: a bar too short for its buttons hides them behind its
// customize button instead. Each is printed; the answer is their number.
int CountButtonsOutsideFrame(CFrameWnd* pFrame)
{
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    pFrame->ClientToScreen(rectClient);
    int nOutside = 0;
    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;) {
        CRAZPToolBar* pBar = (CRAZPToolBar*)g_allToolbars.GetNext(pos);
        if (pBar->GetParentDockBar() == NULL || pBar->GetTopLevelFrame() != pFrame || !pBar->IsWindowVisible())
            continue;
        for (int i = 0; i < pBar->GetCount(); i++) {
            CRAZPToolbarButton* pButton = pBar->GetButton(i);
            if (pButton->m_bHidden || !pButton->IsVisible() || (pButton->m_nStyle & TBBS_SEPARATOR) ||
                pButton->m_rect.IsRectEmpty())
                continue;
            CRect rect = pButton->m_rect;
            pBar->ClientToScreen(rect);
            if (rect.right > rectClient.right || rect.bottom > rectClient.bottom) {
                CString strName;
                pBar->GetWindowText(strName);
                printf("commandbars demo: button %d of the bar \"%s\" shows outside the frame\n", i,
                       (LPCTSTR)strName);
                nOutside++;
            }
        }
    }
    return nOutside;
}

// --- MDI part --------------------------------------------------------------

class CDemoDoc : public CDocument
{
    DECLARE_DYNCREATE(CDemoDoc)
};
IMPLEMENT_DYNCREATE(CDemoDoc, CDocument)

class CDemoView : public CView
{
    DECLARE_DYNCREATE(CDemoView)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(rect);
        pDC->FillSolidRect(rect, RGB(235, 242, 255));
        pDC->TextOut(10, 10, CString(_T("Maximised document")));
    }
};
IMPLEMENT_DYNCREATE(CDemoView, CView)


void Shot(const std::string& strDir, const char* pszName)
{
    if (strDir.empty())
        return;
    orvisk_test::PumpMessages(400);
    orvisk_test::WriteScreenPng(strDir + "/" + pszName);
}

// The submenu item of an open popup with a text, or NULL.
CRAZPToolbarMenuButton* PopupItem(CRAZPPopupMenu* pPopup, LPCTSTR pszText)
{
    for (int i = 0; pPopup != NULL && i < pPopup->GetMenuItemCount(); i++) {
        CRAZPToolbarMenuButton* pItem = pPopup->GetMenuItem(i);
        if (pItem != NULL && pItem->m_strText == pszText)
            return pItem;
    }
    return NULL;
}

// Opens a submenu item's popup with the keys a user presses (the item
// highlighted, then Right); the new popup or NULL.
CRAZPPopupMenu* OpenSubmenu(CRAZPPopupMenu* pPopup, CRAZPToolbarMenuButton* pItem)
{
    if (pPopup == NULL || pItem == NULL)
        return NULL;
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    pPopup->SendMessage(WM_KEYDOWN, VK_HOME);
    for (int i = 0; i < pBar->GetCount() && pBar->m_iHighlighted >= 0 &&
                    pBar->GetButton(pBar->m_iHighlighted) != pItem; i++)
        pPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
    pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
    orvisk_test::PumpMessages(100);
    return pItem->GetPopupMenu();
}

// Closes a whole popup chain from its outermost popup.
void CloseChain(CRAZPToolbarMenuButton* pOpener)
{
    if (pOpener != NULL && pOpener->GetPopupMenu() != NULL)
        pOpener->OnCancelMode();
    orvisk_test::PumpMessages(100);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string strShots;
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--shots") == 0)
            strShots = argv[i + 1];

    CWinApp app("Orvisk command bars demo");
    // Tear-off menus need a tear-off manager with an id range.
    CRAZPTearOffManager tearOffManager;
    tearOffManager.Build(kTearOffFirst, kTearOffFirst + 20);
    g_pTearOffManager = &tearOffManager;
    CDemoFrameBars bars;
    if (!CreateDemoFrame(bars))
        return 1;
    CRAZPFrameWnd* pFrame = bars.pFrame;
    CWnd* pView = bars.pView;
    CRAZPMenuBar* pMenuBar = bars.pMenuBar;
    CRAZPToolBar* pStandard = bars.pStandard;
    CRAZPDropDownToolbarButton* pDrop = bars.pDrop;
    CRAZPToolBar* pNarrow = bars.pNarrow;
    CRAZPToolBar* pFormat = bars.pFormat;
    CRAZPTabbedToolbar* pTabbed = bars.pTabbed;
    CRAZPToolBar* pMenus = bars.pMenus;

    if (strShots.empty()) {
        // Closing the main window ends the loop.
        app.m_pMainWnd = pFrame;
        MSG msg;
        while (::GetMessage(&msg, NULL, 0, 0)) {
            if (!CWnd::WalkPreTranslateTree(NULL, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        return 0;
    }

    orvisk_test::PumpMessages(1200);
    Shot(strShots, "commandbars-demo.png");
    int nResult = 0;

    // A menu of the menu bar open.
    if (CRAZPToolbarMenuButton* pFile = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pMenuBar->GetButton(0))) {
        pFile->OnClick(pMenuBar, FALSE);
        Shot(strShots, "commandbars-menu.png");
        pFile->OnCancelMode();
        orvisk_test::PumpMessages(100);
    }

    // A three-level cascade of the menus toolbar's menu.
    CRAZPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pMenus->GetButton(0));
    if (pMenuButton != NULL && pMenuButton->OpenPopupMenu(pMenus)) {
        orvisk_test::PumpMessages(100);
        CRAZPPopupMenu* pFirst = pMenuButton->GetPopupMenu();
        CRAZPPopupMenu* pSecond = OpenSubmenu(pFirst, PopupItem(pFirst, _T("&Nested")));
        OpenSubmenu(pSecond, PopupItem(pSecond, _T("&Third level")));
        Shot(strShots, "commandbars-cascade.png");
        CloseChain(pMenuButton);
    }

    // The long submenu, scrolled down beyond its first page.
    if (pMenuButton != NULL && pMenuButton->OpenPopupMenu(pMenus)) {
        orvisk_test::PumpMessages(100);
        CRAZPPopupMenu* pFirst = pMenuButton->GetPopupMenu();
        if (CRAZPPopupMenu* pLong = OpenSubmenu(pFirst, PopupItem(pFirst, _T("&Long list")))) {
            for (int i = 0; i < 60; i++)
                pLong->SendMessage(WM_KEYDOWN, VK_DOWN);
            orvisk_test::PumpMessages(100);
        }
        Shot(strShots, "commandbars-scrolling.png");
        CloseChain(pMenuButton);
    }

    // A context menu with a logo band and a tear-off submenu open.
    {
        HMENU hContext = BuildDemoMenu();
        CRAZPPopupMenu* pContext = new CRAZPPopupMenu;
        pContext->EnableMenuLogo(26);
        CRect rectFrame;
        pFrame->GetWindowRect(rectFrame);
        if (pContext->Create(pFrame, rectFrame.left + 330, rectFrame.top + 200, hContext, FALSE, TRUE)) {
            orvisk_test::PumpMessages(100);
            OpenSubmenu(pContext, PopupItem(pContext, _T("&Tear off")));
            Shot(strShots, "commandbars-context.png");
            pContext->SendMessage(WM_CLOSE);
            orvisk_test::PumpMessages(100);
        }
    }

    // The Format toolbar's text colour popup.
    if (CRAZPColorMenuButton* pColor = DYNAMIC_DOWNCAST(CRAZPColorMenuButton, pFormat->GetButton(3))) {
        // A real click on the drop-down arrow, as a user opens it.
        CRect rectArrow = pColor->m_rectArrow.IsRectEmpty() ? pColor->m_rect : pColor->m_rectArrow;
        pFormat->ClientToScreen(rectArrow);
        orvisk_test::MoveCursorTo(rectArrow.CenterPoint());
        orvisk_test::PumpMessages(50);
        orvisk_test::ClickHere();
        Shot(strShots, "commandbars-format.png");
        if (pColor->GetPopupMenu() != NULL)
            pColor->GetPopupMenu()->SendMessage(WM_CLOSE);
        orvisk_test::PumpMessages(100);
    }

    // The font list dropped down.
    if (CRAZPToolbarFontCombo* pFont = DYNAMIC_DOWNCAST(CRAZPToolbarFontCombo, pFormat->GetButton(0))) {
        if (CComboBox* pCombo = pFont->GetComboBox()) {
            pCombo->SetFocus();
            pCombo->ShowDropDown(TRUE);
            Shot(strShots, "commandbars-fonts.png");
            pCombo->ShowDropDown(FALSE);
            orvisk_test::PumpMessages(100);
        }
    }

    // The tabbed toolbar's second tab.
    if (pTabbed->GetTabWnd() != NULL) {
        pTabbed->GetTabWnd()->SetActiveTab(1);
        Shot(strShots, "commandbars-tabbed.png");
    }

    // The Format toolbar dragged by its gripper out of the frame with the
    // real mouse floats under the cursor; its frame dragged by the caption
    // over the bottom dock bar docks it there.
    {
        CRect rectWnd, rectClient, rectFrame;
        pFormat->GetWindowRect(rectWnd);
        pFormat->GetClientRect(rectClient);
        pFormat->ClientToScreen(rectClient);
        pFrame->GetWindowRect(rectFrame);
        const CPoint ptGripper((rectWnd.left + rectClient.left) / 2, rectWnd.CenterPoint().y);
        DragWithTheMouse(ptGripper, CPoint(rectFrame.right + 80, rectFrame.top + 120), 0);
        CRAZPMiniFrameWnd* pMiniFrame = pFormat->GetParentMiniFrame();
        Shot(strShots, "commandbars-floating.png");
        if (!pFormat->IsFloating() || pMiniFrame == NULL) {
            printf("commandbars demo: the Format toolbar did not float\n");
            nResult = 5;
        } else {
            CRect rectCaption, rectMini;
            pMiniFrame->GetCaptionRect(rectCaption);
            pMiniFrame->GetWindowRect(rectMini);
            CRect rectView;
            pView->GetWindowRect(rectView);
            // Rests over the bottom edge of the view past the hover delay.
            DragWithTheMouse(CPoint(rectMini.left + rectCaption.left + 20, rectMini.top + rectCaption.CenterPoint().y),
                             CPoint(rectView.CenterPoint().x, rectView.bottom - 4), 800);
            if (pFormat->IsFloating()) {
                printf("commandbars demo: the floating Format toolbar did not dock\n");
                nResult = 5;
            }
        }
        pFrame->RecalcLayout();
        orvisk_test::PumpMessages(100);
    }

    // A frame 240 pixels wide: every bar too short for its buttons shows
    // its customize button.
    CRect rectWide;
    pFrame->GetWindowRect(rectWide);
    {
        CRect rectFrame = rectWide;
        pFrame->SetWindowPos(NULL, 0, 0, 240, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
        pFrame->RecalcLayout();
        Shot(strShots, "commandbars-narrow.png");
        if (CountButtonsOutsideFrame(pFrame) != 0)
            nResult = 4;
    }

    // The chevron's popup.
    if (pNarrow != NULL && pNarrow->GetCustomizeButton() != NULL) {
        // A narrow frame: the bars lose room, the menu bar wraps.
        CRect rectFrame;
        pFrame->GetWindowRect(rectFrame);
        pFrame->SetWindowPos(NULL, 0, 0, 170, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
        pFrame->RecalcLayout();
        orvisk_test::PumpMessages(300);
        CCustomizeButton* pChevron = pNarrow->GetCustomizeButton();
        pChevron->OnClick(pNarrow, FALSE);
        Shot(strShots, "commandbars-chevron.png");
        pChevron->OnCancelMode();
        orvisk_test::PumpMessages(100);
    }

    // The drop-down frame, from the frame at its width again.
    pFrame->SetWindowPos(NULL, 0, 0, rectWide.Width(), rectWide.Height(), SWP_NOMOVE | SWP_NOZORDER);
    pFrame->RecalcLayout();
    orvisk_test::PumpMessages(100);
    if (pDrop != NULL && pDrop->DropDownToolbar(pStandard)) {
        Shot(strShots, "commandbars-dropdown.png");
        if (pDrop->GetDropDownFrame() != NULL)
            pDrop->GetDropDownFrame()->DestroyWindow();
        ::ReleaseCapture();
        orvisk_test::PumpMessages(100);
    }
    pFrame->DestroyWindow();
    orvisk_test::PumpMessages(100);

    // An MDI frame with a maximised child.
    CMultiDocTemplate* pTemplate = new CMultiDocTemplate(IDR_MB_DOC, RUNTIME_CLASS(CDemoDoc),
                                                         RUNTIME_CLASS(CMbChild), RUNTIME_CLASS(CDemoView));
    app.AddDocTemplate(pTemplate);
    menu_bar_test::CMbFrame* pMDIFrame = new menu_bar_test::CMbFrame;
    // Its menu resource has no string of its own: the title is the
    // application's name ("Orvisk command bars demo - [Document1]" with a
    // maximised child).
    pMDIFrame->SetTitle(AfxGetAppName());
    if (!pMDIFrame->LoadFrame(IDR_MB_MAIN, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE))
        return 3;
    app.m_pMainWnd = pMDIFrame;
    pMDIFrame->SetWindowPos(NULL, 40, 30, 640, 420, SWP_NOZORDER);
    CDemoMenuBar* pMDIBar = new CDemoMenuBar;
    pMDIBar->Create(pMDIFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE835);
    GiveMenu(pMDIFrame, pMDIBar, IDR_MB_MAIN);
    pMDIFrame->m_pBar = pMDIBar;
    pMDIFrame->PlaceBar();
    pMDIFrame->SetForegroundWindow();
    if (CDocument* pDoc = pTemplate->OpenDocumentFile(NULL)) {
        POSITION pos = pDoc->GetFirstViewPosition();
        CView* pDocView = pDoc->GetNextView(pos);
        if (CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pDocView->GetParentFrame())) {
            pChild->SetIcon(::LoadIcon(NULL, IDI_APPLICATION), FALSE);
            pChild->MDIMaximize();
        }
    }
    Shot(strShots, "commandbars-mdi.png");
    app.CloseAllDocuments(TRUE);
    pMDIFrame->DestroyWindow();
    app.m_pMainWnd = NULL;
    orvisk_test::PumpMessages(100);
    g_pTearOffManager = NULL;
    return nResult;
}
