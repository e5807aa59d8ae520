// Frame windows and views: creation from resources, control-bar layout,
// accelerators, idle command updates, message strings, print-preview mode.
// Included by afxwin.h.
#pragma once

class CView;
class CDocument;
class CDocTemplate;
class CControlBar;
class COleFrameHook;
class CPrintInfo;
class CPreviewView;
struct CPrintPreviewState;

// Frame window styles (class-specific bits of an overlapped window).
#define FWS_ADDTOTITLE  0x00008000L  // the document name goes into the title
#define FWS_PREFIXTITLE 0x00004000L  // "Document - Application" instead of the reverse
#define FWS_SNAPTOBARS  0x00002000L

// Help context bases of commands and resources.
#define HID_BASE_COMMAND  0x00010000UL
#define HID_BASE_RESOURCE 0x00020000UL

// Style of the view that OnCreateClient makes.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass;
    CDocument* m_pCurrentDoc;  // kept: a creation context is a local of the code that creates the frame or view, which holds these meanwhile
    CDocTemplate* m_pNewDocTemplate;  // kept: a creation context is a local of the code that creates the frame or view, which holds these meanwhile
    CView* m_pLastView;  // kept: a creation context is a local of the code that creates the frame or view, which holds these meanwhile
    CFrameWnd* m_pCurrentFrame;  // kept: a creation context is a local of the code that creates the frame or view, which holds these meanwhile
    CCreateContext() : m_pNewViewClass(NULL), m_pCurrentDoc(NULL), m_pNewDocTemplate(NULL),
        m_pLastView(NULL), m_pCurrentFrame(NULL) {}
};

// What a frame hides and takes away while it shows a print preview, to be
// given back when the preview closes.
struct CPrintPreviewState
{
    UINT nIDMainPane;       // id of the pane the preview replaces
    HMENU hMenu;            // the frame's menu while not previewing
    DWORD dwStates;         // AFX_CONTROLBAR_MASK bits of the bars that were visible
    HWND hWndFocus;         // focus before the preview
    HACCEL hAccelTable;     // the frame's accelerators while not previewing
    void (CALLBACK* lpfnCloseProc)(CFrameWnd* pFrameWnd);  // WM_CLOSE during preview

    CPrintPreviewState()
        : nIDMainPane(AFX_IDW_PANE_FIRST), hMenu(NULL), dwStates(0), hWndFocus(NULL),
          hAccelTable(NULL), lpfnCloseProc(NULL) {}
};

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;
    CFrameWnd();
    virtual ~CFrameWnd();

    // Creation
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
        DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
        CWnd* pParentWnd = NULL, LPCTSTR lpszMenuName = NULL, DWORD dwExStyle = 0,
        CCreateContext* pContext = NULL);
    // Menu, accelerators, icon and title (first substring) all from one
    // resource id. TRUE only while the frame lives; on FALSE it has been
    // deleted.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Makes a view of pContext->m_pNewViewClass with the given control id.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    // Layout: control bars take their sides, the pane (id AFX_IDW_PANE_FIRST)
    // the rest. Re-entry while a layout runs does nothing.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    enum BorderCmd { borderGet = 1, borderRequest = 2, borderSet = 3 };
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual BOOL IsFrameWnd() const override { return TRUE; }

    // Control bars registered with this frame (added by CControlBar on
    // creation, removed on destruction).
    CControlBar* GetControlBar(UINT nID);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);

    // Messages, commands and accelerators
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual HACCEL GetDefaultAccelerator();
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual void PostNcDestroy() override;
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    // Titles and menus
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    virtual void DelayUpdateFrameMenu(HMENU hMenuAlt);
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= (idleLayout | (bNotify ? idleNotify : 0)); }

    // Views and documents
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();

    // Message bar
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    virtual CWnd* GetMessageBar();
    BOOL IsTracking() const { return m_nIDTracking != 0 && m_nIDTracking != AFX_IDS_HELPMODEMESSAGE &&
        m_nIDTracking != AFX_IDS_IDLEMESSAGE; }

    // Print preview
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    BOOL IsInPreviewMode() const { return m_lpfnCloseProc != NULL; }

    // Help
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F);
    BOOL CanEnterHelpMode();
    void ExitHelpMode();
    void OnContextHelp();

    // Idle work: the menu, title and layout flags are handled by
    // OnIdleUpdateCmdUI.
    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };

    BOOL m_bAutoMenuEnable;      // commands without a handler are disabled in menus
    int m_nWindow;               // window number of the document ("Name:2"); -1 or 0 = none
    HMENU m_hMenuDefault;        // the frame's own menu (destroyed with the window)
    HACCEL m_hAccelTable;        // the frame's accelerators
    DWORD m_dwPromptContext;
    BOOL m_bHelpMode;            // context help mode is on
    CFrameWnd* m_pNextFrameWnd;  // kept: left NULL by this layer
    CRect m_rectBorder;          // border space taken by an in-place server
    UINT m_nIDHelp;              // resource id of LoadFrame
    int m_nIdleFlags;
    CPtrList m_listControlBars;  // CControlBar* registered with this frame
    int m_nShowDelay;
    BOOL m_bInRecalcLayout;      // a layout is running
    COleFrameHook* m_pNotifyHook;  // an OLE frame's layout hook, NULL otherwise; kept: cleared by ~COleFrameHook of that hook
    UINT m_nIDTracking;          // message string shown while tracking a menu
    UINT m_nIDLastMessage;       // last message string id shown
    CString m_strTitle;          // application part of the title
    HMENU m_hMenuAlt;            // menu waiting for the next idle update
    void (CALLBACK* m_lpfnCloseProc)(CFrameWnd* pFrameWnd);  // set while previewing
    CView* m_pViewActive;  // kept: cleared by CView::OnDestroy of that view

    // Message handlers
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnEnterIdle(UINT nWhy, CWnd* pWho);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnIdleUpdateCmdUI();
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnRecalcParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

