// The ribbon colour button: a split button whose image carries a strip in
// the current colour and whose drop-down is a colour picker popup; buttons
// of one command show one colour.
#pragma once
#include "RAZPRibbonButton.h"

class CRAZPRibbonColorButton : public CRAZPRibbonButton
{
    DECLARE_DYNCREATE(CRAZPRibbonColorButton)

public:
    CRAZPRibbonColorButton();
    CRAZPRibbonColorButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, COLORREF color = RGB(0, 0, 0));

    virtual void DrawImage(CDC* pDC, int nType, CRect rectImage);
    virtual BOOL HasMenu() const { return TRUE; }
    virtual void OnShowPopupMenu();
    virtual void CopyFrom(const CRAZPBaseRibbonElement& src);

    // The colour bar of the popup reports the chosen colour (-1: automatic).
    void UpdateColor(COLORREF color);

    COLORREF GetColor() const { return m_Color; }
    void SetColor(COLORREF color) { m_Color = color; }
    void SetColumns(int nColumns) { m_nColumns = nColumns; }
    void EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCTSTR lpszLabel, BOOL bEnable = TRUE);
    void EnableDocumentColors(LPCTSTR lpszLabel, BOOL bEnable = TRUE);

private:
    COLORREF m_Color;
    COLORREF m_ColorAutomatic;
    CArray<COLORREF, COLORREF> m_Colors;
    int m_nColumns;
    BOOL m_bAutomaticButton;
    BOOL m_bOtherButton;
    BOOL m_bDocumentColors;
    CString m_strAutomaticLabel;
    CString m_strOtherLabel;
    CString m_strDocumentColorsLabel;
};
