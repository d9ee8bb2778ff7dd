/*
 * Builds and draws two reports from one row layout: the facing page of a script page and the
 * detailed log of a shoot day. Each constructor reads the settings, chooses the clip rows and
 * scenes, holds the photos and lays everything out into pages once; drawing then reads those pages
 * without measuring the rows' heights again. Rows, photos and takes are linked by index into the
 * held lists, so these lists must not be reordered after layout. The destructor hands the held
 * records back to the store.
 */
#include "reports/scriptpages/ReportFacingPage.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "queries/CompleteClip.h"
#include "queries/ReadBatch.h"
#include "queries/ReportClipTexts.h"
#include "queries/TakeRunText.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace facingpage
{

// An absent value and an empty one come out alike, so the tests below need only ask for an empty
// text.
QString textOf(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// Any value but exactly "Y" counts as no, as does a missing production or missing pick lists.
bool settingIsYes(Production* production, const char* key)
{
    return production && production->pickLists() &&
           production->pickLists()->valueForSetting(QString::fromLatin1(key)) == QLatin1String("Y");
}

// Rows without a shot give 0 and so are grouped together as one shot wherever rows are keyed by
// this number.
qint64 shotIDOf(const CompleteClip& row)
{
    return row.shot() ? row.shot()->shotID() : 0;
}

qint64 cameraIDOf(const CompleteClip& row)
{
    return row.camera() ? row.camera()->cameraID() : 0;
}

qint64 cameraTypeIDOf(const CompleteClip& row)
{
    return row.camera() ? row.camera()->cameraTypeID() : 0;
}

QString cameraTypeOf(const CompleteClip& row)
{
    return row.camera() ? textOf(row.camera()->cameraTypeDescription()) : QString();
}

QString slatesOf(const CompleteClip& row)
{
    return row.shot() ? textOf(row.shot()->slates()) : QString();
}

// Null entries in the list are passed over. A shot can belong to several scenes, so the same row
// may answer yes for more than one.
bool hasScene(const CompleteClip& row, qint64 sceneID)
{
    return std::any_of(row.shotScenes().cbegin(), row.shotScenes().cend(), [sceneID](const auto& shotScene) {
        return shotScene && shotScene->sceneID() == sceneID;
    });
}

// The measured height of a cell's text in Helvetica 10, plus 4; nothing for an empty text.
float cellHeight(const QString& text, float width)
{
    return text.isEmpty() ? 0.0f : 4 + TextMetrics::heightForWidth(text, width, ReportFonts::helvetica(10));
}

// The height of one row of photos with its captions. The estimate, the layout and the drawing's
// overlap test use the same value and have to stay in step.
constexpr double photoRow = 106;
// The widths texts are measured at. drawRow writes the same 176, 111 and 68 as plain numbers, so a
// change here needs one there, or texts will wrap to another height than their row was given.
constexpr float descriptionWidth = 176;
constexpr float commentsWidth = 111;
constexpr float cameraInfoWidth = 68;
// The smallest size a roll number is shrunk to before it is handed to its mark.
constexpr int smallestRollFit = 5;

} // namespace facingpage

using namespace facingpage;

// The order of the steps matters: the choice of rows reads the settings, the photos are looked up
// for the chosen rows, and the layout needs both. shotsIncluded is read and added to, so passing
// the same set for the next script page keeps shots from being listed twice.
ReportFacingPage::ReportFacingPage(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                                   const QString& scriptPage, qint64 sceneID, ShotsIncluded& shotsIncluded,
                                   qint64 version, const PrintInfo& printInfo)
    : ReportView(production, printInfo), m_scriptPage(scriptPage)
{
    setShootDay(shootDay);
    setVersion(version);
    readSettings();
    m_todaysShotsOnly = settingIsYes(production, "DAILYSHOTSONLYONFACINGPAGES");
    m_oneSlatePerPage = settingIsYes(production, "ONESLATEPERPAGEONFACINGPAGES");
    m_keepSlatesTogether = settingIsYes(production, "KEEPSLATESTOGETHER");
    m_showShootDay = settingIsYes(production, "SHOWSHOOTDAYONREPORTS");
    // The many small reads of the choice are one read of the file.
    const ReadBatch batch(production ? production->database() : nullptr);
    if (production)
        choosePageRows(shootDay, sceneID, shotsIncluded);
    // Lets a caller tell a page with nothing to list, for which the layout makes no pages at all.
    m_anyFacingPageItems = !m_items.isEmpty();
    holdPhotos();
    layOut();
}

// Builds the log of one day. Without a production or a shoot day no rows are chosen, and the
// layout then makes a single empty page.
ReportFacingPage::ReportFacingPage(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                                   qint64 version, qint64 sortOrder, const PrintInfo& printInfo)
    : ReportView(production, printInfo), m_detailedEditorLog(true)
{
    Q_UNUSED(sortOrder)
    setShootDay(shootDay);
    setVersion(version);
    readSettings();
    // Stays open to the end of the constructor, so it covers the photo reads as well as the choice
    // of rows.
    const ReadBatch batch(production ? production->database() : nullptr);
    if (production && shootDay)
        chooseDayRows(shootDay);
    holdPhotos();
    layOut();
}

ReportFacingPage::~ReportFacingPage()
{
    // Everything retained while choosing rows and holding photos is given back here. Without a
    // production there is no store to give it to, and the lists are just emptied.
    if (Production* store = production()) {
        store->releaseCompleteClips(m_items, false);
        store->releaseScenes(m_scenes, false);
        store->releaseTakePhotos(m_photos, false);
    }
    m_items.clear();
    m_scenes.clear();
    m_photos.clear();
}

// Runs before any rows are chosen, in both constructors. The cut text is set ahead of the early
// return, so it is there even without a production.
void ReportFacingPage::readSettings()
{
    Production* store = production();
    m_showSceneNumbers = settingIsYes(store, "SHOWSCENENUMBERSONREPORTS");
    m_includePhotos = store && store->includeRepresentativePhotos() == 1;
    m_cutText = LocalizedStrings::text("CUT");
    if (!store)
        return;
    m_productionTitle = textOf(store->movieTitle());
    const auto& revisions = store->scriptRevisions();
    // The last script revision's description is added to the title after a dash, even when that
    // description is empty.
    if (!revisions.isEmpty() && revisions.last())
        m_productionTitle += QStringLiteral(" - ") + textOf(revisions.last()->description());
}

void ReportFacingPage::choosePageRows(const std::shared_ptr<ShootDay>& shootDay, qint64 sceneID,
                                      ShotsIncluded& shotsIncluded)
{
    // The production is used without a test; the constructor calls this only when there is one.
    Production& store = *production();
    // The candidate scenes: the day's, the one scene asked for, or every current scene; only those
    // with script text on this page stay.
    QList<std::shared_ptr<Scene>> candidates;
    // The shoot day wins over the scene: sceneID counts only when no day is given.
    if (shootDay)
        store.retainScenes(candidates, shootDay->shootDayID());
    else if (sceneID >= 1)
        store.retainScene(candidates, sceneID);
    else
        store.retainScenes(candidates, qint64(0));
    record::stableSort(candidates, &Scene::sortBySortOrder);
    // m_scenes holds every scene with text on this script page and stays whole for the layout. The
    // candidates kept below serve only to choose the rows.
    store.retainScenes(m_scenes, QStringList{m_scriptPage});
    record::stableSort(m_scenes, &Scene::sortBySortOrder);
    QList<std::shared_ptr<Scene>> kept;
    QList<std::shared_ptr<Scene>> dropped;
    for (const auto& scene : std::as_const(candidates)) {
        const bool onPage = scene && std::any_of(m_scenes.cbegin(), m_scenes.cend(), [&](const auto& s) {
                                return s && s->sceneID() == scene->sceneID();
                            });
        (onPage ? kept : dropped).append(scene);
    }
    // Each retained scene is released once: the dropped ones here, the kept ones after the rows
    // are chosen.
    store.releaseScenes(dropped, false);
    dropped.clear();

    QList<std::shared_ptr<CompleteClip>> rows;
    // With no scene kept nothing is read, and the page ends up without rows.
    if (!kept.isEmpty())
        store.retainCompleteClips(rows, kept, QString(), false);
    // Needs both the setting and a day; without a day the rows of all days stay.
    if (m_todaysShotsOnly && shootDay) {
        QList<std::shared_ptr<CompleteClip>> otherDays;
        QList<std::shared_ptr<CompleteClip>> today;
        for (const auto& row : std::as_const(rows)) {
            const bool ofToday = row->shootDay() && row->shootDay()->shootDayID() == shootDay->shootDayID();
            (ofToday ? today : otherDays).append(row);
        }
        store.releaseCompleteClips(otherDays, false);
        rows = today;
    }
    // The order made here is the printed order: m_items takes the rows in this sequence and the
    // layout follows it.
    store.sortClipsForFaceSheet(rows);

    // A row is listed here when its camera's first camera line begins on this script page, or when
    // the camera has no line (or an empty one); a shot and camera type listed earlier in the run is
    // not listed again.
    QHash<std::pair<qint64, qint64>, QList<const CompleteClip*>> rowsOfShotAndCamera;
    // Groups a shot's rows by camera so that they can be marked together. The plain pointers are
    // good while rows holds the clips, which it does to the end of this method.
    for (const auto& row : std::as_const(rows))
        rowsOfShotAndCamera[{shotIDOf(*row), cameraIDOf(*row)}].append(row.get());
    QSet<const CompleteClip*> marked;
    for (const auto& scene : std::as_const(kept)) {
        QList<std::shared_ptr<ScriptPart>> parts;
        store.retainScriptParts(parts, scene->sceneID());
        QSet<qint64> partsOnPage;
        for (const auto& part : std::as_const(parts))
            if (part && textOf(part->pageNumber()) == m_scriptPage)
                partsOnPage.insert(part->scriptPartID());
        for (const auto& row : std::as_const(rows)) {
            // Earlier pages are checked by camera type, while the grouping above goes by the
            // camera itself. A row marked through another of its group is skipped without reading
            // its camera lines again.
            if (marked.contains(row.get()) || shotsIncluded.contains({shotIDOf(*row), cameraTypeIDOf(*row)}))
                continue;
            QList<std::shared_ptr<CameraLine>> lines;
            store.retainCameraLines(lines, cameraIDOf(*row));
            // A camera with no usable line has no place in the script, so its rows are accepted
            // with the first kept scene that tests them.
            bool mark = lines.isEmpty() || !lines.first() || lines.first()->cameraLineParts().isEmpty();
            if (!mark) {
                const auto& first = lines.first()->cameraLineParts().first();
                // Only the start of the first line's first part counts. A line that begins on page
                // 12 and runs on to page 13 lists its shot on page 12.
                mark = first && partsOnPage.contains(first->scriptPartIDStart());
            }
            store.releaseCameraLines(lines, false);
            if (!mark)
                continue;
            // One match marks all the rows of this shot and camera, so its takes are never split
            // between facing pages.
            for (const CompleteClip* other :
                 std::as_const(rowsOfShotAndCamera[{shotIDOf(*row), cameraIDOf(*row)}]))
                marked.insert(other);
        }
        store.releaseScriptParts(parts, false);
    }
    store.releaseScenes(kept, false);

    QList<std::shared_ptr<CompleteClip>> unmarked;
    // Going through rows once more, not through the marked set, keeps the sorted order; a set has
    // none.
    for (const auto& row : std::as_const(rows))
        (marked.contains(row.get()) ? m_items : unmarked).append(row);
    store.releaseCompleteClips(unmarked, false);
    // Recorded only after the whole page is chosen. Two cameras of the same type on one shot can
    // therefore both be listed here, where adding them earlier would have shut out the second.
    for (const auto& row : std::as_const(m_items))
        shotsIncluded.insert({shotIDOf(*row), cameraTypeIDOf(*row)});
}

// Takes all clips of the day and all current scenes. The layout places rows scene by scene, so a
// clip whose shot has none of these scenes gets no row.
void ReportFacingPage::chooseDayRows(const std::shared_ptr<ShootDay>& shootDay)
{
    Production& store = *production();
    store.retainScenesCurrent(m_scenes);
    store.retainCompleteClips(m_items, shootDay->shootDayID(), QString(), false, 0);
    store.sortClipsForFaceSheet(m_items);
    // With this setting on, only takes with the exact status "Circle" stay; a row without a clip
    // is dropped. Filtering after the sort keeps the order.
    if (store.editorLogCircleOnly() != 0) {
        QList<std::shared_ptr<CompleteClip>> kept;
        QList<std::shared_ptr<CompleteClip>> dropped;
        for (const auto& row : std::as_const(m_items)) {
            const bool circled = row->clip() && textOf(row->clip()->clipStatus()) == QLatin1String("Circle");
            (circled ? kept : dropped).append(row);
        }
        store.releaseCompleteClips(dropped, false);
        m_items = kept;
    }
}

// Collects the photos once for each shot, however many rows the shot has. m_photosOfShot stores
// indices into m_photos, and m_photoCaptions runs parallel to it, so the two lists must grow
// together.
void ReportFacingPage::holdPhotos()
{
    Production* store = production();
    if (!store || !m_includePhotos)
        return;
    QSet<qint64> shots;
    for (const auto& row : std::as_const(m_items)) {
        const qint64 shotID = shotIDOf(*row);
        if (shots.contains(shotID))
            continue;
        shots.insert(shotID);
        // The photos of each of the shot's takes: a walk by take reads only that take's photos,
        // where one by shot would look at every photo cached so far.
        QList<std::shared_ptr<Take>> takes;
        store->retainTakes(takes, shotID);
        // Photos follow the take numbers, since the layout fills its cells in the order found
        // here.
        record::stableSort(takes, &Take::sortByTakeNumber);
        QList<qsizetype>& ofShot = m_photosOfShot[shotID];
        for (const auto& take : std::as_const(takes)) {
            QList<std::shared_ptr<TakePhoto>> photos;
            store->retainTakePhotosForTakeID(photos, take->takeID());
            for (const auto& photo : std::as_const(photos)) {
                // The size before the append is the index the photo is about to get.
                ofShot.append(m_photos.size());
                m_photos.append(photo);
                m_photoCaptions.append(slatesOf(*row) + QStringLiteral(" - ") + take->displayTakeNumber());
            }
        }
        // The takes were needed for their photos and captions only; the photos stay held until the
        // destructor.
        store->releaseTakes(takes, false);
    }
}

// The height left for rows and photos. A page 792 high with margins of 18 gives 792 - 36 - 97 =
// 659. The layout starts 57 below the top margin, so the rows end 40 above the bottom margin,
// clear of the footer.
double ReportFacingPage::usableHeight() const
{
    const PrintInfo& i = printInfo();
    return std::trunc(i.height - i.top - i.bottom - 52 - 40 - 5);
}

QString ReportFacingPage::reportTitle() const
{
    if (m_detailedEditorLog)
        return QStringLiteral("DETAILED EDITOR'S LOG");
    return version() >= 1 ? QStringLiteral("SCRIPT FACING PAGE (REVISED)")
                          : QStringLiteral("SCRIPT FACING PAGE");
}

QString ReportFacingPage::productionTitle() const
{
    return m_productionTitle;
}

// A wild track takes the shot's description, any other row that of its camera setting. Trimming
// keeps stray blanks from making two equal descriptions look different when they are compared.
QString ReportFacingPage::descriptionOf(const CompleteClip& row)
{
    QString description;
    if (clip_texts::isWildTrack(row))
        description = row.shot() ? textOf(row.shot()->description()) : QString();
    else
        description = row.cameraSetting() ? textOf(row.cameraSetting()->shotDescription()) : QString();
    return description.trimmed();
}

// Gives up to two lines, the scenes and then the shoot day, put above the description of a shot's
// first row. The log leaves out the day, which its header already shows.
QString ReportFacingPage::prefixOf(const CompleteClip& row) const
{
    QString prefix;
    if (m_showSceneNumbers)
        prefix = LocalizedStrings::text("SCENE") + QStringLiteral("(s): ") + row.scenes();
    if (m_showShootDay && !m_detailedEditorLog) {
        if (!prefix.isEmpty())
            prefix += u'\n';
        prefix +=
            QStringLiteral("Shot on Day: ") + (row.shootDay() ? textOf(row.shootDay()->title()) : QString());
    }
    return prefix;
}

// The test comes first so that a row without comments gives an empty text, which adds nothing to
// the row's height.
QString ReportFacingPage::commentsOf(const CompleteClip& row) const
{
    if (!clip_texts::hasComments(row))
        return QString();
    return clip_texts::comments(row, production() ? production()->pickLists() : nullptr).trimmed();
}

// Writes one "label: value" line for each value that is there and skips empty ones, so a row with
// just a lens gives a single line. The finished text is also what the repeat test compares.
QString ReportFacingPage::cameraInfoOf(const CompleteClip& row) const
{
    QStringList lines;
    const auto add = [&lines](const char* key, const QString& value) {
        if (!value.isEmpty())
            lines << LocalizedStrings::text(key) + QStringLiteral(": ") + value;
    };
    add("CLIPNUMBER", row.clip() ? textOf(row.clip()->clipNumber()) : QString());
    if (const CameraSetting* setting = row.cameraSetting().get()) {
        add("CILENS", textOf(setting->lens()));
        add("CILENSHEIGHT", textOf(setting->lensHeight()));
        add("CICHARACTERDISTANCE", textOf(setting->characterDistance()));
        add("CIFILTER", textOf(setting->filter()));
        add("CIFORTSTOP", textOf(setting->fOrTStop()));
        add("CIFRAMERATE", textOf(setting->frameRate()));
        if (setting->shutterAngleID() >= 1 && production() && production()->pickLists())
            add("CISHUTTERANGLE",
                production()->pickLists()->shutterAngleDescriptionForID(setting->shutterAngleID()));
    }
    return lines.join(u'\n');
}

// Finds the texts a row shows and the height they need: the tallest of its three cells, at least
// 19. Cell heights of 30, 16 and 44 give 44. It also stores the row's full description and camera
// info on the row, which the callers then pass as the previous texts for the next row of that
// camera type.
float ReportFacingPage::determineRowHeight(CompleteClip& row, const QString& previousDescription,
                                           const QString& previousCameraInfo, bool isFirstClipInShot,
                                           QStringList* shown) const
{
    float h = 19;
    QString description;
    const bool anyDescription =
        (row.cameraSetting() && !textOf(row.cameraSetting()->shotDescription()).isEmpty()) ||
        (row.shot() && !textOf(row.shot()->description()).isEmpty()) || m_showSceneNumbers ||
        (m_showShootDay && !m_detailedEditorLog);
    // When neither a description nor a prefix is possible, the cell stays empty and the row's
    // stored description is not touched.
    if (anyDescription) {
        row.setDescriptionForReport(descriptionOf(row));
        if (isFirstClipInShot) {
            description = prefixOf(row);
            if (!description.isEmpty() && !row.descriptionForReport().isEmpty())
                description += u'\n';
            // A first row shows its prefix and its description in full. Later rows show the
            // description only where it differs from the previous one.
            description += row.descriptionForReport();
        } else if (row.descriptionForReport() != previousDescription) {
            description = row.descriptionForReport();
        }
        h = std::max(h, cellHeight(description, descriptionWidth));
    }
    const QString comments = commentsOf(row);
    h = std::max(h, cellHeight(comments, commentsWidth));
    row.setCameraInfoForReport(cameraInfoOf(row));
    // Camera info equal to the previous row's is left blank and takes no height, though the row
    // keeps the full text for the next comparison.
    const QString cameraInfo =
        row.cameraInfoForReport() == previousCameraInfo ? QString() : row.cameraInfoForReport();
    h = std::max(h, cellHeight(cameraInfo, cameraInfoWidth));
    if (shown)
        *shown = QStringList{description, cameraInfo, comments};
    return h;
}

// Estimates the height of a whole shot, so that the layout can decide whether it fits in the rest
// of the page. A shot outside the scene gives 0.
float ReportFacingPage::determineSlateHeightForScene(const Scene& scene, CompleteClip& shot) const
{
    if (!hasScene(shot, scene.sceneID()))
        return 0;
    const qint64 shotID = shotIDOf(shot);
    float height = 0;
    const qsizetype photos = m_photosOfShot.value(shotID).size();
    if (m_includePhotos && photos >= 1) {
        // The division rounds up to full rows of four: 5 photos give (5 + 3) / 4 = 2 rows, or 212
        // points.
        height +=
            determineRowHeight(shot, QString(), QString(), true) + float(photoRow * double((photos + 3) / 4));
    }
    // Repeats are judged within a camera type, as in the layout, so rows of two cameras that
    // alternate can still leave out their repeated texts.
    QHash<QString, QPair<QString, QString>> previous;
    bool first = true;
    // Needs m_rowsOfShot, which the layout fills before it asks for any estimate.
    for (const qsizetype i : m_rowsOfShot.value(shotID)) {
        const auto& row = m_items.at(i);
        const auto before = previous.value(cameraTypeOf(*row));
        height += determineRowHeight(*row, before.first, before.second, first);
        previous.insert(cameraTypeOf(*row), {row->descriptionForReport(), row->cameraInfoForReport()});
        first = false;
    }
    return height;
}

// Places every scene's rows and photos on pages in three nested steps: scenes, their shots, and
// each shot's rows. y and remaining move together, one down the paper and the other toward zero.
// Anything that would not fit starts a new page, unless the page is still empty.
void ReportFacingPage::layOut()
{
    const PrintInfo& info = printInfo();
    const double U = usableHeight();
    // Made from all the rows at once and in their order, so the text for row i is found at index
    // i.
    const QStringList takeTexts = takeNumbersWithRuns(m_items);
    m_pages.clear();

    double y = 0;
    double remaining = 0;
    QHash<QString, QPair<QString, QString>> previousTexts;
    QString previousSlate, previousRoll, previousSound;
    QSet<QString> ringedRolls, ringedSounds;
    bool vfxDrawn = false, completeDrawn = false;
    int shotRowsOnPage = 0;
    // Starts a page and forgets what the last one showed, so slates, rolls and texts are written
    // out again at its top. Photos, rows and legends go to the last page in the list, so this has
    // to run before any of them is added.
    const auto newPage = [&](const QString& sceneNumber) {
        Page page;
        page.index = int(m_pages.size());
        page.sceneNumber = sceneNumber;
        m_pages.append(page);
        // All pages lie on one tall surface: with a height of 792 and a top margin of 18, page
        // index 2 starts its rows at 1602 + 57 = 1659.
        y = std::trunc(info.top + info.height * page.index) + 57;
        remaining = U;
        previousTexts.clear();
        previousSlate.clear();
        previousRoll.clear();
        previousSound.clear();
        ringedRolls.clear();
        ringedSounds.clear();
        vfxDrawn = completeDrawn = false;
        shotRowsOnPage = 0;
    };

    // The shots in row order, each by its first row, and the rows of each shot.
    QList<qsizetype> shotFirstRows;
    m_rowsOfShot.clear();
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        // The reference creates the shot's list on first use; an empty list therefore means this
        // is the shot's first row.
        QList<qsizetype>& ofShot = m_rowsOfShot[shotIDOf(*m_items[i])];
        if (ofShot.isEmpty())
            shotFirstRows.append(i);
        ofShot.append(i);
    }
    // A row prints once, under the first scene in the list that has it, even when its shot belongs
    // to several scenes.
    QSet<qsizetype> placed;
    for (const auto& scene : std::as_const(m_scenes)) {
        if (!scene)
            continue;
        const qint64 sceneID = scene->sceneID();
        const auto freeFor = [&](qsizetype i) {
            return !placed.contains(i) && hasScene(*m_items[i], sceneID);
        };
        bool any = false;
        // Looks ahead for a row still to be placed, so that a scene with nothing left to show does
        // not get an empty page.
        for (qsizetype i = 0; i < m_items.size() && !any; ++i)
            any = freeFor(i);
        if (!any)
            continue;
        const QString sceneNumber = textOf(scene->sceneNumber());
        newPage(sceneNumber);
        for (const qsizetype firstRow : std::as_const(shotFirstRows)) {
            // The shot's first row decides for the whole shot: if it is free and of this scene,
            // the shot's other unplaced rows follow it here.
            if (!freeFor(firstRow))
                continue;
            CompleteClip& shot = *m_items[firstRow];
            // remaining equals U only while nothing has been placed on the page. The same test
            // below keeps an empty page from being followed by another.
            const bool pageUsed = remaining != U;
            if (m_oneSlatePerPage && pageUsed)
                newPage(sceneNumber);
            else if (m_keepSlatesTogether && pageUsed &&
                     double(determineSlateHeightForScene(*scene, shot)) > remaining)
                newPage(sceneNumber);
            // Cleared for each shot, even on the same page, so that a new shot shows its slate,
            // rolls and texts again. The ringed sets are not cleared here, since a roll is ringed
            // once for a page and not once for a shot.
            previousTexts.clear();
            previousSlate.clear();
            previousRoll.clear();
            previousSound.clear();
            shotRowsOnPage = 0;

            const QList<qsizetype> photos =
                m_includePhotos ? m_photosOfShot.value(shotIDOf(shot)) : QList<qsizetype>();
            if (!photos.isEmpty()) {
                const double firstHeight = std::trunc(determineRowHeight(shot, QString(), QString(), true));
                // The first row of photos has to share a page with at least the first clip row.
                // With 150 points left and a row of 50, 156 are needed and a new page begins.
                if (firstHeight + photoRow > remaining && remaining != U)
                    newPage(sceneNumber);
                for (qsizetype k = 0; k < photos.size(); ++k) {
                    // Every fifth cell starts a new row of photos: with 6 photos, k 4 moves down
                    // by 106 and k 4 and 5 stand in the first two columns.
                    if (k > 0 && k % 4 == 0) {
                        y += photoRow;
                        remaining -= photoRow;
                        if (remaining < photoRow && k != photos.size() - 1)
                            newPage(sceneNumber);
                    }
                    PhotoCell cell;
                    cell.photo = photos[k];
                    // Columns are 135 apart, so k 5 has its caption at left + 135. The picture is
                    // placed later from this rectangle.
                    cell.caption = QRectF(info.left + double(k % 4) * 135, y, 135, 15);
                    cell.captionText = m_photoCaptions.value(photos[k]);
                    m_pages.last().photos.append(cell);
                }
                // Moves past the last row of photos, full or not; the step inside the loop is
                // taken only when another photo follows.
                y += photoRow;
                remaining -= photoRow;
            }

            for (const qsizetype i : std::as_const(m_rowsOfShot[shotIDOf(shot)])) {
                if (placed.contains(i))
                    continue;
                CompleteClip& row = *m_items[i];
                placed.insert(i);
                const QString type = cameraTypeOf(row);
                // Also true for the first row on a page that a shot continues on, since a new page
                // sets the count back to 0.
                bool first = shotRowsOnPage == 0;
                auto before = previousTexts.value(type);
                QStringList shown;
                // Heights are cut to whole points, which keeps y and remaining whole through the
                // page.
                double h = std::trunc(determineRowHeight(row, before.first, before.second, first, &shown));
                if (h > remaining && remaining != U) {
                    newPage(sceneNumber);
                    first = true;
                    before = {};
                    // Measured again because nothing is a repeat at the top of a page: a
                    // description left blank on the old page is written out here, so the row can
                    // be taller than it was.
                    h = std::trunc(determineRowHeight(row, QString(), QString(), true, &shown));
                }
                Row out;
                out.item = i;
                out.y = y;
                if (h > remaining) {
                    // Taller than the page: it stands alone, cut at the usable foot.
                    out.cut = true;
                    h = remaining;
                }
                out.h = h;
                const QString slate = slatesOf(row);
                // The same slate as the row above on this page: drawRow then leaves out the slate
                // and the rule over its column.
                out.continuation = !previousSlate.isEmpty() && previousSlate == slate;
                out.description = shown.value(0);
                out.cameraInfo = shown.value(1);
                out.comments = shown.value(2);
                const bool vfx = row.cameraSetting() && row.cameraSetting()->vfxFlag() == 1;
                // The asterisk is explained by the legend, for which vfxDrawn remembers that one
                // was drawn on this page.
                out.takeText = takeTexts.value(i) + (vfx ? QStringLiteral("*") : QString());
                vfxDrawn = vfxDrawn || vfx;
                out.complete = row.clip() && row.clip()->takeComplete() == 1;
                completeDrawn = completeDrawn || out.complete;
                const QString status = row.clip() ? textOf(row.clip()->clipStatus()) : QString();
                out.circled = status == QLatin1String("Circle");
                out.held = status == QLatin1String("Hold");

                const qint64 rollID = row.clip() ? row.clip()->cameraRollID() : 0;
                const QString roll = row.cameraRoll() ? textOf(row.cameraRoll()->rollNumber()) : QString();
                // No roll is shown as "n/a" for a wild track and as "?" for any other row. A roll
                // number whose record is absent leaves the cell blank.
                if (rollID == 0) {
                    out.cameraRoll =
                        clip_texts::isWildTrack(row) ? QStringLiteral("n/a") : QStringLiteral("?");
                } else if (row.cameraRoll()) {
                    // The text is written when the roll changes, the ring drawn at its first
                    // appearance on the page. For rolls A, B, A in one shot all three are written,
                    // but only the first two are ringed.
                    if (previousRoll.isEmpty() || previousRoll != roll)
                        out.cameraRoll = roll;
                    if (!ringedRolls.contains(roll)) {
                        out.ringCameraRoll = true;
                        ringedRolls.insert(roll);
                    }
                }
                const QString sound = row.clip() ? textOf(row.clip()->soundRoll()) : QString();
                if (!sound.isEmpty()) {
                    // Sound rolls follow the same two rules as camera rolls, with the text itself
                    // as the key.
                    if (previousSound.isEmpty() || previousSound != sound)
                        out.soundRoll = sound;
                    if (!ringedSounds.contains(sound)) {
                        out.ringSoundRoll = true;
                        ringedSounds.insert(sound);
                    }
                } else {
                    out.soundRoll = QStringLiteral("?");
                }
                // An ignored take shows the cut text in place of its time.
                if (status == QLatin1String("Ignore"))
                    out.time = m_cutText;
                else
                    out.time = Toolkit::stringWithMinSec(row.clip() ? qint64(row.clip()->recordedTime()) : 0);
                m_pages.last().rows.append(out);
                ++shotRowsOnPage;

                // Stores the full texts, not the ones shown. In a run of three equal rows the
                // second is blank, yet the third still finds its text repeated and stays blank
                // too.
                previousTexts.insert(type, {row.descriptionForReport(), row.cameraInfoForReport()});
                previousSlate = slate;
                previousRoll = roll;
                previousSound = sound;
                y += h;
                remaining -= h;
            }
        }
        // The legend of the marks drawn on the page where the scene ends.
        QString legend;
        if (vfxDrawn && completeDrawn)
            legend = QStringLiteral("* - VFX shot, c - Take Complete");
        else if (vfxDrawn)
            legend = QStringLiteral("* - VFX shot");
        else if (completeDrawn)
            legend = QStringLiteral("c - Take Complete");
        if (!legend.isEmpty()) {
            const Page& last = m_pages.last();
            // Sits right under the last row; a page that holds photos and no rows uses the running
            // position instead.
            const double bottom = last.rows.isEmpty() ? y : last.rows.last().y + last.rows.last().h;
            m_pages.last().legends.append({QRectF(info.left + 42, bottom, 100, 12), legend});
        }
    }
    // The log of a day without clips still prints its header and footer.
    if (m_detailedEditorLog && m_pages.isEmpty())
        newPage(QString());
    // Set last, when the pages are final; the header prints this number as the total.
    setPageCount(m_pages.size());
}

