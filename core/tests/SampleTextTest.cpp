/*
 * Checks how a dive's samples are packed into fixed-width digit text and unpacked again. A field
 * takes four characters; a sample has four fields in the ordinary layout and five in the Air one,
 * while a free-dive session holds three fields per free dive and expands into many samples. The
 * layout is not marked in the text: the configured code and the dive mode choose it, so a dive
 * needs its mode before it is read. Most tests read through one helper and compare plain value
 * copies.
 */
#include "model/Dive.h"
#include "model/ModelCodes.h"
#include "model/SampleText.h"
#include "platform/AppError.h"
#include "platform/TestEnvironment.h"

#include <gtest/gtest.h>

using sampleText::FieldRule;
using sampleText::Layout;

namespace {
// Joins one literal per sample, so that the group boundaries stay visible in the tests.
QString joined(std::initializer_list<const char*> fields) {
    QString s;
    for (const char* f : fields) s += QString::fromLatin1(f);
    return s;
}

struct Sample {
    float depth;
    int vRis, decoStop, deco, misc;
};

// Samples are numbered from 1. The dive gives depth as a tenth of the stored number, so it is
// multiplied back: field 0123 reads as 12.3 and is compared as 123.
std::vector<Sample> samplesOf(const Dive& d) {
    std::vector<Sample> out;
    for (int16_t i = 1; i <= d.getSamplesCount(); ++i)
        out.push_back({d.getSampleDepth(i) * 10, d.getSampleVRis(i), d.getSampleDecoStop(i), d.getSampleDeco(i),
                       d.getSampleMisc(i)});
    return out;
}

// Reads `text` as a row of the given mode under the configured code.
Dive read(const QString& text, int32_t configured, int32_t diveMode = 0) {
    Dive d;
    // The mode goes in first: the reader takes it from the dive to choose the layout.
    d.setDiveMode(diveMode);
    sampleText::readInto(d, text, configured);
    return d;
}
}  // namespace

TEST(SampleText, Fields) {
    struct Case {
        double value;
        const char* text;
    };
    // Halves round to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. Inside the range
    // both rules write the same text.
    for (const Case c : {Case{0, "0000"},
                         {37, "0037"},
                         {1234, "1234"},
                         {9999, "9999"},
                         {12.5, "0012"},
                         {13.5, "0014"},
                         {122.99999, "0123"}})
        for (const auto& rule : {FieldRule::holdToField(), FieldRule::overflowError(QStringLiteral("Writer"))})
            EXPECT_EQ(sampleText::field(c.value, rule), QString::fromLatin1(c.text)) << c.value;
}

TEST(SampleText, ValuesOutsideTheFieldFollowTheWritersRule) {
    // A negative or five-digit value would shift every following field: held
    // to the field for one writer, an overflow error for another.
    struct Case {
        double value;
        const char* held;
    };
    // The limit applies after rounding: 9999.5 rounds to 10000, which needs five digits, and -0.6
    // rounds to -1. Not-a-number is held to 0 and infinity to 9999.
    for (const Case c : {Case{-1, "0000"},
                         {-0.6, "0000"},
                         {9999.5, "9999"},
                         {10000, "9999"},
                         {123456, "9999"},
                         {std::numeric_limits<double>::quiet_NaN(), "0000"},
                         {std::numeric_limits<double>::infinity(), "9999"}}) {
        EXPECT_EQ(sampleText::field(c.value, FieldRule::holdToField()), QString::fromLatin1(c.held)) << c.value;
        // Starts with a field already in place, so that a partly written value or a lost earlier
        // one would show.
        QString out = QStringLiteral("0001");
        try {
            sampleText::appendField(out, c.value, FieldRule::overflowError(QStringLiteral("Writer")));
            ADD_FAILURE() << c.value << " was written";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::Overflow);
            EXPECT_EQ(e.source(), QStringLiteral("Writer"));
        }
        EXPECT_EQ(out, QStringLiteral("0001")) << "nothing of the value is written";
    }
}

