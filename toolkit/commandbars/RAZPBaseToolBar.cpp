// The docking base of every toolbar.
#include "RAZPBaseToolBar.h"

// Gives toolbars a minimum size of 40 by 16, turned with the orientation, and repaints them at
// once when a stretch leaves the client width different from the stored full size.
IMPLEMENT_DYNCREATE(CRAZPBaseToolBar, CRAZPControlBar)

BEGIN_MESSAGE_MAP(CRAZPBaseToolBar, CRAZPControlBar)
END_MESSAGE_MAP()

CRAZPBaseToolBar::CRAZPBaseToolBar() {}
CRAZPBaseToolBar::~CRAZPBaseToolBar() {}

void CRAZPBaseToolBar::GetMinSize(CSize& size) const
{
    size = IsHorizontal() ? CSize(40, 16) : CSize(16, 40);
}

void CRAZPBaseToolBar::OnAfterStretch(int)
{
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.Width() != m_rectFullSize.Width()) {
        Invalidate();
        UpdateWindow();
    }
}
