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
#include "RAZPToolbarComboBoxButton.h"
#include "RAZPToolbarEditBoxButton.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPPopupMenu.h"
#include "RAZPColorBar.h"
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

MENU_BAR_TEST_IMPLEMENT_MDI_CHILD()

namespace {

const UINT kCmdFind = 500;
const UINT kCmdZoom = 501;
const UINT kCmdFont = 502;
const UINT kCmdFontSize = 503;
const UINT kCmdTextColor = 504;
const UINT kCmdFillColor = 505;
const UINT kCmdMenuFirst = 520;  // the commands of the menus toolbar
const UINT kCmdMenuLast = 599;
const UINT kCmdSplit = 530;
const UINT kTearOffFirst = 0xE900;  // tear-off ids of the demo's menus

class CDemoFrame : public CRAZPFrameWnd
{
protected:
    void OnDemoCommand(UINT) {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // The menus' checked, radio and unavailable items.
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL && nID >= kCmdMenuFirst + 2 &&
            nID <= kCmdMenuFirst + 4) {
            CCmdUI* pCmdUI = (CCmdUI*)pExtra;
            pCmdUI->Enable(nID != kCmdMenuFirst + 4);
            if (nID == kCmdMenuFirst + 2)
                pCmdUI->SetCheck(1);
            else if (nID == kCmdMenuFirst + 3)
                pCmdUI->SetRadio(TRUE);
            return TRUE;
        }
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL &&
            ((nID >= ID_TEST_CMD_A && nID <= ID_TEST_CMD_D) || (nID >= kCmdFind && nID <= kCmdFillColor) ||
             (nID >= kCmdMenuFirst && nID <= kCmdMenuLast) || (nID >= ID_MB_NEW && nID <= ID_MB_TOOL6))) {
            ((CCmdUI*)pExtra)->Enable(TRUE);
            return TRUE;
        }
        return CRAZPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZTOOLBAR__GETDOCUMENTCOLORS) {
            // The colours the document uses.
            CList<COLORREF, COLORREF>* pList = (CList<COLORREF, COLORREF>*)lParam;
            pList->AddTail(RGB(31, 73, 125));
            pList->AddTail(RGB(192, 80, 77));
            pList->AddTail(RGB(155, 187, 89));
            return 1;
        }
        return CRAZPFrameWnd::WindowProc(message, wParam, lParam);
    }
    // The context menu's logo band: a dark gradient with the product name.
    void OnDrawMenuLogo(CDC* pDC, CRAZPPopupMenu*, const CRect& rect) override
    {
        for (int y = rect.top; y < rect.bottom; y++) {
            const int n = rect.Height() > 1 ? (y - rect.top) * 120 / (rect.Height() - 1) : 0;
            pDC->FillSolidRect(rect.left, y, rect.Width(), 1, RGB(20 + n / 2, 40 + n / 2, 90 + n));
        }
        LOGFONT lf = {};
        lf.lfHeight = -(rect.Width() - 6);
        lf.lfWeight = FW_BOLD;
        lf.lfEscapement = lf.lfOrientation = 900;
        lstrcpy(lf.lfFaceName, _T("Liberation Sans"));
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* pOld = pDC->SelectObject(&font);
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(rect.left + 2, rect.bottom - 6, CString(_T("Orvisk")));
        pDC->SelectObject(pOld);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoFrame, CRAZPFrameWnd)
    ON_COMMAND_RANGE(ID_TEST_CMD_A, ID_TEST_CMD_D, OnDemoCommand)
END_MESSAGE_MAP()

class CDemoToolBar : public CRAZPToolBar
{
public:
    void PostNcDestroy() override { delete this; }
};

class CDemoDropDownBar : public CRAZPDropDownToolBar
{
public:
    void PostNcDestroy() override { delete this; }
};

using CDemoMenuBar = menu_bar_test::CMbMenuBar;
using menu_bar_test::CMbChild;

// A toolbar an application lets the user move: a gripper to drag it by,
// floating and docking on every side, and a customize button that collects
// the buttons a short row cannot show.
const DWORD kMovableBarStyle = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER;

void MakeMovable(CRAZPToolBar* pBar, DWORD dwAlignment = CBRS_ALIGN_ANY)
{
    pBar->SetEnabledAlignment(dwAlignment);
    pBar->EnableCustomizeButton(TRUE, ID_MB_CUSTOMIZE, _T("Customize..."), FALSE);
}

