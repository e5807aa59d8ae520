// Command usage counts: what is counted, the frequency rule without overflow,
// the reset, and the archive record through the registry.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "RAZPCmdUsageCount.h"
#include "RAZPRegistry.h"
#include "RAZPToolBar.h"
#include "registry_fixture.h"
#include "toolbar_test_support.h"

namespace ORVISK_TEST_FILE {

using Bytes = std::vector<BYTE>;
using toolbar_test::AppendDword;

// The record: total, entry count (16 bits), then id and count of each entry.
Bytes Record(DWORD dwTotal, std::initializer_list<std::pair<DWORD, DWORD>> entries)
{
    Bytes b;
    AppendDword(b, dwTotal);
    b.push_back((BYTE)entries.size());
    b.push_back(0);
    for (const auto& e : entries)
    {
        AppendDword(b, e.first);
        AppendDword(b, e.second);
    }
    return b;
}

bool Load(CCmdUsageCount& counts, const Bytes& b)
{
    return toolbar_test::LoadBytes(counts, b) != FALSE;
}

class UsageCountTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        g_pToolbarCustomizeWnd = 0;
        CRAZPToolBar::m_lstBasicCommands.RemoveAll();
    }
};

TEST_F(UsageCountTest, CountsOnlyCommandsThatAreNotExcluded)
{
    CRAZPToolBar::AddBasicCommand(500);

    struct Case
    {
        UINT cmd;
        bool bCustomize;
        bool bCounted;
    } cases[] = {
        {100, false, true},
        {100, true, false},       // customize mode
        {0, false, false},
        {(UINT)-1, false, false},
        {500, false, false},      // basic command
        {0xE110, false, false},   // standard: MDI windows
        {0xE11F, false, false},
        {0xE120, false, true},
        {0xE10F, false, true},
        {0xE210, false, false},   // recent files
        {0xF000, false, false},   // system commands
        {0xF1EF, false, false},
        {0xF1F0, false, true},
        {0xFF00, false, false},
        {0xFEFF, false, true},
    };
    for (const Case& c : cases)
    {
        CCmdUsageCount counts;
        g_pToolbarCustomizeWnd = c.bCustomize ? TRUE : 0;
        counts.AddCmd(c.cmd);
        EXPECT_EQ(c.bCounted ? 1u : 0u, counts.GetCount(c.cmd)) << "cmd " << c.cmd;
        EXPECT_EQ(c.bCounted ? 1u : 0u, counts.GetTotalUsage()) << "cmd " << c.cmd;
    }
}

TEST_F(UsageCountTest, FrequentMeansAboveFivePercentAndResetForgetsAll)
{
    CCmdUsageCount counts;
    EXPECT_FALSE(counts.IsFrequentlyUsedCmd(1));  // no statistics
    EXPECT_TRUE(counts.HasEnoughStatistics());    // minimum total 0

    for (int i = 0; i < 5; i++)
        counts.AddCmd(1);
    for (int i = 0; i < 6; i++)
        counts.AddCmd(2);
    for (int i = 0; i < 89; i++)
        counts.AddCmd(3);
    ASSERT_EQ(100u, counts.GetTotalUsage());

    EXPECT_FALSE(counts.IsFrequentlyUsedCmd(1));  // 5 is not above 5
    EXPECT_TRUE(counts.IsFrequentlyUsedCmd(2));
    EXPECT_TRUE(counts.IsFrequentlyUsedCmd(3));
    EXPECT_FALSE(counts.IsFrequentlyUsedCmd(4));

    counts.Reset();
    EXPECT_EQ(0u, counts.GetTotalUsage());
    EXPECT_FALSE(counts.IsFrequentlyUsedCmd(2));
    EXPECT_FALSE(counts.IsFrequentlyUsedCmd(3));
}

