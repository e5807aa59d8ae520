// Harness fixtures of the toolbars, menus and customization: the toolbar and
// its button kinds, popup menus, the menu bar, the chevron, a torn-off menu,
// the customize sheet's pages and the button image dialogs, each in a host
// frame whose commands and popup hooks are points.
#include "notice_harness.h"
#include "notice_popups.h"

#include <afxwin.h>

#include <algorithm>
#include <functional>

#include "RAZPActivePopupMenu.h"
#include "RAZPButtonAppearanceDlg.h"
#include "RAZPColorBar.h"
#include "RAZPColorMenuButton.h"
#include "RAZPCustomizeButton.h"
#include "RAZPCustomizePage.h"
#include "RAZPDropDownToolbar.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameWnd.h"
#include "RAZPImageEditDlg.h"
#include "RAZPKeyboardManager.h"
#include "RAZPKeyboardPage.h"
#include "RAZPMenuBar.h"
#include "RAZPMenuPage.h"
#include "RAZPOptionsPage.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarComboBoxButton.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPToolbarEditBoxButton.h"
#include "RAZPToolbarFontCombo.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolbarsPage.h"
#include "RAZPToolsPage.h"
#include "../../res/toolkit/customize_ids.h"
#include "../../res/toolkit/image_editor_ids.h"
#include "../../res/toolkit/toolbars_ids.h"
#include "../../res/toolkit/user_tools_ids.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsManager.h"
#include "dialog_catcher.h"
#include "framework_pump.h"
#include "input_helpers.h"
#include "poisoned_delete.h"
#include "toolbar_images.h"
#include "window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace notice_harness;
using namespace orvisk_test;

// The fixtures' commands; the host frame has handlers for them.
enum : UINT
{
    kCmdFirst = 40100,
    kCmdA = kCmdFirst,
    kCmdB,
    kCmdC,
    kCmdMenu,
    kCmdCombo,
    kCmdEdit,
    kCmdFont,
    kCmdColor,
    kCmdItem1,
    kCmdItem2,
    kCmdSub1,
    kCmdSub2,
    kCmdDrop1,
    kCmdDrop2,
    kCmdTool,
    kCmdLast = kCmdFirst + 99,
    kToolsEntry = 40300,
    kToolFirst = 40301,
    kToolLast = 40310,
};

const CRect kFrameRect(60, 60, 660, 460);

// Pumps as an application's loop does (a frame routes the keys of an open
// popup in its pre-translation) until the input sent last was handled and
// dwMs more have passed; nothing in a burst.
void Pump(DWORD dwMs = 0)
{
    if (!Burst())
        PumpUntilInputTaken(dwMs, [] { DispatchPendingPreTranslated(); });
}

// In a burst the click waits for what the input before it opened: a hand
// presses on what it sees.
void ClickAt(POINT pt, int nClicks = 1)
{
    Sync();
    MoveCursorTo(pt);
    Pump();
    ClickHere(nClicks);
    Pump(20);
}

void Keys(std::initializer_list<WORD> keys)
{
    TypeKeysAtOnce(keys);
    Pump(20);
}

// The centre of a button of a bar on the screen.
CPoint ButtonPoint(const CRAZPToolBar* pBar, const CRAZPToolbarButton* pButton)
{
    CRect rect = pButton->Rect();
    pBar->ClientToScreen(rect);
    return rect.CenterPoint();
}

// The centre of an item of a popup on the screen.
CPoint ItemPoint(CRAZPPopupMenu* pPopup, int iItem)
{
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    return ButtonPoint(pBar, pBar->GetButton(iItem));
}

