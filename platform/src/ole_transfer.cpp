// OLE data transfer: data sources and data objects on the clipboard and in
// drags, drop sources and drop targets (with scrolling in the border).
#include "afxole.h"
#include "afxnotice.h"
#include <vector>

// Gives and receives data through OLE by pairing each library object with a COM object that
// forwards to it. On the giving side COleDataSource keeps a list of formats, ready or rendered on
// demand, and its CDataObjectImpl hands out copies of cached memory; on the receiving side
// COleDataObject holds an IDataObject and asks it for a format. During a drag, the system loop
// calls CDropSourceImpl and CDropTargetImpl, which pass the calls on to the virtual handlers of
// COleDropSource and COleDropTarget. A data source shares one reference count with its COM object,
// while the drag objects have their own count and may outlive their owner. Handlers can delete
// these objects, so calls to them run under a guard, and members are touched afterwards only if it
// reports success.
IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

static thread_local int t_nOleInitCount = 0;

// Initialises OLE for the calling thread and counts each success. S_FALSE counts too, since every
// successful OleInitialize needs its own OleUninitialize; a failure leaves the count alone and
// must not be matched by AfxOleTerm.
BOOL AFXAPI AfxOleInit()
{
    HRESULT hr = ::OleInitialize(NULL);
    if (FAILED(hr))
        return FALSE;  // S_FALSE: already initialised on this thread
    t_nOleInitCount++;
    return TRUE;
}

// Undoes one successful AfxOleInit and must run on the same thread, as both OLE's state and the
// counter are per thread. With bJustRevoke set it does nothing, so OLE stays initialised.
void AFXAPI AfxOleTerm(BOOL bJustRevoke)
{
    if (!bJustRevoke)
    {
        ::OleUninitialize();
        if (t_nOleInitCount > 0)
            t_nOleInitCount--;
    }
}

BOOL AFXAPI AfxOleIsInitializedOnThread()
{
    return t_nOleInitCount > 0;
}

// Copies a global memory block (the receiver's copy of the data).
static HGLOBAL CopyGlobal(HGLOBAL hSource)
{
    // A NULL source, a failed allocation and a failed lock all end in NULL, so callers have a
    // single failure to test. The source block is left as it was and the copy belongs to the
    // caller.
    if (hSource == NULL)
        return NULL;
    // GlobalSize may give more than was asked for when the block was allocated, so the copy can
    // carry trailing bytes and its size is no exact data length.
    SIZE_T nSize = ::GlobalSize(hSource);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (hCopy == NULL)
        return NULL;
    void* pSource = ::GlobalLock(hSource);
    void* pCopy = ::GlobalLock(hCopy);
    if (pSource != NULL && pCopy != NULL)
        memcpy(pCopy, pSource, nSize);
    ::GlobalUnlock(hCopy);
    ::GlobalUnlock(hSource);
    // Tested only after the unlocks, so that the half-made copy is freed unlocked.
    if (pSource == NULL || pCopy == NULL)
    {
        ::GlobalFree(hCopy);
        return NULL;
    }
    return hCopy;
}

// The screen point of the message being handled.
static CPoint MessagePoint()
{
    const DWORD dwPos = ::GetMessagePos();
    // The casts through short keep the sign of screen coordinates, which are negative on a monitor
    // left of or above the primary one: a low word of 0xFFF6 must become -10, not 65526.
    return CPoint((short)LOWORD(dwPos), (short)HIWORD(dwPos));
}

// Builds the format description used for storing and for asking. A description from the caller
// wins entirely except for cfFormat, so tymed counts only when lpFormatEtc is NULL.
static void FillFormatEtc(FORMATETC& fe, CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc, DWORD tymed)
{
    if (lpFormatEtc != NULL)
    {
        fe = *lpFormatEtc;
        fe.cfFormat = cfFormat;
        return;
    }
    fe.cfFormat = cfFormat;
    fe.ptd = NULL;
    fe.dwAspect = DVASPECT_CONTENT;
    // -1 means the whole of the data, the value OLE expects for content that is not split into
    // pages.
    fe.lindex = -1;
    fe.tymed = tymed;
}

// ---------------------------------------------------------------------------
// IDataObject of a COleDataSource
// ---------------------------------------------------------------------------

namespace {

// Walks a private copy of the format list, so the data source may change or go away while a
// receiver is still enumerating. It starts with one reference, which belongs to whoever asked for
// it.
class CFormatEnum final : public IEnumFORMATETC
{
public:
    CFormatEnum(const std::vector<FORMATETC>& formats, size_t nPos = 0) : m_ref(1), m_formats(formats), m_nPos(nPos) {}
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == NULL)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IEnumFORMATETC))
        {
            *ppv = static_cast<IEnumFORMATETC*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return (ULONG)::InterlockedIncrement(&m_ref); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG n = ::InterlockedDecrement(&m_ref);
        if (n == 0)
            delete this;
        return (ULONG)n;
    }
    STDMETHODIMP Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override
    {
        ULONG n = 0;
        // Stops at the number asked for or at the end of the list, whichever comes first. With 3
        // formats, position 2 and celt 2, one format is written, the fetched count is 1 and the
        // answer is S_FALSE.
        while (n < celt && m_nPos < m_formats.size())
            rgelt[n++] = m_formats[m_nPos++];
        if (pceltFetched != NULL)
            *pceltFetched = n;
        return n == celt ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG celt) override
    {
        // The position may pass the end: from 2 of 3 formats, Skip(2) leaves 4 and answers
        // S_FALSE. Next compares with less-than and so simply returns nothing until Reset.
        m_nPos += celt;
        return m_nPos <= m_formats.size() ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override
    {
        m_nPos = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnumFORMATETC** ppenum) override
    {
        if (ppenum == NULL)
            return E_POINTER;
        *ppenum = new CFormatEnum(m_formats, m_nPos);
        return S_OK;
    }
private:
    LONG m_ref;
    std::vector<FORMATETC> m_formats;
    size_t m_nPos;
};

