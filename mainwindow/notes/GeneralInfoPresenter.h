#pragma once
// What the General Info page shows and stores, without widgets. The text
// fields are bound to the current dive row: what the diver types becomes a
// pending edit of that row, stored with the row. The three choice lists store
// their position at once, and show only what is stored. The site picture is
// the chosen file's bytes, a pending edit of PICTURE like a typed field.
//
// Filling the page only reads: showing a dive never writes its row.

#include "platform/FileDialogService.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class BrowserPresenter;
class DiveRowCursor;

class GeneralInfoPresenter {
public:
    struct TextField {
        const char* control;
        const char* label;
        int caption;
        const char* column;
    };
    struct ChoiceList {
        const char* control;
        const char* label;
        int caption;
        const char* column;
        int firstText;  // a position's text is firstText + position
        int count;
    };
    // The bound text fields in the page's order.
    static const std::array<TextField, 8>& textFields();
    // The most characters a field takes: what its column holds, or what it
    // shows when an older logbook holds more (shown whole, not cut).
    static int maxLength(const QString& column, const QString& shown = QString());
    // The lists, in the order the page is filled.
    static const std::array<ChoiceList, 3>& choiceLists();

    struct Page {
        bool hasRow = false;
        QHash<QString, QString> texts;  // by column
        QHash<QString, int> choices;    // by column; -1 none
        QString airTemperatureUnit;
        QByteArray picture;  // as stored; empty when none
    };

    // The page shows the browser's bound row; a list choice that finds its
    // dive deleted is told through the browser, which rebuilds its tree.
    explicit GeneralInfoPresenter(BrowserPresenter& browser);

    // Reads the page of the current row (nothing is written) and remembers
    // the choices it shows.
    Page fillGeneralInfoPage();
    // The diver typed into a bound field.
    void fieldEdited(const QString& column, const QString& text);
    // A list's click: stores the position (-1 none) at once and returns the
    // position the list shows now. When the write fails the diver is told why
    // (text 3031 only for a value refused for its length) and the list shows
    // again the choice shown before; when another program deleted the dive
    // the diver is told, the tree is rebuilt without it, and the list shows
    // no choice (-1). Without a current row nothing is stored (-1).
    int listClick(const QString& column, int position);

    // What a file's bytes are as a site picture; told by the window, which
    // decodes pictures.
    enum class PictureKind { Picture, TooLarge, NotAPicture };
    // The picture's double click. `inspect` tells what bytes are. Cancelled:
    // nothing; Invalid: text 3006 (no picture) or 3051 (too large, with the
    // limits), the old picture kept; Loaded: `loaded` holds the file's bytes,
    // now pending.
    enum class PictureChoice { Cancelled, Loaded, Invalid };
    PictureChoice pictureLocation_DblClick(const std::function<PictureKind(const QByteArray&)>& inspect,
                                           QByteArray* loaded);
    static FileDialogRequest pictureDialog();
    // The pop-up's Delete Image: the picture becomes none with the next store.
    void mnuPopupDeleteImage_Click();

    // The picture inside stored bytes: the bytes themselves, or, for a picture
    // wrapped in a header of an older encoding, the part from the first
    // bitmap, GIF, JPEG or PNG signature on.
    static QByteArray imageData(const QByteArray& stored);

    // The largest site picture: 16 MB of file, kept in the logbook with the
    // dive; 32 million pixels, which take 128 MB to show (4 bytes a pixel), the
    // most the program decodes for a picture of 150 x 113 pixels on screen.
    static constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;
    static constexpr qint64 kMaxPicturePixels = 32'000'000;
    // Text 3051 with the two limits, in the current language.
    static QString tooLargeText();

private:
    BrowserPresenter& m_browser;
    DiveRowCursor& m_cursor;
    // The choices the page shows, by column, and the dive they belong to.
    std::optional<int32_t> m_shownDive;
    QHash<QString, int> m_shownChoices;
};
