/*
 * Numbers the rows of a day list by take, adding a run number where a take has several rows on one
 * camera. Both public functions group rows by runKey and word repeated takes through text(), so
 * they must keep the same counting rules to agree. One answers for a single row by scanning the
 * list; the other counts first and then writes all the texts.
 */
#include "queries/TakeRunText.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "queries/CompleteClip.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Utilities.h"

#include <QHash>
#include <QPair>

namespace
{

QPair<qint64, qint64> runKey(const CompleteClip& row)
{
    // A missing camera counts as key 0, so a take's rows without a camera form a group of their
    // own.
    return {row.take() ? row.take()->takeID() : 0, row.camera() ? row.camera()->cameraID() : 0};
}

qint64 pickUpType(const QList<std::shared_ptr<CompleteClip>>& rows)
{
    // The first row that can reach pick lists answers for the whole list; 0 when there is none.
    for (const auto& row : rows)
        if (row && row->production() && row->production()->pickLists())
            return Utilities::integerValue(
                row->production()->pickLists()->valueForSetting(QStringLiteral("PICKUPTAKETYPE")));
    return 0;
}

QString text(const Take& take, qsizetype runs, qsizetype run, qint64 pickUp)
{
    if (runs < 2)
        return take.displayTakeNumber();
    // Take 3 on its second run shows "3.2", or "3.2 PU" for a pick-up.
    QString shown = QStringLiteral("%1.%2").arg(take.takeNumber()).arg(run);
    // A production without a pick-up type marks no run.
    if (pickUp > 0 && take.takeTypeID() == pickUp)
        shown += QStringLiteral(" PU");
    return shown;
}

} // namespace

QStringList takeNumbersWithRuns(const QList<std::shared_ptr<CompleteClip>>& rows)
{
    QHash<QPair<qint64, qint64>, qsizetype> runs;
    // The totals need a full pass beforehand, because a group's first row already has to know
    // whether others follow.
    for (const auto& row : rows)
        if (row && row->take())
            ++runs[runKey(*row)];
    const qint64 pickUp = pickUpType(rows);
    QHash<QPair<qint64, qint64>, qsizetype> seen;
    // A take of a single run shows its own number on each of its rows: worked out once per take.
    QHash<const Take*, QString> single;
    QStringList texts;
    texts.reserve(rows.size());
    for (const auto& row : rows) {
        if (!row || !row->take()) {
            // An empty text holds the place, so that text i still belongs to row i.
            texts << QString();
            continue;
        }
        const auto key = runKey(*row);
        const qsizetype count = runs.value(key);
        // A key not seen before starts at 0, so the first run gets 1.
        const qsizetype run = ++seen[key];
        if (count < 2) {
            auto shown = single.constFind(row->take().get());
            if (shown == single.constEnd())
                shown = single.insert(row->take().get(), row->take()->displayTakeNumber());
            texts << *shown;
            continue;
        }
        texts << text(*row->take(), count, run, pickUp);
    }
    return texts;
}

QString takeNumberWithRuns(const QList<std::shared_ptr<CompleteClip>>& rows, qsizetype row)
{
    if (row < 0 || row >= rows.size() || !rows.at(row) || !rows.at(row)->take())
        return QString();
    const auto key = runKey(*rows.at(row));
    qsizetype runs = 0;
    qsizetype run = 0;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i) && rows.at(i)->take() && runKey(*rows.at(i)) == key) {
            ++runs;
            // Later rows raise the total but not the run: with the group at rows 0, 2 and 5,
            // asking for row 2 gives run 2 of 3.
            if (i <= row)
                ++run;
        }
    return text(*rows.at(row)->take(), runs, run, pickUpType(rows));
}
