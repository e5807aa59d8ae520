// Appointment properties: typed values keyed by id, used to copy, compare and
// store appointments and recurrence rules whose class the caller does not know.
#pragma once
#include <afx.h>
#include <afxtempl.h>
#include <afxdisp.h>

#include "RAZPObjectReader.h"

// Counts live planner model objects (a member of each class), for leak checks.
struct CRAZPLiveObject
{
    CRAZPLiveObject();
    CRAZPLiveObject(const CRAZPLiveObject&);
    ~CRAZPLiveObject();
    CRAZPLiveObject& operator=(const CRAZPLiveObject&) { return *this; }
    static LONG GetCount();
};

class CRAZPAppointmentBaseProperty : public CObject
{
    DECLARE_SERIAL(CRAZPAppointmentBaseProperty)
public:
    CRAZPAppointmentBaseProperty() {}
    virtual ~CRAZPAppointmentBaseProperty() {}

    virtual BOOL IsValid() const { return FALSE; }
    virtual CRAZPAppointmentBaseProperty& CopyFrom(const CRAZPAppointmentBaseProperty& src);
    virtual BOOL operator==(const CRAZPAppointmentBaseProperty& other) const { return this == &other; }
    virtual BOOL operator!=(const CRAZPAppointmentBaseProperty& other) const { return !(*this == other); }

private:
    CRAZPLiveObject m_live;
};

class CRAZPAppointmentProperty : public CRAZPAppointmentBaseProperty
{
    DECLARE_SERIAL(CRAZPAppointmentProperty)
public:
    CRAZPAppointmentProperty();
    explicit CRAZPAppointmentProperty(int nValue);
    explicit CRAZPAppointmentProperty(const COleDateTime& date);
    explicit CRAZPAppointmentProperty(const COleDateTimeSpan& span);
    explicit CRAZPAppointmentProperty(const CString& str);
    // A BOOL in a property: VARIANT_TRUE for any nonzero value.
    static CRAZPAppointmentProperty* FromBool(BOOL bValue);
    virtual ~CRAZPAppointmentProperty();

    virtual BOOL IsValid() const { return m_var.vt != VT_EMPTY; }
    virtual CRAZPAppointmentBaseProperty& CopyFrom(const CRAZPAppointmentBaseProperty& src);
    virtual BOOL operator==(const CRAZPAppointmentBaseProperty& other) const;
    virtual void Serialize(CArchive& ar);

    VARTYPE GetType() const { return m_var.vt; }
    const VARIANT& GetVariant() const { return m_var; }

    // Readers; a value that cannot be converted throws a COleException.
    COleDateTime GetDateTime() const;
    COleDateTimeSpan GetDateTimeSpan() const;
    BOOL GetBool() const;
    int GetInt() const;
    CString GetString() const;

private:
    VARIANT m_var;
};

class CRAZPAppointmentPropertyImages : public CRAZPAppointmentBaseProperty
{
    DECLARE_SERIAL(CRAZPAppointmentPropertyImages)
public:
    CRAZPAppointmentPropertyImages() : m_lstImages(10) {}
    explicit CRAZPAppointmentPropertyImages(const CList<int, int>& lstImages);
    virtual ~CRAZPAppointmentPropertyImages() {}

    virtual BOOL IsValid() const { return TRUE; }
    virtual CRAZPAppointmentBaseProperty& CopyFrom(const CRAZPAppointmentBaseProperty& src);
    virtual BOOL operator==(const CRAZPAppointmentBaseProperty& other) const;
    virtual void Serialize(CArchive& ar);

    void GetImages(CList<int, int>& lstImages) const;

private:
    CList<int, int> m_lstImages;
};

class CRAZPAppointmentPropertyList : public CObject
{
    DECLARE_SERIAL(CRAZPAppointmentPropertyList)
public:
    CRAZPAppointmentPropertyList() : m_mapProps(10) {}
    virtual ~CRAZPAppointmentPropertyList() { RemoveAll(); }

    virtual BOOL operator==(const CRAZPAppointmentPropertyList& other) const;
    virtual BOOL operator!=(const CRAZPAppointmentPropertyList& other) const { return !(*this == other); }

    BOOL Add(DWORD dwID, CRAZPAppointmentBaseProperty* pProperty);
    CRAZPAppointmentBaseProperty* Get(DWORD dwID) const;
    BOOL Has(DWORD dwID) const;
    CRAZPAppointmentBaseProperty*& operator[](DWORD dwID) { return m_mapProps[dwID]; }
    void RemoveAll();
    int GetCount() const { return (int)m_mapProps.GetCount(); }
    POSITION GetStartPosition() const { return m_mapProps.GetStartPosition(); }
    void GetNextProperty(POSITION& pos, DWORD& dwID, CRAZPAppointmentBaseProperty*& pProperty) const
    {
        m_mapProps.GetNextAssoc(pos, dwID, pProperty);
    }
    void CopyFrom(const CRAZPAppointmentPropertyList& src);
    virtual void Serialize(CArchive& ar);

private:
    CMap<DWORD, DWORD, CRAZPAppointmentBaseProperty*, CRAZPAppointmentBaseProperty*> m_mapProps;
    CRAZPLiveObject m_live;
};

// A new property of the source's own class holding a copy of its value (NULL
// when the class cannot be created).
CRAZPAppointmentBaseProperty* RAZPCopyProperty(const CRAZPAppointmentBaseProperty& src);

// The value property stored under an id, or NULL (absent, or of another class).
const CRAZPAppointmentProperty* RAZPGetValueProperty(const CRAZPAppointmentPropertyList& props, DWORD dwID);

// Runs fn on the value property under an id; a value that cannot be converted
// (a COleException) is skipped. TRUE when fn ran to its end.
template <class Fn> BOOL RAZPTryReadProperty(const CRAZPAppointmentPropertyList& props, DWORD dwID, Fn fn)
{
    const CRAZPAppointmentProperty* p = RAZPGetValueProperty(props, dwID);
    if (p == NULL)
        return FALSE;
    try
    {
        fn(*p);
        return TRUE;
    }
    catch (COleException* e)
    {
        e->Delete();
        return FALSE;
    }
}

