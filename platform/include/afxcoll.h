// Non-template collections: pointer, object, string and integer lists, arrays and maps.
#pragma once

#ifndef _AFX_COLL_H_
#define _AFX_COLL_H_

#include "afx.h"
#include "afxtempl.h"

// Lists

class CPtrList : public CList<void*, void*>
{
    // Gives run-time type information only: IsKindOf works, but an archive cannot create the list
    // by class name as it can with DECLARE_SERIAL.
    DECLARE_DYNAMIC(CPtrList)
public:
    // Because it is explicit, a bare number is not silently turned into a list.
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList<void*, void*>(nBlockSize) {}
};

// Objects are written with CArchive::WriteObject and read with ReadObject.
class CObList : public CList<CObject*, CObject*>
{
    // Loading creates the object with no arguments, so the constructor's nBlockSize must keep its
    // default value.
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList<CObject*, CObject*>(nBlockSize) {}
    // Overridden because a stored pointer value would mean nothing after loading; the objects
    // themselves have to go through the archive.
    virtual void Serialize(CArchive& ar);
};

// Elements are CString while arguments are LPCTSTR, so the list holds its own copy of the text and
// the caller's buffer may be reused.
class CStringList : public CList<CString, LPCTSTR>
{
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList<CString, LPCTSTR>(nBlockSize) {}
};

// Arrays

class CPtrArray : public CArray<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
};

// Elements are plain pointers: destroying the array does not delete the objects, so their owner
// must.
class CObArray : public CArray<CObject*, CObject*>
{
    DECLARE_SERIAL(CObArray)
public:
    virtual void Serialize(CArchive& ar);
};

class CByteArray : public CArray<BYTE, BYTE>
{
    DECLARE_SERIAL(CByteArray)
};

class CWordArray : public CArray<WORD, WORD>
{
    DECLARE_SERIAL(CWordArray)
};

class CDWordArray : public CArray<DWORD, DWORD>
{
    DECLARE_SERIAL(CDWordArray)
};

class CUIntArray : public CArray<UINT, UINT>
{
    // Unlike the DWORD array, this one is not declared serial, so ReadObject cannot recreate it.
    DECLARE_DYNAMIC(CUIntArray)
};

class CStringArray : public CArray<CString, LPCTSTR>
{
    DECLARE_SERIAL(CStringArray)
public:
    // Declaring Add here hides the base version, so both argument types need an overload; each
    // returns the base call's result.
    INT_PTR Add(LPCTSTR newElement) { return CArray<CString, LPCTSTR>::Add(newElement); }
    INT_PTR Add(const CString& newElement) { return CArray<CString, LPCTSTR>::Add(newElement); }
};

// Maps

class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap<void*, void*, void*, void*>(nBlockSize) {}
};

// Values are 16 bits wide: storing 0x12345 keeps 0x2345.
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD>
{
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMap<void*, void*, WORD, WORD>(nBlockSize) {}
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap<WORD, WORD, void*, void*>(nBlockSize) {}
};

// Keys are 16 bits wide, so 0x10001 and 1 name the same entry.
class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapWordToOb)
public:
    explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap<WORD, WORD, CObject*, CObject*>(nBlockSize) {}
    virtual void Serialize(CArchive& ar);
};

// The key is kept as a CString copy, but the void* value stays the caller's to free.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap<CString, LPCTSTR, void*, void*>(nBlockSize) {}
};

class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap<CString, LPCTSTR, CObject*, CObject*>(nBlockSize) {}
    virtual void Serialize(CArchive& ar);
};

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR>
{
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap<CString, LPCTSTR, CString, LPCTSTR>(nBlockSize) {}
};

#endif // _AFX_COLL_H_
