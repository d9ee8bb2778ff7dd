/*
 * Prints script pages to PDF files in a folder. run takes the page texts, such as pageList gives,
 * and sends either the whole list or slices sized by splitSizes to printFile. That draws one file,
 * commits it and records its path or a reason in the shared Outcome, so one file's failure does
 * not stop the next. Progress counts script pages over the whole job, not per file. The step
 * observer is held once for the process.
 */
#include "app/WholeScriptPrint.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "app/ReportFileNames.h"
#include "platform/print/PrintableView.h"
#include "platform/print/ReportFonts.h"
#include "platform/print/ReportPrinting.h"
#include "reports/ReportPaper.h"
#include "reports/scriptpages/ScriptPagesPrintRun.h"
#include "store/Borrowing.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "ui/ProgressWindowController.h"

#include <QDir>
#include <QPainter>

namespace
{

constexpr qsizetype PagesPerFile = 40;

// An empty observer, the state at start, means that nobody is told.
WholeScriptPrint::StepObserver& stepObserver()
{
    static WholeScriptPrint::StepObserver observer;
    return observer;
}

// The one page of a file of facing pages whose script pages have no shot logged: it says so, so
// the file of every part of the script is there and reads for what it is.
class NoFacingPagesNotice : public PrintableView
{
public:
    NoFacingPagesNotice(const PrintInfo& printInfo, const QString& first, const QString& last)
        : m_printInfo(printInfo),
          m_text(first == last
                     ? QStringLiteral("No shots are logged on script page %1.").arg(first)
                     : QStringLiteral("No shots are logged on script pages %1 to %2.").arg(first, last))
    {
    }
    QSizeF pageSize() const override { return m_printInfo.paperSize(); }
    qint64 knowsPageRange() const override { return 1; }
    QRectF rectForPage(qint64 pageNumber) const override
    {
        const QSizeF size = pageSize();
        return QRectF(0, size.height() * double(pageNumber - 1), size.width(), size.height());
    }
    void drawRect(QPainter& painter, const QRectF&) override
    {
        const QSizeF size = pageSize();
        const QRectF title(m_printInfo.left, m_printInfo.top,
                           size.width() - m_printInfo.left - m_printInfo.right, 20);
        painter.setPen(Qt::black);
        painter.setFont(ReportFonts::helvetica(15, true));
        painter.drawText(title, Qt::AlignHCenter | Qt::AlignTop, reportTitle());
        painter.setFont(ReportFonts::helvetica(12));
        painter.drawText(title.translated(0, 60).adjusted(0, 0, 0, 40),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_text);
    }
    QString reportTitle() const override { return QStringLiteral("SCRIPT FACING PAGE"); }

private:
    PrintInfo m_printInfo;
    QString m_text;
};

} // namespace

bool WholeScriptPrint::isOutputTag(int tag)
{
    return tag == FacingAndLined || tag == Unlined || tag == FacingOnly || tag == LinedOnly;
}

QStringList WholeScriptPrint::pageList(Production& production)
{
    QStringList pages;
    Borrowing<Scene> scenes(&production, &ProductionCache::releaseScenes);
    production.retainScenesCurrent(scenes.records());
    // Sorted before the pages are gathered, because the list has to follow script order.
    record::stableSort(scenes.records(), &Scene::sortBySortOrder);
    production.scriptPages(pages, scenes.records());
    return pages;
}

// The integer divisions push the remainder into the last file. 100 pages give 100 / 40 + 1 = 3
// files of 33, 33 and 34; 40 pages already give two of 20. The last can pass 40: 119 pages give
// 39, 39 and 41.
QList<qsizetype> WholeScriptPrint::splitSizes(qsizetype pages)
{
    QList<qsizetype> sizes;
    if (pages <= 0)
        return sizes;
    const qsizetype files = pages / PagesPerFile + 1;
    const qsizetype each = pages / files;
    for (qsizetype file = 0; file + 1 < files; ++file)
        sizes << each;
    sizes << pages - each * (files - 1);
    return sizes;
}

PrintInfo WholeScriptPrint::facingPrintInfo(const Production& production)
{
    return printInfoForProduction(production, 20, 25, 45, 35);
}

// Differs from the facing layout only in the third number, 35 instead of 45.
PrintInfo WholeScriptPrint::linedPrintInfo(const Production& production)
{
    return printInfoForProduction(production, 20, 25, 35, 35);
}

