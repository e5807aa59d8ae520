// The toolkit's dialog base: optional background (bitmap or brush) with
// transparent static and button controls over it, refresh of the shared
// drawing data on system changes, and popup-menu routing.
#pragma once
#include <afxwin.h>
#include "RAZPDlgImpl.h"

#ifndef afx_msg
#define afx_msg
#endif

class CRAZPLocalResource;
class CRAZPPopupMenu;

class CRAZPDialog : public CDialog
{
    DECLARE_DYNAMIC(CRAZPDialog)

    friend class CRAZPDlgImpl;

public:
    enum BackgroundLocation
    {
        BACKGR_TILE = 0,
        BACKGR_TOPLEFT = 1,
        BACKGR_TOPRIGHT = 2,
        BACKGR_BOTTOMLEFT = 3,
        BACKGR_BOTTOMRIGHT = 4
    };

    CRAZPDialog(UINT nIDTemplate, CWnd* pParent = NULL);
    virtual ~CRAZPDialog();

    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);
    void SetBackgroundImage(HBITMAP hBitmap, int location = BACKGR_TILE, BOOL bAutoDestroy = TRUE,
                            BOOL bRepaint = TRUE);

    // Called by a toolkit popup menu owned by this dialog when it opens (with
    // itself) and when it closes (NULL).
    void SetActiveMenu(CRAZPPopupMenu* pMenu);

    CRAZPDlgImpl& GetDlgImpl() { return m_Impl; }
    BOOL IsToolkitTemplate() const { return m_bIsLocal; }

    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual INT_PTR DoModal();

protected:
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void PreInitDialog();

    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    DECLARE_MESSAGE_MAP()

    HBITMAP m_hBkgrBitmap;
    CSize m_sizeBkgrBitmap;
    CBrush m_brBkgr;
    int m_nBkgrLocation;
    BOOL m_bAutoDestroyBmp;
    CRAZPDlgImpl m_Impl;
    BOOL m_bIsLocal;
    CRAZPLocalResource* m_pLocaRes;  // owned: deleted in PreInitDialog, DoModal and ~CRAZPDialog
};