// The IDataObject face of a COleDataSource. It has no count of its own: a reference taken here is
// one on the source, so a receiver holding this object keeps the source and its entries alive.
class CDataObjectImpl final : public IDataObject
{
public:
    explicit CDataObjectImpl(COleDataSource* pOwner) : m_pOwner(pOwner) {}
    // Cleared when the data source is deleted (with this object).
    const CLiveMark& SourceMark() const { return m_sourceMark; }
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == NULL)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject))
        {
            *ppv = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_pOwner->InternalAddRef(); }
    // The last release deletes the source, and this object with it, so nothing here may be touched
    // after the call.
    STDMETHODIMP_(ULONG) Release() override { return m_pOwner->InternalRelease(); }

    STDMETHODIMP GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override
    {
        if (pformatetcIn == NULL || pmedium == NULL)
            return E_INVALIDARG;
        // Clearing the medium also sets pUnkForRelease to NULL, which tells the receiver that it
        // must free what it gets. It also leaves an empty medium on the failure paths that write
        // nothing more.
        memset(pmedium, 0, sizeof(*pmedium));
        COleDataSource::Entry* pEntry = m_pOwner->Lookup(pformatetcIn);
        if (pEntry == NULL)
            return DV_E_FORMATETC;
        // TYMED_NULL marks an entry made by DelayRenderData, which has a format but no data yet.
        // What is rendered is not stored, so the next request renders again.
        if (pEntry->stgMedium.tymed == TYMED_NULL)
        {
            // Delayed: rendered now, into memory the receiver owns.
            if (pformatetcIn->tymed & TYMED_HGLOBAL)
            {
                HGLOBAL hGlobal = NULL;
                // last act: the caller of GetData holds a reference to this data object, and so to its source
                if (m_pOwner->OnRenderGlobalData(pformatetcIn, &hGlobal) && hGlobal != NULL)
                {
                    pmedium->tymed = TYMED_HGLOBAL;
                    pmedium->hGlobal = hGlobal;
                    return S_OK;
                }
            }
            // Reached when global memory was not wanted or OnRenderGlobalData gave none.
            // OnRenderData may then fill the medium in whatever form the request allows.
            return m_pOwner->OnRenderData(pformatetcIn, pmedium) ? S_OK : DV_E_FORMATETC;
        }
        if (pEntry->stgMedium.tymed != TYMED_HGLOBAL || !(pformatetcIn->tymed & TYMED_HGLOBAL))
            return DV_E_TYMED;
        // The receiver gets a copy because it frees the medium when done, while the cached block
        // must stay valid for further requests and for Empty.
        HGLOBAL hCopy = CopyGlobal(pEntry->stgMedium.hGlobal);
        if (hCopy == NULL)
            return E_OUTOFMEMORY;
        pmedium->tymed = TYMED_HGLOBAL;
        pmedium->hGlobal = hCopy;
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* pformatetc) override
    {
        if (pformatetc == NULL)
            return E_INVALIDARG;
        // Answers from the list alone, without rendering, so a delayed format counts as available
        // even though its handler may later decline.
        return m_pOwner->Lookup(pformatetc) != NULL ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pformatetcOut) override
    {
        // DATA_S_SAMEFORMATETC says that the data does not depend on the target device, and the
        // contract for that answer wants a NULL ptd.
        if (pformatetcOut != NULL)
            pformatetcOut->ptd = NULL;
        return DATA_S_SAMEFORMATETC;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override
    {
        if (ppenumFormatEtc == NULL)
            return E_POINTER;
        // Only the formats that can be fetched are listed; SetData is not supported, so there are
        // none to list for the other direction.
        if (dwDirection != DATADIR_GET)
            return E_NOTIMPL;
        // Collects the formats in the order they were added, cached and delayed alike. Receivers
        // commonly take the first one they can use, so the order of the Cache and DelayRender
        // calls acts as a preference.
        std::vector<FORMATETC> formats;
        for (INT_PTR i = 0; i < m_pOwner->m_entries.GetSize(); i++)
        {
            COleDataSource::Entry* pEntry = (COleDataSource::Entry*)m_pOwner->m_entries[i];
            formats.push_back(pEntry->formatEtc);
        }
        *ppenumFormatEtc = new CFormatEnum(formats);
        return S_OK;
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
private:
    COleDataSource* m_pOwner;  // kept: this object is part of its source, deleted by ~COleDataSource
    CLiveMark m_sourceMark;
};

// The COM object of a drop source or drop target: counted, since the
// system's drag loop may still hold it when a handler of the loop deleted
// the owner; the owner's end unlinks it and gives up the owner's reference.
class COwnedDragObject
{
public:
    ULONG Retain() { return (ULONG)::InterlockedIncrement(&m_nRef); }
    // Gives up one reference and deletes the object at zero. The count is kept in a local because
    // the members are gone by the time it is returned.
    ULONG Relinquish()
    {
        const LONG n = ::InterlockedDecrement(&m_nRef);
        if (n == 0)
            delete this;
        return (ULONG)n;
    }
    // Cleared when the owner is deleted.
    const CLiveMark& OwnerMark() const { return m_ownerMark; }

protected:
    // Virtual because Relinquish deletes through this base class, and protected so that outside
    // code ends the object only by its count.
    virtual ~COwnedDragObject() = default;
    void Unlink()
    {
        // The mark is cleared first, so guards see that the owner has gone even when other
        // references remain. Relinquish comes last, as it may delete this object.
        m_ownerMark.Clear();
        Relinquish();
    }

private:
    LONG m_nRef = 1;  // the owner's
    CLiveMark m_ownerMark;
};

// Keeps a drag object across a call of its owner's handlers.
class CDragObjectHold
{
public:
    // Takes a reference for the length of a scope. Without it, a handler that deletes the owner
    // could also end the COM object whose method is still running. Copying is disabled because a
    // copy would release a reference it never took.
    explicit CDragObjectHold(COwnedDragObject* pObject) : m_pObject(pObject) { m_pObject->Retain(); }
    ~CDragObjectHold() { m_pObject->Relinquish(); }
    CDragObjectHold(const CDragObjectHold&) = delete;
    CDragObjectHold& operator=(const CDragObjectHold&) = delete;

private:
    COwnedDragObject* m_pObject;  // kept: this hold's own reference keeps it
};

// Watches a window across a handler when it is one of the permanent map (a
// temporary wrapper lives until idle whatever a handler does).
static void WatchPermanent(CNoticeGuard& guard, const CWnd* pWnd)
{
    // The lookup must return this very wrapper: a temporary one has no permanent entry and is left
    // unwatched, as is a NULL window.
    if (pWnd != NULL && CWnd::FromHandlePermanent(pWnd->m_hWnd) == pWnd)
        guard.Watch(pWnd);
}

class CDropSourceImpl final : public IDropSource, public COwnedDragObject
{
public:
    explicit CDropSourceImpl(COleDropSource* pOwner) : m_pOwner(pOwner) {}
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == NULL)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropSource))
        {
            *ppv = static_cast<IDropSource*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return Retain(); }
    STDMETHODIMP_(ULONG) Release() override { return Relinquish(); }
    // An owner deleted during the drag cancels it.
    STDMETHODIMP QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override
    {
        // m_pOwner is NULL once the owner has been destroyed, while the drag loop may go on
        // calling through its own reference.
        if (m_pOwner == NULL)
            return DRAGDROP_S_CANCEL;
        return m_pOwner->QueryContinueDrag(fEscapePressed, grfKeyState);
    }
    STDMETHODIMP GiveFeedback(DWORD dwEffect) override
    {
        if (m_pOwner == NULL)
            return DRAGDROP_S_USEDEFAULTCURSORS;
        return m_pOwner->GiveFeedback(dwEffect);
    }
    // The owner's end.
    void OwnerGone()
    {
        // The pointer is cleared before Unlink, which may delete this object when the loop holds
        // no reference.
        m_pOwner = NULL;
        Unlink();
    }
