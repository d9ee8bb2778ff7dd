// The script import of the script revisions window: from the Import button to a parse on the
// window's import queue, the parsers' callbacks, the preview and the write on a thread of its own.
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "import/MMXMLParsedScript.h"
#include "import/PDFParsedScript.h"
#include "import/ScriptFileImport.h"
#include "import/TaggedTextImporter.h"
#include "import/XMLParsedScript.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/FilePanel.h"
#include "revisions/FullScriptWindowController.h"
#include "revisions/PDFImportWindowController.h"
#include "revisions/ScriptRevisionsWindowController.h"
#include "script/PendingOperations.h"
#include "script/ScriptRevisionListModel.h"
#include "store/DatabaseError.h"
#include "store/Production.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui/DocumentDelegate.h"
#include "ui_ScriptRevisionsWindowController.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

#include <utility>

namespace
{

// An absent value turns into a null QString, so callers test isEmpty() and treat absent and empty
// alike.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

QString localized(const char* key)
{
    return LocalizedStrings::text(key);
}

const QString LastScriptImportLocation = QStringLiteral("LastScriptImportLocation");
constexpr int PdfProceedDelayMs = 100;
// The importers' result codes the driver answers beside the named ones.
constexpr qint64 XmlUnreadable = -10000;
// Shown as its own message only when PDFParsedScript has no text for the code.
constexpr qint64 PdfTooLarge = -10007;

void importFailed(const QString& title, qint64 code)
{
    AlertWindowController::notice(title, localized("IMPORTFAILEDCODE").arg(code));
}

} // namespace

// ---- the Import button ----

QString ScriptRevisionsWindowController::backupPathForRevision(const QString& productionPath,
                                                               const QString& description)
{
    const QFileInfo file(productionPath);
    // With /work/Pilot.v2.abc and the description Blue the copy is /work/Pilot.v2 BEFORE Blue.abc:
    // completeBaseName keeps all up to the last dot. The four values go in with one arg call, so a
    // %1 inside a file name is not replaced in turn.
    return QStringLiteral("%1/%2 BEFORE %3.%4")
        .arg(file.absolutePath(), file.completeBaseName(),
             Utilities::stringByStrippingIllegalFileNameCharacters(description), file.suffix());
}

// Answers whether the write may go on. The question is asked only when there is no copy, which
// includes having no document delegate, and only the result 2 then counts as yes.
bool ScriptRevisionsWindowController::backUpBeforeWriting(const ScriptRevision& revision)
{
    // The file as it was before the import, beside it; an older copy of that name is replaced only
    // by a complete one.
    const bool copied =
        m_documentDelegate && m_documentDelegate
                                  ->copyDatabaseTo(backupPathForRevision(m_documentDelegate->thisFileName(),
                                                                         text(revision.description())))
                                  .succeeded;
    return copied || AlertWindowController::run(localized("MESSAGE69TITLE"), localized("MESSAGE1008"),
                                                localized("NO"), localized("YES"), QString(), 1) == 2;
}

// Works out the path again from the file name and the description, so neither may change between
// the copy and this call.
void ScriptRevisionsWindowController::removeBackup(const ScriptRevision& revision)
{
    if (m_documentDelegate)
        QFile::remove(
            backupPathForRevision(m_documentDelegate->thisFileName(), text(revision.description())));
}

