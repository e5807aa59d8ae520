// Ribbon panel popups: the bar that owns a panel copy (or a whole category)
// and routes painting, layout, mouse, keys, timers, tooltips, palette
// scrolling and command update to it; the popup window around it.
#include "RAZPRibbonPanelMenu.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonCategory.h"
#include "RAZPRibbonComboEdit.h"
#include "RAZPRibbonGallery.h"
#include "../core/RAZPGlobalData.h"
#include "../core/RAZPVisualManager.h"
#include "../core/RAZPMemDC.h"
#include "../core/RAZPSound.h"
#include "../core/RAZPToolTipCtrl.h"

// The popup shows one of two contents: a panel that the bar owns and deletes, or a category that
// it borrows from the ribbon and hands back on destruction. Most methods ask for the category
// first and the panel second. Window messages enter at OnWndMsg, which turns them into mouse,
// timer and scroll handlers; these pass the point on to the panel or category, and the results
// come back through OnChangeHighlighted and OnClickElement. Hover menus share two pointers, the
// button waiting to open and the button waiting to close, each with its own timer. Any of these
// calls can destroy the popup, so members may be touched afterwards only if RAZPNotify reports
// that the guarded object lived.
IMPLEMENT_DYNAMIC(CRAZPRibbonPanelMenuBar, CRAZPPopupMenuBar)
IMPLEMENT_DYNAMIC(CRAZPRibbonPanelMenu, CRAZPPopupMenu)

static const UINT nRibbonToolTipType = 0x200;

// Reads where the cursor is now, unlike RAZPMessageClientPos, which reads where it was when the
// message being handled was posted. Timers and tooltips need the former; mouse-leave handling and
// the sub-menu choice need the latter.
CPoint RAZPCursorClientPos(const CWnd* pWnd)
{
    CPoint pt;
    // present state: a tooltip asks for the element the cursor rests on
    // when its tip comes up.
    ::GetCursorPos(&pt);
    pWnd->ScreenToClient(&pt);
    return pt;
}

CPoint RAZPMessageClientPos(const CWnd* pWnd)
{
    const DWORD dwPos = ::GetMessagePos();
    // The casts to short keep the sign. On a monitor left of the primary one a low word of 0xFFF6
    // must become -10, not 65526.
    CPoint pt((short)LOWORD(dwPos), (short)HIWORD(dwPos));
    pWnd->ScreenToClient(&pt);
    return pt;
}

// Windows drops a leave request once it has sent WM_MOUSELEAVE, so it has to be made again each
// time the mouse comes in. The bar keeps m_bTracked to know when that is due.
BOOL RAZPTrackRibbonMouseLeave(const CWnd* pWnd)
{
    TRACKMOUSEEVENT tme = {};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = pWnd->GetSafeHwnd();
    return RAZPTrackMouseLeave(&tme);
}

