// The planner control: construction, window, view type and date, the query,
// adding, updating and removing appointments with the parent's notifications,
// change operations, painting, configuration and the shared images.
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPCalendar.h"
#include "RAZPPlannerViewDay.h"
#include "RAZPPlannerViewWorkWeek.h"
#include "RAZPPlannerViewWeek.h"
#include "RAZPPlannerViewMonth.h"
#include "RAZPPlannerDropTarget.h"
#include "../../res/toolkit/planner_ids.h"
#include "RAZPRecurrenceRule.h"
#include "RAZPGlobalData.h"
#include "RAZPPlannerPrint.h"
#include "RAZPPlannerManagerView.h"
#include "RAZPLocalResource.h"
#include "RAZPNotify.h"
#include "RAZPRecurringNotice.h"
#include "RAZPToolTipCtrl.h"
#include "RAZPVisualManager.h"

#include <memory>
#include <utility>
#include <vector>

// RegisterWindowMessage yields the same number for the same string throughout the session, so a
// parent in another module can register these strings itself and handle the notices with
// ON_REGISTERED_MESSAGE. Changing a string silently cuts off the parents that use the old one.
UINT RAZP_PLANNER_ADD_APPOINTMENT = ::RegisterWindowMessageA("RAZP_PLANNER_ADD_APPOINTMENT");
UINT RAZP_PLANNER_BEFORE_UPDATE_APPOINTMENT = ::RegisterWindowMessageA("RAZP_PLANNER_BEFORE_UPDATE_APPOINTMENT");
UINT RAZP_PLANNER_UPDATE_APPOINTMENT = ::RegisterWindowMessageA("RAZP_PLANNER_UPDATE_APPOINTMENT");
UINT RAZP_PLANNER_REMOVE_APPOINTMENT = ::RegisterWindowMessageA("RAZP_PLANNER_REMOVE_APPOINTMENT");
UINT RAZP_PLANNER_REMOVE_ALL_APPOINTMENTS = ::RegisterWindowMessageA("RAZP_PLANNER_REMOVE_ALL_APPOINTMENTS");
UINT RAZP_PLANNER_TYPE_CHANGED = ::RegisterWindowMessageA("RAZP_PLANNER_TYPE_CHANGED");
UINT RAZP_PLANNER_DATE_CHANGED = ::RegisterWindowMessageA("RAZP_PLANNER_DATE_CHANGED");
UINT RAZP_PLANNER_LBUTTONDBLCLK = ::RegisterWindowMessageA("RAZP_PLANNER_LBUTTONDBLCLK");
UINT RAZP_PLANNER_KEYDOWN = ::RegisterWindowMessageA("RAZP_PLANNER_KEYDOWN");
UINT RAZP_PLANNER_ICONUPDOWN_CLICK = ::RegisterWindowMessageA("RAZP_PLANNER_ICONUPDOWN_CLICK");
// Private to this file: PostUpdateToolTips posts it and OnUpdateToolTipsAfterPaint receives it, so
// the tips are rebuilt from the message queue instead of inside the caller.
static const UINT s_nPlannerUpdateTips = ::RegisterWindowMessageA("RAZP_PLANNER_UPDATE_TIPS");
UINT RAZP_PLANNER_DROP_APPOINTMENTS = ::RegisterWindowMessageA("RAZP_PLANNER_DROP_APPOINTMENTS");
UINT RAZP_PLANNER_DRAG_APPOINTMENTS = ::RegisterWindowMessageA("RAZP_PLANNER_DRAG_APPOINTMENTS");
UINT RAZP_PLANNER_BEGIN_CHANGE_OPERATION = ::RegisterWindowMessageA("RAZP_PLANNER_BEGIN_CHANGE_OPERATION");
UINT RAZP_PLANNER_END_CHANGE_OPERATION = ::RegisterWindowMessageA("RAZP_PLANNER_END_CHANGE_OPERATION");

// Zero until the first control is constructed. IsAppointmentDataAvailable treats zero as "no
// format", so until then no dragged data is accepted.
UINT CRAZPPlannerManagerCtrl::s_ClpFormat = 0;
// Shared by all planner controls, and set again from the locale by each constructor.
int CRAZPPlannerManagerCtrl::s_nFirstDayOfWeek = 0;
CImageList CRAZPPlannerManagerCtrl::s_ImageList;
// (0, 0) means that no strip is loaded. InitImages tests this value, so it must change together
// with s_ImageList.
CSize CRAZPPlannerManagerCtrl::s_ImageSize(0, 0);

// The registrator is built at the first call instead of at program start, so a rule may be
// registered from another file's static initialisation whatever order the files are initialised
// in. It is one object for all controls.
static CRAZPRecurrenceRuleRegistrator& RuleRegistrator()
{
    static CRAZPRecurrenceRuleRegistrator s_registrator;
    return s_registrator;
}

IMPLEMENT_DYNCREATE(CRAZPPlannerManagerCtrl, CWnd)

BEGIN_MESSAGE_MAP(CRAZPPlannerManagerCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_MESSAGE(WM_TIMECHANGE, OnTimeChange)
    ON_WM_CANCELMODE()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnNeedToolTipText)
    ON_REGISTERED_MESSAGE(RAZPUpdateToolTipsMessage(), OnUpdateToolTips)
    ON_REGISTERED_MESSAGE(s_nPlannerUpdateTips, OnUpdateToolTipsAfterPaint)
END_MESSAGE_MAP()

CRAZPPlannerManagerCtrl::CRAZPPlannerManagerCtrl(CRuntimeClass* pStorageClass, CRuntimeClass* pClockIconsClass)
    : m_bReadOnly(FALSE), m_clrBackground(CLR_DEFAULT), m_dFirstWorkingHour(9.0), m_dLastWorkingHour(18.0), m_Type(0),
      m_ChangeOperation(0), m_TimeScale(0), m_szUpDown(0, 0), m_pCurrentView(NULL), m_pDropTarget(NULL),
      m_pDropSource(NULL), m_bCaptured(FALSE), m_hWndPrevCapture(NULL), m_ptCaptureStart(0, 0),
      m_ptCaptureCurrent(0, 0), m_bDragging(FALSE), m_dragEffect(DROPEFFECT_NONE), m_bRedrawAfterDrop(FALSE),
      m_bNotifyParent(TRUE), m_pAppsStorage(NULL), m_pClockIcons(NULL), m_pPrinter(NULL),
      m_pToolTip(NULL), m_nTooltipCount(0), m_bShowToolTip(TRUE), m_bToolTipShowFullDescription(FALSE),
      m_bDefaultDrawFlags(TRUE), m_dwDrawFlags(0)
{
    // Registered once per process. Registered formats lie between 0xC000 and 0xFFFF, so the cast
    // to WORD loses nothing.
    if (s_ClpFormat == 0)
        s_ClpFormat = (WORD)::RegisterClipboardFormat(GetClipboardFormatName());
    // Runs while m_pCurrentView is still NULL, so CreateStorage skips its layout and calendar
    // part. A NULL or unsuitable class gives the default storage.
    CreateStorage(pStorageClass);
    CreateClockIcons(pClockIconsClass);
    RegisterRule(RUNTIME_CLASS(CRAZPRecurrenceRuleDaily));
    RegisterRule(RUNTIME_CLASS(CRAZPRecurrenceRuleWeekly));
    RegisterRule(RUNTIME_CLASS(CRAZPRecurrenceRuleMonthly));
    RegisterRule(RUNTIME_CLASS(CRAZPRecurrenceRuleYearly));
    // The index in this array is the type number that GetView and SetType take, so reordering the
    // lines changes which view a type opens. A fifth view would also need the bound of 4 raised in
    // GetView and in the destructor.
    m_pViews[0] = new CRAZPPlannerViewDay;
    m_pViews[1] = new CRAZPPlannerViewWorkWeek;
    m_pViews[2] = new CRAZPPlannerViewWeek;
    m_pViews[3] = new CRAZPPlannerViewMonth;
    m_pDropTarget = new CRAZPPlannerDropTarget;
    m_pDropSource = new CRAZPPlannerDropSource;

    HBITMAP hbm;
    {
        // The block limits locaRes to the load: the resource handle is read while it exists, and
        // the code after the block runs without it.
        CRAZPLocalResource locaRes;
        hbm = (HBITMAP)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_RAZP_PLANNER_UPDOWN), IMAGE_BITMAP, 0, 0,
                                   LR_CREATEDIBSECTION);
    }
    if (hbm != NULL)
    {
        // The strip holds two images side by side, so one image is half as wide as the bitmap: a
        // 32 x 16 strip would give two 16 x 16 images.
        BITMAP bm;
        ::GetObject(hbm, sizeof(bm), &bm);
        if (m_ilUpDown.Create(bm.bmWidth / 2, bm.bmHeight, ILC_COLOR24 | ILC_MASK, 2, 0))
        {
            // Magenta pixels become transparent. The image list keeps its own copy, so the bitmap
            // is deleted below whether or not the list could be created.
            ImageList_AddMasked(m_ilUpDown.GetSafeHandle(), hbm, RGB(255, 0, 255));
            // Set on success alone: after a failed load the size stays (0, 0) and GetUpDownIcon
            // returns NULL.
            m_szUpDown = CSize(bm.bmWidth / 2, bm.bmHeight);
        }
        ::DeleteObject(hbm);
    }

    s_nFirstDayOfWeek = GetLocaleFirstDayOfWeek();
    // Set late on purpose: a non-NULL view tells the other methods that storage, views and icons
    // exist.
    m_pCurrentView = m_pViews[m_Type];
    // last act: views this constructor just made, of this control without a window: no notice can go out
    m_pCurrentView->OnActivate(this, NULL);
    m_pCurrentView->SetDate(CDateTime::GetCurrentTime());
    CDateTime t = GetFirstWorkingTime(m_pCurrentView->GetDate());
    // Both ends are equal, so the control starts with an empty selection at the first working time
    // of today: 9:00 with the default of 9.0.
    m_pCurrentView->SetSelection(t, t, TRUE);
}

