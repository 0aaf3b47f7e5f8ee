#include "prayer_animation.h"

#include <string.h>

const char* const kPrayerListTexts[kPrayerCount] = {
    "1) Fajr             2 rakats    obligatori            morning",
    "1) Fajr             2 rakats    non-obligatori     morning",
    "2) Zuhr           4 rakats    obligatori            afternoon",
    "2) Zuhr           4 rakats    non-obligatori     afternoon",
    "2) Zuhr           2 rakats    non-obligatori     afternoon",
    "3) Asr             4 rakats    obligatori            beetwen afternoon and evening",
    "3) Asr             4 rakats    non-obligatori     beetwen afternoon and evening",
    "4) Maghrib      3 rakats    obligatory          evening",
    "4) Maghrib      2 rakats    non-obligatory   evening",
    "5) Isha            4 rakats    obligatori           night",
    "5) Isha            4 rakats    non-obligatori    night",
    "5) Isha-Witr     3 rakats    obligatori           night",
};

// The last entry, Witr, is labelled "3 rakats" but animates two: the movements
// sit for the testimony after the first of three rakats unless the prayer is
// Maghrib, which is not how Witr is prayed. The thirteenth value has no list
// entry.
const uint8_t RakatTable[kRakatTableSize] = {2, 2, 4, 4, 2, 4, 4, 3, 2, 4, 4, 2, 3};

