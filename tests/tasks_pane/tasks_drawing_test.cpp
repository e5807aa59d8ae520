// The visual manager's tasks-pane drawing, pixel by pixel on a memory canvas.
#include "RAZPTasksPane.h"
#include "RAZPToolBoxEx.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPVisualManager.h"
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

// A near-black colour that serves as a marker: a pixel that still reads RGB(1, 2, 3) after a
// drawing call was not painted by it.
const COLORREF kCanvas = RGB(1, 2, 3);

// A memory DC with its own 32-bit bitmap selected into it, cleared to kCanvas. A test draws
// through m_dc and then reads pixels back. The class owns the bitmap; the DC goes with the m_dc
// member, after the destructor's body has run.
class CCanvas
{
public:
    CCanvas(int cx = 240, int cy = 60)
    {
        HDC hdcScreen = ::GetDC(NULL);
        m_dc.CreateCompatibleDC(CDC::FromHandle(hdcScreen));
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        // A negative height makes the bitmap top-down, so its first row in memory is the top one.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        // With 32 bits a pixel, an RGB value is stored exactly, so the tests can compare colours
        // for equality whatever the depth of the screen.
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = NULL;
        m_hbmp = ::CreateDIBSection(hdcScreen, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        ::ReleaseDC(NULL, hdcScreen);
        // The DC's former bitmap is kept because the destructor must select it back first: a
        // bitmap cannot be deleted while a DC still holds it.
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
        m_dc.FillSolidRect(0, 0, cx, cy, kCanvas);
        m_cx = cx;
        m_cy = cy;
    }
    ~CCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hbmp);
    }
    // Outside the bitmap GetPixel gives CLR_INVALID, which equals no RGB colour, so such a pixel
    // counts as a mismatch in the searches below.
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }
    // As in GDI, the right and bottom edges of the rectangle are not part of it.
    int Count(const CRect& rect, COLORREF clr)
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                n += At(x, y) == clr ? 1 : 0;
        return n;
    }
    // Leftmost column in a rectangle holding a pixel of the colour, -1 none.
    int FirstColumn(const CRect& rect, COLORREF clr)
    {
        // Columns form the outer loop, so the first hit is the leftmost one, in whatever row it
        // lies.
        for (int x = rect.left; x < rect.right; x++)
            for (int y = rect.top; y < rect.bottom; y++)
                if (At(x, y) == clr)
                    return x;
        return -1;
    }
    // The longest horizontal run of a colour in a rectangle.
    int LongestRun(const CRect& rect, COLORREF clr)
    {
        int nBest = 0;
        for (int y = rect.top; y < rect.bottom; y++)
        {
            int n = 0;
            for (int x = rect.left; x < rect.right; x++)
            {
                // Another colour sets the run back to 0, and each row starts afresh. For a row
                // that reads match, match, other, match, match, match, n goes 1, 2, 0, 1, 2, 3 and
                // the best is 3.
                n = At(x, y) == clr ? n + 1 : 0;
                nBest = std::max(nBest, n);
            }
        }
        return nBest;
    }
    CDC m_dc;
    HBITMAP m_hbmp;
    HGDIOBJ m_hOld;
    int m_cx, m_cy;
};

CRAZPVisualManager* VM()
{
    return CRAZPVisualManager::GetInstance();
}

