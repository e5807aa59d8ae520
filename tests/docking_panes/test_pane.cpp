// The test pane's message map (see pane_test_host.h), linked into every
// program that uses the pane tests' panes.
#include "pane_test_host.h"

namespace pane_test {
BEGIN_MESSAGE_MAP(CTestPane, CRAZPDockingControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()
}  // namespace pane_test
