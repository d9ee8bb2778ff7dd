/*
 * Writes a production's records as one marked-up data file, with take photos as separate files
 * beside it in a new folder. The run method makes the folder, opens the data file and hands both
 * to a ViewerWriter, which borrows records from the store, streams them section by section and
 * collects the photos it has marked. The writer and run share one outcome, so photo counts and
 * failures go straight into what the caller gets back. The order of the end matters: the data file
 * is committed first and the marks are saved afterwards. Until that commit, a failure undoes the
 * marks in memory and removes the folder; after it, the folder stays.
 */
#include "exports/CompanionViewerExport.h"

#include "Shared_Classes/Database_Classes/ActionNote.h"
#include "Shared_Classes/Database_Classes/ActionNoteTake.h"
#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/DialogChange.h"
#include "Shared_Classes/Database_Classes/DialogChangeTake.h"
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Participant.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/SceneLocation.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Slate.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "exports/ExportFile.h"
#include "queries/ReadBatch.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Savepoint.h"
#include "store/Utilities.h"
#include "store/XmlText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <exception>

namespace
{

// The last component of a recorded path ("../../x.jpg" gives "x.jpg"), made safe as a file name.
QString photoFileName(const QString& recorded)
{
    QString name = recorded;
    // Trailing slashes go first, otherwise the search below would find the last one and leave
    // nothing: "a/b.jpg/" becomes "a/b.jpg" and then "b.jpg".
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and the whole name is kept.
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    return Utilities::stringByStrippingIllegalFileNameCharacters(name);
}

// The pieces of the data file, in order, as they go to the file.
class ViewerWriter
{
public:
    // The store, the file and the outcome are held by reference and must outlive the writer.
    // Whether marks may be saved is asked once here, so all photos of one export are treated
    // alike.
    ViewerWriter(Production& production, ExportFile& file, CompanionViewerExport::Photos photos,
                 const QString& folder, const QString& dataFileName, CompanionViewerOutcome& outcome)
        : m_store(production), m_file(file), m_allPhotos(photos == CompanionViewerExport::Photos::All),
          m_writesMarks(production.permanentListsWritable()), m_folder(folder), m_dataFileName(dataFileName),
          m_outcome(outcome)
    {
    }

    // The photos this export marked as exported, to be saved once the data file is in place.
    QList<std::shared_ptr<TakePhoto>>& marked() { return m_marked; }

    // Writes the whole document from the opening to the closing element, and must run once per
    // file. Photos come last, so the other sections are already handed to the file before a photo
    // is written or marked. Write results are not checked here; run learns of a failed data file
    // from commit.
    void writeAll()
    {
        put("<PRODUCTION><IDENTITY>CORVINA</IDENTITY>");
        // Version and title are plain text placed between tags, so they are escaped here; a
        // production without a title gives an empty element.
        put(QStringLiteral("<VERSION>%1</VERSION>")
                .arg(XmlText::escape(QCoreApplication::applicationVersion())));
        put(QStringLiteral("<MOVIETITLE>%1</MOVIETITLE>")
                .arg(XmlText::escape(m_store.movieTitle().value_or(QString()))));
        scriptTotals();
        wholeTable<Participant>("PARTICIPANTS", "PARTICIPANT", &ProductionCache::releaseParticipants,
                                &ProductionCache::retainParticipantsAll);
        wholeTable<Character>("CHARACTERS", "CHARACTER", &ProductionCache::releaseCharacters,
                              &ProductionCache::retainCharactersAll);
        permanentList("SCRIPTREVISIONS", "SCRIPTREVISION", m_store.scriptRevisions());
        permanentList("SHOOTDAYS", "SHOOTDAY", m_store.shootDays());
        permanentList("SCENELOCATIONS", "SCENELOCATION", m_store.sceneLocations());
        scenes();
        shots();
        takes();
        permanentList("CAMERAROLLS", "CAMERAROLL", m_store.cameraRolls());
        actionNotes();
        dialogChanges();
        photos();
        put("</PRODUCTION>");
    }

private:
    void put(const char* text) { m_file.write(QByteArray(text)); }
    void put(const QString& text) { m_file.write(text); }
    // Wraps a record's own xml() in the named element. Nothing is escaped at this point, so the
    // body must already be valid markup when the record returns it.
    template <class T> void element(const char* name, const T& record)
    {
        m_file.write(QByteArray("<") + name + '>');
        m_file.write(record.xml());
        m_file.write(QByteArray("</") + name + '>');
    }

