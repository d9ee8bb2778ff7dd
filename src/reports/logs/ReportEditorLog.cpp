/*
 * Builds and paints the editor's log for a shoot day, for one scene or for all current scenes.
 * Each constructor fetches clips from the production, puts them in print order and ends in layOut,
 * which measures the rows, spreads them over pages and stores the result as RowLayout records.
 * drawRect then paints a page from those records and the clips they point to. The records refer to
 * m_editorLog by index, so the list must not be reordered or shortened once layOut has run. The
 * fetched clips are held until the destructor hands them back to the production.
 */
#include "reports/logs/ReportEditorLog.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "queries/CompleteClip.h"
#include "queries/ReportClipTexts.h"
#include "queries/TakeRunText.h"
#include "reports/logs/RowFlow.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"

#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace
{

// An absent field and an empty one become the same empty string, so the callers need only one test
// for both.
QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// Only an exact "Y" counts as yes; a null production or missing pick lists give false.
bool settingIsYes(Production* production, const char* key)
{
    return production && production->pickLists() &&
           production->pickLists()->valueForSetting(QString::fromLatin1(key)) == QLatin1String("Y");
}

// Serves layOut as the key for remembering descriptions; rows without a camera share the empty
// key.
QString cameraType(const CompleteClip& row)
{
    return row.camera() ? text(row.camera()->cameraTypeDescription()) : QString();
}

// layOut starts a new shot where this text changes, so neighbouring rows without a shot count as
// one group.
QString slates(const CompleteClip& row)
{
    return row.shot() ? text(row.shot()->slates()) : QString();
}

} // namespace

ReportEditorLog::ReportEditorLog(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                                 qint64 version, qint64 sortOrder, const PrintInfo& printInfo)
    : ReportView(production, printInfo), m_reportType(1)
{
    setShootDay(shootDay);
    setVersion(version);
    m_allEditorNotes = shootDay ? text(shootDay->editorNotes()) : QString();
    if (production && shootDay) {
        // The rows fetched here are given back by the destructor through releaseCompleteClips.
        production->retainCompleteClips(m_editorLog, shootDay->shootDayID(), QString(), false, 0);
        // The setups are numbered while the list holds the whole day in face-sheet order.
        // Filtering to circled rows and sorting by camera roll come after that, so neither changes
        // the number a clip prints under SU.
        production->sortClipsForFaceSheet(m_editorLog);
        clip_texts::numberSetups(m_editorLog);
        if (production->editorLogCircleOnly() != 0)
            keepCircledRows(*production, m_editorLog);
        // Order 1 sorts for the face sheet once more after the filter; any other value but 2 keeps
        // the order from the sort above.
        if (sortOrder == 2)
            record::stableSort(m_editorLog, &CompleteClip::sortByCameraRoll);
        else if (sortOrder == 1)
            production->sortClipsForFaceSheet(m_editorLog);
    }
    m_showSceneNumbers = settingIsYes(production, "SHOWSCENENUMBERSONREPORTS");
    finishBuilding();
}

ReportEditorLog::ReportEditorLog(Production* production, const std::shared_ptr<Scene>& scene,
                                 const PrintInfo& printInfo)
    : ReportView(production, printInfo), m_reportType(3)
{
    setScene(scene);
    if (production && scene) {
        production->retainCompleteClips(m_editorLog, QList<qint64>{scene->sceneID()}, QString(), 0, false);
        production->sortClipsForFaceSheet(m_editorLog);
    }
    // A scene's log always names the scenes of each shot, whatever the daily logs are set to.
    m_showSceneNumbers = true;
    m_showShootDay = settingIsYes(production, "SHOWSHOOTDAYONREPORTS");
    finishBuilding();
}

