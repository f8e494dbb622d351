// The logbook tree and the calendar's per-day records, built over one logbook
// that holds every kind of row the tree meets.

#include "BrowserTestSupport.h"
#include "browser/GeneralDate.h"
#include "browser/LogbookTree.h"

#include <gtest/gtest.h>

namespace {
const QString kSamples = QStringLiteral("0010000000000000");

struct TreeLogbook {
    LogbookFixture fx;
    int64_t elba = 0, ustica = 0, lorvek = 0, deep = 0;
    int64_t profile = 0, blank = 0, simulated = 0, blanks = 0, otherDay = 0, otherModel = 0, deepDive = 0;
    DiveRowCursor cursor;
    LogbookTree tree;

    TreeLogbook() {
        configure(fx, 32);
        elba = fx.addLogbook(QStringLiteral("Elba"), 32);
        ustica = fx.addLogbook(QStringLiteral("Ustica"), 32);
        lorvek = fx.addLogbook(QStringLiteral("Lorvek book"), 8);
        deep = fx.addLogbook(QStringLiteral("Deep"), 32);
        const QVariantMap shallow{{QStringLiteral("MAX_DEPTH"), 20.0}};
        profile = fx.addDive(elba, QStringLiteral("2009-07-14 10:30:00"), kSamples, shallow);
        blank = fx.addDive(elba, QStringLiteral("2009-07-15 09:00:00"), QString(), shallow);
        simulated = fx.addDive(elba, QStringLiteral("2009-07-16 08:00:00"), QString(),
                               {{QStringLiteral("IS_SIMUL"), 1}, {QStringLiteral("MAX_DEPTH"), 20.0}});
        blanks = fx.addDive(elba, QStringLiteral("2009-07-17 00:00:00"), QStringLiteral("   "), shallow);
        otherDay = fx.addDive(ustica, QStringLiteral("2009-07-14 12:00:00"), kSamples, shallow);
        otherModel = fx.addDive(lorvek, QStringLiteral("2009-07-18 08:00:00"), kSamples, shallow);
        deepDive =
            fx.addDive(deep, QStringLiteral("2009-07-19 08:00:00"), kSamples, {{QStringLiteral("MAX_DEPTH"), 50.0}});
        // Damaged rows: no date, and a blank logbook id (the schema's checks off).
        fx.addDive(elba, QString(), kSamples, {{QStringLiteral("DATETIME"), QVariant()}});
        fx.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        fx.exec(
            QStringLiteral("INSERT INTO DIVE (FILE_ID, DATETIME, SAMPLE) VALUES ('  ', '2009-07-21 08:00:00', '%1')")
                .arg(kSamples),
            true);
        fx.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        cursor.setDatabaseName(Settings::instance().databaseName());
    }
    void build(const QString& filter, const QString& visible = QString()) {
        cursor.setRecordSource(filter);
        cursor.requery();
        tree.build(32, visible, cursor.databaseName(), cursor);
    }
    QString key(const char* kind, int64_t id) { return QLatin1String(kind) + QString::number(id); }
    QStringList children(const QString& k) {
        QStringList out;
        for (int c : tree.node(k)->children) out << tree.nodes()[static_cast<size_t>(c)].key;
        return out;
    }
};
}  // namespace

