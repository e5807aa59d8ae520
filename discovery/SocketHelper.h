// Blocking TCP client with time-outs: connect within 3 s, every received
// byte within 5 s. Errors inside a request are thrown as the Winsock error
// code (int) and caught by the caller of the request (CHttpHelper::Get).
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
        kReceiveTimeoutMs = 5000,
        kMaxHeaderBytes = 16 * 1024  // a header block longer than this is refused
    };

    CSocketHelper();
    virtual ~CSocketHelper();

    // Resolves the host, connects to its first address within 3 s and keeps
    // the socket in blocking mode. On any failure the socket stays 0.
    void Connect(const char* host, int port);
    void Close();

    // Throw the Winsock error code (int) on failure.
    void SendAll(const char* data, int length);
    void SendString(const char* text);
    void ReceiveExact(char* buffer);  // exactly one byte, 5 s limit
    // Appends received bytes (NUL bytes dropped) until the text ends with
    // an empty line; throws when the block grows past kMaxHeaderBytes.
    void ReadUntilBlankLine(std::string& text);

    SOCKET GetSocket() const { return m_socket; }
    BOOL IsConnected() const { return m_connected != 0; }

protected:
    int m_connected;  // 1 after a successful connect
    SOCKET m_socket;  // 0 when none

private:
    CSocketHelper(const CSocketHelper&) = delete;
    CSocketHelper& operator=(const CSocketHelper&) = delete;
};
