// Harness fixtures of the gestures that hold the button from a menu's
// opening: a press on the menu bar held down into a submenu and released on
// its item, and a popup's tear-off band dragged out twice (the second time
// the bar torn off before follows the hand).
#include "notice_harness.h"
#include "notice_popups.h"

#include "RAZPActivePopupMenu.h"
#include "RAZPDockManager.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameWnd.h"
#include "RAZPMenuBar.h"
#include "RAZPMenuHash.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPTearOffManager.h"
#include "RAZPToolbarMenuButton.h"
#include "input_helpers.h"
#include "poisoned_delete.h"

namespace ORVISK_TEST_FILE {

using namespace notice_harness;
using namespace orvisk_test;

const CRect kFrameRect(100, 80, 600, 460);
const UINT kTearOffFirst = 0xE950;
const UINT kCmdNew = 41001, kCmdFirst = 41002, kCmdSecond = 41003, kCmdToolA = 41004, kCmdToolB = 41005;

class CGestureMenuBar : public CRAZPMenuBar
{
public:
    void PostNcDestroy() override { delete this; }
};

// Reads a popup's tear-off band (its own coordinates).
struct CPopupPeek : public CRAZPPopupMenu
{
    static CRect TearOffCaption(CRAZPPopupMenu* p) { return static_cast<CPopupPeek*>(p)->m_rectTearOffCaption; }
};

// A frame with a menu bar: File (New, Recent with its submenu) and a
// tear-off Tools menu. The sender is the open menu, and the bar torn off it.
class MenuGestureFixture : public Fixture
{
public:
    bool Build() override
    {
        if (!m_tearOff.Build(kTearOffFirst, kTearOffFirst + 4))
            return false;
        g_pTearOffManager = &m_tearOff;
        m_pFrame = new NoticeFrame<CRAZPFrameWnd>;
        if (!m_pFrame->Create(NULL, _T("Menu gestures"), WS_POPUP | WS_BORDER | WS_VISIBLE, kFrameRect))
            return false;
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->m_bAutoMenuEnable = FALSE;  // the items run without handlers
        owners = {m_pFrame->GetSafeHwnd()};

        HMENU hRecent = ::CreatePopupMenu();
        ::AppendMenu(hRecent, MF_STRING, kCmdFirst, _T("&First"));
        ::AppendMenu(hRecent, MF_STRING, kCmdSecond, _T("&Second"));
        HMENU hFile = ::CreatePopupMenu();
        ::AppendMenu(hFile, MF_STRING, kCmdNew, _T("&New"));
        ::AppendMenu(hFile, MF_POPUP, (UINT_PTR)hRecent, _T("&Recent"));
        HMENU hTools = ::CreatePopupMenu();
        ::AppendMenu(hTools, MF_STRING, kCmdToolA, _T("Tool &A"));
        ::AppendMenu(hTools, MF_STRING, kCmdToolB, _T("Tool &B"));
        m_hMenu = ::CreateMenu();
        ::AppendMenu(m_hMenu, MF_POPUP, (UINT_PTR)hFile, _T("&File"));
        ::AppendMenu(m_hMenu, MF_POPUP | MF_MENUBARBREAK, (UINT_PTR)hTools, _T("&Tools"));

        m_pMenuBar = new GuardedOnDelete<Hooked<CGestureMenuBar, CRAZPMenuBar>>;
        if (!m_pMenuBar->Create(m_pFrame))
            return false;
        m_pMenuBar->CreateFromMenu(m_hMenu, FALSE, TRUE);
        m_pMenuBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(m_pMenuBar, AFX_IDW_DOCKBAR_TOP);
        m_pFrame->RecalcLayout();
        Activate(m_pFrame->GetSafeHwnd());
        PumpInput(0);
        return ReadPoints();
    }
    void DeleteSender() override
    {
        for (int i = 0; i < 8 && g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()); i++)
            g_pActivePopupMenu->DestroyWindow();
        CRAZPToolBar* pTorn = TornOffBar();
        if (pTorn == NULL)
            return;
        if (CRAZPFrameImpl* pImpl = RAZPFrameImplOf(m_pFrame))
            pImpl->RemoveTearOffBar(pTorn);
        pTorn->DestroyWindow();
        if (CRAZPBaseControlBar::IsLiveBarObject(pTorn))
            delete pTorn;
    }
    void Destroy() override
    {
        DeleteSender();
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_pFrame = NULL;
        m_pMenuBar = NULL;
        PumpInput(0);
        if (m_hMenu != NULL)
        {
            g_menuHash.RemoveMenu(m_hMenu);
            ::DestroyMenu(m_hMenu);
            m_hMenu = NULL;
        }
        g_pTearOffManager = NULL;
    }

