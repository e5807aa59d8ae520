// OLE support of the framework: the frame hook of in-place frames and the
// OLE document base.
#pragma once

#ifndef _AFXOLE_H_
#define _AFXOLE_H_

#include "afxwin.h"
#include <ole2.h>

class COleClientItem;
class COleDropSource;

// OLE on the calling (UI) thread: drag and drop and the OLE clipboard.
BOOL AFXAPI AfxOleInit();
void AFXAPI AfxOleTerm(BOOL bJustRevoke = FALSE);
// AfxOleInit succeeded on the calling thread (and AfxOleTerm has not run).
BOOL AFXAPI AfxOleIsInitializedOnThread();

typedef DWORD DROPEFFECT;
#ifndef DROPEFFECT_SCROLL
#define DROPEFFECT_SCROLL 0x80000000
#endif

// Data offered to the clipboard or a drag: formats cached now (global
// memory owned by the source) or rendered on request (OnRenderGlobalData).
// Reference-counted: made with new, given up with InternalRelease; the
// clipboard and a running drag hold their own references.
class COleDataSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    virtual ~COleDataSource();

    // Takes ownership of hGlobal.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = NULL);
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = NULL);
    void DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    void Empty();
    // Puts the data on the clipboard (the clipboard holds a reference).
    void SetClipboard();
    static void PASCAL FlushClipboard();
    static COleDataSource* PASCAL GetClipboardOwner();
    // Starts a drag once the mouse leaves lpRectStartDrag (or the drag
    // delay passes) and runs it; the effect the target chose, or
    // DROPEFFECT_NONE when cancelled.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
        LPCRECT lpRectStartDrag = NULL, COleDropSource* pDropSource = NULL);

    virtual BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal);
    virtual BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium);

    LPDATAOBJECT GetDataObject();   // the IDataObject of this source (not AddRef'ed)
    DWORD InternalAddRef();
    DWORD InternalRelease();        // deletes the object at zero

    struct Entry
    {
        FORMATETC formatEtc;
        STGMEDIUM stgMedium;  // TYMED_NULL for delayed rendering
    };
    CPtrArray m_entries;            // Entry*
    long m_dwRef;
    void* m_pDataObject;            // the COM object
    Entry* Lookup(LPFORMATETC lpFormatEtc) const;
};

// Data received from the clipboard or a drag.
class COleDataObject
{
public:
    COleDataObject();
    ~COleDataObject();
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();
    BOOL AttachClipboard();
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    // A copy in global memory that the caller frees; NULL when unavailable.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = NULL);
    LPDATAOBJECT m_lpDataObject;
    BOOL m_bAutoRelease;
};

// The source side of a drag: when it starts, continues, drops or cancels.
class COleDropSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();
    virtual ~COleDropSource();
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // Waits until the mouse leaves m_rectStartDrag or the drag delay
    // passes (TRUE), or the button is released or Escape pressed (FALSE).
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    static UINT nDragMinDist;   // pixels (from the system)
    static UINT nDragDelay;     // milliseconds before a held button drags
    BOOL m_bDragStarted;
    DWORD m_dwButtonCancel;
    DWORD m_dwButtonDrop;
    CRect m_rectStartDrag;
    void* m_pDropSource;        // the COM object
};

// A window that accepts drops. Register makes the window a target; the
// virtual handlers decide the effects; OnDragScroll scrolls a window that
// has scroll bars when the mouse rests in its inset border.
class COleDropTarget : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    virtual ~COleDropTarget();  // revokes
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1: not handled, OnDrop is called.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
        DROPEFFECT dropList, CPoint point);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    static int nScrollInset;      // pixels of the border that scrolls
    static UINT nScrollDelay;     // milliseconds before scrolling starts
    static UINT nScrollInterval;  // milliseconds between scroll steps

    HWND m_hWnd;                  // the registered window
    COleDataObject m_dataObject;  // the data of the drag in progress
    UINT m_nTimerID;              // 0xFFFF when not in the scroll border
    DWORD m_dwLastTick;           // when scrolling started / last scrolled
    UINT m_nScrollDelay;          // current wait (delay, then interval)
    void* m_pDropTarget;          // the COM object
};


// Hooks an in-place active item into its container's frame: the frame's
// RecalcLayout lets the hook lay the item's tools out again.
class COleFrameHook : public CCmdTarget
{
    DECLARE_DYNAMIC(COleFrameHook)
public:
    COleFrameHook(CFrameWnd* pFrameWnd, COleClientItem* pItem);
    virtual ~COleFrameHook();
    // Called by the frame's RecalcLayout (with notification).
    virtual void OnRecalcLayout();
    virtual BOOL OnDocActivate(BOOL bActive);
    virtual BOOL OnContextHelp(BOOL bEnter);
    virtual BOOL OnResizeBorder(LPCRECT lpRectBorder);

    CFrameWnd* m_pFrameWnd;  // the hooked frame; kept: touched only while m_hWnd still belongs to it (FromHandlePermanent)
    COleClientItem* m_pActiveItem;  // the item in place; kept: the item that made this hook deletes it (Deactivate) before it ends
    HWND m_hWnd;                     // the frame's window
    int m_nRecalcCount;              // layouts run through this hook
};

