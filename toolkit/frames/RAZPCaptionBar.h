// A one-row message bar docked at a frame edge: an image, a message text and
// a text button that sends a command to the bar's owner.
#pragma once
#include "RAZPControlBar.h"
#include "RAZPToolBarImages.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

// Holds the contents, style and mouse state of the bar together with the rectangles derived from
// them. Changes go through setters that store a value and call RepositionContents; the layout
// writes the rectangles, and the painting and mouse code reads them. The data members are public,
// so code that writes one directly must call RepositionContents itself before the change shows.
// The drawing steps are virtual and receive their rectangle, so a derived bar can replace one of
// them and keep the layout. The button answers the mouse when it has both a command and the
// drop-down flag.
class CRAZPCaptionBar : public CRAZPControlBar
{
    DECLARE_DYNCREATE(CRAZPCaptionBar)

public:
    // Element alignments.
    enum { ALIGN_LEFT = 1, ALIGN_RIGHT = 2, ALIGN_CENTER = 3 };

    CRAZPCaptionBar();
    virtual ~CRAZPCaptionBar();

    BOOL AllowInsertBefore() const override { return FALSE; }
    // No docking-state menu: a right click offers the frame's bars menu.
    BOOL ShowDockingStateMenu(int, int) override { return FALSE; }
    // Lays out the frame and then the bar; AdjustLayout handles the bar alone and does not
    // repaint.
    void RepositionContents() override;
    void AdjustLayout() override;
    CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) override;

    // OnPaint calls these with font, text colour and transparent background already set, except
    // the border, which OnNcPaint draws on a window DC.
    virtual void OnDrawBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rect);
    virtual void OnDrawText(CDC* pDC, CRect rect, const CString& strText);
    virtual void OnDrawImage(CDC* pDC, CRect rect);
    virtual void OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bDropDown);

    // Contents; each setter lays the bar out again.
    void SetText(const CString& strText, int nAlignment = ALIGN_LEFT);
    // Keeps the alignment, so a later reader of it still finds the last choice.
    void RemoveText() { SetText(CString(), m_nTextAlignment); }
    void SetIcon(HICON hIcon, int nAlignment = ALIGN_LEFT);
    // Returns FALSE if no image could be added; the previous image is gone even then.
    BOOL SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch = FALSE,
                   int nAlignment = ALIGN_LEFT);
    BOOL SetBitmap(UINT uiBmpResId, COLORREF clrTransparent, BOOL bStretch = FALSE,
                   int nAlignment = ALIGN_LEFT);
    void RemoveImage();
    void SetButton(const CString& strLabel, UINT uiCmdID, int nAlignment = ALIGN_LEFT,
                   BOOL bDropDown = TRUE);
    // The empty label removes the button from the layout, and the command 0 stops its mouse
    // handling.
    void RemoveButton() { SetButton(CString(), 0, m_nButtonAlignment, m_bButtonDropDown); }
    void SetTextColor(COLORREF clr) { m_clrText = clr; RepositionContents(); }
    void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; RepositionContents(); }
    void SetBorderColor(COLORREF clr) { m_clrBorder = clr; RepositionContents(); }
    void SetMargin(int nMargin) { m_nMargin = nMargin; RepositionContents(); }
    // Not inline like its neighbours, as the non-client area must be recomputed too.
    void SetBorderSize(int nSize);
    void SetSpacing(int nSpacing) { m_nSpacing = nSpacing; RepositionContents(); }
    // Pass -1 to return to the height computed from font and image.
    void SetFixedHeight(int nHeight) { m_nFixedHeight = nHeight; RepositionContents(); }
    void SetFlatBorder(BOOL bFlat = TRUE) { m_bFlatBorder = bFlat; RepositionContents(); }

    COLORREF GetTextColor() const { return m_clrText; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    COLORREF GetBorderColor() const { return m_clrBorder; }
    CString GetText() const { return m_strText; }
    int GetCurrentHeight() const { return m_nCurrentHeight; }
    CRect GetImageRect() const { return m_rectImage; }
    CRect GetTextRect() const { return m_rectText; }
    CRect GetTextDrawRect() const { return m_rectTextDraw; }
    CRect GetButtonRect() const { return m_rectButton; }
    BOOL IsButtonPressed() const { return m_bButtonPressed; }
    BOOL IsButtonHighlighted() const { return m_bButtonHighlighted; }

    // -1 stands for no colour of its own; OnPaint then asks the visual manager.
    COLORREF m_clrText;
    COLORREF m_clrBackground;
    COLORREF m_clrBorder;
    // Not owned. At most one of m_hIcon and m_images is filled by the setters.
    HICON m_hIcon;
    CRAZPToolBarImages m_images;
    BOOL m_bStretchImage;
    int m_nImageAlignment;
    CRect m_rectImage;
    // Not owned; NULL selects the toolkit's regular font for measuring and painting alike.
    HFONT m_hFont;
    CString m_strText;
    int m_nTextAlignment;
    // The text within the margins, before image and button cut into it.
    CRect m_rectText;
    // The part of m_rectText that is really drawn; empty if the image or button leaves no room.
    CRect m_rectTextDraw;
    CString m_strButton;
    UINT m_uiButtonCmdID;
    int m_nButtonAlignment;
    // Used for both painting and hit testing, and spans the full client height.
    CRect m_rectButton;
    BOOL m_bButtonPressed;
    // Set while the mouse is over an active button, and a condition for a press to count.
    BOOL m_bButtonHighlighted;
    // Draws the button pressed regardless of the mouse; the mouse handlers never change it.
    BOOL m_bButtonHeldPressed;
    // TRUE between a request for leave tracking and the WM_MOUSELEAVE that ends it.
    BOOL m_bTrackingLeave;
    BOOL m_bButtonDropDown;
    int m_nBorderSize;
    int m_nMargin;
    int m_nSpacing;
    int m_nFixedHeight;
    // Result of the last layout, reported by CalcFixedSize.
    int m_nCurrentHeight;
    BOOL m_bFlatBorder;

protected:
    CSize GetImageSize() const;
    BOOL HasImage() const { return m_hIcon != NULL || m_images.GetCount() > 0; }
    // An inactive button is still placed and drawn, but it ignores the mouse and reserves no arrow
    // zone.
    BOOL IsButtonActive() const { return m_uiButtonCmdID != 0 && m_bButtonDropDown; }
    void ClampToMargins(const CRect& rectClient, CRect& rect, BOOL bKeepWidth) const;
    void AvoidOverlap(CRect& rect, const CRect& rectOther, BOOL bKeepLeft) const;

    // The run of AdjustLayout: the client area, the free span between the
    // margins, the start of the centred pieces and which sides win overlaps.
    struct CaptionRow
    {
        // Starts at 0,0, which lets nMidY, half the height, serve directly as a y coordinate.
        CRect rectClient;
        int nHeight = 0;
        int nMidY = 0;
        int nLeft = 0;   // first free x after the left-aligned pieces
        int nRight = 0;  // last free x before the right-aligned pieces
        int x = 0;       // start of the centred pieces
        int nButtonWidth = 0;
        int nTextWidth = 0;
        // TRUE makes the second-named piece keep the space left of the first: bImageTextLeft keeps
        // the text left of the image.
        BOOL bImageButtonLeft = FALSE, bImageTextLeft = FALSE, bButtonTextLeft = FALSE;
        // Marks the pieces whose horizontal place FinishRow still has to set.
        BOOL bImageCentred = FALSE, bButtonCentred = FALSE, bTextCentred = FALSE;
    };
    void PlaceImage(CaptionRow& row, CSize sizeImage);
    BOOL PlaceButton(CDC* pDC, CaptionRow& row);
    BOOL PlaceText(CDC* pDC, CaptionRow& row);
    void FinishRow(const CaptionRow& row, CSize sizeImage, BOOL bImage);
    void RedrawButton();

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    // OnPaint fills the whole client area, so erasing first would just cause flicker.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT nType, int cx, int cy);
    // Nothing to refresh: the bar caches no system colours and fetches the default ones when
    // painting.
    void OnSysColorChange() {}
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnDestroy();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseLeave();
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