// The open popup, NULL when none, or when the handler acted (the gesture
// then reads nothing more of what the fixture made).
CRAZPPopupMenu* ActivePopup()
{
    Sync();
    if (HandlerActed() || g_pActivePopupMenu == NULL || !::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
        return NULL;
    return g_pActivePopupMenu;
}

int IndexOfCommand(CRAZPPopupMenu* pPopup, UINT uiCmd)
{
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    for (int i = 0; pBar != NULL && i < pBar->GetCount(); i++)
        if (pBar->GetButton(i)->m_nID == uiCmd)
            return i;
    return -1;
}

// Where the item of a command lies in a menu button's popup on the screen,
// read from the popup opened as a program opens it and closed again; (0, 0)
// when it did not open.
CPoint MenuItemPoint(CRAZPToolbarMenuButton* pButton, CWnd* pParent, UINT uiCmd)
{
    CPoint pt(0, 0);
    Unrecorded([&] {
        if (!pButton->OpenPopupMenu(pParent) || pButton->GetPopupMenu() == NULL)
            return;
        const int iItem = IndexOfCommand(pButton->GetPopupMenu(), uiCmd);
        if (iItem >= 0)
            pt = ItemPoint(pButton->GetPopupMenu(), iItem);
        CloseOpenPopups();
    });
    return pt;
}

// A press on a drop-down at from, held while the mouse goes onto an item of
// what it dropped down at to, and released there, at the pace of the way.
void PressDragRelease(CPoint from, CPoint to)
{
    DragWithPace(from, to, GesturePace(), [](DWORD ms) { Pump(ms); });
    Pump(20);
}

// A menu of two commands and a submenu of two.
HMENU MakeMenu()
{
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenu(hSub, MF_STRING, kCmdSub1, _T("&First"));
    ::AppendMenu(hSub, MF_STRING, kCmdSub2, _T("&Second"));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, kCmdItem1, _T("&One"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hSub, _T("&More"));
    ::AppendMenu(hMenu, MF_STRING, kCmdItem2, _T("&Two"));
    return hMenu;
}

// A window that deletes itself with its window; a read of it once deleted
// faults.
template <class TWnd>
class SelfDeleting : public TWnd
{
public:
    void PostNcDestroy() override { delete this; }
};

template <class TWnd>
TWnd* NewGuarded()
{
    return new GuardedOnDelete<Hooked<SelfDeleting<TWnd>, TWnd>>;
}

// The host frame: its routed commands are points, the fixtures' commands
// have handlers, and its menu bar can be set.
class HostFrame : public NoticeFrame<CRAZPFrameWnd>
{
public:
    CRAZPFrameImpl& Impl() { return m_Impl; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        const BOOL bOurs = (nID >= kCmdFirst && nID <= kCmdLast) || (nID >= kToolFirst && nID <= kToolLast);
        if (bOurs && nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL)
        {
            ((CCmdUI*)pExtra)->Enable(TRUE);
            return TRUE;
        }
        if (bOurs && nCode == CN_COMMAND && pHandlerInfo != NULL)
            return TRUE;
        return NoticeFrame<CRAZPFrameWnd>::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// A host frame made for each run, and destroyed with what is left in it.
class FrameFixture : public Fixture
{
public:
    void Destroy() override
    {
        DestroyContents();
        while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
            g_pActivePopupMenu->SendMessage(WM_CLOSE);
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_pFrame = NULL;
        DispatchPending();
        g_pActivePopupMenu = NULL;
        CRAZPToolBar::SetCustomizeMode(FALSE);
        g_pToolbarCustomizeWnd = 0;
    }

protected:
    virtual void DestroyContents() {}
    bool MakeFrame(const CRect& rect = kFrameRect)
    {
        g_nAnimationType = 0;
        m_pFrame = new HostFrame;
        if (!m_pFrame->Create(NULL, _T("Notice host"), WS_POPUP | WS_BORDER | WS_VISIBLE, rect))
            return false;
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->RecalcLayout();
        owners = {m_pFrame->GetSafeHwnd()};
        Activate(m_pFrame->GetSafeHwnd());
        return true;
    }
    void Dock(CRAZPToolBar* pBar, DWORD dwDockBar = AFX_IDW_DOCKBAR_TOP)
    {
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(pBar, dwDockBar);
        m_pFrame->RecalcLayout();
        pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    void DestroyBar(CRAZPToolBar*& pBar)
    {
        if (pBar == NULL)
            return;
        if (::IsWindow(pBar->GetSafeHwnd()))
        {
            m_pFrame->RemoveControlBar(pBar);
            pBar->DestroyWindow();
        }
        pBar = NULL;
    }

    HostFrame* m_pFrame = NULL;
};

// One bar made whole in the frame: DeleteSender destroys it; RebuildHolder
// makes it again.
class OneBarFixture : public FrameFixture
{
public:
    bool Build() override
    {
        if (!MakeFrame())
            return false;
        MakeBar();
        Pump(10);
        return m_pOneBar != NULL;
    }
    void DeleteSender() override { DestroyOneBar(); }
    void RebuildHolder() override
    {
        DestroyOneBar();
        MakeBar();
    }

protected:
    // Makes the bar and sets m_pOneBar, which stays NULL when it fails.
    virtual void MakeBar() = 0;
    virtual void DestroyOneBar() { DestroyBar(m_pOneBar); }
    void DestroyContents() override { DestroyOneBar(); }

    CRAZPToolBar* m_pOneBar = NULL;
};

// A text button of a command.
CRAZPToolbarButton* TextButton(UINT uiCmd, LPCTSTR lpszText)
{
    CRAZPToolbarButton* pButton = new GuardedOnDelete<Hooked<CRAZPToolbarButton>>(uiCmd, -1, lpszText);
    pButton->m_bShowText = TRUE;
    pButton->m_bShowImage = FALSE;
    return pButton;
}

// ---------------------------------------------------------------------------
// Toolbars and their button kinds
// ---------------------------------------------------------------------------

// One docked bar of buttons. The sender is the bar, or its first button of
// one class: DeleteSender takes that button off the bar and deletes it (or
// destroys the bar); RebuildHolder empties the bar and fills it anew (or
// destroys the bar and makes it again).
class BarFixture : public FrameFixture
{
public:
    bool Build() override
    {
        if (!MakeFrame())
            return false;
        MakeBar();
        Pump(10);
        return m_pBar != NULL && Sender() != NULL;
    }
    void DeleteSender() override
    {
        if (m_bBarIsSender)
        {
            DestroyBar(m_pBar);
            return;
        }
        const int iIndex = m_pBar != NULL ? m_pBar->ButtonToIndex(Sender()) : -1;
        if (iIndex >= 0)
        {
            m_pBar->RemoveButton(iIndex);
            m_pBar->AdjustLayout();
        }
    }
    void RebuildHolder() override
    {
        if (m_pBar == NULL)
            return;
        if (m_bBarIsSender)
        {
            DestroyBar(m_pBar);
            MakeBar();
            return;
        }
        m_pBar->RemoveAllButtons();
        Fill(m_pBar);
        m_pBar->AdjustLayout();
    }
    // The sender button (the first button of the class under test).
    CRAZPToolbarButton* Sender() const
    {
        for (int i = 0; m_pBar != NULL && i < m_pBar->GetCount(); i++)
            if (m_pBar->GetButton(i)->GetRuntimeClass() == m_pSenderClass)
                return m_pBar->GetButton(i);
        return NULL;
    }
    CPoint SenderPoint() const { return ButtonPoint(m_pBar, Sender()); }
    CRAZPToolBar* Bar() const { return m_pBar; }

protected:
    BarFixture(CRuntimeClass* pSenderClass, BOOL bBarIsSender = FALSE)
        : m_pSenderClass(pSenderClass), m_bBarIsSender(bBarIsSender)
    {
    }
    virtual void Fill(CRAZPToolBar* pBar) = 0;
    void DestroyContents() override { DestroyBar(m_pBar); }
    void MakeBar()
    {
        m_pBar = NewGuarded<CRAZPToolBar>();
        if (!m_pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE801))
        {
            m_pBar = NULL;
            return;
        }
        Fill(m_pBar);
        Dock(m_pBar);
    }

    CRuntimeClass* m_pSenderClass;
    BOOL m_bBarIsSender;
    CRAZPToolBar* m_pBar = NULL;
};

// Plain text buttons of three commands.
class PlainButtonsFixture : public BarFixture
{
public:
    PlainButtonsFixture() : BarFixture(RUNTIME_CLASS(CRAZPToolbarButton)) {}

protected:
    PlainButtonsFixture(BOOL bBarIsSender) : BarFixture(RUNTIME_CLASS(CRAZPToolbarButton), bBarIsSender) {}
    void Fill(CRAZPToolBar* pBar) override
    {
        pBar->InsertButton(*TextButton(kCmdA, _T("Alpha")));
        pBar->InsertButton(*TextButton(kCmdB, _T("Beta")));
        pBar->InsertButton(*TextButton(kCmdC, _T("Gamma")));
    }
};

class ToolBarFixture : public PlainButtonsFixture
{
public:
    ToolBarFixture() : PlainButtonsFixture(TRUE) {}
};

// Clicks the sender button nClicks times.
GestureFn ClickSender(int nClicks)
{
    return [nClicks](Fixture& f) {
        const CPoint pt = static_cast<BarFixture&>(f).SenderPoint();
        ClickAt(pt, nClicks);
        Pump(20);
    };
}

NOTICE_CLASS(CRAZPToolBar, ToolBarFixture,
             {{"click a button", ClickSender(1)}, {"double click a button", ClickSender(2)}});

NOTICE_CLASS(CRAZPToolbarButton, PlainButtonsFixture,
             {{"click", ClickSender(1)}, {"double click", ClickSender(2)}});

// A menu button of a command-less menu and a plain button beside it.
class MenuButtonFixture : public BarFixture
{
public:
    MenuButtonFixture() : BarFixture(RUNTIME_CLASS(CRAZPToolbarMenuButton)) {}

protected:
    void Fill(CRAZPToolBar* pBar) override
    {
        pBar->InsertButton(*TextButton(kCmdA, _T("Alpha")));
        HMENU hMenu = MakeMenu();
        CRAZPToolbarMenuButton* pMenu = new GuardedOnDelete<Hooked<CRAZPToolbarMenuButton>>(0, hMenu, -1, _T("&Menu"));
        ::DestroyMenu(hMenu);
        pMenu->m_bShowText = TRUE;
        pBar->InsertButton(*pMenu);
    }
};

NOTICE_CLASS(CRAZPToolbarMenuButton, MenuButtonFixture,
             {{"click opens the menu, a click chooses an item",
               [](Fixture& f) {
                   ClickAt(static_cast<BarFixture&>(f).SenderPoint());
                   CRAZPPopupMenu* pPopup = ActivePopup();
                   if (pPopup == NULL)
                       return;
                   const CPoint pt = ItemPoint(pPopup, IndexOfCommand(pPopup, kCmdItem2));
                   ClickAt(pt);
               }},
              {"click opens the menu, Down and Enter choose",
               [](Fixture& f) {
                   ClickAt(static_cast<BarFixture&>(f).SenderPoint());
                   Keys({VK_DOWN, VK_RETURN});
               }},
              {"click opens the menu, Escape closes it",
               [](Fixture& f) {
                   ClickAt(static_cast<BarFixture&>(f).SenderPoint());
                   Keys({VK_ESCAPE});
               }},
              {"click opens the menu, a second click closes it",
               [](Fixture& f) {
                   const CPoint pt = static_cast<BarFixture&>(f).SenderPoint();
                   ClickAt(pt);
                   // A second click, not the second half of a double click,
                   // however soon the way brings it: it lands outside the
                   // first one's double-click rectangle, on the button still.
                   ClickAt(pt + CPoint(::GetSystemMetrics(SM_CXDOUBLECLK) + 1, 0));
               }},
              {"press on the button, drag onto an item, release",
               [](Fixture& f) {
                   BarFixture& fx = static_cast<BarFixture&>(f);
                   const CPoint ptItem =
                       MenuItemPoint((CRAZPToolbarMenuButton*)fx.Sender(), fx.Bar(), kCmdItem2);
                   PressDragRelease(fx.SenderPoint(), ptItem);
               },
               RanCommand(kCmdItem2)}});

// A combo box button with an edit part and three items.
class ComboFixture : public BarFixture
{
public:
    ComboFixture() : BarFixture(RUNTIME_CLASS(CRAZPToolbarComboBoxButton)) {}
    CRAZPToolbarComboBoxButton* Combo() const { return (CRAZPToolbarComboBoxButton*)Sender(); }

protected:
    void Fill(CRAZPToolBar* pBar) override
    {
        CRAZPToolbarComboBoxButton* pCombo =
            new GuardedOnDelete<Hooked<CRAZPToolbarComboBoxButton>>(kCmdCombo, -1, CBS_DROPDOWN, 120);
        for (LPCTSTR psz : {_T("100%"), _T("150%"), _T("200%")})
            pCombo->AddItem(psz);
        pBar->InsertButton(*pCombo);
        pBar->InsertButton(*TextButton(kCmdA, _T("Alpha")));
    }
};

// The drop button of a combo button, on the screen.
CPoint DropButtonPoint(CRAZPToolBar* pBar, CRAZPToolbarComboBoxButton* pCombo)
{
    CRect rect = pCombo->m_rectButton;
    pBar->ClientToScreen(rect);
    return rect.CenterPoint();
}

// Where an item of a combo button's list lies on the screen, read from the
// list dropped down as a program drops it and closed again; (0, 0) when it
// did not drop.
CPoint ComboItemPoint(CRAZPToolbarComboBoxButton* pCombo, int iItem)
{
    CPoint pt(0, 0);
    Unrecorded([&] {
        CComboBox* pBox = pCombo->GetComboBox();
        COMBOBOXINFO info = {};
        info.cbSize = sizeof(info);
        if (pBox == NULL || !::GetComboBoxInfo(pBox->GetSafeHwnd(), &info) || info.hwndList == NULL)
            return;
        pBox->ShowDropDown(TRUE);
        DispatchPending();
        RECT rect = {};
        if (::SendMessage(info.hwndList, LB_GETITEMRECT, (WPARAM)iItem, (LPARAM)&rect) != LB_ERR)
        {
            pt = CRect(rect).CenterPoint();
            ::ClientToScreen(info.hwndList, &pt);
        }
        pBox->ShowDropDown(FALSE);
        DispatchPending();
    });
    return pt;
}

// The check of a choice in a combo button's list: the item is selected and
// the list closed.
CheckFn ChoseComboItem(int iItem)
{
    return [iItem](Fixture& f) -> std::string {
        CRAZPToolbarComboBoxButton* pCombo = (CRAZPToolbarComboBoxButton*)static_cast<BarFixture&>(f).Sender();
        if (pCombo == NULL || pCombo->GetComboBox() == NULL)
            return "the combo is gone";
        if (pCombo->GetComboBox()->GetDroppedState())
            return "the list is still dropped down";
        if (pCombo->GetComboBox()->GetCurSel() != iItem)
            return "item " + std::to_string(pCombo->GetComboBox()->GetCurSel()) + " selected, not " +
                   std::to_string(iItem);
        return std::string();
    };
}

// A press on a combo button's drop button dragged onto an item of its list
// and released there.
GestureFn PressDropDragOntoItem(int iItem)
{
    return [iItem](Fixture& f) {
        BarFixture& fx = static_cast<BarFixture&>(f);
        CRAZPToolbarComboBoxButton* pCombo = (CRAZPToolbarComboBoxButton*)fx.Sender();
        const CPoint ptItem = ComboItemPoint(pCombo, iItem);
        PressDragRelease(DropButtonPoint(fx.Bar(), pCombo), ptItem);
    };
}

const char* const kComboBurstFault = "in one burst through the X server the release selects no item, or another "
                                     "one, than the item under it (paced, both ways choose it)";

NOTICE_CLASS(CRAZPToolbarComboBoxButton, ComboFixture,
             {{"press on the drop button, drag onto an item, release", PressDropDragOntoItem(2),
               ChoseComboItem(2), nullptr, kComboBurstFault},
              {"drop down and choose an item",
               [](Fixture& f) {
                   ComboFixture& fx = static_cast<ComboFixture&>(f);
                   const CPoint ptDrop = DropButtonPoint(fx.Bar(), fx.Combo());
                   const CRect rectCombo = fx.Combo()->m_rectCombo;
                   CPoint ptItem(ptDrop.x - 30, ptDrop.y + rectCombo.Height() + 20);
                   ClickAt(ptDrop);
                   ClickAt(ptItem);
               }},
              {"type and Enter", [](Fixture& f) {
                   ComboFixture& fx = static_cast<ComboFixture&>(f);
                   CRect rect = fx.Combo()->m_rectCombo;
                   fx.Bar()->ClientToScreen(rect);
                   ClickAt(CPoint(rect.left + 10, rect.CenterPoint().y));
                   Keys({'4', '0', VK_RETURN});
               }}});

// An edit box button.
class EditFixture : public BarFixture
{
public:
    EditFixture() : BarFixture(RUNTIME_CLASS(CRAZPToolbarEditBoxButton)) {}

protected:
    void Fill(CRAZPToolBar* pBar) override
    {
        CRAZPToolbarEditBoxButton* pEdit = new GuardedOnDelete<Hooked<CRAZPToolbarEditBoxButton>>;
        pEdit->m_nID = kCmdEdit;
        pEdit->m_iWidth = 120;
        pBar->InsertButton(*pEdit);
        pBar->InsertButton(*TextButton(kCmdA, _T("Alpha")));
    }
};

NOTICE_CLASS(CRAZPToolbarEditBoxButton, EditFixture, {{"type and Enter", [](Fixture& f) {
                                                         ClickAt(static_cast<BarFixture&>(f).SenderPoint());
                                                         Keys({'A', 'B', VK_RETURN});
                                                     }}});

// A font combo.
class FontComboFixture : public BarFixture
{
public:
    FontComboFixture() : BarFixture(RUNTIME_CLASS(CRAZPToolbarFontCombo)) {}
    CRAZPToolbarComboBoxButton* Combo() const { return (CRAZPToolbarComboBoxButton*)Sender(); }

protected:
    void Fill(CRAZPToolBar* pBar) override
    {
        pBar->InsertButton(*new GuardedOnDelete<Hooked<CRAZPToolbarFontCombo>>(
            kCmdFont, -1, TRUETYPE_FONTTYPE | RASTER_FONTTYPE | DEVICE_FONTTYPE, DEFAULT_CHARSET, CBS_DROPDOWN, 150));
        pBar->InsertButton(*TextButton(kCmdA, _T("Alpha")));
    }
};

NOTICE_CLASS(CRAZPToolbarFontCombo, FontComboFixture,
             {{"drop down and choose a font",
               [](Fixture& f) {
                   FontComboFixture& fx = static_cast<FontComboFixture&>(f);
                   const CPoint ptDrop = DropButtonPoint(fx.Bar(), fx.Combo());
                   const int cy = fx.Combo()->m_rectCombo.Height();
                   ClickAt(ptDrop);
                   ClickAt(CPoint(ptDrop.x - 40, ptDrop.y + cy + 30));
               }},
              {"press on the drop button, drag onto a font, release", PressDropDragOntoItem(2), ChoseComboItem(2),
               nullptr, kComboBurstFault}});

// A colour menu button with the standard colours.
class ColorButtonFixture : public BarFixture
{
public:
    ColorButtonFixture() : BarFixture(RUNTIME_CLASS(CRAZPColorMenuButton)) {}
    CPoint ArrowPoint() const
    {
        CRAZPToolbarMenuButton* pButton = (CRAZPToolbarMenuButton*)Sender();
        CRect rect = pButton->m_rectArrow.IsRectEmpty() ? pButton->m_rect : pButton->m_rectArrow;
        m_pBar->ClientToScreen(rect);
        return rect.CenterPoint();
    }

protected:
    void Fill(CRAZPToolBar* pBar) override
    {
        CArray<COLORREF, COLORREF> colors;
        CRAZPColorBar::InitColors(NULL, colors);
        CRAZPColorMenuButton* pColor = new GuardedOnDelete<Hooked<CRAZPColorMenuButton>>;
        pColor->m_nID = kCmdColor;
        pColor->m_bShowText = TRUE;
        pColor->m_strText = _T("Colour");
        pColor->SetColors(colors);
        pColor->EnableAutomaticButton(_T("Automatic"), RGB(0, 0, 0));
        pColor->EnableDocumentColors(_T("Document"));
        pBar->InsertButton(*pColor);
        pBar->InsertButton(*TextButton(kCmdA, _T("Alpha")));
    }
};

// A colour cell of a colour popup other than the current colour: its point
// on the screen and its colour.
struct ColorCell
{
    CPoint pt = CPoint(0, 0);
    COLORREF color = (COLORREF)-1;
};

ColorCell OtherColorCell(CRAZPColorBar* pColors, COLORREF colorNow)
{
    ColorCell cell;
    for (int i = 0; pColors != NULL && i < pColors->GetCount(); i++)
    {
        CColorButton* pCell = DYNAMIC_DOWNCAST(CColorButton, pColors->GetButton(i));
        if (pCell != NULL && !pCell->IsTextButton() && !pCell->Rect().IsRectEmpty() && pCell->m_Color != colorNow &&
            pCell->m_Color != (COLORREF)-1)
        {
            cell.pt = ButtonPoint(pColors, pCell);
            cell.color = pCell->m_Color;
            return cell;
        }
    }
    return cell;
}

// The colour chosen by the drag, for the check.
COLORREF g_colorAimed = (COLORREF)-1;

NOTICE_CLASS(CRAZPColorMenuButton, ColorButtonFixture,
             {{"open the popup and click a colour",
               [](Fixture& f) {
                   ClickAt(static_cast<ColorButtonFixture&>(f).ArrowPoint());
                   CRAZPPopupMenu* pPopup = ActivePopup();
                   CRAZPPopupMenuBar* pBar = pPopup != NULL ? pPopup->GetMenuBar() : NULL;
                   if (pBar == NULL || pBar->GetCount() < 3)
                       return;
                   ClickAt(ButtonPoint(pBar, pBar->GetButton(2)));
               }},
              {"press on the button, drag onto a colour, release",
               [](Fixture& f) {
                   ColorButtonFixture& fx = static_cast<ColorButtonFixture&>(f);
                   CRAZPColorMenuButton* pButton = (CRAZPColorMenuButton*)fx.Sender();
                   ColorCell cell;
                   Unrecorded([&] {
                       if (!pButton->OpenPopupMenu(fx.Bar()) || pButton->GetPopupMenu() == NULL)
                           return;
                       cell = OtherColorCell(DYNAMIC_DOWNCAST(CRAZPColorBar, pButton->GetPopupMenu()->GetMenuBar()),
                                             pButton->GetColor());
                       CloseOpenPopups();
                   });
                   g_colorAimed = cell.color;
                   PressDragRelease(fx.ArrowPoint(), cell.pt);
               },
               [](Fixture& f) -> std::string {
                   CRAZPColorMenuButton* pButton =
                       (CRAZPColorMenuButton*)static_cast<ColorButtonFixture&>(f).Sender();
                   if (pButton == NULL || pButton->GetColor() != g_colorAimed)
                       return "the colour was not chosen";
                   return PopupLeftOpen();
               }}});

// A drop-down button whose carried bar has two commands.
class DropDownFixture : public BarFixture
{
public:
    DropDownFixture() : BarFixture(RUNTIME_CLASS(CRAZPDropDownToolbarButton)) {}
    // The frame the carried bar dropped down in; NULL when none.
    CRAZPDropDownFrame* DroppedFrame() const
    {
        CRAZPDropDownToolbarButton* pButton = (CRAZPDropDownToolbarButton*)Sender();
        return pButton != NULL ? CRAZPDropDownFrame::FindFrameOf(pButton->GetToolBar()) : NULL;
    }

protected:
    void Fill(CRAZPToolBar* pBar) override
    {
        if (m_pCarried == NULL)
        {
            m_pCarried = NewGuarded<CRAZPDropDownToolBar>();
            if (!m_pCarried->Create(m_pFrame, WS_CHILD | CBRS_ALIGN_TOP, 0xE802))
                return;
            m_pCarried->InsertButton(*TextButton(kCmdDrop1, _T("One")));
            m_pCarried->InsertButton(*TextButton(kCmdDrop2, _T("Two")));
        }
        pBar->InsertButton(*TextButton(kCmdA, _T("Alpha")));
        pBar->InsertButton(*new GuardedOnDelete<Hooked<CRAZPDropDownToolbarButton>>(_T("Tools"), m_pCarried));
    }
    void DestroyContents() override
    {
        BarFixture::DestroyContents();
        if (m_pCarried != NULL && ::IsWindow(m_pCarried->GetSafeHwnd()))
            m_pCarried->DestroyWindow();
        m_pCarried = NULL;
    }
    CRAZPDropDownToolBar* m_pCarried = NULL;
};

NOTICE_CLASS(CRAZPDropDownToolbarButton, DropDownFixture,
             {{"quick click runs the default command", ClickSender(1)},
              {"press and hold drops the bar down, a release on it chooses",
               [](Fixture& f) {
                   const CPoint pt = static_cast<BarFixture&>(f).SenderPoint();
                   MoveCursorTo(pt);
                   Pump();
                   SendMouse(MOUSEEVENTF_LEFTDOWN);
                   Hold(CRAZPDropDownToolbarButton::m_uiShowBarDelay + 200);
                   CRAZPDropDownFrame* pFrame = HandlerActed() ? NULL : static_cast<DropDownFixture&>(f).DroppedFrame();
                   CPoint ptItem = pt;
                   if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
                   {
                       CRect rect;
                       pFrame->GetWindowRect(rect);
                       ptItem = CPoint(rect.left + 12, rect.top + 12);
                   }
                   MovePressed({ptItem}, GesturePace(), [](DWORD ms) { Pump(ms); }, true);
                   Pump(20);
               },
               [](Fixture& f) -> std::string {
                   if (!Reached("command " + std::to_string(kCmdDrop1)))
                       return "the command of the item under the release did not run";
                   return static_cast<DropDownFixture&>(f).DroppedFrame() != NULL ? "the bar is still dropped down"
                                                                                  : "";
               }}});

// A free-standing colour bar docked in the frame.
class ColorBarFixture : public OneBarFixture
{
public:
    CPoint CellPoint(int i) const { return ButtonPoint(m_pOneBar, m_pOneBar->GetButton(i)); }

private:
    void MakeBar() override
    {
        CRAZPColorBar* pBar = NewGuarded<CRAZPColorBar>();
        pBar->SetCommandID(kCmdColor);
        if (!pBar->CreatePaletteBar(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE803))
            return;
        m_pOneBar = pBar;
        Dock(m_pOneBar);
    }
};

NOTICE_CLASS(CRAZPColorBar, ColorBarFixture, {{"click a colour", [](Fixture& f) {
                                                  ClickAt(static_cast<ColorBarFixture&>(f).CellPoint(3));
                                              }}});

// A bar narrowed so that its chevron holds buttons; the sender is the
// chevron: DeleteSender takes it away, RebuildHolder refills the bar.
class ChevronFixture : public BarFixture
{
public:
    ChevronFixture() : BarFixture(RUNTIME_CLASS(CCustomizeButton)) {}
    bool Build() override
    {
        if (!MakeFrame(CRect(kFrameRect.left, kFrameRect.top, kFrameRect.left + 150, kFrameRect.bottom)))
            return false;
        MakeBar();
        Pump(10);
        return m_pBar != NULL && Sender() != NULL;
    }
    void DeleteSender() override
    {
        if (m_pBar != NULL)
            m_pBar->EnableCustomizeButton(FALSE, -1, _T(""));
    }

protected:
    void Fill(CRAZPToolBar* pBar) override
    {
        for (UINT uiCmd : {kCmdA, kCmdB, kCmdC, kCmdItem1, kCmdItem2})
            pBar->InsertButton(*TextButton(uiCmd, _T("Command")));
        pBar->EnableCustomizeButton(TRUE, -1, _T("Customize..."));
    }
};

NOTICE_CLASS(CCustomizeButton, ChevronFixture,
             {{"click the chevron and choose a hidden button",
               [](Fixture& f) {
                   ClickAt(static_cast<BarFixture&>(f).SenderPoint());
                   CRAZPPopupMenu* pPopup = ActivePopup();
                   if (pPopup == NULL || pPopup->GetMenuBar() == NULL || pPopup->GetMenuBar()->GetCount() == 0)
                       return;
                   ClickAt(ItemPoint(pPopup, 0));
               }},
              // The last button, kCmdItem2, is one the narrow bar hides.
              {"press on the chevron, drag onto a hidden button, release",
               [](Fixture& f) {
                   BarFixture& fx = static_cast<BarFixture&>(f);
                   const CPoint ptItem = MenuItemPoint((CRAZPToolbarMenuButton*)fx.Sender(), fx.Bar(), kCmdItem2);
                   PressDragRelease(fx.SenderPoint(), ptItem);
               },
               RanCommand(kCmdItem2)}});

// ---------------------------------------------------------------------------
// Popup menus
// ---------------------------------------------------------------------------

// A popup of the frame (its commands go to the frame). DeleteSender closes
// and deletes it; RebuildHolder fills its bar anew.
class PopupFixture : public FrameFixture
{
public:
    bool Build() override
    {
        if (!MakeFrame())
            return false;
        m_pPopup = new Hooked<CRAZPPopupMenu>;
        if (!m_pPopup->Create(m_pFrame, kFrameRect.left + 150, kFrameRect.top + 100, MakeMenu(), FALSE, TRUE))
        {
            m_pPopup = NULL;
            return false;
        }
        m_hwndPopup = m_pPopup->GetSafeHwnd();
        Pump(10);
        return true;
    }
    void DeleteSender() override
    {
        if (Live())
            m_pPopup->DestroyWindow();
    }
    void RebuildHolder() override
    {
        if (!Live())
            return;
        HMENU hMenu = MakeMenu();
        m_pPopup->GetMenuBar()->ImportFromMenu(hMenu, TRUE);
        ::DestroyMenu(hMenu);
        m_pPopup->RecalcLayout();
    }
    CPoint ItemOf(UINT uiCmd) const { return ItemPoint(m_pPopup, IndexOfCommand(m_pPopup, uiCmd)); }
    // Whether the popup is open, and its submenu.
    bool Open() const { return Live(); }
    bool SubmenuOpen() const
    {
        const int iMore = Live() ? IndexOfCommand(m_pPopup, (UINT)-1) : -1;
        CRAZPToolbarMenuButton* pMore =
            iMore >= 0 ? DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, m_pPopup->GetMenuBar()->GetButton(iMore)) : NULL;
        return pMore != NULL && pMore->GetPopupMenu() != NULL;
    }

private:
    bool Live() const
    {
        return m_hwndPopup != NULL && ::IsWindow(m_hwndPopup) && CWnd::FromHandlePermanent(m_hwndPopup) == m_pPopup;
    }
    CRAZPPopupMenu* m_pPopup = NULL;
    HWND m_hwndPopup = NULL;
};

NOTICE_CLASS(CRAZPPopupMenu, PopupFixture,
             {{"click an item",
               [](Fixture& f) { ClickAt(static_cast<PopupFixture&>(f).ItemOf(kCmdItem2)); }},
              {"Down, Down and Enter", [](Fixture&) { Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}); }},
              {"Escape", [](Fixture&) { Keys({VK_ESCAPE}); }},
              {"Right opens the submenu, Enter chooses", [](Fixture&) {
                   Keys({VK_DOWN, VK_DOWN});
                   Keys({VK_RIGHT});
                   Keys({VK_RETURN});
               }},
              {"rest on the submenu item, then on another: the delay closes the submenu",
               [](Fixture& f) {
                   PopupFixture& fx = static_cast<PopupFixture&>(f);
                   const CPoint ptMore = fx.ItemOf((UINT)-1);
                   const CPoint ptTwo = fx.ItemOf(kCmdItem2);
                   MoveCursorTo(CPoint(ptMore.x - 3, ptMore.y));
                   Pump();
                   MoveCursorTo(ptMore);
                   Hold(g_nMenuShowDelay + 200);
                   MoveCursorTo(CPoint(ptTwo.x - 3, ptTwo.y));
                   Pump();
                   MoveCursorTo(ptTwo);
                   Hold(g_nMenuShowDelay + 200);
               },
               [](Fixture& f) -> std::string {
                   PopupFixture& fx = static_cast<PopupFixture&>(f);
                   if (!fx.Open())
                       return "the popup closed";
                   return fx.SubmenuOpen() ? "the submenu is still open" : "";
               }},
              {"rest on the submenu, click its item", [](Fixture& f) {
                   PopupFixture& fx = static_cast<PopupFixture&>(f);
                   const CPoint ptMore = fx.ItemOf((UINT)-1);
                   // Two moves: the first one after the popup appeared may
                   // count as the system's.
                   MoveCursorTo(CPoint(ptMore.x - 3, ptMore.y));
                   Pump();
                   MoveCursorTo(ptMore);
                   Hold(g_nMenuShowDelay + 200);
                   CRAZPPopupMenu* pSub = ActivePopup();
                   if (pSub == NULL || IndexOfCommand(pSub, kCmdSub2) < 0)
                       return;
                   const CPoint ptItem = ItemPoint(pSub, IndexOfCommand(pSub, kCmdSub2));
                   MoveCursorTo(CPoint(ptMore.x + 20, ptMore.y));
                   Pump();
                   ClickAt(ptItem);
               }}});