CDemoToolBar* AddToolBar(CRAZPFrameWnd* pFrame, UINT nID, LPCTSTR pszName, DWORD dwAlign, UINT nDockBarID,
                         const UINT* pIDs = NULL, int nIDs = 0, LPCRECT lpRect = NULL)
{
    CDemoToolBar* pBar = new CDemoToolBar;
    if (!pBar->Create(pFrame, kMovableBarStyle | dwAlign, nID) ||
        !pBar->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, FALSE, IDB_TEST_DISABLED))
        return NULL;
    if (pIDs != NULL)
        pBar->SetButtons(pIDs, nIDs, FALSE);
    pBar->SetWindowText(pszName);
    MakeMovable(pBar);
    pFrame->DockControlBar(pBar, nDockBarID, lpRect);
    pBar->RecalcLayout();  // created outside a dock bar, it was stretched
    return pBar;
}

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

CRAZPColorMenuButton* MakeColorButton(UINT nID, int iImage, COLORREF clr)
{
    static CArray<COLORREF, COLORREF> colors;
    if (colors.GetSize() == 0)
        CRAZPColorBar::InitColors(NULL, colors);
    CRAZPColorMenuButton* pButton = new CRAZPColorMenuButton;
    pButton->m_nID = nID;
    pButton->m_iImage = iImage;
    pButton->SetColors(colors);
    pButton->EnableAutomaticButton(_T("Automatic"), RGB(0, 0, 0));
    pButton->EnableOtherButton(_T("More Colors..."));
    pButton->EnableDocumentColors(_T("Document's Colors"));
    pButton->SetColor(clr);
    return pButton;
}

// The menu of the menus toolbar: commands, a check and a radio item, a
// submenu three levels deep, a tear-off submenu and a long submenu.
HMENU BuildDemoMenu()
{
    HMENU hThird = ::CreatePopupMenu();
    ::AppendMenu(hThird, MF_STRING, kCmdMenuFirst + 10, _T("&Deepest command"));
    ::AppendMenu(hThird, MF_STRING, kCmdMenuFirst + 11, _T("&Another one"));
    HMENU hSecond = ::CreatePopupMenu();
    ::AppendMenu(hSecond, MF_STRING, kCmdMenuFirst + 12, _T("&Second level"));
    ::AppendMenu(hSecond, MF_POPUP, (UINT_PTR)hThird, _T("&Third level"));
    HMENU hTearOff = ::CreatePopupMenu();
    ::AppendMenu(hTearOff, MF_STRING, ID_TEST_CMD_A, _T("Command &A"));
    ::AppendMenu(hTearOff, MF_STRING, ID_TEST_CMD_B, _T("Command &B"));
    ::AppendMenu(hTearOff, MF_STRING, ID_TEST_CMD_C, _T("Command &C"));
    HMENU hLong = ::CreatePopupMenu();
    for (int i = 0; i < 70; i++) {
        CString str;
        str.Format(_T("Entry %d"), i + 1);
        ::AppendMenu(hLong, MF_STRING, kCmdMenuFirst + 20 + (i % 40), str);
    }
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, kCmdMenuFirst + 1, _T("&Open...\tCtrl+O"));
    ::AppendMenu(hMenu, MF_STRING | MF_CHECKED, kCmdMenuFirst + 2, _T("&Checked"));
    ::AppendMenu(hMenu, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, kCmdMenuFirst + 3, _T("&Radio"));
    ::AppendMenu(hMenu, MF_STRING | MF_GRAYED, kCmdMenuFirst + 4, _T("&Unavailable"));
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hSecond, _T("&Nested"));
    ::AppendMenu(hMenu, MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)hTearOff, _T("&Tear off"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hLong, _T("&Long list"));
    if (g_pTearOffManager != NULL)
        g_pTearOffManager->AssignMenuIds(hMenu);
    return hMenu;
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

