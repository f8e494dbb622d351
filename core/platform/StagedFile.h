#pragma once
// A file that a writer wanting a path of its own (a printer's PDF output, a new
// logbook) makes under a new name beside its target, and that takes the
// target's place only once it is complete. Until then the target, whether the diver's old file or
// nothing, is never opened: a write that fails (a full disk) leaves it exactly
// as it was, and the staged file is removed. Only the staged file, which this
// object made itself, is ever removed.

#include <QString>
#include <functional>
#include <optional>

class QFile;

class StagedFile {
public:
    // Makes the new empty staged file beside `target` (a symlink's own target
    // when `target` is one). When none can be made, stagedPath() is empty and
    // errorString() says why.
    explicit StagedFile(const QString& target);
    // Removes the staged file unless commit() put it in place.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const QString& target() const { return m_target; }
    // Where the writer writes; empty when no staged file could be made.
    const QString& stagedPath() const { return m_staged; }

    // Puts the staged file in place of the target when it is complete: not
    // empty, accepted by `complete` (given the file open for reading), and on
    // the disk (fsync). False, with errorString() set and the target left as
    // it was, otherwise. A file left short by its writer (which may not say
    // why) is tried for more room, and the system's refusal is the reason:
    // "No space left on device" on a full disk.
    bool commit(const std::function<bool(QFile& written)>& complete = {});
    // As commit(), but only where no file of the target's name exists, not even
    // one that appeared while the staged file was written: that one is kept,
    // and targetExists() is then true.
    bool commitNew(const std::function<bool(QFile& written)>& complete = {});
    bool targetExists() const { return m_targetExists; }
    // Why the staged file could not be made or put in place.
    const QString& errorString() const { return m_error; }
    // Why a writer that gave up left the staged file short, asked of the
    // system (as commit() asks it); nothing when there is room now.
    std::optional<QString> whyShort() const;

private:
    QString m_target;
    QString m_staged;
    QString m_error;
    bool m_committed = false;
    bool m_targetExists = false;

    bool put(const std::function<bool(QFile& written)>& complete, bool replace);
};
