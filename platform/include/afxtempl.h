// Collection templates: CArray, CList, CMap and the typed pointer wrappers.
#pragma once

#ifndef _AFX_TEMPL_H_
#define _AFX_TEMPL_H_

#include "afx.h"
#include "afxplex_.h"
#include <stdlib.h>
#include <type_traits>
#include <utility>

// ---------------------------------------------------------------------------
// Element helpers
// ---------------------------------------------------------------------------

namespace OrvCollImpl
{
// The default answer is false. The specialisation below takes over when it compiles for T, which
// lets SerializeElements choose its path at compile time.
template <class T, class = void> struct HasArchiveOps : std::false_type {};
// Matches when both `ar << const T&` and `ar >> T&` are valid expressions. A type with one of the
// two operators stays on the false default, because data written one way could not be read back
// the same way.
template <class T>
struct HasArchiveOps<T, std::void_t<decltype(std::declval<CArchive&>() << std::declval<const T&>()),
                                    decltype(std::declval<CArchive&>() >> std::declval<T&>())>> : std::true_type {};

// Multiplies with an overflow check and throws a memory exception instead of returning a wrapped
// size. With a 32-bit UINT_PTR and 8-byte elements the limit is 536870911; a count of 536870912
// would wrap to 0 bytes and yield a far too small block.
inline UINT_PTR CheckedBytes(UINT_PTR nCount, UINT_PTR cbElement)
{
    // Dividing the maximum keeps the test itself from overflowing. The zero check guards that
    // division.
    if (cbElement != 0 && nCount > (UINT_PTR)-1 / cbElement)
        AfxThrowMemoryException();
    return nCount * cbElement;
}

// Returns raw memory with no constructors run, so the caller must construct elements before using
// them and release the block with FreeElements. Never returns NULL.
template <class TYPE> TYPE* AllocElements(INT_PTR nCount)
{
    // The nothrow form reports failure as NULL, so running out of memory surfaces as the
    // AfxThrowMemoryException below and not as std::bad_alloc.
    void* p = ::operator new(CheckedBytes((UINT_PTR)nCount, sizeof(TYPE)), std::nothrow);
    if (p == NULL)
        AfxThrowMemoryException();
    return static_cast<TYPE*>(p);
}

// Releases the memory without running destructors; live elements must be destroyed or relocated
// first. NULL is accepted, as operator delete ignores it.
template <class TYPE> void FreeElements(TYPE* p) { ::operator delete(static_cast<void*>(p)); }

// Moves nCount constructed elements to uninitialised memory at pDest.
template <class TYPE> void RelocateElements(TYPE* pDest, TYPE* pSrc, INT_PTR nCount)
{
    // Also covers the first growth of an empty array, where the source pointer is still NULL.
    if (nCount <= 0)
        return;
    // memmove copes with overlapping ranges in both directions, so the direction of the move
    // matters just for the two loops below. In all three cases the source slots count as raw
    // memory afterwards and must not be destructed again.
    if constexpr (std::is_trivially_copyable_v<TYPE>)
    {
        memmove(static_cast<void*>(pDest), static_cast<const void*>(pSrc), (size_t)nCount * sizeof(TYPE));
    }
    else if (pDest < pSrc)
    {
        // Moving down, the lowest element goes first. Shifting slots 2..4 to 1..3 does 2 to 1,
        // destroys 2, then 3 to 2, so the target slot is raw each time it is constructed.
        for (INT_PTR i = 0; i < nCount; i++)
        {
            ::new (static_cast<void*>(pDest + i)) TYPE(std::move(pSrc[i]));
            pSrc[i].~TYPE();
        }
    }
    else
    {
        // Moving up, the highest element goes first. Shifting slots 1..2 to 2..3 does 2 to 3, then
        // 1 to 2; starting from the low end would construct over the still live slot 2.
        for (INT_PTR i = nCount - 1; i >= 0; i--)
        {
            ::new (static_cast<void*>(pDest + i)) TYPE(std::move(pSrc[i]));
            pSrc[i].~TYPE();
        }
    }
}
} // namespace OrvCollImpl

// Builds elements in raw memory. TYPE() value-initialises, so numbers start at 0 and pointers at
// NULL. Running it over live elements would lose whatever they own.
template <class TYPE> inline void AFXAPI ConstructElements(TYPE* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; i++)
        ::new (static_cast<void*>(pElements + i)) TYPE();
}

// Ends the lifetime of the elements but keeps the memory, which is raw afterwards until
// ConstructElements or RelocateElements fills it again.
template <class TYPE> inline void AFXAPI DestructElements(TYPE* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; i++)
        pElements[i].~TYPE();
}

// Uses assignment, not construction, so the target slots must already hold live elements. Append
// and Copy call SetSize first for that reason.
template <class TYPE> inline void AFXAPI CopyElements(TYPE* pDest, const TYPE* pSrc, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; i++)
        pDest[i] = pSrc[i];
}

// Plain data is written bit-wise; classes with archive operators element by element.
template <class TYPE> void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if (nCount <= 0)
        return;
    // The choice is made per type at compile time. An int takes the byte path even though it may
    // have archive operators; a class that is not trivially copyable and has both operators is
    // handled element by element.
    if constexpr (!std::is_trivially_copyable_v<TYPE> && OrvCollImpl::HasArchiveOps<TYPE>::value)
    {
        for (INT_PTR i = 0; i < nCount; i++)
        {
            if (ar.IsStoring())
                ar << pElements[i];
            else
                ar >> pElements[i];
        }
    }
    else
    {
        // The count is turned into bytes with the overflow check, since a wrapped product would
        // transfer too little data.
        UINT_PTR nBytes = OrvCollImpl::CheckedBytes((UINT_PTR)nCount, sizeof(TYPE));
        BYTE* p = reinterpret_cast<BYTE*>(static_cast<void*>(pElements));
        // The archive calls take a UINT length, while the total may be larger on 64-bit builds, so
        // the data goes in pieces. 0x50000000 bytes become one piece of 0x40000000 and one of
        // 0x10000000.
        while (nBytes > 0)
        {
            UINT nChunk = nBytes > 0x40000000u ? 0x40000000u : (UINT)nBytes;
            if (ar.IsStoring())
                ar.Write(p, nChunk);
            else
                ar.Read(p, nChunk);
            p += nChunk;
            nBytes -= nChunk;
        }
    }
}