ReportEditorLog::ReportEditorLog(Production* production, const PrintInfo& printInfo)
    : ReportView(production, printInfo), m_reportType(2)
{
    if (production) {
        QList<std::shared_ptr<Scene>> scenes;
        production->retainScenesCurrent(scenes);
        record::stableSort(scenes, &Scene::sortBySortOrder);
        // Clip IDs already printed. A clip that belongs to several scenes appears once, under the
        // first of them in sort order: with clip 7 in scenes 1 and 2, scene 2's row for it goes to
        // unlisted. Rows without a clip all have the key 0, so the first of them is kept.
        QSet<qint64> listed;
        for (const auto& scene : scenes) {
            QList<std::shared_ptr<CompleteClip>> rows;
            production->retainCompleteClips(rows, QList<qint64>{scene->sceneID()}, QString(), 0, false);
            production->sortClipsForFaceSheet(rows);
            QList<std::shared_ptr<CompleteClip>> unlisted;
            for (const auto& row : rows) {
                const qint64 clipID = row->clip() ? row->clip()->clipID() : 0;
                if (listed.contains(clipID)) {
                    unlisted.append(row);
                    continue;
                }
                listed.insert(clipID);
                m_editorLog.append(row);
            }
            // The destructor releases only what is in m_editorLog, so the rows left out have to be
            // given back here.
            production->releaseCompleteClips(unlisted, false);
        }
        production->releaseScenes(scenes, false);
    }
    m_showSceneNumbers = true;
    finishBuilding();
}

ReportEditorLog::~ReportEditorLog()
{
    if (production())
        production()->releaseCompleteClips(m_editorLog, false);
    m_editorLog.clear();
}

QString ReportEditorLog::reportTitle() const
{
    switch (m_reportType) {
    case 1:
        return dailyTitle(QStringLiteral("DAILY EDITOR'S LOG"));
    case 2:
        return QStringLiteral("EDITOR'S LOG BY SCENE");
    case 3:
        return QStringLiteral("EDITOR'S LOG FOR SCENE ") +
               (scene() ? text(scene()->sceneNumber()) : QString());
    default:
        return QString();
    }
}

// The page height less both margins and 117 points for what stands above and below the rows. A
// page 792 high with margins of 36 leaves 792 - 72 - 117 = 603. Rows start 57 below the top
// margin, which keeps the other 60 points free under them.
float ReportEditorLog::tableRoom() const
{
    const PrintInfo& i = printInfo();
    return float(i.height - i.top - i.bottom - 52 - 40 - 25);
}

QString ReportEditorLog::firstRowText(const CompleteClip& row) const
{
    QString prefix;
    if (m_showSceneNumbers)
        prefix = LocalizedStrings::text("SCENE") + QLatin1String("(s): ") + row.scenes();
    if (m_showShootDay) {
        if (!prefix.isEmpty())
            prefix += QLatin1Char('\n');
        // The text brings its own line break besides the one added above, so an empty line parts
        // the scene numbers from the day. Only the one-scene log sets m_showShootDay, and that log
        // shows scene numbers too.
        prefix +=
            QLatin1String("\nShot on Day: ") + (row.shootDay() ? text(row.shootDay()->title()) : QString());
    }
    const QString description = clip_texts::description(row);
    if (!prefix.isEmpty() && !description.isEmpty())
        return prefix + QLatin1Char('\n') + description;
    return prefix + description;
}

// The height is that of the tallest wrapping cell plus 4 points, and at least 18: a description 36
// high gives 40, one 12 high gives 18. The widths and fonts used here have to match those in
// rowCells and in layOut's list of cells, or the text would wrap differently from what was
// measured.
float ReportEditorLog::determineRowHeight(CompleteClip& row, const QString& previousDescription,
                                          bool isFirstClipInShot) const
{
    const QFont font = ReportFonts::helvetica(10);
    const CameraSetting* setting = row.cameraSetting().get();
    float h = 18;
    const bool hasDescription = (setting && !text(setting->editorDescription()).isEmpty()) ||
                                (row.shot() && !text(row.shot()->description()).isEmpty()) ||
                                m_showSceneNumbers;
    if (hasDescription) {
        const QString description = clip_texts::description(row);
        // layOut reads this back after the call to decide whether the row repeats the description
        // before it.
        row.setDescriptionForReport(description);
        // A repeated description is left out of the cell and so takes no height either.
        const QString cell = isFirstClipInShot
                                 ? firstRowText(row)
                                 : (description == previousDescription ? QString() : description);
        h = std::max(18.0f, 4 + TextMetrics::heightForWidth(cell, 156, font));
    }
    if (clip_texts::hasComments(row)) {
        const QString comments =
            clip_texts::comments(row, production() ? production()->pickLists() : nullptr);
        if (!comments.isEmpty())
            h = std::max(h, 4 + TextMetrics::heightForWidth(comments, float(commentsWidth()), font));
    }
    // Measured at the reduced size lensFontSize picks, since drawRow prints the lens at that size.
    if (setting && !text(setting->lens()).isEmpty()) {
        const QString lens = text(setting->lens());
        h = std::max(h, 4 + TextMetrics::heightForWidth(lens, float(lensWidth),
                                                        ReportFonts::helvetica(lensFontSize(lens))));
    }
    return h;
}

