/*
 * Loads a clip's records into the dialog's controls and turns finished edits back into saved
 * records. connectControls routes combo boxes through comboTextEdited and
 * comboBoxSelectionDidChange, and "tf" fields through controlTextDidEndEditing; both paths end in
 * write, which hands the changes to runEdit with the shared journal. Controls are found and told
 * apart by object name, so those names are part of the contract with the form. Combo positions
 * double as indexes into the status table, the shoot days and the select types, so items must be
 * filled in the order of those lists.
 */
#include "editors/ClipEditDialog.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Picklist_Classes/SelectType.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/CompleteClip.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Toolkit.h"
#include "store/TypedNumbers.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/EditJournal.h"
#include "ui/EditorTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTime>

using editors::text;

namespace
{

// Runs parallel to statusValues: the key gives the localized item and the value at the same index
// is what the clip stores. Picking item 2 therefore stores "Hold" in any language. The fill loop
// and the range check in comboBoxSelectionDidChange use a literal 4, which must follow the length
// of both arrays.
const char* const statusKeys[] = {"ACTIVE", "CIRCLE", "HOLD", "IGNORE"};
const char* const statusValues[] = {"Active", "Circle", "Hold", "Ignore"};

QStringList statusItems()
{
    QStringList items;
    for (const char* key : statusKeys)
        items << LocalizedStrings::text(key);
    return items;
}

QString shootDayItem(const PickLists* lists, const ShootDay& day)
{
    // The two-argument arg fills both places in one pass, so a "%2" inside a title is not taken
    // for a placeholder.
    return QStringLiteral("%1 - %2").arg(text(day.title()),
                                         lists ? lists->unitDescriptionForID(day.unitID()) : QString());
}

// Rows without a take share the key 0 and so count as one group in the run label.
qint64 takeKey(const CompleteClip& row)
{
    return row.take() ? row.take()->takeID() : 0;
}

qint64 cameraKey(const CompleteClip& row)
{
    return row.camera() ? row.camera()->cameraID() : 0;
}

} // namespace

ClipEditDialog::ClipEditDialog(Production* production, std::shared_ptr<CompleteClip> completeClip,
                               QList<std::shared_ptr<CompleteClip>> allClips, QWidget* parent)
    : QDialog(parent), m_production(production), m_completeClip(std::move(completeClip)),
      m_allClips(std::move(allClips))
{
}

ClipEditDialog::~ClipEditDialog() = default;

bool ClipEditDialog::readOnly() const
{
    // A dialog without a production counts as read-only.
    return !m_production || !m_production->permanentListsWritable();
}

// m_journal starts null and is handed out only here, so journal() may be called only from inside
// writes.
bool ClipEditDialog::write(const std::function<void()>& writes)
{
    return runEdit(m_production, readOnly(), m_journal, writes);
}

void ClipEditDialog::setItems(QComboBox* comboBox, const QStringList& items)
{
    editors::setItems(comboBox, items);
}

QList<std::shared_ptr<CompleteClip>> ClipEditDialog::rowsAfterEditedRow() const
{
    // Rows are compared by pointer, not by content. A row missing from the list gives an empty
    // result, and so does the last row, since nothing follows it.
    const qsizetype at = m_allClips.indexOf(m_completeClip);
    return at < 0 ? QList<std::shared_ptr<CompleteClip>>() : m_allClips.mid(at + 1);
}

// ---- the controls ----

void ClipEditDialog::connectControls()
{
    // Editable must be set before the connections below, because a combo box has no line edit
    // until then. NoInsert stops Return from adding the typed text as an item, which would break
    // the match between item positions and list indexes.
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // Typed texts are matched by each combo's own rule, not by the line edit's completion.
        combo->setCompleter(nullptr);
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            if (!m_skipIt)
                comboBoxSelectionDidChange(combo, index);
        });
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
                [this, combo] { comboTextEdited(combo); });
    }
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        // findChildren also returns the combo boxes' inner line edits. The prefix test leaves them
        // out, as they are already connected to comboTextEdited.
        if (!field->objectName().startsWith(QLatin1String("tf")))
            continue;
        // textEdited comes from typing only, not from setText, so filling the controls does not
        // mark a field as being edited.
        connect(field, &QLineEdit::textEdited, this, [this, field] { m_editing = field; });
        connect(field, &QLineEdit::editingFinished, this, [this, field] {
            // The mark is cleared before the commit, so done() does not commit the same field a
            // second time.
            if (m_editing == field)
                m_editing = nullptr;
            if (!m_skipIt)
                controlTextDidEndEditing(field);
        });
    }
    if (auto* doneButton = control<QPushButton>("cmdDone")) {
        doneButton->setText(LocalizedStrings::text("DONE"));
        connect(doneButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    }
}

