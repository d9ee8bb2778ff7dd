#pragma once

#include "platform/print/PrintInfo.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CompleteClip;
class Production;
class QPainter;

// The shoot day's editor notes that the daily logs print after their rows, from a page of their
// own, in Helvetica 10 at 534 points wide. They are split into one part per notes page when the
// log is built, so every notes page counted is a page with notes, and any notes page prints its
// part whichever pages are printed.
class DailyLogNotes
{
public:
    // Splits the notes over the pages from firstPage on; each page's notes start topOffset below
    // trunc(H*p + T) and end 40 above its bottom margin. A carried part loses only the line feeds
    // and blanks it starts with.
    void layOut(const QString& notes, qint64 firstPage, double topOffset, const PrintInfo& printInfo);

    const QStringList& parts() const { return m_parts; }
    qint64 firstPage() const { return m_firstPage; }
    // -1 without notes, else the page index of the first notes page.
    qint64 notesStartOnPage() const { return m_parts.isEmpty() ? -1 : m_firstPage; }
    bool isNotesPage(qint64 p) const { return !m_parts.isEmpty() && p >= m_firstPage; }
    // The rectangle of page p's part.
    QRectF rectForPart(qint64 p) const;
    // Draws the part of page p, if it has one and its rectangle meets r.
    void draw(QPainter& painter, qint64 p, const QRectF& r) const;

    static constexpr double width = 534;

    // What a page of notes passes on to the next: the rest of the text less the line feeds and
    // blanks it starts with.
    static QString carriedText(const QString& rest);

private:
    QStringList m_parts;
    QList<QRectF> m_rects;
    qint64 m_firstPage = 0;
};

// Which rows of a log draw the camera-roll and sound-roll ovals: the first row of each camera
// roll (by key) and of each sound-roll text, in the rows' order.
struct RollMarks {
    bool cameraRoll = false;
    bool soundRoll = false;
};
QList<RollMarks> firstRowsOfRolls(const QList<std::shared_ptr<CompleteClip>>& rows);

// Keeps the rows whose clip is circled, in their order, and gives the others back to the store.
void keepCircledRows(Production& production, QList<std::shared_ptr<CompleteClip>>& rows);

// Draws the rows of page p that meet r, through drawRow(index), in their order. Answers the bottom
// of the last row drawn when one of the drawn rows is a VFX shot (the page's "* - VFX shot" line
// goes there), else nothing.
template <class Layout, class DrawRow>
std::optional<double> drawPageRows(const std::vector<Layout>& layouts,
                                   const std::vector<std::pair<qsizetype, qsizetype>>& pageRows, qint64 p,
                                   const QRectF& r, DrawRow drawRow)
{
    if (p < 0 || p >= qint64(pageRows.size()))
        return std::nullopt;
    const auto [first, count] = pageRows.at(size_t(p));
    bool vfx = false;
    double bottom = 0;
    for (qsizetype i = first; i < first + count; ++i) {
        const Layout& layout = layouts.at(size_t(i));
        if (!layout.rect.intersects(r))
            continue;
        drawRow(i);
        vfx = vfx || layout.vfx;
        bottom = layout.rect.y() + layout.rect.height();
    }
    return vfx ? std::optional<double>(bottom) : std::nullopt;
}
