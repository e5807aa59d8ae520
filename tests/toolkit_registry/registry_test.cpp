// Registry wrapper: value images, keys, paths, read-only objects and corrupt
// archive images. Every test works under its own key below kTestRoot and
// removes it afterwards.
#include <gtest/gtest.h>

#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RAZPMiniFrameWnd.h"
#include "RAZPRegistry.h"

// Small serialisable item for object images.
class CRegTestItem : public CObject
{
    // Reading an object pointer or list back creates the item through the default constructor and
    // then calls Serialize, so the class needs both the serial macro and a constructor without
    // arguments.
    DECLARE_SERIAL(CRegTestItem)

public:
    // Both constructors count up and the destructor counts down, so s_nLive is the number of items
    // alive at that moment. An item that a read creates and then drops without deleting stays in
    // the count.
    CRegTestItem() { s_nLive++; }
    CRegTestItem(int n, const char* psz) : m_n(n), m_str(psz) { s_nLive++; }
    ~CRegTestItem() override { s_nLive--; }

    // The layout is four bytes of m_n, low byte first, then the string as a length byte and its
    // characters: item (5, "a") becomes 5, 0, 0, 0, 1, 'a'. The byte images in the tests spell
    // this out, so a new field or another order means changing them too.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_n << m_str;
        else
            ar >> m_n >> m_str;
    }

    int m_n = 0;
    CString m_str;
    // Shared by all items. It has to be back at zero when a test ends; TearDown checks that.
    static int s_nLive;
};
int CRegTestItem::s_nLive = 0;
// The schema number 1 is part of the stored class record, as the bytes 0x01, 0x00 in kItemClass.
// Raising it makes those images unreadable, just as the "ObjectPtrWrongSchema" case with schema 7
// is.
IMPLEMENT_SERIAL(CRegTestItem, CObject, 1)

// A registry class plugged in through g_pRegistryRuntimeClass.
class CRegTestRegistry : public CRAZPRegistry
{
    // The holder gets only a runtime class pointer, so the class must be creatable through it.
    DECLARE_DYNCREATE(CRegTestRegistry)
};
IMPLEMENT_DYNCREATE(CRegTestRegistry, CRAZPRegistry)

namespace ORVISK_TEST_FILE {

// The admin mode test reaches the same key through the application names, with "Orvisk Registry
// Tests" written out again. If the two texts drift apart, that test writes outside the key its
// fixture cleans up.
const char kTestRoot[] = "Software\\Orvisk Registry Tests";

using Bytes = std::vector<BYTE>;

// MFC expects a single application object per program, so the tests share this one and change its
// names through AppNames.
CWinApp s_app("OrviskRegistryTests");

// Sets the application's registry key and profile name for one test.
class AppNames
{
public:
    // Only pointers are stored in the application, not copies, so the strings passed in must
    // outlive this object. NULL is allowed for the key and is one of the cases tested.
    AppNames(LPCTSTR pszKey, LPCTSTR pszProfile)
        : m_pszOldKey(s_app.m_pszRegistryKey), m_pszOldProfile(s_app.m_pszProfileName)
    {
        s_app.m_pszRegistryKey = pszKey;
        s_app.m_pszProfileName = pszProfile;
    }
    // The old pointers go back even when an assertion leaves the test early, so the application
    // doesn't keep a pointer into a string that has gone.
    ~AppNames()
    {
        s_app.m_pszRegistryKey = m_pszOldKey;
        s_app.m_pszProfileName = m_pszOldProfile;
    }

private:
    LPCTSTR m_pszOldKey;
    LPCTSTR m_pszOldProfile;
};

// Gives false for a failed open of whatever cause, so a key that exists but can't be read counts
// as absent too.
bool KeyExists(HKEY hRoot, const std::string& path)
{
    HKEY hKey = NULL;
    if (RegOpenKeyExA(hRoot, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

struct RawValue
{
    // Result of the last registry call made, which is the first one that failed if one did. The
    // other two fields mean something only when this is ERROR_SUCCESS.
    LONG lResult = -1;
    DWORD dwType = 0;
    Bytes bytes;
};

// Goes straight to the Windows API instead of through CRAZPRegistry, so the stored bytes are
// checked independently of the code that wrote them.
RawValue ReadRaw(HKEY hRoot, const std::string& path, const char* pszValue)
{
    RawValue raw;
    HKEY hKey = NULL;
    raw.lResult = RegOpenKeyExA(hRoot, path.c_str(), 0, KEY_READ, &hKey);
    if (raw.lResult != ERROR_SUCCESS)
        return raw;
    DWORD cb = 0;
    // The first query passes no buffer and only learns type and size; the second fetches the data
    // into a buffer of that size.
    raw.lResult = RegQueryValueExA(hKey, pszValue, NULL, &raw.dwType, NULL, &cb);
    if (raw.lResult == ERROR_SUCCESS)
    {
        raw.bytes.resize(cb);
        raw.lResult = RegQueryValueExA(hKey, pszValue, NULL, &raw.dwType, cb ? raw.bytes.data() : NULL, &cb);
        // The second query reports how many bytes it really delivered, and that count is the one
        // to keep.
        raw.bytes.resize(cb);
    }
    RegCloseKey(hKey);
    return raw;
}

// Creates the key with any parents it lacks, so it can be the first thing a test does. The
// assertions need a function returning void, and a failing one leaves only this helper: the
// calling test records the failure and runs on.
void WriteRaw(const std::string& path, const char* pszValue, DWORD dwType, const Bytes& bytes)
{
    HKEY hKey = NULL;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(hKey, pszValue, 0, dwType, bytes.data(), (DWORD)bytes.size()), ERROR_SUCCESS);
    RegCloseKey(hKey);
}

// Joins byte pieces in the order given, so an image can be written as its parts:
// Concat({Text("ab"), {0}}) gives 'a', 'b', 0.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Leaves out the terminating zero, because strings in an archive carry a length instead. An image
// of a REG_SZ value has to add the zero itself.
Bytes Text(const char* psz)
{
    return Bytes(psz, psz + strlen(psz));
}

// Sorts the names because the registry promises no order when enumerating. nFrom skips entries
// that were in the array before the read.
std::vector<std::string> Names(const CStringArray& array, int nFrom = 0)
{
    std::vector<std::string> names;
    for (INT_PTR i = nFrom; i < array.GetSize(); i++)
        names.push_back((LPCTSTR)array[i]);
    std::sort(names.begin(), names.end());
    return names;
}

// A CObList holds bare pointers and doesn't delete its objects when it is emptied or destroyed, so
// a test that fills or reads one has to do so here.
void DeleteAll(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// Class record of CRegTestItem in an archive: new-class tag, schema, name.
const Bytes kItemClass = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00}, Text("CRegTestItem")});

// Gives each test a key of its own, named after the test, under both roots. The key is removed
// before the test as well as after it, and Saver and Loader hand out registry objects already
// positioned on it.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_base = std::string(kTestRoot) + "\\" + m_name;
        // Clears what an interrupted earlier run may have left. The result is ignored, because
        // normally there is nothing to delete.
        RegDeleteTreeA(HKEY_CURRENT_USER, m_base.c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_base.c_str());
    }

    void TearDown() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, m_base.c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_base.c_str());
        // Also catches a delete that failed quietly, so leftovers show up in the test that made
        // them.
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, m_base));
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, m_base));
        // The shared parent goes once it is empty.
        RegDeleteKeyA(HKEY_CURRENT_USER, kTestRoot);
        // RegDeleteKeyA refuses a key that still has sub-keys, so the parent stays while another
        // test's key is below it. That is why the result isn't checked.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kTestRoot);
        // Objects local to the test body are already destroyed here, so what still counts was left
        // on the heap. A negative count means that something was deleted twice.
        EXPECT_EQ(CRegTestItem::s_nLive, 0) << "leaked or double-deleted test items";
        // Starts the next test from zero, so one leak isn't reported again by every test that
        // follows.
        CRegTestItem::s_nLive = 0;
    }

    // A writable object whose current key is the test's key.
    CRAZPRegistry* Saver(CRAZPRegistryHolder& holder, const std::string& sub = "")
    {
        // The first argument chooses the machine root, the second makes the object read-only. The
        // holder owns the object, so the returned pointer is good only as long as the caller's
        // holder lives. A holder that already has an object would return that one unchanged, so
        // each call needs a fresh holder.
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        EXPECT_TRUE(pReg->CreateKey((m_base + sub).c_str()));
        return pReg;
    }

    // Counterpart of Saver with a read-only object. It can't create the key, so Saver or WriteRaw
    // must have made it before.
    CRAZPRegistry* Loader(CRAZPRegistryHolder& holder, const std::string& sub = "")
    {
        CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
        EXPECT_TRUE(pReg->Open((m_base + sub).c_str()));
        return pReg;
    }

    std::string m_name;
    // For a test named WriterDeletesValues this is "Software\\Orvisk Registry
    // Tests\\WriterDeletesValues". It has no trailing backslash, so the sub path given to Saver or
    // Loader must start with one.
    std::string m_base;
};

