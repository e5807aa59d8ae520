#include "UDPSocketHelper.h"

#include <stdio.h>
#include <string.h>

namespace {

// Receive buffer asked for on every socket, room for a burst of replies.
const int kReceiveBufferBytes = 4 * 1024 * 1024;

void CloseSocketList(std::vector<SOCKET>& sockets)
{
    for (SOCKET s : sockets) {
        shutdown(s, SD_BOTH);
        closesocket(s);
    }
    sockets.clear();
}

bool BindTo(SOCKET s, in_addr address, int port)
{
    sockaddr_in local;
    memset(&local, 0, sizeof(local));
    local.sin_family = AF_INET;
    local.sin_addr = address;
    local.sin_port = htons((u_short)port);
    return bind(s, (const sockaddr*)&local, sizeof(local)) == 0;
}

// Waits at most the given microseconds for the socket to become readable
// (write == false) or writable (write == true); the select result.
int WaitSocket(SOCKET s, bool write, long micros)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval tv;
    tv.tv_sec = 0;
    tv.tv_usec = micros;
    return select(0, write ? NULL : &set, write ? &set : NULL, NULL, &tv);
}

} // namespace

std::vector<in_addr> GetLocalIPv4Addresses()
{
    std::vector<in_addr> result;
    char name[256];
    memset(name, 0, sizeof(name));
    if (gethostname(name, 255) != 0)
        return result;
    name[255] = 0;
    hostent* host = gethostbyname(name);
    if (!host || host->h_addrtype != AF_INET || host->h_length != (int)sizeof(in_addr) ||
        !host->h_addr_list)
        return result;
    for (char** p = host->h_addr_list; *p; ++p) {
        in_addr a;
        memcpy(&a, *p, sizeof(a));
        result.push_back(a);
    }
    return result;
}

UDPSocketHelper::UDPSocketHelper(const char* address, int port)
    : m_port(-1)
{
    memset(&m_target, 0, sizeof(m_target));
    memset(&m_lastSender, 0, sizeof(m_lastSender));
    if (!address || port < 1 || port > 65535)
        return;

    const bool anyAddress = strcmp(address, "0.0.0.0") == 0;
    m_target.sin_family = AF_INET;
    m_target.sin_port = htons((u_short)port);
    if (anyAddress) {
        m_target.sin_addr.s_addr = htonl(INADDR_ANY);
    } else {
        unsigned long a = inet_addr(address);
        if (a == INADDR_NONE && strcmp(address, "255.255.255.255") != 0) {
            hostent* host = gethostbyname(address);
            if (!host || host->h_addrtype != AF_INET || !host->h_addr_list ||
                !host->h_addr_list[0] || host->h_length != (int)sizeof(in_addr))
                return;
            memcpy(&m_target.sin_addr, host->h_addr_list[0], sizeof(in_addr));
        } else {
            m_target.sin_addr.s_addr = a;
        }
    }
    const bool multicast = IN_MULTICAST(ntohl(m_target.sin_addr.s_addr));

    // The address list is taken once; socket i belongs to address i.
    m_localAddresses = GetLocalIPv4Addresses();
    if (m_localAddresses.empty())
        return;

    for (const in_addr& local : m_localAddresses) {
        SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
        if (s == INVALID_SOCKET) {
            CloseSocketList(m_sockets);
            m_localAddresses.clear();
            return;
        }
        BOOL on = TRUE;
        setsockopt(s, SOL_SOCKET, SO_REUSEADDR, (const char*)&on, sizeof(on));
        int rcvbuf = kReceiveBufferBytes;
        setsockopt(s, SOL_SOCKET, SO_RCVBUF, (const char*)&rcvbuf, sizeof(rcvbuf));
        // Reads and writes follow a select, so they never need to block;
        // a read on an empty socket then ends a drain without another wait.
        u_long nonBlocking = 1;
        ioctlsocket(s, FIONBIO, &nonBlocking);
        // A receiver listens on the given port of each address; a group
        // member is bound when it joins; every other socket sends from its
        // own address.
        bool bound = true;
        if (anyAddress)
            bound = BindTo(s, local, port);
        else if (!multicast)
            bound = BindTo(s, local, 0);
        if (!bound) {
            closesocket(s);
            CloseSocketList(m_sockets);
            m_localAddresses.clear();
            return;
        }
        m_sockets.push_back(s);
    }
    m_address = address;
    m_port = port;
}

