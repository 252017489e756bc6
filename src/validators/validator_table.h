#pragma once
// Which validator checks a transaction set: chosen by ST01 and, for a 278,
// by BHT02 (request or response), for an 837 by its guide (the first ten
// characters of the implementation convention from REF*87).
//
// Every transaction validator registers here, in validator_table.cpp, by
// putting its factory into its row:
//
//     #include "validators/270_271/vld270.h"
//     ...
//     {"270", By::Nothing, "", "vld270", &makeValidator<vld270>},
//
// A row without a factory is a validator not built yet: its sets get no
// validator, like sets of a type no row names.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "validators/validator.h"

namespace velmora {

class segST;

using ValidatorFactory = std::unique_ptr<TransactionValidator> (*)();

template <class V>
std::unique_ptr<TransactionValidator> makeValidator() {
    return std::make_unique<V>();
}

// What, besides ST01, a row compares.
enum class By {
    Nothing,  // ST01 alone
    BHT02,    // BHT02 of the set's BHT
    Guide,    // the first ten characters of the set's TransmissionTypeCode
};

struct ValidatorEntry {
    std::string_view st01;
    By by;
    std::string_view value;  // what the By text must be
    std::string_view name;   // the validator class
    ValidatorFactory make;   // null until the class exists
};

// The rows, tested in order.
std::span<const ValidatorEntry> validatorTable();

// The text a row of kind by compares for this set.
std::string fncSelectionValue(const segST& st, By by);

// The first row that matches the set (exact, case-sensitive texts), or null.
// A matching row may still lack its factory.
const ValidatorEntry* fncSelectValidator(const segST& st, std::span<const ValidatorEntry> table = validatorTable());

}  // namespace velmora
