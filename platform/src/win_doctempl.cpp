// Document templates: documents, frames and views made from one resource id.
#include "afxwin.h"
#include "afxpriv.h"
#include "afxnotice.h"

// Builds documents with their frames and views from runtime classes and one resource id, and
// tracks the documents each template has made. The base class does the matching, saving and
// closing by walking documents through GetFirstDocPosition and GetNextDoc, which the derived
// templates supply. AddDocument and RemoveDocument keep two things in step: the template's own
// record and the document's m_pDocTemplate pointer. The single template holds one document and
// moves its views to the next one, while the multiple template keeps a list and makes a frame per
// document. LoadTemplate has to run before GetDocString can find any strings.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

// An object of pClass when it is creatable and derives from pBase, else NULL.
static CObject* CreateObjectOf(CRuntimeClass* pClass, CRuntimeClass* pBase)
{
    // This check is what makes the callers' casts to CDocument or CFrameWnd valid. A class of the
    // wrong kind is treated like a missing one.
    if (pClass == NULL || !pClass->IsDerivedFrom(pBase))
        return NULL;
    return pClass->CreateObject();
}

// Only stores the classes and the id; resources wait for LoadTemplate. m_bAutoDelete starts as
// TRUE, so the document manager deletes the template unless the flag is cleared.
CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
    CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass), m_bAutoDelete(TRUE)
{
}

CDocTemplate::~CDocTemplate()
{
}

void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

// The resource string holds its fields separated by newlines, and index counts them from 0: index
// 1 of "App\nNote\nText" gives "Note". A field can be present but empty, so callers test IsEmpty
// as well as the result. On failure rString is left empty.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    rString.Empty();
    if ((int)index < windowTitle || (int)index > regFileTypeName)
        return FALSE;
    return AfxExtractSubString(rString, m_strDocStrings, (int)index);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // Clears the pointer only if it still names this template, so a document that has since joined
    // another one keeps its link.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = NULL;
}

// The document is registered before its contents exist. CSingleDocTemplate::OpenDocumentFile
// avoids this method because it must register its document later.
CDocument* CDocTemplate::CreateNewDocument()
{
    CDocument* pDocument = (CDocument*)CreateObjectOf(m_pDocClass, RUNTIME_CLASS(CDocument));
    if (pDocument == NULL)
        return NULL;
    AddDocument(pDocument);
    return pDocument;
}

// The context carries the view class, the document and this template to the frame, which needs
// them to create its view during LoadFrame. On NULL the caller has no frame to clean up.
CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CFrameWnd* pFrame = (CFrameWnd*)CreateObjectOf(m_pFrameClass, RUNTIME_CLASS(CFrameWnd));
    if (pFrame == NULL)
        return NULL;
    // A failed LoadFrame has deleted the frame.
    // last act: LoadFrame answers TRUE only while the frame it made lives (FALSE: deleted)
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context))
        return NULL;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Rates how well this template suits a path: already open, own extension, or merely possible.
// rpDocMatch is set only with yesAlreadyOpen and is NULL otherwise.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = NULL;
    // Already open?
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        CDocument* pDoc = GetNextDoc(pos);
        // Untitled documents have no path and are skipped. Case is ignored, as Windows file names
        // are not case sensitive.
        if (!pDoc->GetPathName().IsEmpty() && pDoc->GetPathName().CompareNoCase(lpszPathName) == 0)
        {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString strFilterExt;
    if (GetDocString(strFilterExt, filterExt) && !strFilterExt.IsEmpty())
    {
        CString strPath = lpszPathName;
        int nDot = strPath.ReverseFind('.');
        int nSlash = strPath.ReverseFind('\\');
        // The dot must come after the last backslash to belong to the file name. "C:\docs\a.TXT"
        // has its dot at 9 and slash at 7, so ".TXT" matches ".txt"; in "C:\a.b\file" the dot at 4
        // precedes the slash at 6 and is ignored.
        if (nDot > nSlash && strPath.Mid(nDot).CompareNoCase(strFilterExt) == 0)
            return yesAttemptNative;
    }
    // Any template may still try a file with an unknown extension, but it ranks below one that
    // claims the extension.
    return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        CDocument* pDoc = GetNextDoc(pos);
        // The first document that refuses ends the walk, and the refusal travels up to the
        // application.
        if (!pDoc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Closing removes the document from the list: always take the head.
    POSITION pos = GetFirstDocPosition();
    // The position GetNextDoc moved on is thrown away, since closing changes the list it points
    // into. The loop relies on each OnCloseDocument taking its document out of the template.
    while (pos != NULL)
    {
        CDocument* pDoc = GetNextDoc(pos);
        // last act: a template lives until the application ends; closing frees the document only
        pDoc->OnCloseDocument();
        pos = GetFirstDocPosition();
    }
}

// ---------------------------------------------------------------------------
// CSingleDocTemplate
// ---------------------------------------------------------------------------

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
    CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(NULL)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The document may outlive the template, so its pointer back is cleared.
    if (m_pOnlyDoc != NULL)
        m_pOnlyDoc->m_pDocTemplate = NULL;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    // Keeps the document it already holds. A replacement therefore has to wait until the old one
    // has been removed.
    if (m_pOnlyDoc == NULL)
        m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = NULL;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // There is no list to point into, so the value 1 serves as a marker for the only document.
    return m_pOnlyDoc == NULL ? NULL : (POSITION)1;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = rPos == (POSITION)1 ? m_pOnlyDoc : NULL;
    // Ends the walk after one step, because there is never a second document.
    rPos = NULL;
    return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty())
        strDocName = OrvGetFrameworkText(AFX_IDS_UNTITLED);
    pDocument->SetTitle(strDocName);
}

