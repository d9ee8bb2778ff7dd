/*
 * Builds SOAP requests for the schedule and Corvina services from named values and checks their
 * exact text, headers, items and addresses; nothing is sent. A test fills a SoapValues map, hands
 * it to a builder, and either compares the body with literal text or reads the items back through
 * itemsOf. The builders also depend on addresses held in UserDefaults: the fixture points the
 * service address at its peer, and a test that needs another address must set it before it builds.
 * A builder that lacks a required key or a usable address returns an empty optional.
 */
#include "app/ServiceTestSupport.h"
#include "store/Utilities.h"

#include <QXmlStreamReader>

namespace
{

SoapValues loginValues()
{
    return {{"vozscheduleSOAPLogin", "rex"},
            {"vozscheduleSOAPPassword", "pw"},
            {"vozscheduleSOAPVuvoraviVozadiUserUUID", ""},
            {"vozscheduleSOAPDeviceID", ""},
            {"vozscheduleSOAPAppNumber", "3"},
            {"vozscheduleSOAPDeviceType", "1"}};
}

// Gives each key its own last four characters as value, so vozscheduleSOAPLogin gets "ogin" and an
// item can be traced back to its key. Empty names in the operation's key list are skipped, and the
// default omit therefore leaves nothing out.
SoapValues valuesFor(const SoapOperation& operation, const QString& omit = QString())
{
    SoapValues values;
    for (const QString& key : operation.keys)
        if (!key.isEmpty() && key != omit)
            values.insert(key, key.right(4));
    return values;
}

// Returns the text of each string element in document order with entities resolved but still
// scrambled where the builder scrambled it. An empty element counts as an item.
QStringList itemsOf(const SoapRequest& request)
{
    QXmlStreamReader reader(request.body);
    QStringList items;
    // Malformed XML also makes atEnd() true, so the loop ends either way and only the hasError()
    // check below tells the two apart.
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("string"))
            items << reader.readElementText();
    EXPECT_FALSE(reader.hasError()) << request.body.constData();
    return items;
}

} // namespace

using ServiceRequestsTest = ServiceTest;

TEST_F(ServiceRequestsTest, LoginEnvelopeIsOneExactLine)
{
    // Replaces the peer's address set by the fixture, so that the expected body can be written out
    // literally.
    UserDefaults::setValue(QString::fromLatin1(ServiceAddress::ServiceAddressKey),
                           QStringLiteral("https://services.example.com"));
    const auto request = VozScheduleRequests::validateLogin(loginValues());
    ASSERT_TRUE(request);
    QStringList items;
    // Seven items in the order sent: the operation's code first, then the six login values. The
    // code is scrambled like the others.
    for (const QString& item : {QStringLiteral("Lq4T"), QStringLiteral("rex"), QStringLiteral("pw"),
                                QString(), QString(), QStringLiteral("3"), QStringLiteral("1")})
        items << QStringLiteral("<string>") + Utilities::stringWithEncryption(item) +
                     QStringLiteral("</string>");
    // The namespace starts with http although the service address is https; the URL checked below
    // keeps https.
    const QString expected =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><X572 "
                       "xmlns=\"http://services.example.com/AccountService.asmx\"><asValue>") +
        items.join(QString()) + QStringLiteral("</asValue></X572></soap12:Body></soap12:Envelope>");
    EXPECT_EQ(QString::fromUtf8(request->body), expected);
    EXPECT_TRUE(request->body.contains("<string></string>"));
    EXPECT_EQ(request->url(), QUrl(QStringLiteral("https://services.example.com/AccountService.asmx")));
    EXPECT_EQ(request->resultElement(), QStringLiteral("X572Result"));
}

TEST_F(ServiceRequestsTest, RequestCarriesTheThreeHeadersInOrderAndCountsBytes)
{
    // The body is one character but two bytes in UTF-8, so a length counted in characters would
    // give 1 instead of 2.
    const auto request = CScheduleSOAPRequest::requestWithURL(
        QUrl(QStringLiteral("https://h.example/A.asmx")), QStringLiteral("é"), QStringLiteral("h.example"));
    EXPECT_EQ(request.network.rawHeaderList(), (QList<QByteArray>{"Host", "Content-Type", "Content-Length"}));
    EXPECT_EQ(request.network.rawHeader("Host"), "h.example");
    EXPECT_EQ(request.network.rawHeader("Content-Type"), "application/soap+xml; charset=utf-8");
    EXPECT_EQ(request.network.rawHeader("Content-Length"), "2");
    EXPECT_EQ(request.network.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt(),
              QNetworkRequest::AlwaysNetwork);
    // A copied request must carry its body and headers along, in the same order.
    const SoapRequest copy = request;
    EXPECT_EQ(copy.body, request.body);
    EXPECT_EQ(copy.network.rawHeaderList(), request.network.rawHeaderList());
}

