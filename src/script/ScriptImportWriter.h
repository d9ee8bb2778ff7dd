#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Character;
class CharacterInScene;
class PDFParsedScript;
class Production;
class Scene;
class ScriptPart;
class ScriptRevision;
class ShootDay;

// The write that turns an imported screenplay into the content of one script revision: the script
// element formats from the measured script, the watermark, every imported scene compared with its
// current version (a new version stored, or the current one kept and given the new pages and act),
// omitted ranges ("12-15") as omitted versions, the characters named by the speeches, dialogue
// numbers, the revision's sort order, the lines, eighths and running times, and the import date.
//
// The whole write is one transaction, begun IMMEDIATE: a failure raises DatabaseError and leaves
// every table as it was (the caller rebuilds the store, whose records may hold what was rolled
// back). A file opened read-only is left alone. The store is only used from the calling thread,
// which must own it for the length of the write; status texts go to the callback on that thread.
class ScriptImportWriter
{
public:
    using StatusCallback = std::function<void(const QString& status)>;
    using Parts = QList<std::shared_ptr<ScriptPart>>;
    using CharactersInScene = QList<std::shared_ptr<CharacterInScene>>;

    struct Outcome {
        // False when nothing was written (a file opened read-only).
        bool written = false;
        // The current scenes the script lacks, in script order.
        QStringList missing;
        // The changed scenes kept because they carry camera lines.
        QStringList skipped;
    };

    explicit ScriptImportWriter(Production& production);
    ~ScriptImportWriter();
    ScriptImportWriter(const ScriptImportWriter&) = delete;
    ScriptImportWriter& operator=(const ScriptImportWriter&) = delete;

    void setStatusCallback(StatusCallback callback) { m_status = std::move(callback); }

    // Writes the parsed script into the revision; shootDay (may be null) dates the import and the
    // eighths changes.
    Outcome write(const PDFParsedScript& parsed, const std::shared_ptr<ScriptRevision>& revision,
                  const std::shared_ptr<ShootDay>& shootDay);

    // Whether the imported scene (unsaved, its revision set) is stored as a new version. Without a
    // comparison in the first revision and for a number new to the script. A scene omitted in
    // both versions, or the same in both and included, keeps its current version, which takes the
    // new page (and act); so does a changed scene with camera lines, whose number is added to
    // skipped. A new version inherits the current one's notes, credits and non-speaking
    // characters (appended to charactersInScene as unsaved rows). Parts of the current version
    // whose text is unchanged take the new page in any case.
    bool sceneShouldBeAdded(Scene& scene, const Parts& scriptParts, CharactersInScene& charactersInScene,
                            QStringList& skippedScenes);

    // The scene heading of an included scene: its int/ext value (a new one for an unknown prefix
    // before a "." in the first 11 characters of a heading in capitals), location and extension.
    // A heading that fits no rule turns the part into action and the scene into one without a
    // heading.
    void parseHeading(Scene& scene, ScriptPart& part);
    // The speaker of a speech: its character (found by name or alias, else made and inserted at
    // once) and an on- or off-screen entry of the scene, once per character and kind.
    void parseSpeaker(const ScriptPart& part, CharactersInScene& charactersInScene);
    // The rows of a new version (inserted) from what it carries: a copy of each credit, its
    // characters in scene, four department notes per character and the props note, each note taken
    // over from the scene's notes when it carries one, else made. Empties the credits and
    // charactersInScene.
    void storeVersionRows(Scene& scene, CharactersInScene& charactersInScene);

    // The numbers joined with ",".
    static QString joinedNumbers(const QStringList& numbers);

private:
    struct WriteState;
    class CurrentVersions;

    // The comparison with the current version already found (null for none).
    bool sceneShouldBeAdded(Scene& scene, const Parts& scriptParts, CharactersInScene& charactersInScene,
                            QStringList& skippedScenes, const std::shared_ptr<Scene>& current);
    void updateElementFormats(const PDFParsedScript& parsed);
    void storeNewVersion(WriteState& state, const std::shared_ptr<Scene>& scene, Parts& parts,
                         CharactersInScene& charactersInScene, const std::shared_ptr<Scene>& current);
    void storeOmittedRange(WriteState& state, const Scene& imported, const QString& sceneNumber);
    // Steps shared by both ways of storing a version: its characters, their notes and the scene
    // note (made always, or only for an included scene).
    void storeCharactersAndNotes(Scene& scene, CharactersInScene& charactersInScene, bool sceneNoteAlways);
    void insertCredit(qint64 sceneID, const class SceneCredited& credit);
    void cacheScene(const std::shared_ptr<Scene>& scene);
    void cachePart(const std::shared_ptr<ScriptPart>& part);
    void status(const QString& text) const;

    Production& m_production;
    StatusCallback m_status;
    // Every character of the production while a write runs, and each by its upper-cased names
    // (the first character of a name in store order).
    QList<std::shared_ptr<Character>> m_characters;
    QHash<QString, std::shared_ptr<Character>> m_characterNames;
    bool m_holdsCharacters = false;
};
