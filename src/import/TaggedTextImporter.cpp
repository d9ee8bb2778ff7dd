/*
 * Imports a screenplay given as tagged, column-laid text into a production, scene by scene.
 * importBytes() decodes the text, splits it into lines and drives a Run inside one savepoint:
 * start(), read(), then finish(). The reader gathers lines into a paragraph, endParagraph() turns
 * that into a script part, and the next scene heading or the end of the text closes the scene.
 * closeScene() compares the scene with the production's current version and either refreshes that
 * version or writes a new one with its parts and eighths. Page, act and cue are running state that
 * later lines inherit.
 */
#include "import/TaggedTextImporter.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/EighthsChanged.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/IntExt.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/QuerySupport.h"
#include "queries/QueryText.h"
#include "script/RevisionEighths.h"
#include "script/ScriptImportWriter.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Savepoint.h"
#include "store/Utilities.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QStringDecoder>

#include <algorithm>

namespace
{

using query_text::textOf;
using Parts = QList<std::shared_ptr<ScriptPart>>;
using CharactersInScene = QList<std::shared_ptr<CharacterInScene>>;

QString localized(const char* key)
{
    return LocalizedStrings::text(key);
}

QString trimWhite(const QString& text)
{
    return Utilities::trimWhitespaceAndNewlines(text);
}

QString trimPunctuation(const QString& text)
{
    return Utilities::trimmedBy(text, [](QChar c) { return c.isPunct(); });
}

// Trimmed of white space, then of punctuation, then of white space again.
QString trimLocation(const QString& text)
{
    // "KITCHEN -" loses the dash, then the blank it leaves, and gives "KITCHEN".
    return trimWhite(trimPunctuation(trimWhite(text)));
}

bool containsDigit(const QString& text)
{
    // ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Whether the text contains the marker; an empty marker (a missing string) marks nothing.
bool hasMarker(const QString& text, const QString& marker)
{
    return !marker.isEmpty() && text.contains(marker);
}

bool startsWithMarker(const QString& text, const QString& marker)
{
    return !marker.isEmpty() && text.startsWith(marker);
}

// The column the line's text starts at.
qsizetype indentationOf(const QString& line)
{
    // Counts characters, so a tab is one column, and returns the line's length for a line of white
    // space alone.
    qsizetype column = 0;
    while (column < line.size() && Utilities::isWhitespaceOrNewline(line.at(column)))
        ++column;
    return column;
}

const QString sourcePath = QStringLiteral("import/TaggedTextImporter");
const QString elevenBlanks = QString(11, QLatin1Char(' '));
// Columns count from 0: text from 46 on is a transition, from 30 to 45 a cue or parenthetical, and
// below 30 action.
constexpr qint64 TransitionColumn = 46;
constexpr qint64 CueColumn = 30;
constexpr char16_t RightSingleQuotationMark = 0x2019;

enum class Kind { None, Heading, Action, Dialogue, Transition };

} // namespace

// ---- helpers of the format ----

QStringList TaggedTextImporter::linesOfText(const QString& text)
{
    // A carriage return wins over a line feed. Text with both keeps the line feed at the front of
    // the following line: "A\r\nB" gives "A" and "\nB". That is why readLine() takes a lone "\n"
    // for an empty line.
    QStringList lines = text.split(QLatin1Char('\r'));
    if (lines.size() == 1)
        lines = text.split(QLatin1Char('\n'));
    return lines;
}

QString TaggedTextImporter::withoutTags(const QString& line)
{
    // Copies the stretches between tags: "<b>INT.</b> HOUSE" gives "INT. HOUSE". A "<" without a
    // later ">" is ordinary text, and the rest of the line is kept with it.
    QString kept;
    kept.reserve(line.size());
    qsizetype at = 0;
    while (at < line.size()) {
        const qsizetype open = line.indexOf(QLatin1Char('<'), at);
        if (open < 0) {
            kept += QStringView(line).mid(at);
            break;
        }
        const qsizetype close = line.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0) {
            kept += QStringView(line).mid(at);
            break;
        }
        kept += QStringView(line).mid(at, open - at);
        at = close + 1;
    }
    return kept;
}

double TaggedTextImporter::linesPerEighth(const QString& layout, const QString& paperSize)
{
    // Any paper other than "LETTER" takes the second figure of each pair.
    const bool letter = paperSize == u"LETTER";
    if (layout == u"NORMAL")
        return letter ? 6.75 : 7.0;
    if (layout == u"TIGHT")
        return letter ? 7.175 : 7.44;
    if (layout == u"VERY TIGHT")
        return letter ? 7.6 : 7.88;
    // An unknown layout has no line count; eighthsForLines() answers 1 for it instead of dividing
    // by zero.
    return 0.0;
}

