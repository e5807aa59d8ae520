// Dialogs: modal loop, initialisation order, data exchange, templates.
#include "win_test_util.h"
#include "win_test_resources.h"
#include <afxpriv.h>
#include <afxdlgs.h>
#include <dlgs.h>
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using wintest::CallLog;

// Runs real dialogs, property sheets, a file dialog and a window built from a template, and checks
// callback order and the data left behind. The modal tests play the user from inside: a dialog
// starts kDriveTimer while it initialises, and the timer handler, called from DoModal's own loop,
// enters input or tears the window down so that the loop ends. Callbacks add words to a CallLog
// that is compared as one joined string. Values seen at a certain moment are copied into members,
// because the window is gone when DoModal returns.
const UINT_PTR kDriveTimer = 7;

// Owner-drawn button attached through DDX_Control.
class CProbeButton : public CButton
{
public:
    int preSubclass = 0;
    bool inCreation = true;
    void PreSubclassWindow() override
    {
        ++preSubclass;
        // m_pWndInit points to the CWnd whose window is being created through MFC. DDX_Control
        // attaches to a button that the template has already made, so the pointer is expected to
        // be NULL here; CTemplateBar shows the opposite case.
        inCreation = AfxGetThreadState()->m_pWndInit != NULL;
        CButton::PreSubclassWindow();
    }
};

class CModalDlg : public CDialog
{
public:
    CModalDlg() : CDialog(IDD_TEST_MODAL) {}

    int m_nValue = 42;
    CString m_strText = "start";
    int m_nCheck = 0;
    int m_nCombo = 1;
    CProbeButton m_owner;
    CallLog log;
    int kickIdle = 0;
    int endInInit = 0;  // nonzero: end the dialog from OnInitDialog
    CString editAtInit;
    int comboCountAtInit = -1;
    CString comboTextAtInit;

    // In a modal run this is called to fill the controls and again on OK to read them back; pDX
    // carries the direction. DDX_Control subclasses the button on the first pass, and m_owner
    // already has its window on the second, so preSubclass ends at 1.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_TEST_OWNERBTN, m_owner);
        DDX_Text(pDX, IDC_TEST_EDIT_INT, m_nValue);
        DDX_Text(pDX, IDC_TEST_EDIT_TEXT, m_strText);
        DDX_Check(pDX, IDC_TEST_CHECK, m_nCheck);
        DDX_CBIndex(pDX, IDC_TEST_COMBO, m_nCombo);
    }
    void PreInitDialog() override
    {
        log.Add("preinit");
        CDialog::PreInitDialog();
    }
    BOOL OnInitDialog() override
    {
        log.Add("initdialog");
        // The base call loads the template's initialisation data and then moves members to
        // controls. The combo box therefore has its items before DDX_CBIndex selects one, and the
        // reads below must come after it.
        CDialog::OnInitDialog();
        GetDlgItemText(IDC_TEST_EDIT_INT, editAtInit);
        comboCountAtInit = (int)SendDlgItemMessage(IDC_TEST_COMBO, CB_GETCOUNT);
        GetDlgItem(IDC_TEST_COMBO)->GetWindowText(comboTextAtInit);
        if (endInInit != 0)
        {
            EndDialog(endInInit);
            return TRUE;
        }
        SetTimer(kDriveTimer, 20);
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F2)
            log.Add("pretranslate");
        return CDialog::PreTranslateMessage(pMsg);
    }
    // Plays the user once; the timer is killed first, as it would otherwise keep firing. The
    // integer is typed with blanks around it, " -17 ", and must still be read as -17. The members
    // change later, on OK.
    void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent != kDriveTimer)
            return;
        KillTimer(kDriveTimer);
        log.Add("timer");
        // The user's input, then OK, all through the dialog's own loop.
        SetDlgItemText(IDC_TEST_EDIT_INT, " -17 ");
        SetDlgItemText(IDC_TEST_EDIT_TEXT, "typed");
        CheckDlgButton(IDC_TEST_CHECK, BST_CHECKED);
        SendDlgItemMessage(IDC_TEST_COMBO, CB_SETCURSEL, 0);
        ::PostMessage(::GetDlgItem(m_hWnd, IDC_TEST_EDIT_TEXT), WM_KEYDOWN, VK_F2, 0);
        // Closing is left to OnKickIdle. The idle notification comes when the queue is empty, so
        // the posted F2 is handled first and "pretranslate" is logged before "kickidle".
        readyToClose = true;
    }
    // The loop's idle notification closes the dialog once input is done.
    LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        ++kickIdle;
        // Another idle notification could come before the posted command is handled; closePosted
        // keeps IDOK from being posted twice.
        if (readyToClose && !closePosted)
        {
            closePosted = true;
            log.Add("kickidle");
            // IDOK reaches CDialog::OnOK, which saves the controls into the members and then ends
            // the loop. Calling EndDialog here would skip the saving.
            PostMessage(WM_COMMAND, IDOK, 0);
        }
        return 0;
    }
    bool readyToClose = false;
    bool closePosted = false;
    DECLARE_MESSAGE_MAP()
};

