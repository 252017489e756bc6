#pragma once
// The window's private parts, shared by its source files.
#include <QColor>
#include <QList>
#include <QObject>
#include <QTabBar>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/delimiters.h"
#include "core/nodes.h"
#include "core/record_strings.h"
#include "ui/frm_velmora.h"
#include "ui/header_tree_model.h"

namespace velmora::ui {

// Which tabs of a tab bar the user may choose. A tab that is not available
// shows greyed and cannot be chosen; the program itself may still show it.
class TabAvailability : public QObject {
    Q_OBJECT
public:
    explicit TabAvailability(QTabBar* bar) : QObject(bar), bar_(bar), last_(bar->currentIndex()) {
        connect(bar_, &QTabBar::currentChanged, this, &TabAvailability::changed);
    }
    void setAvailable(int index, bool on) {
        if (avail_.size() <= index) avail_.resize(index + 1, true);
        avail_[index] = on;
        bar_->setTabTextColor(index, on ? QColor() : QColor(Qt::gray));
    }
    bool available(int index) const { return index >= avail_.size() || avail_[index]; }
    void show(int index) {
        if (bar_->currentIndex() == index) {
            emit chosen(index);
            return;
        }
        forcing_ = true;
        bar_->setCurrentIndex(index);
        forcing_ = false;
    }

signals:
    void chosen(int index);

private:
    void changed(int index) {
        if (reverting_) return;
        if (!forcing_ && !available(index)) {
            reverting_ = true;
            bar_->setCurrentIndex(last_);
            reverting_ = false;
            return;
        }
        last_ = index;
        emit chosen(index);
    }

    QTabBar* bar_;
    QList<bool> avail_;
    int last_;
    bool forcing_ = false;
    bool reverting_ = false;
};

// A file being opened: what the window reads off its own thread, and shows
// once the reading is done.
struct frmVELMORA::OpenedFile {
    std::string path;
    std::string version;
    uintmax_t size = 0;
    std::unique_ptr<colRecordNodes> nodes;
    std::vector<NodeKey> headerKeys;
    std::vector<NodeKey> errorKeys;
    bool parsed = false;
    bool described = false;
    long recordCount = 0;
    colRecords records;
    Delimiters delims;

    // What to read, fixed when the open starts.
    struct Plan {
        bool parse = false;  // the road into a node store
        bool grid = false;   // the flat segment list
        ParseSettings switches;
        std::function<RoadResult(ParseContext&, const std::string&, colRecordNodes&)> road;
    };
    // Reads the file as planned. Runs off the window's thread and touches no
    // widget: the progress of the whole read, 0 to 900 of the bar, goes to
    // bar; messages go to notifier.
    void read(const Plan& plan, Notifier& notifier, std::atomic<int>& bar);
};

}  // namespace velmora::ui
