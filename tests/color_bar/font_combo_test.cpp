// Font and font-size combos: the shared font list against the screen's own
// enumeration, sharing and freeing, dialog combos, the AddFont rules, the
// font-type images by pixels, item height, loading, and size combos whose
// item data are numbers.
#include "color_test_host.h"
#include "RAZPToolbarFontCombo.h"

#include <gtest/gtest.h>

#include "screenshot.h"

#include <set>
#include <string>

namespace ORVISK_TEST_FILE {

using namespace color_test;

// Neither id is among the four that the frame's OnCmdMsg claims as its own, so updates and
// commands for them go to the frame's base class.
enum
{
    ID_FONT = 4101,
    ID_FONT_SIZE = 4102,
};

// Callback of EnumFontFamiliesEx, with the target set passed through lParam. A face is reported
// once for each of its character sets and styles; the set folds these repeats into one name. It
// returns 1 on every path because 0 would end the enumeration early.
int CALLBACK CollectFace(const LOGFONT* plf, const TEXTMETRIC*, DWORD, LPARAM lParam)
{
    if (plf->lfCharSet == MAC_CHARSET)
        return 1;
    // Faces with a leading '@' are the vertical variants. They are dropped only on double-byte
    // systems, which is the same rule AddFontRules expects of AddFont.
    if (::GetSystemMetrics(SM_DBCSENABLED) && plf->lfFaceName[0] == '@')
        return 1;
    ((std::set<std::string>*)lParam)->insert(plf->lfFaceName);
    return 1;
}

// Builds the expected face set straight from GDI, without the combo classes, so the tests have
// something independent to compare the shared list with.
std::set<std::string> ScreenFaces()
{
    std::set<std::string> faces;
    LOGFONT lf;
    memset(&lf, 0, sizeof(lf));
    // The zero left by memset would mean ANSI_CHARSET and limit the result to faces with that
    // character set. DEFAULT_CHARSET with an empty face name asks for every face in every
    // character set.
    lf.lfCharSet = DEFAULT_CHARSET;
    HDC hdc = ::GetWindowDC(::GetDesktopWindow());
    ::EnumFontFamiliesEx(hdc, &lf, CollectFace, (LPARAM)&faces, 0);
    ::ReleaseDC(::GetDesktopWindow(), hdc);
    return faces;
}

// The first face of a font type on the screen (the test display's fonts
// come from the system and from Wine).
CString FirstFaceOfType(int nType)
{
    // Constructing this combo fills the shared list that the loop walks. The combo is destroyed on
    // return, and the list goes with it if no other font combo is alive, so callers get the name
    // as a string of their own and no pointer into the list.
    CRAZPToolbarFontCombo combo(0, -1);
    for (POSITION pos = CRAZPToolbarFontCombo::GetFontList().GetHeadPosition(); pos != NULL;)
    {
        const CRAZPFontDesc* p = (const CRAZPFontDesc*)CRAZPToolbarFontCombo::GetFontList().GetNext(pos);
        // The type is compared as a whole, not as a bit mask: a face marked DEVICE_FONTTYPE |
        // TRUETYPE_FONTTYPE does not match TRUETYPE_FONTTYPE.
        if (p->m_nType == nType && p->m_strName[0] != '@')
            return p->m_strName;
    }
    // An empty string means that no listed face has exactly this type.
    return CString();
}

// Gives each test a fresh colour frame and checks on both sides of it that no font combo is
// counted. The count and the list are static, so a combo left over from one test would falsify the
// numbers of the next.
class FontComboTest : public ::testing::Test
{
protected:
    CColorTestFrame* pFrame = NULL;

