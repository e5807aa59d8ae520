// Appointment properties and property lists.
#include "RAZPAppointmentProperty.h"
#include <vector>

// The runtime classes set up here let RAZPCopyProperty create an object of the source's own class,
// and let the archive recreate stored properties by class name. Renaming a class would therefore
// break the reading of existing data.
IMPLEMENT_SERIAL(CRAZPAppointmentBaseProperty, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CRAZPAppointmentProperty, CRAZPAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CRAZPAppointmentPropertyImages, CRAZPAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CRAZPAppointmentPropertyList, CObject, VERSIONABLE_SCHEMA | 1)

namespace
{
// Limit in days, applied in both directions by GetDateTimeSpan.
const double dMaxSpanDays = 3615897.0;

// The variant converted to vt; the stored value itself when it already has that type.
class CConvertedVariant
{
public:
    // When the type already matches, only a pointer to the caller's variant is kept, so that
    // variant must outlive this object. Otherwise m_p points at the object's own m_tmp, which is
    // why instances are used as locals and not copied.
    CConvertedVariant(const VARIANT& var, VARTYPE vt) : m_p(&var)
    {
        ::VariantInit(&m_tmp);
        if (var.vt != vt)
        {
            OrvVariantChangeType(m_tmp, var, vt);
            m_p = &m_tmp;
        }
    }
    // Without a conversion m_tmp is still VT_EMPTY and clearing it does nothing; the borrowed
    // variant is left alone.
    ~CConvertedVariant() { ::VariantClear(&m_tmp); }
    const VARIANT& Get() const { return *m_p; }

private:
    VARIANT m_tmp;
    const VARIANT* m_p;
};
}  // namespace

// The copy has the same runtime class as the source and belongs to the caller. NULL comes back if
// that class can't create objects dynamically, and an exception from CopyFrom is passed on after
// the half-made copy is deleted.
CRAZPAppointmentBaseProperty* RAZPCopyProperty(const CRAZPAppointmentBaseProperty& src)
{
    CRAZPAppointmentBaseProperty* pCopy = static_cast<CRAZPAppointmentBaseProperty*>(src.GetRuntimeClass()->CreateObject());
    if (pCopy == NULL)
        return NULL;
    try
    {
        pCopy->CopyFrom(src);
    }
    catch (...)
    {
        delete pCopy;
        throw;
    }
    return pCopy;
}

// NULL stands both for an id that isn't there and for a property of another kind, such as an image
// list. The returned pointer still belongs to the list.
const CRAZPAppointmentProperty* RAZPGetValueProperty(const CRAZPAppointmentPropertyList& props, DWORD dwID)
{
    CRAZPAppointmentBaseProperty* p = props.Get(dwID);
    if (p == NULL || !p->IsKindOf(RUNTIME_CLASS(CRAZPAppointmentProperty)))
        return NULL;
    return static_cast<const CRAZPAppointmentProperty*>(p);
}

static LONG g_nLivePlannerObjects = 0;
CRAZPLiveObject::CRAZPLiveObject() { g_nLivePlannerObjects++; }
// Copies must be counted too, because their destructors count down like those of any other
// instance.
CRAZPLiveObject::CRAZPLiveObject(const CRAZPLiveObject&) { g_nLivePlannerObjects++; }
CRAZPLiveObject::~CRAZPLiveObject() { g_nLivePlannerObjects--; }
LONG CRAZPLiveObject::GetCount() { return g_nLivePlannerObjects; }

// ---------------------------------------------------------------------------

CRAZPAppointmentBaseProperty& CRAZPAppointmentBaseProperty::CopyFrom(const CRAZPAppointmentBaseProperty&)
{
    return *this;
}

CRAZPAppointmentProperty::CRAZPAppointmentProperty()
{
    ::VariantInit(&m_var);
}

CRAZPAppointmentProperty::CRAZPAppointmentProperty(int nValue)
{
    ::VariantInit(&m_var);
    m_var.vt = VT_I4;
    m_var.lVal = nValue;
}

CRAZPAppointmentProperty::CRAZPAppointmentProperty(const COleDateTime& date)
{
    ::VariantInit(&m_var);
    m_var.vt = VT_DATE;
    m_var.date = date.m_dt;
}

CRAZPAppointmentProperty::CRAZPAppointmentProperty(const COleDateTimeSpan& span)
{
    ::VariantInit(&m_var);
    // A span is kept as a plain number of days, so 1.5 is 36 hours. The type differs from VT_DATE,
    // so a span and a date holding the same number don't compare equal.
    m_var.vt = VT_R8;
    m_var.dblVal = span.m_span;
}

