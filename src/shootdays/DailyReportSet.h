#pragma once

#include "exports/DailyReportNames.h"
#include "platform/print/PrintInfo.h"
#include "reports/ReportPhotos.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DocumentDelegate;
class Production;
class ReportView;
class Scene;
class ShootDay;

// The making of one day's paperwork files into one folder: reports printed into PDF files, the
// day's clips written for post-production, the facing and lined pages joined into one file, and a
// copy of the production. Every file is written under a passing name and renamed into place, so a
// failed item leaves an earlier file of its name as it was and no partial file. Every item made or
// failed is recorded; a failed one is named with its reason for the closing alert.
class DailyReportSet
{
public:
    // One file the set tried to make.
    struct Record {
        QString item;        // what it is, as the closing alert names it
        QString path;        // where it was to go
        PrintInfo printInfo; // for a printed report: its paper and margins
        bool printed = false;
        qint64 version = 0;
        bool made = false;
        QString reason; // why it was not made
    };

    DailyReportSet(Production* production, std::shared_ptr<ShootDay> day, DocumentDelegate* document,
                   const QString& folder);
    ~DailyReportSet();
    DailyReportSet(const DailyReportSet&) = delete;
    DailyReportSet& operator=(const DailyReportSet&) = delete;

    const QString& folder() const { return m_folder; }
    const daily_names::Parts& parts() const { return m_parts; }
    static daily_names::Parts partsOf(Production& production, const ShootDay& day);

    // The print routine: the view (made on the production's paper with the margins given) into the
    // folder under the name. Answers the path, or "" when it failed.
    QString print(const QString& item, const QString& name, qint64 version, double top, double bottom,
                  double left, double right,
                  const std::function<std::unique_ptr<ReportView>(const PrintInfo&)>& makeView);

    // The lunch (or progress) report of a day; includeOtherUnits for the report of all units.
    // progressStyle 1 or 2 for the progress report, 0 for the lunch report.
    QString printUnitReport(const std::shared_ptr<ShootDay>& day, int progressStyle, bool includeOtherUnits,
                            const QString& item, const QString& name, qint64 version);
    // The days the unit rule adds: every other unit's day of the current day's number, in the
    // production's order, and whether the report of all units follows.
    QList<std::shared_ptr<ShootDay>> otherUnitsDaysOfThisNumber(bool& allUnits) const;

    enum class ClipFile { MetadataXml, SimXml, ClipBin };
    QString writeClipFile(ClipFile kind, const QString& item, const QString& name);
    // Facing pages and lined script pages of the day's scenes in one file; a day with nothing for
    // it makes no file and is named.
    QString writeJoinedPages(bool facing, bool lined, const QString& item, const QString& name,
                             qint64 version);
    QString backup(const QString& item);

    // One item of the paperwork (not the lunch or progress report) under the name, as version.
    QString make(daily_names::Item item, const QString& itemText, const QString& name, qint64 version);
    // The lunch report (progressStyle 0) or the progress report of the day, then, when the
    // production takes in the unit reports, those of the other units' days of its number and the
    // report of all units. nameFor gives the file name of a day's parts and scope for a revision;
    // with revisions each file takes the first free revision of its own. Answers the paths made.
    using UnitName = std::function<QString(const daily_names::Parts&, daily_names::Scope, int)>;
    QStringList makeUnitGroup(int progressStyle, const QString& itemText, const UnitName& nameFor,
                              bool revisions);

    const QList<Record>& records() const { return m_records; }
    // Each failed item with its reason, one line each.
    QStringList failures() const;
    bool lastFailed() const { return !m_records.isEmpty() && !m_records.constLast().made; }

    // Every record of every set since the last clear: what tests read.
    static const QList<Record>& allRecords();
    static void clearAllRecords();

private:
    QString pathFor(const QString& name) const;
    QString finish(Record record);

    Production* m_production;
    std::shared_ptr<ShootDay> m_day;
    DocumentDelegate* m_document;
    QString m_folder;
    daily_names::Parts m_parts;
    QList<Record> m_records;
    QList<std::shared_ptr<Scene>> m_currentScenes;
    // The takes' pictures decoded once for all the reports of the set.
    ReportPhotos::Scope m_photoScope;
};

// The signature of the daily mails: "\n\n<name>, <title>\n\n" of the production's script
// supervisor (", Script Supervisor" without a title), "" when the production has none.
class Participant;
QString scriptSupervisorSignature(const Production& production,
                                  const QList<std::shared_ptr<Participant>>& participants);

// The style of the progress report the production's setting names: 1 for "1", 2 for any other.
int progressReportStyle(const Production& production);
