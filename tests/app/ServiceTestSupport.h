#pragma once

#include "app/AppTestSupport.h"
#include "platform/core/UserDefaults.h"
#include "support/EventWait.h"
#include "support/SoapPeer.h"
#include "sync/services/ServiceAddress.h"
#include "sync/services/ServiceClient.h"
#include "sync/services/ServiceRequests.h"

#include <QCoreApplication>
#include <QElapsedTimer>

// Starts the peer on 127.0.0.1 as the maker's services, knowing every operation's code, and points
// the service address at it.
inline bool listenAsTheServices(SoapPeer& peer)
{
    if (!peer.listen())
        return false;
    for (const SoapOperation& operation : soapOperations())
        peer.setCode(operation.element, operation.code);
    UserDefaults::setValue(QString::fromLatin1(ServiceAddress::ServiceAddressKey), peer.address());
    return true;
}

// The application's fixture with the maker's services played by a SOAP peer on 127.0.0.1: the
// peer knows every operation's code and the service address points at it.
class ServiceTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(listenAsTheServices(peer));
    }

    void TearDown() override
    {
        ServiceClient::resetTimeouts();
        peer.close();
        AppTest::TearDown();
    }

    // Runs events until the condition holds or the time is up.
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        return runEventsUntil(condition, timeoutMs);
    }

    // The items of the operation's requests so far, unscrambled, code first.
    QList<QStringList> sentItems(const QString& element) const
    {
        QList<QStringList> items;
        for (const SoapPeer::Request& request : peer.requestsOf(element))
            items << request.plainItems();
        return items;
    }

    SoapPeer peer;
};