private:
    COleDropSource* m_pOwner;  // kept: cleared by ~COleDropSource (OwnerGone)
};

// Receives the drag calls for one window and passes them to its COleDropTarget. The data object is
// attached on entry and kept in the owner until the drag leaves or drops, since DragOver is not
// given it again.
class CDropTargetImpl final : public IDropTarget, public COwnedDragObject
{
public:
    explicit CDropTargetImpl(COleDropTarget* pOwner) : m_pOwner(pOwner) {}
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == NULL)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget))
        {
            *ppv = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return Retain(); }
    STDMETHODIMP_(ULONG) Release() override { return Relinquish(); }

    // The owner's end: later calls of the drag loop answer "no drop".
    void OwnerGone()
    {
        m_pOwner = NULL;
        Unlink();
    }

    // Turns the screen point of the drag into client coordinates and finds the window's wrapper.
    // The caller must have checked m_pOwner first, and the wrapper may be a temporary one.
    CWnd* Window(POINTL pt, CPoint& point)
    {
        point.x = pt.x;
        point.y = pt.y;
        ::ScreenToClient(m_pOwner->m_hWnd, &point);
        return CWnd::FromHandle(m_pOwner->m_hWnd);
    }

    // The owner's handlers may delete the owner (and its window): each call
    // is guarded, and the effect is "none" once it went.
    STDMETHODIMP DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        if (pdwEffect == NULL)
            return E_INVALIDARG;
        // The parameter carries the effects the source allows on the way in and the answer on the
        // way out. It is saved, then set to none, so that the early returns below refuse the drop.
        const DROPEFFECT allowed = *pdwEffect;
        *pdwEffect = DROPEFFECT_NONE;
        COleDropTarget* pOwner = m_pOwner;
        if (pOwner == NULL)
            return S_OK;
        // Keeps this object usable after a handler deletes the owner: the guard's mark and
        // m_lastEffect live here, not in the owner.
        CDragObjectHold hold(this);
        pOwner->m_dataObject.Release();
        if (pDataObj != NULL)
        {
            // The attached object is released automatically later, so it needs a reference of its
            // own; the one behind pDataObj belongs to the drag loop.
            pDataObj->AddRef();
            pOwner->m_dataObject.Attach(pDataObj, TRUE);
        }
        // Forgets any border the last drag was scrolling in, so that this one waits the full
        // scroll delay.
        pOwner->m_nTimerID = 0xFFFF;
        CPoint point;
        CWnd* pWnd = Window(pt, point);
        CNoticeGuard guard(OwnerMark());
        WatchPermanent(guard, pWnd);
        DROPEFFECT effect = DROPEFFECT_NONE;
        if (!AfxNotify(guard, [&] { effect = pOwner->OnDragScroll(pWnd, grfKeyState, point); }))
            return S_OK;
        DROPEFFECT entered = DROPEFFECT_NONE;
        // Called even when the point is in the scroll border, since the handler must learn of the
        // new drag and its data. Its answer is remembered, although scrolling decides what is
        // shown.
        if (!AfxNotify(guard, [&] { entered = pOwner->OnDragEnter(pWnd, &pOwner->m_dataObject, grfKeyState, point); }))
            return S_OK;
        // Kept without the scroll bit, as allowed holds what the source offers. If the handler
        // answers copy or move (3) and the source allows only copy (1), 1 is stored.
        m_lastEffect = entered & allowed;
        if (!(effect & DROPEFFECT_SCROLL))
            effect = m_lastEffect;
        *pdwEffect = effect & (allowed | DROPEFFECT_SCROLL);
        return S_OK;
    }
    STDMETHODIMP DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        if (pdwEffect == NULL)
            return E_INVALIDARG;
        const DROPEFFECT allowed = *pdwEffect;
        *pdwEffect = DROPEFFECT_NONE;
        COleDropTarget* pOwner = m_pOwner;
        if (pOwner == NULL)
            return S_OK;
        CDragObjectHold hold(this);
        CPoint point;
        CWnd* pWnd = Window(pt, point);
        CNoticeGuard guard(OwnerMark());
        WatchPermanent(guard, pWnd);
        DROPEFFECT effect = DROPEFFECT_NONE;
        if (!AfxNotify(guard, [&] { effect = pOwner->OnDragScroll(pWnd, grfKeyState, point); }))
            return S_OK;
        // While the border is active OnDragOver is not called and m_lastEffect stays as it was, so
        // a drop made there uses the answer given before scrolling began.
        if (!(effect & DROPEFFECT_SCROLL))
        {
            if (!AfxNotify(guard, [&] { effect = pOwner->OnDragOver(pWnd, &pOwner->m_dataObject, grfKeyState, point); }))
                return S_OK;
            m_lastEffect = effect & allowed;
        }
        *pdwEffect = effect & (allowed | DROPEFFECT_SCROLL);
        return S_OK;
    }
    STDMETHODIMP DragLeave() override
    {
        COleDropTarget* pOwner = m_pOwner;
        if (pOwner == NULL)
            return S_OK;
        CDragObjectHold hold(this);
        pOwner->m_nTimerID = 0xFFFF;
        CNoticeGuard guard(OwnerMark());
        // If the handler deleted the owner, its destructor has already released the data object
        // through Revoke, so the line after this must not run.
        if (!AfxNotify(guard, [&] { pOwner->OnDragLeave(CWnd::FromHandle(pOwner->m_hWnd)); }))
            return S_OK;
        pOwner->m_dataObject.Release();
        return S_OK;
    }
    STDMETHODIMP Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        if (pdwEffect == NULL)
            return E_INVALIDARG;
        const DROPEFFECT allowed = *pdwEffect;
        *pdwEffect = DROPEFFECT_NONE;
        COleDropTarget* pOwner = m_pOwner;
        if (pOwner == NULL)
            return S_OK;
        CDragObjectHold hold(this);
        pOwner->m_nTimerID = 0xFFFF;
        // The object attached by DragEnter is normally the same one and is kept. Another is
        // attached with its own reference, as on entry.
        if (pDataObj != NULL && pOwner->m_dataObject.m_lpDataObject != pDataObj)
        {
            pOwner->m_dataObject.Release();
            pDataObj->AddRef();
            pOwner->m_dataObject.Attach(pDataObj, TRUE);
        }
        CPoint point;
        CWnd* pWnd = Window(pt, point);
        // The effect the target last answered, then the drop itself.
        (void)grfKeyState;
        // Limited again by what the source allows now, which need not be what it allowed at the
        // last enter or over.
        const DROPEFFECT dropDefault = m_lastEffect & allowed;
        CNoticeGuard guard(OwnerMark());
        WatchPermanent(guard, pWnd);
        DROPEFFECT result = DROPEFFECT_NONE;
        // OnDropEx is asked first, and its answer of -1 means that it did not handle the drop, so
        // OnDrop gets its turn. The data object stays attached until both are done.
        if (!AfxNotify(guard, [&] { result = pOwner->OnDropEx(pWnd, &pOwner->m_dataObject, dropDefault, allowed, point); }))
            return S_OK;
        if (result == (DROPEFFECT)-1)
        {
            result = DROPEFFECT_NONE;
            BOOL bDropped = FALSE;
            // OnDrop is called only when the target last accepted some effect. With a last answer
            // of copy (1) and allowed 3, a TRUE from OnDrop reports 1 and a FALSE reports 0.
            if (dropDefault != DROPEFFECT_NONE &&
                !AfxNotify(guard, [&] { bDropped = pOwner->OnDrop(pWnd, &pOwner->m_dataObject, dropDefault, point); }))
                return S_OK;
            if (bDropped)
                result = dropDefault;
        }
        else
        {
            // An effect the source did not offer must not reach it: move (2) with only copy (1)
            // allowed becomes none, so the source does not take its data as moved.
            result &= allowed;
        }
        pOwner->m_dataObject.Release();
        *pdwEffect = result;
        return S_OK;
    }