CRAZPPlannerManagerCtrl::~CRAZPPlannerManagerCtrl()
{
    // last act: the control is being deleted; its views are its own, deleted right below
    if (m_pCurrentView != NULL)
        m_pCurrentView->OnDeactivate(this);
    // ClearQuery asks each entry whether it is an occurrence copy, and the other entries belong to
    // the storage. It therefore has to run before the storage is deleted below.
    ClearQuery();
    for (int i = 0; i < 4; i++)
        delete m_pViews[i];
    delete m_pAppsStorage;
    delete m_pClockIcons;
    // Deleted during a drag (by a handler of its notices): the system's drag
    // loop may still hold the source and the target.
    CRAZPPlannerDropTarget::DeleteForOwner(m_pDropTarget);
    CRAZPPlannerDropSource::DeleteForOwner(m_pDropSource);
    delete m_pPrinter;
}

// Replaces the storage, and its appointments go with the old one. The result is the new storage,
// or NULL when a handler destroyed this control during the layout or the calendar update. After
// NULL the caller must not touch the control.
CObject* CRAZPPlannerManagerCtrl::CreateStorage(CRuntimeClass* pClass)
{
    // The selection and the query point into the storage that goes.
    ClearAppointmentSelection(FALSE);
    ClearQuery();
    delete m_pAppsStorage;
    // Cleared so that a single test below covers three cases: no class given, a class of the wrong
    // base, and an object that could not be created.
    m_pAppsStorage = NULL;
    if (pClass != NULL && pClass->IsDerivedFrom(RUNTIME_CLASS(CRAZPAppointmentBaseStorage)))
        m_pAppsStorage = static_cast<CRAZPAppointmentBaseStorage*>(pClass->CreateObject());
    if (m_pAppsStorage == NULL)
        m_pAppsStorage = new CRAZPAppointmentStorage;
    if (m_pCurrentView != NULL && m_hWnd != NULL)
    {
        // The layout ends an open in-place edit, and the calendar's days
        // come from the overridable query: their handlers may destroy this
        // control.
        CRAZPSenderGuard guard(this);
        // AdjustLayout runs first, and UpdateCalendarsState is reached only if the control
        // outlived it. Both can run foreign code, so the pointer is returned only after both have
        // reported the control alive.
        if (!RAZPNotify(guard, [&] { m_pCurrentView->AdjustLayout(TRUE); }) || !UpdateCalendarsState())
            return NULL;
    }
    return m_pAppsStorage;
}

// Same fallback as CreateStorage: a NULL or unrelated class gives the default clock faces. Nothing
// is redrawn here, so a caller that swaps the icons of a visible control has to repaint it.
CObject* CRAZPPlannerManagerCtrl::CreateClockIcons(CRuntimeClass* pClass)
{
    delete m_pClockIcons;
    m_pClockIcons = NULL;
    if (pClass != NULL && pClass->IsDerivedFrom(RUNTIME_CLASS(CRAZPPlannerClockIcons)))
        m_pClockIcons = static_cast<CRAZPPlannerClockIcons*>(pClass->CreateObject());
    if (m_pClockIcons == NULL)
        m_pClockIcons = new CRAZPPlannerClockIcons;
    return m_pClockIcons;
}

void CRAZPPlannerManagerCtrl::RegisterRule(CRuntimeClass* pClass)
{
    RuleRegistrator().Register(pClass);
}

BOOL CRAZPPlannerManagerCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    CString strClass = CRAZPGlobalData::RegisterWindowClass(_T("RAZPPlannerManagerCtrl"));
    return CWnd::Create(strClass, _T(""), dwStyle, rect, pParentWnd, nID);
}

// Builds the children that need a window: scroll bar, drop target and tooltip. The layout comes
// last because it places the scroll bar and needs an active view.
int CRAZPPlannerManagerCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_wndScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 1);
    // Stores this control in the target and registers the window with OLE. OnDestroy revokes it,
    // and the destructor hands the target to DeleteForOwner.
    m_pDropTarget->Register(this);
    // 0x100 is the kind bit that OnUpdateToolTips tests in its wParam. The two must stay equal, or
    // the tooltip is no longer recreated when the tooltip settings change.
    CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, 0x100);
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
    {
        m_pToolTip->Activate(TRUE);
        // A maximum width also turns on line breaks in the tip; without one the text would stay on
        // a single line.
        m_pToolTip->SetMaxTipWidth(150);
        m_pToolTip->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // A control created again after its window was destroyed takes its view back.
    CRAZPSenderGuard guard(this);
    // -1 makes the creation of the window fail, the fitting answer once the control has gone
    // during the activation.
    if (m_pCurrentView != NULL && !m_pCurrentView->IsActive() &&
        !RAZPNotify(guard, [&] { m_pCurrentView->OnActivate(this, NULL); }))
        return -1;
    AdjustLayout(FALSE);
    return 0;
}

// The order matters. The tips go first, the appointments are removed while the window still exists
// because NotifyParent sends nothing without one, and the drop target is revoked while the handle
// is still valid.
void CRAZPPlannerManagerCtrl::OnDestroy()
{
    // A calendar linked to this control forgets it.
    m_liveMark.Clear();
    CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    // Zero keeps PreTranslateMessage, ClearToolTips and OnNeedToolTipText away from the deleted
    // tooltip during the rest of the teardown.
    m_nTooltipCount = 0;
    // The parent hears of the removal, and its handler may delete this control.
    CRAZPSenderGuard guard(this);
    // Empties the storage itself, not just the display. A control created again starts without
    // appointments unless the storage refused the removal.
    RemoveAllAppointments(FALSE);
    if (!guard.Lived())
        return;
    if (m_pDropTarget != NULL)
        m_pDropTarget->Revoke();
    // The views stay until the destructor: the control may be used or created again.
    if (m_pCurrentView != NULL)
        m_pCurrentView->OnDeactivate(this);
    CWnd::OnDestroy();
}

void CRAZPPlannerManagerCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    AdjustLayout(TRUE);
}

LRESULT CRAZPPlannerManagerCtrl::OnSetFont(WPARAM wParam, LPARAM)
{
    m_pCurrentView->SetFont((HFONT)wParam);
    AdjustLayout(TRUE);
    return 0;
}

