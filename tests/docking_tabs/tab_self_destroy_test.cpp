// A tab window whose notices are answered by destroying it (its object
// deletes itself with its window): clicks, right clicks, a tab drag, Ctrl+Page
// Down, the close button, a rename ended with Enter and a drag of the resize
// edge, all with real input, leave no touch of the freed window behind: a read
// of the deleted object faults (it is poisoned), a write changes its kept
// poison.
#include "tab_test_common.h"

#include <string>

#include "poisoned_delete.h"

namespace ORVISK_TEST_FILE {

using namespace tabs_test;

// A tab's window that deletes itself; its WM_CLOSE destroys the tab window
// it is a tab of, as a document closing its last view might.
class CClosingChild : public CSolidChild
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            GetParent()->DestroyWindow();
            return 0;
        }
        return CSolidChild::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { delete this; }
};

// The tab window deletes itself with its window; its storage is poisoned so
// that a tab count read from the freed object lets the read behind it fault,
// and kept so that a write into it shows.
class CSelfDeletingTabWnd : public CTestTabWnd
{
protected:
    void PostNcDestroy() override { delete this; }
};
using CPoisonedTabWnd = orvisk_test::KeptPoisonedOnDelete<CSelfDeletingTabWnd>;
// The same on pages of its own that become inaccessible: a mere read of the
// deleted window (which the poison may let pass) faults.
using CGuardedTabWnd = orvisk_test::GuardedOnDelete<CSelfDeletingTabWnd>;

