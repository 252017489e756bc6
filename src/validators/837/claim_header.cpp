// The claim transaction header: ST and SE, BHT, the implementation
// convention REF, the submitter and receiver names of loop 1000 and their
// counts, and whether the set has any billing provider level.
#include "segments/common/segREF.h"
#include "segments/entity/segNM1.h"
#include "segments/envelope/headers.h"
#include "segments/envelope/segST.h"
#include "validators/270_271/eligibility_checks.h"
#include "validators/837/claim_checks.h"
#include "validators/837/vld837Claim.h"
#include "validators/checkers.h"
#include "validators/missing.h"

namespace velmora {

namespace {

using sv = std::string_view;

constexpr sv kPersonOrOrganization[] = {"1", "2"};
constexpr sv kOrganization[] = {"2"};
constexpr sv kTransmitterId[] = {"46"};

// The two rows differ in who may be named: a submitter may be a person or an organization, a
// receiver an organization only. Both point at kTransmitterId, so a change to that list reaches
// both names.
constexpr NameRows kSubmitterRows{kPersonOrOrganization, NameParts::PersonNoSuffix, kTransmitterId};
constexpr NameRows kReceiverRows{kOrganization, NameParts::Organization, kTransmitterId};

}  // namespace

// No group of checks returns early, so one set can collect findings from several of them. The
// result is that of c, into which the outcome of each name is folded by include.
bool vld837Claim::fncValidateHeader() {
    segST& st = TransactionSet();
    Checks c(*this, st);
    fncCheckCode(c, st, "ST01", st.ST01, {"837"}, {true, {0, 2, 0}, {0, 0, 0}});
    fncCheckRequired(c, st, "ST02", st.ST02, {0, 2, 2});

    fncCheckTrailer(c, st);

    // Every BHT row runs; those of a missing BHT are shown on the ST.
    segBHT& bht = *st.SegmentBHT;
    Segment& bhtAt = fncShownOn(bht, {&st});
    if (!bht.present()) fncRaiseMissing(c, bht, {&st}, {2, 2, 0}, "BHT", kRequiredSegmentMissing);
    fncCheckCode(c, bhtAt, "BHT01", bht.BHT01, {"0019"});
    fncCheckCode(c, bhtAt, "BHT02", bht.BHT02, {"00", "18"});
    fncCheckRequired(c, bhtAt, "BHT03", bht.BHT03);
    fncCheckRequired(c, bhtAt, "BHT04", bht.BHT04);
    fncCheckRequired(c, bhtAt, "BHT05", bht.BHT05);
    fncCheckCode(c, bhtAt, "BHT06", bht.BHT06, {"CH", "RP"});

    // The implementation convention: one REF*87 naming this guide.
    const long refs = st.AdditionalIDs.Count();
    // With no REF there is no item to read, so the element rows are left out and only the missing
    // segment is raised.
    if (refs == 0) {
        c.raise({2, 2, 0}, "REF", kRequiredSegmentMissing);
    } else {
        fncCheckRepeat(c, st, "REF", refs, {1, {}, guide().headerRefRepeat});
        // The repeat check above sees the full count, while the element rows cover the first REF
        // alone unless the guide asks for all. Three REFs with headerRefAllChecked off give
        // checked = 1. Item counts from 1, and refs is at least 1 here.
        const long checked = guide().headerRefAllChecked ? refs : 1;
        for (long i = 1; i <= checked; ++i) {
            segREF& ref = st.AdditionalIDs.Item(i);
            fncCheckCode(c, ref, "REF01", ref.REF01, {"87"});
            fncCheckCode(c, ref, "REF02", ref.REF02, guide().headerRef02Codes);
            fncCheckNotUsed(c, ref, "REF03", ref.REF03);
        }
    }

    long submitters = 0, receivers = 0;
    for (segNM1& nm1 : st.IndividualOrgEntities) {
        c.include(fncValidateNM1_SubmitterReceiver(nm1));
        // A name with any other role adds to neither count, so it cannot stand in for a missing
        // submitter or receiver. Two "41" names and no "40" raise the missing receiver here and
        // hand 2 to the submitter repeat check below, whose limit is 1.
        if (nm1.roleCode() == "41") ++submitters;
        if (nm1.roleCode() == "40") ++receivers;
    }
    if (submitters == 0) c.raise({2, 2, 0}, "NM1", "Required Segment Missing: Submitter");
    if (receivers == 0) c.raise({2, 2, 0}, "NM1", "Required Segment Missing: Receiver");

    if (st.HierarchicalLevels.Count() == 0)
        c.raise({1, 2, 0}, "HL", "Required Segment Missing: Billing/Pay-To Provider Hierarchical Level");

    fncCheckRepeat(c, st, "NM1", submitters, {1, "Submitter Name"});
    fncCheckRepeat(c, st, "NM1", receivers, {1, "Receiver Name"});
    return c.ok();
}

bool vld837Claim::fncValidateNM1_SubmitterReceiver(segNM1& prmNM1) {
    segNM1& nm1 = prmNM1;
    Checks c(*this, nm1);
    const std::string_view role = fncNameCode(c, nm1, {"41", "40"});
    // The role picks the table of name rows. Only a submitter must have a contact; those of a
    // receiver are not looked at here. A code that is neither has no table, so NM101 alone is
    // checked.
    if (role == "41") {
        checkNameRows(c, nm1, kSubmitterRows);
        if (nm1.Contacts.Count() == 0) c.raise({2, 2, 0}, "PER", kRequiredSegmentMissing);
        else checkClaimContacts(c, nm1, {});
    } else if (role == "40") {
        checkNameRows(c, nm1, kReceiverRows);
    } else {
        fncCheckCode(c, nm1, "NM101", nm1.NM101, {"41", "40"});
    }
    return c.ok();
}

}  // namespace velmora
