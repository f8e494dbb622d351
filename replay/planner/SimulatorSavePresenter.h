#pragma once
// What the planner's save dialog shows and does: the logbooks of the configured
// dive computer (creating one, and deleting it again, as the download dialog
// does), and OK, which stores the planned dive as a simulated dive of the
// chosen logbook. The window draws this state and forwards its clicks; tests
// drive the presenter directly.
//
// The row is written in one transaction of the default workspace, from its
// beginning to its commit inside one OK press, with no window events in
// between: nothing can cancel under it. A row that cannot be written leaves
// the logbook as it was, is reported, and keeps the dialog open with bOk false.
// A logbook made by NEW is stored at once, outside that transaction.

#include "model/Dive.h"
#include "store/LogbookChooser.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

class SimulatorSavePresenter {
public:
    using Node = LogbookChooser::Node;
    // The date and time a save stamps on its row (wall clock, whole seconds).
    using Clock = std::function<QDateTime()>;

    explicit SimulatorSavePresenter(Clock clock = nullptr);
    ~SimulatorSavePresenter();
    SimulatorSavePresenter(const SimulatorSavePresenter&) = delete;
    SimulatorSavePresenter& operator=(const SimulatorSavePresenter&) = delete;

    // The window's opening: caption and tree of the configured dive computer.
    void load();
    // The window's unload: releases the dive, rolls back a transaction still held.
    void unload();

    void setCurrentDive(DivePtr dive) { m_dive = std::move(dive); }
    DivePtr getCurrentDive() const { return m_dive; }

    // What the window shows.
    QString caption() const { return m_caption; }
    const LogbookChooser& chooser() const { return m_chooser; }
    QString rootKey() const { return m_chooser.rootKey(); }
    QString rootText() const { return m_chooser.rootText(); }
    const std::vector<Node>& logbooks() const { return m_chooser.logbooks(); }
    QString selectedKey() const { return m_chooser.selectedKey(); }
    QString ownLogbookKey() const { return m_chooser.ownLogbookKey(); }
    bool isNewEnabled() const { return m_chooser.isNewEnabled(); }
    bool isDeleteEnabled() const { return m_chooser.isDeleteEnabled(); }
    bool holdsTransaction() const { return m_transactionOpen; }

    // The results the planner reads once the dialog has hidden itself.
    bool bOk() const { return m_bOk; }
    QString diveID() const { return m_diveID; }
    QString logbookID() const { return m_logbookID; }
    QString diveLabel() const { return m_diveLabel; }

    // Input forwarded by the window.
    void nodeClick(const QString& key);
    void newLogbook();
    void deleteLogbook();
    void ok();
    void cancel();

    // Hooks the window sets: redraw, hide (the modal show returns), give OK the focus.
    std::function<void()> changed;
    std::function<void()> hide;
    std::function<void()> focusOk;
    // Told once the row is written and before the commit (tests stop the process there).
    std::function<void()> rowWritten;

    // The wall clock of this machine, to the second.
    static QDateTime now();

private:
    void notify();
    void rollbackOwnTransaction();
    bool save(const Node& logbook);

    Clock m_clock;
    LogbookChooser m_chooser;
    DivePtr m_dive;
    int32_t m_code = 0;
    QString m_caption;
    bool m_transactionOpen = false;
    bool m_bOk = false;
    QString m_diveID;
    QString m_logbookID;
    QString m_diveLabel;
};
