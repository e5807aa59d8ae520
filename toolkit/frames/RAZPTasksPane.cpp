// The tasks pane's model: pages, groups and tasks, the page history and its
// navigation (caption buttons, navigation toolbar, pages menu), commands,
// idle update of the tasks, creation and destruction, and the saved state.
#include "RAZPTasksPane.h"
#include <afxpriv.h>
#include "../../res/toolkit/controls2_ids.h"
#include <afxres.h>
#include "RAZPActivePopupMenu.h"
#include "RAZPCaptionButton.h"
#include "RAZPDockingState.h"
#include "RAZPFrameList.h"
#include "RAZPGlobalData.h"
#include "RAZPLocalResource.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPObjectReader.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPRegistry.h"
#include "RAZPTaskPaneMiniFrameWnd.h"
#include "RAZPToolTipCtrl.h"
#include "RAZPVisualManager.h"
#include "RAZPUserToolsLink.h"
#include "RAZPWorkspaceManager.h"

// The message OnGetObject sends to the top-level frame, with a pointer to its request structure in
// lParam.
extern UINT RAZM_GETOBGECT;

namespace {

// String IDs, loaded through LoadToolkitString. The back, forward and other-pages strings double
// as the tooltips of the caption buttons, chosen in OnNeedTipText.
const UINT kIdsDefaultCaption = 17019;
const UINT kIdsBack = 17020;
const UINT kIdsForward = 17021;
const UINT kIdsHome = 17022;
const UINT kIdsClose = 17023;
const UINT kIdsOtherPages = 17024;
// The number 17019 is also kIdsDefaultCaption. The two do not clash, because bitmaps and strings
// are separate resource types.
const UINT kIdbNavigation = 17019;
const UINT kIdbNavigationAlpha = 17052;
const UINT kToolbarID = 1;
const UINT kScrollBarID = 1;
const DWORD kToolbarStyle = 0x50402838;
const UINT kAccTaskObject = (UINT)OBJID_CLIENT;

// Returns an empty string when the resource is missing, since the result of LoadString is not
// checked.
CString LoadToolkitString(UINT nID)
{
    // Must be constructed before LoadString and stay alive until it returns, so keep it a named
    // local and not a temporary.
    CRAZPLocalResource localRes;
    CString str;
    str.LoadString(nID);
    return str;
}

}  // namespace

// ---------------------------------------------------------------------------
// Groups and tasks
// ---------------------------------------------------------------------------

CRAZPTasksPaneTask::CRAZPTasksPaneTask(CRAZPTasksPaneGroup* pGroup, LPCTSTR lpszName, int nIcon,
                                       UINT uiCommandID, DWORD_PTR dwUserData, HWND hwndTask,
                                       int nWindowHeight)
    : m_pGroup(pGroup), m_strName(lpszName != NULL ? lpszName : _T("")), m_nIcon(nIcon),
      m_uiCommandID(uiCommandID), m_dwUserData(dwUserData), m_hwndTask(hwndTask),
      m_rect(0, 0, 0, 0), m_bVisible(TRUE), m_bEnabled(TRUE), m_nWindowHeight(nWindowHeight),
      m_bIsSeparator(FALSE), m_clrText((COLORREF)-1), m_clrTextHot((COLORREF)-1), m_bIsBold(FALSE)
{
}

// A NULL name becomes an empty string, and a group without a name cannot be collapsed through
// CollapseGroup. The page pointer is stored as given, which is why the pane deletes its groups
// before its pages.
CRAZPTasksPaneGroup::CRAZPTasksPaneGroup(CRAZPTasksPanePage* pPage, LPCTSTR lpszName,
                                         BOOL bBottomLocation, BOOL bSpecial, HICON hIcon)
    : m_pPage(pPage), m_strName(lpszName != NULL ? lpszName : _T("")), m_bIsBottom(bBottomLocation),
      m_bIsSpecial(bSpecial), m_rect(0, 0, 0, 0), m_rectGroup(0, 0, 0, 0), m_bIsCollapsed(FALSE),
      m_hIcon(hIcon), m_sizeIcon(0, 0), m_clrText((COLORREF)-1), m_clrTextHot((COLORREF)-1)
{
    // The icon's size is measured once here. A colour icon gives it directly through its colour
    // bitmap. A monochrome icon has no colour bitmap, and its mask holds two images stacked, so a
    // 32 x 64 mask means a 32 x 32 icon. Without an icon, or when the query fails, the size stays
    // 0 x 0.
    ICONINFO info;
    if (hIcon != NULL && ::GetIconInfo(hIcon, &info))
    {
        BITMAP bm = {};
        if (info.hbmColor != NULL && ::GetObject(info.hbmColor, sizeof(bm), &bm) != 0)
            m_sizeIcon = CSize(bm.bmWidth, bm.bmHeight);
        else if (info.hbmMask != NULL && ::GetObject(info.hbmMask, sizeof(bm), &bm) != 0)
            m_sizeIcon = CSize(bm.bmWidth, bm.bmHeight / 2);
        // GetIconInfo creates both bitmaps for the caller, so they must be deleted here or each
        // group with an icon would leak GDI objects.
        if (info.hbmColor != NULL)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != NULL)
            ::DeleteObject(info.hbmMask);
    }
}

// The group owns its task records. Pointers the pane still holds to them must be dropped first,
// which is the work of ForgetGroup.
CRAZPTasksPaneGroup::~CRAZPTasksPaneGroup()
{
    while (!m_lstTasks.IsEmpty())
        delete (CRAZPTasksPaneTask*)m_lstTasks.RemoveHead();
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

IMPLEMENT_SERIAL(CRAZPTasksPane, CRAZPDockingControlBar, VERSIONABLE_SCHEMA | 1)

CRAZPTasksPane::CRAZPTasksPane()
    : m_iActivePage(0), m_nMaxHistory(10), m_pHotTask(NULL), m_pClickedTask(NULL),
      m_pHotGroupCaption(NULL), m_pClickedGroupCaption(NULL), m_hFont(NULL), m_nTaskIconsCX(0),
      m_nTaskIconsCY(0), m_bCanCollapse(TRUE), m_rectTasks(0, 0, 0, 0), m_bUseNavigationToolbar(FALSE),
      m_bHistoryMenuButtons(FALSE), m_uiToolbarBmpRes(0), m_sizeToolbarImage(0, 0),
      m_sizeToolbarButton(0, 0), m_rectToolbar(0, 0, 0, 0), m_bUseScrollButtons(TRUE),
      m_rectScrollUp(0, 0, 0, 0), m_rectScrollDn(0, 0, 0, 0), m_iScrollMode(0),
      m_iScrollBtnHeight(CRAZPMenuGlyphs::Size().cy + 2), m_nVertScrollOffset(0), m_nVertScrollTotal(0),
      m_nVertScrollPage(0), m_nRowHeight(0), m_bAnimationEnabled(!::GetSystemMetrics(SM_REMOTESESSION)),
      m_pAnimatedGroup(NULL), m_sizeAnim_cx(0), m_sizeAnim_cy(0), m_nHiddenHeight(0), m_nVertMargin(-1),
      m_nHorzMargin(-1), m_nGroupVertOffset(-1), m_nGroupCaptionHeight(-1), m_nGroupCaptionHorzOffset(-1),
      m_nGroupCaptionVertOffset(-1), m_nTasksHorzOffset(-1), m_nTasksIconHorzOffset(-1),
      m_nTasksIconVertOffset(-1), m_bOffsetCustomControls(TRUE), m_bMenuBtnPressed(FALSE),
      m_bWrapTasks(FALSE), m_bWrapLabels(FALSE), m_pAccTaskInfo(NULL), m_nLastAnimTime(0)
{
    // The history starts with page 0 before a page exists, so m_arrHistoryStack[m_iActivePage] can
    // be read from the start. SetActivePage does so without a range check.
    m_arrHistoryStack.Add(0);
}

CRAZPTasksPane::~CRAZPTasksPane()
{
    // The groups first: they name their pages.
    while (!m_lstTaskGroups.IsEmpty())
        delete (CRAZPTasksPaneGroup*)m_lstTaskGroups.RemoveHead();
    // The pages outlive the window: OnDestroy deletes the groups but leaves the pages to this
    // loop.
    while (!m_lstTasksPanes.IsEmpty())
        delete (CRAZPTasksPanePage*)m_lstTasksPanes.RemoveHead();
    delete m_pAccTaskInfo;
    m_pAccTaskInfo = NULL;
    if (m_menuOther.GetSafeHmenu() != NULL)
        m_menuOther.DestroyMenu();
}

// ---------------------------------------------------------------------------
// Metrics: the pane's own values, else the visual manager's
// ---------------------------------------------------------------------------

#define RAZP_PANE_METRIC(fn, field, vm) \
    int CRAZPTasksPane::fn() const { return field != -1 ? field : CRAZPVisualManager::GetInstance()->vm; }

// A field of -1, the value the constructor sets, means "ask the visual manager", and it is asked
// anew on each call. Other values are the pane's own, zero included: m_nVertMargin = 0 gives no
// margin, while -1 gives m_nPaneMarginY.
RAZP_PANE_METRIC(GetVertMargin, m_nVertMargin, m_nPaneMarginY)
RAZP_PANE_METRIC(GetHorzMargin, m_nHorzMargin, m_nPaneMarginX)
RAZP_PANE_METRIC(GetGroupVertOffset, m_nGroupVertOffset, m_nGroupSpacing)
RAZP_PANE_METRIC(GetGroupCaptionHeight, m_nGroupCaptionHeight, m_nGroupTitleHeight)
RAZP_PANE_METRIC(GetGroupCaptionHorzOffset, m_nGroupCaptionHorzOffset, m_nGroupTitleIndentX)
RAZP_PANE_METRIC(GetGroupCaptionVertOffset, m_nGroupCaptionVertOffset, m_nGroupTitleIndentY)
RAZP_PANE_METRIC(GetTasksHorzOffset, m_nTasksHorzOffset, m_nTaskIndentX)
RAZP_PANE_METRIC(GetTasksIconHorzOffset, m_nTasksIconHorzOffset, m_nTaskIconGap)
RAZP_PANE_METRIC(GetTasksIconVertOffset, m_nTasksIconVertOffset, m_nTaskSpacing)

#undef RAZP_PANE_METRIC

// ---------------------------------------------------------------------------
// Message map
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPTasksPane, CRAZPDockingControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETTINGCHANGE()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_CANCELMODE()
    ON_WM_VSCROLL()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_WM_NCCALCSIZE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedTipText)
    ON_COMMAND(ID_RAZP_TASKS_BACK, OnBack)
    ON_COMMAND(ID_RAZP_TASKS_FORWARD, OnForward)
    ON_COMMAND(ID_RAZP_TASKS_HOME, OnHome)
    ON_COMMAND(ID_RAZP_TASKS_CLOSE, OnCloseCmd)
    ON_COMMAND(ID_RAZP_TASKS_OTHER, OnOther)
    ON_UPDATE_COMMAND_UI(ID_RAZP_TASKS_BACK, OnUpdateBack)
    ON_UPDATE_COMMAND_UI(ID_RAZP_TASKS_FORWARD, OnUpdateForward)
    ON_UPDATE_COMMAND_UI(ID_RAZP_TASKS_CLOSE, OnUpdateClose)
    ON_COMMAND(IDOK, OnCmdOK)
    ON_COMMAND(IDCANCEL, OnCmdCancel)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------
