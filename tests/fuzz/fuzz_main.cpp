// The fuzzer's passes: a short pass of every format that is switched on, and
// the replay of the inputs kept under regress/<format>/.
//
// Environment:
//   ORVISK_FUZZ_FORMATS   comma-separated formats to run (also switched-off
//                         ones); default: every format not in ORVISK_FUZZ_OFF
//   ORVISK_FUZZ_INPUTS    inputs per format (default 300)
//   ORVISK_FUZZ_INPUTS_<format>  inputs of that format (default ORVISK_FUZZ_INPUTS)
//   ORVISK_FUZZ_FIRST     index of the first input (default 0)
//   ORVISK_FUZZ_CURRENT   file that holds each input while it is loaded, and
//                         its index in the same name plus ".index" (a crash
//                         leaves both behind)
//   ORVISK_FUZZ_FINDINGS  folder where inputs that failed a check are saved
//   ORVISK_FUZZ_REGRESS   folder of kept inputs to replay instead of regress/
//   ORVISK_FUZZ_LOAD_BOUND_MS  a load whose thread runs longer (its own time,
//                         not the clock's) fails the check (default 10000)
//   ORVISK_FUZZ_OUTLOOK_PAGES  set: the outlook format also makes records of
//                         0 to 200 pages (slow loads: for long passes)
//   ORVISK_FUZZ_BASE      folder where each format's base record is written
//                         (<format>-base.bin), to make kept inputs from
#include <gtest/gtest.h>

#include <afxole.h>
#include <afxwin.h>

#include <cstdio>
#include <string>

#include "fuzz_harness.h"
#include "gdi_probe.h"
#include "workspace_version.h"

CWinApp g_fuzzApp("OrviskFuzz");

namespace ORVISK_TEST_FILE {

// A crash ends the program at once with a line saying so (the input that
// caused it is in ORVISK_FUZZ_CURRENT), instead of waiting for a debugger.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* pInfo)
{
    // The word at the top of the stack: the return address of a call
    // through a freed or null pointer.
    const void* pTop = NULL;
#ifdef _WIN64
    if (!::IsBadReadPtr((const void*)pInfo->ContextRecord->Rsp, sizeof(void*)))
        pTop = *(const void* const*)pInfo->ContextRecord->Rsp;
#endif
    fprintf(stderr, "fuzz: crash, exception %08lx at %p (top of stack %p)\n",
            (unsigned long)pInfo->ExceptionRecord->ExceptionCode, pInfo->ExceptionRecord->ExceptionAddress, pTop);
    fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

class OleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ::SetUnhandledExceptionFilter(EndOnCrash);
        ASSERT_TRUE(AfxOleInit());
        // Records of the current data version, as an application writes them.
        static orvisk_test::CVersionedWorkspace s_workspace(9, 20);
    }
};

::testing::Environment* const s_pOle = ::testing::AddGlobalTestEnvironment(new OleEnvironment);

std::string Env(const char* pszName, const char* pszDefault = "")
{
    const char* p = getenv(pszName);
    return p != NULL ? p : pszDefault;
}

bool InList(const std::string& strList, const std::string& strName)
{
    return ("," + strList + ",").find("," + strName + ",") != std::string::npos;
}

// Whether this run takes the format: named in ORVISK_FUZZ_FORMATS, or, when
// that is empty, not switched off.
bool Selected(const std::string& strName)
{
    const std::string strFormats = Env("ORVISK_FUZZ_FORMATS");
    if (!strFormats.empty())
        return InList(strFormats, strName);
    return !InList(ORVISK_FUZZ_OFF, strName);
}

bool WriteFile(const std::string& strPath, const void* p, size_t n)
{
    FILE* f = fopen(strPath.c_str(), "wb");
    if (f == NULL)
        return false;
    bool bOk = n == 0 || fwrite(p, 1, n, f) == n;
    return fclose(f) == 0 && bOk;
}

fuzz::Bytes ReadFile(const std::string& strPath)
{
    fuzz::Bytes b;
    FILE* f = fopen(strPath.c_str(), "rb");
    if (f == NULL)
        return b;
    BYTE buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        b.insert(b.end(), buf, buf + n);
    fclose(f);
    return b;
}

