/*
 * Runs the dialog that credits one scene to shoot days, together with the table model that shows
 * the credits already made. The model keeps no rows of its own: it reads the dialog's credit list
 * by reference, so a change to that list is followed by a reload of the model. Adding or deleting
 * a credit changes the list inside a savepoint, then refreshView works out the totals and
 * updateScene writes them to the scene, in that order, because the second reads what the first
 * stored. The credits are retained in the constructor and released once, by done() or else by the
 * destructor.
 */
#include "shootdays/SceneCreditWindowController.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/SceneCredited.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "platform/core/LocalizedStrings.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Savepoint.h"
#include "store/Toolkit.h"
#include "store/TypedNumbers.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui/StatusColors.h"
#include "ui_SceneCreditWindowController.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace
{

// An absent value becomes an empty string, so callers can put it straight into labels and titles.
QString text(const record::Text& value)
{
    return value.value_or(QString());
}

QString localized(const char* key)
{
    return LocalizedStrings::text(key);
}

Savepoint::Failure failure(const char* operation)
{
    return {DatabaseError::SaveFailed, QStringLiteral("shootdays/SceneCreditWindowController"),
            QString::fromLatin1(operation)};
}

// Builds the day's label for both the history and the day box. An ID without a day gives an empty
// string, and missing pick lists leave only the unit part empty.
QString dayText(const Production& production, qint64 shootDayID)
{
    const auto day = production.shootDayForID(shootDayID);
    if (!day)
        return QString();
    const QString unit =
        production.pickLists() ? production.pickLists()->unitDescriptionForID(day->unitID()) : QString();
    // Both strings go into one arg call, so a "%2" inside a day's title is not taken for a
    // placeholder, as it would be with two chained calls.
    return QStringLiteral("%1 - %2").arg(text(day->title()), unit);
}

// The credit history: one row per credit of the dialog's list.
class CreditHistoryModel : public QAbstractTableModel
{
public:
    CreditHistoryModel(Production* production, const QList<std::shared_ptr<SceneCredited>>& credits,
                       SceneCreditWindowController* owner)
        : QAbstractTableModel(owner), m_production(production), m_credits(credits), m_owner(owner)
    {
    }

    // A full reset rather than row signals: the list has already changed when this is called, and
    // a change of the completed mark can touch several rows at once. The reset also drops the
    // view's selection.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_credits.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }

    // The order of the tests matters. The background comes first because it colours the whole row,
    // the checkbox column included. Column 5 is handled next and answers only for the check state,
    // so no text appears beside the box. The remaining columns give display text alone.
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The row is tested against the list as it is now, since the list can shrink before
        // reload() tells the view.
        if (!index.isValid() || index.row() >= m_credits.size())
            return {};
        const SceneCredited& credit = *m_credits.at(index.row());
        if (role == Qt::BackgroundRole)
            return credit.fullyCreditedThisDay() == 1 ? QVariant(StatusColors::greenColor()) : QVariant();
        if (index.column() == 5)
            return role == Qt::CheckStateRole
                       ? QVariant(credit.fullyCreditedThisDay() == 1 ? Qt::Checked : Qt::Unchecked)
                       : QVariant();
        if (role != Qt::DisplayRole)
            return {};
        // Part seconds are cut off, not rounded: 59.9 shows as 59 in both the seconds and the time
        // column.
        const qint64 seconds = qint64(std::trunc(credit.secondsCredited()));
        switch (index.column()) {
        case 0:
            return dayText(*m_production, credit.shootDayID());
        case 1:
            return QString::number(credit.eighthsCredited());
        case 2:
            return Toolkit::stringWithPages(credit.eighthsCredited());
        case 3:
            return QString::number(seconds);
        case 4:
            return Toolkit::stringWithMinSec(seconds);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char* const titles[] = {"Shoot Day", "Eighths", "Pages", "Seconds", "Time", "Completed"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 6)
            return QString::fromUtf8(titles[section]);
        // The base class supplies the rest, including the row numbers of the vertical header.
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    // The checkable flag is what lets a click on the box in column 5 arrive at setData as a check
    // state. The cells are not made editable as text.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (index.isValid() && index.column() == 5)
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

    // Passes a click on the checkbox to the dialog, which owns the rule for the mark. No
    // dataChanged is emitted here, because setFullyCredited ends by resetting the model and so
    // refreshes the other rows too.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || index.column() != 5 || role != Qt::CheckStateRole)
            return false;
        const bool on = value.toInt() == Qt::Checked;
        runGuarded([&] { m_owner->setFullyCredited(index.row(), on); });
        return true;
    }

private:
    Production* m_production;
    // A reference to the dialog's own list, not a copy. The dialog must change that same list in
    // place, as replacing this binding is not possible.
    const QList<std::shared_ptr<SceneCredited>>& m_credits;
    SceneCreditWindowController* m_owner;
};

} // namespace

