// The store: defaults, the settings row (load, setters, save), the unit identity of a file, the
// statement registry and the emptying at close.
#include "store/Production.h"

#include "Shared_Classes/Database_Classes/SceneLineTake.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "queries/CurrentScenesStatistics.h"
#include "store/PickLists.h"
#include "support/LogCapture.h"
#include "support/TestDatabases.h"
#include "sync/RemoteFileTableMaxID.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <limits>
#include <tuple>

namespace
{

// Kind of value a settings column holds. It decides which test value the column gets and how the
// saved value is compared.
enum class SettingKind { Text, Integer, Real };

// Keeps none and empty text apart: none becomes an invalid QVariant, while an empty text stays a
// valid one holding an empty string.
QVariant textVariant(const record::Text& text)
{
    return text ? QVariant(*text) : QVariant();
}

// One settings column with the ways to reach it: its name in the table, its default and its
// accessors. The tests of defaults, loading and saving all run over a list of these, so a column
// is described once and checked in each of them.
struct Setting {
    // Also pasted into the SQL the tests build, so it must be the exact column name.
    const char* column;
    SettingKind kind;
    QVariant defaultValue; // invalid: none
    // Reads the current property.
    std::function<QVariant(const Production&)> value;
    // Reads the second copy, which loading fills along with the property and which the setter and
    // a save leave as it was.
    std::function<QVariant(const Production&)> ov;
    // Goes through the public setter, so it marks the store dirty when the value changes.
    std::function<void(Production&, const QVariant&)> set;
};

// The 40 columns of the settings row, in column order.
const QList<Setting>& settings()
{
    // Built once, on first use. The position of an entry matters: it gives the column its test
    // value and must match the column's place in both statement texts below. A new column
    // therefore has to be added here, in those texts and in the expected count of 40.
    static const QList<Setting> all = {
        {"MovieTitle", SettingKind::Text, QVariant(QString::fromLatin1("")),
         [](const Production& p) { return textVariant(p.movieTitle()); },
         [](const Production& p) { return textVariant(p.movieTitle_OV()); },
         [](Production& p, const QVariant& v) { p.setMovieTitle(v.toString()); }},
        {"CorvinaVersion", SettingKind::Text, QVariant(QString::fromLatin1("0.0.0")),
         [](const Production& p) { return textVariant(p.corvinaVersion()); },
         [](const Production& p) { return textVariant(p.corvinaVersion_OV()); },
         [](Production& p, const QVariant& v) { p.setCorvinaVersion(v.toString()); }},
        {"ScriptPageLayout", SettingKind::Text, QVariant(QString::fromLatin1("NORMAL")),
         [](const Production& p) { return textVariant(p.scriptPageLayout()); },
         [](const Production& p) { return textVariant(p.scriptPageLayout_OV()); },
         [](Production& p, const QVariant& v) { p.setScriptPageLayout(v.toString()); }},
        {"PaperSize", SettingKind::Text, QVariant(QString::fromLatin1("LETTER")),
         [](const Production& p) { return textVariant(p.paperSize()); },
         [](const Production& p) { return textVariant(p.paperSize_OV()); },
         [](Production& p, const QVariant& v) { p.setPaperSize(v.toString()); }},
        {"drLunchReport", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drLunchReport())); },
         [](const Production& p) { return QVariant(qlonglong(p.drLunchReport_OV())); },
         [](Production& p, const QVariant& v) { p.setDrLunchReport(v.toLongLong()); }},
        {"drProgressReport", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drProgressReport())); },
         [](const Production& p) { return QVariant(qlonglong(p.drProgressReport_OV())); },
         [](Production& p, const QVariant& v) { p.setDrProgressReport(v.toLongLong()); }},
        {"drEditorLogOrderShot", SettingKind::Integer, QVariant(qlonglong(1)),
         [](const Production& p) { return QVariant(qlonglong(p.drEditorLogOrderShot())); },
         [](const Production& p) { return QVariant(qlonglong(p.drEditorLogOrderShot_OV())); },
         [](Production& p, const QVariant& v) { p.setDrEditorLogOrderShot(v.toLongLong()); }},
        {"drEditorLogCameraRoll", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drEditorLogCameraRoll())); },
         [](const Production& p) { return QVariant(qlonglong(p.drEditorLogCameraRoll_OV())); },
         [](Production& p, const QVariant& v) { p.setDrEditorLogCameraRoll(v.toLongLong()); }},
        {"drEditorLogRedOrderShot", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drEditorLogRedOrderShot())); },
         [](const Production& p) { return QVariant(qlonglong(p.drEditorLogRedOrderShot_OV())); },
         [](Production& p, const QVariant& v) { p.setDrEditorLogRedOrderShot(v.toLongLong()); }},
        {"drEditorLogRedCameraRoll", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drEditorLogRedCameraRoll())); },
         [](const Production& p) { return QVariant(qlonglong(p.drEditorLogRedCameraRoll_OV())); },
         [](Production& p, const QVariant& v) { p.setDrEditorLogRedCameraRoll(v.toLongLong()); }},
        {"drTimeCodeOrderShot", SettingKind::Integer, QVariant(qlonglong(1)),
         [](const Production& p) { return QVariant(qlonglong(p.drTimeCodeOrderShot())); },
         [](const Production& p) { return QVariant(qlonglong(p.drTimeCodeOrderShot_OV())); },
         [](Production& p, const QVariant& v) { p.setDrTimeCodeOrderShot(v.toLongLong()); }},
        {"drTimeCodeCameraRoll", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drTimeCodeCameraRoll())); },
         [](const Production& p) { return QVariant(qlonglong(p.drTimeCodeCameraRoll_OV())); },
         [](Production& p, const QVariant& v) { p.setDrTimeCodeCameraRoll(v.toLongLong()); }},
        {"drTimeCodePhotosOrderShot", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drTimeCodePhotosOrderShot())); },
         [](const Production& p) { return QVariant(qlonglong(p.drTimeCodePhotosOrderShot_OV())); },
         [](Production& p, const QVariant& v) { p.setDrTimeCodePhotosOrderShot(v.toLongLong()); }},
        {"drTimeCodePhotosCameraRoll", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drTimeCodePhotosCameraRoll())); },
         [](const Production& p) { return QVariant(qlonglong(p.drTimeCodePhotosCameraRoll_OV())); },
         [](Production& p, const QVariant& v) { p.setDrTimeCodePhotosCameraRoll(v.toLongLong()); }},
        {"drFacingLinedScript", SettingKind::Integer, QVariant(qlonglong(1)),
         [](const Production& p) { return QVariant(qlonglong(p.drFacingLinedScript())); },
         [](const Production& p) { return QVariant(qlonglong(p.drFacingLinedScript_OV())); },
         [](Production& p, const QVariant& v) { p.setDrFacingLinedScript(v.toLongLong()); }},
        {"drCoverage", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drCoverage())); },
         [](const Production& p) { return QVariant(qlonglong(p.drCoverage_OV())); },
         [](Production& p, const QVariant& v) { p.setDrCoverage(v.toLongLong()); }},
        {"drClipBinFile", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drClipBinFile())); },
         [](const Production& p) { return QVariant(qlonglong(p.drClipBinFile_OV())); },
         [](Production& p, const QVariant& v) { p.setDrClipBinFile(v.toLongLong()); }},
        {"drBackupFile", SettingKind::Integer, QVariant(qlonglong(1)),
         [](const Production& p) { return QVariant(qlonglong(p.drBackupFile())); },
         [](const Production& p) { return QVariant(qlonglong(p.drBackupFile_OV())); },
         [](Production& p, const QVariant& v) { p.setDrBackupFile(v.toLongLong()); }},
        {"IncludeRepresentativePhotos", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.includeRepresentativePhotos())); },
         [](const Production& p) { return QVariant(qlonglong(p.includeRepresentativePhotos_OV())); },
         [](Production& p, const QVariant& v) { p.setIncludeRepresentativePhotos(v.toLongLong()); }},
        {"IncludePartialsInDailyProgressReport", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.includePartialsInDailyProgressReport())); },
         [](const Production& p) { return QVariant(qlonglong(p.includePartialsInDailyProgressReport_OV())); },
         [](Production& p, const QVariant& v) { p.setIncludePartialsInDailyProgressReport(v.toLongLong()); }},
        {"DefaultElementsFlag", SettingKind::Integer, QVariant(qlonglong(1)),
         [](const Production& p) { return QVariant(qlonglong(p.defaultElementsFlag())); },
         [](const Production& p) { return QVariant(qlonglong(p.defaultElementsFlag_OV())); },
         [](Production& p, const QVariant& v) { p.setDefaultElementsFlag(v.toLongLong()); }},
        {"LongFormShowTimes", SettingKind::Integer, QVariant(qlonglong(1)),
         [](const Production& p) { return QVariant(qlonglong(p.longFormShowTimes())); },
         [](const Production& p) { return QVariant(qlonglong(p.longFormShowTimes_OV())); },
         [](Production& p, const QVariant& v) { p.setLongFormShowTimes(v.toLongLong()); }},
        {"ShortFormShowTimes", SettingKind::Integer, QVariant(qlonglong(1)),
         [](const Production& p) { return QVariant(qlonglong(p.shortFormShowTimes())); },
         [](const Production& p) { return QVariant(qlonglong(p.shortFormShowTimes_OV())); },
         [](Production& p, const QVariant& v) { p.setShortFormShowTimes(v.toLongLong()); }},
        {"EditorLogCircleOnly", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.editorLogCircleOnly())); },
         [](const Production& p) { return QVariant(qlonglong(p.editorLogCircleOnly_OV())); },
         [](Production& p, const QVariant& v) { p.setEditorLogCircleOnly(v.toLongLong()); }},
        {"EditorLogRedCircleOnly", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.editorLogRedCircleOnly())); },
         [](const Production& p) { return QVariant(qlonglong(p.editorLogRedCircleOnly_OV())); },
         [](Production& p, const QVariant& v) { p.setEditorLogRedCircleOnly(v.toLongLong()); }},
        {"TimeCodeCircleOnly", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.timecodeCircleOnly())); },
         [](const Production& p) { return QVariant(qlonglong(p.timecodeCircleOnly_OV())); },
         [](Production& p, const QVariant& v) { p.setTimecodeCircleOnly(v.toLongLong()); }},
        {"TimeCodePhotoCircleOnly", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.timecodePhotoCircleOnly())); },
         [](const Production& p) { return QVariant(qlonglong(p.timecodePhotoCircleOnly_OV())); },
         [](Production& p, const QVariant& v) { p.setTimecodePhotoCircleOnly(v.toLongLong()); }},
        {"VideoViewHeight", SettingKind::Real, QVariant(double(3.0f)),
         [](const Production& p) { return QVariant(double(p.videoViewHeight())); },
         [](const Production& p) { return QVariant(double(p.videoViewHeight_OV())); },
         [](Production& p, const QVariant& v) { p.setVideoViewHeight(v.toFloat()); }},
        {"VideoViewWidth", SettingKind::Real, QVariant(double(4.0f)),
         [](const Production& p) { return QVariant(double(p.videoViewWidth())); },
         [](const Production& p) { return QVariant(double(p.videoViewWidth_OV())); },
         [](Production& p, const QVariant& v) { p.setVideoViewWidth(v.toFloat()); }},
        {"LastSoundRoll", SettingKind::Text, QVariant(),
         [](const Production& p) { return textVariant(p.lastSoundRoll()); },
         [](const Production& p) { return textVariant(p.lastSoundRoll_OV()); },
         [](Production& p, const QVariant& v) { p.setLastSoundRoll(v.toString()); }},
        {"unitID", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.unitID())); },
         [](const Production& p) { return QVariant(qlonglong(p.unitID_OV())); },
         [](Production& p, const QVariant& v) { p.setUnitID(v.toLongLong()); }},
        {"ProductionGUID", SettingKind::Text, QVariant(QString::fromLatin1("")),
         [](const Production& p) { return textVariant(p.productionGUID()); },
         [](const Production& p) { return textVariant(p.productionGUID_OV()); },
         [](Production& p, const QVariant& v) { p.setProductionGUID(v.toString()); }},
        {"ProjectLockedForSync", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.projectLockedForSync())); },
         [](const Production& p) { return QVariant(qlonglong(p.projectLockedForSync_OV())); },
         [](Production& p, const QVariant& v) { p.setProjectLockedForSync(v.toLongLong()); }},
        {"drEditorReport", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drEditorReport())); },
         [](const Production& p) { return QVariant(qlonglong(p.drEditorReport_OV())); },
         [](Production& p, const QVariant& v) { p.setDrEditorReport(v.toLongLong()); }},
        {"drEditorLogXML", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drEditorLogXML())); },
         [](const Production& p) { return QVariant(qlonglong(p.drEditorLogXML_OV())); },
         [](Production& p, const QVariant& v) { p.setDrEditorLogXML(v.toLongLong()); }},
        {"slateNumberingMethod", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.slateNumberingMethod())); },
         [](const Production& p) { return QVariant(qlonglong(p.slateNumberingMethod_OV())); },
         [](Production& p, const QVariant& v) { p.setSlateNumberingMethod(v.toLongLong()); }},
        {"drFacingPages", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drFacingPages())); },
         [](const Production& p) { return QVariant(qlonglong(p.drFacingPages_OV())); },
         [](Production& p, const QVariant& v) { p.setDrFacingPages(v.toLongLong()); }},
        {"drLinedScript", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drLinedScript())); },
         [](const Production& p) { return QVariant(qlonglong(p.drLinedScript_OV())); },
         [](Production& p, const QVariant& v) { p.setDrLinedScript(v.toLongLong()); }},
        {"drSIMZuraduvi", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.drSIMZuraduvi())); },
         [](const Production& p) { return QVariant(qlonglong(p.drSIMZuraDuvi_OV())); },
         [](Production& p, const QVariant& v) { p.setDrSIMZuraduvi(v.toLongLong()); }},
        {"AverageLinesPerPage", SettingKind::Integer, QVariant(qlonglong(0)),
         [](const Production& p) { return QVariant(qlonglong(p.averageLinesPerPage())); },
         [](const Production& p) { return QVariant(qlonglong(p.averageLinesPerPage_OV())); },
         [](Production& p, const QVariant& v) { p.setAverageLinesPerPage(v.toLongLong()); }},
    };
    return all;
}

