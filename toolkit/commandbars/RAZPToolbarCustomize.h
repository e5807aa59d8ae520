// The customize sheet: a modeless property sheet that puts the application in
// customize mode while its window exists, and the command catalogue (named
// categories of command buttons plus an all-commands category) its pages list.
#pragma once
#include <afxwin.h>
#include <afxdlgs.h>
#include <afxtempl.h>

#include "RAZPButton.h"
#include "RAZPToolbarCustomizeWnd.h"

class CRAZPToolbarButton;
class CRAZPToolBar;
class CRAZPCustomizePage;
class CRAZPToolbarsPage;
class CRAZPKeyboardPage;
class CRAZPMenuPage;
class CRAZPMousePage;
class CRAZPOptionsPage;
class CRAZPToolsPage;
class CRAZPUserTool;

// Option bits of the sheet.
enum RAZP_CUSTOMIZE_OPTIONS
{
    RAZP_CUSTOMIZE_MENU_SHADOWS = 0x01,
    RAZP_CUSTOMIZE_TEXT_LABELS = 0x02,
    RAZP_CUSTOMIZE_LOOK = 0x04,
    RAZP_CUSTOMIZE_MENU_ANIMATIONS = 0x08,
    RAZP_CUSTOMIZE_NOHELP = 0x10,
    RAZP_CUSTOMIZE_CONTEXT_HELP = 0x20,
    RAZP_CUSTOMIZE_UNUSED = 0x40,
    RAZP_CUSTOMIZE_NOTOOLS = 0x80,
    RAZP_CUSTOMIZE_MENUAMPERS = 0x100,
    RAZP_CUSTOMIZE_NO_LARGE_ICONS = 0x200,
};

// Sent by a toolbar to the open sheet: wParam 0 hidden, 1 shown, 2 being
// destroyed; lParam the toolbar. (A message keeps the toolbar code free of
// the sheet's code.)
extern UINT RAZPMSG_CUSTOMIZE_TOOLBAR;

