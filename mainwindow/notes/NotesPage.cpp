#include "notes/NotesPage.h"

#include "engine/PrinterManager.h"
#include "gui/page/QPainterPageDevice.h"
#include "gui/platform/ColorAndFontChoosers.h"
#include "gui/platform/FormControls.h"
#include "gui/windows/PrintCommand.h"
#include "notes/NoteDocumentMapping.h"
#include "platform/Twips.h"

#include <QAction>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <memory>

namespace {
struct ButtonSpec {
    const char* key;
    int toolTip;
    const char* glyph;  // drawn on the button
};
const ButtonSpec kButtons[]{
    {"RTF_BOLD", 1510, "B"}, {"RTF_ITALIC", 1511, "I"}, {"RTF_UNDERLINE", 1512, "U"},
    {"RTF_LEFT", 1513, "L"}, {"RTF_CENTER", 1514, "C"}, {"RTF_RIGHT", 1515, "R"},
    {"RTF_FONT", 1516, "F"}, {"RTF_COLOR", 1517, "A"},  {"RTF_PRINT", 1518, "P"},
};

// A small button face: the glyph, formatted as the button does; the
// alignment buttons draw lines, colour a bar under the letter.
QIcon buttonIcon(const QString& key, const QString& glyph) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("RTF_LEFT") || key == QLatin1String("RTF_CENTER") || key == QLatin1String("RTF_RIGHT")) {
        p.setPen(QPen(Qt::black, 1));
        const int widths[]{12, 8, 12, 6};
        for (int i = 0; i < 4; ++i) {
            const int w = widths[i];
            const int x = key == QLatin1String("RTF_LEFT") ? 2 : key == QLatin1String("RTF_RIGHT") ? 14 - w : 8 - w / 2;
            p.drawLine(x, 3 + i * 3, x + w, 3 + i * 3);
        }
        return QIcon(pm);
    }
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(13);
    f.setBold(key == QLatin1String("RTF_BOLD"));
    f.setItalic(key == QLatin1String("RTF_ITALIC"));
    f.setUnderline(key == QLatin1String("RTF_UNDERLINE"));
    p.setFont(f);
    p.setPen(Qt::black);
    if (key == QLatin1String("RTF_PRINT")) {
        p.drawRect(2, 6, 12, 6);
        p.fillRect(4, 2, 8, 4, Qt::white);
        p.drawRect(4, 2, 8, 4);
        p.fillRect(4, 10, 8, 5, Qt::white);
        p.drawRect(4, 10, 8, 5);
        return QIcon(pm);
    }
    p.drawText(QRect(0, 0, 16, key == QLatin1String("RTF_COLOR") ? 13 : 16), Qt::AlignCenter, glyph);
    if (key == QLatin1String("RTF_COLOR")) p.fillRect(2, 13, 12, 3, Qt::red);
    return QIcon(pm);
}

// The note's editor: pasted or dropped text goes in as plain text, a long
// paragraph in chunks (so a pasted page of link text is laid out a chunk at a
// time), and what is copied joins the chunks of a paragraph again.
class NoteEditor final : public QTextEdit {
public:
    explicit NoteEditor(QWidget* parent) : QTextEdit(parent) {}

protected:
    void insertFromMimeData(const QMimeData* source) override {
        if (isReadOnly() || !source || !source->hasText()) return;
        QTextCursor c = textCursor();
        noteDocument::insertPlainText(c, source->text());
        setTextCursor(c);
        ensureCursorVisible();
    }
    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        data->setText(noteDocument::selectedText(textCursor()));
        // Formatted, for programs that take it (there a long paragraph's chunks are paragraphs).
        data->setHtml(QTextDocumentFragment(textCursor()).toHtml());
        return data;
    }
};
}  // namespace

QFont NotesPage::defaultFont() { return formControls::font(QStringLiteral("Tahoma"), 8); }

