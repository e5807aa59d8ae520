// Command usage counts.
#include "RAZPCmdUsageCount.h"

UINT CCmdUsageCount::m_nStartCount = 0;
UINT CCmdUsageCount::m_nMinUsagePercentage = 5;

CCmdUsageCount::CCmdUsageCount() : m_CmdUsage(10), m_nTotalUsage(0) {}
CCmdUsageCount::~CCmdUsageCount() {}
void CCmdUsageCount::Serialize(CArchive&) {}
void CCmdUsageCount::AddCmd(UINT) {}
void CCmdUsageCount::Reset() {}
UINT CCmdUsageCount::GetCount(UINT) const { return 0; }
BOOL CCmdUsageCount::HasEnoughStatistics() const { return TRUE; }
BOOL CCmdUsageCount::IsFrequentlyUsedCmd(UINT) const { return FALSE; }
BOOL CCmdUsageCount::SetOptions(UINT, UINT) { return TRUE; }
