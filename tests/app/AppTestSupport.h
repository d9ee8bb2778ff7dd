#pragma once

#include "app/AppController.h"
#include "app/Document.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/WindowController.h"
#include "ui/AlertWindowController.h"

#include <QAction>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class AppController;
class Document;
struct sqlite3;

// The fixture of the application's tests: a home folder of its own (HOME and XDG_CONFIG_HOME point
// into it, with an empty Documents folder), the application object with its registered defaults,
// and answers in place of the user: alerts take the queued answers (1 once the queue is empty),
// file panels the queued paths (Cancel once it is empty). Every request is kept.
class AppTest : public ::testing::Test
{
protected:
    AppTest();
    ~AppTest() override;
    void SetUp() override;
    void TearDown() override;

    // The application, made on first use.
    AppController& app();
    QString home() const { return m_home->path(); }
    QString documentsFolder() const { return home() + QStringLiteral("/Documents"); }

    // A copy of the production template in the Documents folder; fill changes it on an open
    // connection before the test starts.
    QString makeProduction(const QString& name, const std::function<void(sqlite3*)>& fill = {});
    // A fresh master preferences database in the home folder, stored as the user default.
    QString makeMasterPreferences(const std::function<void(sqlite3*)>& fill = {});

    void answerAlerts(const QList<int>& answers) { m_alertAnswers << answers; }
    void answerPanels(const QStringList& paths) { m_panelAnswers << paths; }
    const QList<AlertRequest>& alerts() const { return AlertWindowController::requests(); }
    const QList<FilePanelRequest>& panels() const { return FilePanel::requests(); }
    void forgetRequests();

    // Opens a production the way the File menu does; null when it did not open.
    Document* open(const QString& path);
    // Runs posted events and deferred deletions.
    static void settle();

    // The document's first window of that kind; null when it has none.
    template <class Window> static Window* windowOf(Document* document)
    {
        if (document)
            for (WindowController* controller : document->windowControllers())
                if (auto* window = qobject_cast<Window*>(controller))
                    return window;
        return nullptr;
    }
    // The window of that kind the menu item opens on the document; null when the item is off.
    template <class Window> Window* openThroughMenu(Document* document, const char* item)
    {
        if (!document)
            return nullptr;
        QAction* action = app().action(QString::fromLatin1(item));
        if (!action || !app().validateMenuItem(action))
            return nullptr;
        action->trigger();
        settle();
        return windowOf<Window>(document);
    }

    static QByteArray sha256(const QString& path);
    // Every table's schema and rows, in a stable order.
    static QStringList dump(const QString& path);

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<AppController> m_app;
    QList<int> m_alertAnswers;
    QStringList m_panelAnswers;
    QByteArray m_savedHome;
    QByteArray m_savedConfig;
};

// The text of an alert's request, for failure messages.
std::string describe(const AlertRequest& request);