// The framework finds OnTimer and OnKickIdle through these entries. Without either one, nothing
// would post IDOK and DoModal would not return.
BEGIN_MESSAGE_MAP(CModalDlg, CDialog)
    ON_WM_TIMER()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

TEST(DialogTest, ModalDialogRunsItsLoopAndExchangesData)
{
    CModalDlg dlg;
    INT_PTR nResult = dlg.DoModal();
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(dlg.log.Joined(), "preinit,initdialog,timer,pretranslate,kickidle");
    // Members to controls on the way in.
    EXPECT_EQ(dlg.editAtInit, "42");
    EXPECT_EQ(dlg.comboCountAtInit, 2);  // from the template's initialisation data
    EXPECT_EQ(dlg.comboTextAtInit, "Beta");
    // Controls to members on OK.
    EXPECT_EQ(dlg.m_nValue, -17);
    EXPECT_EQ(dlg.m_strText, "typed");
    EXPECT_EQ(dlg.m_nCheck, 1);
    EXPECT_EQ(dlg.m_nCombo, 0);
    EXPECT_GT(dlg.kickIdle, 0);
    // DDX_Control subclassed after creation: the DDX path.
    EXPECT_EQ(dlg.m_owner.preSubclass, 1);
    EXPECT_FALSE(dlg.m_owner.inCreation);
    // The window is gone and no longer mapped.
    EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
    EXPECT_EQ(dlg.m_owner.m_hWnd, (HWND)NULL);
}

// 1234 is no standard button ID, so it can only have come from EndDialog. The log stops at
// initdialog because OnInitDialog returns before it sets the timer.
TEST(DialogTest, EndDialogDuringInitialisationReturnsItsResult)
{
    CModalDlg dlg;
    dlg.endInInit = 1234;
    EXPECT_EQ(dlg.DoModal(), 1234);
    EXPECT_EQ(dlg.log.Joined(), "preinit,initdialog");
}

// A modal dialog whose window goes away under its loop ---------------------

enum class Teardown { DestroySelf, DestroyOwner, EndThenDestroy };

class CTornDownDlg : public CDialog
{
public:
    CTornDownDlg(Teardown how, CWnd* pOwner) : CDialog(IDD_TEST_MODAL, pOwner), m_how(how) {}
    Teardown m_how;
    HWND m_hWndOwner = NULL;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetTimer(kDriveTimer, 10);
        return TRUE;
    }
    void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent != kDriveTimer)
            return;
        // Must come before the switch, since after it the window is gone.
        KillTimer(kDriveTimer);
        switch (m_how)
        {
        case Teardown::DestroySelf:
            DestroyWindow();
            break;
        case Teardown::DestroyOwner:
            ::DestroyWindow(m_hWndOwner);
            break;
        case Teardown::EndThenDestroy:
            // The result is set before the window goes, so DoModal must return IDOK and not the
            // IDABORT of a bare DestroyWindow.
            EndDialog(IDOK);
            DestroyWindow();
            break;
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTornDownDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(DialogTest, ModalLoopEndsWithAbortWhenItsWindowIsDestroyed)
{
    struct Case
    {
        Teardown how;
        INT_PTR expected;
    };
    const Case cases[] = {
        {Teardown::DestroySelf, IDABORT},
        {Teardown::DestroyOwner, IDABORT},
        {Teardown::EndThenDestroy, IDOK},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.how));
        HWND hWndOwner = ::CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
            NULL, NULL, NULL, NULL);
        ASSERT_NE(hWndOwner, (HWND)NULL);
        CWnd owner;
        owner.Attach(hWndOwner);
        CTornDownDlg dlg(c.how, &owner);
        dlg.m_hWndOwner = hWndOwner;
        INT_PTR nResult = 0;
        bool bHung = false;
        {
            orvisk_test::QuitOnHang guard(30000);
            nResult = dlg.DoModal();
            bHung = guard.Fired();
        }
        EXPECT_FALSE(bHung);
        EXPECT_EQ(nResult, c.expected);
        EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
        // Attach does not subclass, so in the DestroyOwner case the CWnd still holds the dead
        // handle. Detaching keeps its destructor away from a handle that the lines below deal
        // with.
        owner.Detach();
        if (::IsWindow(hWndOwner))
        {
            // DoModal disables the owner while the dialog is up. It must be enabled again even
            // when the dialog was destroyed instead of closed.
            EXPECT_TRUE(::IsWindowEnabled(hWndOwner));
            ::DestroyWindow(hWndOwner);
        }
    }
}

