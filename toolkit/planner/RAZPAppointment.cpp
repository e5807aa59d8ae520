// CRAZPAppointment: values, planner order, time texts, properties, recurrence
// link, archive record and in-place edit.
#include "RAZPAppointment.h"
#include <climits>
#include <cstddef>
#include <cstring>
#include <new>
#include <algorithm>
#include <vector>
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPGlobalData.h"
#include "RAZPRecurrence.h"
#include "RAZPPlannerPrint.h"

// Implements a calendar appointment: its values, its place in the planner's order, its link to a
// recurrence, its archive record and the edit window opened over it for typing. Two support parts
// come first: the edit, which counts its running handlers so that it is deleted after the last one
// returns, and a slot pool that serves the many short-lived occurrences of a series. The sorter
// turns each appointment into a compact key and falls back to full keys where the compact one does
// not apply. Layout state, images and description text are made on demand or shared, so an
// occurrence that is not drawn stays small. Drawing, hit testing and editing read the rectangles
// that the layout calls stored before, either one rectangle or one piece per day.
CObject* PASCAL CRAZPAppointment::CreateObject()
{
    return new CRAZPAppointment;
}
IMPLEMENT_RUNTIMECLASS(CRAZPAppointment, CObject, VERSIONABLE_SCHEMA | 1, CRAZPAppointment::CreateObject)

// Appointments come from clipboard and drag data: a reference to an object read
// before is refused, so that no object gets two owners.
CArchive& AFXAPI operator>>(CArchive& ar, CRAZPAppointment*& pOb)
{
    pOb = static_cast<CRAZPAppointment*>(RAZPReadOwnedObject(ar, RUNTIME_CLASS(CRAZPAppointment)));
    return ar;
}
IMPLEMENT_DYNAMIC(CRAZPAppointmentEdit, CEdit)

namespace
{
const COLORREF clrDefault = CLR_DEFAULT;
const int nEdgeWidth = 4;
const int nEditID = 2;

// A default date means "no particular day": the geometry methods then use the single rectangle of
// the appointment instead of a day's piece.
BOOL IsEmptyDate(const CDateTime& date) { return date == CDateTime(); }

CDateTimeSpan OneDay() { return CDateTimeSpan(1, 0, 0, 0); }

}  // namespace

// ---------------------------------------------------------------------------
// In-place edit

BEGIN_MESSAGE_MAP(CRAZPAppointmentEdit, CEdit)
    ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocus)
END_MESSAGE_MAP()

BOOL CRAZPAppointmentEdit::Leave()
{
    // Each handler of the edit runs between Enter and Leave, and the outermost Leave carries out a
    // deletion asked for meanwhile. After TRUE the object is gone, so callers keep their results
    // in local variables and touch no member afterwards.
    if (--m_nBusy == 0 && m_bDeletePending)
    {
        delete this;
        return TRUE;
    }
    return FALSE;
}

// Ends the edit from any depth of its own message handling. The appointment pointer is cleared
// first, so the focus notice sent while the window is destroyed finds nothing to end. If this is
// called from inside WindowProc or PreTranslateMessage, their Enter is still open and the object
// survives until their Leave; otherwise the Leave here deletes it.
void CRAZPAppointmentEdit::Retire()
{
    m_pAppointment = NULL;
    Enter();
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
    m_bDeletePending = TRUE;
    Leave();
}

// Decides who gets a mouse press inside the edit. The planner takes the lead strip and the resize
// edges, the edit takes presses on its characters, and a press on empty space beside the text
// waits until a drag or a release shows what it was. Without an appointment, a planner parent or a
// current view, the press is the edit's.
CRAZPAppointmentEdit::PressOwner CRAZPAppointmentEdit::GetPressOwner(CPoint point) const
{
    CRAZPPlannerManagerCtrl* pPlanner = DYNAMIC_DOWNCAST(CRAZPPlannerManagerCtrl, GetParent());
    if (m_pAppointment == NULL || pPlanner == NULL || pPlanner->GetCurrentView() == NULL)
        return PressEdit;
    CPoint ptPlanner = point;
    // The view tests hits in the planner's client coordinates, while the press came in those of
    // the edit.
    MapWindowPoints(pPlanner, &ptPlanner, 1);
    CRAZPPlannerView* pView = pPlanner->GetCurrentView();
    const int nHit = pView->HitTestAppointment(ptPlanner);
    if (nHit == RAZP_PLANNER_HIT_APPOINTMENT_LEAD || (nHit > RAZP_PLANNER_HIT_APPOINTMENT_LEAD && pView->IsResizeHit(nHit)))
        return PressPlanner;
    if (nHit < RAZP_PLANNER_HIT_APPOINTMENT)
        return PressEdit;
    // On the text: within the box of the character nearest to the point or
    // of the one before it.
    const int nLength = GetWindowTextLength();
    if (nLength == 0)
        return PressWaits;
    // The device context class takes a non-const window; nothing of the edit is changed by the
    // measuring.
    CRAZPAppointmentEdit* pThis = const_cast<CRAZPAppointmentEdit*>(this);
    // The low word of the answer is the character index, the high word the line.
    const int nChar = LOWORD((DWORD)CharFromPos(point));
    CClientDC dc(pThis);
    CFont* pOldFont = dc.SelectObject(GetFont());
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOldFont);
    // A press on the right half of a character can give the index of the next one, so the one
    // before is tested too. With 10 characters, index 5 tests characters 4 and 5, and index 10
    // tests just character 9.
    for (int i = std::max(0, nChar - 1); i <= std::min(nChar, nLength - 1); i++)
    {
        const CPoint ptChar = PosFromChar((UINT)i);
        const CPoint ptNext = PosFromChar((UINT)(i + 1));
        // The box normally ends where the next character begins. At the end of a line or of the
        // text the next position is not to the right on the same line, so the average character
        // width stands in.
        const int xRight = ptNext.y == ptChar.y && ptNext.x > ptChar.x ? ptNext.x : ptChar.x + tm.tmAveCharWidth;
        if (point.x >= ptChar.x && point.x < xRight && point.y >= ptChar.y && point.y < ptChar.y + tm.tmHeight)
            return PressEdit;
    }
    return PressWaits;
}

// Needs a live m_pAppointment, which GetPressOwner has checked for the press. It ends the edit
// with its text kept and then replays the press, and the move if there is one, on the planner, so
// that a drag begins where the button went down.
void CRAZPAppointmentEdit::HandPressToPlanner(WPARAM wFlags, CPoint ptPress, const CPoint* pptMove)
{
    CWnd* pPlanner = GetParent();
    // Both points are converted before the edit ends, because its window no longer exists
    // afterwards.
    MapWindowPoints(pPlanner, &ptPress, 1);
    CPoint ptMove = pptMove != NULL ? *pptMove : ptPress;
    if (pptMove != NULL)
        MapWindowPoints(pPlanner, &ptMove, 1);
    // Ending the edit destroys it (this object lives on until its message is
    // handled) and notifies the planner's parent, whose handler may destroy
    // the planner; so may the planner's own handling of the press.
    CRAZPSenderGuard guard(pPlanner);
    if (!RAZPNotify(guard, [&] { m_pAppointment->EndEdit(FALSE); }))
        return;
    if (!RAZPSendNotice(guard, pPlanner, WM_LBUTTONDOWN, wFlags, MAKELPARAM(ptPress.x, ptPress.y)))
        return;
    if (pptMove != NULL)
        RAZPSendNotice(guard, pPlanner, WM_MOUSEMOVE, wFlags, MAKELPARAM(ptMove.x, ptMove.y));
}

// Routes mouse presses by the answer of GetPressOwner and passes the rest to the standard edit. A
// waiting press is held in m_ptPress and m_wPressFlags until a drag hands it to the planner, a
// release makes it a click in the edit, or loss of the capture drops it.
LRESULT CRAZPAppointmentEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    Enter();
    LRESULT lResult = 0;
    try
    {
        // The coordinates are signed: with the mouse captured they can lie left of or above the
        // edit, and 0xFFFB then has to read as -5 and not as 65531.
        const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
        const PressOwner owner = message == WM_LBUTTONDOWN ? GetPressOwner(point) : PressEdit;
        if (owner == PressPlanner)
        {
            HandPressToPlanner(wParam, point, NULL);
        }
        else if (owner == PressWaits)
        {
            // The edit is not told of the press yet. The capture brings the following moves and
            // the release here even when the mouse leaves the window.
            m_bPressWaiting = TRUE;
            m_ptPress = point;
            m_wPressFlags = wParam;
            SetCapture();
        }
        else if (m_bPressWaiting && message == WM_MOUSEMOVE && (wParam & MK_LBUTTON) != 0)
        {
            const CSize sizeDrag = RAZPGetDragThreshold();
            // The rectangle is centred on the press. With a threshold of 4 by 4 and a press at
            // (100, 50) it runs from (98, 48) to (102, 52), and as the right and bottom borders do
            // not count, x from 98 to 101 is still no drag.
            CRect rectStill(m_ptPress, sizeDrag);
            rectStill.OffsetRect(-sizeDrag.cx / 2, -sizeDrag.cy / 2);
            if (!rectStill.PtInRect(point))
            {
                // Cleared before the capture is released, since the release sends
                // WM_CAPTURECHANGED back into this procedure.
                m_bPressWaiting = FALSE;
                ::ReleaseCapture();
                HandPressToPlanner(m_wPressFlags, m_ptPress, &point);
            }
        }
        else if (m_bPressWaiting && (message == WM_LBUTTONUP || message == WM_MOUSEMOVE))
        {
            // Released in place: the edit's own click, where the press was.
            m_bPressWaiting = FALSE;
            ::ReleaseCapture();
            // A move with the button already up comes here too and counts as the release. The edit
            // gets the held press first, then a button-up with the parameters of the current
            // message.
            CEdit::WindowProc(WM_LBUTTONDOWN, m_wPressFlags, MAKELPARAM(m_ptPress.x, m_ptPress.y));
            lResult = CEdit::WindowProc(WM_LBUTTONUP, wParam, lParam);
        }
        else
        {
            // Once the capture is lost the release may go elsewhere, so the waiting press is
            // forgotten instead of being replayed later.
            if (message == WM_CAPTURECHANGED || message == WM_CANCELMODE)
                m_bPressWaiting = FALSE;
            lResult = CEdit::WindowProc(message, wParam, lParam);
        }
    }
    catch (...)
    {
        // The count must fall on this path as well, or it would stay above zero and a retired edit
        // would not be deleted.
        Leave();
        throw;
    }
    Leave();
    return lResult;
}

// Notices the parent reflects to the edit come in here and not through WindowProc, so they need
// their own Enter and Leave. OnKillFocus is one of them, and it can end and retire the edit while
// this call is still running.
BOOL CRAZPAppointmentEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    Enter();
    BOOL bResult;
    try
    {
        bResult = CEdit::OnChildNotify(message, wParam, lParam, pResult);
    }
    catch (...)
    {
        Leave();
        throw;
    }
    Leave();
    return bResult;
}

// Takes Tab and Enter to keep the text and Escape to discard it, after the base class has declined
// the message. TRUE stops the message from being dispatched, which matters because the window it
// was meant for may be destroyed by then.
BOOL CRAZPAppointmentEdit::PreTranslateMessage(MSG* pMsg)
{
    Enter();
    BOOL bResult = CEdit::PreTranslateMessage(pMsg);
    if (!bResult && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_pAppointment != NULL)
    {
        // The edit stays until Leave below, whatever the ending's notices do.
        if (pMsg->wParam == VK_TAB || pMsg->wParam == VK_RETURN)
        {
            m_pAppointment->EndEdit(FALSE);  // last act: of the appointment
            bResult = TRUE;
        }
        else if (pMsg->wParam == VK_ESCAPE)
        {
            m_pAppointment->EndEdit(TRUE);  // last act: of the appointment
            bResult = TRUE;
        }
    }
    Leave();
    return bResult;
}

// Losing the focus keeps the typed text. When the loss comes from Retire destroying the window,
// m_pAppointment is already NULL and nothing happens.
void CRAZPAppointmentEdit::OnKillFocus()
{
    if (m_pAppointment != NULL)
        m_pAppointment->EndEdit(FALSE);  // last act: the edit's own notice ends here
}

// ---------------------------------------------------------------------------
// Memory

namespace
{
// Put before every object: where its memory came from.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) XBlockHeader
{
    // The alignment of the struct makes its size a multiple of what operator new guarantees, so
    // the object placed right behind the header is aligned as a plain allocation would be.
    const void* pOwner;      // NULL: the heap; else the slots below (live or free)
    XBlockHeader* pNextFree;  // in the free list while free
};

// Slots of the size of a CRAZPAppointment, taken in chunks and never given
// back: the heap returns freed pages, and touching them again costs more
// than a query's own work. Once none is in use they are handed out again in
// address order, as a query walks them. Slots beyond the bound come from the
// heap.
class XOccurrenceSlots
{
public:
    // The addresses of these two count, not their values: the pOwner of a slot points to the one
    // that tells its state, and two objects have different addresses.
    static const char s_live;
    static const char s_free;

