/*
 * Turns a configured address into the URL, namespace and Host value of a service. The endpoint
 * overload without an address picks the setting and passes its text to the other, which drops
 * everything but scheme, host and port and adds the service's own path.
 */
#include "sync/services/ServiceAddress.h"

#include "platform/core/UserDefaults.h"

#include <QHostAddress>

namespace
{

QString pathOf(ServiceAddress::Service service)
{
    switch (service) {
    case ServiceAddress::Service::Account:
        return QStringLiteral("/AccountService.asmx");
    case ServiceAddress::Service::Company:
        return QStringLiteral("/CompanyService.asmx");
    case ServiceAddress::Service::ProductionSharing:
        return QStringLiteral("/ProductionService.asmx");
    case ServiceAddress::Service::Utility:
        return QStringLiteral("/CorvinaUtilities.asmx");
    }
    return QString();
}

bool isLoopback(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress parses numeric addresses and looks nothing up, so any other name gives a null
    // address and is not loopback.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

bool ServiceAddress::isAcceptable(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopback(address.host());
}

std::optional<ServiceAddress::Endpoint> ServiceAddress::endpoint(Service service, const QString& address)
{
    // Strict mode makes malformed text invalid instead of repairing it.
    const QUrl base(address.trimmed(), QUrl::StrictMode);
    if (address.trimmed().isEmpty() || !isAcceptable(base))
        return std::nullopt;
    QString host = base.host();
    // QUrl::host returns an IPv6 address without brackets. They are put back so the port can be
    // told apart: "::1" with port 8080 becomes "[::1]:8080".
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    // A port of -1 means none was written in the address.
    if (base.port() != -1)
        host += QLatin1Char(':') + QString::number(base.port());
    Endpoint endpoint;
    endpoint.url.setScheme(base.scheme().toLower());
    endpoint.url.setHost(base.host());
    endpoint.url.setPort(base.port());
    endpoint.url.setPath(pathOf(service));
    endpoint.nameSpace = QStringLiteral("http://") + host + pathOf(service);
    endpoint.host = host;
    return endpoint;
}

std::optional<ServiceAddress::Endpoint> ServiceAddress::endpoint(Service service)
{
    const char* key = service == Service::Utility ? UtilityHostKey : ServiceAddressKey;
    return endpoint(service, UserDefaults::string(QString::fromLatin1(key)));
}

QString ServiceAddress::productVersionPage()
{
    return UserDefaults::string(QString::fromLatin1(ProductVersionPageKey)).trimmed();
}

QString ServiceAddress::tutorialPage()
{
    return UserDefaults::string(QString::fromLatin1(TutorialPageKey)).trimmed();
}
