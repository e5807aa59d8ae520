// The calendar bar, the calendar popup, the calendar menu button and the
// date-by-command map.
#include "RAZPCalendarBar.h"
#include <afxpriv.h>
#include <afxres.h>
#include "RAZPActivePopupMenu.h"
#include "RAZPMenuBar.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPNotify.h"
#include "RAZPFrameList.h"
#include "RAZPVisualManager.h"
#include "RAZPToolbarCustomizeWnd.h"
#include <algorithm>

// Lets the user pick a date from a calendar hosted in a toolbar, in a drop-down of a menu button,
// or as a plain control, and ties that date to a command ID. The button creates the popup, the
// popup holds the bar, and the bar holds the calendar window. A picked day comes back through
// OnDateSelected, which updates the buttons of the command, stores the date in a map shared by the
// process, and then issues the command, so its handler can read the date by ID. Owners may destroy
// windows while being notified, so code after a notice relies on guards, copied IDs and window
// handles.
IMPLEMENT_SERIAL(CRAZPCalendarBar, CRAZPPopupMenuBar, 1)
IMPLEMENT_DYNAMIC(CCalendarPopup, CRAZPPopupMenu)
IMPLEMENT_SERIAL(CRAZPCalendarMenuButton, CRAZPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {

// Holds one date per command ID; a later write replaces the earlier one and entries are not
// removed. As a local static the map is built on first use, so a button constructed early still
// finds it ready.
CMap<UINT, UINT, CDateTime, const CDateTime&>& DateMap()
{
    // The 10 is the block size by which CMap allocates its entries, not a limit on their number.
    static CMap<UINT, UINT, CDateTime, const CDateTime&> s_map(10);
    return s_map;
}

const UINT kCalendarID = 1;

}  // namespace

// Returns FALSE and leaves the caller's date unchanged when no date has been stored for the
// command.
BOOL RAZPGetCalendarDateByCommand(UINT uiCmdID, CDateTime& date)
{
    return DateMap().Lookup(uiCmdID, date);
}

void RAZPSetCalendarDateByCommand(UINT uiCmdID, const CDateTime& date)
{
    DateMap().SetAt(uiCmdID, date);
}

// ---------------------------------------------------------------------------
// The calendar bar
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPCalendarBar, CRAZPPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

void CRAZPCalendarBar::CommonInit()
{
    // m_bIsCtrl stays FALSE unless CreateControl sets it; OnCreate reads it to decide whether the
    // calendar gets a border.
    m_bLocked = TRUE;
    m_uiStyle = StyleDefault;
    m_bIsCtrl = FALSE;
    CRAZPToolBar::m_bShowTooltips = TRUE;
}

// Also the constructor that archive loading uses through IMPLEMENT_SERIAL; Serialize then replaces
// the command ID and the notify flag.
CRAZPCalendarBar::CRAZPCalendarBar() : m_uiCommandID(0), m_bNotifyOwner(TRUE)
{
    CommonInit();
}

// The bar inside a popup. With m_bNotifyOwner FALSE, selection and month changes are not reported
// to the owner; the picked date travels through OnDateSelected instead.
CRAZPCalendarBar::CRAZPCalendarBar(const CDateTime& date, UINT uiCommandID)
    : m_uiCommandID(uiCommandID), m_bNotifyOwner(FALSE)
{
    CommonInit();
    m_wndCalendar.SetDate(date);
}

// Used for tearing a bar off a popup: it takes over the date or the month shown, but not the
// source's style bits, which start again from the default.
CRAZPCalendarBar::CRAZPCalendarBar(const CRAZPCalendarBar& src, UINT uiCommandID, BOOL bMultipleSelection)
    : CRAZPPopupMenuBar(), m_uiCommandID(uiCommandID), m_bNotifyOwner(TRUE)
{
    CommonInit();
    const CDateTime date = src.m_wndCalendar.GetDate();
    if (date != CDateTime())
        m_wndCalendar.SetDate(date);
    else
    {
        // No day selected (as in a popup): the same month, no day selected,
        // rather than the empty date as a selection.
        m_wndCalendar.ClearSelectedDates(FALSE, FALSE);
        // Sets just the first month and year without a layout, which is enough because this bar
        // has no window yet.
        m_wndCalendar.SelectMonth(src.m_wndCalendar.GetFirstYear(), src.m_wndCalendar.GetFirstMonth());
    }
    if (bMultipleSelection)
        m_uiStyle |= StyleMultipleSelection;
    else
        m_uiStyle &= ~StyleMultipleSelection;
}

CRAZPCalendarBar::~CRAZPCalendarBar()
{
}

// The notify flag and the command ID are stored as two ints in this order. Loading must read them
// the same way, or existing archives no longer fit.
void CRAZPCalendarBar::Serialize(CArchive& ar)
{
    CRAZPPopupMenuBar::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (int)m_bNotifyOwner << (int)m_uiCommandID;
        return;
    }
    int nNotify = 0, nCmd = 0;
    ar >> nNotify >> nCmd;
    m_bNotifyOwner = nNotify;
    m_uiCommandID = (UINT)nCmd;
    if (m_wndCalendar.GetSafeHwnd() != NULL)
        m_wndCalendar.RecalcLayout(TRUE);
}