// A word fits when wrapping it to the cell's width makes it no higher than a single "x" in the
// same font; a word that had to break would be higher. An empty lens has no words and gets 10.
// Size 5 is the fallback and is returned without being measured.
int ReportEditorLog::lensFontSize(const QString& lens)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = lens.split(blanks, Qt::SkipEmptyParts);
    for (int size = 10; size > 5; --size) {
        const QFont font = ReportFonts::helvetica(size);
        const float line = TextMetrics::heightForWidth(QStringLiteral("x"), float(lensWidth), font);
        if (std::all_of(words.begin(), words.end(), [&](const QString& word) {
                return TextMetrics::heightForWidth(word, float(lensWidth), font) <= line;
            }))
            return size;
    }
    return 5;
}

QString ReportEditorLog::rollLabel(const CompleteClip& row) const
{
    if (!row.cameraRoll())
        return QString();
    const QString number = text(row.cameraRoll()->rollNumber());
    bool plain = false;
    const qint64 value = number.toLongLong(&plain);
    // Only a roll number that survives the trip through an integer unchanged gets the camera type
    // in front. "12" does, while "012" comes back as "12" and "A12" does not parse, so both are
    // returned as they stand.
    if (!plain || QString::number(value) != number || !production() || !production()->pickLists())
        return number;
    return production()->pickLists()->cameraTypeDescriptionForCameraType(row.cameraRoll()->cameraTypeID()) +
           QLatin1Char('-') + number;
}

void ReportEditorLog::finishBuilding()
{
    layOut();
}

