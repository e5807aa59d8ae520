// Ribbon elements: the abstract element that a ribbon host lays out, paints
// and feeds with the mouse, and the separator between elements of a panel.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>
#include <algorithm>
#include <climits>

#include "../core/RAZPNotify.h"

class CRAZPRibbonBar;
class CRAZPRibbonCategory;
class CRAZPRibbonPanel;
class CRAZPRibbonPanelMenuBar;
class CRAZPRibbonQuickAccessBar;
class CRAZPPopupMenu;
class CRAZPBaseRibbonElement;

typedef CArray<CRAZPBaseRibbonElement*, CRAZPBaseRibbonElement*> CRAZPRibbonElementArray;

// Follows one element and forgets it when the element is destroyed: a
// handler may delete the element it was called for (a command that rebuilds
// the quick access toolbar deletes its copies), so the mouse paths touch an
// element after its handlers only while a watch still holds it.
class CRAZPRibbonElementWatch
{
public:
    explicit CRAZPRibbonElementWatch(CRAZPBaseRibbonElement* pElem = NULL);
    ~CRAZPRibbonElementWatch();
    CRAZPRibbonElementWatch(const CRAZPRibbonElementWatch&) = delete;
    CRAZPRibbonElementWatch& operator=(const CRAZPRibbonElementWatch&) = delete;

    CRAZPRibbonElementWatch& operator=(CRAZPBaseRibbonElement* pElem)
    {
        m_pElem = pElem;
        return *this;
    }
    CRAZPBaseRibbonElement* Get() const { return m_pElem; }
    operator CRAZPBaseRibbonElement*() const { return m_pElem; }
    CRAZPBaseRibbonElement* operator->() const { return m_pElem; }

    // Every watch of the element forgets it (the element's destructor).
    static void ForgetElement(const CRAZPBaseRibbonElement* pElem);

private:
    CRAZPBaseRibbonElement* m_pElem;  // kept: ForgetElement (the element's destructor) clears it
    CRAZPRibbonElementWatch* m_pPrev;
    CRAZPRibbonElementWatch* m_pNext;
    static CRAZPRibbonElementWatch* s_pFirst;
};

// The same for an element of a known class.
template <class T>
class CRAZPRibbonElementWatchOf
{
public:
    explicit CRAZPRibbonElementWatchOf(T* pElem = NULL) : m_watch(pElem) {}
    CRAZPRibbonElementWatchOf& operator=(T* pElem)
    {
        m_watch = pElem;
        return *this;
    }
    T* Get() const { return static_cast<T*>(m_watch.Get()); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

private:
    CRAZPRibbonElementWatch m_watch;
};

// Command update of ribbon elements: Enable, SetCheck and SetText change the
// element being updated.
class CRAZPRibbonCmdUI : public CCmdUI
{
public:
    CRAZPRibbonCmdUI();
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn != 0); }
    virtual void SetText(LPCTSTR lpszText);

    // The element being updated (set by its OnUpdateCmdUI), NULL outside
    // and once a handler deleted it.
    CRAZPBaseRibbonElement* GetUpdated() const { return m_pUpdated; }
    void SetUpdated(CRAZPBaseRibbonElement* pElem) { m_pUpdated = pElem; }

protected:
    CRAZPRibbonElementWatch m_pUpdated;

    // Redraws the updated element in the window that runs the update.
    void RedrawUpdated();
    // Watches what an element's hook may end: the element and the window
    // that runs the update.
    void WatchUpdate(CRAZPSenderGuard& guard) const;
};

class CRAZPBaseRibbonElement : public CObject
{
    DECLARE_DYNAMIC(CRAZPBaseRibbonElement)

public:
    CRAZPBaseRibbonElement();
    virtual ~CRAZPBaseRibbonElement();