qint64 TaggedTextImporter::eighthsForLines(qint64 lines, double linesPerEighth)
{
    // Written as a negation so that a not-a-number value is caught along with zero and negative
    // ones. With a usable value, 27 lines at 6.75 make 4.0 before the rounding.
    if (!(linesPerEighth > 0.0))
        return 1;
    return RevisionEighths::roundedEighths(float(double(lines) / linesPerEighth));
}

// ---- one import ----

// The working state of one import, the reader of the lines and the write of each scene.
class TaggedTextImporter::Run
{
public:
    Run(Production& production, const ScriptRevision& revision, const std::shared_ptr<ShootDay>& shootDay,
        const StatusCallback& status)
        : m_production(production), m_revision(revision), m_shootDay(shootDay), m_status(status),
          m_comparison(production)
    {
        const PickLists* lists = production.pickLists();
        m_numberDialogue = lists && lists->valueForSetting(QStringLiteral("NUMBERDIALOGUE")) == u"Y";
        m_linesPerEighth =
            linesPerEighth(textOf(production.scriptPageLayout()), textOf(production.paperSize()));
        // Upper-cased once here because these three are compared with upper-case text throughout
        // the run.
        m_continue = localized("CONTINUE").toUpper();
        m_continued = localized("CONTINUED").toUpper();
        m_omit = localized("OMIT").toUpper();
    }
    // Gives back what start() retained, on every way out of the import, an exception included.
    ~Run()
    {
        m_production.releaseScenes(m_current, false);
        m_production.releaseCharacters(m_characters, false);
    }
    // A copy would release the same scenes and characters a second time.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Holds the current scenes and every character for the length of the import.
    void start();
    // Reads every line and writes the scenes as they close; false with failure() set when a line
    // cannot be read.
    bool read(const QStringList& lines);
    // The end of the file: the open paragraph, then the last scene.
    void finish();
    const QString& failure() const { return m_failure; }
    qint64 scenesMet() const { return m_scenesMet; }
    qint64 scenesClosed() const { return m_sortCounter; }
    QStringList missing() const;
    const QStringList& skipped() const { return m_skipped; }

private:
    bool readLine(const QStringList& lines, qsizetype index);
    // Act and episode markers: true when the line is one (and so goes no further).
    bool takeMarker(const QString& trimmed);
    bool takePageMarker(const QString& trimmed);
    // The scene number when the line (or it joined with the next) is a scene heading.
    bool isHeading(const QStringList& lines, qsizetype index, QString& trimmed, QString& number);
    void startScene(const QString& trimmed, const QString& number);
    void openParagraph(const QString& line, const QString& trimmed);
    void takeCue(const QString& trimmed);
    void continueDialogue(const QString& trimmed);
    void endParagraph();
    void endHeadingParagraph();
    void addPart(qint64 partType, qint64 lines, const QString& character = QString());

    std::shared_ptr<Character> characterForName(const QString& name);

    // The scene write.
    void closeScene();
    void recordEighthsChange(const Scene& scene, const Scene* earlier, qint64 eighths);
    void insertChange(const Scene& scene, qint64 changeType, qint64 eighths);

    Production& m_production;
    // The revision and the status callback are held by reference and must outlive the run. The
    // shoot day may be null.
    const ScriptRevision& m_revision;
    std::shared_ptr<ShootDay> m_shootDay;
    const StatusCallback& m_status;
    ScriptImportWriter m_comparison;
    bool m_numberDialogue = false;
    double m_linesPerEighth = 0.0;
    QString m_continue;
    QString m_continued;
    QString m_omit;

    // The reader's state.
    QString m_page = QStringLiteral("1");
    QString m_act;
    Kind m_kind = Kind::None;
    QString m_text;
    qint64 m_lines = 0;
    // Raised before each use. startScene() sets it to 1, so the first part of a scene gets page
    // order 2.
    qint64 m_partCounter = 0;
    // Kept when a paragraph ends, so a speech that opens with a parenthetical still has a speaker.
    QString m_cue;
    std::shared_ptr<Scene> m_scene;
    Parts m_parts;
    CharactersInScene m_sceneCharacters;
    // Counts headings as scenes open, while m_sortCounter counts them as they close; the two agree
    // after finish().
    qint64 m_scenesMet = 0;
    bool m_skipNextLine = false;
    QString m_failure;

