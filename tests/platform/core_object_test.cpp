// Run-time classes, dynamic creation and exceptions.
#include <gtest/gtest.h>

#include <afx.h>
#include <afxmt.h>
#include <afxpriv.h>
#include <afxres.h>

namespace
{
// Checks the run-time class data that the DECLARE and IMPLEMENT macros attach to CObject classes,
// then who owns a thrown exception, then the lock and event wrappers. A small hierarchy gives each
// macro level a subject: an abstract base with type information only, a creatable shape, a
// serializable shape, and a class outside the shape branch. The creation test finds these classes
// by literal name, so renaming one means changing its table row. The macro test counts live
// exceptions in a global that must return to zero between its blocks.
class CShapeBase : public CObject
{
    DECLARE_DYNAMIC(CShapeBase)
public:
    virtual int Sides() const = 0;
};
IMPLEMENT_DYNAMIC(CShapeBase, CObject)

class CTriangleShape : public CShapeBase
{
    DECLARE_DYNCREATE(CTriangleShape)
public:
    int Sides() const override { return 3; }
};
IMPLEMENT_DYNCREATE(CTriangleShape, CShapeBase)

class CSquareShape : public CShapeBase
{
    DECLARE_SERIAL(CSquareShape)
public:
    int Sides() const override { return 4; }
};
IMPLEMENT_SERIAL(CSquareShape, CShapeBase, 1)

class CUnrelatedThing : public CObject
{
    DECLARE_DYNCREATE(CUnrelatedThing)
};
IMPLEMENT_DYNCREATE(CUnrelatedThing, CObject)

int g_liveExceptions = 0;

// Counts its own live instances, so a test can see when a handler's end has really freed the
// object.
class CCountedException : public CException
{
public:
    CCountedException() { g_liveExceptions++; }
    ~CCountedException() { g_liveExceptions--; }
};
} // namespace

