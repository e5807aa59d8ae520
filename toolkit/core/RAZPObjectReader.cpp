// The reader of objects from foreign data.
#include "RAZPObjectReader.h"
#include <afxwin.h>
#include <climits>

namespace
{
// Nesting of objects being read on this thread.
thread_local int t_nReadNesting = 0;

// A window class (whose reading makes a window) is taken only where the
// caller named a window class: a reader of any object takes no window.
BOOL IsAllowed(const CRuntimeClass* pClassRef, const CRuntimeClass* const* ppClasses, int nClasses)
{
    const BOOL bWindow = pClassRef->IsDerivedFrom(RUNTIME_CLASS(CWnd));
    for (int i = 0; i < nClasses; i++)
    {
        if (ppClasses[i] != NULL && pClassRef->IsDerivedFrom(ppClasses[i]) &&
            (!bWindow || ppClasses[i]->IsDerivedFrom(RUNTIME_CLASS(CWnd))))
            return TRUE;
    }
    return FALSE;
}
}  // namespace

CRAZPReadNesting::CRAZPReadNesting(CArchive& ar)
{
    if (t_nReadNesting >= RAZP_MAX_OBJECT_NESTING)
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    t_nReadNesting++;
}

CRAZPReadNesting::~CRAZPReadNesting()
{
    t_nReadNesting--;
}

CObject* RAZPReadOwnedObject(CArchive& ar, const CRuntimeClass* const* ppClasses, int nClasses)
{
    UINT nSchema = 0;
    DWORD dwObTag = 0;
    // The class is checked against every allowed class before an object is made.
    CRuntimeClass* pClassRef = ar.ReadClass(nClasses == 1 ? ppClasses[0] : NULL, &nSchema, &dwObTag);
    if (pClassRef == NULL)
    {
        if (dwObTag == 0)
            return NULL;  // the null object
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    }
    if (!IsAllowed(pClassRef, ppClasses, nClasses))
        AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);

    CRAZPReadNesting nesting(ar);
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == NULL)
        AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    const UINT nSchemaSave = ar.GetObjectSchema();
    try
    {
        ar.MapObject(pOb);
        ar.SetObjectSchema(nSchema);
        // last act: the object is this function's new one, which nothing else holds yet
        pOb->Serialize(ar);
    }
    catch (...)
    {
        ar.SetObjectSchema(nSchemaSave);
        delete pOb;
        throw;
    }
    ar.SetObjectSchema(nSchemaSave);
    return pOb;
}

CObject* RAZPReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass)
{
    return RAZPReadOwnedObject(ar, &pClass, 1);
}

void RAZPReadOwnedObjectList(CArchive& ar, CObList& lstOut, const CRuntimeClass* pClass)
{
    CObList lstRead;
    try
    {
        // Each stored object takes at least its two-byte tag.
        DWORD_PTR nCount = ar.ReadCount();
        RAZPCheckCountFits(ar, nCount, 2);
        for (DWORD_PTR i = 0; i < nCount; i++)
        {
            CObject* pObject = RAZPReadOwnedObject(ar, pClass);
            if (pObject == NULL)
                AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
            lstRead.AddTail(pObject);
        }
    }
    catch (...)
    {
        RAZPDeleteObjectList(lstRead);
        throw;
    }
    lstOut.AddTail(&lstRead);
}

int RAZPReadCount(CArchive& ar, int nMax)
{
    LONG nCount;
    ar >> nCount;
    if (nCount < 0 || nCount > nMax)
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    return (int)nCount;
}

void RAZPCheckWindowRect(CArchive& ar, const RECT& rect)
{
    const auto fits = [](LONG n) { return n >= SHRT_MIN && n <= SHRT_MAX; };
    if (!fits(rect.left) || !fits(rect.top) || !fits(rect.right) || !fits(rect.bottom))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

ULONGLONG RAZPCheckCountFits(CArchive& ar, ULONGLONG nCount, ULONGLONG nMinBytesEach)
{
    if (nMinBytesEach == 0)
        nMinBytesEach = 1;
    if (nCount > RAZPArchiveBytesLeft(ar) / nMinBytesEach)
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    return nCount;
}

void RAZPDeleteObjectList(CObList& lst)
{
    while (!lst.IsEmpty())
        delete lst.RemoveHead();
}
