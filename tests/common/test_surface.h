// The measuring surface a test build lays books out on: a fixed measure in
// the native build, the real text font on a device context under Windows.
#pragma once
#include <memory>

#include "book_surface.h"

// charset: the character set the reader would pick (1 default, 178 Arabic).
std::unique_ptr<BookSurface> MakeTestSurface(int charset);

// Each slot in its own text font, as the reader makes them for two
// languages (slot 2's font only in double mode).
std::unique_ptr<BookSurface> MakeSlotTestSurface(const char* language1, const char* language2);

// The same, with a slot in UTF-8 (the exact Arabic text) measured as the
// reader measures it: shaped by HarfBuzz in the shipped Quran font under
// Windows; the fixed measure natively.
std::unique_ptr<BookSurface> MakeExactTextTestSurface(const char* language1, const char* language2);
