// The praying animation without its window: the prayer list, the state
// machine that walks a prayer's movements tick by tick, reading panim.dat,
// copying the sprites into the 600 x 120 frame bitmap and joining the texts
// of the two boxes. The page's window code owns the timer, the bitmap
// section, the palette and the controls, and calls into this.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

enum {
    kPrayerCount = 12,          // entries of the prayer list
    kRakatTableSize = 13,       // the list's twelve values and one spare
    kPrayerFrameCount = 44,     // frames in panim.dat
    kPrayerFrameSize = 120,     // width and height every frame must have
    kFrameBitmapWidth = 600,    // the 8-bit frame bitmap the sprites go into
    kFrameBitmapHeight = 120,
    kFrameBitmapBytes = kFrameBitmapWidth * kFrameBitmapHeight,
    kMainSpriteX = 10,          // where the three sprites stand in the bitmap
    kManSpriteX = 260,
    kWomanSpriteX = 410,
    kPhaseFinished = 100,       // the state machine's last phase
    kMinAnimationDelay = 10,    // timer interval limits, milliseconds
    kMaxAnimationDelay = 1000,
    kDefaultAnimationDelay = 100,
    kPrayerTextLimit = 4096,    // a box's text, terminating zero included
    kLastPrayerTextId = 1017,   // the last transliteration the boxes show
};

// The list texts, in list order (the list's item data is the index).
extern const char* const kPrayerListTexts[kPrayerCount];

// Rakats per list entry; the thirteenth value belongs to no entry.
extern const uint8_t RakatTable[kRakatTableSize];

// The animation state, kept for the whole run of the program.
struct PrayerAnimation {
    int Step = 0;               // selected list entry 0-11
    int RakatsLeft = 0;         // rakats still to perform, the current one included
    int Phase = 0;              // 0-11, or kPhaseFinished
    int Ticks = 0;              // timer ticks to wait before the next movement
    int Frame = 0;              // frame of the main figure
    int ManFrame = 0;
    int WomanFrame = 0;
    int SecondProstration = 0;  // 1 after the first prostration of a rakat
    int FirstText = 0;          // texts to show: FirstText ... FirstText + TextCount - 1
    int TextCount = 0;
    int ShownText = 0;          // FirstText of the texts last put into the boxes
    unsigned Delay = kDefaultAnimationDelay;  // timer interval, milliseconds
    bool Running = false;       // whether the timer runs
};

// Whether the list entry is one of the obligatory prayers (0, 2, 5, 7, 9).
bool IsObligatoryPrayer(int step);

// Starts the selected prayer from the beginning and takes its first step.
// Sets Running; the caller stops the timer before and starts it after.
void RestartAnimation(PrayerAnimation& state);

// One step of the state machine: called once per timer tick.
void AdvanceAnimation(PrayerAnimation& state);

// The timer interval held to 10 ... 1000 milliseconds.
unsigned ClampAnimationDelay(unsigned delay);

// One frame of panim.dat. A frame that was not loaded has no pixels.
struct PrayerFrame {
    uint32_t width = 0;
    uint32_t height = 0;
    size_t stride = 0;                   // bytes per row: width rounded up to 4
    std::vector<uint8_t> pixels;         // stride x height, bottom row first
    bool Loaded() const { return !pixels.empty(); }
};

struct PrayerFrames {
    PrayerFrame frame[kPrayerFrameCount];
    int loaded = 0;      // frames read whole
    int wrongSize = 0;   // frames whose width or height was not 120
};

// Bytes per row of an 8-bit frame of the given width.
uint64_t PrayerFrameStride(uint32_t width);

// Reads the frames from the bytes of panim.dat. Every frame whose width or
// height is not 120 is counted in wrongSize (the page shows one message per
// such frame) and read all the same with its own size. Reading stops at the
// first frame whose header or pixels run past the end of the bytes.
void ReadPrayerFrames(const uint8_t* bytes, size_t size, PrayerFrames* frames);

// Copies one frame into the 600 x 120 bitmap (bottom-up rows, stride 600) at
// column x; sprite row r, counted from the bottom, goes to bitmap row r.
// Pixels that would fall outside the bitmap are skipped; a frame index out of
// range or a frame that was not loaded copies nothing.
void CopyPrayerSprite(const PrayerFrames& frames, int index, int x, uint8_t* bitmap);

// The three sprites of the state: main figure, man and woman.
void CopyPrayerSprites(const PrayerFrames& frames, const PrayerAnimation& state, uint8_t* bitmap);

// Reads the string with the given id into buffer (size bytes, zero-ended)
// and returns its length, 0 when it is missing: LoadString's contract.
typedef std::function<int(unsigned id, char* buffer, int size)> PrayerStringLoader;

// The text of box 0 (transliterations) or box 1 (meanings): the strings with
// ids box * 1000 + j for j = firstText ... firstText + textCount - 1, up to
// j = 1017, each followed by CR LF; missing and empty strings are skipped, and
// joining stops before the text with its terminating zero would pass 4096
// bytes.
std::string BuildPrayerText(int box, int firstText, int textCount, const PrayerStringLoader& load);
