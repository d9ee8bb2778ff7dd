/*
 * Edits one script part in a modal dialog and writes each change to the part as it is made, so
 * there is no separate step that applies or discards them. fill() loads the controls from the
 * part; after that the handlers carry type, character and modifier back at once, and page and text
 * when their editing ends. done() runs those last two again before closing. m_filling marks the
 * times when the code itself changes the character box, so that its handler does not take this for
 * a user's choice.
 */
#include "revisions/ScriptPartWindowController.h"

#include "Shared_Classes/Database_Classes/CharacterInScene.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ScriptElementdb.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/widgets/ModalDialog.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/Savepoint.h"
#include "ui/CommandGuard.h"
#include "ui_ScriptPartWindowController.h"

#include <QButtonGroup>
#include <QEvent>
#include <QSet>

#include <algorithm>

namespace
{

// Reads a missing value as empty text, so that comparing a field with its stored value treats the
// two alike.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

// A type's position here is its button's id in m_segments. The order must match the button list in
// the constructor, or a click would store another button's type.
constexpr qint64 segmentTypes[] = {ScriptPart::Action, ScriptPart::Dialogue, ScriptPart::DualDialogue,
                                   ScriptPart::Transition};

} // namespace

// Answers -1 for a type that has no button; fill() then leaves all the buttons unchecked.
int ScriptPartWindowController::segmentForPartType(qint64 partType)
{
    if (partType == ScriptPart::General)
        return 0; // general text shows as action
    for (int segment = 0; segment < 4; ++segment)
        if (segmentTypes[segment] == partType)
            return segment;
    return -1;
}

// Answers 0 for a segment out of range, which typeSelected() takes as no type. The mapping is not
// a full inverse: general text shows as segment 0, and segment 0 gives Action.
qint64 ScriptPartWindowController::partTypeForSegment(int segment)
{
    return segment >= 0 && segment < 4 ? segmentTypes[segment] : 0;
}

ScriptPartWindowController::ScriptPartWindowController(const std::shared_ptr<ScriptPart>& part,
                                                       const std::shared_ptr<Scene>& scene,
                                                       Production* production, bool isNew, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ScriptPartWindowController>()), m_part(part), m_scene(scene),
      m_production(production)
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    setWindowTitle(LocalizedStrings::text("Script Part"));
    m_ui->lblPage->setText(LocalizedStrings::text("Page:"));
    m_ui->lblType->setText(LocalizedStrings::text("Type:"));
    m_ui->lblCharacter->setText(LocalizedStrings::text("Character:"));
    m_ui->lblModifier->setText(LocalizedStrings::text("Modifier:"));
    m_ui->lblText->setText(LocalizedStrings::text("Text:"));
    m_ui->cmdDone->setText(LocalizedStrings::text("DONE"));
    m_ui->segAction->setText(LocalizedStrings::text("Action"));
    m_ui->segDialogue->setText(LocalizedStrings::text("DIALOG"));
    m_ui->segDualDialogue->setText(LocalizedStrings::text("Dual Dialogue"));
    m_ui->segTransition->setText(LocalizedStrings::text("Transition"));

    ReportFonts::ensureLoaded();
    QFont courier = ReportFonts::courier(12);
    courier.setPixelSize(12);
    m_ui->txtText->setFont(courier);

    m_segments = new QButtonGroup(this);
    m_segments->setExclusive(true);
    const QList<QAbstractButton*> buttons = {m_ui->segAction, m_ui->segDialogue, m_ui->segDualDialogue,
                                             m_ui->segTransition};
    for (int segment = 0; segment < buttons.size(); ++segment)
        m_segments->addButton(buttons.at(segment), segment);

    // Filled before the signals are connected, so loading the part sets off none of the handlers
    // below.
    fill();
    // The type can be chosen only for a new part; an existing one shows its type but keeps it.
    m_ui->segType->setEnabled(isNew);

    connect(m_segments, &QButtonGroup::idClicked, this,
            [this](int segment) { runGuarded([&] { typeSelected(segment); }); });
    // currentIndexChanged also fires when code changes the index, hence the check of m_filling.
    // idClicked and textEdited come only from the user and need no such check.
    connect(m_ui->cmbCharacter, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_filling)
            runGuarded([&] { characterSelected(index); });
    });
    connect(m_ui->tfModifier, &QLineEdit::textEdited, this,
            [this](const QString& typed) { runGuarded([&] { modifierChanged(typed); }); });
    connect(m_ui->tfPage, &QLineEdit::editingFinished, this,
            [this] { runGuarded([this] { pageEditingEnded(); }); });
    connect(m_ui->cmdDone, &QPushButton::clicked, this, [this] { doneClicked(); });
    // A plain text editor has no editingFinished signal, so its loss of focus is watched for
    // instead.
    m_ui->txtText->installEventFilter(this);
}

