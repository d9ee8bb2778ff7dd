/*
 * Turns the production's shoot days into a flat list of captions and day rows. refresh() rebuilds
 * all rows at once, storing each row's text, and the other methods read those rows by index. A row
 * with a null day is a caption, and that one test decides its text, colour and size. Row numbers
 * hold only until the next refresh(), so callers find a day again with rowOfDay().
 */
#include "shootdays/ShootDayListModel.h"

#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/RecordSort.h"
#include "store/Utilities.h"
#include "ui/StatusColors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSize>

#include <algorithm>

ShootDayListModel::ShootDayListModel(Production* production, QObject* parent)
    : QAbstractListModel(parent), m_production(production)
{
}

QString ShootDayListModel::dayText(const Production& production, const ShootDay& day)
{
    // A day without a date skips the date conversion and leaves that part of the text empty.
    const QString date =
        day.shootDate().value_or(QString()).isEmpty()
            ? QString()
            : Utilities::localizedShortDateStringForDays(1, day.shootDate().value_or(QString()));
    const QString unit =
        production.pickLists() ? production.pickLists()->unitDescriptionForID(day.unitID()) : QString();
    return QStringLiteral("%1 - %2\n%3").arg(day.title().value_or(QString()), date, unit);
}

void ShootDayListModel::refresh()
{
    beginResetModel();
    m_rows.clear();
    m_noDays = true;
    if (m_production) {
        auto& days = m_production->shootDays();
        record::stableSort(days, &ShootDay::sortByShootDay);
        m_noDays = days.isEmpty();
        // Starting at 0 means a production without days still gets one group, whose caption data()
        // shows as empty text.
        qint64 highest = 0;
        for (const auto& day : std::as_const(days))
            highest = std::max(highest, day->day());
        // The loop goes one past the highest number, which leaves an empty group at the end as a
        // place for a day to move down to. Days numbered 1, 1 and 3 give groups 1 to 4 and seven
        // rows: four captions and three days, with group 2 and group 4 empty.
        for (qint64 group = 1; group <= highest + 1; ++group) {
            m_rows.append({QStringLiteral("Report Group %1").arg(group), nullptr, QString()});
            for (const auto& day : std::as_const(days))
                if (day->day() == group)
                    m_rows.append({QString(), day, dayText(*m_production, *day)});
        }
    }
    endResetModel();
}

bool ShootDayListModel::isCaption(int row) const
{
    return row >= 0 && row < m_rows.size() && !m_rows.at(row).day;
}

std::shared_ptr<ShootDay> ShootDayListModel::dayAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).day : nullptr;
}

int ShootDayListModel::rowOfDay(qint64 shootDayID) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).day && m_rows.at(i).day->shootDayID() == shootDayID)
            return i;
    return -1;
}

void ShootDayListModel::setWrapWidth(int width)
{
    if (width == m_wrapWidth)
        return;
    m_wrapWidth = width;
    // Only the size hints depend on the width, so the views are told to measure again without a
    // reset that would drop the selection.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {Qt::SizeHintRole});
}

int ShootDayListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ShootDayListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (m_noDays)
            return QString();
        return row.day ? row.text : row.caption;
    case Qt::BackgroundRole:
        if (!row.day)
            return StatusColors::cyanColor();
        return {};
    case Qt::SizeHintRole: {
        // Captions, and day rows before a wrap width is set, get no size hint, so the view falls
        // back to its own sizing.
        if (!row.day || m_wrapWidth <= 0)
            return {};
        const QFontMetrics metrics(QApplication::font());
        // The text is wrapped 8 pixels narrower than the row, and the very tall rectangle leaves
        // room for any number of lines. With a wrap width of 200 it wraps at 192; text 34 pixels
        // high then gives a hint of 200 by 40.
        const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(1, m_wrapWidth - 8), 100000),
                                                  Qt::TextWordWrap, row.text);
        return QSize(m_wrapWidth, bounds.height() + 6);
    }
    default:
        return {};
    }
}