// Walks the rows once from top to bottom. y is the next row's top in view coordinates, where the
// pages lie one under the other, and left is the room still free on the current page; the two have
// to be moved together.
void ReportEditorLog::layOut()
{
    const PrintInfo& info = printInfo();
    const float room = tableRoom();
    // Take texts and roll marks are worked out over the whole list and read by row index below, so
    // the list must already have its final order.
    const QStringList takeTexts = takeNumbersWithRuns(m_editorLog);
    const QList<RollMarks> marks = firstRowsOfRolls(m_editorLog);
    const QFont font = ReportFonts::helvetica(10);
    const double rowWidth = info.width - info.left - info.right;

    qint64 pages = 1;
    float y = float(info.top + 57);
    float left = room;
    // The old page count is the zero-based index of the new page. Going from page 1 to 2 on paper
    // 792 high with a top margin of 36 gives n = 1 and y = 792 + 36 + 57 = 885. nextLayout is the
    // index the next stored layout will have, which makes it the first one of the new page.
    const auto newPage = [&](qsizetype nextLayout) {
        const qint64 n = pages++;
        y = float(double(n) * info.height + info.top + 57);
        left = room;
        m_pageRows.push_back({nextLayout, 0});
    };
    QString previousSlates;
    QString previousRoll;
    QString previousSound;
    // The last description for each camera type within the current shot. With cameras A and B
    // taking turns, A "wide", B "close", A "wide" leaves the third cell empty, because A is
    // compared with A and not with the row just above.
    QHash<QString, QString> lastDescription;
    m_layouts.clear();
    m_layouts.reserve(m_editorLog.size());
    // One page exists from the start, so a log without rows still has a page to paint.
    m_pageRows.assign(1, {0, 0});
    for (qsizetype i = 0; i < m_editorLog.size(); ++i) {
        CompleteClip& row = *m_editorLog.at(i);
        bool first = slates(row) != previousSlates;
        if (first)
            lastDescription.clear();
        QString previous = lastDescription.value(cameraType(row));
        float h = determineRowHeight(row, previous, first);
        // A row that does not fit what is left starts the next page; one taller than a whole page
        // starts on a page without rows where it is, and goes on over the next.
        if (h > left && !(h > room && left == room)) {
            // With 603 points of room and 40 left, a row of 58 moves on to a new page. One of 700
            // moves on too if rows stand above it, but stays if the page is still empty.
            newPage(qsizetype(m_layouts.size()));
            // The first row of a page is treated as a shot's first row, so slate, rolls and
            // description are printed again there. That can make the description cell longer,
            // which is why the height has to be measured anew.
            lastDescription.clear();
            previous.clear();
            first = true;
            h = determineRowHeight(row, previous, true);
        }
        RowLayout layout;
        layout.row = i;
        layout.page = int(pages - 1);
        // Only the stored rectangle is cut to whole points; y and left go on with the exact
        // values, so the rounding does not add up down the page. A row at 100.6 with height 30.7
        // is stored as 100 and 30, and the next starts at 131.3, stored as 131.
        layout.rect = QRectF(std::trunc(info.left), std::trunc(y), rowWidth, std::trunc(h));
        layout.startsShot = first;
        // Valid only after determineRowHeight has run for this row, because that call fills it.
        const QString description = row.descriptionForReport();
        if (first)
            layout.description = firstRowText(row);
        else if (description != previous)
            layout.description = description;
        layout.comments = clip_texts::comments(row, production() ? production()->pickLists() : nullptr);
        layout.lens = row.cameraSetting() ? text(row.cameraSetting()->lens()) : QString();
        layout.lensSize = lensFontSize(layout.lens);
        layout.takeText = takeTexts.at(i);
        layout.vfx = row.cameraSetting() && row.cameraSetting()->vfxFlag() == 1;
        const QString roll = row.cameraRoll() ? text(row.cameraRoll()->rollNumber()) : QString();
        const QString sound = row.clip() ? text(row.clip()->soundRoll()) : QString();
        // Forgetting the rolls makes a shot's first row print them even when they are the same as
        // in the row above.
        if (first) {
            previousRoll.clear();
            previousSound.clear();
        }
        // Within a shot a roll number is printed where it changes: rolls 12, 12, 13 print 12,
        // nothing, 13. The sound roll follows the same rule.
        layout.showCameraRoll = row.cameraRoll() && (previousRoll.isEmpty() || previousRoll != roll);
        layout.cameraRollOval = marks.at(i).cameraRoll;
        layout.showSoundRoll = !sound.isEmpty() && (previousSound.isEmpty() || previousSound != sound);
        layout.soundRollOval = marks.at(i).soundRoll;
        // The row itself keeps the unrounded rectangle with its full height, also when it is
        // printed in several pieces.
        row.setReportRect(QRectF(info.left, y, rowWidth, h));

        if (h > room) {
            // Taller than a page: the first piece fills this page, the rest goes on page by page.
            QList<row_flow::Cell> cells{
                {layout.description, 156, font},
                {layout.comments, float(commentsWidth()), font},
                {layout.lens, float(lensWidth), ReportFonts::helvetica(layout.lensSize)}};
            RowLayout piece = layout;
            // A row higher than the room always starts on a page without rows, so left is the
            // whole room here.
            float pieceHeight = left;
            for (;;) {
                // Takes from the cells the text that fits and leaves the remainder in them for the
                // next round. The 4 points are the same padding determineRowHeight adds.
                const QStringList parts = row_flow::takeWhatFits(cells, pieceHeight - 4);
                piece.description = parts.at(0);
                piece.comments = parts.at(1);
                piece.lens = parts.at(2);
                piece.rect.setHeight(std::trunc(pieceHeight));
                // Has to follow the setting of the height, since the marks are placed in cells as
                // high as the piece.
                placeMarks(row, piece);
                m_layouts.push_back(piece);
                ++m_pageRows.back().second;
                left -= pieceHeight;
                y += pieceHeight;
                if (!row_flow::anyLeft(cells))
                    break;
                newPage(qsizetype(m_layouts.size()));
                // A continuation is as high as its remaining text needs, within 18 and the room of
                // a page: 30 points of text make a piece of 34, and 900 points fill the page and
                // leave more for another.
                pieceHeight = std::min(room, std::max(18.0f, 4 + row_flow::heightOf(cells)));
                // Starting from a fresh record drops the roll flags and marks of the first piece.
                // startsShot returns to its default of true, so the continuation gets the black
                // top line and the slate.
                piece = RowLayout();
                piece.row = i;
                piece.continued = true;
                piece.page = int(pages - 1);
                piece.rect = QRectF(std::trunc(info.left), std::trunc(y), rowWidth, 0);
                piece.takeText = layout.takeText;
                piece.vfx = layout.vfx;
                piece.lensSize = layout.lensSize;
            }
            // The next row no longer counts as repeating this one and prints its description in
            // full, even if the text is equal.
            lastDescription.clear();
        } else {
            placeMarks(row, layout);
            m_layouts.push_back(layout);
            ++m_pageRows.back().second;
            // Stored even when the cell was left empty as a repeat, so a third equal row is still
            // recognised.
            lastDescription.insert(cameraType(row), description);
            left -= h;
            y += h;
        }
        previousSlates = slates(row);
        previousRoll = roll;
        previousSound = sound;
    }
    // The notes follow the last page of rows, so they can be laid out only when the number of
    // those pages is final.
    m_notes.layOut(m_allEditorNotes, pages, 54, info);
    setPageCount(pages + m_notes.parts().size());
}