// Creation and destruction
// ---------------------------------------------------------------------------

int CRAZPTasksPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRAZPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;

    // The first page's name is looked for in three places: the window text, then the caption
    // CreatePane kept, then the toolkit's default string.
    CString strCaption;
    GetWindowText(strCaption);
    if (strCaption.IsEmpty())
        strCaption = m_strCreateCaption;
    if (strCaption.IsEmpty())
        strCaption = LoadToolkitString(kIdsDefaultCaption);

    CToolTipCtrl* pToolTip = GetToolTip();
    if (pToolTip != NULL && pToolTip->GetSafeHwnd() != NULL)
    {
        // Tools 4, 5 and 6 stand for the back, forward and pages-menu caption buttons, the same
        // numbers OnNeedTipText switches on. They start with empty rectangles, and
        // LPSTR_TEXTCALLBACK makes the tooltip ask for its text when it is needed.
        for (UINT i = 4; i <= 6; i++)
            pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), i);
    }

    // The page must be added before SetCaption: that ends in UpdateCaption, which throws when the
    // current history entry names no page. The new page gets index 0, the one the history already
    // holds.
    AddPage(strCaption);
    SetCaption(strCaption);

    // FALSE can also mean that a button's hook closed the pane, so in that case no more of its
    // members are set up here.
    if (CreateNavigationToolbar())
    {
        CreateFonts();
        // The hand cursor is shared through the global data: the first pane that finds it NULL
        // loads it, and later panes reuse it.
        if (g_razpGlobalData.hcurHand == NULL)
        {
            CRAZPLocalResource localRes;
            g_razpGlobalData.hcurHand = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_RAZP_HAND));
        }
        m_wndScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarID);
    }
    return 0;
}

// The groups and their tasks go with the window, while the pages stay until the destructor. After
// this GetGroupCount is 0, so group indices the application kept are no longer valid.
void CRAZPTasksPane::OnDestroy()
{
    KillTimer(4);
    KillTimer(5);
    // These pointers lead into the groups deleted just below, so they are cleared first. A hook or
    // message that comes in during the rest of the teardown then finds NULL and not freed memory.
    m_pHotTask = m_pClickedTask = NULL;
    m_pHotGroupCaption = m_pClickedGroupCaption = m_pAnimatedGroup = NULL;
    while (!m_lstTaskGroups.IsEmpty())
        delete (CRAZPTasksPaneGroup*)m_lstTaskGroups.RemoveHead();
    CRAZPDockingControlBar::OnDestroy();
}

BOOL CRAZPTasksPane::CreatePane(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
                                BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                                DWORD dwDockingFlags, CCreateContext* pContext)
{
    // The docking pane gives its window the caption after creation; the
    // first page is named after it.
    m_strCreateCaption = lpszCaption != NULL ? lpszCaption : _T("");
    return CRAZPDockingControlBar::CreatePane(dwStyleEx, lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle,
                                              dwTabbedStyle, dwDockingFlags, pContext);
}

// Picks the frame class by the pane's style before the base class creates the frame. The choice
// has an effect later: IsNavigationToolBarRequired looks at the frame's class, and a frame that is
// not a CRAZPTaskPaneMiniFrameWnd makes the pane show its own navigation toolbar.
CRAZPMiniFrameWnd* CRAZPTasksPane::CreateDefaultMiniFrame(CRect rectInitial)
{
    CRuntimeClass* pRTC = RUNTIME_CLASS(CRAZPTaskPaneMiniFrameWnd);
    if ((GetStyle() & 0x40) != 0)
        pRTC = RUNTIME_CLASS(CRAZPMultiMiniFrameWnd);
    m_pMiniFrameRTC = pRTC;
    return CRAZPDockingControlBar::CreateDefaultMiniFrame(rectInitial);
}

// Builds the toolbar in the order back, forward, home, separator, pages menu, close. Needs the
// pane's window. Returns FALSE when there is none, when the toolbar cannot be created, or when a
// button's hook closed the pane. After the last case the caller must not touch the pane.
BOOL CRAZPTasksPane::CreateNavigationToolbar()
{
    if (GetSafeHwnd() == NULL)
        return FALSE;
    if (!m_wndToolBar.Create(this, kToolbarStyle, kToolbarID))
        return FALSE;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~CBRS_GRIPPER);
    m_wndToolBar.SetOwner(this);
    // The pane answers the toolbar's commands and their updates itself: the
    // frame does not route them to it (routed there, the buttons would be
    // disabled for lack of a handler and a press would do nothing).
    m_wndToolBar.m_bRouteCommandsViaFrame = FALSE;

    // The button is the image plus 4 pixels each way: 16-pixel images sit in 20-pixel buttons, and
    // the 12-pixel set used without alpha drawing sits in 16-pixel buttons.
    const int s = g_razpGlobalData.CanDrawAlphaGlyphs() ? 16 : 12;
    CSize sizeImage(s, s);
    CSize sizeButton(s + 4, s + 4);
    UINT uiBitmap = g_razpGlobalData.CanDrawAlphaGlyphs() ? kIdbNavigationAlpha : kIdbNavigation;
    if (m_uiToolbarBmpRes != 0)
    {
        // The application's bitmap may come without sizes, and then the defaults above stay. With
        // an image size but no button size the same margin of 4 applies, so a 24 x 24 image gets a
        // 28 x 28 button.
        if (m_sizeToolbarImage.cx != 0 || m_sizeToolbarImage.cy != 0)
        {
            sizeImage = m_sizeToolbarImage;
            sizeButton = (m_sizeToolbarButton.cx != 0 || m_sizeToolbarButton.cy != 0)
                             ? m_sizeToolbarButton
                             : CSize(sizeImage.cx + 4, sizeImage.cy + 4);
        }
        uiBitmap = m_uiToolbarBmpRes;
        m_wndToolBar.SetLockedSizes(sizeButton, sizeImage);
        m_wndToolBar.LoadBitmap(uiBitmap, 0, 0, TRUE);
    }
    else
    {
        m_wndToolBar.SetLockedSizes(sizeButton, sizeImage);
        // The built-in bitmap is loaded within the lifetime of this object, unlike the
        // application's own bitmap in the branch above, which is loaded without it.
        CRAZPLocalResource localRes;
        m_wndToolBar.LoadBitmap(uiBitmap, 0, 0, TRUE);
    }

    const CString strBack = LoadToolkitString(kIdsBack);
    const CString strForward = LoadToolkitString(kIdsForward);
    const CString strHome = LoadToolkitString(kIdsHome);
    const CString strClose = LoadToolkitString(kIdsClose);
    // The buttons' hooks may close the pane.
    CRAZPSenderGuard guard(this);
    // RAZPNotify runs the lambda and tells whether the pane is still there afterwards. On FALSE
    // the members, and m_wndToolBar with them, are gone, so the function must leave at once.
    if (!RAZPNotify(guard, [&] { m_wndToolBar.RemoveAllButtons(); }))
        return FALSE;
    // The removed buttons must not be reached through these pointers. They stay NULL in the
    // plain-button mode, and EnableNavigationToolbar relies on that to tell which mode the toolbar
    // was built in.
    m_wndToolBar.m_pBtnBack = m_wndToolBar.m_pBtnForward = NULL;

    // A button whose command the toolbars refuse is deleted, not kept.
    if (m_bHistoryMenuButtons)
    {
        CTasksPaneHistoryButton* pBack = new CTasksPaneHistoryButton(ID_RAZP_TASKS_BACK, 0, strBack);
        CTasksPaneHistoryButton* pForward = new CTasksPaneHistoryButton(ID_RAZP_TASKS_FORWARD, 1, strForward);
        for (CTasksPaneHistoryButton* pHistory : {pBack, pForward})
        {
            // After a negative result pHistory points to a deleted button and must not be used.
            // The toolbar's pointer for it stays NULL, which OnBack and OnForward allow for.
            if (m_wndToolBar.InsertNewButton(pHistory) < 0)
                continue;
            (pHistory == pBack ? m_wndToolBar.m_pBtnBack : m_wndToolBar.m_pBtnForward) = pHistory;
            pHistory->SetMessageWnd(this);
            if (!RAZPNotify(guard, [&] { pHistory->OnChangeParentWnd(this); }))
                return FALSE;
        }
    }
    else
    {
        m_wndToolBar.InsertNewButton(new CTasksPaneNavigateButton(ID_RAZP_TASKS_BACK, 0, strBack));
        m_wndToolBar.InsertNewButton(new CTasksPaneNavigateButton(ID_RAZP_TASKS_FORWARD, 1, strForward));
    }
    m_wndToolBar.InsertNewButton(new CTasksPaneNavigateButton(ID_RAZP_TASKS_HOME, 2, strHome));
    m_wndToolBar.InsertSeparator();

    // The button takes the handle of the current pages menu. During OnCreate that menu is already
    // there, because AddPage has run UpdateNavigation.
    CTasksPaneMenuButton* pMenuButton = new CTasksPaneMenuButton(m_menuOther.GetSafeHmenu());
    pMenuButton->m_bShowText = TRUE;
    pMenuButton->m_bShowImage = FALSE;
    pMenuButton->m_bLocked = TRUE;
    // A first text only: UpdateCaption replaces it with the active page's name through
    // SetMenuButtonText.
    pMenuButton->m_strText = _T("Tasks Pane");
    if (m_wndToolBar.InsertNewButton(pMenuButton) >= 0)
    {
        pMenuButton->SetMessageWnd(this);
        if (!RAZPNotify(guard, [&] { pMenuButton->OnChangeParentWnd(this); }))
            return FALSE;
    }

    m_wndToolBar.InsertNewButton(new CTasksPaneNavigateButton(ID_RAZP_TASKS_CLOSE, 3, strClose));
    return TRUE;
}