// The tab window's parent: destroys the tab window when one notice comes.
class CDestroyingParent : public CWnd
{
public:
    UINT nTrigger = 0;
    HWND hwndTabs = NULL;
    int nDestroyed = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZM_GETDRAGBOUNDS && lParam != 0) {
            // A resize edge may be dragged anywhere on the screen.
            ::SetRect((LPRECT)lParam, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
            return 1;
        }
        if (message == nTrigger && hwndTabs != NULL && ::IsWindow(hwndTabs)) {
            ::DestroyWindow(hwndTabs);
            hwndTabs = NULL;
            nDestroyed++;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct SelfDestroyCase
{
    const char* name;
    int nStyle;
    BOOL bClose;
    UINT* pTrigger;  // the notice whose handler destroys the tab window (NULL: WM_CLOSE of the tab)
    char gesture;    // c: click tab 2; R: right-click tab 2 (right clicks activate); d: drag the
                     // active tab over tab 1; k: Ctrl+Page Down; K: Ctrl+Page Up onto the last tab,
                     // hidden by a narrow strip in tab-list mode (it moves to the front); w: narrow
                     // the window until the active last tab drops out of the listed strip; x: the
                     // close button; r: rename tab 0 and press Enter; g: drag the resize edge
    BOOL bGuarded = FALSE;  // the tab window's pages are made inaccessible when it is deleted
};

class TabSelfDestroy : public TabFixture, public ::testing::WithParamInterface<SelfDestroyCase>
{
protected:
    void TearDown() override
    {
        SendMouse(MOUSEEVENTF_LEFTUP);
        Key(VK_CONTROL, FALSE);
        if (m_parent.GetSafeHwnd() != NULL)
            m_parent.DestroyWindow();
        TabFixture::TearDown();
        CPoisonedTabWnd::FreeKept();
    }
    CDestroyingParent m_parent;
};

TEST_P(TabSelfDestroy, AHandlerThatDestroysTheTabWindowEndsTheGesture)
{
    const SelfDestroyCase& c = GetParam();
    PrepareHost(CRect(0, 0, 400, 200));
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(10, 10, 410, 210), &host, 2));
    CSelfDeletingTabWnd* pTabs = c.bGuarded ? (CSelfDeletingTabWnd*)new CGuardedTabWnd : new CPoisonedTabWnd;
    ASSERT_TRUE(pTabs->Create(c.nStyle, CRect(0, 0, 400, 200), &m_parent, 1, 1, c.bClose));
    const HWND hwndTabs = pTabs->GetSafeHwnd();
    for (int i = 0; i < 3; i++) {
        CClosingChild* pChild = new CClosingChild;
        ASSERT_TRUE(pChild->CreateChild(pTabs, 100 + i, ChildColor(i)));
        pTabs->AddTab(pChild, CString("Tab ") + CString(std::to_string(i).c_str()));
    }
    if (c.gesture == 'r')
        pTabs->EnableInPlaceEdit(TRUE);
    pTabs->m_bRightClickActivates = c.gesture == 'R';
    if (c.gesture == 'g')
        pTabs->SetTabAreaValue(CRAZPTabWnd::RESIZE_RIGHT);
    if (c.gesture == 'K') {
        pTabs->EnableTabDocumentsMenu(TRUE);
        pTabs->SetWindowPos(NULL, 0, 0, 110, 200, SWP_NOMOVE | SWP_NOZORDER);
        CRect rectLast;
        ASSERT_TRUE(pTabs->GetTabRect(2, rectLast));
        ASSERT_TRUE(rectLast.IsRectEmpty());
        ASSERT_TRUE(pTabs->HasHiddenTabs());
    }
    if (c.gesture == 'w') {
        pTabs->EnableTabDocumentsMenu(TRUE);
        ASSERT_TRUE(pTabs->SetActiveTab(2));
        ASSERT_FALSE(pTabs->HasHiddenTabs());
    }
    Pump(30);
    m_parent.nTrigger = c.pTrigger != NULL ? *c.pTrigger : 0;
    m_parent.hwndTabs = c.pTrigger != NULL ? hwndTabs : NULL;

    const orvisk_test::FaultCounter faults;
    auto TabPoint = [&](int i) {
        CRect rect;
        pTabs->GetTabRect(i, rect);
        CPoint pt = rect.CenterPoint();
        pTabs->ClientToScreen(&pt);
        return pt;
    };
    switch (c.gesture) {
    case 'c':
        Click(TabPoint(2));
        break;
    case 'R':
        Click(TabPoint(2), TRUE);
        break;
    case 'd':
        Drag(TabPoint(0), TabPoint(1), 6);
        break;
    case 'k':
        Activate(host.m_hWnd);
        pTabs->GetActiveWnd()->SetFocus();
        Key(VK_CONTROL, TRUE);
        Tap(VK_NEXT);
        Key(VK_CONTROL, FALSE);
        break;
    case 'K':
        Activate(host.m_hWnd);
        pTabs->GetActiveWnd()->SetFocus();
        Key(VK_CONTROL, TRUE);
        Tap(VK_PRIOR);
        Key(VK_CONTROL, FALSE);
        break;
    case 'w':
        pTabs->SetWindowPos(NULL, 0, 0, 150, 200, SWP_NOMOVE | SWP_NOZORDER);
        break;
    case 'x':
    {
        CRect rect;
        pTabs->GetCloseButton().GetWindowRect(rect);
        ASSERT_FALSE(rect.IsRectEmpty());
        Click(rect.CenterPoint());
        break;
    }
    case 'g':
    {
        CRect rect = pTabs->GetResizeGripRect();
        ASSERT_FALSE(rect.IsRectEmpty());
        pTabs->ClientToScreen(rect);
        Drag(rect.CenterPoint(), rect.CenterPoint() - CSize(60, 0), 4);
        break;
    }
    case 'r':
        DoubleClick(TabPoint(0));
        ASSERT_NE(nullptr, pTabs->GetRenameEdit());
        Tap('N');
        Tap(VK_RETURN);
        break;
    default:
        FAIL() << c.gesture;
    }
    Pump(60);

    // The window went, and took nothing of the gesture with it.
    EXPECT_FALSE(::IsWindow(hwndTabs));
    EXPECT_TRUE(CPoisonedTabWnd::KeptIntact()) << "the deleted tab window was written to";
    EXPECT_EQ(0, faults.Faults()) << "a fault, maybe swallowed by the system, touched the deleted window";
    EXPECT_TRUE(::GetCapture() == NULL);
    if (c.pTrigger != NULL) {
        EXPECT_EQ(1, m_parent.nDestroyed);
    }
}