// Only checks, asks for a file and picks a route; the reading starts in a later pass of the event
// loop. Each early return leaves the revision as it was.
void ScriptRevisionsWindowController::importScript()
{
    if (!m_production)
        return;
    commitEditing();
    if (!m_production->isMainUnit()) {
        notice("MESSAGE69TITLE", "SCRIPTREVISIONMAINUNITONLY");
        return;
    }
    if (m_production->anyOutstandingRemoteFiles()) {
        notice("MESSAGE69TITLE", "REMOTEFILESOUTSTANDING");
        return;
    }
    const int row = selectedRow();
    if (row < 0)
        return;
    if (m_documentDelegate)
        m_documentDelegate->closeAllSceneWindows();
    const auto& revisions = m_production->scriptRevisions();
    // The row comes from the view, so it is checked against the production's own list before it is
    // used as an index.
    if (row >= revisions.size() || !revisions.at(row))
        return;
    const auto revision = revisions.at(row);
    // An import date marks a revision that already has its script. The same test is made again
    // just before a write, because the event loop runs in between.
    if (!text(revision->importDate()).isEmpty()) {
        notice("MESSAGE69TITLE", "MESSAGE1004");
        return;
    }

    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Open;
    request.title = localized("MESSAGE1005");
    request.allowedFileTypes = {QStringLiteral("txt"), QStringLiteral("fdx"), QStringLiteral("mmx"),
                                QStringLiteral("pdf"), QStringLiteral("corvinaes")};
    request.typesName = localized("SCRIPTFILES");
    request.folder = UserDefaults::string(LastScriptImportLocation);
    const QString path = FilePanel::run(window(), request);
    if (path.isEmpty())
        return;
    // Keeps the folder and not the file, and does so before the file is read, so a failed import
    // still opens the panel there next time.
    UserDefaults::setValue(LastScriptImportLocation, QFileInfo(path).absolutePath());

    using Route = void (ScriptRevisionsWindowController::*)(const QString&);
    // suffix() is the part after the last dot, and lower case makes Draft.v2.PDF take the pdf
    // route.
    const QString extension = QFileInfo(path).suffix().toLower();
    Route route = nullptr;
    if (extension == u"fdx")
        route = &ScriptRevisionsWindowController::importFromFinalDraftXML;
    else if (extension == u"txt")
        route = &ScriptRevisionsWindowController::importFromAvidFormatFile;
    else if (extension == u"mmx")
        route = &ScriptRevisionsWindowController::importScreenwriterXML;
    else if (extension == u"pdf")
        route = &ScriptRevisionsWindowController::importPDF;
    else if (extension == u"corvinaes")
        route = &ScriptRevisionsWindowController::importCorvinaES;
    // A file type without a route ends here without a message.
    if (!route)
        return;
    // The route starts once this handler has returned to the event loop. Route and path are
    // captured by value because the locals are gone by then, and the context object drops the call
    // if the controller is destroyed first.
    QTimer::singleShot(0, this, [this, route, path] { runGuarded([&] { (this->*route)(path); }); });
}

// ---- the routes ----

PendingOperations& ScriptRevisionsWindowController::pendingOperations()
{
    if (!m_pendingOperations)
        m_pendingOperations = std::make_shared<PendingOperations>();
    return *m_pendingOperations;
}

// update() only asks for a paint, which the event loop does later. Code that keeps this thread
// busy has to call repaint() on the label instead.
void ScriptRevisionsWindowController::showStatus(const QString& status)
{
    m_ui->lblStatus->setText(status);
    m_ui->lblStatus->update();
}

// The key must not be in progress already. The routes test contains() first, because a second
// entry would replace the shared pointer that keeps the running operation alive.
void ScriptRevisionsWindowController::startParse(const QString& key,
                                                 const std::shared_ptr<QRunnable>& operation)
{
    pendingOperations().start(key, operation);
}

namespace
{

// The caller names the delegate interface, and the cast picks that base of the relay while sharing
// its ownership. The operation itself is handed back, so the call can stand inside startParse.
template <class Operation, class Delegate>
std::shared_ptr<Operation> delegatedTo(std::shared_ptr<Operation> operation,
                                       const std::shared_ptr<ScriptImportRelay>& relay)
{
    operation->setDelegate(std::static_pointer_cast<Delegate>(relay));
    return operation;
}

} // namespace

// The sheet's answers travel to proceedImportingPDF in two members, since the sheet is a local
// that is gone when the timer fires. Page 0 means that nothing is to be imported.
void ScriptRevisionsWindowController::importPDF(const QString& path)
{
    PDFImportWindowController sheet(window());
    const qint64 page = sheet.runSheet();
    if (page == 0)
        return;
    m_pdfStartingPageNumber = page;
    m_pdfPassword = sheet.tfPassword()->text();
    QTimer::singleShot(PdfProceedDelayMs, this,
                       [this, path] { runGuarded([&] { proceedImportingPDF(path); }); });
}