SceneCreditWindowController::SceneCreditWindowController(Production* production,
                                                         const std::shared_ptr<Scene>& scene,
                                                         const std::shared_ptr<ShootDay>& defaultShootDay,
                                                         QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SceneCreditWindowController>()), m_production(production),
      m_scene(scene), m_defaultShootDay(defaultShootDay)
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    setWindowTitle(QStringLiteral("%1 %2").arg(localized("CREDITSCENE"), text(m_scene->sceneNumber())));
    // Fills the credit list for this scene. From here on the list has to be handed back through
    // releaseSceneCrediteds.
    m_production->retainSceneCrediteds(m_credits, m_scene->sceneID());
    auto* model = new CreditHistoryModel(m_production, m_credits, this);
    m_model = model;
    // The model must be set before the next line, which needs column 0 to exist, and before the
    // selection signal is connected below, since setting a model gives the view a new selection
    // model.
    m_ui->lstCreditHistory->setModel(model);
    m_ui->lstCreditHistory->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Each item carries its day's ID as data. refreshView finds the default day and addCredit
    // reads the chosen day through it, so the label need not be unique. The items keep the order
    // of shootDays(), which refreshView relies on to pick the last one.
    for (const auto& day : m_production->shootDays())
        m_ui->cmbShootDay->addItem(dayText(*m_production, day->shootDayID()), day->shootDayID());

    // Turns a member function into a slot that runs inside runGuarded. The inner lambda copies the
    // member pointer because it outlives this call.
    const auto guarded = [this](auto member) {
        return [this, member] { runGuarded([&] { (this->*member)(); }); };
    };
    connect(m_ui->cmdAddCredit, &QPushButton::clicked, this,
            guarded(&SceneCreditWindowController::addCredit));
    connect(m_ui->cmdDeleteCredit, &QPushButton::clicked, this,
            guarded(&SceneCreditWindowController::deleteCreditHistory));
    connect(m_ui->cmdDone, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(m_ui->lstCreditHistory->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { configureButtons(); });
    // The signal comes on Return as well as on loss of focus. Setting a field's text from code
    // does not emit it, so refreshView can fill the fields without starting an edit check.
    for (QLineEdit* field : {m_ui->tfEighths, m_ui->tfSeconds, m_ui->tfMinutes, m_ui->tfSecs})
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
    refreshView();
    configureButtons();
}

SceneCreditWindowController::~SceneCreditWindowController()
{
    // Covers a dialog destroyed without passing through done(). The flag keeps the credits from
    // being released twice.
    if (!m_released && m_production)
        m_production->releaseSceneCrediteds(m_credits, false);
}

QTableView* SceneCreditWindowController::lstCreditHistory() const
{
    return m_ui->lstCreditHistory;
}
QComboBox* SceneCreditWindowController::cmbShootDay() const
{
    return m_ui->cmbShootDay;
}
QLineEdit* SceneCreditWindowController::tfEighths() const
{
    return m_ui->tfEighths;
}
QLineEdit* SceneCreditWindowController::tfSeconds() const
{
    return m_ui->tfSeconds;
}
QLineEdit* SceneCreditWindowController::tfMinutes() const
{
    return m_ui->tfMinutes;
}
QLineEdit* SceneCreditWindowController::tfSecs() const
{
    return m_ui->tfSecs;
}
QLabel* SceneCreditWindowController::lblRemaining() const
{
    return m_ui->lblRemaining;
}
QLabel* SceneCreditWindowController::lblRemainingEighths() const
{
    return m_ui->lblRemainingEighths;
}
QLabel* SceneCreditWindowController::lblRemainingPages() const
{
    return m_ui->lblRemainingPages;
}
QLabel* SceneCreditWindowController::lblRemainingSeconds() const
{
    return m_ui->lblRemainingSeconds;
}
QLabel* SceneCreditWindowController::lblRemainingMin() const
{
    return m_ui->lblRemainingMin;
}
QLabel* SceneCreditWindowController::lblRemainingSec() const
{
    return m_ui->lblRemainingSec;
}
QLabel* SceneCreditWindowController::lblTotalSeconds() const
{
    return m_ui->lblTotalSeconds;
}

