// The settings row of tblProduction: defaults, load, setters, save and what is derived from it.
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "platform/core/Log.h"
#include "store/Production.h"
#include "store/RecordProtocol.h"

#include <sqlite3.h>

#include <cmath>

namespace
{

// Forty columns in the same order as settingsSaveText and settingsDescription(): MovieTitle is
// column 0 and AverageLinesPerPage column 39. A new setting needs the same place in all three
// lists. No row is picked out by a condition, and loadSettings() steps only once, so it reads the
// first row SQLite yields.
constexpr const char* settingsLoadText =
    "SELECT MovieTitle,CorvinaVersion,ScriptPageLayout,PaperSize,drLunchReport,drProgressReport"
    ",drEditorLogOrderShot,drEditorLogCameraRoll,drEditorLogRedOrderShot,drEditorLogRedCameraRoll"
    ",drTimeCodeOrderShot,drTimeCodeCameraRoll,drTimeCodePhotosOrderShot,drTimeCodePhotosCameraRoll"
    ",drFacingLinedScript,drCoverage,drClipBinFile,drBackupFile,IncludeRepresentativePhotos"
    ",IncludePartialsInDailyProgressReport,DefaultElementsFlag,LongFormShowTimes,ShortFormShowTimes"
    ",EditorLogCircleOnly,EditorLogRedCircleOnly,TimeCodeCircleOnly,TimeCodePhotoCircleOnly"
    ",VideoViewHeight,VideoViewWidth,LastSoundRoll,unitID,ProductionGUID,ProjectLockedForSync"
    ",drEditorReport,drEditorLogXML,slateNumberingMethod,drFacingPages,drLinedScript,drSIMZuraduvi"
    ",AverageLinesPerPage FROM tblProduction";

// The placeholders have no names and are filled by position, counted from 1: MovieTitle is
// parameter 1, AverageLinesPerPage parameter 40. Moving a name here without moving it in
// settingsDescription() would store one setting in another's column. Without a WHERE clause the
// update reaches whatever rows the table has, and it never inserts one.
constexpr const char* settingsSaveText =
    "UPDATE tblProduction SET MovieTitle=?,CorvinaVersion=?,ScriptPageLayout=?,PaperSize=?"
    ",drLunchReport=?,drProgressReport=?,drEditorLogOrderShot=?,drEditorLogCameraRoll=?"
    ",drEditorLogRedOrderShot=?,drEditorLogRedCameraRoll=?,drTimeCodeOrderShot=?,drTimeCodeCameraRoll=?"
    ",drTimeCodePhotosOrderShot=?,drTimeCodePhotosCameraRoll=?,drFacingLinedScript=?,drCoverage=?"
    ",drClipBinFile=?,drBackupFile=?,IncludeRepresentativePhotos=?,IncludePartialsInDailyProgressReport=?"
    ",DefaultElementsFlag=?,LongFormShowTimes=?,ShortFormShowTimes=?,EditorLogCircleOnly=?"
    ",EditorLogRedCircleOnly=?,TimeCodeCircleOnly=?,TimeCodePhotoCircleOnly=?,VideoViewHeight=?"
    ",VideoViewWidth=?,LastSoundRoll=?,unitID=?,ProductionGUID=?,ProjectLockedForSync=?,drEditorReport=?"
    ",drEditorLogXML=?,slateNumberingMethod=?,drFacingPages=?,drLinedScript=?,drSIMZuraduvi=?"
    ",AverageLinesPerPage=?";

} // namespace

