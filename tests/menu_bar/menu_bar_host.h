// Host of the menu bar tests: a docking frame that records the commands, system
// commands and toolbar messages it gets and gives itself a menu bar the way a
// toolkit frame's menu bar setup would; a pump with pre-translation; helpers
// that read the bar back.
#pragma once
#include <afxpriv.h>
#include <vector>
#include "RAZPMenuBar.h"
#include "RAZPMDIButtons.h"
#include "RAZPMenuHash.h"
#include "RAZPPopupMenuBar.h"
#include "dock_test_host.h"
#include "input_helpers.h"
#include "menu_bar_test_ids.h"
#include "framework_pump.h"
#include <gtest/gtest.h>

namespace menu_bar_test {

// Pumps with the windows' pre-translation, as the application's loop does.
inline void Pump(DWORD dwMs)
{
    orvisk_test::PumpPreTranslated(dwMs);
}

template <class Done>
inline bool PumpUntil(Done done, DWORD dwLimitMs)
{
    return orvisk_test::PumpUntil(done, dwLimitMs, [] {
        orvisk_test::DispatchPendingPreTranslated();
    });
}

// Takes the frame's window menu into the bar, as the frame does when its menu
// bar is created.
// A toolkit frame's bar took it on creation already.
inline void GiveMenuToBar(CFrameWnd* pFrame, CRAZPMenuBar* pBar, UINT uiResId)
{
    if (pBar->GetDefaultMenu() == NULL) {
        HMENU hMenu = ::GetMenu(pFrame->GetSafeHwnd());
        pBar->CreateFromMenu(hMenu, TRUE, FALSE);
        pFrame->SetMenu(NULL);
    }
    pBar->SetDefaultMenuResId(uiResId);
}

struct Recorder
{
    std::vector<UINT> commands;
    std::vector<UINT> sysCommands;
    std::vector<UINT> resetMenus;
    int helpHitTests = 0;
    int Count(UINT id) const
    {
        int n = 0;
        for (UINT c : commands)
            n += c == id;
        return n;
    }
};

class CMenuHostFrame : public dock_test::CHostFrame
{
public:
    Recorder m_rec;
    CRAZPMenuBar* m_pMenuBar = NULL;
    // The reset-menu notice destroys the menu bar.
    BOOL m_bDestroyMenuBarOnReset = FALSE;
    // The prompt of this command destroys the menu bar (0: none does).
    UINT m_nDestroyMenuBarOnPrompt = 0;
    // A command the frame disables (0: none).
    UINT m_nDisabledCmd = 0;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL && m_nDisabledCmd != 0 && nID == m_nDisabledCmd) {
            ((CCmdUI*)pExtra)->Enable(FALSE);
            return TRUE;
        }
        if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra != NULL &&
            ((nID >= ID_MB_NEW && nID <= ID_MB_TOOL6) || (nID >= 100 && nID <= 103))) {
            ((CCmdUI*)pExtra)->Enable(TRUE);
            return TRUE;
        }
        return dock_test::CHostFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0 && HIWORD(wParam) <= 1) {
            m_rec.commands.push_back(LOWORD(wParam));
            if ((LOWORD(wParam) >= ID_MB_NEW && LOWORD(wParam) <= ID_MB_TOOL6) ||
                (LOWORD(wParam) >= 100 && LOWORD(wParam) <= 103))
                return TRUE;
        }
        return dock_test::CHostFrame::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZTOOLBAR_RESETMENU) {
            m_rec.resetMenus.push_back((UINT)wParam);
            if (m_bDestroyMenuBarOnReset && m_pMenuBar != NULL) {
                CRAZPMenuBar* pMenuBar = m_pMenuBar;
                m_pMenuBar = NULL;
                pMenuBar->DestroyWindow();
            }
            return 0;
        }
        if (message == WM_SETMESSAGESTRING && m_nDestroyMenuBarOnPrompt != 0 &&
            wParam == m_nDestroyMenuBarOnPrompt && m_pMenuBar != NULL) {
            m_nDestroyMenuBarOnPrompt = 0;
            CRAZPMenuBar* pMenuBar = m_pMenuBar;
            m_pMenuBar = NULL;
            pMenuBar->DestroyWindow();
            return 0;
        }
        if (message == WM_HELPHITTEST && wParam == 0 && lParam == 0)
            m_rec.helpHitTests++;
        if (message == WM_SYSCOMMAND)
            m_rec.sysCommands.push_back((UINT)(wParam & 0xFFF0));
        return dock_test::CHostFrame::WindowProc(message, wParam, lParam);
    }
};

// The texts of the bar's buttons, separators as "|".
inline std::vector<CString> ButtonTexts(CRAZPToolBar* pBar)
{
    std::vector<CString> v;
    for (int i = 0; i < pBar->GetCount(); i++) {
        CRAZPToolbarButton* p = pBar->GetButton(i);
        v.push_back((p->m_nStyle & TBBS_SEPARATOR) ? CString(_T("|")) : p->m_strText);
    }
    return v;
}

inline POINT ButtonCenter(CWnd* pBar, const CRAZPToolbarButton* pButton)
{
    CPoint pt = pButton->m_rect.CenterPoint();
    pBar->ClientToScreen(&pt);
    return pt;
}

// Chooses a popup item with the keys the frame's routing would hand the
// active popup: down to the item, then Enter.
inline bool ChooseWithKeys(CRAZPPopupMenuBar* pPopupBar, UINT uiCmd)
{
    CWnd* pPopup = pPopupBar->GetParent();
    for (int n = 0; n < pPopupBar->GetCount() + 1; n++) {
        CRAZPToolbarButton* pHot = pPopupBar->GetHighlightedButton();
        if (pHot != NULL && pHot->m_nID == uiCmd) {
            pPopup->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
            Pump(80);
            return true;
        }
        pPopup->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        Pump(20);
    }
    return false;
}

inline void ClickAt(POINT pt, int nClicks = 1)
{
    orvisk_test::MoveCursorTo(pt);
    Pump(30);
    orvisk_test::ClickHere(nClicks);
    Pump(80);
}

// The item of a popup bar with a command id, or NULL.
inline CRAZPToolbarButton* PopupItem(CRAZPPopupMenuBar* pPopupBar, UINT uiCmd)
{
    for (int i = 0; i < pPopupBar->GetCount(); i++)
        if (pPopupBar->GetButton(i)->m_nID == uiCmd)
            return pPopupBar->GetButton(i);
    return NULL;
}

// Chooses a popup item with the real mouse: rests on it, then clicks it.
inline bool ChooseWithMouse(CRAZPPopupMenuBar* pPopupBar, UINT uiCmd)
{
    CRAZPToolbarButton* pItem = PopupItem(pPopupBar, uiCmd);
    if (pItem == NULL)
        return false;
    const POINT pt = ButtonCenter(pPopupBar, pItem);
    orvisk_test::MoveCursorTo(pt);
    Pump(60);
    ClickAt(pt);
    Pump(100);
    return true;
}

}  // namespace menu_bar_test
