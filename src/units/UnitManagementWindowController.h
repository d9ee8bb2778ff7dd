#pragma once

#include "platform/widgets/WindowController.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class DocumentDelegate;
class Production;
class ProgressWindowController;
class QAbstractTableModel;
class QPushButton;
class QTableView;
class Unit;

namespace Ui
{
class UnitManagementWindowController;
}

// The main unit's film units: adding, renaming (saved as typed) and deleting units, issuing a unit
// file to a unit, merging a returned one and resetting a unit whose file will not come back. The
// first unit in sort order is the main unit's own row: it gets no file and is neither deleted nor
// reset here. Units with a file out are drawn on the application's yellow.
//
// A unit file is made first and the unit flagged only once the file is there, so a failed copy
// leaves the unit as it was. A merge runs on a connection of its own with the progress window up;
// once it stands the document closes, as its records no longer match the file. One window per
// document, opened only in the main unit's writable file.
class UnitManagementWindowController : public WindowController
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "UnitManagementWindowController";

    UnitManagementWindowController(const QString& windowNibName, DocumentDelegate* delegate,
                                   Production* production);
    ~UnitManagementWindowController() override;

    DocumentDelegate* documentDelegate() const;
    Production* production() const { return m_production; }
    // The units as listed, by sort order when the window opened, added ones last.
    const QList<std::shared_ptr<Unit>>& units() const { return m_units; }

    QTableView* lstUnits() const;
    QPushButton* cmdDone() const;
    QPushButton* cmdAdd() const;
    QPushButton* cmdDelete() const;
    QPushButton* cmdCreateSyncFile() const;
    QPushButton* cmdResetFile() const;
    // The progress window of the last merge, once one ran.
    ProgressWindowController* progressWindow() const;

    QString windowTitleForDocumentDisplayName() const;

    // The buttons for the selected row.
    void tableViewSelectionDidChange();
    void addUnit();
    void deleteUnit();
    // Issues a file to the selected unit when it has none out, merges its file when it has.
    void createSyncFile();
    void resetFile();
    // The rename of a unit from its cell: saved at once; false when it could not be written.
    bool renameUnit(const std::shared_ptr<Unit>& unit, const QString& description);

    // "<title> - <unit>.corvina", both cleaned of characters a file name may not hold.
    static QString proposedFileName(const QString& movieTitle, const QString& unitDescription);
    // A chosen unit file path with the production extension, added unless it is there in any case.
    static QString withUnitFileExtension(const QString& path);

private:
    // The selected row, -1 for none.
    int selectedRow() const;
    // The selected unit when it may have a file (not the main unit's row), else null.
    std::shared_ptr<Unit> selectedOtherUnit() const;
    bool write(const std::function<void()>& writes);
    void reloadTable();
    void makeUnitFile(const std::shared_ptr<Unit>& unit);
    void mergeUnitFile(const std::shared_ptr<Unit>& unit);
    QString productionFolder() const;
    void closing();

    std::unique_ptr<Ui::UnitManagementWindowController> m_ui;
    QPointer<DocumentDelegate> m_documentDelegate;
    Production* m_production = nullptr;
    QList<std::shared_ptr<Unit>> m_units;
    QAbstractTableModel* m_model = nullptr;
    QPointer<ProgressWindowController> m_progress;
};
