// The manager's control faces and frames and the report expand box, drawn
// into a memory DC and read back pixel by pixel.
#include <gtest/gtest.h>
#include <afxwin.h>
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"

namespace ORVISK_TEST_FILE {

// A 20 x 20 memory DC filled with a marker colour.
class CCanvas
{
public:
    // Builds the DC by hand: the bitmap must be selected before the fill, because a new memory DC
    // holds only a one-pixel bitmap that cannot keep the drawing.
    CCanvas()
    {
        HDC hdcScreen = ::GetDC(NULL);
        m_dc.Attach(::CreateCompatibleDC(hdcScreen));
        // Made compatible with the screen DC, not the memory DC, whose initial bitmap is
        // monochrome; a bitmap matching that could not give colours back.
        m_hbmp = ::CreateCompatibleBitmap(hdcScreen, 20, 20);
        ::ReleaseDC(NULL, hdcScreen);
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
        m_dc.FillSolidRect(0, 0, 20, 20, kMarker);
    }
    // The old bitmap goes back in first, because GDI does not delete a bitmap still selected into
    // a DC. Detach then leaves m_dc without a handle, so the CDC destructor does not delete it a
    // second time.
    ~CCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hbmp);
        ::DeleteDC(m_dc.Detach());
    }
    // GetPixel yields CLR_INVALID outside the bitmap, so x and y must stay within 0 to 19.
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }
    // A pixel that still has this colour counts as not drawn on, which works only while no tested
    // colour equals it.
    static constexpr COLORREF kMarker = RGB(1, 2, 3);
    CDC m_dc;

private:
    HBITMAP m_hbmp;
    HGDIOBJ m_hOld;
};

CRAZPVisualManager* Manager()
{
    return CRAZPVisualManager::GetInstance();
}

TEST(ControlFrames, FaceAndDarkShadowFollowTheOwnersBarColours)
{
    CRAZPControlColorOwner owner;
    EXPECT_EQ(g_razpGlobalData.clrBtnFace, Manager()->GetControlFaceColor(&owner));
    EXPECT_EQ(g_razpGlobalData.clrBtnDkShadow, Manager()->GetControlDarkShadowColor(&owner));
    // Without an owner the face is the button face, the same as for an owner whose bar switch is
    // off.
    EXPECT_EQ(g_razpGlobalData.clrBtnFace, Manager()->GetControlFaceColor(NULL));
    owner.m_bBarColors = TRUE;
    EXPECT_EQ(g_razpGlobalData.clrBarFace, Manager()->GetControlFaceColor(&owner));
    EXPECT_EQ(g_razpGlobalData.clrBarDkShadow, Manager()->GetControlDarkShadowColor(&owner));
}

TEST(ControlFrames, SunkenFlatAndFace)
{
    // Right and bottom are exclusive: the rectangle covers pixels 2 to 17, so the outer frame lies
    // on 2 and 17, the inner one on 3 and 16, and 18 is already outside.
    const CRect rect(2, 2, 18, 18);
    {
        CCanvas c;
        Manager()->DrawControlSunkenFrame(&c.m_dc, NULL, rect);
        EXPECT_EQ(g_razpGlobalData.clrBarShadow, c.At(2, 10));     // outer top-left
        EXPECT_EQ(g_razpGlobalData.clrBarHighlight, c.At(17, 10));  // outer bottom-right
        EXPECT_EQ(g_razpGlobalData.clrBarFace, c.At(3, 10));       // inner frame
        EXPECT_EQ(g_razpGlobalData.clrBarFace, c.At(16, 10));
        EXPECT_EQ(CCanvas::kMarker, c.At(10, 10));                 // inside untouched
        EXPECT_EQ(CCanvas::kMarker, c.At(1, 10));
    }
    {
        CCanvas c;
        CRect r = rect;
        Manager()->DrawControlFlatFrame(&c.m_dc, NULL, r);
        EXPECT_EQ(g_razpGlobalData.clrBarFace, c.At(10, 2));
        EXPECT_EQ(g_razpGlobalData.clrBarShadow, c.At(10, 17));
        EXPECT_EQ(CCanvas::kMarker, c.At(10, 10));
    }
    {
        CCanvas c;
        Manager()->FillControlFace(&c.m_dc, NULL, rect);
        EXPECT_EQ(g_razpGlobalData.clrBarFace, c.At(2, 2));
        EXPECT_EQ(g_razpGlobalData.clrBarFace, c.At(17, 17));
        EXPECT_EQ(CCanvas::kMarker, c.At(18, 18));
    }
}

