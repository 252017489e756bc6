#pragma once
// A small, fast coder for text that repeats itself (the captions of a
// file's nodes, which say the same words again and again): each run of
// four or more bytes seen in the last 64 KB is written as a distance and a
// length. It packs a few tens of kilobytes at a time.
#include <string>
#include <string_view>

namespace velmora {

// The packed form of raw.
std::string packText(std::string_view raw);
// Unpacks into out, which gets rawSize bytes. False (out then undefined)
// for bytes that are no packed text of that size.
bool unpackText(std::string_view packed, size_t rawSize, std::string& out);

}  // namespace velmora
