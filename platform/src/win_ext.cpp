// Extension classes that carry their run-time classes and basic state.
#include "afxext.h"

IMPLEMENT_DYNAMIC(CReBar, CControlBar)
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

CReBar::CReBar() {}
CReBar::~CReBar() {}

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating) {}
CDockBar::~CDockBar() {}

CMiniDockFrameWnd::CMiniDockFrameWnd() {}
CMiniDockFrameWnd::~CMiniDockFrameWnd() {}

CSplitterWnd::CSplitterWnd() : m_nRows(0), m_nCols(0) {}
CSplitterWnd::~CSplitterWnd() {}
