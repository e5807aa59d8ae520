// Window placement rules of the frames as pure functions.
#pragma once
#include <afxwin.h>

// The application's start-up show command after a placement was restored:
// 2, 3, 6 and 7 stay; anything else becomes the stored command.
int RAZPStartupShowCommand(int nAppCmdShow, int nStoredShowCmd);

// Where a restored frame goes in a work area: maximized fills it; otherwise
// the stored rectangle's size at the top-left of its intersection with the
// work area. FALSE (and no change) when the rectangle is off the work area.
BOOL RAZPPlaceRestoredWindow(const CRect& rectStored, int nShowCmd, const CRect& rectWork,
                             CRect& rectResult);
