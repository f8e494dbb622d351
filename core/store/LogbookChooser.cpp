/*
 * Keeps the nodes, the selection and the two button flags in memory beside the rows of table FILE.
 * load() comes first, because it sets the model code that new rows are given. Creating and
 * deleting change the database before the members, so a failure leaves the list and selection as
 * they were. The key of the logbook made here ties the methods together: it decides when DELETE is
 * available, which row is removed and which one is made again after a rollback.
 */
#include "store/LogbookChooser.h"

#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/Convert.h"
#include "platform/MessageService.h"
#include "store/Database.h"
#include "store/DiveModule.h"
#include "store/Workspace.h"
#include "store/WriteGate.h"
#include "texts/Texts.h"

#include <QDateTime>
#include <algorithm>

namespace {

// Logbook names are measured without the blanks around them.
QString trimBlanks(const QString& s) {
    // Only the space character counts here; QString::trimmed() would also take tabs and line
    // breaks.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

Database openLogbook() { return Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName()); }

// Adds a FILE row; its FILE_ID.
int64_t addLogbookRow(const QString& name, int32_t code, const QDateTime& created) {
    Database db = openLogbook();
    RowWriter row = db.addNew(QStringLiteral("FILE"));
    row.setField(QStringLiteral("FILENAME"), name);
    row.setField(QStringLiteral("DIVE_MODEL"), code);
    row.setField(QStringLiteral("CREATION_DATE"), created);
    // The new FILE_ID comes from update(); callers build the node's key from it.
    const int64_t id = row.update();
    db.close();
    return id;
}

}  // namespace

LogbookChooser::LogbookChooser(ErrorReport report) : m_report(std::move(report)) {}

void LogbookChooser::load(int32_t code) {
    m_code = code;
    const QString model = getDiveComputerName(static_cast<int16_t>(code));
    m_rootKey = QStringLiteral("DC") + model;
    m_rootText = model;
    // The old state is dropped before the database is opened, so a failed load cannot leave nodes
    // of the previous model in the tree.
    m_logbooks.clear();
    m_selectedKey.clear();
    m_ownLogbookKey.clear();
    m_newEnabled = true;
    m_deleteEnabled = false;
    try {
        // Opened in the workspace, so rows of a transaction the dialog holds are seen.
        Database db = openLogbook();
        Recordset rs = db.openRecordset(QStringLiteral("SELECT FILENAME, FILE_ID FROM FILE WHERE DIVE_MODEL = ?"),
                                        {QVariant(code)});
        for (; !rs.eof(); rs.moveNext()) {
            const QString id = rs.field(QStringLiteral("FILE_ID")).toText().trimmed();
            // Without an id the key would be a bare "LB", which names no row.
            if (id.isEmpty()) continue;
            m_logbooks.push_back({QStringLiteral("LB") + id, rs.field(QStringLiteral("FILENAME")).toText()});
        }
        rs.close();
        db.close();
    } catch (...) {
        // The tree shows what was read; a later write reports the database again.
        if (m_report) m_report(Routine::FillTree, describeError(std::current_exception()));
    }
}

const LogbookChooser::Node* LogbookChooser::selectedLogbook() const {
    // Keys starting with "DC" belong to the root, which is no logbook. The pointer returned below
    // refers into m_logbooks, so it holds only until that list next changes.
    if (m_selectedKey.isEmpty() || m_selectedKey.startsWith(QLatin1String("DC"))) return nullptr;
    for (const Node& n : m_logbooks)
        if (n.key == m_selectedKey) return &n;
    return nullptr;
}

void LogbookChooser::nodeClick(const QString& key) {
    m_selectedKey = key;
    // The test for empty keeps an empty key from matching while no logbook has been made here.
    m_deleteEnabled = !m_ownLogbookKey.isEmpty() && key == m_ownLogbookKey;
}

QString LogbookChooser::refusal(const QString& name) {
    // Length is judged without outer blanks first and as typed last. A name of 18 letters and 3
    // trailing blanks passes here with 18 but is refused at the end with 21, after the checks for
    // characters and duplicates.
    if (trimBlanks(name).size() > MAX_NAME) return getString(3012);
    if (hasForbiddenChars(name)) return getString(3013) + QStringLiteral(": & ' % *");
    if (logbookExists(name)) return getString(3014);
    // The name is stored as typed, and the column holds 20 characters, blanks included.
    if (name.size() > MAX_NAME) return getString(3012);
    return QString();
}

