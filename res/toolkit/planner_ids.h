// Resource identifiers of the planner and the calendar (planner.rc).
#pragma once

#define IDS_RAZP_INVALID_DATETIME 61593
// The toolkit's clipboard-failure string, held by res/toolkit/toolkit_draw.rc.
#define IDS_RAZP_PLANNER_CLIPBOARD_FAILED 16008
#define IDB_RAZP_PLANNER_UPDOWN 17059
#define IDB_RAZP_PLANNER_CLOCK_DIALS 17060
#define IDB_RAZP_PLANNER_CLOCK_HANDS 17061
#define IDB_RAZP_PLANNER_APP_IMAGES 17062
