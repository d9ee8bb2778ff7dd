/*
 * Lays out a script breakdown as pages of scene blocks. The constructor retains the scenes for the
 * report type, sorts them, reads the display settings and then runs layOut, which needs all of
 * these in place. The flow shares two counters, m_y for the next element's top and m_remaining for
 * the room left on the page; whatever takes up height has to change both by the same amount. Act
 * lines and scene blocks come first, then the closing totals, then the questions of the long form,
 * and finishPlan ends the plan. The destructor gives the scenes back to the production.
 */
#include "reports/script/ReportBreakdown.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCharacterNote.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "queries/CurrentScenesStatistics.h"
#include "queries/SceneQuerySupport.h"
#include "store/Borrowing.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

namespace
{

QString breakdownText(const record::Text& value)
{
    return value.value_or(QString());
}

QString tr8(const char* key)
{
    return LocalizedStrings::text(key);
}

// A text with the commas at both of its ends taken off.
QString withoutEndCommas(QString text)
{
    // For ",,a,b," start stops at 2 and end at 5, which gives "a,b"; commas inside stay. A text of
    // nothing but commas leaves start equal to end and gives an empty string.
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(','))
        ++start;
    qsizetype end = text.size();
    while (end > start && text.at(end - 1) == QLatin1Char(','))
        --end;
    return text.mid(start, end - start);
}

// Builds tags such as "scene:12" from the kind and the scene's ID, by which an item can be looked
// up in the plan.
QString sceneTag(const char* kind, const Scene& scene)
{
    return QStringLiteral("%1:%2").arg(QLatin1String(kind)).arg(scene.sceneID());
}

// Distance from the top margin to the first element of a new page: the first for pages that layOut
// starts, the second for pages started by running text, closing lines and questions. The room
// counted for the page is the same with both.
constexpr int bodyAfterBlock = 72;
constexpr int bodyInsideNotes = 77;

} // namespace

ReportBreakdown::ReportBreakdown(Production* production, std::shared_ptr<ScriptRevision> scriptRevision,
                                 qint64 reportType, qint64 sortOrder, const PrintInfo& printInfo)
    : PlannedReport(production, printInfo), m_scriptRevision(std::move(scriptRevision)),
      m_reportType(reportType), m_sortOrder(sortOrder)
{
    if (production) {
        // The report type decides which scenes are retained; a type outside the enum gets the
        // current scenes, and its title is empty.
        switch (m_reportType) {
        case WishList:
            production->retainScenesWishList(m_scenes);
            break;
        case ScenesOwed:
            production->retainScenesOwed(m_scenes);
            break;
        default:
            production->retainScenesCurrent(m_scenes);
            break;
        }
        switch (m_sortOrder) {
        case 1:
            // The wish list in script order keeps the order in which its scenes were retrieved.
            if (m_reportType != WishList)
                record::stableSort(m_scenes, &Scene::sortBySortOrder);
            break;
        case 2:
            record::stableSort(m_scenes, &Scene::sortByLocation);
            break;
        case 3:
            record::stableSort(m_scenes, &Scene::sortByScriptDayIntExtLocation);
            break;
        case 4:
            record::stableSort(m_scenes, &Scene::sortByScriptDate);
            break;
        case 5:
            record::stableSort(m_scenes, &Scene::sortByIntExtLocation);
            break;
        default:
            break;
        }
        if (const PickLists* lists = production->pickLists()) {
            // Nothing but the value "N" hides the numbers. Without pick lists the defaults stay:
            // numbers shown, text in black.
            m_showCharacterNumbers =
                lists->valueForSetting(QStringLiteral("SHOWCHARACTERNUMBERSONBREAKDOWN")) !=
                QLatin1String("N");
            const CorvinaColor color = lists->colorForColorKey(8);
            // A colour never set (all components 0) would print the numbers invisibly: black then.
            if (!color.isInvisible())
                m_color = QColor(int(std::clamp<qint64>(color.red(), 0, 255)),
                                 int(std::clamp<qint64>(color.green(), 0, 255)),
                                 int(std::clamp<qint64>(color.blue(), 0, 255)),
                                 int(std::clamp<qint64>(color.alpha(), 0, 255)));
        }
        m_showTimes = production->longFormShowTimes() != 0;
        // The last entry of the list counts as the newest revision. With no entry, or a null one,
        // the ID stays 0 and no scene gets a star.
        if (!production->scriptRevisions().isEmpty() && production->scriptRevisions().last())
            m_newestRevisionID = production->scriptRevisions().last()->scriptRevisionID();
    }
    // Runs without a production too: the scene list is then empty, and the plan still gets a page
    // with header and closing line.
    layOut();
}

