// The sound of a busy battlefield, one frame at a time: 50 looping sources in the world on
// moving objects whose volume and pitch change every frame (as motors and engines do), heard
// through a listener, mixed by a loopback device and written to a WAV file as --audio-out does.
// Reported as time per frame and heap allocations per steady-state frame (which must be zero).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr int kRate = 48000;

// Drives along a circle with its engine's pitch and volume following its speed.
class Driver final : public engine::Behaviour {
public:
    void Update() override {
        _angle += 0.01f * _speed;
        GetTransform().SetPosition({std::cos(_angle) * _radius, 0.0f, std::sin(_angle) * _radius});
        _source->SetPitch(0.8f + 0.05f * _speed + 0.1f * std::sin(_angle * 3.0f));
        _source->SetVolume(0.4f + 0.3f * std::sin(_angle * 2.0f) * std::sin(_angle * 2.0f));
    }
    engine::AudioSource* _source = nullptr;
    float _angle = 0.0f;
    float _speed = 1.0f;
    float _radius = 50.0f;
};

std::shared_ptr<engine::AudioClip> Tone(float hertz) {
    std::vector<float> samples(kRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.3f * std::sin(6.2831853f * hertz * static_cast<float>(i) / kRate);
    }
    return engine::AudioClip::FromSamples("Tone", samples, 1, kRate);
}

void BM_AudioFrameWithFiftySources(benchmark::State& state) {
    const auto sources = static_cast<int>(state.range(0));
    std::random_device seed;
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("sortie-audio-bench-" + std::to_string(seed()));
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.echoLog = false;
    options.audioOut = dataDir / "mix.wav";
    std::filesystem::create_directories(dataDir);
    auto run = std::make_unique<engine::Engine>(options);
    engine::Engine& engine = *run;
    engine::AudioModule* audio = engine::AudioModule::Current();
    if (audio == nullptr || !audio->IsRecording()) {
        state.SkipWithError("no loopback device to record with");
        run.reset();
        std::filesystem::remove_all(dataDir);
        return;
    }
    engine::GameObject::Create("Ears").AddComponent<engine::AudioListener>();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < sources; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Vehicle");
        auto& source = object.AddComponent<engine::AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(Tone(60.0f + 400.0f * unit(random)));
        source.SetLoop(true);
        source.SetSpatial(true);
        source.SetDistances(5.0f, 400.0f);
        source.Play();
        auto& driver = object.AddComponent<Driver>();
        driver._source = &source;
        driver._angle = 6.28f * unit(random);
        driver._speed = 0.5f + 2.0f * unit(random);
        driver._radius = 20.0f + 300.0f * unit(random);
    }
    for (int i = 0; i < 30; ++i) {
        engine.Step();  // every voice made and every list grown
    }
    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::HeapAllocations();
        engine.Step();
        allocations += bench::HeapAllocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["recorded_s"] =
        benchmark::Counter(static_cast<double>(audio->RecordedFrames()) / kRate);
    state.SetLabel(std::to_string(sources) + " sources, 1/120 s frames mixed and written");
    run.reset();  // the file is finished
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(BM_AudioFrameWithFiftySources)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

SORTIE_BENCH_MAIN();
