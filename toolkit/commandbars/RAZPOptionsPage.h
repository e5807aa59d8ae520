// The options page of the customize sheet: switches of the toolbars, menus
// and the visual manager, written at once, and the usage-data reset.
#pragma once
#include <afxwin.h>
#include <afxdlgs.h>

class CRAZPOptionsPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CRAZPOptionsPage)

public:
    explicit CRAZPOptionsPage(BOOL bIsMenuBarExist = FALSE);
    virtual ~CRAZPOptionsPage();

    CButton m_wndHiddenButton;
    CButton m_wndLook;
    CButton m_wndLargeIcons;
    CButton m_wndRUMenus;
    CButton m_wndResetUsageBtn;
    CStatic m_wndRuMenusLine;
    CStatic m_wndRuMenusTitle;
    CButton m_wndShowAllMenusDelay;
    CButton m_wndShowShortcutKeys;
    BOOL m_bShowTooltips;
    BOOL m_bShowShortcutKeys;
    BOOL m_bRecentlyUsedMenus;
    BOOL m_bShowAllMenusDelay;
    BOOL m_bLargeIcons;
    BOOL m_bLook2000;

protected:
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;

    void OnShowTooltips();
    void OnShowShortcutKeys();
    void OnLargeIcons();
    void OnLook();
    void OnRecentlyUsedMenus();
    void OnShowAllMenusAfterDelay();
    void OnResetUsageData();
    DECLARE_MESSAGE_MAP()

    BOOL m_bIsMenuBarExist;
};