// A toolkit frame's bar took the window menu on creation already.
void GiveMenu(CFrameWnd* pFrame, CRAZPMenuBar* pBar, UINT uiResId)
{
    if (pBar->GetDefaultMenu() == NULL) {
        pBar->CreateFromMenu(::GetMenu(pFrame->GetSafeHwnd()), TRUE, FALSE);
        pFrame->SetMenu(NULL);
    }
    pBar->SetDefaultMenuResId(uiResId);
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
    CDemoFrame* pFrame = new CDemoFrame;
    if (!pFrame->Create(NULL, _T("Orvisk command bars demo"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        CRect(40, 30, 760, 520), NULL, MAKEINTRESOURCE(IDR_MB_MAIN)))
        return 1;
    CWnd* pView = new CWnd;
    pView->Create(AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), ::CreateSolidBrush(RGB(250, 250, 215))),
                  _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);

    // The menu bar takes the frame's window menu.
    CDemoMenuBar* pMenuBar = new CDemoMenuBar;
    pMenuBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE830);
    GiveMenu(pFrame, pMenuBar, IDR_MB_MAIN);
    pMenuBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pMenuBar, AFX_IDW_DOCKBAR_TOP);
    pFrame->RecalcLayout();

    // The carried toolbar of the drop-down button stays hidden.
    CDemoDropDownBar* pCarried = new CDemoDropDownBar;
    pCarried->Create(pFrame, WS_CHILD | CBRS_ALIGN_TOP, 0xE831);
    pCarried->LoadToolBar(IDR_TEST_TOOLBAR);

    CDemoToolBar* pStandard = AddToolBar(pFrame, AFX_IDW_TOOLBAR, _T("Standard"), CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP);
    CRAZPDropDownToolbarButton* pDrop = NULL;
    if (pStandard != NULL) {
        pStandard->InsertSeparator();
        const int iDrop = pStandard->InsertButton(*new CRAZPDropDownToolbarButton(_T("Tools"), pCarried));
        pDrop = DYNAMIC_DOWNCAST(CRAZPDropDownToolbarButton, pStandard->GetButton(iDrop));
        pStandard->RecalcLayout();
    }

    // Combo box and edit box buttons.
    CDemoToolBar* pControls = new CDemoToolBar;
    pControls->Create(pFrame, kMovableBarStyle | CBRS_ALIGN_TOP, 0xE832);
    pControls->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, FALSE, IDB_TEST_DISABLED);
    CRAZPToolbarComboBoxButton combo(kCmdZoom, -1, CBS_DROPDOWN, 110);
    combo.AddItem(_T("100%"));
    combo.AddItem(_T("150%"));
    combo.AddItem(_T("200%"));
    combo.SelectItem(0);
    pControls->InsertButtonCopy(combo, 0);
    CRAZPToolbarEditBoxButton edit;
    edit.m_nID = kCmdFind;
    edit.m_iWidth = 120;
    edit.SetContents(_T("find text"));
    pControls->InsertButtonCopy(edit, 1);
    pControls->SetWindowText(_T("Controls"));
    MakeMovable(pControls);
    CRect rectControls(0, 0, 0, 0);
    if (pStandard != NULL) {
        pFrame->RecalcLayout();
        pStandard->GetWindowRect(rectControls);
        rectControls.OffsetRect(rectControls.Width() + 10, 0);
    }
    pFrame->DockControlBar(pControls, AFX_IDW_DOCKBAR_TOP, &rectControls);
    pControls->RecalcLayout();

    // A narrow bar: its chevron collects the buttons that do not fit.
    const UINT narrow[] = {ID_TEST_CMD_A, ID_TEST_CMD_B, 0, ID_TEST_CMD_C, ID_TEST_CMD_D, ID_TEST_CMD_A, ID_TEST_CMD_B};
    CDemoToolBar* pNarrow = AddToolBar(pFrame, 0xE833, _T("Narrow"), CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM,
                                       narrow, 7);
    CDemoToolBar* pWide = AddToolBar(pFrame, 0xE834, _T("Labels"), CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM);
    if (pWide != NULL)
        pWide->EnableTextLabels(TRUE);
    AddToolBar(pFrame, 0xE802, _T("Vertical"), CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT);

    // The Format toolbar: font and size combos, text and fill colours.
    CDemoToolBar* pFormat = new CDemoToolBar;
    pFormat->Create(pFrame, kMovableBarStyle | CBRS_ALIGN_TOP, 0xE836);
    pFormat->InsertButton(*new CRAZPToolbarFontCombo(kCmdFont, -1, TRUETYPE_FONTTYPE | RASTER_FONTTYPE | DEVICE_FONTTYPE,
                                                     DEFAULT_CHARSET, CBS_DROPDOWN, 150));
    CRAZPToolbarFontSizeCombo* pSize = new CRAZPToolbarFontSizeCombo(kCmdFontSize, -1, CBS_DROPDOWN, 50);
    for (LPCTSTR psz : { _T("8"), _T("9"), _T("10"), _T("11"), _T("12"), _T("14"), _T("16"), _T("18"), _T("24") })
        pSize->AddItem(psz);
    pFormat->InsertButton(*pSize);
    pFormat->InsertSeparator();
    pFormat->InsertButton(*MakeColorButton(kCmdTextColor, 0, RGB(192, 0, 0)));
    pFormat->InsertButton(*MakeColorButton(kCmdFillColor, 1, RGB(255, 255, 0)));
    pFormat->SetWindowText(_T("Format"));
    MakeMovable(pFormat);
    pFrame->DockControlBar(pFormat, AFX_IDW_DOCKBAR_TOP);
    pFormat->RecalcLayout();
    if (CRAZPToolbarFontCombo* pFont = DYNAMIC_DOWNCAST(CRAZPToolbarFontCombo, pFormat->GetButton(0)))
        pFont->SelectItem(std::max(0, pFont->FindItem(_T("Liberation Sans"))), FALSE);
    pSize->SelectItem(std::max(0, pSize->FindItem(_T("10"))), FALSE);

    // A tabbed toolbar holding two toolbars of different widths.
    CRAZPTabbedToolbar* pTabbed = new CRAZPTabbedToolbar;
    CDemoToolBar* pEditTab = new CDemoToolBar;
    CDemoToolBar* pViewTab = new CDemoToolBar;
    const UINT editIDs[] = {ID_TEST_CMD_A, ID_TEST_CMD_B};
    const UINT viewIDs[] = {ID_TEST_CMD_C, ID_TEST_CMD_D, 0, ID_TEST_CMD_A, ID_TEST_CMD_B, ID_TEST_CMD_C};
    if (pTabbed->CreateEx(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE837)) {
        pTabbed->SetWindowText(_T("Tabbed"));
        pTabbed->SetEnabledAlignment(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        pFrame->DockControlBar(pTabbed, AFX_IDW_DOCKBAR_BOTTOM);
        struct Tab { CDemoToolBar* pBar; LPCTSTR pszName; const UINT* pIDs; int n; UINT nID; };
        for (const Tab& tab : { Tab{pEditTab, _T("Edit"), editIDs, 2, 0xE838},
                                Tab{pViewTab, _T("View"), viewIDs, 6, 0xE839} }) {
            tab.pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER, tab.nID);
            tab.pBar->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, FALSE, IDB_TEST_DISABLED);
            tab.pBar->SetButtons(tab.pIDs, tab.n, FALSE);
            tab.pBar->SetWindowText(tab.pszName);
            pTabbed->AddTab(tab.pBar, TRUE, tab.pBar == pEditTab, FALSE);
        }
    }
    // Menu buttons: a menu, a split button (a command and a menu) and a
    // menu-only button.
    CDemoToolBar* pMenus = new CDemoToolBar;
    pMenus->Create(pFrame, kMovableBarStyle | CBRS_ALIGN_TOP, 0xE83A);
    {
        HMENU hMenu = BuildDemoMenu();
        CRAZPToolbarMenuButton* pMenuButton = new CRAZPToolbarMenuButton(0, hMenu, -1, _T("&Menu"));
        CRAZPToolbarMenuButton* pSplit = new CRAZPToolbarMenuButton(kCmdSplit, hMenu, -1, _T("Split"));
        CRAZPToolbarMenuButton* pOnly = new CRAZPToolbarMenuButton(kCmdSplit + 1, hMenu, -1, _T("Only"));
        pOnly->SetMenuOnly(TRUE);
        for (CRAZPToolbarMenuButton* p : {pMenuButton, pSplit, pOnly}) {
            p->m_bShowText = TRUE;
            pMenus->InsertButton(*p);
        }
        ::DestroyMenu(hMenu);
    }
    pMenus->SetWindowText(_T("Menus"));
    MakeMovable(pMenus);
    pFrame->DockControlBar(pMenus, AFX_IDW_DOCKBAR_TOP);
    pMenus->RecalcLayout();

    pFrame->RecalcLayout();
    pFrame->SetForegroundWindow();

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
