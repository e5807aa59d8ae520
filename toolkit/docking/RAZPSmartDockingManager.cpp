// Smart-docking manager (see RAZPSmartDockingManager.h).
#include "RAZPSmartDockingManager.h"
#include "RAZPBaseControlBar.h"
#include "RAZPMiniFrameWnd.h"

// Runs the docking markers of one frame through a drag. Create builds the marker windows once,
// SetOuterRect stores the area in screen coordinates, Start places and shows the side markers for
// the dragged window, and Stop hides everything again. In between, OnMouseMove records the marker
// under the cursor in m_nHighlighted, which ShowPlaceMarker and IsOnCentralGroup then read. Two
// flags are kept apart: m_bShown for the markers as a whole and m_bCentralGroupShown for the
// group, so that hiding the markers for a while does not forget that the group was wanted.
CRAZPSmartDockingManager::CRAZPSmartDockingManager()
    : m_bStarted(FALSE), m_bCreated(FALSE), m_bShown(FALSE), m_bCentralGroupShown(FALSE),
      m_nHighlighted(RAZP_SDM_NONE), m_pwndOwner(NULL), m_hwndDragged(NULL),
      m_dwEnabledAlignment(CBRS_ALIGN_ANY), m_pCentralGroup(NULL), m_hwndGroupTarget(NULL)
{
    m_rectOuter.SetRectEmpty();
    for (CRAZPSmartDockingMarker*& p : m_arMarkers)
        p = NULL;
    for (CRAZPSmartDockingMarker*& p : m_arCentralMarkers)
        p = NULL;
}

CRAZPSmartDockingManager::~CRAZPSmartDockingManager()
{
    Destroy();
}

// A repeated call begins with Destroy, so the earlier markers are not leaked. A marker or group
// that could not be made leaves NULL in its slot, which the loops elsewhere skip.
void CRAZPSmartDockingManager::Create(CWnd* pwndOwner, CRuntimeClass* prtMarker,
                                      CRuntimeClass* prtCentralGroup)
{
    Destroy();
    // CreateObject returns a plain CObject pointer that is cast below without a check, so a class
    // not derived from the expected one is replaced by the default here.
    if (prtMarker == NULL || !prtMarker->IsDerivedFrom(RUNTIME_CLASS(CRAZPSmartDockingMarker)))
        prtMarker = RUNTIME_CLASS(CRAZPSmartDockingMarker);
    if (prtCentralGroup == NULL || !prtCentralGroup->IsDerivedFrom(RUNTIME_CLASS(CRAZPSDCentralGroup)))
        prtCentralGroup = RUNTIME_CLASS(CRAZPSDCentralGroup);

    m_pCentralGroup = (CRAZPSDCentralGroup*)prtCentralGroup->CreateObject();
    for (int i = 0; i < 4; i++)
    {
        m_arMarkers[i] = (CRAZPSmartDockingMarker*)prtMarker->CreateObject();
        if (m_arMarkers[i] != NULL)
            m_arMarkers[i]->Create(i, pwndOwner);
    }
    if (m_pCentralGroup != NULL)
    {
        m_pCentralGroup->Create(pwndOwner);
        for (int i = 0; i < 5; i++)
            m_arCentralMarkers[i] = m_pCentralGroup->GetMarker(RAZP_SDM_CENTRAL_LEFT + i);
    }
    m_pwndOwner = pwndOwner;
    m_wndPlaceMarker.Create(pwndOwner);
    m_bCreated = TRUE;
}

// Stop goes first, while the markers it switches off are still alive. Each pointer is cleared
// after its delete, so a second call, such as the one from the destructor, finds nothing left to
// free.
void CRAZPSmartDockingManager::Destroy()
{
    Stop();
    for (CRAZPSmartDockingMarker*& p : m_arMarkers)
    {
        delete p;
        p = NULL;
    }
    // These pointers are only cleared, not deleted: the markers are members of the group and go
    // with it below.
    for (CRAZPSmartDockingMarker*& p : m_arCentralMarkers)
        p = NULL;
    if (m_pCentralGroup != NULL)
    {
        m_pCentralGroup->Destroy();
        delete m_pCentralGroup;
        m_pCentralGroup = NULL;
    }
    if (m_wndPlaceMarker.GetSafeHwnd() != NULL)
        m_wndPlaceMarker.DestroyWindow();
    m_bCreated = FALSE;
}

