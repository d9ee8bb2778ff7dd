/*
 * Makes one shoot day's paperwork as files in one folder. The constructor works out the name parts
 * and holds the production's current scenes until the destructor gives them back. make() sends an
 * item to print(), writeClipFile() or writeJoinedPages(), while makeUnitGroup() handles the lunch
 * and progress reports through printUnitReport(), and backup() copies the production. Each of
 * these routes builds a Record and ends in finish(), which stores it and turns success into a path
 * and failure into an empty string. Afterwards failures() reads the stored records for the closing
 * alert.
 */
#include "shootdays/DailyReportSet.h"

#include "Shared_Classes/Database_Classes/Participant.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "exports/DailyExports.h"
#include "platform/print/ReportPrinting.h"
#include "queries/CompleteClip.h"
#include "queries/ReadBatch.h"
#include "queries/ReportClipTexts.h"
#include "reports/ReportPaper.h"
#include "reports/ReportView.h"
#include "reports/logs/ReportCoverage.h"
#include "reports/logs/ReportEditorLog.h"
#include "reports/logs/ReportEditorLogRed.h"
#include "reports/logs/ReportTimecodeLog.h"
#include "reports/progress/ReportPartialProgressStyle1.h"
#include "reports/progress/ReportProgressReportStyle1.h"
#include "reports/progress/ReportProgressReportStyle2.h"
#include "reports/script/ReportEditorReport.h"
#include "reports/scriptpages/ScriptPagesPrintRun.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Utilities.h"
#include "ui/DocumentDelegate.h"
#include "ui/TimecodeClock.h"

#include <QDir>

namespace
{

// The one list shared by all sets, built on first use. It is returned by reference, so finish()
// and clearAllRecords() change the same list that allRecords() shows.
QList<DailyReportSet::Record>& everyRecord()
{
    static QList<DailyReportSet::Record> records;
    return records;
}

// Gives rows back to the store on every way out, a database failure included.
template <class Rows, class GiveBack> struct Borrowed {
    // A reference, not a copy: the list must be declared before the Borrowed and outlive it, and
    // rows added after construction are given back too.
    Rows& rows;
    GiveBack giveBack;
    ~Borrowed() { giveBack(rows); }
};

} // namespace

// Only the exact text "1" selects style 1. An unset setting, any other text or a production
// without pick lists gives 2, so the result is never 0, which printUnitReport() takes as the lunch
// report.
int progressReportStyle(const Production& production)
{
    const PickLists* lists = production.pickLists();
    const QString style = lists ? lists->valueForSetting(QStringLiteral("PROGRESSREPORTSTYLE")) : QString();
    return style == QLatin1String("1") ? 1 : 2;
}

// Both production and day must be non-null, since partsOf() dereferences them at once; document
// may be null, and then only backup() fails. m_parts is built from m_production and m_day, so
// those two must stay declared before it in the class. The day parameter has been moved from by
// then, which is why m_day is read instead.
DailyReportSet::DailyReportSet(Production* production, std::shared_ptr<ShootDay> day,
                               DocumentDelegate* document, const QString& folder)
    : m_production(production), m_day(std::move(day)), m_document(document), m_folder(folder),
      m_parts(partsOf(*m_production, *m_day))
{
    // The production's current scenes stay held while the set is made: the script pages, the
    // editor report and the progress figures each walk them, and find them built.
    m_production->retainScenesCurrent(m_currentScenes);
}

DailyReportSet::~DailyReportSet()
{
    // Pairs with the retain in the constructor, so the production must outlive the set.
    m_production->releaseScenes(m_currentScenes, false);
}

// Static, so that makeUnitGroup() can also name the files of other units' days. A missing movie
// title or day title becomes an empty string.
daily_names::Parts DailyReportSet::partsOf(Production& production, const ShootDay& day)
{
    const PickLists* lists = production.pickLists();
    const QString unit = lists ? lists->unitDescriptionForID(day.unitID()) : QString();
    // Without pick lists no unit can be looked up, so the day counts as the master unit's, with an
    // empty unit description.
    const bool master = !lists || day.unitID() == lists->unitIDForMasterUnit();
    return daily_names::partsOf(production.movieTitle().value_or(QString()), day.title().value_or(QString()),
                                unit, master);
}

