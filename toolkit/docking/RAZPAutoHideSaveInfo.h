// One auto-hidden pane as the saved dock layout holds it: its ID, side,
// visibility, rectangle and the group flags of its auto-hide toolbar.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>

class CRAZPDockingControlBar;

struct RAZP_AUTOHIDEBAR_SAVE_INFO
{
    RAZP_AUTOHIDEBAR_SAVE_INFO();
    RAZP_AUTOHIDEBAR_SAVE_INFO(const RAZP_AUTOHIDEBAR_SAVE_INFO& src) { *this = src; }
    RAZP_AUTOHIDEBAR_SAVE_INFO& operator=(const RAZP_AUTOHIDEBAR_SAVE_INFO& src);

    // Writes the record of m_pSavedBar; reads one, refusing an ID count the
    // rest of the archive cannot hold.
    void Serialize(CArchive& ar);

    int m_nBarID;
    DWORD m_dwBarAlignment;
    BOOL m_bIsVisible;
    CRect m_rectBar;
    CList<UINT, UINT> m_lstSiblingBars;   // read, never used further
    BOOL m_bFirstInGroup;
    BOOL m_bLastInGroup;
    BOOL m_bActiveInGroup;
    CRAZPDockingControlBar* m_pSavedBar;  // kept: set on a local record just before it is written or after its pane is restored, never held on
};