// Ties each column to the member that holds its value and to a second member ending in _OV.
// loadSettings() and save() both work from this one list, so reading and writing cannot drift
// apart in which member belongs to which column.
const record::Description<Production>& Production::settingsDescription()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid and later loads and saves do not build the forty entries again.
    static const auto description =
        record::Description<Production>("tblProduction", "", nullptr)
            .column("MovieTitle", &Production::m_movieTitle, &Production::m_movieTitle_OV)
            .column("CorvinaVersion", &Production::m_corvinaVersion, &Production::m_corvinaVersion_OV)
            .column("ScriptPageLayout", &Production::m_scriptPageLayout, &Production::m_scriptPageLayout_OV)
            .column("PaperSize", &Production::m_paperSize, &Production::m_paperSize_OV)
            .column("drLunchReport", &Production::m_drLunchReport, &Production::m_drLunchReport_OV)
            .column("drProgressReport", &Production::m_drProgressReport, &Production::m_drProgressReport_OV)
            .column("drEditorLogOrderShot", &Production::m_drEditorLogOrderShot,
                    &Production::m_drEditorLogOrderShot_OV)
            .column("drEditorLogCameraRoll", &Production::m_drEditorLogCameraRoll,
                    &Production::m_drEditorLogCameraRoll_OV)
            .column("drEditorLogRedOrderShot", &Production::m_drEditorLogRedOrderShot,
                    &Production::m_drEditorLogRedOrderShot_OV)
            .column("drEditorLogRedCameraRoll", &Production::m_drEditorLogRedCameraRoll,
                    &Production::m_drEditorLogRedCameraRoll_OV)
            .column("drTimeCodeOrderShot", &Production::m_drTimeCodeOrderShot,
                    &Production::m_drTimeCodeOrderShot_OV)
            .column("drTimeCodeCameraRoll", &Production::m_drTimeCodeCameraRoll,
                    &Production::m_drTimeCodeCameraRoll_OV)
            .column("drTimeCodePhotosOrderShot", &Production::m_drTimeCodePhotosOrderShot,
                    &Production::m_drTimeCodePhotosOrderShot_OV)
            .column("drTimeCodePhotosCameraRoll", &Production::m_drTimeCodePhotosCameraRoll,
                    &Production::m_drTimeCodePhotosCameraRoll_OV)
            .column("drFacingLinedScript", &Production::m_drFacingLinedScript,
                    &Production::m_drFacingLinedScript_OV)
            .column("drCoverage", &Production::m_drCoverage, &Production::m_drCoverage_OV)
            .column("drClipBinFile", &Production::m_drClipBinFile, &Production::m_drClipBinFile_OV)
            .column("drBackupFile", &Production::m_drBackupFile, &Production::m_drBackupFile_OV)
            .column("IncludeRepresentativePhotos", &Production::m_includeRepresentativePhotos,
                    &Production::m_includeRepresentativePhotos_OV)
            .column("IncludePartialsInDailyProgressReport",
                    &Production::m_includePartialsInDailyProgressReport,
                    &Production::m_includePartialsInDailyProgressReport_OV)
            .column("DefaultElementsFlag", &Production::m_defaultElementsFlag,
                    &Production::m_defaultElementsFlag_OV)
            .column("LongFormShowTimes", &Production::m_longFormShowTimes,
                    &Production::m_longFormShowTimes_OV)
            .column("ShortFormShowTimes", &Production::m_shortFormShowTimes,
                    &Production::m_shortFormShowTimes_OV)
            .column("EditorLogCircleOnly", &Production::m_editorLogCircleOnly,
                    &Production::m_editorLogCircleOnly_OV)
            .column("EditorLogRedCircleOnly", &Production::m_editorLogRedCircleOnly,
                    &Production::m_editorLogRedCircleOnly_OV)
            .column("TimeCodeCircleOnly", &Production::m_timecodeCircleOnly,
                    &Production::m_timecodeCircleOnly_OV)
            .column("TimeCodePhotoCircleOnly", &Production::m_timecodePhotoCircleOnly,
                    &Production::m_timecodePhotoCircleOnly_OV)
            .column("VideoViewHeight", &Production::m_videoViewHeight, &Production::m_videoViewHeight_OV)
            .column("VideoViewWidth", &Production::m_videoViewWidth, &Production::m_videoViewWidth_OV)
            .column("LastSoundRoll", &Production::m_lastSoundRoll, &Production::m_lastSoundRoll_OV)
            .column("unitID", &Production::m_unitID, &Production::m_unitID_OV)
            .column("ProductionGUID", &Production::m_productionGUID, &Production::m_productionGUID_OV)
            .column("ProjectLockedForSync", &Production::m_projectLockedForSync,
                    &Production::m_projectLockedForSync_OV)
            .column("drEditorReport", &Production::m_drEditorReport, &Production::m_drEditorReport_OV)
            .column("drEditorLogXML", &Production::m_drEditorLogXML, &Production::m_drEditorLogXML_OV)
            .column("slateNumberingMethod", &Production::m_slateNumberingMethod,
                    &Production::m_slateNumberingMethod_OV)
            .column("drFacingPages", &Production::m_drFacingPages, &Production::m_drFacingPages_OV)
            .column("drLinedScript", &Production::m_drLinedScript, &Production::m_drLinedScript_OV)
            .column("drSIMZuraduvi", &Production::m_drSIMZuraduvi, &Production::m_drSIMZuraDuvi_OV)
            .column("AverageLinesPerPage", &Production::m_averageLinesPerPage,
                    &Production::m_averageLinesPerPage_OV);
    return description;
}

