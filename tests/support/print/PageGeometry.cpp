/*
 * Judges one page's ink in passes over a list kept in drawing order. Strokes are first widened
 * into keep-out areas, less what later opaque ink hides; then ink is held against the page, the
 * footer and its own clip, texts against other ink, and marks against lines. The overload for a
 * view runs its pages through one PaintRecorder and hands each page's ink to the single-page
 * check. An empty result means no fault was found.
 */
#include "PageGeometry.h"

#include "platform/print/PrintableView.h"

#include <QPainterPathStroker>

namespace pagetest
{

namespace
{

QString nameOf(const Ink& ink)
{
    switch (ink.kind) {
    case Ink::Text:
        return QStringLiteral("text \"%1\"").arg(ink.text.left(40));
    case Ink::Line:
        return QStringLiteral("a line");
    case Ink::Box:
        return QStringLiteral("a box");
    case Ink::Mark:
        return QStringLiteral("a mark");
    case Ink::Fill:
        return QStringLiteral("a filled area");
    case Ink::Picture:
        return QStringLiteral("a picture");
    }
    return QString();
}

// The area around a stroke that other ink keeps out of: the stroke widened by the clearance on
// both sides, cut by the stroke's clip.
QPainterPath keepOut(const Ink& stroke, double clearance)
{
    QPainterPathStroker stroker;
    // The stroker's width spans both sides of the centre: a 1-point pen with 0.5 clearance gives
    // 2, so the area reaches 1 point to either side.
    stroker.setWidth(stroke.penWidth + 2 * clearance);
    // Flat caps stop the area at the stroke's ends, so ink just past the end of a line is no
    // fault.
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath area = stroker.createStroke(stroke.centre);
    if (!stroke.clip.isNull()) {
        QPainterPath clip;
        clip.addRect(stroke.clip);
        area = area.intersected(clip);
    }
    return area;
}

// Both sides of the shared area must exceed the limit: with 0.25, boxes sharing a strip 50 wide
// and 0.2 high do not overlap, nor do boxes that merely touch.
bool overlaps(const QRectF& a, const QRectF& b, double by)
{
    const QRectF both = a.intersected(b);
    return both.width() > by && both.height() > by;
}

} // namespace

QString placeOf(const QRectF& rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(rect.x(), 0, 'f', 1)
        .arg(rect.y(), 0, 'f', 1)
        .arg(rect.width(), 0, 'f', 1)
        .arg(rect.height(), 0, 'f', 1);
}

QStringList inkFaults(const QList<Ink>& ink, const QRectF& page, const InkRules& rules)
{
    QStringList faults;
    const auto fault = [&](const Ink& a, const QString& what, const Ink* b = nullptr) {
        QString line = nameOf(a) + QLatin1Char(' ') + placeOf(a.bounds) + QLatin1Char(' ') + what;
        if (b)
            line += QLatin1Char(' ') + nameOf(*b) + QLatin1Char(' ') + placeOf(b->bounds);
        faults << line;
    };
    // Calling an empty std::function throws, so it is tested first; without a rule nothing may
    // cross.
    const auto mayCross = [&](const Ink& text, const Ink& other) {
        return rules.mayCross && rules.mayCross(text, other);
    };

    // What shows of a stroke: an opaque fill or picture drawn after it hides what it covers.
    QList<QPainterPath> keepOuts(ink.size());
    // Entries share their index with the ink list; ink that is no stroke leaves an empty path
    // there.
    for (qsizetype i = 0; i < ink.size(); ++i) {
        if (!ink.at(i).isStroke())
            continue;
        QPainterPath area = keepOut(ink.at(i), rules.clearance);
        for (qsizetype j = i + 1; j < ink.size(); ++j)
            if (ink.at(j).opaque && ink.at(j).bounds.intersects(area.boundingRect()))
                area = area.subtracted(ink.at(j).shape);
        keepOuts[i] = area;
    }

    // With a page top of 1600, a footer at y 740 is tested at 2340.
    const QRectF footer = rules.footer.isNull() ? QRectF() : rules.footer.translated(0, page.top());
    for (qsizetype i = 0; i < ink.size(); ++i) {
        const Ink& a = ink.at(i);
        if (a.bounds.isEmpty() && !a.isStroke())
            continue;
        // Strokes with an empty box are placed by their unclipped one; other ink without a box,
        // such as a text of spaces, was skipped above.
        const QRectF& shown = a.bounds.isEmpty() ? a.unclipped : a.bounds;
        if (!page.adjusted(-0.01, -0.01, 0.01, 0.01).contains(shown))
            fault(a, QStringLiteral("runs off the page"));
        // Only ink straddling the footer's edge is a fault: with a footer from 740 to 780, ink
        // from 735 to 745 is reported, while ink from 745 to 755 belongs to the footer. The 0.01
        // margins absorb rounding.
        if (!footer.isNull() && shown.intersects(footer.adjusted(0.01, 0.01, -0.01, -0.01)) &&
            !footer.adjusted(-0.01, -0.01, 0.01, 0.01).contains(shown))
            fault(a, QStringLiteral("reaches into the footer"));
        // The clipped box is compared with the full one: losing 0.2 points at a side passes,
        // losing 0.5 does not.
        if (a.kind == Ink::Text && !a.bounds.isEmpty() &&
            !a.bounds.adjusted(-0.3, -0.3, 0.3, 0.3).contains(a.unclipped))
            fault(a, QStringLiteral("is cut by its box"));
    }

    for (qsizetype i = 0; i < ink.size(); ++i) {
        const Ink& text = ink.at(i);
        if (text.kind != Ink::Text || text.bounds.isEmpty())
            continue;
        for (qsizetype j = 0; j < ink.size(); ++j) {
            const Ink& other = ink.at(j);
            if (j == i || (other.bounds.isEmpty() && !other.isStroke()))
                continue;
            if (other.kind == Ink::Text) {
                // The same text drawn twice in one place prints as one.
                const bool again = other.text == text.text && other.family == text.family &&
                                   other.size == text.size && other.origin == text.origin;
                // Testing j > i reports a pair once, so the rule is asked both ways round. Texts
                // are compared by their boxes, not their outlines.
                if (j > i && !again && overlaps(text.bounds, other.bounds, 0.25) && !mayCross(text, other) &&
                    !mayCross(other, text))
                    fault(text, QStringLiteral("is printed over"), &other);
            } else if (other.isStroke()) {
                // The clearance is already in this area. The box test comes first because
                // intersecting paths costs far more.
                const QPainterPath& area = keepOuts.at(j);
                if (area.boundingRect().intersects(text.bounds) && area.intersects(text.shape) &&
                    !mayCross(text, other))
                    fault(text, QStringLiteral("runs into"), &other);
            } else if (other.bounds.intersects(text.bounds) && other.shape.intersects(text.shape)) {
                // A filled area under a text is its background; one over it, or under only part of
                // it, covers the text.
                const bool under = other.order < text.order && other.bounds.contains(text.bounds);
                if (!under && !mayCross(text, other))
                    fault(text, QStringLiteral("is covered by"), &other);
            }
        }
    }

    // Marks keep clear of the lines of the cell they mark.
    for (qsizetype i = 0; i < ink.size(); ++i) {
        const Ink& mark = ink.at(i);
        if (mark.kind != Ink::Mark || mark.shape.isEmpty())
            continue;
        for (qsizetype j = 0; j < ink.size(); ++j) {
            const Ink& line = ink.at(j);
            // Only lines count here, not box outlines or other marks, and mayCross is not asked.
            if (line.kind != Ink::Line)
                continue;
            const QPainterPath& area = keepOuts.at(j);
            if (area.boundingRect().intersects(mark.bounds) && area.intersects(mark.shape))
                fault(mark, QStringLiteral("runs into"), &line);
        }
    }
    return faults;
}

QStringList inkFaults(PrintableView& view, const InkRules& rules)
{
    QStringList faults;
    PaintRecorder recorder;
    for (qint64 n = 1; n <= view.knowsPageRange(); ++n) {
        recorder.drawPage(view, n);
        // The fault is appended after arg() has run, so a percent sign in a quoted text stays as
        // it is.
        for (const QString& fault : inkFaults(recorder.ink, view.rectForPage(n), rules))
            faults << QStringLiteral("page %1: ").arg(n) + fault;
    }
    return faults;
}

} // namespace pagetest
