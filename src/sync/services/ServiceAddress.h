#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Where the maker's web services are, from the user defaults. An empty setting turns its feature
// off. Every service is reached over https with the system's certificate checks; an "http:"
// address is taken only for a loopback host (a service on this computer), anything else is no
// address at all, so nothing is ever sent in the clear across a network.
class ServiceAddress
{
public:
    // The scheme, host and port of the account, company and production-sharing services.
    static constexpr const char* ServiceAddressKey = "serviceAddress";
    // The same for the utility service.
    static constexpr const char* UtilityHostKey = "serviceUtilityHost";
    // The page of the newest version, opened when the update check finds one.
    static constexpr const char* ProductVersionPageKey = "productVersionPage";
    // The tutorial page of the Help menu.
    static constexpr const char* TutorialPageKey = "tutorialPage";

    enum class Service { Account, Company, ProductionSharing, Utility };

    struct Endpoint {
        QUrl url;          // where the request is posted
        QString nameSpace; // the operation element's namespace: "http://" + host[:port] + path
        QString host;      // the Host header: host[:port]
    };

    // The endpoint of the service, or none when its address is empty or refused.
    static std::optional<Endpoint> endpoint(Service service);
    // The same for an address given as text (the rules above).
    static std::optional<Endpoint> endpoint(Service service, const QString& address);
    // Whether the address may be used: https, or http to a loopback host; a host is required.
    static bool isAcceptable(const QUrl& address);

    static bool isConfigured() { return endpoint(Service::Account).has_value(); }
    static QString productVersionPage();
    static QString tutorialPage();
};
