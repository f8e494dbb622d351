// The one writer and the one reader of a dive's row agree: what the writer
// stores under the rules of a family, the loader gives back, and nothing the
// rules do not keep.

#include "LogbookFixture.h"

#include "model/ModelCodes.h"
#include "model/Settings.h"
#include "platform/AppError.h"
#include "store/DiveColumns.h"
#include "store/DiveModule.h"
#include "store/DiveRow.h"
#include "store/RowWriter.h"
#include "store/Workspace.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Every member a row can hold, each with a value of its own.
Dive fullDive(int32_t code) {
    // The values differ from those of a new dive, so a field that the writer or the loader drops
    // shows up as a mismatch. Most flags are simply 1, while measured values such as 31.5 and 42
    // are easy to tell apart.
    Dive d;
    d.setDiveComputer(code);
    d.setDateTime(QDateTime(QDate(2009, 7, 3), QTime(9, 5), QTimeZone::utc()));
    d.setDiveTime(42);
    d.setMaxDepth(31.5f);
    d.setMinTemperature(-2);
    d.setWater(1);
    d.setAscentMode(1);
    d.setBuzzer(1);
    d.setStop(1);
    d.setAltitude(2);
    d.setDiveMode(1);
    d.setVRis(3);
    d.setDeco(1);
    d.setViolationStop(1);
    d.setAscent(1);
    d.setDecoStop(1);
    d.setNitroxMixture(32);
    d.setPPO2(1.4f);
    d.setStartCNS(12);
    d.setMaxCNS(14);
    d.setAutozero(1);
    d.setAirTime(5);
    d.setVolumeMeasure(1);
    d.setReserve100Flag(1);
    d.setDepthMeanPrec(12);
    d.setDepthMean(14);
    d.setDiveDays(3);
    d.setPersonalFactor(2);
    d.setTSR(7);
    d.setTankVolume(120);
    d.setTankPressure(200);
    d.setTankUse(18);
    d.setStartTankPressure(210);
    d.setStopTankPressure(60);
    d.setReserve50(50);
    d.setReserve100(100);
    d.setDeepStop1(15);
    d.setDeepStop2(9);
    // These two codes take eleven tissue values and the others ten. setStartTissue checks the
    // count against the computer configured in Settings, not against the dive's own code, so the
    // caller must configure the same code before calling this.
    if (code == dcKavo || code == dcSELKOR)
        d.setStartTissue(std::vector<double>(11, 26.0));
    else
        d.setStartTissue(std::vector<double>(10, 0.79));
    // Depth goes in as tenths, so 123 reads back as 12.3. The rest are the ascent value 2, the
    // deco stop 3, the deco flag 1 and the misc value 17, which only some sample layouts keep.
    d.addSample(123, 2, 3, 1, 17);
    d.addSample(50, 0, 0, 0, 4);
    return d;
}

int64_t writeRow(int64_t fileID, const Dive& dive, const diveRow::WriteRules& rules) {
    Database db = Workspace::defaultWorkspace().openDatabase(Settings::instance().databaseName());
    RowWriter row = db.addNew(QStringLiteral("DIVE"));
    // The rules are copied because the logbook's id has to be filled in, which leaves the caller's
    // object free for a second write.
    diveRow::WriteRules r = rules;
    r.fileID = static_cast<int32_t>(fileID);
    diveRow::write(row, dive, r);
    // update() stores the row and gives the id that loadDive and the SQL query later use to find
    // it, so it has to come before the database is closed.
    const int64_t id = row.update();
    db.close();
    return id;
}

}  // namespace

