/*
 * Asks for the starting page and password of a PDF and turns the answer into a dialog result code.
 * The page number itself is that code, so 0 is kept for a cancelled sheet and proceed() may end
 * the dialog only with a positive number. runSheet() shows the sheet and reads the code back; the
 * caller can take the password from its field afterwards.
 */
#include "revisions/PDFImportWindowController.h"

#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/ModalDialog.h"
#include "store/Utilities.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui_PDFImportWindowController.h"

#include <limits>

PDFImportWindowController::PDFImportWindowController(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::PDFImportWindowController>())
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    // With a parent only that window is blocked; without one there is no window to attach to, so
    // the whole application is.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowTitle(LocalizedStrings::text("Import PDF"));
    m_ui->lblInstructions->setText(
        LocalizedStrings::text("Choose the page to start reading the script from, and the password of a "
                               "locked PDF."));
    m_ui->lblPage->setText(LocalizedStrings::text("Starting page:"));
    m_ui->lblPassword->setText(LocalizedStrings::text("Password:"));
    m_ui->cmdProceed->setText(LocalizedStrings::text("PROCEED"));
    m_ui->cmdCancel->setText(LocalizedStrings::text("Cancel"));
    m_ui->tfPage->setText(QStringLiteral("1"));
    m_ui->tfPassword->clear();
    m_ui->tfPassword->setEchoMode(QLineEdit::Password);
    connect(m_ui->cmdProceed, &QPushButton::clicked, this, [this] { runGuarded([this] { proceed(); }); });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

PDFImportWindowController::~PDFImportWindowController() = default;

QLineEdit* PDFImportWindowController::tfPage() const
{
    return m_ui->tfPage;
}

QLineEdit* PDFImportWindowController::tfPassword() const
{
    return m_ui->tfPassword;
}

QPushButton* PDFImportWindowController::cmdProceed() const
{
    return m_ui->cmdProceed;
}

QPushButton* PDFImportWindowController::cmdCancel() const
{
    return m_ui->cmdCancel;
}

void PDFImportWindowController::proceed()
{
    // A page past what a result code holds is no page of a script.
    const qint64 page =
        std::min<qint64>(Utilities::integerValue(m_ui->tfPage->text()), std::numeric_limits<int>::max());
    // The field shows the number that will be used: 3000000000 has become 2147483647 by now.
    m_ui->tfPage->setText(QString::number(page));
    if (page > 0) {
        // The clamp above keeps this narrowing to int from changing the value.
        done(int(page));
        return;
    }
    AlertWindowController::run(LocalizedStrings::text("PDF Page"),
                               LocalizedStrings::text("The starting page number must be greater than 0."),
                               LocalizedStrings::text("OK"));
}

void PDFImportWindowController::cancel()
{
    done(0);
}

void PDFImportWindowController::reject()
{
    cancel();
}

qint64 PDFImportWindowController::runSheet()
{
    const int code = ModalDialog::run(this);
    // A code below 0 is no page either, so it counts as cancelled.
    return code > 0 ? code : 0;
}
