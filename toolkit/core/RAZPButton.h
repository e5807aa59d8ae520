// Owner-drawn push button, check box or radio button of the toolkit: text
// and images per state, hot tracking, auto-repeat, tooltip, border styles and
// its own keyboard handling of check boxes and radio groups.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include "RAZPToolBarImages.h"

#ifndef afx_msg
#define afx_msg
#endif

// Declares a push button that paints itself and can also act as a check box or radio button.
// Public fields and setters hold the look: colours, alignment, border style and images. Window
// messages go to protected handlers, with the state flags (pushed, highlighted, captured, checked)
// kept beside them, and the Is... methods let callers read several of those flags. Painting is
// split into virtual steps, so a derived class can replace the background, border, text or focus
// rectangle alone. The two static theme flags are shared by all buttons, unlike the other data.
class CRAZPButton : public CButton
{
    // The framework can create the button at run time from its class information, which needs the
    // constructor without arguments.
    DECLARE_DYNCREATE(CRAZPButton)

public:
    enum FlatStyle
    {
        BUTTONSTYLE_3D,
        BUTTONSTYLE_FLAT,
        BUTTONSTYLE_SEMIFLAT,
        BUTTONSTYLE_NOBORDERS
    };

    enum AlignStyle
    {
        ALIGN_LEFT,
        ALIGN_RIGHT,
        ALIGN_CENTER
    };

    CRAZPButton();
    virtual ~CRAZPButton();

