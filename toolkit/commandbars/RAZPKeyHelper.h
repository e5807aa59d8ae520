// The display text of one accelerator entry ("Ctrl+Shift+S").
#pragma once
#include <afxwin.h>

class CRAZPKeyHelper : public CObject
{
public:
    CRAZPKeyHelper();
    explicit CRAZPKeyHelper(LPACCEL lpAccel);
    virtual ~CRAZPKeyHelper();

    void Format(CString& str) const;
    void SetAccelerator(LPACCEL lpAccel) { m_lpAccel = lpAccel; }

protected:
    void AppendKeyName(CString& strKey, UINT uiVirtKey, BOOL bLast = FALSE) const;

    LPACCEL m_lpAccel;
};
