// The application object of the customize tests; OLE is initialised on the
// test thread (command drags need it).
#include <afxole.h>
#include <afxwin.h>

#include <gtest/gtest.h>

CWinApp g_customizeTestApp("OrviskCustomizeTests");

namespace {

class OleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(AfxOleInit()); }
};

::testing::Environment* const s_pOle = ::testing::AddGlobalTestEnvironment(new OleEnvironment);

}  // namespace
