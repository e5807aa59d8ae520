// The MDI test application.
#include "mdi_app.h"

namespace mditest {

// Builds and tears down an MDI application that runs without a user. Start registers the two
// document templates and shows the main frame; Stop closes the documents, then the frame, then
// clears what is left in the queue. Message boxes and file prompts take their answers from queues
// the test fills beforehand, while NewDialogAnswer presses the buttons of the real New dialog
// through a thread hook. That hook keeps its state in file-level variables, so only one
// NewDialogAnswer may exist at a time.
IMPLEMENT_DYNCREATE(CTextDoc, CDocument)
IMPLEMENT_DYNCREATE(CDrawDoc, CDocument)
IMPLEMENT_DYNCREATE(CTextView, CView)
IMPLEMENT_DYNCREATE(CDrawView, CView)
IMPLEMENT_DYNCREATE(CTestMDIFrame, CMDIFrameWnd)

void CTextDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        if (m_bFailStore)
        {
            // Writes the number before throwing, so the failure comes in the middle of a store,
            // not before it.
            ar << kMagic;
            AfxThrowArchiveException(CArchiveException::genericException);
        }
        ar << kMagic << m_text;
    }
    else
    {
        DWORD magic = 0;
        ar >> magic;
        // Checked before the text is read, so foreign data never reaches m_text.
        if (magic != kMagic)
            AfxThrowArchiveException(CArchiveException::badSchema);
        ar >> m_text;
    }
}

BEGIN_MESSAGE_MAP(CTextView, CView)
    ON_COMMAND(ID_TEST_CHILDKEY, OnChildKey)
END_MESSAGE_MAP()

void CTextView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(rect, RGB(255, 255, 255));
    if (GetDoc() != nullptr)
        pDC->TextOut(4, 4, GetDoc()->m_text);
}

void CDrawView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(rect, RGB(230, 240, 255));
    pDC->Ellipse(10, 10, 60, 60);
}

BEGIN_MESSAGE_MAP(CTestMDIFrame, CMDIFrameWnd)
    ON_COMMAND(ID_TEST_FRAMEKEY, OnFrameKey)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMdiTestApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
END_MESSAGE_MAP()

int CMdiTestApp::DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT)
{
    // Recorded even when no answer is queued, so a test can check which prompts appeared.
    m_prompts.push_back(lpszPrompt);
    if (m_answers.empty())
        return IDOK;
    int n = m_answers.front();
    m_answers.pop_front();
    return n;
}

BOOL CMdiTestApp::DoPromptFileName(CString& fileName, UINT, DWORD, BOOL, CDocTemplate*)
{
    if (m_fileAnswers.empty())
        return FALSE;
    fileName = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    // An empty queued name is used up and still counts as cancelled.
    return !fileName.IsEmpty();
}

bool CMdiTestApp::Start()
{
    m_pTextTemplate = new CMultiDocTemplate(IDR_TEXTTYPE, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CMDIChildWnd),
        RUNTIME_CLASS(CTextView));
    // The application owns its templates from here on and deletes them itself.
    AddDocTemplate(m_pTextTemplate);
    m_pDrawTemplate = new CMultiDocTemplate(IDR_DRAWTYPE, RUNTIME_CLASS(CDrawDoc), RUNTIME_CLASS(CMDIChildWnd),
        RUNTIME_CLASS(CDrawView));
    AddDocTemplate(m_pDrawTemplate);
    m_pFrame = new CTestMDIFrame;
    if (!m_pFrame->LoadFrame(IDR_TESTFRAME))
        return false;
    // Set only once the frame has loaded, so after a failed start Stop finds no main window to
    // destroy.
    m_pMainWnd = m_pFrame;
    m_pFrame->SetWindowPos(NULL, 10, 10, 700, 500, SWP_NOZORDER);
    orvisk_test::Activate(m_pFrame->m_hWnd);
    return true;
}

void CMdiTestApp::Stop()
{
    // Closes without asking to save, so no prompt uses up an answer.
    CloseAllDocuments(FALSE);
    if (m_pMainWnd != nullptr && ::IsWindow(m_pMainWnd->m_hWnd))
        m_pMainWnd->DestroyWindow();
    m_pMainWnd = nullptr;
    frametest::PumpPending();  // drops the WM_QUIT of the main window
    OnIdle(1);                 // frees the temporary window objects
}

// ---------------------------------------------------------------------------

static HHOOK g_hHook = NULL;
static int g_nIndex = 0;
static int* g_pShown = nullptr;

// Runs when a window of this thread is about to be activated. The answer is posted, not sent, so
// the dialog handles it in its own message loop, with the selection ahead of IDOK.
static LRESULT CALLBACK NewDialogHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_ACTIVATE)
    {
        HWND hWnd = (HWND)wParam;
        char cls[32] = "", title[32] = "";
        ::GetClassName(hWnd, cls, sizeof(cls));
        ::GetWindowText(hWnd, title, sizeof(title));
        // #32770 is the window class of standard dialogs; the title then singles out the New
        // dialog.
        if (strcmp(cls, "#32770") == 0 && strcmp(title, "New") == 0)
        {
            ++*g_pShown;
            if (g_nIndex >= 0)
            {
                ::PostMessage(::GetDlgItem(hWnd, AFX_IDC_LISTBOX), LB_SETCURSEL, g_nIndex, 0);
                ::PostMessage(hWnd, WM_COMMAND, IDOK, 0);
            }
            else
            {
                ::PostMessage(hWnd, WM_COMMAND, IDCANCEL, 0);
            }
        }
    }
    return ::CallNextHookEx(g_hHook, nCode, wParam, lParam);
}

NewDialogAnswer::NewDialogAnswer(int nIndex)
{
    // The hook reads these two variables, so they are set before it is installed.
    g_nIndex = nIndex;
    g_pShown = &m_nShown;
    g_hHook = ::SetWindowsHookEx(WH_CBT, NewDialogHook, NULL, ::GetCurrentThreadId());
}

// Unhooks before m_nShown goes away, since the hook procedure counts through a pointer to it.
NewDialogAnswer::~NewDialogAnswer()
{
    ::UnhookWindowsHookEx(g_hHook);
    g_hHook = NULL;
}

HMENU WindowPopup(CMDIFrameWnd* pFrame)
{
    // Starts from the menu bar now on the frame, as an MDI frame changes it with the active child.
    return pFrame->GetWindowMenuPopup(::GetMenu(pFrame->m_hWnd));
}

CString MenuText(HMENU hMenu, UINT nPos)
{
    char text[128] = "";
    ::GetMenuString(hMenu, nPos, text, sizeof(text), MF_BYPOSITION);
    return text;
}

CString TempPath(const char* name)
{
    char dir[MAX_PATH];
    ::GetTempPath(MAX_PATH, dir);
    CString path = dir;
    // GetTempPath ends its result with a backslash, so the name can follow directly.
    path += name;
    return path;
}

}  // namespace mditest
