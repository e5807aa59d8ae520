// The button image editor: a modal dialog with a magnified paint area, a tool
// palette, a colour bar and a real-size preview. It edits a copy of the
// caller's bitmap and writes it back on OK.
#pragma once
#include <afxwin.h>

#include "RAZPColorBar.h"
#include "RAZPDialog.h"
#include "RAZPToolBar.h"

class CRAZPImageEditDlg;

// Tools of the paint area.
enum RAZPImageTool
{
    RAZP_TOOL_PEN = 0,
    RAZP_TOOL_FILL = 1,
    RAZP_TOOL_LINE = 2,
    RAZP_TOOL_RECT = 3,
    RAZP_TOOL_ELLIPSE = 4,
    RAZP_TOOL_PICK = 5
};

// Cell size of a paint area: client size less the 1-pixel frame on each
// side, divided by the pixel count, never below 1 (0,0 for an empty bitmap).
CSize RAZPImageCellSize(CSize sizeClient, CSize sizeBitmap);
// The bitmap pixel under a client point, clamped into the bitmap.
CPoint RAZPImagePointToPixel(CPoint point, CSize sizeCell, CSize sizeBitmap);

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CImageEditorPaletteBar : public CRAZPToolBar
{
    DECLARE_SERIAL(CImageEditorPaletteBar)

public:
    virtual BOOL IsButtonExtraSizeAvailable() const override { return FALSE; }
};

class CImagePaintArea : public CButton
{
public:
    explicit CImagePaintArea(CRAZPImageEditDlg* pDlg);
    virtual ~CImagePaintArea();

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    void SetBitmap(CBitmap* pBitmap);
    void SetColor(COLORREF color);
    void SetPreviewRect(const CRect& rect) { m_rectPreview = rect; }
    CDC& GetImageDC() { return m_memDC; }
    CSize GetCellSize() const { return CSize(m_sizeCell.cx, m_sizeCell.cy); }
    // The drawing area in client coordinates (cells only).
    CRect GetDrawArea() const;

    CRect m_rectPreview;
    COLORREF m_rgbColor;
    CDC m_memDC;
    int m_nBitmapWidth;
    int m_nBitmapHeight;
    CBitmap* m_pBitmap;  // kept: the dialog's m_pBitmap (its caller's, for the modal dialog's life)
    int m_Mode;
    HCURSOR m_hcurPen;
    HCURSOR m_hcurFill;
    HCURSOR m_hcurLine;
    HCURSOR m_hcurRect;
    HCURSOR m_hcurEllipse;
    HCURSOR m_hcurColor;
    CSize m_sizeCell;
    CRAZPImageEditDlg* m_pParentDlg;  // kept: the dialog that holds this area as a member
    CPen m_penDraw;
    CPen m_penStretch;
    CRect m_rectDraw;

protected:
    virtual void PreSubclassWindow() override;

    void DrawPixel(CPoint point);
    void DrawShape(CDC* pDC, const CRect& rectPixels);
    CPoint PixelToOutline(CPoint ptPixel) const;
    void InvalidatePreview();

    // A press inside the drawing area is being followed.
    BOOL m_bTracking;
    // The memory DC's bitmap before, by handle: the object SelectObject
    // answers may be a stand-in that does not outlive the message.
    HGDIOBJ m_hOldBitmap;

    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

class CRAZPImageEditDlg : public CRAZPDialog
{
    friend class CImagePaintArea;

public:
    CRAZPImageEditDlg(CBitmap* pBitmap, CWnd* pParent = NULL, int nBitsPixel = -1);
    virtual ~CRAZPImageEditDlg();

    BOOL OnPickColor(COLORREF color);

    CImagePaintArea& GetPaintArea() { return m_wndLargeDrawArea; }
    CRAZPColorBar& GetColorBar() { return m_wndColorBar; }
    CImageEditorPaletteBar& GetPaletteBar() { return m_wndPaletteBar; }
    int GetTool() const { return m_wndLargeDrawArea.m_Mode; }
    const CRect& GetPreviewRect() const { return m_rectPreviewImage; }

    CStatic m_wndColorPickerLocation;
    CStatic m_wndPaletteBarLocation;
    CStatic m_wndPreview;
    CImagePaintArea m_wndLargeDrawArea;
    CBitmap* m_pBitmap;  // kept: the caller's bitmap, which it holds across DoModal
    int m_nBitmapWidth;
    int m_nBitmapHeight;
    int m_nBitsPixel;
    CRect m_rectPreviewFrame;
    CRect m_rectPreviewImage;
    CImageEditorPaletteBar m_wndPaletteBar;
    CRAZPColorBar m_wndColorBar;

protected:
    virtual BOOL OnInitDialog() override;
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnOK() override;

    // The copy being edited.
    CBitmap m_bmpWork;

    void SetTool(int nTool);
    void OnPaint();
    LRESULT OnKickIdle(WPARAM, LPARAM);
    void OnColor();
    void OnToolFill() { SetTool(RAZP_TOOL_FILL); }
    void OnToolPen() { SetTool(RAZP_TOOL_PEN); }
    void OnToolPick() { SetTool(RAZP_TOOL_PICK); }
    void OnToolLine() { SetTool(RAZP_TOOL_LINE); }
    void OnToolRect() { SetTool(RAZP_TOOL_RECT); }
    void OnToolEllipse() { SetTool(RAZP_TOOL_ELLIPSE); }
    void OnUpdateToolFill(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetTool() == RAZP_TOOL_FILL); }
    void OnUpdateToolPen(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetTool() == RAZP_TOOL_PEN); }
    void OnUpdateToolPick(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetTool() == RAZP_TOOL_PICK); }
    void OnUpdateToolLine(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetTool() == RAZP_TOOL_LINE); }
    void OnUpdateToolRect(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetTool() == RAZP_TOOL_RECT); }
    void OnUpdateToolEllipse(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetTool() == RAZP_TOOL_ELLIPSE); }
    void OnCopy();
    void OnPaste();
    void OnUpdatePaste(CCmdUI* pCmdUI);
    void OnClear();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
