#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace GAME {

// Every key name that a reader has asked of any record, whether the record held it or not: the
// game's own words, against which the keys of the records are judged. A reader asks only the keys
// it needs, at load or long after, so a key no reader asks is found out only by name: a key that
// none has asked and that lies a letter or two from one asked is a misspelling, read as missing.
//
// Every look-up of every record notes its key, so noting one already known takes no lock and no
// allocation: the names live for the process in an open-addressed table of pointers, a new one
// added under the lock. The tables are static, made before any code runs and never destroyed,
// so that no reader at exit outlives them and a first look-up allocates nothing but its name.
// Past `kMostNames` no name is added and nothing is judged, for the words are then no longer
// known whole.
class RecordKeyNames {
public:
    static constexpr size_t kSlots = 1 << 14;
    static constexpr size_t kMostNames = kSlots / 2;

    static RecordKeyNames& Instance();

    void Note(std::string_view key, size_t hash);
    bool Knows(std::string_view key) const;
    bool IsComplete() const { return !full.load(std::memory_order_relaxed); }
    // The name asked that lies fewest edits from `key` (a letter added, dropped, changed, or two
    // side by side swapped), the first in alphabetical order of those as near, passing over the
    // names `held` answers true for; empty when none lies within a letter or two (one for a key of
    // fewer than eight letters, none under four).
    std::string Nearest(std::string_view key,
                        const std::function<bool(std::string_view)>& held) const;

private:
    constexpr RecordKeyNames() = default;
    struct Slot {
        std::atomic<const char*> name{nullptr};
        std::atomic<size_t> hash{0};
    };
    const Slot* Find(std::string_view key, size_t hash) const;

    Slot slots[kSlots];
    std::atomic<bool> full{false};
    mutable std::mutex lock;
    // The names in the order they came, for the judging walk; each kept for the process.
    const char* names[kMostNames] = {};
    uint32_t lengths[kMostNames] = {};
    size_t count = 0;
};

} // namespace GAME
