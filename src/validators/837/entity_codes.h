#pragma once
// The NM101 entity codes of the names below a claim (2310, 2330, 2420), told
// once for the claim, line, provider and other payer checks of every guide.
#include <string_view>

namespace velmora {

inline constexpr std::string_view kNM101Referring[] = {"DN", "P3"};
inline constexpr std::string_view kNM101Rendering[] = {"82"};
inline constexpr std::string_view kNM101Purchased[] = {"QB"};
inline constexpr std::string_view kNM101ServiceFacility[] = {"77", "FA", "LI", "TL"};
inline constexpr std::string_view kNM101Supervising[] = {"DQ"};
inline constexpr std::string_view kNM101Ordering[] = {"DK"};
inline constexpr std::string_view kNM101Payer[] = {"PR"};
inline constexpr std::string_view kNM101Attending[] = {"71"};
inline constexpr std::string_view kNM101Operating[] = {"72"};
inline constexpr std::string_view kNM101OtherProvider[] = {"73"};
inline constexpr std::string_view kNM101Facility[] = {"FA"};
inline constexpr std::string_view kNM101Assistant[] = {"DD"};

}  // namespace velmora