// Derives the bold, bold underlined and underlined fonts from the pane's font. It has to run again
// whenever that font changes, as OnSetFont does.
void CRAZPTasksPane::CreateFonts()
{
    // A CFont must be empty before CreateFontIndirect attaches a new handle to it, and the old
    // fonts would leak otherwise.
    m_fontBold.DeleteObject();
    m_fontBoldUnderline.DeleteObject();
    m_fontUnderline.DeleteObject();
    LOGFONT lf = {};
    ::GetObject(GetPaneFont(), sizeof(lf), &lf);
    // One LOGFONT is changed step by step, so the order counts: bold first, then underline added,
    // then the weight set back to normal with the underline still on.
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    m_fontBoldUnderline.CreateFontIndirect(&lf);
    lf.lfWeight = FW_NORMAL;
    m_fontUnderline.CreateFontIndirect(&lf);
}

// The handle set by WM_SETFONT, or the stock GUI font when there is none. Neither is deleted by
// this code.
HFONT CRAZPTasksPane::GetPaneFont() const
{
    return m_hFont != NULL ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

LRESULT CRAZPTasksPane::OnSetFont(WPARAM wParam, LPARAM)
{
    // The handle is kept, not copied, so the sender must keep the font alive while the pane uses
    // it. NULL returns the pane to the stock font.
    m_hFont = (HFONT)wParam;
    CreateFonts();
    RecalcPaneLayout();
    RepositionTasks(FALSE);
    return 0;
}

LRESULT CRAZPTasksPane::OnGetFont(WPARAM, LPARAM)
{
    return (LRESULT)GetPaneFont();
}

LRESULT CRAZPTasksPane::OnSetText(WPARAM wParam, LPARAM lParam)
{
    // The frame's redrawing arranges the caption buttons, a hook.
    LRESULT lResult = 0;
    // The text is copied to m_strCaption after the base class has run and only while the pane
    // still exists. SetWindowText on the pane arrives here too, so it overwrites m_strCaption;
    // UpdateCaption saves and restores the member for that reason.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { lResult = CRAZPDockingControlBar::OnSetText(wParam, lParam); }))
        return lResult;
    if (lParam != 0)
        m_strCaption = (LPCTSTR)lParam;
    return lResult;
}

// ---------------------------------------------------------------------------
// Pages and history
// ---------------------------------------------------------------------------

int CRAZPTasksPane::AddPage(LPCTSTR lpszName)
{
    // Pages are appended, and the index returned is the page's position in the list. The history,
    // the pages menu and the saved state all refer to pages by this number.
    m_lstTasksPanes.AddTail(new CRAZPTasksPanePage(lpszName, this));
    UpdateNavigation();
    return GetPageCount() - 1;
}

// Returns NULL for an index outside the list. The range is tested first because GetAt needs a
// valid position.
CRAZPTasksPanePage* CRAZPTasksPane::GetPage(int nPage) const
{
    if (nPage < 0 || nPage >= GetPageCount())
        return NULL;
    return (CRAZPTasksPanePage*)m_lstTasksPanes.GetAt(m_lstTasksPanes.FindIndex(nPage));
}

// m_iActivePage is a position in the history, not a page number; this method translates it. With
// the history {0, 2, 1} and m_iActivePage = 1 the active page is 2. A position outside the history
// gives page 0.
int CRAZPTasksPane::GetActivePage() const
{
    if (m_iActivePage < 0 || m_iActivePage >= GetHistorySize())
        return 0;
    return m_arrHistoryStack[m_iActivePage];
}

void CRAZPTasksPane::SetCaption(LPCTSTR lpszName)
{
    // Stored before the window is touched, so a caption set before creation is kept. UpdateCaption
    // then decides whether this text or the page's name is shown.
    m_strCaption = lpszName;
    if (GetSafeHwnd() != NULL)
        SetWindowText(lpszName);
    UpdateCaption();
}

// Records a visit the way a browser does, but leaves m_iActivePage on the old entry: SetActivePage
// moves it to the new one afterwards. In {0, 1, 2} at position 0, a visit to page 3 first drops 1
// and 2 and then gives {0, 3}.
void CRAZPTasksPane::SaveHistory(int nPageIdx)
{
    if (m_iActivePage >= 0 && m_iActivePage < GetHistorySize() && m_arrHistoryStack[m_iActivePage] == nPageIdx)
        return;
    if (m_iActivePage + 1 < GetHistorySize())
        m_arrHistoryStack.RemoveAt(m_iActivePage + 1, GetHistorySize() - m_iActivePage - 1);
    // At the limit the oldest entry is dropped and the current position moves down with its entry.
    // With 10 entries and position 9, removing the first leaves 9 entries and position 8, and the
    // new page becomes entry 9.
    if (GetHistorySize() >= m_nMaxHistory)
    {
        m_arrHistoryStack.RemoveAt(0);
        if (m_iActivePage > 0)
            m_iActivePage--;
    }
    m_arrHistoryStack.Add(nPageIdx);
}

// Takes a page number but returns a position in the history. A request that changes nothing
// returns the current position, and -1 means the pane was closed during the change, so the caller
// must then leave it alone.
int CRAZPTasksPane::SetActivePage(int nPageIdx)
{
    // An index that names no page changes nothing.
    if (nPageIdx < 0 || nPageIdx >= GetPageCount())
        return m_iActivePage;
    // Choosing the page already shown adds no history entry and keeps the forward entries.
    if (m_arrHistoryStack[m_iActivePage] == nPageIdx)
        return m_iActivePage;
    SaveHistory(nPageIdx);  // moves the current index down when the oldest entry goes
    const int nOld = m_iActivePage;
    m_iActivePage = GetHistorySize() - 1;
    if (!ChangeActivePage(m_iActivePage, nOld))
        return -1;
    return m_iActivePage;
}

// Both arguments are positions in the history, and one outside it throws. Callers set
// m_iActivePage to nNew first, because the caption, the menu's check mark and the button states
// are all worked out from that member. Returns FALSE as soon as the pane has been closed by one of
// the steps.
BOOL CRAZPTasksPane::ChangeActivePage(int nNew, int nOld)
{
    if (nNew < 0 || nNew >= GetHistorySize() || nOld < 0 || nOld >= GetHistorySize())
        AfxThrowInvalidArgException();
    const int nNewPage = m_arrHistoryStack[nNew];
    const int nOldPage = m_arrHistoryStack[nOld];
    if (nNewPage == nOldPage)
        return TRUE;
    if (GetSafeHwnd() == NULL)
    {
        // No window yet: nothing a user touches is there to take away.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { OnActivePageChanged(nOldPage); }))
            return FALSE;
        UpdateNavigation();
        return TRUE;
    }
    // Task windows are separate windows that the pane's repaint does not remove, so those of the
    // page being left are hidden one by one.
    ForEachTaskOfPage(GetPage(nOldPage), [](CRAZPTasksPaneGroup*, CRAZPTasksPaneTask* pTask) {
        if (pTask->m_hwndTask != NULL)
            ::ShowWindow(pTask->m_hwndTask, SW_HIDE);
    });
    // These point to items of the page being left. Kept, they would let the next mouse message act
    // on an item that is no longer shown.
    m_pHotTask = m_pClickedTask = NULL;
    m_pHotGroupCaption = m_pClickedGroupCaption = NULL;
    if (!UpdateCaption())
        return FALSE;
    // The hook may close the pane.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { OnActivePageChanged(nOldPage); }))
        return FALSE;
    // Rebuilds the pages menu and the button states, since both still show the previous position.
    if (!UpdateNavigation())
        return FALSE;
    // The offset belonged to the other page's content. It is reset before the layout so that the
    // new page is arranged from its top.
    m_nVertScrollOffset = 0;
    if (!RecalcPaneLayout())
        return FALSE;
    if (!RAZPNotify(guard, [&] { RepositionTasks(FALSE); }))
        return FALSE;
    Invalidate();
    // The result passes on whether the pane survived its own painting; SetActivePage turns FALSE
    // into -1.
    return RAZPNotify(guard, [&] { UpdateWindow(); });
}

// Moves the position and leaves the entries in place, so GoForward can return. At position 0
// nothing happens.
void CRAZPTasksPane::GoBack()
{
    if (m_iActivePage > 0)
    {
        // The position moves first, and the entry just left is passed as the old one: from 3 the
        // call is ChangeActivePage(2, 3).
        m_iActivePage--;
        ChangeActivePage(m_iActivePage, m_iActivePage + 1);
    }
}

void CRAZPTasksPane::GoForward()
{
    if (m_iActivePage < GetHistorySize() - 1)
    {
        m_iActivePage++;
        ChangeActivePage(m_iActivePage, m_iActivePage - 1);
    }
}

// k counts from zero in the nearest-first list of GetPreviousPages, so k = 0 is one step back.
// From position 3, k = 1 leads to 3 - 1 - 1 = 1, and k = 2 reaches the first entry. Values outside
// the list fall back to a single step.
void CRAZPTasksPane::GoBackBy(int k)
{
    if (k >= 0 && k < m_iActivePage)
    {
        const int nOld = m_iActivePage;
        m_iActivePage = m_iActivePage - k - 1;
        ChangeActivePage(m_iActivePage, nOld);
    }
    else
        GoBack();
}

// k counts from zero in the list of GetNextPages. With 5 entries and position 1 the valid values
// are 0 to 2, and k = 2 leads to 1 + 2 + 1 = 4, the last entry. Other values fall back to a single
// step.
void CRAZPTasksPane::GoForwardBy(int k)
{
    if (k >= 0 && k < GetHistorySize() - m_iActivePage - 1)
    {
        const int nOld = m_iActivePage;
        m_iActivePage = m_iActivePage + k + 1;
        ChangeActivePage(m_iActivePage, nOld);
    }
    else
        GoForward();
}

// Going home is a new visit, not a jump back: from the end of {0, 1, 2} the history becomes {0, 1,
// 2, 0}, and back then leads to page 2.
void CRAZPTasksPane::GoHome()
{
    if (GetActivePage() != 0)
        SetActivePage(0);
}

void CRAZPTasksPane::GetPreviousPages(CStringList& lstPrevPages) const
{
    lstPrevPages.RemoveAll();
    // Listed from the nearest entry to the oldest, the order GoBackBy counts in. An entry without
    // a page still adds an empty name, so that list positions and steps stay in line.
    for (int i = m_iActivePage - 1; i >= 0; i--)
    {
        CRAZPTasksPanePage* pPage = GetPage(m_arrHistoryStack[i]);
        lstPrevPages.AddTail(pPage != NULL ? pPage->m_strName : CString());
    }
}

void CRAZPTasksPane::GetNextPages(CStringList& lstNextPages) const
{
    lstNextPages.RemoveAll();
    // The nearest entry comes first here as well, to match GoForwardBy.
    for (int i = m_iActivePage + 1; i < GetHistorySize(); i++)
    {
        CRAZPTasksPanePage* pPage = GetPage(m_arrHistoryStack[i]);
        lstNextPages.AddTail(pPage != NULL ? pPage->m_strName : CString());
    }
}

// The items share one command, so an item is told apart by its position, which equals the page
// number because the list is walked in order. The active page is checked. The caller owns the menu
// returned.
HMENU CRAZPTasksPane::CreatePagesMenu()
{
    HMENU hMenu = ::CreatePopupMenu();
    int i = 0;
    for (POSITION pos = m_lstTasksPanes.GetHeadPosition(); pos != NULL; i++)
    {
        CRAZPTasksPanePage* pPage = (CRAZPTasksPanePage*)m_lstTasksPanes.GetNext(pos);
        ::AppendMenu(hMenu, MF_STRING, ID_RAZP_TASKS_OTHER, pPage->m_strName);
    }
    ::CheckMenuItem(hMenu, (UINT)GetActivePage(), MF_BYPOSITION | MF_CHECKED);
    return hMenu;
}

// Shows the pages menu below a caption button and activates the chosen page. Both ways of showing
// it end with a page number in iChosen, or -1 when nothing was picked. A NULL button or owner does
// nothing.
void CRAZPTasksPane::ShowPagesMenu(CRAZPCaptionMenuButton* pButton, CWnd* pWndOwner)
{
    if (pButton == NULL || pWndOwner == NULL)
        return;
    // A command of the menu may destroy the pane, its frame and the button.
    CRAZPSenderGuard guard(this);
    HMENU hMenu = CreatePagesMenu();
    int iChosen = -1;
    // The system menu is used when the button asks for it, and also when there is no context menu
    // manager.
    if (pButton->m_bOSMenu || g_pContextMenuManager == NULL)
    {
        // Every item carries the same command: track a copy whose commands
        // are the item positions + 1, so that the chosen page is known.
        HMENU hTrack = ::CreatePopupMenu();
        const int nCount = ::GetMenuItemCount(hMenu);
        for (int i = 0; i < nCount; i++)
        {
            CString strName = GetPage(i) != NULL ? GetPage(i)->m_strName : CString();
            // The check mark is carried over from the original menu, so the copy shows the active
            // page too.
            const UINT uiState = ::GetMenuState(hMenu, (UINT)i, MF_BYPOSITION) & MF_CHECKED;
            ::AppendMenu(hTrack, MF_STRING | uiState, (UINT_PTR)(i + 1), strName);
        }
        BOOL bOwnerStays = FALSE;
        const BOOL bPaneLive = RAZPNotify(guard, [&] { bOwnerStays = pButton->ShowMenu(hTrack, pWndOwner); });
        ::DestroyMenu(hTrack);
        // After either failure neither the button nor the pane may be read, so m_nMenuResult is
        // not looked at. The menus are plain handles held here and are still destroyed.
        if (!bOwnerStays || !bPaneLive)
        {
            ::DestroyMenu(hMenu);
            return;
        }
        if (pButton->m_nMenuResult > 0)
        {
            // Zero means no choice, hence the shift by one: picking the third page returns 3,
            // which is page 2. The button's result is then set to the shared command, the one the
            // original menu's items carry.
            iChosen = pButton->m_nMenuResult - 1;
            pButton->m_nMenuResult = ID_RAZP_TASKS_OTHER;
        }
    }
    else
    {
        // The toolkit popup is tracked to its end inside ShowMenu: its
        // last-chosen index is this menu's choice.
        BOOL bOwnerStays = FALSE;
        if (!RAZPNotify(guard, [&] { bOwnerStays = pButton->ShowMenu(hMenu, pWndOwner); }) || !bOwnerStays)
        {
            ::DestroyMenu(hMenu);
            return;
        }
        // The result only tells that an item was picked. Which one comes from the global index,
        // which must be read here before another menu can change it.
        if (pButton->m_nMenuResult != 0)
            iChosen = g_nLastMenuItemIndex;
    }
    ::DestroyMenu(hMenu);
    // last act: the chosen page's activation ends the menu
    if (iChosen >= 0)
        SetActivePage(iChosen);
}

// Brings the pages menu, the toolbar and the caption buttons in line with the pages and the
// history. Call it after either changes. It also works before the window exists, as pages may be
// added then. FALSE means the pane was closed while its buttons were arranged.
BOOL CRAZPTasksPane::UpdateNavigation()
{
    // The old menu is destroyed first because Attach would replace its handle and leave it without
    // an owner.
    if (m_menuOther.GetSafeHmenu() != NULL)
        m_menuOther.DestroyMenu();
    m_menuOther.Attach(CreatePagesMenu());
    if (m_wndToolBar.GetSafeHwnd() != NULL)
        m_wndToolBar.UpdateHistoryButtons();
    // Back needs an entry before the current one, forward an entry after it. With the history {0,
    // 2} at position 1, back is enabled and forward is not.
    EnableCaptionButton(RAZP_HT_BACK, m_iActivePage > 0);
    EnableCaptionButton(RAZP_HT_FORWARD, m_iActivePage < GetHistorySize() - 1);
    if (GetSafeHwnd() == NULL)
        return TRUE;
    CRAZPSenderGuard guard(this);
    return RAZPNotify(guard, [&] { ArrangeCaptionButtons(); });
}

// A tabbed pane, or one floating in a frame of another class than CRAZPTaskPaneMiniFrameWnd, needs
// the toolbar even when the application did not ask for it, since the page history has no caption
// buttons in that frame.
BOOL CRAZPTasksPane::IsNavigationToolBarRequired() const
{
    if (IsTabbed())
        return TRUE;
    CRAZPMiniFrameWnd* pMiniFrame = GetSafeHwnd() != NULL ? GetParentMiniFrame(TRUE) : NULL;
    return pMiniFrame != NULL && !pMiniFrame->IsKindOf(RUNTIME_CLASS(CRAZPTaskPaneMiniFrameWnd));
}

// With a single page there is nowhere to go, so the toolbar stays away even when it is enabled or
// required.
BOOL CRAZPTasksPane::IsNavigationToolbarShown() const
{
    return (m_bUseNavigationToolbar || IsNavigationToolBarRequired()) && GetPageCount() > 1;
}

// Sets the visible title and redraws the frame. The page's own name is shown only for a single
// page without a toolbar; otherwise the pane's caption is. It throws when the current history
// entry names no page, even without a window. Returns FALSE when the pane was closed on the way.
BOOL CRAZPTasksPane::UpdateCaption()
{
    if (m_iActivePage < 0 || m_iActivePage >= GetHistorySize())
        AfxThrowInvalidArgException();
    CRAZPTasksPanePage* pPage = GetPage(m_arrHistoryStack[m_iActivePage]);
    if (pPage == NULL)
        AfxThrowInvalidArgException();
    if (GetSafeHwnd() == NULL)
        return TRUE;
    // SetWindowText below reaches OnSetText, which copies the shown text into m_strCaption.
    // Without this copy a page's name would replace the pane's own caption for good.
    const CString strKeep = m_strCaption;
    const CString strText = (m_bUseNavigationToolbar || IsNavigationToolBarRequired() || GetPageCount() > 1)
                                ? m_strCaption
                                : pPage->m_strName;
    // Setting the text and the frame arrange the caption buttons, a hook.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { SetWindowText(strText); }))
        return FALSE;
    m_strCaption = strKeep;
    // The toolbar's menu button shows the page's name even when the title bar shows the pane's
    // caption.
    m_wndToolBar.SetMenuButtonText(pPage->m_strName);

    // Position, size and order stay as they are; SWP_FRAMECHANGED alone makes Windows recalculate
    // and redraw the frame. For a docked pane this leads to OnNcCalcSize and so to
    // ArrangeCaptionButtons. When floating, the mini frame carries the title, so it is refreshed
    // in place of the pane.
    const UINT uiFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    return RAZPNotify(guard, [&] {
        if (pMiniFrame != NULL)
            pMiniFrame->SetWindowPos(NULL, 0, 0, 0, 0, uiFlags);
        else
            SetWindowPos(NULL, 0, 0, 0, 0, uiFlags);
    });
}

// Throws on a NULL list or an index outside it. FALSE means an unused entry or a path whose title
// could not be taken, and strTitle is then unchanged.
BOOL CRAZPTasksPane::GetRecentFileTitle(CRecentFileList* pRecentFileList, int nIndex, CString& strTitle)
{
    if (pRecentFileList == NULL || nIndex < 0 || nIndex >= pRecentFileList->GetSize())
        AfxThrowInvalidArgException();
    const CString strPath = (*pRecentFileList)[nIndex];
    if (strPath.IsEmpty())
        return FALSE;
    // GetFileTitle returns 0 on success; a negative value is an invalid name and a positive one a
    // buffer too small, so both end in FALSE.
    TCHAR szTitle[512];
    if (::GetFileTitle(strPath, szTitle, 512) != 0)
        return FALSE;
    strTitle = szTitle;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Caption buttons
// ---------------------------------------------------------------------------

void CRAZPTasksPane::SetCaptionButtons()
{
    CRAZPDockingControlBar::SetCaptionButtons();
    m_arrButtons.Add(new CRAZPCaptionButton(RAZP_HT_BACK, TRUE));
    m_arrButtons.Add(new CRAZPCaptionButton(RAZP_HT_FORWARD, TRUE));
    CRAZPCaptionMenuButton* pMenu = new CRAZPCaptionMenuButton(RAZP_HT_CUSTOMIZE);
    // Makes ShowPagesMenu use the toolkit's popup, provided there is a context menu manager.
    pMenu->m_bOSMenu = FALSE;
    m_arrButtons.Add(pMenu);
}

// Hides the three navigation buttons when there are fewer than two pages, when the toolbar
// replaces them, or when the pane floats. It sets m_bHidden but does not clear it. The enabled
// states follow the same tests as GoBack and GoForward.
void CRAZPTasksPane::ArrangeCaptionButtons()
{
    const BOOL bHide = GetPageCount() < 2 || m_bUseNavigationToolbar;
    for (int i = 0; i < GetCaptionButtonCount(); i++)
    {
        CRAZPCaptionButton* pBtn = GetCaptionButton(i);
        const UINT nHit = pBtn->GetHit();
        if (nHit == RAZP_HT_BACK || nHit == RAZP_HT_FORWARD || nHit == RAZP_HT_CUSTOMIZE)
        {
            if (bHide || IsFloating())
                pBtn->m_bHidden = TRUE;
        }
        if (nHit == RAZP_HT_BACK)
            pBtn->m_bEnabled = m_iActivePage > 0;
        else if (nHit == RAZP_HT_FORWARD)
            pBtn->m_bEnabled = m_iActivePage < GetHistorySize() - 1;
    }
    UpdateTooltips();
}

void CRAZPTasksPane::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CRAZPDockingControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
    // Runs after the base class so that the navigation buttons' hidden and enabled states are
    // applied on top of what it did.
    ArrangeCaptionButtons();
}

void CRAZPTasksPane::OnPressCaptionButton(UINT nHit)
{
    switch (nHit)
    {
    case RAZP_HT_BACK:
        GoBack();
        break;
    case RAZP_HT_FORWARD:
        GoForward();
        break;
    case RAZP_HT_CUSTOMIZE:
    {
        CRAZPCaptionMenuButton* pBtn = static_cast<CRAZPCaptionMenuButton*>(FindCaptionButton(nHit));
        // A command of the menu may close the pane.
        CRAZPSenderGuard guard(this);
        // Set for as long as the menu is open: both tracking methods below do nothing meanwhile,
        // so the pressed button keeps its look. It is cleared only when the pane survived, because
        // the flag is part of the pane.
        m_bMenuBtnPressed = TRUE;
        if (RAZPNotify(guard, [&] { ShowPagesMenu(pBtn, this); }))
            m_bMenuBtnPressed = FALSE;
        break;
    }
    default:
        break;
    }
}

void CRAZPTasksPane::OnTrackCaptionButtons(CPoint point)
{
    if (!m_bMenuBtnPressed)
        CRAZPDockingControlBar::OnTrackCaptionButtons(point);
}

void CRAZPTasksPane::StopCaptionButtonsTracking()
{
    if (!m_bMenuBtnPressed)
        CRAZPDockingControlBar::StopCaptionButtonsTracking();
}

BOOL CRAZPTasksPane::OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult)
{
    CToolTipCtrl* pToolTip = GetToolTip();
    // Other tooltips, such as those of child windows, also notify through here; they go to the
    // base class.
    if (pToolTip != NULL && pNMH->hwndFrom == pToolTip->GetSafeHwnd())
    {
        UINT nString = 0;
        switch (pNMH->idFrom)
        {
        case 4: nString = kIdsBack; break;
        case 5: nString = kIdsForward; break;
        case 6: nString = kIdsOtherPages; break;
        default: break;
        }
        if (nString != 0)
        {
            // The tooltip reads the text through the pointer after this handler has returned, so a
            // local string would be gone by then. The one string is shared by the panes and holds
            // the latest tip only.
            static CString s_strTip;
            s_strTip = LoadToolkitString(nString);
            ((NMTTDISPINFOA*)pNMH)->lpszText = (LPSTR)(LPCSTR)s_strTip;
            return TRUE;
        }
    }
    return CRAZPDockingControlBar::OnNeedTipText(id, pNMH, pResult);
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

void CRAZPTasksPane::OnBack()
{
    CTasksPaneHistoryButton* pBtn = m_wndToolBar.GetBackButton();
    // The button and its drop-down list send the same command. A choice from the list is picked up
    // here as a position from zero, where -1 means a plain press. Without history buttons pBtn is
    // NULL and the command is one step back.
    const int iChosen = pBtn != NULL ? pBtn->TakeDropDownChoice() : -1;
    if (iChosen >= 0)
        GoBackBy(iChosen);
    else
        GoBack();
}

void CRAZPTasksPane::OnForward()
{
    CTasksPaneHistoryButton* pBtn = m_wndToolBar.GetForwardButton();
    // Works as in OnBack, with positions counted from the nearest forward entry.
    const int iChosen = pBtn != NULL ? pBtn->TakeDropDownChoice() : -1;
    if (iChosen >= 0)
        GoForwardBy(iChosen);
    else
        GoForward();
}

void CRAZPTasksPane::OnHome()
{
    GoHome();
}

void CRAZPTasksPane::OnCloseCmd()
{
    OnPressCloseButton();
}

void CRAZPTasksPane::OnOther()
{
    // The menu's items share this command, so the page is asked from the toolbar. SetActivePage
    // ignores an index that names no page.
    SetActivePage(m_wndToolBar.TakeChosenPage());
}

void CRAZPTasksPane::OnUpdateBack(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_iActivePage > 0);
}

