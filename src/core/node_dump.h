#pragma once
// A stable text form of a node store: every node indented under its parent
// (key, node type, loop ID, caption, severity). Used by the dump tool and
// by whole-file tests.
#include <functional>
#include <string>
#include <string_view>

#include "core/nodes.h"

namespace velmora {

std::string dumpNodes(const colRecordNodes& nodes);
// The same text handed on line by line (each line ends with "\n"), for
// writers that stream it.
void dumpNodes(const colRecordNodes& nodes, const std::function<void(std::string_view)>& line);
// Every field of every node in key order, one line a node, captions read
// through the store: what two roads over one file must agree on to the byte.
std::string dumpNodeFields(const colRecordNodes& nodes);
// The dump tool's lines of one node: "FIELDS key parent=... record=TEXT\n"
// and, for an error row, "ERROR key under HEADER: CAPTION\n". Every byte of
// the record and the caption is written as held, a NUL included.
std::string nodeFieldsLine(const clsRecordNode& n);
std::string errorRowLine(const colRecordNodes& nodes, NodeKey row, NodeKey header);

}  // namespace velmora
