// The ribbon demo program (not shipped): the ribbon test host's frame with
// its main category, three categories (one of a context), panels, a gallery,
// combo boxes, colour buttons, the quick access toolbar and a bar-level
// button, with a context-menu manager so that the ribbon's context menu, the
// customize sheet and the keyboard dialog can be reached. With --shots DIR
// it writes screenshots and exits: wide, a sub-menu, the gallery's popup, a
// combo box's list, a colour popup, the quick access toolbar below the
// ribbon, narrow with collapsed panels and a collapsed panel's popup, copies
// hidden behind the customize button, the panels expanding as the frame
// widens again, the customize sheet, the keyboard dialog, print preview and
// a maximized MDI child's caption buttons.
#include "ribbon_demo_frame.h"
#include "ribbon_frames_host.h"
#include "RAZPDockingState.h"
#include "RAZPRibbonCustomize.h"
#include "RAZPRibbonKeyboardCustomizeDlg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "modal_script.h"
#include "screenshot.h"
#include "window_helpers.h"

using namespace ribbon_host;

CWinApp g_ribbonDemoApp("OrviskRibbonDemo");

namespace {

std::string g_strShots;

void Shot(const char* pszName)
{
    orvisk_test::PumpMessages(400);
    orvisk_test::WriteScreenPng(g_strShots + "/" + pszName);
}

void ClosePopup(CRAZPBaseRibbonElement* pElem)
{
    if (pElem->GetPopupMenu() != NULL && ::IsWindow(pElem->GetPopupMenu()->GetSafeHwnd()))
        pElem->GetPopupMenu()->SendMessage(WM_CLOSE);
    orvisk_test::PumpMessages(100);
}

// Runs a modal box that open() starts, takes its screenshot and closes it.
void ShotOfModal(std::function<void()> open, int nControlID, const char* pszName)
{
    ModalScript::Run(open, ModalScript::WithControl(nControlID), [pszName](HWND hwnd) {
        Shot(pszName);
        EndModalBox(hwnd, IDCANCEL);
    });
}

void ShootSdiFrame(CRibbonHostFrame* pFrame, CRAZPRibbonComboBox* pName)
{
    RibbonParts& p = pFrame->parts;
    CRAZPRibbonBar& bar = pFrame->m_wndRibbon;
    Shot("ribbon-wide.png");

    p.pSelect->OnShowPopupMenu();
    Shot("ribbon-submenu.png");
    ClosePopup(p.pSelect);

    p.pGallery->OnShowPopupMenu();
    Shot("ribbon-gallery.png");
    ClosePopup(p.pGallery);

    pName->DropDownList();
    Shot("ribbon-combo-list.png");
    ClosePopup(pName);

    p.pFontColor->OnShowPopupMenu();
    Shot("ribbon-color-popup.png");
    ClosePopup(p.pFontColor);

    bar.SetQuickAccessToolbarOnTop(FALSE);
    bar.AdjustLayout();
    pFrame->RecalcLayout();
    Shot("ribbon-qat-below.png");
    bar.SetQuickAccessToolbarOnTop(TRUE);
    bar.AdjustLayout();
    pFrame->RecalcLayout();

    ShotOfModal([&] { CRAZPRibbonCustomize(pFrame, &bar).DoModal(); }, RAZP_IDC_RIBBON_QAT, "ribbon-customize.png");
    ShotOfModal([&] { CRAZPRibbonKeyboardCustomizeDlg(&bar, pFrame).DoModal(); }, RAZP_IDC_RIBBON_KEYS_NEW_KEY,
                "ribbon-keyboard.png");

    // Narrow: the panels collapse; the first one's popup opens. More copies
    // on the quick access toolbar than it has room for.
    for (CRAZPBaseRibbonElement* pElem : {(CRAZPBaseRibbonElement*)p.pBold, (CRAZPBaseRibbonElement*)p.pFind,
                                          (CRAZPBaseRibbonElement*)p.pRuler, (CRAZPBaseRibbonElement*)p.pPaste})
        bar.GetQuickAccessToolbar().Add(pElem);
    pFrame->SetWindowPos(NULL, 0, 0, 220, 400, SWP_NOMOVE | SWP_NOZORDER);
    bar.ForceRecalcLayout();
    Shot("ribbon-narrow.png");
    CRAZPRibbonDefaultPanelButton& btn = p.pClipboard->GetDefaultButton();
    btn.OnShowPopupMenu();
    Shot("ribbon-panel-popup.png");
    ClosePopup(&btn);
    CRAZPRibbonQuickAccessCustomizeButton* pCustomize = bar.GetQuickAccessToolbar().GetCustomizeButton();
    if (pCustomize != NULL) {
        pCustomize->OnShowPopupMenu();
        Shot("ribbon-qat-hidden.png");
        ClosePopup(pCustomize);
    }

    // Widening again: the collapsed panels expand one after another.
    for (int cx : {360, 480, 640, 900}) {
        pFrame->SetWindowPos(NULL, 0, 0, cx, 400, SWP_NOMOVE | SWP_NOZORDER);
        bar.ForceRecalcLayout();
        char szName[40];
        std::snprintf(szName, sizeof(szName), "ribbon-widen-%d.png", cx);
        Shot(szName);
    }
}

void ShootPrintPreview()
{
    CRibbonSdiFrame* pFrame = CreateSdiFrameWithView(CRect(20, 20, 900, 520), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    if (pFrame == NULL)
        return;
    pFrame->SetWindowText(_T("Orvisk ribbon demo: print preview"));
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    pFrame->GetActiveView()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    pFrame->ribbon.bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    Shot("ribbon-print-preview.png");
    pFrame->DestroyWindow();
    orvisk_test::PumpMessages(50);
}

void ShootMdiFrame()
{
    CMultiDocTemplate* pTemplate = new CMultiDocTemplate(IDR_RIBBON_DOC, RUNTIME_CLASS(CPagesDoc),
                                                         RUNTIME_CLASS(CRAZPMDIChildWnd), RUNTIME_CLASS(CPagesView));
    AfxGetApp()->AddDocTemplate(pTemplate);
    CRibbonMdiFrame* pFrame = new CRibbonMdiFrame;
    if (!pFrame->LoadFrame(IDR_RIBBON_MDI, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE))
        return;
    AfxGetApp()->m_pMainWnd = pFrame;
    pFrame->SetWindowPos(NULL, 20, 20, 880, 500, SWP_NOZORDER);
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    if (pTemplate->OpenDocumentFile(NULL) != NULL) {
        orvisk_test::PumpMessages(100);
        if (CMDIChildWnd* pChild = pFrame->MDIGetActive())
            pChild->MDIMaximize();
    }
    Shot("ribbon-mdi-maximized.png");
    AfxGetApp()->CloseAllDocuments(TRUE);
    if (::IsWindow(pFrame->GetSafeHwnd()))
        pFrame->DestroyWindow();
    AfxGetApp()->m_pMainWnd = NULL;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--shots") == 0)
            g_strShots = argv[i + 1];

    CRAZPContextMenuManager manager;
    g_pContextMenuManager = &manager;
    const ribbon_demo::DemoFrame demo = ribbon_demo::CreateDemoFrame(CRect(20, 20, 900, 420));
    CRibbonHostFrame* pFrame = demo.pFrame;
    if (pFrame == NULL)
        return 1;
    AfxGetApp()->m_pMainWnd = pFrame;
    orvisk_test::Activate(pFrame->GetSafeHwnd());

    if (g_strShots.empty()) {
        MSG msg;
        while (::GetMessage(&msg, NULL, 0, 0)) {
            if (!pFrame->PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        g_pContextMenuManager = NULL;
        return 0;
    }
    ShootSdiFrame(pFrame, demo.pFontName);
    pFrame->DestroyWindow();
    AfxGetApp()->m_pMainWnd = NULL;
    orvisk_test::PumpMessages(50);
    ShootPrintPreview();
    ShootMdiFrame();
    g_pContextMenuManager = NULL;
    return 0;
}
