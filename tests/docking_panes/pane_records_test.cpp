// Records of panes and the wrapper: the pane's archive record, the wrapper's
// registry record and its hosting of another window, and the tab window's
// drop target.
#include "pane_test_host.h"

#include <afxole.h>

#include "RAZPDockingCBWrapper.h"
#include "RAZPRegistry.h"
#include "RAZPTabDropTarget.h"
#include "RAZPTabWnd.h"

namespace ORVISK_TEST_FILE {

using namespace pane_test;

// The trailing backslash is needed because the registry test appends the wrapper's key name
// directly to this string. SetUp and TearDown delete the same key through their own literal
// without it, so the two spellings must change together.
const char kProfile[] = "Software\\Orvisk Pane Tests\\";

class PaneRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Orvisk Pane Tests");
        m_pFrame = CreatePaneHost();
        ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    }
    void TearDown() override
    {
        // Only this local goes to DestroyHost, so the member is cleared separately afterwards.
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        m_pFrame = NULL;
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Orvisk Pane Tests");
    }
    CPaneHost* m_pFrame = NULL;
};

// Writes ints and rectangles into a memory file.
struct Writer
{
    CMemFile file;
    void Ints(std::initializer_list<int> values)
    {
        CArchive ar(&file, CArchive::store);
        for (int n : values)
            ar << n;
    }
};