    virtual void SetID(UINT nID) { m_nID = nID; }
    virtual void SetText(LPCTSTR lpszText) { m_strText = lpszText != NULL ? lpszText : _T(""); }
    virtual void SetTextOnRight(BOOL bSet) { m_bTextOnRight = bSet; }
    BOOL IsTextOnRight() const { return m_bTextOnRight; }
    virtual CString GetToolTipText() const;
    virtual CString GetDescription() const { return m_strDescription; }
    virtual void SetToolTipText(LPCTSTR lpszText) { m_strToolTip = lpszText != NULL ? lpszText : _T(""); }
    virtual void SetDescription(LPCTSTR lpszText)
    {
        m_strDescription = lpszText != NULL ? lpszText : _T("");
    }
    virtual BOOL IsHighlighted() const { return m_bHighlighted; }
    virtual BOOL IsFocused() const { return m_bFocused; }
    virtual BOOL IsPressed() const { return m_bPressed; }
    virtual BOOL IsDisabled() const { return m_bDisabled; }
    virtual BOOL IsChecked() const { return m_bChecked; }
    virtual BOOL IsDroppedDown() const { return m_bDroppedDown; }
    virtual CSize GetSize(CDC* pDC) { return m_bCompact ? GetCompactSize(pDC) : GetRegularSize(pDC); }
    virtual CSize GetRegularSize(CDC* pDC) = 0;
    virtual CSize GetCompactSize(CDC* pDC) { return GetRegularSize(pDC); }
    virtual CSize GetImageSize(int /*nType*/) const { return CSize(0, 0); }
    virtual BOOL IsSeparator() const { return FALSE; }
    virtual BOOL IsTabStop() const { return TRUE; }
    virtual void DrawImage(CDC*, int /*nType*/, CRect) {}
    virtual void OnAfterChangeRect(CDC* pDC);
    virtual void OnShow(BOOL) {}
    virtual CRAZPBaseRibbonElement* HitTest(CPoint) { return this; }
    virtual void SetParentRibbonBar(CRAZPRibbonBar* pBar) { m_pRibbonBar = pBar; }
    virtual BOOL HasMenu() const { return FALSE; }
    virtual void OnShowPopupMenu() {}
    virtual BOOL HasCommand() const;
    virtual BOOL IsFullHeight() const { return FALSE; }
    virtual BOOL RepeatsWhileHeld(int) const { return FALSE; }
    virtual BOOL OnRepeatClick() { return FALSE; }
    virtual BOOL StretchToHeight(CDC* pDC, int nHeight);
    virtual void SetParentCategory(CRAZPRibbonCategory* pCategory) { m_pParentCategory = pCategory; }
    virtual void CopyFrom(const CRAZPBaseRibbonElement& src);
    virtual void SetParentMenu(CRAZPRibbonPanelMenuBar* pMenuBar) { m_pParentMenuBar = pMenuBar; }
    virtual void SetOriginal(CRAZPBaseRibbonElement* pOriginal);
    virtual int AddToListBox(CListBox* pWndListBox, BOOL bDeep);
    virtual void OnDrawOnList(CDC*, CString, int, CRect, BOOL, BOOL) {}
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnCalcTextSize(CDC*) {}
    virtual void CleanUpSizes() {}
    virtual BOOL CanBeStretched() { return TRUE; }
    virtual BOOL AllowsPanelFit() const { return TRUE; }
    virtual void ClosePopupMenu();
    virtual CRAZPBaseRibbonElement* FindByID(UINT uiCmdID) { return m_nID == uiCmdID ? this : NULL; }
    virtual CRAZPBaseRibbonElement* FindByData(DWORD dwData) { return m_dwData == dwData ? this : NULL; }
    virtual void UpdateTooltipInfo();
    virtual BOOL AddToQuickAccessToolbar(CRAZPRibbonQuickAccessBar& qat);
    virtual void Redraw();
    // Redraw(), TRUE while the element is still there after it (its hook may
    // delete it).
    BOOL RedrawLived();
    virtual CRAZPBaseRibbonElement* GetPressed() { return IsPressed() ? this : NULL; }
    virtual CRAZPBaseRibbonElement* GetDroppedDown() { return IsDroppedDown() ? this : NULL; }
    virtual CRAZPBaseRibbonElement* GetHighlighted() { return IsHighlighted() ? this : NULL; }
    virtual void OnLButtonDown(CPoint point);
    virtual void OnLButtonUp(CPoint) {}
    virtual void OnMouseMove(CPoint) {}
    virtual void OnLButtonDblClk(CPoint) {}
    virtual void OnUpdateCmdUI(CRAZPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual BOOL OnNotifyFromPanel(WPARAM, LPARAM, UINT_PTR, UINT_PTR) { return FALSE; }
    virtual BOOL QueryTwoArgs(WPARAM, LPARAM) { return FALSE; }
    virtual void GetElementsByID(UINT uiCmdID, CRAZPRibbonElementArray& arElements);
    virtual void OnEnable(BOOL) {}
    virtual void OnCheck(BOOL) {}

    CWnd* GetParentWnd() const;
    CRAZPRibbonBar* GetTopLevelRibbonBar() const;
    CRAZPRibbonPanel* GetParentPanel() const;
    BOOL IsMenuMode() const;
    // Links (or with NULL unlinks) the popup that drops down from this
    // element; FALSE when a hook it reached deleted the element.
    BOOL SetDroppedDown(CRAZPPopupMenu* pPopup);
    // Links a popup to this element before its window is made; FALSE when
    // the element's redraw deleted it, and the popup, unlinked, is deleted.
    BOOL LinkPopup(CRAZPPopupMenu* pPopup);
    BOOL NotifyCommand(BOOL bPost);
    void CloseParentPopup(UINT nCmd);
    void SetRect(CRect rect) { m_rect = rect; }
    // The other elements of the ribbon bar with this element's command id
    // (kept in step with it); empty without a ribbon bar.
    void GetTwins(CRAZPRibbonElementArray& arTwins) const;
    // Calls fn(T*) for each of those twins that is a T.
    template <class T, typename Fn>
    void ForEachTwin(Fn fn) const
    {
        CRAZPRibbonElementArray arTwins;
        GetTwins(arTwins);
        for (INT_PTR i = 0; i < arTwins.GetSize(); i++) {
            if (T* pTwin = dynamic_cast<T*>(arTwins[i]))
                fn(pTwin);
        }
    }
    // Links a popup to this element, creates it at a screen point of pWnd
    // (with the items of hMenu, locked or not) and marks the element
    // dropped down; FALSE when the popup window could not be made or the
    // element is gone.
    BOOL OpenPopup(CRAZPPopupMenu* pPopup, CWnd* pWnd, CPoint ptScreen, HMENU hMenu = NULL, BOOL bLocked = FALSE);

    // Cleared when the element is deleted or taken out of its holder: a
    // guard that watches it tells a notice's caller whether it is still there.
    const CRAZPLiveMark& LiveMark() const { return m_liveMark; }
    void ClearLiveMark() { m_liveMark.Clear(); }

    UINT GetID() const { return m_nID; }
    DWORD GetData() const { return m_dwData; }
    void SetData(DWORD dwData) { m_dwData = dwData; }
    LPCTSTR GetText() const { return m_strText; }
    CRect GetRect() const { return m_rect; }
    CRAZPRibbonCategory* GetParentCategory() const { return m_pParentCategory; }
    CRAZPBaseRibbonElement* GetParentElement() const { return m_pParentElement; }
    CRAZPRibbonPanelMenuBar* GetParentMenuBar() const { return m_pParentMenuBar; }
    CRAZPBaseRibbonElement* GetOriginal() const { return m_pOriginal; }
    CRAZPPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    BOOL IsCompactMode() const { return m_bCompact; }
    BOOL IsQuickAccessMode() const { return m_bQuickAccessMode; }
    int GetLayoutIndex() const { return m_nLayoutIndex; }
    int GetMenuTextOffset() const { return m_nMenuTextOffset; }

    // Placing, by the hosts and the panel layout: no rectangle (not shown),
    // the rectangle moved, the compact form, the index the panel layout keeps
    // while it places elements, the image column of an element drawn as a
    // menu item (0 none).
    void SetRectEmpty() { m_rect.SetRectEmpty(); }
    void OffsetRect(int dx, int dy) { m_rect.OffsetRect(dx, dy); }
    void SetCompactMode(BOOL bCompact) { m_bCompact = bCompact; }
    void SetLayoutIndex(int nIndex) { m_nLayoutIndex = nIndex; }
    void SetMenuTextOffset(int nOffset) { m_nMenuTextOffset = nOffset; }

    // State flags as the hosts track the mouse and the keyboard; each sets
    // its flag alone, without redrawing.
    void SetHighlighted(BOOL bOn) { m_bHighlighted = bOn; }
    // Highlighted and focused together (the keyboard's highlight).
    void SetHighlightedAndFocused(BOOL bOn) { m_bHighlighted = m_bFocused = bOn; }
    void SetPressed(BOOL bOn) { m_bPressed = bOn; }
    // The flags that the command update sets (it also calls OnEnable and
    // OnCheck); drawing a menu image borrows them for a moment.
    void SetDisabled(BOOL bOn) { m_bDisabled = bOn; }
    void SetChecked(BOOL bOn) { m_bChecked = bOn; }
    // The dropped-down flag of a popup not linked through SetDroppedDown (a
    // category shown from its tab), or cleared after its popup was closed.
    void SetDroppedDownFlag(BOOL bOn) { m_bDroppedDown = bOn; }

    // The element that owns this one as a sub-item.
    void SetParentElement(CRAZPBaseRibbonElement* pParent) { m_pParentElement = pParent; }
    // Makes the element a copy shown on the quick access toolbar of pBar.
    void SetQuickAccessHost(CRAZPRibbonBar* pBar)
    {
        m_pRibbonBar = pBar;
        m_bQuickAccessMode = TRUE;
    }

protected:
    UINT m_nID;
    DWORD m_dwData;
    CString m_strText;
    BOOL m_bTextOnRight;
    CRect m_rect;
    // kept: the category ends only with its ribbon bar, after the panels and
    // popups that hold the element or its copies.
    CRAZPRibbonCategory* m_pParentCategory;
    CRAZPRibbonElementWatch m_pParentElement;  // a copy names its source's, which may go first
    // kept: the popup bar deletes its panel copy (this element with it) as
    // it ends, or sets a category's elements back to NULL (SetPopupHost).
    CRAZPRibbonPanelMenuBar* m_pParentMenuBar;
    // kept: the bar deletes its categories, tab elements and quick access copies as it ends.
    CRAZPRibbonBar* m_pRibbonBar;
    BOOL m_bCompact;
    BOOL m_bQuickAccessMode;
    BOOL m_bHighlighted;
    BOOL m_bFocused;
    BOOL m_bPressed;
    BOOL m_bDisabled;
    BOOL m_bChecked;
    BOOL m_bDroppedDown;
    CRAZPRibbonElementWatch m_pOriginal;  // forgets a source that is deleted
    CString m_strToolTip;
    CString m_strDescription;
    int m_nLayoutIndex;
    BOOL m_bSyncLock;
    // kept: the popup clears it as it ends (SetDroppedDown(NULL)); the
    // element's destructor unlinks an open popup.
    CRAZPPopupMenu* m_pPopupMenu;
    int m_nMenuTextOffset;
    CRAZPLiveMark m_liveMark;
};

// Deletes the elements of a list after taking them all out of it (their
// destructors close popups, which repaint the hosts that walk the list).
void RAZPDeleteRibbonElements(CRAZPRibbonElementArray& arElements);

// A new element of the source's own run-time class, copied from it and
// acting on its root source; NULL when the class cannot be created.
CRAZPBaseRibbonElement* RAZPCreateRibbonCopy(CRAZPBaseRibbonElement* pSrc);

class CRAZPRibbonSeparator : public CRAZPBaseRibbonElement
{
    DECLARE_DYNCREATE(CRAZPRibbonSeparator)

public:
    explicit CRAZPRibbonSeparator(BOOL bIsHorizontal = FALSE);

    virtual BOOL IsSeparator() const { return TRUE; }
    virtual BOOL IsTabStop() const { return FALSE; }
    virtual CSize GetRegularSize(CDC*) { return CSize(4, 4); }
    virtual void CopyFrom(const CRAZPBaseRibbonElement& src);
    virtual void OnDraw(CDC* pDC);

    // A horizontal line (between the items of a one-column menu).
    BOOL IsHorizontal() const { return m_bHorizontal; }
    void SetHorizontal(BOOL bSet) { m_bHorizontal = bSet; }

private:
    BOOL m_bHorizontal;
};
