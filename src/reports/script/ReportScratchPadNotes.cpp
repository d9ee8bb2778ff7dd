#include "reports/script/ReportScratchPadNotes.h"

#include "Shared_Classes/Database_Classes/ScratchPad.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"
#include "store/Production.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

ReportScratchPadNotes::ReportScratchPadNotes(Production* production, std::shared_ptr<ScratchPad> scratchPad,
                                             const PrintInfo& printInfo)
    : PlannedReport(production, printInfo), m_scratchPad(std::move(scratchPad))
{
    layOut();
}

QString ReportScratchPadNotes::reportTitle() const
{
    return m_scratchPad ? m_scratchPad->topic().value_or(QString()) : QString();
}

int ReportScratchPadNotes::textHeight(int p) const
{
    // The text runs down to 40 above the bottom margin; it starts 57 below the top margin on the
    // first page and 52 below on the others.
    const PrintInfo& i = printInfo();
    return int(i.height - i.bottom - 40 - i.top - (p == 0 ? 57 : 52));
}

void ReportScratchPadNotes::startNotesPage()
{
    startPage(1);
    const int p = currentPage();
    const PrintInfo& i = printInfo();
    const double top = i.top + i.height * p;
    // The movie title on the first line, the topic on the second.
    placeText(QRectF(i.left, top, i.width - 2 * i.left, 20),
              production() ? production()->movieTitle().value_or(QString()) : QString(), 15, true,
              Qt::AlignHCenter);
    placeText(QRectF(i.left, top + 20, i.width - 2 * i.left, 20), reportTitle(), 15, true, Qt::AlignHCenter)
        .tag = QStringLiteral("topic");
    placeText(rectForDate(p), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), 10);
    placeRule(QPointF(i.left, top + 52), i.width - i.right, 2);
}

void ReportScratchPadNotes::layOut()
{
    const PrintInfo& i = printInfo();
    const QFont font = ReportFonts::helvetica(12);
    const double width = i.width - i.left - i.right;
    QString text = m_scratchPad ? m_scratchPad->notes().value_or(QString()) : QString();
    startNotesPage();
    while (!text.isEmpty()) {
        const int p = currentPage();
        const int room = textHeight(p);
        const float h = TextMetrics::heightForWidth(text, float(width), font);
        // A first page with no room at all moves on; otherwise as much as fits, at least a
        // character. A "(" opening the rest stays with it; the line breaks at the break go.
        if (!(h < room) && room <= 0 && p == 0) {
            startNotesPage();
            continue;
        }
        const QString part = takeFitting(text, h < room, room, width, font);
        m_pageTexts << part;
        // Every page's text is drawn 57 below the top margin, in the room its page offers.
        placeText(QRectF(i.left, i.top + i.height * p + 57, width, room), part, 12).tag =
            QStringLiteral("text:%1").arg(p);
        if (!text.isEmpty())
            startNotesPage();
    }
    finishPlan();
}
