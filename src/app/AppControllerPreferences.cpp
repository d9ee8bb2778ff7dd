// The master preferences database: where it is, the copy made from the program's template, the
// launch's check with its repair (a fresh copy, the unusable file kept aside), and the master
// options written into it.
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"
#include "app/AppController.h"
#include "app/FileReplacement.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/Log.h"
#include "platform/core/ResourcePaths.h"
#include "platform/core/UserDefaults.h"
#include "store/PickLists.h"
#include "ui/AlertWindowController.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString AppController::pickListFileLocation()
{
    return UserDefaults::string(QString::fromLatin1(PickListFileLocationKey));
}

// Tries three places in order: the stored path, an existing file in the default folder, then a new
// copy of the template. The returned path isn't proof that a file exists: when the copy fails, the
// path still comes back, with only a log warning.
QString AppController::locatePreferencesDatabase()
{
    const QString key = QString::fromLatin1(PickListFileLocationKey);
    QString path = pickListFileLocation();
    // The stored path wins only while it names an existing file; a folder or a vanished file falls
    // through to the default location.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return path;

    const QString folder = documentsFolder() + QStringLiteral("/Corvina Data");
    QDir().mkpath(folder);
    path = folder + QStringLiteral("/CorvinaPreferences.db");
    // A database already in the default folder is adopted as it stands. Copying over it would
    // replace the user's pick lists with the template.
    if (QFileInfo(path).isFile()) {
        UserDefaults::setValue(key, path);
        return path;
    }

    QString reason;
    // The key is stored only after a successful copy, so a failed attempt leaves the setting as it
    // was and the next call tries again.
    if (copyPreferencesTemplate(path, reason))
        UserDefaults::setValue(key, path);
    else
        qCWarning(lcCorvina).noquote() << "no copy of the preferences database made at" << path << reason;
    return path;
}

// Writes the template to a passing file first and renames it over the path only when complete, so
// a failed write never leaves a partial database under the real name. On false, reason carries the
// explanation for the caller to log or show.
bool AppController::copyPreferencesTemplate(const QString& path, QString& reason)
{
    QFile resource(ResourcePaths::preferencesTemplate());
    if (!resource.open(QIODevice::ReadOnly)) {
        reason = resource.errorString();
        return false;
    }
    const QString passing = FileReplacement::passingFileName(path, reason);
    if (passing.isEmpty())
        return false;
    QFile copy(passing);
    // The flush belongs to the test because write() may only fill QFile's buffer; a full disk can
    // show up as late as here.
    const bool written = copy.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         copy.write(resource.readAll()) >= 0 && copy.flush();
    // Taken before close(), which clears the device's error string.
    if (!written)
        reason = copy.errorString();
    copy.close();
    if (written && FileReplacement::renameOver(passing, path, reason))
        return true;
    FileReplacement::removePassing(passing);
    return false;
}

QString AppController::preferencesDatabaseProblem(const QString& path)
{
    return PickLists::problemWithFile(path);
}

// Returns the name given to the unusable file, or an empty string on failure. If the rename works
// but the copy fails, the result is also empty: the old file is then already aside and nothing
// stands at the path.
QString AppController::setFreshPreferencesDatabase(const QString& path, QString& reason)
{
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(" (unusable ") +
                                                stamp + QStringLiteral(").") + info.suffix());
    // Two repairs within the same second would share a stamp, so a counter starting at 2 is added
    // until the name is free: "(unusable STAMP)", then "(unusable STAMP 2)".
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = info.absoluteDir().filePath(
            info.completeBaseName() + QStringLiteral(" (unusable %1 %2).").arg(stamp).arg(n) + info.suffix());
    // Renamed, never removed: whatever it holds stays for the user to look at.
    if (!FileReplacement::renameOver(path, aside, reason))
        return QString();
    if (!copyPreferencesTemplate(path, reason))
        return QString();
    return aside;
}

