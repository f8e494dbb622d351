// The logbook tree and the calendar's per-day records, built over one logbook
// that holds every kind of row the tree meets; and the tree changed in place
// by an edit, which must equal the tree built anew after the same edit.

#include "BrowserTestSupport.h"
#include "browser/DiveRowCursor.h"
#include "browser/GeneralDate.h"
#include "browser/LogbookTree.h"
#include "store/DBVersion.h"
#include "store/JetSql.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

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
        tree.build(32, NodeKey::diveNamed(visible), cursor.databaseName(), filter);
    }
    NodeKey key(const char* kind, int64_t id) { return NodeKey::parse(QLatin1String(kind) + QString::number(id)); }
    QList<NodeKey> children(const NodeKey& k) {
        if (k.isDiveComputer()) return tree.logbookKeys();
        QList<NodeKey> out;
        for (const LogbookTree::Node& n : tree.dives(k)) out << n.key;
        return out;
    }
};
}  // namespace

TEST(LogbookTree, KeysTextsImagesAndSkippedRows) {
    TreeLogbook t;
    t.build(Settings::instance().currentFilter());
    const LogbookTree::Node& root = t.tree.root();
    EXPECT_EQ(root.key.text(), QStringLiteral("DCTarsel/Mirel"));
    EXPECT_EQ(root.text, QStringLiteral("Tarsel/Mirel"));
    EXPECT_EQ(root.image, 2);
    EXPECT_EQ(root.selectedImage, 2);
    EXPECT_TRUE(root.bold);
    // Logbooks of the model in FILE_ID order; the other model's logbook has no node.
    EXPECT_EQ(t.children(root.key), (QList<NodeKey>{t.key("LB", t.elba), t.key("LB", t.ustica), t.key("LB", t.deep)}));
    const LogbookTree::Node* elba = t.tree.node(t.key("LB", t.elba));
    EXPECT_EQ(elba->text, QStringLiteral("Elba"));
    EXPECT_EQ(elba->image, 3);
    EXPECT_EQ(elba->selectedImage, 4);
    EXPECT_FALSE(elba->bold);
    EXPECT_EQ(t.tree.diveCount(elba->key), 4);
    EXPECT_FALSE(t.tree.hasDiveNodes(elba->key)) << "a logbook's dive nodes are made when asked for";
    EXPECT_EQ(t.tree.node(t.key("DR", t.profile)), nullptr);
    // Dives in the query's order (newest first); rows without a date are left out.
    EXPECT_EQ(t.children(elba->key), (QList<NodeKey>{t.key("DR", t.blanks), t.key("DR", t.simulated),
                                                     t.key("DR", t.blank), t.key("DR", t.profile)}));
    struct Case {
        int64_t id;
        int image;
    };
    for (const Case c :
         {Case{t.profile, 6}, Case{t.blank, 5}, Case{t.simulated, 11}, Case{t.blanks, 5}, Case{t.otherDay, 6}}) {
        const LogbookTree::Node* n = t.tree.findDive(t.key("DR", c.id));
        ASSERT_NE(n, nullptr) << c.id;
        EXPECT_EQ(n->image, c.image) << c.id;
        EXPECT_EQ(n->selectedImage, c.image) << c.id;
    }
    EXPECT_EQ(t.tree.node(t.key("DR", t.profile))->text, generalDate::text(QStringLiteral("2009-07-14 10:30:00")));
    EXPECT_EQ(t.tree.findDive(t.key("DR", t.otherModel)), nullptr);
    EXPECT_EQ(t.tree.node(t.key("DR", t.profile))->parent, elba->key);
    int dives = 0;
    for (const NodeKey& logbook : t.tree.logbookKeys()) dives += static_cast<int>(t.tree.dives(logbook).size());
    EXPECT_EQ(dives, 6) << "six dives under three logbooks";
    // The row without a date is counted for its logbook, once; the row without
    // a logbook belongs to none.
    EXPECT_EQ(t.tree.takeUnreadableDives(),
              (std::vector<LogbookTree::UnreadableDives>{{t.key("LB", t.elba), QStringLiteral("Elba"), 1}}));
    EXPECT_TRUE(t.tree.takeUnreadableDives().empty());
    EXPECT_EQ(t.tree.nodeInView(), root.key);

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
    EXPECT_EQ(t.tree.diveCount(deep->key), 0);
    EXPECT_TRUE(t.children(deep->key).isEmpty());
    EXPECT_FALSE(t.tree.dayCounts().contains(QStringLiteral("20090719")));
    EXPECT_TRUE(t.tree.logbookDays(deep->key).keys().isEmpty());
    EXPECT_FALSE(t.tree.markedDays().contains(QStringLiteral("20090719"))) << "bold days are those of the last build";
}

