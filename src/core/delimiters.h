#pragma once
// The three delimiters of the file being read, taken from its ISA.
namespace velmora {

struct Delimiters {
    char element = 0;    // 0 while not yet known
    char component = 0;
    char terminator = 0;

    bool known() const { return terminator != 0; }
    void clear() { element = component = terminator = 0; }
};

}  // namespace velmora
