#include "sync/services/ServiceClient.h"

#include "platform/core/Log.h"
#include "store/Utilities.h"
#include "sync/services/BlobTransfer.h"

#include <QEventLoop>
#include <QHash>
#include <QNetworkAccessManager>
#include <QSslError>
#include <QTimer>
#include <QXmlStreamReader>

namespace
{

QHash<int, ServiceTimeouts>& timeoutTable()
{
    static QHash<int, ServiceTimeouts> table;
    return table;
}

ServiceTimeouts programTimeouts(ServiceTimeout kind)
{
    switch (kind) {
    case ServiceTimeout::Account:
        return {60000, 60000};
    case ServiceTimeout::Update:
    case ServiceTimeout::Status:
        return {120000, 120000};
    case ServiceTimeout::Backup:
        return {600000, 640000};
    case ServiceTimeout::Download:
        return {600000, 240000};
    }
    return {60000, 60000};
}

// Errors of the connection itself (and its proxy), a call cut off by its limits included, as
// against an answer the service gave.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && static_cast<int>(error) < 200;
}

} // namespace

AccountVerdict accountVerdict(const QString& result)
{
    const QString first = result.section(QLatin1Char('|'), 0, 0).toUpper();
    if (first == QLatin1String("SUCCESS"))
        return AccountVerdict::Success;
    if (first == QLatin1String("FAILURE"))
        return AccountVerdict::Refusal;
    return AccountVerdict::NoAnswer;
}

std::optional<QString> companyAnswer(const QString& result)
{
    if (result.isEmpty() || result.contains(QLatin1String("Failure")))
        return std::nullopt;
    const QStringList fields = result.split(QLatin1Char('|'));
    if (fields.size() < 2)
        return std::nullopt;
    return fields.at(1);
}

ServiceClient::ServiceClient(QObject* parent)
    : QObject(parent), m_manager(std::make_unique<QNetworkAccessManager>()),
      m_ssl(QSslConfiguration::defaultConfiguration())
{
}

ServiceClient::~ServiceClient() = default;

void ServiceClient::setSslConfiguration(const QSslConfiguration& configuration)
{
    m_ssl = configuration;
    m_manager->clearConnectionCache();
}

ServiceTimeouts ServiceClient::timeouts(ServiceTimeout kind)
{
    return timeoutTable().value(static_cast<int>(kind), programTimeouts(kind));
}

void ServiceClient::setTimeouts(ServiceTimeout kind, ServiceTimeouts limits)
{
    timeoutTable().insert(static_cast<int>(kind), limits);
}

void ServiceClient::resetTimeouts()
{
    timeoutTable().clear();
}

QString ServiceClient::readResult(const QByteArray& reply, const QString& element)
{
    QXmlStreamReader reader(reply);
    QString text;
    bool found = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!found && reader.isStartElement() && reader.name() == element) {
            text = reader.readElementText(QXmlStreamReader::SkipChildElements);
            found = true;
        }
    }
    if (reader.hasError() || !found)
        return QString();
    return Utilities::stringWithDecryption(text);
}

void ServiceClient::send(const SoapRequest& request, ServiceTimeout kind, Completion done)
{
    const ServiceTimeouts limits = timeouts(kind);
    QNetworkRequest network = request.network;
    network.setTransferTimeout(limits.requestMs);
    network.setSslConfiguration(m_ssl);
    network.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_manager->post(network, request.body);
    ++m_pending;

    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, reply, [reply] { reply->abort(); });
    limit->start(limits.resourceMs);

    const QString operation = request.operation;
    const QString element = request.resultElement();
    connect(reply, &QNetworkReply::sslErrors, this, [operation](const QList<QSslError>& errors) {
        for (const QSslError& error : errors)
            qCWarning(lcCorvina).noquote() << "service call" << operation << "TLS error"
                                           << static_cast<int>(error.error()) << error.errorString();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, operation, element, done = std::move(done)] {
        ServiceReply answer;
        answer.error = reply->error();
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.transportError = isTransportError(answer.error);
        if (answer.error != QNetworkReply::NoError)
            answer.description = BlobTransfer::withoutAddresses(reply->errorString());
        if (answer.error == QNetworkReply::NoError && answer.status == 200)
            answer.result = readResult(reply->readAll(), element);
        if (answer.error != QNetworkReply::NoError)
            qCWarning(lcCorvina).noquote() << "service call" << operation << "failed with error"
                                           << static_cast<int>(answer.error) << "status" << answer.status;
        reply->deleteLater();
        --m_pending;
        if (done)
            done(answer);
    });
}

ServiceReply ServiceClient::sendAndWait(const SoapRequest& request, ServiceTimeout kind, const Busy& busy)
{
    QEventLoop loop;
    ServiceReply answer;
    bool ended = false;
    if (busy)
        busy(true);
    send(request, kind, [&](const ServiceReply& reply) {
        answer = reply;
        ended = true;
        loop.quit();
    });
    if (!ended)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (busy)
        busy(false);
    return answer;
}