// True lets the launch go on with this database; false means the user declined, the repair failed
// or the program is quitting.
bool AppController::checkPreferencesDatabase(const QString& path)
{
    const QString problem = preferencesDatabaseProblem(path);
    if (problem.isEmpty())
        return true;
    const QFileInfo info(path);
    // The stamp isn't known until the rename, so the question shows an ellipsis in its place.
    const QString aside = info.completeBaseName() + QStringLiteral(" (unusable …).") + info.suffix();
    const int answer = AlertWindowController::run(
        LocalizedStrings::text("PREFERENCESDAMAGEDTITLE"),
        LocalizedStrings::text("PREFERENCESDAMAGED").arg(QDir::toNativeSeparators(path), problem, aside),
        LocalizedStrings::text("QUIT"), LocalizedStrings::text("SETFRESHCOPY"));
    // Answer 2 is the second button, the fresh copy. Quitting is tested separately because it may
    // begin while the alert is up.
    if (answer != 2 || m_quitting)
        return false;
    QString reason;
    if (setFreshPreferencesDatabase(path, reason).isEmpty()) {
        AlertWindowController::notice(
            LocalizedStrings::text("PREFERENCESDAMAGEDTITLE"),
            LocalizedStrings::text("PREFERENCESMISSING").arg(QDir::toNativeSeparators(path)) +
                QStringLiteral("\n\n") + reason);
        return false;
    }
    return !m_quitting;
}

void AppController::menuCorvinaDataLocation()
{
    const QString path = pickListFileLocation();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "/data/x.db" gives "/data", "/x.db" gives "/" rather than an empty name, and a path without
    // a slash gives an empty folder.
    const QString folder = slash > 0 ? path.left(slash) : (slash == 0 ? QStringLiteral("/") : QString());
    AlertWindowController::notice(LocalizedStrings::text("LOCATIONOFPICKLISTS"),
                                  QDir::toNativeSeparators(folder));
}

// ---- master options ----

std::unique_ptr<PickLists> AppController::openMasterForChange(const QString& noticeTitle)
{
    // On failure the user has already been told when null comes back, so callers simply return.
    const QString path = pickListFileLocation();
    auto master = QFileInfo(path).isFile() ? std::make_unique<PickLists>(path) : nullptr;
    if (master && master->isOpen())
        return master;
    AlertWindowController::notice(
        noticeTitle, LocalizedStrings::text("PREFERENCESMISSING").arg(QDir::toNativeSeparators(path)));
    return nullptr;
}

void AppController::toggleMasterOption(QAction* sender)
{
    const bool ticked = sender->isChecked();
    const auto master = openMasterForChange(LocalizedStrings::text("OPTIONNOTCHANGEDTITLE"));
    if (!master)
        return;
    if (const auto setting = master->defaultSettingForSetting(settingKeyOf(sender))) {
        // The new value is derived from the stored one, not from the tick: "Y" becomes "N", and
        // anything else, a missing value included, becomes "Y".
        setting->setValue(setting->value().value_or(QString()) == QLatin1String("Y") ? QStringLiteral("N")
                                                                                     : QStringLiteral("Y"));
        setting->save();
    }
    sender->setChecked(!ticked);
    master->removeAllObjects();
}

void AppController::chooseMasterOption(QAction* sender, const char* settingKey)
{
    // Opened before anything is changed, so a failure leaves the menu's tick on the earlier
    // choice.
    const auto master = openMasterForChange(LocalizedStrings::text("OPTIONNOTCHANGEDTITLE"));
    if (!master)
        return;
    // The action's data holds the choice's number, stored as decimal text: 2 is saved as "2". Data
    // that isn't a number would read as 0.
    const qint64 tag = sender->data().toLongLong();
    if (const auto setting = master->defaultSettingForSetting(QString::fromLatin1(settingKey))) {
        setting->setValue(QString::number(tag));
        setting->save();
    }
    tickChoice(choiceGroup(sender), tag);
    master->removeAllObjects();
}

void AppController::progressReportStyleChanged(QAction* sender)
{
    chooseMasterOption(sender, "PROGRESSREPORTSTYLE");
}

void AppController::slateNumberingMethodChanged(QAction* sender)
{
    chooseMasterOption(sender, "SLATENUMBERINGMETHOD");
}