    // Derives the script's total length and scene count by replaying change rows instead of
    // counting scenes. Types 1 and 2 add or remove a whole scene with its eighths, while 3 and 4
    // change only the eighths. For example, a type 1 row of 12, a type 3 row of 4 and a type 2 row
    // of 5 give 12 + 4 - 5 = 11 eighths and 1 - 1 = 0 scenes.
    void scriptTotals()
    {
        Borrowing<EighthsChanged> rows(&m_store, &ProductionCache::releaseEighthsChangeds);
        m_store.retainEighthsChangedsForAll(rows.records());
        qint64 eighths = 0;
        qint64 scenes = 0;
        for (const auto& row : std::as_const(rows.records())) {
            // Only rows with shoot day ID 0 count towards the scripted totals; rows tied to a
            // shoot day are passed over.
            if (row->shootDayID() != 0)
                continue;
            switch (row->changeType()) {
            case 1:
                eighths += row->eighths();
                ++scenes;
                break;
            case 2:
                eighths -= row->eighths();
                --scenes;
                break;
            case 3:
                eighths += row->eighths();
                break;
            case 4:
                eighths -= row->eighths();
                break;
            // An unknown change type leaves both totals as they are.
            default:
                break;
            }
        }
        put(QStringLiteral("<SCRIPTEDEIGHTHS>%1</SCRIPTEDEIGHTHS><SCRIPTEDSCENES>%2</SCRIPTEDSCENES>")
                .arg(eighths)
                .arg(scenes));
    }

    // Writes a table that needs no parent key. The retain and release members must belong to the
    // same record type, because the Borrowing gives back through one what the other fetched; the
    // records stay borrowed until the closing tag is written.
    template <class T, class Release, class Retain>
    void wholeTable(const char* section, const char* name, Release release, Retain retain)
    {
        Borrowing<T> records(&m_store, release);
        (m_store.*retain)(records.records());
        put(QStringLiteral("<%1>").arg(QLatin1String(section)));
        for (const auto& record : std::as_const(records.records()))
            element(name, *record);
        put(QStringLiteral("</%1>").arg(QLatin1String(section)));
    }

    // For lists the store hands out directly: nothing is borrowed, so nothing is given back. Null
    // entries are skipped, and an empty list still writes its opening and closing tags.
    template <class List> void permanentList(const char* section, const char* name, const List& list)
    {
        put(QStringLiteral("<%1>").arg(QLatin1String(section)));
        for (const auto& record : list)
            if (record)
                element(name, *record);
        put(QStringLiteral("</%1>").arg(QLatin1String(section)));
    }

    // For each record of the walk, the children one retain gives, in one section.
    template <class Parent, class Child, class Retain>
    void children(const char* section, const char* name, const QList<std::shared_ptr<Parent>>& parents,
                  qint64 (Parent::*key)() const,
                  void (ProductionCache::*release)(const QList<std::shared_ptr<Child>>&, bool), Retain retain)
    {
        // The section's tags stand outside the loop, so they appear once even when there are no
        // parents or no children.
        put(QStringLiteral("<%1>").arg(QLatin1String(section)));
        for (const auto& parent : parents) {
            // A fresh Borrowing for each parent means only one parent's children are held at a
            // time. The output is grouped by parent, in the order of the parents list.
            Borrowing<Child> records(&m_store, release);
            (m_store.*retain)(records.records(), ((*parent).*key)());
            for (const auto& record : std::as_const(records.records()))
                element(name, *record);
        }
        put(QStringLiteral("</%1>").arg(QLatin1String(section)));
    }