void ScriptRevisionsWindowController::proceedImportingPDF(const QString& path)
{
    showStatus(localized("Reading File..."));
    // The password goes to the parser and is kept nowhere else.
    const QString password = std::exchange(m_pdfPassword, QString());
    // Tested after the password was moved out of its member, so a start refused here leaves no
    // password behind. Only a second PDF parse is refused; a parse of another kind waits its turn
    // in the queue.
    if (pendingOperations().contains(QLatin1String(PendingOperations::ParsePDF)))
        return;
    // One relay serves all the parsers, so whichever route runs first creates it.
    if (!m_relay)
        m_relay = std::make_shared<ScriptImportRelay>(this, this);
    startParse(QLatin1String(PendingOperations::ParsePDF),
               delegatedTo<PDFParsedScript, PDFParsedScriptDelegate>(
                   std::make_shared<PDFParsedScript>(path, m_pdfStartingPageNumber, password), m_relay));
}

// Uses PDFParsedScript too, built from the text alone. Both kinds therefore finish through
// pdfParsedScriptDidFinish, which tells them apart by their key.
void ScriptRevisionsWindowController::importCorvinaES(const QString& path)
{
    const QString contents = QString::fromUtf8(ScriptFileImport::fileContents(path).value_or(QByteArray()));
    // An unreadable file gives empty contents here and ends the import silently, unlike the XML
    // routes, which pass the empty bytes on.
    if (contents.isEmpty() ||
        pendingOperations().contains(QLatin1String(PendingOperations::ParseCorvinaEncrypted)))
        return;
    if (!m_relay)
        m_relay = std::make_shared<ScriptImportRelay>(this, this);
    startParse(QLatin1String(PendingOperations::ParseCorvinaEncrypted),
               delegatedTo<PDFParsedScript, PDFParsedScriptDelegate>(
                   std::make_shared<PDFParsedScript>(contents), m_relay));
}

void ScriptRevisionsWindowController::importFromFinalDraftXML(const QString& path)
{
    // A failed read becomes empty bytes that still go to the parser, so what the user is told is
    // decided by its result in finalDraftImportDidFinish.
    const QByteArray bytes = ScriptFileImport::fileContents(path).value_or(QByteArray());
    if (pendingOperations().contains(QLatin1String(PendingOperations::ParseFinalDraftXML)))
        return;
    if (!m_relay)
        m_relay = std::make_shared<ScriptImportRelay>(this, this);
    startParse(QLatin1String(PendingOperations::ParseFinalDraftXML),
               delegatedTo<XMLParsedScript, XMLParsedScriptDelegate>(std::make_shared<XMLParsedScript>(bytes),
                                                                     m_relay));
}

void ScriptRevisionsWindowController::importScreenwriterXML(const QString& path)
{
    // The script data is taken out of the file's contents on this thread; only the parse of that
    // data goes to the queue.
    const QByteArray bytes = MMXMLParsedScript::scriptDataFromFileContents(
        ScriptFileImport::fileContents(path).value_or(QByteArray()));
    if (pendingOperations().contains(QLatin1String(PendingOperations::ParseScreenwriterXML)))
        return;
    if (!m_relay)
        m_relay = std::make_shared<ScriptImportRelay>(this, this);
    startParse(QLatin1String(PendingOperations::ParseScreenwriterXML),
               delegatedTo<MMXMLParsedScript, MMXMLParsedScriptDelegate>(
                   std::make_shared<MMXMLParsedScript>(bytes), m_relay));
}

