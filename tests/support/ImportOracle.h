#pragma once

#include <QString>
#include <QStringList>

namespace importoracle
{

// The words of a PDF import held against the words `pdftotext -layout` reads from the same pages:
// every script part's text (a speech with its cue first), runs of blanks made one, in script order,
// against the page text without what the import drops on purpose: page numbers (a page's first or
// last row), "(MORE)" and "(CONTINUED)" rows, "N CONTINUED: N" rows, the cue that a speech continued
// from the page before repeats, scene numbers beside headings, act and end-of-act lines, and
// whatever stands before the first part (a title block). What is left is a difference: words only
// the page has, or only the import has, each with where it stands.
struct Difference {
    QString pageOnly;    // words the page text has and the import lacks
    QString importOnly;  // words the import has and the page text lacks
    int line = 0;        // the line of pdftotext's output it stands at (from 1)
    qsizetype part = -1; // the script part it stands in or after (from 0); -1 before the first
};

struct Result {
    bool ran = false; // pdftotext ran and the import finished
    qint64 code = 0;  // the import's result code
    qsizetype parts = 0;
    QList<Difference> differences;
    QString error; // why it did not run
};

// Imports the file from the starting page as the program does and compares.
Result compare(const QString& pdfPath, qint64 startingPage = 1);

// One line a difference, for a test's failure message or the tool's output.
QString describe(const Difference& difference);

} // namespace importoracle