LRESULT CRAZPPlannerManagerCtrl::OnGetFont(WPARAM, LPARAM)
{
    // Falls back to the global regular font when the view has none, so whoever sends WM_GETFONT,
    // as OnNeedToolTipText does for the tip, gets a usable font.
    HFONT hFont = m_pCurrentView->GetFont();
    return (LRESULT)(hFont != NULL ? hFont : (HFONT)g_razpGlobalData.fontRegular.GetSafeHandle());
}

LRESULT CRAZPPlannerManagerCtrl::OnTimeChange(WPARAM, LPARAM)
{
    // The system clock was changed: the day views run their time timer's handler at once instead
    // of waiting for the next tick.
    if (m_Type == RAZP_PLANNER_TYPE_DAY || m_Type == RAZP_PLANNER_TYPE_WORK_WEEK)
        m_pCurrentView->OnTimer(RAZP_PLANNER_TIME_TIMER);
    return 0;
}

BOOL CRAZPPlannerManagerCtrl::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done. OnPaint copies a complete picture from
    // memory, and an erase before it would flicker.
    return TRUE;
}

CScrollBar* CRAZPPlannerManagerCtrl::GetScrollBarCtrl(int nBar) const
{
    // CWnd's scroll functions ask this method for a bar control. Returning the child bar sends
    // their SB_VERT calls to it instead of to a built-in window scroll bar.
    if (nBar != SB_VERT)
        return NULL;
    return const_cast<CScrollBar*>(&m_wndScrollVert);
}

// The layout may end an open in-place edit, whose handlers can destroy this control. Callers that
// go on afterwards need a CRAZPSenderGuard taken before the call.
void CRAZPPlannerManagerCtrl::AdjustLayout(BOOL bRedraw)
{
    m_pCurrentView->AdjustLayout(bRedraw);
}

// ---------------------------------------------------------------------------
// Configuration

int CRAZPPlannerManagerCtrl::GetFirstWorkingMinute() const
{
    // The digits after the point are minutes, not a fraction of an hour: 9.30 is half past nine.
    // The 0.05 makes up for binary rounding: 9.20 is stored slightly low and gives 19.99..., which
    // would be cut to 19; with 0.05 added it is cut to 20.
    return (int)((m_dFirstWorkingHour - (int)m_dFirstWorkingHour) * 100 + 0.05);
}

int CRAZPPlannerManagerCtrl::GetLastWorkingMinute() const
{
    return (int)((m_dLastWorkingHour - (int)m_dLastWorkingHour) * 100 + 0.05);
}

// Both values use the hour.minute form that GetFirstWorkingMinute reads: half past nine is 9.30,
// while 9.5 would be read as 9 hours and 50 minutes.
void CRAZPPlannerManagerCtrl::SetWorkingHourInterval(double dFirst, double dLast)
{
    m_dFirstWorkingHour = dFirst;
    m_dLastWorkingHour = dLast;
    if (m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CRAZPPlannerManagerCtrl::SetTimeScale(int nScale)
{
    m_TimeScale = nScale;
    // The same selection is set again after m_TimeScale has changed, so that the view handles it
    // under the new scale before the layout.
    m_pCurrentView->SetSelection(m_pCurrentView->GetSelectionStart(), m_pCurrentView->GetSelectionEnd(), FALSE);
    AdjustLayout(TRUE);
}

// With bAll every visible appointment gets a tip; without it, just those whose text is cut off in
// the drawing. The tips are rebuilt at once, and with bShow FALSE the rebuild stops after removing
// them.
void CRAZPPlannerManagerCtrl::SetShowToolTips(BOOL bShow, BOOL bAll)
{
    m_bShowToolTip = bShow;
    m_bToolTipShowFullDescription = bAll;
    UpdateToolTips();
}

void CRAZPPlannerManagerCtrl::SetDrawFlags(DWORD dwFlags, BOOL bUseVisualManager)
{
    // The flags are stored even when the visual manager decides. GetDrawFlags ignores them until
    // bUseVisualManager is passed as FALSE.
    m_dwDrawFlags = dwFlags;
    m_bDefaultDrawFlags = bUseVisualManager;
    AdjustLayout(TRUE);
}

// The visual manager is asked at each call and its answer is not stored, so a change of its style
// shows at the next drawing.
DWORD CRAZPPlannerManagerCtrl::GetDrawFlags() const
{
    return m_bDefaultDrawFlags ? (DWORD)CRAZPVisualManager::GetInstance()->GetPlannerDefaultStyle() : m_dwDrawFlags;
}

// Rounds the start of work down to a slot of the time scale, so that the result falls on a line of
// the view. With 9.20 and 15-minute slots: 20 / 15 = 1, times 15 gives 9:15; with 30-minute slots
// it is 9:00.
CDateTime CRAZPPlannerManagerCtrl::GetFirstWorkingTime(const CDateTime& date) const
{
    int delta = GetTimeDeltaMinutes(m_TimeScale);
    return CDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), (int)m_dFirstWorkingHour,
                     delta * (GetFirstWorkingMinute() / delta), 0);
}

// The return value says whether the guarded objects are still alive, not whether the parent
// agreed; the answer is in *pResult.
BOOL CRAZPPlannerManagerCtrl::NotifyParent(const CRAZPSenderGuard& guard, UINT nMsg, WPARAM wParam, LPARAM lParam,
                                           LRESULT* pResult, const char* pszFile, int nLine) const
{
    // Zeroed first, so that a muted control or one without a window reads as a parent that raised
    // no objection.
    if (pResult != NULL)
        *pResult = 0;
    if (!m_bNotifyParent || m_hWnd == NULL)
        return guard.Lived();
    return RAZPSendNotice(guard, ::GetParent(m_hWnd), nMsg, wParam, lParam, pResult, pszFile, nLine);
}

// FALSE means that the control was destroyed while OnDateChanged ran; SetDate passes this on as
// its own result.
BOOL CRAZPPlannerManagerCtrl::NotifyDateChanged()
{
    CRAZPSenderGuard guard(this);
    return RAZPNotify(guard, [&] { OnDateChanged(); });
}

// ---------------------------------------------------------------------------
// Views and dates

CRAZPPlannerView* CRAZPPlannerManagerCtrl::GetView(int nType) const
{
    // NULL for a type out of range; SetType relies on it to reject unknown types.
    return nType >= 0 && nType < 4 ? m_pViews[nType] : NULL;
}

// Swaps the active view: painting off, old view deactivated, new one activated, selections carried
// over, painting on, then calendar and parent told. FALSE means an unknown type or a control
// destroyed on the way, so a caller has to watch the control to tell the two apart.
BOOL CRAZPPlannerManagerCtrl::SetType(int nType, BOOL bRedraw)
{
    if (GetView(nType) == NULL)
        return FALSE;
    if (nType == m_Type)
        return TRUE;
    // Ending an open in-place edit (and the redraw switch of a program's
    // control) may run handlers that destroy this control.
    CRAZPSenderGuard guard(this);
    if (m_hWnd != NULL && !RAZPSendNotice(guard, m_hWnd, WM_SETREDRAW, FALSE, 0))
        return FALSE;
    // Occurrence copies die with the query; a new copy may take one's place in
    // memory, so only the storage's own appointments are looked for again.
    CList<CRAZPAppointment*, CRAZPAppointment*> lstSelected;
    for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos != NULL;)
    {
        CRAZPAppointment* pApp = m_lsSelectedApps.GetNext(pos);
        if (pApp != NULL && !pApp->IsRecurrenceClone())
            lstSelected.AddTail(pApp);
    }
    // Read before the old view is deactivated; the time selection lives in the view, not in the
    // control.
    CDateTime selStart = m_pCurrentView->GetSelectionStart(), selEnd = m_pCurrentView->GetSelectionEnd();
    const int nOldType = m_Type;
    CRAZPPlannerView* pOld = m_pCurrentView;
    if (!RAZPNotify(guard, [&] { pOld->OnDeactivate(this); }))
        return FALSE;
    // The type changes before the activation, so code that runs during OnActivate and asks the
    // control already gets the new type and view.
    m_Type = nType;
    m_pCurrentView = GetView(nType);
    if (!RAZPNotify(guard, [&] { m_pCurrentView->OnActivate(this, pOld); }))
        return FALSE;
    if (nType == RAZP_PLANNER_TYPE_DAY || nType == RAZP_PLANNER_TYPE_WORK_WEEK)
    {
        const CDateTime& s = m_pCurrentView->GetDateStart();
        const CDateTime& e = m_pCurrentView->GetDateEnd();
        // The time selection survives only a change between the day and work week views, and only
        // if both ends lie in the new range. Coming from the week or month view, or with a
        // selection on a day no longer shown, it collapses to the first working time of the first
        // day.
        BOOL bKeep = (nOldType == RAZP_PLANNER_TYPE_DAY || nOldType == RAZP_PLANNER_TYPE_WORK_WEEK) && s <= selStart
                     && selStart <= e && s <= selEnd && selEnd <= e;
        if (!bKeep)
            selStart = selEnd = GetFirstWorkingTime(s);
        m_pCurrentView->SetSelection(selStart, selEnd, FALSE);
    }
    // Comes after the new view is active, because the saved pointers are looked for among the
    // appointments it shows.
    RestoreAppointmentSelection(lstSelected, FALSE);
    if (m_hWnd != NULL)
    {
        // Painting must be switched on again even if bRedraw is FALSE, or the window would stay
        // frozen; bRedraw decides only about the immediate repaint.
        if (!RAZPSendNotice(guard, m_hWnd, WM_SETREDRAW, TRUE, 0))
            return FALSE;
        if (bRedraw)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    UpdateCalendarsSelection();
    if (!UpdateCalendarsState())
        return FALSE;
    // wParam carries the old type and lParam the new one.
    return NotifyParent(guard, RAZP_PLANNER_TYPE_CHANGED, nOldType, nType);
}