// Each operation's count of items with every key given, and whether it builds without one key.
TEST_F(ServiceRequestsTest, BuildersCountItemsAndRequireTheirKeys)
{
    struct Case {
        const char* method;
        int items;
        const char* omitted; // a key left out
        bool buildsWithout;
    };
    // Where an operation has a code, it counts as an item: validateLogin has six values and so
    // seven items. getBlobSASToken sends no code and has two. The same key can be optional for one
    // operation and required for another, as the user UUID is for getVuvoraviVozadiAccountInfo and
    // logout.
    const Case cases[] = {
        {"validateLogin", 7, "vozscheduleSOAPDeviceID", true},
        {"validateLogin", 7, "vozscheduleSOAPAppNumber", false},
        {"addVuvoraviVozadiAccount", 18, "vozscheduleSOAPSecretHintResponse", false},
        {"getVuvoraviVozadiAccountInfo", 4, "vozscheduleSOAPVuvoraviVozadiUserUUID", true},
        {"getVuvoraviVozadiAccountInfo", 4, "vozscheduleSOAPPassword", false},
        {"getVuvoraviVozadiUserHint", 2, "ccvuvoraviVozadiUserName", false},
        {"userForgotPassword", 3, "ccvuvoraviVozadiSecretAnswer", false},
        {"logout", 5, "vozscheduleSOAPDeviceID", true},
        {"logout", 5, "vozscheduleSOAPVuvoraviVozadiUserUUID", false},
        {"updateVuvoraviVozadiAccountInfo", 19, "vozscheduleSOAPNewPassword", false},
        {"backupSent", 10, "NumberOfParts", false},
        {"retrieveBackupsList", 3, "corvinaCustomerID", false},
        {"checkForAppUpdates", 3, "corvinaPlatform", false},
        {"getUserCorvinaStatus", 3, "PRODUCT", false},
        {"testAddingUsers", 4, "vozscheduleSOAPQuantity", true},
        {"getBlobSASToken", 2, "vozscheduleSOAPBlobName", false},
    };
    // getBlobSASToken builds nothing without a utility host, so its row would fail even with every
    // key given.
    UserDefaults::setValue(QString::fromLatin1(ServiceAddress::UtilityHostKey), peer.address());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const SoapOperation* operation = soapOperation(QString::fromLatin1(c.method));
        ASSERT_TRUE(operation);
        const auto full = buildSoapRequest(*operation, valuesFor(*operation));
        ASSERT_TRUE(full);
        EXPECT_EQ(itemsOf(*full).size(), c.items);
        // Just one key is missing compared with the full request above, so a refusal can only come
        // from that key.
        const auto partial =
            buildSoapRequest(*operation, valuesFor(*operation, QString::fromLatin1(c.omitted)));
        EXPECT_EQ(partial.has_value(), c.buildsWithout) << c.omitted;
    }
}

TEST_F(ServiceRequestsTest, EmptyValuesArePresentAndFixedItemsStayPlain)
{
    // A key that is present with an empty value still yields an item; it isn't treated as missing.
    SoapValues list = {{"corvinaCustomerID", "c1"}, {"vozscheduleSOAPProductionUUID", ""}};
    const auto backups = CorvinaRequests::retrieveBackupsList(list);
    ASSERT_TRUE(backups);
    EXPECT_EQ(itemsOf(*backups).last(), QString());

    const SoapOperation* add = soapOperation(QStringLiteral("addVuvoraviVozadiAccount"));
    const auto created = VozScheduleRequests::addVuvoraviVozadiAccount(valuesFor(*add));
    ASSERT_TRUE(created);
    // Item 0 is the code, item 1 a fixed item that is sent empty and unscrambled, and item 2 the
    // first value from the map, "ogin" from a key ending in Login.
    const QStringList items = itemsOf(*created);
    EXPECT_EQ(items.at(1), QString());
    EXPECT_EQ(Utilities::stringWithDecryption(items.at(2)), QStringLiteral("ogin"));

    SoapValues update = valuesFor(*soapOperation(QStringLiteral("updateVuvoraviVozadiAccountInfo")));
    // Leaving this key out refuses the request, as the table above shows, while an empty value
    // builds and stands as the last item.
    update.insert(QStringLiteral("vozscheduleSOAPNewPassword"), QString());
    const auto updated = VozScheduleRequests::updateVuvoraviVozadiAccountInfo(update);
    ASSERT_TRUE(updated);
    EXPECT_EQ(itemsOf(*updated).last(), QString());

    // Must run before the utility host is set below; the same values then give a request only the
    // second time.
    const auto token = VozScheduleRequests::getBlobSASToken(
        {{"vozscheduleSOAPContainerName", "box"}, {"vozscheduleSOAPBlobName", "b<1>"}});
    UserDefaults::setValue(QString::fromLatin1(ServiceAddress::UtilityHostKey), peer.address());
    const auto tokenWithHost = VozScheduleRequests::getBlobSASToken(
        {{"vozscheduleSOAPContainerName", "box"}, {"vozscheduleSOAPBlobName", "b<1>"}});
    EXPECT_FALSE(token) << "no utility host, no request";
    ASSERT_TRUE(tokenWithHost);
    // These items go out as plain text in an arr element, with no code before them. The angle
    // brackets are escaped in the body and come back whole through itemsOf.
    EXPECT_TRUE(tokenWithHost->body.contains("<arr><string>box</string><string>b&lt;1&gt;</string></arr>"));
    EXPECT_EQ(itemsOf(*tokenWithHost), (QStringList{"box", "b<1>"}));
}