// Fills in the text for a TTN_NEEDTEXT notification and returns TRUE only if there is some. A
// point that hits no element arrives here as a NULL pHit and gives no tip.
BOOL RAZPAnswerRibbonToolTip(NMHDR* pNMH, CToolTipCtrl* pToolTip, CRAZPBaseRibbonElement* pHit)
{
    if (pNMH == NULL || pHit == NULL)
        return FALSE;
    // The text must outlive the notification.
    static CString strTip;
    // One buffer serves every call, so the pointer handed out holds its text only until the next
    // tip is asked for.
    strTip = pHit->GetToolTipText();
    if (strTip.IsEmpty())
        return FALSE;
    // The description is an extra that only the library's own tooltip class can take; a plain
    // CToolTipCtrl gets the text alone.
    CRAZPToolTipCtrl* pRich = DYNAMIC_DOWNCAST(CRAZPToolTipCtrl, pToolTip);
    if (pRich != NULL)
        pRich->SetDescription(pHit->GetDescription());
    if (pNMH->code == TTN_NEEDTEXTW)
        ((NMTTDISPINFOW*)pNMH)->lpszText = (LPWSTR)(LPCTSTR)strTip;
    else
        ((NMTTDISPINFOA*)pNMH)->lpszText = (LPSTR)(LPCTSTR)strTip;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Construction

void CRAZPRibbonPanelMenuBar::Init()
{
    // Each constructor runs this first. The panel constructor can return early, and the destructor
    // reads m_pCategory and deletes m_pPanel, so both must hold a defined value by then.
    m_pPanel = NULL;
    m_pCategory = NULL;
    m_bTracked = FALSE;
    m_pRibbonBar = NULL;
    m_bFromElements = FALSE;
    m_bMenuMode = FALSE;
    m_nMinWidth = 0;
    m_nMinHeight = 0;
    m_pDelayedCloseButton = NULL;
    m_pDelayedButton = NULL;
    m_sizeCategory = CSize(0, 0);
    m_bStretchLast = FALSE;
    m_bContextMenu = TRUE;
    // Keeps the screen position of the last message fetched before the popup was built, normally
    // the press that opened it. The WM_LBUTTONUP handling compares the release with this point.
    const DWORD dwPos = ::GetMessagePos();
    m_ptOpened = CPoint((short)LOWORD(dwPos), (short)HIWORD(dwPos));
}

CRAZPRibbonPanelMenuBar::CRAZPRibbonPanelMenuBar() { Init(); }

// Works on a copy, so highlight, press and layout in the popup leave the source panel as it was.
// The copy is of the source's runtime class; if that class can't be created dynamically, m_pPanel
// stays NULL and CalcSize falls back to 10 x 10.
CRAZPRibbonPanelMenuBar::CRAZPRibbonPanelMenuBar(CRAZPRibbonPanel* pPanel)
{
    Init();
    if (pPanel == NULL)
        return;
    m_pPanel = DYNAMIC_DOWNCAST(CRAZPRibbonPanel, pPanel->GetRuntimeClass()->CreateObject());
    if (m_pPanel == NULL)
        return;
    m_pPanel->CopyFrom(*pPanel);
    m_pPanel->SetParentMenuBar(this);
    for (int i = 0; i < m_pPanel->GetCount(); i++)
        m_pPanel->GetAt(i)->SetParentMenu(this);
    // The launch button is not reached through GetAt, so the loop above does not cover it and it
    // needs its own link to this bar.
    m_pPanel->GetLaunchButton().SetParentMenu(this);
    if (pPanel->GetParentCategory() != NULL)
        m_pRibbonBar = pPanel->GetParentCategory()->GetParentRibbonBar();
}

// Builds a fresh panel of compact element copies; the elements in arElements stay with the caller.
// The flag m_bFromElements set at the end makes CalcSize collect the widths itself and trim the
// result to the elements' bounds.
CRAZPRibbonPanelMenuBar::CRAZPRibbonPanelMenuBar(CRAZPRibbonBar* pRibbonBar,
                                                 const CRAZPRibbonElementArray& arElements)
{
    Init();
    m_pRibbonBar = pRibbonBar;
    m_pPanel = new CRAZPRibbonPanel(NULL, NULL);
    m_pPanel->SetParentMenuBar(this);
    m_pPanel->SetCompactAll(TRUE);
    m_pPanel->SetMargins(2, 2);
    m_pPanel->RemoveAll();
    for (INT_PTR i = 0; i < arElements.GetSize(); i++) {
        CRAZPBaseRibbonElement* pSrc = arElements[i];
        CRAZPBaseRibbonElement* pElem = RAZPCreateRibbonCopy(pSrc);
        // An element that can't be copied is left out, so the panel may hold fewer elements than
        // the array and their indexes need not match.
        if (pElem == NULL)
            continue;
        pElem->SetCompactMode(TRUE);
        pElem->SetParentMenu(this);
        m_pPanel->Add(pElem);
        // The copy keeps its source's category: its images come from there.
        pElem->SetParentCategory(pSrc->GetParentCategory());
    }
    m_bFromElements = TRUE;
}

// The category is used in place, not copied, and the size given here is what CalcSize returns.
// m_pPanel stays NULL in this mode, so methods that work only on a panel, such as OnKey and
// OnChangeHighlighted, do nothing.
CRAZPRibbonPanelMenuBar::CRAZPRibbonPanelMenuBar(CRAZPRibbonCategory* pCategory, CSize size)
{
    Init();
    m_pCategory = pCategory;
    m_sizeCategory = size;
    if (pCategory != NULL)
        m_pRibbonBar = pCategory->GetParentRibbonBar();
}

CRAZPRibbonPanelMenuBar::~CRAZPRibbonPanelMenuBar()
{
    // Hands the borrowed category back: the popup host link, the tab's dropped-down and
    // highlighted flags and the highlighted panel are reset, as the category goes on living in the
    // ribbon. If ForgetCategory ran before, this whole block is skipped.
    if (m_pCategory != NULL) {
        m_pCategory->SetPopupHost(NULL);
        m_pCategory->GetTab().SetDroppedDownFlag(FALSE);
        m_pCategory->GetTab().SetHighlighted(FALSE);
        m_pCategory->HighlightPanel(NULL, CPoint(-1, -1));
        CRAZPRibbonBar* pBar = m_pCategory->GetParentRibbonBar();
        // The ribbon's window may already be gone when the popup object is deleted, so the handle
        // is tested before the redraw.
        if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()) &&
            !pBar->IsQuickAccessToolbarOnTop()) {
            // The area to repaint runs from the top of the tab to the bottom of the category area,
            // one pixel wider on each side.
            CRect rect = m_pCategory->GetTabRect();
            rect.bottom = pBar->GetCategoryAreaRect().bottom;
            rect.InflateRect(1, 1);
            pBar->RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
    delete m_pPanel;
    m_pPanel = NULL;
}

// ---------------------------------------------------------------------------
// Queries

CRAZPRibbonButton* CRAZPRibbonPanelMenuBar::GetDroppedDownButton() const
{
    // The result is NULL both when nothing is dropped down and when the dropped-down element is
    // not a CRAZPRibbonButton.
    CRAZPBaseRibbonElement* p = NULL;
    if (m_pCategory != NULL)
        p = m_pCategory->GetDroppedDown();
    else if (m_pPanel != NULL)
        p = m_pPanel->GetDroppedDown();
    return DYNAMIC_DOWNCAST(CRAZPRibbonButton, p);
}

CRAZPBaseRibbonElement* CRAZPRibbonPanelMenuBar::HitTest(CPoint point) const
{
    if (m_pCategory != NULL)
        return m_pCategory->HitTest(point, TRUE);
    return m_pPanel != NULL ? m_pPanel->HitTest(point, FALSE) : NULL;
}

// Returns the bar one level up, the one in the popup that pPopup was opened from, not pPopup's own
// bar. It is NULL for a first-level popup and for a parent whose menu bar is of another class.
CRAZPRibbonPanelMenuBar* CRAZPRibbonPanelMenuBar::FromPopup(CRAZPPopupMenu* pPopup)
{
    if (pPopup == NULL)
        return NULL;
    CRAZPPopupMenu* pParent = pPopup->GetParentPopupMenu();
    if (pParent == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenuBar, pParent->GetMenuBar());
}

void CRAZPRibbonPanelMenuBar::OnPanelHighlight(BOOL bHighlight)
{
    CRAZPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, GetParent());
    if (pMenu != NULL)
        pMenu->OnPanelHighlight(bHighlight);  // last act: nothing of the popup follows
}

// The result can be NULL, so callers have to test it, and also test its window handle before they
// use the window.
CRAZPRibbonBar* CRAZPRibbonPanelMenuBar::GetRibbonBar() const
{
    if (m_pRibbonBar != NULL)
        return m_pRibbonBar;
    // A palette made of a gallery without a category: the gallery's bar.
    if (m_pPanel != NULL && m_pPanel->GetPaletteButton() != NULL)
        return m_pPanel->GetPaletteButton()->GetTopLevelRibbonBar();
    return NULL;
}

// For a category that goes away before the popup does. Clearing the pointer keeps the destructor
// and the message handlers off a deleted object; a call for some other category changes nothing.
void CRAZPRibbonPanelMenuBar::ForgetCategory(const CRAZPRibbonCategory* pCategory)
{
    if (m_pCategory == pCategory)
        m_pCategory = NULL;
}

// Selects the ribbon's font, or the global regular font if the ribbon has no window or reports
// none. The caller gets the previous font and must select it back before the DC is released.
CFont* CRAZPRibbonPanelMenuBar::SelectRibbonFont(CDC& dc)
{
    CRAZPRibbonBar* pBar = GetRibbonBar();
    HFONT hFont = NULL;
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        hFont = (HFONT)pBar->SendMessage(WM_GETFONT);
    if (hFont == NULL)
        hFont = (HFONT)g_razpGlobalData.fontRegular.GetSafeHandle();
    return dc.SelectObject(CFont::FromHandle(hFont));
}

// ---------------------------------------------------------------------------
// Size, layout and painting

