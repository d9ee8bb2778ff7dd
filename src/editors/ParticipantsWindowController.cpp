/*
 * Shows the participants in a list of the window's own, sorted by name, and lets the user edit,
 * add, delete, import and export them. The records are shared with the production: the window
 * retains them when it opens and releases them when it closes, and new ones join both lists
 * through holdNew. One table of e-mail choices drives the check columns, their titles, the cell
 * access and the file positions, so these stay in step. Changes run inside runEdit, and the lists
 * follow only once an insert or delete has succeeded.
 */
#include "editors/ParticipantsWindowController.h"

#include "Shared_Classes/Database_Classes/Participant.h"
#include "Shared_Classes/Picklist_Classes/ParticipantType.h"
#include "editors/ListFilePanels.h"
#include "editors/ListTableModel.h"
#include "editors/ListWindow.h"
#include "import/ParticipantListFile.h"
#include "platform/core/LocalizedStrings.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditJournal.h"
#include "ui/EditorTexts.h"
#include "ui/TableEditing.h"
#include "ui_ParticipantsWindowController.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QStyledItemDelegate>
#include <QTableView>

using editors::text;

namespace
{

// An e-mail choice: its column, its place among the list file's choices and its field.
struct Switch {
    // The identifier the model uses for the column; it must be unique, since switchFor stops at
    // the first match.
    const char* column;
    const char* title;
    // The index into ParticipantListRow::switches. It is separate from the column order, so
    // columns can be moved without changing what exported and imported files mean.
    int fileIndex;
    // Member pointers let one loop or lookup read and write any choice without a branch for each
    // field.
    qint64 (Participant::*get)() const;
    void (Participant::*set)(qint64);
};

// In the window's column order; three columns are named apart from their fields.
const QList<Switch>& switches()
{
    // The order here is the order on screen, because columns() and the titles are both built by
    // walking this list. The file indexes run from 0 to 17, each used once: Camera Wrap is the
    // third entry but has index 11. A new entry needs an index of its own that the row's switches
    // can hold.
    static const QList<Switch> all = {
        {"email1stShot", "1st Shot", 0, &Participant::email1stShot, &Participant::setEmail1stShot},
        {"email1stShotAfterLunch", "1st After Lunch", 1, &Participant::email1stShotAfterLunch,
         &Participant::setEmail1stShotAfterLunch},
        {"emailCameraWrap", "Camera Wrap", 11, &Participant::emailCameraWrap,
         &Participant::setEmailCameraWrap},
        {"emailLunchReport", "Lunch", 12, &Participant::emailLunchReport, &Participant::setEmailLunchReport},
        {"emailProgressReport", "Progress", 4, &Participant::emailProgressReport,
         &Participant::setEmailProgressReport},
        {"emailCoverageSheet", "Coverage", 5, &Participant::emailCoverageSheet,
         &Participant::setEmailCoverageSheet},
        {"emailEditorLog", "Editor Log", 2, &Participant::emailEditorLog, &Participant::setEmailEditorLog},
        {"emailEditorLogRed", "Log w/ Clips", 3, &Participant::emailEditorLogRed,
         &Participant::setEmailEditorLogRed},
        {"emailEditorLogXML", "Log XML", 14, &Participant::emailEditorLogXML,
         &Participant::setEmailEditorLogXML},
        {"emailEditorReport", "Editor Report", 13, &Participant::emailEditorReport,
         &Participant::setEmailEditorReport},
        {"emailTimecodeLog", "TC Log", 9, &Participant::emailTimeCodeLog, &Participant::setEmailTimeCodeLog},
        {"emailTimecodeLogPhotos", "TC Photos", 10, &Participant::emailTimeCodeLogPhotos,
         &Participant::setEmailTimeCodeLogPhotos},
        {"emailFacingAndLinedScript", "Facing+Lined", 6, &Participant::emailFacingAndLinedScript,
         &Participant::setEmailFacingAndLinedScript},
        {"emailCorvinaFile", "File", 7, &Participant::emailCorvinaFile, &Participant::setEmailCorvinaFile},
        {"emailClipBinFile", "Clip Bin", 8, &Participant::emailClipBinFile,
         &Participant::setEmailClipBinFile},
        {"emailFacingPages", "Facing", 15, &Participant::emailFacingPages, &Participant::setEmailFacingPages},
        {"emailLinedScript", "Lined", 16, &Participant::emailLinedScript, &Participant::setEmailLinedScript},
        {"emailSIMZuraduviFile", "SIM", 17, &Participant::emailSIMZuraduvi,
         &Participant::setEmailSIMZuraduvi},
    };
    return all;
}

// Answers null for a column that is not an e-mail choice, which callers use to tell the two kinds
// apart. The pointer stays valid because the list is static and constant.
const Switch* switchFor(const QString& column)
{
    for (const Switch& each : switches())
        if (column == QLatin1String(each.column))
            return &each;
    return nullptr;
}

// The type cell's editor: a combo box taking any text, its items from the window.
class TypeDelegate : public QStyledItemDelegate
{
public:
    TypeDelegate(const ParticipantsWindowController* window, QObject* parent)
        : QStyledItemDelegate(parent), m_window(window)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setProperty("tag", ParticipantsWindowController::TypeComboTag);
        // The items are fetched each time an editor opens, so it offers the pick list as it is at
        // that moment.
        combo->addItems(m_window->comboItems(ParticipantsWindowController::TypeComboTag));
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The combo is editable, so a stored description that is not among its items is still
        // shown.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The text is passed on, not the item's position; setObjectValue turns it into a type ID.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    const ParticipantsWindowController* m_window;
};

QString nameOf(const Participant& participant)
{
    return text(participant.participantName());
}

} // namespace

