// What the main dialog does with each found camera, as plain functions: the
// brand and model lists, the brand rule, the subnet test, the address of a
// camera's page and the export file.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <winsock2.h>
#include <iphlpapi.h>
#include <cstdio>

struct DeviceInfo;

enum { INI_LINE_BUFFER = 264, INI_LINE_MAX = 261 };

// Reads one line of a brand or model list into buffer (INI_LINE_BUFFER
// characters, NUL-terminated). A line ends with CR LF, with LF alone, or, when
// it has at least one byte, with a CR at the end of the file or with the end
// of the file: an empty line is an entry only where a whole line end closes
// it, never from a stray CR at the end of the file. Returns 1 for a line, 0
// at the end of the file (a lone CR there included) or for a malformed line
// (a CR followed by anything but LF, or more than INI_LINE_MAX bytes), which
// ends the reading of the file.
int ReadIniLine(FILE* file, char* buffer);

// Empties list and appends every line ReadIniLine yields. Returns 1 when
// the list is not empty.
int ReadIniList(FILE* file, CStringList& list);

// The folder of the running executable, without the last backslash; empty
// when it cannot be found.
CString GetExecutableFolder();

// Empties list and reads the file named by fileNameFormat ("%s\\Name.ini")
// formatted with the executable's folder. Returns 1 when the list is not
// empty; a file that cannot be opened leaves it empty.
int LoadIniList(CStringList& list, LPCSTR fileNameFormat);

// The maker's brand that the model list assigns.
#define MODEL_RULE_BRAND "Quorlane"

// Rewrites the record's vendor to MODEL_RULE_BRAND when its matched model
// contains (case-sensitive) a non-empty entry of the model list.
void ApplyModelBrandRule(DeviceInfo& info, const CStringList& models);

// TRUE when vendor equals an entry of the brand list, ignoring case. An
// empty entry admits an empty vendor.
BOOL IsBrandListed(const CString& vendor, const CStringList& brands);

// Splits text at '.' and ':' into at most count tokens; returns how many
// were found.
int SplitAddress(const CString& text, int count, CString* tokens);

// 1 when (mask AND own) equals (mask AND camera) in all four parts, else 0.
int IsSameSubnet(const CString* mask, const CString* own, const CString* camera);

// The subnet test of one camera address text ("a.b.c.d:port"): 1 when it
// lies in own's subnet under mask. Any text without four parts gives 0.
int IsAddressInSubnet(const CString& own, const CString& mask, const CString& cameraAddress);

// From an adapter list as GetAdaptersInfo returns it: the first address that
// is not 0.0.0.0, in adapter order, and its mask. FALSE when there is none.
BOOL PickAdapterAddress(const IP_ADAPTER_INFO* adapters, CString& own, CString& mask);

// Queries the adapters and picks the address as above; FALSE (outputs
// unchanged) when the query fails or no adapter has an address.
BOOL GetFirstAdapterAddress(CString& own, CString& mask);

// Parses "a.b.c.d:port" (decimal parts 0..255, port 0..65535, nothing else)
// and builds "http://a.b.c.d:port" from the numbers. FALSE, url empty, for
// any other text.
BOOL BuildCameraUrl(const CString& address, CString& url);

// Internet Explorer under the Program Files folder.
CString GetBrowserPath();

// One row of the export: the texts of list columns 0, 1, 2, 3 and 5.
struct ExportRow
{
    CString column[5];
};

// The header line and one row line, each ended by "\n" (the file is
// written in text mode, so every line ends with CR LF on disk).
CString FormatExportHeader();
CString FormatExportRow(const ExportRow& row);

// Writes the export file. 0 when the file name has no extension or the file
// cannot be created; 1 without writing when the extension is not ".txt"
// (any case); 1 after writing the header and the rows.
int WriteExportRows(LPCSTR path, const ExportRow* rows, int count);

// The save dialog's file type change: ext is the type text from its first
// '.' up to the next ')' (".txt" from "Text Files (*.txt)"). An empty name
// becomes "*" + ext; a name with a '.' is cut before its first '.' and gets
// ext; any other name gets ext appended. Returns the new name.
CString ApplyFileTypeToName(const CString& name, const CString& typeText, CString& ext);
