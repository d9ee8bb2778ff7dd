// The shoot-days window's paperwork of the current day: its Daily Reports menu, the logs and
// reports it prints, the files for post-production, the report set into a folder or by mail, the
// lunch mail, the per-participant mail and the camera-wrap mail, and the single PDF commands.
#include "Shared_Classes/Database_Classes/Participant.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "exports/DailyExports.h"
#include "exports/DailyReportNames.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/TemporaryFolder.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/ReportPrinting.h"
#include "platform/print/SharedPrintSettings.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "platform/widgets/UrlOpener.h"
#include "queries/CompleteClip.h"
#include "queries/ReportClipTexts.h"
#include "reports/ReportPaper.h"
#include "reports/logs/ReportCoverage.h"
#include "reports/logs/ReportEditorLog.h"
#include "reports/logs/ReportEditorLogRed.h"
#include "reports/logs/ReportTimecodeLog.h"
#include "reports/progress/ReportPartialProgressStyle1.h"
#include "reports/progress/ReportProgressReportStyle1.h"
#include "reports/progress/ReportProgressReportStyle2.h"
#include "reports/scriptpages/ReportFacingPage.h"
#include "reports/scriptpages/ReportScriptPage.h"
#include "reports/scriptpages/ScriptPagesPrintRun.h"
#include "shootdays/DailyReportSet.h"
#include "shootdays/DaySceneListModel.h"
#include "shootdays/SelectDailyReportsWindowController.h"
#include "shootdays/ShootDaysWindowController.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/ApplicationDelegate.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui/ProgressWindowController.h"
#include "ui/TCallScript.h"
#include "ui/TimecodeClock.h"
#include "ui_ShootDaysWindowController.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <functional>

using daily_names::Item;
using daily_names::Parts;
using daily_names::Scope;

