// Core of the MFC-compatible layer: basic types, CString, CPoint/CSize/CRect,
// CObject and run-time classes, exceptions, files and archives.
#pragma once

#ifndef _AFX_CORE_H_
#define _AFX_CORE_H_

#include <winsock2.h>
#include <windows.h>
#include <tchar.h>
#include <stdarg.h>
#include <stddef.h>
#include <string.h>
#include <new>
#include <utility>

// Note: CString is not trivially copyable; passing one straight to a variadic
// function (Format, printf) passes a reference to a copy, not the characters.
// Always pass (LPCTSTR)str or str.GetString().

// ---------------------------------------------------------------------------
// Basic macros
// ---------------------------------------------------------------------------

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif
#ifndef AFX_CDECL
#define AFX_CDECL __cdecl
#endif
#ifndef AFX_STATIC
#define AFX_STATIC static
#endif
#ifndef AFX_STATIC_DATA
#define AFX_STATIC_DATA static
#endif
#ifndef AFX_DATA
#define AFX_DATA
#endif
#ifndef AFX_CORE_DATA
#define AFX_CORE_DATA
#endif
#ifndef AFX_NOVTABLE
#define AFX_NOVTABLE
#endif
#ifndef AFX_NOINLINE
// GCC-style attribute syntax, so this definition suits GCC and Clang; a compiler that spells it
// differently needs AFX_NOINLINE defined before this header, which the #ifndef permits.
#define AFX_NOINLINE __attribute__((noinline))
#endif
#ifndef AFX_EXT_CLASS
#define AFX_EXT_CLASS
#endif
#ifndef AFX_EXT_API
#define AFX_EXT_API
#endif
#ifndef AFX_EXT_DATA
#define AFX_EXT_DATA
#endif

#ifndef UNUSED
#define UNUSED(x) ((void)(x))
#endif
#ifndef UNUSED_ALWAYS
#define UNUSED_ALWAYS(x) ((void)(x))
#endif

#ifndef DEBUG_NEW
// Plain new with no file or line recorded, so sources that redirect new to DEBUG_NEW in the usual
// MFC way still build and allocate as usual.
#define DEBUG_NEW new
#endif

void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine);

#ifdef _DEBUG
// In a debug build the condition is evaluated exactly once, and the failing file and line are
// those of the place where the macro is written.
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define DEBUG_ONLY(f) (f)
#else
// sizeof does not evaluate its operand: the condition must still compile, and variables used only
// in it count as used, but nothing in it runs. An ASSERT(Open()) would therefore not open anything
// in a release build; a call whose effect is needed belongs in VERIFY.
#define ASSERT(f) ((void)sizeof(!(f)))
// Unlike ASSERT, the expression still runs in a release build; only its result is dropped.
#define VERIFY(f) ((void)(f))
// The argument vanishes before it is compiled, so a release build accepts names here that exist
// only under _DEBUG.
#define DEBUG_ONLY(f) ((void)0)
#endif
// This macro and the three after it check nothing in either build: AssertValid is not called, and
// a null pointer or an object of the wrong class passes. Code that needs such a check at run time
// has to use one of the ENSURE macros or its own test.
#define ASSERT_VALID(pOb) ((void)sizeof(pOb))
#define ASSERT_POINTER(p, type) ((void)sizeof(p))
#define ASSERT_NULL_OR_POINTER(p, type) ((void)sizeof(p))
#define ASSERT_KINDOF(class_name, object) ((void)sizeof(object))

inline void OrvTraceNoop(...) {}
// The arguments are discarded unseen, so they are neither compiled nor evaluated. TRACE1 to TRACE3
// keep theirs inside sizeof, which makes them compile but still not run.
#define TRACE(...) ((void)0)
#define TRACE0(sz) ((void)0)
#define TRACE1(sz, p1) ((void)sizeof(p1))
#define TRACE2(sz, p1, p2) ((void)sizeof(p1), (void)sizeof(p2))
#define TRACE3(sz, p1, p2, p3) ((void)sizeof(p1), (void)sizeof(p2), (void)sizeof(p3))

// Argument checks that throw CInvalidArgException.
#define ENSURE_THROW(cond, exception) do { if (!(cond)) { exception; } } while (0)
// Not tied to _DEBUG: the condition is evaluated and can throw in every build. Being wrapped in
// do/while(0), it needs a semicolon after it and works as a single statement under an unbraced if.
#define ENSURE(cond) ENSURE_THROW(cond, ::AfxThrowInvalidArgException())
#define ENSURE_ARG(cond) ENSURE_THROW(cond, ::AfxThrowInvalidArgException())
#define ENSURE_VALID(pOb) ENSURE((pOb) != NULL)

// Only a null test, not a probe of the memory. NULL with 0 bytes passes, NULL with 4 bytes fails,
// and a dangling non-null pointer passes with any size; the third argument is ignored.
inline BOOL AfxIsValidAddress(const void* p, UINT_PTR nBytes, BOOL = TRUE) { return p != NULL || nBytes == 0; }
inline BOOL AfxIsValidString(LPCSTR psz, int = -1) { return psz != NULL; }
inline BOOL AfxIsValidString(LPCWSTR psz, int = -1) { return psz != NULL; }

// Iteration positions of lists and maps.
struct __POSITION {};
// A pointer to an empty struct: callers can hold it, compare it and test it for NULL, but it does
// not convert implicitly to a node or element pointer.
typedef __POSITION* POSITION;
// A marker distinct from NULL, so that "before the first element" can be told apart from "no
// position". It is not an address and must not be dereferenced.
#define BEFORE_START_POSITION ((POSITION)-1L)

class CObject;
class CRuntimeClass;
class CArchive;
class CDumpContext;
class CFile;
class CDocument;
class CString;

// ---------------------------------------------------------------------------
// Resource handles (module state)
// ---------------------------------------------------------------------------

HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
HINSTANCE AFXAPI AfxGetInstanceHandle();
void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance);
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

// ---------------------------------------------------------------------------
// Exceptions (thrown as heap pointers; the catcher calls Delete())
// ---------------------------------------------------------------------------

