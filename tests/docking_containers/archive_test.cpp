// Archive records of a group: the default slider with its container tree,
// nodes and inner sliders written into a CMemFile and read back into a fresh
// host, and truncated or corrupted records that must fail with the
// archive's error and leave no window behind.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "pane_tree_host.h"

namespace ORVISK_TEST_FILE {

using namespace tree_test;

// The tree's shape: sides by control id, sliders by id and orientation.
std::string Describe(const CRAZPBarContainer* pNode)
{
    // A side with neither a bar nor a container recurses with NULL and ends here, so an empty side
    // prints as "-".
    if (pNode == NULL)
        return "-";
    std::string s = "(";
    // A bar on a side wins over a container there; only when there is no bar does the text descend
    // a level. Ids are printed instead of pointers, so trees from two different hosts can be
    // compared as strings.
    s += pNode->GetLeftBar() != NULL ? std::to_string(pNode->GetLeftBar()->GetDlgCtrlID())
                                     : Describe(pNode->GetLeftContainer());
    // "=" marks a horizontal slider and "|" a vertical one. A node without a slider gets a single
    // space between its sides.
    if (pNode->GetSlider() != NULL)
        s += (pNode->GetSlider()->IsHorizontal() ? " =" : " |") + std::to_string(pNode->GetSlider()->GetDlgCtrlID()) +
             " ";
    else
        s += " ";
    s += pNode->GetRightBar() != NULL ? std::to_string(pNode->GetRightBar()->GetDlgCtrlID())
                                      : Describe(pNode->GetRightContainer());
    return s + ")";
}

// Reads a default slider's record; the cause of the archive error, or -1
// when it loaded.
int LoadSlider(CHostFrame* pFrame, const BYTE* pData, UINT nSize, CRAZPSlider** ppSlider)
{
    return pane_test::LoadSliderRecord(pFrame, pData, nSize, ppSlider);
}

// A hand-made record of a left group: a top pane 101 and a bottom pane 102
// with inner slider 7 between them. The fields tests corrupt are members.
struct GroupRecord
{
    int nInnerStyle = RAZP_SLIDER_HORZ | WS_VISIBLE;
    int nInnerThickness = 4;
    // The height is 154 - 150 = 4, equal to nInnerThickness. The corrupt thickness of 5 exceeds
    // exactly this extent.
    RECT rectInner = {0, 150, 200, 154};
    int nSubNodeFlag = 1;
    int nLeftID = 101;
    int nCount = 2;

