// The menu hash: one temporary file per menu, the busy flag while a bar is
// written or read, and what stays when saving fails.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "RAZPMenuHash.h"
#include "tbsvc_host.h"

namespace ORVISK_TEST_FILE {

using namespace tbsvc_test;

// A button that records whether the hash was busy while it was archived.
class CBusyProbeButton : public CRAZPToolbarButton
{
    DECLARE_SERIAL(CBusyProbeButton)

public:
    CBusyProbeButton() {}
    CBusyProbeButton(UINT nID) : CRAZPToolbarButton(nID, -1) {}
    void Serialize(CArchive& ar) override
    {
        // The base record is handled first, then the flag is sampled while the archive is still
        // running. This happens on storing and on loading, so a test clears the static before each
        // direction to see which one set it.
        CRAZPToolbarButton::Serialize(ar);
        s_bBusySeen = g_menuHash.IsLocked();
    }
    static BOOL s_bBusySeen;
};
BOOL CBusyProbeButton::s_bBusySeen = FALSE;
IMPLEMENT_SERIAL(CBusyProbeButton, CRAZPToolbarButton, VERSIONABLE_SCHEMA | 1)

// A button whose record cannot be written while s_bFail is set.
class CFailingButton : public CRAZPToolbarButton
{
    DECLARE_SERIAL(CFailingButton)

public:
    CFailingButton() {}
    CFailingButton(UINT nID) : CRAZPToolbarButton(nID, -1) {}
    void Serialize(CArchive& ar) override
    {
        // Only storing can fail, and it fails before the base class writes this button's data. The
        // flag is static, so it also governs the copy that InsertButtonCopy puts on a bar.
        if (ar.IsStoring() && s_bFail)
            AfxThrowArchiveException(CArchiveException::genericException);
        CRAZPToolbarButton::Serialize(ar);
    }
    static BOOL s_bFail;
};
BOOL CFailingButton::s_bFail = FALSE;
IMPLEMENT_SERIAL(CFailingButton, CRAZPToolbarButton, VERSIONABLE_SCHEMA | 1)

// The number of the hash's temporary files in the temporary directory.
int CountHashFiles()
{
    char szDir[MAX_PATH] = {0};
    ::GetTempPathA(MAX_PATH, szDir);
    // GetTempPathA returns a path with a closing backslash, so the pattern is joined without one.
    // Any program's RAZ*.tmp file counts, which is why the tests compare with an earlier count and
    // not with zero.
    std::string pattern = std::string(szDir) + "RAZ*.tmp";
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(pattern.c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    // FindFirstFileA has already delivered the first match, so the loop counts before it asks for
    // the next one.
    int n = 0;
    do
        n++;
    while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
    return n;
}

// Points the temporary directory at a folder that does not exist while it
// lives.
class TempDirElsewhere
{
public:
    // Both variables are redirected because GetTempPathA looks at TMP first and then at TEMP, and
    // does not check that the folder exists.
    TempDirElsewhere()
    {
        // A length of 0 stands for a variable that was not set; the destructor then passes NULL,
        // which deletes it again instead of leaving the false folder in place.
        m_nTmp = ::GetEnvironmentVariableA("TMP", m_szTmp, MAX_PATH);
        m_nTemp = ::GetEnvironmentVariableA("TEMP", m_szTemp, MAX_PATH);
        ::SetEnvironmentVariableA("TMP", "C:\\orvisk-no-such-folder\\");
        ::SetEnvironmentVariableA("TEMP", "C:\\orvisk-no-such-folder\\");
    }
    ~TempDirElsewhere()
    {
        ::SetEnvironmentVariableA("TMP", m_nTmp ? m_szTmp : NULL);
        ::SetEnvironmentVariableA("TEMP", m_nTemp ? m_szTemp : NULL);
    }

private:
    char m_szTmp[MAX_PATH] = {0};
    char m_szTemp[MAX_PATH] = {0};
    DWORD m_nTmp;
    DWORD m_nTemp;
};

class MenuHashTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = dock_test::CreateHost();
        ASSERT_NE(nullptr, m_pFrame);
        m_hMenu = ::CreateMenu();
        m_pBar = CreateToolBar(m_pFrame, 0xE811, IDR_TBSVC_TOOLBAR);
        m_pOther = CreateToolBar(m_pFrame, 0xE812, IDR_TBSVC_TOOLBAR2);
        ASSERT_NE(nullptr, m_pBar);
        ASSERT_NE(nullptr, m_pOther);
        // The baseline is taken before any save, so a test expects one more file per stored menu,
        // and TearDown expects exactly this number again.
        m_nFilesBefore = CountHashFiles();
    }
    void TearDown() override
    {
        // The menu handle is the key of the entry, so the entry goes before the handle does. The
        // result is ignored because a test may have removed the entry itself.
        g_menuHash.RemoveMenu(m_hMenu);
        ::DestroyMenu(m_hMenu);
        dock_test::DestroyHost(m_pFrame);
        EXPECT_EQ(m_nFilesBefore, CountHashFiles());
    }

    dock_test::CHostFrame* m_pFrame = NULL;
    CTestToolBar* m_pBar = NULL;
    CTestToolBar* m_pOther = NULL;
    HMENU m_hMenu = NULL;
    int m_nFilesBefore = 0;
};