// Goes to a day; the time of day in the argument is dropped. The date already shown returns TRUE
// without a notice. FALSE means that the control was destroyed on the way.
BOOL CRAZPPlannerManagerCtrl::SetDate(const CDateTime& date, BOOL bRedraw)
{
    CRAZPPlannerView* pView = m_pCurrentView;
    CDateTime day = RAZPDayOf(date);
    if (day == pView->GetDate())
        return TRUE;
    // The view's new range ends an open in-place edit, whose notices'
    // handlers may destroy this control.
    CRAZPSenderGuard guard(this);
    if (m_Type == RAZP_PLANNER_TYPE_WEEK || m_Type == RAZP_PLANNER_TYPE_MONTH)
    {
        // Being inside the shown range is not enough. A day whose own range would start elsewhere,
        // such as one of a neighbouring month at the edge of a month view, must move the view.
        if (pView->GetDateStart() <= day && day <= pView->GetDateEnd()
            && pView->CalculateDateStart(day) == pView->GetDateStart())
        {
            ClearAppointmentSelection(FALSE);
            // Written directly so that the view's SetDate does not run: the range stays, and only
            // the current day and the selection change.
            pView->m_Date = day;
            pView->SetSelection(day, day, TRUE);
        }
        else
        {
            pView->SetDate(day);
            if (!guard.Lived())
                return FALSE;
        }
        // The week and month views are done here. What follows carries a time of day over to the
        // new date, which matters to the day views alone.
        return NotifyDateChanged();
    }
    if (m_hWnd != NULL && !RAZPSendNotice(guard, m_hWnd, WM_SETREDRAW, FALSE, 0))
        return FALSE;
    CDateTime selStart = pView->GetSelectionStart(), selEnd = pView->GetSelectionEnd();
    BOOL bUnchanged = FALSE;
    if (pView->GetViewDuration() > 1 && pView->GetDateStart() <= day && day <= pView->GetDateEnd())
    {
        // A view of several days that already shows this day keeps its range; only its current
        // date moves.
        pView->m_Date = day;
    }
    else if (m_Type == RAZP_PLANNER_TYPE_WORK_WEEK && pView->GetDateStart() <= day
             && day <= pView->GetDateStart() + CDateTimeSpan(6, 23, 59, 59))
    {
        // The day belongs to the shown week but not to the shown days. In a view from Monday to
        // Friday, that week's Saturday passes the test of start plus 6 days 23:59:59, and nothing
        // moves. The date notice below still goes out.
        bUnchanged = TRUE;
    }
    else
    {
        pView->SetDate(day);
        if (!guard.Lived())
            return FALSE;
        // After a jump to a day outside the shown working days of another week, the range ends
        // before the day asked for, so the current date becomes the first day shown.
        if (m_Type == RAZP_PLANNER_TYPE_WORK_WEEK && pView->GetDateEnd() < day)
            pView->m_Date = pView->GetDateStart();
    }
    if (!bUnchanged)
    {
        // Length and direction of the selection are kept apart, since the span is absolute. A
        // selection from 10:00 to 11:30 moved to the 5th starts at 10:00 on the 5th and ends 1:30
        // later. One made backwards, from 11:30 to 10:00, ends at 11:30 and starts 1:30 earlier,
        // so the new ends are in ascending order.
        CDateTimeSpan span = RAZPAbsSpan(selEnd, selStart);
        const CDateTime& vd = pView->GetDate();
        CDateTime t(vd.GetYear(), vd.GetMonth(), vd.GetDay(), selStart.GetHour(), selStart.GetMinute(),
                    selStart.GetSecond());
        BOOL bForward = selStart < selEnd;
        CDateTime s = selStart, e;
        if (t != s)
            s = t;
        if (bForward)
        {
            e = s + span;
        }
        else
        {
            e = s;
            s = s - span;
        }
        const CDateTime& rs = pView->GetDateStart();
        const CDateTime& re = pView->GetDateEnd();
        // If either end falls outside the new range, for instance when the selection spanned
        // several days, an empty selection at the first working time replaces it.
        if (s < rs || s > re || e < rs || e > re)
            s = e = GetFirstWorkingTime(s);
        pView->SetSelection(s, e, FALSE);
    }
    if (m_hWnd != NULL)
    {
        // Painting was switched off before the three cases were told apart, so it comes back on
        // for the unchanged one too.
        if (!RAZPSendNotice(guard, m_hWnd, WM_SETREDRAW, TRUE, 0))
            return FALSE;
        if (bRedraw && !bUnchanged)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    return NotifyDateChanged();
}

// Brings the linked calendar up to date, then tells the parent. The notice comes last because its
// handler may destroy this control; if the control went earlier, no notice is sent.
void CRAZPPlannerManagerCtrl::OnDateChanged()
{
    if (CRAZPCalendar* pCalendar = GetCalendar())
    {
        UpdateCalendarsSelection();
        // Marking days needs a storage query over the calendar's whole range, so it is repeated
        // only when the calendar shows other dates than at the last time. The comparison follows
        // the selection update so that it sees the calendar's final range.
        if (pCalendar->GetFirstVisibleDate() != m_dateFirst || pCalendar->GetLastVisibleDate() != m_dateLast)
        {
            m_dateFirst = pCalendar->GetFirstVisibleDate();
            m_dateLast = pCalendar->GetLastVisibleDate();
            if (!UpdateCalendarsState())
                return;
        }
    }
    else if (!UpdateCalendarsState())
    {
        return;
    }
    CRAZPSenderGuard guard(this);
    NotifyParent(guard, RAZP_PLANNER_DATE_CHANGED, 0, 0);
}

void CRAZPPlannerManagerCtrl::SetCalendar(CRAZPCalendar* pCalendar)
{
    m_calendar.Set(pCalendar);
    // Cleared so that the remembered range does not describe the previous calendar. If a window is
    // still missing, the next OnDateChanged finds a difference and marks the days.
    m_dateFirst = m_dateLast = CDateTime();
    if (pCalendar == NULL || pCalendar->GetSafeHwnd() == NULL || m_hWnd == NULL)
        return;
    UpdateCalendarsSelection();
    m_dateFirst = pCalendar->GetFirstVisibleDate();
    m_dateLast = pCalendar->GetLastVisibleDate();
    UpdateCalendarsState();
}

// Marks in the calendar the days that have appointments. FALSE means only that this control was
// destroyed; a missing calendar, or one that went during the query, gives TRUE, because the caller
// can go on.
BOOL CRAZPPlannerManagerCtrl::UpdateCalendarsState(CRAZPCalendar* pCalendar)
{
    if (pCalendar == NULL)
        pCalendar = GetCalendar();
    if (pCalendar == NULL || pCalendar->GetSafeHwnd() == NULL)
        return TRUE;
    XRAZPAppointmentArray arApps;
    const CDateTime dtFirst = RAZPDayOf(pCalendar->GetFirstVisibleDate());
    const CDateTime dtLast = RAZPDayOf(pCalendar->GetLastVisibleDate());
    // The query's hook may destroy this control (and the appointments with
    // its storage) or the calendar, which is marked only while both live.
    CRAZPSenderGuard guard(this, pCalendar->LiveMark());
    // The first guard fails if either the control or the calendar goes. This second one tells
    // which: with the control alive, the copies made by the query can still be deleted.
    CRAZPSenderGuard guardThis(this);
    const BOOL bLived = RAZPNotify(guard, [&] {
        QueryStorage(arApps, pCalendar->GetFirstVisibleDate(), pCalendar->GetLastVisibleDate());
    });
    if (!bLived)
    {
        // The copies the query made are still ours while their storage is.
        for (INT_PTR i = 0; guardThis.Lived() && i < arApps.GetSize(); i++)
            if (arApps[i] != NULL && arApps[i]->IsRecurrenceClone())
                delete arApps[i];
        return guardThis.Lived();
    }
    CArray<CDateTime, const CDateTime&> arDates;
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        if (arApps[i] != NULL)
            arDates.Add(arApps[i]->IsAllDay() ? CDateTime() : arApps[i]->GetStart());
    const CDateTimeSpan oneDay(1, 0, 0, 0);
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
    {
        CRAZPAppointment* pApp = arApps[i];
        // An appointment within one day is already marked by its start date in the loop above;
        // only the further days of longer ones are added here.
        if (pApp == NULL || pApp->IsAllDay() || IsSameDay(pApp->GetStart(), pApp->GetFinish()))
            continue;
        // A finish at 00:00 belongs to the day before.
        CDateTime dayStart = RAZPDayOf(pApp->GetStart());
        // Example: from the 3rd 22:00 to the 5th 00:00. The start marks the 3rd, the finish day
        // goes back from the 5th to the 4th, and the loop adds just the 4th.
        CDateTime dayFinish = RAZPDayOf(pApp->GetFinish());
        if (pApp->GetFinish().GetHour() == 0 && pApp->GetFinish().GetMinute() == 0)
            dayFinish -= oneDay;
        // Only the days the calendar shows can be marked.
        CDateTime day = dayStart + oneDay;
        if (day < dtFirst)
            day = dtFirst;
        if (dayFinish > dtLast)
            dayFinish = dtLast;
        for (; day <= dayFinish; day += oneDay)
            arDates.Add(day);
    }
    // The query's occurrence copies belong to the caller, the other entries to the storage. The
    // dates were copied into arDates, so the copies can go before the calendar is called.
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        if (arApps[i] != NULL && arApps[i]->IsRecurrenceClone())
            delete arApps[i];
    pCalendar->SetMarkedDates(arDates, TRUE);
    return TRUE;
}

// Selects in the calendar the days that the current view shows. Does nothing without a calendar
// window.
void CRAZPPlannerManagerCtrl::UpdateCalendarsSelection(CRAZPCalendar* pCalendar)
{
    if (pCalendar == NULL)
        pCalendar = GetCalendar();
    if (pCalendar == NULL || pCalendar->GetSafeHwnd() == NULL || m_pCurrentView == NULL)
        return;
    CList<CDateTime, const CDateTime&> lstSelected;
    pCalendar->GetSelectedDates(lstSelected);
    CDateTime earliest, latest;
    BOOL bFirst = TRUE;
    for (POSITION pos = lstSelected.GetHeadPosition(); pos != NULL; bFirst = FALSE)
    {
        const CDateTime& date = lstSelected.GetNext(pos);
        if (bFirst || date < earliest)
            earliest = date;
        if (bFirst || date > latest)
            latest = date;
    }
    CDateTime start = m_pCurrentView->GetDateStart();
    int nDays = GetViewDuration();
    // The week view's start is moved to the configured first weekday, so the selected days form
    // one row of the calendar rather than crossing two.
    if (m_Type == RAZP_PLANNER_TYPE_WEEK && s_nFirstDayOfWeek != 1)
        start = GetFirstDayOfWeekDate(start, s_nFirstDayOfWeek + 1);
    // Leaves the calendar alone when its selection already begins and ends right: for 7 days from
    // the 4th, the latest must be the 10th. Only the two ends are compared.
    if (!lstSelected.IsEmpty() && earliest == start && latest == start + CDateTimeSpan(nDays - 1, 0, 0, 0))
        return;
    CList<CDateTime, const CDateTime&> lstDays;
    for (int i = 0; i < nDays; i++)
        lstDays.AddTail(start + CDateTimeSpan(i, 0, 0, 0));
    pCalendar->SelectDates(lstDays, FALSE, TRUE);
}

void CRAZPPlannerManagerCtrl::OnSelectTimeInterval(CDateTime dtStart, CDateTime dtFinish)
{
    // A host view learns of a range dragged with the mouse.
    CRAZPPlannerManagerView* pView = DYNAMIC_DOWNCAST(CRAZPPlannerManagerView, GetParent());
    // NULL unless the parent is a CRAZPPlannerManagerView; a control in a dialog, for example,
    // reports nothing here.
    if (pView != NULL)
        pView->OnSelectTimeInterval(dtStart, dtFinish);  // last act: the control's own hook ends here
}

// ---------------------------------------------------------------------------
// Query and storage

void CRAZPPlannerManagerCtrl::QueryStorage(XRAZPAppointmentArray& arQuery, const CDateTime& dtFrom,
                                           const CDateTime& dtTo)
{
    // The result mixes the storage's own appointments with occurrence copies made for this query.
    // Whoever calls must delete the copies, known by IsRecurrenceClone, and leave the others
    // alone.
    m_pAppsStorage->Query(arQuery, dtFrom, dtTo);
}

// Deletes the occurrence copies, which the query owns, and merely forgets the storage's
// appointments. Empty entries are expected: RemoveSelectedAppointments leaves them behind.
void CRAZPPlannerManagerCtrl::ClearQuery()
{
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
    {
        CRAZPAppointment* pApp = m_arQueryApps[i];
        if (pApp != NULL && pApp->IsRecurrenceClone())
            delete pApp;
    }
    m_arQueryApps.RemoveAll();
}

void CRAZPPlannerManagerCtrl::QueryAppointments()
{
    CDateTime dtFrom = m_pCurrentView->GetDateStart(), dtTo = m_pCurrentView->GetDateEnd();
    // The selection goes first because it may point at occurrence copies that ClearQuery is about
    // to delete.
    ClearAppointmentSelection(FALSE);
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { ClearQuery(); }))
        return;
    QueryStorage(m_arQueryApps, dtFrom, dtTo);  // last act: the query's own hook ends it
}