    // Looks in three places in turn: the free list, the slots not handed out yet, and a new chunk
    // while the bound allows one. NULL means that the caller has to use the heap; this also holds
    // for any size other than that of the class itself, as for a larger derived object.
    void* Allocate(size_t nSize)
    {
        if (nSize != sizeof(CRAZPAppointment))
            return NULL;
        XLock lock(m_nLock);
        XBlockHeader* pHeader = m_pFree;
        if (pHeader != NULL)
        {
            m_pFree = pHeader->pNextFree;
        }
        else
        {
            if (m_nNext == m_nSlots && m_nSlots < nMaxSlots)
            {
                // The slot count is raised after the allocation has succeeded, so an exception
                // leaves the pool as it was, and the lock object frees the lock.
                m_chunks[m_nSlots / nChunkSlots] = static_cast<BYTE*>(::operator new(nSlotSize * nChunkSlots));
                m_nSlots += nChunkSlots;
            }
            if (m_nNext < m_nSlots)
            {
                // The index is split into a chunk and a place in it: slot 600 is slot 88 of chunk
                // 2, as 600 = 2 * 256 + 88.
                pHeader = reinterpret_cast<XBlockHeader*>(m_chunks[m_nNext / nChunkSlots]
                                                          + m_nNext % nChunkSlots * nSlotSize);
                m_nNext++;
            }
        }
        if (pHeader != NULL)
        {
            pHeader->pOwner = &s_live;
            pHeader->pNextFree = NULL;
            m_nLive++;
        }
        return pHeader != NULL ? pHeader + 1 : NULL;
    }

    // Reserves up to nCount slots in address order, from the ones not
    // handed out since none was in use (fewer at the bound, or when no chunk
    // can be had): [nFirst, nFirst + the count answered).
    size_t Reserve(size_t nCount, size_t& nFirst)
    {
        XLock lock(m_nLock);
        nFirst = m_nNext;
        // The reserved slots count as live from here on. The pool therefore cannot fall back to
        // "none in use" and hand the same slots out again while a reservation is open. With 250
        // slots handed out of 256, a request for 10 adds one chunk, answers 10 and moves m_nNext
        // to 260.
        size_t nWant = std::min(nCount, (size_t)nMaxSlots - m_nNext);
        while (m_nSlots < m_nNext + nWant)
        {
            // A failed allocation is no error here: the reservation gets shorter by the cut to
            // m_nSlots below, and the caller takes the remaining objects singly.
            BYTE* pChunk = static_cast<BYTE*>(::operator new(nSlotSize * nChunkSlots, std::nothrow));
            if (pChunk == NULL)
                break;
            m_chunks[m_nSlots / nChunkSlots] = pChunk;
            m_nSlots += nChunkSlots;
        }
        nWant = std::min(nWant, m_nSlots - m_nNext);
        m_nNext += nWant;
        m_nLive += nWant;
        return nWant;
    }

    // The reserved slot of that index, taken into use; nEnd: the end of
    // the reservation (the slots before it are asked for ahead).
    void* TakeReserved(size_t nIndex, size_t nEnd)
    {
        if (nIndex + 3 < nEnd)
            Prefetch<1>(reinterpret_cast<UINT_PTR>(Header(nIndex + 3)));
        // No lock is taken: the slot belongs to the caller's reservation, and its chunk was
        // entered in the table before Reserve returned. The header is filled in here because
        // Reserve does not touch the slots.
        XBlockHeader* pHeader = Header(nIndex);
        pHeader->pOwner = &s_live;
        pHeader->pNextFree = NULL;
        return pHeader + 1;
    }

    // Gives back the reserved slots [nFirst, nEnd) not taken.
    void Unreserve(size_t nFirst, size_t nEnd)
    {
        // Gives back the tail of a reservation in the cheapest way that fits: start the pool
        // afresh when nothing else lives, step m_nNext back when nothing was handed out behind it,
        // else put each slot in the free list.
        if (nFirst >= nEnd)
            return;
        XLock lock(m_nLock);
        m_nLive -= nEnd - nFirst;
        if (m_nLive == 0)
        {
            m_pFree = NULL;
            m_nNext = 0;
        }
        else if (m_nNext == nEnd)
        {
            // With [100, 110) reserved and 100 to 106 taken, nFirst is 107 and nEnd is 110. If
            // m_nNext is still 110 it returns to 107, and the three slots stay in address order.
            m_nNext = nFirst;
        }
        else
        {
            for (size_t i = nFirst; i < nEnd; i++)
            {
                XBlockHeader* pHeader = Header(i);
                pHeader->pOwner = &s_free;
                pHeader->pNextFree = m_pFree;
                m_pFree = pHeader;
            }
        }
    }

    void Release(XBlockHeader* pHeader)
    {
        // Occurrences are freed in the order made, as a rule: the ones after
        // are asked for while this one's lock is taken.
        Prefetch<0>(reinterpret_cast<UINT_PTR>(pHeader) + 2 * nSlotSize);
        // The dead object's table pointer is spoiled, so that a call through it fails at once.
        memset(pHeader + 1, 0xdd, sizeof(void*));
        XLock lock(m_nLock);
        // The owner mark is read and changed under the lock, so two threads that free slots at
        // once cannot both change the live count and the list head.
        if (pHeader->pOwner == &s_live)  // a second delete leaves the slots as they are
        {
            pHeader->pOwner = &s_free;
            if (--m_nLive == 0)
            {
                // With no slot in use the list is dropped and numbering starts at 0 again. Old
                // links in the slots do no harm, as each header is written anew when its slot is
                // taken. The chunks are kept.
                m_pFree = NULL;
                m_nNext = 0;
            }
            else
            {
                pHeader->pNextFree = m_pFree;
                m_pFree = pHeader;
            }
        }
    }

private:
    enum
    {
        nChunkSlots = 256,
        nMaxSlots = 262144
    };
    // The object size is rounded up to whole headers, so that the next slot's header is aligned
    // too. With a header of 16 bytes and an object of 200, a slot takes 16 + 208 = 224 bytes.
    static const size_t nSlotSize = sizeof(XBlockHeader) + (sizeof(CRAZPAppointment) + sizeof(XBlockHeader) - 1)
                                                                / sizeof(XBlockHeader) * sizeof(XBlockHeader);

    // Asks for the cache lines of the slot at that address (for writing: nWrite 1).
    template <int nWrite> static void Prefetch(UINT_PTR nSlot)
    {
        // The steps are one cache line of 64 bytes, and the last byte is asked for as well because
        // a slot need not start on a line. A slot of 224 bytes at address 48 is stepped at 48,
        // 112, 176 and 240, which misses the line from 256 that holds its end.
        for (UINT_PTR n = nSlot; n < nSlot + nSlotSize; n += 64)
            __builtin_prefetch(reinterpret_cast<const void*>(n), nWrite);
        __builtin_prefetch(reinterpret_cast<const void*>(nSlot + nSlotSize - 1), nWrite);
    }

    XBlockHeader* Header(size_t nIndex) const
    {
        return reinterpret_cast<XBlockHeader*>(m_chunks[nIndex / nChunkSlots] + nIndex % nChunkSlots * nSlotSize);
    }

    // Held for a few instructions: taken by one atomic exchange, without the
    // system lock's call and wake-up on every release.
    class XLock
    {
    public:
        explicit XLock(volatile LONG& nLock) : m_nLock(nLock)
        {
            // The exchange returns the value from before, so 0 means that this thread now holds
            // the lock. Otherwise it yields its time slice and tries again. The lock does not
            // nest: a method holding it must not call another that takes it.
            while (::InterlockedExchange(&m_nLock, 1) != 0)
                ::SwitchToThread();
        }
        // The release order makes the writes done under the lock visible to the next thread that
        // takes it.
        ~XLock() { __atomic_store_n(&m_nLock, 0, __ATOMIC_RELEASE); }

    private:
        XLock(const XLock&) = delete;
        void operator=(const XLock&) = delete;
        volatile LONG& m_nLock;
    };

    volatile LONG m_nLock = 0;
    BYTE* m_chunks[nMaxSlots / nChunkSlots] = {};
    XBlockHeader* m_pFree = NULL;  // freed while others are in use
    size_t m_nSlots = 0;           // in the chunks
    size_t m_nNext = 0;            // slots from here on were not handed out since none was in use
    size_t m_nLive = 0;
};

const char XOccurrenceSlots::s_live = 0;
const char XOccurrenceSlots::s_free = 0;

// Trivially destroyed: objects deleted at exit still find it.
XOccurrenceSlots g_occurrenceSlots;
}  // namespace

// Not inlined into the new expressions, whose checks would take the
// header's offset for a mismatched delete.
__attribute__((noinline)) void* PASCAL CRAZPAppointment::operator new(size_t nSize)
{
    // A NULL owner marks a heap block. The header is present in both kinds of block, so operator
    // delete can tell them apart from the object's address alone.
    XBlockHeader* pHeader = static_cast<XBlockHeader*>(::operator new(sizeof(XBlockHeader) + nSize));
    pHeader->pOwner = NULL;
    pHeader->pNextFree = NULL;
    return pHeader + 1;
}

void* PASCAL CRAZPAppointment::operator new(size_t nSize, const XOccurrenceSlot&)
{
    // Objects of another size, and those beyond the bound of the pool, come from the heap.
    void* p = g_occurrenceSlots.Allocate(nSize);
    return p != NULL ? p : operator new(nSize);
}

void PASCAL CRAZPAppointment::operator delete(void* p)
{
    if (p == NULL)
        return;
    // The header lies directly before the object, whichever form of new made it.
    XBlockHeader* pHeader = static_cast<XBlockHeader*>(p) - 1;
    if (pHeader->pOwner == NULL)
        ::operator delete(pHeader);
    else
        g_occurrenceSlots.Release(pHeader);
}

void PASCAL CRAZPAppointment::operator delete(void* p, const XOccurrenceSlot&)
{
    // The language calls this form when a constructor throws after the matching new; the block
    // then goes back to where it came from.
    operator delete(p);
}

CRAZPAppointment::XOccurrenceMaker::XOccurrenceMaker(size_t nCount) : m_nNext(0), m_nEnd(0)
{
    if (nCount == 0)
        return;
    // The answer may be smaller than nCount. Occurrences made beyond m_nEnd are then allocated one
    // at a time.
    const size_t nReserved = g_occurrenceSlots.Reserve(nCount, m_nNext);
    m_nEnd = m_nNext + nReserved;
}

CRAZPAppointment::XOccurrenceMaker::~XOccurrenceMaker()
{
    // Gives back what Make has not used up; m_nNext has moved past the slots that were taken.
    g_occurrenceSlots.Unreserve(m_nNext, m_nEnd);
}

LONG CRAZPAppointment::XOccurrenceMaker::TakeTexts(const CRAZPAppointment* pValues, size_t nCount)
{
    // Counts the references for many occurrences in one atomic step instead of one step each. The
    // cap of 2^24 (16,777,216) keeps the reference count far from overflowing a LONG. The caller
    // has to spend the answered number through Make and return the rest with GiveBackTexts.
    const LONG nTaken = (LONG)std::min<size_t>(nCount, 1u << 24);
    pValues->m_strDescription.AddRefs(nTaken);
    return nTaken;
}

void CRAZPAppointment::XOccurrenceMaker::GiveBackTexts(const CRAZPAppointment* pValues, LONG nTaken)
{
    pValues->m_strDescription.AddRefs(-nTaken);
}

CRAZPAppointment* CRAZPAppointment::XOccurrenceMaker::Make(const CRAZPAppointment* pMaster,
                                                           const CRAZPAppointment* pValues, const CDateTime& date,
                                                           const CDateTime& dtStart, const CDateTime& dtFinish,
                                                           LONG& nTaken)
{
    // While taken references are left, the new occurrence uses up one of them, and bTaken tells
    // the constructor so. Once nTaken is 0 the constructor is told that no reference was counted
    // for it. The place comes from the reservation through the operator new that takes the maker.
    const BOOL bTaken = nTaken > 0;
    CRAZPAppointment* pMade =
        new (*this) CRAZPAppointment(*pValues, dtStart, dtFinish, pMaster->m_dwRecurrenceID, date, bTaken);
    if (bTaken)
        nTaken--;
    return pMade;
}

void* PASCAL CRAZPAppointment::operator new(size_t nSize, XOccurrenceMaker& maker)
{
    // A derived object would not fit the slot, and a reservation can be used up; both cases go on
    // to the single-slot form, which may in turn use the heap.
    if (nSize == sizeof(CRAZPAppointment) && maker.m_nNext < maker.m_nEnd)
        return g_occurrenceSlots.TakeReserved(maker.m_nNext++, maker.m_nEnd);
    return operator new(nSize, XOccurrenceSlot());
}

void PASCAL CRAZPAppointment::operator delete(void* p, XOccurrenceMaker&)
{
    operator delete(p);
}

// ---------------------------------------------------------------------------
// Construction and values

