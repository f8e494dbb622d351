// The printed pages' texts, measured in the faces the program prints with, on
// paper and in the preview, in every language and both unit systems: on the
// data page each label of a block stands inside the block and clear of its
// column rule, each value right of the rule and inside the block, no text
// over another; on the profile page each label of the heading ends before its
// value, and no text of the heading lies over another.
#include "Profile.h"
#include "PrintTestSupport.h"
#include "RecordedTexts.h"
#include "engine/DataPage.h"
#include "engine/ProfilePage.h"
#include "engine/TechnicalInfoBlock.h"
#include "model/DiveInfo.h"

#include <QLineF>
#include <tuple>
#include <gtest/gtest.h>

namespace {

using Kind = RecordingPageDevice::Kind;

// A4 landscape less the printer's margins, in twips.
constexpr double kPageWidth = 16118, kPageHeight = 11186;

struct Resolution {
    const char* what;
    double unitsPerTwip;
};
const Resolution kResolutions[] = {{"paper", 600.0 / 1440}, {"preview", 1.0 / 15}};

std::shared_ptr<diveInfo> notes() {
    auto info = std::make_shared<diveInfo>();
    info->setDiver(QStringLiteral("Anna Rossi"));
    info->setLocation(QStringLiteral("Secca del Papa"));
    info->setPoint(QStringLiteral("43.7102 N, 7.2620 E"));
    info->setInstructor(QStringLiteral("Marco Bianchi"));
    info->setDiveMaster(QStringLiteral("Lena Hoff"));
    info->friends = QStringLiteral("Paul, Ines");
    info->setWeight(QStringLiteral("6 kg"));
    info->setAirTemperature(QStringLiteral("24"));
    info->setWeather(3);
    info->setActivity(7);
    info->setWetsuit(1);
    return info;
}

// The dives whose pages show every label: an air-family dive with its tank
// data, a nitrox dive in decompression, a free-dive session.
struct PagedDive {
    const char* what;
    int32_t configured;  // the configured model: the air family prints its tank labels
    DivePtr dive;
};

std::vector<PagedDive> dives() {
    DivePtr air = squareDive(24, 110, dcLORVEK);
    air->setVolumeMeasure(0);
    air->setTankVolume(120);
    air->setReserve50(50);
    air->setReserve100(100);
    air->setReserve100Flag(1);
    air->setStartTankPressure(200);
    air->setStopTankPressure(70);
    air->setTankUse(15.6f);
    air->setVRis(2);
    air->setBuzzer(1);
    DivePtr nitrox = squareDive(42, 75, dcTARSEL);
    nitrox->setDiveMode(1);
    nitrox->setNitroxMixture(28);
    nitrox->setPPO2(1.4f);
    nitrox->setMaxCNS(81);
    DivePtr free = squareDive(12, 10, dcTarselBrevan);
    free->setDiveMode(2);
    for (const DivePtr& d : {air, nitrox, free}) d->setDiveInfo(notes());
    return {{"air", dcLORVEK, air}, {"nitrox", dcTARSEL, nitrox}, {"free dive", dcTarselBrevan, free}};
}

// A text's glyphs keep this far from a rule and from the next text on their line.
constexpr double kClear = 30;  // twips, a point and a half

QString describe(const RecordedText& t) {
    return QStringLiteral("\"%1\" at %2,%3 ink to %4")
        .arg(t.text)
        .arg(t.box.left())
        .arg(t.box.top())
        .arg(t.ink.right());
}

// The texts whose glyphs lie over one another's.
QStringList overlaps(const std::vector<RecordedText>& texts) {
    QStringList out;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i].ink.intersects(texts[j].ink))
                out << QStringLiteral("%1 over %2").arg(describe(texts[i]), describe(texts[j]));
    return out;
}

// A block of the data page: every text inside its frame, clear of every rule
// across it, the labels left of the column rule.
QStringList blockFaults(const RecordingPageDevice& d, const PageRect& block, double unitsPerTwip) {
    QStringList out;
    const QRectF frame(block.left, block.top, block.width, block.height);
    std::vector<QLineF> rules;
    for (const auto& op : d.ops())
        if (op.kind == Kind::Line) rules.emplace_back(op.x1, op.y1, op.x2, op.y2);
    const std::vector<RecordedText> texts = recordedTexts(d, unitsPerTwip);
    for (const RecordedText& t : texts) {
        if (t.text.trimmed().isEmpty()) continue;
        if (!frame.contains(t.ink)) out << QStringLiteral("outside the block: %1").arg(describe(t));
        // The glyphs with the room they keep clear around them.
        const QRectF room = t.ink.adjusted(-kClear, 0, kClear, 0);
        for (const QLineF& rule : rules) {
            const bool upright = rule.x1() == rule.x2();
            const bool crossed = upright ? rule.x1() > room.left() && rule.x1() < room.right() &&
                                               std::max(rule.y1(), rule.y2()) > room.top() &&
                                               std::min(rule.y1(), rule.y2()) < room.bottom()
                                         : rule.y1() > room.top() && rule.y1() < room.bottom() &&
                                               std::max(rule.x1(), rule.x2()) > room.left() &&
                                               std::min(rule.x1(), rule.x2()) < room.right();
            if (crossed)
                out << QStringLiteral("crossed by the rule at %1: %2")
                           .arg(upright ? rule.x1() : rule.y1())
                           .arg(describe(t));
        }
    }
    std::vector<RecordedText> written;
    for (const RecordedText& t : texts)
        if (!t.text.trimmed().isEmpty()) written.push_back(t);
    out << overlaps(written);
    return out;
}