CSize CRAZPRibbonPanelMenuBar::CalcSize(BOOL)
{
    // The cases are tried in order: a category has its fixed size, a missing panel gets a token
    // size, a menu-mode panel is measured against its minimum, and the other panels are laid out
    // at one of their collected widths.
    if (m_pCategory != NULL)
        return m_sizeCategory;
    if (m_pPanel == NULL)
        return CSize(10, 10);
    CRAZPRibbonBar* pBar = GetRibbonBar();
    CWnd* pWndDC = pBar != NULL && pBar->GetSafeHwnd() != NULL ? (CWnd*)pBar : (CWnd*)this;
    CClientDC dc(pWndDC);
    CFont* pOldFont = SelectRibbonFont(dc);
    CRAZPRibbonPanel& panel = *m_pPanel;
    panel.SetStretchLast(m_bStretchLast);
    CSize size(10, 10);
    if (m_bMenuMode) {
        // Menu mode must be set before the layout, which depends on it for the rectangle read back
        // afterwards.
        panel.SetMenuMode(TRUE);
        panel.LayoutElements(&dc, CRect(0, 0, m_nMinWidth, m_nMinHeight));
        size = panel.GetRect().Size();
        // The minimum only enlarges. A panel of 120 x 200 with a minimum of 150 x 0 becomes 150 x
        // 200; with both minimums 0 the laid-out size stands.
        if (m_nMinWidth != 0 || m_nMinHeight != 0) {
            size.cx = std::max((int)size.cx, m_nMinWidth);
            size.cy = std::max((int)size.cy, m_nMinHeight);
        }
        dc.SelectObject(pOldFont);
        return size;
    }
    // The widths are collected once and then kept in the panel, so later calls skip this slow
    // step. Panels not made from elements must bring their widths along; without any they end at
    // the 10 x 10 below.
    if (m_bFromElements && panel.GetWidths().GetSize() == 0) {
        CWaitCursor wait;
        panel.CollectWidths(&dc, 32767);
    }
    const INT_PTR nWidths = panel.GetWidths().GetSize();
    if (nWidths == 0) {
        dc.SelectObject(pOldFont);
        return size;
    }
    // Looks for a width at which no element is compact. The search starts at the last width but
    // one and walks towards index 0: with four widths it tries 2, then 1, then 0. Index 0 is
    // accepted even if some element is still compact, which ends the loop.
    if (panel.IsAlignByColumn() && !panel.IsCompactAll() && !panel.IsRowLayoutForced()) {
        // The layout height comes from the ribbon's category height. With a height of 90, a
        // vertical margin of 2 and a caption of 14 the elements get 90 + 8 - 14 = 84.
        const int nCategoryHeight = pBar != NULL ? pBar->GetCategoryHeight() : 0;
        const int nCaption = panel.GetCaptionSize(&dc).cy;
        int nIndex = nWidths >= 2 ? (int)nWidths - 2 : 0;
        for (;;) {
            panel.LayoutElements(&dc, CRect(0, 0, panel.GetWidths()[nIndex],
                                            nCategoryHeight + 4 * panel.GetYMargin() - nCaption));
            BOOL bCompact = FALSE;
            for (int i = 0; i < panel.GetCount(); i++)
                bCompact = bCompact || panel.GetAt(i)->IsCompactMode();
            if (!bCompact || nIndex == 0)
                break;
            nIndex--;
        }
    } else {
        // Takes the first width if the last element is stretched or there are at most two widths,
        // else the second. For widths 200, 150, 90 and a margin of 2 that gives 200 + 4 = 204 when
        // stretched and 150 + 8 = 158 when not. The height of 32767 leaves the rows free to grow
        // downwards.
        const int w = m_bStretchLast ? panel.GetWidths()[0] + 2 * panel.GetXMargin()
                                           : panel.GetWidths()[nWidths > 2 ? 1 : 0] + 4 * panel.GetXMargin();
        panel.LayoutElements(&dc, CRect(0, 0, w, 32767));
    }
    size = panel.GetRect().Size();
    // The panel's own rectangle can be wider than its elements, so the popup is cut to their
    // common bounds plus a margin on each side. Elements at (2,2)-(24,24) and (24,2)-(46,24) span
    // 44 x 22, which gives 48 x 26 with margins of 2.
    if (m_bFromElements && !m_bStretchLast && panel.GetCount() > 0) {
        // Starts inside out, so the first element replaces the left and top edges with its own and
        // the later ones can only widen the box.
        CRect rectBound(32767, 32767, 0, 0);
        for (int i = 0; i < panel.GetCount(); i++) {
            const CRect r = panel.GetAt(i)->GetRect();
            rectBound.left = std::min(rectBound.left, r.left);
            rectBound.top = std::min(rectBound.top, r.top);
            rectBound.right = std::max(rectBound.right, r.right);
            rectBound.bottom = std::max(rectBound.bottom, r.bottom);
        }
        size = CSize(rectBound.Width() + 2 * panel.GetXMargin(), rectBound.Height() + 2 * panel.GetYMargin());
    }
    dc.SelectObject(pOldFont);
    return size;
}

// Lays the content out in the client area the window really has, which may differ from what
// CalcSize proposed. It needs a window and does nothing without one.
void CRAZPRibbonPanelMenuBar::AdjustLocations()
{
    if (GetSafeHwnd() == NULL)
        return;
    CRAZPRibbonBar* pBar = GetRibbonBar();
    CWnd* pWndDC = pBar != NULL && pBar->GetSafeHwnd() != NULL ? (CWnd*)pBar : (CWnd*)this;
    CClientDC dc(pWndDC);
    CFont* pOldFont = SelectRibbonFont(dc);
    CRect rectClient;
    GetClientRect(rectClient);
    if (m_pCategory != NULL) {
        m_pCategory->SetRect(rectClient);
        m_pCategory->RecalcLayout(&dc);
    } else if (m_pPanel != NULL) {
        CRect rectLayout = rectClient;
        if (m_pPanel->GetPaletteButton() != NULL) {
            // The palette takes what its menu items below and its scroll bar
            // leave.
            rectLayout.right -= ::GetSystemMetrics(SM_CXVSCROLL);
            // A menu area with height but no width fails the empty test, so the second half of the
            // condition lets its height count all the same.
            if (!m_pPanel->GetMenuArea().IsRectEmpty() || m_pPanel->GetMenuArea().bottom > m_pPanel->GetMenuArea().top)
                rectLayout.bottom -= m_pPanel->GetMenuArea().Height() + 4;
        }
        m_pPanel->LayoutElements(&dc, rectLayout);
        // The panel's rectangle grows only after its elements are placed, so they keep their
        // positions: (0,0)-(100,60) becomes (-2,-2)-(102,63). The hooks called below already see
        // the larger rectangle.
        CRect rectPanel = m_pPanel->GetRect();
        rectPanel.InflateRect(2, 2);
        rectPanel.bottom++;
        m_pPanel->SetRect(rectPanel);
        // The elements' hooks may close this popup.
        CRAZPSenderGuard guard(this);
        // FALSE means this bar was destroyed inside the call, so the method has to leave without
        // touching a member. The same pattern is used throughout the file.
        if (!RAZPNotify(guard, [&] { m_pPanel->OnAfterChangeRect(&dc); }))
            return;
    }
    dc.SelectObject(pOldFont);
}

