#pragma once

#include "reports/logs/ClipRowTable.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class CompleteClip;

// Every recorded clip of the production by sound roll: each roll starts a page under a roll
// heading, and each clip has a boxed row with its timecodes, slate, description, take (with its
// status mark), running time and select. The constructor sorts, measures and pages the rows and
// works out every cell's text, so drawing a page reads only that layout.
class ReportSoundRolls : public ClipRowTable
{
public:
    // The take text marks a further run before the number: "*3".
    using RowLayout = Row;
    struct RollHeading {
        int page = 0;
        double y = 0;
        QString roll;
    };

    ReportSoundRolls(Production* production, const PrintInfo& printInfo);
    ~ReportSoundRolls() override;

    QString reportTitle() const override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    const std::vector<RowLayout>& rowLayouts() const { return m_layouts; }
    const std::vector<RollHeading>& rollHeadings() const { return m_headings; }

    // The room of a page for rows, in whole points (15 less under a roll heading).
    double pageRoom() const;
    // The row's height: 18, or what its description or comments need wrapped at 156 with 2 points
    // above and below.
    double determineRowHeight(const CompleteClip& row) const;
    // The select type, then "-" and the select comments.
    QString commentsText(const CompleteClip& row) const;

private:
    void layOut();
    void addHeaderForPage(QPainter& painter, int p, const QRectF& r) const;
    void addSoundRoll(QPainter& painter, const QString& roll, double y, const QRectF& r,
                      bool continued) const;
    void drawRow(QPainter& painter, const CompleteClip& row, const RowLayout& layout) const;

    std::vector<RowLayout> m_layouts;
    std::vector<RollHeading> m_headings;
};
