/*
 * Turns a FilterShape into a device filter on a voice. load() fetches the extension's functions
 * and makes one scratch filter, which apply() rewrites and attaches on each call. A shape that
 * bypasses filtering takes the voice's filter off instead.
 */
#include "engine/audio/openal/EfxFilters.h"

#include <algorithm>

namespace engine {
namespace {

template <class Function>
Function entryPoint(const char* name) {
    return reinterpret_cast<Function>(alGetProcAddress(name));
}

// The device accepts filter gains from 0 to 1 only, so 1.2 becomes 1.
ALfloat unit(float gain) { return std::clamp(gain, 0.0f, 1.0f); }

}  // namespace

std::unique_ptr<EfxFilters> EfxFilters::load(ALCdevice* device) {
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX") != ALC_TRUE) return nullptr;
    std::unique_ptr<EfxFilters> efx(new EfxFilters);
    efx->genFilters_ = entryPoint<LPALGENFILTERS>("alGenFilters");
    efx->deleteFilters_ = entryPoint<LPALDELETEFILTERS>("alDeleteFilters");
    efx->filteri_ = entryPoint<LPALFILTERI>("alFilteri");
    efx->filterf_ = entryPoint<LPALFILTERF>("alFilterf");
    // On this return scratch_ is still 0, so the destructor does not call a delete function that
    // may be null.
    if (!efx->genFilters_ || !efx->deleteFilters_ || !efx->filteri_ || !efx->filterf_) return nullptr;
    alGetError();
    efx->genFilters_(1, &efx->scratch_);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    return efx;
}

EfxFilters::~EfxFilters() {
    if (scratch_ != 0) deleteFilters_(1, &scratch_);
}

void EfxFilters::apply(ALuint voice, const FilterShape& shape) {
    if (shape.bypassed()) {
        alSourcei(voice, AL_DIRECT_FILTER, AL_FILTER_NULL);
        return;
    }
    // In each branch the type is set first, because the device accepts only the parameters that
    // belong to the filter's current type.
    if (shape.lowPass && shape.highPass) {
        filteri_(scratch_, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
        filterf_(scratch_, AL_BANDPASS_GAIN, 1.0f);
        filterf_(scratch_, AL_BANDPASS_GAINHF, unit(shape.trebleGain));
        filterf_(scratch_, AL_BANDPASS_GAINLF, unit(shape.bassGain));
    } else if (shape.lowPass) {
        filteri_(scratch_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        filterf_(scratch_, AL_LOWPASS_GAIN, 1.0f);
        filterf_(scratch_, AL_LOWPASS_GAINHF, unit(shape.trebleGain));
    } else {
        filteri_(scratch_, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
        filterf_(scratch_, AL_HIGHPASS_GAIN, 1.0f);
        filterf_(scratch_, AL_HIGHPASS_GAINLF, unit(shape.bassGain));
    }
    // Attaching takes the values as they are now, so it comes after the last change to the scratch
    // filter.
    alSourcei(voice, AL_DIRECT_FILTER, static_cast<ALint>(scratch_));
}

}  // namespace engine
