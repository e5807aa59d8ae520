// The document manager: the application's templates, File New and Open,
// saving and closing all documents; the application's entry points to it.
#include "afxwin.h"
#include "afxdlgs.h"
#include "afxpriv.h"
#include <vector>

// Keeps the application's document templates in one list and routes File New, File Open, save-all
// and close-all through it. CWinApp methods at the end forward to the manager, which
// AddDocTemplate creates on first use; until then they answer with neutral results. Opening a path
// asks the templates in list order how well they match and hands the file to the best one, or
// returns the document that already has it open. The order in which templates are added therefore
// matters: it decides ties, the New list and the filter order. The recent file list is separate
// state that exists only after LoadStdProfileSettings.
IMPLEMENT_DYNAMIC(CDocManager, CObject)

CDocManager::CDocManager()
{
}

CDocManager::~CDocManager()
{
    // GetNext moves pos on before the template is deleted, so the walk does not depend on the
    // deleted object. A template whose m_bAutoDelete was turned off is only dropped from the list
    // and stays with its owner.
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != NULL)
    {
        CDocTemplate* pTemplate = (CDocTemplate*)m_templateList.GetNext(pos);
        if (pTemplate->m_bAutoDelete)
            delete pTemplate;
    }
    m_templateList.RemoveAll();
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // A second add of the same pointer is ignored; a duplicate entry would make the destructor
    // delete the template twice.
    if (pTemplate == NULL || m_templateList.Find(pTemplate) != NULL)
        return;
    // Loaded before it joins the list, because the dialogs and MatchDocType read the template's
    // strings through GetDocString.
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

// ---------------------------------------------------------------------------
// The choice of template for File New
// ---------------------------------------------------------------------------

namespace {

// In-memory dialog: a list box of the templates' new-file names, OK, Cancel.
class CNewTypeDlg : public CDialog
{
public:
    explicit CNewTypeDlg(CPtrList* pList) : m_pList(pList), m_pSelectedTemplate(NULL) {}
    // Fills the list box with one line per template that has a new-file name and stores the
    // template pointer as the line's item data, so OnOK needs no lookup by text. Templates without
    // such a name are left out and cannot be chosen here.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (GetDlgItem(AFX_IDC_LISTBOX) == NULL)
            return TRUE;
        POSITION pos = m_pList->GetHeadPosition();
        while (pos != NULL)
        {
            CDocTemplate* pTemplate = (CDocTemplate*)m_pList->GetNext(pos);
            CString strName;
            if (pTemplate->GetDocString(strName, CDocTemplate::fileNewName) && !strName.IsEmpty())
            {
                // The box is created without a sorting style, so lines keep the order of the
                // template list. The returned index is still the one to use for the item data.
                int nIndex = (int)GetDlgItem(AFX_IDC_LISTBOX)->SendMessage(LB_ADDSTRING, 0, (LPARAM)(LPCTSTR)strName);
                GetDlgItem(AFX_IDC_LISTBOX)->SendMessage(LB_SETITEMDATA, nIndex, (LPARAM)pTemplate);
            }
        }
        // Preselects the first line, so pressing Enter at once picks the earliest named template.
        // With no lines nothing is selected, and OnOK then yields NULL.
        GetDlgItem(AFX_IDC_LISTBOX)->SendMessage(LB_SETCURSEL, 0, 0);
        return TRUE;
    }
    // Reads the choice while the list box still exists, since the dialog's window is gone by the
    // time DoModal returns to ChooseTemplate. LB_GETCURSEL gives a negative value when nothing is
    // selected, which becomes a NULL template.
    void OnOK() override
    {
        HWND hList = ::GetDlgItem(m_hWnd, AFX_IDC_LISTBOX);
        int nIndex = (int)::SendMessage(hList, LB_GETCURSEL, 0, 0);
        m_pSelectedTemplate = nIndex < 0 ? NULL : (CDocTemplate*)::SendMessage(hList, LB_GETITEMDATA, nIndex, 0);
        CDialog::OnOK();
    }
    CPtrList* m_pList;  // kept: the manager's template list, which outlives this modal dialog (its local)
    CDocTemplate* m_pSelectedTemplate;  // kept: a template of that list, read by the dialog's caller at once
};

