// CArchive: value, string and count encodings, object records, collections,
// and loading of truncated and corrupted images.
#include <gtest/gtest.h>

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
// An archive image held in memory. Store produces one and Load reads one, so tests can compare,
// cut or change it byte by byte.
typedef std::vector<BYTE> Bytes;

// Formats bytes as "12 56 34" for readable failure messages. Output stops after nMax bytes, so a
// comparison of longer images has to pass a larger limit or their ends are not compared.
std::string Hex(const Bytes& b, size_t nMax = 64)
{
    std::string s;
    char sz[4];
    for (size_t i = 0; i < b.size() && i < nMax; i++)
    {
        snprintf(sz, sizeof(sz), "%02X", b[i]);
        if (!s.empty())
            s += ' ';
        s += sz;
    }
    return s;
}

// Runs f on a storing archive over a memory file and returns the bytes written. A small nBufSize
// forces the archive to flush in the middle of the data.
Bytes Store(const std::function<void(CArchive&)>& f, int nBufSize = 4096)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, nBufSize);
        f(ar);
        // Written data may still sit in the archive's buffer. Closing flushes it, so the length
        // taken below covers all of it.
        ar.Close();
    }
    size_t n = (size_t)file.GetLength();
    // Detach hands the file's memory block to the caller, which is why it is copied and then
    // released with free.
    BYTE* p = file.Detach();
    Bytes b(p, p + n);
    free(p);
    return b;
}

// Runs f on a loading archive over the given bytes. The memory file is attached to the vector's
// storage without a copy, and the const_cast is acceptable because a loading archive only reads.
// Exceptions from f reach the caller.
void Load(const Bytes& b, const std::function<void(CArchive&)>& f, int nBufSize = 4096)
{
    CMemFile file(const_cast<BYTE*>(b.data()), (UINT)b.size());
    CArchive ar(&file, CArchive::load, nBufSize);
    f(ar);
}

// Runs f and returns the archive exception cause, -1 when nothing was thrown.
int ArchiveCause(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (CArchiveException* e)
    {
        // The cause has to be copied before Delete, which may free the exception. Other exception
        // types are not caught here and pass through to the caller.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// Joins parts into one image. Brace lists and Text results can be mixed, which lets a test write a
// record header next to a class name.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The terminating zero is left out, as class names and strings are stored with a length instead.
Bytes Text(const char* s) { return Bytes(s, s + strlen(s)); }

// A node of an object graph. The child and the peer are references; a node
// owns a referenced object that was created while the node itself was being
// loaded (or that the test gave it), so every loaded graph is a forest.
class CArchiveNode : public CObject
{
    DECLARE_SERIAL(CArchiveNode)
public:
    // Serial numbers grow in order of creation. Adopt relies on this to tell objects created
    // during a load from earlier ones.
    CArchiveNode() : m_nSerial(s_nextSerial++) { s_live++; }
    CArchiveNode(LONG nValue, LPCSTR pszName) : CArchiveNode()
    {
        m_nValue = nValue;
        m_strName = pszName;
    }
    // Deletes just the references this node owns, and so frees a whole chain recursively. A peer
    // that points back to an ancestor is not owned, so a cycle is not followed.
    ~CArchiveNode()
    {
        if (m_bOwnsChild)
            delete m_pChild;
        if (m_bOwnsPeer)
            delete m_pPeer;
        s_live--;
    }

    // Takes ownership of p, which must be non-null and allocated with new. The mark on p tells
    // other holders, such as Document, not to delete it.
    void SetChild(CArchiveNode* p)
    {
        m_pChild = p;
        m_bOwnsChild = true;
        p->m_bOwned = true;
    }

    // Stores value, name, child, peer and extra array, and loads them in the same order. Each
    // ReadObject call may run this method again for a nested node, so the recursion follows the
    // depth of the graph.
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring())
        {
            ar << m_nValue << m_strName;
            ar << m_pChild;
            ar << m_pPeer;
            m_extra.Serialize(ar);
            return;
        }
        // The archive answers this question once per object, and nested objects have schemas of
        // their own. It is therefore asked before any child is read, and the answer is kept in a
        // field.
        m_nLoadedSchema = ar.GetObjectSchema();
        // Nodes created from here on get this serial number or a higher one, while this node and
        // its ancestors have lower ones.
        LONGLONG nStart = s_nextSerial;
        ar >> m_nValue >> m_strName;
        // If ReadObject throws, neither the pointer nor the ownership flag has been set. The
        // destructor of a half loaded node then finds null and false and deletes nothing it does
        // not have.
        m_pChild = Adopt(ar.ReadObject(RUNTIME_CLASS(CArchiveNode)), nStart, m_bOwnsChild);
        m_pPeer = Adopt(ar.ReadObject(RUNTIME_CLASS(CArchiveNode)), nStart, m_bOwnsPeer);
        // A schema 1 record ends after the peer. Reading the array anyway would consume bytes of
        // whatever follows.
        if (m_nLoadedSchema >= 2)
            m_extra.Serialize(ar);
    }

    LONG m_nValue = 0;
    CString m_strName;
    CArchiveNode* m_pChild = nullptr;
    CArchiveNode* m_pPeer = nullptr;
    CDWordArray m_extra;  // since schema 2
    // Set when loading; a node built by a test keeps 0.
    UINT m_nLoadedSchema = 0;
    // Set on the referenced node, not on the owner. It limits a node to one owner even when both
    // child and peer lead to it.
    bool m_bOwned = false;
    bool m_bOwnsChild = false;
    bool m_bOwnsPeer = false;
    const LONGLONG m_nSerial;

    // Number of nodes that exist now. Tests compare it with the expected count to find nodes that
    // were leaked or deleted too early.
    static int s_live;
    static LONGLONG s_nextSerial;

private:
    // Decides whether the loading node owns pOb. Say node a has serial 10 and nStart 11. Its child
    // b, created with serial 11, is adopted. When b's peer is a, 10 is below b's own nStart of 12,
    // so b does not own it. When a's peer is b again, b is already owned. Null is never owned.
    static CArchiveNode* Adopt(CObject* pOb, LONGLONG nStart, bool& bOwns)
    {
        // The cast holds because both callers request CArchiveNode from ReadObject, which raises
        // badClass for another class.
        CArchiveNode* p = static_cast<CArchiveNode*>(pOb);
        bOwns = p != nullptr && !p->m_bOwned && p->m_nSerial >= nStart;
        if (bOwns)
            p->m_bOwned = true;
        return p;
    }
};
// New records carry schema 2. VERSIONABLE_SCHEMA lets records of another schema through to
// Serialize, which then has to look at the number itself.
IMPLEMENT_SERIAL(CArchiveNode, CObject, VERSIONABLE_SCHEMA | 2)
int CArchiveNode::s_live = 0;
LONGLONG CArchiveNode::s_nextSerial = 0;

