// The ribbon demo's main frame (ribbon_demo_frame.h).
#include "ribbon_demo_frame.h"

using namespace ribbon_host;

namespace ribbon_demo {

namespace {

// A combo box with an edit part, beside the host's size combo.
CRAZPRibbonComboBox* AddFontNameCombo(CRibbonHostFrame* pFrame)
{
    CRAZPRibbonComboBox* pName = new CRAZPRibbonComboBox(ID_RB_FONT_NAME, TRUE, 90);
    for (LPCTSTR psz : {_T("Arial"), _T("Courier New"), _T("Tahoma"), _T("Times New Roman"), _T("Verdana")})
        pName->AddItem(psz);
    pName->SelectItem(0);
    pFrame->parts.pFont->Add(pName);
    return pName;
}

}  // namespace

DemoFrame CreateDemoFrame(const CRect& rect)
{
    DemoFrame demo;
    CRibbonHostFrame* pFrame = CreateHostFrame(rect, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    if (pFrame == NULL)
        return demo;
    pFrame->SetWindowText(_T("Orvisk ribbon demo"));
    // Exit closes the frame, as its close box does.
    pFrame->onCommand = [pFrame](UINT nID) {
        if (nID == ID_RB_EXIT)
            pFrame->PostMessage(WM_CLOSE);
    };
    demo.pFontName = AddFontNameCombo(pFrame);
    pFrame->m_wndRibbon.ForceRecalcLayout();
    demo.pFrame = pFrame;
    return demo;
}

}  // namespace ribbon_demo