class COleDocument;
class COleServerDoc;
class COleIPFrameWnd;

// An embedded item of a container document. In-place activation between
// processes is not run here; the item carries the state and the frame
// hooks that container frames read.
class COleClientItem : public CCmdTarget
{
    DECLARE_DYNAMIC(COleClientItem)
public:
    enum ItemState { emptyState, loadedState, openState, activeState, activeUIState };

    explicit COleClientItem(COleDocument* pContainerDoc = NULL);
    virtual ~COleClientItem();  // leaves its document's list

    UINT GetItemState() const { return m_nItemState; }
    BOOL IsInPlaceActive() const { return m_nItemState == activeState || m_nItemState == activeUIState; }
    CWnd* GetInPlaceWindow();
    COleDocument* GetDocument() const { return m_pDocument; }
    CView* GetActiveView() const { return m_pView; }
    // Makes the item in-place active in pView with the server's window
    // hWndInPlace: hooks are put on the view's frame (and on the main frame
    // when that is another one), whose layouts then notify the item.
    virtual BOOL ActivateInPlace(CView* pView, HWND hWndInPlace, BOOL bUIActivate = TRUE);
    // Ends in-place activation: the hooks come off the frames.
    virtual void Deactivate();
    virtual void OnDeactivate() {}

    COleDocument* m_pDocument;  // kept: cleared by COleDocument::RemoveItem; ~COleDocument deletes its items
    UINT m_nItemState;
    CView* m_pView;  // the view the item is active in; kept: cleared by Deactivate, which CView::OnDestroy runs for items in place in it
    HWND m_hWndInPlace;           // the server's in-place window
    COleFrameHook* m_pInPlaceFrame;  // hook on the top-level frame; owned: made by ActivateInPlace, deleted by Deactivate
    COleFrameHook* m_pInPlaceDoc;  // hook on the document frame (MDI child); owned: made by ActivateInPlace, deleted by Deactivate

protected:
    CLiveMark m_liveMark;  // cleared when the item is deleted
};

class COleDocument : public CDocument
{
    DECLARE_DYNAMIC(COleDocument)
public:
    COleDocument();
    virtual ~COleDocument();  // deletes its items
    virtual void AddItem(COleClientItem* pItem);
    virtual void RemoveItem(COleClientItem* pItem);
    POSITION GetStartPosition() const { return m_itemList.GetHeadPosition(); }
    COleClientItem* GetNextClientItem(POSITION& pos) const { return (COleClientItem*)m_itemList.GetNext(pos); }
    // The item in-place active in pWnd (a view of this document), or NULL.
    COleClientItem* GetInPlaceActiveItem(CWnd* pWnd);
    CPtrList m_itemList;
};

// A server document. OnResizeBorder renegotiates the space that the
// in-place frame's bars take in the container's frame or document window.
class COleServerDoc : public COleDocument
{
    DECLARE_DYNAMIC(COleServerDoc)
public:
    COleServerDoc();
    virtual ~COleServerDoc();
    virtual void OnResizeBorder(LPCRECT lpRectBorder, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL bFrame);
    BOOL IsInPlaceActive() const { return m_pInPlaceFrame != NULL; }
    COleIPFrameWnd* m_pInPlaceFrame;  // while edited in place; kept: only tested against NULL by this layer, never dereferenced
    int m_nResizeBorderCalls;         // renegotiations asked for (diagnostics)
};

// The frame a container's main window is wrapped in while a server is in
// place: the server's bars can dock there.
class COleCntrFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(COleCntrFrameWnd)
public:
    explicit COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame = NULL);
    virtual ~COleCntrFrameWnd();
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;
    virtual void PostNcDestroy() override;  // the container owns its window object
    COleIPFrameWnd* m_pInPlaceFrame;  // kept: cleared by ~COleIPFrameWnd of that frame
};

// The server's frame while its document is edited in place.
class COleIPFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd();
    virtual ~COleIPFrameWnd();
    // Creates the bars in the container's frame and document window.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
    virtual void RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect);
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;

    COleCntrFrameWnd* m_pMainFrame;  // the container's main frame (wrapped); kept: cleared by ~COleCntrFrameWnd of that frame
    COleCntrFrameWnd* m_pDocFrame;  // the container's document frame, or NULL; kept: cleared by ~COleCntrFrameWnd of that frame
    LPOLEINPLACEFRAME m_lpFrame;       // the container's frame interface
    LPOLEINPLACEUIWINDOW m_lpDocFrame; // the container's document window interface
    CRect m_rectPos;                   // position and clip in the container
    CRect m_rectClip;
    BOOL m_bUIActive;
    BOOL m_bInsideRecalc;
};

class COleDocIPFrameWnd : public COleIPFrameWnd
{
    DECLARE_DYNCREATE(COleDocIPFrameWnd)
public:
    COleDocIPFrameWnd();
    virtual ~COleDocIPFrameWnd();
};

#endif // _AFXOLE_H_
