// The command image record: standard and user images, menu images and the
// menu items shown without image.
#include <gtest/gtest.h>

#include "RAZPCommandManager.h"

namespace ORVISK_TEST_FILE {

class CommandManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { Manager()->ClearAllCmdImages(); }
    void TearDown() override { Manager()->ClearAllCmdImages(); }
    static CRAZPCommandManager* Manager() { return CRAZPCommandManager::GetCommandManager(); }
};

TEST_F(CommandManagerTest, TheFirstMapToReceiveACommandKeepsIt)
{
    CRAZPCommandManager* p = Manager();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(p, CRAZPCommandManager::GetCommandManager());

    struct Step
    {
        UINT cmd;
        int image;
        BOOL user;
        int expectStd;
        int expectUser;
    } steps[] = {
        {100, 3, FALSE, 3, -1},   // standard first
        {100, 9, TRUE, 3, -1},    // a user image is refused then
        {100, 4, FALSE, 4, -1},   // the same map overwrites
        {200, 7, TRUE, -1, 7},    // user first
        {200, 1, FALSE, -1, 7},   // a standard image is refused then
        {200, 8, TRUE, -1, 8},
        {0, 5, FALSE, -1, -1},    // ids 0 and -1 never stored
        {(UINT)-1, 5, TRUE, -1, -1},
    };
    for (const Step& s : steps)
    {
        p->SetCmdImage(s.cmd, s.image, s.user);
        EXPECT_EQ(s.expectStd, p->GetCmdImage(s.cmd, FALSE)) << "cmd " << s.cmd;
        EXPECT_EQ(s.expectUser, p->GetCmdImage(s.cmd, TRUE)) << "cmd " << s.cmd;
        EXPECT_EQ(s.expectUser, RAZPGetCmdImage(s.cmd, TRUE));
    }
    EXPECT_EQ(-1, p->GetCmdImage(0, FALSE));
    EXPECT_EQ(-1, p->GetCmdImage((UINT)-1, TRUE));

    // Clearing the user image lets a standard image in.
    p->ClearUserCmdImage(200);
    EXPECT_EQ(-1, p->GetCmdImage(200, TRUE));
    p->SetCmdImage(200, 2, FALSE);
    EXPECT_EQ(2, p->GetCmdImage(200, FALSE));
    // ...and the user map is left alone when the command is only standard.
    p->ClearUserCmdImage(100);
    EXPECT_EQ(4, p->GetCmdImage(100, FALSE));
}

TEST_F(CommandManagerTest, MenuItemImagesAndTheNoImageList)
{
    CRAZPCommandManager* p = Manager();

    p->EnableMenuItemImage(300, TRUE, 5);
    EXPECT_EQ(5, p->GetMenuUserImage(300));
    EXPECT_FALSE(p->IsMenuItemWithoutImage(300));

    // Disabled twice: listed once, menu image gone.
    p->EnableMenuItemImage(300, FALSE);
    p->EnableMenuItemImage(300, FALSE);
    EXPECT_TRUE(p->IsMenuItemWithoutImage(300));
    EXPECT_EQ(-1, p->GetMenuUserImage(300));
    p->EnableMenuItemImage(300, TRUE, -1);
    EXPECT_FALSE(p->IsMenuItemWithoutImage(300));  // one entry only: one removal clears it
    EXPECT_EQ(-1, p->GetMenuUserImage(300));

    // A negative image on enabling removes the menu image.
    p->EnableMenuItemImage(301, TRUE, 2);
    p->EnableMenuItemImage(301, TRUE, -3);
    EXPECT_EQ(-1, p->GetMenuUserImage(301));

    // The full reset empties everything.
    p->SetCmdImage(400, 1, FALSE);
    p->SetCmdImage(401, 1, TRUE);
    p->EnableMenuItemImage(402, FALSE);
    p->EnableMenuItemImage(403, TRUE, 6);
    p->ClearAllCmdImages();
    EXPECT_EQ(-1, p->GetCmdImage(400, FALSE));
    EXPECT_EQ(-1, p->GetCmdImage(401, TRUE));
    EXPECT_FALSE(p->IsMenuItemWithoutImage(402));
    EXPECT_EQ(-1, p->GetMenuUserImage(403));
}

}  // namespace
