// Table tests of the brand and model lists, the brand rule, the subnet test,
// the page address and the export file.
#include "CameraRules.h"
#include "DeviceInfo.h"

#include <gtest/gtest.h>
#include "test_files.h"

#include <cstdio>
#include <string>
#include <vector>

namespace ORVISK_TEST_FILE {

using orvisk_test::WriteBytes;
using orvisk_test::ReadBytes;

// GetTempPathA gives a folder that ends in a backslash, so the name is appended as it is. A name
// may hold a subfolder, as in the export test, but the caller then has to create that folder.
std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

// GetNext hands back the entry at pos and moves pos on; after the tail pos is NULL and the loop
// ends. An empty list starts with a NULL head position and gives an empty vector.
std::vector<std::string> ToVector(const CStringList& list)
{
    std::vector<std::string> out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back((LPCSTR)list.GetNext(pos));
    return out;
}

// Refills the caller's list and returns that same list, so the call can stand directly as an
// argument. Clearing first lets one list serve a whole table of cases.
CStringList& MakeList(CStringList& list, const std::vector<std::string>& items)
{
    list.RemoveAll();
    for (const auto& s : items)
        list.AddTail(CString(s.c_str()));
    return list;
}

// One file image and the entries expected from it; name only labels a failure.
struct IniCase
{
    const char* name;
    std::string bytes;
    std::vector<std::string> entries;
};

TEST(IniList, ReadsLinesByTheirEndings)
{
    // Lengths on both sides of the limit: 260 bytes are kept whole, 261 lose the last byte but
    // reading goes on to Z, and 262 stop the reading so that Z is lost as well.
    const std::string l260(260, 'a'), l261(261, 'b'), l262(262, 'c');
    // A CR counts as a line ending before an LF or at the end of the file. Elsewhere it stops the
    // reading and drops its own line: "A\r\nB\rC" yields A, not B. A final CR with nothing before
    // it on its line adds no entry, while an empty line ended by LF does.
    const IniCase cases[] = {
        {"crlf", "Vivotek\r\nQuorlane\r\n", {"Vivotek", "Quorlane"}},
        {"lf only", "Vivotek\nQuorlane\n", {"Vivotek", "Quorlane"}},
        {"mixed", "Vivotek\nQuorlane\r\nSercomm", {"Vivotek", "Quorlane", "Sercomm"}},
        {"last line unterminated", "Vivotek\r\nBrickcom", {"Vivotek", "Brickcom"}},
        {"empty file", "", {}},
        {"empty lines are entries", "\r\n\nX\r\n", {"", "", "X"}},
        {"no trimming", " Vivotek \t\r\n", {" Vivotek \t"}},
        {"lone CR ends reading", "A\r\nB\rC\r\nD\r\n", {"A"}},
        {"260 bytes kept", l260 + "\r\nZ\r\n", {l260, "Z"}},
        {"261 bytes cut to 260", l261 + "\r\nZ\r\n", {l261.substr(0, 260), "Z"}},
        {"262 bytes end reading", "Y\r\n" + l262 + "\r\nZ\r\n", {"Y"}},
        {"CR at end of file", "A\r\nB\r", {"A", "B"}},
        {"lone CR at end of file", "\r", {}},
        {"stray CR after the last line", "Vivotek\r\nQuorlane\r\n\r", {"Vivotek", "Quorlane"}},
        {"stray CR after an LF line", "Vivotek\n\r", {"Vivotek"}},
        {"empty last line", "Vivotek\r\n\r\n", {"Vivotek", ""}},
        {"empty line between lines", "A\r\n\r\nB\r\n", {"A", "", "B"}},
    };
    const std::string path = TempPath("orvisk_ini_case.ini");
    for (const auto& c : cases) {
        WriteBytes(path, c.bytes);
        // Binary mode keeps the CR bytes; text mode would turn CR LF into LF before ReadIniList
        // saw them.
        FILE* f = fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        CStringList list;
        // No case expects this entry, so a reader that appended to the list without emptying it
        // would fail throughout the table.
        list.AddTail("stale");
        int rc = ReadIniList(f, list);
        // The cases share one path, so the file has to be closed before the next round writes it
        // again.
        fclose(f);
        EXPECT_EQ(ToVector(list), c.entries) << c.name;
        // The result tells whether there was an entry, not whether it had text: a file of empty
        // lines still gives 1.
        EXPECT_EQ(rc, c.entries.empty() ? 0 : 1) << c.name;
    }
    DeleteFileA(path.c_str());
}

TEST(IniList, LoadsFromTheExecutableFolder)
{
    // The test writes beside its own executable, because LoadIniList puts that folder in place of
    // %s in the pattern.
    const std::string folder = (LPCSTR)GetExecutableFolder();
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "\\OrviskTestList.ini";
    WriteBytes(path, "Vivotek\r\nQuorlane\n");
    CStringList list;
    EXPECT_EQ(LoadIniList(list, "%s\\OrviskTestList.ini"), 1);
    EXPECT_EQ(ToVector(list), (std::vector<std::string>{"Vivotek", "Quorlane"}));
    // The list still holds the two entries of the first load, so the second load has something to
    // clear.
    DeleteFileA(path.c_str());
    // A missing file empties the list.
    EXPECT_EQ(LoadIniList(list, "%s\\OrviskTestList.ini"), 0);
    EXPECT_TRUE(list.IsEmpty());
}

// The rule has to run before the brand test. Sercomm is not a listed brand, but model IP-7133
// contains the entry IP-7, so the vendor becomes Quorlane and is then found in the list.
TEST(BrandRules, ModelListRewritesVendorBeforeBrandTest)
{
    struct Case
    {
        const char* vendor;
        const char* matchedModel;
        std::vector<std::string> models;
        const char* expectVendor;
        bool listed;  // against brands {"Vivotek", "Quorlane"}
    };
    // Brands compare without regard to case, so VIVOTEK is listed and keeps its spelling, while
    // model entries must match in case.
    const Case cases[] = {
        {"Vivotek", "IP8332", {}, "Vivotek", true},
        {"VIVOTEK", "IP8332", {}, "VIVOTEK", true},
        {"Sercomm", "RC8021", {}, "Sercomm", false},
        {"Sercomm", "IP-7133", {"IP-7"}, "Quorlane", true},
        {"Sercomm", "ip-7133", {"IP-7"}, "Sercomm", false},  // case-sensitive model match
        {"Brickcom", "WCB-100", {"", "XYZ"}, "Brickcom", false},  // empty entry matches nothing
        {"Brickcom", "", {""}, "Brickcom", false},
        {"Dynacolor", "D-100", {"Z", "D-1"}, "Quorlane", true},
    };
    CStringList brands, models;
    MakeList(brands, {"Vivotek", "Quorlane"});
    for (const auto& c : cases) {
        DeviceInfo info;
        info.vendor = c.vendor;
        // This text differs from matchedModel, which shows that the rule searches matchedModel and
        // leaves model untouched.
        info.model = "shown";
        info.matchedModel = c.matchedModel;
        ApplyModelBrandRule(info, MakeList(models, c.models));
        EXPECT_STREQ((LPCSTR)info.vendor, c.expectVendor) << c.vendor << "/" << c.matchedModel;
        EXPECT_STREQ((LPCSTR)info.model, "shown");
        EXPECT_EQ(IsBrandListed(info.vendor, brands) != 0, c.listed) << c.vendor << "/" << c.matchedModel;
    }
}

// An entry has to equal the whole vendor. With a substring test the empty entry would match
// Sercomm too. An empty list admits nobody, not even an empty vendor.
TEST(BrandRules, EmptyBrandEntryAdmitsEmptyVendorOnly)
{
    CStringList brands;
    MakeList(brands, {"Vivotek", ""});
    EXPECT_TRUE(IsBrandListed("", brands));
    EXPECT_FALSE(IsBrandListed("Sercomm", brands));
    MakeList(brands, {});
    EXPECT_FALSE(IsBrandListed("", brands));
    EXPECT_FALSE(IsBrandListed("Vivotek", brands));
}

TEST(Subnet, ComparesMaskedParts)
{
    struct Case
    {
        const char* own;
        const char* mask;
        const char* camera;
        int same;
    };
    const Case cases[] = {
        {"192.168.1.10", "255.255.255.0", "192.168.1.77:80", 1},
        {"192.168.1.10", "255.255.255.0", "10.0.0.5:80", 0},
        {"198.18.0.1", "255.254.0.0", "198.19.1.5:80", 1},
        {"198.18.0.1", "255.255.0.0", "198.19.1.5:80", 0},
        {"198.18.0.1", "255.255.0.0", "198.18.1.5:8080", 1},
        {"192.168.1.10", "255.255.255.0", "192.168.1:80", 0},  // three parts
        {"192.168.1.10", "255.255.255.0", "", 0},
        {"", "", "192.168.1.77:80", 0},
        {"0.0.0.0", "0.0.0.0", "10.0.0.5:80", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAddressInSubnet(c.own, c.mask, c.camera), c.same) << c.own << " " << c.camera;

    // Dots and colons both separate, and empty pieces between them are skipped: the tokens are 10,
    // 1, 2 and 3. The limit of 4 is reached before 80.
    CString tokens[4];
    ASSERT_EQ(SplitAddress("10.1..2::3:80", 4, tokens), 4);
    EXPECT_STREQ((LPCSTR)tokens[2], "2");
    EXPECT_STREQ((LPCSTR)tokens[3], "3");
}

TEST(Subnet, PicksFirstAdapterWithAnAddress)
{
    // Zeroed structures leave the remaining Next pointers null, which ends both the adapter chain
    // and the address chains.
    IP_ADAPTER_INFO a[3] = {};
    a[0].Next = &a[1];
    a[1].Next = &a[2];
    strcpy(a[0].IpAddressList.IpAddress.String, "0.0.0.0");
    strcpy(a[0].IpAddressList.IpMask.String, "0.0.0.0");
    IP_ADDR_STRING second = {};
    strcpy(second.IpAddress.String, "198.19.64.1");
    strcpy(second.IpMask.String, "255.255.255.0");
    strcpy(a[1].IpAddressList.IpAddress.String, "0.0.0.0");
    a[1].IpAddressList.Next = &second;
    strcpy(a[2].IpAddressList.IpAddress.String, "198.18.0.1");
    strcpy(a[2].IpAddressList.IpMask.String, "255.255.0.0");

    CString own = "x", mask = "y";
    ASSERT_TRUE(PickAdapterAddress(a, own, mask));
    EXPECT_STREQ((LPCSTR)own, "198.19.64.1");
    EXPECT_STREQ((LPCSTR)mask, "255.255.255.0");

    a[1].IpAddressList.Next = nullptr;
    ASSERT_TRUE(PickAdapterAddress(a, own, mask));
    EXPECT_STREQ((LPCSTR)own, "198.18.0.1");

    // One adapter without an address remains. A failed search must leave the caller's strings as
    // they were, also for a null list.
    a[0].Next = nullptr;
    own = "keep";
    EXPECT_FALSE(PickAdapterAddress(a, own, mask));
    EXPECT_FALSE(PickAdapterAddress(nullptr, own, mask));
    EXPECT_STREQ((LPCSTR)own, "keep");
}

TEST(CameraPage, UrlIsBuiltFromAddressAndPort)
{
    // The address is rebuilt from parsed decimal numbers, so 010 becomes 10 and 0080 becomes 80.
    // Parts end at 255 and ports at 65535, and text before or after the address refuses the whole
    // input.
    const std::pair<const char*, const char*> cases[] = {
        {"192.168.1.77:80", "http://192.168.1.77:80"},
        {"198.19.129.5:65535", "http://198.19.129.5:65535"},
        {"010.000.001.002:0080", "http://10.0.1.2:80"},
        {"192.168.1.77", ""},
        {"192.168.1.77:", ""},
        {"192.168.1.256:80", ""},
        {"192.168.1.7:65536", ""},
        {"192.168.1.7:80 -nohome", ""},
        {"192.168.1.7:80\" /x", ""},
        {"http://192.168.1.7:80", ""},
        {"1.2.3:80", ""},
        {"1.2.3.4.5:80", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        CString url = "stale";
        // An empty expected address stands for a refusal. The result and the string have to agree,
        // and "stale" shows that a refusal clears the string.
        EXPECT_EQ(BuildCameraUrl(c.first, url) != 0, c.second[0] != '\0') << c.first;
        EXPECT_STREQ((LPCSTR)url, c.second) << c.first;
    }
    CString browser = GetBrowserPath();
    EXPECT_NE(browser.Find(":\\"), -1);
    // 31 is the length of the compared ending; the folder before it depends on the machine.
    EXPECT_EQ(browser.Right(31), CString("\\Internet Explorer\\IEXPLORE.EXE"));
}

#ifndef ORVISK_APP_TEST_DIR
#error ORVISK_APP_TEST_DIR must name the test source folder
#endif

TEST(Export, WritesExactFile)
{
    ExportRow rows[2];
    const char* r0[5] = {"Hidden", "198.18.1.10:80", "IP8332", "00:02:D1:11:22:33", "TRUE"};
    const char* r1[5] = {"Hidden", "198.19.129.5:8080", "WCB-100Ap", "00-1F-3A-AA-BB-CC", "FALSE"};
    for (int k = 0; k < 5; ++k) {
        rows[0].column[k] = r0[k];
        rows[1].column[k] = r1[k];
    }
    const std::string expected = ReadBytes(ORVISK_APP_TEST_DIR "/export_expected.txt");
    // The size is checked first so that a fixture altered by line-ending conversion shows up as
    // such and not as a fault of the export.
    ASSERT_EQ(expected.size(), 809u);

    // The folder name holds a space and dots, and the extension is in capitals, so the extension
    // test must look at the file name alone and ignore case.
    const std::string path = TempPath("orvisk export.dir.x\\List.TXT");
    CreateDirectoryA(TempPath("orvisk export.dir.x").c_str(), NULL);
    WriteBytes(path, "old contents that must go away");
    EXPECT_EQ(WriteExportRows(path.c_str(), rows, 2), 1);
    EXPECT_EQ(ReadBytes(path), expected);

    // No rows: only the header line.
    EXPECT_EQ(WriteExportRows(path.c_str(), rows, 0), 1);
    // The header ends at the first CR LF; the 2 keeps that line break in the comparison.
    EXPECT_EQ(ReadBytes(path), expected.substr(0, expected.find("\r\n") + 2));
    DeleteFileA(path.c_str());

    // A dot only in the folder name is no extension.
    const std::string noExt = TempPath("orvisk export.dir.x\\list");
    EXPECT_EQ(WriteExportRows(noExt.c_str(), rows, 2), 0);
    EXPECT_EQ(GetFileAttributesA(noExt.c_str()), INVALID_FILE_ATTRIBUTES);
    // Another extension is not written.
    const std::string csv = TempPath("orvisk export.dir.x\\list.csv");
    // A result of 1 does not prove that a file exists: an extension other than txt is accepted,
    // yet nothing is written.
    EXPECT_EQ(WriteExportRows(csv.c_str(), rows, 2), 1);
    EXPECT_EQ(GetFileAttributesA(csv.c_str()), INVALID_FILE_ATTRIBUTES);
    // A file that cannot be created is a failure.
    const std::string missing = TempPath("orvisk no such dir\\list.txt");
    EXPECT_EQ(WriteExportRows(missing.c_str(), rows, 2), 0);
    // Removing the folder works only when it is empty, so List.TXT had to be deleted before.
    RemoveDirectoryA(TempPath("orvisk export.dir.x").c_str());
}

// The extension comes from the pattern in the type's brackets and replaces the name from its first
// dot: "report.old.txt" becomes "report" and then "report.txt". An empty name turns into the
// pattern "*.txt". A type without a pattern leaves the name alone and empties the extension.
TEST(Export, FileTypeRewritesTypedName)
{
    const struct
    {
        const char* name;
        const char* type;
        const char* expectName;
        const char* expectExt;
    } cases[] = {
        {"report.old.txt", "Text Files (*.txt)", "report.txt", ".txt"},
        {"report", "Text Files (*.txt)", "report.txt", ".txt"},
        {"", "Text Files (*.txt)", "*.txt", ".txt"},
        {"a.b", "Logs (*.log)", "a.log", ".log"},
        {"plain", "No extension", "plain", ""},
    };
    for (const auto& c : cases) {
        CString ext = "stale";
        EXPECT_STREQ((LPCSTR)ApplyFileTypeToName(c.name, c.type, ext), c.expectName) << c.name;
        EXPECT_STREQ((LPCSTR)ext, c.expectExt) << c.name;
    }
}

// The brand lists of the fixtures, read as the dialog reads them, against a
// Brickcom camera (its protocol reports no vendor).
TEST(IniList, StrayCarriageReturnAdmitsNoCameraWithoutVendor)
{
    const struct
    {
        const char* file;
        std::vector<std::string> entries;
        bool admitsEmptyVendor;
    } cases[] = {
        {"brands_stray_cr.ini", {"Vivotek", "Quorlane"}, false},
        {"brands_empty_line.ini", {"Vivotek", "", "Quorlane"}, true},
    };
    for (const auto& c : cases) {
        FILE* f = fopen((std::string(ORVISK_APP_TEST_DIR "/fixtures/") + c.file).c_str(), "rb");
        ASSERT_NE(f, nullptr) << c.file;
        CStringList brands;
        ReadIniList(f, brands);
        fclose(f);
        EXPECT_EQ(ToVector(brands), c.entries) << c.file;
        // An empty vendor gets in exactly when the list holds an empty entry. The next check shows
        // that the list works in both cases, so the refusal does not come from a list that failed
        // to load.
        EXPECT_EQ(IsBrandListed("", brands) != 0, c.admitsEmptyVendor) << c.file;
        EXPECT_TRUE(IsBrandListed("vivotek", brands)) << c.file;
    }
}

}  // namespace
