#pragma once

#include "exports/ExportText.h"
#include "platform/widgets/WindowController.h"
#include "ui/DocumentWindowKinds.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class CompleteClip;
class DayClipListModel;
class DaySceneListModel;
class DocumentDelegate;
class DualTableViewScrollView;
class Production;
class QAction;
class QActionGroup;
class QMenu;
class ReportView;
class QComboBox;
class QItemSelectionModel;
class QLineEdit;
class QListView;
class QMainWindow;
class QPlainTextEdit;
class QStringListModel;
class QTableView;
class Scene;
class SceneCredited;
class ShootDay;
class ShootDayListModel;
class Participant;
class ProgressWindowController;
class SelectDailyReportsWindowController;

namespace Ui
{
class ShootDaysWindowController;
}

// The production's shoot days: on the left every day of every unit in report groups; on the right
// the selected day with its title, unit and date and the tabs of its slates, wild tracks, scenes
// worked, setups, notes and times. One window per document, made from the form of the same name.
//
// When a day is made current everything its tables show is worked out once (rows, take numbers,
// colours, photo buttons, setups, credit totals, row heights); a column resize recomputes the
// heights only. Every edit is written at once, one transaction per command or cell edit; a failure
// rolls it back, the day is read again and the error is shown. A file opened read-only skips the
// writes quietly.
//
// The window's day actions (the paperwork commands) are enabled exactly while a day row is selected.
class ShootDaysWindowController : public WindowController, public ShootDaysWindowKind
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "ShootDaysWindowController";
    // The tab a new day opens on: the times.
    static constexpr int TimesTab = 7;

    ShootDaysWindowController(const QString& windowNibName, DocumentDelegate* delegate,
                              Production* production);
    ~ShootDaysWindowController() override;

    DocumentDelegate* documentDelegate() const;
    Production* production() const { return m_production; }

    // ---- outlets that tests and the document reach; the others by object name ----
    QListView* lstShootDays() const;
    DualTableViewScrollView* lstSlates() const;
    DualTableViewScrollView* lstSlatesFixed() const;
    DualTableViewScrollView* lstWildTracks() const;
    DualTableViewScrollView* lstWildTracksFixed() const;
    DualTableViewScrollView* lstScenes() const;
    DualTableViewScrollView* lstScenesFixed() const;
    QTableView* lstSetups() const;

    ShootDayListModel* dayListModel() const { return m_dayModel; }
    DayClipListModel* slatesModel() const { return m_slatesModel; }
    DayClipListModel* wildTracksModel() const { return m_wildTracksModel; }
    DaySceneListModel* scenesModel() const { return m_scenesModel; }
    const QStringList& setups() const { return m_setups; }
    QActionGroup* dayActionGroup() const { return m_dayActions; }
    // The day's single logs, each item in the day action group.
    QMenu* dailyReportsMenu() const { return m_dailyReportsMenu; }
    const QString& slatesOrderIdentifier() const { return m_slatesOrderIdentifier; }

    // "<file name> - <SHOOTDAYS>", with " [Read-only]" on a file opened read-only.
    QString windowTitleForDocumentDisplayName() const;

    // ---- the day list ----
    std::shared_ptr<ShootDay> currentlyEditingShootDay() const { return m_currentDay; }
    // Gives the rows of the day shown back and shows the day (also the same day again), or none.
    void setCurrentlyEditingShootDay(const std::shared_ptr<ShootDay>& day);
    void refreshShootDays();
    void refreshView() override;
    void configureShootDayButtons();
    // The selected row of the day list, -1 for none.
    int selectedShootDayRow() const;
    void selectShootDayRow(int row);
    void addShootDay();
    void deleteShootDay();
    void shootDayUp();
    void shootDayDown();
    // Whether a day row is selected: the window's menu commands need one.
    bool validateMenuItem(const QAction* item) const;

    // ---- the day's fields ----
    // Commits the title, date, a time or a duration field that ended editing.
    void controlTextDidEndEditing(QLineEdit* field);
    // Commits one of the four notes.
    void textDidEndEditing(QPlainTextEdit* note);
    // A unit was chosen in the unit box.
    void comboBoxSelectionDidChange();
    // The stamp buttons: the current short time into the field and the day.
    void recordTime(QLineEdit* field);
    void recordCameraWrap();
    // Hands the camera-wrap mail to the mail script; nothing without recipients.
    void sendCameraWrapEmailWithTime(const QString& time);

    // ---- the lists ----
    void addSlate();
    void addWildTrack();
    void deleteSlate();
    void deleteWildTrack();
    void editShot(QTableView* sender);
    void editWildTrack();
    // The clip editor on the slate table's selected row (with every slate row of the day), or the
    // wild-track editor on the wild-track table's; the day is read again afterwards.
    void editSlateClipSettings(QTableView* sender);
    void editWildTrackClipSettings(QTableView* sender);
    void showTakePhotos();
    void creditScene();
    // Prints one log of the current day through the print dialog: "menuRDailyEditorLog" and
    // "menuRDailyEditorLogRed" with sort order tag (1 face-sheet, 2 camera-roll order),
    // "menuRDailyTimecodeLog" tag 1 to 4 (roll order on even tags, photos from 3);
    // "menuRDailyProgressReport" (the layout the production's progress report style names) and
    // "menuRDailyPartialProgressReport" (the lunch report), which ask whether to take in the other
    // units when one of them has a day numbered up to the current day's. Any other command or tag
    // prints nothing.
    void printDailyReport(const QString& command, int tag);
    // ---- the day's files for post-production ----
    // The writers, for the rows given (their setup numbers set), stamped with the clock's now.
    export_text::WriteOutcome simZuraduviEditorLogXM(const QList<std::shared_ptr<CompleteClip>>& clips,
                                                     const QString& path);
    export_text::WriteOutcome technicolorEditorLogXML(const QList<std::shared_ptr<CompleteClip>>& clips,
                                                      const QString& path);
    export_text::WriteOutcome editorLoginXML(const QList<std::shared_ptr<CompleteClip>>& clips,
                                             const QString& path);
    QString editorLogInFileFormat(const QList<std::shared_ptr<CompleteClip>>& clips);
    // The current day's part of the daily file names; "" without a day.
    QString reportShootDay() const;
    // The current day's complete clips written into a folder the user chooses: the SIM ZuraDuvi and
    // the Technicolor log in face-sheet order with their setups, the clip bin in start order. A
    // file that cannot be written is named in an alert; Cancel does nothing.
    void menuRDailySIMZuraduviFile();
    void menuRDailyTechnicolorXMLFile();
    void menuRClipBinFile();
    // The lined script page of the scene selected in the day's scenes list; null without one.
    std::unique_ptr<ReportView> linedScriptPageOfSelectedScene() const;
    // The current day's progress report, or its lunch report; null for an unknown report style.
    std::unique_ptr<ReportView> progressReport(bool lunch) const;
    // Whether a day of another unit is numbered at or below the current day's number.
    bool otherUnitsShotByThisDay() const;
    // ---- the day's paperwork ----
    // The report set of the current day: the items ticked in the set dialog, into a folder the
    // user chooses or by mail to every participant with an address. Each file is written beside
    // its name and renamed into place; a failed item is named in one closing alert and never sent.
    void menuRDailyReportsToFolder();
    // The lunch report (with the unit reports when the production takes them in) into the day's
    // folder under its first free revision name, mailed to the participants who want it.
    void menuEmailLunchReports();
    // Each participant's reports, each made once into the day's folder, participants with the
    // same switches sharing one message.
    void menuEmailDailyReports();
    // The day's folder of the mail commands: "<M>/Daily Reports/Day <T> - <U>" beside the
    // preferences database. Not made here.
    QString reportsPath() const;
    // The day's facing and lined script (tag 1), facing pages (2) or lined pages (3), and the
    // detailed editor's log, each as a PDF in a private temporary folder, opened shortly after.
    void menuRDailyFacingAndLinedScriptReport(int tag);
    void mnuRDetailedEditorLog();
    // The set dialog and the progress window while a command shows them.
    SelectDailyReportsWindowController* reportsDialog() const { return m_reportsDialog; }
    ProgressWindowController* progressWindow() const { return m_progressWindow; }
    // A header click in a slate table orders the slates by that column; other tables ignore it.
    void tableViewDidClickTableColumn(QTableView* table, int column);
    void handleRepPhotosChanged(const QVariantMap& userInfo);
    // Sets the row heights of the three pairs from the wide tables' wrapping columns.
    void updateRowHeights();
    void updateRowHeights(DayClipListModel* model);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    // ---- the day's paperwork ----
    QString dailyMailBody(const char* firstLine,
                          const QList<std::shared_ptr<Participant>>& participants) const;
    void closeDailyReportsFailures(const QStringList& failures);
    bool makeReportsFolder(QString& folder);
    void openSoon(const QString& path);
    void bringWindowBack();
    enum class PostExport { SimZuraduvi, Technicolor, ClipBin };
    void exportCurrentDay(PostExport kind);
    void buildDailyReportsMenu(QMainWindow* window);
    void setUpPair(DualTableViewScrollView* fixed, DualTableViewScrollView* wide,
                   QItemSelectionModel* selection, const QStringList& columns,
                   const QStringList& fixedColumns);
    void giveBackRows();
    void loadDay();
    // The setup lines of the day's slate rows, given in the order the store read them.
    void loadSetups(const QList<std::shared_ptr<CompleteClip>>& dayRows);
    void fillDayFields();
    void sortSlatesList();
    void configureListButtons();
    void reloadClipPair(DayClipListModel* model, int row);
    void deleteShotOfSelectedRow(DayClipListModel* model, QTableView* table, const char* titleKey,
                                 const char* messageKey);
    void moveShootDay(qint64 by);
    // Rebuilds the day list and selects the current day's row again, without reloading the day.
    void reselectCurrentDay();
    void editClipCell(DayClipListModel* model, int row, const QString& identifier, const QString& value);
    void unitComboShowsStoredUnit();
    void dayListSelectionChanged();
    void closeWindow();
    // The selected row of a table, -1 for none.
    static int selectedRow(const QTableView* table);
    void selectRow(QTableView* table, int row);
    QStringList comboItems(int tag) const;

    std::unique_ptr<Ui::ShootDaysWindowController> m_ui;
    QPointer<DocumentDelegate> m_documentDelegate;
    Production* m_production = nullptr;
    std::shared_ptr<ShootDay> m_currentDay;

    ShootDayListModel* m_dayModel = nullptr;
    DayClipListModel* m_slatesModel = nullptr;
    DayClipListModel* m_wildTracksModel = nullptr;
    DaySceneListModel* m_scenesModel = nullptr;
    QStringListModel* m_setupsModel = nullptr;
    QActionGroup* m_dayActions = nullptr;
    QMenu* m_dailyReportsMenu = nullptr;

    QList<std::shared_ptr<CompleteClip>> m_shots;
    QList<std::shared_ptr<CompleteClip>> m_wildTracks;
    QList<std::shared_ptr<Scene>> m_scenes;
    QStringList m_setups;

    bool m_skipIt = false;
    QString m_slatesOrderIdentifier;
    int m_lastSelectedShootDayRow = -1;
    SelectDailyReportsWindowController* m_reportsDialog = nullptr;
    ProgressWindowController* m_progressWindow = nullptr;
};
