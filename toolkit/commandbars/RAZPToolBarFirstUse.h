// Bars that make their tooltip control when the mouse first moves over them
// and register as a drop target only while customize mode is on.
#pragma once

class CRAZPToolBar;

// Whether the bar defers its tooltip and drop target (popup menu bars).
BOOL RAZPMakesToolTipOnFirstUse(const CRAZPToolBar* pBar);

// Makes the deferred tooltip of such a bar, with a tool per button; nothing
// for other bars or when it exists.
void RAZPEnsureToolTip(CRAZPToolBar* pBar);
