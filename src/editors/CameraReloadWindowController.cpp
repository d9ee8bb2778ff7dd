/*
 * Runs the window where a production's camera and sound rolls are added, renamed, deleted and
 * advanced to their next number. Two table models show the rolls: one reads the store's list, the
 * other a list of current rolls kept here, and both show a change only after a reload or a
 * data-changed signal. The camera roll commands end open edits, check their input, write to the
 * database, and only after a successful write touch the store's list and reload the tables. Cell
 * edits arrive from the rolls model through editRoll. On closing, edits are ended before the
 * models are emptied.
 */
#include "editors/CameraReloadWindowController.h"

#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "Shared_Classes/Picklist_Classes/FilmStockType.h"
#include "editors/CameraRollTableModel.h"
#include "editors/ListWindow.h"
#include "platform/core/LocalizedStrings.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "ui/AlertWindowController.h"
#include "ui/ApplicationDelegate.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditJournal.h"
#include "ui/EditorTexts.h"
#include "ui/EditorWindow.h"
#include "ui/TableEditing.h"
#include "ui_CameraReloadWindowController.h"

#include <QHeaderView>
#include <QMainWindow>

using editors::text;

namespace
{

// Strips matching characters from both ends and keeps those in the middle: with isLetter, "B07X"
// gives "07", while "7B7" stays whole.
QString trimmed(const QString& value, bool (*strip)(QChar))
{
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && strip(value.at(begin)))
        ++begin;
    while (end > begin && strip(value.at(end - 1)))
        --end;
    // When every character is stripped, begin meets end and the result is empty; nextSoundRoll
    // relies on that to notice a text without a number.
    return value.mid(begin, end - begin);
}

bool isLetter(QChar c)
{
    return c.isLetter();
}

bool isDigit(QChar c)
{
    // Only ASCII digits count. QChar::isDigit would also accept digits of other scripts, which
    // toLongLong does not parse.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The whole number the text begins with; 0 when it begins with anything else.
qint64 leadingDigits(const QString& value)
{
    // At most 18 digits are read, so the value fits a qint64 (which holds every 18-digit number)
    // and the callers can add one without overflow. "12B" gives 12.
    qsizetype end = 0;
    while (end < value.size() && end < 18 && isDigit(value.at(end)))
        ++end;
    return end == 0 ? 0 : value.left(end).toLongLong();
}

// The messages about adding or renaming a camera roll share this one title; the sound roll and
// delete notices bring their own.
void alert(const char* message)
{
    AlertWindowController::notice(LocalizedStrings::text("MESSAGE115TITLE"), LocalizedStrings::text(message));
}

} // namespace

QString CameraReloadWindowController::nextRollNumber(const QString& rollNumber, const QString& letter,
                                                     bool reload)
{
    // The empty test has to come first, because contains() is true for an empty string and each
    // number of a type without a letter would take this branch. The match is case-sensitive. For
    // "B07" and "B", trimming leaves "07", which reads as 7, so the result is "B8": leading zeros
    // are not kept.
    if (!letter.isEmpty() && rollNumber.contains(letter))
        return QStringLiteral("%1%2").arg(letter).arg(leadingDigits(trimmed(rollNumber, isLetter)) + 1);
    return reload ? QString::number(leadingDigits(rollNumber) + 1) : QString();
}

QString CameraReloadWindowController::nextSoundRoll(const QString& lastSoundRoll)
{
    // Removing the letters leaves the number, and removing the digits below leaves the letters.
    // "SR09" splits into "09" and "SR", and 9 + 1 makes "SR10"; a plain "7" has no letters and
    // gives "8".
    const QString number = trimmed(lastSoundRoll, isLetter);
    if (number.isEmpty())
        return {};
    return QStringLiteral("%1%2").arg(trimmed(lastSoundRoll, isDigit)).arg(leadingDigits(number) + 1);
}