void CRAZPTasksPane::OnUpdateForward(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_iActivePage < GetHistorySize() - 1);
}

void CRAZPTasksPane::OnUpdateClose(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanBeClosed());
}

void CRAZPTasksPane::OnCmdOK()
{
    OnOK();
}

void CRAZPTasksPane::OnCmdCancel()
{
    OnCancel();
}

// Finds the pane's direct child that has the focus or contains it, climbing the parents from the
// focused window. When the focus is in a control nested inside a dialog on the pane, the dialog is
// returned. NULL means the focus is outside the pane or on the pane itself.
static HWND FocusChildOf(HWND hwndPane)
{
    HWND hwndFocus = ::GetFocus();
    if (hwndFocus == NULL || !::IsChild(hwndPane, hwndFocus))
        return NULL;
    while (hwndFocus != NULL && ::GetParent(hwndFocus) != hwndPane)
        hwndFocus = ::GetParent(hwndFocus);
    return hwndFocus;
}

// Enter reaches the pane as IDOK. It is passed on, with the original parameters, to the child that
// holds the focus, and is dropped when there is none.
void CRAZPTasksPane::OnOK()
{
    HWND hwndChild = FocusChildOf(m_hWnd);
    if (hwndChild != NULL)
    {
        const MSG* pMsg = GetCurrentMessage();
        // last act: the control's answer ends the command
        ::SendMessage(hwndChild, WM_COMMAND, pMsg->wParam, pMsg->lParam);
    }
}

