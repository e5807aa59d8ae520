// Buttons drawn in the non-client captions of mini frames and panes. They
// are not windows: the owner positions them, tracks the mouse over them,
// reports their hit codes and asks them to draw through the visual manager.
#pragma once
#include <afxwin.h>

// Hit codes of caption buttons.
#define RAZP_HT_MENU 8           // menu button of a docking pane
#define RAZP_HT_PIN 9            // roll-up pin of mini frames, auto-hide pin
#define RAZP_HT_PANE_CLOSE 19    // close button of a docking pane
#define RAZP_HT_FRAME_CLOSE 20   // close button of a frame (HTCLOSE)
#define RAZP_HT_BACK 23
#define RAZP_HT_FORWARD 24
#define RAZP_HT_CUSTOMIZE 25     // customize or pages menu

class CRAZPCaptionButton : public CObject
{
public:
    CRAZPCaptionButton();
    CRAZPCaptionButton(UINT nHit, BOOL bLeftAlign = FALSE);
    virtual ~CRAZPCaptionButton();

    virtual CRect GetRect() const;
    virtual void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE,
                        BOOL bDisabled = FALSE);
    virtual int GetIconID(BOOL bHorz, BOOL bMaximized = TRUE) const;

    UINT GetHit() const { return m_nHit; }
    // The size every caption button has; (0, 0) for a hidden one.
    static CSize GetSize();
    CSize GetButtonSize() const { return m_bHidden ? CSize(0, 0) : GetSize(); }
    void Move(const CPoint& pt) { m_ptOrg = pt; }

    // Visual state. With m_bPushed, m_bDroppedDown draws pressed even when
    // the cursor is not over the button (a menu is open).
    BOOL m_bPushed;      // shown pressed: held down or its menu open
    BOOL m_bFocused;     // highlighted: the cursor is over it
    BOOL m_bHidden;      // not shown, size 0
    BOOL m_bEnabled;     // may be highlighted and pressed
    BOOL m_bDroppedDown; // pressed look kept while its menu is shown
    COLORREF m_clrText;  // caption text colour given before drawing, -1 none
    UINT m_nHit;         // hit code
    BOOL m_bLeftAlign;   // placed from the caption's left end
    CPoint m_ptOrg;      // top-left corner in the owner's caption coordinates
};

// A caption button of a frame, with a rectangle of its own.
class CRAZPFrameCaptionButton : public CRAZPCaptionButton
{
public:
    explicit CRAZPFrameCaptionButton(UINT nHit);
    virtual ~CRAZPFrameCaptionButton();
    virtual CRect GetRect() const override { return m_rect; }
    virtual void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE,
                        BOOL bDisabled = FALSE) override;
    void SetRect(const CRect& rect) { m_rect = rect; }

    CRect m_rect;
};

// A caption button that drops a popup menu.
class CRAZPCaptionMenuButton : public CRAZPCaptionButton
{
public:
    CRAZPCaptionMenuButton();
    CRAZPCaptionMenuButton(UINT nHit, BOOL bLeftAlign = FALSE);
    virtual ~CRAZPCaptionMenuButton();

    virtual void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE,
                        BOOL bDisabled = FALSE) override;
    // Tracks the menu below the button's bottom-right corner; the chosen
    // command is kept in m_nMenuResult. FALSE when the owner (and with it
    // the button) is gone once the menu ends.
    BOOL ShowMenu(HMENU hMenu, CWnd* pWndOwner);

    int m_nMenuResult;     // command chosen in the last menu
    BOOL m_bOSMenu;        // track with TrackPopupMenu (else the context-menu manager)
    BOOL m_bMenuIsActive;  // the menu is shown
};