CRAZPAppointmentProperty::CRAZPAppointmentProperty(const CString& str)
{
    ::VariantInit(&m_var);
    // The first call only measures. An empty string skips it because MultiByteToWideChar fails on
    // a zero length, and it ends up as an allocated BSTR of length 0.
    int nWide = str.IsEmpty() ? 0 : ::MultiByteToWideChar(CP_ACP, 0, str, str.GetLength(), NULL, 0);
    BSTR bstr = ::SysAllocStringLen(NULL, (UINT)nWide);
    if (bstr == NULL)
        AfxThrowMemoryException();
    if (nWide > 0)
        ::MultiByteToWideChar(CP_ACP, 0, str, str.GetLength(), bstr, nWide);
    m_var.vt = VT_BSTR;
    m_var.bstrVal = bstr;
}

// A named factory is needed because BOOL is an int, so a constructor taking one would be the same
// as the int constructor. The caller owns the result.
CRAZPAppointmentProperty* CRAZPAppointmentProperty::FromBool(BOOL bValue)
{
    CRAZPAppointmentProperty* pProp = new CRAZPAppointmentProperty;
    pProp->m_var.vt = VT_BOOL;
    // Any nonzero input is normalized, so 5 is stored as VARIANT_TRUE, which is -1.
    pProp->m_var.boolVal = bValue ? VARIANT_TRUE : VARIANT_FALSE;
    return pProp;
}

CRAZPAppointmentProperty::~CRAZPAppointmentProperty()
{
    ::VariantClear(&m_var);
}

CRAZPAppointmentBaseProperty& CRAZPAppointmentProperty::CopyFrom(const CRAZPAppointmentBaseProperty& src)
{
    // A source of another kind is ignored without an error and the current value stays.
    if (&src != this && src.IsKindOf(RUNTIME_CLASS(CRAZPAppointmentProperty)))
    {
        // VariantCopy releases the old value first and duplicates strings, so the two properties
        // never share a BSTR.
        HRESULT hr = ::VariantCopy(&m_var, const_cast<VARIANT*>(&static_cast<const CRAZPAppointmentProperty&>(src).m_var));
        if (FAILED(hr))
            AfxThrowOleException(hr);
    }
    return *this;
}

BOOL CRAZPAppointmentProperty::operator==(const CRAZPAppointmentBaseProperty& other) const
{
    if (&other == this)
        return TRUE;
    if (!other.IsKindOf(RUNTIME_CLASS(CRAZPAppointmentProperty)))
        return FALSE;
    const VARIANT& var = static_cast<const CRAZPAppointmentProperty&>(other).m_var;
    // The types must match before the values are compared: an int 1 and a double 1.0 are different
    // properties.
    return var.vt == m_var.vt && OrvVariantEqual(m_var, var);
}

void CRAZPAppointmentProperty::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // COleVariant is used for its archive operators, which write the variant's type along with
        // its value.
        COleVariant var(m_var);
        ar << var;
    }
    else
    {
        COleVariant var;
        ar >> var;
        HRESULT hr = ::VariantCopy(&m_var, &var);
        if (FAILED(hr))
            AfxThrowOleException(hr);
    }
}

COleDateTime CRAZPAppointmentProperty::GetDateTime() const
{
    CConvertedVariant var(m_var, VT_DATE);
    return COleDateTime(var.Get().date);
}

COleDateTimeSpan CRAZPAppointmentProperty::GetDateTimeSpan() const
{
    CConvertedVariant var(m_var, VT_R8);
    COleDateTimeSpan span(var.Get().dblVal);
    // The test is written as a negated range so that NaN, which fails both comparisons, is marked
    // invalid too.
    if (!(span.m_span >= -dMaxSpanDays && span.m_span <= dMaxSpanDays))
        span.SetStatus(COleDateTimeSpan::invalid);
    return span;
}

BOOL CRAZPAppointmentProperty::GetBool() const
{
    // A stored boolean counts as true for any nonzero value, so a 1 set by other code is accepted
    // as well as -1. Only converted values are compared with VARIANT_TRUE.
    if (m_var.vt == VT_BOOL)
        return m_var.boolVal != 0;
    CConvertedVariant var(m_var, VT_BOOL);
    return var.Get().boolVal == VARIANT_TRUE;
}

int CRAZPAppointmentProperty::GetInt() const
{
    CConvertedVariant var(m_var, VT_I4);
    return (int)var.Get().lVal;
}

CString CRAZPAppointmentProperty::GetString() const
{
    CConvertedVariant var(m_var, VT_BSTR);
    BSTR bstr = var.Get().bstrVal;
    CString str;
    // A null BSTR is a valid way to write an empty string and is treated as one.
    int nWide = bstr != NULL ? (int)::SysStringLen(bstr) : 0;
    if (nWide == 0)
        return str;
    int nAnsi = ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, NULL, 0, NULL, NULL);
    if (nAnsi <= 0)
        return str;
    LPSTR p = str.GetBuffer(nAnsi);
    ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, p, nAnsi, NULL, NULL);
    // The length is passed explicitly because the conversion was given nWide characters without
    // the terminator, so it writes no closing zero for ReleaseBuffer to find.
    str.ReleaseBuffer(nAnsi);
    return str;
}

