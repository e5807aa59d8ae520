// Formats of the command bars: a toolbar's buttons with menu buttons whose
// sub-lists nest, the toolbar-button drag data, the menu bar and the menu
// hash's files.
#include <afxole.h>
#include <afxwin.h>

#include <memory>

#include "RAZPKeyboardManager.h"
#include "RAZPMenuBar.h"
#include "RAZPMenuHash.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarComboBoxButton.h"
#include "RAZPToolbarEditBoxButton.h"
#include "RAZPToolbarFontCombo.h"
#include "RAZPToolbarMenuButton.h"
#include "dock_test_host.h"
#include "formats.h"

namespace fuzz {
namespace {

// A menu of three levels: File with a recent-files cascade, and Edit.
HMENU NewMenu()
{
    HMENU hRecent = ::CreatePopupMenu();
    ::AppendMenu(hRecent, MF_STRING, 0xE110, _T("&1 first.txt"));
    ::AppendMenu(hRecent, MF_STRING, 0xE111, _T("&2 second.txt"));
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenu(hFile, MF_STRING, 0xE100, _T("&New"));
    ::AppendMenu(hFile, MF_STRING, 0xE101, _T("&Open..."));
    ::AppendMenu(hFile, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hFile, MF_POPUP, (UINT_PTR)hRecent, _T("Recent &files"));
    ::AppendMenu(hFile, MF_STRING, 0xE141, _T("E&xit"));
    HMENU hEdit = ::CreatePopupMenu();
    ::AppendMenu(hEdit, MF_STRING, 0xE123, _T("&Copy"));
    ::AppendMenu(hEdit, MF_STRING, 0xE125, _T("&Paste"));
    HMENU hMenu = ::CreateMenu();
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hFile, _T("&File"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hEdit, _T("&Edit"));
    return hMenu;
}

// A host frame of the docking tests for the bars.
class CBarFormat : public CFormat
{
public:
    bool SetUp() override
    {
        m_pFrame = dock_test::CreateHost();
        return m_pFrame != NULL;
    }
    void TearDown() override { dock_test::DestroyHost(m_pFrame); }

protected:
    dock_test::CHostFrame* m_pFrame = NULL;
};

// Widths, list heights and styles of the control buttons of the toolbar
// format, each value used once in its record, so that the format's own
// mutation finds them.
const DWORD kEditWidth = 157;
const DWORD kComboWidth = 163;
const DWORD kComboListHeight = 171;
const DWORD kSizeComboWidth = 59;
const DWORD kSizeComboListHeight = 181;
const DWORD kEditStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
const DWORD kComboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN;
const DWORD kSizeComboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT;

// Sizes and styles of control records turned into what a record from
// elsewhere may hold: huge, zero or negative sizes; styles of a top-level
// window or without the child style.
bool MutateControlField(Rng& rng, Bytes& b)
{
    static const DWORD kSizes[] = {kEditWidth, kComboWidth, kComboListHeight, kSizeComboWidth, kSizeComboListHeight};
    static const DWORD kStyles[] = {kEditStyle, kComboStyle, kSizeComboStyle};
    static const DWORD kHugeSizes[] = {1000000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0, 32768u, 8193u, 100000u};
    const bool bSize = rng.Range(0, 1) == 0;
    const DWORD dwFind = bSize ? kSizes[rng.Range(0, 4)] : kStyles[rng.Range(0, 2)];
    const std::vector<size_t> at = FindDword(b, dwFind);
    if (at.empty())
        return false;
    DWORD dwNew = 0;
    if (bSize)
        dwNew = kHugeSizes[rng.Range(0, 7)];
    else
    {
        const DWORD dwNoChild = dwFind & ~WS_CHILD;
        const DWORD kNewStyles[] = {dwNoChild,
                                    dwNoChild | WS_POPUP,
                                    dwFind | WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU,
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE | (dwFind & 0xFFFF),
                                    dwFind | WS_MAXIMIZE,
                                    0xFFFFFFFFu,
                                    0};
        dwNew = kNewStyles[rng.Range(0, 6)];
    }
    PutDword(b, at[rng.Next() % at.size()], dwNew);
    // Now and then the width and the style of one record together.
    if (rng.Range(0, 3) == 0)
    {
        const std::vector<size_t> atStyle = FindDword(b, kEditStyle);
        const std::vector<size_t> atWidth = FindDword(b, kEditWidth);
        if (!atStyle.empty() && !atWidth.empty())
        {
            PutDword(b, atWidth[0], 1000000u);
            PutDword(b, atStyle[0], kEditStyle & ~WS_CHILD);
        }
    }
    return true;
}

// The widest a control on a bar may be: a bar across a desktop of several
// screens.
const int kMaxControlWidth = 8192;

// The fields a control button keeps from its record: a width and list
// height a bar shows, a style of a child window.
std::string CheckControlFields(CRAZPToolbarButton* pButton, int i)
{
    int nWidth = 1, nListHeight = 1;
    DWORD dwStyle = WS_CHILD;
    if (CRAZPToolbarEditBoxButton* pEdit = DYNAMIC_DOWNCAST(CRAZPToolbarEditBoxButton, pButton))
    {
        nWidth = pEdit->m_iWidth;
        dwStyle = pEdit->m_dwStyle;
    }
    else if (CRAZPToolbarComboBoxButton* pCombo = DYNAMIC_DOWNCAST(CRAZPToolbarComboBoxButton, pButton))
    {
        nWidth = pCombo->m_iWidth;
        nListHeight = pCombo->m_nDropDownHeight;
        dwStyle = pCombo->m_dwStyle;
    }
    std::string strFault;
    const DWORD dwTopLevel = WS_POPUP | WS_DLGFRAME | WS_THICKFRAME | WS_SYSMENU | WS_MAXIMIZE | WS_MINIMIZE;
    if (nWidth < 1 || nWidth > kMaxControlWidth || nListHeight < 1 || nListHeight > kMaxControlWidth)
        strFault += "control: button " + std::to_string(i) + " keeps a width of " + std::to_string(nWidth) +
                    " and a list height of " + std::to_string(nListHeight) + "; ";
    if ((dwStyle & WS_CHILD) == 0 || (dwStyle & dwTopLevel) != 0)
        strFault += "control: button " + std::to_string(i) + " keeps a style of a top-level window; ";
    return strFault;
}

// Every control window a bar's buttons made is a child of the bar, no wider
// than a bar shows.
std::string CheckBarControls(CRAZPToolBar* pBar)
{
    std::string strFault;
    for (int i = 0; i < pBar->GetCount(); i++)
    {
        CRAZPToolbarButton* pButton = pBar->GetButton(i);
        if (pButton != NULL)
            strFault += CheckControlFields(pButton, i);
        const HWND hwnd = pButton != NULL ? pButton->GetHwnd() : NULL;
        if (hwnd == NULL || !::IsWindow(hwnd))
        {
            // An edit box or a combo box on a bar has its control.
            if (DYNAMIC_DOWNCAST(CRAZPToolbarEditBoxButton, pButton) != NULL ||
                DYNAMIC_DOWNCAST(CRAZPToolbarComboBoxButton, pButton) != NULL)
                strFault += "control: button " + std::to_string(i) + " made no control window; ";
            continue;
        }
        const int cxButton = pButton->Rect().Width();
        if (cxButton < 0 || cxButton > kMaxControlWidth)
            strFault += "control: button " + std::to_string(i) + " is " + std::to_string(cxButton) + " wide; ";
        char szClass[32] = "";
        ::GetClassNameA(hwnd, szClass, sizeof(szClass));
        RECT rectDropped = {};
        if (lstrcmpiA(szClass, "ComboBox") == 0 && ::SendMessage(hwnd, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&rectDropped) &&
            rectDropped.bottom - rectDropped.top > kMaxControlWidth)
            strFault += "control: button " + std::to_string(i) + " drops a list " +
                        std::to_string(rectDropped.bottom - rectDropped.top) + " high; ";
        RECT rect = {};
        ::GetWindowRect(hwnd, &rect);
        const LONG lStyle = ::GetWindowLong(hwnd, GWL_STYLE);
        if ((lStyle & WS_CHILD) == 0 || (lStyle & WS_POPUP) != 0 ||
            ::GetAncestor(hwnd, GA_PARENT) != pBar->GetSafeHwnd())
            strFault += "control: button " + std::to_string(i) + " made a window that is not a child of its bar; ";
        if (rect.right - rect.left > kMaxControlWidth)
            strFault += "control: button " + std::to_string(i) + " made a window " +
                        std::to_string(rect.right - rect.left) + " wide; ";
    }
    return strFault;
}

// The control buttons of the bar formats: an edit box and two combo boxes,
// of the sizes and styles the own mutation looks for.
void InsertControlButtons(CRAZPToolBar* pBar)
{
    CRAZPToolbarEditBoxButton edit;
    edit.m_nID = 0xE130;
    edit.m_iWidth = (int)kEditWidth;
    edit.m_dwStyle = kEditStyle;
    edit.SetContents(_T("camera"));
    pBar->InsertButtonCopy(edit);
    CRAZPToolbarComboBoxButton combo(0xE131, -1, kComboStyle, (int)kComboWidth);
    combo.SetDropDownHeight((int)kComboListHeight);
    combo.AddItem(_T("Vivotek"), 1);
    combo.AddItem(_T("Brickcom"), 2);
    pBar->InsertButtonCopy(combo);
    CRAZPToolbarFontSizeCombo sizes(0xE132, -1, kSizeComboStyle, (int)kSizeComboWidth);
    sizes.SetDropDownHeight((int)kSizeComboListHeight);
    sizes.AddItem(_T("10"));
    sizes.AddItem(_T("12"));
    pBar->InsertButtonCopy(sizes);
}

// A toolbar of plain buttons, a separator, a text button, a menu button
// whose sub-list holds a cascade, an edit box and two combo boxes.
class CToolbarButtons : public CBarFormat
{
public:
    bool HasOwnMutation() const override { return true; }
    bool MutateOwn(Rng& rng, Bytes& record) override { return MutateControlField(rng, record); }
    bool MakesNoTopLevelWindow() const override { return true; }
    std::string CheckLoaded() override { return CheckBarControls(m_pBar); }
    bool SetUp() override
    {
        if (!CBarFormat::SetUp())
            return false;
        m_pBar = new CRAZPToolBar;
        if (!m_pBar->Create(m_pFrame, RAZP_DEFAULT_TOOLBAR_STYLE, 0xE810))
        {
            delete m_pBar;
            m_pBar = NULL;
            return false;
        }
        m_pBar->InsertButtonCopy(CRAZPToolbarButton(0xE100, -1, _T("New")));
        m_pBar->InsertButtonCopy(CRAZPToolbarButton(0xE101, -1, _T("Open")));
        m_pBar->InsertSeparator();
        HMENU hMenu = NewMenu();
        m_pBar->InsertButtonCopy(CRAZPToolbarMenuButton(0, ::GetSubMenu(hMenu, 0), -1, _T("&File")));
        m_pBar->InsertButtonCopy(CRAZPToolbarMenuButton(0xE123, ::GetSubMenu(hMenu, 1), -1, _T("Copy")));
        ::DestroyMenu(hMenu);
        InsertControlButtons(m_pBar);
        m_pFrame->DockControlBar(m_pBar);
        m_pFrame->RecalcLayout();
        // Text labels, which a record can switch on, fill caches of their own
        // once: filled here, they do not count as left behind by an input.
        m_pBar->EnableTextLabels(TRUE);
        m_pFrame->RecalcLayout();
        m_pFrame->UpdateWindow();
        m_pBar->EnableTextLabels(FALSE);
        m_pFrame->RecalcLayout();
        return true;
    }
    void TearDown() override
    {
        CBarFormat::TearDown();
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\Orvisk\\Fuzz"));
    }
    // The "Buttons" value of the bar's saved state.
    Bytes Save() override
    {
        if (!m_pBar->SaveState(kProfile))
            return Bytes();
        return ReadRegistryValue(Key(), _T("Buttons"));
    }
    bool Load(const Bytes& record) override
    {
        return WriteRegistryValue(Key(), _T("Buttons"), record) && m_pBar->LoadState(kProfile);
    }

private:
    static CString Key()
    {
        CString str;
        str.Format(_T("%sRAZToolBar-%u"), kProfile, 0xE810);
        return str;
    }
    CRAZPToolBar* m_pBar = NULL;
};

// A menu button dropped from another program: its class, then its record.
// The own mutation drops a control button instead (an edit box, a combo or
// a font-size combo) with a size or a style changed.
class CToolbarDrag : public CFormat
{
public:
    bool HasOwnMutation() const override { return true; }
    bool MutateOwn(Rng& rng, Bytes& record) override
    {
        std::unique_ptr<CRAZPToolbarButton> pControl;
        switch (rng.Range(0, 2))
        {
        case 0:
        {
            CRAZPToolbarEditBoxButton* pEdit = new CRAZPToolbarEditBoxButton;
            pEdit->m_nID = 0xE130;
            pEdit->m_iWidth = (int)kEditWidth;
            pEdit->m_dwStyle = kEditStyle;
            pControl.reset(pEdit);
            break;
        }
        case 1:
        {
            CRAZPToolbarComboBoxButton* pCombo = new CRAZPToolbarComboBoxButton(0xE131, -1, kComboStyle, (int)kComboWidth);
            pCombo->SetDropDownHeight((int)kComboListHeight);
            pCombo->AddItem(_T("Vivotek"), 1);
            pControl.reset(pCombo);
            break;
        }
        default:
        {
            CRAZPToolbarFontSizeCombo* pSizes =
                new CRAZPToolbarFontSizeCombo(0xE132, -1, kSizeComboStyle, (int)kSizeComboWidth);
            pSizes->SetDropDownHeight((int)kSizeComboListHeight);
            pControl.reset(pSizes);
            break;
        }
        }
        Bytes control = StoreImage([&](CArchive& ar) {
            ar.WriteClass(pControl->GetRuntimeClass());
            pControl->Serialize(ar);
        });
        // The control's own values are each found in some tries.
        for (int i = 0; i < 8; i++)
            if (MutateControlField(rng, control))
                break;
        record.swap(control);
        return true;
    }
    std::string CheckLoaded() override { return m_pButton ? CheckControlFields(m_pButton.get(), 0) : std::string(); }
    bool SetUp() override
    {
        HMENU hMenu = NewMenu();
        m_pButton.reset(new CRAZPToolbarMenuButton(0, ::GetSubMenu(hMenu, 0), -1, _T("&File")));
        ::DestroyMenu(hMenu);
        return true;
    }
    void TearDown() override { m_pButton.reset(); }
    Bytes Save() override
    {
        return StoreImage([&](CArchive& ar) {
            ar.WriteClass(m_pButton->GetRuntimeClass());
            m_pButton->Serialize(ar);
        });
    }
    bool Load(const Bytes& record) override
    {
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, record.empty() ? 1 : record.size());
        if (h == NULL)
            return false;
        BYTE* p = (BYTE*)::GlobalLock(h);
        if (!record.empty())
            memcpy(p, record.data(), record.size());
        ::GlobalUnlock(h);
        COleDataSource* pSource = new COleDataSource;
        pSource->CacheGlobalData(CRAZPToolbarButton::GetClipboardFormat(), h);
        CRAZPToolbarButton* pButton = NULL;
        {
            COleDataObject data;
            data.Attach(pSource->GetDataObject(), FALSE);
            pButton = CRAZPToolbarButton::CreateFromOleData(&data);
            data.Release();
        }
        pSource->InternalRelease();
        if (pButton == NULL)
            return false;
        m_pButton.reset(pButton);
        return true;
    }

private:
    std::unique_ptr<CRAZPToolbarButton> m_pButton;
};

// A menu bar made from a menu of two levels with a cascade.
class CMenuBarState : public CBarFormat
{
public:
    bool SetUp() override
    {
        if (!CBarFormat::SetUp())
            return false;
        m_pBar = new CRAZPMenuBar;
        if (!m_pBar->Create(m_pFrame, RAZP_DEFAULT_TOOLBAR_STYLE, 0xE81A))
        {
            delete m_pBar;
            m_pBar = NULL;
            return false;
        }
        m_hMenu = NewMenu();
        m_pBar->CreateFromMenu(m_hMenu, TRUE, FALSE);
        if (m_bControls)
            InsertControlButtons(m_pBar);
        m_pFrame->DockControlBar(m_pBar);
        m_pFrame->RecalcLayout();
        return true;
    }
    void TearDown() override
    {
        CBarFormat::TearDown();
        if (m_hMenu != NULL && ::IsMenu(m_hMenu))
            ::DestroyMenu(m_hMenu);
    }
    Bytes Save() override
    {
        return StoreImage([&](CArchive& ar) { m_pBar->Serialize(ar); });
    }
    bool Load(const Bytes& record) override
    {
        return LoadImage(record, [&](CArchive& ar) { m_pBar->Serialize(ar); });
    }
    bool HasOwnMutation() const override { return m_bControls; }
    bool MutateOwn(Rng& rng, Bytes& record) override { return MutateControlField(rng, record); }
    bool MakesNoTopLevelWindow() const override { return true; }
    std::string CheckLoaded() override { return CheckBarControls(m_pBar); }

protected:
    CRAZPMenuBar* m_pBar = NULL;
    HMENU m_hMenu = NULL;
    // The bar holds control buttons after its menu's (the menu hash's files
    // hold a menu's buttons only).
    bool m_bControls = true;
};

// A menu bar's buttons as the menu hash keeps them for its menu: the file's
// bytes, read back by the hash into the bar.
class CMenuHashFile : public CMenuBarState
{
public:
    CMenuHashFile() { m_bControls = false; }
    void TearDown() override
    {
        g_menuHash.RemoveMenu(m_hMenu);
        CMenuBarState::TearDown();
    }
    // The file as the hash keeps it after storing the bar: a bar without
    // buttons is not stored, and the file keeps the set stored before.
    Bytes Save() override
    {
        g_menuHash.SaveMenuBar(m_hMenu, m_pBar);
        HANDLE hFile = NULL;
        if (!g_menuHash.m_StoredMenues.Lookup(m_hMenu, hFile))
            return Bytes();
        const DWORD dwSize = ::GetFileSize(hFile, NULL);
        Bytes bytes(dwSize);
        DWORD dwRead = 0;
        if (dwSize == INVALID_FILE_SIZE || ::SetFilePointer(hFile, 0, NULL, FILE_BEGIN) != 0 ||
            (dwSize > 0 && (!::ReadFile(hFile, bytes.data(), dwSize, &dwRead, NULL) || dwRead != dwSize)))
            return Bytes();
        return bytes;
    }
    bool Load(const Bytes& record) override
    {
        HANDLE hFile = NULL;
        if (!g_menuHash.m_StoredMenues.Lookup(m_hMenu, hFile))
            return false;
        DWORD dwWritten = 0;
        if (::SetFilePointer(hFile, 0, NULL, FILE_BEGIN) != 0 ||
            (!record.empty() && (!::WriteFile(hFile, record.data(), (DWORD)record.size(), &dwWritten, NULL) ||
                                 dwWritten != record.size())) ||
            !::SetEndOfFile(hFile))
            return false;
        return g_menuHash.LoadMenuBar(m_hMenu, m_pBar) != FALSE;
    }
};

// A frame's accelerator table as its entries (6 bytes each), installed by
// the keyboard manager; each load also reads the keys' text back.
class CAccelerators : public CBarFormat
{
public:
    bool SetUp() override
    {
        if (!CBarFormat::SetUp())
            return false;
        ACCEL entries[] = {
            {FVIRTKEY | FCONTROL, 'N', 0xE100},
            {FVIRTKEY | FCONTROL | FSHIFT, 'S', 0xE103},
            {FVIRTKEY, VK_F5, 0xE200},
            {FVIRTKEY | FALT, VK_BACK, 0xE12B},
            {FCONTROL, 27, 0xE201},
            {FVIRTKEY, VK_PAUSE, 0xE202},
        };
        return Install(entries, (int)(sizeof(entries) / sizeof(entries[0])));
    }
    void TearDown() override
    {
        CRAZPKeyboardManager::FreeCaches();
        CBarFormat::TearDown();
    }
    Bytes Save() override
    {
        HACCEL hAccel = m_pFrame->m_hAccelTable;
        const int n = hAccel != NULL ? ::CopyAcceleratorTable(hAccel, NULL, 0) : 0;
        if (n <= 0)
            return Bytes();
        std::vector<ACCEL> entries(n);
        ::CopyAcceleratorTable(hAccel, entries.data(), n);
        Bytes b;
        for (const ACCEL& a : entries)
        {
            const BYTE rec[6] = {a.fVirt, 0, (BYTE)a.key, (BYTE)(a.key >> 8), (BYTE)a.cmd, (BYTE)(a.cmd >> 8)};
            b.insert(b.end(), rec, rec + 6);
        }
        return b;
    }
    bool Load(const Bytes& record) override
    {
        if (record.empty() || record.size() % 6 != 0)
            return false;
        std::vector<ACCEL> entries(record.size() / 6);
        for (size_t i = 0; i < entries.size(); i++)
        {
            const BYTE* p = &record[i * 6];
            entries[i].fVirt = p[0];
            entries[i].key = (WORD)(p[2] | (p[3] << 8));
            entries[i].cmd = (WORD)(p[4] | (p[5] << 8));
        }
        return Install(entries.data(), (int)entries.size());
    }

private:
    bool Install(ACCEL* pEntries, int n)
    {
        if (!CRAZPKeyboardManager::UpdateAccelTable(NULL, pEntries, n, m_pFrame))
            return false;
        // The text of every key, as tooltips and menus ask for it.
        for (int i = 0; i < n; i++)
        {
            CString str;
            CRAZPKeyboardManager::GetCommandKeysText(pEntries[i].cmd, str, m_pFrame, TRUE);
            CRAZPKeyboardManager::IsAcceleratorKey(pEntries[i].key, pEntries[i].fVirt, m_pFrame, FALSE);
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<CFormat> NewAccelerators()
{
    return std::unique_ptr<CFormat>(new CAccelerators);
}
std::unique_ptr<CFormat> NewToolbarButtons()
{
    return std::unique_ptr<CFormat>(new CToolbarButtons);
}
std::unique_ptr<CFormat> NewToolbarDrag()
{
    return std::unique_ptr<CFormat>(new CToolbarDrag);
}
std::unique_ptr<CFormat> NewMenuBarState()
{
    return std::unique_ptr<CFormat>(new CMenuBarState);
}

std::unique_ptr<CFormat> NewMenuHashFile()
{
    return std::unique_ptr<CFormat>(new CMenuHashFile);
}

}  // namespace fuzz