TEST(ControlFrames, ReportExpandBoxIsTheExpandBox)
{
    for (BOOL bOpen : {TRUE, FALSE})
    {
        CCanvas a, b;
        const CRect rect(3, 3, 12, 12);
        Manager()->DrawReportExpandBox(&a.m_dc, rect, bOpen, RGB(0, 0, 255));
        Manager()->DrawExpandBox(&b.m_dc, rect, bOpen, RGB(0, 0, 255));
        // Compares all 400 pixels, so stray drawing outside the box counts too. ASSERT ends the
        // test at the first difference instead of reporting each one.
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++)
                ASSERT_EQ(b.At(x, y), a.At(x, y)) << x << "," << y;
        // The box covers pixels 3 to 11 with its centre at 7, so (3, 7) is on the left border,
        // which takes the colour passed in.
        EXPECT_EQ(RGB(0, 0, 255), a.At(3, 7));
        // (7, 5) lies in the centre column above the middle row: the upright stroke of the plus
        // crosses it when closed, while the open box leaves it unpainted.
        EXPECT_EQ(bOpen ? CCanvas::kMarker : g_razpGlobalData.clrBarText, a.At(7, 5));
    }
}

// The report family over a small owner stand-in: fill and text colour of
// items by the highlight, dimmed and bar-colour switches.
TEST(ReportDrawing, ItemsByTheOwnersSwitches)
{
    // The global colours are shared with the other tests, so they are kept here and put back at
    // the end.
    const COLORREF clrBarFace = g_razpGlobalData.clrBarFace, clrBtnFace = g_razpGlobalData.clrBtnFace;
    // Distinct bar and button colours make the switch visible.
    g_razpGlobalData.clrBarFace = RGB(200, 210, 220);
    g_razpGlobalData.clrBtnFace = RGB(180, 170, 160);
    // The table is filled after the two colours are replaced. In its last row a dimmed item with
    // bar colours expects the fill RGB(200, 210, 220) and the bar shadow as text; the row before
    // expects the button pair.
    struct Case
    {
        BOOL bHighlight, bDimmed, bBar, bItem;
        COLORREF clrFill, clrText;
    } cases[] = {
        {FALSE, FALSE, FALSE, FALSE, RGB(180, 170, 160), g_razpGlobalData.clrWindowText},
        {FALSE, FALSE, TRUE, FALSE, RGB(200, 210, 220), g_razpGlobalData.clrWindowText},
        {TRUE, FALSE, FALSE, TRUE, g_razpGlobalData.clrHighlight, g_razpGlobalData.clrHighlightText},
        {FALSE, FALSE, FALSE, TRUE, RGB(180, 170, 160), g_razpGlobalData.clrHotLinkText},
        {FALSE, TRUE, FALSE, TRUE, RGB(180, 170, 160), g_razpGlobalData.clrBtnShadow},
        {FALSE, TRUE, TRUE, TRUE, RGB(200, 210, 220), g_razpGlobalData.clrBarShadow},
    };
    for (const Case& c : cases)
    {
        CCanvas canvas;
        CRAZPReportColorOwner owner;
        owner.m_bHighlight = c.bHighlight;
        owner.m_bDimmed = c.bDimmed;
        owner.m_bBarColors = c.bBar;
        const COLORREF clrText = Manager()->FillReportItem(&owner, &canvas.m_dc, CRect(2, 2, 10, 10), c.bItem);
        // The switches are printed as digits to identify the row: 0111 is the dimmed item with bar
        // colours.
        EXPECT_EQ(canvas.At(5, 5), c.clrFill) << c.bHighlight << c.bDimmed << c.bBar << c.bItem;
        EXPECT_EQ(clrText, c.clrText) << c.bHighlight << c.bDimmed << c.bBar << c.bItem;
        EXPECT_EQ(canvas.At(1, 1), CCanvas::kMarker);
    }
    // Reached even when a row fails, since EXPECT, unlike ASSERT, does not leave the test.
    g_razpGlobalData.clrBarFace = clrBarFace;
    g_razpGlobalData.clrBtnFace = clrBtnFace;
}

