// Frames demo: an MDI frame with a button bar and a message bar, a notes
// child and a sketch child, and print preview of three pages.
//   frames_demo.exe [--shots DIR]   with DIR: writes DIR\frames-demo.png and
//   DIR\frames-demo-preview.png, then exits.
#include <afxwin.h>
#include <afxext.h>
#include <afxpriv.h>
#include <screenshot.h>
#include "frames_demo_resources.h"

namespace {

class CNotesDoc : public CDocument
{
    DECLARE_DYNCREATE(CNotesDoc)
public:
    BOOL m_bBold = FALSE;
};
IMPLEMENT_DYNCREATE(CNotesDoc, CDocument)

class CSketchDoc : public CDocument
{
    DECLARE_DYNCREATE(CSketchDoc)
public:
    int m_nShape = 0;
};
IMPLEMENT_DYNCREATE(CSketchDoc, CDocument)

// Three pages of notes; on screen the first one.
class CNotesView : public CView
{
    DECLARE_DYNCREATE(CNotesView)
public:
    CNotesDoc* Doc() const { return (CNotesDoc*)GetDocument(); }
    void DrawPage(CDC* pDC, const CRect& rect, UINT nPage)
    {
        CFont font;
        font.CreateFont(rect.Height() / 24, 0, 0, 0, Doc()->m_bBold ? FW_BOLD : FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0,
            0, 0, 0, "Arial");
        CFont* pOld = pDC->SelectObject(&font);
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), rect.Height() / 12, RGB(40, 90, 160));
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(255, 255, 255));
        CString title;
        title.Format("Notes, page %u of 3", nPage);
        pDC->TextOut(rect.left + rect.Width() / 20, rect.top + rect.Height() / 48, title);
        pDC->SetTextColor(RGB(0, 0, 0));
        for (int i = 0; i < 10; i++)
        {
            CString line;
            line.Format("%u.%d  Cameras found on the network are listed here.", nPage, i + 1);
            pDC->TextOut(rect.left + rect.Width() / 20, rect.top + rect.Height() / 8 + i * rect.Height() / 18, line);
        }
        pDC->SelectObject(pOld);
    }
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
        DrawPage(pDC, CRect(0, 0, rect.Width(), rect.Width() * 297 / 210), 1);
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(3);
        return DoPreparePrinting(pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override { DrawPage(pDC, pInfo->m_rectDraw, pInfo->m_nCurPage); }
    void OnBold()
    {
        Doc()->m_bBold = !Doc()->m_bBold;
        Doc()->UpdateAllViews(NULL);
    }
    void OnUpdateBold(CCmdUI* pCmdUI) { pCmdUI->SetCheck(Doc()->m_bBold); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CNotesView, CView)
BEGIN_MESSAGE_MAP(CNotesView, CView)
    ON_COMMAND(ID_DEMO_BOLD, OnBold)
    ON_UPDATE_COMMAND_UI(ID_DEMO_BOLD, OnUpdateBold)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
END_MESSAGE_MAP()

class CSketchView : public CView
{
    DECLARE_DYNCREATE(CSketchView)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(rect, RGB(250, 250, 240));
        CBrush brush(RGB(230, 150, 40));
        CBrush* pOld = pDC->SelectObject(&brush);
        int n = ((CSketchDoc*)GetDocument())->m_nShape % 2;
        if (n == 0)
            pDC->Ellipse(rect.Width() / 6, rect.Height() / 6, rect.Width() * 5 / 6, rect.Height() * 5 / 6);
        else
            pDC->Rectangle(rect.Width() / 6, rect.Height() / 6, rect.Width() * 5 / 6, rect.Height() * 5 / 6);
        pDC->SelectObject(pOld);
    }
    void OnShape()
    {
        ((CSketchDoc*)GetDocument())->m_nShape++;
        GetDocument()->UpdateAllViews(NULL);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSketchView, CView)
BEGIN_MESSAGE_MAP(CSketchView, CView)
    ON_COMMAND(ID_DEMO_SHAPE, OnShape)
END_MESSAGE_MAP()

// A toolbar-like bar: push buttons for commands, updated on idle.
class CButtonBar : public CControlBar
{
public:
    BOOL Create(CFrameWnd* pParent)
    {
        m_dwStyle = CBRS_TOP | CBRS_BORDER_BOTTOM;
        if (!CWnd::Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 34), pParent, AFX_IDW_TOOLBAR))
            return FALSE;
        struct Item { UINT nID; const char* text; };
        static const Item items[] = {
            { ID_FILE_NEW, "New" }, { ID_DEMO_BOLD, "Bold" }, { ID_DEMO_SHAPE, "Shape" },
            { ID_WINDOW_TILE_VERT, "Tile" }, { ID_FILE_PRINT_PREVIEW, "Preview" },
        };
        int x = 4;
        for (const Item& item : items)
        {
            HWND h = ::CreateWindowEx(0, "BUTTON", item.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 5, 64, 24,
                m_hWnd, (HMENU)(UINT_PTR)item.nID, AfxGetInstanceHandle(), NULL);
            ::SendMessage(h, WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
            x += 68;
        }
        return TRUE;
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override { return CSize(bStretch && bHorz ? 32767 : 400, 34); }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override
    {
        UpdateDialogControls(pTarget, bDisableIfNoHndler);
    }
};

// The message bar at the bottom shows command prompts.
class CMessageBar : public CControlBar
{
public:
    BOOL Create(CFrameWnd* pParent)
    {
        m_dwStyle = CBRS_BOTTOM | CBRS_BORDER_TOP;
        return CWnd::Create(NULL, "Ready", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 22), pParent, AFX_IDW_STATUS_BAR);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override { return CSize(bStretch && bHorz ? 32767 : 400, 22); }
    void DoPaint(CDC* pDC) override
    {
        CControlBar::DoPaint(pDC);
        CString text;
        GetWindowText(text);
        pDC->SetBkMode(TRANSPARENT);
        CFont* pOld = pDC->SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        pDC->TextOut(6, 4, text);
        pDC->SelectObject(pOld);
    }
    LRESULT OnSetText(WPARAM, LPARAM)
    {
        LRESULT r = Default();
        Invalidate();
        return r;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMessageBar, CControlBar)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

class CDemoFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CDemoFrame)
public:
    CButtonBar m_buttons;
    CMessageBar m_messages;
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CMDIFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        if (!m_buttons.Create(this) || !m_messages.Create(this))
            return -1;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDemoFrame, CMDIFrameWnd)
