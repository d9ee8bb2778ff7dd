#pragma once

#include "editors/ListWindow.h"

#include <QString>
#include <QVariant>

#include <memory>

class DocumentDelegate;
class Production;
class QPushButton;
class QTableView;

namespace Ui
{
class LocationsWindowController;
}

// The production's scene locations: title (stored upper-cased, unique), description and comments,
// in title order, over the store's own list. An edit refreshes the scene lists and every open
// scene window, as headings show the titles; a location no scene uses can be deleted. One window
// per document.
class LocationsWindowController : public ListWindowController
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "LocationsWindowController";

    LocationsWindowController(const QString& windowNibName, DocumentDelegate* documentDelegate,
                              Production* production);
    ~LocationsWindowController() override;

    QTableView* lstLocations() const;
    QPushButton* cmdAdd() const;
    QPushButton* cmdDelete() const;
    QPushButton* cmdDone() const;

    void configureButtons();
    void addLocation();
    void deleteLocation();
    QString objectValue(int row, const QString& column) const;
    void setObjectValue(int row, const QString& column, const QVariant& value);

private:
    std::unique_ptr<Ui::LocationsWindowController> m_ui;
};
