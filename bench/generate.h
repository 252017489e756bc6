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

// Reads "--claims N" at argv[i] (taking its value); false for another
// argument. A value that is no positive count is an error.
bool claimsOption(int argc, char** argv, int& i, int& claimsPerSet, bool& bad);

}  // namespace velmora::bench
