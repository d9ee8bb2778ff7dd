#include "ui/AlertWindowController.h"

#include "platform/core/LocalizedStrings.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "ui_AlertWindowController.h"

#include <QApplication>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace
{

AlertWindowController::Responder& responder()
{
    static AlertWindowController::Responder installed;
    return installed;
}

QList<AlertRequest>& recorded()
{
    static QList<AlertRequest> list;
    return list;
}

} // namespace

AlertWindowController::AlertWindowController(const QString& windowNibName, const QString& title,
                                             const QString& message, const QString& button1Caption,
                                             const QString& button2Caption, const QString& button3Caption,
                                             int defaultButton, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::AlertWindowController>())
{
    Q_UNUSED(windowNibName);
    m_ui->setupUi(this);

    // The frame is the window's outer position and its size. An alert over a window opens
    // centred on it instead (see runModal); one without a window opens where the last was left,
    // when that place is on a screen.
    const QRect frame = UserDefaults::value(QString::fromLatin1(FrameKey)).toRect();
    if (frame.isValid()) {
        resize(frame.size());
        const QScreen* screen = QGuiApplication::screenAt(frame.center());
        if (!parent && screen && screen->availableGeometry().contains(frame.adjusted(1, 1, -1, -1)))
            move(frame.topLeft());
    }
    if (parent)
        setWindowModality(Qt::WindowModal);

    m_request = {title.isEmpty() ? LocalizedStrings::text("QUESTION") + QStringLiteral("?") : title,
                 message,
                 button1Caption,
                 button2Caption,
                 button3Caption,
                 defaultButton};
    setWindowTitle(m_request.title);
    m_ui->lblMessage->setText(message);

    m_ui->cmdButton1->setText(button1Caption);
    m_ui->cmdButton2->setText(button2Caption);
    m_ui->cmdButton2->setVisible(!button2Caption.isEmpty());
    m_ui->cmdButton3->setText(button3Caption);
    m_ui->cmdButton3->setVisible(!button3Caption.isEmpty());

    QPushButton* const buttons[] = {m_ui->cmdButton1, m_ui->cmdButton2, m_ui->cmdButton3};
    // The buttons read in their numbers' order from left to right, except that a question's No
    // always stands before its Yes, whichever number each has: every question reads "No | Yes".
    QList<QPushButton*> order(std::begin(buttons), std::end(buttons));
    const auto captioned = [&order](const char* key, const char* plain) {
        for (qsizetype i = 0; i < order.size(); ++i) {
            const QString caption = order.at(i)->text();
            if (!caption.isEmpty() &&
                (caption.compare(LocalizedStrings::text(key), Qt::CaseInsensitive) == 0 ||
                 caption.compare(QLatin1String(plain), Qt::CaseInsensitive) == 0))
                return i;
        }
        return qsizetype(-1);
    };
    const qsizetype no = captioned("NO", "No");
    const qsizetype yes = captioned("YES", "Yes");
    if (no >= 0 && yes >= 0 && yes < no)
        order.swapItemsAt(no, yes);
    for (QPushButton* button : std::as_const(order)) {
        m_ui->layoutButtons->removeWidget(button);
        m_ui->layoutButtons->addWidget(button);
    }
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        button->setDefault(false);
        connect(button, &QPushButton::clicked, this, &AlertWindowController::alertPanelButtonClicked);
    }
    // A default button whose caption is empty would be hidden: then there is none.
    if (defaultButton >= 1 && defaultButton <= 3 && !buttons[defaultButton - 1]->text().isEmpty())
        buttons[defaultButton - 1]->setDefault(true);
    fitMessage(parent ? parent->screen() : QGuiApplication::primaryScreen());
}

