/*
 * Draws an already laid-out script and does no line breaking or positioning of its own.
 * setFields() must come first: it stores the layout, sizes the widget to it and records the
 * tallest field. Each paint then uses that height to find by binary search where to start, and
 * walks down until the fields begin below the exposed area.
 */
#include "revisions/ScriptFieldsView.h"

#include "platform/print/ReportFonts.h"
#include "store/ScriptTextLayout.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

ScriptFieldsView::ScriptFieldsView(QWidget* parent) : QWidget(parent)
{
    ReportFonts::ensureLoaded();
    m_font = ReportFonts::courier(12);
    // Set in pixels, so that the screen's resolution does not scale the glyphs away from the
    // layout's fixed advance.
    m_font.setPixelSize(int(ScriptTextLayout::FontSize));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ScriptFieldsView::setFields(const ScriptViewLayout::Result& layout)
{
    m_layout = layout;
    m_tallest = 0.0;
    for (const auto& field : std::as_const(m_layout.fields))
        m_tallest = std::max(m_tallest, field.frame.height());
    // Rounded up, since cutting a height of 1000.2 to 1000 would clip the last row.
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
    // With a tallest field of 300 and an exposed top of 1000 the search starts at 700: a field
    // starting at 690 ends by 990 and cannot show.
    const double from = exposed.top() - m_tallest;
    auto it = std::lower_bound(fields.cbegin(), fields.cend(), from,
                               [](const Field& field, double top) { return field.frame.top() < top; });
    m_fieldsPainted = 0;
    for (; it != fields.cend() && it->frame.top() <= exposed.bottom(); ++it) {
        const Field& field = *it;
        if (!field.frame.intersects(exposed))
            continue;
        ++m_fieldsPainted;
        if (field.kind == ScriptViewLayout::Kind::PageRule) {
            painter.fillRect(field.frame, QColor(170, 170, 170));
            continue;
        }
        for (qsizetype n = 0; n < field.lines.size(); ++n) {
            const double top = field.frame.top() + double(n) * step;
            if (top > exposed.bottom())
                break;
            if (top + step < exposed.top())
                continue;
            const QString& line = field.lines.at(n);
            const double used = double(line.size()) * advance;
            double x = field.frame.left();
            if (field.alignment == ScriptViewLayout::Alignment::Right)
                x = field.frame.right() - used;
            else if (field.alignment == ScriptViewLayout::Alignment::Centre)
                x = field.frame.left() + std::max(0.0, (field.frame.width() - used) / 2);
            // drawText takes the baseline, so the ascent is added to the line's top.
            painter.drawText(QPointF(x, top + ascent), line);
        }
    }
}
