/*
 * Holds the two paths and runs the import through a hook, leaving one flag as the outcome. load()
 * has to come before ok(), since it fills both paths.
 */
#include "store/ImportDbPresenter.h"

#include "model/Settings.h"
#include "platform/MessageService.h"
#include "texts/Texts.h"

void ImportDbPresenter::load() {
    m_source = DefaultSource;
    m_target = Settings::instance().databaseName();
}

void ImportDbPresenter::sourceChosen(const std::optional<QString>& path) {
    // A cancelled or empty choice keeps the earlier source.
    if (path && !path->isEmpty()) m_source = *path;
}

void ImportDbPresenter::ok() {
    if (!m_importer) {
        msgBox(NotAvailable, MsgStyle::OkOnly | MsgStyle::Information, getString(1004));
        m_hadImported = false;
        return;
    }
    try {
        m_hadImported = m_importer(m_source, m_target);
    } catch (...) {
        // A failed import has imported nothing the main window should show.
        m_hadImported = false;
    }
}
