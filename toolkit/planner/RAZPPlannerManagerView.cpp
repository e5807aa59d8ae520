// The planner control as a document view.
#include "RAZPPlannerManagerView.h"

// Hosts a planner control as a child window covering the view's client area. OnCreate chooses and
// creates the control, and sizing, focus, edit commands and printing then reach it through
// GetLiveCtrl, which yields NULL while the control has no window. In the other direction, the
// control's registered messages arrive at handlers that unpack wParam and lParam and call virtual
// hooks, which a derived view overrides. Where the control expects an answer, the hook's result is
// returned as the message result.
IMPLEMENT_DYNCREATE(CRAZPPlannerManagerView, CView)

BEGIN_MESSAGE_MAP(CRAZPPlannerManagerView, CView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_TIMECHANGE, OnTimeChange)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_ADD_APPOINTMENT, OnAddAppointment)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_BEFORE_UPDATE_APPOINTMENT, OnBeforeUpdateAppointmentMsg)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_UPDATE_APPOINTMENT, OnUpdateAppointment)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_REMOVE_APPOINTMENT, OnRemoveAppointmentMsg)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_REMOVE_ALL_APPOINTMENTS, OnRemoveAllAppointments)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_TYPE_CHANGED, OnTypeChangedMsg)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_DATE_CHANGED, OnDateChangedMsg)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_LBUTTONDBLCLK, OnLButtonDblClkMsg)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_KEYDOWN, OnKeyDownMsg)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_ICONUPDOWN_CLICK, OnIconUpDownClickMsg)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_DROP_APPOINTMENTS, OnDropAppointmentsMsg)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_DRAG_APPOINTMENTS, OnDragAppointmentsMsg)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_BEGIN_CHANGE_OPERATION, OnBeginChangeOperationMsg)
    ON_REGISTERED_MESSAGE(RAZP_PLANNER_END_CHANGE_OPERATION, OnEndChangeOperationMsg)
END_MESSAGE_MAP()

CRAZPPlannerManagerView::CRAZPPlannerManagerView() : m_pWndManager(NULL), m_pManagerCtrlRTC(NULL)
{
}

CRAZPPlannerManagerView::~CRAZPPlannerManagerView()
{
    // Only a control made from a runtime class is held here. With the embedded control the pointer
    // stays NULL and the delete does nothing.
    delete m_pWndManager;
}

CRAZPPlannerManagerCtrl* CRAZPPlannerManagerView::GetLiveCtrl()
{
    CRAZPPlannerManagerCtrl& ctrl = GetManagerCtrl();
    // A control object exists before OnCreate has run and after its window is destroyed, so the
    // object alone proves nothing. Testing the handle makes callers skip the control in both
    // states.
    return ::IsWindow(ctrl.GetSafeHwnd()) ? &ctrl : NULL;
}

const CRAZPPlannerManagerCtrl* CRAZPPlannerManagerView::GetLiveCtrl() const
{
    // The cast lets both overloads share one test. It changes nothing in the view, since the other
    // overload only selects a control and checks its handle.
    return const_cast<CRAZPPlannerManagerView*>(this)->GetLiveCtrl();
}

// CView declares OnDraw pure virtual, so it needs a body. The child control does its own painting,
// and OnPrint below doesn't come through here.
void CRAZPPlannerManagerView::OnDraw(CDC*)
{
}

int CRAZPPlannerManagerView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The derivation test is what makes the static_cast below valid. A class not derived from
    // CRAZPPlannerManagerCtrl is ignored without an error, and the embedded control is used
    // instead.
    if (m_pManagerCtrlRTC != NULL && m_pManagerCtrlRTC->IsDerivedFrom(RUNTIME_CLASS(CRAZPPlannerManagerCtrl)))
    {
        m_pWndManager = static_cast<CRAZPPlannerManagerCtrl*>(m_pManagerCtrlRTC->CreateObject());
        // Returning -1 from the WM_CREATE handler makes creation of the view's window fail.
        if (m_pWndManager == NULL)
            return -1;
    }
    // GetManagerCtrl already returns the new object if one was made above, so this must come after
    // that choice. The control starts with an empty rectangle and gets its real size in OnSize.
    if (!GetManagerCtrl().Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0))
        return -1;
    return 0;
}

