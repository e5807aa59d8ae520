// Extension classes: control bars, splitter windows, mini frames and the
// OLE document base. Today these carry their run-time classes and the
// basic window behaviour; docking and layout arrive with the frame work.
#pragma once

#ifndef _AFXEXT_H_
#define _AFXEXT_H_

#include "afxwin.h"
#include "afxcmn.h"

// Control-bar styles (CControlBar::m_dwStyle, not window styles).
#define CBRS_ALIGN_LEFT     0x1000L
#define CBRS_ALIGN_TOP      0x2000L
#define CBRS_ALIGN_RIGHT    0x4000L
#define CBRS_ALIGN_BOTTOM   0x8000L
#define CBRS_ALIGN_ANY      0xF000L
#define CBRS_BORDER_LEFT    0x0100L
#define CBRS_BORDER_TOP     0x0200L
#define CBRS_BORDER_RIGHT   0x0400L
#define CBRS_BORDER_BOTTOM  0x0800L
#define CBRS_BORDER_ANY     0x0F00L
#define CBRS_TOOLTIPS       0x0010L
#define CBRS_FLYBY          0x0020L
#define CBRS_FLOAT_MULTI    0x0040L
#define CBRS_BORDER_3D      0x00800000L
#define CBRS_HIDE_INPLACE   0x0008L
#define CBRS_SIZE_DYNAMIC   0x0004L
#define CBRS_SIZE_FIXED     0x0002L
#define CBRS_FLOATING       0x0001L
#define CBRS_GRIPPER        0x00400000L
#define CBRS_ORIENT_HORZ    (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT    (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY     (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL            0x0040FFFFL
#define CBRS_NOALIGN        0x00000000L
#define CBRS_LEFT           (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP            (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT          (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM         (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// CalcDynamicLayout modes.
#define LM_STRETCH  0x01
#define LM_HORZ     0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY  0x20
#define LM_COMMIT   0x40

// Mini-frame styles (window style bits of CMiniFrameWnd).
#define MFS_SYNCACTIVE   0x00000100L  // caption follows the owner frame's activation
#define MFS_4THICKFRAME  0x00000200L
#define MFS_THICKFRAME   0x00000400L
#define MFS_MOVEFRAME    0x00000800L
#define MFS_BLOCKSYSMENU 0x00001000L

// A window on a side of its frame: laid out by the frame's RecalcLayout
// (WM_SIZEPARENT) by its CBRS_ALIGN_* bits, updated on idle
// (WM_IDLEUPDATECMDUI -> OnUpdateCmdUI). A derived class's Create keeps the
// CBRS_* bits in m_dwStyle and passes only window styles to the window.
class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    virtual ~CControlBar();
    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect) { SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }

    // Size on a side: the bar keeps its thickness and, with bStretch, takes
    // the whole length of the side.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual void DoPaint(CDC* pDC);
    void DrawBorders(CDC* pDC, CRect& rect);
    virtual void DelayShow(BOOL bShow);
    virtual BOOL IsVisible() const;
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual void PostNcDestroy() override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    // Commands and notifications of the bar's controls that the bar does not
    // handle go on to its owner (the frame).
    virtual LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

    CFrameWnd* GetDockingFrame() const;
    BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
    int GetCount() const { return m_nCount; }

    BOOL m_bAutoDelete;       // PostNcDestroy deletes the object
    int m_cxLeftBorder, m_cxRightBorder;
    int m_cyTopBorder, m_cyBottomBorder;
    int m_cxDefaultGap;
    UINT m_nMRUWidth;
    int m_nCount;
    DWORD m_dwStyle;          // CBRS_* bits
    CFrameWnd* m_pDockSite;   // frame the bar is registered with; kept: cleared by OnDestroy and by ~CFrameWnd of that frame
    CWnd* m_pDockBar;  // kept: left NULL by this layer
    void* m_pDockContext;
    CRect m_rectBorder;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const override;
};

// A control bar made from a dialog template; its controls are updated on
// idle like menu items.
class CDialogBar : public CControlBar
{
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();
    virtual ~CDialogBar();
    virtual BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
        { return Create(pParentWnd, MAKEINTRESOURCE(nIDTemplate), nStyle, nID); }
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    CSize m_sizeDefault;
};

class CReBar : public CControlBar
{
    DECLARE_DYNAMIC(CReBar)
public:
    CReBar();
    virtual ~CReBar();
};

class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    virtual ~CDockBar();
    BOOL m_bFloating;
    CPtrArray m_arrBars;
};

