// The customize sheet: pages, customize mode and the command catalogue.
#include "RAZPToolbarCustomize.h"

#include "RAZPAllToolbars.h"
#include "RAZPBaseToolBar.h"
#include "RAZPCommandManager.h"
#include "RAZPContextMenuManager.h"
#include "RAZPControlBar.h"
#include "RAZPCustomizePage.h"
#include "RAZPDockBar.h"
#include "RAZPDockManager.h"
#include "RAZPFrameHooks.h"
#include "RAZPFrameClasses.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameWnd.h"
#include "RAZPGlobalData.h"
#include "RAZPImageEditDlg.h"
#include "RAZPKeyboardManager.h"
#include "RAZPKeyboardPage.h"
#include "RAZPMDIFrameWnd.h"
#include "RAZPMenuPage.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPMouseManager.h"
#include "RAZPMousePage.h"
#include "RAZPNotify.h"
#include "RAZPOptionsPage.h"
#include "RAZPOutlookBar.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPTearOffManager.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolbarsPage.h"
#include "RAZPToolsPage.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsManager.h"
#include "RAZPVisualManager.h"
#include "RAZPWorkspaceManager.h"
#include "../../res/toolkit/customize_ids.h"

#include <algorithm>

// Runs the customize sheet and its catalogue of command buttons. The constructor makes the pages
// and fills the catalogue, Create makes the window and switches customize mode on, and
// PostNcDestroy switches it off and deletes the sheet, so the object must live on the heap.
// Commands pass from the menus through AddMenuCommands to AddButton, which stores its own copy
// under a category and a second one under all commands; the list and combo boxes are filled from
// there. Calls that may run application code are made under a guard, because such code can close
// the sheet and so delete the object while its method is still running.
IMPLEMENT_DYNAMIC(CRAZPToolbarCustomize, CPropertySheet)

BEGIN_MESSAGE_MAP(CRAZPToolbarCustomize, CPropertySheet)
    ON_WM_CREATE()
    ON_WM_HELPINFO()
    ON_WM_CONTEXTMENU()
    ON_REGISTERED_MESSAGE(RAZPMSG_CUSTOMIZE_TOOLBAR, OnToolbarChanged)
END_MESSAGE_MAP()

namespace {
// Added to a control id to get its help topic: 16601 + 0x41000 (266240) gives 282841. The help
// table and OnHelpInfo both use it, so the two ways of asking for help reach the same topic.
const UINT kHelpIdOffset = 0x41000;

// Control ids of the customize pages, each paired with its help topic.
const UINT kHelpControls[] = {16601, 16602, 16603, 16611, 16612, 16613, 16614, 16615, 16616, 16617, 16621, 16622,
                              16623, 16624, 16625, 16626, 16631, 16632, 16633, 16634, 16601, 16641, 16642, 16643,
                              16644, 16645, 16646, 16647, 16651, 16652, 16653, 16654, 16655, 16656, 16657};
// Sizes the table in RAZPCustomizeHelpIds, so an id added to the array above needs no other
// change.
const size_t kHelpControlCount = sizeof(kHelpControls) / sizeof(kHelpControls[0]);

// Decides which children of the frame stay enabled in customize mode. Derived classes count as
// well, and NULL, which stands for a window without a permanent MFC object, counts as no bar.
BOOL IsBarWindow(CWnd* pWnd)
{
    CRuntimeClass* const kBarClasses[] = {RUNTIME_CLASS(CDockBar), RUNTIME_CLASS(CRAZPDockBar),
                                          RUNTIME_CLASS(CRAZPOutlookBar), RUNTIME_CLASS(CRAZPReBar),
                                          RUNTIME_CLASS(CRAZPToolBar)};
    for (CRuntimeClass* pClass : kBarClasses)
    {
        if (pWnd != NULL && pWnd->IsKindOf(pClass))
            return TRUE;
    }
    return FALSE;
}

// The dock manager of an MDI, SDI or either OLE in-place frame.
CRAZPDockManager* DockManagerOf(CFrameWnd* pFrame)
{
    CRuntimeClass* const kFrameClasses[] = {RUNTIME_CLASS(CRAZPMDIFrameWnd), RUNTIME_CLASS(CRAZPFrameWnd),
                                            RUNTIME_CLASS(CRAZPOleIPFrameWnd),
                                            RUNTIME_CLASS(CRAZPOleDocIPFrameWnd)};
    for (CRuntimeClass* pClass : kFrameClasses)
    {
        if (pFrame != NULL && pFrame->IsKindOf(pClass))
            return RAZPDockManagerOfSite(pFrame);
    }
    // Callers must expect NULL for a frame of another class: PlaceClearOfBars then works with the
    // plain client area, and EnableCustomizeMode leaves out the floating frames.
    return NULL;
}

// Tells whether the menu page has a menu bar to edit, and is handed to the options page too. A
// frame that is neither of the two classes, or NULL, has none.
BOOL FrameHasMenuBar(CFrameWnd* pFrame)
{
    if (CRAZPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CRAZPMDIFrameWnd, pFrame))
        return pMDI->IsMenuBarAvailable();
    if (CRAZPFrameWnd* pSDI = DYNAMIC_DOWNCAST(CRAZPFrameWnd, pFrame))
        return pSDI->IsMenuBarAvailable();
    return FALSE;
}

// The area of rect that the toolbars in lstBars cover.
long CoveredArea(const CRect& rect, const CList<CRect, const CRect&>& lstBars)
{
    // Overlaps are summed bar by bar, so 100 x 20 under one bar and 50 x 20 under another give
    // 3000, and a spot under two bars counts twice. The sum serves to compare places, and zero
    // means that no bar is touched.
    long nArea = 0;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CRect rectOverlap;
        if (rectOverlap.IntersectRect(rect, lstBars.GetNext(pos)))
            nArea += (long)rectOverlap.Width() * rectOverlap.Height();
    }
    return nArea;
}

