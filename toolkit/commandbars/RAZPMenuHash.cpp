// Menu hash.
#include "RAZPMenuHash.h"

CMenuHash g_menuHash;

CMenuHash::CMenuHash() : m_StoredMenues(10), m_bIsLocked(FALSE) {}
CMenuHash::~CMenuHash() {}
BOOL CMenuHash::SaveMenuBar(HMENU, CRAZPToolBar*) { return FALSE; }
BOOL CMenuHash::LoadMenuBar(HMENU, CRAZPToolBar*) { return FALSE; }
BOOL CMenuHash::RemoveMenu(HMENU) { return FALSE; }
void CMenuHash::CleanUp() {}
