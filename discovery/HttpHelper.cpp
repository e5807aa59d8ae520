/*
 * Runs one HTTP GET at a time over the inherited socket code. Get connects, sends the text from
 * BuildRequest, reads the header block, checks its status line with IsStatusOk and leaves the rest
 * to ReadBody. The socket calls report failure by throwing an int, which Get turns into 0 and
 * ReadBody takes as the end of the body. Host, port and credentials stay stored between calls, so
 * the host must be set before the first Get.
 */
#include "HttpHelper.h"

#include <cstring>
#include <string>

namespace
{

// Copies src into dst[size] when it fits; otherwise dst becomes empty.
BOOL CopyBounded(char* dst, size_t size, const char* src)
{
    dst[0] = '\0';
    if (src == NULL)
        return TRUE;
    // strnlen looks at no more than size bytes, so a long source is not scanned to its end. With
    // the 32-byte host field, 31 characters fit and 32 are refused.
    size_t len = strnlen(src, size);
    if (len >= size)
        return FALSE;
    std::memcpy(dst, src, len + 1);
    return TRUE;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

CHttpHelper::CHttpHelper()
    : m_port(80)
{
    m_host[0] = '\0';
    m_credentials[0] = '\0';
}

CHttpHelper::~CHttpHelper()
{
}

BOOL CHttpHelper::SetHost(const char* host)
{
    return CopyBounded(m_host, sizeof(m_host), host);
}

BOOL CHttpHelper::SetCredentials(const char* base64Credentials)
{
    return CopyBounded(m_credentials, sizeof(m_credentials), base64Credentials);
}

CString CHttpHelper::BuildRequest(const char* path, int version) const
{
    const char* proto = version == kHttp10 ? "HTTP/1.0" : "HTTP/1.1";
    CString request;
    if (m_credentials[0] == '\0')
        request.Format("GET %s %s\r\nHost: %s\r\n\r\n", path, proto, m_host);
    else
        request.Format("GET %s %s\r\nAuthorization: Basic %s\r\n\r\n", path, proto, m_credentials);
    return request;
}

// Reads "<token> <number>" like sscanf("%s %d"), but refuses a first token
// longer than kMaxStatusToken and a number with more than 9 digits.
BOOL CHttpHelper::IsStatusOk(const char* headers)
{
    if (headers == NULL)
        return FALSE;
    const char* p = headers;
    while (IsSpace(*p))
        ++p;
    size_t token = 0;
    while (*p != '\0' && !IsSpace(*p))
    {
        if (++token > kMaxStatusToken)
            return FALSE;
        ++p;
    }
    if (token == 0)
        return FALSE;
    while (IsSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    int digits = 0;
    long code = 0;
    while (*p >= '0' && *p <= '9')
    {
        // Nine digits reach 999999999 at most, which fits a 32-bit long, so code cannot overflow.
        if (++digits > 9)
            return FALSE;
        code = code * 10 + (*p++ - '0');
    }
    // "HTTP/1.1 200 OK" has an 8-character token and gives code 200. "-200" and a line without a
    // number are refused.
    return digits > 0 && !negative && code == 200;
}

void CHttpHelper::ReadBody(CString& body)
{
    // Bytes are taken as they arrive; every byte counts against the cap,
    // NUL bytes too, though they are not kept.
    std::string data;
    size_t taken = 0;
    try
    {
        char buffer[4096];
        while (taken < static_cast<size_t>(kMaxBodyBytes))
        {
            // The last read is cut to what the cap still leaves, so taken cannot pass
            // kMaxBodyBytes.
            size_t want = static_cast<size_t>(kMaxBodyBytes) - taken;
            if (want > sizeof(buffer))
                want = sizeof(buffer);
            int n = ReceiveSome(buffer, static_cast<int>(want));
            // ReceiveSome throws instead of returning 0 or less, so n is positive here.
            taken += static_cast<size_t>(n);
            for (int i = 0; i < n; ++i)
            {
                if (buffer[i] != '\0')
                    data.push_back(buffer[i]);
            }
        }
    }
    catch (int)
    {
        // The first error ends the body.
    }
    body += data.c_str();
}

int CHttpHelper::Get(const char* path, CString& body, int version)
{
    body.Empty();
    if (m_host[0] == '\0')
        return 0;
    Connect(m_host, m_port);
    // Connect returns nothing; a zero m_socket is its sign of failure.
    if (m_socket == 0)
        return 0;

    int result = 0;
    try
    {
        SendRequest(BuildRequest(path != NULL ? path : "/", version));
        CString headers;
        ReadHeaders(headers);
        if (!headers.IsEmpty() && IsStatusOk(headers))
        {
            ReadBody(body);
            result = 1;
        }
    }
    catch (int)
    {
        // ReadBody catches its own int errors, so this one came from the request or the headers
        // and body is still empty.
        result = 0;
    }
    Close();
    return result;
}
