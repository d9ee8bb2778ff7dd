#pragma once

#include <QtGlobal>

// The layout of one script element type: where its lines begin and end and the space above it.
class PDFElement
{
public:
    PDFElement() = default;
    PDFElement(qint64 type, float left, float maxRight, qint64 space = 0)
        : elementType(type), leftIndent(left), maxRightPosition(maxRight), spaceBefore(space)
    {
    }

    qint64 elementType = 0;  // 1 heading, 2 action, 3 dialogue, 4 transition, 13 character,
                             // 14 parenthetical, 15 general
    float leftIndent = 0.0f; // points from the left edge of the page
    float maxRightPosition = 0.0f;
    qint64 spaceBefore = 0; // points, 12 being one line
};
