// Editing toolbars in customize mode with the real mouse: button drags within
// a bar, to another bar (Ctrl copies) and off every bar, stretching a hosted
// control, the selection frame and the insertion mark, the customize context
// menu and its commands, and the Alt-drag outside customize mode.
#include <gtest/gtest.h>

#include <afxole.h>
#include <afxwin.h>

#include "RAZPCommandManager.h"
#include "RAZPGlobalData.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarDropSource.h"
#include "dialog_catcher.h"
#include "framework_pump.h"
#include "menu_catcher.h"
#include "screenshot.h"
#include "tbsvc_host.h"

namespace ORVISK_TEST_FILE {

using namespace tbsvc_test;

const UINT kNoStringCmd = 40099;  // a command without a string resource

class CustomizeEditTest : public TwoToolbarsTest
{
protected:
    void TearDown() override
    {
        CRAZPToolBar::m_bAltCustomization = FALSE;
        g_bAltCustomizing = FALSE;
        TwoToolbarsTest::TearDown();
        EXPECT_EQ(0, CTestToolBar::s_nLive);
        EXPECT_EQ(nullptr, g_pSelectedToolBar);
    }

    CPoint InView() const
    {
        CRect rect;
        m_pFrame->m_pView->GetWindowRect(rect);
        return rect.CenterPoint();
    }

    // Drags with the real mouse from a point, through a point, to a point
    // (the OLE drag loop holds this thread: the input comes from another).
    static void DragVia(CPoint from, CPoint via, CPoint to, WORD modifier = 0,
                        std::function<void()> atEnd = nullptr)
    {
        orvisk_test::WhileInputThread(
            [&] {
                orvisk_test::DragOptions out = dock_test::Pace(6, true, false, 40);
                out.modifier = modifier;
                out.dwInputThread = orvisk_test::PumpingThreadId();
                orvisk_test::Drag(from, via, out, ::Sleep);
                orvisk_test::DragOptions back = dock_test::Pace(6, false, false, 40);
                back.modifier = modifier;
                back.dwInputThread = orvisk_test::PumpingThreadId();
                orvisk_test::Drag(via, to, back, ::Sleep);
                if (atEnd)
                    atEnd();
                if (modifier)
                    orvisk_test::SendKey(modifier, true);
                orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
                ::Sleep(60);
                if (modifier)
                    orvisk_test::SendKey(modifier, false);
            },
            [] { orvisk_test::DispatchPending(); });
        PumpMessages(50);
    }