// A serial class with a fixed (not versionable) schema.
class CFixedRecord : public CObject
{
    DECLARE_SERIAL(CFixedRecord)
public:
    CFixedRecord() {}
    explicit CFixedRecord(BYTE b) : m_b(b) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_b;
        else
            ar >> m_b;
    }
    BYTE m_b = 0;
};
// Without VERSIONABLE_SCHEMA a record must carry exactly schema 3, otherwise reading it raises
// badSchema.
IMPLEMENT_SERIAL(CFixedRecord, CObject, 3)

const Bytes kNodeClass = Concat({{0xFF, 0xFF, 0x02, 0x00, 0x0C, 0x00}, Text("CArchiveNode")});

} // namespace

// Pins the exact bytes of each type: little endian, with no padding and no type tags. The reader
// must therefore use the same types in the same order.
TEST(CArchive, ValueEncodings)
{
    Bytes b = Store([](CArchive& ar) {
        ar << (BYTE)0x12 << (WORD)0x3456 << (LONG)-2 << (DWORD)0x89ABCDEF << (int)-3 << (unsigned)7 << (short)-4
           << 'A' << true << 1.5f << -2.25 << (LONGLONG)-5 << (ULONGLONG)0x0102030405060708ULL;
        // BOOL is an int and takes four bytes, 01 00 00 00, whereas the bool above takes the
        // single byte 01.
        BOOL bFlag = TRUE;
        ar << bFlag;
    });
    EXPECT_EQ(Hex(b), "12 56 34 FE FF FF FF EF CD AB 89 FD FF FF FF 07 00 00 00 FC FF 41 01 00 00 C0 3F "
                      "00 00 00 00 00 00 02 C0 FB FF FF FF FF FF FF FF 08 07 06 05 04 03 02 01 01 00 00 00");
    Load(b, [](CArchive& ar) {
        BYTE by;
        WORD w;
        LONG l;
        DWORD dw;
        int i;
        unsigned u;
        short sh;
        char ch;
        bool bo;
        float f;
        double d;
        LONGLONG ll;
        ULONGLONG ull;
        BOOL bFlag;
        ar >> by >> w >> l >> dw >> i >> u >> sh >> ch >> bo >> f >> d >> ll >> ull >> bFlag;
        EXPECT_EQ(by, 0x12);
        EXPECT_EQ(w, 0x3456);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(dw, 0x89ABCDEFu);
        EXPECT_EQ(i, -3);
        EXPECT_EQ(u, 7u);
        EXPECT_EQ(sh, -4);
        EXPECT_EQ(ch, 'A');
        EXPECT_TRUE(bo);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(d, -2.25);
        EXPECT_EQ(ll, -5);
        EXPECT_EQ(ull, 0x0102030405060708ULL);
        EXPECT_EQ(bFlag, TRUE);
        // The image is smaller than the buffer, so an empty buffer means that the reads consumed
        // exactly what was written.
        EXPECT_TRUE(ar.IsBufferEmpty());
    });

    CPoint pt(1, -1);
    CRect rc(1, 2, 3, 4);
    CSize sz(5, 6);
    b = Store([&](CArchive& ar) { ar << pt << rc << sz; });
    // A point is two 32-bit values, a rectangle four and a size two: 8 + 16 + 8 = 32 bytes.
    EXPECT_EQ(b.size(), 32u);
    Load(b, [&](CArchive& ar) {
        CPoint pt2;
        CRect rc2;
        CSize sz2;
        ar >> pt2 >> rc2 >> sz2;
        EXPECT_EQ(pt2, pt);
        EXPECT_EQ(rc2, rc);
        EXPECT_EQ(sz2, sz);
    });
}

// A length up to 254 takes one byte. From 255 on, FF introduces a WORD, and FF FF FF a DWORD. The
// WORD form ends at 65533 because FF FE after the first FF is the marker of a 16-bit string, so
// 65534 already needs the DWORD form.
TEST(CArchive, StringLengthPrefixesAtTheirBoundaries)
{
    struct Case
    {
        int length;
        const char* prefix;
    } cases[] = {
        {0, "00"},
        {1, "01"},
        {254, "FE"},
        {255, "FF FF 00"},
        {65533, "FF FD FF"},
        {65534, "FF FF FF FE FF 00 00"},
        {65535, "FF FF FF FF FF 00 00"},
        {65536, "FF FF FF 00 00 01 00"},
    };
    for (const Case& c : cases)
    {
        CString s;
        LPSTR p = s.GetBufferSetLength(c.length);
        for (int i = 0; i < c.length; i++)
            p[i] = (char)('a' + i % 26);
        s.ReleaseBuffer(c.length);
        Bytes b = Store([&](CArchive& ar) { ar << s; });
        // Each byte of the prefix text takes three characters except the last, which has no blank
        // after it: "FF FF 00" has 8, and (8 + 1) / 3 = 3.
        size_t nPrefix = (strlen(c.prefix) + 1) / 3;
        ASSERT_EQ(b.size(), nPrefix + (size_t)c.length) << c.length;
        EXPECT_EQ(Hex(Bytes(b.begin(), b.begin() + nPrefix)), c.prefix) << c.length;
        EXPECT_EQ(memcmp(b.data() + nPrefix, (LPCSTR)s, (size_t)c.length), 0);
        Load(b, [&](CArchive& ar) {
            // A non-empty start value shows that loading replaces the old text, which matters most
            // for length 0.
            CString t("previous");
            ar >> t;
            EXPECT_EQ(t.GetLength(), c.length);
            EXPECT_TRUE(t == s) << c.length;
        });
    }

    // Embedded zeros and a string written from a plain pointer.
    CString z("a\0b", 3);
    Bytes b = Store([&](CArchive& ar) { ar << z << "xy"; });
    // The zero in the middle is kept because the stored length is 3. The plain pointer "xy" gets
    // the same kind of prefix.
    EXPECT_EQ(Hex(b), "03 61 00 62 02 78 79");

    // A string of 16-bit characters (marker FF FE FF) is read as ANSI.
    Bytes wide = {0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0, 'c', 0, 0xFF, 0xFE, 0xFF, 0x00};
    // After the marker the length counts characters, not bytes: 03 is followed by six bytes. The
    // second string has length 0 and must still clear the "x" in s2.
    Load(wide, [](CArchive& ar) {
        CString s1, s2("x");
        ar >> s1 >> s2;
        EXPECT_STREQ((LPCSTR)s1, "abc");
        EXPECT_TRUE(s2.IsEmpty());
    });
}

