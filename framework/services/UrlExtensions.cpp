/*
 * Builds mail addresses and passes every address to the engine's opener. A mail request goes
 * through MailAddress, which escapes subject and body, and then takes the same OpenURL path as a
 * store link, so both report failure alike.
 */
#include "framework/services/UrlExtensions.h"

#include "engine/platform/UrlOpener.h"

namespace norix {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

}  // namespace

bool UrlExtensions::OpenURL(std::string_view url) {
    // The opener refuses what it must not start (and says so); nothing to add here.
    return engine::OpenUrl(url);
}

bool UrlExtensions::OpenEmailClient(std::string_view recipient, std::string_view subject,
                                    std::string_view body) {
    return OpenURL(MailAddress(recipient, subject, body));
}

std::string UrlExtensions::MailAddress(std::string_view recipient, std::string_view subject,
                                       std::string_view body) {
    std::string address = "mailto:";
    address += recipient;
    address += "?subject=";
    address += EscapeDataString(subject);
    address += "&body=";
    address += EscapeDataString(body);
    return address;
}

std::string UrlExtensions::EscapeDataString(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char raw : text) {
        // Plain char may be signed; without the cast a UTF-8 byte such as 0xC3 could turn negative
        // and index outside kHex.
        const auto c = static_cast<unsigned char>(raw);
        if (IsUnreserved(c)) {
            escaped += raw;
        } else {
            escaped += '%';
            // High half first, then low: a space is 0x20, giving digits 2 and 0, so "%20".
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0x0F];
        }
    }
    return escaped;
}

}  // namespace norix
