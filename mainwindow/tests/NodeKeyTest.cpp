// The tree's node keys: the text the tree's items keep, read back into the
// same kind and id, and every other text read as no node.

#include "browser/NodeKey.h"

#include <QHash>
#include <gtest/gtest.h>

TEST(NodeKey, TextAndParseGoBothWays) {
    struct Case {
        NodeKey key;
        const char* text;
    };
    for (const Case& c : {
             Case{NodeKey::diveComputer(32), "DCTarsel/Mirel"},
             Case{NodeKey::diveComputer(4), "DCkavo RGBM"},
             Case{NodeKey::diveComputer(99), "DC"},  // a code that names no model
             Case{NodeKey::logbook(77), "LB77"},
             Case{NodeKey::dive(12), "DR12"},
             Case{NodeKey::dive(2147483647), "DR2147483647"},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.key.text(), QLatin1String(c.text));
        EXPECT_EQ(NodeKey::parse(QString::fromLatin1(c.text)), c.key);
    }
    EXPECT_EQ(NodeKey::parse(u"DR12").kind(), NodeKey::Kind::Dive);
    EXPECT_EQ(NodeKey::parse(u"LB77").id(), 77);
    EXPECT_EQ(NodeKey::parse(u"DCTarsel Brevan"), NodeKey::diveComputer(128));
    // Codes that name no model share the one text, so they are one key.
    EXPECT_EQ(NodeKey::diveComputer(99), NodeKey::diveComputer(200));
    EXPECT_NE(NodeKey::diveComputer(32), NodeKey::diveComputer(128));
    EXPECT_NE(NodeKey::logbook(7), NodeKey::dive(7));
}

TEST(NodeKey, AnyOtherTextIsNoNode) {
    for (const char* text : {"", "D", "LB", "LBxx", "LB007", "LB+7", "LB 7", "DR2147483648", "DR12x", "XX12", "dr12",
                             "DCUnknown model", "DCtarsel/mirel"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(NodeKey::parse(QString::fromLatin1(text)).isNull());
    }
    EXPECT_TRUE(NodeKey().isNull());
    EXPECT_EQ(NodeKey().text(), QString());
}

// The dive the planner or a download names by its DIVE_ID in decimal.
TEST(NodeKey, DiveNamedByItsId) {
    EXPECT_EQ(NodeKey::diveNamed(u"42"), NodeKey::dive(42));
    for (const char* text : {"", "0", "042", "+42", " 42", "42 ", "4x", "99999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(NodeKey::diveNamed(QString::fromLatin1(text)).isNull());
    }
}

TEST(NodeKey, KeysAHash) {
    QHash<NodeKey, int> items{{NodeKey::logbook(3), 1}, {NodeKey::dive(3), 2}, {NodeKey::diveComputer(32), 3}};
    EXPECT_EQ(items.value(NodeKey::parse(u"LB3")), 1);
    EXPECT_EQ(items.value(NodeKey::parse(u"DR3")), 2);
    EXPECT_EQ(items.value(NodeKey::parse(u"DCTarsel/Mirel")), 3);
    EXPECT_EQ(items.value(NodeKey::parse(u"DR4")), 0);
}