    // Right-clicks a button; the catcher answers the customize menu.
    void RightClick(CRAZPToolBar* pBar, int iIndex)
    {
        orvisk_test::MoveCursorTo(Center(pBar, iIndex));
        PumpMessages(20);
        orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
        orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
        PumpMessages(300);
    }
};

TEST_F(CustomizeEditTest, DraggingAButtonOnItsOwnPlaceBeginsOrEndsAGroupFromSixPixelsOn)
{
    // The source bar holds New, Open, Save, separator, Cut, Copy.
    struct Case
    {
        int iIndex;
        int dx;
        std::vector<UINT> ids;
    } cases[] = {
        {1, 8, {ID_TBSVC_CMD_NEW, 0, ID_TBSVC_CMD_OPEN, ID_TBSVC_CMD_SAVE, 0, ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY}},
        {1, 3, ResourceIds()},
        {4, -8, {ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_OPEN, ID_TBSVC_CMD_SAVE, ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY}},
        {4, -3, ResourceIds()},
        {0, 8, ResourceIds()},  // the first button never gets a separator before it
    };
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    for (const Case& c : cases) {
        m_pSource->RestoreOriginalState();
        PumpMessages(30);
        ASSERT_EQ(ResourceIds(), Ids(m_pSource));
        const CPoint ptFrom = Center(m_pSource, c.iIndex);
        // out of the button first, so that the drag starts, then back
        DragVia(ptFrom, CPoint(ptFrom.x, ptFrom.y + 60), CPoint(ptFrom.x + c.dx, ptFrom.y));
        EXPECT_TRUE(CRAZPToolBar::m_DropSource.m_bDragStarted) << c.iIndex << " " << c.dx;
        EXPECT_EQ(c.ids, Ids(m_pSource)) << c.iIndex << " " << c.dx;
        EXPECT_TRUE(IsSound(m_pSource));
    }
}

TEST_F(CustomizeEditTest, CtrlCopiesToAnotherBarAndDraggingOffEveryBarRemovesWithTheDeleteCursor)
{
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    const CPoint ptOpen = Center(m_pSource, 1);
    CPoint ptTarget = Center(m_pTarget, 2);
    ptTarget.x -= 4;  // the left half of Paste: before it
    DragVia(ptOpen, CPoint(ptOpen.x, ptOpen.y + 60), ptTarget, VK_CONTROL);
    EXPECT_EQ(ResourceIds(), Ids(m_pSource));
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY, ID_TBSVC_CMD_OPEN, ID_TBSVC_CMD_PASTE}),
              Ids(m_pTarget));
    EXPECT_TRUE(IsSound(m_pTarget));

    // Off every bar: the cursor shows the delete cursor, the button goes.
    HCURSOR hcurOverView = NULL;
    const CPoint ptSave = Center(m_pSource, 2);
    DragVia(ptSave, CPoint(ptSave.x, ptSave.y + 30), InView(), 0, [&] {
        orvisk_test::SendMouse(MOUSEEVENTF_MOVE);
        orvisk_test::WaitForInputHandled();
        CURSORINFO info = {};
        info.cbSize = sizeof(CURSORINFO);
        if (::GetCursorInfo(&info))
            hcurOverView = info.hCursor;
    });
    ASSERT_NE(nullptr, CRAZPToolBar::m_DropSource.m_hcurDelete);
    EXPECT_EQ(CRAZPToolBar::m_DropSource.m_hcurDelete, hcurOverView);
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_OPEN, 0, ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY}),
              Ids(m_pSource));
    EXPECT_TRUE(IsSound(m_pSource));
}

// Press, one move onto the other bar and the release, sent with no pause: the
// button moves there as with a slow hand.
TEST_F(CustomizeEditTest, AButtonFlungOntoAnotherBarAtAUsersSpeedMovesThere)
{
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    const CPoint ptOpen = Center(m_pSource, 1);
    CPoint ptTarget = Center(m_pTarget, 2);
    ptTarget.x -= 4;  // the left half of Paste: before it
    dock_test::Fling(ptOpen, ptTarget);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return Ids(m_pTarget).size() == 4; }, 5000));
    PumpMessages(50);
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY, ID_TBSVC_CMD_OPEN, ID_TBSVC_CMD_PASTE}),
              Ids(m_pTarget));
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_SAVE, 0, ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY}),
              Ids(m_pSource));
    EXPECT_TRUE(IsSound(m_pSource));
    EXPECT_TRUE(IsSound(m_pTarget));
}

// A button flung off every bar with the mouse back over its place at once
// (press, move off, release and move back in one burst): the release off
// the bars decides, the button goes.
TEST_F(CustomizeEditTest, AButtonFlungOffEveryBarGoesAlsoWhenTheMouseIsBackAtOnce)
{
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    struct Case
    {
        orvisk_test::InputPath path;
        UINT nID;
    } cases[] = {{orvisk_test::InputPath::SendInput, ID_TBSVC_CMD_SAVE},
                 {orvisk_test::InputPath::XServer, ID_TBSVC_CMD_CUT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(orvisk_test::InputPathName(c.path));
        orvisk_test::ScopedInputPath inputPath(c.path);
        const CPoint ptButton = Center(m_pSource, m_pSource->CommandToIndex(c.nID));
        dock_test::Fling(ptButton, InView());
        orvisk_test::MoveCursorTo(ptButton);
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return m_pSource->CommandToIndex(c.nID) < 0; }, 5000));
        PumpMessages(::GetDoubleClickTime());  // the next press is no double click
        EXPECT_TRUE(IsSound(m_pSource));
    }
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_OPEN, 0, ID_TBSVC_CMD_COPY}), Ids(m_pSource));
}