BOOL CRAZPPlannerManagerView::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased keeps Windows from filling an area the control paints
    // over, which would flicker.
    return TRUE;
}

void CRAZPPlannerManagerView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl())
    {
        pCtrl->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        // Without RDW_UPDATENOW this only marks the control and its children for repainting, which
        // follows with their next WM_PAINT.
        pCtrl->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void CRAZPPlannerManagerView::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    if (CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl())
        pCtrl->SetFocus();
}

LRESULT CRAZPPlannerManagerView::OnTimeChange(WPARAM, LPARAM)
{
    // Windows broadcasts WM_TIMECHANGE to top-level windows, not to children, so the view has to
    // pass it down itself.
    if (CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl())
        pCtrl->SendMessage(WM_TIMECHANGE, 0, 0);
    return 0;
}

// ---------------------------------------------------------------------------
// Commands

void CRAZPPlannerManagerView::OnEditCopy()
{
    CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl();
    // Repeats the test made by the update handler, so the command does nothing when the control
    // has no window or copying isn't enabled at that moment.
    if (pCtrl != NULL && pCtrl->IsCopyEnabled())
        pCtrl->Copy();
}

void CRAZPPlannerManagerView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl();
    pCmdUI->Enable(pCtrl != NULL && pCtrl->IsCopyEnabled());
}

void CRAZPPlannerManagerView::OnEditCut()
{
    CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl();
    if (pCtrl != NULL && pCtrl->IsCutEnabled())
        pCtrl->Cut();
}

void CRAZPPlannerManagerView::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl();
    pCmdUI->Enable(pCtrl != NULL && pCtrl->IsCutEnabled());
}

void CRAZPPlannerManagerView::OnEditPaste()
{
    CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl();
    if (pCtrl != NULL && pCtrl->IsPasteEnabled())
        pCtrl->Paste(CDateTime());
}

void CRAZPPlannerManagerView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl();
    pCmdUI->Enable(pCtrl != NULL && pCtrl->IsPasteEnabled());
}

// ---------------------------------------------------------------------------
// Printing

BOOL CRAZPPlannerManagerView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The control sees pInfo before DoPreparePrinting uses it, so changes it makes there take
    // effect in the print setup. A FALSE result, as when the user cancels the dialog, ends the
    // print job.
    if (CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl())
        pCtrl->CreatePrinter(pInfo);
    return DoPreparePrinting(pInfo);
}

void CRAZPPlannerManagerView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl())
        pCtrl->OnBeginPrinting(pDC, pInfo);
}

void CRAZPPlannerManagerView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // The base CView::OnPrint, which would call the empty OnDraw, is deliberately not called.
    // Without a live control nothing is drawn on the page.
    if (CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl())
        pCtrl->OnPrint(pDC, pInfo);
}

void CRAZPPlannerManagerView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl())
        pCtrl->OnEndPrinting(pDC, pInfo);
}

// ---------------------------------------------------------------------------
// Overridables

int CRAZPPlannerManagerView::HitTest(CPoint point) const
{
    const CRAZPPlannerManagerCtrl* pCtrl = GetLiveCtrl();
    return pCtrl != NULL ? pCtrl->HitTest(point) : 0;
}

void CRAZPPlannerManagerView::OnAppointmentAdded(CRAZPAppointment*) {}
void CRAZPPlannerManagerView::OnAppointmentUpdated(CRAZPAppointment*) {}
// The 0 goes back to the control unchanged as the message result, so an override decides what the
// control receives. OnRemoveAppointment works the same way.
LRESULT CRAZPPlannerManagerView::OnBeforeUpdateAppointment(CRAZPAppointment*) { return 0; }
LRESULT CRAZPPlannerManagerView::OnRemoveAppointment(CRAZPAppointment*) { return 0; }
void CRAZPPlannerManagerView::OnAllAppointmentsRemoved() {}
void CRAZPPlannerManagerView::OnDropAppointments() {}
void CRAZPPlannerManagerView::OnDragAppointments(DROPEFFECT) {}
// TRUE becomes a message result of 0, so a view that doesn't override this lets operations begin.
BOOL CRAZPPlannerManagerView::OnBeginChangeOperation(int) { return TRUE; }
void CRAZPPlannerManagerView::OnEndChangeOperation(int, LPARAM) {}
void CRAZPPlannerManagerView::OnPlannerLButtonDblClk(UINT, UINT, UINT) {}
void CRAZPPlannerManagerView::OnPlannerKeyDown(UINT, UINT, UINT) {}
BOOL CRAZPPlannerManagerView::OnIconUpDownClick(BOOL) { return FALSE; }
void CRAZPPlannerManagerView::OnTypeChanged(int, int) {}
void CRAZPPlannerManagerView::OnDateChanged() {}

