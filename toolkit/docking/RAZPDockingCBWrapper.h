// A docking pane that hosts another window, so that a plain child window or a
// bar of another kind floats, docks and is tabbed like a pane. The wrapped
// window fills the client area; the title is kept in the registry.
#pragma once
#include "RAZPDockingControlBar.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPDockingCBWrapper : public CRAZPDockingControlBar
{
    DECLARE_SERIAL(CRAZPDockingCBWrapper)

public:
    CRAZPDockingCBWrapper();
    virtual ~CRAZPDockingCBWrapper();

    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = -1,
                           UINT uiID = (UINT)-1) override;
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = -1,
                           UINT uiID = (UINT)-1) override;

    virtual BOOL SetWrappedWnd(CWnd* pWnd);
    // The wrapped window while its window lives (NULL after it ended).
    virtual CWnd* GetWrappedWnd() const;

    CRect m_rectDefault;             // creation rectangle used by the tab window
    DWORD m_dwEnabledAlignmentInit;  // enabled alignment for a window that is not a bar
    // kept: with its handle m_hWrapped, read only while the handle still
    // names it (GetWrappedWnd); the wrapped window may end on its own
    CWnd* m_pWnd;                    // the wrapped window (not owned)
    HWND m_hWrapped;
    BOOL m_bDeleteWithWindow;        // the object is deleted after its window

protected:
    virtual void PostNcDestroy() override;
    CString StateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