// Reads the settings into the members through a statement that is prepared on the first call and
// kept for later ones. A false return means there is no database, the statement could not be
// prepared, or the step failed; m_settingsLoaded is set only when none of these happened.
bool Production::loadSettings()
{
    sqlite3* db = database();
    if (!db)
        return false;
    sqlite3_stmt* load = statement(ProductionStatement::production_init_statement);
    if (!load) {
        if (sqlite3_prepare_v2(db, settingsLoadText, -1, &load, nullptr) != SQLITE_OK) {
            // After a failed prepare the handle is null and finalizing it does nothing, so the
            // message read below is still the one from the prepare.
            sqlite3_finalize(load);
            qCWarning(lcCorvina).noquote() << QStringLiteral("error opening production due to %1")
                                                  .arg(QString::fromUtf8(sqlite3_errmsg(db)));
            return false;
        }
        // Stored only once the prepare has succeeded, so after a failure the next call tries to
        // prepare again.
        setStatement(ProductionStatement::production_init_statement, load);
    }
    // The low byte is the primary result code; the mask drops the detail of extended codes. For
    // example, SQLITE_IOERR_READ is 266, and 266 & 0xff gives 10, which is SQLITE_IOERR.
    // SQLITE_ROW (100) and SQLITE_DONE (101) pass unchanged.
    const int rc = sqlite3_step(load) & 0xff;
    if (rc == SQLITE_ROW)
        record::readColumns(load, *this, settingsDescription());
    // Copied before the reset, because SQLite may change the connection's message on any later
    // call.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    // The step may have stopped on a row, which leaves the read open. The reset ends it and makes
    // the kept statement ready for the next load, so it has to run on the failure path as well.
    sqlite3_reset(load);
    // SQLITE_DONE on the first step means that the table has no row. That is no error: the members
    // keep the values they had, and the settings count as loaded.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        qCWarning(lcCorvina).noquote() << QStringLiteral("error opening production due to %1").arg(message);
        return false;
    }
    m_settingsLoaded = true;
    return true;
}

// Writes all forty settings at once, not just the changed ones, and does nothing when the record
// is not dirty. In that case the answer is true even without an open database. getLastSoundRoll()
// calls this right after changing the sound roll and goes on whatever the answer is.
bool Production::save()
{
    if (!isDirty())
        return true;
    sqlite3* db = database();
    if (!db)
        return false;
    sqlite3_stmt* write = statement(ProductionStatement::production_save_statement);
    if (!write) {
        if (sqlite3_prepare_v2(db, settingsSaveText, -1, &write, nullptr) != SQLITE_OK) {
            sqlite3_finalize(write);
            return false;
        }
        setStatement(ProductionStatement::production_save_statement, write);
    }
    // A reset does not clear earlier bindings, so each save has to bind every placeholder anew
    // from the present values of the members.
    record::bindColumns(write, *this, settingsDescription());
    const int rc = sqlite3_step(write) & 0xff;
    // Runs before the result is judged, so that a failed update does not leave the kept statement
    // in the middle of its run. The outcome is already in rc.
    sqlite3_reset(write);
    // An update without returned rows is finished after one step, so anything but SQLITE_DONE is a
    // failure. The record then stays dirty, and the next save() tries again.
    if (rc != SQLITE_DONE)
        return false;
    setIsDirty(false);
    return true;
}

// The layout name must match in full and in case: "TIGHT" gives 0.85 and "VERY TIGHT" 0.71, while
// "tight" falls through to 1.0.
float Production::scriptPageLayoutFactor() const
{
    if (m_scriptPageLayout == QStringLiteral("NORMAL"))
        return 1.0f;
    if (m_scriptPageLayout == QStringLiteral("TIGHT"))
        return 0.85f;
    if (m_scriptPageLayout == QStringLiteral("VERY TIGHT"))
        return 0.71f;
    // Reached by a null layout and by any name not listed above; both count as normal.
    return 1.0f;
}

// The first script element of the type decides, and later ones of the same type are not looked at.
// With indents of 1.5 and 7.5 the width is 6.0 * 72 = 432. A type that no element has gives 0, the
// same answer as an element whose indents are equal.
qint64 Production::widthForElement(const QString& elementType) const
{
    for (const auto& element : m_scriptElements) {
        if (!element || element->elementType() != elementType)
            continue;
        // Indents are in inches, the answer in points, reckoned in single precision.
        const float width = (element->rightIndent() - element->leftIndent()) * 72.0f;
        // The cast drops the fraction, so 71.28 becomes 71, and a right indent smaller than the
        // left gives a negative width. Infinity and NaN are caught first, because converting them
        // to an integer is undefined.
        return std::isfinite(width) ? static_cast<qint64>(width) : 0;
    }
    return 0;
}

