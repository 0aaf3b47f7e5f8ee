// libFuzzer target: any expanded translation makes pages with safe file names,
// the index first, and in each chapter page one search section whose text
// holds no markup of the input.
#include <string.h>

#include "fuzz_input.h"
#include "html_pages.h"

namespace {

const char kStart[] = "<!-------SEARCH_ENGINE_START";
const char kEnd[] = "<!-------SEARCH_ENGINE_END";

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    HtmlOptions o;
    for (int i = 0; i < 6; i++) o.colours[i] = 0x102030u * (i + data[1]);
    o.searchEngine = data[0] & 1;
    o.smallFont = data[0] & 2;
    o.emptyRows = data[0] & 4;
    o.chinese = data[0] & 8;
    o.directoryLevel = (data[0] >> 4) % 10;
    o.directory = "C:\\web\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\quran\\";
    o.backgroundName = data[1] & 1 ? "back.jpg" : "";
    o.utf8 = data[1] & 2;
    o.labelsAtEnd = data[1] & 4;
    std::string text((const char*)data + 2, size - 2);
    std::vector<HtmlPage> pages = MakeHtmlPages(text, o);
    for (size_t i = 0; i < pages.size(); i++) {
        const HtmlPage& p = pages[i];
        FUZZ_CHECK(p.fileName == (i == 0 ? std::string("qindex.html") : "sura" + std::to_string(i) + ".html"));
        // The input's own '<' and '>' become entities: a page holds exactly
        // the markup the generator writes, so its search markers once each.
        if (i > 0 && o.searchEngine) {
            FUZZ_CHECK(Count(p.bytes, kStart) == 1 && Count(p.bytes, kEnd) == 1);
            FUZZ_CHECK(p.bytes.find(kStart) < p.bytes.find(kEnd));
        } else {
            FUZZ_CHECK(Count(p.bytes, kStart) == 0 && Count(p.bytes, kEnd) == 0);
        }
        FUZZ_CHECK(Count(p.bytes, "<script") == 0);
        FUZZ_CHECK(Count(p.bytes, "\r\n") == Count(p.bytes, "\n"));
        // The head names the text's character set, whatever the text holds.
        const std::string head = std::string("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\"\r\ncontent=\"text/html; charset=") +
                                 (o.utf8 ? "utf-8" : "iso-8859-1") + "\">";
        FUZZ_CHECK(p.bytes.compare(0, head.size(), head) == 0);
    }
    return 0;
}