TEST(SampleText, WriteAndReadEachLayout) {
    TestEnvironment env;
    Dive d;
    d.addSample(0, 0, 0, 0, 12);
    d.addSample(9999, 5, 3, 1, 9999);
    d.addSample(123, 2, 0, 1, 0);
    d.addSample(-7, -1, 20000, 4, -3);  // held to the field: 0, 0, 9999, 4, 0

    const QString ordinary = sampleText::encodeSamples(d, Layout::Ordinary, FieldRule::holdToField());
    // The fifth values 12 and 9999 are absent: four fields of four digits make 16 characters a
    // sample.
    EXPECT_EQ(ordinary, joined({"0000000000000000", "9999000500030001", "0123000200000001", "0000000099990004"}));
    const auto back = samplesOf(read(ordinary, dcKavo));
    ASSERT_EQ(back.size(), 4u);
    EXPECT_FLOAT_EQ(back[2].depth, 123);
    EXPECT_EQ(back[3].decoStop, 9999);
    EXPECT_EQ(back[0].misc, 0) << "the ordinary layout has no misc";

    const QString air = sampleText::encodeSamples(d, Layout::Air, FieldRule::holdToField());
    // Four samples of five fields make 4 x 20 = 80 characters.
    EXPECT_EQ(air.size(), 80);
    EXPECT_EQ(air.left(20), QStringLiteral("00000000000000000012"));
    const Dive airDive = read(air, dcSelkorAir);
    EXPECT_EQ(airDive.getSamplesCount(), 4);
    EXPECT_EQ(airDive.getSampleMisc(2), 9999);
    // Reading also keeps the source text in the dive unchanged.
    EXPECT_EQ(airDive.SAMPLES(), air);
}

TEST(SampleText, IncompleteLastGroupIsIgnored) {
    TestEnvironment env;
    EXPECT_FALSE(read(QString(), dcKavo).hasSamples());
    // 16 + 16 + 1 characters: two whole groups, and the last 7 is dropped without an error.
    const Dive d = read(joined({"0010000100000000", "0020000200000000", "7"}), dcKavo);
    EXPECT_EQ(d.getSamplesCount(), 2);
    // Fifteen characters are one short of a group, so even the first sample is missing.
    EXPECT_EQ(read(QStringLiteral("001000010000000"), dcKavo).getSamplesCount(), 0);
}

TEST(SampleText, ReaderFollowsTheConfiguredCode) {
    TestEnvironment env;
    // An Air dive (20 characters a sample) read under code 1 is cut into 16-character groups.
    const QString air = joined({"00100001000000000005", "00200001000000000006"});
    const Dive d = read(air, dcKavo);
    // 40 characters hold two groups of 16, and the 8 left over are dropped. The Air reading also
    // gives two samples, so the count alone would not show which layout was used.
    ASSERT_EQ(d.getSamplesCount(), 2);
    EXPECT_FLOAT_EQ(d.getSampleDepth(2), 0.5f);  // the second group starts inside the first sample's misc
    // The second group reads 0005 0020 0001 0000: what should be the next sample's depth, 20,
    // lands in the second field.
    EXPECT_EQ(d.getSampleVRis(2), 20);
    EXPECT_EQ(read(air, dcLORVEK).getSamplesCount(), 2);
    // Dive mode 2 is a free-dive session only under codes 32 and 128.
    EXPECT_EQ(sampleText::layoutFor(dcTARSEL, 2), Layout::FreeDiveSession);
    EXPECT_EQ(sampleText::layoutFor(dcTarselBrevan, 2), Layout::FreeDiveSession);
    EXPECT_EQ(sampleText::layoutFor(dcKavo, 2), Layout::Ordinary);
    EXPECT_EQ(sampleText::layoutFor(dcTARSEL, 3), Layout::Ordinary);
    // The Air layout depends on the code alone; mode 2 does not change it.
    EXPECT_EQ(sampleText::layoutFor(dcSelkorAir, 2), Layout::Air);
}

