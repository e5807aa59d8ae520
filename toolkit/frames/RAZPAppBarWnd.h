// A desktop application bar: a top-level window that docks to a screen edge
// through the shell, floats, is dragged between edges, auto-hides and keeps
// its placement in the registry.
#pragma once
#include <afxwin.h>
#include <shellapi.h>

// Callback message of the shell's application-bar notifications.
extern UINT RAZM_APPBAR_CALLBACK;
// Registered for shell commands; no window of the toolkit handles it.
extern UINT RAZPM_ON_AFTER_SHELL_COMMAND;

// A stored floating rectangle placed on a screen rectangle: no wider or
// taller than the screen and moved wholly onto it, so that it can be reached.
// FALSE (rectResult untouched) for an empty or inverted rectangle or screen.
BOOL RAZPPlaceFloatingRect(const RECT& rectStored, const RECT& rectScreen, RECT& rectResult);
// A stored floating rectangle with no width or no height: the record of a bar
// that never floated, naming no floating rectangle.
BOOL RAZPIsNoFloatingRect(const RECT& rect);

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPAppBarWnd : public CWnd
{
    DECLARE_SERIAL(CRAZPAppBarWnd)

public:
    // Options.
    enum
    {
        OPT_DOCK_LEFT_RIGHT = 0x01,
        OPT_DOCK_TOP_BOTTOM = 0x02,
        OPT_FLOAT = 0x04,
        OPT_AUTOHIDE = 0x10,
        OPT_ALWAYS_ON_TOP = 0x20,
    };
    enum { SIDE_FLOAT = -2 };

    // Every shell application-bar call of the class goes through this pointer
    // (SHAppBarMessage unless replaced).
    typedef UINT_PTR(WINAPI* ShellCall)(DWORD dwMessage, PAPPBARDATA pData);
    static ShellCall s_pfnShellCall;
    static UINT s_uiCallbackMessage;

    CRAZPAppBarWnd();
    virtual ~CRAZPAppBarWnd();

    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = -1);
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = -1);
    virtual void CalcBorderRect(CRect& rect);
    virtual void GetCaptionRect(CRect& rect);
    virtual CString GetCaptionText();
    virtual void DrawBorder(CDC* pDC);
    virtual void DrawCaption(CDC* pDC);
    virtual UINT HitTest(CPoint ptScreen, BOOL bCaptionDrags);
    virtual BOOL IsFloating() const { return !m_bRegistered; }
    virtual void GetScreenRect(CRect& rect);
    virtual void UpdateDockedPosition();
    virtual void SetBottomMost(BOOL bBottomMost);
    virtual void OnWindowArrange(BOOL) {}
    virtual void SetAutoHideAndTopmost(BOOL bAutoHide, BOOL bTopmost);

    // A frame of this program enters (TRUE) or leaves (FALSE) full-screen
    // mode: the docked bars of the program hear it as they hear a
    // full-screen program from the shell (ABN_FULLSCREENAPP), when the first
    // such frame opens and when the last one closes.
    static void NotifyFullScreenFrame(BOOL bOpen);

    BOOL SetSide(int nSide);
    BOOL Float();
    BOOL SetAutoHideOption(BOOL bAutoHide);
    void SetAlwaysOnTop(BOOL bOnTop);

    int GetSide() const { return m_nSide; }
    DWORD GetOptions() const { return m_dwOptions; }
    void SetOptions(DWORD dwOptions) { m_dwOptions = dwOptions; }
    BOOL IsRegistered() const { return m_bRegistered; }
    BOOL IsAutoHideActive() const { return m_bAutoHideActive; }
    BOOL IsHidden() const { return m_bHidden; }
    BOOL IsDragging() const { return m_bDragging; }
    CRect GetDockedRect() const { return m_rectDocked; }

    // Fields.
    BOOL m_bAutoHide;
    BOOL m_bAlwaysOnTop;
    int m_nSide;
    int m_anDockedSize[4];
    CRect m_rectFloat;
    BOOL m_bNoSlide;
    int m_nCaptionHeight;
    HWND m_hwndCaption;
    DWORD m_dwOptions;
    BOOL m_bRegistered;
    BOOL m_bAutoHideActive;
    BOOL m_bHidden;
    BOOL m_bDockedByDrag;
    BOOL m_bDragging;
    CRect m_rectDrag;
    CPoint m_ptDragStart;
    int m_nDragStartSide;
    CRect m_rectFloatDragStart;  // floating rectangle when the drag began
    BOOL m_bInSizeMove;
    CRect m_rectDocked;
    BOOL m_bUpdatingDockedRect;
    BOOL m_bBottomMost;  // moved to the bottom while a full-screen program runs

protected:
    static HWND s_hwndBeforeFullScreen;
    static HCURSOR s_hcurSizeAll;

    UINT_PTR ShellMessage(DWORD dwMessage, APPBARDATA& abd);
    BOOL RegisterAppBar();
    BOOL UnregisterAppBar();
    // ABM_QUERYPOS and ABM_SETPOS: the shell may change the rectangle.
    void ShellRectMessage(DWORD dwMessage, CRect& rect);
    void QueryPos(CRect& rect);
    // FALSE when a handler of the shell's notices to the other bars closed
    // this one.
    BOOL SetPos(CRect& rect);
    HWND GetAutoHideBar(int nEdge);
    BOOL SetAutoHideBar(int nEdge, BOOL bRegister);
    UINT GetTaskBarState();

    void AdjustDockedRect(CRect& rect);
    // FALSE when the bar went away meanwhile (a handler of the shell's
    // notices to the other bars closed it).
    BOOL SetDockedRect(int nSide, CRect rect, BOOL bMove, BOOL bNoReserve);
    // FALSE also when the bar went away meanwhile.
    BOOL DockToSide(int nSide, BOOL bMove, BOOL bNoReserve);
    void RecalcDockedRect();
    BOOL DockWithAutoHide(int nSide);
    BOOL SetAutoHide(BOOL bOn, BOOL bMove, BOOL bNoReserve);
    void HideAutoHideBar();
    void ShowAutoHideBar();
    void SlideWindow(const CRect& rectTarget);
    CRect EdgeStrip(const CRect& rect, int nSide, int nThickness) const;
    void EndDragCapture();
    // Moves and sizes the window; an always-on-top bar also goes on top of
    // every window.
    void PlaceWindow(const CRect& rect);
    // Starts a mouse drag of the bar from a client point.
    void BeginDrag(CPoint point);
    // RAZPPlaceFloatingRect on the monitor nearest to the rectangle (the
    // screen rectangle when the monitor is not known).
    BOOL PlaceFloatingRect(const CRect& rectStored, CRect& rectResult);
    // A bar without a floating rectangle takes its window's (when it has an
    // area), else rectElse.
    void KeepFloatingRect(const CRect& rectElse);

    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnCancelMode();
    LRESULT OnNcHitTest(CPoint point);
    void OnEnterSizeMove();
    void OnExitSizeMove();
    void OnMove(int x, int y);
    void OnSize(UINT nType, int cx, int cy);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnDestroy();
    LRESULT OnAppBarCallback(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
