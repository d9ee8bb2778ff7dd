#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

// One SOAP 1.2 call ready to post: the network request with its headers, the envelope's bytes and
// the name of the body element, whose reply element is that name followed by "Result". A copy keeps
// the body, every header and the cache policy.
class SoapRequest
{
public:
    QNetworkRequest network;
    QByteArray body;
    QString operation;

    QString resultElement() const { return operation + QStringLiteral("Result"); }
    QUrl url() const { return network.url(); }

protected:
    // POST of the envelope as UTF-8 with the Host, Content-Type and Content-Length headers, in this
    // order and each once, and no locally cached data; no SOAPAction header.
    static SoapRequest make(const QUrl& url, const QString& body, const QString& domain);
};

// The request class of the account, production-sharing and utility services.
class CScheduleSOAPRequest : public SoapRequest
{
public:
    static CScheduleSOAPRequest requestWithURL(const QUrl& url, const QString& body, const QString& domain);
};

// The request class of the company service.
class CorvinaSOAPRequest : public SoapRequest
{
public:
    static CorvinaSOAPRequest requestWithURL(const QUrl& url, const QString& body, const QString& domain);
};