TEST(SampleText, FieldThatIsNotANumberIsATypeMismatch) {
    TestEnvironment env;
    // The bad field is the first, the second, the last and again the first. A single point or sign
    // may belong to a number, but two points or two signs do not make one.
    for (const char* bad : {"00a0000000000000", "0010-+0100000000", "001000010000000x", "0.1.000000000000"}) {
        Dive d;
        try {
            sampleText::readInto(d, QString::fromLatin1(bad), dcKavo);
            ADD_FAILURE() << bad;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch) << bad;
        }
    }
    // Blanks and a sign, as texts written elsewhere may hold, still read as numbers.
    const Dive d = read(QStringLiteral(" 12 -001+002 003"), dcKavo);
    // The fields are cut by position before they are converted: " 12 ", "-001", "+002" and " 003".
    // Blanks on either side are ignored, so the first gives 12, a depth of 1.2.
    EXPECT_FLOAT_EQ(d.getSampleDepth(1), 1.2f);
    EXPECT_EQ(d.getSampleVRis(1), -1);
}

TEST(SampleText, OlderForm) {
    TestEnvironment env;
    Dive d;
    // The older form has three digits a field, so 12 characters make a sample: 123, 004, 005, 006.
    // The four characters after them are too few for another and are dropped.
    sampleText::decodeOlderForm(d, QStringLiteral("123004005006"
                                                  "0010"));
    ASSERT_EQ(d.getSamplesCount(), 1);
    // Encoding widens the same numbers to four digits a field.
    EXPECT_EQ(sampleText::encodeSamples(d, Layout::Ordinary, FieldRule::holdToField()),
              QStringLiteral("0123000400050006"));
}

TEST(FreeDiveSession, WithoutProfileCode32) {
    TestEnvironment env;
    // The fields are maximum depth 125, 40 seconds of dive and 60 seconds of surface before it. At
    // one sample every four seconds that gives 60 / 4 = 15 surface samples, then 40 / 4 = 10 dive
    // samples.
    const Dive d = read(QStringLiteral("012500400060"), dcTARSEL, 2);
    const auto s = samplesOf(d);
    ASSERT_EQ(s.size(), 25u);
    for (int k = 0; k < 15; ++k) {
        EXPECT_FLOAT_EQ(s[k].depth, 0);
        // The surface counter starts at 4 and ends at 60. The dive that follows starts again at 0
        // and ends at 36.
        EXPECT_EQ(s[k].decoStop, 4 + 4 * k);
        EXPECT_EQ(s[k].vRis, 0);
        EXPECT_EQ(s[k].deco, 0);
    }
    for (int k = 0; k < 10; ++k) {
        EXPECT_FLOAT_EQ(s[15 + k].depth, 125);
        EXPECT_EQ(s[15 + k].decoStop, 4 * k);
    }
    EXPECT_EQ(d.SAMPLES(), QStringLiteral("012500400060"));
}

TEST(FreeDiveSession, Code128SurfaceEverySecondDiveEveryFour) {
    TestEnvironment env;
    // Two free dives; the second without a surface interval restarts its counter at 4.
    const auto s = samplesOf(read(QStringLiteral("010000080003"
                                                 "020000080000"),
                                  dcTarselBrevan, 2));
    // Three surface seconds give three samples, and each dive of 8 seconds gives 8 / 4 = 2. The
    // second dive adds no surface samples.
    ASSERT_EQ(s.size(), 3u + 2u + 2u);
    // The counter still moves by 4 a sample, though these samples are one second apart: the third
    // holds 12, not 3.
    EXPECT_EQ(s[2].decoStop, 12);
    EXPECT_EQ(s[3].decoStop, 0);
    // Here vRis numbers the free dives of the session from 0, so the second dive has 1.
    EXPECT_EQ(s[5].vRis, 1);
    EXPECT_EQ(s[5].decoStop, 4);
    EXPECT_EQ(s[6].decoStop, 8);
    EXPECT_EQ(s[6].deco, 0) << "without a profile the previous maximum is 0";
}

