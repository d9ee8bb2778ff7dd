// The production's exports from the Reports menu: the companion viewer's folder and the breakdown
// as a spreadsheet file. Both only read the production (the viewer export also marks the photos
// it wrote), so both run on a file opened read-only.
#include "app/AppController.h"
#include "app/Document.h"
#include "exports/BreakdownCsvExport.h"
#include "exports/CompanionViewerExport.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/FilePanel.h"
#include "store/Production.h"
#include "ui/AlertWindowController.h"
#include "ui/TimecodeClock.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace
{

// A call without an action counts as tag 0, and so does an action whose data is not a number,
// since toInt then gives 0.
int tagOf(const QAction* sender)
{
    return sender ? sender->data().toInt() : 0;
}

// Both values go into one arg call, so a path that happens to hold "%2" is not filled in with the
// reason.
QString failureText(const QString& path, const QString& reason)
{
    return LocalizedStrings::text("EXPORTFAILED").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

void Document::exportForCorvinaView(QAction* sender)
{
    // The file name is needed as well as the production: the panel's folder, the proposed name and
    // the exporter are all built from it.
    if (!m_production || m_thisFileName.isEmpty())
        return;
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Save;
    request.title = LocalizedStrings::text("MESSAGE1012");
    request.folder = QFileInfo(m_thisFileName).absolutePath();
    request.proposedName = CompanionViewerExport::proposedName(m_thisFileName);
    request.allowedFileTypes = {QStringLiteral("corvinaxml")};
    request.typesName = QStringLiteral("Companion Viewer Files");
    // Only the folder of the chosen path is used; nothing there is replaced.
    request.confirmsReplacing = false;
    const QString chosen = FilePanel::run(window(), request);
    if (chosen.isEmpty())
        return;
    // Tag 2 alone asks for all photos. Any other tag, including the 0 of a missing sender, exports
    // the new ones.
    const auto photos =
        tagOf(sender) == 2 ? CompanionViewerExport::Photos::All : CompanionViewerExport::Photos::New;
    CompanionViewerExport exporter(*m_production, m_thisFileName);
    // absolutePath drops the last part of the chosen path: "/jobs/film/a.corvinaxml" hands
    // "/jobs/film" to the exporter.
    const CompanionViewerOutcome outcome =
        exporter.run(QFileInfo(chosen).absolutePath(), photos, TimecodeClock::now());
    const QString title = LocalizedStrings::text("EXPORTFAILEDTITLE");
    if (!outcome.succeeded) {
        AlertWindowController::notice(title, failureText(outcome.failedPath, outcome.reason));
        return;
    }
    // An export can succeed as a whole and still have photos that failed, so they are reported
    // apart from the failure above. The count is filled in before the folder, so percent signs in
    // the folder's name are left alone.
    if (!outcome.photosFailed.isEmpty())
        AlertWindowController::notice(title, LocalizedStrings::text("EXPORTPHOTOSFAILED")
                                                 .arg(outcome.photosFailed.size())
                                                 .arg(QDir::toNativeSeparators(outcome.folder)));
}

// The menu tag is used twice, for the proposed file name and for the form of the breakdown, so one
// tag must stand for the same form in both.
void Document::menuRBreakdownToExcel(QAction* sender)
{
    if (!m_production)
        return;
    const int tag = tagOf(sender);
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Save;
    request.title = LocalizedStrings::text("SELECTFILELOCATION");
    request.folder = AppController::documentsFolder();
    request.proposedName =
        BreakdownCsvExport::proposedName(m_production->movieTitle().value_or(QString()), tag);
    request.allowedFileTypes = {QStringLiteral("csv")};
    request.typesName = QStringLiteral("CSV Files");
    const QString chosen = FilePanel::run(window(), request);
    if (chosen.isEmpty())
        return;
    // From here on the path with its extension is used, so a failure alert names the file that the
    // write was tried on.
    const QString path = BreakdownCsvExport::withCsvExtension(chosen);
    const QString text = BreakdownCsvExport::text(*m_production, BreakdownCsvExport::formForTag(tag));
    // Filled in by write and read only when write returns false.
    QString reason;
    if (!BreakdownCsvExport::write(path, text, reason))
        AlertWindowController::notice(LocalizedStrings::text("EXPORTFAILEDTITLE"), failureText(path, reason));
}
