#include "text_file.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app_paths.h"
#include "lz_expand.h"
#include "whole_file.h"

const char kTranslationNotice[] = "NOTES: DO NOT CHANGE THIS FILE OR PROGRAM COULD BREAK DOWN";
const char kUtf8Mark[] = "\xEF\xBB\xBF";

enum { kNoticeLength = 58, kLanguageColumn = 13, kLanguageMaxChars = 97 };

static int TranslationPath(const char* fileName, char* out, unsigned outSize) {
    char relative[kPathMax];
    int n = snprintf(relative, sizeof relative, "qtext" DIR_SEP "%s", fileName);
    if (n <= 0 || n >= (int)sizeof relative) return 0;
    return BuildAppPath(out, outSize, relative);
}

// The copy beside the compressed file: the same name ending in 'a'.
static int BesideCopyPath(const char* fileName, char* out, unsigned outSize) {
    if (!TranslationPath(fileName, out, outSize)) return 0;
    size_t len = strlen(out);
    out[len - 1] = 'a';
    return 1;
}

// The copy in the temporary folder: "vellora-" and the file's own name
// ending in 'a', never a folder of the stored name.
static int TemporaryCopyPath(const char* fileName, char* out, unsigned outSize) {
    const char* base = fileName;
    for (const char* p = fileName; *p; p++)
        if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
    if (!base[0]) return 0;
    char name[kPathMax];
    int n = snprintf(name, sizeof name, "vellora-%s", base);
    if (n <= 0 || n >= (int)sizeof name) return 0;
    name[n - 1] = 'a';
    return BuildTemporaryPath(out, outSize, name);
}

// Deletes an expanded copy; never a folder that happens to bear its name.
static void RemoveCopy(const char* path) {
    struct stat st;
    if (stat(path, &st) == 0 && S_ISREG(st.st_mode)) remove(path);
}

// The files whose copy went to the temporary folder the last time.
static std::vector<std::string> copiedToTemporaryFolder;

static bool CopiedToTemporaryFolder(const char* fileName) {
    for (const std::string& name : copiedToTemporaryFolder)
        if (name == fileName) return true;
    return false;
}

static void NoteCopyPlace(const char* fileName, bool temporary) {
    for (size_t i = 0; i < copiedToTemporaryFolder.size(); i++)
        if (copiedToTemporaryFolder[i] == fileName)
            copiedToTemporaryFolder.erase(copiedToTemporaryFolder.begin() + (long)i--);
    if (temporary) copiedToTemporaryFolder.push_back(fileName);
}

int ExpandedTextPath(const char* fileName, char* out, unsigned outSize) {
    if (CopiedToTemporaryFolder(fileName)) return TemporaryCopyPath(fileName, out, outSize);
    return BesideCopyPath(fileName, out, outSize);
}

void RemoveExpandedText(const char* fileName) {
    char expanded[kPathMax];
    if (ExpandedTextPath(fileName, expanded, sizeof expanded)) RemoveCopy(expanded);
    NoteCopyPlace(fileName, false);
}

void RemoveTemporaryExpandedTexts(void) {
    std::vector<std::string> names = copiedToTemporaryFolder;
    for (const std::string& name : names) RemoveExpandedText(name.c_str());
}

// An SZDD header states the expanded length; a copy that comes out shorter or
// longer is a damaged file, even when the expander itself did not object.
static long DeclaredExpandedLength(const char* path) {
    FILE* f = fopen(path, "rb");
    if (!f) return -1;
    unsigned char head[14];
    long declared = -1;
    if (fread(head, 1, sizeof head, f) == sizeof head &&
        memcmp(head, "SZDD\x88\xF0\x27\x33", 8) == 0) {
        declared = (long)head[10] | (long)head[11] << 8 | (long)head[12] << 16 | (long)head[13] << 24;
    }
    fclose(f);
    return declared;
}

static long FileSize(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 ? (long)st.st_size : -1;
}