// The one route without a parse operation or a preview. It repeats the tests of importScript
// because the selection and the production are looked up afresh after the timer.
void ScriptRevisionsWindowController::importFromAvidFormatFile(const QString& path)
{
    if (!m_production)
        return;
    const auto revision = selectedRevision();
    if (!revision || !text(revision->importDate()).isEmpty())
        return;
    // The import runs to its end on this thread, so no input reaches the windows meanwhile; the
    // status line is painted at once after each heading.
    // This route reads and writes in one go: its copy is made first and removed when nothing was
    // written.
    if (!backUpBeforeWriting(*revision))
        return;
    TaggedTextImporter importer(*m_production);
    importer.setStatusCallback([this](const QString& status) {
        m_ui->lblStatus->setText(status);
        m_ui->lblStatus->repaint();
    });
    const TaggedTextImporter::Outcome outcome = importer.importFile(path, revision, selectedShootDay());

    using Result = TaggedTextImporter::Result;
    // Imported and NoSceneHeadings keep the copy, as they are the two results that go on to the
    // reload below. The removal has to come before the reopening in the Failed case, since it
    // needs the delegate's file name.
    if (outcome.result != Result::Imported && outcome.result != Result::NoSceneHeadings)
        removeBackup(*revision);
    // A case that returns leaves the lists alone; one that breaks goes on to the shared reload
    // after the switch.
    switch (outcome.result) {
    case Result::NotWritten:
        showStatus(QString());
        return;
    case Result::Unreadable:
        showStatus(QString());
        AlertWindowController::notice(localized("Import Script"), localized("Unable to read the file."));
        return;
    case Result::NoPageMarkers:
        notice("MESSAGE69TITLE", "MESSAGE69");
        return;
    case Result::Failed:
        // Nothing was written, but the store's records may hold what was rolled back.
        reopenDocumentAfterFailedWrite();
        // The reopening has closed this window, so the alert uses only the local outcome, and the
        // return keeps the code below from touching the window's model and labels.
        AlertWindowController::notice(localized("MESSAGE71TITLE"),
                                      localized("MESSAGE71").arg(outcome.reason));
        return;
    case Result::NoSceneHeadings:
        notice("MESSAGE69TITLE", "MESSAGE70");
        break;
    case Result::Imported:
        break;
    }
    showStatus(QString());
    m_model->reload();
    if (m_documentDelegate)
        m_documentDelegate->refillCurrentScenes();
    // NoSceneHeadings has had its own notice above, so the closing alerts are for a full import
    // only.
    if (outcome.result == Result::Imported) {
        // The importer has an outcome type of its own; its two lists are copied over so that both
        // ways of writing end with the same alerts.
        ScriptImportWriter::Outcome closing;
        closing.written = true;
        closing.missing = outcome.missing;
        closing.skipped = outcome.skipped;
        showClosingAlerts(closing);
    }
    configureButtons();
}

// ---- the parsers' callbacks ----

void ScriptRevisionsWindowController::pdfParsedScriptWillParsePage(PDFParsedScript*, qint64 page,
                                                                   qint64 pages)
{
    showStatus(localized("Parsing page %ld of %ld").arg(page).arg(pages));
}

// Sent for an exchange file. Like the other progress callbacks it changes only the status line and
// does not look at the operation.
void ScriptRevisionsWindowController::corvinaEncryptedWillReadFile(PDFParsedScript*)
{
    showStatus(localized("Reading File..."));
}

void ScriptRevisionsWindowController::corvinaEncryptedWillParseScene(PDFParsedScript*,
                                                                     const QString& sceneNumber)
{
    showStatus(QStringLiteral("Parsing Scene %1...").arg(sceneNumber));
}

void ScriptRevisionsWindowController::corvinaEncryptedWillParseScriptParagraphs(PDFParsedScript*)
{
    showStatus(localized("Parsing Script Paragraphs..."));
}

void ScriptRevisionsWindowController::xmlParsedScriptIsReadingTheFile(XMLParsedScript*)
{
    showStatus(localized("Reading File..."));
}

void ScriptRevisionsWindowController::xmlParsedScriptWillParseScene(XMLParsedScript*,
                                                                    const QString& sceneNumber)
{
    showStatus(QStringLiteral("Parsing Scene %1...").arg(sceneNumber));
}

void ScriptRevisionsWindowController::mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript*)
{
    showStatus(localized("Reading File..."));
}