TEST_F(CustomizeEditTest, DraggingTheRightEdgeOfAHostedControlStretchesIt)
{
    CEditHostButton edit(ID_TBSVC_CMD_PASTE);
    ASSERT_EQ(3, m_pTarget->InsertButtonCopy(edit, 3));
    m_pTarget->AdjustLayout();
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    CEditHostButton* pEdit = (CEditHostButton*)m_pTarget->GetButton(3);
    ASSERT_EQ(40, pEdit->m_rect.Width());
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));

    // Within 6 pixels of the right edge the press stretches; moves of 4
    // pixels or less from the left edge, or within 6 of the old right edge,
    // change nothing.
    struct Case
    {
        int xFromRight;  // press, relative to the right edge
        int dx;          // move from the press
        int nWidth;      // expected width afterwards
    } cases[] = {{-2, 30, 68}, {-2, 4, 68}, {2, -50, 68}, {-3, -20, 45}};
    for (const Case& c : cases) {
        pEdit = (CEditHostButton*)m_pTarget->GetButton(3);
        CRect rect = pEdit->m_rect;
        m_pTarget->ClientToScreen(rect);
        const CPoint ptFrom(rect.right + c.xFromRight, rect.CenterPoint().y);
        orvisk_test::Drag(ptFrom, CPoint(ptFrom.x + c.dx, ptFrom.y), dock_test::Pace(4, true, true, 30),
                          PumpMessages);
        PumpMessages(30);
        EXPECT_FALSE(m_pTarget->m_bStretchButton);
        EXPECT_EQ(nullptr, ::GetCapture());
        EXPECT_EQ(c.nWidth, pEdit->m_nWidth) << c.xFromRight << " " << c.dx;
        EXPECT_EQ(c.nWidth, pEdit->m_rect.Width());
        CRect rectEdit;
        ::GetWindowRect(pEdit->GetHwnd(), rectEdit);
        EXPECT_EQ(c.nWidth - 2, rectEdit.Width());
    }
}

TEST_F(CustomizeEditTest, EscDuringAStretchCancelsItAndKeepsTheWidth)
{
    CEditHostButton edit(ID_TBSVC_CMD_PASTE);
    ASSERT_EQ(3, m_pTarget->InsertButtonCopy(edit, 3));
    m_pTarget->AdjustLayout();
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    m_pTarget->SetFocus();
    PumpMessages(20);

    CEditHostButton* pEdit = (CEditHostButton*)m_pTarget->GetButton(3);
    CRect rect = pEdit->m_rect;
    m_pTarget->ClientToScreen(rect);
    const CPoint ptFrom(rect.right - 2, rect.CenterPoint().y);
    orvisk_test::DragOptions options = dock_test::Pace(4, true, false, 30);
    orvisk_test::Drag(ptFrom, CPoint(ptFrom.x + 30, ptFrom.y), options, orvisk_test::PumpPreTranslated);
    ASSERT_TRUE(m_pTarget->m_bStretchButton);
    ASSERT_EQ(m_pTarget->GetSafeHwnd(), ::GetCapture());

    // Esc (a real key, pre-translated as the framework's loop does) ends
    // the stretch; the release afterwards changes nothing.
    orvisk_test::PressKey(VK_ESCAPE);
    orvisk_test::PumpUntil([] { return !orvisk_test::KeyMessagesQueued(); }, 5000,
                           [] { orvisk_test::DispatchPendingPreTranslated(); });
    orvisk_test::PumpPreTranslated(40);
    EXPECT_FALSE(m_pTarget->m_bStretchButton);
    EXPECT_EQ(nullptr, ::GetCapture());
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(40);
    pEdit = (CEditHostButton*)m_pTarget->GetButton(3);
    EXPECT_EQ(40, pEdit->m_nWidth);
    EXPECT_EQ(40, pEdit->m_rect.Width());
}

