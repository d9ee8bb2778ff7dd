#pragma once

#include "platform/widgets/WindowController.h"
#include "script/ScriptImportRelay.h"
#include "script/ScriptImportWriter.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class DocumentDelegate;
class PDFParsedScript;
class PendingOperations;
class Production;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRunnable;
class QTableView;
class Scene;
class QWidget;
class ScriptRevision;
class ScriptRevisionListModel;
class ShootDay;

namespace Ui
{
class ScriptRevisionsWindowController;
}

// The production's script revisions: the list of revisions (oldest first) with their description,
// revision date and import date, Add and Delete of the latest revision, the page layout, paper
// size and lines per page of the production, the import area (shoot day and Import) and the
// revision differential report. One window per document, made from the form of the same name.
//
// Every change is saved at once through the records and the production's save; a file opened
// read-only skips the writes quietly. Alerts are the program's modal alert. While the window fills
// its controls from the records (skipIt) no edit handler runs, so opening changes nothing but a
// production that never set its lines per page, which gets 54.
//
// Main thread only. The page fitting and the eighths of an import are the core's
// (ScriptPageFitting, RevisionEighths); the window keeps the operation names and forwards.
class ScriptRevisionsWindowController : public WindowController, public ScriptImportRelay::Receiver
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "ScriptRevisionsWindowController";
    static constexpr const char* DifferentialItemName = "menuRScriptRevisionDifferential";

    // Loads the window and fills it: the revisions, paper and layout, the lines per page (54 saved
    // when the production has none), the shoot days of the main unit (all of them when the main
    // unit has none) with the last one chosen, then the buttons.
    ScriptRevisionsWindowController(const QString& windowNibName, DocumentDelegate* delegate,
                                    Production* production);
    ~ScriptRevisionsWindowController() override;

    // ---- outlets ----
    QTableView* lstScriptRevisions() const;
    QPushButton* cmdRevisionAdd() const;
    QPushButton* cmdRevisionDelete() const;
    QPushButton* cmdRevisionImport() const;
    QPushButton* cmdDone() const;
    QComboBox* cmbScriptPageLayout() const;
    QComboBox* cmbPaperSize() const;
    QComboBox* cmbShootDay() const;
    QLineEdit* tfLinesPerPage() const;
    QLabel* lblStatus() const;
    QLabel* lblLayout() const;
    QLabel* lblPaperSize() const;
    QLabel* lblImportInstructions() const;
    QLabel* lblShootDay() const;
    QWidget* vImport() const;
    // The Reports menu's revision differential item, and that menu.
    QAction* menuRScriptRevisionDifferentialItem() const { return m_differentialItem; }
    QMenu* reportsMenu() const { return m_reportsMenu; }

    ScriptRevisionListModel* revisionListModel() const { return m_model; }
    DocumentDelegate* documentDelegate() const { return m_documentDelegate; }
    Production* production() const { return m_production; }
    const QList<std::shared_ptr<ShootDay>>& mainUnitShootDays() const { return m_mainUnitShootDays; }
    // The selected row of the table, -1 for none.
    int selectedRow() const;

    // "<file name> - <SCRIPTREVISIONS>", with " [Read-only]" on a file opened read-only.
    QString windowTitleForDocumentDisplayName() const;

    // ---- window events ----
    // The document's menus show this production.
    void windowDidBecomeKey();
    // An open cell editor commits its text.
    void windowDidResignKey();
    // Commits an open cell editor and lets go of the table's rows.
    void windowWillClose();
    // Closes the window.
    void done();

    // ---- the revisions ----
    // Enables and shows the controls by the button rules, from scratch.
    void configureButtons();
    // A new revision after the latest, which must have been imported; refused in a unit file.
    void add();
    // Deletes the selected (latest) revision after the question; refused in a unit file.
    void deleteRevision();
    int numberOfRowsInTableView() const;
    // Stores an edited cell: a description upper-cased, a date typed in the locale's short style
    // (or none). Refused values get their alert and the cell is edited again. Answers whether the
    // value was taken.
    bool tableViewSetObjectValue(const QString& value, const QString& identifier, int row);
    void tableViewSelectionDidChange();

    // ---- layout, paper, lines per page, shoot day ----
    // The lines-per-page field: a whole number 1 to 200 is stored and saved; anything else puts
    // the stored value back. Other controls are ignored.
    void controlTextDidEndEditing(QObject* control);
    // The shoot-day box's items; 0 and "" for any other box.
    int numberOfItemsInComboBox(const QComboBox* comboBox) const;
    QString comboBoxObjectValueForItemAtIndex(const QComboBox* comboBox, int index) const;
    // The layout box stores the layout and its lines per page (any other text leaves them); the
    // paper box stores the paper size. Both save the production.
    void comboBoxSelectionDidChange(QComboBox* comboBox);

    // ---- the revision differential report ----
    // The differential item needs a selected row above the first.
    bool validateMenuItem(QAction* item) const;
    // Whether the report and the print harness it needs are part of the program.
    static bool revisionDifferentialAvailable() { return true; }
    // Prints the report of the selected revision against the one before it through the print
    // dialog, on the production's paper; the window comes back to the front afterwards.
    void menuRScriptRevisionDifferential();

    // ---- the script import (ScriptRevisionsWindowControllerImport.cpp) ----
    // The Import button: the checks, the open panel, then the route by the chosen file's extension
    // on the next turn of the event loop.
    void importScript();
    // "<folder>/<name> BEFORE <description>.<extension>" beside the production file, the
    // description made fit for a file name.
    static QString backupPathForRevision(const QString& productionPath, const QString& description);
    // The backup copy of the production file, made once a script was read and just before it is
    // written, so a refused or failed read leaves no copy behind. False when the copy failed and
    // the user chose not to go on without one.
    bool backUpBeforeWriting(const ScriptRevision& revision);
    void removeBackup(const ScriptRevision& revision);
    // The routes. PDF asks for the first page and the password first, then proceeds 100 ms later.
    void importPDF(const QString& path);
    void proceedImportingPDF(const QString& path);
    void importCorvinaES(const QString& path);
    void importFromFinalDraftXML(const QString& path);
    void importScreenwriterXML(const QString& path);
    // The tagged plain-text route: the import on this thread into the selected revision, dated by
    // the chosen shoot day, then the lists refreshed and the closing alerts. A failure leaves the
    // file as it was; the document opens it again before the alert tells why.
    void importFromAvidFormatFile(const QString& path);
    // A finished Final Draft or Screenwriter parse, wrapped for the preview and the write.
    // What a finished parse leads to, by its result code: an alert, or the preview and the write.
    void pdfImportDidFinish(const std::shared_ptr<PDFParsedScript>& parsed, qint64 resultCode);
    void finalDraftImportDidFinish(const std::shared_ptr<XMLParsedScript>& parsed, qint64 resultCode);
    void screenwriterImportDidFinish(const std::shared_ptr<MMXMLParsedScript>& parsed, qint64 resultCode);
    void finishXMLImport(const XMLParsedScript& operation);
    void finishXMLImport(const MMXMLParsedScript& operation);
    // The preview, then the write on a thread of its own while this thread waits, then the lists
    // refreshed and the closing alerts. A result without scenes is refused.
    void finishImportFromPDFParsedScript(const std::shared_ptr<PDFParsedScript>& parsed);
    // The preview: 0 ends the import, 1 writes it. Until the whole-script preview is part of the
    // program, a question with the result's counts ("NO" the default, "YES" proceeds).
    int runImportPreview(const PDFParsedScript& parsed);
    // The comparison of Part of the write, for the importers that write scenes of their own.
    bool sceneShouldBeAdded(Scene& scene, const ScriptImportWriter::Parts& scriptParts,
                            ScriptImportWriter::CharactersInScene& charactersInScene,
                            QStringList& skippedScenes);
    PendingOperations& pendingOperations();
    qint64 pdfStartingPageNumber() const { return m_pdfStartingPageNumber; }
    const QString& pdfPassword() const { return m_pdfPassword; }

    // ScriptImportRelay::Receiver: the parsers' callbacks, on this window's thread.
    void pdfParsedScriptWillParsePage(PDFParsedScript* operation, qint64 page, qint64 pages) override;
    void pdfParsedScriptDidFinish(PDFParsedScript* operation, qint64 resultCode) override;
    void corvinaEncryptedWillReadFile(PDFParsedScript* operation) override;
    void corvinaEncryptedWillParseScene(PDFParsedScript* operation, const QString& sceneNumber) override;
    void corvinaEncryptedWillParseScriptParagraphs(PDFParsedScript* operation) override;
    void corvinaEncryptedFinished(PDFParsedScript* operation) override;
    void xmlParsedScriptIsReadingTheFile(XMLParsedScript* operation) override;
    void xmlParsedScriptWillParseScene(XMLParsedScript* operation, const QString& sceneNumber) override;
    void xmlParsedScriptDidFinish(XMLParsedScript* operation, qint64 resultCode) override;
    void mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript* operation) override;
    void mmxmlParsedScriptWillParseScene(MMXMLParsedScript* operation, const QString& sceneNumber) override;
    void mmxmlParsedScriptDidFinish(MMXMLParsedScript* operation, qint64 resultCode) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillWindow();
    void fillShootDays();
    // Ends an open cell edit, storing its text.
    void commitEditing();
    // Starts editing the cell, its text selected; deferred, so a closing editor is out of the way.
    void editCell(int row, int column);
    void selectRow(int row);
    void refreshDifferentialItem();
    void notice(const char* titleKey, const char* messageKey);
    // The import's helpers.
    void showStatus(const QString& text);
    // Queues the operation under the key unless a parse of that kind is registered.
    void startParse(const QString& key, const std::shared_ptr<QRunnable>& operation);
    // The revision of the selected row, and the shoot day chosen in the import area (null for none).
    std::shared_ptr<ScriptRevision> selectedRevision() const;
    std::shared_ptr<ShootDay> selectedShootDay() const;
    // Runs the write on a thread that owns the store meanwhile; this thread only repaints the
    // status line. A database failure is raised here once the thread has ended.
    ScriptImportWriter::Outcome writeOnWriterThread(const PDFParsedScript& parsed,
                                                    const std::shared_ptr<ScriptRevision>& revision,
                                                    const std::shared_ptr<ShootDay>& shootDay);
    void showClosingAlerts(const ScriptImportWriter::Outcome& outcome);
    // After a write that rolled back: the document's windows close and it opens its file again.
    void reopenDocumentAfterFailedWrite();

    std::unique_ptr<Ui::ScriptRevisionsWindowController> m_ui;
    QPointer<DocumentDelegate> m_documentDelegate;
    Production* m_production = nullptr;
    ScriptRevisionListModel* m_model = nullptr;
    QAction* m_differentialItem = nullptr;
    QMenu* m_reportsMenu = nullptr;
    bool m_skipIt = false;

    QList<std::shared_ptr<ShootDay>> m_mainUnitShootDays;
    // The script import's: the first page of a PDF to read, its password, and the queue the
    // parsers run on (made at the first import).
    qint64 m_pdfStartingPageNumber = 1;
    QString m_pdfPassword;
    std::shared_ptr<PendingOperations> m_pendingOperations;
    // The parsers' delegate; the parsers hold it weakly.
    std::shared_ptr<ScriptImportRelay> m_relay;
};
