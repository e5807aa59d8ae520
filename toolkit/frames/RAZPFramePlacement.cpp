// Window placement rules of the frames.
#include "RAZPFramePlacement.h"

// Settles how a frame restored from a saved placement is first shown and where it lands; a
// start-up command of 1, for instance, gives way to the stored one.
int RAZPStartupShowCommand(int nAppCmdShow, int nStoredShowCmd)
{
    switch (nAppCmdShow)
    {
    case SW_SHOWMINIMIZED:
    case SW_SHOWMAXIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        return nAppCmdShow;
    default:
        return nStoredShowCmd;
    }
}

BOOL RAZPPlaceRestoredWindow(const CRect& rectStored, int nShowCmd, const CRect& rectWork,
                             CRect& rectResult)
{
    if (nShowCmd == SW_SHOWMAXIMIZED)
    {
        rectResult = rectWork;
        return TRUE;
    }
    CRect rectInter;
    if (!rectInter.IntersectRect(rectStored, rectWork))
        return FALSE;
    // Stored (-50,20)-(350,320) in work area (0,0)-(1000,800) gives (0,20)-(400,320).
    rectResult = CRect(rectInter.TopLeft(), rectStored.Size());
    return TRUE;
}
