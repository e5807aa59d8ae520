// Harness fixtures of the ribbon: the elements a user touches in a ribbon
// bar of a toolkit frame, its tabs, its quick access toolbar and its
// application button with its menu.
#include "notice_harness.h"
#include "notice_popups.h"

#include <functional>
#include <vector>

#include "RAZPActivePopupMenu.h"
#include "RAZPColorBar.h"
#include "RAZPColorMenuButton.h"
#include "RAZPContextMenuManager.h"
#include "RAZPFrameWnd.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonColorButton.h"
#include "RAZPRibbonComboBox.h"
#include "RAZPRibbonGallery.h"
#include "RAZPRibbonPanel.h"
#include "RAZPRibbonPanelMenu.h"
#include "framework_pump.h"
#include "input_helpers.h"
#include "poisoned_delete.h"
#include "toolkit_res.h"

namespace ORVISK_TEST_FILE {

using namespace notice_harness;
using namespace orvisk_test;

enum : UINT {
    ID_PASTE = 33001,
    ID_SELECT,
    ID_SELECT_ALL,
    ID_SELECT_NONE,
    ID_SIZE,
    ID_COLOR,
    ID_STYLES,
    ID_LAUNCH,
    ID_FIND,
    ID_REPLACE,
    ID_GOTO,
    ID_NEW,
    ID_OPEN,
    ID_EXPORT,
    ID_EXPORT_PNG,
    ID_EXPORT_PDF,
    ID_RULER,
};

const CRect kFrameRect(20, 40, 1020, 340);

// What a gesture touches: the element that sends, and what holds it.
enum class Sender {
    Button,       // a button of the second panel
    MenuButton,   // a button whose sub-items drop down
    Combo,        // a combo box with an edit
    Color,        // a colour button
    Gallery,      // an icon gallery
    Launch,       // the second panel's launch button
    Collapsed,    // the last panel, collapsed into its default button
    Tab,          // a category tab
    QuickAccess,  // a quick access copy
    Customize,    // the quick access toolbar's customize button
    MainItem,     // the application button and the items of its menu
};

// Answers the customize button's menu with "show below the ribbon" at once.
class AnsweringMenuManager : public CRAZPContextMenuManager
{
public:
    UINT TrackPopupMenu(HMENU, int, int, CWnd*, BOOL) override { return (UINT)-103; }
};

class RibbonFrame : public NoticeFrame<CRAZPFrameWnd>
{
};

// A panel that can take one element out (and delete it), as a program's
// handler that removes the element does.
class FixturePanel : public CRAZPRibbonPanel
{
public:
    using CRAZPRibbonPanel::CRAZPRibbonPanel;
    void RemoveElement(CRAZPBaseRibbonElement* pElem)
    {
        for (INT_PTR i = 0; pElem != nullptr && i < m_arElements.GetSize(); i++) {
            if (m_arElements[i] == pElem) {
                m_arElements.RemoveAt(i);
                delete pElem;
                return;
            }
        }
    }
};

FixturePanel* NewPanel(LPCTSTR lpszName)
{
    return new GuardedOnDelete<Hooked<FixturePanel, CRAZPRibbonPanel>>(lpszName, (HICON)NULL);
}

CRAZPRibbonButton* NewButton(UINT nID, LPCTSTR lpszText, int nLarge = -1)
{
    return new GuardedOnDelete<Hooked<CRAZPRibbonButton>>(nID, lpszText, -1, nLarge);
}

// The program's main window while the ribbon is used: its frame, a plain
// frame of the framework (not a toolkit frame), or none.
enum class MainWnd { Frame, PlainFrame, None };

class RibbonFixture : public Fixture
{
public:
    explicit RibbonFixture(Sender sender, MainWnd main = MainWnd::Frame) : m_sender(sender), m_main(main) {}