// Each case writes the same full dive under one family's rules and loads it by id. The checks
// before the dcKavo branch hold for all four codes; those after it cover the fields that depend on
// the family.
TEST(DiveRow, WhatIsWrittenReadsBackUnderEveryFamilysRules) {
    struct Case {
        int32_t code;
        sampleText::Layout layout;
    };
    // The sample layout is chosen apart from the family. Only the Air case expects the misc value
    // of a sample to survive.
    for (const Case k : {Case{dcKavo, sampleText::Layout::Ordinary}, Case{dcKavoRGBM, sampleText::Layout::Ordinary},
                         Case{dcSelkorAir, sampleText::Layout::Air}, Case{dcTARSEL, sampleText::Layout::Ordinary}}) {
        SCOPED_TRACE(k.code);
        LogbookFixture fx;
        // This must come before fullDive: the configured code decides whether ten or eleven
        // tissues are accepted, and a wrong count raises an error.
        Settings::instance().setCurrentDiveComputer(k.code);
        const auto book = fx.addLogbook(QStringLiteral("Elba"), k.code);
        const Dive dive = fullDive(k.code);
        diveRow::WriteRules rules;
        rules.family = diveRow::rulesFor(k.code);
        rules.sampleLayout = k.layout;
        const DivePtr back = loadDive(static_cast<int32_t>(writeRow(book, dive, rules)), false);
        // An assertion that stops the test, since every check below goes through this pointer.
        ASSERT_TRUE(back);

        EXPECT_EQ(back->logbookID(), book);
        EXPECT_EQ(back->getDateTime(), dive.getDateTime());
        EXPECT_EQ(back->getDiveTime(), 42);
        EXPECT_FLOAT_EQ(back->getMaxDepth(), 31.5f);
        EXPECT_EQ(back->getMinTemperature(), -2);
        EXPECT_EQ(back->getAltitude(), 2);
        EXPECT_EQ(back->getDiveMode(), 1);
        EXPECT_EQ(back->getVRis(), 3);
        EXPECT_TRUE(back->hasViolationDecoStop());
        EXPECT_EQ(back->getNitroxMixture(), 32);
        EXPECT_FLOAT_EQ(back->getPPO2(), 1.4f);
        EXPECT_FLOAT_EQ(back->getMaxCNS(), 14.0f);
        ASSERT_EQ(back->getSamplesCount(), 2);
        // The second argument-free source is the dive itself: both sides should read 12.3 from the
        // 123 given to addSample.
        EXPECT_FLOAT_EQ(back->getSampleDepth(1), dive.getSampleDepth(1));
        EXPECT_EQ(back->getSampleDecoStop(1), 3);
        // With the Air layout the 17 comes back; with the ordinary layout the row does not carry
        // it and it reads 0.
        EXPECT_FLOAT_EQ(back->getSampleMisc(1), k.layout == sampleText::Layout::Air ? 17.0f : 0.0f);

        // fullDive set a tank volume of 120 and an autozero of 1, so the zeros here prove that the
        // row left them out. The checks after the branch expect those fields to be kept, hence the
        // early continue.
        if (k.code == dcKavo) {
            EXPECT_FLOAT_EQ(back->getStartTissue(11), 26.0f) << "eleven tissues as the model uses them";
            EXPECT_FLOAT_EQ(back->getTankVolume(), 0.0f) << "codes 1 and 2 keep no 2.2 values";
            EXPECT_EQ(back->getAutozero(), 0);
            continue;
        }
        // A tissue of 0.79 is stored as 79 and comes back as 0.79. The first and the tenth are
        // read to cover both ends of the list.
        EXPECT_FLOAT_EQ(back->getStartTissue(1), 0.79f) << "kept times 100, read divided by 100";
        EXPECT_FLOAT_EQ(back->getStartTissue(10), 0.79f);
        EXPECT_EQ(back->getAutozero(), 1);
        EXPECT_EQ(back->getAirTime(), 5);
        EXPECT_EQ(back->getVolumeMeasure(), 1);
        EXPECT_TRUE(back->hasReserve100Alarm());
        EXPECT_FLOAT_EQ(back->getDepthMeanPrec(), 12.0f);
        EXPECT_EQ(back->getDiveDays(), 3);
        EXPECT_FLOAT_EQ(back->getTankVolume(), 120.0f);
        EXPECT_FLOAT_EQ(back->getTankPressure(), 200.0f);
        EXPECT_FLOAT_EQ(back->getStopTankPressure(), 60.0f);
        EXPECT_FLOAT_EQ(back->getReserve100(), 100.0f);
        EXPECT_FLOAT_EQ(back->getDeepStop2(), 9.0f);
        // One stored value serves two members. fullDive sets the personal factor to 2 and TSR to
        // 7; for dcTARSEL the 2 comes back and TSR reads 0, for the others the 7 comes back and
        // the factor reads 0.
        if (k.code == dcTARSEL) {
            EXPECT_EQ(back->getPersonalFactor(), 2) << "TSR holds the personal factor of the Tarsel family";
            EXPECT_FLOAT_EQ(back->getTSR(), 0.0f);
        } else {
            EXPECT_FLOAT_EQ(back->getTSR(), 7.0f);
            EXPECT_EQ(back->getPersonalFactor(), 0);
        }
    }
}

// The writer's own rules: a header given in place of the dive's, IS_SIMUL, and
// the Lorvek devices' unset tank pressure.
TEST(DiveRow, AWritersOwnRulesShowInTheRow) {
    LogbookFixture fx;
    Settings::instance().setCurrentDiveComputer(dcLORVEK);
    const auto book = fx.addLogbook(QStringLiteral("Elba"), dcLORVEK);
    Dive dive = fullDive(dcLORVEK);
    // 65535 stands for an unset pressure here. With unsetTankPressureIsZero the row must hold 0 in
    // its place.
    dive.setTankPressure(65535);
    diveRow::WriteRules rules;
    rules.family = diveRow::rulesFor(dcLORVEK);
    rules.sampleLayout = sampleText::Layout::Air;
    rules.unsetTankPressureIsZero = true;
    rules.simulated = true;
    // These three replace the dive's own 2009 date, its 42 and its 31.5 in the row, while the dive
    // object stays as it was.
    rules.dateTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    rules.diveTime = 7;
    rules.maxDepth = 8.5f;
    const int64_t id = writeRow(book, dive, rules);
    // The order of this list is the order of the values in the expected text, where rows() parts
    // them with a bar.
    const QStringList columns{diveColumn::DATETIME, diveColumn::DIVE_TIME, diveColumn::MAX_DEPTH,
                              diveColumn::TANK_PRESSURE, diveColumn::IS_SIMUL};
    EXPECT_EQ(fx.rows(QStringLiteral("SELECT %1 FROM DIVE WHERE %2 = %3")
                          .arg(columns.join(QLatin1Char(',')), diveColumn::DIVE_ID, QString::number(id))),
              QStringList{QStringLiteral("2024-01-02 03:04:05|7|8.5|0|1")});

    // Without the rule a pressure that no 16-bit column holds is refused, not cut.
    rules.unsetTankPressureIsZero = false;
    // The date moves on a day so that the second row does not share its date and time with the
    // first, and the pressure is left as the cause of the error.
    rules.dateTime = rules.dateTime->addDays(1);
    EXPECT_THROW(writeRow(book, dive, rules), AppError);
}
