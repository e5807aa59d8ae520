// The one reader of objects from foreign data (registry values, files,
// clipboard and drag records). It creates only objects of the classes the
// caller names, checked before anything is created; it refuses a reference
// back to an object read before (that object already has an owner), bounds
// the nesting of objects read inside objects, and frees what it made when
// the load fails. Counts are checked against the bytes the archive still
// holds before anything is sized by them.
#pragma once
#include <afx.h>
#include <afxcoll.h>

#include "RAZPArchiveBytesLeft.h"

// Objects read inside objects through this reader, at the most.
const int RAZP_MAX_OBJECT_NESTING = 32;

// One level of nesting while it lives, counted with the objects this reader
// reads: records that nest without objects (trees of nodes) are bounded
// by the same depth. Throws a CArchiveException past the bound.
class CRAZPReadNesting
{
public:
    explicit CRAZPReadNesting(CArchive& ar);
    ~CRAZPReadNesting();
    CRAZPReadNesting(const CRAZPReadNesting&) = delete;
    CRAZPReadNesting& operator=(const CRAZPReadNesting&) = delete;
};

// Reads an object of pClass (or a class derived from it), or NULL for the
// null tag. A window class is read only when pClass is one (CObject takes
// every class but the windows). Throws a CArchiveException for a reference back, another
// class, a nesting deeper than RAZP_MAX_OBJECT_NESTING, or any failure of
// the object's own Serialize (the object is deleted first).
CObject* RAZPReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass);

// The same for an object of any of the nClasses classes of ppClasses.
CObject* RAZPReadOwnedObject(CArchive& ar, const CRuntimeClass* const* ppClasses, int nClasses);

// Reads an object list as CObList stores it (a count, then the objects),
// each object owned, of pClass and not NULL, and appends them to lstOut.
// On failure nothing is appended, everything read is deleted and the
// exception is passed on.
void RAZPReadOwnedObjectList(CArchive& ar, CObList& lstOut, const CRuntimeClass* pClass);

// Reads a raw 32-bit count and checks it lies in 0..nMax (archive exception
// otherwise).
int RAZPReadCount(CArchive& ar, int nMax);

// Checks that nCount items of at least nMinBytesEach bytes can still be in
// the archive (archive exception otherwise); answers nCount.
ULONGLONG RAZPCheckCountFits(CArchive& ar, ULONGLONG nCount, ULONGLONG nMinBytesEach);

// Checks that every coordinate of a rectangle read from foreign data fits
// the 16 bits a window's place and size are kept in (archive exception
// otherwise): a rectangle beyond them would size work by the record.
void RAZPCheckWindowRect(CArchive& ar, const RECT& rect);

// Deletes every object of a list and empties it.
void RAZPDeleteObjectList(CObList& lst);
