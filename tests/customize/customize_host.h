// Hosts of the customize tests: a toolkit SDI frame with a menu bar, two
// toolbars (one that cannot be closed), a view window and a user-toolbar
// range, and a toolkit MDI frame with document types; both record the
// toolbar messages and commands they receive. Pumps and helpers for the
// sheet.
#pragma once
#include <afxwin.h>
#include <afxpriv.h>
#include <afxole.h>

#include <vector>

#include "RAZPActivePopupMenu.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameWnd.h"
#include "RAZPMDIFrameWnd.h"
#include "RAZPMenuBar.h"
#include "RAZPPopupMenu.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarCustomize.h"
#include "customize_test_ids.h"
#include "input_helpers.h"
#include "toolbar_test_ids.h"
#include "window_helpers.h"
#include "framework_pump.h"

namespace customize_test {

// The test application: WinHelp calls are recorded, no help viewer runs.
class CCustomizeTestApp : public CWinApp
{
public:
    CCustomizeTestApp() : CWinApp("OrviskCustomizeTests") {}
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override { m_helpCalls.push_back({dwData, nCmd}); }
    std::vector<std::pair<DWORD_PTR, UINT>> m_helpCalls;
};
CCustomizeTestApp& TestApp();

// Pumps with the windows' pre-translation, as the application's loop does
// (the modeless sheet needs it for its keys).
inline void Pump(DWORD dwMs)
{
    orvisk_test::PumpPreTranslated(dwMs);
}

inline void PumpOnce()
{
    orvisk_test::DispatchPendingPreTranslated();
}

template <class Done>
inline bool PumpUntil(Done done, DWORD dwLimitMs)
{
    return orvisk_test::PumpUntil(done, dwLimitMs, [] { PumpOnce(); });
}

// A toolbar that cannot be closed.
class CFixedToolBar : public CRAZPToolBar
{
    DECLARE_DYNCREATE(CFixedToolBar)
public:
    BOOL CanBeClosed() const override { return FALSE; }
};

// A toolbar the tests create with new; it deletes itself with its window.
class CSelfDeletingToolBar : public CRAZPToolBar
{
public:
    void PostNcDestroy() override { delete this; }
};

// A toolbar of a host frame: its name and its toolbar resource.
struct HostToolBar
{
    CRAZPToolBar* pBar;
    LPCTSTR lpszName;
    UINT nResID = IDR_TEST_TOOLBAR;
};

// Creates the bars a host frame shows: a menu bar that takes the frame's
// menu (given to the frame implementation), and toolbars loaded from their
// resources with their names, docked at the top in that order. FALSE when
// one cannot be made.
template <class Frame>
BOOL CreateHostBars(Frame* pFrame, CRAZPFrameImpl& impl, CRAZPMenuBar& menuBar,
                    std::initializer_list<HostToolBar> toolBars)
{
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    if (!menuBar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE81F))
        return FALSE;
    if (impl.GetMenuBar() == NULL)
        impl.SetMenuBar(&menuBar);
    UINT nID = AFX_IDW_TOOLBAR;
    for (const auto& bar : toolBars)
    {
        if (!bar.pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID) ||
            !bar.pBar->LoadToolBar(bar.nResID))
            return FALSE;
        bar.pBar->SetWindowText(bar.lpszName);
        nID = nID == AFX_IDW_TOOLBAR ? 0xE810 : nID + 1;
    }
    menuBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(&menuBar);
    for (const auto& bar : toolBars)
    {
        bar.pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(bar.pBar);
    }
    return TRUE;
}

struct Message
{
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
};

// What a host frame records: the registered toolbar messages it receives and
// every WM_COMMAND; it can refuse to show popup menus.
struct CFrameRecord
{
    std::vector<Message> m_messages;
    std::vector<UINT> m_commands;
    BOOL m_bRefusePopups = FALSE;

    int CountMessages(UINT nMsg, WPARAM wParam) const
    {
        int n = 0;
        for (const Message& m : m_messages)
            n += m.nMsg == nMsg && m.wParam == wParam;
        return n;
    }
    int CountCommands(UINT nID) const
    {
        int n = 0;
        for (UINT c : m_commands)
            n += c == nID;
        return n;
    }
    void Record(UINT message, WPARAM wParam, LPARAM lParam);
};

