#pragma once
// What the window tests share: recorders in place of the message boxes and
// the Open box, a settings file in a temporary folder, and a node store
// filled by hand where the parse would fill it.
#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/context.h"
#include "ui/frm_velmora.h"
#include "ui/qt_services.h"

namespace velmora::test {

inline QString fixture(const char* name) { return QStringLiteral(VELMORA_UI_FIXTURES "/") + QLatin1String(name); }

class RecordingNotifier : public Notifier {
public:
    struct Message {
        std::string text;
        std::string title;
        bool onWindowThread = true;  // shown on the thread that runs the window
    };
    void message(const std::string& text, const std::string& title) override {
        messages.push_back({text, title, QThread::currentThread() == QCoreApplication::instance()->thread()});
    }
    void beep() override { ++beeps; }
    std::vector<Message> messages;
    int beeps = 0;
};

class FakeOpenDialog : public ui::OpenFileDialog {
public:
    QString getOpenFileName(QWidget* owner, const QString& startFolder) override {
        ++calls;
        lastStart = startFolder;
        return instead ? instead->getOpenFileName(owner, startFolder) : answer;
    }
    QString answer;
    ui::OpenFileDialog* instead = nullptr;  // asked in place of answer
    QString lastStart;
    int calls = 0;
};

using RoadFn = std::function<RoadResult(ParseContext&, const std::string&, colRecordNodes&)>;

// The node store of a small 837 as the interchange parse describes it:
// ISA > GS > ST (with a finding) > BHT, HL 2000A > NM1 (with a finding),
// HL 2000B > CLM > SV1; SE, GE, and the IEA beside the ISA.
RoadResult fillSampleNodes(ParseContext& ctx, const std::string& path, colRecordNodes& nodes);

struct Harness {
    Harness();
    ~Harness();
    // A window started with the command line; settings from the temporary file.
    ui::frmVELMORA& start(const QString& commandLine = QString(), RoadFn road = {});
    QString iniPath() const { return dir.filePath(QStringLiteral("settings.ini")); }
    void writeSetting(const char* key, const QString& value);

    QTemporaryDir dir;
    RecordingNotifier notes;
    FakeOpenDialog dialog;
    std::unique_ptr<ui::QtSettingsStore> store;
    std::unique_ptr<ui::frmVELMORA> window;
    int endCalls = 0;
    int roadCalls = 0;
};

}  // namespace velmora::test