TEST(RuntimeClass, KindOfAndDowncasts)
{
    CTriangleShape tri;
    CObject* pOb = &tri;
    EXPECT_TRUE(pOb->IsKindOf(RUNTIME_CLASS(CTriangleShape)));
    EXPECT_TRUE(pOb->IsKindOf(RUNTIME_CLASS(CShapeBase)));
    EXPECT_TRUE(pOb->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(pOb->IsKindOf(RUNTIME_CLASS(CSquareShape)));
    EXPECT_EQ(pOb->GetRuntimeClass(), RUNTIME_CLASS(CTriangleShape));  // exact class test
    EXPECT_STREQ(pOb->GetRuntimeClass()->m_lpszClassName, "CTriangleShape");
    // The base link goes up one level: it names CShapeBase, and CObject is one link further.
    EXPECT_EQ(RUNTIME_CLASS(CTriangleShape)->m_pBaseClass, RUNTIME_CLASS(CShapeBase));

    // The checked cast returns the same address on a match, and null both for a sibling class and
    // for a null pointer.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShapeBase, pOb), &tri);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CSquareShape, pOb), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShapeBase, (CObject*)NULL), nullptr);
    EXPECT_EQ(STATIC_DOWNCAST(CTriangleShape, pOb)->Sides(), 3);

    // IsDerivedFrom compares two classes without needing an object, so it also works for the
    // abstract CShapeBase.
    EXPECT_TRUE(RUNTIME_CLASS(CSquareShape)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(RUNTIME_CLASS(CShapeBase)->IsDerivedFrom(RUNTIME_CLASS(CSquareShape)));
    // IMPLEMENT_DYNCREATE carries no schema number, so this class can be created by name but not
    // serialized.
    EXPECT_FALSE(tri.IsSerializable());
    CSquareShape sq;
    EXPECT_TRUE(sq.IsSerializable());
    EXPECT_TRUE(sq.IsKindOf(RUNTIME_CLASS(CObject)));
}

TEST(RuntimeClass, CreatesByClassAndByName)
{
    struct Case
    {
        LPCSTR name;
        int sides;  // 0: created but not a shape, -1: not created
    } cases[] = {
        {"CTriangleShape", 3},
        {"CSquareShape", 4},
        {"CUnrelatedThing", 0},
        {"CShapeBase", -1},       // abstract: no creation function
        {"CNoSuchClass", -1},
        {"", -1},
        {"ctriangleshape", -1},   // names are case-sensitive
    };
    for (const Case& c : cases)
    {
        CObject* pOb = CRuntimeClass::CreateObject(c.name);
        // A negative count stands for "must return null"; the continue keeps that null away from
        // the dereferences below.
        if (c.sides < 0)
        {
            EXPECT_EQ(pOb, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(pOb, nullptr) << c.name;
        EXPECT_STREQ(pOb->GetRuntimeClass()->m_lpszClassName, c.name);
        // CUnrelatedThing is created but fails this cast, so the count falls back to 0, as its row
        // expects.
        CShapeBase* pShape = DYNAMIC_DOWNCAST(CShapeBase, pOb);
        EXPECT_EQ(pShape ? pShape->Sides() : 0, c.sides) << c.name;
        // CreateObject returns a heap object that the caller owns.
        delete pOb;
    }
    EXPECT_EQ(CRuntimeClass::FromName("CSquareShape"), RUNTIME_CLASS(CSquareShape));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    EXPECT_EQ(CRuntimeClass::FromName(NULL), nullptr);

    CObject* pOb = RUNTIME_CLASS(CTriangleShape)->CreateObject();
    ASSERT_NE(pOb, nullptr);
    EXPECT_TRUE(pOb->IsKindOf(RUNTIME_CLASS(CTriangleShape)));
    delete pOb;
    EXPECT_EQ(RUNTIME_CLASS(CShapeBase)->CreateObject(), nullptr);

    // Framework classes are registered too.
    EXPECT_NE(CRuntimeClass::FromName("CArchiveException"), nullptr);
    // The schema is the third argument of IMPLEMENT_SERIAL above.
    EXPECT_EQ(RUNTIME_CLASS(CSquareShape)->m_wSchema, 1u);
}

TEST(Exceptions, ThrownAsPointersAndDeleted)
{
    struct Case
    {
        // Lambdas without captures convert to plain function pointers, so each row can hold a
        // throw call with its own arguments.
        void (*thrower)();
        CRuntimeClass* pClass;
    } cases[] = {
        {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {[] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
        {[] { AfxThrowArchiveException(CArchiveException::badClass, "f.dat"); }, RUNTIME_CLASS(CArchiveException)},
        {[] { AfxThrowFileException(CFileException::fileNotFound, 2, "x"); }, RUNTIME_CLASS(CFileException)},
        {[] { AfxThrowOleException(E_FAIL); }, RUNTIME_CLASS(COleException)},
        {[] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
    };
    for (const Case& c : cases)
    {
        // If a thrower returned normally, the handler and its checks would be skipped; this flag
        // turns that into a failure.
        bool caught = false;
        try
        {
            c.thrower();
        }
        catch (CException* e)
        {
            caught = true;
            // The catch is by base pointer, so comparing for equality rather than with IsKindOf
            // demands the exact class.
            EXPECT_EQ(e->GetRuntimeClass(), c.pClass) << c.pClass->m_lpszClassName;
            char sz[256];
            e->GetErrorMessage(sz, sizeof(sz));
            // The catcher releases the exception through Delete(), not the delete operator,
            // because some of these are static objects.
            e->Delete();
        }
        EXPECT_TRUE(caught) << c.pClass->m_lpszClassName;
    }

    try
    {
        AfxThrowArchiveException(CArchiveException::endOfFile, "image.bin");
    }
    catch (CArchiveException* e)
    {
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        EXPECT_STREQ((LPCSTR)e->m_strFileName, "image.bin");
        char sz[256];
        EXPECT_TRUE(e->GetErrorMessage(sz, sizeof(sz)));
        EXPECT_NE(strstr(sz, "image.bin"), nullptr);
        e->Delete();
    }
    try
    {
        AfxThrowOleException(E_OUTOFMEMORY);
    }
    catch (CException* e)
    {
        // Process maps the exception to its HRESULT and leaves ownership here, so Delete() still
        // has to follow.
        EXPECT_EQ(COleException::Process(e), E_OUTOFMEMORY);
        e->Delete();
    }
}

TEST(Exceptions, TryCatchMacrosDeleteCaughtExceptions)
{
    ASSERT_EQ(g_liveExceptions, 0);
    int handled = 0;
    TRY
    {
        throw new CCountedException;
    }
    // The thrown type does not match this clause, so control moves on to AND_CATCH and handled
    // ends as 2.
    CATCH(CArchiveException, e)
    {
        handled = 1;
    }
    AND_CATCH(CCountedException, e)
    {
        handled = 2;
        // Deletion happens when the handler's block ends, so e stays usable up to there.
        EXPECT_EQ(g_liveExceptions, 1);
    }
    END_CATCH
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(g_liveExceptions, 0);

    // THROW_LAST hands the same object on; the outer handler owns it then.
    CException* pInner = NULL;
    CException* pOuter = NULL;
    TRY
    {
        TRY
        {
            throw new CCountedException;
        }
        CATCH_ALL(e)
        {
            pInner = e;
            // The inner block must not delete the object on the way out, or the outer handler
            // would see a count of 0 and a dangling pointer.
            THROW_LAST();
        }
        END_CATCH_ALL
    }
    CATCH_ALL(e)
    {
        // Once END_CATCH_ALL has run, pInner and pOuter are good for comparing addresses and must
        // not be dereferenced.
        pOuter = e;
        EXPECT_EQ(g_liveExceptions, 1);
    }
    END_CATCH_ALL
    EXPECT_EQ(pInner, pOuter);
    EXPECT_EQ(g_liveExceptions, 0);

    // A handler that deletes the exception itself.
    TRY
    {
        throw new CCountedException;
    }
    CATCH_ALL(e)
    {
        // The end of the block must notice this and not delete the object a second time.
        e->Delete();
        EXPECT_EQ(g_liveExceptions, 0);
    }
    END_CATCH_ALL
    EXPECT_EQ(g_liveExceptions, 0);

    // The static memory exception survives Delete().
    for (int i = 0; i < 2; i++)
    {
        // The second round throws the shared object again, which needs it to have outlived the
        // first round's cleanup.
        TRY
        {
            AfxThrowMemoryException();
        }
        CATCH(CMemoryException, e)
        {
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        }
        END_CATCH
    }
}

TEST(Sync, CriticalSectionAndEvents)
{
    CCriticalSection cs;
    {
        CSingleLock lock(&cs, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        lock.Unlock();
        EXPECT_FALSE(lock.IsLocked());
        // The scope ends with the lock held, which leaves the release to the CSingleLock
        // destructor.
        EXPECT_TRUE(lock.Lock());
    }
    EXPECT_TRUE(TryEnterCriticalSection(&cs.m_sect));
    LeaveCriticalSection(&cs.m_sect);

    // Not signalled at first, and manual reset: a successful wait does not consume the signal.
    CEvent ev(FALSE, TRUE);
    EXPECT_EQ(WaitForSingleObject(ev, 0), (DWORD)WAIT_TIMEOUT);
    ev.SetEvent();
    EXPECT_TRUE(ev.Lock(0));
    EXPECT_TRUE(ev.Lock(0));  // manual reset stays signalled
    ev.ResetEvent();
    EXPECT_FALSE(ev.Lock(0));

    CMutex mutex;
    // Without a second argument the lock starts out unlocked, so Lock(0) makes the first
    // acquisition.
    CSingleLock mlock(&mutex);
    EXPECT_TRUE(mlock.Lock(0));
    EXPECT_TRUE(mlock.Unlock());
}
