// A small MDI application made by the tests: a frame with the test menu and
// accelerators, a text template (menu, accelerators) and a drawing template,
// message boxes and file prompts answered by the test.
#pragma once
#include "frames_test_util.h"
#include "frames_test_resources.h"
#include <deque>

namespace mditest {

// Text document: a magic number and a string; anything else is refused.
class CTextDoc : public CDocument
{
    DECLARE_DYNCREATE(CTextDoc)
public:
    static const DWORD kMagic = 0x4F545854;  // "OTXT"
    CString m_text;
    BOOL m_bFailStore = FALSE;  // Serialize fails while storing
    static int& Live() { static int n = 0; return n; }
    CTextDoc() { ++Live(); }
    ~CTextDoc() override { --Live(); }
    void Serialize(CArchive& ar) override;
    void DeleteContents() override { m_text.Empty(); }
};

class CDrawDoc : public CDocument
{
    DECLARE_DYNCREATE(CDrawDoc)
public:
    int m_nShapes = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nShapes;
        else
            ar >> m_nShapes;
    }
};

class CTextView : public CView
{
    DECLARE_DYNCREATE(CTextView)
public:
    int m_nChildKeys = 0;
    void OnDraw(CDC* pDC) override;
    void OnChildKey() { ++m_nChildKeys; }
    CTextDoc* GetDoc() const { return (CTextDoc*)GetDocument(); }
    DECLARE_MESSAGE_MAP()
};

class CDrawView : public CView
{
    DECLARE_DYNCREATE(CDrawView)
public:
    void OnDraw(CDC* pDC) override;
};

class CTestMDIFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CTestMDIFrame)
public:
    int m_nFrameKeys = 0;
    void OnFrameKey() { ++m_nFrameKeys; }
    DECLARE_MESSAGE_MAP()
};

class CMdiTestApp : public CWinApp
{
public:
    CMdiTestApp() : CWinApp("Frame Test") {}
    // Answers for message boxes, in order (IDOK when none is left), and the
    // prompts that were shown.
    std::deque<int> m_answers;
    std::vector<CString> m_prompts;
    // Answers for file prompts (empty: cancelled).
    std::deque<CString> m_fileAnswers;
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
        CDocTemplate* pTemplate) override;
    CMultiDocTemplate* m_pTextTemplate = nullptr;
    CMultiDocTemplate* m_pDrawTemplate = nullptr;
    CTestMDIFrame* m_pFrame = nullptr;
    // Templates, the main frame shown and active.
    bool Start();
    void Stop();
    DECLARE_MESSAGE_MAP()
};

// Answers the File New choice of template (a dialog titled "New") with the
// entry at the given index, or cancels it with -1.
class NewDialogAnswer
{
public:
    explicit NewDialogAnswer(int nIndex);
    ~NewDialogAnswer();
    int m_nShown = 0;
};

// The Window popup of the frame's current menu bar.
HMENU WindowPopup(CMDIFrameWnd* pFrame);
CString MenuText(HMENU hMenu, UINT nPos);
CString TempPath(const char* name);

}  // namespace mditest
