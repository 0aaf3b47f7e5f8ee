// The exact Arabic text on a device context: HarfBuzz shapes each run of a
// line in the shipped font, and the glyphs are drawn by index with
// ExtTextOutW (ETO_GLYPH_INDEX | ETO_PDY, a dx/dy pair per glyph) in the same
// font file, loaded for this program alone. GDI's own text calls neither
// place the marks nor measure joined text right, and the system's Arabic
// text layout differs from HarfBuzz's; drawing the shaper's glyphs makes what
// the paginator measured exactly what the page shows.
#pragma once
#include <windows.h>

class TextShaper;

// The shaper of the pages, opened on first use from the Quran font in the
// program folder (which the reader has loaded for GDI among its fonts), with
// the table of widths beside it. 0 when the font cannot be read.
TextShaper* PageShaper(void);
// Releases the shaper (at exit).
void ClosePageShaper(void);

// The GDI font for glyph drawing at em pixels per em.
HFONT CreateShapedFont(int em);

// Draws a line (UTF-8) right to left so that it ends at `right`, its first
// run in reading order at the right, baseline at `baseline`, in `font` (made
// by CreateShapedFont at the shaper's size) and the context's text colour.
// A run the font has no glyphs for (a heading's numbers) is drawn with
// `latinFont` instead. Returns the drawn width.
int DrawShapedLine(HDC dc, const TextShaper& shaper, HFONT font, HFONT latinFont, int right, int baseline,
                   const char* utf8, int length);

// The same, measured only (with the Latin runs as `latinFont` draws them).
int MeasureShapedLine(HDC dc, const TextShaper& shaper, HFONT latinFont, const char* utf8, int length);
