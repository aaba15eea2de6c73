#include "engine/prefs/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

ProfileLockAttempt ProfileLock::acquire(const std::string& lockPath) {
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock needs no write access: an existing lock file on a read-only disk
    // or in a read-only folder still says whether another copy runs.
    if (fd < 0) {
        const int writeError = errno;
        fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return {std::nullopt, "cannot create the lock file " + lockPath + ": " + std::strerror(writeError)};
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return {ProfileLock(fd), {}};
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return {std::nullopt, "another copy of the game is running on this profile"};
    return {std::nullopt, "cannot lock " + lockPath + ": " + std::strerror(error)};
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
