// The application's action table and menus: every menu item with its title, key, tag and handler,
// the menu bars made from the table, the validation of the items and their dispatch, and the ticks
// of the options.
#include "Shared_Classes/Database_Classes/Scene.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "editors/SceneReports.h"
#include "editors/SceneWindowController.h"
#include "platform/widgets/EditCommands.h"
#include "shotlog/ShotWindowController.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "ui/CommandGuard.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include <optional>

namespace
{

// Who answers a menu item: the application itself or the current document.
enum class Target { Application, Document };

// One row of the action table. Rows are filled by position, so a new field must be added to each
// helper below and each written-out row. A row sets at most one of its four handlers, and perform
// calls the one it finds.
struct ActionSpec {
    // Becomes the action's object name, by which the item is found again, so it must be unique.
    // Null marks a separator.
    const char* name;
    // Passed through tr when actions and menus are made; null in the rows that show no text.
    const char* title;
    // A platform's standard key; when it is NoKey, shortcutFor is asked instead.
    QKeySequence::StandardKey key;
    // Negative values mark the structure of the menus. Other values are stored as the action's
    // data, where handlers read them as the choice, report or command meant.
    int tag;
    // Decides who validates the item: a Document row is left wholly to the current document and is
    // off without one.
    Target target;
    // A handler without an argument, for commands that need nothing from the item.
    void (AppController::*application)();
    void (Document::*document)();
    // The handlers that take the chosen item (options and choices).
    void (AppController::*applicationItem)(QAction*);
    // Gets the item the user chose, which for a submenu of lists is the submenu's item and not the
    // row's own action.
    void (Document::*documentItem)(QAction*);
    // A ticked item; its handler sets the tick by its own rule.
    bool checkable;
    // The setting a ticked item shows.
    const char* settingKey;
};

using App = AppController;
using Doc = Document;
// Stands for no standard key; makeActions compares against it before setting a shortcut.
constexpr auto NoKey = QKeySequence::UnknownKey;

// An entry with this tag starts a menu.
constexpr int MenuTag = -1;

// The row has no handler and makeActions skips it; only makeMenuBar uses it, to open a new menu.
constexpr ActionSpec menuEntry(const char* name, const char* title)
{
    // The target has no effect here, since no action is made from the row.
    return {name,    title,   NoKey, MenuTag, Target::Application, nullptr, nullptr,
            nullptr, nullptr, false, nullptr};
}

// An entry with SubmenuTag starts a submenu of the menu being built; the next SubmenuEndTag ends it.
constexpr int SubmenuTag = -2;
// Both tags are negative so that they cannot be mistaken for an item's tag. Submenus go one level
// deep, because the end leads straight back to the menu of the bar.
constexpr int SubmenuEndTag = -3;

// Each submenu row needs its submenuEnd(); without it the items that follow would land in the
// submenu until the next menu starts.
constexpr ActionSpec submenuEntry(const char* name, const char* title)
{
    // Differs from a menu's row by the tag alone.
    return {name,    title,   NoKey, SubmenuTag, Target::Application, nullptr, nullptr,
            nullptr, nullptr, false, nullptr};
}

constexpr ActionSpec submenuEnd()
{
    // The name is there only because a row without a name would be read as a separator.
    return {"submenuEnd", nullptr, NoKey, SubmenuEndTag, Target::Application, nullptr, nullptr,
            nullptr,      nullptr, false, nullptr};
}

// Has no name, by which makeActions skips it and makeMenuBar draws a line in the menu being
// filled.
constexpr ActionSpec separator()
{
    // The tag of 0 is not read, as both loops test the name first.
    return {nullptr, nullptr, NoKey, 0,      Target::Application, nullptr, nullptr,
            nullptr, nullptr, false, nullptr};
}

// These options share one handler, so the setting key is what tells them apart; setOptionTicks
// uses the same key to show the stored value.
constexpr ActionSpec masterOption(const char* name, const char* title, const char* settingKey)
{
    // Checkable and with a key, so choiceGroup does not take the row for one of a group of
    // choices.
    return {name,    title, NoKey,     0, Target::Application, nullptr, nullptr, &App::toggleMasterOption,
            nullptr, true,  settingKey};
}

// One of several choices. Those that belong together must share a handler that no other group
// uses, because choiceGroup finds the members by it.
constexpr ActionSpec masterChoice(const char* name, const char* title, int tag,
                                  void (App::*handler)(QAction*))
{
    // The key stays null on purpose: with one, the row would count as a single option, and
    // choiceGroup would return nothing.
    return {name, title, NoKey, tag, Target::Application, nullptr, nullptr, handler, nullptr, true, nullptr};
}

// A per-production item: ticked from the current production, handled by its document.
constexpr ActionSpec productionOption(const char* name, const char* title, const char* settingKey,
                                      void (Doc::*handler)(QAction*) = &Doc::flipProductionOption,
                                      int tag = 0)
{
    // The Document target keeps these rows out of setOptionTicks, which shows the master's values
    // only. The key may be null, and the tag tells the items of a shared handler apart.
    return {name, title, NoKey, tag, Target::Document, nullptr, nullptr, nullptr, handler, true, settingKey};
}

// A command of the application, with or without the chosen item.
constexpr ActionSpec applicationCommand(const char* name, const char* title, void (App::*handler)())
{
    // Tag 0, since the handler gets no item from which it could read one.
    return {name, title, NoKey, 0, Target::Application, handler, nullptr, nullptr, nullptr, false, nullptr};
}

constexpr ActionSpec applicationItemCommand(const char* name, const char* title,
                                            void (App::*handler)(QAction*), int tag = 0)
{
    // The tag reaches the handler through the item's data, as with the numbers 1 to 6 of the Edit
    // menu.
    return {name, title, NoKey, tag, Target::Application, nullptr, nullptr, handler, nullptr, false, nullptr};
}

// The menus, in order: a menu's entry, then its items; an entry without a name is a separator.
// The tag of an item is what the document's validation reads.
const QList<ActionSpec>& actionSpecs()
{
    // clang-format off
    static const QList<ActionSpec> specs = {
        {"menuFile", "&File", NoKey, MenuTag, Target::Application, nullptr, nullptr, nullptr, nullptr, false, nullptr},
        {"menuFileNew", "&New Production…", QKeySequence::New, 0, Target::Application, &App::menuFileNew, nullptr, nullptr, nullptr, false, nullptr},
        {"menuFileOpen", "&Open…", QKeySequence::Open, 0, Target::Application, &App::menuFileOpen, nullptr, nullptr, nullptr, false, nullptr},
        {"menuOpenRecent", "Open &Recent", NoKey, 0, Target::Application, nullptr, nullptr, nullptr, nullptr, false, nullptr},
        {nullptr, nullptr, NoKey, 0, Target::Application, nullptr, nullptr, nullptr, nullptr, false, nullptr},
        {"menuClose", "&Close", QKeySequence::Close, 0, Target::Document, nullptr, &Doc::performClose, nullptr, nullptr, false, nullptr},
        {"menuSave", "&Save", QKeySequence::Save, 0, Target::Document, nullptr, nullptr, nullptr, nullptr, false, nullptr},
        {"menuSaveAs", "Save &As…", QKeySequence::SaveAs, 0, Target::Document, nullptr, &Doc::menuFSaveAs, nullptr, nullptr, false, nullptr},
        {"menuRevert", "Re&vert to Saved", NoKey, 0, Target::Document, nullptr, nullptr, nullptr, nullptr, false, nullptr},
        {nullptr, nullptr, NoKey, 0, Target::Application, nullptr, nullptr, nullptr, nullptr, false, nullptr},
        {"menuFCompactFile", "Co&mpact File", NoKey, 0, Target::Document, nullptr, &Doc::menuFCompactFile, nullptr, nullptr, false, nullptr},
        {"menuCorvinaBackup", "Back Up to the Cloud", NoKey, 0, Target::Document, nullptr, &Doc::menuCorvinaBackup, nullptr, nullptr, false, nullptr},
        {nullptr, nullptr, NoKey, 0, Target::Application, nullptr, nullptr, nullptr, nullptr, false, nullptr},
        {"menuQuit", "&Quit", QKeySequence::Quit, 0, Target::Application, &App::quit, nullptr, nullptr, nullptr, false, nullptr},

        // The tags are the commands of EditCommands, counted from 1.
        menuEntry("menuEdit", "&Edit"),
        applicationItemCommand("menuEditUndo", "Undo", &App::editCommandInActiveWindow, 1),
        applicationItemCommand("menuEditRedo", "Redo", &App::editCommandInActiveWindow, 2),
        separator(),
        applicationItemCommand("menuEditCut", "Cut", &App::editCommandInActiveWindow, 3),
        applicationItemCommand("menuEditCopy", "Copy", &App::editCommandInActiveWindow, 4),
        applicationItemCommand("menuEditPaste", "Paste", &App::editCommandInActiveWindow, 5),
        separator(),
        applicationItemCommand("menuEditSelectAll", "Select All", &App::editCommandInActiveWindow, 6),

        {"menuProduction", "&Production", NoKey, MenuTag, Target::Application, nullptr, nullptr, nullptr, nullptr, false, nullptr},
        {"showScenesList", "&Scenes List", NoKey, 0, Target::Document, nullptr, &Doc::showScenesList, nullptr, nullptr, false, nullptr},
        {"menuPUnitManagement", "Unit Management", NoKey, 1000, Target::Document, nullptr, &Doc::menuPUnitManagement, nullptr, nullptr, false, nullptr},
        {"menuPNewShootDay", "New Shoot &Day", NoKey, 0, Target::Document, nullptr, &Doc::menuPNewShootDay, nullptr, nullptr, false, nullptr},
        {"menuSScratchPad", "Scratch &Pad", NoKey, 0, Target::Document, nullptr, &Doc::menuSScratchPad, nullptr, nullptr, false, nullptr},
        {"menuPParticipants", "Participants", NoKey, 0, Target::Document, nullptr, &Doc::menuParticipants, nullptr, nullptr, false, nullptr},
        {nullptr, nullptr, NoKey, 0, Target::Application, nullptr, nullptr, nullptr, nullptr, false, nullptr},
        {"resetEighthsChangesLog", "Reset Script Changes Log…", NoKey, 0, Target::Document, nullptr, &Doc::resetEighthsChangesLog, nullptr, nullptr, false, nullptr},
        {"resetEighthsChanged", "Rebuild Script Changes Log from Scenes List", NoKey, 0, Target::Document, nullptr, &Doc::resetEighthsChanged, nullptr, nullptr, false, nullptr},
        {"auditEighthsChanged", "Audit Script Changes Log", NoKey, 0, Target::Document, nullptr, &Doc::auditEighthsChanged, nullptr, nullptr, false, nullptr},
        {nullptr, nullptr, NoKey, 0, Target::Application, nullptr, nullptr, nullptr, nullptr, false, nullptr},
        {"menuCorvinaDataLocation", "Corvina Data &Location", NoKey, 0, Target::Application, &App::menuCorvinaDataLocation, nullptr, nullptr, nullptr, false, nullptr},
        {"writeToLog", "Write Loaded Object Counts to Log", NoKey, 0, Target::Document, nullptr, &Doc::writeToLog, nullptr, nullptr, false, nullptr},
        {"showRetainedObjectCounts", "Count Retained Objects", NoKey, 0, Target::Document, nullptr, &Doc::showRetainedObjectCounts, nullptr, nullptr, false, nullptr},
        separator(),
        {"menuScriptRevisions", "Script &Revisions", NoKey, 0, Target::Document, nullptr, &Doc::menuScriptRevisions, nullptr, nullptr, false, nullptr},
        {"showFullScript", "Whole &Script", NoKey, 0, Target::Document, nullptr, &Doc::showFullScript, nullptr, nullptr, false, nullptr},
        {"menuCharacters", "&Characters", NoKey, 0, Target::Document, nullptr, &Doc::menuCharacters, nullptr, nullptr, false, nullptr},
        {"menuLocations", "&Locations", NoKey, 0, Target::Document, nullptr, &Doc::menuLocations, nullptr, nullptr, false, nullptr},
        {"menuShootDays", "Shoot Da&ys", NoKey, 0, Target::Document, nullptr, &Doc::menuShootDays, nullptr, nullptr, false, nullptr},
        {"menuCameraRolls", "Camera &Rolls", NoKey, 0, Target::Document, nullptr, &Doc::menuCameraRolls, nullptr, nullptr, false, nullptr},
        {"photoNavigator", "Photo &Navigator", NoKey, 0, Target::Document, nullptr, &Doc::photoNavigator, nullptr, nullptr, false, nullptr},
        {"grabPhotos", "&Grab Photos…", NoKey, 0, Target::Document, nullptr, &Doc::grabPhotos, nullptr, nullptr, false, nullptr},
        separator(),
        {"menuAddScenesForCommercial", "Add Scenes for Commercial…", NoKey, 0, Target::Document, nullptr, &Doc::menuAddScenesForCommercial, nullptr, nullptr, false, nullptr},

        menuEntry("menuReports", "&Reports"),
        submenuEntry("menuRBreakdownLongForm", "Long Form Breakdown"),
        {"menuRBreakdown101", "Script Order…", NoKey, 101, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown102", "By Location…", NoKey, 102, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown103", "By Script Day, Int/Ext, Location…", NoKey, 103, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown104", "By Script Date…", NoKey, 104, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown105", "By Int/Ext, Location…", NoKey, 105, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        submenuEnd(),
        submenuEntry("menuRBreakdownShortForm", "Short Form Breakdown"),
        {"menuRBreakdown201", "Script Order…", NoKey, 201, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown202", "By Location…", NoKey, 202, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown203", "By Script Day, Int/Ext, Location…", NoKey, 203, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown204", "By Script Date…", NoKey, 204, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown205", "By Int/Ext, Location…", NoKey, 205, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        submenuEnd(),
        submenuEntry("menuRBreakdownWishList", "Wish List Breakdown"),
        {"menuRBreakdown301", "Script Order…", NoKey, 301, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown302", "By Location…", NoKey, 302, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown303", "By Script Day, Int/Ext, Location…", NoKey, 303, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown304", "By Script Date…", NoKey, 304, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown305", "By Int/Ext, Location…", NoKey, 305, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        submenuEnd(),
        submenuEntry("menuRBreakdownScenesOwed", "Scenes Owed Breakdown"),
        {"menuRBreakdown401", "Script Order…", NoKey, 401, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown402", "By Location…", NoKey, 402, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown403", "By Script Day, Int/Ext, Location…", NoKey, 403, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown404", "By Script Date…", NoKey, 404, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        {"menuRBreakdown405", "By Int/Ext, Location…", NoKey, 405, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdown, false, nullptr},
        submenuEnd(),
        separator(),
        {"menuRCameraRolls", "Camera Rolls Report…", NoKey, 0, Target::Document, nullptr, &Doc::menuRCameraRolls, nullptr, nullptr, false, nullptr},
        {"menuRSoundRolls", "Sound Rolls Report…", NoKey, 0, Target::Document, nullptr, &Doc::menuRSoundRolls, nullptr, nullptr, false, nullptr},
        {"menuRWildTracks", "Wild Tracks Report…", NoKey, 0, Target::Document, nullptr, &Doc::menuRWildTracks, nullptr, nullptr, false, nullptr},
        {"menuRTiming", "Timing Report…", NoKey, 0, Target::Document, nullptr, &Doc::menuRTiming, nullptr, nullptr, false, nullptr},
        {"menuREditorReport", "Editor Report…", NoKey, 0, Target::Document, nullptr, &Doc::menuREditorReport, nullptr, nullptr, false, nullptr},
        {"menuRFullEditorsLogByScene", "Full Editor's Log by Scene…", NoKey, 0, Target::Document, nullptr, &Doc::menuRFullEditorsLogByScene, nullptr, nullptr, false, nullptr},
        separator(),
        {"menuFullCoverage", "Full Coverage", NoKey, 0, Target::Document, nullptr, &Doc::menuFullCoverage, nullptr, nullptr, false, nullptr},
        separator(),
        {"menuRFullFacingAndLinedScript2001", "Full Facing and Lined Script…", NoKey, 2001, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRFullFacingAndLinedScript, false, nullptr},
        {"menuRFullFacingAndLinedScript2004", "Full Lined Script…", NoKey, 2004, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRFullFacingAndLinedScript, false, nullptr},
        {"menuRFullFacingAndLinedScript2003", "Full Facing Pages…", NoKey, 2003, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRFullFacingAndLinedScript, false, nullptr},
        {"menuRFullFacingAndLinedScript2002", "Full Unlined Script…", NoKey, 2002, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRFullFacingAndLinedScript, false, nullptr},
        separator(),
        {"exportForCorvinaView", "Export for Companion Viewer", NoKey, 1, Target::Document, nullptr, nullptr, nullptr, &Doc::exportForCorvinaView, false, nullptr},
        {"exportForCorvinaViewAllPhotos", "Export for Companion Viewer, All Photos", NoKey, 2, Target::Document, nullptr, nullptr, nullptr, &Doc::exportForCorvinaView, false, nullptr},
        separator(),
        {"menuRLongFormBreakdownToExcel", "Long Form Breakdown to CSV…", NoKey, 110, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdownToExcel, false, nullptr},
        {"menuRShortFormBreakdownToExcel", "Short Form Breakdown to CSV…", NoKey, 210, Target::Document, nullptr, nullptr, nullptr, &Doc::menuRBreakdownToExcel, false, nullptr},
        // The reports of the scene in the active scene window, which titles them.
        separator(),
        applicationItemCommand("menuRSLinedScript", "Facing and Lined Script for Scene", &App::sceneReportInActiveSceneWindow, 1),
        applicationItemCommand("menuRSScript", "Script for Scene", &App::sceneReportInActiveSceneWindow, 2),
        applicationItemCommand("menuRSEditorsLog", "Editor's Log for Scene", &App::sceneReportInActiveSceneWindow, 3),
        applicationItemCommand("menuRSCoverage", "Coverage for Scene", &App::sceneReportInActiveSceneWindow, 4),

        menuEntry("menuProductionOptions", "Production &Options"),
        productionOption("menuProductionNumberDialogue", "Number Dialogue", "NUMBERDIALOGUE", &Doc::numberDialogueChangedForProduction),
        productionOption("menuProductionShowShotLookOnCameraLines", "Show Shot Look on Camera Lines", "SHOWSHOTLOOKONCAMERALINES"),
        productionOption("menuProductionShootDaysShotsOnFacingPages", "Only the Day's Shots on Facing Pages", "DAILYSHOTSONLYONFACINGPAGES"),
        productionOption("menuProductionOneSlatePerPageOnFacingPages", "One Slate per Facing Page", "ONESLATEPERPAGEONFACINGPAGES"),
        productionOption("menuProductionKeepSlatesTogetherOnFacingPages", "Keep Slates Together on Facing Pages", "KEEPSLATESTOGETHER"),
        productionOption("menuProductionShowCameraBodyOnCameraLines", "Show Camera Body on Camera Lines", "SHOWCAMERABODYONCAMERALINES"),
        productionOption("menuProductionShowActionNotesOnLinedScript", "Show Action Notes on Lined Script", "SHOWACTIONNOTESONLINEDSCRIPT"),
        productionOption("menuProductionShowDialogueChangesOnLinedScript", "Show Dialogue Changes on Lined Script", "SHOWDIALOGUECHANGESONLINEDSCRIPT"),
        productionOption("menuProductionShowSceneNumbersOnReports", "Show Scene Numbers on Reports", "SHOWSCENENUMBERSONREPORTS"),
        productionOption("menuProductionShowShootDayOnReports", "Show Shoot Day on Reports", "SHOWSHOOTDAYONREPORTS"),
        productionOption("menuProductionSortLogReportsByCameraThenTakes", "Sort Log Reports by Camera then Takes", "SORTLOGREPORTSBYCAMERATHENTAKES"),
        productionOption("menuProductionIncludeUnitReports", "Include Unit Progress Reports", "INCLUDEUNITPROGRESSREPORTS"),
        productionOption("menuProductionShowCharacterNumbersOnBreakdown", "Show Character Numbers on Breakdown", "SHOWCHARACTERNUMBERSONBREAKDOWN"),
        productionOption("menuProductionClickAndFlickEnabled", "Click and Flick", "CLICKANDFLICKENABLED"),
        productionOption("menuProductionDefaultTakeComplete", "New Takes Complete", "DEFAULTTAKECOMPLETE"),
        separator(),
        productionOption("menuProductionProgressReportStyle1", "Progress Report Style 1", nullptr, &Doc::progressReportStyleChangedForProduction, 1),
        productionOption("menuProductionProgressReportStyle2", "Progress Report Style 2", nullptr, &Doc::progressReportStyleChangedForProduction, 2),
        separator(),
        productionOption("menuProductionSlateNumberingMethod1", "Slate Numbering Method 1", nullptr, &Doc::slateNumberingMethodChangedForProduction, 1),
        productionOption("menuProductionSlateNumberingMethod2", "Slate Numbering Method 2", nullptr, &Doc::slateNumberingMethodChangedForProduction, 2),
        productionOption("menuProductionSlateNumberingMethod3", "Slate Numbering Method 3", nullptr, &Doc::slateNumberingMethodChangedForProduction, 3),
        separator(),
        productionOption("menuRLongFormIncludeERT", "Long Form Breakdown Shows Times", nullptr, &Doc::longFormIncludeERTChanged),
        productionOption("menuRShortFormIncludeERT", "Short Form Breakdown Shows Times", nullptr, &Doc::shortFormIncludeERTChanged),
        productionOption("menuCoverageIncludeAllPhotos", "Coverage Includes All Photos", "COVERAGEINCLUDEALLPHOTOS"),
        productionOption("menuIncludeRepresentativePhotos", "Include Representative Photos", nullptr, &Doc::includeRepresentativeStillsChanged),
        productionOption("menuREditorLogCircleOnly", "Editor's Log: Circled Takes Only", nullptr, &Doc::circleTakesOnlyChanged, 1),
        productionOption("menuREditorLogRedCircleOnly", "Editor's Log: Red Circled Takes Only", nullptr, &Doc::circleTakesOnlyChanged, 2),
        productionOption("menuRTimecodeLogCircleOnly", "Timecode Log: Circled Takes Only", nullptr, &Doc::circleTakesOnlyChanged, 3),
        productionOption("menuRTimecodeLogPhotosCircleOnly", "Timecode Log with Photos: Circled Takes Only", nullptr, &Doc::circleTakesOnlyChanged, 4),
        applicationCommand("menuShotRenumberDialogue", "Renumber Dialogue", &App::renumberDialogueInActiveShotWindow),
        separator(),
        {"manageProductionLists", "Production Lists", NoKey, 0, Target::Document, nullptr, nullptr, nullptr, &Doc::manageProductionLists, false, nullptr},
        {"manageProductionColorCodes", "Production Colour Codes…", NoKey, 0, Target::Document, nullptr, &Doc::manageProductionColorCodes, nullptr, nullptr, false, nullptr},
        {"manageProductionDefaults", "Production Defaults…", NoKey, 0, Target::Document, nullptr, &Doc::manageProductionDefaults, nullptr, nullptr, false, nullptr},

        menuEntry("menuOptions", "O&ptions"),
        masterOption("menuNumberDialogue", "Number Dialogue", "NUMBERDIALOGUE"),
        masterOption("menuShowShotLookOnCameraLines", "Show Shot Look on Camera Lines", "SHOWSHOTLOOKONCAMERALINES"),
        masterOption("menuShootDaysShotsOnFacingPages", "Only the Day's Shots on Facing Pages", "DAILYSHOTSONLYONFACINGPAGES"),
        masterOption("menuOneSlatePerPage", "One Slate per Facing Page", "ONESLATEPERPAGEONFACINGPAGES"),
        masterOption("menuKeepSlatesTogetherOnFacingPages", "Keep Slates Together on Facing Pages", "KEEPSLATESTOGETHER"),
        masterOption("menuShowCameraBodyOnCameraLines", "Show Camera Body on Camera Lines", "SHOWCAMERABODYONCAMERALINES"),
        masterOption("menuShowActionNotesOnLinedScript", "Show Action Notes on Lined Script", "SHOWACTIONNOTESONLINEDSCRIPT"),
        masterOption("menuShowDialogueChangesOnLinedScript", "Show Dialogue Changes on Lined Script", "SHOWDIALOGUECHANGESONLINEDSCRIPT"),
        masterOption("menuShowSceneNumbersOnReports", "Show Scene Numbers on Reports", "SHOWSCENENUMBERSONREPORTS"),
        masterOption("menuShowShootDayOnReports", "Show Shoot Day on Reports", "SHOWSHOOTDAYONREPORTS"),
        masterOption("menuSortLogReportsByCameraThenTakes", "Sort Log Reports by Camera then Takes", "SORTLOGREPORTSBYCAMERATHENTAKES"),
        masterOption("menuIncludeUnitReports", "Include Unit Progress Reports", "INCLUDEUNITPROGRESSREPORTS"),
        masterOption("menuClickAndFlickEnabled", "Click and Flick", "CLICKANDFLICKENABLED"),
        masterOption("menuDefaultTakeComplete", "New Takes Complete", "DEFAULTTAKECOMPLETE"),
        {"menuPVideoOnTop", "Video Window Always on Top", NoKey, 0, Target::Application, nullptr, nullptr, &App::videoAlwaysOnTopChanged, nullptr, true, "VIDEOWINDOWALWAYSONTOP"},
        separator(),
        masterChoice("menuProgressReportStyle1", "Progress Report Style 1", 1, &App::progressReportStyleChanged),
        masterChoice("menuProgressReportStyle2", "Progress Report Style 2", 2, &App::progressReportStyleChanged),
        separator(),
        masterChoice("menuSlateNumberingMethod1", "Slate Numbering Method 1", 1, &App::slateNumberingMethodChanged),
        masterChoice("menuSlateNumberingMethod2", "Slate Numbering Method 2", 2, &App::slateNumberingMethodChanged),
        masterChoice("menuSlateNumberingMethod3", "Slate Numbering Method 3", 3, &App::slateNumberingMethodChanged),
        separator(),
        applicationItemCommand("manageLists", "Lists", &App::manageLists),
        applicationCommand("manageColorCodes", "Colour Codes…", &App::manageColorCodes),
        applicationCommand("manageDefaults", "Defaults…", &App::manageDefaults),

        menuEntry("menuVideo", "&Video"),
        applicationItemCommand("menuLiveVideoFeed", "Grab Live Video Feed", &App::menuLiveVideoFeed),
        applicationCommand("menuPToggleVideo", "Show Video Window", &App::toggleVideoWindow),
        separator(),
        applicationCommand("menuSetTimecode", "Set Timecode", &App::menuSetTimecode),
        applicationCommand("menuClearTimecode", "Clear Timecode", &App::menuClearTimecode),

        menuEntry("menuAccount", "&Account"),
        applicationCommand("menuVozScheduleLoginLogOut", "Log In", &App::menuLoginLogOutClicked),
        applicationCommand("menuVozScheduleUpdateContactInfo", "Update Contact Info…", &App::menuUpdateAccountClicked),
        separator(),
        applicationCommand("menuCorvinaBackups", "Corvina Backups…", &App::menuCorvinaBackups),

        menuEntry("menuShot", "&Shot"),
        applicationItemCommand("menuSRollTake", "Roll Take", &App::rollCameraForOnlyOpenShotWindow, 1),
        applicationItemCommand("menuSRollPickup", "Roll Pick Up", &App::rollCameraForOnlyOpenShotWindow, 2),
        applicationItemCommand("menuSRollContinuous", "Roll Continuous", &App::rollCameraForOnlyOpenShotWindow, 3),
        separator(),
        applicationCommand("menuSCapturePhoto", "Capture Photo", &App::capturePhotoForRollingShotWindow),

        menuEntry("menuHelp", "&Help"),
        applicationCommand("menuHGettingStarted", "Getting Started with Corvina", &App::menuHGettingStarted),
        applicationCommand("menuHTutorial", "Corvina Tutorial", &App::menuHTutorial),
        separator(),
        applicationItemCommand("menuHUpdates", "Check for Updates…", &App::checkForUpdates),
        separator(),
        applicationCommand("menuAbout", "About Corvina", &App::menuAbout),
    };
    // clang-format on
    return specs;
}

// Key equivalents that are no standard key.
QKeySequence shortcutFor(const char* name)
{
    // On macOS, Qt takes CTRL to mean the Command key.
    static const QHash<QString, QKeySequence> keys = {
        {QStringLiteral("menuSRollTake"), QKeySequence(Qt::CTRL | Qt::Key_R)},
        {QStringLiteral("menuSRollPickup"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
        {QStringLiteral("menuSRollContinuous"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R)},
    };
    // A name that is not listed gives an empty sequence, for which makeActions sets no shortcut.
    return keys.value(QString::fromLatin1(name));
}

// The Edit menu's command of an item, by its tag.
std::optional<EditCommands::Command> editCommandOf(const QAction* item)
{
    // The prefix marks the Edit items, so an item of another kind must not be given a name that
    // begins with it.
    if (!item->objectName().startsWith(QLatin1String("menuEdit")))
        return std::nullopt;
    const int tag = item->data().toInt();
    // Tags count from 1 and commands from 0, so Cut with tag 3 becomes command 2. The upper limit
    // rests on SelectAll being the last command; data that is no number reads as 0 and is refused.
    if (tag < 1 || tag > int(EditCommands::Command::SelectAll) + 1)
        return std::nullopt;
    return EditCommands::Command(tag - 1);
}

// Items that stand without a handler of their own: a submenu, and Save, which has nothing to do.
bool standsWithoutHandler(const ActionSpec& spec)
{
    // Lets validateMenuItem pass these two on to the later rules, although no handler is set.
    return qstrcmp(spec.name, "menuOpenRecent") == 0 || qstrcmp(spec.name, "menuSave") == 0;
}

bool hasHandler(const ActionSpec& spec)
{
    // A null member pointer counts as false, so a single set pointer is enough.
    return spec.application || spec.document || spec.applicationItem || spec.documentItem;
}

// The shot window whose renumber-dialogue command may run: the active one, when its rule allows
// the command and its file may be written.
ShotWindowController* renumberingWindow(ShotWindowKind* active)
{
    // The cast also takes care of a null window. A window without a production, or one whose
    // production may not write its permanent lists, is refused before its own rule is asked.
    auto* window = dynamic_cast<ShotWindowController*>(active);
    if (!window || !window->production() || !window->production()->permanentListsWritable())
        return nullptr;
    // Serves both the validation and the command, so the item is enabled under the same conditions
    // under which the command runs.
    return window->validateMenuItem(QStringLiteral("menuShotRenumberDialogue")) ? window : nullptr;
}

// Finds the row by object name, null for an action outside the table, such as a list's submenu
// item. The pointer stays valid, because the table is static and constant.
const ActionSpec* specFor(const QAction* action)
{
    // Separators have no name and must be passed over before the comparison.
    for (const ActionSpec& spec : actionSpecs())
        if (spec.name && action->objectName() == QLatin1String(spec.name))
            return &spec;
    return nullptr;
}

// The seven document items of the File menu, which stay off until the launch has come that far.
const QStringList& fileDocumentItems()
{
    // Each name must also be in the action table, because enableFileDocumentItems uses the action
    // it finds unchecked.
    static const QStringList names = {QStringLiteral("menuFileNew"),    QStringLiteral("menuFileOpen"),
                                      QStringLiteral("menuOpenRecent"), QStringLiteral("menuSave"),
                                      QStringLiteral("menuClose"),      QStringLiteral("menuSaveAs"),
                                      QStringLiteral("menuRevert")};
    return names;
}

} // namespace

// Makes one action for each row that is a real item, then the keys of the Edit items, then the
// submenus. It must run before makeMenuBar or setOptionTicks, which look the actions up by name.
void AppController::makeActions()
{
    for (const ActionSpec& spec : actionSpecs()) {
        // These rows shape the menus and are read by makeMenuBar; an action for them would have
        // nothing to do.
        if (!spec.name || spec.tag == MenuTag || spec.tag == SubmenuTag || spec.tag == SubmenuEndTag)
            continue;
        // Owned by this object and not by a menu, so several menu bars can show the same action,
        // and its tick, title and state agree in all of them.
        auto* item = new QAction(tr(spec.title), this);
        item->setObjectName(QString::fromLatin1(spec.name));
        // Read back by handlers, by rollTitle's caller, by editCommandOf and by tickChoice.
        item->setData(spec.tag);
        item->setCheckable(spec.checkable);
        // A standard key wins; the table of other keys is asked only for rows without one.
        if (spec.key != NoKey)
            item->setShortcut(spec.key);
        else if (const QKeySequence key = shortcutFor(spec.name); !key.isEmpty())
            item->setShortcut(key);
        // Clicks and shortcuts both arrive here and go through perform, which validates the item
        // again.
        connect(item, &QAction::triggered, this, [this, item](bool checked) {
            // An item that opens a submenu is answered by the submenu's items.
            if (item->menu())
                return;
            // A ticked item flips its own tick before it is triggered; the handler decides the tick.
            if (item->isCheckable()) {
                // Clicking an unticked item arrives with checked true; the tick goes back to
                // false, so the handler sees the old state. The blocker keeps this step from
                // sending signals of its own.
                const QSignalBlocker quiet(item);
                item->setChecked(!checked);
            }
            perform(item);
        });
        // The list keeps the table's order for loops over the actions, and the hash serves the
        // lookups by name. Both hold the same actions.
        m_actions << item;
        m_actionsByName.insert(item->objectName(), item);
    }
    // Undo and Redo answer their keys in the whole window; the keys of the others stay with the
    // focused control, which knows best what they mean there, and show in the menu.
    for (QAction* item : std::as_const(m_actions))
        if (const auto command = editCommandOf(item)) {
            // A command may have several keys, so the whole list is set, replacing what the table
            // gave.
            item->setShortcuts(EditCommands::keys(*command));
            if (*command != EditCommands::Command::Undo && *command != EditCommands::Command::Redo)
                item->setShortcutContext(Qt::WidgetShortcut);
        }
    // An event filter on the application object sees the events of all its windows. Without an
    // application object there is nothing to install it on, and the step is left out.
    if (QCoreApplication::instance()) {
        m_editKeyRouter.reset(EditCommands::makeKeyRouter(nullptr));
        QCoreApplication::instance()->installEventFilter(m_editKeyRouter.get());
    }
    // Held by a member, since QAction::setMenu does not take ownership. The menu starts empty and
    // is filled each time it is about to open.
    m_recentFilesMenu = std::make_unique<QMenu>();
    connect(m_recentFilesMenu.get(), &QMenu::aboutToShow, this, &AppController::fillRecentFilesMenu);
    // The actions must exist by now, as the lookup's result is used unchecked.
    action(QStringLiteral("menuOpenRecent"))->setMenu(m_recentFilesMenu.get());
    // The master lists are the odd types up to 15; the production's lists are their even partners
    // and 17. The returned menus are kept in members so that the openers do not lose them.
    m_masterListsMenu = makeListsMenu(action(QStringLiteral("manageLists")), {1, 5, 7, 9, 11, 13, 15});
    m_productionListsMenu =
        makeListsMenu(action(QStringLiteral("manageProductionLists")), {2, 6, 8, 10, 12, 14, 16, 17});
}

QAction* AppController::action(const QString& name) const
{
    // Null for an unknown name, so callers with a name that may be missing have to check.
    return m_actionsByName.value(name);
}

// Walks the table once and builds new menus around the shared actions. Each call makes a separate
// bar, owned by the given parent, so every window can have its own.
QMenuBar* AppController::makeMenuBar(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    // The menu of the bar being filled, and the menu items go into: it or one of its submenus.
    QMenu* top = nullptr;
    // Differs from top only between a submenu's entry and its end.
    QMenu* menu = nullptr;
    for (const ActionSpec& spec : actionSpecs()) {
        // The line goes into the submenu if one is open. Tested first, because the later
        // comparisons read the name.
        if (!spec.name) {
            if (menu)
                menu->addSeparator();
            continue;
        }
        // The next rows go to the bar's menu again: after the item tagged 105, the end brings the
        // walk back to Reports, where the next submenu starts.
        if (spec.tag == SubmenuEndTag) {
            menu = top;
            continue;
        }
        // An ordinary item; adding the action to a menu does not hand over its ownership.
        if (spec.tag != MenuTag && spec.tag != SubmenuTag) {
            if (menu)
                menu->addAction(action(QString::fromLatin1(spec.name)));
            continue;
        }
        // A submenu needs a menu of the bar to hang on, so one that comes before any menu is left
        // out.
        if (spec.tag == SubmenuTag && !top)
            continue;
        // A submenu is added to top, not to the menu being filled, so submenus end up side by
        // side.
        menu = spec.tag == SubmenuTag ? top->addMenu(tr(spec.title)) : bar->addMenu(tr(spec.title));
        if (spec.tag == MenuTag)
            top = menu;
        menu->setObjectName(QString::fromLatin1(spec.name));
        // Each menu and submenu validates its own items just before it opens, so their titles and
        // states are current when the user sees them.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { validateMenu(menu); });
        // Opening the Edit menu can switch its items off; closing it switches them on again so
        // that their keys go on working.
        if (qstrcmp(spec.name, "menuEdit") == 0)
            connect(menu, &QMenu::aboutToHide, this, &AppController::enableEditItems);
    }
    return bar;
}

void AppController::validateMenu(QMenu* menu)
{
    // Entries that open a submenu are not in the table's map and are left alone; validateMenuItem
    // would answer false for them and shut the whole submenu.
    for (QAction* item : menu->actions())
        if (!item->isSeparator() && m_actionsByName.contains(item->objectName()))
            item->setEnabled(validateMenuItem(item));
}

// Asks the rules from the general to the special, and the first that knows the item decides. Used
// both when a menu opens and right before a command runs. Some rules also set the item's title.
bool AppController::validateMenuItem(QAction* item)
{
    const ActionSpec* spec = specFor(item);
    if (!spec)
        return false;
    // Holds back the File menu's document items whatever their own rules say, until the launch is
    // done.
    if (!m_launched && fileDocumentItems().contains(item->objectName()))
        return false;
    // A row with nothing to call stays off, unless it is one of the named exceptions.
    if (!hasHandler(*spec) && !standsWithoutHandler(*spec))
        return false;
    // The document's answer is final for its items; the application's rules below are not asked.
    if (spec->target == Target::Document) {
        Document* document = currentDocument();
        return document && document->validateMenuItem(item);
    }
    // The return value says whether this is an account item, and the flag carries the answer for
    // it.
    if (bool enabled = false; accountItemRule(item, enabled))
        return enabled;
    // Although it stands among the production's options, this item belongs to the application,
    // because it acts on the active shot window.
    if (item->objectName() == QLatin1String("menuShotRenumberDialogue"))
        return renumberingWindow(shotWindowOf(QApplication::activeWindow())) != nullptr;
    // Recognised by the shared handler and not by name, so a new scene report needs only its row
    // in the table.
    if (spec->applicationItem == &AppController::sceneReportInActiveSceneWindow) {
        // The braces build a list from the open documents, in which the active window's scene
        // controller is looked up.
        SceneWindowController* scene = SceneReports::sceneWindowOf({m_documents.cbegin(), m_documents.cend()},
                                                                   QApplication::activeWindow());
        // With a scene window the title names its scene, and a scene without a number gives an
        // empty one. Without a window the item keeps its last title and is off.
        if (scene)
            item->setText(
                SceneReports::menuTitle(spec->tag, scene->scene()->sceneNumber().value_or(QString())));
        return scene != nullptr;
    }
    // The optional is tested before its value, so a rule that answers false ends the search, while
    // an empty one passes the item on.
    if (const auto rule = shotItemRule(item))
        return *rule;
    if (const auto rule = editItemRule(item))
        return *rule;
    // An application item that has no rule is on at all times, as About Corvina is.
    return true;
}

// Sets both title and state from the active window. An empty optional means that this is not an
// Edit item.
std::optional<bool> AppController::editItemRule(QAction* item)
{
    const auto command = editCommandOf(item);
    if (!command)
        return std::nullopt;
    const QWidget* window = QApplication::activeWindow();
    // The title is asked for together with the window, so it can follow what that window would do.
    item->setText(EditCommands::title(*command, window));
    return EditCommands::canPerform(*command, window);
}

void AppController::enableEditItems()
{
    // A disabled action does not answer its shortcut, and these items are next validated only when
    // a menu opens or a command runs. Leaving them on does no harm, because perform checks the
    // rule before it acts.
    for (QAction* item : std::as_const(m_actions))
        if (editCommandOf(item))
            item->setEnabled(true);
}

void AppController::editCommandInActiveWindow(QAction* item)
{
    // The command goes to whatever window is active at this moment; an item that is no Edit item
    // does nothing.
    if (const auto command = editCommandOf(item))
        EditCommands::perform(*command, QApplication::activeWindow());
}

void AppController::renumberDialogueInActiveShotWindow()
{
    // The window is looked up anew, under the same conditions as in the validation, so nothing
    // happens if it no longer qualifies.
    if (ShotWindowController* window = renumberingWindow(shotWindowOf(QApplication::activeWindow())))
        window->renumberSelectedDialogue();
}

void AppController::sceneReportInActiveSceneWindow(QAction* item)
{
    // The tag in the row chooses the report, from 1 for the facing and lined script to 4 for the
    // coverage. The title cannot serve for that, since validation rewrites it.
    const ActionSpec* spec = specFor(item);
    if (SceneWindowController* scene = SceneReports::sceneWindowOf({m_documents.cbegin(), m_documents.cend()},
                                                                   QApplication::activeWindow());
        scene && spec)
        SceneReports::run(*scene, spec->tag);
}

// The one way from an item to its handler. The item gives the row and the rule; chosen, when set,
// is the submenu item that the handler gets in its place.
void AppController::perform(QAction* item, QAction* chosen)
{
    const ActionSpec* spec = specFor(item);
    // Validated again because a shortcut can arrive without the menu having been opened, when the
    // shown state may be out of date. The chosen item itself is not in the table and could not be
    // validated.
    if (!spec || !validateMenuItem(item))
        return;
    QAction* sender = chosen ? chosen : item;
    // The lambda refers to this call's own variables, so it must not be kept beyond it.
    runGuarded([&] {
        // At most one branch has a handler to call. The document is asked for only when the
        // application has none, and a row without any handler, such as Save, falls through and
        // does nothing.
        if (spec->application)
            (this->*spec->application)();
        else if (spec->applicationItem)
            (this->*spec->applicationItem)(sender);
        else if (Document* document = currentDocument()) {
            if (spec->document)
                (document->*spec->document)();
            else if (spec->documentItem)
                (document->*spec->documentItem)(sender);
        }
    });
    // A command may have opened a window or rolled a take. The roll items answer shortcuts, so
    // their state must be right even when no menu opens.
    validateShotItems();
}

void AppController::enableFileDocumentItems(bool enabled)
{
    // Sets the state directly without the items' rules; the next opening of the menu validates
    // them again.
    for (const QString& name : fileDocumentItems())
        action(name)->setEnabled(enabled);
}

// ---- the options' ticks ----

QString AppController::settingKeyOf(const QAction* item)
{
    // Gives an empty string for a null item, for an action outside the table and for a row without
    // a setting.
    const ActionSpec* spec = item ? specFor(item) : nullptr;
    return spec && spec->settingKey ? QString::fromLatin1(spec->settingKey) : QString();
}

// Finds the items that form one choice with the given one, itself included, in the order of the
// table.
QList<QAction*> AppController::choiceGroup(const QAction* item) const
{
    QList<QAction*> group;
    const ActionSpec* spec = item ? specFor(item) : nullptr;
    // An item with a setting of its own is a single option, and one that cannot be ticked is no
    // choice; both give an empty group, on which tickChoice does nothing.
    if (!spec || !spec->checkable || spec->settingKey)
        return group;
    for (QAction* other : m_actions) {
        // Not null, because the list holds only actions made from the table.
        const ActionSpec* otherSpec = specFor(other);
        // Both handlers are compared: the application's items all have a null document handler and
        // the other way round. From Slate Numbering Method 2 in the master's menu this finds its
        // three methods, but not the production's.
        if (otherSpec->applicationItem == spec->applicationItem &&
            otherSpec->documentItem == spec->documentItem)
            group << other;
    }
    return group;
}

void AppController::tickChoice(const QList<QAction*>& group, qint64 tag)
{
    // Ticks the member with this tag and clears the others, so a tag that no member has clears the
    // whole group. Setting a tick does not send triggered, so no handler runs.
    for (QAction* member : group)
        member->setChecked(member->data().toLongLong() == tag);
}

// Shows the master database's settings in the Options menu. With a null master the values are
// empty: the single options are cleared, style 2 is ticked and no slate numbering method is.
void AppController::setOptionTicks(const PickLists* master)
{
    // Takes the key as the table holds it and hides the case of a missing master from the steps
    // below.
    const auto value = [master](const char* key) {
        return master ? master->valueForSetting(QString::fromLatin1(key)) : QString();
    };
    // The production's options are passed over here, although they use many of the same keys,
    // because their ticks come from the current production. Only the value "Y" sets a tick.
    for (const ActionSpec& spec : actionSpecs())
        if (spec.name && spec.target == Target::Application && spec.checkable && spec.settingKey)
            action(QString::fromLatin1(spec.name))->setChecked(value(spec.settingKey) == QLatin1String("Y"));
    // Anything but "1", an empty value included, counts as style 2, so one of the two is ticked in
    // any case.
    const QString style = value("PROGRESSREPORTSTYLE");
    tickChoice(choiceGroup(action(QStringLiteral("menuProgressReportStyle1"))),
               style == QLatin1String("1") ? 1 : 2);
    // Only the values 1 to 3 tick an item.
    tickChoice(choiceGroup(action(QStringLiteral("menuSlateNumberingMethod1"))),
               value("SLATENUMBERINGMETHOD").toLongLong());
}
