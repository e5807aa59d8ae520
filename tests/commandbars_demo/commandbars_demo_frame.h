// The command bars demo's main frame with its bars, built as the demo
// program shows it (tests/commandbars_demo): shared by the demo and its tests.
#pragma once
#include <afxwin.h>
#include "commandbars_demo_ids.h"

class CRAZPFrameWnd;
class CRAZPMenuBar;
class CRAZPToolBar;
class CRAZPTabbedToolbar;
class CRAZPDropDownToolbarButton;

namespace commandbars_demo {

// The frame and the bars of the demo's main frame.
struct CDemoFrameBars
{
    CRAZPFrameWnd* pFrame = NULL;
    CWnd* pView = NULL;                       // the frame's client window
    CRAZPMenuBar* pMenuBar = NULL;            // the menu bar's own row at the top
    CRAZPToolBar* pStandard = NULL;           // the top row below the menu bar
    CRAZPDropDownToolbarButton* pDrop = NULL; // Standard's drop-down toolbar button
    CRAZPToolBar* pControls = NULL;           // a combo box and an edit box, in the row below Standard
    CRAZPToolBar* pNarrow = NULL;             // bottom, more buttons than fit a narrow frame
    CRAZPToolBar* pFormat = NULL;             // font and size combos, text and fill colours
    CRAZPTabbedToolbar* pTabbed = NULL;       // two toolbars on tabs, at the bottom
    CRAZPToolBar* pMenus = NULL;              // menu buttons
};

// Creates the main frame (a menu bar, movable toolbars with combo and edit
// boxes, a narrow bar, a bar of text labels, a vertical bar, the Format,
// tabbed and menus toolbars) and brings it to the front: FALSE when the
// frame could not be created. The frame deletes itself and its bars when
// destroyed.
BOOL CreateDemoFrame(CDemoFrameBars& bars);

// The menu of the menus toolbar: commands, a check and a radio item, a
// submenu three levels deep, a tear-off submenu (with ids of the tear-off
// manager when there is one) and a long submenu.
HMENU BuildDemoMenu();

// Gives a frame's window menu to its menu bar, unless the bar took it on
// creation already (a toolkit frame's bar does), and sets the bar's default
// menu resource.
void GiveMenu(CFrameWnd* pFrame, CRAZPMenuBar* pBar, UINT uiResId);

}  // namespace commandbars_demo