// Loads the new document beside the old one and swaps them only after success. If the user
// declines to save, or loading fails, NULL is returned and the old document keeps its views. A
// NULL path means a new, untitled document.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pOldDoc = m_pOnlyDoc;
    CFrameWnd* pFrame = NULL;
    if (pOldDoc != NULL)
    {
        if (!pOldDoc->SaveModified())
            return NULL;  // the user kept the open document
        // The frame of the first view is kept and reused, so the window stays in place when the
        // document changes.
        POSITION pos = pOldDoc->GetFirstViewPosition();
        if (pos != NULL)
            pFrame = pOldDoc->GetNextView(pos)->GetParentFrame();
    }

    // The new contents go into a document of their own; only when they are
    // complete does it take the place (and the views) of the old one.
    CDocument* pDocument = (CDocument*)CreateObjectOf(m_pDocClass, RUNTIME_CLASS(CDocument));
    if (pDocument == NULL)
    {
        AfxMessageBox(OrvGetFrameworkText(AFX_IDP_FAILED_TO_CREATE_DOC));
        return NULL;
    }
    // Its handlers may delete the new document: then nothing is opened.
    CNoticeGuard guard(pDocument->LiveMark());
    BOOL bOK = FALSE;
    if (lpszPathName == NULL)
    {
        SetDefaultTitle(pDocument);
        // Two outcomes are kept apart. When AfxNotify answers false, pDocument may already be gone
        // and must not be touched; when it answers true but bOK is FALSE, the document still
        // exists and is deleted below.
        if (!AfxNotify(guard, [&] { bOK = pDocument->OnNewDocument(); }))
            return NULL;
    }
    else
    {
        CWaitCursor wait;
        if (!AfxNotify(guard, [&] { bOK = pDocument->OnOpenDocument(lpszPathName); }))
            return NULL;
    }
    if (!bOK)
    {
        delete pDocument;  // the old document stays as it was
        return NULL;
    }

    BOOL bCreated = FALSE;
    if (pOldDoc != NULL)
    {
        // Move the views over, then let the old document go.
        pOldDoc->m_bAutoDelete = FALSE;
        // With m_bAutoDelete off, the old document does not delete itself on losing its last view.
        // The first view is fetched afresh each time, as AddView has to take it away from the old
        // document for the loop to end.
        while (pOldDoc->GetFirstViewPosition() != NULL)
        {
            POSITION pos = pOldDoc->GetFirstViewPosition();
            pDocument->AddView(pOldDoc->GetNextView(pos));
        }
        delete pOldDoc;  // leaves m_pOnlyDoc empty
    }
    // Possible only now: while m_pOnlyDoc still named the old document, AddDocument would not have
    // stored the new one.
    AddDocument(pDocument);
    if (lpszPathName != NULL)
        pDocument->SetPathName(lpszPathName);
    // True for the first document, and when the old one had no view to lend its frame.
    if (pFrame == NULL)
    {
        pFrame = CreateNewFrame(pDocument, NULL);
        if (pFrame == NULL)
        {
            AfxMessageBox(OrvGetFrameworkText(AFX_IDP_FAILED_TO_CREATE_DOC));
            pDocument->m_bAutoDelete = TRUE;
            delete pDocument;
            return NULL;
        }
        bCreated = TRUE;
    }
    CWinApp* pApp = AfxGetApp();
    // The first frame becomes the main window, unless the application has already set one.
    if (bCreated && pApp != NULL && pApp->m_pMainWnd == NULL)
        pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    // Views taken over from the old document still show its contents and must be told to redraw
    // from the new one.
    if (!bCreated)
        pDocument->UpdateAllViews(NULL);
    return pDocument;
}

