// Customization of the ribbon's quick access toolbar: a property sheet with
// one page (categories, their commands, the toolbar's commands and its
// position), and the owner-drawn command lists it uses.
#pragma once
#include "../core/RAZPButton.h"
#include "../core/RAZPPropertyPage.h"
#include "../core/RAZPPropertySheet.h"
#include "RAZPBaseRibbonElement.h"

class CRAZPRibbonBar;
class CRAZPRibbonCategory;

// Control ids of the customize page's template.
enum
{
    RAZP_IDD_RIBBON_CUSTOMIZE = 17074,
    RAZP_IDC_RIBBON_ADD = 17075,
    RAZP_IDC_RIBBON_REMOVE = 16646,
    RAZP_IDC_RIBBON_COMMANDS = 16641,
    RAZP_IDC_RIBBON_CATEGORIES = 16601,
    RAZP_IDC_RIBBON_QAT = 17077,
    RAZP_IDC_RIBBON_UP = 17025,
    RAZP_IDC_RIBBON_DOWN = 17026,
    RAZP_IDC_RIBBON_SHOW_BELOW = 17078,
    RAZP_IDC_RIBBON_RESET = 16613,
    RAZP_IDC_RIBBON_KEYBOARD = 17079,
};

class CRAZPRibbonCommandsListBox : public CListBox
{
    DECLARE_DYNAMIC(CRAZPRibbonCommandsListBox)

public:
    explicit CRAZPRibbonCommandsListBox(CRAZPRibbonBar* pRibbonBar);
    virtual ~CRAZPRibbonCommandsListBox();

    void FillFromArray(const CRAZPRibbonElementArray& arElements, BOOL bDeep);
    void FillFromIDs(const CList<UINT, UINT>& lstCommands, BOOL bDeep);
    void FillFromCategory(CRAZPRibbonCategory* pCategory);
    CRAZPBaseRibbonElement* GetSelected() const;
    CRAZPBaseRibbonElement* GetElement(int nIndex) const;
    int FindCommand(UINT uiCmd) const;
    BOOL AddCommand(CRAZPBaseRibbonElement* pElem, BOOL bSelect = TRUE, BOOL bDeep = TRUE);

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

    // The width of the image column the items are drawn with.
    int GetTextOffset() const { return m_nTextOffset; }

private:
    // kept: the bar being customized; the dialog runs modally over the bar's
    // frame, which the bar ends with.
    CRAZPRibbonBar* m_pRibbonBar;
    int m_nTextOffset;
};

class CRAZPRibbonCustomizePage : public CRAZPPropertyPage
{
    DECLARE_DYNCREATE(CRAZPRibbonCustomizePage)

public:
    explicit CRAZPRibbonCustomizePage(CRAZPRibbonBar* pRibbonBar = NULL);
    virtual ~CRAZPRibbonCustomizePage();

    // Category of a combo index: the main category first when there is one.
    static CRAZPRibbonCategory* CategoryFromIndex(CRAZPRibbonBar* pBar, int nIndex);

protected:
    CButton m_wndAdd;
    CButton m_wndRemove;
    CRAZPRibbonCommandsListBox m_wndCommandsList;
    CComboBox m_wndCategoryCombo;
    CRAZPRibbonCommandsListBox m_wndQATList;
    CRAZPButton m_wndUp;
    CRAZPButton m_wndDown;
    int m_nCategory;
    BOOL m_bQAToolbarOnBottom;
    // kept: the bar being customized; the sheet runs modally over the bar's
    // frame, which the bar ends with.
    CRAZPRibbonBar* m_pRibbonBar;

    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;
    virtual void OnOK() override;

    void OnSelEndOkCategory();
    void OnSelChangeCommands();
    void OnAdd();
    void OnSelChangeQAT();
    void OnRemove();
    void OnUp();
    void OnDown();
    // The Reset button (the sheet's Cancel runs the page's OnReset).
    void OnResetCommands();
    void OnKeyboard();
    void Move(BOOL bUp);
    void UpdateAddButton();
    void UpdateMoveButtons();
    DECLARE_MESSAGE_MAP()
};

class CRAZPRibbonCustomize : public CRAZPPropertySheet
{
    DECLARE_DYNAMIC(CRAZPRibbonCustomize)

public:
    CRAZPRibbonCustomize(CWnd* pWndParent, CRAZPRibbonBar* pRibbonBar);
    virtual ~CRAZPRibbonCustomize();

    CRAZPRibbonCustomizePage* GetPage() const { return m_pPage; }

protected:
    CRAZPRibbonCustomizePage* m_pPage;  // owned: made by the constructor, deleted by the destructor
};