ReportBreakdown::~ReportBreakdown()
{
    // The production needs the filled list to release the scenes, so the list is cleared
    // afterwards.
    if (production())
        production()->releaseScenes(m_scenes, false);
    m_scenes.clear();
}

std::pair<qint64, qint64> ReportBreakdown::splitMenuTag(qint64 tag)
{
    // Tag 402 gives type 4 and order 2: scenes owed, sorted by location.
    return {tag / 100, tag % 100};
}

QString ReportBreakdown::reportTitle() const
{
    switch (m_reportType) {
    case LongForm:
        return tr8("LONGFORMBREAKDOWN").toUpper();
    case ShortForm:
        return tr8("SHORTFORMBREAKDOWN").toUpper();
    case WishList:
        return tr8("WISHLIST").toUpper();
    case ScenesOwed:
        return tr8("SCENESOWED").toUpper();
    default:
        return QString();
    }
}

int ReportBreakdown::usableHeight() const
{
    const PrintInfo& i = printInfo();
    // Besides the margins, 52 + 40 + 15 + 5 = 112 points are kept off the flow. A page 792 high
    // with margins of 36 leaves 792 - 72 - 112 = 608.
    return int(i.height - i.top - i.bottom - 52 - 40 - 15 - 5);
}

// The first line takes 15 points, and the second is as high as the taller of the slug and the
// character numbers, which stand side by side. A slug measuring 30 counts as 32; beside numbers
// measuring 20, the block is 32 + 15 = 47. The script date matters just when there is no slug, and
// gives 11.25 + 15 = 26.25. The widths have to match those in placeIncludedScene, or the text
// would outgrow its block.
float ReportBreakdown::blockHeight(const QString& slug, const QString& scriptDate,
                                   const QString& characters) const
{
    const PrintInfo& i = printInfo();
    const QFont font = ReportFonts::helvetica(8);
    float second = 0;
    if (!slug.isEmpty())
        second = std::max(
            15.0f, TextMetrics::heightForWidth(slug, float((i.width - i.left - i.right - 36) / 2), font) + 2);
    else if (!scriptDate.isEmpty())
        second = 11.25f;
    if (m_showCharacterNumbers && !characters.isEmpty())
        second = std::max(
            {15.0f,
             TextMetrics::heightForWidth(characters, float((i.width - i.left - i.right - 40) / 2), font),
             second});
    return second + 15;
}

float ReportBreakdown::determineSceneHeight(Scene& scene)
{
    // Takes the slug trimmed and the numbers under the same conditions as placeIncludedScene, so
    // that the height measured is that of the text drawn.
    const QString characters = m_showCharacterNumbers && production()
                                   ? production()->characterNumbersInScene(scene.sceneID())
                                   : QString();
    return blockHeight(breakdownText(scene.slug()).trimmed(), breakdownText(scene.scriptDate()), characters);
}

QString ReportBreakdown::sceneNumberText(const Scene& scene) const
{
    const QString number = breakdownText(scene.sceneNumber());
    // A newest revision with ID 0 (none found) or 1 marks no scene.
    if (m_newestRevisionID != 0 && m_newestRevisionID != 1 && scene.scriptRevisionID() == m_newestRevisionID)
        return QLatin1Char('*') + number;
    return number;
}

