/*
 * Opens and closes the OpenAL device and its context, either on the system output or as a loopback
 * that renders into memory. Both ways of opening first close what was open, then obtain a device
 * and pass it to MakeContext, which makes the context current and issues a new generation number.
 * Close sets the current number back to 0.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace engine {

namespace {
ALCdevice* AsDevice(void* device) {
    return static_cast<ALCdevice*>(device);
}
}  // namespace

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::OpenDefault() {
    Close();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return false;
    }
    _device = device;
    // MakeContext closes the device itself when it fails, so returning false here leaves nothing
    // open.
    if (!MakeContext(nullptr)) {
        return false;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    _name = name != nullptr ? name : "default";
    return true;
}

bool AudioDevice::OpenLoopback(int sampleRate) {
    Close();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        return false;
    }
    // The loopback functions belong to an extension and are looked up at run time, with a null
    // device because none exists yet.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open == nullptr || render == nullptr) {
        return false;
    }
    ALCdevice* device = open(nullptr);
    if (device == nullptr) {
        return false;
    }
    _device = device;
    // Key and value pairs ended by a 0, without which OpenAL would read past the array. Stereo and
    // float must match the buffer that Render fills.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    if (!MakeContext(attributes)) {
        return false;
    }
    // Set only once the context exists, so IsLoopback stays false after a failed open.
    _render = reinterpret_cast<void (*)(void*, void*, int)>(render);
    _name = "loopback";
    return true;
}

bool AudioDevice::MakeContext(const int* attributes) {
    ALCcontext* context = alcCreateContext(AsDevice(_device), attributes);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(AsDevice(_device));
        _device = nullptr;
        return false;
    }
    _context = context;
    // Sounds fade with distance but never drop to nothing inside the audible range.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Counting up first makes the first generation 1 and keeps 0 for no device. The last number
    // survives Close, so a reopened device gets 2 and a buffer stamped 1 no longer matches.
    _currentGeneration = ++_lastGeneration;
    return true;
}

void AudioDevice::Close() {
    // The order matters: the context is released, then destroyed, and only then is its device
    // closed, as OpenAL expects no contexts on a device being closed. Clearing the pointers makes
    // a repeated call harmless.
    if (_context != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(_context));
        _context = nullptr;
    }
    if (_device != nullptr) {
        alcCloseDevice(AsDevice(_device));
        _device = nullptr;
    }
    _render = nullptr;
    _name.clear();
    _currentGeneration = 0;
}

void AudioDevice::Render(std::span<float> stereo) {
    if (_render == nullptr) {
        std::fill(stereo.begin(), stereo.end(), 0.0f);
        return;
    }
    // The extension counts frames, not floats: a span of 1024 floats asks for 512 frames. An odd
    // last float is left unwritten.
    _render(_device, stereo.data(), static_cast<int>(stereo.size() / 2));
}

}  // namespace engine
