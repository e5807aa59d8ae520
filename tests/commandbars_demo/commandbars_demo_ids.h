// Command identifiers of the command bars demo.
#pragma once

#define ID_DEMO_FIND 500
#define ID_DEMO_ZOOM 501
#define ID_DEMO_FONT 502
#define ID_DEMO_FONT_SIZE 503
#define ID_DEMO_TEXT_COLOR 504
#define ID_DEMO_FILL_COLOR 505

#ifndef RC_INVOKED
namespace commandbars_demo {

const UINT kCmdFind = ID_DEMO_FIND;
const UINT kCmdZoom = ID_DEMO_ZOOM;
const UINT kCmdFont = ID_DEMO_FONT;
const UINT kCmdFontSize = ID_DEMO_FONT_SIZE;
const UINT kCmdTextColor = ID_DEMO_TEXT_COLOR;
const UINT kCmdFillColor = ID_DEMO_FILL_COLOR;
const UINT kCmdMenuFirst = 520;  // the commands of the menus toolbar
const UINT kCmdMenuLast = 599;
const UINT kCmdSplit = 530;
const UINT kTearOffFirst = 0xE900;  // tear-off ids of the demo's menus

}  // namespace commandbars_demo
#endif
