// libFuzzer target for the exported site's search script: data/qsearch.cgi
// run by perl under strace on any form, sent as a query string or (first
// byte odd) as a posted body, over a tiny site with code-page and UTF-8
// pages. It must always answer with its header (one of its two character
// sets) and a whole page, and open no file outside the site's root.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "fuzz_input.h"

extern char** environ;

namespace {

std::string root;

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A site with two chapter pages, and a page beside the root that a form
// leaving the root would find.
void MakeSite() {
    std::string base = FuzzFolder() + "/site";
    root = base + "/root";
    for (const char* folder : {"", "/root", "/root/cgi-bin", "/root/q", "/root/q/en", "/root/q/ar", "/outside"})
        mkdir((base + folder).c_str(), 0700);
    const char* page =
        "<html><body>\r\n<!-------SEARCH_ENGINE_START // -------->\r\n1. In the name of mercy\r\n"
        "2. Praise [be] to Allah\r\n<!-------SEARCH_ENGINE_END // -------->\r\n</body></html>\r\n";
    Write(root + "/q/en/sura1.html", page);
    Write(root + "/q/en/sura2.html", page);
    Write(base + "/outside/sura1.html", page);
    // UTF-8 pages, which the script answers in UTF-8.
    const char* arabic =
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\"\r\ncontent=\"text/html; charset=utf-8\">\r\n"
        "</head><body>\r\n<!-------SEARCH_ENGINE_START // -------->\r\n<br>\xD9\xB1\xD9\x84\xD8\xB1\xD9\x8E"
        "\xD8\xAD\xDB\xA1\xD9\x85\xD9\x8E\xD9\xB0\xD9\x86\xD9\x90 [1.3]\r\n"
        "<!-------SEARCH_ENGINE_END // -------->\r\n</body></html>\r\n";
    Write(root + "/q/ar/sura1.html", arabic);
    Write(root + "/q/ar/sura2.html", arabic);
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The path made absolute against cgi-bin and cleared of "." and "..".
std::string Resolve(const std::string& path) {
    std::string full = path[0] == '/' ? path : root + "/cgi-bin/" + path;
    std::vector<std::string> parts;
    size_t start = 1;
    while (start <= full.size()) {
        size_t end = full.find('/', start);
        if (end == std::string::npos) end = full.size();
        std::string part = full.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& p : parts) out += "/" + p;
    return out;
}

// Every file opened once the script runs: perl's own modules, or the site.
void CheckOpens(const std::string& log, const std::string& script) {
    std::istringstream lines(log);
    std::string line;
    bool running = false;
    while (std::getline(lines, line)) {
        size_t quote = line.find('"');
        if (quote == std::string::npos || line.find("open") == std::string::npos) continue;
        // strace writes the path in C escapes; a quote inside is \".
        std::string path;
        for (size_t i = quote + 1; i < line.size() && line[i] != '"'; i++) {
            if (line[i] == '\\' && i + 1 < line.size()) i++;
            path += line[i];
        }
        if (path == script) {
            running = true;
            continue;
        }
        if (!running) continue;
        if (path[0] == '/' && (path.compare(0, 9, "/usr/lib/") == 0 || path.compare(0, 16, "/usr/share/perl/") == 0))
            continue;
        std::string resolved = Resolve(path);
        if (resolved.compare(0, root.size() + 1, root + "/") != 0) {
            fprintf(stderr, "opened outside the root: %s\n", path.c_str());
            abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (root.empty()) MakeSite();
    if (size < 1) return 0;
    bool post = data[0] & 1;
    std::string form((const char*)data + 1, size - 1);
    if (!post) form = form.substr(0, form.find('\0'));
    std::string folder = FuzzFolder();
    std::string body = folder + "/body", out = folder + "/out", log = folder + "/strace";
    Write(body, post ? form : "");
    std::string script = VELLORA_SOURCE_DIR "/data/qsearch.cgi";
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "LC_ALL=C", "REQUEST_METHOD=" + std::string(post ? "POST" : "GET"),
                                    "QUERY_STRING=" + (post ? std::string() : form),
                                    "CONTENT_LENGTH=" + std::to_string(post ? form.size() : 0)};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(0);
    const char* argv[] = {"strace", "-f", "-qq", "-e", "trace=open,openat,openat2,creat", "-o", log.c_str(),
                          "perl", script.c_str(), 0};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, body.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, (root + "/cgi-bin").c_str());
    pid_t pid;
    FUZZ_CHECK(posix_spawnp(&pid, "strace", &actions, 0, (char**)argv, envp.data()) == 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    FUZZ_CHECK(waitpid(pid, &status, 0) == pid);
    FUZZ_CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string page = Read(out);
    // The header names one of the two character sets, never text of the form.
    const std::string header = "Content-Type: text/html; charset=iso-8859-1\n\n", tail = "</body></html>\n";
    const std::string utf8Header = "Content-Type: text/html; charset=utf-8\n\n";
    FUZZ_CHECK(page.compare(0, header.size(), header) == 0 || page.compare(0, utf8Header.size(), utf8Header) == 0);
    FUZZ_CHECK(page.size() >= header.size() + tail.size() && page.compare(page.size() - tail.size(), tail.size(), tail) == 0);
    CheckOpens(Read(log), script);
    return 0;
}
