#pragma once
// Writers of large, valid interchanges for the benchmarks: an 837
// professional, an 837 institutional or an 835 of about a given size.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::bench {

enum class Kind { Professional837, Institutional837, Remittance835 };

// "837P", "837I" or "835" (any case); false for another name.
bool kindFromName(std::string_view name, Kind& kind);
const char* kindName(Kind kind);

struct Generated {
    size_t bytes = 0;
    long sets = 0;
    bool ok = false;
};

// Claims in each transaction set: a few large sets, as a biller batches
// them; 1 writes a set per claim (per check for the 835), as many payers and
// clearinghouses send them.
inline constexpr int kClaimsPerSet = 200;

// Writes an interchange of about sizeMB megabytes (at least one transaction
// set) of claimsPerSet claims a set.
Generated writeInterchange(Kind kind, const std::string& path, double sizeMB, int claimsPerSet = kClaimsPerSet);

// Interchanges that grow in one part only, as a broken or hostile writer
// sends them, for the memory a byte of each costs:
//  - LongComposite: one 837P claim line whose SV101 has `count` components
//    past its procedure code (2 bytes each);
//  - ScatteredEmpty: one 837P claim with `count` notes, each followed by an
//    empty segment (13 bytes a pair);
//  - SmallGroups: `count` functional groups of one small 837P set each
//    (about 150 bytes a group);
//  - SmallSets: the same sets, all in one group.
enum class Hostile { LongComposite, ScatteredEmpty, SmallGroups, SmallSets };
// "components", "empty", "groups" or "sets"; false for another name.
bool hostileFromName(std::string_view name, Hostile& shape);
// The whole interchange of the shape, its growing part `count` times over.
std::string hostileInterchange(Hostile shape, long count);

// Reads "--claims N" at argv[i] (taking its value); false for another
// argument. A value that is no positive count is an error.
bool claimsOption(int argc, char** argv, int& i, int& claimsPerSet, bool& bad);

}  // namespace velmora::bench