    // The write's state.
    QList<std::shared_ptr<Scene>> m_current;
    // Upper-cased, so that missing() matches numbers whatever their case.
    QStringList m_numbersRead;
    QStringList m_skipped;
    qint64 m_sortCounter = 0;
    // Every character of the production while the import runs, and each by its upper-cased names
    // (the first character of a name in store order): the answers of the store's characterForName.
    QList<std::shared_ptr<Character>> m_characters;
    QHash<QString, std::shared_ptr<Character>> m_characterNames;
    qint64 m_highestCharacterNumber = 0;
};

void TaggedTextImporter::Run::start()
{
    m_production.retainScenesCurrent(m_current);
    // Puts the scenes in script order, which is also the order in which missing() lists them.
    record::stableSort(m_current, &Scene::sortBySortOrder);
    m_production.retainCharactersAll(m_characters);
    for (const auto& character : std::as_const(m_characters)) {
        // New characters are numbered upwards from the highest number in use.
        m_highestCharacterNumber = std::max(m_highestCharacterNumber, character->characterNumber());
        // A name field may hold several names: "BOB, ROBERT" makes both "BOB" and "ROBERT" lead to
        // the same character. Where two characters share a name, the one met first keeps it.
        for (const QString& alias : textOf(character->characterName()).split(QLatin1Char(','))) {
            const QString upper = alias.toUpper().trimmed();
            if (!m_characterNames.contains(upper))
                m_characterNames.insert(upper, character);
        }
    }
}

void TaggedTextImporter::Run::finish()
{
    // Comes before closeScene() so that the last paragraph is among the parts being written.
    // Without any heading there is no m_scene, and closeScene() would dereference null.
    endParagraph();
    if (m_scenesMet > 0)
        closeScene();
}

bool TaggedTextImporter::Run::read(const QStringList& lines)
{
    for (qsizetype index = 0; index < lines.size(); ++index)
        if (!readLine(lines, index))
            return false;
    return true;
}

bool TaggedTextImporter::Run::readLine(const QStringList& lines, qsizetype index)
{
    // The line was already joined to the heading before it by isHeading().
    if (m_skipNextLine) {
        m_skipNextLine = false;
        return true;
    }
    const QString line = withoutTags(lines.at(index));
    // Text has to be indented to be read: a line whose first character after tag removal is not
    // white space is dropped before any marker or heading test.
    if (!line.isEmpty() && !Utilities::isWhitespaceOrNewline(line.at(0)))
        return true; // a margin line
    QString trimmed = trimWhite(line);
    if (takeMarker(trimmed))
        return true;
    if (trimmed.isEmpty()) {
        // Only a truly empty line ends a paragraph. A line of blanks is passed over and leaves the
        // paragraph open.
        if (line.isEmpty() || line == u"\n")
            endParagraph();
        return true;
    }
    const bool pageMarker = trimmed.size() >= 6 && trimmed.startsWith(u"PAGE", Qt::CaseInsensitive) &&
                            trimmed.contains(u"ENDPAGE", Qt::CaseInsensitive);
    if (pageMarker) {
        // The open paragraph ends before m_page changes, so its part carries the label of the page
        // it was read on.
        endParagraph();
        return takePageMarker(trimmed);
    }
    QString number;
    // Tested before the paragraph kind, so a numbered heading is recognised even inside an open
    // paragraph. The call may lengthen trimmed by the next line.
    if (isHeading(lines, index, trimmed, number)) {
        startScene(trimmed, number);
        return true;
    }
    switch (m_kind) {
    case Kind::None:
        openParagraph(line, trimmed);
        break;
    case Kind::Heading:
    case Kind::Action:
    case Kind::Transition:
        // Wrapped lines are joined with one blank. A heading starts with m_lines at 0, so only its
        // further lines are counted here.
        m_text += QLatin1Char(' ') + trimmed;
        ++m_lines;
        break;
    case Kind::Dialogue:
        continueDialogue(trimmed);
        break;
    }
    return true;
}

