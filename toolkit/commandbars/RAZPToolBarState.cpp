// Toolbar persistence: the archive record, registry keys, original state,
// the reset-state list and the reset to the resource.
#include "RAZPToolBar.h"
#include "RAZPRegistry.h"

void CRAZPToolBar::Serialize(CArchive& ar)
{
    CRAZPBaseToolBar::Serialize(ar);
}

BOOL CRAZPToolBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    return CRAZPBaseToolBar::LoadState(lpszProfileName, nIndex, uiID);
}

BOOL CRAZPToolBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    return CRAZPBaseToolBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CRAZPToolBar::RemoveStateFromRegistry(LPCTSTR, int, UINT)
{
    return FALSE;
}

BOOL CRAZPToolBar::CanBeRestored() const
{
    return m_nResourceID != 0;
}

BOOL CRAZPToolBar::RestoreOriginalState()
{
    return FALSE;
}

BOOL CRAZPToolBar::SaveOriginalState(CRAZPRegistry&)
{
    return FALSE;
}

BOOL CRAZPToolBar::LoadLastOriginalState(CRAZPRegistry&)
{
    return FALSE;
}

BOOL CRAZPToolBar::SmartUpdate(const CObList&)
{
    m_bResourceWasChanged = FALSE;
    return FALSE;
}

BOOL CRAZPToolBar::LoadParameters(LPCTSTR)
{
    return FALSE;
}

BOOL CRAZPToolBar::SaveResetOriginalState(CRAZPRegistry&)
{
    return FALSE;
}

BOOL CRAZPToolBar::LoadResetOriginalState(CRAZPRegistry&)
{
    return TRUE;
}

BOOL CRAZPToolBar::RemoveResetStateButton(UINT)
{
    return FALSE;
}

int CRAZPToolBar::InsertResetStateButton(const CRAZPToolbarButton&, int)
{
    return -1;
}

LRESULT CRAZPToolBar::OnResetPrompt(WPARAM, LPARAM)
{
    return 0;
}
