// A fresh program folder for one test: AppDir points at it, qtext holds the
// translation files the test puts there, and it is removed afterwards.
#pragma once
#include <stdio.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "app_paths.h"

namespace fs = std::filesystem;

// Gives every object a temporary folder of its own and redirects the global AppDir buffer to it,
// so code that builds paths from AppDir finds the files placed through CopyIn and Write. AppDir is
// one shared buffer that the destructor leaves as it is, so the object built last decides where it
// points.
class ScratchAppDir {
public:
    ScratchAppDir() {
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() /
                ("vellora-test-" + std::to_string(ProcessId()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a run that ended early may have left a folder of this name.
        fs::remove_all(root_);
        fs::create_directories(root_ / "qtext");
        snprintf(AppDir, sizeof AppDir, "%s", root_.string().c_str());
    }
    ~ScratchAppDir() {
        // The error_code overload does not throw; an exception leaving a destructor would end the
        // test program.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path Qtext(const std::string& name) const { return root_ / "qtext" / name; }
    void CopyIn(const fs::path& source, const std::string& name) const {
        fs::copy_file(source, Qtext(name), fs::copy_options::overwrite_existing);
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(Qtext(name), std::ios::binary);
        out << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Qtext(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    static long ProcessId();
    fs::path root_;
};

#ifdef _WIN32
#include <process.h>
inline long ScratchAppDir::ProcessId() { return _getpid(); }
#else
#include <unistd.h>
inline long ScratchAppDir::ProcessId() { return getpid(); }
#endif