const SelfDestroyCase kSelfDestroyCases[] = {
    {"ClickOnATabWhoseChangeNotice", CRAZPTabWnd::TABSTYLE_3D, FALSE, &RAZM_ONCHANGE_ACTIVE_TAB, 'c'},
    {"ClickOnATabWhoseChangingNotice", CRAZPTabWnd::TABSTYLE_3D, FALSE, &RAZM_ON_CHANGING_ACTIVE_TAB, 'c'},
    {"ClickOnAFlatTabWhoseChangeNotice", CRAZPTabWnd::TABSTYLE_FLAT, FALSE, &RAZM_ONCHANGE_ACTIVE_TAB, 'c'},
    {"RightClickOnATabWhoseChangeNotice", CRAZPTabWnd::TABSTYLE_3D, FALSE, &RAZM_ONCHANGE_ACTIVE_TAB, 'R'},
    {"RightClickOnATabWhoseChangingNotice", CRAZPTabWnd::TABSTYLE_3D, FALSE, &RAZM_ON_CHANGING_ACTIVE_TAB, 'R'},
    {"DragOfATabWhoseMoveNotice", CRAZPTabWnd::TABSTYLE_3D, FALSE, &RAZM_ON_MOVE_TAB, 'd'},
    {"DragOfATabWhoseChangeNotice", CRAZPTabWnd::TABSTYLE_3D, FALSE, &RAZM_ONCHANGE_ACTIVE_TAB, 'd'},
    {"CtrlPageDownWhoseChangeNotice", CRAZPTabWnd::TABSTYLE_3D, FALSE, &RAZM_ONCHANGE_ACTIVE_TAB, 'k'},
    {"CtrlPageUpOntoAHiddenListedTabWhoseChangeNotice", CRAZPTabWnd::TABSTYLE_3D_SCROLLED, FALSE,
     &RAZM_ONCHANGE_ACTIVE_TAB, 'K'},
    {"CtrlPageUpOntoAHiddenListedNotebookTabWhoseChangeNotice", CRAZPTabWnd::TABSTYLE_NOTEBOOK, FALSE,
     &RAZM_ONCHANGE_ACTIVE_TAB, 'K'},
    {"NarrowingTheListedNotebookStripPastTheActiveTabWhoseChangeNotice", CRAZPTabWnd::TABSTYLE_NOTEBOOK, FALSE,
     &RAZM_ONCHANGE_ACTIVE_TAB, 'w', TRUE},
    {"CloseButtonWhoseTabClosingItsTabWindow", CRAZPTabWnd::TABSTYLE_3D_SCROLLED, TRUE, NULL, 'x'},
    {"ResizeEdgeDragWhoseCompleteNotice", CRAZPTabWnd::TABSTYLE_3D, FALSE, &RAZM_ON_DRAGCOMPLETE, 'g'},
    {"RenameWhoseRenameNotice", CRAZPTabWnd::TABSTYLE_FLAT, FALSE, &RAZM_ON_RENAME_TAB, 'r'},
};

INSTANTIATE_TEST_SUITE_P(DestroysItsTabWindow, TabSelfDestroy, ::testing::ValuesIn(kSelfDestroyCases),
                         [](const ::testing::TestParamInfo<SelfDestroyCase>& info) {
                             return std::string(info.param.name);
                         });

