// The toolkit popup menu that is open, NULL when none.
#pragma once

class CRAZPPopupMenu;

extern CRAZPPopupMenu* g_pActivePopupMenu;
