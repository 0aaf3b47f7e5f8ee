// The HTML export through the reader's windows: the dialog writes the index
// page and the 114 chapter pages of the first translation into the chosen
// folder, each exactly as the page maker makes them from the text, with the
// search form for the folder's level. With the shipped settings the first
// export works as it stands; the exact Uthmani text makes UTF-8 pages. The
// site then runs on a web server in Chromium. Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "html_pages.h"
#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

enum { kFolder = 100, kImage = 101, kSearchEngine = 120, kLevel = 124 };
const size_t kHtmlColoursOffset = 2083, kFontSizeOffset = 2631, kEmptyRowsOffset = 2635;
const char kDialogTitle[] = "Vellora - Create HTML pages";
const char kCreated[] = "EllhamduliAllah, Holy Qur'an pages was successfuly created";

// A translation as Debian's msexpand expands it, with LF line ends.
std::string Expanded(const std::string& unixPath, const std::string& name) {
    std::string target = UnixOutput("msexpand-html-" + name);
    if (RunUnixCommand("/usr/bin/msexpand < " + unixPath + " > " + target, 30000) != 0) return "";
    std::ifstream in(WindowsPathOfUnix(target), std::ios::binary);
    std::string text;
    for (char c : std::string((std::istreambuf_iterator<char>(in)), {}))
        if (c != '\r') text += c;
    return text;
}

class ReaderHtml : public ReaderSession {
protected:
    HWND OpenExportDialog() { return OpenDialog(kCommandHtmlPages, kDialogTitle, kReaderDialogClass); }

    // Presses Create and answers the message that the pages are made, and
    // the one that no browser starts; true when the pages were made.
    bool Create(HWND dialog) {
        PressButton(dialog, IDOK);
        HWND box = WaitForBox(kReaderTitle, 60000);
        if (!box) return false;
        std::string text = MessageBoxText(box);
        AnswerBox(box);
        // The second box, if it comes, shows before the dialog goes.
        WaitUntil([&] { return (box = WaitForBox(kReaderTitle, 0)) || !IsWindow(dialog); }, 10000);
        if (box) AnswerBox(box);
        EXPECT_TRUE(WaitForWindowGone(dialog, 5000));
        EXPECT_EQ(text, kCreated);
        return text == kCreated;
    }

    // Exports into folder at LEVEL 2 with the search form, without a picture.
    bool ExportForTheSite(const std::string& folder) {
        HWND dialog = OpenExportDialog();
        if (!dialog) return false;
        SetControlText(dialog, kImage, "");
        SetControlText(dialog, kFolder, folder + "\\");   // a trailing backslash changes nothing
        if (SendDlgItemMessageA(dialog, kSearchEngine, BM_GETCHECK, 0, 0) != BST_CHECKED)
            SendMessageA(GetDlgItem(dialog, kSearchEngine), BM_CLICK, 0, 0);
        SendDlgItemMessageA(dialog, kLevel, CB_SETCURSEL, 1, 0);   // LEVEL 2
        return Create(dialog);
    }
};

// The options the reader exported with, from its configuration.
HtmlOptions ExportedOptions(const ReaderFolder& folder, const std::string& directory) {
    std::string cfg = folder.Read("vellora.cfg");
    HtmlOptions o = {};
    memcpy(o.colours, cfg.data() + kHtmlColoursOffset, sizeof o.colours);
    o.smallFont = Int32At(cfg, kFontSizeOffset) != 0;
    o.emptyRows = Int32At(cfg, kEmptyRowsOffset) != 0;
    o.searchEngine = true;
    o.directoryLevel = 1;
    o.directory = directory;
    return o;
}