private:
    COleDropTarget* m_pOwner;  // kept: cleared by ~COleDropTarget (OwnerGone)
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;  // of the last enter or over
};

}  // namespace

// ---------------------------------------------------------------------------
// COleDataSource
// ---------------------------------------------------------------------------

COleDataSource::COleDataSource() : m_dwRef(1), m_pDataObject(new CDataObjectImpl(this))
{
}

// The entries are freed first, then the COM object, whose mark tells a running guard that the
// source has gone.
COleDataSource::~COleDataSource()
{
    Empty();
    delete (CDataObjectImpl*)m_pDataObject;
}

// Returns the COM object without adding a reference; a caller that keeps it must call AddRef
// itself.
LPDATAOBJECT COleDataSource::GetDataObject()
{
    return (CDataObjectImpl*)m_pDataObject;
}

DWORD COleDataSource::InternalAddRef()
{
    return (DWORD)::InterlockedIncrement(&m_dwRef);
}

// The count starts at 1 for the creator, and the last release deletes the source. A source whose
// count can reach zero must therefore have been created with new.
DWORD COleDataSource::InternalRelease()
{
    LONG n = ::InterlockedDecrement(&m_dwRef);
    if (n == 0)
        delete this;
    return (DWORD)n;
}

// Finds the first entry with the same format and aspect and at least one storage kind in common;
// ptd and lindex are not compared. An entry in global memory (1) matches a request for memory or
// stream (1 | 4 = 5), but not one for a stream alone (4). The entry still belongs to the list.
COleDataSource::Entry* COleDataSource::Lookup(LPFORMATETC lpFormatEtc) const
{
    for (INT_PTR i = 0; i < m_entries.GetSize(); i++)
    {
        Entry* pEntry = (Entry*)m_entries[i];
        if (pEntry->formatEtc.cfFormat == lpFormatEtc->cfFormat &&
            (pEntry->formatEtc.tymed & lpFormatEtc->tymed) != 0 &&
            pEntry->formatEtc.dwAspect == lpFormatEtc->dwAspect)
            return pEntry;
    }
    return NULL;
}

