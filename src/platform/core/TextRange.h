#pragma once

#include <QtGlobal>

// A range of characters in a text.
struct TextRange {
    qsizetype location = 0;
    qsizetype length = 0;

    friend bool operator==(const TextRange&, const TextRange&) = default;
};
