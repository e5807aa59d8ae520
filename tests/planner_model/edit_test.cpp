// The appointment's in-place edit on a plain parent window: Enter, Tab,
// Escape, focus loss and the parent destroyed while editing.
#include <gtest/gtest.h>
#include <afxwin.h>
#include "RAZPAppointment.h"
#include "window_helpers.h"

namespace ORVISK_TEST_FILE {

// Dispatches messages the way the framework's loop does, pre-translation included.
void Pump(DWORD dwMilliseconds)
{
    // AfxPreTranslateMessage offers a message to the PreTranslateMessage overrides of its window
    // and the parents, and a TRUE result means it was consumed. Key handling placed there would
    // not run with a bare dispatch loop.
    orvisk_test::PumpFor(dwMilliseconds,
                         [] { orvisk_test::DispatchPending([](MSG* pMsg) { return AfxPreTranslateMessage(pMsg) != FALSE; }); });
}

void PressAndRelease(WORD vk)
{
    INPUT input[2];
    // Zeroed flags make the first entry a key press; only the second is marked as the release.
    memset(input, 0, sizeof(input));
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = vk;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
    // SendInput only queues the keys, so they take effect while messages are pumped here.
    Pump(80);
}

class InPlaceEditTest : public ::testing::Test
{
protected:
    CWnd host;
    CWnd other;  // takes the focus away
    CRAZPAppointment app;
    // Taken before SetUp creates its windows, so TearDown can demand the same count once they are
    // gone.
    long nWindowsBefore = 0;

    void SetUp() override
    {
        nWindowsBefore = OrvGetLiveWindowObjectCount();
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
        ASSERT_TRUE(host.CreateEx(0, cls, _T("Planner edit"), WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_CLIPCHILDREN,
                                  40, 40, 400, 200, NULL, NULL));
        ASSERT_TRUE(other.CreateEx(0, _T("BUTTON"), _T("Other"), WS_CHILD | WS_VISIBLE, 10, 100, 80, 24, host.m_hWnd,
                                   (HMENU)(INT_PTR)50));
        // Injected keys go to the window that has the focus, so the host must be active before a
        // test presses any.
        orvisk_test::Activate(host.m_hWnd);
        app.SetInterval(CDateTime(2024, 5, 6, 9, 0), CDateTime(2024, 5, 6, 10, 0));
        app.SetDescription("Old");
        app.SetEditRect(CRect(10, 10, 250, 34));
        // StartEdit refuses an appointment that is not selected.
        app.SetSelected(TRUE);
    }

    void TearDown() override
    {
        // The edit goes before its parent. Tests that already ended it come through here too, so
        // DestroyEdit must accept having nothing to destroy.
        app.DestroyEdit();
        // A test may have destroyed these windows itself, hence the handle checks.
        if (other.GetSafeHwnd() != NULL)
            other.DestroyWindow();
        if (host.GetSafeHwnd() != NULL)
            host.DestroyWindow();
        Pump(20);
        EXPECT_EQ(nWindowsBefore, OrvGetLiveWindowObjectCount());  // the edit object is gone too
    }

    // Opens the edit, checks that it has the focus and shows "Old", then replaces the text. The
    // handle is returned because the tests need it after the CEdit object is gone.
    HWND StartWithText(LPCTSTR text)
    {
        EXPECT_TRUE(app.StartEdit(&host));
        CEdit* pEdit = app.GetEdit();
        EXPECT_TRUE(pEdit != NULL);
        // EXPECT does not leave the function, so a missing edit has to be caught before it is
        // used.
        if (pEdit == NULL)
            return NULL;
        EXPECT_EQ(pEdit->m_hWnd, ::GetFocus());
        EXPECT_EQ(2, pEdit->GetDlgCtrlID());
        CString strText;
        pEdit->GetWindowText(strText);
        EXPECT_STREQ("Old", strText);
        pEdit->SetWindowText(text);
        return pEdit->m_hWnd;
    }
};

TEST_F(InPlaceEditTest, StartIsRefusedWithoutParentSelectionOrWhileEditing)
{
    EXPECT_FALSE(app.StartEdit(NULL));
    app.SetSelected(FALSE);
    EXPECT_FALSE(app.StartEdit(&host));
    app.SetSelected(TRUE);
    EXPECT_TRUE(app.StartEdit(&host));
    EXPECT_FALSE(app.StartEdit(&host));
    // CreateEdit refuses a second edit as well; the one still open is left for TearDown.
    EXPECT_EQ(NULL, app.CreateEdit(&host));
}

TEST_F(InPlaceEditTest, EnterAndTabKeepTheText)
{
    for (WORD vk : {VK_RETURN, VK_TAB})
    {
        // The first pass leaves "New text" behind, and StartWithText expects to find "Old".
        app.SetDescription("Old");
        HWND hEdit = StartWithText(_T("New text"));
        PressAndRelease(vk);
        EXPECT_STREQ("New text", app.GetDescription()) << vk;
        EXPECT_EQ(NULL, app.GetEdit());
        EXPECT_FALSE(::IsWindow(hEdit));
        EXPECT_EQ(host.m_hWnd, ::GetFocus());
    }
}

TEST_F(InPlaceEditTest, EscapeCancels)
{
    HWND hEdit = StartWithText(_T("Discarded"));
    PressAndRelease(VK_ESCAPE);
    EXPECT_STREQ("Old", app.GetDescription());
    EXPECT_EQ(NULL, app.GetEdit());
    EXPECT_FALSE(::IsWindow(hEdit));
}

TEST_F(InPlaceEditTest, FocusLossEndsTheEditOnce)
{
    HWND hEdit = StartWithText(_T("By focus"));
    ::SetFocus(other.m_hWnd);
    Pump(50);
    EXPECT_STREQ("By focus", app.GetDescription());
    EXPECT_EQ(NULL, app.GetEdit());
    EXPECT_FALSE(::IsWindow(hEdit));
    // With the edit already gone, a further call has nothing to end and reports FALSE.
    EXPECT_FALSE(app.EndEdit(FALSE));
}

TEST_F(InPlaceEditTest, ParentDestroyedWhileEditing)
{
    HWND hEdit = StartWithText(_T("Orphan"));
    other.DestroyWindow();
    // Windows destroys child windows with their parent, so the edit disappears without EndEdit
    // being called; the appointment must still drop its pointer.
    host.DestroyWindow();
    Pump(50);
    EXPECT_FALSE(::IsWindow(hEdit));
    EXPECT_EQ(NULL, app.GetEdit());
    EXPECT_FALSE(app.EndEdit(FALSE));
}

TEST_F(InPlaceEditTest, AppointmentDeletedWhileEditing)
{
    CRAZPAppointment* pApp = new CRAZPAppointment;
    pApp->SetSelected(TRUE);
    pApp->SetEditRect(CRect(10, 40, 200, 60));
    ASSERT_TRUE(pApp->StartEdit(&host));
    // The handle is read before the delete, since the appointment cannot be asked afterwards. That
    // the edit object is freed too shows in TearDown's count.
    HWND hEdit = pApp->GetEdit()->m_hWnd;
    delete pApp;
    Pump(30);
    EXPECT_FALSE(::IsWindow(hEdit));
}

}  // namespace