    bool Build() override
    {
        if (AfxGetApp() != nullptr)
            m_pSavedMain = AfxGetApp()->m_pMainWnd;
        m_pSavedMenuManager = g_pContextMenuManager;
        g_pContextMenuManager = &m_menuManager;
        m_pFrame = new GuardedOnDelete<RibbonFrame>;
        if (!m_pFrame->Create(NULL, _T("Ribbon"), WS_POPUP | WS_BORDER | WS_VISIBLE, kFrameRect))
            return false;
        m_hwndFrame = m_pFrame->GetSafeHwnd();
        if (m_main == MainWnd::PlainFrame) {
            m_pPlainMain = new CFrameWnd;
            if (!m_pPlainMain->Create(NULL, _T("Plain main window"), WS_OVERLAPPEDWINDOW,
                                      CRect(kFrameRect.left, kFrameRect.bottom + 20, kFrameRect.left + 300,
                                            kFrameRect.bottom + 220)))
                return false;
        }
        if (AfxGetApp() != nullptr)
            AfxGetApp()->m_pMainWnd = m_main == MainWnd::Frame ? (CWnd*)m_pFrame : (CWnd*)m_pPlainMain;
        m_pBar = new GuardedOnDelete<Hooked<CRAZPRibbonBar>>;
        if (!m_pBar->Create(m_pFrame))
            return false;
        FillBar();
        m_pFrame->AddControlBar(m_pBar);
        m_pBar->ForceRecalcLayout();
        m_pFrame->RecalcLayout();
        // The last panel collapses first as the frame narrows.
        for (int cx = kFrameRect.Width(); m_sender == Sender::Collapsed && !m_pMore->IsCollapsed() && cx > 200;
             cx -= 20) {
            m_pFrame->SetWindowPos(NULL, 0, 0, cx, kFrameRect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_pFrame->RecalcLayout();
        }
        owners = {m_hwndFrame};
        Activate(m_hwndFrame);
        PumpMessages(30);
        return Target() != nullptr && !Target()->GetRect().IsRectEmpty() &&
               (m_sender != Sender::Collapsed || m_pMore->IsCollapsed());
    }

    void DeleteSender() override
    {
        if (m_pBar == nullptr)
            return;
        switch (m_sender) {
        case Sender::Launch:
        case Sender::Collapsed:
            // The panel that holds the button goes.
            RebuildCategory(m_sender == Sender::Launch ? Panel::Edit : Panel::More);
            break;
        case Sender::QuickAccess:
            m_pBar->GetQuickAccessToolbar().Remove(QuickAccessCopy());
            m_pBar->ForceRecalcLayout();
            break;
        case Sender::Tab:
        case Sender::Customize:
            DestroyFrame();
            break;
        case Sender::MainItem:
            for (UINT nID : {ID_OPEN, ID_EXPORT})
                m_pFile->RemoveElement(m_pFile->FindByID(nID));
            m_pBar->ForceRecalcLayout();
            break;
        default:
            m_pEdit->RemoveElement(Target());
            m_pBar->ForceRecalcLayout();
            break;
        }
    }

    void RebuildHolder() override
    {
        if (m_pBar == nullptr)
            return;
        switch (m_sender) {
        case Sender::QuickAccess:
        case Sender::Customize: {
            CList<UINT, UINT> lst;
            m_pBar->GetQuickAccessCommands(lst);
            m_pBar->SetQuickAccessCommands(lst);
            break;
        }
        case Sender::MainItem:
            m_pFile->RemoveAll();
            FillFilePanel();
            break;
        case Sender::Launch:
        case Sender::Collapsed:
        case Sender::Tab:
            RebuildCategory(Panel::None);
            break;
        default:
            m_pEdit->RemoveAll();
            FillEditPanel();
            break;
        }
        m_pBar->ForceRecalcLayout();
    }

    void Destroy() override
    {
        for (int i = 0; i < 5 && g_pActivePopupMenu != NULL; i++) {
            if (::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
                g_pActivePopupMenu->SendMessage(WM_CLOSE);
            DispatchPending();
        }
        DestroyFrame();
        DispatchPending();
        if (AfxGetApp() != nullptr)
            AfxGetApp()->m_pMainWnd = m_pSavedMain;
        if (m_pPlainMain != nullptr && m_pPlainMain->GetSafeHwnd() != NULL)
            m_pPlainMain->DestroyWindow();  // deletes itself
        m_pPlainMain = nullptr;
        g_pContextMenuManager = m_pSavedMenuManager;
    }

    // The element the gesture starts on; null once it is gone.
    CRAZPBaseRibbonElement* Target()
    {
        if (m_pBar == nullptr)
            return nullptr;
        switch (m_sender) {
        case Sender::Button: return m_pBar->FindByID(ID_PASTE, FALSE);
        case Sender::MenuButton: return m_pBar->FindByID(ID_SELECT, FALSE);
        case Sender::Combo: return m_pBar->FindByID(ID_SIZE, FALSE);
        case Sender::Color: return m_pBar->FindByID(ID_COLOR, FALSE);
        case Sender::Gallery: return m_pBar->FindByID(ID_STYLES, FALSE);
        case Sender::Launch: return &m_pEdit->GetLaunchButton();
        case Sender::Collapsed: return &m_pMore->GetDefaultButton();
        case Sender::Tab: return &m_pView->GetTab();
        case Sender::QuickAccess: return QuickAccessCopy();
        case Sender::Customize: return m_pBar->GetQuickAccessToolbar().GetCustomizeButton();
        case Sender::MainItem: return &m_pBar->GetMainButton();
        }
        return nullptr;
    }
    CRAZPRibbonBar* Bar() const { return m_pBar; }

private:
    enum class Panel { None, Edit, More };

    void FillBar()
    {
        CRAZPRibbonCategory* pMain = m_pBar->AddMainCategory(_T("File"), 0, 0);
        m_pFile = NewPanel(_T("File"));
        pMain->AddPanel(m_pFile);
        FillFilePanel();
        m_pHome = m_pBar->AddCategory(_T("Home"), 0, 0);
        m_pView = m_pBar->AddCategory(_T("View"), 0, 0);
        m_pView->AddPanel(_T("Show"))->Add(NewButton(ID_RULER, _T("Ruler")));
        RebuildCategory(Panel::None);
        CList<UINT, UINT> lst;
        lst.AddTail(ID_PASTE);
        m_pBar->SetQuickAccessDefaultState(lst);
    }
    void FillFilePanel()
    {
        m_pFile->Add(NewButton(ID_NEW, _T("New")));
        m_pFile->Add(NewButton(ID_OPEN, _T("Open")));
        CRAZPRibbonButton* pExport = NewButton(ID_EXPORT, _T("Export"));
        pExport->AddSubItem(NewButton(ID_EXPORT_PNG, _T("Picture")));
        pExport->AddSubItem(NewButton(ID_EXPORT_PDF, _T("Document")));
        pExport->SetSplit(FALSE);
        m_pFile->Add(pExport);
    }
    // The Home category's panels made anew, but for the one left out: a
    // first panel, the Edit panel with the elements under test, and a last
    // panel too wide for the frame (shown collapsed).
    void RebuildCategory(Panel left)
    {
        m_pHome->RemovePanels();
        m_pEdit = m_pMore = nullptr;
        auto add = [&](LPCTSTR lpszName) {
            FixturePanel* pPanel = NewPanel(lpszName);
            m_pHome->AddPanel(pPanel);
            return pPanel;
        };
        add(_T("Clipboard"))->Add(NewButton(ID_FIND, _T("Find")));
        if (left != Panel::Edit) {
            m_pEdit = add(_T("Edit"));
            FillEditPanel();
            m_pEdit->GetLaunchButton().SetID(ID_LAUNCH);
        }
        if (left != Panel::More) {
            // One wide button: the panel has no narrower form than collapsed.
            m_pMore = add(_T("More"));
            m_pMore->Add(NewButton(ID_REPLACE, _T("Replace every match in the whole document at once"), 0));
        }
        if (m_pBar->GetSafeHwnd() != NULL)
            m_pBar->ForceRecalcLayout();
    }
    void FillEditPanel()
    {
        m_pEdit->Add(NewButton(ID_PASTE, _T("Paste")));
        CRAZPRibbonButton* pSelect = NewButton(ID_SELECT, _T("Select"));
        pSelect->AddSubItem(NewButton(ID_SELECT_ALL, _T("Select All")));
        pSelect->AddSubItem(NewButton(ID_SELECT_NONE, _T("Select None")));
        pSelect->SetSplit(FALSE);
        m_pEdit->Add(pSelect);
        CRAZPRibbonComboBox* pSize = new GuardedOnDelete<Hooked<CRAZPRibbonComboBox>>(ID_SIZE, TRUE, 40);
        for (LPCTSTR psz : {_T("8"), _T("10"), _T("12"), _T("14")})
            pSize->AddItem(psz);
        pSize->SelectItem(1);
        m_pEdit->Add(pSize);
        CRAZPRibbonColorButton* pColor =
            new GuardedOnDelete<Hooked<CRAZPRibbonColorButton>>(ID_COLOR, _T("Colour"), -1, RGB(0, 0, 255));
        pColor->EnableAutomaticButton(_T("Automatic"), RGB(255, 0, 0));
        m_pEdit->Add(pColor);
        m_pEdit->Add(new GuardedOnDelete<Hooked<CRAZPRibbonIconGallery>>(ID_STYLES, _T("Styles"), IDB_RAZP_MENU_IMAGES,
                                                                         0, 4, 1, -1, -1));
    }
    CRAZPBaseRibbonElement* QuickAccessCopy() const
    {
        return m_pBar != nullptr ? m_pBar->GetQuickAccessToolbar().FindByID(ID_PASTE) : nullptr;
    }
    void DestroyFrame()
    {
        if (m_pBar == nullptr)
            return;
        if (::IsWindow(m_hwndFrame))
            m_pFrame->DestroyWindow();
        delete m_pBar;
        m_pBar = nullptr;
        m_pFrame = nullptr;
        m_pFile = m_pEdit = m_pMore = nullptr;
        m_pHome = m_pView = nullptr;
    }

    Sender m_sender;
    MainWnd m_main;
    CFrameWnd* m_pPlainMain = nullptr;
    RibbonFrame* m_pFrame = nullptr;
    HWND m_hwndFrame = NULL;
    CRAZPRibbonBar* m_pBar = nullptr;
    CRAZPRibbonCategory* m_pHome = nullptr;
    CRAZPRibbonCategory* m_pView = nullptr;
    FixturePanel* m_pFile = nullptr;
    FixturePanel* m_pEdit = nullptr;
    FixturePanel* m_pMore = nullptr;
    CWnd* m_pSavedMain = nullptr;
    CRAZPContextMenuManager* m_pSavedMenuManager = nullptr;
    AnsweringMenuManager m_menuManager;
};

template <Sender kSender>
class SenderFixture : public RibbonFixture
{
public:
    SenderFixture() : RibbonFixture(kSender) {}
};

template <MainWnd kMain>
class MenuButtonMainFixture : public RibbonFixture
{
public:
    MenuButtonMainFixture() : RibbonFixture(Sender::MenuButton, kMain) {}
};

// Waits for the input's effect, with the framework's pre-translation (the
// popups take their keys through it); nothing in a burst.
void Pump()
{
    if (!Burst())
        PumpUntilInputTaken(20, [] { DispatchPendingPreTranslated(); });
}

CPoint OnScreen(const CWnd* pWnd, CPoint pt)
{
    pWnd->ClientToScreen(&pt);
    return pt;
}

// In a burst the click waits for what the input before it opened: a hand
// presses on what it sees.
void ClickAt(CPoint pt, int nClicks = 1)
{
    Sync();
    MoveCursorTo(pt);
    Pump();
    ClickHere(nClicks);
    Pump();
}

void Keys(const std::vector<WORD>& keys)
{
    for (WORD vk : keys) {
        PressKey(vk);
        Pump();
    }
}

RibbonFixture& Ribbon(Fixture& f)
{
    return static_cast<RibbonFixture&>(f);
}

// Clicks the middle of the gesture's element (or of its part) on the bar.
void ClickTarget(Fixture& f, int nClicks = 1, bool bMenuPart = false)
{
    RibbonFixture& r = Ribbon(f);
    CRAZPBaseRibbonElement* pElem = r.Target();
    if (pElem == nullptr)
        return;
    CRect rect = pElem->GetRect();
    CRAZPRibbonButton* pButton = DYNAMIC_DOWNCAST(CRAZPRibbonButton, pElem);
    if (bMenuPart && pButton != nullptr && !pButton->GetMenuRect().IsRectEmpty())
        rect = pButton->GetMenuRect();
    ClickAt(OnScreen(r.Bar(), rect.CenterPoint()), nClicks);
}

// The popup the gesture's element dropped down, while the handler has not
// acted (afterwards nothing of the element is read).
CRAZPPopupMenu* TargetPopup(Fixture& f)
{
    if (HandlerActed())
        return nullptr;
    CRAZPBaseRibbonElement* pElem = Ribbon(f).Target();
    return pElem != nullptr ? pElem->GetPopupMenu() : nullptr;
}

// Clicks the element with the given command in a ribbon popup (its first
// palette image when nID is 0).
void ClickInPopup(CRAZPPopupMenu* pPopup, UINT nID)
{
    CRAZPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, pPopup);
    if (pMenu == nullptr || pMenu->GetPanelMenuBar().GetPanel() == nullptr)
        return;
    CRAZPRibbonPanelMenuBar& menuBar = pMenu->GetPanelMenuBar();
    CRAZPRibbonPanel* pPanel = menuBar.GetPanel();
    for (int i = 0; i < pPanel->GetCount(); i++) {
        CRAZPBaseRibbonElement* pElem = pPanel->GetAt(i);
        CRAZPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, pElem);
        const bool bWanted = nID == 0 ? pIcon != nullptr && pIcon->GetIndex() == 1 : pElem->GetID() == nID;
        if (bWanted && !pElem->GetRect().IsRectEmpty()) {
            ClickAt(OnScreen(&menuBar, pElem->GetRect().CenterPoint()));
            return;
        }
    }
}

// Clicks the element, then the item with the given command in its popup.
Gesture OpenAndChoose(UINT nID)
{
    return {"open and choose", [nID](Fixture& f) {
                ClickTarget(f);
                ClickInPopup(TargetPopup(f), nID);
            }};
}

// Clicks the element, then types the keys.
Gesture OpenThenKeys(const char* pszName, std::vector<WORD> keys)
{
    return {pszName, [keys](Fixture& f) {
                ClickTarget(f);
                Keys(keys);
            }};
}

// Where the gesture's element is pressed to drop its popup down: its menu
// part (a colour button, a combo box), the menu icon of a gallery, or its
// middle.
CPoint PressPoint(Fixture& f)
{
    RibbonFixture& r = Ribbon(f);
    CRAZPBaseRibbonElement* pElem = r.Target();
    CRect rect = pElem->GetRect();
    if (CRAZPRibbonIconGallery* pGallery = DYNAMIC_DOWNCAST(CRAZPRibbonIconGallery, pElem)) {
        if (CRAZPRibbonPaletteIcon* pMenu = pGallery->GetControlIcon(CRAZPRibbonPaletteIcon::nMenu))
            rect = pMenu->GetRect();
    } else if (CRAZPRibbonButton* pButton = DYNAMIC_DOWNCAST(CRAZPRibbonButton, pElem)) {
        if ((DYNAMIC_DOWNCAST(CRAZPRibbonColorButton, pElem) != nullptr ||
             DYNAMIC_DOWNCAST(CRAZPRibbonComboBox, pElem) != nullptr) &&
            !pButton->GetMenuRect().IsRectEmpty())
            rect = pButton->GetMenuRect();
    }
    return OnScreen(r.Bar(), rect.CenterPoint());
}

// What a gesture aims at in the element's popup: the point on the screen,
// and the value the check expects (a colour).
struct Aim {
    CPoint pt = CPoint(0, 0);
    COLORREF color = (COLORREF)-1;
};
Aim g_aim;

// The element with the given command in a ribbon popup (its second palette
// image when nID is 0; the item of that index of a combo box's list when
// nID is RAZPComboItemID(index); a colour other than the current one of a
// colour popup when nID is ID_COLOR).
Aim AimInPopup(CRAZPPopupMenu* pPopup, UINT nID)
{
    Aim aim;
    if (CColorPopup* pColors = dynamic_cast<CColorPopup*>(pPopup)) {
        CRAZPColorBar& colorBar = pColors->GetColorBar();
        for (int i = 0; i < colorBar.GetCount(); i++) {
            CColorButton* pCell = DYNAMIC_DOWNCAST(CColorButton, colorBar.GetButton(i));
            if (pCell != nullptr && !pCell->IsTextButton() && !pCell->Rect().IsRectEmpty() &&
                pCell->m_Color != RGB(0, 0, 255) && pCell->m_Color != (COLORREF)-1) {
                aim.pt = OnScreen(&colorBar, pCell->Rect().CenterPoint());
                aim.color = pCell->m_Color;
                return aim;
            }
        }
        return aim;
    }
    if (CRAZPDropDownList* pList = dynamic_cast<CRAZPDropDownList*>(pPopup)) {
        CRAZPPopupMenuBar* pBar = pList->GetMenuBar();
        for (int i = 0; pBar != nullptr && i < pBar->GetCount(); i++)
            if (pBar->GetButton(i)->m_nID == nID)
                aim.pt = OnScreen(pBar, pBar->GetButton(i)->Rect().CenterPoint());
        return aim;
    }
    CRAZPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, pPopup);
    if (pMenu == nullptr || pMenu->GetPanelMenuBar().GetPanel() == nullptr)
        return aim;
    CRAZPRibbonPanel* pPanel = pMenu->GetPanelMenuBar().GetPanel();
    for (int i = 0; i < pPanel->GetCount(); i++) {
        CRAZPBaseRibbonElement* pElem = pPanel->GetAt(i);
        CRAZPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, pElem);
        const bool bWanted = nID == 0 ? pIcon != nullptr && pIcon->GetIndex() == 1 : pElem->GetID() == nID;
        if (bWanted && !pElem->GetRect().IsRectEmpty()) {
            aim.pt = OnScreen(&pMenu->GetPanelMenuBar(), pElem->GetRect().CenterPoint());
            return aim;
        }
    }
    return aim;
}

