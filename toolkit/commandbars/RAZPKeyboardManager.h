// Accelerator tables: whether a key is an accelerator of a frame, the text
// of a command's keys, installing and reloading tables, and the upper-case
// character of a pressed key for menu mnemonics.
#pragma once
#include <afxwin.h>

class CDocTemplate;

class CRAZPKeyboardManager : public CObject
{
public:
    CRAZPKeyboardManager();
    virtual ~CRAZPKeyboardManager();

    // TRUE when the frame's default accelerator table has an entry with
    // exactly this key and these flags. The table is cached in the slot
    // bIsDefaultFrame.
    static BOOL IsAcceleratorKey(UINT uiKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame);
    // Text of the keys bound to the command in the frame's default table
    // (only the first one unless m_bAllAccelerators); FALSE when none.
    static BOOL GetCommandKeysText(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame);
    // The same, from the frame's table, else from its active document frame's.
    static BOOL GetFrameCommandKeysText(UINT uiCmd, CString& str, CFrameWnd* pWndFrame);
    static void FreeCaches();

    // Installs hAccelNew for the template (and the frames of its views that
    // used the old table) or for the frame (default: the main window when it
    // is a frame window); the old table is then destroyed. FALSE when there
    // was nowhere to install it; the new table is then left alive.
    static BOOL ReplaceAccelTable(CDocTemplate* pTemplate, HACCEL hAccelNew, CFrameWnd* pWnd);
    // Builds a table from the entries and installs it; FALSE (and nothing
    // left behind) when it could not be built or installed.
    static BOOL UpdateAccelTable(CDocTemplate* pTemplate, LPACCEL lpAccel, int nSize, CFrameWnd* pWnd = NULL);
    // Reloads every template's and the main frame's table from its resource.
    static void ResetAll();

    static BOOL IsKeyPrintable(const UINT uiChar);
    static UINT TranslateCharToUpper(const UINT uiChar);

    static BOOL m_bAllAccelerators;     // list every key of a command
    static CString m_strDelimiter;      // between keys when all are listed
    static BOOL m_bIsAlternativeLayoutSupported;    // translate every key through the layout
    static const char m_szKeyboardSection[];  // registry section of keyboard state

protected:
    // Copies hAccel into the slot unless the slot already holds that handle.
    static void CacheAccelTable(LPACCEL& lpAccel, HACCEL& hAccelCached, int& nSize, HACCEL hAccel);
    // The slot's cached copy of the frame's default table; FALSE without one.
    static BOOL GetCachedFrameTable(CFrameWnd* pWndFrame, BOOL bIsDefaultFrame, LPACCEL& lpAccel, int& nSize);

    static LPACCEL m_lpAccelDefault;  // slot TRUE
    static int m_nAccelDefaultSize;
    static HACCEL m_hAccelDefaultLast;
    static LPACCEL m_lpAccel;         // slot FALSE
    static int m_nAccelSize;
    static HACCEL m_hAccelLast;
};

// The keyboard manager object; nothing creates it, so it stays NULL and the
// readers take their path for a missing manager.
// kept: the manager's destructor clears it
extern CRAZPKeyboardManager* g_pKeyboardManager;
