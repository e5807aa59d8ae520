// One logical UDP endpoint of a searcher: a datagram socket per local IPv4
// address, so that a probe leaves once through each address and replies are
// read from all of them.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <string>
#include <vector>

// One received datagram.
struct UdpPacket
{
    enum { DATA_SIZE = 4096, SENDER_SIZE = 64 };

    int length;                        // bytes received
    unsigned char data[DATA_SIZE];     // not NUL-terminated by the socket set
    char sender[SENDER_SIZE];          // dotted sender address, NUL-terminated

    UdpPacket() : length(0) { data[0] = 0; sender[0] = 0; }
};

class UDPSocketHelper
{
public:
    enum {
        // Largest number of datagrams taken from one socket in one Receive
        // call, and the longest time spent taking them: a socket flooded
        // faster than it can be read must not hold up the poll (reading a
        // datagram can take milliseconds on a busy machine).
        MAX_DRAIN_PER_SOCKET = 2048,
        MAX_DRAIN_MS_PER_SOCKET = 500
    };

    UDPSocketHelper(const char* address, int port);
    virtual ~UDPSocketHelper();

    // A new set, or NULL when it got no sockets.
    static UDPSocketHelper* Create(const char* address, int port);

    // setsockopt SO_BROADCAST on every socket; 0 at the first failure.
    int EnableBroadcast();

    // For a multicast group target: binds socket i to local address i and the
    // port, joins the group on that interface, multicast loop off. 1 on success.
    int JoinMulticastGroup();

    // One datagram to the target from every socket; the result of the last
    // sendto, or -1 (no sockets, no data, a socket not writable in 5 ms).
    int Send(const void* data, int length);

    // Reads the datagrams waiting on every socket (up to maxSize bytes each),
    // waiting at most 5 ms per socket for the first, and taking at most
    // MAX_DRAIN_PER_SOCKET of them within MAX_DRAIN_MS_PER_SOCKET per socket;
    // the rest wait for the next call. Packets are appended to packets; 1
    // when any was read.
    int Receive(int maxSize, std::vector<UdpPacket>& packets);

    void CloseAll();

    size_t GetSocketCount() const { return m_sockets.size(); }
    const std::vector<SOCKET>& GetSockets() const { return m_sockets; }
    const std::string& GetAddress() const { return m_address; }
    int GetPort() const { return m_port; }

private:
    UDPSocketHelper(const UDPSocketHelper&) = delete;
    UDPSocketHelper& operator=(const UDPSocketHelper&) = delete;

    std::vector<SOCKET> m_sockets;
    std::string m_address;
    int m_port;
    sockaddr_in m_target;
    sockaddr_in m_lastSender;
    std::vector<in_addr> m_localAddresses;  // taken once, socket i <-> address i
};

// The Dynacolor reply endpoint: every local address, port 6667.
UDPSocketHelper* CreateDynacolorReceiver();

// The local host's IPv4 addresses (gethostname, gethostbyname), copied.
std::vector<in_addr> GetLocalIPv4Addresses();
