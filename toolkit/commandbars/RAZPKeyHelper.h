// Display text of one accelerator entry ("Ctrl+Shift+S").
#pragma once
#include <afxwin.h>

class CRAZPKeyHelper : public CObject
{
public:
    CRAZPKeyHelper();
    explicit CRAZPKeyHelper(LPACCEL lpAccel);
    virtual ~CRAZPKeyHelper();

    // Modifier names, each followed by "+", then the key's name or character;
    // empty without an entry.
    void Format(CString& str) const;

    void SetAccelerator(LPACCEL lpAccel) { m_lpAccel = lpAccel; }

protected:
    // Appends the system's name of the key ("Pause" for VK_PAUSE), first
    // letter capital and the rest small, and "+" unless bLast.
    void AppendKeyName(CString& strOut, UINT uiVirtKey, BOOL bLast = FALSE) const;

    LPACCEL m_lpAccel;  // the entry described, NULL allowed
};