// Joins the text only: nothing is created or checked here. QDir::filePath returns an absolute name
// unchanged, so names should be relative to land in the folder.
QString DailyReportSet::pathFor(const QString& name) const
{
    return QDir(m_folder).filePath(name);
}

// The last step of each attempt. The record is copied into both lists, so it must be complete
// before the call, and the shared copy outlives this set. A failed record keeps its path, but the
// caller gets an empty string.
QString DailyReportSet::finish(Record record)
{
    m_records << record;
    everyRecord() << record;
    return record.made ? record.path : QString();
}

// The paper is settled first and passed to makeView, so that the view is laid out for the same
// PrintInfo the record keeps. makeView runs before print() returns, which lets callers pass
// lambdas that capture their locals by reference.
QString DailyReportSet::print(const QString& item, const QString& name, qint64 version, double top,
                              double bottom, double left, double right,
                              const std::function<std::unique_ptr<ReportView>(const PrintInfo&)>& makeView)
{
    Record record;
    record.item = item;
    record.path = pathFor(name);
    record.printInfo = printInfoForProduction(*m_production, top, bottom, left, right);
    record.printed = true;
    record.version = version;
    // The report's many small reads as one read of the file.
    const ReadBatch batch(m_production->database());
    const std::unique_ptr<ReportView> view = makeView(record.printInfo);
    // makeView may answer null to say there is nothing to print; this is recorded as a failure and
    // no PDF is begun.
    if (!view) {
        record.reason = QStringLiteral("no report of that kind");
        return finish(record);
    }
    const ReportFileResult result = ReportPrinting::writePdf(*view, record.path);
    record.made = result.ok;
    record.reason = result.reason;
    return finish(record);
}

QString DailyReportSet::printUnitReport(const std::shared_ptr<ShootDay>& day, int progressStyle,
                                        bool includeOtherUnits, const QString& item, const QString& name,
                                        qint64 version)
{
    return print(
        item, name, version, 20, 30, 35, 35, [&](const PrintInfo& info) -> std::unique_ptr<ReportView> {
            // 0 is the lunch report and 1 the first progress style; any other number falls through
            // to style 2.
            if (progressStyle == 0)
                return std::make_unique<ReportPartialProgressStyle1>(m_production, day, includeOtherUnits,
                                                                     version, info);
            if (progressStyle == 1)
                return std::make_unique<ReportProgressReportStyle1>(m_production, day, includeOtherUnits,
                                                                    version, info);
            return std::make_unique<ReportProgressReportStyle2>(m_production, day, includeOtherUnits, version,
                                                                info);
        });
}

// Collects the days that share this day's number, compared by shoot day ID so that the set's own
// day is left out. allUnits is an output, reset here whatever the caller put in it.
QList<std::shared_ptr<ShootDay>> DailyReportSet::otherUnitsDaysOfThisNumber(bool& allUnits) const
{
    QList<std::shared_ptr<ShootDay>> days;
    allUnits = false;
    for (const auto& day : m_production->shootDays()) {
        if (!day)
            continue;
        // A day of the same number settles allUnits as true for good, because the branch below
        // runs only while it is still false.
        if (day->shootDayID() != m_day->shootDayID() && day->day() == m_day->day()) {
            days << day;
            allUnits = true;
        } else if (!allUnits && day->shootDayID() != m_day->shootDayID() &&
                   day->unitID() != m_day->unitID()) {
            // Until a day of the same number turns up, an earlier-numbered day of another unit is
            // enough for the report of all units. With this day numbered 5, another unit's day 3
            // as the sole other day gives an empty list and allUnits true.
            allUnits = day->day() < m_day->day();
        }
    }
    return days;
}