// Passes Escape to the focused child and then takes the focus out of the pane: to the active
// in-place frame if there is one, else to the top-level frame.
void CRAZPTasksPane::OnCancel()
{
    HWND hwndChild = FocusChildOf(m_hWnd);
    if (hwndChild == NULL)
        return;
    // The control's handler may close the pane: the pane is found again by
    // its handle, and the frame it sat in is known beforehand.
    CFrameWnd* pFrameBefore = RAZPGetTopLevelFrame(this);
    const HWND hwndFrameBefore = pFrameBefore->GetSafeHwnd();
    const MSG* pMsg = GetCurrentMessage();
    CRAZPSenderGuard guard(this);
    const BOOL bPaneLive = RAZPSendNotice(guard, hwndChild, WM_COMMAND, pMsg->wParam, pMsg->lParam);
    if (g_pActiveInPlaceFrame != NULL && g_pActiveInPlaceFrame->GetSafeHwnd() != NULL)
    {
        g_pActiveInPlaceFrame->SetFocus();
        return;
    }
    // A living pane is asked again, since the handler may have moved it to another frame.
    // Otherwise the earlier frame is looked up by handle, and FromHandlePermanent gives NULL when
    // no lasting object belongs to it, so a stale pointer is not used.
    CWnd* pFrame = bPaneLive ? RAZPGetTopLevelFrame(this)
                   : ::IsWindow(hwndFrameBefore) ? CWnd::FromHandlePermanent(hwndFrameBefore)
                                                 : NULL;
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        pFrame->SetFocus();
}