CRAZPAppointment::XSharedText& CRAZPAppointment::XSharedText::operator=(const CString& str)
{
    // With one owner the text can change in place, since no other appointment sees it. A shared
    // text must stay as it is for the others, so this appointment gets a block of its own.
    if (m_pText != NULL && m_pText->nRefs == 1)
    {
        m_pText->str = str;  // not shared: changed in place
        return *this;
    }
    // The new block is made before the old one is released. If the allocation fails the old text
    // is kept, and str may even refer to the text being replaced. An empty text is kept as NULL,
    // without a block.
    XText* pText = NULL;
    if (!str.IsEmpty())
        pText = new XText{1, str};
    Release(m_pText);
    m_pText = pText;
    return *this;
}

void CRAZPAppointment::XSharedText::AddRefs(LONG nCount) const
{
    // The exchange returns the count before the addition, so nCount is added again to get the new
    // one. A count of 5 with nCount -5 gives 0, and the block is deleted. Of several threads, just
    // the one that reaches 0 deletes it.
    if (m_pText != NULL && nCount != 0 && ::InterlockedExchangeAdd(&m_pText->nRefs, nCount) + nCount == 0)
        delete m_pText;
}

const CString& CRAZPAppointment::XSharedText::Get() const
{
    // A reference has to be returned, so appointments without a block share this empty string.
    static const CString strEmpty;
    return m_pText != NULL ? m_pText->str : strEmpty;
}

// The pointers are set before Reset runs, because it tests m_pLayout and m_pImages. The colours
// are set here since Reset leaves them alone.
CRAZPAppointment::CRAZPAppointment()
    : m_clrBackground(clrDefault), m_clrDuration(clrDefault), m_clrForeground(clrDefault), m_pWndInPlace(NULL),
      m_bEndingEdit(FALSE), m_pRecurrence(NULL), m_pLayout(NULL), m_pImages(NULL)
{
    Reset();
}

// Builds an occurrence directly from the values, without a property list or a copy step. It is
// marked as a recurrence clone with the series' id and its own date, owns no recurrence, and has
// no layout state until something asks for it.
CRAZPAppointment::CRAZPAppointment(const CRAZPAppointment& values, const CDateTime& dtStart, const CDateTime& dtFinish,
                                   DWORD dwRecurrenceID, const CDateTime& dtRecurrenceDate, BOOL bTextTaken)
    : m_dtStart(dtStart), m_dtFinish(dtFinish), m_strDescription(values.m_strDescription, bTextTaken),
      m_clrBackground(values.m_clrBackground), m_clrDuration(values.m_clrDuration),
      m_clrForeground(values.m_clrForeground), m_bSelected(FALSE), m_bAllDay(values.m_bAllDay), m_pWndInPlace(NULL),
      m_bEndingEdit(FALSE), m_bRecurrence(TRUE), m_dwRecurrenceID(dwRecurrenceID), m_bRecurrenceClone(TRUE),
      m_dtRecurrenceDate(dtRecurrenceDate), m_bRecurrenceException(FALSE), m_pRecurrence(NULL), m_pPrinter(NULL),
      m_pLayout(NULL), m_pImages(NULL)
{
    // The dates come in through the initializers and not through SetInterval, so the all-day rule
    // of whole days is applied here.
    if (m_bAllDay)
    {
        m_dtStart.SetDate(m_dtStart.GetYear(), m_dtStart.GetMonth(), m_dtStart.GetDay());
        m_dtFinish.SetDate(m_dtFinish.GetYear(), m_dtFinish.GetMonth(), m_dtFinish.GetDay());
    }
    if (values.m_pImages != NULL)
        SetImageList(values.ReadImages());
}

CRAZPAppointment::~CRAZPAppointment()
{
    // Cleared before the teardown: StartEdit and EndEdit hold guards on this mark and learn from
    // it that the appointment is gone and must not be touched.
    m_liveMark.Clear();
    if (m_pWndInPlace != NULL)
        DestroyEdit();
    if (m_pRecurrence != NULL)
    {
        delete m_pRecurrence;
        m_pRecurrence = NULL;
    }
    DropLayout();
    delete m_pImages;
    m_pImages = NULL;
}

CList<int, int>& CRAZPAppointment::Images()
{
    // The list is made when first asked for writing, so an appointment without images carries just
    // a NULL pointer. Readers use ReadImages, which answers a shared empty list instead of making
    // one.
    if (m_pImages == NULL)
        m_pImages = new CList<int, int>(10);
    return *m_pImages;
}

const CList<int, int>& CRAZPAppointment::ReadImages() const
{
    static const CList<int, int> s_listNone;
    return m_pImages != NULL ? *m_pImages : s_listNone;
}

CRAZPAppointment::XLayoutState& CRAZPAppointment::Layout() const
{
    // Const because readers such as FormatTimeTexts fill the state on demand. Code that just looks
    // should use ReadLayout, which allocates nothing and answers a shared state with the starting
    // values.
    if (m_pLayout == NULL)
        m_pLayout = new XLayoutState;
    return *m_pLayout;
}

const CRAZPAppointment::XLayoutState& CRAZPAppointment::ReadLayout() const
{
    static const XLayoutState s_stateNew;
    return m_pLayout != NULL ? *m_pLayout : s_stateNew;
}

void CRAZPAppointment::DropLayout()
{
    XLayoutState* pLayout = m_pLayout;
    m_pLayout = NULL;
    delete pLayout;
}

// Forgets the edit and the recurrence without destroying them, so a caller that may have either
// must first call DestroyEdit and ClearRecurrence, as Serialize does. The dates, the description
// and the colours are not touched.
void CRAZPAppointment::Reset()
{
    m_bAllDay = FALSE;
    m_pWndInPlace = NULL;
    if (m_pLayout != NULL)
    {
        // A state not made yet is the one asked for.
        XLayoutState& layout = Layout();
        layout.m_rectDraw.SetRectEmpty();
        layout.m_rectPrint.SetRectEmpty();
        layout.m_rectEdit.SetRectEmpty();
        layout.m_rectText.SetRectEmpty();
        layout.m_bVisibleDraw = TRUE;
        layout.m_bVisiblePrint = TRUE;
        layout.m_bTextTruncated = FALSE;
    }
    m_bSelected = FALSE;
    if (m_pImages != NULL)
        m_pImages->RemoveAll();
    m_bRecurrence = FALSE;
    m_dwRecurrenceID = 0;
    m_dtRecurrenceDate = CDateTime();
    m_bRecurrenceException = FALSE;
    m_bRecurrenceClone = FALSE;
    m_pRecurrence = NULL;
    m_pPrinter = NULL;
}

// The one way to change both dates that keeps the rules: all-day dates are cut to midnight, and
// the cached time texts are dropped. Setting the same interval again keeps the texts.
void CRAZPAppointment::SetInterval(const CDateTime& dtStart, const CDateTime& dtFinish)
{
    if (dtStart == m_dtStart && dtFinish == m_dtFinish)
        return;
    m_dtStart = dtStart;
    m_dtFinish = dtFinish;
    if (m_bAllDay)
    {
        m_dtStart.SetDate(m_dtStart.GetYear(), m_dtStart.GetMonth(), m_dtStart.GetDay());
        m_dtFinish.SetDate(m_dtFinish.GetYear(), m_dtFinish.GetMonth(), m_dtFinish.GetDay());
    }
    UpdateTimeTexts();
}

void CRAZPAppointment::SetAllDay(BOOL bAllDay)
{
    if (bAllDay == m_bAllDay)
        return;
    // The flag is set first, so SetInterval already applies the all-day rule. Turning all-day off
    // leaves both dates at midnight; the earlier times of day are not brought back.
    m_bAllDay = bAllDay;
    if (bAllDay)
    {
        CDateTime dtStart, dtFinish;
        dtStart.SetDate(m_dtStart.GetYear(), m_dtStart.GetMonth(), m_dtStart.GetDay());
        dtFinish.SetDate(m_dtFinish.GetYear(), m_dtFinish.GetMonth(), m_dtFinish.GetDay());
        SetInterval(dtStart, dtFinish);
    }
}

void CRAZPAppointment::SetDescription(const CString& strDescription)
{
    // The test keeps a shared text shared: assigning an equal string to a text with several owners
    // would make a separate block for it.
    if (strDescription.Compare(m_strDescription.Get()) != 0)
        m_strDescription = strDescription;
}

void CRAZPAppointment::SetImageList(const CList<int, int>& lstImages)
{
    // No list is made just to hold nothing. An existing list is emptied and filled again, so
    // lstImages must not be this appointment's own list.
    if (m_pImages == NULL && lstImages.IsEmpty())
        return;
    CList<int, int>& lstOwn = Images();
    lstOwn.RemoveAll();
    for (POSITION pos = lstImages.GetHeadPosition(); pos != NULL;)
        lstOwn.AddTail(lstImages.GetNext(pos));
}

CDateTimeSpan CRAZPAppointment::GetDuration() const
{
    // The finish of an all-day appointment names its last day, which counts in full: from 3 May to
    // 3 May is one day, from 3 May to 4 May two.
    CDateTimeSpan span = m_dtFinish - m_dtStart;
    if (m_bAllDay)
        span = span + OneDay();
    return span;
}

BOOL CRAZPAppointment::IsMultiDay() const
{
    // Goes by length and not by the calendar: 3 May 22:00 to 4 May 21:00 is 23 hours and so not
    // multi-day. An all-day appointment on a single day has a difference of 0, which is why
    // callers test the all-day flag as well.
    return (m_dtFinish - m_dtStart).GetTicks() >= OneDay().GetTicks();
}

// The texts are formatted again when next asked for.
void CRAZPAppointment::UpdateTimeTexts()
{
    if (m_pLayout != NULL)
        m_pLayout->m_bTimeTexts = FALSE;
}

void CRAZPAppointment::FormatTimeTexts() const
{
    // The texts are kept in the layout state until UpdateTimeTexts marks them stale. Code that
    // writes m_dtStart or m_dtFinish directly has to call that, or the old times go on being
    // shown.
    XLayoutState& layout = Layout();
    if (layout.m_bTimeTexts)
        return;
    layout.m_strStartText = FormatTimeText(m_dtStart, TIME_NOSECONDS);
    layout.m_strStartText.MakeLower();
    layout.m_strFinishText = FormatTimeText(m_dtFinish, TIME_NOSECONDS);
    layout.m_strFinishText.MakeLower();
    layout.m_bTimeTexts = TRUE;
}

const CString& CRAZPAppointment::GetStartText() const
{
    FormatTimeTexts();
    return ReadLayout().m_strStartText;
}

const CString& CRAZPAppointment::GetFinishText() const
{
    FormatTimeTexts();
    return ReadLayout().m_strFinishText;
}

CString CRAZPAppointment::GetToolTipText() const
{
    CString str;
    // An all-day appointment shows no times. Others show start and finish, or a single time when
    // the two are equal, and the description follows on a new line, cut to 256 characters.
    if (!m_bAllDay)
    {
        str = GetStartText();
        if (m_dtStart != m_dtFinish)
            str += "-" + GetFinishText();
    }
    const CString& strDescription = m_strDescription.Get();
    if (!strDescription.IsEmpty())
    {
        if (!str.IsEmpty())
            str += "\r\n";
        str += strDescription.GetLength() > 256 ? strDescription.Left(256) : strDescription;
    }
    return str;
}

void CRAZPAppointment::AdjustToolTipRect(CRect& rect, BOOL bDayLayout) const
{
    // Shrinks the rectangle along the axis on which HitTest looks for the resize edges: sideways
    // for long appointments, up and down for the others, and for those just in a day layout.
    if (!m_bAllDay && !IsMultiDay())
    {
        if (bDayLayout)
            rect.DeflateRect(0, 4);
    }
    else
    {
        rect.DeflateRect(4, 0);
    }
}

// ---------------------------------------------------------------------------
// Order

CRAZPAppointmentSorter::XKey CRAZPAppointmentSorter::GetKey(const CRAZPAppointment* pApp)
{
    // Collects what the order needs. Where the start permits, day, long flag and time of day are
    // also packed into one number, so that most comparisons are a single test of integers.
    XKey key;
    key.pApp = const_cast<CRAZPAppointment*>(pApp);
    const CDateTime& dtStart = pApp->m_dtStart;
    const CDateTime& dtFinish = pApp->m_dtFinish;
    const LONGLONG nDayTicks = 864000000000LL;
    // Finish - start and the duration as the span operators give them: 0
    // unless both are valid, wrapping like them.
    const BOOL bValid = dtStart.GetStatus() == CDateTime::valid && dtFinish.GetStatus() == CDateTime::valid;
    // Subtracted as unsigned numbers, because signed overflow is undefined in C++ while this
    // wraps.
    const LONGLONG nLength = bValid ? (LONGLONG)((ULONGLONG)dtFinish.GetTicks() - (ULONGLONG)dtStart.GetTicks()) : 0;
    key.bLong = nLength >= nDayTicks || pApp->IsAllDay();
    // The day the start's date parts name (rounded down, before 1601 too).
    key.nDay = LLONG_MIN;
    if (dtStart.GetStatus() == CDateTime::valid)
    {
        // Division rounds towards zero, so a negative remainder moves the day down by one: tick -1
        // gives 0 and becomes day -1.
        key.nDay = dtStart.GetTicks() / nDayTicks;
        if (dtStart.GetTicks() % nDayTicks < 0)
            key.nDay--;
    }
    key.nStart = dtStart.GetTicks();
    key.nDuration = bValid && pApp->IsAllDay() ? (LONGLONG)((ULONGLONG)nLength + (ULONGLONG)nDayTicks) : nLength;
    key.pDescription = &pApp->m_strDescription.Get();
    // Days below 2^22 (about 11,000 years), long flag, ticks of the day below 2^40.
    key.bPacked = dtStart.GetStatus() == CDateTime::valid && key.nStart >= 0 && key.nDay < (1LL << 22);
    // The day lies from bit 41 up, bit 40 is 0 for long ones so that they come first, and the
    // ticks of the day fill the bits below, as 864,000,000,000 is less than 2^40. One hour from
    // 09:00 on day 2 gives 2 * 2^41 + 2^40 + 324,000,000,000.
    key.nOrder = key.bPacked ? (key.nDay << 41) | ((LONGLONG)(key.bLong ? 0 : 1) << 40) | (key.nStart - key.nDay * nDayTicks)
                             : 0;
    return key;
}

