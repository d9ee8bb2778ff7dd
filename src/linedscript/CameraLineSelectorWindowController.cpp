/*
 * Presents the mark choices for one clicked script part and ends with the chosen code, leaving the
 * link point to be read from the dialog. Controls are tied together by naming: a button takes part
 * through its "code" property, and the controls of a choice are found by prefix plus name. The
 * constructor wires the coded buttons, then switches choices on and off by shot status, part type
 * and copy state, in that order, so a later call decides over an earlier one. Presses in the text
 * view reach placeHere, which keeps the link point; (0, 0) stands for none.
 */
#include "linedscript/CameraLineSelectorWindowController.h"

#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "linedscript/CameraLineScriptTextView.h"
#include "linedscript/CameraLineViewController.h"
#include "platform/print/ReportFonts.h"
#include "reports/scriptpages/MarkGlyphs.h"
#include "store/Production.h"
#include "ui_CameraLineSelectorWindowController.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <cmath>

namespace
{

QString textOf(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

// The glyph of a choice, drawn small for its image view and image button.
QPixmap choiceImage(int code)
{
    using namespace markglyphs;
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    Glyphs glyphs;
    switch (code) {
    case Line:
        glyphs = line(2, 22);
        break;
    case Squiggle:
        glyphs = squiggle(2, 22);
        break;
    case LineSquiggle:
        glyphs = lineSquiggle(2, 22);
        break;
    case EndLine:
        glyphs = endLine(12);
        break;
    case XAxis:
        glyphs = xAxis(14, 0);
        break;
    case TakeStart:
        glyphs = takeStart(14, 0);
        break;
    case TakeEnd:
        glyphs = takeEnd(14, 0);
        break;
    case DontUseStart:
        glyphs = dontUse(12, 22, 0);
        break;
    case DontUseEnd:
        glyphs = dontUse(2, 12, 0);
        break;
    case EyeLineLeft:
        glyphs = eyeLineLeft(12, 0);
        break;
    case EyeLineRight:
        glyphs = eyeLineRight(12, 0);
        break;
    case WildTrack:
        glyphs = wildTrack(2, 22);
        break;
    // A code without a case here, such as 101 (Copy), gives a transparent image of the same size.
    default:
        return pixmap;
    }
    // Only the glyph's shapes go on the small image, so its texts are dropped before painting.
    glyphs.texts.clear();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moves the glyph's x origin to pixel 7 of 24, so strokes up to 7 pixels left of the origin
    // still show.
    painter.translate(7, 0);
    paint(painter, glyphs);
    return pixmap;
}

} // namespace

CameraLineScriptTextView::CameraLineScriptTextView(QWidget* parent) : QPlainTextEdit(parent) {}

void CameraLineScriptTextView::mousePressEvent(QMouseEvent* event)
{
    QPlainTextEdit::mousePressEvent(event);
    // Until setMyParent has been called, a press only works on the text's selection.
    if (!m_parent)
        return;
    // The press in the text's own coordinates: the viewport's point, scrolled.
    const QPointF at =
        event->position() + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_parent->placeHere(at);
}

CameraLineSelectorWindowController::CameraLineSelectorWindowController(Production* production,
                                                                       CameraLineViewController* column,
                                                                       std::shared_ptr<ScriptPart> part,
                                                                       int status, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CameraLineSelectorWindowController>()),
      m_production(production), m_column(column), m_part(std::move(part))
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("CameraLineSelectorWindowController"));
    m_ui->tvScriptPart->setMyParent(this);
    // Buttons without a "code" property are skipped here; they must not end the dialog. The Clear
    // Point button gets its own connection below.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (!button->property("code").isValid())
            continue;
        connect(button, &QAbstractButton::clicked, this,
                &CameraLineSelectorWindowController::cameraLineSelected);
        const QPixmap image = choiceImage(button->property("code").toInt());
        if (button->objectName().startsWith(QLatin1String("cmdImg"))) {
            button->setIcon(image);
            button->setIconSize(image.size());
            // Dropping the six letters of "cmdImg" leaves the choice's name: "cmdImgXAxis" gives
            // "XAxis", whose image view is "imgXAxis".
            if (auto* view = findChild<QLabel*>(QLatin1String("img") + button->objectName().mid(6)))
                view->setPixmap(image);
        }
    }
    connect(m_ui->cmdClearPoint, &QAbstractButton::clicked, this,
            &CameraLineSelectorWindowController::clearPoint);

    // Above 100 means a wild track: the camera and eye line choices go off, and WildTrackStart is
    // shown where a regular shot shows Dirty.
    if (status == 1 || status == 2 || status == 101 || status == 102) {
        const bool wild = status > 100;
        enableChoice("TakeStarts", true);
        enableChoice("TakeEnds", true);
        for (const char* name : {"OnCamera", "OffCamera", "EyeLineLeft", "EyeLineRight", "XAxis"})
            enableChoice(name, !wild);
        showChoice("Dirty", !wild);
        showChoice("WildTrackStart", wild);
    }

    if (m_part) {
        ReportFonts::ensureLoaded();
        QFont courier = ReportFonts::courier(12);
        // The pixel size replaces the point size given above, so the text's size does not vary
        // with the screen's resolution.
        courier.setPixelSize(12);
        m_ui->tvScriptPart->setFont(courier);
        const qint64 type = m_part->partType();
        const bool dialogue = ScriptPart::isSpeech(type);
        const int width = dialogue ? int(m_production->widthForElement(QStringLiteral("Dialogue"))) + 32
                                   : int(m_production->widthForElement(QStringLiteral("Action"))) + 40;
        m_ui->svScriptPart->setGeometry(dialogue ? 118 : 28, m_ui->svScriptPart->y(), width, 140);
        m_ui->tvScriptPart->resize(width, 140);
        // A speech is shown as on the page, with the character's name on a line of its own,
        // indented by 11 blanks, above the words.
        m_ui->tvScriptPart->setPlainText(dialogue ? QString(11, u' ') + textOf(m_part->character()) + u'\n' +
                                                        textOf(m_part->scriptText())
                                                  : textOf(m_part->scriptText()));
        // Eye lines depend on the part as well as the shot, so this must come after the status
        // block: an action part turns them off even on a regular shot.
        enableChoice("EyeLineLeft", dialogue);
        enableChoice("EyeLineRight", dialogue);
    }

    for (const char* name : {"Copy", "Paste"})
        enableChoice(name, false);
    // Copy and Paste are never offered together: a line with marks can be copied, and only a line
    // without marks can take a paste, provided some line's id was kept by an earlier copy.
    const auto& line = m_column ? m_column->cameraLine() : nullptr;
    if (line && !line->cameraLineParts().isEmpty())
        enableChoice("Copy", true);
    else if (m_production->cameraLineIDToCopy() >= 1)
        enableChoice("Paste", true);
}

