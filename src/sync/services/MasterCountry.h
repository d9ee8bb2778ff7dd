#pragma once

#include <QList>
#include <QString>

// A country of the account form: the account service's key (a lower-case UUID, 8-4-4-4-12) and
// the name in upper-case English.
struct MasterCountry {
    QString masterCountryUUID;
    QString countryName;

    bool operator==(const MasterCountry&) const = default;

    // A new list of the 239 countries, Afghanistan first.
    static QList<MasterCountry> countries();
};
