// CString, string resources and CPoint/CSize/CRect.
#include <gtest/gtest.h>

#include <afx.h>
#include <afxres.h>
#include <string>

#include "core_test_resources.h"

namespace
{
// Pins down the formatting, resource loading, searching, editing and buffer rules of CString, and
// the arithmetic of the point, size and rectangle classes, against literal values. Most string
// results pass through a helper that copies by GetLength() rather than up to the first NUL, so a
// wrong length shows as a mismatch. A second helper turns an invalid-argument exception into 1 or
// 0. The resource cases need ids and texts that match the string table linked into the program.
// Many edit steps share one string, so inserting a step changes what the following ones start
// from.
std::string S(const CString& s) { return std::string((LPCSTR)s, (size_t)s.GetLength()); }

// Returns 1 if f threw CInvalidArgException, after deleting it, and 0 if f returned. Other
// exception types pass through to the caller.
template <class F> int InvalidArgThrown(F f)
{
    try
    {
        f();
    }
    catch (CInvalidArgException* e)
    {
        e->Delete();
        return 1;
    }
    return 0;
}
} // namespace

TEST(CString, FormatsLikePrintf)
{
    CString s;
    // The cast matters: variable arguments are not converted to fit the format, and %I64d reads 64
    // bits. %5s pads on the left to "   ab", %-3d on the right to "7  ".
    s.Format("%d|%5s|%-3d|%x|%.2f|%c|%I64d|%%", -42, "ab", 7, 255, 3.14159, 'z', (LONGLONG)-1234567890123LL);
    EXPECT_EQ(S(s), "-42|   ab|7  |ff|3.14|z|-1234567890123|%");

    s.AppendFormat(" %s=%u", "n", 5u);
    EXPECT_EQ(S(s), "-42|   ab|7  |ff|3.14|z|-1234567890123|% n=5");

    // Longer than any fixed scratch buffer.
    CString big;
    big.Format("%s%s", std::string(3000, 'x').c_str(), std::string(3000, 'y').c_str());
    EXPECT_EQ(big.GetLength(), 6000);
    // Indexes 2999 and 3000 are the two sides of the join between the arguments.
    EXPECT_EQ(big[2999], 'x');
    EXPECT_EQ(big[3000], 'y');

    // A CString formatted into itself.
    CString self("abc");
    // The argument points into the buffer being rewritten, so the new text has to be complete
    // before the old one is released.
    self.Format("[%s]", (LPCSTR)self);
    EXPECT_EQ(S(self), "[abc]");

    CString msg;
    // This uses the Windows insert syntax: %1 is a string by default, and !d! makes the second
    // insert an integer.
    msg.FormatMessage("%1 and %2!d!", "one", 2);
    EXPECT_EQ(S(msg), "one and 2");
}

TEST(CString, LoadsFromTheStringTable)
{
    CString s;
    EXPECT_TRUE(s.LoadString(IDS_TEST_HELLO));
    EXPECT_EQ(S(s), "Hello");
    // String resources are stored in blocks of 16, numbered id / 16 + 1. Id 1 lies in block 1 and
    // id 17 in block 2, so this load has to pick another block.
    EXPECT_TRUE(s.LoadString(IDS_TEST_BLOCK2));
    EXPECT_EQ(S(s), "Second block");
    EXPECT_TRUE(s.LoadString(AFX_IDS_IDLEMESSAGE));
    EXPECT_EQ(S(s), "Ready");

    // Longer than 255 characters: the whole text, not a truncated buffer.
    EXPECT_TRUE(s.LoadString(IDS_TEST_LONG));
    // The assertion stops the test before s[299], the last character of a 300-character string, is
    // read.
    ASSERT_EQ(s.GetLength(), 300);
    EXPECT_EQ(s[299], '9');

    // Missing id: FALSE and the string unchanged.
    s = "keep";
    // Id 16 shares block 2 with the existing id 17, so the block is found and its empty entry must
    // count as missing.
    EXPECT_FALSE(s.LoadString(IDS_TEST_MISSING));
    EXPECT_EQ(S(s), "keep");
    EXPECT_FALSE(s.LoadString(4000));

    // Constructing from a resource id and formatting from one.
    CString fromId(MAKEINTRESOURCE(IDS_TEST_HELLO));
    EXPECT_EQ(S(fromId), "Hello");
    CString f;
    f.Format(IDS_TEST_FORMAT, 3, "seven");
    EXPECT_EQ(S(f), "Value 3 of seven");

    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandle(NULL));
}

