/*
 * Builds the file names of a day's reports for the package, the mails and the backup. partsOf()
 * cleans the titles once, and the name functions expect such cleaned parts. They look up an item's
 * text keys and extension in one table, then hand a small builder to fitted(), which calls it
 * again with shorter titles until the name fits. firstFreeName() sits on top: it asks a name
 * function for one revision after another until no file has that name.
 */
#include "exports/DailyReportNames.h"

#include "platform/core/LocalizedStrings.h"
#include "store/Utilities.h"

#include <QDir>
#include <QFileInfo>

namespace daily_names
{

namespace
{

// Counted in UTF-8 bytes, not characters, as common file systems do: an "é" takes two.
constexpr qsizetype MostNameBytes = 255;

using Build = std::function<QString(const Parts&)>;

// The name, its title parts (M and T, the longer first) shortened until it fits a file name.
QString fitted(const Build& build, Parts parts)
{
    QString name = build(parts);
    // Ends when the name fits or both titles are used up; the unit, the report text and the
    // revision are never cut. The longer title is non-empty as long as either is, so each pass
    // makes progress.
    while (name.toUtf8().size() > MostNameBytes && (!parts.movie.isEmpty() || !parts.title.isEmpty())) {
        // Takes from the longer title and, at equal length, from the movie. With a movie of 200
        // characters and a title of 60, the movie alone shrinks to 60, and from there the two lose
        // characters in turn.
        QString& longer = parts.movie.size() >= parts.title.size() ? parts.movie : parts.title;
        longer.chop(1);
        // The day part holds the title: it is made again from the shortened one.
        parts.day = parts.master ? parts.title : parts.title + QStringLiteral(" - ") + parts.unit;
        name = build(parts);
    }
    return name;
}

QString unitOrAll(const Parts& parts, Scope scope)
{
    return scope == Scope::AllUnits ? k("ALLUNITS") : parts.unit;
}

QString rev(int revision)
{
    // Pads to three digits: 7 gives "007", while 1000 stays "1000".
    return QStringLiteral("%1").arg(revision, 3, 10, QLatin1Char('0'));
}

// "M K T U" (U or the all-units text), with "R n" for a revision.
QString unitReportName(const char* key, const Parts& parts, Scope scope, int revision)
{
    // The builder must read p, the copy that fitted() shortens. Reading the captured parts instead
    // would give the same name on each pass.
    return fitted(
        [&](const Parts& p) -> QString {
            QString name = p.movie + u' ' + k(key) + u' ' + p.title + u' ' + unitOrAll(p, scope);
            if (revision > 0)
                name += u' ' + k("REV") + u' ' + rev(revision);
            return name + QStringLiteral(".pdf");
        },
        parts);
}

// "M K D.ext", with " R n" for a revision.
QString dayReportName(const char* key, const Parts& parts, int revision, const char* extension = ".pdf")
{
    return fitted(
        [&](const Parts& p) -> QString {
            QString name = p.movie + u' ' + k(key) + u' ' + p.day;
            if (revision > 0)
                name += u' ' + k("REV") + u' ' + rev(revision);
            return name + QLatin1String(extension);
        },
        parts);
}

struct ItemKeys {
    Item item;
    const char* packageKey;
    const char* mailKey; // null: the per-participant mail does not make it
    const char* extension;
};

// Rows are found by their item, not by position, so the order is free except for the first row,
// which is the fallback. EditorLog and MetadataXml share their keys, and just the extension keeps
// their files apart.
constexpr ItemKeys Keys[] = {
    {Item::Lunch, "LUNCHREPORT", nullptr, ".pdf"},
    {Item::Progress, "PROGRESSREPORT", "PROGRESSREPORT", ".pdf"},
    {Item::EditorLog, "EDITORLOG", "EDITORLOG", ".pdf"},
    {Item::EditorLogByRoll, "EDITORLOGBYCAMERAROLL", nullptr, ".pdf"},
    {Item::EditorLogRed, "EDITORLOGRED", "EDITORLOGRED", ".pdf"},
    {Item::EditorLogRedByRoll, "EDITORLOGREDBYCAMERAROLL", nullptr, ".pdf"},
    {Item::MetadataXml, "EDITORLOG", "EDITORLOG", ".xml"},
    {Item::SimXml, "SIM Zuraduvi", "SIM Zuraduvi", ".xml"},
    {Item::EditorReport, "REPORTTOEDITOR", "REPORTTOEDITOR", ".pdf"},
    {Item::TimecodeLog, "TIMECODELOG", "DAILYTIMECODELOG", ".pdf"},
    {Item::TimecodeLogByRoll, "TIMECODELOGBYCAMERAROLL", nullptr, ".pdf"},
    // The log with photos has a name of its own in the mail too, so it never takes the plain log's.
    {Item::TimecodeLogPhotos, "TIMECODELOGPHOTOS", "TIMECODELOGPHOTOS", ".pdf"},
    {Item::TimecodeLogPhotosByRoll, "TIMECODELOGPHOTOSBYCAMERAROLL", nullptr, ".pdf"},
    {Item::FacingAndLined, "FACINGANDLINEDSCRIPTREPORT", "FACINGANDLINEDSCRIPTREPORT", ".pdf"},
    {Item::FacingPages, "FACINGPAGESONLY", "FACINGPAGESONLY", ".pdf"},
    {Item::LinedScript, "LINEDSCRIPTPAGESONLY", "LINEDSCRIPT", ".pdf"},
    {Item::Coverage, "COVERAGE", "COVERAGE", ".pdf"},
    {Item::ClipBin, "CLIPBIN", "CLIPBIN", ".txt"},
};

const ItemKeys& keysOf(Item item)
{
    for (const ItemKeys& keys : Keys)
        if (keys.item == item)
            return keys;
    // Every Item has a row today. One added without a row would silently get the lunch report's
    // keys.
    return Keys[0];
}

} // namespace

QString cleanPart(const QString& held)
{
    return Utilities::stringByStrippingIllegalFileNameCharacters(held);
}

Parts partsOf(const QString& movieTitle, const QString& dayTitle, const QString& unitText, bool master)
{
    Parts parts;
    parts.movie = cleanPart(movieTitle);
    parts.title = cleanPart(dayTitle);
    parts.unit = cleanPart(unitText);
    parts.master = master;
    // The same rule stands in fitted(), which makes the day part again after shortening; the two
    // have to change together.
    parts.day = master ? parts.title : parts.title + QStringLiteral(" - ") + parts.unit;
    return parts;
}

QString k(const char* key)
{
    return LocalizedStrings::text(key);
}

QString packageName(Item item, const Parts& parts, Scope scope)
{
    const ItemKeys& keys = keysOf(item);
    // Only these two reports exist per unit or for all units, so scope has no effect on the other
    // items. Revision 0 leaves out the revision text.
    if (item == Item::Lunch || item == Item::Progress)
        return unitReportName(keys.packageKey, parts, scope, 0);
    return dayReportName(keys.packageKey, parts, 0, keys.extension);
}

QString lunchMailName(const Parts& parts, Scope scope, int revision)
{
    return unitReportName("LUNCHREPORT", parts, scope, revision);
}

QString participantMailName(Item item, const Parts& parts, Scope scope, int revision)
{
    const ItemKeys& keys = keysOf(item);
    if (!keys.mailKey)
        return QString();
    if (item == Item::Progress)
        return unitReportName(keys.mailKey, parts, scope, revision);
    // The first report to the editor is named without the day. From revision 1 on it takes the
    // ordinary form below, with day and revision.
    if (item == Item::EditorReport && revision == 0)
        return fitted(
            [](const Parts& p) -> QString {
                return p.movie + u' ' + k("REPORTTOEDITOR") + QStringLiteral(".pdf");
            },
            parts);
    return dayReportName(keys.mailKey, parts, revision, keys.extension);
}

QString watermarkMailName(Item item, const Parts& parts, Scope scope, int revision)
{
    // The items that pass this switch all have a mail key and the extension ".pdf", which is why
    // the key is used unchecked and the extension is fixed further down. An item added here needs
    // both.
    switch (item) {
    case Item::Progress:
        return participantMailName(item, parts, scope, revision);
    case Item::EditorLog:
    case Item::EditorLogRed:
    case Item::TimecodeLog:
    case Item::TimecodeLogPhotos:
    case Item::Coverage:
    case Item::EditorReport:
        break;
    default:
        return QString();
    }
    const char* key = keysOf(item).mailKey;
    if (item == Item::EditorReport && revision == 0)
        return participantMailName(item, parts, scope, 0);
    return fitted(
        [&](const Parts& p) -> QString {
            // Differs from the unmarked mail name by the localized word for day in front of the
            // day part.
            QString name = p.movie + u' ' + k(key) + u' ' + k("DAY") + u' ' + p.day;
            if (revision > 0)
                name += u' ' + k("REV") + u' ' + rev(revision);
            return name + QStringLiteral(".pdf");
        },
        parts);
}

QString backupName(const QString& productionFile, const QDateTime& at)
{
    // Just the last suffix is dropped, and the stamp follows without a separator:
    // "Film.v2.corvina" becomes "Film.v2", the stamp and ".corvina".
    return QFileInfo(productionFile).completeBaseName() + at.toString(QStringLiteral("yyyyMMddHHmmss")) +
           QStringLiteral(".corvina");
}

QString firstFreeName(const QString& folder, const std::function<QString(int)>& nameFor, int& revision)
{
    const QDir dir(folder);
    // There is no upper limit, so nameFor has to give a different name for each number, or the
    // loop would not end once that name is taken. A folder that does not exist yet gives the plain
    // name.
    for (revision = 0;; ++revision) {
        const QString name = nameFor(revision);
        if (!QFileInfo::exists(dir.filePath(name)))
            return name;
    }
}

QString reportsFolder(const QString& base, const Parts& parts)
{
    // The unit is part of the folder name for the master unit too, unlike in the day part: "Film",
    // "3" and "Main" give "Film/Daily Reports/Day 3 - Main".
    return QDir(base).filePath(parts.movie + QStringLiteral("/Daily Reports/Day ") + parts.title +
                               QStringLiteral(" - ") + parts.unit);
}

bool settingIsOn(const QString& value)
{
    if (value.isEmpty())
        return false;
    // The first character alone decides: "Yes" and "10" are on, "No", "0" and "01" are off.
    const QChar first = value.at(0);
    return first == u'Y' || first == u'y' || first == u'T' || first == u't' ||
           (first >= u'1' && first <= u'9');
}

} // namespace daily_names