// A popup menu's bar is a drop target while customize mode is on: made in
// customize mode, or registered when the mode comes on while it is open;
// not before.
TEST_F(CustomizeEditTest, APopupMenuTakesButtonDropsInCustomizeModeOnly)
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_TBSVC_CMD_NEW, _T("&New"));
    ::AppendMenu(hMenu, MF_STRING, ID_TBSVC_CMD_OPEN, _T("&Open"));
    const CPoint ptMenu = InView();
    auto open = [&]() -> CRAZPPopupMenu* {
        CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
        if (!pPopup->Create(m_pFrame, ptMenu.x, ptMenu.y, hMenu, FALSE, TRUE))
            return NULL;
        PumpMessages(30);
        return pPopup;
    };
    auto close = [](CRAZPPopupMenu* pPopup) {
        if (pPopup != NULL && ::IsWindow(pPopup->GetSafeHwnd()))
            pPopup->SendMessage(WM_CLOSE);
        PumpMessages(30);
    };
    COleDataSource source;
    ASSERT_TRUE(m_pSource->GetButton(2)->PrepareDrag(source));
    COleDataObject data;
    data.Attach(source.GetDataObject(), FALSE);

    // Made in customize mode (a menu button's menu): registered, and a
    // button dragged over an item finds its place.
    CRAZPToolbarMenuButton menuButton(0, hMenu, -1, _T("&Menu"));
    menuButton.m_bShowText = TRUE;
    const int iMenu = m_pTarget->InsertButtonCopy(menuButton, -1);
    ASSERT_GE(iMenu, 0);
    m_pTarget->AdjustLayout();
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    CRAZPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, m_pTarget->GetButton(iMenu));
    ASSERT_NE(nullptr, pMenu);
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    pMenu->OnClick(m_pTarget, FALSE);
    PumpMessages(30);
    CRAZPPopupMenu* pPopup = pMenu->GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    EXPECT_EQ(pBar->GetSafeHwnd(), pBar->m_DropTarget.m_hWnd);
    const CPoint ptItem(pBar->GetButton(1)->m_rect.left + 4, pBar->GetButton(1)->m_rect.top + 2);
    EXPECT_EQ(DROPEFFECT_MOVE, pBar->m_DropTarget.OnDragOver(pBar, &data, 0, ptItem));
    EXPECT_EQ(1, pBar->m_iDropIndex);
    pBar->m_DropTarget.OnDragLeave(pBar);
    close(pPopup);
    CRAZPToolBar::SetCustomizeMode(FALSE);
    PumpMessages(30);

    // Outside customize mode: not registered; the mode coming on registers
    // the open menu.
    pPopup = open();
    ASSERT_NE(nullptr, pPopup);
    pBar = pPopup->GetMenuBar();
    EXPECT_EQ(nullptr, pBar->m_DropTarget.m_hWnd);
    const HWND hwndBar = pBar->GetSafeHwnd();
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    ASSERT_TRUE(::IsWindow(hwndBar));
    EXPECT_EQ(hwndBar, pBar->m_DropTarget.m_hWnd);
    close(pPopup);
    CRAZPToolBar::SetCustomizeMode(FALSE);
    ::DestroyMenu(hMenu);
}

