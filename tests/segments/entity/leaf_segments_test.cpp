// The leaf classes of the party segments: N2, N3, N4, PRV and DMG read one
// segment each, check its elements, describe it by its caption and rebuild it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "entity_support.h"
#include "segments/entity/segDMG.h"
#include "segments/entity/segN2.h"
#include "segments/entity/segN3.h"
#include "segments/entity/segN4.h"
#include "segments/entity/segPRV.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Parses one segment text with a new object of the class of its segment ID.
std::unique_ptr<Segment> parseLeaf(const std::string& text, int syntax = 1, std::string* after = nullptr) {
    // The HL after the tested segment gives the parse something to move on to. Feed has already
    // read the ISA, so f.rec holds the tested text.
    Feed f({text, "HL*9"}, syntax);
    const std::string id = f.currentID();
    std::unique_ptr<Segment> s;
    if (id == "N2") s = std::make_unique<segN2>();
    else if (id == "N3") s = std::make_unique<segN3>();
    else if (id == "N4") s = std::make_unique<segN4>();
    else if (id == "PRV") s = std::make_unique<segPRV>();
    else s = std::make_unique<segDMG>();
    // No parent object exists here, so the loop ID a parent would give is set by hand before the
    // parse; the nodes and finding rows report it later.
    s->LoopID = "2010AA";
    s->parse(f.ctx, f.rec);
    if (after) *after = f.rec;
    return s;
}

}  // namespace

