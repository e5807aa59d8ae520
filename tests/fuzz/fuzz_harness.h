// The fuzzer of the toolkit's saved formats: each format starts from a valid
// record that real state saved, loads mutated copies of it and checks after
// every input that the load ended in time, that a refused load left the live
// state, the heap objects, windows and GDI objects as they were, and that an
// accepted record loads again into the same record and the same counts.
#pragma once
#include <afx.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "registry_tree.h"

namespace fuzz {

using Bytes = std::vector<BYTE>;

// Deterministic generator (xorshift64*).
struct Rng
{
    unsigned long long s;
    explicit Rng(unsigned long long seed) : s(seed ? seed : 0x9E3779B97F4A7C15ULL) {}
    unsigned long long Next()
    {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 2685821657736338717ULL;
    }
    // lo..hi inclusive.
    int Range(int lo, int hi) { return lo + (int)(Next() % (unsigned long long)(hi - lo + 1)); }
};

// One saved format: it builds real state, saves it as a record and loads a
// record into it.
class CFormat
{
public:
    virtual ~CFormat() {}
    // Builds the live state the records are saved from; false when it can't.
    virtual bool SetUp() = 0;
    // Ends everything SetUp made.
    virtual void TearDown() = 0;
    // The live state as a record.
    virtual Bytes Save() = 0;
    // Loads a record into the live state; true when it was accepted.
    virtual bool Load(const Bytes& record) = 0;
    // True for state that is only read when its window starts, into a
    // window without it: each load starts from nothing, and after a refused
    // one the base record is loaded again before the counts are compared.
    virtual bool LoadsFromNothing() const { return false; }
    // A mutation that knows the record's fields (sizes, styles, counts);
    // false when it changed nothing. Formats without one answer false.
    // True for state whose loads make no top-level window of their own
    // (a control of a bar, a page of a pane): a load that leaves more
    // top-level windows than there were before it fails the check.
    virtual bool MakesNoTopLevelWindow() const { return false; }
    // What the live state holds after an accepted load that no record may
    // make (a control wider than a bar shows, one not a child of its bar);
    // empty when all is well.
    virtual std::string CheckLoaded() { return std::string(); }
    virtual bool HasOwnMutation() const { return false; }
    // True for a format whose inputs take its own mutation only.
    virtual bool OwnMutationOnly() const { return false; }
    virtual bool MutateOwn(Rng& rng, Bytes& record)
    {
        (void)rng;
        (void)record;
        return false;
    }
};

struct FormatInfo
{
    const char* name;
    std::function<std::unique_ptr<CFormat>()> create;
};

// Every format, in a fixed order.
const std::vector<FormatInfo>& AllFormats();

// Live heap blocks of the program (its operator new and delete are counted).
long LiveHeapBlocks();

// The longest load since the last reset, in ms (every load of CheckInput).
DWORD SlowestLoadMs();
void ResetSlowestLoad();

// Windows of this thread, top-level ones and their descendants.
int ThreadWindows();


// Input number nIndex of a format: the base record with 1 to 3 mutations,
// the same for the same format name, base and index. A format with a
// mutation of its own (pFormat) takes it for about a fifth of the mutations.
Bytes MutatedInput(const char* pszFormat, const Bytes& base, unsigned long nIndex, CFormat* pFormat = NULL);

// Sets a 32-bit value at a place of the record (as much of it as fits).
void PutDword(Bytes& b, size_t at, DWORD dw);
// The places of a 32-bit value in a record.
std::vector<size_t> FindDword(const Bytes& b, DWORD dw);

// Checks of one input; empty when all held, else what failed. Without
// bCompare (a format whose own record does not load back into the same
// record) only the end of the load in time and escaping exceptions are
// checked, and a crash ends the program.
std::string CheckInput(CFormat& format, const Bytes& base, const Bytes& input, bool bCompare = true);

// Where two records first differ, for a failure message.
std::string FirstDifference(const Bytes& a, const Bytes& b);

// A binary value of a key under HKEY_CURRENT_USER (empty when missing).
Bytes ReadRegistryValue(const CString& strKey, LPCTSTR lpszValue);
// Writes a binary value, creating the key.
bool WriteRegistryValue(const CString& strKey, LPCTSTR lpszValue, const Bytes& b);

using orvisk_test::ReadRegistryTree;
using orvisk_test::RegistryTree;
using orvisk_test::RegistryValue;
using orvisk_test::WriteRegistryTree;

// Record image of what fnStore writes through a storing archive.
Bytes StoreImage(const std::function<void(CArchive&)>& fnStore);

// Runs fnLoad over a loading archive of the bytes; false when it threw.
bool LoadImage(const Bytes& bytes, const std::function<void(CArchive&)>& fnLoad);

}  // namespace fuzz