const QStringList& ParticipantsWindowController::columns()
{
    // Built once, on first use: six text columns and then the 18 e-mail choices, 24 in all. The
    // constructor relies on the type being column 1 and on the text columns coming first.
    static const QStringList ids = [] {
        QStringList list = {QStringLiteral("name"),        QStringLiteral("participantTypeDescription"),
                            QStringLiteral("title"),       QStringLiteral("officePhone"),
                            QStringLiteral("mobilePhone"), QStringLiteral("email")};
        for (const Switch& each : switches())
            list.append(QString::fromLatin1(each.column));
        return list;
    }();
    return ids;
}

ParticipantsWindowController::ParticipantsWindowController(const QString& windowNibName,
                                                           DocumentDelegate* documentDelegate,
                                                           Production* production)
    : ListWindowController(windowNibName, documentDelegate, production, "PARTICIPANTS"),
      m_ui(std::make_unique<Ui::ParticipantsWindowController>())
{
    QMainWindow* window = setUpForm(*m_ui);

    // Fills the window's list and retains its records; the release in the closing callback below
    // is the counterpart.
    if (m_production)
        m_production->retainParticipantsAll(m_participants);
    record::stableSort(m_participants, &Participant::sortByName);

    ListTableModel::Source source = listwindow::tableSource(
        this, [this] { return static_cast<int>(m_participants.size()); },
        &ParticipantsWindowController::objectValue, &ParticipantsWindowController::setObjectValue,
        &ParticipantsWindowController::writable);
    // Titles are matched to columns() by position, so both must list the same columns in the same
    // order.
    QStringList titles = {QStringLiteral("Name"),   QStringLiteral("Type"),   QStringLiteral("Title"),
                          QStringLiteral("Office"), QStringLiteral("Mobile"), QStringLiteral("E-mail")};
    for (const Switch& each : switches()) {
        titles.append(QString::fromLatin1(each.title));
        // The check columns have to be complete before the model is created, because it takes the
        // source by value.
        source.checkColumns.append(QString::fromLatin1(each.column));
    }
    m_model = new ListTableModel(columns(), titles, source, this);
    QTableView* table = m_ui->lstParticipants;
    // The closing callback releases the records while the list still names them, and clears it
    // afterwards. setUpList then reloads the model, which finds 0 rows.
    setUpList(
        table, [this] { configureButtons(); },
        [this] {
            if (m_production)
                m_production->releaseParticipants(m_participants, false);
            m_participants.clear();
        });
    // Column 1 is participantTypeDescription, the one column edited with a combo box.
    table->setItemDelegateForColumn(1, new TypeDelegate(this, this));
    // Six widths for the six text columns. From column 6 on, starting with "1st Shot", the column
    // is sized by its contents instead.
    const QList<int> widths = {150, 110, 110, 90, 90, 170};
    // The e-mail columns are as wide as their titles.
    for (int column = 0; column < columns().size(); ++column)
        if (column < widths.size())
            table->setColumnWidth(column, widths[column]);
        else
            table->resizeColumnToContents(column);
    // Comes after the loop, which would otherwise set column 1 back to 110.
    fitColumnToChoices(table, 1, comboItems(TypeComboTag));
    connect(m_ui->cmdAdd, &QPushButton::clicked, this, &ParticipantsWindowController::addParticipant);
    connect(m_ui->cmdDelete, &QPushButton::clicked, this, &ParticipantsWindowController::deleteParticipant);
    connect(m_ui->cmdImport, &QPushButton::clicked, this, &ParticipantsWindowController::importParticipants);
    connect(m_ui->cmdExport, &QPushButton::clicked, this, &ParticipantsWindowController::exportParticipants);
    window->setWindowTitle(windowTitleForDocumentDisplayName());
    configureButtons();
}