// The bar is as large as one month plus margins, whatever the argument says. For a month of 150 x
// 120 and margins of 4 the result is 158 x 128; a Today button 20 high adds 20 + 10, giving 158 x
// 158.
CSize CRAZPCalendarBar::CalcSize(BOOL)
{
    // A month width of 0 means that no layout has run yet, so one is forced without redrawing
    // before the size is read.
    if (m_wndCalendar.GetMonthSize().cx == 0 && m_wndCalendar.GetSafeHwnd() != NULL)
        m_wndCalendar.RecalcLayout(FALSE);
    const CSize sizeMonth = m_wndCalendar.GetMonthSize();
    int cy = sizeMonth.cy + 2 * m_wndCalendar.GetVertMargin();
    if (m_wndCalendar.IsTodayButton() && m_wndCalendar.GetTodayButton().GetSafeHwnd() != NULL)
    {
        CRect rectToday;
        m_wndCalendar.GetTodayButton().GetClientRect(rectToday);
        cy += rectToday.Height() + 10;
    }
    return CSize(sizeMonth.cx + 2 * m_wndCalendar.GetHorzMargin(), cy);
}

// The ID passed in is ignored: the whole bar stands for one command, so its own ID selects the
// status text, and -1 selects the idle message.
void CRAZPCalendarBar::ShowCommandMessageString(UINT)
{
    CWnd* pOwner = GetNotifyTarget();
    // last act: of this override; the owner answers with its status text
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        pOwner->SendMessage(WM_SETMESSAGESTRING, m_uiCommandID == (UINT)-1 ? AFX_IDS_IDLEMESSAGE : m_uiCommandID);
}

// The selection flag has to be in m_uiStyle before the window is created, because OnCreate runs
// inside the call below and passes it on to the calendar.
BOOL CRAZPCalendarBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection)
{
    if (bMultipleSelection)
        m_uiStyle |= StyleMultipleSelection;
    else
        m_uiStyle &= ~StyleMultipleSelection;
    return CRAZPToolBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CRAZPCalendarBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection,
                                     DWORD dwStyle)
{
    // This and m_bIsCtrl are set ahead of Create, since OnCreate builds the calendar window from
    // them.
    m_wndCalendar.SetSingleMonthMode(TRUE);
    m_bIsCtrl = TRUE;
    if (!Create(pParentWnd, dwStyle | 0x2000, nID, bMultipleSelection))
        return FALSE;
    SetBarStyle(GetBarStyle() & 0xFFBFF0FF);
    MoveWindowRect(rect, TRUE, NULL);
    SetOwner(pParentWnd);
    // The control ID doubles as the command ID, so picking a day sends the parent WM_COMMAND with
    // nID, as other controls do.
    m_uiCommandID = nID;
    m_bRouteCommandsViaFrame = FALSE;
    return TRUE;
}

int CRAZPCalendarBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRAZPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The style bits are handed over before the calendar's window exists, so that its first layout
    // already uses them.
    m_wndCalendar.EnableMultipleSelection((m_uiStyle & StyleMultipleSelection) != 0, -1);
    m_wndCalendar.EnableWeekNumbers((m_uiStyle & StyleWeekNumbers) != 0);
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | (m_bIsCtrl ? WS_BORDER : 0);
    // The calendar starts with an empty rectangle; OnSize stretches it over the bar once the bar
    // gets its size. Returning -1 makes the creation of the bar fail.
    if (!m_wndCalendar.Create(dwStyle, CRect(0, 0, 0, 0), this, kCalendarID))
        return -1;
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}

void CRAZPCalendarBar::OnSize(UINT nType, int cx, int cy)
{
    CRAZPToolBar::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the bar is still being created, before the calendar has a window.
    if (m_wndCalendar.GetSafeHwnd() != NULL)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        m_wndCalendar.SetWindowPos(NULL, 0, 0, rectClient.Width(), rectClient.Height(),
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CRAZPCalendarBar::OnDestroy()
{
    CRAZPPopupMenuBar::OnDestroy();
}

// Passes the message straight to default processing instead of a base class handler.
int CRAZPCalendarBar::OnMouseActivate(CWnd*, UINT, UINT)
{
    return (int)Default();
}

// Bits set in uiMask are taken from uiStyle and the others are kept: a style of 0x18 with uiStyle
// 0x01 and uiMask 0x09 becomes 0x11. It works before the windows exist too; the layout is then
// left for later.
void CRAZPCalendarBar::SetState(UINT uiStyle, UINT uiMask)
{
    m_uiStyle = (m_uiStyle & ~uiMask) | (uiStyle & uiMask);
    // Without multiple selection the selected days are dropped, even if just one was selected, so
    // callers that need a date must set it after this call.
    if ((m_uiStyle & StyleMultipleSelection) == 0)
        m_wndCalendar.ClearSelectedDates(TRUE, TRUE);
    m_wndCalendar.EnableMultipleSelection((m_uiStyle & StyleMultipleSelection) != 0, -1);
    m_wndCalendar.EnableWeekNumbers((m_uiStyle & StyleWeekNumbers) != 0);
    if (m_wndCalendar.GetSafeHwnd() != NULL)
        m_wndCalendar.RecalcLayout(TRUE);
}

CWnd* CRAZPCalendarBar::GetNotifyTarget() const
{
    CWnd* pOwner = GetOwner();
    return pOwner != NULL ? pOwner : GetParent();
}

// The notice carries the bar's handle in lParam, so to the owner the bar is the sender. The target
// is NULL when notifying is off or the bar has no window. Nothing follows the send, because the
// handler may destroy this bar.
void CRAZPCalendarBar::OnSelectionChanged()
{
    CWnd* pOwner = m_bNotifyOwner && GetSafeHwnd() != NULL ? GetNotifyTarget() : NULL;
    CRAZPSenderGuard guard(this);
    RAZPSendNotice(guard, pOwner, RAZM_CALENDAR_ON_SELCHANGED, 0, (LPARAM)m_hWnd);
}

void CRAZPCalendarBar::OnMonthChanged()
{
    CWnd* pOwner = m_bNotifyOwner && GetSafeHwnd() != NULL ? GetNotifyTarget() : NULL;
    CRAZPSenderGuard guard(this);
    // The year goes into the high word and the month into the low word: March 2024 gives
    // 0x07E80003.
    RAZPSendNotice(guard, pOwner, RAZM_CALENDAR_ON_MONTHCHANGED,
                   ((WPARAM)m_wndCalendar.GetFirstYear() << 16) | (m_wndCalendar.GetFirstMonth() & 0xFFFF),
                   (LPARAM)m_hWnd);
}

// The calendar menu button of the command on the bar with the handle that
// has the popup open; NULL when the bar or the button has gone.
CRAZPCalendarMenuButton* CRAZPCalendarBar::FindPopupButton(const CRAZPPopupMenu* pPopup, HWND hwndBar,
                                                           UINT uiCmdID)
{
    if (hwndBar == NULL || !::IsWindow(hwndBar))
        return NULL;
    // FromHandlePermanent finds only objects already attached to a window and creates no temporary
    // one, so a bar that has gone yields NULL.
    CRAZPToolBar* pBar = DYNAMIC_DOWNCAST(CRAZPToolBar, CWnd::FromHandlePermanent(hwndBar));
    if (pBar == NULL)
        return NULL;
    for (int i = 0; i < pBar->GetCount(); i++)
    {
        CRAZPCalendarMenuButton* pButton = DYNAMIC_DOWNCAST(CRAZPCalendarMenuButton, pBar->GetButton(i));
        // The command ID alone is not enough, because a bar may hold several buttons of one
        // command. The popup is compared by address to find the button that opened it.
        if (pButton != NULL && pButton->m_nID == uiCmdID && pButton->GetPopupMenu() == pPopup)
            return pButton;
    }
    return NULL;
}

// Works in two ways. Inside a popup the date goes to the parent button, which spreads it, and the
// command is issued as a menu choice. On a bar of its own, the date is spread from here and the
// owner gets WM_COMMAND. The result is TRUE on both paths.
BOOL CRAZPCalendarBar::OnDateSelected(const CDateTime& date)
{
    CRAZPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CRAZPPopupMenu, GetParent());
    CRAZPCalendarMenuButton* pButton =
        pPopup != NULL ? DYNAMIC_DOWNCAST(CRAZPCalendarMenuButton, pPopup->GetParentButton()) : NULL;
    if (pButton != NULL)
    {
        // The date reaches every calendar bar of the command; one that
        // notifies its owner runs code that may destroy the button's bar or
        // this popup (with this bar): the popup is watched, the button found
        // again by its bar's handle.
        CWnd* pButtonBar = pButton->GetParentWnd();
        // Handle and ID are copied while the button is known to exist; after the notice its
        // pointer can no longer be used to ask for them.
        const HWND hwndButtonBar = pButtonBar != NULL ? pButtonBar->GetSafeHwnd() : NULL;
        const UINT uiCmdID = pButton->m_nID;
        CRAZPSenderGuard guard(pPopup);
        // FALSE means that the popup has gone and this bar, its member, with it, so the method
        // leaves without touching any field.
        if (!RAZPNotify(guard, [&] { pButton->SetDate(date, TRUE); }))
            return TRUE;
        pButton = FindPopupButton(pPopup, hwndButtonBar, uiCmdID);
        if (pButton == NULL)
        {
            // The button left with its bar: the menu closes without a command.
            pPopup->DestroyWindow();
            return TRUE;
        }
        // The menu closes here: nothing of this bar is touched afterwards.
        InvokeMenuCommand(pButton->m_nID, pButton);
        return TRUE;
    }
    CObList lstButtons;
    CRAZPToolBar::GetCommandButtons(m_uiCommandID, lstButtons);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPCalendarMenuButton* pCalButton = DYNAMIC_DOWNCAST(CRAZPCalendarMenuButton, lstButtons.GetNext(pos));
        // FALSE keeps each button from spreading the date again; this loop already reaches the
        // others.
        if (pCalButton != NULL)
            pCalButton->SetDate(date, FALSE);
    }
    // Stored here as well, because the command may have no button at all. It must precede
    // WM_COMMAND, whose handler looks the date up by command ID.
    RAZPSetCalendarDateByCommand(m_uiCommandID, date);
    CRAZPSenderGuard guard(this);
    RAZPSendNotice(guard, GetNotifyTarget(), WM_COMMAND, m_uiCommandID, 0);
    return TRUE;
}