// Counts use a WORD up to 0xFFFE. The value 0xFFFF is the escape to a DWORD, so a count of 0xFFFF
// itself already takes the long form.
TEST(CArchive, CountEncodingsAtTheirBoundaries)
{
    struct Case
    {
        DWORD_PTR count;
        const char* bytes;
    } cases[] = {
        {0, "00 00"},
        {0xFFFE, "FE FF"},
        {0xFFFF, "FF FF FF FF 00 00"},
        {0x10000, "FF FF 00 00 01 00"},
        {0x12345678, "FF FF 78 56 34 12"},
    };
    for (const Case& c : cases)
    {
        Bytes b = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(Hex(b), c.bytes);
        Load(b, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }

    // Collections use the same encoding.
    for (int n : {0xFFFE, 0xFFFF, 0x10000})
    {
        CByteArray a;
        a.SetSize(n);
        for (int i = 0; i < n; i++)
            a[i] = (BYTE)i;
        Bytes b = Store([&](CArchive& ar) { a.Serialize(ar); });
        // 0xFFFE elements need a 2 byte count and 0xFFFF need 6, so one more element adds five
        // bytes in total.
        EXPECT_EQ(b.size(), (size_t)n + (n < 0xFFFF ? 2 : 6));
        CByteArray back;
        Load(b, [&](CArchive& ar) { back.Serialize(ar); });
        ASSERT_EQ(back.GetSize(), n);
        EXPECT_EQ(memcmp(back.GetData(), a.GetData(), (size_t)n), 0);
    }
}

TEST(CArchive, RawReadWriteAndDirection)
{
    Bytes data(10000);
    // Since 7 is odd, the pattern repeats only after 256 bytes. Two neighbouring blocks of 128
    // differ, so a buffer written twice or skipped shows up.
    for (size_t i = 0; i < data.size(); i++)
        data[i] = (BYTE)(i * 7);
    // Small buffers make writes and reads cross buffer boundaries.
    Bytes b = Store([&](CArchive& ar) {
        ar.Write(data.data(), 100);
        ar.Write(data.data() + 100, 9900);
    }, 128);
    // Raw writes add no length, so the image equals the data, however the writes fell across the
    // 128 byte buffer.
    EXPECT_EQ(b, data);
    Load(b, [&](CArchive& ar) {
        Bytes back(10000);
        size_t done = 0;
        // The chunks add up to 10000. The first two, 1 + 127, end exactly at the first buffer
        // boundary, and the later ones are larger than the buffer.
        for (UINT chunk : {1u, 127u, 300u, 5000u, 4572u})
        {
            EXPECT_EQ(ar.Read(back.data() + done, chunk), chunk);
            done += chunk;
        }
        EXPECT_EQ(back, data);
        BYTE extra;
        // Asking for one byte past the end raises an exception instead of returning a smaller
        // count.
        EXPECT_EQ(ArchiveCause([&] { ar.Read(&extra, 1); }), CArchiveException::endOfFile);
    }, 128);

    // A short read of a value or raw block raises endOfFile.
    Bytes three = {1, 2, 3};
    // Three bytes remain for a four byte value. The raw block below has the same shortage.
    Load(three, [](CArchive& ar) {
        DWORD dw;
        EXPECT_EQ(ArchiveCause([&] { ar >> dw; }), CArchiveException::endOfFile);
    });
    Load(three, [](CArchive& ar) {
        BYTE buf[4];
        EXPECT_EQ(ArchiveCause([&] { ar.Read(buf, 4); }), CArchiveException::endOfFile);
    });

    // Wrong direction.
    Load(three, [](CArchive& ar) {
        EXPECT_TRUE(ar.IsLoading());
        EXPECT_EQ(ArchiveCause([&] { ar << (LONG)1; }), CArchiveException::readOnly);
        EXPECT_EQ(ArchiveCause([&] { ar.WriteObject(NULL); }), CArchiveException::readOnly);
    });
    // The image returned by Store is ignored here; just the direction errors count.
    Store([](CArchive& ar) {
        EXPECT_TRUE(ar.IsStoring());
        LONG l;
        EXPECT_EQ(ArchiveCause([&] { ar >> l; }), CArchiveException::writeOnly);
        EXPECT_EQ(ArchiveCause([&] { ar.ReadObject(NULL); }), CArchiveException::writeOnly);
    });
}

// Text lines have neither length nor terminator, so the line feed alone separates them. ReadString
// drops it together with a carriage return before it. A last line without a line feed still counts
// as read, and the call after it returns FALSE.
TEST(CArchive, TextLines)
{
    Bytes b = Store([](CArchive& ar) {
        ar.WriteString("first line\r\n");
        ar.WriteString("second\n");
        ar.WriteString("last");
    });
    Load(b, [](CArchive& ar) {
        CString s;
        EXPECT_TRUE(ar.ReadString(s));
        EXPECT_STREQ((LPCSTR)s, "first line");
        EXPECT_TRUE(ar.ReadString(s));
        EXPECT_STREQ((LPCSTR)s, "second");
        EXPECT_TRUE(ar.ReadString(s));
        EXPECT_STREQ((LPCSTR)s, "last");
        EXPECT_FALSE(ar.ReadString(s));
    });
}

TEST(CArchive, ObjectRecordsWithBackReferences)
{
    ASSERT_EQ(CArchiveNode::s_live, 0);
    {
        // Lives on the stack and owns b, so b goes when the scope ends. The last check of the test
        // relies on that.
        CArchiveNode a(1, "a");
        CArchiveNode* pB = new CArchiveNode(2, "b");
        a.SetChild(pB);
        a.m_pPeer = pB;   // back-reference to an object written inside a
        pB->m_pPeer = &a;  // back-reference to the object being written
        a.m_extra.Add(0x11223344);

        Bytes b = Store([&](CArchive& ar) {
            ar << &a;
            ar << &a;
            ar << (CObject*)NULL;
            CFixedRecord f(9);
            ar.WriteObject(&f);
        });
        // Classes and objects share one numbering that starts at 1, with 0 for null. The first use
        // of a class writes FF FF, its schema, name length and name. Later uses write its index
        // with the top bit set, so class 1 becomes 0x8001, stored as 01 80. An object seen before
        // is written as its plain index.
        Bytes expected = Concat({
            kNodeClass,                                       // class CArchiveNode, index 1
            {0x01, 0x00, 0x00, 0x00, 0x01, 'a'},              // object a (index 2)
            {0x01, 0x80},                                     // class index 1: object b (index 3)
            {0x02, 0x00, 0x00, 0x00, 0x01, 'b'},
            {0x00, 0x00},                                     // b's child: null
            {0x02, 0x00},                                     // b's peer: a
            {0x00, 0x00},                                     // b's extra: empty
            {0x03, 0x00},                                     // a's peer: b
            {0x01, 0x00, 0x44, 0x33, 0x22, 0x11},             // a's extra
            {0x02, 0x00},                                     // a again
            {0x00, 0x00},                                     // null object
            {0xFF, 0xFF, 0x03, 0x00, 0x0C, 0x00}, Text("CFixedRecord"), {0x09},  // index 4, object 5
        });
        // The image is 69 bytes long, so the default limit of 64 would leave the end of the last
        // record unchecked.
        EXPECT_EQ(Hex(b, 200), Hex(expected, 200));

        Load(b, [](CArchive& ar) {
            CArchiveNode* pA = NULL;
            ar >> pA;
            ASSERT_NE(pA, nullptr);
            EXPECT_EQ(pA->m_nValue, 1);
            EXPECT_STREQ((LPCSTR)pA->m_strName, "a");
            EXPECT_EQ(pA->m_nLoadedSchema, 2u);
            ASSERT_NE(pA->m_pChild, nullptr);
            EXPECT_EQ(pA->m_pChild->m_nValue, 2);
            // Pointer identity has to survive: the peer is the very object read as child, not a
            // second copy with equal content.
            EXPECT_EQ(pA->m_pPeer, pA->m_pChild);
            EXPECT_EQ(pA->m_pChild->m_pPeer, pA);
            EXPECT_EQ(pA->m_pChild->m_pChild, nullptr);
            ASSERT_EQ(pA->m_extra.GetSize(), 1);
            EXPECT_EQ(pA->m_extra[0], 0x11223344u);
            // The back-reference returns the existing pointer and creates nothing, so pA is
            // deleted once below.
            CObject* pAgain = ar.ReadObject(RUNTIME_CLASS(CArchiveNode));
            EXPECT_EQ(pAgain, pA);
            EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CArchiveNode)), nullptr);
            CObject* pFixed = ar.ReadObject(NULL);
            ASSERT_NE(pFixed, nullptr);
            EXPECT_EQ(pFixed->GetRuntimeClass(), RUNTIME_CLASS(CFixedRecord));
            EXPECT_EQ(static_cast<CFixedRecord*>(pFixed)->m_b, 9);
            delete pFixed;
            // Deletes b as well, which was adopted as child during the load.
            delete pA;
        });
    }
    EXPECT_EQ(CArchiveNode::s_live, 0);
}

