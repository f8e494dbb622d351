// A test host: the program's own start-up and event loop over a test's
// logbook, with the diver's typing done from inside. Arguments: the data
// folder (holding dives.mdb), the settings folder, the DIVE_ID of the dive to
// select and the diver's name to type on its General Info page.
//
// It writes "ready" on a line of its own once the name is typed (still
// pending) and the program waits for events with its handling of termination
// requests in place, and "box:" and the text of every message box (line feeds
// written as "\n"), each answered with its safe choice.

#include "frame/frmMain.h"
#include "platform/MessageService.h"
#include "platform/UserFolders.h"
#include "platform/SettingsStore.h"
#include "startup/ProgramStartup.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <csignal>
#include <cstdio>

namespace {
class LineMessageService final : public MessageService {
public:
    MsgResult show(const MessageRequest& request) override {
        QString text = request.text;
        text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        std::printf("box:%s\n", text.toUtf8().constData());
        std::fflush(stdout);
        switch (request.style & MsgStyle::ButtonMask) {
        case MsgStyle::YesNo: return MsgResult::No;
        case MsgStyle::OkOnly: return MsgResult::Ok;
        default: return MsgResult::Cancel;
        }
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

bool terminationHandled() {
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    return now.sa_handler != SIG_DFL;
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 5) return 2;
    userFolders::setDataFolderOverride(QString::fromLocal8Bit(argv[1]));
    settingsStore::setFolderOverride(QString::fromLocal8Bit(argv[2]));
    const QString diveKey = QStringLiteral("DR") + QString::fromLocal8Bit(argv[3]);
    const QString typed = QString::fromLocal8Bit(argv[4]);
    LineMessageService boxes;
    MessageService::install(&boxes);

    // Acts once the main window is up and the program is in its event loop.
    QTimer diver;
    diver.setInterval(1);
    QObject::connect(&diver, &QTimer::timeout, [&] {
        frmMain* window = mainWindow();
        if (!window || !window->isVisible() || !terminationHandled()) return;
        diver.stop();
        window->treeView()->setCurrentItem(window->treeItem(diveKey));
        auto* field = window->findChild<QLineEdit*>(QStringLiteral("fldDiver"));
        field->setFocus();
        QTest::keyClicks(field, typed);
        std::printf("ready\n");
        std::fflush(stdout);
    });
    diver.start();
    ProgramStartup startup;
    return startup.exec(app);
}
