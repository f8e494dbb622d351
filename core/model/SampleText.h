#pragma once
// The sample text: how a dive's samples are stored in column SAMPLE of table
// DIVE. Every value is a field of exactly four decimal digits, zero-padded, with
// no separators, so a field holds a whole number from 0 to 9999.
//
// Layouts:
//   ordinary  16 characters a sample: depth (tenths of a metre), vRis, decoStop, deco
//   Air       20 characters a sample: the same and misc (tank data), codes 8 and 16
//   free-dive session (codes 32 and 128, dive mode 2): an optional profile
//             "*" + points + "*", then 12 characters a free dive: maximum depth
//             (tenths of a metre), dive time and surface time (seconds)
//   older     12 characters a sample, fields of three digits (schema 2.0 only)
// An incomplete last group is ignored. The reader picks the layout by the
// configured model code and the dive's mode, never by the logbook's code.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <utility>

class Dive;
class diveFreeInfo;

namespace sampleText {

inline constexpr int FIELD_LENGTH = 4;
inline constexpr int ORDINARY_GROUP = 16;
inline constexpr int AIR_GROUP = 20;
inline constexpr int FREE_DIVE_GROUP = 12;
inline constexpr int OLDER_GROUP = 12;
inline constexpr int OLDER_FIELD_LENGTH = 3;
inline constexpr int FIELD_MAX = 9999;

enum class Layout { Ordinary, Air, FreeDiveSession };

// The layout a reader uses for a row of the given dive mode under the
// configured model code.
Layout layoutFor(int32_t configuredCode, int32_t diveMode);

// What a writer does with a value that a field cannot hold: below 0 or above
// 9999 once rounded, or not a number. Writing it anyway would shift every
// following field for the reader, so each writer names its rule.
class FieldRule {
public:
    // Held to the field: 0 below, 9999 above, not-a-number as 0. The planner's
    // save and the schema upgrade write so.
    static FieldRule holdToField() { return FieldRule(true, QString()); }
    // An overflow error (6) from `source`, which the download's error path
    // reports and so stores no dive of that download.
    static FieldRule overflowError(const QString& source) { return FieldRule(false, source); }

    bool holds() const { return m_holds; }
    const QString& source() const { return m_source; }

private:
    FieldRule(bool holds, QString source) : m_holds(holds), m_source(std::move(source)) {}
    bool m_holds;
    QString m_source;
};

// One field: the value rounded to a whole number (halves to even) as four
// zero-padded digits, or the rule's answer when four digits cannot hold it.
QString field(double value, const FieldRule& rule);
void appendField(QString& out, double value, const FieldRule& rule);

// The text of all samples of a dive in the ordinary or Air layout.
QString encodeSamples(const Dive& dive, Layout layout, const FieldRule& rule);
// The text of a free-dive session: the profile (when stored; its points are
// always held to the field) and one group per free dive.
QString encodeFreeDiveSession(const diveFreeInfo& session, const FieldRule& rule);

// Brings one text of schema 2.0 (12 characters a sample, fields of three
// digits) into the ordinary layout, as decodeOlderForm and encodeSamples would,
// into `current`. Unchanged: the text gives no sample and stays as it is.
// Unreadable: a field that is not a number; the text must stay as it is.
enum class OlderRewrite { Rewritten, Unchanged, Unreadable };
OlderRewrite rewriteOlderForm(QByteArrayView older, QByteArray& current);

// Adds one sample per whole group of `text` to `dive`. A field that is not a
// number is a type mismatch (13); the dive may then hold the samples before it.
// Samples beyond the 32767 a dive can address are not added.
void decodeSamples(Dive& dive, QStringView text, Layout layout);
// Decodes a free-dive session into samples; `oneSecondSamples` is true for
// code 128 (one sample a second), false for code 32 (one every 4 seconds).
// Returns the session part of the text (what follows the profile).
QString decodeFreeDiveSession(Dive& dive, QStringView text, bool oneSecondSamples);
// The older 12-character form of schema 2.0.
void decodeOlderForm(Dive& dive, QStringView text);

// Reads the whole text of a row: sets Dive.SAMPLES and adds the samples by the
// layout for the configured code and the dive's mode (already set on `dive`).
void readInto(Dive& dive, const QString& text, int32_t configuredCode);
// The same for the text as the database gives it (UTF-8).
void readInto(Dive& dive, const QByteArray& utf8, int32_t configuredCode);
// Adds the samples of a row's text (UTF-8) exactly as readInto does, but the
// dive keeps no copy of the text: what the loader does, since nothing reads a
// loaded dive's raw text and it would double the memory of its samples.
void decodeInto(Dive& dive, QByteArrayView utf8, int32_t configuredCode);

// The value of one field of decimal digits (blanks around it and a sign are
// accepted, as stored texts from elsewhere may have them); anything else is a
// type mismatch (13).
double fieldValue(QStringView field);

}  // namespace sampleText
