// Support of the smart-docking tests: the host frame of the docking tests
// with floating test bars, a guard that puts the smart-docking parameters
// back, a visual manager with marker colours of its own, and pixel readers.
#pragma once
#include "RAZPDrawManager.h"
#include <gtest/gtest.h>
#include "RAZPGlobalData.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPVisualManager.h"
#include "dock_test_host.h"
#include "screenshot.h"

namespace smart_test {

using namespace dock_test;

// Size of the marker bitmaps the generator writes.
const int kMarker = 29;
// Colours of the generator's drawings (the side markers' arrow).
const COLORREF kArrow = RGB(30, 80, 170);
const COLORREF kMagenta = RGB(255, 0, 255);
// Test bitmap: the left marker drawing under an ID of its own (smart_test.rc).
const UINT kCustomMarkerID = 30001;

// Puts the process-wide parameters back as they were.
class CParamsGuard
{
public:
    CParamsGuard() { Copy(g_razpSmartDockingParams, m_saved); }
    ~CParamsGuard() { Copy(m_saved, g_razpSmartDockingParams); }

private:
    static void Copy(const CRAZPSmartDockingParams& from, CRAZPSmartDockingParams& to)
    {
        to.m_nCentralGroupWidth = from.m_nCentralGroupWidth;
        to.m_nCentralGroupHeight = from.m_nCentralGroupHeight;
        to.m_nCentralMargin = from.m_nCentralMargin;
        to.m_clrTransparent = from.m_clrTransparent;
        to.m_clrBaseBackground = from.m_clrBaseBackground;
        to.m_clrHighlight = from.m_clrHighlight;
        for (int i = 0; i < RAZP_SDB_COUNT; i++)
        {
            to.m_uiMarkerBmpResID[i] = from.m_uiMarkerBmpResID[i];
            to.m_uiMarkerLightBmpResID[i] = from.m_uiMarkerLightBmpResID[i];
        }
        to.m_clrCentralFill = from.m_clrCentralFill;
        to.m_clrCentralFrame = from.m_clrCentralFrame;
        to.m_bPlaceMarkerCaptionColor = from.m_bPlaceMarkerCaptionColor;
    }
    CRAZPSmartDockingParams m_saved;
};

// A visual manager with marker colours of its own.
class CMarkerColorsVisualManager : public CRAZPVisualManager
{
public:
    static constexpr COLORREF kBase = RGB(40, 170, 60);
    static constexpr COLORREF kFrame = RGB(150, 30, 140);
    void GetSmartDockingFrameColors(COLORREF& clrBase, COLORREF& clrFrame) override
    {
        clrBase = kBase;
        clrFrame = kFrame;
    }
};

// Makes a visual manager of the given class the instance for a scope (its
// construction flags the markers for re-creation); the default one comes
// back afterwards.
template <class T>
class CVisualManagerScope
{
public:
    CVisualManagerScope()
    {
        delete g_pVisualManager;
        new T;
    }
    ~CVisualManagerScope()
    {
        delete g_pVisualManager;
        CRAZPVisualManager::GetInstance();
    }
};

// The colour of a solid brush.
inline COLORREF BrushColor(const CBrush& brush)
{
    LOGBRUSH lb = {};
    ::GetObject((HBRUSH)brush.GetSafeHandle(), sizeof(lb), &lb);
    return lb.lbColor;
}

using orvisk_test::BitmapPixel;

// A screen rectangle as a user sees it, after pending painting.
inline orvisk_test::Image CaptureScreen(const CRect& rect)
{
    PumpMessages(60);
    HDC hdc = ::GetDC(NULL);
    orvisk_test::Image image = orvisk_test::CaptureDC(hdc, rect.left, rect.top, rect.Width(), rect.Height());
    ::ReleaseDC(NULL, hdc);
    return image;
}

inline CRect ScreenRect(HWND hwnd)
{
    CRect rect;
    ::GetWindowRect(hwnd, rect);
    return rect;
}

// The host's outer docking rectangle on the screen.
inline CRect OuterOnScreen(CRAZPFrameWnd* pFrame)
{
    CRect rect = pFrame->GetDockManager()->GetOuterEdgeBounds();
    pFrame->ClientToScreen(rect);
    return rect;
}

// Host frame fixture: a frame that is not topmost (so that owned popups
// stack as they would under a window manager) with one floating bar.
class SmartDockingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreateHost();
        ASSERT_NE(m_pFrame, (CHostFrame*)NULL);
        ::SetWindowPos(m_pFrame->GetSafeHwnd(), HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        m_pManager = m_pFrame->GetDockManager();
    }
    void TearDown() override
    {
        EndDragAndDestroyHost(m_pFrame);
    }
    // A bar floated at a screen rectangle, docking on the given sides.
    CTestBar* Floated(UINT nID, DWORD dwSides, DWORD dwMode = RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART,
                      const CRect& rect = CRect(350, 300, 470, 328))
    {
        CTestBar* pBar = CreateBar(m_pFrame, nID, rect.Size(), RGB(200, 60, 60),
                                   RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE, dwMode);
        EXPECT_TRUE(m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP));
        EXPECT_TRUE(pBar->FloatControlBar(rect, RAZP_DM_UNKNOWN));
        pBar->SetEnabledAlignment(dwSides);
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        return pBar;
    }
    CRAZPSmartDockingManager* SD() { return m_pManager->GetSmartDockingManager(); }
    CHostFrame* m_pFrame = NULL;
    CRAZPDockManager* m_pManager = NULL;
};

}  // namespace smart_test
