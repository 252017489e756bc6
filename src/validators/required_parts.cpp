#include "validators/required_parts.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <span>
#include <typeinfo>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/text.h"
#include "validation/code_places.h"
#include "validation/position_check.h"
#include "validation/position_tables.h"
#include "segments/envelope/segST.h"
#include "validators/276_277/vldClaimStatus.h"
#include "validators/out_of_place.h"
#include "validators/837/claim_pro_checks.h"

namespace velmora {

namespace {

// A loop by its start: {guide, loop, child loop IDs, start, "", name}; a
// segment: {guide, loop, segment ID, "", code, name}.
constexpr RequiredPart kParts[] = {
    // eligibility inquiry
    {"vld270", "ST", "BHT", "", "", "Beginning of Hierarchical Transaction"},
    {"vld270", "2000A", "2100A", "NM1", "", "Information Source Name"},
    {"vld270", "2000A", "2000B", "HL", "", "Information Receiver Level"},
    {"vld270", "2000B", "2100B", "NM1", "", "Information Receiver Name"},
    {"vld270", "2000B", "2000C", "HL", "", "Subscriber Level"},
    {"vld270", "2000C", "2100C", "NM1", "", "Subscriber Name"},
    {"vld270", "2000D", "2100D", "NM1", "", "Dependent Name"},
    {"vld270", "2100D", "2110D", "EQ", "", "Dependent Eligibility or Benefit Inquiry Information"},
    // eligibility response
    {"vld271", "ST", "BHT", "", "", "Beginning of Hierarchical Transaction"},
    {"vld271", "2000A", "2100A", "NM1", "", "Information Source Name"},
    {"vld271", "2000B", "2100B", "NM1", "", "Information Receiver Name"},
    {"vld271", "2000C", "2100C", "NM1", "", "Subscriber Name"},
    {"vld271", "2000D", "2100D", "NM1", "", "Dependent Name"},
    // claim status request
    {"vld276", "ST", "BHT", "", "", "Beginning of Hierarchical Transaction"},
    {"vld276", "2000A", "2100A", "NM1", "", "Payer"},
    {"vld276", "2000A", "2000B", "HL", "", "Information Receiver Level"},
    {"vld276", "2000B", "2100B", "NM1", "", "Info Receiver"},
    {"vld276", "2000B", "2000C", "HL", "", "Service Provider Level"},
    {"vld276", "2000C", "2100C", "NM1", "", "Service Provider"},
    {"vld276", "2000C", "2000D", "HL", "", "Subscriber Level"},
    {"vld276", "2000D", "2100D", "NM1", "", "Subscriber"},
    {"vld276", "2210D", "DTP", "", "", "Service Line Date"},
    {"vld276", "2000E", "DMG", "", "", "Dependent Demographic Information"},
    {"vld276", "2000E", "2100E", "NM1", "", "Patient"},
    {"vld276", "2000E", "2200E", "TRN", "", "Claim Submitter Trace Number"},
    // claim status response
    {"vld277", "ST", "BHT", "", "", "Beginning of Hierarchical Transaction"},
    {"vld277", "2000A", "2100A", "NM1", "", "Payer"},
    {"vld277", "2000A", "2000B", "HL", "", "Information Receiver Level"},
    {"vld277", "2000B", "2100B", "NM1", "", "Info Receiver"},
    {"vld277", "2000B", "2000C", "HL", "", "Service Provider Level"},
    {"vld277", "2000C", "2100C", "NM1", "", "Service Provider"},
    {"vld277", "2000C", "2000D", "HL", "", "Subscriber Level"},
    {"vld277", "2000D", "2100D", "NM1", "", "Subscriber"},
    {"vld277", "2200D", "STC", "", "", "Claim Level Status Information"},
    {"vld277", "2000E", "DMG", "", "", "Dependent Demographic Information"},
    {"vld277", "2000E", "2100E", "NM1", "", "Patient"},
    {"vld277", "2000E", "2200E", "TRN", "", "Claim Submitter Trace Number"},
    {"vld277", "2200E", "STC", "", "", "Claim Level Status Information"},
    // services review request
    {"vld278REQ", "ST", "BHT", "", "", "Beginning of Hierarchical Transaction"},
    {"vld278REQ", "2000A", "2010A", "NM1", "", "Utilization Management Organization (UMO) Name"},
    {"vld278REQ", "2000A", "2000B", "HL", "", "Requester Level"},
    {"vld278REQ", "2000B", "2010B", "NM1", "", "Requester Name"},
    {"vld278REQ", "2000B", "2000C", "HL", "", "Subscriber Level"},
    {"vld278REQ", "2000C", "2010CA", "NM1", "", "Subscriber Name"},
    {"vld278REQ", "2000C", "2000D 2000E", "HL", "", "Dependent or Service Provider Level"},
    {"vld278REQ", "2000D", "2010DA", "NM1", "", "Dependent Name"},
    {"vld278REQ", "2000D", "2000E", "HL", "", "Service Provider Level"},
    {"vld278REQ", "2000E", "2010E", "NM1", "", "Service Provider Name"},
    {"vld278REQ", "2000E", "2000F", "HL", "", "Service Level"},
    {"vld278REQ", "2000F", "UM", "", "", "Health Care Services Review Information"},
    // services review response
    {"vld278RSP", "ST", "BHT", "", "", "Beginning of Hierarchical Transaction"},
    {"vld278RSP", "2000A", "2010A", "NM1", "", "Utilization Management Organization (UMO) Name"},
    {"vld278RSP", "2000A", "2000B", "HL", "", "Requester Level"},
    {"vld278RSP", "2000B", "2010B", "NM1", "", "Requester Name"},
    {"vld278RSP", "2000B", "2000C", "HL", "", "Subscriber Level"},
    {"vld278RSP", "2000C", "2010CA", "NM1", "", "Subscriber Name"},
    {"vld278RSP", "2000D", "2010DA", "NM1", "", "Dependent Name"},
    {"vld278RSP", "2000D", "2000E", "HL", "", "Service Provider Level"},
    {"vld278RSP", "2000E", "2010E", "NM1", "", "Service Provider Name"},
    {"vld278RSP", "2000E", "2000F", "HL", "", "Service Level"},
    {"vld278RSP", "2000F", "UM", "", "", "Health Care Services Review Information"},
    // premium payment
    {"vld820", "ST", "BPR", "", "", "Financial Information"},
    {"vld820", "ST", "TRN", "", "", "Reassociation Key"},
    {"vld820", "ST", "1000A", "N1", "", "Premium Receiver's Name"},
    {"vld820", "ST", "1000B", "N1", "", "Premium Payer's Name"},
    {"vld820", "2000A", "2300A", "RMR", "", "Organization Summary Remittance Detail"},
    // enrollment
    {"vld834", "ST", "BGN", "", "", "Beginning Segment"},
    {"vld834", "ST", "1000A", "N1", "", "Sponsor Name"},
    {"vld834", "ST", "1000B", "N1", "", "Payer"},
    {"vld834", "2000", "2100A", "NM1", "", "Member Name"},
    {"vld834", "2300", "DTP", "", "", "Health Coverage Dates"},
    {"vld834", "2310", "NM1", "", "", "Provider Name"},
    // remittance
    {"vld835", "ST", "BPR", "", "", "Financial Information"},
    {"vld835", "ST", "TRN", "", "", "Reassociation Trace Number"},
    {"vld835", "ST", "1000A", "N1", "", "Payer"},
    {"vld835", "ST", "1000B", "N1", "", "Payee"},
    {"vld835", "1000A", "N3", "", "", "Payer Address"},
    {"vld835", "1000A", "N4", "", "", "Payer City, State, Zip Code"},
    {"vld835", "2000", "2100", "CLP", "", "Claim Payment Information"},
    // institutional claims
    {"vld837INS", "ST", "BHT", "", "", "Beginning of Hierarchical Transaction"},
    {"vld837INS", "ST", "REF", "", "", "Transmission Type Identification"},
    {"vld837INS", "ST", "1000A", "NM1", "", "Submitter"},
    {"vld837INS", "ST", "1000B", "NM1", "", "Receiver"},
    {"vld837INS", "1000A", "PER", "", "", "Submitter EDI Contact Information"},
    {"vld837INS", "2000A", "2010AA", "NM1", "", "Billing Provider"},
    {"vld837INS", "2000A", "2000B", "HL", "", "Subscriber Level"},
    {"vld837INS", "2010AA", "N3", "", "", "Billing Provider Address"},
    {"vld837INS", "2010AA", "N4", "", "", "Billing Provider City/State/Zip Code"},
    {"vld837INS", "2010AB", "N3", "", "", "Pay-To Provider Address"},
    {"vld837INS", "2010AB", "N4", "", "", "Pay-To Provider City/State/Zip Code"},
    {"vld837INS", "2000B", "SBR", "", "", "Subscriber Information"},
    {"vld837INS", "2000B", "2010BA", "NM1", "", "Subscriber"},
    {"vld837INS", "2000B", "2010BC", "NM1", "", "Payer"},
    {"vld837INS", "2010BD", "N3", "", "", "Responsible Party Address"},
    {"vld837INS", "2010BD", "N4", "", "", "Responsible Party City/State/Zip Code"},
    {"vld837INS", "2300", "DTP", "", "434", "Statement Dates"},
    {"vld837INS", "2300", "2400", "LX", "", "Service Line Number"},
    {"vld837INS", "2310E", "N3", "", "", "Service Facility Address"},
    {"vld837INS", "2310E", "N4", "", "", "Service Facility City/State/Zip Code"},
    {"vld837INS", "2320", "OI", "", "", "Other Insurance Coverage Information"},
    {"vld837INS", "2320", "2330A", "NM1", "", "Other Subscriber Name"},
    {"vld837INS", "2320", "2330B", "NM1", "", "Other Payer Name"},
    {"vld837INS", "2400", "SV2", "", "", "Institutional Service Line"},
    {"vld837INS", "2000C", "PAT", "", "", "Patient Information"},
    {"vld837INS", "2000C", "2010CA", "NM1", "", "Patient"},
    {"vld837INS", "2000C", "2300", "CLM", "", "Claim Information"},
    {"vld837INS", "2010CA", "N3", "", "", "Patient Address"},
    {"vld837INS", "2010CA", "N4", "", "", "Patient City/State/Zip Code"},
    {"vld837INS", "2010CA", "DMG", "", "", "Patient Demographic Information"},
    // dental claims
    {"vld837DEN", "ST", "BHT", "", "", "Beginning of Hierarchical Transaction"},
    {"vld837DEN", "ST", "REF", "", "", "Transmission Type Identification"},
    {"vld837DEN", "ST", "1000A", "NM1", "", "Submitter"},
    {"vld837DEN", "ST", "1000B", "NM1", "", "Receiver"},
    {"vld837DEN", "1000A", "PER", "", "", "Submitter EDI Contact Information"},
    {"vld837DEN", "2000A", "2010AA", "NM1", "", "Billing Provider"},
    {"vld837DEN", "2000A", "2000B", "HL", "", "Subscriber Level"},
    {"vld837DEN", "2010AA", "N3", "", "", "Billing Provider Address"},
    {"vld837DEN", "2010AA", "N4", "", "", "Billing Provider City/State/Zip Code"},
    {"vld837DEN", "2010AB", "N3", "", "", "Pay-To Provider Address"},
    {"vld837DEN", "2010AB", "N4", "", "", "Pay-To Provider City/State/Zip Code"},
    {"vld837DEN", "2000B", "SBR", "", "", "Subscriber Information"},
    {"vld837DEN", "2000B", "2010BA", "NM1", "", "Subscriber"},
    {"vld837DEN", "2000B", "2010BB", "NM1", "", "Payer"},
    {"vld837DEN", "2300", "2400", "LX", "", "Line Counter"},
    {"vld837DEN", "2320", "OI", "", "", "Other Insurance Coverage Information"},
    {"vld837DEN", "2320", "2330A", "NM1", "", "Other Subscriber Name"},
    {"vld837DEN", "2320", "2330B", "NM1", "", "Other Payer Name"},
    {"vld837DEN", "2400", "SV3", "", "", "Dental Service"},
    {"vld837DEN", "2430", "DTP", "", "573", "Line Adjudication Date"},
    {"vld837DEN", "2000C", "PAT", "", "", "Patient Information"},
    {"vld837DEN", "2000C", "2010CA", "NM1", "", "Patient"},
    {"vld837DEN", "2000C", "2300", "CLM", "", "Claim Information"},
    {"vld837DEN", "2010CA", "N3", "", "", "Patient Address"},
    {"vld837DEN", "2010CA", "N4", "", "", "Patient City/State/Zip Code"},
    {"vld837DEN", "2010CA", "DMG", "", "", "Patient Demographic Information"},
    // professional claims
    {"vld837PRO", "ST", "BHT", "", "", "Beginning of Hierarchical Transaction"},
    {"vld837PRO", "ST", "REF", "", "", "Transmission Type Identification"},
    {"vld837PRO", "ST", "1000A", "NM1", "", "Submitter"},
    {"vld837PRO", "ST", "1000B", "NM1", "", "Receiver"},
    {"vld837PRO", "1000A", "PER", "", "", "Submitter EDI Contact Information"},
    {"vld837PRO", "2000A", "2010AA", "NM1", "", "Billing Provider"},
    {"vld837PRO", "2000A", "2000B", "HL", "", "Subscriber Level"},
    {"vld837PRO", "2010AA", "N3", "", "", "Billing Provider Address"},
    {"vld837PRO", "2010AA", "N4", "", "", "Billing Provider City/State/Zip Code"},
    {"vld837PRO", "2010AB", "N3", "", "", "Pay-To Provider Address"},
    {"vld837PRO", "2010AB", "N4", "", "", "Pay-To Provider City/State/Zip Code"},
    {"vld837PRO", "2000B", "SBR", "", "", "Subscriber Information"},
    {"vld837PRO", "2000B", "2010BA", "NM1", "", "Subscriber"},
    {"vld837PRO", "2000B", "2010BB", "NM1", "", "Payer"},
    {"vld837PRO", "2010BC", "N3", "", "", "Responsible Party Address"},
    {"vld837PRO", "2010BC", "N4", "", "", "Responsible Party City/State/Zip Code"},
    {"vld837PRO", "2300", "2400", "LX", "", "Service Line"},
    {"vld837PRO", "2310D", "N3", "", "", "Service Facility Address"},
    {"vld837PRO", "2310D", "N4", "", "", "Service Facility City/State/Zip Code"},
    {"vld837PRO", "2320", "OI", "", "", "Other Insurance Coverage Information"},
    {"vld837PRO", "2320", "2330A", "NM1", "", "Other Subscriber Name"},
    {"vld837PRO", "2320", "2330B", "NM1", "", "Other Payer Name"},
    {"vld837PRO", "2400", "SV1", "", "", "Professional Service"},
    {"vld837PRO", "2420C", "N3", "", "", "Service Facility Address"},
    {"vld837PRO", "2420C", "N4", "", "", "Service Facility City/State/Zip Code"},
    {"vld837PRO", "2420G", "REF", "", "", "Other Payer Prior Authorization or Referral Number"},
    {"vld837PRO", "2430", "DTP", "", "573", "Line Adjudication Date"},
    {"vld837PRO", "2440", "FRM", "", "", "Supporting Documentation"},
    {"vld837PRO", "2000C", "PAT", "", "", "Patient Information"},
    {"vld837PRO", "2000C", "2010CA", "NM1", "", "Patient"},
    {"vld837PRO", "2010CA", "N3", "", "", "Patient Address"},
    {"vld837PRO", "2010CA", "N4", "", "", "Patient City/State/Zip Code"},
    {"vld837PRO", "2010CA", "DMG", "", "", "Patient Demographic Information"},
    // functional acknowledgment
    {"vld997", "ST", "AK1", "", "", "Functional Group Response Header"},
    {"vld997", "ST", "AK9", "", "", "Functional Group Response Trailer"},
    {"vld997", "AK2", "AK5", "", "", "Transaction Set Response Trailer"},
};

constexpr Grade kSegmentMissing{1, 2, 0};
constexpr Grade kLoopMissing{2, 2, 0};

// Whether a loop ID is one of the blank-separated IDs of a part.
bool oneOf(std::string_view ids, std::string_view id) {
    while (!ids.empty()) {
        const size_t blank = ids.find(' ');
        if (ids.substr(0, blank) == id) return true;
        if (blank == std::string_view::npos) break;
        ids.remove_prefix(blank + 1);
    }
    return false;
}

// Whether a finding's source names segment id or one of its elements
// ("BHT", "BHT01", "UM04-2", "UM1").
bool aboutSegment(std::string_view source, std::string_view id) {
    if (source.substr(0, id.size()) != id) return false;
    std::string_view rest = source.substr(id.size());
    rest = rest.substr(0, rest.find('-'));
    return rest.size() <= 2 && std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a finding says that a segment of id, or the loop it starts, is missing.
bool saysMissing(const clsHIPAAError& e, std::string_view id) {
    const std::string& d = e.ErrDescription;
    if (e.ErrSource == id)
        return d.find("Segment Missing") != std::string::npos || d.find("Loop Missing") != std::string::npos ||
               d.find("Missing Loop") != std::string::npos || d.find("Missing Segment") != std::string::npos;
    return d.size() > id.size() && d.compare(0, id.size(), id) == 0 &&
           std::string_view(d).substr(id.size()).starts_with(" Segment Missing");
}

constexpr std::string_view kNoChildLevels = "Child HL Levels Not Found";

// Findings of the sets' validators that a segment of one ID and code
// answers: they say it is absent in other words than "missing" (a claim for
// an accident without its date; a claim status trace with neither its
// service period nor service lines).
struct AnsweredBy {
    std::string_view source, text, id, code;
};
constexpr AnsweredBy kAnsweredBy[] = {
    {"DTP", kForAccident, "DTP", "439"},
    {"SVC", claim_status::kServiceLineLoopMissing, "DTP", "232"},
};

// Whether a finding says that a segment like one (its ID and code) is absent.
bool answeredBy(const clsHIPAAError& e, std::string_view id, std::string_view code) {
    return std::any_of(std::begin(kAnsweredBy), std::end(kAnsweredBy), [&](const AnsweredBy& a) {
        return a.id == id && a.code == code && e.ErrSource == a.source && e.ErrDescription == a.text;
    });
}

// Reports a part the loop lacks, on the loop, as one finding: where the
// set's validator already said it is missing, that finding stays; the
// findings it made on the elements of an absent segment (shown on the loop,
// as the segment is not there) say nothing more and go; and a level's HL04
// that promised child levels says the same as a child level missing.
void reportAbsent(Checks& c, Segment& loop, const RequiredPart& p, std::vector<const clsHIPAAError*>& mine) {
    colHIPAAErrors& found = loop.HIPAAErrors;
    const std::string_view id = p.start.empty() ? p.part : p.start;
    bool said = false;
    std::vector<long> gone;
    for (long i = 1; i <= found.Count(); ++i) {
        const clsHIPAAError& e = found.Item(i);
        // (what this check said of another part)
        if (std::find(mine.begin(), mine.end(), &e) != mine.end()) continue;
        // (a loop without its start: the start's own finding is not about its child)
        if (loop.startMissing() && e.ErrSource == loop.SegmentID() && e.ErrDescription == kRequiredSegmentMissing)
            continue;
        if (!said && saysMissing(e, id)) {
            said = true;
            continue;
        }
        if (p.start.empty() ? aboutSegment(e.ErrSource, id)
                            : p.start == "HL" && e.ErrSource == "HL04" && e.ErrDescription == kNoChildLevels)
            gone.push_back(i);
    }
    for (auto i = gone.rbegin(); i != gone.rend(); ++i) found.Remove(*i);
    if (said) return;
    const std::string what(p.what);
    if (p.start.empty())
        c.raise(kSegmentMissing, p.part, std::string(kRequiredSegmentMissing) + ": " + what);
    else if (p.start == "HL")
        c.raise(kLoopMissing, p.start, "Missing Loop: " + what);
    else if (p.start == "NM1" || p.start == "N1")
        c.raise(kLoopMissing, p.start, std::string(kRequiredSegmentMissing) + ": " + what);
    else
        c.raise(kLoopMissing, p.start, std::string(kRequiredLoopMissing) + ": " + what);
    mine.push_back(&found.Item(found.Count()));
}

// Whether a finding of a segment or loop says what said does.
template <class Said>
bool anyFinding(const Segment& s, Said said) {
    for (long i = 1; i <= s.HIPAAErrors.Count(); ++i)
        if (said(s.HIPAAErrors.Item(i))) return true;
    return false;
}

// Takes away every finding of a segment or loop that says what said does;
// whether it took any.
template <class Said>
bool forgetFindings(Segment& s, Said said) {
    bool any = false;
    for (long i = s.HIPAAErrors.Count(); i >= 1; --i)
        if (said(s.HIPAAErrors.Item(i))) {
            s.HIPAAErrors.Remove(i);
            any = true;
        }
    return any;
}

// How many segments of the ID of one a loop holds (of its code too, where sameCode).
long heldOf(const Segment& loop, const Segment& one, bool sameCode) {
    const std::string_view id = idOfText(one);
    const std::string_view code = codeOfText(one);
    long n = 0;
    for (const OrderItem& item : loop.orderItems())
        if (item.child && !item.beside && idOfText(*item.child) == id &&
            (!sameCode || codeOfText(*item.child) == code))
            ++n;
    return n;
}

// A segment written ahead of its loop's start, which the loop holds after
// all. What the set's validator said of its absence goes: that one is
// missing (or a finding that it answers), and (where the loop holds none of
// its ID) what it said of the elements of the absent segment, on the loop or
// on the start of the wrap it closes; where the loop holds others of that
// ID, only the first finding that says one is missing. The segment written
// ahead is checked by the rules of the loop it belongs to: what the rules
// of the loop it stands in said of it (a rule over that loop's segments of
// its ID where it is that loop's only one, a repeat where it makes that
// loop's second of a segment the guide allows once) is not said of the loop
// it belongs to (but by a loop of its own place made without its start).
// Its values are checked again by its own loop's rules where the set's
// validator knows them (ownRules, which raises their findings and answers
// whether it knew any); what they were found to be by the rules of the loop
// it stands in goes either way (a qualifier of its own loop is no value
// that loop lists).
template <class OwnRules>
void forgetAbsence(Segment& loop, Segment& ahead, Segment& holder, bool noneOfId, bool lent, OwnRules ownRules) {
    const std::string_view id = idOfText(ahead);
    if (!lent && !holder.bodyAheadOfStart()) {
        colHIPAAErrors& said = ahead.HIPAAErrors;
        const long before = said.Count();
        ownRules(ahead, loop);
        for (long i = before; i >= 1; --i) {
            const clsHIPAAError& e = said.Item(i);
            if (e.ErrDescription != kSegmentOutOfOrder && !e.ErrDescription.starts_with(kRepeatCountExceeded))
                said.Remove(i);
        }
        const long held = heldOf(holder, ahead, false);
        const bool second = saidOutOfOrder(ahead) && heldOf(holder, ahead, true) == 2;
        forgetFindings(holder, [&](const clsHIPAAError& e) {
            return (held == 1 && aboutSegment(e.ErrSource, id) && !saysMissing(e, id)) ||
                   (second && saysRepeated(e, id));
        });
    }
    const std::string_view code = codeOfText(ahead);
    // (lent to the loop while the set's validator ran, it was checked as the
    // loop's own: what was said of its values stays)
    if (lent) noneOfId = false;
    // (what it answered is the absence it stands for, where the loop holds others of its ID)
    if (forgetFindings(loop, [&](const clsHIPAAError& e) { return answeredBy(e, id, code); }) && !noneOfId) return;
    colHIPAAErrors& found = loop.HIPAAErrors;
    for (long i = 1; i <= found.Count();) {
        const clsHIPAAError& e = found.Item(i);
        if (saysMissing(e, id)) {
            found.Remove(i);
            if (!noneOfId) return;
        } else if (noneOfId && aboutSegment(e.ErrSource, id)) {
            found.Remove(i);
        } else {
            ++i;
        }
    }
    // (a trailer: the wrap it closes, a loop of the loop's own ID inside it
    // whose first element it repeats, said what it said of the trailer's
    // absence on the wrap's start: a 271 benefit's LS without its LE)
    if (!noneOfId) return;
    for (const OrderItem& item : loop.orderItems()) {
        Segment* wrap = item.child;
        if (!wrap || item.beside || !wrap->present() || wrap == &loop || wrap->LoopID != loop.LoopID ||
            code.empty() || codeOfText(*wrap) != code)
            continue;
        forgetFindings(*wrap, [&](const clsHIPAAError& e) { return aboutSegment(e.ErrSource, id); });
    }
}

// A loop's one segment written ahead of its start stands for no loop: where
// the loop that holds it holds no two loops of that start and place
// besides, what the set's validator said of a loop of that start repeated
// there was said of it, and goes.
void forgetRepeatOfAhead(Segment& holder, std::string_view start) {
    std::vector<std::string_view> seen;  // loop IDs
    for (const OrderItem& item : holder.orderItems()) {
        const Segment* c = item.child;
        if (!c || !c->present() || c->LoopID == holder.LoopID || c->LoopID.empty() || c->SegmentID() != start)
            continue;
        if (std::find(seen.begin(), seen.end(), c->LoopID.view()) != seen.end()) return;
        seen.push_back(c->LoopID.view());
    }
    forgetFindings(holder, [&](const clsHIPAAError& e) {
        return e.ErrSource == start && e.ErrDescription.starts_with(kRepeatCountExceeded);
    });
}

// Whether a finding is about a field of a segment of id (that it is missing,
// or its empty value), id being the ID of a segment absent from the loop
// that shows it.
bool ofAbsentElement(const clsHIPAAError& e, std::string_view id) {
    return e.ErrSource != id && aboutSegment(e.ErrSource, id);
}

// Whether a loop holds a segment of id, present.
bool holdsPresent(const Segment& loop, std::string_view id) {
    return std::any_of(loop.orderItems().begin(), loop.orderItems().end(), [&](const OrderItem& i) {
        return i.child && i.child->present() && idOfText(*i.child) == id;
    });
}

// The ID of the segment a finding of a loop says is absent (that it is
// missing, or a field of it), where that is not the loop's own start; empty
// for any other finding. Whether the loop holds one of that ID after all is
// asked once per ID by the caller.
std::string_view absentSaid(const Segment& loop, const clsHIPAAError& e) {
    std::string_view id = e.ErrSource;
    id = id.substr(0, id.find('-'));
    if (id.size() >= 4 && std::isdigit(static_cast<unsigned char>(id[id.size() - 1])) &&
        std::isdigit(static_cast<unsigned char>(id[id.size() - 2])))
        id.remove_suffix(2);
    const auto idChar = [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
    };
    if (id.size() < 2 || id.size() > 3 || id == loop.SegmentID() || !std::all_of(id.begin(), id.end(), idChar))
        return {};
    if (id == e.ErrSource ? !(e.ErrDescription.starts_with(kRequiredSegmentMissing) && saysMissing(e, id))
                          : !ofAbsentElement(e, id))
        return {};
    return id;
}

// Takes away what a loop's findings say of the absence of a segment of id:
// that it is missing, and that its fields are.
void forgetSaidAbsent(Segment& loop, std::string_view id) {
    forgetFindings(loop, [&](const clsHIPAAError& e) { return saysMissing(e, id) || ofAbsentElement(e, id); });
}

// Whether a segment holds loops of other IDs than its own.
bool holdsLoops(const Segment& s) {
    return std::any_of(s.orderItems().begin(), s.orderItems().end(), [&](const OrderItem& i) {
        return i.child && !i.beside && !i.child->LoopID.empty() && i.child->LoopID != s.LoopID;
    });
}

// Whether the set's tables place segments of id in loops of one key alone.
bool placedInOneLoop(std::string_view tranSet, std::string_view id) {
    std::string_view key;
    for (const PositionEntry& e : positionTable(tranSet)) {
        if (e.segmentID != id) continue;
        if (!key.empty() && e.loopKey != key) return false;
        key = e.loopKey;
    }
    return !key.empty();
}

// Whether a segment shows a trailer beside it (a 997's AK1 its AK9, where
// it holds no response).
bool holdsBeside(const Segment& s) {
    return std::any_of(s.orderItems().begin(), s.orderItems().end(),
                       [](const OrderItem& i) { return i.child && i.beside; });
}

}  // namespace

std::span<const RequiredPart> requiredParts() { return kParts; }

bool vldRequiredParts::fncValidate() {
    // the rows of this guide
    std::vector<const RequiredPart*> rows;
    for (const RequiredPart& p : kParts)
        if (p.guide == guide_) rows.push_back(&p);
    if (rows.empty()) return true;
    segST& st = TransactionSet();
    struct Open {
        Segment* loop;
        std::string_view key;
        const OutOfPlaceReading::Ahead* ahead = nullptr;  // a segment written right ahead of its start taken for it
    };
    struct Absent {
        Segment* loop;
        const RequiredPart* part;
    };
    std::vector<Absent> absent;
    // the segments the set holds out of place: kept as strays, or held by a
    // loop with an order or repeat finding. Each stands for one absence of a
    // part it can be (moved, it costs its own finding where it stands, and
    // its loop's absence of it none), of a loop it can have come from: one
    // held by a loop that lists it is that loop's and no other's; a stray,
    // which no loop around it lists, is of a loop it stands beside (the
    // loops from the one it follows to the one it precedes, through their
    // parent). A loop's start by its ID where it is a stray, else by its
    // loop; a segment by its code where the part names one. (One the reading
    // of the set took for the loop after it stands for that loop's part
    // alone, and is none of these.)
    struct OutOfPlace {
        const Segment* seg;
        bool stray;
        bool used = false;
    };
    std::vector<OutOfPlace> outOfPlaceAll;
    struct LoopAndId {
        const Segment* loop;
        std::string_view id;
        bool operator==(const LoopAndId&) const = default;
    };
    struct LoopAndIdHash {
        size_t operator()(const LoopAndId& k) const {
            return std::hash<const void*>()(k.loop) * 31 + std::hash<std::string_view>()(k.id);
        }
    };
    struct OfId {
        std::vector<size_t> held;  // into outOfPlaceAll
        size_t unused = 0;         // none before it is unused
    };
    std::unordered_map<LoopAndId, OfId, LoopAndIdHash> outOfPlace;
    // (strays of an ID the set places in loops of one kind alone, which can
    // have come from any loop of that kind)
    std::unordered_map<std::string_view, OfId> onlyOnePlace;
    std::unordered_map<std::string_view, bool> placedOnce;
    const auto holdOutOfPlace = [&](const Segment* seg, bool stray, std::span<const Segment* const> loops) {
        const std::string_view id = stray ? seg->SegmentID() : idOfText(*seg);
        for (const Segment* l : loops) outOfPlace[{l, id}].held.push_back(outOfPlaceAll.size());
        if (stray) {
            const auto once = placedOnce.try_emplace(id, false);
            if (once.second) once.first->second = placedInOneLoop(st.ST01.view(), id);
            if (once.first->second) onlyOnePlace[id].held.push_back(outOfPlaceAll.size());
        }
        outOfPlaceAll.push_back({seg, stray});
    };
    // (the first unused one of a pool that fits, now used: false where none is)
    const auto takeFrom = [&](OfId& of, auto& fits) {
        while (of.unused < of.held.size() && outOfPlaceAll[of.held[of.unused]].used) ++of.unused;
        for (size_t i = of.unused; i < of.held.size(); ++i) {
            OutOfPlace& o = outOfPlaceAll[of.held[i]];
            if (!o.used && fits(o)) return o.used = true;
        }
        return false;
    };
    // (one of id that the loop that lacks it can have lost)
    const auto take = [&](const Segment& lacking, std::string_view id, auto fits) {
        if (const auto it = outOfPlace.find({&lacking, id}); it != outOfPlace.end() && takeFrom(it->second, fits))
            return true;
        const auto it = onlyOnePlace.find(id);
        return it != onlyOnePlace.end() && takeFrom(it->second, fits);
    };
    // (never one whose code is another loop's of the set: an adjudication
    // date written with the line's qualifier is no adjudication date)
    const std::string_view setKey = fncGuideSetKey(st.ST01.view(), st.TransmissionTypeCode);
    // which loop each segment written ahead of a loop's start is taken for,
    // as the set's validator read it
    std::optional<OutOfPlaceReading> ownReading;
    if (!reading_) ownReading.emplace(st, st.ST01.view(), setKey);
    const OutOfPlaceReading& reading = reading_ ? *reading_ : *ownReading;
    // (nor, where the loop that lacks it lists no codes for its ID, one whose
    // code another loop lists: a provider's REF*LU is no header's REF*87)
    const auto ownCodeElsewhere = [&](const OutOfPlace& o, const Segment& lacking) {
        const std::string_view id = idOfText(*o.seg), code = codeOfText(*o.seg);
        if (fncCodeListed(setKey, lacking.LoopID.view(), id, code) == CodeListing::Unknown)
            return codeListedInSet(setKey, id, code);
        return fncCodePlacedElsewhere(setKey, lacking.LoopID.view(), id, code);
    };
    const auto standsFor = [&](const RequiredPart& p, const Segment& lacking) {
        return take(lacking, p.start.empty() ? p.part : p.start, [&](const OutOfPlace& o) {
            if (!p.start.empty()) return o.stray || oneOf(p.part, o.seg->LoopID);
            if (!p.code.empty()) return codeOfText(*o.seg) == p.code;
            return !ownCodeElsewhere(o, lacking);
        });
    };
    // the loop around each loop walked and the child before it there, for
    // the loops a stray stands beside
    struct Around {
        const Segment* parent;
        const Segment* before;
    };
    std::unordered_map<const Segment*, Around> aroundOf;
    std::vector<const Segment*> beside;
    const auto opens = [&](const Segment& around, const Segment& child) {
        return !child.LoopID.empty() && child.LoopID != around.LoopID;
    };
    // (a loop child and the innermost loops its last segment stands in)
    const auto lastLoops = [&](const Segment* around, const Segment* child, std::vector<const Segment*>& out) {
        for (int depth = 0; child && depth < 64 && opens(*around, *child); ++depth) {
            out.push_back(child);
            const auto items = child->orderItems();
            const auto last = std::find_if(items.rbegin(), items.rend(),
                                           [](const OrderItem& i) { return i.child && !i.beside; });
            around = std::exchange(child, last == items.rend() ? nullptr : last->child);
        }
    };
    // the loops a stray kept by a loop can have come from: the loop that
    // keeps it and the loops around it (no loop it stands in lists it: the
    // one that does is around it), the one it follows (the innermost loop
    // of the child before it, or of the loop before the one that keeps it
    // where it is that loop's first), and the one it precedes (the child
    // after it, where that is a loop)
    const auto strayBeside = [&](const Segment& loop, const Segment* before, const OrderItem* item,
                                 std::vector<const Segment*>& out) {
        out.assign({&loop});
        for (auto up = aroundOf.find(&loop); up != aroundOf.end(); up = aroundOf.find(up->second.parent))
            out.push_back(up->second.parent);
        if (before) {
            lastLoops(&loop, before, out);
        } else if (const auto up = aroundOf.find(&loop); up != aroundOf.end()) {
            lastLoops(up->second.parent, up->second.before, out);
        }
        const auto items = loop.orderItems();
        const auto next = std::find_if(items.begin() + (item - items.data()) + 1, items.end(),
                                       [](const OrderItem& i) { return i.child && !i.beside; });
        if (next != items.end() && opens(loop, *next->child)) out.push_back(next->child);
    };
    // every loop walked, for the absences its validator said alone
    std::vector<Segment*> walked;
    std::vector<Open> todo{{&st, "ST"}};
    std::vector<const Segment*> children;
    std::vector<Open> inner;
    struct HeldAhead {
        const OutOfPlaceReading::Ahead* taken;
        bool noneOfId;
    };
    std::vector<HeldAhead> heldAhead;
    // the loops that hold such a loop before a loop of its start, with that start
    std::vector<std::pair<Segment*, std::string_view>> startsAhead;
    // every loop in file order, its own children in place
    while (!todo.empty()) {
        const Open at = todo.back();
        todo.pop_back();
        Segment& loop = *at.loop;
        children.clear();
        inner.clear();
        // (the starts this loop holds ahead: those of the loops before are theirs)
        const size_t startsAheadBefore = startsAhead.size();
        Segment* before = nullptr;  // the child before, in the loop's order
        for (const OrderItem& item : loop.orderItems()) {
            Segment* child = item.child;
            if (!child) continue;
            // (a trailer shown beside its loop's start is the loop's: a 997
            // response's AK5)
            if (item.beside) {
                if (child->present() && child->LoopID == loop.LoopID) children.push_back(child);
                continue;
            }
            Segment* last = std::exchange(before, child);
            if (loop.keptOutOfPlace(item)) {
                if (child->takenAhead()) continue;
                strayBeside(loop, last, &item, beside);
                holdOutOfPlace(child, true, beside);
                continue;
            }
            if (child->present() && !child->takenAhead() && saidOutOfOrder(*child)) {
                const Segment* holder = &loop;
                holdOutOfPlace(child, false, {&holder, 1});
            }
            children.push_back(child);
            // (a segment of the header that holds the set's loops, as a 997's
            // AK1 its AK2s, or shows a trailer beside it: its loops are
            // walked, it has no rows of its own, and what stands beside it is
            // the header's, as the AK9, with or without responses)
            if (at.key == "ST" && child->LoopID == st.LoopID && (child->present() || child->startMissing()) &&
                (holdsLoops(*child) || holdsBeside(*child))) {
                inner.push_back({child, {}});
                aroundOf[child] = {&loop, last};
                for (const OrderItem& i : child->orderItems())
                    if (i.child && i.beside) children.push_back(i.child);
                continue;
            }
            if (at.key == "ST" ? child->LoopID != st.LoopID && !child->LoopID.empty() : child->LoopID != loop.LoopID) {
                // (the segment written ahead of its start that is taken for it)
                const OutOfPlaceReading::Ahead* ahead = reading.aheadOf(child);
                if (ahead && last->bodyAheadOfStart() &&
                    std::find(startsAhead.begin() + static_cast<std::ptrdiff_t>(startsAheadBefore),
                              startsAhead.end(), std::pair{&loop, child->SegmentID()}) == startsAhead.end())
                    startsAhead.emplace_back(&loop, child->SegmentID());
                inner.push_back({child, child->LoopID, ahead});
                aroundOf[child] = {&loop, last};
            }
        }
        todo.insert(todo.end(), inner.rbegin(), inner.rend());
        const auto is = [&](const RequiredPart& p, const Segment* c) {
            if (!p.start.empty()) return oneOf(p.part, c->LoopID);
            if (idOfText(*c) != p.part) return false;
            return p.code.empty() || fncGetFieldValue(c->ownText(), 1, 0, c->delimiters()) == p.code;
        };
        const auto holds = [&](const RequiredPart& p) {
            return std::any_of(children.begin(), children.end(), [&](const Segment* c) { return is(p, c); });
        };
        // (a loop of one segment written ahead of the next loop's start is
        // that loop's: what it lacks is no fault of its own)
        if (loop.codeNotListed() || loop.bodyAheadOfStart()) continue;
        walked.push_back(&loop);
        // a segment written ahead of the loop's start taken for the loop is
        // the loop's own, which it does not lack
        Segment* aheadOne = at.ahead ? at.ahead->segment : nullptr;
        const std::string_view aheadId = aheadOne ? idOfText(*aheadOne) : std::string_view();
        const bool noneOfId = aheadOne && std::none_of(children.begin(), children.end(), [&](const Segment* c) {
                                  return idOfText(*c) == aheadId;
                              });
        if (aheadOne) heldAhead.push_back({at.ahead, noneOfId});
        // (a part of a code the loop holds under a code it does not list, its
        // value finding reported on it, is that part written wrong: an 837I
        // claim's statement dates as DTP*232)
        const auto heldMiscoded = [&](const RequiredPart& p) {
            return !p.code.empty() && std::any_of(children.begin(), children.end(), [&](const Segment* c) {
                return idOfText(*c) == p.part && anyFinding(*c, [&](const clsHIPAAError& e) {
                           return e.ErrDescription == kInvalidValue && e.ErrSource.starts_with(p.part) &&
                                  std::string_view(e.ErrSource).substr(p.part.size()) == "01";
                       });
            });
        };
        for (const RequiredPart* p : rows) {
            if (p->loop != at.key || holds(*p) || (aheadOne && is(*p, aheadOne))) continue;
            if (heldMiscoded(*p)) forgetSaidAbsent(loop, p->part);
            else absent.push_back({&loop, p});
        }
    }
    // a part written ahead of its loop's start is held: what the set's
    // validator said of its absence goes
    std::unique_ptr<TransactionValidator> own;  // the set's validator, for the rules of a loop
    const auto ownRules = [&](Segment& segment, Segment& loop) {
        if (!make_) return false;
        if (!own) {
            own = make_();
            own->TransactionSet(st);
        }
        Checks c(*this, segment);
        return own->fncCheckAsOwnOf(c, segment, loop);
    };
    for (const HeldAhead& h : heldAhead)
        forgetAbsence(*h.taken->loop, *h.taken->segment, *h.taken->holder, h.noneOfId, h.taken->lent, ownRules);
    for (const auto& [holder, start] : startsAhead) forgetRepeatOfAhead(*holder, start);
    Answers answers;
    // the findings this check raised on the loop whose absences it reports:
    // the walk above reads each loop once, so a loop's absences stand
    // together, and a finding raised on one loop is never another's
    std::vector<const clsHIPAAError*> mine;
    const Segment* mineOn = nullptr;
    for (const Absent& a : absent) {
        if (standsFor(*a.part, *a.loop)) {
            // (what the set's validator said of the absence goes with it)
            forgetSaidAbsent(*a.loop, a.part->start.empty() ? a.part->part : a.part->start);
            continue;
        }
        if (std::exchange(mineOn, a.loop) != a.loop) mine.clear();
        Checks c(*this, *a.loop);
        reportAbsent(c, *a.loop, *a.part, mine);
        answers += c.ok();
    }
    // what the set's validator alone said is absent from a loop: a segment
    // the set holds out of place answers it; else the findings on the
    // elements of the absent segment give way to one that it is missing
    // (copied: the findings the IDs are read from may be taken away)
    std::vector<std::string> ids;
    for (Segment* loop : walked) {
        ids.clear();
        for (long i = 1; i <= loop->HIPAAErrors.Count(); ++i) {
            const std::string_view id = absentSaid(*loop, loop->HIPAAErrors.Item(i));
            if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
        }
        // (a segment lent to the loop, written ahead of its start, is held:
        // what was said of its fields on the loop is said of it)
        const OutOfPlaceReading::Ahead* lent = reading.aheadOf(loop);
        if (lent && !lent->lent) lent = nullptr;
        std::erase_if(ids, [&](const std::string& id) {
            return holdsPresent(*loop, id) || (lent && idOfText(*lent->segment) == id);
        });
        for (const std::string& held : ids) {
            const std::string_view id = held;
            if (take(*loop, id, [&](const OutOfPlace& o) { return !ownCodeElsewhere(o, *loop); })) {
                forgetSaidAbsent(*loop, id);
                continue;
            }
            const bool said = anyFinding(*loop, [&](const clsHIPAAError& e) { return saysMissing(e, id); });
            if (!forgetFindings(*loop, [&](const clsHIPAAError& e) { return ofAbsentElement(e, id); }) || said)
                continue;
            Checks c(*this, *loop);
            c.raise(kSegmentMissing, id, kRequiredSegmentMissing);
            answers += c.ok();
        }
    }
    return answers.ok();
}

}  // namespace velmora
