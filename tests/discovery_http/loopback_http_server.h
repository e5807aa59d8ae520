// A scripted HTTP server on 127.0.0.1 for the client tests: one thread,
// a real listening socket on an ephemeral port, one connection at a time.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ScriptedReply
{
    enum Mode
    {
        kClose,     // send the bytes, then close
        kKeepOpen,  // send the bytes, then hold the connection until the client closes
        kSilent     // read the request, answer nothing, hold until the client closes
    };
    std::string bytes;
    Mode mode = kClose;
    int delayMs = 0;  // before answering
    // When not empty: after bytes, these are sent one byte every trickleMs,
    // round and round, until the client closes (mode is then not used).
    std::string trickle;
    int trickleMs = 100;
};

class LoopbackHttpServer
{
public:
    using Script = std::function<ScriptedReply(const std::string& request)>;

    explicit LoopbackHttpServer(Script script);
    ~LoopbackHttpServer();

    int Port() const { return m_port; }
    std::vector<std::string> Requests();

private:
    void Run();
    void Serve(SOCKET client);
    void Trickle(SOCKET client, const ScriptedReply& reply);
    bool WaitReadable(SOCKET s, int ms);

    Script m_script;
    SOCKET m_listen = INVALID_SOCKET;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

// Winsock started for the whole test program.
void EnsureWinsock();

// A port on 127.0.0.1 where nothing listens.
int ClosedLoopbackPort();
