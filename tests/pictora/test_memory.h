// Memory for the picture operations that counts what is live and can be
// told to fail, for the out-of-memory paths and for leaks.
#pragma once
#include <cstdlib>

#include "pixel_ops.h"

struct TestMemory {
    static int live;
    static bool failing;
    static void* Allocate(size_t bytes) {
        if (failing) return nullptr;
        live++;
        return malloc(bytes);
    }
    static void Release(void* block) {
        live--;
        free(block);
    }
    // Counts from zero; failing when asked.
    static pixel_ops::PixelMemory Use(bool fail = false) {
        live = 0;
        failing = fail;
        return pixel_ops::PixelMemory{Allocate, Release};
    }
};
inline int TestMemory::live = 0;
inline bool TestMemory::failing = false;
