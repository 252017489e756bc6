// The validator interface: how a finding is raised, how checks combine,
// and the count reading the trailer checks share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "segments/envelope/segISA.h"
#include "support/fixtures.h"
#include "validation/shared_checks.h"
#include "validators/validator.h"

namespace velmora {
namespace {

// A validator whose checks are written the way every validator's are.
class vldSample : public TransactionValidator {
public:
    // Each answer is added in its own statement, so a false from the header does not stop the
    // trailer. Joining the two calls with && would skip the trailer after a header failure, which
    // EveryCheckRunsAfterAFailure guards against.
    bool fncValidate() override {
        Answers answers;
        answers += fncValidateHeader();
        answers += fncValidateTrailer();
        return answers.ok();
    }
    bool fncValidateHeader() {
        segST& st = TransactionSet();
        Checks c(*this, st);
        c.here().required("ST02", st.ST02, severity::Medium);
        c.here().oneOf("ST01", st.ST01, {"270", "271"}, severity::Critical);
        // Dereferenced without a null test: a set read without a BHT still has a BHT object, whose
        // present() is false and whose fields are empty.
        segBHT& bht = *st.SegmentBHT;
        if (!bht.present()) c.raise({2, 2, 0}, "BHT", kRequiredSegmentMissing);  // on the ST, which is there
        // The when-present form lets an empty BHT02 pass, so an absent BHT gives the one finding
        // above and not a second one for its element.
        c.on(bht).oneOfWhenPresent("BHT02", bht.BHT02, {"13"}, severity::High);
        headerRan = true;
        return c.ok();
    }
    bool fncValidateTrailer() {
        segST& st = TransactionSet();
        segSE& se = *st.SegmentSE;
        Checks c(*this, st);
        // The present() guard keeps an absent SE from being reported as a mismatch, since its
        // empty SE02 would differ from an ST02 of 0001. raiseOnBoth files one finding under both
        // segments and fires onERROR twice.
        if (se.present() && se.SE02 != st.ST02) c.raiseOnBoth(st, se, {0, 1, 0}, "SE02", kControlNumbersDontMatch);
        trailerRan = true;
        return c.ok();
    }
    // Set just before each check returns, so a true flag means the check ran to its end.
    bool headerRan = false, trailerRan = false;
};

// Owns the whole tree. st() hands out a reference into it, so keep the Parsed alive as long as the
// set is used. Item counts from 1, and parse() builds just one group.
struct Parsed {
    std::unique_ptr<segISA> isa;
    segST& st() const { return isa->FunctionalGroups.Item(1).TransactionSets.Item(1); }
};

// Wraps the given set in a one-group interchange: GE*1*1 counts one set and repeats GS06 1. The
// context ends with this function, while the tree is used afterwards.
Parsed parse(const std::string& set) {
    ParseContext ctx;
    const std::string head = test::kIsa + "GS*HS*SUBMITTER*RECEIVER*20070315*1230*1*X*004010X092A1~";
    return {fncReadText(ctx, head + set + "GE*1*1~IEA*1*000000905~")};
}

TEST(ValidatorInterface, FindingIsFiledRaisedAndMarked) {
    // Three faults give four events: ST02 is empty, BHT02 is 11 instead of 13, and SE02 0001
    // differs from the empty ST02, which is raised twice.
    Parsed p = parse("ST*270*~BHT*0022*11*1*20070315*1230~SE*3*0001~");
    vldSample v;
    std::vector<std::shared_ptr<clsHIPAAError>> events;
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) {
        // the finding is already on its segment when the event comes
        EXPECT_GT(p.st().HIPAAErrors.Count() + p.st().SegmentBHT->HIPAAErrors.Count(), 0);
        events.push_back(e);
    };
    v.TransactionSet(p.st());
    // Counted before validating, so that the ST02 finding is looked for right after whatever
    // reading the text may have left on the ST.
    const long stBefore = p.st().HIPAAErrors.Count();
    EXPECT_FALSE(v.fncValidate());
    ASSERT_EQ(events.size(), 4u);
    // ST02 empty: on the ST with the grade given
    EXPECT_EQ(events[0]->ErrSource, "ST02");
    EXPECT_EQ(events[0]->ErrDescription, "Required Field Missing");
    EXPECT_EQ(events[0]->ErrLevel, 0);
    EXPECT_EQ(events[0]->ErrType, 2);
    // The check passes severity::Medium, which arrives as 2; the BHT02 check below passes
    // severity::High, which arrives as 1.
    EXPECT_EQ(events[0]->ErrSeverity, 2);
    EXPECT_EQ(p.st().HIPAAErrors.pointerAt(stBefore + 1), events[0]);
    // BHT02 not allowed: on the BHT
    EXPECT_EQ(events[1]->ErrSource, "BHT02");
    EXPECT_EQ(events[1]->ErrDescription, "Invalid Value");
    EXPECT_EQ(events[1]->ErrType, 0);
    EXPECT_EQ(events[1]->ErrSeverity, 1);
    const colHIPAAErrors& bhtErrors = p.st().SegmentBHT->HIPAAErrors;
    EXPECT_EQ(bhtErrors.pointerAt(bhtErrors.Count()), events[1]);
    // SE02 differs from ST02: one object under the ST and the SE, raised twice
    EXPECT_EQ(events[2], events[3]);
    EXPECT_EQ(events[2]->ErrDescription, "Control Numbers Don't Match");
    // The ST02 finding was filed on the ST first, so the control number finding is the last one
    // there.
    EXPECT_EQ(p.st().HIPAAErrors.pointerAt(p.st().HIPAAErrors.Count()), events[2]);
    const colHIPAAErrors& seErrors = p.st().SegmentSE->HIPAAErrors;
    EXPECT_EQ(seErrors.pointerAt(seErrors.Count()), events[2]);
}

TEST(ValidatorInterface, EveryCheckRunsAfterAFailure) {
    // the header's first check fails, its later checks and the trailer still run
    Parsed p = parse("ST*270*~SE*2*0002~");
    vldSample v;
    int events = 0;
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>&) { ++events; };
    v.TransactionSet(p.st());
    EXPECT_FALSE(v.fncValidate());
    EXPECT_TRUE(v.headerRan);
    EXPECT_TRUE(v.trailerRan);
    EXPECT_EQ(events, 4);  // ST02, BHT missing, control numbers twice
}