namespace
{

QString localized(const char* key)
{
    return LocalizedStrings::text(key);
}

// A null text from the store becomes an empty string here, so callers need just isEmpty() to treat
// a missing value and a blank one alike.
QString held(const record::Text& value)
{
    return value.value_or(QString());
}

// A folder of the user's own (mode 0700) under the temporary folder, kept for the mail program.
QString privateTemporaryFolder()
{
    // The folder has to outlive the command: attachments are handed over by path, and openSoon
    // opens a PDF from here after the command has returned.
    return TemporaryFolder::keptFolder(QStringLiteral("corvina-reports"));
}

// One item of the report set in the order the package makes it: its flag's place in the dialog
// (and its label), the file it makes.
struct PackageStep {
    // The same number also indexes the dialog's labels, so flagsOf() and labels() must keep one
    // common order.
    int flag;     // index into the dialog's flags
    // Anything but 0 sends the step through makeUnitGroup, which can return several files. 1
    // passes style 0, 2 passes the production's own progress report style.
    int progress; // 0 none, 1 lunch, 2 progress report
    Item item;
};

// Row order is the order of making and therefore of the attachments, while the flag numbers are
// places in the dialog. That is why 17 and 18 stand between 13 and 14: facing pages and lined
// script follow the combined report. Moving a row changes the order of the files; changing its
// flag ties it to another checkbox.
constexpr PackageStep PackageSteps[] = {
    {0, 1, Item::Lunch},
    {1, 2, Item::Progress},
    {2, 0, Item::EditorLog},
    {3, 0, Item::EditorLogByRoll},
    {4, 0, Item::EditorLogRed},
    {5, 0, Item::EditorLogRedByRoll},
    {6, 0, Item::MetadataXml},
    {7, 0, Item::SimXml},
    {8, 0, Item::EditorReport},
    {9, 0, Item::TimecodeLog},
    {10, 0, Item::TimecodeLogByRoll},
    {11, 0, Item::TimecodeLogPhotos},
    {12, 0, Item::TimecodeLogPhotosByRoll},
    {13, 0, Item::FacingAndLined},
    {17, 0, Item::FacingPages},
    {18, 0, Item::LinedScript},
    {14, 0, Item::Coverage},
    {15, 0, Item::ClipBin},
    {16, 0, Item::Lunch}, // the backup copy: no report
};

// Must equal the flag of the backup row in PackageSteps. The loop tests for it before it reads the
// step's item, so the Item::Lunch in that row is never used to make a report.
constexpr int BackupFlag = 16;

// The label protocol: "<text>..." in red while an item is made; its text again after, black when
// the item was made and red when it failed.
void labelBefore(QLabel* label)
{
    if (!label)
        return;
    // "Lunch" becomes "Lunch..." until labelAfter takes the dots off again; each call must be
    // paired with one labelAfter, or the dots and the red stay.
    label->setText(label->text() + QStringLiteral("..."));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    // repaint() draws at once. update() would wait for the event loop, and the label could then
    // change only after the item was finished.
    label->repaint();
}

void labelAfter(QLabel* label, bool failed)
{
    if (!label)
        return;
    QString text = label->text();
    // Dots go from both ends, however many there are, so "Lunch..." becomes "Lunch". A label whose
    // own text starts or ends with a dot would lose that dot too.
    while (text.startsWith(u'.'))
        text.remove(0, 1);
    while (text.endsWith(u'.'))
        text.chop(1);
    label->setText(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, failed ? QColor(Qt::red) : QColor(Qt::black));
    label->setPalette(palette);
    label->repaint();
}

// The participant's mail switches in the order the per-participant mail makes its items, with
// the text the progress window shows and the file the item is.
struct MailItem {
    // A getter of the participant's stored switch. wants() counts the value 1 alone as yes, while
    // the grouping of recipients compares the values as stored.
    qint64 (Participant::*wants)() const;
    // Must end in three dots: the progress window shows the text whole, and makeItem chops the
    // last three characters to get the item's name.
    const char* progressText;
    Item item;
    // True sends the item to the backup instead of a report; the item field of such a row is then
    // not read.
    bool backup;
};

// A row's position is its identity. AttachmentOrder, WatermarkItems, the numbers 10 and 11 in
// menuEmailDailyReports and the asked, tried and made arrays all use it, so a row inserted in the
// middle means renumbering those. For example 3 and 4 are the two XML logs, 10 facing pages, 11
// lined script and 13 the backup.
constexpr MailItem MailItems[] = {
    {&Participant::emailProgressReport, "Progress Report...", Item::Progress, false},
    {&Participant::emailEditorLog, "Editor Log...", Item::EditorLog, false},
    {&Participant::emailEditorLogRed, "Editor Log Red...", Item::EditorLogRed, false},
    {&Participant::emailEditorLogXML, "Editor Log XML...", Item::MetadataXml, false},
    {&Participant::emailSIMZuraduvi, "Editor Log SIM Zuraduvi...", Item::SimXml, false},
    {&Participant::emailEditorReport, "Editor Report...", Item::EditorReport, false},
    {&Participant::emailTimeCodeLog, "Timecode Log...", Item::TimecodeLog, false},
    {&Participant::emailTimeCodeLogPhotos, "Timecode Log w/Photos...", Item::TimecodeLogPhotos, false},
    {&Participant::emailCoverageSheet, "Coverage Sheet...", Item::Coverage, false},
    {&Participant::emailFacingAndLinedScript, "Facing Pages and Lined Script...", Item::FacingAndLined,
     false},
    {&Participant::emailFacingPages, "Facing Pages...", Item::FacingPages, false},
    {&Participant::emailLinedScript, "Lined Script Pages...", Item::LinedScript, false},
    {&Participant::emailClipBinFile, "Clip Bin File...", Item::ClipBin, false},
    {&Participant::emailCorvinaFile, "File Backup...", Item::Lunch, true},
};
constexpr int MailItemCount = int(std::size(MailItems));

// The order a message carries its attachments in: indexes into MailItems.
constexpr int AttachmentOrder[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 13, 12, 3, 4};
// The items the watermark variant makes.
constexpr int WatermarkItems[] = {0, 1, 2, 5, 6, 7, 8};

bool hasAddress(const Participant& participant)
{
    return !held(participant.email()).isEmpty();
}

// Only a stored 1 means yes. The index isn't checked, so it must lie between 0 and MailItemCount -
// 1.
bool wants(const Participant& participant, int item)
{
    return (participant.*MailItems[item].wants)() == 1;
}

// The script's handler takes its arguments by position: addresses, names, subject, body, files.
// Addresses and names are either two lists in the same order or, for a single recipient, two plain
// texts.
QVariantList mailParameters(const ScriptDescriptor& addresses, const ScriptDescriptor& names,
                            const QString& subject, const QString& body, const QStringList& attachments)
{
    // Stays a list even without attachments, so the handler gets the same five arguments each
    // time.
    ScriptDescriptor files = ScriptDescriptor::list();
    for (const QString& path : attachments)
        files.append(ScriptDescriptor::text(path));
    return {QVariant::fromValue(addresses), QVariant::fromValue(names), subject, body,
            QVariant::fromValue(files)};
}

// Hands one message to the mail script; false when it could not be handed over.
bool sendMail(const QVariantList& parameters)
{
    TCallScript script(QUrl::fromLocalFile(QStringLiteral("SendMail.scpt")));
    // Only whether the call produced a result counts; what the script replied is not looked at.
    return script.callHandler(QStringLiteral("send_email_message"), parameters).has_value();
}

// The day's progress reports, single logs and coverage in the window's Daily Reports menu.
struct DailyReportItem {
    // Becomes the action's object name and is also the key printDailyReport compares against, so a
    // change here needs the same change there.
    const char* command;
    // Tells apart the rows that share a command, such as the four timecode logs with tags 1 to 4.
    int tag;
    const char* title;
};

// Each pair of command and tag needs its branch in printDailyReport. A pair without one leaves
// that method with no view, and the menu item then does nothing.
constexpr DailyReportItem DailyReportItems[] = {
    {"menuRDailyProgressReport", 1, "Progress Report"},
    {"menuRDailyPartialProgressReport", 1, "Lunch Report"},
    {"menuRDailyEditorLog", 1, "Editor's Log"},
    {"menuRDailyEditorLog", 2, "Editor's Log by Camera Roll"},
    {"menuRDailyEditorLogRed", 1, "Editor's Log with Clip Numbers"},
    {"menuRDailyEditorLogRed", 2, "Editor's Log with Clip Numbers by Camera Roll"},
    {"menuRDailyTimecodeLog", 1, "Timecode Log"},
    {"menuRDailyTimecodeLog", 2, "Timecode Log by Camera Roll"},
    {"menuRDailyTimecodeLog", 3, "Timecode Log with Photos"},
    {"menuRDailyTimecodeLog", 4, "Timecode Log with Photos by Camera Roll"},
    {"menuRDailyCoverage", 1, "Daily Coverage"},
    {"mnuRDetailedEditorLog", 1, "Detailed Editor's Log"},
    {"menuRDailyFacingAndLinedScriptReport", 1, "Facing Pages and Lined Script"},
    {"menuRDailyFacingAndLinedScriptReport", 2, "Facing Pages"},
    {"menuRDailyFacingAndLinedScriptReport", 3, "Lined Script Pages"},
    {"menuRDailyLinedScriptPage", 1, "Lined Script Page of the Selected Scene"},
};

// The day's files for post-production, after the printed logs.
struct PostExportItem {
    const char* command;
    const char* title;
    void (ShootDaysWindowController::*member)();
};

// These rows call their member directly, without a tag and without passing through
// printDailyReport.
const PostExportItem PostExportItems[] = {
    {"menuRDailySIMZuraduviFile", "SIM ZuraDuvi Editor's Log File…",
     &ShootDaysWindowController::menuRDailySIMZuraduviFile},
    {"menuRDailyTechnicolorXMLFile", "Technicolor Editor's Log File…",
     &ShootDaysWindowController::menuRDailyTechnicolorXMLFile},
    {"menuRClipBinFile", "Clip Bin File…", &ShootDaysWindowController::menuRClipBinFile},
};

// The day's paperwork in one go, after the files for post-production.
const PostExportItem PaperworkItems[] = {
    {"menuRDailyReportsToFolder", "Daily Reports…", &ShootDaysWindowController::menuRDailyReportsToFolder},
    {"menuEmailLunchReports", "E-mail Lunch Report", &ShootDaysWindowController::menuEmailLunchReports},
    {"menuEmailDailyReports", "E-mail Daily Reports to Participants",
     &ShootDaysWindowController::menuEmailDailyReports},
};

} // namespace