// rect moved (not resized, unless it is larger) into rectWork.
CRect KeptInside(CRect rect, const CRect& rectWork)
{
    // Right and bottom are corrected before left and top, so a rectangle too large for the work
    // area ends up at its left and top edges. With a work area of 0 to 1000, a rectangle at 900 to
    // 1200 moves to 700 to 1000; one at 900 to 2100 moves first to -200 to 1000, then to 0 to
    // 1200.
    rect.OffsetRect(std::min(0L, rectWork.right - rect.right), std::min(0L, rectWork.bottom - rect.bottom));
    rect.OffsetRect(std::max(0L, rectWork.left - rect.left), std::max(0L, rectWork.top - rect.top));
    return rect;
}

// Where a window of the size covers none of the frame's visible toolbars
// (docked or floating), on the frame's monitor: over the part of the frame
// that the bars leave (centred across it, at its top), else beside the frame
// (right, left, below, above); when every place covers a bar, the one that
// covers least.
CPoint PlaceClearOfBars(CFrameWnd* pFrame, CSize size)
{
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    // The frame's own rectangle stands in for the work area when the monitor cannot be asked.
    CRect rectWork(rectFrame);
    if (::GetMonitorInfo(::MonitorFromWindow(pFrame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;

    CList<CRect, const CRect&> lstBars;
    CFrameWnd* pTopFrame = RAZPGetTopLevelFrame(pFrame);
    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolBar* pBar = DYNAMIC_DOWNCAST(CRAZPToolBar, g_allToolbars.GetNext(pos));
        // Hidden bars, popup menu bars and bars of other top-level frames do not count. Comparing
        // top-level frames rather than parents lets a floating bar count for the frame it belongs
        // to.
        if (pBar == NULL || !::IsWindow(pBar->GetSafeHwnd()) || !pBar->IsWindowVisible() ||
            pBar->IsKindOf(RUNTIME_CLASS(CRAZPPopupMenuBar)) || RAZPGetTopLevelFrame(pBar) != pTopFrame)
            continue;
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        lstBars.AddTail(rectBar);
    }

    // The part of the client area that the docked bars leave.
    CRect rectFree;
    pFrame->GetClientRect(rectFree);
    CRAZPDockManager* pDockManager = DockManagerOf(pFrame);
    if (pDockManager != NULL && !pDockManager->GetClientAreaBounds().IsRectEmpty())
        rectFree = pDockManager->GetClientAreaBounds();
    // The client rectangle and the dock manager's bounds are both handled as client coordinates
    // here, while bars and candidates are compared on the screen, so the conversion must come
    // after the choice between them.
    pFrame->ClientToScreen(rectFree);

    // The order is the order of preference, since an earlier place wins a tie.
    const CRect candidates[] = {
        CRect(CPoint(rectFree.CenterPoint().x - size.cx / 2, rectFree.top), size),
        CRect(CPoint(rectFrame.right, rectFrame.top), size),
        CRect(CPoint(rectFrame.left - size.cx, rectFrame.top), size),
        CRect(CPoint(rectFrame.left, rectFrame.bottom), size),
        CRect(CPoint(rectFrame.left, rectFrame.top - size.cy), size),
    };
    CRect rectBest;
    // -1 means that no place has been measured yet, so the first candidate is taken whatever it
    // covers. After that only a strictly smaller area replaces it: with 5000, 3000, 3000 the
    // second place wins.
    long nBestCovered = -1;
    for (const CRect& rectCandidate : candidates)
    {
        // A candidate is measured after it has been moved into the work area, because the move can
        // push it back over the frame and its bars, for instance beside a maximized frame.
        const CRect rect = KeptInside(rectCandidate, rectWork);
        const long nCovered = CoveredArea(rect, lstBars);
        if (nBestCovered < 0 || nCovered < nBestCovered)
        {
            rectBest = rect;
            nBestCovered = nCovered;
        }
        if (nCovered == 0)
            break;
    }
    return rectBest.TopLeft();
}

// Path text of a nested command: the character after each space upper case,
// spaces removed, cut at the first tab.
CString BuildListText(const CString& strPath, const CString& strText)
{
    CString strResult = strPath + strText;
    // Letters are raised while the spaces still mark where words begin, and the spaces go
    // afterwards. Path "File" with text "Save as\tCtrl+S" becomes "FileSaveAs". The loop stops one
    // short of the end because it writes to the next character.
    for (int i = 0; i + 1 < strResult.GetLength(); i++)
    {
        if (strResult[i] == _T(' '))
            strResult.SetAt(i + 1, (TCHAR)_totupper(strResult[i + 1]));
    }
    strResult.Remove(_T(' '));
    const int iTab = strResult.Find(_T('\t'));
    if (iTab >= 0)
        strResult = strResult.Left(iTab);
    return strResult;
}
}  // namespace

// Fills the table on the first call, with the zero in the first entry as the sign that this is
// still to be done. The two entries past the last pair are never written and stay zero, which ends
// the table. It is static, so the returned pointer stays valid.
const DWORD* RAZPCustomizeHelpIds()
{
    static DWORD s_helpIds[2 * kHelpControlCount + 2] = {0};
    if (s_helpIds[0] == 0)
    {
        for (size_t i = 0; i < kHelpControlCount; i++)
        {
            s_helpIds[2 * i] = kHelpControls[i];
            s_helpIds[2 * i + 1] = kHelpControls[i] + kHelpIdOffset;
        }
    }
    return s_helpIds;
}

// Everything is built before a window exists. The pages appear in the order of the AddPage calls.
// Bit 0x100 of the flags, shifted down by 8, becomes m_bSaveMenuAmps; it must be set before the
// catalogue is filled at the end, because AddButton and AddMenuCommands read it to decide whether
// ampersands stay in the names.
CRAZPToolbarCustomize::CRAZPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
                                             CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages)
    : CPropertySheet(_T(""), pWndParentFrame, 0),
      m_pCustomizePage(NULL),
      m_pToolbarsPage(NULL),
      m_pKeyboardPage(NULL),
      m_pMenuPage(NULL),
      m_pMousePage(NULL),
      m_pOptionsPage(NULL),
      m_pToolsPage(NULL),
      m_pParentFrame(pWndParentFrame),
      m_bAutoSetFromMenus(bAutoSetFromMenus),
      m_uiFlags(uiFlags),
      m_bSaveMenuAmps((uiFlags >> 8) & 1)
{
    if (plistCustomPages != NULL)
    {
        for (POSITION pos = plistCustomPages->GetHeadPosition(); pos != NULL;)
        {
            CRuntimeClass* pClass = plistCustomPages->GetNext(pos);
            // CreateObject gives NULL for a class without dynamic creation, and an object that is
            // no property page is deleted at once. Pages that pass belong to the sheet and are
            // deleted by its destructor.
            CObject* pObject = pClass != NULL ? pClass->CreateObject() : NULL;
            CPropertyPage* pPage = DYNAMIC_DOWNCAST(CPropertyPage, pObject);
            if (pPage != NULL)
                m_listCustomPages.AddTail(pPage);
            else
                delete pObject;
        }
    }

    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    if (pVM != NULL && !pVM->IsCustomizeOptionAvailable())
        m_uiFlags &= ~RAZP_CUSTOMIZE_LOOK;
    m_uiFlags &= ~RAZP_CUSTOMIZE_UNUSED;

    m_pCustomizePage = new CRAZPCustomizePage;
    m_pToolbarsPage = new CRAZPToolbarsPage(m_pParentFrame);
    AddPage(m_pCustomizePage);
    AddPage(m_pToolbarsPage);

    if ((m_uiFlags & RAZP_CUSTOMIZE_NOTOOLS) == 0)
    {
        // The page can exist without being part of the sheet: it joins only when there is a
        // user-tools manager. A pointer that is not NULL therefore does not prove that the page
        // can be activated.
        m_pToolsPage = new CRAZPToolsPage;
        if (g_pUserToolsManager != NULL)
            AddPage(m_pToolsPage);
    }

    // Made even when it does not join the sheet, because SetAllCommandsName is called on it below
    // without a test.
    m_pKeyboardPage = new CRAZPKeyboardPage(m_pParentFrame, m_bAutoSetFromMenus);

    // The keyboard page joins with a keyboard manager and frame accelerators;
    // the tools, menu and mouse pages with their managers.
    if (g_pKeyboardManager != NULL && m_pParentFrame != NULL && m_pParentFrame->m_hAccelTable != NULL)
        AddPage(m_pKeyboardPage);
    const BOOL bMenuBar = FrameHasMenuBar(m_pParentFrame);
    m_pMenuPage = new CRAZPMenuPage(m_pParentFrame, m_bAutoSetFromMenus);
    m_pMousePage = new CRAZPMousePage;
    if (g_pContextMenuManager != NULL || bMenuBar)  // the menu page also edits the menu bar
        AddPage(m_pMenuPage);
    if (g_pMouseManager != NULL)
        AddPage(m_pMousePage);

    for (POSITION pos = m_listCustomPages.GetHeadPosition(); pos != NULL;)
        AddPage(m_listCustomPages.GetNext(pos));

    m_pOptionsPage = new CRAZPOptionsPage(bMenuBar);
    AddPage(m_pOptionsPage);

    // The help button is the sheet's own, on every page.
    if ((m_uiFlags & RAZP_CUSTOMIZE_NOHELP) == 0)
    {
        // The header and the pages each carry a help flag. This runs after the last AddPage so
        // that the loop also reaches the custom pages and the options page.
        m_psh.dwFlags |= PSH_HASHELP;
        for (int i = 0; i < GetPageCount(); i++)
            GetPage(i)->m_psp.dwFlags |= PSP_HASHELP;
    }

    CString strTitle;
    strTitle.LoadString(IDS_RAZP_CUSTOMIZE_TITLE);
    // Must be loaded before the first AddButton call: the name is the key of the all-commands
    // list, and AddButton compares categories with it.
    m_strAllCommands.LoadString(IDS_RAZP_ALL_COMMANDS);
    m_pCustomizePage->SetAllCommandsName(m_strAllCommands);
    m_pKeyboardPage->SetAllCommandsName(m_strAllCommands);
    SetTitle(strTitle);

    if (m_bAutoSetFromMenus)
        AddMenus();

    CString strNewMenu;
    strNewMenu.LoadString(IDS_RAZP_NEW_MENU);
    // The new-menu entry has command id 0 and no menu handle, and it gets a category of its own
    // name.
    CRAZPToolbarMenuButton btnNewMenu(0, NULL, -1, strNewMenu);
    AddButton(strNewMenu, btnNewMenu);
}