// Appends a DLGITEMTEMPLATE (aligned, no class data) to a template buffer.
void AppendItem(std::vector<WORD>& buf, DWORD style, short x, short y, short cx, short cy, WORD id,
    WORD classAtom, const wchar_t* text)
{
    // Each item must start on a DWORD boundary, which is an even count of WORDs. The header built
    // by ChooseTemplate takes 9 + 2 + 4 + 1 + 13 = 29 WORDs, so one zero is added and the list box
    // starts at WORD 30.
    while (buf.size() % 2)
        buf.push_back(0);  // DWORD alignment
    DLGITEMTEMPLATE item = {};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    const WORD* p = (const WORD*)&item;
    buf.insert(buf.end(), p, p + sizeof(item) / sizeof(WORD));
    // 0xFFFF announces that the next WORD is a predefined window class atom; without it the dialog
    // manager would read a class name string here.
    buf.push_back(0xFFFF);
    buf.push_back(classAtom);
    for (; *text; ++text)
        buf.push_back((WORD)*text);
    buf.push_back(0);
    buf.push_back(0);  // no creation data
}

}  // namespace

// Builds the dialog template in memory, so no dialog resource is needed. The dialog manager reads
// the parts strictly in sequence: header, menu, class, title, font, then the items. Returns NULL
// on Cancel, when the dialog cannot be set up, or when no line was selected.
CDocTemplate* CDocManager::ChooseTemplate()
{
    std::vector<WORD> buf;
    DLGTEMPLATE dlg = {};
    // DS_SETFONT promises a point size and a font name after the title; flag and data must be
    // changed together.
    dlg.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // Must equal the number of AppendItem calls below.
    dlg.cdit = 3;
    dlg.cx = 160;
    dlg.cy = 100;
    const WORD* p = (const WORD*)&dlg;
    buf.insert(buf.end(), p, p + sizeof(dlg) / sizeof(WORD));
    buf.push_back(0);  // menu
    buf.push_back(0);  // class
    for (const wchar_t* t = L"New"; *t; ++t)
        buf.push_back((WORD)*t);
    buf.push_back(0);
    buf.push_back(8);  // font size
    for (const wchar_t* t = L"MS Shell Dlg"; *t; ++t)
        buf.push_back((WORD)*t);
    buf.push_back(0);
    // The layout keeps a margin of 7 units: the list spans 7 to 153 of 160, the Cancel button also
    // ends at 103 + 50 = 153, and the buttons end at 79 + 14 = 93 of 100.
    AppendItem(buf, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 7, 7, 146, 66, AFX_IDC_LISTBOX, 0x0083, L"");
    AppendItem(buf, BS_DEFPUSHBUTTON | WS_TABSTOP, 48, 79, 50, 14, IDOK, 0x0080, L"OK");
    AppendItem(buf, BS_PUSHBUTTON | WS_TABSTOP, 103, 79, 50, 14, IDCANCEL, 0x0080, L"Cancel");

    CNewTypeDlg dialog(&m_templateList);
    // The template memory belongs to buf, which lives until this method returns and so outlasts
    // DoModal.
    if (!dialog.InitModalIndirect((LPCDLGTEMPLATE)buf.data()))
        return NULL;
    if (dialog.DoModal() != IDOK)
        return NULL;
    return dialog.m_pSelectedTemplate;
}

// ---------------------------------------------------------------------------
// New, open, save, close
// ---------------------------------------------------------------------------

void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty())
        return;
    CDocTemplate* pTemplate = (CDocTemplate*)m_templateList.GetHead();
    // With a single template there is nothing to ask, and it is used even if it has no new-file
    // name.
    if (m_templateList.GetCount() > 1)
    {
        pTemplate = ChooseTemplate();
        if (pTemplate == NULL)
            return;  // cancelled
    }
    // A NULL path asks the template for a new, untitled document.
    pTemplate->OpenDocumentFile(NULL);
}

