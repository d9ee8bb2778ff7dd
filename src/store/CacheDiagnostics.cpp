/*
 * Turns a ProductionListCounts snapshot into either dictionary entries or a stamped block of log
 * text, and separately renders a Production's settings as XML elements. Both count outputs are
 * driven by static tables that pair a name with a pointer to a ProductionListCounts member, so the
 * loops themselves name no list. The logging path takes a time stamp, measures the process's
 * memory, builds the whole block as text and appends it to the file. No state is kept between
 * calls, and the settings part shares nothing with the counts.
 */
#include "store/CacheDiagnostics.h"

#include "store/Production.h"
#include "store/Utilities.h"
#include "store/XmlText.h"

#include <QDateTime>
#include <QFile>

#include <unistd.h>

#include <cstdio>

namespace
{

// Pairs a key with a pointer to the member that supplies its value, so a further key needs only a
// table row and no change to the loop.
struct DictionaryKey {
    const char* key;
    qint64 ProductionListCounts::*count;
};

// Five members that the log prints have no row here: scriptRevisions, scriptElements, shootDays,
// characterOnSets and smartListItems. A key may differ from its member's name, as
// "charactersInScenes" reads characterInScenes, so renaming one does not rename the other.
const DictionaryKey dictionaryKeys[] = {
    {"actionNotes", &ProductionListCounts::actionNotes},
    {"actionNoteTakes", &ProductionListCounts::actionNoteTakes},
    {"cameras", &ProductionListCounts::cameras},
    {"cameraSettings", &ProductionListCounts::cameraSettings},
    {"cameraLines", &ProductionListCounts::cameraLines},
    {"cameraLineParts", &ProductionListCounts::cameraLineParts},
    {"cameraRolls", &ProductionListCounts::cameraRolls},
    {"characters", &ProductionListCounts::characters},
    {"charactersInScenes", &ProductionListCounts::characterInScenes},
    {"clips", &ProductionListCounts::clips},
    {"dialogueChanges", &ProductionListCounts::dialogChanges},
    {"dialogueChangeTakes", &ProductionListCounts::dialogChangeTakes},
    {"eighthsChanged", &ProductionListCounts::eighthsChangeds},
    {"intExts", &ProductionListCounts::intExts},
    {"participants", &ProductionListCounts::participants},
    {"sceneLocations", &ProductionListCounts::sceneLocations},
    {"scenes", &ProductionListCounts::scenes},
    {"sceneCredits", &ProductionListCounts::sceneCrediteds},
    {"scriptParts", &ProductionListCounts::scriptParts},
    {"shots", &ProductionListCounts::shots},
    {"shotScenes", &ProductionListCounts::shotScenes},
    {"slates", &ProductionListCounts::slates},
    {"takes", &ProductionListCounts::takes},
    {"takeCameraSettings", &ProductionListCounts::takeCameraSettings},
    {"takePhotos", &ProductionListCounts::takePhotos},
    {"sceneCharacterNotes", &ProductionListCounts::sceneCharacterNotes},
};

// The order of rows matters here, as it is the order of lines in the log; the dictionary's rows
// have no such effect, because a QVariantMap sorts by key.
struct LogLine {
    const char* label;
    qint64 ProductionListCounts::*count;
};

// The log's own labels, as earlier logs spell them.
const LogLine logLines[] = {
    {"ActionNotes", &ProductionListCounts::actionNotes},
    {"ActionNoteTakes", &ProductionListCounts::actionNoteTakes},
    {"Cameras", &ProductionListCounts::cameras},
    {"CameraSettings", &ProductionListCounts::cameraSettings},
    {"CameraLines", &ProductionListCounts::cameraLines},
    {"CameraLineParts", &ProductionListCounts::cameraLineParts},
    {"CameraRolls", &ProductionListCounts::cameraRolls},
    {"Characters", &ProductionListCounts::characters},
    {"CharacterInScenes", &ProductionListCounts::characterInScenes},
    {"Clips", &ProductionListCounts::clips},
    {"DialogChanges", &ProductionListCounts::dialogChanges},
    {"DialogChangeTakes", &ProductionListCounts::dialogChangeTakes},
    {"EighthsChanged", &ProductionListCounts::eighthsChangeds},
    {"IntExts", &ProductionListCounts::intExts},
    {"Partcipants", &ProductionListCounts::participants},
    {"ScriptRevisions", &ProductionListCounts::scriptRevisions},
    {"SceneLocations", &ProductionListCounts::sceneLocations},
    {"Scenes", &ProductionListCounts::scenes},
    {"SceneCredits", &ProductionListCounts::sceneCrediteds},
    {"ScriptElements", &ProductionListCounts::scriptElements},
    {"ScriptParts", &ProductionListCounts::scriptParts},
    {"ShootDays", &ProductionListCounts::shootDays},
    {"Shots", &ProductionListCounts::shots},
    {"ShotScenes", &ProductionListCounts::shotScenes},
    {"Slates", &ProductionListCounts::slates},
    {"Takes", &ProductionListCounts::takes},
    {"TakeCameraSettings", &ProductionListCounts::takeCameraSettings},
    {"TakePhotos", &ProductionListCounts::takePhotos},
    {"CharacterOnSets", &ProductionListCounts::characterOnSets},
    {"SceneCharacterNotes", &ProductionListCounts::sceneCharacterNotes},
    {"SmartListItems", &ProductionListCounts::smartListItems},
};

} // namespace

