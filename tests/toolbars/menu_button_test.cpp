// Menu buttons without windows: Windows menus to sub-buttons and back, copy,
// compare and the archive record with and without the palette fields.
#include <gtest/gtest.h>
#include "RAZPToolbarMenuButton.h"
#include "toolbar_test_support.h"

namespace ORVISK_TEST_FILE {

using namespace toolbar_test;

// Turns Windows menus into trees of menu buttons and back, and passes such buttons through archive
// bytes, all without a window. The menu test reads a nested menu into a button, creates a new menu
// from it and compares the two item by item. The archive tests store a button, load the bytes into
// an empty one and compare both with CompareWith, under different data versions and with records
// cut short.
HMENU MakeNestedMenu()
{
    // Attaching this menu with MF_POPUP below hands it to the outer menu, so destroying the outer
    // one destroys it too.
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenuA(hSub, MF_STRING, 201, "Inner &one");
    ::AppendMenuA(hSub, MF_STRING | MF_GRAYED, 202, "Inner two");
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_STRING, 101, "&First");
    ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenuA(hMenu, MF_POPUP, (UINT_PTR)hSub, "&Nested");
    ::AppendMenuA(hMenu, MF_STRING | MF_GRAYED | MF_MENUBREAK, 102, "Grey");
    ::SetMenuDefaultItem(hMenu, 101, FALSE);
    // The caller has to destroy the menu. Its positions are 0 for the default item, 1 for the
    // separator, 2 for the nested menu and 3 for the grey item.
    return hMenu;
}

CString MenuText(HMENU hMenu, int i)
{
    // The buffer is zeroed, so a failed read gives an empty text.
    char sz[256] = {0};
    ::GetMenuStringA(hMenu, i, sz, 255, MF_BYPOSITION);
    return CString(sz);
}

TEST(MenuButtonMenu, NestedMenuRoundTripsWithTextsDefaultAndGreyStates)
{
    HMENU hMenu = MakeNestedMenu();
    // The sub-buttons are built here, in the constructor. The menu is destroyed right after, so
    // the rest of the test shows that the button kept nothing of it.
    CRAZPToolbarMenuButton button(0, hMenu, -1, _T("Top"));
    ::DestroyMenu(hMenu);

    // The separator counts as a sub-button too. The test stops on a wrong count, because the head
    // of the list is used next.
    ASSERT_EQ(button.m_listCommands.GetCount(), 4);
    CRAZPToolbarMenuButton* pFirst = (CRAZPToolbarMenuButton*)button.m_listCommands.GetHead();
    EXPECT_TRUE(pFirst->m_bDefault);
    EXPECT_EQ(pFirst->GetRuntimeClass(), RUNTIME_CLASS(CRAZPToolbarMenuButton));

    // This is a new menu, which the test has to destroy itself.
    HMENU hOut = button.CreateMenu();
    ASSERT_NE(hOut, (HMENU)NULL);
    ASSERT_EQ(::GetMenuItemCount(hOut), 4);
    EXPECT_EQ(MenuText(hOut, 0), CString(_T("&First")));
    EXPECT_EQ(::GetMenuItemID(hOut, 0), 101u);
    EXPECT_TRUE(::GetMenuState(hOut, 1, MF_BYPOSITION) & MF_SEPARATOR);
    HMENU hSubOut = ::GetSubMenu(hOut, 2);
    ASSERT_NE(hSubOut, (HMENU)NULL);
    EXPECT_EQ(MenuText(hOut, 2), CString(_T("&Nested")));
    ASSERT_EQ(::GetMenuItemCount(hSubOut), 2);
    EXPECT_EQ(MenuText(hSubOut, 0), CString(_T("Inner &one")));
    EXPECT_TRUE(::GetMenuState(hSubOut, 1, MF_BYPOSITION) & MF_GRAYED);
    const UINT uiState = ::GetMenuState(hOut, 3, MF_BYPOSITION);
    EXPECT_TRUE(uiState & MF_GRAYED);
    EXPECT_TRUE(uiState & MF_MENUBREAK);
    // GMDI_USEDISABLED makes the search consider disabled items as well.
    EXPECT_EQ(::GetMenuDefaultItem(hOut, FALSE, GMDI_USEDISABLED), 101u);
    ::DestroyMenu(hOut);

    // A deep copy compares equal; changing a sub-button breaks the equality.
    CRAZPToolbarMenuButton copy;
    copy.CopyFrom(button);
    EXPECT_TRUE(copy.CompareWith(button));
    // The two heads are different objects, so the change made next through the copy cannot reach
    // the original.
    EXPECT_NE(copy.m_listCommands.GetHead(), button.m_listCommands.GetHead());
    ((CRAZPToolbarButton*)copy.m_listCommands.GetTail())->m_nID = 999;
    EXPECT_FALSE(copy.CompareWith(button));
}