    void SetUp() override
    {
        ASSERT_EQ(CRAZPToolbarFontCombo::GetFontComboCount(), 0);
        pFrame = CreateColorFrame();
        ASSERT_NE(pFrame, (CColorTestFrame*)NULL);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when pFrame may still be NULL.
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpMessages(30);
        // Combos local to a test body are already destroyed here, so a count above zero would
        // point to a button that outlived its toolbar or the frame.
        EXPECT_EQ(CRAZPToolbarFontCombo::GetFontComboCount(), 0);
        EXPECT_TRUE(CRAZPToolbarFontCombo::GetFontList().IsEmpty());
    }
};

// Walks the shared list once, checking uniqueness and order on the way, then compares the
// collected names with ScreenFaces. The set comparison ignores order, which is why the order needs
// its own check in the loop.
TEST_F(FontComboTest, SharedListHoldsEveryScreenFaceOnceSortedByFullName)
{
    CRAZPToolbarFontCombo combo(ID_FONT, -1);
    const CObList& list = CRAZPToolbarFontCombo::GetFontList();
    std::set<std::string> listed;
    CString strPrev;
    BOOL bFirst = TRUE;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    {
        const CRAZPFontDesc* pDesc = (const CRAZPFontDesc*)list.GetNext(pos);
        // insert reports false in second when the name is already there, which exposes a face
        // listed twice.
        EXPECT_TRUE(listed.insert((LPCTSTR)pDesc->m_strName).second) << (LPCTSTR)pDesc->m_strName;
        const CString strFull = pDesc->GetFullName();
        if (!bFirst)
        {
            // strcmp orders by byte value, so capitals come before small letters. Equal full names
            // would pass here; uniqueness is checked on the face name alone.
            EXPECT_LE(strcmp(strPrev, strFull), 0) << (LPCTSTR)strPrev << " / " << (LPCTSTR)strFull;
        }
        strPrev = strFull;
        bFirst = FALSE;
    }
    EXPECT_EQ(listed, ScreenFaces());
    // Without this, an empty list and an empty enumeration would count as a match.
    EXPECT_FALSE(listed.empty());
    // the button's items are the faces of the list
    EXPECT_EQ(combo.GetCount(), (int)list.GetCount());
    ASSERT_NE(combo.GetFontDesc(0), (const CRAZPFontDesc*)NULL);
}

// Follows the reference count 0, 2, 1, 0 while buttons come and go on two toolbars. The list must
// keep its size until the last button is removed and be empty right after that.
TEST_F(FontComboTest, TwoButtonsOnTwoToolbarsShareOneListFreedWithTheLast)
{
    pFrame->m_wndToolBar1.InsertButton(*new CRAZPToolbarFontCombo(ID_FONT, -1, 7, DEFAULT_CHARSET, CBS_DROPDOWN, 150));
    const INT_PTR nFaces = CRAZPToolbarFontCombo::GetFontList().GetCount();
    EXPECT_GT(nFaces, 0);
    pFrame->m_wndToolBar2.InsertButton(*new CRAZPToolbarFontCombo(ID_FONT, -1, 7, DEFAULT_CHARSET, CBS_DROPDOWN, 150));
    pFrame->RecalcLayout();
    PumpMessages(30);
    EXPECT_EQ(CRAZPToolbarFontCombo::GetFontComboCount(), 2);
    EXPECT_EQ(CRAZPToolbarFontCombo::GetFontList().GetCount(), nFaces);
    // CreateColorFrame puts three colour buttons on toolbar 1 and one on toolbar 2, so the added
    // combos sit at index 3 and index 1.
    const CRAZPFontDesc* pFirst = ((CRAZPToolbarFontCombo*)pFrame->m_wndToolBar1.GetButton(3))->GetFontDesc(0);
    // Compares addresses, not contents: both buttons must refer to the same description object.
    EXPECT_EQ(((CRAZPToolbarFontCombo*)pFrame->m_wndToolBar2.GetButton(1))->GetFontDesc(0), pFirst);

    pFrame->m_wndToolBar1.RemoveButton(3);
    EXPECT_EQ(CRAZPToolbarFontCombo::GetFontComboCount(), 1);
    EXPECT_EQ(CRAZPToolbarFontCombo::GetFontList().GetCount(), nFaces);
    pFrame->m_wndToolBar2.RemoveButton(1);
    EXPECT_EQ(CRAZPToolbarFontCombo::GetFontComboCount(), 0);
    EXPECT_TRUE(CRAZPToolbarFontCombo::GetFontList().IsEmpty());
}

// Holds one combo that takes over a control of the dialog template and one created in code, so
// that both ways of setting up the class are tested.
class CFontTestDialog : public CDialog
{
public:
    CFontTestDialog() : CDialog(IDD_COLOR_TEST) {}
    CRAZPFontComboBox m_wndTemplate;
    CRAZPFontComboBox m_wndCreated;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The template's controls exist by the time OnInitDialog runs, so the control can be
        // subclassed here.
        m_wndTemplate.SubclassDlgItem(IDC_TEST_FONT_TEMPLATE, this);
        // CBS_HASSTRINGS makes the owner-drawn combo keep its item texts, which the tests rely on
        // when they look up faces with FindStringExact.
        return m_wndCreated.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                                       CBS_HASSTRINGS,
                                   CRect(10, 10, 210, 300), this, IDC_TEST_FONT_CREATED);
    }
};