bool TaggedTextImporter::Run::takeMarker(const QString& trimmed)
{
    // The closing marker may contain the teaser's own text, so it is ruled out before the act is
    // set.
    if (hasMarker(trimmed, localized("TEASER")) && !hasMarker(trimmed, localized("ENDOFTEASER"))) {
        // The act is "TEASER" whatever the marker's text.
        m_act = QStringLiteral("TEASER");
        return true;
    }
    const QString blank = QStringLiteral(" ");
    // These lines are swallowed without changing m_act. The added blank means that something must
    // follow the words for the line to match, since trimmed has no blank at its end.
    if (hasMarker(trimmed, localized("ENDACT") + blank) ||
        hasMarker(trimmed, localized("ENDOFACT") + blank) || hasMarker(trimmed, localized("ENDOFEPISODE")) ||
        hasMarker(trimmed, localized("ENDOFTEASER")) || hasMarker(trimmed, localized("FADEIN")))
        return true;
    static const char* const actKeys[] = {"ACTONE", "ACTTWO",   "ACTTHREE", "ACTFOUR", "ACTFIVE",
                                          "ACTSIX", "ACTSEVEN", "ACTEIGHT", "ACTNINE", "ACTTEN"};
    static const char* const numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    bool opens = std::any_of(std::begin(actKeys), std::end(actKeys),
                             [&](const char* key) { return startsWithMarker(trimmed, localized(key)); });
    const QString act = localized("ACT");
    // Prefixes overlap, as "ACT I" also fits "ACT II", but that does no harm: the match tells only
    // that an act opens, and the label is the whole line in upper case.
    if (!opens && !act.isEmpty())
        opens = std::any_of(std::begin(numerals), std::end(numerals), [&](const char* numeral) {
            return trimmed.startsWith(QStringLiteral("%1 %2").arg(act, QLatin1String(numeral)));
        });
    if (opens)
        m_act = trimmed.toUpper();
    return opens;
}

bool TaggedTextImporter::Run::takePageMarker(const QString& trimmed)
{
    // Cuts the label out of the first word: "PAGE#12ENDPAGE" loses five characters, leaving
    // "12ENDPAGE", and gives "12". The label stays text, so "12A" works as well.
    QString word = trimPunctuation(trimmed);
    const qsizetype space = word.indexOf(QLatin1Char(' '));
    if (space >= 0)
        word.truncate(space);
    const qsizetype prefix = word.startsWith(u"PAGE#", Qt::CaseInsensitive) ? 5 : 4;
    const QString rest = word.mid(prefix);
    const qsizetype end = rest.indexOf(u"ENDPAGE");
    // ENDPAGE must stand in the first word and in capitals. "PAGE 12 ENDPAGE" is cut to "PAGE",
    // finds no end and makes read() stop, so the whole import reports Failed.
    if (end < 0) {
        m_failure = localized("PAGEMARKERUNREADABLE").arg(trimmed);
        return false;
    }
    m_page = rest.left(end);
    m_kind = Kind::None;
    return true;
}

bool TaggedTextImporter::Run::isHeading(const QStringList& lines, qsizetype index, QString& trimmed,
                                        QString& number)
{
    // A heading carries its number at both ends, as in "12A INT. HOUSE - DAY 12A". The first word
    // must hold a digit and be followed by more text, so a lone "12" is no heading.
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    if (space <= 0)
        return false;
    const QString word = trimmed.left(space);
    if (!containsDigit(word))
        return false;
    if (!trimmed.endsWith(word)) {
        // A heading wrapped onto the next line, whose end carries the number.
        if (index + 1 >= lines.size())
            return false;
        // Only a match changes trimmed and sets the skip; a next line with another ending is left
        // to be read in its own right.
        const QString next = trimWhite(withoutTags(lines.at(index + 1)));
        if (!next.endsWith(word))
            return false;
        trimmed += QLatin1Char(' ') + next;
        m_skipNextLine = true;
    }
    number = word;
    return true;
}

void TaggedTextImporter::Run::startScene(const QString& trimmed, const QString& number)
{
    const qsizetype length = number.size();
    // For "12A INT. HOUSE - DAY 12A" the length is 3, and dropping three characters from each end
    // leaves "INT. HOUSE - DAY".
    const QString heading = trimmed.size() >= 2 * length
                                ? trimWhite(trimmed.mid(length, trimmed.size() - 2 * length))
                                : QString();
    // Returns before closeScene(), so the scene that is already open goes on collecting parts
    // across the page break.
    if (!m_continued.isEmpty() && heading.toUpper().startsWith(m_continued))
        return; // the header of a continued page

    if (m_scenesMet > 0) {
        closeScene();
        // closeScene() returns early for a scene that needs no new version and then leaves these
        // lists filled. Without the clearing its parts and characters would pass into the next
        // scene.
        m_parts.clear();
        m_sceneCharacters.clear();
    }
    if (m_status)
        m_status(QStringLiteral("%1 %2...").arg(localized("MESSAGE76"), number));

    m_scene = std::make_shared<Scene>();
    m_scene->setSceneNumber(number);
    m_scene->setScriptPageNumber(m_page);
    m_scene->setAct(m_act);
    if (heading.size() >= m_omit.size() && heading.toUpper().startsWith(m_omit)) {
        m_scene->setIncludedFlag(0);
        const QString omitted = localized("OMITTED").toUpper();
        m_scene->setSlug(omitted);
        m_text = omitted;
    } else {
        m_scene->setIncludedFlag(1);
        m_text = heading;
        // The number's current version is omitted while the text has the scene again, so it is
        // marked as restored. closeScene() relies on this slug being set here.
        const auto current = m_production.currentVersionOfScene(number);
        if (current && current->includedFlag() == 0)
            m_scene->setSlug(localized("RESTORED").toUpper());
    }
    m_scene->setScriptRevisionID(m_revision.scriptRevisionID());
    m_scene->setRevisionDescription(m_revision.description());
    m_numbersRead << number.toUpper();
    ++m_scenesMet;
    m_partCounter = 1;
    m_lines = 0;
    m_kind = Kind::Heading;
}

