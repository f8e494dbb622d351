#pragma once
// What the logbook import dialog shows and does: the source and target paths
// and the outcome the main window reads after the dialog returns. The import
// itself is a hook; without one the dialog says that the import is not
// available and reports nothing imported.

#include <QString>
#include <functional>
#include <optional>

class ImportDbPresenter {
public:
    // Imports the dives of `source` into `target`; true when it completed.
    using Importer = std::function<bool(const QString& source, const QString& target)>;
    static inline const QString DefaultSource = QStringLiteral("C:\\ZERN\\DIVES.MDB");
    static inline const QString NotAvailable = QStringLiteral("The import from ZERN is not available in this version.");
    // The open-file dialog's settings.
    static inline const QString FileFilter = QStringLiteral("Mdb files (*.mdb)");
    static inline const QString ProposedFileName = QStringLiteral("dives.mdb");

    explicit ImportDbPresenter(Importer importer = {}) : m_importer(std::move(importer)) {}

    // The source proposal and the current logbook database as the target.
    void load();
    // The file the user chose, or nothing when the file dialog was cancelled.
    void sourceChosen(const std::optional<QString>& path);
    void setSource(const QString& path) { m_source = path; }
    // OK: runs the import; Cancel: nothing imported.
    void ok();
    void cancel() { m_hadImported = false; }

    const QString& source() const { return m_source; }
    const QString& target() const { return m_target; }
    bool hadImported() const { return m_hadImported; }

private:
    Importer m_importer;
    QString m_source;
    QString m_target;
    bool m_hadImported = false;
};