QString ReportBreakdown::dayAndDateText(const Scene& scene)
{
    static const char* const days[] = {"SUNDAYABBR",   "MONDAYABBR", "TUESDAYABBR", "WEDNESDAYABBR",
                                       "THURSDAYABBR", "FRIDAYABBR", "SATURDAYABBR"};
    QString text;
    const qint64 day = scene.scriptDayOfWeek();
    // Days run from 1 for Sunday to 7 for Saturday, so day 2 reads days[1]. Other values give no
    // day line, and the date then stands alone.
    if (day >= 1 && day <= 7)
        text = tr8(days[day - 1]);
    const QString held = breakdownText(scene.scriptDate());
    if (!held.isEmpty()) {
        const QDate date = QDate::fromString(held, QStringLiteral("MM/dd/yyyy"));
        // A date that does not read as month, day and year is shown as it is held.
        const QString shown = date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : held;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += shown;
    }
    return text;
}

QStringList ReportBreakdown::departmentTexts(const Scene& scene) const
{
    // Holds four entries from the start, so callers can index it even without a production;
    // department 1 goes to index 0.
    QStringList texts(4);
    if (!production())
        return texts;
    Borrowing<SceneCharacterNote> notes(production(), &ProductionCache::releaseSceneCharacterNotes);
    production()->retainSceneCharacterNotesForSceneID(notes.records(), scene.sceneID());
    record::stableSort(notes.records(), &SceneCharacterNote::sortByCharacterNumber);
    for (const auto& note : std::as_const(notes.records())) {
        const qint64 department = note->departmentID();
        // A department outside 1 to 4 would index past the list.
        if (department < 1 || department > 4)
            continue;
        const QString items = breakdownText(note->itemsNotes());
        const QString general = breakdownText(note->generalNotes());
        // Skipped before the name is added, so that a character without any note text does not
        // leave a bare name in the report.
        if (items.isEmpty() && general.isEmpty())
            continue;
        QString& text = texts[department - 1];
        // A props note with character ID 0 belongs to no character and gets a general label in
        // place of number and name.
        if (department == SceneCharacterNote::Props && note->characterID() == 0) {
            text += QStringLiteral("General Prop Notes: ");
        } else {
            // A note whose character is gone prints its text without the number and name.
            Borrowing<Character> characters(production(), &ProductionCache::releaseCharacters);
            if (production()->retainCharacter(characters.records(), note->characterID()) &&
                characters.first())
                text += QStringLiteral("%1 - %2: ")
                            .arg(characters.first()->characterNumber())
                            .arg(breakdownText(characters.first()->characterName()));
        }
        // The comma joins the two parts: "hat" and "torn" give "hat,torn". With no general note,
        // the comma left at the end is taken off below.
        if (!items.isEmpty())
            text += items + QLatin1Char(',');
        text += general;
        // Works on all the text gathered so far, but earlier notes end in a line break, which
        // shields their ends. The break added here separates the next note; the trim after the
        // loop removes the last one.
        text = withoutEndCommas(text) + QLatin1Char('\n');
    }
    for (QString& text : texts)
        text = text.trimmed();
    return texts;
}

QString ReportBreakdown::runningTimeText(const Scene& scene) const
{
    // Scenes owed show the estimated time less the actual time, whether or not the setting for
    // times is on.
    if (m_reportType == ScenesOwed)
        return Toolkit::stringWithMinSec(qint64(scene.estimatedRunningTime() - scene.actualRunningTime()));
    if (m_showTimes)
        return Toolkit::stringWithMinSec(qint64(scene.estimatedRunningTime()));
    return QStringLiteral("0:00");
}

// ---- the flow ----------------------------------------------------------------------------------

