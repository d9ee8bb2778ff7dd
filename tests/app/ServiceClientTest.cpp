/*
 * Drives the SOAP client against a scripted local peer supplied by the fixture and checks both
 * sides of the exchange. A test builds a request from named values, sends it with the blocking
 * sendAndWait, then inspects what the peer recorded and what the reply carries. Parsing of result
 * elements and of verdict strings is also checked without any network. Where a test stores the
 * peer's address in the user defaults, it does so before building the request, because the built
 * request already carries its URL. The TLS test generates its own certificates and moves the peer
 * to an encrypted listener.
 */
#include "app/ServiceTestSupport.h"
#include "store/Utilities.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace
{

SoapValues statusValues()
{
    return {{"ccvuvoraviVozadiUserUUID", "ab12"}, {"PRODUCT", "CORVINA"}};
}

} // namespace

using ServiceClientTest = ServiceTest;

// Every operation's request, as the peer's parser reads it: POST to its path, the headers, no
// SOAPAction, and items that unscramble to the values sent, code first.
TEST_F(ServiceClientTest, ThePeerReadsEveryOperationsItemsBack)
{
    UserDefaults::setValue(QString::fromLatin1(ServiceAddress::UtilityHostKey), peer.address());
    ServiceClient client;
    for (const SoapOperation& operation : soapOperations()) {
        SCOPED_TRACE(operation.method.toStdString());
        SoapValues values;
        QStringList expected;
        if (!operation.code.isEmpty())
            expected << operation.code;
        // An empty key marks a position without a value: nothing goes into the map, yet an empty
        // string is still expected there, so later items keep their places.
        for (const QString& key : operation.keys) {
            // The suffix holds a non-ASCII letter and two characters XML must escape, so an
            // encoding or escaping mistake shows up as a changed value.
            const QString value = key.isEmpty() ? QString() : key + QStringLiteral(" é&<");
            if (!key.isEmpty())
                values.insert(key, value);
            expected << value;
        }
        const auto request = buildSoapRequest(operation, values);
        ASSERT_TRUE(request);
        // Dropping the previous operation's record lets the count below be exactly one on every
        // pass.
        peer.clearRequests();
        const ServiceReply reply = client.sendAndWait(*request, ServiceTimeout::Account);
        EXPECT_FALSE(reply.transportError);
        ASSERT_EQ(peer.requests().size(), 1);
        const SoapPeer::Request& seen = peer.requests().first();
        EXPECT_TRUE(seen.parsed);
        EXPECT_EQ(seen.method, "POST");
        EXPECT_EQ(seen.operation, operation.element);
        EXPECT_EQ(seen.header("Host"), "127.0.0.1:" + QByteArray::number(peer.port()));
        EXPECT_EQ(seen.header("Content-Type"), "application/soap+xml; charset=utf-8");
        // The length must count encoded bytes, which can exceed the number of characters once a
        // letter such as é is present.
        EXPECT_EQ(seen.header("Content-Length"), QByteArray::number(request->body.size()));
        EXPECT_FALSE(seen.hasHeader("SOAPAction"));
        // Both sides are ordered lists, so a swapped or missing item fails as surely as a wrong
        // value. Operations that aren't scrambled are compared as received.
        EXPECT_EQ(operation.scrambled ? seen.plainItems() : seen.items, expected);
        EXPECT_EQ(reply.status, 200);
    }
}

TEST_F(ServiceClientTest, ResultsAreReadFromTheFirstResultElementOnly)
{
    const QString ns = QStringLiteral("http://x/AccountService.asmx");
    const QString a = Utilities::stringWithEncryption(QStringLiteral("SUCCESS|one"));
    const QString b = Utilities::stringWithEncryption(QStringLiteral("SUCCESS|two"));
    struct Case {
        QByteArray reply;
        QString result;
    };
    // With two result elements the first wins, and a namespace prefix is ignored, so p:X572Result
    // matches X572Result. An element named X572Response does not count. The fifth case has a
    // complete result element but lacks the closing r tag, and still gives nothing: a truncated
    // document must not yield a partial answer.
    const Case cases[] = {
        {SoapPeer::resultEnvelope(QStringLiteral("X572"), ns, a), QStringLiteral("SUCCESS|one")},
        {"<r><X572Result>" + a.toUtf8() + "</X572Result><X572Result>" + b.toUtf8() + "</X572Result></r>",
         QStringLiteral("SUCCESS|one")},
        {"<r><p:X572Result xmlns:p=\"urn:x\">" + a.toUtf8() + "</p:X572Result></r>",
         QStringLiteral("SUCCESS|one")},
        {"<r><X572Response>" + a.toUtf8() + "</X572Response></r>", QString()},
        {"<r><X572Result>" + a.toUtf8() + "</X572Result>", QString()},
        {"not xml at all", QString()},
        {"", QString()},
    };
    // A null and an empty QString compare equal, so the failing cases accept either.
    for (const Case& c : cases)
        EXPECT_EQ(ServiceClient::readResult(c.reply, QStringLiteral("X572Result")), c.result)
            << c.reply.constData();
}

