// The ribbon bar window: the application button, category tabs with their
// context captions, the bar-level element group and the active category's
// panels; its searches, layout, painting, mouse, wheel, tooltips and command
// update. The element group and the bar's own small elements live here too.
#pragma once
#include "RAZPRibbonCategory.h"
#include "../docking/RAZPBaseControlBar.h"
#include "../core/RAZPToolBarImages.h"
#include <afxcmn.h>

class CRAZPRibbonBar;
class CRAZPToolbarButton;
class CRAZPToolbarMenuButton;

// Registered once at start-up; the bar window's own messages.
extern const UINT RAZM_POSTRECALCLAYOUT;
extern const UINT RAZM_ON_CHANGE_RIBBON_CATEGORY;
// The bar's registry section name (nothing reads or writes it).
extern const CString g_strRAZPRibbonsSection;
extern const CString g_strRAZPRibbonsSectionEntry;

// The narrowest a tab becomes when the tabs do not fit their row.
const int nMinRibbonTabWidth = 24;
// The width no tab may exceed so that tabs of the given widths fit
// nAvailable pixels: the narrowest keep their widths, the others share the
// rest equally, never below nMinRibbonTabWidth. INT_MAX when all fit.
int RAZPRibbonTabWidthCap(const std::vector<int>& widths, int nAvailable);

// Default control id of the ribbon bar.
#define RAZP_IDW_RIBBON_BAR 0xE806

// A row of elements that belong to no panel: the bar-level group and the
// quick access toolbar.
class CRAZPRibbonElementGroup : public CRAZPBaseRibbonElement
{
    DECLARE_DYNCREATE(CRAZPRibbonElementGroup)

public:
    CRAZPRibbonElementGroup();
    virtual ~CRAZPRibbonElementGroup();

    using CRAZPBaseRibbonElement::GetImageSize;
    // The image size of the group's own image list, (0, 0) when it is empty.
    CSize GetImageSize() const;
    // Draws image nIndex of the group's own list for a member element.
    virtual void DrawImage(CDC* pDC, CRect rectImage, CRAZPBaseRibbonElement* pElem, int nIndex);
    void AddButton(CRAZPBaseRibbonElement* pElem);
    void RemoveAll();
    // Deletes the last element; FALSE when there is none.
    BOOL RemoveLast();
    int GetCount() const { return (int)m_arElements.GetSize(); }
    CRAZPBaseRibbonElement* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_arElements.GetSize() ? m_arElements[nIndex] : NULL;
    }

    virtual CSize GetRegularSize(CDC* pDC);
    virtual void OnDraw(CDC* pDC);
    virtual void OnAfterChangeRect(CDC* pDC);
    virtual CRAZPBaseRibbonElement* HitTest(CPoint point);
    virtual CRAZPBaseRibbonElement* FindByID(UINT uiCmdID);
    virtual void GetElementsByID(UINT uiCmdID, CRAZPRibbonElementArray& arElements);
    virtual void OnUpdateCmdUI(CRAZPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual void SetParentRibbonBar(CRAZPRibbonBar* pBar);
    virtual void OnShow(BOOL bShow);
    virtual BOOL HasCommand() const { return FALSE; }

    // The group's own image list (members draw their small image from it
    // when it holds any image).
    CRAZPToolBarImages& GetGroupImages() { return m_imagesGroup; }
    BOOL HasGroupImages() const { return m_imagesGroup.GetCount() > 0; }

protected:
    CRAZPRibbonElementArray m_arElements;
    CRAZPToolBarImages m_imagesGroup;

    // Places an element of the given size at x, centred vertically in the
    // group's rectangle; answers the x after it.
    int PlaceInRow(CRAZPBaseRibbonElement* pElem, CSize size, int x) const;
};

// Toolkit string: tooltip of the quick access customize button while some
// copies have no place.
#define IDS_RAZP_RIBBON_HIDDEN_ITEMS 16026

