// Toolbar painting, hit testing, tooltips, command update and status
// prompts.
#include "RAZPToolBar.h"
#include "RAZPCustomizeButton.h"
#include "RAZPDropDownToolbar.h"
#include "RAZPMDIButtons.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPKeyboardManager.h"
#include "RAZPGlobalData.h"
#include "RAZPMemDC.h"
#include "RAZPToolTipCtrl.h"
#include "RAZPVisualManager.h"
#include "RAZPNotify.h"
#include "RAZPRecurringNotice.h"
#include "RAZPToolbarControlHelpers.h"
#include "RAZPDockingState.h"
#include "RAZPFrameList.h"
#include "RAZPFrameWnd.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsLink.h"
#include <afxole.h>

namespace {

// Used in two ways: as the kind passed to CRAZPToolTipFactory, and as the bit that
// OnUpdateToolTips tests in wParam, so it has to stay a single bit.
const UINT RAZP_TOOLTIP_TOOLBAR = 2;

// The tool-tip part (after the first '\n') of a command's string.
CString CommandToolTip(UINT uiID)
{
    // LoadString cuts a longer resource to fit these 256 characters including the terminator. For
    // a string such as "Open a file\nOpen" the function returns "Open"; a missing resource gives
    // an empty string.
    TCHAR szFull[256] = {0};
    if (::LoadString(AfxGetResourceHandle(), uiID, szFull, 256) <= 0)
        return CString();
    CString strTip;
    RAZPGetTextAfterNewline(szFull, strTip);
    return strTip;
}

}  // namespace

// Makes the tooltip on first use and registers the buttons with it. FALSE means a callback took
// the bar or a button away meanwhile, so the caller must stop using the bar at once. TRUE also
// covers the cases with nothing to do: a tip exists, there is no window yet, or the tip is made in
// OnCreate.
BOOL CRAZPToolBar::EnsureToolTip()
{
    if (m_pToolTip != NULL || GetSafeHwnd() == NULL || !MakesToolTipOnFirstUse())
        return TRUE;
    // A tip of the program's class may act on its first messages.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, RAZP_TOOLTIP_TOOLBAR); }))
        return FALSE;
    // A new tip control holds no tools. Without this reset UpdateTooltips would take ids from an
    // earlier tip for registered ones and just adjust their rectangles instead of adding them.
    m_nTooltipsCount = 0;
    m_arRegisteredTips.clear();
    return UpdateTooltips();
}

int CRAZPToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRAZPBaseToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;

    // These cursors live in the global data shared by the bars, so the first bar created loads
    // them and later ones find them set.
    if (g_razpGlobalData.hcurStretch == NULL)
        g_razpGlobalData.hcurStretch = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(0x7904));
    if (g_razpGlobalData.hcurStretchVert == NULL)
        g_razpGlobalData.hcurStretchVert = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(0x7905));
    if (g_razpGlobalData.hcurSizeAll == NULL)
        g_razpGlobalData.hcurSizeAll = ::LoadCursor(NULL, IDC_SIZEALL);

    if (GetParentFrame() != NULL) {
        // With an OLE in-place frame active, that frame decides the reading direction in place of
        // the bar's own top-level frame.
        CWnd* pFrame = g_pActiveInPlaceFrame != NULL ? (CWnd*)g_pActiveInPlaceFrame : GetTopLevelFrame();
        if (pFrame != NULL)
            CRAZPToolBarImages::EnableRTL((pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    }

    // Fails quietly when OLE is not initialised in this thread. A bar that
    // makes its tooltip on first use takes drops only in customize mode:
    // turning the mode on registers it (SetCustomizeMode).
    const BOOL bOnFirstUse = MakesToolTipOnFirstUse();
    if (!bOnFirstUse || IsCustomizeMode())
        m_DropTarget.Register(this);

    m_penDrag.CreatePen(PS_SOLID, 1, g_razpGlobalData.clrBtnText);
    if (!bOnFirstUse) {
        // A tip of the program's class may act on its first messages.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, RAZP_TOOLTIP_TOOLBAR); }))
            return -1;
    }

    UpdateWindowRegion();
    m_bRoundShape = CRAZPVisualManager::GetInstance()->GetToolbarWindowRegion(this) != NULL;
    UpdateWindowRegion();

    // The bar joins the global list last, after every step that can return -1, so a bar whose
    // creation failed here is not left in the list as a dangling pointer.
    g_allToolbars.AddTail(this);
    return 0;
}

void CRAZPToolBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    m_Impl.CalcNcSize(lpncsp);
}

void CRAZPToolBar::OnNcPaint()
{
    m_Impl.DrawNcArea();
}

// The gripper answers as client area: a press there reaches the bar's
// WM_LBUTTONDOWN, which starts the bar's drag.
LRESULT CRAZPToolBar::OnNcHitTest(CPoint point)
{
    CRect rectGripper;
    m_Impl.GetGripperRect(rectGripper, TRUE);
    // WM_NCHITTEST delivers screen coordinates while the gripper rectangle is compared in client
    // coordinates. An empty rectangle means there is no gripper, and the default answer applies.
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    if (!rectGripper.IsRectEmpty() && rectGripper.PtInRect(ptClient))
        return HTCLIENT;
    return Default();
}

