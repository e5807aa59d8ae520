// The menu page of the customize sheet: which frame menu (the default menu or
// a document type's shared menu) the menu bar shows for editing, resetting
// it to its resource, an editable preview of a registered context menu, and
// the popup menus' animation and shadow.
#pragma once
#include <afxwin.h>
#include <afxdlgs.h>

class CRAZPMenuBar;
class CRAZPPopupMenu;
class CDocTemplate;

class CRAZPMenuPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CRAZPMenuPage)

public:
    explicit CRAZPMenuPage(CFrameWnd* pParentFrame = NULL, BOOL bAutoSet = FALSE);
    virtual ~CRAZPMenuPage();

    // Shows the menu of the template (NULL: the default menu) as if chosen;
    // unless bSaveCurr is set the menu shown so far is not saved back.
    // FALSE when the template is not listed.
    BOOL SelectMenu(CDocTemplate* pTemplate, BOOL bSaveCurr = TRUE);
    // A context-menu preview is being destroyed.
    void CloseContextMenu(CRAZPPopupMenu* pMenu);

    CRAZPPopupMenu* GetContextMenuPreview() const { return m_pContextMenu; }
    CRAZPMenuBar* GetMenuBar() const { return m_pMenuBar; }
    // The menu bar is being destroyed.
    void ForgetMenuBar(const CRAZPMenuBar* pMenuBar)
    {
        if (m_pMenuBar == pMenuBar)
            m_pMenuBar = NULL;
    }

    // Where the next context-menu preview opens: where the last one was left.
    static CPoint m_ptMenuLastPos;

    // Fields, in order.
    CStatic m_wndMenuAnimationsLabel;
    CComboBox m_wndMenuAnimations;
    CButton m_wndMenuShadows;
    CButton m_wndContextFrame;
    CStatic m_wndContextHint;
    CButton m_wndResetMenuButton;
    CStatic m_wndContextMenuCaption;
    CComboBox m_wndContextMenus;
    CStatic m_wndIcon;
    CComboBox m_wndMenuesList;
    CString m_strMenuDescr;
    CString m_strContextMenuName;
    CString m_strMenuName;
    int m_iMenuAnimationType;
    BOOL m_bMenuShadows;

protected:
    virtual void DoDataExchange(CDataExchange* pDX) override;
    virtual BOOL OnInitDialog() override;

    void OnDestroy();
    void OnSelChangeFrameMenu();
    void OnSelChangeContextMenu();
    void OnResetContextMenu();
    void OnResetFrameMenu();
    DECLARE_MESSAGE_MAP()

    void ShowDescription();
    // Stores the open preview's place and its items in the menu hash.
    void SaveContextMenu();
    // The preview's items are saved, then it is forgotten and closed.
    void CloseContextPreview();
    // The menu bar of the customized frame, NULL when it has none.
    CRAZPMenuBar* FindMenuBar() const;
    // Closes the menu bar's open menu, which tells the frame: FALSE when its
    // handler destroyed this page or the menu bar (which is forgotten).
    BOOL CloseMenuBarMenu();
    // Reloads a frame menu from its resource; FALSE (nothing changed) when
    // it cannot be loaded.
    BOOL ResetTemplateMenu(CMultiDocTemplate* pTemplate, HMENU& hOld);
    BOOL ResetDefaultMenu(HMENU& hOld);
    // RAZTOOLBAR_RESETMENU to the frame; a non-zero answer re-lays the bar.
    // FALSE when the frame's handler destroyed this page or the menu bar.
    BOOL NotifyFrameMenuReset(UINT uiResId);

    CRAZPMenuBar* m_pMenuBar;  // kept: the bar's OnDestroy clears it (ForgetMenuBar)
    HMENU m_hmenuCurr;
    HMENU m_hmenuSelected;
    // kept: the preview's OnDestroy clears it (CloseContextMenu)
    CRAZPPopupMenu* m_pContextMenu;
    UINT m_uiContextMenuResId;
    BOOL m_bIsDefaultMenuChanged;
    BOOL m_bAutoSet;
    CFrameWnd* m_pParentFrame;  // kept: the customized frame, whose end destroys the sheet first
};