// A value for column i that no other column has.
QVariant distinctValue(const Setting& s, int i)
{
    // The position is part of the value, so two columns that were swapped cannot both pass.
    // MovieTitle at 0 gets "text 0", drLunchReport at 4 gets 1004 and VideoViewHeight at 27 gets
    // 27.5.
    switch (s.kind) {
    case SettingKind::Text:
        return QVariant(QStringLiteral("text %1").arg(i));
    case SettingKind::Integer:
        return QVariant(qlonglong(1000 + i));
    case SettingKind::Real:
        // A half at this size is exact in a float, so the value survives the float setter and the
        // way back to double unchanged.
        return QVariant(double(i) + 0.5);
    }
    // Every enumerator returns above; this covers a value outside the enum, for which the function
    // would otherwise end without a result.
    return QVariant();
}

// Column names joined in the order of settings(), so that entry i of a row read with this list
// belongs to setting i.
QString columnList()
{
    QStringList names;
    for (const Setting& s : settings())
        names << QString::fromLatin1(s.column);
    return names.join(QLatin1Char(','));
}

void writeDistinctRow(sqlite3* db)
{
    // Names and values are collected in the same loop, so placeholder i gets the value of column
    // i. The UPDATE has no WHERE and needs an existing row to have an effect.
    QStringList assignments;
    QVariantList values;
    for (int i = 0; i < settings().size(); ++i) {
        assignments << QString::fromLatin1(settings().at(i).column) + QStringLiteral("=?");
        values << distinctValue(settings().at(i), i);
    }
    testdb::rows(db, QStringLiteral("UPDATE tblProduction SET ") + assignments.join(QLatin1Char(',')),
                 values);
}

