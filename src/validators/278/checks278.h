#pragma once
// Checks that the services review sets (278 request and response) share:
// date kinds that may each appear once in a level, the paperwork of a level,
// and the walk over the composites of an HI.
#include <array>
#include <span>
#include <string_view>

#include "validators/validator.h"

namespace velmora {

class segHI;
class segHL;

// One kind of date a level may hold once: its DTP01 and the label of its
// repeat finding.
struct DateKind {
    std::string_view code;
    std::string_view label;
};

inline constexpr DateKind kPatientDateKinds[] = {
    {"439", "Accident Date"},
    {"484", "Last Menstrual Period Date"},
    {"ABC", "Estimated Date of Birth"},
    {"431", "Onset of Current Symptoms or Illness Date"},
};
inline constexpr DateKind kServiceDateKinds[] = {
    {"472", "Service Date"},
    {"435", "Admission Date"},
    {"096", "Discharge Date"},
    {"456", "Surgery Date"},
};

// Counts the dates of one level by kind; a kind seen more than once gives
// "Segment Repeat Count Exceeded: " and its label (source "DTP", on the HL).
class DateKinds {
public:
    explicit DateKinds(std::span<const DateKind> kinds) : kinds_(kinds) {}
    // Counts a DTP01; false when it is none of the kinds.
    bool count(std::string_view dtp01);
    // The repeat findings, in the order of the kinds.
    void raiseRepeats(Checks& c, segHL& hl) const;

private:
    std::span<const DateKind> kinds_;
    std::array<long, 8> counts_{};
};

// The patient event traces of a level: more than two give "Segment Repeat
// Count Exceeded: Patient Event Tracking Number" on the HL; then TRN01 ("1"),
// TRN02 and TRN03 of each.
void fncCheckTraces(Checks& c, segHL& hl);

// A range CCYYMMDD-CCYYMMDD whose two dates are real: the first eight
// characters and the text from the tenth on (the ninth is not looked at).
bool fncIsDatePeriod(std::string_view text);

// The composites of an HI to walk: 1 to the last one that holds a
// component (an empty one before it is walked too); 0 when none holds one.
long fncLastHIComposite(const segHI& hi);

// The paperwork of a level: the count (more than 10: "Segment Repeat Count
// Exceeded: " + label on the HL), then PWK01, PWK02, PWK05 and PWK06 of
// each PWK. pwk05Coded: a PWK05 other than "AC" is "Invalid Value".
void fncCheckPaperwork(Checks& c, segHL& hl, std::string_view label, bool pwk05Coded);

}  // namespace velmora
