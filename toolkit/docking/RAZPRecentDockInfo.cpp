// Remembered dock positions of a control bar (see RAZPRecentDockInfo.h).
#include "RAZPRecentDockInfo.h"
#include "RAZPDockingState.h"
#include "RAZPGlobalData.h"
#include "RAZPDockingControlBar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPSlider.h"

// Keeps two remembered places for a bar, one docked and one floating, so that it can return to
// either. StoreDockInfo writes one of the two according to where the pane is now, which leaves the
// other intact for a later return. SetInfo and the assignment pass places between records, and the
// node references travel inside the container parts. Windows are remembered as plain handles that
// may outlive their window, so a handle is tested before use, as GetRecentSlider does for the
// slider.
CRAZPRecentDockInfo::CRAZPRecentDockInfo(CRAZPControlBar* pBar)
    : m_rectLastFloating(10, 10, 110, 110), m_bFloatRectKnown(FALSE), m_rectCreatedFloating(10, 10, 110, 110),
      m_dwLastAlignment(CBRS_ALIGN_LEFT),
      m_nLastRowIndex(0), m_hLastDockBar(NULL), m_pLastRow(NULL),
      m_rectLastDocked(0, 0, 30, 30), m_hLastDefaultSlider(NULL), m_hLastMiniFrame(NULL),
      m_pBar(pBar)
{
}

CRAZPRecentDockInfo::~CRAZPRecentDockInfo()
{
}

CRAZPRecentDockInfo& CRAZPRecentDockInfo::operator=(const CRAZPRecentDockInfo& src)
{
    if (this != &src)
    {
        m_rectLastFloating = src.m_rectLastFloating;
        m_bFloatRectKnown = src.m_bFloatRectKnown;
        m_rectCreatedFloating = src.m_rectCreatedFloating;
        m_dwLastAlignment = src.m_dwLastAlignment;
        m_nLastRowIndex = src.m_nLastRowIndex;
        m_hLastDockBar = src.m_hLastDockBar;
        m_pLastRow = src.m_pLastRow;
        m_rectLastDocked = src.m_rectLastDocked;
        m_hLastDefaultSlider = src.m_hLastDefaultSlider;
        m_hLastMiniFrame = src.m_hLastMiniFrame;
        // The parts reference the nodes they take, so either record can be destroyed first.
        m_dockedPart = src.m_dockedPart;
        m_floatingPart = src.m_floatingPart;
    }
    return *this;
}

void CRAZPRecentDockInfo::StoreDockInfo(CRAZPBarContainer* pRecentContainer, CRAZPDockingControlBar* pTabbedBar)
{
    CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, m_pBar);
    if (pPane == NULL || pPane->GetSafeHwnd() == NULL)
        return;
    CRAZPSlider* pSlider = pTabbedBar != NULL ? pTabbedBar->GetDefaultSlider() : pPane->GetDefaultSlider();

    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    // Floating is tested first: the slider found above matters only to a pane outside a mini
    // frame.
    if (pMiniFrame != NULL)
    {
        const HWND hwndPrevious = m_hLastMiniFrame;
        m_hLastMiniFrame = pMiniFrame->GetSafeHwnd();
        m_floatingPart.StoreDockInfo(pRecentContainer, pPane, pTabbedBar);
        // The part has just stored a screen rectangle. In client coordinates it stays right when
        // the frame is moved.
        pMiniFrame->ScreenToClient(m_floatingPart.m_rectLastPane);
        pMiniFrame->GetWindowRect(m_rectLastFloating);
        m_bFloatRectKnown = TRUE;
        // The check is posted, not sent, so the former frame handles it after this record is
        // complete.
        if (hwndPrevious != NULL && hwndPrevious != m_hLastMiniFrame && ::IsWindow(hwndPrevious))
            ::PostMessage(hwndPrevious, RAZPMSG_CHECKEMPTYMINIFRAME, 0, 0);
        return;
    }
    if (pSlider != NULL)
    {
        m_dockedPart.StoreDockInfo(pRecentContainer, pPane, pTabbedBar);
        CFrameWnd* pSite = pPane->GetDockSite();
        if (pSite != NULL && pSite->GetSafeHwnd() != NULL)
            pSite->ScreenToClient(m_dockedPart.m_rectLastPane);
        m_rectLastDocked = m_dockedPart.m_rectLastPane;
        m_hLastDefaultSlider = pSlider->GetSafeHwnd();
        m_dwLastAlignment = pSlider->GetCurrentAlignment();
        return;
    }
    // Neither floating nor beside a slider: the NULL container makes the floating part drop its
    // node references, while the docked part stays as it was.
    m_hLastMiniFrame = NULL;
    m_floatingPart.StoreDockInfo(NULL, pPane, NULL);
}

void CRAZPRecentDockInfo::SetInfo(BOOL bForSlider, CRAZPRecentDockInfo& srcInfo)
{
    if (bForSlider)
    {
        m_dwLastAlignment = srcInfo.m_dwLastAlignment;
        m_hLastDefaultSlider = srcInfo.m_hLastDefaultSlider;
        m_dockedPart.SetInfo(srcInfo.m_dockedPart);
    }
    else
    {
        m_rectLastFloating = srcInfo.m_rectLastFloating;
        m_bFloatRectKnown = srcInfo.m_bFloatRectKnown;
        m_rectCreatedFloating = srcInfo.m_rectCreatedFloating;
        m_hLastMiniFrame = srcInfo.m_hLastMiniFrame;
        m_floatingPart.SetInfo(srcInfo.m_floatingPart);
    }
}

// The target list is emptied before lst is read, so lst must not be the part's own list.
void CRAZPRecentDockInfo::SaveListOfRecentBars(CList<HWND, HWND>& lst, BOOL bDocked)
{
    CList<HWND, HWND>& lstPart = GetRecentListOfBars(bDocked);
    lstPart.RemoveAll();
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
        lstPart.AddTail(lst.GetNext(pos));
}

CRAZPSlider* CRAZPRecentDockInfo::GetRecentSlider()
{
    if (m_hLastDefaultSlider == NULL || !::IsWindow(m_hLastDefaultSlider))
        return NULL;
    // Windows may reuse the handle of a destroyed slider for another window, so the object behind
    // it must also be a permanent CWnd of the slider class.
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hLastDefaultSlider);
    return DYNAMIC_DOWNCAST(CRAZPSlider, pWnd);
}