BEGIN_MESSAGE_MAP(CDemoFrame, CMDIFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class CDemoApp : public CWinApp
{
public:
    CDemoApp() : CWinApp("Frames Demo") {}
    CString m_strShots;
    int m_nStep = 0;
    BOOL InitInstance() override
    {
        CString cmd = m_lpCmdLine != NULL ? m_lpCmdLine : "";
        int nShots = cmd.Find("--shots ");
        if (nShots >= 0)
            m_strShots = cmd.Mid(nShots + 8).Trim();
        CMultiDocTemplate* pNotes = new CMultiDocTemplate(IDR_DEMOTEXT, RUNTIME_CLASS(CNotesDoc),
            RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CNotesView));
        AddDocTemplate(pNotes);
        CMultiDocTemplate* pSketch = new CMultiDocTemplate(IDR_DEMODRAW, RUNTIME_CLASS(CSketchDoc),
            RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CSketchView));
        AddDocTemplate(pSketch);
        CDemoFrame* pFrame = new CDemoFrame;
        if (!pFrame->LoadFrame(IDR_DEMOFRAME))
            return FALSE;
        m_pMainWnd = pFrame;
        pFrame->SetWindowPos(NULL, 0, 0, 960, 680, SWP_NOZORDER);
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        ::SetForegroundWindow(pFrame->m_hWnd);
        pSketch->OpenDocumentFile(NULL);
        pNotes->OpenDocumentFile(NULL);
        pFrame->MDITile(MDITILE_VERTICAL);
        pFrame->SetMessageText(ID_DEMO_BOLD);
        if (!m_strShots.IsEmpty())
            ::SetTimer(NULL, 0, 1500, ShotTimer);
        return TRUE;
    }
    static VOID CALLBACK ShotTimer(HWND, UINT, UINT_PTR, DWORD);
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CDemoApp theApp;

VOID CALLBACK CDemoApp::ShotTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    CDemoFrame* pFrame = (CDemoFrame*)theApp.m_pMainWnd;
    if (pFrame == NULL)
        return;
    std::string dir = (LPCTSTR)theApp.m_strShots;
    theApp.OnIdle(0);
    pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    switch (theApp.m_nStep++)
    {
    case 0:
    {
        orvisk_test::Image image = orvisk_test::CaptureWindow(pFrame->m_hWnd);
        orvisk_test::WritePng(image, dir + "\\frames-demo.png");
        pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        pFrame->SendMessage(WM_COMMAND, ID_PREVIEW_NUMPAGE);
        break;
    }
    case 1:
    {
        orvisk_test::Image image = orvisk_test::CaptureWindow(pFrame->m_hWnd);
        orvisk_test::WritePng(image, dir + "\\frames-demo-preview.png");
        pFrame->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
        break;
    }
    default:
        ::KillTimer(NULL, id);
        pFrame->PostMessage(WM_CLOSE);
        break;
    }
}

}  // namespace
