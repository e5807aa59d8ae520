// Resource identifiers of the toolbar services: the cursors of button drags
// (in controls2.rc with the other cursors).
#pragma once

#define IDC_RAZP_DRAG_COPY 16004
#define IDC_RAZP_DRAG_DELETE 16133
#define IDC_RAZP_DRAG_MOVE 16146
