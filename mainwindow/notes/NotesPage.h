#pragma once
// The Notes page: the notes tool bar and the rich-text box bound to MEMO of
// the current dive. The note is handed to the bound row only when the diver
// changed it (the browser asks for it before every store).

#include "notes/NotesPresenter.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class PrinterManager;
class QTextEdit;
class QToolBar;

class NotesPage : public QObject {
public:
    // Builds tlbNotes and txtNotes in `frame`.
    NotesPage(QWidget* frame, DiveRowCursor& cursor);

    // Shows the note of the current row.
    void fillNotesPage();
    // Hands an edited note to the bound row; nothing when it is unchanged.
    void collectEdits();
    // The tool bar's buttons by key.
    void tlbNotes_ButtonClick(const QString& key);

    QTextEdit* editor() const { return m_text; }
    QToolBar* toolBar() const { return m_bar; }
    QAction* button(const QString& key) const { return m_buttons.value(key); }
    const NotesPresenter& presenter() const { return m_presenter; }

    // The common dialogs; replaced by tests. nullopt when cancelled.
    std::function<std::optional<QFont>(const QFont& current)> chooseFont;
    std::function<std::optional<QColor>(const QColor& current)> chooseColor;
    // Runs the note's print job on the program's one print path, as the
    // profile toolbars' Print does: the printer chosen in the print dialog
    // (a PDF file asked for, with ".pdf" added before an existing one is
    // asked about), a fresh printer for the job, a PDF put in place only
    // complete, a failure told with the file and the reason. Replaced by tests.
    std::function<void(PrinterManager& job)> printJob;

    // The face and size a run without its own stands for.
    static QFont defaultFont();

private:
    void printNote();

    NotesPresenter m_presenter;
    QToolBar* m_bar = nullptr;
    QTextEdit* m_text = nullptr;
    QHash<QString, QAction*> m_buttons;
};
