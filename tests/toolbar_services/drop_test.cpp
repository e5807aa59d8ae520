// Button drops between toolbars: the drop target's conditions and hand-over
// to its bar, driven through its callbacks with an OLE data object, and a
// real drag with the mouse from one bar to another.
#include <gtest/gtest.h>

#include <afxole.h>
#include <afxwin.h>

#include "RAZPToolbarDropSource.h"
#include "RAZPToolbarDropTarget.h"
#include "input_path_fixture.h"
#include "tbsvc_host.h"

namespace ORVISK_TEST_FILE {

using namespace tbsvc_test;

class DropTest : public TwoToolbarsTest
{
protected:
    // A point in the client area of the target bar over the left half of
    // its button iIndex.
    CPoint TargetPoint(int iIndex) const
    {
        CRect rect;
        m_pTarget->GetItemRect(iIndex, rect);
        return CPoint(rect.left + 2, rect.CenterPoint().y);
    }
};

TEST_F(DropTest, TheTargetTakesOnlyButtonDataAndOnlyInCustomizeMode)
{
    CRAZPToolbarDropTarget& target = m_pTarget->m_DropTarget;
    ASSERT_EQ(m_pTarget, target.m_pOwner);

    COleDataSource buttonSource;
    ASSERT_NE(nullptr, m_pSource->GetButton(0));
    ASSERT_TRUE(m_pSource->GetButton(0)->PrepareDrag(buttonSource));
    COleDataObject buttonData;
    buttonData.Attach(buttonSource.GetDataObject(), FALSE);

    COleDataSource textSource;
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, 6);
    memcpy(::GlobalLock(hText), "hello", 6);
    ::GlobalUnlock(hText);
    textSource.CacheGlobalData(CF_TEXT, hText);
    COleDataObject textData;
    textData.Attach(textSource.GetDataObject(), FALSE);

    const CPoint pt = TargetPoint(1);

    // Outside customize mode nothing is taken, not even a button.
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragEnter(m_pTarget, &buttonData, 0, pt));
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragOver(m_pTarget, &buttonData, 0, pt));
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDropEx(m_pTarget, &buttonData, DROPEFFECT_MOVE, DROPEFFECT_MOVE, pt));
    EXPECT_EQ(3, m_pTarget->GetCount());

    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragEnter(m_pTarget, &textData, 0, pt));
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragOver(m_pTarget, &textData, 0, pt));
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDropEx(m_pTarget, &textData, DROPEFFECT_MOVE, DROPEFFECT_MOVE, pt));
    EXPECT_EQ(3, m_pTarget->GetCount());

    // A button: the bar decides; Ctrl copies.
    EXPECT_EQ(DROPEFFECT_MOVE, target.OnDragEnter(m_pTarget, &buttonData, 0, pt));
    EXPECT_EQ(DROPEFFECT_COPY, target.OnDragOver(m_pTarget, &buttonData, MK_CONTROL, pt));
    EXPECT_EQ(DROPEFFECT_MOVE, target.OnDragOver(m_pTarget, &buttonData, 0, pt));
    EXPECT_EQ(1, m_pTarget->m_iDropIndex);
    EXPECT_EQ(DROPEFFECT_MOVE, target.OnDropEx(m_pTarget, &buttonData, DROPEFFECT_MOVE, DROPEFFECT_MOVE, pt));
    ASSERT_EQ(4, m_pTarget->GetCount());
    EXPECT_EQ((UINT)ID_TBSVC_CMD_NEW, m_pTarget->GetButton(1)->m_nID);
    EXPECT_EQ(-1, m_pTarget->m_iDropIndex);

    // Leaving tells the drop source that the drag left the bar.
    CRAZPToolBar::m_DropSource.m_bDeleteOn = FALSE;
    target.OnDragOver(m_pTarget, &buttonData, 0, pt);
    target.OnDragLeave(m_pTarget);
    EXPECT_EQ(-1, m_pTarget->m_iDropIndex);
    EXPECT_TRUE(CRAZPToolBar::m_DropSource.m_bDeleteOn);

    ::GlobalFree(hText);
}

