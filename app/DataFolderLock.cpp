/*
 * Takes a non-blocking flock on a file in the data folder and keeps the descriptor open for the
 * object's life, since closing it gives the lock up. A refused lock leads to reading the holder's
 * process number, a granted one to writing our own. The file is never removed, so finding it there
 * does not mean the folder is in use.
 */
#include "DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder, std::string* why) {
    const std::filesystem::path file = folder / kFileName;
    // Opened without O_TRUNC, because the file may hold the number of the process that has the
    // lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *why = "cannot create " + file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved now, as pread and close can overwrite errno.
        const int error = errno;
        std::string holder;
        char buf[32] = {};
        if (::pread(fd, buf, sizeof buf - 1, 0) > 0) holder = std::string(buf).substr(0, std::string(buf).find('\n'));
        // Anyone may have written over the note; only a process number is worth repeating.
        if (holder.find_first_not_of("0123456789") != std::string::npos) holder.clear();
        ::close(fd);
        if (error != EWOULDBLOCK) {
            *why = "cannot lock " + file.string() + ": " + std::strerror(error);
            return Result::Unavailable;
        }
        *why = "the data folder " + folder.string() + " is in use by another Skyhook" +
               (holder.empty() ? std::string() : " (process " + holder + ")");
        return Result::InUse;
    }
    // Only for the message a second game prints; the lock itself is the flock.
    const std::string pid = std::to_string(::getpid()) + "\n";
    const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) >= 0;
    (void)noted;
    fd_ = fd;
    return Result::Held;
}