void ClipEditDialog::comboTextEdited(QComboBox* comboBox)
{
    if (m_skipIt)
        return;
    const QString typed = comboBox->currentText();
    const int current = comboBox->currentIndex();
    // The text is still that of the current item, so there is nothing new to match or write.
    if (current >= 0 && comboBox->itemText(current) == typed)
        return;
    const int index = indexOfItemWithStringValue(comboBox, typed);
    if (index < 0 || index >= comboBox->count()) {
        // No item matches: the text goes back to the current item's, or to blank when none is
        // selected, and no record is touched.
        comboBox->setEditText(current >= 0 ? comboBox->itemText(current) : QString());
        return;
    }
    {
        // Signals are held only while the index moves. setCurrentIndex does not emit activated, so
        // the handler is called directly below, once the blocker is gone.
        const QSignalBlocker blocker(comboBox);
        comboBox->setCurrentIndex(index);
    }
    comboBoxSelectionDidChange(comboBox, index);
}

void ClipEditDialog::fillClipControls(bool byCamera)
{
    const PickLists* lists = m_production ? m_production->pickLists() : nullptr;
    QStringList days;
    if (m_production)
        for (const auto& day : m_production->shootDays())
            days << shootDayItem(lists, *day);
    // Items go in the order of shootDays(), because a picked index is later used to look up the
    // day in that same list.
    setItems(control<QComboBox>("cmbShootDay"), days);
    setItems(control<QComboBox>("cmbStatus"), statusItems());
    setItems(control<QComboBox>("cmbFAV"),
             lists ? editors::descriptions(lists->selectTypes()) : QStringList());
    if (!m_completeClip)
        return;
    const CompleteClip& row = *m_completeClip;

    control<QLabel>("lblSlate")->setText(row.shot() ? text(row.shot()->slates()) : QString());
    control<QLabel>("lblTake")->setText(row.take() ? row.take()->displayTakeNumber() : QString());
    // Counts the rows of the same take, and of the same camera if byCamera is set, and notes where
    // this clip stands among them. With takes 7, 9, 7, 7 and the third row open, count ends at 3
    // and position at 2. A row without a clip keeps position 0.
    qint64 count = 0;
    qint64 position = 0;
    for (const auto& other : m_allClips) {
        if (takeKey(*other) != takeKey(row) || (byCamera && cameraKey(*other) != cameraKey(row)))
            continue;
        ++count;
        if (row.clip() && other->clip() == row.clip())
            position = count;
    }
    control<QLabel>("lblRun")->setText(
        QStringLiteral("%1 %2 %3").arg(position).arg(LocalizedStrings::text("OF")).arg(count));

    if (row.shot()) {
        const auto day = m_production->shootDayForID(row.shot()->shootDayID());
        control<QComboBox>("cmbShootDay")->setCurrentIndex(day ? m_production->shootDays().indexOf(day) : -1);
    }

    const auto& clip = row.clip();
    // Without a clip the clip's panel is hidden and its fields stay unfilled; the slate, take, run
    // and shoot day are already set by then.
    if (!clip) {
        control<QWidget>("vClip")->hide();
        return;
    }
    // A stored status that equals none of the four values leaves -1, which shows no selection.
    int status = -1;
    for (int i = 0; i < 4; ++i)
        if (text(clip->clipStatus()) == QLatin1String(statusValues[i]))
            status = i;
    control<QComboBox>("cmbStatus")->setCurrentIndex(status);
    control<QComboBox>("cmbFAV")->setCurrentIndex(
        clip->selectTypeID() > 0 && lists
            ? editors::positionOf(lists->selectTypes(), lists->selectTypeForID(clip->selectTypeID()))
            : -1);
    control<QLineEdit>("tfComments")->setText(text(clip->selectComments()));
    control<QLineEdit>("tfTechnicalComments")->setText(text(clip->technicalComments()));
    control<QLineEdit>("tfSoundRoll")->setText(text(clip->soundRoll()));
    // The cast drops any fraction, so 125.9 is shown as 125 seconds split over the two fields.
    const auto seconds = static_cast<qint64>(clip->recordedTime());
    control<QLineEdit>("tfMinutes")->setText(Toolkit::stringWithMin(seconds));
    control<QLineEdit>("tfSeconds")->setText(Toolkit::stringWithSec(seconds));
    control<QLineEdit>("tfStart")->setText(storedDateTimeShown(true));
    control<QLineEdit>("tfEnd")->setText(storedDateTimeShown(false));
    control<QLineEdit>("tfTimecodeIn")->setText(text(clip->timeCodeIn()));
    control<QLineEdit>("tfTimecodeOut")->setText(text(clip->timeCodeOut()));
}