TEST_F(DropTest, DropSourceCursorsAndEscape)
{
    CRAZPToolbarDropSource source;
    EXPECT_TRUE(source.m_bDeleteOn);
    EXPECT_FALSE(source.m_bEscapePressed);
    EXPECT_FALSE(source.m_bDragStarted);

    // Feedback before the cursors are loaded uses the default cursors.
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, source.GiveFeedback(DROPEFFECT_MOVE));

    // OnBeginDrag loads them; a window without capture ends it at once.
    source.OnBeginDrag(NULL);
    EXPECT_TRUE(source.m_bDragStarted);
    ASSERT_NE(nullptr, source.m_hcurDelete);
    ASSERT_NE(nullptr, source.m_hcurMove);
    ASSERT_NE(nullptr, source.m_hcurCopy);

    struct Case
    {
        DROPEFFECT effect;
        HCURSOR expected;
    } cases[] = {{DROPEFFECT_COPY, source.m_hcurCopy},
                 {DROPEFFECT_MOVE, source.m_hcurMove},
                 {DROPEFFECT_NONE, source.m_hcurDelete},
                 {DROPEFFECT_LINK, source.m_hcurDelete}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(S_OK, source.GiveFeedback(c.effect));
        EXPECT_EQ(c.expected, ::GetCursor()) << c.effect;
    }

    EXPECT_EQ(DRAGDROP_S_CANCEL, source.QueryContinueDrag(TRUE, MK_LBUTTON));
    EXPECT_TRUE(source.m_bEscapePressed);
    EXPECT_EQ(source.m_hcurDelete, ::GetCursor());
    EXPECT_EQ(S_OK, source.QueryContinueDrag(FALSE, MK_LBUTTON));
    EXPECT_FALSE(source.m_bEscapePressed);
}

// Drags of buttons in customize mode through SendInput and through the X
// server, whose grab keeps the events of a held button on the pressed window.
class DropDragTest : public orvisk_test::InputPathFixture<DropTest>
{
protected:
    // Drags with the mouse on a thread of its own while this thread pumps.
    static void DragOnInputThread(CPoint ptFrom, CPoint ptTo, const orvisk_test::DragOptions& options)
    {
        orvisk_test::WhileInputThread([&] { orvisk_test::Drag(ptFrom, ptTo, options, ::Sleep); },
                                      [] { orvisk_test::DispatchPending(); });
        PumpMessages(50);
    }
};

TEST_P(DropDragTest, AButtonDraggedWithTheMouseMovesToTheOtherBar)
{
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));

    CRect rectFrom;
    m_pSource->GetItemRect(1, rectFrom);  // Open
    m_pSource->ClientToScreen(rectFrom);
    CPoint ptTo = TargetPoint(2);
    m_pTarget->ClientToScreen(&ptTo);

    DragOnInputThread(rectFrom.CenterPoint(), ptTo, dock_test::Pace(10, true, true, 40));

    EXPECT_TRUE(CRAZPToolBar::m_DropSource.m_bDragStarted);
    EXPECT_FALSE(CRAZPToolBar::m_DropSource.m_bEscapePressed);
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_SAVE, 0, ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY}),
              Ids(m_pSource));
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY, ID_TBSVC_CMD_OPEN, ID_TBSVC_CMD_PASTE}),
              Ids(m_pTarget));

    // Esc during the drag leaves both bars as they were.
    const std::vector<UINT> source = Ids(m_pSource);
    const std::vector<UINT> target = Ids(m_pTarget);
    m_pSource->GetItemRect(0, rectFrom);
    m_pSource->ClientToScreen(rectFrom);
    orvisk_test::DragOptions options = dock_test::Pace(10, true, true, 40);
    options.keyBeforeRelease = VK_ESCAPE;
    DragOnInputThread(rectFrom.CenterPoint(), ptTo, options);
    EXPECT_TRUE(CRAZPToolBar::m_DropSource.m_bEscapePressed);
    EXPECT_EQ(source, Ids(m_pSource));
    EXPECT_EQ(target, Ids(m_pTarget));
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// The other bar floats in a frame of its own, beside the docking frame: the
// button dragged from the docked bar goes over to it.
TEST_P(DropDragTest, AButtonDraggedOntoABarFloatingBesideTheFrameMovesThere)
{
    ASSERT_TRUE(m_pTarget->FloatControlBar(CRect(780, 200, 1000, 260)));
    PumpMessages(50);
    ASSERT_TRUE(m_pTarget->IsFloating());
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    CPoint ptTo = TargetPoint(2);
    m_pTarget->ClientToScreen(&ptTo);

    DragOnInputThread(Center(m_pSource, 1), ptTo, dock_test::Pace(10, true, true, 40));

    EXPECT_TRUE(CRAZPToolBar::m_DropSource.m_bDragStarted);
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_SAVE, 0, ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY}),
              Ids(m_pSource));
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY, ID_TBSVC_CMD_OPEN, ID_TBSVC_CMD_PASTE}),
              Ids(m_pTarget));
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

