#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The names of a shoot day's paperwork files and of the folder the mail commands keep them in.
// Every name is built from the same parts: the movie title (M), the day's title (T), its unit's
// text (U) and the day part (D: T alone for the master unit's day, else "T - U"), each cleaned for a
// file name, and the localized text of a report key (K). Each command has its table of names; the
// mail commands never replace an earlier file, they choose the first free revision name instead.
namespace daily_names
{

// The parts of one day's names, already cleaned.
struct Parts {
    QString movie; // M
    QString title; // T
    QString unit;  // U
    QString day;   // D
    bool master = true;
};

// A part cleaned for a file name: ":" becomes "-", the characters no file system takes go, a part
// that cleans to nothing reads "Untitled".
QString cleanPart(const QString& held);
// The parts of a day: the held movie title, day title and unit text; master says whether the day
// is the master unit's.
Parts partsOf(const QString& movieTitle, const QString& dayTitle, const QString& unitText, bool master);
// The localized text of a report key; a key the strings table lacks reads as itself.
QString k(const char* key);

// The files of the day's paperwork, in the order the package makes them.
enum class Item {
    Lunch,
    Progress,
    EditorLog,
    EditorLogByRoll,
    EditorLogRed,
    EditorLogRedByRoll,
    MetadataXml,
    SimXml,
    EditorReport,
    TimecodeLog,
    TimecodeLogByRoll,
    TimecodeLogPhotos,
    TimecodeLogPhotosByRoll,
    FacingAndLined,
    FacingPages,
    LinedScript,
    Coverage,
    ClipBin,
};

// Whose report a lunch or progress file is: the day's own unit (or another unit's day, whose
// parts are given), or every unit's together.
enum class Scope { OwnUnit, AllUnits };

// The package's name of an item (it replaces a file of that name).
QString packageName(Item item, const Parts& parts, Scope scope = Scope::OwnUnit);
// The lunch mail's name: the plain name for revision 0, else the revision name of n.
QString lunchMailName(const Parts& parts, Scope scope, int revision);
// The per-participant mail's names; an item it does not make answers "".
QString participantMailName(Item item, const Parts& parts, Scope scope, int revision);
// The per-participant mail's names while reports are watermarked.
QString watermarkMailName(Item item, const Parts& parts, Scope scope, int revision);
// The backup copy: the production file's base name, the stamp "yyyyMMddHHmmss" and ".corvina".
QString backupName(const QString& productionFile, const QDateTime& at);

// The first free name in the folder: the plain one (revision 0), else the revision names from 1 on;
// revision is set to the number chosen.
QString firstFreeName(const QString& folder, const std::function<QString(int)>& nameFor, int& revision);

// The day's folder of the mail commands under base (the preferences database's folder):
// "<M>/Daily Reports/Day <T> - <U>", every part cleaned. Nothing is made.
QString reportsFolder(const QString& base, const Parts& parts);

// A value of a setting read as a yes: a text beginning with Y, y, T, t or a digit 1 to 9.
bool settingIsOn(const QString& value);

} // namespace daily_names