// A press on the element, held while the mouse goes onto the item of its
// popup (see AimInPopup), released there, at the pace of the way. Where the
// item lies is read from the popup opened as the element opens it and
// closed again.
Gesture PressDragRelease(UINT nID, CheckFn check, const char* pszKnownFault = nullptr)
{
    return {"press, drag onto an item of its popup, release",
            [nID](Fixture& f) {
                Unrecorded([&] {
                    // Opened with a click as a user opens it, read, closed;
                    // the cursor rests away so that the gesture's press is
                    // no second click of it.
                    auto pumpFor = [](DWORD ms) { PumpUntilInputTaken(ms, [] { DispatchPendingPreTranslated(); }); };
                    MoveCursorTo(PressPoint(f));
                    pumpFor(20);
                    ClickHere();
                    pumpFor(50);
                    // A popup of an element of the bar is its element's
                    // (not the active popup, which only a tracked menu is).
                    g_aim = AimInPopup(g_pActivePopupMenu != NULL ? g_pActivePopupMenu : TargetPopup(f), nID);
                    CloseOpenPopups();
                    ParkCursor();
                    pumpFor(::GetDoubleClickTime() + 50);
                });
                DragWithPace(PressPoint(f), g_aim.pt, GesturePace(), [](DWORD ms) {
                    if (!Burst())
                        PumpUntilInputTaken(ms, [] { DispatchPendingPreTranslated(); });
                });
                Pump();
            },
            check, pszKnownFault};
}

