// Unpacking the payload into the program folder: the gzip stream goes to
// the temporary folder, is unpacked there, checked whole, and split into
// its files; the temporary files go away on every path.
#pragma once
#include <stddef.h>

#include <string>

// What the extraction needs from the copy page and the file system.
class ExtractionHooks {
public:
    virtual ~ExtractionHooks() = default;
    virtual void Status(const std::string& text) = 0;
    virtual void PrepareProgress(int steps) = 0;
    virtual void StepProgress() = 0;
    // Lets waiting window messages through; true once Cancel was pressed.
    virtual bool Cancelled() = 0;
    // A box with no owner and the default caption; `error` adds the error icon.
    virtual void Message(const std::string& text, bool error) = 0;
    // Creates one folder level; an existing folder is fine.
    virtual void MakeFolder(const std::string& path) = 0;
};

enum { kExtractionDone = 0, kExtractionFailed = 1 };

// `gzipStream` is the installer's payload resource. Returns kExtractionDone
// when every file was written.
int ExtractPayload(const std::string& gzipStream, const std::string& tempFolder, const std::string& programFolder,
                   ExtractionHooks& hooks);

// Folder + "\" + relative name, in the form the system's file calls take.
std::string JoinPath(const std::string& folder, const std::string& name);
