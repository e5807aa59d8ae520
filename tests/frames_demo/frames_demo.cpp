// The frames demo program (not shipped): an MDI application made only of the
// toolkit's frames. A CRAZPMDIFrameWnd with a menu bar, a standard toolbar, a
// caption bar, an outlook bar, a tasks pane, a toolbox and an output pane;
// three CRAZPMDIChildWnd documents; print preview; MDI tabs and tab groups;
// and a desktop app bar. With --shots DIR it writes screenshots of the
// screen into DIR and exits: the frame with its children cascaded
// (frames-demo.png), print preview (frames-demo-preview.png), MDI tabs
// (frames-demo-tabs.png), two tab groups with the outlook bar in toolbar mode
// (frames-demo-groups.png), the app bar floating beside the frame
// (frames-demo-appbar.png), the File menu (frames-demo-file-menu.png) and
// the customize sheet opened from the toolbar's chevron over the floating
// Tasks pane (frames-demo-customize.png); on the way it checks a few gestures
// of the real mouse and fails when one goes wrong.
#include <afxwin.h>
#include <afxext.h>
#include <afxole.h>
#include <afxpriv.h>
#include <afxres.h>
#include <commctrl.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "RAZPMDIFrameWnd.h"
#include "RAZPMDIChildWnd.h"
#include "RAZPMenuBar.h"
#include "RAZPToolBar.h"
#include "RAZPDockingControlBar.h"
#include "RAZPCaptionBar.h"
#include "RAZPOutlookBar.h"
#include "RAZPOutlookWnd.h"
#include "RAZPOutlookBarPane.h"
#include "RAZPTasksPane.h"
#include "RAZPToolBoxEx.h"
#include "RAZPAppBarWnd.h"
#include "RAZPFullScreenImpl.h"
#include "RAZPPrintPreviewView.h"
#include "RAZPMainClientAreaWnd.h"
#include "RAZPGlobalData.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPCustomizeButton.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "input_helpers.h"
#include "painted_wait.h"
#include "screenshot.h"
#include "window_helpers.h"
#include "x_input.h"
#include "frames_demo_resources.h"

