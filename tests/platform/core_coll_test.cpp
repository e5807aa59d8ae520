// Collections: arrays, lists, maps and their typed wrappers.
#include <gtest/gtest.h>

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>
#include <set>
#include <string>
#include <vector>

namespace
{
// Runs f and reports whether it raised CInvalidArgException. An exception of another type is not
// caught here, so it leaves the helper and fails the test.
template <class F> bool ThrowsInvalidArg(F f)
{
    try
    {
        f();
    }
    catch (CInvalidArgException* e)
    {
        // MFC exceptions are thrown by pointer, so whoever catches one without rethrowing it has
        // to release it through Delete.
        e->Delete();
        return true;
    }
    return false;
}

// Copies the elements into a vector, so one EXPECT_EQ can check both size and contents and print
// both sides on a mismatch. Elements must be castable to int.
template <class TArray> std::vector<int> Values(const TArray& a)
{
    std::vector<int> v;
    for (INT_PTR i = 0; i < a.GetSize(); i++)
        v.push_back((int)a[i]);
    return v;
}

// Carries a number so that a test can tell which object came back through a typed wrapper. The
// collections hold only pointers, so the tests keep the items alive on the stack.
class CItem : public CObject
{
    DECLARE_DYNAMIC(CItem)
public:
    explicit CItem(int n = 0) : m_n(n) {}
    int m_n;
};
IMPLEMENT_DYNAMIC(CItem, CObject)

int g_liveTracked = 0;
// Counts its live instances: each constructor adds one, the destructor subtracts one, and
// assignment leaves the count alone. Declaring the copy constructor suppresses the implicit move
// constructor, so moves also run the counted copy.
struct Tracked
{
    std::string s;
    Tracked() { g_liveTracked++; }
    Tracked(const char* p) : s(p) { g_liveTracked++; }
    Tracked(const Tracked& o) : s(o.s) { g_liveTracked++; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { g_liveTracked--; }
    // CList::Find needs this to compare elements by text.
    bool operator==(const Tracked& o) const { return s == o.s; }
};
} // namespace

TEST(CArray, GrowsInsertsAndRemoves)
{
    CArray<int, int> a;
    EXPECT_TRUE(a.IsEmpty());
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(a.Add(i * 10), i);
    EXPECT_EQ(Values(a), (std::vector<int>{0, 10, 20, 30, 40}));
    // The third argument is a repeat count, so two fives go in before the 10.
    a.InsertAt(1, 5, 2);
    EXPECT_EQ(Values(a), (std::vector<int>{0, 5, 5, 10, 20, 30, 40}));
    // Removes three elements from index 2 on: 5, 10 and 20.
    a.RemoveAt(2, 3);
    EXPECT_EQ(Values(a), (std::vector<int>{0, 5, 30, 40}));
    a.InsertAt(6, 99);  // past the end: the gap is default-filled
    EXPECT_EQ(Values(a), (std::vector<int>{0, 5, 30, 40, 0, 0, 99}));
    // Size is 7 here, so writing index 8 has to extend the array to 9 elements, with index 7 as
    // filler.
    a.SetAtGrow(8, 7);
    EXPECT_EQ(a.GetSize(), 9);
    EXPECT_EQ(a.GetUpperBound(), 8);
    a.SetSize(2);
    EXPECT_EQ(Values(a), (std::vector<int>{0, 5}));
    a[1] = 6;
    a.ElementAt(0) = 1;
    EXPECT_EQ(Values(a), (std::vector<int>{1, 6}));
    EXPECT_EQ(a.GetData()[1], 6);

    CArray<int, int> b;
    b.Copy(a);
    // Copy replaces the contents and Append adds behind them, which gives the same pair twice.
    b.Append(a);
    EXPECT_EQ(Values(b), (std::vector<int>{1, 6, 1, 6}));
    // This overload inserts a whole array: 1 and 6 go between the first 1 and the first 6 of b.
    b.InsertAt(1, &a);
    EXPECT_EQ(Values(b), (std::vector<int>{1, 1, 6, 6, 1, 6}));
    b.RemoveAll();
    EXPECT_EQ(b.GetSize(), 0);
    b.FreeExtra();

    // Adding an element of the array itself while it grows.
    CStringArray sa;
    sa.Add("first");
    // The argument refers to storage inside the array, which growth may move, so Add must still
    // store the right text. One element plus 40 additions gives 41.
    for (int i = 0; i < 40; i++)
        sa.Add(sa[0]);
    EXPECT_EQ(sa.GetSize(), 41);
    EXPECT_STREQ((LPCSTR)sa[40], "first");
}

TEST(CArray, BadIndexRaisesInvalidArgument)
{
    CArray<int, int> a;
    a.Add(1);
    // The const reference selects the const overload of GetAt, which needs its own range check.
    const CArray<int, int>& ca = a;
    // With one element, index 1 equals the size and is the first invalid index.
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.GetAt(1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { ca.GetAt(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a[5] = 0; }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetAt(1, 0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.ElementAt(-3); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.RemoveAt(1); }));
    // The start index is valid, but two elements from there would run past the end.
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.RemoveAt(0, 2); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.InsertAt(-1, 0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetSize(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetAtGrow(-1, 0); }));
    // None of the rejected calls may have altered the array.
    EXPECT_EQ(Values(a), (std::vector<int>{1}));