UDPSocketHelper::~UDPSocketHelper()
{
    CloseAll();
}

UDPSocketHelper* UDPSocketHelper::Create(const char* address, int port)
{
    UDPSocketHelper* set = new UDPSocketHelper(address, port);
    if (set->m_sockets.empty()) {
        delete set;
        return NULL;
    }
    return set;
}

UDPSocketHelper* CreateDynacolorReceiver()
{
    return UDPSocketHelper::Create("0.0.0.0", 6667);
}

int UDPSocketHelper::EnableBroadcast()
{
    for (SOCKET s : m_sockets) {
        BOOL on = TRUE;
        if (setsockopt(s, SOL_SOCKET, SO_BROADCAST, (const char*)&on, sizeof(on)) != 0)
            return 0;
    }
    return 1;
}

int UDPSocketHelper::JoinMulticastGroup()
{
    if (m_sockets.empty() || m_sockets.size() != m_localAddresses.size())
        return 0;
    for (size_t i = 0; i < m_sockets.size(); ++i) {
        SOCKET s = m_sockets[i];
        const in_addr local = m_localAddresses[i];
        if (!BindTo(s, local, m_port))
            return 0;
        ip_mreq mreq;
        memset(&mreq, 0, sizeof(mreq));
        mreq.imr_multiaddr = m_target.sin_addr;
        mreq.imr_interface = local;
        if (setsockopt(s, IPPROTO_IP, IP_ADD_MEMBERSHIP, (const char*)&mreq, sizeof(mreq)) != 0)
            return 0;
        DWORD loop = 0;
        setsockopt(s, IPPROTO_IP, IP_MULTICAST_LOOP, (const char*)&loop, sizeof(loop));
        // The group's datagrams leave through this socket's own interface.
        setsockopt(s, IPPROTO_IP, IP_MULTICAST_IF, (const char*)&local, sizeof(local));
    }
    return 1;
}

int UDPSocketHelper::Send(const void* data, int length)
{
    if (m_sockets.empty() || !data || length < 0)
        return -1;
    int result = -1;
    for (SOCKET s : m_sockets) {
        if (WaitSocket(s, true, 5000) < 1)
            return -1;
        result = sendto(s, (const char*)data, length, 0, (const sockaddr*)&m_target,
                        sizeof(m_target));
        if (result < 0)
            perror("send");
    }
    return result;
}

int UDPSocketHelper::Receive(int maxSize, std::vector<UdpPacket>& packets)
{
    if (m_sockets.empty())
        return 0;
    if (maxSize > UdpPacket::DATA_SIZE)
        maxSize = UdpPacket::DATA_SIZE;
    if (maxSize < 1)
        return 0;
    const size_t before = packets.size();
    for (SOCKET s : m_sockets) {
        // Wait up to 5 ms for the first datagram, then take the datagrams
        // already waiting (the socket does not block), within the count and
        // time limits.
        if (WaitSocket(s, false, 5000) < 1)
            continue;
        const DWORD start = GetTickCount();
        for (int taken = 0; taken < MAX_DRAIN_PER_SOCKET; ++taken) {
            if (taken > 0 && GetTickCount() - start >= (DWORD)MAX_DRAIN_MS_PER_SOCKET)
                break;
            packets.emplace_back();
            UdpPacket& p = packets.back();
            int fromLen = sizeof(m_lastSender);
            int n = recvfrom(s, (char*)p.data, maxSize, 0, (sockaddr*)&m_lastSender, &fromLen);
            if (n <= 0) {
                packets.pop_back();
                int err = n < 0 ? WSAGetLastError() : 0;
                // An empty or oversized datagram, or an ICMP report: the next
                // one may be fine. WSAEWOULDBLOCK: none is left.
                if (n == 0 || err == WSAEMSGSIZE || err == WSAECONNRESET)
                    continue;
                break;
            }
            p.length = n;
            const char* text = inet_ntoa(m_lastSender.sin_addr);
            if (text) {
                strncpy(p.sender, text, UdpPacket::SENDER_SIZE - 1);
                p.sender[UdpPacket::SENDER_SIZE - 1] = 0;
            }
        }
    }
    return packets.size() > before ? 1 : 0;
}

void UDPSocketHelper::CloseAll()
{
    CloseSocketList(m_sockets);
}
