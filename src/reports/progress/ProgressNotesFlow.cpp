#include "reports/progress/ProgressNotesFlow.h"

#include "platform/core/LocalizedStrings.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "reports/logs/DailyLogNotes.h"

namespace progress
{

QList<NotesOnPage> flowNotes(const QString& notes, qint64 page, double t, const NotesGeometry& g,
                             const NotesRule& rule, qint64 lastPage)
{
    QList<NotesOnPage> pages;
    const auto on = [&pages](qint64 p) -> NotesOnPage& {
        if (pages.isEmpty() || pages.last().page != p)
            pages.append(NotesOnPage{p, std::nullopt, std::nullopt});
        return pages.last();
    };
    const QString labelText = LocalizedStrings::text("NOTES").toUpper() + QLatin1Char(':');
    const double x = g.left + 3;

    qint64 p = page;
    if (notes.isEmpty()) {
        if (t + 33 < g.limit(p))
            on(p).label = PlacedText{labelText, QRectF(x, t + 21, 50, 15), 8, true};
        return pages;
    }
    // The label waits for a page with room for it and a line or two below it; a page whose body
    // top is t has all the room there is.
    while (t + 42 > g.limit(p) && t != g.bodyTop(p) && p + 1 < lastPage) {
        ++p;
        t = g.bodyTop(p);
    }
    on(p).label = PlacedText{labelText, QRectF(x, t + rule.labelOffset, 50, 12), 8, true};

    const QFont font = ReportFonts::helvetica(8);
    const double lineHeight = TextMetrics::heightForWidth(QStringLiteral("X"), float(notesWidth), font);
    // Notes that go on start a little below the header's rule of their page, clear of it.
    constexpr double belowRule = 3;
    const auto continuedTop = [&](qint64 continuedPage) { return g.bodyTop(continuedPage) + belowRule; };
    QString remaining = notes;
    double v = t + 30;
    while (!remaining.isEmpty() && p < lastPage) {
        const double room = g.limit(p) - v;
        const bool continuing = v == continuedTop(p);
        const TextRange fits = TextMetrics::splitText(remaining, float(room), float(notesWidth), font);
        if (fits.length >= remaining.size()) {
            const double h = TextMetrics::heightForWidth(remaining, float(notesWidth), font);
            on(p).text = PlacedText{remaining, QRectF(x, v, notesWidth, h)};
            break;
        }
        if (!continuing && (room <= rule.minimumRoom || room < lineHeight)) {
            ++p;
            v = continuedTop(p);
            continue;
        }
        const qsizetype n = std::max<qsizetype>(1, fits.length);
        on(p).text = PlacedText{remaining.left(n), QRectF(x, v, notesWidth, room)};
        remaining = DailyLogNotes::carriedText(remaining.mid(n));
        ++p;
        v = continuedTop(p);
    }
    return pages;
}

} // namespace progress