void ScriptRevisionsWindowController::mmxmlParsedScriptWillParseScene(MMXMLParsedScript*,
                                                                      const QString& sceneNumber)
{
    showStatus(QStringLiteral("Parsing Scene %1...").arg(sceneNumber));
}

void ScriptRevisionsWindowController::pdfParsedScriptDidFinish(PDFParsedScript* operation, qint64 resultCode)
{
    // A damaged exchange file ends with a failure code and no result: it reads as empty.
    const QString exchange = QLatin1String(PendingOperations::ParseCorvinaEncrypted);
    // The pointer is compared with the entry under the exchange key, so a finishing PDF parse is
    // not mistaken for an exchange file. The result code is not passed on: an empty scene list is
    // reported later by finishImportFromPDFParsedScript.
    if (pendingOperations().operation(exchange).get() == operation) {
        corvinaEncryptedFinished(operation);
        return;
    }
    const auto parsed = std::dynamic_pointer_cast<PDFParsedScript>(
        pendingOperations().finish(QLatin1String(PendingOperations::ParsePDF)));
    // The result is used through the shared pointer that finish() gave back, which keeps it alive
    // while dialogs are open. A null one means the entry was already taken, for instance when
    // another operation finished first and emptied the list, and the callback is then ignored.
    if (parsed && parsed.get() == operation)
        runGuarded([&] { pdfImportDidFinish(parsed, resultCode); });
}

void ScriptRevisionsWindowController::pdfImportDidFinish(const std::shared_ptr<PDFParsedScript>& parsed,
                                                         qint64 resultCode)
{
    if (resultCode == PDFParsedScript::Success) {
        finishImportFromPDFParsedScript(parsed);
        return;
    }
    showStatus(QString());
    // The parser's own text comes first, then the one for PdfTooLarge, and last a general message
    // with the bare number, so an unknown code still reaches the user.
    const QString message = PDFParsedScript::messageForResultCode(resultCode);
    if (!message.isEmpty())
        AlertWindowController::notice(PDFParsedScript::titleForResultCode(resultCode), message);
    else if (resultCode == PdfTooLarge)
        AlertWindowController::notice(localized("Import PDF"), localized("The pdf is too large to import."));
    else
        importFailed(localized("Import PDF"), resultCode);
}

void ScriptRevisionsWindowController::corvinaEncryptedFinished(PDFParsedScript* operation)
{
    const auto parsed = std::dynamic_pointer_cast<PDFParsedScript>(
        pendingOperations().finish(QLatin1String(PendingOperations::ParseCorvinaEncrypted)));
    // Goes on only if the entry taken from the list is the very operation that reported.
    if (!parsed || parsed.get() != operation)
        return;
    runGuarded([&] { finishImportFromPDFParsedScript(parsed); });
}

void ScriptRevisionsWindowController::xmlParsedScriptDidFinish(XMLParsedScript* operation, qint64 resultCode)
{
    const auto parsed = std::dynamic_pointer_cast<XMLParsedScript>(
        pendingOperations().finish(QLatin1String(PendingOperations::ParseFinalDraftXML)));
    if (parsed && parsed.get() == operation)
        runGuarded([&] { finalDraftImportDidFinish(parsed, resultCode); });
}

void ScriptRevisionsWindowController::finalDraftImportDidFinish(
    const std::shared_ptr<XMLParsedScript>& parsed, qint64 resultCode)
{
    const QString importScript = localized("Import Script");
    // The order of the tests picks the message. Codes with a text of their own come first, then
    // what the parser found out about the file, and only then any other failure by its number, so
    // a file of the wrong kind is named as such even if its code is not Success.
    if (resultCode == PDFParsedScript::NoSceneNumbers) {
        AlertWindowController::notice(importScript, localized("The script must have scene numbers."));
    } else if (resultCode == XmlUnreadable) {
        AlertWindowController::notice(importScript, localized("Unable to read the file."));
    } else if (!parsed->isFinalDraft() || !parsed->isScript()) {
        notice("MESSAGE74TITLE", "MESSAGE74");
        showStatus(QString());
    } else if (!parsed->pageOffsets() || parsed->pageOffsets()->isEmpty()) {
        notice("MESSAGE74TITLE", "MESSAGE75");
        showStatus(QString());
    } else if (resultCode != PDFParsedScript::Success) {
        importFailed(importScript, resultCode);
        showStatus(QString());
    } else {
        // The lambda holds the shared pointer by value, so the result outlives this callback until
        // the preview has run.
        QTimer::singleShot(0, this, [this, parsed] { runGuarded([&] { finishXMLImport(*parsed); }); });
    }
}