void TaggedTextImporter::Run::openParagraph(const QString& line, const QString& trimmed)
{
    const qsizetype column = indentationOf(line);
    if (column >= TransitionColumn) {
        // The kind stays None, so the notice makes no part and the next line is judged afresh.
        if (!m_continue.isEmpty() && trimmed.contains(m_continue))
            return; // "(CONTINUED)" at the foot of a page
        m_text = trimmed;
        m_lines = 1;
        m_kind = Kind::Transition;
    } else if (column >= CueColumn) {
        takeCue(trimmed);
    } else {
        m_text = trimmed;
        m_lines = 1;
        m_kind = Kind::Action;
    }
}

void TaggedTextImporter::Run::takeCue(const QString& trimmed)
{
    // A curly apostrophe becomes a straight one, so that both spellings of a name find the same
    // character.
    const QString cue = Utilities::stringByReplacingHTMLCharacter(trimmed, RightSingleQuotationMark, '\'');
    if (cue.startsWith(QLatin1Char('('))) {
        // A parenthetical opening the speech: it goes on under the cue met before.
        m_text += elevenBlanks + cue + QLatin1Char('\n');
        m_kind = Kind::Dialogue;
        return;
    }
    m_cue = cue;
    const qsizetype open = cue.indexOf(QLatin1Char('('));
    // "BOB (V.O.)" names the character "BOB"; the whole cue is what m_cue keeps for the part.
    const QString name = trimWhite(open >= 0 ? cue.left(open) : cue);
    const QString upper = cue.toUpper();
    qint64 type = 1;
    // A cue marked (O.S.) or (V.O.) is type 2 and any other is type 1. A bracket opening with the
    // first three letters of the localized continue word brings the cue back to type 1, even
    // beside a (V.O.).
    if (!upper.contains(QStringLiteral("(%1").arg(m_continue.left(3))) &&
        (upper.contains(u"(O.S.") || upper.contains(u"(V.O.")))
        type = 2;

    if (const auto character = characterForName(name)) {
        // One row for each character and type in a scene: "BOB" twice gives one row, while "BOB"
        // and "BOB (V.O.)" give two.
        const bool listed =
            std::any_of(m_sceneCharacters.cbegin(), m_sceneCharacters.cend(), [&](const auto& row) {
                return row->characterNumber() == character->characterNumber() &&
                       row->characterInSceneTypeID() == type;
            });
        if (!listed) {
            auto row = std::make_shared<CharacterInScene>();
            row->setCharacterID(character->characterID());
            row->setCharacterNumber(character->characterNumber());
            row->setCharacterInSceneTypeID(type);
            row->setCharacterName(character->characterName());
            m_sceneCharacters << row;
        }
    }
    m_text.clear();
    m_kind = Kind::Dialogue;
}

std::shared_ptr<Character> TaggedTextImporter::Run::characterForName(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    const QString upper = name.toUpper();
    // Finds a character by any of its names; otherwise one is created and stored at once, as the
    // row in the scene needs its record key.
    if (const auto found = m_characterNames.value(upper))
        return found;
    auto character = std::make_shared<Character>();
    character->setCharacterNumber(++m_highestCharacterNumber);
    character->setCharacterName(name);
    character->insertIntoDatabase(&m_production);
    // Without a record key the character was not stored. The caller then adds no row for the cue,
    // but the speech is still read.
    if (character->characterID() == 0)
        return nullptr;
    m_production.characters().append(character);
    // Later cues with this name find the new character here instead of creating another.
    m_characterNames.insert(upper, character);
    return character;
}

