#pragma once
// The envelope validator: the interchange header and trailer, an interchange
// acknowledgment, the header and trailer of every functional group, and the
// uniqueness of group and transaction-set control numbers. Element formats
// were checked while parsing; here code values, required elements, trailer
// counts and control numbers are checked.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "segments/envelope/segISA.h"
#include "validators/validator.h"

namespace velmora {

inline constexpr std::string_view kTradingPartnerInterchange = "Trading Partner Not Found For Interchange ID Type: ";
inline constexpr std::string_view kTradingPartnerApp = "Trading Partner Not Found For Trading Partner ID: ";
inline constexpr std::string_view kIncorrectGroupCount = "Incorrect Functional Group Count:  Count=";
inline constexpr std::string_view kTrailerNotFound = "Interchange Control Trailer Not Found";
inline constexpr std::string_view kErrorInInterchange = "Error In Interchange Control";
inline constexpr std::string_view kDuplicateGroupControl = "Duplicate Group Control Number";
inline constexpr std::string_view kDuplicateTranSetControl = "Duplicate TranSet Control Number";

// The implementation conventions (GS08) a functional identifier code (GS01)
// admits, compared whole.
struct GroupVersions {
    std::string_view gs01;
    std::span<const std::string_view> gs08;
};
std::span<const GroupVersions> groupVersionTable();

class vldCTLSEG : public Validator {
public:
    vldCTLSEG();
    ~vldCTLSEG() override;

    // The interchange to check. Until one is given an empty one of its own.
    void InterchangeControl(segISA& prmISA) { isa_ = &prmISA; }
    segISA& InterchangeControl() const { return isa_ ? *isa_ : *empty_; }
    // Switches on the trading-partner lookups; off unless set.
    bool DatabaseAccessible() const { return db_; }
    void DatabaseAccessible(bool prmValue) { db_ = prmValue; }

    // The interchange checks, then those of every group; all run.
    bool fncValidate() override;

    // The sets were checked one by one as the file was read
    // (fncValidateSetRead): the group checks leave them out.
    void SetsCheckedAsRead(bool prmValue) { setsRead_ = prmValue; }
    // The control number of one set: a set whose ST02 an earlier set of its
    // group carries gets its finding. seen holds the group's numbers so far.
    bool fncValidateSetRead(segST& set, std::unordered_set<std::string>& seen);
    // The same where the caller found whether the set's ST02 is the first of
    // its group (in file order).
    bool fncValidateSetRead(segST& set, bool firstOfItsNumber);

private:
    bool fncValidateISA();
    bool fncValidateGS(segGS& group);

    segISA* isa_ = nullptr;
    std::unique_ptr<segISA> empty_;
    bool db_ = false;
    bool setsRead_ = false;
};

}  // namespace velmora
