// The fixture of the ribbon bar tests: the host frame with its ribbon on the
// screen, active; popups still open and the frame go at the end.
#pragma once
#include "ribbon_bar_host.h"

#include <gtest/gtest.h>

#include "../support/input_helpers.h"
#include "../support/screenshot.h"
#include "../support/window_helpers.h"

namespace ribbon_host {

class RibbonHostTest : public ::testing::Test
{
protected:
    CRibbonHostFrame* frame = nullptr;
    CHostRibbonBar* bar = nullptr;
    RibbonParts p;

    void SetUp() override
    {
        frame = CreateHostFrame(CRect(40, 40, 1040, 440));
        ASSERT_NE(nullptr, frame);
        bar = &frame->m_wndRibbon;
        p = frame->parts;
        orvisk_test::Activate(frame->GetSafeHwnd());
        orvisk_test::PumpMessages(30);
    }
    void TearDown() override
    {
        CloseAllPopups();
        if (frame != nullptr)
            frame->DestroyWindow();
        orvisk_test::PumpMessages(30);
        orvisk_test::MoveCursorTo(POINT{1200, 700});
    }
    static void CloseAllPopups()
    {
        for (int i = 0; i < 5 && g_pActivePopupMenu != NULL; i++) {
            if (::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
                g_pActivePopupMenu->SendMessage(WM_CLOSE);
            orvisk_test::PumpMessages(20);
        }
    }
};

}  // namespace ribbon_host