// Gives the cause of the archive exception, or -1 when the record loads, a value no MFC cause
// uses. Other kinds of exception pass through to the test.
int LoadCause(CMemFile& file, CRAZPDockingControlBar& pane)
{
    // Writing left the position at the end of the file, so a load without this rewind would hit
    // the end at once.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    try
    {
        pane.Serialize(ar);
    }
    catch (CArchiveException* e)
    {
        // The cause is copied out first because Delete frees the exception object.
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

// Deletes itself with its window, so it must be created with new and the test must not delete it.
class CWrappedBar : public CRAZPControlBar
{
public:
    void PostNcDestroy() override { delete this; }
};

// Opens the protected drop target to the test, which calls its handlers directly instead of
// running a real drag.
class CTabWndProbe : public CRAZPTabWnd
{
public:
    CRAZPTabDropTarget* DropTarget() const { return m_pDropTarget; }
};

TEST_F(PaneRecordsTest, ThePaneRecordRoundTripsItsRememberedRectangles)
{
    CTestPane* pPane = CreatePane(m_pFrame, 401, CSize(200, 150));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    // SWP_NOSIZE keeps the 200 by 150 size, so the move to (30, 40) gives the rectangle 30, 40,
    // 230, 190 expected below.
    pPane->SetWindowPos(NULL, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pPane->GetRecentDockInfo().m_rectLastFloating = CRect(300, 310, 520, 470);
    pPane->m_bRecentFloatingState = FALSE;
    CMemFile file;
    {
        // The inner scope ends the archive before the length is read: its destructor flushes the
        // buffered bytes, 44 in all, to the file.
        CArchive ar(&file, CArchive::store);
        pPane->Serialize(ar);
    }
    // Alignment and visibility, the two rectangles and the floating flag.
    EXPECT_EQ(file.GetLength(), (ULONGLONG)(2 * 4 + 16 + 16 + 4));

    // No window is created for this pane here, so the self-deletion in PostNcDestroy does not
    // reach a stack object.
    CTestPane other;
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        other.Serialize(ar);
    }
    EXPECT_EQ(other.GetRecentDockInfo().m_rectLastFloating, CRect(300, 310, 520, 470));
    // The docked rectangle is the pane's window in the dock site's client area.
    EXPECT_EQ(other.m_rectLoadedDocked, CRect(30, 40, 230, 190));
    EXPECT_EQ(CRect(other.GetRecentDockInfo().GetRecentDockedRect(TRUE)), CRect(30, 40, 230, 190));
    EXPECT_FALSE(other.m_bRecentFloatingState);
    EXPECT_TRUE(other.GetRecentVisibleState());
}

TEST_F(PaneRecordsTest, TruncatedPaneRecordsFailWithEndOfFile)
{
    // A record cut inside a rectangle or before the floating flag.
    const struct
    {
        // A whole record has nine more ints: four for each rectangle and one for the flag. Thus 2
        // and 6 cut inside a rectangle, 4 falls between the two, and 8 lacks only the flag.
        int nInts;  // ints after the base record's two
    } cases[] = {{0}, {2}, {4}, {6}, {8}};
    for (const auto& c : cases)
    {
        Writer w;
        {
            CArchive ar(&w.file, CArchive::store);
            ar << (int)CBRS_ALIGN_LEFT << (int)1;
            for (int i = 0; i < c.nInts; i++)
                ar << (int)(10 + i);
        }
        CTestPane pane;
        EXPECT_EQ(LoadCause(w.file, pane), (int)CArchiveException::endOfFile) << c.nInts;
    }
}

TEST_F(PaneRecordsTest, WrappingAPlainWindowAllowsAllSidesAndABarCopiesItsAlignment)
{
    CRAZPDockingCBWrapper* pWrapper = new CRAZPDockingCBWrapper;
    ASSERT_TRUE(pWrapper->Create(_T("Wrapper"), m_pFrame, CRect(10, 10, 210, 160), TRUE, 410,
                                 WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    // Cleared first, so that the CBRS_ALIGN_ANY found later can only come from SetWrappedWnd.
    pWrapper->SetEnabledAlignment(0);
    CColorView* pView = new CColorView(RGB(10, 200, 10));
    ASSERT_TRUE(pView->CreateView(m_pFrame, 411));
    ASSERT_TRUE(pWrapper->SetWrappedWnd(pView));
    EXPECT_EQ(pWrapper->GetEnabledAlignment(), (DWORD)CBRS_ALIGN_ANY);
    EXPECT_EQ(pWrapper->GetWrappedWnd(), pView);
    EXPECT_EQ(pView->GetParent(), pWrapper);

    // Resizing fills the client area with the wrapped window.
    pWrapper->SetWindowPos(NULL, 0, 0, 260, 190, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectClient, rectView;
    pWrapper->GetClientRect(rectClient);
    pView->GetWindowRect(rectView);
    // GetWindowRect gives screen coordinates; they must be turned into the wrapper's client
    // coordinates before the comparison.
    pWrapper->ScreenToClient(rectView);
    EXPECT_EQ(rectView, rectClient);
    // The wrapper was created 200 wide, so a client area wider than that shows the resize to 260
    // took effect.
    EXPECT_GT(rectClient.Width(), 200);

    // A bar gives its own alignment, visibility record and loaded rectangle.
    CWrappedBar* pBar = new CWrappedBar;
    ASSERT_TRUE(pBar->Create(NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), m_pFrame, 412));
    // Differs from both the wrapper's own left alignment and the CBRS_ALIGN_ANY given for a plain
    // window, so the check can tell a copied value from either.
    pBar->SetEnabledAlignment(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    pBar->m_bRecentVisibleState = TRUE;
    pBar->m_rectLoadedDocked = CRect(1, 2, 3, 4);
    CRAZPDockingCBWrapper* pWrapper2 = new CRAZPDockingCBWrapper;
    ASSERT_TRUE(pWrapper2->Create(_T("Wrapper 2"), m_pFrame, CRect(10, 200, 210, 300), TRUE, 413,
                                  WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    ASSERT_TRUE(pWrapper2->SetWrappedWnd(pBar));
    EXPECT_EQ(pWrapper2->GetEnabledAlignment(), (DWORD)(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM));
    EXPECT_TRUE(pWrapper2->GetRecentVisibleState());
    EXPECT_EQ(pWrapper2->m_rectLoadedDocked, CRect(1, 2, 3, 4));
}

TEST_F(PaneRecordsTest, TheWrapperTitleRoundTripsThroughTheRegistry)
{
    CRAZPDockingCBWrapper* pWrapper = new CRAZPDockingCBWrapper;
    ASSERT_TRUE(pWrapper->Create(_T("Saved title"), m_pFrame, CRect(10, 10, 210, 160), TRUE, 420,
                                 WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    // A missing key loads nothing and keeps the title.
    EXPECT_FALSE(pWrapper->LoadState(kProfile));
    CString strTitle;
    pWrapper->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, CString(_T("Saved title")));

    EXPECT_TRUE(pWrapper->SaveState(kProfile));
    CString strKey;
    // The key ends in the wrapper's control ID, here RAZPDockingCBWrapper-420. Reading it directly
    // checks what SaveState wrote without relying on LoadState.
    strKey.Format(_T("%sRAZPDockingCBWrapper-%d"), kProfile, 420);
    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
    ASSERT_TRUE(pReg->Open(strKey)) << (LPCTSTR)strKey;
    CString strStored;
    ASSERT_TRUE(pReg->ReadString(_T("BarName"), strStored));
    EXPECT_EQ(strStored, CString(_T("Saved title")));

    // Without this change the last check would pass even if LoadState restored nothing.
    pWrapper->SetWindowText(_T("Changed"));
    EXPECT_TRUE(pWrapper->LoadState(kProfile));
    pWrapper->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, CString(_T("Saved title")));
}

TEST_F(PaneRecordsTest, OtherDataDraggedOverAnInactiveTabActivatesItAndIsRefused)
{
    // OLE must be initialised on this thread before the drop target and data source are used.
    ASSERT_TRUE(AfxOleInit());
    CTabWndProbe tabs;
    ASSERT_TRUE(tabs.Create(0, CRect(10, 10, 330, 200), m_pFrame, 430, CRAZPTabWnd::LOCATION_TOP));
    for (int i = 0; i < 3; i++)
    {
        CColorView* pChild = new CColorView(RGB(60 * i, 100, 200));
        ASSERT_TRUE(pChild->CreateView(&tabs, 431 + i));
        CString strLabel;
        strLabel.Format(_T("Tab %d"), i);
        tabs.AddTab(pChild, strLabel);
    }
    tabs.RecalcLayout();
    // Tab 2 is the drag's goal, so it must start inactive for the later switch to prove anything.
    ASSERT_EQ(tabs.GetActiveTab(), 0);
    ASSERT_NE(tabs.DropTarget(), (CRAZPTabDropTarget*)NULL);

    COleDataSource* pSource = new COleDataSource;
    // Five letters and the terminating zero that CF_TEXT requires.
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, 6);
    memcpy(::GlobalLock(hText), "files", 6);
    ::GlobalUnlock(hText);
    // The data source takes over the memory handle, so the test does not free it.
    pSource->CacheGlobalData(CF_TEXT, hText);
    COleDataObject data;
    // FALSE means no automatic release: the data object only borrows the interface, and the source
    // keeps its single reference.
    data.Attach(pSource->GetDataObject(), FALSE);
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));

    CRect rectTab;
    ASSERT_TRUE(tabs.GetTabRect(2, rectTab));
    CRAZPTabDropTarget* pTarget = tabs.DropTarget();
    EXPECT_EQ(pTarget->OnDragEnter(&tabs, &data, 0, rectTab.CenterPoint()), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_EQ(pTarget->OnDragOver(&tabs, &data, 0, rectTab.CenterPoint()), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    // Copy is offered, yet the answer is DROPEFFECT_NONE. That is a final refusal, whereas -1
    // would tell MFC to go on to OnDrop.
    EXPECT_EQ(pTarget->OnDropEx(&tabs, &data, DROPEFFECT_COPY, DROPEFFECT_COPY, rectTab.CenterPoint()),
              (DROPEFFECT)DROPEFFECT_NONE);
    pTarget->OnDragLeave(&tabs);
    // Leaving does not bring back the tab that was active before the drag.
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    // The borrowed pointer is dropped first, because InternalRelease then gives up the last
    // reference and the source deletes itself.
    data.Release();
    pSource->InternalRelease();
    // The tab window lives on the stack, so its window is destroyed here, before the object goes
    // out of scope and ahead of the frame's end in TearDown.
    tabs.DestroyWindow();
}

}  // namespace