// Runs the query for the current view again. TRUE means the control is still alive, not that
// appointments were found. Appointment pointers taken from the old query must not be used
// afterwards.
BOOL CRAZPPlannerManagerCtrl::Requery()
{
    CRAZPSenderGuard guard(this);
    return RAZPNotify(guard, [&] { QueryAppointments(); });
}

// Folds the result codes into one BOOL. A caller that has to know who refused, or whether the
// control is gone, needs AddAppointmentEx.
BOOL CRAZPPlannerManagerCtrl::AddAppointment(CRAZPAppointment* pApp, BOOL bQuery, BOOL bRedraw)
{
    return AddAppointmentEx(pApp, bQuery, bRedraw) == RAZP_ADD_TAKEN;
}

// Takes over the appointment whatever happens: the caller must not delete it, nor use it unless
// the result is RAZP_ADD_TAKEN.
int CRAZPPlannerManagerCtrl::AddTransferred(CRAZPAppointment* pApp)
{
    const int nResult = AddAppointmentEx(pApp, FALSE, FALSE);
    // Deletes what nobody took. An appointment refused by the storage but already filed in it
    // still belongs to the storage and stays. When the control is gone, the first part of the
    // bracket is true, so m_pAppsStorage is not read.
    if (nResult != RAZP_ADD_TAKEN && (nResult != RAZP_ADD_REFUSED_BY_STORAGE || !m_pAppsStorage->IsFiled(pApp)))
        delete pApp;
    return nResult;
}