TEST(DialogTest, MissingTemplateFails)
{
    CDialog dlg(9999u);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(9999u));
}

TEST(DialogTest, ModelessDialogAndTemplateInitialisationData)
{
    CModalDlg dlg;
    dlg.endInInit = 0;
    ASSERT_TRUE(dlg.Create(IDD_TEST_MODAL));
    // Creation runs no message loop, so the timer has not fired yet. Killing it here keeps
    // OnTimer's script from overwriting the controls that this test sets.
    dlg.KillTimer(kDriveTimer);
    EXPECT_EQ(dlg.log.Joined(), "preinit,initdialog");
    CComboBox* pCombo = (CComboBox*)dlg.GetDlgItem(IDC_TEST_COMBO);
    EXPECT_EQ(pCombo->GetCount(), 2);
    // Initialisation data whose record runs past the resource is refused
    // and adds nothing.
    EXPECT_FALSE(dlg.ExecuteDlgInit(MAKEINTRESOURCE(IDD_TEST_PAGE2)));
    EXPECT_EQ(pCombo->GetCount(), 2);
    // Resources without initialisation data are fine.
    EXPECT_TRUE(dlg.ExecuteDlgInit(MAKEINTRESOURCE(IDD_TEST_LIST)));

    // UpdateData both ways on the live dialog.
    dlg.m_strText = "pushed";
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    CString text;
    dlg.GetDlgItemText(IDC_TEST_EDIT_TEXT, text);
    EXPECT_EQ(text, "pushed");
    dlg.SetDlgItemText(IDC_TEST_EDIT_INT, "2147483647");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nValue, 2147483647);
    HWND hWnd = dlg.m_hWnd;
    dlg.DestroyWindow();
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

// Embedded property sheet ------------------------------------------------

class CNamePage : public CPropertyPage
{
public:
    CNamePage() : CPropertyPage(IDD_TEST_PAGE1) {}
    CString m_strName = "camera";
    int initCount = 0;
    void DoDataExchange(CDataExchange* pDX) override
    {
        CPropertyPage::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_TEST_PAGE_EDIT, m_strName);
    }
    BOOL OnInitDialog() override
    {
        ++initCount;
        return CPropertyPage::OnInitDialog();
    }
};

// Shows a property sheet as a child window, placed over a placeholder control. The sheet is on the
// heap and refers to the two page members, so it must be deleted before they are destroyed.
// m_pSheet stays null until OnInitDialog, and deleting a null pointer does nothing.
class CHostDlg : public CDialog
{
public:
    CHostDlg() : CDialog(IDD_TEST_HOST) {}
    CPropertySheet* m_pSheet = nullptr;
    CNamePage m_page1;
    CPropertyPage m_page2{ IDD_TEST_PAGE2 };
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_pSheet = new CPropertySheet("");
        m_pSheet->AddPage(&m_page1);
        m_pSheet->AddPage(&m_page2);
        if (!m_pSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0))
            return TRUE;
        CRect rect;
        GetDlgItem(IDC_TEST_SHEET_HOST)->GetWindowRect(&rect);
        // A child is positioned relative to its parent's client area. With the client origin at
        // screen (100, 100), a placeholder at (120, 150) becomes (20, 50); its width and height
        // stay the same.
        ScreenToClient(&rect);
        m_pSheet->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    ~CHostDlg() override
    {
        // Takes down the sheet and page windows while their objects still exist. The base
        // destructor would come too late, after the sheet was deleted and the pages destroyed.
        DestroyWindow();
        delete m_pSheet;
    }
};