// These files are not printed reports, so printed stays false, version stays 0 and the paper is
// left at its default.
QString DailyReportSet::writeClipFile(ClipFile kind, const QString& item, const QString& name)
{
    Record record;
    record.item = item;
    record.path = pathFor(name);
    QList<std::shared_ptr<CompleteClip>> clips;
    {
        const auto giveBack = [this](QList<std::shared_ptr<CompleteClip>>& rows) {
            m_production->releaseCompleteClips(rows, false);
        };
        // Set up before the clips are retained, so that an exception during the retain or the
        // writing still gives back whatever reached the list.
        Borrowed<QList<std::shared_ptr<CompleteClip>>, decltype(giveBack)> borrowed{clips, giveBack};
        m_production->retainCompleteClips(clips, m_day->shootDayID(), QString(), false, 0);
        export_text::WriteOutcome outcome;
        if (kind == ClipFile::ClipBin) {
            // The clip bin goes by start time, while both XML kinds use the face sheet order.
            record::stableSort(clips, &CompleteClip::sortByStartDateTime);
            outcome = export_text::writeWholeFile(
                record.path, daily_exports::editorLogInFileFormat(*m_production, clips).toUtf8());
        } else {
            m_production->sortClipsForFaceSheet(clips);
            // Numbered after the sort, so the setups are counted over the clips in the order they
            // are written.
            clip_texts::numberSetups(clips);
            outcome =
                kind == ClipFile::SimXml
                    ? daily_exports::simZuraduviEditorLogXM(*m_production, clips, record.path,
                                                            TimecodeClock::now())
                    : daily_exports::editorLoginXML(*m_production, clips, record.path, TimecodeClock::now());
        }
        record.made = bool(outcome);
        record.reason = outcome.reason;
    }
    return finish(record);
}

// The joined pages do not go through print(): ScriptPagesPrintRun draws straight into a
// ReportPdfFile, which becomes the finished file only on commit().
QString DailyReportSet::writeJoinedPages(bool facing, bool lined, const QString& item, const QString& name,
                                         qint64 version)
{
    Record record;
    record.item = item;
    record.path = pathFor(name);
    record.printInfo = printInfoForProduction(*m_production, 20, 25, 35, 35);
    record.printed = true;
    record.version = version;
    QList<std::shared_ptr<Scene>> scenes;
    {
        const ReadBatch batch(m_production->database());
        const auto giveBack = [this](QList<std::shared_ptr<Scene>>& rows) {
            m_production->releaseScenes(rows, false);
        };
        // Declared after the batch and before the file and the run, so on leaving the block the
        // run and file go first, then the scenes are given back, and the batch ends last.
        Borrowed<QList<std::shared_ptr<Scene>>, decltype(giveBack)> borrowed{scenes, giveBack};
        m_production->retainScenes(scenes, m_day->shootDayID());
        // The scenes are printed in the order of this list, so the sort has to come before
        // printScenes().
        record::stableSort(scenes, &Scene::sortBySortOrder);
        ReportPdfFile file(record.path, record.printInfo);
        if (!file.failure().isEmpty()) {
            // A folder that cannot be written: nothing is drawn.
            record.reason = file.failure();
            return finish(record);
        }
        ScriptPagesPrintRun::Choice choice;
        choice.facingPages = facing;
        choice.linedPages = lined ? ScriptPagesPrintRun::LinedPages::WithLinesAndNotes
                                  : ScriptPagesPrintRun::LinedPages::None;
        choice.version = version;
        ScriptPagesPrintRun run(m_production, m_day, 0, choice, record.printInfo, record.printInfo, file);
        const qint64 pages = run.printScenes(scenes);
        // The order of the tests picks the reason shown: a refusal or a write failure can also
        // leave zero pages, and must not be reported as a day with nothing to print. commit() is
        // reached only when all three tests pass.
        if (!run.refusal().isEmpty()) {
            record.reason = run.refusal();
        } else if (!file.failure().isEmpty()) {
            record.reason = file.failure();
        } else if (pages == 0) {
            // A file without pages would be one blank page: nothing is written.
            record.reason = daily_names::k("NOTHINGFORITEM");
        } else {
            const ReportFileResult written = file.commit();
            record.made = written.ok;
            record.reason = written.reason;
        }
    }
    return finish(record);
}