void SceneCreditWindowController::configureButtons()
{
    m_ui->cmdDeleteCredit->setEnabled(!m_ui->lstCreditHistory->selectionModel()->selectedRows().isEmpty());
}

// Recomputes every figure from the scene and the credit list, then refills or clears the
// new-credit fields, dropping whatever was typed there. It also stores m_totalSeconds for
// updateScene and m_remainingEighths for addCredit, so both need it to have run after the last
// change to the list.
void SceneCreditWindowController::refreshView()
{
    const Scene& scene = *m_scene;
    const qint64 scripted = scene.scriptedEighths();
    const qint64 estimated = qint64(std::trunc(scene.estimatedRunningTime()));
    const auto show = [](QLabel* eighths, QLabel* pages, QLabel* seconds, QLabel* min, QLabel* sec, qint64 e,
                         qint64 s) {
        eighths->setText(QString::number(e));
        pages->setText(Toolkit::stringWithPages(e));
        seconds->setText(QString::number(s));
        min->setText(Toolkit::stringWithMin(s));
        sec->setText(Toolkit::stringWithSec(s));
    };
    show(m_ui->lblScriptedEighths, m_ui->lblScriptedPages, m_ui->lblScriptedSeconds, m_ui->lblScriptedMin,
         m_ui->lblScriptedSec, scripted, estimated);
    qint64 eighths = 0;
    qint64 seconds = 0;
    for (const auto& credit : std::as_const(m_credits)) {
        eighths += credit->eighthsCredited();
        // The sum is cut to whole seconds after each credit. Two credits of 10.6 give 10, then
        // 20.6 cut to 20, which matches the 10 and 10 shown in the history, whereas cutting only
        // the final sum would give 21.
        seconds = qint64(std::trunc(double(seconds) + double(credit->secondsCredited())));
    }
    m_totalSeconds = seconds;
    show(m_ui->lblTotalEighths, m_ui->lblTotalPages, m_ui->lblTotalSeconds, m_ui->lblTotalMin,
         m_ui->lblTotalSec, eighths, seconds);
    // A completed scene shows credited minus scripted, the opposite sign of the remaining branch:
    // 15 eighths credited on 12 scripted show as 3 here, but as -3 while the scene is open.
    if (scene.shootDayCreditedID() >= 1) {
        m_ui->lblRemaining->setText(localized("DIFFERENCE"));
        m_remainingEighths = eighths - scripted;
        show(m_ui->lblRemainingEighths, m_ui->lblRemainingPages, m_ui->lblRemainingSeconds,
             m_ui->lblRemainingMin, m_ui->lblRemainingSec, eighths - scripted, seconds - estimated);
        m_ui->cmbShootDay->setCurrentIndex(-1);
        for (QLineEdit* field : {m_ui->tfEighths, m_ui->tfSeconds, m_ui->tfMinutes, m_ui->tfSecs})
            field->clear();
        m_ui->lblNewPages->clear();
        // With the accepted texts empty, a refused entry on a completed scene goes back to blank
        // fields and not to an earlier proposal.
        m_acceptedEighths.clear();
        m_acceptedSeconds.clear();
        return;
    }
    m_ui->lblRemaining->setText(localized("REMAINING"));
    // Without a default day the last one is chosen. With no days at all this is -1, which selects
    // nothing, and findData likewise gives -1 for a day that is not in the box. addCredit refuses
    // both.
    int dayIndex = int(m_production->shootDays().size()) - 1;
    if (m_defaultShootDay)
        dayIndex = m_ui->cmbShootDay->findData(m_defaultShootDay->shootDayID());
    m_ui->cmbShootDay->setCurrentIndex(dayIndex);
    m_remainingEighths = scripted - eighths;
    const qint64 remainingSeconds = estimated - seconds;
    show(m_ui->lblRemainingEighths, m_ui->lblRemainingPages, m_ui->lblRemainingSeconds, m_ui->lblRemainingMin,
         m_ui->lblRemainingSec, m_remainingEighths, remainingSeconds);
    // A credit is never negative: what is credited beyond the script proposes nothing more.
    const qint64 newEighths = std::clamp<qint64>(m_remainingEighths, 0, typednumbers::MostEighths);
    // The labels keep the true remainder while the fields get the clamped one. With 12 eighths
    // scripted and 15 credited, the label shows -3 and the field proposes 0. The upper bound keeps
    // the proposal within what newCreditEighths and newCreditSeconds accept.
    const qint64 newSeconds = std::clamp<qint64>(remainingSeconds, 0, typednumbers::MostSeconds);
    m_ui->tfEighths->setText(QString::number(newEighths));
    m_ui->lblNewPages->setText(Toolkit::stringWithPages(newEighths));
    m_ui->tfSeconds->setText(QString::number(newSeconds));
    m_ui->tfMinutes->setText(Toolkit::stringWithMin(newSeconds));
    m_ui->tfSecs->setText(Toolkit::stringWithSec(newSeconds));
    // The proposal counts as accepted, so a first bad entry has a value to go back to.
    m_acceptedEighths = m_ui->tfEighths->text();
    m_acceptedSeconds = m_ui->tfSeconds->text();
}

