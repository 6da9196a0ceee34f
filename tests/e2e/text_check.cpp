// SPDX-License-Identifier: MIT
// Loads MorrowlinText.dll by its full path, as the program will, and reads
// known lines of text that GDI draws into a DIB section like a screen's.
//
//   text_check.exe DLL LINES [PICTURE.bmp]
//
// DLL is the DLL's full path, with the folders tessdata and tessdata-damaged
// (eng.traineddata cut short) beside it. The recognised lines go to LINES, one a
// line in UTF-8, for the scenario to compare; the picture is kept as
// PICTURE.bmp when named. Every failure the DLL must report, not crash on,
// is tried first. Prints the times of making the engine and of reading the
// picture. Exit code 0 when every check holds.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "core/text_engine_abi.h"
#include "platform/win32/dib_canvas.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace {

using morrowlin::win32::DibCanvas;

// The canvas size, which is also the bound InsidePicture checks boxes against and the size written
// into the saved bitmap's headers.
constexpr int kWidth = 1000;
constexpr int kHeight = 600;
constexpr wchar_t kFontFace[] = L"WenQuanYi Micro Hei";

// pixelHeight goes to CreateFontW negated, which asks for that character height in pixels rather
// than a cell height.
struct Text {
    const wchar_t* text;
    int x;
    int y;
    int pixelHeight;
};

// The lines the scenario looks for, at 24 px, and below them text as a
// screen shows it (a window's menu, a list, a status line), which is read
// for the time it takes, not compared.
const Text kTexts[] = {
    {L"截图工具 Screen 2026", 40, 30, 24},
    {L"文字识别测试", 40, 80, 24},
    {L"Hello World 123", 40, 130, 24},
    {L"文件  编辑  查看  帮助", 40, 260, 16},
    {L"名称                修改日期              大小", 40, 300, 16},
    {L"截图_20261213_214700.png     2026/12/13 21:47     148 KB", 40, 330, 16},
    {L"使用说明.txt                 2026/12/01 09:05       6 KB", 40, 360, 16},
    {L"config.ini                   2026/11/30 18:22       2 KB", 40, 390, 16},
    {L"已选择 1 个项目  共 3 个项目", 40, 540, 16},
};

class Timer {
public:
    Timer() { QueryPerformanceCounter(&start_); }
    // Returns the time since construction, in milliseconds. The counter frequency is read on each
    // call.
    double Milliseconds() const {
        LARGE_INTEGER now{}, frequency{};
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        return 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) / static_cast<double>(frequency.QuadPart);
    }

private:
    LARGE_INTEGER start_{};
};

