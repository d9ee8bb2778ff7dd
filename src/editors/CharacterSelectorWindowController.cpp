/*
 * Lets the user pick characters from a list and hands the chosen row numbers, with a type from the
 * three segment buttons, to a callback. The list widget is filled from m_characters in the same
 * order, so a row number is also an index into characters(). Save calls the callback first and
 * then done(), which gives the characters back to the production and empties the list. The
 * destructor gives them back too, for a dialog that never went through done().
 */
#include "editors/CharacterSelectorWindowController.h"

#include "Shared_Classes/Database_Classes/Character.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "ui/AlertWindowController.h"
#include "ui_CharacterSelectorWindowController.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

CharacterSelectorWindowController::CharacterSelectorWindowController(Production* production,
                                                                     const QString& sceneNumber,
                                                                     Selected selected, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CharacterSelectorWindowController>()),
      m_production(production), m_selected(std::move(selected))
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    setWindowTitle(
        QStringLiteral("%1 %2").arg(LocalizedStrings::text("SELECTCHARACTERSFORSCENE"), sceneNumber));
    m_segments = new QButtonGroup(this);
    m_segments->setExclusive(true);
    const QList<QPair<QPushButton*, const char*>> segments = {{m_ui->segOnScreen, "ONSCREEN"},
                                                              {m_ui->segOffScreen, "OFFSCREEN"},
                                                              {m_ui->segNonSpeaking, "NONSPEAKING"}};
    // The loop index becomes the button's ID in the group: 0 on screen, 1 off screen, 2
    // non-speaking. save() adds one to get the type, so the order of the segments matters.
    for (int segment = 0; segment < segments.size(); ++segment) {
        segments.at(segment).first->setText(LocalizedStrings::text(segments.at(segment).second));
        m_segments->addButton(segments.at(segment).first, segment);
    }
    m_ui->segOnScreen->setChecked(true);
    m_ui->cmdSave->setText(LocalizedStrings::text("SAVE"));
    m_ui->cmdSave->setDefault(true);
    if (m_production) {
        m_production->retainCharactersAll(m_characters);
        // Sorted before the list is filled; sorting later would break the match between rows and
        // characters.
        record::stableSort(m_characters, &Character::sortByNumber);
    }
    for (const auto& character : std::as_const(m_characters))
        m_ui->lstCharacters->addItem(QStringLiteral("%1 - %2")
                                         .arg(character->characterNumber())
                                         .arg(character->characterName().value_or(QString())));
    connect(m_ui->cmdSave, &QPushButton::clicked, this, [this] { save(); });
}

CharacterSelectorWindowController::~CharacterSelectorWindowController()
{
    giveBack();
}

void CharacterSelectorWindowController::giveBack()
{
    // Both done() and the destructor come here. The list is cleared after the release, so a second
    // call finds it empty and releases nothing twice.
    if (m_production && !m_characters.isEmpty())
        m_production->releaseCharacters(m_characters, false);
    m_characters.clear();
}

QListWidget* CharacterSelectorWindowController::lstCharacters() const
{
    return m_ui->lstCharacters;
}

QWidget* CharacterSelectorWindowController::segInSceneType() const
{
    return m_ui->segInSceneType;
}

QPushButton* CharacterSelectorWindowController::cmdSave() const
{
    return m_ui->cmdSave;
}

void CharacterSelectorWindowController::save()
{
    QList<int> rows;
    for (const QModelIndex& index : m_ui->lstCharacters->selectionModel()->selectedIndexes())
        rows << index.row();
    if (rows.isEmpty()) {
        AlertWindowController::run(LocalizedStrings::text("MESSAGE103TITLE"),
                                   LocalizedStrings::text("MESSAGE103"), LocalizedStrings::text("OK"));
        return;
    }
    // selectedIndexes() follows no row order, and the callback is promised ascending rows.
    std::sort(rows.begin(), rows.end());
    // checkedId() is -1 when no button is checked, which max turns into 0 and so type 1. Off
    // screen has ID 1 and gives 2.
    const qint64 type = std::max(0, m_segments->checkedId()) + 1;
    // Must come before done(), which clears m_characters; until then the receiver can still look
    // the rows up in characters().
    if (m_selected)
        m_selected(rows, type);
    done(1);
}

void CharacterSelectorWindowController::done(int result)
{
    // Closing without Save adds nothing; the characters go back either way.
    QDialog::done(result);
    giveBack();
    m_ui->lstCharacters->clear();
}