// The active-sheet pointer is cleared here as well, for a sheet that is deleted without ever
// having had a window.
CRAZPToolbarCustomize::~CRAZPToolbarCustomize()
{
    if (g_pActiveCustomizeSheet == this)
        g_pActiveCustomizeSheet = NULL;
    POSITION pos = m_ButtonsByCategory.GetStartPosition();
    while (pos != NULL)
    {
        CString strCategory;
        CObList* pList = NULL;
        m_ButtonsByCategory.GetNextAssoc(pos, strCategory, pList);
        if (pList == NULL)
            continue;
        // A CObList does not delete the objects it points to, so the button copies go first and
        // then the list itself.
        while (!pList->IsEmpty())
            delete pList->RemoveHead();
        delete pList;
    }
    m_ButtonsByCategory.RemoveAll();

    // Pages are deleted whether or not they were added, since the property sheet does not own
    // them. The tools page may be NULL, which delete accepts.
    delete m_pCustomizePage;
    delete m_pMenuPage;
    delete m_pMousePage;
    delete m_pToolbarsPage;
    delete m_pKeyboardPage;
    delete m_pOptionsPage;
    delete m_pToolsPage;
    while (!m_listCustomPages.IsEmpty())
        delete m_listCustomPages.RemoveHead();
}

// ---------------------------------------------------------------------------
// Catalogue
// ---------------------------------------------------------------------------

CObList* CRAZPToolbarCustomize::GetCategoryList(LPCTSTR lpszCategory) const
{
    // The lookup is by exact name, case included, and finds the all-commands list too. The list
    // stays the sheet's: callers may read it but must not delete it.
    CObList* pList = NULL;
    if (lpszCategory == NULL || !m_ButtonsByCategory.Lookup(lpszCategory, pList))
        return NULL;
    return pList;
}

void CRAZPToolbarCustomize::AddButton(UINT uiCategoryId, const CRAZPToolbarButton& button, int iInsertAfter)
{
    CString strCategory;
    if (strCategory.LoadString(uiCategoryId))
        AddButton(strCategory, button, iInsertAfter);
}