ParticipantsWindowController::~ParticipantsWindowController() = default;

QTableView* ParticipantsWindowController::lstParticipants() const
{
    return m_ui->lstParticipants;
}
QPushButton* ParticipantsWindowController::cmdAdd() const
{
    return m_ui->cmdAdd;
}
QPushButton* ParticipantsWindowController::cmdDelete() const
{
    return m_ui->cmdDelete;
}
QPushButton* ParticipantsWindowController::cmdImport() const
{
    return m_ui->cmdImport;
}
QPushButton* ParticipantsWindowController::cmdExport() const
{
    return m_ui->cmdExport;
}
QPushButton* ParticipantsWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}

// Called after each change of the selection or the rows. Export depends only on there being rows,
// so it stays available while the production may not be changed.
void ParticipantsWindowController::configureButtons()
{
    m_ui->cmdAdd->setEnabled(writable());
    m_ui->cmdDelete->setEnabled(writable() && selectedRow() >= 0);
    m_ui->cmdImport->setEnabled(writable());
    m_ui->cmdExport->setEnabled(!m_participants.isEmpty());
}

// Row numbers held from before this call may be wrong afterwards, so a caller that wants to keep a
// selection must look the participant up again.
void ParticipantsWindowController::sortByName()
{
    record::stableSort(m_participants, &Participant::sortByName);
    m_model->reload();
}

QStringList ParticipantsWindowController::comboItems(int tag) const
{
    QStringList items;
    // An unknown tag, a missing production or missing pick lists all give an empty list; the
    // editor then still accepts typed text.
    if (tag != TypeComboTag || !m_production || !m_production->pickLists())
        return items;
    for (const auto& type : m_production->pickLists()->participantTypes())
        items.append(text(type->description()));
    return items;
}

void ParticipantsWindowController::addParticipant()
{
    // A pending name edit would re-sort the list, so it is finished before the new participant is
    // appended.
    endEditing();
    auto participant = std::make_shared<Participant>();
    EditJournal journal;
    // writable comes first and stops the insert when there is no production. If the insert fails,
    // neither list has been touched.
    if (!writable() ||
        !runEdit(m_production, journal, [&] { participant->insertIntoDatabase(m_production); }))
        return;
    // Adds the participant to both lists and raises its user count by one for the window's hold,
    // as it did not come through retainParticipantsAll.
    listwindow::holdNew(participant, m_production->participants(), m_participants);
    m_model->reload();
    // The new row is still last, so with 5 participants before, row 5 is opened at the name.
    // Committing the name sorts it into place.
    listwindow::beginEditing(m_ui->lstParticipants, static_cast<int>(m_participants.size()) - 1, 0);
    configureButtons();
}