    // Screen points read when the fixture is built.
    POINT ptFile = {}, ptRecent = {}, ptSecond = {}, ptTools = {}, ptBand = {};

    CRAZPToolBar* TornOffBar() const
    {
        CRAZPDockManager* pManager = m_pFrame != NULL ? m_pFrame->GetDockManager() : NULL;
        return pManager != NULL ? DYNAMIC_DOWNCAST(CRAZPToolBar, pManager->FindBarByID(m_uiTornOffID, TRUE)) : NULL;
    }
    std::string State() override
    {
        CRAZPToolBar* pTorn = TornOffBar();
        if (pTorn == NULL)
            return "torn-off bar: none";
        return "torn-off bar: " + std::string(pTorn->IsWindowVisible() ? "shown" : "hidden");
    }

private:
    static POINT Center(CWnd* pBar, const CRAZPToolbarButton* pButton)
    {
        CPoint pt = pButton->m_rect.CenterPoint();
        pBar->ClientToScreen(&pt);
        return pt;
    }
    // Opens each menu once to read where its items lie.
    bool ReadPoints()
    {
        CRAZPToolbarMenuButton* pFile = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, m_pMenuBar->GetButton(0));
        CRAZPToolbarMenuButton* pTools = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, m_pMenuBar->GetButton(1));
        if (pFile == NULL || pTools == NULL || !pFile->OpenPopupMenu(NULL))
            return false;
        ptFile = Center(m_pMenuBar, pFile);
        ptTools = Center(m_pMenuBar, pTools);
        CRAZPPopupMenuBar* pFileBar = pFile->GetPopupMenu()->GetMenuBar();
        CRAZPToolbarMenuButton* pRecent = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pFileBar->GetButton(1));
        if (pRecent == NULL || !pRecent->OpenPopupMenu(NULL))
            return false;
        ptRecent = Center(pFileBar, pRecent);
        CRAZPPopupMenuBar* pRecentBar = pRecent->GetPopupMenu()->GetMenuBar();
        ptSecond = Center(pRecentBar, pRecentBar->GetButton(1));
        pFile->OnCancelMode();
        m_uiTornOffID = pTools->GetTearOffBarID();
        if (m_uiTornOffID == 0 || !pTools->OpenPopupMenu(NULL))
            return false;
        CPoint ptBandCenter = CPopupPeek::TearOffCaption(pTools->GetPopupMenu()).CenterPoint();
        pTools->GetPopupMenu()->ClientToScreen(&ptBandCenter);
        ptBand = ptBandCenter;
        pTools->OnCancelMode();
        PumpInput(0);
        return g_pActivePopupMenu == NULL;
    }

    CRAZPTearOffManager m_tearOff;
    NoticeFrame<CRAZPFrameWnd>* m_pFrame = NULL;
    CRAZPMenuBar* m_pMenuBar = NULL;
    HMENU m_hMenu = NULL;
    UINT m_uiTornOffID = 0;
};

// Waits between the events of a gesture: the input is taken and handled;
// nothing in a burst.
void Pause(DWORD ms)
{
    if (!Burst())
        PumpInput(ms);
}