TEST_F(MenuHashTest, SavingAMenuTwiceKeepsOneFileAndLoadingBringsTheSetBack)
{
    CBusyProbeButton probe(ID_TBSVC_CMD_PASTE);
    m_pBar->InsertButtonCopy(probe, 0);
    const std::vector<UINT> saved = Ids(m_pBar);

    CBusyProbeButton::s_bBusySeen = FALSE;
    ASSERT_TRUE(g_menuHash.SaveMenuBar(m_hMenu, m_pBar));
    EXPECT_TRUE(CBusyProbeButton::s_bBusySeen);
    EXPECT_FALSE(g_menuHash.IsLocked());
    EXPECT_EQ(m_nFilesBefore + 1, CountHashFiles());

    // Saving again under the same handle replaces the stored set, so the count stays one above the
    // baseline and does not reach two.
    ASSERT_TRUE(g_menuHash.SaveMenuBar(m_hMenu, m_pBar));
    EXPECT_EQ(m_nFilesBefore + 1, CountHashFiles());

    CBusyProbeButton::s_bBusySeen = FALSE;
    // The target bar was built from another resource, so equal identifiers show that the buttons
    // came from the stored set.
    ASSERT_TRUE(g_menuHash.LoadMenuBar(m_hMenu, m_pOther));
    EXPECT_TRUE(CBusyProbeButton::s_bBusySeen);
    EXPECT_FALSE(g_menuHash.IsLocked());
    EXPECT_EQ(saved, Ids(m_pOther));
    EXPECT_TRUE(IsSound(m_pOther));
    // A stored set can be loaded again.
    ASSERT_TRUE(g_menuHash.LoadMenuBar(m_hMenu, m_pBar));
    EXPECT_EQ(saved, Ids(m_pBar));

    EXPECT_TRUE(g_menuHash.RemoveMenu(m_hMenu));
    EXPECT_EQ(m_nFilesBefore, CountHashFiles());
    EXPECT_FALSE(g_menuHash.RemoveMenu(m_hMenu));
}

TEST_F(MenuHashTest, AMenuNeverSavedOrAnEmptyBarChangesNothing)
{
    const std::vector<UINT> before = Ids(m_pOther);
    EXPECT_FALSE(g_menuHash.LoadMenuBar(m_hMenu, m_pOther));
    EXPECT_EQ(before, Ids(m_pOther));

    ASSERT_TRUE(g_menuHash.SaveMenuBar(m_hMenu, m_pBar));
    const std::vector<UINT> saved = Ids(m_pBar);
    m_pBar->RemoveAllButtons();
    // An empty bar is refused and must not wipe the entry: the file count stays, and the load
    // below still yields the identifiers taken before the buttons were removed.
    EXPECT_FALSE(g_menuHash.SaveMenuBar(m_hMenu, m_pBar));
    EXPECT_EQ(m_nFilesBefore + 1, CountHashFiles());
    ASSERT_TRUE(g_menuHash.LoadMenuBar(m_hMenu, m_pOther));
    EXPECT_EQ(saved, Ids(m_pOther));
}

TEST_F(MenuHashTest, ASaveThatCannotCreateItsFileKeepsTheEarlierSet)
{
    ASSERT_TRUE(g_menuHash.SaveMenuBar(m_hMenu, m_pBar));
    const std::vector<UINT> saved = Ids(m_pBar);
    {
        // The inner scope puts the variables back before the load and before TearDown counts
        // files; otherwise the count would look in the missing folder.
        TempDirElsewhere elsewhere;
        EXPECT_FALSE(g_menuHash.SaveMenuBar(m_hMenu, m_pOther));
    }
    ASSERT_TRUE(g_menuHash.LoadMenuBar(m_hMenu, m_pOther));
    EXPECT_EQ(saved, Ids(m_pOther));

    // A menu whose first save fails has no entry at all.
    HMENU hOther = ::CreateMenu();
    {
        TempDirElsewhere elsewhere;
        EXPECT_FALSE(g_menuHash.SaveMenuBar(hOther, m_pBar));
    }
    EXPECT_FALSE(g_menuHash.LoadMenuBar(hOther, m_pOther));
    EXPECT_FALSE(g_menuHash.RemoveMenu(hOther));
    ::DestroyMenu(hOther);
}

TEST_F(MenuHashTest, ASaveThatFailsInTheArchiveKeepsTheEarlierSet)
{
    ASSERT_TRUE(g_menuHash.SaveMenuBar(m_hMenu, m_pBar));
    const std::vector<UINT> saved = Ids(m_pBar);

    CFailingButton failing(ID_TBSVC_CMD_PASTE);
    m_pOther->InsertButtonCopy(failing, 0);
    CFailingButton::s_bFail = TRUE;
    EXPECT_FALSE(g_menuHash.SaveMenuBar(m_hMenu, m_pOther));
    CFailingButton::s_bFail = FALSE;
    // The busy flag must also be released when the archive throws, or the hash would stay locked
    // for the load that follows.
    EXPECT_FALSE(g_menuHash.IsLocked());
    // The failed file is gone, the earlier one still answers.
    EXPECT_EQ(m_nFilesBefore + 1, CountHashFiles());
    ASSERT_TRUE(g_menuHash.LoadMenuBar(m_hMenu, m_pOther));
    EXPECT_EQ(saved, Ids(m_pOther));
}

}  // namespace