// Long ones first among those of the same day; then by start, the longer
// first, and by description.
int CRAZPAppointmentSorter::CompareKeys(const XKey& k1, const XKey& k2)
{
    if (k1.pApp == k2.pApp)
        return 0;
    if (k1.bPacked && k2.bPacked)
    {
        // The packed number orders day, long flag and start as the steps below do.
        if (k1.nOrder != k2.nOrder)
            return k1.nOrder < k2.nOrder ? -1 : 1;
    }
    else
    {
        // The long flag decides just between appointments of the same day; on different days the
        // start decides. The same rule is built into the packed number, so both branches give one
        // order.
        if (k1.bLong != k2.bLong && k1.nDay == k2.nDay)
            return k1.bLong ? -1 : 1;
        if (k1.nStart < k2.nStart)
            return -1;
        if (k1.nStart > k2.nStart)
            return 1;
    }
    if (k1.nDuration < k2.nDuration)
        return 1;
    if (k1.nDuration > k2.nDuration)
        return -1;
    return CompareDescriptions(k1.pDescription, k2.pDescription);
}

int CRAZPAppointmentSorter::CompareDescriptions(const CString* pDescription1, const CString* pDescription2)
{
    if (pDescription1 == pDescription2)
        return 0;  // one text (occurrences of one series)
    const CString& s1 = *pDescription1;
    const CString& s2 = *pDescription2;
    int nResult;
    // When the first letters agree apart from case, the exact characters decide, so "Apple" comes
    // before "apple". Otherwise case is ignored, so "apple" comes before "Banana". TextKey follows
    // the same two steps and has to change together with this.
    if (!s1.IsEmpty() && !s2.IsEmpty() && toupper((BYTE)s1[0]) == toupper((BYTE)s2[0]))
        nResult = s1.Compare(s2);
    else
        nResult = s1.CompareNoCase(s2);
    // Brought to -1, 0 or 1, since Less compares the answer of CompareKeys with exactly -1.
    return nResult < 0 ? -1 : (nResult > 0 ? 1 : 0);
}

int CRAZPAppointment::CompareAppointments(const CRAZPAppointment* pApp1, const CRAZPAppointment* pApp2)
{
    if (pApp1 == pApp2)
        return 0;
    return CRAZPAppointmentSorter::CompareKeys(CRAZPAppointmentSorter::GetKey(pApp1),
                                               CRAZPAppointmentSorter::GetKey(pApp2));
}

// Packs the start of a text into a number that orders like CompareDescriptions. FALSE is given for
// a first byte of 0x80 or more, whose case folding is left to the full comparison.
BOOL CRAZPAppointmentSorter::TextKey(const CString& str, ULONGLONG& nKey)
{
    nKey = 0;
    if (str.IsEmpty())
        return TRUE;
    const BYTE* psz = reinterpret_cast<const BYTE*>((LPCTSTR)str);
    if (psz[0] >= 0x80)
        return FALSE;
    // The top byte is the first letter in lower case, then up to seven bytes follow as they are,
    // beginning with that first letter again. "Ab" gives 61 41 62 and five zero bytes. A zero in
    // the lowest byte therefore means that the whole text lies in the key.
    nKey = (ULONGLONG)(BYTE)tolower(psz[0]) << 56;
    for (int i = 0; i < 7 && psz[i] != 0; i++)
        nKey |= (ULONGLONG)psz[i] << (48 - 8 * i);
    return TRUE;
}

// Answers one pointer for all equal texts of the current sort, so that Less can tell equal
// descriptions by their addresses. The table keeps pointers to the callers' strings, which must
// live until the sort is done.
const CString* CRAZPAppointmentSorter::Canonical(const CString* pText)
{
    const int nLength = pText->GetLength();
    const BYTE* psz = reinterpret_cast<const BYTE*>((LPCTSTR)*pText);
    UINT nHash = 2166136261u ^ (UINT)nLength;
    // Hashing stops after 32 bytes to keep long texts cheap. Longer ones that agree there and in
    // length share a hash, and the memcmp below tells them apart.
    for (int i = 0; i < nLength && i < 32; i++)
        nHash = (nHash ^ psz[i]) * 16777619u;
    // The table is kept at most half full, so that a probe soon meets an unused slot. With 64
    // slots and 32 texts, the next call doubles it to 128. The size has to stay a power of two,
    // because the mask replaces a division.
    if ((m_nTexts + 1) * 2 > m_textSlots.size())
    {
        // Grown and filled again with this sort's texts.
        std::vector<XTextSlot> old;
        old.swap(m_textSlots);
        m_textSlots.assign(std::max<size_t>(64, old.size() * 2), XTextSlot{NULL, 0, 0});
        const size_t nMask = m_textSlots.size() - 1;
        for (const XTextSlot& slot : old)
        {
            // Slots with another stamp belong to earlier sorts and are left behind.
            if (slot.nStamp != m_nStamp)
                continue;
            size_t i = slot.nHash & nMask;
            while (m_textSlots[i].nStamp == m_nStamp)
                i = (i + 1) & nMask;
            m_textSlots[i] = slot;
        }
    }
    const size_t nMask = m_textSlots.size() - 1;
    for (size_t i = nHash & nMask;; i = (i + 1) & nMask)
    {
        XTextSlot& slot = m_textSlots[i];
        // A slot without the current stamp counts as empty, whatever it still holds. Meeting one
        // proves that the text is new in this sort.
        if (slot.nStamp != m_nStamp)
        {
            slot = XTextSlot{pText, nHash, m_nStamp};
            m_nTexts++;
            return pText;
        }
        if (slot.nHash == nHash && slot.pText->GetLength() == nLength &&
            memcmp((LPCTSTR)*slot.pText, psz, (size_t)nLength) == 0)
            return slot.pText;
    }
}

// Has to come before the first entry of each sort. Raising the stamp empties the text table
// without touching its slots, and the vectors keep their memory for the next use.
void CRAZPAppointmentSorter::Begin()
{
    m_entries.clear();
    ClearRuns();
    m_pLastText = NULL;
    m_nTexts = 0;
    if (++m_nStamp == 0)
    {
        // The stamps went round: no slot may look in use.
        m_textSlots.assign(m_textSlots.size(), XTextSlot{NULL, 0, 0});
        // Wiped slots carry stamp 0, so the current stamp must not be 0.
        m_nStamp = 1;
    }
}

void CRAZPAppointmentSorter::TakeText(const CString* pDescription)
{
    // Successive occurrences of a series share one text, so hashing and key making are skipped
    // while the pointer stays the same. PackEntry reads the three results, so this has to run
    // before it for each description.
    if (pDescription != m_pLastText)
    {
        m_pLastText = pDescription;
        m_pLastCanonical = Canonical(pDescription);
        m_bLastTextKey = TextKey(*pDescription, m_nLastTextKey);
    }
}

BOOL CRAZPAppointmentSorter::PackEntry(XEntry& entry, CRAZPAppointment* pApp, const CDateTime& dtStart,
                                       const CDateTime& dtFinish, BOOL bAllDay) const
{
    const LONGLONG nDayTicks = 864000000000LL;
    // The limits under which the packed number holds: a valid start from tick 0 on and a day below
    // 2^22. The finish has to be valid too, as the length is calculated here without further
    // tests. On FALSE the entry is not filled.
    if (dtStart.GetStatus() != CDateTime::valid || dtFinish.GetStatus() != CDateTime::valid || dtStart.GetTicks() < 0
        || dtStart.GetTicks() / nDayTicks >= (1LL << 22))
        return FALSE;
    // The packed key as GetKey makes it, without the parts a packed key does not need.
    const LONGLONG nStart = dtStart.GetTicks(), nDay = nStart / nDayTicks;
    const LONGLONG nLength = (LONGLONG)((ULONGLONG)dtFinish.GetTicks() - (ULONGLONG)nStart);
    const BOOL bLong = nLength >= nDayTicks || bAllDay;
    entry.nOrder = (nDay << 41) | ((LONGLONG)(bLong ? 0 : 1) << 40) | (nStart - nDay * nDayTicks);
    entry.nDuration = bAllDay ? (LONGLONG)((ULONGLONG)nLength + (ULONGLONG)nDayTicks) : nLength;
    entry.pDescription = m_pLastCanonical;
    entry.pApp = pApp;
    entry.nTextKey = m_nLastTextKey;
    entry.bPacked = TRUE;
    entry.bTextKey = m_bLastTextKey;
    return TRUE;
}

BOOL CRAZPAppointmentSorter::AddPacked(CRAZPAppointment* pApp, const CDateTime& dtStart, const CDateTime& dtFinish,
                                       BOOL bAllDay)
{
    XEntry entry;
    if (!PackEntry(entry, pApp, dtStart, dtFinish, bAllDay))
        return FALSE;
    m_entries.push_back(entry);
    return TRUE;
}

void CRAZPAppointmentSorter::Add(const CRAZPAppointment* pApp)
{
    TakeText(&pApp->m_strDescription.Get());
    CRAZPAppointment* pEntry = const_cast<CRAZPAppointment*>(pApp);
    if (AddPacked(pEntry, pApp->m_dtStart, pApp->m_dtFinish, pApp->IsAllDay()))
        return;
    // What cannot be packed quickly gets the full key. If that is not packed either, Less makes
    // the whole keys again from the pointer in the entry, so the appointment has to stay unchanged
    // during the sort.
    const XKey key = GetKey(pApp);
    m_entries.push_back({key.nOrder, key.nDuration, m_pLastCanonical, key.pApp, m_nLastTextKey, key.bPacked,
                         m_bLastTextKey});
}

void CRAZPAppointmentSorter::Add(CRAZPAppointment* const* ppApps, size_t nCount)
{
    // Filed appointments lie apart in memory, each with its text apart
    // again: the object eight ahead is asked for, the text four ahead and
    // its characters two ahead, so that each has come when its key is taken.
    for (size_t i = 0; i < nCount; i++)
    {
        if (i + 8 < nCount)
            __builtin_prefetch(&ppApps[i + 8]->m_strDescription);
        if (i + 4 < nCount)
            __builtin_prefetch(&ppApps[i + 4]->m_strDescription.Get());
        if (i + 2 < nCount)
            __builtin_prefetch((LPCTSTR)ppApps[i + 2]->m_strDescription.Get());
        Add(ppApps[i]);
    }
}

// Opens a run, which stands for many occurrences that differ in nothing but their day. The key is
// made for day 0 and has no appointment, which is allowed because it is always packed and Less
// then does not look at the pointer. -1 means that the occurrences have to be added one by one.
INT_PTR CRAZPAppointmentSorter::BeginRun(const CRAZPAppointment* pValues, const CDateTime& dtStart,
                                         const CDateTime& dtFinish)
{
    const LONGLONG nDayTicks = 864000000000LL;
    const BOOL bAllDay = pValues->IsAllDay();
    // On day 0; an all-day occurrence keeps its interval only from midnight to midnight.
    if (m_runs.size() >= 0xFFFFFFFFu || dtStart.GetTicks() < 0 || dtStart.GetTicks() >= nDayTicks
        || (bAllDay && (dtStart.GetTicks() % nDayTicks != 0 || dtFinish.GetTicks() % nDayTicks != 0)))
        return -1;
    TakeText(&pValues->m_strDescription.Get());
    XRun run;
    if (!PackEntry(run.entry, NULL, dtStart, dtFinish, bAllDay))
        return -1;
    // The days of a run lie together in m_runDays from nFirst to nEnd, so a run can grow just
    // while it is the last one.
    run.nFirst = run.nEnd = m_runDays.size();
    m_runs.push_back(run);
    return (INT_PTR)m_runs.size() - 1;
}

