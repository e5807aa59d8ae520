// The ribbon combo box: a text with a drop-down button whose list holds the
// item strings; combo boxes of one command keep one selection. The drop-down
// list is a popup menu whose items carry ids derived from their index.
#pragma once
#include "RAZPRibbonButton.h"
#include "../commandbars/RAZPPopupMenu.h"

class CRAZPRibbonComboBox;
class CRAZPRibbonComboEdit;
class CRAZPToolbarMenuButton;

// Command id of item i of a drop-down list, and back.
inline UINT RAZPComboItemID(int nIndex) { return (UINT)(-nIndex - 200); }
inline int RAZPComboItemIndex(UINT uiCmd) { return -(int)uiCmd - 200; }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPDropDownList : public CRAZPPopupMenu
{
public:
    explicit CRAZPDropDownList(CRAZPRibbonComboBox* pRibbonCombo = NULL);
    virtual ~CRAZPDropDownList();

    virtual void OnChooseItem(UINT uiCommandID) override;
    virtual BOOL OnDrawListItem(CDC* pDC, CRAZPToolbarMenuButton* pItem, BOOL bHighlight);
    virtual CSize OnGetListItemSize(CDC* pDC, CRAZPToolbarMenuButton* pItem, CSize sizeDefault);

    void AddString(LPCTSTR lpszText);
    int GetCurSel();
    int SetCurSel(int nIndex);
    BOOL Track(int x, int y, CWnd* pWndParent);
    // The edit that keeps the keyboard while the list is open: it gets the
    // list's navigation keys.
    void SetEditOwner(CWnd* pWndEdit) { m_hwndEditOwner = pWndEdit->GetSafeHwnd(); }
    // The combo box is being deleted: the list answers nothing more to it.
    void ForgetCombo()
    {
        m_pRibbonCombo = NULL;
        m_hwndEditOwner = NULL;
    }

protected:
    CMenu m_menu;
    int m_nCurSel;
    HWND m_hwndEditOwner;  // the edit is found anew from it: the combo box may replace its edit
    CRAZPRibbonComboBox* m_pRibbonCombo;  // kept: cleared by ForgetCombo, which the combo box's destructor calls
    HWND m_hwndDialogHost;  // the dialog or page the list registered with

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CRAZPRibbonComboBox : public CRAZPRibbonButton
{
    DECLARE_DYNCREATE(CRAZPRibbonComboBox)

public:
    CRAZPRibbonComboBox();
    CRAZPRibbonComboBox(UINT nID, BOOL bHasEditBox = FALSE, int nWidth = -1, LPCTSTR lpszLabel = NULL,
                        int nImage = -1);
    virtual ~CRAZPRibbonComboBox();

    // Added operations, in slot order.
    virtual int AddItem(LPCTSTR lpszItem, DWORD_PTR dwData = 0);
    virtual void OnSelectItem(int nItem);
    virtual void DropDownList();
    virtual void SpareOperation() {}
    virtual BOOL OnDrawDropListItem(CDC*, int, CRAZPToolbarMenuButton*, BOOL) { return FALSE; }
    virtual CSize OnMeasureDropListItem(CDC*, int, CRAZPToolbarMenuButton*, CSize) { return CSize(0, 0); }

    // Overrides.
    virtual BOOL IsHighlighted() const { return m_bHighlighted || m_bEditFocused; }
    virtual CSize GetRegularSize(CDC* pDC);
    // Its box is drawn whole in either form: the compact form is as large
    // (a quick access copy keeps the button's size).
    virtual CSize GetCompactSize(CDC* pDC);
    virtual void OnDraw(CDC* pDC);
    virtual void OnAfterChangeRect(CDC* pDC);
    virtual void OnLButtonDown(CPoint point);
    virtual void OnShow(BOOL bShow);
    virtual void Redraw();
    virtual void OnEnable(BOOL bEnable);
    virtual void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                              BOOL bHighlighted);
    virtual void CopyFrom(const CRAZPBaseRibbonElement& src);

    int FindItem(LPCTSTR lpszText) const;
    LPCTSTR GetItem(int nIndex) const;
    DWORD_PTR GetItemData(int nIndex) const;
    int GetCount() const { return (int)m_lstItems.GetCount(); }
    int GetCurSel() const { return m_nCurSel; }
    BOOL SelectItem(int nIndex);
    CString GetEditText() const { return m_strEdit; }
    CRAZPRibbonComboEdit* GetEditCtrl() const { return m_pWndEdit; }
    virtual CRAZPRibbonComboEdit* CreateEditCtrl(CWnd* pWndParent, DWORD dwEditStyle);
    void DestroyEditCtrl();
    int GetDropDownHeight() const { return m_nDropDownHeight; }
    void SetDropDownHeight(int nHeight) { m_nDropDownHeight = nHeight; }

    // What the edit part reports: its focus, its text (followed by the
    // sources of a copy), its move to another host.
    BOOL IsEditFocused() const { return m_bEditFocused; }
    void SetEditFocused(BOOL bFocused);
    void OnEditTextChanged(const CString& strText);
    void ForgetEditPlace() { m_rectEditCommand.SetRectEmpty(); }

private:
    BOOL m_bEditFocused;
    CString m_strEdit;
    // owned: made by CreateEditCtrl, let go of by DestroyEditCtrl (the
    // destructor), which deletes it once no message of its own runs.
    CRAZPRibbonComboEdit* m_pWndEdit;
    CStringList m_lstItems;
    CRect m_rectEditCommand;  // command part at the last placing of the edit
    CList<DWORD_PTR, DWORD_PTR> m_lstItemData;
    int m_nCurSel;
    int m_nWidth;
    BOOL m_bHasEditBox;
    int m_nDropDownHeight;
};

#pragma GCC diagnostic pop