// ---------------------------------------------------------------------------
// Every value kind: the stored image and type, what is recorded, and the read back.

struct ValueCase
{
    // Serves as the trace text and also as the value name looked up with ReadRaw, so write and
    // readBack must use exactly the same literal.
    const char* name;
    std::function<BOOL(CRAZPRegistry&)> write;
    DWORD dwType;
    // The complete stored bytes. Their number is also the size the write is expected to record.
    Bytes image;
    DWORD dwRecordedType;  // kNotRecorded when the write records nothing
    // Makes its own checks. An ASSERT inside ends only this function, and the loop goes on with
    // the next case.
    std::function<void(CRAZPRegistry&)> readBack;
};

// Put into m_dwLastType and m_dwLastSize before a call, to see afterwards whether the call touched
// them. It must differ from every real type and size used here.
const DWORD kNotRecorded = 0xDEADBEEF;

// Works in two passes. First every case is written through one writable object and its raw bytes
// are compared; then every case is read through a separate read-only object. A matching mistake in
// writing and reading would survive the second pass alone, and the raw comparison catches it.
TEST_F(RegistryTest, EveryValueKindStoresItsImageAndReadsBack)
{
    const ValueCase cases[] = {
        {"Dword", [](CRAZPRegistry& r) { return r.WriteDword("Dword", 0x12345678); }, REG_DWORD,
         {0x78, 0x56, 0x34, 0x12}, REG_DWORD,
         [](CRAZPRegistry& r) {
             DWORD dw = 0;
             EXPECT_TRUE(r.ReadDword("Dword", dw));
             EXPECT_EQ(dw, 0x12345678u);
             // Reads record type and size as well, not only writes.
             EXPECT_EQ(r.m_dwLastType, (DWORD)REG_DWORD);
             EXPECT_EQ(r.m_dwLastSize, 4u);
         }},
        {"Int", [](CRAZPRegistry& r) { return r.WriteInt("Int", -2); }, REG_DWORD, {0xFE, 0xFF, 0xFF, 0xFF},
         kNotRecorded,
         [](CRAZPRegistry& r) {
             // The value -2 is stored as 0xFFFFFFFE, low byte first, and has to come back with its
             // sign. This is the one case whose write leaves the recorded result, type and size
             // alone.
             int n = 0;
             EXPECT_TRUE(r.ReadInt("Int", n));
             EXPECT_EQ(n, -2);
         }},
        {"String", [](CRAZPRegistry& r) { return r.WriteString("String", "Orvisk cam"); }, REG_SZ,
         Concat({Text("Orvisk cam"), {0}}), REG_SZ,
         [](CRAZPRegistry& r) {
             // The old text makes sure that the read replaces the target.
             CString s("stale");
             EXPECT_TRUE(r.ReadString("String", s));
             EXPECT_STREQ(s, "Orvisk cam");
         }},
        {"EmptyString", [](CRAZPRegistry& r) { return r.WriteString("EmptyString", ""); }, REG_SZ, {0}, REG_SZ,
         [](CRAZPRegistry& r) {
             // An empty string is stored as a single zero byte. Reading it succeeds and clears the
             // target, while a value that doesn't exist also clears the target but returns FALSE.
             CString s("stale");
             EXPECT_TRUE(r.ReadString("EmptyString", s));
             EXPECT_TRUE(s.IsEmpty());
         }},
        {"Binary",
         [](CRAZPRegistry& r) {
             // A zero byte comes first to show that the length is taken from the argument and not
             // from a terminator.
             const BYTE data[] = {0x00, 0xFF, 0x10};
             return r.WriteBinary("Binary", data, sizeof(data));
         },
         REG_BINARY, {0x00, 0xFF, 0x10}, REG_BINARY,
         [](CRAZPRegistry& r) {
             // ReadBinary allocates the buffer, and the caller has to release it with delete[].
             LPBYTE p = NULL;
             UINT n = 0;
             EXPECT_TRUE(r.ReadBinary("Binary", p, n));
             ASSERT_EQ(n, 3u);
             EXPECT_EQ(Bytes(p, p + n), (Bytes{0x00, 0xFF, 0x10}));
             delete[] p;
         }},
        {"Rect", [](CRAZPRegistry& r) { return r.WriteRect("Rect", CRect(-1, 2, 300, 0x10000)); }, REG_BINARY,
         {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0x2C, 0x01, 0, 0, 0, 0, 1, 0}, REG_BINARY,
         [](CRAZPRegistry& r) {
             // The image is four 32-bit numbers in the order left, top, right, bottom: -1 is FF FF
             // FF FF, 300 is 0x12C and so 2C 01 00 00, and 0x10000 is 00 00 01 00.
             CRect rc(9, 9, 9, 9);
             EXPECT_TRUE(r.ReadRect("Rect", rc));
             EXPECT_EQ(rc, CRect(-1, 2, 300, 0x10000));
         }},
        {"Point", [](CRAZPRegistry& r) { return r.WritePoint("Point", CPoint(10, 20)); }, REG_BINARY,
         {5, 0, 10, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, REG_BINARY,
         [](CRAZPRegistry& r) {
             // A point is stored as an array of five DWORDs: a two-byte count of 5, then x, y and
             // three zeros. That makes 2 + 5 * 4 = 22 bytes, the size expected below.
             CPoint pt(0, 0);
             EXPECT_TRUE(r.ReadPoint("Point", pt));
             EXPECT_EQ(pt, CPoint(10, 20));
             EXPECT_EQ(r.m_dwLastType, (DWORD)REG_BINARY);
             EXPECT_EQ(r.m_dwLastSize, 22u);
         }},
        {"NegativePoint", [](CRAZPRegistry& r) { return r.WritePoint("NegativePoint", CPoint(-3, 70000)); },
         REG_BINARY, {5, 0, 0xFD, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         REG_BINARY,
         [](CRAZPRegistry& r) {
             // Shows that each coordinate keeps its full 32 bits and its sign: -3 is FD FF FF FF,
             // and 70000 is 0x11170, stored as 70 11 01 00.
             CPoint pt(0, 0);
             EXPECT_TRUE(r.ReadPoint("NegativePoint", pt));
             EXPECT_EQ(pt, CPoint(-3, 70000));
         }},
        {"WordArray",
         [](CRAZPRegistry& r) {
             // Unlike the images written by WriteCollection, this one starts with a four-byte
             // count. Two words therefore take 4 + 2 * 2 = 8 bytes, with 0xBEEF stored as EF BE.
             CWordArray a;
             a.Add(1);
             a.Add(0xBEEF);
             return r.WriteWordArray("WordArray", a);
         },
         REG_BINARY, {2, 0, 0, 0, 1, 0, 0xEF, 0xBE}, REG_BINARY,
         [](CRAZPRegistry& r) {
             CWordArray a;
             // The element already there must disappear; reading replaces the contents and doesn't
             // append.
             a.Add(7);
             EXPECT_TRUE(r.ReadWordArray("WordArray", a));
             ASSERT_EQ(a.GetSize(), 2);
             EXPECT_EQ(a[0], 1);
             EXPECT_EQ(a[1], 0xBEEF);
         }},
        {"ByteArray",
         [](CRAZPRegistry& r) {
             // The collection format starts with a two-byte count, here 3, 0, followed by the
             // elements.
             CByteArray a;
             a.Add(7);
             a.Add(8);
             a.Add(9);
             return r.WriteCollection("ByteArray", a);
         },
         REG_BINARY, {3, 0, 7, 8, 9}, REG_BINARY,
         [](CRAZPRegistry& r) {
             CByteArray a;
             a.Add(1);
             EXPECT_TRUE(r.ReadByteArray("ByteArray", a));
             ASSERT_EQ(a.GetSize(), 3);
             EXPECT_EQ(a[0], 7);
             EXPECT_EQ(a[2], 9);
         }},
        {"DWordArray",
         [](CRAZPRegistry& r) {
             CDWordArray a;
             a.Add(1);
             a.Add(0xA0B0C0D0);
             return r.WriteCollection("DWordArray", a);
         },
         REG_BINARY, {2, 0, 1, 0, 0, 0, 0xD0, 0xC0, 0xB0, 0xA0}, REG_BINARY,
         [](CRAZPRegistry& r) {
             // Starts with more elements than are stored, so the read has to shrink the array from
             // three to two.
             CDWordArray a;
             a.Add(5);
             a.Add(6);
             a.Add(7);
             EXPECT_TRUE(r.ReadDWordArray("DWordArray", a));
             ASSERT_EQ(a.GetSize(), 2);
             EXPECT_EQ(a[0], 1u);
             EXPECT_EQ(a[1], 0xA0B0C0D0u);
         }},
        {"StringArray",
         [](CRAZPRegistry& r) {
             // Each string is a length byte and its characters, so "ab" is 2, 'a', 'b' and the
             // empty string is a lone 0.
             CStringArray a;
             a.Add("ab");
             a.Add("");
             return r.WriteCollection("StringArray", a);
         },
         REG_BINARY, {2, 0, 2, 'a', 'b', 0}, REG_BINARY,
         [](CRAZPRegistry& r) {
             CStringArray a;
             a.Add("old");
             EXPECT_TRUE(r.ReadStringArray("StringArray", a));
             ASSERT_EQ(a.GetSize(), 2);
             EXPECT_STREQ(a[0], "ab");
             EXPECT_STREQ(a[1], "");
         }},
        {"StringList",
         [](CRAZPRegistry& r) {
             // Has the same form as a string array; the strings are stored from head to tail.
             CStringList l;
             l.AddTail("x");
             l.AddTail("yz");
             return r.WriteCollection("StringList", l);
         },
         REG_BINARY, {2, 0, 1, 'x', 2, 'y', 'z'}, REG_BINARY,
         [](CRAZPRegistry& r) {
             CStringList l;
             l.AddTail("old");
             EXPECT_TRUE(r.ReadStringList("StringList", l));
             ASSERT_EQ(l.GetCount(), 2);
             EXPECT_STREQ(l.GetHead(), "x");
             EXPECT_STREQ(l.GetTail(), "yz");
         }},
        {"ObList",
         [](CRAZPRegistry& r) {
             // The archive numbers classes and objects in one sequence from 1. The first item
             // brings the class record, which becomes number 1, and the second refers to it with
             // the tag 0x8001, stored as 0x01, 0x80, instead of repeating the name.
             CObList l;
             l.AddTail(new CRegTestItem(5, "a"));
             l.AddTail(new CRegTestItem(6, ""));
             BOOL b = r.WriteCollection("ObList", l);
             // Writing doesn't take over the items, so they are deleted here.
             DeleteAll(l);
             return b;
         },
         REG_BINARY,
         Concat({{2, 0}, kItemClass, {5, 0, 0, 0, 1, 'a'}, {0x01, 0x80}, {6, 0, 0, 0, 0}}), REG_BINARY,
         [](CRAZPRegistry& r) {
             CObList l;
             // ReadObList has to delete the items it replaces. If it only dropped the pointer,
             // this item would still be counted in TearDown.
             l.AddTail(new CRegTestItem(99, "replaced"));
             EXPECT_TRUE(r.ReadObList("ObList", l));
             ASSERT_EQ(l.GetCount(), 2);
             CRegTestItem* p1 = DYNAMIC_DOWNCAST(CRegTestItem, l.GetHead());
             CRegTestItem* p2 = DYNAMIC_DOWNCAST(CRegTestItem, l.GetTail());
             ASSERT_TRUE(p1 != NULL && p2 != NULL);
             EXPECT_EQ(p1->m_n, 5);
             EXPECT_STREQ(p1->m_str, "a");
             EXPECT_EQ(p2->m_n, 6);
             EXPECT_STREQ(p2->m_str, "");
             DeleteAll(l);
         }},
        {"Object",
         [](CRAZPRegistry& r) {
             // WriteObject stores only what Serialize writes, with no class record, so the reader
             // must supply an existing object of the right class.
             CRegTestItem item(-1, "obj");
             return r.WriteObject("Object", item);
         },
         REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF, 3, 'o', 'b', 'j'}, REG_BINARY,
         [](CRAZPRegistry& r) {
             CRegTestItem item;
             EXPECT_TRUE(r.ReadObject("Object", item));
             EXPECT_EQ(item.m_n, -1);
             EXPECT_STREQ(item.m_str, "obj");
         }},
        {"ObjectPtr",
         [](CRAZPRegistry& r) {
             // WriteObjectPtr puts the class record in front of the data, which lets the read
             // create the object by itself. The number 0x0102 is stored as 2, 1, 0, 0.
             CRegTestItem item(0x0102, "p");
             return r.WriteObjectPtr("ObjectPtr", &item);
         },
         REG_BINARY, Concat({kItemClass, {2, 1, 0, 0, 1, 'p'}}), REG_BINARY,
         [](CRAZPRegistry& r) {
             CObject* pObject = NULL;
             EXPECT_TRUE(r.ReadObjectPtr("ObjectPtr", pObject));
             CRegTestItem* pItem = DYNAMIC_DOWNCAST(CRegTestItem, pObject);
             ASSERT_TRUE(pItem != NULL);
             EXPECT_EQ(pItem->m_n, 0x0102);
             EXPECT_STREQ(pItem->m_str, "p");
             // The object made by the read belongs to the caller.
             delete pObject;
         }},
        {"NullObjectPtr", [](CRAZPRegistry& r) { return r.WriteObjectPtr("NullObjectPtr", NULL); }, REG_BINARY,
         {0, 0}, REG_BINARY,
         [](CRAZPRegistry& r) {
             // A null pointer is a legal value, stored as the two-byte tag 0. The read succeeds
             // and sets the pointer to null; it must not delete the old target, which lives on the
             // stack here.
             CRegTestItem item;
             CObject* pObject = &item;
             EXPECT_TRUE(r.ReadObjectPtr("NullObjectPtr", pObject));
             EXPECT_EQ(pObject, nullptr);
         }},
    };

    CRAZPRegistryHolder saverHolder;
    CRAZPRegistry* pSaver = Saver(saverHolder);
    for (const ValueCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Presets values that a successful write can't leave behind, so the checks below tell a
        // recorded result from an untouched one.
        pSaver->m_lLastResult = -1;
        pSaver->m_dwLastType = kNotRecorded;
        pSaver->m_dwLastSize = kNotRecorded;
        ASSERT_TRUE(c.write(*pSaver));
        if (c.dwRecordedType == kNotRecorded)
        {
            EXPECT_EQ(pSaver->m_dwLastType, kNotRecorded);
            EXPECT_EQ(pSaver->m_lLastResult, -1);
        }
        else
        {
            EXPECT_EQ(pSaver->m_lLastResult, ERROR_SUCCESS);
            EXPECT_EQ(pSaver->m_dwLastType, c.dwRecordedType);
            // The size is that of the stored image, including a string's terminator: "Orvisk cam"
            // has 10 characters and records 11.
            EXPECT_EQ(pSaver->m_dwLastSize, (DWORD)c.image.size());
        }

        RawValue raw = ReadRaw(HKEY_CURRENT_USER, m_base, c.name);
        ASSERT_EQ(raw.lResult, ERROR_SUCCESS);
        EXPECT_EQ(raw.dwType, c.dwType);
        EXPECT_EQ(raw.bytes, c.image);
    }

    // Read back through a loader, as the toolkit's loaders do.
    CRAZPRegistryHolder loaderHolder;
    CRAZPRegistry* pLoader = Loader(loaderHolder);
    for (const ValueCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.readBack(*pLoader);
    }
}

// Larger collections take the long count and string-length forms.
TEST_F(RegistryTest, LargeCollectionsRoundTrip)
{
    // 70000 is above 0xFFFF, the largest number a two-byte count could hold.
    CByteArray bytes;
    bytes.SetSize(70000);
    // The varying bytes make a shifted or partly filled copy visible, which a constant fill would
    // hide.
    for (INT_PTR i = 0; i < bytes.GetSize(); i++)
        bytes[i] = (BYTE)(i * 7);
    CStringArray strings;
    // A length up to 254 fits in one byte; longer strings take the marker 0xFF and a two-byte
    // length. The two strings, of 300 and 254 characters, cover the long form and the upper end of
    // the short one.
    strings.Add(CString('q', 300));
    strings.Add(CString('r', 254));
    CStringList list;
    for (int i = 0; i < 1000; i++)
    {
        CString s;
        s.Format("item %d", i);
        list.AddTail(s);
    }
    CDWordArray dwords;
    // Multiplying by 0x10001 puts the index into both halves of the DWORD, so lost or swapped
    // halves would show. The largest product, 19999 * 0x10001, still fits in 32 bits.
    for (DWORD i = 0; i < 20000; i++)
        dwords.Add(i * 0x10001);
    CObList objects;
    for (int i = 0; i < 50; i++)
        objects.AddTail(new CRegTestItem(i, i % 2 ? "odd" : "even"));

    {
        // The writer is gone at the end of this block, so the reads below depend on nothing it
        // held in memory.
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = Saver(holder);
        ASSERT_TRUE(pReg->WriteCollection("Bytes", bytes));
        ASSERT_TRUE(pReg->WriteCollection("Strings", strings));
        ASSERT_TRUE(pReg->WriteCollection("List", list));
        ASSERT_TRUE(pReg->WriteCollection("DWords", dwords));
        ASSERT_TRUE(pReg->WriteCollection("Objects", objects));
    }
    RawValue raw = ReadRaw(HKEY_CURRENT_USER, m_base, "Bytes");
    // The long count takes six bytes: the marker FF FF and then 70000 = 0x11170 as 70 11 01 00.
    ASSERT_EQ(raw.bytes.size(), 6u + 70000u);
    EXPECT_EQ(Bytes(raw.bytes.begin(), raw.bytes.begin() + 6), (Bytes{0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));

    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = Loader(holder);
    CByteArray bytes2;
    CStringArray strings2;
    CStringList list2;
    CDWordArray dwords2;
    CObList objects2;
    ASSERT_TRUE(pReg->ReadByteArray("Bytes", bytes2));
    ASSERT_TRUE(pReg->ReadStringArray("Strings", strings2));
    ASSERT_TRUE(pReg->ReadStringList("List", list2));
    ASSERT_TRUE(pReg->ReadDWordArray("DWords", dwords2));
    ASSERT_TRUE(pReg->ReadObList("Objects", objects2));

    ASSERT_EQ(bytes2.GetSize(), bytes.GetSize());
    EXPECT_EQ(memcmp(bytes2.GetData(), bytes.GetData(), (size_t)bytes.GetSize()), 0);
    ASSERT_EQ(strings2.GetSize(), 2);
    EXPECT_EQ(strings2[0], strings[0]);
    EXPECT_EQ(strings2[1], strings[1]);
    ASSERT_EQ(list2.GetCount(), 1000);
    EXPECT_STREQ(list2.GetTail(), "item 999");
    ASSERT_EQ(dwords2.GetSize(), 20000);
    EXPECT_EQ(dwords2[19999], 19999u * 0x10001u);
    ASSERT_EQ(objects2.GetCount(), 50);
    int i = 0;
    // GetNext moves pos on and returns the current object, so the loop header only has to advance
    // the index.
    for (POSITION pos = objects2.GetHeadPosition(); pos != NULL; i++)
    {
        CRegTestItem* pItem = DYNAMIC_DOWNCAST(CRegTestItem, objects2.GetNext(pos));
        ASSERT_TRUE(pItem != NULL);
        EXPECT_EQ(pItem->m_n, i);
        EXPECT_STREQ(pItem->m_str, i % 2 ? "odd" : "even");
    }
    // The lists written and the lists read hold different objects, so both must be emptied.
    DeleteAll(objects);
    DeleteAll(objects2);
}

// ---------------------------------------------------------------------------
// Corrupt and mistyped images: FALSE, nothing thrown, targets left empty.

struct CorruptCase
{
    const char* name;
    // REG_NONE means that nothing is stored for the case; its read function then asks for a value
    // name that doesn't exist.
    DWORD dwType;
    Bytes image;
    // Gets the value name, checks what became of the target and returns the result of the read.
    std::function<BOOL(CRAZPRegistry&, const char*)> read;
};

// The read functions below fill their target first and then check it. Lists and arrays must come
// back empty after a failed read, whereas rectangles, points and object pointers must keep what
// they had.
TEST_F(RegistryTest, CorruptImagesReadAsFalse)
{
    auto stringList = [](CRAZPRegistry& r, const char* v) {
        CStringList l;
        l.AddTail("old");
        BOOL b = r.ReadStringList(v, l);
        EXPECT_TRUE(l.IsEmpty());
        return b;
    };
    auto stringArray = [](CRAZPRegistry& r, const char* v) {
        CStringArray a;
        a.Add("old");
        BOOL b = r.ReadStringArray(v, a);
        EXPECT_EQ(a.GetSize(), 0);
        return b;
    };
    auto byteArray = [](CRAZPRegistry& r, const char* v) {
        CByteArray a;
        a.Add(1);
        BOOL b = r.ReadByteArray(v, a);
        EXPECT_EQ(a.GetSize(), 0);
        return b;
    };
    auto dwordArray = [](CRAZPRegistry& r, const char* v) {
        CDWordArray a;
        a.Add(1);
        BOOL b = r.ReadDWordArray(v, a);
        EXPECT_EQ(a.GetSize(), 0);
        return b;
    };
    auto wordArray = [](CRAZPRegistry& r, const char* v) {
        CWordArray a;
        a.Add(1);
        BOOL b = r.ReadWordArray(v, a);
        EXPECT_EQ(a.GetSize(), 0);
        return b;
    };
    auto obList = [](CRAZPRegistry& r, const char* v) {
        CObList l;
        // The old item has to be deleted by the read even though the read fails; the live count in
        // TearDown shows whether it was.
        l.AddTail(new CRegTestItem(1, "old"));
        BOOL b = r.ReadObList(v, l);
        EXPECT_TRUE(l.IsEmpty());
        DeleteAll(l);
        return b;
    };
    auto objectPtr = [](CRAZPRegistry& r, const char* v) {
        // On failure the pointer keeps its value, so the caller still has its own object. That
        // object is on the stack and must not be deleted by the read.
        CRegTestItem item;
        CObject* p = &item;
        BOOL b = r.ReadObjectPtr(v, p);
        EXPECT_EQ(p, &item);
        return b;
    };
    auto object = [](CRAZPRegistry& r, const char* v) {
        // Only the result matters here. What a broken read leaves in the item's fields isn't
        // checked.
        CRegTestItem item;
        return r.ReadObject(v, item);
    };
    auto rect = [](CRAZPRegistry& r, const char* v) {
        CRect rc(1, 2, 3, 4);
        BOOL b = r.ReadRect(v, rc);
        EXPECT_EQ(rc, CRect(1, 2, 3, 4));
        return b;
    };
    auto point = [](CRAZPRegistry& r, const char* v) {
        CPoint pt(7, 8);
        BOOL b = r.ReadPoint(v, pt);
        EXPECT_EQ(pt, CPoint(7, 8));
        return b;
    };

    // "Cut" images end before the data their counts promise: "RectCut" has 15 of 16 bytes. The
    // huge counts must fail without trusting the number: in "PointHugeCount", 0x3FFFFFFF elements
    // of four bytes would come to 0xFFFFFFFC bytes. "ObListBadClassIndex" refers to class number 5
    // when none has been read. In "ObListSecondItemCut" the first item is complete, so it has
    // already been made and has to be deleted again. "PointOldTwentyBytes" is all zeros and
    // therefore starts with a count of 0.
    const CorruptCase cases[] = {
        {"ListCountBeyondData", REG_BINARY, {5, 0, 1, 'a'}, stringList},
        {"ListHugeCount", REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 'a'}, stringList},
        {"ListStringCut", REG_BINARY, {1, 0, 9, 'a', 'b'}, stringList},
        {"EmptyImage", REG_BINARY, {}, stringList},
        {"StringArrayCut", REG_BINARY, {2, 0, 2, 'a', 'b', 5, 'c'}, stringArray},
        {"ByteArrayCut", REG_BINARY, {3, 0, 1}, byteArray},
        {"ByteArrayHugeCount", REG_BINARY, {0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 1, 2}, byteArray},
        {"DWordArrayCut", REG_BINARY, {2, 0, 1, 0, 0, 0, 2}, dwordArray},
        {"WordArrayHugeCount", REG_BINARY, {0xFF, 0xFF, 0xFF, 0x7F, 1, 0}, wordArray},
        {"WordArrayCut", REG_BINARY, {2, 0, 0, 0, 1, 0, 2}, wordArray},
        {"WordArrayNoCount", REG_BINARY, {2, 0}, wordArray},
        {"ObListUnknownClass", REG_BINARY, Concat({{1, 0, 0xFF, 0xFF, 1, 0, 5, 0}, Text("CNope"), {0, 0}}),
         obList},
        {"ObListBadClassIndex", REG_BINARY, {1, 0, 0x05, 0x80, 0, 0, 0, 0, 0}, obList},
        {"ObListSecondItemCut", REG_BINARY, Concat({{2, 0}, kItemClass, {5, 0, 0, 0, 1, 'a'}, {0x01, 0x80, 6}}),
         obList},
        {"ObjectPtrDataCut", REG_BINARY, Concat({kItemClass, {1, 0}}), objectPtr},
        {"ObjectPtrWrongSchema", REG_BINARY, Concat({{0xFF, 0xFF, 7, 0, 0x0C, 0}, Text("CRegTestItem"),
                                                    {1, 0, 0, 0, 0}}),
         objectPtr},
        {"ObjectCut", REG_BINARY, {1, 0, 0}, object},
        {"RectCut", REG_BINARY, Bytes(15, 1), rect},
        {"PointCut", REG_BINARY, {5, 0, 10, 0, 0, 0, 20, 0}, point},
        {"PointOneElement", REG_BINARY, {1, 0, 10, 0, 0, 0}, point},
        {"PointHugeCount", REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F, 1, 2, 3, 4, 5, 6, 7, 8}, point},
        {"PointOldTwentyBytes", REG_BINARY, Bytes(20, 0), point},
        {"MissingString", REG_NONE, {},
         [](CRAZPRegistry& r, const char*) {
             // A string is emptied when the value doesn't exist, while the DWORD in the next case
             // keeps its old number, so a default set before the read survives only for the DWORD.
             CString s("stale");
             BOOL b = r.ReadString("NoSuchValue", s);
             EXPECT_TRUE(s.IsEmpty());
             return b;
         }},
        {"MissingDword", REG_NONE, {},
         [](CRAZPRegistry& r, const char*) {
             DWORD dw = 5;
             BOOL b = r.ReadDword("NoSuchValue", dw);
             EXPECT_EQ(dw, 5u);
             EXPECT_EQ(r.m_lLastResult, ERROR_FILE_NOT_FOUND);
             return b;
         }},
        {"MissingPoint", REG_NONE, {}, [&](CRAZPRegistry& r, const char*) { return point(r, "NoSuchValue"); }},
        {"MissingBinary", REG_NONE, {},
         [](CRAZPRegistry& r, const char*) {
             // The 1 is no usable address. The read must overwrite the incoming pointer with null
             // and must not free it.
             LPBYTE p = (LPBYTE)1;
             UINT n = 9;
             BOOL b = r.ReadBinary("NoSuchValue", p, n);
             EXPECT_EQ(p, nullptr);
             EXPECT_EQ(n, 0u);
             return b;
         }},
    };

    // The images go in before Loader runs, because WriteRaw creates the key that Loader can only
    // open.
    for (const CorruptCase& c : cases)
        if (c.dwType != REG_NONE)
            WriteRaw(m_base, c.name, c.dwType, c.image);
    // Also keep something readable so the key exists for the "missing" cases.
    WriteRaw(m_base, "Present", REG_DWORD, {1, 0, 0, 0});

    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = Loader(holder);
    for (const CorruptCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts as TRUE so that an exception, which skips the assignment, can't pass for the
        // expected FALSE.
        BOOL bResult = TRUE;
        // MFC throws pointers to exception objects for archive errors. Catching everything here
        // keeps the loop running and names the case.
        try
        {
            bResult = c.read(*pReg, c.name);
        }
        catch (...)
        {
            ADD_FAILURE() << "exception escaped";
        }
        EXPECT_FALSE(bResult);
        // For most cases the registry query itself works and only the contents are bad. The
        // recorded result must still be an error, so that it agrees with the FALSE returned.
        EXPECT_NE(pReg->m_lLastResult, ERROR_SUCCESS);
    }
}