TEST_F(ReaderHtml, ExportWritesEveryPageWithTheSearchForm) {
    ReaderFolder folder("vellora-html");
    PrepareQuietStart(folder);
    std::filesystem::create_directories(folder.File("site\\data"));
    std::string pagesFolder = folder.File("site\\data\\en");
    ASSERT_NE(Start(folder), nullptr);

    // The shipped settings as they stand: no background picture, the folder
    // C:\Vellora\html, made with C:\Vellora above it.
    const std::string shippedFolder = "C:\\Vellora\\html";
    std::error_code ignored;
    std::filesystem::remove_all("C:\\Vellora", ignored);
    HWND dialog = OpenExportDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ControlText(dialog, kImage), "");
    EXPECT_EQ(ControlText(dialog, kFolder), shippedFolder);
    ASSERT_TRUE(Create(dialog));
    int written = 0;
    for (auto& entry : std::filesystem::directory_iterator(shippedFolder)) written += entry.path().extension() == ".html";
    EXPECT_EQ(written, 115);
    std::filesystem::remove_all("C:\\Vellora", ignored);

    // No folder: the message, and the dialog stays.
    dialog = OpenExportDialog();
    ASSERT_NE(dialog, nullptr);
    SetControlText(dialog, kFolder, "");
    PressButton(dialog, IDOK);
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "You must select an directory where to place all HTML files");
    AnswerBox(box);
    EXPECT_TRUE(IsWindow(dialog));

    // A background picture that is not there: the message, and the export
    // stops without a page.
    SetControlText(dialog, kFolder, pagesFolder);
    std::string image = folder.File("html\\missing.jpg");
    SetControlText(dialog, kImage, image);
    PressButton(dialog, IDOK);
    box = WaitForBox(image.c_str());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "Can't copy background image !!!");
    AnswerBox(box);
    WaitForWindowGone(dialog, 5000);
    EXPECT_FALSE(std::filesystem::exists(pagesFolder + "\\qindex.html"));
    if (IsWindow(dialog)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    WaitForWindowGone(dialog, 5000);

    ASSERT_TRUE(ExportForTheSite(pagesFolder));
    Close();

    std::vector<HtmlPage> expected =
        MakeHtmlPages(Expanded(VELLORA_PROGRAM_DIR_UNIX "/qtext/engtext.tx_", "engtext"), ExportedOptions(folder, pagesFolder));
    ASSERT_EQ(expected.size(), 115u);
    for (const HtmlPage& page : expected)
        EXPECT_EQ(folder.Read("site\\data\\en\\" + page.fileName), page.bytes) << page.fileName;
    std::string index = folder.Read("site\\data\\en\\qindex.html");
    EXPECT_NE(index.find("<form action=\"../../cgi-bin/qsearch.cgi\" method=\"POST\">"), std::string::npos);
    EXPECT_NE(index.find("name=\"dir\" value=\"data/en\">"), std::string::npos);
    EXPECT_NE(index.find("charset=iso-8859-1"), std::string::npos);

    // The exact Uthmani text as the first translation: UTF-8 pages, each
    // verse on its own line.
    std::string arabicFolder = folder.File("site\\data\\ar");
    folder.AddTranslation("uthmtext.tx_");
    folder.SetSettingsText(kSlot1File, "uthmtext.tx_");
    folder.SetSettingsText(kSlot1Language, "ARABIC");
    folder.SetSettingsInt(kDoubleMode, 0);
    ASSERT_NE(Start(folder), nullptr);
    ASSERT_TRUE(ExportForTheSite(arabicFolder));
    Close();
    HtmlOptions o = ExportedOptions(folder, arabicFolder);
    o.utf8 = o.labelsAtEnd = true;
    expected = MakeHtmlPages(Expanded(VELLORA_QTEXT_DIR_UNIX "/uthmtext.tx_", "uthmtext"), o);
    ASSERT_EQ(expected.size(), 115u);
    for (const HtmlPage& page : expected) {
        std::string bytes = folder.Read("site\\data\\ar\\" + page.fileName);
        EXPECT_TRUE(bytes == page.bytes) << page.fileName;
        EXPECT_NE(bytes.find("content=\"text/html; charset=utf-8\">"), std::string::npos) << page.fileName;
    }

    // The site on a web server with CGI, in Chromium: both folders.
    std::string site = UnixOutput("html-site"), web = UnixOutput("html-web");
    std::filesystem::remove_all(WindowsPathOfUnix(site), ignored);
    std::filesystem::copy(folder.File("site"), WindowsPathOfUnix(site), std::filesystem::copy_options::recursive);
    long checked = RunUnixCommand(VELLORA_SOURCE_DIR_UNIX "/tests/web/check-exported-site.sh " + site + " "
                                  VELLORA_PROGRAM_DIR_UNIX "/qsearch.cgi " + web + " " VELLORA_QTEXT_DIR_UNIX
                                  "/uthmtext.txt > " + web + ".log 2>&1",
                                  180000);
    std::ifstream log(WindowsPathOfUnix(web + ".log"));
    EXPECT_EQ(checked, 0) << std::string(std::istreambuf_iterator<char>(log), {});
}

}  // namespace
