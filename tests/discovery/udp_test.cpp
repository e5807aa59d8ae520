// Construction of the UDP socket set. Nothing is sent here: discovery
// traffic only ever runs inside the simulated camera network.
#include "UDPSocketHelper.h"

#include <gtest/gtest.h>
#include <string.h>

namespace ORVISK_TEST_FILE {

struct WinsockScope
{
    WinsockScope() { WSADATA d; ok = WSAStartup(MAKEWORD(2, 2), &d) == 0; }
    ~WinsockScope() { if (ok) WSACleanup(); }
    bool ok = false;
};

TEST(UdpSocketSet, InvalidTargetsGiveNoSockets)
{
    WinsockScope ws;
    ASSERT_TRUE(ws.ok);
    struct { const char* address; int port; } cases[] = {
        { NULL, 10000 }, { "255.255.255.255", 0 }, { "255.255.255.255", 65536 }, { "0.0.0.0", -1 },
    };
    for (const auto& c : cases) {
        UDPSocketHelper set(c.address, c.port);
        EXPECT_EQ(0u, set.GetSocketCount()) << (c.address ? c.address : "(null)") << " " << c.port;
        EXPECT_EQ(-1, set.GetPort());
        EXPECT_EQ("", set.GetAddress());
        EXPECT_EQ(-1, set.Send("x", 1));
        std::vector<UdpPacket> packets;
        EXPECT_EQ(0, set.Receive(4095, packets));
        EXPECT_EQ(0, set.JoinMulticastGroup());
        EXPECT_EQ(nullptr, UDPSocketHelper::Create(c.address, c.port));
    }
}

// A UDP port that is free now, as the system hands it out.
int FreeUdpPort()
{
    SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s == INVALID_SOCKET)
        return 0;
    sockaddr_in a;
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    int port = 0;
    int len = sizeof(a);
    if (bind(s, (sockaddr*)&a, sizeof(a)) == 0 && getsockname(s, (sockaddr*)&a, &len) == 0)
        port = ntohs(a.sin_port);
    closesocket(s);
    return port;
}

TEST(UdpSocketSet, ReceiverHasOneSocketPerLocalAddress)
{
    WinsockScope ws;
    ASSERT_TRUE(ws.ok);
    std::vector<in_addr> local = GetLocalIPv4Addresses();
    ASSERT_FALSE(local.empty());
    const int port = FreeUdpPort();
    ASSERT_GT(port, 0);
    UDPSocketHelper* set = UDPSocketHelper::Create("0.0.0.0", port);
    ASSERT_NE(nullptr, set);
    EXPECT_EQ(local.size(), set->GetSocketCount());
    EXPECT_EQ(port, set->GetPort());
    // Socket i is bound to local address i and the port.
    for (size_t i = 0; i < set->GetSocketCount(); ++i) {
        sockaddr_in name;
        int len = sizeof(name);
        ASSERT_EQ(0, getsockname(set->GetSockets()[i], (sockaddr*)&name, &len));
        EXPECT_EQ(port, ntohs(name.sin_port)) << i;
        EXPECT_EQ(local[i].s_addr, name.sin_addr.s_addr) << i << ": " << inet_ntoa(name.sin_addr);
    }
    // Nothing waiting: returns without packets after the short waits.
    std::vector<UdpPacket> packets;
    DWORD t0 = GetTickCount();
    EXPECT_EQ(0, set->Receive(4095, packets));
    EXPECT_LT(GetTickCount() - t0, 10000u);  // hang guard; 5 ms per socket expected
    EXPECT_TRUE(packets.empty());
    set->CloseAll();
    EXPECT_EQ(0u, set->GetSocketCount());
    delete set;
}

}  // namespace
