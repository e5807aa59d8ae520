// Run-time classes of the shared test document and view.
#include "frames_test_util.h"

namespace frametest {
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
IMPLEMENT_DYNCREATE(CTestView, CView)
}  // namespace frametest
