// The ribbon's keyboard dialog, driven on the screen from inside its modal
// loop with real keys and clicks: assigning, the owner of a bound key,
// removing, reset, and the tables it offers.
#include "customize_helpers.h"
#include "RAZPFrameHooks.h"
#include "RAZPFrameImpl.h"
#include "RAZPKeyboardManager.h"
#include "RAZPRibbonKeyboardCustomizeDlg.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/accel_helpers.h"
#include "../support/dialog_catcher.h"
#include "../support/screenshot.h"

// The application: the keyboard reset and the document types are its.
CWinApp g_ribbonDialogTestApp("OrviskRibbonDialogTests");

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;

using orvisk_test::AccelEntries;

// Compares the modifiers exactly but leaves out FNOINVERT, which does not change the key. An entry
// with FVIRTKEY, FCONTROL and FNOINVERT (0x0B) is masked to 0x09 and matches FVIRTKEY | FCONTROL,
// while Ctrl+Shift+K (0x0D) does not match a search for Ctrl+K.
bool HasKey(HACCEL hAccel, BYTE fVirt, WORD key, WORD cmd)
{
    for (const ACCEL& a : AccelEntries(hAccel))
        if ((a.fVirt & (FVIRTKEY | FSHIFT | FCONTROL | FALT)) == fVirt && a.key == key && a.cmd == cmd)
            return true;
    return false;
}

// The system names the Ctrl key "Ctrl" or "Control".
CString Normalized(CString str)
{
    // "Control+Shift+K" becomes "Ctrl+Shift+K"; a text that already says "Ctrl+" has nothing to
    // replace and stays as it is.
    str.Replace(_T("Control+"), _T("Ctrl+"));
    return str;
}

// Presses a key with Ctrl (and Shift and Alt when asked) held.
void PressWith(WORD vk, bool bShift = false, bool bAlt = false)
{
    // Every modifier pressed here is released again below, in reverse order. One left down would
    // stay held for the system and change the keys and clicks that follow.
    orvisk_test::SendKey(VK_CONTROL, true);
    if (bShift)
        orvisk_test::SendKey(VK_SHIFT, true);
    if (bAlt)
        orvisk_test::SendKey(VK_MENU, true);
    orvisk_test::PressKey(vk);
    if (bAlt)
        orvisk_test::SendKey(VK_MENU, false);
    if (bShift)
        orvisk_test::SendKey(VK_SHIFT, false);
    orvisk_test::SendKey(VK_CONTROL, false);
    // Pumps inside the modal loop, so the dialog has handled the key before the caller reads its
    // controls.
    PumpModal(150);
}

using Dialog = CRAZPRibbonKeyboardCustomizeDlg;

// The dialog's controls, found by the ids the dialog attached them to.
CStatic& AssignedToTitle(CWnd& dlg) { return DlgControl<CStatic>(dlg, RAZP_IDC_RIBBON_KEYS_ASSIGNED_TITLE); }
CKeyAssign& NewKeyEdit(CWnd& dlg) { return DlgControl<CKeyAssign>(dlg, RAZP_IDC_RIBBON_KEYS_NEW_KEY); }
CComboBox& TablesCombo(CWnd& dlg) { return DlgControl<CComboBox>(dlg, RAZP_IDC_RIBBON_KEYS_TABLES); }
CButton& RemoveButton(CWnd& dlg) { return DlgControl<CButton>(dlg, RAZP_IDC_RIBBON_KEYS_REMOVE); }
CListBox& CurrentKeysList(CWnd& dlg) { return DlgControl<CListBox>(dlg, RAZP_IDC_RIBBON_KEYS_CURRENT); }
CRAZPRibbonCommandsListBox& CommandsList(CWnd& dlg)
{
    return DlgControl<CRAZPRibbonCommandsListBox>(dlg, RAZP_IDC_RIBBON_KEYS_COMMANDS);
}
CListBox& CategoryList(CWnd& dlg) { return DlgControl<CListBox>(dlg, RAZP_IDC_RIBBON_KEYS_CATEGORIES); }
CButton& AssignButton(CWnd& dlg) { return DlgControl<CButton>(dlg, RAZP_IDC_RIBBON_KEYS_ASSIGN); }