void ParticipantsWindowController::deleteParticipant()
{
    endEditing();
    // Read only after endEditing, which may have re-sorted the list and moved the selection.
    const int row = selectedRow();
    if (row < 0 || !writable())
        return;
    if (!listwindow::askYes(LocalizedStrings::text("MESSAGE31TITLE"), LocalizedStrings::text("MESSAGE31")))
        return;
    // This pointer keeps the record alive through the release and the removal from the window's
    // list.
    const std::shared_ptr<Participant> participant = m_participants.at(row);
    EditJournal journal;
    if (!runEdit(m_production, journal, [&] { participant->deleteFromDatabase(); }))
        return;
    // Reached only when the database delete succeeded; on failure the participant stays in the
    // window and remains held.
    m_production->releaseParticipants({participant}, true);
    m_participants.removeAt(row);
    m_model->reload();
    configureButtons();
}

QString ParticipantsWindowController::objectValue(int row, const QString& column) const
{
    // A row outside the list gives an empty text, so a view asking late, after rows were removed,
    // does no harm.
    if (row < 0 || row >= m_participants.size())
        return {};
    const Participant& participant = *m_participants.at(row);
    if (column == QLatin1String("name"))
        return nameOf(participant);
    // The record stores only a type ID, and the description is looked up for display. Without pick
    // lists the cell is empty.
    if (column == QLatin1String("participantTypeDescription"))
        return m_production && m_production->pickLists()
                   ? m_production->pickLists()->participantTypeDescriptionForID(
                         participant.participantTypeID())
                   : QString();
    if (column == QLatin1String("title"))
        return text(participant.title());
    if (column == QLatin1String("officePhone"))
        return text(participant.officePhone());
    if (column == QLatin1String("mobilePhone"))
        return text(participant.mobilePhone());
    if (column == QLatin1String("email"))
        return text(participant.email());
    // The choice is given as a number in text form, "0" or "1" for a check column. A column
    // matched nowhere gives an empty text.
    if (const Switch* each = switchFor(column))
        return QString::number((participant.*each->get)());
    return {};
}

void ParticipantsWindowController::setObjectValue(int row, const QString& column, const QVariant& value)
{
    if (row < 0 || row >= m_participants.size() || !writable())
        return;
    // Held by pointer because the sort below can change the row.
    const std::shared_ptr<Participant> participant = m_participants.at(row);
    const QString typed = value.toString();
    EditJournal journal;
    const bool written = runEdit(m_production, journal, [&] {
        // Registered with the journal before the first setter runs.
        journal.keep(participant);
        // One branch applies per call. A type is stored as the ID found for the typed description,
        // or 0 without pick lists, and an e-mail choice is converted from text to an integer.
        if (column == QLatin1String("name"))
            participant->setParticipantName(typed);
        else if (column == QLatin1String("participantTypeDescription"))
            participant->setParticipantTypeID(
                m_production->pickLists() ? m_production->pickLists()->participantTypeIDForDescription(typed)
                                          : 0);
        else if (column == QLatin1String("title"))
            participant->setTitle(typed);
        else if (column == QLatin1String("officePhone"))
            participant->setOfficePhone(typed);
        else if (column == QLatin1String("mobilePhone"))
            participant->setMobilePhone(typed);
        else if (column == QLatin1String("email"))
            participant->setEmail(typed);
        else if (const Switch* each = switchFor(column))
            ((*participant).*each->set)(Utilities::integerValue(typed));
        participant->save();
    });
    // Only the name decides the order, so other edits just reload. After a failed write the reload
    // shows what the record holds.
    if (written && column == QLatin1String("name"))
        sortByName();
    else
        m_model->reload();
    // Finds the participant's present row: one renamed from row 4 to the first name in the list is
    // selected at row 0.
    selectRow(static_cast<int>(m_participants.indexOf(participant)));
    configureButtons();
}

