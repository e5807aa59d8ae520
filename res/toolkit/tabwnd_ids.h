// Resource identifiers of the toolkit's tab windows: button tooltips and
// the stretch cursors of the splitter and the resize grip.
#pragma once

// Button tooltips (the close button's text is shared with the docking panes)
#define IDS_RAZP_TAB_CLOSE 16032
#define IDS_RAZP_TAB_SCROLL_LEFT 16034
#define IDS_RAZP_TAB_SCROLL_RIGHT 16035
#define IDS_RAZP_TAB_LIST 17043

// Stretch cursors: horizontal (shared with the sliders) and vertical
#define IDC_RAZP_STRETCH 0x7904
#define IDC_RAZP_STRETCH_VERT 0x7905