Gesture Checked(Gesture gesture, CheckFn check)
{
    gesture.check = check;
    return gesture;
}

const Gesture kClick = {"click", [](Fixture& f) { ClickTarget(f); }};
const Gesture kDoubleClick = {"double click", [](Fixture& f) { ClickTarget(f, 2); }};

// A double click is a click and a second one: it reaches every point a
// click does (the harness runs it alone, to keep its time).
NOTICE_CLASS(CRAZPRibbonButton, SenderFixture<Sender::Button>, {kDoubleClick});

NOTICE_CLASS(CRAZPRibbonButton_menu, SenderFixture<Sender::MenuButton>,
             {OpenAndChoose(ID_SELECT_NONE),
              OpenThenKeys("open and choose by keys", {VK_DOWN, VK_DOWN, VK_RETURN}),
              PressDragRelease(ID_SELECT_NONE, RanCommand(ID_SELECT_NONE))});

// A pick in a menu button's sub-menu while the program's main window is a
// plain frame, or there is none: the ribbon keeps its popups itself.
NOTICE_CLASS(CRAZPRibbonButton_menu with a plain main window, MenuButtonMainFixture<MainWnd::PlainFrame>,
             {Checked(OpenAndChoose(ID_SELECT_NONE), RanCommand(ID_SELECT_NONE))});

