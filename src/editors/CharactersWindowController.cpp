/*
 * Runs the character list window: a table over m_characters, kept in character number order, with
 * buttons to add, insert, delete, move, import and export. Changes to the records pass through
 * write(), which refuses them without write permission and otherwise runs them with a fresh
 * EditJournal. The model reads m_characters through callbacks, so a method changes the list first,
 * then reloads the model, and only then selects a row or starts editing. Inserts, deletions, moves
 * and cell edits also tell the document's scene windows once they are written.
 */
#include "editors/CharactersWindowController.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "editors/CharacterNotesWindowController.h"
#include "editors/ListFilePanels.h"
#include "editors/ListTableModel.h"
#include "editors/ListWindow.h"
#include "import/CharacterListFile.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditJournal.h"
#include "ui/EditorTexts.h"
#include "ui_CharactersWindowController.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableView>

using editors::text;

namespace
{

const QStringList& columns()
{
    // The titles and widths follow this order, and beginEditingName counts on the name being
    // column 1.
    static const QStringList ids = {QStringLiteral("characterNumber"), QStringLiteral("characterName"),
                                    QStringLiteral("shortName"), QStringLiteral("actorName")};
    return ids;
}

} // namespace

CharactersWindowController::CharactersWindowController(const QString& windowNibName,
                                                       DocumentDelegate* documentDelegate,
                                                       Production* production)
    : ListWindowController(windowNibName, documentDelegate, production, "CHARACTERS"),
      m_ui(std::make_unique<Ui::CharactersWindowController>())
{
    QMainWindow* window = setUpForm(*m_ui);

    if (m_production)
        m_production->retainCharactersAll(m_characters);
    // shiftFrom and the Up and Down buttons rely on the list being in number order, so it is
    // sorted here and again after each change that can disturb it.
    record::stableSort(m_characters, &Character::sortByNumber);

    m_model = new ListTableModel(columns(),
                                 {QStringLiteral("No."), QStringLiteral("Name"), QStringLiteral("Short Name"),
                                  QStringLiteral("Actor")},
                                 listwindow::tableSource(
                                     this, [this] { return static_cast<int>(m_characters.size()); },
                                     &CharactersWindowController::objectValue,
                                     &CharactersWindowController::setObjectValue,
                                     &CharactersWindowController::writable),
                                 this);
    QTableView* table = m_ui->lstCharacters;
    // The second callback releases the characters before clearing the list, because the release
    // needs the list still filled.
    setUpList(
        table, [this] { configureButtons(); },
        [this] {
            if (m_production)
                m_production->releaseCharacters(m_characters, false);
            m_characters.clear();
        });
    table->horizontalHeader()->setStretchLastSection(true);
    // Three widths for four columns: the last one, the actor, stretches over the remaining space.
    const QList<int> widths = {60, 220, 130};
    for (int column = 0; column < widths.size(); ++column)
        table->setColumnWidth(column, widths[column]);
    connect(m_ui->cmdAdd, &QPushButton::clicked, this, &CharactersWindowController::addCharacter);
    connect(m_ui->cmdInsert, &QPushButton::clicked, this, &CharactersWindowController::insertCharacter);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, &CharactersWindowController::deleteCharacter);
    connect(m_ui->cmdUp, &QPushButton::clicked, this, &CharactersWindowController::moveCharacterUp);
    connect(m_ui->cmdDown, &QPushButton::clicked, this, &CharactersWindowController::moveCharacterDown);
    connect(m_ui->cmdBreakdown, &QPushButton::clicked, this, &CharactersWindowController::characterBreakdown);
    connect(m_ui->cmdImport, &QPushButton::clicked, this, &CharactersWindowController::importCharacters);
    connect(m_ui->cmdExport, &QPushButton::clicked, this, &CharactersWindowController::exportCharacters);
    window->setWindowTitle(windowTitleForDocumentDisplayName());
    configureButtons();
}

CharactersWindowController::~CharactersWindowController() = default;

QTableView* CharactersWindowController::lstCharacters() const
{
    return m_ui->lstCharacters;
}
QPushButton* CharactersWindowController::cmdInsert() const
{
    return m_ui->cmdInsert;
}
QPushButton* CharactersWindowController::cmdAdd() const
{
    return m_ui->cmdAdd;
}
QPushButton* CharactersWindowController::cmdDelete() const
{
    return m_ui->cmdDelete;
}
QPushButton* CharactersWindowController::cmdUp() const
{
    return m_ui->cmdUp;
}
QPushButton* CharactersWindowController::cmdDown() const
{
    return m_ui->cmdDown;
}
QPushButton* CharactersWindowController::cmdImport() const
{
    return m_ui->cmdImport;
}
QPushButton* CharactersWindowController::cmdExport() const
{
    return m_ui->cmdExport;
}
QPushButton* CharactersWindowController::cmdBreakdown() const
{
    return m_ui->cmdBreakdown;
}
QPushButton* CharactersWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}

