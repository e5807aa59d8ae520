// Formats without windows: usage counts, user tools, objects kept by the
// registry helpers, and the planner's appointment archive.
#include <afxwin.h>

#include <memory>

#include "RAZPAppointmentProperty.h"
#include "RAZPCmdUsageCount.h"
#include "RAZPObjectReader.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPRecurrence.h"
#include "RAZPRecurrenceRule.h"
#include "RAZPRegistry.h"
#include "RAZPUserTool.h"
#include "formats.h"

namespace fuzz {
namespace {

// Saving and loading go through the same Serialize call, the archive's direction deciding which.
// Load reads straight into the live m_usage, with no temporary object to swap in as the other
// formats here use.
class CUsageCounts : public CFormat
{
public:
    bool SetUp() override
    {
        const UINT uiCmds[] = {32771, 32772, 32790, 57600, 40001, 40002, 1000};
        UINT nTotal = 0;
        for (int i = 0; i < (int)(sizeof(uiCmds) / sizeof(uiCmds[0])); i++)
        {
            // Every command gets a different count, so a count that ends up under the wrong
            // command shows: i = 0 gives 1, i = 1 gives 8, and i = 6 gives 43.
            m_usage.m_CmdUsage.SetAt(uiCmds[i], (UINT)(i * 7 + 1));
            nTotal += (UINT)(i * 7 + 1);
        }
        // The entries go straight into the map, so the total has to be set by hand. It is the sum
        // of the seven counts, 154.
        m_usage.m_nTotalUsage = nTotal;
        return true;
    }
    void TearDown() override { m_usage.Reset(); }
    Bytes Save() override
    {
        return StoreImage([&](CArchive& ar) { m_usage.Serialize(ar); });
    }
    bool Load(const Bytes& record) override
    {
        return LoadImage(record, [&](CArchive& ar) { m_usage.Serialize(ar); });
    }

private:
    CCmdUsageCount m_usage;
};

// Tools with labels, commands, arguments and directories.
void AddTools(CObList& lst)
{
    const char* const kTools[][4] = {
        {"&Notepad", "notepad.exe", "%f", "C:\\"},
        {"Calc", "C:\\windows\\system32\\calc.exe", "", ""},
        {"Missing", "no-such-program-here.exe", "-x -y", "C:\\temp"},
    };
    // The bound is written out and has to follow the number of rows in kTools.
    for (int i = 0; i < 3; i++)
    {
        CRAZPUserTool* pTool = new CRAZPUserTool;
        pTool->m_strLabel = kTools[i][0];
        pTool->SetCommand(kTools[i][1]);
        pTool->m_strArguments = kTools[i][2];
        pTool->m_strInitialDirectory = kTools[i][3];
        // The list holds bare pointers. Whoever passes it in owns the tools afterwards and frees
        // them with RAZPDeleteObjectList.
        lst.AddTail(pTool);
    }
}

// The user tools as a list of tool objects.
class CUserTools : public CFormat
{
public:
    bool SetUp() override
    {
        AddTools(m_tools);
        return true;
    }
    void TearDown() override { RAZPDeleteObjectList(m_tools); }
    Bytes Save() override
    {
        return StoreImage([&](CArchive& ar) { m_tools.Serialize(ar); });
    }
    bool Load(const Bytes& record) override
    {
        // Reading into a separate list leaves m_tools as it was when the record is refused.
        CObList lstRead;
        if (!LoadImage(record, [&](CArchive& ar) { RAZPReadOwnedObjectList(ar, lstRead, RUNTIME_CLASS(CRAZPUserTool)); }))
            return false;
        RAZPDeleteObjectList(m_tools);
        // AddTail copies the pointers, and the destructor of lstRead frees its nodes but not the
        // tools, so m_tools becomes their only owner.
        m_tools.AddTail(&lstRead);
        return true;
    }

private:
    CObList m_tools;
};

const TCHAR kRegistryKey[] = _T("Software\\Orvisk\\Fuzz\\Objects");

// A list of objects and one object kept by the registry helpers.
class CRegistryObjects : public CFormat
{
public:
    bool SetUp() override
    {
        AddTools(m_tools);
        m_pTool = new CRAZPUserTool;
        m_pTool->m_strLabel = _T("Single");
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        // The key has to exist before the first Save or Load, because both only open it.
        return pReg != NULL && pReg->CreateKey(kRegistryKey);
    }
    void TearDown() override
    {
        RAZPDeleteObjectList(m_tools);
        // Both the delete and the reset to NULL matter: the pointer may still be NULL here, and a
        // second call must not free the tool again.
        delete m_pTool;
        m_pTool = NULL;
        ::RegDeleteKey(HKEY_CURRENT_USER, kRegistryKey);
    }
    // The list's image, then the object's.
    Bytes Save() override
    {
        Bytes list = Store(_T("List"), [&](CRAZPRegistry* pReg) { return pReg->WriteCollection(_T("List"), m_tools); });
        Bytes one = Store(_T("One"), [&](CRAZPRegistry* pReg) { return pReg->WriteObjectPtr(_T("One"), m_pTool); });
        // The list's length goes in front, low byte first, so Load can find where the object
        // starts: 300 bytes are stored as 2C 01 00 00. The object needs no length, as it takes the
        // rest of the record.
        Bytes b(4);
        for (int i = 0; i < 4; i++)
            b[i] = (BYTE)(list.size() >> (8 * i));
        b.insert(b.end(), list.begin(), list.end());
        b.insert(b.end(), one.begin(), one.end());
        return b;
    }
    bool Load(const Bytes& record) override
    {
        DWORD n = 0;
        if (record.size() < 4)
            return false;
        memcpy(&n, record.data(), 4);
        // The size is known to be at least 4 here, so the subtraction cannot wrap, whereas adding
        // 4 to a huge n could. In a record of 10 bytes n may be up to 6, which leaves the object's
        // part empty.
        if (n > record.size() - 4)
            return false;
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        if (!pReg->Open(kRegistryKey))
            return false;
        // The bytes are put in the registry first so that the helpers read them from there, as
        // they would a stored value. Save writes both values anew, so nothing left by a refused
        // record gets into its result.
        pReg->WriteBinary(_T("List"), record.data() + 4, n);
        pReg->WriteBinary(_T("One"), record.data() + 4 + n, (UINT)(record.size() - 4 - n));
        CObList lstRead;
        CObject* pOne = NULL;
        if (!pReg->ReadObList(_T("List"), lstRead, RUNTIME_CLASS(CRAZPUserTool)))
            return false;
        // The object through the reader of any class, checked afterwards.
        if (!pReg->ReadObjectPtr(_T("One"), pOne) || DYNAMIC_DOWNCAST(CRAZPUserTool, pOne) == NULL)
        {
            // The list has already been read in full and pOne may hold an object of another class.
            // Neither has reached a member yet, so both are freed here.
            RAZPDeleteObjectList(lstRead);
            delete pOne;
            return false;
        }
        RAZPDeleteObjectList(m_tools);
        m_tools.AddTail(&lstRead);
        delete m_pTool;
        // The cast is sound because DYNAMIC_DOWNCAST has already accepted the object's class.
        m_pTool = static_cast<CRAZPUserTool*>(pOne);
        return true;
    }

private:
    // Writes through the helper and then reads the same value back as raw bytes. The name given
    // here must be the one fnWrite writes to. If any step fails, the result is empty.
    template <class Fn> Bytes Store(LPCTSTR lpszValue, Fn fnWrite)
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        Bytes b;
        LPBYTE p = NULL;
        UINT n = 0;
        if (pReg->Open(kRegistryKey) && fnWrite(pReg) && pReg->ReadBinary(lpszValue, p, n))
            b.assign(p, p + n);
        // The buffer from ReadBinary belongs to the caller. When the chain above stops early p is
        // still NULL, and the delete does nothing.
        delete[] p;
        return b;
    }