CRAZPSmartDockingMarker* CRAZPSmartDockingManager::GetMarker(int nIndex) const
{
    if (nIndex >= RAZP_SDM_LEFT && nIndex <= RAZP_SDM_BOTTOM)
        return m_arMarkers[nIndex];
    // The central markers sit in their own array from 0, so index 6 is slot 6 - 4 = 2 and the tab
    // marker, 8, is slot 4.
    if (nIndex >= RAZP_SDM_CENTRAL_LEFT && nIndex <= RAZP_SDM_CENTRAL_TAB)
        return m_arCentralMarkers[nIndex - RAZP_SDM_CENTRAL_LEFT];
    return NULL;
}

void CRAZPSmartDockingManager::SetOuterRect(const CRect& rectOuter)
{
    m_rectOuter = rectOuter;
    // The conversion needs the owner's window, so Create has to come first; without an owner the
    // rectangle is stored as given.
    if (m_pwndOwner != NULL && m_pwndOwner->GetSafeHwnd() != NULL)
        m_pwndOwner->ClientToScreen(m_rectOuter);
    if (!m_bStarted)
        return;
    for (int i = 0; i < 4; i++)
    {
        if (m_arMarkers[i] == NULL)
            continue;
        m_arMarkers[i]->Place(m_rectOuter);
        if (m_dwEnabledAlignment & RAZPSmartDockingMarkerSide(i))
            m_arMarkers[i]->Show(TRUE);
    }
    if (m_pCentralGroup != NULL)
        m_pCentralGroup->Move(m_rectOuter, -1);
}

void CRAZPSmartDockingManager::Start(CWnd* pDraggedWnd)
{
    if (!m_bCreated || m_bStarted)
        return;
    // The handle is kept rather than the pointer, so that SendCancelMode can ask with IsWindow
    // whether the dragged window still exists.
    m_hwndDragged = pDraggedWnd != NULL ? pDraggedWnd->GetSafeHwnd() : NULL;
    m_wndPlaceMarker.SetDockingWnd(pDraggedWnd);
    m_nHighlighted = RAZP_SDM_NONE;
    m_hwndGroupTarget = NULL;

    // All four sides are allowed unless the dragged window is a mini frame that gives a single
    // bar; then that bar's own sides apply. The mask drops any other bits of its alignment value.
    m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    CRAZPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, pDraggedWnd);
    if (pMiniFrame != NULL)
    {
        CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, pMiniFrame->GetSingleVisibleBar());
        if (pBar != NULL)
            m_dwEnabledAlignment = pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY;
    }
    for (int i = 0; i < 4; i++)
    {
        CRAZPSmartDockingMarker* pMarker = m_arMarkers[i];
        if (pMarker == NULL)
            continue;
        pMarker->Place(m_rectOuter);
        // A side that is not allowed stays hidden, and IsPtIn is FALSE for a hidden window, so
        // OnMouseMove cannot highlight it.
        if (m_dwEnabledAlignment & RAZPSmartDockingMarkerSide(i))
            pMarker->Show(TRUE);
    }
    m_bShown = TRUE;
    m_bCentralGroupShown = FALSE;
    m_bStarted = TRUE;
}

void CRAZPSmartDockingManager::Stop()
{
    if (!m_bStarted)
        return;
    m_nHighlighted = RAZP_SDM_NONE;
    m_wndPlaceMarker.Hide();
    for (CRAZPSmartDockingMarker* pMarker : m_arMarkers)
    {
        if (pMarker == NULL)
            continue;
        pMarker->Highlight(FALSE);
        pMarker->Show(FALSE);
    }
    if (m_pCentralGroup != NULL)
    {
        for (CRAZPSmartDockingMarker* pMarker : m_arCentralMarkers)
            if (pMarker != NULL)
                pMarker->Highlight(FALSE);
        m_pCentralGroup->Show(FALSE);
    }
    m_bCentralGroupShown = FALSE;
    m_hwndGroupTarget = NULL;
    m_bStarted = FALSE;
}

void CRAZPSmartDockingManager::SetCentralGroupTarget(CWnd* pTarget)
{
    m_hwndGroupTarget = pTarget != NULL ? pTarget->GetSafeHwnd() : NULL;
}

CRAZPBaseControlBar* CRAZPSmartDockingManager::GetCentralGroupTarget() const
{
    // The pane may have been destroyed since the target was set. FromHandlePermanent makes no
    // temporary object, so a window without a permanent CWnd gives NULL, as does one that is no
    // control bar.
    if (m_hwndGroupTarget == NULL || !::IsWindow(m_hwndGroupTarget))
        return NULL;
    return DYNAMIC_DOWNCAST(CRAZPBaseControlBar, CWnd::FromHandlePermanent(m_hwndGroupTarget));
}

