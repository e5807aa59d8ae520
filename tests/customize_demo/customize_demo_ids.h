// Resource and command ids of the customize demo.
#pragma once

#define IDR_DEMO_MAIN 500
#define IDR_DEMO_CONTEXT_TEXT 501
#define IDR_DEMO_CONTEXT_TABLE 502
#define IDR_DEMO_STANDARD 503
#define IDI_DEMO_VIEW_TEXT 510
#define IDI_DEMO_VIEW_TABLE 511

#define ID_DEMO_NEW 600
#define ID_DEMO_OPEN 601
#define ID_DEMO_SAVE 602
#define ID_DEMO_MAIL 603
#define ID_DEMO_FIND 604
#define ID_DEMO_ZOOM_IN 605
#define ID_DEMO_ZOOM_OUT 606
#define ID_DEMO_CUSTOMIZE 607
#define ID_DEMO_ABOUT 608
#define ID_DEMO_INSERT_ROW 609
#define ID_DEMO_DELETE_ROW 610
#define ID_DEMO_EXIT 611

// The user tools: the Tools menu's placeholder and the tools' command ids.
#define ID_DEMO_USER_TOOLS 620
#define ID_DEMO_TOOL_FIRST 630
#define ID_DEMO_TOOL_LAST 639

// User toolbars take bar ids in this range.
#define ID_DEMO_USER_TOOLBAR_FIRST 0xE840
#define ID_DEMO_USER_TOOLBAR_LAST 0xE849