TEST(LogbookTree, NodeInView) {
    TreeLogbook t;
    t.build(Settings::instance().currentFilter(), QString::number(t.simulated));
    EXPECT_EQ(t.tree.nodeInView(), t.key("DR", t.simulated));
    EXPECT_TRUE(t.tree.hasDiveNodes(t.key("LB", t.elba))) << "the logbook in view has its dive nodes";
    EXPECT_FALSE(t.tree.hasDiveNodes(t.key("LB", t.ustica)));
    t.build(Settings::instance().currentFilter(), QString::number(t.otherModel));
    EXPECT_EQ(t.tree.nodeInView(), t.tree.root().key) << "a dive that is not in the tree: the root";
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
}

// Every edit of the Logbook menu, made in place on a tree whose logbooks are
// open (or not yet opened), gives the tree a build after the same stored
// change gives: nodes, texts, order, counts and days. With and without a
// filter that hides a logbook's dive.
TEST(LogbookTree, ChangedInPlaceEqualsBuiltAnew) {
    struct Case {
        const char* what;
        std::function<NodeKey(TreeLogbook&)> store;  // changes the file; returns the key edited
        std::function<void(LogbookTree&, const NodeKey&)> inPlace;
        bool opened;  // the logbooks' dive nodes made before the edit
    };
    const auto setDate = [](int64_t TreeLogbook::*dive, const char* iso) {
        return Case{iso,
                    [=](TreeLogbook& t) {
                        t.fx.exec(QStringLiteral("UPDATE DIVE SET DATETIME = '%1' WHERE DIVE_ID = %2")
                                      .arg(QLatin1String(iso))
                                      .arg(t.*dive));
                        return t.key("DR", t.*dive);
                    },
                    [=](LogbookTree& tree, const NodeKey& key) { tree.setDiveDateTime(key, QLatin1String(iso)); },
                    true};
    };
    const auto deleteDive = [](int64_t TreeLogbook::*dive, const char* what) {
        return Case{what,
                    [=](TreeLogbook& t) {
                        t.fx.exec(QStringLiteral("DELETE FROM DIVE WHERE DIVE_ID = %1").arg(t.*dive));
                        return t.key("DR", t.*dive);
                    },
                    [](LogbookTree& tree, const NodeKey& key) { tree.removeNode(key); }, true};
    };
    const auto deleteLogbook = [](bool opened) {
        return Case{opened ? "delete an opened logbook" : "delete a logbook never opened",
                    [](TreeLogbook& t) {
                        t.fx.exec(QStringLiteral("DELETE FROM FILE WHERE FILE_ID = %1").arg(t.elba));
                        return t.key("LB", t.elba);
                    },
                    [](LogbookTree& tree, const NodeKey& key) { tree.removeNode(key); }, opened};
    };
    const std::vector<Case> cases{
        deleteDive(&TreeLogbook::profile, "delete one of a day's two dives"),
        deleteDive(&TreeLogbook::deepDive, "delete a day's only dive"),
        deleteDive(&TreeLogbook::blanks, "delete a logbook's newest dive"),
        deleteLogbook(true),
        deleteLogbook(false),
        {"rename",
         [](TreeLogbook& t) {
             t.fx.exec(QStringLiteral("UPDATE FILE SET FILENAME = 'Capri' WHERE FILE_ID = %1").arg(t.ustica));
             return t.key("LB", t.ustica);
         },
         [](LogbookTree& tree, const NodeKey& key) { tree.setLogbookName(key, QStringLiteral("Capri")); }, false},
        setDate(&TreeLogbook::blank, "2009-07-13 08:00:00"),      // to the end, a new day
        setDate(&TreeLogbook::profile, "2009-07-18 07:00:00"),    // to the front, its day left to the other logbook
        setDate(&TreeLogbook::simulated, "2009-07-14 09:00:00"),  // onto a day that has dives
        setDate(&TreeLogbook::deepDive, "2009-07-19 23:59:00"),   // the same day, another minute
    };
    const QString all = Settings::instance().currentFilter();
    const QString shallow = QStringLiteral(
        "SELECT * FROM DIVE WHERE DIVE_ID IS NOT NULL AND MAX_DEPTH BETWEEN 10 AND 30  ORDER BY [DATETIME] DESC");
    for (const Case& c : cases) {
        for (const QString& filter : {all, shallow}) {
            // The per-day records read before the edit follow it in place;
            // read only after it, they find it in the file.
            for (const bool daysRead : {true, false}) {
                SCOPED_TRACE(std::string(c.what) + (filter == all ? "" : ", filtered") +
                             (daysRead ? "" : ", days read after the edit"));
                TreeLogbook t;
                t.build(filter);
                if (c.opened)
                    for (const NodeKey& logbook : t.tree.logbookKeys()) t.tree.dives(logbook);
                if (daysRead) t.tree.dayCounts();
                const NodeKey key = c.store(t);
                if (!t.tree.node(key)) continue;  // hidden by the filter: nothing to change
                c.inPlace(t.tree, key);
                LogbookTree anew;
                anew.build(32, NodeKey(), t.cursor.databaseName(), filter);
                EXPECT_EQ(treeSnapshot(t.tree), treeSnapshot(anew));
            }
        }
    }
}