TEST(CArchive, ClassRecordsAndSchemas)
{
    Bytes b = Store([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CArchiveNode));
        ar.WriteClass(RUNTIME_CLASS(CArchiveNode));
        ar.SerializeClass(RUNTIME_CLASS(CFixedRecord));
    });
    EXPECT_EQ(Hex(b, 100), Hex(Concat({kNodeClass, {0x01, 0x80}, {0xFF, 0xFF, 0x03, 0x00, 0x0C, 0x00},
                                       Text("CFixedRecord")}), 100));
    Load(b, [](CArchive& ar) {
        UINT nSchema = 0;
        // NULL accepts any class. The schema returned is the one in the record.
        EXPECT_EQ(ar.ReadClass(NULL, &nSchema), RUNTIME_CLASS(CArchiveNode));
        EXPECT_EQ(nSchema, 2u);
        // The second record is a mere index, 01 80, yet the class it leads to is still checked
        // against the requested one.
        EXPECT_EQ(ArchiveCause([&] { ar.ReadClass(RUNTIME_CLASS(CFixedRecord)); }), CArchiveException::badClass);
    });
    Load(b, [](CArchive& ar) {
        // Asking for a base class accepts a record of a derived one.
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CObject)), RUNTIME_CLASS(CArchiveNode));
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CArchiveNode)), RUNTIME_CLASS(CArchiveNode));
        ar.SerializeClass(RUNTIME_CLASS(CFixedRecord));
        // Reading a class with SerializeClass leaves its schema to be fetched, just as ReadObject
        // does for the Serialize it calls.
        EXPECT_EQ(ar.GetObjectSchema(), 3u);
        EXPECT_EQ(ar.GetObjectSchema(), (UINT)-1);  // answered once
    });

    // An older record of a versionable class: schema 1 has no extra array.
    Bytes older = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00}, Text("CArchiveNode"),
                          {0x07, 0x00, 0x00, 0x00, 0x02, 'o', 'k', 0x00, 0x00, 0x00, 0x00}});
    // The record holds value 7, the name "ok" and two null references, and ends there. The empty
    // buffer shows that Serialize did not look for an array.
    Load(older, [](CArchive& ar) {
        CArchiveNode* p = static_cast<CArchiveNode*>(ar.ReadObject(RUNTIME_CLASS(CArchiveNode)));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_nLoadedSchema, 1u);
        EXPECT_EQ(p->m_nValue, 7);
        EXPECT_STREQ((LPCSTR)p->m_strName, "ok");
        EXPECT_TRUE(ar.IsBufferEmpty());
        delete p;
    });

    // A fixed schema must match exactly.
    Bytes fixed = Concat({{0xFF, 0xFF, 0x02, 0x00, 0x0C, 0x00}, Text("CFixedRecord"), {0x01}});
    // The record says schema 2 while the class is declared with 3.
    Load(fixed, [](CArchive& ar) {
        EXPECT_EQ(ArchiveCause([&] { ar.ReadObject(NULL); }), CArchiveException::badSchema);
    });
}