// ---- drawing ----

QRectF ReportFacingPage::rectForProductionTitle(int p) const
{
    const PrintInfo& i = printInfo();
    return {i.left + 75, i.top + i.height * p + 20, i.width - 2 * i.left - 150, 20};
}

QRectF ReportFacingPage::rectForPageAndScene(int p) const
{
    // Page and scene take the corner where the log shows its day and date, so one rectangle serves
    // both reports.
    return rectForShootDay(p);
}

QRectF ReportFacingPage::rectForFooter(int p) const
{
    const PrintInfo& i = printInfo();
    // With a page 792 high and a bottom margin of 18, the first page's footer starts at 749, 15
    // points below the end of the rows.
    return {i.left, i.height * (p + 1) - i.bottom - 40 + 15, i.width - 2 * i.left, 40};
}

// Draws only the pieces that touch the rectangle being painted. The title, date and column
// headings are common to both reports; the corner box differs.
void ReportFacingPage::addHeader(QPainter& painter, const Page& page, const QRectF& rect) const
{
    const int p = page.index;
    const PrintInfo& info = printInfo();
    if (rectForReportTitle(p).intersects(rect))
        addReportTitle(painter, rectForReportTitle(p));
    if (rectForDate(p).intersects(rect))
        addReportDate(painter, rectForDate(p));
    if (rectForProductionTitle(p).intersects(rect)) {
        const QFont start = ReportFonts::helvetica(15, true);
        // The title is fitted to 50 points less than its box, and the starting font is used when
        // no fitted one comes back.
        const auto fitted = TextMetrics::fitFontSizeForTextFieldWithFont(
            m_productionTitle, start, int(std::trunc(info.width - 2 * info.left - 200)));
        TextMetrics::drawInRect(painter, m_productionTitle, rectForProductionTitle(p), fitted.value_or(start),
                                Qt::AlignHCenter);
    }
    const QRectF box = rectForPageAndScene(p);
    if (box.intersects(rect)) {
        const double x = box.x();
        const double y = box.y();
        if (m_detailedEditorLog) {
            if (const ShootDay* day = shootDay().get()) {
                const QString unit = production() && production()->pickLists()
                                         ? production()->pickLists()->unitDescriptionForID(day->unitID())
                                         : QString();
                drawText(painter, QStringLiteral("Day: "), QRectF(x, y, 40, 20), 10);
                drawText(painter, textOf(day->title()) + QStringLiteral(" - ") + unit,
                         QRectF(x + 26, y, 100, 20), 10);
                drawText(painter, QStringLiteral("Date:"), QRectF(x, y + 20, 40, 20), 10);
                drawText(painter, Utilities::localizedShortDateStringForDays(1, textOf(day->shootDate())),
                         QRectF(x + 26, y + 20, 70, 20), 10);
            }
        } else {
            // The page in the corner is the script page followed by the place within this report,
            // such as "12 (1 of 3)". p counts from 0, hence the added 1.
            drawText(painter, QStringLiteral("Page: "), QRectF(x, y, 40, 20), 10);
            drawText(painter, m_scriptPage + QStringLiteral(" (%1 of %2)").arg(p + 1).arg(pageCount()),
                     QRectF(x + 30, y, 100, 20), 10);
            drawText(painter, QStringLiteral("Scene:"), QRectF(x, y + 20, 40, 20), 10);
            drawText(painter, page.sceneNumber, QRectF(x + 34, y + 20, 70, 20), 10);
        }
    }
    if (rectForColumnHeadings(p).intersects(rect)) {
        struct Heading {
            const char* key;
            double x;
            double width;
            bool centred;
        };
        // Offsets from the left margin. They have to follow the column lines of drawRowBoxes: the
        // rolls and the time, for example, start at 255, 285 and 315 in both.
        static const Heading headings[] = {
            {"SLATE", 0, 40, false},       {"TAKE", 40, 30, true},        {"DESCRIPTION", 77, 120, false},
            {"CR", 255, 30, true},         {"SR", 285, 30, true},         {"TIME", 315, 30, true},
            {"CAMERAINFO", 345, 70, true}, {"COMMENTS", 416, 100, false},
        };
        const QRectF band = rectForColumnHeadings(p);
        for (const Heading& heading : headings)
            TextMetrics::drawInRect(painter, LocalizedStrings::text(heading.key),
                                    QRectF(info.left + heading.x, band.y(), heading.width, band.height()),
                                    ReportFonts::helvetica(8, true),
                                    heading.centred ? Qt::AlignHCenter : Qt::AlignLeft, true);
    }
}

