// User tools and their manager: command ids from the range, removal from
// every toolbar, order, running the probe program (directly, by an
// accelerator of a frame and of a dialog), icons, the archive record and
// copying the icon to the clipboard.
#include "user_tools_support.h"

#include "RAZPCmdUsageCount.h"
#include "RAZPDialog.h"
#include "RAZPGlobalData.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsLink.h"
#include "RAZPUserToolsManager.h"
#include "archive_bytes.h"
#include "dialog_catcher.h"
#include "gdi_probe.h"
#include "image_editor_ids.h"
#include "user_tools_ids.h"
#include "user_tools_test_ids.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <atomic>
#include <memory>
#include <thread>

namespace ORVISK_TEST_FILE {

using namespace customize_test;
using namespace user_tools_test;

// A tool class of the application's own.
class CAppTool : public CRAZPUserTool
{
    DECLARE_SERIAL(CAppTool)
};
// The run-time class made here lets the manager below create tools of this class and lets an
// archive name it in a stored object and create it again on reading; the schema number is 1.
IMPLEMENT_SERIAL(CAppTool, CRAZPUserTool, 1)

// A manager that lets a test list a tool whose id lies outside the range.
class CTestToolsManager : public CRAZPUserToolsManager
{
public:
    // The defaults span ten ids. Tests of the range's bounds pass their own first and last id,
    // even in reverse order. New tools come from the run-time class given to the base, so they are
    // CAppTool objects.
    CTestToolsManager(UINT uiFirst = ID_UT_TOOL_FIRST, UINT uiLast = ID_UT_TOOL_LAST)
        : CRAZPUserToolsManager(ID_UT_TOOLS_ENTRY, uiFirst, uiLast, RUNTIME_CLASS(CAppTool))
    {
    }
    // A tool read from a record with that id (as a loaded tool gets its id), listed.
    CRAZPUserTool* AddLoadedTool(UINT uiCmdId, const CString& strCommand, const CString& strArguments)
    {
        // Builds the five fields of a tool record in memory in the order Serialize reads them:
        // label, command, arguments, directory and id. Going through the record gives the tool an
        // id that CreateNewTool would not hand out.
        CMemFile file;
        {
            // The storing archive has to end with this scope: its destructor flushes the buffered
            // bytes into the file, and without that the read below would find nothing.
            CArchive ar(&file, CArchive::store);
            ar << CString(_T("Loaded")) << strCommand << strArguments << CString() << (DWORD)uiCmdId;
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        CRAZPUserTool* pTool = new CRAZPUserTool;
        pTool->Serialize(ar);
        // Appended straight to the manager's list, so no range check applies and the tool is a
        // plain CRAZPUserTool, not a CAppTool.
        m_lstUserTools.AddTail(pTool);
        return pTool;
    }
};

// Compares two directory names without regard to case or trailing backslashes, so "C:\Temp\"
// equals "c:\temp". It works on the text alone; a short and a long form of one path would differ.
bool SameFolder(const std::string& a, const CString& b)
{
    CString strA(a.c_str()), strB(b);
    strA.TrimRight(_T('\\'));
    strB.TrimRight(_T('\\'));
    return strA.CompareNoCase(strB) == 0;
}

// ---------------------------------------------------------------------------
// Command ids, order, finding
// ---------------------------------------------------------------------------

TEST(UserToolsManagerTest, TheManagerIsTheProcessWideOneWhileItLives)
{
    // This also checks that no earlier test left a manager alive.
    EXPECT_EQ(g_pUserToolsManager, (CRAZPUserToolsManager*)NULL);
    {
        CTestToolsManager manager;
        EXPECT_EQ(g_pUserToolsManager, &manager);
        EXPECT_EQ(manager.GetMaxTools(), 10);
    }
    EXPECT_EQ(g_pUserToolsManager, (CRAZPUserToolsManager*)NULL);
}

TEST(UserToolsManagerTest, ANewToolTakesTheLowestFreeIdOfTheRange)
{
    CTestToolsManager manager;
    CRAZPUserTool* pFirst = manager.CreateNewTool();
    CRAZPUserTool* pSecond = manager.CreateNewTool();
    CRAZPUserTool* pThird = manager.CreateNewTool();
    ASSERT_TRUE(pFirst != NULL && pSecond != NULL && pThird != NULL);
    EXPECT_TRUE(pFirst->IsKindOf(RUNTIME_CLASS(CAppTool))) << "new tools are of the manager's tool class";
    // The order of the list and the order of the ids agree here because nothing has been removed
    // yet.
    EXPECT_EQ(ToolIds(manager), (std::vector<UINT>{ID_UT_TOOL_FIRST, ID_UT_TOOL_FIRST + 1, ID_UT_TOOL_FIRST + 2}));

    // Tools on the first and the third id: the next one gets the second.
    ASSERT_TRUE(manager.RemoveTool(pSecond));
    CRAZPUserTool* pNew = manager.CreateNewTool();
    ASSERT_NE(pNew, (CRAZPUserTool*)NULL);
    EXPECT_EQ(pNew->GetCommandId(), (UINT)ID_UT_TOOL_FIRST + 1);
    // The reused id does not decide the place in the list: the order is now first, first + 2,
    // first + 1.
    EXPECT_EQ(manager.GetUserTools().GetTail(), pNew) << "appended";

    // Ten ids give ten tools, then none.
    while (manager.GetUserTools().GetCount() < 10)
        ASSERT_NE(manager.CreateNewTool(), (CRAZPUserTool*)NULL);
    EXPECT_EQ(manager.CreateNewTool(), (CRAZPUserTool*)NULL);
    EXPECT_EQ(manager.GetUserTools().GetCount(), 10);
    // The last id belongs to the range, so the tenth tool carries it.
    EXPECT_EQ(manager.FindTool(ID_UT_TOOL_LAST)->GetCommandId(), (UINT)ID_UT_TOOL_LAST);
}

TEST(UserToolsManagerTest, AnEmptyRangeGivesNoTool)
{
    // First and last are swapped, so the range holds no id; its size has to come out as 0 and not
    // as a negative number.
    CTestToolsManager manager(ID_UT_TOOL_LAST, ID_UT_TOOL_FIRST);
    EXPECT_EQ(manager.GetMaxTools(), 0);
    EXPECT_EQ(manager.CreateNewTool(), (CRAZPUserTool*)NULL);
    // Both bounds are inclusive: an equal first and last id leave room for exactly one tool.
    CTestToolsManager single(ID_UT_TOOL_FIRST, ID_UT_TOOL_FIRST);
    EXPECT_NE(single.CreateNewTool(), (CRAZPUserTool*)NULL);
    EXPECT_EQ(single.CreateNewTool(), (CRAZPUserTool*)NULL);
}

TEST(UserToolsManagerTest, MovesSwapNeighboursAndChangeNothingAtTheEnds)
{
    CTestToolsManager manager;
    CRAZPUserTool* a = manager.CreateNewTool();
    CRAZPUserTool* b = manager.CreateNewTool();
    CRAZPUserTool* c = manager.CreateNewTool();
    // Never added to the manager, so a move has to refuse it without touching the list.
    CRAZPUserTool stranger;
    const UINT A = a->GetCommandId(), B = b->GetCommandId(), C = c->GetCommandId();
    // The cases run in turn on the same list, so each order builds on the one before. From A B C,
    // moving c up gives A C B, then a down gives C A B, a down again C B A, and a up C A B.
    // Inserting or reordering a case changes the orders expected after it.
    struct Case
    {
        const char* name;
        CRAZPUserTool* pTool;
        bool bUp;
        BOOL bResult;
        std::vector<UINT> order;
    } cases[] = {
        {"first up", a, true, FALSE, {A, B, C}},
        {"last down", c, false, FALSE, {A, B, C}},
        {"stranger up", &stranger, true, FALSE, {A, B, C}},
        {"NULL down", NULL, false, FALSE, {A, B, C}},
        {"last up", c, true, TRUE, {A, C, B}},
        {"first down", a, false, TRUE, {C, A, B}},
        {"middle down", a, false, TRUE, {C, B, A}},
        {"last up again", a, true, TRUE, {C, A, B}},
    };
    for (const Case& t : cases)
    {
        EXPECT_EQ(t.bUp ? manager.MoveToolUp(t.pTool) : manager.MoveToolDown(t.pTool), t.bResult) << t.name;
        EXPECT_EQ(ToolIds(manager), t.order) << t.name;
    }
}

TEST(UserToolsManagerTest, FindToolLooksOnlyInsideTheRange)
{
    CTestToolsManager manager;
    CRAZPUserTool* pTool = manager.CreateNewTool();
    // Together with the tool on the first id, the list now holds one tool just above the range and
    // one just below it. Their lookups can fail only because of the range check, not because the
    // tools are missing.
    manager.AddLoadedTool(ID_UT_TOOL_LAST + 1, _T(""), _T(""));
    manager.AddLoadedTool(ID_UT_TOOL_FIRST - 1, _T(""), _T(""));
    EXPECT_EQ(manager.FindTool(ID_UT_TOOL_FIRST), pTool);
    EXPECT_EQ(manager.FindTool(ID_UT_TOOL_FIRST + 1), (CRAZPUserTool*)NULL);
    EXPECT_EQ(manager.FindTool(ID_UT_TOOL_LAST + 1), (CRAZPUserTool*)NULL) << "outside the range, though listed";
    EXPECT_EQ(manager.FindTool(ID_UT_TOOL_FIRST - 1), (CRAZPUserTool*)NULL);
    EXPECT_FALSE(manager.RemoveTool(NULL));
}

TEST(UserToolsManagerTest, ThePlaceholderIsAStandardCommandOnlyWhileAManagerLives)
{
    // Made before any manager exists. The same button changes its answer below, so editability is
    // worked out at each call and not fixed when the button is built.
    CRAZPToolbarButton entry(ID_UT_TOOLS_ENTRY, -1, _T("Tools"));
    EXPECT_FALSE(RAZPIsStandardCommand(ID_UT_TOOLS_ENTRY));
    EXPECT_TRUE(entry.IsEditable());
    {
        CTestToolsManager manager;
        EXPECT_TRUE(RAZPIsStandardCommand(ID_UT_TOOLS_ENTRY));
        EXPECT_FALSE(entry.IsEditable());
        EXPECT_FALSE(RAZPIsStandardCommand(ID_UT_TOOL_FIRST)) << "the tools themselves are commands like others";

        // The placeholder's uses are not counted, a tool's are.
        CCmdUsageCount& usage = CRAZPToolBar::m_UsageCount;
        // The usage counter is a static member shared by the toolbars, and other tests may have
        // counted these commands already, so the checks compare with the counts read here and not
        // with zero.
        const UINT nEntry = usage.GetCount(ID_UT_TOOLS_ENTRY), nTool = usage.GetCount(ID_UT_TOOL_FIRST);
        usage.AddCmd(ID_UT_TOOLS_ENTRY);
        usage.AddCmd(ID_UT_TOOL_FIRST);
        EXPECT_EQ(usage.GetCount(ID_UT_TOOLS_ENTRY), nEntry);
        EXPECT_EQ(usage.GetCount(ID_UT_TOOL_FIRST), nTool + 1);
    }
    EXPECT_FALSE(RAZPIsStandardCommand(ID_UT_TOOLS_ENTRY));
}

TEST(UserToolsManagerTest, SpecialAndStandardIdsAgreeExceptAtAndAbove0x80000000)
{
    // The values sit on both sides of each boundary: 0xE110 to 0xE11F, 0xE210 to 0xE21F, 0xF000 to
    // 0xF1EF, and from 0xFF00 up. 0x7FFFFFFF is the last id on which both functions agree; from
    // 0x80000000, negative when taken as a signed int, only RAZPIsStandardCommand says yes.
    // (UINT)-10 is 0xFFFFFFF6.
    struct Case
    {
        UINT uiID;
        BOOL bSpecial, bStandard;
    } cases[] = {
        {0, FALSE, FALSE},          {0xE10F, FALSE, FALSE},     {0xE110, TRUE, TRUE},
        {0xE11F, TRUE, TRUE},       {0xE120, FALSE, FALSE},     {0xE20F, FALSE, FALSE},
        {0xE210, TRUE, TRUE},       {0xE21F, TRUE, TRUE},       {0xE220, FALSE, FALSE},
        {0xEFFF, FALSE, FALSE},     {0xF000, TRUE, TRUE},       {0xF1EF, TRUE, TRUE},
        {0xF1F0, FALSE, FALSE},     {0xFEFF, FALSE, FALSE},     {0xFF00, TRUE, TRUE},
        {0x7FFFFFFF, TRUE, TRUE},   {0x80000000, FALSE, TRUE},  {(UINT)-10, FALSE, TRUE},
        {0xFFFFFFFF, FALSE, TRUE},  {ID_UT_TOOL_FIRST, FALSE, FALSE},
    };
    // Pass 0 runs without a manager and pass 1 with one. The table has to hold in both, so a
    // living manager changes the answer for its placeholder and for none of the listed ids.
    for (int nPass = 0; nPass < 2; nPass++)
    {
        // The manager is destroyed at the end of its pass, which keeps it out of later tests.
        std::unique_ptr<CTestToolsManager> pManager(nPass == 1 ? new CTestToolsManager : NULL);
        for (const Case& c : cases)
        {
            EXPECT_EQ(IsSpecialCommandID(c.uiID), c.bSpecial) << std::hex << c.uiID << " pass " << nPass;
            EXPECT_EQ(RAZPIsStandardCommand(c.uiID), c.bStandard) << std::hex << c.uiID << " pass " << nPass;
        }
        // The placeholder is the framework's only while a manager lives.
        EXPECT_EQ(IsSpecialCommandID(ID_UT_TOOLS_ENTRY), (BOOL)(nPass == 1));
        EXPECT_EQ(RAZPIsStandardCommand(ID_UT_TOOLS_ENTRY), (BOOL)(nPass == 1));
    }
}

// ---------------------------------------------------------------------------
// Removing a tool from the toolbars
// ---------------------------------------------------------------------------

class UserToolsHostTest : public ::testing::Test
{
protected:
    CCustHostFrame* pFrame = NULL;
    // As a member of the fixture it exists before SetUp creates the frame and is destroyed only
    // after TearDown, so a manager is alive for as long as the frame is.
    CTestToolsManager manager;