TEST(CArchive, WritingAClassThatIsNotSerialRaisesNotSupported)
{
    bool thrown = false;
    Store([&](CArchive& ar) {
        try
        {
            // CException supports runtime class information but is not declared serial. The
            // exception is caught inside the callback so that Store can close its archive
            // normally.
            ar.WriteClass(RUNTIME_CLASS(CException));
        }
        catch (CNotSupportedException* e)
        {
            thrown = true;
            e->Delete();
        }
    });
    EXPECT_TRUE(thrown);
}

TEST(CArchive, RejectsWrongClassesAndBadReferences)
{
    ASSERT_EQ(CArchiveNode::s_live, 0);
    // This node stays alive for the whole test, which is why the final count is 1 and not 0.
    CArchiveNode node(1, "n");
    Bytes good = Store([&](CArchive& ar) { ar << &node; });

    // One malformed image with the class asked for and the cause expected. The big index rows
    // begin with FF 7F, which announces a DWORD whose top bit marks a class: 09 00 00 80 is class
    // 9.
    struct Case
    {
        const char* what;
        Bytes image;
        const CRuntimeClass* pRequested;
        int cause;
    } cases[] = {
        {"wrong class requested", good, RUNTIME_CLASS(CFixedRecord), CArchiveException::badClass},
        {"unknown class name", Concat({{0xFF, 0xFF, 0x02, 0x00, 0x0C, 0x00}, Text("CArchiveNodX")}), NULL,
         CArchiveException::badClass},
        {"class that is not serial", Concat({{0xFF, 0xFF, 0xFF, 0xFF, 0x0A, 0x00}, Text("CException")}), NULL,
         CArchiveException::badClass},
        {"class name too long", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x50, 0x00}, Bytes(0x50, 'A')}), NULL,
         CArchiveException::badClass},
        {"object index never read", {0x05, 0x00}, NULL, CArchiveException::badIndex},
        {"class index never read", {0x01, 0x80}, NULL, CArchiveException::badIndex},
        {"class index 0", {0x00, 0x80}, NULL, CArchiveException::badIndex},
        {"big object index never read", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, NULL, CArchiveException::badIndex},
        {"big class index never read", {0xFF, 0x7F, 0x09, 0x00, 0x00, 0x80}, NULL, CArchiveException::badIndex},
        {"empty image", {}, NULL, CArchiveException::endOfFile},
    };
    for (const Case& c : cases)
    {
        Load(c.image, [&](CArchive& ar) {
            // The delete matters if a read succeeds against expectation: the object is then freed
            // and the cause is reported as -1.
            EXPECT_EQ(ArchiveCause([&] { delete ar.ReadObject(c.pRequested); }), c.cause) << c.what;
        });
    }

    // References that name the other kind of entry.
    Bytes twoRecords = Concat({good, {0x02, 0x80}});  // class tag naming object 2
    // In the good image the class has index 1 and the object index 2. The tag 02 80 asks for a
    // class at index 2, where an object is registered.
    Load(twoRecords, [](CArchive& ar) {
        CObject* p = ar.ReadObject(NULL);
        EXPECT_EQ(ArchiveCause([&] { ar.ReadObject(NULL); }), CArchiveException::badIndex);
        // The object from the first read belongs to the test. A later failure in the same archive
        // must leave it intact, or this would delete it twice.
        delete p;
    });
    Bytes objectNamingClass = Concat({good, {0x01, 0x00}});  // object tag naming class 1
    Load(objectNamingClass, [](CArchive& ar) {
        CObject* p = ar.ReadObject(NULL);
        EXPECT_EQ(ArchiveCause([&] { ar.ReadObject(NULL); }), CArchiveException::badIndex);
        delete p;
    });
    // A back-reference to an object of the wrong class.
    Bytes backRef = Concat({good, {0x02, 0x00}});
    Load(backRef, [](CArchive& ar) {
        CObject* p = ar.ReadObject(NULL);
        // A back-reference is checked against the requested class too, although the object itself
        // was loaded without trouble.
        EXPECT_EQ(ArchiveCause([&] { ar.ReadObject(RUNTIME_CLASS(CFixedRecord)); }), CArchiveException::badClass);
        delete p;
    });
    EXPECT_EQ(CArchiveNode::s_live, 1);
}

TEST(CArchive, NestingDepthIsBounded)
{
    // A chain of nodes, each the child of the one before, written by hand.
    auto chain = [](int n) {
        // Children are nested inside their parents, so the heads of all nodes come first and their
        // tails last. Two nodes take 18 + 5 for the first head, 7 for the second, 2 for the null
        // child and 2 * 4 for the tails, 40 bytes in all.
        Bytes b = Concat({kNodeClass, {0, 0, 0, 0, 0}});  // value 0, empty name
        const BYTE next[] = {0x01, 0x80, 0, 0, 0, 0, 0};
        for (int i = 1; i < n; i++)
            b.insert(b.end(), next, next + sizeof(next));
        b.insert(b.end(), 2, 0x00);  // innermost child: null
        // A parent's peer and array follow only after its child is complete. Each of the n nodes
        // contributes two zero bytes for the peer and two for the count.
        for (int i = 0; i < n; i++)
            b.insert(b.end(), 4, 0x00);  // peer null, empty extra array
        return b;
    };
    ASSERT_EQ(CArchiveNode::s_live, 0);
    Load(chain(1000), [](CArchive& ar) {
        CObject* p = ar.ReadObject(RUNTIME_CLASS(CArchiveNode));
        // Each node owns the next one, so deleting the outermost below frees all 1000.
        EXPECT_EQ(CArchiveNode::s_live, 1000);
        EXPECT_TRUE(ar.IsBufferEmpty());
        delete p;
    });
    EXPECT_EQ(CArchiveNode::s_live, 0);
    // The image is well formed apart from its depth. Each level is a recursive call, so the
    // archive has to stop with an exception before the stack runs out, and the nodes made up to
    // then must be gone afterwards.
    Load(chain(100000), [](CArchive& ar) {
        EXPECT_EQ(ArchiveCause([&] { ar.ReadObject(NULL); }), CArchiveException::genericException);
    });
    EXPECT_EQ(CArchiveNode::s_live, 0);
}