[[noreturn]] void AFXAPI AfxThrowMemoryException();
// [[noreturn]] on these helpers lets a function with a result end in such a call without a return
// statement, as CMemFile::Duplicate does below. An implementation that came back would be
// undefined behaviour.
[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] void AFXAPI AfxThrowInvalidArgException();
// cause is one of the CArchiveException enumerators; those of CFileException have other numbers
// under the same names.
[[noreturn]] void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);
// lOsError is the system error code behind the failure; the default of -1 stands for none given.
[[noreturn]] void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);
[[noreturn]] void AFXAPI AfxThrowOleException(LONG sc);
[[noreturn]] void AFXAPI AfxThrowResourceException();
[[noreturn]] void AFXAPI AfxThrowUserException();

// ---------------------------------------------------------------------------
// CString (ANSI/MBCS). sizeof(CString) == sizeof(char*); pass (LPCTSTR)str
// to variadic functions.
// ---------------------------------------------------------------------------

struct CStringData
{
    int nDataLength;   // characters in use, without terminator
    int nAllocLength;  // capacity without terminator; 0 for the shared empty string
    // The characters begin right behind this header in the same block. With two 4-byte ints, a
    // capacity of 10 needs at least 8 + 10 + 1 = 19 bytes, the last for the terminator.
    char* data() { return reinterpret_cast<char*>(this + 1); }
};

// A string is one pointer to its characters, with the length and capacity in a CStringData
// directly in front of them. Length queries therefore read a stored number instead of scanning for
// the terminator, and each method that changes the text has to keep that number in step. The
// comparison operators and formatting build on the same const char* view.
class CString
{
public:
    typedef char XCHAR;
    typedef char YCHAR;
    typedef char* PXSTR;
    typedef const char* PCXSTR;

    CString();
    CString(const CString& stringSrc);
    CString(CString&& stringSrc) noexcept;
    CString(LPCSTR lpsz);                 // a MAKEINTRESOURCE value loads the string resource
    CString(LPCSTR lpch, int nLength);
    CString(const unsigned char* psz);
    CString(LPCWSTR lpsz);
    CString(char ch, int nRepeat = 1);
    ~CString();

    CString& operator=(const CString& stringSrc);
    CString& operator=(CString&& stringSrc) noexcept;
    CString& operator=(LPCSTR lpsz);
    CString& operator=(LPCWSTR lpsz);
    CString& operator=(const unsigned char* psz);
    CString& operator=(char ch);

    CString& operator+=(const CString& string);
    CString& operator+=(LPCSTR lpsz);
    CString& operator+=(char ch);

    // Attributes and element access
    int GetLength() const { return GetData()->nDataLength; }
    int GetAllocLength() const { return GetData()->nAllocLength; }
    BOOL IsEmpty() const { return GetData()->nDataLength == 0; }
    void Empty();
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    // Returns a copy of the character, so s[0] = 'x' does not compile; use SetAt to change one.
    char operator[](int nIndex) const { return GetAt(nIndex); }
    // Hands out the internal pointer without copying. It is good only until the string is next
    // changed or destroyed, so the pointer of a temporary such as (LPCSTR)(a + b) must not be kept
    // past the full expression.
    operator LPCSTR() const { return m_pszData; }
    LPCSTR GetString() const { return m_pszData; }
    void SetString(LPCSTR psz);
    void SetString(LPCSTR psz, int nLength);
    void Append(LPCSTR psz);
    void Append(LPCSTR psz, int nLength);
    void Append(const CString& str);
    void AppendChar(char ch);
    void Truncate(int nNewLength);

    // Comparison
    int Compare(LPCSTR lpsz) const;
    int CompareNoCase(LPCSTR lpsz) const;
    int Collate(LPCSTR lpsz) const;
    int CollateNoCase(LPCSTR lpsz) const;

    // Extraction
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR lpszCharSet) const;
    CString SpanExcluding(LPCSTR lpszCharSet) const;
    // iStart is taken by reference and carries the scan position between calls: start it at 0 and
    // pass the same variable each time. As in MFC, it turns negative once no token is left, which
    // is the loop's end test, since the returned text is then just empty.
    CString Tokenize(LPCSTR pszTokens, int& iStart) const;

    // Conversion and editing
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(LPCSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCSTR pszTargets);
    int Replace(char chOld, char chNew);
    int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
    int Remove(char chRemove);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR pstr);
    int Delete(int nIndex, int nCount = 1);

    // Searching
    int Find(char ch, int nStart = 0) const;
    int Find(LPCSTR lpszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR lpszCharSet) const;

    // Formatting
    void AFX_CDECL Format(LPCSTR lpszFormat, ...);
    void AFX_CDECL Format(UINT nFormatID, ...);
    void FormatV(LPCSTR lpszFormat, va_list argList);
    void AFX_CDECL AppendFormat(LPCSTR lpszFormat, ...);
    void AFX_CDECL AppendFormat(UINT nFormatID, ...);
    void AppendFormatV(LPCSTR lpszFormat, va_list argList);
    void AFX_CDECL FormatMessage(LPCSTR lpszFormat, ...);
    void AFX_CDECL FormatMessage(UINT nFormatID, ...);
    void FormatMessageV(LPCSTR lpszFormat, va_list* pArgList);

    // Resources
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    // Buffer access
    LPSTR GetBuffer(int nMinBufLength);
    LPSTR GetBuffer();
    // Characters written through GetBuffer do not touch the stored length that GetLength and
    // IsEmpty read, so this call has to follow the writing. As in MFC, -1 takes the length from
    // the terminator; pass the count when the text was not terminated or contains NUL bytes.
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength);
    LPSTR GetBufferSetLength(int nNewLength);
    void FreeExtra();
    void Preallocate(int nLength);
    // Merely GetBuffer under another name: no lock is recorded, and UnlockBuffer does nothing.
    // Code that changes the text length through this pointer still has to call ReleaseBuffer.
    LPSTR LockBuffer() { return GetBuffer(); }
    void UnlockBuffer() {}

    // OEM conversion
    void AnsiToOem();
    void OemToAnsi();

    // Accepts NULL and gives 0 for it, where strlen alone would be undefined. "abc" gives 3.
    static int PASCAL StringLength(LPCSTR psz) { return psz ? (int)strlen(psz) : 0; }