void ScriptRevisionsWindowController::mmxmlParsedScriptDidFinish(MMXMLParsedScript* operation,
                                                                 qint64 resultCode)
{
    const auto parsed = std::dynamic_pointer_cast<MMXMLParsedScript>(
        pendingOperations().finish(QLatin1String(PendingOperations::ParseScreenwriterXML)));
    if (parsed && parsed.get() == operation)
        runGuarded([&] { screenwriterImportDidFinish(parsed, resultCode); });
}

void ScriptRevisionsWindowController::screenwriterImportDidFinish(
    const std::shared_ptr<MMXMLParsedScript>& parsed, qint64 resultCode)
{
    // Same order as for Final Draft: known codes, then the kind of file, then any other code.
    if (resultCode == PDFParsedScript::NoSceneNumbers) {
        AlertWindowController::notice(localized("Import Script"),
                                      localized("The script must have scene numbers."));
        return;
    }
    if (resultCode == XmlUnreadable)
        notice("MESSAGE74ATITLE", "MESSAGE74B");
    else if (!parsed->isMovieMagic())
        notice("MESSAGE74ATITLE", "MESSAGE74A");
    else if (resultCode != PDFParsedScript::Success)
        importFailed(localized("Import Script"), resultCode);
    else {
        // Success returns before the status is cleared below; finishImportFromPDFParsedScript
        // clears it on its own ways out.
        QTimer::singleShot(0, this, [this, parsed] { runGuarded([&] { finishXMLImport(*parsed); }); });
        return;
    }
    showStatus(QString());
}

void ScriptRevisionsWindowController::finishXMLImport(const XMLParsedScript& operation)
{
    // The result is wrapped as a PDFParsedScript, so the preview, the copy and the write exist
    // once for all the queued routes.
    finishImportFromPDFParsedScript(ScriptFileImport::wrappedResult(operation));
}

void ScriptRevisionsWindowController::finishXMLImport(const MMXMLParsedScript& operation)
{
    finishImportFromPDFParsedScript(ScriptFileImport::wrappedResult(operation));
}

// ---- the preview and the write ----

int ScriptRevisionsWindowController::runImportPreview(const PDFParsedScript& parsed)
{
    // The preview shows the parsed lists before anything is written. Its result goes back
    // unchanged, and the caller takes 0 as a refusal.
    FullScriptWindowController preview(QString::fromLatin1(FullScriptWindowController::WindowNibName),
                                       m_documentDelegate, m_production, parsed.scenes(),
                                       parsed.scriptParts(), parsed.elements());
    const int result = preview.runPreview();
    preview.close();
    return result;
}

// Asks a short-lived writer; without a production the answer is false.
bool ScriptRevisionsWindowController::sceneShouldBeAdded(
    Scene& scene, const ScriptImportWriter::Parts& scriptParts,
    ScriptImportWriter::CharactersInScene& charactersInScene, QStringList& skippedScenes)
{
    return m_production && ScriptImportWriter(*m_production)
                               .sceneShouldBeAdded(scene, scriptParts, charactersInScene, skippedScenes);
}

std::shared_ptr<ScriptRevision> ScriptRevisionsWindowController::selectedRevision() const
{
    return m_model->revisionAt(selectedRow());
}