class PageTextsFit : public ::testing::Test {
protected:
    PrintEnvironment env;
};

TEST_F(PageTextsFit, EveryLabelOfTheDataPageInsideItsColumnInEveryLanguage) {
    for (int16_t language = Settings::LANG_ENGLISH; language <= Settings::LANG_SPANISH; ++language)
        for (const int16_t units : {Internationalization::STANDARD, Internationalization::IMPERIAL})
            for (const PagedDive& paged : dives())
                for (const Resolution& resolution : kResolutions) {
                    Settings::instance().setCurrentLanguage(language);
                    Settings::instance().setCurrentDiveComputer(paged.configured);
                    Internationalization::instance().setMeasureUnit(units);
                    const std::string where = std::string(resolution.what) + ", language " + std::to_string(language) +
                                              ", units " + std::to_string(units) + ", " + paged.what;
                    // Each block on a page of its own, at its place on the data page.
                    using Block = void (*)(PageContext&, const Dive&, PageRect&);
                    const DataPageBlocks places = dataPageBlocks(kPageWidth, kPageHeight);
                    const std::tuple<const char*, Block, PageRect> blocks[] = {
                        {"general", printGeneralInfo, places.general},
                        {"settings", printSettingsInfo, places.settings},
                        {"technical", printTechnicalInfo, places.technical}};
                    for (auto [name, print, block] : blocks) {
                        RecordingPageDevice d(kPageWidth, kPageHeight);
                        useRealFaces(d, resolution.unitsPerTwip);
                        PageContext context = contextFor(d);
                        print(context, *paged.dive, block);
                        QStringList found = blockFaults(d, block, resolution.unitsPerTwip);
                        if (block.left + block.width > kPageWidth) found << QStringLiteral("the block leaves the page");
                        EXPECT_TRUE(found.isEmpty())
                            << where << ", " << name << ":\n  " << found.join(QStringLiteral("\n  ")).toStdString();
                    }
                }
}

TEST_F(PageTextsFit, EveryLabelOfTheProfilePageEndsBeforeItsValueInEveryLanguage) {
    DivePtr dive = squareDive(42, 75, dcTARSEL);
    dive->setDiveMode(1);
    dive->setNitroxMixture(28);
    dive->setPPO2(1.4f);
    dive->setDiveInfo(notes());
    Settings::instance().setCurrentDiveComputer(dcTARSEL);
    const auto profile = profileOf(dive);
    // A sample in decompression, one with a safety stop and one without either.
    std::vector<int16_t> positions{1};
    for (int16_t k = 1; k < dive->getSamplesCount(); ++k)
        if (profile->getDecoFlag(k) != 0) positions.push_back(k);
    for (int16_t k = 1; k < dive->getSamplesCount(); ++k)
        if (profile->getDecoFlag(k) == 0 && profile->getSafetyTime(k) > 0) positions.push_back(k);
    ASSERT_GE(positions.size(), 3u);
    for (int16_t language = Settings::LANG_ENGLISH; language <= Settings::LANG_SPANISH; ++language)
        for (const int16_t units : {Internationalization::STANDARD, Internationalization::IMPERIAL})
            for (const Resolution& resolution : kResolutions)
                for (const int16_t position : {positions[1], positions.back(), positions[0]}) {
                    Settings::instance().setCurrentLanguage(language);
                    Internationalization::instance().setMeasureUnit(units);
                    const std::string where = std::string(resolution.what) + ", language " + std::to_string(language) +
                                              ", units " + std::to_string(units) + ", sample " +
                                              std::to_string(position);
                    RecordingPageDevice d(kPageWidth, kPageHeight);
                    useRealFaces(d, resolution.unitsPerTwip);
                    PageContext context = contextFor(d);
                    printProfileOnly(context, *profile, position);
                    // The heading: what is written above the chart.
                    std::vector<RecordedText> heading;
                    for (const RecordedText& t : recordedTexts(d, resolution.unitsPerTwip))
                        if (t.box.top() < 2400 && !t.text.trimmed().isEmpty()) heading.push_back(t);
                    QStringList found = overlaps(heading);
                    // A label (bold) ends before the value written after it on its line.
                    for (const RecordedText& label : heading) {
                        if (!label.font.bold) continue;
                        for (const RecordedText& value : heading)
                            if (!value.font.bold && value.box.top() == label.box.top() &&
                                value.box.left() > label.box.left() && label.ink.right() + kClear > value.ink.left())
                                found << QStringLiteral("%1 runs into %2").arg(describe(label), describe(value));
                    }
                    for (const RecordedText& t : heading)
                        if (t.ink.right() > kPageWidth) found << QStringLiteral("off the page: %1").arg(describe(t));
                    EXPECT_TRUE(found.isEmpty())
                        << where << ":\n  " << found.join(QStringLiteral("\n  ")).toStdString();
                }
}

}  // namespace