// ---------------------------------------------------------------------------
// The popup
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCalendarPopup, CRAZPPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CCalendarPopup::CCalendarPopup(const CDateTime& date, UINT uiCommandID)
    : m_wndCalendarBar(date, uiCommandID), m_bEnabledInCustomizeMode(FALSE)
{
}

CCalendarPopup::~CCalendarPopup()
{
}

// The caller's fifth argument is ignored; the base class gets TRUE in its place.
BOOL CCalendarPopup::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL, BOOL bOwnMessage)
{
    return CRAZPPopupMenu::Create(pWndParent, x, y, hMenu, TRUE, bOwnMessage);
}

int CCalendarPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // In customize mode the popup refuses to open unless that was enabled; -1 makes the window
    // creation fail.
    if (CRAZPToolBar::IsCustomizeMode() && !m_bEnabledInCustomizeMode)
        return -1;
    // Calls the mini frame's handler directly and so skips CRAZPPopupMenu's own; the steps below
    // set up the calendar bar in its place.
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // While the popup animates, its bar is shown when the animation is done.
    const DWORD dwStyle = (m_bAnimationIsDone ? 0x50402808 : 0x40402808) | 0x30;
    // The full mask replaces the whole style, leaving 0x18. It comes before Create because the
    // bar's OnCreate copies the style into the calendar.
    m_wndCalendarBar.SetState(0x8 | 0x10, 0xFFFFFFFF);
    if (!m_wndCalendarBar.Create(this, dwStyle, 1, FALSE))
        return -1;
    // The owner is the popup's parent, not the popup, so status text requests go to the window
    // that opened it.
    m_wndCalendarBar.SetOwner(GetParent());
    m_wndCalendarBar.SetBarStyle(m_wndCalendarBar.GetBarStyle() | 0x10);
    // A frame active in place takes precedence; otherwise the top-level frame of the parent is
    // used, and it may be NULL when there is no parent.
    CFrameWnd* pFrame = g_pActiveInPlaceFrame;
    if (pFrame == NULL && GetParent() != NULL)
        pFrame = GetParent()->GetTopLevelFrame();
    CRAZPPopupMenu::ActivatePopupMenu(pFrame, this);
    RecalcLayout(TRUE);
    return 0;
}