TEST_F(CustomizeEditTest, TheSelectionFrameAndTheInsertionMarkAreDrawnUntilCustomizeModeEnds)
{
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    // A click selects a button of one bar: the bar frames it.
    orvisk_test::WhileInputThread(
        [&] {
            orvisk_test::MoveCursorTo(Center(m_pSource, 2));
            orvisk_test::WaitForInputHandled();
            orvisk_test::ClickHere();
            orvisk_test::WaitForInputHandled();
        },
        [] { orvisk_test::DispatchPending(); });
    PumpMessages(50);
    ASSERT_EQ(m_pSource, g_pSelectedToolBar);
    ASSERT_EQ(2, m_pSource->m_iSelected);

    const COLORREF clrText = g_razpGlobalData.clrBtnText;
    ASSERT_NE(clrText, orvisk_test::ScreenPixel(Center(m_pSource, 2)));
    auto frameCorners = [&](CRAZPToolBar* pBar, int iIndex) {
        CRect rect;
        pBar->GetItemRect(iIndex, rect);
        pBar->ClientToScreen(rect);
        int n = 0;
        for (CPoint pt : {rect.TopLeft(), CPoint(rect.right - 1, rect.bottom - 1), CPoint(rect.left + 1, rect.top + 1),
                          CPoint(rect.CenterPoint().x, rect.top), CPoint(rect.left, rect.CenterPoint().y)})
            n += orvisk_test::ScreenPixel(pt) == clrText;
        return n;
    };
    EXPECT_EQ(5, frameCorners(m_pSource, 2));

    // A button dragged over the other bar: an I-shaped mark at the place.
    COleDataSource source;
    ASSERT_TRUE(m_pSource->GetButton(0)->PrepareDrag(source));
    COleDataObject data;
    data.Attach(source.GetDataObject(), FALSE);
    CRect rectPaste;
    m_pTarget->GetItemRect(2, rectPaste);
    EXPECT_EQ(DROPEFFECT_MOVE, m_pTarget->m_DropTarget.OnDragOver(m_pTarget, &data, 0,
                                                                   CPoint(rectPaste.left + 2, rectPaste.CenterPoint().y)));
    ASSERT_EQ(2, m_pTarget->m_iDropIndex);
    PumpMessages(50);
    const CRect rectMark = m_pTarget->m_rectDrag;
    ASSERT_EQ(6, rectMark.Width());
    CPoint ptStem(rectMark.CenterPoint().x - 1, rectMark.CenterPoint().y);
    m_pTarget->ClientToScreen(&ptStem);
    EXPECT_EQ(clrText, orvisk_test::ScreenPixel(ptStem));
    EXPECT_EQ(clrText, orvisk_test::ScreenPixel(ptStem + CPoint(1, 0)));
    CPoint ptCap(rectMark.left + 1, rectMark.top + 1);
    m_pTarget->ClientToScreen(&ptCap);
    EXPECT_EQ(clrText, orvisk_test::ScreenPixel(ptCap));
    m_pTarget->m_DropTarget.OnDragLeave(m_pTarget);
    PumpMessages(50);
    EXPECT_NE(clrText, orvisk_test::ScreenPixel(ptCap));

    // Leaving customize mode takes the frame away.
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(FALSE));
    PumpMessages(30);
    EXPECT_EQ(0, frameCorners(m_pSource, 2));
    EXPECT_EQ(nullptr, g_pSelectedToolBar);
}

