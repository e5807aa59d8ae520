// The place marker of smart docking: a translucent rectangle (or a pane
// shape with a tab) over the place where the dragged pane would land.
#pragma once
#include <afxwin.h>

class CRAZPSDPlaceMarkerWnd : public CWnd
{
public:
    CRAZPSDPlaceMarkerWnd();
    virtual ~CRAZPSDPlaceMarkerWnd();

    BOOL Create(CWnd* pwndOwner);
    void SetDockingWnd(CWnd* pDockingWnd) { m_hwndDocking = pDockingWnd != NULL ? pDockingWnd->GetSafeHwnd() : NULL; }
    // Covers the rectangle (screen).
    void ShowAt(const CRect& rect);
    // Covers the body rectangle (screen) and a tab of the given offset,
    // width and height beside it.
    void ShowTabbedAt(const CRect& rectBody, int nTabOffset, int nTabWidth, int nTabHeight);
    // Hides the marker; with bUpdate the frame and the dragged window repaint
    // what it covered at once.
    void Hide(BOOL bUpdate = TRUE);
    // Gives the shown marker its shape again around the dragged frame,
    // which has moved.
    void UpdateShape();

    BOOL IsShown() const { return m_bShown; }
    BOOL IsTabbed() const { return m_bTabbed; }
    const CRect& GetLastRect() const { return m_rectLast; }
    const CRect& GetTabRect() const { return m_rectTab; }
    // The colour painted: the active caption colour or the fixed blue.
    COLORREF GetColor() const;

    HWND m_hwndOwner;         // the frame
    HWND m_hwndDocking;       // the dragged window
    BOOL m_bTabbed;
    BOOL m_bShown;
    BOOL m_bUseCaptionColor;  // copied from the params at creation
    BOOL m_bTabsOnTop;        // the tabbed bars' tab location (at the bottom in this system)
    CRect m_rectLast;         // screen
    CRect m_rectTab;          // screen
    CRect m_rectBodyIn;       // the tabbed shape's body and tab, in the window
    CRect m_rectTabIn;
    BOOL m_bClipped;          // the window region leaves out the dragged frame

protected:

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
