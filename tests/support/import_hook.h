// Test helper: replaces a function that the test program imports from a
// system DLL, to watch the calls the program's own code makes to it (the
// toolkit is linked into the test program, so its calls go through the
// program's import table).
#pragma once
#include <windows.h>

#include <string.h>

namespace orvisk_test {

// Puts pNew in the import table of hModule in place of the function imported
// by name from the DLL; answers the address it replaced (NULL when the module
// imports no such function, and then nothing changed).
inline void* ReplaceImport(HMODULE hModule, const char* pszDll, const char* pszFunction, void* pNew)
{
    BYTE* pBase = (BYTE*)hModule;
    const IMAGE_DOS_HEADER* pDos = (const IMAGE_DOS_HEADER*)pBase;
    const IMAGE_NT_HEADERS* pNt = (const IMAGE_NT_HEADERS*)(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0)
        return NULL;
    for (const IMAGE_IMPORT_DESCRIPTOR* pImport = (const IMAGE_IMPORT_DESCRIPTOR*)(pBase + dir.VirtualAddress);
         pImport->Name != 0; pImport++)
    {
        if (_stricmp((const char*)(pBase + pImport->Name), pszDll) != 0)
            continue;
        const DWORD dwNames = pImport->OriginalFirstThunk != 0 ? pImport->OriginalFirstThunk : pImport->FirstThunk;
        const IMAGE_THUNK_DATA* pName = (const IMAGE_THUNK_DATA*)(pBase + dwNames);
        IMAGE_THUNK_DATA* pAddress = (IMAGE_THUNK_DATA*)(pBase + pImport->FirstThunk);
        for (; pName->u1.AddressOfData != 0; pName++, pAddress++)
        {
            if (IMAGE_SNAP_BY_ORDINAL(pName->u1.Ordinal))
                continue;
            const IMAGE_IMPORT_BY_NAME* pByName = (const IMAGE_IMPORT_BY_NAME*)(pBase + pName->u1.AddressOfData);
            if (strcmp((const char*)pByName->Name, pszFunction) != 0)
                continue;
            DWORD dwOld = 0;
            if (!::VirtualProtect(&pAddress->u1.Function, sizeof(pAddress->u1.Function), PAGE_READWRITE, &dwOld))
                return NULL;
            void* pOld = (void*)pAddress->u1.Function;
            pAddress->u1.Function = (ULONG_PTR)pNew;
            ::VirtualProtect(&pAddress->u1.Function, sizeof(pAddress->u1.Function), dwOld, &dwOld);
            return pOld;
        }
    }
    return NULL;
}

// While it lives, counts the program's DeleteObject calls on handles that no
// longer stand for a GDI object: a handle deleted twice (on Windows the second
// delete may hit another object that has got the same handle meanwhile).
class CDeadGdiDeleteCounter
{
public:
    CDeadGdiDeleteCounter()
    {
        s_nDead = 0;
        s_pOriginal = (DeleteObjectFn)ReplaceImport(::GetModuleHandle(NULL), "gdi32.dll", "DeleteObject",
                                                    (void*)&Watch);
    }
    ~CDeadGdiDeleteCounter()
    {
        if (s_pOriginal != NULL)
            ReplaceImport(::GetModuleHandle(NULL), "gdi32.dll", "DeleteObject", (void*)s_pOriginal);
        s_pOriginal = NULL;
    }
    // Whether the program's import of DeleteObject was found and watched.
    bool Watching() const { return s_pOriginal != NULL; }
    int DeadDeletes() const { return s_nDead; }

private:
    typedef BOOL(WINAPI* DeleteObjectFn)(HGDIOBJ);
    static BOOL WINAPI Watch(HGDIOBJ h)
    {
        if (h != NULL && ::GetObjectType(h) == 0)
            s_nDead++;
        return s_pOriginal(h);
    }
    static inline DeleteObjectFn s_pOriginal = NULL;
    static inline int s_nDead = 0;
};

}  // namespace orvisk_test
