#include "copy_commands.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "app_paths.h"
#include "app_state.h"
#include "book_text.h"
#include "clipboard_text.h"
#include "error_box.h"
#include "file_dialog.h"
#include "lz_expand.h"
#include "navigation.h"
#include "system_code_pages.h"
#include "text_export_names.h"
#include "whole_file.h"

namespace {

// A shareable block of blockSize bytes starting with the given ones; 0 when
// there is no memory for it.
HGLOBAL SharedBlock(const void* bytes, size_t size, size_t blockSize) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, blockSize);
    void* at = block ? GlobalLock(block) : 0;
    if (!at) {
        if (block) GlobalFree(block);
        return 0;
    }
    memcpy(at, bytes, size);
    GlobalUnlock(block);
    return block;
}

// The text handed to the clipboard as Unicode text and, where the system's
// ANSI code page holds it whole, as plain text too.
void PutOnClipboard(HWND window, const ClipboardTexts& texts) {
    size_t unicodeSize = (texts.unicode.size() + 1) * sizeof(char16_t);
    HGLOBAL unicode = SharedBlock(texts.unicode.c_str(), unicodeSize, ClipboardBlockSize(unicodeSize));
    HGLOBAL ansi =
        texts.hasAnsi ? SharedBlock(texts.ansi.c_str(), texts.ansi.size() + 1, ClipboardBlockSize(texts.ansi.size())) : 0;
    if (!unicode || (texts.hasAnsi && !ansi)) {
        if (unicode) GlobalFree(unicode);
        if (ansi) GlobalFree(ansi);
        ErrorBox(window, kErrorNoMemory, 0, kGoOn);
        return;
    }
    if (!OpenClipboard(window)) {
        GlobalFree(unicode);
        if (ansi) GlobalFree(ansi);
        ErrorBox(window, kErrorNothingToCopy, 0, kGoOn);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, unicode)) GlobalFree(unicode);
    if (ansi && !SetClipboardData(CF_TEXT, ansi)) GlobalFree(ansi);
    CloseClipboard();
}

void SaveAsText(HWND window, const char* chosen) {
    TextExportNames names = TextExportNamesOf(chosen);
    if (!names.usable) {
        char message[MAX_PATH + 200];
        snprintf(message, sizeof message,
                 "File:\n%s\ncan not be saved as text: choose a compressed file (*.tx_).", chosen);
        MessageBoxA(window, message, Shell.title, MB_OK | MB_ICONSTOP);
        return;
    }
    const std::string& temporary = names.expanded;
    const std::string& output = names.text;
    if (ExpandCompressedFile(chosen, temporary.c_str()) < 0) {
        remove(temporary.c_str());
        ErrorBox(window, kErrorDecompress, chosen, kGoOn);
        return;
    }
    FILE* existing = fopen(output.c_str(), "rb");
    if (existing) {
        fclose(existing);
        char question[MAX_PATH + 100];
        snprintf(question, sizeof question, "File:\n%s already exist.\nDo you want to owerwrite this file ?", output.c_str());
        if (MessageBoxA(window, question, Shell.title, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            remove(temporary.c_str());
            return;
        }
    }
    std::string expanded;
    bool read = ReadWholeFile(temporary.c_str(), &expanded);
    remove(temporary.c_str());
    if (!read) {
        ErrorBox(window, kErrorCannotOpen, temporary.c_str(), kGoOn);
        return;
    }
    if (!ReplaceWholeFile(output.c_str(), FilterExportText(expanded))) {
        ErrorBox(window, kErrorCannotOpen, output.c_str(), kGoOn);
        return;
    }
    char done[MAX_PATH + 100];
    snprintf(done, sizeof done, "The Qur'an was successfuly saved in a file:\n%s", output.c_str());
    MessageBoxA(window, done, Shell.title, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

bool TextOfCopyCommand(int id, ClipboardTexts* texts) {
    if (!App.bookLoaded || BookLoading || !LineStore) return false;
    int first, end;
    CopyRange(id, CurrentPage, &first, &end);
    std::vector<CopyPiece> pieces = AssembleCopyPieces(first, end, id == kCopyUnderlined);
    const TextConversions system = {SystemToUtf16, SystemFromUtf16};
    return !pieces.empty() && MakeClipboardTexts(pieces, SystemAnsiCodePage(), system, texts);
}

LRESULT OnCopyCommand(HWND window, int id, int, LPARAM) {
    if (!App.bookLoaded || BookLoading || !LineStore) return 0;
    ClipboardTexts texts;
    if (!TextOfCopyCommand(id, &texts)) {
        ErrorBox(window, kErrorNothingToCopy, 0, kGoOn);
        return 0;
    }
    PutOnClipboard(window, texts);
    return 0;
}

void CopyLineRange(HWND window, int first, int end) {
    if (!App.bookLoaded || BookLoading || !LineStore) return;
    std::vector<CopyPiece> pieces = AssembleCopyPieces(first, end, false);
    const TextConversions system = {SystemToUtf16, SystemFromUtf16};
    ClipboardTexts texts;
    if (pieces.empty() || !MakeClipboardTexts(pieces, SystemAnsiCodePage(), system, &texts)) {
        ErrorBox(window, kErrorNothingToCopy, 0, kGoOn);
        return;
    }
    PutOnClipboard(window, texts);
}

LRESULT OnSaveAsTextCommand(HWND window, int, int, LPARAM) {
    char path[256];
    if (!AskForExistingFile(window, "Select The Qur'an compressed file to save as text file",
                            "Compressed file(*.tx_)\0\0", "qtext" DIR_SEP "*.tx_", "tx_", path, sizeof path, 0, 0))
        return 0;
    SaveAsText(window, path);
    return 0;
}