// Builds an independent bar with the button's command ID and the date or month the popup shows.
// Returns NULL when the popup was not opened by a calendar button; on success the bar is on the
// heap and passes to the caller.
CRAZPCalendarBar* CCalendarPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    CRAZPCalendarMenuButton* pButton = DYNAMIC_DOWNCAST(CRAZPCalendarMenuButton, GetParentButton());
    if (pButton == NULL)
        return NULL;
    CRAZPCalendarBar* pBar = new CRAZPCalendarBar(m_wndCalendarBar, pButton->m_nID, FALSE);
    if (!pBar->Create(pWndMain, 0x50402808, uiID, FALSE))
    {
        delete pBar;
        return NULL;
    }
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyle(pBar->GetBarStyle() | 0x30);
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    return pBar;
}

// ---------------------------------------------------------------------------
// The menu button
// ---------------------------------------------------------------------------

CRAZPCalendarMenuButton::CRAZPCalendarMenuButton() : m_Date(CDateTime::GetCurrentTime())
{
    // Defaults for four values that Serialize and CopyFrom carry along unchanged.
    m_nKept[0] = m_nKept[1] = m_nKept[2] = -1;
    m_nKept[3] = 0;
}

CRAZPCalendarMenuButton::CRAZPCalendarMenuButton(UINT uiCmdID, LPCTSTR lpszText)
    : CRAZPToolbarMenuButton(uiCmdID, NULL, -1, lpszText), m_Date(CDateTime::GetCurrentTime())
{
    m_nKept[0] = m_nKept[1] = m_nKept[2] = -1;
    m_nKept[3] = 0;
    m_bShowText = TRUE;
    // Publishes the current date at once, replacing any earlier one for this command, so a lookup
    // succeeds before the user has picked a day.
    RAZPSetCalendarDateByCommand(m_nID, m_Date);
}

