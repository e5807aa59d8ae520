// The visual manager's drawing of the tasks pane and the toolbox: the pane
// background and border, group captions, icons and borders, tasks and the
// scroll buttons.
#include "RAZPVisualManager.h"
#include <afxcmn.h>
#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuGlyphs.h"
// The tasks pane this family draws.
#include "RAZPTasksPane.h"
#include <algorithm>

namespace {

// A value of -1 means the pane sets nothing of its own, so the manager's value is used. Zero
// counts as set: own 0 with manager 7 gives 0, own -1 with manager 7 gives 7.
int PaneValue(int nOwn, int nManager)
{
    return nOwn != -1 ? nOwn : nManager;
}

}  // namespace

void CRAZPVisualManager::FillTasksPaneBackground(CDC* pDC, CRect rectWorkArea)
{
    ::FillRect(pDC->GetSafeHdc(), &rectWorkArea, g_razpGlobalData.hbrWindow);
}

// Paints nothing, so whatever is already on the device context stays visible behind the group's
// tasks.
void CRAZPVisualManager::FillTasksPaneGroupBackground(CDC*, CRect, CRAZPTasksPaneGroup*)
{
}

void CRAZPVisualManager::DrawTasksPaneBorder(CDC* pDC, CRect& rect)
{
    // The same colour for both edge pairs turns the bevel into a flat line.
    Frame(pDC, rect, g_razpGlobalData.clrBarFace, g_razpGlobalData.clrBarFace);
}