// The combo box and m_mainUnitShootDays run in parallel, so the index serves both. Null stands for
// no shoot day and covers an empty box, no choice and an index past the list.
std::shared_ptr<ShootDay> ScriptRevisionsWindowController::selectedShootDay() const
{
    const int index = m_ui->cmbShootDay->currentIndex();
    if (m_ui->cmbShootDay->count() == 0 || index < 0 || index >= m_mainUnitShootDays.size())
        return nullptr;
    return m_mainUnitShootDays.at(index);
}

// The common end of the queued routes: preview, tests, copy, write, reload, alerts. The copy is
// made only after the preview was accepted, so a refused import leaves no file behind.
void ScriptRevisionsWindowController::finishImportFromPDFParsedScript(
    const std::shared_ptr<PDFParsedScript>& parsed)
{
    if (!parsed || parsed->scenes().isEmpty()) {
        // Importing nothing would stamp the revision and report every current scene missing.
        showStatus(QString());
        AlertWindowController::notice(localized("Import Script"), localized("IMPORTNOSCENES"));
        return;
    }
    if (runImportPreview(*parsed) == 0) {
        showStatus(QString());
        return;
    }
    // The revision is the one selected now, not one remembered from the Import button, so it has
    // to pass the import date test again.
    const auto revision = selectedRevision();
    if (!m_production || !revision || !text(revision->importDate()).isEmpty()) {
        showStatus(QString());
        return;
    }
    if (!backUpBeforeWriting(*revision)) {
        showStatus(QString());
        return;
    }

    // Turns null by itself if the document is destroyed while the write or its event processing
    // runs.
    const QPointer<DocumentDelegate> document = m_documentDelegate;
    ScriptImportWriter::Outcome outcome;
    try {
        outcome = writeOnWriterThread(*parsed, revision, selectedShootDay());
    } catch (const DatabaseError&) {
        // Nothing was written, but the store's records may hold what was rolled back: the document
        // opens its file again, and the alert tells why.
        removeBackup(*revision);
        // Comes after removeBackup, which still needs the file name. The window is closed from
        // here on, so all that follows is the rethrow.
        reopenDocumentAfterFailedWrite();
        throw;
    }
    showStatus(QString());
    // The writer can also end without an error and without writing; the copy then has no use.
    if (!outcome.written) {
        removeBackup(*revision);
        return;
    }
    if (document)
        document->refillCurrentScenes();
    m_model->reload();
    configureButtons();
    showClosingAlerts(outcome);
}