// Runs scripts inside the modal keyboard dialog. DoModal blocks the test body, so a script acts on
// the controls while the dialog is open and copies what it sees into locals, which are checked
// once the dialog has closed and its controls are gone. Changes to keys are then checked in the
// frame's accelerator table.
class RibbonKeyboard : public RibbonCustomize
{
protected:
    void SetUp() override
    {
        RibbonCustomize::SetUp();
        // The keyboard reset restores the main frame's table from the
        // resource the frame was loaded from: the host frame's table.
        AfxGetApp()->m_pMainWnd = frame;
        CRAZPFrameImpl* pImpl = RAZPFrameImplOf(frame);
        ASSERT_NE(nullptr, pImpl);
        pImpl->m_nIDDefaultResource = IDR_RIBBON_ACCEL;
    }
    void TearDown() override
    {
        // Done before the base class tears down, so the application does not point at the frame
        // while that runs.
        AfxGetApp()->m_pMainWnd = NULL;
        RibbonCustomize::TearDown();
    }
    // Gives the frame a table of these entries.
    void SetFrameTable(std::initializer_list<ACCEL> entries)
    {
        // Copied into a vector because CreateAcceleratorTable wants a pointer to non-const
        // entries.
        std::vector<ACCEL> v(entries);
        HACCEL hOld = frame->m_hAccelTable;
        frame->m_hAccelTable = ::CreateAcceleratorTable(v.data(), (int)v.size());
        // The old table is destroyed only after the frame holds the new one, so the frame never
        // keeps a dead handle. The frame's table must be one the test may destroy.
        if (hOld != NULL)
            ::DestroyAcceleratorTable(hOld);
    }
    // Opens the dialog for the bar and runs the script in it; true when it ran.
    bool RunDialog(std::function<void(Dialog&)> script, BOOL bDocTemplates = FALSE)
    {
        // Stays false when no dialog of the expected class was found, so a script that never ran
        // cannot pass for one that did.
        bool bFound = false;
        ModalScript::Run(
            [&] {
                Dialog dlg(bar, frame);
                dlg.EnableDocTemplates(bDocTemplates);
                dlg.DoModal();
            },
            ModalScript::WithControl(RAZP_IDC_RIBBON_KEYS_NEW_KEY), [&](HWND hwnd) { bFound = RunIn(hwnd, script); });
        return bFound;
    }
    static bool RunIn(HWND hwnd, const std::function<void(Dialog&)>& script)
    {
        // Looks up the existing C++ object of the window and makes no temporary wrapper, so the
        // cast gives the real dialog, or null for a window of another class.
        Dialog* pDlg = dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(hwnd));
        if (pDlg != nullptr)
            script(*pDlg);
        // Ends the dialog whether or not the script ran; otherwise DoModal would not return. A
        // failed ASSERT in a script leaves only the script's lambda, so this line is still
        // reached.
        EndModalBox(hwnd, IDCANCEL);
        return pDlg != nullptr;
    }
    // Chooses a category (by its index in the list) and a command of it.
    static bool SelectCommand(Dialog& dlg, int nCategory, UINT uiCmd)
    {
        // SetCurSel sends no notification, so the selection change is sent by hand; without it the
        // dialog would keep showing the commands of the former category.
        CategoryList(dlg).SetCurSel(nCategory);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(RAZP_IDC_RIBBON_KEYS_CATEGORIES, LBN_SELCHANGE),
                        (LPARAM)CategoryList(dlg).GetSafeHwnd());
        const int nItem = CommandsList(dlg).FindCommand(uiCmd);
        // The category does not hold the command. Callers assert on the result, since the steps
        // that follow need a chosen command.
        if (nItem < 0)
            return false;
        // A real click, so the list itself tells the dialog of the new selection; the return value
        // confirms that the click landed on the item.
        ClickListItem(CommandsList(dlg), nItem);
        return CommandsList(dlg).GetCurSel() == nItem;
    }
    // A click makes the key edit take the next key.
    static void ClickNewKey(Dialog& dlg) { ClickWnd(NewKeyEdit(dlg)); }
    static std::vector<CString> KeyTexts(Dialog& dlg)
    {
        std::vector<CString> v;
        for (const CString& s : ListTexts(CurrentKeysList(dlg)))
            v.push_back(Normalized(s));
        return v;
    }
    static CString AssignedTo(Dialog& dlg)
    {
        CString str;
        dlg.GetDlgItemText(RAZP_IDC_RIBBON_KEYS_ASSIGNED_TO, str);
        return str;
    }
};

