// Tear-off ids: encoding in item texts and the id range's use counts.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "RAZPTearOffManager.h"

namespace ORVISK_TEST_FILE {

const CString kMark(_T('\1'), 1);

TEST(TearOffIds, DecodeTable)
{
    struct Case { CString text; UINT id; CString rest; };
    const Case cases[] = {
        { kMark + _T("25") + kMark + _T("&Colors"), 25, _T("&Colors") },
        { _T("&Colors"), 0, _T("&Colors") },
        { _T(""), 0, _T("") },
        { _T("25\1Colors"), 0, _T("25\1Colors") },
        { kMark + _T("7") + kMark, 7, _T("") },
        { kMark + _T("x") + kMark + _T("T"), 0, _T("T") },
    };
    for (const Case& c : cases)
    {
        CString text = c.text;
        EXPECT_EQ(DecodeTearOffId(text), c.id) << (LPCTSTR)c.text;
        EXPECT_EQ(text, c.rest) << (LPCTSTR)c.text;
    }
}

TEST(TearOffIds, EncodeRoundTrips)
{
    CString text = _T("&Tools");
    EncodeTearOffId(7, text);
    EXPECT_EQ(text, kMark + _T("7") + kMark + _T("&Tools"));
    EXPECT_EQ(DecodeTearOffId(text), 7u);
    EXPECT_EQ(text, _T("&Tools"));
}

TEST(TearOffManager, RangesAndCounts)
{
    CRAZPTearOffManager manager;
    EXPECT_EQ(manager.GetFreeId(), 0u);  // no range yet

    // Invalid ranges: a zero bound or the last id below the first.
    EXPECT_FALSE(manager.Build(0, 10));
    EXPECT_FALSE(manager.Build(10, 0));
    EXPECT_FALSE(manager.Build(20, 10));
    EXPECT_EQ(manager.GetFreeId(), 0u);
    manager.UseId(15);  // ignored without a range
    EXPECT_EQ(manager.GetUseCount(15), -1);

    ASSERT_TRUE(manager.Build(100, 102));
    EXPECT_EQ(manager.GetFreeId(), 100u);
    EXPECT_EQ(manager.GetFreeId(), 101u);
    manager.UseId(102);
    EXPECT_EQ(manager.GetFreeId(), 0u);  // all used

    manager.UseId(101, FALSE);
    manager.UseId(101, FALSE);  // never below 0
    EXPECT_EQ(manager.GetUseCount(101), 0);
    manager.UseId(101);
    EXPECT_EQ(manager.GetUseCount(101), 1);

    // Ids outside the range change nothing.
    manager.UseId(99);
    manager.UseId(103, FALSE);
    EXPECT_EQ(manager.GetUseCount(99), -1);
    EXPECT_EQ(manager.GetUseCount(100), 1);
    EXPECT_EQ(manager.GetUseCount(102), 1);

    manager.ReleaseMenuIds(NULL);
    for (UINT id = 100; id <= 102; id++)
        EXPECT_EQ(manager.GetUseCount(id), 0) << id;
}

CString ItemText(HMENU hMenu, int nPos)
{
    TCHAR sz[256] = {};
    ::GetMenuString(hMenu, nPos, sz, 255, MF_BYPOSITION);
    return sz;
}

TEST(TearOffManager, AssignAndReleaseOverNestedMenus)
{
    CRAZPTearOffManager manager;
    ASSERT_TRUE(manager.Build(500, 501));

    // File: [Open, Colors (tear-off) → [Red, Shades (tear-off) → [Dark]], Plain → [X]]
    HMENU hShades = ::CreatePopupMenu();
    ::AppendMenu(hShades, MF_STRING, 31, _T("Dark"));
    HMENU hColors = ::CreatePopupMenu();
    ::AppendMenu(hColors, MF_STRING, 21, _T("Red"));
    ::AppendMenu(hColors, MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)hShades, _T("Shades"));
    HMENU hPlain = ::CreatePopupMenu();
    ::AppendMenu(hPlain, MF_STRING, 41, _T("X"));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, 11, _T("Open"));
    ::AppendMenu(hMenu, MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)hColors, _T("Colors"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hPlain, _T("Plain"));

    EXPECT_TRUE(manager.AssignMenuIds(hMenu));

    CString strColors = ItemText(hMenu, 1);
    EXPECT_EQ(DecodeTearOffId(strColors), 500u);
    EXPECT_EQ(strColors, _T("Colors"));
    // The rewritten item keeps its submenu and place.
    EXPECT_EQ(::GetSubMenu(hMenu, 1), hColors);
    EXPECT_EQ(::GetMenuItemCount(hMenu), 3);
    CString strShades = ItemText(hColors, 1);
    EXPECT_EQ(DecodeTearOffId(strShades), 501u);
    EXPECT_EQ(::GetSubMenu(hColors, 1), hShades);
    EXPECT_EQ(ItemText(hMenu, 2), _T("Plain"));  // not a tear-off menu

    // A second walk keeps the ids it finds.
    EXPECT_TRUE(manager.AssignMenuIds(hMenu));
    CString strAgain = ItemText(hMenu, 1);
    EXPECT_EQ(DecodeTearOffId(strAgain), 500u);

    manager.ReleaseMenuIds(hColors);  // only the shades id lives below it
    EXPECT_EQ(manager.GetUseCount(500), 1);
    EXPECT_EQ(manager.GetUseCount(501), 0);
    manager.ReleaseMenuIds(hMenu);
    EXPECT_EQ(manager.GetUseCount(500), 0);

    // With no id free the walk stops.
    CRAZPTearOffManager small;
    ASSERT_TRUE(small.Build(600, 600));
    HMENU hFresh = ::CreatePopupMenu();
    HMENU hA = ::CreatePopupMenu();
    HMENU hB = ::CreatePopupMenu();
    ::AppendMenu(hFresh, MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)hA, _T("A"));
    ::AppendMenu(hFresh, MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)hB, _T("B"));
    EXPECT_FALSE(small.AssignMenuIds(hFresh));
    CString strA = ItemText(hFresh, 0), strB = ItemText(hFresh, 1);
    EXPECT_EQ(DecodeTearOffId(strA), 600u);
    EXPECT_EQ(DecodeTearOffId(strB), 0u);

    ::DestroyMenu(hMenu);
    ::DestroyMenu(hFresh);
}

}  // namespace
