// The ribbon demo's main frame, built as the demo program shows it
// (tests/ribbon_demo): shared by the demo and its tests.
#pragma once
#include "ribbon_bar_host.h"

namespace ribbon_demo {

struct DemoFrame {
    ribbon_host::CRibbonHostFrame* pFrame = NULL;
    CRAZPRibbonComboBox* pFontName = NULL;  // beside the host's size combo
};

// Creates the host frame with its ribbon, a font name combo box and the
// demo's commands (Exit on the application menu closes the frame) at a
// screen rectangle: pFrame is NULL when the frame could not be made. The
// frame deletes itself when destroyed.
DemoFrame CreateDemoFrame(const CRect& rect);

}  // namespace ribbon_demo