void CRAZPTasksPane::OnClickTask(int nGroupNumber, int nTaskNumber, UINT uiCommandID, DWORD_PTR)
{
    // Labels and separators are tasks with command 0, so a click on them ends here.
    if (uiCommandID == 0)
        return;
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    // Posted, so the command runs after the current mouse handling. The pane is therefore still
    // there for the accessibility notice that follows, even if the command closes it.
    if (pOwner != NULL)
        pOwner->PostMessage(WM_COMMAND, uiCommandID);
    NotifyAccessibleTask(nGroupNumber, nTaskNumber);
}

void CRAZPTasksPane::ShowCommandPrompt(UINT uiCommandID)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    // Posted: the owner's prompt handler may close this pane, and the pane's
    // mouse handling goes on after the prompt.
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        pOwner->PostMessage(WM_SETMESSAGESTRING, uiCommandID == (UINT)-1 ? AFX_IDS_IDLEMESSAGE : uiCommandID);
}

// Announces a task to accessibility clients as focused. One record, made on first use and freed in
// the destructor, describes the latest task.
void CRAZPTasksPane::NotifyAccessibleTask(int nGroupNumber, int nTaskNumber)
{
    if (g_razpGlobalData.pfnNotifyWinEvent == NULL || nGroupNumber == -1)
        return;
    CRAZPTasksPaneTask* pTask = GetTask(nGroupNumber, nTaskNumber);
    if (pTask == NULL)
        return;
    if (m_pAccTaskInfo == NULL)
        m_pAccTaskInfo = new CRAZPAccessibleTaskInfo;
    // The record is filled before the event is raised, because a client may answer it with
    // WM_GETOBJECT, and OnGetObject reads the task from here.
    m_pAccTaskInfo->m_nGroupIndex = nGroupNumber;
    m_pAccTaskInfo->m_nTaskIndex = nTaskNumber;
    m_pAccTaskInfo->m_strName = pTask->m_strName;
    g_razpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, (LONG)kAccTaskObject, CHILDID_SELF);
}

LRESULT CRAZPTasksPane::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Only the client object is served, and only once a task has been announced. Returning 0 tells
    // the system that the window offers no object of its own.
    if ((LONG)lParam != OBJID_CLIENT || m_pAccTaskInfo == NULL || m_pAccTaskInfo->m_nGroupIndex < 0 ||
        m_pAccTaskInfo->m_nTaskIndex < 0 || g_razpGlobalData.pfnAccessibleResult == NULL)
        return 0;
    CFrameWnd* pFrame = RAZPGetTopLevelFrame(this);
    if (pFrame == NULL)
        return 0;
    // Lives on the stack, so the frame may use it only during the send. The receiver reads it
    // through a bare pointer, which means its field order and types are a fixed agreement.
    struct
    {
        CRAZPTasksPane* pPane;  // kept: this pane, for the send only
        WPARAM wParam;
        LPARAM lObjId;
        int nType;
        CRAZPAccessibleTaskInfo* pInfo;
    } request = {this, wParam, (LPARAM)OBJID_CLIENT, 2, m_pAccTaskInfo};
    // The request names the pane's task: nothing is answered for a pane gone.
    CRAZPSenderGuard guard(this);
    if (!RAZPSendNotice(guard, pFrame, RAZM_GETOBGECT, 0, (LPARAM)&request))
        return 0;
    return g_razpGlobalData.GetAccessibleResult(&request, NULL);
}

// ---------------------------------------------------------------------------
// Idle update of tasks
// ---------------------------------------------------------------------------