void TaggedTextImporter::Run::continueDialogue(const QString& trimmed)
{
    // Parentheticals get a line of their own, set in by eleven blanks. "(softly", "to her)", "Hi",
    // "there" become an indented "(softly to her)", a line break and "Hi there": the closing
    // bracket adds the break, and "Hi" then starts without a leading blank.
    if (trimmed.startsWith(QLatin1Char('('))) {
        if (!m_text.isEmpty())
            m_text += QLatin1Char('\n');
        m_text += elevenBlanks + trimmed;
        if (trimmed.endsWith(QLatin1Char(')')))
            m_text += QLatin1Char('\n');
    } else if (m_text.isEmpty() || m_text.endsWith(QLatin1Char('\n'))) {
        m_text += trimmed;
    } else if (trimmed.endsWith(QLatin1Char(')'))) {
        m_text += QLatin1Char(' ') + trimmed + QLatin1Char('\n');
    } else {
        m_text += QLatin1Char(' ') + trimmed;
    }
    ++m_lines;
}

void TaggedTextImporter::Run::addPart(qint64 partType, qint64 lines, const QString& character)
{
    // Takes the text and page as they stand, so it must run before endParagraph() clears the text
    // and before a page marker moves m_page.
    auto part = std::make_shared<ScriptPart>();
    part->setPartType(partType);
    part->setPageOrder(++m_partCounter);
    part->setScriptText(m_text);
    part->setPageNumber(m_page);
    if (partType == ScriptPart::Dialogue)
        part->setCharacter(character);
    part->setLines(lines);
    m_parts << part;
}

void TaggedTextImporter::Run::endParagraph()
{
    switch (m_kind) {
    case Kind::None:
        break;
    case Kind::Heading:
        endHeadingParagraph();
        break;
    case Kind::Action:
        // The amounts added differ by kind. One line of action has m_lines 1 and is stored as 2;
        // one line of speech under a cue also has 1 but is stored as 3, since the cue itself is
        // not counted while reading.
        addPart(ScriptPart::Action, m_lines + 1);
        break;
    case Kind::Dialogue:
        addPart(ScriptPart::Dialogue, m_lines + 2, m_cue);
        break;
    case Kind::Transition:
        addPart(ScriptPart::Transition, m_lines + 1);
        break;
    }
    m_text.clear();
    m_lines = 0;
    m_kind = Kind::None;
}

void TaggedTextImporter::Run::endHeadingParagraph()
{
    Scene& scene = *m_scene;
    // An omitted scene gets its heading part but no location, extension or heading flag.
    if (scene.includedFlag() == 0) {
        addPart(ScriptPart::SceneHeading, m_lines + 1);
        return;
    }
    const QString text = m_text;
    const QString upper = text.toUpper();
    // Location and extension at the last "-" of the text (the whole text without one).
    const auto splitAtDash = [&](const QString& rest) {
        // Splitting at the last dash keeps earlier ones in the place: "HOUSE - KITCHEN - DAY"
        // gives the location "HOUSE - KITCHEN" and the extension "DAY".
        const qsizetype dash = rest.lastIndexOf(QLatin1Char('-'));
        if (dash < 0) {
            scene.setExtension(QString());
            return trimWhite(rest);
        }
        scene.setExtension(trimWhite(rest.mid(dash + 1)));
        return trimLocation(rest.left(dash));
    };

    QString location;
    std::shared_ptr<IntExt> intExt;
    for (const auto& value : m_production.intExts()) {
        const QString title = value ? textOf(value->title()) : QString();
        // The first title in list order that begins the heading wins. Only the heading is
        // upper-cased, so a title with small letters does not match.
        if (!title.isEmpty() && upper.startsWith(title)) {
            intExt = value;
            break;
        }
    }
    if (intExt) {
        // The extra character is the separator after the title: with "INT", the text "INT. HOUSE -
        // DAY" leaves "HOUSE - DAY".
        const QString rest = trimWhite(text.mid(textOf(intExt->title()).size() + 1));
        if (rest.contains(QLatin1Char('-'))) {
            location = splitAtDash(rest);
        } else {
            // Without a dash the last inner full stop divides the heading: "HOUSE. DAY." loses its
            // outer stop and gives the location "HOUSE" and the extension "DAY".
            const QString bare = Utilities::trimmedBy(trimWhite(rest), [](QChar c) { return c == u'.'; });
            const qsizetype dot = bare.lastIndexOf(QLatin1Char('.'));
            if (dot >= 0) {
                scene.setExtension(trimWhite(bare.mid(dot + 1)));
                location = trimLocation(bare.left(dot));
            } else {
                scene.setExtension(QString());
                location = bare;
            }
        }
    } else if (text != upper) {
        addPart(ScriptPart::Action, m_lines + 1);
        return;
    } else {
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        // A full stop at index 10 or earlier ends a new title: "I/E. CAR - DAY" has it at 3 and
        // gives "I/E". The title is stored and added to the production's list, so later headings
        // match it directly. A later stop, or none, leaves the heading without a title.
        if (dot >= 0 && dot <= 10) {
            intExt = std::make_shared<IntExt>();
            intExt->setTitle(text.left(dot));
            intExt->insertIntoDatabase(&m_production);
            m_production.intExts().append(intExt);
            location = splitAtDash(trimWhite(trimPunctuation(text.mid(dot + 1))));
        } else {
            location = splitAtDash(text);
        }
    }
    if (intExt) {
        scene.setIntExtID(intExt->intExtID());
        scene.setIntExtDescription(intExt->title());
    }
    // An empty location names no place: no nameless location row is made for it.
    scene.setSceneLocationID(location.isEmpty() ? 0 : m_production.addSceneLocation(location));
    scene.setLocationTitle(location);
    scene.setHasHeading(1);
    addPart(ScriptPart::SceneHeading, m_lines + 2);
}

