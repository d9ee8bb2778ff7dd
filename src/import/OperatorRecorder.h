#pragma once

#include <QtGlobal>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

class PDFParsedScript;

// Scans a page's decoded content stream for the operators the importer reads and records them on
// the operation's codeObjects. Operands gather until their operator arrives; an operator the
// importer does not read only drops them. The bytes are read token by token, and operands are kept
// as plain values (numbers as doubles, strings and names as bytes), so nothing of the PDF
// library's object model is built. Inline image data is skipped; damage (a bad token, an
// unbalanced bracket, a cut-off string) loses that token only, and the scan goes on to the end.
// Text drawn by form objects, annotations and glyph procedures is never seen.
class OperatorRecorder
{
public:
    explicit OperatorRecorder(PDFParsedScript& operation) : m_operation(operation) {}

    void scan(const char* data, size_t size);
    void scan(const std::string& contents) { scan(contents.data(), contents.size()); }
    // Off: every token is read by the library's tokenizer, which the quick reader must agree with
    // token for token (for the tests that compare the two).
    void setQuickReading(bool on) { m_quickReading = on; }

    // A page whose records pass the limit is read no further: the scan ends at once and
    // reachedRecordLimit() says so.
    void setRecordLimit(qsizetype limit) { m_recordLimit = limit; }
    bool reachedRecordLimit() const { return m_reachedRecordLimit; }

    enum class Op;     // the operators the recorder tells apart
    struct QuickToken; // a token read without the library's tokenizer

private:
    enum class Kind { Number, String, Name, Array, Other };
    struct Operand {
        Kind kind = Kind::Other;
        double number = 0.0;
        std::string bytes; // a string's bytes, or a name without its "/"
        size_t itemsBegin = 0;
        size_t itemsEnd = 0; // an array's items in m_items
    };
    // The next operand slot (its old capacity reused) on the stack, or in the open array.
    Operand& push(Kind kind);
    void record(Op op);
    void clearOperands();

    PDFParsedScript& m_operation;
    // The character and word spacing of the text state (Tc, Tw), which q saves and Q restores. They
    // widen what a font with widths of its own shows; a page starts with both at 0.
    struct Spacing {
        double character = 0.0;
        double word = 0.0;
    };
    Spacing m_spacing;
    std::vector<Spacing> m_savedSpacing;
    size_t m_unsavedSpacing = 0; // q past the nesting limit, which their Q then restore nothing for
    std::vector<Operand> m_operands;
    size_t m_operandCount = 0;
    std::vector<Operand> m_items; // the items of the arrays on the stack
    size_t m_itemCount = 0;
    int m_arrayDepth = 0;      // open "[" of the operand being read
    int m_dictionaryDepth = 0; // open "<<": a dictionary operand is skipped whole
    bool m_quickReading = true;
    qsizetype m_recordLimit = std::numeric_limits<qsizetype>::max();
    bool m_reachedRecordLimit = false;
};