// The copy's name comes from the production's own file name and the current time. The path is
// worked out before the document is checked, so even a failure without a document records where
// the copy was to go.
QString DailyReportSet::backup(const QString& item)
{
    Record record;
    record.item = item;
    const QString file = m_document ? m_document->thisFileName() : QString();
    record.path = pathFor(daily_names::backupName(file, TimecodeClock::now()));
    if (!m_document) {
        record.reason = QStringLiteral("no production file");
        return finish(record);
    }
    const ProductionFileOutcome outcome = m_document->copyDatabaseTo(record.path);
    record.made = outcome.succeeded;
    // Takes the first text that isn't empty, from the most specific to the most general: the
    // reason, then the alert's text, then its title.
    if (!outcome.succeeded)
        record.reason = !outcome.reason.isEmpty()      ? outcome.reason
                        : !outcome.alertText.isEmpty() ? outcome.alertText
                                                       : outcome.alertTitle;
    return finish(record);
}

// Sort order 1 is the plain form of a log and 2 the one by roll. The clip files take no version,
// so the one passed in is dropped for them.
QString DailyReportSet::make(daily_names::Item item, const QString& itemText, const QString& name,
                             qint64 version)
{
    using daily_names::Item;
    const auto day = m_day;
    Production* production = m_production;
    // The editor's logs at a left margin of 45, the other reports at 35.
    const auto log = [&](int sortOrder, bool red) {
        return print(itemText, name, version, 20, 30, 45, 35,
                     [&](const PrintInfo& info) -> std::unique_ptr<ReportView> {
                         if (red)
                             return std::make_unique<ReportEditorLogRed>(production, day, version, sortOrder,
                                                                         info);
                         return std::make_unique<ReportEditorLog>(production, day, version, sortOrder, info);
                     });
    };
    const auto timecode = [&](int sortOrder, bool photos) {
        return print(itemText, name, version, 20, 30, 35, 35, [&](const PrintInfo& info) {
            return std::make_unique<ReportTimecodeLog>(production, day, version, sortOrder, info, photos);
        });
    };
    switch (item) {
    case Item::EditorLog:
        return log(1, false);
    case Item::EditorLogByRoll:
        return log(2, false);
    case Item::EditorLogRed:
        return log(1, true);
    case Item::EditorLogRedByRoll:
        return log(2, true);
    case Item::MetadataXml:
        return writeClipFile(ClipFile::MetadataXml, itemText, name);
    case Item::SimXml:
        return writeClipFile(ClipFile::SimXml, itemText, name);
    case Item::ClipBin:
        return writeClipFile(ClipFile::ClipBin, itemText, name);
    case Item::EditorReport:
        // The editor report is of the whole script and has no version.
        return print(itemText, name, 0, 20, 30, 35, 35, [&](const PrintInfo& info) {
            return std::make_unique<ReportEditorReport>(production, info);
        });
    case Item::TimecodeLog:
        return timecode(1, false);
    case Item::TimecodeLogByRoll:
        return timecode(2, false);
    case Item::TimecodeLogPhotos:
        return timecode(1, true);
    case Item::TimecodeLogPhotosByRoll:
        return timecode(2, true);
    case Item::Coverage:
        return print(itemText, name, version, 20, 30, 35, 35, [&](const PrintInfo& info) {
            return std::make_unique<ReportCoverage>(production, day, version, info);
        });
    case Item::FacingAndLined:
        return writeJoinedPages(true, true, itemText, name, version);
    case Item::FacingPages:
        return writeJoinedPages(true, false, itemText, name, version);
    case Item::LinedScript:
        return writeJoinedPages(false, true, itemText, name, version);
    // The lunch and progress reports can be several files, so makeUnitGroup() makes them. Asked
    // for here, they give an empty string and leave no record, so lastFailed() still speaks of the
    // item before.
    case Item::Lunch:
    case Item::Progress:
        break;
    }
    return QString();
}

