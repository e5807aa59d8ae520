// How often each command ran, for the personalised menus.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>

class CCmdUsageCount : public CObject
{
public:
    CCmdUsageCount();
    virtual ~CCmdUsageCount();

    virtual void Serialize(CArchive& ar) override;

    void AddCmd(UINT uiCmd);
    void Reset();
    UINT GetCount(UINT uiCmd) const;
    BOOL HasEnoughStatistics() const;
    BOOL IsFrequentlyUsedCmd(UINT uiCmd) const;

    static BOOL SetOptions(UINT nStartCount, UINT nMinUsagePercentage);

    CMap<UINT, UINT, UINT, UINT> m_CmdUsage;
    UINT m_nTotalUsage;

    static UINT m_nStartCount;
    static UINT m_nMinUsagePercentage;
};