void CRAZPRibbonPanelMenuBar::DoPaint(CDC* pDCPaint)
{
    // The clip box is read from the target DC before the memory DC takes its place, then applied
    // to the memory DC so that only the damaged part is drawn.
    CRect rectClip;
    pDCPaint->GetClipBox(rectClip);
    CRAZPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    CRect rectClient;
    GetClientRect(rectClient);
    CRgn rgnClip;
    if (!rectClip.IsRectEmpty()) {
        rgnClip.CreateRectRgnIndirect(rectClip);
        pDC->SelectClipRgn(&rgnClip);
    }
    CFont* pOldFont = SelectRibbonFont(*pDC);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // The frame lies three pixels outside the client area on each side, so what is drawn along its
    // edges is clipped away.
    CRect rectFrame = rectClient;
    rectFrame.InflateRect(3, 3);
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    if (m_pCategory != NULL) {
        pVM->DrawRibbonPanelInMenu(pDC, m_pCategory, rectFrame);
        m_pCategory->OnDraw(pDC);
    } else if (m_pPanel != NULL) {
        CRAZPRibbonCategory* pCategory = m_pPanel->GetParentCategory();
        if (pCategory != NULL) {
            // The copied panel refers to a category that still belongs to the ribbon. Its popup
            // window is pointed at this bar only while the background is drawn and then put back,
            // or the category would go on referring to this popup.
            CWnd* pSaved = pCategory->GetPopupWnd();
            pCategory->SetPopupWnd(this);
            pVM->DrawRibbonPanelInMenu(pDC, pCategory, rectFrame);
            pCategory->SetPopupWnd(pSaved);
        } else if (m_bStretchLast) {
            pVM->FillRibbonPanelMenuBar(pDC, this, rectClient);
        } else {
            pVM->FillBarBackground(pDC, this, rectClient, rectClient, FALSE);
        }
        m_pPanel->OnDraw(pDC);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
    pDC->SelectClipRgn(NULL);
}

void CRAZPRibbonPanelMenuBar::OnDrawMenuBorder(CDC* pDC)
{
    if (m_pCategory != NULL)
        m_pCategory->OnDrawMenuBorder(pDC, this);
    else if (m_pPanel != NULL)
        m_pPanel->OnDrawMenuBorder(pDC, this);
}

// Paints at once instead of waiting for the next WM_PAINT, and includes child windows such as the
// palette's scroll bar.
void CRAZPRibbonPanelMenuBar::RedrawAll()
{
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// ---------------------------------------------------------------------------
// Command update and keys

void CRAZPRibbonPanelMenuBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CRAZPRibbonCmdUI state;
    state.m_pOther = this;
    // The program's update handlers may close this popup.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] {
            if (m_pCategory != NULL)
                m_pCategory->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
            else if (m_pPanel != NULL)
                m_pPanel->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
        }))
        return;
    // Child controls of the bar are updated separately from the ribbon elements, and only if the
    // handlers above left the bar alive.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// TRUE tells the popup's WindowProc to swallow the key. A popup that shows a category has no panel
// here, so its keys go on to the base class.
BOOL CRAZPRibbonPanelMenuBar::OnKey(UINT nChar)
{
    if (m_pPanel == NULL)
        return FALSE;
    // A local, not a member, so it can still be returned after the key's command has destroyed the
    // bar.
    BOOL bUsed = FALSE;
    // The key may run a command that closes this popup.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { bUsed = m_pPanel->OnKey(nChar); }))
        return bUsed;
    // A sub-menu that a key opened (Right, Enter) is open now: the delayed
    // open that the key's highlight armed is cancelled.
    if (m_pDelayedButton != NULL && m_pDelayedButton->IsDroppedDown()) {
        KillTimer(idTimerShowSubMenu);
        m_pDelayedButton = NULL;
    }
    return bUsed;
}

// ---------------------------------------------------------------------------
// Clicks and sub-menus

void CRAZPRibbonPanelMenuBar::OnClickElement(CRAZPBaseRibbonElement* pElem, CPoint)
{
    if (pElem == NULL)
        return;
    // The element goes back to its normal look, and is repainted, before the command runs, so it
    // does not stay drawn as pressed while the command shows a dialog.
    pElem->SetPressed(FALSE);
    pElem->SetHighlighted(FALSE);
    if (GetSafeHwnd() != NULL && !pElem->GetRect().IsRectEmpty())
        RedrawWindow(pElem->GetRect(), NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    pElem->NotifyCommand(TRUE);
    ClosePopupAfterClick(pElem);
}

void CRAZPRibbonPanelMenuBar::ClosePopupAfterClick(CRAZPBaseRibbonElement*)
{
    // A pick closes the whole chain of popups it was made in, innermost
    // first. The handlers that led here still run on this popup, its bar and
    // the clicked element: each window goes at once, the objects only when
    // the outermost handler of their popup has returned.
    CFrameWnd* pFrame = RAZPGetParentFrame(this);
    // Keeps handles, not pointers, because destroying one popup may take others in the list with
    // it. For a popup C opened from B, itself opened from A, the list is C, B, A.
    CArray<HWND, HWND> arChain;
    if (pFrame != NULL)
        arChain.Add(pFrame->GetSafeHwnd());
    for (CRAZPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CRAZPPopupMenu, pFrame);
         pPopup != NULL && (pPopup = pPopup->GetParentPopupMenu()) != NULL;)
        arChain.Add(pPopup->GetSafeHwnd());
    for (INT_PTR i = 0; i < arChain.GetSize(); i++) {
        // FromHandlePermanent finds only windows that still have a lasting CWnd object, so a
        // handle whose popup has already gone is skipped.
        CWnd* pWnd = ::IsWindow(arChain[i]) ? CWnd::FromHandlePermanent(arChain[i]) : NULL;
        if (pWnd == NULL)
            continue;
        pWnd->ShowWindow(SW_HIDE);
        // last act: each pass finds its window anew from the handle kept
        // before; nothing else is touched.
        pWnd->DestroyWindow();
    }
}

