/*
 * Names the child lists of the segment classes without including the child headers, so the item
 * classes are only declared here. The aliases are synonyms for Many of their item class, not new
 * types: colRDM and colRMR both mean Many<segRMR>, and overloads cannot tell them apart. colDSB is
 * a real class because it adds its own way of creating items. Code that creates an item or uses
 * its members must include that item's header first.
 */
#pragma once
// The typed collections of the segment classes: one generic collection,
// one name per item class. Each is created empty by its owner and holds its
// children in file order.
#include "segments/segment.h"

namespace velmora {

// A declaration is enough to name Many<...> in an alias. Including the headers instead would form
// a cycle, since segSVD.h, for one, includes this file. A new alias needs its item class declared
// here first.
class segAAA; class segADX; class segAK2; class segAK3; class segAK4; class segAMT; class segCAS; class segCLM;
class segCLP; class segCOB; class segCR2; class segCR7; class segCRC; class segDN2; class segDSB; class segDTM;
class segDTP; class segEB; class segENT; class segEQ; class segFRM; class segGS; class segHD; class segHI;
class segHL; class segHSD; class segIDC; class segIII; class segINS; class segK3; class segLIN; class segLQ_835;
class segLQ_837; class segLS; class segLUI; class segLX_834; class segLX_835; class segLX_837; class segMEA;
class segMSG; class segN1; class segNM1; class segNTE; class segPER; class segPLB; class segPWK; class segQTY;
class segREF; class segRMR; class segSBR_LOOP; class segSLN; class segST; class segSVC; class segSVD; class segTOO;
class segTRN;

using colAAA = Many<segAAA>;
using colADX = Many<segADX>;
using colAK2 = Many<segAK2>;
using colAK3 = Many<segAK3>;
using colAK4 = Many<segAK4>;
using colAMT = Many<segAMT>;
using colCAS = Many<segCAS>;
using colCLM = Many<segCLM>;
using colCLP = Many<segCLP>;
using colCOB = Many<segCOB>;
using colCR2 = Many<segCR2>;
using colCR7 = Many<segCR7>;
using colCRC = Many<segCRC>;
using colDN2 = Many<segDN2>;
using colDTM = Many<segDTM>;
using colDTP = Many<segDTP>;
using colEB = Many<segEB>;
using colENT = Many<segENT>;
using colEQ = Many<segEQ>;
using colFRM = Many<segFRM>;
using colGS = Many<segGS>;
using colHD = Many<segHD>;
using colHI = Many<segHI>;
using colHL = Many<segHL>;
using colHSD = Many<segHSD>;
using colIDC = Many<segIDC>;
using colIII = Many<segIII>;
using colINS = Many<segINS>;
using colK3 = Many<segK3>;
using colLIN = Many<segLIN>;
using colLQ_835 = Many<segLQ_835>;
using colLQ_837 = Many<segLQ_837>;
using colLS = Many<segLS>;
using colLUI = Many<segLUI>;
using colLX_834 = Many<segLX_834>;
using colLX_835 = Many<segLX_835>;
using colLX_837 = Many<segLX_837>;
using colMEA = Many<segMEA>;
using colMSG = Many<segMSG>;
using colN1 = Many<segN1>;
using colNM1 = Many<segNM1>;
using colNTE = Many<segNTE>;
using colPER = Many<segPER>;
using colPLB = Many<segPLB>;
using colPWK = Many<segPWK>;
using colQTY = Many<segQTY>;
using colRDM = Many<segRMR>;
using colREF = Many<segREF>;
using colRMR = Many<segRMR>;
using colSBR_LOOP = Many<segSBR_LOOP>;
using colSLN = Many<segSLN>;
using colST = Many<segST>;
using colSVC = Many<segSVC>;
using colSVD = Many<segSVD>;
using colTOO = Many<segTOO>;
using colTRN = Many<segTRN>;

// The disability collection creates its items itself.
class colDSB : public Many<segDSB> {
public:
    // Being a template delays make_unique until a caller uses Add, by which time segDSB must be
    // fully defined; here it is only declared.
    template <class T = segDSB>
    T& Add(std::string_view sKey = {}) {
        // The base must be named, because this Add hides the inherited ones.
        return Many<segDSB>::Add(std::make_unique<T>(), sKey);
    }
};

}  // namespace velmora