namespace {

// The demo's application: File > New (and Ctrl+N) makes a document of the
// template the user picks.
class CDemoApp : public CWinApp
{
public:
    CDemoApp() : CWinApp("Orvisk frames demo") {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------
// Documents and views
// ---------------------------------------------------------------------------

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

// Three pages of notes; on the screen the first one. Print preview shows
// them in the toolkit's preview view.
class CNotesView : public CView
{
    DECLARE_DYNCREATE(CNotesView)
public:
    CNotesDoc* Doc() const { return (CNotesDoc*)GetDocument(); }
    void DrawPage(CDC* pDC, const CRect& rect, UINT nPage)
    {
        CFont font;
        font.CreateFont(rect.Height() / 40, 0, 0, 0, Doc()->m_bBold ? FW_BOLD : FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0,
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
            pDC->TextOut(rect.left + rect.Width() / 20, rect.top + rect.Height() / 8 + i * rect.Height() / 24, line);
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
        pInfo->SetMinPage(1);
        pInfo->SetMaxPage(3);
        return TRUE;
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override { DrawPage(pDC, pInfo->m_rectDraw, pInfo->m_nCurPage); }
    void OnFilePrintPreview()
    {
        CPrintPreviewState* pState = new CPrintPreviewState;
        if (!DoPrintPreview(0, this, RUNTIME_CLASS(CRAZPPrintPreviewView), pState))
            delete pState;
    }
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
        if (((CSketchDoc*)GetDocument())->m_nShape % 2 == 0)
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

// ---------------------------------------------------------------------------
// Images made at run time
// ---------------------------------------------------------------------------

// A square icon of a colour with a white frame.
HICON MakeIcon(int cx, COLORREF clr)
{
    HDC hdcScreen = ::GetDC(NULL);
    HBITMAP hbmColor = ::CreateCompatibleBitmap(hdcScreen, cx, cx);
    HBITMAP hbmMask = ::CreateBitmap(cx, cx, 1, 1, NULL);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbmColor);
    RECT rc = {0, 0, cx, cx};
    HBRUSH hbrFrame = ::CreateSolidBrush(RGB(255, 255, 255));
    ::FillRect(hdc, &rc, hbrFrame);
    ::DeleteObject(hbrFrame);
    ::InflateRect(&rc, -2, -2);
    HBRUSH hbr = ::CreateSolidBrush(clr);
    ::FillRect(hdc, &rc, hbr);
    ::DeleteObject(hbr);
    ::SelectObject(hdc, hbmMask);
    ::PatBlt(hdc, 0, 0, cx, cx, BLACKNESS);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    ICONINFO info = {TRUE, 0, 0, hbmMask, hbmColor};
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hbmColor);
    ::DeleteObject(hbmMask);
    return hIcon;
}

const COLORREF kColors[] = {RGB(200, 60, 50),  RGB(50, 120, 200), RGB(60, 160, 80),  RGB(220, 160, 40),
                            RGB(140, 70, 170), RGB(40, 150, 160), RGB(120, 120, 120), RGB(210, 100, 150)};

HIMAGELIST MakeImageList(int cx, int n)
{
    HIMAGELIST hList = ::ImageList_Create(cx, cx, ILC_COLOR24 | ILC_MASK, n, 0);
    for (int i = 0; i < n; i++)
    {
        HICON hIcon = MakeIcon(cx, kColors[i % 8]);
        ::ImageList_AddIcon(hList, hIcon);
        ::DestroyIcon(hIcon);
    }
    return hList;
}

// A strip of n images of cx x cx.
HBITMAP MakeStrip(int cx, int n)
{
    HDC hdcScreen = ::GetDC(NULL);
    HBITMAP hbmp = ::CreateCompatibleBitmap(hdcScreen, cx * n, cx);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    RECT rcAll = {0, 0, cx * n, cx};
    ::FillRect(hdc, &rcAll, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    for (int i = 0; i < n; i++)
    {
        RECT rc = {i * cx + 2, 2, (i + 1) * cx - 2, cx - 2};
        HBRUSH hbr = ::CreateSolidBrush(kColors[i % 8]);
        if (i % 2 == 0)
            ::FillRect(hdc, &rc, hbr);
        else
        {
            HGDIOBJ hOldBrush = ::SelectObject(hdc, hbr);
            ::Ellipse(hdc, rc.left, rc.top, rc.right, rc.bottom);
            ::SelectObject(hdc, hOldBrush);
        }
        ::DeleteObject(hbr);
    }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    return hbmp;
}

// ---------------------------------------------------------------------------
// Panes
// ---------------------------------------------------------------------------

// A docking pane holding a read-only multi-line edit.
class COutputPane : public CRAZPDockingControlBar
{
public:
    CEdit m_wndEdit;
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CRAZPDockingControlBar::OnCreate(lpcs) == -1)
            return -1;
        if (!m_wndEdit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL, CRect(0, 0, 10, 10),
                              this, 1))
            return -1;
        m_wndEdit.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT));
        m_wndEdit.SetWindowText(_T("Search started on 3 interfaces.\r\n")
                                _T("Found 4 cameras: 2 Vivotek, 1 Brickcom, 1 Dynacolor.\r\n")
                                _T("Search finished in 30 seconds."));
        return 0;
    }
    void OnSize(UINT nType, int cx, int cy)
    {
        CRAZPDockingControlBar::OnSize(nType, cx, cy);
        if (m_wndEdit.GetSafeHwnd() != NULL)
            m_wndEdit.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COutputPane, CRAZPDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

// A plain page of the outlook bar.
class CNotePage : public CWnd
{
public:
    BOOL CreatePage(CWnd* pParent, UINT nID, LPCTSTR lpszText, COLORREF clr)
    {
        m_clr = clr;
        return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), lpszText, WS_CHILD,
                        CRect(0, 0, 10, 10), pParent, nID);
    }
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect rect;
        GetClientRect(rect);
        pDC->FillSolidRect(rect, m_clr);
        pDC->SetBkMode(TRANSPARENT);
        CFont* pOld = pDC->SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        pDC->TextOut(8, 8, CString(_T("No notes yet.")));
        pDC->SelectObject(pOld);
        return TRUE;
    }
    COLORREF m_clr = RGB(255, 255, 255);
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CNotePage, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// The app bar on the desktop: a row of camera names under its caption.
class CDemoAppBar : public CRAZPAppBarWnd
{
public:
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        dc.FillSolidRect(rect, RGB(245, 248, 252));
        dc.SetBkMode(TRANSPARENT);
        CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        const TCHAR* names[] = {_T("Lobby"), _T("Garage"), _T("Office"), _T("Yard")};
        const int nWidth = rect.Width() > rect.Height() ? 110 : rect.Width() - 8;
        for (int i = 0; i < 4; i++)
        {
            const BOOL bRow = rect.Width() > rect.Height();
            CRect rectItem = bRow ? CRect(8 + i * (nWidth + 6), 4, 8 + i * (nWidth + 6) + nWidth, rect.bottom - 4)
                                  : CRect(4, 4 + i * 30, 4 + nWidth, 4 + i * 30 + 26);
            dc.FillSolidRect(rectItem, kColors[i]);
            dc.SetTextColor(RGB(255, 255, 255));
            dc.DrawText(names[i], -1, rectItem, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        dc.SelectObject(pOld);
    }
    CString GetCaptionText() override { return _T("Cameras"); }
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDemoAppBar, CRAZPAppBarWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

class CDemoFrame : public CRAZPMDIFrameWnd
{
    DECLARE_DYNCREATE(CDemoFrame)
public:
    CRAZPMenuBar m_wndMenuBar;
    CRAZPToolBar m_wndToolBar;
    CRAZPCaptionBar m_wndCaptionBar;
    CRAZPOutlookBar m_wndOutlookBar;
    CRAZPOutlookBarPane m_wndMailPane;
    CRAZPOutlookBarPane m_wndCameraPane;
    CNotePage m_wndNotesPage;
    CRAZPTasksPane m_wndTasksPane;
    CRAZPToolBoxEx m_wndToolBox;
    COutputPane m_wndOutput;
    HIMAGELIST m_hOutlookImages = NULL;
    HIMAGELIST m_hTaskImages = NULL;
    HBITMAP m_hToolBoxImages = NULL;
    HICON m_hCaptionIcon = NULL;

    ~CDemoFrame() override
    {
        if (m_hOutlookImages != NULL)
            ::ImageList_Destroy(m_hOutlookImages);
        if (m_hTaskImages != NULL)
            ::ImageList_Destroy(m_hTaskImages);
        if (m_hToolBoxImages != NULL)
            ::DeleteObject(m_hToolBoxImages);
        if (m_hCaptionIcon != NULL)
            ::DestroyIcon(m_hCaptionIcon);
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // The demo's own commands and the file and edit commands of its
        // toolbar run nothing but stay enabled.
        const BOOL bShown = (nID >= ID_DEMO_FIRST && nID <= ID_DEMO_LAST) || nID == ID_FILE_OPEN ||
                            nID == ID_FILE_SAVE || nID == ID_FILE_PRINT || nID == ID_EDIT_CUT ||
                            nID == ID_EDIT_COPY || nID == ID_EDIT_PASTE;
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL && bShown)
        {
            ((CCmdUI*)pExtra)->Enable(TRUE);
            return TRUE;
        }
        // View > Full Screen shows whether the mode is on; the mode's own
        // Close Full Screen button stays a plain button.
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL && nID == ID_DEMO_FULLSCREEN)
        {
            CCmdUI* pCmdUI = (CCmdUI*)pExtra;
            const BOOL bModeButton =
                pCmdUI->m_pOther != NULL && pCmdUI->m_pOther->IsKindOf(RUNTIME_CLASS(CRAZPFullScreenToolBar));
            pCmdUI->Enable(TRUE);
            pCmdUI->SetCheck(IsFullScreen() && !bModeButton);
            return TRUE;
        }
        if (nCode == (int)CN_COMMAND && pExtra == NULL && bShown && pHandlerInfo == NULL &&
            nID != ID_DEMO_BOLD && nID != ID_DEMO_SHAPE && nID != ID_DEMO_DETAILS && nID != ID_DEMO_HIDE_MESSAGE &&
            nID != ID_DEMO_CUSTOMIZE)
            return TRUE;
        return CRAZPMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnFullScreen() { ShowFullScreen(); }
    void OnDetails();
    void OnHideMessage() { m_wndCaptionBar.ShowControlBar(FALSE, FALSE, FALSE); }
    // The toolbar's Customize... item opens the toolkit's customize sheet.
    void OnCustomize()
    {
        if (g_pActiveCustomizeSheet != NULL)
            return;
        CRAZPToolbarCustomize* pSheet = new CRAZPToolbarCustomize(this, TRUE);
        if (!pSheet->Create())
            delete pSheet;
    }
    BOOL CreateOutlookBar();
    BOOL CreateTasksPane();
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CDemoFrame, CRAZPMDIFrameWnd)
BEGIN_MESSAGE_MAP(CDemoFrame, CRAZPMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_DEMO_FULLSCREEN, OnFullScreen)
    ON_COMMAND(ID_DEMO_DETAILS, OnDetails)
    ON_COMMAND(ID_DEMO_HIDE_MESSAGE, OnHideMessage)
    ON_COMMAND(ID_DEMO_CUSTOMIZE, OnCustomize)
END_MESSAGE_MAP()

// The caption bar's drop-down button opens its menu below the button.
void CDemoFrame::OnDetails()
{
    CRect rect = m_wndCaptionBar.GetButtonRect();
    m_wndCaptionBar.ClientToScreen(rect);
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_DEMO_FIRMWARE, _T("&Firmware report"));
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_STRING, ID_DEMO_HIDE_MESSAGE, _T("&Hide this message"));
    // The popup deletes itself and the menu when it closes.
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    pPopup->Create(this, rect.left, rect.bottom, hMenu, FALSE, TRUE);
}

int CDemoFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CRAZPMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    EnableFullScreenMode(ID_DEMO_FULLSCREEN);

    // The menu bar takes the frame's window menu when it is created.
    if (!m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE81F))
        return -1;
    m_wndMenuBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndMenuBar);

    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_DEMOTOOLBAR))
        return -1;
    m_wndToolBar.SetWindowText(_T("Standard"));
    m_wndToolBar.EnableCustomizeButton(TRUE, ID_DEMO_CUSTOMIZE, CString(_T("Customize...")), TRUE);
    m_wndToolBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);

    if (!m_wndCaptionBar.Create(NULL, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 30), this,
                                ID_DEMO_CAPTIONBAR, 0))
        return -1;
    m_hCaptionIcon = MakeIcon(16, RGB(220, 160, 40));
    m_wndCaptionBar.SetIcon(m_hCaptionIcon, CRAZPCaptionBar::ALIGN_LEFT);
    m_wndCaptionBar.SetText(_T("4 cameras were found; 1 of them answers with a firmware older than 2.0.   "),
                            CRAZPCaptionBar::ALIGN_LEFT);
    m_wndCaptionBar.SetButton(_T("Details"), ID_DEMO_DETAILS, CRAZPCaptionBar::ALIGN_RIGHT);
    DockControlBar(&m_wndCaptionBar);

    if (!CreateOutlookBar() || !CreateTasksPane())
        return -1;

    if (!m_wndOutput.CreateWithSize(_T("Output"), this, CSize(400, 110), TRUE, ID_DEMO_OUTPUT,
                                    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM))
        return -1;
    m_wndOutput.SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_wndOutput.DockPaneTo(CBRS_ALIGN_BOTTOM, NULL, 1, NULL, -1, FALSE);
    return 0;
}