    // Writes the current scenes and the sections that hang on them. The scenes stay borrowed for
    // the whole method, since each children call walks the same list for its keys.
    void scenes()
    {
        Borrowing<Scene> scenes(&m_store, &ProductionCache::releaseScenes);
        m_store.retainScenesCurrent(scenes.records());
        // Sorted once before anything is written, so the scenes and all three child sections
        // follow the same script order.
        record::stableSort(scenes.records(), &Scene::sortBySortOrder);
        // A reference into the borrowed list, not a copy; it is valid only while the Borrowing
        // above lives.
        const auto& list = scenes.records();
        children<Scene, SceneCredited>("SCENESCREDITED", "SCENECREDITED", list, &Scene::sceneID,
                                       &ProductionCache::releaseSceneCrediteds,
                                       &ProductionCache::retainSceneCrediteds);
        put("<SCENES>");
        for (const auto& scene : list)
            element("SCENE", *scene);
        put("</SCENES>");
        children<Scene, CharacterInScene>("CHARACTERSINSCENES", "CHARACTERINSCENE", list, &Scene::sceneID,
                                          &ProductionCache::releaseCharacterInScenes,
                                          &ProductionCache::retainCharacterInScenes);
        children<Scene, ScriptPart>("SCRIPTPARTS", "SCRIPTPART", list, &Scene::sceneID,
                                    &ProductionCache::releaseScriptParts,
                                    &ProductionCache::retainScriptParts);
    }

    // Writes the shots, then their scenes, slates and cameras, then what hangs on each camera.
    // Camera records are a level below shots, so their own children go through camerasOfShots
    // instead of children.
    void shots()
    {
        Borrowing<Shot> shots(&m_store, &ProductionCache::releaseShots);
        m_store.retainShotsAll(shots.records());
        const auto& list = shots.records();
        put("<SHOTS>");
        for (const auto& shot : list)
            element("SHOT", *shot);
        put("</SHOTS>");
        children<Shot, ShotScene>("SHOTSCENES", "SHOTSCENE", list, &Shot::shotID,
                                  &ProductionCache::releaseShotScenes,
                                  &ProductionCache::retainShotScenesForShotID);
        children<Shot, Slate>("ALLSLATES", "ASLATE", list, &Shot::shotID, &ProductionCache::releaseSlates,
                              &ProductionCache::retainSlates);
        children<Shot, Camera>("CAMERAS", "CAMERA", list, &Shot::shotID, &ProductionCache::releaseCameras,
                               &ProductionCache::retainCamerasForShotID);
        camerasOfShots("CAMERALINES", list, [this](const Camera& camera) {
            Borrowing<CameraLine> lines(&m_store, &ProductionCache::releaseCameraLines);
            m_store.retainCameraLines(lines.records(), camera.cameraID());
            for (const auto& line : std::as_const(lines.records()))
                element("CAMERALINE", *line);
        });
        // The lines are fetched a second time because the parts form a section of their own, which
        // cannot be mixed into the one for the lines.
        camerasOfShots("CAMERALINEPARTS", list, [this](const Camera& camera) {
            Borrowing<CameraLine> lines(&m_store, &ProductionCache::releaseCameraLines);
            m_store.retainCameraLines(lines.records(), camera.cameraID());
            for (const auto& line : std::as_const(lines.records())) {
                // The parts are not borrowed by themselves: they are loaded into the line and read
                // from it, so this must come before the loop and inside the life of the borrowed
                // lines.
                line->loadCameraLineParts();
                for (const auto& part : std::as_const(line->cameraLineParts()))
                    if (part)
                        element("CAMERALINEPART", *part);
            }
        });
        camerasOfShots("CAMERASETTINGS", list, [this](const Camera& camera) {
            Borrowing<CameraSetting> settings(&m_store, &ProductionCache::releaseCameraSettings);
            m_store.retainCameraSettings(settings.records(), camera.cameraID());
            for (const auto& setting : std::as_const(settings.records()))
                element("CAMERASETTING", *setting);
        });
    }

    // Calls the given function for each camera of each shot, inside one section. Cameras are
    // fetched anew on each call, which costs repeated reads but avoids holding the cameras of all
    // shots at once. A camera is lent to the function only for the duration of the call, so it
    // must not keep the reference.
    template <class Each>
    void camerasOfShots(const char* section, const QList<std::shared_ptr<Shot>>& shots, const Each& each)
    {
        put(QStringLiteral("<%1>").arg(QLatin1String(section)));
        for (const auto& shot : shots) {
            Borrowing<Camera> cameras(&m_store, &ProductionCache::releaseCameras);
            m_store.retainCamerasForShotID(cameras.records(), shot->shotID());
            for (const auto& camera : std::as_const(cameras.records()))
                each(*camera);
        }
        put(QStringLiteral("</%1>").arg(QLatin1String(section)));
    }