// ---- the scene write ----

void TaggedTextImporter::Run::closeScene()
{
    Production& production = m_production;
    Scene& scene = *m_scene;
    const QString number = textOf(scene.sceneNumber());
    // Raised for unchanged scenes too, so the sort orders follow the text without gaps.
    ++m_sortCounter;
    // Looked up before retireSceneNumber() changes what is current for this number. The slug is
    // kept as well, because the comparison is handed the scene itself.
    const auto earlier = production.currentVersionOfScene(number);
    const record::Text readSlug = scene.slug();

    if (!m_comparison.sceneShouldBeAdded(scene, m_parts, m_sceneCharacters, m_skipped)) {
        // No new version is needed, so the current one only takes over the page and position it
        // has in this text.
        if (earlier) {
            earlier->setScriptPageNumber(scene.scriptPageNumber());
            earlier->setSortOrder(m_sortCounter);
            earlier->save();
        }
        return;
    }
    // An omitted or restored scene stays so named, whatever the version before was called.
    if (!textOf(readSlug).isEmpty())
        scene.setSlug(readSlug);
    scene.setSortOrder(m_sortCounter);
    // The old version is retired before the new one is stored under the same number. The insert
    // must come before the steps below, which use the new scene's ID.
    production.retireSceneNumber(number);
    scene.insertIntoDatabase(&production);
    if (scene.sceneID() != 0 && !production.scenes().contains(scene.sceneID()))
        production.scenes().append(m_scene);
    if (earlier)
        production.updateShotScenes(earlier->sceneID(), scene.sceneID());

    // The credits of the version before go on as copies (that version keeps its own); its notes
    // move to the new one.
    m_comparison.storeVersionRows(scene, m_sceneCharacters);

    qint64 dialogue = 0;
    for (const auto& part : std::as_const(m_parts)) {
        // Parts are read before their scene has a record key, so the link is made here. Speech
        // numbers start again at 1 in each scene and are given only when the production's setting
        // asks for them.
        part->setSceneID(scene.sceneID());
        if (m_numberDialogue && ScriptPart::isSpeech(part->partType()))
            part->setDialogueNumber(QString::number(++dialogue));
        if (part->scriptPartID() == 0) {
            part->insertIntoDatabase(&production);
            if (part->scriptPartID() != 0 && !production.scriptParts().contains(part->scriptPartID()))
                production.scriptParts().append(part);
        }
    }
    // Must be worked out before m_parts is cleared. For an omitted scene the figure is not stored
    // in the scene but still goes to the change record.
    const qint64 eighths = eighthsForLines(RevisionEighths::linesOfParts(m_parts), m_linesPerEighth);
    if (scene.includedFlag() == 1)
        scene.setScriptedEighths(eighths);
    scene.save();
    m_parts.clear();

    recordEighthsChange(scene, earlier.get(), eighths);
    // A scene number new to the production gets a running time estimated from its length; a new
    // version of a known scene gets none here.
    if (!earlier && scene.includedFlag() == 1) {
        scene.setEstimatedRunningTime(RevisionEighths::runningTimeForEighths(eighths));
        scene.save();
    }
}

