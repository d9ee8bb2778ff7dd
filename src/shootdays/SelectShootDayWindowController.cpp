/*
 * Lists the production's shoot days and hands back the key of the one picked. Each row carries its
 * day's key as item data, so the answer does not depend on the row's position or text. The Select
 * button and a double click both end in selectShootDay(), which stores the key before it closes
 * the dialog with 1; cancel() clears it and closes with 0.
 */
#include "shootdays/SelectShootDayWindowController.h"

#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "ui_SelectShootDayWindowController.h"

#include <QListWidget>
#include <QPushButton>

SelectShootDayWindowController::SelectShootDayWindowController(Production* production, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SelectShootDayWindowController>()), m_production(production)
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    if (m_production) {
        auto& days = m_production->shootDays();
        // The list is held by reference, so this reorders the production's own days and not a
        // copy.
        record::stableSort(days, &ShootDay::sortByShootDay);
        for (const auto& day : std::as_const(days)) {
            // Without pick lists the unit part stays empty, and a day titled "Day 3" reads "Day 3
            // - ".
            const QString unit = m_production->pickLists()
                                     ? m_production->pickLists()->unitDescriptionForID(day->unitID())
                                     : QString();
            auto* item =
                new QListWidgetItem(QStringLiteral("%1 - %2").arg(day->title().value_or(QString()), unit));
            item->setData(Qt::UserRole, day->shootDayID());
            m_ui->lstShootDays->addItem(item);
        }
    }
    // Nothing is selected at first, so the button waits for the selection signal connected below.
    m_ui->cmdSelect->setEnabled(false);
    m_ui->cmdSelect->setDefault(true);
    connect(m_ui->lstShootDays, &QListWidget::itemSelectionChanged, this,
            [this] { m_ui->cmdSelect->setEnabled(!m_ui->lstShootDays->selectedItems().isEmpty()); });
    connect(m_ui->lstShootDays, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Making the clicked item current also selects it, and selectShootDay() reads the
        // selection, not the clicked item.
        m_ui->lstShootDays->setCurrentItem(item);
        selectShootDay();
    });
    connect(m_ui->cmdSelect, &QPushButton::clicked, this, [this] { selectShootDay(); });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

SelectShootDayWindowController::~SelectShootDayWindowController() = default;

QListWidget* SelectShootDayWindowController::lstShootDays() const
{
    return m_ui->lstShootDays;
}

QPushButton* SelectShootDayWindowController::cmdSelect() const
{
    return m_ui->cmdSelect;
}

QPushButton* SelectShootDayWindowController::cmdCancel() const
{
    return m_ui->cmdCancel;
}

void SelectShootDayWindowController::selectShootDay()
{
    const QList<QListWidgetItem*> selected = m_ui->lstShootDays->selectedItems();
    // With no row selected the dialog stays open and the stored key is untouched.
    if (selected.isEmpty())
        return;
    // The key is set before done(), so it is ready when the modal run returns.
    m_selectedShootDayID = selected.constFirst()->data(Qt::UserRole).toLongLong();
    done(1);
}

void SelectShootDayWindowController::cancel()
{
    m_selectedShootDayID = 0;
    done(0);
}
