/*
 * Forwards a page's lines to one walk kept across pages.
 */
#include "import/PDFPageWalk.h"
#include "import/PDFParsedScript.h"

void PDFParsedScript::walkPage(const QList<PDFImportLine>& lines, qint64 pageIndex)
{
    // Unset only when called outside parsePDFFileRedo, which makes its own.
    if (!m_pageWalk)
        m_pageWalk = std::make_unique<PDFPageWalk>(*this);
    m_pageWalk->walkPage(lines, pageIndex, m_startingPageNumber);
}
