// Request and header-block exchange on CString texts.
#pragma once

#include "SocketHelper.h"

#include <afx.h>

class CNetHelper : public CSocketHelper
{
public:
    // Both throw the Winsock error code (int) on failure.
    void SendRequest(const CString& request);
    void ReadHeaders(CString& headers);
};