bool CharactersWindowController::write(const std::function<void(EditJournal&)>& writes)
{
    // A refusal and a failed edit both answer false, so callers need just one check before they
    // touch m_characters.
    if (!writable())
        return false;
    EditJournal journal;
    return runEdit(m_production, journal, [&] { writes(journal); });
}

int CharactersWindowController::rowOf(const Character* character) const
{
    // Compares the objects themselves, not their numbers, so it finds a record even after its
    // number has changed.
    for (int row = 0; row < m_characters.size(); ++row)
        if (m_characters[row].get() == character)
            return row;
    return -1;
}

void CharactersWindowController::configureButtons()
{
    // Without a selection the row is -1. With three characters, Up is off at row 0 and Down is off
    // at row 2.
    const int row = selectedRow();
    const bool selected = row >= 0;
    const bool canWrite = writable();
    m_ui->cmdUp->setEnabled(canWrite && selected && row > 0);
    m_ui->cmdDown->setEnabled(canWrite && selected && row < m_characters.size() - 1);
    m_ui->cmdDelete->setEnabled(canWrite && selected);
    m_ui->cmdInsert->setEnabled(canWrite && selected);
    // Breakdown and Export change nothing in the list, so they don't depend on write permission.
    // Import is open only while the list is empty.
    m_ui->cmdBreakdown->setEnabled(selected);
    m_ui->cmdAdd->setEnabled(canWrite);
    m_ui->cmdImport->setEnabled(canWrite && m_characters.isEmpty());
    m_ui->cmdExport->setEnabled(!m_characters.isEmpty());
}

void CharactersWindowController::sortAndReload()
{
    record::stableSort(m_characters, &Character::sortByNumber);
    m_model->reload();
}

void CharactersWindowController::tellSceneWindows()
{
    if (m_documentDelegate)
        m_documentDelegate->refreshSceneWindowsForCharacterChanges();
}

void CharactersWindowController::beginEditingName(int row)
{
    listwindow::beginEditing(m_ui->lstCharacters, row, 1);
}

// Creates and inserts a character, with its number set before the insert so that it is stored with
// the record. It has to be called inside write(), and the caller adds the result to m_characters
// once the write has succeeded.
std::shared_ptr<Character> CharactersWindowController::newCharacter(qint64 number)
{
    auto character = std::make_shared<Character>();
    character->setCharacterNumber(number);
    character->insertIntoDatabase(m_production);
    return character;
}

void CharactersWindowController::addCharacter()
{
    endEditing();
    std::shared_ptr<Character> character;
    // One above the highest number, for example 13 after 12, belongs at the end, so the list needs
    // no sorting and the last row is the one to edit.
    if (!write([&](EditJournal&) { character = newCharacter(m_production->maxCharacterNumber() + 1); }))
        return;
    listwindow::holdNew(character, m_production->characters(), m_characters);
    m_model->reload();
    beginEditingName(static_cast<int>(m_characters.size()) - 1);
    configureButtons();
}

void CharactersWindowController::shiftFrom(qint64 k)
{
    // Moves a run of consecutive numbers up by one to free k. With 1, 2, 3, 5 and k = 2, the 2
    // becomes 3 and the 3 becomes 4, then the loop stops at 5: the gap took up the shift. It needs
    // the list in ascending order.
    for (const auto& character : std::as_const(m_characters)) {
        if (character->characterNumber() > k)
            break;
        if (character->characterNumber() == k) {
            character->setCharacterNumber(k + 1);
            character->save();
            // k follows the number just given out, so the next character is moved only if it now
            // clashes.
            ++k;
        }
    }
}

