// Construction of the UDP socket set. Nothing is sent here: discovery
// traffic only ever runs inside the simulated camera network.
#include "UDPSocketHelper.h"

#include <gtest/gtest.h>

namespace {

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

TEST(UdpSocketSet, ReceiverHasOneSocketPerLocalAddress)
{
    WinsockScope ws;
    ASSERT_TRUE(ws.ok);
    std::vector<in_addr> local = GetLocalIPv4Addresses();
    ASSERT_FALSE(local.empty());
    UDPSocketHelper* set = UDPSocketHelper::Create("0.0.0.0", 47613);
    ASSERT_NE(nullptr, set);
    EXPECT_EQ(local.size(), set->GetSocketCount());
    EXPECT_EQ(47613, set->GetPort());
    // Each socket is bound to its own local address and the port.
    for (size_t i = 0; i < set->GetSocketCount(); ++i) {
        sockaddr_in name;
        int len = sizeof(name);
        ASSERT_EQ(0, getsockname(set->GetSockets()[i], (sockaddr*)&name, &len));
        EXPECT_EQ(47613, ntohs(name.sin_port));
    }
    // Nothing waiting: returns without packets after the short waits.
    std::vector<UdpPacket> packets;
    DWORD t0 = GetTickCount();
    EXPECT_EQ(0, set->Receive(4095, packets));
    EXPECT_LT(GetTickCount() - t0, 1000u);
    EXPECT_TRUE(packets.empty());
    set->CloseAll();
    EXPECT_EQ(0u, set->GetSocketCount());
    delete set;
}

} // namespace