TEST_F(ServiceClientTest, VerdictsOfTheTwoServices)
{
    // The first field decides, whatever its case, and a refusal needs no code after it. Empty text
    // or an unknown word such as MAYBE is no answer rather than a refusal.
    EXPECT_EQ(accountVerdict(QStringLiteral("SUCCESS|a|b|0")), AccountVerdict::Success);
    EXPECT_EQ(accountVerdict(QStringLiteral("success")), AccountVerdict::Success);
    EXPECT_EQ(accountVerdict(QStringLiteral("failure")), AccountVerdict::Refusal);
    EXPECT_EQ(accountVerdict(QStringLiteral("FAILURE|-60024")), AccountVerdict::Refusal);
    EXPECT_EQ(accountVerdict(QString()), AccountVerdict::NoAnswer);
    EXPECT_EQ(accountVerdict(QStringLiteral("MAYBE|x")), AccountVerdict::NoAnswer);

    // Here case matters: "failure|TRAINED" still yields TRAINED, while "Failure|TRAINED" yields
    // nothing. "Success" without a second field has no answer to return.
    EXPECT_EQ(companyAnswer(QStringLiteral("Success|TRAINED")), QStringLiteral("TRAINED"));
    EXPECT_EQ(companyAnswer(QStringLiteral("failure|TRAINED")), QStringLiteral("TRAINED"));
    EXPECT_FALSE(companyAnswer(QStringLiteral("Failure|TRAINED")));
    EXPECT_FALSE(companyAnswer(QStringLiteral("Success")));
    EXPECT_FALSE(companyAnswer(QString()));
}

// What comes back from a peer that misbehaves: nothing readable, and a transport error only when
// the service could not be reached.
TEST_F(ServiceClientTest, FaultsOfThePeerGiveNoResult)
{
    // These limits end the Never and Trickle cases below, and must stay above the 300 used for the
    // late answer.
    ServiceClient::setTimeouts(ServiceTimeout::Status, {1500, 1500});
    ServiceClient client;
    struct Case {
        SoapPeer::Play play;
        bool transportError;
        int status;
    };
    const Case cases[] = {
        {SoapPeer::Play::Http500, false, 500}, {SoapPeer::Play::BrokenXml, false, 200},
        {SoapPeer::Play::Early, false, 200},   {SoapPeer::Play::Never, true, 0},
        {SoapPeer::Play::Trickle, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.play));
        // The scripted text is a valid success, so an empty result can come only from the way the
        // peer delivers it.
        peer.play(QStringLiteral("Fj97mp8G"), {c.play, QStringLiteral("Success|TRAINED"), 0});
        const auto request = CorvinaRequests::getUserCorvinaStatus(statusValues());
        ASSERT_TRUE(request);
        const ServiceReply reply = client.sendAndWait(*request, ServiceTimeout::Status);
        EXPECT_EQ(reply.transportError, c.transportError);
        // After a transport error the status is not compared, so the numbers in the Never and
        // Trickle rows have no effect.
        if (!c.transportError) {
            EXPECT_EQ(reply.status, c.status);
        }
        EXPECT_EQ(reply.result, QString());
    }
    // Requests that timed out must not remain counted as pending.
    EXPECT_EQ(client.pending(), 0);

    // A late answer within the limits is read.
    peer.play(QStringLiteral("Fj97mp8G"), {SoapPeer::Play::Late, QStringLiteral("Success|TRAINED"), 300});
    EXPECT_EQ(
        client.sendAndWait(*CorvinaRequests::getUserCorvinaStatus(statusValues()), ServiceTimeout::Status)
            .result,
        QStringLiteral("Success|TRAINED"));

    // A refused operation code is a SOAP Fault.
    peer.setCode(QStringLiteral("Fj97mp8G"), QStringLiteral("Zz9Z"));
    // The peer now expects another code while the client still sends its usual one. The reply
    // arrives with status 500 and no result.
    const ServiceReply fault =
        client.sendAndWait(*CorvinaRequests::getUserCorvinaStatus(statusValues()), ServiceTimeout::Status);
    EXPECT_EQ(fault.status, 500);
    EXPECT_EQ(fault.result, QString());

    // A stopped peer refuses the connection.
    const auto request = CorvinaRequests::getUserCorvinaStatus(statusValues());
    // The request is built beforehand, so the closed peer affects just the sending.
    peer.close();
    const ServiceReply refused = client.sendAndWait(*request, ServiceTimeout::Status);
    EXPECT_TRUE(refused.transportError);
    EXPECT_EQ(refused.error, QNetworkReply::ConnectionRefusedError);
}