void CDocManager::OnFileOpen()
{
    // Through the application, which may supply its own prompt.
    CString newName;
    CWinApp* pApp = AfxGetApp();
    BOOL bOK = pApp != NULL ?
        pApp->DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, NULL) :
        DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, NULL);
    if (!bOK)
        return;
    OpenDocumentFile(newName);
}

// Returns the document that holds the file, whether it was open before or is opened now, and NULL
// after a failure or for an empty name.
CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == NULL || *lpszFileName == '\0')
        return NULL;
    char szPath[MAX_PATH];
    LPSTR pszFilePart = NULL;
    // A full path is needed because MatchDocType compares it with the paths of open documents:
    // "a.txt" must find a document opened as "C:\work\a.txt". A result of 0 is a failure, and one
    // of MAX_PATH or more means the buffer was too small.
    DWORD n = ::GetFullPathName(lpszFileName, MAX_PATH, szPath, &pszFilePart);
    if (n == 0 || n >= MAX_PATH)
    {
        CString strPrompt = OrvGetFrameworkText(AFX_IDP_FAILED_INVALID_PATH);
        strPrompt.Replace("%1", lpszFileName);
        AfxMessageBox(strPrompt);
        return NULL;
    }
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocTemplate* pBestTemplate = NULL;
    CDocument* pOpenDocument = NULL;
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != NULL)
    {
        CDocTemplate* pTemplate = (CDocTemplate*)m_templateList.GetNext(pos);
        CDocument* pOpenDoc = NULL;
        CDocTemplate::Confidence match = pTemplate->MatchDocType(szPath, pOpenDoc);
        // Only a strictly better match replaces the earlier one, so among equals the template
        // added first wins. If no extension fits and two templates both answer yesAttemptForeign,
        // the first one gets the file.
        if (match > bestMatch)
        {
            bestMatch = match;
            pBestTemplate = pTemplate;
        }
        // No answer can beat a document that already holds the file, so the remaining templates
        // are not asked.
        if (match == CDocTemplate::yesAlreadyOpen)
        {
            pOpenDocument = pOpenDoc;
            break;
        }
    }
    if (pOpenDocument != NULL)
    {
        // Already open: bring its first frame forward.
        POSITION posView = pOpenDocument->GetFirstViewPosition();
        if (posView != NULL)
        {
            CView* pView = pOpenDocument->GetNextView(posView);
            CFrameWnd* pFrame = pView->GetParentFrame();
            if (pFrame != NULL)
                pFrame->ActivateFrame();
        }
        return pOpenDocument;
    }
    // Reached with no candidate, for example when the template list is empty.
    if (pBestTemplate == NULL)
    {
        AfxMessageBox(OrvGetFrameworkText(AFX_IDP_FAILED_TO_OPEN_DOC));
        return NULL;
    }
    return pBestTemplate->OpenDocumentFile(szPath);
}

// Stops at the first template that answers FALSE, so later ones are not asked. Documents already
// saved by then stay saved. With no templates the answer is TRUE.
BOOL CDocManager::SaveAllModified()
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != NULL)
    {
        CDocTemplate* pTemplate = (CDocTemplate*)m_templateList.GetNext(pos);
        if (!pTemplate->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != NULL)
    {
        CDocTemplate* pTemplate = (CDocTemplate*)m_templateList.GetNext(pos);
        // last act: the templates are this manager's until the application ends; closing frees documents only
        pTemplate->CloseAllDocuments(bEndSession);
    }
}

// Counts by walking each template's documents through its position methods, so it works alike for
// single and multiple document templates.
int CDocManager::GetOpenDocumentCount()
{
    int nCount = 0;
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != NULL)
    {
        CDocTemplate* pTemplate = (CDocTemplate*)m_templateList.GetNext(pos);
        POSITION posDoc = pTemplate->GetFirstDocPosition();
        while (posDoc != NULL)
        {
            pTemplate->GetNextDoc(posDoc);
            nCount++;
        }
    }
    return nCount;
}