// ---------------------------------------------------------------------------
// The menu bar
// ---------------------------------------------------------------------------

// A menu of two titles.
HMENU MakeMainMenu()
{
    HMENU hMain = ::CreateMenu();
    ::AppendMenu(hMain, MF_POPUP, (UINT_PTR)MakeMenu(), _T("&File"));
    HMENU hEdit = ::CreatePopupMenu();
    ::AppendMenu(hEdit, MF_STRING, kCmdA, _T("&Undo"));
    ::AppendMenu(hEdit, MF_STRING, kCmdB, _T("&Redo"));
    ::AppendMenu(hMain, MF_POPUP, (UINT_PTR)hEdit, _T("&Edit"));
    return hMain;
}

// The frame's menu bar. DeleteSender destroys it; RebuildHolder shows a
// menu on it anew.
class MenuBarFixture : public FrameFixture
{
public:
    bool Build() override
    {
        if (!MakeFrame())
            return false;
        m_hMenu = MakeMainMenu();
        MakeBar();
        Pump(10);
        return m_pBar != NULL;
    }
    void DeleteSender() override
    {
        CRAZPToolBar* pBar = m_pBar;
        DestroyBar(pBar);
        m_pBar = NULL;
    }
    void RebuildHolder() override
    {
        if (m_pBar != NULL)
            m_pBar->CreateFromMenu(m_hMenu, TRUE, TRUE);
    }
    CPoint TitlePoint(int i) const { return ButtonPoint(m_pBar, m_pBar->GetButton(i)); }
    // Where an item of a title's menu lies on the screen.
    CPoint ItemOfTitle(int i, UINT uiCmd) const
    {
        CRAZPToolbarMenuButton* pTitle = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, m_pBar->GetButton(i));
        return pTitle != NULL ? MenuItemPoint(pTitle, m_pBar, uiCmd) : CPoint(0, 0);
    }