void ParticipantsWindowController::exportParticipants()
{
    // Ending the edit first puts the text being typed into the exported rows.
    endEditing();
    QList<ParticipantListRow> rows;
    // as_const keeps the loop from detaching, and so copying, the shared list. Rows are written in
    // the order shown.
    for (const auto& participant : std::as_const(m_participants)) {
        ParticipantListRow row;
        row.name = nameOf(*participant);
        row.title = text(participant->title());
        row.officePhone = text(participant->officePhone());
        row.mobilePhone = text(participant->mobilePhone());
        row.email = text(participant->email());
        row.participantTypeID = participant->participantTypeID();
        // Each value goes to its file position, not its column position: Camera Wrap, the third
        // choice on screen, is written to switches[11].
        for (const Switch& each : switches())
            row.switches[each.fileIndex] = ((*participant).*each.get)();
        rows.append(row);
    }
    // Without a production the title is empty and the suggested file name begins with a space.
    const QString title = m_production ? text(m_production->movieTitle()) : QString();
    listfilepanels::exportFile(window(), QStringLiteral("%1 Participants List.corvinaxml").arg(title),
                               ParticipantListFile::fileBytes(rows, QCoreApplication::applicationVersion()),
                               "MESSAGE16TITLE", "MESSAGE16");
}

void ParticipantsWindowController::importParticipants()
{
    endEditing();
    if (!writable())
        return;
    QByteArray bytes;
    // A false answer ends the import before anything is read or changed.
    if (!listfilepanels::importFile(window(), bytes))
        return;
    const ParticipantListFile::Reading reading = ParticipantListFile::read(bytes);
    // The reading is judged as a whole before the first insert, so a refused file adds no one.
    if (!listfilepanels::readingAccepted(reading.identified, reading.damagedRecord, "MESSAGE26TITLE",
                                         "MESSAGE26"))
        return;
    // Names are case-folded so that they compare without regard to case.
    QStringList names;
    for (const auto& participant : std::as_const(m_participants))
        names.append(nameOf(*participant).toCaseFolded());
    // New participants wait here until the whole edit has succeeded, so a failure part way leaves
    // both lists as they were.
    QList<std::shared_ptr<Participant>> added;
    EditJournal journal;
    const bool written = runEdit(m_production, journal, [&] {
        for (const ParticipantListRow& row : reading.rows) {
            const QString folded = row.name.toCaseFolded();
            // A name already present is skipped and the existing participant is not updated. As
            // accepted names are added too, repeats within the file are caught: with "Gaffer" in
            // the list, a file holding "GAFFER", "Grip" and "grip" adds only "Grip".
            if (names.contains(folded))
                continue;
            names.append(folded);
            auto participant = std::make_shared<Participant>();
            participant->setParticipantName(row.name);
            participant->setTitle(row.title);
            participant->setOfficePhone(row.officePhone);
            participant->setMobilePhone(row.mobilePhone);
            participant->setEmail(row.email);
            participant->setParticipantTypeID(row.participantTypeID);
            // The reverse of the export loop, using the same file index for each choice.
            for (const Switch& each : switches())
                ((*participant).*each.set)(row.switches[each.fileIndex]);
            // Inserted after all fields are set, so no separate save is needed.
            participant->insertIntoDatabase(m_production);
            added.append(participant);
        }
    });
    if (!written)
        return;
    // Each new participant gets the same extra hold as one added by hand, which closing the window
    // later releases.
    for (const auto& participant : std::as_const(added))
        listwindow::holdNew(participant, m_production->participants(), m_participants);
    // One sort and reload covers all the added rows.
    sortByName();
    configureButtons();
}
