/*
 * Drives a window that shows the notes of one topic at a time and writes edits back to the
 * production's records. reloadTopics fills the chooser in the order of scratchPads(), and
 * comboBoxSelectionDidChange uses the chosen position as an index into that list. The shown pad is
 * remembered by its topic text in m_selectedTopic, and shownPad looks it up again for each edit,
 * deletion and print. m_reloading is raised while code changes the chooser or the notes, so that
 * their signals are not taken for user input. addTopic puts the window into an entry mode that a
 * successful saveNewTopic or a cancelNewTopic ends.
 */
#include "editors/ScratchPadWindowController.h"

#include "Shared_Classes/Database_Classes/ScratchPad.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/print/SharedPrintSettings.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "reports/ReportPaper.h"
#include "reports/script/ReportScratchPadNotes.h"
#include "store/Production.h"
#include "ui/AlertWindowController.h"
#include "ui/DocumentDelegate.h"
#include "ui/EditJournal.h"
#include "ui/EditorTexts.h"
#include "ui/EditorWindow.h"
#include "ui_ScratchPadWindowController.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QMainWindow>
#include <QPlainTextEdit>

using editors::text;

ScratchPadWindowController::ScratchPadWindowController(const QString& windowNibName,
                                                       DocumentDelegate* documentDelegate,
                                                       Production* production)
    : WindowController(windowNibName), m_ui(std::make_unique<Ui::ScratchPadWindowController>()),
      m_documentDelegate(documentDelegate), m_production(production)
{
    auto* form = new QWidget;
    m_ui->setupUi(form);
    QMainWindow* window = editors::makeFormWindow(windowNibName, form);
    setWindow(window);

    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(15);
    m_ui->txtNotes->setFont(font);
    // The first fill comes before the signals are connected and leaves no topic chosen; the user
    // or a later call picks one.
    reloadTopics();
    m_ui->cmbTopics->setCurrentIndex(-1);
    showNoTopic();
    m_ui->cmbTopics->setEnabled(m_production && !m_production->scratchPads().isEmpty());
    // The entry row for a new topic stays hidden until addTopic shows it.
    for (QWidget* entry : {static_cast<QWidget*>(m_ui->lblNewTopic), static_cast<QWidget*>(m_ui->tfNewTopic),
                           static_cast<QWidget*>(m_ui->cmdSave), static_cast<QWidget*>(m_ui->cmdCancel)})
        entry->hide();
    m_ui->cmdAddTopic->setEnabled(writable());
    m_ui->cmdDeleteTopic->setEnabled(writable());

    // Changes made under m_reloading stop here; code that wants the handler to run calls it
    // directly, as choose does.
    connect(m_ui->cmbTopics, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_reloading)
            comboBoxSelectionDidChange(index);
    });
    connect(m_ui->txtNotes, &QPlainTextEdit::textChanged, this, &ScratchPadWindowController::textDidChange);
    connect(m_ui->cmdAddTopic, &QPushButton::clicked, this, &ScratchPadWindowController::addTopic);
    connect(m_ui->cmdSave, &QPushButton::clicked, this, &ScratchPadWindowController::saveNewTopic);
    connect(m_ui->tfNewTopic, &QLineEdit::returnPressed, this, &ScratchPadWindowController::saveNewTopic);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &ScratchPadWindowController::cancelNewTopic);
    connect(m_ui->cmdDeleteTopic, &QPushButton::clicked, this, &ScratchPadWindowController::deleteTopic);
    connect(m_ui->cmdPrint, &QPushButton::clicked, this, &ScratchPadWindowController::printNotes);
    // Focus is taken away while the widgets still exist, so a field's focus-out handling can run
    // before the window goes. Both a missing window and a window without a focus widget are
    // allowed for.
    connect(this, &WindowController::windowWillClose, this, [this] {
        if (QWidget* focus = this->window() ? this->window()->focusWidget() : nullptr)
            focus->clearFocus();
    });
}

