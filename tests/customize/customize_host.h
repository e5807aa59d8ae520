// Host of the customize tests: a toolkit SDI frame with a menu bar, two
// toolbars (one that cannot be closed), a view window and a user-toolbar
// range, recording the toolbar messages and commands it receives; pumps
// and helpers for the sheet.
#pragma once
#include <afxwin.h>
#include <afxpriv.h>
#include <afxole.h>

#include <vector>

#include "RAZPActivePopupMenu.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameWnd.h"
#include "RAZPMenuBar.h"
#include "RAZPPopupMenu.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarCustomize.h"
#include "customize_test_ids.h"
#include "input_helpers.h"
#include "toolbar_test_ids.h"
#include "window_helpers.h"

namespace customize_test {

// Pumps with the windows' pre-translation, as the application's loop does
// (the modeless sheet needs it for its keys).
inline void Pump(DWORD dwMs)
{
    orvisk_test::PumpFor(dwMs, [] {
        orvisk_test::DispatchPending([](MSG* pMsg) { return CWnd::WalkPreTranslateTree(NULL, pMsg) != FALSE; });
    });
}

inline void PumpOnce()
{
    orvisk_test::DispatchPending([](MSG* pMsg) { return CWnd::WalkPreTranslateTree(NULL, pMsg) != FALSE; });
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

struct Message
{
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
};

class CCustHostFrame : public CRAZPFrameWnd
{
    DECLARE_DYNCREATE(CCustHostFrame)
public:
    CRAZPMenuBar m_wndMenuBar;
    CRAZPToolBar m_wndToolBar;
    CFixedToolBar m_wndFixedBar;
    CStatic m_wndView;
    std::vector<Message> m_messages;  // registered toolbar messages
    std::vector<UINT> m_commands;

    CRAZPFrameImpl& Impl() { return m_Impl; }
    int CountMessages(UINT nMsg, WPARAM wParam) const
    {
        int n = 0;
        for (const Message& m : m_messages)
            n += m.nMsg == nMsg && m.wParam == wParam;
        return n;
    }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
};

CCustHostFrame* CreateHostFrame(CRect rect = CRect(20, 20, 560, 400));
void DestroyHostFrame(CCustHostFrame* pFrame);

// Opens a sheet over the frame, moved to the right of it; NULL on failure.
CRAZPToolbarCustomize* OpenSheet(CCustHostFrame* pFrame, BOOL bAutoSet = TRUE, UINT uiFlags = 0x0F);
// Opens a sheet the caller made with new (deleted when it cannot open).
CRAZPToolbarCustomize* OpenSheet(CRAZPToolbarCustomize* pSheet);
// Closes the open sheet (if any) by its Close button.
void CloseSheet();
// Makes the page of the sheet at that index active, as a tab click would.
void ActivatePage(CRAZPToolbarCustomize* pSheet, CPropertyPage* pPage);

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
