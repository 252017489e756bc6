#pragma once
// LQ: the form identification loop (2440) of a professional service line:
// which form, and its questions and answers (FRM).
#include "segments/claim/segFRM.h"
#include "segments/collections.h"
#include "segments/segment.h"

namespace velmora {

class segLQ_837 : public SegmentOf<segLQ_837> {
public:
    static constexpr const char* kSegmentID = "LQ";
    ElementText LQ01, LQ02;
    static constexpr Element<segLQ_837> kElements[] = {
        {"LQ01", &segLQ_837::LQ01, "ID", 1, 3},   // Code List Qualifier Code
        {"LQ02", &segLQ_837::LQ02, "AN", 1, 30},  // Form Identifier
    };

    colFRM SuppDocumentations;

    segLQ_837();
    ~segLQ_837() override;

    // Create, set LoopID (the line's plus 40), then this.
    void prcLQ_LOOP(ParseContext& ctx, std::string& prmRECORD) { parse(ctx, prmRECORD); }

protected:
    void parseChildren(ParseContext& ctx, std::string& rec) override;
    std::string caption() const override;

private:
    static const ChildRule<segLQ_837> kChildren[];
};

}  // namespace velmora
