#include "UPnPDeviceFinder.h"

#include "BrickcomSearch.h"
#include "DynacolorSearch.h"
#include "SercommSearch.h"
#include "VivotekSearch.h"

CUPnPDeviceFinder::CUPnPDeviceFinder(DWORD endOfSearchMs)
    : m_hNotifyWnd(NULL), m_retriever(endOfSearchMs)
{
}

CUPnPDeviceFinder::~CUPnPDeviceFinder()
{
    Stop();
    // The body uses the found list: it must be gone before the members.
    JoinThread();
    m_found.clear();
    m_sockets.clear();
}

void CUPnPDeviceFinder::SetNotifyWindow(HWND hWnd)
{
    m_hNotifyWnd = hWnd;
    m_retriever.SetNotifyWindow(hWnd);
}

int CUPnPDeviceFinder::Stop()
{
    // Each worker is stopped on its own: a finder that failed to start must
    // not keep the end-of-search worker running.
    if (HasThread())
        StopThread();
    if (m_retriever.HasThread())
        m_retriever.StopThread();
    for (SOCKET s : m_sockets)
        closesocket(s);
    m_sockets.clear();
    return 1;
}

DeviceInfo* CUPnPDeviceFinder::TakeResult(const SearchResult& result)
{
    if (result.ip.IsEmpty())
        return NULL;
    std::string ip((const char*)result.ip);
    if (!m_found.insert(ip).second)
        return NULL;
    DeviceInfo* info = new DeviceInfo;
    info->flag = 0;
    info->vendor = result.vendor;
    info->model = result.model;
    info->matchedModel = result.model;
    // Protocols give missing, negative or oversized ports; none of them is
    // an address a camera's page could be opened at.
    const int port = result.port >= 1 && result.port <= 65535 ? result.port : 80;
    info->address.Format("%s:%d", (const char*)result.ip, port);
    info->mac = result.mac;
    return info;
}

void CUPnPDeviceFinder::Post(DeviceInfo* info)
{
    // A record that cannot be delivered would be lost: free it here.
    if (!m_hNotifyWnd || !PostMessageA(m_hNotifyWnd, WM_DEVICE_FOUND, (WPARAM)info, 0))
        DeleteDeviceInfo(info);
}

void CUPnPDeviceFinder::CreateSearchers(std::vector<PradletBase*>& searchers)
{
    searchers.clear();
    searchers.push_back(new VivotekSearch);
    searchers.push_back(new DynacolorSearch);
    searchers.push_back(new BrickcomSearch);
    searchers.push_back(new SercommSearch);
}

void CUPnPDeviceFinder::OpenSearchers(std::vector<PradletBase*>& searchers)
{
    for (PradletBase* s : searchers) {
        if (s)
            s->Open();
    }
}

void CUPnPDeviceFinder::SendProbes(std::vector<PradletBase*>& searchers)
{
    for (PradletBase* s : searchers) {
        if (s)
            s->Send();
    }
}

void CUPnPDeviceFinder::PollSearchers(std::vector<PradletBase*>& searchers)
{
    for (PradletBase* s : searchers) {
        if (!s)
            continue;
        for (;;) {
            SearchResult result;
            if (!s->Receive(result))
                break;
            if (DeviceInfo* info = TakeResult(result))
                Post(info);
        }
    }
}

void CUPnPDeviceFinder::CloseSearchers(std::vector<PradletBase*>& searchers)
{
    for (PradletBase* s : searchers) {
        if (s)
            s->Close();
    }
}

void CUPnPDeviceFinder::DeleteSearchers(std::vector<PradletBase*>& searchers)
{
    for (auto it = searchers.rbegin(); it != searchers.rend(); ++it)
        delete *it;
    searchers.clear();
}

bool CUPnPDeviceFinder::ReadUntil(std::vector<PradletBase*>& searchers, DWORD until)
{
    // The replies are taken (and posted) at the next poll, in the searchers'
    // order; reading meanwhile keeps a socket flooded with junk emptied, so
    // that the replies among the junk are not dropped with a full buffer.
    // Each read is bounded; a stop is taken between reads.
    do {
        if (PollCommand() == CMD_STOP)
            return false;
        if (searchers.empty())
            Sleep(10);
        for (PradletBase* s : searchers) {
            if (s)
                s->ReadAhead();
        }
    } while ((LONG)(until - GetTickCount()) > 0);
    return true;
}

DWORD CUPnPDeviceFinder::ThreadMain()
{
    std::vector<PradletBase*> searchers;
    CreateSearchers(searchers);
    OpenSearchers(searchers);
    SendProbes(searchers);
    m_found.clear();
    for (;;) {
        if (PollCommand() == CMD_STOP)
            break;
        if (!searchers.empty())
            PollSearchers(searchers);
        SendProbes(searchers);
        if (!ReadUntil(searchers, GetTickCount() + PROBE_INTERVAL_MS))
            break;
    }
    CloseSearchers(searchers);
    DeleteSearchers(searchers);
    return 0;
}
