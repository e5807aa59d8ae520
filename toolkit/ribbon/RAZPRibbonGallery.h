// Ribbon label, palette icon and icon gallery: a line of text in a panel,
// one cell of a gallery, and the gallery that shows rows of icons, scrolls
// by rows, keeps one icon selected and drops down as a palette popup.
#pragma once
#include "RAZPRibbonButton.h"
#include "../core/RAZPToolBarImages.h"

class CRAZPRibbonIconGallery;

class CRAZPRibbonLabel : public CRAZPRibbonButton
{
    DECLARE_DYNCREATE(CRAZPRibbonLabel)

public:
    explicit CRAZPRibbonLabel(LPCTSTR lpszText = NULL);

    virtual BOOL IsTabStop() const { return FALSE; }
    virtual BOOL HasCommand() const { return FALSE; }
    virtual void OnLButtonUp(CPoint) {}
    virtual void OnDraw(CDC* pDC);
};

class CRAZPRibbonPaletteIcon : public CRAZPRibbonButton
{
    DECLARE_DYNCREATE(CRAZPRibbonPaletteIcon)

public:
    // Control icons: the index of the scroll-up, scroll-down and menu icon.
    enum { nScrollUp = -1, nScrollDown = -2, nMenu = -3 };

    explicit CRAZPRibbonPaletteIcon(CRAZPRibbonIconGallery* pOwner = NULL, int nIndex = 0);

    // On the quick access toolbar the gallery is a drop-down button.
    virtual CSize GetRegularSize(CDC* pDC);
    virtual CSize GetCompactSize(CDC* pDC) { return GetRegularSize(pDC); }
    virtual BOOL HasCommand() const { return TRUE; }
    virtual BOOL RepeatsWhileHeld(int) const { return m_nIndex == nScrollUp || m_nIndex == nScrollDown; }
    virtual BOOL OnRepeatClick();
    virtual void CopyFrom(const CRAZPBaseRibbonElement& src);
    virtual BOOL AddToQuickAccessToolbar(CRAZPRibbonQuickAccessBar& qat);
    virtual void OnLButtonDown(CPoint point);
    virtual void OnClick(CPoint pt);
    virtual void OnDraw(CDC* pDC);
    virtual CString GetToolTipText() const;

    int GetIndex() const { return m_nIndex; }
    CRAZPRibbonIconGallery* GetOwner() const;

private:
    int m_nIndex;
    // The gallery the icon shows an image of; a popup's copy forgets it when
    // the gallery is deleted while the popup stays.
    CRAZPRibbonElementWatchOf<CRAZPRibbonIconGallery> m_pOwner;
};

class CRAZPRibbonIconGallery : public CRAZPRibbonButton
{
    DECLARE_DYNCREATE(CRAZPRibbonIconGallery)

public:
    CRAZPRibbonIconGallery();
    // A gallery of the icons of a bitmap strip (cxIcon wide each, magenta
    // transparent), nIconsInRow to a row, nVisibleRows shown on the ribbon.
    CRAZPRibbonIconGallery(UINT nID, LPCTSTR lpszText, UINT uiImagesResID, int cxIcon, int nIconsInRow,
                           int nVisibleRows, int nSmallImageIndex = -1, int nLargeImageIndex = -1);
    virtual ~CRAZPRibbonIconGallery();

    // Operations the icons, panels and popups call.
    int GetRowHeight() const;
    void RepositionIcons();
    void OnClickPaletteIcon(CRAZPRibbonPaletteIcon* pIcon);
    void DrawPaletteIcon(CDC* pDC, CRAZPRibbonPaletteIcon* pIcon);
    // Prepares the icon strip for drawing, its light and shadow copies made
    // again first when they were made for another button-face colour.
    BOOL PrepareIcons(CRAZPImageDrawContext& ctx);
    void EndDrawIcons(CRAZPImageDrawContext& ctx) { m_imagesIcons.EndDrawImage(ctx); }

    // Element overrides.
    // On the quick access toolbar the gallery is a drop-down button.
    virtual CSize GetRegularSize(CDC* pDC);
    virtual CSize GetCompactSize(CDC* pDC) { return GetRegularSize(pDC); }
    virtual void OnAfterChangeRect(CDC* pDC);
    virtual void OnDraw(CDC* pDC);
    virtual CRAZPBaseRibbonElement* HitTest(CPoint point);
    virtual BOOL HasMenu() const { return TRUE; }
    virtual void OnShowPopupMenu();
    virtual void CopyFrom(const CRAZPBaseRibbonElement& src);
    virtual void SetParentCategory(CRAZPRibbonCategory* pCategory);
    // The icons are shown by the same popup menu bar as the gallery.
    virtual void SetParentMenu(CRAZPRibbonPanelMenuBar* pMenuBar);
    virtual void OnLButtonDown(CPoint point);
    virtual void OnShow(BOOL bShow);

    // Set-up and state.
    BOOL LoadIcons(UINT uiImagesResID, int cxIcon);
    void SetIcons(int nIconsInRow, int nVisibleRows);
    // A caption shown as a label row before icon nFirstIcon in the drop-down.
    void AddGroup(int nFirstIcon, LPCTSTR lpszCaption);
    int GetSelected() const { return m_nSelected; }
    // The image index of the selected icon, -1 when none is selected.
    int GetSelectedImage() const;
    int GetIconCount() const { return m_imagesIcons.GetCount(); }
    CSize GetIconSize() const { return m_imagesIcons.GetImageSize(); }
    CRAZPRibbonPaletteIcon* GetControlIcon(int nIndex) const;
    CRAZPRibbonPaletteIcon* GetIconByImage(int nImage) const;
    int GetCellMargin() const { return m_bNoIconMargins ? 0 : 4; }
    void SetNoIconMargins(BOOL bSet) { m_bNoIconMargins = bSet; }
    // Every icon element in order: palette, image and control icons.
    const CRAZPRibbonElementArray& GetIcons() const { return m_arIcons; }
    const CRAZPToolBarImages& GetIconImages() const { return m_imagesIcons; }
    // The face colour the strip's light and shadow copies were made for.
    COLORREF GetIconsFace() const { return m_clrIconsFace; }
    int GetFirstRow() const { return m_nFirstRow; }
    int GetMaxFirstRow() const { return m_nMaxFirstRow; }

protected:
    void RebuildIcons();
    void UpdateMaxFirstRow();
    // Checks the icon of an image alone and makes it the selection.
    void MarkSelectedImage(int nImage);
    void RemoveIcons();
    int ControlColumnWidth() const { return 15; }

private:
    CRAZPRibbonElementArray m_arIcons;
    CRAZPToolBarImages m_imagesIcons;
    // The button-face colour the strip's light and shadow copies were made
    // for; -1 before the first drawing.
    COLORREF m_clrIconsFace;
    int m_nIconsInRow;
    int m_nVisibleRows;
    BOOL m_bNoIconMargins;
    int m_nFirstRow;
    int m_nMaxFirstRow;
    int m_nSelected;
    CArray<int, int> m_arGroupFirst;
    CStringArray m_arGroupNames;
};
