/*
 * Holds what the vendor searchers share: the sending socket, the set of senders already taken and
 * a queue of datagrams still to be looked at. ReadAheadFrom fills the queue between polls, and
 * TakePacket empties it before it reads the socket again. A searcher is expected to check
 * IsNewAddress first and call AddAddress once a reply is accepted. The lock covers the sender set
 * but not the queue, so calls that use the queue must not overlap.
 */
#include "PradletBase.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <vector>

PradletBase::PradletBase() : m_pSocket(NULL)
{
    InitializeCriticalSection(&m_csAddresses);
}

PradletBase::~PradletBase()
{
    delete m_pSocket;
    m_pSocket = NULL;
    EnterCriticalSection(&m_csAddresses);
    m_seen.clear();
    LeaveCriticalSection(&m_csAddresses);
    DeleteCriticalSection(&m_csAddresses);
}

int PradletBase::IsNewAddress(const char* address)
{
    if (!address)
        return 0;
    EnterCriticalSection(&m_csAddresses);
    int isNew = m_seen.find(address) == m_seen.end() ? 1 : 0;
    LeaveCriticalSection(&m_csAddresses);
    return isNew;
}

int PradletBase::AddAddress(const char* address)
{
    if (!address)
        return 0;
    // The lock is released between the test and the insert; that does no harm, as a set ignores a
    // second insert of the same address.
    if (IsNewAddress(address)) {
        EnterCriticalSection(&m_csAddresses);
        m_seen.insert(address);
        LeaveCriticalSection(&m_csAddresses);
    }
    return 1;
}

int PradletBase::OpenSocket(const char* address, int port, SocketMode mode)
{
    delete m_pSocket;
    m_pSocket = UDPSocketHelper::Create(address, port);
    if (m_pSocket) {
        // An endpoint that exists but cannot be set up for its mode is deleted below, so a
        // non-NULL m_pSocket means a ready one.
        int ready = mode == MULTICAST ? m_pSocket->JoinMulticastGroup()
                                      : m_pSocket->EnableBroadcast();
        if (ready == 1)
            return 1;
    }
    delete m_pSocket;
    m_pSocket = NULL;
    return 0;
}

void PradletBase::CloseSocket()
{
    delete m_pSocket;
    m_pSocket = NULL;
    DropPending();
}

bool PradletBase::TakePacket(UDPSocketHelper* set, int maxSize, bool& readDone, UdpPacket& packet)
{
    if (m_pending.empty()) {
        if (readDone || !set)
            return false;
        // Set before the read, so one Receive call reads the sockets at most once and a steady
        // stream of datagrams cannot hold it in its loop.
        readDone = true;
        std::vector<UdpPacket> batch;
        if (!set->Receive(maxSize, batch))
            return false;
        for (UdpPacket& p : batch)
            m_pending.push_back(p);
        if (m_pending.empty())
            return false;
    }
    packet = m_pending.front();
    m_pending.pop_front();
    return true;
}

void PradletBase::ReadAheadFrom(UDPSocketHelper* set, int maxSize, bool (*keep)(UdpPacket&))
{
    if (!set)
        return;
    std::vector<UdpPacket> batch;
    if (!set->Receive(maxSize, batch))
        return;
    for (UdpPacket& p : batch) {
        // Once the queue is full, the rest of this batch is dropped.
        if (m_pending.size() >= MAX_PENDING)
            break;
        // keep comes last because it may change the packet; empty datagrams and known senders are
        // discarded before it runs.
        if (p.length <= 0 || !IsNewAddress(p.sender) || (keep && !keep(p)))
            continue;
        m_pending.push_back(p);
    }
}

CString FormatToString(const char* format, ...)
{
    char small[512];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(small, sizeof(small), format, args);
    va_end(args);
    if (n < 0)
        return CString();
    // vsnprintf returns the full length without the NUL: 511 characters fit in small, 512 need the
    // second pass.
    if (n < (int)sizeof(small))
        return CString(small);
    std::vector<char> big((size_t)n + 1);
    // The first pass used up the argument list, so it has to be started again.
    va_start(args, format);
    vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    return CString(big.data());
}

bool IsDottedQuadIPv4(const char* text)
{
    if (!text)
        return false;
    const char* p = text;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (*p != '.')
                return false;
            ++p;
        }
        int digits = 0;
        int value = 0;
        while (*p >= '0' && *p <= '9') {
            if (++digits > 3)
                return false;
            value = value * 10 + (*p - '0');
            ++p;
        }
        if (digits == 0 || value > 255)
            return false;
    }
    return *p == 0;
}

CString TextAt(const unsigned char* data, int length, int offset)
{
    if (!data || offset < 0 || offset >= length)
        return CString();
    const char* start = (const char*)data + offset;
    const void* nul = memchr(start, 0, (size_t)(length - offset));
    // Without a NUL the text runs to the end of the buffer; the std::string copy then supplies the
    // terminator.
    int n = nul ? (int)((const char*)nul - start) : length - offset;
    return CString(std::string(start, (size_t)n).c_str());
}
