// Message pumping as the framework's own loop does it: each message is first
// offered to the PreTranslateMessage chain of its window and its parents.
#pragma once
#include <afxwin.h>

#include "window_helpers.h"

namespace orvisk_test {

inline void DispatchPendingPreTranslated()
{
    DispatchPending([](MSG* pMsg) { return CWnd::WalkPreTranslateTree(NULL, pMsg) != FALSE; });
}

// DispatchPendingPreTranslated in rounds for the given time.
inline void PumpPreTranslated(DWORD dwMilliseconds)
{
    PumpFor(dwMilliseconds, [] { DispatchPendingPreTranslated(); });
}

}  // namespace orvisk_test