    // Images
    void SetImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0);
    // The three SetImage overloads differ in the type of their first argument. A bare 0 fits them
    // equally well and does not compile, so cast it to UINT, HICON or HBITMAP.
    void SetImage(HICON hIcon, BOOL bAutoDestroy = TRUE, HICON hIconHot = NULL,
                  HICON hIconDisabled = NULL, BOOL bAlphaBlend = FALSE);
    void SetImage(HBITMAP hBitmap, BOOL bAutoDestroy = TRUE, HBITMAP hBitmapHot = NULL,
                  BOOL bMap3dColors = TRUE, HBITMAP hBitmapDisabled = NULL);
    void SetImageFromResources(UINT uiBmpResId, UINT uiBmpHotResId, BOOL bChecked,
                               UINT uiBmpDsblResID);
    void SetImageFromBitmaps(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP hBitmapHot,
                             BOOL bMap3dColors, BOOL bChecked, HBITMAP hBitmapDisabled);
    void SetImageFromIcons(HICON hIcon, BOOL bAutoDestroy, HICON hIconHot, BOOL bChecked,
                           HICON hIconDisabled, BOOL bAlphaBlend);
    void SetStdImage(int nGlyph, int nColor = 0, int nDisabledGlyph = -1);
    void ClearImages(BOOL bChecked);

    void SetTooltip(LPCTSTR lpszToolTipText);
    // The button keeps ownership: callers must not delete the control, nor keep the pointer past
    // the button's destruction.
    CToolTipCtrl* GetToolTipCtrl() const { return m_pToolTip; }
    void SetAutorepeatMode(int nTimeDelay = 500);
    int GetAutorepeatDelay() const { return m_nAutoRepeatTimeDelay; }
    void SetMouseCursor(HCURSOR hcursor) { m_hCursor = hcursor; }

    // Needs both flags. With m_bPushed TRUE and m_bHighlighted FALSE this gives FALSE while
    // IsPushed still gives TRUE.
    BOOL IsPressed() const { return m_bPushed && m_bHighlighted; }
    BOOL IsPushed() const { return m_bPushed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsCheckBox() const { return m_bCheckButton; }
    BOOL IsRadioButton() const { return m_bRadioButton; }
    BOOL IsAutoCheck() const { return m_bAutoCheck; }
    BOOL IsChecked() const { return m_bChecked; }
    CSize GetImageSize() const { return m_sizeImage; }

    virtual void CleanUp();
    virtual CSize SizeToContent(BOOL bCalcOnly = FALSE);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Public settings
    int m_nFlatStyle;
    int m_nAlignStyle;
    BOOL m_bRightImage;
    BOOL m_bTopImage;
    BOOL m_bTransparent;
    BOOL m_bDrawFocus;
    BOOL m_bHighlightChecked;
    BOOL m_bGrayDisabled;
    BOOL m_bResponseOnButtonDown;
    BOOL m_bDontUseWinXPTheme;
    BOOL m_bAutoToolTip;
    CSize m_sizePushOffset;
    COLORREF m_clrText;
    COLORREF m_clrHover;
    COLORREF m_clrFace;

    // The visual-manager look of all buttons (decided by the first button).
    static BOOL m_bWinXPTheme;
    // Static like the look itself, so a decision recorded here counts for the whole program and
    // not for one button.
    static BOOL m_bWinXPThemeWasChecked;

protected:
    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    virtual void OnDrawFocusRect(CDC* pDC, const CRect& rectClient);
    virtual void OnDraw(CDC* pDC, const CRect& rect, UINT uiState);
    virtual void OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags,
                            UINT uiState);
    virtual CFont* SelectFont(CDC* pDC);
    virtual int GetImageHorzMargin() const { return 10; }
    virtual int GetVertMargin() const { return 5; }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS);
    // The framework calls this both for buttons made with Create and for dialog controls attached
    // later. PreCreateWindow runs for the first kind alone, so set-up that dialog buttons need too
    // belongs here.
    virtual void PreSubclassWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    void InitStyle(DWORD dwStyle);
    BOOL CheckNextPrevRadioButton(BOOL bNext);
    // Sends the button's command (BN_CLICKED) to its parent; FALSE when the
    // handler destroyed the button.
    BOOL NotifyParent(const char* pszFile = __builtin_FILE(), int nLine = __builtin_LINE());
    void UncheckRadioButtonsInGroup();
    void RedrawNow();
    void FillToolInfo(TOOLINFO& ti) const;
    // Set 0 is unchecked and 1 checked; state 0 is normal, 1 hot and 2 disabled. The hot image of
    // a checked button is therefore 1 * 3 + 1 = 4. The index is not tested, so nSet must be 0 or 1
    // and nState 0 to 2.
    CRAZPToolBarImages& Images(int nSet, int nState) { return m_Images[nSet * 3 + nState]; }

    // The steps of OnDraw.
    void LayoutImageAndText(const CRect& rect, BOOL bHasText, int nHorzMargin, int nVertMargin,
                            CRect& rectImage, CRect& rectText) const;
    UINT GetTextFormat(const CString& strText, int nHorzMargin, int nVertMargin,
                       CRect& rectText) const;
    void UpdateAutoToolTip(CDC* pDC, const CString& strText, const CRect& rectText,
                           BOOL bIsSingleLine);
    void DrawButtonImage(CDC* pDC, const CRect& rectImage, BOOL bDisabled);

    afx_msg void OnCancelMode();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetImage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetImage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bDblClick;
    BOOL m_bPushed;
    BOOL m_bClickiedInside;
    BOOL m_bHighlighted;
    BOOL m_bCaptured;
    BOOL m_bHover;
    BOOL m_bChecked;
    // Windows keeps a button's type as one value in its style, and owner-draw is such a type, so
    // it cannot be combined with check box or radio button. These flags remember the kind instead.
    BOOL m_bCheckButton;
    BOOL m_bRadioButton;
    BOOL m_bAutoCheck;
    CSize m_sizeImage;
    CRAZPToolBarImages m_Images[6];  // normal, hot, disabled; unchecked then checked
    BOOL m_bCheckAutoToolTip;
    int m_nStdImageId;
    int m_nStdImageDisabledId;
    int m_nStdImageColor;
    CToolTipCtrl* m_pToolTip;  // owned: made by CRAZPToolTipFactory, deleted in OnDestroy and ~CRAZPButton
    HCURSOR m_hCursor;
    HFONT m_hFont;
    int m_nAutoRepeatTimeDelay;
};