TEST_F(UsageCountTest, LargeCountsStayFrequent)
{
    // 0x10000000 of 0xF0000000 uses is 6.67 %; count * 100 in 32 bits would
    // wrap and make it rare.
    struct Case
    {
        DWORD total;
        DWORD count;
        bool bFrequent;
    } cases[] = {
        {0xF0000000u, 0x10000000u, true},
        {0xF0000000u, 0x0C000000u, false},  // 5.0 %
        {0xFFFFFFFFu, 0xFFFFFFFFu, true},
        {1000000000u, 60000000u, true},      // 6 %
        {1000000000u, 50000001u, false},     // 5.0000001 % rounds down to 5
        {200u, 11u, false},                  // 5.5 % rounds down to 5
        {200u, 12u, true},
    };
    for (const Case& c : cases)
    {
        CCmdUsageCount counts;
        ASSERT_TRUE(Load(counts, Record(c.total, {{7, c.count}})));
        EXPECT_EQ(c.bFrequent, counts.IsFrequentlyUsedCmd(7) != FALSE) << c.count << " of " << c.total;
    }
}

TEST_F(UsageCountTest, RecordRoundTripsThroughTheRegistryAndTruncatedRecordsLeaveTheCounts)
{
    CCmdUsageCount counts;
    for (int i = 0; i < 3; i++)
        counts.AddCmd(40001);
    counts.AddCmd(40002);

    const Bytes image = toolbar_test::StoreBytes(counts);
    // Total, a 16-bit count of 2, two entries of 8 bytes.
    ASSERT_EQ(4u + 2u + 16u, image.size());
    EXPECT_EQ(Bytes({4, 0, 0, 0, 2, 0}), Bytes(image.begin(), image.begin() + 6));

    tbsvc_test::TestRegistryKey key("UsageCounts");
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(pReg->CreateKey(key.Path()));
        ASSERT_TRUE(pReg->WriteObject(_T("Usage"), counts));
    }
    CCmdUsageCount loaded;
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
        ASSERT_TRUE(pReg->Open(key.Path()));
        ASSERT_TRUE(pReg->ReadObject(_T("Usage"), loaded));
    }
    EXPECT_EQ(4u, loaded.GetTotalUsage());
    EXPECT_EQ(3u, loaded.GetCount(40001));
    EXPECT_EQ(1u, loaded.GetCount(40002));

    // Every shorter prefix fails and leaves the counts as they were.
    for (size_t n = 0; n < image.size(); n++)
    {
        CCmdUsageCount target;
        target.AddCmd(9);
        EXPECT_FALSE(Load(target, Bytes(image.begin(), image.begin() + n))) << n;
        EXPECT_EQ(1u, target.GetTotalUsage()) << n;
        EXPECT_EQ(1u, target.GetCount(9)) << n;
        EXPECT_EQ(0u, target.GetCount(40001)) << n;
    }
}

// Entries are stored in command order whatever order they were read in, and
// a count beyond the data is refused before any entry is read.
TEST_F(UsageCountTest, EntriesAreStoredInCommandOrderAndCountsBeyondTheDataAreRefused)
{
    const Bytes scrambled = Record(60, {{40009, 5}, {7, 1}, {65000, 3}, {300, 9}, {40001, 2}});
    CCmdUsageCount counts;
    ASSERT_TRUE(Load(counts, scrambled));
    EXPECT_EQ(Record(60, {{7, 1}, {300, 9}, {40001, 2}, {40009, 5}, {65000, 3}}), toolbar_test::StoreBytes(counts));

    for (DWORD dwCount : {3u, 0x7FFFu, 0xFFFEu})
    {
        Bytes b = Record(9, {{7, 1}, {8, 1}});
        b[4] = (BYTE)dwCount;
        b[5] = (BYTE)(dwCount >> 8);
        CCmdUsageCount target;
        target.AddCmd(9);
        EXPECT_FALSE(Load(target, b)) << dwCount;
        EXPECT_EQ(1u, target.GetCount(9)) << dwCount;
    }
    // The long count form: 0xFFFF, then 32 bits.
    for (DWORD dwCount : {0xFFFFFFFFu, 0x7FFFFFFFu, 1000000u})
    {
        Bytes b = Record(9, {});
        b.resize(4);
        b.push_back(0xFF);
        b.push_back(0xFF);
        AppendDword(b, dwCount);
        AppendDword(b, 7);
        AppendDword(b, 1);
        CCmdUsageCount target;
        EXPECT_FALSE(Load(target, b)) << dwCount;
        EXPECT_EQ(0u, target.GetTotalUsage()) << dwCount;
    }
}

}  // namespace