void CRAZPToolBar::OnSysColorChange()
{
    // The global colours are refreshed first, so the visual manager and the image strips below
    // already run with the new values.
    g_razpGlobalData.UpdateSysColors();
    CRAZPSenderGuard guard(this);
    // The manager's update runs under the guard. If it costs the bar its life, the strips and the
    // window below must not be touched.
    if (!RAZPNotify(guard, [&] { CRAZPVisualManager::GetInstance()->OnUpdateSystemColors(); }))
        return;
    CRAZPToolBarImages* strips[] = {&m_Images, &m_ColdImages, &m_MenuImages, &m_DisabledImages,
                                    &m_DisabledMenuImages, &m_LargeImages, &m_LargeColdImages,
                                    &m_LargeDisabledImages, &m_OwnImages, &m_OwnColdImages,
                                    &m_OwnDisabledImages, &m_OwnLargeImages, &m_OwnLargeColdImages,
                                    &m_OwnLargeDisabledImages, &m_OwnMenuImages, &m_OwnDisabledMenuImages};
    for (CRAZPToolBarImages* pStrip : strips)
        pStrip->OnSysColorChange();
    // RDW_FRAME is needed for the non-client part that OnNcPaint draws, and RDW_ALLCHILDREN for
    // the controls sitting on the bar.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// Recomputes what depends on the visual manager: first the window shape, then the size, then
// colours and images. The colour step comes last because its notification may destroy the bar,
// after which no member may be read. Locked and tabbed bars are not resized.
void CRAZPToolBar::OnChangeVisualManager()
{
    m_bRoundShape = CRAZPVisualManager::GetInstance()->GetToolbarWindowRegion(this) != NULL;
    UpdateWindowRegion();
    if (!m_bLocked && !IsTabbed())
        ResizeToFixedSize(TRUE);
    OnSysColorChange();
}

// Picks the strips for one paint: a locked bar uses its own, the others the m_Images family. The
// hot strip's count alone decides between large and normal, so hot, cold and disabled images come
// from the same size. With m_bLargeIcons set but m_OwnLargeImages empty, a locked bar falls back
// to m_OwnImages. The menu strips have no large variant, and menu mode rules large images out.
void CRAZPToolBar::GetPaintImages(CRAZPToolBarImages*& pImages, CRAZPToolBarImages*& pColdImages,
                                  CRAZPToolBarImages*& pDisabledImages, CRAZPToolBarImages*& pMenuImages,
                                  CRAZPToolBarImages*& pDisabledMenuImages)
{
    const BOOL bLarge = m_bLargeIcons && !m_bMenuMode;
    if (m_bLocked) {
        const BOOL bOwnLarge = bLarge && m_OwnLargeImages.GetCount() > 0;
        pImages = bOwnLarge ? &m_OwnLargeImages : &m_OwnImages;
        pColdImages = bOwnLarge ? &m_OwnLargeColdImages : &m_OwnColdImages;
        pDisabledImages = bOwnLarge ? &m_OwnLargeDisabledImages : &m_OwnDisabledImages;
        pMenuImages = &m_OwnMenuImages;
        pDisabledMenuImages = &m_OwnDisabledMenuImages;
    } else {
        const BOOL bSharedLarge = bLarge && m_LargeImages.GetCount() > 0;
        pImages = bSharedLarge ? &m_LargeImages : &m_Images;
        pColdImages = bSharedLarge ? &m_LargeColdImages : &m_ColdImages;
        pDisabledImages = bSharedLarge ? &m_LargeDisabledImages : &m_DisabledImages;
        pMenuImages = &m_MenuImages;
        pDisabledMenuImages = &m_DisabledMenuImages;
    }
}

void CRAZPToolBar::DoPaint(CDC* pDCPaint)
{
    CRect rectClip;
    pDCPaint->GetClipBox(rectClip);
    CRect rectClient;
    GetClientRect(rectClient);

    CRAZPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();

    // A transparent bar copies what its parent shows; other bars let the visual manager fill the
    // background. OnEraseBkgnd paints nothing, so this step has to cover the whole background.
    if (GetStyle() & RAZP_TBSTYLE_TRANSPARENT)
        m_Impl.GetBackgroundFromParent(pDC);
    else
        CRAZPVisualManager::GetInstance()->FillBarBackground(pDC, this, rectClient, rectClip, FALSE);
    OnFillBackground(pDC);

    pDC->SetTextColor(g_razpGlobalData.clrBtnText);
    pDC->SetBkMode(TRANSPARENT);

    CRAZPToolBarImages *pImages, *pColdImages, *pDisabledImages, *pMenuImages, *pDisabledMenuImages;
    GetPaintImages(pImages, pColdImages, pDisabledImages, pMenuImages, pDisabledMenuImages);

    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    const BOOL bHorz = IsHorizontal();
    // One destination size serves every strip in this paint, which is why it can be passed
    // unchanged each time a strip is prepared below.
    const CSize sizeImageDest = m_bMenuMode ? GetMenuImageSize() : GetImageSize();
    CRAZPImageDrawContext ctx;
    CRAZPToolBarImages* pLastImages = NULL;
    if (pImages->GetCount() > 0) {
        // The light and shadow copies follow the button face they were made for.
        if (pImages->GetLightAndShadowFace() != g_razpGlobalData.clrBtnFace) {
            pImages->CreateLightOrShadowImage(FALSE);
            pImages->CreateLightOrShadowImage(TRUE);
        }
        // Leaving here needs no clean-up: neither the font nor the manager's fade flag has been
        // changed yet. From the next lines on, the function has to run to its end to restore both.
        if (!pImages->PrepareDrawImage(ctx, sizeImageDest, pVM->m_bFadeIdleImages))
            return;
        pLastImages = pImages;
    }

    CFont* pOldFont = SelectDefaultFont(pDC);
    // The fade flag belongs to the shared visual manager. It is off while this bar paints if a
    // cold strip exists, since idle buttons then take their look from that strip, and it must be
    // put back or other bars would lose their fading.
    const BOOL bFadeSaved = pVM->m_bFadeIdleImages;
    if (pColdImages->GetCount() > 0)
        pVM->m_bFadeIdleImages = FALSE;

    // While an unlocked bar is being customized, disabled buttons are drawn with the normal
    // images.
    const BOOL bCustomize = IsCustomizeMode() && !m_bLocked;
    int iButton = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; iButton++) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        CRect rect = pButton->m_rect;
        // Separators are handled before the clip test on m_rect, because the marker of a wrapped
        // one lies below its m_rect and could need painting when m_rect does not. The temporary
        // CRect serves just as an overlap test.
        if (pButton->m_nStyle & TBBS_SEPARATOR) {
            CRect rectSeparator;
            GetMarkerRect(pButton, rectSeparator, bHorz);
            if (!pButton->m_bHidden && pButton->m_bVisible && CRect().IntersectRect(rectSeparator, rectClip))
                DrawSeparator(pDC, rectSeparator, pButton->m_bWrap && bHorz ? FALSE : bHorz);
            continue;
        }
        if (!CRect().IntersectRect(rect, rectClip) || !pDC->RectVisible(rect))
            continue;

        const BOOL bHighlighted = IsButtonHighlighted(iButton);
        const BOOL bDisabled = (pButton->m_nStyle & TBBS_DISABLED) != 0 && !bCustomize;
        BOOL bDisabledImage = FALSE;
        CRAZPToolBarImages* pStrip = NULL;
        // A user image comes from m_pUserImages, whatever state the button is in. A negative index
        // leaves the strip NULL, so the button is drawn without an image.
        if (pButton->m_bUserImage) {
            pStrip = pButton->m_iUserImage >= 0 ? m_pUserImages : NULL;
        } else if (!m_bMenuMode) {
            // The disabled strip is used if it has images, and bDisabledImage then records that
            // the picture already looks disabled. Otherwise the hot strip is the base choice.
            if (bDisabled && pDisabledImages->GetCount() > 0) {
                pStrip = pDisabledImages;
                bDisabledImage = TRUE;
            } else {
                pStrip = pImages;
                // The cold strip is for a button at rest: not highlighted, not pressed and without
                // an open popup. If no cold images are loaded, the hot strip stays.
                if (!bHighlighted && !(pButton->m_nStyle & TBBS_PRESSED) && !pButton->IsDroppedDown() &&
                    pColdImages->GetCount() > 0)
                    pStrip = pColdImages;
            }
        } else {
            // In menu mode the choice falls back step by step: disabled menu images, menu images,
            // disabled toolbar images for a disabled button, and last the hot toolbar strip.
            if (bDisabled && pDisabledMenuImages->GetCount() > 0)
                pStrip = pDisabledMenuImages;
            else if (pMenuImages->GetCount() > 0)
                pStrip = pMenuImages;
            else if (bDisabled && pDisabledImages->GetCount() > 0)
                pStrip = pDisabledImages;
            else
                pStrip = pImages;
        }

        // One strip at a time is prepared in ctx, so the previous one must be ended before the
        // next begins. Neighbouring buttons that share a strip also share its preparation, which
        // saves the switch for each button.
        if (pStrip != pLastImages && pStrip != NULL) {
            if (pLastImages != NULL)
                pLastImages->EndDrawImage(ctx);
            pStrip->SetTransparentColor(pStrip->GetTransparentColor());
            // If preparing fails, pLastImages becomes NULL. The comparison in the DrawButton call
            // then passes no strip and the button appears without its image, and the next button
            // tries again.
            pLastImages = pStrip->PrepareDrawImage(ctx, sizeImageDest, pVM->m_bFadeIdleImages) ? pStrip : NULL;
        }
        DrawButton(pDC, pButton, pStrip == pLastImages ? pStrip : NULL, bHighlighted, bDisabledImage);
    }

    // Buttons may have been removed since the selection was made; an index past the end is dropped
    // before it is used.
    if (m_iSelected >= GetCount())
        m_iSelected = -1;
    if (IsCustomizeMode() && g_pSelectedToolBar == this && !m_bLocked) {
        CRAZPToolbarButton* pSelected = GetButton(m_iSelected);
        if (pSelected != NULL && pSelected->CanBeStored()) {
            // Two nested one-pixel rectangles make a frame two pixels thick around the button
            // selected for customizing.
            CRect rect = pSelected->m_rect;
            pDC->Draw3dRect(rect, g_razpGlobalData.clrBtnText, g_razpGlobalData.clrBtnText);
            rect.DeflateRect(1, 1);
            pDC->Draw3dRect(rect, g_razpGlobalData.clrBtnText, g_razpGlobalData.clrBtnText);
        }
    }
    if (IsCustomizeMode() && m_iDropIndex >= 0 && !m_bLocked)
        DrawDragMarker(pDC);

    pDC->SelectObject(pOldFont);
    // Ends the strip that is still prepared. pLastImages is NULL if nothing was prepared or the
    // last preparation failed, and there is nothing to end then.
    if (pLastImages != NULL)
        pLastImages->EndDrawImage(ctx);
    pVM->m_bFadeIdleImages = bFadeSaved;
}