// Adds a copy of the button to a category and, through one nested call, to the all-commands list;
// the nested call goes no deeper because its category is that list. Buttons that are not editable,
// not permitted, nameless or already present are passed over without a message, so callers cannot
// tell from the call whether something was added.
void CRAZPToolbarCustomize::AddButton(LPCTSTR lpszCategory, const CRAZPToolbarButton& button, int iInsertAfter)
{
    if (lpszCategory == NULL || !button.IsEditable() || !CRAZPToolBar::IsCommandPermitted(button.m_nID))
        return;

    CString strText = button.m_strText;
    strText.TrimLeft();
    strText.TrimRight();

    // A user tool's entry is named by the tool, which must exist.
    BOOL bUserTool = FALSE;
    if (g_pUserToolsManager != NULL && g_pUserToolsManager->IsUserToolCmd(button.m_nID))
    {
        CRAZPUserTool* pTool = g_pUserToolsManager->FindTool(button.m_nID);
        if (pTool == NULL)
            return;
        strText = pTool->m_strLabel;
        bUserTool = TRUE;
    }

    // The text has been trimmed by now, so one made up of spaces also takes its name from the
    // string resource.
    if (strText.IsEmpty())
        strText = GetCommandNameFromResource(button.m_nID);
    else
    {
        // "&Open\tCtrl+O" is stored as "Open", or as "&Open" when ampersands are kept; the
        // shortcut after the tab goes in both cases.
        if (!m_bSaveMenuAmps)
            strText.Remove(_T('&'));
        const int iTab = strText.Find(_T('\t'));
        if (iTab >= 0)
            strText = strText.Left(iTab);
    }
    if (strText.IsEmpty())
        return;

    // A button whose class cannot be made by dynamic creation is refused
    // before its category is made.
    CRuntimeClass* pClass = button.GetRuntimeClass();
    if (pClass == NULL || pClass->m_pfnCreateObject == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(CRAZPToolbarButton)))
        return;

    CObList* pCategoryList = GetCategoryList(lpszCategory);
    if (pCategoryList == NULL)
    {
        pCategoryList = new CObList(10);
        m_ButtonsByCategory.SetAt(lpszCategory, pCategoryList);
        // The all-commands list is left out of the names here because GetListedCategories puts it
        // at the end itself; with it here it would be listed twice.
        if (m_strAllCommands != lpszCategory)
            m_strCategoriesList.AddTail(lpszCategory);
    }
    else
    {
        for (POSITION pos = pCategoryList->GetHeadPosition(); pos != NULL;)
        {
            CRAZPToolbarButton* pExisting = (CRAZPToolbarButton*)pCategoryList->GetNext(pos);
            // An ordinary button is known by its command id. Sub-menu buttons all share the id -1,
            // so for them the text decides.
            const BOOL bSame = (button.m_nID != (UINT)-1 && pExisting->m_nID == button.m_nID) ||
                               (button.m_nID == (UINT)-1 && pExisting->m_nID == (UINT)-1 &&
                                pExisting->m_strText == button.m_strText);
            if (bSame)
            {
                if (pExisting->m_strText.IsEmpty())
                    pExisting->m_strText = button.m_strText;
                return;
            }
        }
    }

    CRAZPToolbarButton* pCopy = CRAZPToolbarButton::CreateCopy(button);
    if (pCopy == NULL)
        return;
    pCopy->m_strText = strText;
    if (bUserTool)
        pCopy->SetImage(0);

    // The copy takes the position iInsertAfter and pushes the button there back by one: in a list
    // of three, 1 makes it the second entry. A negative index, or 3 and above, appends it.
    if (iInsertAfter < 0 || iInsertAfter >= pCategoryList->GetCount())
        pCategoryList->AddTail(pCopy);
    else
        pCategoryList->InsertBefore(pCategoryList->FindIndex(iInsertAfter), pCopy);

    // The copy's own hook may end the sheet (when it has a window).
    CRAZPSenderGuard guard(this);
    if (m_strAllCommands != lpszCategory && !RAZPNotify(guard, [&] { AddButton(m_strAllCommands, button); }))
        return;

    // Reached only while the sheet still exists: its destructor deletes the catalogue, and pCopy
    // with it. The hook is the last step because nothing may be touched once it has run.
    pCopy->OnAddToCustomizePage();
}

