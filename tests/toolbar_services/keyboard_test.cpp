// Key text, the accelerator table cache, installing and reloading tables and
// the mnemonic characters of pressed keys, on Wine's keyboard layout.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "RAZPFrameWnd.h"
#include "RAZPKeyHelper.h"
#include "RAZPContextMenuManager.h"
#include "RAZPKeyboardManager.h"
#include "RAZPTearOffManager.h"
#include "toolbar_services_res.h"

namespace ORVISK_TEST_FILE {

// The system's name of a key as key text shows it: the scan-code name with
// its first letter capital and the rest small.
CString SystemKeyName(UINT vk, bool bExtended = false)
{
    UINT nScan = ::MapVirtualKeyEx(vk, 0, ::GetKeyboardLayout(0));
    LONG lParam = (LONG)(nScan << 16) | (bExtended ? 0x01000000L : 0);
    char sz[64] = {0};
    ::GetKeyNameTextA(lParam, sz, sizeof(sz));
    std::string s(sz);
    bool bFirst = true;
    for (char& ch : s)
    {
        if (isalpha((unsigned char)ch))
        {
            ch = bFirst ? (char)toupper((unsigned char)ch) : (char)tolower((unsigned char)ch);
            bFirst = false;
        }
    }
    return CString(s.c_str());
}

CString Format(BYTE fVirt, WORD key)
{
    ACCEL accel = {fVirt, key, 0};
    CRAZPKeyHelper helper(&accel);
    CString str;
    helper.Format(str);
    return str;
}

// A frame object whose default accelerator table is set by the test.
class CAccelFrame : public CFrameWnd
{
public:
    ~CAccelFrame() override
    {
        if (m_hAccelTable != NULL)
            ::DestroyAcceleratorTable(m_hAccelTable);
    }
};

HACCEL MakeTable(std::initializer_list<ACCEL> entries)
{
    std::vector<ACCEL> v(entries);
    return ::CreateAcceleratorTable(v.data(), (int)v.size());
}

bool TableAlive(HACCEL h)
{
    return ::CopyAcceleratorTable(h, NULL, 0) > 0;
}

class KeyboardManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CRAZPKeyboardManager::FreeCaches();
        CRAZPKeyboardManager::m_bAllAccelerators = FALSE;
        BYTE state[256] = {0};
        ::SetKeyboardState(state);
    }
};

TEST_F(KeyboardManagerTest, KeyTextNamesModifiersThenTheKey)
{
    const CString ctrl = SystemKeyName(VK_CONTROL);
    const CString shift = SystemKeyName(VK_SHIFT);
    const CString alt = SystemKeyName(VK_MENU);
    ASSERT_FALSE(ctrl.IsEmpty());
    ASSERT_FALSE(shift.IsEmpty());

    struct Case
    {
        BYTE fVirt;
        WORD key;
        CString expected;
    } cases[] = {
        {FCONTROL | FSHIFT | FVIRTKEY, 'S', ctrl + "+" + shift + "+S"},
        {FALT | FVIRTKEY, VK_F4, alt + "+" + SystemKeyName(VK_F4)},
        {FCONTROL | FSHIFT, 27, ctrl + "+" + shift + "+"},  // character 27 adds nothing
        {FCONTROL, 'q', ctrl + "+q"},                        // a character as it is
        {FVIRTKEY, VK_PAUSE, "Pause"},
        {FVIRTKEY | FCONTROL, VK_PAUSE, ctrl + "+Pause"},
        {FVIRTKEY, VK_LEFT, SystemKeyName(VK_LEFT, true)},
        {FVIRTKEY, VK_DELETE, SystemKeyName(VK_DELETE, true)},
        {FVIRTKEY, VK_NEXT, SystemKeyName(VK_NEXT, true)},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, Format(c.fVirt, c.key)) << "flags " << (int)c.fVirt << " key " << c.key;

    CRAZPKeyHelper empty;
    CString str = "old";
    empty.Format(str);
    EXPECT_TRUE(str.IsEmpty());
}

TEST_F(KeyboardManagerTest, ArrowKeysGetTheExtendedNameNotTheNumberPadOne)
{
    // Without the extended bit the scan code of the arrows names the number
    // pad's keys; the key text must show the arrow's own name.
    CString arrow = Format(FVIRTKEY, VK_UP);
    EXPECT_STREQ(SystemKeyName(VK_UP, true), arrow);
    EXPECT_STRNE(SystemKeyName(VK_UP, false), arrow);
}