QList<ReportEditorLog::Heading> ReportEditorLog::headings(int p) const
{
    struct Column {
        const char* text;
        double offset;
        double width;
        bool centred;
    };
    // Offsets from the left edge of the heading band. They are separate from the numbers in
    // columnLines, rowCells and placeMarks, so moving a column means changing all of them.
    static const Column columns[] = {
        {"Slate", 0, 45, false},  {"Take #", 44, 40, true},      {"Description", 87, 170, false},
        {"CR", 245, 37, true},    {"SR", 282, 30, true},         {"Time", 310, 30, true},
        {"Lens", 338, 35, false}, {"Comments", 361, 142, false},
    };
    const QRectF band = rectForColumnHeadings(p);
    QList<Heading> result;
    for (const Column& column : columns)
        result.append({QString::fromLatin1(column.text),
                       QRectF(band.x() + column.offset, band.y(), column.width, band.height()),
                       column.centred});
    if (shootDay())
        result.append({QStringLiteral("SU"), QRectF(band.x() + 515, band.y(), 20, band.height()), false});
    return result;
}

// Pages of notes have no table, so they get a rule in place of the column headings.
void ReportEditorLog::addHeaderForPage(QPainter& painter, int p, const QRectF& r,
                                       bool includeColumnHeaders) const
{
    addHeaderPieces(painter, p, r, bool(shootDay()));
    if (!includeColumnHeaders) {
        addRule(painter, p, r);
        return;
    }
    if (!rectForColumnHeadings(p).intersects(r))
        return;
    for (const Heading& heading : headings(p))
        drawHeading(painter, heading.text, heading.rect, heading.centred);
}

QList<double> ReportEditorLog::columnLines() const
{
    const double L = printInfo().left;
    QList<double> lines;
    for (const double x : {40, 86, 246, 283, 313, 338, 358})
        lines.append(L + x);
    if (shootDay())
        lines.append(L + 512);
    lines.append(rightBorder());
    return lines;
}

