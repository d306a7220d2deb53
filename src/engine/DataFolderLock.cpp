#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

DataFolderLock::Outcome DataFolderLock::TryAcquire(const std::filesystem::path& folder, std::string& why) {
    if (fd_ >= 0) return Outcome::Acquired;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string file = (folder / FileName).string();
    // Only a copy that finds no lock file creates it; the second copy of the game writes nothing.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock can be taken through a read-only descriptor too (a lock file left read-only).
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = file + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Outcome::HeldElsewhere;
        why = file + ": " + std::strerror(error);
        return Outcome::Unavailable;
    }
    fd_ = fd;
    return Outcome::Acquired;
}

}  // namespace engine