TEST_F(ServiceClientTest, SendAndWaitKeepsTheCallersWindowBusy)
{
    ServiceClient client;
    // The delay makes the call really wait, so the callback is exercised around an answer that is
    // not immediate.
    peer.play(QStringLiteral("Fj97mp8G"), {SoapPeer::Play::Late, QStringLiteral("Success|CERTIFIED"), 200});
    QList<bool> busy;
    const ServiceReply reply = client.sendAndWait(*CorvinaRequests::getUserCorvinaStatus(statusValues()),
                                                  ServiceTimeout::Status, [&](bool on) { busy << on; });
    // Exactly one true followed by one false: a missing false would leave the window busy after
    // the call returns.
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    EXPECT_EQ(companyAnswer(reply.result), QStringLiteral("CERTIFIED"));
}

// TLS with a certificate authority and a server certificate made for the test.
class ServiceTlsTest : public ServiceTest
{
protected:
    // Creates the authority, then a server key with its signing request, then the signed server
    // certificate. Each step reads files left by earlier ones, and the && chain stops at the first
    // failure.
    bool makeCertificates()
    {
        const QString dir = m_dir.path();
        const auto run = [&](const QStringList& arguments) {
            QProcess openssl;
            openssl.setWorkingDirectory(dir);
            openssl.start(QStringLiteral("openssl"), arguments);
            // A program that fails to start, exceeds 30 seconds, crashes or returns a nonzero code
            // counts as failure.
            return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
                   openssl.exitCode() == 0;
        };
        QFile extensions(dir + QStringLiteral("/server.ext"));
        if (!extensions.open(QIODevice::WriteOnly))
            return false;
        extensions.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
        // Closing flushes the buffered text to disk before the separate openssl process reads it.
        extensions.close();
        return run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                    "-days", "2", "-subj", "/CN=Corvina Test CA"}) &&
               run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr",
                    "-subj", "/CN=localhost"}) &&
               run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                    "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext"});
    }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // An unreadable file gives an empty array, which then produces a null certificate or key
        // that the test's assertions catch.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Holds the generated keys and certificates, and is deleted with the fixture.
    QTemporaryDir m_dir;
};

TEST_F(ServiceTlsTest, UntrustedCertificatesFailAndTrustedOnesWork)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        GTEST_SKIP() << "openssl is missing";
    ASSERT_TRUE(makeCertificates());
    // Ends the existing listener before the same peer starts again with TLS.
    peer.close();
    const QSslCertificate certificate(read(m_dir.filePath(QStringLiteral("server.pem"))));
    const QSslKey key(read(m_dir.filePath(QStringLiteral("server.key"))), QSsl::Rsa);
    ASSERT_FALSE(certificate.isNull());
    ASSERT_FALSE(key.isNull());
    ASSERT_TRUE(peer.listenTls(certificate, key));
    // Stored after listenTls so that it describes the new listener, and before the request is
    // built. The https check below confirms the request picked it up.
    UserDefaults::setValue(QString::fromLatin1(ServiceAddress::ServiceAddressKey), peer.address());
    peer.reply(QStringLiteral("Fj97mp8G"), QStringLiteral("Success|TRAINED"));

    ServiceClient client;
    const auto request = CorvinaRequests::getUserCorvinaStatus(statusValues());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->url().scheme(), QStringLiteral("https"));
    const ServiceReply untrusted = client.sendAndWait(*request, ServiceTimeout::Status);
    EXPECT_TRUE(untrusted.transportError);
    // The handshake must fail before any SOAP data is sent, so the peer records nothing.
    EXPECT_TRUE(peer.requests().isEmpty());

    // Starting from the client's current configuration keeps its other settings and adds just the
    // test authority.
    QSslConfiguration trusting = client.sslConfiguration();
    trusting.addCaCertificates(QSslCertificate::fromData(read(m_dir.filePath(QStringLiteral("ca.pem")))));
    client.setSslConfiguration(trusting);
    // The same client and request are used again, so the added authority is the one thing that
    // changed between failure and success.
    const ServiceReply trusted = client.sendAndWait(*request, ServiceTimeout::Status);
    EXPECT_FALSE(trusted.transportError);
    EXPECT_EQ(companyAnswer(trusted.result), QStringLiteral("TRAINED"));
    // One request in total, because the rejected attempt left none behind.
    ASSERT_EQ(peer.requests().size(), 1);
    EXPECT_TRUE(peer.requests().first().parsed);
}