TEST(LogbookTree, DayCountsWalkAndCountByDay) {
    DayCounts days;
    for (const char* key : {"20090520", "20090512", "20090512", "20090502", "bad", "2009051"})
        days.add(QLatin1String(key));
    EXPECT_EQ(days.keys(), (QStringList{"20090520", "20090512", "20090502"}));
    EXPECT_EQ(days.count(QStringLiteral("20090512")), 2);
    struct Walk {
        int from;
        std::optional<int> after, before;
    };
    for (const Walk w : {Walk{20090510, 20090512, 20090502}, Walk{20090512, 20090520, 20090502},
                         Walk{20090520, std::nullopt, 20090512}, Walk{20090502, 20090512, std::nullopt},
                         Walk{20100101, std::nullopt, 20090520}, Walk{20000101, 20090502, std::nullopt}}) {
        EXPECT_EQ(days.dayAfter(w.from), w.after) << w.from;
        EXPECT_EQ(days.dayBefore(w.from), w.before) << w.from;
    }
    days.remove(20090512);
    EXPECT_EQ(days.count(20090512), 1);
    days.remove(20090512);
    days.add(20090515, 3);
    EXPECT_EQ(days.keys(), (QStringList{"20090520", "20090515", "20090502"}));
    EXPECT_EQ(DayCounts::dayOfStored("2009-07-14 10:30:00"), 20090714);
    EXPECT_EQ(DayCounts::dayOfStored("2009-07-14"), -1);
    EXPECT_EQ(DayCounts::dayOfStored("2009-07-14 10:3x:00"), -1);
}

// A logbook's dive nodes are read from the index the start-up adds, never from
// the rows (3 KB and more each): the read and the index must hold the same.
TEST(LogbookTree, OpeningALogbookReadsOnlyTheTreeIndex) {
    TreeLogbook t;
    checkDatabaseVersion();
    const QString sql = jetSql::translate(LogbookTree::divesQuery(Settings::instance().currentFilter(), true))
                            .replace(QLatin1Char('?'), QString::number(t.elba));
    const QString plan = t.fx.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql).join(QLatin1Char(' '));
    EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX DIVE_TREE"))) << plan.toStdString();
    // Every column the read takes comes from the index: no column of the table is read.
    const QStringList program = t.fx.rows(QStringLiteral("EXPLAIN ") + sql);
    // EXPLAIN rows: address, opcode, p1 (the cursor), p2, p3, p4 (an index's key description "k(...)").
    int tableCursor = -1;
    for (const QString& op : program) {
        const QStringList f = op.split(QLatin1Char('|'));
        if (f.value(1) == QLatin1String("OpenRead") && !f.value(5).startsWith(QLatin1String("k(")))
            tableCursor = f.value(2).toInt();
    }
    ASSERT_GE(tableCursor, 0);
    for (const QString& op : program) {
        const QStringList f = op.split(QLatin1Char('|'));
        if (f.value(1) == QLatin1String("Column")) {
            EXPECT_NE(f.value(2).toInt(), tableCursor) << op.toStdString();
        }
    }
    t.build(Settings::instance().currentFilter());
    EXPECT_EQ(t.children(t.key("LB", t.elba)).size(), 4);
}