    std::vector<BYTE> Bytes() const
    {
        std::vector<BYTE> v;
        // Appends the four bytes of the int as they lie in memory. The record has 41 such fields,
        // 164 bytes in all, so a field added or dropped here shifts everything after it.
        auto put = [&v](int n) { v.insert(v.end(), (BYTE*)&n, (BYTE*)&n + 4); };
        auto putRect = [&](const RECT& r) {
            put(r.left);
            put(r.top);
            put(r.right);
            put(r.bottom);
        };
        // Default slider: base record, id, step, rectangle, visible,
        // style, thickness, default flag, offsets.
        put(CBRS_ALIGN_LEFT);
        put(1);
        put(-1);
        put(-1);
        putRect(RECT{200, 0, 204, 400});
        put(1);
        put(RAZP_SLIDER_VERT | WS_VISIBLE);
        put(4);
        put(1);
        put(0);
        put(0);
        // Its tree: the root with one sub-node.
        put(0);
        put(0);
        put(0);
        // The flag announces the sub-node, whose left id, right id and slider id follow.
        put(nSubNodeFlag);
        put(nLeftID);
        put(102);
        put(7);
        // The inner slider repeats the field order of the default slider above: two base values,
        // id 7, step, rectangle, visible, style, thickness, then 0 as the default flag and two
        // zero offsets.
        put(0);
        put(1);
        put(7);
        put(-1);
        putRect(rectInner);
        put(1);
        put(nInnerStyle);
        put(nInnerThickness);
        put(0);
        put(0);
        put(0);
        put(0);
        put(0);
        put(0);
        // The bars list.
        put(nCount);
        // Two ids are written whatever nCount says, so a count of 3 promises an id that lies past
        // the end of the record.
        put(101);
        put(102);
        return v;
    }
};

class ArchiveTest : public CHostTest
{
protected:
    void TearDown() override
    {
        // The second host goes after the fixture's own. In tests that never create one, m_pOther
        // is still NULL when it is passed on.
        CHostTest::TearDown();
        dock_test::DestroyHost(m_pOther);
    }
    // Panes with the record's ids, listed by the frame's dock manager.
    void ListPanes(CHostFrame* pFrame, std::initializer_list<UINT> ids, std::vector<CTestPane*>& panes)
    {
        for (UINT nID : ids)
        {
            // The colour varies with the id: 101 % 8 is 5, giving a green part of 160, while 102
            // gives 180 and 103 gives 200.
            CTestPane* pPane = CreatePane(pFrame, nID, CSize(120, 90), CSize(30, 30), RGB(60, 60 + nID % 8 * 20, 90));
            // ASSERT_NE works only in a function returning void, so the panes are handed back
            // through the vector.
            ASSERT_NE(pPane, (CTestPane*)NULL);
            pFrame->GetDockManager()->AddControlBar(pPane);
            panes.push_back(pPane);
        }
    }
    CHostFrame* m_pOther = NULL;
};

TEST_F(ArchiveTest, AGroupOfThreePanesReadBackGivesTheSameTreeAndGeometry)
{
    CTestPane* pA = CreatePane(m_pFrame, 101, CSize(220, 300), CSize(40, 40), RGB(200, 60, 60));
    CTestPane* pB = CreatePane(m_pFrame, 102, CSize(220, 300), CSize(40, 40), RGB(60, 200, 60));
    CTestPane* pC = CreatePane(m_pFrame, 103, CSize(220, 300), CSize(40, 40), RGB(60, 60, 200));
    CRAZPSlider* pDefault = DockToSide(m_pFrame, pA, CBRS_ALIGN_LEFT);
    ASSERT_NE(pDefault, (CRAZPSlider*)NULL);
    ASSERT_TRUE(DockBeside(pB, pA, CBRS_ALIGN_BOTTOM));
    ASSERT_TRUE(DockBeside(pC, pB, CBRS_ALIGN_RIGHT));
    Relayout(m_pFrame);
    // An uneven split, so that proportions matter.
    CRAZPBarContainer* pOuter = pDefault->GetContainerManager()->GetRootContainer()->GetLeftContainer();
    ASSERT_NE(pOuter, (CRAZPBarContainer*)NULL);
    // The outer slider lies between pA and the panes below it, so it moves vertically, here up by
    // 60.
    pOuter->GetSlider()->Move(CPoint(0, -60));
    Relayout(m_pFrame);
    ASSERT_EQ(pDefault->GetContainerManager()->GetSliders().GetCount(), 2);
    // The shape and the rectangles are taken after the last layout and before storing; they are
    // what the loaded group is measured against.
    const std::string strShape = Describe(pDefault->GetContainerManager()->GetRootContainer());
    CTestPane* panes[] = {pA, pB, pC};
    std::vector<CRect> rects;
    for (CTestPane* pPane : panes)
        rects.push_back(RectInParent(pPane));
    std::vector<CRect> sliderRects;
    const CObList& sliders = pDefault->GetContainerManager()->GetSliders();
    for (POSITION pos = sliders.GetHeadPosition(); pos != NULL;)
        sliderRects.push_back(RectInParent((CWnd*)sliders.GetNext(pos)));

    // The group's record: the slider with its tree, then the panes'
    // rectangles in the frame.
    CMemFile file;
    {
        // The inner scope matters: the archive buffers its output and flushes it to the file when
        // it is destroyed. Taking the length before that could miss the tail of the record.
        CArchive ar(&file, CArchive::store);
        pDefault->Serialize(ar);
        for (const CRect& rect : rects)
        {
            RECT rc = rect;
            ar.Write(&rc, sizeof(rc));
        }
    }
    const UINT nSize = (UINT)file.GetLength();
    std::vector<BYTE> bytes(nSize);
    // Writing left the file position at the end, so without this the read would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), nSize);

    // A fresh host holding the same panes, not docked.
    m_pOther = dock_test::CreateHost(CRect(100, 80, 740, 560));
    ASSERT_NE(m_pOther, (CHostFrame*)NULL);
    std::vector<CTestPane*> fresh;
    ListPanes(m_pOther, {101, 102, 103}, fresh);
    // The file reads straight from the vector's buffer without owning it, so bytes must outlive
    // fileIn.
    CMemFile fileIn(bytes.data(), nSize);
    CArchive ar(&fileIn, CArchive::load);
    CRAZPSlider* pLoaded = new CRAZPSlider(TRUE, m_pOther);
    pLoaded->Serialize(ar);
    // Loading creates the slider's window. The handle is needed below, where each pane is tied to
    // it.
    ASSERT_TRUE(::IsWindow(pLoaded->GetSafeHwnd()));
    // The rectangles were stored in the order 101, 102, 103, and fresh holds the panes in that
    // same order, so each pane reads its own.
    for (CTestPane* pPane : fresh)
    {
        RECT rc;
        ar.Read(&rc, sizeof(rc));
        pPane->SetWindowPos(NULL, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                            SWP_NOZORDER | SWP_NOACTIVATE);
        pPane->SetDefaultSlider(pLoaded->GetSafeHwnd());
        pPane->SetCurrentAlignment(CBRS_ALIGN_LEFT);
    }
    pLoaded->SetCurrentAlignment(CBRS_ALIGN_LEFT);
    m_pOther->GetDockManager()->AddControlBar(pLoaded);
    Relayout(m_pOther);

    CRAZPBarContainerManager* pManager = pLoaded->GetContainerManager();
    ASSERT_NE(pManager, (CRAZPBarContainerManager*)NULL);
    EXPECT_EQ(Describe(pManager->GetRootContainer()), strShape);
    EXPECT_EQ(pManager->GetBars().GetCount(), 3);
    // Three nodes: the root, the node that splits 101 from the rest, and the one that splits 102
    // from 103.
    EXPECT_EQ(pManager->GetNodeCount(), 3);
    for (size_t i = 0; i < fresh.size(); i++)
        EXPECT_EQ(RectInParent(fresh[i]), rects[i]) << i;
    const CObList& loadedSliders = pManager->GetSliders();
    // Fatal on a mismatch because the loop below indexes sliderRects by position. Comparing by
    // position also requires the sliders to keep their list order.
    ASSERT_EQ(loadedSliders.GetCount(), (INT_PTR)sliderRects.size());
    size_t i = 0;
    for (POSITION pos = loadedSliders.GetHeadPosition(); pos != NULL; i++)
        EXPECT_EQ(RectInParent((CWnd*)loadedSliders.GetNext(pos)), sliderRects[i]) << i;
    EXPECT_EQ(RectInParent(pLoaded), RectInParent(pDefault));
}

TEST_F(ArchiveTest, TheHandMadeRecordLoads)
{
    std::vector<CTestPane*> panes;
    ListPanes(m_pFrame, {101, 102}, panes);
    const std::vector<BYTE> bytes = GroupRecord().Bytes();
    CRAZPSlider* pSlider = NULL;
    // This shows that the unchanged record is valid, so a failure in the corruption test comes
    // from the altered field. It is fatal because pSlider is used next.
    ASSERT_EQ(LoadSlider(m_pFrame, bytes.data(), (UINT)bytes.size(), &pSlider), -1);
    // The root holds one node on its left and nothing on its right, and has no slider, hence the
    // space before "-".
    EXPECT_EQ(Describe(pSlider->GetContainerManager()->GetRootContainer()), "((101 =7 102) -)");
    pSlider->DestroyWindow();
}

TEST_F(ArchiveTest, TruncatedRecordsFailAndLeaveNoWindowBehind)
{
    std::vector<CTestPane*> panes;
    ListPanes(m_pFrame, {101, 102}, panes);
    // Counted once the panes exist, so they are part of the baseline and only windows left by a
    // load can change it.
    const int nWindows = orvisk_test::CountChildWindows(m_pFrame->GetSafeHwnd());
    const std::vector<BYTE> bytes = GroupRecord().Bytes();
    // The cuts run from 0 to 162 of 164 bytes, never the whole record. Steps of 2 end both between
    // fields and in the middle of a four-byte field.
    for (UINT nCut = 0; nCut < bytes.size(); nCut += 2)
    {
        CRAZPSlider* pSlider = NULL;
        EXPECT_EQ(LoadSlider(m_pFrame, bytes.data(), nCut, &pSlider), CArchiveException::endOfFile) << nCut;
        EXPECT_EQ(orvisk_test::CountChildWindows(m_pFrame->GetSafeHwnd()), nWindows) << nCut;
    }
    // A failed load must not take down the existing panes whose ids the record names.
    for (CTestPane* pPane : panes)
        EXPECT_TRUE(::IsWindow(pPane->GetSafeHwnd()));
}

TEST_F(ArchiveTest, CorruptedRecordsFailAndLeaveNoWindowBehind)
{
    std::vector<CTestPane*> panes;
    ListPanes(m_pFrame, {101, 102}, panes);
    const int nWindows = orvisk_test::CountChildWindows(m_pFrame->GetSafeHwnd());
    // Each case alters one field of an otherwise valid record. The huge count, 0x40000000, times
    // four bytes is 2^32, which wraps to 0 in 32-bit arithmetic.
    struct Case
    {
        const char* what;
        std::function<void(GroupRecord&)> corrupt;
    } cases[] = {
        {"negative bar count", [](GroupRecord& r) { r.nCount = -1; }},
        {"bar count beyond the record", [](GroupRecord& r) { r.nCount = 3; }},
        {"huge bar count", [](GroupRecord& r) { r.nCount = 0x40000000; }},
        {"slider style 3", [](GroupRecord& r) { r.nInnerStyle = 3 | WS_VISIBLE; }},
        {"slider style 0", [](GroupRecord& r) { r.nInnerStyle = WS_VISIBLE; }},
        {"slider style with a window style", [](GroupRecord& r) { r.nInnerStyle = 1 | WS_BORDER; }},
        {"zero thickness", [](GroupRecord& r) { r.nInnerThickness = 0; }},
        {"negative thickness", [](GroupRecord& r) { r.nInnerThickness = -4; }},
        {"thickness above the extent", [](GroupRecord& r) { r.nInnerThickness = 5; }},
        {"inverted rectangle", [](GroupRecord& r) { r.rectInner = RECT{0, 154, 200, 150}; }},
        {"inverted width", [](GroupRecord& r) { r.rectInner = RECT{200, 150, 0, 154}; }},
        {"sub-node flag 2", [](GroupRecord& r) { r.nSubNodeFlag = 2; }},
        {"tabbed-bar side", [](GroupRecord& r) { r.nLeftID = -1; }},
    };
    for (const Case& c : cases)
    {
        // A new record for each case keeps one corruption from carrying over into the next.
        GroupRecord record;
        c.corrupt(record);
        const std::vector<BYTE> bytes = record.Bytes();
        CRAZPSlider* pSlider = NULL;
        // Any archive error will do here, unlike the truncation test, which insists on endOfFile.
        EXPECT_NE(LoadSlider(m_pFrame, bytes.data(), (UINT)bytes.size(), &pSlider), -1) << c.what;
        // If a corrupt record loads after all, its slider is destroyed so that the window counts
        // of later cases are not thrown off.
        if (pSlider != NULL)
            pSlider->DestroyWindow();
        EXPECT_EQ(orvisk_test::CountChildWindows(m_pFrame->GetSafeHwnd()), nWindows) << c.what;
    }
    for (CTestPane* pPane : panes)
        EXPECT_TRUE(::IsWindow(pPane->GetSafeHwnd()));
}

}  // namespace
