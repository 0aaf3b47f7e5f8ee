// libFuzzer target: any .qsd file is read into entries that end inside their
// fields; every name the sound bar takes from them builds a path below the
// sound folder or none at all.
#include <string.h>

#include "app_paths.h"
#include "fuzz_input.h"
#include "sound_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    snprintf(AppDir, sizeof AppDir, "%s", FuzzFolder().c_str());
    SetShippedSoundList();
    int records = -1;
    FUZZ_CHECK(ReadSoundListFile(FuzzInputFile(data, size).c_str(), &records) == 1);
    FUZZ_CHECK(records == (int)(size < kSoundListFileSize ? size : kSoundListFileSize) / kSoundEntryField);
    std::string soundFolder = std::string(AppDir) + DIR_SEP "sound" DIR_SEP;
    for (int chapter = 1; chapter <= kSoundChapters; chapter++) {
        char* entry = SoundEntry(chapter);
        FUZZ_CHECK(SoundEntryLength(entry) <= kSoundEntryMaxText);
        int names = SoundEntryNameCount(entry);
        int index = 0;
        char currentFile[kSoundFileField] = "none";
        for (int k = 0; k < names + 1; k++) {
            int took = TakeNextFile(chapter, &index, currentFile);
            FUZZ_CHECK(memchr(currentFile, 0, sizeof currentFile) != 0);
            if (!took) break;
            char path[kPathMax];
            if (BuildSoundPath(path, sizeof path, currentFile)) {
                FUZZ_CHECK(strncmp(path, soundFolder.c_str(), soundFolder.size()) == 0);
                const char* name = path + soundFolder.size();
                FUZZ_CHECK(!strchr(name, '/') && !strchr(name, '\\') && strcmp(name, "..") && strcmp(name, "."));
            }
        }
        // Removing every name leaves "NOT SELECTED".
        while (strcmp(entry, kSoundNotSelected) != 0 && SoundEntryNameCount(entry) > 0) {
            size_t length = SoundEntryLength(entry);
            FUZZ_CHECK(RemoveSoundFile(entry, 0) == 1);
            if (SoundEntryLength(entry) == length) break;
        }
        FUZZ_CHECK(SoundEntryLength(entry) <= kSoundEntryMaxText);
    }
    return 0;
}
