#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

// The hashes of cursor images sorted into arrow, I-beam and blank, and the set of every hash
// seen. Each set is the configuration list of its name (the bundle's entries and the user's),
// with the desktop's own arrow and I-beam added; hashes learnt at run time are saved back under
// the same names. Only the user's own entries and what was learnt are saved, never the
// bundle's, so that a later bundle can drop a wrong entry. A hash of 0 means "no cursor": it is
// never held and never learnt. Usable from any thread.
class VXCursorHashSets {
public:
    enum class Shape { arrow, beam, blank };
    static constexpr std::array<Shape, 3> kShapes{Shape::arrow, Shape::beam, Shape::blank};

    // The numbers that stand for a shape in place of a hash: −1, −2, −3.
    static int64_t placeholder(Shape shape);
    // The configuration list and user-defaults key of a shape's set, and of the known set.
    static std::string_view key(Shape shape);
    static constexpr std::string_view kKnownKey = "VXCursorKnownHashes";

    // Loads the sets from the configuration lists and the user defaults in force.
    VXCursorHashSets();

    // The shape's placeholder for a hash in a shape's set (arrow first, then beam, then blank),
    // the hash itself when it is only known, nothing when it is unknown (or 0).
    std::optional<int64_t> standardNumber(uint32_t hash) const;
    // Records a hash just seen, with the shape it was sorted into (if any), and saves the sets
    // it joined.
    void learn(uint32_t hash, std::optional<Shape> shape);

    // The instance the kit uses, made on first use from the user defaults then in force.
    static std::shared_ptr<VXCursorHashSets> shared();
    // Drops the shared instance; the next use loads afresh (a new session, new defaults).
    static void resetShared();

private:
    struct HashSet {
        std::set<int64_t> all;    // the configuration list, plus what was learnt
        std::set<int64_t> saved;  // the user's own entries, plus what was learnt
    };
    static HashSet load(std::string_view key);
    static void save(std::string_view key, const std::set<int64_t>& hashes);

    mutable std::mutex mutex_;  // guards the sets
    std::mutex saveMutex_;      // keeps saves in the order of their snapshots
    std::array<HashSet, kShapes.size()> shapes_;
    HashSet known_;
};