// Only the movie title is handled, and it becomes an empty text rather than null. Any other key,
// or the same key in different case, changes nothing.
void Production::setNilValueForKey(const QString& key)
{
    if (key == QLatin1String("movieTitle"))
        setMovieTitle(QStringLiteral(""));
}

// This value has no column in settingsDescription(), so save() does not write it and
// loadSettings() does not fill it. The other setters below belong to columns of that list.
void Production::setLastSavedLocation(const record::Text& lastSavedLocation)
{
    record::assign(*this, m_lastSavedLocation, lastSavedLocation);
}

// Also reached through setNilValueForKey(), which passes an empty text. Like its neighbours it
// leaves the change to record::assign, which gets the record as well as the member; nothing
// reaches the database until save() runs.
void Production::setMovieTitle(const record::Text& movieTitle)
{
    record::assign(*this, m_movieTitle, movieTitle);
}

void Production::setCorvinaVersion(const record::Text& corvinaVersion)
{
    record::assign(*this, m_corvinaVersion, corvinaVersion);
}

// Takes any text without checking it. A name that scriptPageLayoutFactor() does not know is kept
// as given and has the factor 1.0.
void Production::setScriptPageLayout(const record::Text& scriptPageLayout)
{
    record::assign(*this, m_scriptPageLayout, scriptPageLayout);
}

void Production::setPaperSize(const record::Text& paperSize)
{
    record::assign(*this, m_paperSize, paperSize);
}

void Production::setDrLunchReport(qint64 drLunchReport)
{
    record::assign(*this, m_drLunchReport, drLunchReport);
}

void Production::setDrProgressReport(qint64 drProgressReport)
{
    record::assign(*this, m_drProgressReport, drProgressReport);
}

void Production::setDrEditorLogOrderShot(qint64 drEditorLogOrderShot)
{
    record::assign(*this, m_drEditorLogOrderShot, drEditorLogOrderShot);
}

void Production::setDrEditorLogCameraRoll(qint64 drEditorLogCameraRoll)
{
    record::assign(*this, m_drEditorLogCameraRoll, drEditorLogCameraRoll);
}

// The Red pair has members and columns of its own, so setting it leaves the plain editor log pair
// above as it was.
void Production::setDrEditorLogRedOrderShot(qint64 drEditorLogRedOrderShot)
{
    record::assign(*this, m_drEditorLogRedOrderShot, drEditorLogRedOrderShot);
}

void Production::setDrEditorLogRedCameraRoll(qint64 drEditorLogRedCameraRoll)
{
    record::assign(*this, m_drEditorLogRedCameraRoll, drEditorLogRedCameraRoll);
}

void Production::setDrTimeCodeOrderShot(qint64 drTimeCodeOrderShot)
{
    record::assign(*this, m_drTimeCodeOrderShot, drTimeCodeOrderShot);
}

void Production::setDrTimeCodeCameraRoll(qint64 drTimeCodeCameraRoll)
{
    record::assign(*this, m_drTimeCodeCameraRoll, drTimeCodeCameraRoll);
}

// Separate from setDrTimeCodeOrderShot(): the photo variants of the time code settings are kept in
// their own columns.
void Production::setDrTimeCodePhotosOrderShot(qint64 drTimeCodePhotosOrderShot)
{
    record::assign(*this, m_drTimeCodePhotosOrderShot, drTimeCodePhotosOrderShot);
}

void Production::setDrTimeCodePhotosCameraRoll(qint64 drTimeCodePhotosCameraRoll)
{
    record::assign(*this, m_drTimeCodePhotosCameraRoll, drTimeCodePhotosCameraRoll);
}

void Production::setDrFacingLinedScript(qint64 drFacingLinedScript)
{
    record::assign(*this, m_drFacingLinedScript, drFacingLinedScript);
}

void Production::setDrCoverage(qint64 drCoverage)
{
    record::assign(*this, m_drCoverage, drCoverage);
}

void Production::setDrClipBinFile(qint64 drClipBinFile)
{
    record::assign(*this, m_drClipBinFile, drClipBinFile);
}

void Production::setDrBackupFile(qint64 drBackupFile)
{
    record::assign(*this, m_drBackupFile, drBackupFile);
}

