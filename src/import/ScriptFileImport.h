#pragma once

#include "import/PDFParsedScript.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class MMXMLParsedScript;
class XMLParsedScript;

// One import of a Final Draft (fdx), Screenwriter (mmx) or script-exchange (corvinaes) file, run
// the way the script revisions window runs it: the file read as that window reads it, the
// operation on a one-thread pool, and the caller waiting for its finish. Tools and benchmarks use it
// to see what an import of a file gives without any window.
class ScriptFileImport
{
public:
    enum class Status {
        Finished,        // the import finished; code holds its result code
        NothingToImport, // an exchange file without any text
        Unreadable,      // the file cannot be read
        UnknownFormat,   // not one of the three extensions
        NoResult,        // the operation ended without its finish
    };

    struct Result {
        Status status = Status::UnknownFormat;
        // 101 or an importer's failure code; a finished exchange-file read counts as 101.
        qint64 code = 0;
        // On 101 the result as the preview receives it: the exchange-file operation itself, or the
        // XML importer's lists wrapped with its count of numbered pages as the page count. After a
        // failure, an empty result.
        std::unique_ptr<PDFParsedScript> script;
        // From reading the file to the finish callback.
        qint64 elapsedMs = 0;
    };

    // The whole file as an import reads it; none when it is no file or cannot be read.
    static std::optional<QByteArray> fileContents(const QString& path);

    // A finished Final Draft or Screenwriter import's lists, wrapped as the preview and the write
    // receive them, with the count of numbered pages as the page count.
    static std::unique_ptr<PDFParsedScript> wrappedResult(const XMLParsedScript& operation);
    static std::unique_ptr<PDFParsedScript> wrappedResult(const MMXMLParsedScript& operation);

    // True for "fdx", "mmx" and "corvinaes" in any case.
    static bool readsExtension(const QString& extension);
    static Result run(const QString& path);
};
