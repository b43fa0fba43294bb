// Field tables: built once per record type, from the first instance the shared code meets.

#include <mutex>

#include <fmt/core.h>

#include "engine/core/Console.h"
#include "engine/core/Reflection.h"

namespace engine::detail {

void FieldTableBuilder::Add(std::string_view name, const void* field, std::size_t size,
                            const FieldKind& kind) {
    const auto* record = static_cast<const char*>(_record);
    const auto* address = static_cast<const char*>(field);
    // A field table holds offsets, so Reflect may list only the record's own members.
    if (address < record || address + size > record + _size) {
        Console::Error(
            fmt::format("reflection: field '{}' is not a member of its record; it is "
                        "left out of reading, writing and cloning",
                        name));
        return;
    }
    _entries.push_back(FieldEntry{name, static_cast<std::size_t>(address - record), &kind});
}

const FieldTable& BuildFieldTable(FieldTableSlot& slot, const void* record, std::size_t size,
                                  void (*build)(FieldTableBuilder&, const void* record)) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (const FieldTable* table = slot.table.load(std::memory_order_acquire)) {
        return *table;
    }
    FieldTableBuilder builder(slot.entries, record, size);
    build(builder, record);
    slot.built.fields = slot.entries;
    slot.table.store(&slot.built, std::memory_order_release);
    return slot.built;
}

}  // namespace engine::detail
