// Accelerator tables: key tests, the key text of a command, table
// replacement and the mnemonic character of a pressed key.
#pragma once
#include <afxwin.h>

class CRAZPKeyboardManager : public CObject
{
public:
    CRAZPKeyboardManager();
    virtual ~CRAZPKeyboardManager();

    static BOOL IsAcceleratorKey(UINT uiVirtKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame);
    static BOOL GetCommandKeysText(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame);
    static void FreeCaches();
    static BOOL ReplaceAccelTable(CDocTemplate* pTemplate, HACCEL hAccelNew, CFrameWnd* pWndFrame);
    static BOOL UpdateAccelTable(CDocTemplate* pTemplate, LPACCEL lpAccel, int nSize,
                                 CFrameWnd* pDefaultFrame = NULL);
    static void ResetAll();
    static BOOL IsKeyPrintable(const UINT nChar);
    static UINT TranslateCharToUpper(const UINT nChar);

    static BOOL m_bAllAccelerators;
    static CString m_strDelimiter;
    static BOOL m_bIsAlternativeLayoutSupported;

protected:
    static void CacheAccelTable(LPACCEL& lpAccel, HACCEL& hAccelLast, int& nSize, HACCEL hAccel);
};

extern CRAZPKeyboardManager* g_pKeyboardManager;