// Drops the NOT NULL of every settings column so a row can hold NULLs, as files of older versions do.
void relaxSettingsTable(sqlite3* db)
{
    // CREATE TABLE AS SELECT copies column names and values but no constraints, so the renamed
    // copy keeps the settings row and accepts NULL in every column. Both tests that use this call
    // it before they build the store, so the store prepares its statements on the new table.
    testdb::exec(db, QStringLiteral("CREATE TABLE tblProductionCopy AS SELECT * FROM tblProduction;"
                                    "DROP TABLE tblProduction;"
                                    "ALTER TABLE tblProductionCopy RENAME TO tblProduction;"));
}

// Walks the slots by number. This relies on the statement enumerators running from 0 to
// productionStatementCount - 1 without a gap.
bool allSlotsEmpty(const Production& production)
{
    for (std::size_t i = 0; i < productionStatementCount; ++i)
        if (production.statement(static_cast<ProductionStatement>(i)))
            return false;
    return true;
}

// The exact text the store has to prepare for saving: the 40 columns in the order of settings(),
// one placeholder each and no WHERE. It is compared as a string, so a moved column or a changed
// space fails the test.
const char* const settingsUpdateText =
    "UPDATE tblProduction SET MovieTitle=?,CorvinaVersion=?,ScriptPageLayout=?,PaperSize=?,drLunchReport=?,"
    "drProgressReport=?,drEditorLogOrderShot=?,drEditorLogCameraRoll=?,drEditorLogRedOrderShot=?,"
    "drEditorLogRedCameraRoll=?,drTimeCodeOrderShot=?,drTimeCodeCameraRoll=?,drTimeCodePhotosOrderShot=?,"
    "drTimeCodePhotosCameraRoll=?,drFacingLinedScript=?,drCoverage=?,drClipBinFile=?,drBackupFile=?,"
    "IncludeRepresentativePhotos=?,IncludePartialsInDailyProgressReport=?,DefaultElementsFlag=?,"
    "LongFormShowTimes=?,ShortFormShowTimes=?,EditorLogCircleOnly=?,EditorLogRedCircleOnly=?,"
    "TimeCodeCircleOnly=?,TimeCodePhotoCircleOnly=?,VideoViewHeight=?,VideoViewWidth=?,LastSoundRoll=?,"
    "unitID=?,ProductionGUID=?,ProjectLockedForSync=?,drEditorReport=?,drEditorLogXML=?,"
    "slateNumberingMethod=?,drFacingPages=?,drLinedScript=?,drSIMZuraduvi=?,AverageLinesPerPage=?";

