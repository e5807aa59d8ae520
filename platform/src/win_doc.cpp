// Documents: their views, loading and saving through Serialize, asking to
// save on close, closing with their frames.
#include "afxwin.h"
#include "afxnotice.h"
#include "afxpriv.h"

// Keeps a document together with its views and frames, and carries it through opening, saving and
// closing. Opening and saving run Serialize over a CArchive, and failures end in
// ReportSaveLoadException. The save commands go through DoSave, which asks for a name when it has
// none and then calls OnSaveDocument. Removing the last view, or the close command, leads to
// OnCloseDocument, which may delete the object. Handlers can therefore end the document in the
// middle of a method, and code that goes on after such a call first checks the guard on
// m_liveMark.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CString AFXAPI OrvGetFrameworkText(UINT nID)
{
    CString str;
    // A string in the resources takes precedence over the built-in text; an ID unknown to both
    // gives an empty string.
    if (str.LoadString(nID) && !str.IsEmpty())
        return str;
    switch (nID)
    {
    case AFX_IDP_ASK_TO_SAVE: return "Save changes to %1?";
    case AFX_IDP_FAILED_TO_OPEN_DOC: return "Failed to open document.";
    case AFX_IDP_FAILED_TO_SAVE_DOC: return "Failed to save document.";
    case AFX_IDP_FAILED_TO_CREATE_DOC: return "Failed to create empty document.";
    case AFX_IDP_FAILED_INVALID_FORMAT: return "Unexpected file format.";
    case AFX_IDP_FAILED_INVALID_PATH: return "%1\nCannot find this file.\nVerify that the correct path and file name are given.";
    case AFX_IDP_FAILED_TO_PRINT: return "Printing failed.";
    case AFX_IDP_NO_PRINTER: return "No printer is available. Install a printer and try again.";
    case AFX_IDS_UNTITLED: return "Untitled";
    default: return "";
    }
}

// Index of the last path separator ('\\' or '/'), or -1.
static int LastSeparator(const CString& strPath)
{
    int nSlash = strPath.ReverseFind('\\');
    int nSlash2 = strPath.ReverseFind('/');
    return nSlash2 > nSlash ? nSlash2 : nSlash;
}

CDocument::CDocument()
    : m_bAutoDelete(TRUE), m_bEmbedded(FALSE), m_pDocTemplate(NULL), m_bModified(FALSE)
{
}

CDocument::~CDocument()
{
    // The views are not destroyed, they just lose their pointer to this document.
    POSITION pos = m_viewList.GetHeadPosition();
    while (pos != NULL)
    {
        CView* pView = (CView*)m_viewList.GetNext(pos);
        pView->m_pDocument = NULL;
    }
    if (m_pDocTemplate != NULL)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    char szFull[MAX_PATH];
    LPSTR pszFilePart = NULL;
    DWORD n = ::GetFullPathName(lpszPathName, MAX_PATH, szFull, &pszFilePart);
    // GetFullPathName returns 0 on failure, or the size needed when the buffer is too small. The
    // path is then taken as given, cut to 259 characters if longer.
    if (n == 0 || n >= MAX_PATH)
        lstrcpyn(szFull, lpszPathName, MAX_PATH);
    m_strPathName = szFull;
    // The title is the file's name.
    CString strTitle = m_strPathName;
    // "C:\docs\a.txt" gives the title "a.txt", with its extension.
    int nSlash = LastSeparator(strTitle);
    if (nSlash >= 0)
        strTitle = strTitle.Mid(nSlash + 1);
    SetTitle(strTitle);
    CWinApp* pApp = AfxGetApp();
    if (bAddToMRU && pApp != NULL)
        pApp->AddToRecentFileList(m_strPathName);
}

// ---------------------------------------------------------------------------
// Views
// ---------------------------------------------------------------------------

void CDocument::AddView(CView* pView)
{
    if (pView == NULL || m_viewList.Find(pView) != NULL)
        return;
    // A view belongs to one document at a time. Leaving the old one may close that document, if
    // this was its last view.
    if (pView->m_pDocument != NULL && pView->m_pDocument != this)
        pView->m_pDocument->RemoveView(pView);
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos == NULL)
        return;
    // The view is unlinked before OnChangedViewList, which decides by whether the list is empty.
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = NULL;
    OnChangedViewList();  // may delete this
}

