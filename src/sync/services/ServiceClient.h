#pragma once

#include "sync/services/SoapRequest.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QNetworkAccessManager;

// What a call gave: whether the service could not be reached at all (refused, unreachable, a
// certificate not trusted, timed out, cancelled), the HTTP status, and the result text,
// unscrambled; the text is empty when there was no reply, the status was not 200, the XML was
// broken or the result element is missing.
struct ServiceReply {
    bool transportError = false;
    // The caller cancelled the call.
    bool cancelled = false;
    // The call ran out of its time.
    bool timedOut = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    // The service answered: status 200 and a well-formed reply holding the result element.
    bool answered = false;
    QString result;
    // The transport's error in words, without the address; empty when there was none.
    QString description;

    // The result text's fields, split on "|".
    QStringList fields() const { return result.split(QLatin1Char('|')); }
    // Why the call gave nothing to go on, in a few words for the user: not reached, out of time,
    // an error status, or (when it was answered) an answer that could not be read.
    QString failure() const;
};

// A call under way. Cancelling it ends it at once, and its completion then runs with cancelled
// set; a call that has ended is not touched.
class ServiceCall
{
public:
    ServiceCall() = default;
    explicit ServiceCall(QNetworkReply* reply) : m_reply(reply) {}
    void cancel();
    bool isRunning() const { return m_reply && m_reply->isRunning(); }

private:
    QPointer<QNetworkReply> m_reply;
};

// How the account service's answer reads: field 0, upper-cased, is "SUCCESS" or "FAILURE"; any
// other text is no answer.
enum class AccountVerdict { Success, Refusal, NoAnswer };
AccountVerdict accountVerdict(const QString& result);
// The company service's answer: field 1, when the text holds no "Failure" (in that letter case)
// and has at least two fields; none otherwise.
std::optional<QString> companyAnswer(const QString& result);

// The time limits of the calls: the request's, which ends a transfer that stalls that long, and
// the resource's, which ends the whole call after that long.
enum class ServiceTimeout { Account, Update, Status, Backup, Download };
struct ServiceTimeouts {
    int requestMs;
    int resourceMs;
};

// Sends the services' requests through one network access manager on the main thread. Every call
// is asynchronous; a caller that must have the answer before it goes on waits in a local event
// loop, its window meanwhile disabled. Passwords and replies are never logged: a failed call is
// logged by its operation and error code alone.
class ServiceClient : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(const ServiceReply& reply)>;

    explicit ServiceClient(QObject* parent = nullptr);
    ~ServiceClient() override;

    // Sends the request; done runs on the main thread once the call has ended.
    ServiceCall send(const SoapRequest& request, ServiceTimeout timeout, Completion done);
    // Sends and waits for the end of the call; busy is told true before the wait and false after
    // it (a window turns its controls off meanwhile).
    using Busy = std::function<void(bool busy)>;
    ServiceReply sendAndWait(const SoapRequest& request, ServiceTimeout timeout, const Busy& busy = {});
    // Calls under way.
    int pending() const { return m_pending; }

    // The TLS settings of every call: the system's, unless replaced (a test adds its own CA).
    // Connections opened under the old settings are dropped.
    void setSslConfiguration(const QSslConfiguration& configuration);
    QSslConfiguration sslConfiguration() const { return m_ssl; }

    // The text of the first element named element (local name) of a well-formed reply, unscrambled;
    // empty when the XML is broken or there is no such element.
    static QString readResult(const QByteArray& reply, const QString& element);

    static ServiceTimeouts timeouts(ServiceTimeout kind);
    // A test shortens the limits; reset brings the program's back.
    static void setTimeouts(ServiceTimeout kind, ServiceTimeouts timeouts);
    static void resetTimeouts();

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QSslConfiguration m_ssl;
    int m_pending = 0;
};
