// Where the reader's open book stands on the screen, and the text lines a
// page shows there, found from the pixels: for tests that click lines and
// look at their colours.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <ctype.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "window_driver.h"

// The book picture's corner on the screen, placed as the reader places it:
// centred in the client area below the toolbar.
inline POINT BookCorner(HWND main) {
    RECT client;
    GetClientRect(main, &client);
    POINT origin = {0, 0};
    ClientToScreen(main, &origin);
    int top = 0;
    HWND toolbar = FindWindowExA(main, 0, TOOLBARCLASSNAMEA, 0);
    if (toolbar && IsWindowVisible(toolbar)) {
        RECT bar;
        GetWindowRect(toolbar, &bar);
        top = bar.bottom - origin.y + 2;
    }
    int width = client.right, height = client.bottom - top;
    POINT corner = {origin.x + (width > 792 ? (width - 792) / 2 : 0), origin.y + top + (height > 516 ? (height - 516) / 2 : 0)};
    return corner;
}

// The book picture on the screen.
inline RECT BookArea(HWND main) {
    POINT corner = BookCorner(main);
    return {corner.x, corner.y, corner.x + 792, corner.y + 516};
}

// Waits until shown holds and the book then stands still: a page turn, or
// the book's opening or closing, has run to its end.
inline bool WaitForBookAtRest(HWND main, const std::function<bool()>& shown, int timeoutMs = 20000) {
    return WaitUntil(shown, timeoutMs, 100) && !StillScreenArea(BookArea(main), timeoutMs).empty();
}

// Waits until the book stands still, whatever it shows.
inline bool WaitForBookStill(HWND main, int timeoutMs = 20000) {
    return !StillScreenArea(BookArea(main), timeoutMs).empty();
}

// The same for a turn known only by the book no longer looking as before.
inline bool WaitForBookChanged(HWND main, const std::vector<unsigned>& before, int timeoutMs = 20000) {
    return WaitForBookAtRest(main, [&] { return ScreenArea(BookArea(main)) != before; }, timeoutMs);
}

// The text column of a page of the open spread on the screen.
inline RECT PageTextArea(HWND main, bool rightPage) {
    POINT book = BookCorner(main);
    int x = book.x + (rightPage ? 423 : 28);
    return {x, book.y + 26, x + 350, book.y + 480};
}

struct PixelColour {
    int r, g, b;
    explicit PixelColour(unsigned c) : r(c >> 16 & 255), g(c >> 8 & 255), b(c & 255) {}
};
inline bool IsInk(unsigned c) {
    PixelColour p(c);
    return p.r + p.g + p.b < 200;
}
inline bool IsBlue(unsigned c) {   // the shipped underline colour
    PixelColour p(c);
    return p.b > 150 && p.r < 90 && p.g < 90;
}
inline bool IsRed(unsigned c) {    // the shipped search colour
    PixelColour p(c);
    return p.r > 150 && p.g < 90 && p.b < 90;
}

// A run of screen rows that hold text.
struct TextBand {
    int top, bottom;   // screen rows, bottom exclusive
    int Middle() const { return (top + bottom) / 2; }
};

inline bool SameBands(const std::vector<TextBand>& a, const std::vector<TextBand>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].top != b[i].top || a[i].bottom != b[i].bottom) return false;
    return true;
}

// The runs of rows of area holding a pixel of text in any of the three colours.
inline std::vector<TextBand> TextBands(RECT area) {
    std::vector<unsigned> pixels = ScreenArea(area);
    int width = area.right - area.left;
    std::vector<TextBand> bands;
    bool inBand = false;
    for (int y = 0; y < area.bottom - area.top; y++) {
        bool text = false;
        for (int x = 0; x < width && !text; x++) {
            unsigned c = pixels[y * width + x];
            text = IsInk(c) || IsBlue(c) || IsRed(c);
        }
        if (text && !inBand) bands.push_back({area.top + y, area.top + y + 1});
        if (text) bands.back().bottom = area.top + y + 1;
        inBand = text;
    }
    return bands;
}

// How many pixels of the rows of band within area pass the test.
inline int CountInBand(RECT area, TextBand band, const std::function<bool(unsigned)>& test) {
    RECT rows = {area.left, band.top, area.right, band.bottom};
    int count = 0;
    for (unsigned c : ScreenArea(rows)) count += test(c) ? 1 : 0;
    return count;
}

// The words of five letters and more in a text read by OCR, in lower case:
// what two readings of the same page share however the short words and the
// punctuation came out.
inline std::set<std::string> OcrWords(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (isalpha((unsigned char)c)) {
            word += (char)tolower((unsigned char)c);
        } else {
            if (word.size() >= 5) words.insert(word);
            word.clear();
        }
    }
    return words;
}