CameraReloadWindowController::CameraReloadWindowController(const QString& windowNibName,
                                                           DocumentDelegate* delegate, Production* production)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::CameraReloadWindowController>()),
      m_documentDelegate(delegate), m_production(production)
{
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(windowNibName, form);
    setWindow(window);

    m_ui->cmdDone->setText(LocalizedStrings::text("DONE"));

    // The store's list in its order: the rolls sorted by camera type, then number.
    if (m_production)
        m_currentCameraRolls = m_production->lastCameraRolls();
    // The lambda below captures this local pointer and asks the store again at each reload, so
    // rolls appended to or removed from the store's list show up then.
    Production* store = m_production;
    m_rollsModel = new CameraRollTableModel(
        m_production,
        {QStringLiteral("rollNumber"), QStringLiteral("cameraType"), QStringLiteral("stock"),
         QStringLiteral("processing")},
        [store] { return store ? store->cameraRolls() : QList<std::shared_ptr<CameraRoll>>(); }, this);
    // The camera type and processing columns stay read-only. An accepted edit reaches editRoll,
    // whose result tells the model whether the cell changed.
    m_rollsModel->setEditableColumns({QStringLiteral("rollNumber"), QStringLiteral("stock")});
    m_rollsModel->setEditHandler([this](const std::shared_ptr<CameraRoll>& roll, const QString& column,
                                        const QString& value) { return editRoll(roll, column, value); });
    // This model calls its source while it is being constructed, so m_currentCameraRolls has to be
    // filled before this point.
    m_currentModel = new CameraRollTableModel(
        m_production, {QStringLiteral("cameraType"), QStringLiteral("rollNumber")},
        [this] { return m_currentCameraRolls; }, this);
    m_ui->lstCameraRolls->setModel(m_rollsModel);
    // A view does not take ownership of a delegate set for a column, so the delegate gets this
    // controller as its parent.
    m_ui->lstCameraRolls->setItemDelegateForColumn(m_rollsModel->columnForId(QStringLiteral("stock")),
                                                   new FilmStockDelegate(m_production, this));
    keepEditsInPlace(m_ui->lstCameraRolls);
    m_ui->lstCurrentCameraRolls->setModel(m_currentModel);
    // Each list leaves out the last column, which stretches over the remaining width: three widths
    // for four columns, one for two.
    const QList<QPair<QTableView*, QList<int>>> widths = {{m_ui->lstCameraRolls, {90, 70, 120}},
                                                          {m_ui->lstCurrentCameraRolls, {90}}};
    for (const auto& [table, columnWidths] : widths) {
        table->horizontalHeader()->setStretchLastSection(true);
        table->verticalHeader()->hide();
        for (int column = 0; column < columnWidths.size(); ++column)
            table->setColumnWidth(column, columnWidths[column]);
    }
    m_ui->lstCurrentCameraRolls->setEditTriggers(QAbstractItemView::NoEditTriggers);

    const PickLists* lists = m_production ? m_production->pickLists() : nullptr;
    if (lists)
        m_ui->cmbCamera->addItems(editors::descriptions(lists->cameraTypes()));
    // No camera is chosen at first, so addCameraRoll refuses until the user picks one.
    m_ui->cmbCamera->setCurrentIndex(-1);
    m_ui->tfSoundRoll->setText(m_production ? text(m_production->lastSoundRoll()) : QString());

    connect(m_ui->cmdAdd, &QPushButton::clicked, this, &CameraReloadWindowController::addCameraRoll);
    connect(m_ui->cmdDeleteCameraRoll, &QPushButton::clicked, this,
            &CameraReloadWindowController::deleteCameraRoll);
    connect(m_ui->cmdReload, &QPushButton::clicked, this, &CameraReloadWindowController::reloadCameraRoll);
    connect(m_ui->cmdReloadSoundRoll, &QPushButton::clicked, this,
            &CameraReloadWindowController::reloadSoundRoll);
    connect(m_ui->cmdDone, &QPushButton::clicked, this, [this] { close(); });
    // activated is emitted for a user's choice only, so setting the index in code does not
    // overwrite the roll number field.
    connect(m_ui->cmbCamera, &QComboBox::activated, this,
            &CameraReloadWindowController::comboBoxSelectionDidChange);
    // editingFinished comes from the user leaving the field or pressing Return, not from setText,
    // so filling a field in code does not write to the store.
    for (QLineEdit* field : {m_ui->tfRollNumber, m_ui->tfSoundRoll})
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
    // The delegate is held by a QPointer, which turns null if the document goes first; hence the
    // test.
    connect(this, &WindowController::windowDidBecomeKey, this, [this] {
        if (m_documentDelegate)
            m_documentDelegate->configureMenus();
    });
    connect(this, &WindowController::windowWillClose, this, [this] { closing(); });
    window->setWindowTitle(windowTitleForDocumentDisplayName());
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
CameraReloadWindowController::~CameraReloadWindowController() = default;

DocumentDelegate* CameraReloadWindowController::documentDelegate() const
{
    return m_documentDelegate;
}
QTableView* CameraReloadWindowController::lstCameraRolls() const
{
    return m_ui->lstCameraRolls;
}
QTableView* CameraReloadWindowController::lstCurrentCameraRolls() const
{
    return m_ui->lstCurrentCameraRolls;
}
QComboBox* CameraReloadWindowController::cmbCamera() const
{
    return m_ui->cmbCamera;
}
QLineEdit* CameraReloadWindowController::tfRollNumber() const
{
    return m_ui->tfRollNumber;
}
QLineEdit* CameraReloadWindowController::tfSoundRoll() const
{
    return m_ui->tfSoundRoll;
}
QPushButton* CameraReloadWindowController::cmdAdd() const
{
    return m_ui->cmdAdd;
}
QPushButton* CameraReloadWindowController::cmdReload() const
{
    return m_ui->cmdReload;
}
QPushButton* CameraReloadWindowController::cmdReloadSoundRoll() const
{
    return m_ui->cmdReloadSoundRoll;
}
QPushButton* CameraReloadWindowController::cmdDeleteCameraRoll() const
{
    return m_ui->cmdDeleteCameraRoll;
}
QPushButton* CameraReloadWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}