namespace
{

// A new-credit field's whole number within its range; an empty field holds 0.
std::optional<qint64> fieldNumber(const QLineEdit* field, qint64 most)
{
    if (field->text().trimmed().isEmpty())
        return 0;
    return typednumbers::wholeNumber(field->text(), 0, most);
}

} // namespace

std::optional<qint64> SceneCreditWindowController::newCreditEighths() const
{
    return fieldNumber(m_ui->tfEighths, typednumbers::MostEighths);
}

std::optional<qint64> SceneCreditWindowController::newCreditSeconds() const
{
    return fieldNumber(m_ui->tfSeconds, typednumbers::MostSeconds);
}

// Seconds, minutes and part seconds are three views of one value, so a refusal in one of them
// restores all three from the accepted seconds. Only the eighths field is restored alone.
void SceneCreditWindowController::refuseNewCredit(QLineEdit* field, const QString& message)
{
    AlertWindowController::notice(localized("MESSAGE104TITLE"), message);
    if (field == m_ui->tfEighths) {
        field->setText(m_acceptedEighths);
    } else {
        m_ui->tfSeconds->setText(m_acceptedSeconds);
        // Reads back the text set just above. That text is either empty or was accepted before, so
        // a value is present whenever it is used. The emptiness test below is still needed because
        // an empty field reads as 0 and would otherwise show zeros in blank fields.
        const std::optional<qint64> seconds = newCreditSeconds();
        m_ui->tfMinutes->setText(m_acceptedSeconds.isEmpty() ? QString() : Toolkit::stringWithMin(*seconds));
        m_ui->tfSecs->setText(m_acceptedSeconds.isEmpty() ? QString() : Toolkit::stringWithSec(*seconds));
    }
    QPointer<QLineEdit> again(field);
    // The focus is moved only once the current event has been handled, as the focus change that
    // ended the edit may still be under way. The guarded pointer covers a field that is gone by
    // then.
    QTimer::singleShot(0, this, [again] {
        if (again) {
            again->setFocus();
            again->selectAll();
        }
    });
}

