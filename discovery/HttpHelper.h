// HTTP GET over CNetHelper, with a Host header or Basic authorisation.
#pragma once

#include "NetHelper.h"

class CHttpHelper : public CNetHelper
{
public:
    enum
    {
        kHostSize = 32,          // host name, NUL included
        kCredentialsSize = 128,  // Base64 "user:password", NUL included
        kMaxStatusToken = 31,    // longest accepted protocol token of the status line
        kMaxBodyBytes = 4 * 1024 * 1024
    };
    enum
    {
        kHttp10 = 0,
        kHttp11 = 1
    };

    CHttpHelper();
    ~CHttpHelper() override;

    // A host or credentials text that does not fit is refused: FALSE, and
    // the field is left empty (a request without a host fails).
    BOOL SetHost(const char* host);
    BOOL SetCredentials(const char* base64Credentials);
    void SetPort(int port) { m_port = port; }

    const char* GetHost() const { return m_host; }
    int GetPort() const { return m_port; }
    const char* GetCredentials() const { return m_credentials; }

    // GET of the path; version kHttp10 or kHttp11. Returns 1 when the status
    // is 200 (body filled up to the peer's close, a 5 s gap, kMaxBodyBytes
    // or the request's time limit), else 0 with an empty body.
    int Get(const char* path, CString& body, int version);

    // Appends received bytes until the first error (5 s without data, the
    // request's time limit, the peer closing, a socket error) or until
    // kMaxBodyBytes bytes have been received; NUL bytes count but are dropped.
    void ReadBody(CString& body);

    // Request text for the path and version as sent by Get.
    CString BuildRequest(const char* path, int version) const;

    // TRUE when the header block's status line carries the code 200.
    static BOOL IsStatusOk(const char* headers);

private:
    char m_host[kHostSize];
    int m_port;
    char m_credentials[kCredentialsSize];
};