// Hands the drawing to the button itself. The last argument of OnDraw is the reverse of
// bDrawDisabledImages, so the button learns whether its picture comes from the disabled strip. The
// customize flag is off during g_bAltCustomizing, although DoPaint does not look at that flag.
BOOL CRAZPToolBar::DrawButton(CDC* pDC, CRAZPToolbarButton* pButton, CRAZPToolBarImages* pImages,
                              BOOL bHighlighted, BOOL bDrawDisabledImages)
{
    if (!pButton->m_bVisible || pButton->m_bHidden || !pDC->RectVisible(pButton->m_rect))
        return TRUE;
    const BOOL bHorz = (GetCurrentAlignment() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    const BOOL bCustomize = IsCustomizeMode() && !g_bAltCustomizing && !m_bLocked;
    pButton->OnDraw(pDC, pButton->m_rect, pImages, bHorz, bCustomize, bHighlighted, TRUE, !bDrawDisabledImages);
    return TRUE;
}

void CRAZPToolBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    CRAZPVisualManager::GetInstance()->DrawSeparator(pDC, this, rect, bHorz);
}

// Gives the area where a separator is drawn. Normally that is its own rectangle, but one that
// wraps a horizontal bar takes the gap between the rows across the whole client width: with bottom
// 22 and a client width of 200 it spans x 0 to 200, from y 22 to 22 + RAZP_ROW_GAP.
void CRAZPToolBar::GetMarkerRect(CRAZPToolbarButton* pButton, CRect& rectMarker, BOOL bHorz)
{
    rectMarker = pButton->m_rect;
    if (pButton->m_bWrap && bHorz) {
        CRect rectClient;
        GetClientRect(rectClient);
        rectMarker.left = rectClient.left;
        rectMarker.right = rectClient.right;
        rectMarker.top = pButton->m_rect.bottom;
        rectMarker.bottom = rectMarker.top + RAZP_ROW_GAP;
    }
}

