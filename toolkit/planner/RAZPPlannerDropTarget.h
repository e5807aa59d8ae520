// CRAZPPlannerDropTarget and CRAZPPlannerDropSource: the planner control's
// link to the platform's OLE drag and drop.
#pragma once
#include <afxwin.h>
#include <afxole.h>

class CRAZPPlannerManagerCtrl;
class CRAZPCalendar;

// Receives drops for a planner control: only data in the planner's private
// format reaches the control; resting near the view's edge scrolls it.
class CRAZPPlannerDropTarget : public COleDropTarget
{
public:
    CRAZPPlannerDropTarget() : m_pPlanner(NULL), m_pCalendar(NULL), m_bInDrop(FALSE) {}
    virtual ~CRAZPPlannerDropTarget() {}

    // Stores the control link, then registers the window with OLE.
    BOOL Register(CRAZPPlannerManagerCtrl* pPlanner);
    // A calendar's target: drags over it reach the calendar.
    BOOL Register(CRAZPCalendar* pCalendar);

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    CRAZPPlannerManagerCtrl* m_pPlanner;  // the owning control
    CRAZPCalendar* m_pCalendar;           // a calendar owning the target instead
    BOOL m_bInDrop;                       // its drop is being handled
};

class CRAZPPlannerDropSource : public COleDropSource
{
public:
    CRAZPPlannerDropSource() : m_bEscapePressed(FALSE), m_bDragStarted(FALSE), m_hcurMove(NULL), m_hcurCopy(NULL) {}
    virtual ~CRAZPPlannerDropSource() { Reset(); }

    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    virtual BOOL OnBeginDrag(CWnd* pWnd);
    void Reset();

    BOOL m_bEscapePressed;  // escape flag of the latest QueryContinueDrag
    BOOL m_bDragStarted;    // result of the latest OnBeginDrag
    HCURSOR m_hcurMove;     // owned
    HCURSOR m_hcurCopy;     // owned
};

// Deletes a drop target or source that the system's drag loop may still be
// using (a handler of a drop deleted its control) once that loop has returned.
void RAZPDeleteAfterDragLoop(CCmdTarget* pObject);
