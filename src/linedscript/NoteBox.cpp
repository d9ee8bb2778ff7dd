/*
 * Gives note boxes their shared behaviour: a form that can be restored, a fill in one of the
 * production's colours with readable ink on it, and the saving of typed text. A subclass calls
 * setUpParts once its widgets exist and then handleColorChange, which asks for its colorKey and
 * repaints. When editing ends, the subclass's noteText, saveNoteText and rebuildBoxesOfKind do the
 * reading, storing and refreshing. restoreForm readies a box for another note but leaves its
 * colours alone, so handleColorChange has to follow it.
 */
#include "linedscript/NoteBox.h"

#include "linedscript/NoteBoxParts.h"
#include "platform/core/NotificationCenter.h"
#include "platform/print/ReportFonts.h"
#include "store/CorvinaColor.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "ui/CommandGuard.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

QFont NoteBox::textFont()
{
    ReportFonts::ensureLoaded();
    QFont font = ReportFonts::helvetica(10);
    font.setPixelSize(10);
    return font;
}

QSize NoteBox::measure(const QString& text, double width)
{
    const NoteTextLayout laid(text, textFont(), width);
    // A part as wide as the widest line plus 4 wraps its text where this one did.
    const qreal widest = std::min(laid.widest(), NoteTextLayout::wrapWidth(width));
    // Both sizes are rounded up before the margins are added: a widest line of 57.2 and a height
    // of 24.5 give 62 by 28.
    return QSize(int(std::ceil(widest)) + 4, int(std::ceil(laid.height())) + 3);
}

NoteBox::NoteBox(Production* production, ShotScriptViewController* pane, const QString& colorNotification,
                 QWidget* parent)
    : QWidget(parent), m_production(production), m_pane(pane), m_colorNotification(colorNotification)
{
    // Every posted notification arrives here, so its name is compared first. With this as the
    // context object, Qt drops the connection when the box is destroyed.
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted, this,
            [this](const QString& name, QObject*, const QVariantMap&) {
                if (name == m_colorNotification)
                    handleColorChange();
            });
}

NoteBox::~NoteBox() = default;

void NoteBox::setUpParts(NoteTextField* field, const QList<QLabel*>& paintedLabels)
{
    m_field = field;
    m_paintedLabels = paintedLabels;
    // Call this once and before the parts are changed: what is recorded here is what restoreForm
    // brings back, and a second call would record the parts twice. isHidden gives a part's own
    // setting, while isVisible would be false for every part until the box is shown.
    for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto* label = qobject_cast<const QLabel*>(part);
        m_form.append({part, part->geometry(), part->isHidden(), label ? label->text() : QString()});
    }
    m_formReadOnly = m_field->isReadOnly();
    m_formInteraction = m_field->textInteractionFlags();
    m_field->setFont(textFont());
    QPalette colours = m_field->palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    m_field->setPalette(colours);
    connect(m_field, &NoteTextField::editingEnded, this, [this] {
        if (!m_field->isReadOnly())
            controlTextDidEndEditing();
    });
}

void NoteBox::restoreForm()
{
    for (const FormPart& part : std::as_const(m_form)) {
        if (part.widget->geometry() != part.geometry)
            part.widget->setGeometry(part.geometry);
        if (part.widget->isHidden() != part.hidden)
            part.widget->setHidden(part.hidden);
        if (auto* label = qobject_cast<QLabel*>(part.widget); label && label->text() != part.text)
            label->setText(part.text);
    }
    if (m_field) {
        if (m_field->isReadOnly() != m_formReadOnly)
            m_field->setReadOnly(m_formReadOnly);
        if (m_field->textInteractionFlags() != m_formInteraction)
            m_field->setTextInteractionFlags(m_formInteraction);
        m_field->scrollToStart();
    }
    // The recorded geometries fit the form's size, and no resize event follows when the box keeps
    // its own, so the parts are laid out again here.
    layOutToSize();
}

void NoteBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutToSize();
}

void NoteBox::handleColorChange()
{
    const qint64 key = colorKey();
    // Stays transparent when the key is 0 or there is no production or pick lists to ask.
    m_myColor = Qt::transparent;
    if (key > 0 && m_production && m_production->pickLists()) {
        const CorvinaColor c = m_production->pickLists()->colorForColorKey(key);
        m_myColor = QColor::fromRgbF(float(c.red() / 255.0), float(c.green() / 255.0),
                                     float(c.blue() / 255.0), float(c.alpha() / 255.0));
    }
    paintLabels();
    update();
}

// Picks black or white, whichever contrasts more with the fill as it looks over white. A fully
// transparent fill counts as white, luminance 1: 21 for black against 1 for white gives black.
// Opaque pure blue has luminance 0.0722: about 2.4 for black against 8.6 for white gives white. A
// tie goes to black.
QColor NoteBox::textColorOn(const QColor& fill)
{
    // The fill over white, then its relative luminance from the linear components.
    const double alpha = fill.alphaF();
    const auto linear = [alpha](double component) {
        const double c = alpha * component + (1.0 - alpha);
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance =
        0.2126 * linear(fill.redF()) + 0.7152 * linear(fill.greenF()) + 0.0722 * linear(fill.blueF());
    const double onBlack = (luminance + 0.05) / 0.05;
    const double onWhite = 1.05 / (luminance + 0.05);
    return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

void NoteBox::paintLabels()
{
    for (QLabel* label : std::as_const(m_paintedLabels)) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, m_myColor);
        label->setPalette(colours);
        label->setAutoFillBackground(true);
        label->update();
    }
    // The note's text and the box's captions stand on the fill.
    const QColor ink = textColorOn(m_myColor);
    QList<QWidget*> texts;
    if (m_field)
        texts.append(m_field);
    // Labels that carry the fill are passed over; the other direct child labels are captions and
    // get the ink.
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (!m_paintedLabels.contains(label) && !qobject_cast<NoteBoxFill*>(label))
            texts.append(label);
    for (QWidget* text : std::as_const(texts)) {
        QPalette colours = text->palette();
        if (colours.color(QPalette::Text) == ink && colours.color(QPalette::WindowText) == ink)
            continue;
        colours.setColor(QPalette::Text, ink);
        colours.setColor(QPalette::WindowText, ink);
        text->setPalette(colours);
    }
}

void NoteBox::controlTextDidEndEditing()
{
    // A production that may not be changed keeps the note's text: the box shows it again when the
    // boxes are next filled.
    if (!m_field || !m_production || !m_production->permanentListsWritable())
        return;
    // Read before the save, which changes the text that noteText returns.
    const QString before = noteText();
    const QString typed = m_field->toPlainText();
    if (!runGuarded([&] { saveNoteText(typed); }))
        return;
    // Unchanged text is saved as well, but only a real change rebuilds the boxes. The call must
    // stay last, as nothing here may use the box after it.
    if (typed != before)
        rebuildBoxesOfKind(); // replaces this box
}
