// Retrieval of a UPnP device description named by the "LOCATION:" line of a
// search reply: the description is fetched over HTTP/1.0 and HTTP/1.1 and
// five of its elements are posted as a DeviceInfo record.
#pragma once

#include "DeviceInfo.h"  // <afx.h>: Winsock 2 before <windows.h>

enum
{
    kDescLocationMax = 1024,  // characters of the location text
    kDescHostMax = 64,        // characters of the host
    kDescPortMax = 16,        // characters of the port text
    kDescPathMax = 128,       // characters after the path's leading "/"
    kDescValueMax = 1024      // characters of one element's text
};

// Splits a URL that starts with "http://" (any letter case). Outputs must hold
// kDescHostMax + 1, kDescPortMax + 1 and kDescPathMax + 2 characters. Without
// a port the port text is "80". Returns 1, or 0 (outputs empty) when the text
// does not start with "http://" or a part is longer than its limit.
int SplitHttpUrl(const char* text, char* host, char* port, char* path);

// text points at the opening tag (e.g. "<UDN>"). Copies the element's text
// (leading LF, CR, space and '"' skipped; up to '<', CR or LF) into value,
// which must hold kDescValueMax + 1 characters, and returns 1. value is
// empty and 0 is returned when the element is not closed by its end tag or
// its text is longer than kDescValueMax.
int ExtractTagValue(const char* tag, char* value, const char* text);

// Fetches the description named by the reply's "LOCATION:" line and returns
// the filled record (the caller owns it), or NULL when the reply names no
// usable http:// location.
DeviceInfo* FetchDeviceDescription(const char* reply);

// FetchDeviceDescription, then posts the record to notifyWnd as
// WM_DEVICE_FOUND (wParam = record, lParam = 0). A record that cannot be
// posted is deleted. Returns TRUE when a record was posted. The reply text
// stays the caller's.
BOOL RetrieveDeviceDescription(const char* reply, HWND notifyWnd);
