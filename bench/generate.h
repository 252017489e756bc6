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

// Writes an interchange of about sizeMB megabytes (at least one transaction set).
Generated writeInterchange(Kind kind, const std::string& path, double sizeMB);

}  // namespace velmora::bench