bool LogbookChooser::newLogbook() {
    if (!m_newEnabled) return false;
    try {
        for (;;) {
            // The line takes what the column holds; a longer name cannot be typed.
            const QString name =
                inputBox(getString(1657) + QLatin1Char(':'), getString(1658), QString(), MAX_NAME).value_or(QString());
            // A cancelled box arrives as empty text through value_or(), so it ends the loop just
            // as a blank answer does.
            if (trimBlanks(name).isEmpty()) return false;
            if (const QString refused = refusal(name); !refused.isEmpty()) {
                msgBox(refused, MsgStyle::Critical, getString(1005));
                continue;
            }
            // Nothing is written into a logbook the program may not write (see WriteGate).
            if (!writeGate::allowsWriting(Settings::instance().databaseName())) return false;
            // Taken once and kept in a member, so recreateOwnLogbook() can write the same creation
            // date again.
            const QDateTime created = QDateTime::currentDateTime();
            // If this throws, no member has changed yet: the tree stays as it was and NEW remains
            // enabled.
            const int64_t id = addLogbookRow(name, m_code, created);

            m_ownLogbookKey = QStringLiteral("LB") + QString::number(id);
            m_ownLogbookCreated = created;
            m_logbooks.push_back({m_ownLogbookKey, name});
            m_selectedKey = m_ownLogbookKey;
            // One logbook at a time can be made here.
            m_newEnabled = false;
            m_deleteEnabled = true;
            return true;
        }
    } catch (...) {
        if (m_report) m_report(Routine::NewLogbook, describeError(std::current_exception()));
    }
    return false;
}

void LogbookChooser::recreateOwnLogbook() {
    auto node = std::find_if(m_logbooks.begin(), m_logbooks.end(),
                             [this](const Node& n) { return !m_ownLogbookKey.isEmpty() && n.key == m_ownLogbookKey; });
    // Nothing was made here, or it has been deleted since: its key is kept after a delete, but no
    // node carries it any more.
    if (node == m_logbooks.end()) return;
    try {
        const QString key =
            QStringLiteral("LB") + QString::number(addLogbookRow(node->text, m_code, m_ownLogbookCreated));
        // The selection has to be compared while m_ownLogbookKey still holds the old key, so that
        // member is replaced last.
        if (m_selectedKey == m_ownLogbookKey) m_selectedKey = key;
        node->key = key;
        m_ownLogbookKey = key;
    } catch (...) {
        // The members still hold the old key here, since the insert throws before they are
        // touched. The selection is compared before that key is cleared.
        if (m_selectedKey == m_ownLogbookKey) m_selectedKey.clear();
        m_logbooks.erase(node);
        m_ownLogbookKey.clear();
        m_newEnabled = true;
        m_deleteEnabled = false;
        if (m_report) m_report(Routine::NewLogbook, describeError(std::current_exception()));
    }
}

void LogbookChooser::deleteLogbook() {
    // While DELETE is enabled the selected node is the logbook made here, so the name shown in the
    // question and the row removed below belong together.
    if (!m_deleteEnabled) return;
    QString text;
    for (const Node& n : m_logbooks)
        if (n.key == m_selectedKey) text = n.text;
    // Text 1659 ends without a question mark in its base form.
    if (msgBox(getStringReplace(1659, QStringLiteral("|1"), text) + QLatin1Char('?'), MsgStyle::YesNo) ==
        MsgResult::Yes) {
        try {
            Database db = openLogbook();
            // The key without its two-letter prefix is the FILE_ID: "LB12" gives 12.
            db.execute(QStringLiteral("DELETE FROM FILE WHERE FILE_ID = ?"), Database::dbFailOnError,
                       {QVariant(convert::textToInt32(m_ownLogbookKey.mid(2)))});
            db.close();
            // Reached only when the row was deleted; after a failure the node and its selection
            // stay.
            std::erase_if(m_logbooks, [this](const Node& n) { return n.key == m_ownLogbookKey; });
            if (m_selectedKey == m_ownLogbookKey) m_selectedKey.clear();
        } catch (...) {
            if (m_report) m_report(Routine::DeleteLogbook, describeError(std::current_exception()));
        }
    }
    // Runs after Yes, No and a failure alike. After a No the key is still known, so clicking that
    // node enables DELETE again.
    m_newEnabled = true;
    m_deleteEnabled = false;
}