TEST(CString, ExtractsSubStrings)
{
    CString prompt;
    ASSERT_TRUE(prompt.LoadString(IDS_TEST_PROMPT));
    struct Case
    {
        LPCSTR full;
        // Zero-based. Indexes up to the number of separators exist, even when the piece is empty:
        // "a,,c" has two commas, so 0 to 2 are found, while one newline makes index 2 fail.
        int index;
        char sep;
        BOOL ok;
        LPCSTR expected;
    } cases[] = {
        {"Open a file\nOpen", 0, '\n', TRUE, "Open a file"},
        {"Open a file\nOpen", 1, '\n', TRUE, "Open"},
        {"Open a file\nOpen", 2, '\n', FALSE, ""},
        {"no separator", 0, '\n', TRUE, "no separator"},
        {"a,,c", 1, ',', TRUE, ""},
        {"a,,c", 2, ',', TRUE, "c"},
        {"", 0, '\n', TRUE, ""},
        {"trailing\n", 1, '\n', TRUE, ""},
    };
    for (const Case& c : cases)
    {
        // Starts non-empty, so a failed extraction is seen to clear the output as well as return
        // FALSE.
        CString out("junk");
        EXPECT_EQ(AfxExtractSubString(out, c.full, c.index, c.sep), c.ok) << c.full << " " << c.index;
        EXPECT_EQ(S(out), c.expected) << c.full << " " << c.index;
    }
    CString tip;
    // The separator defaults to a newline, so item 1 is the text after the first one.
    EXPECT_TRUE(AfxExtractSubString(tip, prompt, 1));
    EXPECT_EQ(S(tip), "Open");
    EXPECT_FALSE(AfxExtractSubString(tip, NULL, 0));
}

TEST(CString, ComparesAndSearches)
{
    CString a("Alpha"), b("alpha"), c("Beta");
    // Compare goes by character code, where 'A' (65) comes before 'a' (97).
    EXPECT_LT(a.Compare(b), 0);
    EXPECT_EQ(a.CompareNoCase(b), 0);
    EXPECT_LT(a.CompareNoCase(c), 0);
    EXPECT_EQ(a.Collate("Alpha"), 0);
    EXPECT_LT(a.Collate("Beta"), 0);
    EXPECT_GT(c.Collate("Alpha"), 0);
    EXPECT_EQ(a.CollateNoCase("ALPHA"), 0);
    EXPECT_TRUE(a == "Alpha");
    EXPECT_TRUE("Alpha" == a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < c);
    EXPECT_TRUE(c > "Alpha");
    EXPECT_TRUE(a <= a && a >= a);
    EXPECT_FALSE(CString("a", 1) == CString("a\0b", 3));  // embedded NUL counts in length

    CString s("one two one");
    EXPECT_EQ(s.Find('o'), 0);
    // The result counts from the start of the string, not from the start index: skipping the 'o'
    // at 0, the next is in "two" at 6.
    EXPECT_EQ(s.Find('o', 1), 6);
    // A start beyond the end or below zero finds nothing rather than being clamped.
    EXPECT_EQ(s.Find('o', 100), -1);
    EXPECT_EQ(s.Find('o', -1), -1);
    EXPECT_EQ(s.Find("one", 1), 8);
    EXPECT_EQ(s.Find("zzz"), -1);
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.ReverseFind('o'), 8);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    // The earliest position in the string wins, whatever the order of the set: 't' is at 4 and 'w'
    // at 5.
    EXPECT_EQ(s.FindOneOf("wt"), 4);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);

    // Out-of-range arguments are clamped here, not rejected: Mid(-2, 3) starts at 0 and still
    // takes three characters, Mid(8, 99) stops at the end, and Left(-1) is empty.
    struct Slice
    {
        LPCSTR what;
        CString got;
        LPCSTR expected;
    } slices[] = {
        {"Left(3)", s.Left(3), "one"},
        {"Left(-1)", s.Left(-1), ""},
        {"Left(99)", s.Left(99), "one two one"},
        {"Mid(4)", s.Mid(4), "two one"},
        {"Mid(4,3)", s.Mid(4, 3), "two"},
        {"Mid(-2,3)", s.Mid(-2, 3), "one"},
        {"Mid(99)", s.Mid(99), ""},
        {"Mid(8,99)", s.Mid(8, 99), "one"},
        {"Right(3)", s.Right(3), "one"},
        {"Right(99)", s.Right(99), "one two one"},
        {"Right(-5)", s.Right(-5), ""},
        {"SpanIncluding", CString("aabbcx").SpanIncluding("ab"), "aabb"},
        {"SpanExcluding", CString("key=value").SpanExcluding("=;"), "key"},
    };
    for (const Slice& sl : slices)
        EXPECT_EQ(S(sl.got), sl.expected) << sl.what;
}

