#include "validators/vldVALIDATOR.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

#include "validators/required_parts.h"
#include "validation/code_places.h"
#include "validators/vldCTLSEG.h"

namespace velmora {

namespace {

// Runs one validator. Whatever fails inside it (as opposed to a finding)
// ends that validator only: the segment it was given gets one finding
// saying so, and the answer is false.
bool runGuarded(std::unique_ptr<Validator>& slot, const std::function<std::unique_ptr<Validator>()>& create,
                const ErrorEvent& handler, const std::string& version, Segment& at, std::string_view stoppedText) {
    std::string reason;
    try {
        slot = create();
        if (!slot) return false;
        slot->onERROR = handler;
        slot->X12Version = version;
        const bool answer = slot->fncValidate();
        slot.reset();
        return answer;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unknown error";
    }
    slot.reset();
    auto finding = makeFinding(level::Segment, etype::Syntax, severity::High, std::string(at.SegmentID()),
                               std::string(stoppedText) + reason);
    at.HIPAAErrors.Add(finding);
    // The finding is filed; a listener that fails on it as well changes nothing.
    try {
        if (handler) handler(finding);
    } catch (...) {
    }
    return false;
}

}  // namespace

bool vldVALIDATOR::fncValidateFullFile(segISA& prmISA, bool prmDBAccessible, const ProgressFn& progress) {
    Answers answers;
    answers += fncValidateControlSegments(prmISA, prmDBAccessible);
    const long groups = prmISA.FunctionalGroups.Count();
    uint64_t total = 0, done = 0;
    if (progress) {
        for (long g = 1; g <= groups && !SetsValidatedAsRead; ++g) total += prmISA.FunctionalGroups.Item(g).TransactionSets.Count();
        progress(0, total);
    }
    for (long g = 1; g <= groups && !SetsValidatedAsRead; ++g) {
        segGS& gs = prmISA.FunctionalGroups.Item(g);
        const long sets = gs.TransactionSets.Count();
        for (long s = 1; s <= sets; ++s) {
            answers += fncValidateTranSet(gs.TransactionSets.Item(s));
            if (progress) progress(++done, total);
        }
    }
    return answers.ok();
}

bool vldVALIDATOR::fncValidateControlSegments(segISA& prmISA, bool prmDBAccessible) {
    auto create = [&]() -> std::unique_ptr<Validator> {
        auto v = std::make_unique<vldCTLSEG>();
        v->InterchangeControl(prmISA);
        v->SetsCheckedAsRead(SetsValidatedAsRead);
        v->DatabaseAccessible(prmDBAccessible);
        return v;
    };
    return runGuarded(slot_, create, [this](const auto& e) { prcRaiseError(e); }, X12Version, prmISA,
                      kEnvelopeValidationStopped);
}

bool vldVALIDATOR::fncValidateTranSet(segST& prmTranSet) {
    const ValidatorEntry* row = fncSelectValidator(prmTranSet, table_);
    if (!row || !row->make) return false;  // no validator for this set: no finding
    auto create = [&]() -> std::unique_ptr<Validator> {
        std::unique_ptr<TransactionValidator> v = row->make();
        v->TransactionSet(prmTranSet);
        return v;
    };
    Answers answers;
    // which loop each segment written ahead of a loop's start is taken for,
    // decided once: the set's validator checks it as that loop's, and the
    // required-parts check reads the same decision
    const std::string_view setKey = fncGuideSetKey(prmTranSet.ST01.view(), prmTranSet.TransmissionTypeCode);
    OutOfPlaceReading reading(prmTranSet, prmTranSet.ST01.view(), setKey);
    {
        std::optional<ParseContext> checks;
        if (ElementsChecked) {
            checks.emplace();
            checks->settings.ValidateSyntax = 1;
            checks->X12Version = X12Version;
            checks->tranSet = prmTranSet.ST01.view();
            checks->setKey = setKey;
        }
        const OutOfPlaceReading::Lending lent(reading, checks ? &*checks : nullptr);
        answers += runGuarded(slot_, create, [this](const auto& e) { prcRaiseError(e); }, X12Version, prmTranSet,
                              kValidationStopped);
    }
    if (ElementsChecked) reading.tellOutOfOrder();
    // then what the set's guide requires of each loop, where the validator did not say it
    auto parts = [&]() -> std::unique_ptr<Validator> {
        auto v = std::make_unique<vldRequiredParts>(row->name, row->make, &reading);
        v->TransactionSet(prmTranSet);
        return v;
    };
    answers += runGuarded(slot_, parts, [this](const auto& e) { prcRaiseError(e); }, X12Version, prmTranSet,
                          kValidationStopped);
    reading.showAsTaken();
    return answers.ok();
}

bool vldVALIDATOR::fncValidateSetRead(segGS& prmGroup, segST& prmTranSet) {
    return fncValidateSetRead(prmTranSet, setControls_[&prmGroup].insert(prmTranSet.ST02).second);
}

bool vldVALIDATOR::fncValidateSetRead(segST& prmTranSet, bool prmFirstOfItsNumber) {
    Answers answers;
    {
        vldCTLSEG envelope;
        envelope.onERROR = [this](const auto& e) { prcRaiseError(e); };
        envelope.X12Version = X12Version;
        answers += envelope.fncValidateSetRead(prmTranSet, prmFirstOfItsNumber);
    }
    answers += fncValidateTranSet(prmTranSet);
    return answers.ok();
}

void vldVALIDATOR::prcRaiseError(const std::shared_ptr<clsHIPAAError>& prmERROR) {
    if (!EventsActivated || !onERROR) return;
    if (severities_.empty() ||
        std::find(severities_.begin(), severities_.end(), prmERROR->ErrSeverity) != severities_.end())
        onERROR(prmERROR);
}

}  // namespace velmora
