// What the harness's fixtures of popup menus share: closing the open popups
// as a program does, and the check of a gesture that chooses a command.
#pragma once
#include <afxwin.h>

#include <string>

#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenu.h"
#include "notice_harness.h"
#include "window_helpers.h"

namespace notice_harness {

// Closes the open popups at once, as a program's close does.
inline void CloseOpenPopups()
{
    for (int i = 0; i < 8 && g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()); i++)
        g_pActivePopupMenu->SendMessage(WM_CLOSE);
    orvisk_test::DispatchPending();
}

// What is wrong when a popup is still open after a choice.
inline std::string PopupLeftOpen()
{
    return g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()) ? "a popup is still open"
                                                                                         : "";
}

// The check of a gesture that chooses a command: it reached the frame and
// the popups closed.
inline CheckFn RanCommand(UINT uiCmd)
{
    return [uiCmd](Fixture&) -> std::string {
        if (!Reached("command " + std::to_string(uiCmd)))
            return "the command " + std::to_string(uiCmd) + " did not run";
        return PopupLeftOpen();
    };
}

}  // namespace notice_harness