class CCustHostFrame : public CRAZPFrameWnd, public CFrameRecord
{
    DECLARE_DYNCREATE(CCustHostFrame)
public:
    CRAZPMenuBar m_wndMenuBar;
    CRAZPToolBar m_wndToolBar;
    CFixedToolBar m_wndFixedBar;
    CStatic m_wndView;

    // The next popup the frame is asked to show destroys this bar first; the
    // popup is then shown when m_bShowAfterDestroy.
    CRAZPToolBar* m_pDestroyOnPopup = NULL;
    BOOL m_bShowAfterDestroy = FALSE;

    CRAZPFrameImpl& Impl() { return m_Impl; }
    BOOL OnPopupMenuShowing(CRAZPPopupMenu*) override
    {
        if (m_pDestroyOnPopup != NULL)
        {
            CRAZPToolBar* pBar = m_pDestroyOnPopup;
            m_pDestroyOnPopup = NULL;
            RemoveControlBar(pBar);
            pBar->DestroyWindow();
            return m_bShowAfterDestroy;
        }
        return !m_bRefusePopups;
    }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
};

CCustHostFrame* CreateHostFrame(CRect rect = CRect(20, 20, 560, 400));
void DestroyHostFrame(CCustHostFrame* pFrame);

// ---------------------------------------------------------------------------
// The MDI host: a toolkit MDI frame with a menu bar and a toolbar, the text
// and picture document types (their menus share an "Edit" submenu), a third
// template of the text type's resource, and a windows-dialog command.
// ---------------------------------------------------------------------------

class CCustDoc : public CDocument
{
    DECLARE_DYNCREATE(CCustDoc)
};

class CCustView : public CView
{
    DECLARE_DYNCREATE(CCustView)
public:
    void OnDraw(CDC* pDC) override;
};

class CCustMdiFrame : public CRAZPMDIFrameWnd, public CFrameRecord
{
    DECLARE_DYNCREATE(CCustMdiFrame)
public:
    CRAZPMenuBar m_wndMenuBar;
    CRAZPToolBar m_wndToolBar;

    CRAZPFrameImpl& Impl() { return m_Impl; }
    BOOL OnPopupMenuShowing(CRAZPPopupMenu* pPopup) override
    {
        return !m_bRefusePopups && CRAZPMDIFrameWnd::OnPopupMenuShowing(pPopup);
    }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
};

struct MdiHost
{
    CCustMdiFrame* pFrame = NULL;
    CMultiDocTemplate* pText = NULL;
    CMultiDocTemplate* pPicture = NULL;
    CMultiDocTemplate* pTextAgain = NULL;  // the text type's resource once more
};

// Adds the templates to the application and opens the frame; FALSE on failure.
BOOL CreateMdiHost(MdiHost& host);
// Closes the documents, the frame and the templates.
void DestroyMdiHost(MdiHost& host);
// Opens a new document of the template; its child frame, NULL on failure.
CMDIChildWnd* OpenDocument(CMultiDocTemplate* pTemplate);

// Opens a sheet over the frame, moved to the right of it; NULL on failure.
CRAZPToolbarCustomize* OpenSheet(CFrameWnd* pFrame, BOOL bAutoSet = TRUE, UINT uiFlags = 0x0F);
// Opens a sheet the caller made with new (deleted when it cannot open).
CRAZPToolbarCustomize* OpenSheet(CRAZPToolbarCustomize* pSheet);
// Closes the open sheet (if any) by its Close button.
void CloseSheet();
// Makes the page of the sheet at that index active, as a tab click would.
void ActivatePage(CRAZPToolbarCustomize* pSheet, CPropertyPage* pPage);

// A window's text.
inline CString TextOf(CWnd* pWnd)
{
    CString str;
    pWnd->GetWindowText(str);
    return str;
}

// The screen centre of a window.
inline POINT CenterOf(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return rect.CenterPoint();
}

// The left part of a check box control, where its box is.
inline POINT CheckBoxOf(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return {rect.left + 6, rect.CenterPoint().y};
}

