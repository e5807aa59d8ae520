// Host of the tasks pane tests: the docking test frame recording the
// commands posted to it and answering the idle update of two commands, and
// a tasks pane docked at its left edge.
#pragma once
#include <afxpriv.h>
#include "RAZPTasksPane.h"
#include "RAZPToolBoxEx.h"
#include "RAZPGlobalData.h"
#include "dock_test_host.h"
#include <vector>

namespace tasks_test {

using namespace dock_test;

const UINT kPaneID = 0xE840;
const UINT kCmdOpen = 0x9201;
const UINT kCmdSave = 0x9202;
const UINT kCmdDisabled = 0x9203;
const UINT kCmdRenamed = 0x9204;

class CTasksHost : public CHostFrame
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        m_lParams.push_back(lParam);
        return TRUE;
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL &&
            (nID == kCmdOpen || nID == kCmdSave || nID == kCmdDisabled || nID == kCmdRenamed))
        {
            if (pHandlerInfo != NULL)
                return TRUE;
            CCmdUI* pCmdUI = (CCmdUI*)pExtra;
            pCmdUI->Enable(nID != kCmdDisabled);
            if (nID == kCmdRenamed)
                pCmdUI->SetText(_T("Renamed task\tCtrl+R"));
            return TRUE;
        }
        return CHostFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    std::vector<UINT> m_commands;
    std::vector<LPARAM> m_lParams;
};

inline CTasksHost* CreateTasksHost(const CRect& rect = CRect(60, 40, 760, 600))
{
    return CreateHost<CTasksHost>(rect);
}

// Creates a pane of the given class docked at the frame's left edge.
template <class PANE>
PANE* CreateDockedPane(CHostFrame* pFrame, CSize size = CSize(220, 400), UINT nID = kPaneID,
                       LPCTSTR lpszCaption = _T("Tasks"), DWORD dwStyleExtra = 0)
{
    PANE* pPane = new PANE;
    if (!pPane->CreateWithSize(lpszCaption, pFrame, size, TRUE, nID,
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | dwStyleExtra))
    {
        delete pPane;
        return NULL;
    }
    pPane->SetEnabledAlignment(CBRS_ALIGN_ANY);
    pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE);
    pFrame->RecalcLayout();
    PumpMessages(30);
    return pPane;
}

// A 16 x 16 image list of n solid icons.
inline HIMAGELIST MakeIcons(int n, int cx = 16)
{
    HIMAGELIST hList = ImageList_Create(cx, cx, ILC_COLOR24 | ILC_MASK, n, 0);
    HDC hdcScreen = ::GetDC(NULL);
    for (int i = 0; i < n; i++)
    {
        HBITMAP hbmp = ::CreateCompatibleBitmap(hdcScreen, cx, cx);
        HDC hdc = ::CreateCompatibleDC(hdcScreen);
        HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
        RECT rc = {0, 0, cx, cx};
        HBRUSH hbr = ::CreateSolidBrush(RGB(40 * i, 120, 200));
        ::FillRect(hdc, &rc, hbr);
        ::DeleteObject(hbr);
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
        ImageList_AddMasked(hList, hbmp, RGB(255, 0, 255));
        ::DeleteObject(hbmp);
    }
    ::ReleaseDC(NULL, hdcScreen);
    return hList;
}

inline int FontHeight(HFONT hFont)
{
    HDC hdc = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, hFont);
    TEXTMETRIC tm = {};
    ::GetTextMetrics(hdc, &tm);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(NULL, hdc);
    return tm.tmHeight;
}

// A client point of a window on the screen.
inline CPoint OnScreen(CWnd* pWnd, CPoint pt)
{
    pWnd->ClientToScreen(&pt);
    return pt;
}

inline void ClickAt(CPoint ptScreen)
{
    MoveCursor(ptScreen);
    PumpMessages(30);
    orvisk_test::ClickHere();
    PumpMessages(60);
}

}  // namespace tasks_test