// Walks a menu and its sub-menus. With m_bAutoSetFromMenus a top-level sub-menu names the category
// for all levels below it, and the path grows on the way down: the commands of "Recent" inside
// "&File" go to category "File" with the path "FileRecent". Without it, category and path stay
// NULL and the commands go to the all-commands list alone. bPopup also adds a button for each
// sub-menu, but only in the first case.
void CRAZPToolbarCustomize::AddMenuCommands(const CMenu* pMenu, BOOL bPopup, LPCTSTR lpszCategory,
                                            LPCTSTR lpszMenuPath)
{
    if (pMenu == NULL || pMenu->GetSafeHmenu() == NULL)
        return;
    HMENU hMenu = pMenu->GetSafeHmenu();
    // An invalid menu gives -1, and the loop does not run.
    const int nCount = ::GetMenuItemCount(hMenu);
    BOOL bWindowsMenu = FALSE;
    // A button's hook, as it joins the sheet, may end the sheet.
    CRAZPSenderGuard guard(this);
    for (int i = 0; i < nCount; i++)
    {
        const UINT uiCmd = ::GetMenuItemID(hMenu, i);
        TCHAR szText[512] = {0};
        ::GetMenuString(hMenu, i, szText, 511, MF_BYPOSITION);
        CString strText = szText;
        if (!m_bSaveMenuAmps)
            strText.Remove(_T('&'));

        // Separators report the id 0.
        if (uiCmd == 0)
            continue;

        // GetMenuItemID answers -1 for an item that opens a sub-menu.
        if (uiCmd == (UINT)-1)
        {
            HMENU hSub = ::GetSubMenu(hMenu, i);
            if (hSub == NULL)
                continue;
            const UINT uiTearOffId = g_pTearOffManager != NULL ? DecodeTearOffId(strText) : 0;
            CString strCategory = strText;
            // The category name loses its ampersands even when the button's text keeps them, so
            // the category boxes show plain names.
            strCategory.Remove(_T('&'));
            if (lpszCategory != NULL)
                strCategory = lpszCategory;

            if (m_bAutoSetFromMenus)
            {
                if (bPopup)
                {
                    CRAZPToolbarMenuButton btnSub((UINT)-1, hSub, -1, strText);
                    btnSub.SetTearOff(uiTearOffId);
                    if (!RAZPNotify(guard, [&] { AddButton(strCategory, btnSub); }))
                        return;
                }
                CString strPath = lpszMenuPath != NULL ? lpszMenuPath : _T("");
                strPath += strText;
                if (!RAZPNotify(guard, [&] { AddMenuCommands(CMenu::FromHandle(hSub), bPopup, strCategory, strPath); }))
                    return;
            }
            else if (!RAZPNotify(guard, [&] { AddMenuCommands(CMenu::FromHandle(hSub), bPopup, NULL, NULL); }))
                return;
            continue;
        }

        // This entry stands for the whole list of user tools, which is added in its place. Without
        // a category it is handled like an ordinary command further down.
        if (lpszCategory != NULL && g_pUserToolsManager != NULL && uiCmd == g_pUserToolsManager->GetToolsEntryCmd())
        {
            if (!RAZPNotify(guard, [&] { AddUserTools(lpszCategory); }))
                return;
            continue;
        }

        // One id of these sixteen marks this level as a window menu for the step after the loop.
        // The flag is local, so sub-menus and parent menus are judged on their own.
        if (bPopup && uiCmd >= 0xE130 && uiCmd <= 0xE13F)
            bWindowsMenu = TRUE;

        CRAZPToolbarButton button(uiCmd, -1, strText, FALSE, FALSE);
        // A command without menu text is named by its string resource, in
        // its path text too.
        if (lpszMenuPath != NULL)
            button.m_strListText =
                BuildListText(lpszMenuPath, strText.IsEmpty() ? GetCommandNameFromResource(uiCmd) : strText);
        if (!RAZPNotify(guard, [&] { AddButton(lpszCategory != NULL ? lpszCategory : (LPCTSTR)m_strAllCommands, button); }))
            return;
    }

    // A window menu ends with the MDI frame's windows-dialog command.
    CRAZPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CRAZPMDIFrameWnd, m_pParentFrame);
    if (bWindowsMenu && lpszCategory != NULL && pMDIFrame != NULL && pMDIFrame->m_uiWindowsDlgMenuId != 0 &&
        pMDIFrame->m_bShowWindowsDlgAlways)
    {
        CRAZPToolbarButton button(pMDIFrame->m_uiWindowsDlgMenuId, -1, pMDIFrame->m_strWindowsDlgMenuText, FALSE,
                                  FALSE);
        AddButton(lpszCategory, button);
    }
}

// Collects the commands of the document templates' shared menus and then of the frame's own menu.
// lstDone holds the handles already walked, so a menu shared by several templates, or by a
// template and the frame, is read once.
void CRAZPToolbarCustomize::AddMenus()
{
    CWinApp* pApp = AfxGetApp();
    CList<HMENU, HMENU> lstDone;
    if (pApp != NULL)
    {
        for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != NULL;)
        {
            CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
            if (pTemplate == NULL || pTemplate->m_hMenuShared == NULL || lstDone.Find(pTemplate->m_hMenuShared))
                continue;
            lstDone.AddTail(pTemplate->m_hMenuShared);
            AddMenuCommands(CMenu::FromHandle(pTemplate->m_hMenuShared), FALSE);
        }
    }

    if (m_pParentFrame != NULL && m_pParentFrame->GetSafeHwnd() != NULL)
    {
        // A frame with a menu bar has handed its default menu to the bar.
        CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(m_pParentFrame);
        CRAZPFrameImpl* pImpl = pHooks != NULL ? pHooks->GetFrameImpl() : NULL;
        HMENU hMenu = pImpl != NULL ? pImpl->GetDefaultMenu() : NULL;
        // The sources are tried in turn: the default menu kept by the frame implementation, the
        // frame's m_hMenuDefault, and last the menu now attached to the window.
        if (hMenu == NULL)
            hMenu = m_pParentFrame->m_hMenuDefault;
        if (hMenu == NULL)
            hMenu = ::GetMenu(m_pParentFrame->GetSafeHwnd());
        if (hMenu != NULL && lstDone.Find(hMenu) == NULL)
            AddMenuCommands(CMenu::FromHandle(hMenu), FALSE);
    }
}

// Adds the user tools in the order of the manager's list. AddButton recognises their ids, looks
// the tool up again for its label and gives the copy image 0.
void CRAZPToolbarCustomize::AddUserTools(LPCTSTR lpszCategory)
{
    // Without a user-tools manager there is nothing to add.
    if (g_pUserToolsManager == NULL)
        return;
    const CObList& lstTools = g_pUserToolsManager->GetUserTools();
    CRAZPSenderGuard guard(this);
    for (POSITION pos = lstTools.GetHeadPosition(); pos != NULL;)
    {
        const CRAZPUserTool* pTool = (const CRAZPUserTool*)lstTools.GetNext(pos);
        CRAZPToolbarButton button(pTool->GetCommandId(), 0, pTool->m_strLabel, FALSE, FALSE);
        if (!RAZPNotify(guard, [&] { AddButton(lpszCategory, button); }))
            return;
    }
}

void CRAZPToolbarCustomize::GetListedCategories(BOOL bAddEmpty, CStringList& lstNames) const
{
    lstNames.RemoveAll();
    for (POSITION pos = m_strCategoriesList.GetHeadPosition(); pos != NULL;)
    {
        const CString strName = m_strCategoriesList.GetNext(pos);
        CObList* pList = GetCategoryList(strName);
        if (pList == NULL)
            continue;
        // With bAddEmpty the search below is skipped and the category is listed at once. Otherwise
        // a button counts as a command only if its id is neither 0 nor -1, so a category holding
        // nothing but sub-menu buttons is left out.
        BOOL bHasCommand = bAddEmpty;
        for (POSITION p = pList->GetHeadPosition(); p != NULL && !bHasCommand;)
        {
            const CRAZPToolbarButton* pButton = (const CRAZPToolbarButton*)pList->GetNext(p);
            bHasCommand = pButton->m_nID != 0 && pButton->m_nID != (UINT)-1;
        }
        if (bHasCommand)
            lstNames.AddTail(strName);
    }
    lstNames.AddTail(m_strAllCommands);
}