BOOL CRAZPSmartDockingManager::IsOnCentralGroup() const
{
    return IsStarted() && m_bShown && m_bCentralGroupShown && m_nHighlighted >= RAZP_SDM_CENTRAL_LEFT &&
           m_nHighlighted <= RAZP_SDM_CENTRAL_TAB;
}

// Recomputes the hit from nothing on each call. Indexes run downwards, so a central marker wins
// over a side marker at the same point, and the first hit stops further hits while the loop goes
// on to switch the others off.
void CRAZPSmartDockingManager::OnMouseMove(CPoint point)
{
    if (!m_bStarted)
        return;
    m_nHighlighted = RAZP_SDM_NONE;
    const BOOL bCentreTab = m_pCentralGroup != NULL && m_pCentralGroup->IsCentreTabOn();
    for (int i = bCentreTab ? RAZP_SDM_CENTRAL_TAB : RAZP_SDM_CENTRAL_BOTTOM; i >= RAZP_SDM_LEFT; i--)
    {
        CRAZPSmartDockingMarker* pMarker = GetMarker(i);
        if (pMarker == NULL)
            continue;
        if (m_nHighlighted == RAZP_SDM_NONE && pMarker->IsPtIn(point))
        {
            m_nHighlighted = i;
            pMarker->Highlight(TRUE);
        }
        else
            pMarker->Highlight(FALSE);
    }
    // With the centre tab off the loop starts below the tab marker, so a highlight left from an
    // earlier move is cleared here.
    if (!bCentreTab && m_arCentralMarkers[4] != NULL)
        m_arCentralMarkers[4]->Highlight(FALSE);
}

// Hides or brings back the markers during a drag without ending it. m_bCentralGroupShown is left
// alone, so the group returns with the side markers if it was showing before.
void CRAZPSmartDockingManager::ShowMarkers(BOOL bShow)
{
    if (!m_bStarted || m_bShown == bShow)
        return;
    if (m_bCentralGroupShown && m_pCentralGroup != NULL)
        m_pCentralGroup->Show(bShow);
    for (int i = 0; i < 4; i++)
        if (m_arMarkers[i] != NULL && (m_dwEnabledAlignment & RAZPSmartDockingMarkerSide(i)))
            m_arMarkers[i]->Show(bShow);
    m_bShown = bShow;
    // A tabbed place marker stays, since ShowTabbedPlaceMarker does not depend on the markers
    // being shown.
    if (!bShow && !m_wndPlaceMarker.IsTabbed())
        m_wndPlaceMarker.Hide();
}

// The tab marker is not touched here; it follows nCentreTab in the group's Move. The callers check
// m_pCentralGroup before they call.
void CRAZPSmartDockingManager::EnableCentralMarkers(DWORD dwEnabledAlignment, BOOL bRedraw)
{
    BOOL bChanged = FALSE;
    for (int i = RAZP_SDM_CENTRAL_LEFT; i <= RAZP_SDM_CENTRAL_BOTTOM; i++)
    {
        CRAZPSDCentralGroupMarker* pMarker = m_pCentralGroup->GetMarker(i);
        const BOOL bEnable = (dwEnabledAlignment & RAZPSmartDockingMarkerSide(i)) != 0;
        if (pMarker != NULL && (pMarker->IsVisible() != FALSE) != bEnable)
        {
            pMarker->SetVisible(bEnable, FALSE);
            bChanged = TRUE;
        }
    }
    // Redrawn only when a marker changed: the move loop asks on every move.
    if (bChanged && bRedraw && m_pCentralGroup->m_Wnd.GetSafeHwnd() != NULL)
        m_pCentralGroup->m_Wnd.RedrawWindow();
}

void CRAZPSmartDockingManager::ShowCentralGroup(BOOL bShow, DWORD dwEnabledAlignment)
{
    if (m_bStarted && m_pCentralGroup != NULL && m_bShown && m_bCentralGroupShown != bShow)
    {
        EnableCentralMarkers(dwEnabledAlignment, TRUE);
        m_pCentralGroup->Show(bShow);
    }
    // Recorded even when nothing was shown above: while the markers are hidden this is the wish
    // that ShowMarkers carries out later.
    m_bCentralGroupShown = bShow;
}