TEST_F(RibbonKeyboard, CtrlShiftKAssignedFromTheCustomizePageIsInstalledAndShownInTheTooltip)
{
    const int nHome = 1;  // the main category comes first
    std::vector<CString> categories, tables, keys;
    CString strUnassigned;
    // Each starts at the opposite of what is expected, so a script that stopped early shows up as
    // a failure.
    BOOL bAssignEnabled = FALSE, bAssignAfter = TRUE;
    bool bDialogRan = false;
    ASSERT_TRUE(RunSheet([&](CRAZPRibbonCustomizePage& page, HWND hwndSheet) {
        CWnd* pKeyboard = page.GetDlgItem(RAZP_IDC_RIBBON_KEYBOARD);
        ASSERT_NE(nullptr, pKeyboard);
        // A modal loop within a modal loop: the click on the page's button does not return until
        // the keyboard dialog closes, so the inner script has to be set up around the click.
        bDialogRan = ModalScript::Run([&] { ClickWnd(*pKeyboard); },
                                      ModalScript::WithControl(RAZP_IDC_RIBBON_KEYS_NEW_KEY), [&](HWND hwnd) {
                                          RunIn(hwnd, [&](Dialog& dlg) {
                                              categories = ListTexts(CategoryList(dlg));
                                              tables = ComboTexts(TablesCombo(dlg));
                                              // A failure here leaves only the innermost lambda;
                                              // both dialogs are still closed, and the checks
                                              // after them fail on the starting values.
                                              ASSERT_TRUE(SelectCommand(dlg, nHome, ID_RB_BOLD));
                                              ClickNewKey(dlg);
                                              PressWith('K', true);
                                              // Read before the assignment, while the typed key
                                              // still belongs to no command.
                                              strUnassigned = AssignedTo(dlg);
                                              bAssignEnabled = AssignButton(dlg).IsWindowEnabled();
                                              CRect rect;
                                              dlg.GetWindowRect(rect);
                                              orvisk_test::SaveScreenPng(rect, "ribbon_keyboard_dialog");
                                              ClickWnd(AssignButton(dlg));
                                              keys = KeyTexts(dlg);
                                              bAssignAfter = AssignButton(dlg).IsWindowEnabled();
                                          });
                                      });
        // Closes the sheet, whose own loop is still running after the keyboard dialog has ended.
        EndModalBox(hwndSheet, IDCANCEL);
    }));
    ASSERT_TRUE(bDialogRan);
    EXPECT_EQ((std::vector<CString>{_T("File"), _T("Home"), _T("View"), _T("Design")}), categories);
    EXPECT_EQ((std::vector<CString>{_T("Default")}), tables);
    EXPECT_EQ(CString(_T("[Unassigned]")), strUnassigned);
    EXPECT_TRUE(bAssignEnabled);
    EXPECT_EQ((std::vector<CString>{_T("Ctrl+Shift+K")}), keys);
    EXPECT_FALSE(bAssignAfter) << "the key edit is cleared";

    // Installed in the frame at once: the other keys stay.
    EXPECT_TRUE(HasKey(frame->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, 'K', ID_RB_BOLD));
    EXPECT_TRUE(HasKey(frame->m_hAccelTable, FVIRTKEY | FCONTROL, 'X', ID_RB_CUT));
    // The count also catches a key that was entered twice or one that was dropped.
    EXPECT_EQ(3u, AccelEntries(frame->m_hAccelTable).size());
    const CString strTip = Normalized(p.pBold->GetToolTipText());
    // "(Ctrl+Shift+K)" is 14 characters long, so this compares exactly the end of the tooltip,
    // whatever text stands before it.
    EXPECT_EQ(_T("(Ctrl+Shift+K)"), strTip.Right(14)) << (LPCTSTR)strTip;
    // And the key works in the frame.
    orvisk_test::Activate(frame->GetSafeHwnd());
    // The same key as in the dialog, now typed into the activated frame, has to arrive as one
    // command.
    PressWith('K', true);
    EXPECT_EQ(1, frame->Count(ID_RB_BOLD));
}