// A row that starts a shot gets a black line across the whole table. Later rows of the shot get a
// light one that starts right of the slate column, which leaves that column open and holds the
// shot together as one block.
void ReportEditorLog::drawRowBoxes(QPainter& painter, double y, double h, bool startAtTake) const
{
    const double L = printInfo().left;
    const double right = rightBorder();
    if (startAtTake)
        strokeLine(painter, QPointF(L + 45, y), QPointF(right, y), lightGray());
    else
        strokeLine(painter, QPointF(L, y), QPointF(right, y), Qt::black);
    strokeLine(painter, QPointF(right, y + h), QPointF(L + 40, y + h), lightGray());
    // The dividers, the right border last.
    for (const double x : columnLines())
        strokeLine(painter, QPointF(x, y), QPointF(x, y + h), lightGray());
}

// The texts start 2 points below the row's top. Description, lens and comments get the full row
// height because they wrap; the other cells hold a single line.
ReportEditorLog::RowCells ReportEditorLog::rowCells(const RowLayout& layout) const
{
    const double L = printInfo().left;
    const double y = layout.rect.y() + 2;
    const double h = layout.rect.height();
    RowCells cells;
    cells.slate = QRectF(L, y, 40, 15);
    cells.take = QRectF(L + 40, y, 46, 15);
    cells.description = QRectF(L + 88, y, 156, h);
    cells.cameraRoll = QRectF(L + 247, y, 35, 15);
    cells.soundRoll = QRectF(L + 284, y, 28, 15);
    cells.time = QRectF(L + 314, y, 21, 15);
    cells.lens = QRectF(L + 340, y, lensWidth, h);
    cells.comments = QRectF(L + 360, y, commentsWidth(), h);
    if (shootDay())
        cells.setup = QRectF(L + 513, y, 16, 15);
    return cells;
}

// Fixes the marks once during layout so that drawRow strokes the stored rectangles. A status other
// than "Circle" or "Hold" leaves statusMark empty, and a roll gets a mark only if firstRowsOfRolls
// flagged the row.
void ReportEditorLog::placeMarks(const CompleteClip& row, RowLayout& layout) const
{
    if (layout.continued)
        return;
    const double L = printInfo().left;
    const double y = layout.rect.y();
    const double h = layout.rect.height();
    // Each mark in the cell between the grid lines around it.
    const auto cell = [&](double from, double to) { return QRectF(L + from, y, to - from, h); };
    const QString status = row.clip() ? text(row.clip()->clipStatus()) : QString();
    if (status == QLatin1String("Circle")) {
        layout.statusMark = markInCell(QRectF(L + 40, y + 2, 46, 14), cell(40, 86));
    } else if (status == QLatin1String("Hold")) {
        layout.statusMark = markInCell(QRectF(L + 42, y + 2, 42, 14), cell(40, 86));
        layout.statusIsBox = true;
    }
    if (row.cameraRoll() && layout.cameraRollOval)
        layout.cameraRollMark = markInCell(QRectF(L + 247, y + 1, 35, 16), cell(246, 283));
    const QString sound = row.clip() ? text(row.clip()->soundRoll()) : QString();
    if (!sound.isEmpty() && layout.soundRollOval)
        layout.soundRollMark = markInCell(QRectF(L + 284, y + 1, 28, 16), cell(283, 313));
}