ScriptPartWindowController::~ScriptPartWindowController()
{
    // The fields lose their focus while the dialog's widgets go; by then this part of the object is
    // gone, so none of its handlers may run.
    m_ui->txtText->removeEventFilter(this);
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void ScriptPartWindowController::fill()
{
    m_filling = true;
    // The scene's characters, one per character, by name.
    m_characterNames.clear();
    if (m_production && m_scene) {
        Borrowing<CharacterInScene> inScene(m_production, &ProductionCache::releaseCharacterInScenes);
        m_production->retainCharacterInScenes(inScene.records(), m_scene->sceneID());
        QList<std::shared_ptr<CharacterInScene>> sorted = inScene.records();
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return text(a->characterName()) < text(b->characterName());
        });
        QSet<qint64> seen;
        for (const auto& character : std::as_const(sorted))
            if (!seen.contains(character->characterID())) {
                // Names are compared by character ID, not by text: a character listed twice
                // appears once, under the first of its names in order, while two characters with
                // the same name both stay.
                seen.insert(character->characterID());
                m_characterNames.append(text(character->characterName()));
            }
    }
    m_ui->cmbCharacter->clear();
    m_ui->cmbCharacter->addItems(m_characterNames);
    m_ui->cmbCharacter->setCurrentIndex(-1);
    // indexOf answers -1 for a name that is not among the scene's characters. The box then shows
    // no choice, and the part still keeps its character.
    m_ui->cmbCharacter->setCurrentIndex(int(m_characterNames.indexOf(m_part->characterOnly().trimmed())));

    m_ui->tfPage->setText(text(m_part->pageNumber()));
    const qint64 type = m_part->partType();
    const bool speech = ScriptPart::isSpeech(type);
    m_ui->tfModifier->setText(speech ? m_part->modifier() : QString());
    showCharacterControls(speech);
    const int segment = segmentForPartType(type);
    if (segment >= 0) {
        m_segments->button(segment)->setChecked(true);
    } else {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // while all of them are cleared.
        m_segments->setExclusive(false);
        for (QAbstractButton* button : m_segments->buttons())
            button->setChecked(false);
        m_segments->setExclusive(true);
    }
    m_ui->txtText->setPlainText(text(m_part->scriptText()));
    m_filling = false;
}

QLineEdit* ScriptPartWindowController::tfPage() const
{
    return m_ui->tfPage;
}

QWidget* ScriptPartWindowController::segType() const
{
    return m_ui->segType;
}

QWidget* ScriptPartWindowController::vCharacter() const
{
    return m_ui->vCharacter;
}

QComboBox* ScriptPartWindowController::cmbCharacter() const
{
    return m_ui->cmbCharacter;
}

QLineEdit* ScriptPartWindowController::tfModifier() const
{
    return m_ui->tfModifier;
}

QPlainTextEdit* ScriptPartWindowController::txtText() const
{
    return m_ui->txtText;
}

QPushButton* ScriptPartWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}

int ScriptPartWindowController::run()
{
    return ModalDialog::run(this);
}

void ScriptPartWindowController::showCharacterControls(bool shown)
{
    // Hidden, not removed: the layout keeps the editor's size.
    QSizePolicy policy = m_ui->vCharacter->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_ui->vCharacter->setSizePolicy(policy);
    m_ui->vCharacter->setVisible(shown);
}

void ScriptPartWindowController::save()
{
    m_part->save();
}

