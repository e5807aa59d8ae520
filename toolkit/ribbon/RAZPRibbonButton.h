// The clickable ribbon element: large or small image, label, optional
// description and drop-down (a menu handle or sub-item elements).
#pragma once
#include "RAZPBaseRibbonElement.h"

class CRAZPRibbonElementGroup;

// Draws menu glyph nGlyph in rect over its white shadow one pixel lower,
// gray when disabled, else black.
void RAZPDrawRibbonGlyph(CDC* pDC, int nGlyph, const CRect& rect, BOOL bDisabled);

class CRAZPRibbonButton : public CRAZPBaseRibbonElement
{
    DECLARE_DYNCREATE(CRAZPRibbonButton)

public:
    CRAZPRibbonButton();
    CRAZPRibbonButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex = -1, int nLargeImageIndex = -1);
    virtual ~CRAZPRibbonButton();

    // Base overrides
    virtual void SetText(LPCTSTR lpszText);
    virtual CString GetToolTipText() const;
    virtual void SetDescription(LPCTSTR lpszText);
    virtual CSize GetRegularSize(CDC* pDC);
    virtual CSize GetCompactSize(CDC* pDC);
    virtual CSize GetImageSize(int nType) const;
    virtual void DrawImage(CDC* pDC, int nType, CRect rectImage);
    virtual BOOL HasMenu() const { return m_hMenu != NULL || m_arSubItems.GetSize() > 0; }
    virtual void OnShowPopupMenu();
    virtual void SetParentCategory(CRAZPRibbonCategory* pCategory);
    virtual void CopyFrom(const CRAZPBaseRibbonElement& src);
    virtual void SetOriginal(CRAZPBaseRibbonElement* pOriginal);
    virtual int AddToListBox(CListBox* pWndListBox, BOOL bDeep);
    virtual void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                              BOOL bHighlighted);
    virtual void OnDraw(CDC* pDC);
    virtual void OnCalcTextSize(CDC* pDC);
    virtual void CleanUpSizes() { m_sizeTextRight = m_sizeTextBottom = CSize(0, 0); }
    virtual BOOL CanBeStretched() { return GetImageSize(0) != CSize(0, 0); }
    virtual void ClosePopupMenu();
    virtual CRAZPBaseRibbonElement* FindByID(UINT uiCmdID);
    virtual CRAZPBaseRibbonElement* FindByData(DWORD dwData);
    virtual void OnLButtonDown(CPoint point);
    virtual void OnLButtonUp(CPoint point);
    virtual void OnMouseMove(CPoint point);

    // Added operations
    virtual BOOL IsDefaultPanelButton() const { return FALSE; }
    virtual BOOL IsImageOnly() const { return FALSE; }
    virtual BOOL IsCommandAreaHighlighted() const { return m_bCommandAreaHighlighted && IsHighlighted(); }
    virtual BOOL IsMenuAreaHighlighted() const { return m_bMenuAreaHighlighted && IsHighlighted(); }
    virtual BOOL IsComboLook() const { return m_bComboLook; }
    virtual int DrawLabelText(CDC* pDC, const CString& strText, CRect rectText, UINT uiDTFlags);
    virtual void OnClick(CPoint point);
    virtual COLORREF OnFillBackground(CDC* pDC);
    virtual void OnDrawBorder(CDC* pDC);
    virtual int GetImageTextGap() const { return m_szMargin.cx; }

    CRect GetMenuRect() const { return m_rectMenu; }
    CRect GetCommandRect() const { return m_rectCommand; }
    BOOL IsMenuOnBottom() const { return m_bMenuOnBottom; }
    CSize GetTextRightSize() const { return m_sizeTextRight; }
    CSize GetTextBottomSize() const { return m_sizeTextBottom; }
    int GetImageIndex(BOOL bLarge) const { return bLarge ? m_nLargeImageIndex : m_nSmallImageIndex; }
    void SetImageIndex(int nIndex, BOOL bLarge)
    {
        (bLarge ? m_nLargeImageIndex : m_nSmallImageIndex) = nIndex;
    }
    // With a drop-down: separate command and menu parts (the default).
    BOOL IsSplit() const { return m_bSplit; }
    void SetSplit(BOOL bSplit) { m_bSplit = bSplit; }
    // Set by the panel menu bar while the button's open popup waits for its
    // close timer; the button then draws as not dropped down.
    BOOL IsPopupClosePending() const { return m_bPopupClosePending; }
    void SetPopupClosePending(BOOL bPending) { m_bPopupClosePending = bPending; }
    // The button takes ownership of the menu when bOwn is TRUE.
    void SetMenu(HMENU hMenu, BOOL bOwn = FALSE);
    void SetIcon(HICON hIcon) { m_hIcon = hIcon; }
    // The button owns the sub-item from now on.
    void AddSubItem(CRAZPBaseRibbonElement* pSubItem);
    int GetSubItemCount() const { return (int)m_arSubItems.GetSize(); }
    CRAZPBaseRibbonElement* GetSubItem(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_arSubItems.GetSize() ? m_arSubItems[nIndex] : NULL;
    }
    void RemoveAllSubItems();

protected:
    CSize m_sizeTextRight;
    CSize m_sizeTextBottom;
    int m_nSmallImageIndex;
    int m_nLargeImageIndex;
    HMENU m_hMenu;
    BOOL m_bRightAlignMenu;
    BOOL m_bSplit;
    int m_nMenuArrowMargin;
    BOOL m_bOwnsMenu;
    CSize m_szMargin;
    CRect m_rectMenu;
    CRect m_rectCommand;
    BOOL m_bMenuOnBottom;
    BOOL m_bMenuAreaHighlighted;
    BOOL m_bCommandAreaHighlighted;
    HICON m_hIcon;
    BOOL m_bComboLook;
    BOOL m_bPopupClosePending;
    BOOL m_bShowDescription;
    CRAZPRibbonElementArray m_arSubItems;

    // Flags that OnDraw changes for its drawing and gives back afterwards.
    struct SavedFlags
    {
        BOOL bDisabled;
        BOOL bHighlighted;
        BOOL bDroppedDown;
        BOOL bMenuAreaHighlighted;
        BOOL bCommandAreaHighlighted;
    };
    // What OnDraw shows: image type (0 large, 1 small, -1 none) or the
    // default placeholder, the label, the large form with the label below.
    struct ImageForm
    {
        int nType;
        BOOL bPlaceholder;
        BOOL bDrawText;
        BOOL bLarge;
        CSize size;
    };
    // Steps of OnDraw: the drawing state (a disabled button with a menu, a
    // closing popup, the keyboard focus), the split parts and the arrow's
    // place, the image form and place, the label beneath or beside the
    // image (the arrow moves under a one-line large label), the arrow.
    SavedFlags BeginDrawState();
    void EndDrawState(const SavedFlags& saved);
    CRect LayoutMenuParts();
    ImageForm ChooseImageForm() const;
    CRect PlaceImage(const ImageForm& form);
    void DrawLargeLabel(CDC* pDC, const CRect& rectImage, CRect& rectArrow);
    void DrawSideLabel(CDC* pDC, const CRect& rectImage, CSize sizeImage);
    void DrawMenuArrow(CDC* pDC, const CRect& rectArrow);

    // The first sub-item for which find answers an element, NULL when none.
    template <typename Find>
    CRAZPBaseRibbonElement* FindInSubItems(Find find) const;

    // The parent group when it has images of its own, else NULL.
    CRAZPRibbonElementGroup* GetImagesGroup() const;
    void DestroyOwnedMenu();
};
