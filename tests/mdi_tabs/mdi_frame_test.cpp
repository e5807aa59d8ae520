// The client area inside the toolkit's own MDI frame and children: tabs
// follow the children's titles and activation, and the frame's saved MDI
// state brings the groups back through its document hooks.
#include "RAZPMDIFrameWnd.h"
#include "RAZPMDIChildWnd.h"

#include "mdi_host.h"
#include "framework_pump.h"

namespace ORVISK_TEST_FILE {

using namespace mdi_test;

// A document child whose client holds a pane window in the place of a view.
class CNamedChild : public CRAZPMDIChildWnd
{
public:
    CString m_strDocument;
    CStatic m_wndPane;
    virtual LPCTSTR GetDocumentName(CObject**) override
    {
        return m_strDocument.IsEmpty() ? NULL : (LPCTSTR)m_strDocument;
    }

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override
    {
        return m_wndPane.Create(_T(""), WS_CHILD | WS_VISIBLE | SS_WHITERECT, CRect(0, 0, 10, 10), this,
                                AFX_IDW_PANE_FIRST);
    }
};

class CToolkitFrame : public CRAZPMDIFrameWnd
{
public:
    std::vector<CString> opened;
    CNamedChild* NewChild(LPCTSTR lpszName, DWORD dwExtraStyle = 0)
    {
        CNamedChild* pChild = new CNamedChild;
        pChild->m_strDocument = lpszName;
        if (!pChild->Create(NULL, lpszName, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | dwExtraStyle, rectDefault,
                            this))
            return NULL;
        Pump(20);
        return pChild;
    }
    virtual CRAZPMDIChildWnd* CreateDocumentWindow(LPCTSTR lpszName, CObject*) override
    {
        opened.push_back(lpszName);
        return NewChild(lpszName);
    }
};

class ToolkitMdiFrame : public ::testing::Test
{
protected:
    CToolkitFrame* frame = nullptr;
    void SetUp() override
    {
        frame = new CToolkitFrame;
        ASSERT_TRUE(frame->Create(NULL, _T("Toolkit MDI"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(30, 30, 670, 510)));
        orvisk_test::Activate(frame->m_hWnd);
        Pump(40);
    }
    void TearDown() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\OrviskTests\\MdiFrame");
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        Pump(20);
    }
    // Moves the active tab of the first group into a new group split off at
    // its right; the new group.
    CRAZPTabWnd* SplitOffActiveTab()
    {
        CRAZPMainClientAreaWnd& client = frame->GetClientArea();
        CRAZPTabWnd* pFirst = (CRAZPTabWnd*)client.GetTabGroups().GetHead();
        CRect rect;
        pFirst->GetWndArea(rect);
        pFirst->ClientToScreen(rect);
        rect.left = rect.right - rect.Width() / 2;
        CRAZPTabWnd* pNew = client.SplitGroup(pFirst, rect, TRUE);
        return client.MoveChildToGroup(pFirst, pNew, -1) ? pNew : nullptr;
    }
    // MDI tabs on and two children, "first.cfg" and "second.cfg".
    void TwoTabbedChildren(CNamedChild*& a, CNamedChild*& b)
    {
        CRAZPMDITabSettings settings;
        frame->GetClientArea().SetTabsMode(TRUE, settings);
        a = frame->NewChild(_T("first.cfg"));
        b = frame->NewChild(_T("second.cfg"));
        ASSERT_NE(nullptr, a);
        ASSERT_NE(nullptr, b);
    }
};

TEST_F(ToolkitMdiFrame, TabsFollowTitlesAndActivation)
{
    CRAZPMainClientAreaWnd& client = frame->GetClientArea();
    ASSERT_TRUE(::IsWindow(client.m_hWnd));
    CNamedChild *a = nullptr, *b = nullptr;
    ASSERT_NO_FATAL_FAILURE(TwoTabbedChildren(a, b));
    client.SyncTabs(FALSE);
    CRAZPTabWnd& tabs = client.GetTabWnd();
    ASSERT_EQ(2, tabs.GetTabsNum());
    EXPECT_TRUE(frame->AreMDITabs());
    a->SetWindowText(_T("renamed.cfg"));
    client.SyncTabs(FALSE);
    EXPECT_EQ("renamed.cfg", Labels(tabs)[tabs.GetTabFromHwnd(a->m_hWnd)]);
    // A tab activates its child in the toolkit frame.
    tabs.SetActiveTab(tabs.GetTabFromHwnd(a->m_hWnd));
    Pump(30);
    EXPECT_EQ(a, frame->MDIGetActive());
    orvisk_test::SaveWindowPng(frame->m_hWnd, "mdi_toolkit_frame_tabs");
}

// The toolkit's children tell the client area themselves: a new title
// relabels the tab, a click on a tab activates its child and the frame's
// activation moves the active tab.
TEST_F(ToolkitMdiFrame, ChildrenKeepTheirTabsCurrentByThemselves)
{
    CRAZPMainClientAreaWnd& client = frame->GetClientArea();
    CNamedChild *a = nullptr, *b = nullptr;
    ASSERT_NO_FATAL_FAILURE(TwoTabbedChildren(a, b));
    Pump(40);
    CRAZPTabWnd& tabs = client.GetTabWnd();
    ASSERT_EQ(2, tabs.GetTabsNum());
    const int iA = tabs.GetTabFromHwnd(a->m_hWnd);
    const int iB = tabs.GetTabFromHwnd(b->m_hWnd);
    ASSERT_GE(iA, 0);
    ASSERT_GE(iB, 0);
    EXPECT_EQ(iB, tabs.GetActiveTab());

    a->SetWindowText(_T("renamed.cfg"));
    EXPECT_EQ("renamed.cfg", Labels(tabs)[iA]);

    orvisk_test::MoveCursorTo(orvisk_test::TabCenterOnScreen(tabs, iA));
    Pump(40);
    orvisk_test::ClickHere();
    Pump(80);
    EXPECT_EQ(a, frame->MDIGetActive());
    EXPECT_EQ(iA, tabs.GetActiveTab());

    frame->MDIActivate(b);
    Pump(40);
    EXPECT_EQ(iB, tabs.GetActiveTab());
    frame->MDIActivate(a);
    Pump(40);
    EXPECT_EQ(iA, tabs.GetActiveTab());
}

TEST_F(ToolkitMdiFrame, SavedGroupsComeBackThroughTheFramesDocumentHook)
{
    CRAZPMainClientAreaWnd& client = frame->GetClientArea();
    CRAZPMDITabSettings settings;
    frame->NewChild(_T("one.cfg"));
    frame->NewChild(_T("two.cfg"));
    client.SetGroupsMode(TRUE, settings);
    frame->RecalcLayout();
    Pump(30);
    ASSERT_EQ(1, (int)client.GetTabGroups().GetCount());
    ASSERT_NE(nullptr, SplitOffActiveTab());
    frame->RecalcLayout();
    Pump(30);
    frame->m_nMDIStateID = 3;
    ASSERT_TRUE(frame->SaveMDIState(_T("Software\\OrviskTests\\MdiFrame\\")));
    client.CloseChildren(NULL);
    Pump(40);
    EXPECT_EQ(0u, ClientChildren(client).size());
    ASSERT_TRUE(frame->LoadMDIState(_T("Software\\OrviskTests\\MdiFrame\\")));
    Pump(40);
    EXPECT_EQ(2u, frame->opened.size());
    EXPECT_EQ(2u, ClientChildren(client).size());
    ASSERT_EQ(2, (int)client.GetTabGroups().GetCount());
    CString s = client.CheckGroups();
    EXPECT_TRUE(s.IsEmpty()) << (LPCTSTR)s;
    // Every child fills its group's page area, without a caption.
    for (POSITION pos = client.GetTabGroups().GetHeadPosition(); pos != NULL;)
    {
        CRAZPTabWnd* pGroup = (CRAZPTabWnd*)client.GetTabGroups().GetNext(pos);
        CRect rectPage;
        pGroup->GetWndArea(rectPage);
        pGroup->ClientToScreen(rectPage);
        CWnd* pChild = pGroup->GetActiveWnd();
        ASSERT_NE(nullptr, pChild);
        CRect rectChild;
        pChild->GetWindowRect(rectChild);
        EXPECT_EQ(rectPage.left, rectChild.left);
        EXPECT_EQ(rectPage.top, rectChild.top);
        EXPECT_EQ(rectPage.Width(), rectChild.Width());
        EXPECT_EQ(0, pChild->GetStyle() & WS_CAPTION);
    }
    orvisk_test::SaveWindowPng(frame->m_hWnd, "mdi_toolkit_frame_groups");
}

// The toolkit frame lays out its client area itself: a resized, maximized
// or restored frame re-lays the groups and every child follows its group's
// page area, also when the children were maximized before the groups came.
class ToolkitMdiGroupResize : public ToolkitMdiFrame, public ::testing::WithParamInterface<DWORD>
{
protected:
    // bLaidOut: the groups were laid out in the client since the last split.
    void ExpectChildrenFillTheirGroups(const std::string& when, bool bLaidOut = true)
    {
        CRAZPMainClientAreaWnd& client = frame->GetClientArea();
        CRect rectClient, rectLast;
        client.GetClientRect(rectClient);
        client.ClientToScreen(rectClient);
        ((CWnd*)client.GetTabGroups().GetTail())->GetWindowRect(rectLast);
        if (bLaidOut)
        {
            EXPECT_EQ(rectClient.BottomRight(), rectLast.BottomRight()) << when;
        }
        for (POSITION pos = client.GetTabGroups().GetHeadPosition(); pos != NULL;)
        {
            CRAZPTabWnd* pGroup = (CRAZPTabWnd*)client.GetTabGroups().GetNext(pos);
            CRect rectPage;
            pGroup->GetWndArea(rectPage);
            pGroup->ClientToScreen(rectPage);
            for (int i = 0; i < pGroup->GetTabsNum(); i++)
            {
                CRect rectChild;
                pGroup->GetTabWnd(i)->GetWindowRect(rectChild);
                EXPECT_EQ(rectPage, rectChild) << when << ", tab " << i;
                EXPECT_FALSE(pGroup->GetTabWnd(i)->IsZoomed()) << when << ", tab " << i;
                // The pane fills the child's client area.
                CNamedChild* pChild = static_cast<CNamedChild*>(pGroup->GetTabWnd(i));
                CRect rectClient, rectPane;
                pChild->GetClientRect(rectClient);
                pChild->ClientToScreen(rectClient);
                pChild->m_wndPane.GetWindowRect(rectPane);
                EXPECT_EQ(rectClient, rectPane) << when << ", tab " << i;
            }
        }
    }
};

TEST_P(ToolkitMdiGroupResize, GroupChildrenFollowTheirGroups)
{
    CRAZPMainClientAreaWnd& client = frame->GetClientArea();
    CRAZPMDITabSettings settings;
    for (LPCTSTR name : {_T("a.cfg"), _T("b.cfg"), _T("c.cfg")})
        ASSERT_NE(nullptr, frame->NewChild(name, GetParam()));
    client.SetGroupsMode(TRUE, settings);
    frame->RecalcLayout();
    Pump(30);
    ASSERT_NE(nullptr, SplitOffActiveTab());
    Pump(30);
    ExpectChildrenFillTheirGroups("split", false);
    for (const CSize& size : {CSize(780, 560), CSize(420, 330), CSize(640, 480)})
    {
        frame->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        Pump(40);
        ExpectChildrenFillTheirGroups(std::to_string(size.cx) + "x" + std::to_string(size.cy));
    }
    // The user drags the frame's lower right corner.
    CRect rectFrame;
    frame->GetWindowRect(rectFrame);
    const CPoint ptCorner(rectFrame.right - 2, rectFrame.bottom - 2);
    ASSERT_EQ(HTBOTTOMRIGHT, frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCorner.x, ptCorner.y)));
    orvisk_test::DragOptions o;
    o.dwSettleMs = o.dwPressMs = o.dwStepMs = o.dwReleaseMs = 40;
    o.dwInputThread = ::GetCurrentThreadId();
    // The system's sizing loop holds this thread: the input comes from another.
    orvisk_test::WhileInputThread(
        [&] { orvisk_test::Drag(ptCorner, ptCorner + CSize(-160, -90), o, [](DWORD ms) { ::Sleep(ms); }); },
        [] { orvisk_test::DispatchPendingPreTranslated(); });
    Pump(60);
    CRect rectDragged;
    frame->GetWindowRect(rectDragged);
    EXPECT_EQ(rectFrame.Width() - 160, rectDragged.Width());
    EXPECT_EQ(rectFrame.Height() - 90, rectDragged.Height());
    ExpectChildrenFillTheirGroups("dragged smaller");
    frame->ShowWindow(SW_MAXIMIZE);
    Pump(40);
    ExpectChildrenFillTheirGroups("maximized");
    frame->ShowWindow(SW_RESTORE);
    Pump(40);
    ExpectChildrenFillTheirGroups("restored");
    CString s = client.CheckGroups();
    EXPECT_TRUE(s.IsEmpty()) << (LPCTSTR)s;
    orvisk_test::SaveWindowPng(frame->m_hWnd, GetParam() ? "mdi_groups_resized_max" : "mdi_groups_resized");
}

INSTANTIATE_TEST_SUITE_P(NormalAndMaximizedChildren, ToolkitMdiGroupResize,
                         ::testing::Values((DWORD)0, (DWORD)WS_MAXIMIZE));

}  // namespace
