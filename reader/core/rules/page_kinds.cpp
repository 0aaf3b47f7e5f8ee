#include "page_kinds.h"

PageNumberPlace PageNumberOfKind(int kind, int currentPage, int previousPage) {
    switch (kind) {
        case kLeftCurrent: case kLeftSearch: return {currentPage + 1, 0};
        case kLeftPrevious: return {previousPage + 1, 0};
        case kRightCurrent: case kRightSearch: return {currentPage, 1};
        case kRightPrevious: return {previousPage, 1};
        case kTurnRightPrevious: return {previousPage, 0};
        case kTurnLeftPrevious: return {previousPage + 1, 0};
        case kTurnLeftCurrent: return {currentPage + 1, 1};
        case kTurnRightCurrent: return {currentPage, 1};
        default: return {-1, -1};
    }
}

bool IsSearchKind(int kind) { return kind == kLeftSearch || kind == kRightSearch; }

bool IsTurningKind(int kind) { return kind >= kTurnRightPrevious; }