BOOL CRAZPAppointmentSorter::AddRunDay(INT_PTR nRun, LONGLONG nDay)
{
    // The key packs for starts from 1601 on, on days below 2^22.
    if (nRun < 0 || (size_t)nRun + 1 != m_runs.size() || nDay < 0 || nDay >= (1LL << 22))
        return FALSE;
    const int n = (int)nDay;
    // The first day after ClearRuns starts the smallest and largest day afresh.
    if (m_runDays.empty())
        m_nRunDayMin = m_nRunDayMax = n;
    else if (n < m_nRunDayMin)
        m_nRunDayMin = n;
    else if (n > m_nRunDayMax)
        m_nRunDayMax = n;
    m_runDays.push_back(n);
    m_runs.back().nEnd = m_runDays.size();
    return TRUE;
}

void CRAZPAppointmentSorter::ClearRuns()
{
    m_runs.clear();
    m_runDays.clear();
    m_runOrder.clear();
}

// Puts the occurrences of the runs in planner order without making an appointment. Each number in
// m_runOrder holds the day in its upper 32 bits and the run in its lower 32.
void CRAZPAppointmentSorter::OrderRunDays()
{
    m_runOrder.clear();
    if (m_runDays.empty())
        return;
    // The runs in the order of their keys on one day: on each day their
    // occurrences come in that order.
    m_runRanks.resize(m_runs.size());
    for (size_t r = 0; r < m_runs.size(); r++)
        m_runRanks[r] = r;
    std::sort(m_runRanks.begin(), m_runRanks.end(),
              [this](size_t r1, size_t r2) { return Less(m_runs[r1].entry, m_runs[r2].entry); });
    const size_t nCount = m_runDays.size();
    const size_t nDays = (size_t)(m_nRunDayMax - m_nRunDayMin) + 1;
    m_runOrder.resize(nCount);
    // Counting is used while the span of days is not much larger than the number of occurrences.
    // 100 occurrences over 365 days are counted, as 365 is below 464; 3 over 1000 days are sorted,
    // as 1000 is above 76.
    if (nDays <= 4 * nCount + 64)
    {
        // Dealt to their days, run by run in that order.
        m_dayStarts.assign(nDays + 1, 0);
        // Each day is counted one place further on, so that the running sum turns the counts into
        // start places. Days 10, 12 and 12 give 0, 1, 0, 2 and then 0, 1, 1, 3: day 10 starts at
        // place 0 and day 12 at place 1.
        for (int nDay : m_runDays)
            m_dayStarts[(size_t)(nDay - m_nRunDayMin) + 1]++;
        for (size_t d = 0; d < nDays; d++)
            m_dayStarts[d + 1] += m_dayStarts[d];
        for (size_t r : m_runRanks)
        {
            const XRun& run = m_runs[r];
            for (size_t i = run.nFirst; i < run.nEnd; i++)
            {
                const int nDay = m_runDays[i];
                // The start place of the day moves on with each occurrence. As the runs are taken
                // by rank, those of one day end up in the order of their keys.
                m_runOrder[m_dayStarts[(size_t)(nDay - m_nRunDayMin)]++] = (ULONGLONG)nDay << 32 | r;
            }
        }
        return;
    }
    // Days far apart: sorted by day and rank.
    size_t k = 0;
    for (size_t q = 0; q < m_runRanks.size(); q++)
    {
        const XRun& run = m_runs[m_runRanks[q]];
        // The rank goes into the low half first, because it has to order the runs within a day.
        // After the sort the loop below puts the run's own number in its place.
        for (size_t i = run.nFirst; i < run.nEnd; i++)
            m_runOrder[k++] = (ULONGLONG)m_runDays[i] << 32 | q;
    }
    std::sort(m_runOrder.begin(), m_runOrder.end());
    for (ULONGLONG& n : m_runOrder)
        n = (n & ~(ULONGLONG)0xFFFFFFFFu) | m_runRanks[(size_t)(n & 0xFFFFFFFFu)];
}

BOOL CRAZPAppointmentSorter::AllPacked() const
{
    for (const XEntry& entry : m_entries)
    {
        if (!entry.bPacked)
            return FALSE;
    }
    return TRUE;
}

void CRAZPAppointmentSorter::Sort(CRAZPAppointment** ppApps, INT_PTR nCount)
{
    if (nCount < 2)
        return;
    Begin();
    m_entries.reserve((size_t)nCount);
    for (INT_PTR k = 0; k < nCount; k++)
        Add(ppApps[k]);
    SortAdded(ppApps);
}

// CompareKeys (e1, e2) == -1, its first steps taken on the entries.
bool CRAZPAppointmentSorter::Less(const XEntry& e1, const XEntry& e2) const
{
    // For packed entries the tests run from cheap to costly: number, length, same text, text key,
    // and last the descriptions themselves. An equal pair gives false both ways, which the scans
    // in QuickSort and std::sort rely on.
    if (e1.bPacked && e2.bPacked)
    {
        if (e1.nOrder != e2.nOrder)
            return e1.nOrder < e2.nOrder;
        if (e1.nDuration != e2.nDuration)
            return e1.nDuration > e2.nDuration;  // the longer first (never the same object)
        if (e1.pDescription == e2.pDescription)
            return false;  // equal texts
        if (e1.bTextKey && e2.bTextKey)
        {
            if (e1.nTextKey != e2.nTextKey)
                return e1.nTextKey < e2.nTextKey;
            // Equal keys with a lowest byte of 0 hold both texts in full. With another value the
            // texts may differ further on, so they are compared.
            if ((e1.nTextKey & 0xFF) == 0)
                return false;  // both end within the key: the same text
        }
        return CompareDescriptions(e1.pDescription, e2.pDescription) < 0;
    }
    // One unpacked entry is enough to need the whole keys, since its number is not comparable with
    // a packed one.
    return CompareKeys(GetKey(e1.pApp), GetKey(e2.pApp)) == -1;
}

// Quicksort of entries lo..hi on the short entries (the packed number, the
// duration, the text and the key's index); the whole keys decide where these
// do not.
void CRAZPAppointmentSorter::QuickSort(XEntry* entries, INT_PTR lo, INT_PTR hi) const
{
    struct Range
    {
        INT_PTR lo, hi;
    };
    // The larger part is pushed and the smaller worked on, so the depth stays below log2(n).
    Range stack[2048];
    int nTop = 0;
    stack[nTop++] = {lo, hi};
    while (nTop > 0)
    {
        Range r = stack[--nTop];
        while (r.lo < r.hi)
        {
            INT_PTR nMid = (r.lo + r.hi) / 2;
            // A copy, because the swaps below can move the entry it was taken from.
            const XEntry pivot = entries[nMid];
            INT_PTR i = r.lo, j = r.hi;
            do
            {
                // The scans need no bound test: the pivot value, and later the entries already
                // swapped, stop them. Entries equal to the pivot stop both scans and are swapped,
                // which keeps the parts even when many are equal.
                while (Less(entries[i], pivot))
                    i++;
                while (Less(pivot, entries[j]))
                    j--;
                if (i < j)
                    std::swap(entries[i], entries[j]);
                if (i <= j)
                {
                    i++;
                    j--;
                }
            } while (i <= j);
            // The place where the scans met tells which part is larger. For entries 0 to 9 the
            // middle is 4; if i ends at 3 and j at 2, then 3 to 9 is pushed and 0 to 2 is worked
            // on next.
            if (i < nMid)
            {
                if (i < r.hi && nTop < 2048)
                    stack[nTop++] = {i, r.hi};
                r.hi = j;
            }
            else
            {
                if (r.lo < j && nTop < 2048)
                    stack[nTop++] = {r.lo, j};
                r.lo = i;
            }
        }
    }
}

void CRAZPAppointmentSorter::InsertionSort(XEntry* entries, size_t nCount) const
{
    for (size_t i = 1; i < nCount; i++)
    {
        // An entry already in place costs one comparison. Since equal ones do not pass each other,
        // entries of equal keys keep the order they came in.
        if (!Less(entries[i], entries[i - 1]))
            continue;
        const XEntry entry = entries[i];
        size_t j = i;
        do
        {
            entries[j] = entries[j - 1];
            j--;
        } while (j > 0 && Less(entry, entries[j - 1]));
        entries[j] = entry;
    }
}

void CRAZPAppointmentSorter::SortEntries(BOOL bByDay)
{
    const INT_PTR nCount = (INT_PTR)m_entries.size();
    if (nCount < 2)
        return;
    XEntry* entries = m_entries.data();
    BOOL bPacked = TRUE;
    LONGLONG nFirst = LLONG_MAX, nLast = LLONG_MIN;
    // Finds the range of the packed numbers and stops at the first unpacked entry, as the buckets
    // then cannot be used.
    for (INT_PTR k = 0; k < nCount && bPacked; k++)
    {
        bPacked = entries[k].bPacked;
        nFirst = std::min(nFirst, entries[k].nOrder);
        nLast = std::max(nLast, entries[k].nOrder);
    }
    // Packed numbers order by day, long flag and time of day: entries are
    // dealt (in the order they came) to buckets of those, as fine as the
    // count allows (about 14 or 57 minutes, else days), and each bucket
    // sorted on its own.
    int nShift = 0;
    if (bByDay && bPacked)
    {
        for (int nTry : {33, 35, 41})
        {
            // Takes the finest shift that needs at most about four buckets per entry. For 100
            // entries whose first and last numbers lie exactly 6 days apart, shift 33 gives a
            // difference of 1536, but 35 gives 384, which is below 400. If no shift fits, the
            // whole array is sorted at once.
            if ((nLast >> nTry) - (nFirst >> nTry) < 4 * (LONGLONG)nCount)
            {
                nShift = nTry;
                break;
            }
        }
    }
    if (nShift != 0)
    {
        const LONGLONG nBase = nFirst >> nShift;
        const size_t nBuckets = (size_t)((nLast >> nShift) - nBase + 1);
        m_dayStarts.assign(nBuckets + 1, 0);
        for (INT_PTR k = 0; k < nCount; k++)
            m_dayStarts[(size_t)((entries[k].nOrder >> nShift) - nBase) + 1]++;
        for (size_t d = 0; d < nBuckets; d++)
            m_dayStarts[d + 1] += m_dayStarts[d];
        m_dealt.resize((size_t)nCount);
        // A second set of places is moved on while dealing, because m_dayStarts is still needed
        // for the bounds of each bucket.
        m_dayNext.assign(m_dayStarts.begin(), m_dayStarts.end() - 1);
        for (INT_PTR k = 0; k < nCount; k++)
            m_dealt[(size_t)m_dayNext[(size_t)((entries[k].nOrder >> nShift) - nBase)]++] = entries[k];
        m_entries.swap(m_dealt);
        // The swap changed the memory behind m_entries, so the old pointer now leads into m_dealt.
        entries = m_entries.data();
        for (size_t d = 0; d < nBuckets; d++)
        {
            const size_t nSize = m_dayStarts[d + 1] - m_dayStarts[d];
            // Buckets need no merging, since the shifted number is the leading part of the order.
            // Up to 16 entries are sorted by insertion, which is quicker for so few.
            if (nSize > 16)
                QuickSort(entries, (INT_PTR)m_dayStarts[d], (INT_PTR)m_dayStarts[d + 1] - 1);
            else if (nSize > 1)
                InsertionSort(entries + m_dayStarts[d], nSize);
        }
    }
    else
    {
        QuickSort(entries, 0, nCount - 1);
    }
}

void CRAZPAppointmentSorter::SortAdded(CRAZPAppointment** ppApps, BOOL bByDay)
{
    // ppApps needs room for as many pointers as were added; they are written in the new order.
    SortEntries(bByDay);
    for (size_t k = 0; k < m_entries.size(); k++)
        ppApps[k] = m_entries[k].pApp;
}

void SortAppointments(CArray<CRAZPAppointment*, CRAZPAppointment*>& arApps, int nCount)
{
    // Sorts just the first nCount appointments and leaves the rest of the array in place. A count
    // beyond the array is cut to its size.
    if (nCount > arApps.GetSize())
        nCount = (int)arApps.GetSize();
    if (nCount < 2)
        return;
    CRAZPAppointmentSorter sorter;
    sorter.Sort(arApps.GetData(), nCount);
}

// ---------------------------------------------------------------------------
// Time text

