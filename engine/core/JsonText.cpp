/*
 * Converts between a value and JSON text knowing only its FieldKind and address. Writing builds an
 * ordered document and dumps it; reading parses first, then fills the value, then runs the
 * deferred work. Standard exceptions end here.
 */
#include "engine/core/JsonText.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace engine::detail {

std::string KindToJsonText(const FieldKind& kind, const void* value, int indent,
                           JsonWriteContext* ctx) {
    JsonWriteContext local;
    try {
        return DumpJson(WriteFieldOrdered(kind, value, ctx ? *ctx : local), indent);
    } catch (const std::exception& e) {
        ReportWriteError({}, e.what());
        // Still valid JSON; the reason goes to the console.
        return "null";
    }
}

bool KindFromJsonText(std::string_view text, const FieldKind& kind, void* value, bool record,
                      std::string* error) {
    nlohmann::json j;
    if (!ParseJson(text, j, error)) {
        return false;
    }
    JsonReadContext ctx;
    try {
        if (!ReadField(j, kind, value, ctx)) {
            if (error) {
                *error = std::string(record ? "expected an object" : "wrong type") + ", found " +
                         j.type_name();
            }
            return false;
        }
        // Must follow a complete read and precede the return, since the context is local.
        ctx.RunDeferred();
    } catch (const std::exception& e) {
        if (error) {
            *error = e.what();
        }
        return false;
    }
    return true;
}

}  // namespace engine::detail
