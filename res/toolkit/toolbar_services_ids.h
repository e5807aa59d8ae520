// Resource identifiers of the toolbar services: the cursors of button drags
// and the texts of the reset question.
#pragma once

// Cursors of a button drag (in controls2.rc with the other cursors)
#define IDC_RAZP_DRAG_COPY 16004
#define IDC_RAZP_DRAG_DELETE 16133
#define IDC_RAZP_DRAG_MOVE 16146

// Reset to the original state: the name of a bar without window text and
// the question (%s: the bar's name)
#define IDS_RAZP_TOOLBAR_DEFAULT_NAME 16104
#define IDS_RAZP_TOOLBAR_RESET_PROMPT 16111
