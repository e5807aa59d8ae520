// A plain child window to serve as an outlook bar page.
#pragma once
#include <afxwin.h>

namespace outlook_test {

class CPlainPage : public CWnd
{
public:
    BOOL CreatePage(CWnd* pParent, UINT nID, LPCTSTR lpszText)
    {
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
        return CreateEx(0, cls, lpszText, WS_CHILD, CRect(0, 0, 10, 10), pParent, nID);
    }
};

}  // namespace outlook_test
