// What a user does with a build of Vellora on 64-bit Windows, step by step:
// install it, read, search, underline, copy, print, listen, export, leave,
// uninstall. The steps run once for the shipped 32-bit build and once for
// the 64-bit build in the same Wine prefix, driven from this 64-bit program;
// every file each build writes is kept, and the two builds' files compared.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "window_driver.h"

// One build's deliverables.
struct Build {
    const char* suite;          // the test suite of its steps
    const char* name;           // "32-bit", the folder its written files are kept in
    std::string setup;          // its velsetup.exe, as Wine names it
    std::string programDir;     // the program folder the installer carries
    std::string programDirUnix;
    bool thirtyTwoBit;
};

// A build's run through the steps: the reader it started, what it showed,
// and where its written files are kept.
struct BuildRun {
    const Build* build = nullptr;
    DrivenProgram reader;
    HWND main = 0;
    std::string chapterOneScreen;   // the book on the screen at start, for the other build's
    bool installed = false;
    ~BuildRun() { StopProgram(&reader); }
    // The folder (Windows path) the build's written files are kept in.
    std::string Kept(const std::string& relative = "") const;
    std::string KeptUnix(const std::string& relative = "") const;
    // The reader runs and its window is there.
    bool ReaderUp() const;
};

typedef void (*StepFunction)(BuildRun& run);
struct Step {
    const char* name;
    StepFunction function;
};

extern const char kProgramFolder[];
// Where the user keeps files the reader writes elsewhere than its folder.
std::string WorkFolder();
std::string WorkFolderUnix();

// The steps, in order, and the check of both builds' files.
extern const std::vector<Step> kInstallerSteps;
extern const std::vector<Step> kReaderSteps;
extern const std::vector<Step> kUninstallerSteps;
void BothBuildsWroteTheSameFiles(const BuildRun& shipped, const BuildRun& other);

// Small shared tools.
std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);
std::vector<std::string> PayloadNames();
// The machine field of a PE file's header: 0x14C for 32-bit x86, 0x8664 for x64.
int PeMachine(const std::string& bytes);
