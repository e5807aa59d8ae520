// The application object of the toolbar services tests; OLE is initialised
// on the test thread (button drags and drop targets need it).
#include <gtest/gtest.h>

#include <afxole.h>
#include <afxwin.h>

CWinApp g_tbsvcTestApp("OrviskToolbarServicesTests");

namespace ORVISK_TEST_FILE {

class OleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(AfxOleInit()); }
};

::testing::Environment* const s_pOle = ::testing::AddGlobalTestEnvironment(new OleEnvironment);

}  // namespace
