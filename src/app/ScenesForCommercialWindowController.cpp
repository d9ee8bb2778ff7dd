/*
 * Asks for a number of scenes and a starting number and passes both to the document. The
 * constructor restricts the fields to digits, connects the button and has windowDidLoad fill in
 * the captions and first values. proceed checks the fields, ends the modal run and then calls the
 * document, while closing the window rejects and adds nothing.
 */
#include "app/ScenesForCommercialWindowController.h"

#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Production.h"
#include "ui/AlertWindowController.h"
#include "ui/CommandGuard.h"
#include "ui_ScenesForCommercialWindowController.h"

#include <QCloseEvent>
#include <QRegularExpressionValidator>

ScenesForCommercialWindowController::ScenesForCommercialWindowController(const QString& windowNibName,
                                                                         Document* delegate,
                                                                         Production* production,
                                                                         QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ScenesForCommercialWindowController>()),
      m_documentDelegate(delegate), m_production(production)
{
    m_ui->setupUi(this);
    setObjectName(windowNibName);
    // The pattern also accepts empty text, here and in the starting number, so proceed has to deal
    // with an empty field itself.
    m_ui->tfNumberOfScenes->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this));
    m_ui->tfStartingNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), this));
    connect(m_ui->cmdProceed, &QPushButton::clicked, this, [this] { runGuarded([this] { proceed(); }); });
    windowDidLoad();
}

ScenesForCommercialWindowController::~ScenesForCommercialWindowController() = default;

QLineEdit* ScenesForCommercialWindowController::tfNumberOfScenes() const
{
    return m_ui->tfNumberOfScenes;
}

QLineEdit* ScenesForCommercialWindowController::tfStartingNumber() const
{
    return m_ui->tfStartingNumber;
}

QPushButton* ScenesForCommercialWindowController::cmdProceed() const
{
    return m_ui->cmdProceed;
}

void ScenesForCommercialWindowController::windowDidLoad()
{
    setWindowTitle(LocalizedStrings::text("SCENESFORCOMMERCIAL"));
    m_ui->lblNumberOfScenes->setText(LocalizedStrings::text("NUMBEROFSCENES"));
    m_ui->lblStartingNumber->setText(LocalizedStrings::text("STARTINGSCENENUMBER"));
    m_ui->cmdProceed->setText(LocalizedStrings::text("PROCEED"));
    // Without a production the highest number counts as 0 and the field starts at 101; a highest
    // number of 112 gives 113.
    const qint64 highest = m_production ? m_production->highestSceneNumber() : 0;
    m_ui->tfStartingNumber->setText(QString::number(highest == 0 ? 101 : highest + 1));
    m_ui->tfNumberOfScenes->setText(QStringLiteral("10"));
}

void ScenesForCommercialWindowController::proceed()
{
    const QString title = LocalizedStrings::text("MESSAGE108TITLE");
    // Empty text converts to 0 as well, so the one test below refuses an empty count along with
    // "0" and "000".
    const qint64 count = m_ui->tfNumberOfScenes->text().toLongLong();
    if (count == 0) {
        AlertWindowController::notice(title, LocalizedStrings::text("MESSAGE108"));
        return;
    }
    // Emptiness is tested here, not the value, so 0 is accepted as a starting number.
    if (m_ui->tfStartingNumber->text().isEmpty()) {
        AlertWindowController::notice(title, LocalizedStrings::text("MESSAGE109"));
        return;
    }
    const qint64 start = m_ui->tfStartingNumber->text().toLongLong();
    // The run ends before the scenes are added, so a failure to add them closes the window too.
    accept();
    // The pointer turns null if the document is destroyed, and then no scenes are added.
    if (m_documentDelegate)
        m_documentDelegate->proceedAddingScenesForCommercial(count, start);
}

void ScenesForCommercialWindowController::closeEvent(QCloseEvent* event)
{
    // Taking the focus away from the field being typed into ends its edit before the dialog goes.
    setFocus(Qt::OtherFocusReason);
    event->accept();
    reject();
}