TEST(TasksPaneDrawing, GroupCaptionInThePlainAndSpecialLooks)
{
    for (BOOL bSpecial : {FALSE, TRUE})
    {
        CCanvas canvas;
        CRAZPTasksPaneGroup group(NULL, _T("Files"), FALSE, bSpecial);
        // The caption covers columns 10 to 209 and rows 10 to 34, so (12, 12) and (208, 33) lie
        // just inside opposite corners and (9, 12) just outside the left edge.
        group.m_rect.SetRect(10, 10, 210, 35);
        VM()->DrawTasksPaneGroupCaption(&canvas.m_dc, &group, FALSE, FALSE, FALSE);
        const COLORREF clrFill = bSpecial ? g_razpGlobalData.clrHighlight : g_razpGlobalData.clrBarFace;
        EXPECT_EQ(canvas.At(12, 12), clrFill);
        EXPECT_EQ(canvas.At(208, 33), clrFill);
        EXPECT_EQ(canvas.At(9, 12), kCanvas);
        // Text colour: window on a special group, window text otherwise,
        // starting at the caption offset.
        const COLORREF clrText = bSpecial ? g_razpGlobalData.clrWindow : g_razpGlobalData.clrWindowText;
        // Under a colour scheme where text and fill are the same, the fill itself would be counted
        // as text, so the text checks are left out.
        if (clrText != clrFill)
        {
            EXPECT_GT(canvas.Count(group.m_rect, clrText), 10);
            // The text may start at column 23 at the earliest. FirstColumn's -1 for a missing
            // colour fails this check too.
            EXPECT_GE(canvas.FirstColumn(group.m_rect, clrText), 10 + 13);
        }
    }
}

TEST(TasksPaneDrawing, CaptionTextColourByStateAndTheCollapseGlyph)
{
    // The hot colour needs both conditions: a highlighted group that cannot collapse keeps its
    // normal text colour.
    struct Case
    {
        BOOL bHighlighted, bCanCollapse;
        COLORREF clrExpected, clrAbsent;
    } cases[] = {
        {TRUE, TRUE, RGB(0, 0, 250), RGB(250, 0, 0)},
        {FALSE, TRUE, RGB(250, 0, 0), RGB(0, 0, 250)},
        {TRUE, FALSE, RGB(250, 0, 0), RGB(0, 0, 250)},
    };
    for (const Case& c : cases)
    {
        CCanvas canvas;
        CRAZPTasksPaneGroup group(NULL, _T("Folder Tasks"));
        group.m_rect.SetRect(10, 10, 210, 35);
        group.m_clrText = RGB(250, 0, 0);
        group.m_clrTextHot = RGB(0, 0, 250);
        VM()->DrawTasksPaneGroupCaption(&canvas.m_dc, &group, c.bHighlighted, FALSE, c.bCanCollapse);
        EXPECT_GT(canvas.Count(group.m_rect, c.clrExpected), 10) << c.bHighlighted << c.bCanCollapse;
        EXPECT_EQ(canvas.Count(group.m_rect, c.clrAbsent), 0);
        const CSize sizeGlyph = CRAZPMenuGlyphs::Size();
        // The glyph is centred in a square as wide as the caption is high (25), at its right end.
        // A 9 x 9 glyph, for example, would give x = 210 - 5 - 13 = 192 and y = 35 - 5 - 13 = 17.
        const int x = 210 - (sizeGlyph.cx + 1) / 2 - (25 + 1) / 2;
        const int y = 35 - (sizeGlyph.cy + 1) / 2 - (25 + 1) / 2;
        const CRect rectBox(CPoint(x, y), sizeGlyph);
        // The glyph box: something other than the fill inside it when the
        // group can collapse, framed window / bar shadow while highlighted.
        const int nOther = (int)(rectBox.Width() * rectBox.Height()) -
                           canvas.Count(rectBox, g_razpGlobalData.clrBarFace);
        // Without a glyph the box must be pure fill, so the caption text has to end before it; a
        // longer name could break that check.
        if (c.bCanCollapse)
        {
            EXPECT_GT(nOther, 0);
            if (c.bHighlighted)
            {
                EXPECT_EQ(canvas.At(rectBox.left, rectBox.top), g_razpGlobalData.clrWindow);
                EXPECT_EQ(canvas.At(rectBox.right - 1, rectBox.bottom - 1), g_razpGlobalData.clrBarShadow);
            }
        }
        else
            EXPECT_EQ(nOther, 0);
    }
}

