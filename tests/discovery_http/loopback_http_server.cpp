/*
 * Runs a scripted server on one background thread, started by the constructor and joined by the
 * destructor. Run accepts a connection and gives it to Serve, which reads the request, records it,
 * asks the script for a reply and plays that reply out, through Trickle when there are trickle
 * bytes. The waits for input go through WaitReadable, which watches m_stop, so destruction does
 * not have to sit out a long timeout. m_lock guards the recorded requests, which the test thread
 * reads while the server thread adds to them.
 */
#include "loopback_http_server.h"

#include <chrono>

// A local static is initialised once even when several threads call, so later calls do nothing.
void EnsureWinsock()
{
    static bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}

LoopbackHttpServer::LoopbackHttpServer(Script script)
    : m_script(std::move(script))
{
    EnsureWinsock();
    m_listen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads it back.
    addr.sin_port = 0;
    bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    listen(m_listen, SOMAXCONN);
    int len = sizeof(addr);
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Started last, because Run uses the socket at once and Port() reads m_port without a lock.
    m_thread = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The order matters: stop, join, then close the socket the thread was still using.
    m_stop = true;
    m_thread.join();
    closesocket(m_listen);
}

std::vector<std::string> LoopbackHttpServer::Requests()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

// True also when the peer has closed; false on timeout, stop or a select error.
bool LoopbackHttpServer::WaitReadable(SOCKET s, int ms)
{
    // Polls in short steps so that a stop is seen quickly.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_stop && std::chrono::steady_clock::now() < end)
    {
        // select overwrites the set, so it is rebuilt for each step.
        fd_set set;
        FD_ZERO(&set);
        FD_SET(s, &set);
        timeval tv = {0, 50 * 1000};
        int rc = select(0, &set, NULL, NULL, &tv);
        if (rc != 0)
            return rc > 0;
    }
    return false;
}

void LoopbackHttpServer::Run()
{
    while (!m_stop)
    {
        if (!WaitReadable(m_listen, 100))
            continue;
        SOCKET client = accept(m_listen, NULL, NULL);
        if (client == INVALID_SOCKET)
            continue;
        Serve(client);
        closesocket(client);
    }
}

void LoopbackHttpServer::Serve(SOCKET client)
{
    std::string request;
    while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client, 10000))
    {
        char buf[512];
        int n = recv(client, buf, sizeof(buf), 0);
        if (n <= 0)
            break;
        request.append(buf, static_cast<size_t>(n));
    }
    {
        // Recorded before the script and its delay run, even if the request is cut short or empty.
        std::lock_guard<std::mutex> guard(m_lock);
        m_requests.push_back(request);
    }
    ScriptedReply reply = m_script(request);
    if (reply.delayMs > 0)
        Sleep(static_cast<DWORD>(reply.delayMs));
    if (reply.mode != ScriptedReply::kSilent)
    {
        size_t sent = 0;
        // send may take fewer bytes than offered.
        while (sent < reply.bytes.size())
        {
            int n = send(client, reply.bytes.data() + sent, static_cast<int>(reply.bytes.size() - sent), 0);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
    }
    if (!reply.trickle.empty())
    {
        Trickle(client, reply);
        return;
    }
    if (reply.mode == ScriptedReply::kClose)
    {
        shutdown(client, SD_SEND);
        return;
    }
    // Hold until the client closes (or 20 s pass).
    while (WaitReadable(client, 20000))
    {
        char buf[512];
        if (recv(client, buf, sizeof(buf), 0) <= 0)
            break;
    }
}

void LoopbackHttpServer::Trickle(SOCKET client, const ScriptedReply& reply)
{
    for (size_t i = 0; !m_stop; ++i)
    {
        // The modulo wraps round: "ab" goes out as a, b, a, b.
        if (send(client, &reply.trickle[i % reply.trickle.size()], 1, 0) != 1)
            return;
        // Readable here means the client closed (or reset) the connection.
        if (WaitReadable(client, reply.trickleMs))
        {
            char buf[512];
            if (recv(client, buf, sizeof(buf), 0) <= 0)
                return;
        }
    }
}

int ClosedLoopbackPort()
{
    EnsureWinsock();
    // Bound but not listened on, then closed, so a connection to it finds no listener.
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    int len = sizeof(addr);
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    closesocket(s);
    return ntohs(addr.sin_port);
}
