#pragma once
// The services review response validator: one 278 whose BHT02 is "11", from
// its header down the level tree: the UMO levels at the top, their requester
// level, the subscriber levels below it, their dependent and service
// provider levels, and the service levels under each service provider.
// Every level has a procedure of its own and every name loop another.
#include <string_view>

#include "validators/validator.h"

namespace velmora {

class segHL;
class segNM1;

inline constexpr std::string_view kUMOLevelMissing =
    "Required Segment Missing: Utilization Management Organization (UMO) Hierarchical Level";
inline constexpr std::string_view kInvalidDateFormat = "Invalid Date Format";
inline constexpr std::string_view kInvalidTimeFormat = "Invalid Time Format";

class vld278RSP : public TransactionValidator {
public:
    // The header, then the level walk from the UMO levels down.
    bool fncValidate() override;

    // The upper levels find the level they check through the positions of
    // the walks above them; called outside those walks they check nothing.
    bool fncValidateUMO();
    bool fncValidateRequester();
    bool fncValidateSubscriber();
    bool fncValidateDependent(segHL& prmHL);
    bool fncValidateServiceProvider(segHL& prmHL);
    bool fncValidateService(segHL& prmHL);

    bool fncValidateNM1_UMO(segNM1& prmNM1);
    bool fncValidateNM1_Requestor(segNM1& prmNM1);
    bool fncValidateNM1_Subscriber(segNM1& prmNM1);
    bool fncValidateNM1_Dependent(segNM1& prmNM1);
    bool fncValidateNM1_ServiceProvider(segNM1& prmNM1);
    bool fncValidateNM1_Service(segNM1& prmNM1);

private:
    bool fncValidateHeader();
    // One requester level; the subscriber levels below a requester level.
    bool fncValidateRequesterLevel(segHL& hl);
    bool fncValidateSubscriber(segHL& requester);
    // A top level of a lower code (its parent not found) checked by the
    // checks of its code; false for a code of none.
    bool validatedByItsCode(Checks& c, segHL& hl);
    // The patient event segments of a subscriber or dependent level (TRN,
    // AAA, DTP), with the level's TRN limit, then its diagnoses and paperwork.
    void fncValidatePatientEvents(Checks& c, segHL& hl, long traceLimit);
    void fncValidatePatientDetails(Checks& c, segHL& hl);
    // What differs between a subscriber and a dependent level.
    struct PatientLevel {
        std::string_view levelCode;    // HL03
        long traceLimit;               // TRN segments at most
        std::string_view noChildText;  // the finding on a level without children
        bool dependentsAllowed;        // dependent levels among the children
        bool (vld278RSP::*name)(segNM1&);
    };
    static const PatientLevel kSubscriberLevel;
    static const PatientLevel kDependentPatientLevel;
    // Answers the number of dependent levels among the level's children.
    long fncValidatePatientLevel(Checks& c, segHL& hl, const PatientLevel& kind);
    // The steps of a service level.
    void fncValidateReview(Checks& c, segHL& hl);
    void fncValidateServiceDates(Checks& c, segHL& hl);
    void fncValidateServiceCodes(Checks& c, segHL& hl);
    void fncValidateDelivery(Checks& c, segHL& hl);
    void fncValidateCertifications(Checks& c, segHL& hl);

    // Positions (1-based) of the UMO, requester and subscriber levels being walked.
    long mUMOIndex = 0;
    long mRequesterIndex = 0;
    long mSubscriberIndex = 0;
};

}  // namespace velmora