TEST(FreeDiveSession, WithProfile) {
    TestEnvironment env;
    // The profile between the asterisks is 10, 20, 0, 30, 0, where a zero ends a free dive. Each
    // session group after it gives 4 seconds of surface, one sample under this code.
    const QString text = QStringLiteral("*00100020000000300000*") + "005000000004" + "004000000004";
    const Dive d = read(text, dcTARSEL, 2);
    const auto s = samplesOf(d);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_FLOAT_EQ(s[0].depth, 0);  // surface before the first
    EXPECT_FLOAT_EQ(s[1].depth, 10);
    EXPECT_FLOAT_EQ(s[2].depth, 20);
    EXPECT_EQ(s[1].decoStop, 0);
    EXPECT_FLOAT_EQ(s[3].depth, 0);  // surface before the second
    // deco carries the deepest profile point of the dive before, 20, and not the 50 of its session
    // group.
    EXPECT_EQ(s[3].deco, 20);
    EXPECT_FLOAT_EQ(s[4].depth, 30);
    EXPECT_EQ(s[4].decoStop, 0);
    EXPECT_EQ(d.SAMPLES(), QStringLiteral("005000000004004000000004")) << "the session part after the profile";

    // Without surface intervals the counters start at 4; the last point is no sample.
    const auto t =
        samplesOf(read(QStringLiteral("*00100020000000300000*") + "005000000000" + "004000000000", dcTARSEL, 2));
    // No surface samples are added, so the three points 10, 20 and 30 are what remains.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_FLOAT_EQ(t[2].depth, 30);
    EXPECT_EQ(t[2].vRis, 1);
    EXPECT_EQ(t[2].deco, 20);
    // The counter restarts for the second dive; running on from the first it would have reached
    // 12.
    EXPECT_EQ(t[2].decoStop, 4);
}

TEST(FreeDiveSession, ProfileWithoutSecondAsteriskGivesNoSamples) {
    TestEnvironment env;
    // Without the closing mark there is no telling where the session part begins, so neither
    // samples nor text are kept.
    const Dive d = read(QStringLiteral("*0010002000000030"), dcTARSEL, 2);
    EXPECT_FALSE(d.hasSamples());
    EXPECT_TRUE(d.SAMPLES().isEmpty());
    EXPECT_FALSE(read(QStringLiteral("*"), dcTARSEL, 2).hasSamples());
    // An empty profile with no session after it is accepted and gives nothing.
    EXPECT_FALSE(read(QStringLiteral("**"), dcTARSEL, 2).hasSamples());
}

TEST(FreeDiveSession, LongSurfaceHoldsTheCounterAndTheDiveStaysAddressable) {
    TestEnvironment env;
    // 9999 s of surface at one sample a second: the counter would pass 32767.
    const Dive d = read(QStringLiteral("001000089999"
                                       "001000089999"
                                       "001000089999"
                                       "001000089999"),
                        dcTarselBrevan, 2);
    // Each group asks for 9999 surface samples and 2 dive samples, 40004 in total. Sample numbers
    // are 16-bit, so the dive stops growing at its limit, without an error.
    EXPECT_EQ(d.getSamplesCount(), Dive::MAX_SAMPLES);
    // 8190 x 4 = 32760 still fits 16 bits. Sample 9000 would need 36000 and is held at 32767
    // instead of wrapping to a negative number.
    EXPECT_EQ(d.getSampleDecoStop(8190), 32760);
    EXPECT_EQ(d.getSampleDecoStop(9000), 32767);
}

