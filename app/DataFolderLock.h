#pragma once
#include <filesystem>
#include <string>

// Holds the data folder for this process, so a second game on the same folder cannot
// overwrite the first one's progress. The lock is an flock on "skyhook.lock" in the folder;
// the system drops it when the process ends, however it ends.
class DataFolderLock {
public:
    enum class Result { Held, InUse, Unavailable };
    static constexpr const char* kFileName = "skyhook.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // InUse: another process holds it; why then names it. Unavailable: no lock file could be
    // made (a read-only folder), so nothing is held; why says what failed.
    Result Acquire(const std::filesystem::path& folder, std::string* why);

private:
    int fd_ = -1;
};
