// Workspace data version: the toolkit version that wrote saved state (or the
// running one when saving). Serialisers write and read a field introduced in
// version V only when a workspace object exists and its data version is V or
// more; without one every archive keeps its oldest layout in both directions.
#pragma once

#include <afx.h>

class CWnd;

class CRAZPFrameImpl;
class CRAZPFrameWnd;
class CRAZPMDIFrameWnd;

class CRAZPWorkspaceManager
{
public:
    explicit CRAZPWorkspaceManager(LPCTSTR lpszRegSection = NULL);
    virtual ~CRAZPWorkspaceManager();

    // Loads the frame state stored under the profile section.
    virtual BOOL LoadState(LPCTSTR lpszProfileSection, CRAZPFrameImpl* pFrameImpl);

    // Operations the frames call; the bodies here do nothing.
    // Main window placement in work-area coordinates (FALSE: none stored).
    virtual BOOL LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd);
    virtual BOOL StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd);
    // The main frame is closing (its state may be saved here).
    virtual void OnClosingMainFrame(CRAZPFrameImpl* pFrameImpl);
    // Reload the bar layout of a frame from the profile section.
    virtual BOOL LoadFrameState(CRAZPFrameWnd* pFrame, LPCTSTR lpszProfileSection);
    virtual BOOL LoadMDIFrameState(CRAZPMDIFrameWnd* pFrame, LPCTSTR lpszProfileSection);
    // Context help for a control: the help file's popup menu of topics for
    // the window, from a table of (control id, topic id) pairs ending with a
    // zero pair.
    virtual void OnContextHelp(CWnd* pWnd, const DWORD* adwHelpIds);
    // Whether the saved state was loaded already (cleared before a reload).
    BOOL IsStateLoaded() const { return m_bStateLoaded; }
    void SetStateLoaded(BOOL bLoaded) { m_bStateLoaded = bLoaded; }

    // Packed version: major << 16, then the minor's tens digit in bits 8-11
    // and its units in bits 4-7 (6.41 is 0x60410); a one-digit minor counts as
    // tenths (6.5 is 0x60500). -1 when either part is unknown.
    int GetDataVersion() const;

    // Registry path of the base section, then lpszSection and "\" when given.
    CString GetRegSectionPath(LPCTSTR lpszSection = NULL) const;

protected:
    CString m_strRegSection;
    int m_nVersionMajor;  // -1 = unknown
    int m_nVersionMinor;  // -1 = unknown

public:
    // Toolbars and the menu bar keep the buttons of their resources (their
    // original state) beside their saved layouts while this is set.
    BOOL m_bKeepOriginalState;

protected:
    BOOL m_bStateLoaded;

private:
    CRAZPWorkspaceManager(const CRAZPWorkspaceManager&) = delete;
    CRAZPWorkspaceManager& operator=(const CRAZPWorkspaceManager&) = delete;
};

// The process's workspace object; NULL unless an application provides one.
extern CRAZPWorkspaceManager* g_pWorkspaceManager;  // kept: cleared by ~CRAZPWorkspaceManager
// When set together with g_pWorkspaceManager, the object is deleted at exit.
extern BOOL g_bWorkspaceAutoDelete;

CRAZPWorkspaceManager* RAZPGetWorkspaceManager();

// TRUE when a workspace object exists and its data version is nVersion or more:
// the test every serialiser applies before a field introduced in nVersion.
BOOL RAZPWorkspaceDataVersionAtLeast(int nVersion);

// Versions that introduced serialised fields.
enum
{
    RAZP_DATA_VERSION_6_20 = 0x60200,  // toolbars
    RAZP_DATA_VERSION_6_21 = 0x60210,  // tasks pane
    RAZP_DATA_VERSION_6_41 = 0x60410,  // toolbar, combo-box and edit-box buttons
    RAZP_DATA_VERSION_6_5 = 0x60500,   // tasks pane
    RAZP_DATA_VERSION_6_52 = 0x60520,  // toolbar menu button
    RAZP_DATA_VERSION_6_71 = 0x60710,  // outlook bar state
    RAZP_DATA_VERSION_6_72 = 0x60720,  // edit-box button
    RAZP_DATA_VERSION_7_0 = 0x70000,   // menu button, outlook bar, tasks pane, edit-box button
    RAZP_DATA_VERSION_9_20 = 0x90200,  // dock manager layout, MDI tab groups
};
