#pragma once
// Exclusive ownership of a profile by one running game: an flock(2) on a lock
// file beside the store. The kernel drops it when the process ends in any
// way, kill -9 included, so no stale lock outlives its owner.

#include <optional>
#include <string>

namespace engine {

struct ProfileLockAttempt;

class ProfileLock {
public:
    // Creates lockPath when missing and locks it without waiting.
    static ProfileLockAttempt acquire(const std::string& lockPath);

    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    ~ProfileLock();

private:
    explicit ProfileLock(int fd) : fd_(fd) {}

    int fd_ = -1;
};

struct ProfileLockAttempt {
    std::optional<ProfileLock> lock;
    std::string problem;  // why there is no lock; empty when there is one
};

}  // namespace engine
