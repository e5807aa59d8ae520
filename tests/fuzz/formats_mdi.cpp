// The MDI client area's saved arrangement: two tab groups of four document
// windows, each document with an object of its own. The arrangement is read
// when the frame starts, into a client area without children, so each load
// starts from there.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "formats.h"
#include "mdi_host.h"

namespace fuzz {
namespace {

// Feeds records to the client area's own save and load code by way of the registry. SetUp builds
// the live frame and its windows, and has to succeed before the other calls, which reach the
// client area through m_pFrame. Save lets the client area write its state, then returns the
// MDITabsState value as the record. Load puts a record into that same value, closes the open
// documents and asks the client area to read it back. The host frame supplies the document
// windows, and each document supplies a serializable object.
const int kFrameID = 5;

// The object a document stores beside its name.
class CDocumentState : public CObject
{
    DECLARE_SERIAL(CDocumentState)

public:
    // MFC's serialization makes an object with this constructor when reading an archive, then
    // calls Serialize to fill in m_strView.
    CDocumentState() {}
    explicit CDocumentState(const CString& str) : m_strView(str) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_strView;
        else
            ar >> m_strView;
    }
    CString m_strView;
};
IMPLEMENT_SERIAL(CDocumentState, CObject, 1)

class CObjectChild : public mdi_test::CDocChild
{
public:
    LPCTSTR GetDocumentName(CObject** ppObj) override
    {
        // A caller that passes a pointer gets a new object on each call; no reference is kept
        // here, so the caller has to delete it. For "a.txt" it holds "view of a.txt".
        if (ppObj != NULL)
            *ppObj = new CDocumentState(_T("view of ") + m_strDocument);
        // The pointer leads into m_strDocument's own buffer, so it holds only until that string
        // changes or the window object goes.
        return m_strDocument.IsEmpty() ? NULL : (LPCTSTR)m_strDocument;
    }
};

class CObjectHost : public mdi_test::CHostFrame
{
public:
    // Both overrides ignore the stored object: a document window is rebuilt from its name alone.
    CWnd* CreateDocumentWindow(LPCTSTR lpszDocName, CObject*) override { return NewObjectChild(lpszDocName); }
    CWnd* CreateNewWindow(LPCTSTR lpszDocName, CObject*) override { return NewObjectChild(lpszDocName); }
    CObjectChild* NewObjectChild(LPCTSTR lpszDocument)
    {
        CObjectChild* pChild = new CObjectChild;
        // Set before Create, so that code running during the window's creation already finds the
        // name.
        pChild->m_strDocument = lpszDocument;
        if (!pChild->Create(NULL, lpszDocument, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 160),
                            this))
            return NULL;
        return pChild;
    }
};

int CountChildren(CRAZPMainClientAreaWnd& client)
{
    int n = 0;
    // Walks direct children only; those that aren't MDI child frames add 0.
    for (CWnd* p = client.GetWindow(GW_CHILD); p != NULL; p = p->GetWindow(GW_HWNDNEXT))
        n += p->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? 1 : 0;
    return n;
}

class CMdiTabGroups : public CFormat
{
public:
    bool SetUp() override
    {
        m_pFrame = new CObjectHost;
        if (!m_pFrame->CreateHost(20, 20, 640, 480))
            return false;
        orvisk_test::Activate(m_pFrame->m_hWnd);
        for (LPCTSTR psz : {_T("a.txt"), _T("b.txt"), _T("c.txt"), _T("d.txt")})
            if (m_pFrame->NewObjectChild(psz) == NULL)
                return false;
        mdi_test::Pump(20);
        Client().SetGroupsMode(TRUE, m_settings);
        m_pFrame->RecalcLayout();
        mdi_test::Pump(20);
        const CObList& lst = Client().GetTabGroups();
        if (lst.IsEmpty())
            return false;
        CRAZPTabWnd* pFirst = (CRAZPTabWnd*)lst.GetHead();
        CRect rect;
        pFirst->GetWndArea(rect);
        pFirst->ClientToScreen(rect);
        // The new group gets a strip 150 pixels wide at the right edge: with right at 620, left
        // becomes 470.
        rect.left = rect.right - 150;
        CRAZPTabWnd* pNew = Client().SplitGroup(pFirst, rect, TRUE);
        if (pNew == NULL)
            return false;
        Client().MoveChildToGroup(pFirst, pNew, -1);
        m_pFrame->RecalcLayout();
        mdi_test::Pump(20);
        // Any other number of groups fails the setup, so no base record is taken from an
        // arrangement without the split.
        return Client().GetTabGroups().GetCount() == 2;
    }
    void TearDown() override
    {
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        m_pFrame = NULL;
        mdi_test::Pump(20);
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\Orvisk\\Fuzz"));
    }
    // Load closes the documents before it knows whether the record is accepted, so CheckInput has
    // to load the base record again after a refusal before it compares.
    bool LoadsFromNothing() const override { return true; }
    Bytes Save() override
    {
        Bytes b;
        // Each failure returns an empty record, which the fixture's SetUp rejects.
        if (!Client().SaveState(kProfile, kFrameID))
            return b;
        HKEY hKey = NULL;
        if (::RegOpenKeyEx(HKEY_CURRENT_USER, CRAZPMainClientAreaWnd::GetStateKey(kProfile, kFrameID), 0, KEY_READ,
                           &hKey) != ERROR_SUCCESS)
            return b;
        DWORD cb = 0;
        // Without a buffer this call only reports the size; the second one fills the resized
        // vector.
        if (::RegQueryValueEx(hKey, _T("MDITabsState"), NULL, NULL, NULL, &cb) == ERROR_SUCCESS)
        {
            b.resize(cb);
            ::RegQueryValueEx(hKey, _T("MDITabsState"), NULL, NULL, b.data(), &cb);
        }
        ::RegCloseKey(hKey);
        return b;
    }
    bool Load(const Bytes& record) override
    {
        // Comes before the closing, so a registry key that can't be opened leaves the live
        // documents in place.
        if (!Write(record))
            return false;
        Client().CloseChildren(NULL);
        mdi_test::Pump(5);
        if (Client().LoadState(kProfile, kFrameID))
        {
            mdi_test::Pump(5);
            return true;
        }
        // A refused arrangement opens no document.
        mdi_test::Pump(5);
        const int nLeft = CountChildren(Client());
        if (nLeft != 0)
            ADD_FAILURE() << "a refused arrangement left " << nLeft << " document windows";
        return false;
    }

private:
    CRAZPMainClientAreaWnd& Client() { return m_pFrame->m_wndClientArea; }
    bool Write(const Bytes& record)
    {
        HKEY hKey = NULL;
        if (::RegCreateKeyEx(HKEY_CURRENT_USER, CRAZPMainClientAreaWnd::GetStateKey(kProfile, kFrameID), 0, NULL, 0,
                             KEY_ALL_ACCESS, NULL, &hKey, NULL) != ERROR_SUCCESS)
            return false;
        ::RegSetValueEx(hKey, _T("MDITabsState"), 0, REG_BINARY, record.data(), (DWORD)record.size());
        ::RegCloseKey(hKey);
        return true;
    }
    CObjectHost* m_pFrame = NULL;
    CRAZPMDITabSettings m_settings;
};

}  // namespace

std::unique_ptr<CFormat> NewMdiTabGroups()
{
    return std::unique_ptr<CFormat>(new CMdiTabGroups);
}

}  // namespace fuzz
