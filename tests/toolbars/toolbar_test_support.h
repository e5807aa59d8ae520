// Shared pieces of the toolbar tests: archive bytes, a workspace object of a
// chosen data version, a small fixture bar and a DC with the bar font.
#pragma once
#include <afxwin.h>
#include <vector>
#include "RAZPGlobalData.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPWorkspaceManager.h"
#include "workspace_version.h"

namespace toolbar_test {

using orvisk_test::CVersionedWorkspace;

// The bytes an object's Serialize writes, after its class when asked (the
// form of clipboard data).
template <class T>
std::vector<BYTE> StoreBytes(T& object, bool bWithClass = false)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        if (bWithClass)
            ar.WriteClass(object.GetRuntimeClass());
        object.Serialize(ar);
        ar.Close();
    }
    const UINT nLength = (UINT)file.GetLength();
    BYTE* pData = file.Detach();
    std::vector<BYTE> bytes(pData, pData + nLength);
    free(pData);
    return bytes;
}

// Loads an object from bytes; FALSE when the archive throws.
template <class T>
BOOL LoadBytes(T& object, const std::vector<BYTE>& bytes)
{
    std::vector<BYTE> copy(bytes);
    CMemFile file(copy.empty() ? NULL : &copy[0], (UINT)copy.size());
    try {
        CArchive ar(&file, CArchive::load);
        object.Serialize(ar);
        ar.Close();
    } catch (CException* pEx) {
        pEx->Delete();
        return FALSE;
    }
    return TRUE;
}

inline void AppendDword(std::vector<BYTE>& bytes, DWORD dw)
{
    for (int i = 0; i < 4; i++)
        bytes.push_back((BYTE)(dw >> (8 * i)));
}

// A screen-compatible memory DC with the toolbar's regular font.
class CFontDC
{
public:
    CFontDC()
    {
        HDC hdcScreen = ::GetDC(NULL);
        m_dc.Attach(::CreateCompatibleDC(hdcScreen));
        ::ReleaseDC(NULL, hdcScreen);
        m_pOldFont = m_dc.SelectObject(&g_razpGlobalData.fontRegular);
    }
    ~CFontDC()
    {
        m_dc.SelectObject(m_pOldFont);
        ::DeleteDC(m_dc.Detach());
    }
    CDC* operator->() { return &m_dc; }
    CDC* Get() { return &m_dc; }

private:
    CDC m_dc;
    CFont* m_pOldFont;
};

}  // namespace toolbar_test
