#pragma once

#include <QString>

// One locked page of a Final Draft file: its label and the character position where it begins.
class XMLScriptPageOffset
{
public:
    QString pageNumber; // null until the reader sets it
    qint64 offset = 0;
};
