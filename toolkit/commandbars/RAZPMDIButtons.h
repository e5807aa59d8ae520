// Buttons that a menu bar carries while an MDI child is maximised: the
// child's icon opening its system menu, and its minimize, restore and close
// buttons.
#pragma once
#include "RAZPToolbarMenuButton.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPToolbarSystemMenuButton : public CRAZPToolbarMenuButton
{
    DECLARE_SERIAL(CRAZPToolbarSystemMenuButton)

public:
    CRAZPToolbarSystemMenuButton();
    CRAZPToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon);
    virtual ~CRAZPToolbarSystemMenuButton();

    virtual void CopyFrom(const CRAZPToolbarButton& src) override;
    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE,
                        BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    virtual void OnDblClk(CWnd* pWnd) override;
    virtual void OnCancelMode() override;
    virtual void CreateFromMenu(HMENU hMenu) override;
    virtual HMENU CreateMenu() const override;

    HICON GetSysIcon() const { return m_hSysMenuIcon; }
    HMENU GetSysMenu() const { return m_hSystemMenu; }

protected:
    HICON m_hSysMenuIcon;
    HMENU m_hSystemMenu;
};

class CRAZPToolbarMenuButtonsButton : public CRAZPToolbarButton
{
    DECLARE_SERIAL(CRAZPToolbarMenuButtonsButton)

public:
    CRAZPToolbarMenuButtonsButton();
    explicit CRAZPToolbarMenuButtonsButton(UINT uiCmdId);
    virtual ~CRAZPToolbarMenuButtonsButton();

    virtual void CopyFrom(const CRAZPToolbarButton& src) override;
    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE,
                        BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;

    UINT GetSysCommand() const { return m_uiSystemCommand; }

protected:
    UINT m_uiSystemCommand;
};

#pragma GCC diagnostic pop
