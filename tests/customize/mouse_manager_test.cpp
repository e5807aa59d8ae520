// The mouse manager: registered views and their double-click bindings, and
// the bindings' archive record, including corrupt counts.
#include <afxwin.h>

#include "RAZPMouseManager.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<BYTE> Store(CRAZPMouseManager& manager)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        manager.Serialize(ar);
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Loads the record; false when the archive exception ended it.
bool Load(CRAZPMouseManager& manager, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    try
    {
        manager.Serialize(ar);
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        return false;
    }
    return true;
}

std::vector<BYTE> Record(std::initializer_list<int32_t> values)
{
    std::vector<BYTE> bytes;
    for (int32_t v : values)
        for (int i = 0; i < 4; i++)
            bytes.push_back((BYTE)((uint32_t)v >> (8 * i)));
    return bytes;
}

TEST(MouseManagerTest, ViewsAreFoundByNameAndTheManagerIsTheProcessWideOneWhileItLives)
{
    {
        CRAZPMouseManager manager;
        EXPECT_EQ(g_pMouseManager, &manager);
        EXPECT_TRUE(manager.AddView(7, _T("Zeta"), 120));
        EXPECT_TRUE(manager.AddView(3, _T("Alpha")));
        EXPECT_FALSE(manager.AddView(9, _T("Alpha"))) << "a name is registered once";
        EXPECT_FALSE(manager.AddView(4, _T("")));
        EXPECT_EQ(manager.GetViewIdByName(_T("Zeta")), 7);
        EXPECT_EQ(manager.GetViewIdByName(_T("Nobody")), -1);
        EXPECT_EQ(manager.GetViewIconId(7), 120u);
        EXPECT_EQ(manager.GetViewIconId(3), 0u);
        CStringList names;
        manager.GetViewNames(names);
        EXPECT_EQ(names.GetCount(), 2);

        manager.SetCommandForDblClick(7, 500);
        EXPECT_EQ(manager.GetViewDblClickCommand(7), 500u);
        manager.SetCommandForDblClick(7, 0);
        EXPECT_EQ(manager.GetViewDblClickCommand(7), 0u) << "command 0 removes the binding";
    }
    EXPECT_EQ(g_pMouseManager, (CRAZPMouseManager*)NULL);
}

TEST(MouseManagerTest, TheArchiveRoundTripsEveryBindingAndReadingReplacesThemAll)
{
    CRAZPMouseManager source;
    source.SetCommandForDblClick(1, 101);
    source.SetCommandForDblClick(2, 202);
    source.SetCommandForDblClick(5, 505);
    const std::vector<BYTE> bytes = Store(source);
    EXPECT_EQ(bytes.size(), 4u + 3u * 8u) << "a count and three pairs";
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), Record({3}));

    CRAZPMouseManager target;
    target.SetCommandForDblClick(9, 909);
    ASSERT_TRUE(Load(target, bytes));
    EXPECT_EQ(target.GetViewDblClickCommand(1), 101u);
    EXPECT_EQ(target.GetViewDblClickCommand(2), 202u);
    EXPECT_EQ(target.GetViewDblClickCommand(5), 505u);
    EXPECT_EQ(target.GetViewDblClickCommand(9), 0u) << "reading replaces every binding";
}

TEST(MouseManagerTest, CorruptCountsAreRefusedAndTheEarlierBindingsStay)
{
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"negative count", Record({-1, 1, 101})},
        {"more pairs than the archive holds", Record({3, 1, 101, 2, 202})},
        {"huge count", Record({0x7FFFFFFF})},
        {"a pair cut in half", [] {
             std::vector<BYTE> b = Record({1, 1, 101});
             b.resize(b.size() - 2);
             return b;
         }()},
    };
    for (const Case& c : cases)
    {
        CRAZPMouseManager manager;
        manager.SetCommandForDblClick(4, 404);
        EXPECT_FALSE(Load(manager, c.bytes)) << c.what;
        EXPECT_EQ(manager.GetViewDblClickCommand(4), 404u) << c.what;
        EXPECT_EQ(manager.GetViewDblClickCommand(1), 0u) << c.what;
    }
}

}  // namespace
