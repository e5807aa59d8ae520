// Harness fixtures of the foundation's controls: buttons (push, check box,
// auto-repeat, radio group), the edit with a browse button, the editable
// list box, the check list, the colour pickers and the colour dialog, the
// list with its header, the skinned dialog and the property sheet.
#include "notice_harness.h"

#include <algorithm>
#include <memory>

#include "RAZPButton.h"
#include "RAZPCheckListBox.h"
#include "RAZPColorDialog.h"
#include "RAZPColorPickerCtrl.h"
#include "RAZPDialog.h"
#include "RAZPEdit.h"
#include "RAZPEditListBox.h"
#include "RAZPListCtrl.h"
#include "RAZPLocalResource.h"
#include "RAZPPropertyPage.h"
#include "RAZPPropertySheet.h"
#include "controls2_ids.h"
#include "framework_pump.h"
#include "input_helpers.h"
#include "poisoned_delete.h"

namespace ORVISK_TEST_FILE {

using namespace notice_harness;
using namespace orvisk_test;

// Registers a fixture under a name of its own (several fixtures of one class).
#define CORE_NOTICE_CLASS(NAME, FIXTURE, ...)                                                                   \
    static ::notice_harness::Registrar NOTICE_HARNESS_CAT(s_coreNoticeClass, __LINE__)(                         \
        NAME, [] { return std::unique_ptr<::notice_harness::Fixture>(new FIXTURE); },                         \
        std::vector<::notice_harness::Gesture> __VA_ARGS__)

const CRect kOwnerRect(100, 100, 400, 260);

// Both pumps do nothing in a burst.
void Pump()
{
    if (!Burst())
        PumpInput(0);
}

// Pumps as the framework's loop does: windows pre-translate their input.
void PumpTranslated()
{
    if (!Burst())
        PumpUntilInputTaken(0, [] { DispatchPendingPreTranslated(); });
}

// In a burst the click waits for what the input before it opened: a hand
// presses on what it sees.
void ClickAt(POINT pt, int nClicks = 1)
{
    Sync();
    MoveCursorTo(pt);
    PumpTranslated();
    ClickHere(nClicks);
    PumpTranslated();
}

// Deletes a window object of the fixture (destroying its window first).
template <class T>
void DeleteWnd(T*& pWnd)
{
    if (pWnd == nullptr)
        return;
    if (pWnd->GetSafeHwnd() != NULL)
        pWnd->DestroyWindow();
    delete pWnd;
    pWnd = nullptr;
}

// An owner that counts the commands it gets.
class CountingOwner : public OwnerWnd
{
public:
    int nCommands = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        nCommands++;
        return OwnerWnd::OnCommand(wParam, lParam);
    }
};

// A fixture whose controls live in an owner window made first.
class OwnedFixture : public Fixture
{
public:
    explicit OwnedFixture(const CRect& rectOwner = kOwnerRect) : m_rectOwner(rectOwner) {}
    bool Build() override
    {
        m_pOwner = new CountingOwner;
        if (!m_pOwner->Make(m_rectOwner))
            return false;
        owners = {m_pOwner->GetSafeHwnd()};
        if (!MakeControl())
            return false;
        Activate(m_pOwner->GetSafeHwnd());
        return Ready();
    }
    void DeleteSender() override { DeleteControl(); }
    void RebuildHolder() override
    {
        DeleteControl();
        MakeControl();
    }
    void Destroy() override
    {
        DeleteControl();
        DeleteWnd(m_pOwner);
    }
    int Commands() const { return m_pOwner != nullptr ? m_pOwner->nCommands : 0; }

protected:
    virtual bool MakeControl() = 0;
    virtual void DeleteControl() = 0;
    // After the owner is active: focus, positions read for the gestures.
    virtual bool Ready() { return true; }
    POINT OnScreen(int x, int y) const { return {m_rectOwner.left + x, m_rectOwner.top + y}; }

    CRect m_rectOwner;
    CountingOwner* m_pOwner = nullptr;
};

// ---------------------------------------------------------------------------
// CRAZPButton

// A button in an owner window; its parent handles its commands.
class ButtonFixture : public OwnedFixture
{
public:
    static const UINT kButtonID = 1001;
    static POINT ButtonCenter() { return {kOwnerRect.left + 70, kOwnerRect.top + 35}; }

