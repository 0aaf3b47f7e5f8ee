// libFuzzer target: a verse timing file (.vtm) is taken whole or refused with
// nothing kept; a file taken has the verses 1 ... n (n at most a chapter's
// count) each later than the one before and before the sound's length, and
// writes back as text that reads as the same starts. The first four bytes are
// the sound's length in ms. The same bytes read as recitation.ini give
// options inside their ranges that read back the same.
#include <string.h>

#include <string>

#include "fuzz_input.h"
#include "verse_timing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    uint32_t lengthMs;
    memcpy(&lengthMs, data, 4);
    std::string text((const char*)data + 4, size - 4);
    VerseTiming timing;
    int line = -1;
    const VerseTimingResult result = ParseVerseTiming(text, lengthMs, &timing, &line);
    if (result != kTimingOk) {
        FUZZ_CHECK(timing.startMs.empty());
        FUZZ_CHECK(line >= 0);
        FUZZ_CHECK(!VerseTimingMessage(result, "x.vtm", line).empty());
    } else {
        FUZZ_CHECK(timing.verses() >= 1 && timing.verses() <= kMaxChapterVerses);
        for (int k = 1; k < timing.verses(); k++) FUZZ_CHECK(timing.startMs[k] > timing.startMs[k - 1]);
        if (lengthMs > 0) FUZZ_CHECK(timing.startMs.back() < lengthMs);
        VerseTiming back;
        FUZZ_CHECK(ParseVerseTiming(FormatVerseTiming(timing), lengthMs, &back, nullptr) == kTimingOk);
        FUZZ_CHECK(back.startMs == timing.startMs);
        for (uint32_t ms : {0u, timing.startMs.back(), lengthMs}) {
            const int verse = VerseAtPosition(timing, ms);
            FUZZ_CHECK(verse >= 1 && verse <= timing.verses());
        }
    }
    const RecitationOptions o = ReadRecitationOptions(text);
    FUZZ_CHECK(o.repeat.count >= 0 && o.repeat.count <= kMaxRepeatCount);
    FUZZ_CHECK(o.repeat.pauseMs >= 0 && o.repeat.pauseMs <= kMaxRepeatPauseMs);
    const RecitationOptions again = ReadRecitationOptions(FormatRecitationOptions(o));
    FUZZ_CHECK(again.repeat.count == o.repeat.count && again.repeat.pauseMs == o.repeat.pauseMs &&
               again.fromChapter == o.fromChapter && again.fromVerse == o.fromVerse &&
               again.toChapter == o.toChapter && again.toVerse == o.toVerse);
    return 0;
}