TEST_F(ServiceRequestsTest, AddressesDecideSchemeNamespaceAndWhetherAnythingIsBuilt)
{
    const QString key = QString::fromLatin1(ServiceAddress::ServiceAddressKey);
    const SoapValues status = {{"ccvuvoraviVozadiUserUUID", "u"}, {"PRODUCT", "CORVINA"}};

    // The port has to survive in three places: the request URL, the namespace and the Host header.
    UserDefaults::setValue(key, QStringLiteral("https://svc.example.com:8443"));
    const auto company = CorvinaRequests::getUserCorvinaStatus(status);
    ASSERT_TRUE(company);
    EXPECT_EQ(company->url().toString(), QStringLiteral("https://svc.example.com:8443/CompanyService.asmx"));
    EXPECT_TRUE(
        company->body.contains("<Fj97mp8G xmlns=\"http://svc.example.com:8443/CompanyService.asmx\">"));
    EXPECT_EQ(company->network.rawHeader("Host"), "svc.example.com:8443");

    // Refused in turn: plain http to a host that isn't loopback, a scheme other than http or
    // https, no address, and https without a host.
    for (const char* refused : {"http://example.invalid", "ftp://svc.example.com", "", "https://"}) {
        UserDefaults::setValue(key, QString::fromLatin1(refused));
        EXPECT_FALSE(CorvinaRequests::getUserCorvinaStatus(status)) << refused;
        EXPECT_FALSE(VozScheduleRequests::validateLogin(loginValues())) << refused;
    }
    // Plain http is accepted for loopback, written as an IPv4 address, as a name and as a
    // bracketed IPv6 address.
    for (const char* loopback : {"http://127.0.0.1:9", "http://localhost:9", "http://[::1]:9"}) {
        UserDefaults::setValue(key, QString::fromLatin1(loopback));
        EXPECT_TRUE(VozScheduleRequests::validateLogin(loginValues())) << loopback;
    }
}

TEST_F(ServiceRequestsTest, OutsideTextNeverChangesTheEnvelope)
{
    // Holds closing tags, a new element, a ready-made entity and both quotes. The entity must come
    // back as the five characters it is, so its ampersand has to be escaped too. The namespace has
    // a quote because it stands inside an attribute.
    const QString hostile = QStringLiteral("</string><string>x</string></asValue><evil/>&amp;\"'");
    const QString envelope = soapEnvelope(QStringLiteral("Op"), QStringLiteral("http://h/\"x"),
                                          QStringLiteral("asValue"), {hostile, QStringLiteral("b")});
    QXmlStreamReader reader(envelope);
    QStringList items;
    QString nameSpace;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Op"))
            nameSpace = reader.namespaceUri().toString();
        // Had the closing tags in the text taken effect, the reader would find more than two
        // string elements here.
        if (reader.isStartElement() && reader.name() == QLatin1String("string"))
            items << reader.readElementText();
        EXPECT_NE(reader.name(), QLatin1String("evil"));
    }
    EXPECT_FALSE(reader.hasError());
    EXPECT_EQ(items, (QStringList{hostile, QStringLiteral("b")}));
    EXPECT_EQ(nameSpace, QStringLiteral("http://h/\"x"));
}

// One code per body element, and no two elements with the same code.
TEST_F(ServiceRequestsTest, OperationsAreDistinct)
{
    QHash<QString, QString> codeOfElement;
    QHash<QString, QString> elementOfCode;
    QSet<QString> methods;
    // Several methods may share a body element if they share its code. value() falls back to the
    // current code or element when nothing is stored yet, so the first sight of a pair passes and
    // a later one must agree with it in both directions.
    for (const SoapOperation& operation : soapOperations()) {
        EXPECT_FALSE(methods.contains(operation.method)) << operation.method.toStdString();
        methods.insert(operation.method);
        // Operations without a code are left out of the pairing, but their method names must still
        // be unique.
        if (operation.code.isEmpty())
            continue;
        EXPECT_EQ(operation.code.size(), 4);
        EXPECT_EQ(codeOfElement.value(operation.element, operation.code), operation.code);
        EXPECT_EQ(elementOfCode.value(operation.code, operation.element), operation.element);
        codeOfElement.insert(operation.element, operation.code);
        elementOfCode.insert(operation.code, operation.element);
    }
}