// The dialog combos must be filled while the button count is zero and the shared list is empty, so
// their descriptions cannot depend on that list.
TEST_F(FontComboTest, DialogCombosKeepTheirItemsWithoutAnyFontButton)
{
    CFontTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_COLOR_TEST, NULL));
    PumpMessages(30);
    EXPECT_EQ(CRAZPToolbarFontCombo::GetFontComboCount(), 0);
    EXPECT_TRUE(CRAZPToolbarFontCombo::GetFontList().IsEmpty());
    const int nFaces = (int)ScreenFaces().size();
    // This call fills and frees the shared list through its temporary combo. The item descriptions
    // are read afterwards and must have survived that.
    const CString strTrueType = FirstFaceOfType(TRUETYPE_FONTTYPE);
    ASSERT_FALSE(strTrueType.IsEmpty());
    for (CRAZPFontComboBox* pCombo : { &dlg.m_wndTemplate, &dlg.m_wndCreated })
    {
        EXPECT_FALSE(pCombo->IsToolbarMode());
        EXPECT_EQ(pCombo->GetCount(), nFaces);
        const int iFace = pCombo->FindStringExact(-1, strTrueType);
        ASSERT_GE(iFace, 0);
        const CRAZPFontDesc* pDesc = pCombo->GetItemFontDesc(iFace);
        ASSERT_NE(pDesc, (const CRAZPFontDesc*)NULL);
        EXPECT_EQ(pDesc->m_strName, strTrueType);
        EXPECT_TRUE(pDesc->m_nType & TRUETYPE_FONTTYPE);
    }
    // item height of the created combo: the regular text height, at least 16
    EXPECT_EQ((int)dlg.m_wndCreated.SendMessage(CB_GETITEMHEIGHT, 0), std::max(g_razpGlobalData.nTextHeightHorz, 16));
    dlg.DestroyWindow();
}

// One call of AddFont: the face data to pass in and, in bAdded, the result expected from it.
struct FakeFont
{
    const char* face;
    BYTE charset;
    BYTE pitch;
    BOOL bAdded;
};

// Feeds made-up faces to AddFont and checks each return value, then the order of the list. The
// cases depend on their order: the second "Fixed Face" is refused only because the first was
// added.
TEST_F(FontComboTest, AddFontRules)
{
    const BOOL bDBCS = ::GetSystemMetrics(SM_DBCSENABLED);
    CRAZPToolbarFontCombo combo;  // enumerates nothing
    // Only the pitch has to fit this filter: FIXED_PITCH | FF_MODERN is accepted although its
    // family bits are not in the filter.
    combo.m_nPitchAndFamily = FIXED_PITCH;
    const FakeFont cases[] = {
        { "Mac Face", MAC_CHARSET, FIXED_PITCH, FALSE },
        { "Variable Face", ANSI_CHARSET, VARIABLE_PITCH, FALSE },   // pitch filter
        { "Fixed Face", ANSI_CHARSET, FIXED_PITCH | FF_MODERN, TRUE },
        { "Fixed Face", ANSI_CHARSET, FIXED_PITCH, FALSE },        // repeated (e.g. printer)
        { "@Vertical", ANSI_CHARSET, FIXED_PITCH, !bDBCS },
        { "B Face", ANSI_CHARSET, FIXED_PITCH, TRUE },
        { "a face", ANSI_CHARSET, FIXED_PITCH, TRUE },             // lower case sorts after
    };
    for (const FakeFont& f : cases)
    {
        ENUMLOGFONT elf;
        memset(&elf, 0, sizeof(elf));
        lstrcpyA(elf.elfLogFont.lfFaceName, f.face);
        elf.elfLogFont.lfCharSet = f.charset;
        elf.elfLogFont.lfPitchAndFamily = f.pitch;
        EXPECT_EQ(combo.AddFont(&elf, TRUETYPE_FONTTYPE, "Western"), f.bAdded) << f.face;
    }
    std::vector<std::string> names;
    for (POSITION pos = CRAZPToolbarFontCombo::GetFontList().GetHeadPosition(); pos != NULL;)
        names.push_back((LPCTSTR)((CRAZPFontDesc*)CRAZPToolbarFontCombo::GetFontList().GetNext(pos))->m_strName);
    // Byte order gives 'B' (0x42), 'F' (0x46), 'a' (0x61). '@' is 0x40, so the vertical face,
    // where it is accepted, goes in front.
    std::vector<std::string> expected = { "B Face", "Fixed Face", "a face" };
    if (!bDBCS)
        expected.insert(expected.begin(), "@Vertical");
    EXPECT_EQ(names, expected);
    // The script name given to AddFont becomes part of the full name: the head reads "@Vertical
    // (Western)", or "B Face (Western)" on a double-byte system.
    EXPECT_EQ(((CRAZPFontDesc*)CRAZPToolbarFontCombo::GetFontList().GetHead())->GetFullName(),
              CString(expected[0].c_str()) + _T(" (Western)"));
}