TEST_F(CustomizeEditTest, TheContextMenuGreysAndChecksByButtonAndItsCommandsEditTheButton)
{
    const CRAZPToolbarButton button(kNoStringCmd, 1);
    ASSERT_EQ(6, m_pSource->InsertButtonCopy(button, 6));
    m_pSource->RecalcLayout();
    PumpMessages(30);
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));

    // The bar's ids after a command (empty: not changed), and the look of
    // the right-clicked button afterwards (-1: not checked).
    const std::vector<UINT> kGroupRemoved = {ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_OPEN, ID_TBSVC_CMD_SAVE,
                                             ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY, kNoStringCmd};
    const std::vector<UINT> kGroupAdded = {ID_TBSVC_CMD_NEW, 0, ID_TBSVC_CMD_OPEN, ID_TBSVC_CMD_SAVE, 0,
                                           ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY, kNoStringCmd};
    const std::vector<UINT> kDeleted = {ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_OPEN, ID_TBSVC_CMD_SAVE, 0,
                                        ID_TBSVC_CMD_CUT, kNoStringCmd};
    struct Case
    {
        const char* name;
        int iIndex;
        BOOL bTextBefore;  // the button shows its text (and its caption) before
        std::vector<UINT> grayed;
        std::vector<UINT> checked;
        UINT nCmd;
        std::vector<UINT> ids;
        int nShowText, nShowImage;
        LPCTSTR pszText;
        BOOL bEmptyTextShown = FALSE;  // the button shows its image and its empty text before
    } cases[] = {
        {"begin group on the first button is greyed", 0, FALSE, {16917}, {16914}, 0, {}, -1, -1, NULL},
        {"begin group after a separator removes it", 4, FALSE, {}, {16914, 16917}, 16917, kGroupRemoved, -1, -1, NULL},
        {"begin group inserts a separator", 1, FALSE, {}, {16914}, 16917, kGroupAdded, -1, -1, NULL},
        {"text only", 0, FALSE, {16917}, {16914}, 16915, {}, TRUE, FALSE, _T("New")},
        {"text only without a string stays image only", 6, FALSE, {}, {16914}, 16915, {}, FALSE, TRUE, NULL},
        {"image and text", 1, FALSE, {}, {16914}, 16916, {}, TRUE, TRUE, _T("Open")},
        {"image and text is checked, image only goes back", 1, TRUE, {}, {16916}, 16914, {}, FALSE, TRUE, NULL},
        {"image and text without a string beeps and leaves image only", 6, FALSE, {}, {16916}, 16916, {}, FALSE, TRUE,
         NULL, TRUE},
        {"delete", 5, FALSE, {}, {16914}, 16912, kDeleted, -1, -1, NULL},
    };
    for (const Case& c : cases) {
        m_pSource->RestoreOriginalState();
        if (m_pSource->CommandToIndex(kNoStringCmd) < 0)
            m_pSource->InsertButtonCopy(button, 6);
        if (c.bTextBefore) {
            m_pSource->GetButton(c.iIndex)->m_bShowText = TRUE;
            m_pSource->GetButton(c.iIndex)->m_strText = _T("Open");
        }
        if (c.bEmptyTextShown)
            m_pSource->GetButton(c.iIndex)->m_bShowText = TRUE;
        m_pSource->RecalcLayout();
        PumpMessages(30);
        int iSelectedWhileOpen = -1;
        orvisk_test::MenuCatcher catcher([&] {
            iSelectedWhileOpen = m_pSource->m_iSelected;
            return c.nCmd;
        });
        RightClick(m_pSource, c.iIndex);
        ASSERT_EQ(1, catcher.Seen()) << c.name;
        EXPECT_EQ(c.iIndex, iSelectedWhileOpen) << c.name;
        for (UINT id = 16910; id <= 16918; id++) {
            const bool bGrayed = std::find(c.grayed.begin(), c.grayed.end(), id) != c.grayed.end();
            const bool bChecked = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
            ASSERT_TRUE(catcher.Has(id)) << c.name << " " << id;
            EXPECT_EQ(bGrayed, catcher.Grayed(id)) << c.name << " " << id;
            EXPECT_EQ(bChecked, catcher.Checked(id)) << c.name << " " << id;
        }
        PumpMessages(30);
        if (!c.ids.empty()) {
            EXPECT_EQ(c.ids, Ids(m_pSource)) << c.name;
        }
        const CRAZPToolbarButton* p = m_pSource->GetButton(c.iIndex);
        if (c.nShowText >= 0) {
            EXPECT_EQ(c.nShowText, p->m_bShowText) << c.name;
        }
        if (c.nShowImage >= 0) {
            EXPECT_EQ(c.nShowImage, p->m_bShowImage) << c.name;
        }
        if (c.pszText != NULL) {
            EXPECT_EQ(CString(c.pszText), p->m_strText) << c.name;
        }
        EXPECT_TRUE(IsSound(m_pSource)) << c.name;
    }
}