BOOL CDemoFrame::CreateOutlookBar()
{
    if (!m_wndOutlookBar.Create(_T("Shortcuts"), this, CRect(0, 0, 170, 400), ID_DEMO_OUTLOOKBAR,
                                WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
        return FALSE;
    CRAZPOutlookWnd* pWnd = m_wndOutlookBar.GetOutlookWnd();
    if (pWnd == NULL)
        return FALSE;
    m_hOutlookImages = MakeImageList(16, 3);
    pWnd->SetImageList(m_hOutlookImages);

    struct Item
    {
        const TCHAR* pszLabel;
        COLORREF clr;
    };
    const Item mail[] = {{_T("Inbox"), kColors[1]}, {_T("Outbox"), kColors[2]}, {_T("Drafts"), kColors[3]}};
    const Item cameras[] = {{_T("Lobby"), kColors[0]}, {_T("Garage"), kColors[4]}, {_T("Yard"), kColors[5]}};
    struct Page
    {
        CRAZPOutlookBarPane* pPane;
        const TCHAR* pszName;
        const Item* pItems;
        UINT nFirstID;
    };
    const Page pages[] = {{&m_wndMailPane, _T("Mail"), mail, ID_DEMO_MAIL_FIRST},
                          {&m_wndCameraPane, _T("Cameras"), cameras, ID_DEMO_CAMERA_FIRST}};
    UINT uiImage = 0;
    for (const Page& page : pages)
    {
        if (!page.pPane->Create(pWnd, WS_CHILD | CBRS_TOP, page.nFirstID, 0))
            return FALSE;
        page.pPane->EnableTextLabels(TRUE);
        for (int i = 0; i < 3; i++)
        {
            HICON hIcon = MakeIcon(32, page.pItems[i].clr);
            page.pPane->AddButtonFromIcon(hIcon, page.pItems[i].pszLabel, page.nFirstID + 1 + i);
            ::DestroyIcon(hIcon);
        }
        page.pPane->SetWindowText(page.pszName);
        pWnd->AddTab(page.pPane, page.pszName, uiImage++, FALSE);
    }
    if (!m_wndNotesPage.CreatePage(pWnd, ID_DEMO_NOTESPAGE, _T("Notes"), RGB(255, 255, 240)))
        return FALSE;
    pWnd->AddTab(&m_wndNotesPage, _T("Notes"), uiImage, FALSE);
    pWnd->SetActiveTab(1);
    return TRUE;
}

BOOL CDemoFrame::CreateTasksPane()
{
    if (!m_wndTasksPane.CreateWithSize(_T("Tasks"), this, CSize(210, 330), TRUE, ID_DEMO_TASKSPANE,
                                       WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT))
        return FALSE;
    m_hTaskImages = MakeImageList(16, 6);
    m_wndTasksPane.SetIconsList(m_hTaskImages);
    const int nSearch = m_wndTasksPane.AddGroup(_T("Search"), FALSE, TRUE);
    m_wndTasksPane.AddTask(nSearch, _T("Search the network"), 0, ID_DEMO_SEARCH);
    m_wndTasksPane.AddTask(nSearch, _T("Stop the search"), 1, ID_DEMO_STOP);
    const int nCameras = m_wndTasksPane.AddGroup(_T("Cameras"));
    m_wndTasksPane.AddTask(nCameras, _T("Open the camera page"), 2, ID_DEMO_OPEN_CAMERA);
    m_wndTasksPane.AddTask(nCameras, _T("Copy the address"), 3, ID_DEMO_COPY_ADDRESS);
    m_wndTasksPane.AddSeparator(nCameras);
    m_wndTasksPane.AddLabel(nCameras, _T("4 cameras found"), 4, TRUE);
    const int nDetails = m_wndTasksPane.AddGroup(_T("Details"));
    m_wndTasksPane.AddLabel(nDetails, _T("Vivotek FD8134"));
    m_wndTasksPane.AddLabel(nDetails, _T("192.168.1.20"));
    m_wndTasksPane.SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_wndTasksPane.DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE);

    if (!m_wndToolBox.CreateWithSize(_T("Toolbox"), this, CSize(210, 250), TRUE, ID_DEMO_TOOLBOX,
                                     WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT))
        return FALSE;
    m_hToolBoxImages = MakeStrip(16, 8);
    m_wndToolBox.AddToolsPage(_T("Shapes"), m_hToolBoxImages, CSize(16, 16),
                              _T("Square\nCircle\nBox\nRing\nPlate\nDisc\nTile\nDot"),
                              CRAZPToolBoxPage::ToolBoxPageMode_Images);
    m_wndToolBox.AddToolsPage(_T("Markers"), m_hToolBoxImages, CSize(16, 16),
                              _T("Camera\nDoor\nWindow"));
    m_wndToolBox.SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_wndToolBox.DockNextTo(&m_wndTasksPane, CBRS_ALIGN_BOTTOM);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Screenshots
// ---------------------------------------------------------------------------

std::string g_strShots;

void Pump(DWORD dwMs)
{
    orvisk_test::PumpFor(dwMs, [] {
        orvisk_test::DispatchPending([](MSG* pMsg) { return AfxPreTranslateMessage(pMsg) != FALSE; });
        AfxGetApp()->OnIdle(0);
        AfxGetApp()->OnIdle(1);
    });
}

void Shot(const char* pszName)
{
    Pump(400);
    orvisk_test::WriteScreenPng(g_strShots + "/" + pszName);
}

BOOL CALLBACK FindVisibleTip(HWND hwnd, LPARAM lParam)
{
    char szClass[64] = {0};
    ::GetClassNameA(hwnd, szClass, 63);
    if (lstrcmpiA(szClass, TOOLTIPS_CLASSA) == 0 && ::IsWindowVisible(hwnd))
    {
        *(HWND*)lParam = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Rests the real mouse on a toolbar button until its tip shows; TRUE when
// the tip shows the expected text.
bool HoverShowsTip(CRAZPToolBar& bar, UINT uiCmd, LPCTSTR lpszTip)
{
    const int iButton = bar.CommandToIndex(uiCmd);
    if (iButton < 0)
        return false;
    CPoint pt = bar.GetButton(iButton)->m_rect.CenterPoint();
    bar.ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt - CSize(2, 2));
    Pump(60);
    orvisk_test::MoveCursorTo(pt);
    HWND hwndTip = NULL;
    orvisk_test::PumpUntil([&] {
        ::EnumThreadWindows(::GetCurrentThreadId(), FindVisibleTip, (LPARAM)&hwndTip);
        return hwndTip != NULL;
    }, 8000, [] { Pump(20); });
    char szText[256] = {0};
    if (hwndTip != NULL)
        ::GetWindowTextA(hwndTip, szText, 255);
    Shot("frames-demo-tooltip.png");
    orvisk_test::ParkCursor();
    Pump(100);
    if (hwndTip == NULL || std::strcmp(szText, lpszTip) != 0)
    {
        std::fprintf(stderr, "frames demo: resting on the toolbar button %u shows the tip \"%s\", not \"%s\"\n",
                     uiCmd, szText, lpszTip);
        return false;
    }
    return true;
}

// Clicks the caption bar's drop-down button with the real mouse; TRUE when
// its menu opens.
bool DetailsOpensItsMenu(CDemoFrame* pFrame)
{
    CRect rect = pFrame->m_wndCaptionBar.GetButtonRect();
    pFrame->m_wndCaptionBar.ClientToScreen(rect);
    orvisk_test::MoveCursorTo(rect.CenterPoint() - CSize(2, 0));
    Pump(60);
    orvisk_test::MoveCursorTo(rect.CenterPoint());
    Pump(60);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump(60);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    orvisk_test::PumpUntil([] { return g_pActivePopupMenu != NULL; }, 5000, [] { Pump(20); });
    CRAZPPopupMenu* pPopup = g_pActivePopupMenu;
    const int nItems = pPopup != NULL ? pPopup->GetMenuBar()->GetCount() : 0;
    Shot("frames-demo-details.png");
    if (pPopup != NULL)
        pPopup->SendMessage(WM_CLOSE);
    orvisk_test::ParkCursor();
    Pump(100);
    if (nItems != 3)
    {
        std::fprintf(stderr, "frames demo: the Details button opened %s\n", pPopup != NULL ? "a menu without its items" : "no menu");
        return false;
    }
    return true;
}

// A press at ptPress held down onto the item uiCmd of the menu it opens
// (menu() answers the open menu) and released there, through SendInput and
// through the X server: TRUE when each time ran() holds afterwards, every
// menu is closed and the mouse is free. undo() takes back what the item did.
template <class Menu, class Ran, class Undo>
bool HeldPressRunsTheItem(const char* pszWhat, CPoint ptPress, UINT uiCmd, Menu menu, Ran ran, Undo undo)
{
    const auto pump = [](DWORD ms) { Pump(ms); };
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths)
    {
        if (path == orvisk_test::InputPath::XServer && !orvisk_test::XInputAvailable())
            continue;
        orvisk_test::ScopedInputPath scoped(path);
        orvisk_test::MoveCursorTo(ptPress - CSize(2, 0));
        Pump(60);
        orvisk_test::DragOptions press;
        press.nSteps = 0;
        press.bRelease = false;
        orvisk_test::Drag(ptPress, ptPress, press, pump);
        orvisk_test::PumpUntil([&] { return menu() != NULL; }, 5000, [] { Pump(20); });
        CRAZPPopupMenuBar* pItems = menu() != NULL ? menu()->GetMenuBar() : NULL;
        const int iItem = pItems != NULL ? pItems->CommandToIndex(uiCmd) : -1;
        if (iItem < 0)
        {
            orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
            Pump(100);
            std::fprintf(stderr, "frames demo: a press for %s opened no menu with the item (%s)\n", pszWhat,
                         orvisk_test::InputPathName(path));
            return false;
        }
        CPoint ptItem = pItems->GetButton(iItem)->m_rect.CenterPoint();
        pItems->ClientToScreen(&ptItem);
        orvisk_test::MovePressed({ptItem}, orvisk_test::Pace::Paced, pump, true);
        const bool bRan =
            orvisk_test::PumpUntil([&] { return ran() && g_pActivePopupMenu == NULL; }, 5000, [] { Pump(20); });
        Pump(100);
        const bool bFree = ::GetCapture() == NULL;
        if (g_pActivePopupMenu != NULL)
            g_pActivePopupMenu->SendMessage(WM_CLOSE);
        undo();
        orvisk_test::ParkCursor();
        Pump(100);
        if (!bRan || !bFree)
        {
            std::fprintf(stderr, "frames demo: the release on %s %s (%s)\n", pszWhat,
                         bRan ? "left the mouse captured" : "ran nothing", orvisk_test::InputPathName(path));
            return false;
        }
    }
    return true;
}

// The menu bar's menu of that text, or NULL.
CRAZPToolbarMenuButton* MenuOfTheBar(CDemoFrame* pFrame, LPCTSTR lpszText)
{
    for (int i = 0; i < pFrame->m_wndMenuBar.GetCount(); i++)
        if (pFrame->m_wndMenuBar.GetButton(i)->m_strText == lpszText)
            return DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pFrame->m_wndMenuBar.GetButton(i));
    return NULL;
}

// A press on the menu bar's View menu, held down onto its Toolbar item and
// released there, runs the item (the toolbar hides; it is shown again after);
// TRUE when it does on each input path.

bool MenuDraggedToAnItemRunsIt(CDemoFrame* pFrame)
{
    CRAZPToolbarMenuButton* pView = MenuOfTheBar(pFrame, _T("&View"));
    if (pView == NULL)
    {
        std::fprintf(stderr, "frames demo: the menu bar has no View menu\n");
        return false;
    }
    CPoint ptView = pView->m_rect.CenterPoint();
    pFrame->m_wndMenuBar.ClientToScreen(&ptView);
    return HeldPressRunsTheItem(
        "View > Toolbar", ptView, ID_VIEW_TOOLBAR, [&] { return pView->GetPopupMenu(); },
        [&] { return !pFrame->m_wndToolBar.IsVisible(); },
        [&] { pFrame->m_wndToolBar.ShowControlBar(TRUE, FALSE, FALSE); });
}

// A press on the caption bar's Details button, held down onto its menu's
// "Hide this message" item and released there, runs the item (the caption
// bar hides; it is shown again after); TRUE when it does on each input path.
bool DetailsDraggedToAnItemRunsIt(CDemoFrame* pFrame)
{
    CRect rect = pFrame->m_wndCaptionBar.GetButtonRect();
    pFrame->m_wndCaptionBar.ClientToScreen(rect);
    return HeldPressRunsTheItem(
        "Details > Hide this message", rect.CenterPoint(), ID_DEMO_HIDE_MESSAGE, [] { return g_pActivePopupMenu; },
        [&] { return !pFrame->m_wndCaptionBar.IsVisible(); },
        [&] {
            pFrame->m_wndCaptionBar.ShowControlBar(TRUE, FALSE, FALSE);
            pFrame->RecalcLayout();
        });
}

// A drawn element looks enabled when it has black pixels: the New image's
// outline and an item's text are black, and greyed when disabled.
bool HasBlackPixels(HWND hwndTop, const CRect& rectScreen)
{
    orvisk_test::PumpUntil([&] { return !orvisk_test::PaintPending(hwndTop); }, 5000, [] { Pump(20); });
    const orvisk_test::Image image = orvisk_test::WindowPixels(hwndTop, rectScreen);
    for (uint32_t px : image.pixels)
        if (((px >> 16) & 0xFF) < 0x40 && ((px >> 8) & 0xFF) < 0x40 && (px & 0xFF) < 0x40)
            return true;
    return false;
}

// Opens a menu of the menu bar (by its text) with a click of the mouse and
// finds the item of a command in it, its state updated: the open popup, or
// NULL (with a message, and whatever opened closed again) when no click
// opened a menu with that item.
CRAZPPopupMenu* OpenMenuWithItem(CDemoFrame* pFrame, LPCTSTR lpszMenu, UINT nID, const char* pszWhat, int& iItem)
{
    iItem = -1;
    CRAZPToolbarMenuButton* pMenu = MenuOfTheBar(pFrame, lpszMenu);
    if (pMenu == NULL)
    {
        std::fprintf(stderr, "frames demo: the menu bar has no menu for %s\n", pszWhat);
        return NULL;
    }
    CPoint ptMenu = pMenu->m_rect.CenterPoint();
    pFrame->m_wndMenuBar.ClientToScreen(&ptMenu);
    orvisk_test::MoveCursorTo(ptMenu - CSize(2, 0));
    Pump(60);
    orvisk_test::MoveCursorTo(ptMenu);
    orvisk_test::ClickHere();
    orvisk_test::PumpUntil([&] { return pMenu->GetPopupMenu() != NULL && pMenu->GetPopupMenu()->IsWindowVisible(); },
                           5000, [] { Pump(20); });
    CRAZPPopupMenu* pPopup = pMenu->GetPopupMenu();
    CRAZPPopupMenuBar* pItems = pPopup != NULL ? pPopup->GetMenuBar() : NULL;
    iItem = pItems != NULL ? pItems->CommandToIndex(nID) : -1;
    if (iItem >= 0)
    {
        // The update the idle loop gives the open menu.
        pItems->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        return pPopup;
    }
    std::fprintf(stderr, "frames demo: a click opened no menu with %s\n", pszWhat);
    if (pPopup != NULL)
        pPopup->SendMessage(WM_CLOSE);
    Pump(100);
    return NULL;
}

// The File menu opened with the mouse shows New enabled, as the toolbar's
// New button is: the application handles the command. TRUE when the item and
// the button are enabled and drawn so.
bool FileNewIsEnabledInTheMenuAsOnTheToolbar(CDemoFrame* pFrame)
{
    const int iButton = pFrame->m_wndToolBar.CommandToIndex(ID_FILE_NEW);
    if (iButton < 0)
    {
        std::fprintf(stderr, "frames demo: no New button\n");
        return false;
    }
    int iItem = -1;
    CRAZPPopupMenu* pPopup = OpenMenuWithItem(pFrame, _T("&File"), ID_FILE_NEW, "File > New", iItem);
    if (pPopup == NULL)
        return false;
    CRAZPPopupMenuBar* pItems = pPopup->GetMenuBar();
    // The update the idle loop gives the toolbar.
    pFrame->m_wndToolBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    const BOOL bItemEnabled = (pItems->GetButton(iItem)->m_nStyle & TBBS_DISABLED) == 0;
    const BOOL bButtonEnabled = (pFrame->m_wndToolBar.GetButton(iButton)->m_nStyle & TBBS_DISABLED) == 0;
    CRect rectItem = pItems->GetButton(iItem)->m_rect;
    pItems->ClientToScreen(rectItem);
    CRect rectButton = pFrame->m_wndToolBar.GetButton(iButton)->m_rect;
    pFrame->m_wndToolBar.ClientToScreen(rectButton);
    const bool bItemDrawn = HasBlackPixels(pPopup->GetSafeHwnd(), rectItem);
    const bool bButtonDrawn = HasBlackPixels(pFrame->GetSafeHwnd(), rectButton);
    Shot("frames-demo-file-menu.png");
    pPopup->SendMessage(WM_CLOSE);
    orvisk_test::ParkCursor();
    Pump(100);
    if (!bItemEnabled || !bButtonEnabled || !bItemDrawn || !bButtonDrawn)
    {
        std::fprintf(stderr,
                     "frames demo: File > New is %s and drawn %s in the menu, %s and drawn %s on the toolbar\n",
                     bItemEnabled ? "enabled" : "disabled", bItemDrawn ? "enabled" : "greyed",
                     bButtonEnabled ? "enabled" : "disabled", bButtonDrawn ? "enabled" : "greyed");
        return false;
    }
    return true;
}

// In full-screen mode the View menu, opened with the mouse, shows Full Screen
// checked, and the mode's floating Close Full Screen button is not drawn
// checked. TRUE when both hold.
bool FullScreenIsCheckedInTheViewMenu(CDemoFrame* pFrame)
{
    CRAZPToolBar* pModeBar = pFrame->GetFrameImpl()->GetFullScreenImpl().m_pFullScreenToolbar;
    int iItem = -1;
    CRAZPPopupMenu* pPopup =
        pModeBar != NULL && pFrame->IsFullScreen()
            ? OpenMenuWithItem(pFrame, _T("&View"), ID_DEMO_FULLSCREEN, "View > Full Screen", iItem)
            : NULL;
    if (pPopup == NULL)
    {
        std::fprintf(stderr, "frames demo: no View > Full Screen to look at in full-screen mode\n");
        return false;
    }
    pModeBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    const BOOL bItemChecked = (pPopup->GetMenuBar()->GetButton(iItem)->m_nStyle & TBBS_CHECKED) != 0;
    const BOOL bButtonChecked = (pModeBar->GetButton(0)->m_nStyle & TBBS_CHECKED) != 0;
    Shot("frames-demo-fullscreen-view-menu.png");
    pPopup->SendMessage(WM_CLOSE);
    orvisk_test::ParkCursor();
    Pump(100);
    if (!bItemChecked || bButtonChecked)
    {
        std::fprintf(stderr, "frames demo: in full-screen mode View > Full Screen is %s, its button %s\n",
                     bItemChecked ? "checked" : "not checked", bButtonChecked ? "checked" : "not checked");
        return false;
    }
    return true;
}

// The pixels of the floating Tasks pane show below the open customize
// sheet's Close button, past its margin: the sheet ends there. TRUE when the
// screen shows, in a strip under the button, what the pane itself holds.
bool TheTasksPaneShowsBelowTheSheetsCloseButton(CDemoFrame* pFrame)
{
    CWnd* pClose = g_pActiveCustomizeSheet != NULL ? g_pActiveCustomizeSheet->GetDlgItem(IDCANCEL) : NULL;
    const HWND hwndTasks = ::GetAncestor(pFrame->m_wndTasksPane.GetSafeHwnd(), GA_ROOT);
    if (pClose == NULL || hwndTasks == pFrame->GetSafeHwnd())
    {
        std::fprintf(stderr, "frames demo: no Close button on the sheet, or the Tasks pane is not floating\n");
        return false;
    }
    CRect rectClose, rectTasks;
    pClose->GetWindowRect(rectClose);
    ::GetWindowRect(hwndTasks, rectTasks);
    // Past a margin of 12 pixels and the sheet's border.
    const CRect rectStrip(rectClose.left, rectClose.bottom + 20, rectClose.right, rectClose.bottom + 32);
    CRect rectCommon;
    if (!rectCommon.IntersectRect(rectStrip, rectTasks) || rectCommon != rectStrip)
    {
        std::fprintf(stderr, "frames demo: the floating Tasks pane is not under the sheet's Close button\n");
        return false;
    }
    orvisk_test::PumpUntil([&] { return !orvisk_test::PaintPending(hwndTasks); }, 5000, [] { Pump(20); });
    const orvisk_test::Image imageTasks = orvisk_test::WindowPixels(hwndTasks, rectStrip);
    const bool bShown = orvisk_test::PumpUntil(
        [&] { return orvisk_test::ScreenPixels(rectStrip).pixels == imageTasks.pixels; }, 5000, [] { Pump(20); });
    if (!bShown)
    {
        std::fprintf(stderr, "frames demo: below the customize sheet's Close button the screen does not show "
                             "the floating Tasks pane\n");
        return false;
    }
    return true;
}

// The toolbar chevron's Add or Remove Buttons > Customize... item, chosen
// with the mouse, opens the customize sheet, which ends below its Close
// button (the Tasks pane floats under it); TRUE when it does.
bool CustomizeOpensTheSheet(CDemoFrame* pFrame)
{
    // The Tasks pane floats where the sheet's lower part opens.
    pFrame->m_wndTasksPane.FloatControlBar(CRect(300, 350, 850, 800));
    Pump(200);

    CCustomizeButton* pChevron = pFrame->m_wndToolBar.GetCustomizeButton();
    if (pChevron == NULL)
    {
        std::fprintf(stderr, "frames demo: the toolbar has no chevron\n");
        return false;
    }
    CPoint ptChevron = pChevron->m_rect.CenterPoint();
    pFrame->m_wndToolBar.ClientToScreen(&ptChevron);
    orvisk_test::MoveCursorTo(ptChevron);
    Pump(60);
    orvisk_test::ClickHere();
    orvisk_test::PumpUntil([&] { return pChevron->GetPopupMenu() != NULL; }, 5000, [] { Pump(20); });
    CRAZPPopupMenu* pPopup = pChevron->GetPopupMenu();
    // Add or Remove Buttons is the submenu item; its submenu holds the item.
    CRAZPToolbarMenuButton* pAddRemove = NULL;
    for (int i = 0; pPopup != NULL && i < pPopup->GetMenuBar()->GetCount() && pAddRemove == NULL; i++)
    {
        CRAZPToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pPopup->GetMenuBar()->GetButton(i));
        if (pItem != NULL && pItem->m_nID == (UINT)-1)
            pAddRemove = pItem;
    }
    CRAZPPopupMenuBar* pSubItems = NULL;
    if (pAddRemove != NULL)
    {
        CPoint pt = pAddRemove->m_rect.CenterPoint();
        pPopup->GetMenuBar()->ClientToScreen(&pt);
        orvisk_test::MoveCursorTo(pt - CSize(2, 0));
        Pump(60);
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::PumpUntil(
            [&] {
                orvisk_test::SendMouse(MOUSEEVENTF_MOVE);
                return pAddRemove->GetPopupMenu() != NULL;
            },
            5000, [] { Pump(20); });
        if (pAddRemove->GetPopupMenu() != NULL)
            pSubItems = pAddRemove->GetPopupMenu()->GetMenuBar();
    }
    const int iCustomize = pSubItems != NULL ? pSubItems->CommandToIndex(ID_DEMO_CUSTOMIZE) : -1;
    if (iCustomize < 0)
    {
        std::fprintf(stderr, "frames demo: the chevron's popup has no Customize... item\n");
        if (pChevron->GetPopupMenu() != NULL)
            pChevron->OnCancelMode();
        Pump(100);
        return false;
    }
    CPoint ptCustomize = pSubItems->GetButton(iCustomize)->m_rect.CenterPoint();
    pSubItems->ClientToScreen(&ptCustomize);
    // Across along the submenu item's row first, then onto the item.
    CPoint ptAcross = ptCustomize;
    {
        CPoint pt = pAddRemove->m_rect.CenterPoint();
        pPopup->GetMenuBar()->ClientToScreen(&pt);
        ptAcross.y = pt.y;
    }
    orvisk_test::MoveCursorTo(ptAcross);
    Pump(60);
    orvisk_test::MoveCursorTo(ptCustomize);
    Pump(60);
    orvisk_test::ClickHere();
    const bool bOpened = orvisk_test::PumpUntil([] { return g_pActiveCustomizeSheet != NULL; }, 5000,
                                                [] { Pump(20); });
    bool bEnds = false;
    if (bOpened)
    {
        bEnds = TheTasksPaneShowsBelowTheSheetsCloseButton(pFrame);
        Shot("frames-demo-customize.png");
    }
    if (g_pActiveCustomizeSheet != NULL)
        g_pActiveCustomizeSheet->SendMessage(WM_COMMAND, IDCANCEL);
    orvisk_test::PumpUntil([] { return g_pActiveCustomizeSheet == NULL; }, 5000, [] { Pump(20); });
    pFrame->m_wndTasksPane.DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE);
    pFrame->RecalcLayout();
    orvisk_test::ParkCursor();
    Pump(100);
    if (!bOpened)
    {
        std::fprintf(stderr, "frames demo: the chevron's Customize... item opened no customize sheet\n");
        return false;
    }
    return bEnds;
}