TEST(CString, Edits)
{
    CString s("  \tpadded text \r\n");
    s.Trim();
    EXPECT_EQ(S(s), "padded text");
    s = "xxabcxx";
    s.TrimLeft('x');
    EXPECT_EQ(S(s), "abcxx");
    s.TrimRight("x");
    EXPECT_EQ(S(s), "abc");
    s = "--a--";
    s.Trim("-");
    EXPECT_EQ(S(s), "a");

    s = "a.b.c";
    EXPECT_EQ(s.Replace('.', '/'), 2);
    EXPECT_EQ(S(s), "a/b/c");
    // The return value counts replacements, not characters: the text grows from 5 to 7 characters
    // and the result is still 2.
    EXPECT_EQ(s.Replace("/", "::"), 2);
    EXPECT_EQ(S(s), "a::b::c");
    EXPECT_EQ(s.Replace("::", ""), 2);
    EXPECT_EQ(S(s), "abc");
    // An empty pattern is defined to match nothing, so the text stays as it is.
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Remove('b'), 1);
    EXPECT_EQ(S(s), "ac");
    EXPECT_EQ(s.Insert(1, 'b'), 3);
    EXPECT_EQ(S(s), "abc");
    // Insert returns the new length. Position 99 appends (3 + 2 = 5), and -3 below is taken as the
    // front (5 + 1 = 6).
    EXPECT_EQ(s.Insert(99, "de"), 5);
    EXPECT_EQ(S(s), "abcde");
    EXPECT_EQ(s.Insert(-3, ">"), 6);
    EXPECT_EQ(S(s), ">abcde");
    // Delete returns the length that is left: 5 without the ">", then 3 once "de" is cut despite
    // the count of 99. A start past the end removes nothing.
    EXPECT_EQ(s.Delete(0), 5);
    EXPECT_EQ(s.Delete(3, 99), 3);
    EXPECT_EQ(S(s), "abc");
    EXPECT_EQ(s.Delete(5, 1), 3);

    s = "MiXed";
    // These calls change s in place, so each works on the result of the one before.
    EXPECT_EQ(S(s.MakeUpper()), "MIXED");
    EXPECT_EQ(S(s.MakeLower()), "mixed");
    EXPECT_EQ(S(s.MakeReverse()), "dexim");

    s = "self";
    // Growing the buffer may move it, so the source characters must stay readable until they have
    // been copied.
    s += s;
    EXPECT_EQ(S(s), "selfself");
    s = s.Mid(4);
    EXPECT_EQ(S(s), "self");
    s = (LPCSTR)s + 1;  // assignment from its own buffer
    EXPECT_EQ(S(s), "elf");

    CString t = CString("a") + "b" + 'c' + CString("d");
    EXPECT_EQ(S(t), "abcd");
    EXPECT_EQ(S('x' + t), "xabcd");
    EXPECT_EQ(S("<" + t), "<abcd");

    CString tokens("a, b;;c");
    int pos = 0;
    std::string joined;
    // Tokenize advances pos and sets it to -1 when no token is left, so pos is tested before tok
    // is used. Neighbouring separators give no empty tokens: "a, b;;c" has three.
    for (CString tok = tokens.Tokenize(",; ", pos); pos != -1; tok = tokens.Tokenize(",; ", pos))
        joined += S(tok) + "|";
    EXPECT_EQ(joined, "a|b|c|");

    CString rep('-', 4);
    EXPECT_EQ(S(rep), "----");
}

TEST(CString, BufferAccess)
{
    CString s;
    // The length is not tracked while p is being written to; ReleaseBuffer() recomputes it from
    // the terminating NUL.
    LPSTR p = s.GetBuffer(10);
    strcpy(p, "hello");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(S(s), "hello");

    // This sets the length at once and keeps the leading "hel", so changing p[0] gives "jel".
    p = s.GetBufferSetLength(3);
    EXPECT_EQ(s.GetLength(), 3);
    p[0] = 'j';
    s.ReleaseBuffer(3);
    EXPECT_EQ(S(s), "jel");

    // A copy does not share the buffer.
    CString copy(s);
    s.SetAt(0, 'x');
    EXPECT_EQ(S(copy), "jel");
    EXPECT_EQ(S(s), "xel");

    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ((LPCSTR)s, "");
    CString fromNull((LPCSTR)NULL);
    EXPECT_TRUE(fromNull.IsEmpty());

    CString w(L"wide");
    EXPECT_EQ(S(w), "wide");

    // Empty() left s without characters, so even index 0 is out of range for writing.
    EXPECT_EQ(InvalidArgThrown([&] { s.SetAt(0, 'a'); }), 1);
    EXPECT_EQ(InvalidArgThrown([&] { copy.GetAt(-1); }), 1);
    EXPECT_EQ(InvalidArgThrown([&] { copy.GetAt(4); }), 1);
    // copy holds "jel", so index 3 is the terminating NUL: readable, while 4 throws.
    EXPECT_EQ(copy.GetAt(3), '\0');
    EXPECT_EQ(InvalidArgThrown([&] { copy.GetBuffer(-1); }), 1);
}

