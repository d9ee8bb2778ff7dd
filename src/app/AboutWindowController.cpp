/*
 * Fills the About window from the form, the application version and the stored account status.
 */
#include "app/AboutWindowController.h"

#include "app/AccountWindowSupport.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/UserDefaults.h"
#include "ui_AboutWindowController.h"

#include <QCoreApplication>

AboutWindowController::AboutWindowController(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::AboutWindowController>())
{
    m_ui->setupUi(this);
    // Must come before windowDidLoad: it replaces label texts by looking them up as keys, and
    // would otherwise treat the version and status as such keys.
    accountwindows::localizeTexts(this);
    setWindowTitle(LocalizedStrings::text(windowTitle()));
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    windowDidLoad();
}

// Defined here, where the Ui class is complete, as unique_ptr needs that to delete it.
AboutWindowController::~AboutWindowController() = default;

QLabel* AboutWindowController::lblVersion() const
{
    return m_ui->lblVersion;
}

QLabel* AboutWindowController::lblStatus() const
{
    return m_ui->lblStatus;
}

void AboutWindowController::windowDidLoad()
{
    m_ui->lblVersion->setText(QCoreApplication::applicationVersion());
    m_ui->lblStatus->setText(UserDefaults::string(QStringLiteral("vrkCorvinaUserStatus")));
}
