#pragma once
// Every code-description function with its table, for checks that run over
// all of them at once.
#include <span>
#include <string>
#include <string_view>

#include "reader/code_lookup.h"

namespace velmora {

// What a function gives for a code its table does not hold.
enum class UnlistedForm {
    Common,           // "???", the code, "???"
    EmptyText,        // an empty text (the transaction set and functional group titles)
    EmptyCodeListed,  // the common form, but the empty code is listed with an empty text
    BlanksIgnored,    // blanks are removed before the lookup; the unlisted form keeps them
    Facility,         // built from two characters, with forms of its own
};

struct CodeMember {
    std::string_view module;
    std::string_view name;
    std::span<const CodeText> rows;  // the table, in the order of its list
    UnlistedForm unlisted;
    // The function itself; nullptr for those that take more than the code
    // (transaction set, functional group) or build their text (facility type).
    std::string (*describe)(std::string_view code);
};

std::span<const CodeMember> fileCodeMembers();      // mdlHIPAA_FILE_FUNCTIONS
std::span<const CodeMember> segmentCodeMembers();   // mdlHIPAA_SEGMENT_FUNCTIONS
std::span<const CodeMember> viewerCodeMembers();    // mdlHIPAA_VIEWER_FUNCTIONS
std::span<const CodeMember> codelistCodeMembers();  // mdlHIPAA_CODELISTS

// All of them, module by module.
std::span<const CodeMember> codeMembers();

}  // namespace velmora
