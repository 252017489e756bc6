#pragma once
// The caption of a node, as every view shows it.
#include <QString>

#include "core/nodes.h"
#include "ui/cp1252.h"

namespace velmora::ui {

// The one place the views read a node's caption from its store.
inline QString nodeCaption(const colRecordNodes& store, const clsRecordNode& node) {
    return fromCp1252(store.caption(node));
}

}  // namespace velmora::ui