// Takes over the medium, not a copy: it is released when replaced or by Empty, so the caller must
// not free it afterwards.
void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    Entry* pEntry = new Entry;
    FillFormatEtc(pEntry->formatEtc, cfFormat, lpFormatEtc, lpStgMedium->tymed);
    pEntry->stgMedium = *lpStgMedium;
    // A format cached again replaces the earlier data.
    Entry* pOld = Lookup(&pEntry->formatEtc);
    // The old medium is released before the whole entry is overwritten, or its handle would be
    // lost. The entry keeps its place in the list, and so its rank for receivers. The new Entry
    // was only a carrier and is deleted, while its medium lives on in the old one.
    if (pOld != NULL)
    {
        ::ReleaseStgMedium(&pOld->stgMedium);
        *pOld = *pEntry;
        delete pEntry;
        return;
    }
    m_entries.Add(pEntry);
}

// Wraps the block in a medium whose pUnkForRelease is NULL, so that releasing the medium frees the
// block. hGlobal therefore belongs to the source from here on.
void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    STGMEDIUM stg;
    memset(&stg, 0, sizeof(stg));
    stg.tymed = TYMED_HGLOBAL;
    stg.hGlobal = hGlobal;
    CacheData(cfFormat, &stg, lpFormatEtc);
}

// Promises a format without supplying it. The TYMED_NULL medium sends GetData to the render
// handlers, so a class using this has to override one of them.
void COleDataSource::DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    Entry* pEntry = new Entry;
    FillFormatEtc(pEntry->formatEtc, cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    memset(&pEntry->stgMedium, 0, sizeof(STGMEDIUM));
    pEntry->stgMedium.tymed = TYMED_NULL;
    m_entries.Add(pEntry);
}

void COleDataSource::Empty()
{
    for (INT_PTR i = 0; i < m_entries.GetSize(); i++)
    {
        Entry* pEntry = (Entry*)m_entries[i];
        if (pEntry->stgMedium.tymed != TYMED_NULL)
            ::ReleaseStgMedium(&pEntry->stgMedium);
        delete pEntry;
    }
    m_entries.RemoveAll();
}

BOOL COleDataSource::OnRenderGlobalData(LPFORMATETC, HGLOBAL*)
{
    return FALSE;
}

BOOL COleDataSource::OnRenderData(LPFORMATETC, LPSTGMEDIUM)
{
    return FALSE;
}

// OLE takes its own reference, which counts on this source and keeps it alive while it is on the
// clipboard. The caller still has to give up the reference it got by creating the source.
void COleDataSource::SetClipboard()
{
    ::OleSetClipboard(GetDataObject());
}

// Has OLE render the offered data onto the clipboard and let go of the data object, so that the
// data remains after the program ends.
void PASCAL COleDataSource::FlushClipboard()
{
    ::OleFlushClipboard();
}

