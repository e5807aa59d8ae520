// Mnemonics chosen with real keys on a popup menu, a toolbar and a menu bar
// of a toolkit frame: "&&" is a literal '&' and never a mnemonic mark, on
// shown items and on the items a shortened menu hides.
#include <gtest/gtest.h>

#include "framework_pump.h"
#include "popup_test_host.h"

namespace ORVISK_TEST_FILE {

using namespace popup_test;

// A caption and the key that chooses it (0: no key does).
struct Caption
{
    LPCTSTR lpszText;
    UINT uiCmd;
    WORD wKey;
};

const Caption kCaptions[] = {
    {_T("Open"), 501, 0},                 // no mark
    {_T("&&Leading &Mark"), 502, 'M'},    // a leading literal '&'
    {_T("Salt && &Pepper"), 503, 'P'},    // a literal '&' before the mark
    {_T("R&&D &Lab"), 504, 'L'},
    {_T("&Quit && Run"), 505, 'Q'},       // a literal '&' after the mark
    {_T("A&&&Bee"), 506, 'B'},            // a literal '&' right before the mark
    {_T("Trail&"), 507, 0},               // a trailing '&' marks nothing
};

HMENU BuildCaptionMenu()
{
    HMENU hMenu = ::CreatePopupMenu();
    for (const Caption& c : kCaptions)
        ::AppendMenu(hMenu, MF_STRING, c.uiCmd, c.lpszText);
    return hMenu;
}

// Keys go to the focus window and through the frames' pre-translation, as
// the application's loop passes them.
void PumpKeys()
{
    orvisk_test::PumpUntil([] { return !orvisk_test::KeyMessagesQueued(); }, 5000,
                           [] { orvisk_test::DispatchPendingPreTranslated(); });
    orvisk_test::PumpPreTranslated(80);
}

// A key pressed while a modifier is held down, as a person does it.
void PressAndPump(WORD vk, WORD modifier = 0)
{
    if (modifier != 0)
    {
        orvisk_test::SendKey(modifier, true);
        PumpKeys();
    }
    orvisk_test::PressKey(vk);
    PumpKeys();
    if (modifier != 0)
    {
        orvisk_test::SendKey(modifier, false);
        PumpKeys();
    }
}

class CSelfDeletingMenuBar : public CRAZPMenuBar
{
public:
    void PostNcDestroy() override { delete this; }
};

class MnemonicTest : public PopupFrameTest
{
protected:
    // Each caption's key, pressed (with the modifier) after open() made the
    // bar ready, gives exactly the caption's command; a caption without a
    // mnemonic is not chosen by its first letter.
    template <class Open> void ChooseEveryCaption(Open open, WORD modifier)
    {
        for (const Caption& c : kCaptions)
        {
            SCOPED_TRACE(c.lpszText);
            pFrame->commands.clear();
            open();
            PressAndPump(c.wKey != 0 ? c.wKey : (WORD)c.lpszText[0], modifier);
            if (c.wKey != 0)
                EXPECT_EQ(pFrame->commands, std::vector<UINT>{c.uiCmd});
            else
                EXPECT_TRUE(pFrame->commands.empty());
            CloseActivePopups();
            PressAndPump(VK_ESCAPE);
        }
    }
};

TEST_F(MnemonicTest, APopupMenuChoosesEachItemByTheCharacterAfterItsMark)
{
    ChooseEveryCaption(
        [&] {
            CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(120, 100), BuildCaptionMenu());
            ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
        },
        0);
}

TEST_F(MnemonicTest, AToolbarChoosesEachButtonByAltAndTheCharacterAfterItsMark)
{
    CRAZPToolBar* pBar = &pFrame->m_wndToolBar;
    ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE801));
    for (const Caption& c : kCaptions)
    {
        CRAZPToolbarButton* pButton = new CRAZPToolbarButton(c.uiCmd, -1, c.lpszText);
        pButton->m_bShowText = TRUE;
        ASSERT_GE(pBar->InsertButton(*pButton), 0);
    }
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    pFrame->RecalcLayout();
    PumpMessages(50);
    ChooseEveryCaption([&] { orvisk_test::Activate(pFrame->GetSafeHwnd()); }, VK_MENU);
}

TEST_F(MnemonicTest, AMenuBarChoosesEachItemByAltAndTheCharacterAfterItsMark)
{
    CSelfDeletingMenuBar* pMenuBar = new CSelfDeletingMenuBar;
    ASSERT_TRUE(pMenuBar->Create(pFrame));
    HMENU hMenu = BuildCaptionMenu();
    pMenuBar->CreateFromMenu(hMenu, TRUE, FALSE);
    ::DestroyMenu(hMenu);
    pMenuBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pMenuBar, AFX_IDW_DOCKBAR_TOP);
    pFrame->RecalcLayout();
    PumpMessages(50);
    ASSERT_EQ(pMenuBar->GetCount(), (int)(sizeof(kCaptions) / sizeof(kCaptions[0])));
    ChooseEveryCaption([&] { orvisk_test::Activate(pFrame->GetSafeHwnd()); }, VK_MENU);
}

// A shortened menu hides its rarely used items; their mnemonics still run
// their commands.
TEST_F(MnemonicTest, TheMarksOfHiddenItemsFollowTheSameRule)
{
    CShortenedMenusScope shortened(502, ID_OPEN);

    struct Hidden
    {
        LPCTSTR lpszText;
        UINT uiCmd;
        WORD wKey;
    } const hidden[] = {
        {_T("Salt && &Pepper"), 511, 'P'},
        {_T("R&&D &Lab"), 512, 'L'},
        {_T("A&&&Bee"), 513, 'B'},
        {_T("&Quit && Run"), 514, 'Q'},
    };
    for (const Hidden& h : hidden)
    {
        SCOPED_TRACE(h.lpszText);
        ASSERT_TRUE(CRAZPToolBar::IsCommandRarelyUsed(h.uiCmd));
        // The item is hidden in a submenu of the opened menu.
        HMENU hSub = ::CreatePopupMenu();
        ::AppendMenu(hSub, MF_STRING, 502, _T("&&Leading &Mark"));
        ::AppendMenu(hSub, MF_STRING, h.uiCmd, h.lpszText);
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hSub, _T("&Hidden"));
        CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(120, 100), hMenu);
        ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
        PressAndPump('H');
        CRAZPPopupMenu* pSub = g_pActivePopupMenu;
        ASSERT_TRUE(pSub != NULL && pSub != pPopup);
        ASSERT_FALSE(pSub->GetMenuBar()->AreAllCommandsShown());
        ASSERT_EQ(ItemIndex(pSub, h.uiCmd), -1);

        pFrame->commands.clear();
        PressAndPump(h.wKey);
        EXPECT_EQ(pFrame->commands, std::vector<UINT>{h.uiCmd});
        CloseActivePopups();
        CRAZPMenuBar::m_bShowAllCommands = FALSE;
    }
}

}  // namespace
