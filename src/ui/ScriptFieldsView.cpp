/*
 * Holds one laid-out script and turns it into painted text and click signals. setFields stores the
 * layout with the height of its tallest field, and paintEvent needs both that height and fields
 * sorted by their tops to find where to begin. The press handlers record a tag and a running click
 * count, which the release handler reads to choose a signal. Rules supplied by the caller decide
 * by kind which fields can be hit or highlighted.
 */
#include "ui/ScriptFieldsView.h"

#include "platform/print/ReportFonts.h"
#include "store/ScriptTextLayout.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

ScriptFieldsView::ScriptFieldsView(QWidget* parent) : QWidget(parent)
{
    ReportFonts::ensureLoaded();
    m_font = ReportFonts::courier(12);
    // The pixel size replaces the point size asked for above, so glyphs follow the layout's own
    // units whatever the screen's resolution.
    m_font.setPixelSize(int(ScriptTextLayout::FontSize));
    m_markFont = QApplication::font();
    m_markFont.setPixelSize(8);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ScriptFieldsView::setFields(const ScriptViewLayout::Result& layout)
{
    m_layout = layout;
    m_tallest = 0.0;
    for (const auto& field : std::as_const(m_layout.fields))
        m_tallest = std::max(m_tallest, field.frame.height());
    // The height is rounded up so that a fractional last row is not cut off: 100.2 becomes 101.
    setFixedSize(int(ScriptViewLayout::ViewWidth), int(std::ceil(m_layout.height)));
    update();
}

void ScriptFieldsView::paintEvent(QPaintEvent* event)
{
    using Field = ScriptViewLayout::Field;
    const QRectF exposed = event->rect();
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(m_font);
    const double ascent = metrics.ascent();
    const double advance = ScriptTextLayout::CharacterAdvance;
    const double step = ScriptTextLayout::LineHeight;

    // Fields come in the order of their tops: skip those ending above the exposed area.
    const auto& fields = m_layout.fields;
    // No field is taller than m_tallest, so one starting above this value must end above the
    // exposed area. With an exposed top of 500 and a tallest field of 60, the search starts at
    // 440; a field at 430 ends by 490.
    const double from = exposed.top() - m_tallest;
    auto it = std::lower_bound(fields.cbegin(), fields.cend(), from,
                               [](const Field& field, double top) { return field.frame.top() < top; });
    m_fieldsPainted = 0;
    m_linesPainted = 0;
    for (; it != fields.cend() && it->frame.top() <= exposed.bottom(); ++it) {
        const Field& field = *it;
        // The search start allows for the tallest field, so shorter ones that end above the
        // exposed area still turn up here.
        if (!field.frame.intersects(exposed))
            continue;
        ++m_fieldsPainted;
        if (field.kind == ScriptViewLayout::Kind::PageRule) {
            painter.fillRect(field.frame, QColor(170, 170, 170));
            continue;
        }
        if (field.kind == ScriptViewLayout::Kind::PageMark) {
            if (!field.lines.isEmpty()) {
                painter.setFont(m_markFont);
                painter.setPen(QColor(170, 170, 170));
                painter.drawText(field.frame, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                                 field.lines.constFirst());
                painter.setFont(m_font);
                painter.setPen(Qt::black);
                ++m_linesPainted;
            }
            continue;
        }
        const auto& highlights = m_highlightable ? m_highlightable : m_clickable;
        if (m_highlightedTag >= 0 && field.tag == m_highlightedTag && highlights && highlights(field.kind))
            painter.fillRect(field.frame, m_highlight);
        else if (m_fieldBackground.isValid() && field.kind != ScriptViewLayout::Kind::PageNumber)
            painter.fillRect(field.frame, m_fieldBackground);
        // Line n starts n steps below the frame's top; lines wholly above the exposed area are
        // skipped, and the first one below it ends the loop.
        for (qsizetype n = 0; n < field.lines.size(); ++n) {
            const double top = field.frame.top() + double(n) * step;
            if (top > exposed.bottom())
                break;
            if (top + step < exposed.top())
                continue;
            const QString& line = field.lines.at(n);
            // The width is characters times a fixed advance, which holds only while m_font is
            // monospaced. In a centred field the left margin never goes below zero, so an overlong
            // line starts at the frame's left edge.
            const double used = double(line.size()) * advance;
            double x = field.frame.left();
            if (field.alignment == ScriptViewLayout::Alignment::Right)
                x = field.frame.right() - used;
            else if (field.alignment == ScriptViewLayout::Alignment::Centre)
                x = field.frame.left() + std::max(0.0, (field.frame.width() - used) / 2);
            // Drawing at a point places the baseline there, hence the ascent added to the line's
            // top.
            painter.drawText(QPointF(x, top + ascent), line);
            ++m_linesPainted;
        }
    }
}

void ScriptFieldsView::setClickable(std::function<bool(ScriptViewLayout::Kind)> rule)
{
    m_clickable = std::move(rule);
}

void ScriptFieldsView::setHighlightable(std::function<bool(ScriptViewLayout::Kind)> rule)
{
    m_highlightable = std::move(rule);
    update();
}

void ScriptFieldsView::setHighlightedTag(qint64 tag, const QColor& color)
{
    m_highlightedTag = tag;
    m_highlight = color;
    update();
}

qint64 ScriptFieldsView::tagAt(const QPointF& point) const
{
    if (!m_clickable)
        return -1;
    // Where clickable fields overlap, the first in layout order wins.
    for (const auto& field : m_layout.fields)
        if (m_clickable(field.kind) && field.frame.contains(point))
            return field.tag;
    return -1;
}

void ScriptFieldsView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const quint64 now = event->timestamp();
    const auto interval = quint64(QApplication::doubleClickInterval());
    const qint64 tag = tagAt(event->position());
    // The times are unsigned, so the order check must precede the subtraction, or an earlier
    // timestamp would wrap to a huge gap. Presses that hit no field share the tag -1.
    const bool sameRun =
        m_pressed && tag == m_pressedTag && now >= m_lastPress && now - m_lastPress <= interval;
    m_clickCount = sameRun ? m_clickCount + 1 : 1;
    m_lastPress = now;
    m_pressed = true;
    m_pressedTag = tag;
    event->accept();
}

void ScriptFieldsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click comes as a double-click event: the platform has judged
    // it one. It tells the double click at once (a modal editor may take the release), and the
    // release that follows, like any further click of the run, tells nothing.
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    const qint64 tag = tagAt(event->position());
    event->accept();
    m_pressed = true;
    m_lastPress = event->timestamp();
    m_pressedTag = tag;
    // A count of 3 matches neither branch of the release handler. All state is set before the
    // signal goes out, because a slot may run its own event loop.
    m_clickCount = 3;
    if (tag >= 0)
        emit fieldDoubleClicked(tag);
}

void ScriptFieldsView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // The tag recorded at the press decides, not the place of the release. A count of 2 arises
    // when a second quick press arrives as an ordinary press event.
    if (event->button() != Qt::LeftButton || m_pressedTag < 0)
        return;
    if (m_clickCount == 1)
        emit fieldClicked(m_pressedTag);
    else if (m_clickCount == 2)
        emit fieldDoubleClicked(m_pressedTag);
}

void ScriptFieldsView::setFieldBackground(const QColor& color)
{
    m_fieldBackground = color;
    update();
}