COleDataSource* PASCAL COleDataSource::GetClipboardOwner()
{
    return NULL;  // the clipboard's object may belong to another process
}

// Runs a whole drag and returns the effect the target carried out, or none if the drag never
// began, was cancelled or failed. On a move, deleting the original is left to the caller.
DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    COleDropSource dropSource;
    if (pDropSource == NULL)
        pDropSource = &dropSource;
    // Where the mouse was when the message being handled (the press or the
    // move that begins the drag) was made: the cursor may be far on by now.
    const CPoint point = MessagePoint();
    if (lpRectStartDrag != NULL)
        pDropSource->m_rectStartDrag = *lpRectStartDrag;
    else
        pDropSource->m_rectStartDrag.SetRect(point.x, point.y, point.x, point.y);
    // Reached with an empty rectangle when none was passed or the caller's has no area. For a
    // press at (100, 200) and a distance of 4 it becomes (96, 196) to (104, 204), the area the
    // mouse must leave.
    if (pDropSource->m_rectStartDrag.IsRectNull() || pDropSource->m_rectStartDrag.IsRectEmpty())
    {
        // Around the press point by the system's drag distance.
        pDropSource->m_rectStartDrag.SetRect(point.x, point.y, point.x, point.y);
        pDropSource->m_rectStartDrag.InflateRect(COleDropSource::nDragMinDist, COleDropSource::nDragMinDist);
    }
    // A handler of the drag's start may delete the drop source or this data.
    CDropSourceImpl* pSourceObject = (CDropSourceImpl*)pDropSource->m_pDropSource;
    // Two marks are watched, as either deletion makes the drag impossible: the drop source's and
    // this data source's. After a failed guard no member may be used.
    CNoticeGuard guard(pSourceObject->OwnerMark());
    guard.Watch(((CDataObjectImpl*)m_pDataObject)->SourceMark());
    BOOL bStarted = FALSE;
    if (!AfxNotify(guard, [&] {
            bStarted = pDropSource->OnBeginDrag(CWnd::GetCapture() != NULL ? CWnd::GetCapture() : CWnd::GetFocus());
        }))
        return DROPEFFECT_NONE;
    if (!bStarted)
        return DROPEFFECT_NONE;

    // Both alive for the whole drag, whatever its handlers delete.
    InternalAddRef();
    CDragObjectHold hold(pSourceObject);
    DWORD dwResult = DROPEFFECT_NONE;
    HRESULT hr = ::DoDragDrop(GetDataObject(), pSourceObject, dwEffects, &dwResult);
    // May delete this data source if a handler gave up the other references, so only locals are
    // used from here on.
    InternalRelease();
    // Any other result is a cancel or an error, where dwResult may still hold an effect from the
    // last move.
    if (hr != DRAGDROP_S_DROP)
        dwResult = DROPEFFECT_NONE;
    return dwResult;
}

// ---------------------------------------------------------------------------
// COleDataObject
// ---------------------------------------------------------------------------

COleDataObject::COleDataObject() : m_lpDataObject(NULL), m_bAutoRelease(TRUE)
{
}

COleDataObject::~COleDataObject()
{
    Release();
}

// Releases what was held, then takes the pointer without AddRef. With bAutoRelease the caller
// hands over one reference; without it the caller must keep the object alive as long as it is
// attached.
void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

// Gives the pointer up without releasing it, so the reference, if one was held, passes to the
// caller.
LPDATAOBJECT COleDataObject::Detach()
{
    LPDATAOBJECT lp = m_lpDataObject;
    m_lpDataObject = NULL;
    return lp;
}

void COleDataObject::Release()
{
    if (m_lpDataObject != NULL && m_bAutoRelease)
        m_lpDataObject->Release();
    m_lpDataObject = NULL;
}

BOOL COleDataObject::AttachClipboard()
{
    LPDATAOBJECT lp = NULL;
    if (FAILED(::OleGetClipboard(&lp)) || lp == NULL)
        return FALSE;
    Attach(lp, TRUE);
    return TRUE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL)
        return FALSE;
    FORMATETC fe;
    FillFormatEtc(fe, cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    // Compared with S_OK because S_FALSE is also a success code and would pass a SUCCEEDED test.
    return m_lpDataObject->QueryGetData(&fe) == S_OK;
}

// On success the caller owns the medium and must release it with ReleaseStgMedium. Without a
// description of its own it accepts four storage kinds, so it must look at tymed before using the
// handle.
BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL || lpStgMedium == NULL)
        return FALSE;
    FORMATETC fe;
    FillFormatEtc(fe, cfFormat, lpFormatEtc, TYMED_HGLOBAL | TYMED_ISTREAM | TYMED_ISTORAGE | TYMED_FILE);
    return SUCCEEDED(m_lpDataObject->GetData(&fe, lpStgMedium));
}

// Returns a block the caller must free, or NULL on failure. The two ways a provider can pass
// memory are levelled out here, so the caller need not know which was used.
HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL)
        return NULL;
    FORMATETC fe;
    FillFormatEtc(fe, cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    STGMEDIUM stg;
    memset(&stg, 0, sizeof(stg));
    if (FAILED(m_lpDataObject->GetData(&fe, &stg)))
        return NULL;
    if (stg.tymed != TYMED_HGLOBAL)
    {
        ::ReleaseStgMedium(&stg);
        return NULL;
    }
    // The memory is ours only when no one else will release it.
    if (stg.pUnkForRelease == NULL)
        return stg.hGlobal;
    // The copy is made before the release, because the provider may free its block as soon as it
    // is told that the medium is no longer needed.
    HGLOBAL hCopy = CopyGlobal(stg.hGlobal);
    ::ReleaseStgMedium(&stg);
    return hCopy;
}

