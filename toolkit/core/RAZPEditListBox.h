// Editable list box: a caption strip with a title and small image buttons
// (New, Delete, Move Up, Move Down and any a derived class adds) over a
// one-column list whose items are created, edited in place, deleted and
// reordered by the buttons, keys and clicks. Derived classes hear of each
// change through the hook operations.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include <afxtempl.h>

#include "RAZPButton.h"
#include "RAZPEdit.h"

class CRAZPEditListBox;

// Standard caption buttons (SetStandardButtons flags).
#define RAZP_EDITLIST_NEW 0x0001
#define RAZP_EDITLIST_DELETE 0x0002
#define RAZP_EDITLIST_MOVEUP 0x0004
#define RAZP_EDITLIST_MOVEDOWN 0x0008

// The list view's label edit, subclassed during an in-place edit.
class CRAZPEditListEdit : public CRAZPEdit
{
public:
    CRAZPEditListEdit() : m_bAttached(FALSE), m_pParentList(NULL) {}

    void SetOwnerList(CRAZPEditListBox* pOwner, BOOL bAttached = FALSE)
    {
        m_pParentList = pOwner;
        m_bAttached = bAttached;
    }
    BOOL IsAttached() const { return m_bAttached; }

    virtual void OnBrowse() override;

protected:
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()

protected:
    BOOL m_bAttached;
    CRAZPEditListBox* m_pParentList;  // kept: the box this edit is a member of
};

class CRAZPEditListBase : public CStatic
{
public:
    CRAZPEditListBase();
    virtual ~CRAZPEditListBase();

    BOOL SetStandardButtons(UINT uiBtns = RAZP_EDITLIST_NEW | RAZP_EDITLIST_DELETE |
                                          RAZP_EDITLIST_MOVEUP | RAZP_EDITLIST_MOVEDOWN);
    BOOL AddButton(UINT uiImageId, LPCTSTR lpszTooltip = NULL, WORD wKeyAccelerator = 0,
                   BYTE fVirt = 0, UINT uiButtonID = 0);

    int GetButtonCount() const { return (int)m_lstButtons.GetCount(); }
    CRAZPButton* GetButton(int nIndex) const;
    CSize GetButtonSize() const { return m_sizeButton; }
    const CRect& GetCaptionRect() const { return m_rectCaption; }
    UINT GetStandardButtons() const { return m_uiStandardBtns; }
    BOOL IsNewItem() const { return m_bNewItem; }

    // The abstract list
    virtual int AddItem(const CString& strIext, DWORD_PTR dwData = 0, int iIndex = -1) = 0;
    virtual BOOL RemoveItem(int iIndex) = 0;
    virtual int GetCount() const = 0;
    virtual int GetSelItem() const = 0;
    virtual BOOL SelectItem(int iItem) = 0;
    virtual CString GetItemText(int iIndex) const = 0;
    virtual void SetItemText(int iIndex, const CString& strText) = 0;
    virtual DWORD_PTR GetItemData(int iIndex) const = 0;
    virtual void SetItemData(int iIndex, DWORD_PTR dwData) = 0;
    virtual BOOL EditItem(int iIndex) = 0;

    virtual void OnClickButton(int iButton);
    virtual void OnKey(WORD wKey, BYTE fFlags);
    virtual void OnEndEditLabel(LPCTSTR lpszLabel);
    virtual int OnGetImage(LV_ITEM* /*pItem*/) { return -1; }
    virtual void OnSelectionChanged() {}
    virtual BOOL OnBeforeRemoveItem(int /*iItem*/) { return TRUE; }
    virtual void OnAfterAddItem(int /*iItem*/) {}
    virtual void OnAfterRenameItem(int /*iItem*/) {}
    virtual void OnAfterMoveItemUp(int /*iItem*/) {}
    virtual void OnAfterMoveItemDown(int /*iItem*/) {}
    virtual void OnBrowse() {}
    virtual BOOL CreateNewItem();
    virtual HWND GetListHwnd() const = 0;
    virtual CWnd* CreateList() = 0;
    virtual void AdjustColumnWidth() = 0;

    // FALSE when the list's notices destroyed the box.
    BOOL AdjustLayout();

protected:
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual void PreSubclassWindow() override;

    void InitControl();
    HFONT GetCaptionFont();
    // Lets go of what the box keeps for its window (the window is going):
    // a window made later on the same object starts as a new box does.
    void ForgetWindowParts();

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSetFocus(CWnd* pOldWnd);
    void OnEnable(BOOL bEnable);
    UINT OnGetDlgCode();
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    CList<CRAZPButton*, CRAZPButton*> m_lstButtons;
    CList<DWORD, DWORD> m_lstKeyAccell;
    CMap<int, int, int, int> m_mapButtonIDs;
    CSize m_sizeButton;
    CRect m_rectCaption;
    UINT m_uiStandardBtns;
    BOOL m_bNewItem;
    CFont m_font;
    BOOL m_bIsActualDelete;
    BOOL m_bBrowseButton;
    BOOL m_bGrayDisabledButtons;
    CString m_strCaption;
    BOOL m_bDefaultCaption;
};

class CRAZPEditListBox : public CRAZPEditListBase
{
public:
    CRAZPEditListBox();
    virtual ~CRAZPEditListBox();

    virtual int AddItem(const CString& strIext, DWORD_PTR dwData = 0, int iIndex = -1) override;
    virtual BOOL RemoveItem(int iIndex) override;
    virtual int GetCount() const override;
    virtual int GetSelItem() const override;
    virtual BOOL SelectItem(int iItem) override;
    virtual CString GetItemText(int iIndex) const override;
    virtual void SetItemText(int iIndex, const CString& strText) override;
    virtual DWORD_PTR GetItemData(int iIndex) const override;
    virtual void SetItemData(int iIndex, DWORD_PTR dwData) override;
    virtual BOOL EditItem(int iIndex) override;
    virtual HWND GetListHwnd() const override
        { return m_pWndList != NULL ? m_pWndList->GetSafeHwnd() : NULL; }
    virtual CWnd* CreateList() override;
    virtual void AdjustColumnWidth() override;

    virtual BOOL PreTranslateMessage(MSG* pMsg) override;

    CListCtrl* m_pWndList;  // owned: made by CreateList, deleted by ForgetListParts

protected:
    void OnKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    // Clicks the button whose shortcut is the key with the modifiers held
    // now; FALSE when no button has that shortcut.
    BOOL ClickButtonOfKey(WORD wKey, BYTE fVirt);
    void OnDblclkList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnGetdispinfo(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnSelectionChangedPosted(WPARAM wParam, LPARAM lParam);
    void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

    // The list view object, the editor and the pending selection notice.
    void ForgetListParts();
    // The editor lets go of the label edit it subclassed, if any.
    void ReleaseEditor();

protected:
    CPoint m_ptClick;
    CRAZPEditListEdit m_wndEdit;
    BOOL m_bSelectionChangePosted;  // the selection hook is on its way
};