// The folder is derived from the directory that holds the preferences database and from the name
// parts of the current day. Without a production or a day the answer is empty.
QString ShootDaysWindowController::reportsPath() const
{
    if (!m_production || !m_currentDay)
        return QString();
    const QString base = ApplicationDelegate::preferencesDatabasePath();
    return daily_names::reportsFolder(QFileInfo(base).absolutePath(),
                                      DailyReportSet::partsOf(*m_production, *m_currentDay));
}

// Needs a production and a current day, which the callers check first. The participants must still
// be held, because the signature is worked out from them. Despite its name, firstLine lands on the
// second line, under the movie title: with "Reports for Shoot Day", day title "12" and unit "Main"
// that line reads "Reports for Shoot Day: 12-Main".
QString
ShootDaysWindowController::dailyMailBody(const char* firstLine,
                                         const QList<std::shared_ptr<Participant>>& participants) const
{
    const PickLists* lists = m_production->pickLists();
    const QString unit = lists ? lists->unitDescriptionForID(m_currentDay->unitID()) : QString();
    // All four values go into one arg() call, which fills the markers in a single pass. With
    // chained calls a "%2" inside a movie title would be taken for a marker.
    return QStringLiteral("%1\n%2: %3-%4")
               .arg(held(m_production->movieTitle()), QString::fromLatin1(firstLine),
                    held(m_currentDay->title()), unit) +
           scriptSupervisorSignature(*m_production, participants);
}

// Does nothing for an empty list, so the commands call it at their end whether or not something
// failed. Several failures share one alert, one to a line.
void ShootDaysWindowController::closeDailyReportsFailures(const QStringList& failures)
{
    if (!failures.isEmpty())
        AlertWindowController::notice(localized("DAILYREPORTSFAILEDTITLE"),
                                      localized("DAILYREPORTSFAILED").arg(failures.join(u'\n')));
}

// The dialog's answer picks the target: 0 stops, 2 makes the set in a temporary folder and mails
// it, any other value asks the user for a folder. The ticked items are then made one after another
// while the dialog's labels show the progress, and failures are gathered for one notice at the
// end.
void ShootDaysWindowController::menuRDailyReportsToFolder()
{
    if (!m_production || !m_currentDay)
        return;
    // Without a document delegate the document counts as writable.
    const bool readOnly = m_documentDelegate && m_documentDelegate->isReadOnly();
    SelectDailyReportsWindowController dialog(m_production, readOnly, window());
    // The member points at a local object. The guard below clears it on every return, before the
    // dialog is destroyed, so nothing can reach a dead dialog through it.
    m_reportsDialog = &dialog;
    const auto done = qScopeGuard([&] {
        m_reportsDialog = nullptr;
        dialog.close();
        bringWindowBack();
    });
    const int mode = dialog.runModal();
    if (mode == 0)
        return;
    QString folder;
    if (mode == 2) {
        folder = privateTemporaryFolder();
    } else {
        FilePanelRequest request;
        request.kind = FilePanelRequest::Kind::Folder;
        request.title = localized("SAVEREPORTSSELECTLOCATION");
        if (m_documentDelegate)
            request.folder = QFileInfo(m_documentDelegate->thisFileName()).absolutePath();
        folder = FilePanel::run(window(), request);
        // A cancelled panel ends the command silently. The empty test that follows therefore
        // concerns the temporary folder of the mail mode, and that one is reported.
        if (folder.isEmpty())
            return;
    }
    if (folder.isEmpty()) {
        AlertWindowController::notice(localized("DAILYREPORTSFOLDERFAILEDTITLE"),
                                      localized("DAILYREPORTSFOLDERFAILED").arg(QDir::tempPath()));
        return;
    }

    // Read after the dialog has closed, and from the production rather than from the dialog
    // object.
    const QList<qint64> flags = SelectDailyReportsWindowController::flagsOf(*m_production);
    const QList<QLabel*> labels = dialog.labels();
    DailyReportSet set(m_production, m_currentDay, m_documentDelegate, folder);
    QStringList attachments;
    runGuarded([&] {
        for (const PackageStep& step : PackageSteps) {
            if (flags.at(step.flag) == 0)
                continue;
            QLabel* label = labels.at(step.flag);
            // Taken before labelBefore adds its dots, so the name given to the report set is the
            // plain one.
            const QString itemText = label ? label->text() : QString();
            labelBefore(label);
            // Marks where this step's records begin. With 3 records before and 5 after, only the
            // fourth and fifth decide the label's colour, and an earlier failure doesn't turn
            // later labels red.
            const qsizetype before = set.records().size();
            QStringList made;
            if (step.progress != 0) {
                // The lunch report always has style 0; only the full progress report follows the
                // production's setting.
                const int style = step.progress == 1 ? 0 : progressReportStyle(*m_production);
                const Item item = step.item;
                // The naming function is called with a scope because a group can cover more than
                // the day's own unit. Package names carry no number, so the third argument is left
                // unnamed.
                made = set.makeUnitGroup(
                    style, itemText,
                    [item](const Parts& parts, Scope scope, int) {
                        return daily_names::packageName(item, parts, scope);
                    },
                    false);
            } else if (step.flag == BackupFlag) {
                made << set.backup(itemText);
            } else {
                made << set.make(step.item, itemText, daily_names::packageName(step.item, set.parts()), 0);
            }
            // An empty path stands for no file and must not reach the mail as an attachment.
            made.removeAll(QString());
            attachments << made;
            const auto& records = set.records();
            // One failed file is enough to mark a whole unit group as failed, even when its other
            // files were made. A step that adds no record counts as done.
            const bool failed =
                std::any_of(records.cbegin() + before, records.cend(),
                            [](const DailyReportSet::Record& record) { return !record.made; });
            labelAfter(label, failed);
        }
    });

    // A copy, so that a failed hand-over to the mail program can be added to the reports' own
    // failures.
    QStringList failures = set.failures();
    if (mode == 2) {
        QList<std::shared_ptr<Participant>> participants;
        m_production->retainParticipantsAll(participants);
        ScriptDescriptor addresses = ScriptDescriptor::list();
        ScriptDescriptor names = ScriptDescriptor::list();
        // Everyone with an address gets the set here; the participants' separate mail switches
        // play no part in this command. Both lists grow together, which keeps each name at the
        // place of its address.
        for (const auto& participant : std::as_const(participants))
            if (hasAddress(*participant)) {
                addresses.append(ScriptDescriptor::text(held(participant->email())));
                names.append(ScriptDescriptor::text(held(participant->participantName())));
            }
        // Must come before the participants are released, since the signature still reads them.
        const QString body = dailyMailBody("Reports for Shoot Day", participants);
        m_production->releaseParticipants(participants, false);
        // Runs after failed items too: the message carries the files that were made, and the
        // notice below names the rest.
        if (!sendMail(mailParameters(addresses, names,
                                     QStringLiteral("%1 - Reports").arg(held(m_production->movieTitle())),
                                     body, attachments)))
            failures << tr("The mail could not be handed to the mail program.");
    }
    closeDailyReportsFailures(failures);
}

