// The process-wide record of command images.
#include "RAZPCommandManager.h"

// Holds, for the whole process, the image index each command shows. SetCmdImage keeps a command in
// at most one of the standard and user maps by refusing an id the other one holds.
// EnableMenuItemImage likewise keeps the no-image list and the menu-image map apart: entering a
// command in one removes it from the other. Lookups change nothing and give -1 for a command
// without an entry.
static CRAZPCommandManager s_commandManager;

CRAZPCommandManager::CRAZPCommandManager()
    : m_CommandIndex(10), m_CommandIndexUser(10), m_CommandIndexSpare(10), m_lstCommandsWithoutImages(10),
      m_mapMenuUserImages(10)
{
}

CRAZPCommandManager::~CRAZPCommandManager()
{
}

CRAZPCommandManager* CRAZPCommandManager::GetCommandManager()
{
    return &s_commandManager;
}

int CRAZPCommandManager::GetCmdImage(UINT uiCmd, BOOL bUserImage) const
{
    int iImage = -1;
    const CMap<UINT, UINT, int, int>& map = bUserImage ? m_CommandIndexUser : m_CommandIndex;
    if (!map.Lookup(uiCmd, iImage))
        return -1;
    return iImage;
}

void CRAZPCommandManager::SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage)
{
    if (uiCmd == 0 || uiCmd == (UINT)-1)
        return;

    int iOther = -1;
    if (bUserImage)
    {
        // Once a command has standard image 5, a call with user image 2 changes nothing, while a
        // call with standard image 7 replaces the 5.
        if (!m_CommandIndex.Lookup(uiCmd, iOther))
            m_CommandIndexUser.SetAt(uiCmd, iImage);
    }
    else
    {
        if (!m_CommandIndexUser.Lookup(uiCmd, iOther))
            m_CommandIndex.SetAt(uiCmd, iImage);
    }
}

void CRAZPCommandManager::ClearUserCmdImage(UINT uiCmd)
{
    // Also frees the id for a standard image, which SetCmdImage refuses while the user entry
    // exists.
    m_CommandIndexUser.RemoveKey(uiCmd);
}

void CRAZPCommandManager::ClearMenuImage(UINT uiCmd)
{
    m_mapMenuUserImages.RemoveKey(uiCmd);
}

void CRAZPCommandManager::ClearAllCmdImages()
{
    m_CommandIndex.RemoveAll();
    m_CommandIndexUser.RemoveAll();
    m_lstCommandsWithoutImages.RemoveAll();
    m_mapMenuUserImages.RemoveAll();
}

void CRAZPCommandManager::EnableMenuItemImage(UINT uiCmd, BOOL bEnable, int iImage)
{
    if (bEnable)
    {
        // Removing one entry is enough, because the disabling branch adds an id only when Find has
        // not met it.
        POSITION pos = m_lstCommandsWithoutImages.Find(uiCmd);
        if (pos != NULL)
            m_lstCommandsWithoutImages.RemoveAt(pos);

        if (iImage >= 0)
            m_mapMenuUserImages.SetAt(uiCmd, iImage);
        else
            m_mapMenuUserImages.RemoveKey(uiCmd);
    }
    else
    {
        m_mapMenuUserImages.RemoveKey(uiCmd);
        if (m_lstCommandsWithoutImages.Find(uiCmd) == NULL)
            m_lstCommandsWithoutImages.AddTail(uiCmd);
    }
}

BOOL CRAZPCommandManager::IsMenuItemWithoutImage(UINT uiCmd) const
{
    return m_lstCommandsWithoutImages.Find(uiCmd) != NULL;
}

int CRAZPCommandManager::GetMenuUserImage(UINT uiCmd) const
{
    int iImage = -1;
    if (!m_mapMenuUserImages.Lookup(uiCmd, iImage))
        return -1;
    return iImage;
}

int RAZPGetCmdImage(UINT uiCmd, BOOL bUserImage)
{
    return CRAZPCommandManager::GetCommandManager()->GetCmdImage(uiCmd, bUserImage);
}
