#pragma once
// Addresses handed to the system's default handler (browser, store, mail client). The opener
// is started without a shell, so an address can never run commands.

#include <string>
#include <string_view>

namespace norix {

class UrlExtensions {
public:
    UrlExtensions() = delete;

    // False when the system could not be asked to open it (the opener said why in a warning).
    static bool OpenURL(std::string_view url);
    // Opens MailAddress(recipient, subject, body).
    static bool OpenEmailClient(std::string_view recipient, std::string_view subject,
                                std::string_view body);
    // "mailto:" + recipient as given + "?subject=" + subject + "&body=" + body, subject and body
    // percent-encoded; "&body=" is there even without a body.
    static std::string MailAddress(std::string_view recipient, std::string_view subject,
                                   std::string_view body);

private:
    // RFC 3986 for data: everything but ASCII letters, digits and "-_.~" becomes %XX of its
    // UTF-8 bytes, upper-case hexadecimal (a space is %20).
    static std::string EscapeDataString(std::string_view text);
};

}  // namespace norix
