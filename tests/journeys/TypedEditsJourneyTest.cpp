// Values typed into the program's tables and boxes land where they were typed: a cell left with
// Tab, Shift+Tab or Return keeps its own text and hands the keyboard to the next cell, whatever the
// window reloads or re-sorts on the way; every table is edited by typing, as a user does.
#include "JourneySupport.h"
#include "editors/ListTableModel.h"
#include "editors/ParticipantsWindowController.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using journey::JourneyTest;

namespace
{

// The cell that has the keyboard in the table: its row and column, or (-1, -1) without an open
// editor.
std::pair<int, int> editedCell(QAbstractItemView* view)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !view->viewport()->isAncestorOf(focus))
        return {-1, -1};
    QWidget* editor = focus;
    while (editor->parentWidget() != view->viewport())
        editor = editor->parentWidget();
    const QModelIndex cell = view->indexAt(editor->geometry().center());
    return {cell.row(), cell.column()};
}

} // namespace

class TypedEditsJourney : public JourneyTest
{
protected:
    // Types the text key by key into whatever has the keyboard (the first key opens a current
    // cell's editor), then leaves with the key.
    void typeAndLeave(const QString& text, Qt::Key leaveWith = Qt::Key_Tab,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (const QChar c : text) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "nothing has the keyboard for " << text.toStdString();
            QTest::keyClicks(focus, QString(c));
        }
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, leaveWith, modifiers);
        settle();
    }
};

TEST_F(TypedEditsJourney, ParticipantsCellsTakeWhatIsTypedIntoThemAcrossTabs)
{
    Document* document = newProduction(QStringLiteral("Cast.corvina"));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(choose(document->window(), QStringLiteral("Production > Participants")));
    auto* participants = windowOf<ParticipantsWindowController>(document);
    ASSERT_NE(participants, nullptr);
    QTableView* table = participants->lstParticipants();

    // A new row typed across from its name to its mobile phone, the name sorted on the way.
    const auto value = [&](int row, const char* column) {
        return participants->objectValue(row, QString::fromLatin1(column));
    };
    ASSERT_TRUE(click(participants->cmdAdd()));
    typeAndLeave(QStringLiteral("Sarah Script"));
    EXPECT_EQ(editedCell(table), std::make_pair(0, 1));
    typeAndLeave(QStringLiteral("Script Supervisor"));
    EXPECT_EQ(editedCell(table), std::make_pair(0, 2));
    typeAndLeave(QStringLiteral("Supervisor"));
    typeAndLeave(QStringLiteral("555-0101"));
    typeAndLeave(QStringLiteral("555-0102"), Qt::Key_Return);
    step(participants->window(), QStringLiteral("participants-first-row"));
    EXPECT_EQ(value(0, "name"), QStringLiteral("Sarah Script"));
    EXPECT_EQ(value(0, "participantTypeDescription"), QStringLiteral("Script Supervisor"));
    EXPECT_EQ(value(0, "title"), QStringLiteral("Supervisor"));
    EXPECT_EQ(value(0, "officePhone"), QStringLiteral("555-0101"));
    EXPECT_EQ(value(0, "mobilePhone"), QStringLiteral("555-0102"));

    // A second participant whose name sorts before the first.
    ASSERT_TRUE(click(participants->cmdAdd()));
    typeAndLeave(QStringLiteral("Ed Editor"));
    EXPECT_EQ(editedCell(table), std::make_pair(0, 1));
    typeAndLeave(QStringLiteral("Editor"));
    typeAndLeave(QStringLiteral("Editor"));
    typeAndLeave(QStringLiteral("555-0200"));
    EXPECT_EQ(value(0, "name"), QStringLiteral("Ed Editor"));
    EXPECT_EQ(value(0, "participantTypeDescription"), QStringLiteral("Editor"));
    EXPECT_EQ(value(0, "title"), QStringLiteral("Editor"));
    EXPECT_EQ(value(0, "officePhone"), QStringLiteral("555-0200"));
    EXPECT_EQ(value(1, "name"), QStringLiteral("Sarah Script"));
    EXPECT_EQ(value(1, "officePhone"), QStringLiteral("555-0101"));
    step(participants->window(), QStringLiteral("participants-after-tabs"));
}