// Draws the drop position as an I-beam, two pixels thick, turned by the bar's direction. For
// m_rectDrag from (10,0) to (16,22) on a horizontal bar, the stem falls on x 12 and 13. The top
// bar covers x 10 to 15 in row 0 and 11 to 14 in row 1, since LineTo leaves out its end point; the
// bottom bar mirrors it in rows 21 and 20.
void CRAZPToolBar::DrawDragMarker(CDC* pDC)
{
    CPen* pOldPen = pDC->SelectObject(&m_penDrag);
    const CRect& r = m_rectDrag;
    for (int i = 0; i < 2; i++) {
        if (IsHorizontal()) {
            const int x = r.CenterPoint().x + i - 1;
            pDC->MoveTo(x, r.top);
            pDC->LineTo(x, r.bottom);
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.right - i, r.top + i);
            pDC->MoveTo(r.left + i, r.bottom - i - 1);
            pDC->LineTo(r.right - i, r.bottom - i - 1);
        } else {
            const int y = r.CenterPoint().y + i - 1;
            pDC->MoveTo(r.left, y);
            pDC->LineTo(r.right, y);
            pDC->MoveTo(r.left + i, r.top + i);
            pDC->LineTo(r.left + i, r.bottom - i);
            pDC->MoveTo(r.right - i - 1, r.top + i);
            pDC->LineTo(r.right - i - 1, r.bottom - i);
        }
    }
    pDC->SelectObject(pOldPen);
}

// Returns an index into the whole button list, counting hidden buttons and separators, so it can
// go straight to GetButton. In a list of button, separator, button, a hit on the last gives 2. A
// point on a separator or on no button gives -1.
int CRAZPToolBar::HitTest(CPoint point)
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (!pButton->m_bHidden && pButton->m_bVisible && pButton->m_rect.PtInRect(point))
            return (pButton->m_nStyle & TBBS_SEPARATOR) ? -1 : i;
    }
    return -1;
}

BOOL CRAZPToolBar::IsButtonHighlighted(int iButton) const
{
    // No button lights up while an unlocked bar is being customized.
    if (IsCustomizeMode() && !m_bLocked)
        return FALSE;
    if (m_bMenuMode)
        return iButton == m_iHighlighted;
    // Once a button is pressed it alone is highlighted, even if the pointer moves on. With
    // m_iHighlighted 3 and m_iPressed 1, button 1 gives TRUE and button 3 FALSE; with m_iPressed
    // -1, button 3 gives TRUE.
    return (iButton == m_iHighlighted || iButton == m_iPressed) &&
           (m_iPressed == -1 || iButton == m_iPressed);
}

CWnd* CRAZPToolBar::GetCommandTarget() const
{
    CWnd* pTarget = GetOwner();
    if (pTarget == NULL)
        pTarget = GetParent();
    // With routing through the frame, a target that is not a frame window is replaced by the
    // parent frame. The result can be NULL, which UpdateButton checks for.
    if (m_bRouteCommandsViaFrame && (pTarget == NULL || !pTarget->IsFrameWnd()))
        pTarget = GetParentFrame();
    return pTarget;
}

void CRAZPToolBar::ShowCommandMessageString(UINT uiCmdId)
{
    // The prompt is left alone while the mouse hook is set.
    if (m_hookMouse != NULL)
        return;
    // The tests run in this order because (UINT)-1 and (UINT)-20 would also pass the last one.
    // System command ids shrink to one string id per 16 values: 0xF060 gives 0xEF00 + (0x60 >> 4)
    // = 0xEF06, and the top of the range, 0xF1EF, gives 0xEF1E.
    if (uiCmdId == (UINT)-1 || uiCmdId == (UINT)-20)
        uiCmdId = AFX_IDS_IDLEMESSAGE;
    else if (uiCmdId >= 0xF000 && uiCmdId <= 0xF1EF)
        uiCmdId = 0xEF00 + ((uiCmdId - 0xF000) >> 4);
    else if (uiCmdId > 0xFEFF)
        uiCmdId = 0xEF1F;
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        pOwner->SendMessage(WM_SETMESSAGESTRING, uiCmdId);  // last act: the callers watch the bar (ShowPrompt)
}

// Wraps ShowCommandMessageString, whose SendMessage runs the owner's handler before it returns.
// FALSE means the bar did not survive that, and the caller must return without touching members.
BOOL CRAZPToolBar::ShowPrompt(UINT uiCmdId)
{
    // The prompt follows the hot item as the pointer moves.
    CRAZPSenderGuard guard(this);
    CRAZPRecurringNotice recurring(guard);
    return RAZPNotify(guard, [&] { ShowCommandMessageString(uiCmdId); });
}

