// The character queries: uniqueness of numbers and names, the look-up by name, the characters of
// a scene and their breakdown texts, the rename carried into scene notes. The deletion of a
// character lives with the other cascades (CascadingDeletes.cpp).
#include "Shared_Classes/Database_Classes/Character.h"
#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/QuerySupport.h"
#include "queries/QueryText.h"
#include "store/Production.h"

#include <QRegularExpression>

#include <algorithm>

namespace
{

// Every character in the store's order, given back before the caller's test returns.
template <class Test> bool anyCharacter(Production& production, Test test)
{
    // The list is retained and released inside this call, so a test may read the character it is
    // given but must not keep a pointer to it for later.
    QList<std::shared_ptr<Character>> characters;
    production.retainCharactersAll(characters);
    // The walk stops at the first character for which the test answers true; an empty store gives
    // false. A test that answers false throughout is therefore shown every character, which
    // maxCharacterNumber relies on.
    const bool found =
        std::any_of(characters.cbegin(), characters.cend(),
                    [&](const std::shared_ptr<Character>& character) { return test(*character); });
    production.releaseCharacters(characters, false);
    return found;
}

// The scene's rows in the store's order, loaded if need be, without counting a holder: these
// questions leave every record's userCount as it was.
QList<std::shared_ptr<CharacterInScene>> sceneRows(Production& production, qint64 sceneID)
{
    // The load has to come first, because the loop below reads what the store already holds. That
    // collection can also hold rows of other scenes, hence the test on the scene ID.
    production.loadCharacterInScenesForSceneID(sceneID);
    QList<std::shared_ptr<CharacterInScene>> rows;
    for (const auto& row : production.characterInScenes())
        if (row->sceneID() == sceneID)
            rows.append(row);
    return rows;
}

std::shared_ptr<Character> characterOf(Production& production, const CharacterInScene& row)
{
    // Loading before the look-up lets a character that is not yet in the store be found. The
    // result can still be null, and both callers skip such a row.
    production.loadCharacter(row.characterID());
    return production.characterForID(row.characterID());
}

enum class Breakdown { Numbers, Names };

QString breakdownText(Production& production, qint64 sceneID, Breakdown kind)
{
    // Builds both breakdown texts, so numbers and names are listed in the same order and skip the
    // same rows. Each entry is the number or name, a mark for its type and a closing comma.
    // Characters 3 (type 1), 7 (type 2) and 12 (type 3) give "3,7(os),12(...)" as numbers, with
    // the localized short form in the last brackets, and "ANNA,BOB (os),CARL (ns)" as names.
    QList<std::shared_ptr<CharacterInScene>> rows = sceneRows(production, sceneID);
    record::stableSort(rows, &CharacterInScene::sortByCharacterNumber);
    QString text;
    for (const auto& row : rows) {
        const auto character = characterOf(production, *row);
        // Skipping before anything is appended keeps a row without a character from leaving a
        // stray mark or comma in the text.
        if (!character)
            continue;
        if (kind == Breakdown::Numbers)
            text += QString::number(character->characterNumber());
        else
            text += query_text::textOf(character->characterName());
        // The mark follows a number directly but is set off from a name by a space. For type 3 the
        // numbers text takes its mark from the localized strings, while the names text uses a
        // fixed one.
        switch (row->characterInSceneTypeID()) {
        case 2:
            text += kind == Breakdown::Numbers ? QStringLiteral("(os),") : QStringLiteral(" (os),");
            break;
        case 3:
            text += kind == Breakdown::Numbers
                        ? QStringLiteral("(%1),").arg(LocalizedStrings::text("NONSPEAKINGSHORT"))
                        : QStringLiteral(" (ns),");
            break;
        default:
            // On screen, and any type added to the pick list later: a plain separator, so that two
            // numbers never run together.
            text += QLatin1Char(',');
            break;
        }
    }
    // Takes off the comma that the last entry left behind; a scene without rows gives an empty
    // text.
    return query_text::trimmedOf(text, [](QChar c) { return c == QLatin1Char(','); });
}

} // namespace

bool Production::characterNumberInUse(qint64 characterNumber)
{
    return anyCharacter(
        *this, [&](const Character& character) { return character.characterNumber() == characterNumber; });
}

