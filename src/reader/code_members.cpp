/*
 * Joins the four modules' tables into one list, built on the first call and kept for the rest of
 * the run.
 */
#include "reader/code_members.h"

#include <vector>

namespace velmora {

std::span<const CodeMember> codeMembers() {
    static const std::vector<CodeMember> all = [] {
        std::vector<CodeMember> v;
        for (auto part : {fileCodeMembers(), segmentCodeMembers(), viewerCodeMembers(), codelistCodeMembers()})
            v.insert(v.end(), part.begin(), part.end());
        return v;
    }();
    return all;
}

}  // namespace velmora
