#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Production;
class ScriptRevision;
class ShootDay;

// The import of a screenplay saved as a tagged page image in plain text: every line indented as
// on the printed page, scene numbers in both margins, pages separated by markers such as
// "PAGE#12ENDPAGE". The reader takes the page and act markers, numbered (and wrapped) scene
// headings and the element of each paragraph by the column it starts at (below 30 action, 30 to 45
// a character cue opening a speech, 46 and more a transition), and writes each scene as the next
// heading closes it: compared with its current version, a new version with its characters, notes,
// parts, dialogue numbers, eighths, eighths changes and running time, or the current one kept.
//
// The whole import is one transaction, begun IMMEDIATE. A failure (an unreadable page marker, a
// database error) rolls everything back and is answered with its reason; the store's records may
// then hold what was rolled back, so the caller rebuilds the store from the file. A file without
// any scene heading commits what its cues added (the characters) but dates nothing. A file opened
// read-only is left alone.
//
// Runs on the thread that owns the store, to its end; the status callback is called on it after
// each heading with "<MESSAGE76> <number>...".
class TaggedTextImporter
{
public:
    using StatusCallback = std::function<void(const QString& status)>;

    enum class Result {
        // Every scene read and written; the revision carries its import date.
        Imported,
        // The file could not be read, or is not UTF-8 text; nothing was written.
        Unreadable,
        // No line holds "PAGE"; nothing was written.
        NoPageMarkers,
        // No scene heading; the characters the cues made are kept, the revision is not dated.
        NoSceneHeadings,
        // Rolled back; reason says why.
        Failed,
        // A file opened read-only, or no revision: nothing was read or written.
        NotWritten,
    };

    struct Outcome {
        Result result = Result::NotWritten;
        // Why the import failed.
        QString reason;
        // The current scenes the text lacks, in script order.
        QStringList missing;
        // The changed scenes kept because they carry camera lines.
        QStringList skipped;
        // The scenes closed (written or kept).
        qint64 scenes = 0;
    };

    explicit TaggedTextImporter(Production& production);
    ~TaggedTextImporter();
    TaggedTextImporter(const TaggedTextImporter&) = delete;
    TaggedTextImporter& operator=(const TaggedTextImporter&) = delete;

    void setStatusCallback(StatusCallback callback) { m_status = std::move(callback); }

    // Imports the file into the revision; shootDay (may be null) dates the import and the eighths
    // changes, else today.
    Outcome importFile(const QString& path, const std::shared_ptr<ScriptRevision>& revision,
                       const std::shared_ptr<ShootDay>& shootDay);
    // The same on the file's bytes.
    Outcome importBytes(const QByteArray& bytes, const std::shared_ptr<ScriptRevision>& revision,
                        const std::shared_ptr<ShootDay>& shootDay);

    // The lines of the text: split at CR, or at LF when that gives one line only (so in a CR LF
    // text every line after the first starts with its LF).
    static QStringList linesOfText(const QString& text);
    // The line without its markup: each "<" up to the next ">" after it; a "<" with no ">" after it
    // stays, with the rest of the line.
    static QString withoutTags(const QString& line);
    // Lines per eighth of a page by the production's layout and paper; 0 for a layout outside the
    // table, whose scenes are all 1 eighth.
    static double linesPerEighth(const QString& layout, const QString& paperSize);
    // The eighths of the lines: below 1 gives 1, else the whole eighths and one more from half an
    // eighth on; the quotient is taken in double precision and then held as a float.
    static qint64 eighthsForLines(qint64 lines, double linesPerEighth);

private:
    class Run;

    Production& m_production;
    StatusCallback m_status;
};