// Decides which sub-menu closes and which opens when the highlight moves in menu mode. With the
// mouse both are only armed here and carried out by HandleTimer; with the keyboard the close
// happens at once.
void CRAZPRibbonPanelMenuBar::OnChangeHighlighted(CRAZPBaseRibbonElement* pHot)
{
    if (m_pPanel == NULL || !m_bMenuMode)
        return;
    CRAZPRibbonButton* pDropped = GetDroppedDownButton();
    CRAZPRibbonButton* pNew = DYNAMIC_DOWNCAST(CRAZPRibbonButton, pHot);
    // The mouse has left the elements while a sub-menu is open, perhaps on its way into that
    // sub-menu, so it stays open.
    if (pDropped != NULL && pHot == NULL)
        return;
    const int nDelay = std::max(0, g_nMenuShowDelay);
    // TRUE if the open sub-menu does not belong to the hot element, or if it does but the mouse is
    // on the part of a split button outside its menu area. With nothing open and nothing hot both
    // sides are NULL and the result is FALSE.
    const BOOL bMain = pDropped != (CRAZPRibbonButton*)pHot ||
                       (pNew != NULL && pNew == pDropped && !pNew->GetMenuRect().IsRectEmpty() &&
                        !pNew->IsMenuAreaHighlighted());
    if (!bMain) {
        // The mouse is back on the button whose sub-menu is open, so a close that was armed on the
        // way is withdrawn.
        if (pNew != NULL && pNew == m_pDelayedCloseButton) {
            pNew->SetPopupClosePending(FALSE);
            m_pDelayedCloseButton = NULL;
            KillTimer(idTimerCloseSubMenu);
        }
        return;
    }
    // Closing and activating popups reach the frame's hooks, which may
    // close this popup too (its panel's elements go with it).
    CRAZPSenderGuard guard(this);
    if (pDropped != NULL) {
        // The message being handled tells keyboard from mouse: an arrow key should move on without
        // waiting for the delay.
        const MSG* pMsg = GetCurrentMessage();
        if (CRAZPToolBar::IsCustomizeMode() || (pMsg != NULL && pMsg->message == WM_KEYDOWN)) {
            KillTimer(idTimerCloseSubMenu);
            m_pDelayedCloseButton = NULL;
            if (!RAZPNotify(guard, [&] {
                    pDropped->ClosePopupMenu();
                    CRAZPPopupMenu::ActivatePopupMenu(RAZPGetTopLevelFrame(this), GetPopupMenu());
                }))
                return;
        } else {
            // The close is timed one millisecond before the open: with a delay of 400 they are set
            // to 399 and 400. The pending flag is set before the redraw so that the button is
            // drawn with it.
            m_pDelayedCloseButton = pDropped;
            pDropped->SetPopupClosePending(TRUE);
            // A delay of 0 must not wrap to the longest timer.
            SetTimer(idTimerCloseSubMenu, (UINT)std::max(0, nDelay - 1), NULL);
            pDropped->Redraw();
        }
    }
    if (pNew != NULL && pNew->HasMenu()) {
        // At most one button waits to open; an earlier wait ends as soon as another button with a
        // menu becomes hot.
        KillTimer(idTimerShowSubMenu);
        // The hot button is the one about to lose its sub-menu. If the mouse is on its menu area,
        // or it has no separate one, the close is taken back and there is nothing left to open.
        if (pNew == m_pDelayedCloseButton) {
            m_pDelayedButton = pNew;
            const CPoint pt = RAZPMessageClientPos(this);
            if (pNew->GetMenuRect().IsRectEmpty() || pNew->GetMenuRect().PtInRect(pt)) {
                if (!RAZPNotify(guard, [&] { RestoreDelayedSubMenu(); }))
                    return;
                m_pDelayedButton = NULL;
            }
        } else {
            // A split button opens by hovering only over its menu area. Elsewhere on it the button
            // is remembered but no timer is started.
            m_pDelayedButton = pNew;
            if (pNew->GetMenuRect().IsRectEmpty() || pNew->IsMenuAreaHighlighted())
                SetTimer(idTimerShowSubMenu, (UINT)nDelay, NULL);
        }
    }
    // The mouse has reached an element of this sub-menu, perhaps after crossing a neighbour in the
    // parent that armed the parent's close timer. If the button waiting to close there is the one
    // this popup hangs from, that close is cancelled, or this popup would vanish under the mouse.
    CRAZPRibbonPanelMenuBar* pParentBar = FromPopup(GetPopupMenu());
    CRAZPPopupMenu* pPopup = GetPopupMenu();
    if (pParentBar != NULL && pPopup != NULL && pParentBar->m_pDelayedCloseButton != NULL &&
        pParentBar->m_pDelayedCloseButton == (CRAZPRibbonButton*)pPopup->GetParentRibbonElement())
        pParentBar->RestoreDelayedSubMenu();  // last act: nothing of this bar follows
}

void CRAZPRibbonPanelMenuBar::CloseDelayedSubMenu()
{
    if (m_pDelayedCloseButton == NULL)
        return;
    KillTimer(idTimerCloseSubMenu);
    // The button is kept in a local and the member cleared first, so a nested call during the
    // close finds nothing pending, and no member is needed once the popup has gone.
    CRAZPRibbonButton* pButton = m_pDelayedCloseButton;
    m_pDelayedCloseButton = NULL;
    pButton->SetPopupClosePending(FALSE);
    pButton->ClosePopupMenu();  // last act: the callers watch this bar
}

// Undoes an armed close: the button with the open sub-menu becomes the highlighted one again and
// its timer is stopped. The sub-menu itself was still open and needs no work.
void CRAZPRibbonPanelMenuBar::RestoreDelayedSubMenu()
{
    if (m_pDelayedCloseButton == NULL || m_pPanel == NULL)
        return;
    CRAZPRibbonButton* pButton = m_pDelayedCloseButton;
    pButton->SetPopupClosePending(FALSE);
    CRAZPBaseRibbonElement* pWasHot = m_pPanel->GetHighlighted();
    // The highlight reaches the elements' and this bar's hooks.
    CRAZPSenderGuard guard(this);
    // The bar can outlive its elements, so the button and the formerly hot element are each
    // watched on their own before their rectangles are read.
    CRAZPSenderGuard guardButton(pButton->LiveMark());
    CRAZPSenderGuard guardWasHot;
    if (pWasHot != NULL)
        guardWasHot.Watch(pWasHot->LiveMark());
    if (!RAZPNotify(guard, [&] { m_pPanel->Highlight(TRUE, pButton->GetRect().TopLeft()); }))
        return;
    // Both places changed their look, so both are repainted at once; if the button was hot all
    // along there is nothing to redraw.
    if (pWasHot != pButton && guardButton.Lived()) {
        InvalidateRect(pButton->GetRect());
        if (pWasHot != NULL && guardWasHot.Lived())
            InvalidateRect(pWasHot->GetRect());
        UpdateWindow();
    }
    // Cleared after the highlight, so a close that its hooks armed again is dropped as well.
    m_pDelayedCloseButton = NULL;
    KillTimer(idTimerCloseSubMenu);
}

void CRAZPRibbonPanelMenuBar::HandleTimer(UINT_PTR nIDEvent)
{
    // present state: the sub-menu timers look where the cursor rests when
    // their delay is over.
    const CPoint pt = RAZPCursorClientPos(this);
    switch (nIDEvent) {
    case idTimerShowSubMenu: {
        // Windows timers repeat until they are killed, so each case stops its own first and works
        // as a single delay.
        KillTimer(idTimerShowSubMenu);
        // A tip still showing would overlap the sub-menu that is about to open.
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
            m_pToolTip->Pop();
        // The cursor rests on the button whose close is pending, so its sub-menu is neither closed
        // nor replaced by another.
        if (m_pDelayedCloseButton != NULL && m_pDelayedCloseButton->GetRect().PtInRect(pt))
            return;
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { CloseDelayedSubMenu(); }))
            return;
        // Moving on to an element without a menu leaves this timer running, so the remembered
        // button may no longer be hot; the highlight test below catches that.
        CRAZPRibbonButton* pButton = m_pDelayedButton;
        m_pDelayedButton = NULL;
        // A sub-menu already open is not opened again.
        // last act: nothing of this bar is touched after the button's popup.
        if (pButton != NULL && pButton->IsHighlighted() && !pButton->IsDroppedDown())
            pButton->OnShowPopupMenu();
        return;
    }
    case idTimerCloseSubMenu: {
        KillTimer(idTimerCloseSubMenu);
        if (m_pDelayedCloseButton == NULL)
            return;
        // For a split button only its menu area keeps the sub-menu open; for other buttons the
        // whole button does.
        const CRect rectArea = m_pDelayedCloseButton->GetMenuRect().IsRectEmpty()
                                   ? m_pDelayedCloseButton->GetRect()
                                   : m_pDelayedCloseButton->GetMenuRect();
        if (rectArea.PtInRect(pt))
            return;
        CRAZPRibbonButton* pButton = m_pDelayedCloseButton;
        m_pDelayedCloseButton = NULL;
        pButton->SetPopupClosePending(FALSE);
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { pButton->ClosePopupMenu(); }))
            return;
        // last act: the activation ends the timer's work.
        CRAZPPopupMenu::ActivatePopupMenu(RAZPGetTopLevelFrame(this), GetPopupMenu());
        return;
    }
    case idTimerAccFocus: {
        KillTimer(idTimerAccFocus);
        CRect rectClient;
        GetClientRect(rectClient);
        if (rectClient.PtInRect(pt)) {
            // Names the toolbar's hit test because this class has its own HitTest, which returns
            // an element rather than an index. Focus is reported to accessibility clients only if
            // the cursor still rests on the toolbar's hot item.
            const int iHit = CRAZPToolBar::HitTest(pt);
            if (iHit != -1 && iHit == m_iHot)
                g_razpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetParent()->GetSafeHwnd(), OBJID_CLIENT,
                                                iHit);
        }
        return;
    }
    default:
        CRAZPPopupMenuBar::OnTimer(nIDEvent);
    }
}

