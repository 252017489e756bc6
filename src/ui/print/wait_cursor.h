#pragma once
// The hourglass while a handler works, and a pause of it while a modal
// window waits for the user.
#include <QCursor>
#include <QGuiApplication>

namespace velmora::ui {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

class WaitCursorPause {
public:
    WaitCursorPause() {
        while (QGuiApplication::overrideCursor()) {
            QGuiApplication::restoreOverrideCursor();
            ++lifted_;
        }
    }
    ~WaitCursorPause() {
        for (int i = 0; i < lifted_; ++i) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    WaitCursorPause(const WaitCursorPause&) = delete;
    WaitCursorPause& operator=(const WaitCursorPause&) = delete;

private:
    int lifted_ = 0;
};

}  // namespace velmora::ui
