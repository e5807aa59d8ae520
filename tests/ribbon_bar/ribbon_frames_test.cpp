// The ribbon in the toolkit's frames: print preview of a view switches to the
// print-preview category and sets the page-count image; a maximized MDI
// child puts its caption buttons at the right of the tab row.
#include "ribbon_bar_host.h"
#include "RAZPMDIChildWnd.h"
#include "RAZPMDIFrameWnd.h"
#include "RAZPPrintPreviewView.h"

#include <afxpriv.h>

#include <vector>

#include <gtest/gtest.h>

#include "../support/input_helpers.h"
#include "../support/screenshot.h"
#include "../support/window_helpers.h"

using namespace ribbon_host;
using orvisk_test::PumpMessages;

CWinApp g_ribbonFramesTestApp("OrviskRibbonFramesTests");

namespace {

class CPagesDoc : public CDocument
{
    DECLARE_DYNCREATE(CPagesDoc)
};
IMPLEMENT_DYNCREATE(CPagesDoc, CDocument)

// A white view that previews five pages.
class CPagesView : public CView
{
    DECLARE_DYNCREATE(CPagesView)
public:
    void OnDraw(CDC* pDC) override
    {
        if (pDC->IsPrinting()) {
            pDC->TextOut(10, 10, CString(_T("Page")));
            return;
        }
        CRect rect;
        GetClientRect(rect);
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMinPage(1);
        pInfo->SetMaxPage(5);
        return TRUE;
    }
    void OnFilePrintPreview()
    {
        CPrintPreviewState* pState = new CPrintPreviewState;
        if (!DoPrintPreview(0, this, RUNTIME_CLASS(CRAZPPrintPreviewView), pState))
            delete pState;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPagesView, CView)
BEGIN_MESSAGE_MAP(CPagesView, CView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

// The ribbon of the host with its print-preview category, made as a frame
// makes its bars.
struct FrameRibbon {
    CRAZPRibbonBar bar;
    RibbonParts parts;
    CRAZPRibbonCategory* pPreview = nullptr;
    BOOL Create(CFrameWnd* pFrame)
    {
        if (!bar.Create(pFrame))
            return FALSE;
        parts = BuildRibbon(bar);
        pPreview = AddPrintPreviewCategory(bar);
        return TRUE;
    }
};

class CRibbonSdiFrame : public CRAZPFrameWnd
{
public:
    FrameRibbon ribbon;
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CRAZPFrameWnd::OnCreate(lpcs) == -1 || !ribbon.Create(this))
            return -1;
        AddControlBar(&ribbon.bar);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRibbonSdiFrame, CRAZPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

std::vector<CRAZPRibbonCategory*> VisibleCategories(CRAZPRibbonBar& bar)
{
    std::vector<CRAZPRibbonCategory*> v;
    for (int i = 0; i < bar.GetCategoryCount(); i++)
        if (bar.GetCategory(i)->IsVisible())
            v.push_back(bar.GetCategory(i));
    return v;
}

void ClickElement(CRAZPRibbonBar& bar, CRAZPBaseRibbonElement* pElem)
{
    CPoint pt = pElem->GetRect().CenterPoint();
    bar.ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    PumpMessages(60);
    orvisk_test::ClickHere();
    PumpMessages(150);
}

TEST(RibbonPrintPreview, ShowsItsCategoryAndPageCountImageAndBringsTheOthersBack)
{
    CRibbonSdiFrame* pFrame = new CRibbonSdiFrame;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CPagesView);
    context.m_pCurrentDoc = new CPagesDoc;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Ribbon preview"), WS_POPUP | WS_BORDER | WS_VISIBLE,
                               CRect(40, 40, 1040, 600), NULL, NULL, 0, &context));
    CView* pView = DYNAMIC_DOWNCAST(CView, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(nullptr, pView);
    pFrame->SetActiveView(pView);
    pFrame->RecalcLayout();
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    PumpMessages(50);
    CRAZPRibbonBar& bar = pFrame->ribbon.bar;
    const RibbonParts& p = pFrame->ribbon.parts;
    CRAZPRibbonCategory* pPreview = pFrame->ribbon.pPreview;
    ASSERT_TRUE(bar.SetActiveCategory(p.pView));
    const std::vector<CRAZPRibbonCategory*> before{p.pHome, p.pView, p.pDesign};
    ASSERT_EQ(before, VisibleCategories(bar));
    CRAZPRibbonButton* pPages = DYNAMIC_DOWNCAST(CRAZPRibbonButton, pPreview->FindByID(ID_PREVIEW_NUMPAGE, FALSE));
    ASSERT_NE(nullptr, pPages);

    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    PumpMessages(100);
    CRAZPPrintPreviewView* pPreviewView = DYNAMIC_DOWNCAST(CRAZPPrintPreviewView, pFrame->GetActiveView());
    ASSERT_NE(nullptr, pPreviewView);
    EXPECT_TRUE(bar.IsPrintPreviewMode());
    EXPECT_EQ(std::vector<CRAZPRibbonCategory*>{pPreview}, VisibleCategories(bar));
    EXPECT_EQ(pPreview, bar.GetActiveCategory());
    EXPECT_TRUE(bar.IsWindowVisible());

    // One page shown: the button offers two (image 5); chosen on the ribbon,
    // two pages show and it offers one (image 4).
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    PumpMessages(30);
    EXPECT_EQ(5, pPages->m_nLargeImageIndex);
    ASSERT_FALSE(pPages->GetRect().IsRectEmpty());
    ClickElement(bar, pPages);
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    PumpMessages(30);
    EXPECT_EQ(4, pPages->m_nLargeImageIndex);
    orvisk_test::SaveWindowPng(pFrame->GetSafeHwnd(), "ribbon_print_preview");
    for (int i = 0; i < pPreview->GetPanelCount(); i++)
        EXPECT_FALSE(pPreview->GetPanel(i)->IsCollapsed()) << i;

    // Closed from the ribbon: the categories visible before come back and
    // the one active before is active again.
    CRAZPBaseRibbonElement* pClose = pPreview->FindByID(ID_PREVIEW_CLOSE, FALSE);
    ASSERT_NE(nullptr, pClose);
    ClickElement(bar, pClose);
    PumpMessages(100);
    EXPECT_EQ(pView, pFrame->GetActiveView());
    EXPECT_FALSE(bar.IsPrintPreviewMode());
    EXPECT_EQ(before, VisibleCategories(bar));
    EXPECT_EQ(p.pView, bar.GetActiveCategory());
    EXPECT_TRUE(p.pView->IsActive());
    pFrame->DestroyWindow();
    PumpMessages(30);
}

}  // namespace
