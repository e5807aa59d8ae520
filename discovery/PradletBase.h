// Interface of a vendor searcher and the helpers its reply parsers share.
#pragma once

#include "SearchResult.h"
#include "UDPSocketHelper.h"

#include <deque>
#include <set>
#include <string>

class PradletBase
{
public:
    PradletBase();
    virtual ~PradletBase();

    // 1 when the searcher has an endpoint; every Open first calls Close.
    virtual int Open() = 0;
    // Deletes the socket sets and drops datagrams not yet looked at.
    virtual void Close() = 0;
    // Sends the probe; 1 on success.
    virtual int Send() = 0;
    // Fills result from the next accepted reply and returns 1; 0 once no
    // waiting datagram is acceptable.
    virtual int Receive(SearchResult& result) = 0;

    // 1 when no reply from this sender has been taken yet (0 for NULL).
    int IsNewAddress(const char* address);
    // Records a sender whose reply was taken; 0 for NULL, else 1.
    int AddAddress(const char* address);

    // Reads the datagrams waiting on the searcher's reply sockets (within the
    // socket set's limits) and keeps those that may be replies for the next
    // Receive calls, so that sockets are emptied between polls; the default
    // reads nothing.
    virtual void ReadAhead() {}

    // Datagrams kept for later Receive calls, at the most.
    enum { MAX_PENDING = 1024 };

    // Queues a datagram as if it had been read from the searcher's sockets;
    // the next Receive calls look at it before reading the sockets.
    void QueuePacket(const UdpPacket& packet) { m_pending.push_back(packet); }
    size_t GetPendingCount() const { return m_pending.size(); }

protected:
    enum SocketMode { BROADCAST, MULTICAST };

    // Replaces m_pSocket with a new endpoint to address:port, set up for
    // broadcast or for joining the multicast group at address. 1 when it
    // worked; otherwise m_pSocket is NULL.
    int OpenSocket(const char* address, int port, SocketMode mode);
    // Deletes m_pSocket and drops datagrams not yet looked at.
    void CloseSocket();

    // The next datagram to look at: from the batch read earlier, else from a
    // new read of the set (at most once per Receive call, tracked by
    // readDone). false when none is left.
    bool TakePacket(UDPSocketHelper* set, int maxSize, bool& readDone, UdpPacket& packet);
    void DropPending() { m_pending.clear(); }
    // ReadAhead from a socket set: the datagrams read that are from senders
    // not taken yet and that keep accepts (all when NULL) are queued, up to
    // MAX_PENDING. keep may change the packet (it is looked at again later).
    void ReadAheadFrom(UDPSocketHelper* set, int maxSize, bool (*keep)(UdpPacket&) = NULL);

    UDPSocketHelper* m_pSocket;  // the endpoint probes go out from

private:
    PradletBase(const PradletBase&) = delete;
    PradletBase& operator=(const PradletBase&) = delete;

    CString m_name;
    CRITICAL_SECTION m_csAddresses;
    std::set<std::string> m_seen;
    std::deque<UdpPacket> m_pending;
};

// printf-style formatting into a text of any length.
CString FormatToString(const char* format, ...);

// True for exactly four dot-separated decimal numbers 0..255 (1 to 3 digits
// each) and nothing else.
bool IsDottedQuadIPv4(const char* text);

// The text at data[offset], up to its NUL or the end of the buffer.
CString TextAt(const unsigned char* data, int length, int offset);
