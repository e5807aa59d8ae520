// Process-wide switches of the docking layer that the visual manager resets
// when it is constructed.
#pragma once
#include <afx.h>

// The next dock manager that asks for its smart-docking manager rebuilds it
// (in the current colours) and clears this flag.
extern BOOL g_bRecreateSmartDockingManager;
// Auto-hide buttons: only the active button of a group shows its text.
extern BOOL g_bAutoHideButtonGroupText;
// Docking pane captions show their menu button.
extern BOOL g_bDockingCaptionMenuButton;