QString CameraReloadWindowController::windowTitleForDocumentDisplayName() const
{
    return editors::documentWindowTitle(m_documentDelegate, LocalizedStrings::text("CAMERARELOAD"), true);
}

// A window without a production counts as read-only, so write() does not reach runEdit with a null
// production.
bool CameraReloadWindowController::readOnly() const
{
    return !m_production || !m_production->permanentListsWritable();
}

// The gate for the database changes of this window. False means either that the file may not be
// written or that the edit did not succeed; callers treat both alike and leave the lists as they
// were. Each call has its own journal.
bool CameraReloadWindowController::write(const std::function<void()>& writes)
{
    if (readOnly())
        return false;
    EditJournal journal;
    return runEdit(m_production, journal, writes);
}

void CameraReloadWindowController::endEditing()
{
    listwindow::endEditing(window());
}

// The list is replaced before the model reloads, since the model's source just returns this
// member. editRoll calls this and not reloadTables: it runs inside the rolls model's setData, and
// resetting that model would invalidate the index still in use there.
void CameraReloadWindowController::refreshCurrentCameraRolls()
{
    m_currentCameraRolls =
        m_production ? m_production->lastCameraRolls() : QList<std::shared_ptr<CameraRoll>>();
    m_currentModel->reload();
}

void CameraReloadWindowController::reloadTables()
{
    refreshCurrentCameraRolls();
    m_rollsModel->reload();
}

// The order matters. An edit ended here can still pass through the model to editRoll, which needs
// the model's rows and the window's fields. Then the views let go of the models, and detach()
// drops their rows and the source lambdas.
void CameraReloadWindowController::closing()
{
    endEditing();
    m_ui->lstCameraRolls->setModel(nullptr);
    m_ui->lstCurrentCameraRolls->setModel(nullptr);
    m_rollsModel->detach();
    m_currentModel->detach();
}

// ---- commands ----

