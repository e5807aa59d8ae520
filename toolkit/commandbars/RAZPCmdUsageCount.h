// How often each command ran, for menus that show only the frequently used
// items.
#pragma once
#include <afxtempl.h>

class CCmdUsageCount : public CObject
{
public:
    CCmdUsageCount();
    virtual ~CCmdUsageCount();

    // Total as a 32-bit value, then the map: its count, then id and count of
    // each entry as 32-bit values.
    virtual void Serialize(CArchive& ar) override;

    // Counts one use, except in customize mode and for ids 0 and -1, basic
    // commands and standard commands.
    void AddCmd(UINT uiCmd);
    void Reset();

    UINT GetCount(UINT uiCmd) const;
    UINT GetTotalUsage() const { return m_nTotalUsage; }

    BOOL HasEnoughStatistics() const;
    // With a threshold above 0: count * 100 / total above the threshold.
    BOOL IsFrequentlyUsedCmd(UINT uiCmd) const;

    static UINT m_nMinUsagePercentage;  // frequency threshold in percent
    static UINT m_nStartCount;          // minimum total for usable statistics

    CMap<UINT, UINT, UINT, UINT> m_CmdUsage;  // command -> uses
    UINT m_nTotalUsage;                        // counted uses of all commands
};