bool Production::characterNameInUse(const QString& name, const Character* ignoreCharacter)
{
    return anyCharacter(*this, [&](const Character& character) {
        // Characters are matched by ID and not by address, so a character being edited does not
        // clash with its own stored name.
        if (ignoreCharacter && character.characterID() == ignoreCharacter->characterID())
            return false;
        // The whole held name is compared, commas included: with "BOB,ROBERT" in the store, "bob"
        // is not in use here, although characterForName would find it. A character without a name
        // matches nothing.
        return character.characterName() &&
               QString::compare(*character.characterName(), name, Qt::CaseInsensitive) == 0;
    });
}

qint64 Production::maxCharacterNumber()
{
    qint64 highest = 0;
    // The search is used as a plain loop: answering false each time keeps it going to the end, and
    // the result is gathered in highest. Without characters the answer stays 0.
    anyCharacter(*this, [&](const Character& character) {
        highest = std::max(highest, character.characterNumber());
        return false;
    });
    return highest;
}

std::shared_ptr<Character> Production::characterForName(const QString& name)
{
    // A held name can list several aliases separated by commas, and any one of them may match.
    // With "Bob, Robert" held, "robert" is found, since the second alias becomes "ROBERT" once
    // upper-cased and trimmed. The wanted name itself is not trimmed, so it should come without
    // surrounding spaces.
    const QString wanted = name.toUpper();
    QList<std::shared_ptr<Character>> characters;
    retainCharactersAll(characters);
    std::shared_ptr<Character> found;
    for (const auto& character : characters) {
        const QStringList names = query_text::textOf(character->characterName()).split(QLatin1Char(','));
        if (std::any_of(names.cbegin(), names.cend(),
                        [&](const QString& alias) { return alias.toUpper().trimmed() == wanted; })) {
            // The first match in the store's order wins when two characters share an alias.
            // Leaving the loop instead of returning makes sure the list is released below; the
            // shared pointer keeps the found object alive after that.
            found = character;
            break;
        }
    }
    releaseCharacters(characters, false);
    return found;
}

QList<std::shared_ptr<Character>> Production::charactersInScene(qint64 sceneID)
{
    QList<std::shared_ptr<Character>> characters;
    for (const auto& row : sceneRows(*this, sceneID)) {
        // Type 3, which the breakdown marks as non-speaking, is left out here along with any other
        // type, although breakdownText lists them all. The result keeps the store's row order and
        // is not sorted by number.
        if (row->characterInSceneTypeID() != 1 && row->characterInSceneTypeID() != 2)
            continue;
        if (auto character = characterOf(*this, *row))
            characters.append(std::move(character));
    }
    return characters;
}

QString Production::characterNumbersInScene(qint64 sceneID)
{
    return breakdownText(*this, sceneID, Breakdown::Numbers);
}

QString Production::characterNamesInScene(qint64 sceneID)
{
    return breakdownText(*this, sceneID, Breakdown::Names);
}

void Production::updateSceneNotesForCharacterName(const QString& oldName, const QString& newName)
{
    // An empty name would leave a pattern of the two look-arounds alone, which matches between
    // characters, so the new name would be inserted all over the notes.
    if (oldName.isEmpty())
        return;
    // The old name as a word of its own: renaming AL to ALAN leaves ALL alone.
    const QRegularExpression word(QStringLiteral("(?<![\\p{L}\\p{N}])") +
                                  QRegularExpression::escape(oldName) + QStringLiteral("(?![\\p{L}\\p{N}])"));
    // An unset text stays unset instead of turning into an empty one, so the comparison below sees
    // no change in it. The match is case-sensitive, and the look-arounds leave the neighbouring
    // characters in place: "AL's" becomes "ALAN's".
    auto renamed = [&](const record::Text& text) -> record::Text {
        if (!text)
            return text;
        return QString(*text).replace(word, newName);
    };

    QList<std::shared_ptr<Scene>> scenes;
    retainScenesCurrent(scenes);
    for (const auto& scene : scenes) {
        const record::Text tracking = renamed(scene->trackingNotes());
        const record::Text editor = renamed(scene->editorNotes());
        const record::Text questions = renamed(scene->questions());
        const record::Text owe = renamed(scene->oweNotes());
        // A scene is saved only when at least one of its four texts has changed; the others are
        // passed over without a write.
        if (tracking == scene->trackingNotes() && editor == scene->editorNotes() &&
            questions == scene->questions() && owe == scene->oweNotes())
            continue;
        scene->setTrackingNotes(tracking);
        scene->setEditorNotes(editor);
        scene->setQuestions(questions);
        scene->setOweNotes(owe);
        scene->save();
    }
    // The release waits until the loop is done, since the scenes are changed and saved while they
    // are held.
    releaseScenes(scenes, false);
}