void ReportBreakdown::startReportPage(int bodyOffset, int headerType)
{
    // The page has to exist first, because the header and m_y are both worked out from
    // currentPage().
    startPage(headerType);
    placeHeader(headerType);
    const PrintInfo& i = printInfo();
    // Pages lie below one another in one coordinate system. With a height of 792, a top margin of
    // 36 and an offset of 72, the second page (index 1) starts its flow at 36 + 792 + 72 = 900.
    m_y = int(i.top + i.height * currentPage() + bodyOffset);
    m_remaining = usableHeight();
    m_firstBlockOnPage = true;
}

void ReportBreakdown::placeHeader(int headerType)
{
    const int p = currentPage();
    const PrintInfo& i = printInfo();
    QString title = reportTitle();
    // Pages with header type 2 carry the questions, and the long form's title says so.
    if (m_reportType == LongForm && headerType == 2)
        title = QStringLiteral("%1 (%2)").arg(title, tr8("QUESTIONS"));
    placeTitleDateAndMovie(title);
    placeText(rectForRevisionTitle(p),
              m_scriptRevision ? breakdownText(m_scriptRevision->description()) : QString(), 12, false,
              Qt::AlignHCenter);
    const double y = rectForColumnHeadingsBelowRevision(p).y();
    const double L = i.left;
    // The wish list prints no scene numbers, so it gets no heading for them; placeIncludedScene
    // makes the same test.
    if (m_reportType != WishList)
        placeHeading(QRectF(L, y, 40, 12), tr8("SCENE"));
    if (headerType == 2) {
        placeHeading(QRectF(L + 40, y, 100, 12), tr8("QUESTION"));
    } else {
        placeHeading(QRectF(L + 40, y, 100, 12), tr8("LOCATION"));
        if (m_showCharacterNumbers)
            placeHeading(QRectF(L + 290, y, 90, 12), tr8("CHARACTERS"));
        placeHeading(QRectF(L + 350, y, 30, 12), tr8("D/N"));
        placeHeading(QRectF(L + 405, y, 50, 12), tr8("DATE"));
        placeHeading(QRectF(L + 450, y, 50, 12), tr8("TIME"));
        placeHeading(QRectF(L + 490, y, 50, 12), QStringLiteral("1/8s"));
        placeHeading(QRectF(L + 520, y, 50, 12), tr8("ERT"));
    }
    placeRule(QPointF(L, ruleYBelowRevision(p)), i.width - i.right, 2);
}

void ReportBreakdown::placeActTitle(const QString& act)
{
    const PrintInfo& i = printInfo();
    // Leaves m_y and m_remaining alone, as placeActTotal does; the caller accounts for the line's
    // 15 points.
    placeText(QRectF(i.left, m_y, i.width - i.right, 15), act, 8, true, Qt::AlignHCenter).tag =
        QStringLiteral("act-title:") + act;
}

void ReportBreakdown::placeActTotal(const QString& act, qint64 scenes, qint64 eighths, qint64 seconds)
{
    const PrintInfo& i = printInfo();
    QString text = QStringLiteral("%1 %2: %3     %4: %5")
                       .arg(act, tr8("SCENES").toUpper())
                       .arg(scenes)
                       .arg(tr8("TOTALPAGES"), Toolkit::stringWithPages(eighths));
    if (m_showTimes)
        text += QStringLiteral("     %1: %2")
                    .arg(tr8("TOTALPROJECTEDRUNNINGTIME"), Toolkit::stringWithMinSec(seconds));
    // Two points down its line, clear of the separator above it.
    placeText(QRectF(i.left, m_y + 2, i.width - i.right, 15), text, 8, true, Qt::AlignHCenter).tag =
        QStringLiteral("act-total:") + act;
}

void ReportBreakdown::placeSeparator()
{
    const PrintInfo& i = printInfo();
    // Callers have already moved m_y past the block, so the line falls on the last point of what
    // was just placed.
    placeRule(QPointF(i.left, m_y - 1), i.width - i.right, 1);
}

