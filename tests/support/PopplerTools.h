#pragma once

// The poppler tools that read the PDFs the program writes: their page count, a page's text, the
// words with their boxes, a page rendered as a picture, the images drawn. Every test that reads a
// PDF goes through here. A tool that does not start, does not finish or fails (a file that is no
// PDF, a page that is not there) fails the test, so a check of a missing page's text can never pass
// on nothing.

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace poppler
{

// What a tool printed on its standard output, or why it did not run through.
struct Output {
    QString text;
    QString failure; // empty when the tool finished with exit code 0

    bool ok() const { return failure.isEmpty(); }
};

// Runs a poppler tool (or another reader of the same files) without a test around it.
inline Output output(const QString& tool, const QStringList& arguments, int timeout = 60000)
{
    QProcess process;
    process.start(tool, arguments);
    Output out;
    if (!process.waitForStarted(timeout)) {
        out.failure = tool + QStringLiteral(" did not start");
        return out;
    }
    if (!process.waitForFinished(timeout)) {
        process.kill();
        process.waitForFinished();
        out.failure = tool + QStringLiteral(" did not finish");
        return out;
    }
    out.text = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        out.failure = tool + QStringLiteral(" exited with %1: ").arg(process.exitCode()) +
                      QString::fromUtf8(process.readAllStandardError()).trimmed();
    return out;
}

// Runs a poppler tool and answers what it printed; a tool that fails fails the test.
inline QString run(const QString& tool, const QStringList& arguments)
{
    const Output out = output(tool, arguments);
    if (!out.ok())
        ADD_FAILURE() << out.failure.toStdString() << " (" << arguments.join(u' ').toStdString() << ")";
    return out.text;
}

inline QString pdfInfo(const QString& path)
{
    return run(QStringLiteral("pdfinfo"), {path});
}

inline int pageCountOf(const QString& path)
{
    for (const QString& line : pdfInfo(path).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// The text of pages first to last, laid out in columns as on the page with layout.
inline QString pagesText(const QString& path, int first, int last, bool layout = false)
{
    QStringList arguments{QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"),
                          QString::number(last)};
    if (layout)
        arguments << QStringLiteral("-layout");
    return run(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
}

inline QString pageText(const QString& path, int page, bool layout = false)
{
    return pagesText(path, page, page, layout);
}

// The text of every page.
inline QString text(const QString& path, bool layout = false)
{
    QStringList arguments;
    if (layout)
        arguments << QStringLiteral("-layout");
    return run(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
}

// A word of a page and its box, in points from the page's top left.
struct Word {
    QString text;
    QRectF box;
    int page = 0; // from 1
};

// Every word of the PDF with its box, page by page (pdftotext -bbox).
inline QList<Word> words(const QString& path)
{
    static const QRegularExpression pattern(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> found;
    int page = 0;
    for (const auto& match : pattern.globalMatch(
             run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}))) {
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString word = match.captured(5);
        word.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        found.append({word,
                      QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                             QPointF(match.captured(3).toDouble(), match.captured(4).toDouble())),
                      page});
    }
    return found;
}

// Page n of the PDF as a PNG at the resolution given, written as <prefix>.png; answers its path.
inline QString renderPage(const QString& path, int page, const QString& prefix, int dpi = 60)
{
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), path, prefix});
    return prefix + QStringLiteral(".png");
}

// The images drawn in the PDF, one row of pdfimages -list for each drawing without its two heading
// lines, split at its blanks: page, num, type, width, height, color, comp, bpc, enc, interp,
// object, ID, …
inline QList<QStringList> images(const QString& path)
{
    QList<QStringList> rows;
    const QStringList lines =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(2))
        rows << line.split(u' ', Qt::SkipEmptyParts);
    return rows;
}

} // namespace poppler