private:
    void MakeBar()
    {
        m_pBar = NewGuarded<CRAZPMenuBar>();
        if (!m_pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE804))
        {
            m_pBar = NULL;
            return;
        }
        m_pFrame->Impl().SetMenuBar(m_pBar);
        m_pBar->CreateFromMenu(m_hMenu, TRUE, TRUE);
        Dock(m_pBar);
    }
    void DestroyContents() override
    {
        DeleteSender();
        if (m_hMenu != NULL)
            ::DestroyMenu(m_hMenu);
        m_hMenu = NULL;
    }
    CRAZPMenuBar* m_pBar = NULL;
    HMENU m_hMenu = NULL;
};

NOTICE_CLASS(CRAZPMenuBar, MenuBarFixture,
             {{"click a title and an item",
               [](Fixture& f) {
                   ClickAt(static_cast<MenuBarFixture&>(f).TitlePoint(0));
                   CRAZPPopupMenu* pPopup = ActivePopup();
                   if (pPopup != NULL && IndexOfCommand(pPopup, kCmdItem1) >= 0)
                       ClickAt(ItemPoint(pPopup, IndexOfCommand(pPopup, kCmdItem1)));
               }},
              {"Alt and a letter, then Enter",
               [](Fixture&) {
                   SendKey(VK_MENU, true);
                   Keys({'F'});
                   SendKey(VK_MENU, false);
                   Pump(20);
                   Keys({VK_RETURN});
               },
               nullptr,
               "run after another gesture in the same program, the menu bar's host frame cannot be made "
               "(its CreateWindowEx fails with ERROR_INVALID_HANDLE) and no later frame can; as a program's "
               "first gesture it passes, its three ways agreeing"},
              {"press on a title, drag onto an item and release",
               [](Fixture& f) {
                   MenuBarFixture& fx = static_cast<MenuBarFixture&>(f);
                   const CPoint ptItem = fx.ItemOfTitle(1, kCmdB);
                   PressDragRelease(fx.TitlePoint(1), ptItem);
               },
               RanCommand(kCmdB)}});