// ---------------------------------------------------------------------------
// CMultiDocTemplate
// ---------------------------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
    CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_hMenuShared(NULL),
      m_hAccelTable(NULL), m_nUntitledCount(0)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open lose their pointer to this template, so they cannot call back into it
    // later.
    POSITION pos = m_docList.GetHeadPosition();
    while (pos != NULL)
        ((CDocument*)m_docList.GetNext(pos))->m_pDocTemplate = NULL;
    if (m_hMenuShared != NULL)
        ::DestroyMenu(m_hMenuShared);
    // Accelerators loaded from resources are freed with the module.
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    // The handle test keeps a repeated call from loading the menu again and losing the first
    // handle, which the destructor frees.
    if (m_nIDResource != 0 && m_hMenuShared == NULL)
    {
        LPCTSTR lpszName = MAKEINTRESOURCE(m_nIDResource);
        HINSTANCE hInst = AfxFindResourceHandle(lpszName, RT_MENU);
        m_hMenuShared = ::LoadMenu(hInst, lpszName);
        // Looked up separately from the menu, since the two resources may live in different
        // modules.
        hInst = AfxFindResourceHandle(lpszName, RT_ACCELERATOR);
        m_hAccelTable = ::LoadAccelerators(hInst, lpszName);
    }
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    // Each document is listed once, so closing and counting do not meet it twice.
    if (m_docList.Find(pDoc) == NULL)
        m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    POSITION pos = m_docList.Find(pDoc);
    if (pos != NULL)
        m_docList.RemoveAt(pos);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return (CDocument*)m_docList.GetNext(rPos);
}

// Numbers the titles: with the name "Note" and two successful new documents so far, the next is
// "Note3". The count is raised in OpenDocumentFile, not here, so a failed attempt does not use up
// its number. The general untitled text gets no number.
void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (GetDocString(strDocName, docName) && !strDocName.IsEmpty())
    {
        CString strNum;
        strNum.Format("%u", m_nUntitledCount + 1);
        strDocName += strNum;
    }
    else
    {
        strDocName = OrvGetFrameworkText(AFX_IDS_UNTITLED);
    }
    pDocument->SetTitle(strDocName);
}

// Works in a different order from the single template: document and frame come first, then the
// contents. Open documents are not affected, and a failure takes down only the new pair.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == NULL)
    {
        AfxMessageBox(OrvGetFrameworkText(AFX_IDP_FAILED_TO_CREATE_DOC));
        return NULL;
    }
    // The frame must not close the document while it is being built.
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, NULL);
    // Restored before any handler runs, because the failure paths below rely on the document
    // closing along with its frame.
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == NULL)
    {
        AfxMessageBox(OrvGetFrameworkText(AFX_IDP_FAILED_TO_CREATE_DOC));
        // No frame exists to close the document, so it is deleted directly.
        delete pDocument;
        return NULL;
    }

    // Their handlers may close the new frame or delete the document: then
    // nothing is opened.
    CNoticeGuard guard(pFrame, pDocument->LiveMark());
    BOOL bOK = FALSE;
    if (lpszPathName == NULL)
    {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        // A false answer means the frame or the document is gone, so neither is touched again.
        if (!AfxNotify(guard, [&] { bOK = pDocument->OnNewDocument(); }))
            return NULL;
        if (!bOK)
        {
            pFrame->DestroyWindow();  // closes the document with its last view
            return NULL;
        }
        m_nUntitledCount++;
    }
    else
    {
        CWaitCursor wait;
        if (!AfxNotify(guard, [&] { bOK = pDocument->OnOpenDocument(lpszPathName); }))
            return NULL;
        if (!bOK)
        {
            pFrame->DestroyWindow();  // the message has been shown
            return NULL;
        }
        // Set only after loading succeeded, so a failed file never appears as already open in
        // MatchDocType.
        pDocument->SetPathName(lpszPathName);
    }
    // Comes last, so the views get their first update from a document that is complete and has its
    // title or path.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
