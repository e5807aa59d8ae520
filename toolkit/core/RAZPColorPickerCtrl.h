// Owner-drawn button that shows and picks a colour: a two-colour preview, a
// luminance bar, a hue/saturation field, a hexagon of colour cells or a strip
// of grey cells. Changes made with the mouse or the arrow keys are reported to
// the parent as BN_CLICKED; a double click in the field and the cell modes as
// BN_DOUBLECLICKED.
#pragma once
#include <afxwin.h>
#include <afxcoll.h>

// One hexagonal cell of the colour and grey hexagons.
class CCellObj : public CObject
{
public:
    CCellObj(CPalette* pPalette, COLORREF clr, int x, int y, int nSize, int nTolerance);
    virtual ~CCellObj() {}

    // A colour with each channel snapped to 0, 128, 192 or 255 when it lies
    // within the tolerance of it (0: unchanged).
    static COLORREF SnapColor(COLORREF clr, int nTolerance);
    static void GetHexagon(int x, int y, int nSize, POINT* pts);

    BOOL HitTest(POINT pt) const;
    void Draw(CDC* pDC) const;
    void DrawSelected(CDC* pDC) const;

    POINT m_pts[6];
    COLORREF m_clrCell;
    COLORREF m_clrDraw;  // the cell colour, or a palette index on 8-bit displays
    int m_x;
    int m_y;
    int m_nSize;
};

class CRAZPColorPickerCtrl : public CButton
{
public:
    enum COLORTYPE
    {
        CURRENT = 0,
        LUMINANCE = 1,
        PICKER = 2,
        HEX = 3,
        HEX_GREYSCALE = 4
    };

    CRAZPColorPickerCtrl();
    virtual ~CRAZPColorPickerCtrl();

    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    void SetColor(COLORREF color);
    void SetColorInvalidate(COLORREF color);
    void SetRGB(BYTE r, BYTE g, BYTE b) { SetColor(RGB(r, g, b)); }
    void SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate = TRUE);
    void GetHLS(double& hue, double& luminance, double& saturation) const
        { hue = m_dblHue; luminance = m_dblLum; saturation = m_dblSat; }
    double GetHue() const { return m_dblHue; }
    double GetLuminance() const { return m_dblLum; }
    double GetSaturation() const { return m_dblSat; }
    COLORREF GetColor() const { return m_colorNew; }
    void SetInitialColor(COLORREF color) { m_colorOriginal = color; }
    COLORREF GetInitialColor() const { return m_colorOriginal; }
    void SetLuminanceBarWidth(int w);
    int GetLuminanceBarWidth() const { return m_nLumBarWidth; }
    BOOL SetPalette(CPalette* pPalette);
    CPalette* GetPalette() const { return m_pPalette; }

    // Geometry (client coordinates). The cursor is the picker's own mark of
    // the colour on the bar or the field.
    CPoint GetCursorPoint();
    CRect GetCursorRect();
    double YToLuminance(int y);
    int LuminanceToY(double l);
    int GetCellCount() const { return (int)m_arCells.GetSize(); }
    const CCellObj* GetCell(int i) const
        { return (i >= 0 && i < GetCellCount()) ? (const CCellObj*)m_arCells[i] : NULL; }
    // Builds the cells of the hexagon modes now (normally done on the first paint).
    void BuildCells();
    // The cell a click at the point picks: the first whose hexagon holds the
    // point, else, for a point on the lines between cells, the nearest one;
    // NULL beside the cells.
    const CCellObj* CellFromPoint(CPoint point) const;

    virtual void DrawCursor(CDC* pDC, const CRect& rect);

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual void PreSubclassWindow() override;
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    void CreateHexagon();
    void CreateHexGreyScaleBar();
    void DrawLuminanceBar(CDC* pDC);
    void DrawPicker(CDC* pDC);
    void DrawHex(CDC* pDC);
    // Sends the notice to the parent; FALSE when its handler destroyed the picker.
    BOOL NotifyParent(WORD wCode, const char* pszFile = __builtin_FILE(), int nLine = __builtin_LINE());
    CRect GetBarBand();

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* pFocusWnd);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnCancelMode();
    DECLARE_MESSAGE_MAP()

protected:
    int m_nMode;
    double m_dblLum;
    double m_dblSat;
    double m_dblHue;
    COLORREF m_colorNew;
    COLORREF m_colorOriginal;
    int m_nLumBarWidth;
    CPalette* m_pPalette;  // kept: its owner outlives the window (the color dialog deletes it in its destructor)
    CBitmap m_bmpPicker;
    CObArray m_arCells;
};