private:
    // Steps back one CStringData from the characters to their header. This works only while
    // m_pszData points just behind such a header, the empty string included, so it must never be
    // set to NULL or to a foreign buffer. The result is writable even from a const method.
    CStringData* GetData() const { return reinterpret_cast<CStringData*>(m_pszData) - 1; }
    void Reserve(int nLength, bool bKeep);  // private buffer with room for nLength characters
    void SetLength(int nLength);
    void Assign(LPCSTR psz, int nLength);
    void Release();
    void Init();

    // The sole data member. Another member or a virtual function would end the equality of
    // sizeof(CString) with sizeof(char*).
    LPSTR m_pszData;
};

CString AFXAPI operator+(const CString& string1, const CString& string2);
CString AFXAPI operator+(const CString& string, LPCSTR lpsz);
CString AFXAPI operator+(LPCSTR lpsz, const CString& string);
CString AFXAPI operator+(const CString& string, char ch);
CString AFXAPI operator+(char ch, const CString& string);

// Unequal lengths settle the answer without comparing characters. The overloads for plain C
// strings have no stored length for the other side and go straight to Compare.
inline bool operator==(const CString& s1, const CString& s2) { return s1.GetLength() == s2.GetLength() && s1.Compare(s2) == 0; }
inline bool operator==(const CString& s1, LPCSTR s2) { return s1.Compare(s2) == 0; }
inline bool operator==(LPCSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
inline bool operator!=(const CString& s1, const CString& s2) { return !(s1 == s2); }
inline bool operator!=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) != 0; }
inline bool operator!=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
inline bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
inline bool operator<(const CString& s1, LPCSTR s2) { return s1.Compare(s2) < 0; }
// Compare runs from the CString's side, so the sign is mirrored: "abc" < s holds when
// s.Compare("abc") > 0. The same swap appears in each ordering operator whose left operand is a C
// string; equality needs none.
inline bool operator<(LPCSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
inline bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
inline bool operator>(const CString& s1, LPCSTR s2) { return s1.Compare(s2) > 0; }
inline bool operator>(LPCSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
inline bool operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
inline bool operator<=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) <= 0; }
inline bool operator<=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
inline bool operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
inline bool operator>=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) >= 0; }
inline bool operator>=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }

// The iSubString-th field of lpszFullString separated by chSep.
BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep = '\n');

// ---------------------------------------------------------------------------
// CSize, CPoint, CRect
// ---------------------------------------------------------------------------

class CPoint;
class CRect;

// Adds no data and no virtual functions to SIZE, so it has the same layout and can be passed
// wherever Win32 takes a SIZE. CPoint and CRect follow the same pattern, and mixing the three in
// arithmetic decides the result type: offsets keep a point a point, while the difference of two
// points is a size.
class CSize : public tagSIZE
{
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE initSize) { cx = initSize.cx; cy = initSize.cy; }
    CSize(POINT initPt) { cx = initPt.x; cy = initPt.y; }
    // Low word to cx, high word to cy, each sign-extended through short: 0xFFF6000A gives cx = 10
    // and cy = -10. Without the casts to short the high word would become 65526.
    CSize(DWORD dwSize) { cx = (short)LOWORD(dwSize); cy = (short)HIWORD(dwSize); }

    BOOL operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    BOOL operator!=(SIZE size) const { return cx != size.cx || cy != size.cy; }
    void operator+=(SIZE size) { cx += size.cx; cy += size.cy; }
    void operator-=(SIZE size) { cx -= size.cx; cy -= size.cy; }
    void SetSize(int CX, int CY) { cx = CX; cy = CY; }

    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    CPoint operator+(POINT point) const;
    CPoint operator-(POINT point) const;
    // Only declared here because CRect is still incomplete at this point; the body follows after
    // CRect.
    CRect operator+(const RECT* lpRect) const;
    CRect operator-(const RECT* lpRect) const;
};

class CPoint : public tagPOINT
{
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT initPt) { x = initPt.x; y = initPt.y; }
    CPoint(SIZE initSize) { x = initSize.cx; y = initSize.cy; }
    // Unpacks the coordinates of a mouse message. The casts to short keep positions left of or
    // above the origin negative, as happens on a second monitor: 0x0014FFFB gives x = -5, y = 20.
    CPoint(LPARAM dwPoint) { x = (short)LOWORD(dwPoint); y = (short)HIWORD(dwPoint); }

    void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
    void Offset(POINT point) { x += point.x; y += point.y; }
    void Offset(SIZE size) { x += size.cx; y += size.cy; }
    void SetPoint(int X, int Y) { x = X; y = Y; }

    BOOL operator==(POINT point) const { return x == point.x && y == point.y; }
    BOOL operator!=(POINT point) const { return x != point.x || y != point.y; }
    void operator+=(SIZE size) { x += size.cx; y += size.cy; }
    void operator-=(SIZE size) { x -= size.cx; y -= size.cy; }
    void operator+=(POINT point) { x += point.x; y += point.y; }
    void operator-=(POINT point) { x -= point.x; y -= point.y; }

    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The difference of two points is a distance, hence CSize, while subtracting a SIZE gives a
    // CPoint. (10, 8) - (4, 3) is the size (6, 5).
    CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
    CRect operator+(const RECT* lpRect) const;
    CRect operator-(const RECT* lpRect) const;
};

