#pragma once
// Typed front end to the device's preferences store. Every save reaches the disk before it
// returns; every load stores its default the first time the key is read. Booleans are kept as
// 1/0 integers, enumerations by name, records as JSON.

#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/EnumExtensions.h"
#include "framework/core/INorixService.h"
#include "framework/core/JsonExtensions.h"
#include "framework/core/StringExtensions.h"

namespace norix {

class IPreferencesService : public virtual INorixService {
public:
    virtual bool HasKey(std::string_view key) = 0;

    virtual void SaveInt(std::string_view key, int value) = 0;
    virtual void SaveFloat(std::string_view key, float value) = 0;
    virtual void SaveString(std::string_view key, std::string_view value) = 0;
    virtual void SaveBool(std::string_view key, bool value) = 0;

    // By name; a value without a name goes as its decimal number.
    template <class TEnum>
    requires std::is_enum_v<TEnum>
    void SaveEnum(std::string_view key, TEnum value) {
        SaveEnumText(key, StringExtensions::ToText(value));
    }

    template <class TData>
    void SaveJson(std::string_view key, const TData& value) {
        // Kept between saves, so the periodic save of the progress does not allocate.
        thread_local std::string text;
        JsonExtensions::ToJson(value, text);
        SaveJsonText(key, text);
    }

    virtual int LoadInt(std::string_view key, int defaultValue) = 0;
    virtual float LoadFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string LoadString(std::string_view key, std::string_view defaultValue) = 0;
    virtual bool LoadBool(std::string_view key, bool defaultValue) = 0;

    // Stored text that names no member gives `defaultValue`; the store is left as it is.
    template <class TEnum>
    requires std::is_enum_v<TEnum> TEnum LoadEnum(std::string_view key, TEnum defaultValue) {
        const std::string stored = LoadEnumText(key, StringExtensions::ToText(defaultValue));
        const TEnum value = EnumExtensions::ToEnumOrDefault<TEnum>(stored, defaultValue);
        DebugEnumLoaded(key, StringExtensions::ToText(value));
        return value;
    }

    // Fields absent from the stored text keep their zero values; unreadable text gives the
    // zero record.
    template <class TData>
    TData LoadJson(std::string_view key, const TData& defaultValue) {
        TData data{};
        TryLoadJson(key, defaultValue, data);
        return data;
    }

    // LoadJson for callers that must not lose unreadable text: false when the stored text is
    // no JSON of this record, with `data` the zero record and the text in `storedText`.
    template <class TData>
    bool TryLoadJson(std::string_view key, const TData& defaultValue, TData& data,
                     std::string* storedText = nullptr) {
        std::string text = LoadJsonText(key, JsonExtensions::ToJson(defaultValue));
        data = TData{};
        const bool readable = JsonExtensions::TryFromJson(text, data);
        if (!readable) {
            data = TData{};
        }
        if (storedText != nullptr) {
            *storedText = std::move(text);
        }
        return readable;
    }

protected:
    // The untyped halves of the templates above.
    virtual void SaveEnumText(std::string_view key, std::string_view storedName) = 0;
    virtual void SaveJsonText(std::string_view key, std::string_view json) = 0;
    // Both store the default's text first when the key is missing, then answer the stored text.
    virtual std::string LoadEnumText(std::string_view key, std::string_view defaultName) = 0;
    virtual std::string LoadJsonText(std::string_view key, std::string_view defaultJson) = 0;
    virtual void DebugEnumLoaded(std::string_view key, std::string_view name) = 0;
};

}  // namespace norix
