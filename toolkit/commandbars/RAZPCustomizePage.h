// The commands page of the customize sheet: categories, their commands drawn
// with images, a description, and the drag of a command onto a toolbar.
#pragma once
#include <afxwin.h>
#include <afxdlgs.h>

class CRAZPToolbarButton;

// Owner-drawn list of command buttons; a press on the selected item drags a
// copy of its button.
class CButtonsTextList : public CListBox
{
public:
    CButtonsTextList();

    virtual void PreSubclassWindow() override;
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    int m_iButtonWidth;   // menu image width + 6
    int m_iButtonHeight;  // menu image height + 6
};

class CRAZPCustomizePage : public CPropertyPage
{
    DECLARE_DYNCREATE(CRAZPCustomizePage)

public:
    CRAZPCustomizePage();
    virtual ~CRAZPCustomizePage();

    void SetAllCommandsName(LPCTSTR lpszName) { m_strAllCommands = lpszName; }
    void ShowCommandDescription(CRAZPToolbarButton* pButton);
    CRAZPToolbarButton* GetSelectedCommand() const { return m_pSelButton; }

    CListBox m_wndCategory;
    CButtonsTextList m_wndCommandsList;
    CString m_strButtonDescription;

protected:
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;
    void OnCategoryChanged();
    void OnCommandChanged();
    DECLARE_MESSAGE_MAP()

    // The button whose description is shown. kept: one of the sheet's command copies (they outlive the page)
    CRAZPToolbarButton* m_pSelButton;
    CString m_strAllCommands;
};