// A point value of another type than REG_BINARY is read without error but is
// no point: the read succeeds and the point keeps its value.
TEST_F(RegistryTest, APointStoredAsAnotherTypeReadsTrueAndLeavesThePoint)
{
    const struct
    {
        const char* name;
        DWORD dwType;
        Bytes image;
    } cases[] = {
        {"PointAsDword", REG_DWORD, {10, 0, 0, 0}},
        {"PointAsString", REG_SZ, {'1', '0', 0}},
    };
    for (const auto& c : cases)
        WriteRaw(m_base, c.name, c.dwType, c.image);

    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = Loader(holder);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Neither coordinate matches the 10 in the stored data, so a point built from the DWORD or
        // the text would be noticed. Callers can't tell from the result that the point was left
        // alone.
        CPoint pt(7, 8);
        EXPECT_TRUE(pReg->ReadPoint(c.name, pt));
        EXPECT_EQ(pt, CPoint(7, 8));
        EXPECT_EQ(pReg->m_lLastResult, ERROR_SUCCESS);
    }
}

// Objects are read through the reader of foreign data: a reference back to
// an object read before, or a class other than the one asked for, fails the
// read and leaves no object alive.
TEST_F(RegistryTest, ObjectReadsRefuseBackReferencesAndOtherClasses)
{
    // A list holding one item twice: the second is stored as a reference.
    const Bytes twice = Concat({{2, 0}, kItemClass, {5, 0, 0, 0, 1, 'a'}, {0x02, 0x00}});
    // A list of one item whose class is not the one asked for.
    const Bytes item = Concat({{1, 0}, kItemClass, {5, 0, 0, 0, 1, 'a'}});
    // One object of the registry class (any class is creatable from the data).
    const Bytes registryObject = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0D, 0x00}, Text("CRAZPRegistry")});
    // The class record is number 1 and the first item number 2, so the final 0x02, 0x00 means
    // "that same item again". Accepting it would put one pointer into the list twice, and deleting
    // the list's items would then delete it twice.
    WriteRaw(m_base, "Twice", REG_BINARY, twice);
    WriteRaw(m_base, "Item", REG_BINARY, item);
    // Leaving out the two count bytes turns the list of one into a single object record.
    WriteRaw(m_base, "ItemPtr", REG_BINARY, Bytes(item.begin() + 2, item.end()));
    WriteRaw(m_base, "Registry", REG_BINARY, registryObject);

    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = Loader(holder);
    CObList l;
    EXPECT_FALSE(pReg->ReadObList("Twice", l));
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_FALSE(pReg->ReadObList("Twice", l, RUNTIME_CLASS(CRegTestItem)));
    // The first item of "Twice" is complete and may have been created before the reference was
    // met; it must be gone now.
    EXPECT_EQ(CRegTestItem::s_nLive, 0);

    EXPECT_FALSE(pReg->ReadObList("Item", l, RUNTIME_CLASS(CRAZPRegistry)));
    EXPECT_TRUE(l.IsEmpty());
    // The same bytes succeed once the right class is asked for, so the refusal above was due to
    // the class and not to the data.
    ASSERT_TRUE(pReg->ReadObList("Item", l, RUNTIME_CLASS(CRegTestItem)));
    ASSERT_EQ(l.GetCount(), 1);
    DeleteAll(l);

    CRegTestItem keep;
    CObject* pObject = &keep;
    EXPECT_FALSE(pReg->ReadObjectPtr("ItemPtr", pObject, RUNTIME_CLASS(CRAZPRegistry)));
    EXPECT_EQ(pObject, &keep);
    // The reverse mismatch: the record names the registry class while a test item is wanted.
    EXPECT_FALSE(pReg->ReadObjectPtr("Registry", pObject, RUNTIME_CLASS(CRegTestItem)));
    EXPECT_EQ(pObject, &keep);
    ASSERT_TRUE(pReg->ReadObjectPtr("ItemPtr", pObject, RUNTIME_CLASS(CRegTestItem)));
    ASSERT_NE(pObject, &keep);
    EXPECT_EQ(static_cast<CRegTestItem*>(pObject)->m_n, 5);
    delete pObject;
    // TearDown runs after "keep" has been destroyed, so it still finds zero.
    EXPECT_EQ(CRegTestItem::s_nLive, 1);  // only the one kept here
}