    void SetUp() override
    {
        pFrame = CreateHostFrame();
        ASSERT_NE(pFrame, (CCustHostFrame*)NULL);
    }
    void TearDown() override { DestroyHostFrame(pFrame); }

    // Counts the buttons of one bar that carry the command; the comparison adds 1 for a match and
    // 0 otherwise.
    static int CountCommand(CRAZPToolBar& bar, UINT uiCmd)
    {
        int n = 0;
        for (int i = 0; i < bar.GetCount(); i++)
            n += bar.GetButton(i)->m_nID == uiCmd;
        return n;
    }
};

TEST_F(UserToolsHostTest, RemovingAToolRemovesAllItsButtonsFromEveryToolbar)
{
    CRAZPUserTool* pTool = manager.CreateNewTool();
    CRAZPUserTool* pOther = manager.CreateNewTool();
    const UINT uiTool = pTool->GetCommandId();
    CRAZPToolBar& bar1 = pFrame->m_wndToolBar;
    CRAZPToolBar& bar2 = pFrame->m_wndFixedBar;
    // The bars' own button counts are the base for the later checks. The bar needs more than two
    // buttons so that the insertions below land between existing ones.
    const int n1 = bar1.GetCount(), n2 = bar2.GetCount();
    ASSERT_GT(n1, 2);
    bar1.InsertButtonCopy(CRAZPToolbarButton(uiTool, 0, _T("Tool")), 0);
    // Index 2 counts the copy just put in front: the bar now starts with tool, original first
    // button, tool. Two copies in one bar show that removal does not stop at the first match.
    bar1.InsertButtonCopy(CRAZPToolbarButton(uiTool, 0, _T("Tool")), 2);
    bar1.InsertButtonCopy(CRAZPToolbarButton(pOther->GetCommandId(), 0, _T("Other")));
    bar2.InsertButtonCopy(CRAZPToolbarButton(uiTool, 0, _T("Tool")), 1);
    ASSERT_EQ(bar1.GetCount(), n1 + 3);
    bar1.RepositionContents();
    bar2.RepositionContents();
    Pump(50);
    // Button 1 is the bar's original first button, pushed back by the copy at 0. Its rectangle is
    // only meaningful after the repositioning above.
    CRAZPToolbarButton* pFirstKept = bar1.GetButton(1);
    const CRect rectBefore = pFirstKept->Rect();

    ASSERT_TRUE(manager.RemoveTool(pTool));
    Pump(50);
    EXPECT_EQ(CountCommand(bar1, uiTool), 0);
    EXPECT_EQ(CountCommand(bar2, uiTool), 0);
    // Of the three inserted buttons the two copies for the tool go and the one for the other tool
    // stays: n1 + 3 - 2 = n1 + 1. The second bar loses its single copy and is back at n2.
    EXPECT_EQ(bar1.GetCount(), n1 + 1) << "only the tool's buttons go";
    EXPECT_EQ(bar2.GetCount(), n2);
    EXPECT_EQ(CountCommand(bar1, pOther->GetCommandId()), 1);
    // The pointer is compared, so the surviving button has to be the same object, moved from index
    // 1 to 0, and not a rebuilt one.
    EXPECT_EQ(bar1.GetButton(0), pFirstKept);
    EXPECT_LT(pFirstKept->Rect().left, rectBefore.left) << "the bar's contents were repositioned";
    EXPECT_EQ(manager.FindTool(uiTool), (CRAZPUserTool*)NULL);
    EXPECT_EQ(ToolIds(manager), (std::vector<UINT>{pOther->GetCommandId()}));
}

// ---------------------------------------------------------------------------
// Running tools
// ---------------------------------------------------------------------------

TEST(UserToolsRunTest, InvokeToolRunsTheProbeWithItsArgumentsInItsInitialDirectory)
{
    CTestToolsManager manager;
    CTempDir dir;
    ASSERT_FALSE(dir.Path().IsEmpty());
    // Takes the first id, so the probe tool gets the second and InvokeTool has to choose by id
    // instead of running the first tool in the list.
    manager.CreateNewTool();
    CRAZPUserTool* pTool = AddProbeTool(manager, dir, _T("run.txt"), _T(" alpha \"beta gamma\""));
    ASSERT_NE(pTool, (CRAZPUserTool*)NULL);

    EXPECT_TRUE(manager.InvokeTool(pTool->GetCommandId()));
    // The probe is a separate process, so a successful start does not mean that its output exists
    // yet.
    ASSERT_TRUE(WaitForFile(dir.File(_T("run.txt"))));
    const std::vector<std::string> lines = ReadLines(dir.File(_T("run.txt")));
    // The checks below read the first line as the probe's command line and the second as its
    // working directory.
    ASSERT_EQ(lines.size(), 2u);
    // Starts inside the quoted output path, because the directory in front of it differs between
    // runs. The quotes around "beta gamma" have to arrive unchanged.
    const std::string strArgs = std::string("run.txt\" alpha \"beta gamma\"");
    EXPECT_EQ(lines[0].substr(lines[0].size() - strArgs.size()), strArgs) << lines[0];
    EXPECT_NE(lines[0].find("user_tool_probe"), std::string::npos) << lines[0];
    EXPECT_TRUE(SameFolder(lines[1], dir.Path())) << lines[1];
}

TEST(UserToolsRunTest, AnEmptyCommandOrACommandOutsideTheRangeStartsNothing)
{
    CTestToolsManager manager;
    CTempDir dir;
    // The probe listed under an id outside the range, and a tool without a command.
    manager.AddLoadedTool(ID_UT_TOOL_LAST + 1, ProbePath(), _T("\"") + dir.File(_T("stray.txt")) + _T("\""));
    CRAZPUserTool* pEmpty = AddProbeTool(manager, dir, _T("empty.txt"));
    // Only the command is taken away. The arguments still name empty.txt, so a probe started by
    // mistake would leave that file behind.
    pEmpty->SetCommand(_T(""));

    EXPECT_FALSE(manager.InvokeTool(ID_UT_TOOL_LAST + 1));
    EXPECT_FALSE(manager.InvokeTool(ID_UT_TOOL_FIRST - 1));
    EXPECT_FALSE(manager.InvokeTool(pEmpty->GetCommandId()));
    EXPECT_FALSE(pEmpty->Invoke());
    // This id is inside the range but no listed tool has it, unlike the id above the range, which
    // is listed.
    EXPECT_FALSE(manager.InvokeTool(ID_UT_TOOL_LAST)) << "no tool on that id";
    // A file that must not appear cannot be waited for, so a fixed time is given in which a
    // wrongly started probe could write it.
    Pump(1500);
    EXPECT_EQ(::GetFileAttributes(dir.File(_T("stray.txt"))), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(::GetFileAttributes(dir.File(_T("empty.txt"))), INVALID_FILE_ATTRIBUTES);
}

TEST_F(UserToolsHostTest, AnAcceleratorCommandOfAToolRunsItFromTheFrameAndFromADialog)
{
    CTempDir dir;
    CRAZPUserTool* pFrameTool = AddProbeTool(manager, dir, _T("frame.txt"));
    // Each tool writes its own file, so each file shows which of the two windows passed its
    // command on.
    CRAZPUserTool* pDialogTool = AddProbeTool(manager, dir, _T("dialog.txt"));

    // A high word of 1 with a zero lParam is how WM_COMMAND reports an accelerator; a menu would
    // send 0 in the high word.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(pFrameTool->GetCommandId(), 1), 0);
    EXPECT_TRUE(WaitForFile(dir.File(_T("frame.txt"))));

    CRAZPDialog dlg(IDD_UT_BUTTON_DIALOG, pFrame);
    // Created modeless so that the test keeps control and can send the message itself; the window
    // is destroyed before the object leaves the stack.
    ASSERT_TRUE(dlg.Create(IDD_UT_BUTTON_DIALOG, pFrame));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(pDialogTool->GetCommandId(), 1), 0);
    EXPECT_TRUE(WaitForFile(dir.File(_T("dialog.txt"))));
    dlg.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Icons
// ---------------------------------------------------------------------------

// A directory joins the front of the search path for a test.
class COnSearchPath
{
public:
    // Changes the PATH of the test process only. The directory goes in front, so a file in it is
    // found before one of the same name elsewhere.
    explicit COnSearchPath(const CString& strDir)
    {
        // 32767 characters is the system's limit for an environment variable, so the old value
        // fits whole and can be restored unchanged.
        TCHAR szPath[32767] = {0};
        ::GetEnvironmentVariable(_T("PATH"), szPath, 32767);
        m_strOld = szPath;
        ::SetEnvironmentVariable(_T("PATH"), strDir + _T(";") + m_strOld);
    }
    // Restoring in the destructor also covers a test left early by a failed assertion.
    ~COnSearchPath() { ::SetEnvironmentVariable(_T("PATH"), m_strOld); }

private:
    CString m_strOld;
};

// The small icon the shell shows for a file.
std::vector<COLORREF> ShellIconPixels(const CString& strPath)
{
    // The result is empty when the shell gives no icon, so callers have to check for that before
    // comparing.
    SHFILEINFO info = {};
    if (::SHGetFileInfo(strPath, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON | SHGFI_SHELLICONSIZE) == 0 ||
        info.hIcon == NULL)
        return {};
    // The icon handle belongs to the caller, so its pixels are read first and the handle is
    // destroyed afterwards.
    std::vector<COLORREF> pixels = IconPixels(info.hIcon);
    ::DestroyIcon(info.hIcon);
    return pixels;
}

TEST(UserToolIconTest, ABareNameOnTheSearchPathGetsItsShellIconAMissingProgramTheDefaultIcon)
{
    // A copy of the probe under a name found only through the search path.
    CTempDir dir;
    const CString strCopy = dir.File(_T("orvisk_path_probe.exe"));
    ASSERT_TRUE(::CopyFile(ProbePath(), strCopy, FALSE));
    // Declared after the directory and so destroyed before it: the search path is restored before
    // the directory is removed.
    COnSearchPath onPath(dir.Path());
    const std::vector<COLORREF> shellPixels = ShellIconPixels(strCopy);
    ASSERT_FALSE(shellPixels.empty());

    const HICON hDefault = CRAZPUserTool::LoadDefaultIcon();
    ASSERT_NE(hDefault, (HICON)NULL);
    EXPECT_EQ(hDefault, g_razpGlobalData.hiconTool) << "loaded once, shared";
    EXPECT_EQ(CRAZPUserTool::LoadDefaultIcon(), hDefault);
    // Loaded without LR_SHARED, so this handle is the test's own and has to be destroyed. It gives
    // reference pixels that do not depend on the shared icon being checked.
    HICON hResource = (HICON)::LoadImage(::GetModuleHandle(NULL), MAKEINTRESOURCE(IDI_RAZP_USER_TOOL), IMAGE_ICON,
                                         16, 16, 0);
    ASSERT_NE(hResource, (HICON)NULL);
    const std::vector<COLORREF> defaultPixels = IconPixels(hResource);
    ::DestroyIcon(hResource);
    EXPECT_EQ(IconPixels(hDefault), defaultPixels);
    // If the probe's icon looked like the default one, the cases below could not tell the two
    // apart.
    ASSERT_NE(shellPixels, defaultPixels);

    struct Case
    {
        const char* name;
        CString strCommand;
        bool bShellIcon;
    } cases[] = {
        {"bare name on the path", _T("orvisk_path_probe.exe"), true},
        {"full path", strCopy, true},
        {"bare name not found", _T("orvisk_no_such_tool.exe"), false},
        {"empty", _T(""), false},
    };
    for (const Case& c : cases)
    {
        CRAZPUserTool tool;
        // Setting a command equal to the current one keeps the icon, so each case starts from
        // another command. That makes the tested one a real change, the empty one included.
        tool.SetCommand(_T("placeholder.exe"));
        tool.SetCommand(c.strCommand);
        ASSERT_NE(tool.GetIcon(), (HICON)NULL) << c.name;
        if (c.bShellIcon)
        {
            EXPECT_NE(tool.GetIcon(), hDefault) << c.name;
            // The tool holds an icon handle of its own, so the pictures are compared and not the
            // handles. For the default icon the handle itself has to match, as it is shared.
            EXPECT_EQ(IconPixels(tool.GetIcon()), shellPixels) << c.name;
        }
        else
        {
            EXPECT_EQ(tool.GetIcon(), hDefault) << c.name;
        }
    }
    // No tool destroyed the shared icon.
    EXPECT_EQ(IconPixels(hDefault), defaultPixels);
}

TEST(UserToolIconTest, SettingTheSameCommandKeepsTheIcon)
{
    CRAZPUserTool tool;
    tool.SetCommand(ProbePath());
    // The handle is compared and not the pixels, because a reloaded icon would look the same.
    const HICON hIcon = tool.GetIcon();
    tool.SetCommand(ProbePath());
    EXPECT_EQ(tool.GetIcon(), hIcon);
    EXPECT_EQ(tool.GetCommand(), ProbePath());
}

TEST(UserToolIconTest, DrawToolIconCentresTheIconWithoutNegativeOffsets)
{
    // The default icon: a dark frame inside a transparent 1-pixel edge, blue
    // under its top edge.
    CRAZPUserTool tool;
    tool.SetCommand(_T("orvisk_no_such_tool.exe"));
    const COLORREF clrFrame = RGB(64, 64, 64), clrTitle = RGB(0, 64, 192), clrBack = RGB(255, 255, 255);
    // The offset is half the free space, but not below 0. The first rectangle is 24 x 20 and the
    // icon 16 x 16, so the icon moves by 4 and 2, from (10, 10) to (14, 12). In the 17 x 17 one
    // the spare pixel halves to 0. The 8 x 8 one would give -4 and stays at its corner.
    struct Case
    {
        CRect rect;
        CPoint ptIcon;  // where the icon's top-left lands
    } cases[] = {
        {CRect(10, 10, 34, 30), CPoint(14, 12)},
        {CRect(5, 6, 22, 23), CPoint(5, 6)},
        {CRect(20, 20, 28, 28), CPoint(20, 20)},
    };
    for (const Case& c : cases)
    {
        // Large enough for an icon that runs past its rectangle: in the last case it covers 20 to
        // 35 although the rectangle ends at 28, and its far frame pixel is expected there.
        orvisk_test::MemoryCanvas canvas(64, 64, clrBack);
        CDC* pDC = CDC::FromHandle(canvas.Dc());
        tool.DrawToolIcon(pDC, c.rect);
        const CPoint p = c.ptIcon;
        // The six pixels fix position and size: transparent corner, frame, title colour, the
        // frame's opposite corner, transparent corner again, and the first column to the right of
        // the icon.
        EXPECT_EQ(canvas.Pixel(p.x, p.y), clrBack) << c.rect.left;
        EXPECT_EQ(canvas.Pixel(p.x + 1, p.y + 1), clrFrame) << c.rect.left;
        EXPECT_EQ(canvas.Pixel(p.x + 2, p.y + 2), clrTitle) << c.rect.left;
        EXPECT_EQ(canvas.Pixel(p.x + 14, p.y + 14), clrFrame) << c.rect.left;
        EXPECT_EQ(canvas.Pixel(p.x + 15, p.y + 15), clrBack) << c.rect.left;
        EXPECT_EQ(canvas.Pixel(p.x + 16, p.y + 14), clrBack) << c.rect.left;
    }
}

// ---------------------------------------------------------------------------
// The archive record
// ---------------------------------------------------------------------------

TEST(UserToolArchiveTest, TheRecordHoldsLabelCommandArgumentsDirectoryAndId)
{
    CTestToolsManager manager;
    CRAZPUserTool* pTool = manager.CreateNewTool();
    pTool->m_strLabel = _T("Ed");
    pTool->SetCommand(_T("e.exe"));
    pTool->m_strArguments = _T("-x");
    pTool->m_strInitialDirectory = _T("C:\\");
    // Each string is a length byte followed by its characters, and the id is four bytes with the
    // lowest first. Its upper two are 0 because the id fits in 16 bits. No class information is
    // included, since the object is serialized directly.
    const std::vector<BYTE> expected = {2, 'E', 'd', 5, 'e', '.', 'e', 'x', 'e', 2, '-', 'x', 3, 'C', ':', '\\',
                                        (BYTE)ID_UT_TOOL_FIRST, (BYTE)(ID_UT_TOOL_FIRST >> 8), 0, 0};
    EXPECT_EQ(orvisk_test::StoreBytes(*pTool), expected);

    CRAZPUserTool loaded;
    ASSERT_TRUE(orvisk_test::LoadBytes(loaded, expected));
    EXPECT_EQ(loaded.m_strLabel, CString(_T("Ed")));
    EXPECT_EQ(loaded.GetCommand(), CString(_T("e.exe")));
    EXPECT_EQ(loaded.m_strArguments, CString(_T("-x")));
    EXPECT_EQ(loaded.m_strInitialDirectory, CString(_T("C:\\")));
    EXPECT_EQ(loaded.GetCommandId(), (UINT)ID_UT_TOOL_FIRST);
    EXPECT_EQ(loaded.GetIcon(), CRAZPUserTool::LoadDefaultIcon()) << "the command's icon is loaded";

    // The class is known by name and made by the archive itself.
    CRuntimeClass* pClass = CRuntimeClass::FromName("CRAZPUserTool");
    ASSERT_EQ(pClass, RUNTIME_CLASS(CRAZPUserTool));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Storing through the pointer writes the class information before the record, unlike the
        // direct serialization above, so reading can create the object itself.
        ar << pTool;
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        CObject* pObject = NULL;
        ar >> pObject;
        CRAZPUserTool* pRead = DYNAMIC_DOWNCAST(CRAZPUserTool, pObject);
        ASSERT_NE(pRead, (CRAZPUserTool*)NULL);
        EXPECT_TRUE(pRead->IsKindOf(RUNTIME_CLASS(CAppTool))) << "the tool's own class";
        EXPECT_EQ(pRead->m_strLabel, CString(_T("Ed")));
        EXPECT_EQ(pRead->GetCommandId(), (UINT)ID_UT_TOOL_FIRST);
        // An object created by the archive belongs to the reader.
        delete pObject;
    }

    // A record cut short changes nothing.
    std::vector<BYTE> cut(expected.begin(), expected.end() - 2);
    // This record ends after a complete label "Abc" and command "z". Had the fields been assigned
    // while reading, the tool would now show them; the values checked below are still the old
    // ones.
    ASSERT_FALSE(orvisk_test::LoadBytes(loaded, {3, 'A', 'b', 'c', 1, 'z'}));
    // Here the four strings are complete and the id has only two of its four bytes.
    ASSERT_FALSE(orvisk_test::LoadBytes(loaded, cut));
    EXPECT_EQ(loaded.m_strLabel, CString(_T("Ed")));
    EXPECT_EQ(loaded.GetCommand(), CString(_T("e.exe")));
}

// ---------------------------------------------------------------------------
// Copying the icon
// ---------------------------------------------------------------------------

TEST_F(UserToolsHostTest, CopyIconToClipboardPutsAFreeBitmapOfTheIconOnTheButtonFace)
{
    CRAZPUserTool tool;
    tool.SetCommand(_T("orvisk_no_such_tool.exe"));  // the default icon: transparent at its edge
    // The same icon drawn over the button face colour is the expected picture, since a bitmap has
    // no transparency and the see-through edge has to take that colour.
    const std::vector<COLORREF> iconPixels = IconPixels(tool.GetIcon(), g_razpGlobalData.clrBtnFace);
    ASSERT_TRUE(tool.CopyIconToClipboard());
    EXPECT_EQ(::GetOpenClipboardWindow(), (HWND)NULL) << "the clipboard is closed again";

    ASSERT_TRUE(::OpenClipboard(NULL));
    // The clipboard owns this bitmap, so the test does not delete it and reads its pixels before
    // emptying the clipboard.
    HBITMAP hbmp = (HBITMAP)::GetClipboardData(CF_BITMAP);
    ASSERT_NE(hbmp, (HBITMAP)NULL);
    BITMAP info = {};
    ASSERT_NE(::GetObject(hbmp, sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, g_razpGlobalData.cxSmallIcon);
    EXPECT_EQ(info.bmHeight, g_razpGlobalData.cySmallIcon);
    // Selectable: no DC of the tool kept it.
    HDC hdc = ::CreateCompatibleDC(NULL);
    // A bitmap can be selected into only one DC at a time, so this returns NULL if another DC
    // still holds it.
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    EXPECT_NE(hOld, (HGDIOBJ)NULL);
    std::vector<COLORREF> pixels;
    // Row by row, in the order IconPixels uses, so that the two vectors can be compared directly.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            pixels.push_back(::GetPixel(hdc, x, y));
    // Takes the bitmap out of the DC before the clipboard is emptied and the bitmap goes with it.
    if (hOld != NULL)
        ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_EQ(pixels[0], g_razpGlobalData.clrBtnFace);
    EXPECT_EQ(pixels, iconPixels);
}

TEST_F(UserToolsHostTest, CopyIconToClipboardReportsAClipboardItCannotOpenAndKeepsNoBitmap)
{
    CRAZPUserTool tool;
    tool.SetCommand(ProbePath());
    // Another thread's window holds the clipboard open.
    std::atomic<bool> bOpen(false), bRelease(false);
    std::thread holder([&] {
        HWND hwnd = ::CreateWindowEx(0, _T("STATIC"), _T("holder"), WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
        if (hwnd != NULL && ::OpenClipboard(hwnd))
        {
            bOpen = true;
            // The wait ends after about ten seconds (2000 times 5 ms) even if the release never
            // comes.
            for (int i = 0; i < 2000 && !bRelease; i++)
                ::Sleep(5);
            ::CloseClipboard();
        }
        // Set on failure too, or the loop that waits for the thread would never end.
        bOpen = true;
        if (hwnd != NULL)
            ::DestroyWindow(hwnd);
    });
    while (!bOpen)
        ::Sleep(5);

    CString strMessage;
    strMessage.LoadString(IDS_RAZP_CLIPBOARD_FAILED);
    // The first message box may leave objects the system keeps: count
    // around the second attempt.
    int nObjects = 0;
    // Starting from TRUE, a result counts as a failure report only if the call really returned
    // one.
    BOOL bResults[2] = {TRUE, TRUE};
    for (int i = 0; i < 2; i++)
    {
        // Overwritten in each round, so after the loop it holds the count from just before the
        // second attempt.
        nObjects = orvisk_test::CountProcessGdiObjects();
        orvisk_test::DialogCatcher catcher(NULL, IDOK);
        bResults[i] = tool.CopyIconToClipboard();
        EXPECT_EQ(catcher.Seen(), 1);
        EXPECT_EQ(catcher.LastText(), std::string((LPCTSTR)strMessage));
    }
    // Counted while the other thread still holds the clipboard and its window, so that their
    // release cannot change the number.
    const int nObjectsAfter = orvisk_test::CountProcessGdiObjects();
    bRelease = true;
    // The thread has to be joined before its object is destroyed, or the program would be
    // terminated. That is why the checks in the loop above are EXPECT and not ASSERT, which would
    // leave the test early.
    holder.join();
    EXPECT_FALSE(bResults[0]);
    EXPECT_FALSE(bResults[1]);
    EXPECT_EQ(nObjectsAfter, nObjects) << "the bitmap and the DC are gone";
}

}  // namespace
