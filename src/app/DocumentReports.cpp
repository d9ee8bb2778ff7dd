// The Reports menu of a production: the reports printed through the print dialog on the shared
// print settings, the coverage reports written into the wrap-report folder, and the whole script
// written into a chosen folder. None of them changes the production, so all run on a file opened
// read-only.
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "app/FullCoverage.h"
#include "app/WholeScriptPrint.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "platform/print/SharedPrintSettings.h"
#include "platform/widgets/FilePanel.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "platform/widgets/UrlOpener.h"
#include "reports/ReportPaper.h"
#include "reports/logs/ReportCameraRolls.h"
#include "reports/logs/ReportEditorLog.h"
#include "reports/logs/ReportSoundRolls.h"
#include "reports/logs/ReportWildTracks.h"
#include "reports/script/ReportBreakdown.h"
#include "reports/script/ReportEditorReport.h"
#include "reports/script/ReportTiming.h"
#include "store/Production.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui/ProgressWindowController.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QUrl>

#include <memory>

namespace
{

using MakeView = std::function<std::unique_ptr<PrintableView>(const PrintInfo& printInfo)>;

// How long after the command a finished file is opened, so the command has returned by then.
constexpr int OpenDelayMilliseconds = 500;

// The last revision in the production's list counts as the newest. An empty list gives null, which
// the breakdown and timing reports are then handed as it is.
std::shared_ptr<ScriptRevision> newestRevision(Production& production)
{
    const auto& revisions = production.scriptRevisions();
    return revisions.isEmpty() ? nullptr : revisions.constLast();
}

QString text(const char* key)
{
    return LocalizedStrings::text(key);
}

// Sets the shared paper and margins, makes the view and runs the print dialog on the shared
// printer; an error while the view is made or printed is shown as an alert, and nothing printed.
bool printThroughDialog(Production* production, QWidget* parent, double left, const MakeView& make)
{
    // The null test here serves the report commands that pass the production on without testing it
    // themselves: with no file open they end as not printed, and their view is never made.
    if (!production)
        return false;
    // Only the left margin differs between reports: the editor's log asks for 45, the others for
    // 35.
    const PrintInfo& info = sharedPrintInfoFor(*production, 20, 30, left, 35);
    std::unique_ptr<PrintableView> view;
    // An error thrown while the view is made leaves it null, and the test below then ends the
    // command before a dialog opens.
    runGuarded([&] { view = make(info); });
    if (!view)
        return false;
    // Stays false if printing throws, so an error and a print that did not take place look the
    // same to the caller.
    bool printed = false;
    runGuarded([&] { printed = ReportPrintDialog::printWithDialog(*view, sharedPrinter(), parent); });
    return printed;
}

} // namespace

void Document::menuRBreakdown(QAction* sender)
{
    if (!m_production)
        return;
    // One menu tag carries both the kind of breakdown and its sort order. A missing sender is
    // split as tag 0.
    const auto split = ReportBreakdown::splitMenuTag(sender ? sender->data().toInt() : 0);
    const qint64 type = split.first;
    const qint64 sort = split.second;
    Production* production = m_production.get();
    const auto revision = newestRevision(*production);
    // The print runs first, as the argument of this call, so the notification comes after the
    // dialog has closed. The lambda's references to locals are good for the same reason: it is
    // used up within the statement.
    documentDidRunModalPrintOperation(
        printThroughDialog(production, window(), 35, [&](const PrintInfo& info) {
            return std::make_unique<ReportBreakdown>(production, revision, type, sort, info);
        }));
}

void Document::menuRCameraRolls()
{
    Production* production = m_production.get();
    documentDidRunModalPrintOperation(
        printThroughDialog(production, window(), 35, [&](const PrintInfo& info) {
            return std::make_unique<ReportCameraRolls>(production, info);
        }));
}

void Document::menuRSoundRolls()
{
    Production* production = m_production.get();
    documentDidRunModalPrintOperation(
        printThroughDialog(production, window(), 35, [&](const PrintInfo& info) {
            return std::make_unique<ReportSoundRolls>(production, info);
        }));
}

void Document::menuRWildTracks()
{
    Production* production = m_production.get();
    documentDidRunModalPrintOperation(
        printThroughDialog(production, window(), 35, [&](const PrintInfo& info) {
            return std::make_unique<ReportWildTracks>(production, info);
        }));
}

void Document::menuRTiming()
{
    if (!m_production)
        return;
    Production* production = m_production.get();
    // Looked up before the dialog code runs, because the revision is read from the production
    // directly and so needs the null test above.
    const auto revision = newestRevision(*production);
    documentDidRunModalPrintOperation(
        printThroughDialog(production, window(), 35, [&](const PrintInfo& info) {
            return std::make_unique<ReportTiming>(production, revision, info);
        }));
}

void Document::menuREditorReport()
{
    Production* production = m_production.get();
    documentDidRunModalPrintOperation(
        printThroughDialog(production, window(), 35, [&](const PrintInfo& info) {
            return std::make_unique<ReportEditorReport>(production, info);
        }));
}