// The matching text for loading, with the same columns in the same order. The load test shows
// separately that each value reaches the right property.
const char* const settingsSelectText =
    "SELECT MovieTitle,CorvinaVersion,ScriptPageLayout,PaperSize,drLunchReport,drProgressReport,"
    "drEditorLogOrderShot,drEditorLogCameraRoll,drEditorLogRedOrderShot,drEditorLogRedCameraRoll,"
    "drTimeCodeOrderShot,drTimeCodeCameraRoll,drTimeCodePhotosOrderShot,drTimeCodePhotosCameraRoll,"
    "drFacingLinedScript,drCoverage,drClipBinFile,drBackupFile,IncludeRepresentativePhotos,"
    "IncludePartialsInDailyProgressReport,DefaultElementsFlag,LongFormShowTimes,ShortFormShowTimes,"
    "EditorLogCircleOnly,EditorLogRedCircleOnly,TimeCodeCircleOnly,TimeCodePhotoCircleOnly,VideoViewHeight,"
    "VideoViewWidth,LastSoundRoll,unitID,ProductionGUID,ProjectLockedForSync,drEditorReport,drEditorLogXML,"
    "slateNumberingMethod,drFacingPages,drLinedScript,drSIMZuraduvi,AverageLinesPerPage FROM tblProduction";

// Empties and finalizes as the document does at close: the pick lists' items, the store's lists,
// both statement registries, then the pick lists let go of the store.
void closeStore(Production& production)
{
    // A store built without a database, or on a file without the settings table, has no pick
    // lists, hence the check here and again below.
    if (PickLists* pickLists = production.pickLists())
        pickLists->removeAllObjects();
    // The records go before the statements, so a record that is let go here still finds the
    // store's registry in place.
    production.removeAllObjects();
    production.finalizeAllProductionStatements();
    // Asked for again instead of kept from above, because the store has been emptied in between.
    if (PickLists* pickLists = production.pickLists()) {
        // The pick lists finalize their own statements, which are not in the store's registry, and
        // do so while they still know the store.
        pickLists->finalizeAllPickListClasses();
        pickLists->setProduction(nullptr);
    }
}

} // namespace

// A store built without a connection, so every value checked here comes from the constructor
// alone.
TEST(ProductionDefaults, EverySettingAndItsCopyHoldTheirDefault)
{
    const Production production;
    // Stops the test if an entry was lost or added; a loop over a short list would otherwise pass
    // without checking every column.
    ASSERT_EQ(settings().size(), 40);
    for (const Setting& s : settings()) {
        SCOPED_TRACE(s.column);
        EXPECT_EQ(s.value(production), s.defaultValue);
        EXPECT_EQ(s.ov(production), s.defaultValue);
    }
    // The last sound roll is the one text setting that starts as none instead of an empty text;
    // the saved location below starts as empty text.
    EXPECT_FALSE(production.lastSoundRoll().has_value());
    EXPECT_EQ(production.lastSavedLocation(), QStringLiteral(""));
    EXPECT_TRUE(production.isMainUnit());
    EXPECT_FALSE(production.isDirty());
    EXPECT_FALSE(production.settingsLoaded());
    EXPECT_EQ(production.database(), nullptr);
    // The statistics object exists from construction on, even without a database, until
    // removeAllObjects() drops it. The pick lists are absent here.
    EXPECT_NE(production.statistics(), nullptr);
    EXPECT_EQ(production.pickLists(), nullptr);
    EXPECT_TRUE(production.remoteMaxIDs().isEmpty());
    EXPECT_TRUE(production.codexPaths().isEmpty());
    EXPECT_TRUE(production.sceneLineTakes().isEmpty());
    EXPECT_EQ(production.cameraLineIDToCopy(), 0);
    EXPECT_TRUE(allSlotsEmpty(production));
}

TEST(ProductionSettingsLoad, EveryColumnLoadsIntoItsPropertyAndItsCopy)
{
    testdb::TempProduction file;
    // The row has to be written first, because the constructor given a connection loads the
    // settings at once.
    writeDistinctRow(file.db());
    Production production(file.db());
    EXPECT_TRUE(production.settingsLoaded());
    for (int i = 0; i < settings().size(); ++i) {
        const Setting& s = settings().at(i);
        SCOPED_TRACE(s.column);
        // Both the property and its copy get the loaded value. The unit column gets 1030 here,
        // which stays as it is; only a unit of 0 is replaced during loading.
        const QVariant expected = distinctValue(s, i);
        EXPECT_EQ(s.value(production), expected);
        EXPECT_EQ(s.ov(production), expected);
    }
    // Loading ran every setter, and none of that counts as a change.
    EXPECT_FALSE(production.isDirty());
    // Runs while the connection is still open. The store is declared after the file, so it is also
    // destroyed before the file closes.
    closeStore(production);
}

TEST(ProductionSettingsLoad, NullTextsLoadAsEmptyText)
{
    testdb::TempProduction file;
    // The table does not accept NULL in these columns, so the constraints have to go before the
    // UPDATE below can work.
    relaxSettingsTable(file.db());
    testdb::exec(
        file.db(),
        QStringLiteral("UPDATE tblProduction SET MovieTitle=NULL, LastSoundRoll=NULL, ProductionGUID=NULL"));
    Production production(file.db());
    EXPECT_EQ(production.movieTitle(), QStringLiteral(""));
    // NULL in the file becomes empty text in memory. None is what a store has before it loads, so
    // after a load the two can no longer be told apart.
    EXPECT_EQ(production.lastSoundRoll(), QStringLiteral(""));
    EXPECT_EQ(production.productionGUID(), QStringLiteral(""));
    // The copy gets the same empty text as the property, not the NULL of the row.
    EXPECT_EQ(production.lastSoundRoll_OV(), QStringLiteral(""));
    closeStore(production);
}

