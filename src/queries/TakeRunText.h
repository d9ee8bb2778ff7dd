#pragma once

#include <QList>
#include <QString>

#include <memory>

class CompleteClip;

// The take number a day list shows for one row: with two or more rows of the list on the same
// take and camera (the take's runs on that camera) "<take>.<run>", the run counted from 1 in list
// order, and " PU" after it when the take's type is the production's pick-up type (setting
// PICKUPTAKETYPE); with one row the take's displayTakeNumber. "" for a row without a take.
QString takeNumberWithRuns(const QList<std::shared_ptr<CompleteClip>>& rows, qsizetype row);

// The same for every row at once, in one walk of the list.
QStringList takeNumbersWithRuns(const QList<std::shared_ptr<CompleteClip>>& rows);