CString FormatTimeText(const CDateTime& time, DWORD dwFlags, BOOL bSystemFormat)
{
    // Gives an empty text for a time that cannot be converted. Without bSystemFormat the picture
    // is built here from the user's locale settings, so that minutes, seconds and the day-half
    // marker can be put in or left out.
    SYSTEMTIME st;
    if (!time.GetAsSystemTime(st))
        return CString();
    char szBuffer[260];
    if (bSystemFormat)
    {
        if (::GetTimeFormatA(LOCALE_USER_DEFAULT, dwFlags, &st, NULL, szBuffer, 260) == 0)
            return CString();
        return CString(szBuffer);
    }
    auto locale = [](LCTYPE type) {
        char sz[10] = {0};
        ::GetLocaleInfoA(LOCALE_USER_DEFAULT, type, sz, 10);
        return CString(sz);
    };
    CString strHour;
    BOOL b12Hour = FALSE;
    if (dwFlags & TIME_FORCE24HOURFORMAT)
    {
        strHour = "H";
    }
    else
    {
        CString strTime = locale(LOCALE_ITIME);
        // A LOCALE_ITIME of "1" means the 24-hour clock, for which the picture uses H; h counts to
        // 12 and needs the marker added below.
        strHour = strTime == "1" ? "H" : "h";
        b12Hour = strHour == "h";
    }
    if (locale(LOCALE_ITLZERO) == "1")
        strHour += strHour;
    // The quotes make the separator literal text in the picture, whatever characters the locale
    // has in it.
    CString strSep = "'" + locale(LOCALE_STIME) + "'";
    CString strPicture = strHour;
    if (!(dwFlags & TIME_NOMINUTESORSECONDS))
    {
        strPicture += strSep + "mm";
        if (!(dwFlags & TIME_NOSECONDS))
            strPicture += strSep + "ss";
    }
    if (b12Hour)
    {
        // The marker is written into the picture as literal text, behind the time or before it as
        // the locale says. At 14:05 with the separator ":" and the marker PM behind, the picture
        // h':'mm'PM' gives 2:05PM, which FormatTimeTexts turns into 2:05pm.
        CString strMarker = "'" + locale(st.wHour < 12 ? LOCALE_S1159 : LOCALE_S2359) + "'";
        CString strPos = locale(LOCALE_ITIMEMARKPOSN);
        if (strPos == "0")
            strPicture += strMarker;
        else if (strPos == "1")
            strPicture = strMarker + strPicture;
    }
    if (::GetTimeFormatA(LOCALE_USER_DEFAULT, dwFlags, &st, strPicture, szBuffer, 260) == 0)
        return CString();
    return CString(szBuffer);
}

// ---------------------------------------------------------------------------
// Properties

void CRAZPAppointment::GetProperties(CRAZPAppointmentPropertyList& props) const
{
    // Fills the list from scratch with a snapshot of the values, leaving out the selection, the
    // layout and the recurrence link. RAZPCloneAppointment copies through this list while
    // CopyValues does without it, so a new value has to be added here, in SetProperties and in
    // CopyValues.
    props.RemoveAll();
    props.Add(RAZP_APPOINTMENT_PROP_START, new CRAZPAppointmentProperty(m_dtStart.GetAsOleDateTime()));
    props.Add(RAZP_APPOINTMENT_PROP_FINISH, new CRAZPAppointmentProperty(m_dtFinish.GetAsOleDateTime()));
    props.Add(RAZP_APPOINTMENT_PROP_DESCRIPTION, new CRAZPAppointmentProperty(m_strDescription.Get()));
    props.Add(RAZP_APPOINTMENT_PROP_BACK_COLOR, new CRAZPAppointmentProperty((int)m_clrBackground));
    props.Add(RAZP_APPOINTMENT_PROP_DURATION_COLOR, new CRAZPAppointmentProperty((int)m_clrDuration));
    props.Add(RAZP_APPOINTMENT_PROP_TEXT_COLOR, new CRAZPAppointmentProperty((int)m_clrForeground));
    props.Add(RAZP_APPOINTMENT_PROP_IMAGES, new CRAZPAppointmentPropertyImages(ReadImages()));
    props.Add(RAZP_APPOINTMENT_PROP_ALLDAY, CRAZPAppointmentProperty::FromBool(m_bAllDay));
}

void CRAZPAppointment::SetProperties(const CRAZPAppointmentPropertyList& props)
{
    if (props.GetCount() == 0)
        return;
    // A property missing from the list leaves its value as it is. The dates are written directly,
    // hence the separate call for the time texts below.
    BOOL bStart = RAZPTryReadProperty(props, RAZP_APPOINTMENT_PROP_START,
                          [this](const CRAZPAppointmentProperty& p) { m_dtStart = CDateTime(p.GetDateTime()); });
    BOOL bFinish = RAZPTryReadProperty(props, RAZP_APPOINTMENT_PROP_FINISH,
                           [this](const CRAZPAppointmentProperty& p) { m_dtFinish = CDateTime(p.GetDateTime()); });
    // Read after the dates, because turning all-day on cuts the dates just set to midnight.
    RAZPTryReadProperty(props, RAZP_APPOINTMENT_PROP_ALLDAY, [this](const CRAZPAppointmentProperty& p) { SetAllDay(p.GetBool()); });
    if (bStart || bFinish)
        UpdateTimeTexts();
    RAZPTryReadProperty(props, RAZP_APPOINTMENT_PROP_DESCRIPTION,
            [this](const CRAZPAppointmentProperty& p) { m_strDescription = p.GetString(); });
    RAZPTryReadProperty(props, RAZP_APPOINTMENT_PROP_BACK_COLOR,
            [this](const CRAZPAppointmentProperty& p) { m_clrBackground = (COLORREF)p.GetInt(); });
    RAZPTryReadProperty(props, RAZP_APPOINTMENT_PROP_DURATION_COLOR,
            [this](const CRAZPAppointmentProperty& p) { m_clrDuration = (COLORREF)p.GetInt(); });
    RAZPTryReadProperty(props, RAZP_APPOINTMENT_PROP_TEXT_COLOR,
            [this](const CRAZPAppointmentProperty& p) { m_clrForeground = (COLORREF)p.GetInt(); });
    CRAZPAppointmentBaseProperty* pImages = props.Get(RAZP_APPOINTMENT_PROP_IMAGES);
    // The class is checked before the cast, since the list may hold a property of another kind
    // under this id.
    if (pImages != NULL && pImages->IsKindOf(RUNTIME_CLASS(CRAZPAppointmentPropertyImages)))
        static_cast<CRAZPAppointmentPropertyImages*>(pImages)->GetImages(Images());
    // An occurrence given values of its own no longer follows its series, so it is marked as an
    // exception.
    if (m_bRecurrenceClone)
        m_bRecurrenceException = TRUE;
}

BOOL CRAZPAppointment::IsBeforeWholeDays(const CDateTime& date)
{
    const LONGLONG nFirstWholeDay = -584753LL * 864000000000LL;  // 0000-01-02, day number 1
    return date.GetStatus() == CDateTime::valid && date.GetTicks() < nFirstWholeDay;
}

// What SetProperties takes from the source's GetProperties, without the
// property list (the times pass through OLE dates the same way).
void CRAZPAppointment::CopyValues(const CRAZPAppointment& source)
{
    m_dtStart = CDateTime(source.m_dtStart.GetAsOleDateTime());
    m_dtFinish = CDateTime(source.m_dtFinish.GetAsOleDateTime());
    SetAllDay(source.m_bAllDay);
    UpdateTimeTexts();
    m_strDescription = source.m_strDescription;
    m_clrBackground = source.m_clrBackground;
    m_clrDuration = source.m_clrDuration;
    m_clrForeground = source.m_clrForeground;
    SetImageList(source.ReadImages());
    if (m_bRecurrenceClone)
        m_bRecurrenceException = TRUE;
}

CRAZPAppointment* RAZPCloneAppointment(const CRAZPAppointment* pSource)
{
    if (pSource == NULL)
        return NULL;
    // Made through the runtime class, so that a derived appointment gives a copy of its own class.
    // The copy takes the properties alone and is not part of any series; it belongs to the caller.
    CRAZPAppointment* pCopy = static_cast<CRAZPAppointment*>(pSource->GetRuntimeClass()->CreateObject());
    if (pCopy == NULL)
        return NULL;
    CRAZPAppointmentPropertyList props;
    pSource->GetProperties(props);
    pCopy->SetProperties(props);
    return pCopy;
}

// ---------------------------------------------------------------------------
// Recurrence link

void CRAZPAppointment::ClearRecurrence()
{
    m_bRecurrence = FALSE;
    m_dwRecurrenceID = 0;
    m_dtRecurrenceDate = CDateTime();
    m_bRecurrenceClone = FALSE;
    m_bRecurrenceException = FALSE;
    delete m_pRecurrence;
    m_pRecurrence = NULL;
}

void CRAZPAppointment::SetRecurrence(CRAZPRecurrence* pRecurrence)
{
    // Setting the recurrence it already owns must not pass through ClearRecurrence, which would
    // delete the object and go on to use it. In the other case the appointment takes ownership and
    // deletes the one it had.
    if (pRecurrence != NULL && pRecurrence == m_pRecurrence)
    {
        // The recurrence it owns: kept with its id and applied again.
        m_bRecurrence = TRUE;
        pRecurrence->SetPattern(this);
        UpdateFromRecurrence();
        return;
    }
    ClearRecurrence();
    if (pRecurrence == NULL)
        return;
    m_bRecurrence = TRUE;
    m_pRecurrence = pRecurrence;
    pRecurrence->SetPattern(this);
    UpdateFromRecurrence();
}

void CRAZPAppointment::UpdateFromRecurrence()
{
    // Occurrences keep the dates they were made with; just the master takes its interval from the
    // rule.
    if (!m_bRecurrence || m_bRecurrenceClone || m_pRecurrence == NULL)
        return;
    CRAZPRecurrenceBaseRule* pRule = m_pRecurrence->GetRule();
    if (pRule == NULL)
        return;
    // The start date is corrected before it is read below.
    pRule->CorrectStart();
    // All-day has to be off before SetInterval, which would otherwise cut the rule's times of day
    // to midnight.
    SetAllDay(FALSE);
    COleDateTime dtStart = pRule->GetDateStart();
    SetInterval(CDateTime(dtStart + pRule->GetTimeStart()), CDateTime(dtStart + pRule->GetTimeFinish()));
}

CRAZPAppointment* CRAZPAppointment::CloneForOccurrences(const CRAZPAppointment* pMaster)
{
    if (pMaster == NULL)
        return NULL;
    // A slot holds an object of exactly this class. Derived ones are made by their runtime class
    // and filled through the property list.
    if (pMaster->GetRuntimeClass() != RUNTIME_CLASS(CRAZPAppointment))
        return RAZPCloneAppointment(pMaster);
    CRAZPAppointment* pCopy = new (XOccurrenceSlot{}) CRAZPAppointment;
    pCopy->CopyValues(*pMaster);
    return pCopy;
}

namespace
{
const LONGLONG kOccurrenceDayTicks = 864000000000LL;

// The time of day of a valid start from 1601 on, in ticks of whole seconds.
LONGLONG StartTimeOfDayTicks(const CDateTime& dtStart)
{
    const LONGLONG nSecond = 10000000;
    // Drops fractions of a second, as the slower path in OccurrenceStart does by taking hour,
    // minute and second: 09:30:15.7 gives 34,215 seconds, or 342,150,000,000 ticks.
    return (dtStart.GetTicks() % kOccurrenceDayTicks) / nSecond * nSecond;
}

// The date's day at the start's time of day; plain tick arithmetic where both
// lie in the years 1601 to 9999.
CDateTime OccurrenceStart(const CDateTime& date, const CDateTime& dtStart)
{
    const LONGLONG nFastEnd = 2650467744000000000LL;  // 10000-01-01
    if (date.GetStatus() == CDateTime::valid && dtStart.GetStatus() == CDateTime::valid && date.GetTicks() >= 0
        && date.GetTicks() < nFastEnd && dtStart.GetTicks() >= 0)
        return CDateTime::FromTicks(date.GetTicks() - date.GetTicks() % kOccurrenceDayTicks
                                    + StartTimeOfDayTicks(dtStart));
    return CDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), dtStart.GetHour(), dtStart.GetMinute(),
                     dtStart.GetSecond());
}
}  // namespace

BOOL CRAZPAppointment::MakesPlainOccurrences(const CRAZPAppointment* pMaster, const CRAZPAppointment* pValues)
{
    // Asks whether occurrences can be built by the direct constructor: the master must be no
    // occurrence itself and have an id, and the values must be of exactly this class, as that
    // constructor makes no derived object.
    return pMaster != NULL && !pMaster->m_bRecurrenceClone && pMaster->m_dwRecurrenceID != 0 && pValues != NULL
           && pValues->GetRuntimeClass() == RUNTIME_CLASS(CRAZPAppointment);
}

BOOL CRAZPAppointment::GetOccurrenceInterval(const CRAZPAppointment* pMaster, const CDateTime& date,
                                             const CRAZPAppointment* pValues, CDateTime& dtStart, CDateTime& dtFinish)
{
    if (!MakesPlainOccurrences(pMaster, pValues))
        return FALSE;
    // The occurrence starts on its date at the values' time of day and keeps their length. Values
    // from 22:00 to 01:00 on the next day last 3 hours, so the occurrence of 5 May ends on 6 May
    // at 01:00.
    dtStart = OccurrenceStart(date, pValues->m_dtStart);
    const CDateTime& s = pValues->m_dtStart;
    const CDateTime& f = pValues->m_dtFinish;
    // The span operators' sum where all three are valid.
    dtFinish =
        dtStart.GetStatus() == CDateTime::valid && s.GetStatus() == CDateTime::valid && f.GetStatus() == CDateTime::valid
            ? CDateTime::FromTicks((LONGLONG)((ULONGLONG)dtStart.GetTicks() + ((ULONGLONG)f.GetTicks() - (ULONGLONG)s.GetTicks())))
            : dtStart + (f - s);
    return TRUE;
}

