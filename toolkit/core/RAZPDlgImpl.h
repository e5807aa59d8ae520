// Popup-menu routing of toolkit dialogs, property pages and sheets: while a
// toolkit popup menu opened from the dialog is showing, keys and clicks that
// concern it go to it, a click elsewhere closes it, and the dialog's caption
// stays active.
#pragma once
#include <afxwin.h>

class CRAZPPopupMenu;

class CRAZPDlgImpl
{
public:
    explicit CRAZPDlgImpl(CWnd& dlg);
    virtual ~CRAZPDlgImpl();

    // Makes the menu the active popup menu; a thread mouse hook watches for
    // clicks outside the dialog while it is open. NULL ends that.
    void SetActiveMenu(CRAZPPopupMenu* pMenu);

    BOOL PreTranslateMessage(MSG* pMsg);
    // TRUE when the click is spent (on the menu, or the dialog went with it).
    BOOL ProcessMouseClick(POINT pt);
    // TRUE (swallow) for a move outside the open popup menu and its bars;
    // frames ask it too.
    static BOOL ProcessMouseMove(POINT pt);

    void OnDestroy();
    // FALSE when the notices it sends destroyed the dialog.
    BOOL OnActivate(UINT nState, CWnd* pWndOther);
    void OnNCActivate(BOOL& bActive);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    CWnd& GetOwner() const { return m_Dlg; }

    static HHOOK GetMouseHook() { return m_hookMouse; }
    static CRAZPDlgImpl* GetHookedImpl() { return m_pMenuDlgImpl; }

protected:
    static LRESULT CALLBACK DialogMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    static BOOL IsMenuOpen();

    CWnd& m_Dlg;

    static HHOOK m_hookMouse;
    static CRAZPDlgImpl* m_pMenuDlgImpl;  // kept: cleared by SetActiveMenu(NULL), OnDestroy and ~CRAZPDlgImpl

private:
    CRAZPDlgImpl(const CRAZPDlgImpl&) = delete;
    CRAZPDlgImpl& operator=(const CRAZPDlgImpl&) = delete;
};
