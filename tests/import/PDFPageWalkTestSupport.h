#pragma once

// Feeding pages of positioned lines to the page walk, without a PDF, and writing down what it made:
// script parts, scenes and element layout reports, each as one line of text.

#include "import/PDFPageWalk.h"
#include "import/PDFParsedScript.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace walktest
{

// One piece of page text: x, y (points, y up the page), text, page scale.
struct Line {
    float x;
    float y;
    const char* text;
    float scale = 1.0f;
};

inline QList<PDFImportLine> lines(std::initializer_list<Line> rows)
{
    QList<PDFImportLine> result;
    for (const Line& row : rows) {
        PDFImportLine line;
        line.x = row.x;
        line.y = row.y;
        line.text = QString::fromUtf8(row.text);
        line.lastCMA = row.scale;
        result.append(line);
    }
    return result;
}

// The first row of a script: scene 1 numbered on both sides, which also gives the scene-number
// column 72 and the text margin 108.
inline QList<Line> openingRow(float y = 720.0f)
{
    return {{72.0f, y, "1"}, {108.0f, y, "INT. HOUSE - DAY"}, {532.8f, y, "1"}};
}

// "type|sceneID|page|order|character|text"
inline QStringList partsOf(const PDFParsedScript& result)
{
    QStringList out;
    for (const auto& part : result.scriptParts())
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(part->partType)
                   .arg(part->sceneID)
                   .arg(part->pageNumber)
                   .arg(part->pageOrder)
                   .arg(part->character, part->scriptText);
    return out;
}

// "sceneID|number|act|page|included|slug"
inline QStringList scenesOf(const PDFParsedScript& result)
{
    QStringList out;
    for (const auto& scene : result.scenes())
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(scene->sceneID)
                   .arg(scene->sceneNumber, scene->act, scene->scriptPageNumber)
                   .arg(scene->includedFlag)
                   .arg(scene->slug);
    return out;
}

class Walk
{
public:
    Walk() : m_walk(m_result)
    {
        m_walk.setLayoutReportObserver([this](qint64 type, float left, float right) {
            m_reports << QStringLiteral("%1:%2-%3").arg(type).arg(double(left)).arg(double(right));
        });
    }

    // Walks the next page (pages count from 1; the first is the first parsed).
    Walk& page(const QList<PDFImportLine>& pageLines)
    {
        m_walk.walkPage(pageLines, m_nextPage++, 1);
        return *this;
    }
    Walk& page(std::initializer_list<Line> rows) { return page(lines(rows)); }
    // The opening row, then the given rows, as the first page.
    Walk& openingPage(std::initializer_list<Line> rows)
    {
        QList<Line> all = openingRow();
        all.append(QList<Line>(rows));
        QList<PDFImportLine> pageLines;
        for (const Line& row : all)
            pageLines += lines({row});
        return page(pageLines);
    }

    const PDFParseState& state() const { return m_walk.state(); }
    const PDFParsedScript& result() const { return m_result; }
    const QStringList& reports() const { return m_reports; }

    QStringList parts() const { return partsOf(m_result); }
    QStringList scenes() const { return scenesOf(m_result); }

private:
    PDFParsedScript m_result;
    PDFPageWalk m_walk;
    qint64 m_nextPage = 1;
    QStringList m_reports;
};

} // namespace walktest