NOTICE_CLASS(CRAZPRibbonButton_menu with no main window, MenuButtonMainFixture<MainWnd::None>,
             {Checked(OpenAndChoose(ID_SELECT_NONE), RanCommand(ID_SELECT_NONE))});

NOTICE_CLASS(CRAZPRibbonComboBox, SenderFixture<Sender::Combo>,
             {{"drop and choose",
               [](Fixture& f) {
                   ClickTarget(f, 1, true);
                   Keys({VK_DOWN, VK_RETURN});
               }},
              {"type and Enter",
               [](Fixture& f) {
                   ClickTarget(f);
                   TypeText("12");
                   Pump();
                   Keys({VK_RETURN});
               }},
              PressDragRelease(
                  RAZPComboItemID(3),
                  [](Fixture& f) -> std::string {
                      CRAZPRibbonComboBox* pCombo = DYNAMIC_DOWNCAST(CRAZPRibbonComboBox, Ribbon(f).Target());
                      if (pCombo == nullptr || pCombo->GetCurSel() != 3)
                          return "the item under the release is not selected";
                      return PopupLeftOpen();
                  })});

NOTICE_CLASS(CRAZPRibbonColorButton, SenderFixture<Sender::Color>,
             {PressDragRelease(ID_COLOR,
                               [](Fixture& f) -> std::string {
                                   CRAZPRibbonColorButton* pColor =
                                       DYNAMIC_DOWNCAST(CRAZPRibbonColorButton, Ribbon(f).Target());
                                   if (pColor == nullptr || pColor->GetColor() != g_aim.color)
                                       return "the colour under the release was not chosen";
                                   return PopupLeftOpen();
                               }),
              {"choose a colour", [](Fixture& f) {
                  ClickTarget(f, 1, true);
                  CColorPopup* pPopup = dynamic_cast<CColorPopup*>(TargetPopup(f));
                  if (pPopup == nullptr)
                      return;
                  CRAZPColorBar& colorBar = pPopup->GetColorBar();
                  for (int i = 0; i < colorBar.GetCount(); i++) {
                      CColorButton* pCell = DYNAMIC_DOWNCAST(CColorButton, colorBar.GetButton(i));
                      if (pCell != nullptr && !pCell->IsTextButton() && !pCell->Rect().IsRectEmpty() &&
                          pCell->m_Color != RGB(0, 0, 255)) {
                          ClickAt(OnScreen(&colorBar, pCell->Rect().CenterPoint()));
                          return;
                      }
                  }
              }}});

