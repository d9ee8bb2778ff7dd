#include "import/OperatorRecorder.h"

#include "import/PDFParsedScript.h"
#include "platform/pdf/PdfFont.h"
#include "platform/pdf/PdfFontCollection.h"
#include "platform/pdf/PdfSyntax.h"
#include "platform/pdf/Qpdf.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string_view>

namespace
{

// The kerning number of a TJ array, taken as 1/72 point per unit.
constexpr double KerningUnit = 0.0138889;
// The advance of one character of a 12-point monospaced face.
constexpr double CharacterAdvance = 7.0;
// Deeper nesting of q than any writer uses; past it the spacing is saved no more.
constexpr size_t MaximumSavedSpacing = 4096;
// A spacing beyond this (in text space units) is no spacing a page shows: taken as 0.
constexpr double MaximumSpacing = 1.0e4;

double spacingValue(double value)
{
    return std::isfinite(value) && std::fabs(value) <= MaximumSpacing ? value : 0.0;
}

} // namespace

// The operators the importer reads; everything else is Other.
enum class OperatorRecorder::Op {
    ShowText,             // Tj
    ShowTextArray,        // TJ
    NextLineShowText,     // '
    NextLineSpacedShow,   // "
    TextMatrix,           // Tm
    MoveSetLeading,       // TD
    Move,                 // Td
    ConcatMatrix,         // cm
    Save,                 // q
    Restore,              // Q
    NextLine,             // T*
    SetLeading,           // TL
    SetFont,              // Tf
    BeginText,            // BT
    EndText,              // ET
    WordSpacing,          // Tw
    CharSpacing,          // Tc
    LineHeight,           // Tl
    BeginInlineImageData, // ID
    Other,
};

namespace
{

using Op = OperatorRecorder::Op;

// A PDF number token's value, whatever the program's locale; 0 when it is not a number after all.
double numberValue(std::string_view text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Far beyond a float: only its sign matters to what becomes of it.
        return (begin != end && *begin == '-') ? -HUGE_VAL : HUGE_VAL;
    }
    return result.ec == std::errc() ? value : 0.0;
}

Op operatorOf(std::string_view word)
{
    const size_t length = word.size();
    if (length == 0 || length > 2)
        return Op::Other;
    const char first = word[0];
    const char second = length == 2 ? word[1] : '\0';
    switch (first) {
    case 'T':
        switch (second) {
        case 'j':
            return Op::ShowText;
        case 'J':
            return Op::ShowTextArray;
        case 'm':
            return Op::TextMatrix;
        case 'D':
            return Op::MoveSetLeading;
        case 'd':
            return Op::Move;
        case '*':
            return Op::NextLine;
        case 'L':
            return Op::SetLeading;
        case 'f':
            return Op::SetFont;
        case 'w':
            return Op::WordSpacing;
        case 'c':
            return Op::CharSpacing;
        case 'l':
            return Op::LineHeight;
        default:
            return Op::Other;
        }
    case '\'':
        return length == 1 ? Op::NextLineShowText : Op::Other;
    case '"':
        return length == 1 ? Op::NextLineSpacedShow : Op::Other;
    case 'c':
        return second == 'm' ? Op::ConcatMatrix : Op::Other;
    case 'q':
        return length == 1 ? Op::Save : Op::Other;
    case 'Q':
        return length == 1 ? Op::Restore : Op::Other;
    case 'B':
        return second == 'T' ? Op::BeginText : Op::Other;
    case 'E':
        return second == 'T' ? Op::EndText : Op::Other;
    case 'I':
        return second == 'D' ? Op::BeginInlineImageData : Op::Other;
    default:
        return Op::Other;
    }
}

// ---- The quick reader ----------------------------------------------------------------------------
// The tokens writers use every time (plain numbers, names, words, strings without unusual escapes,
// brackets) are read here, straight from the bytes, exactly as the library's tokenizer reads them;
// anything else (comments, unusual blanks, escapes, damage) is left to the library's tokenizer, one
// token at a time, so the two never disagree on what a stream holds.

// Blanks both readers agree on; other PDF blanks go to the library.
bool isQuickBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

using PdfSyntax::hexDigit;
using PdfSyntax::isDelimiter;

// A printable character that is neither blank nor delimiter: part of a name, number or word.
bool isRegular(char c)
{
    return c > ' ' && c < 127 && !isDelimiter(c);
}

// What may follow a name, number or word for the quick reader to be sure where it ends.
bool endsQuickToken(const char* data, size_t size, size_t at)
{
    return at == size || isQuickBlank(data[at]) || isDelimiter(data[at]);
}

