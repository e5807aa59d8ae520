// OLE frame bases: an item in place hooks its frames' layouts and lets go
// of them when deactivated (or when the frame went first); in-place and
// container frames pass layouts on.
#include "frames_test_util.h"
#include <afxole.h>
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace frametest;

// Each test starts with a document on the heap and a container frame whose first pane is a view of
// that document. The tests put an item in place in this view and watch the hook the frame gets.
// The frame is destroyed before the document, and deleting the document takes the remaining items
// with it.
class OleFrameTest : public ::testing::Test
{
protected:
    CWinApp app{"Frame Tests"};
    COleDocument* doc = nullptr;
    CFrameWnd* frame = nullptr;
    CView* view = nullptr;
    void SetUp() override
    {
        doc = new COleDocument;
        // The document must outlive its frame, so it may not delete itself when the last view
        // closes; TearDown deletes it.
        doc->m_bAutoDelete = FALSE;
        // The context tells the frame which view class to create and which document to attach it
        // to.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
        context.m_pCurrentDoc = doc;
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(NULL, "Container", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), NULL, NULL, 0, &context));
        view = (CView*)frame->GetDlgItem(AFX_IDW_PANE_FIRST);
    }
    void TearDown() override
    {
        if (::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        delete doc;  // with its items
        PumpPending();
    }
};

TEST_F(OleFrameTest, AnItemInPlaceHooksTheFrameLayoutUntilDeactivated)
{
    // The item belongs to the document from here on, so the test need not delete it.
    COleClientItem* item = new COleClientItem(doc);
    EXPECT_FALSE(item->IsInPlaceActive());
    EXPECT_EQ(doc->GetInPlaceActiveItem(view), nullptr);
    CStatic server;
    // A plain static control stands in for the window a server would show in place.
    ASSERT_TRUE(server.Create("server", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 60), view));

    ASSERT_TRUE(item->ActivateInPlace(view, server.m_hWnd));
    EXPECT_TRUE(item->IsInPlaceActive());
    // Activation goes to the UI-active state by default; the next test passes FALSE and stops at
    // the active state.
    EXPECT_EQ(item->GetItemState(), (UINT)COleClientItem::activeUIState);
    ASSERT_NE(item->GetInPlaceWindow(), nullptr);
    EXPECT_EQ(item->GetInPlaceWindow()->m_hWnd, server.m_hWnd);
    EXPECT_EQ(doc->GetInPlaceActiveItem(view), item);
    // Without a view the question covers the whole document, so it finds the same item.
    EXPECT_EQ(doc->GetInPlaceActiveItem(NULL), item);
    ASSERT_NE(frame->m_pNotifyHook, nullptr);
    EXPECT_EQ(frame->m_pNotifyHook->m_pActiveItem, item);
    frame->RecalcLayout(TRUE);
    frame->RecalcLayout(FALSE);
    // Two layouts ran but one is counted: RecalcLayout(FALSE) does not notify the hook.
    EXPECT_EQ(frame->m_pNotifyHook->m_nRecalcCount, 1);

    item->Deactivate();
    EXPECT_FALSE(item->IsInPlaceActive());
    EXPECT_EQ(item->GetItemState(), (UINT)COleClientItem::loadedState);
    EXPECT_EQ(item->GetInPlaceWindow(), nullptr);
    // The frame must not keep the pointer, or its next layout would call into a hook that no
    // longer serves an item.
    EXPECT_EQ(frame->m_pNotifyHook, nullptr);
    EXPECT_EQ(doc->GetInPlaceActiveItem(view), nullptr);
    // Deactivating the item leaves the server's window alone, so the test destroys it.
    server.DestroyWindow();
}

TEST_F(OleFrameTest, AFrameDestroyedWhileAnItemIsInPlaceIsNotTouchedAfterwards)
{
    COleClientItem* item = new COleClientItem(doc);
    // No server window is given, and the item becomes active without its user interface.
    ASSERT_TRUE(item->ActivateInPlace(view, NULL, FALSE));
    EXPECT_EQ(item->GetItemState(), (UINT)COleClientItem::activeState);
    frame->DestroyWindow();  // the frame object is deleted
    item->Deactivate();      // its hook must not write into the dead frame
    EXPECT_FALSE(item->IsInPlaceActive());
    // Deleting an item takes it out of the document's list. TearDown therefore does not delete it
    // a second time with the document.
    delete item;
    EXPECT_TRUE(doc->m_itemList.IsEmpty());
}

class CCountingIPFrame : public COleIPFrameWnd
{
public:
    int m_nLayouts = 0;
    // Counts the call and then lets the base class do the real layout.
    void RecalcLayout(BOOL bNotify) override
    {
        ++m_nLayouts;
        COleIPFrameWnd::RecalcLayout(bNotify);
    }
};

TEST(OleInPlaceFrameTest, TheContainerFramePassesLayoutsToTheInPlaceFrame)
{
    CWinApp app("Frame Tests");
    // Creation by runtime class is how a template makes the frame when a server is activated in
    // place.
    CObject* created = RUNTIME_CLASS(COleDocIPFrameWnd)->CreateObject();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(COleIPFrameWnd)));
    delete created;

    CCountingIPFrame* ipFrame = new CCountingIPFrame;
    ASSERT_TRUE(ipFrame->Create(NULL, "in place", WS_POPUP, CRect(0, 0, 200, 100)));
    COleServerDoc serverDoc;
    // The server document is on the stack and must not delete itself.
    serverDoc.m_bAutoDelete = FALSE;
    // Set by hand in place of a real activation; with this frame the document counts as in-place
    // active.
    serverDoc.m_pInPlaceFrame = ipFrame;
    EXPECT_TRUE(serverDoc.IsInPlaceActive());
    CRect pos(5, 6, 105, 56);
    ipFrame->RepositionFrame(&pos, &pos);
    CRect window;
    ipFrame->GetWindowRect(&window);
    EXPECT_EQ(window, pos);

    // The container's main window, wrapped for the server's bars.
    CFrameWnd* container = new CFrameWnd;
    ASSERT_TRUE(container->Create(NULL, "container", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    // Detach separates the window from its object, so deleting the object leaves the window alive
    // for the wrapper.
    HWND hContainer = container->Detach();
    delete container;
    COleCntrFrameWnd wrapper(ipFrame);
    ASSERT_TRUE(wrapper.Attach(hContainer));
    ipFrame->m_pMainFrame = &wrapper;
    // Creating and repositioning the frame may have run layouts already, so just the difference
    // counts.
    int before = ipFrame->m_nLayouts;
    wrapper.RecalcLayout(TRUE);
    EXPECT_EQ(ipFrame->m_nLayouts, before + 1);
    serverDoc.OnResizeBorder(NULL, NULL, TRUE);  // no container interface: nothing to ask
    EXPECT_EQ(serverDoc.m_nResizeBorderCalls, 1);
    // The wrapper gives up the handle before the window is destroyed, as it does not own that
    // window.
    wrapper.Detach();
    ::DestroyWindow(hContainer);
    ipFrame->DestroyWindow();
    PumpPending();
}

}  // namespace