// Equality test used by CList::Find and the CMap lookups. The two sides may differ in type, such
// as a stored CString against an LPCSTR argument, as long as operator== accepts them. Keys that
// compare equal must also give the same HashKey result, or CMap will not find them.
template <class TYPE, class ARG_TYPE> inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// CMap calls this with its exact ARG_KEY, so the string specialisations below apply when that type
// matches exactly; other pointer types are hashed by address. A key class that is neither a
// pointer nor convertible to long needs its own specialisation.
template <class ARG_KEY> inline UINT AFXAPI HashKey(ARG_KEY key)
{
    typedef typename std::decay<ARG_KEY>::type K;
    if constexpr (std::is_pointer_v<K>)
    {
        // Drops the low four bits, which tend to be equal for aligned objects: 0x1000 and 0x1010
        // give 0x100 and 0x101. Addresses closer than 16 bytes may share a hash, which the key
        // comparison then resolves.
        return (UINT)(((UINT_PTR)key) >> 4);
    }
    else
    {
        // Computes 16807 * key modulo 2147483647 without an intermediate product that overflows 32
        // bits. Key 1 gives quotient 0 and remainder 1, hence 16807. Key 127773 gives quotient 1
        // and remainder 0, hence -2836, which the correction below lifts to 2147480811.
        ldiv_t hashVal = ldiv((long)key, 127773);
        hashVal.rem = 16807 * hashVal.rem - 2836 * hashVal.quot;
        if (hashVal.rem < 0)
            hashVal.rem += 2147483647;
        return (UINT)hashVal.rem;
    }
}

// Multiplies the running hash by 33 and adds the next byte, wrapping on overflow. "ab" gives 97,
// then 97 * 33 + 98 = 3299. NULL and the empty string both give 0, and upper and lower case hash
// differently.
inline UINT OrvHashString(LPCSTR key)
{
    UINT nHash = 0;
    if (key != NULL)
        while (*key)
            nHash = (nHash << 5) + nHash + (BYTE)*key++;
    return nHash;
}

// The four string specialisations share one function, so the same text has the same hash whether
// the key arrives as a raw pointer or as a CString.
template <> inline UINT AFXAPI HashKey<LPCSTR>(LPCSTR key) { return OrvHashString(key); }
template <> inline UINT AFXAPI HashKey<LPSTR>(LPSTR key) { return OrvHashString(key); }
template <> inline UINT AFXAPI HashKey<const CString&>(const CString& key) { return OrvHashString(key); }
template <> inline UINT AFXAPI HashKey<CString>(CString key) { return OrvHashString(key); }