TEST(LogbookTree, KeysTextsImagesAndSkippedRows) {
    TreeLogbook t;
    t.build(Settings::instance().currentFilter());
    const LogbookTree::Node& root = t.tree.root();
    EXPECT_EQ(root.key, QStringLiteral("DCTarsel/Mirel"));
    EXPECT_EQ(root.text, QStringLiteral("Tarsel/Mirel"));
    EXPECT_EQ(root.image, 2);
    EXPECT_EQ(root.selectedImage, 2);
    EXPECT_TRUE(root.bold);
    // Logbooks of the model in FILE_ID order; the other model's logbook has no node.
    EXPECT_EQ(t.children(root.key), (QStringList{t.key("LB", t.elba), t.key("LB", t.ustica), t.key("LB", t.deep)}));
    const LogbookTree::Node* elba = t.tree.node(t.key("LB", t.elba));
    EXPECT_EQ(elba->text, QStringLiteral("Elba"));
    EXPECT_EQ(elba->image, 3);
    EXPECT_EQ(elba->selectedImage, 4);
    EXPECT_FALSE(elba->bold);
    // Dives in the query's order (newest first); rows without a date are left out.
    EXPECT_EQ(t.children(elba->key), (QStringList{t.key("DR", t.blanks), t.key("DR", t.simulated), t.key("DR", t.blank),
                                                  t.key("DR", t.profile)}));
    struct Case {
        int64_t id;
        int image;
    };
    for (const Case c :
         {Case{t.profile, 6}, Case{t.blank, 5}, Case{t.simulated, 11}, Case{t.blanks, 5}, Case{t.otherDay, 6}}) {
        const LogbookTree::Node* n = t.tree.node(t.key("DR", c.id));
        ASSERT_NE(n, nullptr) << c.id;
        EXPECT_EQ(n->image, c.image) << c.id;
        EXPECT_EQ(n->selectedImage, c.image) << c.id;
    }
    EXPECT_EQ(t.tree.node(t.key("DR", t.profile))->text, generalDate::text(QStringLiteral("2009-07-14 10:30:00")));
    EXPECT_EQ(t.tree.node(t.key("DR", t.otherModel)), nullptr);
    EXPECT_EQ(t.tree.nodes().size(), 1u + 3u + 6u) << "root, three logbooks, six dives";
    EXPECT_EQ(t.tree.nodeInView(), 0);

    // Per-day records: newest day first, two dives of one day in two logbooks.
    const DayCounts& days = t.tree.dayCounts();
    EXPECT_EQ(days.keys(), (QStringList{"20090719", "20090717", "20090716", "20090715", "20090714"}));
    EXPECT_EQ(days.count(QStringLiteral("20090714")), 2);
    EXPECT_EQ(t.tree.logbookDays(t.key("LB", t.elba)).count(QStringLiteral("20090714")), 1);
    EXPECT_EQ(t.tree.logbookDays(t.key("LB", t.ustica)).keys(), QStringList{"20090714"});
    EXPECT_FALSE(days.contains(QStringLiteral("20090718"))) << "the other model's dive counts nowhere";
    EXPECT_FALSE(days.contains(QStringLiteral("20090721"))) << "a skipped row counts nowhere";
    EXPECT_EQ(t.tree.markedDays().size(), 5);
}

TEST(LogbookTree, FilterLeavesEmptyLogbooksAndRebuildsTheDaysWhole) {
    TreeLogbook t;
    t.build(Settings::instance().currentFilter());
    ASSERT_TRUE(t.tree.markedDays().contains(QStringLiteral("20090719")));
    t.build(QStringLiteral(
        "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND MAX_DEPTH BETWEEN 10 AND 30  ORDER BY [DATETIME] DESC"));
    const LogbookTree::Node* deep = t.tree.node(t.key("LB", t.deep));
    ASSERT_NE(deep, nullptr) << "a logbook keeps its node when the filter leaves it no dive";
    EXPECT_TRUE(deep->children.empty());
    EXPECT_FALSE(t.tree.dayCounts().contains(QStringLiteral("20090719")));
    EXPECT_TRUE(t.tree.logbookDays(deep->key).keys().isEmpty());
    EXPECT_FALSE(t.tree.markedDays().contains(QStringLiteral("20090719"))) << "bold days are those of the last build";
}

TEST(LogbookTree, NodeInView) {
    TreeLogbook t;
    t.build(Settings::instance().currentFilter(), QString::number(t.simulated));
    EXPECT_EQ(t.tree.nodes()[static_cast<size_t>(t.tree.nodeInView())].key, t.key("DR", t.simulated));
    t.build(Settings::instance().currentFilter(), QString::number(t.otherModel));
    EXPECT_EQ(t.tree.nodeInView(), 0) << "a dive that is not in the tree: the root";
}

TEST(LogbookTree, DayKeysComeFromTheStoredFields) {
    EXPECT_EQ(generalDate::dayKey(QStringLiteral("2009-03-29 02:30:00")), QStringLiteral("20090329"));
    EXPECT_EQ(generalDate::dayKey(QStringLiteral("1999-12-31 23:59:59")), QStringLiteral("19991231"));
    EXPECT_EQ(generalDate::dayKey(QStringLiteral("garbage")), QString());
    EXPECT_EQ(generalDate::text(QString()), QString());
    EXPECT_EQ(generalDate::text(QStringLiteral("2009-02-30 10:00:00")), QString());
    // The system's short date and long time (without a zone), the time left out at midnight.
    const QLocale l = QLocale::system();
    const QString time = l.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed();
    for (const char* iso : {"2009-07-04 09:05:07", "1999-12-31 23:59:59", "2010-01-01 12:00:00"}) {
        const QDateTime dt = QDateTime::fromString(QLatin1String(iso), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(generalDate::text(QLatin1String(iso)),
                  l.toString(dt.date(), QLocale::ShortFormat) + QLatin1Char(' ') + l.toString(dt.time(), time))
            << iso;
    }
    EXPECT_EQ(generalDate::text(QStringLiteral("2009-07-04 00:00:00")),
              l.toString(QDate(2009, 7, 4), QLocale::ShortFormat));
    EXPECT_EQ(LogbookTree::kindOf(QStringLiteral("DR12")), LogbookTree::Kind::Dive);
    EXPECT_EQ(LogbookTree::idOf(QStringLiteral("LB77")), 77);
    EXPECT_EQ(LogbookTree::idOf(QStringLiteral("LBxx")), 0);
}