void ReportBreakdown::placeFlowing(double labelX, double labelWidth, const QString& label,
                                   const QString& text, double x, double width, int minHeight, int gap,
                                   const QString& tag, int headerType)
{
    const QFont font = ReportFonts::helvetica(8);
    // The height is cut to whole points to match the flow's counters, and raised to minHeight for
    // short texts.
    const auto heightOf = [&](const QString& part) {
        return std::max(minHeight, int(TextMetrics::heightForWidth(part, float(width), font)));
    };
    QString rest = text;
    // A text that does not fit the room left moves whole to a new page and is split only if it is
    // too tall for that one as well. With 50 points left, a text of 80 is not split; on a page of
    // 608 it leaves 528.
    if (heightOf(rest) > m_remaining)
        startReportPage(bodyInsideNotes, headerType);
    bool first = true;
    for (;;) {
        // Taller than the page: as much as fits here, the rest on the pages that follow.
        const QString part = takeFitting(rest, heightOf(rest) <= m_remaining, m_remaining, width, font);
        const int t = heightOf(part);
        // The label stands beside the first part and is not repeated on the pages that follow.
        if (first && !label.isEmpty())
            placeText(QRectF(labelX, m_y, labelWidth, 15), label, 8, true);
        // Later parts get ":more" after the tag, so a lookup by the plain tag finds where the text
        // starts.
        placeText(QRectF(x, m_y, width, t), part, 8).tag =
            first ? tag : QString(tag + QStringLiteral(":more"));
        first = false;
        m_y += t;
        m_remaining -= t;
        if (rest.isEmpty())
            break;
        // Passing the header type on keeps the column headings right when a question runs over
        // several pages.
        startReportPage(bodyInsideNotes, headerType);
    }
    // The gap may take m_remaining below 0; the next element then fails its test for room and
    // starts a page.
    m_y += gap;
    m_remaining -= gap;
}

