// A toolbar button that hosts a combo box. Items, item data, selection and
// text live in the button so that it can be copied, archived and re-created
// on any bar; the combo control exists only while the button sits on a bar
// window. The combo itself stays hidden and supplies the drop-down list; the
// button draws the flat combo and, for the editable style, places a
// CRAZPComboEdit over it. Every copy of the command follows the others.
#pragma once
#include "RAZPToolbarButton.h"

class CRAZPToolbarComboBoxButton;

class CRAZPComboEdit : public CEdit
{
public:
    explicit CRAZPComboEdit(CRAZPToolbarComboBoxButton& combo);

    virtual BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CRAZPToolbarComboBoxButton& m_combo;
    BOOL m_bTracked;

    void OnKillFocus(CWnd* pNewWnd);
    BOOL OnChange();
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPToolbarComboBoxButton : public CRAZPToolbarButton
{
    friend class CRAZPComboEdit;
    DECLARE_SERIAL(CRAZPToolbarComboBoxButton)

public:
    CRAZPToolbarComboBoxButton();
    CRAZPToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWNLIST,
                               int iWidth = 0);
    virtual ~CRAZPToolbarComboBoxButton();

    // Overrides, in slot order.
    virtual void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const CRAZPToolbarButton& src) override;
    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE,
                        BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    virtual BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    virtual void OnChangeParentWnd(CWnd* pWndParent) override;
    virtual BOOL ExportToMenuButton(CRAZPToolbarMenuButton& menuButton) const override;
    virtual void OnMove() override;
    virtual void OnSize(int iSize) override;
    virtual HWND GetHwnd() override;
    virtual BOOL CanBeStretched() const override { return TRUE; }
    virtual BOOL NotifyCommand(int iNotifyCode) override;
    virtual void OnAddToCustomizePage() override;
    virtual HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor) override;
    virtual void OnGlobalFontsChanged() override;
    virtual int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    virtual void Show(BOOL bShow) override;
    virtual void SetStyle(UINT nStyle) override;
    virtual void EnableWindow(BOOL bEnable = TRUE) override;
    virtual BOOL IsWindowVisible() override;
    virtual BOOL IsOwnerOf(HWND hwnd) override;
    virtual BOOL HasFocus() const override;
    virtual BOOL OnUpdateToolTip(CWnd* pWndParent, int iButtonIndex, CToolTipCtrl& wndToolTip,
                                 CString& str) override;

    // Own virtual operations, in slot order.
    virtual int AddItem(LPCTSTR lpszItem, DWORD_PTR dwData = 0);
    virtual int AddSortedItem(LPCTSTR lpszItem, DWORD_PTR dwData = 0);
    virtual CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect);
    virtual CRAZPComboEdit* CreateEdit(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle);
    virtual CEdit* GetEditCtrl() { return m_pWndEdit; }
    virtual void OnDataRestored() {}
    virtual void ClearData() {}
    virtual int Compare(LPCTSTR lpszItem1, LPCTSTR lpszItem2);
    virtual CString GetPrompt() const { return CString(); }

    // Non-virtual operations.
    int FindItem(LPCTSTR lpszText) const;
    int GetCount() const { return (int)m_lstItems.GetCount(); }
    LPCTSTR GetItem(int iIndex = -1) const;
    DWORD_PTR GetItemData(int iIndex = -1) const;
    BOOL SelectItem(int iIndex, BOOL bNotify = TRUE);
    void SetHotEdit(BOOL bHot = TRUE);
    CComboBox* GetComboBox() const { return m_pWndCombo; }
    LPCTSTR GetText() const { return m_strEdit; }
    int GetCurSel() const { return m_iSelIndex; }
    int GetWidth() const { return m_iWidth; }
    DWORD GetComboStyle() const { return m_dwStyle; }
    const CRect& GetComboRect() const { return m_rectCombo; }
    const CRect& GetDropButtonRect() const { return m_rectButton; }
    BOOL IsHorizontal() const { return m_bHorz; }
    void SetDropDownHeight(int nHeight) { m_nDropDownHeight = nHeight; }
    void SetContextMenuID(UINT uiID) { m_uiMenuResID = uiID; }
    UINT GetContextMenuID() const { return m_uiMenuResID; }

    // Fields, in order.
    DWORD m_dwStyle;
    CComboBox* m_pWndCombo;     // owned: made by CreateCombo, deleted by OnChangeParentWnd and the destructor
    CRAZPComboEdit* m_pWndEdit;  // owned: made by CreateEdit, deleted with the combo
    CStringList m_lstItems;
    CList<DWORD_PTR, DWORD_PTR> m_lstItemData;  // pointer-sized; archived as 32 bits
    int m_iWidth;
    int m_iSelIndex;
    BOOL m_bHorz;
    CString m_strEdit;
    CRect m_rectCombo;
    CRect m_rectButton;
    int m_nDropDownHeight;
    BOOL m_bIsHotEdit;
    UINT m_uiMenuResID;

protected:
    void Initialize();
    // FALSE when the combo's handling took the button away.
    BOOL AdjustRect();
    // Sends to one of the button's own controls; FALSE when the handling (the
    // bar told of a change, an owner-drawn item measured) took the button away.
    BOOL ControlSend(CWnd* pControl, UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult = NULL);
    // Deletes the combo and its edit part, after the button forgot them;
    // FALSE when their end took the button away.
    BOOL DestroyControls();
    // Items and item data taken back from the live combo.
    void ReadItemsFromCombo();
    BOOL IsDisabled() const;
    void RepaintCombo();
    // Sets the edit part's text without a round of notifications.
    void SetEditText(const CString& strText);
    BOOL m_bSettingEdit;
};

#pragma GCC diagnostic pop
