#pragma once
// The logbooks of the configured dive computer as the two logbook dialogs show
// them (the download dialog and the planner's save dialog): a root node for the
// model and one node per logbook, with the main window's tree keys; creating one
// logbook under the name rules and deleting that same logbook again.
//
// Keys: "DC" and the model name for the root, "LB" and the FILE_ID for a logbook.
//
// Rows are written through the default workspace, so they belong to whatever
// transaction the dialog holds (the download dialog's) or are stored at once
// when it holds none (the save dialog). Names never become part of a statement.
// A failure of the database is caught here and handed to the dialog's own error
// box; nothing is left half done.

#include "platform/CaughtError.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class LogbookChooser {
public:
    struct Node {
        QString key;   // "LB" and the FILE_ID
        QString text;  // FILENAME
    };
    // The routine of the chooser that trapped a failure.
    enum class Routine { FillTree, NewLogbook, DeleteLogbook };
    using ErrorReport = std::function<void(Routine, const CaughtError&)>;

    // The FILENAME column holds this many characters, blanks included.
    static constexpr int MAX_NAME = 20;

    explicit LogbookChooser(ErrorReport report);

    // Fills the tree with the logbooks of model `code`, in the table's own order.
    // Selection and the logbook made here are forgotten.
    void load(int32_t code);

    QString rootKey() const { return m_rootKey; }
    QString rootText() const { return m_rootText; }
    const std::vector<Node>& logbooks() const { return m_logbooks; }
    QString selectedKey() const { return m_selectedKey; }
    // The selected logbook, or null when nothing or the root is selected.
    const Node* selectedLogbook() const;
    // The key of the logbook made by newLogbook; empty until then. Kept after a delete.
    QString ownLogbookKey() const { return m_ownLogbookKey; }
    bool isNewEnabled() const { return m_newEnabled; }
    bool isDeleteEnabled() const { return m_deleteEnabled; }

    // Selects a node; DELETE is available exactly on the logbook made here.
    void nodeClick(const QString& key);
    // Asks for a name until it passes the checks or the answer is blank, then
    // adds the FILE row and selects its node. True when a logbook was made.
    bool newLogbook();
    // Asks whether to delete the selected node's logbook and, on Yes, removes
    // the logbook made here. Either way NEW comes back and DELETE goes.
    void deleteLogbook();
    // After the dialog's transaction was rolled back, which took the logbook
    // made here with it: makes it again (same name, model and creation date, a
    // new FILE_ID), still selected if it was. When that fails it leaves the
    // tree, NEW comes back and the failure goes to the dialog's error box.
    void recreateOwnLogbook();

    // The name checks in their order; the text of the refusal, or empty when
    // `name` (as typed) may become a logbook. Asks the database for 3014.
    static QString refusal(const QString& name);

private:
    ErrorReport m_report;
    int32_t m_code = 0;
    QString m_rootKey;
    QString m_rootText;
    std::vector<Node> m_logbooks;
    QString m_selectedKey;
    QString m_ownLogbookKey;
    QDateTime m_ownLogbookCreated;
    bool m_newEnabled = true;
    bool m_deleteEnabled = false;
};