// How a tear-off drag ends: released, or cancelled with Escape or a press
// of the right button (then released).
enum class DragEnd
{
    Release,
    Escape,
    RightPress,
};

// The band dragged out of the Tools menu (opened with a click) to a point,
// on a thread of its own: the tear-off's drag loop holds this thread.
void TearOffTo(const MenuGestureFixture& f, POINT ptTo, DragEnd end = DragEnd::Release)
{
    MoveCursorTo(f.ptTools);
    Pause(0);
    ClickHere();
    Pause(100);
    Sync();  // the band is pressed once the menu shows
    const bool bBurst = Burst();
    WhileInputThread(
        [&] {
            auto wait = [bBurst](DWORD ms) { ::Sleep(bBurst ? 0 : ms); };
            DragOptions o;
            o.nSteps = 6;
            o.bRelease = end == DragEnd::Release;
            Drag(f.ptBand, ptTo, o, wait);
            if (end == DragEnd::Release)
                return;
            if (end == DragEnd::Escape)
                PressKey(VK_ESCAPE);
            else
            {
                SendMouse(MOUSEEVENTF_RIGHTDOWN);
                wait(60);
                SendMouse(MOUSEEVENTF_RIGHTUP);
            }
            wait(120);
            SendMouse(MOUSEEVENTF_LEFTUP);
            wait(120);
        },
        [] { DispatchPending(); });
    Pause(50);
}

// The check of a drag of the bar torn off before that was cancelled: the
// bar is still there.
std::string TornOffBarKept(Fixture& fixture)
{
    return static_cast<MenuGestureFixture&>(fixture).TornOffBar() != NULL ? ""
                                                                         : "the bar torn off before is gone";
}

NOTICE_CLASS(CRAZPPopupMenu, MenuGestureFixture,
             {{"press held into a submenu, released on its item",
               [](Fixture& fixture) {
                   const MenuGestureFixture& f = static_cast<MenuGestureFixture&>(fixture);
                   DragOptions o;
                   o.nSteps = 3;
                   o.bRelease = false;
                   o.dwHoldMs = Burst() ? 0 : 700;  // the submenu opens after the show delay
                   Drag(f.ptFile, f.ptRecent, o, Pause);
                   if (Burst())
                       Hold(700);
                   DragOptions on;
                   on.bPress = false;
                   on.nSteps = 3;
                   Drag(f.ptRecent, f.ptSecond, on, Pause);
               },
               RanCommand(kCmdSecond)},
              {"tear-off band dragged out twice",
               [](Fixture& fixture) {
                   const MenuGestureFixture& f = static_cast<MenuGestureFixture&>(fixture);
                   TearOffTo(f, {kFrameRect.right + 100, kFrameRect.top + 120});
                   TearOffTo(f, {kFrameRect.right + 60, kFrameRect.top + 260});
               }},
              // The second drag moves the bar torn off before; a cancel
              // leaves it where it was.
              {"Escape during the drag of the bar torn off before",
               [](Fixture& fixture) {
                   const MenuGestureFixture& f = static_cast<MenuGestureFixture&>(fixture);
                   TearOffTo(f, {kFrameRect.right + 100, kFrameRect.top + 120});
                   TearOffTo(f, {kFrameRect.right + 60, kFrameRect.top + 260}, DragEnd::Escape);
               },
               TornOffBarKept},
              {"right press during the drag of the bar torn off before",
               [](Fixture& fixture) {
                   const MenuGestureFixture& f = static_cast<MenuGestureFixture&>(fixture);
                   TearOffTo(f, {kFrameRect.right + 100, kFrameRect.top + 120});
                   TearOffTo(f, {kFrameRect.right + 60, kFrameRect.top + 260}, DragEnd::RightPress);
               },
               TornOffBarKept}});

}  // namespace ORVISK_TEST_FILE