TEST(TasksPaneDrawing, GroupCaptionInTheToolboxLook)
{
    // Declared before the page that holds its address, so it is destroyed after the page.
    CRAZPToolBoxEx toolbox;  // no window: only its class decides the look
    CRAZPTasksPanePage page(_T("p"), &toolbox);
    for (BOOL bCollapsed : {FALSE, TRUE})
    {
        CCanvas canvas;
        CRAZPTasksPaneGroup group(&page, _T("Controls"));
        group.m_bIsCollapsed = bCollapsed;
        group.m_rect.SetRect(10, 10, 210, 30);
        VM()->DrawTasksPaneGroupCaption(&canvas.m_dc, &group, FALSE, FALSE, TRUE);
        // The outer pixel at the left, right and bottom stays.
        EXPECT_EQ(canvas.At(10, 15), kCanvas);
        EXPECT_EQ(canvas.At(209, 15), kCanvas);
        EXPECT_EQ(canvas.At(100, 29), kCanvas);
        EXPECT_EQ(canvas.At(11, 10), g_razpGlobalData.clrBarShadow);
        // The expand box: 9 x 9 at (left + 1 + 6, middle - 4).
        const int yMid = (10 + 29) / 2;
        // For this caption yMid is 19, so the box covers columns 17 to 25 and rows 15 to 23. The
        // plus is probed at (21, 17): the middle column, but two rows above the middle one, where
        // the horizontal bar cannot be mistaken for the vertical.
        const CRect rectBox(17, yMid - 4, 26, yMid + 5);
        EXPECT_EQ(canvas.At(rectBox.left, rectBox.top), g_razpGlobalData.clrBarText);
        EXPECT_EQ(canvas.At(rectBox.right - 1, rectBox.bottom - 1), g_razpGlobalData.clrBarText);
        EXPECT_EQ(canvas.At(rectBox.left - 1, rectBox.top), g_razpGlobalData.clrBarShadow);
        // The vertical bar of the plus shows only when collapsed.
        EXPECT_EQ(canvas.At(rectBox.left + 4, rectBox.top + 2) == g_razpGlobalData.clrBarText, bCollapsed);
        // The text is in the window colour, after the box.
        if (g_razpGlobalData.clrWindow != g_razpGlobalData.clrBarShadow)
        {
            // The search covers the whole caption, so this also shows that no window-coloured
            // pixel lies left of column 32, the box included.
            EXPECT_GE(canvas.FirstColumn(group.m_rect, g_razpGlobalData.clrWindow), rectBox.right + 6);
        }
    }
}

TEST(TasksPaneDrawing, TaskTextSeparatorHotAndDisabled)
{
    HIMAGELIST hList = ImageList_Create(16, 16, ILC_COLOR24, 1, 0);
    CImageList icons;
    // Attach hands the list to icons, whose destructor destroys it. No image is ever added; the
    // text check below relies on the 16-pixel column width.
    icons.Attach(hList);
    CRAZPTasksPaneGroup group(NULL, _T("g"));
    struct Case
    {
        BOOL bHot, bEnabled;
        COLORREF clrText;
        BOOL bUnderline;
    } cases[] = {
        {FALSE, TRUE, RGB(200, 0, 0), FALSE},
        {TRUE, TRUE, RGB(0, 0, 200), TRUE},
        {FALSE, FALSE, g_razpGlobalData.clrGrayText, FALSE},
    };
    for (const Case& c : cases)
    {
        CCanvas canvas;
        CRAZPTasksPaneTask task(&group, _T("Open the file"), -1, 100);
        task.m_clrText = RGB(200, 0, 0);
        task.m_clrTextHot = RGB(0, 0, 200);
        task.m_bEnabled = c.bEnabled;
        task.m_rect.SetRect(20, 10, 220, 30);
        VM()->DrawTasksPaneTask(&canvas.m_dc, &task, &icons, c.bHot, FALSE);
        EXPECT_GT(canvas.Count(task.m_rect, c.clrText), 5) << c.bHot << c.bEnabled;
        // The text starts after the image column and the icon gap.
        EXPECT_GE(canvas.FirstColumn(task.m_rect, c.clrText), 20 + 16 + 5);
        // An underline is a long run of the text colour.
        const int nRun = canvas.LongestRun(task.m_rect, c.clrText);
        // Strokes within letters are far shorter than 40 pixels, while an underline joins them
        // into one run along the text.
        EXPECT_EQ(nRun > 40, c.bUnderline) << nRun;
    }
    // A separator is a bar-face line across the middle.
    CCanvas canvas;
    CRAZPTasksPaneTask sep(&group, _T(""), -1, 0);
    sep.m_bIsSeparator = TRUE;
    // The middle row is 15. An exact run of 200 there, searched over the full canvas width, shows
    // the line spans 20 to 219 and goes no further.
    sep.m_rect.SetRect(20, 10, 220, 20);
    VM()->DrawTasksPaneTask(&canvas.m_dc, &sep, &icons, FALSE, FALSE);
    EXPECT_EQ(canvas.LongestRun(CRect(0, 15, 240, 16), g_razpGlobalData.clrBarFace), 200);
    EXPECT_EQ(canvas.Count(CRect(0, 0, 240, 15), g_razpGlobalData.clrBarFace), 0);
}