// Checks the field just left and rewrites it as a plain number, so an emptied field becomes 0. It
// then brings the fields that depend on it into line and remembers the text as the one to restore
// after a later refusal.
void SceneCreditWindowController::controlTextDidEndEditing(QLineEdit* field)
{
    // An alert taking the focus ends the edit a second time: that end is this one.
    if (m_ending)
        return;
    const QScopedValueRollback<bool> ending(m_ending, true);
    const QString eighthsRange = localized("EIGHTHSRANGE").arg(typednumbers::MostEighths);
    const QString secondsRange = localized("CREDITSECONDSRANGE").arg(typednumbers::MostSeconds);
    if (field == m_ui->tfEighths) {
        const std::optional<qint64> eighths = newCreditEighths();
        if (!eighths) {
            refuseNewCredit(field, eighthsRange);
            return;
        }
        field->setText(QString::number(*eighths));
        m_ui->lblNewPages->setText(Toolkit::stringWithPages(*eighths));
        m_acceptedEighths = field->text();
    } else if (field == m_ui->tfSeconds) {
        const std::optional<qint64> seconds = newCreditSeconds();
        if (!seconds) {
            refuseNewCredit(field, secondsRange);
            return;
        }
        field->setText(QString::number(*seconds));
        m_ui->tfMinutes->setText(Toolkit::stringWithMin(*seconds));
        m_ui->tfSecs->setText(Toolkit::stringWithSec(*seconds));
        m_acceptedSeconds = field->text();
    } else if (field == m_ui->tfMinutes || field == m_ui->tfSecs) {
        // Both fields are read whichever of them was edited, since together they make one value.
        // Part seconds stop at 59, and when both fields are bad the message is the one for
        // minutes.
        const std::optional<qint64> minutes = fieldNumber(m_ui->tfMinutes, typednumbers::MostMinutes);
        const std::optional<qint64> seconds = fieldNumber(m_ui->tfSecs, 59);
        if (!minutes || !seconds) {
            refuseNewCredit(field, localized(!minutes ? "MESSAGE139" : "MESSAGE140"));
            return;
        }
        m_ui->tfMinutes->setText(QString::number(*minutes));
        m_ui->tfSecs->setText(QString::number(*seconds));
        // The seconds field holds the value that addCredit reads. Two minutes and 5 seconds become
        // 2 * 60 + 5 = 125 there.
        m_ui->tfSeconds->setText(QString::number(*minutes * 60 + *seconds));
        m_acceptedSeconds = m_ui->tfSeconds->text();
    }
}

// Copies the credited totals to the scene and saves it. The running time comes from
// m_totalSeconds, so refreshView has to run first, or the total from before the change would be
// written. Both callers do this before their commit, which puts the scene and the credit in one
// savepoint.
void SceneCreditWindowController::updateScene()
{
    m_scene->setEighthsCredited(m_scene->totalEighthsCredited());
    m_scene->setActualRunningTime(float(m_totalSeconds));
    m_scene->save();
}

// Works in two steps with separate savepoints: the credit is stored first, then the scene may be
// marked complete. Answering no to the question therefore keeps the credit.
void SceneCreditWindowController::addCredit()
{
    const int dayIndex = m_ui->cmbShootDay->currentIndex();
    const char* refusal = nullptr;
    // The text comparison catches a box whose shown text is no longer that of its current item, as
    // can happen when a combo box is editable.
    if (dayIndex < 0 || m_ui->cmbShootDay->itemText(dayIndex) != m_ui->cmbShootDay->currentText())
        refusal = "MESSAGE104";
    else if (m_ui->tfEighths->text().trimmed().isEmpty())
        refusal = "MESSAGE105";
    else if (m_ui->tfSeconds->text().trimmed().isEmpty())
        refusal = "MESSAGE106";
    if (refusal) {
        AlertWindowController::notice(localized("MESSAGE104TITLE"), localized(refusal));
        return;
    }
    // The range is checked again because a button press need not end the edit in a field first,
    // for example where buttons do not take the focus.
    const std::optional<qint64> eighths = newCreditEighths();
    if (!eighths) {
        refuseNewCredit(m_ui->tfEighths, localized("EIGHTHSRANGE").arg(typednumbers::MostEighths));
        return;
    }
    const std::optional<qint64> seconds = newCreditSeconds();
    if (!seconds) {
        refuseNewCredit(m_ui->tfSeconds, localized("CREDITSECONDSRANGE").arg(typednumbers::MostSeconds));
        return;
    }
    auto credit = std::make_shared<SceneCredited>();
    credit->setSceneID(m_scene->sceneID());
    credit->setShootDayID(m_ui->cmbShootDay->itemData(dayIndex).toLongLong());
    credit->setEighthsCredited(*eighths);
    credit->setSecondsCredited(float(*seconds));
    {
        Savepoint guard(m_production->database(), "scene_credit_add", failure("addCredit"));
        credit->insertIntoDatabase(m_production);
        // A file opened read-only inserts nothing.
        if (credit->sceneCreditedID() == 0)
            return;
        // The new credit did not come through retainSceneCrediteds, so its user count is raised by
        // hand before it joins the list that is later passed to releaseSceneCrediteds.
        credit->setUserCount(credit->userCount() + 1);
        m_production->sceneCrediteds().append(credit);
        m_credits.append(credit);
        // Must come after the append and before updateScene, which uses the new total of seconds.
        refreshView();
        updateScene();
        guard.commit();
    }
    static_cast<CreditHistoryModel*>(m_model)->reload();
    // The question is asked only when the scene is open and the eighths come out exactly. With 8
    // scripted and 5 credited, adding 3 leaves 0 and asks, while adding 4 leaves -1 and does not.
    // Seconds play no part. The first savepoint has gone out of scope by now, so none of this
    // method's is open while the dialog waits for an answer.
    if (m_scene->shootDayCreditedID() != 0 || m_remainingEighths != 0)
        return;
    if (AlertWindowController::run(localized("MESSAGE104TITLE"), localized("MESSAGE107"), localized("NO"),
                                   localized("YES"), QString(), 1) != 2)
        return;
    {
        Savepoint guard(m_production->database(), "scene_credit_complete", failure("addCredit"));
        // The credit appended above, so the scene is completed on the day just credited.
        const auto& last = m_credits.constLast();
        m_scene->setShootDayCreditedID(last->shootDayID());
        last->setFullyCreditedThisDay(1);
        last->save();
        m_scene->save();
        guard.commit();
    }
    // The scene is now complete, so this switches the labels to the difference and clears the
    // new-credit fields.
    refreshView();
    static_cast<CreditHistoryModel*>(m_model)->reload();
}

