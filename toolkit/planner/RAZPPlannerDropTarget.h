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
    CRAZPPlannerDropTarget() : m_pPlanner(NULL), m_pCalendar(NULL), m_nOwnerCalls(0), m_bEntered(FALSE) {}
    virtual ~CRAZPPlannerDropTarget() {}

    // The owner's end: the target forgets its owner and is deleted, at once
    // or, while the system's drag loop still holds it (a drag is over it, or
    // a handler of the owner's drag operations deleted the owner), once the
    // loop is done with it.
    static void DeleteForOwner(CRAZPPlannerDropTarget* pTarget);
    BOOL IsInDragLoop() const { return m_bEntered || m_nOwnerCalls > 0; }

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

    CRAZPPlannerManagerCtrl* m_pPlanner;  // the owning control; kept: cleared by DeleteForOwner, which the owner's destructor runs
    CRAZPCalendar* m_pCalendar;  // a calendar owning the target instead; kept: cleared by DeleteForOwner, which the owner's destructor runs

private:
    // Runs a call of the owner's drag operations, which a program may
    // override; FALSE when the owner went meanwhile.
    template <class Fn>
    BOOL CallOwner(Fn&& fnCall, const char* pszFile = __builtin_FILE(), int nLine = __builtin_LINE());
    // The same for a call made at each move of the drag (its drag-over, its
    // scroll): a recurring notice.
    template <class Fn>
    BOOL CallOwnerAtEachMove(Fn&& fnCall, const char* pszFile = __builtin_FILE(), int nLine = __builtin_LINE());

    int m_nOwnerCalls;  // calls of the owner running
    BOOL m_bEntered;    // a drag is over the window (from its enter to its leave or drop)
};

class CRAZPPlannerDropSource : public COleDropSource
{
public:
    CRAZPPlannerDropSource()
        : m_bEscapePressed(FALSE), m_bDragStarted(FALSE), m_hcurMove(NULL), m_hcurCopy(NULL), m_bInDragLoop(FALSE)
    {
    }
    virtual ~CRAZPPlannerDropSource() { Reset(); }

    // The owner's end: deleted at once or, while the system's drag loop
    // still asks it, once that loop has ended.
    static void DeleteForOwner(CRAZPPlannerDropSource* pSource);
    BOOL IsInDragLoop() const { return m_bInDragLoop; }
    // The drag's DoDragDrop has returned.
    void EndDragLoop() { m_bInDragLoop = FALSE; }

    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    virtual BOOL OnBeginDrag(CWnd* pWnd);
    void Reset();

    BOOL m_bEscapePressed;  // escape flag of the latest QueryContinueDrag
    BOOL m_bDragStarted;    // result of the latest OnBeginDrag
    HCURSOR m_hcurMove;     // owned
    HCURSOR m_hcurCopy;     // owned

private:
    BOOL m_bInDragLoop;  // from the drag's start to the loop's last question
};