// The image area of an item after drawing it into a memory bitmap through
// the combo's own DrawItem.
int ImageInk(CRAZPFontComboBox& combo, int iItem)
{
    CClientDC dcScreen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap, and
    // one compatible with it would lose the colours.
    bmp.CreateCompatibleBitmap(&dcScreen, 200, 20);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 200, 20, RGB(255, 255, 255));
    dc.SetBkColor(RGB(255, 255, 255));
    DRAWITEMSTRUCT dis;
    // Zeroing leaves itemState without the selected or focus flag, so the item is requested in its
    // plain state on the white ground.
    memset(&dis, 0, sizeof(dis));
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = (UINT)iItem;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = CRect(0, 0, 200, 20);
    dis.hwndItem = combo.GetSafeHwnd();
    combo.DrawItem(&dis);
    // Counts the pixels that are no longer white in the leftmost 16 columns, at most 16 * 20 =
    // 320.
    int nInk = 0;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 16; x++)
            nInk += dc.GetPixel(x, y) != RGB(255, 255, 255);
    // bmp is declared after dc and so destroyed first; GDI does not delete a bitmap that is still
    // selected into a DC.
    dc.SelectObject(pOld);
    return nInk;
}

TEST_F(FontComboTest, TrueTypeAndDeviceFacesShowTheirImagesRasterFacesNone)
{
    CFontTestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_COLOR_TEST, NULL));
    CRAZPFontComboBox& combo = dlg.m_wndCreated;
    const CString strTrueType = FirstFaceOfType(TRUETYPE_FONTTYPE);
    const int iTrueType = combo.FindStringExact(-1, strTrueType);
    // The index stays valid after the two AddString calls below, since the combo is created
    // without CBS_SORT and new items go to the end.
    ASSERT_GE(iTrueType, 0);
    // a raster face: the display may have none, so one is added as Setup would
    const int iRaster = combo.AddString(_T("Raster Face"));
    combo.SetItemDataPtr(iRaster, new CRAZPFontDesc(_T("Raster Face"), NULL, ANSI_CHARSET, FIXED_PITCH,
                                                   RASTER_FONTTYPE));
    const int iDevice = combo.AddString(_T("Device Face"));
    // Both type bits are set on purpose: the device image has to win over the TrueType one, as the
    // differing pixel counts show.
    combo.SetItemDataPtr(iDevice, new CRAZPFontDesc(_T("Device Face"), NULL, ANSI_CHARSET, FIXED_PITCH,
                                                   DEVICE_FONTTYPE | TRUETYPE_FONTTYPE));
    const int nTrueType = ImageInk(combo, iTrueType);
    const int nDevice = ImageInk(combo, iDevice);
    EXPECT_GT(nTrueType, 4);
    EXPECT_GT(nDevice, 4);
    EXPECT_EQ(ImageInk(combo, iRaster), 0);
    // the device image is not the TrueType one
    EXPECT_NE(nTrueType, nDevice);

    // From here to the end nothing is asserted; the list is dropped down only to save a picture of
    // it.
    dlg.SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
    orvisk_test::Activate(dlg.GetSafeHwnd());
    combo.SetCurSel(iTrueType);
    combo.ShowDropDown(TRUE);
    PumpMessages(80);
    orvisk_test::SaveScreenPng(CRect(0, 0, 500, 450), "font_list_dropped");
    combo.ShowDropDown(FALSE);
    dlg.DestroyWindow();
}