// Sets folder even when it returns false. The notice has then been shown already, so a caller just
// returns.
bool ShootDaysWindowController::makeReportsFolder(QString& folder)
{
    folder = reportsPath();
    // mkpath() also succeeds for a folder that already exists, which may be read-only; hence the
    // second test.
    if (QDir().mkpath(folder) && QFileInfo(folder).isWritable())
        return true;
    AlertWindowController::notice(
        localized("DAILYREPORTSFOLDERFAILEDTITLE"),
        localized("DAILYREPORTSFOLDERFAILED").arg(QDir::toNativeSeparators(folder)));
    return false;
}

// Checks run from cheap to costly: somebody must want the report, watermarking must be off, and
// the folder must be writable. Only then is anything made. One message goes to all who want it.
void ShootDaysWindowController::menuEmailLunchReports()
{
    if (!m_production || !m_currentDay)
        return;
    QList<std::shared_ptr<Participant>> participants;
    m_production->retainParticipantsAll(participants);
    // Gives the participants back on each of the returns below. The list is declared first so that
    // it still exists when the guard runs.
    const auto giveBack = qScopeGuard([&] { m_production->releaseParticipants(participants, false); });
    const auto wantsLunch = [](const auto& participant) {
        return hasAddress(*participant) && participant->emailLunchReport() == 1;
    };
    // Settled before any file is made, so a day without recipients leaves nothing behind in the
    // reports folder.
    if (std::none_of(participants.cbegin(), participants.cend(), wantsLunch)) {
        AlertWindowController::notice(localized("MESSAGE146TITLE"), localized("MESSAGE146"));
        return;
    }
    const PickLists* lists = m_production->pickLists();
    // The lunch mail is one shared message, and with the watermark setting on the command stops
    // here with a notice.
    if (lists && daily_names::settingIsOn(lists->valueForSetting(QStringLiteral("WATERMARKREPORTS")))) {
        AlertWindowController::notice(localized("WATERMARKLUNCHTITLE"), localized("WATERMARKLUNCH"));
        return;
    }
    QString folder;
    if (!makeReportsFolder(folder))
        return;
    DailyReportSet set(m_production, m_currentDay, m_documentDelegate, folder);
    QStringList attachments;
    runGuarded([&] {
        attachments = set.makeUnitGroup(0, localized("LUNCHREPORT"), &daily_names::lunchMailName, true);
    });
    // Filled with the same test that decided above whether there was anyone to write to, so the
    // lists hold at least one entry.
    ScriptDescriptor addresses = ScriptDescriptor::list();
    ScriptDescriptor names = ScriptDescriptor::list();
    for (const auto& participant : std::as_const(participants))
        if (wantsLunch(participant)) {
            addresses.append(ScriptDescriptor::text(held(participant->email())));
            names.append(ScriptDescriptor::text(held(participant->participantName())));
        }
    QStringList failures = set.failures();
    if (!sendMail(mailParameters(addresses, names,
                                 QStringLiteral("%1 - Lunch Report").arg(held(m_production->movieTitle())),
                                 dailyMailBody("Lunch Report for Shoot Day", participants), attachments)))
        failures << tr("The mail could not be handed to the mail program.");
    closeDailyReportsFailures(failures);
}

