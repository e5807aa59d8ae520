// Where a tab of a toolkit tab window is on the screen.
#pragma once
#include "RAZPBaseTabWnd.h"

namespace orvisk_test {

inline CPoint TabCenterOnScreen(const CRAZPBaseTabWnd& tabs, int iTab)
{
    CRect rect;
    tabs.GetTabRect(iTab, rect);
    CPoint pt = rect.CenterPoint();
    tabs.ClientToScreen(&pt);
    return pt;
}

}  // namespace orvisk_test