// ---------------------------------------------------------------------------
// CArray
// ---------------------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    // Allocates nothing. A growth step of 0 lets SetSize choose the step from the current size.
    CArray() : m_pData(NULL), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0) {}
    virtual ~CArray() { RemoveAll(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    // Gives -1 for an empty array, so a loop running up to and including it does no pass.
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // The central resize routine that the growing methods go through. New slots are
    // value-initialised and surplus ones destructed. A negative nGrowBy, the default, keeps the
    // current growth step. Growing beyond the capacity moves the elements to a new block, which
    // invalidates pointers and references into the array.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        // Size 0 frees the buffer too, unlike a shrink to 1 or more, which keeps the capacity.
        if (nNewSize == 0)
        {
            RemoveAll();
            return;
        }
        // The capacity suffices, so elements stay where they are and just the difference is
        // constructed or destructed.
        if (nNewSize <= m_nMaxSize)
        {
            if (nNewSize > m_nSize)
                ConstructElements<TYPE>(m_pData + m_nSize, nNewSize - m_nSize);
            else if (nNewSize < m_nSize)
                DestructElements<TYPE>(m_pData + nNewSize, m_nSize - nNewSize);
            m_nSize = nNewSize;
            return;
        }
        // Without a fixed step the array grows by an eighth of its size, limited to 4..1024: size
        // 20 gives 2, raised to 4; size 100 gives 12; size 10000 gives 1250, cut to 1024.
        INT_PTR nGrow = m_nGrowBy;
        if (nGrow == 0)
        {
            nGrow = m_nSize / 8;
            nGrow = nGrow < 4 ? 4 : (nGrow > 1024 ? 1024 : nGrow);
        }
        // A full array of 100 asked for 101 gets room for 112, so the next 11 additions need no
        // allocation. Asked for 500 it gets exactly 500, as the step would fall short.
        INT_PTR nNewMax = m_nMaxSize + nGrow;
        if (nNewMax < nNewSize)
            nNewMax = nNewSize;
        TYPE* pNewData = OrvCollImpl::AllocElements<TYPE>(nNewMax);
        OrvCollImpl::RelocateElements<TYPE>(pNewData, m_pData, m_nSize);
        // Constructors may throw here. The members still describe the old block, which is kept
        // allocated until construction has succeeded, so the existing elements can be moved back
        // into it.
        try
        {
            ConstructElements<TYPE>(pNewData + m_nSize, nNewSize - m_nSize);
        }
        catch (...)
        {
            OrvCollImpl::RelocateElements<TYPE>(m_pData, pNewData, m_nSize);
            OrvCollImpl::FreeElements(pNewData);
            throw;
        }
        // The old block holds no live elements at this point, so it is released without
        // destructors.
        OrvCollImpl::FreeElements(m_pData);
        m_pData = pNewData;
        m_nSize = nNewSize;
        m_nMaxSize = nNewMax;
    }

    // Shrinks the capacity to the size by moving the elements into an exact block. References and
    // pointers into the array become invalid unless size and capacity already match.
    void FreeExtra()
    {
        if (m_nSize == m_nMaxSize)
            return;
        // An array emptied through RemoveAt still owns its buffer. In that case the pointer stays
        // NULL and the buffer is simply released below.
        TYPE* pNewData = NULL;
        if (m_nSize != 0)
        {
            pNewData = OrvCollImpl::AllocElements<TYPE>(m_nSize);
            OrvCollImpl::RelocateElements<TYPE>(pNewData, m_pData, m_nSize);
        }
        OrvCollImpl::FreeElements(m_pData);
        m_pData = pNewData;
        m_nMaxSize = m_nSize;
    }

    // Destroys the elements and gives the buffer back. The growth step survives, so a refilled
    // array grows as before.
    void RemoveAll()
    {
        if (m_pData != NULL)
        {
            // Slots from m_nSize up to m_nMaxSize are raw memory, so destruction stops at the
            // size, not at the capacity.
            DestructElements<TYPE>(m_pData, m_nSize);
            OrvCollImpl::FreeElements(m_pData);
        }
        m_pData = NULL;
        m_nSize = m_nMaxSize = 0;
    }

    const TYPE& GetAt(INT_PTR nIndex) const { CheckIndex(nIndex); return m_pData[nIndex]; }
    TYPE& GetAt(INT_PTR nIndex) { CheckIndex(nIndex); return m_pData[nIndex]; }
    // Assigns over a live element; it does not extend the array. An index equal to the size
    // throws, so use SetAtGrow or Add there.
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { CheckIndex(nIndex); m_pData[nIndex] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { CheckIndex(nIndex); return m_pData[nIndex]; }
    TYPE& ElementAt(INT_PTR nIndex) { CheckIndex(nIndex); return m_pData[nIndex]; }
    // Unchecked access to the buffer; NULL when nothing is allocated. The pointer holds until a
    // call reallocates or frees the buffer.
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    // Stores at nIndex, extending the array when the index lies beyond its end. With size 3,
    // SetAtGrow(6, x) makes the size 7 and leaves slots 3 to 5 value-initialised.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        if (nIndex >= m_nSize)
        {
            // The copy must be taken before SetSize, which may move the elements and free the
            // block the reference points into.
            TYPE temp(newElement);  // newElement may refer into this array
            SetSize(nIndex + 1, -1);
            m_pData[nIndex] = std::move(temp);
        }
        else
        {
            // No reallocation happens on this path, so the reference stays valid and needs no
            // copy.
            m_pData[nIndex] = newElement;
        }
    }

    // Returns the index of the new element, which is the size before the call.
    INT_PTR Add(ARG_TYPE newElement)
    {
        INT_PTR nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }

    // Adds copies of the elements of src and returns the index of the first one. Appending an
    // array to itself throws.
    INT_PTR Append(const CArray& src)
    {
        if (this == &src)
            AfxThrowInvalidArgException();
        INT_PTR nOldSize = m_nSize;
        SetSize(m_nSize + src.m_nSize);
        CopyElements<TYPE>(m_pData + nOldSize, src.m_pData, src.m_nSize);
        return nOldSize;
    }

    void Copy(const CArray& src)
    {
        if (this != &src)
        {
            // Elements that remain after resizing are overwritten by assignment. The growth step
            // and spare capacity of src are not taken over.
            SetSize(src.m_nSize);
            CopyElements<TYPE>(m_pData, src.m_pData, src.m_nSize);
        }
    }

    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    // Inserts nCount copies of one value. An index at or past the end extends the array: size 3
    // with InsertAt(5, x, 2) gives size 7, with slots 3 and 4 value-initialised.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount <= 0)
            AfxThrowInvalidArgException();
        TYPE temp(newElement);  // newElement may refer into this array
        if (nIndex >= m_nSize)
        {
            SetSize(nIndex + nCount, -1);
        }
        else
        {
            // With a b c d e, InsertAt(1, x, 2) grows to 7 slots, destroys the two new ones, moves
            // b..e from 1..4 to 3..6, constructs slots 1 and 2 again and assigns x to them. The
            // steps depend on this order, because RelocateElements expects raw memory at its
            // target.
            INT_PTR nOldSize = m_nSize;
            SetSize(m_nSize + nCount, -1);
            // Drop the default elements at the end, then shift the tail up.
            DestructElements<TYPE>(m_pData + nOldSize, nCount);
            OrvCollImpl::RelocateElements<TYPE>(m_pData + nIndex + nCount, m_pData + nIndex, nOldSize - nIndex);
            ConstructElements<TYPE>(m_pData + nIndex, nCount);
        }
        for (INT_PTR i = 0; i < nCount; i++)
            m_pData[nIndex + i] = temp;
    }

    // Removes nCount elements and closes the gap; the capacity stays as it is. From a b c d e,
    // RemoveAt(1, 2) destroys b and c and moves two elements down, leaving a d e.
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // The last test subtracts instead of adding nIndex and nCount, as that sum could overflow.
        // An index equal to the size passes only with a count of 0.
        if (nIndex < 0 || nCount < 0 || nIndex > m_nSize || nCount > m_nSize - nIndex)
            AfxThrowInvalidArgException();
        // This return is required: with a count of 0 source and target would coincide, and
        // RelocateElements would destroy the elements it had just moved onto themselves.
        if (nCount == 0)
            return;
        INT_PTR nMoveCount = m_nSize - (nIndex + nCount);
        DestructElements<TYPE>(m_pData + nIndex, nCount);
        OrvCollImpl::RelocateElements<TYPE>(m_pData + nIndex, m_pData + nIndex + nCount, nMoveCount);
        m_nSize -= nCount;
    }

    // Inserts copies of another array's elements. Inserting the array into itself throws; an empty
    // source changes nothing.
    void InsertAt(INT_PTR nStartIndex, CArray* pNewArray)
    {
        if (pNewArray == NULL || nStartIndex < 0 || pNewArray == this)
            AfxThrowInvalidArgException();
        if (pNewArray->GetSize() > 0)
        {
            // Opens the whole gap in one step, filled with copies of the first element, so the
            // tail moves once. The loop then puts the proper values in place.
            InsertAt(nStartIndex, pNewArray->GetAt(0), pNewArray->GetSize());
            for (INT_PTR i = 0; i < pNewArray->GetSize(); i++)
                SetAt(nStartIndex + i, pNewArray->GetAt(i));
        }
    }

    // Count, then the elements. Loading grows with the data actually read, so a
    // corrupt count cannot allocate more than the archive holds.
    virtual void Serialize(CArchive& ar)
    {
        CObject::Serialize(ar);
        if (ar.IsStoring())
        {
            ar.WriteCount((DWORD_PTR)m_nSize);
            SerializeElements<TYPE>(ar, m_pData, m_nSize);
        }
        else
        {
            DWORD_PTR nCount = ar.ReadCount();
            // Loading replaces the old contents, whereas CList and CMap add to what they hold.
            RemoveAll();
            // Limits a pass to about 64 KB of elements, at least one: 4-byte elements give 16384
            // per pass.
            const INT_PTR nStep = (INT_PTR)(sizeof(TYPE) >= 65536 ? 1 : 65536 / sizeof(TYPE));
            INT_PTR nGrowBySave = m_nGrowBy;
            while ((DWORD_PTR)m_nSize < nCount)
            {
                INT_PTR nOld = m_nSize;
                INT_PTR nChunk = (INT_PTR)(nCount - (DWORD_PTR)m_nSize);
                if (nChunk > nStep)
                    nChunk = nStep;
                // Growing by the present size roughly doubles the capacity. For 40000 four-byte
                // elements the size goes 16384, 32768, 40000 and the capacity 16384, 32768, 65536.
                // The caller's own growth step is put back on success and on failure.
                m_nGrowBy = nOld > nChunk ? nOld : nChunk;  // geometric growth
                try
                {
                    SetSize(nOld + nChunk);
                }
                catch (...)
                {
                    m_nGrowBy = nGrowBySave;
                    throw;
                }
                m_nGrowBy = nGrowBySave;
                SerializeElements<TYPE>(ar, m_pData + nOld, nChunk);
            }
        }
    }

