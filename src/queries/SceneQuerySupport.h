#pragma once

#include <QList>

#include <memory>

class Production;
class Scene;

// Pieces the scene reckonings of the store share: whole seconds and the running-time addition.
namespace queries
{

// A 32-bit real cut toward zero to a whole number; no number gives 0, and a value beyond the 64-bit
// range stops at its limit.
qint64 truncated(float value);

// A running time in whole seconds with a real number of seconds added: the total is converted to a
// 32-bit float, the seconds added in 32-bit float and the sum cut toward zero.
inline qint64 addSeconds(qint64 total, float seconds)
{
    return truncated(float(total) + seconds);
}

} // namespace queries