// Powers of ten a double holds exactly.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Up to this many digits a number's digits make an exact integer in a double.
constexpr size_t ExactDigits = 15;

} // namespace

struct OperatorRecorder::QuickToken {
    QPDFTokenizer::token_type_e type = QPDFTokenizer::tt_bad;
    std::string_view value;
    size_t end = 0;
    bool hasNumber = false; // number holds the value of a number token
    double number = 0.0;
    std::string bytes; // a string's bytes when they differ from the stream's
};

namespace
{

using QuickToken = OperatorRecorder::QuickToken;

bool readQuickNumber(const char* data, size_t size, size_t at, QuickToken& token)
{
    size_t i = at;
    const bool negative = data[i] == '-';
    if (data[i] == '+' || data[i] == '-')
        ++i;
    quint64 digits = 0;
    size_t digitCount = 0;
    size_t fractionDigits = 0;
    bool point = false;
    for (; i < size; ++i) {
        const char c = data[i];
        if (c >= '0' && c <= '9') {
            if (digitCount < ExactDigits)
                digits = digits * 10 + quint64(c - '0');
            ++digitCount;
            if (point)
                ++fractionDigits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digitCount == 0 || !endsQuickToken(data, size, i))
        return false;
    token.type = point ? QPDFTokenizer::tt_real : QPDFTokenizer::tt_integer;
    token.value = std::string_view(data + at, i - at);
    token.end = i;
    if (digitCount <= ExactDigits) {
        // Both operands exact, so the quotient is the correctly rounded value, as a full parse gives.
        const double magnitude = double(digits) / ExactPowersOfTen[fractionDigits];
        token.number = negative ? -magnitude : magnitude;
        token.hasNumber = true;
    }
    return true;
}

bool readQuickLiteralString(const char* data, size_t size, size_t at, QuickToken& token)
{
    int depth = 1;
    bool escaped = false;
    size_t i = at + 1;
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == '\\') {
            if (i + 1 >= size || (data[i + 1] != '(' && data[i + 1] != ')' && data[i + 1] != '\\'))
                return false;
            escaped = true;
            ++i;
        } else if (c == '\r') {
            return false; // the library makes line ends into "\n"
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            break;
        }
    }
    if (i >= size)
        return false; // cut off
    token.type = QPDFTokenizer::tt_string;
    token.end = i + 1;
    if (!escaped) {
        token.value = std::string_view(data + at + 1, i - at - 1);
        return true;
    }
    token.bytes.clear();
    for (size_t k = at + 1; k < i; ++k) {
        if (data[k] == '\\')
            ++k;
        token.bytes += data[k];
    }
    token.value = token.bytes;
    return true;
}

bool readQuickHexString(const char* data, size_t size, size_t at, QuickToken& token)
{
    size_t i = at + 1;
    while (i < size && hexDigit(data[i]) >= 0)
        ++i;
    if (i >= size || data[i] != '>' || (i - at - 1) % 2 != 0)
        return false;
    token.bytes.clear();
    for (size_t k = at + 1; k < i; k += 2)
        token.bytes += char(hexDigit(data[k]) * 16 + hexDigit(data[k + 1]));
    token.type = QPDFTokenizer::tt_string;
    token.value = token.bytes;
    token.end = i + 1;
    return true;
}

// A name, or a word with its boolean and null.
bool readQuickRun(const char* data, size_t size, size_t at, QuickToken& token)
{
    const bool name = data[at] == '/';
    size_t i = name ? at + 1 : at;
    while (i < size && isRegular(data[i]) && !(name && data[i] == '#'))
        ++i;
    if (!endsQuickToken(data, size, i))
        return false;
    token.value = std::string_view(data + at, i - at);
    token.end = i;
    if (name)
        token.type = QPDFTokenizer::tt_name;
    else if (token.value == "true" || token.value == "false")
        token.type = QPDFTokenizer::tt_bool;
    else if (token.value == "null")
        token.type = QPDFTokenizer::tt_null;
    else
        token.type = QPDFTokenizer::tt_word;
    return true;
}