// GDI objects over a run of inputs: each input's own check lets a count
// grow that stays as it is when the input loads again (a cache filled
// once), so objects that each of many inputs keeps are counted here. A run
// may gain some objects over its start: caches that fill over a few inputs
// (fonts, brushes of colours, images of a pane state seen first in a later
// input: up to 23 over a dock layout pass of 20,000 inputs).
class CGdiWatch
{
public:
    static const int kGrowthAllowed = 32;
    explicit CGdiWatch(int nStart = -1) : m_nStart(nStart), m_nMost(nStart) {}
    // After an input: a count above the start and every count before is noted.
    void Note(const char* pszFormat, const std::string& strLabel)
    {
        const int nGdi = orvisk_test::CountProcessGdiObjects();
        if (m_nStart < 0)
        {
            m_nStart = m_nMost = nGdi;
            return;
        }
        if (nGdi <= m_nMost)
            return;
        m_nMost = nGdi;
        if (nGdi > m_nStart + kGrowthAllowed)
        {
            printf("fuzz %s: %d GDI objects after input %s (%d at the start)\n", pszFormat, nGdi, strLabel.c_str(),
                   m_nStart);
            if (m_strGrowth.size() < 400)
                m_strGrowth += " " + strLabel;
        }
    }
    std::string Text() const
    {
        return std::to_string(m_nStart) + " at the start, at most " + std::to_string(m_nMost);
    }
    void Report(const char* pszFormat) const
    {
        if (m_nMost > m_nStart + kGrowthAllowed)
            ADD_FAILURE() << pszFormat << ": GDI objects grew from " << m_nStart << " to " << m_nMost
                          << " over the inputs; they grew after inputs" << m_strGrowth;
    }

private:
    int m_nStart, m_nMost;
    std::string m_strGrowth;
};

class Fuzz : public ::testing::TestWithParam<fuzz::FormatInfo>
{
protected:
    void SetUp() override
    {
        if (!Selected(GetParam().name))
            GTEST_SKIP() << GetParam().name << " is not selected (ORVISK_FUZZ_FORMATS, ORVISK_FUZZ_OFF)";
        m_pFormat = GetParam().create();
        ASSERT_TRUE(m_pFormat->SetUp());
        const fuzz::Bytes saved = m_pFormat->Save();
        ASSERT_FALSE(saved.empty());
        // The record of real state loads; saved again, it is the base, which
        // loads back into the same record (two loads let caches that the
        // first one fills settle).
        if (!m_pFormat->Load(saved))
            ADD_FAILURE() << GetParam().name << ": the record of real state is refused";
        m_base = m_pFormat->Save();
        const std::string strBaseDir = Env("ORVISK_FUZZ_BASE");
        if (!strBaseDir.empty())
            WriteFile(strBaseDir + "\\" + GetParam().name + "-base.bin", m_base.data(), m_base.size());
        if (m_base != saved)
            printf("fuzz %s: the first load of real state saves another record (%s)\n", GetParam().name,
                   fuzz::FirstDifference(saved, m_base).c_str());
        for (int i = 0; i < 2 && m_bStable; i++)
        {
            const bool bLoaded = m_pFormat->Load(m_base);
            const fuzz::Bytes again = m_pFormat->Save();
            m_bStable = bLoaded && again == m_base;
            // The inputs still run, checked for crashes, hangs and escaping exceptions.
            EXPECT_TRUE(m_bStable) << GetParam().name << ": the base record does not load back into itself ("
                                   << (bLoaded ? fuzz::FirstDifference(m_base, again) : std::string("refused")) << ")";
        }
    }
    void TearDown() override
    {
        if (m_pFormat)
            m_pFormat->TearDown();
    }

    // Checks one input; a failed check is reported and its input saved.
    void Check(const fuzz::Bytes& input, const std::string& strLabel)
    {
        const std::string strFault = fuzz::CheckInput(*m_pFormat, m_base, input, m_bStable);
        if (strFault.empty())
            return;
        m_nFaults++;
        const std::string strFindings = Env("ORVISK_FUZZ_FINDINGS");
        if (!strFindings.empty())
            WriteFile(strFindings + "\\" + GetParam().name + "-" + strLabel + ".bin", input.data(), input.size());
        if (m_nFaults <= 20)
            ADD_FAILURE() << GetParam().name << " input " << strLabel << ": " << strFault;
    }

