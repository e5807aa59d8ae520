// The button appearance dialog: image only, text only or both; the default
// image or a user image from the user strip, new user images drawn and
// existing ones edited in the image editor; the button text. CButtonsList is
// its scrolling list of the user images.
#pragma once
#include <afxwin.h>

#include <vector>

#include "RAZPToolBarImages.h"
#include "RAZPToolbarButton.h"

class CRAZPUserTool;

// Layout of the user image list: rectangles of n buttons of one size in a
// client area (scroll bar width excluded), the row height, rows per page and
// the scroll maximum.
struct RAZPButtonsListLayout
{
    std::vector<CRect> rects;  // in list coordinates (not shifted by the scroll offset)
    int nRowHeight = 0;
    int nRowsPerPage = 0;
    int nScrollMax = 0;
};
RAZPButtonsListLayout RAZPLayoutButtonsList(CSize sizeClient, int cxScrollBar, CSize sizeButton, int nButtons);
// The same for buttons of their own widths (the height is sizeButton's).
RAZPButtonsListLayout RAZPLayoutButtonsList(CSize sizeClient, int cxScrollBar, CSize sizeButton,
                                            const std::vector<int>& widths);

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CButtonsList : public CButton
{
public:
    CButtonsList();
    virtual ~CButtonsList();

    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    void SetImages(CRAZPToolBarImages* pImages);
    void AddButton(CRAZPToolbarButton* pButton);
    void RemoveButtons();
    CRAZPToolbarButton* GetSelectedButton() const { return m_pSelButton; }
    BOOL SelectButton(int iImage);
    void SelectButton(CRAZPToolbarButton* pButton);
    BOOL SelectButtonByImage(int iImage) { return SelectButton(iImage); }
    int GetScrollOffset() const { return m_iScrollOffset; }
    int GetScrollMax() const { return m_iScrollTotal; }
    BOOL HasScrollBar() const { return m_wndScrollBar.GetSafeHwnd() != NULL; }
    const CObList& GetButtons() const { return m_Buttons; }

    CObList m_Buttons;
    CRAZPToolBarImages* m_pImages;  // kept: the dialog's strip (its m_pImages), which outlives the list
    CSize m_sizeButton;
    BOOL m_bInited;
    CRAZPToolbarButton* m_pSelButton;  // kept: one of m_Buttons; RemoveButtons clears it first
    int m_iScrollOffset;
    int m_iScrollTotal;
    int m_iScrollPage;
    CScrollBar m_wndScrollBar;

protected:
    void RebuildLocations();
    int RowHeight() const { return m_sizeButton.cy + 5; }

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnEnable(BOOL bEnable);
    void OnSysColorChange();
    void OnSize(UINT nType, int cx, int cy);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()
};

class CButtonAppearanceDlg : public CDialog
{
public:
    CButtonAppearanceDlg(CRAZPToolbarButton* pButton, CRAZPToolBarImages* pImages, CWnd* pParent,
                         int iStartImage, BOOL bMenuMode = FALSE);
    virtual ~CButtonAppearanceDlg();

    CButton m_wndDefaultImageBtn;
    CButton m_wndUserImageBtn;
    CStatic m_wndDefButtonText;
    CEdit m_wndButtonText;
    CButton m_wndAddImage;
    CButtonsList m_wndButtonList;
    CButton m_wndEditImage;
    CString m_strButtonText;
    CString m_strButtonDescr;
    // kept: the edited button; its bar holds it while this modal dialog runs (the frame is disabled)
    CRAZPToolbarButton* m_pButton;
    CRAZPToolBarImages* m_pImages;  // kept: the caller's strip (the bars' user images), for the program's life
    int m_iStartImage;
    CObList m_Buttons;
    int m_iImage;
    BOOL m_bImage;
    BOOL m_bText;
    BOOL m_bMenuMode;
    BOOL m_bUserButton;
    CString m_strAccel;
    // kept: the tools manager's tool of the button's command; tools change only on the tools page
    CRAZPUserTool* m_pUserTool;
    CRect m_rectDefaultImage;

protected:
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;
    virtual void OnOK() override;

    void RebuildImageList();
    void EnableControls();
    BOOL EditBitmap(CBitmap* pBitmap, int nBitsPixel);
    BOOL PrepareBitmap(CBitmap& bitmap, int iImage, int& nBitsPixel);
    int DefaultImage() const;

    void OnImageOnly();
    void OnTextOnly();
    void OnImageAndText();
    void OnImageListSelection();
    void OnNewImage();
    void OnEditImage();
    void OnUserImage();
    void OnDefaultImage();
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
