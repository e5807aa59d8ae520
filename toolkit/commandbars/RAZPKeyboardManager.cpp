// Accelerator tables and key text.
#include "RAZPKeyboardManager.h"
#include <ctype.h>

CRAZPKeyboardManager* g_pKeyboardManager = NULL;
BOOL CRAZPKeyboardManager::m_bAllAccelerators = FALSE;
CString CRAZPKeyboardManager::m_strDelimiter = _T("; ");
BOOL CRAZPKeyboardManager::m_bIsAlternativeLayoutSupported = FALSE;

CRAZPKeyboardManager::CRAZPKeyboardManager() {}
CRAZPKeyboardManager::~CRAZPKeyboardManager() {}

BOOL CRAZPKeyboardManager::IsAcceleratorKey(UINT, BYTE, CFrameWnd*, BOOL) { return FALSE; }

BOOL CRAZPKeyboardManager::GetCommandKeysText(UINT, CString& str, CFrameWnd*, BOOL)
{
    str.Empty();
    return FALSE;
}

void CRAZPKeyboardManager::FreeCaches() {}
BOOL CRAZPKeyboardManager::ReplaceAccelTable(CDocTemplate*, HACCEL, CFrameWnd*) { return FALSE; }
BOOL CRAZPKeyboardManager::UpdateAccelTable(CDocTemplate*, LPACCEL, int, CFrameWnd*) { return FALSE; }
void CRAZPKeyboardManager::ResetAll() {}

BOOL CRAZPKeyboardManager::IsKeyPrintable(const UINT nChar)
{
    BYTE state[256];
    ::GetKeyboardState(state);
    WORD wChar = 0;
    return ::ToAsciiEx(nChar, ::MapVirtualKeyA(nChar, 0), state, &wChar, 0, ::GetKeyboardLayout(0)) > 0;
}

UINT CRAZPKeyboardManager::TranslateCharToUpper(const UINT nChar)
{
    return (UINT)toupper((int)nChar);
}

void CRAZPKeyboardManager::CacheAccelTable(LPACCEL&, HACCEL&, int&, HACCEL) {}