TEST_F(RibbonKeyboard, AKeyAlreadyBoundShowsItsOwnerAndKeepsAssignDisabled)
{
    // One entry for each way an owner can be named: by label, by tooltip, by the command's string,
    // or not at all. Ctrl+Q carries FNOINVERT, which the dialog must ignore when it looks for the
    // typed key.
    SetFrameTable({{FVIRTKEY | FCONTROL, 'X', ID_RB_CUT},
                   {FVIRTKEY | FCONTROL | FNOINVERT, 'Q', ID_RB_COPY},
                   {FVIRTKEY | FCONTROL, 'H', ID_RB_HELP},
                   {FVIRTKEY | FCONTROL, 'U', ID_RB_UNLISTED},
                   {FVIRTKEY | FCONTROL, 'J', ID_RB_UNKNOWN}});
    struct Case {
        const char* name;
        WORD vk;
        bool bShift;
        CString strAssignedTo;  // its start
        bool bAssign;
    };
    const Case cases[] = {
        {"bound to a button: its label", 'X', false, _T("Cut"), false},
        {"bound with FNOINVERT: the same key", 'Q', false, _T("Copy"), false},
        {"bound to an element without a label: its tooltip", 'H', false, _T("Help"), false},
        {"bound to a command of no element: its string's name", 'U', false, _T("Unlisted Command"), false},
        {"bound to an unknown command", 'J', false, _T("????"), false},
        {"free", 'K', true, _T("[Unassigned]"), true},
    };
    // Gathered as text with the name of the case and reported once the dialog has closed, so one
    // wrong case does not hide the others.
    std::vector<std::string> failures;
    ASSERT_TRUE(RunDialog([&](Dialog& dlg) {
        ASSERT_TRUE(SelectCommand(dlg, 1, ID_RB_BOLD));
        ClickNewKey(dlg);
        // The edit is clicked once before the loop, and each key typed replaces the one before.
        // The free key comes last, so Assign must become enabled again after five bound keys.
        for (const Case& c : cases) {
            PressWith(c.vk, c.bShift);
            const CString str = AssignedTo(dlg);
            // Compares only the start of the text: for "Cut", the first three characters.
            if (str.Left(c.strAssignedTo.GetLength()) != c.strAssignedTo)
                failures.push_back(std::string(c.name) + ": " + (LPCTSTR)str);
            // IsWindowEnabled gives a BOOL; comparing it with FALSE turns it into a bool that can
            // be set against the expectation.
            if ((AssignButton(dlg).IsWindowEnabled() != FALSE) != c.bAssign)
                failures.push_back(std::string(c.name) + ": assign button");
            if (!AssignedToTitle(dlg).IsWindowVisible())
                failures.push_back(std::string(c.name) + ": label hidden");
        }
    }));
    for (const std::string& f : failures)
        ADD_FAILURE() << f;
}

TEST_F(RibbonKeyboard, AssignThenRemoveTakesOutTheSelectedKeyAndTheOtherItemsFollowTheirEntries)
{
    // The entry for Copy lies between the two for Cut, so an item's place in the key list differs
    // from its entry's place in the table. Cut starts with two keys, gains Ctrl+Shift+K and loses
    // Ctrl+X, and so ends with two again.
    SetFrameTable({{FVIRTKEY | FCONTROL, 'X', ID_RB_CUT},
                   {FVIRTKEY | FCONTROL, 'C', ID_RB_COPY},
                   {FVIRTKEY | FSHIFT, VK_DELETE, ID_RB_CUT}});
    std::vector<CString> keysBefore, keysAfter;
    int nSelectedKey = -1;
    bool bItemsFollow = false;
    ASSERT_TRUE(RunDialog([&](Dialog& dlg) {
        ASSERT_TRUE(SelectCommand(dlg, 1, ID_RB_CUT));
        keysBefore = KeyTexts(dlg);
        // Ctrl+X selected, then a new key assigned: the selection stays on
        // Ctrl+X, which now lives in the new working copy.
        ClickListItem(CurrentKeysList(dlg), 0);
        ASSERT_TRUE(RemoveButton(dlg).IsWindowEnabled());
        ClickNewKey(dlg);
        PressWith('K', true);
        ClickWnd(AssignButton(dlg));
        // The selected key is a pointer into the working copy. An index of -1 means that it does
        // not point into the present copy, and the entry is then not read.
        const int nIndex = dlg.GetEntries().IndexOf(dlg.GetSelectedKey());
        nSelectedKey = nIndex >= 0 ? dlg.GetEntries().GetData()[nIndex].key : -1;
        ClickWnd(RemoveButton(dlg));
        keysAfter = KeyTexts(dlg);
        // Every item points at its own entry of the working copy.
        bItemsFollow = CurrentKeysList(dlg).GetCount() == 2;
        for (int i = 0; i < CurrentKeysList(dlg).GetCount(); i++) {
            const ACCEL* pEntry = (const ACCEL*)CurrentKeysList(dlg).GetItemDataPtr(i);
            CString strEntry;
            // Checked before the entry is read, as a pointer from an earlier working copy must not
            // be followed.
            if (dlg.GetEntries().IndexOf(pEntry) < 0) {
                bItemsFollow = false;
                continue;
            }
            CRAZPKeyHelper((LPACCEL)pEntry).Format(strEntry);
            // Being in the copy is not enough: the entry has to format to the very text its item
            // shows, which catches items shifted to a neighbour's entry.
            bItemsFollow = bItemsFollow && Normalized(strEntry) == keysAfter[i];
        }
    }));
    ASSERT_EQ(2u, keysBefore.size());
    EXPECT_EQ(CString(_T("Ctrl+X")), keysBefore[0]);
    EXPECT_EQ('X', nSelectedKey);
    EXPECT_EQ(2u, keysAfter.size());
    EXPECT_TRUE(bItemsFollow);
    EXPECT_FALSE(HasKey(frame->m_hAccelTable, FVIRTKEY | FCONTROL, 'X', ID_RB_CUT));
    EXPECT_TRUE(HasKey(frame->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, 'K', ID_RB_CUT));
    EXPECT_TRUE(HasKey(frame->m_hAccelTable, FVIRTKEY | FSHIFT, VK_DELETE, ID_RB_CUT));
    EXPECT_TRUE(HasKey(frame->m_hAccelTable, FVIRTKEY | FCONTROL, 'C', ID_RB_COPY));
    // Three at the start, one assigned and one removed.
    EXPECT_EQ(3u, AccelEntries(frame->m_hAccelTable).size());
}