// Stores a combo with a selected face, checks the end of its record byte by byte, then loads it
// when the shared list is empty. Loading has to enumerate the fonts again before the selection can
// mean anything.
TEST_F(FontComboTest, AnArchiveLoadedWithoutAnyFontComboEnumeratesByItself)
{
    std::vector<BYTE> bytes;
    const CString strFace = FirstFaceOfType(TRUETYPE_FONTTYPE);
    ASSERT_FALSE(strFace.IsEmpty());
    {
        // The inner block ends this combo's life before the load, which leaves the shared list
        // empty. The 7 is RASTER_FONTTYPE | DEVICE_FONTTYPE | TRUETYPE_FONTTYPE (1 + 2 + 4).
        CRAZPToolbarFontCombo combo(ID_FONT, -1, 7, DEFAULT_CHARSET, CBS_DROPDOWN, 120);
        const int iTahoma = combo.FindItem(strFace);
        ASSERT_GE(iTahoma, 0);
        combo.SelectItem(iTahoma, FALSE);
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        combo.Serialize(ar);
        // Close flushes the archive's buffer into the file; the length read before that could be
        // too short.
        ar.Close();
        const ULONGLONG n = file.GetLength();
        // Detach hands the buffer to the caller, so it is copied and then released with free.
        BYTE* p = file.Detach();
        bytes.assign(p, p + n);
        free(p);
        // the tail: width, style, selection, text, drop-down height, font types, charset
        const CString strText = combo.GetText();
        const int nText = strText.GetLength();
        // Steps back from the end over the tail. With a 5-letter face it is 27 bytes: width at 0,
        // style at 4, selection at 8, text length at 12, text at 13 to 17, drop-down height at 18,
        // font types at 22, charset at 26. The length takes a single byte only for texts shorter
        // than 255.
        const BYTE* q = bytes.data() + bytes.size() - (4 + 4 + 4 + (1 + nText) + 4 + 4 + 1);
        EXPECT_EQ(*(const int*)q, 120);
        EXPECT_EQ(*(const int*)(q + 8), iTahoma);
        EXPECT_EQ(q[12], (BYTE)nText);
        EXPECT_EQ(std::string((const char*)q + 13, nText), std::string((LPCTSTR)strText));
        EXPECT_EQ(*(const int*)(q + 13 + nText + 4), 7);  // font types
        EXPECT_EQ(bytes.back(), (BYTE)DEFAULT_CHARSET);
    }
    ASSERT_TRUE(CRAZPToolbarFontCombo::GetFontList().IsEmpty());

    CRAZPToolbarFontCombo loaded;
    // The file reads directly from the vector's memory, so bytes must stay alive and unchanged
    // while loading.
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    EXPECT_FALSE(CRAZPToolbarFontCombo::GetFontList().IsEmpty());
    EXPECT_EQ(CString(loaded.GetItem(loaded.GetCurSel())), strFace);
    EXPECT_EQ(loaded.GetFontDesc(loaded.GetCurSel())->m_strName, strFace);
}

// The item data here are plain numbers such as 10. Taking one for a description pointer would read
// an invalid address, so both GetItemFontDesc and DrawItem must tell the two apart.
TEST_F(FontComboTest, SizeComboItemsCarryingNumbersAreDrawnAsText)
{
    CRAZPToolbarFontSizeCombo* pSize = new CRAZPToolbarFontSizeCombo(ID_FONT_SIZE, -1, CBS_DROPDOWN, 60);
    for (int n : { 8, 10, 12 })
    {
        CString str;
        str.Format(_T("%d"), n);
        // Items are added before the button has a toolbar; the check of GetItemData below shows
        // that text and number reach the combo window created later.
        pSize->AddItem(str, (DWORD_PTR)n);  // numbers, not descriptions
    }
    pFrame->m_wndToolBar1.InsertButton(*pSize);
    pFrame->RecalcLayout();
    PumpMessages(30);
    CRAZPFontComboBox* pCombo = (CRAZPFontComboBox*)pSize->GetComboBox();
    ASSERT_NE(pCombo, (CRAZPFontComboBox*)NULL);
    EXPECT_TRUE(pCombo->IsToolbarMode());
    EXPECT_EQ(pCombo->GetItemFontDesc(1), (const CRAZPFontDesc*)NULL);
    EXPECT_EQ((int)pCombo->GetItemData(1), 10);

    // drawn as text 22 pixels in, no image (the data is not a description)
    CClientDC dcScreen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcScreen, 100, 20);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 100, 20, RGB(255, 255, 255));
    dc.SetBkColor(RGB(255, 255, 255));
    DRAWITEMSTRUCT dis;
    memset(&dis, 0, sizeof(dis));
    dis.CtlType = ODT_COMBOBOX;
    // Item 1 is the text "10", the second of 8, 10 and 12.
    dis.itemID = 1;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = CRect(0, 0, 100, 20);
    pCombo->DrawItem(&dis);
    int nImageInk = 0, nTextInk = 0;
    for (int y = 0; y < 20; y++)
    {
        // Columns 0 to 21 must stay white, as an image would show there; the text is looked for in
        // columns 22 to 59.
        for (int x = 0; x < 22; x++)
            nImageInk += dc.GetPixel(x, y) != RGB(255, 255, 255);
        for (int x = 22; x < 60; x++)
            nTextInk += dc.GetPixel(x, y) != RGB(255, 255, 255);
    }
    dc.SelectObject(pOld);
    EXPECT_EQ(nImageInk, 0);
    EXPECT_GT(nTextInk, 4);
}

}  // namespace