TEST(ValidatorInterface, CleanSetAnswersTrue) {
    // ST01 is in the allowed list, BHT02 is 13 and SE02 repeats ST02, so none of the sample's
    // checks has anything to raise.
    Parsed p = parse("ST*270*0001~BHT*0022*13*1*20070315*1230~SE*3*0001~");
    vldSample v;
    v.TransactionSet(p.st());
    EXPECT_TRUE(v.fncValidate());  // no listener needed
}

TEST(ValidatorInterface, MissingSingleChildIsAbsentNotMissing) {
    // a set without BHT and SE: the children exist and read as absent
    Parsed p = parse("ST*270*0001~");
    segST& st = p.st();
    EXPECT_FALSE(st.SegmentBHT->present());
    EXPECT_FALSE(st.SegmentSE->present());
    vldSample v;
    v.TransactionSet(st);
    EXPECT_FALSE(v.fncValidate());
    // the missing BHT is reported on the ST, where it shows
    ASSERT_GT(st.HIPAAErrors.Count(), 0);
    // The last finding is read because the BHT check is the last to raise here: ST02 is given, and
    // the trailer check passes over an absent SE.
    EXPECT_EQ(st.HIPAAErrors.Item(st.HIPAAErrors.Count()).ErrSource, "BHT");
    EXPECT_EQ(st.SegmentBHT->HIPAAErrors.Count(), 0);
}

TEST(ValidatorInterface, TransactionSetStartsEmpty) {
    vldSample v;
    EXPECT_TRUE(v.TransactionSet().ST01.empty());
    EXPECT_FALSE(v.TransactionSet().present());
    EXPECT_FALSE(v.fncValidate());  // checks of the empty set: findings, no fault
    segST st;
    st.ST01 = "271";
    v.TransactionSet(st);
    // Compares addresses: the validator works on the caller's own set, not a copy, so that set has
    // to outlive the validation.
    EXPECT_EQ(&v.TransactionSet(), &st);
}

TEST(ValidatorInterface, IncludeFoldsWithoutRaising) {
    segST st;
    vldSample v;
    int events = 0;
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>&) { ++events; };
    Checks c(v, st);
    EXPECT_TRUE(c.ok());
    c.include(true);
    EXPECT_TRUE(c.ok());
    c.include(false);
    // A true after a false must not bring the answer back; the Answers sequence below follows the
    // same rule.
    c.include(true);
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(st.HIPAAErrors.Count(), 0);

    Answers a;
    EXPECT_TRUE(a.ok());
    a += true;
    a += false;
    a += true;
    EXPECT_FALSE(a.ok());
}

