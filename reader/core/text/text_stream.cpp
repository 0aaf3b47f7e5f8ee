#include "text_stream.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static TextStream* NewStream(long capacity) {
    TextStream* s = (TextStream*)calloc(1, sizeof(TextStream));
    if (!s) return 0;
    s->data = (unsigned char*)malloc(capacity > 0 ? capacity : 1);
    if (!s->data) { free(s); return 0; }
    return s;
}

TextStream* TextStreamOpenFile(const char* path) {
    FILE* f = fopen(path, "rb");
    if (!f) return 0;
    TextStream* s = 0;
    long size = -1;
    if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
    if (size >= 0 && fseek(f, 0, SEEK_SET) == 0) s = NewStream(size);
    if (s && (long)fread(s->data, 1, size, f) != size) { TextStreamClose(s); s = 0; }
    fclose(f);
    if (!s) return 0;
    // Text mode: drop the CR of every CR LF pair.
    long out = 0;
    for (long i = 0; i < size; i++) {
        if (s->data[i] == '\r' && i + 1 < size && s->data[i + 1] == '\n') continue;
        s->data[out++] = s->data[i];
    }
    s->size = out;
    return s;
}

TextStream* TextStreamFromMemory(const char* bytes, long size) {
    TextStream* s = NewStream(size);
    if (!s) return 0;
    memcpy(s->data, bytes, size);
    s->size = size;
    return s;
}

void TextStreamClose(TextStream* s) {
    if (!s) return;
    free(s->data);
    free(s);
}
