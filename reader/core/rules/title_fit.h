// A section title too wide for its page: cut two characters at a time until
// it fits the line, then two dots after it.
#pragma once
#include <functional>

// How wide the first `length` characters of a text are drawn.
using TextWidthOf = std::function<int(const char* text, int length)>;

// A title wider than `limit` is cut until it is no wider than `lineWidth`
// (at least one character stays) and gets two dots. Returns the length to
// draw; title has room for the two dots (three characters at least).
int FitTitle(char* title, int length, int limit, int lineWidth, const TextWidthOf& width);
