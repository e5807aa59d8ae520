// The process-wide command image record.
#include "RAZPCommandManager.h"

CRAZPCommandManager::CRAZPCommandManager() {}
CRAZPCommandManager::~CRAZPCommandManager() {}

CRAZPCommandManager* CRAZPCommandManager::GetCommandManager()
{
    static CRAZPCommandManager s_manager;
    return &s_manager;
}

int CRAZPCommandManager::GetCmdImage(UINT, BOOL) const { return -1; }
void CRAZPCommandManager::SetCmdImage(UINT, int, BOOL) {}
void CRAZPCommandManager::ClearUserCmdImage(UINT) {}
void CRAZPCommandManager::ClearAllCmdImages() {}
void CRAZPCommandManager::EnableMenuItemImage(UINT, BOOL, int) {}
BOOL CRAZPCommandManager::IsMenuItemWithoutImage(UINT) const { return FALSE; }
int CRAZPCommandManager::GetMenuUserImage(UINT) const { return -1; }

int RAZPGetCmdImage(UINT uiCmd, BOOL bUserImage)
{
    return CRAZPCommandManager::GetCommandManager()->GetCmdImage(uiCmd, bUserImage);
}
