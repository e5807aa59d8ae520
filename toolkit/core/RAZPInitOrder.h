// The order in which the library's static objects are constructed (lower
// first) and destroyed (in reverse). Each object names its rank here, so the
// order does not depend on the link order of the files that define them.
#pragma once

// Lists every bar and frame adds itself to while it lives.
#define RAZP_INIT_REGISTRIES 150
// Font face names the global data reads while it is constructed.
#define RAZP_INIT_FONT_NAMES 200
// The global drawing data: system colours, fonts and metrics.
#define RAZP_INIT_GLOBAL_DATA 201
// The image strips' shared state and its cleanup at exit, which must come
// after the menu glyph strips are gone.
#define RAZP_INIT_IMAGE_SHARED 202
// The menu glyph strips.
#define RAZP_INIT_MENU_GLYPHS 203
// The docking and frame subsystems' shared state.
#define RAZP_INIT_SUBSYSTEM_STATE 210