protected:
    // Throws for an index outside 0..size-1, so spare capacity is out of reach through the element
    // accessors. In an empty array every index fails.
    void CheckIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
    }

    // Slots 0..m_nSize-1 hold live elements and slots m_nSize..m_nMaxSize-1 are raw memory. NULL
    // goes together with a size and capacity of 0.
    TYPE* m_pData;
    INT_PTR m_nSize;
    INT_PTR m_nMaxSize;
    // Growth step in elements; 0 means SetSize derives it from the size.
    INT_PTR m_nGrowBy;
};

// ---------------------------------------------------------------------------
// CList
// ---------------------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
protected:
    // A node is either in the list with a constructed data member, or on the free list, where data
    // is raw and pNext links to the next free node. A POSITION is the address of such a node.
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    // nBlockSize is the number of nodes allocated at a time. It is forced above 0, because NewNode
    // relies on a new block supplying at least one free node.
    explicit CList(INT_PTR nBlockSize = 10)
        : m_pNodeHead(NULL), m_pNodeTail(NULL), m_nCount(0), m_pNodeFree(NULL), m_pBlocks(NULL),
          m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    virtual ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // The reference points into the node itself and ends with the removal of that node. The list
    // must not be empty.
    TYPE& GetHead() { ENSURE(m_pNodeHead != NULL); return m_pNodeHead->data; }
    const TYPE& GetHead() const { ENSURE(m_pNodeHead != NULL); return m_pNodeHead->data; }
    TYPE& GetTail() { ENSURE(m_pNodeTail != NULL); return m_pNodeTail->data; }
    const TYPE& GetTail() const { ENSURE(m_pNodeTail != NULL); return m_pNodeTail->data; }

    TYPE RemoveHead()
    {
        ENSURE(m_pNodeHead != NULL);
        CNode* pOldNode = m_pNodeHead;
        // The value is copied out first, since FreeNode destroys it and, for the last node,
        // releases the memory as well.
        TYPE returnValue = pOldNode->data;
        m_pNodeHead = pOldNode->pNext;
        if (m_pNodeHead != NULL)
            m_pNodeHead->pPrev = NULL;
        else
            m_pNodeTail = NULL;
        FreeNode(pOldNode);
        return returnValue;
    }

    TYPE RemoveTail()
    {
        ENSURE(m_pNodeTail != NULL);
        CNode* pOldNode = m_pNodeTail;
        TYPE returnValue = pOldNode->data;
        m_pNodeTail = pOldNode->pPrev;
        if (m_pNodeTail != NULL)
            m_pNodeTail->pNext = NULL;
        else
            m_pNodeHead = NULL;
        FreeNode(pOldNode);
        return returnValue;
    }

    // Returns the position of the new node. Nodes do not move when others are added or removed, so
    // the position stays usable until this node is removed.
    POSITION AddHead(ARG_TYPE newElement)
    {
        CNode* pNewNode = NewNode(NULL, m_pNodeHead);
        pNewNode->data = newElement;
        if (m_pNodeHead != NULL)
            m_pNodeHead->pPrev = pNewNode;
        else
            m_pNodeTail = pNewNode;
        m_pNodeHead = pNewNode;
        return reinterpret_cast<POSITION>(pNewNode);
    }

    POSITION AddTail(ARG_TYPE newElement)
    {
        CNode* pNewNode = NewNode(m_pNodeTail, NULL);
        pNewNode->data = newElement;
        if (m_pNodeTail != NULL)
            m_pNodeTail->pNext = pNewNode;
        else
            m_pNodeHead = pNewNode;
        m_pNodeTail = pNewNode;
        return reinterpret_cast<POSITION>(pNewNode);
    }

    // Walks the source from its tail so that its order is kept: adding {1, 2} in front of {3}
    // gives {1, 2, 3}. The elements are copied and the source is left unchanged.
    void AddHead(CList* pNewList)
    {
        ENSURE(pNewList != NULL);
        POSITION pos = pNewList->GetTailPosition();
        while (pos != NULL)
            AddHead(pNewList->GetPrev(pos));
    }

    void AddTail(CList* pNewList)
    {
        ENSURE(pNewList != NULL);
        POSITION pos = pNewList->GetHeadPosition();
        while (pos != NULL)
            AddTail(pNewList->GetNext(pos));
    }

    // Destroys the elements of the linked nodes, then frees all blocks at once. Free nodes lie in
    // the same blocks, so the free list must be dropped with them.
    void RemoveAll()
    {
        // Only data is destroyed here; the node's link stays readable until the blocks are
        // released.
        for (CNode* pNode = m_pNodeHead; pNode != NULL; pNode = pNode->pNext)
            pNode->data.~TYPE();
        m_nCount = 0;
        m_pNodeHead = m_pNodeTail = m_pNodeFree = NULL;
        if (m_pBlocks != NULL)
            m_pBlocks->FreeDataChain();
        m_pBlocks = NULL;
    }

    POSITION GetHeadPosition() const { return reinterpret_cast<POSITION>(m_pNodeHead); }
    POSITION GetTailPosition() const { return reinterpret_cast<POSITION>(m_pNodeTail); }

    // Returns the element at rPosition and moves rPosition on, to NULL after the last one. As the
    // position has already moved, the element just returned can be removed during the walk.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(pNode->pNext);
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = Node(rPosition);
        rPosition = reinterpret_cast<POSITION>(pNode->pPrev);
        return pNode->data;
    }

    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }

    // The two tests treat both ends separately, as an end node lacks a neighbour on that side. For
    // a single node both succeed and head and tail become NULL. The node has to be unlinked before
    // FreeNode runs.
    void RemoveAt(POSITION position)
    {
        CNode* pOldNode = Node(position);
        if (pOldNode == m_pNodeHead)
            m_pNodeHead = pOldNode->pNext;
        else
            pOldNode->pPrev->pNext = pOldNode->pNext;
        if (pOldNode == m_pNodeTail)
            m_pNodeTail = pOldNode->pPrev;
        else
            pOldNode->pNext->pPrev = pOldNode->pPrev;
        FreeNode(pOldNode);
    }

    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // NULL stands for no reference node, so the element goes to the head; InsertAfter uses the
        // tail in the same case.
        if (position == NULL)
            return AddHead(newElement);
        CNode* pOldNode = Node(position);
        // NewNode sets the new node's own links. The steps after it redirect the neighbours, and
        // the old pPrev must be used before it is overwritten at the end.
        CNode* pNewNode = NewNode(pOldNode->pPrev, pOldNode);
        pNewNode->data = newElement;
        if (pOldNode->pPrev != NULL)
            pOldNode->pPrev->pNext = pNewNode;
        else
            m_pNodeHead = pNewNode;
        pOldNode->pPrev = pNewNode;
        return reinterpret_cast<POSITION>(pNewNode);
    }

    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == NULL)
            return AddTail(newElement);
        CNode* pOldNode = Node(position);
        CNode* pNewNode = NewNode(pOldNode, pOldNode->pNext);
        pNewNode->data = newElement;
        if (pOldNode->pNext != NULL)
            pOldNode->pNext->pPrev = pNewNode;
        else
            m_pNodeTail = pNewNode;
        pOldNode->pNext = pNewNode;
        return reinterpret_cast<POSITION>(pNewNode);
    }

    // Linear search from the node after startAfter, or from the head when that is NULL. Passing
    // the last result back in finds the next match; NULL means there are no more.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const
    {
        CNode* pNode = reinterpret_cast<CNode*>(startAfter);
        pNode = pNode == NULL ? m_pNodeHead : pNode->pNext;
        for (; pNode != NULL; pNode = pNode->pNext)
            if (CompareElements<TYPE>(&pNode->data, &searchValue))
                return reinterpret_cast<POSITION>(pNode);
        return NULL;
    }

    // Walks nIndex nodes from the head, so a loop over indexes costs quadratic time; use GetNext
    // to visit the whole list. An index out of range gives NULL.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex >= m_nCount || nIndex < 0)
            return NULL;
        CNode* pNode = m_pNodeHead;
        while (nIndex--)
            pNode = pNode->pNext;
        return reinterpret_cast<POSITION>(pNode);
    }

    virtual void Serialize(CArchive& ar)
    {
        CObject::Serialize(ar);
        if (ar.IsStoring())
        {
            ar.WriteCount((DWORD_PTR)m_nCount);
            for (CNode* pNode = m_pNodeHead; pNode != NULL; pNode = pNode->pNext)
                SerializeElements<TYPE>(ar, &pNode->data, 1);
        }
        else
        {
            // Loaded elements are appended after the existing ones. Call RemoveAll first if the
            // list should hold just the archived data.
            DWORD_PTR nNewCount = ar.ReadCount();
            while (nNewCount--)
            {
                TYPE newData[1]{};
                SerializeElements<TYPE>(ar, newData, 1);
                AddTail(newData[0]);
            }
        }
    }

