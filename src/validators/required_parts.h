#pragma once
// What each loop of a guide must hold: the child loops and segments its
// guide marks required, as one table, checked once over a whole transaction
// set after its own validator ran. Each part a loop lacks costs one finding
// on the loop's start (the ST for the set's header and detail; for a loop
// opened without its start, on the loop, which the node walk shows on its
// first segment), unless the set's validator already reported that absence
// there.
#include <span>
#include <string_view>
#include <vector>

#include "validators/out_of_place.h"
#include "validators/validator.h"
#include "validators/validator_table.h"

namespace velmora {

struct RequiredPart {
    std::string_view guide;  // the validator of the guide ("vld835")
    std::string_view loop;   // the loop that must hold it; "ST" for the set's header and detail
    // A segment ID, or (start not empty) the loop IDs of the child loops
    // of which one must be there, blank-separated ("2000D 2000E").
    std::string_view part;
    std::string_view start;  // the segment that starts such a child loop; empty for a segment
    std::string_view code;   // the first element a segment must carry ("434"); empty for any
    std::string_view what;   // how the finding names it
};

// The table, for every guide that has a validator.
std::span<const RequiredPart> requiredParts();

// Checks one transaction set against the rows of its guide.
class vldRequiredParts : public TransactionValidator {
public:
    // make: the set's own validator, asked for the rules of a loop whose
    // segment stands right ahead of its start (none: no such rules);
    // reading: which loop each segment out of place was taken for when that
    // validator ran (none: decided here)
    explicit vldRequiredParts(std::string_view guide, ValidatorFactory make = nullptr,
                              const OutOfPlaceReading* reading = nullptr)
        : guide_(guide), make_(make), reading_(reading) {}
    bool fncValidate() override;

private:
    std::string_view guide_;
    ValidatorFactory make_;
    const OutOfPlaceReading* reading_;
};

}  // namespace velmora
