// Toolkit frames with the host's ribbon and its print-preview category: a
// document and a view that previews five pages, an SDI and an MDI frame.
// Shared by the frame tests and the demo (ribbon_frames_host.cpp).
#pragma once
#include "ribbon_bar_host.h"
#include "RAZPMDIChildWnd.h"
#include "RAZPMDIFrameWnd.h"
#include "RAZPPrintPreviewView.h"

namespace ribbon_host {

class CPagesDoc : public CDocument
{
    DECLARE_DYNCREATE(CPagesDoc)
};

// A white view that previews five pages.
class CPagesView : public CView
{
    DECLARE_DYNCREATE(CPagesView)
public:
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnFilePrintPreview();
    DECLARE_MESSAGE_MAP()
};

// The ribbon of the host with its print-preview category, made as a frame
// makes its bars.
struct FrameRibbon {
    CRAZPRibbonBar bar;
    RibbonParts parts;
    CRAZPRibbonCategory* pPreview = nullptr;
    BOOL Create(CFrameWnd* pFrame);
};

class CRibbonSdiFrame : public CRAZPFrameWnd
{
public:
    FrameRibbon ribbon;
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

class CRibbonMdiFrame : public CRAZPMDIFrameWnd
{
public:
    FrameRibbon ribbon;
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

// An SDI frame with a view of a new document at a screen rectangle; NULL
// when it could not be made.
CRibbonSdiFrame* CreateSdiFrameWithView(const CRect& rect, DWORD dwStyle = WS_POPUP | WS_BORDER | WS_VISIBLE);

}  // namespace ribbon_host