protected:
    // Converts a position back to its node. BEFORE_START_POSITION is a marker used by CMap, not an
    // address, so it is refused along with NULL. A position of a removed node is not detected.
    static CNode* Node(POSITION position)
    {
        ENSURE(position != NULL && position != BEFORE_START_POSITION);
        return reinterpret_cast<CNode*>(position);
    }

    // Takes a node from the free list, adding a block when the list is empty, and constructs its
    // data. It fills in the new node's links but leaves the neighbours, head and tail to the
    // caller.
    CNode* NewNode(CNode* pPrev, CNode* pNext)
    {
        if (m_pNodeFree == NULL)
        {
            CPlex* pNewBlock = CPlex::Create(m_pBlocks, (UINT_PTR)m_nBlockSize, sizeof(CNode));
            CNode* pNode = static_cast<CNode*>(pNewBlock->data());
            // Threads the block from its last slot to its first, so nodes are later handed out in
            // ascending address order.
            pNode += m_nBlockSize - 1;
            for (INT_PTR i = m_nBlockSize - 1; i >= 0; i--, pNode--)
            {
                pNode->pNext = m_pNodeFree;
                m_pNodeFree = pNode;
            }
        }
        CNode* pNode = m_pNodeFree;
        CNode* pNextFree = pNode->pNext;
        ::new (static_cast<void*>(&pNode->data)) TYPE();
        // The node leaves the free list only after its data is constructed. If that constructor
        // throws, the free list and the count are unchanged.
        m_pNodeFree = pNextFree;
        pNode->pPrev = pPrev;
        pNode->pNext = pNext;
        m_nCount++;
        return pNode;
    }

    // Destroys the data and puts the node on the free list. The caller must already have unlinked
    // it: when the count reaches 0, RemoveAll walks from the head and would otherwise destroy the
    // same data again.
    void FreeNode(CNode* pNode)
    {
        pNode->data.~TYPE();
        pNode->pNext = m_pNodeFree;
        m_pNodeFree = pNode;
        m_nCount--;
        if (m_nCount == 0)
            RemoveAll();
    }

    CNode* m_pNodeHead;
    CNode* m_pNodeTail;
    INT_PTR m_nCount;
    // Reusable nodes inside the blocks of m_pBlocks. Removed nodes go back here, and their memory
    // is not released until the list becomes empty.
    CNode* m_pNodeFree;
    CPlex* m_pBlocks;
    INT_PTR m_nBlockSize;
};