// A RECT with helpers and no data of its own. right and bottom lie just outside the area, which is
// why Width is right - left without adding 1. Nothing keeps the edges ordered: constructors and
// setters store what they are given, and NormalizeRect puts them in order where a caller needs
// that.
class CRect : public tagRECT
{
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& srcRect) { left = srcRect.left; top = srcRect.top; right = srcRect.right; bottom = srcRect.bottom; }
    // Dereferences the pointer at once, so it must not be NULL; the same holds for the other
    // members here that take an LPCRECT and read its edges directly.
    CRect(LPCRECT lpSrcRect) { left = lpSrcRect->left; top = lpSrcRect->top; right = lpSrcRect->right; bottom = lpSrcRect->bottom; }
    CRect(POINT point, SIZE size) { left = point.x; top = point.y; right = point.x + size.cx; bottom = point.y + size.cy; }
    CRect(POINT topLeft, POINT bottomRight) { left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y; }

    // Negative when right is less than left, as after dragging a selection leftwards; call
    // NormalizeRect first if a true extent is needed.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(right - left, bottom - top); }
    // Views left and top in place as a CPoint, so assigning to the result moves that corner of the
    // rectangle and leaves the other. It relies on RECT holding left, top, right, bottom in this
    // order as LONGs, and on CPoint having no data beyond x and y; BottomRight does the same from
    // right.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the fraction towards zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    void SwapLeftRight() { LONG t = left; left = right; right = t; }
    static void PASCAL SwapLeftRight(LPRECT lpRect) { LONG t = lpRect->left; lpRect->left = lpRect->right; lpRect->right = t; }

    // These two conversions let a CRect be passed directly to Win32 calls that take a rectangle
    // pointer, without an ampersand. The pointer refers to this object and not to a copy.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Also true for a rectangle with swapped edges. (5, 5, 5, 5) is empty but not null, since
    // IsRectNull asks for all four edges to be 0.
    BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // The left and top edges count as inside, the right and bottom ones do not: with edges 0 and
    // 10, x = 9 is in and x = 10 is out. Adjacent rectangles thus never both claim a point. A
    // rectangle with swapped edges contains no point.
    BOOL PtInRect(POINT point) const { return point.x >= left && point.x < right && point.y >= top && point.y < bottom; }

    void SetRect(int x1, int y1, int x2, int y2) { left = x1; top = y1; right = x2; bottom = y2; }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    // The cast to RECT selects the plain struct assignment. Assigning through CRect would pick
    // operator= below, which calls CopyRect again, and the two would recurse without end.
    void CopyRect(LPCRECT lpSrcRect) { *static_cast<RECT*>(this) = *lpSrcRect; }
    BOOL EqualRect(LPCRECT lpRect) const { return left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom; }

    // Moves each edge outwards, so the size grows by twice the argument: edges 0 and 10 inflated
    // by 2 become -2 and 12, a width of 14. Negative values shrink, which is how DeflateRect is
    // built, and nothing stops the edges from crossing.
    void InflateRect(int x, int y) { left -= x; top -= y; right += x; bottom += y; }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // Here the argument is four separate margins, one for each side, and not an area.
    void InflateRect(LPCRECT lpRect) { left -= lpRect->left; top -= lpRect->top; right += lpRect->right; bottom += lpRect->bottom; }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(LPCRECT lpRect) { left += lpRect->left; top += lpRect->top; right -= lpRect->right; bottom -= lpRect->bottom; }
    void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }

    void OffsetRect(int x, int y) { left += x; right += x; top += y; bottom += y; }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    // bottom has to be set first because Height() still needs the old top. With top 10, bottom 30
    // and y 100, bottom becomes 120 and then top 100; in the other order Height() would be -70 and
    // bottom would stay at 30. MoveToX follows the same order.
    void MoveToY(int y) { bottom = Height() + y; top = y; }
    void MoveToX(int x) { right = Width() + x; left = x; }
    void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    void MoveToXY(POINT point) { MoveToX(point.x); MoveToY(point.y); }
    // Puts each axis in order independently: (10, 20, 0, 5) becomes (0, 5, 10, 20). An axis
    // already in order is left alone.
    void NormalizeRect()
    {
        LONG t;
        if (left > right) { t = left; left = right; right = t; }
        if (top > bottom) { t = top; top = bottom; bottom = t; }
    }

    // The leading :: reaches the Win32 function instead of this member. Following Win32, the
    // result is FALSE, and this rectangle is set to zeros, when the two do not overlap.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::IntersectRect(this, lpRect1, lpRect2); }
    // Win32 ignores an empty source rectangle, so a union with an empty one gives the other
    // unchanged; the result is FALSE only if both are empty.
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) { return ::SubtractRect(this, lpRectSrc1, lpRectSrc2); }

    // Returns nothing, so assignments of a RECT through this operator cannot be chained.
    void operator=(const RECT& srcRect) { CopyRect(&srcRect); }
    BOOL operator==(const RECT& rect) const { return EqualRect(&rect); }
    BOOL operator!=(const RECT& rect) const { return !EqualRect(&rect); }
    void operator+=(POINT point) { OffsetRect(point.x, point.y); }
    void operator+=(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Adding a rectangle does not move this one: its edges are taken as margins and pushed
    // outwards. Adding a point or a size, in the two operators above, is what shifts it.
    void operator+=(LPCRECT lpRect) { InflateRect(lpRect); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT lpRect) { DeflateRect(lpRect); }
    // Works on a copy of the old value so that the source operand stays separate from the
    // destination, which is this object.
    void operator&=(const RECT& rect) { CRect r(*this); IntersectRect(&r, &rect); }
    void operator|=(const RECT& rect) { CRect r(*this); UnionRect(&r, &rect); }

    CRect operator+(POINT point) const { CRect r(*this); r.OffsetRect(point.x, point.y); return r; }
    CRect operator-(POINT point) const { CRect r(*this); r.OffsetRect(-point.x, -point.y); return r; }
    CRect operator+(SIZE size) const { CRect r(*this); r.OffsetRect(size.cx, size.cy); return r; }
    CRect operator-(SIZE size) const { CRect r(*this); r.OffsetRect(-size.cx, -size.cy); return r; }
    CRect operator+(LPCRECT lpRect) const { CRect r(*this); r.InflateRect(lpRect); return r; }
    CRect operator-(LPCRECT lpRect) const { CRect r(*this); r.DeflateRect(lpRect); return r; }
    CRect operator&(const RECT& rect2) const { CRect r; r.IntersectRect(this, &rect2); return r; }
    CRect operator|(const RECT& rect2) const { CRect r; r.UnionRect(this, &rect2); return r; }
    // Scales the four edges rather than origin and size, so two rectangles that shared an edge
    // still share it afterwards. The Win32 MulDiv uses a 64-bit product and rounds to nearest:
    // with 1/3, an edge at 7 becomes 2 and one at 8 becomes 3. A divisor of 0 makes each edge -1.
    CRect MulDiv(int nMultiplier, int nDivisor) const
    {
        return CRect(::MulDiv(left, nMultiplier, nDivisor), ::MulDiv(top, nMultiplier, nDivisor),
                     ::MulDiv(right, nMultiplier, nDivisor), ::MulDiv(bottom, nMultiplier, nDivisor));
    }
};