    void takes()
    {
        Borrowing<Take> takes(&m_store, &ProductionCache::releaseTakes);
        m_store.retainTakesAll(takes.records());
        const auto& list = takes.records();
        put("<TAKES>");
        for (const auto& take : list)
            element("TAKE", *take);
        put("</TAKES>");
        children<Take, TakeCameraSetting>("TAKECAMERASETTINGS", "TAKECAMERASETTING", list, &Take::takeID,
                                          &ProductionCache::releaseTakeCameraSettings,
                                          &ProductionCache::retainTakeCameraSettingsForTakeID);
        // Clips hang two levels below a take, so the walk goes from take to camera setting to
        // clip. The result is one flat section: a take with two settings of three clips each adds
        // six elements, without any grouping around them.
        put("<CLIPS>");
        for (const auto& take : list) {
            Borrowing<TakeCameraSetting> settings(&m_store, &ProductionCache::releaseTakeCameraSettings);
            m_store.retainTakeCameraSettingsForTakeID(settings.records(), take->takeID());
            for (const auto& setting : std::as_const(settings.records())) {
                Borrowing<Clip> clips(&m_store, &ProductionCache::releaseClips);
                m_store.retainClipsForTakeCameraSettingID(clips.records(), setting->takeCameraSettingID());
                for (const auto& clip : std::as_const(clips.records()))
                    element("CLIP", *clip);
            }
        }
        put("</CLIPS>");
    }

    // The take list sits inside the note's own element after its body, which is why the tags are
    // written by hand here instead of through element.
    void actionNotes()
    {
        Borrowing<ActionNote> notes(&m_store, &ProductionCache::releaseActionNotes);
        m_store.retainActionNotesAll(notes.records());
        put("<ACTIONNOTES>");
        for (const auto& note : std::as_const(notes.records())) {
            put("<ACTIONNOTE>");
            m_file.write(note->xml());
            put("<TAKEIDS>");
            Borrowing<ActionNoteTake> links(&m_store, &ProductionCache::releaseActionNoteTakes);
            m_store.retainActionNoteTakesForActionNoteID(links.records(), note->actionNoteID());
            // Each entry holds the ID of the linked take, not that of the link record. A note
            // without links gets an empty take list.
            for (const auto& link : std::as_const(links.records()))
                put(QStringLiteral("<ACTIONNOTETAKEID>%1</ACTIONNOTETAKEID>").arg(link->takeID()));
            put("</TAKEIDS></ACTIONNOTE>");
        }
        put("</ACTIONNOTES>");
    }

    // Built like actionNotes: the change's body first, then the IDs of its linked takes inside the
    // same element.
    void dialogChanges()
    {
        Borrowing<DialogChange> changes(&m_store, &ProductionCache::releaseDialogChanges);
        m_store.retainDialogChangesAll(changes.records());
        put("<DIALOGCHANGES>");
        for (const auto& change : std::as_const(changes.records())) {
            put("<DIALOGCHANGE>");
            m_file.write(change->xml());
            put("<TAKEIDS>");
            Borrowing<DialogChangeTake> links(&m_store, &ProductionCache::releaseDialogChangeTakes);
            m_store.retainDialogChangeTakesForDialogChangeID(links.records(), change->dialogChangeID());
            for (const auto& link : std::as_const(links.records()))
                put(QStringLiteral("<DIALOGCHANGETAKEID>%1</DIALOGCHANGETAKEID>").arg(link->takeID()));
            put("</TAKEIDS></DIALOGCHANGE>");
        }
        put("</DIALOGCHANGES>");
    }