// A small popup frame (floating bars, drop-downs): registered class,
// WS_POPUP owned by pParentWnd, tool-window caption, deleted by PostNcDestroy.
class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd();
    virtual ~CMiniFrameWnd();
    using CWnd::CreateEx;
    virtual BOOL Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
        CWnd* pParentWnd = NULL, UINT nID = 0);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle,
        const RECT& rect, CWnd* pParentWnd = NULL, UINT nID = 0, LPVOID lpParam = NULL) override;
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The class of mini frames (registered once).
    static LPCTSTR PASCAL GetMiniFrameClass();

    BOOL m_bActive;       // caption shown active (follows the owner with MFS_SYNCACTIVE)
    BOOL m_bSysTracking;
    BOOL m_bInSys;
    CString m_strCaption;

    BOOL OnNcActivate(BOOL bActive);
    void OnSysCommand(UINT nID, LPARAM lParam);
    LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const override;
};

class CMiniDockFrameWnd : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    virtual ~CMiniDockFrameWnd();
};

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    virtual ~CSplitterWnd();
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
protected:
    int m_nRows;
    int m_nCols;
};

#include "afxdlgs.h"

// What a print job or a preview is doing: the page range (kept in the
// print dialog's PRINTDLG), the page being printed and where to draw it.
class CPrintInfo
{
public:
    CPrintInfo();
    ~CPrintInfo();  // deletes the dialog and a printer DC it still holds

    void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = (WORD)nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = (WORD)nMaxPage; }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
    UINT GetToPage() const { return m_pPD->m_pd.nToPage; }
    UINT GetOffsetPage() const { return 0; }

    CPrintDialog* m_pPD;  // page range, printer settings and DC; owned: made by CPrintInfo, deleted by ~CPrintInfo
    BOOL m_bDocObject;
    DWORD m_dwFlags;
    int m_nOffsetPage;
    int m_nJobNumber;
    BOOL m_bDirect;            // print without asking (ID_FILE_PRINT_DIRECT)
    BOOL m_bPreview;           // the pages go to a preview
    BOOL m_bContinuePrinting;  // OnPrepareDC clears it to stop early
    UINT m_nCurPage;
    UINT m_nNumPreviewPages;   // 1 or 2 pages side by side
    CString m_strPageDesc;     // "Page %u\nPages %u-%u\n"
    LPVOID m_lpUserData;
    CRect m_rectDraw;          // the page's drawable area, logical units
};

// Text shown on the preview bar for the page(s) in view.
#define ORVISK_IDC_PREVIEW_PAGES 0xE3F0

// Print preview: pages of a view drawn scaled into this view, with a bar
// of ID_PREVIEW_* commands. Without a printer the pages are A4 at the
// screen's resolution, drawn on a screen-compatible DC.
class CPreviewView : public CScrollView
{
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    virtual ~CPreviewView();  // deletes the preview state and print info

    virtual BOOL SetPrintView(CView* pPrintView);
    // The bar of preview commands (id AFX_IDW_PREVIEW_BAR) in the frame.
    virtual CControlBar* CreatePreviewBar(CFrameWnd* pParent);
    virtual void OnDraw(CDC* pDC) override;
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // Draws page nPage of the print view into pDC at rectPage (device units).
    virtual void DrawPage(CDC* pDC, UINT nPage, const CRect& rectPage);
    void SetCurrentPage(UINT nPage, BOOL bClearRatios);
    CString GetPageText() const;
    CSize GetPageSize() const { return m_sizePage; }
    // Where page nIndex (0 or 1 of the pages in view) stands in the window.
    CRect GetPageRect(int nIndex) const;

    CPrintPreviewState* m_pPreviewState;  // owned
    CPrintInfo* m_pPreviewInfo;           // owned
    CView* m_pOrigView;  // the view that asked for the preview; kept: the preview ends when that view is destroyed (CView::OnDestroy)
    CView* m_pPrintView;  // the view whose pages are shown; kept: the preview ends when that view is destroyed (CView::OnDestroy)
    CView* m_pFrameViewBefore;  // the frame's active view before; kept: cleared when that view is destroyed (CView::OnDestroy)
    CControlBar* m_pToolBar;  // the preview bar; owned: made by CreatePreviewBar, destroyed by OnPreviewClose (it deletes itself)
    CDC* m_pPrinterDC;  // printer DC, NULL without a printer; owned: made by SetPrintView, deleted by ~CPreviewView
    CSize m_sizePage;                     // page size in screen pixels
    UINT m_nCurrentPage;
    UINT m_nPages;                        // 1 or 2 in view
    UINT m_nZoomState;                    // ZOOM_OUT or ZOOM_IN
    enum { ZOOM_OUT = 0, ZOOM_IN = 1 };

    void OnPreviewClose();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnPreviewPrint();
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);

protected:
    void UpdatePageText();
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const override;
};

#include "afxole.h"

#endif // _AFXEXT_H_