// Asks the parent, then gives the appointment to the storage. The appointment passes to the
// storage only with RAZP_ADD_TAKEN; with the other results this method deletes nothing, and the
// caller must settle ownership as AddTransferred does.
int CRAZPPlannerManagerCtrl::AddAppointmentEx(CRAZPAppointment* pApp, BOOL bQuery, BOOL bRedraw)
{
    if (pApp == NULL)
        return RAZP_ADD_REFUSED_BY_PARENT;
    CRAZPSenderGuard guard(this);
    LRESULT lReply = 0;
    if (!NotifyParent(guard, RAZP_PLANNER_ADD_APPOINTMENT, 0, (LPARAM)pApp, &lReply))
        return RAZP_ADD_CONTROL_GONE;
    // Only -1 refuses; any other reply lets the add go on.
    if (lReply == -1)
        return RAZP_ADD_REFUSED_BY_PARENT;
    // An occurrence whose series is not stored becomes an appointment of its own.
    if (pApp->IsRecurrenceClone() && m_pAppsStorage->GetRecurrence(pApp->GetRecurrenceID()) == NULL)
        pApp->ClearRecurrence();
    // Everything needed is decided before the storage takes the object: it may
    // consume an occurrence (filed as an exception of its series, then deleted).
    const BOOL bFull = RAZPIsLongAppointment(pApp)
                       && (m_Type == RAZP_PLANNER_TYPE_DAY || m_Type == RAZP_PLANNER_TYPE_WORK_WEEK);
    if (!m_pAppsStorage->Add(pApp))
        return RAZP_ADD_REFUSED_BY_STORAGE;
    // From here the storage may have deleted the object, so the pointer is cleared to keep later
    // code from using it.
    pApp = NULL;
    if (bQuery && !Requery())
        return RAZP_ADD_TAKEN;  // by the storage that went with the control
    if (bRedraw && m_hWnd != NULL)
    {
        // The layout ends an open in-place edit, whose notices' handlers may
        // destroy this control (the storage it gave the appointment to with it).
        if (bFull)
            m_pCurrentView->AdjustLayout(FALSE);
        else
            m_pCurrentView->AdjustAppointments();
        // Still RAZP_ADD_TAKEN: the storage took the appointment before the control went, and any
        // other result would make AddTransferred delete it a second time.
        if (!guard.Lived())
            return RAZP_ADD_TAKEN;
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    if (bQuery)
        UpdateCalendarsState();
    return RAZP_ADD_TAKEN;
}

// Tells the parent before and after the storage files the change. A reply of -1 to the first
// notice, or a refusal by the storage, ends it with FALSE; the fields already changed in the
// appointment are not put back here.
BOOL CRAZPPlannerManagerCtrl::UpdateAppointment(CRAZPAppointment* pApp, const CDateTime& dtFiled, BOOL bQuery,
                                                BOOL bRedraw)
{
    if (pApp == NULL)
        return FALSE;
    // The parent's handlers may destroy this control, or the appointment
    // (callers that go on with it watch it too).
    CRAZPSenderGuard guardApp(this, pApp->LiveMark());
    LRESULT lReply = 0;
    if (!NotifyParent(guardApp, RAZP_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, (LPARAM)pApp, &lReply) || lReply == -1)
        return FALSE;
    if (!m_pAppsStorage->Update(pApp, dtFiled, FALSE))
        return FALSE;
    BOOL bOccurrence = pApp->IsRecurrence() && pApp->IsRecurrenceClone();
    // The second guard watches the control alone: after this notice the appointment is no longer
    // used, so its handler may delete it.
    CRAZPSenderGuard guard(this);
    // With bQuery, an occurrence is passed as 0: Requery below deletes that copy, and the parent
    // should not be left holding it.
    if (!NotifyParent(guard, RAZP_PLANNER_UPDATE_APPOINTMENT, 0, bOccurrence && bQuery ? 0 : (LPARAM)pApp))
        return FALSE;
    if (bQuery)
    {
        if (!Requery())
            return FALSE;
    }
    else
    {
        // Without a new query the old array is kept, but the changed times may have altered its
        // order, so it is sorted before the view places the appointments.
        SortAppointments(m_arQueryApps, (int)m_arQueryApps.GetSize());
        m_pCurrentView->AdjustAppointments();
    }
    if (bRedraw && m_hWnd != NULL)
    {
        m_pCurrentView->AdjustAppointments();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    if (bQuery)
        UpdateCalendarsState();
    return TRUE;
}

// Removes each selected appointment after asking the parent. The drag code passes FALSE twice,
// because it queries and lays out once itself when it is done.
void CRAZPPlannerManagerCtrl::RemoveSelectedAppointments(BOOL bQuery, BOOL bRedraw)
{
    // Series removed as a whole in this run. The parent is not asked again about further selected
    // occurrences of them.
    CList<DWORD, DWORD> lstRemovedSeries;
    const BOOL bDayType = m_Type == RAZP_PLANNER_TYPE_DAY || m_Type == RAZP_PLANNER_TYPE_WORK_WEEK;
    int nKind = 0;  // 0 none, 1 appointments only, 2 full
    // The selection is let go at once and walked as a copy: the storage
    // deletes what it removes, and the parent's handler of a removal may
    // delete appointments or destroy this control. Each one is watched; one
    // that is gone is passed over, one that stays is no longer selected.
    std::vector<std::pair<CRAZPAppointment*, std::unique_ptr<CRAZPSenderGuard>>> selected;
    for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos != NULL;)
    {
        CRAZPAppointment* pApp = m_lsSelectedApps.GetNext(pos);
        if (pApp != NULL)
            selected.emplace_back(pApp, std::make_unique<CRAZPSenderGuard>(pApp->LiveMark()));
    }
    m_lsSelectedApps.RemoveAll();
    CRAZPSenderGuard guardCtrl(this);
    for (auto& entry : selected)
    {
        CRAZPAppointment* pApp = entry.first;
        if (!entry.second->Lived())
            continue;
        // A long appointment in a day view calls for the full layout. Once 2 is reached it stays,
        // since one such appointment is enough.
        if (nKind != 2)
            nKind = RAZPIsLongAppointment(pApp) && bDayType ? 2 : 1;
        const BOOL bOccurrence = pApp->IsRecurrence() && pApp->IsRecurrenceClone();
        const DWORD dwID = pApp->GetRecurrenceID();
        // Replies: -1 keeps the appointment, 1 for an occurrence removes its whole series, and
        // others remove just the one. It stays 0 when the parent is not asked.
        LRESULT nReply = 0;
        if (!(bOccurrence && lstRemovedSeries.Find(dwID) != NULL))
        {
            if (!NotifyParent(guardCtrl, RAZP_PLANNER_REMOVE_APPOINTMENT, 0, (LPARAM)pApp, &nReply))
                return;
            if (!entry.second->Lived())
            {
                nKind = 2;  // what is left is shown anew
                continue;
            }
            if (nReply == -1)
            {
                pApp->SetSelected(FALSE);
                continue;
            }
        }
        CRAZPAppointment* pRemove = pApp;
        if (bOccurrence && nReply == 1)
        {
            // Looked up after the notice, because the handler may have removed the series itself.
            // If it is gone, only the occurrence is removed.
            CRAZPAppointment* pMaster = m_pAppsStorage->GetRecurrence(dwID);
            if (pMaster != NULL)
            {
                if (nKind != 2)
                    nKind = RAZPIsLongAppointment(pMaster) && bDayType ? 2 : 1;
                lstRemovedSeries.AddTail(dwID);
                pRemove = pMaster;
            }
        }
        // Entries of the query that the storage may delete become empty first.
        for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
        {
            if (m_arQueryApps[i] == pApp)
            {
                // Only the entry is emptied, not taken out, so the array keeps its size and the
                // other entries their index. Code that walks the query has to allow for NULL.
                m_arQueryApps[i] = NULL;
                break;
            }
        }
        // Nor does the selection keep it, had a handler selected it again.
        for (CRAZPAppointment* pGoing : {pApp, pRemove})
            if (POSITION pos = m_lsSelectedApps.Find(pGoing))
                m_lsSelectedApps.RemoveAt(pos);
        // Worked out before Remove, after which pApp must not be read if it was itself the one
        // removed.
        BOOL bOwnCopy = pRemove != pApp && pApp->IsRecurrenceClone();
        m_pAppsStorage->Remove(pRemove);
        if (bOwnCopy)
            delete pApp;  // the occurrence copy of a removed series belongs to the query
    }
    // What the handlers selected meanwhile is let go too: the selection ends empty.
    ClearAppointmentSelection(FALSE);
    if (nKind != 2)
    {
        // Other occurrences of a removed series may still stand in the query though they were not
        // selected. If one of them is long in a day view, the full layout is needed as well.
        for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
        {
            CRAZPAppointment* pApp = m_arQueryApps[i];
            if (pApp == NULL || !pApp->IsRecurrenceClone() || lstRemovedSeries.Find(pApp->GetRecurrenceID()) == NULL)
                continue;
            nKind = RAZPIsLongAppointment(pApp) && bDayType ? 2 : (nKind > 1 ? nKind : 1);
            if (nKind == 2)
                break;
        }
    }
    if (bQuery && !Requery())
        return;
    // nKind is still 0 when no living appointment was selected; then there is nothing to lay out.
    if (bRedraw && m_hWnd != NULL && nKind != 0)
    {
        if (nKind == 2)
            m_pCurrentView->AdjustLayout(FALSE);  // ends an open in-place edit
        else
            m_pCurrentView->AdjustAppointments();
        if (!guardCtrl.Lived())
            return;
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    if (bQuery)
        UpdateCalendarsState();
}

// TRUE means that the storage was emptied, even if the control was destroyed by the notice that
// follows. FALSE means that the storage refused or that the control went while the query was
// cleared or rebuilt.
BOOL CRAZPPlannerManagerCtrl::RemoveAllAppointments(BOOL bRedraw)
{
    // Asked before the removal, as the answer would be lost afterwards. A storage that was already
    // empty causes no notice.
    BOOL bWasEmpty = m_pAppsStorage->IsEmpty();
    // The selection is let go before the query's occurrence copies are deleted.
    ClearAppointmentSelection(FALSE);
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { ClearQuery(); }))
        return FALSE;
    if (!m_pAppsStorage->RemoveAll())
    {
        // The storage kept everything: it is shown again.
        if (!Requery())
            return FALSE;
        if (m_hWnd != NULL)
        {
            m_pCurrentView->AdjustAppointments();
            if (bRedraw)
                RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        return FALSE;
    }
    if (bRedraw && m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // The handler may destroy this control: callers that go on watch it.
    if (!bWasEmpty && !NotifyParent(guard, RAZP_PLANNER_REMOVE_ALL_APPOINTMENTS, 0, 0))
        return TRUE;
    UpdateCalendarsState();
    return TRUE;
}

// Keeps at most one change operation running; 0 means none. TRUE comes back only when a new
// operation begins and the parent answers 0. Ending one, by passing 0, also returns FALSE, so
// callers ignore the result there.
BOOL CRAZPPlannerManagerCtrl::SendChangeOperation(int nOperation, BOOL bResult)
{
    if (nOperation == m_ChangeOperation)
        return FALSE;
    HWND hParent = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
    if (m_ChangeOperation == 0)
    {
        // Set before the parent is asked, so that a handler which tries to start another operation
        // is refused by the test further down.
        m_ChangeOperation = nOperation;
        // The handler may destroy this control: the operation is then refused
        // and callers that go on watch the control.
        CRAZPSenderGuard guard(this);
        LRESULT lReply = 0;
        if (m_bNotifyParent && hParent != NULL)
        {
            if (!NotifyParent(guard, RAZP_PLANNER_BEGIN_CHANGE_OPERATION, nOperation, 0, &lReply))
                return FALSE;
            if (lReply == 0)
                return TRUE;
        }
        // Reached when the parent objected, or when there is no parent to ask or its notices are
        // off: the operation does not start.
        m_ChangeOperation = 0;
        return FALSE;
    }
    if (nOperation != 0)
        return FALSE;
    // Posted, not sent: the parent handles the end after the current work, so its handler cannot
    // destroy this control inside the call. wParam is the operation that ended, lParam its result.
    if (m_bNotifyParent && hParent != NULL)
        ::PostMessage(hParent, RAZP_PLANNER_END_CHANGE_OPERATION, m_ChangeOperation, bResult);
    m_ChangeOperation = 0;
    return FALSE;
}

// ---------------------------------------------------------------------------
// Hit tests and forwards

int CRAZPPlannerManagerCtrl::HitTest(const CPoint& point) const
{
    return m_pCurrentView->HitTest(point);
}

int CRAZPPlannerManagerCtrl::HitTestArea(const CPoint& point) const
{
    return m_pCurrentView->HitTestArea(point);
}

int CRAZPPlannerManagerCtrl::HitTestAppointment(const CPoint& point) const
{
    return m_pCurrentView->HitTestAppointment(point);
}

// The drop target scrolls when the pointer is inside this rectangle but near its edge.
CRect CRAZPPlannerManagerCtrl::GetDragScrollRect() const
{
    return m_pCurrentView->GetViewRect();
}

// With bDoScroll FALSE nothing moves and the result only says whether the view could scroll that
// way. The drop target asks so before it starts to scroll.
BOOL CRAZPPlannerManagerCtrl::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    return m_pCurrentView->OnScroll(nScrollCode, nPos, bDoScroll);
}

// The drop target goes on with its own edge scrolling only on DROPEFFECT_SCROLL; any other result
// is handed back to the drag loop as it is.
DROPEFFECT CRAZPPlannerManagerCtrl::OnDragScroll(DWORD dwKeyState, CPoint point)
{
    return m_pCurrentView->OnDragScroll(dwKeyState, point);
}

// ---------------------------------------------------------------------------
// Painting

void CRAZPPlannerManagerCtrl::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rect;
    GetClientRect(rect);
    // Painting ends at the view's right edge, so the part of the client area beyond it is not
    // covered by the copied picture.
    rect.right = m_pCurrentView->m_rectView.right;
    CDC dcMem;
    CBitmap bmp;
    CDC* pDC = &dcPaint;
    CBitmap* pOldBmp = NULL;
    // The picture is built in a memory bitmap and copied in one go. If the context or bitmap
    // cannot be created, pDC stays the window's own and the drawing goes straight to the screen.
    if (rect.Width() > 0 && rect.Height() > 0 && dcMem.CreateCompatibleDC(&dcPaint)
        && bmp.CreateCompatibleBitmap(&dcPaint, rect.Width(), rect.Height()))
    {
        pOldBmp = dcMem.SelectObject(&bmp);
        pDC = &dcMem;
    }
    pDC->SetBkMode(TRANSPARENT);
    HFONT hOldFont = m_pCurrentView->SelectFont(pDC);
    OnDraw(pDC);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    if (pDC == &dcMem)
    {
        dcPaint.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &dcMem, 0, 0, SRCCOPY);
        // The old bitmap goes back in, because GDI cannot delete a bitmap that is still selected,
        // and bmp is destroyed before dcMem.
        dcMem.SelectObject(pOldBmp);
    }
}

