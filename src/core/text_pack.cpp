#include "core/text_pack.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace velmora {

namespace {

// The format: sequences of a token byte (literal count in its high four
// bits, match length less four in its low four; 15 in either says more
// bytes follow, each added, until one under 255), the literals, then for
// every sequence but the last a distance of two bytes (low byte first)
// and the rest of the match length. The last sequence has literals only.
constexpr size_t kMinMatch = 4;
constexpr size_t kMaxDistance = 0xFFFF;
constexpr int kHashBits = 13;

void putLength(std::string& out, size_t n) {
    for (; n >= 255; n -= 255) out.push_back(static_cast<char>(255));
    out.push_back(static_cast<char>(n));
}

// Reads the rest of a length whose nibble was 15; false past the end.
bool getLength(std::string_view in, size_t& at, size_t& n) {
    for (;;) {
        if (at >= in.size()) return false;
        const auto b = static_cast<unsigned char>(in[at++]);
        n += b;
        if (b != 255) return true;
    }
}

uint32_t hashOf(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return (v * 2654435761u) >> (32 - kHashBits);
}

}  // namespace

std::string packText(std::string_view raw) {
    std::string out;
    out.reserve(raw.size() / 3 + 16);
    const char* s = raw.data();
    const size_t n = raw.size();
    std::array<uint32_t, size_t{1} << kHashBits> seen;
    seen.fill(UINT32_MAX);
    size_t anchor = 0;
    auto sequence = [&](size_t literalsEnd, size_t matchLength, size_t distance) {
        const size_t lit = literalsEnd - anchor;
        const size_t extra = matchLength ? matchLength - kMinMatch : 0;
        out.push_back(static_cast<char>((std::min<size_t>(lit, 15) << 4) | std::min<size_t>(extra, 15)));
        if (lit >= 15) putLength(out, lit - 15);
        out.append(s + anchor, lit);
        if (!matchLength) return;
        out.push_back(static_cast<char>(distance & 0xFF));
        out.push_back(static_cast<char>(distance >> 8));
        if (extra >= 15) putLength(out, extra - 15);
    };
    size_t i = 0;
    while (i + kMinMatch <= n) {
        const uint32_t h = hashOf(s + i);
        const uint32_t cand = seen[h];
        seen[h] = static_cast<uint32_t>(i);
        if (cand == UINT32_MAX || i - cand > kMaxDistance || std::memcmp(s + cand, s + i, kMinMatch) != 0) {
            ++i;
            continue;
        }
        size_t len = kMinMatch;
        while (i + len < n && s[cand + len] == s[i + len]) ++len;
        sequence(i, len, i - cand);
        i += len;
        anchor = i;
    }
    sequence(n, 0, 0);
    return out;
}

bool unpackText(std::string_view in, size_t rawSize, std::string& out) {
    out.resize(rawSize);
    char* o = out.data();
    size_t at = 0, made = 0;
    while (at < in.size()) {
        const auto token = static_cast<unsigned char>(in[at++]);
        size_t lit = token >> 4;
        if (lit == 15 && !getLength(in, at, lit)) return false;
        if (lit > in.size() - at || lit > rawSize - made) return false;
        std::memcpy(o + made, in.data() + at, lit);
        made += lit;
        at += lit;
        if (at == in.size()) break;  // the last sequence
        if (in.size() - at < 2) return false;
        const size_t distance =
            static_cast<unsigned char>(in[at]) | (static_cast<size_t>(static_cast<unsigned char>(in[at + 1])) << 8);
        at += 2;
        size_t length = token & 15;
        if (length == 15 && !getLength(in, at, length)) return false;
        length += kMinMatch;
        if (distance == 0 || distance > made || length > rawSize - made) return false;
        // byte by byte: a match may overlap what it copies
        for (size_t k = 0; k < length; ++k) o[made + k] = o[made + k - distance];
        made += length;
    }
    return made == rawSize;
}

}  // namespace velmora