// ---------------------------------------------------------------------------
// A torn-off menu
// ---------------------------------------------------------------------------

// The bar that tearing a menu off makes (a command, a submenu and a
// command), docked. DeleteSender destroys it; RebuildHolder makes it again.
class TornOffFixture : public OneBarFixture
{
public:
    CPoint ButtonOf(int i) const { return ButtonPoint(m_pOneBar, m_pOneBar->GetButton(i)); }

private:
    void MakeBar() override
    {
        CRAZPPopupMenu* pPopup = new Hooked<CRAZPPopupMenu>;
        if (!pPopup->Create(m_pFrame, kFrameRect.left + 300, kFrameRect.top + 200, MakeMenu(), FALSE, TRUE))
            return;
        m_pOneBar = pPopup->CreateTearOffBar(m_pFrame, 0xE805, _T("Torn off"));
        pPopup->SendMessage(WM_CLOSE);
        if (m_pOneBar != NULL)
            Dock(m_pOneBar);
    }
    // The bar is the toolkit's own object, made with new.
    void DestroyOneBar() override
    {
        CRAZPToolBar* pBar = m_pOneBar;
        m_pOneBar = NULL;
        if (pBar == NULL || !::IsWindow(pBar->GetSafeHwnd()))
            return;
        m_pFrame->RemoveControlBar(pBar);
        pBar->DestroyWindow();
        if (CRAZPBaseControlBar::IsLiveBarObject(pBar))
            delete pBar;
    }
};