    // Writes an element for each photo in scope and its image file where there is one. An export
    // of new photos leaves out already marked ones altogether, element included.
    void photos()
    {
        Borrowing<TakePhoto> photos(&m_store, &ProductionCache::releaseTakePhotos);
        m_store.retainTakePhotosAll(photos.records());
        put(m_allPhotos ? "<TAKEPHOTOS><ALLPHOTOS>YES</ALLPHOTOS>" : "<TAKEPHOTOS><ALLPHOTOS>NO</ALLPHOTOS>");
        for (const auto& photo : std::as_const(photos.records())) {
            if (!m_allPhotos && photo->exportedForViewer() != 0)
                continue;
            // The file is written before the element, because the mark shown in the element
            // depends on whether the file is in place.
            const bool written = writePhoto(*photo);
            if (written && !m_allPhotos) {
                // The element says what the row will say once the marks are saved; a file that may
                // not be changed keeps its stored mark.
                photo->setExportedForViewer(1);
                element("TAKEPHOTO", *photo);
                // The list shares ownership of the photo, so the record outlives the borrowing of
                // this section and can still be saved or unmarked by run.
                if (m_writesMarks)
                    m_marked.append(photo);
                else
                    photo->setExportedForViewer(0);
            } else {
                element("TAKEPHOTO", *photo);
            }
        }
        put("</TAKEPHOTOS>");
    }

    // The photo's image as a file in the folder; false when it has none or it could not be written.
    bool writePhoto(const TakePhoto& photo)
    {
        // Once the data file has failed, the export cannot succeed and its folder will be removed,
        // so no further images are read or written.
        if (m_file.failed())
            return false;
        const std::optional<QByteArray> image = photo.getPhoto();
        // Having no image is not a failure: the photo is left out of the failed list and, since
        // false is returned, stays unmarked.
        if (!image || image->isEmpty())
            return false;
        const QString name = photoFileName(photo.fileName().value_or(QString()));
        // The data file, put in place last, would take the place of a photo of its name.
        if (name == m_dataFileName) {
            m_outcome.photosFailed << name;
            return false;
        }
        QString reason;
        // A photo that cannot be written does not stop the export; its name is noted and the walk
        // goes on with the next one.
        if (!ExportFile::writeWhole(QDir(m_folder).filePath(name), *image, reason,
                                    ExportFile::Durability::Plain, ExportFile::Folder::MadeNow)) {
            m_outcome.photosFailed << name;
            return false;
        }
        ++m_outcome.photosWritten;
        return true;
    }

    Production& m_store;
    ExportFile& m_file;
    bool m_allPhotos;
    bool m_writesMarks;
    QString m_folder;
    QString m_dataFileName;
    CompanionViewerOutcome& m_outcome;
    // Photos whose mark is 1 in memory but not yet saved. It stays empty for an export of all
    // photos and when marks may not be written.
    QList<std::shared_ptr<TakePhoto>> m_marked;
};

// Puts the marks of this export back as they were stored: only unmarked photos were marked.
void unmark(const QList<std::shared_ptr<TakePhoto>>& photos)
{
    // Resetting to a fixed 0 is right only because photos() appends nothing but photos whose mark
    // was 0. If the list ever took in others, their earlier marks would have to be remembered.
    for (const auto& photo : photos) {
        photo->setExportedForViewer(0);
        photo->setExportedForViewer_OV(0);
    }
}

} // namespace

// The path is copied, but the production is held by reference and must outlive this object.
CompanionViewerExport::CompanionViewerExport(Production& production, const QString& productionPath)
    : m_production(production), m_productionPath(productionPath)
{
}

QString CompanionViewerExport::folderName(const QString& productionPath, const QDateTime& moment)
{
    // Only the last extension is dropped, so "Night.v2.db" gives the base "Night.v2".
    const QString base =
        Utilities::stringByStrippingIllegalFileNameCharacters(QFileInfo(productionPath).completeBaseName());
    // The moment is turned into local time, and the C locale keeps the month, day and time digits
    // the same whatever the user's language. Fixed widths make the stamps of one production sort
    // by time as text.
    const QString stamp = QLocale::c().toString(moment.toLocalTime(), QStringLiteral("yyyyMMddHHmmss"));
    return Utilities::stringByStrippingIllegalFileNameCharacters(base + QStringLiteral("Corvina View ") +
                                                                 stamp);
}

