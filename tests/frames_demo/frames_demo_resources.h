// Resource and command ids of the frames demo.
#pragma once
#define IDR_DEMOFRAME        300
#define IDR_DEMOTEXT         301
#define IDR_DEMODRAW         302
#define IDR_DEMOTOOLBAR      303

// Commands and bar ids of the demo: ID_DEMO_FIRST .. ID_DEMO_LAST.
#define ID_DEMO_FIRST        34001
// Shares 34001 with ID_DEMO_FIRST, so a range test from ID_DEMO_FIRST must include its lower
// bound.
#define ID_DEMO_BOLD         34001
#define ID_DEMO_SHAPE        34002
#define ID_DEMO_CUSTOMIZE    34003
#define ID_DEMO_DETAILS      34004
#define ID_DEMO_SEARCH       34005
#define ID_DEMO_STOP         34006
#define ID_DEMO_OPEN_CAMERA  34007
#define ID_DEMO_COPY_ADDRESS 34008
// Ten values, 34010 to 34019, fit before ID_DEMO_CAMERA_FIRST; an eleventh would collide with it.
// The camera block likewise ends at 34029.
#define ID_DEMO_MAIL_FIRST   34010
#define ID_DEMO_CAMERA_FIRST 34020
#define ID_DEMO_FIRMWARE     34030
#define ID_DEMO_HIDE_MESSAGE 34031
#define ID_DEMO_LAST         34099
// One past ID_DEMO_LAST, so a handler for the range does not receive it.
#define ID_DEMO_FULLSCREEN   34100

// These bar ids lie in MFC's control bar range, 0xE800 to 0xE8FF, apart from the command range
// above.
#define ID_DEMO_CAPTIONBAR   0xE840
#define ID_DEMO_OUTLOOKBAR   0xE841
#define ID_DEMO_TASKSPANE    0xE842
#define ID_DEMO_TOOLBOX      0xE843
#define ID_DEMO_OUTPUT       0xE844
#define ID_DEMO_NOTESPAGE    0xE845