NOTICE_CLASS(CRAZPToolBar (torn off), TornOffFixture,
             {{"click a command", [](Fixture& f) { ClickAt(static_cast<TornOffFixture&>(f).ButtonOf(0)); }},
              {"open the submenu and choose", [](Fixture& f) {
                   ClickAt(static_cast<TornOffFixture&>(f).ButtonOf(1));
                   CRAZPPopupMenu* pPopup = ActivePopup();
                   if (pPopup != NULL && IndexOfCommand(pPopup, kCmdSub1) >= 0)
                       ClickAt(ItemPoint(pPopup, IndexOfCommand(pPopup, kCmdSub1)));
               }}});

// ---------------------------------------------------------------------------
// The customize sheet
// ---------------------------------------------------------------------------

// The centre of a window on the screen.
CPoint CenterOf(const CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return rect.CenterPoint();
}

// The centre of an item of a list box on the screen.
CPoint ListItemPoint(const CListBox& list, int iItem)
{
    CRect rect;
    list.GetItemRect(iItem, rect);
    list.ClientToScreen(rect);
    return rect.CenterPoint();
}

// The customize sheet over a frame with a menu bar, a toolbar of a resource
// and a user toolbar, with the keyboard and user-tools managers and an
// accelerator table, opened on one page. The sheet's and the page's
// received notices are points too. DeleteSender closes the sheet (which
// deletes it and its pages); RebuildHolder closes it and opens it again on
// the same page.
class SheetFixture : public FrameFixture
{
public:
    bool Build() override
    {
        if (!MakeFrame())
            return false;
        m_pKeyboardManager = new CRAZPKeyboardManager;
        g_pKeyboardManager = m_pKeyboardManager;
        m_pToolsManager = new CRAZPUserToolsManager(kToolsEntry, kToolFirst, kToolLast, NULL, NULL, NULL,
                                                    IDR_RAZP_TOOLS_ARGUMENTS_MENU, IDR_RAZP_TOOLS_INITIAL_DIR_MENU);
        for (LPCTSTR psz : {_T("First tool"), _T("Second tool")})
            if (CRAZPUserTool* pTool = m_pToolsManager->CreateNewTool())
                pTool->m_strLabel = psz;
        ACCEL accel[] = {{FVIRTKEY | FCONTROL, 'N', (WORD)kCmdItem1}, {FVIRTKEY, VK_F5, (WORD)kCmdA}};
        m_pFrame->m_hAccelTable = ::CreateAcceleratorTable(accel, 2);
        m_pFrame->Impl().SetUserToolbarRange(0xE900, 0xE90F);

        // The frame's menu is its menu bar's (which owns it from then on),
        // reset from a menu resource.
        const HMENU hMenu = MakeMainMenu();
        m_pMenuBar = NewGuarded<CRAZPMenuBar>();
        if (!m_pMenuBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE804))
            return false;
        m_pFrame->Impl().SetMenuBar(m_pMenuBar);
        m_pFrame->Impl().SetDefaultMenu(hMenu);
        m_pMenuBar->CreateFromMenu(hMenu, TRUE, TRUE);
        m_pMenuBar->SetDefaultMenuResId(IDR_RAZP_TOOLBAR_CUSTOMIZE_MENU);
        Dock(m_pMenuBar);
        m_pBar = NewGuarded<CRAZPToolBar>();
        if (!m_pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_TOOLBAR) ||
            !m_pBar->LoadToolBar(IDR_RAZP_IMAGE_EDITOR_TOOLS))
            return false;
        m_pBar->SetWindowText(_T("Standard"));
        Dock(m_pBar);
        m_pFrame->SendMessage(RAZTOOLBAR_CREATE, 0, (LPARAM)_T("Mine"));
        OpenSheet();
        Pump(20);
        return m_pSheet != NULL && Page() != NULL && Page()->GetSafeHwnd() != NULL;
    }
    void DeleteSender() override { CloseSheet(); }
    void RebuildHolder() override
    {
        CloseSheet();
        OpenSheet();
    }
    CPropertyPage* Page() const { return m_pSheet != NULL ? PageOf(m_pSheet) : NULL; }
    CPoint ControlPoint(UINT nID) const { return CenterOf(Page()->GetDlgItem(nID)); }
    CRAZPToolBar* Bar() const { return m_pBar; }

protected:
    virtual CPropertyPage* PageOf(CRAZPToolbarCustomize* pSheet) const = 0;
    virtual bool PageNoticesArePoints() const { return true; }
    void OpenSheet()
    {
        CRAZPToolbarCustomize* pSheet = new Hooked<CRAZPToolbarCustomize>(m_pFrame, TRUE, 0x0F);
        pSheet->GetToolbarsPage()->EnableUserDefinedToolbars(TRUE);
        if (!pSheet->Create())
        {
            delete pSheet;
            return;
        }
        m_pSheet = pSheet;
        m_hwndSheet = pSheet->GetSafeHwnd();
        pSheet->SetWindowPos(NULL, kFrameRect.right + 10, kFrameRect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // No pumping here: a handler that rebuilds the sheet runs inside a
        // notice, and the gesture's input waits behind it.
        pSheet->SetActivePage(PageOf(pSheet));
        owners = {m_pFrame->GetSafeHwnd(), m_hwndSheet};
        if (PageNoticesArePoints())
            owners.push_back(Page()->GetSafeHwnd());
    }
    void CloseSheet()
    {
        if (m_hwndSheet != NULL && ::IsWindow(m_hwndSheet) && CWnd::FromHandlePermanent(m_hwndSheet) == m_pSheet)
            m_pSheet->DestroyWindow();
        m_pSheet = NULL;
        m_hwndSheet = NULL;
    }
    void DestroyContents() override
    {
        CloseSheet();
        CRAZPToolBar* pBar = m_pMenuBar;
        DestroyBar(pBar);
        m_pMenuBar = NULL;
        DestroyBar(m_pBar);
        if (m_pFrame != NULL && m_pFrame->m_hAccelTable != NULL)
        {
            ::DestroyAcceleratorTable(m_pFrame->m_hAccelTable);
            m_pFrame->m_hAccelTable = NULL;
        }
        g_pKeyboardManager = NULL;
        delete m_pKeyboardManager;
        m_pKeyboardManager = NULL;
        delete m_pToolsManager;
        m_pToolsManager = NULL;
    }

    CRAZPToolbarCustomize* m_pSheet = NULL;
    HWND m_hwndSheet = NULL;
    CRAZPMenuBar* m_pMenuBar = NULL;
    CRAZPToolBar* m_pBar = NULL;
    CRAZPKeyboardManager* m_pKeyboardManager = NULL;
    CRAZPUserToolsManager* m_pToolsManager = NULL;
};

class ToolbarsPageFixture : public SheetFixture
{
public:
    CRAZPToolbarsPage* TypedPage() const { return (CRAZPToolbarsPage*)Page(); }
    // The list item of a toolbar's name.
    CPoint ItemOf(LPCTSTR lpszName) const
    {
        CListBox& list = TypedPage()->m_wndToolbarList;
        return ListItemPoint(list, list.FindStringExact(-1, lpszName));
    }

protected:
    CPropertyPage* PageOf(CRAZPToolbarCustomize* pSheet) const override { return pSheet->GetToolbarsPage(); }
};

// Clicks the item of the toolbar, then a button of the page, and answers
// the dialog that opens (a name typed in the name dialog, Yes in a message
// box).
GestureFn ToolbarsPageButton(LPCTSTR lpszItem, UINT nButton, LPCTSTR lpszName)
{
    return [=](Fixture& f) {
        ToolbarsPageFixture& fx = static_cast<ToolbarsPageFixture&>(f);
        const CPoint ptItem = fx.ItemOf(lpszItem);
        const CPoint ptButton = fx.ControlPoint(nButton);
        DialogCatcher catcher(NULL, IDYES);
        catcher.answer = [=](HWND hDlg) {
            if (::GetDlgItem(hDlg, IDC_RAZP_TOOLBAR_NAME) != NULL)
            {
                ::SetDlgItemText(hDlg, IDC_RAZP_TOOLBAR_NAME, lpszName);
                ::PostMessage(hDlg, WM_COMMAND, IDOK, 0);
            }
            else
                ::PostMessage(hDlg, WM_COMMAND, IDYES, 0);
        };
        ClickAt(CPoint(ptItem.x + 20, ptItem.y));
        if (HandlerActed())
            return;
        ClickAt(ptButton);
        Hold(50);  // the dialog is answered before its catcher goes
    };
}