// The button at the end of the quick access toolbar: opens the copies that
// have no place, or the ribbon's context menu.
class CRAZPRibbonQuickAccessCustomizeButton : public CRAZPRibbonButton
{
    DECLARE_DYNCREATE(CRAZPRibbonQuickAccessCustomizeButton)

public:
    CRAZPRibbonQuickAccessCustomizeButton();
    virtual CString GetToolTipText() const;
    virtual CSize GetImageSize(int nType) const;
    virtual CSize GetRegularSize(CDC* pDC) { return GetCompactSize(pDC); }
    virtual CSize GetCompactSize(CDC* pDC);
    virtual BOOL HasMenu() const { return TRUE; }
    virtual void OnShowPopupMenu() { OnLButtonDown(m_rect.TopLeft()); }
    virtual void CopyFrom(const CRAZPBaseRibbonElement& src);
    virtual void OnDraw(CDC* pDC);
    virtual void OnLButtonDown(CPoint point);
    virtual void OnLButtonUp(CPoint) {}
    virtual BOOL HasCommand() const { return FALSE; }

    // The copies that have no place on the toolbar, then the button itself;
    // empty when every copy shows.
    const CRAZPRibbonElementArray& GetHidden() const { return m_arHidden; }

private:
    // The toolbar keeps the hidden list (UpdateHiddenList, ReplaceCommands).
    friend class CRAZPRibbonQuickAccessBar;

    CRAZPRibbonElementArray m_arHidden;
    CString m_strHiddenItemsTip;
};

// The quick access toolbar: copies of ribbon elements, separators and the
// customize button, always last.
class CRAZPRibbonQuickAccessBar : public CRAZPRibbonElementGroup
{
    DECLARE_DYNCREATE(CRAZPRibbonQuickAccessBar)

public:
    // Adds a copy of the element (acting on its source) before the
    // customize button.
    void Add(CRAZPBaseRibbonElement* pElem);
    // Deletes the first copy with the element's command.
    void Remove(CRAZPBaseRibbonElement* pElem);
    void UpdateHiddenList();
    void GetCommands(CList<UINT, UINT>& lstCommands) const;
    void ReplaceCommands(CRAZPRibbonBar* pBar, const CList<UINT, UINT>& lstCommands,
                         CRAZPRibbonQuickAccessCustomizeButton* pCustButton);
    CRAZPRibbonQuickAccessCustomizeButton* GetCustomizeButton() const;
    // Lays the copies out from the left of m_rect; the customize button
    // always gets its place.
    virtual void OnAfterChangeRect(CDC* pDC);
    // Copies that draw from pOld (a main category being replaced) draw from
    // pNew.
    void ReplaceCategory(const CRAZPRibbonCategory* pOld, CRAZPRibbonCategory* pNew);
    // The first commands (0 for a separator), for the customization's Reset.
    const CList<UINT, UINT>& GetDefaultCommands() const { return m_lstDefaultCommands; }

private:
    // A quick access copy of an element for the given ribbon bar, NULL when
    // its class cannot be created.
    static CRAZPBaseRibbonElement* MakeCopy(CRAZPBaseRibbonElement* pSrc, CRAZPRibbonBar* pBar);

    CList<UINT, UINT> m_lstDefaultCommands;
};

// The application button at the left end of the tab row: opens the main
// category's elements as a one-column popup.
class CRAZPRibbonMainButton : public CRAZPRibbonButton
{
    DECLARE_DYNCREATE(CRAZPRibbonMainButton)

public:
    CRAZPRibbonMainButton() {}
    virtual void OnDraw(CDC* pDC);
    virtual void OnLButtonDown(CPoint point);
    virtual void OnLButtonUp(CPoint) {}
    virtual BOOL HasMenu() const { return TRUE; }
    virtual void OnShowPopupMenu();
    virtual BOOL HasCommand() const { return FALSE; }
};

