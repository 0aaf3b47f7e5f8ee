#include "text_shaper.h"

#include <hb.h>

#include <string>

#include "shaped_widths.h"
#include "whole_file.h"

namespace {
const int kSubpixels = 64;   // HarfBuzz positions in 1/64 pixel
const int kDefaultEmPixels = 24;

int ToPixels(long subpixels) {
    return (int)(subpixels >= 0 ? (subpixels + kSubpixels / 2) / kSubpixels
                                : -((-subpixels + kSubpixels / 2) / kSubpixels));
}

bool StartsLeftToRight(const char* utf8, int length) { return length > 0 && (unsigned char)utf8[0] < 0x80; }
}  // namespace

TextShaper::TextShaper() : blob_(0), face_(0), font_(0), buffer_(hb_buffer_create()), em_(kDefaultEmPixels) {}

TextShaper::~TextShaper() {
    Close();
    hb_buffer_destroy((hb_buffer_t*)buffer_);
}

void TextShaper::Close() {
    if (font_) hb_font_destroy((hb_font_t*)font_);
    if (face_) hb_face_destroy((hb_face_t*)face_);
    if (blob_) hb_blob_destroy((hb_blob_t*)blob_);
    font_ = face_ = blob_ = 0;
}

bool TextShaper::Open(const char* fontPath) {
    Close();
    std::string* bytes = new std::string;
    if (!ReadWholeFile(fontPath, bytes) || bytes->empty()) {
        delete bytes;
        return false;
    }
    hb_blob_t* blob = hb_blob_create(bytes->data(), (unsigned)bytes->size(), HB_MEMORY_MODE_READONLY, bytes,
                                     [](void* data) { delete (std::string*)data; });
    hb_face_t* face = hb_face_create(blob, 0);
    if (hb_face_get_glyph_count(face) == 0) {
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        return false;
    }
    fontSize_ = (unsigned)bytes->size();
    fontChecksum_ = FontChecksum(*bytes);
    blob_ = blob;
    face_ = face;
    font_ = hb_font_create(face);
    SetEmPixels(em_);
    return true;
}

void TextShaper::SetEmPixels(int em) {
    em_ = em > 0 ? em : kDefaultEmPixels;
    if (font_) hb_font_set_scale((hb_font_t*)font_, em_ * kSubpixels, em_ * kSubpixels);
}

void TextShaper::Shape(const char* utf8, int length, ShapedRun* out) const {
    out->glyphs.clear();
    out->width = 0;
    if (!font_ || length <= 0) return;
    hb_buffer_t* buffer = (hb_buffer_t*)buffer_;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, utf8, length, 0, length);
    if (StartsLeftToRight(utf8, length)) {
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, HB_SCRIPT_COMMON);
    } else {
        hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
        hb_buffer_set_script(buffer, HB_SCRIPT_ARABIC);
        hb_buffer_set_language(buffer, hb_language_from_string("ar", -1));
    }
    hb_shape((hb_font_t*)font_, buffer, 0, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    out->glyphs.resize(count);
    // Glyph origins are rounded from the exact pen position, so that rounding
    // never adds up along a run.
    long pen = 0;
    for (unsigned i = 0; i < count; i++) {
        out->glyphs[i].glyph = info[i].codepoint;
        out->glyphs[i].x = ToPixels(pen + pos[i].x_offset);
        out->glyphs[i].y = ToPixels(pos[i].y_offset);
        pen += pos[i].x_advance;
    }
    out->width = ToPixels(pen);
}

int TextShaper::Width(const char* utf8, int length) const {
    if (!font_ || length <= 0) return 0;
    int width;
    if (widths_ && widths_->Find(utf8, length, em_, &width)) return width;
    ShapedRun run;
    Shape(utf8, length, &run);
    return run.width;
}

int TextShaper::Ascent() const {
    hb_font_extents_t extents = {};
    if (font_) hb_font_get_h_extents((hb_font_t*)font_, &extents);
    return ToPixels(extents.ascender);
}

int TextShaper::Descent() const {
    hb_font_extents_t extents = {};
    if (font_) hb_font_get_h_extents((hb_font_t*)font_, &extents);
    return ToPixels(-extents.descender);
}

bool TextShaper::HasGlyph(unsigned codePoint) const {
    hb_codepoint_t glyph = 0;
    return font_ && hb_font_get_nominal_glyph((hb_font_t*)font_, codePoint, &glyph);
}

unsigned TextShaper::GlyphCount() const { return face_ ? hb_face_get_glyph_count((hb_face_t*)face_) : 0; }