BOOL CRAZPToolBar::NotifyControlCommand(CRAZPToolbarButton* pButton, BOOL bAccelerator, int nNotifyCode,
                                        WPARAM, LPARAM lParam)
{
    // The control's own notice may take the button or the bar away: handled.
    CRAZPSenderGuard guard(this, pButton->LiveMark());
    BOOL bNotified = TRUE;
    // The accelerator path skips the button's own NotifyCommand, as no control sent a notice. If
    // the guard finds the button or bar gone, TRUE is returned so that nobody goes on with the
    // message.
    if (!bAccelerator && !RAZPNotify(guard, [&] { bNotified = pButton->NotifyCommand(nNotifyCode); }))
        return TRUE;
    if (!bNotified)
        return FALSE;
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pOwner == NULL)
        return FALSE;
    // The command is posted, not sent, so its handler runs after the control has finished its
    // notice. From the Enter path both code and lParam are 0, which is the form of a menu command.
    pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(pButton->m_nID, nNotifyCode), lParam);
    return TRUE;
}

// Routes notices from controls on the bar to the button that owns the control. A message without a
// control window is taken just as IDOK or IDCANCEL: cancel gives the focus back, and IDOK acts on
// the control that has the focus. While an unlocked bar is being customized everything goes to the
// base class.
BOOL CRAZPToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (IsCustomizeMode() && !m_bLocked)
        return CRAZPBaseToolBar::OnCommand(wParam, lParam);
    HWND hwndControl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    BOOL bAccelerator = FALSE;
    if (hwndControl == NULL) {
        if (LOWORD(wParam) == IDCANCEL) {
            RestoreFocus();
            return TRUE;
        }
        if (LOWORD(wParam) != IDOK)
            return FALSE;
        hwndControl = ::GetFocus();
        if (hwndControl == NULL)
            return FALSE;
        nCode = 0;
        bAccelerator = TRUE;
    }
    // The control goes on after its notice: it outlives the notice whatever
    // its handlers do.
    CRAZPControlNotice notice(bAccelerator ? NULL : hwndControl);
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        HWND hwndButton = pButton->GetHwnd();
        // The parent is compared too, so that a focused or notifying child, such as the edit
        // inside a combo box, leads to the button that owns the outer control.
        if (hwndButton != NULL && (hwndButton == hwndControl || hwndButton == ::GetParent(hwndControl)))
            return NotifyControlCommand(pButton, bAccelerator, nCode, wParam, lParam);
    }
    // A control that is not a button's own window (a combo's edit part)
    // handles its notification itself.
    return !bAccelerator && ReflectLastMsg(hwndControl);
}

HBRUSH CRAZPToolBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CRAZPBaseToolBar::OnCtlColor(pDC, pWnd, nCtlColor);
    // During customizing the button that owns the control may supply the brush. If it returns
    // NULL, the brush the base class gave is used.
    if (IsCustomizeMode() && !m_bLocked && pWnd != NULL) {
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
            CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
            if (pButton->IsOwnerOf(pWnd->GetSafeHwnd())) {
                HBRUSH hbrButton = pButton->OnCtlColor(pDC, nCtlColor);
                if (hbrButton != NULL)
                    return hbrButton;
                break;
            }
        }
    }
    return hbr;
}

// Finds the help id for a point on the bar. It returns -1 if no button is hit, if the button deals
// with help itself, or if the bar or button is gone after a callback.
LRESULT CRAZPToolBar::OnHelpHitTest(WPARAM wParam, LPARAM lParam)
{
    // The modes cancelled (an open menu that closes tells the frame) may
    // destroy the bar: no help is found on it then.
    CRAZPSenderGuard guardBar(this);
    if (!RAZPNotify(guardBar, [&] { OnCancelMode(); }))
        return -1;
    // The casts to short keep the sign: 0xFFF6 is read as -10 and not as 65526.
    const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    const int iHit = HitTest(point);
    if (iHit < 0) {
        ::MessageBeep((UINT)-1);
        return -1;
    }
    CRAZPToolbarButton* pButton = GetButton(iHit);
    CRAZPSenderGuard guard(this, pButton->LiveMark());
    BOOL bOwnHelp = FALSE;
    if (!RAZPNotify(guard, [&] { bOwnHelp = pButton->OnContextHelp(this); }) || bOwnHelp)
        return -1;
    LRESULT lResult;
    // System commands are mapped as in ShowCommandMessageString, with the 0x10000 that MFC adds to
    // command help ids: 0xF060 gives 0x1EF06. Other buttons get the answer of the base class.
    if (CRAZPToolbarMenuButtonsButton* pSysButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButtonsButton, pButton))
        lResult = 0x1EF00 + ((pSysButton->GetSysCommand() - 0xF000) >> 4);
    else if (pButton->m_nID >= 0xF000 && pButton->m_nID <= 0xF1EF)
        lResult = 0x1EF00 + ((pButton->m_nID - 0xF000) >> 4);
    else
        lResult = CRAZPBaseToolBar::OnHelpHitTest(wParam, lParam);
    if (lResult > 0)
        SetHotTrackingHook(FALSE);
    return lResult;
}

