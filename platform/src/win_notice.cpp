// Guards that tell whether a notice's sender outlived its handler, and the
// sending helpers built on them.
#include "afxnotice.h"

namespace {
// Called by AfxProbeNotice when the guarded sender still lives; NULL turns probing off.
AFX_NOTICE_PROBE s_pfnNoticeProbe = NULL;
}

// Puts the watch at the head of the mark's list. The node belongs to the guard, so nothing is
// allocated here. It must not be in a list already, because its old neighbours would go on
// pointing at it.
void CLiveMark::Link(Watch& watch) const
{
    watch.pMark = this;
    watch.pPrev = nullptr;
    watch.pNext = m_pFirstWatch;
    if (m_pFirstWatch != nullptr)
        m_pFirstWatch->pPrev = &watch;
    m_pFirstWatch = &watch;
}

// Takes a watch out without walking the list. A null pMark means it is in no list, so a guard that
// outlives a cleared mark can still unlink without touching that mark.
void CLiveMark::Unlink(Watch& watch)
{
    if (watch.pMark == nullptr)
        return;
    if (watch.pPrev != nullptr)
        watch.pPrev->pNext = watch.pNext;
    else
        watch.pMark->m_pFirstWatch = watch.pNext;
    if (watch.pNext != nullptr)
        watch.pNext->pPrev = watch.pPrev;
    watch.pMark = nullptr;
    watch.pPrev = watch.pNext = nullptr;
}

// Nulls pMark in every watch, which is how Lived learns that the mark is gone. The next pointer is
// read before the node is reset.
void CLiveMark::Clear()
{
    Watch* pWatch = m_pFirstWatch;
    m_pFirstWatch = nullptr;
    while (pWatch != nullptr)
    {
        Watch* pNext = pWatch->pNext;
        pWatch->pMark = nullptr;
        pWatch->pPrev = pWatch->pNext = nullptr;
        pWatch = pNext;
    }
}

CNoticeGuard::~CNoticeGuard()
{
    for (int i = 0; i < m_nMarks; i++)
        CLiveMark::Unlink(m_marks[i]);
}

CNoticeGuard& CNoticeGuard::Watch(const CWnd* pWnd)
{
    const HWND hWnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    // A NULL or windowless pWnd adds nothing, so Lived will not report on it.
    if (hWnd == NULL)
        return *this;
    if (m_nWindows == kMaxWatched)
    {
        // A window that cannot be recorded cannot be checked either, so from here on Lived returns
        // FALSE.
        m_bOverflow = TRUE;
        return *this;
    }
    m_windows[m_nWindows].pWnd = pWnd;
    m_windows[m_nWindows].hWnd = hWnd;
    m_nWindows++;
    return *this;
}

CNoticeGuard& CNoticeGuard::Watch(const CLiveMark& mark)
{
    if (m_nMarks == kMaxWatched)
    {
        m_bOverflow = TRUE;
        return *this;
    }
    mark.Link(m_marks[m_nMarks++]);
    return *this;
}

BOOL CNoticeGuard::Lived() const
{
    if (m_bOverflow)
        return FALSE;
    for (int i = 0; i < m_nWindows; i++)
    {
        const HWND hWnd = m_windows[i].hWnd;
        // IsWindow alone is not enough, since Windows may reuse a handle for another window. The
        // stored pointer is only compared, not dereferenced, as its object may be gone.
        if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != m_windows[i].pWnd)
            return FALSE;
    }
    for (int i = 0; i < m_nMarks; i++)
        if (m_marks[i].pMark == nullptr)
            return FALSE;
    return TRUE;
}

const CWnd* CNoticeGuard::GetSenderWnd() const
{
    if (m_nWindows == 0)
        return NULL;
    // The window watched first counts as the sender.
    const HWND hWnd = m_windows[0].hWnd;
    return ::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == m_windows[0].pWnd ? m_windows[0].pWnd : NULL;
}

AFX_NOTICE_PROBE AfxSetNoticeProbe(AFX_NOTICE_PROBE pfnProbe)
{
    const AFX_NOTICE_PROBE pfnOld = s_pfnNoticeProbe;
    s_pfnNoticeProbe = pfnProbe;
    return pfnOld;
}

void AfxProbeNotice(const CNoticeGuard& guard, const char* pszFile, int nLine)
{
    // A probe acts as a handler of a notice that reached it would; a sender
    // the real handler already destroyed has nothing left to act on.
    if (s_pfnNoticeProbe != NULL && guard.Lived())
        s_pfnNoticeProbe(pszFile, nLine, guard);
}

// A request to paint or to stop and start redrawing tells of nothing the
// user did: a probe does not act at it.
static BOOL IsDrawingRequest(UINT nMsg)
{
    switch (nMsg)
    {
    case WM_SETREDRAW:
    case WM_NCPAINT:
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_PRINT:
    case WM_PRINTCLIENT:
        return TRUE;
    default:
        // The WM_CTLCOLOR messages have consecutive numbers, so one range test covers them.
        return nMsg >= WM_CTLCOLORMSGBOX && nMsg <= WM_CTLCOLORSTATIC;
    }
}

BOOL AfxSendNotice(const CNoticeGuard& guard, HWND hwndTo, UINT nMsg, WPARAM wParam, LPARAM lParam,
                    LRESULT* pResult, const char* pszFile, int nLine)
{
    const LRESULT lResult = hwndTo != NULL && ::IsWindow(hwndTo) ? ::SendMessage(hwndTo, nMsg, wParam, lParam) : 0;
    // The result is 0 without a live target. It is stored even if the handler destroyed the
    // sender, so pResult must not point into the sender.
    if (pResult != NULL)
        *pResult = lResult;
    if (!IsDrawingRequest(nMsg))
        AfxProbeNotice(guard, pszFile, nLine);
    return guard.Lived();
}

BOOL AfxSendNotice(const CNoticeGuard& guard, const CWnd* pWndTo, UINT nMsg, WPARAM wParam, LPARAM lParam,
                    LRESULT* pResult, const char* pszFile, int nLine)
{
    return AfxSendNotice(guard, pWndTo != NULL ? pWndTo->GetSafeHwnd() : NULL, nMsg, wParam, lParam, pResult,
                          pszFile, nLine);
}