// Defined here because the header only declares the Ui class, and destroying the unique_ptr needs
// its full definition.
ScratchPadWindowController::~ScratchPadWindowController() = default;

QComboBox* ScratchPadWindowController::cmbTopics() const
{
    return m_ui->cmbTopics;
}
QPlainTextEdit* ScratchPadWindowController::txtNotes() const
{
    return m_ui->txtNotes;
}
QWidget* ScratchPadWindowController::scrNotes() const
{
    return m_ui->scrNotes;
}
QPushButton* ScratchPadWindowController::cmdAddTopic() const
{
    return m_ui->cmdAddTopic;
}
QPushButton* ScratchPadWindowController::cmdDeleteTopic() const
{
    return m_ui->cmdDeleteTopic;
}
QPushButton* ScratchPadWindowController::cmdPrint() const
{
    return m_ui->cmdPrint;
}
QLineEdit* ScratchPadWindowController::tfNewTopic() const
{
    return m_ui->tfNewTopic;
}
QPushButton* ScratchPadWindowController::cmdSave() const
{
    return m_ui->cmdSave;
}
QPushButton* ScratchPadWindowController::cmdCancel() const
{
    return m_ui->cmdCancel;
}

// True implies that m_production is set, so a method that has tested this may use the pointer
// without a further check.
bool ScratchPadWindowController::writable() const
{
    return m_production && m_production->permanentListsWritable();
}

// A topic "Props" gives the localized word followed by " - Props", and the read-only marker comes
// last. Both parts go in through one arg call, so a "%1" typed into a topic is not replaced in
// turn. The result depends on m_selectedTopic, which callers must therefore update before they set
// the title.
QString ScratchPadWindowController::windowTitleForDocumentDisplayName() const
{
    QString title = LocalizedStrings::text("SCRATCHPAD");
    if (!m_selectedTopic.isEmpty())
        title = QStringLiteral("%1 - %2").arg(title, m_selectedTopic);
    if (m_documentDelegate && m_documentDelegate->isReadOnly())
        title += QLatin1String(DocumentDelegate::ReadOnlyMarker);
    return title;
}

// Finds the pad by exact, case-sensitive text, the first match winning. Null means that there is
// no production, no selected topic, or no pad left in the list under that topic.
std::shared_ptr<ScratchPad> ScratchPadWindowController::shownPad() const
{
    if (!m_production || m_selectedTopic.isEmpty())
        return nullptr;
    for (const auto& pad : m_production->scratchPads())
        if (text(pad->topic()) == m_selectedTopic)
            return pad;
    return nullptr;
}

// Rebuilds the chooser only: the notes, m_selectedTopic and m_lastSelectedIndex keep their values,
// and the caller follows up with choose. The flag is set to false at the end rather than restored,
// so this must not be called from inside another guarded stretch.
void ScratchPadWindowController::reloadTopics()
{
    m_reloading = true;
    m_ui->cmbTopics->clear();
    if (m_production)
        for (const auto& pad : m_production->scratchPads())
            m_ui->cmbTopics->addItem(text(pad->topic()));
    // A combo box selects its first item by itself when filled from empty, so the selection is
    // taken back to none.
    m_ui->cmbTopics->setCurrentIndex(-1);
    m_reloading = false;
}

// Moves the chooser silently and then runs the handler once by hand. Relying on the signal would
// not do: after reloadTopics the index is already -1, so choose(-1) would emit nothing and the old
// notes would stay on screen.
void ScratchPadWindowController::choose(int index)
{
    m_reloading = true;
    m_ui->cmbTopics->setCurrentIndex(index);
    m_reloading = false;
    comboBoxSelectionDidChange(index);
}

// The notes are emptied under the guard while m_selectedTopic still names the old pad; unguarded,
// textDidChange would save the empty text into that pad. The title is set last because it reads
// the cleared topic.
void ScratchPadWindowController::showNoTopic()
{
    m_reloading = true;
    m_ui->txtNotes->setPlainText(QString());
    m_reloading = false;
    m_ui->txtNotes->setReadOnly(true);
    m_selectedTopic.clear();
    m_ui->cmdPrint->setEnabled(false);
    if (window())
        window()->setWindowTitle(windowTitleForDocumentDisplayName());
}