QString WholeScriptPrint::progressTitle(int tag)
{
    return tag == Unlined ? QStringLiteral("Processing Full Script")
                          : QStringLiteral("Processing Full Facing and Lined Script");
}

QString WholeScriptPrint::progressMessage(const QString& page, qsizetype number, qsizetype total)
{
    return QStringLiteral("Processing Script Page %1 (%2 of %3)...").arg(page).arg(number).arg(total);
}

void WholeScriptPrint::setStepObserver(StepObserver observer)
{
    stepObserver() = std::move(observer);
}

WholeScriptPrint::WholeScriptPrint(Production& production, int tag, const QString& folder)
    : m_production(production), m_tag(tag), m_folder(folder)
{
}

WholeScriptPrint::Outcome WholeScriptPrint::run(const QStringList& pages, ProgressWindowController& progress)
{
    Outcome outcome;
    if (!isOutputTag(m_tag) || pages.isEmpty())
        return outcome;
    const QString title = m_production.movieTitle().value_or(QString());
    // Begun once with the count of the whole list, since all the files step the same window.
    progress.begin(progressTitle(m_tag), int(pages.size()));
    if (m_tag == Unlined) {
        printFile(ReportFileNames::unlinedScript(title), pages, 1, pages.size(), progress, outcome);
        return outcome;
    }
    qsizetype first = 0;
    // With 100 pages, first is 0, 33 and 66 and the files' first numbers are 1, 34 and 67. No
    // slice is empty, as pages is not, so constFirst and constLast are valid.
    for (const qsizetype size : splitSizes(pages.size())) {
        const QStringList slice = pages.mid(first, size);
        printFile(ReportFileNames::linedScript(title, slice.constFirst(), slice.constLast()), slice,
                  first + 1, pages.size(), progress, outcome);
        first += size;
    }
    return outcome;
}

void WholeScriptPrint::printFile(const QString& name, const QStringList& slice, qsizetype firstNumber,
                                 qsizetype total, ProgressWindowController& progress, Outcome& outcome)
{
    const QString path = QDir(m_folder).filePath(name);
    const PrintInfo facing = facingPrintInfo(m_production);
    const PrintInfo lined = linedPrintInfo(m_production);
    ReportPdfFile file(path, lined);
    ScriptPagesPrintRun::Choice choice;
    choice.facingPages = m_tag == FacingAndLined || m_tag == FacingOnly;
    // The last branch serves FacingAndLined and LinedOnly; run has already turned away unknown
    // tags.
    choice.linedPages = m_tag == FacingOnly ? ScriptPagesPrintRun::LinedPages::None
                        : m_tag == Unlined  ? ScriptPagesPrintRun::LinedPages::TextOnly
                                            : ScriptPagesPrintRun::LinedPages::WithLinesAndNotes;
    // A new run per file: the clips a facing page lists are not listed again in this file only.
    ScriptPagesPrintRun run(&m_production, nullptr, 0, choice, facing, lined, file);
    // The lambda captures by reference, which holds because run lives no longer than these locals.
    // done counts within the file: with firstNumber 34, a done of 1 gives 34 + 1 - 1 = 34.
    run.setProgress([&](const QString& page, qsizetype done, qsizetype) {
        progress.step(progressMessage(page, firstNumber + done - 1, total));
        if (stepObserver())
            stepObserver()(progress);
    });
    const qint64 appended = run.printPages(slice);
    // A refused or failed run returns before commit, which is what puts the file under its name.
    // The check also comes before the test for zero pages, or a refusal could be taken for a part
    // without shots.
    if (!run.refusal().isEmpty()) {
        // One arg call with both texts fills the places in a single pass, so a percent sign and
        // digit in the path is not taken for a placeholder.
        outcome.failed << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), run.refusal());
        return;
    }
    if (!file.failure().isEmpty()) {
        outcome.failed << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.failure());
        return;
    }
    // Facing pages alone for script pages without a shot: the part's file holds a page that
    // says so.
    if (appended == 0) {
        NoFacingPagesNotice notice(facing, slice.constFirst(), slice.constLast());
        file.append(notice);
    }
    // Commit can still fail, so the path counts as written only once its result is known.
    const ReportFileResult result = file.commit();
    if (result.ok)
        outcome.written << path;
    else
        outcome.failed << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), result.reason);
}