TEST(MenuButtonMenu, CommandButtonWithoutSubButtonsGivesNoMenu)
{
    CRAZPToolbarMenuButton command(101, NULL, -1, _T("Cmd"));
    EXPECT_EQ(command.CreateMenu(), (HMENU)NULL);
    // The flag alone is enough to get a menu, though an empty one, from a button without
    // sub-buttons.
    command.m_bMenuOnly = TRUE;
    HMENU hMenu = command.CreateMenu();
    EXPECT_NE(hMenu, (HMENU)NULL);
    ::DestroyMenu(hMenu);
    CRAZPToolbarMenuButton notAMenu;
    // A handle that is not a menu must add no sub-buttons.
    notAMenu.CreateFromMenu((HMENU)(UINT_PTR)0x1234);
    EXPECT_TRUE(notAMenu.m_listCommands.IsEmpty());
}

std::vector<BYTE> MenuRecord(CRAZPToolbarMenuButton& button)
{
    return StoreBytes(button);
}

TEST(MenuButtonArchive, PaletteFieldsFollowTheDataVersion)
{
    CRAZPToolbarMenuButton button(0, NULL, -1, _T("M"));
    button.SetMenuPaletteMode(TRUE, 3);
    button.m_listCommands.AddTail(new CRAZPToolbarMenuButton(201, NULL, -1, _T("I")));

    // Stored with no workspace in place, as the size to compare against.
    const std::vector<BYTE> plain = MenuRecord(button);
    std::vector<BYTE> withPalette;
    {
        CVersionedWorkspace workspace(6, 52);
        // Two buttons are stored, each 4 + 8 = 12 bytes longer, which makes 24 bytes more in all.
        withPalette = MenuRecord(button);
    }
    // 0x60520 adds the visible field and the two palette integers to the
    // button and to its sub-button.
    EXPECT_EQ(withPalette.size(), plain.size() + 2 * (4 + 8));

    {
        CVersionedWorkspace workspace(6, 52);
        CRAZPToolbarMenuButton loaded;
        // The record is read under the version it was stored with, as the reader takes its fields
        // by version.
        ASSERT_TRUE(LoadBytes(loaded, withPalette));
        EXPECT_TRUE(loaded.IsMenuPaletteMode());
        EXPECT_EQ(loaded.m_nPaletteRows, 3);
        EXPECT_TRUE(loaded.CompareWith(button));
    }
    {
        // Data version 7.0 reads the record without the palette fields.
        CVersionedWorkspace workspace(7, 0);
        CRAZPToolbarMenuButton stored;
        stored.CopyFrom(button);
        CRAZPToolbarMenuButton loaded;
        CVersionedWorkspace* pUnused = NULL;
        (void)pUnused;
        std::vector<BYTE> bytes;
        {
            // The older version covers only the storing. The load follows after this scope, under
            // 7.0.
            CVersionedWorkspace older(6, 41);
            bytes = MenuRecord(stored);
        }
        ASSERT_TRUE(LoadBytes(loaded, bytes));
        EXPECT_FALSE(loaded.IsMenuPaletteMode());
        // The palette mode was lost on the way and the buttons still compare equal, so CompareWith
        // does not look at it.
        EXPECT_TRUE(loaded.CompareWith(button));
    }
    {
        CRAZPToolbarMenuButton loaded;
        ASSERT_TRUE(LoadBytes(loaded, plain));
        EXPECT_EQ(loaded.m_listCommands.GetCount(), 1);
        EXPECT_FALSE(loaded.IsMenuPaletteMode());
    }
}

TEST(MenuButtonArchive, TruncatedRecordsFailAndLeakNoSubButtons)
{
    CRAZPToolbarMenuButton button(0, NULL, -1, _T("M"));
    for (int i = 0; i < 3; i++)
        button.m_listCommands.AddTail(new CRAZPToolbarMenuButton(300 + i, NULL, -1, _T("Item")));
    const std::vector<BYTE> full = MenuRecord(button);
    // Each shorter length is tried, from 0 to one byte less than the full record. A new button per
    // round keeps what one failed load left behind out of the next.
    for (size_t n = 0; n < full.size(); n++) {
        CRAZPToolbarMenuButton loaded;
        EXPECT_FALSE(LoadBytes(loaded, std::vector<BYTE>(full.begin(), full.begin() + n))) << n;
    }
    CRAZPToolbarMenuButton loaded;
    // The full record must load, which shows that the failures above came from the cut and not
    // from the data.
    ASSERT_TRUE(LoadBytes(loaded, full));
    EXPECT_TRUE(loaded.CompareWith(button));
}

}  // namespace