void CRAZPPlannerManagerView::OnSelectTimeInterval(CDateTime, CDateTime) {}

// ---------------------------------------------------------------------------
// Notifications of the control

LRESULT CRAZPPlannerManagerView::OnAddAppointment(WPARAM, LPARAM lParam)
{
    // The cast is unchecked: the sender must put a CRAZPAppointment pointer in lParam. The same
    // holds for the other appointment messages.
    OnAppointmentAdded((CRAZPAppointment*)lParam);
    return 0;
}

LRESULT CRAZPPlannerManagerView::OnBeforeUpdateAppointmentMsg(WPARAM, LPARAM lParam)
{
    return OnBeforeUpdateAppointment((CRAZPAppointment*)lParam);
}

LRESULT CRAZPPlannerManagerView::OnUpdateAppointment(WPARAM, LPARAM lParam)
{
    OnAppointmentUpdated((CRAZPAppointment*)lParam);
    return 0;
}

LRESULT CRAZPPlannerManagerView::OnRemoveAppointmentMsg(WPARAM, LPARAM lParam)
{
    return OnRemoveAppointment((CRAZPAppointment*)lParam);
}

LRESULT CRAZPPlannerManagerView::OnRemoveAllAppointments(WPARAM, LPARAM)
{
    OnAllAppointmentsRemoved();
    return 0;
}

LRESULT CRAZPPlannerManagerView::OnTypeChangedMsg(WPARAM wParam, LPARAM lParam)
{
    // The old type travels in wParam and the new one in lParam.
    OnTypeChanged((int)wParam, (int)lParam);
    return 0;
}

LRESULT CRAZPPlannerManagerView::OnDateChangedMsg(WPARAM, LPARAM)
{
    OnDateChanged();
    return 0;
}

LRESULT CRAZPPlannerManagerView::OnLButtonDblClkMsg(WPARAM wParam, LPARAM lParam)
{
    // The position is packed into lParam, x in the low word and y in the high word: 0x0014000A
    // gives x = 10 and y = 20.
    OnPlannerLButtonDblClk((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
    return 0;
}

LRESULT CRAZPPlannerManagerView::OnKeyDownMsg(WPARAM wParam, LPARAM lParam)
{
    // Same packing as for the double click, with the repeat count in the low word and the key
    // flags in the high word.
    OnPlannerKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
    return 0;
}

LRESULT CRAZPPlannerManagerView::OnIconUpDownClickMsg(WPARAM wParam, LPARAM)
{
    // Any hit code other than RAZP_PLANNER_HIT_ICON_UP is passed to the hook as FALSE, meaning
    // down.
    return OnIconUpDownClick(wParam == RAZP_PLANNER_HIT_ICON_UP) ? 1 : 0;
}

LRESULT CRAZPPlannerManagerView::OnDropAppointmentsMsg(WPARAM, LPARAM)
{
    OnDropAppointments();
    return 0;
}

LRESULT CRAZPPlannerManagerView::OnDragAppointmentsMsg(WPARAM wParam, LPARAM)
{
    OnDragAppointments((DROPEFFECT)wParam);
    return 0;
}

LRESULT CRAZPPlannerManagerView::OnBeginChangeOperationMsg(WPARAM wParam, LPARAM)
{
    // The hook's BOOL is turned round for the sender: TRUE gives 0 and FALSE gives -1. An override
    // must therefore return TRUE or FALSE, not the message result.
    return OnBeginChangeOperation((int)wParam) ? 0 : -1;
}

LRESULT CRAZPPlannerManagerView::OnEndChangeOperationMsg(WPARAM wParam, LPARAM lParam)
{
    OnEndChangeOperation((int)wParam, lParam);
    return 0;
}