class Module {
public:
    explicit Module(const std::wstring& path)
        : module_(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    ~Module() {
        if (module_)
            FreeLibrary(module_);
    }
    explicit operator bool() const { return module_ != nullptr; }
    template <typename Function>
    Function Get(const char* name) const {
        // The cast through void* turns the FARPROC into the typed pointer. An export that is
        // missing yields null, which Run checks before any call is made.
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
};

// Filled once in Run. Engine and Result hold references to it, so it must outlive both.
struct Calls {
    MorrowlinTextAbiVersionCall abiVersion;
    MorrowlinTextCreateEngineCall createEngine;
    MorrowlinTextRecogniseCall recognise;
    MorrowlinTextFreeResultCall freeResult;
    MorrowlinTextDestroyEngineCall destroyEngine;
};

// Every failed Expect adds one, and a nonzero count makes Run exit with 1. ExpectCreateFails also
// uses this variable's address as a marker pointer.
int failures = 0;

void Expect(bool holds, const std::string& what) {
    // Prints either way and does not stop the run, so every later check still reports.
    std::printf("%s %s\n", holds ? "ok  " : "FAIL", what.c_str());
    if (!holds)
        ++failures;
}

// An engine the DLL made, destroyed by the DLL.
class Engine {
public:
    Engine(const Calls& calls, MorrowlinTextEngine* engine) : calls_(calls), engine_(engine) {}
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // destroyEngine runs exactly once, when the wrapper leaves scope. Copying is deleted so no
    // second destroy can happen.
    ~Engine() { calls_.destroyEngine(engine_); }
    MorrowlinTextEngine* get() const { return engine_; }

private:
    const Calls& calls_;
    MorrowlinTextEngine* engine_;
};

// A result the DLL made, freed by the DLL.
class Result {
public:
    // result_ starts null. Receive() hands its address to the DLL to fill, and the destructor
    // passes whatever it then holds back to freeResult.
    explicit Result(const Calls& calls) : calls_(calls) {}
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ~Result() { calls_.freeResult(result_); }
    MorrowlinTextResult** Receive() { return &result_; }
    const MorrowlinTextResult* get() const { return result_; }

private:
    const Calls& calls_;
    MorrowlinTextResult* result_ = nullptr;
};

// Creating from FOLDER with LANGUAGES fails with STATUS and says why.
void ExpectCreateFails(const Calls& calls, const std::string& folder, const char* languages, std::int32_t status,
                       const std::string& what) {
    // Whatever the place held before, a failure leaves it null.
    MorrowlinTextEngine* const stale = reinterpret_cast<MorrowlinTextEngine*>(&failures);
    // The marker is the address of failures, never a real engine. If the DLL leaves it untouched,
    // the check below sees a non-null value; if the DLL sets any other value, that engine is
    // destroyed. The marker itself is never given to destroyEngine.
    MorrowlinTextEngine* engine = stale;
    MorrowlinTextError error{};
    const std::int32_t got = calls.createEngine(folder.c_str(), languages, &engine, &error);
    // All four must hold: the returned status, the same status in the error record, a null engine
    // and a non-empty message. The message is printed whether or not the check passes.
    Expect(got == status && error.status == status && engine == nullptr && error.message[0] != '\0',
           what + " (status " + std::to_string(got) + ": " + error.message + ")");
    if (engine != stale)
        calls.destroyEngine(engine);
}

bool DrawTexts(const DibCanvas& canvas) {
    using morrowlin::win32::GdiObject;
    using morrowlin::win32::SelectedObject;
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // With a transparent background, each glyph's cell does not paint white over text already
    // drawn.
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), RGB(0, 0, 0));
    for (const Text& text : kTexts) {
        // A new font is made for each line because lines differ in pixelHeight.
        GdiObject<HFONT> font(CreateFontW(-text.pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                          kFontFace));
        if (!font)
            return false;
        const SelectedObject selected(canvas.dc(), font.get());
        const int length = static_cast<int>(std::wcslen(text.text));
        if (!TextOutW(canvas.dc(), text.x, text.y, text.text, length))
            return false;
    }
    // GDI may batch drawing calls, so the flush makes the DIB's memory hold every line before the
    // DLL reads it.
    GdiFlush();
    return true;
}

void SaveBitmap(const std::wstring& path, const DibCanvas& canvas) {
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = kWidth;
    // Negative height marks the rows as top-down, the order the canvas holds them in. 1000 × 600 ×
    // 4 = 2,400,000 pixel bytes follow a 14 + 40 = 54 byte header.
    info.biHeight = -kHeight;  // top-down
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    const DWORD pixelBytes = kWidth * kHeight * 4;
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;  // "BM"
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + pixelBytes;
    morrowlin::win32::FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    const bool saved = file && WriteFile(file.get(), &header, sizeof header, &written, nullptr) &&
                       WriteFile(file.get(), &info, sizeof info, &written, nullptr) &&
                       WriteFile(file.get(), canvas.Bits(), pixelBytes, &written, nullptr) && file.Reset();
    Expect(saved, "the picture is kept");
}

bool WriteLines(const std::wstring& path, const MorrowlinTextResult& result) {
    std::string text;
    // Each line is followed by '\n'. A result with no lines writes an empty file.
    for (std::int32_t i = 0; i < result.line_count; ++i) {
        text += result.lines[i].text;
        text += '\n';
    }
    morrowlin::win32::FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size() && file.Reset();
}

