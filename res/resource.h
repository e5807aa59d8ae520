// Resource identifiers of Orvisk's own dialog, strings, icon and bitmap.
#pragma once

#define IDR_MAINFRAME               128
#define IDD_PRADLET_DIALOG          110
#define IDB_STATUS                  135

#define IDS_CAMERAS_FOUND           102
#define IDS_SOCKETS_INIT_FAILED     103
#define IDS_COMPLETE                104
#define IDS_START_SEARCH            105
#define IDS_VENDOR                  106
#define IDS_MODEL                   107
#define IDS_STOP_SEARCH             108
// Shares the value 110 with IDD_PRADLET_DIALOG without a clash, because Windows looks up strings
// and dialogs as separate resource types.
#define IDS_SEARCHING               110
#define IDS_EXTRANET_WARNING        113
#define IDS_WARNING                 114
#define IDS_SEARCH_NOT_STARTED      115
#define IDS_BAD_CAMERA_ADDRESS      116
#define IDS_BROWSER_NOT_STARTED     117

// Control numbers start at 3 because Windows reserves 1 and 2 for IDOK and IDCANCEL.
#define IDC_STATUS_TEXT             3
// One button both starts and stops: its caption reads "Stop search" while a search runs and "Start
// Search" otherwise.
#define IDC_START_STOP              4
#define IDC_OPTION_GROUP            5
#define IDC_CAMERA_NAME             6
#define IDC_USER_NAME_LABEL         7
#define IDC_USER_NAME               8
#define IDC_PASSWORD_LABEL          9
#define IDC_PASSWORD                10
#define IDC_COUNT_TEXT              11
#define IDC_DEVICE_LIST             12
#define IDC_NATIVE_FONT             131
#define IDC_CAMERA_NAME_LABEL       132
#define IDC_TOTAL_TIME              1000
#define IDC_EXPORT                  1001

// Status images of bitmap IDB_STATUS (22x22 each).
#define STATUS_IMAGE_BLANK          0
#define STATUS_IMAGE_RED_GLOW       1
#define STATUS_IMAGE_RED            2
// Expected in the same column for a camera inside the subnet, such as 198.18.1.1.
#define STATUS_IMAGE_BLUE_GLOW      3
#define STATUS_IMAGE_BLUE           4
#define STATUS_IMAGE_GREY           5