// ---------------------------------------------------------------------------
// Mouse

void CRAZPRibbonPanelMenuBar::HandleMouseMove(UINT nFlags, CPoint point)
{
    if (m_pCategory == NULL && m_pPanel == NULL)
        return;
    // Outside menu mode an open sub-menu freezes the highlight. In menu mode the moves must get
    // through, since hovering is what switches between sub-menus.
    if (m_pPanel != NULL && !m_bMenuMode && m_pPanel->GetDroppedDown() != NULL)
        return;
    if (m_pCategory != NULL && m_pCategory->GetDroppedDown() != NULL)
        return;
    // (-1, -1) is the mark HandleMouseLeave passes for a mouse that has gone; it is not a real
    // position.
    if (point == CPoint(-1, -1)) {
        m_bTracked = FALSE;
    } else if (!m_bTracked) {
        // First move since the mouse came in. If the left button is up by now, it was released
        // outside the window and no WM_LBUTTONUP came here, so the leftover press is cleared.
        m_bTracked = TRUE;
        RAZPTrackRibbonMouseLeave(this);
        if (m_pPanel != NULL && (nFlags & MK_LBUTTON) == 0) {
            CRAZPBaseRibbonElement* pPressed = m_pPanel->GetPressed();
            if (pPressed != NULL)
                pPressed->SetPressed(FALSE);
        }
    }
    if (m_pCategory != NULL) {
        m_pCategory->OnMouseMove(point);  // last act: nothing follows
        return;
    }
    // Read before the highlight changes, because the whole bar is redrawn only when the panel goes
    // from not highlighted to highlighted, not on each move.
    const BOOL bWas = m_pPanel->IsHighlighted();
    // The highlight reaches the elements' hooks and may open or close
    // sub-menus.
    CRAZPSenderGuard guard(this);
    if (RAZPNotify(guard, [&] { m_pPanel->Highlight(TRUE, point); }) && !bWas)
        RedrawAll();
}

// Called on WM_DESTROY, which a parent receives before its child windows are destroyed. Edits
// still parented here after that would be destroyed with the popup, though the category goes on
// using them.
void CRAZPRibbonPanelMenuBar::ReturnComboEdits()
{
    // The category's combo boxes keep their edits: back to the ribbon bar.
    if (m_pCategory == NULL || m_pCategory->GetParentRibbonBar() == NULL)
        return;
    for (HWND hwndChild = ::GetWindow(m_hWnd, GW_CHILD); hwndChild != NULL;) {
        // The next sibling is fetched first, since moving an edit to another parent takes it out
        // of this chain.
        const HWND hwndNext = ::GetWindow(hwndChild, GW_HWNDNEXT);
        CRAZPRibbonComboEdit* pEdit = DYNAMIC_DOWNCAST(CRAZPRibbonComboEdit, CWnd::FromHandlePermanent(hwndChild));
        if (pEdit != NULL)
            pEdit->MoveToHost(m_pCategory->GetParentRibbonBar());
        hwndChild = hwndNext;
    }
}

// The order matters: HandleMouseMove ignores moves while a sub-menu holds the highlight, so that
// one is closed first; then the element under the point is highlighted, and only then is it
// pressed.
void CRAZPRibbonPanelMenuBar::HandlePress(UINT nFlags, CPoint point)
{
    CRAZPRibbonButton* pDropped = GetDroppedDownButton();
    CRAZPSenderGuard guard(this);
    if (pDropped != NULL && !RAZPNotify(guard, [&] { pDropped->ClosePopupMenu(); }))
        return;
    if (!RAZPNotify(guard, [&] { HandleMouseMove(nFlags, point); }))
        return;
    // last act: the press is the end of the message's handling.
    if (m_pCategory != NULL)
        m_pCategory->OnLButtonDown(point);
    else if (m_pPanel != NULL)
        m_pPanel->OnMouseDown(point);
}

// A leave can arrive with the mouse still over the client area, for instance when another window
// covers that spot. Then only the tracking flag is reset, and the next move asks for a new leave
// message.
void CRAZPRibbonPanelMenuBar::HandleMouseLeave()
{
    const CPoint pt = RAZPMessageClientPos(this);
    CRect rectClient;
    GetClientRect(rectClient);
    if (!rectClient.PtInRect(pt)) {
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { HandleMouseMove(0, CPoint(-1, -1)); }))
            return;
        // Reset here too, because HandleMouseMove returns before doing so when an open sub-menu
        // freezes the highlight.
        m_bTracked = FALSE;
        if (m_pPanel != NULL) {
            if (!RAZPNotify(guard, [&] { m_pPanel->Highlight(FALSE, CPoint(-1, -1)); }))
                return;
            RedrawAll();
        }
    }
    m_bTracked = FALSE;
}

void CRAZPRibbonPanelMenuBar::HandleContextMenu(CPoint ptScreen)
{
    // No context menu while the left button is held, nor on a compact panel unless its last
    // element is stretched. Category popups are left out by the panel test.
    if (!m_bContextMenu || m_pPanel == NULL || (m_pPanel->IsCompactAll() && !m_bStretchLast) ||
        (::GetKeyState(VK_LBUTTON) & 0x8000) != 0)
        return;
    CPoint ptClient = ptScreen;
    ScreenToClient(&ptClient);
    CRAZPRibbonButton* pDropped = GetDroppedDownButton();
    CRAZPSenderGuard guard(this);
    if (pDropped != NULL && !RAZPNotify(guard, [&] { pDropped->ClosePopupMenu(); }))
        return;
    // Otherwise a sub-menu armed by hovering could open while the context menu is up.
    KillTimer(idTimerShowSubMenu);
    CRAZPRibbonBar* pBar = GetRibbonBar();
    if (pBar != NULL)
        pBar->ShowContextMenu(this, ptScreen.x, ptScreen.y, HitTest(ptClient));  // last act: nothing follows
}

