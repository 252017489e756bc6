#pragma once
// Interchange segments pasted into a file where they do not belong: an ISA
// (of 4010 and of 5010), the GS that goes with it, and a small whole
// interchange of one acknowledgment. Their control numbers are none of the
// fixtures' own.
#include <string>
#include <vector>

namespace velmora::test {

inline const std::string kPastedIsa4010 =
    "ISA*00*          *00*          *ZZ*PASTED         *ZZ*ELSEWHERE      *261201*1200*U*00401*000000905*0*P*:";
inline const std::string kPastedGs4010 = "GS*HC*PASTED*ELSEWHERE*20261201*1200*905*X*004010X098A1";
inline const std::string kPastedIsa5010 =
    "ISA*00*          *00*          *ZZ*PASTED         *ZZ*ELSEWHERE      *261201*1200*^*00501*000000906*0*P*:";
inline const std::string kPastedGs5010 = "GS*HC*PASTED*ELSEWHERE*20261201*1200*906*X*005010X222A1";
inline const std::vector<std::string> kPastedInterchange = {
    "ISA*00*          *00*          *ZZ*PASTED         *ZZ*ELSEWHERE      *261201*1200*U*00401*000000907*0*P*:",
    "GS*FA*PASTED*ELSEWHERE*20261201*1200*907*X*004010",
    "ST*997*0907",
    "AK1*HC*1",
    "AK9*A*1*1*1",
    "SE*4*0907",
    "GE*1*907",
    "IEA*1*000000907",
};

}  // namespace velmora::test