inline CPoint CSize::operator+(POINT point) const { return CPoint(cx + point.x, cy + point.y); }
inline CPoint CSize::operator-(POINT point) const { return CPoint(cx - point.x, cy - point.y); }
inline CRect CSize::operator+(const RECT* lpRect) const { return CRect(lpRect) + *this; }
// The rectangle is the one being moved, whatever the order of the operands: size (5, 5) "minus"
// (10, 10, 20, 20) gives (5, 5, 15, 15).
inline CRect CSize::operator-(const RECT* lpRect) const { return CRect(lpRect) - *this; }
inline CRect CPoint::operator+(const RECT* lpRect) const { return CRect(lpRect) + *this; }
inline CRect CPoint::operator-(const RECT* lpRect) const { return CRect(lpRect) - *this; }

// ---------------------------------------------------------------------------
// CObject and run-time classes
// ---------------------------------------------------------------------------

#define VERSIONABLE_SCHEMA (0x80000000)

// The run-time description of one class, held as a static member of it. Type questions are
// answered by comparing the addresses of these records and following m_pBaseClass upwards, which
// is why a class must have exactly one. The list through m_pNextClass is what makes a lookup by
// name possible, and m_pfnCreateObject then makes an object of a class known only by its name.
struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                       // 0xFFFF for classes that cannot be serialized
    CObject* (PASCAL* m_pfnCreateObject)(); // NULL for abstract / dynamic-only classes
    CRuntimeClass* m_pBaseClass;
    // Left NULL by the IMPLEMENT macros; registration through AfxClassInit is where a record joins
    // the list.
    CRuntimeClass* m_pNextClass;          // registered class list
    const void* m_pClassInit;

    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCSTR lpszClassName);

    void Store(CArchive& ar) const;
    static CRuntimeClass* PASCAL Load(CArchive& ar, UINT* pwSchemaNum);
};

void AFXAPI AfxClassInit(CRuntimeClass* pNewClass);

// Exists for its constructor alone: a static object of this type runs AfxClassInit during static
// initialization, before main. Code in the constructor of a static object in another source file
// can run earlier, so it must not count on finding the class by name yet.
struct AFX_CLASSINIT
{
    AFX_CLASSINIT(CRuntimeClass* pNewClass) { AfxClassInit(pNewClass); }
};

// Pastes the bare class name behind "class": RUNTIME_CLASS(CFile) is the address of
// CFile::classCFile. A namespace-qualified name breaks the pasting, and a class without its own
// DECLARE macro does not compile here.
#define RUNTIME_CLASS(class_name) (static_cast<CRuntimeClass*>(&class_name::class##class_name))

// Leaves the access level at public, so members that follow the macro in a class need their own
// private: or protected:.
#define DECLARE_DYNAMIC(class_name) \
public: \
    static CRuntimeClass class##class_name; \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* PASCAL CreateObject();

#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name) \
    friend CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb);

// The initializers are positional and must stay in the order of the fields of CRuntimeClass: name,
// size, schema, factory, base, next, class init. The base is stored as an address, so it does not
// matter which source file is initialized first. The stringized class name is the key for lookups,
// hence renaming a class also changes the name it is found under.
#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
    CRuntimeClass class_name::class##class_name = { \
        #class_name, (int)sizeof(class class_name), (UINT)(wSchema), pfnNew, \
        RUNTIME_CLASS(base_class_name), NULL, NULL }; \
    static AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name)); \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

// The factory uses new class_name without arguments, so the class needs a default constructor and
// must not be abstract.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The generated operator>> passes the expected class to ReadObject and then uses static_cast,
// which verifies nothing itself; the type check therefore rests on ReadObject. wSchema is the
// version number kept in the class record in place of 0xFFFF.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema) \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
    [[maybe_unused]] CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb) \
    { pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name))); return ar; }

// As in MFC, gives NULL when the object is not of the class or one derived from it, so the result
// must be tested. The check uses CRuntimeClass records and not C++ RTTI: a class that lacks a
// DECLARE macro is seen as its nearest base that has one.
#define DYNAMIC_DOWNCAST(class_name, object) \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))
#define STATIC_DOWNCAST(class_name, object) \
    (static_cast<class_name*>(AfxStaticDownCast(RUNTIME_CLASS(class_name), (object))))

// The root that gives classes a virtual destructor, run-time class lookup and serialization.
// Deleting through a CObject* therefore runs the derived destructor. The pure virtual destructor
// makes the class abstract, and copying is deleted, so derived classes are not copyable either
// unless they define it themselves.
class CObject
{
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = 0;

    void* PASCAL operator new(size_t nSize) { return ::operator new(nSize); }
    // A class-level operator new hides the global forms, so placement new has to be declared again
    // or new (p) T would not compile for derived classes.
    void* PASCAL operator new(size_t, void* p) { return p; }
    void PASCAL operator delete(void* p) { ::operator delete(p); }
    // Partner of placement new, called if the constructor throws. It frees nothing because the
    // memory belongs to whoever supplied p.
    void PASCAL operator delete(void*, void*) {}

protected:
    CObject() {}

private:
    CObject(const CObject& objectSrc) = delete;
    void operator=(const CObject& objectSrc) = delete;

public:
    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext& dc) const;

    static CRuntimeClass classCObject;
};