// Works in two ways. With the watermark setting on, each participant gets a message of their own
// with files made just for it. With it off, each wanted item is made once, and participants whose
// switches agree share one message.
void ShootDaysWindowController::menuEmailDailyReports()
{
    if (!m_production || !m_currentDay)
        return;
    QList<std::shared_ptr<Participant>> participants;
    m_production->retainParticipantsAll(participants);
    const auto giveBack = qScopeGuard([&] { m_production->releaseParticipants(participants, false); });
    const auto wantsAny = [](const auto& participant) {
        if (!hasAddress(*participant))
            return false;
        for (int i = 0; i < MailItemCount; ++i)
            if (wants(*participant, i))
                return true;
        return false;
    };
    if (std::none_of(participants.cbegin(), participants.cend(), wantsAny)) {
        AlertWindowController::notice(localized("MESSAGE147TITLE"), localized("MESSAGE147"));
        return;
    }
    QString folder;
    if (!makeReportsFolder(folder))
        return;
    DailyReportSet set(m_production, m_currentDay, m_documentDelegate, folder);
    // Body, title and style are the same for every message, so they are worked out once, while the
    // participants are held.
    const QString body = dailyMailBody("Reports for Shoot Day", participants);
    const QString movie = held(m_production->movieTitle());
    const int style = progressReportStyle(*m_production);
    const PickLists* lists = m_production->pickLists();
    const bool watermarked =
        lists && daily_names::settingIsOn(lists->valueForSetting(QStringLiteral("WATERMARKREPORTS")));
    QStringList failures;

    // One item under its first free name; the progress group file by file.
    const auto makeItem = [&](int index, bool variant) -> QStringList {
        const MailItem& mailItem = MailItems[index];
        // "Progress Report..." becomes "Progress Report".
        const QString itemText = QString::fromLatin1(mailItem.progressText).chopped(3);
        const auto nameFor = [&](const Parts& parts, Scope scope, int n) {
            return variant ? daily_names::watermarkMailName(mailItem.item, parts, scope, n)
                           : daily_names::participantMailName(mailItem.item, parts, scope, n);
        };
        // A group names each of its files itself, so it gets the naming function rather than one
        // finished name.
        if (mailItem.item == Item::Progress)
            return set.makeUnitGroup(style, itemText, nameFor, true);
        // Takes no name from here, and so skips the search for a free one below.
        if (mailItem.backup)
            return {set.backup(itemText)};
        // The number that goes with the free name is passed on to make() together with it, so the
        // report and its file name agree on the revision.
        int revision = 0;
        const QString name = daily_names::firstFreeName(
            folder, [&](int n) { return nameFor(set.parts(), Scope::OwnUnit, n); }, revision);
        return {set.make(mailItem.item, itemText, name, revision)};
    };

    // This branch shows no progress window and returns at its end; the sharing of files and
    // messages further down must not apply to it.
    if (watermarked) {
        runGuarded([&] {
            for (const auto& participant : std::as_const(participants)) {
                if (!hasAddress(*participant))
                    continue;
                bool asks = false;
                // Wishes 10 and 11, facing pages and lined script, don't count here. Someone who
                // wants nothing else is passed over without a word. Someone who wants only item 3,
                // an XML log, gets past this test, finds no such item in WatermarkItems and ends
                // up in the notice as having no report in this variant.
                for (int i = 0; i < MailItemCount; ++i)
                    asks = asks || (wants(*participant, i) && i != 10 && i != 11);
                if (!asks)
                    continue;
                QStringList attachments;
                // Made again for each participant rather than reused: two people who want the
                // editor's log cause two runs of makeItem, each looking for a free name of its
                // own.
                for (const int index : WatermarkItems)
                    if (wants(*participant, index))
                        attachments << makeItem(index, true);
                attachments.removeAll(QString());
                const QString name = held(participant->participantName());
                // No message goes out without a file. The entry covers both cases: none of the
                // wishes exists in this variant, or none of the files could be made.
                if (attachments.isEmpty()) {
                    failures << QStringLiteral("%1: %2").arg(name, localized("NOVARIANTREPORTS"));
                    continue;
                }
                // A single address and name go over as plain texts here, not as lists of one.
                if (!sendMail(mailParameters(
                        ScriptDescriptor::text(held(participant->email())), ScriptDescriptor::text(name),
                        QStringLiteral("%1 - Daily Reports").arg(movie), body, attachments)))
                    failures << tr("The mail to %1 could not be handed to the mail program.").arg(name);
            }
        });
        closeDailyReportsFailures(set.failures() + failures);
        return;
    }

    // Starts all false and collects the wishes of every participant who can be written to. Wishes
    // of people without an address would only cost time, so they are left out.
    std::array<bool, MailItemCount> asked{};
    for (const auto& participant : std::as_const(participants))
        if (hasAddress(*participant))
            for (int i = 0; i < MailItemCount; ++i)
                asked[i] = asked[i] || wants(*participant, i);
    // The number of different items, not of wishes. One participant wanting 0 and 1 and another
    // wanting 1 and 6 give 3, which matches the calls of step() below because each item is tried
    // once.
    const int count = int(std::count(asked.cbegin(), asked.cend(), true));
    ProgressWindowController progress(window());
    // Points at a local window, so the guard below must clear it before the command ends.
    m_progressWindow = &progress;
    const auto closeProgress = qScopeGuard([&] {
        m_progressWindow = nullptr;
        progress.close();
    });
    progress.begin(QStringLiteral("Processing Daily Reports"), count);

    // Indexed like MailItems. One entry can hold several paths, because the progress item may
    // produce a file for more than one unit.
    std::array<QStringList, MailItemCount> made;
    std::array<bool, MailItemCount> tried{};
    runGuarded([&] {
        for (const auto& participant : std::as_const(participants)) {
            if (!hasAddress(*participant))
                continue;
            for (int i = 0; i < MailItemCount; ++i) {
                if (!wants(*participant, i) || tried[i])
                    continue;
                // Set before the attempt, so an item that fails isn't tried again for the next
                // participant who wants it and is reported once.
                tried[i] = true;
                progress.step(QString::fromLatin1(MailItems[i].progressText));
                made[i] = makeItem(i, false);
                made[i].removeAll(QString());
            }
        }
    });

    // Holds everyone with an address, including those who want nothing. These drop out below, when
    // their group turns out to have no attachments.
    QList<std::shared_ptr<Participant>> queue;
    for (const auto& participant : std::as_const(participants))
        if (hasAddress(*participant))
            queue << participant;
    // Compares the stored values themselves. Two participants with 0 and 2 in a switch both don't
    // want the item, yet they land in separate groups.
    const auto sameSwitches = [](const Participant& a, const Participant& b) {
        for (int i = 0; i < MailItemCount; ++i)
            if ((a.*MailItems[i].wants)() != (b.*MailItems[i].wants)())
                return false;
        return true;
    };
    // Each round takes the first participant and everyone with the same switches out of the queue,
    // so each person is in exactly one group and the loop ends. If A and C agree and B differs,
    // the first message goes to A and C, the second to B.
    while (!queue.isEmpty()) {
        const auto lead = queue.takeFirst();
        ScriptDescriptor addresses = ScriptDescriptor::list();
        ScriptDescriptor names = ScriptDescriptor::list();
        addresses.append(ScriptDescriptor::text(held(lead->email())));
        names.append(ScriptDescriptor::text(held(lead->participantName())));
        // The index moves on only when nothing was removed: removeAt() shifts the next participant
        // into place i, and advancing as well would skip that one.
        for (qsizetype i = 0; i < queue.size();) {
            if (sameSwitches(*lead, *queue.at(i))) {
                addresses.append(ScriptDescriptor::text(held(queue.at(i)->email())));
                names.append(ScriptDescriptor::text(held(queue.at(i)->participantName())));
                queue.removeAt(i);
            } else {
                ++i;
            }
        }
        QStringList attachments;
        // The lead's wishes stand for the whole group. Files go in the order of AttachmentOrder,
        // not in that of making: with wishes 1, 3 and 13 the editor's log comes first, then the
        // backup, then the XML file.
        for (const int index : AttachmentOrder)
            if (wants(*lead, index))
                attachments << made[index];
        // The group wants nothing or none of its items could be made.
        if (attachments.isEmpty())
            continue;
        progress.lblProgress()->setText(QStringLiteral("Emailing %1...").arg(held(lead->participantName())));
        // Draws the new text at once, before the call to the mail script holds up the window.
        progress.repaint();
        // Should the hand-over fail, the notice names the lead alone, though the message may have
        // been meant for the whole group.
        if (!sendMail(mailParameters(
                addresses, names, QStringLiteral("%1 - %2 Reports").arg(movie, held(m_currentDay->title())),
                body, attachments)))
            failures << tr("The mail to %1 could not be handed to the mail program.")
                            .arg(held(lead->participantName()));
    }
    closeDailyReportsFailures(set.failures() + failures);
}

