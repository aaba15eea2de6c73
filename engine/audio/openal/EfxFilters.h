#pragma once
// The device's effects extension, used for the direct-path filters of the
// voices: one low-pass, high-pass or band-pass (both) per voice, or none.
// load() gives null when the device lacks the extension; the voices then play
// unfiltered. Needs the device's context to be current.

#include "engine/audio/openal/VoiceMix.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <memory>

namespace engine {

class EfxFilters {
public:
    static std::unique_ptr<EfxFilters> load(ALCdevice* device);
    ~EfxFilters();
    EfxFilters(const EfxFilters&) = delete;
    EfxFilters& operator=(const EfxFilters&) = delete;

    // Sets the voice's direct filter to the shape (the device copies the
    // filter's values, so one scratch filter serves every voice).
    void apply(ALuint voice, const FilterShape& shape);

private:
    EfxFilters() = default;

    LPALGENFILTERS genFilters_ = nullptr;
    LPALDELETEFILTERS deleteFilters_ = nullptr;
    LPALFILTERI filteri_ = nullptr;
    LPALFILTERF filterf_ = nullptr;
    ALuint scratch_ = 0;
};

}  // namespace engine
