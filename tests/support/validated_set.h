#pragma once
// The first transaction set of an interchange, parsed with its element and
// order checks but without the set validators, and what one validator run
// over it reported: the tests of a set validator start from here.
#include <memory>
#include <string>
#include <vector>

#include "core/findings.h"
#include "segments/envelope/segISA.h"

namespace velmora::test {

struct ValidatedSet {
    std::unique_ptr<ParseContext> ctx;
    std::unique_ptr<segISA> isa;
    std::vector<std::shared_ptr<clsHIPAAError>> events;
    bool answer = false;
    segST& st() const { return isa->FunctionalGroups.Item(1).TransactionSets.Item(1); }
};

// Parses text; R is ValidatedSet or a struct built on it.
template <class R = ValidatedSet>
R parseUnvalidated(const std::string& text) {
    R r;
    r.ctx = std::make_unique<ParseContext>();
    r.ctx->settings.ValidateTranSet = 0;
    r.isa = fncReadText(*r.ctx, text);
    return r;
}

// Runs validator v over the set of r, keeping every event and the answer.
template <class V, class R>
void runValidator(V& v, R& r) {
    v.TransactionSet(r.st());
    v.onERROR = [&r](const std::shared_ptr<clsHIPAAError>& e) { r.events.push_back(e); };
    r.answer = v.fncValidate();
}

}  // namespace velmora::test
