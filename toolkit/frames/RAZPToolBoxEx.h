// The toolbox: a tasks pane in another look whose groups each host one page
// of tool items shown as a list or as an icon grid.
#pragma once
#include "RAZPControlBar.h"
#include "RAZPTasksPane.h"
#include "RAZPToolBarImages.h"

class CRAZPToolBoxEx;
class CRAZPToolBoxPage;
class CRAZPBaseTabWnd;

// A tab-based toolbox bar whose tabs hold toolbox pages (for example an
// outlook bar that also implements this). The toolkit makes none: a program's
// bar implements it and sets the page's m_pControlBar when it adds the page.
class CRAZPToolBoxTabContainer
{
public:
    virtual ~CRAZPToolBoxTabContainer() = default;
    // The tab window whose tabs hold the pages.
    virtual CRAZPBaseTabWnd* GetToolBoxTabWnd() const = 0;
    // An item (nItem) of the page in tab nTab was clicked.
    virtual void OnClickTool(int nTab, int nItem) = 0;
    // The context menu of a page at a screen point, on an item (-1: none);
    // TRUE when the container showed one.
    virtual BOOL OnShowToolBoxMenu(CPoint point, CRAZPToolBoxPage* pPage, int nItem) = 0;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPToolBoxButton : public CObject
{
    DECLARE_DYNCREATE(CRAZPToolBoxButton)

public:
    CRAZPToolBoxButton();
    virtual ~CRAZPToolBoxButton() {}
    virtual void OnDraw(CDC* pDC);

    CString m_strText;
    BOOL m_bIsHighlighted;
    BOOL m_bIsChecked;
    CRect m_rect;
    UINT m_uiID;            // tooltip tool id and lookup key
    int m_iImageIndex;
    CRAZPToolBoxPage* m_pPage;  // kept: the page that deletes its buttons as it ends
};

class CRAZPToolBoxPage : public CRAZPControlBar
{
    DECLARE_DYNCREATE(CRAZPToolBoxPage)

public:
    enum { ToolBoxPageMode_Default = 0, ToolBoxPageMode_Images = 1 };

    CRAZPToolBoxPage();
    virtual ~CRAZPToolBoxPage();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RepositionContents() override;
    void DoPaint(CDC* pDC) override;
    BOOL IsShownInBarsMenu() const override { return FALSE; }
    BOOL ShowDockingStateMenu(int, int) override { return FALSE; }
    virtual int HitTestItem(CPoint point) const;

    // Items.
    BOOL SetImages(HBITMAP hbmpImages, CSize sizeImage, COLORREF clrTransparent = RGB(255, 0, 255));
    BOOL SetImages(UINT uiBmpResID, int nImageWidth, COLORREF clrTransparent = RGB(255, 0, 255));
    int AddButton(LPCTSTR lpszText, int iImage = -1, CRuntimeClass* pButtonClass = NULL);
    int GetButtonCount() const { return (int)m_arButtons.GetSize(); }
    CRAZPToolBoxButton* GetButton(int i) const;
    CRAZPToolBoxButton* FindItem(UINT uiID) const;
    void SetMode(int nMode);
    int GetMode() const { return m_nMode; }
    CSize GetImageSize() const { return m_sizeImage; }
    CRAZPToolBarImages& GetImages() { return m_Images; }

    int GetNeededHeight() const;
    BOOL SelectItem(int nItem);
    int GetSelected() const { return m_nCheckedButton; }
    int GetHighlighted() const { return m_nHighlightedButton; }
    void HighlightItem(int nItem);
    void RedrawItem(int nItem);
    void SetScrollOffset(int nScrollOffset);
    void RepositionItems();
    int GetFirstVisibleRow() const { return m_nScrollValue; }
    int GetRowsBelow() const { return m_nVertScrollBottom; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

    CArray<CRAZPToolBoxButton*, CRAZPToolBoxButton*> m_arButtons;
    CSize m_sizeImage;
    int m_nCheckedButton;
    int m_nHighlightedButton;
    // The tab container holding the page, NULL when none. kept: the page is its child window and deletes
    // itself as its window ends, with the container's.
    CRAZPToolBoxTabContainer* m_pControlBar;
    CRAZPToolBoxEx* m_pToolBox;  // kept: as above, with the tool box's window
    int m_nScrollValue;
    int m_nVertScrollBottom;
    CRAZPToolBarImages m_Images;
    int m_nMode;
    CToolTipCtrl* m_pToolTip;  // owned: made by CRAZPToolTipFactory, deleted in OnDestroy
    COLORREF m_clrImagesFace;      // button face the light and shadow copies were made for

    // The index of the container's tab that holds the page, -1 when none.
    int GetContainerTab() const;

protected:
    int RowHeight() const;
    int CellWidth() const;

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnNcDestroy();
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    void OnContextMenu(CWnd* pWnd, CPoint point);
    BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CRAZPToolBoxEx : public CRAZPTasksPane
{
    DECLARE_DYNCREATE(CRAZPToolBoxEx)

public:
    CRAZPToolBoxEx();
    virtual ~CRAZPToolBoxEx();

    DWORD GetDockingMode() const override { return CRAZPBaseControlBar::GetDockingMode(); }
    void RepositionContents() override;
    BOOL IsToolBox() const override { return TRUE; }
    void OnFillBackground(CDC* pDC, CRect rectFill) override;
    void SetTaskWindowScrollOffset(HWND hwnd, int nOffset) override;
    virtual int OnClickTool(int nPage, int nIndex);
    virtual BOOL OnShowToolBoxMenu(CPoint point, CRAZPToolBoxPage* pPage, int nHit);

    // Adds a page (a group with one page window) and returns its index, -1
    // on failure. The item texts are separated by '\n'.
    int AddToolsPage(LPCTSTR lpszPageName, HBITMAP hbmpImages, CSize sizeImage, LPCTSTR lpszItemsNames,
                     int nMode = CRAZPToolBoxPage::ToolBoxPageMode_Default,
                     CRuntimeClass* pPageClass = NULL, CRuntimeClass* pButtonClass = NULL);
    int AddToolsPage(LPCTSTR lpszPageName, UINT uiBmpResID, int nImageWidth, LPCTSTR lpszItemsNames,
                     int nMode = CRAZPToolBoxPage::ToolBoxPageMode_Default,
                     CRuntimeClass* pPageClass = NULL, CRuntimeClass* pButtonClass = NULL);

    int GetPageCount() const;
    CRAZPToolBoxPage* GetPage(int nPage) const;
    int GetPageNumber(CRAZPToolBoxPage* pPage) const;
    // The selected item of a page and the page holding it, -1 when none.
    int GetLastClickedTool(int& nClickedPage) const;

protected:
    CRAZPToolBoxPage* CreatePage(LPCTSTR lpszPageName, int nMode, CRuntimeClass* pPageClass, int& nGroup);
    int FinishPage(CRAZPToolBoxPage* pPage, int nGroup, LPCTSTR lpszItemsNames, CRuntimeClass* pButtonClass);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
