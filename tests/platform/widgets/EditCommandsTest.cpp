// The Edit menu's commands on the focused control of a window and on the window's undo stack.
#include "platform/widgets/EditCommands.h"

#include "platform/widgets/WindowController.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QUndoStack>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

using EditCommands::Command;

// A window with an undo stack of its own and the field under test.
class StackWindow : public WindowController
{
public:
    StackWindow() : WindowController(QStringLiteral("StackWindow"))
    {
        auto* window = new QWidget;
        window->setLayout(new QVBoxLayout);
        setWindow(window);
    }
    QUndoStack* undoStack() const override { return &m_stack; }

    mutable QUndoStack m_stack;
};

// A step that counts how often it was taken back.
class CountingStep : public QUndoCommand
{
public:
    explicit CountingStep(int& undone) : m_undone(undone) { setText(QStringLiteral("Line Changes")); }
    void undo() override { ++m_undone; }
    void redo() override {}

private:
    int& m_undone;
};

QString text(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->text();
    if (auto* rich = qobject_cast<QTextEdit*>(field))
        return rich->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return plain->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->currentText();
    return static_cast<QSpinBox*>(field)->cleanText();
}

} // namespace

// Each kind of text field: typing is taken back by Undo before the window's stack is reached;
// Select All, Copy, Cut and Paste act on what it holds, and each is off where it has nothing to do.
TEST(EditCommands, TheFocusedFieldOfEveryKindTakesTheCommands)
{
    const struct {
        const char* name;
        std::function<QWidget*()> make;
    } kinds[] = {
        {"line", [] { return new QLineEdit; }},
        {"text box", [] { return new QTextEdit; }},
        {"plain text box", [] { return new QPlainTextEdit; }},
        {"editable combo box",
         [] {
             auto* combo = new QComboBox;
             combo->setEditable(true);
             return combo;
         }},
        {"spin box",
         [] {
             auto* spin = new QSpinBox;
             spin->setRange(0, 999999);
             spin->clear();
             return spin;
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        StackWindow controller;
        int undone = 0;
        controller.m_stack.push(new CountingStep(undone));
        QWidget* window = controller.window();
        QWidget* field = kind.make();
        window->layout()->addWidget(field);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        field->setFocus();
        QApplication::processEvents();

        EXPECT_EQ(EditCommands::title(Command::Undo, window), QStringLiteral("Undo Line Changes"));
        EXPECT_FALSE(EditCommands::canPerform(Command::Copy, window));
        EXPECT_FALSE(EditCommands::canPerform(Command::SelectAll, window));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123"));
        ASSERT_EQ(text(field), QStringLiteral("123"));
        EXPECT_EQ(EditCommands::title(Command::Undo, window), QStringLiteral("Undo Typing"));

        EditCommands::perform(Command::SelectAll, window);
        EditCommands::perform(Command::Copy, window);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("123"));
        EditCommands::perform(Command::Cut, window);
        EXPECT_EQ(text(field), QString());
        EXPECT_FALSE(EditCommands::canPerform(Command::Cut, window));
        EditCommands::perform(Command::Paste, window);
        EditCommands::perform(Command::Paste, window);
        EXPECT_EQ(text(field), QStringLiteral("123123"));
        // The field's own steps first, the window's stack untouched.
        EditCommands::perform(Command::Undo, window);
        EXPECT_NE(text(field), QStringLiteral("123123"));
        EXPECT_EQ(undone, 0);
        window->hide();
    }
}

// Ctrl+Z in a field with nothing of its own to take back reaches the window's stack; after typing it
// takes back the typing and leaves the stack alone.
TEST(EditCommands, TheUndoKeyInAFieldWithNothingToUndoReachesTheWindowsStack)
{
    const std::unique_ptr<QObject> router(EditCommands::makeKeyRouter(nullptr));
    QApplication::instance()->installEventFilter(router.get());
    StackWindow controller;
    int undone = 0;
    controller.m_stack.push(new CountingStep(undone));
    controller.m_stack.push(new CountingStep(undone));
    QWidget* window = controller.window();
    auto* field = new QLineEdit;
    window->layout()->addWidget(field);
    auto* undo = new QAction(window);
    undo->setShortcuts(EditCommands::keys(Command::Undo));
    window->addAction(undo);
    QObject::connect(undo, &QAction::triggered, window,
                     [window] { EditCommands::perform(Command::Undo, window); });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    field->setFocus();

    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone, 1);
    QTest::keyClicks(field, QStringLiteral("ab"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(field->text(), QString());
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone, 2);
}