TEST(ReportDrawing, SelectedFocusedAndItemColours)
{
    CRAZPReportColorOwner owner;
    owner.m_clrItem = RGB(10, 200, 30);
    struct Case
    {
        // A selected item takes the window colour if bSecond is set, otherwise the highlight or
        // button colours. With neither selection nor item colour nothing is painted, so the marker
        // stays. (COLORREF)-1 is no RGB value and means that no text colour is returned.
        BOOL bHighlight, bSelected, bSecond, bItemColor;
        COLORREF clrFill, clrText;
    } cases[] = {
        {FALSE, TRUE, TRUE, FALSE, g_razpGlobalData.clrWindow, (COLORREF)-1},
        {TRUE, TRUE, FALSE, FALSE, g_razpGlobalData.clrHighlight, g_razpGlobalData.clrHighlightText},
        {FALSE, TRUE, FALSE, FALSE, g_razpGlobalData.clrBtnFace, g_razpGlobalData.clrBtnText},
        {FALSE, FALSE, FALSE, TRUE, RGB(10, 200, 30), (COLORREF)-1},
        {FALSE, FALSE, FALSE, FALSE, CCanvas::kMarker, (COLORREF)-1},
    };
    for (const Case& c : cases)
    {
        CCanvas canvas;
        owner.m_bHighlight = c.bHighlight;
        const COLORREF clr = Manager()->FillReportSelectedItem(&owner, &canvas.m_dc, CRect(2, 2, 10, 10), c.bSelected,
                                                               c.bSecond, c.bItemColor);
        EXPECT_EQ(canvas.At(5, 5), c.clrFill) << c.bHighlight << c.bSelected << c.bSecond << c.bItemColor;
        EXPECT_EQ(clr, c.clrText);
    }
    // Focused items.
    CCanvas canvas;
    // Set here so that the focus checks do not depend on the last row of the table.
    owner.m_bHighlight = FALSE;
    EXPECT_EQ(Manager()->FillReportFocusedItem(&owner, &canvas.m_dc, CRect(2, 2, 10, 10), TRUE, FALSE),
              g_razpGlobalData.clrHighlight);
    EXPECT_EQ(canvas.At(5, 5), g_razpGlobalData.clrBtnFace);
    // Either flag alone gives the highlight colour and neither gives -1. The canvas is reused, so
    // these two calls are checked by their return value only.
    EXPECT_EQ(Manager()->FillReportFocusedItem(&owner, &canvas.m_dc, CRect(2, 2, 10, 10), FALSE, TRUE),
              g_razpGlobalData.clrHighlight);
    EXPECT_EQ(Manager()->FillReportFocusedItem(&owner, &canvas.m_dc, CRect(2, 2, 10, 10), FALSE, FALSE),
              (COLORREF)-1);
}

TEST(ReportDrawing, GroupAndSortColumnColoursByColourDepth)
{
    const int nBits = g_razpGlobalData.nBitsPerPixel;
    CRAZPReportColorOwner owner;
    owner.m_bBarColors = TRUE;
    // At 8 bits the colours are expected unmixed: the group back is the plain bar shadow and the
    // sort column colour comes back as set.
    g_razpGlobalData.nBitsPerPixel = 8;
    EXPECT_EQ(Manager()->GetReportGroupBackColor(&owner), g_razpGlobalData.clrBarShadow);
    owner.m_clrSortColumn = RGB(100, 200, 50);
    EXPECT_EQ(Manager()->GetReportSortColumnColor(&owner), RGB(100, 200, 50));
    g_razpGlobalData.nBitsPerPixel = 32;
    // 94 percent of the face: darker than it.
    const COLORREF clrGroup = Manager()->GetReportGroupBackColor(&owner);
    EXPECT_NE(clrGroup, g_razpGlobalData.clrBarFace);
    // The sum of the channels may be equal here, so the inequality check above is what rules out
    // an unchanged face colour.
    EXPECT_LE(GetRValue(clrGroup) + GetGValue(clrGroup) + GetBValue(clrGroup),
              GetRValue(g_razpGlobalData.clrBarFace) + GetGValue(g_razpGlobalData.clrBarFace) +
                  GetBValue(g_razpGlobalData.clrBarFace));
    // 97 percent of each channel: 100 gives 97, 200 gives 194 and 50 gives 48.5.
    EXPECT_EQ(Manager()->GetReportSortColumnColor(&owner), RGB(97, 194, 49));  // 48.5 rounds up
    // With -1 as the sort column colour the window colour is used instead; the depth goes back to
    // 8 so that no shading alters it.
    owner.m_clrSortColumn = (COLORREF)-1;
    g_razpGlobalData.nBitsPerPixel = 8;
    EXPECT_EQ(Manager()->GetReportSortColumnColor(&owner), g_razpGlobalData.clrWindow);
    g_razpGlobalData.nBitsPerPixel = nBits;
    EXPECT_EQ(Manager()->GetReportGridLineColor(), g_razpGlobalData.clrBtnLight);
    CCanvas canvas;
    EXPECT_EQ(Manager()->FillReportGroupArea(&canvas.m_dc, CRect(2, 2, 10, 10)), g_razpGlobalData.clrBarText);
    EXPECT_EQ(canvas.At(5, 5), g_razpGlobalData.clrBtnShadow);
    EXPECT_EQ(Manager()->FillReportLeftColumn(&owner, &canvas.m_dc, CRect(2, 2, 10, 10)), g_razpGlobalData.clrBarShadow);
    // Covers pixels 2 to 11, painting over the earlier fills. The bottom right corner has two
    // layers, button text at 11 and button shadow at 10, even though the owner asks for bar
    // colours.
    Manager()->DrawReportRowHeader(&owner, &canvas.m_dc, CRect(2, 2, 12, 12));
    EXPECT_EQ(canvas.At(11, 11), g_razpGlobalData.clrBtnText);
    EXPECT_EQ(canvas.At(10, 10), g_razpGlobalData.clrBtnShadow);
    EXPECT_EQ(canvas.At(2, 2), g_razpGlobalData.clrBarWindow);
}

}  // namespace