NotesPage::NotesPage(QWidget* frame, DiveRowCursor& cursor) : QObject(frame), m_presenter(cursor) {
    m_bar = new QToolBar(frame);
    m_bar->setObjectName(QStringLiteral("tlbNotes"));
    m_bar->setIconSize(QSize(16, 16));
    m_bar->move(0, 0);
    for (const ButtonSpec& b : kButtons) {
        const QString key = QLatin1String(b.key);
        QAction* a = m_bar->addAction(buttonIcon(key, QLatin1String(b.glyph)), QString());
        a->setObjectName(key);
        // The number is turned into its text when the window is localized.
        a->setToolTip(QString::number(b.toolTip));
        a->setProperty("Tag", QString::number(b.toolTip));
        connect(a, &QAction::triggered, this, [this, key] { tlbNotes_ButtonClick(key); });
        m_buttons.insert(key, a);
    }
    m_bar->adjustSize();

    m_text = new NoteEditor(frame);
    m_text->setObjectName(QStringLiteral("txtNotes"));
    m_text->setAcceptRichText(false);  // pasted text keeps the note's own formats
    m_text->setFont(defaultFont());    // the editor hands its font to the document
    m_text->document()->setDefaultFont(defaultFont());
    m_text->move(0, m_bar->height() + twips::toPixels(30));

    chooseFont = [this](const QFont& current) { return chooseFontBox(current, m_text); };
    chooseColor = [this](const QColor& current) { return chooseColorBox(current, m_text); };
    printJob = [this](PrinterManager& job) { runUnseenPrintDialog(m_text->window(), &job, false); };
}

void NotesPage::fillNotesPage() {
    // What was typed since the last store is handed over first, so showing
    // the page again never loses it.
    collectEdits();
    const RichTextDocument note = m_presenter.fillNotesPage();
    // Filled before the editor shows it: the editor then lays out a screen at
    // a time and the rest while the window goes on, so a long note never
    // holds the window. The editor's own document, replaced, goes with it.
    auto* document = new QTextDocument(m_text);
    noteDocument::fill(*document, note, defaultFont());
    m_text->setDocument(document);
    m_text->setReadOnly(!m_presenter.editable());
}

void NotesPage::collectEdits() {
    if (!m_text->document()->isModified()) return;
    m_presenter.noteEdited(noteDocument::read(*m_text->document(), defaultFont()));
    m_text->document()->setModified(false);
}

void NotesPage::tlbNotes_ButtonClick(const QString& key) {
    QTextCursor c = m_text->textCursor();
    const QTextCharFormat current = c.charFormat();
    QTextCharFormat change;
    if (key == QLatin1String("RTF_BOLD")) {
        change.setFontWeight(current.fontWeight() >= QFont::DemiBold ? QFont::Normal : QFont::Bold);
    } else if (key == QLatin1String("RTF_ITALIC")) {
        change.setFontItalic(!current.fontItalic());
    } else if (key == QLatin1String("RTF_UNDERLINE")) {
        change.setFontUnderline(!current.fontUnderline());
    } else if (key == QLatin1String("RTF_LEFT")) {
        m_text->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        return;
    } else if (key == QLatin1String("RTF_CENTER")) {
        m_text->setAlignment(Qt::AlignHCenter);
        return;
    } else if (key == QLatin1String("RTF_RIGHT")) {
        m_text->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        return;
    } else if (key == QLatin1String("RTF_FONT")) {
        QFont shown = current.font();
        if (!current.hasProperty(QTextFormat::FontFamilies)) shown.setFamilies({defaultFont().family()});
        if (!current.hasProperty(QTextFormat::FontPointSize)) shown.setPointSizeF(defaultFont().pointSizeF());
        const std::optional<QFont> f = chooseFont ? chooseFont(shown) : std::nullopt;
        if (!f) return;
        // Face, size, then the effects chosen (the colour stays the selection's).
        change.setFontFamilies({f->family()});
        if (f->pointSizeF() > 0) change.setFontPointSize(f->pointSizeF());
        change.setFontWeight(f->bold() ? QFont::Bold : QFont::Normal);
        change.setFontItalic(f->italic());
        change.setFontUnderline(f->underline());
        change.setFontStrikeOut(f->strikeOut());
    } else if (key == QLatin1String("RTF_COLOR")) {
        const std::optional<QColor> col = chooseColor ? chooseColor(current.foreground().color()) : std::nullopt;
        if (!col) return;
        change.setForeground(*col);
    } else if (key == QLatin1String("RTF_PRINT")) {
        printNote();
        return;
    } else {
        return;
    }
    m_text->mergeCurrentCharFormat(change);
}

void NotesPage::printNote() {
    // The selection, or the whole note when nothing is selected.
    const QTextCursor c = m_text->textCursor();
    std::unique_ptr<QTextDocument> note;
    if (c.hasSelection()) {
        note = std::make_unique<QTextDocument>();
        QTextCursor(note.get()).insertFragment(c.selection());
    } else {
        note.reset(m_text->document()->clone());
    }
    note->setDefaultFont(defaultFont());
    PrinterManager job;
    job.documentPages = [&note](PageDevice& device) {
        if (auto* painted = dynamic_cast<QPainterPageDevice*>(&device)) painted->printDocument(*note);
    };
    if (printJob) printJob(job);
}
