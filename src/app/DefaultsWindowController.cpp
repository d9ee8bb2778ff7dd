/*
 * Lets the user pick default values for eight settings from combo boxes and stores the key behind
 * each chosen description. Each public constructor settles which pick lists to edit before
 * windowDidLoad() pairs every box with its setting, keys and descriptions in m_choices.
 * setComboBoxes() then turns stored keys into selections, and windowWillClose() turns the shown
 * texts back into keys. Closing by any route passes through done(), which writes once; there is no
 * way to leave without saving while the pick lists are writable.
 */
#include "app/DefaultsWindowController.h"

#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"
#include "Shared_Classes/Picklist_Classes/ParticipantType.h"
#include "Shared_Classes/Picklist_Classes/ShutterAngleType.h"
#include "Shared_Classes/Picklist_Classes/TakeType.h"
#include "app/AppController.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Utilities.h"
#include "ui/CommandGuard.h"
#include "ui_DefaultsWindowController.h"

#include <QCloseEvent>
#include <QComboBox>

namespace
{

// Fills two lists in step, so the key at an index belongs to the description at the same index. A
// missing description becomes an empty text and is not skipped, which would shift the later pairs.
template <class Item>
void listOf(const QList<std::shared_ptr<Item>>& items, qint64 (Item::*key)() const, QList<qint64>& keys,
            QStringList& descriptions)
{
    for (const auto& item : items) {
        keys.append(((*item).*key)());
        descriptions.append(item->description().value_or(QString()));
    }
}

} // namespace

DefaultsWindowController::DefaultsWindowController(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DefaultsWindowController>())
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    connect(m_ui->cmdDone, &QPushButton::clicked, this, &QDialog::accept);
}

DefaultsWindowController::DefaultsWindowController(AppController* appController, QWidget* parent)
    : DefaultsWindowController(parent)
{
    m_appController = appController;
    if (appController)
        m_ownPickLists = appController->openMasterForChange(LocalizedStrings::text("MASTERPREFERENCES"));
    // Null when no master could be opened; the boxes then stay empty and disabled, and closing
    // writes nothing.
    m_pickLists = m_ownPickLists.get();
    windowDidLoad("MASTERPREFERENCES", false);
}

DefaultsWindowController::DefaultsWindowController(Document* documentDelegate, QWidget* parent)
    : DefaultsWindowController(parent)
{
    m_documentDelegate = documentDelegate;
    Production* production = documentDelegate ? documentDelegate->currentProduction() : nullptr;
    m_pickLists = production ? production->pickLists() : nullptr;
    windowDidLoad("PRODUCTIONPREFERENCES", true);
}

DefaultsWindowController::~DefaultsWindowController()
{
    // Only the lists this dialog opened itself are emptied, not those borrowed from a production.
    if (m_ownPickLists)
        m_ownPickLists->removeAllObjects();
}

// The order has to match comboBoxes(), since windowDidLoad() pairs the two by index.
QStringList DefaultsWindowController::settingKeys()
{
    return {QStringLiteral("REGULARTAKETYPE"),  QStringLiteral("PICKUPTAKETYPE"),
            QStringLiteral("SHUTTERANGLETYPE"), QStringLiteral("SCRIPTSUPERVISORTYPE"),
            QStringLiteral("PRODUCERTYPE"),     QStringLiteral("DIRECTORTYPE"),
            QStringLiteral("EDITORTYPE"),       QStringLiteral("DPTYPE")};
}

QList<QComboBox*> DefaultsWindowController::comboBoxes() const
{
    return {m_ui->cmbDefaultTakeType,
            m_ui->cmbPickupTakeType,
            m_ui->cmbDefaultShutterAngle,
            m_ui->cmbScriptSupervisor,
            m_ui->cmbProducer,
            m_ui->cmbDirector,
            m_ui->cmbEditor,
            m_ui->cmbDP};
}

QPushButton* DefaultsWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}

void DefaultsWindowController::windowDidLoad(const char* titleKey, bool readOnlyTitle)
{
    m_writable = m_pickLists && m_pickLists->isWritable();
    setWindowTitle(LocalizedStrings::text(titleKey) + (readOnlyTitle && m_pickLists && !m_writable
                                                           ? QString::fromLatin1(Document::ReadOnlyMarker)
                                                           : QString()));
    const QList<QComboBox*> boxes = comboBoxes();
    const QStringList keys = settingKeys();
    // The index also picks the source: 0 and 1 take the take types, 2 the shutter angles, and 3 to
    // 7 the participant types. Index 4, for example, joins PRODUCERTYPE, cmbProducer and the
    // participant types. Reordering the lists means changing these tests too.
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        Choice choice{boxes.at(i), keys.at(i), {}, {}};
        if (m_pickLists) {
            if (i < 2)
                listOf(m_pickLists->takeTypes(), &TakeType::takeTypeID, choice.keys, choice.descriptions);
            else if (i == 2)
                listOf(m_pickLists->shutterAngleTypes(), &ShutterAngleType::shutterAngleTypeID, choice.keys,
                       choice.descriptions);
            else
                listOf(m_pickLists->participantTypes(), &ParticipantType::participantTypeID, choice.keys,
                       choice.descriptions);
        }
        QComboBox* box = choice.box;
        box->addItems(choice.descriptions);
        // Typed text is not added as an item, so the items stay in step with choice.keys.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setEnabled(m_writable);
        m_choices.append(choice);
    }
    setComboBoxes();
}

void DefaultsWindowController::setComboBoxes()
{
    for (const Choice& choice : std::as_const(m_choices)) {
        const qint64 value =
            m_pickLists ? Utilities::integerValue(m_pickLists->valueForSetting(choice.setting)) : 0;
        // A value of 0 or less means no choice, and a key no longer in the list is treated alike.
        // With keys 4, 7 and 9, a stored 7 selects index 1, while 5 gives -1 and an empty box.
        const qsizetype at = value > 0 ? choice.keys.indexOf(value) : -1;
        choice.box->setCurrentIndex(int(at));
        if (at < 0)
            choice.box->setEditText(QString());
    }
}

void DefaultsWindowController::windowWillClose()
{
    if (!m_writable)
        return;
    for (const Choice& choice : std::as_const(m_choices)) {
        const QString text = choice.box->currentText();
        qint64 key = 0;
        // The text decides, not the index, so a typed "director" finds "Director". The first of
        // several equal descriptions wins, and a text without a match leaves key at 0, which
        // setComboBoxes() later shows as an empty box.
        for (qsizetype i = 0; i < choice.descriptions.size(); ++i)
            if (QString::compare(choice.descriptions.at(i), text, Qt::CaseInsensitive) == 0) {
                key = choice.keys.at(i);
                break;
            }
        // A setting the pick lists do not hold is passed over; none is created here.
        if (const auto setting = m_pickLists->defaultSettingForSetting(choice.setting)) {
            setting->setValue(QString::number(key));
            setting->save();
        }
    }
}

void DefaultsWindowController::done(int result)
{
    if (!m_closed) {
        // Set before the write, so a repeated done() does not save a second time.
        m_closed = true;
        runGuarded([this] { windowWillClose(); });
    }
    QDialog::done(result);
}

void DefaultsWindowController::closeEvent(QCloseEvent* event)
{
    event->accept();
    reject();
}