TEST(ValidatorInterface, ReadyMadeFinding) {
    // a finding made by a shared check is filed and raised like any other
    segST st;
    vldSample v;
    std::vector<std::shared_ptr<clsHIPAAError>> events;
    v.onERROR = [&](const std::shared_ptr<clsHIPAAError>& e) { events.push_back(e); };
    Checks c(v, st);
    // Five characters are an accepted length for an HC code, so the shared check returns null. The
    // four of 9921 make it return a finding.
    c.raise(st, fncProcedureCodeLengthError("HC", "99213"));  // null: nothing
    EXPECT_TRUE(c.ok());
    auto f = fncProcedureCodeLengthError("HC", "9921");
    ASSERT_TRUE(f);
    f->ErrSource = "SV101-2";
    c.raise(st, f);
    EXPECT_FALSE(c.ok());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], f);
    EXPECT_EQ(st.HIPAAErrors.pointerAt(1), f);
}

TEST(ValidatorInterface, CommonShapes) {
    // An empty value is a type 2 finding for oneOf and none for oneOfWhenPresent. An unlisted
    // value such as 11 is type 0 in both.
    struct Row {
        const char* value;
        bool whenPresent;
        const char* text;  // "" for no finding
        int type;
    } rows[] = {
        {"13", false, "", 0},
        {"", false, "Required Field Missing", 2},
        {"11", false, "Invalid Value", 0},
        {"13", true, "", 0},
        {"", true, "", 0},
        {"11", true, "Invalid Value", 0},
        {"13 ", false, "Invalid Value", 0},  // exact comparison
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string("'") + r.value + "'" + (r.whenPresent ? " when present" : ""));
        // A fresh segment for each row, so the finding counts below start from zero.
        segBHT bht;
        vldSample v;
        Checks c(v, bht);
        static constexpr std::string_view kAllowed[] = {"13", "01"};
        if (r.whenPresent) c.here().oneOfWhenPresent("BHT02", r.value, kAllowed, severity::Warning);
        else c.here().oneOf("BHT02", r.value, kAllowed, severity::Warning);
        if (!*r.text) {
            EXPECT_TRUE(c.ok());
            EXPECT_EQ(bht.HIPAAErrors.Count(), 0);
            continue;
        }
        EXPECT_FALSE(c.ok());
        ASSERT_EQ(bht.HIPAAErrors.Count(), 1);
        const clsHIPAAError& e = bht.HIPAAErrors.Item(1L);
        EXPECT_EQ(e.ErrDescription, r.text);
        EXPECT_EQ(e.ErrSource, "BHT02");
        EXPECT_EQ(e.ErrLevel, level::Element);
        EXPECT_EQ(e.ErrType, r.type);
        EXPECT_EQ(e.ErrSeverity, severity::Warning);
    }
}

TEST(ValidatorInterface, CountsReadByTheirLeadingNumber) {
    // Blanks are dropped and the leading number is read: "1 2" is 12, "12A" is 12, and "A" or an
    // empty text is 0. Sign and fraction count too, so "-3" is not 3 and "2.5" is not 2.
    struct Row {
        const char* text;
        long long count;
        bool equal;
    } rows[] = {
        {"2", 2, true},         {"0012", 12, true},   {"12A", 12, true},  {"A", 0, true},
        {"A", 1, false},        {"", 0, true},        {" 3", 3, true},    {"1 2", 12, true},
        {"2.0", 2, true},       {"2.5", 2, false},    {"+7", 7, true},    {"-0", 0, true},
        {"-3", 3, false},       {"13", 12, false},    {"2", 3, false},    {"99999999999999999999999", 0, false},
        {"0000000000000000000000000000012", 12, true},
        {"9223372036854775807", 9223372036854775807LL, true},
        {"92233720368547758070", 9223372036854775807LL, false},
    };
    // The longest numbers check that overflow neither turns into 0 nor stops at the largest long
    // long: ten times that maximum must not equal it.
    for (const auto& r : rows) EXPECT_EQ(fncCountEquals(r.text, r.count), r.equal) << "'" << r.text << "' " << r.count;
}

TEST(ValidatorInterface, IsOneOf) {
    static constexpr std::string_view kList[] = {"A", "E", "R"};
    EXPECT_TRUE(isOneOf("E", kList));
    EXPECT_FALSE(isOneOf("e", kList));
    EXPECT_FALSE(isOneOf("", kList));
    // An empty value matches when the list itself holds an empty entry; an empty list matches
    // nothing in the case below.
    EXPECT_TRUE(isOneOf("", {"", "X"}));
    EXPECT_FALSE(isOneOf("X", std::span<const std::string_view>()));
}

}  // namespace
}  // namespace velmora
