// CRAZPPlannerDropTarget and CRAZPPlannerDropSource: the planner control's
// link to the platform's OLE drag and drop.
#pragma once
#include <afxwin.h>

class CRAZPPlannerManagerCtrl;
class CRAZPCalendar;

// Receives drops for a planner control. Until the platform's OLE drag and
// drop is in place it registers nothing.
class CRAZPPlannerDropTarget : public CObject
{
public:
    CRAZPPlannerDropTarget() : m_pPlanner(NULL), m_pCalendar(NULL) {}
    virtual ~CRAZPPlannerDropTarget() {}

    // Stores the control link, then registers the window with OLE.
    BOOL Register(CRAZPPlannerManagerCtrl* pPlanner);
    void Revoke();

    CRAZPPlannerManagerCtrl* m_pPlanner;  // the owning control
    CRAZPCalendar* m_pCalendar;           // a calendar owning the target instead
};

class CRAZPPlannerDropSource : public CObject
{
public:
    CRAZPPlannerDropSource() : m_bEscapePressed(FALSE), m_bDragStarted(FALSE), m_hcurMove(NULL), m_hcurCopy(NULL) {}
    virtual ~CRAZPPlannerDropSource() { Reset(); }

    void Reset();

    BOOL m_bEscapePressed;  // escape flag of the latest QueryContinueDrag
    BOOL m_bDragStarted;    // result of the latest OnBeginDrag
    HCURSOR m_hcurMove;     // owned
    HCURSOR m_hcurCopy;     // owned
};