void ReportFacingPage::addFooterOf(QPainter& painter, int p, const QRectF& rect) const
{
    const QRectF footer = rectForFooter(p);
    if (footer.intersects(rect))
        addSupervisorFooter(painter, footer);
}

// Rules one row. A row that starts a slate gets a black line across its full width; a continuation
// gets a light one from the take column on, so that the slate column reads as one tall cell.
void ReportFacingPage::drawRowBoxes(QPainter& painter, double y, double h, bool startAtTake) const
{
    const double L = printInfo().left;
    if (startAtTake)
        strokeLine(painter, QPointF(L + 40, y), QPointF(L + 530, y), lightGray());
    else
        strokeLine(painter, QPointF(L, y), QPointF(L + 530, y), Qt::black);
    strokeLine(painter, QPointF(L + 35, y + h), QPointF(L + 530, y + h), lightGray());
    // The column edges, measured from the left margin. The text rectangles in drawRow start 2
    // points inside them.
    for (const double x : {35, 75, 255, 285, 315, 345, 415, 530})
        strokeLine(painter, QPointF(L + x, y), QPointF(L + x, y + h), lightGray());
}

// Draws a row from what the layout stored, taking only the slate and the kind of mark from the
// clip and the flags. It decides nothing about repeats or page breaks.
void ReportFacingPage::drawRow(QPainter& painter, const Row& row) const
{
    const CompleteClip& clip = *m_items.at(row.item);
    const double L = printInfo().left;
    const double y = row.y;
    const double h = row.h;
    painter.save();
    // The clip stops the texts of a cut row at its foot. It reaches 1 point beyond the row on each
    // side so that the border lines are not shaved off.
    painter.setClipRect(QRectF(L - 1, y - 1, 542, h + 2), Qt::IntersectClip);
    drawRowBoxes(painter, y, h, row.continuation);
    if (!row.continuation) {
        const QString slate = slatesOf(clip);
        drawText(painter, slate, QRectF(L + 2, y + 2, 36, 12), shrinkFontSize(slate.trimmed(), 36, 10, true),
                 Qt::AlignLeft, true);
    }
    // The take sits in the middle of its ring or box, drawn or not, its "c" of a complete take
    // right after it; both keep inside a drawn mark.
    const QRectF ring(L + 36, y + 3, 38, 12);
    const QRectF box(L + 37, y + 2, 36, 15);
    // The status is a single text, so a take is circled or held or neither, never both.
    const MarkShape takeShape = row.circled ? MarkShape::Oval : row.held ? MarkShape::Box : MarkShape::None;
    const QRectF takeMark = row.held ? box : ring;
    const QString complete = row.complete ? QStringLiteral("c") : QString();
    // The size is chosen for the take and its "c" together, so that there is still room for the
    // letter once the take is drawn.
    const int takeSize = sizeInMark(row.takeText + complete, takeMark, 10, takeShape);
    const double w =
        std::min<double>(36, TextMetrics::lineWidth(row.takeText, ReportFonts::helvetica(takeSize)));
    // Centred on L + 55, the middle of the take column. A text 20 wide runs from L + 45 to L + 65,
    // where the "c" begins. The width is capped at 36, the width of the box.
    drawInMark(painter, row.takeText, QRectF(L + 55 - w / 2, takeMark.y(), w, takeMark.height()), takeSize,
               MarkShape::None);
    if (row.complete) {
        const QFont small = ReportFonts::helvetica(7);
        TextMetrics::drawCentredOnCaps(
            painter, complete,
            QRectF(L + 55 + w / 2, takeMark.y(), TextMetrics::lineWidth(complete, small), takeMark.height()),
            small);
    }
    if (row.circled)
        strokeOval(painter, ring, Qt::black);
    else if (row.held)
        strokeRect(painter, box, Qt::black);
    drawText(painter, row.description, QRectF(L + 77, y + 2, 176, h), 10);
    // The rolls sit in the middle of their rings, drawn or not, each ring inside its column.
    const QRectF cameraRing = markInCell(QRectF(L + 256, y + 1, 29, 14), QRectF(L + 255, y, 30, h));
    // The placeholders keep a fixed size and are never fitted to an oval; a roll number is shrunk
    // first, though not below 5.
    if (row.cameraRoll == QLatin1String("n/a") || row.cameraRoll == QLatin1String("?"))
        drawInMark(painter, row.cameraRoll, cameraRing, 10, MarkShape::None);
    else if (!row.cameraRoll.isEmpty())
        drawInMark(painter, row.cameraRoll, cameraRing,
                   std::max(smallestRollFit, shrinkFontSize(row.cameraRoll, 36)),
                   row.ringCameraRoll ? MarkShape::Oval : MarkShape::None);
    if (row.ringCameraRoll)
        strokeOval(painter, cameraRing, Qt::black);
    const QRectF soundRing = markInCell(QRectF(L + 286, y + 1, 29, 14), QRectF(L + 285, y, 30, h));
    if (row.soundRoll == QLatin1String("?"))
        drawInMark(painter, row.soundRoll, soundRing, 10, MarkShape::None);
    else if (!row.soundRoll.isEmpty())
        drawInMark(painter, row.soundRoll, soundRing,
                   std::max(smallestRollFit, shrinkFontSize(row.soundRoll, 36)),
                   row.ringSoundRoll ? MarkShape::Oval : MarkShape::None);
    if (row.ringSoundRoll)
        strokeOval(painter, soundRing, Qt::black);
    drawText(painter, row.time, QRectF(L + 317, y + 2, 26, 12), 10, Qt::AlignHCenter);
    drawText(painter, row.cameraInfo, QRectF(L + 347, y + 2, 68, h), 10);
    drawText(painter, row.comments, QRectF(L + 417, y + 2, 111, h), 10);
    painter.restore();
}

