// Resource identifiers of the toolkit's edit, editable list box and colour
// dialog (templates, controls, strings, bitmaps and the eye-dropper cursor).
#pragma once

// Edit browse-button strips (16 x 16: browse/folder, file, calculator)
#define IDB_RAZP_EDIT_BUTTONS 17032
#define IDB_RAZP_EDIT_BUTTONS_ALPHA 17049

// Editable list box caption buttons and their tooltips
#define IDS_RAZP_EDITLIST_NEW 16017
#define IDS_RAZP_EDITLIST_DELETE 16020
#define IDS_RAZP_EDITLIST_MOVEUP 16021
#define IDS_RAZP_EDITLIST_MOVEDOWN 16022
#define IDB_RAZP_EDITLIST_NEW 16929
#define IDB_RAZP_EDITLIST_DELETE 16930
#define IDB_RAZP_EDITLIST_MOVEUP 16931
#define IDB_RAZP_EDITLIST_MOVEDOWN 16932
#define IDB_RAZP_EDITLIST_NEW_ALPHA 17053
#define IDB_RAZP_EDITLIST_DELETE_ALPHA 17054
#define IDB_RAZP_EDITLIST_MOVEUP_ALPHA 17055
#define IDB_RAZP_EDITLIST_MOVEDOWN_ALPHA 17057

// Colour dialog templates
#define IDD_RAZP_COLOR_DIALOG 16961
#define IDD_RAZP_COLOR_PAGE1 16962
#define IDD_RAZP_COLOR_PAGE2 16963

// Colour dialog controls
#define IDC_RAZP_COLOR_RED 16964
#define IDC_RAZP_COLOR_GREEN 16965
#define IDC_RAZP_COLOR_BLUE 16966
#define IDC_RAZP_COLOR_LUM 16967
#define IDC_RAZP_COLOR_SAT 16968
#define IDC_RAZP_COLOR_HUE 16969
#define IDC_RAZP_COLOR_SHEET_AREA 16970
#define IDC_RAZP_COLOR_GREYS 16972
#define IDC_RAZP_COLOR_LUMBAR 16973
#define IDC_RAZP_COLOR_HEXAGON 16974
#define IDC_RAZP_COLOR_PICKER 16662  // the preview on the dialog, the field on page 2
#define IDC_RAZP_COLOR_SPIN_FIRST 16976
#define IDC_RAZP_COLOR_SPIN_LAST 16981
#define IDC_RAZP_COLOR_EYEDROPPER 17045

#define IDB_RAZP_COLOR_EYEDROPPER 17046
#define IDC_RAZP_COLOR_PICK_CURSOR 16145

// The calendar's week-selection cursor
#define IDC_RAZP_CALENDAR_WEEK 17066

// Cursors of MDI tab drags between groups.
#define IDC_RAZP_TAB_DROP_ALLOWED 0x4297
#define IDC_RAZP_TAB_DROP_REFUSED 0x4298
// The hand cursor over tasks and group captions of the tasks pane and over
// outlook page buttons
#define IDC_RAZP_HAND 16919