TEST(Geometry, PointSizeRectArithmetic)
{
    CPoint pt(3, 4);
    CSize sz(10, 20);
    EXPECT_EQ(pt + sz, CPoint(13, 24));
    EXPECT_EQ(pt - sz, CPoint(-7, -16));
    // The difference of two points is a size, whereas a point minus a size stays a point.
    EXPECT_EQ(CPoint(5, 5) - CPoint(2, 3), CSize(3, 2));
    EXPECT_EQ(-pt, CPoint(-3, -4));
    pt += CPoint(1, 1);
    EXPECT_EQ(pt, CPoint(4, 5));
    pt.Offset(-4, -5);
    EXPECT_EQ(pt, CPoint(0, 0));
    // Each half is sign-extended: -2 is packed as 0xFFFE and must not come back as 65534.
    EXPECT_EQ(CPoint(MAKELPARAM(-2, 7)), CPoint(-2, 7));
    EXPECT_EQ(sz + CSize(1, 2), CSize(11, 22));
    EXPECT_EQ(-sz, CSize(-10, -20));

    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.Size(), CSize(100, 50));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(110, 70));
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    // The left and top edges belong to the rectangle; the right edge (110) and the bottom edge
    // (70) do not.
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(50, 70)));
    // TopLeft() returns a reference into r, so this moves one corner and leaves the other at (110,
    // 70).
    r.TopLeft() = CPoint(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 110, 70));

    struct Case
    {
        LPCSTR what;
        // Methods that work in place are called in a lambda that returns the changed local.
        // DeflateRect with (1, 2, 3, 4) insets each side by its own amount: 10+1, 10+2, 20-3,
        // 20-4. In "UnionEmpty" the empty operand is ignored, or the result would start at (0, 0).
        CRect got;
        CRect expected;
    } cases[] = {
        {"Inflate", [] { CRect a(10, 10, 20, 20); a.InflateRect(2, 3); return a; }(), CRect(8, 7, 22, 23)},
        {"Inflate4", [] { CRect a(10, 10, 20, 20); a.InflateRect(1, 2, 3, 4); return a; }(), CRect(9, 8, 23, 24)},
        {"Deflate", [] { CRect a(10, 10, 20, 20); a.DeflateRect(2, 3); return a; }(), CRect(12, 13, 18, 17)},
        {"DeflateRect", [] { CRect a(10, 10, 20, 20); CRect d(1, 2, 3, 4); a.DeflateRect(&d); return a; }(), CRect(11, 12, 17, 16)},
        {"Offset", [] { CRect a(10, 10, 20, 20); a.OffsetRect(-10, 5); return a; }(), CRect(0, 15, 10, 25)},
        {"Normalize", [] { CRect a(20, 30, 10, 5); a.NormalizeRect(); return a; }(), CRect(10, 5, 20, 30)},
        {"Intersect", CRect(0, 0, 10, 10) & CRect(5, 5, 15, 15), CRect(5, 5, 10, 10)},
        {"IntersectNone", CRect(0, 0, 10, 10) & CRect(20, 20, 30, 30), CRect(0, 0, 0, 0)},
        {"Union", CRect(0, 0, 10, 10) | CRect(5, 5, 15, 15), CRect(0, 0, 15, 15)},
        {"UnionEmpty", CRect(0, 0, 0, 0) | CRect(5, 5, 15, 15), CRect(5, 5, 15, 15)},
        {"PlusPoint", CRect(0, 0, 10, 10) + CPoint(3, 4), CRect(3, 4, 13, 14)},
        {"MinusSize", CRect(0, 0, 10, 10) - CSize(3, 4), CRect(-3, -4, 7, 6)},
        {"MoveToXY", [] { CRect a(10, 10, 20, 30); a.MoveToXY(0, 1); return a; }(), CRect(0, 1, 10, 21)},
        {"PointSize", CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6)},
        {"MulDiv", CRect(2, 4, 6, 8).MulDiv(3, 2), CRect(3, 6, 9, 12)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.got == c.expected) << c.what << ": " << c.got.left << "," << c.got.top << "," << c.got.right
                                         << "," << c.got.bottom;

    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    // Zero width is enough to be empty; null needs all four coordinates to be zero.
    EXPECT_FALSE(CRect(5, 5, 5, 10).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());
    CRect e(1, 2, 3, 4);
    e.SetRectEmpty();
    EXPECT_TRUE(e.IsRectNull());

    // Works where the API takes LPRECT/LPCRECT.
    CRect a(0, 0, 4, 4), b(2, 2, 6, 6), out;
    EXPECT_TRUE(::IntersectRect(out, a, b));
    EXPECT_EQ(out, CRect(2, 2, 4, 4));
    RECT raw = a;
    EXPECT_EQ(raw.right, 4);
}