// The caption of a context above the tabs of its categories.
class CRAZPRibbonContextCaption : public CRAZPRibbonButton
{
    DECLARE_DYNCREATE(CRAZPRibbonContextCaption)

public:
    CRAZPRibbonContextCaption(LPCTSTR lpszName = NULL, UINT uiContextID = 0, int nColor = 0);
    virtual void OnDraw(CDC* pDC);
    virtual void OnLButtonDown(CPoint) {}
    virtual void OnLButtonUp(CPoint) {}
    virtual BOOL HasCommand() const { return FALSE; }
    UINT GetContextID() const { return m_uiContextID; }
    int GetColor() const { return m_nColor; }

private:
    UINT m_uiContextID;
    int m_nColor;
};

// A window button of a maximized MDI child at the end of the bar-level
// group: posts its system command to its target window.
class CRAZPRibbonCaptionButton : public CRAZPRibbonButton
{
    DECLARE_DYNCREATE(CRAZPRibbonCaptionButton)

public:
    CRAZPRibbonCaptionButton(UINT uiCmdID = 0, HWND hwndTarget = NULL);
    virtual CSize GetRegularSize(CDC* pDC);
    virtual CSize GetCompactSize(CDC* pDC) { return GetRegularSize(pDC); }
    virtual void OnDraw(CDC* pDC);
    virtual void OnLButtonUp(CPoint point);
    virtual CString GetToolTipText() const { return CString(); }

    HWND GetTargetWnd() const { return m_hwndTarget; }
    void SetTargetWnd(HWND hwndTarget) { m_hwndTarget = hwndTarget; }

private:
    HWND m_hwndTarget;
};

class CRAZPRibbonBar : public CRAZPBaseControlBar
{
    DECLARE_DYNAMIC(CRAZPRibbonBar)

public:
    CRAZPRibbonBar();
    virtual ~CRAZPRibbonBar();

