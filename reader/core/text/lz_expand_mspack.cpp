// Expansion for builds without the Windows LZ service: libmspack's SZDD
// decompressor, and a plain copy for files without the signature (which is
// what the Windows service does with them).
#include "lz_expand.h"

#include <mspack.h>
#include <stdio.h>
#include <string.h>

static const unsigned char kSzddSignature[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};

static long CopyFileBytes(const char* source, const char* target) {
    FILE* in = fopen(source, "rb");
    if (!in) return -1;
    FILE* out = fopen(target, "wb");
    if (!out) { fclose(in); return -1; }
    char block[65536];
    long total = 0;
    size_t got;
    bool ok = true;
    while ((got = fread(block, 1, sizeof block, in)) > 0) {
        if (fwrite(block, 1, got, out) != got) { ok = false; break; }
        total += (long)got;
    }
    if (ferror(in)) ok = false;
    fclose(in);
    if (fclose(out) != 0) ok = false;
    return ok ? total : -1;
}

static bool HasSzddSignature(const char* path) {
    FILE* f = fopen(path, "rb");
    if (!f) return false;
    unsigned char head[8];
    bool yes = fread(head, 1, 8, f) == 8 && memcmp(head, kSzddSignature, 8) == 0;
    fclose(f);
    return yes;
}

static long WrittenSize(const char* path) {
    FILE* f = fopen(path, "rb");
    if (!f) return -1;
    long size = fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
    fclose(f);
    return size;
}

long ExpandCompressedFile(const char* source, const char* target) {
    if (!HasSzddSignature(source)) return CopyFileBytes(source, target);
    msszdd_decompressor* d = mspack_create_szdd_decompressor(0);
    if (!d) return -1;
    long result = -1;
    msszddd_header* h = d->open(d, (char*)source);
    if (h) {
        if (d->extract(d, h, (char*)target) == MSPACK_ERR_OK) result = WrittenSize(target);
        d->close(d, h);
    }
    mspack_destroy_szdd_decompressor(d);
    return result;
}