void CTaskCmdUI::Enable(BOOL bOn)
{
    // Tells the framework that a handler has decided the state, so it does not disable the command
    // for lack of one. It is set even when the group is not found.
    m_bEnableChanged = TRUE;
    CRAZPTasksPaneGroup* pGroup = m_pTaskPane != NULL ? m_pTaskPane->GetGroup((int)m_nIndex) : NULL;
    if (pGroup == NULL)
        return;
    // m_nIndex is the number of the group, not of a task, so tasks are matched by command, and two
    // tasks of the group with the same command change together.
    for (POSITION pos = pGroup->m_lstTasks.GetHeadPosition(); pos != NULL;)
    {
        CRAZPTasksPaneTask* pTask = (CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetNext(pos);
        // Both states are reduced to true or false before comparing, since a BOOL may hold other
        // non-zero values. Skipping tasks already in that state avoids a repaint on each idle
        // pass.
        if (pTask->m_uiCommandID != m_nID || (pTask->m_bEnabled != FALSE) == (bOn != FALSE))
            continue;
        pTask->m_bEnabled = bOn;
        m_pTaskPane->InvalidateRect(pTask->m_rect);
        if (pTask->m_hwndTask != NULL)
            ::EnableWindow(pTask->m_hwndTask, bOn);
    }
}

void CTaskCmdUI::SetText(LPCTSTR lpszText)
{
    CRAZPTasksPaneGroup* pGroup = m_pTaskPane != NULL ? m_pTaskPane->GetGroup((int)m_nIndex) : NULL;
    if (pGroup == NULL || lpszText == NULL)
        return;
    CString strText(lpszText);
    // Command texts are often written for menus, with the shortcut after a tab. "Open\tCtrl+O"
    // becomes "Open".
    const int nTab = strText.Find(_T('\t'));
    if (nTab >= 0)
        strText = strText.Left(nTab);
    for (POSITION pos = pGroup->m_lstTasks.GetHeadPosition(); pos != NULL;)
    {
        CRAZPTasksPaneTask* pTask = (CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetNext(pos);
        if (pTask->m_uiCommandID != m_nID || pTask->m_strName == strText)
            continue;
        pTask->m_strName = strText;
        m_pTaskPane->InvalidateRect(pTask->m_rect);
    }
}

// Runs the framework's command update over the tasks of the groups on all pages, not just the
// active one, so a page is up to date when it is shown.
void CRAZPTasksPane::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CTaskCmdUI state;
    state.m_pOther = this;
    state.m_pTaskPane = this;
    state.m_nIndexMax = (UINT)GetGroupCount();
    state.m_nIndex = 0;
    // The group number is advanced in the loop header to stay in step with the list, empty groups
    // included. CTaskCmdUI uses it to find the group again.
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL; state.m_nIndex++)
    {
        CRAZPTasksPaneGroup* pGroup = (CRAZPTasksPaneGroup*)m_lstTaskGroups.GetNext(pos);
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
        {
            CRAZPTasksPaneTask* pTask = (CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetNext(posTask);
            const UINT uiID = pTask->m_uiCommandID;
            // Tasks without a command and IDs in two reserved ranges are not updated and keep
            // their state: 0xF1EF is skipped, 0xF1F0 is updated, and 0xFF00 is skipped again.
            if (uiID == 0 || (uiID >= 0xF000 && uiID < 0xF1F0) || uiID >= 0xFF00)
                continue;
            state.m_nID = uiID;
            // A user tool runs without a handler: it is not disabled for lacking one.
            state.DoUpdate(pTarget, bDisableIfNoHndler && !RAZPIsUserToolCmd(uiID));
        }
    }
    CRAZPDockingControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

// ---------------------------------------------------------------------------
// Groups and tasks: the application's operations
// ---------------------------------------------------------------------------

CRAZPTasksPaneGroup* CRAZPTasksPane::GetGroup(int nGroup) const
{
    // Groups of all pages share one list, so the index counts them in the order they were added,
    // not within a page.
    if (nGroup < 0 || nGroup >= GetGroupCount())
        return NULL;
    return (CRAZPTasksPaneGroup*)m_lstTaskGroups.GetAt(m_lstTaskGroups.FindIndex(nGroup));
}

CRAZPTasksPaneTask* CRAZPTasksPane::GetTask(int nGroup, int nTask) const
{
    // The position counts hidden tasks and separators too. An invalid group or position gives
    // NULL.
    CRAZPTasksPaneGroup* pGroup = GetGroup(nGroup);
    if (pGroup == NULL || nTask < 0 || nTask >= (int)pGroup->m_lstTasks.GetCount())
        return NULL;
    return (CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetAt(pGroup->m_lstTasks.FindIndex(nTask));
}

int CRAZPTasksPane::GetTaskCount(int nGroup) const
{
    CRAZPTasksPaneGroup* pGroup = GetGroup(nGroup);
    return pGroup != NULL ? (int)pGroup->m_lstTasks.GetCount() : 0;
}

// Returns the group's index among those of all pages, or -1 when the page does not exist. Removing
// an earlier group shifts this index down by one.
int CRAZPTasksPane::AddGroup(int nPageIdx, LPCTSTR lpszName, BOOL bBottomLocation, BOOL bSpecial, HICON hIcon)
{
    CRAZPTasksPanePage* pPage = GetPage(nPageIdx);
    if (pPage == NULL)
        return -1;
    m_lstTaskGroups.AddTail(new CRAZPTasksPaneGroup(pPage, lpszName, bBottomLocation, bSpecial, hIcon));
    RecalcLayout(TRUE);
    return GetGroupCount() - 1;
}

int CRAZPTasksPane::AddTask(int nGroup, LPCTSTR lpszName, int nIcon, UINT uiCommandID, DWORD_PTR dwUserData)
{
    CRAZPTasksPaneGroup* pGroup = GetGroup(nGroup);
    if (pGroup == NULL)
        return -1;
    pGroup->m_lstTasks.AddTail(new CRAZPTasksPaneTask(pGroup, lpszName, nIcon, uiCommandID, dwUserData));
    RecalcLayout(TRUE);
    return (int)pGroup->m_lstTasks.GetCount() - 1;
}

int CRAZPTasksPane::AddLabel(int nGroup, LPCTSTR lpszName, int nIcon, BOOL bIsBold)
{
    // A label is a task with command 0, which OnClickTask ignores.
    const int nTask = AddTask(nGroup, lpszName, nIcon, 0);
    CRAZPTasksPaneTask* pTask = GetTask(nGroup, nTask);
    if (pTask != NULL && bIsBold)
    {
        // AddTask has already laid out the text as normal, and bold text takes other room, so the
        // layout is repeated.
        pTask->m_bIsBold = TRUE;
        RecalcLayout(TRUE);
    }
    return nTask;
}

int CRAZPTasksPane::AddSeparator(int nGroup)
{
    const int nTask = AddTask(nGroup, _T(""), -1, 0);
    CRAZPTasksPaneTask* pTask = GetTask(nGroup, nTask);
    if (pTask != NULL)
    {
        // The flag is set after AddTask has run its layout as for an ordinary task, hence the
        // second layout.
        pTask->m_bIsSeparator = TRUE;
        RecalcLayout(TRUE);
    }
    return nTask;
}

int CRAZPTasksPane::AddWindow(int nGroup, HWND hwndTask, int nWndHeight, DWORD_PTR dwUserData)
{
    CRAZPTasksPaneGroup* pGroup = GetGroup(nGroup);
    // The window must already exist. The record stores its handle and the height asked for, and
    // has command 0, so the idle update passes it by.
    if (pGroup == NULL || !::IsWindow(hwndTask))
        return -1;
    pGroup->m_lstTasks.AddTail(
        new CRAZPTasksPaneTask(pGroup, _T(""), -1, 0, dwUserData, hwndTask, nWndHeight));
    RecalcLayout(TRUE);
    return (int)pGroup->m_lstTasks.GetCount() - 1;
}

// Must be called before a task is deleted or hidden, or the next mouse message would follow a
// pointer to it.
void CRAZPTasksPane::ForgetTask(CRAZPTasksPaneTask* pTask)
{
    if (m_pHotTask == pTask)
        m_pHotTask = NULL;
    if (m_pClickedTask == pTask)
        m_pClickedTask = NULL;
}

void CRAZPTasksPane::ForgetGroup(CRAZPTasksPaneGroup* pGroup)
{
    // The tasks are gone through while the group still exists, since the hot or pressed item may
    // be one of them.
    for (POSITION pos = pGroup->m_lstTasks.GetHeadPosition(); pos != NULL;)
        ForgetTask((CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetNext(pos));
    if (m_pHotGroupCaption == pGroup)
        m_pHotGroupCaption = NULL;
    if (m_pClickedGroupCaption == pGroup)
        m_pClickedGroupCaption = NULL;
    // An animation under way is ended with its group: the pointer and sizes are cleared and timer
    // 4 is stopped.
    if (m_pAnimatedGroup == pGroup)
    {
        m_pAnimatedGroup = NULL;
        m_sizeAnim_cx = m_sizeAnim_cy = 0;
        if (GetSafeHwnd() != NULL)
            KillTimer(4);
    }
}

BOOL CRAZPTasksPane::RemoveGroup(int nGroup)
{
    POSITION pos = nGroup >= 0 ? m_lstTaskGroups.FindIndex(nGroup) : NULL;
    if (pos == NULL)
        return FALSE;
    CRAZPTasksPaneGroup* pGroup = (CRAZPTasksPaneGroup*)m_lstTaskGroups.GetAt(pos);
    // The order matters: forget the pointers, unlink the group, delete it, and lay out last, so
    // that the layout does not meet the deleted group.
    ForgetGroup(pGroup);
    m_lstTaskGroups.RemoveAt(pos);
    delete pGroup;
    RecalcLayout(TRUE);
    return TRUE;
}

BOOL CRAZPTasksPane::RemoveTask(int nGroup, int nTask, BOOL bRedraw)
{
    CRAZPTasksPaneGroup* pGroup = GetGroup(nGroup);
    POSITION pos = pGroup != NULL && nTask >= 0 ? pGroup->m_lstTasks.FindIndex(nTask) : NULL;
    if (pos == NULL)
        return FALSE;
    CRAZPTasksPaneTask* pTask = (CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetAt(pos);
    ForgetTask(pTask);
    pGroup->m_lstTasks.RemoveAt(pos);
    delete pTask;
    RecalcLayout(bRedraw);
    return TRUE;
}

void CRAZPTasksPane::RemoveAllGroups(int nPageIdx)
{
    CRAZPTasksPanePage* pPage = GetPage(nPageIdx);
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL;)
    {
        // GetNext moves pos on, so the position of the current group is kept for RemoveAt. The
        // loop can then go on after the removal. With an invalid page index nothing matches,
        // because AddGroup refuses a NULL page.
        POSITION posCur = pos;
        CRAZPTasksPaneGroup* pGroup = (CRAZPTasksPaneGroup*)m_lstTaskGroups.GetNext(pos);
        if (pGroup->m_pPage != pPage)
            continue;
        ForgetGroup(pGroup);
        m_lstTaskGroups.RemoveAt(posCur);
        delete pGroup;
    }
    RecalcLayout(TRUE);
}

void CRAZPTasksPane::RemoveAllTasks(int nGroup)
{
    CRAZPTasksPaneGroup* pGroup = GetGroup(nGroup);
    if (pGroup == NULL)
        return;
    while (!pGroup->m_lstTasks.IsEmpty())
    {
        CRAZPTasksPaneTask* pTask = (CRAZPTasksPaneTask*)pGroup->m_lstTasks.RemoveHead();
        ForgetTask(pTask);
        delete pTask;
    }
    RecalcLayout(TRUE);
}

BOOL CRAZPTasksPane::ShowTask(int nGroup, int nTask, BOOL bShow, BOOL bRedraw)
{
    CRAZPTasksPaneTask* pTask = GetTask(nGroup, nTask);
    if (pTask == NULL)
        return FALSE;
    // Nothing is laid out when the visibility does not change, and the call still counts as
    // successful.
    if ((pTask->m_bVisible != FALSE) != (bShow != FALSE))
    {
        pTask->m_bVisible = bShow;
        if (!bShow)
            ForgetTask(pTask);
        RecalcLayout(bRedraw);
    }
    return TRUE;
}

BOOL CRAZPTasksPane::SetGroupName(int nGroup, LPCTSTR lpszName)
{
    CRAZPTasksPaneGroup* pGroup = GetGroup(nGroup);
    if (pGroup == NULL)
        return FALSE;
    pGroup->m_strName = lpszName;
    RecalcLayout(TRUE);
    return TRUE;
}

BOOL CRAZPTasksPane::SetTaskName(int nGroup, int nTask, LPCTSTR lpszName)
{
    CRAZPTasksPaneTask* pTask = GetTask(nGroup, nTask);
    if (pTask == NULL)
        return FALSE;
    pTask->m_strName = lpszName;
    RecalcLayout(TRUE);
    return TRUE;
}

BOOL CRAZPTasksPane::CollapseGroup(int nGroup, BOOL bCollapse)
{
    CRAZPTasksPaneGroup* pGroup = GetGroup(nGroup);
    // A group without a name is refused. Whether the user may collapse groups, as set by
    // EnableGroupCollapse, is not considered here.
    if (pGroup == NULL || pGroup->m_strName.IsEmpty())
        return FALSE;
    pGroup->m_bIsCollapsed = bCollapse;
    RecalcLayout(TRUE);
    return TRUE;
}

// Works on its own copy of the list, so the caller keeps and frees the original. NULL removes the
// icons and counts as success. The old icons and sizes are dropped first, so after a failed copy
// the pane has none.
BOOL CRAZPTasksPane::SetIconsList(HIMAGELIST hIcons)
{
    m_lstIcons.DeleteImageList();
    m_nTaskIconsCX = m_nTaskIconsCY = 0;
    if (hIcons == NULL)
    {
        RecalcLayout(TRUE);
        return TRUE;
    }
    HIMAGELIST hCopy = ImageList_Duplicate(hIcons);
    if (hCopy == NULL || !m_lstIcons.Attach(hCopy))
        return FALSE;
    int cx = 0, cy = 0;
    ImageList_GetIconSize(hCopy, &cx, &cy);
    m_nTaskIconsCX = cx;
    m_nTaskIconsCY = cy;
    RecalcLayout(TRUE);
    return TRUE;
}

BOOL CRAZPTasksPane::SetIconsList(UINT uiImageListResID, int cx, COLORREF clrTransparent)
{
    HIMAGELIST hList = ImageList_LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(uiImageListResID), cx, 0,
                                           clrTransparent, IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (hList == NULL)
        return FALSE;
    const BOOL bResult = SetIconsList(hList);
    // The loaded list can go, whatever the result, because the other overload made a copy.
    ImageList_Destroy(hList);
    return bResult;
}

void CRAZPTasksPane::EnableNavigationToolbar(BOOL bEnable, UINT uiToolbarBmpRes, CSize sizeToolbarImage,
                                             CSize sizeToolbarButton)
{
    // Compared before the new values are stored below, or there would be no difference left to
    // find.
    const BOOL bReload = m_uiToolbarBmpRes != uiToolbarBmpRes || m_sizeToolbarImage != sizeToolbarImage ||
                         m_sizeToolbarButton != sizeToolbarButton;
    m_bUseNavigationToolbar = bEnable;
    m_uiToolbarBmpRes = uiToolbarBmpRes;
    m_sizeToolbarImage = sizeToolbarImage;
    m_sizeToolbarButton = sizeToolbarButton;
    // Before creation the settings are just kept; OnCreate builds the toolbar from them.
    if (GetSafeHwnd() == NULL)
        return;
    // The toolbar is also rebuilt when the kind of back and forward buttons has changed:
    // m_pBtnBack is set only by the branch that makes history buttons.
    if (bReload || (m_bHistoryMenuButtons != (m_wndToolBar.m_pBtnBack != NULL)))
    {
        // The same toolbar object is created again, which needs its old window gone first.
        m_wndToolBar.DestroyWindow();
        CreateNavigationToolbar();
        if (!UpdateNavigation())
            return;
    }
    if (!UpdateCaption())
        return;
    CRAZPSenderGuard guard(this);
    // Whether the caption buttons are hidden depends on the flag just changed. The frame is
    // recalculated afterwards so that the title bar shows the result.
    if (!RAZPNotify(guard, [&] { ArrangeCaptionButtons(); }))
        return;
    const UINT uiFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    if (!RAZPNotify(guard, [&] { SetWindowPos(NULL, 0, 0, 0, 0, uiFlags); }))
        return;
    RecalcLayout(TRUE);  // last act: the new toolbar laid out
}

void CRAZPTasksPane::EnableScrollButtons(BOOL bEnable)
{
    m_bUseScrollButtons = bEnable;
    // The content returns to its top, so an offset reached with the other way of scrolling is not
    // carried over.
    m_nVertScrollOffset = 0;
    RecalcLayout(TRUE);
}

void CRAZPTasksPane::EnableGroupCollapse(BOOL bEnable)
{
    m_bCanCollapse = bEnable;
    RecalcLayout(TRUE);
}

// ---------------------------------------------------------------------------
// Saved state
// ---------------------------------------------------------------------------

CString CRAZPTasksPane::GetRegistryKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    const CString strPath = RAZPBuildRegistryPath(_T("ZEVURirurAviru"), lpszProfileName);
    // An ID of -1 stands for the pane's own control ID, which needs its window.
    const int nID = uiID == (UINT)-1 ? (int)GetDlgCtrlID() : (int)uiID;
    CString strKey;
    // The index is left out when it is -1 and is otherwise appended in hexadecimal: ID 5 with
    // index 10 gives a key ending in "RAZPTasksPane-5a". Changing the format would cut users off
    // from their saved state.
    if (nIndex == -1)
        strKey.Format(_T("%sRAZPTasksPane-%d"), (LPCTSTR)strPath, nID);
    else
        strKey.Format(_T("%sRAZPTasksPane-%d%x"), (LPCTSTR)strPath, nID, nIndex);
    return strKey;
}

BOOL CRAZPTasksPane::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetRegistryKey(lpszProfileName, nIndex, uiID);
    // Runs Serialize in its storing branch. The base class's state is saved even when this fails,
    // and the two results are combined at the end.
    const BOOL bWritten = RAZPWriteRegistryImage(strKey, _T("Settings"), [&](CArchive& ar) { Serialize(ar); });
    const BOOL bBase = CRAZPDockingControlBar::SaveState(lpszProfileName, nIndex, uiID);
    // A "Settings" value that could not be written is a failed save.
    return bWritten && bBase;
}

// Returns FALSE when there is no "Settings" record. A record that is refused does not end the
// load: the docking fields are put back and the base class still loads its own state.
BOOL CRAZPTasksPane::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetRegistryKey(lpszProfileName, nIndex, uiID);
    std::vector<BYTE> image;
    if (!RAZPReadRegistryImage(strKey, _T("Settings"), image))
        return FALSE;
    // The docking part of the record is applied as it is read; a record
    // refused further on puts it back.
    const DWORD dwBarStyle = m_dwBarStyle;
    const BOOL bRecentVisible = m_bRecentVisibleState, bRecentFloating = m_bRecentFloatingState;
    const CRect rectLoadedDocked = m_rectLoadedDocked;
    CRAZPRecentDockInfo recentDockInfo(this);
    recentDockInfo = m_recentDockInfo;
    // Serialize applies the pane's own fields only after reading them all, so just the fields of
    // the docking base saved above need to be restored.
    const BOOL bRefused = !RAZPLoadArchiveImage(image, [&](CArchive& ar) { Serialize(ar); });
    if (bRefused)
    {
        m_dwBarStyle = dwBarStyle;
        m_bRecentVisibleState = bRecentVisible;
        m_bRecentFloatingState = bRecentFloating;
        m_rectLoadedDocked = rectLoadedDocked;
        m_recentDockInfo = recentDockInfo;
    }
    return CRAZPDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

// The record holds the base class's part, nine metrics, the active page, the page names and the
// caption, in that order. Reading must follow the writing exactly, and a new field has to go at
// the end behind a version test.
void CRAZPTasksPane::Serialize(CArchive& ar)
{
    CRAZPDockingControlBar::Serialize(ar);
    const int nVersion = g_pWorkspaceManager != NULL ? g_pWorkspaceManager->GetDataVersion() : -1;
    if (ar.IsStoring())
    {
        if (m_iActivePage < 0 || m_iActivePage >= GetHistorySize())
            AfxThrowInvalidArgException();
        // These nine values return as nMetrics[0] to nMetrics[8]. A -1 is stored as it is, so a
        // metric left to the visual manager stays so after loading.
        ar << (int)m_nVertMargin << (int)m_nHorzMargin << (int)m_nGroupVertOffset << (int)m_nGroupCaptionHeight
           << (int)m_nGroupCaptionHorzOffset << (int)m_nGroupCaptionVertOffset << (int)m_nTasksHorzOffset
           << (int)m_nTasksIconHorzOffset << (int)m_nTasksIconVertOffset;
        // The page number is saved, not the position in the history; the history itself is not
        // part of the record.
        ar << (int)GetActivePage();
        CStringArray arrNames;
        for (POSITION pos = m_lstTasksPanes.GetHeadPosition(); pos != NULL;)
            arrNames.Add(((CRAZPTasksPanePage*)m_lstTasksPanes.GetNext(pos))->m_strName);
        arrNames.Serialize(ar);
        ar << m_strCaption;
        return;
    }
    // Without a workspace manager the version of the record is unknown, and older versions do not
    // hold these fields, so the pane keeps its present settings.
    if (g_pWorkspaceManager == NULL || nVersion < RAZP_DATA_VERSION_6_21 || nVersion == 0x70000)
        return;
    // Everything is read before anything is applied: a short or damaged
    // record leaves the pane as it was.
    int nMetrics[9];
    for (int& n : nMetrics)
        ar >> n;
    int nActive = 0;
    ar >> nActive;
    // Each name takes at least its one-byte length.
    const DWORD_PTR nNames = ar.ReadCount();
    // Tested before SetSize, so that a damaged count is refused and does not lead to a huge
    // allocation.
    RAZPCheckCountFits(ar, nNames, 1);
    CStringArray arrNames;
    arrNames.SetSize((INT_PTR)nNames);
    for (DWORD_PTR i = 0; i < nNames; i++)
        ar >> arrNames[(INT_PTR)i];
    const BOOL bCaption = nVersion >= RAZP_DATA_VERSION_6_5 && nVersion != 0x70000;
    CString strCaption;
    if (bCaption)
        ar >> strCaption;

    m_nVertMargin = nMetrics[0];
    m_nHorzMargin = nMetrics[1];
    m_nGroupVertOffset = nMetrics[2];
    m_nGroupCaptionHeight = nMetrics[3];
    m_nGroupCaptionHorzOffset = nMetrics[4];
    m_nGroupCaptionVertOffset = nMetrics[5];
    m_nTasksHorzOffset = nMetrics[6];
    m_nTasksIconHorzOffset = nMetrics[7];
    m_nTasksIconVertOffset = nMetrics[8];
    // The application may have fewer pages than when the record was saved; page 0 is used then.
    if (nActive < 0 || nActive >= GetPageCount())
        nActive = 0;
    // Names are matched by position, which makes sense only when the number of pages is the same.
    // With 3 names saved and 2 pages now, the present names stay.
    if ((int)arrNames.GetSize() == GetPageCount())
    {
        int i = 0;
        for (POSITION pos = m_lstTasksPanes.GetHeadPosition(); pos != NULL; i++)
            ((CRAZPTasksPanePage*)m_lstTasksPanes.GetNext(pos))->m_strName = arrNames[i];
        // The pages menu holds copies of the names, so it is rebuilt after the renaming.
        if (!UpdateNavigation())
            return;
    }
    if (SetActivePage(nActive) < 0)
        return;  // the page change's hook closed the pane
    m_nVertScrollOffset = 0;
    if (GetSafeHwnd() != NULL && !RecalcPaneLayout())
        return;
    if (bCaption)
    {
        // Comes after the page change, whose own caption update would otherwise still show the
        // former text.
        m_strCaption = strCaption;
        UpdateCaption();  // last act: the restored caption shown
    }
}

// Takes double-clicks over the pane away from the docking code and lets other messages through.
// Inside a task's own window the message goes on, since an edit control, for instance, needs its
// double-click.
BOOL CRAZPTasksPane::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd != NULL)
    {
        for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL;)
        {
            CRAZPTasksPaneGroup* pGroup = (CRAZPTasksPaneGroup*)m_lstTaskGroups.GetNext(pos);
            for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
            {
                CRAZPTasksPaneTask* pTask = (CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetNext(posTask);
                if (pTask->m_hwndTask != NULL &&
                    (pTask->m_hwndTask == pMsg->hwnd || ::IsChild(pTask->m_hwndTask, pMsg->hwnd)))
                    return CRAZPDockingControlBar::PreTranslateMessage(pMsg);
            }
        }
        CRect rectClient;
        GetClientRect(rectClient);
        if (IsToolBox())
            rectClient.DeflateRect(1, 1);
        // pt is in screen coordinates and is turned into client coordinates, which the hit tests
        // and the sent messages below expect.
        CPoint pt(pMsg->pt);
        ScreenToClient(&pt);
        if (rectClient.PtInRect(pt) && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        {
            // The pane never floats or docks on it. On a task or a group
            // caption the second press is a second click: the task runs
            // again, the group toggles back.
            if (pMsg->hwnd == m_hWnd && (TaskHitTest(pt) != NULL || GroupCaptionHitTest(pt) != NULL))
            {
                // The item under the press is hot again (the first click's
                // release cleared it), then pressed.
                const LPARAM lPoint = MAKELPARAM(pt.x, pt.y);
                CRAZPSenderGuard guard(this);
                // The press is sent only when the pane survived the move. No release is sent,
                // because the user's own button-up follows and completes the click.
                if (RAZPSendNotice(guard, this, WM_MOUSEMOVE, 0, lPoint))
                    RAZPSendNotice(guard, this, WM_LBUTTONDOWN, pMsg->wParam, lPoint);
            }
            // TRUE ends the handling, so the double-click is not dispatched, also where the point
            // lies on a child window or on no item.
            return TRUE;
        }
    }
    return CRAZPDockingControlBar::PreTranslateMessage(pMsg);
}