void ReportBreakdown::placeIncludedScene(Scene& scene, int h)
{
    const PrintInfo& i = printInfo();
    const double L = i.left;
    // Both lines of the block are placed from this fixed top; m_y moves on once they are done.
    const double y = m_y;
    const double free = i.width - i.left - i.right;
    const QString day = breakdownText(scene.scriptDay());
    // The script day is bold when it differs from the block before, and on the first block placed
    // after a page starts, even if notes carried over stand above it. Omitted scenes change
    // neither of the two fields, so a scene that follows one at the top of a page is still bold.
    const bool boldDay = m_firstBlockOnPage || day != m_previousDay;
    m_firstBlockOnPage = false;
    m_previousDay = day;

    if (m_reportType != WishList)
        placeText(QRectF(L - 15, y, 45, 15), sceneNumberText(scene), 8, false, Qt::AlignRight, m_color).tag =
            sceneTag("number", scene);
    placeText(QRectF(L + 40, y, 300, 15), scene.sceneHeading(), 8, false, Qt::AlignLeft, m_color).tag =
        sceneTag("scene", scene);
    placeText(QRectF(L + 350, y, 50, h), day, 8, boldDay).tag = sceneTag("day", scene);
    placeText(QRectF(L + 390, y, 50, 30), dayAndDateText(scene), 8, false, Qt::AlignHCenter).tag =
        sceneTag("date", scene);
    placeText(QRectF(L + 450, y, 38, 15), breakdownText(scene.scriptTime()), 8, false, Qt::AlignRight);
    // Scenes owed show what is left to do: 10 eighths scripted and 4 credited print as 6 eighths.
    const qint64 eighths = m_reportType == ScenesOwed ? scene.scriptedEighths() - scene.eighthsCredited()
                                                      : scene.scriptedEighths();
    placeText(QRectF(L + 480, y, 35, 15), Toolkit::stringWithPages(eighths), 8, false, Qt::AlignRight).tag =
        sceneTag("pages", scene);
    placeText(QRectF(L + 515, y, 25, 15), runningTimeText(scene), 8, false, Qt::AlignRight).tag =
        sceneTag("time", scene);

    const QFont font = ReportFonts::helvetica(8);
    const QString slug = breakdownText(scene.slug()).trimmed();
    if (!slug.isEmpty()) {
        // Measured and drawn at the one width the block height was worked out with.
        const double width = (free - 36) / 2;
        placeText(QRectF(L + 40, y + 15, width, TextMetrics::heightForWidth(slug, float(width), font)), slug,
                  8)
            .tag = sceneTag("slug", scene);
    }
    if (m_showCharacterNumbers && production()) {
        const QString characters = production()->characterNumbersInScene(scene.sceneID());
        if (!characters.isEmpty()) {
            // The numbers fill the right half of the second line. With 540 points between the
            // margins the width is 250, and they start at L + 40 + 250 = L + 290, right under
            // their heading.
            const double width = (free - 40) / 2;
            placeText(QRectF(L + 40 + width, y + 15, width,
                             TextMetrics::heightForWidth(characters, float(width), font)),
                      characters, 8)
                .tag = sceneTag("characters", scene);
        }
    }
    // Moves by the height the caller tested for room, not by what was drawn. The notes below do
    // their own test for room and may start a page.
    m_y += h;
    m_remaining -= h;

    bool notesPrinted = false;
    if (m_reportType == LongForm) {
        // Has to stay in the order of departmentTexts, since the index d picks both the label and
        // the text.
        static const char* const departments[] = {"WARDROBE", "HAIR", "MAKEUP", "PROPS"};
        const QStringList texts = departmentTexts(scene);
        for (int d = 0; d < 4; ++d) {
            if (texts.at(d).isEmpty())
                continue;
            placeFlowing(L + 40, 200, tr8(departments[d]).toLower() + QStringLiteral(": "), texts.at(d),
                         L + 95, free - 95, 0, 0,
                         sceneTag("note", scene) + QLatin1Char(':') + QLatin1String(departments[d]), 1);
            notesPrinted = true;
        }
        const std::pair<const char*, QString> sceneNotes[] = {
            {"EXTRAS", breakdownText(scene.extrasNotes())},
            {"SET", breakdownText(scene.setNotes())},
            {"EFFECTS", breakdownText(scene.effectNotes())},
            {"TRANSITION", breakdownText(scene.transitionNotes())},
            {"TRACKING", breakdownText(scene.trackingNotes())}};
        for (const auto& [key, note] : sceneNotes) {
            const QString trimmed = note.trimmed();
            if (trimmed.isEmpty())
                continue;
            // A minimum height and a gap of 0 let the notes follow one another without space
            // between them.
            placeFlowing(L + 40, 200, tr8(key).toLower() + QStringLiteral(": "), trimmed, L + 95, free - 95,
                         0, 0, sceneTag("note", scene) + QLatin1Char(':') + QLatin1String(key), 1);
            notesPrinted = true;
        }
    } else if (m_reportType == ScenesOwed) {
        const QString owed = breakdownText(scene.oweNotes()).trimmed();
        if (!owed.isEmpty()) {
            placeFlowing(0, 0, QString(), owed, L + 40, 500, 0, 0, sceneTag("owed", scene), 1);
            notesPrinted = true;
        }
    }
    if (notesPrinted) {
        // Moves the separator, drawn one point above m_y, clear of the last line of notes.
        m_y += 2;
        m_remaining -= 2;
    }
    placeSeparator();
}

