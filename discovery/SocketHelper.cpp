/*
 * Provides a blocking TCP client connection with time limits. Connect leaves m_socket at 0 on
 * failure, while the send and receive functions throw an int error code, so callers test the first
 * and catch the second. Connect also starts the request clock, and WaitReadable checks it before
 * each receive, which stops a peer that sends slowly from stretching a request without end.
 * Winsock must already be started when Connect is called.
 */
#include "SocketHelper.h"

#include <cstring>

CSocketHelper::CSocketHelper()
    : m_connected(0), m_socket(0), m_requestStart(GetTickCount()), m_requestTimeoutMs(kRequestTimeoutMs)
{
}

CSocketHelper::~CSocketHelper()
{
    if (m_socket != 0 && m_connected)
        Close();
}

void CSocketHelper::Connect(const char* host, int port)
{
    m_socket = 0;
    m_connected = 0;
    m_requestStart = GetTickCount();
    // An empty name would resolve to this machine; a port outside the TCP
    // range would be silently truncated to another port.
    if (host == NULL || host[0] == '\0' || port <= 0 || port > 65535)
        return;

    // The returned entry belongs to Winsock and may be overwritten by a later lookup, so the
    // address is copied out below. Only the first IPv4 address is tried.
    hostent* entry = gethostbyname(host);
    if (entry == NULL || entry->h_addrtype != AF_INET || entry->h_length != 4 ||
        entry->h_addr_list == NULL || entry->h_addr_list[0] == NULL)
        return;

    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return;

    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<u_short>(port));
    std::memcpy(&addr.sin_addr, entry->h_addr_list[0], 4);

    BOOL ok = FALSE;
    u_long mode = 1;
    // Non-blocking mode lets select limit the connection attempt to kConnectTimeoutMs; a blocking
    // connect would wait as long as the system chooses.
    if (ioctlsocket(s, FIONBIO, &mode) == 0)
    {
        int rc = connect(s, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr));
        if (rc == 0 || WSAGetLastError() == WSAEWOULDBLOCK)
        {
            fd_set writeSet;
            fd_set errorSet;
            FD_ZERO(&writeSet);
            FD_ZERO(&errorSet);
            FD_SET(s, &writeSet);
            FD_SET(s, &errorSet);
            timeval tv;
            tv.tv_sec = kConnectTimeoutMs / 1000;
            tv.tv_usec = 0;
            // Winsock ignores the first argument of select, and it reports a failed connection
            // attempt through the error set.
            if (select(0, NULL, &writeSet, &errorSet, &tv) > 0 && FD_ISSET(s, &writeSet) &&
                !FD_ISSET(s, &errorSet))
            {
                // Writable alone does not mean connected: a refused or
                // reset attempt is only visible in the socket error.
                int error = -1;
                int len = sizeof(error);
                if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &len) == 0 &&
                    error == 0)
                {
                    // Back to blocking mode, which the send loop needs: it treats any result of 0
                    // or less as an error, and a full send buffer would otherwise count as one.
                    mode = 0;
                    ok = ioctlsocket(s, FIONBIO, &mode) == 0;
                }
            }
        }
    }

    if (!ok)
    {
        closesocket(s);
        return;
    }
    m_socket = s;
    m_connected = 1;
}

void CSocketHelper::Close()
{
    if (m_socket != 0)
    {
        closesocket(m_socket);
        // Zero marks the object as unconnected, so a second Close, or the destructor after it,
        // does nothing more.
        m_socket = 0;
    }
    m_connected = 0;
}

void CSocketHelper::SendAll(const char* data, int length)
{
    int sent = 0;
    while (sent < length)
    {
        // send may accept only part of the data, so the loop goes on from the first byte not yet
        // taken.
        int n = send(m_socket, data + sent, length - sent, 0);
        if (n <= 0)
            throw static_cast<int>(WSAGetLastError());
        sent += n;
    }
}

void CSocketHelper::SendString(const char* text)
{
    SendAll(text, static_cast<int>(std::strlen(text)));
}

void CSocketHelper::WaitReadable()
{
    // Unsigned subtraction gives the right elapsed time even when the tick counter wraps to 0
    // during the request.
    const DWORD elapsed = GetTickCount() - m_requestStart;
    if (elapsed >= m_requestTimeoutMs)
        throw static_cast<int>(WSAETIMEDOUT);
    // The wait is the shorter of the request time left and kReceiveTimeoutMs. With 1500 ms left,
    // tv becomes 1 second and 500000 microseconds.
    DWORD waitMs = m_requestTimeoutMs - elapsed;
    if (waitMs > static_cast<DWORD>(kReceiveTimeoutMs))
        waitMs = kReceiveTimeoutMs;

    fd_set readSet;
    FD_ZERO(&readSet);
    FD_SET(m_socket, &readSet);
    timeval tv;
    tv.tv_sec = static_cast<long>(waitMs / 1000);
    tv.tv_usec = static_cast<long>((waitMs % 1000) * 1000);
    int rc = select(0, &readSet, NULL, NULL, &tv);
    if (rc == 0)
        throw static_cast<int>(WSAETIMEDOUT);
    if (rc < 0)
        throw static_cast<int>(WSAGetLastError());
}

void CSocketHelper::ReceiveExact(char* buffer)
{
    ReceiveSome(buffer, 1);
}

int CSocketHelper::ReceiveSome(char* buffer, int size)
{
    WaitReadable();
    int n = recv(m_socket, buffer, size, 0);
    // A peer's orderly close gives 0 and throws too, so a normal return means at least one byte.
    if (n <= 0)
        throw static_cast<int>(WSAGetLastError());
    return n;
}

void CSocketHelper::ReadUntilBlankLine(std::string& text)
{
    // Every byte taken counts, NUL bytes too: they are dropped from the text
    // but must not let a peer send without end.
    size_t taken = text.size();
    for (;;)
    {
        size_t n = text.size();
        // Tested before the cap, so a block whose blank line ends exactly at kMaxHeaderBytes is
        // still accepted.
        if (n >= 4 && text.compare(n - 4, 4, "\r\n\r\n") == 0)
            return;
        if (taken >= kMaxHeaderBytes)
            throw static_cast<int>(WSAEMSGSIZE);
        char c = 0;
        // One byte at a time, so nothing after the blank line is consumed and the body can be read
        // from its first byte.
        ReceiveExact(&c);
        ++taken;
        if (c != '\0')
            text.push_back(c);
    }
}