// ---------------------------------------------------------------------------
// CMap
// ---------------------------------------------------------------------------

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    // The part of an entry that callers see. The key is const because the entry's bucket depends
    // on it; a changed key could no longer be found. The value may be edited in place.
    class CPair
    {
    public:
        const KEY key;
        VALUE value;
    protected:
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

protected:
    // The entry as stored: the pair, the link within its bucket and the full hash. Keeping the
    // hash allows rehashing and iteration without calling HashKey again.
    class CAssoc : public CPair
    {
    public:
        CAssoc* pNext;
        UINT nHashValue;
        explicit CAssoc(ARG_KEY key) : CPair(key), pNext(NULL), nHashValue(0) {}
    };

public:
    // The bucket array is not allocated until the first insertion or a call to InitHashTable. The
    // number of buckets never grows by itself, so chains lengthen as entries are added; set a
    // larger size for big maps.
    explicit CMap(INT_PTR nBlockSize = 10)
        : m_pHashTable(NULL), m_nHashTableSize(17), m_nCount(0), m_pFreeList(NULL), m_pBlocks(NULL),
          m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    virtual ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Copies the value out. If the key is missing, rValue is left untouched and nothing is
    // inserted.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nHashBucket, nHashValue;
        CAssoc* pAssoc = GetAssocAt(key, nHashBucket, nHashValue);
        if (pAssoc == NULL)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }

    // Gives direct access to the stored pair without copying, or NULL. The pointer ends with the
    // removal of the entry; adding others or rehashing does not move it.
    const CPair* PLookup(ARG_KEY key) const
    {
        UINT nHashBucket, nHashValue;
        return GetAssocAt(key, nHashBucket, nHashValue);
    }
    CPair* PLookup(ARG_KEY key)
    {
        UINT nHashBucket, nHashValue;
        return GetAssocAt(key, nHashBucket, nHashValue);
    }

    // Returns the value for key and inserts a value-initialised one if it is missing. Even a plain
    // read can therefore add an entry; use Lookup or PLookup to test for a key.
    VALUE& operator[](ARG_KEY key)
    {
        UINT nHashBucket, nHashValue;
        CAssoc* pAssoc = GetAssocAt(key, nHashBucket, nHashValue);
        if (pAssoc == NULL)
        {
            // The bucket number was computed from the same table size, so it remains valid after
            // this allocation.
            if (m_pHashTable == NULL)
                InitHashTable(m_nHashTableSize);
            pAssoc = NewAssoc(key);
            pAssoc->nHashValue = nHashValue;
            // New entries go to the front of their bucket's chain, so no walk to its end is
            // needed.
            pAssoc->pNext = m_pHashTable[nHashBucket];
            m_pHashTable[nHashBucket] = pAssoc;
        }
        return pAssoc->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key)
    {
        if (m_pHashTable == NULL)
            return FALSE;
        UINT nHashValue = HashKey<ARG_KEY>(key);
        // Points at the link that leads to the current entry: first the bucket slot, then the
        // pNext of the entry before. Removing B from A, B, C writes C into A's pNext, and the
        // first entry needs no special case.
        CAssoc** ppAssocPrev = &m_pHashTable[nHashValue % m_nHashTableSize];
        for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != NULL; pAssoc = pAssoc->pNext)
        {
            if (pAssoc->nHashValue == nHashValue && CompareElements<KEY>(&pAssoc->key, &key))
            {
                *ppAssocPrev = pAssoc->pNext;
                FreeAssoc(pAssoc);
                return TRUE;
            }
            ppAssocPrev = &pAssoc->pNext;
        }
        return FALSE;
    }

    // Destroys all entries and frees the bucket array and the blocks. The table size is kept, so
    // the next insertion allocates the same number of buckets again.
    void RemoveAll()
    {
        if (m_pHashTable != NULL)
        {
            for (UINT nHash = 0; nHash < m_nHashTableSize; nHash++)
                for (CAssoc* pAssoc = m_pHashTable[nHash]; pAssoc != NULL; pAssoc = pAssoc->pNext)
                    pAssoc->CAssoc::~CAssoc();
            delete[] m_pHashTable;
            m_pHashTable = NULL;
        }
        m_nCount = 0;
        m_pFreeList = NULL;
        if (m_pBlocks != NULL)
            m_pBlocks->FreeDataChain();
        m_pBlocks = NULL;
    }

    // Returns a marker, not an entry address. NextAssoc looks for the first entry when it meets
    // the marker; NULL tells the caller that the map is empty.
    POSITION GetStartPosition() const { return m_nCount == 0 ? NULL : BEFORE_START_POSITION; }

    // Copies out one entry and advances the position, which becomes NULL after the last. Entries
    // come in bucket order, not in order of insertion.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        CAssoc* pAssoc = NextAssoc(rNextPosition);
        rKey = pAssoc->key;
        rValue = pAssoc->value;
    }

    const CPair* PGetFirstAssoc() const { return m_nCount == 0 ? NULL : FirstAssoc(); }
    CPair* PGetFirstAssoc() { return m_nCount == 0 ? NULL : FirstAssoc(); }
    // The cast holds because pairs are created as part of a CAssoc; CPair's constructor is
    // protected. Pass a pair obtained from this map, and stop when NULL comes back.
    const CPair* PGetNextAssoc(const CPair* pAssocRet) const { return AssocAfter(static_cast<const CAssoc*>(pAssocRet)); }
    CPair* PGetNextAssoc(const CPair* pAssocRet) { return AssocAfter(static_cast<const CAssoc*>(pAssocRet)); }

    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Sets the bucket count; existing associations are rehashed.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE)
    {
        if (hashSize == 0)
            AfxThrowInvalidArgException();
        CAssoc** pNewTable = NULL;
        // Entries need a table to live in, so bAllocNow can defer the allocation only for an empty
        // map. The rehash loop then finds just empty buckets and never touches the NULL table.
        if (bAllocNow || m_nCount != 0)
        {
            pNewTable = new (std::nothrow) CAssoc*[hashSize];
            if (pNewTable == NULL)
                AfxThrowMemoryException();
            memset(pNewTable, 0, sizeof(CAssoc*) * hashSize);
        }
        if (m_pHashTable != NULL)
        {
            for (UINT nHash = 0; nHash < m_nHashTableSize; nHash++)
            {
                CAssoc* pAssoc = m_pHashTable[nHash];
                while (pAssoc != NULL)
                {
                    // The next link is saved first, because relinking overwrites it. Entries keep
                    // their addresses but change order, so do not rehash in the middle of an
                    // iteration.
                    CAssoc* pNextAssoc = pAssoc->pNext;
                    // The cached hash is enough to find the new bucket: hash 40 lies in bucket 6
                    // of 17 and moves to bucket 9 of 31.
                    UINT nBucket = pAssoc->nHashValue % hashSize;
                    pAssoc->pNext = pNewTable[nBucket];
                    pNewTable[nBucket] = pAssoc;
                    pAssoc = pNextAssoc;
                }
            }
            delete[] m_pHashTable;
        }
        m_pHashTable = pNewTable;
        m_nHashTableSize = hashSize;
    }

    virtual void Serialize(CArchive& ar)
    {
        CObject::Serialize(ar);
        if (ar.IsStoring())
        {
            ar.WriteCount((DWORD_PTR)m_nCount);
            // An empty map may have no bucket array at all, so the loops below must not run.
            if (m_nCount == 0)
                return;
            for (UINT nHash = 0; nHash < m_nHashTableSize; nHash++)
            {
                for (CAssoc* pAssoc = m_pHashTable[nHash]; pAssoc != NULL; pAssoc = pAssoc->pNext)
                {
                    // SerializeElements takes a non-const pointer because it also loads. On this
                    // storing path the key is just read.
                    KEY* pKey = const_cast<KEY*>(&pAssoc->key);
                    SerializeElements<KEY>(ar, pKey, 1);
                    SerializeElements<VALUE>(ar, &pAssoc->value, 1);
                }
            }
        }
        else
        {
            // Loaded entries are merged into the present contents through SetAt: an existing key
            // gets the archived value, and a repeated key keeps the last one.
            DWORD_PTR nNewCount = ar.ReadCount();
            while (nNewCount--)
            {
                KEY newKey[1]{};
                VALUE newValue[1]{};
                SerializeElements<KEY>(ar, newKey, 1);
                SerializeElements<VALUE>(ar, newValue, 1);
                SetAt(newKey[0], newValue[0]);
            }
        }
    }