BOOL CRAZPAppointment::GetOccurrenceOffsets(const CRAZPAppointment* pMaster, const CRAZPAppointment* pValues,
                                            LONGLONG& nStart, ULONGLONG& nLength)
{
    if (!MakesPlainOccurrences(pMaster, pValues))
        return FALSE;
    const CDateTime& s = pValues->m_dtStart;
    const CDateTime& f = pValues->m_dtFinish;
    if (s.GetStatus() != CDateTime::valid || f.GetStatus() != CDateTime::valid || s.GetTicks() < 0)
        return FALSE;
    // OccurrenceStart's tick arithmetic, and the sum where all three are valid.
    nStart = StartTimeOfDayTicks(s);
    nLength = (ULONGLONG)f.GetTicks() - (ULONGLONG)s.GetTicks();
    return TRUE;
}

CRAZPAppointment* CRAZPAppointment::CreateOccurrence(const CRAZPAppointment* pMaster, const CDateTime& date,
                                                     const CRAZPAppointment* pValues)
{
    if (pMaster == NULL || pMaster->m_bRecurrenceClone || pMaster->m_dwRecurrenceID == 0)
        return NULL;
    CDateTime dtValuesStart, dtValuesFinish;
    // The direct way builds the occurrence from pValues. Where it does not apply, a copy of the
    // master is made below and then moved to the date.
    if (GetOccurrenceInterval(pMaster, date, pValues, dtValuesStart, dtValuesFinish))
        return new (XOccurrenceSlot{})
            CRAZPAppointment(*pValues, dtValuesStart, dtValuesFinish, pMaster->m_dwRecurrenceID, date);
    CRAZPAppointment* pCopy = CloneForOccurrences(pMaster);
    if (pCopy == NULL)
        return NULL;
    const CDateTime dtStart = OccurrenceStart(date, pCopy->m_dtStart);
    // The length is worked out from the copy's old dates before SetInterval replaces them.
    pCopy->SetInterval(dtStart, dtStart + (pCopy->m_dtFinish - pCopy->m_dtStart));
    pCopy->m_bRecurrence = TRUE;
    pCopy->m_dwRecurrenceID = pMaster->m_dwRecurrenceID;
    pCopy->m_dtRecurrenceDate = date;
    pCopy->m_bRecurrenceClone = TRUE;
    pCopy->m_bRecurrenceException = FALSE;
    pCopy->m_pRecurrence = NULL;
    return pCopy;
}

// ---------------------------------------------------------------------------
// Archive record

void CRAZPAppointment::Serialize(CArchive& ar)
{
    // The loading part below has to read the same fields in the same order and sizes. The
    // recurrence block is written just for recurring appointments: an occurrence stores its
    // exception flag there, a master the recurrence object itself.
    if (ar.IsStoring())
    {
        ar << m_dtStart << m_dtFinish << m_strDescription.Get() << (LONG)m_bAllDay << (DWORD)m_clrBackground
           << (DWORD)m_clrDuration << (DWORD)m_clrForeground << (LONG)m_bRecurrence;
        if (m_bRecurrence)
        {
            ar << (DWORD)m_dwRecurrenceID << m_dtRecurrenceDate << (LONG)m_bRecurrenceClone;
            if (m_bRecurrenceClone)
                ar << (LONG)m_bRecurrenceException;
            else
                ar.WriteObject(m_pRecurrence);
        }
        const CList<int, int>& lstImages = ReadImages();
        ar.WriteCount((DWORD_PTR)lstImages.GetCount());
        for (POSITION pos = lstImages.GetHeadPosition(); pos != NULL;)
            ar << (LONG)lstImages.GetNext(pos);
        return;
    }

    // The edit and the recurrence are disposed of first, because Reset just sets their pointers to
    // NULL. Reset also turns all-day off, so the SetAllDay further down really cuts the loaded
    // dates.
    DestroyEdit();
    ClearRecurrence();
    Reset();
    LONG bAllDay, bRecurring;
    DWORD clrBack, clrDuration, clrFore;
    CString strDescription;
    ar >> m_dtStart >> m_dtFinish >> strDescription;
    m_strDescription = strDescription;
    ar >> bAllDay;
    // An all-day appointment is kept in whole days, which the date parts
    // give back unchanged from 0000-01-02 on: an earlier date would move
    // with every load.
    if (bAllDay != 0 && (IsBeforeWholeDays(m_dtStart) || IsBeforeWholeDays(m_dtFinish)))
        AfxThrowArchiveException(CArchiveException::genericException);
    SetAllDay(bAllDay != 0);
    ar >> clrBack >> clrDuration >> clrFore >> bRecurring;
    m_clrBackground = clrBack;
    m_clrDuration = clrDuration;
    m_clrForeground = clrFore;
    if (bRecurring)
    {
        DWORD dwID;
        CDateTime dtDate;
        LONG bOccurrence;
        ar >> dwID >> dtDate >> bOccurrence;
        if (bOccurrence)
        {
            LONG bException;
            ar >> bException;
            m_bRecurrence = TRUE;
            m_dwRecurrenceID = dwID;
            m_dtRecurrenceDate = dtDate;
            m_bRecurrenceClone = TRUE;
            m_bRecurrenceException = bException != 0;
        }
        else
        {
            // The appointment takes over the object read, and if it has a rule, the interval comes
            // from that rule and replaces the dates read above.
            SetRecurrence(static_cast<CRAZPRecurrence*>(RAZPReadOwnedObject(ar, RUNTIME_CLASS(CRAZPRecurrence))));
        }
    }
    // The dates were read straight into the members, so texts cached for the earlier ones have to
    // go.
    UpdateTimeTexts();
    DWORD_PTR nCount = ar.ReadCount();
    for (DWORD_PTR i = 0; i < nCount; i++)
    {
        LONG nImage;
        ar >> nImage;
        Images().AddTail((int)nImage);
    }
}

// ---------------------------------------------------------------------------
// Hit test and drawing

int CRAZPAppointment::HitTest(const CPoint& point) const
{
    // Answers 0 for a miss, 1 for the body, 2 for the strip before the text, 3 and 4 for the start
    // and end edge of a short appointment, and 5 and 6 for those of a long one. It works on the
    // rectangles left by the last drawing.
    const XLayoutState& layout = ReadLayout();
    BOOL bLong = m_bAllDay || IsMultiDay();
    CRect rect, rectText;
    int nBorder = CRAZPAppointmentDrawStruct::BORDER_BOTH;
    if (layout.m_DSDraw.IsEmpty())
    {
        if (!layout.m_bVisibleDraw || !layout.m_rectDraw.PtInRect(point))
            return 0;
        rect = layout.m_rectDraw;
        // The edges are measured from where the edit area begins; what lies left of the text is
        // tested separately as the strip.
        rect.left = layout.m_rectEdit.left;
        rectText = CRect(layout.m_rectDraw.left, rect.top, layout.m_rectText.left, rect.bottom);
    }
    else
    {
        const CRAZPAppointmentDrawStructEx* pDS = static_cast<const CRAZPAppointmentDrawStructEx*>(layout.m_DSDraw.FindByPoint(point));
        if (pDS == NULL)
            return 0;
        rect = pDS->GetRect();
        rect.left = pDS->GetEditRect().left;
        rectText = CRect(pDS->GetRect().left, rect.top, pDS->GetTextRect().left, rect.bottom);
        nBorder = pDS->GetBorder();
    }
    // Long appointments run across and are resized at left and right, the others at top and
    // bottom.
    const int nPos = bLong ? point.x : point.y;
    const int nStart = bLong ? rect.left : rect.top;
    const int nEnd = bLong ? rect.right : rect.bottom;
    // Both ends of the edge count: with a top of 100 and a bottom of 140, y from 100 to 104 is the
    // start edge and 136 to 140 the end edge. The bits of nBorder switch off an edge where a piece
    // merely continues on another day.
    const BOOL bStartEdge = (nBorder & 1) && nPos >= nStart && nPos <= nStart + nEdgeWidth;
    const BOOL bEndEdge = (nBorder & 2) && nPos >= nEnd - nEdgeWidth && nPos <= nEnd;
    int nPart = 1;
    // Near both edges: a piece reports its end, the whole rectangle its start.
    if (bEndEdge && (!bStartEdge || !layout.m_DSDraw.IsEmpty()))
        nPart = bLong ? 6 : 4;
    else if (bStartEdge)
        nPart = bLong ? 5 : 3;
    // The strip is tested last, so an edge wins where the two overlap.
    if (nPart == 1 && rectText.PtInRect(point))
        nPart = 2;
    return nPart;
}

void CRAZPAppointment::OnDraw(CDC* pDC, CRAZPPlannerView* pView, const CDateTime& date)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pView == NULL)
        return;
    XLayoutState& layout = Layout();
    // With pieces and a date, just that day's piece is drawn, and a day without a piece draws
    // nothing. In the other cases all visible parts are drawn.
    if (!layout.m_DSDraw.IsEmpty() && !IsEmptyDate(date))
    {
        CRAZPAppointmentDrawStructEx* pDS = static_cast<CRAZPAppointmentDrawStructEx*>(layout.m_DSDraw.Find(date));
        if (pDS != NULL && pDS->IsVisible())
            pView->OnDrawAppointment(pDC, this, pDS);
        return;
    }
    OnDrawAll(pDC, pView);
}

void CRAZPAppointment::OnDrawAll(CDC* pDC, CRAZPPlannerView* pView)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pView == NULL)
        return;
    XLayoutState& layout = Layout();
    if (!layout.m_DSDraw.IsEmpty())
    {
        for (INT_PTR i = 0; i < layout.m_DSDraw.GetCount(); i++)
        {
            CRAZPAppointmentDrawStructEx* pDS = static_cast<CRAZPAppointmentDrawStructEx*>(layout.m_DSDraw.GetAt(i).m_pDS);
            if (pDS->IsVisible())
                pView->OnDrawAppointment(pDC, this, pDS);
        }
        return;
    }
    if (layout.m_rectDraw.IsRectEmpty() || !layout.m_bVisibleDraw)
        return;
    // Without pieces a temporary structure carries the single rectangle to the view. What the view
    // finds out while drawing is copied back, since HitTest, CreateEdit and the tooltips of later
    // calls read it from the layout state.
    CRAZPAppointmentDrawStructEx ds;
    ds.SetRect(layout.m_rectDraw);
    ds.SetBorder(CRAZPAppointmentDrawStruct::BORDER_BOTH);
    ds.SetVisible(TRUE);
    ds.SetTextTruncated(layout.m_bTextTruncated);
    pView->OnDrawAppointment(pDC, this, &ds);
    layout.m_bTextTruncated = ds.IsTextTruncated();
    layout.m_rectEdit = ds.GetEditRect();
    layout.m_rectText = ds.GetTextRect();
}

void CRAZPAppointment::OnPrint(CDC* pDC, int, int, int, int)
{
    // Works like OnDrawAll on the separate print geometry, but copies nothing back. Without a
    // printer object set, nothing is printed.
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || m_pPrinter == NULL)
        return;
    XLayoutState& layout = Layout();
    if (!layout.m_DSPrint.IsEmpty())
    {
        for (INT_PTR i = 0; i < layout.m_DSPrint.GetCount(); i++)
        {
            CRAZPAppointmentDrawStruct* pDS = layout.m_DSPrint.GetAt(i).m_pDS;
            if (pDS != NULL && pDS->IsVisible())
                m_pPrinter->OnDrawAppointment(pDC, this, pDS);
        }
        return;
    }
    if (!layout.m_rectPrint.IsRectEmpty() && layout.m_bVisiblePrint)
    {
        CRAZPAppointmentDrawStruct ds;
        ds.SetRect(layout.m_rectPrint);
        ds.SetBorder(CRAZPAppointmentDrawStruct::BORDER_BOTH);
        ds.SetVisible(TRUE);
        m_pPrinter->OnDrawAppointment(pDC, this, &ds);
    }
}

void CRAZPAppointment::UpdateEditRect(const CPoint& point)
{
    XLayoutState& layout = Layout();
    if (layout.m_DSDraw.IsEmpty())
        return;
    // CreateEdit places the edit by m_rectEdit alone, so for an appointment in pieces the edit
    // area of the piece under the point has to be copied there first.
    const CRAZPAppointmentDrawStructEx* pDS = static_cast<const CRAZPAppointmentDrawStructEx*>(layout.m_DSDraw.FindByPoint(point));
    if (pDS != NULL)
        layout.m_rectEdit = pDS->GetEditRect();
}

// ---------------------------------------------------------------------------
// In-place editing

BOOL CRAZPAppointment::StartEdit(CWnd* pWndParent)
{
    // An appointment has to be selected and may have one edit at a time.
    if (pWndParent == NULL || !m_bSelected || m_pWndInPlace != NULL)
        return FALSE;
    // An override of CreateEdit may run a program's code, which may delete
    // this appointment or destroy the planner.
    CRAZPSenderGuard guard(m_liveMark);
    guard.Watch(pWndParent);
    CEdit* pEdit = NULL;
    if (!RAZPNotify(guard, [&] { pEdit = CreateEdit(pWndParent); }) || pEdit == NULL)
        return FALSE;
    // Reached just when the appointment and the parent are both still there, as the guard watches
    // the two.
    pEdit->SetWindowText(m_strDescription.Get());
    return TRUE;
}

