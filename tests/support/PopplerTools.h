#pragma once

// The poppler tools that read the PDFs the reports write: their page count, a page's text, a page
// rendered as a picture.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace poppler
{

// Runs a poppler tool and answers what it printed.
inline QString run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString pdfInfo(const QString& path)
{
    return run(QStringLiteral("pdfinfo"), {path});
}

inline QString pageText(const QString& path, int page, bool layout = false)
{
    QStringList arguments{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                          QString::number(page)};
    if (layout)
        arguments << QStringLiteral("-layout");
    return run(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
}

inline int pageCountOf(const QString& path)
{
    for (const QString& line : pdfInfo(path).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// Page n of the PDF as a PNG at the resolution given, written as <prefix>.png; answers its path.
inline QString renderPage(const QString& path, int page, const QString& prefix, int dpi = 60)
{
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), path, prefix});
    return prefix + QStringLiteral(".png");
}

} // namespace poppler