CRAZPCalendarMenuButton::~CRAZPCalendarMenuButton()
{
}

void CRAZPCalendarMenuButton::Serialize(CArchive& ar)
{
    CRAZPToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring())
    {
        for (int n : m_nKept)
            ar << n;
        return;
    }
    // Read in the order they were written, directly after the base class data; the date itself is
    // not part of the archive.
    for (int& n : m_nKept)
        ar >> n;
    CObList lstButtons;
    CRAZPToolBar::GetCommandButtons(m_nID, lstButtons);
    // A loaded button takes its date from another button of the same command, the last one in the
    // list, so that they agree. If there is none, it keeps the time of its construction.
    for (POSITION pos = lstButtons.GetTailPosition(); pos != NULL;)
    {
        CRAZPCalendarMenuButton* pOther = DYNAMIC_DOWNCAST(CRAZPCalendarMenuButton, lstButtons.GetPrev(pos));
        if (pOther != NULL && pOther != this)
        {
            m_Date = pOther->m_Date;
            break;
        }
    }
}

void CRAZPCalendarMenuButton::CopyFrom(const CRAZPToolbarButton& src)
{
    CRAZPToolbarMenuButton::CopyFrom(src);
    // A source of another button type contributes only what the base class copied; date and kept
    // values then stay as they are.
    const CRAZPCalendarMenuButton* pSrc = DYNAMIC_DOWNCAST(CRAZPCalendarMenuButton, const_cast<CRAZPToolbarButton*>(&src));
    if (pSrc == NULL)
        return;
    m_Date = pSrc->m_Date;
    RAZPSetCalendarDateByCommand(m_nID, m_Date);
    for (int i = 0; i < 4; i++)
        m_nKept[i] = pSrc->m_nKept[i];
}

// As a colour menu button: the text shows on a menu bar and in a popup menu
// (menu mode there); the image setting stays; always the drop-down arrow.
void CRAZPCalendarMenuButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CRAZPToolbarButton::OnChangeParentWnd(pWndParent);
    m_bDrawDownArrow = TRUE;
    // A button taken off its bar forgets the bar, while its text and menu mode settings stay as
    // they were.
    if (pWndParent == NULL)
    {
        m_pParentBar = NULL;
        return;
    }
    const BOOL bPopupBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, pWndParent) != NULL;
    // Assigned both ways, so a button moved from a popup menu to a toolbar leaves menu mode. The
    // text flag is only ever switched on here, so on a toolbar it keeps its value.
    m_bMenuMode = bPopupBar;
    if (bPopupBar || DYNAMIC_DOWNCAST(CRAZPMenuBar, pWndParent) != NULL)
        m_bShowText = TRUE;
}