void CRAZPPlannerManagerCtrl::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    rect.right = m_pCurrentView->m_rectView.right;
    m_pCurrentView->OnPaint(pDC, rect);
}

// ---------------------------------------------------------------------------
// Up/down icons and shared appointment images

HICON CRAZPPlannerManagerCtrl::GetUpDownIcon(int nIndex)
{
    // Accepts 0 and 1, the two halves of the strip. ImageList_GetIcon makes a new icon at each
    // call, so the caller must destroy the one it gets.
    if (m_ilUpDown.GetSafeHandle() == NULL || nIndex < 0 || nIndex > 1)
        return NULL;
    return ImageList_GetIcon(m_ilUpDown.GetSafeHandle(), nIndex, 0);
}

// Replaces the appointment images for all planner controls. With NULL or a width of 0 it only
// clears them, and the next DrawImage brings back the default strip through InitImages.
void CRAZPPlannerManagerCtrl::SetImages(LPCTSTR lpszResource, int nWidth)
{
    s_ImageList.DeleteImageList();
    s_ImageSize = CSize(0, 0);
    if (lpszResource == NULL || nWidth <= 0)
        return;
    HBITMAP hbm;
    {
        CRAZPLocalResource locaRes;
        hbm = (HBITMAP)::LoadImage(AfxGetResourceHandle(), lpszResource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    }
    if (hbm == NULL)
        return;
    BITMAP bm;
    ::GetObject(hbm, sizeof(bm), &bm);
    // The list takes the bitmap's own colour depth; with a depth not listed below, only the mask
    // flag is set.
    UINT nFlags = ILC_MASK;
    switch (bm.bmBitsPixel)
    {
    case 4: nFlags |= ILC_COLOR4; break;
    case 8: nFlags |= ILC_COLOR8; break;
    case 16: nFlags |= ILC_COLOR16; break;
    case 24: nFlags |= ILC_COLOR24; break;
    case 32: nFlags |= ILC_COLOR32; break;
    }
    // The number of images is the strip's width divided by nWidth: 160 pixels at a width of 16
    // make 10 images. The height is that of the bitmap.
    if (s_ImageList.Create(nWidth, bm.bmHeight, nFlags, bm.bmWidth / nWidth, 0))
    {
        ImageList_AddMasked(s_ImageList.GetSafeHandle(), hbm, RGB(255, 0, 255));
        s_ImageSize = CSize(nWidth, bm.bmHeight);
    }
    ::DeleteObject(hbm);
}

// Loads the default strip at first use. After a failed load the size is still (0, 0), so the next
// call tries again.
BOOL CRAZPPlannerManagerCtrl::InitImages()
{
    if (s_ImageSize == CSize(0, 0))
    {
        CRAZPLocalResource locaRes;
        SetImages(IDB_RAZP_PLANNER_APP_IMAGES, 16);
    }
    return s_ImageSize != CSize(0, 0);
}

int CRAZPPlannerManagerCtrl::GetImageCount()
{
    return s_ImageList.GetSafeHandle() != NULL ? s_ImageList.GetImageCount() : 0;
}

void CRAZPPlannerManagerCtrl::DrawImage(CDC* pDC, const CPoint& point, int nIndex)
{
    // Must come before the range test: without a loaded strip the count is 0 and every index would
    // be turned away.
    InitImages();
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || nIndex < 0 || nIndex >= GetImageCount())
        return;
    ImageList_Draw(s_ImageList.GetSafeHandle(), nIndex, pDC->GetSafeHdc(), point.x, point.y, ILD_NORMAL);
}

