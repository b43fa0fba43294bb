#pragma once
// The places a social card or store link leads to. The member's name is also the translation
// key of the card's title.

#include "engine/core/EnumNames.h"

namespace norix {

enum class SocialId {
    None = 0,
    GooglePlay = 1,
    AppStore = 2,
    YouTube = 10,
    Telegram = 11,
    TikTok = 12,
    Vk = 13,
    Instagram = 14,
    Discord = 15,
};
ENGINE_ENUM_NAMES(SocialId, None, GooglePlay, AppStore, YouTube, Telegram, TikTok, Vk, Instagram,
                  Discord)

}  // namespace norix
