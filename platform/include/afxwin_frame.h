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
    CDocument* m_pCurrentDoc;
    CDocTemplate* m_pNewDocTemplate;
    CView* m_pLastView;
    CFrameWnd* m_pCurrentFrame;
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
    // resource id.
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
    CFrameWnd* m_pNextFrameWnd;
    CRect m_rectBorder;          // border space taken by an in-place server
    UINT m_nIDHelp;              // resource id of LoadFrame
    int m_nIdleFlags;
    CPtrList m_listControlBars;  // CControlBar* registered with this frame
    int m_nShowDelay;
    BOOL m_bInRecalcLayout;      // a layout is running
    COleFrameHook* m_pNotifyHook;  // an OLE frame's layout hook, NULL otherwise
    UINT m_nIDTracking;          // message string shown while tracking a menu
    UINT m_nIDLastMessage;       // last message string id shown
    CString m_strTitle;          // application part of the title
    HMENU m_hMenuAlt;            // menu waiting for the next idle update
    void (CALLBACK* m_lpfnCloseProc)(CFrameWnd* pFrameWnd);  // set while previewing
    CView* m_pViewActive;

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

    void OnPaint();
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    LRESULT OnInitialUpdateMsg(WPARAM, LPARAM);

protected:
    CDocument* m_pDocument;
    friend class CDocument;
    friend class CPreviewView;
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const override;
};

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    virtual ~CDocument();
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL = TRUE) { m_strPathName = lpszPathName; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const { return (CView*)m_viewList.GetNext(rPosition); }
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = NULL);
    virtual BOOL OnNewDocument() { m_bModified = FALSE; return TRUE; }
    virtual void DeleteContents() {}
    virtual void OnChangedViewList() {}
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void PreCloseFrame(CFrameWnd*) {}
    virtual void OnCloseDocument();
    virtual BOOL SaveModified() { return TRUE; }
    BOOL m_bAutoDelete;
protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified;
    CPtrList m_viewList;
};
