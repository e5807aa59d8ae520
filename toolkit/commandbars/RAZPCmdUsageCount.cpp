// Command usage counts.
#include "RAZPCmdUsageCount.h"

#include <algorithm>

#include "RAZPObjectReader.h"

#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarCustomizeWnd.h"

// Keeps a tally of uses for each command plus a running total, so that menus can ask which
// commands are used often. AddCmd raises both in step, the queries weigh one command's tally
// against the total, and Serialize stores or replaces both together. The two static settings are
// shared by all instances and are not part of the record.
UINT CCmdUsageCount::m_nMinUsagePercentage = 5;
UINT CCmdUsageCount::m_nStartCount = 0;

CCmdUsageCount::CCmdUsageCount() : m_CmdUsage(10), m_nTotalUsage(0)
{
}

CCmdUsageCount::~CCmdUsageCount()
{
}

void CCmdUsageCount::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);

    if (ar.IsStoring())
    {
        ar << (DWORD)m_nTotalUsage;
        // In command order, so that the same counts always give the same record.
        CArray<UINT, UINT> arCmds;
        // Sets only the growth step and leaves the size at 0, so the Add calls below start from an
        // empty array without growing it one by one.
        arCmds.SetSize(0, m_CmdUsage.GetCount());
        for (POSITION pos = m_CmdUsage.GetStartPosition(); pos != NULL;)
        {
            UINT uiCmd = 0;
            UINT nCount = 0;
            m_CmdUsage.GetNextAssoc(pos, uiCmd, nCount);
            arCmds.Add(uiCmd);
        }
        std::sort(arCmds.GetData(), arCmds.GetData() + arCmds.GetSize());
        ar.WriteCount((DWORD_PTR)arCmds.GetSize());
        for (INT_PTR i = 0; i < arCmds.GetSize(); i++)
        {
            UINT nCount = 0;
            m_CmdUsage.Lookup(arCmds[i], nCount);
            ar << (DWORD)arCmds[i] << (DWORD)nCount;
        }
    }
    else
    {
        // Read into locals so that a truncated record leaves the counts as
        // they were.
        DWORD dwTotal = 0;
        ar >> dwTotal;
        DWORD_PTR nEntries = ar.ReadCount();
        // Each entry takes 8 bytes: a count beyond the data is refused up front.
        RAZPCheckCountFits(ar, nEntries, 8);

        CMap<UINT, UINT, UINT, UINT> mapLoaded(10);
        for (DWORD_PTR i = 0; i < nEntries; i++)
        {
            DWORD dwCmd = 0;
            DWORD dwCount = 0;
            ar >> dwCmd >> dwCount;
            // SetAt overwrites, so if an id occurs twice the later count wins. The total is taken
            // from the record as read and not summed again.
            mapLoaded.SetAt((UINT)dwCmd, (UINT)dwCount);
        }

        m_CmdUsage.RemoveAll();
        for (POSITION pos = mapLoaded.GetStartPosition(); pos != NULL;)
        {
            UINT uiCmd = 0;
            UINT nCount = 0;
            mapLoaded.GetNextAssoc(pos, uiCmd, nCount);
            m_CmdUsage.SetAt(uiCmd, nCount);
        }
        m_nTotalUsage = (UINT)dwTotal;
    }
}

void CCmdUsageCount::AddCmd(UINT uiCmd)
{
    if (g_pToolbarCustomizeWnd != 0)
        return;
    if (uiCmd == 0 || uiCmd == (UINT)-1)
        return;
    if (CRAZPToolBar::IsBasicCommand(uiCmd) || RAZPIsStandardCommand(uiCmd))
        return;

    UINT nCount = 0;
    // Lookup leaves nCount at 0 for an id not yet in the map, so a first use stores 1.
    m_CmdUsage.Lookup(uiCmd, nCount);
    m_CmdUsage.SetAt(uiCmd, nCount + 1);
    m_nTotalUsage++;
}

void CCmdUsageCount::Reset()
{
    m_CmdUsage.RemoveAll();
    m_nTotalUsage = 0;
}

UINT CCmdUsageCount::GetCount(UINT uiCmd) const
{
    UINT nCount = 0;
    m_CmdUsage.Lookup(uiCmd, nCount);
    return nCount;
}

BOOL CCmdUsageCount::HasEnoughStatistics() const
{
    return m_nTotalUsage >= m_nStartCount;
}

BOOL CCmdUsageCount::IsFrequentlyUsedCmd(UINT uiCmd) const
{
    // Keeps the division below from dividing by zero.
    if (m_nTotalUsage == 0)
        return FALSE;

    UINT nCount = 0;
    m_CmdUsage.Lookup(uiCmd, nCount);

    if (m_nMinUsagePercentage == 0)
        return nCount > 0;

    // 64 bits: count * 100 overflows 32 bits beyond about 43 million uses.
    ULONGLONG nPercent = (ULONGLONG)nCount * 100 / m_nTotalUsage;
    // Strictly above, after the division has dropped the fraction: with a threshold of 5, 59 uses
    // of 1000 give 5 and fail, 60 give 6 and pass.
    return nPercent > m_nMinUsagePercentage;
}