    CObList m_tools;
    CRAZPUserTool* m_pTool = NULL;
};

// Appointments pasted from a file or the clipboard: a single one and a
// daily series with a deleted and a changed occurrence.
class CPlannerArchive : public CFormat
{
public:
    bool SetUp() override
    {
        CRAZPAppointment* pSingle = new CRAZPAppointment;
        pSingle->SetInterval(CDateTime(2024, 6, 3, 9, 0, 0), CDateTime(2024, 6, 3, 11, 30, 0));
        pSingle->SetDescription(_T("Review"));
        m_apps.Add(pSingle);

        CRAZPRecurrenceRuleDaily rule;
        rule.SetDateStart(COleDateTime(2024, 6, 3, 0, 0, 0));
        rule.SetInterval(1);
        // The spans are fractions of a day: 9 / 24.0 is 0.375, or 09:00. The divisor must stay
        // floating point, since integer division would give 0.
        rule.SetTimeInterval(COleDateTimeSpan(9 / 24.0), COleDateTimeSpan(10 / 24.0));
        CRAZPRecurrence* pRecurrence = new CRAZPRecurrence;
        pRecurrence->SetRule(&rule);
        CRAZPAppointment* pMaster = new CRAZPAppointment;
        pMaster->SetDescription(_T("Stand-up"));
        pMaster->SetRecurrence(pRecurrence);
        pMaster->SetRecurrenceID(1);
        pRecurrence->SetException(COleDateTime(2024, 6, 5, 0, 0, 0), CRAZPAppointmentPropertyList(), TRUE);
        // The occurrence is only a means to get a property list and is freed on return. Its
        // description is changed before GetProperties, so the exception for 6 June carries the new
        // text.
        std::unique_ptr<CRAZPAppointment> pOcc(pRecurrence->CreateOccurrence(COleDateTime(2024, 6, 6, 0, 0, 0)));
        if (!pOcc)
            return false;
        pOcc->SetDescription(_T("Demo"));
        CRAZPAppointmentPropertyList props;
        pOcc->GetProperties(props);
        pRecurrence->SetException(COleDateTime(2024, 6, 6, 0, 0, 0), props, FALSE);
        // A master is read without its id (the storage gives it one): the
        // record saved here is the one a load gives back.
        pMaster->SetRecurrenceID(0);
        m_apps.Add(pMaster);
        return true;
    }
    void TearDown() override { Delete(m_apps); }
    Bytes Save() override
    {
        return StoreImage([&](CArchive& ar) { CRAZPPlannerManagerCtrl::WriteAppointments(ar, m_apps); });
    }
    bool Load(const Bytes& record) override
    {
        XRAZPAppointmentArray arRead;
        bool bOk = LoadImage(record, [&](CArchive& ar) {
            // The loader reports a refusal by its return value. Throwing turns that into a failure
            // of the archive, so LoadImage sees it like a damaged record.
            if (!CRAZPPlannerManagerCtrl::LoadAppointmentsFromArchive(ar, arRead, 0, CDateTime()))
                AfxThrowArchiveException(CArchiveException::genericException);
        });
        if (!bOk)
        {
            // A load that fails partway may already have added appointments.
            Delete(arRead);
            return false;
        }
        Delete(m_apps);
        m_apps.Append(arRead);
        return true;
    }

private:
    // Frees the appointments and empties the array, so calling it again on the same array is
    // harmless.
    static void Delete(XRAZPAppointmentArray& ar)
    {
        for (INT_PTR i = 0; i < ar.GetSize(); i++)
            delete ar[i];
        ar.RemoveAll();
    }
    XRAZPAppointmentArray m_apps;
};

}  // namespace

// The format classes are local to this file, so callers get them only through these functions, as
// a CFormat they own. SetUp is left to the caller.
std::unique_ptr<CFormat> NewUsageCounts()
{
    return std::unique_ptr<CFormat>(new CUsageCounts);
}
std::unique_ptr<CFormat> NewUserTools()
{
    return std::unique_ptr<CFormat>(new CUserTools);
}
std::unique_ptr<CFormat> NewRegistryObjects()
{
    return std::unique_ptr<CFormat>(new CRegistryObjects);
}
std::unique_ptr<CFormat> NewPlannerArchive()
{
    return std::unique_ptr<CFormat>(new CPlannerArchive);
}

}  // namespace fuzz
