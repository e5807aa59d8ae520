// Resource identifiers of the toolkit frames: strings and the print
// preview toolbar.
#pragma once

#define IDS_RAZP_USER_TOOLBARS_LIMIT 16243
#define IDS_RAZP_PREVIEW_PRINT_TEXT 16246
#define IDS_RAZP_PREVIEW_CLOSE_TEXT 16245
#define IDS_RAZP_RESET_TOOLBAR_ITEM 16300
#define IDR_RAZP_PREVIEW_TOOLBAR 16960
#define IDB_RAZP_PREVIEW_TOOLBAR_HOT 16957
#define ID_RAZP_PREVIEW_TWOPAGE 16959
