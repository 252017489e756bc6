#pragma once
// The window's private parts, shared by its source files.
#include <QColor>
#include <QList>
#include <QObject>
#include <QTabBar>
#include <memory>
#include <string>
#include <vector>

#include "core/delimiters.h"
#include "core/nodes.h"
#include "core/record_strings.h"
#include "ui/frm_velmora.h"

namespace velmora::ui {

// Hands the memory a closed or replaced file held back to the system, so
// that a large file does not keep the process large after it is gone.
void returnFreedMemory();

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

struct frmVELMORA::OpenedFile {
    std::string path;
    std::string version;
    std::unique_ptr<colRecordNodes> nodes;
    std::vector<std::string> headerKeys;
    std::vector<std::string> errorKeys;
    bool parsed = false;
    bool described = false;
    long recordCount = 0;
    colRecords records;
    Delimiters delims;
};

}  // namespace velmora::ui
