// Resource identifiers of the menu bar tests.
#pragma once

// Plain integer macros, which a resource script and C++ code can both include: 128 to 132 for the
// IDR_ names, 1000 and up for the ID_ names.
#define IDR_MB_MAIN 128
#define IDR_MB_DOC 129
#define IDR_MB_OTHERDOC 130
#define IDR_MB_SECOND 131
#define IDR_MB_GROWN 132

#define ID_MB_NEW 1000
#define ID_MB_OPEN 1001
#define ID_MB_EXIT 1002
#define ID_MB_RECENT1 1003
#define ID_MB_RECENT2 1004
#define ID_MB_UNDO 1005
#define ID_MB_CUT 1006
#define ID_MB_GO 1007
#define ID_MB_ABOUT 1008
#define ID_MB_DOCCMD 1009
#define ID_MB_EXTRA 1010
#define ID_MB_SECOND 1011
#define ID_MB_CUSTOMIZE 1012
// These six run without a gap, 1020 to 1025; 1013 to 1019 are unused in this header.
#define ID_MB_TOOL1 1020
#define ID_MB_TOOL2 1021
#define ID_MB_TOOL3 1022
#define ID_MB_TOOL4 1023
#define ID_MB_TOOL5 1024
#define ID_MB_TOOL6 1025
