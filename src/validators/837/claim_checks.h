#pragma once
// The checks the claim validators' name procedures share: the rows of a
// name (NM102 to NM110), an address that must be there, the secondary
// identifications of a provider with their groups and limits, and contacts.
// What differs between names and guides is data: NameRows, the guide table
// and the provider reference rows below.
#include <span>
#include <string_view>

#include "validators/checkers.h"
#include "validators/guide837.h"
#include "validators/validator.h"

namespace velmora {

class segNM1;

// Which of the person's name parts (NM104 to NM107) a name checks.
enum class NameParts {
    Person,          // NM104 required beside NM102 "1"; NM106 not used
    PersonNoSuffix,  // as Person, and NM107 not used
    Organization,    // NM104, NM105, NM106 and NM107 not used
};

struct NameRows {
    std::span<const std::string_view> nm102;
    NameParts parts;
    std::span<const std::string_view> nm108;
    // Beside NM108 "24": an NM109 not nine characters long is warned about,
    // an empty one reported (before the plain NM109 row).
    bool employerIdRows = false;
};

// NM102, NM103, the name parts, NM108, the employer ID rows, NM109 and NM110,
// in this order, on the NM1.
void checkNameRows(Checks& c, segNM1& nm1, const NameRows& rows);

// N3 with N301, then N4 with N401 to N403 and the unused N405 and N406; an
// absent N3 or N4 is reported on the NM1.
void checkRequiredAddress(Checks& c, segNM1& nm1);

// How the REF segments of a provider name are checked.
struct ProviderRefRules {
    std::span<const RefKind> kinds;          // counted groups, limits tested after the last REF
    std::span<const std::string_view> uncounted;  // accepted REF01 codes of no group
    RepeatLimit total{0};                    // maximum 0: the number of REFs is not limited
};
// The total limit first (on the NM1), then every REF (REF01 from the groups
// or the uncounted codes, REF02 required, REF03 not used), then each group
// above its limit (on the NM1).
void checkProviderREFs(Checks& c, segNM1& nm1, const ProviderRefRules& rules);

// PER01 ("IC"), PER02, then the communication numbers, pairs 1 to
// fncCommNbrCount taken by position; every contact of the name, after one
// repeat finding on the NM1 when there are more than two.
void checkClaimContacts(Checks& c, segNM1& nm1, std::string_view repeatLabel);

// The reference rows of the billing and pay-to provider names of a guide.
struct ProviderRefRows {
    RefKind billingGroups[2];
    RefKind payTo[1];  // its codes, its label and its limit
};
const ProviderRefRows& providerRefRows(Guide837Kind kind);

// The REF rules of the billing provider, or of the pay-to provider, of a guide.
ProviderRefRules billingRefRules(const Guide837& g);
ProviderRefRules payToRefRules(const Guide837& g);

}  // namespace velmora
