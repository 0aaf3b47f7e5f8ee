#include "option_rules.h"

#include <stdlib.h>

DelayInput ReadDelayText(const char* text) {
    // An unsigned decimal number, the whole text.
    bool number = text[0] != 0;
    unsigned long value = 0;
    for (const char* p = text; *p; p++) {
        if (*p < '0' || *p > '9') {
            number = false;
            break;
        }
        if (value <= 100000000UL) value = value * 10 + (unsigned long)(*p - '0');
    }
    if (!number) {
        if (text[0] == 0) return {kMinAnimationDelay, 0, 0};
        return {kMinAnimationDelay, 1, "10"};
    }
    if (value > kMaxAnimationDelay) return {kMaxAnimationDelay, 1, "1000"};
    if (value < kMinAnimationDelay) return {kMinAnimationDelay, 0, 0};
    return {(int)value, 0, 0};
}
