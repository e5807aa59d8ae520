// The ribbon's context menu and customization dialogs on the screen:
// context-menu managers that answer a chosen command (one also records the
// menu), reading and clicking list controls, and the
// fixture that opens the customize sheet through the context menu.
#pragma once
#include "ribbon_bar_fixture.h"
#include "RAZPDockingState.h"
#include "RAZPRibbonCustomize.h"

#include <cstdlib>
#include <functional>
#include <vector>

#include "../support/input_helpers.h"
#include "modal_script.h"

namespace ribbon_host {

class CAnsweringMenuManager : public CRAZPContextMenuManager
{
public:
    UINT TrackPopupMenu(HMENU, int, int, CWnd*, BOOL) override { return uiAnswer; }
    UINT uiAnswer = 0;
};

// Records the menu it is handed (its items, separators as 0, and the
// checked ones) and where, and answers a chosen command.
class CRecordingMenuManager : public CRAZPContextMenuManager
{
public:
    UINT TrackPopupMenu(HMENU hMenu, int x, int y, CWnd*, BOOL) override
    {
        items.clear();
        checked.clear();
        for (int i = 0; i < ::GetMenuItemCount(hMenu); i++) {
            const UINT id = ::GetMenuItemID(hMenu, i);
            items.push_back(id);
            if ((::GetMenuState(hMenu, i, MF_BYPOSITION) & MF_CHECKED) != 0)
                checked.push_back(id);
        }
        ptLast = CPoint(x, y);
        bFromPopup = m_bTrackedFromPopup != FALSE;
        nCalls++;
        return uiAnswer;
    }
    std::vector<UINT> items;
    std::vector<UINT> checked;
    CPoint ptLast{0, 0};
    bool bFromPopup = false;
    UINT uiAnswer = 0;
    int nCalls = 0;
};

// The window (of class T) that holds the control with this id, below hwnd.
template <class T>
T* ControlOwner(HWND hwnd, int nID)
{
    struct Search {
        int nID;
        HWND hwnd;
    } search{nID, NULL};
    ::EnumChildWindows(
        hwnd,
        [](HWND child, LPARAM lParam) -> BOOL {
            Search* p = (Search*)lParam;
            if (::GetDlgCtrlID(child) == p->nID)
                p->hwnd = child;
            return p->hwnd == NULL;
        },
        (LPARAM)&search);
    if (search.hwnd == NULL)
        return nullptr;
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(::GetParent(search.hwnd)));
}

// The control object (of class T) that a dialog attached to its child nID.
template <class T>
T& DlgControl(CWnd& dlg, int nID)
{
    T* p = dynamic_cast<T*>(CWnd::FromHandlePermanent(::GetDlgItem(dlg.GetSafeHwnd(), nID)));
    if (p == nullptr) {
        ADD_FAILURE() << "no control " << nID;
        std::abort();
    }
    return *p;
}

inline std::vector<CString> ListTexts(const CListBox& list)
{
    std::vector<CString> texts;
    for (int i = 0; i < list.GetCount(); i++) {
        CString str;
        list.GetText(i, str);
        texts.push_back(str);
    }
    return texts;
}

inline std::vector<CString> ComboTexts(const CComboBox& combo)
{
    std::vector<CString> texts;
    for (int i = 0; i < combo.GetCount(); i++) {
        CString str;
        combo.GetLBText(i, str);
        texts.push_back(str);
    }
    return texts;
}

inline void ClickWnd(CWnd& wnd)
{
    orvisk_test::ClickWindow(wnd.GetSafeHwnd());
    PumpModal(120);
}

inline void ClickListItem(CListBox& list, int nIndex)
{
    CRect rect, rectClient;
    list.GetClientRect(rectClient);
    list.GetItemRect(nIndex, rect);
    if (rect.bottom > rectClient.bottom || rect.top < 0) {
        list.SetTopIndex(nIndex);
        PumpModal(30);
    }
    list.GetItemRect(nIndex, rect);
    CPoint pt = rect.CenterPoint();
    list.ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    PumpModal(30);
    orvisk_test::ClickHere();
    PumpModal(120);
}

// The host frame with a context-menu manager whose menu answers the
// customize command.
class RibbonCustomize : public RibbonHostTest
{
protected:
    CAnsweringMenuManager manager;

    void SetUp() override
    {
        RibbonHostTest::SetUp();
        g_pContextMenuManager = &manager;
        manager.uiAnswer = (UINT)-102;
    }
    void TearDown() override
    {
        g_pContextMenuManager = NULL;
        RibbonHostTest::TearDown();
    }
    std::vector<UINT> Commands() const
    {
        CList<UINT, UINT> lst;
        bar->GetQuickAccessCommands(lst);
        std::vector<UINT> ids;
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
            ids.push_back(lst.GetNext(pos));
        return ids;
    }
    // Opens the sheet through the context menu and runs the script in it;
    // true when the script ran on the customize page.
    bool RunSheet(std::function<void(CRAZPRibbonCustomizePage&, HWND)> script)
    {
        bool bFound = false;
        ModalScript::Run([&] { bar->ShowContextMenu(bar, 100, 100, NULL); },
                         ModalScript::WithControl(RAZP_IDC_RIBBON_QAT), [&](HWND hwndSheet) {
                             CRAZPRibbonCustomizePage* pPage =
                                 ControlOwner<CRAZPRibbonCustomizePage>(hwndSheet, RAZP_IDC_RIBBON_QAT);
                             if (pPage == nullptr) {
                                 EndModalBox(hwndSheet, IDCANCEL);
                                 return;
                             }
                             bFound = true;
                             script(*pPage, hwndSheet);
                         });
        return bFound;
    }
};

}  // namespace ribbon_host
