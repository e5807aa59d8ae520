// CRAZPPlannerManagerView: a document view filled by one planner control. It
// keeps the control sized to the view and focused, routes Copy, Cut and
// Paste and the printing steps to it, and turns the control's RAZP_PLANNER_*
// notifications into overridable operations.
#pragma once
#include <afxwin.h>
#include <afxext.h>
#include "RAZPPlannerManagerCtrl.h"

class CRAZPPlannerManagerView : public CView
{
    DECLARE_DYNCREATE(CRAZPPlannerManagerView)

public:
    CRAZPPlannerManagerView();
    virtual ~CRAZPPlannerManagerView();

    // The created control when there is one, else the embedded control.
    CRAZPPlannerManagerCtrl& GetManagerCtrl() { return m_pWndManager != NULL ? *m_pWndManager : m_wndManager; }
    // A class derived from CRAZPPlannerManagerCtrl to create instead of the
    // embedded control; set before the view's window is created.
    void SetManagerCtrlRTC(CRuntimeClass* pClass) { m_pManagerCtrlRTC = pClass; }

    virtual void OnDraw(CDC* pDC);
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

    virtual int HitTest(CPoint point) const;
    virtual void OnAppointmentAdded(CRAZPAppointment* pApp);
    virtual void OnAppointmentUpdated(CRAZPAppointment* pApp);
    virtual LRESULT OnBeforeUpdateAppointment(CRAZPAppointment* pApp);
    virtual LRESULT OnRemoveAppointment(CRAZPAppointment* pApp);
    virtual void OnAllAppointmentsRemoved();
    virtual void OnDropAppointments();
    virtual void OnDragAppointments(DROPEFFECT dropEffect);
    virtual BOOL OnBeginChangeOperation(int nOperation);
    virtual void OnEndChangeOperation(int nOperation, LPARAM lResult);
    virtual void OnPlannerLButtonDblClk(UINT nFlags, UINT x, UINT y);
    virtual void OnPlannerKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // A hook nothing in the toolkit calls.
    virtual void OnPlannerHook(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD) {}
    virtual BOOL OnIconUpDownClick(BOOL bUp);
    virtual void OnTypeChanged(int nOldType, int nNewType);
    virtual void OnDateChanged();
    // A time range dragged with the mouse in the control.
    virtual void OnSelectTimeInterval(CDateTime dtStart, CDateTime dtFinish);

protected:
    // The active control when it has a window, else NULL.
    CRAZPPlannerManagerCtrl* GetLiveCtrl();
    const CRAZPPlannerManagerCtrl* GetLiveCtrl() const;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnTimeChange(WPARAM wParam, LPARAM lParam);
    void OnEditCopy();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnEditCut();
    void OnUpdateEditCut(CCmdUI* pCmdUI);
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);

    LRESULT OnAddAppointment(WPARAM wParam, LPARAM lParam);
    LRESULT OnBeforeUpdateAppointmentMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateAppointment(WPARAM wParam, LPARAM lParam);
    LRESULT OnRemoveAppointmentMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnRemoveAllAppointments(WPARAM wParam, LPARAM lParam);
    LRESULT OnTypeChangedMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnDateChangedMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClkMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDownMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnIconUpDownClickMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnDropAppointmentsMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnDragAppointmentsMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnBeginChangeOperationMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnEndChangeOperationMsg(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CRAZPPlannerManagerCtrl m_wndManager;
    CRAZPPlannerManagerCtrl* m_pWndManager;  // owned; created from the control class; owned: made in OnCreate, deleted by ~CRAZPPlannerManagerView
    CRuntimeClass* m_pManagerCtrlRTC;
};
