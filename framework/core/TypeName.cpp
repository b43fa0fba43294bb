/*
 * Turns a type's runtime name into the short one used in messages. The mangled name is demangled
 * first, then a single pass copies it character by character and cuts each qualifier back out when
 * its "::" arrives.
 */
#include "framework/core/TypeName.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace norix {

namespace {

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Drops every "qualifier::" so that "game::Box<norix::Item>" reads "Box<Item>".
std::string StripNamespaces(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    std::size_t wordStart = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            // Cuts back to where the current word began. In "game::Box<norix::Item>" the '<' moves
            // wordStart to 4, so the second "::" shortens "Box<norix" to "Box<".
            out.resize(wordStart);
            // "(anonymous namespace)::" is a qualifier too.
            constexpr std::string_view kAnonymous = "(anonymous namespace)";
            if (out.size() >= kAnonymous.size() &&
                out.compare(out.size() - kAnonymous.size(), kAnonymous.size(), kAnonymous) == 0) {
                out.resize(out.size() - kAnonymous.size());
            }
            wordStart = out.size();
            ++i;
            continue;
        }
        out.push_back(c);
        if (!IsNameChar(c)) {
            wordStart = out.size();
        }
    }
    return out;
}

}  // namespace

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // A name that cannot be demangled is used raw.
    const std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    return StripNamespaces(full);
}

}  // namespace norix
