// The colour palette bar: a locked toolbar of colour cells with optional
// automatic button, document colours and other-colours button. It lives in a
// colour popup, floats torn off from one, sits in a dialog as a control or
// docks as a palette toolbar. Its geometry is computed by the plain-data
// helpers below so that it can be checked without windows.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>

#include <vector>

#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarButton.h"

class CRAZPColorBar;
class CRAZPColorMenuButton;
class CRAZPRibbonColorButton;

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

// What the size rules need to know of a colour bar.
struct RAZPColorBarGeometry
{
    int nColors = 0;
    int nColumnsSetting = 0;    // 0 or less: (int)sqrt(n) + 1
    int nHorzDockRows = 0;
    int nVertDockColumns = 0;
    BOOL bToolbarMode = FALSE;
    BOOL bFloating = FALSE;
    BOOL bPopupMode = FALSE;
    BOOL bAutomatic = FALSE;    // has an automatic button
    BOOL bOther = FALSE;        // has an other-colours button
    BOOL bDocuments = FALSE;    // has a document caption and document colours
    int nDocColors = 0;
    int cxCell = 17;
    int cyCell = 16;
    int cyTextRow = 24;
    int nVertMargin = 4;
    int nHorzMargin = 4;
    // Text widths of the automatic, other-colours and document captions
    // (0: not measured); the cells widen so that the captions fit.
    int cxAutoText = 0;
    int cxOtherText = 0;
    int cxDocText = 0;

    // Columns (cx) and rows (cy) of the palette cells.
    CSize GetColumnsAndRows(BOOL bVertDock) const;
    // The cell width for a number of columns: the cell width, or wider when
    // the text buttons spanning the columns need it.
    int GetCellWidth(int nColumns) const;
    int GetExtraHeight(int nColumns) const;
    CSize CalcSize(BOOL bVertDock) const;
    // Fits the cells to a client size; always ends. Returns the grid offset
    // (centred when asked, else 0,0).
    CPoint ContextToSize(CSize sizeClient, BOOL bSquare, BOOL bCenter);
};

// Columns of a dialog-control bar for a palette of n entries in a rectangle:
// -1 means the square-root rule.
int RAZPColorBarControlColumns(int nEntries, int cxRect, int cyRect, int nHorzMargin,
                               int nVertMargin);

// Colour cells (and columns or rows of them) a colour bar shows at the most.
const int RAZP_COLOR_BAR_MAX_CELLS = 1024;

// Reads a colour count and the colours; a count below 0, above
// RAZP_COLOR_BAR_MAX_CELLS or beyond the archive's bytes throws the archive
// exception before anything is sized by it and leaves the array untouched.
void RAZPReadColorArray(CArchive& ar, CArray<COLORREF, COLORREF>& colors);
// Reads a stored column or row count of a colour bar: 0 or less means the
// default; above RAZP_COLOR_BAR_MAX_CELLS throws the archive exception.
int RAZPReadColorBarExtent(CArchive& ar);

// Runs the Windows colour dialog (bStdColorDlg) or the toolkit's, started
// with a colour; TRUE and the chosen colour on OK.
BOOL RAZPRunColorDialog(BOOL bStdColorDlg, COLORREF colorDefault, COLORREF& colorRes);

// One item of the colour bar layout.
enum RAZPColorItemKind
{
    RAZP_COLOR_SEPARATOR,
    RAZP_COLOR_CELL,
    RAZP_COLOR_DOC_CELL,
    RAZP_COLOR_CAPTION,
    RAZP_COLOR_AUTOMATIC,
    RAZP_COLOR_OTHER,
    RAZP_COLOR_OTHER_CELL
};

struct RAZPColorLayoutItem
{
    RAZPColorItemKind kind;
    COLORREF clr;
};

struct RAZPColorLayoutParams
{
    CRect rectClient;
    CPoint ptOffset;
    int nHorzMargin = 4;
    int nVertMargin = 4;
    int cxCell = 17;
    int cyCell = 16;
    int cyTextRow = 24;
    BOOL bShowDocuments = TRUE;   // popup mode or floating
    COLORREF clrCurrent = (COLORREF)-1;
};

