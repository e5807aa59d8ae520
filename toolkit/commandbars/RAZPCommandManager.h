// The process-wide record of each command's standard and user image and of
// the menu items shown without an image or with a chosen one.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>

class CRAZPCommandManager
{
public:
    CRAZPCommandManager();
    virtual ~CRAZPCommandManager();

    static CRAZPCommandManager* GetCommandManager();

    int GetCmdImage(UINT uiCmd, BOOL bUserImage) const;
    void SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage);
    void ClearUserCmdImage(UINT uiCmd);
    void ClearAllCmdImages();
    void EnableMenuItemImage(UINT uiCmd, BOOL bEnable = TRUE, int iUserImage = -1);
    BOOL IsMenuItemWithoutImage(UINT uiCmd) const;
    int GetMenuUserImage(UINT uiCmd) const;

    CMap<UINT, UINT, int, int> m_CommandIndex;
    CMap<UINT, UINT, int, int> m_CommandIndexUser;
    CMap<UINT, UINT, int, int> m_CommandSpare;
    CList<UINT, UINT> m_lstCommandsWithoutImages;
    CMap<UINT, UINT, int, int> m_mapMenuUserImages;
};

// GetCmdImage of the process-wide instance.
int RAZPGetCmdImage(UINT uiCmd, BOOL bUserImage);
