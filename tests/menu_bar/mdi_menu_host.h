// An MDI frame that places a menu bar above its MDI client itself (as the
// toolkit's MDI frame will) and shows the active child's menu on it, and a
// child that tells the bar when it is maximised or restored. Shared by the
// menu bar tests and the command bars demo.
#pragma once
#include <afxpriv.h>
#include <vector>
#include "RAZPMenuBar.h"

namespace menu_bar_test {

class CMbMenuBar : public CRAZPMenuBar
{
public:
    void PostNcDestroy() override { delete this; }
};

// The MDI frame places its menu bar above the MDI client itself and shows
// the active child's menu on it.
class CMbFrame : public CMDIFrameWnd
{
public:
    CMbMenuBar* m_pBar = NULL;
    std::vector<UINT> m_resetMenus;

    BOOL m_bPlacing = FALSE;
    void PlaceBar()
    {
        if (m_pBar == NULL || m_pBar->GetSafeHwnd() == NULL || m_bPlacing)
            return;
        m_bPlacing = TRUE;
        // The bar lays out its buttons first: that lays the frame out again,
        // which puts the MDI client over the whole client area (the placing
        // it asks for is the one that follows).
        m_pBar->RepositionContents();
        CRect rect;
        GetClientRect(rect);
        const CSize size = m_pBar->CalcFixedSize(FALSE, TRUE);
        m_pBar->SetWindowPos(&CWnd::wndTop, 0, 0, rect.Width(), size.cy, SWP_NOACTIVATE);
        ::SetWindowPos(m_hWndMDIClient, NULL, 0, size.cy, rect.Width(), rect.Height() - size.cy,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        m_bPlacing = FALSE;
    }
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        CMDIFrameWnd::RecalcLayout(bNotify);
        PlaceBar();
    }
    void OnUpdateFrameMenu(HMENU hMenuAlt) override
    {
        if (m_pBar == NULL) {
            CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
            return;
        }
        BOOL bMax = FALSE;
        CMDIChildWnd* pChild = MDIGetActive(&bMax);
        HMENU hMenu = hMenuAlt;
        if (hMenu == NULL)
            hMenu = pChild != NULL && pChild->m_hMenuShared != NULL ? pChild->m_hMenuShared : m_pBar->GetDefaultMenu();
        m_pBar->CreateFromMenu(hMenu, hMenu == m_pBar->GetDefaultMenu());
        m_pBar->SetMaximizeMode(bMax && pChild != NULL, pChild);
        PlaceBar();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZTOOLBAR_RESETMENU) {
            m_resetMenus.push_back((UINT)wParam);
            return 0;
        }
        const LRESULT lResult = CMDIFrameWnd::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE)
            PlaceBar();
        return lResult;
    }
};

// The child tells the frame when it is maximised or restored.
class CMbChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CMbChild)
public:
    static inline DWORD s_dwRemoveStyle = 0;  // styles the next children go without
    static inline BOOL s_bGrayClose = FALSE;  // the next children gray their close item
    std::vector<UINT> m_sysCommands;
    BOOL m_bWasMaximized = FALSE;

    void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt) override
    {
        CMbFrame* pFrame = (CMbFrame*)GetMDIFrame();
        if (pFrame->m_pBar == NULL) {
            CMDIChildWnd::OnUpdateFrameMenu(bActive, pActivateWnd, hMenuAlt);
            return;
        }
        if (bActive)
            pFrame->OnUpdateFrameMenu(hMenuAlt);
    }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        cs.style &= ~s_dwRemoveStyle;
        return CMDIChildWnd::PreCreateWindow(cs);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND)
            m_sysCommands.push_back((UINT)(wParam & 0xFFF0));
        if (message == WM_CREATE && s_bGrayClose) {
            const LRESULT l = CMDIChildWnd::WindowProc(message, wParam, lParam);
            ::EnableMenuItem(::GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
            return l;
        }
        const LRESULT lResult = CMDIChildWnd::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE && (wParam == SIZE_MAXIMIZED) != m_bWasMaximized) {
            m_bWasMaximized = wParam == SIZE_MAXIMIZED;
            CMbFrame* pFrame = (CMbFrame*)GetMDIFrame();
            if (pFrame != NULL && pFrame->m_pBar != NULL && pFrame->MDIGetActive() == this) {
                pFrame->m_pBar->SetMaximizeMode(m_bWasMaximized, this);
                pFrame->PlaceBar();
            }
        }
        return lResult;
    }
};
}  // namespace menu_bar_test

// One translation unit of each program implements the child's runtime class.
#define MENU_BAR_TEST_IMPLEMENT_MDI_CHILD() \
    namespace menu_bar_test { IMPLEMENT_DYNCREATE(CMbChild, CMDIChildWnd) }