TEST(ProductionSettingsLoad, AFileWithoutTheSettingsTableIsLeftUntouched)
{
    testdb::TempProduction file;
    testdb::exec(file.db(), QStringLiteral("DROP TABLE tblProduction"));
    // Closes the connection that dropped the table and starts a new one, so that the bytes read
    // next include the drop.
    file.reopen();
    const QByteArray before = testdb::fileBytes(file.path());
    {
        // Has to exist before the store, since the message is written during construction. The
        // block ends the store and the capture before the file is closed and compared.
        LogCapture log;
        Production production(file.db());
        EXPECT_TRUE(
            log.contains(QStringLiteral("error opening production due to no such table: tblProduction")))
            << log.lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(production.settingsLoaded());
        EXPECT_EQ(production.pickLists(), nullptr);
        // Without a row to read, the unit stays at its default 0, and the store still counts as
        // the main unit.
        EXPECT_EQ(production.unitID(), 0);
        EXPECT_TRUE(production.isMainUnit());
        EXPECT_FALSE(production.isDirty());
        // Closing must also work for a store that never loaded: there are no pick lists and no
        // settings to let go of.
        closeStore(production);
    }
    file.close();
    // Compared after closing, when a write still held back by the connection would have reached
    // the file.
    EXPECT_EQ(testdb::fileBytes(file.path()), before);
}

TEST(ProductionSettingsLoad, ATableWithoutARowKeepsTheDefaults)
{
    testdb::TempProduction file;
    testdb::exec(file.db(), QStringLiteral("DELETE FROM tblProduction"));
    Production production(file.db());
    // True although no row was found: the flag says that the table could be read, not that it held
    // anything.
    EXPECT_TRUE(production.settingsLoaded());
    EXPECT_EQ(production.corvinaVersion(), QStringLiteral("0.0.0"));
    production.setMovieTitle(QStringLiteral("Night Shoot"));
    // An UPDATE that matches no row is a success for SQLite, so save() answers true and clears the
    // dirty flag. It does not insert a row, and the count below stays 0.
    EXPECT_TRUE(production.save());
    EXPECT_FALSE(production.isDirty());
    EXPECT_EQ(testdb::scalar(file.db(), QStringLiteral("SELECT count(*) FROM tblProduction")).toInt(), 0);
    closeStore(production);
}