// ---------------------------------------------------------------------------

CRAZPAppointmentPropertyImages::CRAZPAppointmentPropertyImages(const CList<int, int>& lstImages) : m_lstImages(10)
{
    for (POSITION pos = lstImages.GetHeadPosition(); pos != NULL;)
        m_lstImages.AddTail(lstImages.GetNext(pos));
}

CRAZPAppointmentBaseProperty& CRAZPAppointmentPropertyImages::CopyFrom(const CRAZPAppointmentBaseProperty& src)
{
    // The self check matters: clearing the list first would otherwise empty the very source that
    // is about to be read.
    if (&src != this && src.IsKindOf(RUNTIME_CLASS(CRAZPAppointmentPropertyImages)))
    {
        m_lstImages.RemoveAll();
        static_cast<const CRAZPAppointmentPropertyImages&>(src).GetImages(m_lstImages);
    }
    return *this;
}

BOOL CRAZPAppointmentPropertyImages::operator==(const CRAZPAppointmentBaseProperty& other) const
{
    if (&other == this)
        return TRUE;
    if (!other.IsKindOf(RUNTIME_CLASS(CRAZPAppointmentPropertyImages)))
        return FALSE;
    const CList<int, int>& lst = static_cast<const CRAZPAppointmentPropertyImages&>(other).m_lstImages;
    // With equal counts both walks end together. Order matters in the comparison, so 1, 2 differs
    // from 2, 1.
    if (lst.GetCount() != m_lstImages.GetCount())
        return FALSE;
    POSITION pos1 = m_lstImages.GetHeadPosition();
    POSITION pos2 = lst.GetHeadPosition();
    while (pos1 != NULL && pos2 != NULL)
    {
        if (m_lstImages.GetNext(pos1) != lst.GetNext(pos2))
            return FALSE;
    }
    return TRUE;
}

void CRAZPAppointmentPropertyImages::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // The count and the indexes go out as LONG, the width the loading branch reads back.
        ar << (LONG)m_lstImages.GetCount();
        for (POSITION pos = m_lstImages.GetHeadPosition(); pos != NULL;)
            ar << (LONG)m_lstImages.GetNext(pos);
    }
    else
    {
        // Each index is read before it is stored, so the count sizes nothing.
        int nCount = RAZPReadCount(ar, INT_MAX);
        for (int i = 0; i < nCount; i++)
        {
            LONG nImage;
            ar >> nImage;
            m_lstImages.AddTail((int)nImage);
        }
    }
}

void CRAZPAppointmentPropertyImages::GetImages(CList<int, int>& lstImages) const
{
    // The caller's list is replaced, not extended.
    lstImages.RemoveAll();
    for (POSITION pos = m_lstImages.GetHeadPosition(); pos != NULL;)
        lstImages.AddTail(m_lstImages.GetNext(pos));
}

// ---------------------------------------------------------------------------

BOOL CRAZPAppointmentPropertyList::Add(DWORD dwID, CRAZPAppointmentBaseProperty* pProperty)
{
    CRAZPAppointmentBaseProperty* pExisting;
    // An id already present is refused and its property kept. The list takes ownership only when
    // TRUE is returned; after FALSE the caller still has to delete pProperty.
    if (m_mapProps.Lookup(dwID, pExisting))
        return FALSE;
    m_mapProps[dwID] = pProperty;
    return TRUE;
}

CRAZPAppointmentBaseProperty* CRAZPAppointmentPropertyList::Get(DWORD dwID) const
{
    CRAZPAppointmentBaseProperty* pProperty = NULL;
    // NULL can also mean that the id is present with a null property; Has tells the two cases
    // apart.
    return m_mapProps.Lookup(dwID, pProperty) ? pProperty : NULL;
}

BOOL CRAZPAppointmentPropertyList::Has(DWORD dwID) const
{
    CRAZPAppointmentBaseProperty* pProperty;
    return m_mapProps.Lookup(dwID, pProperty);
}

void CRAZPAppointmentPropertyList::RemoveAll()
{
    for (POSITION pos = m_mapProps.GetStartPosition(); pos != NULL;)
    {
        DWORD dwID;
        CRAZPAppointmentBaseProperty* pProperty;
        // GetNextAssoc moves pos on before the property is deleted. The map holds dangling
        // pointers from then until the RemoveAll after the loop.
        m_mapProps.GetNextAssoc(pos, dwID, pProperty);
        delete pProperty;
    }
    m_mapProps.RemoveAll();
}

