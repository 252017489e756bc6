#pragma once
// The validation driver: after a file is parsed, the envelope goes to the
// envelope validator and every transaction set of every group to the
// validator its type selects. A validator lives for one call; its findings
// stay in the segments' HIPAAErrors. A validator that fails inside stops
// only its own set, which gets one finding on its ST saying so.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "segments/envelope/segISA.h"
#include "validators/validator.h"
#include "validators/validator_table.h"

namespace velmora {

// The finding on the interchange when the envelope validator fails inside.
inline constexpr std::string_view kEnvelopeValidationStopped = "Interchange validation stopped: ";

class vldVALIDATOR {
public:
    // table: the validators to select from (tests give their own).
    explicit vldVALIDATOR(std::span<const ValidatorEntry> table = validatorTable()) : table_(table) {}
    vldVALIDATOR(const vldVALIDATOR&) = delete;
    vldVALIDATOR& operator=(const vldVALIDATOR&) = delete;

    // Passes findings on as this driver's own event; off unless set.
    bool EventsActivated = false;
    long OptionalIndex = 0;
    std::string OptionalText;
    std::string OptionalFileName;
    std::string OptionalMode;
    // The version text of the open file, handed to every validator.
    std::string X12Version = "00401";

    // The envelope, then every set of every group; true only when every
    // validator answered true. A set no validator checks makes it false.
    // progress, when given, hears (sets validated, sets in the interchange)
    // after the envelope and after each set.
    bool fncValidateFullFile(segISA& prmISA, bool prmDBAccessible, const ProgressFn& progress = {});
    // The envelope validator alone.
    bool fncValidateControlSegments(segISA& prmISA, bool prmDBAccessible);
    // The validator of one set: its answer, or false when none applies.
    bool fncValidateTranSet(segST& prmTranSet);
    // A set just read, while the file is still being read: its control
    // number among those of its group, then its validator. A road that
    // validates every set this way sets SetsValidatedAsRead, and
    // fncValidateFullFile then checks the envelope alone; the findings are
    // the same, in the same order, as when everything is checked at the end.
    bool fncValidateSetRead(segGS& prmGroup, segST& prmTranSet);
    // The same for a road that found itself, in file order, whether the
    // set's control number is the first of its group: the sets of one file
    // may then be validated in any order, each by a driver of its own.
    bool fncValidateSetRead(segST& prmTranSet, bool prmFirstOfItsNumber);
    bool SetsValidatedAsRead = false;
    // Whether the parse checked elements (syntax validation): a segment out
    // of place read anew as the loop's it is taken for has its elements
    // checked too.
    bool ElementsChecked = false;
    // Only findings of these severities are passed on (all when empty).
    void prcSetSeverityArray(std::vector<int16_t> prmARRAY) { severities_ = std::move(prmARRAY); }

    // The driver's event: findings passed on while EventsActivated is set.
    ErrorEvent onERROR;

private:
    // Receives every finding of the validator in the slot.
    void prcRaiseError(const std::shared_ptr<clsHIPAAError>& prmERROR);

    std::span<const ValidatorEntry> table_;
    std::vector<int16_t> severities_;
    std::unique_ptr<Validator> slot_;  // the validator running, empty between calls
    std::unordered_map<const segGS*, std::unordered_set<std::string>> setControls_;  // ST02s met, by group
};

}  // namespace velmora