TEST(TasksPaneDrawing, GroupBorderWithAnOpenAndAClosedTop)
{
    for (BOOL bClosed : {FALSE, TRUE})
    {
        CCanvas canvas;
        const CRect rect(10, 20, 110, 50);
        VM()->DrawTasksPaneGroupBorder(&canvas.m_dc, rect, TRUE, bClosed);
        const COLORREF clr = g_razpGlobalData.clrHighlight;
        EXPECT_EQ(canvas.At(10, 30), clr);
        EXPECT_EQ(canvas.At(60, 49), clr);
        EXPECT_EQ(canvas.At(109, 30), clr);
        // The top right corner belongs to the right-hand line too, so it is drawn even with an
        // open top; (60, 20) and (11, 20) belong to the top line alone.
        EXPECT_EQ(canvas.At(109, 20), clr);
        EXPECT_EQ(canvas.At(60, 20) == clr, bClosed);
        EXPECT_EQ(canvas.At(11, 20) == clr, bClosed);
    }
}

TEST(TasksPaneDrawing, HighlightedScrollButton)
{
    for (BOOL bHighlighted : {FALSE, TRUE})
    {
        CCanvas canvas;
        CRect rect(10, 20, 110, 32);
        VM()->DrawTasksPaneScrollButton(&canvas.m_dc, rect, 1, CRAZPMenuGlyphs::IdArowUp, bHighlighted);
        // The top extension is filled too.
        EXPECT_EQ(canvas.At(12, 19), g_razpGlobalData.clrBarFace);
        if (bHighlighted)
        {
            EXPECT_EQ(canvas.At(10, 20), g_razpGlobalData.clrBarHighlight);
            EXPECT_EQ(canvas.At(109, 31), g_razpGlobalData.clrBarDkShadow);
            EXPECT_NE(canvas.At(12, 22), g_razpGlobalData.clrBarFace);
        }
        else
            EXPECT_EQ(canvas.At(12, 22), g_razpGlobalData.clrBarFace);
        // The glyph sits in the middle.
        const int nOther = (int)(rect.Width() * rect.Height()) - canvas.Count(rect, canvas.At(12, 22));
        // The pixel at (12, 22) serves as the sample of the fill, since the fill differs between
        // the two states.
        EXPECT_GT(nOther, 0);
    }
}

