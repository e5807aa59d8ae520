// The MDI test host: a frame whose MDI client is the toolkit's client area,
// document children that name their documents, and helpers that pump the
// windows' messages and drive the real mouse.
#pragma once
#include <afxwin.h>

#include "RAZPMainClientAreaHost.h"
#include "RAZPMainClientAreaWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_helpers.h"
#include "screenshot.h"
#include "tab_helpers.h"
#include "window_helpers.h"

namespace mdi_test {

// The object a document child hands out to describe its document; counts
// the live ones.
class CDocObject : public CObject
{
    DECLARE_SERIAL(CDocObject)
public:
    CDocObject() { s_nLive++; }
    explicit CDocObject(const CString& strText) : m_strText(strText) { s_nLive++; }
    virtual ~CDocObject() { s_nLive--; }
    virtual void Serialize(CArchive& ar) override;

    CString m_strText;
    static int s_nLive;
};

// A document child; its title is the tab label, its document name what the
// saved state stores. Text and icon changes resynchronise the tabs as the
// toolkit's MDI child does.
class CDocChild : public CMDIChildWnd, public CRAZPMDITabChild
{
public:
    CString m_strDocument;
    BOOL m_bShowOnTabs = TRUE;
    int m_nBarID = -1;   // the docking bar the child stands for, -1 none
    CString m_strObject; // text of the object handed out, none when empty

    virtual BOOL CanShowOnMDITabs() override { return m_bShowOnTabs; }
    virtual int GetHostedBarID() const override { return m_nBarID; }
    virtual LPCTSTR GetDocumentName(CObject** ppObj) override
    {
        if (ppObj != NULL && !m_strObject.IsEmpty())
            *ppObj = new CDocObject(m_strObject);
        return m_strDocument.IsEmpty() ? NULL : (LPCTSTR)m_strDocument;
    }

protected:
    virtual CWnd* GetTabChildWnd() const override { return const_cast<CDocChild*>(this); }
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The frame: records the registered group-move message and reopens
// documents of a saved state as new children.
class CHostFrame : public CMDIFrameWnd, public CRAZPMDIClientHost
{
public:
    CRAZPMainClientAreaWnd m_wndClientArea;
    std::vector<std::pair<HWND, HWND>> m_moves;   // RAZM_ON_MOVETOTABGROUP
    std::vector<CString> m_opened;                // documents opened (CreateDocumentWindow)
    std::vector<CString> m_reopened;              // further windows (CreateNewWindow)
    std::vector<CString> m_objects;               // text of the object each of them got ("" none)
    int m_nMenuShown = 0;
    BOOL m_bMenuAnswer = TRUE;

    // A child for a document of the saved state, describing it as pObj did.
    CWnd* Reopen(LPCTSTR lpszDocName, CObject* pObj);

    BOOL CreateHost(int x, int y, int cx, int cy);
    CDocChild* NewChild(LPCTSTR lpszTitle, LPCTSTR lpszDocument = NULL, DWORD dwStyle = 0);

    virtual CWnd* CreateDocumentWindow(LPCTSTR lpszDocName, CObject* pObj) override;
    virtual CWnd* CreateNewWindow(LPCTSTR lpszDocName, CObject* pObj) override;
    virtual BOOL ShowMDIChildBarMenu(int, int, DWORD, BOOL) override
    {
        m_nMenuShown++;
        return m_bMenuAnswer;
    }

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Dispatches the thread's messages with pre-translation for a while.
void Pump(DWORD dwMilliseconds = 30);
// Children of the client area other than tab windows, in Z order.
std::vector<HWND> ClientChildren(CRAZPMainClientAreaWnd& client);
// The active MDI child.
HWND ActiveChild(CRAZPMainClientAreaWnd& client);
// Tab labels of a tab window, in order.
std::vector<std::string> Labels(CRAZPBaseTabWnd& tabs);
// Number of windows of this thread (top-level and children).
int CountWindows(HWND hwndTop);

// Fixture: a host frame on the screen, destroyed after the test.
class MdiFixture : public ::testing::Test
{
protected:
    CHostFrame* frame = nullptr;
    CRAZPMDITabSettings settings;

    void SetUp() override;
    void TearDown() override;
    CRAZPMainClientAreaWnd& Client() { return frame->m_wndClientArea; }
    CRAZPTabWnd* Group(int i);
};

}  // namespace mdi_test
