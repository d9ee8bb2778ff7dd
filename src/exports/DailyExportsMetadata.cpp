/*
 * Builds two descriptions of the same clip rows, a metadata XML document and a tab-separated
 * clip-bin text, and the shoot-day part of a file name. Both row writers open a ReadBatch, walk
 * the rows in the given order, resolve scene links through metadataSceneNumber and take most other
 * values from the row helpers. The XML is gathered in memory and then written to the path, while
 * the clip-bin text is returned to the caller.
 */
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "exports/DailyExportRows.h"
#include "exports/DailyExports.h"
#include "queries/ReadBatch.h"
#include "store/Borrowing.h"
#include "store/Utilities.h"

using namespace daily_exports::rows;

namespace
{

export_text::XmlLines metadataLines()
{
    // Pairs the element names with their nesting level: Scene at 3 sits in RelatedScenes at 2,
    // which sits in ShotProperties at 1. The names that writeLensElements and writeClipElements
    // use are listed too, so a name added there belongs here as well.
    return export_text::XmlLines({
        {"UUID", 1},         {"Created", 1},        {"ShotProperties", 1},  {"Slate", 2},
        {"Take", 2},         {"Camera", 2},         {"RelatedScenes", 2},   {"Scene", 3},
        {"SourceType", 2},   {"ProductionName", 2}, {"ShootDay", 2},        {"ShootDate", 2},
        {"ShutterAngle", 2}, {"LensType", 2},       {"TStop", 2},           {"LensHeight", 2},
        {"Distance", 2},     {"Filter", 2},         {"FrameRate", 2},       {"SoundRoll", 2},
        {"OriginalRoll", 2}, {"ShotCaption", 2},    {"ShotDescription", 2}, {"CircleStatus", 2},
        {"CompleteShot", 2}, {"SelectType", 2},     {"Comment", 2},         {"TechnicalComment", 2},
        {"ClipNumber", 2},   {"RecordedTime", 2},   {"StartDateTime", 2},   {"EndDateTime", 2},
        {"TimeCodeIn", 2},   {"TimeCodeOut", 2},    {"Setup", 2},
    });
}

// The number of the scene with the key, retained for the look-up; none when it cannot be found.
std::optional<QString> metadataSceneNumber(Production& production, qint64 sceneID)
{
    // A found scene without a number gives an empty text, not nullopt, so the callers still count
    // it: in the clip-bin list, scene 12, an unnumbered scene and scene 14 read "12,,14".
    Borrowing<Scene> scene(&production, &ProductionCache::releaseScenes);
    production.retainScene(scene.records(), sceneID);
    if (!scene.first())
        return std::nullopt;
    return heldText(scene.first()->sceneNumber());
}

// A clip-bin field on one line: a tab, carriage return or line feed inside it becomes a blank.
QString clipBinField(QString text)
{
    // The replacement is one for one, so a carriage return and line feed pair becomes two blanks.
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

} // namespace

namespace daily_exports
{

WriteOutcome editorLoginXML(Production& production, const Rows& clips, const QString& path,
                            const QDateTime& created)
{
    // The many small reads of the document run as one read of the file.
    const ReadBatch batch(production.database());
    export_text::XmlLines out = metadataLines();
    out.fixed(QStringLiteral("<?xml version = \"1.0\" encoding=\"UTF-8\"?>"));
    out.fixed(QStringLiteral("<CorvinaMetaData Version=\"1\">"));
    out.escaped("UUID", heldText(production.productionGUID()));
    // The moment is converted to local time and written without an offset from UTC.
    out.escaped("Created", created.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
    const QString movieTitle = heldText(production.movieTitle());
    for (const auto& clip : clips) {
        const CompleteClip& row = *clip;
        out.open("ShotProperties");
        out.escaped("Slate", slatesOf(row));
        // A row without a take passes an empty text, so it can't be mistaken for a take numbered
        // 0.
        out.element("Take", row.take() ? QString::number(row.take()->takeNumber()) : QString());
        out.escaped("Camera", cameraOf(row));
        out.open("RelatedScenes");
        for (const auto& link : row.shotScenes())
            if (const auto number = metadataSceneNumber(production, link->sceneID()))
                out.escaped("Scene", *number);
        out.close("RelatedScenes");
        out.element("SourceType", QStringLiteral("Corvina"));
        out.escaped("ProductionName", movieTitle);
        out.escaped("ShootDay", dayTitleOf(row));
        out.element("ShootDate", export_text::isoDate(dayDateOf(row)));
        out.escaped("ShutterAngle", shutterAngleOf(production, row));
        writeLensElements(out, row);
        out.escaped("OriginalRoll", rollNumberOf(production, row));
        out.escaped("ShotCaption", settingText(row, &CameraSetting::editorDescription));
        out.escaped("ShotDescription", settingText(row, &CameraSetting::shotDescription));
        out.escaped("CircleStatus", clipText(row, &Clip::clipStatus));
        // A flag has no empty value to fall back on, so a row without a clip gets no CompleteShot
        // at all instead of one that says the take is incomplete.
        if (row.clip())
            out.flag("CompleteShot", row.clip()->takeComplete());
        writeClipElements(out, production, row);
        out.close("ShotProperties");
    }
    out.end(QStringLiteral("CorvinaMetaData"));
    return export_text::writeWholeFile(path, out.bytes());
}

QString editorLogInFileFormat(Production& production, const Rows& clips)
{
    QString text = QStringLiteral("Heading\n"
                                  "FIELD_DELIM\tTABS\n"
                                  "AUDIO_FORMAT\tFILLIN\n"
                                  "TAPE\tFILLIN\n"
                                  "FPS\tFILLIN\n"
                                  "VIDEO_FORMAT\tFILLIN\n"
                                  "FILM_FORMAT\tFILLIN\n"
                                  "\n"
                                  "Column\n"
                                  "Name\tStart\tEnd\tScene\tTake\tDescription\tComments\tCameraRoll\n"
                                  "\n"
                                  "Data\n");
    const ReadBatch batch(production.database());
    for (qsizetype i = 0; i < clips.size(); ++i) {
        const CompleteClip& row = *clips.at(i);
        const QString take = row.take() ? row.take()->displayTakeNumber() : QString();
        QStringList scenes;
        for (const auto& link : row.shotScenes())
            if (const auto number = metadataSceneNumber(production, link->sceneID()))
                scenes << *number;
        const QString roll = rollNumberOf(production, row);
        // Slates "12A" and take "3" give the name "12A-3", and the take follows again as a field
        // of its own. rollNumberOf returns an empty text both for a missing roll and for a roll
        // without a number, so the roll is looked up once more: a missing one gives "?", an
        // unnumbered one stays empty.
        const QStringList fields{
            slatesOf(row) + QLatin1Char('-') + take,
            clipText(row, &Clip::timeCodeIn),
            clipText(row, &Clip::timeCodeOut),
            scenes.join(QLatin1Char(',')),
            take,
            settingText(row, &CameraSetting::editorDescription),
            clipText(row, &Clip::selectComments),
            roll.isEmpty() && !(row.clip() && production.cameraRollForID(row.clip()->cameraRollID()))
                ? QStringLiteral("?")
                : roll,
            clipText(row, &Clip::soundRoll),
            settingText(row, &CameraSetting::lens),
        };
        // Cleaning comes before the join, so the tabs left in the row are the separators and no
        // field can shift the columns after it.
        QStringList cleaned;
        for (const QString& field : fields)
            cleaned << clipBinField(field);
        text += cleaned.join(QLatin1Char('\t'));
        if (i + 1 < clips.size())
            text += QLatin1Char('\n');
    }
    return text;
}

QString reportShootDay(Production& production, const ShootDay& day)
{
    const QString title = Utilities::stringByStrippingIllegalFileNameCharacters(heldText(day.title()));
    const PickLists* pickLists = production.pickLists();
    // Without pick lists the master unit can't be told from the others, so the title stands alone.
    // Otherwise "Day 5" in a unit described as "Second Unit" gives "Day 5 - Second Unit".
    if (!pickLists || day.unitID() == pickLists->unitIDForMasterUnit())
        return title;
    return title + QStringLiteral(" - ") +
           Utilities::stringByStrippingIllegalFileNameCharacters(
               pickLists->unitDescriptionForID(day.unitID()));
}

} // namespace daily_exports
