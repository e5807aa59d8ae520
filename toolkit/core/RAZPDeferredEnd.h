// An object a handler took away while code outside the toolkit still holds
// it (the system's drag loop holding a drop target, a system control going
// on after its own notice): ended on a thread timer once that code is done
// with it.
#pragma once

#include <afxwin.h>

typedef BOOL (*RAZP_STILL_HELD)(const CObject* pObject);
typedef void (*RAZP_END_OBJECT)(CObject* pObject);

// Ends the object now (pfnEnd) when pfnStillHeld says nothing holds it, else
// once it says so.
void RAZPEndWhenReleased(CObject* pObject, RAZP_STILL_HELD pfnStillHeld, RAZP_END_OBJECT pfnEnd);