TEST(FreeDiveSession, WriterAndReaderAgree) {
    TestEnvironment env;
    diveFreeInfo session;
    session.addFreeDive(125, 40, 0, 0, 1);
    // 15 seconds and 1 minute are written as 75 seconds, and the 2 minutes of surface as 0120.
    session.addFreeDive(200, 15, 1, 0, 2);
    EXPECT_EQ(sampleText::encodeFreeDiveSession(session, FieldRule::holdToField()),
              QStringLiteral("012500400060020000750120"));
    // Once there is a profile it goes in front of the session part, between asterisks, since the
    // reader looks for the mark at the start.
    session.addProfileFree({10, 0, 20, 0});
    EXPECT_TRUE(sampleText::encodeFreeDiveSession(session, FieldRule::holdToField())
                    .startsWith(QStringLiteral("*0010000000200000*0125")));
}

TEST(SampleText, StoredBytesReadAsTheTextForEveryCharacterOfAGroup) {
    TestEnvironment env;
    // The loader reads a stored text's bytes several fields at a time; any
    // character that is not a digit, wherever it stands in a group, sends
    // the group the text's way, and plain digits give the text's values.
    struct Form {
        const char* what;
        int32_t code;
        QString group;
    };
    const Form forms[]{{"ordinary", dcKavo, QStringLiteral("9081726354453627")},
                       {"with a fifth value", dcLORVEK, QStringLiteral("09876543210999900001")}};
    // The slash and the colon are the neighbours of 0 and 9 in ASCII, where a digit test that is
    // off by one would fail. The last entry is one character but two bytes, so byte positions no
    // longer match character positions after it.
    const char* others[]{" ", "+", "-", ".", "/", ":", "a", "\xc3\xa9"};
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        std::vector<QString> texts{form.group + form.group, QString(form.group).fill(u'9'),
                                   QString(form.group).fill(u'0')};
        // A clean group follows the changed one, so the bytes way must also find the right place
        // to go on after its detour.
        for (qsizetype at = 0; at < form.group.size(); ++at)
            for (const char* other : others)
                texts.push_back(QString(form.group).replace(at, 1, QString::fromUtf8(other)) + form.group);
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            Dive fromText, fromBytes;
            int32_t textError = 0, bytesError = 0;
            try {
                sampleText::readInto(fromText, text, form.code);
            } catch (const AppError& e) {
                textError = e.number();
            }
            try {
                sampleText::decodeInto(fromBytes, text.toUtf8(), form.code);
            } catch (const AppError& e) {
                bytesError = e.number();
            }
            // Zero means no error, so this also catches one way accepting what the other refuses.
            // The samples are compared even after an error, as those read before the bad field
            // stay in the dive.
            ASSERT_EQ(bytesError, textError);
            const std::vector<Sample> a = samplesOf(fromText), b = samplesOf(fromBytes);
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); ++i) {
                // Exact equality, without a tolerance: both ways have to arrive at the same float.
                EXPECT_EQ(b[i].depth, a[i].depth) << "sample " << i;
                EXPECT_EQ(b[i].vRis, a[i].vRis) << "sample " << i;
                EXPECT_EQ(b[i].decoStop, a[i].decoStop) << "sample " << i;
                EXPECT_EQ(b[i].deco, a[i].deco) << "sample " << i;
                EXPECT_EQ(b[i].misc, a[i].misc) << "sample " << i;
            }
        }
    }
    // Plain digits read as the numbers they are, each field on its own.
    Dive d;
    // The fields are 0987, 6543, 2109, 9990 and 0001. The digits run on across the field
    // boundaries, so a cut in the wrong place would change the values.
    sampleText::decodeInto(d, QByteArrayView("09876543210999900001"), dcLORVEK);
    ASSERT_EQ(d.getSamplesCount(), 1);
    EXPECT_FLOAT_EQ(d.getSampleDepth(1), 98.7f);
    EXPECT_EQ(d.getSampleVRis(1), 6543);
    EXPECT_EQ(d.getSampleDecoStop(1), 2109);
    EXPECT_EQ(d.getSampleDeco(1), 9990);
    EXPECT_EQ(d.getSampleMisc(1), 1);
}