// Lists the categories in a combo or list box, each item's data pointing to
// the category's command list.
template <class TBox>
void CRAZPToolbarCustomize::FillCategories(TBox& wndCategory, BOOL bAddEmpty) const
{
    CStringList lstNames;
    GetListedCategories(bAddEmpty, lstNames);
    for (POSITION pos = lstNames.GetHeadPosition(); pos != NULL;)
    {
        const CString strName = lstNames.GetNext(pos);
        // A sorted box may place the name anywhere, so the returned index is used for the data; a
        // negative one means that the string was not added. The pointer is borrowed from the
        // sheet, and is NULL for the all-commands name while that list does not exist.
        const int iItem = wndCategory.AddString(strName);
        if (iItem >= 0)
            wndCategory.SetItemDataPtr(iItem, GetCategoryList(strName));
    }
}

void CRAZPToolbarCustomize::FillCategoriesComboBox(CComboBox& wndCategory, BOOL bAddEmpty) const
{
    FillCategories(wndCategory, bAddEmpty);
}

void CRAZPToolbarCustomize::FillCategoriesListBox(CListBox& wndCategory, BOOL bAddEmpty) const
{
    FillCategories(wndCategory, bAddEmpty);
}

void CRAZPToolbarCustomize::ListAllCommands(CListBox& wndListOfCommands) const
{
    wndListOfCommands.ResetContent();
    CObList* pAll = GetCategoryList(m_strAllCommands);
    if (pAll == NULL)
        return;
    for (POSITION pos = pAll->GetHeadPosition(); pos != NULL;)
    {
        const CRAZPToolbarButton* pButton = (const CRAZPToolbarButton*)pAll->GetNext(pos);
        // The path text is preferred because it tells apart commands with the same short text in
        // different menus. The id goes into the item data, since the position in the box need not
        // match the catalogue.
        const int iItem =
            wndListOfCommands.AddString(pButton->m_strListText.IsEmpty() ? pButton->m_strText : pButton->m_strListText);
        if (iItem >= 0)
            wndListOfCommands.SetItemData(iItem, (DWORD_PTR)pButton->m_nID);
    }
}

// The returned pointer leads into the catalogue's own string: it holds while that entry exists and
// its text is unchanged, so copy it for longer use. NULL means that the command is not in the
// catalogue.
LPCTSTR CRAZPToolbarCustomize::GetCommandName(UINT uiCmd) const
{
    CObList* pAll = GetCategoryList(m_strAllCommands);
    if (pAll == NULL)
        return NULL;
    for (POSITION pos = pAll->GetHeadPosition(); pos != NULL;)
    {
        const CRAZPToolbarButton* pButton = (const CRAZPToolbarButton*)pAll->GetNext(pos);
        if (pButton->m_nID == uiCmd)
            return pButton->m_strText;
    }
    return NULL;
}

// For a string resource such as "Opens a document\nOpen" the name is "Open". Ids 0 and -1 are
// turned away first, as they belong to separators and sub-menus and not to a command.
CString CRAZPToolbarCustomize::GetCommandNameFromResource(UINT uiCmd)
{
    CString strResource;
    if (uiCmd == 0 || uiCmd == (UINT)-1 || !strResource.LoadString(uiCmd))
        return CString();
    CString strName;
    RAZPGetTextAfterNewline(strResource, strName);
    return strName;
}

// Counts exact matches with the stored text, case included.
int CRAZPToolbarCustomize::GetCountInCategory(LPCTSTR lpszItemName, const CObList& lstCommands) const
{
    int nCount = 0;
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != NULL;)
    {
        const CRAZPToolbarButton* pButton = (const CRAZPToolbarButton*)lstCommands.GetNext(pos);
        if (pButton->m_strText == lpszItemName)
            nCount++;
    }
    return nCount;
}

// ---------------------------------------------------------------------------
// Window and customize mode
// ---------------------------------------------------------------------------

BOOL CRAZPToolbarCustomize::Create()
{
    // One sheet at a time: a second would end the first one's mode.
    if (g_pActiveCustomizeSheet != NULL && g_pActiveCustomizeSheet != this &&
        ::IsWindow(g_pActiveCustomizeSheet->GetSafeHwnd()))
        return FALSE;

    // The sheet takes over the right-to-left layout of its frame. The style -1 passed below asks
    // MFC for its default modeless style.
    DWORD dwExStyle = 0;
    if (m_pParentFrame != NULL && m_pParentFrame->GetSafeHwnd() != NULL &&
        (m_pParentFrame->GetExStyle() & WS_EX_LAYOUTRTL))
        dwExStyle |= WS_EX_LAYOUTRTL;
    if (!CPropertySheet::Create(m_pParentFrame, (DWORD)-1, dwExStyle))
        return FALSE;

    // The frame's handler of the customize notice may close the sheet.
    CRAZPSenderGuard guard(this);
    // The mode starts after the window exists, as the mode must end with it in PostNcDestroy.
    // FALSE from the line below means that the sheet was closed during the notice and has deleted
    // itself, so the caller must drop its pointer.
    EnableCustomizeMode(TRUE);
    return guard.Lived();
}