QString ClipEditDialog::storedDateTimeShown(bool start) const
{
    const auto& clip = m_completeClip ? m_completeClip->clip() : nullptr;
    if (!clip)
        return {};
    const QString stored = text(start ? clip->startDateTime() : clip->endDateTime());
    if (stored.isEmpty())
        return {};
    // The stored form is date, blank, time. "03/14/2024 09:05:00" splits at index 10; only the
    // date part is localized, and it is shown as stored if the conversion gives nothing.
    const qsizetype blank = stored.indexOf(QLatin1Char(' '));
    const QString date = blank < 0 ? stored : stored.left(blank);
    const QString time = blank < 0 ? QString() : stored.mid(blank + 1).trimmed();
    const QString shown = Utilities::localizedShortDateStringForDays(1, date);
    return QStringLiteral("%1 %2").arg(shown.isEmpty() ? date : shown, time);
}

// ---- combo boxes ----

int ClipEditDialog::indexOfItemWithStringValue(QComboBox* comboBox, const QString& typed) const
{
    // Shoot days and statuses go through the exact match, other combo boxes through the one that
    // ignores case. A subclass can override this for its own combo boxes.
    const QString name = comboBox->objectName();
    if (name == QLatin1String("cmbShootDay") || name == QLatin1String("cmbStatus"))
        return editors::exactIndex(comboBox, typed);
    return editors::caseInsensitiveIndex(comboBox, typed);
}

void ClipEditDialog::comboBoxSelectionDidChange(QComboBox* comboBox, int index)
{
    if (!m_completeClip || index < 0)
        return;
    const QString name = comboBox->objectName();
    const auto& shot = m_completeClip->shot();
    const auto& clip = m_completeClip->clip();
    if (name == QLatin1String("cmbShootDay")) {
        // The shoot day belongs to the shot, so this edit needs a shot but no clip.
        if (!shot || index >= m_production->shootDays().size())
            return;
        const qint64 day = m_production->shootDays().at(index)->shootDayID();
        write([&] {
            // keep comes before the setter, because the journal must hold the old values to put
            // them back after a failure. The same order applies in each write here.
            journal().keep(shot);
            shot->setShootDayID(day);
            shot->save();
        });
    } else if (name == QLatin1String("cmbStatus")) {
        if (!clip || index >= 4)
            return;
        write([&] {
            journal().keep(clip);
            clip->setClipStatus(QString::fromLatin1(statusValues[index]));
            clip->save();
        });
    } else if (name == QLatin1String("cmbFAV")) {
        const PickLists* lists = m_production->pickLists();
        if (!clip || !lists || index >= lists->selectTypes().size())
            return;
        const auto& type = lists->selectTypes().at(index);
        write([&] {
            journal().keep(clip);
            // The clip carries both the ID and the description of its select type, so the two are
            // set together.
            clip->setSelectTypeID(type->selectTypeID());
            clip->setSelectTypeDescription(type->description());
            clip->save();
        });
    }
}

// ---- text fields ----

void ClipEditDialog::controlTextDidEndEditing(QLineEdit* field)
{
    if (!m_completeClip || !field)
        return;
    const QString name = field->objectName();
    const auto& clip = m_completeClip->clip();
    if (!clip)
        return;
    const QString typed = field->text();
    using Setter = void (Clip::*)(const record::Text&);
    // These fields are stored exactly as typed, an empty text included. Fields that need parsing
    // or affect other rows are handled after the loop.
    const QList<QPair<const char*, Setter>> plain = {
        {"tfComments", &Clip::setSelectComments},
        {"tfTechnicalComments", &Clip::setTechnicalComments},
        {"tfTimecodeIn", &Clip::setTimeCodeIn},
        {"tfTimecodeOut", &Clip::setTimeCodeOut},
    };
    for (const auto& [fieldName, fieldSetter] : plain)
        if (name == QLatin1String(fieldName)) {
            // A C++17 lambda cannot capture a structured binding, so the setter is copied into an
            // ordinary variable.
            const Setter setter = fieldSetter;
            write([&] {
                journal().keep(clip);
                (clip.get()->*setter)(typed);
                clip->save();
            });
            return;
        }
    if (name == QLatin1String("tfSoundRoll"))
        soundRollEdited(field);
    else if (name == QLatin1String("tfMinutes") || name == QLatin1String("tfSeconds"))
        runningTimeEdited(field);
    else if (name == QLatin1String("tfStart") || name == QLatin1String("tfEnd"))
        dateTimeEdited(field);
}

