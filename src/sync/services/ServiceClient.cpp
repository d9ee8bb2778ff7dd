/*
 * Posts SOAP requests, limits their time and turns each finished reply into a ServiceReply with
 * its result unscrambled. A cancelled call and one over its limit are both marked by a property on
 * the reply and then aborted, so the one finished handler in send can tell them apart. sendAndWait
 * wraps send in a nested event loop. The time limits set by callers live in one static table
 * shared by all clients.
 */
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

#include <optional>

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

// Set on a call its sender cancelled, and on one its time limit ended.
constexpr const char* CancelledProperty = "corvinaCancelled";
constexpr const char* TimedOutProperty = "corvinaTimedOut";

// Errors of the connection itself (and its proxy), a call cut off by its limits included, as
// against an answer the service gave.
bool isTransportError(QNetworkReply::NetworkError error)
{
    // Qt numbers connection errors below 100 and proxy errors below 200, while errors in the
    // service's answer start above that. A refused connection (1) counts as transport, a page not
    // found (203) does not.
    return error != QNetworkReply::NoError && static_cast<int>(error) < 200;
}

} // namespace

AccountVerdict accountVerdict(const QString& result)
{
    // Takes the text before the first '|', or the whole text when there is none, and ignores case.
    // An empty result falls through to NoAnswer.
    const QString first = result.section(QLatin1Char('|'), 0, 0).toUpper();
    if (first == QLatin1String("SUCCESS"))
        return AccountVerdict::Success;
    if (first == QLatin1String("FAILURE"))
        return AccountVerdict::Refusal;
    return AccountVerdict::NoAnswer;
}

// "Success|12|x" gives "12". "Success|" gives an empty string, which differs from no answer: the
// field was there but blank.
std::optional<QString> companyAnswer(const QString& result)
{
    if (result.isEmpty() || result.contains(QLatin1String("Failure")))
        return std::nullopt;
    const QStringList fields = result.split(QLatin1Char('|'));
    if (fields.size() < 2)
        return std::nullopt;
    return fields.at(1);
}

// The order of the tests matters. An aborted reply carries OperationCanceledError whether the
// sender or the time limit ended it, so the cancelled mark is tested first. The timeout codes also
// count as transport errors and must be caught before that test. What is left at the end is a
// reply with status 200 whose XML gave no result.
QString ServiceReply::failure() const
{
    if (cancelled)
        return QObject::tr("the call was cancelled");
    if (timedOut || error == QNetworkReply::TimeoutError || error == QNetworkReply::OperationCanceledError)
        return QObject::tr("the service did not answer in time");
    if (transportError)
        return description.isEmpty() ? QObject::tr("the service could not be reached")
                                     : QObject::tr("the service could not be reached (%1)").arg(description);
    if (status != 200)
        return status > 0 ? QObject::tr("the service answered with an error (HTTP %1)").arg(status)
                          : QObject::tr("the service answered with an error");
    return QObject::tr("the service's answer could not be read");
}

void ServiceCall::cancel()
{
    if (!m_reply || !m_reply->isRunning())
        return;
    // Set before abort, which can run the finished handler before it returns; that handler reads
    // the mark.
    m_reply->setProperty(CancelledProperty, true);
    m_reply->abort();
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
    // Connections kept open under the former settings would otherwise be used again for new calls.
    m_manager->clearConnectionCache();
}

ServiceTimeouts ServiceClient::timeouts(ServiceTimeout kind)
{
    return timeoutTable().value(static_cast<int>(kind), programTimeouts(kind));
}

// Replaces the program's limits for this kind until resetTimeouts. send reads them once, so calls
// already under way keep theirs.
void ServiceClient::setTimeouts(ServiceTimeout kind, ServiceTimeouts limits)
{
    timeoutTable().insert(static_cast<int>(kind), limits);
}

void ServiceClient::resetTimeouts()
{
    timeoutTable().clear();
}

namespace
{

// The result element's text of a well-formed reply, still scrambled; none when the XML is broken
// or has no such element.
std::optional<QString> resultText(const QByteArray& reply, const QString& element)
{
    QXmlStreamReader reader(reply);
    QString text;
    bool found = false;
    // Reads on to the end after the element is found, so that XML broken further down still counts
    // as an error. Only the first matching element is used.
    while (!reader.atEnd()) {
        reader.readNext();
        if (!found && reader.isStartElement() && reader.name() == element) {
            text = reader.readElementText(QXmlStreamReader::SkipChildElements);
            found = true;
        }
    }
    if (reader.hasError() || !found)
        return std::nullopt;
    return text;
}

} // namespace

// Gives an empty string for unreadable XML as well as for an empty result; the two cannot be told
// apart here.
QString ServiceClient::readResult(const QByteArray& reply, const QString& element)
{
    const auto text = resultText(reply, element);
    return text ? Utilities::stringWithDecryption(*text) : QString();
}

ServiceCall ServiceClient::send(const SoapRequest& request, ServiceTimeout kind, Completion done)
{
    const ServiceTimeouts limits = timeouts(kind);
    QNetworkRequest network = request.network;
    // This limit covers a stretch without any data moving and starts over with progress. The timer
    // below limits the whole call, however steadily data arrives.
    network.setTransferTimeout(limits.requestMs);
    network.setSslConfiguration(m_ssl);
    // A redirect is not followed. Its status is not 200, so the call ends without an answer and
    // the body is not posted to another address.
    network.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_manager->post(network, request.body);
    ++m_pending;

    // Owned by the reply, so it goes when the reply is deleted and cannot fire on a dead one.
    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, reply, [reply] {
        reply->setProperty(TimedOutProperty, true);
        reply->abort();
    });
    limit->start(limits.resourceMs);

    const QString operation = request.operation;
    const QString element = request.resultElement();
    // The errors are only logged. Nothing here ignores them, so the connection still fails.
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
        answer.cancelled = reply->property(CancelledProperty).toBool();
        answer.timedOut = reply->property(TimedOutProperty).toBool();
        if (answer.error != QNetworkReply::NoError)
            answer.description = BlobTransfer::withoutAddresses(reply->errorString());
        if (answer.error == QNetworkReply::NoError && answer.status == 200) {
            // Only a 200 reply with readable XML counts as answered. This keeps an empty result
            // that did arrive apart from no result.
            if (const auto text = resultText(reply->readAll(), element)) {
                answer.answered = true;
                answer.result = Utilities::stringWithDecryption(*text);
            }
        }
        if (answer.error != QNetworkReply::NoError)
            qCWarning(lcCorvina).noquote() << "service call" << operation << "failed with error"
                                           << static_cast<int>(answer.error) << "status" << answer.status;
        // Deletion is deferred because this runs inside the reply's own signal. The pending count
        // drops before the completion runs, so the completion no longer sees this call as pending.
        reply->deleteLater();
        --m_pending;
        if (done)
            done(answer);
    });
    return ServiceCall(reply);
}

// The completion writes to locals by reference, which is sound because the function does not
// return until the loop has been quit. busy is told true before sending and false after the
// answer.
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
    // If the completion has already run inside send, its quit came before the loop started and had
    // no effect, so entering the loop would wait forever. User input is held back while network
    // events and timers go on.
    if (!ended)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (busy)
        busy(false);
    return answer;
}