// Tag 1 prints both kinds of page, 2 the facing pages alone, 3 the lined pages alone; other tags
// are ignored. The result is one PDF that is opened afterwards, without a print dialog.
void ShootDaysWindowController::menuRDailyFacingAndLinedScriptReport(int tag)
{
    if (!m_production || !m_currentDay || tag < 1 || tag > 3)
        return;
    const QString folder = privateTemporaryFolder();
    // The title becomes part of a file name, so it is cleaned first.
    const QString movie = daily_names::cleanPart(held(m_production->movieTitle()));
    const QString name = tag == 1   ? QStringLiteral("%1 Facing and Lined Script.pdf").arg(movie)
                         : tag == 2 ? QStringLiteral("%1 Facing Pages.pdf").arg(movie)
                                    : QStringLiteral("%1 Lined Script.pdf").arg(movie);
    const QString path = QDir(folder).filePath(name);
    QString failure;
    qint64 pages = 0;
    runGuarded([&] {
        QList<std::shared_ptr<Scene>> scenes;
        m_production->retainScenes(scenes, m_currentDay->shootDayID());
        const auto giveBack = qScopeGuard([&] { m_production->releaseScenes(scenes, false); });
        // A stable sort leaves scenes with equal sort order in the sequence the store gave them.
        record::stableSort(scenes, &Scene::sortBySortOrder);
        // The two kinds of page differ in one number, 45 against 35, so each needs its own
        // PrintInfo although both go into the same file.
        const PrintInfo facing = printInfoForProduction(*m_production, 20, 25, 45, 35);
        const PrintInfo lined = printInfoForProduction(*m_production, 20, 25, 35, 35);
        ReportPdfFile file(path, lined);
        ScriptPagesPrintRun::Choice choice;
        // Together these give tag 1 both kinds, tag 2 facing pages only and tag 3 lined pages
        // only.
        choice.facingPages = tag != 3;
        choice.linedPages = tag == 2 ? ScriptPagesPrintRun::LinedPages::None
                                     : ScriptPagesPrintRun::LinedPages::WithLinesAndNotes;
        ScriptPagesPrintRun run(m_production, m_currentDay, 0, choice, facing, lined, file);
        pages = run.printScenes(scenes);
        // A refusal comes first and leaves the file uncommitted. It is also left uncommitted when
        // no page was printed; in that case failure stays empty here, and the zero count supplies
        // the message below.
        if (!run.refusal().isEmpty())
            failure = run.refusal();
        else if (pages > 0)
            if (const ReportFileResult written = file.commit(); !written.ok)
                failure = written.reason;
    });
    if (failure.isEmpty() && pages == 0)
        failure = localized("NOTHINGFORITEM");
    if (!failure.isEmpty()) {
        AlertWindowController::notice(
            localized("DAILYREPORTSFAILEDTITLE"),
            localized("DAILYREPORTSFAILED").arg(name + QStringLiteral(": ") + failure));
        return;
    }
    openSoon(path);
}

// The detailed log is a ReportFacingPage for the whole day, written straight to a PDF and opened,
// without the print dialog the other logs go through.
void ShootDaysWindowController::mnuRDetailedEditorLog()
{
    if (!m_production || !m_currentDay)
        return;
    const QString path = QDir(privateTemporaryFolder())
                             .filePath(QStringLiteral("%1 Detailed Editor Log.pdf")
                                           .arg(daily_names::cleanPart(held(m_production->movieTitle()))));
    ReportFileResult written;
    runGuarded([&] {
        ReportFacingPage view(m_production, m_currentDay, 0, 1,
                              printInfoForProduction(*m_production, 20, 25, 45, 35));
        written = ReportPrinting::writePdf(view, path);
    });
    if (!written.ok) {
        AlertWindowController::notice(
            localized("DAILYREPORTSFAILEDTITLE"),
            localized("DAILYREPORTSFAILED").arg(path + QStringLiteral(": ") + written.reason));
        return;
    }
    openSoon(path);
}

void ShootDaysWindowController::openSoon(const QString& path)
{
    // The file is opened a quarter of a second later, once the command has returned.
    UrlOpener::openFileLater(path, 250, this);
}

// raise() only puts the window on top; activateWindow() is what asks for the keyboard focus. Used
// after the modal dialogs, which can leave another window in front.
void ShootDaysWindowController::bringWindowBack()
{
    if (window()) {
        window()->raise();
        window()->activateWindow();
    }
}

// The Daily Reports menu: the day's reports and logs, the files for post-production and the
// paperwork, each enabled with a day.
void ShootDaysWindowController::buildDailyReportsMenu(QMainWindow* window)
{
    m_dailyReportsMenu = window->menuBar()->addMenu(tr("&Daily Reports"));
    m_dailyReportsMenu->setObjectName(QStringLiteral("menuDailyReports"));
    for (const DailyReportItem& item : DailyReportItems) {
        QAction* action = m_dailyReportsMenu->addAction(tr(item.title));
        // Not unique: the four timecode log actions share one object name. To find a particular
        // one, compare the data set on the next line as well.
        action->setObjectName(QString::fromLatin1(item.command));
        action->setData(item.tag);
        // The group lets the window switch all day-dependent actions at once, so an action left
        // out of it would not follow the current day.
        m_dayActions->addAction(action);
        // Command and tag are captured by value, since the loop's variables are gone by the time
        // the action fires. With this as context, the connection ends when the controller is
        // destroyed.
        connect(action, &QAction::triggered, this,
                [this, command = action->objectName(), tag = item.tag] { printDailyReport(command, tag); });
    }
    m_dailyReportsMenu->addSeparator();
    for (const PostExportItem& item : PostExportItems) {
        QAction* action = m_dailyReportsMenu->addAction(tr(item.title));
        action->setObjectName(QString::fromLatin1(item.command));
        m_dayActions->addAction(action);
        // The lambda drops the checked argument of triggered(), which the members don't take.
        connect(action, &QAction::triggered, this, [this, member = item.member] { (this->*member)(); });
    }
    m_dailyReportsMenu->addSeparator();
    for (const PostExportItem& item : PaperworkItems) {
        QAction* action = m_dailyReportsMenu->addAction(tr(item.title));
        action->setObjectName(QString::fromLatin1(item.command));
        m_dayActions->addAction(action);
        connect(action, &QAction::triggered, this, [this, member = item.member] { (this->*member)(); });
    }
}

