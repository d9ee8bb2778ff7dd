/*
 * Fills a network request with its address, headers, cache rules and body; both request classes
 * use the same steps and differ only in type.
 */
#include "sync/services/SoapRequest.h"

SoapRequest SoapRequest::make(const QUrl& url, const QString& body, const QString& domain)
{
    SoapRequest request;
    // Encoded first because Content-Length below counts bytes, not characters: "é" counts as two.
    request.body = body.toUtf8();
    request.network.setUrl(url);
    request.network.setRawHeader("Host", domain.toUtf8());
    request.network.setRawHeader("Content-Type", "application/soap+xml; charset=utf-8");
    request.network.setRawHeader("Content-Length", QByteArray::number(request.body.size()));
    request.network.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.network.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return request;
}

CScheduleSOAPRequest CScheduleSOAPRequest::requestWithURL(const QUrl& url, const QString& body,
                                                          const QString& domain)
{
    CScheduleSOAPRequest request;
    // Assigns just the base part, which holds all the data. The operation name is still empty
    // here; buildSoapRequest sets it afterwards.
    static_cast<SoapRequest&>(request) = make(url, body, domain);
    return request;
}

CorvinaSOAPRequest CorvinaSOAPRequest::requestWithURL(const QUrl& url, const QString& body,
                                                      const QString& domain)
{
    CorvinaSOAPRequest request;
    static_cast<SoapRequest&>(request) = make(url, body, domain);
    return request;
}