// Multiplies the resident page count by the page size: with 4096-byte pages, 25600 resident pages
// give 104857600 bytes.
qint64 CacheDiagnostics::getMemoryUsedInBytes()
{
    // /proc/self/statm: total program size, then resident pages.
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return 0;
    long long totalPages = 0;
    long long residentPages = 0;
    // The first number is parsed only to reach the second. The return value counts the conversions
    // made, so anything but 2 means the resident count was not read.
    const int read = std::fscanf(file, "%lld %lld", &totalPages, &residentPages);
    std::fclose(file);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 on failure, which without this check would turn into a negative size.
    if (read != 2 || residentPages < 0 || pageSize <= 0)
        return 0;
    return qint64(residentPages) * qint64(pageSize);
}

qint64 CacheDiagnostics::getMemoryUsedInMegaBytes()
{
    // Integer division drops the remainder: 104857600 gives 100 and 1048575 gives 0. A failed
    // reading also arrives as 0, so the result alone does not tell the two apart.
    return getMemoryUsedInBytes() / 1048576;
}

void CacheDiagnostics::showRetainedObjectCounts(const ProductionListCounts& counts, QVariantMap& dictionary)
{
    // insert replaces a value already stored under the key, so passing the same map again
    // refreshes its counts.
    for (const DictionaryKey& entry : dictionaryKeys)
        dictionary.insert(QString::fromLatin1(entry.key), QVariant::fromValue(counts.*entry.count));
}

// Reads neither the clock nor the memory itself, so equal arguments give equal text. With stamp S
// and 12 megabytes the block starts "S Memory usage: 12mb", and a count of 0 for the first row
// follows as "S ActionNotes: 0".
QString CacheDiagnostics::loadedObjectCountsText(const ProductionListCounts& counts, const QString& stamp,
                                                 qint64 megabytes)
{
    QString text =
        stamp + QStringLiteral(" Memory usage: ") + QString::number(megabytes) + QStringLiteral("mb\n");
    for (const LogLine& line : logLines) {
        text += stamp + QLatin1Char(' ') + QString::fromLatin1(line.label) + QStringLiteral(": ") +
                QString::number(counts.*line.count) + QLatin1Char('\n');
    }
    return text;
}

void CacheDiagnostics::writeLoadedObjectCountsToFile(const ProductionListCounts& counts, const QString& path)
{
    QFile file(path);
    // Append keeps the blocks written earlier. Opening creates a missing file but not a missing
    // folder; in that case nothing is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // Taken once for the whole block, so its lines all carry the same time even if the clock moves
    // on meanwhile.
    const QString stamp = Utilities::stringWithUTCDateTimeFromDate(QDateTime::currentDateTimeUtc());
    file.write(loadedObjectCountsText(counts, stamp, getMemoryUsedInMegaBytes()).toUtf8());
    file.close();
}