// Receives the address of the counter in lParam. Returning TRUE continues the enumeration; FALSE
// would end it after the first window.
BOOL CALLBACK CountThreadWindow(HWND, LPARAM lParam)
{
    (*(int*)lParam)++;
    return TRUE;
}

// Counts the top-level windows of the calling thread, hidden ones included, so a frame that isn't
// shown would be noticed as well.
int ThreadWindows()
{
    int n = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountThreadWindow, (LPARAM)&n);
    return n;
}

// A record naming a mini frame, whose reading makes a top-level frame, is
// refused by the reads that name no class, before anything is made: alone,
// and as the first object of a list whose second object is cut short.
TEST_F(RegistryTest, UntypedReadsRefuseAWindowClassAndLeaveNoWindow)
{
    // The length 0x11 is the 17 letters of the class name, and 2 is the schema. The 36 bytes of
    // data that follow start with the style 0x90C00000, stored low byte first.
    const Bytes frameClass = Concat({{0xFF, 0xFF, 0x02, 0x00, 0x11, 0x00}, Text("CRAZPMiniFrameWnd")});
    // Style (popup, visible, caption), rectangle, visible, bar ID, caption buttons, pinned.
    const Bytes frameData = {0x00, 0x00, 0xC0, 0x90, 10, 0, 0, 0, 10, 0, 0, 0, 0x2C, 1, 0, 0, 200, 0, 0, 0,
                             1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // This record is complete, so its refusal can't be put down to data that ends too soon.
    const Bytes frame = Concat({frameClass, frameData});
    WriteRaw(m_base, "Frame", REG_BINARY, frame);
    WriteRaw(m_base, "Frames", REG_BINARY, Concat({{2, 0}, frame, {0xFF, 0xFF, 0x02}}));
    // Makes sure the record really names a window class; without that the refusals below would
    // prove nothing about windows.
    ASSERT_TRUE(RUNTIME_CLASS(CRAZPMiniFrameWnd)->IsDerivedFrom(RUNTIME_CLASS(CWnd)));

    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = Loader(holder);
    // Two measures are taken before the reads: live window objects in C++ and actual windows of
    // the thread. One could grow without the other.
    const long nWindowObjects = OrvGetLiveWindowObjectCount();
    const int nWindows = ThreadWindows();
    // Repeating the reads makes something left behind by each of them add up.
    for (int i = 0; i < 3; i++)
    {
        CObject* pObject = NULL;
        EXPECT_FALSE(pReg->ReadObjectPtr("Frame", pObject)) << i;
        EXPECT_EQ(pObject, (CObject*)NULL) << i;
        CObList l;
        EXPECT_FALSE(pReg->ReadObList("Frames", l)) << i;
        EXPECT_TRUE(l.IsEmpty()) << i;
        // Read as a list, the record's first two bytes FF FF announce a long count, and the next
        // four, 02 00 11 00, give 0x00110002 objects.
        EXPECT_FALSE(pReg->ReadObList("Frame", l)) << i;
        // Handles the messages still waiting in the thread's queue first, so that work triggered
        // by them is done before the windows are counted.
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        EXPECT_EQ(OrvGetLiveWindowObjectCount(), nWindowObjects) << i;
        EXPECT_EQ(ThreadWindows(), nWindows) << i;
    }
}

// ---------------------------------------------------------------------------
// Paths and roots

TEST_F(RegistryTest, BuildsPathsFromTheApplication)
{
    struct PathCase
    {
        LPCTSTR pszKey;
        LPCTSTR pszProfile;
        LPCTSTR pszSection;
        LPCTSTR pszExplicit;
        const char* expected;
    };
    // The path is SOFTWARE, registry key, profile and section, ending in a backslash. A null or
    // empty registry key drops its level together with the separator. A non-empty explicit path
    // replaces the whole and is returned as it is, with or without a final backslash; an empty one
    // counts as not given.
    const PathCase cases[] = {
        {"Local AppWizard-Generated Applications", "P", "RAZToolBars", NULL,
         "SOFTWARE\\Local AppWizard-Generated Applications\\P\\RAZToolBars\\"},
        {"Local AppWizard-Generated Applications", "P", "RAZToolBars", "",
         "SOFTWARE\\Local AppWizard-Generated Applications\\P\\RAZToolBars\\"},
        {NULL, "Prof", "RAZPDockManagers", NULL, "SOFTWARE\\Prof\\RAZPDockManagers\\"},
        {"", "Prof", "RAZPDockManagers", NULL, "SOFTWARE\\Prof\\RAZPDockManagers\\"},
        {"Key", "Prof", "RAZToolBars", "My\\Own\\Path", "My\\Own\\Path"},
        {"Key", "Prof", "RAZToolBars", "Software\\X\\", "Software\\X\\"},
    };
    for (const PathCase& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // Lives for one round only, so each case starts from the application's own names.
        AppNames names(c.pszKey, c.pszProfile);
        EXPECT_STREQ(RAZPBuildRegistryPath(c.pszSection, c.pszExplicit), c.expected);
    }
}

// A saver and a loader through the built path, under HKEY_CURRENT_USER
// normally and HKEY_LOCAL_MACHINE in admin mode.
TEST_F(RegistryTest, SavesUnderTheUserRootAndTheMachineRootInAdminMode)
{
    // Key and profile are chosen so that the built path lands on this test's own key. The names
    // must be in place before the path is built.
    AppNames names("Orvisk Registry Tests", m_name.c_str());
    CString strPath = RAZPBuildRegistryPath("RAZToolBars", NULL);
    const std::string expectedPath = "SOFTWARE\\Orvisk Registry Tests\\" + m_name + "\\RAZToolBars\\";
    ASSERT_STREQ(strPath, expectedPath.c_str());
    // Registry key names ignore case, so "SOFTWARE" in the built path and "Software" in m_base are
    // the same key, and TearDown cleans it up.
    const std::string keyPath = m_base + "\\RAZToolBars";

    for (BOOL bAdmin : {FALSE, TRUE})
    {
        SCOPED_TRACE(bAdmin ? "admin" : "user");
        HKEY hRoot = bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        HKEY hOtherRoot = bAdmin ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
        {
            CRAZPRegistryHolder holder(0x5A);
            CRAZPRegistry* pReg = holder.Create(bAdmin, FALSE);
            ASSERT_TRUE(pReg != NULL);
            EXPECT_EQ(holder.Create(!bAdmin, TRUE), pReg);  // the owned object is returned as it is
            // Until a key is opened or created, the current key is the root itself, and paths are
            // taken relative to it.
            EXPECT_EQ(pReg->m_hCurrentKey, hRoot);
            EXPECT_EQ(pReg->m_bMachineRoot, bAdmin);
            EXPECT_FALSE(pReg->m_bNoWrite);
            EXPECT_EQ(pReg->m_dwHolderData, 0x5Au);
            ASSERT_TRUE(pReg->CreateKey(strPath));
            // The value is 0 for the user root and 1 for the machine root, so reading from the
            // wrong root would give a different number.
            ASSERT_TRUE(pReg->WriteDword("Admin", (DWORD)bAdmin));
        }
        RawValue raw = ReadRaw(hRoot, keyPath, "Admin");
        ASSERT_EQ(raw.lResult, ERROR_SUCCESS);
        EXPECT_EQ(raw.bytes, (Bytes{(BYTE)bAdmin, 0, 0, 0}));
        // In the second round this holds only because the first round deleted its key at the end.
        EXPECT_FALSE(KeyExists(hOtherRoot, keyPath));
        {
            CRAZPRegistryHolder holder;
            CRAZPRegistry* pReg = holder.Create(bAdmin, TRUE);
            EXPECT_TRUE(pReg->m_bNoWrite);
            ASSERT_TRUE(pReg->Open(strPath));
            // The path is kept as given; the key is opened without the backslash.
            EXPECT_STREQ(pReg->m_strOpenedPath, strPath);
            // 99 is neither of the stored values, so a read that does nothing is noticed.
            DWORD dw = 99;
            EXPECT_TRUE(pReg->ReadDword("Admin", dw));
            EXPECT_EQ(dw, (DWORD)bAdmin);
        }
        {
            // A new holder starts at the root again, which the full path passed to DeleteKey
            // needs.
            CRAZPRegistryHolder holder;
            CRAZPRegistry* pReg = holder.Create(bAdmin, FALSE);
            EXPECT_TRUE(pReg->DeleteKey(strPath, bAdmin));
            EXPECT_EQ(pReg->m_lLastResult, ERROR_SUCCESS);
        }
        EXPECT_FALSE(KeyExists(hRoot, keyPath));
    }
}

// The holder consults the global pointer when it creates its object. The pointer affects every
// later holder too, so it may be set only for the duration of a Create call.
TEST_F(RegistryTest, HolderCreatesThePluggedInClass)
{
    g_pRegistryRuntimeClass = RUNTIME_CLASS(CRegTestRegistry);
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
        // Reset before the first assertion, because a failing one leaves the test and would let
        // the setting leak into later tests.
        g_pRegistryRuntimeClass = NULL;
        ASSERT_TRUE(pReg != NULL);
        EXPECT_TRUE(pReg->IsKindOf(RUNTIME_CLASS(CRegTestRegistry)));
        EXPECT_EQ(pReg->m_hCurrentKey, HKEY_CURRENT_USER);
        EXPECT_TRUE(pReg->m_bNoWrite);
    }
    // A class that is no registry class falls back to the plain one.
    g_pRegistryRuntimeClass = RUNTIME_CLASS(CRegTestItem);
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        g_pRegistryRuntimeClass = NULL;
        ASSERT_TRUE(pReg != NULL);
        // Compares the exact class, since IsKindOf would also accept a derived one such as
        // CRegTestRegistry.
        EXPECT_TRUE(pReg->GetRuntimeClass() == RUNTIME_CLASS(CRAZPRegistry));
    }
    g_pRegistryRuntimeClass = NULL;
}