void Document::menuRFullEditorsLogByScene()
{
    Production* production = m_production.get();
    documentDidRunModalPrintOperation(
        printThroughDialog(production, window(), 45, [&](const PrintInfo& info) {
            return std::make_unique<ReportEditorLog>(production, info);
        }));
}

// Each dialog-printed report ends here with its result, whether it was printed or not. The result
// is not used.
void Document::documentDidRunModalPrintOperation(bool success)
{
    Q_UNUSED(success);
}

// ---- full coverage ----

QString Document::wrapReportsPath()
{
    if (!m_production)
        return QString();
    // With no pick list location in the settings, the preferences database is located first,
    // before the production's wrap-report folder is asked for.
    if (UserDefaults::string(QStringLiteral("pickListFileLocation")).isEmpty())
        AppController::locatePreferencesDatabase();
    const QString folder = FullCoverage::wrapReportsFolder(*m_production);
    // Makes missing parent folders too, and does nothing to a folder that already exists. The path
    // is returned even if the folder could not be made, so a caller has to find that out for
    // itself.
    QDir().mkpath(folder);
    return folder;
}

void Document::menuFullCoverage()
{
    if (!m_production)
        return;
    // Called for its side effects, the located preferences and the made folder; the returned path
    // is not needed, since the outcome names the folder.
    wrapReportsPath();
    const FullCoverage::Outcome outcome = FullCoverage::run(*m_production);
    const QString folder = QDir::toNativeSeparators(outcome.folder);
    const QString title = text("Full Coverage");
    // Without a folder there can be no reports, so this alert replaces the summary below.
    if (!outcome.folderMade) {
        AlertWindowController::notice(title, text("WRAPREPORTSFOLDERFAILED").arg(folder));
        return;
    }
    // This text marks its gap with "%@", which arg does not recognise, so the folder is put in by
    // a plain replace.
    QString message = text("If any photos were found for any scenes, the reports can be found at:\n%@")
                          .replace(QStringLiteral("%@"), folder);
    // Failed scenes are added to the summary instead of replacing it, since the reports of other
    // scenes may still be in the folder.
    if (!outcome.failedScenes.isEmpty())
        message += QStringLiteral("\n\n") +
                   text("COVERAGESCENESFAILED").arg(outcome.failedScenes.join(QStringLiteral(", ")));
    AlertWindowController::notice(title, message);
}

// ---- the whole script ----

void Document::menuRFullFacingAndLinedScript(QAction* sender)
{
    if (!m_production)
        return;
    const int tag = sender ? sender->data().toInt() : 0;
    // A tag that stands for no output, which may include the 0 of a missing sender, ends the
    // command without a message.
    if (!WholeScriptPrint::isOutputTag(tag))
        return;
    const QString title = text("WHOLESCRIPTTITLE");
    // The pages are listed before the panel opens, so nobody is asked for a folder when there is
    // nothing to print. The same list is later handed to the run.
    const QStringList pages = WholeScriptPrint::pageList(*m_production);
    if (pages.isEmpty()) {
        AlertWindowController::notice(title, text("WHOLESCRIPTNOPAGES"));
        return;
    }
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Save;
    request.title = text("SAVEREPORTSSELECTLOCATION");
    request.folder = QFileInfo(m_thisFileName).absolutePath();
    request.proposedName = QStringLiteral("LinedScript.txt");
    request.allowedFileTypes = {QStringLiteral("txt")};
    request.typesName = QStringLiteral("Text Files");
    // Only the folder of the chosen path is used; the file itself is never written.
    request.confirmsReplacing = false;
    const QString chosen = FilePanel::run(window(), request);
    if (chosen.isEmpty())
        return;

    // Declared outside the block so that it outlasts the progress window. If the run throws, it
    // keeps its initial value.
    WholeScriptPrint::Outcome outcome;
    {
        // The inner block ends the progress window's life before any file is opened or any alert
        // is shown, so neither has to compete with a modal window.
        ProgressWindowController progress(window());
        progress.setWindowModality(Qt::ApplicationModal);
        // Only the folder part is passed on: "/jobs/film/LinedScript.txt" gives "/jobs/film".
        WholeScriptPrint print(*m_production, tag, QFileInfo(chosen).absolutePath());
        runGuarded([&] { outcome = print.run(pages, progress); });
        progress.hide();
    }
    // Files that were written are opened even if others failed; the failures are reported
    // separately below.
    for (const QString& path : outcome.written)
        UrlOpener::openFileLater(path, OpenDelayMilliseconds, this);
    // Failures take precedence: the message that nothing was written appears only when no file
    // failed and none was written.
    if (!outcome.failed.isEmpty())
        AlertWindowController::notice(title, text("WHOLESCRIPTFAILED").arg(outcome.failed.join(u'\n')));
    else if (outcome.written.isEmpty())
        AlertWindowController::notice(title, text("WHOLESCRIPTNOTHINGWRITTEN"));
}
