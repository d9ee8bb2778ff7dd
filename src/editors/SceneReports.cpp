/*
 * Finds the scene window behind a widget and runs one of four reports on its scene. Control enters
 * through run(), which checks for a scene and a production once and passes the tag on; the report
 * functions use both unchecked. Tags 1 and 2 write a PDF at a path made from the film title and
 * the scene number, then open it or show why it failed. Tags 3 and 4 build a view on the
 * production's shared print settings and give it to the print dialog, coverage only after a
 * matching take is found.
 */
#include "editors/SceneReports.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "editors/SceneWindowController.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/TemporaryFolder.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/ReportPrinting.h"
#include "platform/print/SharedPrintSettings.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "platform/widgets/UrlOpener.h"
#include "reports/ReportPaper.h"
#include "reports/logs/ReportCoverage.h"
#include "reports/logs/ReportEditorLog.h"
#include "reports/scriptpages/ScriptPagesPrintRun.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/DocumentDelegate.h"

#include <QCoreApplication>
#include <QUrl>

namespace SceneReports
{

// Closed controllers and those without a scene are passed over, so the result has a scene to
// report on at the time of the call.
SceneWindowController* sceneWindowOf(const QList<DocumentDelegate*>& documents, const QWidget* window)
{
    // Without this test a null window would match a controller whose own window() is null.
    if (!window)
        return nullptr;
    for (DocumentDelegate* document : documents)
        for (WindowController* controller : document->windowControllers())
            if (auto* scene = qobject_cast<SceneWindowController*>(controller);
                scene && !scene->isClosed() && scene->window() == window && scene->scene())
                return scene;
    return nullptr;
}

// Besides naming the menu item, the text heads the failure notice of menuRSLinedScript. Tag 3 with
// number 12A gives "Editor's Log for Scene 12A".
QString menuTitle(int tag, const QString& sceneNumber)
{
    switch (tag) {
    case 1:
        return QStringLiteral("Facing and Lined Script for Scene %1").arg(sceneNumber);
    case 2:
        return QStringLiteral("Script for Scene %1").arg(sceneNumber);
    case 3:
        return QStringLiteral("Editor's Log for Scene %1").arg(sceneNumber);
    case 4:
        return QStringLiteral("Coverage for Scene %1").arg(sceneNumber);
    default:
        return QString();
    }
}

void run(SceneWindowController& window, int tag)
{
    // The report functions dereference the production and the scene without a test of their own,
    // so both must be there before the tag is looked at. A tag outside 1 to 4 does nothing.
    if (!window.scene() || !window.production())
        return;
    if (tag == 1 || tag == 2)
        menuRSLinedScript(window, tag);
    else if (tag == 3)
        menuRSEditorsLog(window);
    else if (tag == 4)
        menuRSCoverage(window);
}

QString linedScriptPath(const SceneWindowController& window)
{
    // A missing title or number becomes an empty string, so the name can still be built. Title
    // Dawn and number 12 give "Dawn Facing and Lined Script Scene 12.pdf". Both values go into one
    // arg() call, so a "%2" inside the title is not taken for a placeholder.
    const QString title = window.production()->movieTitle().value_or(QString());
    const QString number = window.scene()->sceneNumber().value_or(QString());
    // The name is cleaned as a whole, so neither the title nor the number can leave the folder.
    return TemporaryFolder::pathForName(
        QStringLiteral("%1 Facing and Lined Script Scene %2.pdf")
            .arg(Utilities::stringByStrippingIllegalFileNameCharacters(title),
                 Utilities::stringByStrippingIllegalFileNameCharacters(number)),
        QStringLiteral("pdf"));
}

void menuRSLinedScript(SceneWindowController& window, int tag)
{
    Production* production = window.production();
    const std::shared_ptr<Scene> scene = window.scene();
    const QString path = linedScriptPath(window);
    if (path.isEmpty())
        return;
    // The two settings differ only in their third number, 45 for the facing pages and 35 for the
    // script pages. The PDF file itself is opened with the script settings.
    const PrintInfo facing = printInfoForProduction(*production, 20, 25, 45, 35);
    const PrintInfo script = printInfoForProduction(*production, 20, 25, 35, 35);
    ScriptPagesPrintRun::Choice choice;
    choice.facingPages = tag == 1;
    choice.linedPages = tag == 1 ? ScriptPagesPrintRun::LinedPages::WithLinesAndNotes
                                 : ScriptPagesPrintRun::LinedPages::TextOnly;
    // The reason is declared outside the block because the print run and the file end with it.
    // Both are gone before the notice is shown or the PDF is opened.
    QString failure;
    {
        ReportPdfFile file(path, script);
        ScriptPagesPrintRun printRun(production, nullptr, scene->sceneID(), choice, facing, script, file);
        printRun.printScenes({scene});
        // A refused run is never committed; commit() is reached only when the refusal is empty,
        // and its own failure is reported the same way.
        if (!printRun.refusal().isEmpty())
            failure = printRun.refusal();
        else if (const ReportFileResult written = file.commit(); !written.ok)
            failure = written.reason;
    }
    if (!failure.isEmpty()) {
        AlertWindowController::notice(menuTitle(tag, scene->sceneNumber().value_or(QString())), failure);
        return;
    }
    UrlOpener::openFileLater(path, 250, QCoreApplication::instance());
}

void menuRSEditorsLog(SceneWindowController& window)
{
    Production* production = window.production();
    // This is a reference to the shared settings, not a copy, and the view is built on the same
    // object that the dialog works with.
    PrintInfo& printInfo = sharedPrintInfoFor(*production, 20, 30, 45, 35);
    ReportEditorLog view(production, window.scene(), printInfo);
    ReportPrintDialog::printWithDialog(view, sharedPrinter(), window.window());
    window.showWindow();
}

namespace
{

// Whether some take of the scene's shots has a keeper clip and a photo, looked at in order.
bool anyKeeperTakeWithPhoto(Production& production, qint64 sceneID)
{
    // Each Borrowing is built with the release function that matches the retain call filling it,
    // so the early return below needs no release of its own.
    Borrowing<ShotScene> shotScenes(&production, &ProductionCache::releaseShotScenes);
    production.retainShotScenesForSceneID(shotScenes.records(), sceneID);
    for (const auto& shotScene : shotScenes.records()) {
        Borrowing<Take> takes(&production, &ProductionCache::releaseTakes);
        production.retainTakes(takes.records(), shotScene->shotID());
        for (const auto& take : takes.records()) {
            // The keeper test comes first, so photos are fetched only for takes that have a keeper
            // clip. A take with photos but no keeper clip does not count.
            if (!production.anyKeeperClipsForTakeID(take->takeID()))
                continue;
            Borrowing<TakePhoto> photos(&production, &ProductionCache::releaseTakePhotos);
            production.retainTakePhotosForTakeID(photos.records(), take->takeID());
            if (!photos.records().isEmpty())
                return true;
        }
    }
    return false;
}

} // namespace

void menuRSCoverage(SceneWindowController& window)
{
    Production* production = window.production();
    // Coverage is refused with a one-button message when no take has both a keeper clip and a
    // photo; the shared settings are then left untouched.
    if (!anyKeeperTakeWithPhoto(*production, window.scene()->sceneID())) {
        AlertWindowController::run(LocalizedStrings::text("MESSAGE1022TITLE"),
                                   LocalizedStrings::text("MESSAGE1022"), LocalizedStrings::text("OK"));
        return;
    }
    PrintInfo& printInfo = sharedPrintInfoFor(*production, 20, 30, 35, 35);
    ReportCoverage view(production, window.scene(), printInfo);
    ReportPrintDialog::printWithDialog(view, sharedPrinter(), window.window());
    window.showWindow();
}

} // namespace SceneReports