// ---------------------------------------------------------------------------
// COleDropSource
// ---------------------------------------------------------------------------

UINT COleDropSource::nDragMinDist = 0;
// In milliseconds: holding the button this long starts a drag without any movement.
UINT COleDropSource::nDragDelay = 200;

COleDropSource::COleDropSource()
    : m_bDragStarted(FALSE), m_dwButtonCancel(0), m_dwButtonDrop(0), m_pDropSource(new CDropSourceImpl(this))
{
    // The system's drag distance is read when the first drop source is made, and a value the
    // program set earlier is kept.
    if (nDragMinDist == 0)
        nDragMinDist = (UINT)::GetSystemMetrics(SM_CXDRAG);
}

COleDropSource::~COleDropSource()
{
    ((CDropSourceImpl*)m_pDropSource)->OwnerGone();
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // The button that started the drag; the other one cancels it.
    if (m_dwButtonDrop == 0)
    {
        // Settled at the first call of a drag and kept until OnBeginDrag sets it back to 0, so
        // later presses do not change which button ends the drag.
        m_dwButtonDrop = dwKeyState & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
        // No button is down when it was released before the drag loop began. The left one is then
        // assumed, and the test below finds it up and drops at once.
        if (m_dwButtonDrop == 0)
            m_dwButtonDrop = MK_LBUTTON;
        // Gives the left and right buttons without the dragging one: for left (1), (1 | 1 | 2) &
        // ~1 = 2, so right cancels; for right (2) it is 1. If both were down at the first call it
        // is 0, and only Escape cancels.
        m_dwButtonCancel = ((m_dwButtonDrop | MK_LBUTTON | MK_RBUTTON) & ~m_dwButtonDrop) & (MK_LBUTTON | MK_RBUTTON);
    }
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0)
    {
        m_bDragStarted = FALSE;
        return DRAGDROP_S_CANCEL;
    }
    // The button was released: it counts as a drop only if OnBeginDrag saw the drag begin.
    if ((dwKeyState & m_dwButtonDrop) == 0)
        return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

// Waits until the press proves to be a drag or a click. Leaving the start rectangle or holding for
// nDragDelay begins it; a release inside the rectangle, a right press, Escape or a lost capture
// ends the wait. The rectangle must have been set, in screen coordinates, by DoDragDrop.
BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragStarted = FALSE;
    // Makes QueryContinueDrag choose the button afresh when the same drop source is used for a
    // second drag.
    m_dwButtonDrop = 0;
    // The message being handled (a move the program waited for) is already
    // out of the start rectangle with a button held: the drag has begun.
    const BOOL bHeld = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0 || (::GetKeyState(VK_RBUTTON) & 0x8000) != 0;
    if (bHeld && !m_rectStartDrag.PtInRect(MessagePoint()))
    {
        m_bDragStarted = TRUE;
        return TRUE;
    }
    HWND hWnd = pWnd->GetSafeHwnd();
    // With the capture, mouse messages keep coming when the pointer leaves the window, and its
    // loss shows that something else has taken over the mouse.
    if (hWnd != NULL)
        ::SetCapture(hWnd);
    DWORD dwStart = ::GetTickCount();
    while (::GetCapture() == hWnd || hWnd == NULL)
    {
        MSG msg;
        // Looked at without removing it, because a release outside the rectangle has to stay in
        // the queue for the drag loop.
        if (::PeekMessage(&msg, NULL, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE) ||
            ::PeekMessage(&msg, NULL, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE))
        {
            const BOOL bRelease = msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP;
            if (bRelease && !m_rectStartDrag.PtInRect(msg.pt))
            {
                // Released past the drag distance (the moves there came in
                // one burst with it): a drop where it was released, which the
                // drag loop takes from the queue.
                m_bDragStarted = TRUE;
                break;
            }
            ::PeekMessage(&msg, NULL, msg.message, msg.message, PM_REMOVE);
            if (bRelease || msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
                break;  // released or cancelled before the drag began
            if (msg.message == WM_MOUSEMOVE && !m_rectStartDrag.PtInRect(msg.pt))
            {
                m_bDragStarted = TRUE;
                break;
            }
            continue;
        }
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to
        // 0x000000C0 it is 0xD0, or 208 ms, which passes a delay of 200.
        if (::GetTickCount() - dwStart >= nDragDelay)
        {
            // Held long enough: the drag starts where the mouse is.
            m_bDragStarted = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0;
            break;
        }
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_INPUT);
    }
    // Released only if it is still ours, so a capture another window has taken meanwhile is left
    // alone.
    if (hWnd != NULL && ::GetCapture() == hWnd)
        ::ReleaseCapture();
    return m_bDragStarted;
}

// ---------------------------------------------------------------------------
// COleDropTarget
// ---------------------------------------------------------------------------

