// The process-wide record of command images: each command's standard or user
// image and the menu items shown without an image or with a chosen one.
#pragma once
#include <afxtempl.h>

class CRAZPCommandManager
{
public:
    CRAZPCommandManager();
    virtual ~CRAZPCommandManager();

    // The one instance of the process; never NULL.
    static CRAZPCommandManager* GetCommandManager();

    // Index of the command's user (bUserImage) or standard image, -1 when none.
    int GetCmdImage(UINT uiCmd, BOOL bUserImage) const;
    // Stores the image in one of the two maps unless the other map already
    // holds the command; ids 0 and -1 are never stored.
    void SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage);
    void ClearUserCmdImage(UINT uiCmd);
    // Drops the image chosen for the command's menu item.
    void ClearMenuImage(UINT uiCmd);
    void ClearAllCmdImages();

    // With bEnable the command leaves the no-image list and gets iImage as
    // its menu image (removed when iImage < 0); without it the menu image is
    // dropped and the command is listed once among the no-image commands.
    void EnableMenuItemImage(UINT uiCmd, BOOL bEnable = TRUE, int iImage = -1);
    BOOL IsMenuItemWithoutImage(UINT uiCmd) const;
    // Image chosen for the command's menu item, -1 when none.
    int GetMenuUserImage(UINT uiCmd) const;

protected:
    CMap<UINT, UINT, int, int> m_CommandIndex;      // command -> standard image
    CMap<UINT, UINT, int, int> m_CommandIndexUser;  // command -> user image
    CMap<UINT, UINT, int, int> m_CommandIndexSpare;  // kept for the record's shape; unused
    CList<UINT, UINT> m_lstCommandsWithoutImages;    // menu items drawn without image
    CMap<UINT, UINT, int, int> m_mapMenuUserImages;  // command -> menu image

private:
    CRAZPCommandManager(const CRAZPCommandManager&) = delete;
    CRAZPCommandManager& operator=(const CRAZPCommandManager&) = delete;
};

// GetCommandManager()->GetCmdImage.
int RAZPGetCmdImage(UINT uiCmd, BOOL bUserImage);
