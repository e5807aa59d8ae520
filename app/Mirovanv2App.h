// The application object: runs the main dialog modally and ends.
#pragma once

#include <afxwin.h>

class CMirovanv2App : public CWinApp
{
public:
    CMirovanv2App();

    virtual BOOL InitInstance();

    DECLARE_MESSAGE_MAP()
};

extern CMirovanv2App theApp;