void ScratchPadWindowController::comboBoxSelectionDidChange(int index)
{
    // Also covers -1, the chooser's value for no selection.
    if (!m_production || index < 0 || index >= m_production->scratchPads().size()) {
        showNoTopic();
        m_lastSelectedIndex = -1;
        return;
    }
    const std::shared_ptr<ScratchPad> pad = m_production->scratchPads().at(index);
    const QString topic = text(pad->topic());
    // Looks through the document's other open windows of this kind for one that already shows the
    // topic. Closed windows still in the list do not count.
    if (m_documentDelegate)
        for (WindowController* controller : m_documentDelegate->windowControllers()) {
            auto* other = qobject_cast<ScratchPadWindowController*>(controller);
            if (!other || other == this || other->isClosed() || other->selectedTopic() != topic)
                continue;
            // Shown elsewhere: that window comes forward and this chooser goes back.
            m_reloading = true;
            // Nothing of this window's state has changed yet, so only the chooser has to go back.
            // With topic 0 shown and topic 2 picked but open elsewhere, the chooser returns to 0
            // and the notes stay as they were.
            m_ui->cmbTopics->setCurrentIndex(m_lastSelectedIndex);
            m_reloading = false;
            other->showWindow();
            return;
        }
    m_selectedTopic = topic;
    // m_selectedTopic already names the new pad, so without the guard loading its notes would at
    // once save them again.
    m_reloading = true;
    m_ui->txtNotes->setPlainText(text(pad->notes()));
    m_reloading = false;
    // In a production that can't be written the notes can still be read and printed, just not
    // edited.
    m_ui->txtNotes->setReadOnly(!writable());
    m_ui->cmdPrint->setEnabled(true);
    window()->setWindowTitle(windowTitleForDocumentDisplayName());
    // Recorded only once the topic is really shown, since a refused choice falls back to this
    // index.
    m_lastSelectedIndex = index;
}

void ScratchPadWindowController::textDidChange()
{
    if (m_reloading || !writable())
        return;
    const std::shared_ptr<ScratchPad> pad = shownPad();
    if (!pad)
        return;
    const QString notes = m_ui->txtNotes->toPlainText();
    EditJournal journal;
    runEdit(m_production, journal, [&] {
        // The pad is handed to the journal before its notes change; further changes added to this
        // edit belong after this call too.
        journal.keep(pad);
        pad->setNotes(notes);
        pad->save();
    });
}

// Enters the entry mode. The chooser and the commands are switched off so that the shown topic
// can't change while a name is typed, and m_selectedTopic is kept so that cancelling returns to
// the same notes.
void ScratchPadWindowController::addTopic()
{
    if (!writable())
        return;
    for (QWidget* off : {static_cast<QWidget*>(m_ui->cmbTopics), static_cast<QWidget*>(m_ui->cmdAddTopic),
                         static_cast<QWidget*>(m_ui->cmdDeleteTopic), static_cast<QWidget*>(m_ui->cmdPrint)})
        off->setEnabled(false);
    m_ui->scrNotes->hide();
    for (QWidget* entry : {static_cast<QWidget*>(m_ui->lblNewTopic), static_cast<QWidget*>(m_ui->tfNewTopic),
                           static_cast<QWidget*>(m_ui->cmdSave), static_cast<QWidget*>(m_ui->cmdCancel)})
        entry->show();
    m_ui->tfNewTopic->setFocus();
}

