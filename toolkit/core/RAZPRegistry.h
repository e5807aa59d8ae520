// Registry access for the toolkit's saved UI state.
//
// Simple values are stored as native registry values; points, rectangles,
// arrays, lists and whole objects are stored as CArchive images in REG_BINARY
// values. Objects are created through CRAZPRegistryHolder, which also owns and
// deletes them.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>

#include <functional>
#include <vector>

class CRAZPRegistry : public CObject
{
    DECLARE_DYNCREATE(CRAZPRegistry)

public:
    CRAZPRegistry();
    virtual ~CRAZPRegistry();

    // Names of the values / sub-keys of the current key are appended.
    virtual BOOL ReadValueNames(CStringArray& arNames);

    virtual BOOL VerifyKey(LPCTSTR lpszPath);
    virtual BOOL VerifyValue(LPCTSTR lpszValue);
    virtual BOOL CreateKey(LPCTSTR lpszPath);
    virtual BOOL Open(LPCTSTR lpszPath);
    virtual void Close();
    virtual BOOL DeleteValue(LPCTSTR lpszValue);
    virtual BOOL DeleteKey(LPCTSTR lpszPath, BOOL bAdmin = FALSE);

    virtual BOOL WriteObjectPtr(LPCTSTR lpszValue, CObject* pObject);
    virtual BOOL WriteObject(LPCTSTR lpszValue, CObject& obj);
    virtual BOOL WriteCollection(LPCTSTR lpszValue, CStringList& list);
    virtual BOOL WriteBinary(LPCTSTR lpszValue, const BYTE* pData, UINT nBytes);
    virtual BOOL WritePoint(LPCTSTR lpszValue, const CPoint& pt);
    virtual BOOL WriteRect(LPCTSTR lpszValue, const CRect& rect);
    virtual BOOL WriteWordArray(LPCTSTR lpszValue, const CWordArray& array);
    virtual BOOL WriteCollection(LPCTSTR lpszValue, CByteArray& array);
    virtual BOOL WriteCollection(LPCTSTR lpszValue, CDWordArray& array);
    virtual BOOL WriteCollection(LPCTSTR lpszValue, CStringArray& array);
    virtual BOOL WriteCollection(LPCTSTR lpszValue, CObList& list);
    virtual BOOL WriteString(LPCTSTR lpszValue, LPCTSTR lpszText);
    virtual BOOL WriteInt(LPCTSTR lpszValue, int nValue);
    virtual BOOL WriteDword(LPCTSTR lpszValue, DWORD dwValue);

    // Objects are read through the reader of foreign data: each one owned
    // once, nesting bounded. Without a class any class but a window class
    // is taken.
    virtual BOOL ReadObjectPtr(LPCTSTR lpszValue, CObject*& pObject);
    virtual BOOL ReadObject(LPCTSTR lpszValue, CObject& obj);
    virtual BOOL ReadObList(LPCTSTR lpszValue, CObList& list);
    // Only objects of pClass (or classes derived from it) are accepted.
    BOOL ReadObjectPtr(LPCTSTR lpszValue, CObject*& pObject, const CRuntimeClass* pClass);
    BOOL ReadObList(LPCTSTR lpszValue, CObList& list, const CRuntimeClass* pClass);
    // The block is allocated with new[]; the caller deletes it with delete[].
    virtual BOOL ReadBinary(LPCTSTR lpszValue, LPBYTE& pData, UINT& nBytes);
    virtual BOOL ReadRect(LPCTSTR lpszValue, CRect& rect);
    virtual BOOL ReadPoint(LPCTSTR lpszValue, CPoint& pt);
    virtual BOOL ReadByteArray(LPCTSTR lpszValue, CByteArray& array);
    virtual BOOL ReadWordArray(LPCTSTR lpszValue, CWordArray& array);
    virtual BOOL ReadDWordArray(LPCTSTR lpszValue, CDWordArray& array);
    virtual BOOL ReadStringArray(LPCTSTR lpszValue, CStringArray& array);
    virtual BOOL ReadStringList(LPCTSTR lpszValue, CStringList& list);
    virtual BOOL ReadString(LPCTSTR lpszValue, CString& strValue);
    virtual BOOL ReadInt(LPCTSTR lpszValue, int& nValue);
    virtual BOOL ReadDword(LPCTSTR lpszValue, DWORD& dwValue);
    virtual BOOL ReadKeyNames(CStringArray& arNames);

