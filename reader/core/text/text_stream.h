// A translation's expanded text, held in memory and read like a text-mode
// stream: CR LF arrives as one line feed. Positions count characters as read.
#pragma once

const int kEndOfText = -1;

struct TextStream {
    unsigned char* data;
    long size;
    long pos;
    int utf8;   // set by TextOpen for a translation in UTF-8
};

// Reads the whole file; CR LF pairs become LF. Returns 0 on any failure.
TextStream* TextStreamOpenFile(const char* path);
// Wraps a copy of the given bytes (already in LF form); used by tests and tools.
TextStream* TextStreamFromMemory(const char* bytes, long size);
void TextStreamClose(TextStream* s);

inline int TextGet(TextStream* s) { return s->pos < s->size ? s->data[s->pos++] : kEndOfText; }
inline int TextPeek(const TextStream* s) { return s->pos < s->size ? s->data[s->pos] : kEndOfText; }
inline void TextUnget(TextStream* s) { if (s->pos > 0) s->pos--; }
inline long TextTell(const TextStream* s) { return s->pos; }
inline void TextSeek(TextStream* s, long pos) { s->pos = pos < 0 ? 0 : (pos > s->size ? s->size : pos); }