    static CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(CRAZPRibbonBar); }

    // Creates the bar at the top of a toolkit frame (add it to the frame with
    // AddControlBar).
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = RAZP_IDW_RIBBON_BAR);

    // Set-up. Image strips are bitmap resources (magenta transparent) of
    // images of the given sizes; 0 for none.
    CRAZPRibbonCategory* AddCategory(LPCTSTR lpszName, UINT uiSmallImagesResID = 0, UINT uiLargeImagesResID = 0,
                                     CSize sizeSmall = CSize(16, 16), CSize sizeLarge = CSize(32, 32));
    CRAZPRibbonCategory* AddContextCategory(LPCTSTR lpszName, LPCTSTR lpszContextName, UINT uiContextID,
                                            int nContextColor, UINT uiSmallImagesResID = 0,
                                            UINT uiLargeImagesResID = 0, CSize sizeSmall = CSize(16, 16),
                                            CSize sizeLarge = CSize(32, 32));
    CRAZPRibbonCategory* AddMainCategory(LPCTSTR lpszName, UINT uiSmallImagesResID = 0, UINT uiLargeImagesResID = 0,
                                         CSize sizeSmall = CSize(16, 16), CSize sizeLarge = CSize(32, 32));
    // Adds an element to the bar-level group at the right end of the tab row.
    void AddToTabs(CRAZPBaseRibbonElement* pElem);
    BOOL SetActiveCategory(CRAZPRibbonCategory* pCategory);
    CRAZPRibbonCategory* GetActiveCategory() const { return m_pActiveCategory; }
    CRAZPRibbonCategory* GetMainCategory() const { return m_pMainCategory; }
    // The quick access toolbar's first commands (0 for a separator); read
    // back by the customization's Reset.
    void SetQuickAccessDefaultState(const CList<UINT, UINT>& lstCommands);
    void SetQuickAccessToolbarOnTop(BOOL bOnTop) { m_bQuickAccessToolbarOnTop = bOnTop; }
    void GetQuickAccessCommands(CList<UINT, UINT>& lstCommands) const { m_QAToolbar.GetCommands(lstCommands); }
    void SetQuickAccessCommands(const CList<UINT, UINT>& lstCommands);
    BOOL IsQuickAccessToolbarOnTop() const { return m_bQuickAccessToolbarOnTop && m_bQuickAccessOnTopAllowed; }
    // Marks a category as the one shown only in print preview (hidden now).
    void SetPrintPreviewCategory(CRAZPRibbonCategory* pCategory);
    // Shows or hides every category of a context; lays out.
    void ShowContextCategories(UINT uiContextID, BOOL bShow = TRUE);

    // Services the elements, popups and frames call.
    int GetCategoryCount() const { return (int)m_arCategories.GetSize(); }
    CRAZPRibbonCategory* GetCategory(int nIndex) const;
    int GetCategoryIndex(const CRAZPRibbonCategory* pCategory) const;
    void ShowCategory(int nIndex, BOOL bShow = TRUE);
    CRAZPBaseRibbonElement* FindByID(UINT uiCmdID, BOOL bVisibleOnly = TRUE);
    void GetElementsByID(UINT uiCmdID, CRAZPRibbonElementArray& arElements);
    BOOL GetContextName(UINT uiContextID, CString& strName) const;
    CRAZPRibbonContextCaption* FindContextCaption(UINT uiContextID) const;
    void PopTooltip();
    CRect GetCategoryAreaRect() const { return m_rectCategoryArea; }
    int GetCategoryHeight() const { return m_nCategoryHeight; }
    int GetTabsHeight() const { return m_nTabsHeight; }
    BOOL IsMinimized() const { return (m_dwState & 1u) != 0; }
    // Minimizes (only the tab row shows) or restores the ribbon.
    void SetMinimized(BOOL bMinimize);
    virtual BOOL ShowContextMenu(CWnd* pWnd, int x, int y, CRAZPBaseRibbonElement* pHit);
    // The element of the bar itself whose popup is open, NULL when none.
    virtual CRAZPBaseRibbonElement* GetDroppedDown();
    // The element under a point of the client area, NULL when none.
    CRAZPBaseRibbonElement* HitTest(CPoint point, BOOL bCheckActiveCategory = TRUE);
    CRAZPRibbonElementGroup& GetTabElements() { return m_TabElements; }
    CRAZPRibbonQuickAccessBar& GetQuickAccessToolbar() { return m_QAToolbar; }
    CRAZPRibbonMainButton& GetMainButton() { return m_MainButton; }
    // Handles one wheel turn over the bar: answers TRUE when it changed the
    // active category.
    BOOL OnWheel(int nDelta);
    // Forgets the widths of every panel (content or font changed) and lays out.
    void ForceRecalcLayout();
    // Clears the element-tracking pointers (the elements may go).
    void ResetTracking();
    // A popup of an element of the bar closed: the bar took no mouse moves
    // meanwhile, so with the cursor off the bar the highlight goes.
    void OnElementPopupClosed();
    CRAZPBaseRibbonElement* GetHighlightedElement() const { return m_pHighlighted; }
    CRAZPBaseRibbonElement* GetPressedElement() const { return m_pPressed; }

    // What the frames ask of the bar (RAZPRibbonBarFrameHooks.cpp).
    BOOL IsReplaceFrameCaption() const { return m_bReplaceFrameCaption; }
    CRAZPRibbonCategory* GetPrintPreviewCategory() const { return m_pPrintPreviewCategory; }
    virtual void SetPrintPreviewMode(BOOL bSet = TRUE);
    BOOL IsPrintPreviewMode() const { return m_bIsPrintPreview; }
    virtual void SetMaximizeMode(BOOL bMax, CWnd* pWnd = NULL);
    virtual void SetCaptionButtonsWnd(CWnd* pWnd);
    virtual BOOL DrawMenuImage(CDC* pDC, const CRAZPToolbarMenuButton* pMenuItem, const CRect& rectImage);

    // Control bar overrides.
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) override;
    virtual void AdjustLayout() override;
    virtual void DoPaint(CDC* pDC) override;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    virtual BOOL IsResizable() const override { return FALSE; }
    virtual BOOL HideInPrintPreview() const override { return FALSE; }

    // State read by the visual manager, the categories and the frames: the
    // minimized flag alone (no layout follows), the caption icon, the width
    // of the line between category tabs.
    void SetMinimizedFlag(BOOL bSet) { m_dwState = bSet ? (m_dwState | 1u) : (m_dwState & ~1u); }
    BOOL HasCaptionIcon() const { return (m_dwState & 2u) != 0; }
    int GetSeparatorWidth() const { return m_nSeparatorWidth; }