void ReportBreakdown::placeOmittedScene(const Scene& scene)
{
    const PrintInfo& i = printInfo();
    const double L = i.left;
    placeText(QRectF(L - 15, m_y, 45, 15), sceneNumberText(scene), 8, false, Qt::AlignRight, m_color).tag =
        sceneTag("number", scene);
    // A revision that is not found leaves its description and date blank; the line is printed all
    // the same.
    const auto revision =
        production() ? production()->scriptRevisionForID(scene.scriptRevisionID()) : nullptr;
    const QString text =
        QStringLiteral("%1 %2 - %3")
            .arg(tr8("OMITTEDASOF"), revision ? breakdownText(revision->description()) : QString(),
                 revision ? breakdownText(revision->revisionDate()) : QString());
    placeText(QRectF(L + 40, m_y, 300, 15), text, 8, false, Qt::AlignLeft, m_color).tag =
        sceneTag("scene", scene);
    // The same 15 points that layOut tests for before it calls this.
    m_y += 15;
    m_remaining -= 15;
    placeSeparator();
}

void ReportBreakdown::placeClosingLines(bool hasActs, const QString& act, qint64 actScenes, qint64 actEighths,
                                        qint64 actSeconds, qint64 scenes, qint64 eighths, qint64 seconds)
{
    // The wish list ends without act totals or report totals.
    if (m_reportType == WishList)
        return;
    if (hasActs) {
        // Each closing line needs 15 points; with exactly 15 left it still goes on this page.
        if (m_remaining <= 14)
            startReportPage(bodyInsideNotes, 1);
        placeActTotal(act, actScenes, actEighths, actSeconds);
        m_y += 15;
        m_remaining -= 15;
    }
    if (m_remaining <= 14)
        startReportPage(bodyInsideNotes, 1);
    QString text;
    // Scenes owed print the sums that layOut passed in. The other types take theirs from the
    // production's statistics, so those totals do not depend on the scenes listed here.
    if (m_reportType == ScenesOwed) {
        text = QStringLiteral("%1: %2     %3: %4     %5: %6")
                   .arg(tr8("TOTALSCENES").toUpper())
                   .arg(scenes)
                   .arg(tr8("TOTALPAGES"), Toolkit::stringWithPages(eighths),
                        tr8("TOTALPROJECTEDRUNNINGTIME"), Toolkit::stringWithMinSec(seconds));
    } else {
        const auto statistics = production() ? production()->statistics() : nullptr;
        text = QStringLiteral("%1: %2     %3: %4")
                   .arg(tr8("TOTALSCENES").toUpper())
                   .arg(statistics ? statistics->totalScenes() : 0)
                   .arg(tr8("TOTALPAGES"),
                        Toolkit::stringWithPages(statistics ? statistics->totalEighths() : 0));
        if (m_showTimes)
            text += QStringLiteral("     %1: %2")
                        .arg(tr8("TOTALPROJECTEDRUNNINGTIME"),
                             Toolkit::stringWithMinSec(statistics ? statistics->estimatedTime() : 0));
    }
    const PrintInfo& i = printInfo();
    // The counters are not moved on: the questions start a page of their own, and nothing else
    // follows this line.
    placeText(QRectF(i.left, m_y + 2, i.width - i.right, 15), text, 8, true, Qt::AlignHCenter).tag =
        QStringLiteral("closing");
}

void ReportBreakdown::placeQuestions()
{
    if (m_reportType != LongForm)
        return;
    // The plain pointers stay valid because m_scenes shares ownership of the scenes until the
    // report is destroyed.
    QList<std::pair<const Scene*, QString>> asked;
    for (const auto& scene : std::as_const(m_scenes)) {
        const QString questions = breakdownText(scene->questions()).trimmed();
        if (scene->includedFlag() != 0 && !questions.isEmpty())
            asked.append({scene.get(), questions});
    }
    // Leaves before a page is started, so a report without questions does not end in an empty
    // section.
    if (asked.isEmpty())
        return;
    startReportPage(bodyInsideNotes, 2);
    const PrintInfo& i = printInfo();
    // The scene number serves as the label. A question measuring 10 points is raised to 15 and
    // followed by a gap of 15, so it takes up 30.
    for (const auto& [scene, questions] : std::as_const(asked))
        placeFlowing(i.left, 45, breakdownText(scene->sceneNumber()), questions, i.left + 40,
                     i.width - i.left - i.right - 40, 15, 15, sceneTag("question", *scene), 2);
}

