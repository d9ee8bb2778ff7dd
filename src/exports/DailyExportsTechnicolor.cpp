/*
 * Writes an editor log for a list of clips as one XML document, with the photos of their takes as
 * JPEG files in a folder beside it. The whole script comes first, then a ShotProperties block per
 * clip. The helpers append to a single XmlLines buffer, and they borrow scenes, script parts,
 * photos and camera lines from the production's cache just for as long as they write them. The
 * photo folder has to be made before the loop because photos are written as their clip is reached,
 * while the document itself is written last, in one piece.
 */
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/TakePhoto.h"
#include "exports/DailyExportRows.h"
#include "exports/DailyExports.h"
#include "queries/ReadBatch.h"
#include "queries/TakeRunText.h"
#include "store/Borrowing.h"
#include "store/RecordSort.h"
#include "store/Utilities.h"

#include <QDir>
#include <QFileInfo>

using namespace daily_exports::rows;

namespace
{

export_text::XmlLines technicolorLines()
{
    // Gives each element key its number. The number is not pure nesting: UUID and Created carry 1
    // while their siblings SourceType and ProductionName carry 2. A key with "@" serves an element
    // that needs a second number: Scene is 1 inside the script, but Scene@related is 3 inside
    // RelatedScenes. An element written further down needs its key here as well.
    return export_text::XmlLines({
        {"UUID", 1},
        {"Created", 1},
        {"SourceType", 2},
        {"ProductionName", 2},
        {"ScriptElement", 1},
        {"ElementType", 2},
        {"LeftIndent", 2},
        {"RightIndent", 2},
        {"Alignment", 2},
        {"Scene", 1},
        {"ScriptParagraph", 2},
        {"ScriptPartID", 3},
        {"PageNumber", 3},
        {"PartType", 3},
        {"Character", 3},
        {"ScriptText", 3},
        {"DialogueNumber", 3},
        {"ShotProperties", 1},
        {"Slate", 2},
        {"RelatedScenes", 2},
        {"Scene@related", 3},
        {"Take", 2},
        {"RelatedTakePhotos", 3},
        {"TakePhoto", 4},
        {"Camera", 2},
        {"CameraLineParts", 3},
        {"CameraLinePart", 4},
        {"ScriptPartIDStart", 5},
        {"ScriptPartPercentage", 5},
        {"LineType", 5},
        {"ExtendedFromScene", 6},
        {"ExtendedFromScene@none", 5},
        {"ExtendsIntoScene", 5},
        {"LinkScriptPartID", 5},
        {"LinkAtX", 5},
        {"LinkAtY", 5},
        {"ShootDay", 2},
        {"ShootDate", 2},
        {"Unit", 2},
        {"ShutterAngle", 2},
        {"LensType", 2},
        {"TStop", 2},
        {"LensHeight", 2},
        {"Distance", 2},
        {"Filter", 2},
        {"FrameRate", 2},
        {"SoundRoll", 2},
        {"CameraRoll", 2},
        {"EditorDescription", 2},
        {"ShotDescription", 2},
        {"CircleStatus", 2},
        {"CompleteShot", 2},
        {"VFXShot", 2},
        {"SelectType", 2},
        {"Comment", 2},
        {"TechnicalComment", 2},
        {"ClipNumber", 2},
        {"RecordedTime", 2},
        {"StartDateTime", 2},
        {"EndDateTime", 2},
        {"TimeCodeIn", 2},
        {"TimeCodeOut", 2},
        {"Setup", 2},
    });
}

// The number of the scene with the key, retained for the look-up; "" when it cannot be found.
QString technicolorSceneNumber(Production& production, qint64 sceneID)
{
    Borrowing<Scene> scene(&production, &ProductionCache::releaseScenes);
    production.retainScene(scene.records(), sceneID);
    return scene.first() ? heldText(scene.first()->sceneNumber()) : QString();
}

// Writes the paragraph layouts and then the current scenes with their paragraphs. Neither depends
// on the clips, so the script is complete even when the clip list is empty. Text held by the
// records goes through escaped(), plain numbers through element().
void technicolorScript(export_text::XmlLines& out, Production& production)
{
    out.fixed(QStringLiteral("<ScriptElements>"));
    for (const auto& element : production.scriptElements()) {
        out.open("ScriptElement");
        out.escaped("ElementType", heldText(element->elementType()));
        out.element("LeftIndent", export_text::decimals(element->leftIndent()));
        out.element("RightIndent", export_text::decimals(element->rightIndent()));
        out.escaped("Alignment", heldText(element->alignment()));
        out.close("ScriptElement");
    }
    out.fixed(QStringLiteral("</ScriptElements>"));

    out.fixed(QStringLiteral("<Script>"));
    Borrowing<Scene> scenes(&production, &ProductionCache::releaseScenes);
    production.retainScenesCurrent(scenes.records());
    // The sort works on a copy of the list, so the borrowed list keeps the order in which it was
    // filled.
    QList<std::shared_ptr<Scene>> sorted = scenes.records();
    record::stableSort(sorted, &Scene::sortBySortOrder);
    for (const auto& scene : sorted) {
        // Attributes do not fit open(), so the tag is put together here and its values are escaped
        // for attributes. Both go into one arg() call on purpose: with two chained calls, a scene
        // number containing "%2" would have the act inserted into it.
        out.raw("Scene", QStringLiteral("<Scene SceneNumber=\"%1\" Act=\"%2\">")
                             .arg(export_text::attributeValue(heldText(scene->sceneNumber())),
                                  export_text::attributeValue(heldText(scene->act()))));
        // Borrowed inside the loop, so one scene's parts are given back before the next scene's
        // are fetched.
        Borrowing<ScriptPart> parts(&production, &ProductionCache::releaseScriptParts);
        production.retainScriptParts(parts.records(), scene->sceneID());
        QList<std::shared_ptr<ScriptPart>> ordered = parts.records();
        record::stableSort(ordered, &ScriptPart::sortByPageOrder);
        for (const auto& part : ordered) {
            out.open("ScriptParagraph");
            out.element("ScriptPartID", QString::number(part->scriptPartID()));
            out.escaped("PageNumber", heldText(part->pageNumber()));
            out.element("PartType", QString::number(part->partType()));
            out.escaped("Character", heldText(part->character()));
            out.escaped("ScriptText", heldText(part->scriptText()));
            out.escaped("DialogueNumber", heldText(part->dialogueNumber()));
            out.close("ScriptParagraph");
        }
        out.close("Scene");
    }
    out.fixed(QStringLiteral("</Script>"));
}

// The take's photos: each written into the folder beside the document, and its line. The first
// photo that cannot be written is kept in failure.
void technicolorPhotos(export_text::XmlLines& out, Production& production, const CompleteClip& row,
                       const QString& folderPath, const QString& folderName,
                       export_text::WriteOutcome& failure)
{
    // The element is opened and closed even for a clip without a take, which then has an empty
    // photo list.
    out.open("RelatedTakePhotos");
    if (row.take()) {
        Borrowing<TakePhoto> photos(&production, &ProductionCache::releaseTakePhotos);
        production.retainTakePhotosForTakeID(photos.records(), row.take()->takeID());
        // Counts from 1 and moves on for each photo in the list, so a file's number is the photo's
        // place in the take.
        qint64 position = 0;
        for (const auto& photo : photos.records()) {
            const QString name =
                daily_exports::technicolorPhotoName(slatesOf(row), row.take()->takeNumber(), ++position);
            const std::optional<QByteArray> bytes = photo->getPhoto();
            if (bytes && !bytes->isEmpty()) {
                // A failed photo does not stop the loop. The outcome reads as true while nothing
                // has failed, so the test below stores the first failure and leaves it alone when
                // later photos fail too.
                const export_text::WriteOutcome written = export_text::writeWholeFile(
                    QDir(folderPath).filePath(name), *bytes, export_text::Sync::Copy);
                if (!written && failure)
                    failure = written;
            }
            // The path is relative to the document: for a document "Log.xml" the line reads "Log/"
            // and the photo's name, so document and folder have to be moved together.
            out.escaped("TakePhoto", folderName + QLatin1Char('/') + name);
        }
    }
    out.close("RelatedTakePhotos");
}

void technicolorCameraLine(export_text::XmlLines& out, Production& production, const CompleteClip& row)
{
    // A clip without a camera or a take has no camera line to look up. In that case, and when the
    // look-up finds none, the CameraLineParts element is left out altogether, not written empty.
    if (!row.camera() || !row.take())
        return;
    Borrowing<CameraLine> lines(&production, &ProductionCache::releaseCameraLines);
    // The look-up uses key 0 for take 1 and the take's own ID for the others: take 1 with ID 57
    // asks for 0, take 2 with ID 58 asks for 58.
    const qint64 takeKey = row.take()->takeNumber() == 1 ? 0 : row.take()->takeID();
    production.retainCameraLine(lines.records(), row.camera()->cameraID(), takeKey);
    const auto line = lines.first();
    if (!line)
        return;
    // The line is the store's shared instance: its parts are read again as they are stored and
    // written, and the list stays as other holders (a lined-script pane) use it.
    line->loadCameraLineParts();
    out.open("CameraLineParts");
    for (const auto& part : line->cameraLineParts()) {
        out.open("CameraLinePart");
        out.element("ScriptPartIDStart", QString::number(part->scriptPartIDStart()));
        out.element("ScriptPartPercentage", export_text::decimals(part->scriptPartPercentage()));
        out.element("LineType", QString::number(part->lineType()));
        // A key of 0 or less means that the part continues from no other scene. The element is
        // then written empty under its "@none" key, whose number is 5 instead of 6.
        if (part->extendedFromSceneID() > 0)
            out.escaped("ExtendedFromScene", technicolorSceneNumber(production, part->extendedFromSceneID()));
        else
            out.element("ExtendedFromScene@none", QString());
        // Here one key serves both cases: the scene's number, or an empty text when the part runs
        // into no other scene.
        out.escaped("ExtendsIntoScene", part->extendsIntoSceneID() > 0
                                            ? technicolorSceneNumber(production, part->extendsIntoSceneID())
                                            : QString());
        out.element("LinkScriptPartID", QString::number(part->linkScriptPartID()));
        out.element("LinkAtX", export_text::decimals(part->linkAtX()));
        out.element("LinkAtY", export_text::decimals(part->linkAtY()));
        out.close("CameraLinePart");
    }
    out.close("CameraLineParts");
}

} // namespace

