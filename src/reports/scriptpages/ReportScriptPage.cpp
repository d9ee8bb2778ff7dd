/*
 * Paints one script page over one or more printed pages that lie below each other in a single
 * coordinate space, page p starting at p times the page height. The constructor gathers the
 * content and lays out the plan; drawRect then turns a rectangle into a page index and paints that
 * page from the plan. It works in layers, each covering the one before: header and title, camera
 * lines, note boxes, script text. Nothing is measured or placed anew between pages, so pages can
 * be painted in whatever order they are asked for.
 */
#include "reports/scriptpages/ReportScriptPage.h"

#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

// m_plan and m_marks read *m_content while they are being built. Members are initialised in the
// order the class declares them, so m_content must stay declared ahead of both, whatever order
// this list has.
ReportScriptPage::ReportScriptPage(Production* production, const std::shared_ptr<ShootDay>& shootDay,
                                   const QString& scriptPage, qint64 sceneID, bool includeLinesAndNotes,
                                   qint64 version, const PrintInfo& printInfo)
    : ReportView(production, printInfo),
      m_content(std::make_unique<ScriptPageContent>(production, scriptPage, includeLinesAndNotes)),
      m_plan(ScriptPagePlan::make(*m_content, printInfo)),
      m_marks(m_content->showShotLookOnCameraLines(), m_content->showCameraBodyOnCameraLines()),
      m_sceneID(sceneID)
{
    setShootDay(shootDay);
    setVersion(version);
    setPageCount(m_plan.pages.size());
}

ReportScriptPage::~ReportScriptPage() = default;

QString ReportScriptPage::reportTitle() const
{
    return QStringLiteral("Lined Script Page ") + scriptPage();
}

QRectF ReportScriptPage::rectForHeaderLabel(int p) const
{
    // The box ends 55 points short of the right edge. On a page 612 wide and 792 high it runs from
    // x 477 to 557, and for p = 1 its top is at 812.
    return {printInfo().width - 135, p * printInfo().height + 20, 80, 12};
}

QRectF ReportScriptPage::rectForProductionTitle(int p) const
{
    const PrintInfo& i = printInfo();
    // With lines and notes the title moves to the foot of the page, otherwise it stands at the
    // top. At a height of 792, page 0 has it at 772 or at 20, and page 1 at 1564 or 812.
    const double y = m_content->includeLinesAndNotes() ? (p + 1) * i.height - 20 : p * i.height + 20;
    return {i.left, y, i.width - 70, 22};
}

void ReportScriptPage::drawRect(QPainter& painter, const QRectF& rect)
{
    const int p = pageIndexForRect(rect);
    // An index outside the plan paints nothing. The test comes before the save, so an early return
    // leaves no painter state behind.
    if (p < 0 || p >= m_plan.pages.size())
        return;
    const ScriptPagePlan::Page& page = m_plan.pages[p];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    addHeaderForScriptPage(painter, page);
    addProductionTitleOnPage(painter, p);
    // The order matters from here on. The boxes are filled white and must come after the lines to
    // cover them, and the script text comes last so that neither a stroke nor a box hides it.
    drawCameraLines(painter, page);
    drawNoteBoxes(painter, page.actionBoxes, m_content->actionNotes());
    drawNoteBoxes(painter, page.dialogueBoxes, m_content->dialogueChanges());
    redrawScriptParts(painter, page);
    painter.restore();
}

void ReportScriptPage::addHeaderForScriptPage(QPainter& painter, const ScriptPagePlan::Page& page) const
{
    painter.setPen(Qt::black);
    TextMetrics::drawInRect(painter, page.label, rectForHeaderLabel(page.index), ReportFonts::courier(10),
                            Qt::AlignRight);
    if (m_content->watermark().isEmpty())
        return;
    painter.save();
    // The watermark call is given a paper size but no origin, so the origin is moved to the top of
    // this page. Without the shift, page 1 would get its watermark on page 0.
    painter.translate(0, page.index * printInfo().height);
    TextMetrics::drawWatermarkOnPaperSize(m_content->watermark(), printInfo().paperSize(), lightGray(), true,
                                          painter);
    painter.restore();
}

void ReportScriptPage::addProductionTitleOnPage(QPainter& painter, int p) const
{
    painter.setPen(Qt::black);
    TextMetrics::drawInRect(painter, m_content->productionTitle(), rectForProductionTitle(p),
                            ReportFonts::courier(m_content->includeLinesAndNotes() ? 10 : 12),
                            Qt::AlignHCenter);
}