// On a bar: a menu button without a split part, the arrow at the right end
// (bottom when vertical); the date itself is not drawn.
void CRAZPCalendarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz,
                                     BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                     BOOL bGrayDisabledButtons)
{
    if (m_bMenuMode)
    {
        DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons);
        return;
    }
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    const BOOL bOpen = m_pPopupMenu != NULL;
    FillInterior(pDC, rect, bHighlight || bOpen);

    CSize sizeArrow = CRAZPMenuGlyphs::Size();
    if (CRAZPToolBar::IsLargeIcons())
        sizeArrow = CSize(sizeArrow.cx * 2, sizeArrow.cy * 2);
    const CSize sizeExtra = pVM->GetButtonExtraBorder();
    // With a glyph 9 wide, 11 pixels are reserved. On a button from 0 to 60 with an extra border
    // of 4, image and text get 2 to 47 and the arrow 49 to 60.
    const int nArrowRoom = (bHorz ? sizeArrow.cx : sizeArrow.cy) + 2;

    CRect rectParent = rect;
    rectParent.DeflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);
    if (bHorz)
        rectParent.right -= nArrowRoom;
    else
        rectParent.bottom -= nArrowRoom;

    // The style is changed only for the base class drawing: an open popup makes the button look
    // pressed, and a flat look drops pressed and checked again. It must be restored, as it is the
    // button's real state.
    const UINT nSavedStyle = m_nStyle;
    if (bOpen)
        m_nStyle |= TBBS_PRESSED;
    if (pVM->IsFlatLook())
        m_nStyle &= ~(TBBS_PRESSED | TBBS_CHECKED);
    const BOOL bSavedNoFill = m_bNoFill;
    // The interior was filled above over the full rectangle, arrow included; the base class must
    // not fill its smaller part again.
    m_bNoFill = TRUE;
    // The border is switched off here because it is drawn last, around image, text and arrow
    // together.
    CRAZPToolbarButton::OnDraw(pDC, rectParent, pImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                               bGrayDisabledButtons);
    m_bNoFill = bSavedNoFill;
    m_nStyle = nSavedStyle;

    // Evaluated after the style is restored, so that the real pressed state counts even in a flat
    // look, where it was masked out.
    const BOOL bPressed = bOpen || (m_nStyle & TBBS_PRESSED) != 0;
    m_rectArrow = rect;
    if (bHorz)
        m_rectArrow.left = rect.right - nArrowRoom;
    else
        m_rectArrow.top = rect.bottom - nArrowRoom;
    CRect rectGlyph = m_rectArrow;
    if (bPressed)
        rectGlyph.OffsetRect(1, 1);
    CRAZPMenuGlyphs::Draw(pDC, bHorz ? CRAZPMenuGlyphs::IdArowDown : CRAZPMenuGlyphs::IdArowRight, rectGlyph,
                          (m_nStyle & TBBS_DISABLED) ? CRAZPMenuGlyphs::ImageGray : CRAZPMenuGlyphs::ImageBlack,
                          CRAZPToolBar::IsLargeIcons() ? sizeArrow : CSize(0, 0));

    if (!bCustomizeMode && bDrawBorder)
    {
        // Pressed, checked or open takes precedence over highlighted, so a button that is both
        // gets the first border kind.
        if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) || bOpen)
            pVM->DrawButtonBorder(pDC, this, rect, 1);
        else if (bHighlight)
            pVM->DrawButtonBorder(pDC, this, rect, 2);
    }
}

int CRAZPCalendarMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    // Listed without the command's own image and text lookups.
    const UINT uiID = m_nID;
    m_nID = 0;
    const int nResult = CRAZPToolbarMenuButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    m_nID = uiID;
    return nResult;
}

// Each opening gets a new popup that starts from the button's current date.
CRAZPPopupMenu* CRAZPCalendarMenuButton::CreatePopupMenu()
{
    return new CCalendarPopup(m_Date, m_nID);
}