// Rectangles of the items in order (empty = hidden).
std::vector<CRect> RAZPColorBarLayout(const std::vector<RAZPColorLayoutItem>& items,
                                      const RAZPColorLayoutParams& params);

// ---------------------------------------------------------------------------
// Cells
// ---------------------------------------------------------------------------

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CColorButton : public CRAZPToolbarButton
{
    DECLARE_SERIAL(CColorButton)

public:
    CColorButton();
    CColorButton(COLORREF color, BOOL bIsAutomatic = FALSE, BOOL bIsOther = FALSE,
                 LPCTSTR lpszColorName = NULL, BOOL bHighlight = FALSE, BOOL bIsDocument = FALSE,
                 BOOL bIsOtherColor = FALSE);
    CColorButton(LPCTSTR lpszColorName, BOOL bIsDocument = FALSE);
    virtual ~CColorButton();

    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE,
                        BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    virtual void OnChangeParentWnd(CWnd* pWndParent) override;
    virtual INT_PTR OnToolHitTest(const CWnd* pWnd, TOOLINFO* pTI) override;

    // The tool tip text of the cell.
    CString GetTipText() const;
    BOOL IsTextButton() const { return m_bIsAutomatic || m_bIsOther || m_bIsLabel; }

    // Fields, in order.
    COLORREF m_Color;          // the cell's colour; -1 for the other-colours button
    BOOL m_bHighlight;         // shows the current colour (drawn checked)
    BOOL m_bIsAutomatic;       // the automatic button
    BOOL m_bIsOther;           // the other-colours button
    BOOL m_bIsLabel;           // the document caption; not clickable
    BOOL m_bIsDocument;        // a document colour or the document caption
    BOOL m_bIsOtherColor;      // the last colour of the colour dialog
    CRAZPColorBar* m_pParentBar;  // kept: the bar whose list holds the cell (the cell ends with it)
};

// Asks the frame whether the colour bar's command is enabled.
class CRAZPColorCCmdUI : public CCmdUI
{
public:
    CRAZPColorCCmdUI() : m_bEnabled(TRUE) {}
    virtual void Enable(BOOL bOn = TRUE) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    virtual void SetCheck(int) override {}
    virtual void SetRadio(BOOL) override {}
    virtual void SetText(LPCTSTR) override {}

    BOOL m_bEnabled;
};

// ---------------------------------------------------------------------------
// The bar
// ---------------------------------------------------------------------------

class CRAZPColorBar : public CRAZPPopupMenuBar
{
    DECLARE_SERIAL(CRAZPColorBar)