void CDocument::OnChangedViewList()
{
    // The last view gone: the document goes too.
    if (m_viewList.IsEmpty() && m_bAutoDelete)
    {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    // The distinct frames that show this document, in view order, by handle:
    // a frame's title handler may destroy another frame.
    CPtrList frames;
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CView* pView = GetNextView(pos);
        // Hidden views and those without a window do not count towards the frame numbers.
        if (pView->m_hWnd == NULL || !pView->IsWindowVisible())
            continue;
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != NULL && pFrame->m_hWnd != NULL && frames.Find(pFrame->m_hWnd) == NULL)
            frames.AddTail(pFrame->m_hWnd);
    }
    int nFrames = (int)frames.GetCount();
    int nNumber = 1;
    pos = frames.GetHeadPosition();
    while (pos != NULL)
    {
        // The handle is looked up afresh, so a frame destroyed by an earlier title handler yields
        // NULL and is skipped.
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent((HWND)frames.GetNext(pos)));
        if (pFrame == NULL)
            continue;
        // Two frames are numbered 1 and 2, while a single frame gets 0.
        pFrame->m_nWindow = nFrames > 1 ? nNumber++ : 0;
        CNoticeGuard guard(pFrame);
        if (!AfxNotify(guard, [&] { pFrame->OnUpdateFrameTitle(TRUE); }))
            continue;
    }
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A view's handler may close views or the document: the views are taken
    // first, and each is updated only while it is still one of this
    // document's.
    CPtrList views;
    views.AddTail(&m_viewList);
    CNoticeGuard guard(m_liveMark);
    POSITION pos = views.GetHeadPosition();
    while (pos != NULL)
    {
        CView* pView = (CView*)views.GetNext(pos);
        if (pView == pSender || m_viewList.Find(pView) == NULL)
            continue;
        // A false return means the document may be gone, so m_viewList must not be read again.
        if (!AfxNotify(guard, [&] { pView->OnUpdate(pSender, lHint, pHint); }))
            return;
    }
}