    CStringArray sa;
    EXPECT_TRUE(ThrowsInvalidArg([&] { sa.GetAt(0); }));
    CObArray oa;
    EXPECT_TRUE(ThrowsInvalidArg([&] { oa.GetAt(0); }));
    CByteArray ba;
    EXPECT_TRUE(ThrowsInvalidArg([&] { ba[0] = 1; }));
}

TEST(CArray, ConstructsAndDestroysClassElements)
{
    // The counts below are absolute, so a nonzero start would make every one of them wrong.
    ASSERT_EQ(g_liveTracked, 0);
    {
        CArray<Tracked> a;
        a.SetSize(10);
        EXPECT_EQ(g_liveTracked, 10);
        // The temporary is destroyed at the end of the statement, so only the three stored copies
        // remain: 10 + 3 = 13.
        a.InsertAt(0, Tracked("x"), 3);
        EXPECT_EQ(g_liveTracked, 13);
        // Takes out four default elements behind the three "x" copies, leaving 13 - 4 = 9 with
        // index 3 still empty.
        a.RemoveAt(5, 4);
        EXPECT_EQ(g_liveTracked, 9);
        EXPECT_EQ(a[0].s, "x");
        EXPECT_EQ(a[2].s, "x");
        EXPECT_EQ(a[3].s, "");
        a.SetSize(2);
        EXPECT_EQ(g_liveTracked, 2);
        CList<Tracked> l;
        l.AddTail(Tracked("a"));
        l.AddHead(Tracked("b"));
        // Two array elements plus two list nodes; the temporaries passed in are already gone.
        EXPECT_EQ(g_liveTracked, 4);
        EXPECT_NE(l.Find(Tracked("a")), nullptr);
        l.RemoveHead();
        EXPECT_EQ(g_liveTracked, 3);
    }
    // The inner scope has ended, so the array and the list must have destroyed their remaining
    // three elements.
    EXPECT_EQ(g_liveTracked, 0);
}