// The day's own report always comes first, whatever the settings. If another unit also has a day
// 5, this day 5 can give three files: its own, the other unit's and the one for all units. Failed
// ones are missing from the returned paths but stay in the records.
QStringList DailyReportSet::makeUnitGroup(int progressStyle, const QString& itemText, const UnitName& nameFor,
                                          bool revisions)
{
    QStringList paths;
    const auto one = [&](const std::shared_ptr<ShootDay>& day, const daily_names::Parts& parts,
                         daily_names::Scope scope) {
        int revision = 0;
        // Worked out afresh for each file, so the reports of one group may carry different
        // revisions. The revision is also printed as the report's version; without revisions both
        // name and version use 0.
        const QString name = revisions
                                 ? daily_names::firstFreeName(
                                       m_folder, [&](int n) { return nameFor(parts, scope, n); }, revision)
                                 : nameFor(parts, scope, 0);
        const QString path = printUnitReport(day, progressStyle, scope == daily_names::Scope::AllUnits,
                                             itemText, name, revision);
        if (!path.isEmpty())
            paths << path;
    };
    one(m_day, m_parts, daily_names::Scope::OwnUnit);
    const PickLists* lists = m_production->pickLists();
    // The other units are taken in only when the setting is exactly "Y"; otherwise the group ends
    // with the day's own report.
    if (!lists || lists->valueForSetting(QStringLiteral("INCLUDEUNITPROGRESSREPORTS")) != QLatin1String("Y"))
        return paths;
    bool allUnits = false;
    // The call fills allUnits before the loop starts, so it must stay ahead of the test below,
    // even when the list comes back empty.
    for (const auto& other : otherUnitsDaysOfThisNumber(allUnits))
        one(other, partsOf(*m_production, *other), daily_names::Scope::OwnUnit);
    // Made from the set's own day and name parts; the scope alone sets its name and content apart
    // from the first report.
    if (allUnits)
        one(m_day, m_parts, daily_names::Scope::AllUnits);
    return paths;
}

// The first participant of the supervisor type wins, and later ones are ignored. Entries must not
// be null, as they are dereferenced unchecked.
QString scriptSupervisorSignature(const Production& production,
                                  const QList<std::shared_ptr<Participant>>& participants)
{
    const PickLists* lists = production.pickLists();
    if (!lists)
        return QString();
    const qint64 supervisorType =
        Utilities::integerValue(lists->valueForSetting(QStringLiteral("SCRIPTSUPERVISORTYPE")));
    for (const auto& participant : participants)
        if (participant->participantTypeID() == supervisorType) {
            const QString title = participant->title().value_or(QString());
            // The name and the title are filled into separate strings and then joined, so a "%1"
            // inside a name is not replaced by the title. A name "Ann" without a title gives
            // "\n\nAnn, Script Supervisor\n\n".
            return QStringLiteral("\n\n%1").arg(participant->participantName().value_or(QString())) +
                   (title.isEmpty() ? QStringLiteral(", Script Supervisor\n\n")
                                    : QStringLiteral(", %1\n\n").arg(title));
        }
    return QString();
}

// Lines follow the order in which the items were tried, for example "Coverage: no report of that
// kind". An empty list means nothing recorded so far has failed.
QStringList DailyReportSet::failures() const
{
    QStringList lines;
    for (const Record& record : m_records)
        if (!record.made)
            lines << QStringLiteral("%1: %2").arg(record.item, record.reason);
    return lines;
}

// A reference to the live list: later items add to it and clearAllRecords() empties it, so copy it
// to keep a snapshot.
const QList<DailyReportSet::Record>& DailyReportSet::allRecords()
{
    return everyRecord();
}

// Empties the shared list only; sets still alive keep their own records, and so their failures().
void DailyReportSet::clearAllRecords()
{
    everyRecord().clear();
}
