// One found camera, handed from the discovery workers to the main dialog.
#pragma once

#include <afx.h>

// Posted to the notify window: wParam is a heap DeviceInfo owned by the
// receiver from the post on (free it with DeleteDeviceInfo), lParam 0.
// wParam 0 means the search has ended.
#ifndef WM_DEVICE_FOUND
#define WM_DEVICE_FOUND (WM_USER + 1)
#endif

struct DeviceInfo
{
    int flag;              // always 0
    CString vendor;
    CString model;         // shown in the list
    CString matchedModel;  // compared against the model list
    CString address;       // "%s:%d" (IP and port)
    CString mac;
    CString spare1;
    CString spare2;
    CString spare3;
    int http10Time;        // ms
    int http11Time;        // ms
    int http10Length;
    int http11Length;

    DeviceInfo();
    DeviceInfo(const DeviceInfo& other);
    DeviceInfo& operator=(const DeviceInfo& other);
    ~DeviceInfo();
};

// Destroys a record allocated with new (every record taken from WM_DEVICE_FOUND).
void DeleteDeviceInfo(DeviceInfo* info);
