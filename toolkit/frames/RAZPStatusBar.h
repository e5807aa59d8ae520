// The toolkit status bar as far as print preview needs it: recognised by
// its runtime class, and the text of a pane (255 = the simple-mode pane).
#pragma once
#include <afxwin.h>

class CRAZPStatusBar : public CWnd
{
    DECLARE_DYNCREATE(CRAZPStatusBar)

public:
    CRAZPStatusBar();
    virtual ~CRAZPStatusBar();

    // A plain bar window at the bottom of the frame (AFX_IDW_STATUS_BAR).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                UINT nID = 0xE801);

    // nIndex 255 is the simple-mode pane. NULL clears the text.
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;

protected:
    CString m_strSimpleText;

public:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
