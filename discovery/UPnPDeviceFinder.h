// The discovery worker: runs the four vendor searchers, probes once a second
// and posts every camera not yet found in this search to the notify window.
#pragma once

#include "NuThread.h"
#include "DeviceInfo.h"
#include "SearchResult.h"
#include "UPnPInfoRetriever.h"

#include <winsock2.h>
#include <list>
#include <set>
#include <string>
#include <vector>

class PradletBase;

class CUPnPDeviceFinder : public CNuThread
{
public:
    enum { PROBE_INTERVAL_MS = 1000 };

    // endOfSearchMs is handed to the embedded end-of-search worker.
    explicit CUPnPDeviceFinder(DWORD endOfSearchMs = CUPnPInfoRetriever::DEFAULT_SEARCH_TIME_MS);
    ~CUPnPDeviceFinder() override;

    // The window that receives WM_DEVICE_FOUND, for this worker and the
    // end-of-search worker.
    void SetNotifyWindow(HWND hWnd);
    HWND GetNotifyWindow() const { return m_hNotifyWnd; }

    // The end-of-search worker; a search starts it first, then this one.
    CUPnPInfoRetriever& GetRetriever() { return m_retriever; }

    // Stops both workers (each one that runs) and closes the socket list.
    // Returns 1.
    int Stop();

    // Drops a result without an address or with one already found in this
    // search; otherwise records the address and builds the record. A port
    // outside 1..65535 is recorded as 80, the web port a camera that names
    // none serves on. NULL when dropped. Finder thread (and tests) only.
    DeviceInfo* TakeResult(const SearchResult& result);
    // Empties the found-address list (done at the start of every search).
    void ResetFound() { m_found.clear(); }

    // The steps of a search, used by the body (and by tests, on searchers
    // that are not opened). CreateSearchers gives the searchers in polling
    // order: Vivotek, Dynacolor, Brickcom, Sercomm. PollSearchers drains
    // each in that order and posts every record TakeResult gives.
    void CreateSearchers(std::vector<PradletBase*>& searchers);
    void PollSearchers(std::vector<PradletBase*>& searchers);
    // Reads ahead on every searcher until the given tick count; false when a
    // stop came meanwhile (it is acknowledged).
    bool ReadUntil(std::vector<PradletBase*>& searchers, DWORD until);
    void DeleteSearchers(std::vector<PradletBase*>& searchers);

protected:
    DWORD ThreadMain() override;

private:
    void OpenSearchers(std::vector<PradletBase*>& searchers);
    void SendProbes(std::vector<PradletBase*>& searchers);
    void CloseSearchers(std::vector<PradletBase*>& searchers);
    void Post(DeviceInfo* info);

    std::list<SOCKET> m_sockets;       // never filled; closed by Stop
    HWND m_hNotifyWnd;
    std::set<std::string> m_found;     // IP texts found in this search
    CUPnPInfoRetriever m_retriever;
};
