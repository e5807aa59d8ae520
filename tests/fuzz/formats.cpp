// The list of formats.
#include "formats.h"

namespace fuzz {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<FormatInfo>& AllFormats()
{
    // Each entry pairs a name with the maker function itself, not its result, so building the list
    // creates no format.
    static const std::vector<FormatInfo> formats = {
        {"usage_counts", NewUsageCounts},
        {"user_tools", NewUserTools},
        {"registry_objects", NewRegistryObjects},
        {"planner_archive", NewPlannerArchive},
        {"toolbar_buttons", NewToolbarButtons},
        {"toolbar_drag", NewToolbarDrag},
        {"menu_bar", NewMenuBarState},
        {"accelerators", NewAccelerators},
        {"tasks_pane", NewTasksPane},
        {"outlook_bar", NewOutlookBar},
        {"dock_layout", NewDockLayout},
        {"dock_places", NewDockPlaces},
        {"mdi_tab_groups", NewMdiTabGroups},
        {"menu_hash", NewMenuHashFile},
    };
    return formats;
}

}  // namespace fuzz