// Brings the tools in the tip control in line with the current buttons. Ids are index + 1 and so
// ascend in the old list and in the new pass, which lets one walk through both lists find what to
// keep, add or remove. FALSE means a button's hook took the button or the bar away.
BOOL CRAZPToolBar::UpdateTooltips()
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL)
        return TRUE;
    // Every tool registered last time goes, but a callback tool the bar
    // registers again under the same id keeps its place and only takes the
    // button's rectangle: removing and adding a tool each costs a search and
    // a copy of the whole tool list.
    std::vector<CRegisteredTip> arOld;
    // A count of 0 leaves arOld empty. Code that has just made a new tip sets the count to 0 for
    // this, since the old ids do not exist in the new control.
    if (m_nTooltipsCount > 0)
        arOld.swap(m_arRegisteredTips);
    m_arRegisteredTips.clear();
    size_t iOld = 0;
    m_nTooltipsCount = 0;
    int iIndex = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; iIndex++) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (pButton->m_nStyle == TBBS_SEPARATOR)
            continue;
        // Adding 1 keeps the id from being 0, which MFC does not accept for a tool with a
        // rectangle. Skipped separators still use up an index: button, separator, button gives ids
        // 1 and 3.
        const UINT_PTR nID = (UINT_PTR)iIndex + 1;
        // Old ids below the current one have no button any more. If 1, 2 and 3 were registered and
        // the second item has become a separator, id 2 is deleted here when the loop reaches id 3.
        for (; iOld < arOld.size() && arOld[iOld].nID < nID; iOld++)
            m_pToolTip->DelTool(this, arOld[iOld].nID);
        const CRegisteredTip* pOld = NULL;
        if (iOld < arOld.size() && arOld[iOld].nID == nID) {
            // A tool the button made itself is deleted at once, because the hook below may
            // register it anew under the same id.
            if (arOld[iOld].bByButton)
                m_pToolTip->DelTool(this, nID);
            else
                pOld = &arOld[iOld];
            iOld++;
        }

        CString strTip = CommandToolTip(pButton->m_nID);
        CRegisteredTip tip = { nID, pButton->m_rect, FALSE };
        // A button's own tool: its hook may take it, or the bar, away.
        CRAZPSenderGuard guard(this, pButton->LiveMark());
        BOOL bByButton = FALSE;
        if (!RAZPNotify(guard, [&] { bByButton = pButton->OnUpdateToolTip(this, iIndex, *m_pToolTip, strTip); }))
            return FALSE;
        if (bByButton) {
            // The button's own tool comes after the old one of that id.
            if (pOld != NULL)
                m_pToolTip->DelTool(this, nID);
            tip.bByButton = TRUE;
        } else if (pOld == NULL) {
            // The callback text means the tip asks for its words at the moment it shows, through
            // OnNeedTipText.
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, pButton->m_rect, nID);
        } else if (pOld->rect != pButton->m_rect) {
            m_pToolTip->SetToolRect(this, nID, pButton->m_rect);
        }
        m_arRegisteredTips.push_back(tip);
        m_nTooltipsCount++;
    }
    // What is left had ids beyond the last button, as happens when the bar has become shorter.
    for (; iOld < arOld.size(); iOld++)
        m_pToolTip->DelTool(this, arOld[iOld].nID);
    return TRUE;
}

namespace {

BOOL HasDroppedDownButton(const CObList& buttons)
{
    for (POSITION pos = buttons.GetHeadPosition(); pos != NULL;)
        if (((CRAZPToolbarButton*)buttons.GetNext(pos))->IsDroppedDown())
            return TRUE;
    return FALSE;
}

}  // namespace

// Answers the tip's request for text by running the hit test again at the current pointer
// position. FALSE means the request was not answered here.
BOOL CRAZPToolBar::OnNeedTipText(UINT, NMHDR* pNMH, LRESULT* pResult)
{
    // The tip reads the text after this function has returned, so the string must outlive the
    // call; a local one would leave a dangling pointer.
    static CString s_strTipText;
    if (m_pToolTip == NULL || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    if (HasDroppedDownButton(m_Buttons)) {
        // No tip shows beside what a button of the bar dropped down, not
        // even one whose delay began before the popup opened: an empty
        // text shows nothing.
        LPNMTTDISPINFOA pTTDispInfo = (LPNMTTDISPINFOA)pNMH;
        pTTDispInfo->szText[0] = '\0';
        pTTDispInfo->lpszText = pTTDispInfo->szText;
        *pResult = 0;
        return TRUE;
    }
    // present state: the tip is for the button the mouse rests on as it shows.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    TOOLINFO ti;
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = 40;
    OnToolHitTest(point, &ti);
    // LPSTR_TEXTCALLBACK is a marker and not an address, so it must be sorted out before the text
    // is copied and freed.
    if (ti.lpszText == NULL || ti.lpszText == LPSTR_TEXTCALLBACK) {
        *pResult = 0;
        return FALSE;
    }
    // The hit test hands over a heap string. It is copied first and then freed, so each request
    // cleans up after itself.
    s_strTipText = ti.lpszText;
    free(ti.lpszText);
    LPNMTTDISPINFOA pTTDispInfo = (LPNMTTDISPINFOA)pNMH;
    pTTDispInfo->lpszText = const_cast<LPSTR>((LPCSTR)s_strTipText);
    m_pToolTip->SetFont(&g_razpGlobalData.fontRegular, FALSE);
    *pResult = 0;
    return TRUE;
}

LRESULT CRAZPToolBar::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // A tooltip not made yet is made with the new settings when first used.
    if ((wParam & RAZP_TOOLTIP_TOOLBAR) && (m_pToolTip != NULL || !MakesToolTipOnFirstUse())) {
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, RAZP_TOOLTIP_TOOLBAR); }))
            return 0;
        m_nTooltipsCount = 0;
        UpdateTooltips();
    }
    return 0;
}