    std::unique_ptr<fuzz::CFormat> m_pFormat;
    fuzz::Bytes m_base;
    bool m_bStable = true;  // the base record loads back into itself
    int m_nFaults = 0;
};

TEST_P(Fuzz, Pass)
{
    // A format's own count (ORVISK_FUZZ_INPUTS_<format>) goes before the common one.
    const std::string strCommon = Env("ORVISK_FUZZ_INPUTS", "300");
    const unsigned long nInputs =
        strtoul(Env(("ORVISK_FUZZ_INPUTS_" + std::string(GetParam().name)).c_str(), strCommon.c_str()).c_str(), NULL, 10);
    const unsigned long nFirst = strtoul(Env("ORVISK_FUZZ_FIRST", "0").c_str(), NULL, 10);
    const std::string strCurrent = Env("ORVISK_FUZZ_CURRENT");
    const DWORD dwStart = ::GetTickCount();
    // Counted from the first input on: the pass's inputs may be any.
    CGdiWatch gdi;
    int nWindowsFirst = -1;
    unsigned long nSlowest = nFirst;
    fuzz::ResetSlowestLoad();
    for (unsigned long i = nFirst; i < nFirst + nInputs; i++)
    {
        const fuzz::Bytes input = fuzz::MutatedInput(GetParam().name, m_base, i, m_pFormat.get());
        if (!strCurrent.empty())
        {
            const std::string strIndex = std::to_string(i);
            WriteFile(strCurrent, input.data(), input.size());
            WriteFile(strCurrent + ".index", strIndex.data(), strIndex.size());
        }
        const DWORD dwSlowest = fuzz::SlowestLoadMs();
        Check(input, std::to_string(i));
        if (fuzz::SlowestLoadMs() > dwSlowest)
            nSlowest = i;
        gdi.Note(GetParam().name, std::to_string(i));
        if (nWindowsFirst < 0)
            nWindowsFirst = fuzz::ThreadWindows();
    }
    gdi.Report(GetParam().name);
    printf("fuzz %s: slowest load %lu ms (input %lu); windows %d after the first input, %d after the last; GDI "
           "objects %s\n",
           GetParam().name, (unsigned long)fuzz::SlowestLoadMs(), nSlowest, nWindowsFirst, fuzz::ThreadWindows(),
           gdi.Text().c_str());
    if (!strCurrent.empty())
    {
        remove(strCurrent.c_str());
        remove((strCurrent + ".index").c_str());
    }
    printf("fuzz %s: inputs %lu..%lu, %d failed a check, %lu ms\n", GetParam().name, nFirst, nFirst + nInputs - 1,
           m_nFaults, (unsigned long)(::GetTickCount() - dwStart));
}

// Every input kept for the format loads without a fault.
TEST_P(Fuzz, Regressions)
{
    const std::string strDir = Env("ORVISK_FUZZ_REGRESS", ORVISK_FUZZ_REGRESS_DIR) + "\\" + GetParam().name;
    WIN32_FIND_DATAA fd;
    HANDLE hFind = ::FindFirstFileA((strDir + "\\*.bin").c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    int nFiles = 0;
    // Counted from before the first: a kept input may be the one that keeps objects.
    CGdiWatch gdi(orvisk_test::CountProcessGdiObjects());
    do
    {
        Check(ReadFile(strDir + "\\" + fd.cFileName), fd.cFileName);
        gdi.Note(GetParam().name, fd.cFileName);
        nFiles++;
    } while (::FindNextFileA(hFind, &fd));
    ::FindClose(hFind);
    gdi.Report(GetParam().name);
    printf("fuzz %s: %d kept inputs replayed\n", GetParam().name, nFiles);
}

INSTANTIATE_TEST_SUITE_P(Formats, Fuzz, ::testing::ValuesIn(fuzz::AllFormats()),
                         [](const ::testing::TestParamInfo<fuzz::FormatInfo>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