void ReportEditorLog::drawRow(QPainter& painter, const CompleteClip& row, const RowLayout& layout) const
{
    const double L = printInfo().left;
    const double y = layout.rect.y();
    const RowCells cells = rowCells(layout);
    drawRowBoxes(painter, y, layout.rect.height(), !layout.startsShot);
    if (layout.startsShot)
        drawText(painter, slates(row), cells.slate, shrinkFontSize(slates(row), 39));
    // The take sits in the middle of its circle or box, drawn or not.
    const QRectF takeMark =
        layout.statusMark.isEmpty()
            ? markInCell(QRectF(L + 40, y + 2, 46, 14), QRectF(L + 40, y, 46, layout.rect.height()))
            : layout.statusMark;
    const MarkShape takeShape = layout.statusMark.isEmpty() ? MarkShape::None
                                : layout.statusIsBox        ? MarkShape::Box
                                                            : MarkShape::Oval;
    // The asterisk is explained by the footnote drawRect prints under the rows.
    drawInMark(painter, layout.vfx ? layout.takeText + QLatin1Char('*') : layout.takeText, takeMark, 10,
               takeShape);
    if (layout.statusIsBox)
        strokeRect(painter, layout.statusMark, lightGray());
    else
        strokeOval(painter, layout.statusMark, lightGray());
    drawText(painter, layout.description, cells.description, 10);
    if (!layout.lens.isEmpty())
        TextMetrics::drawInRect(painter, layout.lens, cells.lens, ReportFonts::helvetica(layout.lensSize));
    drawText(painter, layout.comments, cells.comments, 10);
    if (layout.continued)
        return;

    const QRectF rollBox(L + 247, y + 1, 35, 16);
    if (row.cameraRoll()) {
        // The number is printed alone, but its font size is chosen as if the longer label with the
        // camera type had to fit 41 points.
        if (layout.showCameraRoll)
            drawInMark(painter, text(row.cameraRoll()->rollNumber()),
                       layout.cameraRollMark.isEmpty() ? rollBox : layout.cameraRollMark,
                       shrinkFontSize(rollLabel(row), 41),
                       layout.cameraRollMark.isEmpty() ? MarkShape::None : MarkShape::Oval);
        strokeOval(painter, layout.cameraRollMark, Qt::black);
    } else {
        // A missing camera roll is expected for a wild track and prints "n/a"; for any other row
        // it prints "?".
        drawInMark(painter, clip_texts::isWildTrack(row) ? QStringLiteral("n/a") : QStringLiteral("?"),
                   rollBox, 10, MarkShape::None);
    }
    const QRectF soundBox(L + 284, y + 1, 28, 16);
    const QString sound = row.clip() ? text(row.clip()->soundRoll()) : QString();
    if (!sound.isEmpty()) {
        if (layout.showSoundRoll)
            drawInMark(painter, sound, layout.soundRollMark.isEmpty() ? soundBox : layout.soundRollMark,
                       shrinkFontSize(sound, 34),
                       layout.soundRollMark.isEmpty() ? MarkShape::None : MarkShape::Oval);
        strokeOval(painter, layout.soundRollMark, Qt::black);
    } else {
        drawInMark(painter, QStringLiteral("?"), soundBox, 10, MarkShape::None);
    }
    const QString status = row.clip() ? text(row.clip()->clipStatus()) : QString();
    // An ignored clip shows "Cut" where the others show their running time.
    if (status == QLatin1String("Ignore"))
        drawText(painter, QStringLiteral("Cut"), cells.time, 10, Qt::AlignHCenter);
    else if (row.clip())
        drawText(painter, Toolkit::stringWithMinSec(qint64(row.clip()->recordedTime())), cells.time, 10,
                 Qt::AlignRight);
    // Only the daily constructor numbers setups, so the other two logs have no such column.
    if (shootDay())
        drawText(painter, QString::number(row.setupNumber()), cells.setup, 10, Qt::AlignRight);
}

void ReportEditorLog::drawRect(QPainter& painter, const QRectF& rect)
{
    const int p = pageIndexForRect(rect);
    const bool notesPage = m_notes.isNotesPage(p);
    addHeaderForPage(painter, p, rect, !notesPage);
    if (!notesPage) {
        // The callback receives an index into m_layouts, and the layout's row then leads to the
        // clip. The two indexes drift apart once a row is split, because its pieces are separate
        // layouts of one clip.
        const std::optional<double> vfxBottom =
            drawPageRows(m_layouts, m_pageRows, p, rect, [&](qsizetype i) {
                const RowLayout& layout = m_layouts.at(size_t(i));
                drawRow(painter, *m_editorLog.at(layout.row), layout);
            });
        // The footnote appears only when drawPageRows returns a position for it.
        if (vfxBottom)
            drawText(painter, QStringLiteral("* - VFX shot"),
                     QRectF(printInfo().left + 42, *vfxBottom, 100, 12), 10);
    }
    m_notes.draw(painter, p, rect);
    addFooter(painter, p, rect);
}