void AlertWindowController::fitMessage(const QScreen* screen)
{
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QLabel* label = m_ui->lblMessage;
    QScrollArea* area = m_ui->scrMessage;
    // As wide as its longest line, within 380 points and half the screen; as tall as the text,
    // up to what leaves room on the screen for the title bar, the buttons and the margins. A
    // longer message scrolls.
    const QFontMetrics metrics(label->font());
    int longest = 0;
    for (const QString& line : m_request.message.split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    const int widest = std::max(380, std::min(640, available.width() / 2));
    const int width = std::clamp(longest + 8, 380, widest);
    const int height = std::max(40, label->heightForWidth(width));
    const int tallest = std::max(80, available.height() - 200);
    const bool scrolls = height > tallest;
    const int bar = scrolls ? area->verticalScrollBar()->sizeHint().width() : 0;
    area->setMinimumSize(width + bar, std::min(height, tallest));
    area->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    // The frame kept from an earlier alert never cuts this one's message or runs off the screen.
    const QSize kept = size();
    const QSize least = minimumSizeHint();
    resize(std::min(std::max(kept.width(), least.width()), available.width()),
           std::min(std::max(kept.height(), least.height()), available.height()));
}

AlertWindowController::~AlertWindowController()
{
    UserDefaults::setValue(QString::fromLatin1(FrameKey), QRect(pos(), size()));
}

QLabel* AlertWindowController::lblMessage() const
{
    return m_ui->lblMessage;
}

QScrollArea* AlertWindowController::scrMessage() const
{
    return m_ui->scrMessage;
}

QPushButton* AlertWindowController::cmdButton1() const
{
    return m_ui->cmdButton1;
}

QPushButton* AlertWindowController::cmdButton2() const
{
    return m_ui->cmdButton2;
}

QPushButton* AlertWindowController::cmdButton3() const
{
    return m_ui->cmdButton3;
}

QPushButton* AlertWindowController::defaultPushButton() const
{
    for (QPushButton* button : {m_ui->cmdButton1, m_ui->cmdButton2, m_ui->cmdButton3})
        if (button->isDefault())
            return button;
    return nullptr;
}

void AlertWindowController::setOverWindow(QWidget* window)
{
    m_over = window ? window->window() : nullptr;
    if (m_over)
        fitMessage(m_over->screen());
}

void AlertWindowController::placeOverParent()
{
    const QWidget* over = m_over ? m_over.data() : (parentWidget() ? parentWidget()->window() : nullptr);
    if (!over) {
        // Where the last alert was left, moved back inside the screen when this one is taller.
        if (const QScreen* here = screen()) {
            const QRect available = here->availableGeometry();
            QRect placed = frameGeometry();
            placed.moveLeft(
                std::max(available.left(), std::min(placed.left(), available.right() - placed.width())));
            placed.moveTop(
                std::max(available.top(), std::min(placed.top(), available.bottom() - placed.height())));
            move(placed.topLeft());
        }
        return;
    }
    // Centred on the window, in its own coordinates whatever the scale factor, and kept on the
    // window's screen.
    QRect placed(QPoint(), frameGeometry().size());
    placed.moveCenter(over->frameGeometry().center());
    if (const QScreen* screen = over->screen()) {
        const QRect available = screen->availableGeometry();
        placed.moveLeft(qBound(available.left(), placed.left(),
                               qMax(available.left(), available.right() - placed.width())));
        placed.moveTop(qBound(available.top(), placed.top(),
                              qMax(available.top(), available.bottom() - placed.height())));
    }
    move(placed.topLeft());
}

int AlertWindowController::runModal()
{
    recorded().append(m_request);
    qCInfo(lcCorvina).noquote() << "alert:" << m_request.title;
    if (responder())
        return responder()(m_request);
    return exec();
}

void AlertWindowController::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Placed once its layout has its size.
    placeOverParent();
}

void AlertWindowController::alertPanelButtonClicked()
{
    const auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    done(button->property("tag").toInt());
}

bool AlertWindowController::isNotice() const
{
    return m_request.button2Caption.isEmpty() && m_request.button3Caption.isEmpty();
}

int AlertWindowController::cancelButton() const
{
    if (isNotice())
        return 1;
    const QStringList cancels = {LocalizedStrings::text("NO"), LocalizedStrings::text("QUIT"),
                                 QStringLiteral("No"), QStringLiteral("Cancel")};
    const QString captions[] = {m_request.button1Caption, m_request.button2Caption, m_request.button3Caption};
    for (int button = 0; button < 3; ++button)
        if (!captions[button].isEmpty() && cancels.contains(captions[button], Qt::CaseInsensitive))
            return button + 1;
    return 0;
}

void AlertWindowController::reject()
{
    // Escape and the window's close button answer the alert's No (or Quit, or Cancel); a notice
    // is acknowledged. An alert without such a button waits for one of its buttons.
    if (const int button = cancelButton())
        done(button);
}

int AlertWindowController::run(const QString& title, const QString& message, const QString& button1Caption,
                               const QString& button2Caption, const QString& button3Caption,
                               int defaultButton)
{
    // The alert opens over the window the user is working in. It is not that window's child: a
    // window that closes while the alert is up (a quit) does not take the alert with it.
    QWidget* over = QApplication::activeModalWidget();
    if (!over)
        over = QApplication::activeWindow();
    AlertWindowController alert(QStringLiteral("AlertWindowController"), title, message, button1Caption,
                                button2Caption, button3Caption, defaultButton);
    alert.setOverWindow(over);
    const int answer = alert.runModal();
    alert.close();
    return answer;
}

void AlertWindowController::notice(const QString& title, const QString& message)
{
    run(title, message, LocalizedStrings::text("OK"));
}

bool AlertWindowController::question(const QString& title, const QString& message)
{
    return run(title, message, LocalizedStrings::text("NO"), LocalizedStrings::text("YES")) == 2;
}

void AlertWindowController::setResponder(Responder installed)
{
    responder() = std::move(installed);
}

const QList<AlertRequest>& AlertWindowController::requests()
{
    return recorded();
}

void AlertWindowController::clearRequests()
{
    recorded().clear();
}
