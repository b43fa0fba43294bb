#pragma once
// The one OpenAL device and context of a run, or none. A loopback device renders into memory
// instead of a sound card (offline rendering, audio tests). Buffers and sources made for one
// device are stamped with its generation, so nobody touches them once another has replaced it.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The system's default output; false (and closed) when there is none.
    bool OpenDefault();
    // Stereo float samples at `sampleRate`, produced by Render.
    bool OpenLoopback(int sampleRate);
    void Close();

    bool IsOpen() const { return _context != nullptr; }
    bool IsLoopback() const { return _render != nullptr; }
    const std::string& Name() const { return _name; }
    // Renders the next frames into `stereo` (two floats a frame); zeros without a loopback.
    void Render(std::span<float> stereo);

    // The open device's generation, 0 while none is open; never reused within a process.
    static std::uint32_t CurrentGeneration() { return _currentGeneration; }

private:
    bool MakeContext(const int* attributes);

    void* _device = nullptr;   // ALCdevice
    void* _context = nullptr;  // ALCcontext
    void (*_render)(void*, void*, int) = nullptr;
    std::string _name;
    static inline std::uint32_t _currentGeneration = 0;
    static inline std::uint32_t _lastGeneration = 0;
};

}  // namespace engine