TEST_F(RibbonKeyboard, ResetAnsweredNoChangesNothingAndYesRestoresTheTablesFromTheResources)
{
    // The -1 marks a count that was never read, which differs from the expected 0.
    int nNo = 0, nYes = 0, nResetsAfterNo = -1;
    bool bAssignedAfterNo = false;
    // Starts filled, so an empty list at the end proves that it was read from the dialog.
    std::vector<CString> keysAfterYes{_T("stale")};
    ASSERT_TRUE(RunDialog([&](Dialog& dlg) {
        ASSERT_TRUE(SelectCommand(dlg, 1, ID_RB_BOLD));
        ClickNewKey(dlg);
        PressWith('K', true);
        ClickWnd(AssignButton(dlg));
        CWnd* pReset = dlg.GetDlgItem(RAZP_IDC_RIBBON_KEYS_RESET_ALL);
        ASSERT_NE(nullptr, pReset);
        {
            // Each catcher lives in a block of its own, so the No is gone before the Yes is set up
            // and only one of them answers a message box.
            orvisk_test::DialogCatcher no(NULL, IDNO);
            ClickWnd(*pReset);
            PumpModal(150);
            nNo = no.Seen();
        }
        // Read between the two answers: after the No, the key just assigned must still be in the
        // frame's table.
        bAssignedAfterNo = HasKey(frame->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, 'K', ID_RB_BOLD);
        nResetsAfterNo = frame->nKeyboardResets;
        {
            orvisk_test::DialogCatcher yes(NULL, IDYES);
            ClickWnd(*pReset);
            PumpModal(150);
            nYes = yes.Seen();
        }
        keysAfterYes = KeyTexts(dlg);
    }));
    EXPECT_EQ(1, nNo);
    EXPECT_TRUE(bAssignedAfterNo);
    EXPECT_EQ(0, nResetsAfterNo);
    EXPECT_EQ(1, nYes);
    EXPECT_EQ(1, frame->nKeyboardResets);
    // The table of the resources again, shown by the dialog.
    HACCEL hResource = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_RIBBON_ACCEL));
    // Compared entry by entry, so the order of the resource's table has to come back as well.
    const std::vector<ACCEL> expected = AccelEntries(hResource), actual = AccelEntries(frame->m_hAccelTable);
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(expected[i].key, actual[i].key) << i;
        EXPECT_EQ(expected[i].cmd, actual[i].cmd) << i;
    }
    // The resource's table has no key for Bold, so the list must be empty, and the dialog must
    // have refreshed it without a new selection.
    EXPECT_TRUE(keysAfterYes.empty());
}

