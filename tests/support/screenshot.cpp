/*
 * Copies pixels from the screen or another DC into an Image and encodes images as PNG without a
 * compression library. Every capture goes through CaptureDC, whose top-down pixels WritePng turns
 * into RGB rows, packs into an uncompressed zlib stream and frames as checksummed chunks. A failed
 * capture is an empty Image, which WritePng refuses, so SaveWindowPng then returns an empty path.
 */
#include "screenshot.h"

#include <cstdio>
#include <cstdlib>

namespace orvisk_test {

COLORREF Image::ColorAt(int x, int y) const
{
    // The image keeps red in the high byte and COLORREF in the low one: 0x00112233 becomes
    // 0x00332211.
    uint32_t p = At(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

Image CaptureDC(HDC hdc, int x, int y, int width, int height)
{
    Image image;
    if (width <= 0 || height <= 0)
        return image;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so row 0 in memory is the top row, as Image::At
    // expects.
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib)
        return image;
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, width, height, hdc, x, y, SRCCOPY);
    // GDI may batch the BitBlt; it must be finished before the bits are read directly through the
    // pointer.
    GdiFlush();
    image.width = width;
    image.height = height;
    const uint32_t* src = static_cast<const uint32_t*>(bits);
    image.pixels.assign(src, src + size_t(width) * height);
    // The top byte carries no colour; clearing it lets pixels be compared as whole numbers.
    for (auto& p : image.pixels)
        p &= 0x00FFFFFF;
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
    return image;
}

Image CaptureWindow(HWND hwnd)
{
    RECT rc;
    if (!GetWindowRect(hwnd, &rc))
        return Image();
    // Without RDW_INVALIDATE this paints only what is already pending.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    // Wine draws into an off-screen copy of each top-level window and puts it
    // on the screen when the thread finds its queue idle. A filter that no
    // message matches leaves the queue as it is.
    MSG msg;
    PeekMessage(&msg, reinterpret_cast<HWND>(-1), WM_NULL + 0x7FFF, WM_NULL + 0x7FFF, PM_NOREMOVE);
    HDC screen = GetDC(nullptr);
    Image image = CaptureDC(screen, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    ReleaseDC(nullptr, screen);
    return image;
}

namespace {

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0)
{
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    // Inverting at both ends lets the result of one call be passed as crc to continue over more
    // data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBE32(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutBE32(out, uint32_t(data.size()));
    // Taken after the length is written, because a chunk's CRC covers its type and data but not
    // its length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBE32(out, Crc32(&out[start], out.size() - start));
}

// zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> ZlibStore(const std::vector<uint8_t>& raw)
{
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // Runs at least once, so empty input still gets the final block that ends a deflate stream.
    do {
        size_t n = raw.size() - pos;
        if (n > 65535)
            n = 65535;
        bool last = pos + n == raw.size();
        // The final-block flag, then the length and its complement, low byte first. 70000 bytes
        // make blocks of 65535 and 4465 bytes; the second starts 01 71 11 8E EE.
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes, stored high byte first, unlike the block lengths.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBE32(z, (b << 16) | a);
    return z;
}

}  // namespace

bool WritePng(const Image& image, const std::string& path)
{
    if (image.width <= 0 || image.height <= 0)
        return false;
    std::vector<uint8_t> raw;
    raw.reserve(size_t(image.height) * (1 + size_t(image.width) * 3));
    for (int y = 0; y < image.height; ++y) {
        // Each row starts with its filter type, 0 for none, so a row 2 pixels wide takes 7 bytes.
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.At(x, y);
            raw.push_back(uint8_t(p >> 16));
            raw.push_back(uint8_t(p >> 8));
            raw.push_back(uint8_t(p));
        }
    }
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    PutBE32(header, uint32_t(image.width));
    PutBE32(header, uint32_t(image.height));
    // Eight bits per channel, colour type 2 (RGB), then the standard compression and filter
    // methods and no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", ZlibStore(raw));
    PutChunk(png, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first so that the file is closed even after a short write; it can also report a
    // failure to flush buffered data.
    return std::fclose(f) == 0 && ok;
}

std::string OutputDir()
{
    const char* dir = std::getenv("ORVISK_TEST_OUTPUT");
    if (!dir || !*dir)
        return ".";
    // The result is ignored since the directory may already exist. Only the last level of the path
    // is created.
    CreateDirectoryA(dir, nullptr);
    return dir;
}

std::string SaveWindowPng(HWND hwnd, const std::string& name)
{
    std::string path = OutputDir() + "\\" + name + ".png";
    return WritePng(CaptureWindow(hwnd), path) ? path : std::string();
}

bool WriteScreenPng(const std::string& path)
{
    HDC hdc = GetDC(nullptr);
    Image image = CaptureDC(hdc, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    ReleaseDC(nullptr, hdc);
    return WritePng(image, path);
}

}  // namespace orvisk_test