QString CompanionViewerExport::dataFileName(const QString& productionPath)
{
    // For "Night.v2.db" the name starts with "00 Night.v2 00". The cleaning runs over the finished
    // name, extension included.
    const QString base = QFileInfo(productionPath).completeBaseName();
    return Utilities::stringByStrippingIllegalFileNameCharacters(
        QStringLiteral("00 %1 00.corvinaxml").arg(base));
}

QString CompanionViewerExport::proposedName(const QString& productionPath)
{
    // Unlike the folder and data file names, this one is not passed through the file name
    // cleaning.
    return QFileInfo(productionPath).completeBaseName() + QStringLiteral(".corvinaxml");
}

CompanionViewerOutcome CompanionViewerExport::run(const QString& chosenFolder, Photos photos,
                                                  const QDateTime& moment)
{
    CompanionViewerOutcome outcome;
    QDir chosen(chosenFolder);
    const QString name = folderName(m_productionPath, moment);
    QString folder = chosen.filePath(name);
    // QFileInfo::exists follows links and is false for one whose target is gone, so links are
    // tested separately; such a name is taken as well. Counting starts at 2, as the name without a
    // number is the first.
    for (int n = 2; QFileInfo::exists(folder) || QFileInfo(folder).isSymLink(); ++n)
        folder = chosen.filePath(name + QStringLiteral(" %1").arg(n));
    // mkpath also succeeds when the chosen folder is already there, while mkdir must make the new
    // folder itself. At this point outcome.folder is still empty, so a failure here leaves nothing
    // to remove.
    if (!QDir().mkpath(chosenFolder) || !chosen.mkdir(QFileInfo(folder).fileName())) {
        outcome.failedPath = folder;
        outcome.reason = QStringLiteral("The folder could not be made.");
        return outcome;
    }
    outcome.folder = folder;
    const QString dataFile = QDir(folder).filePath(dataFileName(m_productionPath));
    // Shared by the failure paths below. It deletes the folder with any photos already in it and
    // clears the outcome's folder, so the caller is not pointed to one that is gone.
    const auto removeFolder = [&] {
        QDir(folder).removeRecursively();
        outcome.folder.clear();
    };

    ExportFile file(dataFile, ExportFile::Durability::Synced, ExportFile::Folder::MadeNow);
    if (!file.open()) {
        outcome.failedPath = dataFile;
        outcome.reason = file.reason();
        removeFolder();
        return outcome;
    }
    // Only the data file's bare name is passed on, because writePhoto compares it with bare photo
    // names.
    ViewerWriter writer(m_production, file, photos, folder, QFileInfo(dataFile).fileName(), outcome);
    try {
        // The batch covers the reading alone: it ends with this block, before the data file is
        // committed and before the marks are saved.
        ReadBatch batch(m_production.database());
        writer.writeAll();
    } catch (...) {
        // An exception can come after some photos were marked in memory, so those marks are put
        // back first. The data file is discarded before the folder holding it is removed, and the
        // exception then goes on to the caller.
        unmark(writer.marked());
        file.discard();
        removeFolder();
        throw;
    }
    // This decides the export: a failure reported here undoes everything, and marks are saved only
    // beyond this point. Saving them earlier could leave photos marked as exported with no data
    // file to show for it.
    if (!file.commit()) {
        unmark(writer.marked());
        outcome.failedPath = dataFile;
        outcome.reason = file.reason();
        removeFolder();
        return outcome;
    }
    outcome.dataFile = dataFile;
    outcome.succeeded = true;
    // With nothing marked, no savepoint is opened, so exports of all photos and exports from a
    // file that may not be changed write nothing to the database here.
    if (!writer.marked().isEmpty()) {
        try {
            Savepoint savepoint(m_production.database(), "viewer_export_marks",
                                {DatabaseError::SaveFailed, QStringLiteral("exports/CompanionViewerExport"),
                                 QStringLiteral("exportForCorvinaView")});
            // All marks are saved under one savepoint, which is committed only after the last
            // save.
            for (const auto& photo : std::as_const(writer.marked()))
                photo->save();
            savepoint.commit();
        } catch (...) {
            // The files are complete by now, so the folder is kept, unlike in the failure paths
            // above. Only the marks in memory are put back before the exception goes on.
            unmark(writer.marked());
            throw;
        }
    }
    return outcome;
}