protected:
    // Takes a slot from the free list, adding a block if needed, and constructs the entry in it.
    // The caller still has to set the hash and link the entry into its bucket.
    CAssoc* NewAssoc(ARG_KEY key)
    {
        if (m_pFreeList == NULL)
        {
            CPlex* newBlock = CPlex::Create(m_pBlocks, (UINT_PTR)m_nBlockSize, sizeof(CAssoc));
            CAssoc* pAssoc = static_cast<CAssoc*>(newBlock->data());
            pAssoc += m_nBlockSize - 1;
            for (INT_PTR i = m_nBlockSize - 1; i >= 0; i--, pAssoc--)
            {
                // Free slots are raw memory; only the link is used.
                *reinterpret_cast<CAssoc**>(static_cast<void*>(pAssoc)) = m_pFreeList;
                m_pFreeList = pAssoc;
            }
        }
        CAssoc* pSlot = m_pFreeList;
        // The link of a free slot occupies its first bytes, which the constructor overwrites, so
        // it has to be read beforehand.
        CAssoc* pNextFree = *reinterpret_cast<CAssoc**>(static_cast<void*>(pSlot));
        CAssoc* pAssoc = ::new (static_cast<void*>(pSlot)) CAssoc(key);
        m_pFreeList = pNextFree;
        m_nCount++;
        return pAssoc;
    }

    // Destroys the entry and only then writes the free link, which shares memory with it. The
    // entry must already be out of its bucket, since removing the last one calls RemoveAll, which
    // destroys whatever is still linked.
    void FreeAssoc(CAssoc* pAssoc)
    {
        pAssoc->CAssoc::~CAssoc();
        *reinterpret_cast<CAssoc**>(static_cast<void*>(pAssoc)) = m_pFreeList;
        m_pFreeList = pAssoc;
        m_nCount--;
        if (m_nCount == 0)
            RemoveAll();
    }

    // Shared search behind Lookup, PLookup and operator[]. Hash and bucket are filled in even when
    // the result is NULL, so operator[] can insert without hashing twice.
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const
    {
        nHashValue = HashKey<ARG_KEY>(key);
        nHashBucket = nHashValue % m_nHashTableSize;
        if (m_pHashTable == NULL)
            return NULL;
        // Full hashes are compared first, which spares most key comparisons among entries that
        // merely share a bucket.
        for (CAssoc* pAssoc = m_pHashTable[nHashBucket]; pAssoc != NULL; pAssoc = pAssoc->pNext)
            if (pAssoc->nHashValue == nHashValue && CompareElements<KEY>(&pAssoc->key, &key))
                return pAssoc;
        return NULL;
    }

    CAssoc* FirstAssoc() const
    {
        if (m_pHashTable == NULL)
            return NULL;
        for (UINT nBucket = 0; nBucket < m_nHashTableSize; nBucket++)
            if (m_pHashTable[nBucket] != NULL)
                return m_pHashTable[nBucket];
        return NULL;
    }

    // Iteration step: first the rest of the chain, then the next bucket in use. An entry with hash
    // 40 in a table of 17 sits in bucket 6, so the search goes on at 7. NULL marks the end.
    CAssoc* AssocAfter(const CAssoc* pAssoc) const
    {
        ENSURE(pAssoc != NULL && m_pHashTable != NULL);
        if (pAssoc->pNext != NULL)
            return pAssoc->pNext;
        for (UINT nBucket = (pAssoc->nHashValue % m_nHashTableSize) + 1; nBucket < m_nHashTableSize; nBucket++)
            if (m_pHashTable[nBucket] != NULL)
                return m_pHashTable[nBucket];
        return NULL;
    }

    CAssoc* NextAssoc(POSITION& rNextPosition) const
    {
        ENSURE(rNextPosition != NULL && m_pHashTable != NULL);
        CAssoc* pAssocRet = reinterpret_cast<CAssoc*>(rNextPosition);
        if (rNextPosition == BEFORE_START_POSITION)
            pAssocRet = FirstAssoc();
        ENSURE(pAssocRet != NULL);
        // The position is moved on before the entry is returned, so the caller may remove that
        // entry without spoiling the walk. Removing the one after it would leave the position
        // dangling.
        rNextPosition = reinterpret_cast<POSITION>(AssocAfter(pAssocRet));
        return pAssocRet;
    }

    // Array of m_nHashTableSize chain heads; NULL until it is needed and again after RemoveAll.
    CAssoc** m_pHashTable;
    UINT m_nHashTableSize;
    INT_PTR m_nCount;
    // Unused slots within the blocks of m_pBlocks, linked through their first bytes.
    CAssoc* m_pFreeList;
    CPlex* m_pBlocks;
    INT_PTR m_nBlockSize;
};

