// libFuzzer target: any vellora.cfg is read and repaired into settings whose
// strings end inside their fields and whose file names cannot leave their
// folders; writing them back and reading again gives the same record.
#include <string.h>

#include "book_text.h"
#include "fuzz_input.h"
#include "settings.h"
#include "whole_file.h"

namespace {

// The search is bounded by the field's own size, so a field with no terminator gives false instead
// of being read past its end.
bool EndsInside(const char* field, size_t size) { return memchr(field, 0, size) != 0; }

// Needs a terminated name, so callers test EndsInside first. An empty name passes, and "a..b" is
// refused although it climbs nowhere.
bool StaysInFolder(const char* name) {
    return name[0] != '\\' && name[0] != '/' && !strchr(name, ':') && !strstr(name, "..");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Settings is global and outlives a run, so each input starts from the shipped values, not the
    // last input's.
    SetShippedSettings();
    FUZZ_CHECK(ReadSettingsFile(FuzzInputFile(data, size).c_str()) == 1);
    RepairSettings();
    const ReaderSettings& s = Settings;
    for (const TranslationSlot& slot : TranslationSlots) {
        FUZZ_CHECK(EndsInside(slot.File, sizeof slot.File) && EndsInside(slot.Language, sizeof slot.Language));
        // Stricter than StaysInFolder alone, which lets "a\b" through: a slot's file must be a
        // bare name.
        FUZZ_CHECK(StaysInFolder(slot.File) && !strchr(slot.File, '\\') && !strchr(slot.File, '/'));
    }
    for (const auto& entry : s.SearchHistory) FUZZ_CHECK(EndsInside(entry, sizeof entry));
    // The face name lies at an offset within ChosenFont, so its size comes from a constant, not
    // sizeof.
    FUZZ_CHECK(EndsInside((const char*)s.ChosenFont + kLogFontFaceOffset, kLogFontFaceSize));
    FUZZ_CHECK(EndsInside(s.PageImage, sizeof s.PageImage) && StaysInFolder(s.PageImage) && s.PageImage[0]);
    FUZZ_CHECK(EndsInside(s.FirstPageImage, sizeof s.FirstPageImage) && StaysInFolder(s.FirstPageImage) &&
               s.FirstPageImage[0]);
    FUZZ_CHECK(EndsInside(s.SoundList, sizeof s.SoundList) && EndsInside(s.TownName, sizeof s.TownName));
    FUZZ_CHECK(EndsInside(s.HtmlBackgroundImage, sizeof s.HtmlBackgroundImage));
    FUZZ_CHECK(EndsInside(s.HtmlFolder, sizeof s.HtmlFolder));

    std::string path = FuzzFolder() + "/written.cfg", first, second;
    FUZZ_CHECK(WriteSettingsFile(path.c_str()) == 1 && ReadWholeFile(path.c_str(), &first));
    FUZZ_CHECK(first.size() == kSettingsFileSize);
    // No repair runs between this read and write, so the repaired record must survive the round
    // trip by itself.
    FUZZ_CHECK(ReadSettingsFile(path.c_str()) == 1 && WriteSettingsFile(path.c_str()) == 1);
    FUZZ_CHECK(ReadWholeFile(path.c_str(), &second) && first == second);
    return 0;
}
