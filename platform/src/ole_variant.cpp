// COleVariant, its bounded archive form, and the variant comparison and
// checked type conversion over OLEAUT32.
#include "afxdisp.h"

// Builds on the OLEAUT32 copy, clear and convert calls, turning a failed HRESULT into an OLE
// exception, and adds archive storage and an equality test. The archive form is a WORD type tag
// followed by a payload, for six types; another tag raises badClass on both writing and reading.
// The tag alone tells the reader what follows, so the two operators must change together. The
// equality test covers more types than the archive form and converts nothing.
COleVariant::COleVariant(const VARIANT& varSrc)
{
    ::VariantInit(this);
    // VariantCopy releases what the destination holds before copying, so the VariantInit above
    // must come first; otherwise it would act on uninitialised memory.
    HRESULT hr = ::VariantCopy(this, const_cast<VARIANT*>(&varSrc));
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

// Delegates so that a BSTR is duplicated by VariantCopy; a member-by-member copy would leave two
// owners of one string.
COleVariant::COleVariant(const COleVariant& varSrc) : COleVariant(static_cast<const VARIANT&>(varSrc)) {}

COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    if (static_cast<const VARIANT*>(this) != &varSrc)
    {
        HRESULT hr = ::VariantCopy(this, const_cast<VARIANT*>(&varSrc));
        if (FAILED(hr))
            AfxThrowOleException(hr);
    }
    return *this;
}

CArchive& AFXAPI operator<<(CArchive& ar, const COleVariant& varSrc)
{
    const VARIANT& v = varSrc;
    switch (v.vt)
    {
    case VT_EMPTY:
        ar << (WORD)v.vt;
        break;
    case VT_I4:
        ar << (WORD)v.vt << (LONG)v.lVal;
        break;
    case VT_R8:
        ar << (WORD)v.vt << v.dblVal;
        break;
    case VT_DATE:
        ar << (WORD)v.vt << (double)v.date;
        break;
    case VT_BOOL:
        ar << (WORD)v.vt << (WORD)v.boolVal;
        break;
    case VT_BSTR:
    {
        // The length is in bytes, so embedded null characters survive. A NULL BSTR and an empty
        // one are both written as length 0 and both load as an empty, non-NULL string.
        UINT nBytes = v.bstrVal != NULL ? ::SysStringByteLen(v.bstrVal) : 0;
        ar << (WORD)v.vt << (DWORD)nBytes;
        if (nBytes != 0)
            ar.Write(v.bstrVal, nBytes);
        break;
    }
    default:
        AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    }
    return ar;
}

// Decodes into a local and touches varSrc only at the end, so a read that throws leaves the
// caller's value as it was.
CArchive& AFXAPI operator>>(CArchive& ar, COleVariant& varSrc)
{
    WORD vt;
    ar >> vt;
    COleVariant value;
    switch (vt)
    {
    case VT_EMPTY:
        break;
    case VT_I4:
    {
        LONG l;
        ar >> l;
        value.vt = VT_I4;
        value.lVal = l;
        break;
    }
    case VT_R8:
    case VT_DATE:
    {
        double d;
        ar >> d;
        value.vt = vt;
        if (vt == VT_R8)
            value.dblVal = d;
        else
            value.date = d;
        break;
    }
    case VT_BOOL:
    {
        WORD w;
        ar >> w;
        value.vt = VT_BOOL;
        value.boolVal = (VARIANT_BOOL)w;
        break;
    }
    case VT_BSTR:
    {
        DWORD nBytes;
        ar >> nBytes;
        // Characters of a BSTR take two bytes, hence the refusal of odd lengths.
        if (nBytes > 0x3FFFFFFF || (nBytes & 1) != 0)
            AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
        // Read in bounded steps so that a false length cannot size memory.
        CString strBytes;
        const UINT nChunk = 0x10000;
        UINT nDone = 0;
        while (nDone < nBytes)
        {
            // A length of 0x18000 takes two passes: 0x10000 bytes, then 0x8000.
            UINT n = nBytes - nDone < nChunk ? nBytes - nDone : nChunk;
            // GetBuffer keeps the bytes already read as the buffer grows. That relies on
            // ReleaseBuffer being given an explicit length below: without one it would stop at the
            // first zero byte, which two-byte text often contains.
            LPSTR p = strBytes.GetBuffer((int)(nDone + n));
            ar.Read(p + nDone, n);
            nDone += n;
            strBytes.ReleaseBuffer((int)nDone);
        }
        BSTR bstr = ::SysAllocStringByteLen(NULL, nBytes);
        if (bstr == NULL)
            AfxThrowMemoryException();
        if (nBytes != 0)
            memcpy(bstr, static_cast<LPCSTR>(strBytes), nBytes);
        // The tag is set only once the string exists; from here value owns it.
        value.vt = VT_BSTR;
        value.bstrVal = bstr;
        break;
    }
    default:
        AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    }
    ::VariantClear(&varSrc);
    varSrc = value;
    return ar;
}

