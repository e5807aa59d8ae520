// A titled group of ribbon elements that lays them out in its rectangle and
// collapses to one default button when they do not fit; its default and
// launch buttons.
#pragma once
#include "RAZPRibbonButton.h"

class CRAZPRibbonPanel;

class CRAZPRibbonDefaultPanelButton : public CRAZPRibbonButton
{
    DECLARE_DYNCREATE(CRAZPRibbonDefaultPanelButton)

public:
    explicit CRAZPRibbonDefaultPanelButton(CRAZPRibbonPanel* pPanel = NULL);

    virtual void OnClick(CPoint) { OnShowPopupMenu(); }
    virtual void OnLButtonDown(CPoint point);
    virtual void OnShowPopupMenu();
    virtual CSize GetImageSize(int nType) const;
    virtual void CopyFrom(const CRAZPBaseRibbonElement& src);
    virtual void OnDraw(CDC* pDC);
    virtual void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                              BOOL bHighlighted);
    virtual void DrawImage(CDC* pDC, int nType, CRect rectImage);
    virtual BOOL HasCommand() const { return TRUE; }
    virtual BOOL IsDefaultPanelButton() const { return TRUE; }

    void SetIcon(HICON hIcon) { m_hIcon = hIcon; }
    // The panel of this button, or of the button it is a copy of (NULL once
    // that panel is gone).
    CRAZPRibbonPanel* GetPanel() const;

private:
    HICON m_hIcon;
    // kept: the panel that holds this button as a member; NULL in a copy,
    // which reaches the panel through its source.
    CRAZPRibbonPanel* m_pPanel;
};

class CRAZPRibbonLaunchButton : public CRAZPRibbonButton
{
public:
    CRAZPRibbonLaunchButton() : m_pPanel(NULL) {}

    virtual CSize GetRegularSize(CDC*) { return CSize(0, 0); }
    virtual void OnDraw(CDC* pDC);
    virtual void OnClick(CPoint point);

    void SetPanel(CRAZPRibbonPanel* pPanel) { m_pPanel = pPanel; }

private:
    CRAZPRibbonPanel* m_pPanel;  // kept: the panel that holds this button as a member
};

class CRAZPRibbonPanel : public CObject
{
    DECLARE_DYNCREATE(CRAZPRibbonPanel)

public:
    explicit CRAZPRibbonPanel(LPCTSTR lpszName = NULL, HICON hIcon = NULL);
    virtual ~CRAZPRibbonPanel();

    virtual void CopyFrom(const CRAZPRibbonPanel& src);
    virtual BOOL ExcludesDefaultButton() const { return FALSE; }
    virtual CRAZPBaseRibbonElement* HitTest(CPoint point, BOOL bCheckCaption = FALSE);
    virtual BOOL GetSubMenuArea(CRect*) { return FALSE; }
    virtual void CollectWidths(CDC* pDC, int nHeight);
    virtual void Add(CRAZPBaseRibbonElement* pElem);
    virtual void AddSeparator();
    virtual int CalcHeight(CDC* pDC);
    virtual BOOL IsRowLayoutForced() const { return FALSE; }
    virtual void OnDraw(CDC* pDC);
    virtual void LayoutElements(CDC* pDC, const CRect& rect);
    virtual void LayoutAsMenu(CDC* pDC, const CRect& rect);
    virtual void LayoutAsPalette(CDC* pDC, const CRect& rect);
    virtual void OnUpdateCmdUI(CRAZPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual BOOL AnyElementAccepts(WPARAM w, LPARAM l, UINT_PTR a, UINT_PTR b);
    virtual void OnAfterChangeRect(CDC* pDC);
    virtual void OnShow(BOOL bShow);
    virtual void RedrawElement(CRAZPBaseRibbonElement* pElem);
    virtual BOOL OnKey(UINT nChar);
    virtual void OnDrawMenuBorder(CDC*, CRAZPRibbonPanelMenuBar*) {}
    virtual void Highlight(BOOL bHighlight, CPoint point);
    virtual CRAZPBaseRibbonElement* OnMouseDown(CPoint point);
    virtual void OnMouseUp(CPoint point);

    int GetCount() const { return (int)m_arElements.GetSize(); }
    CRAZPBaseRibbonElement* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_arElements.GetSize() ? m_arElements[nIndex] : NULL;
    }
    void RemoveAll();
    BOOL HasElement(const CRAZPBaseRibbonElement* pElem) const;
    void GetElements(CRAZPRibbonElementArray& arElements);
    void GetElementsByID(UINT uiCmdID, CRAZPRibbonElementArray& arElements);
    CRAZPBaseRibbonElement* FindByID(UINT uiCmdID);
    CRAZPBaseRibbonElement* GetHighlighted() const { return m_pHighlighted; }
    CRAZPBaseRibbonElement* GetPressed() const;
    CRAZPBaseRibbonElement* GetDroppedDown();
    CRAZPBaseRibbonElement* GetFirstTabStop() const;
    CRAZPBaseRibbonElement* GetLastTabStop() const;
    CWnd* GetParentWnd() const;
    CSize GetCaptionSize(CDC* pDC) const;
    void SetPaletteScroll(int nScrollOffset);

