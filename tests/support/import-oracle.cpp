// import-oracle FILE [--start-page N]
//
// Holds the words of a PDF import against the words `pdftotext -layout` reads from the same pages
// (see ImportOracle.h) and prints one line for each difference left, then a summary line. For
// trying the importer on real scripts by hand; the tests run the same comparison on their fixtures.
//
// Exit status: 0 when no difference is left, 1 when some are, 2 for wrong usage or a file that
// pdftotext or the import cannot read.
#include "support/ImportOracle.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    qint64 startingPage = 1;
    const qsizetype flag = arguments.indexOf(QStringLiteral("--start-page"));
    if (flag >= 0) {
        bool ok = false;
        startingPage = flag + 1 < arguments.size() ? arguments.at(flag + 1).toLongLong(&ok) : 0;
        if (!ok || startingPage < 1) {
            std::fprintf(stderr, "usage: import-oracle FILE [--start-page N]\n");
            return 2;
        }
        arguments.remove(flag, 2);
    }
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: import-oracle FILE [--start-page N]\n");
        return 2;
    }
    const importoracle::Result result = importoracle::compare(arguments.first(), startingPage);
    if (!result.ran) {
        std::fprintf(stderr, "import-oracle: %s\n", qPrintable(result.error));
        return 2;
    }
    for (const importoracle::Difference& difference : result.differences)
        std::printf("%s\n", qPrintable(importoracle::describe(difference)));
    std::printf("code %lld, %lld parts, %lld differences\n", static_cast<long long>(result.code),
                static_cast<long long>(result.parts), static_cast<long long>(result.differences.size()));
    return result.differences.isEmpty() ? 0 : 1;
}
