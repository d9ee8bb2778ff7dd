#include "import/PDFParsedScript.h"

// The page walk: a page's sorted lines become paragraphs, script parts and scenes.
void PDFParsedScript::walkPage(const QList<PDFImportLine>& lines, qint64 pageIndex)
{
    Q_UNUSED(lines)
    Q_UNUSED(pageIndex)
}