    void SetCategory(CRAZPRibbonCategory* pCategory) { m_pParent = pCategory; }
    CRAZPRibbonCategory* GetParentCategory() const { return m_pParent; }
    LPCTSTR GetName() const { return m_strName; }
    CRect GetRect() const { return m_rect; }
    // Moves the panel as a whole (its layout is not run).
    void SetRect(const CRect& rect) { m_rect = rect; }
    CRect GetCaptionRect() const { return m_rectCaption; }
    BOOL IsHighlighted() const { return m_bIsHighlighted; }
    BOOL IsCollapsed() const { return !m_btnDefault.GetRect().IsRectEmpty(); }
    BOOL HasLaunchButton() const { return m_btnLaunch.GetID() != 0; }
    CRAZPRibbonDefaultPanelButton& GetDefaultButton() { return m_btnDefault; }
    CRAZPRibbonLaunchButton& GetLaunchButton() { return m_btnLaunch; }
    const CArray<int, int>& GetWidths() const { return m_arWidths; }
    // The widths list: forgotten (measured again on the next layout), one
    // width appended, the entry the category lays the panel out at.
    void ResetWidths() { m_arWidths.RemoveAll(); }
    void AddWidth(int nWidth) { m_arWidths.Add(nWidth); }
    void SetCurrWidthIndex(int nIndex) { m_nCurrWidthIndex = nIndex; }

    // Configuration by the hosts: the popup menu bar that shows the panel,
    // the margins, the layout flags, the palette's gallery and scroll bar.
    CRAZPRibbonPanelMenuBar* GetParentMenuBar() const { return m_pParentMenuBar; }
    void SetParentMenuBar(CRAZPRibbonPanelMenuBar* pMenuBar) { m_pParentMenuBar = pMenuBar; }
    int GetXMargin() const { return m_nXMargin; }
    int GetYMargin() const { return m_nYMargin; }
    void SetMargins(int nXMargin, int nYMargin)
    {
        m_nXMargin = nXMargin;
        m_nYMargin = nYMargin;
    }
    BOOL IsAlignByColumn() const { return m_bAlignByColumn; }
    void SetAlignByColumn(BOOL bSet) { m_bAlignByColumn = bSet; }
    BOOL IsMenuMode() const { return m_bMenuMode; }
    void SetMenuMode(BOOL bSet) { m_bMenuMode = bSet; }
    BOOL IsCompactAll() const { return m_bCompactAll; }
    void SetCompactAll(BOOL bSet) { m_bCompactAll = bSet; }
    void SetStretchLast(BOOL bSet) { m_bStretchLast = bSet; }
    void SetWrapLast(BOOL bSet) { m_bWrapLast = bSet; }
    CRAZPBaseRibbonElement* GetPaletteButton() const { return m_pPaletteButton; }
    void SetPaletteButton(CRAZPBaseRibbonElement* pButton) { m_pPaletteButton = pButton; }
    CWnd* GetPaletteScrollBar() const { return m_pScrollBar; }
    void SetPaletteScrollBar(CWnd* pScrollBar) { m_pScrollBar = pScrollBar; }
    int GetPaletteScroll() const { return m_nScrollOffset; }
    // The palette's menu items' area (below the icons), empty without any.
    CRect GetMenuArea() const { return m_rectMenuArea; }
    // Elements shown but not owned (a palette popup's template): appended
    // as they are, and let go of without being deleted.
    void AddUnowned(CRAZPBaseRibbonElement* pElem) { m_arElements.Add(pElem); }
    void ReleaseUnowned() { m_arElements.RemoveAll(); }

    // Cleared when the panel is deleted.
    const CRAZPLiveMark& LiveMark() const { return m_liveMark; }

    // Layout steps
    void Collapse(CDC* pDC);
    // Takes the panel off its host: no rectangle for it or anything in it.
    void Hide();
    int GetContentWidth() const;
    int CompactColumn(CDC* pDC, int nLastIndex, int nCaptionHeight);
    void CenterColumn(int nFirst, int nLast, int nCaptionHeight);
    void CenterVertically(const CRect& rect);

protected:
    CString m_strName;
    CRect m_rect;
    int m_nTag;
    // kept: the category deletes its panels as it ends; a popup's copy names
    // its source's category, which ends only with the bar, after its popups.
    CRAZPRibbonCategory* m_pParent;
    // kept: the popup bar that shows this panel (a copy it deletes as it
    // ends, or a category's panel, which SetPopupHost sets back to NULL).
    CRAZPRibbonPanelMenuBar* m_pParentMenuBar;
    CArray<int, int> m_arWidths;
    int m_nCurrWidthIndex;
    int m_nFullWidth;
    int m_nRows;
    int m_nXMargin;
    int m_nYMargin;
    CRAZPRibbonDefaultPanelButton m_btnDefault;
    CRAZPRibbonLaunchButton m_btnLaunch;
    BOOL m_bShowCaption;
    BOOL m_bIsHighlighted;
    BOOL m_bIsCalcWidth;
    CRAZPRibbonElementWatch m_pHighlighted;  // forgets an element that is destroyed
    BOOL m_bAlignByColumn;
    BOOL m_bMenuMode;
    BOOL m_bCompactAll;
    BOOL m_bStretchLast;
    BOOL m_bWrapFirst;
    BOOL m_bWrapLast;
    CRect m_rectCaption;
    CRAZPRibbonElementWatch m_pPaletteButton;  // the gallery whose palette this is
    CRect m_rectMenuArea;
    CWnd* m_pScrollBar;  // kept: the popup bar's own scroll bar, cleared by its WM_DESTROY
    int m_nScrollOffset;
    CRAZPRibbonElementArray m_arElements;
    CRAZPLiveMark m_liveMark;

private:
    void DrawPalette(CDC* pDC);
    void LayoutByColumns(CDC* pDC, const CRect& rc, int nAvailW, int nAvailH, int nCaptionHeight, BOOL& bCollapsed);
    void LayoutByRows(CDC* pDC, const CRect& rc, int nAvailW, int& nAvailH, int nCaptionHeight, BOOL& bCollapsed);
    BOOL FindByProbe(BOOL bVertical, int nStart, int nCross, int nStep, CRAZPBaseRibbonElement*& pFound);
};