// ---------------------------------------------------------------------------
// Keys

TEST_F(RegistryTest, ReadOnlyObjectRefusesEveryChange)
{
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = Saver(holder);
        // Must come before CreateKey, which moves the current key down to the new child; written
        // afterwards, "Keep" would end up in "Child".
        ASSERT_TRUE(pReg->WriteDword("Keep", 42));
        ASSERT_TRUE(pReg->CreateKey("Child"));
    }
    const std::string child = m_base + "\\Child";

    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = Loader(holder);
    // Remembered to show that a refused CreateKey doesn't move the object away from its key
    // either.
    HKEY hOpened = pReg->m_hCurrentKey;

    CRegTestItem item(1, "x");
    CStringList list;
    CByteArray bytes;
    CDWordArray dwords;
    CStringArray strings;
    CObList objects;
    CWordArray words;
    const BYTE data[] = {1};
    struct RefusalCase
    {
        const char* name;
        std::function<BOOL()> call;
    };
    // Nearly all of these aim at the existing value "Keep", so a call that got through would
    // change its type or number or remove it. A new writing method belongs in this table.
    const RefusalCase cases[] = {
        {"CreateKey", [&] { return pReg->CreateKey("New"); }},
        {"DeleteKey", [&] { return pReg->DeleteKey(child.c_str()); }},
        {"DeleteValue", [&] { return pReg->DeleteValue("Keep"); }},
        {"WriteBinary", [&] { return pReg->WriteBinary("Keep", data, 1); }},
        {"WriteString", [&] { return pReg->WriteString("Keep", "x"); }},
        {"WriteInt", [&] { return pReg->WriteInt("Keep", 1); }},
        {"WriteDword", [&] { return pReg->WriteDword("Keep", 1); }},
        {"WriteObject", [&] { return pReg->WriteObject("Keep", item); }},
        {"WriteObjectPtr", [&] { return pReg->WriteObjectPtr("Keep", &item); }},
        {"WriteStringList", [&] { return pReg->WriteCollection("Keep", list); }},
        {"WriteByteArray", [&] { return pReg->WriteCollection("Keep", bytes); }},
        {"WriteDWordArray", [&] { return pReg->WriteCollection("Keep", dwords); }},
        {"WriteStringArray", [&] { return pReg->WriteCollection("Keep", strings); }},
        {"WriteObList", [&] { return pReg->WriteCollection("Keep", objects); }},
        {"WritePoint", [&] { return pReg->WritePoint("Keep", CPoint(1, 2)); }},
        {"WriteRect", [&] { return pReg->WriteRect("Keep", CRect(1, 2, 3, 4)); }},
        {"WriteWordArray", [&] { return pReg->WriteWordArray("Keep", words); }},
    };
    for (const RefusalCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Neither preset may change: a refusal comes before any registry call and records no error
        // of its own, so callers have only the returned FALSE to go by.
        pReg->m_lLastResult = -7;
        pReg->m_dwLastType = kNotRecorded;
        EXPECT_FALSE(c.call());
        EXPECT_EQ(pReg->m_lLastResult, -7);
        EXPECT_EQ(pReg->m_dwLastType, kNotRecorded);
        EXPECT_EQ(pReg->m_hCurrentKey, hOpened);
    }

    // Looks at the registry directly, because a wrong result from the object under test could hide
    // a change.
    RawValue raw = ReadRaw(HKEY_CURRENT_USER, m_base, "Keep");
    EXPECT_EQ(raw.dwType, (DWORD)REG_DWORD);
    EXPECT_EQ(raw.bytes, (Bytes{42, 0, 0, 0}));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, child));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, m_base + "\\New"));
    CStringArray values;
    EXPECT_TRUE(pReg->ReadValueNames(values));
    // Compares the whole set of names, so an additional value would fail as well.
    EXPECT_EQ(Names(values), std::vector<std::string>{"Keep"});
    // Reading still works.
    EXPECT_TRUE(pReg->VerifyKey("Child\\"));
    EXPECT_TRUE(pReg->VerifyValue("Keep"));
}