TEST(PropertySheetTest, SheetEmbeddedAsChildHostsItsPages)
{
    CHostDlg host;
    ASSERT_TRUE(host.Create(IDD_TEST_HOST));
    CPropertySheet* pSheet = host.m_pSheet;
    ASSERT_NE(pSheet, nullptr);
    ASSERT_NE(pSheet->m_hWnd, (HWND)NULL);
    EXPECT_TRUE(pSheet->GetStyle() & WS_CHILD);
    EXPECT_FALSE(pSheet->GetStyle() & WS_CAPTION);
    EXPECT_EQ(::GetParent(pSheet->m_hWnd), host.m_hWnd);
    EXPECT_EQ(pSheet->GetPageCount(), 2);

    // The first page is ours, initialised once, with its data shown.
    EXPECT_EQ(pSheet->GetActivePage(), &host.m_page1);
    EXPECT_EQ(::GetParent(host.m_page1.m_hWnd), pSheet->m_hWnd);
    EXPECT_EQ(host.m_page1.initCount, 1);
    CString text;
    host.m_page1.GetDlgItemText(IDC_TEST_PAGE_EDIT, text);
    EXPECT_EQ(text, "camera");

    // Leaving the page saves its data; the second page gets a window.
    host.m_page1.SetDlgItemText(IDC_TEST_PAGE_EDIT, "lobby");
    // The index is zero-based. Leaving page 0 runs its data exchange in the saving direction, so
    // m_strName changes without OK being pressed.
    EXPECT_TRUE(pSheet->SetActivePage(1));
    EXPECT_EQ(host.m_page1.m_strName, "lobby");
    EXPECT_EQ(pSheet->GetActiveIndex(), 1);
    EXPECT_EQ(pSheet->GetActivePage(), &host.m_page2);
    EXPECT_NE(host.m_page2.m_hWnd, (HWND)NULL);
    EXPECT_EQ(CWnd::FromHandlePermanent(host.m_page2.m_hWnd), &host.m_page2);
}

// A modeless sheet of its own, as the documented behaviour has it, shows no
// OK, Cancel, Apply or Help button and ends where their row began.
TEST(PropertySheetTest, AModelessSheetHasNoStandardButtonsAndEndsAboveTheirRow)
{
    CPropertySheet sheet("Modeless");
    CNamePage page;
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(NULL, (DWORD)-1, 0));
    CRect rectSheet;
    sheet.GetWindowRect(rectSheet);
    CRect rectTab;
    ::GetWindowRect((HWND)sheet.SendMessage(PSM_GETTABCONTROL), rectTab);
    EXPECT_GT(rectSheet.bottom, rectTab.bottom) << "the pages stay whole";
    int nButtons = 0;
    for (int nID : {IDOK, IDCANCEL, 0x3021, IDHELP})
    {
        HWND hWndButton = ::GetDlgItem(sheet.m_hWnd, nID);
        if (hWndButton == NULL)
            continue;
        nButtons++;
        EXPECT_FALSE(::IsWindowVisible(hWndButton)) << nID;
        EXPECT_FALSE(::IsWindowEnabled(hWndButton)) << nID;
        CRect rectButton;
        ::GetWindowRect(hWndButton, rectButton);
        // Screen y grows downwards, so a button whose top is at 300 passes when the sheet's bottom
        // is at 300 or less, which puts it wholly outside the sheet.
        EXPECT_LE(rectSheet.bottom, rectButton.top) << nID;
    }
    EXPECT_GT(nButtons, 0) << "the system sheet makes the buttons";
    // page is declared after sheet and so is destroyed first. Ending the window here means that
    // neither destructor meets a live one.
    sheet.DestroyWindow();
}

// File dialog with a replaced hook ------------------------------------------

int g_userHookInit = 0;
int g_userHookNotify = 0;

UINT_PTR CALLBACK UserHook(HWND, UINT message, WPARAM, LPARAM lParam)
{

    if (message == WM_INITDIALOG)
        ++g_userHookInit;
    else if (message == WM_NOTIFY && ((NMHDR*)lParam)->code == CDN_INITDONE)
        ++g_userHookNotify;
    return 0;
}

