#include "RAZPDeferredEnd.h"

#include <vector>

namespace {

struct HeldObject
{
    CObject* pObject;  // owned: ended by EndReleasedObjects once nothing holds it
    RAZP_STILL_HELD pfnStillHeld;
    RAZP_END_OBJECT pfnEnd;
};

const UINT kReleaseCheckMs = 50;
UINT_PTR g_nReleaseTimer = 0;

std::vector<HeldObject>& HeldObjects()
{
    static std::vector<HeldObject> s_objects;
    return s_objects;
}

void CALLBACK EndReleasedObjects(HWND, UINT, UINT_PTR, DWORD)
{
    // An end may hand over more objects: the list is taken first.
    std::vector<HeldObject> objects;
    objects.swap(HeldObjects());
    for (const HeldObject& held : objects)
    {
        // last act: the predicate only reads the object's state; no program code runs
        if (held.pfnStillHeld(held.pObject))
            HeldObjects().push_back(held);
        else
            held.pfnEnd(held.pObject);
    }
    if (HeldObjects().empty() && g_nReleaseTimer != 0)
    {
        ::KillTimer(NULL, g_nReleaseTimer);
        g_nReleaseTimer = 0;
    }
}

}  // namespace

void RAZPEndWhenReleased(CObject* pObject, RAZP_STILL_HELD pfnStillHeld, RAZP_END_OBJECT pfnEnd)
{
    // last act: the predicate only reads the object's state; no program code runs
    if (!pfnStillHeld(pObject))
    {
        pfnEnd(pObject);
        return;
    }
    HeldObjects().push_back({pObject, pfnStillHeld, pfnEnd});
    if (g_nReleaseTimer == 0)
        g_nReleaseTimer = ::SetTimer(NULL, 0, kReleaseCheckMs, EndReleasedObjects);
}
