// A deterministic text measure: every character the same width.
#pragma once
#include <string>
#include <vector>

#include "book_surface.h"

class FixedSurface : public BookSurface {
public:
    explicit FixedSurface(int height = 19, int charWidth = 8) : height_(height), width_(charWidth) {}
    int CharHeight() override { return height_; }
    int TextWidth(const char*, int length) override { return length * width_; }
    void DrawProgressCaption(const char* caption) override { caption_ = caption; }
    void DrawProgressBlock(int x) override { blocks_.push_back(x); }
    BookSurface* Slot2Surface() override { return slot2_; }
    BookSurface* slot2_ = nullptr;   // slot 2 measured apart
    std::string caption_;
    std::vector<int> blocks_;

private:
    int height_, width_;
};
