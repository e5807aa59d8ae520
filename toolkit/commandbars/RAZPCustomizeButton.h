// The chevron at the far end of a toolbar: it holds the buttons that the
// layout hid and, pressed, offers them and the customize command in a popup.
#pragma once
#include <afxtempl.h>
#include "RAZPToolbarMenuButton.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CCustomizeButton : public CRAZPToolbarMenuButton
{
    DECLARE_SERIAL(CCustomizeButton)

public:
    CCustomizeButton();
    CCustomizeButton(int uiCustomizeCmdId, const CString& strCustomizeText);
    virtual ~CCustomizeButton();

    // Overrides, in slot order.
    virtual void CopyFrom(const CRAZPToolbarButton& src) override;
    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE,
                        BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    virtual void OnChangeParentWnd(CWnd* pWndParent) override;
    virtual void OnCancelMode() override;
    virtual CRAZPPopupMenu* CreatePopupMenu() override;
    virtual BOOL InvokeCommand(CRAZPPopupMenuBar* pMenuBar, const CRAZPToolbarButton* pButton);

    CSize GetExtraSize() const { return m_bIsExtraSize ? m_sizeExtra : CSize(0, 0); }
    void SetExtraSize(int cx, int cy) { m_sizeExtra = CSize(cx, cy); }
    void SetDefaultDraw(BOOL bDefaultDraw = TRUE) { m_bDefaultDraw = bDefaultDraw; }
    CObList& GetInvisibleButtons() { return m_lstInvisibleButtons; }
    int GetCustomizeCmdId() const { return m_iCustomizeCmdId; }
    void SetCustomizeCmdId(int iCmdId) { m_iCustomizeCmdId = iCmdId; }
    const CString& GetCustomizeText() const { return m_strCustomizeText; }
    void SetCustomizeText(const CString& strText) { m_strCustomizeText = strText; }
    BOOL IsPipeStyle() const { return m_bIsPipeStyle; }
    void SetPipeStyle(BOOL bOn = TRUE) { m_bIsPipeStyle = bOn; }
    CRAZPToolBar* GetParentToolbar() const { return m_pWndParentToolbar; }

    // Fields, in order.
    int m_iCustomizeCmdId;              // command of the customize item; <= 0 none
    CString m_strCustomizeText;         // text of the customize item
    // The bar the chevron sits on. kept: the bar's list holds the chevron (it ends with the bar)
    CRAZPToolBar* m_pWndParentToolbar;
    BOOL m_bIsPipeStyle;                // collapsed: takes no space
    BOOL m_bDefaultDraw;                // glyphs drawn by the button itself
    CSize m_sizeExtra;                  // added around the chevron when repainting
    BOOL m_bIsExtraSize;                // GetExtraSize answers m_sizeExtra
    BOOL m_bOnRebar;                    // the bar's parent is a rebar
    BOOL m_bMenuRightAlign;             // the popup aligns to the right edge
    CObList m_lstInvisibleButtons;      // hidden buttons, in bar order, not owned

    // The hidden button each item of the last popup was made from (NULL for
    // separators and the items after the hidden part).
    CArray<CRAZPToolbarButton*, CRAZPToolbarButton*> m_arItemSources;

    // The bar dropped a button: no pointer to it may stay.
    void ForgetButton(const CRAZPToolbarButton* pButton);

protected:
    void Initialize();
};

#pragma GCC diagnostic pop
