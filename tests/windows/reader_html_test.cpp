// The HTML export through the reader's windows: the dialog writes the index
// page and the 114 chapter pages of the first translation into the chosen
// folder, each exactly as the page maker makes them from the text, with the
// search form for the folder's level. Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "html_pages.h"
#include "reader_folder.h"
#include "window_driver.h"

namespace {

enum { kHtmlExport = 50403, kFolder = 100, kImage = 101, kSearchEngine = 120, kLevel = 124 };
const size_t kHtmlColoursOffset = 2083, kFontSizeOffset = 2631, kEmptyRowsOffset = 2635;

std::string ExpandedEnglish() {
    std::string target = UnixOutput("msexpand-html-engtext");
    if (RunUnixCommand("/usr/bin/msexpand < " VELLORA_PROGRAM_DIR_UNIX "/qtext/engtext.tx_ > " + target, 30000) != 0)
        return "";
    std::ifstream in(WindowsPathOfUnix(target), std::ios::binary);
    std::string text;
    for (char c : std::string((std::istreambuf_iterator<char>(in)), {}))
        if (c != '\r') text += c;
    return text;
}

TEST(ReaderHtml, ExportWritesEveryPageWithTheSearchForm) {
    ReaderFolder folder("vellora-html");
    folder.SetSettingsInt(kBeginningSound, 0);
    std::filesystem::create_directories(folder.File("site\\data"));
    std::string pagesFolder = folder.File("site\\data\\en");
    ReaderRun run;
    HWND main = run.Start(folder);
    ASSERT_NE(main, nullptr);
    PostCommand(main, kHtmlExport);
    HWND dialog = WaitForWindow(kReaderDialogClass, "Vellora - Create HTML pages", 15000, &run.program);
    ASSERT_NE(dialog, nullptr);

    // No folder: the message, and the dialog stays.
    SetControlText(dialog, kFolder, "");
    PressButton(dialog, IDOK);
    HWND box = WaitForMessageBox(run.program);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "You must select an directory where to place all HTML files");
    AnswerBox(box);
    EXPECT_TRUE(IsWindow(dialog));

    // The shipped background picture is not there: the message, and the
    // export stops without a page.
    SetControlText(dialog, kFolder, pagesFolder);
    std::string image = ControlText(dialog, kImage);
    ASSERT_FALSE(image.empty());
    PressButton(dialog, IDOK);
    box = WaitForMessageBox(run.program, image.c_str());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "Can't copy background image !!!");
    AnswerBox(box);
    for (int i = 0; i < 50 && IsWindow(dialog); i++) Sleep(100);
    EXPECT_FALSE(std::filesystem::exists(pagesFolder + "\\qindex.html"));

    if (IsWindow(dialog)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    for (int i = 0; i < 50 && IsWindow(dialog); i++) Sleep(100);
    PostCommand(main, kHtmlExport);
    dialog = WaitForWindow(kReaderDialogClass, "Vellora - Create HTML pages", 15000, &run.program);
    ASSERT_NE(dialog, nullptr);
    SetControlText(dialog, kImage, "");
    SetControlText(dialog, kFolder, pagesFolder + "\\");   // a trailing backslash changes nothing
    if (SendDlgItemMessageA(dialog, kSearchEngine, BM_GETCHECK, 0, 0) != BST_CHECKED)
        SendMessageA(GetDlgItem(dialog, kSearchEngine), BM_CLICK, 0, 0);
    SendDlgItemMessageA(dialog, kLevel, CB_SETCURSEL, 1, 0);   // LEVEL 2
    PressButton(dialog, IDOK);
    box = WaitForMessageBox(run.program, kReaderTitle, 60000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "EllhamduliAllah, Holy Qur'an pages was successfuly created");
    AnswerBox(box);
    // Then the browser, or the message that none starts.
    box = WaitForMessageBox(run.program, kReaderTitle, 3000);
    if (box) AnswerBox(box);
    for (int i = 0; i < 50 && IsWindow(dialog); i++) Sleep(100);
    EXPECT_FALSE(IsWindow(dialog));
    if (IsWindowVisible(main)) PostMessageA(main, WM_CLOSE, 0, 0);
    WaitForExit(&run.program, 20000);

    std::string cfg = folder.Read("vellora.cfg");
    HtmlOptions o = {};
    memcpy(o.colours, cfg.data() + kHtmlColoursOffset, sizeof o.colours);
    o.smallFont = Int32At(cfg, kFontSizeOffset) != 0;
    o.emptyRows = Int32At(cfg, kEmptyRowsOffset) != 0;
    o.searchEngine = true;
    o.directoryLevel = 1;
    o.directory = pagesFolder;
    std::vector<HtmlPage> expected = MakeHtmlPages(ExpandedEnglish(), o);
    ASSERT_EQ(expected.size(), 115u);
    for (const HtmlPage& page : expected)
        EXPECT_EQ(folder.Read("site\\data\\en\\" + page.fileName), page.bytes) << page.fileName;
    std::string index = folder.Read("site\\data\\en\\qindex.html");
    EXPECT_NE(index.find("<form action=\"../../cgi-bin/qsearch.cgi\" method=\"POST\">"), std::string::npos);
    EXPECT_NE(index.find("name=\"dir\" value=\"data/en\">"), std::string::npos);

    // The site on a web server with CGI, in Chromium.
    std::string site = UnixOutput("html-site"), web = UnixOutput("html-web");
    std::error_code ignored;
    std::filesystem::remove_all(WindowsPathOfUnix(site), ignored);
    std::filesystem::copy(folder.File("site"), WindowsPathOfUnix(site), std::filesystem::copy_options::recursive);
    long checked = RunUnixCommand(VELLORA_SOURCE_DIR_UNIX "/tests/web/check-exported-site.sh " + site + " "
                                  VELLORA_PROGRAM_DIR_UNIX "/qsearch.cgi " + web + " > " + web + ".log 2>&1",
                                  180000);
    std::ifstream log(WindowsPathOfUnix(web + ".log"));
    EXPECT_EQ(checked, 0) << std::string(std::istreambuf_iterator<char>(log), {});
}

}  // namespace