BOOL CRAZPRibbonPanelMenuBar::AnswerToolTip(NMHDR* pNMH)
{
    return RAZPAnswerRibbonToolTip(pNMH, m_pToolTip, HitTest(RAZPCursorClientPos(this)));
}

// Returns TRUE for a message dealt with here, its answer in *pResult; cases that break go on to
// the toolbar's handling at the end.
BOOL CRAZPRibbonPanelMenuBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The popup-menu-bar window procedure keeps the popup object (this bar,
    // its panel copy) alive until the outermost handler has returned.
    *pResult = 0;
    // Unpacked for every message but meaningful only for mouse ones. WM_CONTEXTMENU carries screen
    // coordinates here, which is why HandleContextMenu converts them.
    const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    const UINT nFlags = (UINT)wParam;
    CRAZPPopupMenu* pPopup = GetSafeHwnd() != NULL ? GetPopupMenu() : NULL;

    switch (message) {
    case WM_CREATE: {
        CRAZPToolBar::OnWndMsg(message, wParam, lParam, pResult);
        // -1 means that the creation failed, so neither tooltip nor scroll bar is made.
        if (*pResult == -1)
            return TRUE;
        CreatePanelToolTip();
        if (m_pPanel != NULL && m_pPanel->GetPaletteButton() != NULL) {
            // Keeps the bar's painting off the scroll bar, which is a child window lying over its
            // client area.
            ModifyStyle(0, WS_CLIPCHILDREN);
            m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 1);
            // The panel only borrows this pointer to a member of the bar; WM_DESTROY takes it back
            // before the window is gone.
            m_pPanel->SetPaletteScrollBar(&m_wndScrollBar);
        }
        return TRUE;
    }
    case WM_DESTROY:
        ReturnComboEdits();
        CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
        if (m_pPanel != NULL)
            m_pPanel->SetPaletteScrollBar(NULL);
        break;
    case WM_SIZE:
        // The tooltip has a single tool covering the client area, so its rectangle has to follow
        // each change of size.
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL) {
            CRect rectClient;
            GetClientRect(rectClient);
            m_pToolTip->SetToolRect(this, GetDlgCtrlID(), rectClient);
        }
        break;
    case WM_MOUSEMOVE: {
        CRAZPSenderGuard guard(this);
        if (RAZPNotify(guard, [&] { CRAZPPopupMenuBar::OnMouseMove(nFlags, point); }))
            HandleMouseMove(nFlags, point);
        return TRUE;
    }
    case WM_MOUSELEAVE:
        HandleMouseLeave();
        return TRUE;
    case WM_LBUTTONDOWN: {
        // The menu-bar handling forwards presses outside the window; inside
        // there are no toolbar buttons to press.
        CRect rectClient;
        GetClientRect(rectClient);
        // A press inside the popup pairs with the next release, which therefore no longer counts
        // as the end of the press that opened the popup.
        m_bFirstClick = FALSE;
        if (!rectClient.PtInRect(point)) {
            CRAZPPopupMenuBar::OnLButtonDown(nFlags, point);
            return TRUE;
        }
        HandlePress(nFlags, point);
        return TRUE;
    }
    case WM_LBUTTONUP: {
        CRect rectClient;
        GetClientRect(rectClient);
        if (!rectClient.PtInRect(point)) {
            CRAZPPopupMenuBar::OnLButtonUp(nFlags, point);
            return TRUE;
        }
        // The first release since the popup opened, with no press in it,
        // ends the press that opened it, dragged onto an element: the
        // element is clicked as a press there and this release would. Not
        // when it comes back onto the element the popup opened under (a
        // gallery's popup covers the gallery).
        const BOOL bOpeningPress = EndMouseHold() || m_bFirstClick;
        m_bFirstClick = FALSE;
        // Both points must be in the same coordinates for the hit test: the opening point was kept
        // in screen coordinates and is converted only now, as the window may have moved since.
        CRect rectWindow;
        GetWindowRect(rectWindow);
        CPoint ptOpened = m_ptOpened;
        ScreenToClient(&ptOpened);
        const BOOL bMovedOn = !rectWindow.PtInRect(m_ptOpened) || HitTest(ptOpened) != HitTest(point);
        // The element's command may close this popup.
        CRAZPSenderGuard guard(this);
        if (bOpeningPress && bMovedOn && m_pPanel != NULL) {
            if (!RAZPNotify(guard, [&] { HandleMouseMove(nFlags, point); }))
                return TRUE;
            // Panels only: the element now under the mouse is marked pressed so that OnMouseUp
            // below finds a press to complete. Disabled elements are left alone.
            CRAZPBaseRibbonElement* pHot = m_pPanel->GetHighlighted();
            if (pHot != NULL && !pHot->IsDisabled())
                pHot->SetPressed(TRUE);
        }
        const BOOL bLived = RAZPNotify(guard, [&] {
            if (m_pCategory != NULL)
                m_pCategory->OnLButtonUp(point);
            else if (m_pPanel != NULL)
                m_pPanel->OnMouseUp(point);
        });
        // The highlight follows the release's point; later moves follow in
        // their turn.
        // last act: nothing follows the move's handling.
        if (bLived && IsWindowVisible())
            HandleMouseMove(0, point);
        return TRUE;
    }
    case WM_LBUTTONDBLCLK: {
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { CRAZPPopupMenuBar::OnLButtonDblClk(nFlags, point); }))
            return TRUE;
        CRAZPRibbonButton* pDropped = GetDroppedDownButton();
        if (pDropped != NULL && !RAZPNotify(guard, [&] { pDropped->ClosePopupMenu(); }))
            return TRUE;
        // Looked up only after the open sub-menu has closed, since closing it can change what lies
        // under the point.
        CRAZPBaseRibbonElement* pHit = HitTest(point);
        if (pHit != NULL && !RAZPNotify(guard.Watch(pHit->LiveMark()), [&] { pHit->OnLButtonDblClk(point); }))
            return TRUE;
        // The second press of a double click is a press: an element that
        // stays (a scroll arrow, a drop-down) takes it as a second click.
        CRect rectClient;
        GetClientRect(rectClient);
        if (rectClient.PtInRect(point))
            HandlePress(nFlags, point);
        return TRUE;
    }
    case WM_TIMER:
        HandleTimer((UINT_PTR)wParam);
        return TRUE;
    case WM_VSCROLL:
        // Only the palette's own scroll bar is handled here; messages from any other go to the
        // base class.
        if ((HWND)lParam == m_wndScrollBar.GetSafeHwnd() && m_pPanel != NULL &&
            m_pPanel->GetPaletteButton() != NULL) {
            ScrollPalette(LOWORD(wParam), (short)HIWORD(wParam));
            return TRUE;
        }
        break;
    case WM_CONTEXTMENU:
        HandleContextMenu(point);
        return TRUE;
    case WM_NOTIFY: {
        NMHDR* pNMH = (NMHDR*)lParam;
        if (pNMH != NULL && (pNMH->code == TTN_NEEDTEXTA || pNMH->code == TTN_NEEDTEXTW) &&
            m_pToolTip != NULL && pNMH->hwndFrom == m_pToolTip->GetSafeHwnd()) {
            // Tips are given only if no popup is active or this one is, so a bar whose sub-menu is
            // active shows none. The notification counts as handled either way.
            if ((g_pActivePopupMenu == NULL || g_pActivePopupMenu == pPopup) && AnswerToolTip(pNMH))
                *pResult = 1;
            return TRUE;
        }
        break;
    }
    default:
        // The message number comes from a function call, so it can't be a case label. wParam is a
        // mask of tooltip types; if it includes the ribbon's, the control is rebuilt with the
        // current settings.
        if (message == RAZPUpdateToolTipsMessage() && (wParam & nRibbonToolTipType) != 0) {
            CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
            CreatePanelToolTip();
            return TRUE;
        }
        break;
    }
    return CRAZPToolBar::OnWndMsg(message, wParam, lParam, pResult);
}