int COleDropTarget::nScrollInset = 11;
// In milliseconds: the time the pointer must rest in the border before the first scroll step, so
// that merely crossing it scrolls nothing.
UINT COleDropTarget::nScrollDelay = 50;
// In milliseconds: the shortest time between later steps while the pointer stays in the border.
UINT COleDropTarget::nScrollInterval = 50;

COleDropTarget::COleDropTarget()
    : m_hWnd(NULL), m_nTimerID(0xFFFF), m_dwLastTick(0), m_nScrollDelay(0), m_pDropTarget(new CDropTargetImpl(this))
{
}

// Revoke comes first, so that the system stops sending drags to this window before the COM object
// loses its owner. A drag loop still holding that object then gets no drop as its answer.
COleDropTarget::~COleDropTarget()
{
    Revoke();
    ((CDropTargetImpl*)m_pDropTarget)->OwnerGone();
}

// Serves one window at a time: a second call fails until Revoke. OLE must be initialised on this
// thread, and m_hWnd is set only on success, so Revoke never undoes a registration that was not
// made.
BOOL COleDropTarget::Register(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->m_hWnd == NULL || m_hWnd != NULL)
        return FALSE;
    if (FAILED(::RegisterDragDrop(pWnd->m_hWnd, (CDropTargetImpl*)m_pDropTarget)))
        return FALSE;
    m_hWnd = pWnd->m_hWnd;
    return TRUE;
}

// May be called repeatedly or without a registration. It also drops the data object of a drag in
// progress, which would otherwise keep the source alive.
void COleDropTarget::Revoke()
{
    if (m_hWnd != NULL)
    {
        ::RevokeDragDrop(m_hWnd);
        m_hWnd = NULL;
    }
    m_dataObject.Release();
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd*)
{
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    // Not an effect but the sign for Drop to go on to OnDrop; an override returning anything else,
    // even none, settles the drop.
    return (DROPEFFECT)-1;
}

// Scrolls the window when the pointer rests near an edge that has a scroll bar. It keeps no timer:
// each enter or over call compares the tick count with the last step, so the pace depends on the
// drag loop calling again.
DROPEFFECT COleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    if (pWnd == NULL || pWnd->m_hWnd == NULL)
        return DROPEFFECT_NONE;
    DWORD dwStyle = pWnd->GetStyle();
    if ((dwStyle & (WS_HSCROLL | WS_VSCROLL)) == 0)
        return DROPEFFECT_NONE;
    CRect rectClient, rectInner;
    pWnd->GetClientRect(&rectClient);
    rectInner = rectClient;
    // Negative amounts shrink the rectangle. A client area of 200 by 100 with an inset of 11
    // leaves (11, 11) to (189, 89), so x = 10 scrolls left and x = 189 scrolls right.
    rectInner.InflateRect(-nScrollInset, -nScrollInset);
    // Which way the point asks to scroll: into the border of a side that
    // has a scroll bar.
    int nH = 0, nV = 0;
    if (rectClient.PtInRect(point) && !rectInner.PtInRect(point))
    {
        if (dwStyle & WS_HSCROLL)
            nH = point.x < rectInner.left ? -1 : (point.x >= rectInner.right ? 1 : 0);
        if (dwStyle & WS_VSCROLL)
            nV = point.y < rectInner.top ? -1 : (point.y >= rectInner.bottom ? 1 : 0);
    }
    if (nH == 0 && nV == 0)
    {
        m_nTimerID = 0xFFFF;  // out of the border: the delay starts again
        return DROPEFFECT_NONE;
    }
    DWORD dwTick = ::GetTickCount();
    // Packs the direction into one number to notice a change. Right only gives bytes 2 and 1, or
    // 0x0102; no direction exceeds 0x0202, so none equals the idle value 0xFFFF.
    UINT nTimer = (UINT)MAKEWORD(nH + 1, nV + 1);
    if (m_nTimerID != nTimer)
    {
        // Just entered (or changed direction): wait the scroll delay.
        m_nTimerID = nTimer;
        // For an entry at tick 1000 with a delay of 50, the first step comes with the first call
        // at 1050 or later, and nScrollInterval sets the pace from then on.
        m_dwLastTick = dwTick;
        m_nScrollDelay = nScrollDelay;
    }
    else if (dwTick - m_dwLastTick >= m_nScrollDelay)
    {
        // The window's scroll handlers may delete it, or this target.
        CNoticeGuard guard(((CDropTargetImpl*)m_pDropTarget)->OwnerMark());
        WatchPermanent(guard, pWnd);
        // One line per step, vertical before horizontal in a corner. When the guarded send fails,
        // the function returns before writing its members, as this target may no longer exist.
        if (nV != 0 && !AfxSendNotice(guard, pWnd, WM_VSCROLL, MAKEWPARAM(nV < 0 ? SB_LINEUP : SB_LINEDOWN, 0), 0))
            return DROPEFFECT_NONE;
        if (nH != 0 && !AfxSendNotice(guard, pWnd, WM_HSCROLL, MAKEWPARAM(nH < 0 ? SB_LINELEFT : SB_LINERIGHT, 0), 0))
            return DROPEFFECT_NONE;
        m_dwLastTick = dwTick;
        m_nScrollDelay = nScrollInterval;
    }
    DROPEFFECT effect = (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    // The scroll bit is returned during the waiting time too, so DragOver treats the border as
    // scrolling from the first moment. The copy or move beside it only sets the cursor and is
    // later limited to what the source allows.
    return DROPEFFECT_SCROLL | effect;
}