namespace daily_exports
{

// Builds a photo's file name from slate, take and place in the take: slates "12/13", take 3,
// second photo gives "12-13-3 002.jpg". The place is padded to three digits and simply grows wider
// from 1000 on.
QString technicolorPhotoName(const QString& slates, qint64 takeNumber, qint64 position)
{
    QString slate = slates;
    // The slash becomes a dash before the illegal characters are stripped, which keeps the two
    // slates of "12/13" apart in the name.
    slate.replace(QLatin1Char('/'), QLatin1Char('-'));
    return Utilities::stringByStrippingIllegalFileNameCharacters(slate) +
           QString::asprintf("-%lld %03lld.jpg", static_cast<long long>(takeNumber),
                             static_cast<long long>(position));
}

WriteOutcome technicolorEditorLogXML(Production& production, const Rows& clips, const QString& path,
                                     const QDateTime& created)
{
    const QFileInfo target(path);
    // The folder takes the document's name without its last suffix, so "Reel.2.xml" gets a folder
    // "Reel.2" in the same directory. If it cannot be made, the export ends before anything is
    // read or written.
    const QString folderName = target.completeBaseName();
    const QString folderPath = target.dir().filePath(folderName);
    if (WriteOutcome made = export_text::makeFolder(folderPath); !made)
        return made;

    // The many small reads of the document run as one read of the file.
    const ReadBatch batch(production.database());
    export_text::XmlLines out = technicolorLines();
    out.fixed(QStringLiteral("<?xml version = \"1.0\" encoding=\"UTF-8\"?>"));
    out.fixed(QStringLiteral("<CorvinaTechnicolor Version=\"1\">"));
    out.escaped("UUID", heldText(production.productionGUID()));
    out.escaped("Created", created.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
    out.element("SourceType", QStringLiteral("Corvina"));
    out.escaped("ProductionName", heldText(production.movieTitle()));
    technicolorScript(out, production);

    WriteOutcome photoFailure;
    // Runs parallel to clips: entry i is the take text of clip i. That text is what the document
    // shows, while the comparison for the photos below uses the plain take number.
    const QStringList takes = takeNumbersWithRuns(clips);
    QString lastSlates;
    qint64 lastTake = 0;
    for (qsizetype i = 0; i < clips.size(); ++i) {
        const CompleteClip& row = *clips.at(i);
        const QString slates = slatesOf(row);
        // A clip without a take counts as take 0.
        const qint64 takeNumber = row.take() ? row.take()->takeNumber() : 0;
        out.open("ShotProperties");
        out.escaped("Slate", slates);
        out.open("RelatedScenes");
        // A linked scene whose number is empty or cannot be found is left out, so the list can be
        // shorter than the clip's links.
        for (const auto& link : row.shotScenes())
            if (const QString number = technicolorSceneNumber(production, link->sceneID()); !number.isEmpty())
                out.escaped("Scene@related", number);
        out.close("RelatedScenes");
        out.escaped("Take", takes.value(i));
        // Photos belong to the take, not to the clip. When cameras A and B both recorded slate 12
        // take 3 and their clips follow each other, the first lists the photos and the second has
        // no RelatedTakePhotos element. This relies on clips of one take standing next to each
        // other; a take that comes up again after another is written again under the same names.
        if (slates != lastSlates || takeNumber != lastTake)
            technicolorPhotos(out, production, row, folderPath, folderName, photoFailure);
        lastSlates = slates;
        lastTake = takeNumber;
        out.escaped("Camera", cameraOf(row));
        technicolorCameraLine(out, production, row);
        out.escaped("ShootDay", dayTitleOf(row));
        out.element("ShootDate", export_text::isoDate(dayDateOf(row)));
        out.escaped("Unit", unitTextOf(production, row));
        out.escaped("ShutterAngle", shutterAngleOf(production, row));
        writeLensElements(out, row);
        out.escaped("CameraRoll", rollNumberOf(production, row));
        out.escaped("EditorDescription", settingText(row, &CameraSetting::editorDescription));
        out.escaped("ShotDescription", settingText(row, &CameraSetting::shotDescription));
        out.escaped("CircleStatus", clipText(row, &Clip::clipStatus));
        // The two flags are written just when their record exists: a missing element means that
        // nothing is known, which differs from a flag that is off.
        if (row.clip())
            out.flag("CompleteShot", row.clip()->takeComplete());
        if (row.cameraSetting())
            out.flag("VFXShot", row.cameraSetting()->vfxFlag());
        writeClipElements(out, production, row);
        out.close("ShotProperties");
    }
    out.end(QStringLiteral("CorvinaTechnicolor"));
    // A failure to write the document outranks a photo's failure and is returned first.
    if (WriteOutcome written = export_text::writeWholeFile(path, out.bytes()); !written)
        return written;
    // Reached with the document in place. The result can still be a failure, which then means that
    // at least one photo could not be written.
    return photoFailure;
}

} // namespace daily_exports
