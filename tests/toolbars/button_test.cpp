// Toolbar buttons without windows: standard commands, sizes, images, copies,
// groups on a small bar, archive records byte for byte and clipboard data.
#include <gtest/gtest.h>
#include <afxole.h>
#include "RAZPCommandManager.h"
#include "RAZPCustomizeButton.h"
#include "RAZPToolbarMenuButton.h"
#include "toolbar_test_support.h"

namespace ORVISK_TEST_FILE {

using namespace toolbar_test;

// Checks buttons against hand-written expectations: sizes against text measured on the same DC,
// saved bytes against records built field by field, and clipboard reads against the button that
// was stored. ExpectedRecord and ImageRecord build the bytes that LoadBytes and StoreBytes are
// tested with, while SourceWithBytes and ReadFrom pass bytes through an OLE data source into
// CreateFromOleData. The command manager and the toolbar's default image map are shared by the
// whole process, so the image tests use command ids of their own, and some clear what they
// registered.
TEST(StandardCommand, RangesAreStandardAtEveryBoundary)
{
    // Edges are probed from both sides: 0xE10F is out, 0xE110 and 0xE11F are in, 0xE120 is out.
    // From 0xFF00 on there is no upper edge, so (UINT)-1 counts as standard too.
    struct Case
    {
        UINT uiID;
        BOOL bStandard;
    } cases[] = {
        {0xE10F, FALSE}, {0xE110, TRUE}, {0xE11F, TRUE}, {0xE120, FALSE}, {0xE20F, FALSE},
        {0xE210, TRUE},  {0xE21F, TRUE}, {0xE220, FALSE}, {0xEFFF, FALSE}, {0xF000, TRUE},
        {0xF1EF, TRUE},  {0xF1F0, FALSE}, {0xFEFF, FALSE}, {0xFF00, TRUE}, {0xFFFFFFFF, TRUE},
        {0, FALSE},      {100, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RAZPIsStandardCommand(c.uiID), c.bStandard) << std::hex << c.uiID;
}

TEST(ButtonSize, SeparatorsAndCaptionsMeasureAsTheirRulesSay)
{
    CFontDC dc;
    const CSize sizeDefault(23, 22);

    CRAZPToolbarButton sep;
    sep.m_nStyle = TBBS_SEPARATOR;
    // For a separator the image field is a width, and 0 selects the default of 8.
    sep.m_iImage = 0;
    EXPECT_EQ(CSize(sep.OnCalculateSize(dc.Get(), sizeDefault, TRUE)), CSize(8, 22));
    sep.m_iImage = 20;
    EXPECT_EQ(CSize(sep.OnCalculateSize(dc.Get(), sizeDefault, TRUE)), CSize(20, 22));
    // With FALSE the stored 20 is not used: the separator spans the default width of 23 and is 8
    // high.
    EXPECT_EQ(CSize(sep.OnCalculateSize(dc.Get(), sizeDefault, FALSE)), CSize(23, 8));

    // Text only, one mnemonic: the caption without the mark + 9 (no extra border).
    CRAZPToolbarButton text(0, -1, _T("&Open"));
    text.m_bShowText = TRUE;
    // Measured on the DC that the button gets too, so the expected width holds for whatever font
    // is selected.
    const int nPlain = dc->GetTextExtent(_T("Open")).cx;
    EXPECT_EQ(text.OnCalculateSize(dc.Get(), sizeDefault, TRUE).cx, nPlain + 9);

    // "&&" measures as one '&'.
    CRAZPToolbarButton amp(0, -1, _T("A&&B"));
    amp.m_bShowText = TRUE;
    EXPECT_EQ(amp.OnCalculateSize(dc.Get(), sizeDefault, TRUE).cx, dc->GetTextExtent(_T("A&B")).cx + 9);

    // With an image the caption adds its width + 6 along the bar.
    CRAZPToolbarButton both(0, 3, _T("Save"));
    both.m_bShowText = TRUE;
    both.m_bShowImage = TRUE;
    EXPECT_EQ(CSize(both.OnCalculateSize(dc.Get(), sizeDefault, TRUE)),
              CSize(23 + dc->GetTextExtent(_T("Save")).cx + 6, 22));
    // The caption's length now goes into the height. A caption 25 wide gives 54 by 22 in the first
    // call (23 + 25 + 6) and 23 by 53 here (22 + 25 + 6).
    EXPECT_EQ(CSize(both.OnCalculateSize(dc.Get(), sizeDefault, FALSE)),
              CSize(23, 22 + dc->GetTextExtent(_T("Save")).cx + 6));

    // An invisible button takes no space.
    both.m_bVisible = FALSE;
    EXPECT_EQ(CSize(both.OnCalculateSize(dc.Get(), sizeDefault, TRUE)), CSize(0, 0));
}

TEST(ButtonSize, TextBelowLabelWidensAndHeightens)
{
    CFontDC dc;
    CRAZPToolbarButton button(0, 2, _T("Go"));
    button.m_bTextBelow = TRUE;
    // DT_CALCRECT draws nothing but fits the rectangle to the text, so below it holds the label's
    // size and no longer 69 by 22.
    CRect rect(0, 0, 69, 22);
    dc->DrawText(_T("Go"), rect, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
    const CSize size = button.OnCalculateSize(dc.Get(), CSize(23, 22), TRUE);
    EXPECT_EQ(button.m_sizeTextBelow, CSize(rect.Width() + 6, rect.Height()));
    // A label 14 wide and 13 high is kept as 20 by 13. The button is then max(23, 20) + 12 = 35
    // wide and 22 + 13 + 1 = 36 high.
    EXPECT_EQ(size.cx, std::max<int>(23, rect.Width() + 6) + 12);
    EXPECT_EQ(size.cy, 22 + rect.Height() + 1);
}

TEST(ButtonImage, RegistersImagesAndMinusOneWithoutStandardImageFlipsTheUserFlag)
{
    CRAZPCommandManager* pManager = CRAZPCommandManager::GetCommandManager();
    // Constructing a button with an image is enough to register that image for its command. The
    // entry belongs to the manager, and the fetch further down depends on it.
    CRAZPToolbarButton registered(5555, 2);
    EXPECT_EQ(pManager->GetCmdImage(5555, FALSE), 2);
    // The last argument locks the button, and a locked button does not register its image, so the
    // lookup gives -1.
    CRAZPToolbarButton locked(5556, 7, NULL, FALSE, TRUE);
    EXPECT_EQ(pManager->GetCmdImage(5556, FALSE), -1);

    // A command without a standard image.
    CRAZPToolbarButton button;
    // The id is set after construction, so nothing has been registered for 5557 when SetImage
    // looks for a standard image.
    button.m_nID = 5557;
    button.m_bShowImage = TRUE;
    button.SetImage(-1);
    EXPECT_TRUE(button.m_bUserImage);
    // Without an image the button would be blank, so SetImage switches from image to text.
    EXPECT_FALSE(button.m_bShowImage);
    EXPECT_TRUE(button.m_bShowText);

    // A command with one fetches it and keeps its kind.
    CRAZPToolbarButton fetched;
    fetched.m_nID = 5555;
    fetched.SetImage(-1);
    EXPECT_FALSE(fetched.m_bUserImage);
    // The -1 is replaced by the 2 that the first button registered for 5555.
    EXPECT_EQ(fetched.m_iImage, 2);

    // A locked button keeps its kind.
    locked.SetImage(-1);
    // Command 5556 has no registered image either, so without the lock this call would have
    // flipped the flag as it did for 5557.
    EXPECT_FALSE(locked.m_bUserImage);

    // A separator's image field is its width.
    CRAZPToolbarButton sep;
    sep.m_nStyle = TBBS_SEPARATOR;
    sep.SetImage(12);
    EXPECT_EQ(sep.m_iImage, 12);
}

TEST(ButtonCopy, CopiesTheButtonAndClearsUserData)
{
    CRAZPToolbarButton src(101, 4, _T("Paste"));
    src.m_dwData = 77;
    src.m_dwdItemData = 99;
    src.m_nStyle = TBBS_CHECKBOX;
    src.m_bShowText = TRUE;
    src.m_bWrap = TRUE;
    src.m_strListText = _T("Paste special");
    src.m_bVisible = FALSE;
    CRAZPToolbarButton dst;
    // Starts nonzero so that the check for 0 proves a reset: neither the old 5 nor the source's 77
    // may remain.
    dst.m_dwData = 5;
    dst.CopyFrom(src);
    EXPECT_EQ(dst.m_nID, 101u);
    EXPECT_EQ(dst.m_iImage, 4);
    EXPECT_EQ(dst.m_strText, CString(_T("Paste")));
    EXPECT_EQ(dst.m_nStyle, (UINT)TBBS_CHECKBOX);
    EXPECT_TRUE(dst.m_bShowText);
    EXPECT_TRUE(dst.m_bWrap);
    EXPECT_EQ(dst.m_strListText, CString(_T("Paste special")));
    EXPECT_FALSE(dst.m_bVisible);
    EXPECT_EQ(dst.m_dwData, 0u);
    // Unlike m_dwData, the item data is copied.
    EXPECT_EQ(dst.m_dwdItemData, (DWORD_PTR)99);
    // The buttons compare as equal although m_dwData is 0 in one and 77 in the other, so that
    // field takes no part in the comparison.
    EXPECT_TRUE(dst.CompareWith(src));
    CRAZPToolbarButton other(102, 4);
    EXPECT_FALSE(other.CompareWith(src));
}

TEST(ButtonGroups, FirstAndLastInGroupOnASmallBar)
{
    CRAZPToolBar bar;  // no window: the list alone decides
    // The buttons are heap objects that the test never deletes; once inserted they are left to the
    // bar. The order becomes 100, 101, separator, 102, 103.
    CRAZPToolbarButton* a = new CRAZPToolbarButton(100, 0);
    CRAZPToolbarButton* b = new CRAZPToolbarButton(101, 1);
    ASSERT_EQ(bar.InsertButton(*a), 0);
    ASSERT_EQ(bar.InsertButton(*b), 1);
    ASSERT_EQ(bar.InsertSeparator(), 2);
    CRAZPToolbarButton* c = new CRAZPToolbarButton(102, 2);
    ASSERT_EQ(bar.InsertButton(*c), 3);
    CRAZPToolbarButton* d = new CRAZPToolbarButton(103, 3);
    ASSERT_EQ(bar.InsertButton(*d), 4);
    // Adds the chevron behind 103. Button d must still be the last of its group although an entry
    // follows it.
    bar.EnableCustomizeButton(TRUE, 0, CString(_T("More")));

    EXPECT_TRUE(a->IsFirstInGroup());
    EXPECT_FALSE(a->IsLastInGroup());
    EXPECT_FALSE(b->IsFirstInGroup());
    EXPECT_TRUE(b->IsLastInGroup());
    EXPECT_TRUE(c->IsFirstInGroup());
    EXPECT_TRUE(d->IsLastInGroup());
    // A wrap ends a group just as a separator does: 102 closes its row and 103 opens the next one.
    c->m_bWrap = TRUE;
    EXPECT_TRUE(c->IsLastInGroup());
    EXPECT_TRUE(d->IsFirstInGroup());
    // The chevron is in the bar's list but belongs to no group, so both answers are FALSE.
    EXPECT_FALSE(bar.GetCustomizeButton()->IsFirstInGroup());
    EXPECT_FALSE(bar.GetCustomizeButton()->IsLastInGroup());
}

std::vector<BYTE> ExpectedRecord(bool bVisibleField)
{
    // Written by hand and not by saving a button, so that a layout change made to saving and
    // loading alike is still noticed. Seven 32-bit fields and a 3-byte caption make 31 bytes, or
    // 35 with the visible field.
    std::vector<BYTE> bytes;
    AppendDword(bytes, 100);             // id
    AppendDword(bytes, TBBS_CHECKBOX);   // style
    AppendDword(bytes, 5);               // image
    bytes.push_back(2);                  // caption length, then its bytes
    bytes.push_back('A');
    bytes.push_back('b');
    AppendDword(bytes, 0);               // user image
    AppendDword(bytes, 7);               // user data
    AppendDword(bytes, 1);               // show text
    AppendDword(bytes, 1);               // show image
    if (bVisibleField)
        AppendDword(bytes, 0);           // visible
    return bytes;
}

// The button of ExpectedRecord.
void FillRecordButton(CRAZPToolbarButton& button)
{
    // The caller's constructor supplies id 100, image 5 and caption "Ab". Those and the values
    // here must match ExpectedRecord field by field.
    button.m_nStyle = TBBS_CHECKBOX;
    button.m_dwData = 7;
    button.m_bShowText = TRUE;
    button.m_bShowImage = TRUE;
    button.m_bVisible = FALSE;
}

TEST(ButtonArchive, RecordWithoutWorkspaceHasEightFields)
{
    CRAZPToolbarButton button(100, 5, _T("Ab"));
    FillRecordButton(button);
    EXPECT_EQ(StoreBytes(button), ExpectedRecord(false));

    CRAZPToolbarButton loaded;
    // A new button is visible, so FALSE is set first to show that loading leaves the field alone.
    loaded.m_bVisible = FALSE;
    ASSERT_TRUE(LoadBytes(loaded, ExpectedRecord(false)));
    EXPECT_EQ(loaded.m_nID, 100u);
    EXPECT_EQ(loaded.m_iImage, 5);
    EXPECT_EQ(loaded.m_strText, CString(_T("Ab")));
    EXPECT_EQ(loaded.m_dwData, 7u);
    EXPECT_FALSE(loaded.m_bVisible);  // not in the record: left as it was
}

TEST(ButtonArchive, RecordWithWorkspaceVersion641HasTheVisibleField)
{
    // Lives until the test ends, so that saving and loading both see version 6.41 and agree on the
    // extra field.
    CVersionedWorkspace workspace(6, 41);
    CRAZPToolbarButton button(100, 5, _T("Ab"));
    FillRecordButton(button);
    EXPECT_EQ(StoreBytes(button), ExpectedRecord(true));

    CRAZPToolbarButton loaded;
    // Makes sure that the FALSE found after loading can only have come from the record.
    ASSERT_TRUE(loaded.m_bVisible);
    ASSERT_TRUE(LoadBytes(loaded, ExpectedRecord(true)));
    EXPECT_FALSE(loaded.m_bVisible);
}

TEST(ButtonArchive, EveryTruncatedRecordFailsCleanly)
{
    const std::vector<BYTE> full = ExpectedRecord(false);
    // Stops one byte short, as the full record would load. Cuts fall between fields and inside
    // them: at 13 bytes the caption length 2 is there but its characters are not.
    for (size_t n = 0; n < full.size(); n++) {
        std::vector<BYTE> prefix(full.begin(), full.begin() + n);
        CRAZPToolbarButton loaded;
        EXPECT_FALSE(LoadBytes(loaded, prefix)) << n;
    }
}

// A plain button's record (no visible field): id, style 0, image, caption
// "C", user flag, no data; the caption shows alone when there is no image.
std::vector<BYTE> ImageRecord(UINT uiID, int iImage, BOOL bUser)
{
    std::vector<BYTE> bytes;
    AppendDword(bytes, uiID);
    AppendDword(bytes, 0);
    // An index of -1 is stored as 0xFFFFFFFF. The same field serves standard and user images, and
    // the flag after the caption tells which one is meant.
    AppendDword(bytes, (DWORD)iImage);
    bytes.push_back(1);
    bytes.push_back('C');
    AppendDword(bytes, bUser);
    AppendDword(bytes, 0);
    AppendDword(bytes, iImage < 0);  // show text
    AppendDword(bytes, iImage >= 0); // show image
    return bytes;
}

TEST(ButtonArchive, TheUserImageFlagIsKeptAsReadAndSavedAgainTheSame)
{
    CRAZPCommandManager* pManager = CRAZPCommandManager::GetCommandManager();
    // Registers the standard image that the record of 6203 names, so the record and the manager
    // agree.
    pManager->SetCmdImage(6203, 2, FALSE);
    const struct {
        UINT uiID;
        int iImage;
        BOOL bUser;
    } cases[] = {
        {6201, -1, FALSE},  // a command without any image
        {6202, -1, TRUE},   // the same with the flag that SetImage inverts
        {6203, 2, FALSE},   // a standard image
        {6204, 3, TRUE},    // a user image
    };
    // Loading must take the flag from the record. If it went through SetImage(-1), the flags of
    // 6201 and 6202 would come out inverted.
    for (const auto& c : cases) {
        const std::vector<BYTE> record = ImageRecord(c.uiID, c.iImage, c.bUser);
        CRAZPToolbarButton loaded;
        ASSERT_TRUE(LoadBytes(loaded, record)) << c.uiID;
        EXPECT_EQ(loaded.m_bUserImage, c.bUser) << c.uiID;
        // The flag decides which member receives the index: 6204 has its 3 in m_iUserImage, 6203
        // its 2 in m_iImage.
        EXPECT_EQ(c.bUser ? loaded.m_iUserImage : loaded.m_iImage, c.iImage) << c.uiID;
        EXPECT_EQ(StoreBytes(loaded), record) << c.uiID;
        // Loaded once more, it stays the same (no flag that turns on every load).
        CRAZPToolbarButton again;
        ASSERT_TRUE(LoadBytes(again, StoreBytes(loaded))) << c.uiID;
        EXPECT_EQ(again.m_bUserImage, c.bUser) << c.uiID;
    }
    // The manager outlives the test, so its images are cleared before other tests look commands
    // up.
    pManager->ClearAllCmdImages();
}

TEST(ButtonArchive, AnImageItsStripDoesNotHoldIsKeptButNotRegistered)
{
    // A later button of the command would fetch a registered index.
    CRAZPCommandManager* pManager = CRAZPCommandManager::GetCommandManager();
    // The test needs an index beyond the end of the strip; with 5000 images or more it would prove
    // nothing.
    ASSERT_LT(CRAZPToolBar::m_Images.GetCount(), 5000);
    for (BOOL bUser : {FALSE, TRUE}) {
        // FALSE and TRUE add 0 and 1, giving ids 6221 and 6222, so the second pass cannot find an
        // entry of the first.
        const UINT uiID = 6221 + bUser;
        const std::vector<BYTE> record = ImageRecord(uiID, 5000, bUser);
        CRAZPToolbarButton loaded;
        ASSERT_TRUE(LoadBytes(loaded, record)) << bUser;
        EXPECT_EQ(bUser ? loaded.m_iUserImage : loaded.m_iImage, 5000) << bUser;
        // Both the standard and the user images are searched, since an index entered under the
        // wrong kind would be just as harmful.
        EXPECT_EQ(pManager->GetCmdImage(uiID, FALSE), -1) << bUser;
        EXPECT_EQ(pManager->GetCmdImage(uiID, TRUE), -1) << bUser;
        EXPECT_EQ(StoreBytes(loaded), record) << bUser;
    }
}

TEST(ButtonImage, DefaultImagesReachLoadedImagelessButtonsButNotUserImages)
{
    // A menu button whose sub-buttons have no image, the flag set on one,
    // and a sub-button with a user image, as a saved menu holds them.
    CRAZPToolbarMenuButton menu(6210, NULL, -1, _T("File"));
    // Sub-buttons are loaded from records because the constructor cannot give the state wanted
    // here: the user flag set with an image of -1.
    CRAZPToolbarButton* pFlagged = new CRAZPToolbarButton;
    ASSERT_TRUE(LoadBytes(*pFlagged, ImageRecord(6211, -1, TRUE)));
    CRAZPToolbarButton* pPlain = new CRAZPToolbarButton;
    ASSERT_TRUE(LoadBytes(*pPlain, ImageRecord(6212, -1, FALSE)));
    CRAZPToolbarButton* pUser = new CRAZPToolbarButton;
    ASSERT_TRUE(LoadBytes(*pUser, ImageRecord(6213, 3, TRUE)));
    menu.m_listCommands.AddTail(pFlagged);
    menu.m_listCommands.AddTail(pPlain);
    menu.m_listCommands.AddTail(pUser);
    CRAZPToolbarMenuButton loaded;
    // Goes through the archive once more, so that the defaults are applied to sub-buttons the
    // archive created and not to those added above.
    ASSERT_TRUE(LoadBytes(loaded, StoreBytes(menu)));
    ASSERT_EQ(loaded.m_listCommands.GetCount(), 3);

    // The defaults become 11, 12 and 13. The user image button is offered 13 as well, so keeping
    // its 3 is a real choice.
    for (UINT uiID : {6211u, 6212u, 6213u})
        CRAZPToolBar::m_DefaultImages.SetAt(uiID, (int)uiID - 6200);
    loaded.RestoreDefaultImage();
    // The map is static, so the entries are removed as soon as they have been used.
    for (UINT uiID : {6211u, 6212u, 6213u})
        CRAZPToolBar::m_DefaultImages.RemoveKey(uiID);

    const CRAZPToolbarButton* pSubs[3];
    POSITION pos = loaded.m_listCommands.GetHeadPosition();
    for (int i = 0; i < 3; i++)
        pSubs[i] = (const CRAZPToolbarButton*)loaded.m_listCommands.GetNext(pos);
    // An image of -1 means there is no user image to protect, so the flag is cleared and the
    // default taken.
    EXPECT_FALSE(pSubs[0]->m_bUserImage);
    EXPECT_EQ(pSubs[0]->m_iImage, 11);
    EXPECT_FALSE(pSubs[1]->m_bUserImage);
    EXPECT_EQ(pSubs[1]->m_iImage, 12);
    EXPECT_TRUE(pSubs[2]->m_bUserImage);
    EXPECT_EQ(pSubs[2]->m_iUserImage, 3);
    CRAZPCommandManager::GetCommandManager()->ClearAllCmdImages();
}

// A class of the archive that is not a button.
class CNotAButton : public CObject
{
    DECLARE_SERIAL(CNotAButton)

public:
    CNotAButton() { s_nLive++; }
    ~CNotAButton() override { s_nLive--; }
    void Serialize(CArchive& ar) override
    {
        // Stores and reads the same four bytes, so the object itself loads without error and only
        // its class can be the reason for a refusal.
        if (ar.IsStoring())
            ar << (DWORD)1;
        else {
            DWORD dw;
            ar >> dw;
        }
    }
    // Shows whether an object created during a refused read was also destroyed.
    static int s_nLive;
};
int CNotAButton::s_nLive = 0;
// Registration lets the archive find the class by name. Without it the clipboard test would only
// meet an unknown class, not a known one of the wrong kind.
IMPLEMENT_SERIAL(CNotAButton, CObject, 1)

COleDataSource* SourceWithBytes(const std::vector<BYTE>& bytes)
{
    // A movable block of size 0 has no memory to lock, so empty input gets one byte, and the copy
    // below is skipped because &bytes[0] needs an element.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    BYTE* p = (BYTE*)::GlobalLock(h);
    if (!bytes.empty())
        memcpy(p, &bytes[0], bytes.size());
    ::GlobalUnlock(h);
    COleDataSource* pSource = new COleDataSource;
    // The data source takes over the memory block, so it is not freed here. The caller gives up
    // the source itself with InternalRelease.
    pSource->CacheGlobalData(CRAZPToolbarButton::GetClipboardFormat(), h);
    return pSource;
}

CRAZPToolbarButton* ReadFrom(COleDataSource* pSource)
{
    COleDataObject data;
    // FALSE means no automatic release: GetDataObject adds no reference, and the source still
    // belongs to the caller. The button returned is the caller's to delete, or NULL if the data
    // was refused.
    data.Attach(pSource->GetDataObject(), FALSE);
    CRAZPToolbarButton* pButton = CRAZPToolbarButton::CreateFromOleData(&data);
    data.Release();
    return pButton;
}

TEST(ButtonClipboard, FormatNameCarriesTheModuleHandle)
{
    CString strExpected;
    // The handle is cut to 32 bits and printed in hex without a prefix: 0x400000 gives
    // "RAZToolbarButton400000".
    strExpected.Format(_T("RAZToolbarButton%lx"), (long)(LONG_PTR)AfxGetInstanceHandle());
    char szName[128] = {0};
    ASSERT_GT(::GetClipboardFormatNameA(CRAZPToolbarButton::GetClipboardFormat(), szName, 128), 0);
    EXPECT_EQ(CString(szName), strExpected);
}

TEST(ButtonClipboard, EachButtonKindRoundTrips)
{
    CRAZPToolbarButton plain(100, 3, _T("Plain"));
    CRAZPToolbarMenuButton menu(101, NULL, 2, _T("Menu"));
    CRAZPToolbarMenuButton* pSub = new CRAZPToolbarMenuButton(102, NULL, -1, _T("Sub"));
    menu.m_listCommands.AddTail(pSub);
    CRAZPToolbarButton* kinds[] = {&plain, &menu};
    for (CRAZPToolbarButton* pKind : kinds) {
        COleDataSource* pSource = new COleDataSource;
        ASSERT_TRUE(pKind->PrepareDrag(*pSource));
        CRAZPToolbarButton* pRead = ReadFrom(pSource);
        // The source goes before the checks, so the button read must not depend on its memory.
        pSource->InternalRelease();
        ASSERT_NE(pRead, (CRAZPToolbarButton*)NULL);
        // The data carries the class, so a menu button must come back as one and not as a plain
        // button.
        EXPECT_EQ(pRead->GetRuntimeClass(), pKind->GetRuntimeClass());
        EXPECT_EQ(pRead->m_nID, pKind->m_nID);
        EXPECT_EQ(pRead->m_strText, pKind->m_strText);
        EXPECT_TRUE(pRead->CompareWith(*pKind));
        delete pRead;
    }
}

TEST(ButtonClipboard, DataNamingAnotherClassOrTruncatedIsRefused)
{
    CNotAButton other;
    // Taken after "other" exists, so the count includes it and any rise comes from the read alone.
    const int nLive = CNotAButton::s_nLive;
    COleDataSource* pSource = SourceWithBytes(StoreBytes(other, true));
    EXPECT_EQ(ReadFrom(pSource), (CRAZPToolbarButton*)NULL);
    pSource->InternalRelease();
    EXPECT_EQ(CNotAButton::s_nLive, nLive);

    CRAZPToolbarButton button(100, 3, _T("Plain"));
    const std::vector<BYTE> full = StoreBytes(button, true);
    // Tries every third length from 0 on and never the full one. Length 0 uses the one-byte block
    // of SourceWithBytes.
    for (size_t n = 0; n < full.size(); n += 3) {
        std::vector<BYTE> prefix(full.begin(), full.begin() + n);
        pSource = SourceWithBytes(prefix);
        CRAZPToolbarButton* pRead = ReadFrom(pSource);
        pSource->InternalRelease();
        EXPECT_EQ(pRead, (CRAZPToolbarButton*)NULL) << n;
        // Does nothing for the expected NULL, and frees the button if the check above failed.
        delete pRead;
    }

    // An unknown class name.
    std::vector<BYTE> unknown = {0xFF, 0xFF, 1, 0, 9, 0};
    // The name follows an MFC new-class tag of 0xFFFF, a 16-bit schema of 1 and a 16-bit name
    // length.
    for (char ch : std::string("CNoSuchOne"))
        unknown.push_back((BYTE)ch);
    // Sets the low byte of the length to the 10 letters of "CNoSuchOne"; with 9 the name would be
    // read as "CNoSuchOn".
    unknown[4] = 10;
    pSource = SourceWithBytes(unknown);
    EXPECT_EQ(ReadFrom(pSource), (CRAZPToolbarButton*)NULL);
    pSource->InternalRelease();

    // No data of the format at all.
    pSource = new COleDataSource;
    // An empty source has nothing to open, and this too must end in NULL and not in an exception.
    EXPECT_EQ(ReadFrom(pSource), (CRAZPToolbarButton*)NULL);
    pSource->InternalRelease();
}

}  // namespace
