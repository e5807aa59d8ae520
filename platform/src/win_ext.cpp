// Extension classes: run-time classes and basic behaviour.
#include "afxext.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CReBar, CControlBar)
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)
IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)

CControlBar::CControlBar()
    : m_bAutoDelete(FALSE), m_dwStyle(0), m_pDockSite(NULL), m_pDockBar(NULL), m_pDockContext(NULL)
{
}

CControlBar::~CControlBar() {}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL)
{
    CRect rect;
    if (m_hWnd != NULL)
        GetWindowRect(&rect);
    return rect.Size();
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return m_pDockSite != NULL ? m_pDockSite : GetParentFrame();
}

CReBar::CReBar() {}
CReBar::~CReBar() {}

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating) {}
CDockBar::~CDockBar() {}

CMiniFrameWnd::CMiniFrameWnd() {}
CMiniFrameWnd::~CMiniFrameWnd() {}

CMiniDockFrameWnd::CMiniDockFrameWnd() {}
CMiniDockFrameWnd::~CMiniDockFrameWnd() {}

CSplitterWnd::CSplitterWnd() : m_nRows(0), m_nCols(0) {}
CSplitterWnd::~CSplitterWnd() {}

COleDocument::COleDocument() {}
COleDocument::~COleDocument() {}