bool InsidePicture(const MorrowlinTextBox& box) {
    // The right and bottom edges may reach kWidth and kHeight exactly. A box at left 990 with
    // width 10 holds, but width 11 does not.
    return box.left >= 0 && box.top >= 0 && box.width > 0 && box.height > 0 && box.left + box.width <= kWidth &&
           box.top + box.height <= kHeight;
}

// Every box lies in the picture, and each word on its line: the middle of
// the word's height within the line's.
bool BoxesHold(const MorrowlinTextResult& result) {
    for (std::int32_t i = 0; i < result.line_count; ++i) {
        const MorrowlinTextLine& line = result.lines[i];
        // A line with no words fails, as does a line box outside the picture.
        if (line.word_count <= 0 || !InsidePicture(line.box))
            return false;
        for (std::int32_t w = 0; w < line.word_count; ++w) {
            const MorrowlinTextBox& word = line.words[w].box;
            // Example: a word at top 30 with height 24 has its middle at 42. That holds for a line
            // box from 28 to 57, but not for one starting at 43.
            const int middle = word.top + word.height / 2;
            if (!InsidePicture(word) || middle < line.box.top || middle >= line.box.top + line.box.height) {
                return false;
            }
        }
    }
    return true;
}

// Steps in order: load the DLL, resolve the five calls, check the ABI version, test every refused
// creation, make the engine, test refusals to recognise on a blank picture, then draw, read and
// check the text.
int Run(const std::wstring& dllPath, const std::wstring& linesPath, const std::wstring& picturePath) {
    const Module dll(dllPath);
    if (!dll) {
        std::printf("FAIL cannot load %s (error %lu)\n", morrowlin::win32::WideToUtf8(dllPath).c_str(), GetLastError());
        return 1;
    }
    const Calls calls{
        dll.Get<MorrowlinTextAbiVersionCall>("MorrowlinTextAbiVersion"),
        dll.Get<MorrowlinTextCreateEngineCall>("MorrowlinTextCreateEngine"),
        dll.Get<MorrowlinTextRecogniseCall>("MorrowlinTextRecognise"),
        dll.Get<MorrowlinTextFreeResultCall>("MorrowlinTextFreeResult"),
        dll.Get<MorrowlinTextDestroyEngineCall>("MorrowlinTextDestroyEngine"),
    };
    if (!calls.abiVersion || !calls.createEngine || !calls.recognise || !calls.freeResult || !calls.destroyEngine) {
        std::printf("FAIL the DLL lacks one of its calls\n");
        return 1;
    }
    Expect(calls.abiVersion() == MORROWLIN_TEXT_ABI_VERSION, "the DLL's calls are this version's");

    // Keeps the path up to and including the last slash or backslash, so "C:\x\Text.dll" gives
    // "C:\x\". With no separator, npos + 1 wraps to 0 and the folder is empty.
    const std::string folder = morrowlin::win32::WideToUtf8(dllPath.substr(0, dllPath.find_last_of(L"\\/") + 1));
    const std::string data = folder + MORROWLIN_TEXT_DATA_FOLDER;
    ExpectCreateFails(calls, folder + "no-such-folder", MORROWLIN_TEXT_LANGUAGES, MORROWLIN_TEXT_DATA_MISSING,
                      "a missing data folder is reported");
    // "../eng" names a language by a path that leaves the data folder. It must be refused as a bad
    // argument before any file is opened.
    ExpectCreateFails(calls, data, "chi_sim+../eng", MORROWLIN_TEXT_BAD_ARGUMENT,
                      "a language name that is a path is refused");
    ExpectCreateFails(calls, data, "chi_sim+jpn", MORROWLIN_TEXT_DATA_MISSING, "a language without data is reported");
    ExpectCreateFails(calls, folder + "tessdata-damaged", MORROWLIN_TEXT_LANGUAGES, MORROWLIN_TEXT_DATA_DAMAGED,
                      "a data file cut short is reported");
    ExpectCreateFails(calls, data, nullptr, MORROWLIN_TEXT_BAD_ARGUMENT, "a missing language list is refused");

    MorrowlinTextEngine* made = nullptr;
    MorrowlinTextError error{};
    const Timer creating;
    const std::int32_t created = calls.createEngine(data.c_str(), MORROWLIN_TEXT_LANGUAGES, &made, &error);
    const double createMs = creating.Milliseconds();
    // Wrapped at once so the engine is destroyed on every return below.
    const Engine engine(calls, made);
    Expect(created == MORROWLIN_TEXT_OK && made != nullptr,
           "the engine starts from " + data + " (" + error.message + ")");
    if (!made)
        return 1;
    std::printf("engine made in %.0f ms\n", createMs);

    const DibCanvas canvas(kWidth, kHeight);
    if (!canvas) {
        std::printf("FAIL no DIB section\n");
        return 1;
    }
    const RECT all{0, 0, kWidth, kHeight};
    // White and flushed first, so the blank-picture and refusal checks run on defined pixels.
    FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    GdiFlush();
    // The canvas bits as rows kWidth * 4 bytes apart with 4 bytes to a pixel, matching the 32-bit
    // canvas.
    const MorrowlinTextPicture blank{canvas.Bits(), kWidth, kHeight, kWidth * 4, 4};
    {
        Result result(calls);
        const std::int32_t status = calls.recognise(engine.get(), &blank, result.Receive(), &error);
        Expect(status == MORROWLIN_TEXT_OK && result.get() && result.get()->line_count == 0,
               "a blank picture has no lines");
    }
    {
        Result result(calls);
        // A row step of 3999 bytes is less than a row's 4000 bytes, so rows would overlap in
        // memory.
        const MorrowlinTextPicture overlapping{canvas.Bits(), kWidth, kHeight, kWidth * 4 - 1, 4};
        const std::int32_t status = calls.recognise(engine.get(), &overlapping, result.Receive(), &error);
        Expect(status == MORROWLIN_TEXT_BAD_ARGUMENT && !result.get(),
               std::string("rows closer than their length are refused (") + error.message + ")");
        // The same Result is reused. It is still null after the refused call, and this call must
        // leave it null too.
        const std::int32_t noEngine = calls.recognise(nullptr, &blank, result.Receive(), &error);
        Expect(noEngine == MORROWLIN_TEXT_BAD_ARGUMENT && !result.get(), "no engine is refused");
    }

    if (!DrawTexts(canvas)) {
        std::printf("FAIL cannot draw the text\n");
        return 1;
    }
    // Saved after drawing, so the bitmap shows exactly what the DLL is given.
    if (!picturePath.empty())
        SaveBitmap(picturePath, canvas);
    const MorrowlinTextPicture picture{canvas.Bits(), kWidth, kHeight, kWidth * 4, 4};
    Result result(calls);
    const Timer reading;
    const std::int32_t status = calls.recognise(engine.get(), &picture, result.Receive(), &error);
    const double readMs = reading.Milliseconds();
    Expect(status == MORROWLIN_TEXT_OK && result.get(), std::string("the picture is read (") + error.message + ")");
    if (!result.get())
        return 1;
    std::printf("%dx%d picture read in %.0f ms: %d lines\n", kWidth, kHeight, readMs, result.get()->line_count);
    for (std::int32_t i = 0; i < result.get()->line_count; ++i) {
        const MorrowlinTextLine& line = result.get()->lines[i];
        std::printf("  line at %d,%d %dx%d, %d words: %s\n", line.box.left, line.box.top, line.box.width,
                    line.box.height, line.word_count, line.text);
    }
    Expect(BoxesHold(*result.get()), "every box lies in the picture, every word on its line");
    Expect(WriteLines(linesPath, *result.get()), "the lines are written");
    // Any earlier failed check makes the exit code 1, even though the lines file was written.
    return failures == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // With fewer than two arguments, the usage is printed and the exit code is 2.
    if (argc < 3) {
        std::printf("usage: text_check DLL LINES [PICTURE.bmp]\n");
        return 2;
    }
    // Without a third argument, the picture path is empty and no bitmap is saved.
    return Run(argv[1], argv[2], argc > 3 ? argv[3] : L"");
}
