#pragma once
// The checkers the eligibility validators share: code lists with the grades
// of their two findings, unused elements, repeat limits, contact numbers,
// request validations, names, references, addresses, providers,
// demographics, the date of a name's DTP and industry codes.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "validators/checkers.h"
#include "validators/code_sets.h"
#include "validators/readers.h"
#include "validators/validator.h"

namespace velmora {

class segDMG;
class segDTP;
class segIII;
class segN3;
class segN4;
class segNM1;
class segPER;
class segPRV;
class segST;

inline constexpr Grade kRequired{0, 2, 1};   // "Required Field Missing"
inline constexpr Grade kInvalid{0, 0, 1};    // "Invalid Value" of a code list
inline constexpr Grade kSyntax{0, 2, 1};     // "Invalid Value" reported as syntax
inline constexpr Grade kUnused{0, 2, 2};     // "Field Not Used"
inline constexpr Grade kWanted{0, 2, 2};     // "Required Field Missing" of severity Medium

// A list of codes: a constant array, a shared code set, or a list written in
// place (which lives only as long as the call it is written in).
class Codes {
public:
    Codes(std::initializer_list<std::string_view> codes) : codes_(codes.begin(), codes.size()) {}
    Codes(std::span<const std::string_view> codes) : codes_(codes) {}
    Codes(CodeSet set) : codes_(fncCodes(set)) {}
    template <size_t N>
    Codes(const std::string_view (&codes)[N]) : codes_(codes, N) {}
    bool has(std::string_view value) const { return isOneOf(value, codes_); }
    std::span<const std::string_view> codes() const { return codes_; }
    bool empty() const { return codes_.empty(); }

private:
    std::span<const std::string_view> codes_;
};

// Empty gives "Required Field Missing" at required, a value not on the list
// "Invalid Value" at invalid.
void checkCode(Checks& c, Segment& on, std::string_view source, std::string_view value, Codes list,
               Grade required = kRequired, Grade invalid = kInvalid);
// Only a value present and not on the list: "Invalid Value".
void checkCodeWhenPresent(Checks& c, Segment& on, std::string_view source, std::string_view value, Codes list,
                          Grade invalid = kInvalid);
// Empty gives "Required Field Missing".
void checkRequired(Checks& c, Segment& on, std::string_view source, std::string_view value, Grade g = kRequired);
// A value present gives "Field Not Used".
void checkNotUsed(Checks& c, Segment& on, std::string_view source, std::string_view value);


// How the communication numbers of a contact are checked.
struct ContactRules {
    Codes firstQualifiers;    // PER03
    Codes laterQualifiers;    // PER05 and PER07
    bool phoneDigitsOnly = false;  // a "TE" number must be numeric
    bool nameRequired = false;     // PER02 required (severity Medium)
};
// PER01 ("IC"), PER02 when required, then the pairs 1 to fncCommNbrCount
// taken by position: a qualifier empty or not listed, a number empty (severity
// Medium), a phone number not numeric. A contact without any pair gets
// PER03 and PER04 missing on the PER; pair findings go to pairsOn.
void checkContact(Checks& c, segPER& per, Segment& pairsOn, const ContactRules& rules);

// A name's date: DTP01 from its list, then DTP02 with DTP03: "D8" needs
// DTP03 and a valid date in it; "RD8" needs a valid range (findings on
// DTP02); DTP02 empty or another format. At most one finding for the format.
void checkNameDate(Checks& c, segDTP& dtp, Codes qualifiers);

// The name of a subscriber or dependent: NM101 (the level's code), NM102
// ("1"), NM108 ("MI", "ZZ" or empty).
void checkMemberName(Checks& c, segNM1& nm1, std::string_view entityCode);
// NM104, NM105 and NM107 are not used for an organization (NM102 2), NM107
// for no one unless told; NM106 never.
void checkPersonNameParts(Checks& c, segNM1& nm1, bool nm107OnlyForOrganization);
// Its references: more than nine give one finding on the name; each REF01
// from the list, REF02 required, and REF03 not used when told.
void checkMemberReferences(Checks& c, segNM1& nm1, Codes qualifiers, bool descriptionNotUsed);
// The demographics, when present: the birth date, DMG03 (required for a
// dependent), and DMG04 to DMG06 not used when told.
void checkDemographics(Checks& c, segDMG& dmg, bool dependent, Codes genders, bool detailsNotUsed);

// N301 of an address that is present.
void checkStreet(Checks& c, segN3& n3);
// N401 to N403 required, N405 and N406 not used, when present.
void checkCityStateZip(Checks& c, segN4& n4);
// PRV01 from the provider codes, PRV02 from its list, PRV03 required, when present.
void checkProvider(Checks& c, segPRV& prv, Codes qualifiers);

// Additional information of an inquiry or benefit: more than ten give one
// finding on holder; each III01 ("BF", "BK", "ZZ") and III02 required.
void checkIndustryCodes(Checks& c, Segment& holder, Many<segIII>& items);

}  // namespace velmora
