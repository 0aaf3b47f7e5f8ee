// libFuzzer target: any picture file given as a page picture or as the
// loading picture is read, or refused with nothing to free; a page read is
// made into the book picture.
#include <stdlib.h>
#include <string.h>

#include "fuzz_input.h"
#include "page_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = FuzzInputFile(data, size);
    uint8_t* page = 0;
    PictureResult result = ReadPagePicture(path.c_str(), &page);
    FUZZ_CHECK((result == kPictureOk) == (page != 0));
    if (page) {
        uint8_t* mirrored = (uint8_t*)malloc(kPagePixelBytes);
        uint8_t* book = (uint8_t*)malloc(kBookPixelBytes);
        MirrorPage(page, mirrored);
        ComposeBook(mirrored, page, book);
        FUZZ_CHECK(memcmp(book + kPageStride, page, kPageStride) == 0);
        free(book);
        free(mirrored);
        free(page);
    }
    IndexedPicture picture;
    result = ReadIndexedPicture(path.c_str(), &picture);
    FUZZ_CHECK((result == kPictureOk) == (picture.pixels != 0));
    if (picture.pixels) {
        long stride = ((long)picture.header.width + 3) / 4 * 4;
        long rows = labs((long)picture.header.height);
        FUZZ_CHECK(picture.pixelBytes == stride * rows);
        // Every byte of the pixels is there to be drawn.
        volatile uint8_t sum = 0;
        for (long i = 0; i < picture.pixelBytes; i++) sum += picture.pixels[i];
        free(picture.pixels);
    }
    return 0;
}