    LONG m_lLastResult;     // result of the last recorded registry call
    DWORD m_dwLastType;     // type recorded for the last value
    DWORD m_dwLastSize;     // size recorded for the last value
    HKEY m_hCurrentKey;     // current key; a root key after creation, NULL after Close
    BOOL m_bMachineRoot;    // created for HKEY_LOCAL_MACHINE
    CString m_strOpenedPath;  // path last passed to Open
    BOOL m_bNoWrite;        // read-only: writes, creates and deletes answer FALSE
    DWORD m_dwHolderData;   // copied from the holder

protected:
    // Stores a CArchive image made by fnStore with WriteBinary.
    template <class Fn> BOOL WriteImage(LPCTSTR lpszValue, Fn fnStore);
    // Reads the value with ReadBinary and loads it with fnLoad. The block must
    // pass fnCheck first. Any archive or memory exception turns into FALSE.
    template <class Check, class Fn> BOOL ReadImage(LPCTSTR lpszValue, Check fnCheck, Fn fnLoad);
    // Reads an archived array (a count, then that many elements of at least
    // nMinElementBytes each); the array is left empty when that fails.
    template <class ARRAY> BOOL ReadArrayImage(LPCTSTR lpszValue, ARRAY& array, UINT nMinElementBytes);

    void Record(LONG lResult, DWORD dwType, DWORD dwSize);
    REGSAM OpenAccess() const;
    void ReplaceCurrentKey(HKEY hNewKey);
};

// Owns the short-lived registry object of one save or load.
class CRAZPRegistryHolder
{
public:
    explicit CRAZPRegistryHolder(DWORD dwUserData = 0);
    ~CRAZPRegistryHolder();

    // Returns the owned object, creating it on the first call: the root key is
    // HKEY_LOCAL_MACHINE when bAdmin is set, otherwise HKEY_CURRENT_USER.
    CRAZPRegistry* Create(BOOL bAdmin, BOOL bReadOnly);

    CRAZPRegistry* m_pRegistry;  // owned: deleted in ~CRAZPRegistryHolder
    DWORD m_dwUserData;

private:
    CRAZPRegistryHolder(const CRAZPRegistryHolder&) = delete;
    CRAZPRegistryHolder& operator=(const CRAZPRegistryHolder&) = delete;
};

// Archive images in binary values under HKEY_CURRENT_USER. Every failure is
// a FALSE answer, never an exception.
// Stores the image fnStore makes as lpszValue of lpszKey (the key is created);
// nothing is written when fnStore throws. pWritten, when given, receives the
// image written.
BOOL RAZPWriteRegistryImage(LPCTSTR lpszKey, LPCTSTR lpszValue, const std::function<void(CArchive&)>& fnStore,
                            std::vector<BYTE>* pWritten = NULL);
// Reads lpszValue of lpszKey into image; FALSE (and empty) when the key or value is missing.
BOOL RAZPReadRegistryImage(LPCTSTR lpszKey, LPCTSTR lpszValue, std::vector<BYTE>& image);
// The image fnStore makes, in memory; FALSE (and empty) when fnStore or the
// archive throws.
BOOL RAZPMakeArchiveImage(const std::function<void(CArchive&)>& fnStore, std::vector<BYTE>& image);
// Loads image with fnLoad; FALSE when fnLoad or the archive throws.
BOOL RAZPLoadArchiveImage(std::vector<BYTE>& image, const std::function<void(CArchive&)>& fnLoad);

// Class created by CRAZPRegistryHolder instead of CRAZPRegistry when set.
extern CRuntimeClass* g_pRegistryRuntimeClass;

// Key path of a section: lpszProfile as given when it is not empty, otherwise
// "SOFTWARE\<registry key>\<profile name>\<section>\" from the application.
CString RAZPBuildRegistryPath(LPCTSTR lpszSectionName, LPCTSTR lpszProfile);
