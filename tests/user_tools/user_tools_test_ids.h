// Resource and command ids of the user-tools tests.
#pragma once

// The menu button test dialog.
#define IDD_UT_BUTTON_DIALOG 500
#define IDC_UT_MENU_BUTTON 501
#define IDC_UT_SPLIT_BUTTON 502
#define IDC_UT_EDIT 503

// The menu the buttons show.
#define IDR_UT_BUTTON_MENU 510
#define ID_UT_FIRST 511
#define ID_UT_SECOND 512
#define ID_UT_THIRD 513

// The user tools' command range and placeholder.
#define ID_UT_TOOLS_ENTRY 520
#define ID_UT_TOOL_FIRST 530
#define ID_UT_TOOL_LAST 539
