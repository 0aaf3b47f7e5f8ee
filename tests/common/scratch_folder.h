// An empty folder of one test's own below the system's temporary folder,
// removed afterwards.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "vellora_scratch_") {
        path_ = std::filesystem::temp_directory_path() /
                (prefix + std::to_string(std::random_device()()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