TEST(PartySegments, Captions) {
    struct Case { const char* text; const char* caption; } cases[] = {
        {"N2*SECOND NAME", "N2  SECOND NAME"},
        {"N2*FIRST*SECOND", "N2  FIRST"},  // N202 is not shown
        {"N3*100 MAIN ST", "N3  Address = 100 MAIN ST"},
        {"N3*100 MAIN ST*SUITE 2", "N3  Address = 100 MAIN ST;  SUITE 2"},
        {"N4*SPRINGFIELD*IL*62701", "N4  City/ST/Zip = SPRINGFIELD, IL  62701"},
        {"N4*SPRINGFIELD**62701", "N4  City/ST/Zip = SPRINGFIELD  62701"},
        {"N4**IL", "N4  City/ST/Zip = , IL"},
        {"N4*TORONTO*ON*M5V2T6*CA*A*B*C", "N4  City/ST/Zip = TORONTO, ON  M5V2T6  CA"},
        {"PRV*BI*ZZ*203BF0100Y", "PRV  Billing.  Mutually Defined = 203BF0100Y"},
        {"PRV*XX*1G*A1", "PRV  ???XX???.  Provider UPIN Nbr = A1"},
        {"PRV*", "PRV  ??????.  ?????? = "},
        {"PRV*PE*ZZ*1234567890*EXTRA", "PRV  Performing.  Mutually Defined = 1234567890"},
        {"DMG*D8*19800101*F", "DMG  BirthDate = 01/01/80  Gender = Female"},
        {"DMG*RD8*19800101-19801231*M", "DMG  BirthDate =   Gender = Male"},
        {"DMG**19800101*U", "DMG  BirthDate =   Gender = Unknown"},
        {"DMG*D8**F", "DMG  BirthDate =   Gender = Female"},
        {"DMG*D8*ABC*F", "DMG  BirthDate =   Gender = Female"},
        {"DMG*D8*19800101", "DMG  BirthDate = 01/01/80  Gender = ??????"},
        // a number beyond 32 bits is no date and stops nothing
        {"DMG*D8*99999999999*F", "DMG  BirthDate =   Gender = Female"},
        {"DMG*D8*2147483648*F", "DMG  BirthDate =   Gender = Female"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto s = parseLeaf(c.text);
        Described d = describe(*s);
        // One node also means that no finding was made, since a finding would add a row of its
        // own. The ASSERT ends the whole test, so later cases do not run after a failure here.
        ASSERT_EQ(d.nodes.Count(), 1);
        EXPECT_TRUE(d.result);
        const clsRecordNode& n = d.node(1);
        EXPECT_EQ(n.Description, c.caption);
        EXPECT_EQ(n.RecordString, std::string(c.text) + "~");
        EXPECT_EQ(n.NodeType(), nodetype::Segment);
        EXPECT_EQ(n.RecordType(), std::string(s->SegmentID()));
        EXPECT_EQ(n.Relationship(), 4);
        EXPECT_EQ(n.ErrorSeverity(), kSeverityNone);
        EXPECT_EQ(n.ErrorDescription(), "");
        EXPECT_EQ(n.LoopID(), "2010AA");
        EXPECT_EQ(s->fncRecordCount(), 1);
    }
}

TEST(PartySegments, ElementFindings) {
    using V = std::vector<std::string>;
    const std::string minLen = ": Minimum Element Length Not Met", maxLen = ": Maximum Element Length Exceeded";
    // Some rows sit on a limit: 60 characters in N201 pass and 61 fail, 30 in PRV03 pass and 31
    // fail. Findings come in element order, and one segment can collect several, as N4*A*ILL*62
    // does with too short, too long and too short.
    struct Case { std::string text; V findings; } cases[] = {
        {"N2*" + std::string(60, 'A'), {}},
        {"N2*" + std::string(61, 'A') + "*" + std::string(99, 'B'), {"N201" + maxLen}},  // N202 is not checked
        {"N3*" + std::string(56, 'A') + "*" + std::string(56, 'B'), {"N301" + maxLen, "N302" + maxLen}},
        {"N4*A*ILL*62", {"N401" + minLen, "N402" + maxLen, "N403" + minLen}},
        {"N4*AB*IL*62701*CANA*ABC*" + std::string(31, 'X') + "*ABCD",
         {"N404" + maxLen, "N405" + maxLen, "N406" + maxLen, "N407" + maxLen}},
        {"N4*", {}},  // empty elements are the validators' concern
        {"PRV*ABCD*Z*" + std::string(31, 'X'), {"PRV01" + maxLen, "PRV02" + minLen, "PRV03" + maxLen}},
        {"PRV*BI*ZZ*" + std::string(30, 'X'), {}},
        {"DMG*D*19800101*FF*MM*RR*CCC", {"DMG01" + minLen, "DMG03" + maxLen, "DMG04" + maxLen, "DMG05" + maxLen,
                                         "DMG06" + maxLen}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(findingsOf(*parseLeaf(c.text)), c.findings);
        // With ValidateSyntax at 0 the same text yields no finding, so the length checks depend on
        // that setting. The text is parsed again because findings are kept on the object.
        EXPECT_TRUE(findingsOf(*parseLeaf(c.text, 0)).empty());
    }
}

TEST(PartySegments, FindingsShowOnTheNodeAndAsRows) {
    auto s = parseLeaf("N4*A*IL");
    // The one-letter N401 already produced a finding in the parse; this adds a second by hand. It
    // has to come before describe, which builds its rows from the list as it stands.
    s->HIPAAErrors.Add(makeFinding(level::Element, etype::CodeList, severity::High, "N402", "Bad:Code"));
    Described d = describe(*s);
    ASSERT_EQ(d.nodes.Count(), 3);
    // The segment's node carries a summary severity and text of its own; the severity of a single
    // finding, such as High, stays on its row.
    EXPECT_EQ(d.node(1).ErrorSeverity(), kSeverityHasErrors);
    EXPECT_EQ(d.node(1).ErrorDescription(), "Errors Detected");
    EXPECT_EQ(d.node(2).RecordString, "_Error N401*Minimum Element Length Not Met~");
    EXPECT_EQ(d.node(2).Description, "<Error> N401: Minimum Element Length Not Met");
    EXPECT_EQ(d.node(2).ParentKey, "NODE1");
    EXPECT_EQ(d.node(2).NodeType(), nodetype::Error);
    // a component separator in the text shows as "." in the record text only
    EXPECT_EQ(d.node(3).RecordString, "_Error N402*Bad.Code~");
    EXPECT_EQ(d.node(3).Description, "<Error> N402: Bad:Code");
    EXPECT_EQ(d.node(3).ErrorSeverity(), severity::High);
    EXPECT_EQ(d.node(3).LoopID(), "2010AA");
}

TEST(PartySegments, AnotherSegmentPassesThroughUntouched) {
    for (const char* id : {"N2", "N3", "N4", "PRV", "DMG"}) {
        SCOPED_TRACE(id);
        // The lower-case ID matches none of the five classes, segDMG included, so IDs are compared
        // with case.
        Feed f({"dmg*D8*19800101*F", "HL*9"});
        std::unique_ptr<Segment> s;
        std::string want = id;
        if (want == "N2") s = std::make_unique<segN2>();
        else if (want == "N3") s = std::make_unique<segN3>();
        else if (want == "N4") s = std::make_unique<segN4>();
        else if (want == "PRV") s = std::make_unique<segPRV>();
        else s = std::make_unique<segDMG>();
        s->parse(f.ctx, f.rec);
        EXPECT_EQ(f.rec, "dmg*D8*19800101*F~");
        EXPECT_FALSE(s->present());
        // the empty object: no node, nothing listed, counts 0
        Described d = describe(*s);
        // Describing an absent segment reports false, while listing it reports success with no
        // text, so the two results cannot be read the same way.
        EXPECT_FALSE(d.result);
        EXPECT_EQ(d.nodes.Count(), 0);
        bool ok = false;
        EXPECT_EQ(listed(*s, &ok), "");
        EXPECT_TRUE(ok);
        EXPECT_EQ(s->fncRecordCount(), 0);
    }
}

TEST(PartySegments, ReadingMovesOnToTheNextSegment) {
    std::string after;
    auto s = parseLeaf("N3*100 MAIN ST", 1, &after);
    EXPECT_EQ(after, "HL*9~");
    EXPECT_EQ(listed(*s), "N3*100 MAIN ST~");
}

TEST(PartySegments, Rebuild) {
    // Elements set in code write every element at its own position; trailing
    // empty ones are cut, but never one that was read.
    {
        // N402 is not set but lies before N403, so it stays as an empty place between two
        // separators; N404 to N407 come after the last filled element and are cut.
        segN4 n4;
        n4.N401 = "SPRINGFIELD";
        n4.N403 = "62701";
        n4.prcSetRecordStrings();
        EXPECT_EQ(n4.ownText(), "N4*SPRINGFIELD**62701~");
    }
    {
        segN4 n4;
        n4.prcSetRecordStrings();
        // With no element set there is no record at all, not a bare N4~.
        EXPECT_EQ(n4.RecordStrings.Count(), 0);
    }
    {
        segPRV prv;
        prv.PRV01 = "BI";
        prv.prcSetRecordStrings();
        EXPECT_EQ(prv.ownText(), "PRV*BI~");
    }
    // An edit casts to the class that parseLeaf picks for the ID in its text, so the two have to
    // agree. Clearing N302 leaves N3*A*~ since that element was read. Elements behind the edited
    // one keep their places: X and Y after PRV03, and the 7 two places after the new race code.
    struct Case { const char* text; std::function<void(Segment&)> edit; const char* rebuilt; } cases[] = {
        {"N2*FIRST*SECOND", [](Segment& s) { static_cast<segN2&>(s).N201 = "NEW"; }, "N2*NEW*SECOND~"},
        {"N3*A*B", [](Segment& s) { static_cast<segN3&>(s).N302.clear(); }, "N3*A*~"},
        {"PRV*PE*ZZ*1*X*Y", [](Segment& s) { static_cast<segPRV&>(s).PRV03 = "2"; }, "PRV*PE*ZZ*2*X*Y~"},
        {"DMG*D8*19800101*F****7", [](Segment& s) { static_cast<segDMG&>(s).RaceCode() = "C"; },
         "DMG*D8*19800101*F**C**7~"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto s = parseLeaf(c.text);
        c.edit(*s);
        s->prcSetRecordStrings();
        EXPECT_EQ(s->ownText(), c.rebuilt);
        // Rebuilding replaces the stored record instead of adding one beside it.
        EXPECT_EQ(s->RecordStrings.Count(), 1);
    }
}

TEST(PartySegments, DemographicNamesShareTheirElements) {
    segDMG dmg;
    // These accessors return references, so assigning through them writes DMG05 and DMG04
    // directly; as_const below picks the reading form.
    dmg.RaceCode() = "7";
    dmg.MaritalStatus() = "M";
    dmg.DMG06 = "1";
    EXPECT_EQ(dmg.DMG05, "7");
    EXPECT_EQ(dmg.DMG04, "M");
    EXPECT_EQ(std::as_const(dmg).CitizenStatus(), "1");
    dmg.DMG01 = "D8";
    dmg.DMG02 = "20000229";
    // The date is worked out on the call from DMG01 and DMG02 as they are then, so changing the
    // qualifier to d8 is enough to empty it. 20000229 is a real leap day and shows as 02/29/00.
    EXPECT_EQ(dmg.fncBirthDate(), "02/29/00");
    dmg.DMG01 = "d8";
    EXPECT_EQ(dmg.fncBirthDate(), "");
}