namespace
{

// Puts the value in as it stands, so free text must be escaped before it gets here; textElement
// does that.
QString element(const char* name, const QString& value)
{
    const QString tag = QString::fromLatin1(name);
    return QLatin1Char('<') + tag + QLatin1Char('>') + value + QStringLiteral("</") + tag + QLatin1Char('>');
}

// A missing text and an empty one give the same element, so a reader cannot tell them apart.
QString textElement(const char* name, const std::optional<QString>& text)
{
    return element(name, XmlText::escape(text.value_or(QString())));
}

// Digits and a minus sign have no special meaning in XML, so no escaping is needed.
QString integerElement(const char* name, qint64 value)
{
    return element(name, QString::number(value));
}

// "%f" rounds to six decimals: 320.5 becomes 320.500000.
QString realElement(const char* name, float value)
{
    return element(name, QString::asprintf("%f", double(value)));
}

} // namespace

// Elements follow one another without separators or line breaks, in the order of the calls below.
// The result has no single root, so a caller needing a well-formed document must wrap it.
QString CacheDiagnostics::settingsXml(const Production& p)
{
    QString xml;
    xml += textElement("MOVIETITLE", p.movieTitle());
    xml += textElement("CORVINAVERSION", p.corvinaVersion());
    xml += textElement("SCRIPTPAGELAYOUT", p.scriptPageLayout());
    xml += textElement("PAPERSIZE", p.paperSize());
    xml += integerElement("DRLUNCHREPORT", p.drLunchReport());
    xml += integerElement("DRPROGRESSREPORT", p.drProgressReport());
    xml += integerElement("DREDITORLOGORDERSHOT", p.drEditorLogOrderShot());
    xml += integerElement("DREDITORLOGCAMERAROLL", p.drEditorLogCameraRoll());
    xml += integerElement("DRTIMECODEORDERSHOT", p.drTimeCodeOrderShot());
    xml += integerElement("DRTIMECODECAMERAROLL", p.drTimeCodeCameraRoll());
    xml += integerElement("DRTIMECODEPHOTOSORDERSHOT", p.drTimeCodePhotosOrderShot());
    xml += integerElement("DRTIMECODEPHOTOSCAMERAROLL", p.drTimeCodePhotosCameraRoll());
    xml += integerElement("DRFACINGLINEDSCRIPT", p.drFacingLinedScript());
    xml += integerElement("DRCOVERAGE", p.drCoverage());
    xml += integerElement("DRCLIPBINFILE", p.drClipBinFile());
    xml += integerElement("DRBACKUPFILE", p.drBackupFile());
    xml += integerElement("DREDITORLOGREDORDERSHOT", p.drEditorLogRedOrderShot());
    xml += integerElement("DREDITORLOGREDCAMERAROLL", p.drEditorLogRedCameraRoll());
    xml += integerElement("DREDITORLOGXML", p.drEditorLogXML());
    xml += integerElement("DRFACINGPAGES", p.drFacingPages());
    xml += integerElement("DRLINEDSCRIPT", p.drLinedScript());
    xml += integerElement("DRSIMZURADUVI", p.drSIMZuraduvi());
    xml += integerElement("DEFAULTELEMENTSFLAG", p.defaultElementsFlag());
    xml += integerElement("LONGFORMSHOWTIMES", p.longFormShowTimes());
    xml += integerElement("EDITORLOGCIRCLEONLY", p.editorLogCircleOnly());
    xml += integerElement("EDITORLOGREDCIRCLEONLY", p.editorLogRedCircleOnly());
    xml += integerElement("TIMECODECIRCLEONLY", p.timecodeCircleOnly());
    xml += integerElement("TIMECODEPHOTOCIRCLEONLY", p.timecodePhotoCircleOnly());
    xml += integerElement("INCLUDEREPRESENTATIVEPHOTOS", p.includeRepresentativePhotos());
    xml += realElement("VIDEOVIEWHEIGHT", p.videoViewHeight());
    xml += realElement("VIDEOVIEWWIDTH", p.videoViewWidth());
    xml += textElement("LASTSOUNDROLL", p.lastSoundRoll());
    xml += integerElement("UNITID", p.unitID());
    xml += textElement("PRODUCTIONGUID", p.productionGUID());
    xml += integerElement("PROJECTLOCKEDFORSYNC", p.projectLockedForSync());
    return xml;
}