// Goes to everyone with an address whose camera-wrap switch is not 0, as one message without
// attachments. When nobody qualifies, no script is run.
void ShootDaysWindowController::sendCameraWrapEmailWithTime(const QString& time)
{
    if (!m_currentDay || !m_production)
        return;
    const PickLists* pickLists = m_production->pickLists();
    QList<std::shared_ptr<Participant>> participants;
    m_production->retainParticipantsAll(participants);
    const QString movie = held(m_production->movieTitle());
    // For day title "12", unit "Main" and time "19:40" the text under the movie title reads "Shoot
    // Day: 12-Main" and "Camera Wrapped at: 19:40".
    QString body =
        QStringLiteral("%1\nShoot Day: %2-%3\nCamera Wrapped at: %4")
            .arg(movie, held(m_currentDay->title()),
                 pickLists ? pickLists->unitDescriptionForID(m_currentDay->unitID()) : QString(), time);
    // Reads the participants, so it must stay ahead of their release.
    body += scriptSupervisorSignature(*m_production, participants);
    ScriptDescriptor addresses = ScriptDescriptor::list();
    ScriptDescriptor names = ScriptDescriptor::list();
    int recipients = 0;
    for (const auto& participant : std::as_const(participants))
        if (!held(participant->email()).isEmpty() && participant->emailCameraWrap() != 0) {
            addresses.append(ScriptDescriptor::text(held(participant->email())));
            names.append(ScriptDescriptor::text(held(participant->participantName())));
            ++recipients;
        }
    m_production->releaseParticipants(participants, false);
    if (recipients == 0)
        return;
    // Uses a script file of its own instead of sendMail(), but the same handler with the same five
    // arguments; the last is an empty list of files.
    TCallScript script(QUrl::fromLocalFile(QStringLiteral("SendMailElCapitan.scpt")));
    script.callHandler(QStringLiteral("send_email_message"),
                       {QVariant::fromValue(addresses), QVariant::fromValue(names),
                        QStringLiteral("%1 - Camera Wrap").arg(movie), body,
                        QVariant::fromValue(ScriptDescriptor::list())});
}

// Takes the action's object name and tag. Two commands write and open their own PDF and return
// early; the others build a report view, which then goes through the print dialog.
void ShootDaysWindowController::printDailyReport(const QString& command, int tag)
{
    if (!m_production || !m_currentDay)
        return;
    if (command == QLatin1String("menuRDailyFacingAndLinedScriptReport")) {
        menuRDailyFacingAndLinedScriptReport(tag);
        return;
    }
    if (command == QLatin1String("mnuRDetailedEditorLog")) {
        if (tag == 1)
            mnuRDetailedEditorLog();
        return;
    }
    // The paper and margins go into the shared settings, which the next print dialog offers again.
    std::unique_ptr<ReportView> view;
    runGuarded([&] {
        // For the editor's logs the tag is passed on as it is. The timecode log packs two choices
        // into its tag: odd or even gives the order, 3 and above adds photos. So 1 is order 1
        // plain, 2 order 2 plain, 3 order 1 with photos and 4 order 2 with photos.
        if (command == QLatin1String("menuRDailyEditorLog") && (tag == 1 || tag == 2))
            view = std::make_unique<ReportEditorLog>(m_production, m_currentDay, 0, tag,
                                                     sharedPrintInfoFor(*m_production, 20, 30, 45, 35));
        else if (command == QLatin1String("menuRDailyEditorLogRed") && (tag == 1 || tag == 2))
            view = std::make_unique<ReportEditorLogRed>(m_production, m_currentDay, 0, tag,
                                                        sharedPrintInfoFor(*m_production, 20, 30, 45, 35));
        else if (command == QLatin1String("menuRDailyTimecodeLog") && tag >= 1 && tag <= 4)
            view = std::make_unique<ReportTimecodeLog>(m_production, m_currentDay, 0, tag % 2 == 1 ? 1 : 2,
                                                       sharedPrintInfoFor(*m_production, 20, 30, 35, 35),
                                                       tag >= 3);
        else if (command == QLatin1String("menuRDailyCoverage"))
            view = std::make_unique<ReportCoverage>(m_production, m_currentDay, 0,
                                                    sharedPrintInfoFor(*m_production, 20, 30, 35, 35));
        else if (command == QLatin1String("menuRDailyLinedScriptPage") && tag == 1)
            view = linedScriptPageOfSelectedScene();
        else if (command == QLatin1String("menuRDailyProgressReport") ||
                 command == QLatin1String("menuRDailyPartialProgressReport"))
            view = progressReport(command == QLatin1String("menuRDailyPartialProgressReport"));
    });
    // Null when no branch fits the command and tag, when no scene is selected for the lined script
    // page, or when building the view failed.
    if (!view)
        return;
    // Guarded separately from the building of the view, so that the window is brought back even
    // after a failure while printing.
    runGuarded([&] { ReportPrintDialog::printWithDialog(*view, sharedPrinter(), window()); });
    // Whatever the outcome, the window comes back to the front.
    bringWindowBack();
}

// Needs both a production and a current day. On day 5 of one unit, another unit's day 5 or 3
// counts and its day 6 does not; further days of the same unit are ignored.
bool ShootDaysWindowController::otherUnitsShotByThisDay() const
{
    const auto& days = m_production->shootDays();
    return std::any_of(days.cbegin(), days.cend(), [this](const auto& day) {
        return day && day->unitID() != m_currentDay->unitID() && day->day() <= m_currentDay->day();
    });
}

std::unique_ptr<ReportView> ShootDaysWindowController::progressReport(bool lunch) const
{
    // The layout the production's style ticks in the menu: 1 for "1", 2 for any other value.
    // Other units that have shot a day numbered up to this one may be taken in; the user says.
    const bool includeOtherUnits =
        otherUnitsShotByThisDay() &&
        AlertWindowController::run(localized("MESSAGE1021TITLE"), localized("MESSAGE1021"), localized("YES"),
                                   localized("NO"), QString(), 1) == 1;
    // Fetched only after the question has been answered, because the call writes to the shared
    // print settings.
    const PrintInfo& info = sharedPrintInfoFor(*m_production, 20, 30, 35, 35);
    // Tested before the style: the lunch report has a single layout, whatever the production's
    // style says.
    if (lunch)
        return std::make_unique<ReportPartialProgressStyle1>(m_production, m_currentDay, includeOtherUnits, 0,
                                                             info);
    if (progressReportStyle(*m_production) == 1)
        return std::make_unique<ReportProgressReportStyle1>(m_production, m_currentDay, includeOtherUnits, 0,
                                                            info);
    return std::make_unique<ReportProgressReportStyle2>(m_production, m_currentDay, includeOtherUnits, 0,
                                                        info);
}