namespace {

const int kMaghrib = 7;

// Text n x c: the pairs 1000 + n ... 1000 + n + c - 1.
void ShowText(PrayerAnimation& a, int n, int count) {
    a.FirstText = 1000 + n;
    a.TextCount = count;
}

// A countdown: while Ticks > 0 a tick only counts down.
bool CountingDown(PrayerAnimation& a) {
    if (a.Ticks <= 0) return false;
    a.Ticks--;
    return true;
}

// A movement starts by putting a figure that stands outside the phase's
// frames onto the first of them; that takes the whole tick.
bool OutsideRange(PrayerAnimation& a, int first, int last, int start) {
    if (a.Frame >= first && a.Frame <= last) return false;
    a.Frame = start;
    return true;
}

void Opening(PrayerAnimation& a) {
    if (IsObligatoryPrayer(a.Step))
        ShowText(a, 15, 3);
    else
        ShowText(a, 17, 1);
    if (CountingDown(a) || OutsideRange(a, 18, 24, 18)) return;
    if (a.Frame < 24) {
        a.Frame++;
        return;
    }
    a.ManFrame = 25;
    a.WomanFrame = 31;
    a.Ticks = 10;
    ShowText(a, 7, 1);
    a.Phase = 1;
}

void HandsLowered(PrayerAnimation& a) {
    if (CountingDown(a) || OutsideRange(a, 18, 24, 24)) return;
    if (a.Frame > 18) {
        a.Frame--;
        return;
    }
    a.ManFrame = 26;
    a.WomanFrame = 32;
    a.Ticks = 30;
    ShowText(a, 8, 5);
    a.Phase = 6;
}

void IntoBow(PrayerAnimation& a) {
    if (CountingDown(a) || OutsideRange(a, 5, 9, 5)) return;
    if (a.Frame < 9) {
        if (a.Frame == 5) ShowText(a, 1, 1);
        a.Frame++;
        return;
    }
    a.Ticks = 14;
    ShowText(a, 2, 1);
    a.Phase = 7;
}

void OutOfBow(PrayerAnimation& a) {
    if (CountingDown(a) || OutsideRange(a, 5, 9, 9)) return;
    if (a.Frame > 6) {
        a.Frame--;
    } else if (a.Frame == 6) {
        ShowText(a, 3, 1);
        a.Frame--;
    } else {
        a.Ticks = 10;
        a.Frame = 0;
        a.Phase = 2;
    }
}

void DownToKneeling(PrayerAnimation& a) {
    if (CountingDown(a) || OutsideRange(a, 0, 4, 0)) return;
    if (a.Frame < 4) {
        if (a.Frame == 0) ShowText(a, 7, 1);
        a.Frame++;
        return;
    }
    a.Phase = 4;
}

void DownToProstration(PrayerAnimation& a) {
    if (CountingDown(a)) return;
    if (OutsideRange(a, 10, 17, a.SecondProstration ? 10 : 11)) {
        ShowText(a, 7, 1);
        return;
    }
    if (a.Frame < 17) {
        a.Frame++;
        return;
    }
    a.ManFrame = 28;
    a.WomanFrame = 28;
    a.Ticks = 10;
    ShowText(a, 0, 1);
    a.Phase = 5;
}

// Sitting for the testimony: in the middle of the prayer (then standing up
// again) or at its end.
void SitForTestimony(PrayerAnimation& a, int textCount) {
    a.SecondProstration = 0;
    a.Ticks = 30;
    a.ManFrame = 27;
    a.WomanFrame = 33;
    a.Phase = a.RakatsLeft == 1 ? 8 : 3;
    ShowText(a, 12, textCount);
}

void UpFromProstration(PrayerAnimation& a) {
    if (a.Ticks > 0) {
        a.Ticks--;
        if (a.Ticks == 0) ShowText(a, 7, 1);
        return;
    }
    if (OutsideRange(a, 10, 17, 17)) return;
    const int r = a.RakatsLeft;
    const bool second = a.SecondProstration == 1;
    const bool maghrib = a.Step == kMaghrib;
    if (r == 3 && maghrib && a.Frame <= 11 && second) {
        a.SecondProstration = 0;  // up after the first of three rakats
        a.Phase = 3;
    } else if (r < 3 && maghrib && a.Frame <= 10 && second) {
        SitForTestimony(a, r == 2 ? 1 : 2);
    } else if ((r == 4 || r == 2) && !maghrib && a.Frame <= 11 && second) {
        a.SecondProstration = 0;
        a.Phase = 3;
    } else if ((r == 3 || r == 1) && !maghrib && a.Frame <= 10 && second) {
        SitForTestimony(a, r == 3 && a.Step != 6 && a.Step != 10 ? 1 : 2);
    } else if (a.Frame <= 10) {
        a.Ticks = 10;  // the second prostration
        a.SecondProstration = 1;
        a.Phase = 4;
    } else {
        a.Frame--;
    }
}

void NextRakat(PrayerAnimation& a) {
    a.Ticks = 30;
    a.RakatsLeft--;
    a.Phase = 6;
    a.ManFrame = 26;
    a.WomanFrame = 32;
    const int r = a.RakatsLeft;
    if (r == 2 && (a.Step == 6 || a.Step == 10)) {
        ShowText(a, 8, 5);
        return;
    }
    int count = 2;
    if (r >= 3 || !IsObligatoryPrayer(a.Step) || a.Step == 0 || (a.Step == kMaghrib && r == 2)) count = 3;
    ShowText(a, 9, count);
}

void UpToStanding(PrayerAnimation& a) {
    if (a.Ticks > 0) {
        a.Ticks--;
        if (a.Ticks == 20) a.ManFrame = a.WomanFrame = 29;
        return;
    }
    if (OutsideRange(a, 0, 4, 4)) return;
    if (a.Frame >= 3) {
        ShowText(a, 3, 1);
        a.Frame--;
    } else if (a.Frame >= 1) {
        a.Frame--;
    } else {
        NextRakat(a);
    }
}

void FinalSitting(PrayerAnimation& a) {
    if (a.Ticks > 0) {
        a.Ticks--;
        if (a.Ticks == 20) a.ManFrame = a.WomanFrame = 29;
        if (a.Frame == 37 && a.Ticks == 0) {
            a.Frame = 36;
            a.Phase = 9;
        }
        return;
    }
    if (OutsideRange(a, 36, 37, 36)) return;
    if (a.Frame == 36) {
        a.Frame = 37;
        a.Ticks = 14;
        ShowText(a, 4, 1);
    }
}

void GreetingOtherSide(PrayerAnimation& a) {
    if (OutsideRange(a, 34, 35, 34)) return;
    if (a.Frame == 34) {
        a.Frame = 35;
        a.Ticks = 14;
        a.Phase = 10;
    }
}

void Supplication(PrayerAnimation& a) {
    if (CountingDown(a)) return;
    if (a.Frame == 37) {
        a.Frame = 36;
    } else if (a.Frame == 36) {
        a.Frame = 38;
    } else if (a.Frame < 43) {
        a.Frame++;
        if (a.Frame == 39) {
            a.ManFrame = a.WomanFrame = 30;
            ShowText(a, 5, 2);
        }
    } else {
        a.Phase = 11;
    }
}

void HandsDown(PrayerAnimation& a) {
    if (a.Frame >= 43) {
        a.Frame = 40;
    } else if (a.Frame == 38) {
        a.Frame = 10;
        a.Phase = kPhaseFinished;
    } else {
        a.Frame--;
    }
}

}  // namespace

bool IsObligatoryPrayer(int step) { return step == 0 || step == 2 || step == 5 || step == 7 || step == 9; }