// Returns the command id of the button at the point, or -1 for no tool, and fills pTI if one is
// given. The base class is asked first and its hit wins. An id of (UINT)-1 is reported as 0,
// because it would otherwise read as a miss.
INT_PTR CRAZPToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (!m_bShowTooltips)
        return -1;
    const INT_PTR nBase = CRAZPBaseToolBar::OnToolHitTest(point, pTI);
    if (nBase != -1)
        return nBase;

    CRAZPToolBar* pThis = const_cast<CRAZPToolBar*>(this);
    const int iHit = pThis->HitTest(point);
    CRAZPToolbarButton* pButton = GetButton(iHit);
    if (pButton == NULL)
        return -1;

    if (pTI != NULL) {
        CString strTip;
        // The frame's text comes first, then a user tool's label. After that a real command
        // without a user image, or a button without text, uses the command's string; the rest show
        // their own text without the '&', so "&Open" becomes "Open".
        if (!OnUserToolTip(pButton, strTip)) {
            const BOOL bRealID = pButton->m_nID != 0 && pButton->m_nID != (UINT)-1;
            CRAZPUserTool* pTool = RAZPFindUserTool(pButton->m_nID);
            if (pTool != NULL) {
                // A user tool is named by its label.
                strTip = pTool->m_strLabel;
                strTip.Remove(_T('&'));
            } else if ((bRealID && !pButton->m_bUserImage) || pButton->m_strText.IsEmpty())
                strTip = bRealID ? CommandToolTip(pButton->m_nID) : CString();
            else {
                strTip = pButton->m_strText;
                strTip.Remove(_T('&'));
            }
        }
        // With no text there is nothing to show, and the button counts as a miss. A caller that
        // passes no pTI does not get this far and receives the id.
        if (strTip.IsEmpty())
            return -1;

        if (pButton->m_nID != 0 && pButton->m_nID != (UINT)-1 && m_bShowShortcutKeys) {
            CString strKey;
            // The key is added in brackets, so "Open" with Ctrl+O becomes "Open (Ctrl+O)".
            if (CRAZPKeyboardManager::GetFrameCommandKeysText(pButton->m_nID, strKey, GetTopLevelFrame()) &&
                !strKey.IsEmpty())
                strTip += _T(" (") + strKey + _T(")");
        }

        CString strDescr;
        CFrameWnd* pParentFrame = GetParentFrame();
        if (pParentFrame != NULL && pButton->m_nID != 0 && pButton->m_nID != (UINT)-1)
            pParentFrame->GetMessageString(pButton->m_nID, strDescr);
        CRAZPToolTipFactory::SetTooltipText(pTI, m_pToolTip, RAZP_TOOLTIP_TOOLBAR, strTip,
                                            strDescr.IsEmpty() ? NULL : (LPCTSTR)strDescr);
        GetItemRect(iHit, &pTI->rect);
        pTI->uId = pButton->m_nID == (UINT)-1 ? 0 : pButton->m_nID;
        pTI->hwnd = GetSafeHwnd();
    }
    return pButton->m_nID == (UINT)-1 ? 0 : pButton->m_nID;
}

BOOL CRAZPToolBar::OnUserToolTip(CRAZPToolbarButton* pButton, CString& strTTText) const
{
    CFrameWnd* pFrame = GetParentFrame();
    // A bar inside a drop-down frame asks the frame that opened the popup, one level up.
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CRAZPDropDownFrame)))
        pFrame = pFrame->GetParentFrame();
    CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(pFrame);
    // last act: the frame's answer is the bar's
    if (pHooks != NULL)
        return pHooks->GetToolbarButtonToolTipText(pButton, strTTText);
    return FALSE;
}

// Lets the target update the state of each button, as MFC does when idle. Update handlers may add
// or remove buttons while the loop runs, so neither the POSITION nor the button pointer is relied
// on after a change.
void CRAZPToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    // The buttons are walked along the list; once an update handler has
    // changed the list, they are looked up by index.
    POSITION pos = m_Buttons.GetHeadPosition();
    BOOL bWalk = TRUE;
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        // Once walking has stopped it does not start again, since pos may refer to a list node
        // that is gone. From then on GetButton looks up each index, and NULL ends the loop.
        bWalk = bWalk && pos != NULL && m_Buttons.GetCount() == (INT_PTR)state.m_nIndexMax;
        CRAZPToolbarButton* pButton =
            bWalk ? (CRAZPToolbarButton*)m_Buttons.GetNext(pos) : GetButton((int)state.m_nIndex);
        if (pButton == NULL)
            break;
        state.m_nID = pButton->m_nID;
        // Separators, id 0, system commands and ids from 0xFF00 up are not sent through the update
        // handlers.
        if ((pButton->m_nStyle & TBBS_SEPARATOR) || pButton->m_nID == 0 ||
            (pButton->m_nID >= 0xF000 && pButton->m_nID <= 0xF1EF) || pButton->m_nID >= 0xFF00)
            continue;
        CRAZPSenderGuard buttonLived(pButton->LiveMark());
        // The pointer is handed on just while walking; otherwise COldToolCmdUI::GetButton looks
        // the button up by index.
        state.m_pButton = bWalk ? pButton : NULL;
        state.m_pButtonLived = &buttonLived;
        // A user tool runs without a handler: it is not disabled for lacking one.
        state.DoUpdate(pTarget, bDisableIfNoHndler && !RAZPIsUserToolCmd(pButton->m_nID));
        // buttonLived ends with this round of the loop, while state lives on; clearing the pointer
        // keeps state from referring to a dead object.
        state.m_pButtonLived = NULL;
        bWalk = bWalk && buttonLived.Lived();
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler && m_bDisableControlsIfNoHandler);
}

// Updates a single button outside the idle pass, with the same exclusions as OnUpdateCmdUI. If the
// target is not a CFrameWnd, a command without a handler does not disable the button.
void CRAZPToolBar::UpdateButton(int nIndex)
{
    CRAZPToolbarButton* pButton = GetButton(nIndex);
    CWnd* pTarget = GetCommandTarget();
    if (pButton == NULL || pTarget == NULL)
        return;
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pTarget);
    const BOOL bDisableIfNoHandler = pFrame != NULL ? pFrame->m_bAutoMenuEnable : FALSE;
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndex = (UINT)nIndex;
    state.m_nIndexMax = (UINT)GetCount();
    state.m_nID = pButton->m_nID;
    if ((pButton->m_nStyle & TBBS_SEPARATOR) || pButton->m_nID == 0 ||
        (pButton->m_nID >= 0xF000 && pButton->m_nID <= 0xF1EF) || pButton->m_nID >= 0xFF00)
        return;
    CRAZPSenderGuard buttonLived(pButton->LiveMark());
    state.m_pButton = pButton;
    state.m_pButtonLived = &buttonLived;
    state.DoUpdate(pTarget, bDisableIfNoHandler && !RAZPIsUserToolCmd(pButton->m_nID));
}