// Indexes up to 0x7FFE fit in a WORD. The value 0x7FFF is the marker for a DWORD index, so it and
// higher ones are written as FF 7F plus four bytes.
TEST(CArchive, BigIndexForm)
{
    // 0x8000 objects push later indexes past 0x7FFF.
    const int n = 0x8000;
    std::vector<CFixedRecord*> records;
    // The class takes index 1, so record i gets index i + 2, and element 0x7FFC is the last one
    // with a short reference.
    for (int i = 0; i < n; i++)
        records.push_back(new CFixedRecord((BYTE)i));
    CArchiveNode node(5, "late");
    Bytes b = Store([&](CArchive& ar) {
        for (CFixedRecord* p : records)
            ar << p;
        ar << records[0x7FFC];  // index 0x7FFE
        ar << records[0x7FFD];  // index 0x7FFF
        ar << records[n - 1];   // index 0x8001
        ar << &node;            // new class 0x8002, object 0x8003
        CArchiveNode second(6, "again");
        ar << &second;          // class reference 0x8002 in the big form
    });
    // The first record has a 6 byte header, a 12 byte name and its value. Each of the others takes
    // 3: a two byte class reference and the value.
    size_t nHead = 6 + 12 + 1 + (size_t)(n - 1) * 3;
    // Guards the iterators below, which would otherwise run past the end of a shorter image.
    ASSERT_GT(b.size(), nHead + 16);
    // One short reference of 2 bytes and two big ones of 6 make 14.
    Bytes tail(b.begin() + (long)nHead, b.begin() + (long)nHead + 14);
    EXPECT_EQ(Hex(tail), "FE 7F FF 7F FF 7F 00 00 FF 7F 01 80 00 00");
    // Skips the three references and then the whole first node: class record, value, "late" with
    // its length byte, null child, null peer and empty array.
    size_t nSecond = nHead + 14 + kNodeClass.size() + 4 + 5 + 2 + 2 + 2;
    Bytes classRef(b.begin() + (long)nSecond, b.begin() + (long)nSecond + 6);
    // In the big form the class mark moves to the top bit of the DWORD: 0x80000000 + 0x8002.
    EXPECT_EQ(Hex(classRef), "FF 7F 02 80 00 80");

    Load(b, [&](CArchive& ar) {
        std::vector<CObject*> loaded;
        for (int i = 0; i < n; i++)
            loaded.push_back(ar.ReadObject(RUNTIME_CLASS(CFixedRecord)));
        // The references must lead to the objects already loaded, in both the short and the big
        // form.
        EXPECT_EQ(ar.ReadObject(NULL), loaded[0x7FFC]);
        EXPECT_EQ(ar.ReadObject(NULL), loaded[0x7FFD]);
        EXPECT_EQ(ar.ReadObject(NULL), loaded[n - 1]);
        EXPECT_EQ(static_cast<CFixedRecord*>(loaded[n - 1])->m_b, (BYTE)(n - 1));
        CObject* pNode = ar.ReadObject(RUNTIME_CLASS(CArchiveNode));
        CObject* pSecond = ar.ReadObject(RUNTIME_CLASS(CArchiveNode));
        ASSERT_NE(pSecond, nullptr);
        EXPECT_STREQ((LPCSTR) static_cast<CArchiveNode*>(pSecond)->m_strName, "again");
        delete pNode;
        delete pSecond;
        for (CObject* p : loaded)
            delete p;
    });
    for (CFixedRecord* p : records)
        delete p;
}

TEST(CArchive, CollectionsRoundTrip)
{
    // The inner scope destroys the collections before the live count is checked. They hold plain
    // pointers and do not delete the nodes.
    ASSERT_EQ(CArchiveNode::s_live, 0);
    {
        CDWordArray point;
        point.SetSize(5);
        point[0] = 10;
        point[1] = 20;
        // SetSize fills the three elements not assigned with zero, so the expected image has a
        // count and 5 * 4 bytes.
        Bytes b = Store([&](CArchive& ar) { point.Serialize(ar); });
        EXPECT_EQ(Hex(b), "05 00 0A 00 00 00 14 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");

        CStringList sl;
        sl.AddTail("one");
        sl.AddTail("");
        sl.AddTail("three");
        b = Store([&](CArchive& ar) { sl.Serialize(ar); });
        EXPECT_EQ(Hex(b), "03 00 03 6F 6E 65 00 05 74 68 72 65 65");
        CStringList sl2;
        // Loading keeps the existing element: one old string and three loaded ones give 4.
        sl2.AddTail("old");  // loading appends
        Load(b, [&](CArchive& ar) { sl2.Serialize(ar); });
        EXPECT_EQ(sl2.GetCount(), 4);
        EXPECT_STREQ((LPCSTR)sl2.GetTail(), "three");

        CWordArray wa;
        wa.Add(0x1234);
        b = Store([&](CArchive& ar) { wa.Serialize(ar); });
        EXPECT_EQ(Hex(b), "01 00 34 12");

        CStringArray sa;
        sa.Add("x");
        sa.Add("yz");
        CArray<int, int> ia;
        ia.Add(-1);
        CList<CString, LPCTSTR> cl;
        cl.AddTail("list");
        CMap<DWORD, DWORD, CString, LPCTSTR> dm;
        dm[7] = "seven";
        dm[70000] = "big";
        CMapStringToString mss;
        mss["k"] = "v";
        CObList ol;
        CArchiveNode* pN1 = new CArchiveNode(1, "n1");
        CArchiveNode* pN2 = new CArchiveNode(2, "n2");
        ol.AddTail(pN1);
        ol.AddTail(pN2);
        ol.AddTail(pN1);  // the same object twice
        ol.AddTail((CObject*)NULL);
        CObArray oa;
        oa.Add(pN2);
        CMapStringToOb mso;
        mso["first"] = pN1;

        // The collections share one archive on purpose. A node stored in several of them is
        // written once and referenced afterwards, so its identity must hold across collections.
        b = Store([&](CArchive& ar) {
            sa.Serialize(ar);
            ia.Serialize(ar);
            cl.Serialize(ar);
            dm.Serialize(ar);
            mss.Serialize(ar);
            ol.Serialize(ar);
            oa.Serialize(ar);
            mso.Serialize(ar);
        });
        CStringArray sa2;
        CArray<int, int> ia2;
        CList<CString, LPCTSTR> cl2;
        CMap<DWORD, DWORD, CString, LPCTSTR> dm2;
        CMapStringToString mss2;
        CObList ol2;
        CObArray oa2;
        CMapStringToOb mso2;
        Load(b, [&](CArchive& ar) {
            sa2.Serialize(ar);
            ia2.Serialize(ar);
            cl2.Serialize(ar);
            dm2.Serialize(ar);
            mss2.Serialize(ar);
            ol2.Serialize(ar);
            oa2.Serialize(ar);
            mso2.Serialize(ar);
            EXPECT_TRUE(ar.IsBufferEmpty());
        });
        ASSERT_EQ(sa2.GetSize(), 2);
        EXPECT_STREQ((LPCSTR)sa2[1], "yz");
        ASSERT_EQ(ia2.GetSize(), 1);
        EXPECT_EQ(ia2[0], -1);
        EXPECT_STREQ((LPCSTR)cl2.GetHead(), "list");
        CString v;
        EXPECT_TRUE(dm2.Lookup(70000, v));
        EXPECT_STREQ((LPCSTR)v, "big");
        EXPECT_EQ(dm2.GetCount(), 2);
        EXPECT_TRUE(mss2.Lookup("k", v));
        EXPECT_STREQ((LPCSTR)v, "v");
        ASSERT_EQ(ol2.GetCount(), 4);
        POSITION pos = ol2.GetHeadPosition();
        CObject* p1 = ol2.GetNext(pos);
        CObject* p2 = ol2.GetNext(pos);
        // Third entry: the node of the first one again, hence the same pointer.
        EXPECT_EQ(ol2.GetNext(pos), p1);
        EXPECT_EQ(ol2.GetNext(pos), nullptr);
        EXPECT_STREQ((LPCSTR) static_cast<CArchiveNode*>(p2)->m_strName, "n2");
        EXPECT_EQ(oa2[0], p2);
        CObject* pFirst = NULL;
        EXPECT_TRUE(mso2.Lookup("first", pFirst));
        EXPECT_EQ(pFirst, p1);
        // Two original nodes and two loaded ones. More would mean that a repeated reference had
        // created a copy.
        EXPECT_EQ(CArchiveNode::s_live, 4);
        delete p1;
        delete p2;
        delete pN1;
        delete pN2;
    }
    EXPECT_EQ(CArchiveNode::s_live, 0);
}