// ---------------------------------------------------------------------------
// New, open, save
// ---------------------------------------------------------------------------

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The caller owns the returned file and gives it back through ReleaseFile. On NULL the reason is
// in pError.
CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    CFile* pFile = new CFile;
    if (!pFile->Open(lpszFileName, nOpenFlags, pError))
    {
        delete pFile;
        return NULL;
    }
    return pFile;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    if (pFile == NULL)
        return;
    // Abort closes without throwing, which suits calls from a CATCH block; Close can still report
    // a failed write.
    if (bAbort)
        pFile->Abort();
    else
        pFile->Close();
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (pFile == NULL)
    {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // The old contents go only after the file has opened, so a wrong path leaves the current
    // document as it was.
    DeleteContents();
    SetModifiedFlag(TRUE);  // dirty while loading
    BOOL bOK = TRUE;
    // A file of zero length skips Serialize and opens as an empty document.
    TRY
    {
        CArchive ar(pFile, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        ar.m_bForceFlat = FALSE;
        CWaitCursor wait;
        if (pFile->GetLength() != 0)
            Serialize(ar);
        ar.Close();
    }
    CATCH_ALL(e)
    {
        bOK = FALSE;
        // The file is closed before the message box appears, so it is not held open while the user
        // reads.
        ReleaseFile(pFile, TRUE);
        pFile = NULL;
        DeleteContents();  // nothing half-read stays
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    }
    END_CATCH
    if (!bOK)
        return FALSE;
    ReleaseFile(pFile, FALSE);
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Temporary file name beside lpszPathName (same directory, so that the final
// rename stays on one volume).
static CString TempNameBeside(LPCTSTR lpszPathName)
{
    CString strDir = lpszPathName;
    int nSlash = LastSeparator(strDir);
    // The separator is kept: "C:\docs\a.txt" gives "C:\docs\". A bare file name uses the current
    // directory.
    strDir = nSlash >= 0 ? strDir.Left(nSlash + 1) : CString(".\\");
    char szTemp[MAX_PATH];
    // With a unique number of 0 the system also creates the file, so the caller has to rename or
    // delete it. An empty result means that no temporary file could be made.
    if (::GetTempFileName(strDir, "osv", 0, szTemp) == 0)
        return CString();
    return szTemp;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CString strTemp = TempNameBeside(lpszPathName);
    // With a temporary name the document is first written in full beside its target and renamed
    // afterwards; without one it is written straight to the target.
    LPCTSTR lpszTarget = strTemp.IsEmpty() ? lpszPathName : (LPCTSTR)strTemp;
    CFileException fe;
    CFile* pFile = GetFile(lpszTarget, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (pFile == NULL)
    {
        // The temporary file exists since its name was chosen, so it is removed even though
        // opening it failed.
        if (!strTemp.IsEmpty())
            ::DeleteFile(strTemp);
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    BOOL bOK = TRUE;
    // The file is closed inside this block, so a write that fails on closing counts as a failed
    // save. bNoFlushOnDelete keeps the archive's destructor from writing again while an exception
    // unwinds.
    TRY
    {
        CArchive ar(pFile, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        ar.m_bForceFlat = FALSE;
        CWaitCursor wait;
        Serialize(ar);
        ar.Close();
        ReleaseFile(pFile, FALSE);
        pFile = NULL;
    }
    CATCH_ALL(e)
    {
        bOK = FALSE;
        ReleaseFile(pFile, TRUE);
        pFile = NULL;
        ::DeleteFile(lpszTarget);  // only the unfinished copy
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    }
    END_CATCH
    if (!bOK)
        return FALSE;
    // The old file stays in place until the finished copy replaces it. Write-through makes the
    // call wait until the move has reached the disk.
    if (!strTemp.IsEmpty() && !::MoveFileEx(strTemp, lpszPathName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        ::DeleteFile(strTemp);
        ReportSaveLoadException(lpszPathName, NULL, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    // Cleared after the rename, so a failed save still leaves the document marked as changed.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    UINT nIDP = nIDPDefault;
    // The more specific texts apply to loading; a failed save keeps the caller's default message.
    if (e != NULL && e->IsKindOf(RUNTIME_CLASS(CArchiveException)) && !bSaving)
    {
        int nCause = ((CArchiveException*)e)->m_cause;
        if (nCause == CArchiveException::badIndex || nCause == CArchiveException::badClass ||
            nCause == CArchiveException::badSchema || nCause == CArchiveException::endOfFile ||
            nCause == CArchiveException::genericException)
            nIDP = AFX_IDP_FAILED_INVALID_FORMAT;
    }
    else if (e != NULL && e->IsKindOf(RUNTIME_CLASS(CFileException)) && !bSaving &&
             ((CFileException*)e)->m_cause == CFileException::fileNotFound)
    {
        nIDP = AFX_IDP_FAILED_INVALID_PATH;
    }
    CString strPrompt = OrvGetFrameworkText(nIDP);
    // Texts without %1 pass through unchanged.
    strPrompt.Replace("%1", lpszPathName != NULL ? lpszPathName : "");
    AfxMessageBox(strPrompt, MB_ICONEXCLAMATION, nIDP);
}

// A NULL or empty name asks the user for one. With bReplace FALSE a copy is saved, and the
// document keeps its own path and title.
BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName;
    if (newName.IsEmpty())
    {
        CDocTemplate* pTemplate = GetDocTemplate();
        newName = m_strPathName;
        // A document never saved is offered under its title plus the template's extension:
        // "Untitled" and ".txt" give "Untitled.txt".
        if (bReplace && newName.IsEmpty())
        {
            newName = m_strTitle;
            CString strExt;
            if (pTemplate != NULL && pTemplate->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.IsEmpty())
                newName += strExt;
        }
        CWinApp* pApp = AfxGetApp();
        if (pApp == NULL ||
            !pApp->DoPromptFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, pTemplate))
            return FALSE;  // cancelled
    }
    // A handler of the save may close the document: then nothing more is done.
    CNoticeGuard guard(m_liveMark);
    BOOL bSaved = FALSE;
    // OnSaveDocument has already reported its own failure, so FALSE is returned without another
    // message.
    if (!AfxNotify(guard, [&] { bSaved = OnSaveDocument(newName); }) || !bSaved)
        return FALSE;
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // INVALID_FILE_ATTRIBUTES has all bits set and would look read-only, hence the separate test.
    // A read-only file or a missing path leads to the name prompt; a file that has since been
    // deleted is written again under its old path.
    DWORD dwAttrib = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributes(m_strPathName);
    if (m_strPathName.IsEmpty() || (dwAttrib != INVALID_FILE_ATTRIBUTES && (dwAttrib & FILE_ATTRIBUTE_READONLY)))
        return DoSave(NULL);
    return DoSave(m_strPathName);
}

// TRUE means that closing may go on: nothing changed, the save succeeded, or the user declined it.
// A failed or cancelled save returns FALSE and keeps the document open.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString strName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (strName.IsEmpty())
        strName = OrvGetFrameworkText(AFX_IDS_UNTITLED);
    CString strPrompt = OrvGetFrameworkText(AFX_IDP_ASK_TO_SAVE);
    strPrompt.Replace("%1", strName);
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE))
    {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;  // anything unexpected keeps the document
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Another frame still showing the document: closing this one loses nothing.
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != NULL && pFrame != pFrameArg)
            return TRUE;
    }
    // Reached when no other frame shows the document, so this is the last chance to save.
    return SaveModified();
}

void CDocument::OnCloseDocument()
{
    // Destroy the frames of the views without deleting the document yet.
    BOOL bAutoDelete = m_bAutoDelete;
    // Destroying the views empties the list through RemoveView. With the flag still on,
    // OnChangedViewList would start this method again from inside itself.
    m_bAutoDelete = FALSE;
    CNoticeGuard guard(m_liveMark);
    while (!m_viewList.IsEmpty())
    {
        // The head is read anew on each pass, because destroying one frame can remove several
        // views.
        CView* pView = (CView*)m_viewList.GetHead();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != NULL)
        {
            PreCloseFrame(pFrame);
            if (!AfxNotify(guard, [&] { pFrame->DestroyWindow(); }))
                return;  // a handler of the frame's end deleted the document
        }
        else if (!AfxNotify(guard, [&] { pView->DestroyWindow(); }))
        {
            return;
        }
        // Without this a view still in the list would be picked again and the loop would not end.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);  // a view that outlived its window
    }
    // The flag was saved on entry, so a document that is not meant to delete itself survives and
    // can be used again.
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // No member may be touched after this, neither here nor in the methods that called it.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    // NULL forces the name prompt, with the current path as the suggestion if there is one.
    DoSave(NULL);
}