// Carries the new roll, in upper case, to later rows that had the same old roll. With rolls A1,
// A1, A2, A1 and the first changed to b7, the result is B7, B7, A2, B7. Rows before the edited one
// stay as they are, and an empty old roll matches later clips whose roll is empty.
void ClipEditDialog::soundRollEdited(QLineEdit* field)
{
    const auto& clip = m_completeClip->clip();
    const QString roll = field->text().toUpper();
    field->setText(roll);
    // Taken before any setter runs, since the later rows are compared with the roll as it was.
    const QString old = text(clip->soundRoll());
    write([&] {
        for (const auto& row : rowsAfterEditedRow()) {
            const auto& other = row->clip();
            // Several rows may hold the same clip; it is skipped here and written once after the
            // loop.
            if (!other || other == clip || text(other->soundRoll()) != old)
                continue;
            journal().keep(other);
            other->setSoundRoll(roll);
            other->save();
        }
        journal().keep(clip);
        clip->setSoundRoll(roll);
        clip->save();
    });
}

// Combines both fields into one number of seconds, whichever was edited. With 125 stored, the
// fields stand for 2 and 5; changing the seconds to 30 gives 2 * 60 + 30 = 150. Only the edited
// field can raise a notice, after which it shows its stored part again and nothing is written.
void ClipEditDialog::runningTimeEdited(QLineEdit* field)
{
    const auto& clip = m_completeClip->clip();
    auto* minutesField = control<QLineEdit>("tfMinutes");
    auto* secondsField = control<QLineEdit>("tfSeconds");
    // Each field holds a whole number (an empty one 0): minutes up to 999, seconds up to 59.
    const auto read = [](const QLineEdit* each, qint64 most) -> std::optional<qint64> {
        if (each->text().trimmed().isEmpty())
            return 0;
        return typednumbers::wholeNumber(each->text(), 0, most);
    };
    const auto stored = static_cast<qint64>(clip->recordedTime());
    const std::optional<qint64> minutes = read(minutesField, typednumbers::MostMinutes);
    const std::optional<qint64> seconds = read(secondsField, 59);
    if (field == minutesField && !minutes) {
        AlertWindowController::notice(LocalizedStrings::text("MINUTES"),
                                      LocalizedStrings::text("MESSAGE139"));
        field->setText(Toolkit::stringWithMin(stored));
        return;
    }
    if (field == secondsField && !seconds) {
        AlertWindowController::notice(LocalizedStrings::text("SECONDS"),
                                      LocalizedStrings::text("MESSAGE140"));
        field->setText(Toolkit::stringWithSec(stored));
        return;
    }
    // Shows the number as it was read, so a field left blank turns into 0.
    field->setText(QString::number(field == minutesField ? *minutes : *seconds));
    // The other field was refused before: it holds the stored value again.
    const qint64 total = minutes.value_or(stored / 60) * 60 + seconds.value_or(stored % 60);
    write([&] {
        journal().keep(clip);
        clip->setRecordedTime(static_cast<float>(total));
        clip->save();
    });
}

// Accepts a short date, a blank and an eight-character time, and stores them as MM/dd/yyyy
// HH:mm:ss whatever the form of the typed date. An empty or unreadable text is refused with a
// notice and the stored value returns, so a start or end cannot be cleared here.
void ClipEditDialog::dateTimeEdited(QLineEdit* field)
{
    const bool start = field->objectName() == QLatin1String("tfStart");
    const auto& clip = m_completeClip->clip();
    const QString typed = field->text();
    QString stored;
    const bool hasBlank = std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isSpace(); });
    // The last eight characters are the time and the rest is the date. A text of exactly eight
    // characters leaves an empty date and is refused below.
    if (hasBlank && typed.size() >= 8) {
        const QString time = typed.right(8).trimmed();
        const QString date = typed.left(typed.size() - 8).trimmed();
        const QDateTime day = Utilities::dateFromShortDateText(date);
        if (QTime::fromString(time, QStringLiteral("HH:mm:ss")).isValid() && !date.isEmpty() && day.isValid())
            stored = QStringLiteral("%1 %2").arg(day.date().toString(QStringLiteral("MM/dd/yyyy")), time);
    }
    if (stored.isEmpty()) {
        AlertWindowController::notice(LocalizedStrings::text(start ? "MESSAGE141TITLE" : "MESSAGE142TITLE"),
                                      LocalizedStrings::text("MESSAGE141"));
        field->setText(storedDateTimeShown(start));
        return;
    }
    write([&] {
        journal().keep(clip);
        if (start)
            clip->setStartDateTime(stored);
        else
            clip->setEndDateTime(stored);
        clip->save();
    });
}

// Only "tf" fields are tracked in m_editing, so this step does not cover text typed into a combo
// box. The mark is cleared before the commit, and the dialog closes even if the field's text is
// refused.
void ClipEditDialog::done(int result)
{
    // A field still being typed in is committed first.
    if (QPointer<QLineEdit> field = m_editing) {
        m_editing = nullptr;
        controlTextDidEndEditing(field);
    }
    QDialog::done(result);
}