void Production::setIncludeRepresentativePhotos(qint64 includeRepresentativePhotos)
{
    record::assign(*this, m_includeRepresentativePhotos, includeRepresentativePhotos);
}

void Production::setIncludePartialsInDailyProgressReport(qint64 includePartialsInDailyProgressReport)
{
    record::assign(*this, m_includePartialsInDailyProgressReport, includePartialsInDailyProgressReport);
}

void Production::setDefaultElementsFlag(qint64 defaultElementsFlag)
{
    record::assign(*this, m_defaultElementsFlag, defaultElementsFlag);
}

void Production::setLongFormShowTimes(qint64 longFormShowTimes)
{
    record::assign(*this, m_longFormShowTimes, longFormShowTimes);
}

void Production::setShortFormShowTimes(qint64 shortFormShowTimes)
{
    record::assign(*this, m_shortFormShowTimes, shortFormShowTimes);
}

void Production::setEditorLogCircleOnly(qint64 editorLogCircleOnly)
{
    record::assign(*this, m_editorLogCircleOnly, editorLogCircleOnly);
}

void Production::setEditorLogRedCircleOnly(qint64 editorLogRedCircleOnly)
{
    record::assign(*this, m_editorLogRedCircleOnly, editorLogRedCircleOnly);
}

// The column is spelled TimeCodeCircleOnly, with a capital C in Code, while the member and this
// setter write Timecode. A search for one spelling that heeds case misses the other.
void Production::setTimecodeCircleOnly(qint64 timecodeCircleOnly)
{
    record::assign(*this, m_timecodeCircleOnly, timecodeCircleOnly);
}

void Production::setTimecodePhotoCircleOnly(qint64 timecodePhotoCircleOnly)
{
    record::assign(*this, m_timecodePhotoCircleOnly, timecodePhotoCircleOnly);
}

// Height and width are the only settings passed as float here; the others are whole numbers or
// texts.
void Production::setVideoViewHeight(float videoViewHeight)
{
    record::assign(*this, m_videoViewHeight, videoViewHeight);
}

void Production::setVideoViewWidth(float videoViewWidth)
{
    record::assign(*this, m_videoViewWidth, videoViewWidth);
}

// getLastSoundRoll() calls this when the roll of the newest clip with a sound roll is not below
// the number held here, and then saves at once. With 12 held, a clip's 14 is taken over, while a
// clip's 9 leaves 12 in place.
void Production::setLastSoundRoll(const record::Text& lastSoundRoll)
{
    record::assign(*this, m_lastSoundRoll, lastSoundRoll);
}

void Production::setUnitID(qint64 unitID)
{
    record::assign(*this, m_unitID, unitID);
}

// A text that may be null, as record::Text is optional; null and empty are different values here.
void Production::setProductionGUID(const record::Text& productionGUID)
{
    record::assign(*this, m_productionGUID, productionGUID);
}

void Production::setProjectLockedForSync(qint64 projectLockedForSync)
{
    record::assign(*this, m_projectLockedForSync, projectLockedForSync);
}

void Production::setDrEditorReport(qint64 drEditorReport)
{
    record::assign(*this, m_drEditorReport, drEditorReport);
}

void Production::setDrEditorLogXML(qint64 drEditorLogXML)
{
    record::assign(*this, m_drEditorLogXML, drEditorLogXML);
}

void Production::setSlateNumberingMethod(qint64 slateNumberingMethod)
{
    record::assign(*this, m_slateNumberingMethod, slateNumberingMethod);
}

void Production::setDrFacingPages(qint64 drFacingPages)
{
    record::assign(*this, m_drFacingPages, drFacingPages);
}

void Production::setDrLinedScript(qint64 drLinedScript)
{
    record::assign(*this, m_drLinedScript, drLinedScript);
}

// The member behind this is m_drSIMZuraduvi, but its _OV partner is spelled m_drSIMZuraDuvi_OV,
// with a capital D. Both names must be used exactly so in settingsDescription().
void Production::setDrSIMZuraduvi(qint64 drSIMZuraduvi)
{
    record::assign(*this, m_drSIMZuraduvi, drSIMZuraduvi);
}

// The last of the forty columns. A setting added after it goes at the end of both SQL texts and of
// the description, which leaves the positions of the others as they are.
void Production::setAverageLinesPerPage(qint64 averageLinesPerPage)
{
    record::assign(*this, m_averageLinesPerPage, averageLinesPerPage);
}