void CharactersWindowController::insertCharacter()
{
    endEditing();
    // Read after endEditing, since a cell edit finished there can sort the list anew.
    const int row = selectedRow();
    if (row < 0 || !writable())
        return;
    const qint64 number = m_characters[row]->characterNumber();
    if (!listwindow::askYes(LocalizedStrings::text("MESSAGE1014TITLE"),
                            LocalizedStrings::text("MESSAGE1014").arg(number)))
        return;
    std::shared_ptr<Character> character;
    const bool written = write([&](EditJournal& journal) {
        // The shift can reach any character from this number on, so the whole list is journalled
        // before the first change.
        for (const auto& each : std::as_const(m_characters))
            journal.keep(each);
        // The new character isn't in m_characters yet, so shiftFrom passes it by and moves only
        // the others.
        character = newCharacter(number);
        shiftFrom(number);
    });
    if (!written) {
        m_model->reload();
        return;
    }
    // Held only after the write succeeded. The sort must come before rowOf, because the new
    // character's row isn't settled until then.
    listwindow::holdNew(character, m_production->characters(), m_characters);
    sortAndReload();
    beginEditingName(rowOf(character.get()));
    tellSceneWindows();
    configureButtons();
}

void CharactersWindowController::deleteCharacter()
{
    endEditing();
    const int row = selectedRow();
    if (row < 0 || !writable())
        return;
    // A pointer of its own keeps the record alive through the question and the deletion.
    const std::shared_ptr<Character> character = m_characters[row];
    if (!listwindow::askYes(LocalizedStrings::text("MESSAGE27TITLE"),
                            LocalizedStrings::text("MESSAGE27").arg(text(character->characterName()))))
        return;
    if (!write([&](EditJournal&) { m_production->deleteCharacter(character); }))
        return;
    // The row goes only after the database write went through. The remaining numbers aren't closed
    // up here, so a gap can stay.
    m_characters.removeAt(row);
    m_model->reload();
    tellSceneWindows();
    configureButtons();
}

void CharactersWindowController::moveCharacterUp()
{
    exchangeWithNeighbour(-1);
}

void CharactersWindowController::moveCharacterDown()
{
    exchangeWithNeighbour(1);
}

void CharactersWindowController::exchangeWithNeighbour(int step)
{
    endEditing();
    const int row = selectedRow();
    const int other = row + step;
    // The row is tested by itself because -1 with a step of 1 gives 0, which would pass as a
    // neighbour.
    if (row < 0 || other < 0 || other >= m_characters.size() || !writable())
        return;
    const auto a = m_characters[row];
    const auto b = m_characters[other];
    const bool written = write([&](EditJournal& journal) {
        journal.keep(a);
        journal.keep(b);
        // The two numbers change places and no others are touched: 5 and 8 become 8 and 5, and the
        // gap between them stays.
        const qint64 number = a->characterNumber();
        a->setCharacterNumber(b->characterNumber());
        b->setCharacterNumber(number);
        a->save();
        b->save();
    });
    sortAndReload();
    // After a successful exchange the sort has put the moved character in its neighbour's row, and
    // the selection follows it. After a failure it stays on the old row.
    selectRow(written ? other : row);
    if (written)
        tellSceneWindows();
    configureButtons();
}

void CharactersWindowController::characterBreakdown()
{
    const int row = selectedRow();
    if (row < 0 || !m_documentDelegate)
        return;
    CharacterNotesWindowController::showForCharacter(m_documentDelegate, m_production, m_characters[row]);
}

QString CharactersWindowController::objectValue(int row, const QString& column) const
{
    if (row < 0 || row >= m_characters.size())
        return {};
    const Character& character = *m_characters[row];
    if (column == QLatin1String("characterNumber"))
        return QString::number(character.characterNumber());
    if (column == QLatin1String("characterName"))
        return text(character.characterName());
    if (column == QLatin1String("shortName"))
        return text(character.shortName());
    if (column == QLatin1String("actorName"))
        return text(character.actorName());
    return {};
}

