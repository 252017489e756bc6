#include "core/node_dump.h"

#include <vector>

namespace velmora {

std::string dumpNodes(const colRecordNodes& nodes) {
    std::string out;
    // depth-first without recursion: a stack of (node, depth)
    std::vector<std::pair<const clsRecordNode*, int>> stack;
    for (long i = nodes.Count(); i >= 1; --i) {
        const clsRecordNode& n = nodes.Item(i);
        if (n.ParentKey.empty()) stack.emplace_back(&n, 0);
    }
    while (!stack.empty()) {
        auto [n, depth] = stack.back();
        stack.pop_back();
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + n->Key + " [" + std::to_string(n->NodeType) + "] " +
               n->LoopID + " \"" + n->Description + "\" " + std::to_string(n->ErrorSeverity) + "\n";
        for (long i = n->ChildKeyCount() - 1; i >= 0; --i)
            if (const clsRecordNode* c = nodes.find(n->GetChildKey(i))) stack.emplace_back(c, depth + 1);
    }
    return out;
}

}  // namespace velmora
