#pragma once

#include "import/PDFImportLine.h"

#include <QList>

#include <array>

// The script's own line pitch: the most common step from one baseline of its body text to the
// next, learned page by page. Courier 12 at six lines to the inch steps 12 points; a script set
// at another pitch (12-point type 16 points apart, say) steps by its own, and the distances that
// tell a paragraph's next line from a paragraph break are that much wider. Lines that carry no
// size (as the walk's own tests give) teach nothing, and the pitch stays 12.
class PDFLinePitch
{
public:
    static constexpr float Standard = 12.0f;

    // Learns the steps and type sizes of one page's sorted lines.
    void learnFrom(const QList<PDFImportLine>& lines);
    // The pitch learned so far, in points; Standard until the pages show clearly another one.
    float pitch() const;

private:
    // Steps in quarter points, sizes in half points.
    static constexpr int StepsPerPoint = 4;
    static constexpr int SizesPerPoint = 2;
    static constexpr int SmallestStep = 6 * StepsPerPoint;
    static constexpr int LargestStep = 40 * StepsPerPoint;
    static constexpr int LargestSize = 72 * SizesPerPoint;
    std::array<qint64, LargestStep + 1> m_steps{};
    std::array<qint64, LargestSize + 1> m_sizes{};
    qint64 m_stepCount = 0;
};
