/*
 * Turns a search reply into a device record. FetchDeviceDescription cuts the location out of the
 * reply, SplitHttpUrl breaks it into host, port and path, and the same path is then requested
 * twice, once per HTTP version, with time and length noted for both. ElementText picks the fields
 * out of one of the bodies by plain text search, without an XML parser. RetrieveDeviceDescription
 * hands the record to a window and keeps ownership if the post fails.
 */
#include "HttpHelper.h"

#include "DeviceDescription.h"

#include <mmsystem.h>
#include <shlwapi.h>

#include <cstdlib>
#include <cstring>

namespace
{

bool IsUrlSpace(char c)
{
    return c == '\n' || c == '\r' || c == ' ' || c == '"';
}

// Copies characters of src up to one of the stop characters (or NUL) into
// dst[max + 1]; FALSE, dst empty, when more than max characters would be
// copied.
BOOL CopyUntil(const char*& src, char* dst, size_t max, const char* stops)
{
    size_t n = 0;
    while (*src != '\0' && std::strchr(stops, *src) == NULL)
    {
        // Tested before the store, so the last write is the NUL at dst[max]. On failure src stays
        // where the copying stopped.
        if (n >= max)
        {
            dst[0] = '\0';
            return FALSE;
        }
        dst[n++] = *src++;
    }
    dst[n] = '\0';
    return TRUE;
}

// Text without leading digits and values outside 1 to 65535 give 0: "8080" gives 8080, "70000"
// gives 0.
int PortNumber(const char* text)
{
    long value = std::strtol(text, NULL, 10);
    return value > 0 && value <= 65535 ? static_cast<int>(value) : 0;
}

// Element text of the body for one tag, "" when absent or not closed.
CString ElementText(const char* body, const char* tag)
{
    const char* at = StrStrIA(body, tag);
    if (at == NULL)
        return CString();
    char value[kDescValueMax + 1];
    ExtractTagValue(tag, value, at);
    return CString(value);
}

}  // namespace

int SplitHttpUrl(const char* text, char* host, char* port, char* path)
{
    host[0] = port[0] = path[0] = '\0';
    if (text == NULL || _strnicmp(text, "http://", 7) != 0)
        return 0;
    const char* p = text + 7;
    while (IsUrlSpace(*p))
        ++p;
    if (!CopyUntil(p, host, kDescHostMax, "\n/:\r"))
    {
        host[0] = '\0';
        return 0;
    }
    if (*p == ':')
    {
        while (IsUrlSpace(*p) || *p == '/' || *p == ':')
            ++p;
        if (!CopyUntil(p, port, kDescPortMax, "\r\n /"))
        {
            host[0] = port[0] = '\0';
            return 0;
        }
    }
    else
    {
        std::strcpy(port, "80");
    }
    // The leading '/' is written here and those in the text are skipped, so a URL without a path
    // still yields "/" and "//a" becomes "/a".
    path[0] = '/';
    while (*p == '/')
        ++p;
    if (!CopyUntil(p, path + 1, kDescPathMax, "\r\n "))
    {
        host[0] = port[0] = path[0] = '\0';
        return 0;
    }
    return 1;
}

int ExtractTagValue(const char* tag, char* value, const char* text)
{
    value[0] = '\0';
    size_t tagLen = std::strlen(tag);
    if (tagLen < 3 || tag[0] != '<' || _strnicmp(text, tag, tagLen) != 0)
        return 0;
    const char* p = text + tagLen;
    while (IsUrlSpace(*p))
        ++p;
    const char* start = p;
    while (*p != '\0' && *p != '<' && *p != '\r' && *p != '\n')
        ++p;
    size_t len = static_cast<size_t>(p - start);
    if (len > kDescValueMax)
        return 0;

    // The element counts only when its end tag follows.
    char closing[64];
    // The end tag is one character longer than the tag and needs a NUL: "<UDN>" has 5 characters,
    // "</UDN>" takes 7 bytes.
    if (tagLen + 2 > sizeof(closing))
        return 0;
    closing[0] = '<';
    closing[1] = '/';
    std::memcpy(closing + 2, tag + 1, tagLen - 1);
    closing[tagLen + 1] = '\0';
    // The search runs on from where the value stopped, so a value cut at a line break still counts
    // if its end tag comes later.
    if (StrStrIA(p, closing) == NULL)
        return 0;

    std::memcpy(value, start, len);
    value[len] = '\0';
    return 1;
}

DeviceInfo* FetchDeviceDescription(const char* reply)
{
    if (reply == NULL)
        return NULL;
    const char* p = StrStrIA(reply, "LOCATION:");
    if (p == NULL)
        return NULL;
    p += 9;
    while (IsUrlSpace(*p))
        ++p;
    char location[kDescLocationMax + 1];
    if (!CopyUntil(p, location, kDescLocationMax, "\r\n<"))
        return NULL;
    // Searching the copied line, not the whole reply, keeps a URL from another header line from
    // being taken.
    const char* url = StrStrIA(location, "http://");
    if (url == NULL)
        return NULL;

    char host[kDescHostMax + 1];
    char port[kDescPortMax + 1];
    char path[kDescPathMax + 2];
    if (!SplitHttpUrl(url, host, port, path))
        return NULL;

    // A host longer than the client's field is refused there and both
    // requests then fail.
    CHttpHelper http;
    http.SetHost(host);
    http.SetPort(PortNumber(port));

    // Allocated after the last early return, so none of those has a record to free.
    DeviceInfo* info = new DeviceInfo;
    CString body10;
    CString body11;

    DWORD t0 = timeGetTime();
    int ok10 = http.Get(path, body10, CHttpHelper::kHttp10);
    DWORD t1 = timeGetTime();
    // Unsigned subtraction stays right when the millisecond counter wraps between the two
    // readings.
    info->http10Time = static_cast<int>(t1 - t0);
    info->http10Length = body10.GetLength();

    t0 = timeGetTime();
    int ok11 = http.Get(path, body11, CHttpHelper::kHttp11);
    t1 = timeGetTime();
    info->http11Time = static_cast<int>(t1 - t0);
    info->http11Length = body11.GetLength();

    if (ok10 || ok11)
    {
        // The HTTP/1.1 body is preferred when both requests succeeded. The pointer refers into
        // that string, which must stay unchanged while the elements are read.
        const char* body = ok11 ? static_cast<LPCSTR>(body11) : static_cast<LPCSTR>(body10);
        info->vendor = ElementText(body, "<manufacturer>");
        info->model = ElementText(body, "<modelNumber>");
        info->matchedModel = ElementText(body, "<modelName>");
        info->address = ElementText(body, "<presentationURL>");
        info->mac = ElementText(body, "<UDN>");
    }
    else
    {
        info->vendor = "Fail";
        info->model = "Fail";
        info->matchedModel = "Fail";
        info->address.Format("%s:%s", host, port);
        info->mac = "Fail";
    }
    return info;
}

BOOL RetrieveDeviceDescription(const char* reply, HWND notifyWnd)
{
    DeviceInfo* info = FetchDeviceDescription(reply);
    if (info == NULL)
        return FALSE;
    // After a successful post the receiver may already have deleted the record, so it must not be
    // touched here again.
    if (notifyWnd == NULL ||
        !PostMessageA(notifyWnd, WM_DEVICE_FOUND, reinterpret_cast<WPARAM>(info), 0))
    {
        DeleteDeviceInfo(info);
        return FALSE;
    }
    return TRUE;
}
