// The toolkit's modal colour chooser: a preview of the new colour over the
// initial one, an eye-dropper that samples any screen pixel, and a property
// sheet with a page of standard colours (hexagon and greys) and a custom page
// (hue/saturation field, luminance bar, RGB and HLS fields).
#pragma once
#include <afxwin.h>
#include <afxdlgs.h>

#include "RAZPButton.h"
#include "RAZPColorPickerCtrl.h"
#include "RAZPDialog.h"

class CRAZPColorDialog;

// 0..1 to 0..255 (rounded, limited to the range) and back (limited to 1).
int RAZPColorFractionToByte(double dbl);
double RAZPColorByteToFraction(int n);

// The embedded sheet of the colour dialog: its tab control fills it.
class CPropertySheetCtrl : public CPropertySheet
{
    DECLARE_DYNAMIC(CPropertySheetCtrl)

public:
    CPropertySheetCtrl(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    virtual ~CPropertySheetCtrl();

    virtual BOOL OnInitDialog() override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;

    void AdjustLayout();

    HACCEL m_hAccel;

protected:
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    virtual void PostNcDestroy() override;

    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

// Standard colours: the colour hexagon and the grey strip.
class CColorPage1 : public CPropertyPage
{
    DECLARE_DYNCREATE(CColorPage1)

public:
    CColorPage1();

    CRAZPColorPickerCtrl m_hexpicker;
    CRAZPColorPickerCtrl m_hexpicker_greyscale;
    CRAZPColorDialog* m_pDialog;  // kept: the dialog that deletes this page in ~CRAZPColorDialog

protected:
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;

    void OnGreyscale();
    void OnHexColor();
    void OnDoubleClickedColor();
    DECLARE_MESSAGE_MAP()
};

// Custom colour: hue/saturation field, luminance bar and the six value edits.
class CColorPage2 : public CPropertyPage
{
    DECLARE_DYNCREATE(CColorPage2)

public:
    CColorPage2();

    void Setup(int R, int G, int B);

    CRAZPColorPickerCtrl m_wndLum;
    CRAZPColorPickerCtrl m_wndColorPicker;
    CRAZPColorDialog* m_pDialog;  // kept: the dialog that deletes this page in ~CRAZPColorDialog
    int m_r;
    int m_b;
    int m_g;
    int m_l;
    int m_h;
    int m_s;
    BOOL m_bIsReady;
    BOOL m_bInUpdate;

protected:
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;

    BOOL EditsHaveText(int nID1, int nID2, int nID3);

    void OnRGBChanged();
    void OnHLSChanged();
    void OnLuminance();
    void OnColour();
    void OnDoubleClickedColor();
    DECLARE_MESSAGE_MAP()
};

// Full-screen overlay that takes the mouse while the eye-dropper picks. It
// shows the desktop as it was when picking began (a copy taken before the
// overlay appears), so the screen stays visible under it and every pixel of
// it can be sampled.
class CScreenWnd : public CWnd
{
public:
    CScreenWnd();
    virtual ~CScreenWnd();
    virtual BOOL Create(CRAZPColorDialog* pColorDlg);

    // The colour of a screen point in the copy; CLR_INVALID outside it or
    // without one.
    COLORREF GetScreenColor(CPoint ptScreen) const;

protected:
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    BOOL CopyScreen(const CRect& rectScreen);

protected:
    HWND m_hwndColorDlg;      // the dialog the mouse goes on to (handled by its handle: it may go first)
    HBITMAP m_hbmpScreen;     // the copy of the screen (bottom-up 32-bit DIB)
    const COLORREF* m_pScreenBits;
    CRect m_rectScreen;       // the screen rectangle it covers
};

class CRAZPColorDialog : public CRAZPDialog
{
    friend class CColorPage1;
    friend class CColorPage2;

public:
    CRAZPColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL,
                     HPALETTE hPal = NULL);
    virtual ~CRAZPColorDialog();

    void SetCurrentColor(COLORREF rgb) { m_NewColor = rgb; }
    COLORREF GetColor() const { return m_NewColor; }
    void SetNewColor(COLORREF rgb);
    void SetPage1Color(BYTE R, BYTE G, BYTE B);
    void SetPage2Color(BYTE R, BYTE G, BYTE B);

    BOOL IsPicking() const { return m_bPickerMode; }
    CColorPage1* GetPage1() const { return m_pColourSheetOne; }
    CColorPage2* GetPage2() const { return m_pColourSheetTwo; }
    CPropertySheetCtrl* GetSheet() const { return m_pPropSheet; }
    CRAZPColorPickerCtrl& GetPreview() { return m_wndColors; }
    CPalette* GetPalette() const { return m_pPalSys; }
    HCURSOR GetPickerCursor() const { return m_hcurPicker; }

    virtual BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;

    void RebuildPalette();
    int RunSystemColorDialog();

    void OnColorSelect();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnSysColorChange();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    CRAZPButton m_btnColorSelect;
    CStatic m_wndStaticPlaceHolder;
    CRAZPColorPickerCtrl m_wndColors;
    CPropertySheetCtrl* m_pPropSheet;  // owned: a child that deletes itself with its window; cleared in OnDestroy
    CColorPage1* m_pColourSheetOne;    // owned: deleted in ~CRAZPColorDialog
    CColorPage2* m_pColourSheetTwo;    // owned: deleted in ~CRAZPColorDialog
    COLORREF m_CurrentColor;
    COLORREF m_NewColor;
    CPalette* m_pPalSys;  // owned: deleted (or detached) in ~CRAZPColorDialog
    BOOL m_bIsMyPalette;
    BOOL m_bPickerMode;
    HCURSOR m_hcurPicker;
    CScreenWnd* m_pScreenWnd;  // kept: OnColorSelect's own overlay, cleared there before it ends
};