void CameraReloadWindowController::reloadCameraRoll()
{
    endEditing();
    // The row is read after endEditing, because a finished edit can reload the current rolls and
    // change what a row stands for.
    const int row = listwindow::selectedRow(m_ui->lstCurrentCameraRolls);
    const auto current = row < 0 ? nullptr : m_currentModel->rollAt(row);
    if (!current)
        return;
    const PickLists* lists = m_production->pickLists();
    // The camera type's description serves as the letter that nextRollNumber looks for in the roll
    // number.
    const QString letter =
        lists ? lists->cameraTypeDescriptionForCameraType(current->cameraTypeID()) : QString();
    auto roll = std::make_shared<CameraRoll>();
    roll->setCameraTypeID(current->cameraTypeID());
    roll->setFilmStockID(current->filmStockID());
    roll->setProcessingNotes(current->processingNotes());
    // Passing true lets a number without the camera's letter advance too: "7" becomes "8", where
    // the proposal in comboBoxSelectionDidChange would get an empty text.
    roll->setRollNumber(nextRollNumber(text(current->rollNumber()), letter, true));
    if (!write([&] { roll->insertIntoDatabase(m_production); }))
        return;
    // The roll joins the store's list only after the insert succeeded; on failure the new object
    // is simply dropped. The tables have to reload after the append to show it.
    m_production->cameraRolls().append(roll);
    reloadTables();
    if (ApplicationDelegate* app = ApplicationDelegate::shared())
        app->updateCameraRoll(roll, roll->cameraTypeID());
}

void CameraReloadWindowController::reloadSoundRoll()
{
    endEditing();
    // The next number is built from the production's stored value, not from the field. An empty
    // result means there was no number to advance, and nothing is written.
    const QString next = nextSoundRoll(text(m_production->lastSoundRoll()));
    if (next.isEmpty()) {
        AlertWindowController::notice(LocalizedStrings::text("MESSAGE119TITLE"),
                                      LocalizedStrings::text("MESSAGE119"));
        return;
    }
    if (!write([&] {
            m_production->setLastSoundRoll(next);
            m_production->save();
        }))
        return;
    m_ui->tfSoundRoll->setText(next);
    if (ApplicationDelegate* app = ApplicationDelegate::shared())
        app->updateSoundRollForOpenShots(next);
}

void CameraReloadWindowController::addCameraRoll()
{
    endEditing();
    const PickLists* lists = m_production->pickLists();
    const int typeIndex = m_ui->cmbCamera->currentIndex();
    // The index addresses the pick list directly, so it relies on the combo box having been filled
    // from that list in the same order. The upper bound guards against a list that has become
    // shorter since.
    if (!lists || typeIndex < 0 || typeIndex >= lists->cameraTypes().size()) {
        alert("MESSAGE115");
        return;
    }
    // Upper-casing comes before the duplicate check, so "a001" is compared as the "A001" that
    // would be stored.
    const QString number = m_ui->tfRollNumber->text().toUpper();
    if (number.isEmpty()) {
        alert("MESSAGE116");
        return;
    }
    const qint64 type = lists->cameraTypes().at(typeIndex)->cameraTypeID();
    // The new roll has no ID yet, so 0 is passed where editRoll passes the ID of the roll being
    // renamed.
    if (m_production->cameraRollAlreadyUsed(number, type, 0)) {
        alert("MESSAGE117");
        return;
    }
    auto roll = std::make_shared<CameraRoll>();
    roll->setRollNumber(number);
    roll->setCameraTypeID(type);
    if (!write([&] { roll->insertIntoDatabase(m_production); }))
        return;
    m_production->cameraRolls().append(roll);
    reloadTables();
    m_ui->tfRollNumber->clear();
    // The row can be looked up only after reloadTables, when the model's copy of the list holds
    // the new roll.
    const int row = m_rollsModel->rowOf(roll);
    if (row >= 0)
        m_ui->lstCameraRolls->scrollTo(m_rollsModel->index(row, 0));
    alert("MESSAGE118");
}

void CameraReloadWindowController::deleteCameraRoll()
{
    endEditing();
    const int row = listwindow::selectedRow(m_ui->lstCameraRolls);
    const auto roll = row < 0 ? nullptr : m_rollsModel->rollAt(row);
    if (!roll)
        return;
    // A roll in use is refused with a notice before anything is written.
    if (m_production->cameraRollUsed(roll->cameraRollID())) {
        AlertWindowController::notice(LocalizedStrings::text("MESSAGE120TITLE"),
                                      LocalizedStrings::text("MESSAGE120"));
        return;
    }
    if (!write([&] { roll->deleteFromDatabase(); }))
        return;
    // The list is searched by pointer, so only this very object goes. The local shared pointer
    // keeps the roll alive until the method returns.
    m_production->cameraRolls().removeAll(roll);
    reloadTables();
}