TEST(ProductionSettingsSetters, MarkDirtyOnlyOnAChange)
{
    // NaN is unequal to every value, itself included, so the setter sees a change whether NaN is
    // the new value or the held one.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(Production&)> arrange; // run before the store is made clean
        std::function<void(Production&)> act;
        bool dirty;
    };
    // Text is compared exactly, so Dawn and DAWN differ, and none differs from empty text. Cases
    // without an arrange step start from the defaults: 1 for drBackupFile, 3.0 for the video
    // height, none for the last sound roll and empty text for the saved location. The as-loaded
    // copies and the unit flag are not saved settings, so setting them does not mark the store
    // dirty.
    const Case cases[] = {
        {"same title", [](Production& p) { p.setMovieTitle(QStringLiteral("Dawn")); },
         [](Production& p) { p.setMovieTitle(QStringLiteral("Dawn")); }, false},
        {"title in other case", [](Production& p) { p.setMovieTitle(QStringLiteral("Dawn")); },
         [](Production& p) { p.setMovieTitle(QStringLiteral("DAWN")); }, true},
        {"none against empty", [](Production& p) { p.setMovieTitle(QStringLiteral("")); },
         [](Production& p) { p.setMovieTitle(std::nullopt); }, true},
        {"none against none", [](Production&) {}, [](Production& p) { p.setLastSoundRoll(std::nullopt); },
         false},
        {"same integer", [](Production&) {}, [](Production& p) { p.setDrBackupFile(1); }, false},
        {"other integer", [](Production&) {}, [](Production& p) { p.setDrBackupFile(0); }, true},
        {"same real", [](Production&) {}, [](Production& p) { p.setVideoViewHeight(3.0f); }, false},
        {"NaN as new real", [](Production&) {}, [nan](Production& p) { p.setVideoViewHeight(nan); }, true},
        {"NaN as held real", [nan](Production& p) { p.setVideoViewHeight(nan); },
         [](Production& p) { p.setVideoViewHeight(3.0f); }, true},
        {"copies never", [](Production&) {}, [](Production& p) { p.setMovieTitle_OV(QStringLiteral("x")); },
         false},
        {"unit flag never", [](Production&) {}, [](Production& p) { p.setIsMainUnit(false); }, false},
        {"same location", [](Production&) {},
         [](Production& p) { p.setLastSavedLocation(QStringLiteral("")); }, false},
        {"other location", [](Production&) {},
         [](Production& p) { p.setLastSavedLocation(QStringLiteral("/x")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so that no value carries over from the one before.
        Production production;
        c.arrange(production);
        // The arrange step may have marked the store dirty itself; clearing the flag leaves only
        // the effect of the step under test.
        production.setIsDirty(false);
        c.act(production);
        EXPECT_EQ(production.isDirty(), c.dirty);
    }
}

TEST(ProductionSettingsSave, ACleanStoreAnswersTrueAndRunsNothing)
{
    testdb::TempProduction file;
    Production production(file.db());
    EXPECT_TRUE(production.save());
    // The slot is still empty, so the save did not even prepare its statement. Statements are
    // prepared when first needed.
    EXPECT_EQ(production.statement(ProductionStatement::production_save_statement), nullptr);
    closeStore(production);
}

TEST(ProductionSettingsSave, WritesEveryColumnInOrderAndClearsDirty)
{
    testdb::TempProduction file;
    Production production(file.db());
    // Sets every column to a value of its own through its setter. None of these values is a
    // default, so each column really changes.
    for (int i = 0; i < settings().size(); ++i)
        settings().at(i).set(production, distinctValue(settings().at(i), i));
    ASSERT_TRUE(production.isDirty());
    EXPECT_TRUE(production.save());
    EXPECT_FALSE(production.isDirty());

    sqlite3_stmt* saveStatement = production.statement(ProductionStatement::production_save_statement);
    ASSERT_NE(saveStatement, nullptr);
    // sqlite3_sql() returns the text as it was prepared, with the question marks and without the
    // bound values.
    EXPECT_STREQ(sqlite3_sql(saveStatement), settingsUpdateText);
    // The load statement stays in its slot after loading, so its text can still be read here;
    // finalizing is left to the close.
    sqlite3_stmt* loadStatement = production.statement(ProductionStatement::production_init_statement);
    ASSERT_NE(loadStatement, nullptr);
    EXPECT_STREQ(sqlite3_sql(loadStatement), settingsSelectText);

    // Reads the row back with a separate statement and in the order of settings(). If there were
    // no row, value(0) would give an empty list and the size check below would stop the test.
    const QVariantList row =
        testdb::rows(file.db(), QStringLiteral("SELECT %1 FROM tblProduction").arg(columnList())).value(0);
    ASSERT_EQ(row.size(), settings().size());
    for (int i = 0; i < settings().size(); ++i) {
        SCOPED_TRACE(settings().at(i).column);
        const QVariant expected = distinctValue(settings().at(i), i);
        // Real numbers are compared as doubles; the rest are compared as text, so the type in
        // which a column comes back plays no part.
        if (settings().at(i).kind == SettingKind::Real)
            EXPECT_DOUBLE_EQ(row.at(i).toDouble(), expected.toDouble());
        else
            EXPECT_EQ(row.at(i).toString(), expected.toString());
    }
    // The as-loaded copies are not refreshed by a save.
    EXPECT_EQ(production.movieTitle_OV(), QStringLiteral(""));
    closeStore(production);
}

TEST(ProductionSettingsSave, NoneBindsAsNullAndEmptyAsEmptyText)
{
    testdb::TempProduction file;
    // Without this the table would refuse the NULL and the save could not succeed.
    relaxSettingsTable(file.db());
    Production production(file.db());
    // None can only come from a setter here, because loading turns a NULL into empty text.
    production.setLastSoundRoll(std::nullopt);
    production.setMovieTitle(QStringLiteral(""));
    production.setProductionGUID(QStringLiteral("G"));
    ASSERT_TRUE(production.save());
    // typeof() is asked instead of the value, because NULL and empty text both read as an empty
    // string. None has to arrive as NULL and the empty title as text.
    EXPECT_EQ(testdb::scalar(file.db(), QStringLiteral("SELECT typeof(LastSoundRoll) FROM tblProduction")),
              QStringLiteral("null"));
    EXPECT_EQ(testdb::scalar(file.db(), QStringLiteral("SELECT typeof(MovieTitle) FROM tblProduction")),
              QStringLiteral("text"));
    closeStore(production);
}

TEST(ProductionSettingsSave, AReadOnlyFileAnswersFalseAndStaysDirty)
{
    testdb::TempProduction file(testdb::Kind::ReadOnly);
    // Loading needs no write access, so the store opens normally and only the save fails.
    Production production(file.db());
    production.setMovieTitle(QStringLiteral("Locked"));
    EXPECT_FALSE(production.save());
    // A failed save keeps both the flag and the new title, so the change is not lost and save()
    // can be called again.
    EXPECT_TRUE(production.isDirty());
    EXPECT_EQ(production.movieTitle(), QStringLiteral("Locked"));
    closeStore(production);
}

TEST(ProductionSettingsSave, AUnitFileWritesNoChangeRow)
{
    testdb::TempProduction file(testdb::Kind::UnitFile);
    Production production(file.db());
    // Makes sure the file really loads as a unit file; in a main unit's file the rest would say
    // nothing about units.
    ASSERT_FALSE(production.isMainUnit());
    production.setMovieTitle(QStringLiteral("Second Unit"));
    production.setDrLunchReport(1);
    ASSERT_TRUE(production.save());
    // The settings do reach the file, which shows that the empty DataChange table below is not
    // just the result of a save that did nothing.
    EXPECT_EQ(testdb::scalar(file.db(), QStringLiteral("SELECT MovieTitle FROM tblProduction")),
              QStringLiteral("Second Unit"));
    EXPECT_EQ(testdb::scalar(file.db(), QStringLiteral("SELECT count(*) FROM DataChange")).toInt(), 0);
    closeStore(production);
}

TEST(ProductionSettings, ScriptPageLayoutFactor)
{
    // The layout has to match exactly, in capitals. A lower-case or empty layout, like NORMAL
    // itself, gives the full factor 1.0.
    const std::pair<const char*, float> cases[] = {
        {"NORMAL", 1.0f}, {"TIGHT", 0.85f}, {"VERY TIGHT", 0.71f}, {"tight", 1.0f}, {"", 1.0f},
    };
    for (const auto& [layout, factor] : cases) {
        SCOPED_TRACE(layout);
        Production production;
        production.setScriptPageLayout(QString::fromLatin1(layout));
        EXPECT_FLOAT_EQ(production.scriptPageLayoutFactor(), factor);
    }
    // None cannot be written in the table above, whose texts are plain character pointers, so it
    // gets its own store. It also answers 1.0.
    Production none;
    none.setScriptPageLayout(std::nullopt);
    EXPECT_FLOAT_EQ(none.scriptPageLayoutFactor(), 1.0f);
}

TEST(ProductionSettings, WidthForElementOfTheFirstMatchingScriptElement)
{
    Production production;
    // Asked before any script element exists: the answer is 0, the same as for an unknown type, so
    // 0 does not tell the two apart.
    EXPECT_EQ(production.widthForElement(QStringLiteral("Dialogue")), 0);
    // Element type, left indent and right indent. The second Dialogue has a different width on
    // purpose, to show which of two equal types is used.
    const std::tuple<const char*, float, float> elements[] = {
        {"Character", 3.5f, 7.25f},
        {"Dialogue", 2.5f, 6.0f},
        {"Dialogue", 1.0f, 7.0f},
        {"Odd", 1.0f, 1.01f},
    };
    for (const auto& [type, left, right] : elements) {
        auto element = std::make_shared<ScriptElementdb>();
        element->setElementType(QString::fromLatin1(type));
        element->setLeftIndent(left);
        element->setRightIndent(right);
        production.scriptElements().append(element);
    }
    // The width is the distance between the indents times 72: (6.0 - 2.5) * 72 = 252. The second
    // Dialogue element would give 432, so the first match in the list decides.
    EXPECT_EQ(production.widthForElement(QStringLiteral("Dialogue")), 252);
    // (7.25 - 3.5) * 72 = 270.
    EXPECT_EQ(production.widthForElement(QStringLiteral("Character")), 270);
    EXPECT_EQ(production.widthForElement(QStringLiteral("Odd")), 0); // 0.72 points, cut toward zero
    // The type is compared with case, so dialogue does not find Dialogue.
    EXPECT_EQ(production.widthForElement(QStringLiteral("dialogue")), 0);
    EXPECT_EQ(production.widthForElement(QStringLiteral("Transition")), 0);
}

TEST(ProductionSettings, SetNilValueForKeyClearsOnlyTheTitle)
{
    Production production;
    production.setMovieTitle(QStringLiteral("Dawn"));
    production.setPaperSize(QStringLiteral("A4"));
    production.setIsDirty(false);
    // A key other than the title is ignored: the paper size stays and the store remains clean. The
    // order matters, since the next call does mark the store dirty.
    production.setNilValueForKey(QStringLiteral("paperSize"));
    EXPECT_FALSE(production.isDirty());
    EXPECT_EQ(production.paperSize(), QStringLiteral("A4"));
    production.setNilValueForKey(QStringLiteral("movieTitle"));
    // The title becomes empty text, not none, and the change counts as one to be saved.
    EXPECT_EQ(production.movieTitle(), QStringLiteral(""));
    EXPECT_TRUE(production.isDirty());
}

TEST(ProductionUnitIdentity, UnitKeyDecidesMainUnitAndMaxIDList)
{
    struct Case {
        const char* name;
        testdb::Kind kind;
        // The unit key the store works with after loading.
        qint64 unitID;
        // The key as the row has it, kept in the as-loaded copy. It differs from unitID where
        // loading replaced 0 with the master unit's key.
        qint64 loadedUnitID;
        bool mainUnit;
        // Whether the list of highest keys is filled. Only the unit file gets one; for the main
        // unit it stays empty.
        bool maxIDsLoaded;
    };
    // A row with unit 0 belongs to the master unit, whose key (1) it takes.
    const Case cases[] = {
        {"unit 0 is the master unit", testdb::Kind::MainUnit, 1, 0, true, false},
        {"another unit is a unit file", testdb::Kind::UnitFile, 2, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testdb::TempProduction file(c.kind);
        Production production(file.db());
        EXPECT_EQ(production.unitID(), c.unitID);
        // For the master unit the copy still says 0 while the property says 1, so the replacement
        // can be seen by comparing the two.
        EXPECT_EQ(production.unitID_OV(), c.loadedUnitID);
        EXPECT_EQ(production.isMainUnit(), c.mainUnit);
        EXPECT_EQ(!production.remoteMaxIDs().isEmpty(), c.maxIDsLoaded);
        // Replacing 0 with 1 during loading does not count as a change, so merely opening a file
        // leaves nothing to save.
        EXPECT_FALSE(production.isDirty());
        closeStore(production);
    }
}

TEST(ProductionLock, ReadsTheLockWithoutWriting)
{
    testdb::TempProduction file;
    // A static function that works on a bare connection, so the lock can be read without building
    // a store and loading a file's settings.
    EXPECT_FALSE(Production::readProjectLockedForSync(file.db()));
    testdb::exec(file.db(), QStringLiteral("UPDATE tblProduction SET ProjectLockedForSync=1"));
    file.reopen(true);
    // Taken after the lock was set and the file reopened, so that only a write by the function
    // itself could make the later comparison fail.
    const QByteArray before = testdb::fileBytes(file.path());
    EXPECT_TRUE(Production::readProjectLockedForSync(file.db()));
    // No statement is left on the connection: the function finalizes what it prepares, as there is
    // no store that would do so later.
    EXPECT_EQ(sqlite3_next_stmt(file.db(), nullptr), nullptr);
    file.close();
    EXPECT_EQ(testdb::fileBytes(file.path()), before);

    testdb::TempProduction foreign;
    testdb::exec(foreign.db(), QStringLiteral("DROP TABLE tblProduction"));
    // A file without the settings table and a missing connection both answer false, the same as a
    // file that is not locked. The caller cannot tell these apart from the result.
    EXPECT_FALSE(Production::readProjectLockedForSync(foreign.db()));
    EXPECT_FALSE(Production::readProjectLockedForSync(nullptr));
}

TEST(ProductionRegistry, SlotNamesFollowTheTable)
{
    // The count, the name of the first slot and the number of the last one hold the table
    // together: 196 slots numbered 0 to 195. Adding a statement means changing both numbers here.
    // Each name is the enumerator's own spelling.
    EXPECT_EQ(productionStatementCount, 196u);
    EXPECT_EQ(Production::statementName(ProductionStatement::production_init_statement),
              QStringLiteral("production_init_statement"));
    EXPECT_EQ(Production::statementName(ProductionStatement::sceneLineTake_init_statement),
              QStringLiteral("sceneLineTake_init_statement"));
    EXPECT_EQ(Production::statementName(ProductionStatement::characterOnSet_delete_statement),
              QStringLiteral("characterOnSet_delete_statement"));
    EXPECT_EQ(static_cast<int>(ProductionStatement::characterOnSet_delete_statement), 195);
}

TEST(ProductionRegistry, FinalizingAFreshStoreTwiceLeavesEverySlotEmpty)
{
    testdb::TempProduction file;
    Production production(file.db());
    // Loading left a prepared statement in the registry, so the first call has something to
    // finalize. The second meets only empty slots and must not finalize a handle again.
    production.finalizeAllProductionStatements();
    EXPECT_TRUE(allSlotsEmpty(production));
    production.finalizeAllProductionStatements();
    EXPECT_TRUE(allSlotsEmpty(production));
}

TEST(ProductionRegistry, ARecordClassPreparesItsStatementOnceAndReusesIt)
{
    testdb::TempProduction file;
    // Only link 5 gets a row; link 6, asked for below, has none.
    testdb::insertRow(file.db(), QStringLiteral("tblSceneLineTake"),
                      {{QStringLiteral("SceneLineTakeID"), 5}, {QStringLiteral("SceneLineID"), 12}});
    Production production(file.db());
    // Opening the store does not prepare the statements of the record classes; the first record
    // that needs one does.
    EXPECT_EQ(production.statement(ProductionStatement::sceneLineTake_init_statement), nullptr);
    const SceneLineTake first(5, &production);
    sqlite3_stmt* handle = production.statement(ProductionStatement::sceneLineTake_init_statement);
    ASSERT_NE(handle, nullptr);
    // There is no row for key 6, but the lookup still has to go through the same statement. An
    // equal handle shows that it was reused and not prepared a second time.
    const SceneLineTake second(6, &production);
    EXPECT_EQ(production.statement(ProductionStatement::sceneLineTake_init_statement), handle);
    // Checked after the second record used the shared statement: the first one holds its own copy
    // of the value and is not affected by the reuse.
    EXPECT_EQ(first.sceneLineID(), 12);
    closeStore(production);
}

TEST(ProductionRegistry, SetStatementFinalizesTheHandleItReplaces)
{
    testdb::TempProduction file;
    Production production(file.db());
    // Counts the statements open on the connection. sqlite3_next_stmt() gives the first one for a
    // null argument and the next one for each handle passed in, so the walk ends at null.
    auto openStatements = [&file] {
        int count = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(file.db(), nullptr); s; s = sqlite3_next_stmt(file.db(), s))
            ++count;
        return count;
    };
    // The store already has statements open after loading, so the checks below are relative to
    // this number.
    const int before = openStatements();
    sqlite3_stmt* a = nullptr;
    sqlite3_stmt* b = nullptr;
    // Both handles are prepared by the test, but setStatement() takes them over: from then on the
    // store finalizes them, and the test must not.
    ASSERT_EQ(sqlite3_prepare_v2(file.db(), "SELECT 1", -1, &a, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(file.db(), "SELECT 2", -1, &b, nullptr), SQLITE_OK);
    production.setStatement(ProductionStatement::scene_init_statement, a);
    production.setStatement(ProductionStatement::scene_init_statement, a); // setting the same handle keeps it
    // Both a and b are open. Had setting a twice finalized it, the count would be one lower and
    // the slot would hold a dead handle.
    EXPECT_EQ(openStatements(), before + 2);
    // Replacing a with b finalizes a, so one of the two remains open. The pointer a must not be
    // used after this line.
    production.setStatement(ProductionStatement::scene_init_statement, b);
    EXPECT_EQ(openStatements(), before + 1);
    EXPECT_EQ(production.statement(ProductionStatement::scene_init_statement), b);
    closeStore(production);
    // Zero, not the number from the start: closing also finalizes what loading prepared, for the
    // store and for the pick lists.
    EXPECT_EQ(openStatements(), 0);
}

TEST(ProductionClose, NothingIsLeftOpenAndTheConnectionCloses)
{
    testdb::TempProduction file(testdb::Kind::UnitFile);
    file.setMaxID(QStringLiteral("tblSceneLineTake"), 10);
    testdb::insertRow(file.db(), QStringLiteral("tblSceneLineTake"),
                      {{QStringLiteral("SceneLineTakeID"), 5}});
    file.close();
    // Opened directly, so that the test owns the handle and can look at the result of closing it
    // at the end.
    sqlite3* db = testdb::open(file.path());
    {
        Production production(db);
        production.setMovieTitle(QStringLiteral("Close"));
        ASSERT_TRUE(production.save());
        // Loading, changing, saving and deleting one link puts several different statements to
        // use, so the close below has more to finalize than the settings' own.
        auto link = std::make_shared<SceneLineTake>(5, &production);
        link->setTakeID(3);
        link->save();
        link->deleteFromDatabase();
        production.sceneLineTakes().append(link);
        // Lets go of the test's reference, so the store's list is the last owner and emptying the
        // list destroys the link.
        link.reset();
        closeStore(production);
        EXPECT_TRUE(production.sceneLineTakes().isEmpty());
        // Checked while the store still exists: closeStore() alone has to finalize everything,
        // without help from the destructor.
        EXPECT_EQ(sqlite3_next_stmt(db, nullptr), nullptr);
    }
    // sqlite3_close() answers SQLITE_BUSY and leaves the connection open as long as a statement is
    // not finalized, so SQLITE_OK confirms the check above.
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

TEST(ProductionClose, RemoveAllObjectsTwiceKeepsTheSyncLists)
{
    testdb::TempProduction file(testdb::Kind::UnitFile);
    Production production(file.db());
    const qsizetype maxIDs = production.remoteMaxIDs().size();
    // A unit file is used because only there the list is filled; with an empty list, finding it
    // unchanged later would prove nothing.
    ASSERT_GT(maxIDs, 0);
    production.codexPaths().append(QStringLiteral("/codex"));
    // A null entry is enough, since the test only looks at the number of entries. It also means
    // that emptying the store has to cope with a null scene here.
    production.scenesInShotOfCameraLine().append(nullptr);
    production.acts().append(QStringLiteral("ACT ONE"));
    production.sceneLineTakes().append(std::make_shared<SceneLineTake>());

    production.removeAllObjects();
    // The second call finds the lists already empty and the statistics already gone, and must
    // neither fail nor remove more than the first.
    production.removeAllObjects();
    // Emptying the store ends the statistics object for good, so code that runs after it has to
    // expect null here.
    EXPECT_EQ(production.statistics(), nullptr);
    EXPECT_TRUE(production.acts().isEmpty());
    EXPECT_TRUE(production.sceneLineTakes().isEmpty());
    // The codex paths, the highest keys and the camera line's scenes survive the emptying, unlike
    // the acts and the records. Anything that needs these lists cleared has to do it separately.
    EXPECT_EQ(production.codexPaths(), QStringList{QStringLiteral("/codex")});
    EXPECT_EQ(production.remoteMaxIDs().size(), maxIDs);
    EXPECT_EQ(production.scenesInShotOfCameraLine().size(), 1);
    production.finalizeAllProductionStatements();
}