// Deletes the first selected credit and recomputes the scene's figures. The local shared pointer
// keeps the credit alive after it leaves the list, as its completed mark is still read below.
void SceneCreditWindowController::deleteCreditHistory()
{
    const QModelIndexList rows = m_ui->lstCreditHistory->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // value() gives null for a row outside the list instead of failing.
    const auto credit = m_credits.value(rows.constFirst().row());
    if (!credit)
        return;
    {
        Savepoint guard(m_production->database(), "scene_credit_delete", failure("deleteCreditHistory"));
        credit->deleteFromDatabase();
        m_credits.removeAll(credit);
        m_production->releaseSceneCrediteds({credit}, true);
        // Deleting the credit that completed the scene opens the scene again. This has to precede
        // refreshView, which chooses between difference and remainder by this ID, and updateScene,
        // whose save includes it.
        if (credit->fullyCreditedThisDay() == 1)
            m_scene->setShootDayCreditedID(0);
        refreshView();
        updateScene();
        guard.commit();
    }
    static_cast<CreditHistoryModel*>(m_model)->reload();
    // A model reset clears the selection without emitting selectionChanged, so the delete button
    // has to be updated by hand.
    configureButtons();
}

void SceneCreditWindowController::setFullyCredited(int row, bool on)
{
    const auto edited = m_credits.value(row);
    if (!edited)
        return;
    Savepoint guard(m_production->database(), "scene_credit_mark", failure("setFullyCredited"));
    if (!on) {
        edited->setFullyCreditedThisDay(0);
        edited->save();
        m_scene->setShootDayCreditedID(0);
    } else {
        // Walks all the credits so that at most one of them carries the mark: setting it on one
        // row clears it on the others, and each is saved.
        for (const auto& credit : std::as_const(m_credits)) {
            credit->setFullyCreditedThisDay(credit == edited ? 1 : 0);
            credit->save();
        }
        m_scene->setShootDayCreditedID(edited->shootDayID());
    }
    guard.commit();
    static_cast<CreditHistoryModel*>(m_model)->reload();
}

// QDialog's accept and reject, and with them Escape and the window's close button, also end here,
// so this one override releases the credits for every usual way of closing.
void SceneCreditWindowController::done(int result)
{
    if (!m_released) {
        m_production->releaseSceneCrediteds(m_credits, false);
        // The list is emptied after the release and the model is reset, so the view no longer
        // shows credits that the dialog has given back. The flag then makes a second call, or the
        // destructor, skip the release.
        m_credits.clear();
        m_released = true;
        static_cast<CreditHistoryModel*>(m_model)->reload();
    }
    QDialog::done(result);
}
