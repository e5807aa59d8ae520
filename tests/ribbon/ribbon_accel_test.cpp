// The working copy of an accelerator table that the keyboard dialogs edit,
// and the keyboard dialog that cannot open.
#include "ribbon_test_common.h"

#include "../../toolkit/commandbars/RAZPAccelWorkingCopy.h"
#include "../../toolkit/ribbon/RAZPRibbonKeyboardCustomizeDlg.h"
#include "../support/accel_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_test;

using orvisk_test::AccelEntries;

// SetUp loads three entries with commands 1, 2 and 3, so an entry starts at the index one below
// its command. The expected indexes and command lists in the tests rest on that order.
class AccelCopy : public ::testing::Test
{
protected:
    CRAZPAccelWorkingCopy copy;
    // Owned by the fixture: created in SetUp and destroyed in TearDown, after the test body has
    // run.
    HACCEL hTable = NULL;

    void SetUp() override
    {
        // Only the second entry carries FNOINVERT, so the lookup test can ignore the flag in both
        // directions: set in the query only, or in the table only.
        ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'X', 1}, {FVIRTKEY | FCONTROL | FNOINVERT, 'Q', 2},
                           {FVIRTKEY | FSHIFT, VK_DELETE, 3}};
        hTable = ::CreateAcceleratorTable(entries, 3);
        ASSERT_TRUE(copy.Load(hTable));
        ASSERT_EQ(3, copy.GetCount());
    }
    void TearDown() override { ::DestroyAcceleratorTable(hTable); }
    std::vector<WORD> Commands() const
    {
        std::vector<WORD> v;
        for (int i = 0; i < copy.GetCount(); i++)
            v.push_back(copy.GetData()[i].cmd);
        return v;
    }
};

TEST_F(AccelCopy, AKeyIsFoundByItsKeyAndModifiersWhateverItsFNoInvert)
{
    // The last three rows miss because of an extra FSHIFT, a missing FVIRTKEY and an extra FALT:
    // apart from FNOINVERT, the flags must match exactly.
    struct Case {
        BYTE fVirt;
        WORD key;
        int nExpected;
    } cases[] = {
        {FVIRTKEY | FCONTROL, 'X', 0},
        {FVIRTKEY | FCONTROL | FNOINVERT, 'X', 0},
        {FVIRTKEY | FCONTROL, 'Q', 1},
        {FVIRTKEY | FSHIFT, VK_DELETE, 2},
        {FVIRTKEY | FCONTROL | FSHIFT, 'X', -1},
        {FCONTROL, 'X', -1},
        {FVIRTKEY | FCONTROL | FALT, 'Q', -1},
    };
    for (const Case& c : cases) {
        const ACCEL accel = {c.fVirt, c.key, 0};
        EXPECT_EQ(c.nExpected, copy.FindKey(accel)) << (int)c.fVirt << " " << c.key;
    }
}

TEST_F(AccelCopy, OnlyAnEntryOfTheCopyCanBeRemoved)
{
    // A duplicate by value: its contents equal entry 1 but its address lies outside the copy, so
    // IndexOf has to go by address.
    ACCEL other = copy.GetData()[1];
    EXPECT_EQ(1, copy.IndexOf(copy.GetData() + 1));
    EXPECT_EQ(-1, copy.IndexOf(&other));
    EXPECT_EQ(-1, copy.IndexOf(NULL));
    EXPECT_FALSE(copy.RemoveAt(-1));
    // With three entries the valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(copy.RemoveAt(3));
    EXPECT_EQ((std::vector<WORD>{1, 2, 3}), Commands());
    EXPECT_TRUE(copy.RemoveAt(1));
    EXPECT_EQ((std::vector<WORD>{1, 3}), Commands());
    copy.Append({FVIRTKEY | FCONTROL, 'K', 4});
    EXPECT_EQ((std::vector<WORD>{1, 3, 4}), Commands());
    while (copy.GetCount() > 0)
        ASSERT_TRUE(copy.RemoveAt(0));
    EXPECT_EQ(nullptr, copy.GetData());
}

TEST_F(AccelCopy, InstalledInAFrameAndEmptyItLeavesTheFrameWithoutATable)
{
    // On the heap because CFrameWnd deletes itself once its window is destroyed; DestroyWindow at
    // the end frees it.
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("accel"), WS_POPUP, CRect(0, 0, 100, 100)));
    copy.Append({FVIRTKEY | FCONTROL, 'K', 4});
    ASSERT_TRUE(copy.Install(NULL, pFrame));
    const std::vector<ACCEL> installed = AccelEntries(pFrame->m_hAccelTable);
    ASSERT_EQ(4u, installed.size());
    EXPECT_EQ('K', installed[3].key);
    EXPECT_EQ(4, installed[3].cmd);
    while (copy.GetCount() > 0)
        copy.RemoveAt(0);
    // Installing an empty copy still succeeds, but leaves a null handle in place of the four-entry
    // table.
    EXPECT_TRUE(copy.Install(NULL, pFrame));
    EXPECT_EQ((HACCEL)NULL, pFrame->m_hAccelTable);
    pFrame->DestroyWindow();
}

// Reads the resource guard that the dialog's DoModal creates.
class CGuardProbeDlg : public CRAZPRibbonKeyboardCustomizeDlg
{
public:
    CGuardProbeDlg() : CRAZPRibbonKeyboardCustomizeDlg(NULL, NULL) {}
    CRAZPLocalResource* Guard() const { return m_pLocaRes; }
};

// This program has no template 17076: the dialog cannot open.
TEST(RibbonKeyboardDialog, ADialogThatCannotOpenLeavesNoResourceGuard)
{
    CGuardProbeDlg dlg;
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.Guard());
}

}  // namespace