TEST_F(KeyboardManagerTest, CommandKeysTextTakesTheFirstKeyAndAnswersFromTheCache)
{
    CAccelFrame frame;
    frame.m_hAccelTable = MakeTable({{FVIRTKEY | FCONTROL, 'S', 100}, {FVIRTKEY, VK_F2, 100},
                                     {FVIRTKEY | FCONTROL, 'O', 101}});

    CString str;
    ASSERT_TRUE(CRAZPKeyboardManager::GetCommandKeysText(100, str, &frame, TRUE));
    EXPECT_STREQ(Format(FVIRTKEY | FCONTROL, 'S'), str);
    EXPECT_FALSE(CRAZPKeyboardManager::GetCommandKeysText(555, str, &frame, TRUE));
    EXPECT_TRUE(str.IsEmpty());

    CRAZPKeyboardManager::m_bAllAccelerators = TRUE;
    ASSERT_TRUE(CRAZPKeyboardManager::GetCommandKeysText(100, str, &frame, TRUE));
    EXPECT_STREQ(Format(FVIRTKEY | FCONTROL, 'S') + "; " + Format(FVIRTKEY, VK_F2), str);
    CRAZPKeyboardManager::m_bAllAccelerators = FALSE;

    // The second request for the same table is answered from the copy, even
    // after the table itself was destroyed.
    ::DestroyAcceleratorTable(frame.m_hAccelTable);
    ASSERT_TRUE(CRAZPKeyboardManager::GetCommandKeysText(101, str, &frame, TRUE));
    EXPECT_STREQ(Format(FVIRTKEY | FCONTROL, 'O'), str);
    EXPECT_TRUE(CRAZPKeyboardManager::IsAcceleratorKey('O', FVIRTKEY | FCONTROL, &frame, TRUE));

    // Another table in the same slot replaces the copy; the other slot is
    // separate.
    frame.m_hAccelTable = MakeTable({{FVIRTKEY, VK_F5, 101}});
    ASSERT_TRUE(CRAZPKeyboardManager::GetCommandKeysText(101, str, &frame, TRUE));
    EXPECT_STREQ(SystemKeyName(VK_F5), str);
    EXPECT_FALSE(CRAZPKeyboardManager::IsAcceleratorKey('O', FVIRTKEY | FCONTROL, &frame, TRUE));
    EXPECT_TRUE(CRAZPKeyboardManager::IsAcceleratorKey(VK_F5, FVIRTKEY, &frame, FALSE));
    // Flags must match exactly.
    EXPECT_FALSE(CRAZPKeyboardManager::IsAcceleratorKey(VK_F5, FVIRTKEY | FSHIFT, &frame, FALSE));

    EXPECT_FALSE(CRAZPKeyboardManager::GetCommandKeysText(101, str, NULL, TRUE));
    CAccelFrame noTable;
    EXPECT_FALSE(CRAZPKeyboardManager::GetCommandKeysText(101, str, &noTable, TRUE));
    EXPECT_FALSE(CRAZPKeyboardManager::IsAcceleratorKey(VK_F5, FVIRTKEY, &noTable, TRUE));
}

TEST_F(KeyboardManagerTest, ReplaceAccelTableWithoutTemplateOrFrameLeavesTheTableAlive)
{
    // The test program has no application main window.
    ASSERT_EQ(nullptr, AfxGetMainWnd());
    HACCEL hNew = MakeTable({{FVIRTKEY, VK_F3, 7}});
    EXPECT_FALSE(CRAZPKeyboardManager::ReplaceAccelTable(NULL, hNew, NULL));
    EXPECT_TRUE(TableAlive(hNew));
    ::DestroyAcceleratorTable(hNew);

    ACCEL entry = {FVIRTKEY, VK_F3, 7};
    EXPECT_FALSE(CRAZPKeyboardManager::UpdateAccelTable(NULL, &entry, 1, NULL));
    EXPECT_FALSE(CRAZPKeyboardManager::UpdateAccelTable(NULL, NULL, 0, NULL));
}

TEST_F(KeyboardManagerTest, ReplaceAccelTableInstallsTheNewTableAndDestroysTheOld)
{
    CAccelFrame frame;
    HACCEL hOld = MakeTable({{FVIRTKEY, VK_F3, 7}});
    frame.m_hAccelTable = hOld;

    HACCEL hNew = MakeTable({{FVIRTKEY, VK_F4, 8}});
    ASSERT_TRUE(CRAZPKeyboardManager::ReplaceAccelTable(NULL, hNew, &frame));
    EXPECT_EQ(hNew, frame.m_hAccelTable);
    EXPECT_FALSE(TableAlive(hOld));

    // Replacing a table by itself keeps it.
    ASSERT_TRUE(CRAZPKeyboardManager::ReplaceAccelTable(NULL, hNew, &frame));
    EXPECT_EQ(hNew, frame.m_hAccelTable);
    EXPECT_TRUE(TableAlive(hNew));

    ACCEL entries[] = {{FVIRTKEY | FSHIFT, VK_F6, 9}, {FVIRTKEY, VK_F7, 10}};
    ASSERT_TRUE(CRAZPKeyboardManager::UpdateAccelTable(NULL, entries, 2, &frame));
    EXPECT_FALSE(TableAlive(hNew));
    CString str;
    ASSERT_TRUE(CRAZPKeyboardManager::GetCommandKeysText(10, str, &frame, FALSE));
    EXPECT_STREQ(SystemKeyName(VK_F7), str);
}

