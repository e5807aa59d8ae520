// Display text of one accelerator entry.
#include "RAZPKeyHelper.h"

#include <ctype.h>

// Turns one ACCEL entry into readable text for the user. Format writes the modifiers held in fVirt
// and then the key, getting each name from AppendKeyName, which asks the current keyboard layout.
// The entry is only pointed to, so it has to outlive the helper's use.
CRAZPKeyHelper::CRAZPKeyHelper() : m_lpAccel(NULL)
{
}

CRAZPKeyHelper::CRAZPKeyHelper(LPACCEL lpAccel) : m_lpAccel(lpAccel)
{
}

CRAZPKeyHelper::~CRAZPKeyHelper()
{
}

void CRAZPKeyHelper::Format(CString& str) const
{
    str.Empty();
    if (m_lpAccel == NULL)
        return;

    if (m_lpAccel->fVirt & FCONTROL)
        AppendKeyName(str, VK_CONTROL);
    if (m_lpAccel->fVirt & FSHIFT)
        AppendKeyName(str, VK_SHIFT);
    if (m_lpAccel->fVirt & FALT)
        AppendKeyName(str, VK_MENU);

    // With FVIRTKEY the key field is a virtual key code and needs a name lookup; otherwise it is a
    // character and is appended as is. Character 27 has no visible form, so such an entry shows
    // its modifiers only.
    if (m_lpAccel->fVirt & FVIRTKEY)
        AppendKeyName(str, m_lpAccel->key, TRUE);
    else if (m_lpAccel->key != 27)
        str += (char)m_lpAccel->key;
}

void CRAZPKeyHelper::AppendKeyName(CString& strOut, UINT uiVirtKey, BOOL bLast) const
{
    CString strKey;

    if (uiVirtKey == VK_PAUSE)
    {
        strKey = "Pause";
    }
    else
    {
        HKL hkl = ::GetKeyboardLayout(0);
        UINT nScanCode = ::MapVirtualKeyEx(uiVirtKey, 0 /* virtual key to scan code */, hkl);
        LONG lParam = (LONG)((nScanCode << 16) + 1);
        // Codes 33 to 47 run from Page Up to Help; the extended bit picks "Delete" rather than the
        // numeric pad's name for the same scan code.
        if (uiVirtKey >= 33 && uiVirtKey <= 47)
            lParam |= 0x01000000L;  // extended key

        char szName[50] = {0};
        ::GetKeyNameTextA(lParam, szName, (int)sizeof(szName));
        szName[sizeof(szName) - 1] = 0;

        strKey = szName;
        strKey.MakeLower();
        for (int i = 0; i < strKey.GetLength(); i++)
        {
            char ch = strKey[i];
            if (islower((unsigned char)ch))
            {
                strKey.SetAt(i, (char)toupper((unsigned char)ch));
                break;
            }
        }
    }

    strOut += strKey;
    if (!bLast)
        strOut += '+';
}