// Blocks this thread in a hand-over loop while a second thread writes. The outcome and the failure
// are set by the writer and read here only after wait(), so they need no lock.
ScriptImportWriter::Outcome
ScriptRevisionsWindowController::writeOnWriterThread(const PDFParsedScript& parsed,
                                                     const std::shared_ptr<ScriptRevision>& revision,
                                                     const std::shared_ptr<ShootDay>& shootDay)
{
    Production& production = *m_production;
    // Each status the writer sets is taken by this thread before the writer goes on, so the status
    // line follows every scene; the writer never waits for the painting.
    struct Handover {
        // The mutex guards status, pending and done. The condition set wakes the window's thread,
        // and taken wakes the writer.
        QMutex mutex;
        QWaitCondition set;
        QWaitCondition taken;
        QString status;
        bool pending = false;
        bool done = false;
    } handover;
    ScriptImportWriter::Outcome outcome;
    // An exception that left the thread's function would end the program, so it is carried over
    // and thrown again on this thread.
    std::exception_ptr failure;

    std::unique_ptr<QThread> writer(QThread::create([&] {
        try {
            ScriptImportWriter write(production);
            write.setStatusCallback([&](const QString& status) {
                QMutexLocker lock(&handover.mutex);
                handover.status = status;
                handover.pending = true;
                handover.set.wakeOne();
                // Waiting releases the mutex, which lets the other thread take the status. The
                // loop tests the flag again because a wait may also wake without cause.
                while (handover.pending)
                    handover.taken.wait(&handover.mutex);
            });
            outcome = write.write(parsed, revision, shootDay);
        } catch (...) {
            failure = std::current_exception();
        }
        QMutexLocker lock(&handover.mutex);
        // Reached after success and after failure alike; without it the loop below would wait for
        // ever.
        handover.done = true;
        handover.set.wakeOne();
    }));
    writer->setObjectName(QStringLiteral("Script Import Writer"));

    // No window paints from the records the writer holds, and no input reaches them meanwhile.
    QList<QPointer<QWidget>> disabled;
    const auto disable = [&](QWidget* widget) {
        // Only windows that are enabled now are remembered, so one that was disabled before the
        // import stays disabled after it.
        if (widget && widget->isEnabled() && !disabled.contains(widget)) {
            widget->setEnabled(false);
            disabled << widget;
        }
    };
    disable(window());
    if (m_documentDelegate)
        for (WindowController* controller : m_documentDelegate->windowControllers())
            disable(controller ? controller->window() : nullptr);
    // Runs on return and on the rethrow. It comes after the event processing at the end, so the
    // windows are still disabled when the held-up input arrives.
    const auto enableAgain = qScopeGuard([&] {
        for (const auto& widget : std::as_const(disabled))
            if (widget)
                widget->setEnabled(true);
    });

    // Ownership has to pass before the start, so that the writer owns the production from its
    // first access.
    production.setOwnerThread(writer.get());
    writer->start();
    for (;;) {
        QString status;
        {
            QMutexLocker lock(&handover.mutex);
            // Both flags are tested under the lock before waiting, so a status set before this
            // thread got here is not missed.
            while (!handover.pending && !handover.done)
                handover.set.wait(&handover.mutex);
            // Nothing pending means done. The two are not set together, because the writer cannot
            // finish before its last status was taken.
            if (!handover.pending)
                break;
            status = handover.status;
            handover.pending = false;
            handover.taken.wakeOne();
        }
        // Painted outside the lock: the writer already works on the next scene, and if it sets
        // another status it waits until the loop comes round.
        m_ui->lblStatus->setText(status);
        m_ui->lblStatus->repaint();
    }
    // done is set shortly before the thread ends, so this makes sure it has ended before its
    // results are read and the QThread is deleted.
    writer->wait();
    // Ownership returns before events are processed, since a paint may read the records on this
    // thread.
    production.setOwnerThread(QThread::currentThread());
    // Input that came during the write goes to the disabled windows, which drop it.
    QCoreApplication::processEvents(QEventLoop::AllEvents);

    if (failure)
        std::rethrow_exception(failure);
    return outcome;
}

void ScriptRevisionsWindowController::reopenDocumentAfterFailedWrite()
{
    // As Save As does: every window closes (this one too) and the store is built again from the file.
    const QPointer<DocumentDelegate> document = m_documentDelegate;
    if (!document)
        return;
    // Read before the windows close, as it is needed afterwards to open the same file. From then
    // on only the local pointer is used, not the controller's members.
    const QString path = document->thisFileName();
    document->closeAllWindows();
    document->setThisFileName(path);
    // Without a production after the reopening no window is set up.
    if (document->currentProduction())
        document->setupWindowForProduction();
}

// One notice if both lists are empty, otherwise one alert for each list that is not. With scenes
// 12 and 14 missing and none skipped, only the first alert appears.
void ScriptRevisionsWindowController::showClosingAlerts(const ScriptImportWriter::Outcome& outcome)
{
    const QString missing = ScriptImportWriter::joinedNumbers(outcome.missing);
    const QString skipped = ScriptImportWriter::joinedNumbers(outcome.skipped);
    if (missing.isEmpty() && skipped.isEmpty()) {
        notice("MESSAGE69TITLE", "MESSAGE1006");
        return;
    }
    if (!missing.isEmpty())
        AlertWindowController::notice(localized("MESSAGE1024TITLE"),
                                      QStringLiteral("%1: %2").arg(localized("MESSAGE1024"), missing));
    if (!skipped.isEmpty())
        AlertWindowController::notice(localized("MESSAGE1025TITLE"),
                                      QStringLiteral("%1: %2").arg(localized("MESSAGE1025"), skipped));
}
