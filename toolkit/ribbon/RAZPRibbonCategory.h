// One tab page of the ribbon: panels side by side plus elements of its own,
// its image lists, its tab and context, its searches, activation, layout,
// painting and mouse handling (the same code serves the bar and a popup that
// shows the whole category).
#pragma once
#include "../core/RAZPToolBarImages.h"
#include "RAZPRibbonButton.h"
#include <afxcmn.h>
#include <vector>

class CRAZPRibbonBar;
class CRAZPRibbonPanel;
class CRAZPRibbonCategory;

// The category's tab on the ribbon bar: an element whose rectangle and
// highlighted/pressed flags the visual manager reads.
class CRAZPRibbonTab : public CRAZPRibbonButton
{
    DECLARE_DYNCREATE(CRAZPRibbonTab)

public:
    CRAZPRibbonTab() {}
    virtual CSize GetRegularSize(CDC* pDC);
    virtual void OnDraw(CDC* pDC);
    virtual void OnLButtonDown(CPoint) {}
    virtual void OnLButtonUp(CPoint) {}
    virtual BOOL HasCommand() const { return FALSE; }
    virtual CString GetToolTipText() const { return CString(); }
};

// Picks, for each panel, an index into its widths list (widest first,
// collapsed width last) so that the panels fit nAvailable pixels with nGap
// pixels between them: all start widest; while they do not fit, the
// right-most of the panels with the smallest index that can still shrink
// steps down. Answers the indexes; the panels may still not fit when every
// panel is collapsed.
std::vector<int> RAZPFitRibbonPanels(const std::vector<std::vector<int>>& widths, int nAvailable, int nGap);

class CRAZPRibbonCategory : public CObject
{
    DECLARE_DYNAMIC(CRAZPRibbonCategory)

public:
    CRAZPRibbonCategory(CRAZPRibbonBar* pBar = NULL, LPCTSTR lpszName = NULL);
    virtual ~CRAZPRibbonCategory();

    // Searches and activation.
    int GetMaxHeight(CDC* pDC);
    CRAZPRibbonPanel* HitTestPanel(CPoint point) const;
    CRAZPBaseRibbonElement* HitTest(CPoint point, BOOL bCheckCaption = FALSE) const;
    CRAZPRibbonPanel* HighlightPanel(CRAZPRibbonPanel* pPanel, CPoint point);
    CRAZPBaseRibbonElement* FindByID(UINT uiCmdID, BOOL bPanelsOnly = FALSE) const;
    void GetElementsByID(UINT uiCmdID, CRAZPRibbonElementArray& arElements) const;
    void GetElements(CRAZPRibbonElementArray& arElements) const;
    CRAZPRibbonPanel* FindPanelWithElement(const CRAZPBaseRibbonElement* pElement) const;
    CRAZPBaseRibbonElement* GetDroppedDown() const;
    void ShowElements(BOOL bShow = TRUE);
    void SetActive(BOOL bActive = TRUE);

    // Virtual operations of a host (the bar or a popup that shows the
    // category), in client coordinates of that host.
    virtual CRAZPBaseRibbonElement* OnLButtonDown(CPoint point);
    virtual void OnMouseMove(CPoint point);
    virtual void OnLButtonUp(CPoint point);
    virtual void OnUpdateCmdUI(CRAZPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual void OnDrawMenuBorder(CDC* pDC, CRAZPRibbonPanelMenuBar* pMenuBar);
    // Lays the panels out side by side in m_rect (collapsing them as needed).
    virtual void RecalcLayout(CDC* pDC);
    virtual void OnDraw(CDC* pDC);

    // Set-up.
    CRAZPRibbonPanel* AddPanel(LPCTSTR lpszName, HICON hIcon = NULL);
    CRAZPRibbonPanel* AddPanel(CRAZPRibbonPanel* pPanel);
    // Adds an element shown in no panel; the category owns it.
    void AddHidden(CRAZPBaseRibbonElement* pElem);
    int GetPanelCount() const { return (int)m_arPanels.GetSize(); }
    CRAZPRibbonPanel* GetPanel(int nIndex) const;
    void RemovePanels();
    // Forgets the panels' widths (content or font changed).
    void ResetWidths();

    // The large (bLarge TRUE) and small image lists. Loads a strip of images
    // of the given size from a bitmap resource; magenta is transparent.
    BOOL LoadImages(BOOL bLarge, UINT uiBmpResID, CSize sizeImage);
    CRAZPToolBarImages& GetImages(BOOL bLarge) { return bLarge ? m_LargeImages : m_SmallImages; }
    int GetImageCount(BOOL bLarge) const;
    // The image size of the large or the small list; (0, 0) when it is empty.
    CSize GetImageSize(BOOL bLarge) const;
    void DrawImage(CDC* pDC, BOOL bLarge, int nIndex, CRect rect, BOOL bDisabled = FALSE);

    CRAZPRibbonBar* GetParentRibbonBar() const { return m_pParentRibbonBar; }
    LPCTSTR GetName() const { return m_strName; }
    BOOL IsActive() const { return m_bActive; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
    UINT GetContextID() const { return m_uiContextID; }
    int GetContextColor() const { return m_nContextColor; }
    void SetContext(UINT uiContextID, int nContextColor)
    {
        m_uiContextID = uiContextID;
        m_nContextColor = nContextColor;
    }
    CRect GetRect() const { return m_rect; }
    // The panels' area in the host's client coordinates (RecalcLayout lays
    // them out in it).
    void SetRect(const CRect& rect) { m_rect = rect; }
    CRect GetTabRect() const { return m_Tab.GetRect(); }
    CRAZPRibbonTab& GetTab() { return m_Tab; }
    CWnd* GetHostWnd() const;
    // Shows the category in a popup's bar (NULL: back on the ribbon bar).
    void SetPopupHost(CRAZPRibbonPanelMenuBar* pMenuBar);
    // The popup that shows the whole category, NULL on the bar.
    CWnd* GetPopupWnd() const { return m_pPopupWnd; }
    // Only the window the category is drawn for (a panel popup draws its
    // frame as the category's); SetPopupHost moves the panels too.
    void SetPopupWnd(CWnd* pWnd) { m_pPopupWnd = pWnd; }

    // Cleared when the category is deleted.
    const CRAZPLiveMark& LiveMark() const { return m_liveMark; }

private:
    CString m_strName;
    BOOL m_bActive;
    CArray<CRAZPRibbonPanel*, CRAZPRibbonPanel*> m_arPanels;
    CRAZPRibbonBar* m_pParentRibbonBar;  // kept: the bar deletes its categories as it ends
    // kept: the popup bar that shows the whole category (NULL on the bar)
    // clears it as it ends; the category tells it when it goes first.
    CWnd* m_pPopupWnd;
    CRAZPRibbonTab m_Tab;    // its rectangle is the tab rectangle; its two flags the tab state
    UINT m_uiContextID;
    int m_nContextColor;     // 1 to 7, 0 for none
    CRAZPToolBarImages m_LargeImages;
    CRAZPToolBarImages m_SmallImages;
    CRAZPRibbonElementArray m_arElements;  // own elements, in no panel
    BOOL m_bVisible;
    CRect m_rect;            // the panels' area in the host's client coordinates
    CRAZPRibbonPanel* m_pHighlightedPanel;  // kept: one of m_arPanels; RemovePanels clears it
    CRAZPLiveMark m_liveMark;

    // Shows or hides every panel's elements; FALSE when the category went.
    BOOL ShowPanels(BOOL bShow);
};