TEST(CArchive, HugeCountsEndOfFileWithoutHugeAllocation)
{
    // Counts far beyond the data: each loader fails at the end of the data.
    Bytes hugeCount = {0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case
    {
        const char* what;
        std::function<void(CArchive&)> load;
    } cases[] = {
        {"CByteArray", [](CArchive& ar) { CByteArray a; a.Serialize(ar); }},
        {"CDWordArray", [](CArchive& ar) { CDWordArray a; a.Serialize(ar); }},
        {"CStringArray", [](CArchive& ar) { CStringArray a; a.Serialize(ar); }},
        {"CStringList", [](CArchive& ar) { CStringList a; a.Serialize(ar); }},
        {"CArray<double>", [](CArchive& ar) { CArray<double> a; a.Serialize(ar); }},
        {"CMapStringToString", [](CArchive& ar) { CMapStringToString a; a.Serialize(ar); }},
        {"CString", [](CArchive& ar) { CString t; ar >> t; }},
    };
    for (const Case& c : cases)
        Load(hugeCount, [&](CArchive& ar) { EXPECT_EQ(ArchiveCause([&] { c.load(ar); }), CArchiveException::endOfFile) << c.what; });

    // A DWORD length of 0x0FFFFFF0 with two characters behind it. The length itself is acceptable,
    // so the error is the end of the data.
    Bytes longString = {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x0F, 'a', 'b'};
    Load(longString, [](CArchive& ar) {
        CString t;
        EXPECT_EQ(ArchiveCause([&] { ar >> t; }), CArchiveException::endOfFile);
    });
    // The length 0xFFFFFFF0 does not fit in the int that CString uses for lengths, so it is
    // refused as such, with a different cause.
    Bytes absurdString = {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a'};
    Load(absurdString, [](CArchive& ar) {
        CString t;
        EXPECT_EQ(ArchiveCause([&] { ar >> t; }), CArchiveException::genericException);
    });
}

// ---------------------------------------------------------------------------
// Truncated and corrupted images
// ---------------------------------------------------------------------------

namespace
{
// Everything a stored UI state may contain, written and read in one order.
struct Document
{
    CArchiveNode* pRoot = nullptr;
    CObList list;
    CStringList strings;
    CStringArray names;
    CByteArray bytes;
    CDWordArray words;
    CMapStringToOb byName;
    CString title;
    CObject* pNull = nullptr;
    // Filled by loading; the storing side always writes CFixedRecord.
    CRuntimeClass* pClass = nullptr;
    BYTE raw[5] = {};
    DWORD_PTR count = 0;

    // Frees whatever has been loaded so far, so it also works after a load that stopped halfway.
    // The same object may be reached through the root, the list and the map, or belong to another
    // node, yet must be deleted once.
    ~Document()
    {
        std::vector<CObject*> all{pRoot, pNull};
        for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
            all.push_back(list.GetNext(pos));
        for (POSITION pos = byName.GetStartPosition(); pos != NULL;)
        {
            CString key;
            CObject* p;
            byName.GetNextAssoc(pos, key, p);
            all.push_back(p);
        }
        // Decide first: deleting an owner deletes what it owns.
        std::set<CObject*> roots;
        // The set merges repeated pointers, and owned nodes are left to their owners. A
        // CFixedRecord gives a null pNode and has no owner, so it counts as a root.
        for (CObject* p : all)
        {
            CArchiveNode* pNode = DYNAMIC_DOWNCAST(CArchiveNode, p);
            if (p != nullptr && (pNode == nullptr || !pNode->m_bOwned))
                roots.insert(p);
        }
        for (CObject* p : roots)
            delete p;
    }

    // Both branches must keep the same order, as the image holds no field names. The collections
    // test the direction themselves and so stand between the two branches.
    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring())
        {
            ar << title << (LONG)0x60410 << pRoot;
        }
        else
        {
            LONG version;
            // The number is read to move past it and is not compared.
            ar >> title >> version;
            pRoot = static_cast<CArchiveNode*>(ar.ReadObject(RUNTIME_CLASS(CArchiveNode)));
        }
        list.Serialize(ar);
        strings.Serialize(ar);
        names.Serialize(ar);
        bytes.Serialize(ar);
        words.Serialize(ar);
        byName.Serialize(ar);
        if (ar.IsStoring())
        {
            // Null here, so a bare 00 00 is stored; a changed image may yield an object in its
            // place, which the destructor then frees.
            ar.WriteObject(pNull);
            ar.WriteClass(RUNTIME_CLASS(CFixedRecord));
            ar.Write(raw, sizeof(raw));
            ar.WriteCount(count);
        }
        else
        {
            pNull = ar.ReadObject(NULL);
            pClass = ar.ReadClass(RUNTIME_CLASS(CObject));
            ar.Read(raw, sizeof(raw));
            count = ar.ReadCount();
        }
    }
};

// Builds one image that reaches the various encodings: both lengths of string prefix, new classes
// and class references, null, shared and cyclic objects, and the long count form. The document
// frees its nodes on return.
Bytes BuildImage()
{
    Document doc;
    doc.title = "Layout";
    doc.pRoot = new CArchiveNode(1, "root");
    // 300 characters need the prefix FF plus a WORD.
    CArchiveNode* pChild = new CArchiveNode(2, CString('c', 300));
    doc.pRoot->SetChild(pChild);
    pChild->SetChild(new CArchiveNode(3, "grandchild"));
    // The grandchild belongs to pChild, so this is a second, non-owning path to it.
    doc.pRoot->m_pPeer = pChild->m_pChild;
    pChild->m_pPeer = doc.pRoot;
    doc.pRoot->m_extra.Add(7);
    doc.list.AddTail(new CArchiveNode(4, "listed"));
    // Already owned by the root, so the document's destructor skips it in the list.
    doc.list.AddTail(pChild);          // back-reference
    doc.list.AddTail((CObject*)NULL);  // null object
    doc.list.AddTail(new CFixedRecord(5));
    doc.strings.AddTail("alpha");
    doc.strings.AddTail(CString('s', 260));
    doc.names.Add("n");
    doc.bytes.Add(1);
    doc.bytes.Add(2);
    doc.words.Add(0xDEADBEEF);
    doc.byName["root"] = doc.pRoot;
    doc.byName["other"] = new CFixedRecord(6);
    memcpy(doc.raw, "RAW!!", 5);
    // Above 0xFFFE, so the count takes six bytes, the last ones of the image.
    doc.count = 0x12345;
    return Store([&](CArchive& ar) { doc.Serialize(ar); });
}

enum LoadResult
{
    kLoaded,
    kArchiveException,
    kOtherException
};

// Loads an image into a new document and reports how that ended. With bVerify the contents are
// compared with what BuildImage put in.
LoadResult LoadImage(const Bytes& image, bool bVerify = false)
{
    try
    {
        // Declared inside the try block, so on an exception the partly loaded document is
        // destroyed before the handler runs. The caller can then check the live count at once.
        Document doc;
        Load(image, [&](CArchive& ar) { doc.Serialize(ar); });
        if (bVerify)
        {
            EXPECT_STREQ((LPCSTR)doc.title, "Layout");
            EXPECT_EQ(doc.pRoot->m_pChild->m_strName.GetLength(), 300);
            EXPECT_EQ(doc.pRoot->m_pPeer, doc.pRoot->m_pChild->m_pChild);
            EXPECT_EQ(doc.list.GetCount(), 4);
            EXPECT_EQ(doc.list.FindIndex(1) ? doc.list.GetAt(doc.list.FindIndex(1)) : nullptr, doc.pRoot->m_pChild);
            EXPECT_EQ(doc.strings.GetTail().GetLength(), 260);
            EXPECT_EQ(doc.words[0], 0xDEADBEEFu);
            EXPECT_EQ(doc.pClass, RUNTIME_CLASS(CFixedRecord));
            EXPECT_EQ(memcmp(doc.raw, "RAW!!", 5), 0);
            EXPECT_EQ(doc.count, 0x12345u);
            // Root, child, grandchild and the listed node; the second paths to them add none.
            EXPECT_EQ(CArchiveNode::s_live, 4);
        }
        return kLoaded;
    }
    catch (CArchiveException* e)
    {
        // CArchiveException derives from CException, so its handler has to come first to be told
        // apart from the rest.
        e->Delete();
        return kArchiveException;
    }
    catch (CException* e)
    {
        e->Delete();
        return kOtherException;
    }
}
} // namespace