// The token at (after blanks); false when it is one for the library's tokenizer, which is then
// to read it from at.
bool readQuickToken(const char* data, size_t size, size_t& at, QuickToken& token)
{
    while (at < size && isQuickBlank(data[at]))
        ++at;
    token.hasNumber = false;
    if (at == size) {
        token.type = QPDFTokenizer::tt_eof;
        token.end = at;
        return true;
    }
    const char c = data[at];
    const auto single = [&token, at](QPDFTokenizer::token_type_e type, size_t length) {
        token.type = type;
        token.end = at + length;
        return true;
    };
    switch (c) {
    case '[':
        return single(QPDFTokenizer::tt_array_open, 1);
    case ']':
        return single(QPDFTokenizer::tt_array_close, 1);
    case '<':
        if (at + 1 < size && data[at + 1] == '<')
            return single(QPDFTokenizer::tt_dict_open, 2);
        return readQuickHexString(data, size, at, token);
    case '>':
        if (at + 1 < size && data[at + 1] == '>')
            return single(QPDFTokenizer::tt_dict_close, 2);
        return false;
    case '(':
        return readQuickLiteralString(data, size, at, token);
    case '/':
        return readQuickRun(data, size, at, token);
    case '+':
    case '-':
    case '.':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        return readQuickNumber(data, size, at, token);
    default:
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\'' || c == '"' || c == '*')
            return readQuickRun(data, size, at, token);
        return false;
    }
}

} // namespace

OperatorRecorder::Operand& OperatorRecorder::push(Kind kind)
{
    std::vector<Operand>& list = m_arrayDepth > 0 ? m_items : m_operands;
    size_t& count = m_arrayDepth > 0 ? m_itemCount : m_operandCount;
    if (count == list.size())
        list.emplace_back();
    Operand& operand = list[count++];
    operand.kind = kind;
    operand.number = 0.0;
    operand.bytes.clear();
    operand.itemsBegin = operand.itemsEnd = 0;
    return operand;
}

void OperatorRecorder::clearOperands()
{
    m_operandCount = 0;
    m_itemCount = 0;
    m_arrayDepth = 0;
    m_dictionaryDepth = 0;
}

void OperatorRecorder::scan(const char* data, size_t size)
{
    // The library's tokenizer reads the caller's bytes in place, for what the quick reader leaves
    // to it.
    Buffer buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(data)), size);
    auto input = std::make_shared<BufferInputSource>("content", &buffer, false);
    QPDFTokenizer tokenizer;
    tokenizer.allowEOF();
    clearOperands();

    QuickToken quick;
    std::string libraryValue;
    // The array being read: where its items begin in m_items, for each open "[".
    std::vector<size_t> arrayStarts;
    size_t at = 0;
    while (!m_reachedRecordLimit) {
        QPDFTokenizer::token_type_e type;
        std::string_view value;
        if (m_quickReading && readQuickToken(data, size, at, quick)) {
            type = quick.type;
            value = quick.value;
            at = quick.end;
        } else {
            input->seek(qpdf_offset_t(at), SEEK_SET);
            QPDFTokenizer::Token token = tokenizer.readToken(input, "content", true);
            type = token.getType();
            const qpdf_offset_t after = input->tell();
            if (type == QPDFTokenizer::tt_eof || after <= qpdf_offset_t(at))
                break; // the end, or a token that read nothing (so the scan always ends)
            at = size_t(after);
            libraryValue = token.getValue();
            value = libraryValue;
        }
        if (type == QPDFTokenizer::tt_eof)
            break;
        if (m_dictionaryDepth > 0) {
            // A dictionary operand (marked content, inline image keys) is of no use: skipped whole.
            if (type == QPDFTokenizer::tt_dict_open)
                ++m_dictionaryDepth;
            else if (type == QPDFTokenizer::tt_dict_close && --m_dictionaryDepth == 0)
                push(Kind::Other);
            else if (type == QPDFTokenizer::tt_word)
                m_dictionaryDepth = 0; // an operator ends a dictionary that never closed
            if (type != QPDFTokenizer::tt_word)
                continue;
        }
        switch (type) {
        case QPDFTokenizer::tt_integer:
        case QPDFTokenizer::tt_real:
            push(Kind::Number).number = quick.hasNumber ? quick.number : numberValue(value);
            break;
        case QPDFTokenizer::tt_string:
            push(Kind::String).bytes.assign(value);
            break;
        case QPDFTokenizer::tt_name:
            push(Kind::Name).bytes.assign(value.empty() ? value : value.substr(1));
            break;
        case QPDFTokenizer::tt_array_open:
            arrayStarts.push_back(m_itemCount);
            ++m_arrayDepth;
            break;
        case QPDFTokenizer::tt_array_close: {
            if (m_arrayDepth == 0)
                break; // a "]" that opened nothing
            const size_t begin = arrayStarts.back();
            const size_t end = m_itemCount;
            arrayStarts.pop_back();
            --m_arrayDepth;
            if (m_arrayDepth > 0) {
                // A nested array is one item of its parent, of no use to any operator read.
                m_itemCount = begin;
                push(Kind::Other);
            } else {
                Operand& array = push(Kind::Array);
                array.itemsBegin = begin;
                array.itemsEnd = end;
            }
            break;
        }
        case QPDFTokenizer::tt_dict_open:
            m_dictionaryDepth = 1;
            break;
        case QPDFTokenizer::tt_word: {
            if (m_arrayDepth > 0) {
                push(Kind::Other); // an operator inside an array is only an item
                break;
            }
            const Op op = operatorOf(value);
            if (op == Op::BeginInlineImageData) {
                // The image data runs up to EI; one character after ID separates it.
                input->seek(qpdf_offset_t(at), SEEK_SET);
                char separator;
                input->read(&separator, 1);
                tokenizer.expectInlineImage(input);
                tokenizer.readToken(input, "content", true);
                at = std::max(at, size_t(std::max<qpdf_offset_t>(input->tell(), 0)));
            } else if (op != Op::Other) {
                record(op);
                m_reachedRecordLimit = m_operation.codeObjects().size() > m_recordLimit;
            }
            clearOperands();
            arrayStarts.clear();
            break;
        }
        case QPDFTokenizer::tt_bad:
            push(Kind::Other); // an unusable operand
            break;
        default:
            push(Kind::Other); // booleans, null, braces, a stray ">>"
            break;
        }
        quick.hasNumber = false;
    }
    clearOperands();
}