// A reload after a change of font or colours opens the same translations
// again. Their expanded text is kept from the last opening and reused when
// the compressed file still holds the very same bytes, so that a reload
// does not expand, write and read the files once more.
namespace {
struct RememberedText {
    std::string path;
    std::string packed;     // the compressed file as it was opened
    std::string text;       // its expanded text, CR LF pairs already made LF
};
const size_t kRememberedTexts = 2;   // the two slots of double mode
std::vector<RememberedText> remembered;

const RememberedText* FindRemembered(const char* path, const std::string& packed) {
    for (const RememberedText& r : remembered)
        if (r.path == path && r.packed == packed) return &r;
    return 0;
}

void Remember(const char* path, std::string&& packed, const TextStream* s) {
    for (size_t i = 0; i < remembered.size(); i++)
        if (remembered[i].path == path) remembered.erase(remembered.begin() + (long)i);
    if (remembered.size() >= kRememberedTexts) remembered.erase(remembered.begin());
    remembered.push_back({path, std::move(packed), std::string((const char*)s->data, (size_t)s->size)});
}

// Expands the file at path into expanded and reads the copy. A copy that is
// not whole (a full disk, a damaged file) is deleted and gives 0.
TextStream* ExpandInto(const char* path, const char* expanded) {
    long written = ExpandCompressedFile(path, expanded);
    long declared = DeclaredExpandedLength(path);
    bool whole = written >= 0 && FileSize(expanded) == written && (declared < 0 || declared == written);
    TextStream* s = whole ? TextStreamOpenFile(expanded) : 0;
    if (!s) RemoveCopy(expanded);
    return s;
}

// Beside the compressed file first; where the program folder cannot be
// written, in the temporary folder.
TextStream* ExpandAndOpen(const char* path, const char* fileName) {
    char expanded[kPathMax];
    TextStream* s = BesideCopyPath(fileName, expanded, sizeof expanded) ? ExpandInto(path, expanded) : 0;
    bool temporary = false;
    if (!s && TemporaryCopyPath(fileName, expanded, sizeof expanded)) {
        s = ExpandInto(path, expanded);
        temporary = s != 0;
    }
    if (s) NoteCopyPlace(fileName, temporary);
    return s;
}

// A copy that is no translation is of no use to anyone: it goes at once.
TextStream* NotATranslation(TextStream* s, const char* fileName, bool fromMemory) {
    TextStreamClose(s);
    if (!fromMemory) RemoveExpandedText(fileName);
    return 0;
}
}  // namespace

void ForgetExpandedTexts(void) { remembered.clear(); }

TextStream* TextOpen(const char* fileName, char* language) {
    char path[kPathMax];
    if (!fileName || !fileName[0] || !TranslationPath(fileName, path, sizeof path)) return 0;

    if (FileSize(path) < kMinTranslationFileSize) return 0;
    std::string packed;
    if (!ReadWholeFile(path, &packed)) return 0;
    const RememberedText* known = FindRemembered(path, packed);
    TextStream* s = known ? TextStreamFromMemory(known->text.data(), (long)known->text.size())
                          : ExpandAndOpen(path, fileName);
    if (!s) return 0;

    // Line 1: the notice; only its first 58 characters count. A byte-order
    // mark before it says the text is UTF-8 (readers that know only code
    // pages see a wrong notice and refuse the file).
    s->utf8 = 0;
    if (s->size >= kUtf8MarkLength && memcmp(s->data, kUtf8Mark, kUtf8MarkLength) == 0) {
        s->utf8 = 1;
        TextSeek(s, kUtf8MarkLength);
    }
    char notice[60] = {0};
    int kept = 0, c;
    while ((c = TextGet(s)) != kEndOfText && c != '\n')
        if (kept < kNoticeLength) notice[kept++] = (char)c;
    if (c == kEndOfText || strcmp(notice, kTranslationNotice) != 0) return NotATranslation(s, fileName, known != 0);

    // Line 2: the language name runs from column 13, at most 97 characters.
    memset(language, 0, kLanguageField);
    long line2 = TextTell(s);
    int column = 0, copied = 0;
    while ((c = TextGet(s)) != kEndOfText && c != '\n') {
        if (column >= kLanguageColumn && copied < kLanguageMaxChars) language[copied++] = (char)c;
        column++;
    }
    if (c == kEndOfText) return NotATranslation(s, fileName, known != 0);
    language[copied] = 0;
    TextSeek(s, line2);
    if (!known) Remember(path, std::move(packed), s);
    return s;
}
