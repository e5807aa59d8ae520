// Blocking TCP client with time-outs: connect within 3 s, every received
// byte within 5 s, and the whole request (from Connect on) within 30 s.
// Errors inside a request are thrown as the Winsock error code (int) and
// caught by the caller of the request (CHttpHelper::Get).
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <string>

class CSocketHelper
{
public:
    enum
    {
        kConnectTimeoutMs = 3000,
        kReceiveTimeoutMs = 5000,    // longest quiet gap while receiving
        kRequestTimeoutMs = 30000,   // longest whole request, counted from Connect
        kMaxHeaderBytes = 16 * 1024  // a header block longer than this is refused
    };

    CSocketHelper();
    virtual ~CSocketHelper();

    // Resolves the host, connects to its first address within 3 s and keeps
    // the socket in blocking mode. On any failure the socket stays 0. Starts
    // the clock of the request's overall time limit.
    void Connect(const char* host, int port);
    void Close();

    // Throw the Winsock error code (int) on failure.
    void SendAll(const char* data, int length);
    void SendString(const char* text);
    // Exactly one byte, within 5 s and within the request's time limit.
    void ReceiveExact(char* buffer);
    // Between 1 and size bytes, under the same limits as ReceiveExact; the
    // number received.
    int ReceiveSome(char* buffer, int size);
    // Appends received bytes (NUL bytes dropped) until the text ends with
    // an empty line; throws once kMaxHeaderBytes bytes (NUL bytes included)
    // have been taken without it.
    void ReadUntilBlankLine(std::string& text);

    // Overall time limit of a request in milliseconds (kRequestTimeoutMs
    // unless set); a peer that trickles bytes cannot hold a request longer.
    void SetRequestTimeout(DWORD ms) { m_requestTimeoutMs = ms; }
    DWORD GetRequestTimeout() const { return m_requestTimeoutMs; }

    SOCKET GetSocket() const { return m_socket; }
    BOOL IsConnected() const { return m_connected != 0; }

protected:
    int m_connected;  // 1 after a successful connect
    SOCKET m_socket;  // 0 when none

private:
    // Waits until the socket is readable, at most 5 s and never past the
    // request's time limit; throws on time-out or error.
    void WaitReadable();

    DWORD m_requestStart;      // GetTickCount() at Connect
    DWORD m_requestTimeoutMs;

    CSocketHelper(const CSocketHelper&) = delete;
    CSocketHelper& operator=(const CSocketHelper&) = delete;
};