BOOL CRAZPToolBar::OnEraseBkgnd(CDC*)
{
    // DoPaint fills the whole background itself, so reporting the erase as done avoids flicker.
    return TRUE;
}

BOOL CRAZPToolBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == RAZTOOLBAR_RESETRPROMPT && pMsg->hwnd == GetSafeHwnd()) {
        OnResetPrompt(pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    // Escape first cancels a running stretch. Otherwise it leaves the bar if the bar has the focus
    // and no menu is open; in other cases the key goes on as usual.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        if (m_bStretchButton) {
            EndStretch(CPoint(0, 0), TRUE);
            return TRUE;
        }
        if (GetDroppedDownMenu() == NULL && ::GetFocus() == GetSafeHwnd()) {
            // The frame's prompt handler may destroy the bar.
            CRAZPSenderGuard guard(this);
            // The focus is restored if the bar is still there. TRUE is returned either way,
            // because going on to the base class would use a bar that may be gone.
            if (RAZPNotify(guard, [&] { Deactivate(); }))
                RestoreFocus();
            return TRUE;
        }
    }
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        // Gone: the message's window went with the bar.
        if (pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == GetSafeHwnd() && !EnsureToolTip())
            return TRUE;
        // The tip has no other source for these messages: it learns of mouse movement and clicks
        // through RelayEvent, and without it no tip would appear or go away.
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL) {
            // No tip is drawn over what a button of the bar dropped down.
            if (HasDroppedDownButton(m_Buttons))
                m_pToolTip->Pop();
            else
                m_pToolTip->RelayEvent(pMsg);
        }
        break;
    default:
        break;
    }
    return CRAZPBaseToolBar::PreTranslateMessage(pMsg);
}

// Gives the setters below their button without a list search for each call. If the known button
// has died or the count has changed, it is looked up by index, and the result may be NULL or
// another button.
CRAZPToolbarButton* COldToolCmdUI::GetButton() const
{
    // The known button holds while it is on the bar and the bar keeps its
    // count (an update handler may take buttons off).
    CRAZPToolBar* pBar = (CRAZPToolBar*)m_pOther;
    if (m_pButton != NULL && m_pButtonLived != NULL && m_pButtonLived->Lived() &&
        pBar->GetCount() == (int)m_nIndexMax)
        return m_pButton;
    return pBar->GetButton((int)m_nIndex);
}

void COldToolCmdUI::SetStyle(UINT nNewStyle)
{
    // A style the button has already is not set again.
    CRAZPToolbarButton* pButton = GetButton();
    // The shortcut applies to the known button alone; one found by index goes through
    // SetButtonStyle even if its style is the same.
    if (pButton != NULL && pButton == m_pButton && pButton->m_nStyle == nNewStyle)
        return;
    ((CRAZPToolBar*)m_pOther)->SetButtonStyle((int)m_nIndex, nNewStyle);
}

void COldToolCmdUI::Enable(BOOL bOn)
{
    // Tells CCmdUI::DoUpdate that a handler has set the state, so that it does not disable the
    // button for lacking a handler.
    m_bEnableChanged = TRUE;
    CRAZPToolbarButton* pButton = GetButton();
    UINT nNewStyle = (pButton == NULL ? 0 : pButton->m_nStyle) & ~TBBS_DISABLED;
    if (!bOn)
        nNewStyle |= TBBS_DISABLED;
    SetStyle(nNewStyle);
}

void COldToolCmdUI::SetCheck(int nCheck)
{
    // Values above 2 count as checked, so 5 becomes 1. The two check bits are cleared first, so 0
    // leaves the button unchecked and the states exclude each other.
    if (nCheck > 2)
        nCheck = 1;
    CRAZPToolbarButton* pButton = GetButton();
    UINT nNewStyle = (pButton == NULL ? 0 : pButton->m_nStyle) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1)
        nNewStyle |= TBBS_CHECKED;
    else if (nCheck == 2)
        nNewStyle |= TBBS_INDETERMINATE;
    // TBBS_CHECKBOX is added for every value, so a button whose handler calls SetCheck behaves as
    // a check button from then on.
    SetStyle(nNewStyle | TBBS_CHECKBOX);
}

void COldToolCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
    // The button is fetched after SetCheck, not before, so that the radio mark goes to what is on
    // the bar at this moment.
    CRAZPToolbarButton* pButton = GetButton();
    if (pButton != NULL)
        pButton->SetRadio();
}

// Takes menu-style text and drops the key part after the tab: "Open\tCtrl+O" becomes "Open".
void COldToolCmdUI::SetText(LPCTSTR lpszText)
{
    CRAZPToolBar* pBar = (CRAZPToolBar*)m_pOther;
    CRAZPToolbarButton* pButton = GetButton();
    if (pButton == NULL || lpszText == NULL)
        return;
    CString strText = lpszText;
    const int iTab = strText.Find(_T('\t'));
    if (iTab >= 0)
        strText = strText.Left(iTab);
    // The old text is cut at its tab as well, so a button with "Open\tCtrl+O" counts as unchanged
    // when "Open" is set. That matters because handlers run again and again, and a difference
    // would lay out the bar each time.
    CString strOld = pButton->m_strText;
    const int iOldTab = strOld.Find(_T('\t'));
    if (iOldTab >= 0)
        strOld = strOld.Left(iOldTab);
    if (strText == strOld)
        return;
    pButton->m_strText = strText;
    // New text may change the button's width, so the bar's contents are laid out again.
    pBar->RepositionContents();
}
