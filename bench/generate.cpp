/*
 * Builds X12 interchanges as text from fixed segment templates, varying little but control
 * numbers, claim numbers and counts. Two paths share the templates: writeInterchange adds whole
 * sets to a buffer and flushes it to a file until the size is reached, while hostileInterchange
 * returns one string in which a single part is repeated. Both nest the envelopes by hand, ISA, GS,
 * ST, then SE, GE, IEA, so each trailer must repeat its header's control number and give the right
 * count. Bodies go through a SetWriter, whose running count feeds the SE.
 */
#include "generate.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace velmora::bench {

namespace {

struct KindInfo {
    Kind kind;
    const char* name;
    const char* functionalID;  // GS01
    const char* guide;         // GS08
};

// The first entry is also what infoOf falls back to, so the order matters there.
constexpr KindInfo kKinds[] = {
    {Kind::Professional837, "837P", "HC", "004010X098A1"},
    {Kind::Institutional837, "837I", "HC", "004010X096A1"},
    {Kind::Remittance835, "835", "HP", "004010X091A1"},
};

const KindInfo& infoOf(Kind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

// Collects the segments of one transaction set and counts them for its SE.
class SetWriter {
public:
    explicit SetWriter(std::string& out) : out_(out) {}
    // Adds the terminator itself, so callers pass the bare segment. An empty string still writes a
    // lone terminator and is counted.
    void seg(const std::string& s) {
        out_ += s;
        out_ += "~\n";
        ++count_;
    }
    long count() const { return count_; }

private:
    // Held by reference: the string must outlive the writer. Text appended to it directly, as the
    // SE and the envelopes are, is not counted.
    std::string& out_;
    long count_ = 0;
};

std::string n(long v) { return std::to_string(v); }

// The 837 header: submitter, receiver and billing provider level.
void claimHeader(SetWriter& w, const std::string& ctl, const char* guide, const char* bhtType) {
    w.seg("BHT*0019*00*" + ctl + "*20070315*1230*" + bhtType);
    w.seg(std::string("REF*87*") + guide);
    w.seg("NM1*41*2*BILLING SERVICE*****46*12345");
    w.seg("PER*IC*JANE DOE*TE*5555551212");
    w.seg("NM1*40*2*RECEIVER*****46*67890");
    // This level is number 1 and has no parent; subscriber() names it as the parent in its own HL,
    // so the two must stay in step.
    w.seg("HL*1**20*1");
    w.seg("NM1*85*2*CLINIC*****24*123456789");
    w.seg("N3*100 MAIN ST");
    w.seg("N4*ANYTOWN*PA*17000");
}

// A subscriber level with its payer, as both 837 guides write it.
void subscriber(SetWriter& w, long hl) {
    // The caller's numbers start at 2, since claimHeader has used 1. The number also ends the
    // member id, so subscriber 2 is ABC2.
    w.seg("HL*" + n(hl) + "*1*22*0");
    w.seg("SBR*P*18*GRP01******CI");
    w.seg("NM1*IL*1*DOE*JOHN****MI*ABC" + n(hl));
    w.seg("N3*1 ELM ST");
    w.seg("N4*ANYTOWN*PA*17000");
    w.seg("DMG*D8*19700101*M");
    w.seg("NM1*PR*2*PAYER*****PI*99999");
}

// The parts in which the two 837 guides differ here.
struct ClaimShape {
    const char* guide;
    const char* claimTail;                        // CLM after its claim number
    std::vector<const char*> claimSegments;
    const char* service;                          // the service line's own segment
};

// The claim's total must match the three lines that claims() writes: 3 x 33.33 = 99.99 here, and 3
// x 100 = 300 in the institutional shape below.
const ClaimShape kProfessional{"004010X098A1", "*99.99***11::1*Y*A*Y*Y*C", {"HI*BK:4019"}, "SV1*HC:99213*33.33*UN*1***1"};
const ClaimShape kInstitutional{"004010X096A1",
                                "*300***11:A:1*Y*A*Y*Y*********Y",
                                {"DTP*434*RD8*20070301-20070303", "CL1*9*9*01", "HI*BK:4019*BJ:4019",
                                 "NM1*71*1*ATTENDING*ANNA****34*999999999"},
                                "SV2*0300*HC:80053*100*UN*1"};

// Subscribers with one claim of three service lines each.
void claims(SetWriter& w, const std::string& ctl, const ClaimShape& shape, int count) {
    claimHeader(w, ctl, shape.guide, "CH");
    long hl = 1;
    for (int sub = 0; sub < count; ++sub) {
        // Raised before use, so the first subscriber is level 2 and its claim is C2; numbering
        // starts over in each set.
        subscriber(w, ++hl);
        w.seg("CLM*C" + n(hl) + shape.claimTail);
        for (const char* s : shape.claimSegments) w.seg(s);
        for (int line = 1; line <= 3; ++line) {
            w.seg("LX*" + n(line));
            w.seg(shape.service);
            w.seg("DTP*472*D8*20070301");
        }
    }
}

void remittance(SetWriter& w, const std::string& ctl, int count) {
    // The payment total has to equal the sum of the claims below: 200 claims give 40000.
    w.seg("BPR*I*" + n(200L * count) + "*C*CHK************20070315");  // each claim paid 200
    w.seg("TRN*1*" + ctl + "*1382999999");
    w.seg("DTM*405*20070310");
    w.seg("N1*PR*PAYER ONE");
    w.seg("N3*123 ELM");
    w.seg("N4*NOWHERE*MI*49000");
    w.seg("N1*PE*PROVIDER ONE*FI*382999999");
    w.seg("N3*456 OAK");
    w.seg("N4*NOWHERE*MI*49000");
    w.seg("LX*1");
    for (long claim = 1; claim <= count; ++claim) {
        w.seg("CLP*C" + n(claim) + "*1*300*200*0*HM*" + n(6363000 + claim));
        w.seg("NM1*QC*1*DOE*JOHN****34*" + n(373800000 + claim));
        w.seg("AMT*AU*300");
        // Each line balances on its own, 66.67 + 33.33 or 66.66 + 33.34 making 100, so the claim's
        // 300 splits into 200 paid and 100 adjusted.
        for (int line = 1; line <= 3; ++line) {
            // three lines of 100 paid 66.67, 66.67 and 66.66: the claim's 200
            w.seg(line < 3 ? "SVC*HC:99213*100*66.67**1" : "SVC*HC:99213*100*66.66**1");
            w.seg("DTM*472*20070301");
            w.seg(line < 3 ? "CAS*CO*45*33.33" : "CAS*CO*45*33.34");
            w.seg("REF*6R*" + n(claim * 10 + line));
        }
    }
}

// The blanks are part of the data: ISA elements have fixed widths, and a reader finds the
// delimiters by position. The 000000905 here is repeated by both IEA writers.
constexpr const char* kIsa =
    "ISA*00*          *00*          *ZZ*SUBMITTER      *ZZ*RECEIVER       *070315*1230*U*00401*000000905*0*T*:~\n";

std::string groupHeader(const KindInfo& info, long number) {
    return std::string("GS*") + info.functionalID + "*SUBMITTER*RECEIVER*20070315*1230*" + n(number) + "*X*" +
           info.guide + "~\n";
}

// One 837P set: its control number, and its body written by body(w).
template <class Body>
void professionalSet(std::string& out, long number, Body&& body) {
    // Padded to nine digits, so set 1 is 000000001; ST and SE must carry the same text.
    char ctl[16];
    std::snprintf(ctl, sizeof ctl, "%09ld", number);
    SetWriter w(out);
    w.seg(std::string("ST*837*") + ctl);
    body(w, std::string(ctl));
    // The count already includes the ST; the 1 added is for the SE itself, which bypasses the
    // writer.
    out += "SE*" + n(w.count() + 1) + "*" + ctl + "~\n";
}

// A claim of one subscriber, its segments after the CLM written by body(w).
template <class Body>
void oneClaim(SetWriter& w, const std::string& ctl, Body&& body) {
    // The fixed 2 and C2 are what claims() would give its first subscriber.
    claimHeader(w, ctl, kProfessional.guide, "CH");
    subscriber(w, 2);
    w.seg(std::string("CLM*C2") + kProfessional.claimTail);
    w.seg("HI*BK:4019");
    body(w);
}

}  // namespace

// Matches the exact spelling, case included, and leaves shape untouched when nothing matches.
bool hostileFromName(std::string_view name, Hostile& shape) {
    constexpr std::pair<std::string_view, Hostile> kNames[] = {{"components", Hostile::LongComposite},
                                                               {"empty", Hostile::ScatteredEmpty},
                                                               {"groups", Hostile::SmallGroups},
                                                               {"sets", Hostile::SmallSets}};
    for (const auto& [text, s] : kNames)
        if (text == name) {
            shape = s;
            return true;
        }
    return false;
}

std::string hostileInterchange(Hostile shape, long count) {
    const KindInfo& info = infoOf(Kind::Professional837);
    std::string out = kIsa;
    long groups = 1;
    switch (shape) {
        case Hostile::LongComposite:
        case Hostile::ScatteredEmpty:
            out += groupHeader(info, 1);
            professionalSet(out, 1, [&](SetWriter& w, const std::string& ctl) {
                oneClaim(w, ctl, [&](SetWriter& c) {
                    if (shape == Hostile::ScatteredEmpty) {
                        // Empty segments count too: with count 3 the set has 19 segments up to the
                        // HI, 6 from this loop and the SE, so SE01 is 26. No service line follows.
                        for (long i = 0; i < count; ++i) {
                            c.seg("NTE*ADD*X");
                            c.seg("");
                        }
                        return;
                    }
                    c.seg("LX*1");
                    std::string sv1 = "SV1*HC:99213";
                    // Reserved up front so that the two-byte appends below don't reallocate. The
                    // cast needs a count that is not negative.
                    sv1.reserve(sv1.size() + 2 * static_cast<size_t>(count) + 16);
                    for (long i = 0; i < count; ++i) sv1 += ":A";
                    c.seg(sv1 + "*33.33*UN*1***1");
                    c.seg("DTP*472*D8*20070301");
                });
            });
            out += "GE*1*1~\n";
            break;
        case Hostile::SmallGroups:
        case Hostile::SmallSets: {
            // The two shapes differ only in where the group envelope sits: around each set, or
            // once around the whole loop.
            const bool apart = shape == Hostile::SmallGroups;
            const auto small = [](SetWriter& w, const std::string& ctl) {
                w.seg("BHT*0019*00*" + ctl + "*20070315*1230*CH");
                w.seg(std::string("REF*87*") + kProfessional.guide);
            };
            if (!apart) out += groupHeader(info, 1);
            for (long g = 1; g <= count; ++g) {
                if (apart) out += groupHeader(info, g);
                professionalSet(out, g, small);
                // Each group holds one set and closes with its own number, which is also that
                // set's number.
                if (apart) out += "GE*1*" + n(g) + "~\n";
            }
            if (!apart) out += "GE*" + n(count) + "*1~\n";
            // IEA01 counts groups, so it follows count only when each set has its own.
            groups = apart ? count : 1;
            break;
        }
    }
    out += "IEA*" + n(groups) + "*000000905~\n";
    return out;
}

bool kindFromName(std::string_view name, Kind& kind) {
    // Lengths are compared first, so a mere prefix such as "837" is no match and strncasecmp stays
    // within both texts.
    for (const auto& k : kKinds)
        if (name.size() == std::string_view(k.name).size() && ::strncasecmp(name.data(), k.name, name.size()) == 0) {
            kind = k.kind;
            return true;
        }
    return false;
}

const char* kindName(Kind kind) { return infoOf(kind).name; }

// Returns true even for a bad value, so the caller does not take the option for a plain argument.
// bad is only ever set here, so a later good option does not undo an earlier error.
bool claimsOption(int argc, char** argv, int& i, int& claimsPerSet, bool& bad) {
    if (std::strcmp(argv[i], "--claims") != 0) return false;
    char* end = nullptr;
    const long v = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
    // The first test guards the read through end, which stays null when no value follows. "12x"
    // fails on the leftover text, an empty value on v < 1, and the upper limit keeps the cast to
    // int in range.
    if (i + 1 >= argc || *end != '\0' || v < 1 || v > 100000) {
        bad = true;
    } else {
        claimsPerSet = static_cast<int>(v);
        // Steps over the value; the caller's own loop steps over the option.
        ++i;
    }
    return true;
}

Generated writeInterchange(Kind kind, const std::string& path, double sizeMB, int claimsPerSet) {
    Generated g;
    claimsPerSet = std::max(1, claimsPerSet);
    const KindInfo& info = infoOf(kind);
    const double target = sizeMB * 1e6;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return g;
    std::string out;
    out.reserve(1 << 22);
    bool written = true;
    auto flush = [&] {
        // fwrite stands first so that it runs even after a failure, while written stays false once
        // a write has come up short.
        written = std::fwrite(out.data(), 1, out.size(), f) == out.size() && written;
        g.bytes += out.size();
        out.clear();
    };
    out += kIsa;
    out += groupHeader(info, 1);
    // Checked only between sets, so the file passes the target by up to a set plus the trailers.
    // The second test gives one set even for size 0.
    while (g.bytes + out.size() < target || g.sets == 0) {
        ++g.sets;
        char ctl[16];
        std::snprintf(ctl, sizeof ctl, "%09ld", g.sets);
        SetWriter w(out);
        w.seg(std::string("ST*") + (kind == Kind::Remittance835 ? "835*" : "837*") + ctl);
        switch (kind) {
            case Kind::Professional837: claims(w, ctl, kProfessional, claimsPerSet); break;
            case Kind::Institutional837: claims(w, ctl, kInstitutional, claimsPerSet); break;
            case Kind::Remittance835: remittance(w, ctl, claimsPerSet); break;
        }
        out += "SE*" + n(w.count() + 1) + "*" + ctl + "~\n";
        // Flushing past 2 MiB of a 4 MiB reserve leaves room for the next set without
        // reallocating, unless sets are very large; the string then simply grows.
        if (out.size() > (1 << 21)) flush();
    }
    out += "GE*" + n(g.sets) + "*1~\n";
    out += "IEA*1*000000905~\n";
    flush();
    // fclose comes first so that the file is closed even after a failed write; it can also report
    // an error in data still buffered.
    g.ok = std::fclose(f) == 0 && written;
    return g;
}

}  // namespace velmora::bench