NOTICE_CLASS(CRAZPToolbarsPage, ToolbarsPageFixture,
             {{"New", ToolbarsPageButton(_T("Standard"), IDC_RAZP_TOOLBARS_NEW, _T("Another"))},
              {"Rename", ToolbarsPageButton(_T("Mine"), IDC_RAZP_TOOLBARS_RENAME, _T("Renamed"))},
              {"Delete", ToolbarsPageButton(_T("Mine"), IDC_RAZP_TOOLBARS_DELETE, NULL)},
              {"Reset", ToolbarsPageButton(_T("Standard"), IDC_RAZP_TOOLBARS_RESET, NULL)},
              {"double click a toolbar's name", [](Fixture& f) {
                   const CPoint pt = static_cast<ToolbarsPageFixture&>(f).ItemOf(_T("Mine"));
                   ClickAt(CPoint(pt.x + 20, pt.y), 2);
               }}});

// The customize sheet open over the frame, whose Standard bar has a menu
// button too: the bars are in customize mode. The sender is that bar:
// DeleteSender destroys it; RebuildHolder empties it and fills it anew.
class CustomizeModeMenuButtonFixture : public SheetFixture
{
public:
    bool Build() override
    {
        if (!SheetFixture::Build())
            return false;
        AddMenuButton();
        Pump(10);
        return MenuButton() != NULL;
    }
    void DeleteSender() override { DestroyBar(m_pBar); }
    void RebuildHolder() override
    {
        if (m_pBar == NULL)
            return;
        m_pBar->RemoveAllButtons();
        m_pBar->LoadToolBar(IDR_RAZP_IMAGE_EDITOR_TOOLS);
        AddMenuButton();
    }
    CRAZPToolbarMenuButton* MenuButton() const
    {
        for (int i = 0; m_pBar != NULL && i < m_pBar->GetCount(); i++)
            if (CRAZPToolbarMenuButton* pButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, m_pBar->GetButton(i)))
                return pButton;
        return NULL;
    }
    CPoint MenuButtonPoint() const { return ButtonPoint(m_pBar, MenuButton()); }

protected:
    CPropertyPage* PageOf(CRAZPToolbarCustomize* pSheet) const override { return pSheet->GetToolbarsPage(); }

private:
    void AddMenuButton()
    {
        HMENU hMenu = MakeMenu();
        CRAZPToolbarMenuButton* pMenu = new GuardedOnDelete<Hooked<CRAZPToolbarMenuButton>>(0, hMenu, -1, _T("&Menu"));
        ::DestroyMenu(hMenu);
        pMenu->m_bShowText = TRUE;
        pMenu->m_bShowImage = FALSE;
        m_pBar->InsertButton(*pMenu);
        m_pBar->AdjustLayout();
        m_pFrame->RecalcLayout();
    }
};

NOTICE_CLASS(CRAZPToolbarMenuButton in customize mode, CustomizeModeMenuButtonFixture,
             {{"click the menu button while the customize sheet is open",
               [](Fixture& f) {
                   ClickAt(static_cast<CustomizeModeMenuButtonFixture&>(f).MenuButtonPoint());
                   Pump(50);
               }}});

class CommandsPageFixture : public SheetFixture
{
public:
    CRAZPCustomizePage* TypedPage() const { return (CRAZPCustomizePage*)Page(); }

protected:
    CPropertyPage* PageOf(CRAZPToolbarCustomize* pSheet) const override { return pSheet->GetCommandsPage(); }
};

NOTICE_CLASS(CRAZPCustomizePage, CommandsPageFixture, {{"drag a command onto a toolbar", [](Fixture& f) {
                                                           CommandsPageFixture& fx =
                                                               static_cast<CommandsPageFixture&>(f);
                                                           CRAZPCustomizePage* pPage = fx.TypedPage();
                                                           const CPoint ptCategory =
                                                               ListItemPoint(pPage->m_wndCategory, 0);
                                                           ClickAt(ptCategory);
                                                           if (HandlerActed() ||
                                                               pPage->m_wndCommandsList.GetCount() == 0)
                                                               return;
                                                           const CPoint ptFrom =
                                                               ListItemPoint(pPage->m_wndCommandsList, 0);
                                                           CRect rectFirst = fx.Bar()->GetButton(0)->Rect();
                                                           CPoint ptTo(rectFirst.left + 3,
                                                                       rectFirst.CenterPoint().y);
                                                           fx.Bar()->ClientToScreen(&ptTo);
                                                           // Paced, not waited for: the drag's own loop
                                                           // takes the moves, and answers no waits.
                                                           DragOptions o;
                                                           WhileInputThread(
                                                               [&] {
                                                                   Drag(ptFrom, ptTo, o,
                                                                        [](DWORD ms) { ::Sleep(ms); });
                                                               },
                                                               [] { DispatchPendingPreTranslated(); });
                                                           Pump(50);
                                                       }}});

// The keyboard page with the focus in its command list. The gestures reach
// the lists with the keys: the system's list box does not outlive its window
// destroyed while it takes the focus for a press.
class KeyboardPageFixture : public SheetFixture
{
public:
    bool Build() override
    {
        if (!SheetFixture::Build())
            return false;
        TypedPage()->m_wndCommandsList.SetFocus();
        return true;
    }
    CRAZPKeyboardPage* TypedPage() const { return (CRAZPKeyboardPage*)Page(); }
    // The Down presses that select the command in the command list.
    int DownsTo(UINT uiCmd) const
    {
        CListBox& list = TypedPage()->m_wndCommandsList;
        for (int i = 0; i < list.GetCount(); i++)
        {
            const CRAZPToolbarButton* pButton = (const CRAZPToolbarButton*)list.GetItemDataPtr(i);
            if (pButton != NULL && pButton != (void*)-1 && pButton->m_nID == uiCmd)
                return i - std::max(0, list.GetCurSel());
        }
        return 1;
    }

protected:
    CPropertyPage* PageOf(CRAZPToolbarCustomize* pSheet) const override { return pSheet->GetKeyboardPage(); }
};

void PressDown(int nTimes)
{
    for (int i = 0; i < nTimes; i++)
        Keys({VK_DOWN});
}

NOTICE_CLASS(CRAZPKeyboardPage, KeyboardPageFixture,
             {{"choose a command, type a key, Assign",
               [](Fixture& f) {
                   KeyboardPageFixture& fx = static_cast<KeyboardPageFixture&>(f);
                   const int nDowns = fx.DownsTo(kCmdItem2);
                   const CPoint ptKey = CenterOf(&fx.TypedPage()->m_wndNewKey);
                   const CPoint ptAssign = fx.ControlPoint(IDC_RAZP_KEYS_ASSIGN);
                   PressDown(nDowns);
                   ClickAt(ptKey);
                   Keys({VK_F7});
                   ClickAt(ptAssign);
               }},
              {"choose a command and its key, Remove",
               [](Fixture& f) {
                   KeyboardPageFixture& fx = static_cast<KeyboardPageFixture&>(f);
                   const int nDowns = fx.DownsTo(kCmdItem1);
                   const CPoint ptRemove = fx.ControlPoint(IDC_RAZP_KEYS_REMOVE);
                   PressDown(nDowns);
                   Keys({VK_TAB});
                   Keys({VK_TAB});
                   Keys({VK_DOWN});
                   ClickAt(ptRemove);
               }},
              {"Reset All", [](Fixture& f) {
                   const CPoint pt = static_cast<KeyboardPageFixture&>(f).ControlPoint(IDC_RAZP_KEYS_RESET_ALL);
                   DialogCatcher yes(NULL, IDYES);
                   ClickAt(pt);
                   Hold(50);  // the dialog is answered before its catcher goes
               }}});

class MenuPageFixture : public SheetFixture
{
protected:
    CPropertyPage* PageOf(CRAZPToolbarCustomize* pSheet) const override { return pSheet->GetMenuPage(); }
};

NOTICE_CLASS(CRAZPMenuPage, MenuPageFixture, {{"Reset the frame's menu", [](Fixture& f) {
                                                  const CPoint pt = static_cast<MenuPageFixture&>(f).ControlPoint(
                                                      IDC_RAZP_MENU_RESET_FRAME);
                                                  DialogCatcher yes(NULL, IDYES);
                                                  ClickAt(pt);
                                                  Hold(50);  // the dialog is answered before its catcher goes
                                              }}});

class OptionsPageFixture : public SheetFixture
{
protected:
    CPropertyPage* PageOf(CRAZPToolbarCustomize* pSheet) const override { return pSheet->GetOptionsPage(); }
};

// The box of a check box control on the screen.
CPoint CheckBoxPoint(const CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return CPoint(rect.left + 6, rect.CenterPoint().y);
}

