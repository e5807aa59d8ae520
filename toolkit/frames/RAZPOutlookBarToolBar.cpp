// The outlook window's page toolbar and its chevron.
#include "RAZPOutlookBarToolBar.h"
#include "RAZPOutlookWnd.h"
#include "RAZPOutlookBar.h"
#include "RAZPLocalResource.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPBaseTabWnd.h"
#include "RAZPNotify.h"
#include <afxpriv.h>
#include "../../res/toolkit/toolbars_ids.h"

#include <algorithm>

// Runs the outlook window's row of small page buttons and the chevron that takes the ones that do
// not fit. m_PageMap links a button's index to a page index, and a button without an entry is
// treated as no page: it gets no check mark and sends no page command. A click goes through
// OnSendCommand, which activates the page and then tells the parent frame, while the idle message
// brings the check marks back in line with the active page. AdjustLocations refills the chevron's
// list of hidden buttons at each full layout pass. The chevron adds the outlook window's own
// commands to the popup its base class builds.
IMPLEMENT_DYNCREATE(CRAZPOutlookBarToolBar, CRAZPToolBar)
IMPLEMENT_DYNCREATE(COutlookCustomizeButton, CCustomizeButton)

BEGIN_MESSAGE_MAP(CRAZPOutlookBarToolBar, CRAZPToolBar)
    ON_WM_SETCURSOR()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CRAZPOutlookBarToolBar::CRAZPOutlookBarToolBar() : m_PageMap(10), m_pOutlookWnd(NULL)
{
    m_bLocked = TRUE;
}

CRAZPOutlookBarToolBar::~CRAZPOutlookBarToolBar()
{
}

void CRAZPOutlookBarToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The pointer starts NULL, so a bar not yet tied to an outlook window has no active page to
    // show.
    if (m_pOutlookWnd == NULL)
        return;
    const int iActive = m_pOutlookWnd->GetActiveTab();
    for (int i = 0; i < GetCount(); i++)
    {
        int iPage = -1;
        // Buttons with no page, such as a chevron left out of the map, keep their style untouched.
        if (!m_PageMap.Lookup(i, iPage))
            continue;
        UINT nStyle = GetButtonStyle(i) & ~(TBBS_CHECKED | 0x100000u);
        nStyle |= TBBS_CHECKBOX;
        if (iPage == iActive)
            nStyle |= TBBS_CHECKED;
        // Written only on a real change, so idle passes do not set the same style over and over.
        if (nStyle != GetButtonStyle(i))
            SetButtonStyle(i, nStyle);
    }
}

LRESULT CRAZPOutlookBarToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A hidden bar skips the work; the next idle pass after it is shown catches up.
    if ((GetStyle() & WS_VISIBLE) != 0)
        OnUpdateCmdUI(NULL, (BOOL)wParam);
    return 0;
}

BOOL CRAZPOutlookBarToolBar::OnUserToolTip(CRAZPToolbarButton* pButton, CString& strTTText) const
{
    if (pButton == NULL)
        return FALSE;
    strTTText = pButton->m_strText;
    return TRUE;
}

void CRAZPOutlookBarToolBar::OnCustomizeMode(BOOL bSet)
{
    CRAZPToolBar::OnCustomizeMode(bSet);
    // The window takes no mouse or keyboard input during customizing. The handle is tested because
    // the mode can be set before the window exists.
    if (GetSafeHwnd() != NULL)
        EnableWindow(!bSet);
}

BOOL CRAZPOutlookBarToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // present state: the cursor's shape is for where it is now
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (HitTest(pt) >= 0 && RAZPGetOutlookHandCursor() != NULL)
    {
        ::SetCursor(g_hcurOutlookHand);
        // TRUE ends the cursor message here, so the base class cannot put another shape back.
        return TRUE;
    }
    return CRAZPToolBar::OnSetCursor(pWnd, nHitTest, message);
}

void CRAZPOutlookBarToolBar::AdjustLocations()
{
    if (GetSafeHwnd() == NULL || m_Buttons.IsEmpty())
        return;
    CSize sizeImage = m_pOutlookWnd != NULL ? m_pOutlookWnd->GetImageSize() : CSize(0, 0);
    // With no outlook window, or no image size yet, 16 x 16 is assumed, which makes page buttons
    // 26 wide and 30 high.
    if (sizeImage.cx == 0 || sizeImage.cy == 0)
        sizeImage = CSize(16, 16);
    const int cxButton = sizeImage.cx + 10;
    const int cyButton = sizeImage.cy + 14;

    CRect rectClient;
    GetClientRect(rectClient);
    int cxChevron = 0;
    if (m_pCustomizeBtn != NULL)
    {
        cxChevron = std::max<int>(sizeImage.cx + 10, CRAZPMenuGlyphs::Size().cx + 10);
        // The list is rebuilt below; without this a second layout would enter the same hidden
        // buttons twice.
        m_pCustomizeBtn->GetInvisibleButtons().RemoveAll();
    }
    const int nPageButtons = GetCount() - (m_pCustomizeBtn != NULL ? 1 : 0);
    // Neighbours overlap by 2 pixels, so each page button costs image width + 8. With 16-pixel
    // images, a client width of 120 and a chevron of 26, (120 - 26 + 2) / 24 = 4 buttons fit, so 6
    // pages drop 2. Zero or less drops none.
    int nToDrop = nPageButtons - (rectClient.Width() - cxChevron + 2) / (sizeImage.cx + 8);

    int x = rectClient.right - cxChevron + 2;
    // Laid out from the tail leftwards, so the page buttons nearest the tail are the ones dropped.
    // In the example above the chevron starts at 96 and the pages at 72, 48, 24 and 0.
    for (POSITION pos = m_Buttons.GetTailPosition(); pos != NULL;)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetPrev(pos);
        const BOOL bChevron = pButton == m_pCustomizeBtn;
        if (!bChevron && nToDrop > 0)
        {
            nToDrop--;
            // Adding at the head while walking backwards keeps the hidden buttons in their toolbar
            // order.
            if (m_pCustomizeBtn != NULL)
                m_pCustomizeBtn->GetInvisibleButtons().AddHead(pButton);
            pButton->m_rect.SetRectEmpty();
            pButton->m_bHidden = TRUE;
            continue;
        }
        const int cx = bChevron ? cxChevron : cxButton;
        CRect rect(x, -1, x + cx, cyButton);
        pButton->m_bHidden = FALSE;
        if (rect != pButton->m_rect)
        {
            pButton->m_rect = rect;
            // A derived button's hook may destroy the bar, or the button.
            CRAZPSenderGuard guard(this);
            guard.Watch(pButton->LiveMark());
            if (!RAZPNotify(guard, [&] { pButton->OnMove(); }))
                return;
        }
        x -= cxButton - 2;
    }
    UpdateTooltips();
}