    explicit ButtonFixture(DWORD dwStyle = BS_PUSHBUTTON, int nAutoRepeatMs = 0)
        : m_dwStyle(dwStyle), m_nAutoRepeatMs(nAutoRepeatMs)
    {
    }

protected:
    bool MakeControl() override
    {
        m_pButton = new GuardedOnDelete<Hooked<CRAZPButton>>;
        if (!m_pButton->Create(_T("Push"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | m_dwStyle, CRect(20, 20, 120, 50),
                               m_pOwner, kButtonID))
            return false;
        if (m_nAutoRepeatMs > 0)
            m_pButton->SetAutorepeatMode(m_nAutoRepeatMs);
        return true;
    }
    void DeleteControl() override { DeleteWnd(m_pButton); }
    bool Ready() override
    {
        m_pButton->SetFocus();
        return m_pButton->GetSafeHwnd() != NULL;
    }

private:
    DWORD m_dwStyle;
    int m_nAutoRepeatMs;
    CRAZPButton* m_pButton = nullptr;
};

class CheckBoxFixture : public ButtonFixture
{
public:
    CheckBoxFixture() : ButtonFixture(BS_AUTOCHECKBOX) {}
};

class AutoRepeatFixture : public ButtonFixture
{
public:
    AutoRepeatFixture() : ButtonFixture(BS_PUSHBUTTON, 40) {}
};

void ClickButton(int nClicks)
{
    MoveCursorTo(ButtonFixture::ButtonCenter());
    Pump();
    ClickHere(nClicks);
    Pump();
}

NOTICE_CLASS(CRAZPButton, ButtonFixture,
             {{"click", [](Fixture&) { ClickButton(1); }},
              {"double click", [](Fixture&) { ClickButton(2); }},
              {"space",
               [](Fixture&) {
                   TypeKeysAtOnce({VK_SPACE});
                   Pump();
               }},
              {"enter",
               [](Fixture&) {
                   TypeKeysAtOnce({VK_RETURN});
                   PumpTranslated();
               }}});

CORE_NOTICE_CLASS("CRAZPButton check box", CheckBoxFixture,
                  {{"click", [](Fixture&) { ClickButton(1); }},
                   {"double click", [](Fixture&) { ClickButton(2); }},
                   {"space",
                    [](Fixture&) {
                        TypeKeysAtOnce({VK_SPACE});
                        PumpTranslated();
                    }}});

// Held until the button has repeated its command twice (or a handler acted).
CORE_NOTICE_CLASS("CRAZPButton auto-repeat", AutoRepeatFixture,
                  {{"held",
                    [](Fixture& f) {
                        OwnedFixture& fixture = static_cast<OwnedFixture&>(f);
                        MoveCursorTo(ButtonFixture::ButtonCenter());
                        Pump();
                        SendMouse(MOUSEEVENTF_LEFTDOWN);
                        Pump();
                        PumpUntil([&] { return fixture.Commands() >= 2 || HandlerActed(); }, kEffectLimitMs);
                        SendMouse(MOUSEEVENTF_LEFTUP);
                        Pump();
                    }}});

// Three toolkit radio buttons of one group; the group is the control under
// test (a handler deletes it whole, or makes it anew).
class RadioGroupFixture : public OwnedFixture
{
public:
    static POINT RadioCenter(int i) { return {kOwnerRect.left + 60, kOwnerRect.top + 30 + 35 * i}; }
    HWND hwndFirst = NULL;

protected:
    bool MakeControl() override
    {
        for (int i = 0; i < 3; i++)
        {
            m_pRadios[i] = new GuardedOnDelete<Hooked<CRAZPButton>>;
            const DWORD dwStyle = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
            if (!m_pRadios[i]->Create(_T("Radio"), dwStyle, CRect(20, 18 + 35 * i, 100, 42 + 35 * i), m_pOwner,
                                      2001 + i))
                return false;
        }
        m_pRadios[0]->SendMessage(BM_SETCHECK, TRUE);
        return true;
    }
    void DeleteControl() override
    {
        for (CRAZPButton*& pRadio : m_pRadios)
            DeleteWnd(pRadio);
    }
    bool Ready() override
    {
        hwndFirst = m_pRadios[0]->GetSafeHwnd();
        m_pRadios[0]->SetFocus();
        return true;
    }

private:
    CRAZPButton* m_pRadios[3] = {};
};

CORE_NOTICE_CLASS("CRAZPButton radio group", RadioGroupFixture,
                  {{"click on the second", [](Fixture&) { ClickAt(RadioGroupFixture::RadioCenter(1)); }},
                   {"right arrow",
                    [](Fixture&) {
                        TypeKeysAtOnce({VK_RIGHT});
                        PumpTranslated();
                    }}});

// ---------------------------------------------------------------------------
// CRAZPEdit with its browse button

// An edit whose browse action (the program's handler) is a point.
class BrowsingEdit : public CRAZPEdit
{
public:
    void OnBrowse() override
    {
        CRAZPEdit::OnBrowse();
        Point("OnBrowse");
    }
};

class EditFixture : public OwnedFixture
{
public:
    // The browse button: the 20 pixels inside the right border (1 pixel).
    static POINT ButtonCenter() { return {kOwnerRect.left + 220 - 1 - 10, kOwnerRect.top + 32}; }

protected:
    bool MakeControl() override
    {
        m_pEdit = new GuardedOnDelete<Hooked<BrowsingEdit, CRAZPEdit>>;
        if (!m_pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, CRect(20, 20, 220, 44),
                             m_pOwner, 1002))
            return false;
        m_pEdit->EnableBrowseButton(TRUE, _T("..."));
        m_pEdit->SetWindowText(_T("text"));
        return true;
    }
    void DeleteControl() override { DeleteWnd(m_pEdit); }

private:
    BrowsingEdit* m_pEdit = nullptr;
};