// fileName goes in as the suggested name and is overwritten only after OK, so a cancelled dialog
// leaves it unchanged. A non-NULL pTemplate limits the filters to that template; "All Files" is
// offered regardless.
BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
    CDocTemplate* pTemplate)
{
    // Filters of the templates ("Name (*.ext)|*.ext|"), then all files.
    CString strFilter;
    CString strDefault;
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != NULL)
    {
        CDocTemplate* pT = (CDocTemplate*)m_templateList.GetNext(pos);
        if (pTemplate != NULL && pT != pTemplate)
            continue;
        CString strName, strExt;
        if (pT->GetDocString(strName, CDocTemplate::filterName) && !strName.IsEmpty() &&
            pT->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.IsEmpty())
        {
            // Name "Text (*.txt)" with extension ".txt" gives "Text (*.txt)|*.txt|". The extension
            // carries its own dot, so only the star is added.
            strFilter += strName + "|*" + strExt + "|";
            // The first usable extension becomes the default, without its dot: ".txt" becomes
            // "txt".
            if (strDefault.IsEmpty())
                strDefault = strExt.Mid(1);
        }
    }
    strFilter += "All Files (*.*)|*.*||";
    CFileDialog dlgFile(bOpenFileDialog, strDefault.IsEmpty() ? NULL : (LPCTSTR)strDefault,
        fileName.IsEmpty() ? NULL : (LPCTSTR)fileName, lFlags | OFN_OVERWRITEPROMPT, strFilter,
        AfxGetMainWnd());
    CString strTitle;
    // lpstrTitle only points into strTitle, so the string has to stay alive and unchanged until
    // DoModal returns. If the string fails to load, the dialog keeps its standard title.
    if (strTitle.LoadString(nIDSTitle))
        dlgFile.m_ofn.lpstrTitle = strTitle;
    if (dlgFile.DoModal() != IDOK)
        return FALSE;
    fileName = dlgFile.GetPathName();
    return TRUE;
}

// ---------------------------------------------------------------------------
// The application's side
// ---------------------------------------------------------------------------

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The manager is created with the first template, which is why the other methods here test for
    // NULL.
    if (m_pDocManager == NULL)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager != NULL ? m_pDocManager->GetFirstDocTemplatePosition() : NULL;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return m_pDocManager != NULL ? m_pDocManager->GetNextDocTemplate(pos) : NULL;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager != NULL ? m_pDocManager->OpenDocumentFile(lpszFileName) : NULL;
}

BOOL CWinApp::SaveAllModified()
{
    // Without a manager there is nothing to save, so the answer is TRUE and the caller may go on.
    return m_pDocManager == NULL || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != NULL)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount()
{
    return m_pDocManager != NULL ? m_pDocManager->GetOpenDocumentCount() : 0;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
    CDocTemplate* pTemplate)
{
    if (m_pDocManager == NULL)
        return FALSE;
    return m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager != NULL)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != NULL)
        m_pDocManager->OnFileOpen();
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != NULL)
        m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // Zero means no recent file list. A repeated call keeps the existing list, so its entries are
    // neither lost nor read twice.
    if (nMaxMRU == 0 || m_pRecentFileList != NULL)
        return;
    // Each entry needs a command id of its own, so the size is capped at the id range. Both ends
    // count, hence the + 1: ids 100 to 115 would allow 16 entries.
    if (nMaxMRU > ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1)
        nMaxMRU = ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1;
    m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", (int)nMaxMRU);
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != NULL)
        m_pRecentFileList->WriteList();
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == NULL)
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

// Turns a menu command id into a list index: the first id gives 0, the third gives 2. FALSE
// reports that the id matches no filled entry; TRUE means the command was handled, even if the
// file failed to open.
BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == NULL)
        return FALSE;
    int nIndex = (int)(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // A copy, so the path stays valid if the list changes while the document is opened.
    CString strPath = (*m_pRecentFileList)[nIndex];
    if (OpenDocumentFile(strPath) == NULL)
        m_pRecentFileList->Remove(nIndex);  // a file that cannot be opened leaves the list
    return TRUE;
}
