// What a fight sounds like, from the real templates: a blast is heard near at once and whole, or
// from afar after the time sound takes to arrive, as the dull far bang; the strike drone brings
// its ears, its wind and a distinct cue for each warning, sounded when the warning comes on, and
// the receiver's hiss that grows as the link weakens.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "game/drones/ExplosionEffect.h"
#include "game/drones/StrikeDrone.h"
#include "tests/game/drones/StrikeDroneRig.h"

namespace game::testing {
namespace {

// Returns the first explosion effect whose object is not marked for destruction, or null. The test
// sets off one blast per rig, so the first is the one it means, and null later serves as the sign
// that the blast has ended.
ExplosionEffect* LiveExplosion() {
    for (ExplosionEffect* found : engine::World::Current().FindObjectsOfType<ExplosionEffect>()) {
        if (!found->GetGameObject().IsDestroyPending()) {
            return found;
        }
    }
    return nullptr;
}

// The drone's source playing `clip`, or null.
engine::AudioSource* SourceOf(StrikeDrone& drone, std::string_view clip) {
    // GetComponents fills the vector with the sources on the drone's own object, and the loop
    // picks one by the resource path of its clip. A source without a clip is skipped before its
    // path is read.
    std::vector<engine::AudioSource*> sources;
    drone.GetGameObject().GetComponents(sources);
    for (engine::AudioSource* source : sources) {
        if (source->Clip() != nullptr && source->Clip()->ResourcePath() == clip) {
            return source;
        }
    }
    return nullptr;
}

// Each distance gets its own rig. At 5 m the bang is flat and immediate; at 100 m it is still the
// near clip but placed in space and about 0.29 s late; at 343 m it is the far clip, 1 s late.
TEST(BattleSounds, ABlastIsHeardAfterTheTimeSoundTakesToArrive) {
    struct Case {
        float distance;  // from the listener, metres
        bool nearBang;   // heard flat, at once
        const char* clip;
    };
    const Case cases[] = {
        {5.0f, true, "Audio/Explosions/Near"},
        {100.0f, false, "Audio/Explosions/Near"},
        {343.0f, false, "Audio/Explosions/Far"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        StrikeDroneRig rig;
        rig.Ground(0.0f);
        engine::GameObject::Create("Ears").AddComponent<engine::AudioListener>();
        const auto* prefab = engine::Resources::Current().LoadPrefab("Prefabs/Explosives/OG7");
        ASSERT_NE(prefab, nullptr);
        // The blast sits 1 m up while the table gives only the horizontal distance. Counting the
        // height would turn 100 m into about 100.005 m and shift the delay by about 0.000015 s,
        // well inside the 1e-4 tolerance used below.
        rig.Factory().Instantiate(*prefab, {c.distance, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
        // Looked up before any step is run, so the clip, the near flag and the delay must already
        // be settled when the warhead is spawned.
        ExplosionEffect* blast = LiveExplosion();
        ASSERT_NE(blast, nullptr);
        auto* bang = blast->GetComponent<engine::AudioSource>();
        ASSERT_NE(bang, nullptr);
        ASSERT_NE(bang->Clip(), nullptr);
        EXPECT_EQ(bang->Clip()->ResourcePath(), c.clip);
        EXPECT_EQ(blast->IsNear(), c.nearBang);
        EXPECT_EQ(bang->Spatial(), !c.nearBang) << "the near bang is in the listener's face";
        ASSERT_NE(bang->OutputAudioMixerGroup().Get(), nullptr);
        EXPECT_EQ(bang->OutputAudioMixerGroup().Get()->Name(), "SoundFx");
        const float delay = c.nearBang ? 0.0f : c.distance / ExplosionEffect::kSpeedOfSound;
        EXPECT_NEAR(blast->SoundDelay(), delay, 1e-4f) << "343 m/s";

        rig.Steps(1);
        // A near bang has no delay to observe, so it skips this block and must be playing after
        // the single step above.
        if (delay > 0.1f) {
            // The waits stop 0.06 s short of the arrival and then go 0.04 s past it. At 100 m that
            // means silence at about 0.23 s and sound at about 0.33 s, not counting the first
            // step.
            rig.Seconds(delay - 0.06);
            EXPECT_FALSE(bang->IsPlaying()) << "not yet: the sound is on its way";
            rig.Seconds(0.1);
        }
        EXPECT_TRUE(bang->IsPlaying()) << "heard once it has arrived";
        // The object stays until the bang has been heard to its end.
        const double end = delay + bang->Clip()->Length();
        // Subtracting the delay again leaves the clip's length less 0.25 s, since the delay has
        // already been waited out. The bang is then close to its end, and the half second that
        // follows carries the clock past it.
        rig.Seconds(end - delay - 0.25);
        EXPECT_NE(LiveExplosion(), nullptr) << "still sounding";
        rig.Seconds(0.5);
        EXPECT_EQ(LiveExplosion(), nullptr) << "gone once the bang is over";
    }
}

// The burning wreck carries two sources that start together and part ways: a looping fire and a
// single fall of debris. The test finds both, checks how they are placed and routed, and then
// waits until only the fire is left.
TEST(BattleSounds, AWreckBurnsAudiblyWhereItStandsAfterItsDebrisHasComeDown) {
    StrikeDroneRig rig;
    rig.Ground(0.0f);
    const auto* prefab = engine::Resources::Current().LoadPrefab("Prefabs/Effects/BurningWreck");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject& wreck =
        rig.Factory().Instantiate(*prefab, {30.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    rig.Steps(1);
    std::vector<engine::AudioSource*> sources;
    wreck.GetComponents(sources);
    engine::AudioSource* fire = nullptr;
    engine::AudioSource* debris = nullptr;
    for (engine::AudioSource* source : sources) {
        ASSERT_NE(source->Clip(), nullptr) << "every clip of the wreck is shipped";
        // Each of these two assignments keeps the earlier find when the path does not match, so
        // the order of the sources on the object does not matter.
        fire = source->Clip()->ResourcePath() == "Audio/Vehicles/Fire" ? source : fire;
        debris = source->Clip()->ResourcePath() == "Audio/Explosions/Debris" ? source : debris;
    }
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(debris, nullptr);
    for (engine::AudioSource* source : {fire, debris}) {
        EXPECT_TRUE(source->IsPlaying()) << source->Clip()->ResourcePath();
        EXPECT_TRUE(source->Spatial()) << "heard from where the wreck stands";
        ASSERT_NE(source->OutputAudioMixerGroup().Get(), nullptr);
        EXPECT_EQ(source->OutputAudioMixerGroup().Get()->Name(), "SoundFx");
    }
    EXPECT_TRUE(fire->Loop()) << "it burns on";
    EXPECT_FALSE(debris->Loop()) << "the pieces come down once";
    // The clatter leaves the bang its moment before the first piece lands.
    const auto samples = debris->Clip()->Samples();
    // Finds the first sample louder than a twentieth of the 16-bit range: 32768 / 20 is 1638 in
    // whole numbers. std::abs works on the promoted int, so even -32768 has a valid magnitude.
    const auto loud = std::find_if(samples.begin(), samples.end(),
                                   [](std::int16_t s) { return std::abs(s) > 32768 / 20; });
    // A clip that never gets that loud would give the end position, which would look like a long
    // lead-in below, so it has to fail here.
    ASSERT_NE(loud, samples.end());
    // The sample's index divided by the sample rate is its time in seconds; at 44100 samples a
    // second, for example, 0.25 s is sample 11025.
    EXPECT_GT(static_cast<double>(loud - samples.begin()) / debris->Clip()->SampleRate(), 0.25);
    // Waiting half a second beyond the clip's length separates the two: the debris has run out,
    // while the fire has to be kept going by its loop.
    rig.Seconds(debris->Clip()->Length() + 0.5);
    EXPECT_FALSE(debris->IsPlaying());
    EXPECT_TRUE(fire->IsPlaying());
}

TEST(BattleSounds, TheStrikeDroneListensHasItsWindAndCuesEachWarningOnce) {
    StrikeDroneRig rig;
    rig.Ground(0.0f);
    StrikeDrone* drone = rig.Launch({0.0f, 30.0f, 0.0f});
    ASSERT_NE(drone, nullptr);
    rig.Steps(1);
    EXPECT_NE(drone->GetComponent<engine::AudioListener>(), nullptr) << "the pilot hears its world";
    engine::AudioSource* wind = SourceOf(*drone, "Audio/Drones/Wind");
    ASSERT_NE(wind, nullptr);
    EXPECT_TRUE(wind->IsPlaying());
    EXPECT_TRUE(wind->Loop());

    // The warnings travel on four different events with different arguments, so each row carries a
    // function that raises its own. Plain function pointers are enough because the lambdas below
    // capture nothing.
    struct Cue {
        DroneErrorType error;
        const char* clip;
        void (*raise)(StrikeDrone&, DroneErrorType);
    };
    const auto land = [](StrikeDrone& d, DroneErrorType e) { d.OnLandUpdate().Raise(e); };
    const auto battery = [](StrikeDrone& d, DroneErrorType e) {
        d.OnBatteryUpdate().Raise(e, 0.1f);
    };
    // Shared by NoSignal and Interference, which arrive on the same event and differ only in the
    // error passed.
    const auto signal = [](StrikeDrone& d, DroneErrorType e) {
        d.OnInterferenceUpdate().Raise(e, 0.5f);
    };
    const auto propellers = [](StrikeDrone& d, DroneErrorType e) {
        d.OnPropellersUpdate().Raise(e, 3);
    };
    const Cue cues[] = {
        {DroneErrorType::LandNow, "Audio/Warnings/LandNow", land},
        {DroneErrorType::LowBattery, "Audio/Warnings/LowBattery", battery},
        {DroneErrorType::NoSignal, "Audio/Warnings/NoSignal", signal},
        {DroneErrorType::Interference, "Audio/Warnings/Interference", signal},
        {DroneErrorType::PropellersDestroyed, "Audio/Warnings/PropellersDestroyed", propellers},
    };
    // Holds clip addresses, so two warnings sharing one clip would collapse into one entry and the
    // size check after the loop would fail.
    std::set<const engine::AudioClip*> clips;
    for (const Cue& cue : cues) {
        SCOPED_TRACE(cue.clip);
        engine::AudioSource* source = SourceOf(*drone, cue.clip);
        ASSERT_NE(source, nullptr);
        clips.insert(source->Clip().get());
        EXPECT_FALSE(source->IsPlaying());
        // The Interference row is raised while the same event still stands at NoSignal from the
        // row before, so a change from one warning directly to another must also sound the new
        // cue.
        cue.raise(*drone, cue.error);
        EXPECT_TRUE(source->IsPlaying()) << "the warning came on";
        // Stopping the source by hand makes the next check meaningful: if it plays again, the
        // repeated report must have restarted it.
        source->Stop();
        cue.raise(*drone, cue.error);
        EXPECT_FALSE(source->IsPlaying()) << "a repeated report stays quiet";
        // Reporting None ends the warning, so the same error raised next counts as coming on anew.
        cue.raise(*drone, DroneErrorType::None);
        cue.raise(*drone, cue.error);
        EXPECT_TRUE(source->IsPlaying()) << "and it sounds again when it comes back";
        source->Stop();
    }
    EXPECT_EQ(clips.size(), std::size(cues)) << "a sound of its own for each warning";

    // The receiver hisses under a weakening link, louder towards the cut-off.
    engine::AudioSource* hiss = SourceOf(*drone, "Audio/Drones/ReceiverHiss");
    ASSERT_NE(hiss, nullptr);
    EXPECT_TRUE(hiss->IsPlaying() && hiss->Loop());
    struct Link {
        DroneErrorType error;
        float strength;
    };
    // Starts below any possible volume, so the first link may be silent at strength 0; from then
    // on each link must be strictly louder than the one before.
    float last = -1.0f;
    // The strengths rise across the change from Interference to NoSignal, so the volume has to
    // keep climbing there and may not start over with the new error.
    for (const Link link :
         {Link{DroneErrorType::Interference, 0.0f}, Link{DroneErrorType::Interference, 0.5f},
          Link{DroneErrorType::NoSignal, 0.8f}, Link{DroneErrorType::NoSignal, 1.0f}}) {
        drone->OnInterferenceUpdate().Raise(link.error, link.strength);
        EXPECT_GT(hiss->Volume(), last) << link.strength;
        last = hiss->Volume();
    }
    EXPECT_GT(last, 0.5f) << "loud at the cut-off";
    // The hiss has to fall back to exactly zero from its loudest point, which shows that the
    // volume follows the current report and does not only rise.
    drone->OnInterferenceUpdate().Raise(DroneErrorType::None, 0.0f);
    EXPECT_EQ(hiss->Volume(), 0.0f) << "a clean link is silent";
}

}  // namespace
}  // namespace game::testing