    friend class CColorButton;
    friend class CColorPopup;
    friend class CRAZPColorMenuButton;

public:
    CRAZPColorBar();
    CRAZPColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                  LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors, CList<COLORREF, COLORREF>& lstDocColors,
                  int nColumns, int nRowsDockHorz, int nColDockVert, COLORREF colorAutomatic,
                  UINT nCommandID);
    CRAZPColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                  LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors, CList<COLORREF, COLORREF>& lstDocColors,
                  int nColumns, COLORREF colorAutomatic, UINT nCommandID,
                  CRAZPRibbonColorButton* pParentRibbonBtn);
    CRAZPColorBar(CRAZPColorBar& src, UINT uiCommandID);
    virtual ~CRAZPColorBar();

    // Overrides, in slot order.
    virtual void Serialize(CArchive& ar) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    virtual void DoPaint(CDC* pDC) override;
    virtual CSize CalcSize(BOOL bVertDock) override;
    virtual BOOL AllowChangeTextLabels() const override { return FALSE; }
    virtual void AdjustLocations() override;
    virtual BOOL OnSendCommand(const CRAZPToolbarButton* pButton) override;
    virtual BOOL AllowShowOnList() const override { return TRUE; }
    virtual BOOL OnKey(UINT nChar) override;
    virtual void ShowCommandMessageString(UINT uiCmdId) override;

    // Own virtual operations.
    virtual BOOL CreatePaletteBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette = NULL,
                                  int nColumns = 0, int nRowsDockHorz = 0, int nColDockVert = 0);
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns = -1,
                               CPalette* pPalette = NULL);
    virtual BOOL OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes);
    virtual void Rebuild();

    static int InitColors(CPalette* pPalette, CArray<COLORREF, COLORREF>& arColors);
    static BOOL CreatePalette(const CArray<COLORREF, COLORREF>& arColors, CPalette& palette);

    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_ColorSelected; }
    void EnableOtherButton(LPCTSTR lpszText, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void SetVertMargin(int nVertMargin);
    void SetHorzMargin(int nHorzMargin);
    void SetInternal(BOOL bInternal) { m_bInternal = bInternal; }
    UINT GetCommandID() const { return m_nCommandID; }
    void SetCommandID(UINT nCommandID) { m_nCommandID = nCommandID; }
    BOOL IsEnabled() const { return m_bIsEnabled; }
    const CArray<COLORREF, COLORREF>& GetColors() const { return m_colors; }
    const CList<COLORREF, COLORREF>& GetDocColors() const { return m_lstDocColors; }
    CSize GetCellSize() const { return CSize(m_BoxSize.cx, m_BoxSize.cy); }
    CPoint GetOffset() const { return CPoint(m_nHorzOffset, m_nVertOffset); }
    int GetTextRowHeight() const { return m_nRowHeight; }
    BOOL IsToolbarMode() const { return m_bIsTearOff; }
    BOOL IsStdColorDlg() const { return m_bStdColorDlg; }
    void SetStdColorDlg(BOOL bStd) { m_bStdColorDlg = bStd; }
    // The bar's size rules for its current settings.
    RAZPColorBarGeometry GetGeometry() const;
    void ContextToSize(BOOL bSquareButtons = TRUE, BOOL bCenterButtons = TRUE);
    CPalette* SelectPalette(CDC* pDC);

    // Fields, in order.
    int m_nNumColumns;
    int m_nNumRowsHorz;
    int m_nNumColumnsVert;
    CArray<COLORREF, COLORREF> m_colors;
    CPalette m_Palette;
    CSize m_BoxSize;
    int m_nRowHeight;
    COLORREF m_ColorSelected;
    COLORREF m_ColorAutomatic;
    CString m_strAutoColor;
    CString m_strOtherColor;
    CString m_strDocColors;
    CList<COLORREF, COLORREF> m_lstDocColors;
    UINT m_nCommandID;
    BOOL m_bStdColorDlg;
    BOOL m_bIsEnabled;
    BOOL m_bIsTearOff;
    BOOL m_bShowDocColorsWhenDocked;
    // kept: used through ParentRibbonButton, which reads the popup's link to
    // its element (cleared by ~CRAZPBaseRibbonElement)
    CRAZPRibbonColorButton* m_pParentRibbonBtn;
    int m_nHorzOffset;
    int m_nVertOffset;
    BOOL m_bInternal;
    int m_nVertMargin;
    int m_nHorzMargin;
    BOOL m_bControl;        // a child control sized to its rectangle
    CSize m_sizeAutoText;   // measured captions (Rebuild)
    CSize m_sizeOtherText;
    CSize m_sizeDocText;

protected:
    // A colour popup (of a ribbon colour button, of a colour menu button on a
    // toolbar or in a menu) takes the moves and the release of the press that
    // opened it.
    virtual BOOL TakesMouseHold() const override { return TRUE; }
    void InitBar();
    void MeasureTexts();
    BOOL ShowsDocuments() const;
    BOOL OtherColorNeeded(COLORREF clr) const;
    CFrameWnd* GetFocusFrame() const;
    // The ribbon colour button whose popup holds the bar, while it lives.
    CRAZPRibbonColorButton* ParentRibbonButton() const;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* pFocusWnd);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnDestroy();
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