void BrowseKey(WORD vk)
{
    ClickAt({kOwnerRect.left + 60, kOwnerRect.top + 32});
    PressKey(vk, VK_MENU);
    PumpTranslated();
}

CORE_NOTICE_CLASS("CRAZPEdit browse button", EditFixture,
                  {{"click on the button", [](Fixture&) { ClickAt(EditFixture::ButtonCenter()); }},
                   {"double click on the button", [](Fixture&) { ClickAt(EditFixture::ButtonCenter(), 2); }},
                   {"alt+down", [](Fixture&) { BrowseKey(VK_DOWN); }},
                   {"alt+right", [](Fixture&) { BrowseKey(VK_RIGHT); }}});

// ---------------------------------------------------------------------------
// CRAZPEditListBox

// An edit list whose hooks (a derived class's handlers) are points.
class HookedEditList : public CRAZPEditListBox
{
public:
    void OnSelectionChanged() override { Point("OnSelectionChanged"); }
    BOOL OnBeforeRemoveItem(int) override
    {
        Point("OnBeforeRemoveItem");
        return TRUE;
    }
    void OnAfterAddItem(int) override { Point("OnAfterAddItem"); }
    void OnAfterRenameItem(int) override { Point("OnAfterRenameItem"); }
    void OnAfterMoveItemUp(int) override { Point("OnAfterMoveItemUp"); }
    void OnAfterMoveItemDown(int) override { Point("OnAfterMoveItemDown"); }
};

const CRect kListOwnerRect(100, 100, 420, 330);

// The box, four items with the second selected and the list focused. A
// handler deletes the box, or builds its items anew (as a page whose list
// mirrors its data does).
class EditListFixture : public OwnedFixture
{
public:
    EditListFixture() : OwnedFixture(kListOwnerRect) {}
    POINT buttons[4] = {};  // New, Delete, Up, Down (screen)
    POINT label = {};       // the selected item's label (screen)

protected:
    bool MakeControl() override
    {
        m_pBox = new GuardedOnDelete<Hooked<HookedEditList, CRAZPEditListBox>>;
        if (!m_pBox->Create(_T("Tools"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 300, 210), m_pOwner, 1003))
            return false;
        m_pBox->SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
        m_pBox->SetStandardButtons();
        FillItems();
        return true;
    }
    void FillItems()
    {
        const LPCTSTR items[] = {_T("alpha"), _T("bravo"), _T("charlie"), _T("delta")};
        for (LPCTSTR pszItem : items)
            m_pBox->AddItem(pszItem);
        m_pBox->SelectItem(1);
    }
    void DeleteControl() override { DeleteWnd(m_pBox); }
    void RebuildHolder() override
    {
        if (m_pBox == nullptr)
            return;
        while (m_pBox->GetCount() > 0)
            m_pBox->RemoveItem(0);
        FillItems();
    }
    bool Ready() override
    {
        for (int i = 0; i < 4; i++)
        {
            CRect rect;
            m_pBox->GetButton(i)->GetWindowRect(rect);
            buttons[i] = rect.CenterPoint();
        }
        const HWND hwndList = m_pBox->GetListHwnd();
        CRect rectItem;
        ListView_GetItemRect(hwndList, 1, &rectItem, LVIR_LABEL);
        label = {rectItem.left + 10, rectItem.CenterPoint().y};
        ::ClientToScreen(hwndList, &label);
        ::SetFocus(hwndList);
        return true;
    }

private:
    HookedEditList* m_pBox = nullptr;
};