TEST(CArchiveUntrusted, EveryPrefixOfAValidImageRaisesAnArchiveException)
{
    ASSERT_EQ(CArchiveNode::s_live, 0);
    Bytes image = BuildImage();
    // The document inside BuildImage must have freed its nodes, or the counts below would not
    // start from zero.
    ASSERT_EQ(CArchiveNode::s_live, 0);
    ASSERT_GT(image.size(), 600u);
    // The complete image has to load first; otherwise the failures of its prefixes would prove
    // nothing.
    EXPECT_EQ(LoadImage(image, true), kLoaded);
    EXPECT_EQ(CArchiveNode::s_live, 0);
    // Runs from the empty image to the one that lacks a single byte. The image ends with the
    // count, so even the longest prefix cuts a value short.
    for (size_t n = 0; n < image.size(); n++)
    {
        Bytes prefix(image.begin(), image.begin() + (long)n);
        ASSERT_EQ(LoadImage(prefix), kArchiveException) << "prefix of " << n << " bytes";
        ASSERT_EQ(CArchiveNode::s_live, 0) << "prefix of " << n << " bytes";
    }
}

TEST(CArchiveUntrusted, CorruptedImagesNeverCrashOrLeak)
{
    ASSERT_EQ(CArchiveNode::s_live, 0);
    Bytes image = BuildImage();
    // A fixed seed repeats the same 20000 images in every run, so a reported round number can be
    // reproduced.
    UINT seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a short period, so the lowest eight are
        // dropped.
        return (seed >> 8) & 0xFFFFFF;
    };
    int loaded = 0, rejected = 0;
    for (int round = 0; round < 20000; round++)
    {
        Bytes bad = image;
        // One to three changes, each either a flipped bit or a byte replaced outright.
        int flips = 1 + (int)(next() % 3);
        for (int i = 0; i < flips; i++)
        {
            size_t at = next() % bad.size();
            if (next() % 2)
                bad[at] ^= (BYTE)(1u << (next() % 8));
            else
                bad[at] = (BYTE)next();
        }
        LoadResult r = LoadImage(bad);
        // An image may still load, for instance when a change hits a character or a number. If it
        // is refused, the exception has to be a CArchiveException.
        ASSERT_NE(r, kOtherException) << "round " << round;
        (r == kLoaded ? loaded : rejected)++;
        ASSERT_EQ(CArchiveNode::s_live, 0) << "round " << round;
    }
    // Both outcomes must occur, or the rounds would have exercised just one path.
    EXPECT_GT(rejected, 3000);
    EXPECT_GT(loaded, 0);
}
