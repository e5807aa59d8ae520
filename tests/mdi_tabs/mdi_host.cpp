// The MDI test host.
#include "mdi_host.h"
#include "framework_pump.h"

namespace mdi_test {

// Gives the tests a live MDI frame and reports what happens to it. Each child tells the client
// area about title, icon, visibility and activation changes through its window procedure. The
// frame subclasses the MDI client while it is being created, then logs every document it is asked
// to reopen and every group move it receives. The free functions read windows and labels back, and
// the fixture ties the frame's life to one test, pumping messages after creation and destruction.
LRESULT CDocChild::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class runs first, so a new title or icon is already in place when the client area
    // is told of it.
    LRESULT lResult = CMDIChildWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SETTEXT || message == WM_SETICON || message == WM_SHOWWINDOW)
    {
        CWnd* pClient = GetParent();
        // WM_SHOWWINDOW arrives before the visibility really changes, so the notice is posted and
        // handled afterwards; the other two changes are complete and can be sent at once.
        if (pClient != NULL && message == WM_SHOWWINDOW)
            pClient->PostMessage(WM_USER + 101);
        else if (pClient != NULL)
            pClient->SendMessage(WM_USER + 101);
    }
    // Both the child losing activation and the one gaining it get this message; lParam names the
    // gaining one, so only that child selects its tab.
    if (message == WM_MDIACTIVATE && (HWND)lParam == m_hWnd)
    {
        CRAZPMainClientAreaWnd* pClient = DYNAMIC_DOWNCAST(CRAZPMainClientAreaWnd, GetParent());
        if (pClient != NULL)
            pClient->ActivateChildTab(m_hWnd);
    }
    return lResult;
}

BOOL CHostFrame::CreateHost(int x, int y, int cx, int cy)
{
    if (!Create(NULL, _T("MDI host"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(x, y, x + cx, y + cy)))
        return FALSE;
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

BOOL CHostFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!CMDIFrameWnd::OnCreateClient(lpcs, pContext))
        return FALSE;
    // The base call above creates m_hWndMDIClient, so subclassing has to follow it.
    return m_wndClientArea.SubclassWindow(m_hWndMDIClient);
}

CDocChild* CHostFrame::NewChild(LPCTSTR lpszTitle, LPCTSTR lpszDocument, DWORD dwStyle)
{
    // MFC frame windows delete themselves after their window is destroyed, so nobody deletes this
    // pointer and it must not be used once the child is closed.
    CDocChild* pChild = new CDocChild;
    if (lpszDocument != NULL)
        pChild->m_strDocument = lpszDocument;
    if (dwStyle == 0)
        dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
    if (!pChild->Create(NULL, lpszTitle, dwStyle, CRect(10, 10, 210, 160), this))
        return NULL;
    Pump(20);
    return pChild;
}

IMPLEMENT_SERIAL(CDocObject, CObject, 1)
int CDocObject::s_nLive = 0;

void CDocObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strText;
    else
        ar >> m_strText;
}

CWnd* CHostFrame::Reopen(LPCTSTR lpszDocName, CObject* pObj)
{
    CDocObject* pDocObj = DYNAMIC_DOWNCAST(CDocObject, pObj);
    // One entry is added per call, empty when there is no CDocObject, and before the child is
    // created.
    m_objects.push_back(pDocObj != NULL ? pDocObj->m_strText : CString());
    CDocChild* pChild = NewChild(lpszDocName, lpszDocName);
    if (pChild != NULL && pDocObj != NULL)
        pChild->m_strObject = pDocObj->m_strText;
    return pChild;
}

CWnd* CHostFrame::CreateDocumentWindow(LPCTSTR lpszDocName, CObject* pObj)
{
    m_opened.push_back(lpszDocName);
    return Reopen(lpszDocName, pObj);
}

CWnd* CHostFrame::CreateNewWindow(LPCTSTR lpszDocName, CObject* pObj)
{
    m_reopened.push_back(lpszDocName);
    return Reopen(lpszDocName, pObj);
}

LRESULT CHostFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == RAZM_ON_MOVETOTABGROUP)
        m_moves.push_back({(HWND)wParam, (HWND)lParam});
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

void Pump(DWORD dwMilliseconds)
{
    orvisk_test::PumpPreTranslated(dwMilliseconds);
}

std::vector<HWND> ClientChildren(CRAZPMainClientAreaWnd& client)
{
    std::vector<HWND> result;
    for (HWND h = ::GetWindow(client.m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        // Handles without a permanent CWnd give NULL here and stay in the result.
        CWnd* p = CWnd::FromHandlePermanent(h);
        if (p != NULL && p->IsKindOf(RUNTIME_CLASS(CRAZPTabWnd)))
            continue;
        result.push_back(h);
    }
    return result;
}

HWND ActiveChild(CRAZPMainClientAreaWnd& client)
{
    return (HWND)client.SendMessage(WM_MDIGETACTIVE);
}

std::vector<std::string> Labels(CRAZPBaseTabWnd& tabs)
{
    std::vector<std::string> result;
    for (int i = 0; i < tabs.GetTabsNum(); i++)
    {
        CString s;
        tabs.GetTabLabel(i, s);
        result.push_back((LPCTSTR)s);
    }
    return result;
}


static BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    (*(int*)lParam)++;
    return TRUE;
}

int CountWindows(HWND hwndTop)
{
    // Starts at 1 for hwndTop itself; the enumeration visits all descendants but not their root.
    int n = 1;
    ::EnumChildWindows(hwndTop, CountChild, (LPARAM)&n);
    return n;
}

void MdiFixture::SetUp()
{
    frame = new CHostFrame;
    ASSERT_TRUE(frame->CreateHost(20, 20, 640, 480));
    orvisk_test::Activate(frame->m_hWnd);
    Pump(50);
}

void MdiFixture::TearDown()
{
    if (frame != nullptr && ::IsWindow(frame->m_hWnd))
        frame->DestroyWindow();
    Pump(20);
}

CRAZPTabWnd* MdiFixture::Group(int i)
{
    const CObList& lst = Client().GetTabGroups();
    POSITION pos = lst.FindIndex(i);
    return pos != NULL ? (CRAZPTabWnd*)lst.GetAt(pos) : nullptr;
}

}  // namespace mdi_test
