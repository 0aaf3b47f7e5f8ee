// Writes the menu resource "RCDATA_TAVMENU" that the reader's resource
// script takes in: the reader's menu records in their binary layout.
//   make_menu_resource <path>
#include <stdio.h>

#include "menu_records.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: make_menu_resource <path>\n");
        return 2;
    }
    static uint8_t bytes[4096];
    int size = EncodeMenuRecords(kMenuRecords, kShippedMenuRecords, bytes, sizeof bytes);
    if (size <= 0) {
        fprintf(stderr, "cannot encode the menu records (%d)\n", size);
        return 1;
    }
    FILE* f = fopen(argv[1], "wb");
    if (!f) {
        fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    size_t written = fwrite(bytes, 1, (size_t)size, f);
    if (fclose(f) != 0 || written != (size_t)size) {
        fprintf(stderr, "cannot write %s\n", argv[1]);
        remove(argv[1]);
        return 1;
    }
    return 0;
}