// Builds three levels below "Doomed", A, A1 and Leaf, next to a sibling that must survive, and
// deletes the tree with one call.
TEST_F(RegistryTest, DeleteKeyRemovesTwoLevelsOfSubKeys)
{
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = Saver(holder, "\\Doomed\\A\\A1");
        ASSERT_TRUE(pReg->WriteDword("v", 1));
        // Moves the current key into "Leaf", so the string after it is stored at the deepest
        // level.
        ASSERT_TRUE(pReg->CreateKey("Leaf"));
        ASSERT_TRUE(pReg->WriteString("s", "deep"));
    }
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = Saver(holder, "\\Doomed\\B");
        ASSERT_TRUE(pReg->WriteDword("v", 2));
    }
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = Saver(holder, "\\Kept");
        ASSERT_TRUE(pReg->WriteDword("v", 3));
    }
    const std::string doomed = m_base + "\\Doomed";
    // Checked first, because the later checks that the tree is gone would also pass if it had
    // never been made.
    ASSERT_TRUE(KeyExists(HKEY_CURRENT_USER, doomed + "\\A\\A1\\Leaf"));

    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
        // The read-only object must leave even the deepest key in place, not just report failure.
        EXPECT_FALSE(pReg->DeleteKey((doomed + "\\").c_str()));
        EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, doomed + "\\A\\A1\\Leaf"));
    }
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        EXPECT_TRUE(pReg->DeleteKey((doomed + "\\").c_str()));
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, doomed));
        EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, m_base + "\\Kept"));
        // Gone already, and an empty path never reaches the root.
        EXPECT_FALSE(pReg->DeleteKey(doomed.c_str()));
        // The current key here is HKEY_CURRENT_USER itself, so taking an empty path to mean "the
        // current key" would put the user's whole registry at stake.
        EXPECT_FALSE(pReg->DeleteKey(""));
        EXPECT_FALSE(pReg->DeleteKey("\\"));
    }
}

