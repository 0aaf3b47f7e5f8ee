// Shapes UTF-8 text with HarfBuzz in one font file: which glyphs, and where,
// in whole pixels at one size. The exact Arabic text is both measured for the
// pages and drawn through it, so what the paginator measures is what the page
// shows.
#pragma once
#include <vector>

class ShapedWidthTable;

struct ShapedGlyph {
    unsigned glyph;   // index in the font
    int x;            // pixels right of the run's left edge
    int y;            // pixels above the baseline
};

// A run as drawn: glyphs left to right, and the run's advance.
struct ShapedRun {
    std::vector<ShapedGlyph> glyphs;
    int width = 0;
};

class TextShaper {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Reads the font file (again, when called again). False when the file
    // cannot be read or holds no font with glyphs.
    bool Open(const char* fontPath);
    bool IsOpen() const { return font_ != 0; }

    // The size: pixels per em.
    void SetEmPixels(int em);
    int EmPixels() const { return em_; }

    // A run of text between spaces, as drawn. A run that begins with an ASCII
    // character (a verse label, a number) is laid left to right; any other
    // right to left, as Arabic.
    void Shape(const char* utf8, int length, ShapedRun* out) const;
    // Its advance in pixels: from the table of widths shaped at build time
    // when it lists the run at this size, shaped otherwise.
    int Width(const char* utf8, int length) const;
    void UseWidthTable(const ShapedWidthTable* table) { widths_ = table; }

    // The font file's size and checksum (FontChecksum), to match a width table.
    unsigned FontFileSize() const { return fontSize_; }
    unsigned FontFileChecksum() const { return fontChecksum_; }

    // The font's ascent and descent at this size, in pixels.
    int Ascent() const;
    int Descent() const;

    // Whether the font maps the code point to a glyph.
    bool HasGlyph(unsigned codePoint) const;

    // The glyph count of the font (0 when none is open).
    unsigned GlyphCount() const;

private:
    void Close();
    void* blob_;     // hb_blob_t*: the file's bytes
    void* face_;     // hb_face_t*
    void* font_;     // hb_font_t*
    void* buffer_;   // hb_buffer_t*, reused by Shape
    int em_;
    const ShapedWidthTable* widths_ = 0;
    unsigned fontSize_ = 0, fontChecksum_ = 0;
};
