#pragma once
// One exception type for every error the program raises to a caller:
// a number, the place that raised it, and its text.
#include <stdexcept>
#include <string>

namespace velmora {

namespace err {
inline constexpr long InvalidArgument = 5;   // also: key not present in a keyed collection
inline constexpr long Overflow = 6;
inline constexpr long OutOfRange = 9;
inline constexpr long ObjectNotSet = 91;
inline constexpr long DuplicateKey = 457;
inline constexpr long BaseLoopIdSize = 10000;
inline constexpr long DataTypeNotFound = 10010;
inline constexpr long PositionLookup = 10101;
inline constexpr long PositionParameter = 10102;
inline constexpr long TransactionSetMissing = 10103;
inline constexpr long SortKeyInvalid = 0x80040001L;
inline constexpr long SortModeFailure = 0x80040003L;
}  // namespace err

class VelmoraError : public std::runtime_error {
public:
    VelmoraError(long number, std::string source, std::string description)
        : std::runtime_error(description), number_(number), source_(std::move(source)),
          description_(std::move(description)) {}
    long number() const noexcept { return number_; }
    const std::string& source() const noexcept { return source_; }
    const std::string& description() const noexcept { return description_; }

private:
    long number_;
    std::string source_;
    std::string description_;
};

}  // namespace velmora
