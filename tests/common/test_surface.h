// The measuring surface a test build lays books out on: a fixed measure in
// the native build, the real text font on a device context under Windows.
#pragma once
#include <memory>

#include "book_surface.h"

// charset: the character set the reader would pick (1 default, 178 Arabic).
std::unique_ptr<BookSurface> MakeTestSurface(int charset);