class CRAZPToolbarCustomize : public CPropertySheet
{
    DECLARE_DYNAMIC(CRAZPToolbarCustomize)

public:
    CRAZPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE,
                          UINT uiFlags = RAZP_CUSTOMIZE_MENU_SHADOWS | RAZP_CUSTOMIZE_TEXT_LABELS |
                                         RAZP_CUSTOMIZE_LOOK | RAZP_CUSTOMIZE_MENU_ANIMATIONS,
                          CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages = NULL);
    virtual ~CRAZPToolbarCustomize();

    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual void PostNcDestroy() override;
    virtual BOOL OnInitDialog() override;

    virtual void ListAllCommands(CListBox& wndListOfCommands) const;
    virtual void OnToolsPageInit() {}
    virtual void OnToolSelectionChanging(CRAZPUserTool*) {}
    virtual void OnToolSelectionChanged(CRAZPUserTool*) {}
    virtual BOOL ValidateTools(const CObList& lstTools);
    virtual BOOL AllowKeyAssignment(LPACCEL) { return TRUE; }
    // Creates the modeless window and enters customize mode. FALSE while
    // another sheet's window exists or when the window cannot be made.
    virtual BOOL Create();
    virtual BOOL EditButtonImage(CWnd* pWndParent, CBitmap* pBitmap, int nBitsPerPixel);

    // The catalogue.
    void AddButton(LPCTSTR lpszCategory, const CRAZPToolbarButton& button, int iInsertAfter = -1);
    void AddButton(UINT uiCategoryId, const CRAZPToolbarButton& button, int iInsertAfter = -1);
    void AddMenuCommands(const CMenu* pMenu, BOOL bPopup, LPCTSTR lpszCategory = NULL,
                         LPCTSTR lpszMenuPath = NULL);
    void AddMenus();
    void AddUserTools(LPCTSTR lpszCategory);
    void FillCategoriesComboBox(CComboBox& wndCategory, BOOL bAddEmpty = TRUE) const;
    void FillCategoriesListBox(CListBox& wndCategory, BOOL bAddEmpty = TRUE) const;
    LPCTSTR GetCommandName(UINT uiCmd) const;
    // The command's name from its string resource: what follows the first
    // '\n' ("" when none).
    static CString GetCommandNameFromResource(UINT uiCmd);
    int GetCountInCategory(LPCTSTR lpszItemName, const CObList& lstCommands) const;
    // The button list of a category, NULL when none.
    CObList* GetCategoryList(LPCTSTR lpszCategory) const;
    const CStringList& GetCategoryNames() const { return m_strCategoriesList; }
    const CString& GetAllCommandsName() const { return m_strAllCommands; }

    void ShowToolBar(CRAZPToolBar* pToolBar, BOOL bShow);
    // A toolbar is being destroyed: the pages forget it.
    void OnToolBarDestroyed(CRAZPToolBar* pToolBar);
    void EnableCustomizeMode(BOOL bEnable);

    UINT GetFlags() const { return m_uiFlags; }
    CFrameWnd* GetParentFrame() const { return m_pParentFrame; }

    // Pages (NULL when not made).
    CRAZPCustomizePage* GetCommandsPage() const { return m_pCustomizePage; }
    CRAZPToolbarsPage* GetToolbarsPage() const { return m_pToolbarsPage; }
    CRAZPMenuPage* GetMenuPage() const { return m_pMenuPage; }
    CRAZPMousePage* GetMousePage() const { return m_pMousePage; }
    CRAZPKeyboardPage* GetKeyboardPage() const { return m_pKeyboardPage; }
    CRAZPOptionsPage* GetOptionsPage() const { return m_pOptionsPage; }
    CRAZPToolsPage* GetToolsPage() const { return m_pToolsPage; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    LRESULT OnToolbarChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The category names the category controls list, all commands last;
    // without bAddEmpty only categories holding a command.
    void GetListedCategories(BOOL bAddEmpty, CStringList& lstNames) const;
    template <class TBox>
    void FillCategories(TBox& wndCategory, BOOL bAddEmpty) const;

    // Fields, in order.
    CMap<CString, LPCTSTR, CObList*, CObList*> m_ButtonsByCategory;  // owned lists of owned copies
    CStringList m_strCategoriesList;     // category names in creation order, all-commands not among them
    // owned: the pages below are made by the constructor and deleted by the destructor
    CRAZPCustomizePage* m_pCustomizePage;
    CRAZPToolbarsPage* m_pToolbarsPage;  // owned: as above
    CRAZPKeyboardPage* m_pKeyboardPage;  // owned: as above
    CRAZPMenuPage* m_pMenuPage;          // owned: as above
    CRAZPMousePage* m_pMousePage;        // owned: as above
    CRAZPOptionsPage* m_pOptionsPage;    // owned: as above
    CRAZPToolsPage* m_pToolsPage;        // owned: as above
    CList<CPropertyPage*, CPropertyPage*> m_listCustomPages;
    CString m_strAllCommands;
    // kept: the frame that owns the sheet's window: its end destroys the sheet first
    CFrameWnd* m_pParentFrame;
    BOOL m_bAutoSetFromMenus;
    UINT m_uiFlags;
    BOOL m_bSaveMenuAmps;
    CRAZPButton m_btnHelp;
    // Windows that entering customize mode disabled; leaving enables only them.
    CList<HWND, HWND> m_lstDisabledByMode;

private:
    CRAZPToolbarCustomize(const CRAZPToolbarCustomize&) = delete;
    CRAZPToolbarCustomize& operator=(const CRAZPToolbarCustomize&) = delete;
};

// The customize pages' help table: (control id, control id + 0x41000) pairs,
// ending with a zero pair.
const DWORD* RAZPCustomizeHelpIds();