CMDIChildWnd* OpenDocument(CMultiDocTemplate* pTemplate, LPCTSTR lpszTitle)
{
    CDocument* pDoc = pTemplate->OpenDocumentFile(NULL);
    if (pDoc == NULL)
        return NULL;
    pDoc->SetTitle(lpszTitle);
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pDoc->GetNextView(pos);
    return pView != NULL ? DYNAMIC_DOWNCAST(CMDIChildWnd, pView->GetParentFrame()) : NULL;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--shots") == 0)
            g_strShots = argv[i + 1];

    CDemoApp app;
    AfxOleInit();  // the customize sheet's commands are dragged onto the bars with OLE
    CMultiDocTemplate* pNotes = new CMultiDocTemplate(IDR_DEMOTEXT, RUNTIME_CLASS(CNotesDoc),
                                                      RUNTIME_CLASS(CRAZPMDIChildWnd), RUNTIME_CLASS(CNotesView));
    app.AddDocTemplate(pNotes);
    CMultiDocTemplate* pSketch = new CMultiDocTemplate(IDR_DEMODRAW, RUNTIME_CLASS(CSketchDoc),
                                                       RUNTIME_CLASS(CRAZPMDIChildWnd), RUNTIME_CLASS(CSketchView));
    app.AddDocTemplate(pSketch);

    // The app bar docked at the top of the desktop.
    CDemoAppBar* pAppBar = new CDemoAppBar;
    pAppBar->m_rectFloat = CRect(1186, 260, 1276, 420);
    pAppBar->m_anDockedSize[ABE_TOP] = 56;
    pAppBar->SetOptions(CRAZPAppBarWnd::OPT_DOCK_LEFT_RIGHT | CRAZPAppBarWnd::OPT_DOCK_TOP_BOTTOM |
                        CRAZPAppBarWnd::OPT_FLOAT | CRAZPAppBarWnd::OPT_ALWAYS_ON_TOP);
    if (pAppBar->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)),
                          _T("Cameras"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, pAppBar->m_rectFloat, NULL, 0))
    {
        pAppBar->SetSide(ABE_TOP);
        pAppBar->SetAlwaysOnTop(TRUE);
    }

    CDemoFrame* pFrame = new CDemoFrame;
    if (!pFrame->LoadFrame(IDR_DEMOFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return 1;
    app.m_pMainWnd = pFrame;
    pFrame->SetWindowPos(NULL, 0, 66, 1180, 900, SWP_NOZORDER);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->RecalcLayout();
    orvisk_test::Activate(pFrame->GetSafeHwnd());

    OpenDocument(pSketch, _T("Floor plan"));
    OpenDocument(pNotes, _T("Search notes"));
    CMDIChildWnd* pLast = OpenDocument(pNotes, _T("Camera list"));
    pFrame->MDICascade();
    Pump(300);

    if (g_strShots.empty())
    {
        app.Run();
        return 0;
    }

    Shot("frames-demo.png");
    int nResult = 0;
    if (!HoverShowsTip(pFrame->m_wndToolBar, ID_FILE_PRINT, _T("Print")))
        nResult = 1;
    if (!DetailsOpensItsMenu(pFrame))
        nResult = 1;
    if (!MenuDraggedToAnItemRunsIt(pFrame))
        nResult = 1;
    if (!DetailsDraggedToAnItemRunsIt(pFrame))
        nResult = 1;
    if (!FileNewIsEnabledInTheMenuAsOnTheToolbar(pFrame))
        nResult = 1;
    if (!CustomizeOpensTheSheet(pFrame))
        nResult = 1;

    // The active child maximized: its caption goes, its client area fills
    // the MDI client area below the bars, its buttons go to the menu bar.
    if (pLast != NULL)
    {
        pLast->MDIMaximize();
        Shot("frames-demo-maximized.png");
        pLast->MDIRestore();
        Pump(200);
    }

    // Print preview of the active notes: the bars hide, the toolkit's
    // preview toolbar shows, two pages side by side.
    if (pLast != NULL && pLast->GetActiveView() != NULL)
    {
        pLast->MDIActivate();
        pLast->GetActiveView()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        Pump(300);
        // The preview takes over the main frame.
        CView* pPreview = DYNAMIC_DOWNCAST(CRAZPPrintPreviewView, pFrame->GetActiveView());
        if (pPreview != NULL)
            pPreview->SendMessage(WM_COMMAND, ID_PREVIEW_NUMPAGE);
        Shot("frames-demo-preview.png");
        if (pPreview != NULL)
            pPreview->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
        Pump(200);
    }

    // Full-screen mode from the View menu's command: the bars hide, the
    // active child is maximized, the restore button floats at the top left.
    pFrame->SendMessage(WM_COMMAND, ID_DEMO_FULLSCREEN);
    Shot("frames-demo-fullscreen.png");
    if (!FullScreenIsCheckedInTheViewMenu(pFrame))
        nResult = 1;
    pFrame->SendMessage(WM_COMMAND, ID_DEMO_FULLSCREEN);
    Pump(200);

    // MDI tabs.
    CRAZPMainClientAreaWnd& client = pFrame->GetClientArea();
    CRAZPMDITabSettings settings;
    settings.m_bTabIcons = TRUE;
    settings.m_bAutoColor = TRUE;
    client.SetTabsMode(TRUE, settings);
    // Children without a system menu fill the tab window's page area.
    for (CWnd* pChild = CWnd::FromHandle(pFrame->m_hWndMDIClient)->GetWindow(GW_CHILD); pChild != NULL;
         pChild = pChild->GetWindow(GW_HWNDNEXT))
    {
        if (pChild->IsKindOf(RUNTIME_CLASS(CRAZPMDIChildWnd)))
            pChild->ModifyStyle(WS_SYSMENU, 0, SWP_FRAMECHANGED);
    }
    pFrame->RecalcLayout();
    Shot("frames-demo-tabs.png");

    // Two tab groups side by side, and the outlook bar in toolbar mode.
    client.SetGroupsMode(TRUE, settings);
    pFrame->RecalcLayout();
    Pump(100);
    if (!client.GetTabGroups().IsEmpty())
    {
        CRAZPTabWnd* pFirst = (CRAZPTabWnd*)client.GetTabGroups().GetHead();
        CRect rect;
        pFirst->GetWndArea(rect);
        pFirst->ClientToScreen(rect);
        rect.left = rect.right - rect.Width() / 2;
        CRAZPTabWnd* pSecond = client.SplitGroup(pFirst, rect, TRUE);
        if (pSecond != NULL)
            client.MoveChildToGroup(pFirst, pSecond, -1);
    }
    // Toolbar mode with one page button: the others become icons beside the
    // chevron.
    pFrame->m_wndOutlookBar.SetToolbarMode(TRUE);
    pFrame->m_wndOutlookBar.GetOutlookWnd()->m_nVisiblePageButtons = 1;
    pFrame->m_wndOutlookBar.GetOutlookWnd()->RecalcLayout();
    pFrame->RecalcLayout();
    Shot("frames-demo-groups.png");

    // The app bar floating over the desktop beside the frame.
    if (::IsWindow(pAppBar->GetSafeHwnd()))
    {
        pAppBar->Float();
        pAppBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        Shot("frames-demo-appbar.png");
    }

    app.CloseAllDocuments(TRUE);
    pFrame->DestroyWindow();
    app.m_pMainWnd = NULL;
    if (::IsWindow(pAppBar->GetSafeHwnd()))
        pAppBar->DestroyWindow();
    delete pAppBar;
    Pump(100);
    return nResult;
}
