// A registry key of the test's own under HKEY_CURRENT_USER, removed when the
// object goes.
#pragma once
#include <afxwin.h>

#include "RAZPRegistry.h"

namespace tbsvc_test {

const char kRegistryRoot[] = "Software\\Orvisk Toolbar Services Tests";

class TestRegistryKey
{
public:
    explicit TestRegistryKey(const char* pszName)
    {
        m_strPath.Format("%s\\%s\\", kRegistryRoot, pszName);
        Remove();
    }
    ~TestRegistryKey()
    {
        Remove();
        // The common root goes with its last test key.
        ::RegDeleteKeyA(HKEY_CURRENT_USER, kRegistryRoot);
    }

    // The key path, ending with a backslash (a profile for the bars).
    const CString& Path() const { return m_strPath; }

    // Whether a value exists under the sub-key.
    bool HasValue(const CString& strSubKey, const char* pszValue) const
    {
        HKEY hKey = NULL;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, strSubKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        bool bFound = ::RegQueryValueExA(hKey, pszValue, NULL, NULL, NULL, NULL) == ERROR_SUCCESS;
        ::RegCloseKey(hKey);
        return bFound;
    }

private:
    void Remove()
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        if (pReg != NULL)
            pReg->DeleteKey(m_strPath);
    }

    CString m_strPath;
};

}  // namespace tbsvc_test
