// The application object of the customize tests: it records WinHelp calls
// instead of starting a help viewer. OLE is initialised on the test thread
// (command drags need it).
#include <afxole.h>
#include <afxwin.h>

#include "customize_host.h"

#include <gtest/gtest.h>

customize_test::CCustomizeTestApp g_customizeTestApp;

customize_test::CCustomizeTestApp& customize_test::TestApp()
{
    return g_customizeTestApp;
}

namespace ORVISK_TEST_FILE {

class OleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(AfxOleInit()); }
};

::testing::Environment* const s_pOle = ::testing::AddGlobalTestEnvironment(new OleEnvironment);

}  // namespace