class CTypeDialog : public CFileDialog
{
public:
    CTypeDialog()
        : CFileDialog(FALSE, "txt", NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
              "Text Files (*.txt)|*.txt|Log Files (*.log)|*.log||")
    {
        m_ofn.lpfnHook = UserHook;  // replaced, as applications do
    }
    CString target;
    CString nameAtTypeChange;
    int initDone = 0;
    int typeChanges = 0;
    // CB_SETCURSEL sends no notification, so both are posted by hand, and posting lets
    // initialisation finish first. Index 1 is the log files entry.
    void OnInitDone() override
    {
        ++initDone;
        // Choose the second file type, as the user would.
        HWND hType = ::GetDlgItem(m_hWnd, cmb1);
        ::SendMessage(hType, CB_SETCURSEL, 1, 0);
        // Dialogs differ in which of the two they act on.
        ::PostMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), (LPARAM)hType);
        ::PostMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), (LPARAM)hType);
    }
    void OnTypeChange() override
    {
        // Both posted notifications may be acted on. The first call sees 0 and goes on; a second
        // sees 1 and returns, so IDOK is posted once.
        if (typeChanges++ > 0)
            return;
        CString type;
        GetDlgItemText(cmb1, type);
        nameAtTypeChange = type;
        SetControlText(cmb13, target);
        ::PostMessage(m_hWnd, WM_COMMAND, IDOK, 0);
    }
};

TEST(FileDialogTest, ReplacedHookStillDeliversTypeChangeAndPath)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    CTypeDialog dlg;
    // GetTempPathA ends the path with a backslash, so the name can follow directly. The file is
    // deleted next because OFN_OVERWRITEPROMPT would otherwise raise a question that nobody
    // answers.
    dlg.target = CString(szTemp) + "orvisk_win_export.log";
    ::DeleteFileA(dlg.target);
    INT_PTR nResult = dlg.DoModal();
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(g_userHookInit, 1);
    EXPECT_EQ(g_userHookNotify, 1);
    EXPECT_EQ(dlg.initDone, 1);
    EXPECT_GE(dlg.typeChanges, 1);
    EXPECT_EQ(dlg.nameAtTypeChange, "Log Files (*.log)");
    EXPECT_EQ(dlg.GetPathName().CompareNoCase(dlg.target), 0) << (LPCTSTR)dlg.GetPathName();
    EXPECT_EQ(dlg.GetFileExt(), "log");
    EXPECT_EQ(dlg.GetFileTitle(), "orvisk_win_export");
    EXPECT_EQ(dlg.m_ofn.lpfnHook, (LPOFNHOOKPROC)UserHook);  // the caller's hook stays in place
    EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
}

// A plain window built from a dialog template (as control bars do).

class CTemplateBar : public CWnd
{
public:
    int initDialog = 0;
    bool subclassedInCreation = false;
    void PreSubclassWindow() override
    {
        // Here m_pWndInit must be set: the CWnd is attached while its window is being created, not
        // afterwards as with CProbeButton.
        subclassedInCreation = AfxGetThreadState()->m_pWndInit != NULL;
        CWnd::PreSubclassWindow();
    }
    LRESULT OnInitDialog(WPARAM, LPARAM)
    {
        ++initDialog;
        return ExecuteDlgInit(MAKEINTRESOURCE(IDD_TEST_PAGE1));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTemplateBar, CWnd)
    ON_MESSAGE(WM_INITDIALOG, OnInitDialog)
END_MESSAGE_MAP()

TEST(DialogTest, CreateDlgBuildsAChildWindowFromATemplate)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, NULL, "host", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
    CTemplateBar bar;
    ASSERT_TRUE(bar.CreateDlg(MAKEINTRESOURCE(IDD_TEST_PAGE1), &host));
    EXPECT_EQ(bar.initDialog, 1);
    EXPECT_TRUE(bar.subclassedInCreation);
    EXPECT_EQ(::GetParent(bar.m_hWnd), host.m_hWnd);
    EXPECT_TRUE(bar.GetStyle() & WS_CHILD);
    EXPECT_NE(bar.GetDlgItem(IDC_TEST_PAGE_EDIT), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(bar.m_hWnd), &bar);
    CTemplateBar missing;
    EXPECT_FALSE(missing.CreateDlg(MAKEINTRESOURCE(9999), &host));
    // Destroying the host destroys its child window as well, and that must clear bar.m_hWnd, or
    // bar's destructor would act on a dead handle.
    host.DestroyWindow();
    EXPECT_EQ(bar.m_hWnd, (HWND)NULL);
}

}  // namespace