void CharactersWindowController::setObjectValue(int row, const QString& column, const QVariant& value)
{
    if (row < 0 || row >= m_characters.size() || !writable())
        return;
    const std::shared_ptr<Character> character = m_characters[row];
    const QString typed = value.toString();
    bool written = false;
    if (column == QLatin1String("characterNumber")) {
        const qint64 number = Utilities::integerValue(typed);
        // Leaving the number as it was needs no question and no write.
        if (number == character->characterNumber())
            return;
        // The character being edited is left out, so only another one holding the number counts as
        // a clash.
        const bool taken = std::any_of(m_characters.cbegin(), m_characters.cend(), [&](const auto& other) {
            return other != character && other->characterNumber() == number;
        });
        if (taken && !listwindow::askYes(LocalizedStrings::text("MESSAGE1014TITLE"),
                                         LocalizedStrings::text("MESSAGE1014").arg(number))) {
            // The reload puts the old number back in the cell, and the selection is set again
            // after it.
            m_model->reload();
            selectRow(row);
            return;
        }
        written = write([&](EditJournal& journal) {
            for (const auto& each : std::as_const(m_characters))
                journal.keep(each);
            // The shift must come before the new number is set. Changing 1 to 3 among 1, 2, 3, 4
            // first moves 3 to 4 and 4 to 5, then sets 3. Were the number set first, the loop
            // would meet the edited character as 3 and move that one instead.
            if (taken)
                shiftFrom(number);
            character->setCharacterNumber(number);
            character->save();
        });
    } else if (column == QLatin1String("characterName")) {
        // Upper case comes first, so the check for a name in use and the saved name work on the
        // same text.
        const QString name = typed.toUpper();
        if (m_production->characterNameInUse(name, character.get())) {
            AlertWindowController::notice(LocalizedStrings::text("MESSAGE54TITLE"),
                                          LocalizedStrings::text("MESSAGE54").arg(name));
            m_model->reload();
            selectRow(row);
            return;
        }
        // Taken before the setter runs, since the scene notes are updated from the old name to the
        // new one.
        const QString oldName = text(character->characterName());
        written = write([&](EditJournal& journal) {
            journal.keep(character);
            // With no old name there is nothing to replace, and an unchanged name needs no update.
            // The notes and the character are changed in the same write.
            if (!oldName.isEmpty() && oldName != name)
                m_production->updateSceneNotesForCharacterName(oldName, name);
            character->setCharacterName(name);
            character->save();
        });
    } else if (column == QLatin1String("shortName") || column == QLatin1String("actorName")) {
        const QString upper = typed.toUpper();
        written = write([&](EditJournal& journal) {
            journal.keep(character);
            if (column == QLatin1String("shortName"))
                character->setShortName(upper);
            else
                character->setActorName(upper);
            character->save();
        });
    } else {
        return;
    }
    // Done even when the write failed, so the table shows what the records hold. The row is looked
    // up again because a new number may have moved it.
    sortAndReload();
    selectRow(rowOf(character.get()));
    if (written)
        tellSceneWindows();
    configureButtons();
}

void CharactersWindowController::exportCharacters()
{
    // Ends an open cell edit before the rows are gathered, so that a text committed by it is in
    // the file.
    endEditing();
    QList<CharacterListRow> rows;
    // The row takes number, name, actor and short name, which isn't the table's column order. All
    // of these but the number are texts, so a swap would compile without complaint.
    for (const auto& character : std::as_const(m_characters))
        rows.append({character->characterNumber(), text(character->characterName()),
                     text(character->actorName()), text(character->shortName())});
    const QString title = m_production ? text(m_production->movieTitle()) : QString();
    listfilepanels::exportFile(
        window(), QStringLiteral("%1 Character List.%2").arg(title, CharacterListFile::Extension),
        CharacterListFile::fileBytes(rows, QCoreApplication::applicationVersion()), "MESSAGE15TITLE",
        "MESSAGE15");
}

void CharactersWindowController::importCharacters()
{
    endEditing();
    // Import only fills an empty list: the loop below doesn't look for clashing numbers or names.
    if (!writable() || !m_characters.isEmpty())
        return;
    QByteArray bytes;
    if (!listfilepanels::importFile(window(), bytes))
        return;
    const CharacterListFile::Reading reading = CharacterListFile::read(bytes);
    // The file has to be read and accepted as a whole before the first record is made.
    if (!listfilepanels::readingAccepted(reading.identified, reading.damagedRecord, "MESSAGE25TITLE",
                                         "MESSAGE25"))
        return;
    // The new characters wait here until the write has succeeded, so m_characters stays empty if
    // it fails.
    QList<std::shared_ptr<Character>> added;
    // All rows go into one write, so a single answer covers the whole import.
    const bool written = write([&](EditJournal&) {
        for (const CharacterListRow& row : reading.rows) {
            auto character = std::make_shared<Character>();
            character->setCharacterNumber(row.characterNumber);
            character->setCharacterName(row.characterName);
            character->setActorName(row.actorName);
            character->setShortName(row.shortName);
            character->insertIntoDatabase(m_production);
            added.append(character);
        }
    });
    if (!written)
        return;
    for (const auto& character : std::as_const(added))
        listwindow::holdNew(character, m_production->characters(), m_characters);
    // The file's rows may come in any order, and the list has to be in number order for shifting
    // and moving.
    sortAndReload();
    configureButtons();
}