void ScratchPadWindowController::saveNewTopic()
{
    if (!writable())
        return;
    const QString name = m_ui->tfNewTopic->text();
    // Case is ignored, so "props" is refused when "Props" exists. The entry row stays open after
    // the alert, with the typed name still in it to be corrected.
    for (const auto& pad : m_production->scratchPads())
        if (text(pad->topic()).compare(name, Qt::CaseInsensitive) == 0) {
            AlertWindowController::run(QStringLiteral("New Topic"),
                                       QStringLiteral("You already have that topic."), QStringLiteral("OK"));
            return;
        }
    auto pad = std::make_shared<ScratchPad>();
    pad->setTopic(name);
    pad->setNotes(QString());
    EditJournal journal;
    // The database comes first: if the insert fails, the list is untouched and the entry row stays
    // open with its text.
    if (!runEdit(m_production, journal, [&] { pad->insertIntoDatabase(m_production); }))
        return;
    m_production->scratchPads().append(pad);
    record::stableSort(m_production->scratchPads(), &ScratchPad::sortByTopic);
    reloadTopics();
    // Leaves the entry mode after the pad has joined the list, so that the chooser is enabled even
    // for the very first topic.
    cancelNewTopic();
    // After the sort the new pad may stand anywhere in the list, so its position is looked up by
    // its exact text.
    int index = -1;
    for (int i = 0; i < m_production->scratchPads().size(); ++i)
        if (text(m_production->scratchPads().at(i)->topic()) == name) {
            index = i;
            break;
        }
    choose(index);
}

// Ends the entry mode for both cancelling and saving. Print is enabled again only if a topic was
// shown before; after a save, choose then sets it for the new topic.
void ScratchPadWindowController::cancelNewTopic()
{
    m_ui->tfNewTopic->clear();
    m_ui->cmbTopics->setEnabled(m_production && !m_production->scratchPads().isEmpty());
    m_ui->cmdAddTopic->setEnabled(writable());
    m_ui->cmdDeleteTopic->setEnabled(writable());
    m_ui->cmdPrint->setEnabled(!m_selectedTopic.isEmpty());
    m_ui->scrNotes->show();
    for (QWidget* entry : {static_cast<QWidget*>(m_ui->lblNewTopic), static_cast<QWidget*>(m_ui->tfNewTopic),
                           static_cast<QWidget*>(m_ui->cmdSave), static_cast<QWidget*>(m_ui->cmdCancel)})
        entry->hide();
}

void ScratchPadWindowController::deleteTopic()
{
    const std::shared_ptr<ScratchPad> pad = shownPad();
    if (!pad || !writable())
        return;
    // Only a result of 1 goes on to delete; any other answer leaves the topic alone.
    if (AlertWindowController::run(
            QStringLiteral("Delete Topic"), QStringLiteral("Are you sure you want to delete this topic?"),
            LocalizedStrings::text("YES"), LocalizedStrings::text("NO"), QString(), 1) != 1)
        return;
    EditJournal journal;
    if (!runEdit(m_production, journal, [&] { pad->deleteFromDatabase(); }))
        return;
    // Reached only after the database deletion succeeded. The local shared pointer keeps the
    // record alive once the list has let go of it.
    m_production->scratchPads().removeOne(pad);
    m_selectedTopic.clear();
    reloadTopics();
    // The old index belongs to the list as it was before the removal, so it can't serve as the
    // place to fall back to.
    m_lastSelectedIndex = -1;
    // Moves on to the first remaining topic, or to the empty state when the deleted one was the
    // last.
    choose(m_production->scratchPads().isEmpty() ? -1 : 0);
    m_ui->cmbTopics->setEnabled(!m_production->scratchPads().isEmpty());
}

void ScratchPadWindowController::printNotes()
{
    const std::shared_ptr<ScratchPad> pad = shownPad();
    // A pad that was found also proves that m_production is set, which the dereference below
    // relies on.
    if (!pad)
        return;
    const PrintInfo& info = sharedPrintInfoFor(*m_production, 20, 30, 35, 35);
    ReportScratchPadNotes view(m_production, pad, info);
    ReportPrintDialog::printWithDialog(view, sharedPrinter(), window());
    showWindow();
}