// A tab's window that its close request takes out of its tab window and
// destroys; the removal may destroy the tab window, and this window with it.
class CRemovingChild : public CSolidChild
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_CLOSE)
            return CSolidChild::WindowProc(message, wParam, lParam);
        const HWND hwnd = m_hWnd;
        if (CRAZPTabWnd* pTabs = DYNAMIC_DOWNCAST(CRAZPTabWnd, GetParent()))
            pTabs->RemoveTab(pTabs->GetTabFromHwnd(hwnd));
        // Gone already when the removal destroyed the tab window.
        if (::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
        return 0;
    }
    void PostNcDestroy() override { delete this; }
};

// Tab windows destroyed by their layout hook so far.
int g_nClosedInRecalc = 0;

// A tab window whose layout hook, armed, destroys it at its nth call (once).
class CRecalcClosingTabWnd : public CSelfDeletingTabWnd
{
public:
    void RecalcTabRects() override
    {
        CSelfDeletingTabWnd::RecalcTabRects();
        if (m_nCloseAtCall > 0 && --m_nCloseAtCall == 0) {
            g_nClosedInRecalc++;
            DestroyWindow();
        }
    }
    int m_nCloseAtCall = 0;
};
using CGuardedRecalcClosingTabWnd = orvisk_test::GuardedOnDelete<CRecalcClosingTabWnd>;

class TabRecalcCloses : public TabFixture, public ::testing::WithParamInterface<int>
{
protected:
    void TearDown() override
    {
        SendMouse(MOUSEEVENTF_LEFTUP);
        if (::IsWindow(m_hwndTabs))
            ::DestroyWindow(m_hwndTabs);
        TabFixture::TearDown();
    }
    HWND m_hwndTabs = NULL;
};

// The close button of a scrolled strip of more tabs than it shows: the
// active tab's window leaves, the next tab is activated and scrolled into
// view, and the tab window's layout hook destroys it at its nth call on the
// way. Nothing of the deleted tab window is read afterwards.
TEST_P(TabRecalcCloses, ATabWindowDestroyedByItsLayoutHookWhileTheCloseButtonActsIsNeverReadAgain)
{
    g_nClosedInRecalc = 0;
    PrepareHost(CRect(0, 0, 400, 200));
    CRecalcClosingTabWnd* pTabs = new CGuardedRecalcClosingTabWnd;
    ASSERT_TRUE(pTabs->Create(CRAZPTabWnd::TABSTYLE_3D_SCROLLED, CRect(10, 10, 330, 190), &host, 1, 1, TRUE));
    m_hwndTabs = pTabs->GetSafeHwnd();
    pTabs->m_bDestroyWindowsOnRemove = FALSE;
    for (int i = 0; i < 12; i++) {
        CRemovingChild* pChild = new CRemovingChild;
        ASSERT_TRUE(pChild->CreateChild(pTabs, 100 + i, ChildColor(i)));
        pTabs->AddTab(pChild, CString("Tab ") + CString(std::to_string(i).c_str()));
    }
    ASSERT_TRUE(pTabs->SetActiveTab(0));
    Pump(30);
    CRect rect;
    pTabs->GetCloseButton().GetWindowRect(rect);
    ASSERT_FALSE(rect.IsRectEmpty());

    const orvisk_test::FaultCounter faults;
    pTabs->m_nCloseAtCall = GetParam();
    Click(rect.CenterPoint());
    Pump(60);

    EXPECT_EQ(1, g_nClosedInRecalc) << "the close button's course laid out the tabs fewer times";
    EXPECT_FALSE(::IsWindow(m_hwndTabs));
    EXPECT_EQ(0, faults.Faults()) << "a fault, maybe swallowed by the system, touched the deleted window";
    EXPECT_TRUE(::GetCapture() == NULL);
}

INSTANTIATE_TEST_SUITE_P(DestroysItsTabWindow, TabRecalcCloses, ::testing::Range(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "AtLayout" + std::to_string(info.param);
                         });

}  // namespace ORVISK_TEST_FILE
