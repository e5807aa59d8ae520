// The ribbon demo program (not shipped): the ribbon test host's frame with
// its main category, three categories (one of a context), panels, a gallery
// and a bar-level button. With --shots DIR it writes screenshots (wide,
// narrow with collapsed panels, a collapsed panel's popup, a sub-menu, the
// gallery's popup) and exits.
#include "ribbon_bar_host.h"

#include <cstring>
#include <string>

#include "screenshot.h"
#include "window_helpers.h"

using namespace ribbon_host;

namespace {

void Shot(const std::string& strDir, const char* pszName)
{
    orvisk_test::PumpMessages(400);
    orvisk_test::WriteScreenPng(strDir + "/" + pszName);
}

void ClosePopup(CRAZPBaseRibbonElement* pElem)
{
    if (pElem->GetPopupMenu() != NULL && ::IsWindow(pElem->GetPopupMenu()->GetSafeHwnd()))
        pElem->GetPopupMenu()->SendMessage(WM_CLOSE);
    orvisk_test::PumpMessages(100);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string strShots;
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--shots") == 0)
            strShots = argv[i + 1];

    CRibbonHostFrame* pFrame =
        CreateHostFrame(CRect(20, 20, 900, 420), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    if (pFrame == NULL)
        return 1;
    pFrame->SetWindowText(_T("Orvisk ribbon demo"));
    pFrame->SetForegroundWindow();
    RibbonParts& p = pFrame->parts;

    if (strShots.empty()) {
        MSG msg;
        while (::GetMessage(&msg, NULL, 0, 0)) {
            if (!pFrame->PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        return 0;
    }
    Shot(strShots, "ribbon-wide.png");

    // A sub-menu of a button with sub-items.
    p.pSelect->OnShowPopupMenu();
    Shot(strShots, "ribbon-submenu.png");
    ClosePopup(p.pSelect);

    // The gallery's popup.
    p.pGallery->OnShowPopupMenu();
    Shot(strShots, "ribbon-gallery.png");
    ClosePopup(p.pGallery);

    // Narrow: the panels collapse; the first one's popup opens.
    pFrame->SetWindowPos(NULL, 0, 0, 220, 400, SWP_NOMOVE | SWP_NOZORDER);
    Shot(strShots, "ribbon-narrow.png");
    CRAZPRibbonDefaultPanelButton& btn = p.pClipboard->GetDefaultButton();
    btn.OnShowPopupMenu();
    Shot(strShots, "ribbon-panel-popup.png");
    ClosePopup(&btn);

    pFrame->DestroyWindow();
    return 0;
}
