// Workspace data version packing and the version test of serialisers.
#include <gtest/gtest.h>

#include <afx.h>
#include <afxwin.h>

#include "RAZPWorkspaceManager.h"

namespace ORVISK_TEST_FILE {

// Writes the version fields straight after the base constructor, so a test gets a workspace of any
// version without loading one.
class CTestWorkspace : public CRAZPWorkspaceManager
{
public:
    CTestWorkspace(int nMajor, int nMinor, LPCTSTR lpszSection = NULL) : CRAZPWorkspaceManager(lpszSection)
    {
        m_nVersionMajor = nMajor;
        m_nVersionMinor = nMinor;
    }
};

// Puts a workspace object in place for one scope.
class WorkspaceScope
{
public:
    // Takes no ownership. The workspace is declared before the scope, so the pointer is cleared
    // before the object ends. Scopes don't nest: the end stores NULL, not the earlier pointer.
    explicit WorkspaceScope(CRAZPWorkspaceManager* p) { g_pWorkspaceManager = p; }
    ~WorkspaceScope() { g_pWorkspaceManager = NULL; }
};

TEST(WorkspaceVersion, PacksMajorAndMinor)
{
    struct Case
    {
        int nMajor, nMinor, nPacked;
    };
    // The minor number is read as a decimal fraction, one hex digit for each decimal one: 6.41
    // gives 0x60000 + 0x400 + 0x10 = 0x60410. A single digit counts as tens, so 6.5 is 0x60500,
    // above 6.41, and 6.1 equals 6.10. A negative part makes the whole version -1.
    const Case cases[] = {
        {6, 41, 0x60410}, {9, 20, 0x90200}, {6, 5, 0x60500}, {7, 0, 0x70000}, {6, 52, 0x60520},
        {6, 99, 0x60990}, {6, 10, 0x60100}, {6, 1, 0x60100}, {6, -1, -1},     {-1, 5, -1},
        {-1, -1, -1},
    };
    for (const Case& c : cases)
    {
        CTestWorkspace workspace(c.nMajor, c.nMinor);
        EXPECT_EQ(workspace.GetDataVersion(), c.nPacked) << c.nMajor << "." << c.nMinor;
    }
    EXPECT_EQ(CRAZPWorkspaceManager().GetDataVersion(), -1);
}

TEST(WorkspaceVersion, FieldsOfAVersionNeedAWorkspaceOfThatVersion)
{
    ASSERT_EQ(RAZPGetWorkspaceManager(), nullptr);
    // Without a workspace no versioned field is written or read, so every
    // archive keeps its oldest layout both ways.
    for (int nThreshold : {(int)RAZP_DATA_VERSION_6_20, (int)RAZP_DATA_VERSION_6_21, (int)RAZP_DATA_VERSION_6_41,
                           (int)RAZP_DATA_VERSION_6_5, (int)RAZP_DATA_VERSION_6_52, (int)RAZP_DATA_VERSION_6_71,
                           (int)RAZP_DATA_VERSION_6_72, (int)RAZP_DATA_VERSION_7_0, (int)RAZP_DATA_VERSION_9_20})
        EXPECT_FALSE(RAZPWorkspaceDataVersionAtLeast(nThreshold)) << std::hex << nThreshold;

    CTestWorkspace v641(6, 41);
    {
        WorkspaceScope scope(&v641);
        EXPECT_EQ(RAZPGetWorkspaceManager(), &v641);
        EXPECT_TRUE(RAZPWorkspaceDataVersionAtLeast(RAZP_DATA_VERSION_6_20));
        EXPECT_TRUE(RAZPWorkspaceDataVersionAtLeast(RAZP_DATA_VERSION_6_41));
        // 6.5 packs to 0x60500 and the workspace to 0x60410, so the answer is no although 41 is
        // greater than 5.
        EXPECT_FALSE(RAZPWorkspaceDataVersionAtLeast(RAZP_DATA_VERSION_6_5));
        EXPECT_FALSE(RAZPWorkspaceDataVersionAtLeast(RAZP_DATA_VERSION_9_20));
    }
    // The major number alone would pass each threshold, but the missing minor one makes the
    // version -1.
    CTestWorkspace unknown(9, -1);
    {
        WorkspaceScope scope(&unknown);
        EXPECT_FALSE(RAZPWorkspaceDataVersionAtLeast(RAZP_DATA_VERSION_6_20));
    }
    EXPECT_EQ(RAZPGetWorkspaceManager(), nullptr);
}

TEST(WorkspaceVersion, SectionPathFollowsTheRegistryPathRule)
{
    CWinApp* pApp = AfxGetApp();
    ASSERT_TRUE(pApp != NULL);
    // CWinApp frees these strings when it ends, so the literals set below must not stay. The
    // checks are EXPECTs, which let the restoring lines run after a mismatch.
    LPCTSTR pszOldKey = pApp->m_pszRegistryKey;
    LPCTSTR pszOldProfile = pApp->m_pszProfileName;
    pApp->m_pszRegistryKey = "Local AppWizard-Generated Applications";
    pApp->m_pszProfileName = "P";

    CTestWorkspace workspace(6, 41, "Workspace");
    EXPECT_STREQ(workspace.GetRegSectionPath(),
                 "SOFTWARE\\Local AppWizard-Generated Applications\\P\\Workspace\\");
    // An empty subsection counts as none: no second backslash is added.
    EXPECT_STREQ(workspace.GetRegSectionPath(""), "SOFTWARE\\Local AppWizard-Generated Applications\\P\\Workspace\\");
    EXPECT_STREQ(workspace.GetRegSectionPath("Bars"),
                 "SOFTWARE\\Local AppWizard-Generated Applications\\P\\Workspace\\Bars\\");

    pApp->m_pszRegistryKey = pszOldKey;
    pApp->m_pszProfileName = pszOldProfile;
}

// A workspace object that ends is no longer the process's workspace: the
// frames that ask for it afterwards find none.
TEST(WorkspaceLife, AnEndedWorkspaceIsNoLongerTheWorkspace)
{
    {
        CTestWorkspace workspace(1, 0);
        g_pWorkspaceManager = &workspace;
        EXPECT_EQ(g_pWorkspaceManager, &workspace);
    }
    EXPECT_EQ(g_pWorkspaceManager, (CRAZPWorkspaceManager*)NULL);
    // Another workspace ending leaves the current one in place.
    CTestWorkspace current(1, 0);
    g_pWorkspaceManager = &current;
    {
        CTestWorkspace other(1, 0);
    }
    EXPECT_EQ(g_pWorkspaceManager, &current);
    // Cleared by hand, as later tests start from a NULL pointer.
    g_pWorkspaceManager = NULL;
}

}  // namespace
