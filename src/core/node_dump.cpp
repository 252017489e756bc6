/*
 * Writes a node store as text in three forms: an indented tree, a flat listing of fields, and
 * single lines for one node or error row. The tree walk starts at the nodes without a parent key,
 * finds children by key in the store and hands each finished line to a callback.
 */
#include "core/node_dump.h"

#include <sstream>
#include <vector>

namespace velmora {

std::string dumpNodes(const colRecordNodes& nodes) {
    std::string out;
    dumpNodes(nodes, [&](std::string_view line) { out += line; });
    return out;
}

void dumpNodes(const colRecordNodes& nodes, const std::function<void(std::string_view)>& line) {
    std::string text;
    // depth-first without recursion: a stack of (node, depth)
    std::vector<std::pair<const clsRecordNode*, int>> stack;
    // Roots are pushed last to first, so the stack gives them back in position order.
    for (long i = nodes.Count(); i >= 1; --i) {
        const clsRecordNode& n = nodes.Item(i);
        if (n.ParentKey.empty()) stack.emplace_back(&n, 0);
    }
    while (!stack.empty()) {
        auto [n, depth] = stack.back();
        stack.pop_back();
        // One buffer serves every line, so the view passed to the callback holds only during that
        // call; a receiver that keeps the text must copy it. At depth 2 the line starts with four
        // spaces.
        text.assign(static_cast<size_t>(depth) * 2, ' ');
        text += n->Key().str();
        text += " [";
        text += std::to_string(n->NodeType());
        text += "] ";
        text += n->LoopID();
        text += " \"";
        text += nodes.caption(*n);
        text += "\" ";
        text += std::to_string(n->ErrorSeverity());
        text += '\n';
        line(text);
        // Pushing in reverse keeps child order: of children A, B, C, A is popped first and its
        // whole subtree is written before B. A key the store does not find is skipped.
        for (long i = n->ChildKeyCount() - 1; i >= 0; --i)
            if (const clsRecordNode* c = nodes.find(n->childKey(i))) stack.emplace_back(c, depth + 1);
    }
}

std::string dumpNodeFields(const colRecordNodes& nodes) {
    std::ostringstream out;
    for (const clsRecordNode* n : nodes) {
        out << n->Key() << '|' << n->ParentKey << '|' << n->NodeType() << '|' << n->Relationship() << '|'
            << n->ErrorSeverity() << '|' << n->RecordType() << '|' << n->LoopID() << '|' << n->ErrorDescription() << '|'
            << nodes.caption(*n) << '|' << n->RecordString << '|';
        // Each child key is followed by a comma, the last one too; without children the line ends
        // at the bar.
        for (long i = 0; i < n->ChildKeyCount(); ++i) out << n->GetChildKey(i) << ',';
        out << '\n';
    }
    return out.str();
}

std::string nodeFieldsLine(const clsRecordNode& n) {
    std::string out = "FIELDS ";
    out += n.Key().str();
    out += " parent=";
    out += n.ParentKey.str();
    out += " type=" + std::to_string(n.NodeType()) + " rel=" + std::to_string(n.Relationship()) +
           " sev=" + std::to_string(n.ErrorSeverity()) + " rt=";
    out += n.RecordType().view();
    out += " loop=";
    out += n.LoopID().view();
    out += " err=";
    out += n.ErrorDescription().view();
    out += " children=" + std::to_string(n.ChildKeyCount()) + " record=";
    out += n.RecordString.view();
    out += '\n';
    return out;
}

std::string errorRowLine(const colRecordNodes& nodes, NodeKey row, NodeKey header) {
    std::string out = "ERROR " + row.str() + " under " + header.str() + ": ";
    out += nodes.caption(nodes.Item(row));
    out += '\n';
    return out;
}

}  // namespace velmora