// Stores the new type together with what depends on it. The indents come from the production's
// element for that type, or are 0 when there is no production or no such element. A type that is
// not speech also loses its character and modifier; a change between two speech types keeps them.
void ScriptPartWindowController::typeSelected(int segment)
{
    const qint64 type = partTypeForSegment(segment);
    if (type == 0) {
        save();
        return;
    }
    m_part->setPartType(type);
    const auto element = m_production ? m_production->elementForPartType(type) : nullptr;
    m_part->setLeftIndent(element ? element->leftIndent() : 0.0f);
    m_part->setRightIndent(element ? element->rightIndent() : 0.0f);
    const bool speech = ScriptPart::isSpeech(type);
    if (!speech) {
        m_part->setCharacter(QString());
        m_filling = true;
        m_ui->cmbCharacter->setCurrentIndex(-1);
        m_filling = false;
        m_ui->tfModifier->clear();
    }
    showCharacterControls(speech);
    save();
}

void ScriptPartWindowController::characterSelected(int index)
{
    // Nothing chosen: the part keeps its character.
    if (index < 0 || index >= m_characterNames.size())
        return;
    const QString modifier = m_part->modifier();
    const QString& name = m_characterNames.at(index);
    // Name and modifier are stored as one string, so the modifier is read before the name is
    // replaced: BOB chosen for "ANNA (V.O.)" gives "BOB (V.O.)".
    m_part->setCharacter(modifier.isEmpty() ? name : QStringLiteral("%1 %2").arg(name, modifier));
    save();
}

// Runs at each keystroke and joins what is typed so far to the stored name. While the part has no
// name, the typed text alone is stored.
void ScriptPartWindowController::modifierChanged(const QString& typed)
{
    const QString name = m_part->characterOnly();
    m_part->setCharacter(name.isEmpty() ? typed : QStringLiteral("%1 %2").arg(name, typed));
    save();
}

void ScriptPartWindowController::pageEditingEnded()
{
    // Kept before the part changes, because the old page decides below which of the following
    // parts move too.
    const QString before = text(m_part->pageNumber());
    const QString page = m_ui->tfPage->text();
    // The end of editing and done() can both come here for one edit; the second finds the page
    // already stored and writes nothing.
    if (page == before)
        return;
    // Groups the writes to this part and to the ones after it; commit() is reached only when all
    // of them have gone through.
    Savepoint savepoint(m_production ? m_production->database() : nullptr, "scriptPartPage");
    m_part->setPageNumber(page);
    save();
    // The following parts that began on the same page move with it.
    if (m_production) {
        Borrowing<ScriptPart> parts(m_production, &ProductionCache::releaseScriptParts);
        m_production->retainScriptParts(parts.records(), m_part->sceneID());
        QList<std::shared_ptr<ScriptPart>> sorted = parts.records();
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a->pageOrder() < b->pageOrder(); });
        bool after = false;
        for (const auto& part : std::as_const(sorted)) {
            // The list may hold this part as another object for the same record, so the ID is
            // compared as well as the pointer. Parts up to and including this one are left alone.
            if (part == m_part || part->scriptPartID() == m_part->scriptPartID()) {
                after = true;
                continue;
            }
            // For pages 3, 3, 3, 4 with the second part edited to 5, the result is 3, 5, 5, 4. The
            // walk does not stop at a different page, so a later part still marked 3 after the 4
            // would move as well.
            if (after && text(part->pageNumber()) == before) {
                part->setPageNumber(page);
                part->save();
            }
        }
    }
    savepoint.commit();
}

// Called on loss of focus and again from done(), so unchanged text returns before anything is
// saved.
void ScriptPartWindowController::textEditingEnded()
{
    const QString typed = m_ui->txtText->toPlainText();
    if (typed == text(m_part->scriptText()))
        return;
    m_part->setScriptText(typed);
    save();
}

void ScriptPartWindowController::doneClicked()
{
    done(QDialog::Accepted);
}

// QDialog's accept() and reject() both end here, so leaving with Escape or the close box stores
// the edits just as the Done button does.
void ScriptPartWindowController::done(int result)
{
    // Closing ends the edits in progress first, so nothing typed is lost.
    runGuarded([this] {
        pageEditingEnded();
        textEditingEnded();
    });
    QDialog::done(result);
}

bool ScriptPartWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->txtText && event->type() == QEvent::FocusOut)
        runGuarded([this] { textEditingEnded(); });
    // The event is only observed: passing it on lets the editor still handle its own loss of
    // focus.
    return QDialog::eventFilter(watched, event);
}