// Paints from back to front: background, expand box or icon, title, and last the collapse glyph.
// In a toolbox the expand box moves rectCaption.left, and the title position further down depends
// on that shift.
void CRAZPVisualManager::DrawTasksPaneGroupCaption(CDC* pDC, CRAZPTasksPaneGroup* pGroup, BOOL bIsHighlighted,
                                                   BOOL bIsSelected, BOOL bCanCollapse)
{
    if (pGroup == NULL)
        return;
    CRAZPTasksPane* pPane = pGroup->GetPane();
    const BOOL bToolBox = pPane != NULL && pPane->IsToolBox();
    CRect rectCaption = pGroup->m_rect;
    const int nCaptionHeight = rectCaption.Height();

    if (bToolBox)
    {
        // One pixel is left free at the left, right and bottom of the caption.
        CRect rectFill(rectCaption.left + 1, rectCaption.top, rectCaption.right - 1, rectCaption.bottom - 1);
        pDC->FillSolidRect(rectFill, g_razpGlobalData.clrBarShadow);
        if (bCanCollapse)
        {
            // Places a 9 by 9 box around the middle line of the fill. With a fill from 0 to 20,
            // yMiddle is 10 and the box runs from 6 to 15.
            const int yMiddle = (rectFill.top + rectFill.bottom) / 2;
            CRect rectBox(rectFill.left + 6, yMiddle - 4, rectFill.left + 6 + 9, yMiddle - 4 + 9);
            pDC->FillSolidRect(rectBox, g_razpGlobalData.clrBarFace);
            DrawExpandBox(pDC, rectBox, !pGroup->m_bIsCollapsed, g_razpGlobalData.clrBarText);
            // The title now starts to the right of the box, and the icon width test below sees the
            // smaller width.
            rectCaption.left = rectBox.right + 6;
        }
    }
    else
        pDC->FillSolidRect(rectCaption, pGroup->m_bIsSpecial ? g_razpGlobalData.clrHighlight : g_razpGlobalData.clrBarFace);

    // A group without a pane passes -1 here and so gets the manager's indents.
    const int nHorzOffset = PaneValue(pPane != NULL ? pPane->m_nGroupCaptionHorzOffset : -1, m_nGroupTitleIndentX);
    const int nVertOffset = PaneValue(pPane != NULL ? pPane->m_nGroupCaptionVertOffset : -1, m_nGroupTitleIndentY);

    int xText;
    // An icon must leave room for a square of the caption's height, the place of the collapse
    // glyph. In a caption 200 wide and 25 high, an icon of 174 pixels still passes and one of 175
    // does not; the title then starts at the plain indent.
    if (pGroup->m_hIcon != NULL && pGroup->m_sizeIcon.cx < rectCaption.Width() - nCaptionHeight)
    {
        DrawTasksPaneGroupIcon(pDC, pGroup, 5, bIsHighlighted, bIsSelected, bCanCollapse);
        // DrawTasksPaneGroupIcon halves the 5 to 2, so in a plain tasks pane a 16 pixel icon
        // covers left + 2 to left + 18 and the title starts at left + 21.
        xText = rectCaption.left + pGroup->m_sizeIcon.cx + 5;
    }
    else
        xText = rectCaption.left + nHorzOffset;

    COLORREF clrText;
    if (bToolBox)
        clrText = g_razpGlobalData.clrWindow;
    else
    {
        // The hot colour applies just to captions that can be collapsed, since a fixed one does
        // not react to a click. A colour of -1 means unset and is replaced by a system colour that
        // suits the background filled above.
        clrText = bCanCollapse && bIsHighlighted ? pGroup->m_clrTextHot : pGroup->m_clrText;
        if (clrText == (COLORREF)-1)
            clrText = pGroup->m_bIsSpecial ? g_razpGlobalData.clrWindow : g_razpGlobalData.clrWindowText;
    }
    // Keeps the title clear of the glyph square when the group can collapse. The maximum stops the
    // text rectangle from turning inside out in a very narrow caption.
    const int xRight = std::max(xText, (int)rectCaption.right - (bCanCollapse ? nCaptionHeight : nHorzOffset));
    CRect rectText(xText, rectCaption.top + nVertOffset, xRight, rectCaption.bottom);

    CFont* pOldFont = pDC->SelectObject(&g_razpGlobalData.fontBold);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);

    // A toolbox already shows its state in the expand box, so the arrow is for titled groups of a
    // plain tasks pane.
    if (bCanCollapse && !bToolBox && !pGroup->m_strName.IsEmpty())
    {
        const CSize sizeGlyph = CRAZPMenuGlyphs::Size();
        // Centres the glyph in the square at the caption's right end. With right 200, caption
        // height 24 and a glyph 9 wide, x is 200 - 5 - 12 = 183. The maximum keeps it from
        // starting left of the caption.
        const int x = std::max((int)rectCaption.left,
                               (int)(rectCaption.right - (sizeGlyph.cx + 1) / 2 - (nCaptionHeight + 1) / 2));
        const int y = std::max((int)rectCaption.top,
                               (int)(rectCaption.bottom - (sizeGlyph.cy + 1) / 2 - (nCaptionHeight + 1) / 2));
        CRect rectBox(CPoint(x, y), sizeGlyph);
        // A glyph that would stick out of a small caption is left out, together with its frame.
        if (rectBox.right <= rectCaption.right && rectBox.bottom <= rectCaption.bottom)
        {
            if (bIsHighlighted)
                Frame(pDC, rectBox, g_razpGlobalData.clrWindow, g_razpGlobalData.clrBarShadow);
            CRAZPMenuGlyphs::DrawAtPoint(pDC, pGroup->m_bIsCollapsed ? CRAZPMenuGlyphs::IdArowDown
                                                                     : CRAZPMenuGlyphs::IdArowUp,
                                         rectBox.TopLeft(), 0, CSize(0, 0));
        }
    }
}

void CRAZPVisualManager::DrawTasksPaneGroupIcon(CDC* pDC, CRAZPTasksPaneGroup* pGroup, int nIconHOffset, BOOL,
                                                BOOL, BOOL)
{
    if (pGroup == NULL || pGroup->m_hIcon == NULL)
        return;
    CRAZPTasksPane* pPane = pGroup->GetPane();
    const int nVertOffset = PaneValue(pPane != NULL ? pPane->m_nGroupCaptionVertOffset : -1, m_nGroupTitleIndentY);
    const CRect& rect = pGroup->m_rect;
    const int x = rect.left + std::max(0, nIconHOffset / 2);
    // Splits the height left over after the icon and the vertical offset. A caption 25 high with a
    // 16 pixel icon and offset 3 gives (25 - 16 - 3) / 2 = 3, so the icon ends 3 pixels above the
    // bottom. An icon too tall for the caption gets 0 and rests on the bottom edge.
    const int nAbove = std::max(0, (int)(rect.Height() - pGroup->m_sizeIcon.cy - nVertOffset) / 2);
    const int y = rect.bottom - nAbove - pGroup->m_sizeIcon.cy;
    ::DrawIconEx(pDC->GetSafeHdc(), x, y, pGroup->m_hIcon, pGroup->m_sizeIcon.cx, pGroup->m_sizeIcon.cy, 0, NULL,
                 DI_NORMAL);
}