void CameraReloadWindowController::comboBoxSelectionDidChange(int index)
{
    const PickLists* lists = m_production ? m_production->pickLists() : nullptr;
    if (!lists || index < 0 || index >= lists->cameraTypes().size())
        return;
    const auto& type = lists->cameraTypes().at(index);
    const QString letter = text(type->description());
    const auto current = m_production->lastCameraRollForCameraType(type->cameraTypeID());
    // A type without rolls proposes its letter as the field's hint, not as its text: the user
    // types the whole first roll number ("A001"), which a letter already in the field would double.
    if (!current) {
        m_ui->tfRollNumber->clear();
        m_ui->tfRollNumber->setPlaceholderText(letter);
        return;
    }
    // Removes the hint that a type without rolls may have left behind.
    m_ui->tfRollNumber->setPlaceholderText(QString());
    // With letter "B", a current roll "B07" proposes "B8". A current roll "7" lacks the letter and
    // gives an empty text, so "7" itself is put in the field for the user to change.
    const QString next = nextRollNumber(text(current->rollNumber()), letter, false);
    m_ui->tfRollNumber->setText(next.isEmpty() ? text(current->rollNumber()) : next);
}

void CameraReloadWindowController::controlTextDidEndEditing(QLineEdit* field)
{
    if (field == m_ui->tfRollNumber) {
        field->setText(field->text().toUpper());
    } else if (field == m_ui->tfSoundRoll) {
        const QString roll = field->text().toUpper();
        // Finishing the field without a change makes no write. The comparison uses the upper-cased
        // text, so retyping the same roll in lower case counts as unchanged.
        if (text(m_production->lastSoundRoll()) == roll)
            return;
        write([&] {
            m_production->setLastSoundRoll(roll);
            m_production->save();
        });
    }
}

// Called by the rolls model from setData. True makes the model announce the row as changed; false
// leaves the cell as it was, whether the value was the same, refused or not written.
bool CameraReloadWindowController::editRoll(const std::shared_ptr<CameraRoll>& roll, const QString& column,
                                            const QString& value)
{
    if (!roll)
        return false;
    if (column == QLatin1String("rollNumber")) {
        const QString number = value.toUpper();
        if (number == text(roll->rollNumber()))
            return false;
        if (number.isEmpty()) {
            alert("MESSAGE116");
            return false;
        }
        // The roll's own ID goes along with the number and type, as this roll is already among the
        // stored ones.
        if (m_production->cameraRollAlreadyUsed(number, roll->cameraTypeID(), roll->cameraRollID())) {
            alert("MESSAGE117");
            return false;
        }
        // The roll object is shared with the store's list and both tables, and it is changed
        // before the save. If the write fails, the old number has to be put back or the tables
        // would show one that was not stored.
        const record::Text before = roll->rollNumber();
        if (!write([&] {
                roll->setRollNumber(number);
                roll->save();
            })) {
            roll->setRollNumber(before);
            return false;
        }
        // A new number can change which roll counts as the last of its camera type, so the current
        // rolls are fetched again.
        refreshCurrentCameraRolls();
        return true;
    }
    if (column == QLatin1String("stock")) {
        const PickLists* lists = m_production->pickLists();
        // The typed text has to name a stock in the pick list. An unknown description, or the
        // stock the roll already has, ends here without a write.
        const auto stock = lists ? lists->filmStockTypeForDescription(value) : nullptr;
        if (!stock || stock->filmStockTypeID() == roll->filmStockID())
            return false;
        const qint64 before = roll->filmStockID();
        if (!write([&] {
                roll->setFilmStockID(stock->filmStockTypeID());
                roll->setFilmStockDescription(stock->description());
                roll->save();
            })) {
            roll->setFilmStockID(before);
            return false;
        }
        return true;
    }
    // Other columns have no edit rule and are refused.
    return false;
}