Gesture CaptionButton(const char* pszName, int nButton, int nClicks)
{
    return {pszName, [nButton, nClicks](Fixture& f) {
                ClickAt(static_cast<EditListFixture&>(f).buttons[nButton], nClicks);
            }};
}

void TypeThenText(WORD vk, const char* pszText)
{
    TypeKeysAtOnce({vk});
    PumpTranslated();
    if (pszText != nullptr)
        TypeText(pszText);
    PumpTranslated();
}

CORE_NOTICE_CLASS("CRAZPEditListBox", EditListFixture,
                  {CaptionButton("New click", 0, 1),
                   CaptionButton("New double click", 0, 2),
                   CaptionButton("Delete click", 1, 1),
                   CaptionButton("Delete double click", 1, 2),
                   CaptionButton("Up click", 2, 1),
                   CaptionButton("Up double click", 2, 2),
                   CaptionButton("Down click", 3, 1),
                   CaptionButton("Down double click", 3, 2),
                   {"F2, text, enter", [](Fixture&) { TypeThenText(VK_F2, "x\r"); }},
                   {"insert, text, enter", [](Fixture&) { TypeThenText(VK_INSERT, "new\r"); }},
                   {"delete key", [](Fixture&) { TypeThenText(VK_DELETE, nullptr); }},
                   {"F2, escape",
                    [](Fixture&) {
                        TypeThenText(VK_F2, nullptr);
                        TypeThenText(VK_ESCAPE, nullptr);
                    }},
                   {"alt+up",
                    [](Fixture&) {
                        PressKey(VK_UP, VK_MENU);
                        PumpTranslated();
                    }},
                   {"alt+down",
                    [](Fixture&) {
                        PressKey(VK_DOWN, VK_MENU);
                        PumpTranslated();
                    }},
                   {"click on the selected label, text, enter",
                    [](Fixture& f) {
                        ClickAt(static_cast<EditListFixture&>(f).label);
                        TypeText("y\r");
                        PumpTranslated();
                    }}});

// ---------------------------------------------------------------------------
// CRAZPExCheckList

// The list with two items; the owner keeps the focus until a gesture takes
// it there. A handler deletes the list, or fills it anew.
class CheckListFixture : public OwnedFixture
{
public:
    POINT box = {};   // the first item's check box (screen)
    POINT text = {};  // the first item's text (screen)
    HWND hwndList = NULL;

protected:
    bool MakeControl() override
    {
        m_pList = new GuardedOnDelete<Hooked<CRAZPExCheckList>>;
        if (!m_pList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                             CRect(10, 10, 230, 140), m_pOwner, 1004))
            return false;
        m_pList->SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        FillItems();
        return true;
    }
    void FillItems()
    {
        m_pList->AddString(_T("alpha"));
        m_pList->AddString(_T("bravo"));
    }
    void DeleteControl() override { DeleteWnd(m_pList); }
    void RebuildHolder() override
    {
        if (m_pList == nullptr)
            return;
        m_pList->ResetContent();
        FillItems();
    }
    bool Ready() override
    {
        CRect rectItem;
        m_pList->GetItemRect(0, rectItem);
        box = {rectItem.left + 5, rectItem.CenterPoint().y};
        text = {rectItem.right - 30, rectItem.CenterPoint().y};
        m_pList->ClientToScreen(&box);
        m_pList->ClientToScreen(&text);
        hwndList = m_pList->GetSafeHwnd();
        return true;
    }

private:
    CRAZPExCheckList* m_pList = nullptr;
};

CORE_NOTICE_CLASS("CRAZPExCheckList", CheckListFixture,
                  {{"click on a box", [](Fixture& f) { ClickAt(static_cast<CheckListFixture&>(f).box); }},
                   {"double click on a box", [](Fixture& f) { ClickAt(static_cast<CheckListFixture&>(f).box, 2); }},
                   {"double click on the text",
                    [](Fixture& f) { ClickAt(static_cast<CheckListFixture&>(f).text, 2); }},
                   {"space",
                    [](Fixture& f) {
                        ::SetFocus(static_cast<CheckListFixture&>(f).hwndList);
                        PumpTranslated();
                        TypeKeysAtOnce({VK_SPACE});
                        PumpTranslated();
                    }}});

// ---------------------------------------------------------------------------
// CRAZPColorPickerCtrl

