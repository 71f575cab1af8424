/*
 * Keeps each key name that record look-ups ask, so that a key no reader asked can be matched to a
 * near asked one. Names go into a process-wide open-addressed table of pointers. A slot publishes
 * its name with release and Find reads it with acquire, so noting a known name takes no lock. A
 * new name is added under the mutex after a second Find. Nearest walks the names in arrival order
 * under the same mutex, scoring each with a bounded edit count. After kMostNames names, nothing
 * more is noted and Nearest answers empty.
 */
#include "engine/RecordKeyNames.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace GAME {

namespace {

// Keys past this length are compared by their length alone: no designer misspells one that long.
constexpr size_t kLongestCompared = 63;

// Edits from `a` to `b` (letters added, dropped, changed, and two side by side swapped), or
// `most` + 1 once it is past `most`. Both at most kLongestCompared long: the rows stay on the
// stack.
size_t EditsBetween(std::string_view a, std::string_view b, size_t most)
{
    // The length gap is a floor on the edits. For example, "cat" against "category" differs by 5,
    // past a bound of 2, so the answer is 3 without filling any row.
    const size_t longer = std::max(a.size(), b.size());
    const size_t shorter = std::min(a.size(), b.size());
    if (longer - shorter > most)
        return most + 1;
    // Three rows of the table: two back for the swap.
    std::array<uint8_t, kLongestCompared + 1> rows[3];
    // The three rows rotate: `before` is row i-2, `previous` row i-1, and `row` row i. Lengths of
    // at most 63 keep every cell within a byte.
    uint8_t* before = rows[0].data();
    uint8_t* previous = rows[1].data();
    uint8_t* row = rows[2].data();
    // Row 0 is j insertions.
    for (size_t j = 0; j <= b.size(); ++j)
        previous[j] = static_cast<uint8_t>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        row[0] = static_cast<uint8_t>(i);
        size_t best = row[0];
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            size_t edits = std::min<size_t>({previous[j] + 1u, row[j - 1] + 1u, change});
            // This is the adjacent swap. For "ab" against "ba", at i=2 and j=2 the cell is
            // before[0] + 1 = 1, instead of the 2 that two changes would cost.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                edits = std::min<size_t>(edits, before[j - 2] + 1u);
            row[j] = static_cast<uint8_t>(edits);
            best = std::min(best, edits);
        }
        // Every cell builds on this row or the one before it. So once a whole row lies past
        // `most`, no later cell comes back within it, and the walk stops early.
        if (best > most)
            return most + 1;
        // After the two swaps, `previous` holds the row just made, and the oldest row is reused as
        // the next `row`.
        std::swap(before, previous);
        std::swap(previous, row);
    }
    // After the last swap, `previous` is the final row, and its last cell is the full distance.
    return std::min<size_t>(previous[b.size()], most + 1);
}

size_t MostEditsFor(std::string_view key)
{
    // The allowed edits depend on key length. For example, "hp" (2 letters) allows 0, "armor" (5)
    // allows 1, and "healthMax" (9) allows 2.
    return key.size() >= 8 ? 2 : (key.size() >= 4 ? 1 : 0);
}

} // namespace

RecordKeyNames& RecordKeyNames::Instance()
{
    // constinit requires the constexpr constructor's constant initialization, so the table stands
    // before any dynamic initializer runs.
    static constinit RecordKeyNames names;
    return names;
}

const RecordKeyNames::Slot* RecordKeyNames::Find(std::string_view key, size_t hash) const
{
    // This is a linear probe from `hash`. No name is ever removed, and at most half the slots
    // fill, so an empty slot always ends the walk.
    for (size_t at = hash;; ++at) {
        const Slot& slot = slots[at & (kSlots - 1)];
        // The acquire pairs with the release in Note, so the characters behind `name` are visible
        // here.
        const char* name = slot.name.load(std::memory_order_acquire);
        if (name == nullptr)
            return nullptr;
        // The terminator check rejects a stored name that only starts with `key`. A match also
        // needs the stored hash, so Note's callers must pass the std::hash<std::string_view> value
        // that Knows computes.
        if (slot.hash.load(std::memory_order_relaxed) == hash &&
            std::strncmp(name, key.data(), key.size()) == 0 && name[key.size()] == '\0')
            return &slot;
    }
}

void RecordKeyNames::Note(std::string_view key, size_t hash)
{
    // This is the lock-free path for the usual case, a name already known.
    if (Find(key, hash) != nullptr || full.load(std::memory_order_relaxed))
        return;
    std::lock_guard<std::mutex> guard(lock);
    // Another thread may have added the name between the first Find and taking the lock.
    if (Find(key, hash) != nullptr)
        return;
    if (count >= kMostNames) {
        full.store(true, std::memory_order_relaxed);
        return;
    }
    // The copy lives for the process and is never freed.
    char* kept = new char[key.size() + 1];
    std::memcpy(kept, key.data(), key.size());
    kept[key.size()] = '\0';
    names[count] = kept;
    lengths[count++] = static_cast<uint32_t>(key.size());
    size_t at = hash;
    // This probes exactly as Find does, so Find reaches the new slot before any empty one.
    while (slots[at & (kSlots - 1)].name.load(std::memory_order_relaxed) != nullptr)
        ++at;
    Slot& slot = slots[at & (kSlots - 1)];
    // The hash is stored before the name is released, so a reader that sees the name also sees its
    // hash.
    slot.hash.store(hash, std::memory_order_relaxed);
    slot.name.store(kept, std::memory_order_release);
}

bool RecordKeyNames::Knows(std::string_view key) const
{
    return Find(key, std::hash<std::string_view>()(key)) != nullptr;
}

std::string RecordKeyNames::Nearest(std::string_view key,
                                    const std::function<bool(std::string_view)>& held) const
{
    const size_t most = MostEditsFor(key);
    // An incomplete list cannot show that a key is unasked, so no name is offered.
    if (most == 0 || key.size() > kLongestCompared || !IsComplete())
        return {};
    // `names` and `count` grow under this same mutex.
    std::lock_guard<std::mutex> guard(lock);
    std::string_view nearest;
    size_t fewest = most + 1;
    for (size_t at = 0; at < count; ++at) {
        const std::string_view known(names[at], lengths[at]);
        // Names whose length differs by more than `most` cannot be near enough.
        if (known.size() > kLongestCompared || known.size() + most < key.size() ||
            key.size() + most < known.size())
            continue;
        // The bound shrinks to the best found so far. A later name then only needs to be computed
        // up to a tie.
        const size_t edits = EditsBetween(key, known, std::min(most, fewest));
        // A near name that `held` accepts is passed over, and it cannot become the answer.
        if (edits <= most && held(known))
            continue;
        // Ties go to the alphabetically first name. The first candidate within bound wins on
        // `edits < fewest`, because fewest starts at most + 1.
        if (edits < fewest || (edits == fewest && edits <= most && known < nearest)) {
            fewest = edits;
            nearest = known;
        }
    }
    return fewest <= most ? std::string(nearest) : std::string();
}

} // namespace GAME
