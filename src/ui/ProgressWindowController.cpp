#include "ui/ProgressWindowController.h"

#include "platform/widgets/OnScreen.h"
#include "ui_ProgressWindowController.h"

ProgressWindowController::ProgressWindowController(QWidget* parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::ProgressWindowController>())
{
    m_ui->setupUi(this);
}

ProgressWindowController::~ProgressWindowController() = default;

QLabel* ProgressWindowController::lblProgress() const
{
    return m_ui->lblProgress;
}

QProgressBar* ProgressWindowController::pgiProgress() const
{
    return m_ui->pgiProgress;
}

void ProgressWindowController::begin(const QString& title, int steps)
{
    setWindowTitle(title);
    m_ui->pgiProgress->setRange(0, steps);
    m_ui->pgiProgress->setValue(0);
    m_ui->lblProgress->setText(QString());
    OnScreen::showBeforeWork(this);
}

void ProgressWindowController::step(const QString& message)
{
    // The bar repaints itself at once whenever the new value changes its look; the label is then
    // painted here. Each is drawn once a step: a repaint of the whole window would draw the bar a
    // second time, which on a long job costs as much as a good part of its pages.
    m_ui->pgiProgress->setValue(m_ui->pgiProgress->value() + 1);
    m_ui->lblProgress->setText(message);
    m_ui->lblProgress->repaint();
}