TEST_F(RibbonKeyboard, AFrameWithoutATableGivesNoDefaultEntryAndTheFirstDocumentTypeIsChosen)
{
    // The frame lets go of the table before it is destroyed.
    HACCEL hOld = frame->m_hAccelTable;
    frame->m_hAccelTable = NULL;
    ::DestroyAcceleratorTable(hOld);
    std::vector<CString> tables{_T("stale")};
    // Starts at 0, so the expected -1, a combo box without a selection, must come from the dialog.
    int nSel = 0;
    ASSERT_TRUE(RunDialog(
        [&](Dialog& dlg) {
            tables = ComboTexts(TablesCombo(dlg));
            nSel = TablesCombo(dlg).GetCurSel();
        },
        TRUE));
    EXPECT_TRUE(tables.empty());
    EXPECT_EQ(-1, nSel);

    // A document type with its own table: listed by its file-new name and
    // chosen; its keys are those shown.
    CMultiDocTemplate* pTemplate =
        new CMultiDocTemplate(IDR_RIBBON_DOC, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CView));
    AfxGetApp()->AddDocTemplate(pTemplate);
    // The second half rests on the template having loaded a table of its own; without one this
    // would test nothing.
    ASSERT_NE((HACCEL)NULL, pTemplate->m_hAccelTable);
    std::vector<CString> keys;
    ASSERT_TRUE(RunDialog(
        [&](Dialog& dlg) {
            tables = ComboTexts(TablesCombo(dlg));
            nSel = TablesCombo(dlg).GetCurSel();
            if (SelectCommand(dlg, 1, ID_RB_BOLD))
                keys = KeyTexts(dlg);
        },
        TRUE));
    // The manager takes the template with it, and the cleared pointer lets a later test register
    // templates afresh.
    delete AfxGetApp()->m_pDocManager;
    AfxGetApp()->m_pDocManager = NULL;
    EXPECT_EQ((std::vector<CString>{_T("Ribbon Document")}), tables);
    EXPECT_EQ(0, nSel);
    EXPECT_EQ((std::vector<CString>{_T("Ctrl+Alt+D")}), keys);
}

// A category without commands leaves no command of the one before chosen:
// a key typed for that one cannot be assigned any more.
TEST_F(RibbonKeyboard, ACategoryWithoutCommandsLeavesNoCommandChosen)
{
    // Added last, so the script finds it at the last index of the category list.
    bar->AddCategory(_T("Empty"));
    const size_t nBefore = AccelEntries(frame->m_hAccelTable).size();
    BOOL bAssignBefore = FALSE, bAssignAfter = TRUE;
    int nCommands = -1;
    ASSERT_TRUE(RunDialog([&](Dialog& dlg) {
        ASSERT_TRUE(SelectCommand(dlg, 1, ID_RB_BOLD));
        ClickNewKey(dlg);
        PressWith('K', true);
        // Shows that Assign was enabled for Bold, so that its being disabled later is due to the
        // change of category.
        bAssignBefore = AssignButton(dlg).IsWindowEnabled();
        // Set by index with the notification sent by hand, because SelectCommand needs a command
        // to look for and this category has none.
        CategoryList(dlg).SetCurSel(CategoryList(dlg).GetCount() - 1);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(RAZP_IDC_RIBBON_KEYS_CATEGORIES, LBN_SELCHANGE),
                        (LPARAM)CategoryList(dlg).GetSafeHwnd());
        nCommands = CommandsList(dlg).GetCount();
        bAssignAfter = AssignButton(dlg).IsWindowEnabled();
        // A click on a disabled button would do nothing. Sending its command straight to the
        // dialog checks that the handler, too, assigns nothing when no command is chosen.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(RAZP_IDC_RIBBON_KEYS_ASSIGN, BN_CLICKED),
                        (LPARAM)AssignButton(dlg).GetSafeHwnd());
        PumpModal(50);
    }));
    EXPECT_TRUE(bAssignBefore);
    EXPECT_EQ(0, nCommands);
    EXPECT_FALSE(bAssignAfter);
    // Together with the search for the key below, this shows that nothing was added for another
    // command either.
    EXPECT_EQ(nBefore, AccelEntries(frame->m_hAccelTable).size());
    EXPECT_FALSE(HasKey(frame->m_hAccelTable, FVIRTKEY | FCONTROL | FSHIFT, 'K', ID_RB_BOLD));
}

}  // namespace
