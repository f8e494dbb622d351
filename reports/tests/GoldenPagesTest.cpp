// Whole pages compared with stored recordings: every operation of a profile
// page and of a data page, in twips, with its colour, width, style and font.
// Run with VUMO_UPDATE_GOLDEN=1 to write the recordings again after a wanted change.
#include "PrintTestSupport.h"
#include "engine/DataPage.h"
#include "engine/ProfilePage.h"

#include <QFile>
#include <QLocale>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

QString kindName(RecordingPageDevice::Kind k) {
    using K = RecordingPageDevice::Kind;
    switch (k) {
    case K::Line: return QStringLiteral("line");
    case K::Box: return QStringLiteral("box");
    case K::FilledBox: return QStringLiteral("fill");
    case K::Circle: return QStringLiteral("circle");
    case K::Text: return QStringLiteral("text");
    case K::TurnedText: return QStringLiteral("turned");
    case K::CheckMark: return QStringLiteral("check");
    case K::NewPage: return QStringLiteral("newpage");
    case K::EndDoc: return QStringLiteral("enddoc");
    }
    return QString();
}

QString number(double v) { return QString::number(v, 'f', 2); }

QStringList describe(const RecordingPageDevice& d) {
    QStringList lines;
    for (const auto& op : d.ops()) {
        QString line = kindName(op.kind) + QLatin1Char(' ') + number(op.x1) + QLatin1Char(' ') + number(op.y1) +
                       QLatin1Char(' ') + number(op.x2) + QLatin1Char(' ') + number(op.y2) +
                       QStringLiteral(" #%1 w%2 s%3")
                           .arg(op.color, 6, 16, QLatin1Char('0'))
                           .arg(op.width)
                           .arg(static_cast<int>(op.style));
        if (op.kind == RecordingPageDevice::Kind::Text || op.kind == RecordingPageDevice::Kind::TurnedText ||
            op.kind == RecordingPageDevice::Kind::CheckMark)
            line += QStringLiteral(" [%1 %2%3%4] %5")
                        .arg(op.font.name)
                        .arg(op.font.size)
                        .arg(op.font.bold ? QStringLiteral(" bold") : QString())
                        .arg(op.font.italic ? QStringLiteral(" italic") : QString())
                        .arg(op.text);
        lines << line;
    }
    return lines;
}

void compareWithGolden(const RecordingPageDevice& d, const char* name) {
    const QString path = QStringLiteral(VUMO_SOURCE_DIR "reports/tests/golden/") + QLatin1String(name);
    const QStringList now = describe(d);
    if (qEnvironmentVariableIsSet("VUMO_UPDATE_GOLDEN")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&f) << now.join(QLatin1Char('\n')) << '\n';
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    const QStringList stored = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(now.size(), stored.size()) << name;
    for (qsizetype i = 0; i < now.size(); ++i) ASSERT_EQ(now[i], stored[i]) << name << " operation " << i;
}

std::shared_ptr<diveInfo> notes() {
    auto info = std::make_shared<diveInfo>();
    info->setDiver(QStringLiteral("Anna Rossi"));
    info->setLocation(QStringLiteral("Secca del Papa"));
    info->setPoint(QStringLiteral("40.9 N 9.7 E"));
    info->setWeather(2);
    info->setActivity(4);
    info->setWetsuit(0);
    info->setAirTemperature(QStringLiteral("24"));
    info->setWeight(QStringLiteral("6"));
    return info;
}

struct GoldenPages : ::testing::Test {
    GoldenPages() { QLocale::setDefault(QLocale::c()); }
    ~GoldenPages() override { QLocale::setDefault(QLocale::system()); }
};

}  // namespace

TEST_F(GoldenPages, ProfilePageOfANitroxDiveWithTheMarkerInDecompression) {
    PrintEnvironment env(dcTARSEL);
    DivePtr dive = squareDive(42, 75, dcTARSEL);
    dive->setDiveMode(1);
    dive->setNitroxMixture(28);
    dive->setPPO2(1.4f);
    dive->setDiveInfo(notes());
    auto profile = profileOf(dive);
    int16_t marker = -1;
    for (int16_t k = 1; k <= dive->getSamplesCount(); ++k)
        if (profile->getDecoFlag(k) != 0) marker = k;
    ASSERT_GT(marker, 0);
    RecordingPageDevice d(15000, 11000, true);
    PageContext context = contextFor(d);
    printProfileOnly(context, *profile, marker);
    compareWithGolden(d, "profile-page.txt");
}

TEST_F(GoldenPages, DataPageOfAnAirFamilyDive) {
    PrintEnvironment env(dcLORVEK);
    DivePtr dive = squareDive(24, 110, dcLORVEK);
    dive->setDiveInfo(notes());
    dive->setTankVolume(120);
    dive->setReserve50(50);
    dive->setReserve100(100);
    dive->setReserve100Flag(1);
    dive->setStartTankPressure(200);
    dive->setStopTankPressure(70);
    dive->setTankUse(15.6f);
    dive->setMinTemperature(17);
    dive->setVRis(2);
    auto profile = profileOf(dive);
    RecordingPageDevice d(15000, 11000, true);
    PageContext context = contextFor(d);
    printProfileData(context, *profile);
    compareWithGolden(d, "data-page.txt");
}