// Paints the photo cells that touch the rectangle. It is not const because it counts the pictures
// that had to be decoded.
void ReportFacingPage::drawPhotos(QPainter& painter, const Page& page, const QRectF& rect)
{
    const PrintInfo& info = printInfo();
    for (const PhotoCell& cell : page.photos) {
        // The band spans the page's width, so the photos of one row are drawn or skipped together.
        const QRectF band(info.left, cell.caption.y(), info.width - info.left - info.right, photoRow);
        if (!band.intersects(rect))
            continue;
        drawText(painter, cell.captionText, cell.caption, 10);
        const ReportPhotos::Picture picture = ReportPhotos::picture(*m_photos.at(cell.photo));
        if (picture.decoded)
            ++m_photoDecodes;
        // The caption is already drawn, so a photo without a picture still shows its slate and
        // take.
        if (picture.image.isNull())
            continue;
        painter.save();
        // Source mode writes the picture's pixels as they are, without blending them with what
        // lies below. The save and restore around it keep the mode from reaching later drawing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(
            QRectF(QPointF(cell.caption.x(), cell.caption.y() + 13), photoSize(picture.image.size())),
            picture.image);
        painter.restore();
    }
}

// Draws one page, the one the rectangle belongs to. Row, photo and legend positions already
// include the page's offset down the surface, so they are compared with the rectangle as they
// stand.
void ReportFacingPage::drawRect(QPainter& painter, const QRectF& rect)
{
    const int p = pageIndexForRect(rect);
    // A report without pages, or a rectangle beyond the last one, draws nothing, not even a
    // header.
    if (p < 0 || p >= m_pages.size())
        return;
    const Page& page = m_pages.at(p);
    addHeader(painter, page, rect);
    drawPhotos(painter, page, rect);
    for (const Row& row : page.rows)
        if (QRectF(printInfo().left, row.y, 540, row.h).intersects(rect))
            drawRow(painter, row);
    for (const Legend& legend : page.legends)
        if (legend.rect.intersects(rect))
            drawText(painter, legend.text, legend.rect, 10);
    addFooterOf(painter, p, rect);
}