// ---------------------------------------------------------------------------
// Typed pointer wrappers
// ---------------------------------------------------------------------------

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS
{
public:
    TYPE GetAt(INT_PTR nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
    // The reference cast treats the base's slot as a TYPE, so assigning through it writes straight
    // into the array. TYPE therefore has to be a pointer type with the same representation as the
    // base's element.
    TYPE& ElementAt(INT_PTR nIndex) { return (TYPE&)BASE_CLASS::ElementAt(nIndex); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    INT_PTR Append(const CTypedPtrArray<BASE_CLASS, TYPE>& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray<BASE_CLASS, TYPE>& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) { BASE_CLASS::InsertAt(nIndex, newElement, nCount); }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray<BASE_CLASS, TYPE>* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
    // The const form returns a copy of the pointer, so a const array's slots cannot be reassigned
    // through it.
    TYPE operator[](INT_PTR nIndex) const { return (TYPE)BASE_CLASS::operator[](nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return (TYPE&)BASE_CLASS::operator[](nIndex); }
};

// Adds casts around a list of untyped pointers and holds no data of its own. Its methods hide the
// base's versions instead of overriding them, so calls through a BASE_CLASS reference work with
// the untyped element.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS
{
public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    TYPE& GetHead() { return (TYPE&)BASE_CLASS::GetHead(); }
    TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
    TYPE& GetTail() { return (TYPE&)BASE_CLASS::GetTail(); }
    TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
    // Returns the pointer and drops its node. Nothing in this wrapper deletes the object pointed
    // to, so its lifetime stays with the caller.
    TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
    TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(CTypedPtrList<BASE_CLASS, TYPE>* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList<BASE_CLASS, TYPE>* pNewList) { BASE_CLASS::AddTail(pNewList); }
    TYPE& GetNext(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetNext(rPosition); }
    TYPE GetNext(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetNext(rPosition); }
    TYPE& GetPrev(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetPrev(rPosition); }
    TYPE GetPrev(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetPrev(rPosition); }
    TYPE& GetAt(POSITION position) { return (TYPE&)BASE_CLASS::GetAt(position); }
    TYPE GetAt(POSITION position) const { return (TYPE)BASE_CLASS::GetAt(position); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
};

// BASE_CLASS must supply the BASE_KEY, BASE_ARG_KEY and BASE_VALUE typedefs, as CMap does, because
// the methods below declare their parameters and temporaries with them.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS
{
public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const
    {
        // The base fills a reference to its own value type, which cannot bind to a VALUE, so the
        // result passes through a temporary. rValue stays unchanged when the key is missing.
        typename BASE_CLASS::BASE_VALUE value;
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = (VALUE)value;
        return TRUE;
    }
    // Refers to the base's stored value, so assignment updates the map. With a CMap base a missing
    // key is inserted here too.
    VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key) { return (VALUE&)BASE_CLASS::operator[](key); }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        // Key and value are fetched in the base's types and cast afterwards. These temporaries
        // need default constructors, which plain pointers and numbers satisfy.
        typename BASE_CLASS::BASE_KEY key;
        typename BASE_CLASS::BASE_VALUE value;
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = (KEY)key;
        rValue = (VALUE)value;
    }
};

#endif // _AFX_TEMPL_H_