// Entering disables the frame's children and floating frames that are not bars, then tells the
// toolbars and the frame; leaving undoes exactly that. Without a frame window nothing happens.
// Leaving is called from PostNcDestroy, when the sheet's own window is already gone.
void CRAZPToolbarCustomize::EnableCustomizeMode(BOOL bEnable)
{
    if (m_pParentFrame == NULL || m_pParentFrame->GetSafeHwnd() == NULL)
        return;
    CWaitCursor wait;

    if (bEnable)
    {
        m_lstDisabledByMode.RemoveAll();
        for (CWnd* pChild = m_pParentFrame->GetWindow(GW_CHILD); pChild != NULL;
             pChild = pChild->GetWindow(GW_HWNDNEXT))
        {
            // GetWindow may return a temporary object of plain CWnd type, so the class is tested
            // on the permanent object of the handle. Windows already disabled are passed over, or
            // leaving the mode would enable them against the application's wish.
            if (IsBarWindow(CWnd::FromHandlePermanent(pChild->GetSafeHwnd())) || !pChild->IsWindowEnabled())
                continue;
            pChild->EnableWindow(FALSE);
            m_lstDisabledByMode.AddTail(pChild->GetSafeHwnd());
        }
        if (CRAZPDockManager* pDockManager = DockManagerOf(m_pParentFrame))
        {
            const CObList& lstMiniFrames = pDockManager->GetMiniFrames();
            for (POSITION pos = lstMiniFrames.GetHeadPosition(); pos != NULL;)
            {
                CRAZPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, lstMiniFrames.GetNext(pos));
                if (pMiniFrame == NULL || pMiniFrame->GetSafeHwnd() == NULL || !pMiniFrame->IsWindowEnabled())
                    continue;
                // A frame floating a toolbar stays enabled so that its buttons can be customized;
                // one holding something else, or nothing, is disabled.
                CWnd* pBar = pMiniFrame->GetControlBar();
                if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CRAZPBaseToolBar)))
                    continue;
                pMiniFrame->EnableWindow(FALSE);
                m_lstDisabledByMode.AddTail(pMiniFrame->GetSafeHwnd());
            }
        }
    }
    else
    {
        // Only what entering disabled is enabled again.
        while (!m_lstDisabledByMode.IsEmpty())
        {
            // Handles are kept instead of CWnd pointers, since temporary objects do not last. A
            // window may have been destroyed while the mode was on, hence the test.
            const HWND hwnd = m_lstDisabledByMode.RemoveHead();
            if (::IsWindow(hwnd))
                ::EnableWindow(hwnd, TRUE);
        }
    }

    m_pParentFrame->LockWindowUpdate();
    CRAZPToolBar::SetCustomizeMode(bEnable);
    // The frame's handler may close the sheet (or destroy the frame).
    CFrameWnd* pFrame = m_pParentFrame;
    // The frame is held in a local variable because m_pParentFrame cannot be read once the notice
    // has ended the sheet.
    CRAZPSenderGuard guard(this);
    CRAZPSenderGuard guardFrame(pFrame);
    const BOOL bLived = RAZPSendNotice(guard, pFrame, RAZTOOLBAR_CUSTOMIZE, (WPARAM)bEnable, 0);
    // The drawing lock is released before the early return below, whichever of sheet and frame has
    // ended; otherwise the locked window would stay unpainted. If the frame is gone, the general
    // unlock with NULL is used.
    if (guardFrame.Lived())
        pFrame->UnlockWindowUpdate();
    else
        ::LockWindowUpdate(NULL);
    if (!bLived || !guardFrame.Lived())
        return;

    if (!bEnable)
    {
        CFrameWnd* pActive = m_pParentFrame->GetActiveFrame();
        // Posted rather than sent, so that the active frame handles it after the current call has
        // finished.
        if (pActive != NULL && pActive->GetSafeHwnd() != NULL)
            pActive->PostMessage(WM_SETFOCUS);
    }
}

int CRAZPToolbarCustomize::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPropertySheet::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_uiFlags & RAZP_CUSTOMIZE_CONTEXT_HELP)
        ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    // Set once the base class has accepted the window, so a failed creation leaves no pointer
    // behind. Create uses it to refuse a second sheet.
    g_pActiveCustomizeSheet = this;
    return 0;
}