protected:
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // LoadFrame's first steps: help id and title from the resource; the
    // window class with the resource's icon (NULL: the default class).
    LPCTSTR PrepareLoadFrame(UINT nIDResource);
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const override;
};

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView();
    virtual ~CView();
    CDocument* GetDocument() const { return m_pDocument; }
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT, CFrameWnd*) {}
    virtual BOOL IsSelected(const CObject*) const { return FALSE; }
    virtual void PostNcDestroy() override;
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);

    // Printing: OnFilePrint asks OnPreparePrinting (which calls
    // DoPreparePrinting for the printer), then PrintDocument runs
    // OnBeginPrinting, OnPrepareDC and OnPrint for each page, OnEndPrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    // The page loop on any DC: a printer DC gets a print job (StartDoc,
    // StartPage, EndPage, EndDoc); another DC (a memory DC, a metafile)
    // receives the pages' drawing one after the other. FALSE when the
    // printer refuses the job or a page.
    BOOL PrintDocument(CDC* pDC, CPrintInfo* pInfo);
    // Shows pages of pPrintView in a preview view of pPreviewViewClass in
    // the main frame; takes pState (deleted when the preview closes).
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
        CPrintPreviewState* pState);
    void OnFilePrint();
    void OnFilePrintPreview();

    void OnPaint();
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    LRESULT OnInitialUpdateMsg(WPARAM, LPARAM);

protected:
    CDocument* m_pDocument;  // kept: cleared by CDocument::RemoveView and ~CDocument
    friend class CDocument;
    friend class CPreviewView;
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const override;
};

class CMDIChildWnd;

// Frame of a multiple-document application: the MDI client window (pane id
// AFX_IDW_PANE_FIRST) holds the children; the Window menu lists them.
class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    virtual ~CMDIFrameWnd();

    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar) override;
    virtual LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual HACCEL GetDefaultAccelerator() override;
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual CFrameWnd* GetActiveFrame() override;
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    virtual void DelayUpdateFrameMenu(HMENU hMenuAlt) override;
    virtual CMDIChildWnd* CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu = NULL,
        HACCEL hAccel = NULL);

    // MDI operations (through the client window)
    void MDIActivate(CWnd* pWndActivate);
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = NULL) const;
    void MDIIconArrange();
    void MDIMaximize(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDIRestore(CWnd* pWnd);
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    void MDITile();
    void MDITile(int nType);
    void MDICascade();
    void MDICascade(int nType);

    HWND m_hWndMDIClient;   // the MDICLIENT window
    HWND FirstChild() const; // first MDI child window, or NULL

    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    BOOL OnMDIWindowCmd(UINT nID);
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    void OnWindowNew();
    LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const override;
};

// A document window inside an MDI frame, created through WM_MDICREATE and
// destroyed through WM_MDIDESTROY. Its menu and accelerators are shared with
// its template (SetHandles) and shown by the MDI frame while it is active.
class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    virtual ~CMDIChildWnd();

    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
        CMDIFrameWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL DestroyWindow() override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void ActivateFrame(int nCmdShow = -1) override;
    virtual LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    virtual void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);

    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    CMDIFrameWnd* GetMDIFrame();
    void SetHandles(HMENU hMenu, HACCEL hAccel);

    HMENU m_hMenuShared;   // the template's menu (not owned)
    BOOL m_bPseudoInactive;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const override;
};

// A view larger than its window: MM_TEXT scrolling with scroll bars.
class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();
    virtual ~CScrollView();
    static const SIZE sizeDefault;
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const;
    CSize GetTotalSize() const { return m_totalLog; }
    void ScrollToPosition(POINT pt);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    int m_nMapMode;
    CSize m_totalLog;    // total size in logical units
    CSize m_totalDev;    // in device units
    CSize m_pageDev;     // per page scroll
    CSize m_lineDev;     // per line scroll

    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

protected:
    void UpdateBars();
    void OnScroll(int nBar, UINT nSBCode);
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const override;
};
