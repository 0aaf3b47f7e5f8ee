#include "test_surface.h"

#include "fixed_surface.h"

std::unique_ptr<BookSurface> MakeTestSurface(int) { return std::make_unique<FixedSurface>(); }

std::unique_ptr<BookSurface> MakeSlotTestSurface(const char*, const char*) { return std::make_unique<FixedSurface>(); }

std::unique_ptr<BookSurface> MakeExactTextTestSurface(const char*, const char*) {
    return std::make_unique<FixedSurface>();
}
