#include "import/OperatorRecorder.h"

#include "import/PDFParsedScript.h"
#include "platform/pdf/PdfFont.h"
#include "platform/pdf/PdfFontCollection.h"
#include "platform/pdf/Qpdf.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <charconv>
#include <cmath>
#include <memory>

namespace
{

// The kerning number of a TJ array, taken as 1/72 point per unit.
constexpr double KerningUnit = 0.0138889;
// The advance of one character of a 12-point monospaced face.
constexpr double CharacterAdvance = 7.0;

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
double numberValue(const std::string& text)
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

Op operatorOf(const std::string& word)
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
    // The tokenizer reads the caller's bytes in place.
    Buffer buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(data)), size);
    auto input = std::make_shared<BufferInputSource>("content", &buffer, false);
    QPDFTokenizer tokenizer;
    tokenizer.allowEOF();
    clearOperands();

    // The array being read: where its items begin in m_items, for each open "[".
    std::vector<size_t> arrayStarts;
    while (!m_reachedRecordLimit) {
        const qpdf_offset_t before = input->tell();
        const QPDFTokenizer::Token token = tokenizer.readToken(input, "content", true);
        const QPDFTokenizer::token_type_e type = token.getType();
        if (type == QPDFTokenizer::tt_eof || input->tell() <= before)
            break; // the end, or a token that read nothing (so the scan always ends)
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
            push(Kind::Number).number = numberValue(token.getValue());
            break;
        case QPDFTokenizer::tt_string:
            push(Kind::String).bytes = token.getValue();
            break;
        case QPDFTokenizer::tt_name: {
            const std::string& name = token.getValue();
            push(Kind::Name).bytes.assign(name, name.empty() ? 0 : 1);
            break;
        }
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
            const Op op = operatorOf(token.getValue());
            if (op == Op::BeginInlineImageData) {
                // The image data runs up to EI; one character after ID separates it.
                char separator;
                input->read(&separator, 1);
                tokenizer.expectInlineImage(input);
                tokenizer.readToken(input, "content", true);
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
        const QString& code = op == Op::ShowText
                                  ? PDFCodeObject::ShowText
                                  : (op == Op::NextLineShowText ? PDFCodeObject::NextLineShowText
                                                                : PDFCodeObject::NextLineSpacedShow);
        const QString text = decode(string);
        append(code).text = text;
        break;
    }
    case Op::ShowTextArray: {
        const Operand& array = operand(1);
        if (array.kind != Kind::Array)
            return;
        qsizetype lastRecord = -1;
        qsizetype lastLength = 0;
        for (size_t i = array.itemsBegin; i < array.itemsEnd; ++i) {
            const Operand& item = m_items[i];
            if (item.kind == Kind::String) {
                const QString text = decode(item);
                append(PDFCodeObject::ShowTextArray).text = text;
                lastRecord = records.size() - 1;
                lastLength = text.size();
            } else if (item.kind == Kind::Number && lastRecord >= 0) {
                const double advance = CharacterAdvance * double(lastLength) - item.number * KerningUnit;
                records[lastRecord].value = float(advance);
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
        append(PDFCodeObject::Save);
        break;
    case Op::Restore:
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