// ResetAll reloads the main frame's table from the resource a toolkit frame
// was loaded from, whatever its help id says; a frame of another kind
// remembers no resource and keeps its table.
TEST_F(KeyboardManagerTest, ResetAllReloadsTheMainFrameTableFromTheResourceItWasLoadedFrom)
{
    CWinApp* pApp = AfxGetApp();
    ASSERT_NE(nullptr, pApp);

    struct Case
    {
        const char* pszName;
        bool bToolkitFrame;
        UINT nIDHelp;
        bool bReloaded;
    } cases[] = {
        {"toolkit frame, its own help id", true, IDR_TBSVC_ACCEL, true},
        {"toolkit frame, another help id", true, 0x7001, true},
        {"toolkit frame, no help id", true, 0, true},
        {"plain frame whose help id names the table", false, IDR_TBSVC_ACCEL, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CFrameWnd* pFrame = NULL;
        if (c.bToolkitFrame)
        {
            pFrame = new CRAZPFrameWnd;
            ASSERT_TRUE(pFrame->LoadFrame(IDR_TBSVC_ACCEL, WS_POPUP | WS_BORDER));
        }
        else
        {
            pFrame = new CFrameWnd;
            ASSERT_TRUE(pFrame->Create(NULL, "accel frame", WS_POPUP | WS_BORDER));
        }
        pFrame->m_nIDHelp = c.nIDHelp;
        ASSERT_TRUE(CRAZPKeyboardManager::ReplaceAccelTable(NULL, MakeTable({{FVIRTKEY, VK_F9, 1}}), pFrame));
        pApp->m_pMainWnd = pFrame;

        CRAZPKeyboardManager::ResetAll();
        CString str;
        EXPECT_EQ(c.bReloaded, CRAZPKeyboardManager::GetCommandKeysText(ID_TBSVC_CMD_SAVE, str, pFrame, FALSE) != FALSE);
        if (c.bReloaded)
        {
            EXPECT_STREQ(Format(FVIRTKEY | FCONTROL, 'S'), str);
        }
        EXPECT_EQ(!c.bReloaded, CRAZPKeyboardManager::GetCommandKeysText(1, str, pFrame, FALSE) != FALSE);

        // The main window is the frame the table goes to without an explicit one.
        HACCEL hNew = MakeTable({{FVIRTKEY, VK_F11, 1}});
        EXPECT_TRUE(CRAZPKeyboardManager::ReplaceAccelTable(NULL, hNew, NULL));
        EXPECT_EQ(hNew, pFrame->m_hAccelTable);

        pApp->m_pMainWnd = NULL;
        CRAZPKeyboardManager::FreeCaches();
        if (!c.bToolkitFrame)
            ::DestroyAcceleratorTable(pFrame->m_hAccelTable);
        pFrame->DestroyWindow();
    }
}

TEST_F(KeyboardManagerTest, PrintableKeysAndMnemonicCharacters)
{
    BYTE state[256] = {0};
    ::SetKeyboardState(state);

    EXPECT_TRUE(CRAZPKeyboardManager::IsKeyPrintable('A'));
    EXPECT_TRUE(CRAZPKeyboardManager::IsKeyPrintable('7'));
    EXPECT_FALSE(CRAZPKeyboardManager::IsKeyPrintable(VK_F5));
    EXPECT_FALSE(CRAZPKeyboardManager::IsKeyPrintable(VK_SHIFT));
    EXPECT_FALSE(CRAZPKeyboardManager::IsKeyPrintable(VK_LEFT));

    struct Case
    {
        bool bAlt;
        UINT key;
        UINT expected;
    } cases[] = {
        {false, 'A', 'A'},
        {false, 'q', 'Q'},          // other keys through toupper
        {false, '5', '5'},
        {false, VK_NUMPAD3, '3'},   // through the keyboard layout
        {false, VK_NUMPAD0, '0'},
        {true, VK_NUMPAD3, VK_NUMPAD3},  // unchanged while Alt is held
        {true, 'q', 'q'},
        {true, 'A', 'A'},
    };
    for (const Case& c : cases)
    {
        state[VK_MENU] = c.bAlt ? 0x80 : 0;
        state[VK_NUMLOCK] = 1;
        ::SetKeyboardState(state);
        EXPECT_EQ(c.expected, CRAZPKeyboardManager::TranslateCharToUpper(c.key)) << "key " << c.key << " alt " << c.bAlt;
    }
}

// A manager the application made and named in its global, then deleted,
// leaves no global naming it.
template <class TManager>
void ExpectGlobalClearedAtTheEnd(TManager*& pGlobal, const char* pszName)
{
    TManager* const pSaved = pGlobal;
    TManager* pManager = new TManager;
    pGlobal = pManager;
    delete pManager;
    EXPECT_EQ(pGlobal, nullptr) << pszName;
    pGlobal = pSaved;
}

TEST(ManagerGlobals, AManagerThatEndsLeavesNoGlobalNamingIt)
{
    ExpectGlobalClearedAtTheEnd(g_pKeyboardManager, "keyboard manager");
    ExpectGlobalClearedAtTheEnd(g_pContextMenuManager, "context menu manager");
    ExpectGlobalClearedAtTheEnd(g_pTearOffManager, "tear-off manager");
}

}  // namespace