TEST(TasksPaneDrawing, PaneBackgroundAndBorder)
{
    CCanvas canvas;
    VM()->FillTasksPaneBackground(&canvas.m_dc, CRect(0, 0, 50, 50));
    EXPECT_EQ(canvas.At(25, 25), g_razpGlobalData.clrWindow);
    CRect rect(60, 0, 120, 40);
    VM()->DrawTasksPaneBorder(&canvas.m_dc, rect);
    EXPECT_EQ(canvas.At(60, 20), g_razpGlobalData.clrBarFace);
    EXPECT_EQ(canvas.At(119, 20), g_razpGlobalData.clrBarFace);
    // The inside keeps the canvas colour: the border is a frame and must not fill.
    EXPECT_EQ(canvas.At(90, 20), kCanvas);
}

// A 16x16 opaque icon of one colour.
HICON MakeSolidIcon(COLORREF clr)
{
    HDC hdcScreen = ::GetDC(NULL);
    // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would lose the colour.
    HBITMAP hbmColor = ::CreateCompatibleBitmap(hdcScreen, 16, 16);
    ::ReleaseDC(NULL, hdcScreen);
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, hbmColor);
    HBRUSH hbr = ::CreateSolidBrush(clr);
    RECT rc = {0, 0, 16, 16};
    ::FillRect(hdc, &rc, hbr);
    ::DeleteObject(hbr);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    WORD zeros[16] = {};
    // Mask bits of 0 make the icon opaque. Each of the 16 rows takes one WORD, 16 bits.
    HBITMAP hbmMask = ::CreateBitmap(16, 16, 1, 1, zeros);
    ICONINFO ii = {TRUE, 0, 0, hbmMask, hbmColor};
    // The icon gets its own copies of both bitmaps, so they are deleted here; the caller must
    // destroy the icon.
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hbmColor);
    ::DeleteObject(hbmMask);
    return hIcon;
}

TEST(TasksPaneDrawing, AGroupIconSitsHalfTheOffsetInAndTheTextAfterIt)
{
    const COLORREF clrIcon = RGB(0, 200, 0);
    CCanvas canvas;
    CRAZPTasksPaneGroup group(NULL, _T("Files"), FALSE, FALSE);
    group.m_rect.SetRect(10, 10, 210, 35);
    group.m_hIcon = MakeSolidIcon(clrIcon);
    group.m_sizeIcon = CSize(16, 16);
    VM()->DrawTasksPaneGroupCaption(&canvas.m_dc, &group, FALSE, FALSE, FALSE);
    // Offset 5: the icon starts at left + 2; its bottom lies half the room
    // left by it and the vertical offset above the caption's bottom.
    const int nAbove = std::max(0, (25 - 16 - VM()->m_nGroupTitleIndentY) / 2);
    // If the vertical offset were 3, nAbove would be (25 - 16 - 3) / 2 = 3 and yTop 35 - 3 - 16 =
    // 16. The max keeps a large offset from pushing the icon below the caption.
    const int yTop = 35 - nAbove - 16;
    EXPECT_EQ(clrIcon, canvas.At(12, yTop));
    EXPECT_EQ(clrIcon, canvas.At(27, yTop + 15));
    // Together with the three checks after it, this probes one pixel beyond each side, which pins
    // both the position and the 16 x 16 size.
    EXPECT_NE(clrIcon, canvas.At(11, yTop));
    EXPECT_NE(clrIcon, canvas.At(28, yTop));
    EXPECT_NE(clrIcon, canvas.At(12, yTop - 1));
    EXPECT_NE(clrIcon, canvas.At(12, yTop + 16));
    // The name starts after the icon's width plus 5.
    const int xText = canvas.FirstColumn(group.m_rect, g_razpGlobalData.clrWindowText);
    EXPECT_GE(xText, 10 + 16 + 5);
    // The first letter may leave up to 3 blank columns at its left, so the text is accepted from
    // column 31 to 34.
    EXPECT_LT(xText, 10 + 16 + 5 + 4);
    ::DestroyIcon(group.m_hIcon);
    // The group lives on until the end of the test and must not keep a handle that is already
    // destroyed.
    group.m_hIcon = NULL;
}

}  // namespace
