// Every text of the statistics charts, measured in the faces the program draws
// with: at the window's chart size and at the page's chart places, on screen
// and on paper, in every language, each category label and legend is written
// in full, inside its chart, within its bar's slot, in the one size of all
// charts, a number never parted from its unit, and no text covers another (the value axis' 0 and the first label);
// and a turned label drawn on screen lies in its box, reading upwards.
#include "RecordedTexts.h"
#include "chart/BarChartPainter.h"
#include "gui/page/QPainterPageDevice.h"
#include "gui/page/ScreenPageDevice.h"
#include "model/Internationalization.h"
#include "model/Settings.h"
#include "page/RecordingPageDevice.h"
#include "platform/TestEnvironment.h"
#include "stats/StatisticsLayout.h"
#include "stats/StatisticsPage.h"
#include "stats/StatisticsPresenter.h"
#include "stats/StatisticsTally.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <gtest/gtest.h>

namespace {

using Kind = RecordingPageDevice::Kind;

// Statistics in which every category row has dives: every label and bar shows.
StatisticsPresenter everyCategory() {
    StatisticsTally tally({false, 2});
    for (int i = 0; i < 40; ++i) {
        StatisticsRow r;
        r.diveTime = 40;
        r.maxDepth = 10 + (i * 7) % 50;
        r.diveMode = i % 3;
        r.decoFlag = i % 2;
        r.weather = i % 6;
        r.wetsuit = i % 3;
        r.activity = i % 13;
        r.violationStopFlag = i % 4 == 0;
        r.ascentFlag = i % 5 == 0;
        r.maxCns = i % 3 == 0 ? 80 : 10;
        r.mixNitrox = 32;
        r.ppo2 = 1.2;
        tally.add(r);
    }
    StatisticsPresenter p(std::move(tally));
    p.computeAllStatistics();
    return p;
}

// The line's last word is a number ("0 - 20").
bool endsWithNumber(const QString& line) {
    bool number = false;
    line.section(QLatin1Char(' '), -1).toDouble(&number);
    return number;
}

// The words of a text, however its lines were broken.
QString words(const QString& text) { return text.simplified(); }

class ChartTextsFit : public ::testing::Test {
protected:
    TestEnvironment env;
};

TEST_F(ChartTextsFit, EveryLabelAndLegendInFullInsideItsPlaceInEveryLanguage) {
    StatisticsLayout window;
    window.resize(8025, 5505);
    const auto page = statisticsPage::chartPlaces(11186, 16118);
    // The window shows every chart at one size; the page holds charts 1 to 6, each in its place.
    struct Place {
        const char* what;
        double unitsPerTwip;
        PageRect area;
        int chart;
    };
    std::vector<Place> places;
    for (int chart = 1; chart <= 7; ++chart)
        places.push_back({"window", 1.0 / 15, {0, 0, window.page.width(), window.page.height()}, chart});
    for (int chart = 1; chart <= 6; ++chart)
        places.push_back({"page", 600.0 / 1440, page[static_cast<size_t>(chart - 1)], chart});

    for (int16_t language = Settings::LANG_ENGLISH; language <= Settings::LANG_SPANISH; ++language)
        for (const int16_t units : {Internationalization::STANDARD, Internationalization::IMPERIAL}) {
            Settings::instance().setCurrentLanguage(language);
            Internationalization::instance().setMeasureUnit(units);
            const StatisticsPresenter statistics = everyCategory();
            for (const Place& place : places) {
                {
                    const int chart = place.chart;
                    const BarChartModel& model = statistics.chart(chart);
                    RecordingPageDevice d;
                    useRealFaces(d, place.unitsPerTwip);
                    paintBarChart(d, model, place.area);
                    const std::vector<RecordedText> texts = recordedTexts(d);
                    const QRectF area(place.area.left, place.area.top, place.area.width, place.area.height);
                    const BarChartLayout l = model.layout(d, place.area.width, place.area.height);
                    const std::string where = std::string(place.what) + " language " + std::to_string(language) +
                                              " units " + std::to_string(units) + " chart " + std::to_string(chart);

                    // One face and size for every text of every chart.
                    for (const RecordedText& t : texts) EXPECT_EQ(t.font, barChart::FONT) << where;
                    // Each label and the legend in full.
                    for (qsizetype row = 0; row < model.data().labels.size(); ++row) {
                        const QStringList& lines = l.labelLines[static_cast<size_t>(row)];
                        EXPECT_EQ(words(lines.join(QLatin1Char(' '))), words(model.data().labels[row])) << where;
                        // A number keeps its unit on its line ("0 - 65 ft.", never "0 - 65" over "ft.").
                        for (qsizetype k = 1; k < lines.size(); ++k)
                            EXPECT_FALSE(endsWithNumber(lines[k - 1]) && lines[k].front().isLetter())
                                << where << " " << lines.join(QLatin1Char('|')).toStdString();
                    }
                    EXPECT_EQ(words(l.legendLines.join(QLatin1Char(' '))), words(model.data().title)) << where;
                    for (const RecordedText& t : texts) {
                        EXPECT_FALSE(t.text.endsWith(QStringLiteral(".."))) << where << " " << t.text.toStdString();
                        // Inside the chart.
                        EXPECT_TRUE(area.contains(t.box)) << where << " " << t.text.toStdString();
                    }
                    // A category label stays within its bar's slot, below the plot.
                    for (size_t row = 0; row < l.labelSlots.size(); ++row) {
                        const QRect& s = l.labelSlots[row];
                        const QRectF slot(area.left() + s.left(), area.top() + s.top(), s.width(), s.height());
                        for (const QString& line : l.labelLines[row])
                            for (const RecordedText& t : texts)
                                if (t.text == line && t.box.intersects(slot)) {
                                    EXPECT_GE(t.box.left(), slot.left()) << where << " " << line.toStdString();
                                    EXPECT_LE(t.box.right(), slot.right() + 1) << where << " " << line.toStdString();
                                    EXPECT_GT(t.box.top(), area.top() + l.plot.bottom()) << where;
                                }
                    }
                    // No text covers another.
                    for (size_t i = 0; i < texts.size(); ++i)
                        for (size_t j = i + 1; j < texts.size(); ++j)
                            EXPECT_FALSE(texts[i].box.intersects(texts[j].box))
                                << where << ": " << texts[i].text.toStdString() << " / " << texts[j].text.toStdString();
                }
            }
        }
}

TEST_F(ChartTextsFit, ATurnedTextIsDrawnInsideItsBoxReadingUpwards) {
    // Heavy letters first, light ones last: read upwards, the ink lies low in the box.
    const QString text = QStringLiteral("WWWWW.....");
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QRectF box;
    {
        QPainter painter(&image);
        ScreenPageDevice d(painter, QSizeF(400 * 15, 400 * 15));
        d.setFont(barChart::FONT);
        d.moveTo(1500, 750);
        d.printTurned(text);
        box = QRectF(100, 50, d.textHeight(text) / 15, d.textWidth(text) / 15);
    }
    QRect ink;
    double weight = 0, weightedY = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ink |= QRect(x, y, 1, 1);
                weight += 1;
                weightedY += y;
            }
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(QRectF(ink)))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    EXPECT_GT(ink.height(), 3 * ink.width());
    EXPECT_GT(weightedY / weight, box.center().y());
}

}  // namespace
