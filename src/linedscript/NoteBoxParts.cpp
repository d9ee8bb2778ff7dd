/*
 * Lays out, paints and edits the texts of the note boxes. The caption and the text field both
 * break and draw their lines through NoteTextLayout. The field has two states: at first it holds
 * the text itself and paints it, and once focus, a press or a caller asks for the editor, the text
 * moves into a child QPlainTextEdit. From then on the field passes text, flags, geometry and mouse
 * events to that editor, and no method goes back to the first state. The editor's loss of focus is
 * what reports the end of an edit.
 */
#include "linedscript/NoteBoxParts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleOptionToolButton>
#include <QTextDocument>

#include <climits>
#include <cmath>

namespace
{

// One palette for each set of colours the buttons have shown; a palette of new colours is used as
// it is once the list is full.
QPalette sharedPalette(const QPalette& palette)
{
    static QList<QPalette> seen;
    for (const QPalette& each : std::as_const(seen)) {
        if (each == palette) {
            QPalette shared = each;
            // Comparing palettes ignores the current colour group, so the caller's group is put on
            // the copy; without this a disabled button could draw in the group of the button whose
            // palette was stored first.
            shared.setCurrentColorGroup(palette.currentColorGroup());
            return shared;
        }
    }
    if (seen.size() < 16)
        seen.append(palette);
    return palette;
}

} // namespace

qreal NoteTextLayout::wrapWidth(qreal partWidth)
{
    // A part 120 wide wraps at 116, one 3 wide at 1, and one of width 0 gets INT_MAX, so its lines
    // break at line feeds alone.
    return partWidth > 0 ? std::max<qreal>(1, partWidth - 4) : qreal(INT_MAX);
}

NoteTextLayout::NoteTextLayout(const QString& text, const QFont& font, qreal partWidth)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const qreal lineWidth = wrapWidth(partWidth);
    qreal top = 0;
    qreal lastLeading = 0;
    // An empty text still splits into one empty block, and an empty block still yields one line,
    // so blank lines and a trailing line feed keep their height.
    for (const QString& block : text.split(u'\n')) {
        auto layout = std::make_unique<QTextLayout>(block, font);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        qreal height = 0;
        for (;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, height));
            height += line.height();
            // QTextLine::height() leaves a negative leading out, so it is added here, rounded
            // towards zero: a leading of -1.5 pulls the next line up by 1.
            if (line.leading() < 0)
                height += std::ceil(line.leading());
            lastLeading = std::max<qreal>(0, line.leading());
            m_widest = std::max(m_widest, line.naturalTextWidth());
        }
        layout->endLayout();
        m_blocks.push_back({std::move(layout), top});
        top += height;
    }
    // lastLeading is overwritten at every line, so it ends as that of the last one. Two lines of
    // 14 with a leading of 2 add up to 32 and give a height of 30.
    m_height = std::max<qreal>(0, top - lastLeading);
}

NoteTextLayout::~NoteTextLayout() = default;

void NoteTextLayout::draw(QPainter& painter, const QRectF& exposed) const
{
    for (const Block& block : m_blocks) {
        // The blocks are stored from top to bottom, so the first one that starts below the exposed
        // area ends the loop; a block that starts above it is drawn whole.
        if (block.top > exposed.bottom() + 1)
            break;
        block.layout->draw(&painter, QPointF(0, block.top));
    }
}

void NoteBoxButton::initStyleOption(QStyleOptionToolButton* option) const
{
    QToolButton::initStyleOption(option);
    option->palette = sharedPalette(option->palette);
}

void NoteBoxFill::paintEvent(QPaintEvent* event)
{
    // The background is filled before the paint event arrives, so returning here loses none of it.
    if (text().isEmpty() && frameShape() == QFrame::NoFrame && pixmap().isNull())
        return;
    QLabel::paintEvent(event);
}

NoteBoxCaption::~NoteBoxCaption() = default;