BOOL CRAZPOutlookBarToolBar::OnSendCommand(const CRAZPToolbarButton* pButton)
{
    const int iButton = ButtonToIndex(pButton);
    int iPage = -1;
    // FALSE reports that this was no page button; from here on the command counts as handled, even
    // when the page refuses activation.
    if (iButton < 0 || !m_PageMap.Lookup(iButton, iPage) || m_pOutlookWnd == NULL)
        return FALSE;
    // The activation notifies the frame, whose handler may rebuild the pages
    // or the whole bar (this toolbar with it); the frame is taken first.
    CRAZPOutlookWnd* pOutlookWnd = m_pOutlookWnd;
    CFrameWnd* pFrame = pOutlookWnd->GetParentFrame();
    CRAZPSenderGuard guard(this);
    // The bar, the outlook window and the page are all watched, because the activation can destroy
    // each of them. If one is gone, or the page was not activated, the frame gets no message.
    guard.Watch(pOutlookWnd).Watch(pOutlookWnd->GetTabWnd(iPage));
    BOOL bActivated = FALSE;
    if (!RAZPNotify(guard, [&] { bActivated = pOutlookWnd->SetActiveTab(iPage); }) || !bActivated)
        return TRUE;
    // last act: the frame's answer ends the command
    if (pFrame != NULL)
        pFrame->SendMessage(RAZM_ONCHANGE_ACTIVE_TAB, (WPARAM)iPage, 0);
    return TRUE;
}

// --- Chevron -------------------------------------------------------------------

void COutlookCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages*, BOOL, BOOL,
                                     BOOL bHighlight, BOOL, BOOL)
{
    SetDefaultDraw(TRUE);
    FillInterior(pDC, rect, bHighlight || IsDroppedDown());
    const CSize sizeGlyph = CRAZPMenuGlyphs::Size();
    // The two glyphs are centred as one stacked block; the clamp to 0 pins them to the left or top
    // edge when the button is smaller than they are.
    const int x = rect.left + std::max<int>(0, (rect.Width() - sizeGlyph.cx) / 2);
    const int y = rect.top + std::max<int>(0, (rect.Height() - 2 * sizeGlyph.cy) / 2);
    CRAZPMenuGlyphs::DrawAtPoint(pDC, 11, CPoint(x, y), 0, sizeGlyph);
    CRAZPMenuGlyphs::DrawAtPoint(pDC, 0, CPoint(x, y + sizeGlyph.cy), 0, sizeGlyph);
}

CRAZPPopupMenu* COutlookCustomizeButton::CreatePopupMenu()
{
    CRAZPPopupMenu* pPopup = CCustomizeButton::CreatePopupMenu();
    if (pPopup == NULL)
        return NULL;
    CRAZPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    // The customize command is taken out of this popup; an id of 0 or below means there is none to
    // look for.
    if (m_iCustomizeCmdId > 0)
    {
        const int i = pMenuBar->CommandToIndex((UINT)m_iCustomizeCmdId);
        if (i >= 0)
            pPopup->RemoveItem(i);
    }
    // Tested after the removal above, so a popup left empty does not open with a separator.
    if (pPopup->GetMenuItemCount() > 0)
        pPopup->InsertSeparator();
    CRAZPLocalResource res;
    static const UINT kItems[][2] = {{RAZP_OUTLOOK_CMD_SHOW_MORE, IDS_RAZP_OUTLOOK_SHOW_MORE},
                                     {RAZP_OUTLOOK_CMD_SHOW_FEWER, IDS_RAZP_OUTLOOK_SHOW_FEWER},
                                     {RAZP_OUTLOOK_CMD_OPTIONS, IDS_RAZP_OUTLOOK_OPTIONS}};
    for (const auto& item : kItems)
    {
        CString strText;
        strText.LoadString(item[1]);
        CRAZPToolbarMenuButton* pItem = new CRAZPToolbarMenuButton(item[0], NULL, -1, strText);
        // A negative index means the popup did not take the item, which must then be deleted here.
        if (pPopup->InsertItem(*pItem) < 0)
            delete pItem;
    }
    if (m_pWndMessage != NULL)
        pPopup->SetMessageWnd(m_pWndMessage);
    return pPopup;
}