void ReportBreakdown::layOut()
{
    startReportPage(bodyAfterBlock, 1);
    bool hasActs = false;
    // Act lines belong to script order; in other orders the scenes of one act need not stand
    // together. A single scene with an act is enough to turn them on, and scenes without one then
    // form a group under a blank title.
    if (m_sortOrder == 1)
        for (const auto& scene : std::as_const(m_scenes))
            if (!breakdownText(scene->act()).isEmpty()) {
                hasActs = true;
                break;
            }
    QString act = m_scenes.isEmpty() ? QString() : breakdownText(m_scenes.first()->act());
    if (hasActs) {
        placeActTitle(act);
        m_y += 15;
        m_remaining -= 15;
    }
    // Running times are summed in whole seconds, each addition cut toward zero, as the closing
    // line's statistics sum them: the act totals then add up to the report's total.
    qint64 actScenes = 0, actEighths = 0, actSeconds = 0, scenes = 0, eighths = 0, seconds = 0;
    const int A = usableHeight();
    for (const auto& scene : std::as_const(m_scenes)) {
        const bool included = scene->includedFlag() != 0;
        // Cut to whole points, so 26.25 becomes 26; an omitted scene takes one line of 15.
        const int h = included ? int(determineSceneHeight(*scene)) : 15;
        scene->setSceneHeight(float(included ? h : 15));
        const QString sceneAct = breakdownText(scene->act());
        if (hasActs && sceneAct != act) {
            // Makes room for the total of the act that ends here, which is printed before the new
            // title.
            if (m_remaining <= 14)
                startReportPage(bodyAfterBlock, 1);
            placeActTotal(act, actScenes, actEighths, actSeconds);
            // Staying on the page costs 45 points before the scene: the total, a blank line and
            // the title. With 100 left, a block of 55 gives 85 > 85, which is false, and fits
            // exactly; a block of 56 starts a page. So a title is not left at the foot of a page
            // without its scene.
            if (h + 30 > m_remaining - 15) {
                startReportPage(bodyAfterBlock, 1);
                placeActTitle(sceneAct);
                m_y += 15;
                // The new page has the full height A, less the title's 15 points.
                m_remaining = A - 15;
            } else {
                m_y += 30;
                placeActTitle(sceneAct);
                m_y += 15;
                m_remaining -= 45;
            }
            // Reset after the old act's total is printed and before this scene is counted, so the
            // scene goes to the new act.
            actScenes = actEighths = actSeconds = 0;
        }
        if (included) {
            // The two lines of a block are kept together on one page; notes alone may be divided.
            if (h > m_remaining)
                startReportPage(bodyAfterBlock, 1);
            placeIncludedScene(*scene, h);
            ++actScenes;
            ++scenes;
            actEighths += scene->scriptedEighths();
            eighths += scene->scriptedEighths();
            actSeconds = queries::addSeconds(actSeconds, scene->estimatedRunningTime());
            seconds = queries::addSeconds(seconds, scene->estimatedRunningTime());
        } else {
            // Omitted scenes take up a line but enter none of the sums.
            if (15 > m_remaining)
                startReportPage(bodyAfterBlock, 1);
            placeOmittedScene(*scene);
        }
        // Set for omitted scenes too, so the closing lines get the act of the last scene listed.
        act = sceneAct;
    }
    placeClosingLines(hasActs, act, actScenes, actEighths, actSeconds, scenes, eighths, seconds);
    placeQuestions();
    // Comes last because it puts footers on the pages that exist by now and takes the page count
    // from them.
    finishPlan();
}
