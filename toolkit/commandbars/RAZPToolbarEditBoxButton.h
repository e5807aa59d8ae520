// A toolbar button that hosts a single-line edit. Style, width and contents
// live in the button so that it can be copied, archived and re-created on
// any bar; the edit exists only while the button sits on a bar window, and
// every button of the same command shows the same contents.
#pragma once
#include "RAZPToolbarButton.h"
#include "RAZPEdit.h"

class CRAZPToolbarEditBoxButton;

class CRAZPToolbarEditCtrl : public CRAZPEdit
{
public:
    explicit CRAZPToolbarEditCtrl(CRAZPToolbarEditBoxButton& edit);

    virtual BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CRAZPToolbarEditBoxButton& m_buttonEdit;
    BOOL m_bTracked;

    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPToolbarEditBoxButton : public CRAZPToolbarButton
{
    friend class CRAZPToolbarEditCtrl;
    DECLARE_SERIAL(CRAZPToolbarEditBoxButton)

public:
    CRAZPToolbarEditBoxButton();
    virtual ~CRAZPToolbarEditBoxButton();

    // Overrides, in slot order.
    virtual void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const CRAZPToolbarButton& src) override;
    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE,
                        BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    virtual BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    virtual void OnChangeParentWnd(CWnd* pWndParent) override;
    virtual void OnMove() override;
    virtual void OnSize(int iSize) override;
    virtual HWND GetHwnd() override;
    virtual BOOL CanBeStretched() const override { return TRUE; }
    virtual BOOL NotifyCommand(int iNotifyCode) override;
    virtual void OnAddToCustomizePage() override;
    virtual HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor) override;
    virtual BOOL HasHotBorder() const override;
    virtual void OnGlobalFontsChanged() override;
    virtual int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    virtual void Show(BOOL bShow) override;
    virtual const CRect GetInvalidateRect() const override;
    virtual void SetStyle(UINT nStyle) override;
    virtual BOOL OnUpdateToolTip(CWnd* pWndParent, int iButtonIndex, CToolTipCtrl& wndToolTip,
                                 CString& str) override;

    // Own virtual operations, in slot order.
    virtual CRAZPToolbarEditCtrl* CreateEdit(CWnd* pWndParent, const CRect& rect);
    virtual void SetContents(const CString& strContents);
    virtual void GetEditBorder(CRect& rectBorder);
    virtual void OnShowEdit(BOOL) {}

    void SetHotEdit(BOOL bHot = TRUE);
    CRAZPToolbarEditCtrl* GetEditBox() const { return m_pWndEdit; }
    const CString& GetContentsText() const { return m_strContents; }
    BOOL IsChanging() const { return m_bChangingText; }

    // Fields, in order.
    DWORD m_dwStyle;
    CRAZPToolbarEditCtrl* m_pWndEdit;  // owned: made by CreateEdit, deleted by OnChangeParentWnd and the destructor
    CString m_strContents;
    BOOL m_bChangingText;
    int m_iWidth;
    BOOL m_bHorz;
    BOOL m_bIsHotEdit;
    UINT m_uiMenuResID;
    BOOL m_bCalculatorMode;

protected:
    BOOL IsEditLive() const;
    BOOL IsEditVisible() const;
    void SetEditText(const CString& strText);
};

#pragma GCC diagnostic pop
