// CFile, CMemFile and CSharedFile.
#include <gtest/gtest.h>

#include <afx.h>
#include <string>

namespace
{
// Exposes the buffer size of a memory file.
class CProbeMemFile : public CMemFile
{
public:
    using CMemFile::CMemFile;
    // m_nBufferSize is protected in CMemFile. Reading it through a derived class lets tests tell
    // allocated size from GetLength, which counts only the bytes in use.
    SIZE_T BufferSize() const { return m_nBufferSize; }
};

// E is named by the caller and F is deduced. Exceptions of other types pass through and fail the
// test.
template <class E, class F> bool Throws(F f)
{
    try
    {
        f();
    }
    catch (E* e)
    {
        e->Delete();
        return true;
    }
    return false;
}
} // namespace

TEST(CMemFile, GrowsInStepsAndSeeks)
{
    CProbeMemFile file(16);
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.BufferSize(), 16u);
    file.Write("abcdefghij", 10);
    // The buffer grows in steps of 16, so 20 bytes need two steps.
    EXPECT_EQ(file.BufferSize(), 32u);
    EXPECT_EQ(file.GetLength(), 20u);
    EXPECT_EQ(file.GetPosition(), 20u);

    file.SeekToBegin();
    char buf[32] = {};
    EXPECT_EQ(file.Read(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "0123");
    // Two bytes before the end of a 20-byte file is position 18.
    EXPECT_EQ(file.Seek(-2, CFile::end), 18u);
    EXPECT_EQ(file.Read(buf, 10), 2u);  // short read at the end
    EXPECT_EQ(std::string(buf, 2), "ij");
    EXPECT_EQ(file.Read(buf, 10), 0u);
    EXPECT_TRUE(Throws<CFileException>([&] { file.Seek(-1, CFile::begin); }));

    // Writing after a seek past the end fills the gap with zeros.
    file.Seek(24, CFile::begin);
    file.Write("Z", 1);
    EXPECT_EQ(file.GetLength(), 25u);
    file.Seek(20, CFile::begin);
    EXPECT_EQ(file.Read(buf, 5), 5u);
    // The explicit length of 5 keeps the embedded zeros, which would otherwise end the string at
    // once.
    EXPECT_EQ(std::string(buf, 5), std::string("\0\0\0\0Z", 5));

    file.SetLength(5);
    EXPECT_EQ(file.GetLength(), 5u);
    // The last read left the position at 25, so shortening the file must pull it back to the new
    // end.
    EXPECT_EQ(file.GetPosition(), 5u);
    file.SetLength(8);
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buf, 8), 8u);
    // Bytes 5 to 7 once held "567". Extending the file again must show zeros there, not the old
    // data.
    EXPECT_EQ(std::string(buf, 8), std::string("01234\0\0\0", 8));

    EXPECT_EQ(file.SeekToEnd(), 8u);
    // Detach passes the buffer to the caller, who must free it, and leaves the file empty.
    BYTE* p = file.Detach();
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(memcmp(p, "01234", 5), 0);
    free(p);
}

TEST(CMemFile, AttachedBlocks)
{
    // A fixed block is the file's contents and cannot grow.
    BYTE block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    {
        CMemFile file(block, sizeof(block));
        EXPECT_EQ(file.GetLength(), 8u);
        BYTE b[8];
        EXPECT_EQ(file.Read(b, 8), 8u);
        file.SeekToBegin();
        file.Write("xy", 2);
        EXPECT_EQ(block[0], 'x');
        file.Seek(7, CFile::begin);
        // Two bytes at position 7 would need 9, one more than the fixed block holds.
        EXPECT_TRUE(Throws<CMemoryException>([&] { file.Write("12", 2); }));
        EXPECT_EQ(file.Detach(), block);
    }

    // A growable block starts empty and is reallocated as it grows.
    BYTE* pBlock = static_cast<BYTE*>(calloc(1, 20));
    // The nonzero growth step makes the block reallocatable, so it has to come from the heap,
    // unlike the array above.
    CProbeMemFile file(pBlock, 20, 16);
    EXPECT_EQ(file.GetLength(), 0u);
    std::string text(30, 'q');
    file.Write(text.data(), 30);
    // Growth is added to the attached size: 20 + 16 = 36, which is enough for 30 bytes.
    EXPECT_EQ(file.BufferSize(), 36u);
    EXPECT_EQ(file.GetLength(), 30u);
    BYTE* pOut = file.Detach();
    EXPECT_EQ(memcmp(pOut, text.data(), 30), 0);
    // Growth may have moved the block, so the detached pointer is freed and not pBlock.
    free(pOut);

    // Attaching to a file that still has a block is refused.
    CMemFile busy;
    busy.Write("a", 1);
    BYTE other[4];
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { busy.Attach(other, 4); }));
}

TEST(CSharedFile, HandsOverGlobalMemory)
{
    HGLOBAL hMem;
    {
        CSharedFile file(GMEM_MOVEABLE, 4096);
        {
            // The archive buffers its output. Its inner scope ends before the length check, so the
            // destructor has flushed everything to the file.
            CArchive ar(&file, CArchive::store);
            ar << CString("clipboard") << (LONG)42;
        }
        // One length byte, nine characters and a four-byte LONG make 14.
        EXPECT_EQ(file.GetLength(), 14u);
        hMem = file.Detach();
    }
    ASSERT_NE(hMem, nullptr);
    // GlobalSize reports the allocated size, which can be larger than the data written.
    EXPECT_GE(GlobalSize(hMem), 14u);
    {
        CSharedFile file;
        file.SetHandle(hMem, FALSE);
        CArchive ar(&file, CArchive::load);
        CString s;
        LONG n;
        ar >> s >> n;
        EXPECT_STREQ((LPCSTR)s, "clipboard");
        EXPECT_EQ(n, 42);
    }
    // GlobalFree returns NULL on success; the handle must still belong to the test after the file
    // is gone.
    EXPECT_EQ(GlobalFree(hMem), nullptr);
}

TEST(CFile, ArchiveOverADiskFile)
{
    char dir[MAX_PATH], path[MAX_PATH];
    ASSERT_NE(GetTempPathA(sizeof(dir), dir), 0u);
    ASSERT_NE(GetTempFileNameA(dir, "orv", 0, path), 0u);
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        // The 128-byte buffer is far smaller than the data, so both the numbers and the long
        // string have to cross buffer boundaries.
        CArchive ar(&file, CArchive::store, 128);
        for (int i = 0; i < 1000; i++)
            ar << (DWORD)i;
        ar << CString('x', 1000);
    }
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeRead | CFile::shareDenyWrite));
        // 1000 DWORDs take 4000 bytes. A string of 255 or more characters is prefixed by a marker
        // byte and a two-byte length, hence the 3.
        EXPECT_EQ(file.GetLength(), 4000u + 3 + 1000);
        EXPECT_STREQ((LPCSTR)file.GetFileName(), strrchr(path, '\\') + 1);
        CArchive ar(&file, CArchive::load, 128);
        DWORD v = 0;
        for (int i = 0; i < 1000; i++)
        {
            ar >> v;
            ASSERT_EQ(v, (DWORD)i);
        }
        CString s;
        ar >> s;
        EXPECT_EQ(s.GetLength(), 1000);
    }
    // Both scopes have ended, so the file is closed and can be deleted.
    CFile::Remove(path);
    CFileException error;
    CFile missing;
    // Open reports failure through its return value and the error object, whereas Remove below
    // throws.
    EXPECT_FALSE(missing.Open(path, CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_TRUE(Throws<CFileException>([&] { CFile::Remove(path); }));
}