// ---------------------------------------------------------------------------
// Tooltips

void CRAZPPlannerManagerCtrl::ClearToolTips()
{
    if (m_nTooltipCount > 0 && m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
    {
        // The ids run from 1 to m_nTooltipCount without gaps, because AddToolTip counts up by one
        // for each tool. The loop depends on that.
        for (int i = 1; i <= m_nTooltipCount; i++)
            m_pToolTip->DelTool(this, i);
    }
    m_nTooltipCount = 0;
}

void CRAZPPlannerManagerCtrl::UpdateToolTips()
{
    // The tips are made anew at each layout of the view.
    CRAZPSenderGuard guard(this);
    CRAZPRecurringNotice recurring(guard);
    if (!RAZPNotify(guard, [&] { ClearToolTips(); }) || !m_bShowToolTip)
        return;
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
    {
        CRAZPAppointment* pApp = m_arQueryApps[i];
        // Each tip is added under the guard, and the loop stops as soon as the control is gone,
        // before the array is read again.
        if (pApp != NULL && !RAZPNotify(guard, [&] { AddToolTip(pApp); }))
            return;
    }
}

void CRAZPPlannerManagerCtrl::AddToolTip(CRAZPAppointment* pApp)
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL || pApp == NULL)
        return;
    const BOOL bDayLayout = m_Type == RAZP_PLANNER_TYPE_DAY || m_Type == RAZP_PLANNER_TYPE_WORK_WEEK;
    const CRAZPAppointmentDSExMap& map = pApp->GetDrawMap();
    // An empty map means that the appointment is drawn in one piece, kept under the default date.
    // Otherwise each drawn piece, such as one per row of a longer appointment, gets a tool of its
    // own.
    if (map.GetCount() == 0)
    {
        if (pApp->IsVisibleDraw(CDateTime()) && (m_bToolTipShowFullDescription || pApp->IsTextTruncated(CDateTime())))
        {
            CRect rect = pApp->GetDrawRect(CDateTime());
            pApp->AdjustToolTipRect(rect, bDayLayout);
            // LPSTR_TEXTCALLBACK stores no text in the tool. The tip asks OnNeedToolTipText when
            // it is about to show, so the text is that of the moment.
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rect, ++m_nTooltipCount);
        }
        return;
    }
    for (INT_PTR i = 0; i < map.GetCount(); i++)
    {
        const CRAZPAppointmentDrawStructEx* pDS = static_cast<const CRAZPAppointmentDrawStructEx*>(map.GetAt(i).m_pDS);
        if (!pDS->IsVisible() || !(m_bToolTipShowFullDescription || pDS->IsTextTruncated()))
            continue;
        CRect rect = pDS->GetRect();
        pApp->AdjustToolTipRect(rect, bDayLayout);
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rect, ++m_nTooltipCount);
    }
}

BOOL CRAZPPlannerManagerCtrl::PreTranslateMessage(MSG* pMsg)
{
    // The tools are added without subclassing the window, so the tip sees mouse moves only if they
    // are relayed here, before the message is dispatched.
    if (m_nTooltipCount > 0 && m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CRAZPPlannerManagerCtrl::OnNeedToolTipText(UINT, NMHDR* pNMH, LRESULT*)
{
    // The tip reads the text through a pointer after this handler has returned, so the string must
    // outlive the call. Each request overwrites it, for all planner controls.
    static CString* s_pTipText = NULL;
    // The message map accepts every control id, so requests from other tooltips are filtered out
    // here by window. FALSE lets them go on to another handler.
    if (!m_bShowToolTip || m_nTooltipCount == 0 || m_pToolTip == NULL || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    CPoint point;
    // present state: the tip shows now, for what lies under the pointer
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The text comes from the appointment under the pointer and not from the tool's id, so the ids
    // need not be mapped back to appointments.
    CRAZPAppointment* pApp = GetAppointmentFromPoint(point);
    if (pApp == NULL)
        return FALSE;
    if (s_pTipText == NULL)
        s_pTipText = new CString;
    *s_pTipText = pApp->GetToolTipText();
    if (s_pTipText->IsEmpty())
        return FALSE;
    // The tip takes the font that OnGetFont reports, so it matches the view even after a change of
    // font.
    m_pToolTip->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), FALSE);
    LPTOOLTIPTEXTA pTTT = (LPTOOLTIPTEXTA)pNMH;
    pTTT->lpszText = const_cast<LPSTR>((LPCSTR)*s_pTipText);
    return TRUE;
}

// For callers in the middle of painting or layout: the rebuild waits in the queue until they are
// done. Without a window the request is dropped.
void CRAZPPlannerManagerCtrl::PostUpdateToolTips()
{
    if (m_hWnd != NULL)
        PostMessage(s_nPlannerUpdateTips);
}

LRESULT CRAZPPlannerManagerCtrl::OnUpdateToolTipsAfterPaint(WPARAM, LPARAM)
{
    UpdateToolTips();  // last act: the tips' hooks end the message
    return 0;
}

// Recreates the tooltip when the tooltip settings change. A message without this control's kind
// bit is ignored. The old tools are removed first, because their ids are counted from 1 again in
// the new tooltip.
LRESULT CRAZPPlannerManagerCtrl::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL || (wParam & 0x100) == 0)
        return 0;
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { ClearToolTips(); }))
        return 0;
    CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, 0x100);
    if (m_pToolTip != NULL)
        UpdateToolTips();
    return 0;
}
