// The least of the ribbon bar window and of the category that ribbon
// elements and panels call: the bar's state read by the visual manager, the
// element whose popup is open, the tooltip; the category's bar, panels and
// image lists.
#pragma once
#include "RAZPBaseRibbonElement.h"
#include "../docking/RAZPBaseControlBar.h"
#include <afxcmn.h>

class CRAZPToolbarMenuButton;

class CRAZPRibbonBar : public CRAZPBaseControlBar
{
    DECLARE_DYNAMIC(CRAZPRibbonBar)

public:
    CRAZPRibbonBar();
    virtual ~CRAZPRibbonBar();

    // The element of the bar itself whose popup is open, NULL when none.
    virtual CRAZPBaseRibbonElement* GetDroppedDown() { return NULL; }
    // Hides the bar's tooltip.
    void PopTooltip() {}

    DWORD m_dwState;          // bit 0: tabs filled only on their own answer; bit 1: caption icon
    int m_nSeparatorWidth;    // width of the line between category tabs
    BOOL m_bFrameCaption;
    BOOL m_bReplaceFrameCaption;

    // What the frames ask of the bar (RAZPRibbonBarFrameHooks.cpp).
    BOOL IsReplaceFrameCaption() const { return m_bReplaceFrameCaption; }
    CRAZPRibbonCategory* GetPrintPreviewCategory() const { return m_pPrintPreviewCategory; }
    virtual void SetPrintPreviewMode(BOOL bSet = TRUE);
    BOOL IsPrintPreviewMode() const { return m_bPrintPreviewMode; }
    virtual void SetMaximizeMode(BOOL bMax, CWnd* pWnd = NULL);
    virtual void SetCaptionButtonsWnd(CWnd* pWnd);
    virtual BOOL DrawMenuImage(CDC* pDC, const CRAZPToolbarMenuButton* pMenuItem, const CRect& rectImage);
    CRAZPRibbonCategory* m_pPrintPreviewCategory = NULL;  // not owned here
    BOOL m_bPrintPreviewMode = FALSE;
    BOOL m_bMaximizeMode = FALSE;
    HWND m_hwndCaptionButtons = NULL;  // the MDI child whose window buttons the bar shows
};

class CRAZPRibbonCategory : public CObject
{
    DECLARE_DYNAMIC(CRAZPRibbonCategory)

public:
    CRAZPRibbonCategory(CRAZPRibbonBar* pBar = NULL, LPCTSTR lpszName = NULL);
    virtual ~CRAZPRibbonCategory();

    CRAZPRibbonBar* GetParentRibbonBar() const { return m_pParentRibbonBar; }
    // Adds a panel that the category owns from now on.
    CRAZPRibbonPanel* AddPanel(CRAZPRibbonPanel* pPanel);
    int GetPanelCount() const { return (int)m_arPanels.GetSize(); }
    CRAZPRibbonPanel* GetPanel(int nIndex) const;
    CRAZPRibbonPanel* FindPanelWithElement(const CRAZPBaseRibbonElement* pElement) const;
    CRAZPBaseRibbonElement* GetDroppedDown() const;

    // Image lists: type 0 large, 1 small.
    CImageList& GetImages(int nType) { return nType == 0 ? m_LargeImages : m_SmallImages; }
    int GetImageCount(int nType) const;
    CSize GetImageSize(int nType) const;
    void DrawImage(CDC* pDC, int nType, int nIndex, CRect rect);

    int GetContextColor() const { return m_nContextColor; }

    CString m_strName;
    CRAZPRibbonBar* m_pParentRibbonBar;
    int m_nContextColor;  // 1 to 7, 0 for none

protected:
    CArray<CRAZPRibbonPanel*, CRAZPRibbonPanel*> m_arPanels;
    CImageList m_LargeImages;
    CImageList m_SmallImages;
};
