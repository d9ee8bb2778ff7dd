#pragma once

#include "platform/widgets/WindowController.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class Document;
class PendingOperations;
class Production;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QWidget;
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
class ScriptRevisionsWindowController : public WindowController
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "ScriptRevisionsWindowController";
    static constexpr const char* DifferentialItemName = "menuRScriptRevisionDifferential";

    // Loads the window and fills it: the revisions, paper and layout, the lines per page (54 saved
    // when the production has none), the shoot days of the main unit (all of them when the main
    // unit has none) with the last one chosen, then the buttons.
    ScriptRevisionsWindowController(const QString& windowNibName, Document* delegate, Production* production);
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
    Document* documentDelegate() const { return m_documentDelegate; }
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
    // Whether the report and the print harness it needs are part of the program; until they are,
    // the item stays disabled.
    static bool revisionDifferentialAvailable() { return false; }
    // Prints the report of the selected revision against the one before it.
    void menuRScriptRevisionDifferential();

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

    std::unique_ptr<Ui::ScriptRevisionsWindowController> m_ui;
    QPointer<Document> m_documentDelegate;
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
};
