// Resource identifiers of the user tools: the tools page of the customize
// sheet, the default tool icon and the macro menus.
#pragma once

// The tools page.
#define IDD_RAZP_CUSTOMIZE_TOOLS 16928
#define IDC_RAZP_TOOLS_LIST 16921
#define IDC_RAZP_TOOLS_COMMAND 16922
#define IDC_RAZP_TOOLS_BROWSE 16923
#define IDC_RAZP_TOOLS_ARGUMENTS 16924
#define IDC_RAZP_TOOLS_INITIAL_DIR 16925
#define IDC_RAZP_TOOLS_ARGUMENTS_MENU 16989
#define IDC_RAZP_TOOLS_INITIAL_DIR_MENU 16997
// In controls2.rc: the linker cannot merge one string block from three files.
#define IDS_RAZP_TOOLS_LIMIT 16024

// The icon of a tool whose program shows none, and its two images.
#define IDI_RAZP_USER_TOOL 16931
#define IDI_RAZP_USER_TOOL_16 16931
#define IDI_RAZP_USER_TOOL_32 16932

// Macro menus an application can give its user-tools manager: the first
// submenu offers the macros; each item's string resource is the macro text.
#define IDR_RAZP_TOOLS_ARGUMENTS_MENU 17102
#define IDR_RAZP_TOOLS_INITIAL_DIR_MENU 17103
#define ID_RAZP_TOOLS_MACRO_FILE_PATH 17104
#define ID_RAZP_TOOLS_MACRO_FILE_DIR 17105
#define ID_RAZP_TOOLS_MACRO_FILE_NAME 17106
#define ID_RAZP_TOOLS_MACRO_FILE_EXT 17107
#define ID_RAZP_TOOLS_MACRO_CURRENT_DIR 17108