BOOL CRAZPSmartDockingManager::MoveCentralGroup(const CRect& rect, int nCentreTab, DWORD dwEnabledAlignment)
{
    if (!m_bStarted || m_pCentralGroup == NULL || m_pCentralGroup->m_Wnd.GetSafeHwnd() == NULL)
        return FALSE;
    CRect rectWnd;
    m_pCentralGroup->m_Wnd.GetWindowRect(rectWnd);
    if (rect == rectWnd)
        return FALSE;
    EnableCentralMarkers(dwEnabledAlignment, TRUE);
    // Centred on a pane along an edge the group may cover that edge's side
    // marker, which would take the mouse no more: the group steps aside.
    CRect rectGroup(RAZPCentredPosition(rect, rectWnd.Size()), rectWnd.Size());
    // Example: a group at x 10 to 110 meets a left marker at x 10 to 40 and shifts by 40 - 10 =
    // 30, to x 40 to 140. Edges that only touch do not intersect, so the shift is just enough.
    // Each later side tests the rectangle as already shifted.
    for (int i = RAZP_SDM_LEFT; i <= RAZP_SDM_BOTTOM; i++)
    {
        CRAZPSmartDockingMarker* pMarker = m_arMarkers[i];
        if (pMarker == NULL || pMarker->m_wndBmp.GetSafeHwnd() == NULL ||
            (m_dwEnabledAlignment & RAZPSmartDockingMarkerSide(i)) == 0)
            continue;
        CRect rectMarker, rectBoth;
        pMarker->m_wndBmp.GetWindowRect(rectMarker);
        if (!rectBoth.IntersectRect(rectGroup, rectMarker))
            continue;
        switch (i)
        {
        case RAZP_SDM_LEFT:
            rectGroup.OffsetRect(rectMarker.right - rectGroup.left, 0);
            break;
        case RAZP_SDM_RIGHT:
            rectGroup.OffsetRect(rectMarker.left - rectGroup.right, 0);
            break;
        case RAZP_SDM_TOP:
            rectGroup.OffsetRect(0, rectMarker.bottom - rectGroup.top);
            break;
        default:
            rectGroup.OffsetRect(0, rectMarker.top - rectGroup.bottom);
            break;
        }
    }
    // The rectangle has the size of the group, so centring on it lands exactly there.
    const BOOL bMoved = m_pCentralGroup->Move(rectGroup, nCentreTab);
    // The markers have moved away from the point last tested, so the old hit is void until the
    // next OnMouseMove.
    if (bMoved)
        m_nHighlighted = RAZP_SDM_NONE;
    return bMoved;
}

void CRAZPSmartDockingManager::ShowPlaceMarker(const CRect& rect)
{
    // Needs a highlighted marker, so OnMouseMove has to run first, and again after a
    // MoveCentralGroup that moved the group.
    if (m_bStarted && m_bShown && m_nHighlighted != RAZP_SDM_NONE)
        m_wndPlaceMarker.ShowAt(rect);
}

void CRAZPSmartDockingManager::ShowTabbedPlaceMarker(const CRect& rectBody, int nTabOffset, int nTabWidth,
                                                     int nTabHeight)
{
    if (m_bStarted)
        m_wndPlaceMarker.ShowTabbedAt(rectBody, nTabOffset, nTabWidth, nTabHeight);
}

void CRAZPSmartDockingManager::OnDraggedWindowMoved()
{
    if (m_bStarted)
        m_wndPlaceMarker.UpdateShape();
}

void CRAZPSmartDockingManager::HidePlaceMarker(BOOL bUpdate)
{
    if (m_bStarted)
        m_wndPlaceMarker.Hide(bUpdate);
}

// Only windows are hidden and no flag changes. ShowMarkers(TRUE) would therefore return at once
// after this, as m_bShown is still set.
void CRAZPSmartDockingManager::HideMarkerWindows()
{
    if (!m_bStarted)
        return;
    m_wndPlaceMarker.Hide(FALSE);
    for (CRAZPSmartDockingMarker* pMarker : m_arMarkers)
        if (pMarker != NULL)
            pMarker->Show(FALSE);
    if (m_pCentralGroup != NULL)
        m_pCentralGroup->Show(FALSE);
}

void CRAZPSmartDockingManager::SendCancelMode()
{
    // SendMessage returns only after the dragged window has handled the message.
    if (m_bStarted && ::IsWindow(m_hwndDragged))
        ::SendMessage(m_hwndDragged, WM_CANCELMODE, 0, 0);
}