void RestartAnimation(PrayerAnimation& a) {
    a.RakatsLeft = a.Step >= 0 && a.Step < kRakatTableSize ? RakatTable[a.Step] : RakatTable[0];
    a.Frame = 0;
    a.SecondProstration = 0;
    a.Phase = 0;
    a.Ticks = 20;
    a.ManFrame = 25;
    a.WomanFrame = 31;
    AdvanceAnimation(a);
    a.Running = true;
}

void AdvanceAnimation(PrayerAnimation& a) {
    switch (a.Phase) {
    case 0: Opening(a); break;
    case 1: HandsLowered(a); break;
    case 2: DownToKneeling(a); break;
    case 3: UpToStanding(a); break;
    case 4: DownToProstration(a); break;
    case 5: UpFromProstration(a); break;
    case 6: IntoBow(a); break;
    case 7: OutOfBow(a); break;
    case 8: FinalSitting(a); break;
    case 9: GreetingOtherSide(a); break;
    case 10: Supplication(a); break;
    case 11: HandsDown(a); break;
    default: break;  // finished: the figure stays seated
    }
}

unsigned ClampAnimationDelay(unsigned delay) {
    if (delay < kMinAnimationDelay) return kMinAnimationDelay;
    if (delay > kMaxAnimationDelay) return kMaxAnimationDelay;
    return delay;
}

uint64_t PrayerFrameStride(uint32_t width) { return (((uint64_t)width * 8 + 31) & ~(uint64_t)31) / 8; }

namespace {

uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

}  // namespace

void ReadPrayerFrames(const uint8_t* bytes, size_t size, PrayerFrames* frames) {
    *frames = PrayerFrames();
    size_t at = 0;
    for (int i = 0; i < kPrayerFrameCount; i++) {
        if (size - at < 8) return;
        PrayerFrame& f = frames->frame[i];
        f.width = ReadU32(bytes + at);
        f.height = ReadU32(bytes + at + 4);
        at += 8;
        if (f.width != kPrayerFrameSize || f.height != kPrayerFrameSize) frames->wrongSize++;
        const uint64_t stride = PrayerFrameStride(f.width);
        const uint64_t left = size - at;
        if (f.height != 0 && stride > left / f.height) return;  // cut short
        const size_t count = (size_t)(stride * f.height);
        f.stride = (size_t)stride;
        f.pixels.assign(bytes + at, bytes + at + count);
        at += count;
        frames->loaded++;
    }
}

void CopyPrayerSprite(const PrayerFrames& frames, int index, int x, uint8_t* bitmap) {
    if (index < 0 || index >= kPrayerFrameCount) return;
    const PrayerFrame& f = frames.frame[index];
    if (!f.Loaded()) return;
    const int rows = f.height < (uint32_t)kFrameBitmapHeight ? (int)f.height : kFrameBitmapHeight;
    // the sprite's columns that land inside the bitmap: first ... last - 1
    const int64_t first = x < 0 ? -(int64_t)x : 0;
    int64_t last = (int64_t)kFrameBitmapWidth - x;
    if (last > (int64_t)f.width) last = f.width;
    for (int r = 0; r < rows; r++) {
        const uint8_t* src = f.pixels.data() + (size_t)r * f.stride;
        const size_t row = (size_t)r * kFrameBitmapWidth;
        for (int64_t c = first; c < last; c++) bitmap[row + (size_t)(x + c)] = src[c];
    }
}

void CopyPrayerSprites(const PrayerFrames& frames, const PrayerAnimation& state, uint8_t* bitmap) {
    CopyPrayerSprite(frames, state.Frame, kMainSpriteX, bitmap);
    CopyPrayerSprite(frames, state.ManFrame, kManSpriteX, bitmap);
    CopyPrayerSprite(frames, state.WomanFrame, kWomanSpriteX, bitmap);
}

std::string BuildPrayerText(int box, int firstText, int textCount, const PrayerStringLoader& load) {
    std::string text;
    char buffer[kPrayerTextLimit];
    for (int j = firstText; j < firstText + textCount; j++) {
        if (j > kLastPrayerTextId) break;
        buffer[0] = 0;
        int n = load ? load((unsigned)(box * 1000 + j), buffer, (int)sizeof buffer) : 0;
        if (n <= 0) continue;
        if (n > kPrayerTextLimit - 1) n = kPrayerTextLimit - 1;
        const void* end = memchr(buffer, 0, (size_t)n);
        if (end) n = (int)((const char*)end - buffer);
        if (n == 0) continue;
        if (text.size() + n + 2 + 1 > (size_t)kPrayerTextLimit) break;
        text.append(buffer, n);
        text += "\r\n";
    }
    return text;
}
