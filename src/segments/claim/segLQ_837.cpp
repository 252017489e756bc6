/*
 * Collects the FRM answers that follow an LQ and captions the form with its qualifier's
 * description and its code.
 */
#include "segments/claim/segLQ_837.h"

#include "reader/codes_viewer.h"

namespace velmora {

const ChildRule<segLQ_837> segLQ_837::kChildren[] = {
    {"FRM", nullptr,
     [](segLQ_837& lq, ParseContext& ctx, std::string& rec) {
         // FRM repeats, one per question, so it goes to a collection, each under this segment's
         // LoopID.
         lq.takeMany(lq.SuppDocumentations, ctx, rec, WithLoopID{lq.LoopID});
     }},
};

segLQ_837::segLQ_837() { registerSlots({&SuppDocumentations}); }
segLQ_837::~segLQ_837() = default;

void segLQ_837::parseChildren(ParseContext& ctx, std::string& rec) { takeChildren(ctx, rec, kChildren); }

std::string segLQ_837::caption() const { return "LQ  " + fncCodeListQualifierDesc(LQ01) + " = " + LQ02; }

}  // namespace velmora
