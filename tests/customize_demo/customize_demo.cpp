// The customize demo program (not shipped): a frame with a menu bar and two
// toolbars whose Tools menu opens the customize sheet, with the keyboard,
// context-menu, mouse and user-tools managers present, so that every page of
// the sheet shows (customize_demo_frame.h). With --shots DIR it opens the Tools menu
// (customize-tools-menu.png), then the sheet from that menu, shows each page
// in turn, writes one screenshot per page (customize-<page>.png) and exits.
#include <afxwin.h>
#include <afxole.h>
#include <cctype>
#include <cstring>
#include <string>

#include "RAZPCustomizePage.h"
#include "RAZPKeyboardPage.h"
#include "RAZPMenuPage.h"
#include "RAZPMousePage.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolsPage.h"
#include "customize_demo_frame.h"
#include "customize_demo_ids.h"
#include "customize_host.h"
#include "screenshot.h"

namespace {

// "customize-<page caption in lower case>.png"
std::string ShotName(CPropertyPage* pPage)
{
    CString strCaption;
    if (pPage->GetSafeHwnd() != NULL)
        pPage->GetWindowText(strCaption);
    std::string strName = "customize-";
    for (const char* p = (const char*)strCaption; *p != 0; p++)
        if (std::isalnum((unsigned char)*p))
            strName += (char)std::tolower((unsigned char)*p);
    return strName + ".png";
}

// What a page shows for its picture: a choice made as a user would.
void PreparePage(CRAZPToolbarCustomize* pSheet, CPropertyPage* pPage)
{
    if (pPage == (CPropertyPage*)pSheet->GetCommandsPage())
    {
        // The Tools category: the user tools with their icons, then Customize.
        CRAZPCustomizePage* pCommands = pSheet->GetCommandsPage();
        pCommands->m_wndCategory.SetCurSel(pCommands->m_wndCategory.FindStringExact(-1, _T("Tools")));
        pCommands->SendMessage(WM_COMMAND, MAKEWPARAM(pCommands->m_wndCategory.GetDlgCtrlID(), LBN_SELCHANGE),
                               (LPARAM)pCommands->m_wndCategory.GetSafeHwnd());
        pCommands->m_wndCommandsList.SetCurSel(0);
        pCommands->SendMessage(WM_COMMAND,
                               MAKEWPARAM(pCommands->m_wndCommandsList.GetDlgCtrlID(), LBN_SELCHANGE),
                               (LPARAM)pCommands->m_wndCommandsList.GetSafeHwnd());
    }
    else if (pPage == (CPropertyPage*)pSheet->GetKeyboardPage())
    {
        CRAZPKeyboardPage* pKeys = pSheet->GetKeyboardPage();
        pKeys->m_wndCommandsList.SetCurSel(0);
        pKeys->SendMessage(WM_COMMAND, MAKEWPARAM(pKeys->m_wndCommandsList.GetDlgCtrlID(), LBN_SELCHANGE),
                           (LPARAM)pKeys->m_wndCommandsList.GetSafeHwnd());
    }
    else if (pPage == (CPropertyPage*)pSheet->GetMenuPage())
    {
        // The "Text" context menu opens as an editable preview.
        CRAZPMenuPage* pMenus = pSheet->GetMenuPage();
        const int iText = pMenus->m_wndContextMenus.FindStringExact(-1, _T("Text"));
        pMenus->m_wndContextMenus.SetCurSel(iText);
        pMenus->SendMessage(WM_COMMAND, MAKEWPARAM(pMenus->m_wndContextMenus.GetDlgCtrlID(), CBN_SELCHANGE),
                            (LPARAM)pMenus->m_wndContextMenus.GetSafeHwnd());
    }
    else if (pPage == (CPropertyPage*)pSheet->GetToolsPage())
    {
        // The first tool with its command, arguments and directory.
        pSheet->GetToolsPage()->m_wndToolsList.SelectItem(0);
    }
    else if (pPage == (CPropertyPage*)pSheet->GetMousePage())
    {
        // The view with a double-click command.
        CRAZPMousePage* pMouse = pSheet->GetMousePage();
        LVFINDINFO find = {};
        find.flags = LVFI_STRING;
        find.psz = _T("Text view");
        const int iView = pMouse->m_wndListOfViews.FindItem(&find);
        pMouse->m_wndListOfViews.SetItemState(iView, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

}  // namespace

using customize_demo::CDemoFrame;
using customize_demo::DemoManagers;
using customize_test::Pump;

int main(int argc, char** argv)
{
    std::string strShots;
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--shots") == 0)
            strShots = argv[i + 1];

    CWinApp app("Orvisk customize demo");
    AfxOleInit();  // commands are dragged out of the sheet with OLE
    DemoManagers managers;
    // Personalised menus: these commands always show.
    customize_demo::AddBasicCommands();

    CDemoFrame* pFrame = customize_demo::CreateDemoFrame(CRect(20, 20, 620, 460));
    if (pFrame == NULL)
        return 1;
    app.m_pMainWnd = pFrame;

    if (strShots.empty())
    {
        MSG msg;
        while (::GetMessage(&msg, NULL, 0, 0))
        {
            if (!CWnd::WalkPreTranslateTree(NULL, &msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        return 0;
    }

    // The Tools menu lists the user tools in place of its placeholder.
    Pump(600);
    pFrame->RecalcLayout();
    Pump(100);
    CRAZPMenuBar& menuBar = pFrame->m_wndMenuBar;
    for (int i = 0; i < menuBar.GetCount(); i++)
    {
        CRAZPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, menuBar.GetButton(i));
        if (pMenu == NULL || pMenu->m_strText != _T("&Tools"))
            continue;
        pMenu->OnClick(&menuBar, FALSE);
        Pump(400);
        orvisk_test::WriteScreenPng(strShots + "/customize-tools-menu.png");
        pMenu->OnCancelMode();
        Pump(100);
    }

    // Tools > Customize..., as the menu sends it.
    pFrame->SendMessage(WM_COMMAND, ID_DEMO_CUSTOMIZE);
    CRAZPToolbarCustomize* pSheet = g_pActiveCustomizeSheet;
    if (pSheet == NULL)
        return 2;
    for (int i = 0; i < pSheet->GetPageCount(); i++)
    {
        CPropertyPage* pPage = pSheet->GetPage(i);
        pSheet->SetActivePage(i);
        Pump(200);
        PreparePage(pSheet, pPage);
        Pump(500);
        orvisk_test::WriteScreenPng(strShots + "/" + ShotName(pPage));
    }
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    Pump(100);
    pFrame->DestroyWindow();
    app.m_pMainWnd = NULL;
    Pump(100);
    return 0;
}