void CRAZPAppointmentPropertyList::CopyFrom(const CRAZPAppointmentPropertyList& src)
{
    if (&src == this)
        return;
    RemoveAll();
    // Filed last to first, so that the copy iterates in the source's order.
    std::vector<std::pair<DWORD, CRAZPAppointmentBaseProperty*>> entries;
    for (POSITION pos = src.GetStartPosition(); pos != NULL;)
    {
        DWORD dwID;
        CRAZPAppointmentBaseProperty* pProperty;
        src.GetNextProperty(pos, dwID, pProperty);
        // Null entries are dropped, so the copy can hold fewer ids than the source. The vector
        // only borrows the source's pointers.
        if (pProperty != NULL)
            entries.push_back(std::make_pair(dwID, pProperty));
    }
    // The index is unsigned, so it is tested before it is decremented: three entries give 2, 1, 0,
    // and an empty vector never enters the loop.
    for (size_t i = entries.size(); i-- > 0;)
    {
        CRAZPAppointmentBaseProperty* pCopy = RAZPCopyProperty(*entries[i].second);
        if (pCopy != NULL)
            m_mapProps[entries[i].first] = pCopy;
    }
}

BOOL CRAZPAppointmentPropertyList::operator==(const CRAZPAppointmentPropertyList& other) const
{
    // Null entries are part of this count, although the loop below passes over them.
    if (GetCount() != other.GetCount())
        return FALSE;
    for (POSITION pos = GetStartPosition(); pos != NULL;)
    {
        DWORD dwID;
        CRAZPAppointmentBaseProperty* p;
        GetNextProperty(pos, dwID, p);
        if (p == NULL)
            continue;
        // Looked up by id instead of walking both maps in step, since the iteration order depends
        // on the order in which entries were filed.
        CRAZPAppointmentBaseProperty* q = other.Get(dwID);
        if (q == NULL || *q != *p)
            return FALSE;
    }
    return TRUE;
}

void CRAZPAppointmentPropertyList::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // The count has to match the records that follow, so the null entries skipped below are
        // left out of it: three ids with one null property are stored as 2.
        int nCount = 0;
        for (POSITION pos = GetStartPosition(); pos != NULL;)
        {
            DWORD dwID;
            CRAZPAppointmentBaseProperty* p;
            GetNextProperty(pos, dwID, p);
            if (p != NULL)
                nCount++;
        }
        ar << (LONG)nCount;
        for (POSITION pos = GetStartPosition(); pos != NULL;)
        {
            DWORD dwID;
            CRAZPAppointmentBaseProperty* p;
            GetNextProperty(pos, dwID, p);
            if (p == NULL)
                continue;
            ar << dwID;
            // WriteObject stores the class with the data, which lets loading recreate the right
            // kind of property.
            ar.WriteObject(p);
        }
        return;
    }

    RemoveAll();
    // Read whole, then filed last to first: an id inserted later comes first
    // in its hash bucket, so the map iterates in the record's order and a
    // list read back is stored as it was read. A repeated id keeps the later
    // property; the earlier one is deleted.
    std::vector<std::pair<DWORD, CRAZPAppointmentBaseProperty*>> read;
    try
    {
        // The count only drives the loop and reserves no memory ahead, so the vector grows with
        // what is really read.
        int nCount = RAZPReadCount(ar, INT_MAX);
        for (int i = 0; i < nCount; i++)
        {
            DWORD dwID;
            ar >> dwID;
            CRAZPAppointmentBaseProperty* pProperty = static_cast<CRAZPAppointmentBaseProperty*>(
                RAZPReadOwnedObject(ar, RUNTIME_CLASS(CRAZPAppointmentBaseProperty)));
            try
            {
                read.push_back(std::make_pair(dwID, pProperty));
            }
            catch (...)
            {
                // If push_back throws, the property isn't in the vector yet, so the outer handler
                // wouldn't reach it and it has to be deleted here.
                delete pProperty;
                throw;
            }
        }
    }
    catch (...)
    {
        // Nothing has been filed in the map at this point, so after a failed read the list is
        // empty and the collected properties are deleted from the vector alone.
        for (auto& entry : read)
            delete entry.second;
        throw;
    }
    for (size_t i = read.size(); i-- > 0;)
    {
        CRAZPAppointmentBaseProperty* pExisting = NULL;
        // For ids 5, 7, 5 the last 5 is filed first, then 7; the first 5 then finds its id taken
        // and is deleted.
        if (m_mapProps.Lookup(read[i].first, pExisting))
            delete read[i].second;
        else
            m_mapProps[read[i].first] = read[i].second;
    }
}
