// Makes the getting-started guide's PDF from its text: "# " starts a heading, a blank line a
// paragraph. Pages are US Letter, set in the report fonts.
//   corvina_make_guide GUIDE.txt OUT.pdf

#include "platform/print/PdfOutput.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/TextMetrics.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cstdio>

// Lays out a plain text guide as PDF pages in a single pass. The text is cut into blocks at blank
// lines, and each block is measured, moved to a new page if it doesn't fit, then drawn at a
// running height y. The pages go to a temporary file that takes the target's name at the end.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvina"));
    if (argc != 3) {
        std::fprintf(stderr, "usage: corvina_make_guide GUIDE.txt OUT.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    // Text mode turns CRLF into LF, which the split on two newlines relies on.
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text) || !ReportFonts::ensureLoaded()) {
        std::fprintf(stderr, "corvina_make_guide: cannot read %s or load the report fonts\n", argv[1]);
        return 1;
    }
    const QStringList blocks =
        QString::fromUtf8(source.readAll()).split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);

    // Written beside the target and renamed, so a cut-off run leaves the old guide in place.
    const QString target = QString::fromLocal8Bit(argv[2]);
    const QString passing = target + QStringLiteral(".part");
    {
        // This scope ends the painter first, then the writer, so the PDF is finished before the
        // rename.
        auto pdf =
            PdfOutput::writer(passing, QPageSize::Letter, QStringLiteral("Getting Started with Corvina"));
        QPainter painter(pdf.get());
        const double margin = 54;
        const double width = 612 - 2 * margin;
        const double bottom = 792 - margin;
        double y = margin;
        for (QString block : blocks) {
            // Three newlines in a row leave one at the block's start, which would hide "# ".
            block = block.trimmed();
            const bool heading = block.startsWith(QStringLiteral("# "));
            if (heading)
                block = block.mid(2);
            block.replace(QLatin1Char('\n'), QLatin1Char(' '));
            const QFont font = ReportFonts::helvetica(heading ? 16 : 11, heading);
            const double height = TextMetrics::heightForWidth(block, float(width), font);
            if (y + height > bottom) {
                pdf->newPage();
                y = margin;
            }
            if (heading && y > margin)
                y += 8;
            TextMetrics::drawInRect(painter, block, QRectF(margin, y, width, height + 2), font);
            y += height + (heading ? 8 : 10);
        }
    }
    // QFile::rename won't replace an existing file.
    QFile::remove(target);
    if (!QFile::rename(passing, target)) {
        std::fprintf(stderr, "corvina_make_guide: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
