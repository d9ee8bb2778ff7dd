#pragma once

#include <QString>

// One text operator recorded while a page's content stream is scanned.
class PDFCodeObject
{
public:
    // The codes, shared so that a record's code costs no allocation.
    static inline const QString ShowText = QStringLiteral("Tj");
    static inline const QString ShowTextArray = QStringLiteral("TJ");
    static inline const QString NextLineShowText = QStringLiteral("T'");
    static inline const QString NextLineSpacedShow = QStringLiteral("TQ");
    static inline const QString TextMatrix = QStringLiteral("Tm");
    static inline const QString MoveSetLeading = QStringLiteral("TD");
    static inline const QString Move = QStringLiteral("Td");
    static inline const QString ConcatMatrix = QStringLiteral("cm");
    static inline const QString Save = QStringLiteral("q");
    static inline const QString Restore = QStringLiteral("Q");
    static inline const QString NextLine = QStringLiteral("T*");
    static inline const QString SetLeading = QStringLiteral("TL");
    static inline const QString BeginText = QStringLiteral("BT");
    static inline const QString EndText = QStringLiteral("ET");
    static inline const QString WordSpacing = QStringLiteral("Tw");
    static inline const QString CharSpacing = QStringLiteral("Tc");
    static inline const QString LineHeight = QStringLiteral("Tl");

    QString code;   // one of the codes above
    QString text;   // decoded string operand; null when no font was current
    float x = 0.0f; // e of a matrix, tx of a move
    float y = 0.0f; // f of a matrix, ty of a move, the leading of TL
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    float value = 0.0f; // the number of Tw, Tc and Tl; a TJ piece's advance
    // For a font with widths of its own (not Courier's fixed cells), in text space (the font's
    // advances times the font size): the shown text's advance, a blank's advance, and for a TJ
    // piece the distance to the next piece, kerning included. 0 when not known.
    // The character and word spacing in force are part of these advances, as they are of the page.
    float width = 0.0f;
    float blankWidth = 0.0f;
    float pieceAdvance = 0.0f;
    // For a shown text: the font it is shown in (only to tell two fonts apart on one page; 0 for
    // none) and the size Tf gave it.
    quintptr font = 0;
    float fontSize = 0.0f;
};