// A picker of one mode, focused. A handler deletes it, or makes it anew.
template <int kMode>
class PickerFixture : public OwnedFixture
{
public:
    // The picker's rectangle in the owner.
    static CRect Rect()
    {
        return kMode == CRAZPColorPickerCtrl::HEX             ? CRect(10, 10, 150, 150)
               : kMode == CRAZPColorPickerCtrl::HEX_GREYSCALE ? CRect(10, 40, 270, 80)
               : kMode == CRAZPColorPickerCtrl::LUMINANCE     ? CRect(20, 10, 50, 150)
                                                              : CRect(10, 10, 190, 110);
    }
    static POINT At(int x, int y) { return {kOwnerRect.left + Rect().left + x, kOwnerRect.top + Rect().top + y}; }
    static POINT Center() { return At(Rect().Width() / 2, Rect().Height() / 2); }

protected:
    bool MakeControl() override
    {
        m_pPicker = new GuardedOnDelete<Hooked<CRAZPColorPickerCtrl>>;
        m_pPicker->SetMode(kMode);
        if (!m_pPicker->Create(_T(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP, Rect(), m_pOwner, 1005))
            return false;
        m_pPicker->SetHLS(0.5, 0.5, 0.5, TRUE);
        if (kMode == CRAZPColorPickerCtrl::LUMINANCE)
            m_pPicker->SetLuminanceBarWidth(14);
        return true;
    }
    void DeleteControl() override { DeleteWnd(m_pPicker); }
    bool Ready() override
    {
        m_pPicker->SetFocus();
        return true;
    }

private:
    CRAZPColorPickerCtrl* m_pPicker = nullptr;
};

typedef PickerFixture<CRAZPColorPickerCtrl::HEX> HexagonFixture;
typedef PickerFixture<CRAZPColorPickerCtrl::HEX_GREYSCALE> GreyStripFixture;
typedef PickerFixture<CRAZPColorPickerCtrl::PICKER> ColourFieldFixture;
typedef PickerFixture<CRAZPColorPickerCtrl::LUMINANCE> LuminanceBarFixture;

void TypeAndPump(std::initializer_list<WORD> keys)
{
    TypeKeysAtOnce(keys);
    PumpTranslated();
}

CORE_NOTICE_CLASS("CRAZPColorPickerCtrl hexagon", HexagonFixture,
                  {{"click", [](Fixture&) { ClickAt(HexagonFixture::Center()); }},
                   {"double click", [](Fixture&) { ClickAt(HexagonFixture::Center(), 2); }},
                   {"drag across cells",
                    [](Fixture&) {
                        DragWithPace(HexagonFixture::At(40, 70), HexagonFixture::At(100, 70), Pace::AtOnce,
                                     [](DWORD) {});
                        PumpTranslated();
                    }}});

CORE_NOTICE_CLASS("CRAZPColorPickerCtrl grey strip", GreyStripFixture,
                  {{"click", [](Fixture&) { ClickAt(GreyStripFixture::Center()); }}});

CORE_NOTICE_CLASS("CRAZPColorPickerCtrl colour field", ColourFieldFixture,
                  {{"drag",
                    [](Fixture&) {
                        DragWithPace(ColourFieldFixture::At(30, 30), ColourFieldFixture::At(120, 70), Pace::AtOnce,
                                     [](DWORD) {});
                        PumpTranslated();
                    }},
                   {"double click", [](Fixture&) { ClickAt(ColourFieldFixture::Center(), 2); }},
                   {"arrow keys", [](Fixture&) { TypeAndPump({VK_RIGHT, VK_UP}); }}});

CORE_NOTICE_CLASS("CRAZPColorPickerCtrl luminance bar", LuminanceBarFixture,
                  {{"click", [](Fixture&) { ClickAt(LuminanceBarFixture::At(7, 40)); }},
                   {"double click", [](Fixture&) { ClickAt(LuminanceBarFixture::At(7, 40), 2); }},
                   {"arrow keys", [](Fixture&) { TypeAndPump({VK_UP, VK_DOWN}); }}});

// ---------------------------------------------------------------------------
// CRAZPColorDialog (modeless, so that the gestures run beside it)

// The dialog with both pages made (their windows receive the pickers'
// notices). A handler deletes the dialog, or destroys it and makes it anew.
// The eye-dropper needs a thread object: the fixture makes one.
class ColorDialogFixture : public Fixture
{
public:
    POINT hexagon = {}, greys = {}, eyeDropper = {}, ok = {}, cancel = {}, customTab = {}, beside = {};

