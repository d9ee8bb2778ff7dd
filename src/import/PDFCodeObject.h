#pragma once

#include <QString>

// One text operator recorded while a page's content stream is scanned.
class PDFCodeObject
{
public:
    QString code; // "Tj", "TJ", "T'", "TQ", "Tm", "TD", "Td", "cm", "T*", "TL", "BT", "ET", "Tw", "Tc", "Tl"
    QString text; // decoded string operand; null when no font was current
    float x = 0.0f; // e of a matrix, tx of a move
    float y = 0.0f; // f of a matrix, ty of a move, the leading of TL
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    float value = 0.0f; // the number of Tw, Tc and Tl; a TJ piece's advance
};