// Where a window's client area starts in its capture (CaptureWindow takes the
// non-client area too).
inline CPoint ClientOriginInCapture(CWnd* pWnd)
{
    CRect rectWindow, rectClient;
    pWnd->GetWindowRect(rectWindow);
    pWnd->GetClientRect(rectClient);
    pWnd->ClientToScreen(rectClient);
    return rectClient.TopLeft() - rectWindow.TopLeft();
}

// Clicks a point of the screen with the real mouse.
inline void ClickAt(POINT pt, int nClicks = 1)
{
    orvisk_test::MoveCursorTo(pt);
    Pump(40);
    orvisk_test::ClickHere(nClicks);
    Pump(120);
}

// The screen centre of a list box item.
inline POINT ListItemCenter(CListBox& list, int iItem)
{
    CRect rect;
    list.GetItemRect(iItem, rect);
    CPoint pt = rect.CenterPoint();
    list.ClientToScreen(&pt);
    return pt;
}

// Drags with the real mouse from one screen point to another while this
// thread pumps (the OLE drag loop of a command runs here).
inline void DragWithMouse(POINT ptFrom, POINT ptTo, bool bSecondPressOfADoubleClick = false)
{
    orvisk_test::DragOptions o;
    o.dwInputThread = ::GetCurrentThreadId();
    o.bPress = !bSecondPressOfADoubleClick;
    orvisk_test::WhileInputThread(
        [&] {
            if (bSecondPressOfADoubleClick)
            {
                orvisk_test::MoveCursorTo(ptFrom);
                orvisk_test::WaitForInputHandled(o.dwInputThread);
                orvisk_test::ClickHere(2, true);  // the second press is held
                orvisk_test::WaitForInputHandled(o.dwInputThread);
            }
            orvisk_test::Drag(ptFrom, ptTo, o, [](DWORD ms) { ::Sleep(ms); });
        },
        [] { PumpOnce(); });
    Pump(150);
}

// Chooses the combo box item with that text and tells the combo's parent,
// as a choice of the user does; FALSE when there is no such item.
inline BOOL ChooseComboItem(CComboBox& combo, LPCTSTR lpszText)
{
    const int iItem = combo.FindStringExact(-1, lpszText);
    if (iItem < 0)
        return FALSE;
    combo.SetCurSel(iItem);
    combo.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_SELCHANGE),
                                   (LPARAM)combo.GetSafeHwnd());
    Pump(50);
    return TRUE;
}

// Presses a key with Ctrl and Shift held, with real key presses.
inline void PressCtrlShift(WORD vk)
{
    orvisk_test::SendKey(VK_CONTROL, true);
    orvisk_test::SendKey(VK_SHIFT, true);
    orvisk_test::PressKey(vk);
    orvisk_test::SendKey(VK_SHIFT, false);
    orvisk_test::SendKey(VK_CONTROL, false);
    Pump(150);
}

// The entries of an accelerator table (none for NULL).
inline std::vector<ACCEL> AccelEntries(HACCEL hAccel)
{
    std::vector<ACCEL> v;
    if (hAccel == NULL)
        return v;
    v.resize(::CopyAcceleratorTable(hAccel, NULL, 0));
    if (!v.empty())
        ::CopyAcceleratorTable(hAccel, v.data(), (int)v.size());
    return v;
}

// Does the table bind the key with these modifiers to the command.
inline bool HasAccelKey(HACCEL hAccel, BYTE fVirt, WORD key, WORD cmd)
{
    for (const ACCEL& a : AccelEntries(hAccel))
        if ((a.fVirt & (FVIRTKEY | FSHIFT | FCONTROL | FALT)) == fVirt && a.key == key && a.cmd == cmd)
            return true;
    return false;
}

// Index of the list box item with that text, -1 when none.
inline int FindItem(CListBox& list, LPCTSTR lpszText)
{
    for (int i = 0; i < list.GetCount(); i++)
    {
        CString str;
        list.GetText(i, str);
        if (str == lpszText)
            return i;
    }
    return -1;
}

}  // namespace customize_test
