// Random texts through the sample-text reader: it either decodes them or
// reports a type mismatch or overflow, never anything worse (the sanitizers
// watch every read). Valid texts written by the writer read back unchanged.

#include "model/Dive.h"
#include "model/ModelCodes.h"
#include "model/SampleText.h"
#include "platform/AppError.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>
#include <random>

namespace {
// Zeros, nines and asterisks are repeated in the alphabet so that they come up more often: numbers
// at the edge of a field and profile marks are then likelier than with an even choice.
QString randomText(std::mt19937& rng) {
    static const char16_t alphabet[] = u"0123456789000000000099*** +-.eE\u00e9\u20ac\U0001F600xA";
    // Leaves out the closing zero. The emoji takes two elements of the array, so a pick can also
    // yield half of a surrogate pair, which no valid text contains.
    const size_t letters = sizeof(alphabet) / sizeof(alphabet[0]) - 1;
    std::uniform_int_distribution<int> length(0, 260);
    std::uniform_int_distribution<size_t> pick(0, letters - 1);
    QString s;
    const int n = length(rng);
    for (int k = 0; k < n; ++k) s += QChar(alphabet[pick(rng)]);
    return s;
}
}  // namespace

TEST(SampleTextFuzz, RandomTextsNeverBreakTheReader) {
    TestEnvironment env;
    std::mt19937 rng(20240611);
    // With dive mode 2 the last two codes select the free-dive session layout, so the two modes
    // below reach that reader as well as the sample layouts.
    const int32_t codes[] = {dcKavo, dcLORVEK, dcTARSEL, dcTarselBrevan};
    int decoded = 0, refused = 0;
    for (int round = 0; round < 20000; ++round) {
        const QString text = randomText(rng);
        for (const int32_t code : codes) {
            for (const int32_t mode : {0, 2}) {
                Dive d;
                d.setDiveMode(mode);
                // The loader reads the database's UTF-8 bytes; they must decode as the text does.
                Dive fromBytes;
                fromBytes.setDiveMode(mode);
                // Stays 0 when the read succeeds, so one comparison covers both the outcome and
                // the error number.
                int32_t bytesError = 0;
                try {
                    sampleText::readInto(fromBytes, text.toUtf8(), code);
                } catch (const AppError& e) {
                    bytesError = e.number();
                }
                // The loader's way, which keeps no copy of the text.
                Dive viaLoader;
                viaLoader.setDiveMode(mode);
                int32_t decodeError = 0;
                try {
                    sampleText::decodeInto(viaLoader, text.toUtf8(), code);
                } catch (const AppError& e) {
                    decodeError = e.number();
                }
                // Both ways must fail with the same number or both succeed, and after a failure
                // the samples decoded so far must agree in number too.
                ASSERT_EQ(decodeError, bytesError) << text.toStdString();
                ASSERT_EQ(viaLoader.getSamplesCount(), fromBytes.getSamplesCount()) << text.toStdString();
                ASSERT_TRUE(viaLoader.SAMPLES().isEmpty());
                // The text way comes last because it is compared with the result of the bytes.
                // ASSERT returns from the test rather than throwing, so a failed check in here is
                // not mistaken for a refusal.
                try {
                    sampleText::readInto(d, text, code);
                    ++decoded;
                    ASSERT_EQ(bytesError, 0) << text.toStdString();
                    ASSERT_EQ(fromBytes.getSamplesCount(), d.getSamplesCount()) << text.toStdString();
                    ASSERT_EQ(fromBytes.SAMPLES(), d.SAMPLES());
                    for (int16_t i = 1; i <= d.getSamplesCount(); ++i)
                        ASSERT_EQ(fromBytes.getSampleDecoStop(i), d.getSampleDecoStop(i));
                    ASSERT_LE(d.getSamplesCount(), Dive::MAX_SAMPLES);
                    // The values are thrown away; the reads themselves are the test, as an index
                    // out of bounds would show up here.
                    for (int16_t i = 1; i <= d.getSamplesCount(); ++i) (void)d.getSampleDepth(i);
                } catch (const AppError& e) {
                    ++refused;
                    ASSERT_EQ(bytesError, e.number()) << text.toStdString();
                    ASSERT_TRUE(e.number() == ErrorNumber::TypeMismatch || e.number() == ErrorNumber::Overflow)
                        << e.number() << " for " << text.toStdString();
                }
            }
        }
    }
    // Guards the generator: if nearly all texts were refused, or nearly all accepted, one side of
    // the comparison would go untested unnoticed.
    EXPECT_GT(decoded, 1000);
    EXPECT_GT(refused, 1000);
}

TEST(SampleTextFuzz, WrittenTextsReadBack) {
    TestEnvironment env;
    std::mt19937 rng(7);
    // The values fit four digits, so holding them to the field changes nothing and the texts can
    // match exactly.
    std::uniform_int_distribution<int> value(0, 9999), count(0, 300);
    for (int round = 0; round < 500; ++round) {
        for (const auto layout : {sampleText::Layout::Ordinary, sampleText::Layout::Air}) {
            Dive d;
            const int n = count(rng);
            for (int k = 0; k < n; ++k)
                d.addSample(static_cast<float>(value(rng)), static_cast<int16_t>(value(rng)),
                            static_cast<int16_t>(value(rng)), static_cast<int16_t>(value(rng)), value(rng));
            const QString text = sampleText::encodeSamples(d, layout, sampleText::FieldRule::holdToField());
            Dive back;
            // The layout is not stored in the text, so the code has to name the one it was written
            // in.
            sampleText::readInto(back, text, layout == sampleText::Layout::Air ? dcSelkorAir : dcKavo);
            ASSERT_EQ(back.getSamplesCount(), d.getSamplesCount());
            // Texts are compared rather than samples because the ordinary layout drops the fifth
            // value, which would differ after reading.
            ASSERT_EQ(sampleText::encodeSamples(back, layout, sampleText::FieldRule::holdToField()), text);
        }
    }
}

TEST(SampleTextFuzz, OlderFormRewrittenAsDecodingAndEncodingWould) {
    TestEnvironment env;
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> digit(0, 9), length(0, 200);
    using sampleText::OlderRewrite;
    for (int round = 0; round < 4000; ++round) {
        // Mostly plain digits, as stored texts are; the rest anything at all.
        QString text;
        // Two rounds in three use plain digits, the third a random text.
        if (round % 3 != 0) {
            const int n = length(rng);
            for (int k = 0; k < n; ++k) text += QChar(u'0' + digit(rng));
        } else {
            text = randomText(rng);
        }
        Dive d;
        // The expected result is worked out the long way, by decoding into a dive and encoding it
        // again. A text that yields no sample, such as an empty one, counts as unchanged.
        OlderRewrite expected = OlderRewrite::Unchanged;
        QByteArray expectedText;
        try {
            sampleText::decodeOlderForm(d, text);
            if (d.hasSamples()) {
                expected = OlderRewrite::Rewritten;
                expectedText =
                    sampleText::encodeSamples(d, sampleText::Layout::Ordinary, sampleText::FieldRule::holdToField())
                        .toLatin1();
            }
        } catch (const AppError&) {
            expected = OlderRewrite::Unreadable;
        }
        QByteArray current;
        const QByteArray utf8 = text.toUtf8();
        // The output is compared only for a rewritten text; for the other results nothing is
        // claimed about it.
        ASSERT_EQ(sampleText::rewriteOlderForm(utf8, current), expected) << text.toStdString();
        if (expected == OlderRewrite::Rewritten) {
            ASSERT_EQ(current, expectedText) << text.toStdString();
        }
    }
}