// Only chooses the call; nothing is painted here, which lets drawCameraLines drop single texts
// from the result before painting. Each kind reads just the fields it passes on, so the others
// need not be set for it.
markglyphs::Glyphs ReportScriptPage::glyphsOf(const scriptpage::GlyphCall& c) const
{
    switch (c.kind) {
    case scriptpage::GlyphCall::Slate:
        // A slate takes the shot look and the camera type, and has no spot letter of its own.
        return m_marks.insertSlate(c.slate, c.shotLook, c.from, c.lineAt, c.color, c.cameraType);
    case scriptpage::GlyphCall::Pointer:
        return m_marks.drawPointerAtY(c.from, c.lineAt, c.color, c.spot, c.drawSpot);
    case scriptpage::GlyphCall::EndBar:
        return m_marks.drawEndLineAtY(c.from, c.lineAt, c.color, c.spot, c.drawSpot);
    case scriptpage::GlyphCall::XAxis:
        return m_marks.drawXAxisAtY(c.from, c.lineAt, c.takeNumber, c.color, c.spot, c.drawSpot);
    case scriptpage::GlyphCall::TakeStart:
        return m_marks.drawTakeStartAtY(c.from, c.lineAt, c.takeNumber, c.color, c.spot, c.drawSpot);
    case scriptpage::GlyphCall::TakeEnd:
        return m_marks.drawTakeEndAtY(c.from, c.lineAt, c.takeNumber, c.color, c.spot, c.drawSpot);
    case scriptpage::GlyphCall::DontUse:
        // The one kind with a letter at both ends: spot belongs to from, toSpot to to, and each
        // has its own flag.
        return m_marks.drawDontUseFrom(c.from, c.to, c.lineAt, c.takeNumber, c.color, c.spot, c.drawSpot,
                                       c.toSpot, c.drawToSpot);
    case scriptpage::GlyphCall::EyeLineLeft:
        return m_marks.drawEyeLineLeftAtY(c.from, c.lineAt, c.takeNumber, c.color, c.spot, c.drawSpot);
    case scriptpage::GlyphCall::EyeLineRight:
        return m_marks.drawEyeLineRightAtY(c.from, c.lineAt, c.takeNumber, c.color, c.spot, c.drawSpot);
    case scriptpage::GlyphCall::Line:
        // The stroke kinds from here down run between two heights and carry no take number.
        return m_marks.drawLineFrom(c.from, c.to, c.lineAt, c.color, c.spot, c.drawSpot);
    case scriptpage::GlyphCall::Squiggle:
        return m_marks.drawSquiggleFrom(c.from, c.to, c.lineAt, c.color, c.spot, c.drawSpot);
    case scriptpage::GlyphCall::LineSquiggle:
        return m_marks.drawLineSquiggleFrom(c.from, c.to, c.lineAt, c.color, c.spot, c.drawSpot);
    case scriptpage::GlyphCall::WildTrack:
        return m_marks.drawWildTrackFrom(c.from, c.to, c.lineAt, c.color, c.spot, c.drawSpot);
    }
    // Reached only by a kind without a case above. Empty glyphs then paint nothing.
    return {};
}

void ReportScriptPage::drawCameraLines(QPainter& painter, const ScriptPagePlan::Page& page) const
{
    const scriptpage::LineDrawing& lines = page.lines;
    // The note boxes are laid over the lines that pass them: a line's strokes go on behind a box,
    // its texts there (a take's number, a label, a letter) are left out rather than half hidden.
    QList<QRectF> boxes;
    for (const auto* column : {&page.actionBoxes, &page.dialogueBoxes})
        for (const scriptpage::NoteBox& box : *column)
            boxes << QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top);
    const auto underABox = [&](const QRectF& rect) {
        // Rectangles that merely touch do not intersect. With a box from x 10 to 100, a text
        // starting at 100 is kept, while one starting at 99 at the same height is dropped.
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const QRectF& box) { return box.intersects(rect); });
    };
    for (const scriptpage::GlyphCall& call : lines.calls) {
        markglyphs::Glyphs glyphs = glyphsOf(call);
        // A text is dropped whole, never cut. This changes the local glyphs alone, so the plan can
        // be painted again with the same result.
        glyphs.texts.erase(std::remove_if(glyphs.texts.begin(), glyphs.texts.end(),
                                          [&](const markglyphs::Text& text) { return underABox(text.rect); }),
                           glyphs.texts.end());
        PrintedMarks::paint(painter, glyphs);
    }
    const QFont letterFont = ReportFonts::helvetica(6);
    painter.setPen(PrintedMarks::red());
    // Letters and spots are kept in two lists but share the font, the red pen and the rule about
    // boxes.
    for (const auto* texts : {&lines.letters, &lines.spots})
        for (const scriptpage::SpotText& letter : *texts)
            if (!underABox(letter.rect))
                TextMetrics::drawInRect(painter, letter.text, letter.rect, letterFont, Qt::AlignLeft, true);
    // The colour key is drawn last because a page without one leaves the method here.
    if (!lines.key)
        return;
    const scriptpage::ColourKey& key = *lines.key;
    const QFont keyFont = ReportFonts::helvetica(8);
    painter.setPen(Qt::black);
    TextMetrics::drawInRect(painter, key.heading, key.headingRect, keyFont, Qt::AlignLeft, true);
    for (const scriptpage::ColourKey::Entry& entry : key.entries) {
        painter.setPen(Qt::black);
        TextMetrics::drawInRect(painter, entry.text, entry.textRect, keyFont, Qt::AlignLeft, true);
        painter.save();
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(entry.swatch);
        // Filled after the outline, so the fill covers the inner half of the one-point stroke. For
        // a swatch starting at x 50 the stroke reaches from 49.5 to 50.5, and an opaque colour
        // leaves the part up to 50 visible.
        painter.fillRect(entry.swatch, entry.color);
        painter.restore();
    }
}

