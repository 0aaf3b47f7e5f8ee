#include "title_fit.h"

int FitTitle(char* title, int length, int limit, int lineWidth, const TextWidthOf& width) {
    if (width(title, length) <= limit) return length;
    while (length > 1 && width(title, length) > lineWidth) length -= 2;
    if (length < 1) length = 1;
    title[length] = title[length + 1] = '.';
    return length + 2;
}
