// Full-screen state of a toolkit frame: the way back from full-screen mode
// and the maximized size while it is on. Entering the mode is not built; a
// caller that enters it fills the public fields.
#pragma once
#include <afxwin.h>

class CRAZPFrameImpl;
class CRAZPToolBar;

class CRAZPFullScreenImpl
{
public:
    explicit CRAZPFullScreenImpl(CRAZPFrameImpl* pImpl);
    virtual ~CRAZPFullScreenImpl();

    BOOL IsFullScreen() const { return m_bFullScreen; }

    // In full-screen mode the maximized and tracking size become the
    // full-screen rectangle's size; otherwise nothing.
    void OnGetMinMaxInfo(MINMAXINFO* pMMI) const;
    // Leaves full-screen mode: the toolbar goes (exactly once), the frame
    // returns to its normal rectangle, the bar layout is reloaded from the
    // workspace when there is one, and the menu bar comes back.
    void RestoreState(CFrameWnd* pFrame);

    // Called when the full-screen toolbar's window dies on its own, so that
    // the object is not deleted twice.
    void OnToolbarDestroyed(CRAZPToolBar* pBar);

    CRect m_rectFullScreen;
    CRAZPToolBar* m_pFullScreenToolbar;  // owned
    BOOL m_bFullScreen;
    BOOL m_bShowMenu;                    // the menu bar stays shown
    CRect m_rectNormal;                  // frame rectangle before (parent coordinates)
    CRAZPFrameImpl* m_pImpl;
    UINT m_uiFullScreenID;               // (UINT)-1: not configured
    CString m_strRegSection;
};
