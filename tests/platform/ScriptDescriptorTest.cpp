// The values handed to compiled scripts: integers, texts and appendable lists.
#include "platform/core/ScriptDescriptor.h"

#include <QVariant>

#include <gtest/gtest.h>

// Builds a list of an integer, a text and a nested list, reads it back by position and compares it
// by value. Positions start at 1. An integer reads as its decimal text, while a nested list gives
// an empty string in texts(), so the places are kept. Values of different kinds are unequal even
// if they read the same, and a list survives the way through a QVariant. An event puts its
// subroutine name in lower case and keeps its parameters unchanged.
TEST(ScriptDescriptor, ListsAppendFromPositionOneAndCompareByValue)
{
    ScriptDescriptor list;
    EXPECT_TRUE(list.isList());
    EXPECT_EQ(list.count(), 0);
    list.append(ScriptDescriptor::integer(-7));
    list.append(ScriptDescriptor::text(QStringLiteral("Day 3")));
    list.append(ScriptDescriptor::list({ScriptDescriptor::text(QStringLiteral("a"))}));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(1).integerValue(), -7);
    EXPECT_EQ(list.item(1).textValue(), QStringLiteral("-7"));
    EXPECT_EQ(list.item(2).kind(), ScriptDescriptor::Kind::Text);
    EXPECT_EQ(list.item(3).texts(), QStringList({QStringLiteral("a")}));
    EXPECT_EQ(list.texts(), QStringList({QStringLiteral("-7"), QStringLiteral("Day 3"), QString()}));

    // A text or an integer stands for a list of itself; it takes no items.
    ScriptDescriptor single = ScriptDescriptor::text(QStringLiteral("a@b.org"));
    single.append(ScriptDescriptor::integer(1));
    // The append is ignored and the count stays 0, yet texts() still gives the one text.
    EXPECT_EQ(single.count(), 0);
    EXPECT_EQ(single.texts(), QStringList({QStringLiteral("a@b.org")}));

    EXPECT_EQ(ScriptDescriptor::integer(0) == ScriptDescriptor::text(QStringLiteral("0")), false);
    const QVariant carried = QVariant::fromValue(list);
    EXPECT_EQ(carried.value<ScriptDescriptor>(), list);

    const SubroutineEvent event(QStringLiteral("Send_Email_Message"), list);
    EXPECT_EQ(event.subroutineName, QStringLiteral("send_email_message"));
    EXPECT_EQ(event.parameters, list);
}
