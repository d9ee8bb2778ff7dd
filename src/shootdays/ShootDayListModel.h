#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <memory>

class Production;
class ShootDay;

// The day list of the shoot-days window: report-group captions ("Report Group n" for 1 to the
// highest day number + 1) each followed by the days of all units that carry that number, in the
// production's sortByShootDay order. A day numbered 0 or below is never listed. While the
// production has no days the one caption reads "".
//
// A day row reads "<title> - <short date>\n<unit>"; a caption row is drawn on the application's
// cyan. The size hint of a day row is its text wrapped to the wrap width.
class ShootDayListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ShootDayListModel(Production* production, QObject* parent = nullptr);

    // Sorts the production's days and builds the rows anew.
    void refresh();

    bool isCaption(int row) const;
    // The day of a day row, null for a caption or a row out of range.
    std::shared_ptr<ShootDay> dayAt(int row) const;
    // The row of the day, -1 when it is not listed.
    int rowOfDay(qint64 shootDayID) const;
    void setWrapWidth(int width);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The text a day row shows.
    static QString dayText(const Production& production, const ShootDay& day);

private:
    struct Row {
        QString caption;
        std::shared_ptr<ShootDay> day;
        QString text;
    };

    Production* m_production = nullptr;
    QList<Row> m_rows;
    bool m_noDays = true;
    int m_wrapWidth = 0;
};