void ReportScriptPage::drawNoteBoxes(QPainter& painter, const QList<scriptpage::NoteBox>& boxes,
                                     const QList<ScriptPageContent::Note>& notes) const
{
    const QFont font = ReportFonts::helvetica(8);
    for (const scriptpage::NoteBox& box : boxes) {
        // box.note is an index into notes and is not checked, so the boxes must be passed with the
        // list they were planned from: actionBoxes with actionNotes(), dialogueBoxes with
        // dialogueChanges().
        const scriptpage::BoxNote& note = notes[box.note].box;
        painter.save();
        // The box is laid over the camera lines that pass it, so its texts stay clear of them.
        painter.fillRect(QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top), Qt::white);
        // Flat caps end each stroke exactly at its corner. The outline follows the white fill,
        // which would otherwise cover its inner half.
        painter.setPen(QPen(note.color, 1, Qt::SolidLine, Qt::FlatCap));
        const auto line = [&](double x1, double y1, double x2, double y2) {
            painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        };
        // The box is two cells, top to mid and mid to bottom, that share the line at mid. The
        // sides are drawn cell by cell.
        line(box.left, box.top, box.right, box.top);
        line(box.left, box.top, box.left, box.mid);
        line(box.right, box.top, box.right, box.mid);
        line(box.left, box.mid, box.right, box.mid);
        line(box.left, box.mid, box.left, box.bottom);
        line(box.right, box.mid, box.right, box.bottom);
        line(box.left, box.bottom, box.right, box.bottom);
        painter.setPen(Qt::black);
        // Each text broken as it was measured: at the text width less the cell's 4 points, a point
        // and a half below its cell's top line.
        TextMetrics::drawInRect(
            painter, note.upper,
            QRectF(box.textLeft, box.top + 1.5, box.textWidth - 4, box.mid - box.top - 1.5), font);
        TextMetrics::drawInRect(
            painter, note.lower,
            QRectF(box.textLeft, box.mid + 1.5, box.textWidth - 4, box.bottom - box.mid - 1.5), font);
        painter.restore();
    }
}

void ReportScriptPage::redrawScriptParts(QPainter& painter, const ScriptPagePlan::Page& page) const
{
    const ScriptLinePainter& lines = m_linePainter;
    painter.setPen(Qt::black);
    for (const scriptpage::PlacedPart& placed : page.parts) {
        // placed.part selects the broken text. Lines come ready from the plan, so no wrapping
        // happens here.
        const scriptpage::PartText& text = m_plan.texts[placed.part];
        if (text.lines.isEmpty())
            continue;
        const QRectF& r = placed.rect;
        painter.save();
        // Cut at the rectangle's sides and at the foot of the room the part takes.
        painter.setClipRect(QRectF(r.x(), r.y(), r.width(), std::max(r.height(), placed.taken)),
                            Qt::IntersectClip);
        for (qsizetype n = 0; n < text.lines.size(); ++n) {
            const double top = r.y() + n * text.lineStep;
            // A line is drawn if its top lies inside the room taken. With y 100, a step of 12 and
            // 30 taken, the tops 100, 112 and 124 are drawn and 136 ends the loop; the clip cuts
            // what hangs below 130.
            if (top >= r.y() + placed.taken)
                break;
            const QString& line = text.lines[n];
            // Every character has the same advance, so the width is a plain product, trailing
            // spaces included. Ten characters at 6.6 points use 66; in a rectangle 200 wide they
            // start 134 points in when right-aligned and 67 when centred.
            const double used = line.size() * lines.advance();
            double x = r.x();
            if (text.alignment & Qt::AlignRight)
                x = r.x() + r.width() - used;
            else if (text.alignment & Qt::AlignHCenter)
                x = r.x() + (r.width() - used) / 2;
            lines.drawLine(painter, line, x, top);
        }
        painter.restore();
    }
    const QFont numbers = ReportFonts::courier(scriptpage::TextSize);
    // Scene numbers stand in the margins, so they are drawn once the parts' clips have been
    // restored.
    for (const ScriptPagePlan::SceneNumber& number : page.sceneNumbers)
        TextMetrics::drawInRect(painter, number.text, number.rect, numbers);
}