void CRAZPVisualManager::DrawTasksPaneGroupBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
    CPen pen(PS_SOLID, 1, bSpecial ? g_razpGlobalData.clrHighlight : g_razpGlobalData.clrBarFace);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.left, rect.top);
    // LineTo leaves out its end point, so each line begins with the pixel the one before it
    // omitted.
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.top);
    // Without a title the top edge is closed as well. With one, the caption forms the top, and
    // going to rect.top - 1 merely adds the last pixel of the right edge.
    if (bNoTitle)
        pDC->LineTo(rect.left, rect.top);
    else
        pDC->LineTo(rect.right - 1, rect.top - 1);
    // The local pen must be out of the device context before it is destroyed at the end of the
    // method.
    pDC->SelectObject(pOldPen);
}

void CRAZPVisualManager::DrawTasksPaneTask(CDC* pDC, CRAZPTasksPaneTask* pTask, CImageList* pIcons,
                                           BOOL bIsHighlighted, BOOL)
{
    if (pTask == NULL)
        return;
    CRect rect = pTask->m_rect;
    // A separator is a single line at half height; icon, text and colours are skipped.
    if (pTask->m_bIsSeparator)
    {
        CPen pen(PS_SOLID, 1, g_razpGlobalData.clrBarFace);
        CPen* pOldPen = pDC->SelectObject(&pen);
        const int y = rect.CenterPoint().y;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
        pDC->SelectObject(pOldPen);
        return;
    }

    int cxImage = 0;
    if (pIcons != NULL && pIcons->GetSafeHandle() != NULL)
    {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(pIcons->GetSafeHandle(), &cx, &cy);
        // The width is kept even when the task has no icon, so that the texts of tasks with and
        // without icons line up.
        cxImage = cx;
        if (pTask->m_nIcon >= 0 && cx > 0)
            pIcons->Draw(pDC, pTask->m_nIcon, rect.TopLeft(), ILD_TRANSPARENT);
    }
    CRAZPTasksPane* pPane = pTask->m_pGroup != NULL ? pTask->m_pGroup->GetPane() : NULL;
    rect.left += cxImage + PaneValue(pPane != NULL ? pPane->m_nTasksIconHorzOffset : -1, m_nTaskIconGap);

    CFont* pFont = &g_razpGlobalData.fontRegular;
    COLORREF clrText;
    // A task with command 0 is a plain label: it can be bold but has no hot or disabled look. For
    // a real command, disabled wins over highlighted.
    if (pTask->m_uiCommandID != 0)
    {
        if (!pTask->m_bEnabled)
            clrText = g_razpGlobalData.clrGrayText;
        else if (bIsHighlighted)
        {
            pFont = &g_razpGlobalData.fontUnderline;
            clrText = pTask->m_clrTextHot;
        }
        else
            clrText = pTask->m_clrText;
    }
    else
    {
        if (pTask->m_bIsBold)
            pFont = &g_razpGlobalData.fontBold;
        clrText = pTask->m_clrText;
    }
    if (clrText == (COLORREF)-1)
        clrText = g_razpGlobalData.clrWindowText;

    // Commands and labels have separate wrap settings; without a pane nothing wraps. Wrapped text
    // starts at the top, while a single line is centred vertically and shortened with an ellipsis.
    const BOOL bWrap = pPane != NULL && (pTask->m_uiCommandID != 0 ? pPane->m_bWrapTasks : pPane->m_bWrapLabels);
    CFont* pOldFont = pDC->SelectObject(pFont);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(pTask->m_strName, rect, bWrap ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS));
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
}

void CRAZPVisualManager::DrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int nTopExtension, int nGlyph,
                                                   BOOL bHighlighted)
{
    CRect rectFill = rect;
    // The extension stretches just the face fill upwards; highlight, frame and glyph keep to the
    // button's own rectangle.
    rectFill.top -= nTopExtension;
    pDC->FillSolidRect(rectFill, g_razpGlobalData.clrBarFace);
    if (bHighlighted)
    {
        CRAZPDrawManager dm(*pDC);
        dm.HighlightRect(rect, -1, (COLORREF)-1, 0, (COLORREF)-1);
        Frame(pDC, rect, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarDkShadow);
    }
    CRAZPMenuGlyphs::Draw(pDC, nGlyph, rect, 0);
}