// A body is required although the destructor is pure virtual, because each derived destructor ends
// by calling it; without it the program would not link.
inline CObject::~CObject() {}

CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
CObject* AFXAPI AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject);

// Diagnostic output; written to the debugger only.
class CDumpContext
{
public:
    CDumpContext() {}
    CDumpContext& operator<<(LPCSTR lpsz);
    CDumpContext& operator<<(const CObject* pOb);
    CDumpContext& operator<<(const CObject& ob);
    CDumpContext& operator<<(int n);
    CDumpContext& operator<<(UINT n);
    CDumpContext& operator<<(LONG n);
    CDumpContext& operator<<(DWORD n);
    CDumpContext& operator<<(const void* p);
    CDumpContext& operator<<(double d);
    int GetDepth() const { return 0; }
    void SetDepth(int) {}
    void Flush() {}
};
extern CDumpContext afxDump;

// ---------------------------------------------------------------------------
// Exceptions
// ---------------------------------------------------------------------------

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    virtual ~CException() {}

    void Delete();  // deletes a heap exception; static ones stay
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    // States whether the object came from new. An exception that is a static or local object must
    // be constructed with FALSE, or Delete would free memory that was never allocated.
    BOOL m_bAutoDelete;
};

class CSimpleException : public CException
{
    DECLARE_DYNAMIC(CSimpleException)
public:
    explicit CSimpleException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;
protected:
    // The one thing most simple exceptions override. CNotSupportedException does not, so this text
    // is its message.
    virtual LPCTSTR GetDefaultMessage() const { return "An unsupported operation was attempted."; }
};

class CMemoryException : public CSimpleException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() {}
    explicit CMemoryException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
protected:
    virtual LPCTSTR GetDefaultMessage() const { return "Out of memory."; }
};

class CNotSupportedException : public CSimpleException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() {}
    explicit CNotSupportedException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
};

class CInvalidArgException : public CSimpleException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException() {}
    explicit CInvalidArgException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
protected:
    virtual LPCTSTR GetDefaultMessage() const { return "Encountered an improper argument."; }
};

class CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException() {}
    explicit CResourceException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
protected:
    virtual LPCTSTR GetDefaultMessage() const { return "A required resource was unavailable."; }
};

class CUserException : public CSimpleException
{
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() {}
protected:
    virtual LPCTSTR GetDefaultMessage() const { return "The operation was cancelled."; }
};

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum
    {
        // These values go into m_cause and count up from 0. They are private to this type:
        // endOfFile is 3 here but 14 in CFileException, so a cause can be read only together with
        // the type of the exception.
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema
    };

    explicit CArchiveException(int cause = CArchiveException::none, LPCTSTR lpszArchiveName = NULL)
        : m_cause(cause), m_strFileName(lpszArchiveName) {}
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;

    int m_cause;
    CString m_strFileName;
};

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = CFileException::none, LONG lOsError = -1, LPCTSTR lpszArchiveName = NULL)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;

    static int PASCAL OsErrorToException(LONG lOsError);
    static void PASCAL ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = NULL);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class COleException : public CException
{
    DECLARE_DYNAMIC(COleException)
public:
    COleException() : m_sc(0) {}
    static LONG PASCAL Process(const CException* pAnyException);
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;

    LONG m_sc;  // SCODE
};

// TRY/CATCH on C++ exceptions of heap pointers. An exception caught by CATCH
// or CATCH_ALL is deleted when its handler ends unless THROW_LAST rethrows it;
// a handler that deletes it itself (e->Delete()) is safe too.
struct AFX_EXCEPTION_LINK
{
    CException* m_pException = nullptr;  // owned: the caught exception, deleted with this link unless rethrown
    AFX_EXCEPTION_LINK* m_pLinkPrev;
    AFX_EXCEPTION_LINK();
    ~AFX_EXCEPTION_LINK();
    AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
    void operator=(const AFX_EXCEPTION_LINK&) = delete;
};

// Opens two blocks: the outer one holds the link, the inner one is the try. The link thereby stays
// in scope for the handlers, and its destructor runs however the handler is left, be it by falling
// through, returning or throwing. END_CATCH, END_CATCH_ALL and END_TRY close both blocks, so each
// TRY needs one of them.
#define TRY { AFX_EXCEPTION_LINK _afxExceptionLink; try {
// Catches pointers, which means it also takes classes derived from the named one. Handlers are
// tried in order, so a derived exception has to come before its base in a chain of AND_CATCH. An
// exception thrown by value is not matched.
#define CATCH(class, e) } catch (class* e) { _afxExceptionLink.m_pException = e;
#define AND_CATCH(class, e) } catch (class* e) { _afxExceptionLink.m_pException = e;
#define END_CATCH } }
#define CATCH_ALL(e) } catch (CException* e) { _afxExceptionLink.m_pException = e;
#define AND_CATCH_ALL(e) } catch (CException* e) { _afxExceptionLink.m_pException = e;
#define END_CATCH_ALL } }
// Ends a TRY that has no handler of its own: a CException is caught, deleted by the link and
// otherwise ignored. Exceptions of other types, such as a thrown int, pass through.
#define END_TRY } catch (CException* e) { _afxExceptionLink.m_pException = e; } }
#define THROW(e) throw e
// The link must let go of the exception before the rethrow. Otherwise its destructor would delete
// the object during unwinding while the same pointer is on its way to the next handler. Usable
// only inside a handler, where both the link and a current exception exist.
#define THROW_LAST() do { _afxExceptionLink.m_pException = nullptr; throw; } while (0)
#define DELETE_EXCEPTION(e) do { if (e) { (e)->Delete(); } } while (0)
#define NO_CPP_EXCEPTION(expr)

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags
    {
        // The access modes are a two-bit field and not independent flags. modeRead is 0, so flags
        // & modeRead can never be true; compare flags & 3 instead. For example, 0x42 is
        // modeReadWrite with shareDenyNone.
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        // The share modes also form one field, selected by the mask 0x70: shareDenyRead (0x30) has
        // the bits of both shareExclusive and shareDenyWrite. Combine a single one of them with an
        // access mode.
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        // Has a meaning together with modeCreate: an existing file is then opened with its
        // contents kept instead of being cut to zero length.
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
        osNoBuffer = 0x10000,
        osWriteThrough = 0x20000,
        osRandomAccess = 0x40000,
        osSequentialScan = 0x80000
    };
    // Bits that can be combined, matching the Win32 file attributes except for normal, which is 0
    // here and 0x80 in Win32.
    enum Attribute { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08, directory = 0x10, archive = 0x20 };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    static const HANDLE hFileNull;

    CFile();
    explicit CFile(HANDLE hFile);
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    virtual ~CFile();

    HANDLE m_hFile;
    // Lends the handle for direct Win32 calls. Closing it there would leave m_hFile naming a
    // closed handle.
    operator HANDLE() const { return m_hFile; }

    virtual ULONGLONG GetPosition() const;
    virtual CString GetFileName() const;
    virtual CString GetFilePath() const { return m_strFileName; }
    // Changes only the remembered name; the file on disk is neither renamed nor reopened.
    virtual void SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);

    static void PASCAL Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static void PASCAL Remove(LPCTSTR lpszFileName);

    // Returns the resulting position, which equals the file length, and moves the file position
    // there. Because Seek is virtual, this works for memory files too.
    ULONGLONG SeekToEnd() { return Seek(0, CFile::end); }
    void SeekToBegin() { Seek(0, CFile::begin); }

    virtual CFile* Duplicate() const;
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetLength() const;
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void LockRange(ULONGLONG dwPos, ULONGLONG dwCount);
    virtual void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount);
    virtual void Abort();
    virtual void Flush();
    virtual void Close();

