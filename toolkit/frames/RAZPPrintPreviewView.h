// Print preview with the toolkit's look: the preview commands on a toolkit
// toolbar inside the platform's preview bar (or the ribbon's print-preview
// category), the page text on the toolkit status bar when there is one.
#pragma once
#include <afxwin.h>
#include <afxext.h>
#include "RAZPToolBar.h"

class CRAZPStatusBar;
class CRAZPRibbonBar;

// Two-page command of the preview toolbar resource; its image is shown on
// the page-count button while one page is displayed.
#include "../../res/toolkit/frames_ids.h"

class CRAZPPrintPreviewToolBar : public CRAZPToolBar
{
    DECLARE_DYNAMIC(CRAZPPrintPreviewToolBar)

public:
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CRAZPPrintPreviewView : public CPreviewView
{
    DECLARE_DYNCREATE(CRAZPPrintPreviewView)

public:
    CRAZPPrintPreviewView();
    virtual ~CRAZPPrintPreviewView();

    // Shows the page(s) in view on the status bar, or sends them to the
    // frame as WM_SETMESSAGESTRING without one.
    virtual void ShowPageNumber(UINT nPage, UINT nPagesShown);
    virtual CControlBar* CreatePreviewBar(CFrameWnd* pParent) override;

    CRAZPPrintPreviewToolBar& GetToolBar() { return m_wndToolBar; }
    int GetPageCountButtonIndex() const { return m_iPagesBtnIndex; }
    int GetOnePageImage() const { return m_iOnePageImageIndex; }
    int GetTwoPageImage() const { return m_iTwoPageImageIndex; }

    // The page text of a description with "one page\ntwo pages" formats
    // (empty when the format is missing).
    static CString FormatPageText(const CString& strPageDesc, UINT nPage, UINT nPagesShown);

protected:
    // The host frame's status bar and ribbon bar while their windows live
    // (re-found by handle: a program may end them during the preview).
    CRAZPStatusBar* GetStatusBar() const;
    CRAZPRibbonBar* GetPreviewRibbonBar() const;

    CRAZPPrintPreviewToolBar m_wndToolBar;
    int m_iOnePageImageIndex;
    int m_iTwoPageImageIndex;
    int m_iPagesBtnIndex;
    HWND m_hwndStatusBar;
    int m_nSimpleType;  // unused slot kept with the other fields
    int m_iToolbarWidth;
    int m_iToolbarHeight;
    HWND m_hwndRibbonBar;
    UINT m_uiToolbarResID;  // the preview toolbar resource (a derived view may use its own)
    UINT m_nLastPage;   // page and count last shown as text
    UINT m_nLastPages;

    CFrameWnd* GetHostFrame() const;

public:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnDestroy();
    void OnUpdatePreviewNumpage(CCmdUI* pCmdUI);
    void OnLayoutToolbar();

    DECLARE_MESSAGE_MAP()
};
