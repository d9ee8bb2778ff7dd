#pragma once

#include "reports/script/PlannedReport.h"

#include <QStringList>

#include <memory>

class ScratchPad;

// The notes of one scratch-pad topic flowed over as many pages as they need, under the movie title
// and the topic. The notes are divided into page texts once, at construction.
class ReportScratchPadNotes : public PlannedReport
{
public:
    ReportScratchPadNotes(Production* production, std::shared_ptr<ScratchPad> scratchPad,
                          const PrintInfo& printInfo);

    QString reportTitle() const override;
    // The text of each page, in page order; empty for empty notes.
    const QStringList& pageTexts() const { return m_pageTexts; }
    // The room a page's text has: first page less than the others.
    int textHeight(int p) const;

private:
    void layOut();
    void startNotesPage();

    std::shared_ptr<ScratchPad> m_scratchPad;
    QStringList m_pageTexts;
};