protected:
    BOOL m_bCloseOnDelete;
    CString m_strFileName;
};

// A file in a memory block (malloc'ed; Detach hands it to the caller, who frees it with free()).
class CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    virtual ~CMemFile();

    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    BYTE* Detach();

    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void Abort();
    virtual void Flush();
    virtual void Close();
    // Locks make no sense for private memory, so code written against CFile that locks ranges gets
    // an exception when handed a CMemFile. Duplicate is refused in the same way.
    virtual void LockRange(ULONGLONG, ULONGLONG) { AfxThrowNotSupportedException(); }
    virtual void UnlockRange(ULONGLONG, ULONGLONG) { AfxThrowNotSupportedException(); }
    virtual CFile* Duplicate() const { AfxThrowNotSupportedException(); }

protected:
    // Alloc, Realloc and Free form a set that must agree on the kind of memory. A derived class
    // that replaces one replaces all three, as CSharedFile does for global memory; otherwise a
    // block would be released by an allocator that did not make it.
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual BYTE* Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);
    virtual void GrowFile(SIZE_T dwNewLen);

    SIZE_T m_nGrowBytes;
    SIZE_T m_nPosition;
    // Bytes allocated, as opposed to m_nFileSize, the bytes that are contents. Keeping them apart
    // lets the file grow in steps without reallocating on each write.
    SIZE_T m_nBufferSize;
    SIZE_T m_nFileSize;
    BYTE* m_lpBuffer;
    BOOL m_bAutoDelete;
};

// A memory file in global memory (clipboard and OLE data).
class CSharedFile : public CMemFile
{
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    virtual ~CSharedFile();

    // Hides CMemFile::Detach and does not override it, as that one is not virtual and returns a
    // BYTE*. Which of them runs depends on the static type, so call it on a CSharedFile and not
    // through a base pointer.
    HGLOBAL Detach();
    // Reads or writes an existing block; the handle stays the caller's to free.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);
    virtual void Close();

protected:
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);

    UINT m_nAllocFlags;
    HGLOBAL m_hGlobalMemory;
    BOOL m_bAllowGrow;
};

// ---------------------------------------------------------------------------
// CArchive
// ---------------------------------------------------------------------------

struct CArchiveMaps;

