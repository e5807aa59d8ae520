/*
 * Carries CString texts over the byte-level socket calls; a throw while reading leaves the
 * caller's headers unchanged.
 */
#include "NetHelper.h"

#include <string>

void CNetHelper::SendRequest(const CString& request)
{
    SendAll(static_cast<LPCSTR>(request), request.GetLength());
}

void CNetHelper::ReadHeaders(CString& headers)
{
    std::string text(static_cast<LPCSTR>(headers));
    ReadUntilBlankLine(text);
    headers = text.c_str();
}