void OperatorRecorder::record(Op op)
{
    const size_t count = m_operandCount;
    static const Operand none;
    // The operand n places from the end (1 is the last), or none.
    const auto operand = [this, count](size_t fromEnd) -> const Operand& {
        return fromEnd <= count ? m_operands[count - fromEnd] : none;
    };
    const auto numberOr0 = [&operand](size_t fromEnd) {
        const Operand& value = operand(fromEnd);
        return value.kind == Kind::Number ? float(value.number) : 0.0f;
    };
    const auto decode = [this](const Operand& string) {
        const std::shared_ptr<PdfFont>& font = m_operation.lastFont();
        return font ? font->decode(string.bytes) : QString();
    };
    // A font's own advances, in text space; nothing for a font measured as Courier. Each code adds
    // the character spacing, and each single-byte blank of a simple font the word spacing too.
    const std::shared_ptr<PdfFont>& shownFont = m_operation.lastFont();
    const bool ownWidths = shownFont && shownFont->hasOwnWidths();
    const double fontSize = m_operation.lastFontSize();
    const auto measure = [&](PDFCodeObject& record, const Operand& string) {
        record.font = quintptr(shownFont.get());
        record.fontSize = float(fontSize);
        if (!ownWidths)
            return;
        const bool composite = shownFont->isComposite();
        const size_t codes = composite ? string.bytes.size() / 2 : string.bytes.size();
        const size_t blanks =
            composite ? 0 : size_t(std::count(string.bytes.begin(), string.bytes.end(), ' '));
        const double width = shownFont->advance(string.bytes) * fontSize +
                             m_spacing.character * double(codes) + m_spacing.word * double(blanks);
        record.width = float(std::max(width, 0.0));
        record.blankWidth = float(std::max(shownFont->blankAdvance() * fontSize + m_spacing.character, 0.0));
        record.pieceAdvance = float(width);
    };
    QList<PDFCodeObject>& records = m_operation.codeObjects();
    const auto append = [&records](const QString& code) -> PDFCodeObject& {
        records.emplace_back();
        PDFCodeObject& record = records.last();
        record.code = code;
        return record;
    };

    switch (op) {
    case Op::ShowText:
    case Op::NextLineShowText:
    case Op::NextLineSpacedShow: {
        const Operand& string = operand(1);
        if (string.kind != Kind::String)
            return;
        if (op == Op::NextLineSpacedShow) {
            // aw ac string ": the word and character spacing are set first.
            if (operand(3).kind == Kind::Number)
                m_spacing.word = spacingValue(operand(3).number);
            if (operand(2).kind == Kind::Number)
                m_spacing.character = spacingValue(operand(2).number);
        }
        const QString& code = op == Op::ShowText
                                  ? PDFCodeObject::ShowText
                                  : (op == Op::NextLineShowText ? PDFCodeObject::NextLineShowText
                                                                : PDFCodeObject::NextLineSpacedShow);
        const QString text = decode(string);
        PDFCodeObject& record = append(code);
        record.text = text;
        measure(record, string);
        break;
    }
    case Op::ShowTextArray: {
        const Operand& array = operand(1);
        if (array.kind != Kind::Array)
            return;
        qsizetype lastRecord = -1;
        qsizetype lastLength = 0;
        double lastAdvance = 0.0; // the last piece's advance, spacing included
        for (size_t i = array.itemsBegin; i < array.itemsEnd; ++i) {
            const Operand& item = m_items[i];
            if (item.kind == Kind::String) {
                const QString text = decode(item);
                PDFCodeObject& record = append(PDFCodeObject::ShowTextArray);
                record.text = text;
                measure(record, item);
                lastAdvance = record.pieceAdvance;
                lastRecord = records.size() - 1;
                lastLength = text.size();
            } else if (item.kind == Kind::Number && lastRecord >= 0) {
                const double advance = CharacterAdvance * double(lastLength) - item.number * KerningUnit;
                PDFCodeObject& last = records[lastRecord];
                last.value = float(advance);
                if (ownWidths) // the kerning number is in thousandths of the font size
                    last.pieceAdvance = float(lastAdvance - item.number / 1000.0 * fontSize);
            }
        }
        break;
    }
    case Op::TextMatrix:
    case Op::ConcatMatrix: {
        if (count < 6)
            return;
        float m[6];
        for (size_t i = 0; i < 6; ++i) {
            const Operand& value = m_operands[count - 6 + i];
            if (value.kind != Kind::Number)
                return;
            m[i] = float(value.number);
        }
        PDFCodeObject& record =
            append(op == Op::TextMatrix ? PDFCodeObject::TextMatrix : PDFCodeObject::ConcatMatrix);
        record.a = m[0];
        record.b = m[1];
        record.c = m[2];
        record.d = m[3];
        record.x = m[4];
        record.y = m[5];
        break;
    }
    case Op::Move:
    case Op::MoveSetLeading: {
        const float ty = numberOr0(1);
        const float tx = numberOr0(2);
        PDFCodeObject& record = append(op == Op::Move ? PDFCodeObject::Move : PDFCodeObject::MoveSetLeading);
        record.x = tx;
        record.y = ty;
        break;
    }
    case Op::NextLine: {
        PDFCodeObject& record = append(PDFCodeObject::NextLine);
        record.x = 0.0f;
        record.y = -1.0f;
        break;
    }
    case Op::SetLeading: {
        const Operand& leading = operand(1);
        if (leading.kind != Kind::Number)
            return;
        append(PDFCodeObject::SetLeading).y = float(leading.number);
        break;
    }
    case Op::SetFont: {
        const Operand& size = operand(1);
        const Operand& name = operand(2);
        if (size.kind != Kind::Number || name.kind != Kind::Name)
            return;
        const std::shared_ptr<PdfFontCollection>& fonts = m_operation.fontCollection();
        std::shared_ptr<PdfFont> font =
            fonts ? fonts->font(QByteArray::fromRawData(name.bytes.data(), qsizetype(name.bytes.size())))
                  : std::shared_ptr<PdfFont>();
        m_operation.setLastFont(std::move(font), size.number);
        break;
    }
    case Op::Save:
        if (m_savedSpacing.size() < MaximumSavedSpacing)
            m_savedSpacing.push_back(m_spacing);
        else
            ++m_unsavedSpacing;
        append(PDFCodeObject::Save);
        break;
    case Op::Restore:
        if (m_unsavedSpacing > 0) {
            --m_unsavedSpacing;
        } else if (!m_savedSpacing.empty()) { // an unbalanced Q changes nothing
            m_spacing = m_savedSpacing.back();
            m_savedSpacing.pop_back();
        }
        append(PDFCodeObject::Restore);
        break;
    case Op::BeginText:
        append(PDFCodeObject::BeginText);
        break;
    case Op::EndText:
        append(PDFCodeObject::EndText);
        break;
    case Op::WordSpacing:
    case Op::CharSpacing:
    case Op::LineHeight: {
        const float value = numberOr0(1);
        if (op == Op::WordSpacing)
            m_spacing.word = spacingValue(operand(1).kind == Kind::Number ? operand(1).number : 0.0);
        else if (op == Op::CharSpacing)
            m_spacing.character = spacingValue(operand(1).kind == Kind::Number ? operand(1).number : 0.0);
        append(op == Op::WordSpacing
                   ? PDFCodeObject::WordSpacing
                   : (op == Op::CharSpacing ? PDFCodeObject::CharSpacing : PDFCodeObject::LineHeight))
            .value = value;
        break;
    }
    case Op::BeginInlineImageData:
    case Op::Other:
        break;
    }
}