NOTICE_CLASS(CRAZPOptionsPage, OptionsPageFixture,
             {{"click the tooltips and large icons boxes", [](Fixture& f) {
                   OptionsPageFixture& fx = static_cast<OptionsPageFixture&>(f);
                   const CPoint ptTips = CheckBoxPoint(fx.Page()->GetDlgItem(IDC_RAZP_OPTIONS_TOOLTIPS));
                   const CPoint ptLarge = CheckBoxPoint(fx.Page()->GetDlgItem(IDC_RAZP_OPTIONS_LARGE_ICONS));
                   ClickAt(ptTips);
                   ClickAt(ptLarge);
                   ClickAt(ptLarge);
               }}});

class ToolsPageFixture : public SheetFixture
{
public:
    CRAZPToolsPage* TypedPage() const { return (CRAZPToolsPage*)Page(); }
    // The centre of a tool's row in the tools list.
    CPoint ToolPoint(int iItem) const
    {
        const HWND hwndList = TypedPage()->m_wndToolsList.GetListHwnd();
        RECT rect = {LVIR_LABEL, 0, 0, 0};
        ::SendMessage(hwndList, LVM_GETITEMRECT, (WPARAM)iItem, (LPARAM)&rect);
        CPoint pt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        ::ClientToScreen(hwndList, &pt);
        return pt;
    }

protected:
    CPropertyPage* PageOf(CRAZPToolbarCustomize* pSheet) const override { return pSheet->GetToolsPage(); }
    // The page sets its edits' texts itself, and the system's edit control
    // does not outlive its window destroyed in its own change notice.
    bool PageNoticesArePoints() const override { return false; }
};

NOTICE_CLASS(CRAZPToolsPage, ToolsPageFixture,
             {{"select a tool, then the other",
               [](Fixture& f) {
                   ToolsPageFixture& fx = static_cast<ToolsPageFixture&>(f);
                   const CPoint pt0 = fx.ToolPoint(0);
                   const CPoint pt1 = fx.ToolPoint(1);
                   ClickAt(pt0);
                   ClickAt(pt1);
               }},
              {"choose an argument from the menu button", [](Fixture& f) {
                   ToolsPageFixture& fx = static_cast<ToolsPageFixture&>(f);
                   const CPoint ptTool = fx.ToolPoint(0);
                   const CPoint ptMenu = fx.ControlPoint(IDC_RAZP_TOOLS_ARGUMENTS_MENU);
                   ClickAt(ptTool);
                   if (HandlerActed())
                       return;
                   MoveCursorTo(ptMenu);
                   Pump();
                   ClickHere();
                   TypeKeysAtOnce({VK_DOWN, VK_RETURN});
                   Pump(50);
               }}});

// ---------------------------------------------------------------------------
// The button appearance dialog and the image editor
// ---------------------------------------------------------------------------

// A dialog made modeless over the frame; its notices are points. The
// sender is the dialog: DeleteSender destroys and deletes it; RebuildHolder
// makes it again.
class DialogFixture : public FrameFixture
{
public:
    void DeleteSender() override { DestroyDialog(); }
    void RebuildHolder() override
    {
        DestroyDialog();
        MakeDialog();
    }
    CPoint ControlPoint(UINT nID) const { return CenterOf(m_pDialog->GetDlgItem(nID)); }

protected:
    // The dialog object of the fixture (a read of it once deleted faults),
    // and its template.
    virtual CDialog* NewDialog() = 0;
    virtual UINT TemplateId() const = 0;
    bool BuildDialog()
    {
        MakeDialog();
        Pump(10);
        return m_pDialog != NULL;
    }
    void MakeDialog()
    {
        m_pDialog = NewDialog();
        if (!m_pDialog->Create(TemplateId(), m_pFrame))
        {
            delete m_pDialog;
            m_pDialog = NULL;
            return;
        }
        m_pDialog->SetWindowPos(NULL, kFrameRect.right + 10, kFrameRect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_pDialog->ShowWindow(SW_SHOW);
        owners = {m_pFrame->GetSafeHwnd(), m_pDialog->GetSafeHwnd()};
    }
    void DestroyDialog()
    {
        if (m_pDialog == NULL)
            return;
        if (::IsWindow(m_pDialog->GetSafeHwnd()))
            m_pDialog->DestroyWindow();
        delete m_pDialog;
        m_pDialog = NULL;
    }
    void DestroyContents() override { DestroyDialog(); }

    CDialog* m_pDialog = NULL;
};

// The appearance dialog of a button with a user image strip.
class AppearanceFixture : public DialogFixture
{
public:
    bool Build() override
    {
        if (!MakeFrame())
            return false;
        m_images.SetImageSize(CSize(16, 15));
        AddSquareImages(m_images, {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200)}, CRect(2, 2, 14, 13),
                        RGB(192, 192, 192));
        m_button.m_nID = kCmdA;
        m_button.m_strText = _T("Alpha");
        m_button.m_bUserImage = TRUE;
        m_button.SetImage(0);
        return BuildDialog();
    }
    CPoint ImagePoint(int i) const
    {
        CRect rect;
        m_pDialog->GetDlgItem(IDC_RAZP_APPEARANCE_IMAGE_LIST)->GetWindowRect(rect);
        return CPoint(rect.left + 8 + i * 26, rect.top + 12);
    }

private:
    CDialog* NewDialog() override
    {
        return new GuardedOnDelete<Hooked<CButtonAppearanceDlg>>(&m_button, &m_images, m_pFrame, 0, FALSE);
    }
    UINT TemplateId() const override { return IDD_RAZP_BUTTON_APPEARANCE; }

    CRAZPToolBarImages m_images;
    CRAZPToolbarButton m_button;
};

NOTICE_CLASS(CButtonAppearanceDlg, AppearanceFixture,
             {{"choose the text-only look, then image and text",
               [](Fixture& f) {
                   AppearanceFixture& fx = static_cast<AppearanceFixture&>(f);
                   const CPoint ptText = fx.ControlPoint(IDC_RAZP_APPEARANCE_TEXT_ONLY);
                   const CPoint ptBoth = fx.ControlPoint(IDC_RAZP_APPEARANCE_IMAGE_TEXT);
                   ClickAt(ptText);
                   ClickAt(ptBoth);
               }},
              {"click an image of the list", [](Fixture& f) {
                   ClickAt(static_cast<AppearanceFixture&>(f).ImagePoint(1));
               }},
              {"edit an image in the editor", [](Fixture& f) {
                   AppearanceFixture& fx = static_cast<AppearanceFixture&>(f);
                   const CPoint ptImage = fx.ImagePoint(1);
                   const CPoint ptEdit = fx.ControlPoint(IDC_RAZP_APPEARANCE_EDIT_IMAGE);
                   ClickAt(ptImage);
                   DialogCatcher ok(NULL, IDOK);
                   ClickAt(ptEdit);
                   Hold(50);  // the dialog is answered before its catcher goes
               }}});

// The image editor of a bitmap.
class ImageEditorFixture : public DialogFixture
{
public:
    bool Build() override
    {
        if (!MakeFrame())
            return false;
        CWindowDC dcScreen(NULL);
        m_bitmap.CreateCompatibleBitmap(&dcScreen, 16, 15);
        return BuildDialog();
    }
    // A cell of the colour bar, by index.
    CPoint ColorPoint(int i) const
    {
        CRAZPColorBar* pBar = DYNAMIC_DOWNCAST(CRAZPColorBar, m_pDialog->GetDlgItem(IDC_RAZP_EDITOR_COLORS));
        return pBar != NULL ? ButtonPoint(pBar, pBar->GetButton(i)) : ControlPoint(IDC_RAZP_EDITOR_COLORS);
    }

private:
    CDialog* NewDialog() override { return new GuardedOnDelete<Hooked<CRAZPImageEditDlg>>(&m_bitmap, m_pFrame, -1); }
    UINT TemplateId() const override { return IDD_RAZP_IMAGE_EDITOR; }

    CBitmap m_bitmap;
};

NOTICE_CLASS(CRAZPImageEditDlg, ImageEditorFixture,
             {{"choose a colour and paint a pixel",
               [](Fixture& f) {
                   ImageEditorFixture& fx = static_cast<ImageEditorFixture&>(f);
                   const CPoint ptColor = fx.ColorPoint(3);
                   const CPoint ptArea = fx.ControlPoint(IDC_RAZP_EDITOR_PAINT_AREA);
                   ClickAt(ptColor);
                   ClickAt(ptArea);
               }},
              {"Clear", [](Fixture& f) {
                   ClickAt(static_cast<ImageEditorFixture&>(f).ControlPoint(ID_RAZP_EDITOR_CLEAR));
               }}});

}  // namespace ORVISK_TEST_FILE
