#pragma once
// Parses interchange text in memory and keeps what the tests look at.
#include <memory>
#include <string>
#include <vector>

#include "core/node_dump.h"
#include "segments/envelope/segISA.h"
#include "support/fixtures.h"

namespace velmora::test {

class RecordingNotifier : public Notifier {
public:
    std::vector<std::pair<std::string, std::string>> messages;  // title, text
    void message(const std::string& text, const std::string& title) override { messages.emplace_back(title, text); }
};

struct Parsed {
    RecordingNotifier notifier;
    std::unique_ptr<ParseContext> ctx;
    std::unique_ptr<segISA> isa;
    colRecordNodes nodes;
    bool described = false;
    std::string dump() const { return dumpNodes(nodes); }
};

// Joins segments with "~" and wraps them in the test ISA (and an IEA unless told not to).
inline std::string interchange(const std::vector<std::string>& body, bool withIea = true) {
    std::string s = kIsa;
    for (auto& seg : body) s += seg + "~";
    if (withIea) s += "IEA*1*000000905~";
    return s;
}

// One group holding one transaction set of the given body (ST and SE added, SE01 counted).
inline std::string oneSet(const std::string& st01, const std::vector<std::string>& body, const std::string& gs01,
                          const std::string& gs08) {
    std::vector<std::string> segs = {"GS*" + gs01 + "*SENDER*RECEIVER*20070315*1230*1*X*" + gs08,
                                     "ST*" + st01 + "*0001"};
    segs.insert(segs.end(), body.begin(), body.end());
    segs.push_back("SE*" + std::to_string(body.size() + 2) + "*0001");
    segs.push_back("GE*1*1");
    return interchange(segs);
}

inline std::unique_ptr<Parsed> parseText(const std::string& text, int validateSyntax = 1, int validateTranSet = 1) {
    auto p = std::make_unique<Parsed>();
    p->ctx = std::make_unique<ParseContext>(p->notifier);
    p->ctx->settings.ValidateSyntax = validateSyntax;
    p->ctx->settings.ValidateTranSet = validateTranSet;
    p->isa = fncReadText(*p->ctx, text);
    p->described = p->isa->fncCreateNodeInfo(p->nodes, "");
    return p;
}

// The first transaction set of the first group.
inline segST& firstSet(Parsed& p) { return p.isa->FunctionalGroups.Item(1).TransactionSets.Item(1); }

}  // namespace velmora::test