TEST_F(CustomizeEditTest, ImageCommandsResetCopyAndTheAppearanceDialogsCancelChangesNothing)
{
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    CRAZPToolbarButton* pNew = m_pSource->GetButton(0);
    const int iDefault = pNew->m_iImage;

    // Reset: the default image comes back with the text from the string,
    // and the command's menu item loses the image chosen for it.
    pNew->SetImage(iDefault + 3);
    pNew->m_strText = _T("Changed");
    CRAZPCommandManager* pManager = CRAZPCommandManager::GetCommandManager();
    pManager->EnableMenuItemImage(pNew->m_nID, TRUE, iDefault + 2);
    ASSERT_EQ(iDefault + 2, pManager->GetMenuUserImage(pNew->m_nID));
    {
        orvisk_test::MenuCatcher catcher([] { return 16910u; });
        RightClick(m_pSource, 0);
        ASSERT_EQ(1, catcher.Seen());
        EXPECT_FALSE(catcher.Grayed(16910));
        EXPECT_FALSE(catcher.Grayed(16911));
    }
    PumpMessages(30);
    EXPECT_EQ(iDefault, m_pSource->GetButton(0)->m_iImage);
    EXPECT_TRUE(m_pSource->GetButton(0)->m_bShowImage);
    EXPECT_EQ(CString(_T("New")), m_pSource->GetButton(0)->m_strText);
    EXPECT_EQ(-1, pManager->GetMenuUserImage(m_pSource->GetButton(0)->m_nID));

    // Copy: the image is put on the clipboard.
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    ::CloseClipboard();
    {
        orvisk_test::MenuCatcher catcher([] { return 16911u; });
        RightClick(m_pSource, 0);
    }
    PumpMessages(30);
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));

    // The appearance dialog and the new-menu dialog, cancelled.
    const std::vector<UINT> ids = Ids(m_pSource);
    for (UINT nCmd : {16913u, 16918u}) {
        orvisk_test::DialogCatcher dialogs(NULL, IDCANCEL);
        orvisk_test::MenuCatcher catcher([=] { return nCmd; });
        RightClick(m_pSource, 1);
        PumpMessages(100);
        EXPECT_EQ(1, dialogs.Seen()) << nCmd;
        EXPECT_EQ(ids, Ids(m_pSource)) << nCmd;
        EXPECT_TRUE(m_pSource->GetButton(1)->m_bShowImage) << nCmd;
        EXPECT_FALSE(m_pSource->GetButton(1)->m_bShowText) << nCmd;
    }

    // Out of customize mode a right click opens no customize menu.
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(FALSE));
    {
        orvisk_test::MenuCatcher catcher;
        RightClick(m_pSource, 0);
        EXPECT_FALSE(catcher.Has(16910));
    }
}

TEST_F(CustomizeEditTest, AnAltDragOutsideCustomizeModeMovesAButtonAndEndsTheMode)
{
    ASSERT_FALSE(CRAZPToolBar::IsCustomizeMode());
    const CPoint ptOpen = Center(m_pSource, 1);
    CPoint ptTarget = Center(m_pTarget, 2);
    ptTarget.x -= 4;

    // Without the option an Alt press is a plain press.
    DragVia(ptOpen, CPoint(ptOpen.x, ptOpen.y + 60), ptTarget, VK_MENU);
    EXPECT_EQ(ResourceIds(), Ids(m_pSource));

    CRAZPToolBar::m_bAltCustomization = TRUE;
    DragVia(ptOpen, CPoint(ptOpen.x, ptOpen.y + 60), ptTarget, VK_MENU);
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_NEW, ID_TBSVC_CMD_SAVE, 0, ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY}),
              Ids(m_pSource));
    EXPECT_EQ(std::vector<UINT>({ID_TBSVC_CMD_CUT, ID_TBSVC_CMD_COPY, ID_TBSVC_CMD_OPEN, ID_TBSVC_CMD_PASTE}),
              Ids(m_pTarget));
    EXPECT_FALSE(CRAZPToolBar::IsCustomizeMode());
    EXPECT_FALSE(g_bAltCustomizing);

    // A locked bar takes no part.
    CTestToolBar* pLocked = CreateToolBar(m_pFrame, 0xE843, IDR_TBSVC_TOOLBAR2, TRUE);
    ASSERT_NE(nullptr, pLocked);
    PumpMessages(30);
    const CPoint ptLocked = Center(pLocked, 0);
    DragVia(ptLocked, CPoint(ptLocked.x, ptLocked.y + 60), ptTarget, VK_MENU);
    EXPECT_EQ(3, pLocked->GetCount());
    EXPECT_FALSE(CRAZPToolBar::IsCustomizeMode());
}

}  // namespace
