// Every value under a key of HKEY_CURRENT_USER and its subkeys, read and
// written back as a whole.
#pragma once
#include <afx.h>

#include <vector>

namespace orvisk_test {

// One value with the path of its key, so that a flat list holds a whole tree. Only values make
// entries: a key that has none leaves no trace in the list.
struct RegistryValue
{
    CString strSubKey;   // relative to the tree's key; empty for the key itself
    CString strName;
    DWORD dwType;
    std::vector<BYTE> data;
};
typedef std::vector<RegistryValue> RegistryTree;

// Appends the key's own values first, then calls itself for each subkey. The caller opens and
// closes hKey.
inline void ReadRegistryKeyInto(HKEY hKey, const CString& strSubKey, RegistryTree& tree)
{
    TCHAR szName[256];
    for (DWORD i = 0;; i++)
    {
        DWORD cchName = 256, dwType = 0, dwSize = 0;
        // Without a data buffer the call only reports the size, which sizes the vector for the
        // second call.
        if (::RegEnumValue(hKey, i, szName, &cchName, NULL, &dwType, NULL, &dwSize) != ERROR_SUCCESS)
            break;
        RegistryValue value{strSubKey, szName, dwType, std::vector<BYTE>(dwSize)};
        // The first call replaced the capacity with the length of the name, so it must be set
        // again or the name would not fit.
        cchName = 256;
        if (::RegEnumValue(hKey, i, szName, &cchName, NULL, &dwType, value.data.data(), &dwSize) == ERROR_SUCCESS)
            tree.push_back(value);
    }
    for (DWORD i = 0;; i++)
    {
        DWORD cchName = 256;
        if (::RegEnumKeyEx(hKey, i, szName, &cchName, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            break;
        HKEY hSub = NULL;
        if (::RegOpenKeyEx(hKey, szName, 0, KEY_READ, &hSub) != ERROR_SUCCESS)
            continue;
        // Below the top a backslash joins the names: "A" and "B" give "A\B", while a first-level
        // "A" gets no leading backslash.
        ReadRegistryKeyInto(hSub, strSubKey.IsEmpty() ? CString(szName) : strSubKey + _T("\\") + szName, tree);
        ::RegCloseKey(hSub);
    }
}

inline RegistryTree ReadRegistryTree(const CString& strKey)
{
    RegistryTree tree;
    HKEY hKey = NULL;
    // A key that cannot be opened gives an empty tree; writing that back just deletes the key.
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return tree;
    ReadRegistryKeyInto(hKey, CString(), tree);
    ::RegCloseKey(hKey);
    return tree;
}

// Replaces the key and everything under it with the tree.
inline bool WriteRegistryTree(const CString& strKey, const RegistryTree& tree)
{
    ::RegDeleteTree(HKEY_CURRENT_USER, strKey);
    bool bWritten = true;
    for (const RegistryValue& value : tree)
    {
        CString strPath = strKey;
        // A trailing backslash of strKey is trimmed first, so that the joint has exactly one.
        if (!value.strSubKey.IsEmpty())
            strPath = strPath.TrimRight(_T('\\')) + _T("\\") + value.strSubKey;
        HKEY hKey = NULL;
        // Creates missing keys on the path and opens existing ones, so several values can share a
        // key.
        if (::RegCreateKeyEx(HKEY_CURRENT_USER, strPath, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL) !=
            ERROR_SUCCESS)
        {
            bWritten = false;
            continue;
        }
        bWritten &= ::RegSetValueEx(hKey, value.strName, 0, value.dwType, value.data.data(),
                                    (DWORD)value.data.size()) == ERROR_SUCCESS;
        ::RegCloseKey(hKey);
    }
    return bWritten;
}

}  // namespace orvisk_test