    bool Build() override
    {
        m_pApp.reset(new CWinApp("NoticeHarnessColors"));
        if (!MakeDialog())
            return false;
        CRect rect;
        auto centre = [&](CWnd* pParent, int nID) {
            ::GetWindowRect(::GetDlgItem(pParent->GetSafeHwnd(), nID), &rect);
            return rect.CenterPoint();
        };
        hexagon = centre(m_pDialog->GetPage1(), IDC_RAZP_COLOR_HEXAGON);
        greys = centre(m_pDialog->GetPage1(), IDC_RAZP_COLOR_GREYS);
        eyeDropper = centre(m_pDialog, IDC_RAZP_COLOR_EYEDROPPER);
        ok = centre(m_pDialog, IDOK);
        cancel = centre(m_pDialog, IDCANCEL);
        CTabCtrl* pTab = m_pDialog->GetSheet()->GetTabControl();
        pTab->GetItemRect(1, rect);
        pTab->ClientToScreen(rect);
        customTab = rect.CenterPoint();
        m_pDialog->GetWindowRect(rect);
        beside = {rect.right + 40, rect.top + 40};
        return true;
    }
    void DeleteSender() override { DeleteWnd(m_pDialog); }
    void RebuildHolder() override
    {
        DeleteWnd(m_pDialog);
        MakeDialog();
    }
    void Destroy() override
    {
        DeleteWnd(m_pDialog);
        m_pApp.reset();
    }

private:
    bool MakeDialog()
    {
        m_pDialog = new GuardedOnDelete<Hooked<CRAZPColorDialog>>(RGB(10, 120, 200));
        {
            CRAZPLocalResource locaRes;
            if (!m_pDialog->Create(IDD_RAZP_COLOR_DIALOG, NULL))
                return false;
        }
        m_pDialog->SetWindowPos(NULL, 80, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_pDialog->ShowWindow(SW_SHOW);
        CPropertySheet* pSheet = m_pDialog->GetSheet();
        if (pSheet == NULL)
            return false;
        pSheet->SetActivePage(1);
        pSheet->SetActivePage(0);
        owners = {m_pDialog->GetSafeHwnd(), m_pDialog->GetPage1()->GetSafeHwnd(),
                  m_pDialog->GetPage2()->GetSafeHwnd()};
        Activate(m_pDialog->GetSafeHwnd());
        return true;
    }

    std::unique_ptr<CWinApp> m_pApp;
    CRAZPColorDialog* m_pDialog = nullptr;
};

ColorDialogFixture& Colors(Fixture& f)
{
    return static_cast<ColorDialogFixture&>(f);
}

// The eye-dropper's gesture comes at once: its button's click starts a loop
// that takes the rest (a move beside the dialog and Escape) from the queue.
// The press carries its point: under load a cursor warp's late echo can put
// the cursor elsewhere. (A click beside the dialog is left out: queued before
// the loop takes the capture, it goes to no window of the thread, and the
// loop would wait for another.) Through the X server a key goes to the window
// under the pointer, queued before the loop's overlay covers the screen: the
// pointer comes back onto the dialog for Escape, else the key goes to no
// window of the thread, and the loop would wait for ever.
void EyeDropperEscape(Fixture& f)
{
    MoveCursorTo(Colors(f).eyeDropper);
    PumpTranslated();
    SendMoveTo(Colors(f).eyeDropper, MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    SendMoveTo(Colors(f).beside);
    SendMoveTo(Colors(f).eyeDropper);
    TypeKeysAtOnce({VK_ESCAPE});
    PumpTranslated();
}

CORE_NOTICE_CLASS("CRAZPColorDialog", ColorDialogFixture,
                  {{"hexagon click", [](Fixture& f) { ClickAt(Colors(f).hexagon); }},
                   {"hexagon double click", [](Fixture& f) { ClickAt(Colors(f).hexagon, 2); }},
                   {"grey strip click", [](Fixture& f) { ClickAt(Colors(f).greys); }},
                   {"custom tab, then its field",
                    [](Fixture& f) {
                        ClickAt(Colors(f).customTab);
                        ClickAt(Colors(f).hexagon);
                    }},
                   {"eye-dropper, escape", [](Fixture& f) { EyeDropperEscape(f); }},
                   {"ok", [](Fixture& f) { ClickAt(Colors(f).ok); }},
                   {"cancel", [](Fixture& f) { ClickAt(Colors(f).cancel); }}});

// ---------------------------------------------------------------------------
// CRAZPListCtrl with its CRAZPHeaderCtrl

const CRect kReportOwnerRect(100, 100, 420, 300);

// A list whose sort (a derived list's override, as the camera list's) is a
// point.
class SortingList : public CRAZPListCtrl
{
public:
    void Sort(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE) override
    {
        CRAZPListCtrl::Sort(iColumn, bAscending, bAdd);
        Point("Sort");
    }
};

// A report list of three columns and four rows, focused. A handler deletes
// the list, or fills it anew (as a program's new search does). The list
// view's own notices (of rows, keys and selection) are the system's: the
// points are the toolkit's, its header's notices and the sort.
class ListFixture : public OwnedFixture
{
public:
    ListFixture() : OwnedFixture(kReportOwnerRect) {}
    POINT header = {};

protected:
    bool Ready() override
    {
        owners.clear();
        CRect rect;
        m_pList->GetHeaderCtrl().GetItemRect(1, rect);
        m_pList->GetHeaderCtrl().ClientToScreen(rect);
        header = rect.CenterPoint();
        m_pList->SetFocus();
        return true;
    }
    bool MakeControl() override
    {
        m_pList = new GuardedOnDelete<Hooked<SortingList, CRAZPListCtrl>>;
        if (!m_pList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                             CRect(10, 10, 310, 190), m_pOwner, 1006))
            return false;
        const LPCTSTR columns[] = {_T("Name"), _T("Model"), _T("Address")};
        for (int i = 0; i < 3; i++)
            m_pList->InsertColumn(i, columns[i], LVCFMT_LEFT, 90);
        FillItems();
        return true;
    }
    void FillItems()
    {
        const LPCTSTR rows[] = {_T("delta"), _T("alpha"), _T("charlie"), _T("bravo")};
        for (int i = 0; i < 4; i++)
            m_pList->InsertItem(i, rows[i]);
        m_pList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    void DeleteControl() override { DeleteWnd(m_pList); }
    void RebuildHolder() override
    {
        if (m_pList == nullptr)
            return;
        m_pList->DeleteAllItems();
        FillItems();
    }

private:
    SortingList* m_pList = nullptr;
};

CORE_NOTICE_CLASS("CRAZPListCtrl", ListFixture,
                  {{"header click", [](Fixture& f) { ClickAt(static_cast<ListFixture&>(f).header); }},
                   {"header double click", [](Fixture& f) { ClickAt(static_cast<ListFixture&>(f).header, 2); }}});

// ---------------------------------------------------------------------------
// CRAZPDialog (modeless, on a template with OK and Cancel)

class DialogFixture : public Fixture
{
public:
    POINT ok = {}, cancel = {};

    bool Build() override
    {
        if (!MakeDialog())
            return false;
        CRect rect;
        ::GetWindowRect(::GetDlgItem(m_pDialog->GetSafeHwnd(), IDOK), &rect);
        ok = rect.CenterPoint();
        ::GetWindowRect(::GetDlgItem(m_pDialog->GetSafeHwnd(), IDCANCEL), &rect);
        cancel = rect.CenterPoint();
        return true;
    }
    void DeleteSender() override { DeleteWnd(m_pDialog); }
    void RebuildHolder() override
    {
        DeleteWnd(m_pDialog);
        MakeDialog();
    }
    void Destroy() override { DeleteWnd(m_pDialog); }

private:
    bool MakeDialog()
    {
        m_pDialog = new GuardedOnDelete<Hooked<CRAZPDialog>>(IDD_RAZP_COLOR_DIALOG, nullptr);
        {
            CRAZPLocalResource locaRes;
            if (!m_pDialog->Create(IDD_RAZP_COLOR_DIALOG, NULL))
                return false;
        }
        m_pDialog->SetWindowPos(NULL, 80, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_pDialog->ShowWindow(SW_SHOW);
        owners = {m_pDialog->GetSafeHwnd()};
        Activate(m_pDialog->GetSafeHwnd());
        ::SetFocus(::GetDlgItem(m_pDialog->GetSafeHwnd(), IDCANCEL));
        return true;
    }

    CRAZPDialog* m_pDialog = nullptr;
};

CORE_NOTICE_CLASS("CRAZPDialog", DialogFixture,
                  {{"ok click", [](Fixture& f) { ClickAt(static_cast<DialogFixture&>(f).ok); }},
                   {"cancel click", [](Fixture& f) { ClickAt(static_cast<DialogFixture&>(f).cancel); }},
                   {"enter", [](Fixture&) { TypeAndPump({VK_RETURN}); }},
                   {"escape", [](Fixture&) { TypeAndPump({VK_ESCAPE}); }}});

// ---------------------------------------------------------------------------
// CRAZPPropertySheet and CRAZPPropertyPage (modeless)

// The sheet with two toolkit pages, both made, the first modified (Apply
// enabled). A handler deletes the sheet, or destroys it and makes it anew.
class PropertySheetFixture : public Fixture
{
public:
    POINT secondTab = {}, ok = {}, apply = {}, cancel = {};

    bool Build() override
    {
        if (!MakeSheet())
            return false;
        CRect rect;
        CTabCtrl* pTab = m_pSheet->GetTabControl();
        pTab->GetItemRect(1, rect);
        pTab->ClientToScreen(rect);
        secondTab = rect.CenterPoint();
        auto centre = [&](int nID) {
            ::GetWindowRect(::GetDlgItem(m_pSheet->GetSafeHwnd(), nID), &rect);
            return rect.CenterPoint();
        };
        ok = centre(IDOK);
        apply = centre(0x3021);
        cancel = centre(IDCANCEL);
        return true;
    }
    void DeleteSender() override { DeleteSheet(); }
    void RebuildHolder() override
    {
        DeleteSheet();
        MakeSheet();
    }
    void Destroy() override { DeleteSheet(); }

private:
    bool MakeSheet()
    {
        m_pSheet = new GuardedOnDelete<Hooked<CRAZPPropertySheet>>(_T("Sheet"), nullptr, 0);
        m_pPages[0] = new GuardedOnDelete<Hooked<CRAZPPropertyPage>>(IDD_RAZP_COLOR_PAGE1, 0);
        m_pPages[1] = new GuardedOnDelete<Hooked<CRAZPPropertyPage>>(IDD_RAZP_COLOR_PAGE2, 0);
        m_pSheet->AddPage(m_pPages[0]);
        m_pSheet->AddPage(m_pPages[1]);
        if (!m_pSheet->Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 0))
            return false;
        m_pSheet->SetWindowPos(NULL, 80, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // A modeless sheet hides its standard buttons: this one shows OK,
        // Apply and Cancel again, and the sheet grows to hold them.
        CRect rectSheet;
        m_pSheet->GetWindowRect(rectSheet);
        int nBottom = rectSheet.bottom;
        for (int nID : {IDOK, 0x3021, IDCANCEL})
        {
            CWnd* pButton = m_pSheet->GetDlgItem(nID);
            if (pButton == NULL)
                return false;
            pButton->ShowWindow(SW_SHOW);
            if (nID != 0x3021)
                pButton->EnableWindow(TRUE);
            CRect rectButton;
            pButton->GetWindowRect(rectButton);
            nBottom = std::max<int>(nBottom, rectButton.bottom + 8);
        }
        m_pSheet->SetWindowPos(NULL, 0, 0, rectSheet.Width(), nBottom - rectSheet.top, SWP_NOMOVE | SWP_NOZORDER);
        m_pSheet->SetActivePage(1);
        m_pSheet->SetActivePage(0);
        m_pPages[0]->SetModified(TRUE);
        owners = {m_pSheet->GetSafeHwnd(), m_pPages[0]->GetSafeHwnd(), m_pPages[1]->GetSafeHwnd()};
        Activate(m_pSheet->GetSafeHwnd());
        return true;
    }
    void DeleteSheet()
    {
        DeleteWnd(m_pSheet);
        for (CRAZPPropertyPage*& pPage : m_pPages)
            DeleteWnd(pPage);
    }

    CRAZPPropertySheet* m_pSheet = nullptr;
    CRAZPPropertyPage* m_pPages[2] = {};
};

PropertySheetFixture& Sheet(Fixture& f)
{
    return static_cast<PropertySheetFixture&>(f);
}

// The second tab click, whose replays reach one point more before the
// page's activation (inside the system sheet's notice) than its recording
// did, as one more mouse move or paint may give them.
void SecondTabClickWithAPointMoreThanRecorded(Fixture& f)
{
    static bool s_bRecorded = false;
    if (s_bRecorded)
        notice_harness::Point("a point the recording did not reach");
    s_bRecorded = true;
    ClickAt(Sheet(f).secondTab);
}

CORE_NOTICE_CLASS("CRAZPPropertySheet", PropertySheetFixture,
                  {{"second tab click", [](Fixture& f) { ClickAt(Sheet(f).secondTab); }},
                   {"second tab click, a point more than recorded", SecondTabClickWithAPointMoreThanRecorded},
                   {"ctrl+tab",
                    [](Fixture&) {
                        PressKey(VK_TAB, VK_CONTROL);
                        PumpTranslated();
                    }},
                   {"ok", [](Fixture& f) { ClickAt(Sheet(f).ok); }},
                   {"apply", [](Fixture& f) { ClickAt(Sheet(f).apply); }},
                   {"cancel", [](Fixture& f) { ClickAt(Sheet(f).cancel); }}});

}  // namespace ORVISK_TEST_FILE