TEST(CList, PositionsAndEdits)
{
    CList<int, int> l;
    EXPECT_EQ(l.GetHeadPosition(), nullptr);
    // The position is kept and used after further insertions, so adding nodes must not invalidate
    // it.
    POSITION p2 = l.AddTail(2);
    l.AddHead(1);
    l.AddTail(4);
    l.InsertBefore(l.Find(4), 3);
    l.InsertAfter(p2, 25);
    l.InsertBefore(NULL, 0);  // NULL: at the head
    l.InsertAfter(NULL, 5);   // NULL: at the tail

    std::vector<int> forward, backward;
    // GetNext returns the current element and advances pos, which becomes NULL after the last one.
    // That is why the loop has no increment step.
    for (POSITION pos = l.GetHeadPosition(); pos != NULL;)
        forward.push_back(l.GetNext(pos));
    for (POSITION pos = l.GetTailPosition(); pos != NULL;)
        backward.push_back(l.GetPrev(pos));
    EXPECT_EQ(forward, (std::vector<int>{0, 1, 2, 25, 3, 4, 5}));
    EXPECT_EQ(backward, (std::vector<int>{5, 4, 3, 25, 2, 1, 0}));
    EXPECT_EQ(l.GetCount(), 7);

    EXPECT_EQ(l.GetAt(l.FindIndex(3)), 25);
    // Indexes are zero-based, so 7 is one past the last of seven elements. FindIndex answers NULL
    // here instead of throwing.
    EXPECT_EQ(l.FindIndex(7), nullptr);
    EXPECT_EQ(l.FindIndex(-1), nullptr);
    l.RemoveAt(l.Find(25));
    l.SetAt(l.Find(3), 30);
    EXPECT_EQ(l.Find(3), nullptr);
    POSITION p30 = l.Find(30);
    // The search begins after the given position, so it doesn't find the node holding 30 again.
    EXPECT_EQ(l.Find(30, p30), nullptr);
    EXPECT_EQ(l.RemoveHead(), 0);
    EXPECT_EQ(l.RemoveTail(), 5);
    EXPECT_EQ(l.GetHead(), 1);
    EXPECT_EQ(l.GetTail(), 4);

    CList<int, int> other;
    other.AddTail(-1);
    // The elements are copied, so other still holds its -1 for the AddTail that follows.
    l.AddHead(&other);
    l.AddTail(&other);
    forward.clear();
    for (POSITION pos = l.GetHeadPosition(); pos != NULL;)
        forward.push_back(l.GetNext(pos));
    EXPECT_EQ(forward, (std::vector<int>{-1, 1, 2, 30, 4, -1}));

    while (!l.IsEmpty())
        l.RemoveTail();
    EXPECT_TRUE(ThrowsInvalidArg([&] { l.GetHead(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { l.RemoveTail(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { l.GetAt(NULL); }));
    // Nodes are reused after the list became empty.
    for (int i = 0; i < 100; i++)
        l.AddTail(i);
    EXPECT_EQ(l.GetCount(), 100);
}

TEST(CList, ObjectAndStringLists)
{
    CObList obs;
    CItem a(1), b(2);
    obs.AddTail(&a);
    obs.AddTail(&b);
    // CObList compares pointers, so Find returns the node that holds this very object.
    EXPECT_EQ(obs.Find(&b), obs.GetTailPosition());
    CTypedPtrList<CObList, CItem*> typed;
    typed.AddTail(&b);
    typed.AddHead(&a);
    EXPECT_EQ(typed.GetHead()->m_n, 1);
    POSITION pos = typed.GetHeadPosition();
    // Steps over the first item; the next call returns the second and leaves pos NULL.
    typed.GetNext(pos);
    EXPECT_EQ(typed.GetNext(pos)->m_n, 2);
    EXPECT_EQ(pos, nullptr);

    CStringList sl;
    sl.AddTail("b");
    sl.AddHead(CString("a"));
    // Strings are matched by content, not by address.
    EXPECT_NE(sl.Find("b"), nullptr);
    EXPECT_EQ(sl.Find("c"), nullptr);
    EXPECT_STREQ((LPCSTR)sl.GetHead(), "a");

    CTypedPtrArray<CObArray, CItem*> ta;
    ta.Add(&a);
    ta.Add(&b);
    EXPECT_EQ(ta[1]->m_n, 2);
    EXPECT_EQ(ta.GetAt(0), &a);
}

TEST(CMap, HashesKeysOfEveryKind)
{
    CMap<int, int, CString, LPCTSTR> m;
    EXPECT_EQ(m.GetHashTableSize(), 17u);
    // Negative keys must also land in a valid bucket. With 100 keys in 17 buckets, at least one
    // bucket holds six or more, so collision chains are exercised too.
    for (int i = -50; i < 50; i++)
    {
        CString s;
        s.Format("v%d", i);
        m.SetAt(i, s);
    }
    EXPECT_EQ(m.GetCount(), 100);
    CString v;
    EXPECT_TRUE(m.Lookup(-7, v));
    EXPECT_STREQ((LPCSTR)v, "v-7");
    EXPECT_FALSE(m.Lookup(50, v));
    // Key 3 already exists, so its value is overwritten and the count stays at 100.
    m[3] = "three";
    EXPECT_TRUE(m.Lookup(3, v));
    EXPECT_STREQ((LPCSTR)v, "three");
    EXPECT_TRUE(m.RemoveKey(3));
    EXPECT_FALSE(m.RemoveKey(3));
    EXPECT_EQ(m.PLookup(3), nullptr);
    EXPECT_NE(m.PLookup(4), nullptr);

    // Iteration visits every association once.
    std::set<int> seen;
    POSITION pos = m.GetStartPosition();
    while (pos != NULL)
    {
        int key;
        m.GetNextAssoc(pos, key, v);
        // insert reports false for a key already seen. Together with the final size of 99, this
        // shows that no key is repeated or skipped.
        EXPECT_TRUE(seen.insert(key).second);
    }
    EXPECT_EQ(seen.size(), 99u);

    // Growing the table keeps the contents.
    m.InitHashTable(101);
    EXPECT_EQ(m.GetHashTableSize(), 101u);
    EXPECT_TRUE(m.Lookup(49, v));
    EXPECT_STREQ((LPCSTR)v, "v49");
    int n = 0;
    for (auto* p = m.PGetFirstAssoc(); p != NULL; p = m.PGetNextAssoc(p))
        n++;
    EXPECT_EQ(n, 99);
    m.RemoveAll();
    EXPECT_EQ(m.GetStartPosition(), nullptr);

    CMapStringToString ss;
    ss["Key"] = "value";
    ss.SetAt("key", "other");  // case-sensitive keys
    EXPECT_EQ(ss.GetCount(), 2);
    CString out;
    EXPECT_TRUE(ss.Lookup("Key", out));
    EXPECT_STREQ((LPCSTR)out, "value");

    CMapPtrToPtr pp;
    int x, y;
    pp[&x] = &y;
    void* pv = NULL;
    EXPECT_TRUE(pp.Lookup(&x, pv));
    EXPECT_EQ(pv, &y);
    // &y was stored as a value, never as a key.
    EXPECT_FALSE(pp.Lookup(&y, pv));

    CMapWordToPtr wp;
    wp.SetAt(7, &x);
    EXPECT_TRUE(wp.Lookup(7, pv));

    CItem item(5);
    CTypedPtrMap<CMapStringToOb, CString, CItem*> typed;
    typed.SetAt("five", &item);
    CItem* pItem = NULL;
    // The typed wrapper fills a CItem pointer directly, without a cast by the caller.
    EXPECT_TRUE(typed.Lookup("five", pItem));
    EXPECT_EQ(pItem->m_n, 5);
    pos = typed.GetStartPosition();
    CString key;
    typed.GetNextAssoc(pos, key, pItem);
    EXPECT_STREQ((LPCSTR)key, "five");

    CMap<CString, const CString&, int, int> byRef;
    byRef[CString("a")] = 1;
    int iv = 0;
    // This is a different CString object from the one used to insert, so hashing and comparison
    // must depend on the text.
    EXPECT_TRUE(byRef.Lookup(CString("a"), iv));
    EXPECT_EQ(iv, 1);
}
