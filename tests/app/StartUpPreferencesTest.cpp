// A preferences database that is none at start-up: the alert names it, a fresh copy takes its
// place with the old file put aside, or the program quits; nothing is written into the file.
#include "AppTestSupport.h"
#include "app/AppController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "support/TestDatabases.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace
{

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

class StartUpPreferencesTest : public AppTest
{
protected:
    // A file at the preferences' place that is no database.
    QString makeForeignPreferences()
    {
        const QString folder = home() + QStringLiteral("/Master");
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/CorvinaPreferences.db");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("these are somebody's notes, not a database\n").repeated(40));
        file.close();
        UserDefaults::setValue(key(AppController::PickListFileLocationKey), path);
        return path;
    }
};

TEST_F(StartUpPreferencesTest, QuitLeavesTheForeignFileAsItWas)
{
    const QString path = makeForeignPreferences();
    const QByteArray before = sha256(path);
    answerAlerts({1});
    app().applicationDidFinishLaunching();
    ASSERT_EQ(alerts().size(), 1);
    const AlertRequest& alert = alerts().constFirst();
    EXPECT_EQ(alert.title, LocalizedStrings::text("PREFERENCESDAMAGEDTITLE"));
    EXPECT_TRUE(alert.message.contains(QDir::toNativeSeparators(path))) << describe(alert);
    EXPECT_TRUE(alert.message.contains(key("file is not a database"))) << describe(alert);
    EXPECT_EQ(alert.button1Caption, LocalizedStrings::text("QUIT"));
    EXPECT_EQ(alert.button2Caption, LocalizedStrings::text("SETFRESHCOPY"));
    EXPECT_TRUE(app().isQuitting());
    EXPECT_EQ(sha256(path), before);
    EXPECT_EQ(QDir(home() + QStringLiteral("/Master")).entryList(QDir::Files | QDir::Hidden),
              QStringList{key("CorvinaPreferences.db")});
}

TEST_F(StartUpPreferencesTest, AFreshCopyTakesThePlaceAndTheOldFileIsPutAside)
{
    const QString path = makeForeignPreferences();
    const QByteArray before = sha256(path);
    answerAlerts({2});
    app().applicationDidFinishLaunching();
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_FALSE(app().isQuitting());

    // The old file is kept, whole, under a new name beside the new one.
    const QStringList files = QDir(home() + QStringLiteral("/Master")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();
    const QString aside = files.at(0) == key("CorvinaPreferences.db") ? files.at(1) : files.at(0);
    EXPECT_TRUE(aside.startsWith(key("CorvinaPreferences (unusable "))) << aside.toStdString();
    EXPECT_EQ(sha256(home() + QStringLiteral("/Master/") + aside), before);
    // The new one is a preferences database the options are read from.
    EXPECT_TRUE(AppController::preferencesDatabaseProblem(path).isEmpty());
    EXPECT_EQ(UserDefaults::string(key(AppController::PickListFileLocationKey)), path);
    EXPECT_TRUE(app().action(key("menuProgressReportStyle1"))->isChecked() ||
                app().action(key("menuProgressReportStyle2"))->isChecked());
}

TEST_F(StartUpPreferencesTest, ARealPreferencesDatabaseAsksNothing)
{
    const QString path = makeMasterPreferences();
    EXPECT_TRUE(AppController::preferencesDatabaseProblem(path).isEmpty());
    app().applicationDidFinishLaunching();
    EXPECT_TRUE(alerts().isEmpty()) << describe(alerts().constFirst());
    EXPECT_FALSE(app().isQuitting());
}
