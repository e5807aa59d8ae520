// The manager's control faces and frames and the report expand box, drawn
// into a memory DC and read back pixel by pixel.
#include <gtest/gtest.h>
#include <afxwin.h>
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"

namespace {

// A 20 x 20 memory DC filled with a marker colour.
class CCanvas
{
public:
    CCanvas()
    {
        HDC hdcScreen = ::GetDC(NULL);
        m_dc.Attach(::CreateCompatibleDC(hdcScreen));
        m_hbmp = ::CreateCompatibleBitmap(hdcScreen, 20, 20);
        ::ReleaseDC(NULL, hdcScreen);
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
        m_dc.FillSolidRect(0, 0, 20, 20, kMarker);
    }
    ~CCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hbmp);
        ::DeleteDC(m_dc.Detach());
    }
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }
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

}  // namespace

TEST(ControlFrames, FaceAndDarkShadowFollowTheOwnersBarColours)
{
    CRAZPControlColorOwner owner;
    EXPECT_EQ(g_razpGlobalData.clrBtnFace, Manager()->GetControlFaceColor(&owner));
    EXPECT_EQ(g_razpGlobalData.clrBtnDkShadow, Manager()->GetControlDarkShadowColor(&owner));
    EXPECT_EQ(g_razpGlobalData.clrBtnFace, Manager()->GetControlFaceColor(NULL));
    owner.m_bBarColors = TRUE;
    EXPECT_EQ(g_razpGlobalData.clrBarFace, Manager()->GetControlFaceColor(&owner));
    EXPECT_EQ(g_razpGlobalData.clrBarDkShadow, Manager()->GetControlDarkShadowColor(&owner));
}

TEST(ControlFrames, SunkenFlatAndFace)
{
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
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++)
                ASSERT_EQ(b.At(x, y), a.At(x, y)) << x << "," << y;
        EXPECT_EQ(RGB(0, 0, 255), a.At(3, 7));
        EXPECT_EQ(bOpen ? CCanvas::kMarker : g_razpGlobalData.clrBarText, a.At(7, 5));
    }
}
