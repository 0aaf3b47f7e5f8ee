// The steps in their order, as one program: the shipped 32-bit build first,
// in the session's fresh prefix, then the 64-bit build through the same
// steps, then the two builds' files side by side. Each step is a test of its
// own; a step builds on the ones before it.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "build_steps.h"

const char kProgramFolder[] = "C:\\Program files\\Vellora";

std::string WorkFolderUnix() { return VELLORA_TEST_OUTPUT_UNIX "/builds/work"; }
std::string WorkFolder() { return WindowsPathOfUnix(WorkFolderUnix()); }

std::string BuildRun::KeptUnix(const std::string& relative) const {
    std::string folder = std::string(VELLORA_TEST_OUTPUT_UNIX "/builds/") + build->name;
    return relative.empty() ? folder : folder + "/" + relative;
}

std::string BuildRun::Kept(const std::string& relative) const {
    std::string path = WindowsPathOfUnix(KeptUnix());
    return relative.empty() ? path : path + "\\" + relative;
}

bool BuildRun::ReaderUp() const {
    return reader.running && main && IsWindow(main) && WaitForSingleObject(reader.process.hProcess, 0) == WAIT_TIMEOUT;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> PayloadNames() {
    std::vector<std::string> names;
    std::ifstream list(VELLORA_SOURCE_DIR "\\setup\\payload_files.txt");
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

int PeMachine(const std::string& bytes) {
    if (bytes.size() < 0x40 || bytes.compare(0, 2, "MZ") != 0) return -1;
    uint32_t at = *(const uint32_t*)(bytes.data() + 0x3C);
    if (at + 6 > bytes.size() || bytes.compare(at, 4, std::string("PE\0\0", 4)) != 0) return -1;
    return *(const uint16_t*)(bytes.data() + at + 4);
}

namespace {

class StepTest : public ::testing::Test {
public:
    StepTest(BuildRun* run, StepFunction step) : run_(run), step_(step) {}
    void TestBody() override { step_(*run_); }

private:
    BuildRun* run_;
    StepFunction step_;
};

class SameFilesTest : public ::testing::Test {
public:
    SameFilesTest(const BuildRun* shipped, const BuildRun* other) : shipped_(shipped), other_(other) {}
    void TestBody() override { BothBuildsWroteTheSameFiles(*shipped_, *other_); }

private:
    const BuildRun *shipped_, *other_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    static const Build shipped = {"ThirtyTwoBitBuild", "32-bit", VELLORA_SETUP32_EXE, VELLORA_PROGRAM32_DIR,
                                  VELLORA_PROGRAM32_DIR_UNIX, true};
    static const Build other = {"SixtyFourBitBuild", "64-bit", VELLORA_SETUP64_EXE, VELLORA_PROGRAM64_DIR,
                                VELLORA_PROGRAM64_DIR_UNIX, false};
    static BuildRun runs[2];
    runs[0].build = &shipped;
    runs[1].build = &other;
    std::error_code ignored;
    std::filesystem::remove_all(WindowsPathOfUnix(VELLORA_TEST_OUTPUT_UNIX "/builds"), ignored);
    std::filesystem::create_directories(WorkFolder(), ignored);
    for (BuildRun& run : runs) {
        std::filesystem::create_directories(run.Kept("screens"), ignored);
        for (const std::vector<Step>* steps : {&kInstallerSteps, &kReaderSteps, &kUninstallerSteps})
            for (const Step& step : *steps)
                ::testing::RegisterTest(run.build->suite, step.name, nullptr, nullptr, __FILE__, __LINE__,
                                        [&run, &step]() -> ::testing::Test* { return new StepTest(&run, step.function); });
    }
    ::testing::RegisterTest("BothBuilds", "WriteTheSameFiles", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new SameFilesTest(&runs[0], &runs[1]); });
    return RUN_ALL_TESTS();
}
