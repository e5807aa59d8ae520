// A menu button that picks a colour: its image carries a strip in the current
// colour, and it drops down a colour popup, a popup menu whose only content is
// a colour bar. A chosen colour reaches every button and free-standing colour
// bar of the same command, then the command runs.
#pragma once
#include "RAZPColorBar.h"
#include "RAZPPopupMenu.h"
#include "RAZPToolbarMenuButton.h"

// Sent to the frame before a colour popup opens: wParam = command id,
// lParam = CList<COLORREF, COLORREF>* the frame fills with the document's colours.
extern UINT RAZTOOLBAR__GETDOCUMENTCOLORS;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CColorPopup : public CRAZPPopupMenu
{
    friend class CRAZPColorMenuButton;

public:
    CColorPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors, CList<COLORREF, COLORREF>& lstDocColors,
                int nColumns, int nHorzDockRows, int nVertDockColumns, COLORREF colorAutomatic,
                UINT uiCommandID, BOOL bStdColorDlg = FALSE);
    CColorPopup(CRAZPRibbonColorButton* pParentBtn, const CArray<COLORREF, COLORREF>& colors,
                COLORREF color, LPCTSTR lpszAutoColor, LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors,
                CList<COLORREF, COLORREF>& lstDocColors, int nColumns, COLORREF colorAutomatic,
                UINT uiCommandID);
    virtual ~CColorPopup();

    virtual CRAZPPopupMenuBar* GetMenuBar() override { return &m_wndColorBar; }
    virtual CRAZPToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName) override;

    CRAZPColorBar& GetColorBar() { return m_wndColorBar; }

    CRAZPColorBar m_wndColorBar;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

class CRAZPColorMenuButton : public CRAZPToolbarMenuButton
{
    DECLARE_SERIAL(CRAZPColorMenuButton)

public:
    CRAZPColorMenuButton();
    virtual ~CRAZPColorMenuButton();

    // Overrides, in slot order.
    virtual void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const CRAZPToolbarButton& src) override;
    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE,
                        BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    virtual void OnChangeParentWnd(CWnd* pWndParent) override;
    virtual int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    virtual CRAZPPopupMenu* CreatePopupMenu() override;
    virtual BOOL IsEmptyMenuAllowed() const override { return TRUE; }

    // Own virtual operations.
    virtual void SetColor(COLORREF clr, BOOL bNotify = TRUE);
    virtual BOOL OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes);

    COLORREF GetColor() const { return m_Color; }
    void SetColors(const CArray<COLORREF, COLORREF>& colors) { m_Colors.Copy(colors); }
    void SetColumnsNumber(int nColumns) { m_nColumns = nColumns; }
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void EnableDocumentColors(LPCTSTR lpszLabel, BOOL bEnable = TRUE);
    void SetDockCounts(int nHorzDockRows, int nVertDockColumns)
    {
        m_nHorzDockRows = nHorzDockRows;
        m_nVertDockColumns = nVertDockColumns;
    }
    // The rectangle of the colour strip of the last draw (empty when none).
    const CRect& GetColorStripRect() const { return m_rectColorStrip; }

    // Fields, in order.
    COLORREF m_Color;
    COLORREF m_colorAutomatic;
    CArray<COLORREF, COLORREF> m_Colors;
    CPalette m_Palette;
    int m_nColumns;
    int m_nVertDockColumns;
    int m_nHorzDockRows;
    BOOL m_bIsAutomaticButton;
    BOOL m_bIsOtherButton;
    BOOL m_bIsDocumentColors;
    CString m_strAutomaticButtonLabel;
    CString m_strOtherButtonLabel;
    CString m_strDocumentColorsLabel;
    BOOL m_bStdColorDlg;

protected:
    CRect m_rectColorStrip;
};

#pragma GCC diagnostic pop