void NoteBoxCaption::paintEvent(QPaintEvent* event)
{
    if (text().isEmpty())
        return;
    // The text colour is not part of this check because it is applied through the pen at each
    // paint; a new colour needs no new layout.
    if (!m_laidOut || m_laidText != text() || m_laidWidth != width() || m_laidFont != font()) {
        m_laidText = text();
        m_laidWidth = width();
        m_laidFont = font();
        m_laidOut = std::make_unique<NoteTextLayout>(m_laidText, m_laidFont, m_laidWidth);
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    m_laidOut->draw(painter, event->rect());
}

NoteTextField::NoteTextField(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

// The editor goes with the field's widgets after this: its losing the focus then ends no edit.
NoteTextField::~NoteTextField()
{
    if (m_editor)
        m_editor->removeEventFilter(this);
}

QString NoteTextField::toPlainText() const
{
    return m_editor ? m_editor->toPlainText() : m_text;
}

void NoteTextField::setPlainText(const QString& text)
{
    if (m_editor) {
        m_editor->setPlainText(text);
        return;
    }
    m_text = text;
    m_laidOut.reset();
    update();
}

// The editor's rules: a field is read-only while its text cannot be edited, and making it
// read-only leaves the text selectable by the mouse.
bool NoteTextField::isReadOnly() const
{
    return m_editor ? m_editor->isReadOnly() : !(m_interaction & Qt::TextEditable);
}

void NoteTextField::setReadOnly(bool readOnly)
{
    // This replaces the whole set of flags, so a caller that wants particular flags must set them
    // after the read-only state.
    m_interaction = readOnly ? Qt::TextSelectableByMouse : Qt::TextEditorInteraction;
    if (m_editor)
        m_editor->setReadOnly(readOnly);
}

Qt::TextInteractionFlags NoteTextField::textInteractionFlags() const
{
    return m_editor ? m_editor->textInteractionFlags() : m_interaction;
}

void NoteTextField::setTextInteractionFlags(Qt::TextInteractionFlags flags)
{
    m_interaction = flags;
    if (m_editor)
        m_editor->setTextInteractionFlags(flags);
}

void NoteTextField::scrollToStart()
{
    if (!m_editor)
        return;
    m_editor->horizontalScrollBar()->setValue(0);
    m_editor->verticalScrollBar()->setValue(0);
}

QPlainTextEdit* NoteTextField::editor()
{
    if (m_editor)
        return m_editor;
    auto* editor = new QPlainTextEdit(this);
    editor->setObjectName(objectName() + QStringLiteral("Editor"));
    editor->setFrameShape(QFrame::NoFrame);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->document()->setDocumentMargin(0);
    editor->setBackgroundVisible(false);
    editor->setPlainText(m_text);
    // The read-only state goes first because setting it resets the editor's flags; in the other
    // order the flags kept in m_interaction would be lost.
    editor->setReadOnly(!(m_interaction & Qt::TextEditable));
    editor->setTextInteractionFlags(m_interaction);
    editor->setGeometry(editorGeometry());
    editor->installEventFilter(this);
    m_editor = editor;
    // From here the editor holds the one copy of the text, and toPlainText() reads it there.
    m_text.clear();
    m_laidOut.reset();
    setFocusProxy(editor);
    editor->show();
    update();
    return editor;
}

bool NoteTextField::showsSeveralLines() const
{
    // With a line height of 16 the limit is 24: a field 24 high counts as one line, one 25 high as
    // several.
    return height() > 1.5 * QFontMetricsF(font()).height();
}

QRect NoteTextField::editorGeometry() const
{
    // The editor scrolls a last line into view once its bottom (the leading under it included)
    // reaches the bottom of the editor: the editor holds that leading and a point more.
    const qreal leading = std::max<qreal>(0, QFontMetricsF(font()).leading());
    const qreal wrap = NoteTextLayout::wrapWidth(width());
    // A field 100 by 17 with a leading of 2.4 gets an editor 96 by 20. A field without width has
    // an unbounded wrap width, so the field's own width is used.
    return QRect(0, 0, wrap < width() ? int(wrap) : width(), height() + int(std::floor(leading)) + 1);
}

void NoteTextField::paintEvent(QPaintEvent* event)
{
    if (m_editor || m_text.isEmpty())
        return;
    if (!m_laidOut)
        m_laidOut = std::make_unique<NoteTextLayout>(m_text, font(), width());
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    m_laidOut->draw(painter, event->rect());
}

void NoteTextField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_editor)
        m_editor->setGeometry(editorGeometry());
    else
        m_laidOut.reset();
}

void NoteTextField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_laidOut.reset();
        if (m_editor)
            m_editor->setGeometry(editorGeometry());
    }
}

void NoteTextField::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The focus came to the field before a proxy existed; the reason is passed on so the editor
    // reacts as if it had been focused directly.
    editor()->setFocus(event->reason());
}

void NoteTextField::mousePressEvent(QMouseEvent* event)
{
    // The click that makes the editor places its cursor, as a click on the editor does.
    editor();
    forwardMouse(event);
}

// The press that made the editor went to the field, which keeps the mouse until its release: the
// events of that press are the editor's.
void NoteTextField::mouseMoveEvent(QMouseEvent* event)
{
    if (m_editor)
        forwardMouse(event);
}

void NoteTextField::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_editor)
        forwardMouse(event);
}

void NoteTextField::mouseDoubleClickEvent(QMouseEvent* event)
{
    editor();
    forwardMouse(event);
}

void NoteTextField::forwardMouse(QMouseEvent* event)
{
    // Needs an editor: the press and double-click handlers make one first, the move and release
    // handlers check for it.
    QWidget* target = m_editor->viewport();
    QMouseEvent forwarded(event->type(), target->mapFrom(this, event->position()), event->scenePosition(),
                          event->globalPosition(), event->button(), event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(target, &forwarded);
    // Copying the accepted state lets an event the editor ignored travel on to the field's parent.
    event->setAccepted(forwarded.isAccepted());
}

bool NoteTextField::eventFilter(QObject* watched, QEvent* event)
{
    // There is no return here, so the editor still handles its own focus loss. The reason for the
    // loss is not looked at.
    if (watched == m_editor && event->type() == QEvent::FocusOut)
        emit editingEnded();
    if (watched == m_editor && event->type() == QEvent::KeyPress && !m_editor->isReadOnly()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Return ends the edit as leaving the box does; Shift+Return breaks the line of a note
            // whose box shows several lines.
            if ((key->modifiers() & Qt::ShiftModifier) && showsSeveralLines())
                m_editor->textCursor().insertText(QStringLiteral("\n"));
            else if (QWidget* shown = window())
                shown->setFocus(Qt::OtherFocusReason);
            // The key is swallowed in both cases, or the editor would add a line break itself.
            // Moving the focus to the window brings the FocusOut handled above, which emits
            // editingEnded().
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