std::string GallerySelected(Fixture& f)
{
    CRAZPRibbonIconGallery* pGallery = DYNAMIC_DOWNCAST(CRAZPRibbonIconGallery, Ribbon(f).Target());
    if (pGallery == nullptr || pGallery->GetSelected() != 1)
        return "the second icon is not selected";
    return PopupLeftOpen();
}

NOTICE_CLASS(CRAZPRibbonIconGallery, SenderFixture<Sender::Gallery>,
             {{"choose in the bar",
               [](Fixture& f) {
                   // The second image of the gallery's row.
                   CRAZPBaseRibbonElement* pGallery = Ribbon(f).Target();
                   const CRect rect = pGallery->GetRect();
                   for (CPoint pt(rect.left + 2, rect.CenterPoint().y); pt.x < rect.right; pt.x += 2) {
                       CRAZPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, pGallery->HitTest(pt));
                       if (pIcon != nullptr && pIcon->GetIndex() == 1) {
                           ClickAt(OnScreen(Ribbon(f).Bar(), pIcon->GetRect().CenterPoint()));
                           return;
                       }
                   }
               }},
              {"choose in its popup",
               [](Fixture& f) {
                   CRAZPRibbonIconGallery* pGallery = DYNAMIC_DOWNCAST(CRAZPRibbonIconGallery, Ribbon(f).Target());
                   if (pGallery == nullptr)
                       return;
                   pGallery->OnShowPopupMenu();
                   Pump();
                   ClickInPopup(TargetPopup(f), 0);
               },
               GallerySelected},
              PressDragRelease(0, GallerySelected)});

NOTICE_CLASS(CRAZPRibbonLaunchButton, SenderFixture<Sender::Launch>, {kClick});

NOTICE_CLASS(CRAZPRibbonDefaultPanelButton, SenderFixture<Sender::Collapsed>,
             {OpenAndChoose(ID_REPLACE), PressDragRelease(ID_REPLACE, RanCommand(ID_REPLACE))});

NOTICE_CLASS(CRAZPRibbonTab, SenderFixture<Sender::Tab>, {kDoubleClick});

NOTICE_CLASS(CRAZPRibbonQuickAccessBar, SenderFixture<Sender::QuickAccess>, {kClick});

NOTICE_CLASS(CRAZPRibbonQuickAccessCustomizeButton, SenderFixture<Sender::Customize>,
             {{"open its menu and choose", [](Fixture& f) { ClickTarget(f); }}});

NOTICE_CLASS(CRAZPRibbonMainButton, SenderFixture<Sender::MainItem>,
             {OpenAndChoose(ID_OPEN),
              OpenThenKeys("submenu by keys", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}),
              PressDragRelease(ID_OPEN, RanCommand(ID_OPEN))});

}  // namespace ORVISK_TEST_FILE
