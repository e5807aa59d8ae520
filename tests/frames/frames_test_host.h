// Test hosts of the frame tests: an SDI frame made by LoadFrame with a menu
// bar, two toolbars and a docking pane; a test workspace; a test visual
// manager that draws frame captions; a printable view and document.
#pragma once
#include <afxwin.h>
#include <afxext.h>
#include <afxres.h>
#include <afxpriv.h>

#include <string>
#include <vector>

#include "RAZPFrameClasses.h"
#include "RAZPFrameImpl.h"
#include "RAZPMenuBar.h"
#include "RAZPToolBar.h"
#include "RAZPDockingControlBar.h"
#include "RAZPPrintPreviewView.h"
#include "RAZPStatusBar.h"
#include "RAZPVisualManager.h"
#include "RAZPWorkspaceManager.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenu.h"
#include "RAZPFrameList.h"
#include "RAZPCaptionButton.h"
#include "frames_test_ids.h"
#include "input_helpers.h"
#include "window_helpers.h"

namespace frames_test {

using orvisk_test::PumpMessages;

// The application: records message boxes instead of showing them.
class CFramesTestApp : public CWinApp
{
public:
    CFramesTestApp() : CWinApp("Frames Tests") {}
    std::vector<std::string> prompts;
    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) override
    {
        prompts.push_back(lpszPrompt);
        return IDOK;
    }
};

CFramesTestApp& App();

// A document that prints three pages.
class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)
public:
    BOOL m_bRefuseClose = FALSE;
    BOOL CanCloseFrame(CFrameWnd* pFrame) override
    {
        if (m_bRefuseClose)
            return FALSE;
        return CDocument::CanCloseFrame(pFrame);
    }
    BOOL SaveModified() override { return !m_bRefuseClose; }
};

// A white view that previews three pages with the toolkit preview view.
class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)
public:
    static CRuntimeClass* s_pPreviewClass;
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(rect);
        if (pDC->IsPrinting())
        {
            pDC->TextOut(10, 10, CString("Page"));
            return;
        }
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
        if (!DoPrintPreview(0, this, s_pPreviewClass, pState))
            delete pState;
    }
    DECLARE_MESSAGE_MAP()
};

// The SDI test frame: a menu bar, two toolbars (0xE800 and 0xE810) and a
// docking pane, all made in WM_CREATE; commands recorded.
class CSdiTestFrame : public CRAZPFrameWnd
{
    DECLARE_DYNCREATE(CSdiTestFrame)
public:
    static BOOL s_bWithBars;
    CRAZPMenuBar m_wndMenuBar;
    CRAZPToolBar m_wndToolBar;
    CRAZPToolBar m_wndToolBar2;
    CRAZPDockingControlBar m_wndPane;
    std::vector<UINT> commands;
    BOOL bVeto = FALSE;
    int nPopupShowing = 0;

    CRAZPFrameImpl& Impl() { return m_Impl; }
    BOOL OnPopupMenuShowing(CRAZPPopupMenu* pPopup) override
    {
        ++nPopupShowing;
        if (bVeto)
            return FALSE;
        return CRAZPFrameWnd::OnPopupMenuShowing(pPopup);
    }
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnTestCommand(UINT nID) { commands.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};

// A workspace that hands out a stored placement and records the store.
class CTestWorkspace : public CRAZPWorkspaceManager
{
public:
    BOOL bHasPlacement = FALSE;
    CRect rectStored;
    int nStoredShowCmd = SW_SHOWNORMAL;
    BOOL bStored = FALSE;
    CRect rectStore;
    int nStoreShowCmd = 0;
    int nLoadFrameState = 0;
    int nClosing = 0;
    BOOL LoadWindowPlacement(CRect& rect, int& nFlags, int& nShowCmd) override
    {
        if (!bHasPlacement)
            return FALSE;
        rect = rectStored;
        nFlags = 0;
        nShowCmd = nStoredShowCmd;
        return TRUE;
    }
    BOOL StoreWindowPlacement(const CRect& rect, int, int nShowCmd) override
    {
        bStored = TRUE;
        rectStore = rect;
        nStoreShowCmd = nShowCmd;
        return TRUE;
    }
    void OnClosingMainFrame(CRAZPFrameImpl*) override { ++nClosing; }
    BOOL LoadFrameState(CRAZPFrameWnd*, LPCTSTR) override
    {
        ++nLoadFrameState;
        return TRUE;
    }
};

// Installs a workspace for the scope.
struct WorkspaceScope
{
    CTestWorkspace ws;
    WorkspaceScope() { g_pWorkspaceManager = &ws; }
    ~WorkspaceScope() { g_pWorkspaceManager = NULL; }
};

// A visual manager that draws frame captions: caption buttons 20x16.
class CCaptionVisualManager : public CRAZPVisualManager
{
    DECLARE_DYNCREATE(CCaptionVisualManager)
public:
    BOOL IsOwnerDrawFrameCaption() override { return TRUE; }
    CSize GetFrameNcExtraSize(CWnd*) override { return CSize(20, 16); }
    BOOL DrawFrameNcArea(CWnd* pFrame, const CObList& lstButtons, const CRect&) override;
};

// The SDI frame made the way an application makes it; shown and active
// unless bShow is FALSE (a frame never shown is destroyed at once, one
// that was shown takes Wine's display two seconds).
CSdiTestFrame* CreateSdiFrame(BOOL bWithBars = TRUE, CRect rect = CRect(40, 30, 640, 470), BOOL bShow = TRUE);
// Loads a frame made with new (IDR_SDI_FRAME, a test document and view) and
// makes the view active.
BOOL LoadTestFrame(CFrameWnd* pFrame);
void DestroyFrame(CFrameWnd* pFrame);

// The live objects a series of steps must leave as it found them: listed
// frames, control bars, window objects, the thread's windows, GDI objects.
struct LiveObjects
{
    int nFrames;
    int nBars;
    long nWindowObjects;
    int nThreadWindows;
    int nGdi;
    static LiveObjects Now();
};
// Expects the counts of now to equal those before (two GDI objects of slack
// for caches the steps may fill).
void ExpectNothingLeftSince(const LiveObjects& before);

// A toolbar with a "&Zap" text button (ID_TEST_CMD_B), docked in a frame
// (a toolkit SDI frame docks it).
CRAZPToolBar* DockZapBar(CFrameWnd* pFrame, UINT uiBarID);

// The view's rectangle in frame client coordinates.
CRect ChildRectInParent(CWnd* pWnd);

}  // namespace frames_test
