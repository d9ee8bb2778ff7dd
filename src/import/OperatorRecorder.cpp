#include "import/OperatorRecorder.h"

#include "import/PDFParsedScript.h"
#include "platform/pdf/PdfFont.h"
#include "platform/pdf/PdfFontCollection.h"

namespace
{

// The kerning number of a TJ array, taken as 1/72 point per unit.
constexpr double KerningUnit = 0.0138889;
// The advance of one character of a 12-point monospaced face.
constexpr double CharacterAdvance = 7.0;

} // namespace

void OperatorRecorder::handleObject(QPDFObjectHandle object, size_t, size_t)
{
    if (object.isOperator()) {
        record(object.getOperatorValue());
        m_operands.clear();
        return;
    }
    if (object.isInlineImage()) {
        m_operands.clear();
        return;
    }
    m_operands.push_back(object);
}

void OperatorRecorder::handleEOF()
{
    m_operands.clear();
}

void OperatorRecorder::record(const std::string& op)
{
    const size_t count = m_operands.size();
    // The operand n places from the end (1 is the last), or a null object.
    const auto operand = [this, count](size_t fromEnd) {
        return fromEnd <= count ? m_operands[count - fromEnd] : QPDFObjectHandle::newNull();
    };
    const auto numberOr0 = [&operand](size_t fromEnd) {
        QPDFObjectHandle value = operand(fromEnd);
        return value.isNumber() ? float(value.getNumericValue()) : 0.0f;
    };
    const auto decode = [this](QPDFObjectHandle string) {
        const std::shared_ptr<PdfFont>& font = m_operation.lastFont();
        return font ? font->decode(string.getStringValue()) : QString();
    };
    QList<PDFCodeObject>& records = m_operation.codeObjects();
    const auto append = [&records](const char* code) -> PDFCodeObject& {
        PDFCodeObject record;
        record.code = QString::fromLatin1(code);
        records.append(record);
        return records.last();
    };

    if (op == "Tj" || op == "'" || op == "\"") {
        QPDFObjectHandle string = operand(1);
        if (!string.isString())
            return;
        const char* code = op == "Tj" ? "Tj" : (op == "'" ? "T'" : "TQ");
        const QString text = decode(string);
        append(code).text = text;
    } else if (op == "TJ") {
        QPDFObjectHandle array = operand(1);
        if (!array.isArray())
            return;
        qsizetype lastRecord = -1;
        qsizetype lastLength = 0;
        const int items = array.getArrayNItems();
        for (int i = 0; i < items; ++i) {
            QPDFObjectHandle item = array.getArrayItem(i);
            if (item.isString()) {
                const QString text = decode(item);
                append("TJ").text = text;
                lastRecord = records.size() - 1;
                lastLength = text.size();
            } else if (item.isNumber() && lastRecord >= 0) {
                const double advance =
                    CharacterAdvance * double(lastLength) - item.getNumericValue() * KerningUnit;
                records[lastRecord].value = float(advance);
            }
        }
    } else if (op == "Tm" || op == "cm") {
        if (count < 6)
            return;
        float m[6];
        for (size_t i = 0; i < 6; ++i) {
            QPDFObjectHandle value = m_operands[count - 6 + i];
            if (!value.isNumber())
                return;
            m[i] = float(value.getNumericValue());
        }
        PDFCodeObject& record = append(op == "Tm" ? "Tm" : "cm");
        record.a = m[0];
        record.b = m[1];
        record.c = m[2];
        record.d = m[3];
        record.x = m[4];
        record.y = m[5];
    } else if (op == "Td" || op == "TD") {
        const float ty = numberOr0(1);
        const float tx = numberOr0(2);
        PDFCodeObject& record = append(op == "Td" ? "Td" : "TD");
        record.x = tx;
        record.y = ty;
    } else if (op == "T*") {
        PDFCodeObject& record = append("T*");
        record.x = 0.0f;
        record.y = -1.0f;
    } else if (op == "TL") {
        QPDFObjectHandle leading = operand(1);
        if (!leading.isNumber())
            return;
        append("TL").y = float(leading.getNumericValue());
    } else if (op == "Tf") {
        QPDFObjectHandle size = operand(1);
        QPDFObjectHandle name = operand(2);
        if (!size.isNumber() || !name.isName())
            return;
        const std::shared_ptr<PdfFontCollection>& fonts = m_operation.fontCollection();
        const std::string resource = name.getName();
        std::shared_ptr<PdfFont> font =
            fonts ? fonts->font(QByteArray::fromStdString(resource.substr(1))) : std::shared_ptr<PdfFont>();
        m_operation.setLastFont(std::move(font), size.getNumericValue());
    } else if (op == "BT") {
        append("BT");
    } else if (op == "ET") {
        append("ET");
    } else if (op == "Tw" || op == "Tc" || op == "Tl") {
        const float value = numberOr0(1);
        append(op == "Tw" ? "Tw" : (op == "Tc" ? "Tc" : "Tl")).value = value;
    }
}
