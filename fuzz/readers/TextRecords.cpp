// The records kept as text: translations, the saved progress, the remote configuration and
// replay files.

#include <string>

#include "engine/core/JsonText.h"
#include "framework/services/LocalizationDictionaryData.h"
#include "fuzz/readers/FuzzReaders.h"
#include "game/core/ProgressData.h"
#include "game/core/RemoteConfigData.h"
#include "game/replay/ReplayFile.h"

namespace sortie::fuzz {

namespace {
std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
}  // namespace

void ReadTranslations(const std::uint8_t* data, std::size_t size) {
    norix::LocalizationDictionaryData dictionary;
    engine::FromJsonText(Text(data, size), dictionary);
}

void ReadProgressRecord(const std::uint8_t* data, std::size_t size) {
    game::ProgressData progress;
    engine::FromJsonText(Text(data, size), progress);
}

void ReadRemoteConfig(const std::uint8_t* data, std::size_t size) {
    (void)game::RemoteConfigData::FromRemoteJson(Text(data, size));
}

void ReadReplay(const std::uint8_t* data, std::size_t size) {
    // The version the seeds were recorded by, so their lines are read past the head.
    (void)game::ReplayFile::Parse(std::string(Text(data, size)), SORTIE_VERSION);
}

}  // namespace sortie::fuzz