protected:
    DWORD m_dwState;          // bit 0: minimized (tabs filled only when dropped down); bit 1: caption icon
    int m_nSeparatorWidth;    // width of the line between category tabs
    BOOL m_bFrameCaption;
    BOOL m_bReplaceFrameCaption;

    CArray<CRAZPRibbonCategory*, CRAZPRibbonCategory*> m_arCategories;
    CRAZPRibbonCategory* m_pMainCategory;  // owned: replaced by AddMainCategory, deleted by the destructor
    // kept: one of m_arCategories, which end only with the bar.
    CRAZPRibbonCategory* m_pPrintPreviewCategory;
    // kept: one of m_arCategories; the destructor clears it before deleting them.
    CRAZPRibbonCategory* m_pActiveCategory;
    // kept: one of m_arCategories, the one active before print preview showed.
    CRAZPRibbonCategory* m_pActiveCategorySaved;
    CArray<int, int> m_arVisibleCategoriesSaved;
    CArray<CRAZPRibbonContextCaption*, CRAZPRibbonContextCaption*> m_arContextCaptions;
    CRAZPRibbonQuickAccessBar m_QAToolbar;
    CRAZPRibbonElementGroup m_TabElements;
    int m_nSystemButtonsNum;
    BOOL m_bMaximizeMode;
    BOOL m_bIsPrintPreview;
    BOOL m_bQuickAccessToolbarOnTop;
    BOOL m_bQuickAccessOnTopAllowed;
    BOOL m_bForceRedraw;
    BOOL m_bTimer1;
    // The element under the mouse and the one pressed; each forgets its
    // element when the element is destroyed.
    CRAZPRibbonElementWatch m_pHighlighted;
    CRAZPRibbonElementWatch m_pPressed;
    CToolTipCtrl* m_pToolTip;  // owned: made on WM_CREATE, deleted on WM_DESTROY
    CRect m_rectCategoryArea;
    CRAZPRibbonMainButton m_MainButton;
    int m_nTabsHeight;
    int m_nQuickAccessHeight;  // the toolbar's row, above the tabs or below the panels
    int m_nCaptionHeight;
    int m_nCategoryHeight;
    BOOL m_bTracked;
    BOOL m_bRepeated;
    BOOL m_bPressedInRow;     // the pressed element lies in the tab row or the quick access row

    // Timer of the repeated click while an element that repeats stays pressed.
    enum { idTimerRepeat = 1 };

    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Lays out the rows and the active category; FALSE when the elements'
    // hooks destroyed the bar meanwhile.
    BOOL RecalcRibbonLayout();
    void OnMouseMoveBar(UINT nFlags, CPoint point);
    void OnLButtonDownBar(CPoint point);
    void OnLButtonUpBar(CPoint point);
    void OnMouseLeaveBar();
    void SetHighlighted(CRAZPBaseRibbonElement* pElem, CPoint point);
    void OpenCategoryPopup(CRAZPRibbonCategory* pCategory);
    BOOL OnNeedToolTipText(NMHDR* pNMH, LRESULT* pResult);
    void CreateBarToolTip();
    void UpdateToolTipRect();
    CFont* SelectBarFont(CDC& dc);
};