// The time is read at the moment of the call and passed in, so the export function itself doesn't
// consult the clock. The two XML writers that follow work alike.
export_text::WriteOutcome
ShootDaysWindowController::simZuraduviEditorLogXM(const QList<std::shared_ptr<CompleteClip>>& clips,
                                                  const QString& path)
{
    return daily_exports::simZuraduviEditorLogXM(*m_production, clips, path, TimecodeClock::now());
}

export_text::WriteOutcome
ShootDaysWindowController::technicolorEditorLogXML(const QList<std::shared_ptr<CompleteClip>>& clips,
                                                   const QString& path)
{
    return daily_exports::technicolorEditorLogXML(*m_production, clips, path, TimecodeClock::now());
}

export_text::WriteOutcome
ShootDaysWindowController::editorLoginXML(const QList<std::shared_ptr<CompleteClip>>& clips,
                                          const QString& path)
{
    return daily_exports::editorLoginXML(*m_production, clips, path, TimecodeClock::now());
}

// Returns the text only; exportCurrentDay encodes it as UTF-8 and writes the file.
QString ShootDaysWindowController::editorLogInFileFormat(const QList<std::shared_ptr<CompleteClip>>& clips)
{
    return daily_exports::editorLogInFileFormat(*m_production, clips);
}

QString ShootDaysWindowController::reportShootDay() const
{
    return m_production && m_currentDay ? daily_exports::reportShootDay(*m_production, *m_currentDay)
                                        : QString();
}

void ShootDaysWindowController::menuRDailySIMZuraduviFile()
{
    exportCurrentDay(PostExport::SimZuraduvi);
}

void ShootDaysWindowController::menuRDailyTechnicolorXMLFile()
{
    exportCurrentDay(PostExport::Technicolor);
}

void ShootDaysWindowController::menuRClipBinFile()
{
    exportCurrentDay(PostExport::ClipBin);
}

// Shared by the three file commands. It asks for a folder, builds the file name from movie, day
// and unit, takes the day's clips from the store, puts them in the order the format needs and
// writes them. Only a failure is announced.
void ShootDaysWindowController::exportCurrentDay(PostExport kind)
{
    if (!m_production || !m_currentDay)
        return;
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Folder;
    request.title = localized("SAVEREPORTSSELECTLOCATION");
    if (m_documentDelegate)
        request.folder = QFileInfo(m_documentDelegate->thisFileName()).absolutePath();
    const QString folder = FilePanel::run(window(), request);
    if (folder.isEmpty())
        return;

    const auto clean = [](const QString& part) {
        return Utilities::stringByStrippingIllegalFileNameCharacters(part);
    };
    const QString movie = clean(held(m_production->movieTitle()));
    QString name;
    if (kind == PostExport::ClipBin) {
        name = QStringLiteral("%1 ClipBin Day %2.txt").arg(movie, reportShootDay());
    } else {
        const QString unit = m_production->pickLists()
                                 ? m_production->pickLists()->unitDescriptionForID(m_currentDay->unitID())
                                 : QString();
        // Title and unit are cleaned one by one and joined with a space. Movie "Harbour", title
        // "12" and unit "Main" give "Harbour DAY 12 Main.xml", or "Harbour DAY 12 Main SIM
        // Zuraduvi.xml" for the other format.
        const QString day = clean(held(m_currentDay->title())) + QLatin1Char(' ') + clean(unit);
        name = (kind == PostExport::SimZuraduvi ? QStringLiteral("%1 DAY %2 SIM Zuraduvi.xml")
                                                : QStringLiteral("%1 DAY %2.xml"))
                   .arg(movie, day);
    }
    const QString path = QDir(folder).filePath(name);

    export_text::WriteOutcome outcome;
    runGuarded([&] {
        // Has to be declared before the guard, whose deleter reads it, as locals are destroyed in
        // reverse order. The guard holds this merely because a unique_ptr runs its deleter only
        // for a non-null pointer; the controller itself is not deleted.
        QList<std::shared_ptr<CompleteClip>> clips;
        // The rows go back to the store on every way out, a database failure included.
        const std::unique_ptr<void, std::function<void(void*)>> giveBack(
            this, [&](void*) { m_production->releaseCompleteClips(clips, false); });
        m_production->retainCompleteClips(clips, m_currentDay->shootDayID(), QString(), false, 0);
        // The clip bin lists clips by start time and needs no setup numbers, so it returns before
        // the sorting and numbering used for the XML files.
        if (kind == PostExport::ClipBin) {
            record::stableSort(clips, &CompleteClip::sortByStartDateTime);
            outcome = export_text::writeWholeFile(path, editorLogInFileFormat(clips).toUtf8());
            return;
        }
        // Sort first, then number: numberSetups() is to work on the rows in the order in which
        // they will be written.
        m_production->sortClipsForFaceSheet(clips);
        clip_texts::numberSetups(clips);
        outcome = kind == PostExport::SimZuraduvi ? simZuraduviEditorLogXM(clips, path)
                                                  : technicolorEditorLogXML(clips, path);
    });
    if (!outcome)
        AlertWindowController::notice(localized("EXPORTFAILEDTITLE"),
                                      localized("EXPORTFAILED").arg(outcome.path, outcome.reason));
}

// Without a selected scene the result is null, and printDailyReport then shows no dialog. Unlike
// the other views built there, this one takes its paper from printInfoForProduction, not from the
// shared settings.
std::unique_ptr<ReportView> ShootDaysWindowController::linedScriptPageOfSelectedScene() const
{
    const auto scene = m_scenesModel->sceneAt(selectedRow(m_ui->lstScenes));
    if (!scene)
        return nullptr;
    // The script page the scene starts on, with its camera lines and notes.
    return std::make_unique<ReportScriptPage>(m_production, m_currentDay,
                                              scene->scriptPageNumber().value_or(QString()), scene->sceneID(),
                                              true, 0, printInfoForProduction(*m_production, 20, 30, 35, 35));
}
