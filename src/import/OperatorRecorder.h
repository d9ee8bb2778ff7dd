#pragma once

#include "platform/pdf/Qpdf.h"

#include <vector>

class PDFParsedScript;

// Scans a page's content stream for the text operators the importer reads and records them on the
// operation's codeObjects. Operands gather until their operator arrives; an operator the importer
// does not read only drops them. Text drawn by form objects, annotations and glyph procedures is
// never seen.
class OperatorRecorder : public QPDFObjectHandle::ParserCallbacks
{
public:
    explicit OperatorRecorder(PDFParsedScript& operation) : m_operation(operation) {}

    void handleObject(QPDFObjectHandle object, size_t offset, size_t length) override;
    void handleEOF() override;

private:
    void record(const std::string& op);

    PDFParsedScript& m_operation;
    std::vector<QPDFObjectHandle> m_operands;
};
