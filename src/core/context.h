#pragma once
// Everything one parse shares: delimiters, version, switches, the reader's
// state, the order check's memory and the ways to talk to the user. One per
// open file, so two files never share state.
#include <cstdint>
#include <functional>
#include <string>

#include "core/delimiters.h"

namespace velmora {

// How the core talks to the user. The window shows message boxes; tests record.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void message(const std::string& text, const std::string& title) = 0;
    virtual void beep() {}
};

// A notifier that says nothing.
class SilentNotifier : public Notifier {
public:
    void message(const std::string&, const std::string&) override {}
};

// Progress: bytes read so far and the total. Stepped in chunks, not per byte.
using ProgressFn = std::function<void(uint64_t done, uint64_t total)>;

// The segment-order check's memory: the previous segment checked.
struct PositionState {
    std::string tranSet;
    std::string loopID;
    std::string position;
    void reset() { tranSet.clear(); loopID.clear(); position.clear(); }
};

struct ParseSettings {
    int ValidateSyntax = 1;
    int ValidateTranSet = 1;
};

}  // namespace velmora