void TaggedTextImporter::Run::recordEighthsChange(const Scene& scene, const Scene* earlier, qint64 eighths)
{
    const bool included = scene.includedFlag() == 1;
    // A scene that arrives already omitted is entered as added and cut by the same amount, so the
    // two entries balance.
    if (!earlier) {
        insertChange(scene, EighthsChanged::SceneAdded, eighths);
        if (!included)
            insertChange(scene, EighthsChanged::SceneCut, eighths);
        return;
    }
    // A cut counts with the earlier version's eighths and a return with the new ones. Between two
    // included versions only the difference is entered: 12 before and 15 now adds 3, and equal
    // lengths enter nothing.
    const bool wasIncluded = earlier->includedFlag() == 1;
    const qint64 old = earlier->scriptedEighths();
    if (wasIncluded && !included)
        insertChange(scene, EighthsChanged::SceneCut, old);
    else if (!wasIncluded && included)
        insertChange(scene, EighthsChanged::SceneAdded, scene.scriptedEighths());
    else if (eighths > old)
        insertChange(scene, EighthsChanged::EighthsAdded, eighths - old);
    else if (eighths < old)
        insertChange(scene, EighthsChanged::EighthsCut, old - eighths);
}

void TaggedTextImporter::Run::insertChange(const Scene& scene, qint64 changeType, qint64 eighths)
{
    RevisionEighths(m_production).insertChange(scene, changeType, eighths, m_revision, m_shootDay);
}

QStringList TaggedTextImporter::Run::missing() const
{
    // Lists the scenes that were current when the import began and whose numbers did not come up
    // in the text. They are reported here, not changed.
    QStringList numbers;
    for (const auto& scene : m_current) {
        const QString number = textOf(scene->sceneNumber());
        if (!m_numbersRead.contains(number.toUpper()))
            numbers << number;
    }
    return numbers;
}

// ---- the import ----

TaggedTextImporter::TaggedTextImporter(Production& production) : m_production(production) {}

TaggedTextImporter::~TaggedTextImporter() = default;

TaggedTextImporter::Outcome TaggedTextImporter::importFile(const QString& path,
                                                           const std::shared_ptr<ScriptRevision>& revision,
                                                           const std::shared_ptr<ShootDay>& shootDay)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Outcome outcome;
        outcome.result = Result::Unreadable;
        outcome.reason = file.errorString();
        return outcome;
    }
    return importBytes(file.readAll(), revision, shootDay);
}

TaggedTextImporter::Outcome TaggedTextImporter::importBytes(const QByteArray& bytes,
                                                            const std::shared_ptr<ScriptRevision>& revision,
                                                            const std::shared_ptr<ShootDay>& shootDay)
{
    Outcome outcome;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    // Bytes that are not valid UTF-8 end the import before the production is touched.
    if (decoder.hasError()) {
        outcome.result = Result::Unreadable;
        return outcome;
    }
    const QStringList lines = linesOfText(text);
    // A loose first test on the raw lines, tags included; the exact form of a marker is checked
    // only when the reader meets it.
    const bool anyPage = std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
        return trimWhite(line).contains(u"PAGE", Qt::CaseInsensitive);
    });
    if (!anyPage) {
        outcome.result = Result::NoPageMarkers;
        return outcome;
    }
    // Returns the outcome with its initial result, as there is nothing to import into or the
    // database takes no writes.
    if (!revision || queries::isReadOnly(m_production.database()))
        return outcome;
    if (m_production.shootDays().isEmpty())
        m_production.loadShootDays();

    try {
        Savepoint savepoint(m_production.database(), "tagged_text_import",
                            {DatabaseError::SaveFailed, sourcePath, QStringLiteral("import")},
                            Savepoint::Start::Immediate);
        // Declared after the savepoint and so destroyed before it: the retained scenes and
        // characters are released first.
        Run run(m_production, *revision, shootDay, m_status);
        run.start();
        if (!run.read(lines)) {
            outcome.result = Result::Failed;
            outcome.reason = run.failure();
            // Leaves without commit(), although scenes closed before the unreadable line were
            // already written inside the savepoint.
            return outcome;
        }
        run.finish();
        if (run.scenesMet() == 0) {
            // Cues read without any heading may have stored new characters, and the commit keeps
            // them.
            savepoint.commit();
            outcome.result = Result::NoSceneHeadings;
            return outcome;
        }
        // The revision is dated by the shoot day when one is given, otherwise by the present
        // moment.
        revision->setImportDate(
            shootDay ? textOf(shootDay->shootDate())
                     : Utilities::dateStringForTransportingFromDate(QDateTime::currentDateTime()));
        revision->save();
        outcome.missing = run.missing();
        outcome.skipped = run.skipped();
        outcome.scenes = run.scenesClosed();
        savepoint.commit();
        outcome.result = Result::Imported;
    } catch (const DatabaseError& error) {
        // Starts from a fresh outcome, so lists and counts filled before a failing save or commit
        // are not reported with the failure.
        outcome = Outcome();
        outcome.result = Result::Failed;
        outcome.reason = error.text();
    }
    return outcome;
}