void CRAZPRibbonPanelMenuBar::CreatePanelToolTip()
{
    // Deleting first lets this be called again when the tooltip settings change. If the creation
    // fails, the bar works on without tips.
    CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    if (!CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, nRibbonToolTipType) || m_pToolTip == NULL)
        return;
    m_pToolTip->SetMaxTipWidth(640);
    CRect rectClient;
    GetClientRect(rectClient);
    // One tool covers the whole client area and asks for its text by callback, so no tool per
    // element has to be kept up to date; AnswerToolTip finds the element from the cursor.
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rectClient, GetDlgCtrlID());
}

void CRAZPRibbonPanelMenuBar::ScrollPalette(UINT nSBCode, int nPos)
{
    // The mouse wheel calls this for every popup, so one without a palette scroll bar has to be
    // turned away here.
    if (m_pPanel == NULL || m_wndScrollBar.GetSafeHwnd() == NULL)
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    m_wndScrollBar.GetScrollInfo(&si, SIF_ALL);
    CRAZPRibbonIconGallery* pGallery = DYNAMIC_DOWNCAST(CRAZPRibbonIconGallery, m_pPanel->GetPaletteButton());
    // A line is one row of icons; a palette button of another class scrolls by single pixels.
    const int nStep = pGallery != NULL ? pGallery->GetRowHeight() : 1;
    const int nOld = m_pPanel->GetPaletteScroll();
    int p = nOld;
    switch (nSBCode) {
    case SB_LINEUP: p -= nStep; break;
    case SB_LINEDOWN: p += nStep; break;
    case SB_PAGEUP: p -= (int)si.nPage; break;
    case SB_PAGEDOWN: p += (int)si.nPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = nPos; break;
    case SB_TOP: p = 0; break;
    case SB_BOTTOM: p = si.nMax; break;
    default: return;
    }
    // Within 0 ... max(0, max - page + 1), the last position that shows a
    // whole page: a palette that fits its page stays put.
    p = std::min(p, si.nMax - si.nMin + 1 - (int)si.nPage);
    // The lower bound has to come last. A range of 0 to 299 with a page of 100 allows 0 to 200,
    // but a page of 400 gives a limit of -100, which this raises to 0.
    p = std::max(p, 0);
    if (p == nOld)
        return;
    // The panel's offset and the scroll bar's thumb are set together, then the bar is repainted,
    // since the scroll bar does not move the content by itself.
    m_pPanel->SetPaletteScroll(p);
    m_wndScrollBar.SetScrollPos(p, TRUE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---------------------------------------------------------------------------
// The popup

CRAZPRibbonPanelMenu::CRAZPRibbonPanelMenu(CRAZPRibbonPanel* pPanel) : m_wndRibbonBar(pPanel) {}

CRAZPRibbonPanelMenu::CRAZPRibbonPanelMenu(CRAZPRibbonBar* pRibbonBar, const CRAZPRibbonElementArray& arElements)
    : m_wndRibbonBar(pRibbonBar, arElements)
{
}

CRAZPRibbonPanelMenu::CRAZPRibbonPanelMenu(CRAZPRibbonCategory* pCategory, CSize size)
    : m_wndRibbonBar(pCategory, size)
{
    // The member bar is already built when the body runs, so its address can be given out. The
    // bar's destructor takes the link back.
    if (pCategory != NULL)
        pCategory->SetPopupHost(&m_wndRibbonBar);
}

CRAZPRibbonPanelMenu::~CRAZPRibbonPanelMenu() {}

BOOL CRAZPRibbonPanelMenu::IsAlwaysClose() const
{
    const CRAZPRibbonPanel* pPanel = m_wndRibbonBar.GetPanel();
    return pPanel != NULL ? pPanel->ExcludesDefaultButton() : FALSE;
}

void CRAZPRibbonPanelMenu::DoPaint(CDC* pDC)
{
    CRAZPPopupMenu::DoPaint(pDC);
    // Drawn after the base class, so that the panel's or category's border lies on top of the
    // popup's own.
    m_wndRibbonBar.OnDrawMenuBorder(pDC);
}

// A bar in menu mode looks like an ordinary menu and takes the ordinary border; the others let the
// visual manager choose the width.
int CRAZPRibbonPanelMenu::GetBorderSize() const
{
    if (m_wndRibbonBar.IsMenuModeBar())
        return CRAZPPopupMenu::GetBorderSize();
    return CRAZPVisualManager::GetInstance()->GetRibbonPanelMenuBorderSize(
        const_cast<CRAZPRibbonPanelMenu*>(this));
}

LRESULT CRAZPRibbonPanelMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        // The bar gets the key first; only a key it does not use reaches the popup's own keyboard
        // handling.
        if (m_wndRibbonBar.GetSafeHwnd() != NULL && m_wndRibbonBar.OnKey((UINT)wParam))
            return 0;
        break;
    case WM_MOUSEWHEEL: {
        // The high word is signed: 240 scrolls two lines up and -120 one line down. Each step goes
        // through ScrollPalette, which keeps the position within its range.
        const int nDelta = (short)HIWORD(wParam);
        const int nSteps = std::abs(nDelta) / WHEEL_DELTA;
        for (int i = 0; i < nSteps; i++)
            m_wndRibbonBar.ScrollPalette(nDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        LRESULT lr = 0;
        CRAZPSenderGuard guard(this);
        // The base class may close the popup on this press. Its result is kept in a local, so it
        // can be returned even then.
        if (!RAZPNotify(guard, [&] { lr = CRAZPPopupMenu::WindowProc(message, wParam, lParam); }))
            return lr;
        CRAZPRibbonPanel* pPanel = m_wndRibbonBar.GetPanel();
        // For these panels a press that reaches the popup window rather than the bar is passed on
        // as well. The point is relative to the popup, so it goes through screen coordinates into
        // the bar's.
        if (pPanel != NULL && pPanel->ExcludesDefaultButton() &&
            m_wndRibbonBar.GetSafeHwnd() != NULL) {
            CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
            ClientToScreen(&pt);
            m_wndRibbonBar.ScreenToClient(&pt);
            pPanel->OnMouseDown(pt);  // last act: the press ends here
        }
        return lr;
    }
    default:
        break;
    }
    return CRAZPPopupMenu::WindowProc(message, wParam, lParam);
}
