// A workspace object that reports a fixed data version while it lives.
#pragma once

#include "RAZPWorkspaceManager.h"

namespace orvisk_test {

class CVersionedWorkspace : public CRAZPWorkspaceManager
{
public:
    CVersionedWorkspace(int nMajor, int nMinor)
    {
        m_nVersionMajor = nMajor;
        m_nVersionMinor = nMinor;
        m_pSaved = g_pWorkspaceManager;
        g_pWorkspaceManager = this;
    }
    ~CVersionedWorkspace() override { g_pWorkspaceManager = m_pSaved; }

private:
    CRAZPWorkspaceManager* m_pSaved;
};

} // namespace orvisk_test
