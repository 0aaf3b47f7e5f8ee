#include "palette_grid.h"

GridCell CellOfIndex(int index) {
    int column = index % kGridColumns, row = index / kGridColumns;
    return {kGridOrigin + kGridStep * column, kGridOrigin + kGridStep * row, index};
}

bool CellAtPoint(int x, int y, GridCell* cell) {
    if (x < kGridOrigin || x > kGridEnd || y < kGridOrigin || y > kGridEnd) return false;
    int column = (x - kGridOrigin) / kGridStep, row = (y - kGridOrigin) / kGridStep;
    *cell = CellOfIndex(column + kGridColumns * row);
    return true;
}

char TargetLetter(int target) { return "TUS"[target]; }

uint32_t LetterColour(uint8_t red, uint8_t green, uint8_t blue) {
    return red < 201 && green < 201 && blue < 241 ? 0xFFFFFFu : 0x000000u;
}

uint32_t PaletteRelativeColour(uint8_t red, uint8_t green, uint8_t blue) {
    return 0x02000000u | (uint32_t)blue << 16 | (uint32_t)green << 8 | red;
}
