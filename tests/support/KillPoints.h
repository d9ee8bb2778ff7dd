#pragma once

#include <QtGlobal>

#include <algorithm>
#include <random>
#include <vector>

// The 20 points at which a writer is killed: one drawn from each twentieth of its writes (every
// write when there are fewer).
inline std::vector<qint64> killPoints(qint64 writes)
{
    std::vector<qint64> points;
    if (writes <= 20) {
        for (qint64 point = 1; point <= writes; ++point)
            points.push_back(point);
        return points;
    }
    std::mt19937 random(23);
    for (qint64 part = 0; part < 20; ++part) {
        const qint64 first = 1 + part * writes / 20;
        const qint64 last = std::max(first, (part + 1) * writes / 20);
        points.push_back(std::uniform_int_distribution<qint64>(first, last)(random));
    }
    return points;
}