BOOL CRAZPToolbarCustomize::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();

    CRect rectClient;
    GetClientRect(rectClient);

    // The help button is later placed at this height: the old top of the Close button, or the
    // client bottom when there is no Close button.
    int iButtonTop = rectClient.bottom;
    CWnd* pClose = GetDlgItem(IDCANCEL);
    if (pClose != NULL)
    {
        // MFC hides the standard buttons of a modeless sheet, so Close is shown and enabled again,
        // and the window needs new room for it.
        pClose->ShowWindow(SW_SHOW);
        pClose->EnableWindow(TRUE);

        CRect rectClose;
        pClose->GetWindowRect(rectClose);
        ScreenToClient(rectClose);
        iButtonTop = rectClose.top;

        CRect rectWindow;
        GetWindowRect(rectWindow);
        // The window grows by the button's height plus 16: a 400 high window with a 23 high button
        // becomes 439. The width stays, so the client width measured earlier is still right when
        // Close is placed 8 from the right edge.
        SetWindowPos(NULL, 0, 0, rectWindow.Width(), rectWindow.Height() + rectClose.Height() + 16,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

        pClose->SetWindowPos(NULL, rectClient.right - rectClose.Width() - 8, rectClose.top + 4, -1, -1,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

        // Every change takes effect at once: no OK and no Apply (0x3021).
        if (CWnd* pOK = GetDlgItem(IDOK))
        {
            pOK->ModifyStyle(BS_DEFPUSHBUTTON, 0);
            pOK->ShowWindow(SW_HIDE);
            pOK->EnableWindow(FALSE);
        }
        if (CWnd* pApply = GetDlgItem(0x3021))
        {
            pApply->ShowWindow(SW_HIDE);
            pApply->EnableWindow(FALSE);
        }
        pClose->ModifyStyle(0, BS_DEFPUSHBUTTON);
        CRAZPSenderGuard guard(this);
        // Makes Enter press Close in place of the hidden OK button. If the message ended the
        // sheet, only the local result is used.
        if (!RAZPSendNotice(guard, this, DM_SETDEFID, IDCANCEL, 0))
            return bResult;

        CString strClose;
        strClose.LoadString(IDS_RAZP_CUSTOMIZE_CLOSE);
        pClose->SetWindowText(strClose);
    }

    CWnd* pHelp = GetDlgItem(IDHELP);
    if (pHelp != NULL)
    {
        if (m_uiFlags & RAZP_CUSTOMIZE_NOHELP)
        {
            pHelp->ShowWindow(SW_HIDE);
            pHelp->EnableWindow(FALSE);
        }
        else
        {
            // The member button takes over the existing Help control, so the control keeps its id
            // and its clicks still reach OnCommand as IDHELP.
            m_btnHelp.SubclassWindow(pHelp->GetSafeHwnd());
            m_btnHelp.ShowWindow(SW_SHOW);
            m_btnHelp.EnableWindow(TRUE);
            m_btnHelp.SetImage(g_razpGlobalData.CanDrawAlphaGlyphs() ? IDB_RAZP_HELP32 : IDB_RAZP_HELP);
            m_btnHelp.SetWindowText(_T(""));
            m_btnHelp.SizeToContent();
            m_btnHelp.SetWindowPos(NULL, rectClient.left + 8, iButtonTop, -1, -1,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    // The user sees the bars being customized.
    if (m_pParentFrame != NULL && ::IsWindow(m_pParentFrame->GetSafeHwnd()) && (GetStyle() & WS_CHILD) == 0)
    {
        // Done last, because the place depends on the final size after the growth above. A sheet
        // created as a child window keeps the position its parent gave it.
        CRect rectSheet;
        GetWindowRect(rectSheet);
        const CPoint ptSheet = PlaceClearOfBars(m_pParentFrame, rectSheet.Size());
        SetWindowPos(NULL, ptSheet.x, ptSheet.y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return bResult;
}

// Accepts all tools; an override that returns FALSE keeps the sheet open when the user closes it.
BOOL CRAZPToolbarCustomize::ValidateTools(const CObList&)
{
    return TRUE;
}

BOOL CRAZPToolbarCustomize::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case IDCANCEL:
    {
        // Tools the sheet does not accept keep it open on their page; the
        // hook may close the sheet itself.
        CRAZPSenderGuard guard(this);
        // Filled in through the lambda and read only if the sheet is still there. When it has
        // gone, the command counts as handled and no member is touched.
        BOOL bValid = TRUE;
        if (g_pUserToolsManager != NULL && m_pToolsPage != NULL &&
            !RAZPNotify(guard, [&] { bValid = ValidateTools(g_pUserToolsManager->GetUserTools()); }))
            return TRUE;
        if (!bValid)
        {
            if (GetActivePage() != m_pToolsPage)
                SetActivePage(m_pToolsPage);
            return TRUE;
        }
        // The sheet is modeless, so closing means destroying the window. That runs PostNcDestroy,
        // which deletes the object; nothing but the return may follow.
        DestroyWindow();
        return TRUE;
    }
    case IDHELP:
        // last act: nothing of the sheet is touched after the help request
        if (m_pParentFrame != NULL && m_pParentFrame->GetSafeHwnd() != NULL)
            m_pParentFrame->SendMessage(RAZTOOLBAR_CUSTOMIZEHELP, (WPARAM)GetActiveIndex(), (LPARAM)this);
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

BOOL CRAZPToolbarCustomize::OnHelpInfo(HELPINFO* pHelpInfo)
{
    if ((m_uiFlags & RAZP_CUSTOMIZE_CONTEXT_HELP) && pHelpInfo != NULL && pHelpInfo->iContextType == HELPINFO_WINDOW)
    {
        CWinApp* pApp = AfxGetApp();
        // Uses the same sum as the help table: control 16602 asks for topic 282842.
        if (pApp != NULL)
            pApp->WinHelp((DWORD_PTR)(pHelpInfo->iCtrlId + kHelpIdOffset), HELP_CONTEXTPOPUP);
        return TRUE;
    }
    // last act: nothing of the sheet is touched after the help request
    if (m_pParentFrame != NULL && m_pParentFrame->GetSafeHwnd() != NULL)
        m_pParentFrame->SendMessage(RAZTOOLBAR_CUSTOMIZEHELP, (WPARAM)GetActiveIndex(), (LPARAM)this);
    return TRUE;
}

void CRAZPToolbarCustomize::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if ((m_uiFlags & RAZP_CUSTOMIZE_CONTEXT_HELP) == 0 || pWnd == NULL || g_pWorkspaceManager == NULL)
        return;
    // The message climbs from the control to the sheet: the control is the
    // window under the cursor (a menu asked from the keyboard has no point).
    CWnd* pUnder = point == CPoint(-1, -1) ? NULL : CWnd::WindowFromPoint(point);
    // With a keyboard request, or when the window under the cursor is not part of the sheet, the
    // window that sent the message is used.
    if (pUnder == NULL || (pUnder != this && !IsChild(pUnder)))
        pUnder = pWnd;
    g_pWorkspaceManager->OnContextHelp(pUnder, RAZPCustomizeHelpIds());
}

void CRAZPToolbarCustomize::PostNcDestroy()
{
    // The order matters. The pointer goes first, so the sheet is no longer found as the active one
    // while the mode ends; the mode ends while the list of disabled windows still exists; and the
    // object is deleted last.
    if (g_pActiveCustomizeSheet == this)
        g_pActiveCustomizeSheet = NULL;
    EnableCustomizeMode(FALSE);
    CPropertySheet::PostNcDestroy();
    delete this;
}

void CRAZPToolbarCustomize::ShowToolBar(CRAZPToolBar* pToolBar, BOOL bShow)
{
    if (m_pToolbarsPage != NULL)
        m_pToolbarsPage->ShowToolBar(pToolBar, bShow);
}

LRESULT CRAZPToolbarCustomize::OnToolbarChanged(WPARAM wParam, LPARAM lParam)
{
    CRAZPToolBar* pToolBar = (CRAZPToolBar*)lParam;
    // 2 is tested first because the other branch takes all values but 0 as shown. A toolbar being
    // destroyed must be forgotten, not listed as visible.
    if (wParam == 2)
        OnToolBarDestroyed(pToolBar);
    else
        ShowToolBar(pToolBar, wParam != 0);
    return 0;
}

void CRAZPToolbarCustomize::OnToolBarDestroyed(CRAZPToolBar* pToolBar)
{
    // The page object exists from the constructor on, but its window is made only when the page is
    // first opened, so the window is tested too.
    if (m_pToolbarsPage != NULL && m_pToolbarsPage->GetSafeHwnd() != NULL)
        m_pToolbarsPage->OnToolBarDestroyed(pToolBar);
}

BOOL CRAZPToolbarCustomize::EditButtonImage(CWnd* pWndParent, CBitmap* pBitmap, int nBitsPerPixel)
{
    // The dialog works on the caller's bitmap, and TRUE is returned only when the user leaves it
    // with OK.
    CRAZPImageEditDlg dlg(pBitmap, pWndParent, nBitsPerPixel);
    return dlg.DoModal() == IDOK;
}