CEdit* CRAZPAppointment::CreateEdit(CWnd* pWndParent)
{
    if (m_pWndInPlace != NULL || pWndParent == NULL || pWndParent->GetSafeHwnd() == NULL)
        return NULL;
    XLayoutState& layout = Layout();
    DWORD dwStyle = ES_AUTOHSCROLL;
    CRAZPPlannerManagerCtrl* pPlanner = DYNAMIC_DOWNCAST(CRAZPPlannerManagerCtrl, pWndParent);
    // An edit area taller than one row gets a multi-line edit; otherwise the edit has one line
    // that scrolls sideways.
    if (pPlanner != NULL && pPlanner->GetCurrentView()->GetRowHeight() < layout.m_rectEdit.Height())
        dwStyle = ES_MULTILINE | ES_AUTOVSCROLL;
    CRAZPAppointmentEdit* pEdit = new CRAZPAppointmentEdit(this);
    if (!pEdit->Create(WS_CHILD | WS_VISIBLE | dwStyle, layout.m_rectEdit, pWndParent, nEditID))
    {
        delete pEdit;
        return NULL;
    }
    // Stored before the messages below: if setting the focus leads to its loss again, EndEdit has
    // to find the edit.
    m_pWndInPlace = pEdit;
    HFONT hFont = (HFONT)pWndParent->SendMessage(WM_GETFONT);
    // last act: the edit this code just made, whose WM_SETFONT is the system edit's own
    pEdit->SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
    pEdit->SetFocus();
    return pEdit;
}

void CRAZPAppointment::DestroyEdit()
{
    CRAZPAppointmentEdit* pEdit = m_pWndInPlace;
    if (pEdit == NULL)
        return;
    // Cleared before Retire, so that an EndEdit reached while the window is being destroyed finds
    // no edit and returns at once.
    m_pWndInPlace = NULL;
    pEdit->Retire();
}

BOOL CRAZPAppointment::EndEdit(BOOL bCancel)
{
    // The flag stops a second ending from within the first: the update notice below can move the
    // focus, and the edit's OnKillFocus then calls this again.
    if (m_pWndInPlace == NULL || m_bEndingEdit)
        return FALSE;
    HWND hWndEdit = m_pWndInPlace->GetSafeHwnd();
    // Taken now, because the window is gone by the time the parent is redrawn and given the focus.
    CWnd* pParent = hWndEdit != NULL ? CWnd::FromHandle(::GetParent(hWndEdit)) : NULL;
    // The parent's handlers of the change may delete this appointment or
    // destroy the planner.
    CRAZPSenderGuard guard(m_liveMark);
    // The parent has its own guard, since a handler may end either one and leave the other alive,
    // and each part below needs just one of them.
    CRAZPSenderGuard guardParent(pParent);
    m_bEndingEdit = TRUE;
    if (!bCancel && hWndEdit != NULL)
    {
        CString strText;
        m_pWndInPlace->GetWindowText(strText);
        // An unchanged text sends no notice and does not turn an occurrence into an exception.
        if (strText.Compare(m_strDescription.Get()) != 0)
        {
            // Kept so that a refusal by the planner can be undone, both the text and the exception
            // mark.
            CString strOld = m_strDescription.Get();
            BOOL bException = m_bRecurrenceException;
            SetDescription(strText);
            if (m_bRecurrenceClone)
                m_bRecurrenceException = TRUE;
            CRAZPPlannerManagerCtrl* pPlanner = DYNAMIC_DOWNCAST(CRAZPPlannerManagerCtrl, pParent);
            BOOL bUpdated = TRUE;
            if (pPlanner != NULL &&
                RAZPNotify(guard, [&] { bUpdated = pPlanner->UpdateAppointment(this, m_dtStart, FALSE, FALSE); }) &&
                !bUpdated)
            {
                SetDescription(strOld);
                m_bRecurrenceException = bException;
            }
        }
    }
    // If the appointment was deleted by a handler, its destructor has dealt with the edit, and no
    // member may be touched here.
    if (guard.Lived())
    {
        m_bEndingEdit = FALSE;
        DestroyEdit();
    }
    if (guardParent.Lived() && pParent != NULL)
    {
        pParent->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        pParent->SetFocus();
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Geometry by date

CRAZPAppointmentDrawStructEx* CRAZPAppointment::FindDrawPiece(const CDateTime& date) const
{
    // NULL tells the callers to use the values of the single rectangle; it comes for a default
    // date, for an appointment without pieces and for a day not found among them.
    if (IsEmptyDate(date) || ReadLayout().m_DSDraw.IsEmpty())
        return NULL;
    return static_cast<CRAZPAppointmentDrawStructEx*>(ReadLayout().m_DSDraw.Find(date));
}

// Serves the screen and the print geometry alike. An appointment within one day has a single
// rectangle; one that spans days collects a piece per call, so the days have to be passed in
// order, and the map has to be emptied before a new layout.
void CRAZPAppointment::SetPieceRect(CRAZPAppointmentDSMap& map, CRect& rectSingle, const RECT& rect, const CDateTime& date)
{
    if (IsEmptyDate(date) || IsSameDay(m_dtStart, m_dtFinish))
    {
        rectSingle = rect;
        return;
    }
    BOOL bFirst = map.IsEmpty();
    BOOL bOnStart = IsSameDay(date, m_dtStart);
    BOOL bOnFinish = IsSameDay(date, m_dtFinish);
    CRAZPAppointmentDrawStruct* pDS = NULL;
    BOOL bDone = FALSE;
    // An appointment that ends at midnight has its visible end on the day before. From 3 May 22:00
    // to 4 May 00:00, the call for 3 May records the piece, enters 4 May with the same rectangle,
    // and sets the finish edge on the piece of 3 May.
    if (!m_bAllDay && m_dtFinish.GetHour() == 0 && m_dtFinish.GetMinute() == 0
        && (bOnFinish || date + OneDay() == m_dtFinish))
    {
        if (bFirst && !bOnFinish)
        {
            // The finish edge goes on this day's piece, grown over the next day.
            map.Add(date, rect);
            pDS = map.Find(date);
            if (pDS != NULL)
                map.Add(date + OneDay(), pDS->GetRect());
            bDone = TRUE;
        }
        // A first call for the finish day itself has no piece of the day
        // before; it records the day as it is.
        bOnFinish = TRUE;
    }
    if (!bDone)
    {
        map.Add(date, rect);
        pDS = map.Find(date);
    }
    if (pDS == NULL)
        return;
    // The border tells which ends can be dragged. For 3 May 10:00 to 5 May 12:00 the first piece
    // keeps its start edge, 4 May loses the finish edge and 5 May gets it. A first piece later
    // than the start day, as when the view begins in the middle, loses the start edge.
    int nBorder = pDS->GetBorder();
    if (bFirst)
    {
        if (!bOnStart)
            nBorder &= ~CRAZPAppointmentDrawStruct::BORDER_START;
        if (bOnFinish)
            nBorder |= CRAZPAppointmentDrawStruct::BORDER_FINISH;
    }
    else
    {
        if (bOnFinish)
            nBorder |= CRAZPAppointmentDrawStruct::BORDER_FINISH;
        else
            nBorder &= ~CRAZPAppointmentDrawStruct::BORDER_FINISH;
    }
    pDS->SetBorder(nBorder);
}

void CRAZPAppointment::SetDrawRect(const RECT& rect, const CDateTime& date)
{
    XLayoutState& layout = Layout();
    SetPieceRect(layout.m_DSDraw, layout.m_rectDraw, rect, date);
}

const CRect& CRAZPAppointment::GetDrawRect(const CDateTime& date) const
{
    CRAZPAppointmentDrawStructEx* pDS = FindDrawPiece(date);
    return pDS != NULL ? pDS->GetRect() : ReadLayout().m_rectDraw;
}

BOOL CRAZPAppointment::IsVisibleDraw(const CDateTime& date) const
{
    CRAZPAppointmentDrawStructEx* pDS = FindDrawPiece(date);
    return pDS != NULL ? pDS->IsVisible() : ReadLayout().m_bVisibleDraw;
}

void CRAZPAppointment::SetVisibleDraw(BOOL bVisible, const CDateTime& date)
{
    XLayoutState& layout = Layout();
    // With pieces and a date the call concerns that day alone, and a day without a piece is
    // ignored; the flag of the single rectangle stays as it is.
    if (!IsEmptyDate(date) && !layout.m_DSDraw.IsEmpty())
    {
        CRAZPAppointmentDrawStruct* pDS = layout.m_DSDraw.Find(date);
        if (pDS != NULL)
            pDS->SetVisible(bVisible);
        return;
    }
    layout.m_bVisibleDraw = bVisible;
}

BOOL CRAZPAppointment::IsTextTruncated(const CDateTime& date) const
{
    CRAZPAppointmentDrawStructEx* pDS = FindDrawPiece(date);
    return pDS != NULL ? pDS->IsTextTruncated() : ReadLayout().m_bTextTruncated;
}

const CRect& CRAZPAppointment::GetEditRect(const CDateTime& date) const
{
    CRAZPAppointmentDrawStructEx* pDS = FindDrawPiece(date);
    return pDS != NULL ? pDS->GetEditRect() : ReadLayout().m_rectEdit;
}

const CRect& CRAZPAppointment::GetTextRect(const CDateTime& date) const
{
    CRAZPAppointmentDrawStructEx* pDS = FindDrawPiece(date);
    return pDS != NULL ? pDS->GetTextRect() : ReadLayout().m_rectText;
}

BOOL CRAZPAppointment::PtInDrawRect(const POINT& point) const
{
    const XLayoutState& layout = ReadLayout();
    // Once there are pieces they alone decide, as the single rectangle may be left from an earlier
    // layout.
    if (!layout.m_DSDraw.IsEmpty())
        return layout.m_DSDraw.PtInDrawRect(point);
    return layout.m_bVisibleDraw && layout.m_rectDraw.PtInRect(point);
}

BOOL CRAZPAppointment::PtInTextRect(const POINT& point) const
{
    const XLayoutState& layout = ReadLayout();
    if (!layout.m_DSDraw.IsEmpty())
        return layout.m_DSDraw.PtInTextRect(point);
    return layout.m_bVisibleDraw && layout.m_rectText.PtInRect(point);
}

void CRAZPAppointment::ResetDraw()
{
    XLayoutState& layout = Layout();
    layout.m_rectDraw.SetRectEmpty();
    layout.m_rectEdit.SetRectEmpty();
    layout.m_rectText.SetRectEmpty();
    // Hidden until the next layout shows it again, unlike after Reset, where a new appointment
    // counts as visible.
    layout.m_bVisibleDraw = FALSE;
    layout.m_bTextTruncated = FALSE;
    layout.m_DSDraw.RemoveAll();
}

void CRAZPAppointment::SetPrintRect(const RECT& rect, const CDateTime& date)
{
    XLayoutState& layout = Layout();
    // Print geometry is stored apart from that of the screen, so printing does not disturb what
    // the window shows and hit-tests.
    SetPieceRect(layout.m_DSPrint, layout.m_rectPrint, rect, date);
}

const CRect& CRAZPAppointment::GetPrintRect(const CDateTime& date) const
{
    const XLayoutState& layout = ReadLayout();
    CRAZPAppointmentDrawStruct* pDS = (!IsEmptyDate(date) && !layout.m_DSPrint.IsEmpty()) ? layout.m_DSPrint.Find(date) : NULL;
    return pDS != NULL ? pDS->GetRect() : layout.m_rectPrint;
}

BOOL CRAZPAppointment::IsVisiblePrint(const CDateTime& date) const
{
    const XLayoutState& layout = ReadLayout();
    CRAZPAppointmentDrawStruct* pDS = (!IsEmptyDate(date) && !layout.m_DSPrint.IsEmpty()) ? layout.m_DSPrint.Find(date) : NULL;
    return pDS != NULL ? pDS->IsVisible() : layout.m_bVisiblePrint;
}

void CRAZPAppointment::SetVisiblePrint(BOOL bVisible, const CDateTime& date)
{
    XLayoutState& layout = Layout();
    if (!IsEmptyDate(date) && !layout.m_DSPrint.IsEmpty())
    {
        CRAZPAppointmentDrawStruct* pDS = layout.m_DSPrint.Find(date);
        if (pDS != NULL)
            pDS->SetVisible(bVisible);
        return;
    }
    layout.m_bVisiblePrint = bVisible;
}

void CRAZPAppointment::ResetPrint()
{
    // Empties the print geometry alone; as with ResetDraw, the appointment stays hidden there
    // until SetVisiblePrint or new pieces show it.
    XLayoutState& layout = Layout();
    layout.m_rectPrint.SetRectEmpty();
    layout.m_bVisiblePrint = FALSE;
    layout.m_DSPrint.RemoveAll();
}