// Moves typed values between a CFile and memory through one buffer. An archive works in a single
// direction fixed at construction, and the same three buffer pointers serve both: a store appends
// at m_lpBufCur and flushes when the room runs out, a load reads there and refills. Values carry
// no type tag, so they must be extracted in the order and with the types used for insertion.
class CArchive
{
public:
    // store is 0 and has no bit of its own, so the direction is read from the load bit alone; the
    // other two values are options to be added with |.
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };
    enum SchemaMapReservedRefs { objTypeArrayRef = 1 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    ~CArchive();

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    // Always FALSE: WriteValue and ReadValue copy bytes in the machine's own order, whether or not
    // bNoByteSwap is given.
    BOOL IsByteSwapping() const { return FALSE; }
    // When loading, equal pointers mean that all buffered bytes have been consumed, though the
    // file may hold more. When storing, the same equality means that the buffer has no room left.
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    CDocument* m_pDocument;  // kept: the document that serializes through this archive (its local), which outlives it
    BOOL m_bForceFlat;
    CString m_strFileName;

    // Raw bytes. Read reads exactly nMax bytes or throws endOfFile.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    void Close();
    void Abort();

    // Text lines.
    void WriteString(LPCTSTR lpsz);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    BOOL ReadString(CString& rString);

    // Objects and classes.
    CObject* ReadObject(const CRuntimeClass* pClass);
    void WriteObject(const CObject* pOb);
    void MapObject(const CObject* pOb);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL, DWORD* pObTag = NULL);
    void SerializeClass(const CRuntimeClass* pClassRef);

    // Counts: 16 bits below 0xFFFF, else 0xFFFF and 32 bits.
    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    // Insertion
    CArchive& operator<<(BYTE by) { return WriteValue(by); }
    CArchive& operator<<(WORD w) { return WriteValue(w); }
    CArchive& operator<<(LONG l) { return WriteValue(l); }
    CArchive& operator<<(DWORD dw) { return WriteValue(dw); }
    CArchive& operator<<(float f) { return WriteValue(f); }
    CArchive& operator<<(double d) { return WriteValue(d); }
    CArchive& operator<<(LONGLONG dwdw) { return WriteValue(dwdw); }
    CArchive& operator<<(ULONGLONG dwdw) { return WriteValue(dwdw); }
    // Goes through LONG so that the stored size is fixed at 4 bytes; extraction into an int reads
    // the same 4 bytes back.
    CArchive& operator<<(int i) { return WriteValue((LONG)i); }
    CArchive& operator<<(short w) { return WriteValue((WORD)w); }
    CArchive& operator<<(char ch) { return WriteValue((BYTE)ch); }
    CArchive& operator<<(signed char ch) { return WriteValue((BYTE)ch); }
    CArchive& operator<<(wchar_t ch) { return WriteValue((WORD)ch); }
    // Stored as the same 32 bits in a LONG: 4000000000 is written as -294967296, and the cast on
    // extraction restores it.
    CArchive& operator<<(unsigned u) { return WriteValue((LONG)u); }
    // One byte, 1 or 0, independent of the size of bool. Extraction takes any nonzero byte as
    // true.
    CArchive& operator<<(bool b) { return WriteValue((BYTE)(b ? 1 : 0)); }
    CArchive& operator<<(LPCSTR lpsz);  // as a CString

    // Extraction
    CArchive& operator>>(BYTE& by) { return ReadValue(by); }
    CArchive& operator>>(WORD& w) { return ReadValue(w); }
    CArchive& operator>>(LONG& l) { return ReadValue(l); }
    CArchive& operator>>(DWORD& dw) { return ReadValue(dw); }
    CArchive& operator>>(float& f) { return ReadValue(f); }
    CArchive& operator>>(double& d) { return ReadValue(d); }
    CArchive& operator>>(LONGLONG& dwdw) { return ReadValue(dwdw); }
    CArchive& operator>>(ULONGLONG& dwdw) { return ReadValue(dwdw); }
    // Reads into a temporary of the stored width and converts afterwards. If the read throws, the
    // caller's variable keeps its old value.
    CArchive& operator>>(int& i) { LONG l; ReadValue(l); i = (int)l; return *this; }
    CArchive& operator>>(short& w) { WORD v; ReadValue(v); w = (short)v; return *this; }
    CArchive& operator>>(char& ch) { BYTE v; ReadValue(v); ch = (char)v; return *this; }
    CArchive& operator>>(signed char& ch) { BYTE v; ReadValue(v); ch = (signed char)v; return *this; }
    CArchive& operator>>(wchar_t& ch) { WORD v; ReadValue(v); ch = (wchar_t)v; return *this; }
    CArchive& operator>>(unsigned& u) { LONG l; ReadValue(l); u = (unsigned)l; return *this; }
    CArchive& operator>>(bool& b) { BYTE v; ReadValue(v); b = v != 0; return *this; }

    // Strings (length prefix: 1 byte below 255; 0xFF + 16 bits below 0xFFFE;
    // else 0xFF, 0xFFFF + 32 bits).
    void WriteCString(LPCSTR lpsz, int nLength);
    void ReadCString(CString& string);

protected:
    // ReadValue copies straight after this returns, so the bytes still unread and the new ones
    // must then lie together from m_lpBufCur on. If the file cannot supply them, the function has
    // to throw and not return.
    void FillBuffer(UINT nAdditionalBytesNeeded);
    // Runs before the buffer is touched. Both directions share the same pointers, so a write on a
    // loading archive would overwrite bytes not yet read.
    void CheckStoring() const;
    void CheckLoading() const;

    // Copies the object's bytes as they are, so T must be a plain value type. Strings and objects
    // have their own functions because their bytes contain pointers.
    template <class T> CArchive& WriteValue(T v)
    {
        CheckStoring();
        // A value is never split across two buffers. With a 4096-byte buffer and 4094 bytes used,
        // a LONG would end at 4098, so the buffer is flushed first and the value starts in the
        // emptied one. The buffer must therefore hold at least 8 bytes, the largest type written
        // here.
        if (m_lpBufCur + sizeof(T) > m_lpBufMax)
            Flush();
        // memcpy and not an assignment through a cast pointer, because values are packed without
        // padding: a LONG written after a BYTE starts at an unaligned address.
        memcpy(m_lpBufCur, &v, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }
    template <class T> CArchive& ReadValue(T& v)
    {
        CheckLoading();
        // Asks only for the shortfall: with 3 bytes left and a double to read, 8 - 3 = 5 more are
        // needed. The 3 leftover bytes are the beginning of the value and must survive the refill.
        if (m_lpBufCur + sizeof(T) > m_lpBufMax)
            FillBuffer((UINT)(sizeof(T) - (m_lpBufMax - m_lpBufCur)));
        memcpy(&v, m_lpBufCur, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }

    UINT m_nMode;
    BOOL m_bUserBuf;
    int m_nBufSize;
    CFile* m_pFile;  // kept: the file the archive was made on, which its maker keeps until Close
    BYTE* m_lpBufCur;
    // End of the usable part of the buffer: the end of the bytes read from the file when loading,
    // the end of the room when storing.
    BYTE* m_lpBufMax;
    BYTE* m_lpBufStart;
    UINT m_nObjectSchema;
    UINT m_nMapCount;
    CArchiveMaps* m_pMaps;

private:
    CArchive(const CArchive&) = delete;
    void operator=(const CArchive&) = delete;
};

CArchive& AFXAPI operator<<(CArchive& ar, const CString& string);
CArchive& AFXAPI operator>>(CArchive& ar, CString& string);
CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb);
CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb);
// Needed next to the overload above because a const CObject* variable cannot bind to a CObject*&
// parameter.
CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb);
CArchive& AFXAPI operator<<(CArchive& ar, SIZE size);
CArchive& AFXAPI operator<<(CArchive& ar, POINT point);
CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect);
CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size);
CArchive& AFXAPI operator>>(CArchive& ar, POINT& point);
CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect);

#endif // _AFX_CORE_H_
