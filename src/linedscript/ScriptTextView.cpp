/*
 * Shows one piece of script text at fixed character steps and lets the user select and copy it.
 * setText breaks the text into lines, records where each line starts in it and builds one glyph
 * run per line; painting and hit testing then work from those lists, whose indexes must stay in
 * step. Selections, colours and underlines are ranges of offsets into the whole text, cut up by
 * line only when drawn. Mouse handlers turn points into offsets and pass them to setSelection,
 * which bounds them and tells listeners. Width and alignment must be settled before setText,
 * because the glyph runs keep the line positions of that moment.
 */
#include "linedscript/ScriptTextView.h"

#include "platform/print/ReportFonts.h"
#include "reports/scriptpages/ScriptLinePainter.h"
#include "store/ScriptTextLayout.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{

// Apostrophes and underscores count as part of a word, so a double-click on "don't" takes all five
// characters, while a hyphen or blank ends the word.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'\'' || c == u'_';
}

} // namespace

ScriptTextView::ScriptTextView(QWidget* parent) : QWidget(parent)
{
    ReportFonts::ensureLoaded();
    // Focus comes by click and not by the Tab key; without focus the view would get neither Copy
    // nor Escape.
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(false);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ScriptTextView::setText(const QString& text, double wrapWidth, double layoutFactor)
{
    m_text = text;
    m_wrapWidth = wrapWidth;
    m_layoutFactor = layoutFactor;
    m_lines = ScriptTextLayout::wrappedLines(text, wrapWidth);
    m_lineStarts.clear();
    qsizetype cursor = 0;
    // Each line is searched for from the end of the one before, so a repeated line finds its own
    // place and characters dropped at a break are stepped over. If "GO HOME" breaks into "GO" and
    // "HOME", the second search begins at 2 and finds 3. A line that isn't found starts at the
    // cursor, which keeps one start per line.
    for (const QString& line : m_lines) {
        const qsizetype at = m_text.indexOf(line, cursor);
        const qsizetype start = at < 0 ? cursor : at;
        m_lineStarts.append(start);
        cursor = start + line.size();
    }
    // Old offsets mean nothing in the new text, so selection and anchor go back to zero. Colour
    // and underline ranges are kept and will be read against the new text until the caller
    // replaces them.
    m_selection = {};
    m_anchor = 0;
    rebuildGlyphs();
    update();
}

void ScriptTextView::rebuildGlyphs()
{
    m_runs.clear();
    for (qsizetype n = 0; n < m_lines.size(); ++n)
        m_runs.append(m_linePainter.lineRun(m_lines[n], lineX(n), n * lineStep()));
}

// Painting, positionOfCharacter and characterAt share this step, so a click lands on the line that
// is drawn there.
double ScriptTextView::lineStep() const
{
    return ScriptTextLayout::LineHeight * m_layoutFactor;
}

// Right alignment wins if both flags are set. In a view 100 wide, five characters use 36 points,
// so the line starts at 64 right-aligned or 32 centred; a line wider than the view starts at 0.
double ScriptTextView::lineX(qsizetype line) const
{
    const double used = m_lines[line].size() * ScriptTextLayout::CharacterAdvance;
    if (m_rightAligned)
        return std::max(0.0, width() - used);
    if (m_centered)
        return std::max(0.0, (width() - used) / 2);
    return 0;
}

void ScriptTextView::setSelectable(bool selectable)
{
    m_selectable = selectable;
    // Going through setSelection tells listeners if something was selected.
    if (!selectable)
        setSelection({});
}

void ScriptTextView::setSelection(Range range)
{
    // The location is bounded first because the room left for the length depends on it: in a text
    // of 10 characters, {8, 5} becomes {8, 2}.
    range.location = std::clamp<qsizetype>(range.location, 0, m_text.size());
    range.length = std::clamp<qsizetype>(range.length, 0, m_text.size() - range.location);
    if (range == m_selection)
        return;
    m_selection = range;
    update();
    emit selectionChanged(this);
}

QString ScriptTextView::selectedText() const
{
    return m_text.mid(m_selection.location, m_selection.length);
}

void ScriptTextView::setColorRanges(const QList<ColorRange>& ranges)
{
    m_colorRanges = ranges;
    update();
}

void ScriptTextView::setUnderlineRanges(const QList<Range>& ranges)
{
    m_underlines = ranges;
    update();
}

// Takes the last line that starts at or before the index and caps the column at that line's end.
// With "GO" and "HOME" starting at 0 and 3, index 2 lies in the gap and gives the end of "GO", x
// 14.4 when left-aligned.
QPointF ScriptTextView::positionOfCharacter(qsizetype index) const
{
    if (m_lines.isEmpty())
        return {};
    qsizetype line = 0;
    while (line + 1 < m_lineStarts.size() && m_lineStarts[line + 1] <= index)
        ++line;
    const qsizetype column = std::min(index - m_lineStarts[line], m_lines[line].size());
    return QPointF(lineX(line) + column * ScriptTextLayout::CharacterAdvance, line * lineStep());
}

qsizetype ScriptTextView::characterAt(QPointF point) const
{
    if (m_lines.isEmpty())
        return 0;
    const qsizetype line =
        std::clamp<qsizetype>(qsizetype(std::floor(point.y() / lineStep())), 0, m_lines.size() - 1);
    // Rounding picks the nearest boundary between characters, not the character under the point:
    // 10 points into a line gives column 1, 11 points gives column 2. Points outside the text are
    // held to the nearest line and column.
    const double column = std::round((point.x() - lineX(line)) / ScriptTextLayout::CharacterAdvance);
    return m_lineStarts[line] + std::clamp<qsizetype>(qsizetype(column), 0, m_lines[line].size());
}

void ScriptTextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Only the lines that reach into the exposed rectangle are drawn (the painter clips the rest
    // anyway): a glyph's ink stays within a font size of its line, however tight the lines are set.
    const double margin = lineStep() + ScriptTextLayout::FontSize;
    const double exposedTop = event->rect().top() - margin;
    const double exposedBottom = event->rect().bottom() + 1 + margin;
    const auto lineExposed = [&](qsizetype n) {
        return (n + 1) * lineStep() >= exposedTop && n * lineStep() <= exposedBottom;
    };
    // Cuts a range into its part on each exposed line. Over "GO" at 0 and "HOME" at 3, the range
    // {1, 4} gives offsets 1 to 2 and then 3 to 5; lines it doesn't touch are skipped.
    const auto rangeRects = [&](Range range, auto each) {
        for (qsizetype n = 0; n < m_lines.size(); ++n) {
            if (!lineExposed(n))
                continue;
            const qsizetype start = std::max(range.location, m_lineStarts[n]);
            const qsizetype end =
                std::min(range.location + range.length, m_lineStarts[n] + m_lines[n].size());
            if (end > start)
                each(n, start, end);
        }
    };
    // The highlight goes down before the glyphs, which would otherwise be covered by it.
    if (m_selection.length > 0) {
        rangeRects(m_selection, [&](qsizetype n, qsizetype start, qsizetype end) {
            const QPointF at = positionOfCharacter(start);
            painter.fillRect(QRectF(at.x(), n * lineStep(),
                                    (end - start) * ScriptTextLayout::CharacterAdvance, lineStep()),
                             palette().color(QPalette::Highlight).lighter(160));
        });
    }
    painter.setPen(Qt::black);
    for (qsizetype n = 0; n < m_runs.size(); ++n)
        if (lineExposed(n))
            painter.drawGlyphRun(QPointF(0, 0), m_runs[n]);
    // A coloured range is drawn again in its colour; an underlined one again in black, over
    // whatever colour it had, and then underlined.
    const auto redraw = [&](Range range, const QColor& color) {
        painter.setPen(color);
        rangeRects(range, [&](qsizetype n, qsizetype start, qsizetype end) {
            const QPointF at = positionOfCharacter(start);
            const QRectF box(at.x(), n * lineStep(), (end - start) * ScriptTextLayout::CharacterAdvance,
                             lineStep());
            // The white box wipes out the black glyphs first, so their soft edges don't show
            // around the coloured ones.
            painter.fillRect(box, QColor(255, 255, 255));
            QGlyphRun run = m_runs[n];
            // Glyph indexes count from the line's start, one glyph to a character: offset 4 in a
            // line starting at 3 is glyph 1. The positions are cut with the same bounds so the two
            // lists still match.
            const qsizetype from = start - m_lineStarts[n];
            run.setGlyphIndexes(run.glyphIndexes().mid(from, end - start));
            run.setPositions(run.positions().mid(from, end - start));
            painter.drawGlyphRun(QPointF(0, 0), run);
        });
    };
    for (const ColorRange& colored : m_colorRanges)
        redraw(colored.range, colored.color);
    for (const Range& underline : m_underlines)
        redraw(underline, Qt::black);
    painter.setPen(Qt::black);
    // Lines are drawn in a pass of their own, after every white box, so no later box can erase
    // one.
    for (const Range& underline : m_underlines) {
        rangeRects(underline, [&](qsizetype n, qsizetype start, qsizetype end) {
            const QPointF at = positionOfCharacter(start);
            const double y = n * lineStep() + ScriptTextLayout::FontSize;
            painter.drawLine(QPointF(at.x(), y),
                             QPointF(at.x() + (end - start) * ScriptTextLayout::CharacterAdvance, y));
        });
    }
}

void ScriptTextView::mousePressEvent(QMouseEvent* event)
{
    if (m_selectable && event->button() == Qt::LeftButton) {
        const qsizetype at = characterAt(event->position());
        if (event->modifiers() & Qt::ShiftModifier) {
            // The anchor stays where the plain press put it, so the selection can grow either way:
            // with the anchor at 8, a shift-click at 3 selects {3, 5}.
            const qsizetype from = std::min(m_anchor, at);
            setSelection({from, std::abs(at - m_anchor)});
        } else {
            m_anchor = at;
            setSelection({at, 0});
        }
    }
    m_mouseDownAt = event->position();
    event->accept();
}

void ScriptTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_selectable || !(event->buttons() & Qt::LeftButton))
        return;
    const qsizetype at = characterAt(event->position());
    setSelection({std::min(m_anchor, at), std::abs(at - m_anchor)});
}

void ScriptTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_selectable)
        return;
    qsizetype start = characterAt(event->position());
    qsizetype end = start;
    while (start > 0 && isWordCharacter(m_text[start - 1]))
        --start;
    while (end < m_text.size() && isWordCharacter(m_text[end]))
        ++end;
    // Anchoring at the word's start lets a following drag or shift-click extend from there. Where
    // no word touches the point, start equals end and the selection is empty.
    m_anchor = start;
    setSelection({start, end - start});
    m_mouseDownAt = event->position();
}

void ScriptTextView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_delegate)
            m_delegate->cancelScriptAction(this);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        if (m_selection.length > 0)
            QApplication::clipboard()->setText(selectedText());
        event->accept();
        return;
    }
    // Typing, paste and every other key change nothing.
    event->accept();
}

void ScriptTextView::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
}