// Acts as a toggle: an open popup is closed, otherwise one is opened, at once or after the menu
// delay. FALSE means that opening failed or that the bar or button was destroyed on the way; in
// the latter case no member is touched again.
BOOL CRAZPCalendarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    CRAZPMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CRAZPMenuBar, m_pParentBar);
    m_bClickedOnMenu = FALSE;
    CRAZPToolbarButton* pHot = NULL;
    // The popup's end, another button's cancel and the frame's hearing of
    // the popup may destroy the bar, and this button with it.
    CRAZPSenderGuard guard(m_pParentBar, LiveMark());
    guard.Watch(pMenuBar);
    if (m_pPopupMenu != NULL)
    {
        CRAZPPopupMenu* pPopup = m_pPopupMenu;
        // Both links are cut before the window is destroyed, so that the popup's teardown finds no
        // way back to this button.
        pPopup->m_pParentBtn = NULL;
        m_pPopupMenu = NULL;
        if (::IsWindow(pPopup->GetSafeHwnd()) && !RAZPNotify(guard, [&] { pPopup->DestroyWindow(); }))
            return FALSE;
    }
    else
    {
        CRAZPPopupMenuBar* pPopupBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar);
        // In a popup menu a delayed click only starts the timer, as for other submenus; in
        // customize mode the popup opens without delay.
        if (pPopupBar != NULL && bDelay && !CRAZPToolBar::IsCustomizeMode())
            pPopupBar->StartPopupMenuTimer(this);
        else
        {
            CRAZPToolbarMenuButton* pDropped = pMenuBar != NULL ? pMenuBar->GetDroppedDownMenu() : NULL;
            // Another menu dropped from the same menu bar is cancelled first, so that two are not
            // open side by side.
            if (pDropped != NULL && pDropped != this && !RAZPNotify(guard, [&] { pDropped->OnCancelMode(); }))
                return FALSE;
            BOOL bOpened = FALSE;
            if (!RAZPNotify(guard, [&] { bOpened = OpenPopupMenu(pWnd); }) || !bOpened)
                return FALSE;
        }
        pHot = this;
    }
    // pHot is this button after opening and NULL after closing, so the menu bar's highlight
    // follows the popup.
    if (pMenuBar != NULL && pMenuBar->GetSafeHwnd() != NULL && !RAZPNotify(guard, [&] { pMenuBar->SetHot(pHot); }))
        return FALSE;
    if (m_pParentBar != NULL && m_pParentBar->GetSafeHwnd() != NULL)
    {
        CRect rect = m_rect;
        // Repaints 4 pixels more on each side, which also covers what is drawn just outside the
        // button.
        rect.InflateRect(4, 4);
        m_pParentBar->InvalidateRect(rect);
    }
    return TRUE;
}

// With bNotify the date also goes to the other buttons and the calendar bars of the command.
// Without it only this button and the shared map change, which is what ends the recursion between
// buttons.
void CRAZPCalendarMenuButton::SetDate(const CDateTime& date, BOOL bNotify)
{
    m_Date = date;
    RAZPSetCalendarDateByCommand(m_nID, date);
    if (m_pParentBar != NULL && m_pParentBar->GetSafeHwnd() != NULL)
        m_pParentBar->InvalidateRect(m_rect, TRUE);
    if (!bNotify)
        return;
    CObList lstButtons;
    CRAZPToolBar::GetCommandButtons(m_nID, lstButtons);
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPCalendarMenuButton* pOther = DYNAMIC_DOWNCAST(CRAZPCalendarMenuButton, lstButtons.GetNext(pos));
        if (pOther != NULL && pOther != this)
            pOther->SetDate(date, FALSE);
    }
    // A bar's calendar notifies the bar's owner, which may destroy bars (this
    // button's among them): the bars are listed by handle first and each is
    // found again before its calendar is set.
    const UINT uiCmdID = m_nID;
    CArray<HWND, HWND> arBars;
    const CObList& lstBars = CRAZPToolBar::GetAllToolbars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPCalendarBar* pBar = DYNAMIC_DOWNCAST(CRAZPCalendarBar, lstBars.GetNext(pos));
        if (pBar != NULL && pBar->GetCommandID() == uiCmdID && pBar->GetSafeHwnd() != NULL)
            arBars.Add(pBar->GetSafeHwnd());
    }
    for (INT_PTR i = 0; i < arBars.GetSize(); i++)
    {
        if (!::IsWindow(arBars[i]))
            continue;
        // Windows may reuse a handle, so being a window is not proof enough: the type and the
        // command ID are checked again before the calendar is set.
        CRAZPCalendarBar* pBar = DYNAMIC_DOWNCAST(CRAZPCalendarBar, CWnd::FromHandlePermanent(arBars[i]));
        if (pBar != NULL && pBar->GetCommandID() == uiCmdID)
            pBar->GetCalendar().SetDate(date);
    }
}