TEST_F(RegistryTest, EnumeratesKeyAndValueNames)
{
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = Saver(holder);
        ASSERT_TRUE(pReg->WriteDword("One", 1));
        ASSERT_TRUE(pReg->WriteString("Two", "2"));
        ASSERT_TRUE(pReg->WritePoint("Three", CPoint(3, 3)));
        // Created out of order on purpose. "KeyC\\Inner" makes two keys, of which only "KeyC" may
        // be listed, since the enumeration covers direct sub-keys only.
        for (const char* psz : {"KeyB", "KeyA", "KeyC\\Inner"})
        {
            CRAZPRegistryHolder sub;
            // Uses a separate holder, because creating the sub-key through pReg would move it away
            // from the test's key.
            Saver(sub, std::string("\\") + psz);
        }
    }

    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = Loader(holder);
    CStringArray keys;
    // The name reads append to the array, unlike the collection reads, which replace the contents.
    keys.Add("before");
    EXPECT_TRUE(pReg->ReadKeyNames(keys));
    ASSERT_GE(keys.GetSize(), 1);
    EXPECT_STREQ(keys[0], "before");
    EXPECT_EQ(Names(keys, 1), (std::vector<std::string>{"KeyA", "KeyB", "KeyC"}));

    CStringArray values;
    values.Add("before");
    EXPECT_TRUE(pReg->ReadValueNames(values));
    EXPECT_STREQ(values[0], "before");
    EXPECT_EQ(Names(values, 1), (std::vector<std::string>{"One", "Three", "Two"}));

    // A key with neither sub-keys nor values: FALSE, arrays untouched.
    ASSERT_TRUE(pReg->Open("KeyA"));
    CStringArray none;
    none.Add("kept");
    // An empty result counts as failure here, so FALSE alone doesn't tell an empty key from an
    // error.
    EXPECT_FALSE(pReg->ReadKeyNames(none));
    EXPECT_FALSE(pReg->ReadValueNames(none));
    ASSERT_EQ(none.GetSize(), 1);
    EXPECT_STREQ(none[0], "kept");

    // Without a key nothing can be read, which is a failure too.
    pReg->Close();
    // Close leaves the object without a key; it doesn't fall back to the root.
    EXPECT_EQ(pReg->m_hCurrentKey, (HKEY)NULL);
    EXPECT_FALSE(pReg->ReadKeyNames(none));
    EXPECT_FALSE(pReg->ReadValueNames(none));
    EXPECT_EQ(none.GetSize(), 1);
}

