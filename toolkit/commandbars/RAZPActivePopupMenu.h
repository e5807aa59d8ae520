// The toolkit popup menu that is open, NULL when none.
#pragma once

class CRAZPPopupMenu;

// kept: cleared by the frame's OnPopupMenuClosed, the popup's OnDestroy in track
// mode, and ~CRAZPPopupMenu
extern CRAZPPopupMenu* g_pActivePopupMenu;