CameraLineSelectorWindowController::~CameraLineSelectorWindowController() = default;

CameraLineScriptTextView* CameraLineSelectorWindowController::scriptTextView() const
{
    return m_ui->tvScriptPart;
}

QLabel* CameraLineSelectorWindowController::marker() const
{
    return m_ui->tfHere;
}

void CameraLineSelectorWindowController::enableChoice(const char* name, bool enabled)
{
    const QString choice = QString::fromLatin1(name);
    // "Copy" stands for imgCopy, cmdCopy and cmdImgCopy; a control the form does not have is
    // passed over.
    for (const QString& prefix : {QStringLiteral("img"), QStringLiteral("cmd"), QStringLiteral("cmdImg")})
        if (QWidget* control = findChild<QWidget*>(prefix + choice))
            control->setEnabled(enabled);
}

void CameraLineSelectorWindowController::showChoice(const char* name, bool shown)
{
    const QString choice = QString::fromLatin1(name);
    for (const QString& prefix : {QStringLiteral("img"), QStringLiteral("cmd"), QStringLiteral("cmdImg")})
        if (QWidget* control = findChild<QWidget*>(prefix + choice))
            control->setVisible(shown);
}

void CameraLineSelectorWindowController::placeHere(QPointF point)
{
    m_ui->tfHere->setText(QStringLiteral("*"));
    m_linkPoint = point;
    // The marker's corner lies 8 pixels up and left of the point, so a press at (100.6, 50.2) puts
    // it at (92, 42).
    m_ui->tfHere->setGeometry(int(std::trunc(point.x())) - 8, int(std::trunc(point.y())) - 8, 10, 12);
    // The marker moves into the scroll area once, at the first placement. Changing a widget's
    // parent hides it, so the show() below is needed even if the marker was visible before.
    if (!m_isSubView) {
        m_ui->tfHere->setParent(m_ui->svScriptPart);
        m_isSubView = true;
    }
    m_ui->tfHere->raise();
    m_ui->tfHere->show();
    m_ui->cmdClearPoint->show();
    m_ui->svScriptPart->update();
}

void CameraLineSelectorWindowController::setLinkPoint(QPointF point)
{
    m_linkPoint = point;
    // Any other point is only stored; showing the marker is left to placeHere.
    if (point == QPointF(0, 0) && m_isSubView)
        m_ui->tfHere->hide();
}

void CameraLineSelectorWindowController::clearPoint()
{
    // The column takes a link only when both coordinates are above 0, so (0, 0) reads as no link.
    m_linkPoint = QPointF(0, 0);
    m_ui->tfHere->hide();
    m_ui->cmdClearPoint->hide();
}

void CameraLineSelectorWindowController::cameraLineSelected()
{
    // sender() is null outside a signal call, and then the dialog stays open. The code becomes the
    // result of the modal run.
    if (const QObject* button = sender())
        done(button->property("code").toInt());
}

void CameraLineSelectorWindowController::reject()
{
    // QDialog's own reject ends with 0, which is ClearAll here, so Escape would delete the line's
    // marks without this override.
    done(Cancel);
}