// A button dragged off its bar and let go outside the frame leaves the bar;
// the other bar keeps its buttons.
TEST_P(DropDragTest, AButtonDraggedOffItsBarOutsideTheFrameIsRemoved)
{
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    const CRect rectFrame = dock_test::WindowRect(m_pFrame);
    const std::vector<UINT> target = Ids(m_pTarget);

    DragOnInputThread(Center(m_pSource, 1), CPoint(rectFrame.right + 120, rectFrame.CenterPoint().y),
                      dock_test::Pace(10, true, true, 40));

    EXPECT_TRUE(CRAZPToolBar::m_DropSource.m_bDragStarted);
    EXPECT_FALSE(CRAZPToolBar::m_DropSource.m_bEscapePressed);
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_SAVE, 0, ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY}),
              Ids(m_pSource));
    EXPECT_EQ(target, Ids(m_pTarget));
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

INSTANTIATE_TEST_SUITE_P(Paths, DropDragTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

TEST_F(DropTest, DropsOnEitherHalfOfANeighbourKeepTheDraggedButton)
{
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    enum Half
    {
        kLeft,
        kRight
    };
    const UINT N = ID_TBSVC_CMD_NEW, O = ID_TBSVC_CMD_OPEN, S = ID_TBSVC_CMD_SAVE, Cu = ID_TBSVC_CMD_CUT,
               Co = ID_TBSVC_CMD_COPY, P = ID_TBSVC_CMD_PASTE;
    struct Case
    {
        const char* pszName;
        int iFrom;        // on the source bar
        bool bOtherBar;   // dropped on the target bar
        int iOnto;
        Half half;
        std::vector<UINT> source;
        std::vector<UINT> target;
    } cases[] = {
        {"Open on the left half of New", 1, false, 0, kLeft, {O, N, S, 0, Cu, Co}, {Cu, Co, P}},
        {"Open on the right half of New", 1, false, 0, kRight, {N, O, S, 0, Cu, Co}, {Cu, Co, P}},
        {"Open on the left half of Save", 1, false, 2, kLeft, {N, 0, O, S, 0, Cu, Co}, {Cu, Co, P}},
        {"Open on the right half of Save", 1, false, 2, kRight, {N, S, O, 0, Cu, Co}, {Cu, Co, P}},
        {"New on the left half of Open", 0, false, 1, kLeft, {N, O, S, 0, Cu, Co}, {Cu, Co, P}},
        {"New on the right half of Copy, the last", 0, false, 5, kRight, {O, S, 0, Cu, Co, N}, {Cu, Co, P}},
        {"Copy on the right half of Cut", 5, false, 4, kRight, {N, O, S, 0, Cu, Co}, {Cu, Co, P}},
        {"Copy on the left half of New, the first", 5, false, 0, kLeft, {Co, N, O, S, 0, Cu}, {Cu, Co, P}},
        {"Open on the left half of the other bar's first", 1, true, 0, kLeft, {N, S, 0, Cu, Co}, {O, Cu, Co, P}},
        {"Open on the right half of the other bar's last", 1, true, 2, kRight, {N, S, 0, Cu, Co}, {Cu, Co, P, O}},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ASSERT_TRUE(m_pSource->RestoreOriginalState());
        ASSERT_TRUE(m_pTarget->RestoreOriginalState());
        m_pFrame->RecalcLayout();
        PumpMessages(20);

        CTestToolBar* pOnto = c.bOtherBar ? m_pTarget : m_pSource;
        CRect rectOnto;
        pOnto->GetItemRect(c.iOnto, rectOnto);
        pOnto->ClientToScreen(rectOnto);
        const int nQuarter = rectOnto.Width() / 4;
        const CPoint ptTo(c.half == kLeft ? rectOnto.left + nQuarter : rectOnto.right - 1 - nQuarter,
                          rectOnto.CenterPoint().y);
        const CPoint ptFrom = Center(m_pSource, c.iFrom);

        orvisk_test::WhileInputThread(
            [&] { orvisk_test::Drag(ptFrom, ptTo, dock_test::Pace(10, true, true, 40), ::Sleep); },
            [] { orvisk_test::DispatchPending(); });
        PumpMessages(50);

        EXPECT_TRUE(CRAZPToolBar::m_DropSource.m_bDragStarted);
        EXPECT_EQ(c.source, Ids(m_pSource));
        EXPECT_EQ(c.target, Ids(m_pTarget));
        EXPECT_TRUE(IsSound(m_pSource));
        EXPECT_TRUE(IsSound(m_pTarget));
    }
}

}  // namespace