// Types must match exactly: a VT_I2 of 5 and a VT_I4 of 5 are unequal. A type without a case, such
// as an array or an interface pointer, gives FALSE even when a variant is compared with itself.
BOOL AFXAPI OrvVariantEqual(const VARIANT& v1, const VARIANT& v2)
{
    if (v1.vt != v2.vt)
        return FALSE;
    switch (v1.vt)
    {
    case VT_EMPTY:
    case VT_NULL:
        return TRUE;
    case VT_I1:
        return v1.cVal == v2.cVal;
    case VT_UI1:
        return v1.bVal == v2.bVal;
    case VT_I2:
        return v1.iVal == v2.iVal;
    case VT_UI2:
        return v1.uiVal == v2.uiVal;
    case VT_I4:
    case VT_ERROR:
        return v1.lVal == v2.lVal;
    case VT_UI4:
        return v1.ulVal == v2.ulVal;
    case VT_INT:
        return v1.intVal == v2.intVal;
    case VT_UINT:
        return v1.uintVal == v2.uintVal;
    case VT_I8:
        return v1.llVal == v2.llVal;
    case VT_UI8:
        return v1.ullVal == v2.ullVal;
    case VT_BOOL:
        return v1.boolVal == v2.boolVal;
    case VT_R4:
        return v1.fltVal == v2.fltVal;
    case VT_R8:
        return v1.dblVal == v2.dblVal;
    case VT_DATE:
        return v1.date == v2.date;
    case VT_CY:
        return memcmp(&v1.cyVal, &v2.cyVal, sizeof(CY)) == 0;
    case VT_DECIMAL:
        // Compares the representation, not the number: 1.0 and 1.00 have different scales and so
        // are unequal.
        return memcmp(&v1.decVal, &v2.decVal, sizeof(DECIMAL)) == 0;
    case VT_BSTR:
    {
        UINT n1 = v1.bstrVal != NULL ? ::SysStringByteLen(v1.bstrVal) : 0;
        UINT n2 = v2.bstrVal != NULL ? ::SysStringByteLen(v2.bstrVal) : 0;
        // NULL and empty strings count as equal, and the n1 == 0 test keeps memcmp away from a
        // NULL pointer. Otherwise the match is byte for byte, so case matters.
        return n1 == n2 && (n1 == 0 || memcmp(v1.bstrVal, v2.bstrVal, n1) == 0);
    }
    default:
        return FALSE;
    }
}

// varDest and varSrc must be different variants, because the destination is cleared before the
// source is read. The old destination value is lost even when the conversion fails and throws.
void AFXAPI OrvVariantChangeType(VARIANT& varDest, const VARIANT& varSrc, VARTYPE vtNew)
{
    ::VariantClear(&varDest);
    HRESULT hr = ::VariantChangeType(&varDest, const_cast<VARIANT*>(&varSrc), 0, vtNew);
    if (FAILED(hr))
        AfxThrowOleException(hr);
}
