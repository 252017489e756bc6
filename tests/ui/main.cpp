/*
 * Runs the registered test objects one after another in a single QApplication and returns 1 if a
 * check failed, otherwise 0.
 */
#include <QApplication>
#include <QtTest>
#include <memory>

#include "tests_registry.h"

int main(int argc, char** argv) {
    // Set before QApplication is made, which chooses the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    int failed = 0;
    for (auto& make : velmora::test::registry()) {
        std::unique_ptr<QObject> t(make());
        failed += QTest::qExec(t.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
