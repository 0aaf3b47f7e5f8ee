#include "spreads.h"

int SpreadOfPage(int page) { return page / 2 * 2; }

int NextSpread(int spread, int pageCount) { return spread + 2 >= pageCount ? pageCount - 2 : spread + 2; }

int PreviousSpread(int spread) { return spread < 3 ? 0 : spread - 2; }

int BackwardTurnStart(int target, int pageCount) { return target + 2 > pageCount ? pageCount : target + 2; }

bool IsSpreadInBook(int spread, int pageCount) { return spread >= 0 && spread <= pageCount - 2; }

int JumpTargetSpread(int typed, bool readable, int pageCount) {
    int page = !readable || typed > pageCount ? pageCount : typed;
    if (page < 0) page = 0;
    if (page != 0) page = SpreadOfPage(page);
    if (page > pageCount - 2) page = pageCount - 2;
    return page;
}
