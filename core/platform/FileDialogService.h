#pragma once
// The common file dialogs go through one service, like the message boxes, so
// code without windows can ask for a file name and tests script the answer.

#include <QString>
#include <optional>

struct FileDialogRequest {
    QString title;
    QString proposed;  // the proposed file name, with its folder
    QString filter;    // "PDF file (*.pdf)"
    // A save dialog asks before an existing file is replaced; false when the
    // caller asks itself, about the name it makes of the answer.
    bool askBeforeReplacing = true;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The file name to save to; nullopt when the user cancels.
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;
    // The existing file to open; nullopt when the user cancels. The filter may
    // be written as pairs "Name (*.ext)|*.ext|..." as well.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) { return saveFileName(request); }

    // The installed service. Without one no dialog can be shown and every
    // request is answered as cancelled.
    static FileDialogService& instance();
    // Installs a service; returns the one it replaces. The caller keeps ownership.
    static FileDialogService* install(FileDialogService* service);
};

// The file name to save to, ending in `suffix` (".pdf"): a name typed without
// it gets it first, and only then is an existing file of that name looked for,
// so it is never replaced without the user's yes (text 3047). A no shows the
// dialog again. nullopt when the user cancels.
std::optional<QString> saveFileNameWithSuffix(FileDialogRequest request, const QString& suffix);