TEST_F(RegistryTest, OpenReplacesAndClosesThePreviousKey)
{
    {
        CRAZPRegistryHolder holder;
        Saver(holder, "\\Outer\\Inner");
    }
    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
    ASSERT_TRUE(pReg->Open((m_base + "\\Outer\\").c_str()));
    HKEY hOuter = pReg->m_hCurrentKey;
    DWORD nSubKeys = 0;
    // Proves that the handle works now, so the invalid handle reported later can only come from
    // its being closed.
    ASSERT_EQ(RegQueryInfoKeyA(hOuter, NULL, NULL, NULL, &nSubKeys, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
              ERROR_SUCCESS);
    EXPECT_EQ(nSubKeys, 1u);

    // Relative to the current key; the previous handle is closed.
    ASSERT_TRUE(pReg->Open("Inner"));
    EXPECT_STREQ(pReg->m_strOpenedPath, "Inner");
    // A failing Open keeps the old key, so the new one has to be opened before the old one is
    // closed. Both handles are open for a moment and can't have the same value.
    EXPECT_NE(pReg->m_hCurrentKey, hOuter);
    EXPECT_EQ(RegQueryInfoKeyA(hOuter, NULL, NULL, NULL, &nSubKeys, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
              ERROR_INVALID_HANDLE);

    // A failing open keeps the current key.
    HKEY hInner = pReg->m_hCurrentKey;
    // Closing the old key first would leave the object with no key after this failure.
    EXPECT_FALSE(pReg->Open("Missing"));
    EXPECT_EQ(pReg->m_lLastResult, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(pReg->m_hCurrentKey, hInner);
    EXPECT_FALSE(pReg->VerifyKey("Missing"));
    EXPECT_EQ(pReg->m_lLastResult, ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(pReg->VerifyValue("Missing"));

    // A writer's CreateKey moves down the same way.
    CRAZPRegistryHolder writerHolder;
    CRAZPRegistry* pWriter = Saver(writerHolder, "\\Outer");
    HKEY hWriterOuter = pWriter->m_hCurrentKey;
    // Creates or opens several levels in one call and ends at the last one; "Inner" exists already
    // and "Deeper" is new.
    ASSERT_TRUE(pWriter->CreateKey("Inner\\Deeper\\"));
    EXPECT_EQ(RegQueryInfoKeyA(hWriterOuter, NULL, NULL, NULL, &nSubKeys, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
              ERROR_INVALID_HANDLE);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, m_base + "\\Outer\\Inner\\Deeper"));
    // A writable object really tries the deletion and records the error, whereas a read-only one
    // refuses and leaves m_lLastResult alone.
    EXPECT_FALSE(pWriter->DeleteValue("Missing"));
    EXPECT_EQ(pWriter->m_lLastResult, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, WriterDeletesValues)
{
    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = Saver(holder);
    ASSERT_TRUE(pReg->WriteInt("Gone", 5));
    EXPECT_TRUE(pReg->VerifyValue("Gone"));
    EXPECT_TRUE(pReg->DeleteValue("Gone"));
    EXPECT_FALSE(pReg->VerifyValue("Gone"));
    // The key itself still exists, so "file not found" refers to the value. The direct query
    // confirms what VerifyValue reports.
    EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, m_base, "Gone").lResult, ERROR_FILE_NOT_FOUND);
}

}  // namespace
