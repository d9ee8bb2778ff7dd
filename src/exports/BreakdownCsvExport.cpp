/*
 * Builds a script breakdown as CSV text and writes it to a file. A menu tag chooses the form and
 * the proposed file name; text then puts together the title, the latest revision, the column
 * headers and one record per current scene. sceneLine makes each record, and in the long form
 * departmentCell gathers the character notes for four of its cells. The cells and the header texts
 * are kept in step by hand, so a column must be added in both places and at the same position.
 */
#include "exports/BreakdownCsvExport.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "exports/Csv.h"
#include "exports/ExportFile.h"
#include "queries/ReadBatch.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace
{

// A missing value becomes an empty string, so the cell is still there and later columns don't
// shift.
QString plain(const record::Text& value)
{
    return value.value_or(QString());
}

// A note text as the file shows it: trimmed at both ends, its double quotes made single.
QString noteText(const QString& text)
{
    return Toolkit::markInternalQuotes(Utilities::trimWhitespaceAndNewlines(text));
}

// Gives "description - date", or an empty string without a revision. The dash stays even if one of
// the two parts is empty.
QString revisionLine(const ScriptRevision* revision)
{
    if (!revision)
        return QString();
    return plain(revision->description()) + QStringLiteral(" - ") + plain(revision->revisionDate());
}

// Days count from 1 for Sunday to 7 for Saturday, so 2 reads names[1], "Monday". Anything outside
// that range, such as 0, gives an empty cell.
QString weekdayName(qint64 day)
{
    static const char* const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    return day >= 1 && day <= 7 ? QString::fromLatin1(names[day - 1]) : QString();
}

// Reads month/day/year with two-digit months and days and writes the short format of the default
// locale, so the same production can export differently under another locale. Text that doesn't
// parse gives an empty cell.
QString scriptDate(const QString& stored)
{
    const QDate date = QDate::fromString(stored, QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

QString removingCommasAtEnds(const QString& text)
{
    return Utilities::trimmedBy(text, [](QChar c) { return c == QLatin1Char(','); });
}

// Props shares the default branch with any department not named above it.
QString generalPrefix(qint64 department)
{
    switch (department) {
    case SceneCharacterNote::Wardrobe:
        return QStringLiteral("General Wardrobe Notes: ");
    case SceneCharacterNote::Hair:
        return QStringLiteral("General Hair Notes: ");
    case SceneCharacterNote::Makeup:
        return QStringLiteral("General Makeup Notes: ");
    default:
        return QStringLiteral("General Prop Notes: ");
    }
}

// One department's cell: a line for each of the scene's notes of the department that says
// something, the character first.
QString departmentCell(Production& store, const QList<std::shared_ptr<SceneCharacterNote>>& notes,
                       qint64 department)
{
    QString cell;
    for (const auto& note : notes) {
        if (note->departmentID() != department)
            continue;
        const QString items = plain(note->itemsNotes());
        const QString general = plain(note->generalNotes());
        // Notes with no text in either field are left out, so that no line consists of a prefix
        // alone.
        if (items.isEmpty() && general.isEmpty())
            continue;
        QString prefix;
        // Character 0 marks a note that belongs to no character. The prefix also stays empty if
        // the character can't be found, and both cases then take the department's general prefix.
        if (note->characterID() != 0) {
            Borrowing<Character> character(&store, &ProductionCache::releaseCharacters);
            store.retainCharacter(character.records(), note->characterID());
            if (const auto found = character.first())
                prefix = QStringLiteral("%1 - %2: ")
                             .arg(found->characterNumber())
                             .arg(plain(found->characterName()));
        }
        cell += prefix.isEmpty() ? generalPrefix(department) : prefix;
        // The comma separates items from general text: "Hat" and "torn" become "Hat,torn". With no
        // general text it is left hanging as "Hat," and the trimming below removes it. Earlier
        // lines are not affected at their ends, as each is closed by a line break.
        if (!items.isEmpty())
            cell += items + QLatin1Char(',');
        cell += general;
        cell = removingCommasAtEnds(cell) + QLatin1Char('\n');
    }
    // The trimming also drops the line break after the last note.
    return noteText(cell);
}

QString sceneLine(Production& store, Scene& scene, BreakdownCsvExport::Form form)
{
    const auto quoted = [](const QString& text) { return Csv::field(text, Csv::Quoting::Always); };
    const QString number = plain(scene.sceneNumber());
    // An omitted scene gets a record of just two fields, its number and the revision it was
    // omitted in, instead of the full set of columns.
    if (scene.includedFlag() == 0) {
        const auto revision = store.scriptRevisionForID(scene.scriptRevisionID());
        return quoted(number) + QLatin1Char(',') +
               quoted(QStringLiteral("OMITTED AS OF ") + revisionLine(revision.get()));
    }
    // Thirteen cells, in the order of the header texts in text().
    QStringList cells = {
        number,
        scene.sceneHeading(),
        plain(scene.act()),
        plain(scene.scriptPageNumber()),
        store.characterNumbersInScene(scene.sceneID()),
        store.characterNamesInScene(scene.sceneID()),
        plain(scene.scriptDay()),
        scriptDate(plain(scene.scriptDate())),
        weekdayName(scene.scriptDayOfWeek()),
        plain(scene.scriptTime()),
        Toolkit::stringWithPages(scene.scriptedEighths()) + QStringLiteral(" pages"),
        Toolkit::stringWithMinSec(Toolkit::wholeSeconds(scene.estimatedRunningTime())),
        noteText(plain(scene.slug())),
    };
    // Ten more cells, 23 in all: four department cells followed by six notes of the scene itself.
    // The department order here decides which header each cell falls under.
    if (form == BreakdownCsvExport::Form::Long) {
        Borrowing<SceneCharacterNote> notes(&store, &ProductionCache::releaseSceneCharacterNotes);
        store.retainSceneCharacterNotesForSceneID(notes.records(), scene.sceneID());
        for (qint64 department : {SceneCharacterNote::Wardrobe, SceneCharacterNote::Hair,
                                  SceneCharacterNote::Makeup, SceneCharacterNote::Props})
            cells << departmentCell(store, notes.records(), department);
        cells << noteText(plain(scene.extrasNotes())) << noteText(plain(scene.setNotes()))
              << noteText(plain(scene.effectNotes())) << noteText(plain(scene.transitionNotes()))
              << noteText(plain(scene.trackingNotes())) << noteText(plain(scene.questions()));
    }
    return Csv::line(cells, Csv::Quoting::Always);
}

} // namespace

// Tag 110 is the long form and everything else the short one, whereas proposedName gives no name
// for a tag other than 110 and 210.
BreakdownCsvExport::Form BreakdownCsvExport::formForTag(int tag)
{
    return tag == 110 ? Form::Long : Form::Short;
}

QString BreakdownCsvExport::proposedName(const QString& movieTitle, int tag)
{
    const QString title = Utilities::stringByStrippingIllegalFileNameCharacters(movieTitle);
    if (tag == 110)
        return title + QStringLiteral(" LongFormBreakdown.csv");
    if (tag == 210)
        return title + QStringLiteral(" ShortFormBreakdown.csv");
    return QString();
}

// The check ignores case and looks only behind the last dot: "a.CSV" stays as it is, while "a.txt"
// becomes "a.txt.csv".
QString BreakdownCsvExport::withCsvExtension(const QString& path)
{
    if (QFileInfo(path).suffix().toLower() == QLatin1String("csv"))
        return path;
    return path + QStringLiteral(".csv");
}

QString BreakdownCsvExport::text(Production& production, Form form)
{
    QString text;
    text += Csv::field(plain(production.movieTitle())) + QLatin1Char('\n');
    const auto& revisions = production.scriptRevisions();
    // The last revision in the list is used. The empty test is needed because constLast must not
    // be called on an empty list.
    text += Csv::field(revisionLine(revisions.isEmpty() ? nullptr : revisions.constLast().get())) +
            QStringLiteral("\n\n");
    text += QStringLiteral("SCENE #,HEADING,ACT,PAGE #,CHARACTER #'S,CHARCTER NAMES,SCRIPT DAY,SCRIPT DATE,"
                           "SCRIPT DAY OF WEEK,SCRIPT TIME,SCRIPTED PAGES,ESTIMATED RUNNING TIME,SLUG");
    if (form == Form::Long)
        text +=
            QStringLiteral(",WARDROBE,HAIR,MAKEUP,PROPS,EXTRAS,SET,EFFECTS,TRANSITION,TRACKING,QUESTIONS");
    text += QLatin1Char('\n');

    // Declared before the borrowed scenes, so it is destroyed after them and spans all the reads
    // made for the rows.
    ReadBatch batch(production.database());
    Borrowing<Scene> scenes(&production, &ProductionCache::releaseScenes);
    production.retainScenesCurrent(scenes.records());
    // The scenes are put into script order here, before the rows are written.
    record::stableSort(scenes.records(), &Scene::sortBySortOrder);
    for (const auto& scene : std::as_const(scenes.records()))
        text += sceneLine(production, *scene, form) + QLatin1Char('\n');
    return text;
}

// Encodes the text as UTF-8, to which toUtf8 adds no byte order mark.
bool BreakdownCsvExport::write(const QString& path, const QString& text, QString& reason)
{
    return ExportFile::writeWhole(path, text.toUtf8(), reason);
}
