/*
 * Builds the SOAP requests of the account, production-sharing, company and utility services from
 * one table instead of a hand-written body per call. A builder at the end of the file looks its
 * row up by name and passes it with the caller's values to buildSoapRequest, which checks the
 * required keys, finds the service's address, lays the items out in the row's order and wraps them
 * in an envelope. The items carry no names on the wire, so the order of keys in a row is part of
 * the protocol. The table is built on first use and is not changed afterwards.
 */
#include "sync/services/ServiceRequests.h"

#include "store/Utilities.h"
#include "store/XmlText.h"

using Service = ServiceAddress::Service;

namespace
{

// Puts the common prefix before each short name, so "Login" becomes "vozscheduleSOAPLogin", the
// name under which a caller must store the value. An empty short name gives an empty key, not the
// bare prefix, because buildSoapRequest takes an empty key as a fixed empty item.
QStringList soapKeys(std::initializer_list<const char*> shortNames)
{
    QStringList keys;
    for (const char* name : shortNames)
        keys << (*name ? QStringLiteral("vozscheduleSOAP") + QLatin1String(name) : QString());
    return keys;
}

// Takes the names as they stand, for keys that lack the common prefix or are written out in full.
// "vozscheduleSOAPContainerName" given here is the same key as "ContainerName" given to soapKeys,
// so one entry in the caller's values serves both kinds of row.
QStringList plainKeys(std::initializer_list<const char*> names)
{
    QStringList keys;
    for (const char* name : names)
        keys << QString::fromLatin1(name);
    return keys;
}

// Every key but the fixed items is required.
QStringList allOf(const QStringList& keys)
{
    // An empty key must stay out of this list: buildSoapRequest looks for every required key in
    // the caller's values, and a fixed item has no entry there, so the request would be refused.
    QStringList required;
    for (const QString& key : keys)
        if (!key.isEmpty())
            required << key;
    return required;
}

// Makes one table row. Leaving required out makes every named key compulsory, while passing an
// empty list makes none compulsory; the two are different, which is why the parameter is optional
// and not just a list. The item scrambling and the array element keep the defaults of
// SoapOperation, and a row that differs has to change them afterwards.
SoapOperation row(const char* method, const char* element, Service service, const char* code,
                  QStringList keys, std::optional<QStringList> required = std::nullopt)
{
    SoapOperation operation;
    operation.method = QString::fromLatin1(method);
    operation.element = QString::fromLatin1(element);
    operation.service = service;
    operation.code = QString::fromLatin1(code);
    // This has to come before the move below, since allOf still reads keys.
    operation.required = required ? *required : allOf(keys);
    operation.keys = std::move(keys);
    return operation;
}

// The sixteen account fields shared by the rows that add and update an account. Their order is the
// order of the items sent, so a change here alters both requests. Adding puts a fixed empty item
// before them; updating puts the user's UUID key there and the new password's key after them.
const QStringList& accountKeys()
{
    static const QStringList keys =
        soapKeys({"Login", "Password", "FirstName", "LastName", "Phone", "EmailAddress", "Address1",
                  "Address2", "Address3", "City", "State", "PostalCode", "MasterCountryUUID", "DataMethod",
                  "SecretHint", "SecretHintResponse"});
    return keys;
}

// Lists the operations, each with its method name, body element, service, code, keys in sending
// order and, in some rows, a shorter list of required keys. With that list a key can be left out
// by the caller and still hold its place: logout without "DeviceID" sends an empty second value,
// and the application number stays third. Method names must differ, because the lookup stops at
// the first match. Two classes have a checkForAppUpdates, so one of the rows carries the class
// name in front; both rows go to the company service.
QList<SoapOperation> makeOperations()
{
    const Service account = Service::Account;
    const Service company = Service::Company;
    const Service sharing = Service::ProductionSharing;
    QList<SoapOperation> rows = {
        // The account service.
        row("validateLogin", "X572", account, "Lq4T",
            soapKeys({"Login", "Password", "VuvoraviVozadiUserUUID", "DeviceID", "AppNumber", "DeviceType"}),
            soapKeys({"Login", "Password", "AppNumber", "DeviceType"})),
        row("addVuvoraviVozadiAccount", "Qz98hg", account, "Ac7N", QStringList{QString()} + accountKeys()),
        row("getVuvoraviVozadiAccountInfo", "K98cdsmg", account, "Gi2R",
            soapKeys({"Login", "Password", "VuvoraviVozadiUserUUID"}), soapKeys({"Login", "Password"})),
        row("getVuvoraviVozadiUserHint", "Pl4rt7yh", account, "Hn5W",
            plainKeys({"ccvuvoraviVozadiUserName"})),
        row("userForgotPassword", "Kzr92sd", account, "Fp8K",
            plainKeys({"ccvuvoraviVozadiUserName", "ccvuvoraviVozadiSecretAnswer"})),
        row("logout", "Ujc7s4kk", account, "Lo3X",
            soapKeys({"VuvoraviVozadiUserUUID", "DeviceID", "AppNumber", "DeviceType"}),
            soapKeys({"VuvoraviVozadiUserUUID", "AppNumber", "DeviceType"})),
        row("updateVuvoraviVozadiAccountInfo", "Lgoep3216", account, "Up6D",
            soapKeys({"VuvoraviVozadiUserUUID"}) + accountKeys() + soapKeys({"NewPassword"})),
        // The production-sharing service.
        row("registerFileCreator", "pUc45Fkc", sharing, "Rf1C",
            soapKeys({"ProductionUUID", "ProductionName", "VuvoraviVozadiUserUUID", "ParticipantUUID",
                      "FileOwnerFirstName", "FileOwnerLastName"}) +
                plainKeys({"vozscheduleDataSharingUserCount"})),
        row("inviteParticipant", "OBFTnubVg", sharing, "Ip4V",
            soapKeys({"VuvoraviVozadiUserUUID", "DeviceID", "FileOwnerFirstName", "FileOwnerLastName",
                      "FileOwnerTitle", "FileOwnerEmailAddress", "ProductionUUID", "ProductionName",
                      "ParticipantUUID", "FirstName", "LastName", "EmailAddress", "ParticipantTitle"})),
        row("checkForAcceptedInvitations", "Tyg5xWv", sharing, "Ca9I",
            soapKeys(
                {"VuvoraviVozadiUserUUID", "DeviceID", "ProductionUUID", "LastAcceptedInvitationsUTCDate"})),
        row("checkForUpdatedContactInfo", "KRca6yq1", sharing, "Cu2O",
            soapKeys(
                {"VuvoraviVozadiUserUUID", "DeviceID", "ProductionUUID", "LastContactInfoUpdateUTCDate"})),
        row("removeParticipantFromDataSharing", "KEB6QjZ8", sharing, "Rp7S",
            soapKeys({"ParticipantUUID"}) + plainKeys({"vozscheduleRemoveDataSharingOption"}) +
                soapKeys({"ProductionUUID"})),
        row("updateAcceptedInvitations", "Apodf03i", sharing, "Ua5A",
            soapKeys({"ProductionUUID", "ParticipantUUID"})),
        row("checkParticipantDataSharingStatus", "fK74AcVA", sharing, "Cs3P",
            soapKeys({"ProductionUUID", "ParticipantUUID"})),
        row("removeProjectFromDataSharing", "u6UhMB3P", sharing, "Rd8J",
            soapKeys({"Login", "Password", "ProductionUUID", "ParticipantUUID"})),
        row("prepareToPublish", "zLK8s4XG", sharing, "Pp2B",
            soapKeys({"Login", "Password", "ProductionUUID", "ContainerName"})),
        row("parsePublishedFile", "HZ3H1KQm", sharing, "Pf6E",
            soapKeys({"ProductionUUID", "BatchUUID", "ParticipantUUID", "ContainerName", "BlobName"})),
        row("prepareToSendUpdate", "kXwgl730", sharing, "Ps4U",
            soapKeys({"Login", "Password", "ProductionUUID", "ContainerName"})),
        row("parseUpdateFile", "J09DgJ6m", sharing, "Pu9F",
            soapKeys({"ProductionUUID", "BatchUUID", "ParticipantUUID", "ContainerName", "BlobName"})),
        row("prepareToPublishMasterData", "zH7KM2ih", sharing, "Pm1M",
            soapKeys({"VuvoraviVozadiUserUUID", "ContainerName"})),
        row("parsePublishedMasterDataFile", "XywkZoV5", sharing, "Pd5Q",
            soapKeys({"VuvoraviVozadiUserUUID", "BatchUUID", "ContainerName", "BlobName"})),
        row("getProjectsList", "WRAK12Sz", sharing, "Gp3L", soapKeys({"VuvoraviVozadiUserUUID"})),
        row("getCurrentProjectsList", "viwQU8w3", sharing, "Gc7Y", soapKeys({"VuvoraviVozadiUserUUID"})),
        row("checkForDataUpdates", "Y49m4J3P", sharing, "Cd4H",
            soapKeys({"ProductionUUID"}) + plainKeys({"vozscheduleLastDownloadedBatchID"})),
        row("requestUpdates", "W7z8Ektn", sharing, "Ru2T",
            soapKeys({"Login", "Password", "ProductionUUID"}) +
                plainKeys({"vozscheduleLastUploadedBatchID", "vozscheduleLastDownloadedBatchID"}) +
                soapKeys({"ContainerName", "BlobName"})),
        row("doneDownloadingUpdates", "P2v5mea8", sharing, "Dd8G", soapKeys({"ContainerName"})),
        row("updateProjectLastScheduledDate", "xzR2nH6E", sharing, "Ul6Z",
            soapKeys({"ProductionUUID", "ProductionLastScheduledDate"})),
        row("checkForMasterDataUpdates", "v09NehZW", sharing, "Cm9W",
            soapKeys({"VuvoraviVozadiUserUUID"}) + plainKeys({"vozscheduleLastDownloadedBatchID"})),
        row("requestMasterUpdates", "NjT7Hg8z", sharing, "Rm5K",
            soapKeys({"VuvoraviVozadiUserUUID"}) +
                plainKeys({"vozscheduleLastUploadedBatchID", "vozscheduleLastDownloadedBatchID"}) +
                soapKeys({"ContainerName", "BlobName"})),
        row("sendNotification", "dLgM6V7k", sharing, "Sn1R",
            soapKeys({"ProductionUUID", "ParticipantUUID", "EmailAddress", "FileOwnerLastName",
                      "SendToParticipants", "MessageType", "EmailSubject", "MessageBody"})),
        row("checkDataSharingCount", "N48a6gHL", sharing, "Dc3N", soapKeys({"ProductionUUID"})),
        row("testAddingUsers", "XE4aSb7v", sharing, "Ta7E",
            soapKeys({"VuvoraviVozadiUserUUID", "ProductionUUID", "Quantity"}), QStringList()),
        row("VozScheduleRequests.checkForAppUpdates", "U7MFCc25", company, "Au4P",
            plainKeys({"corvinaProduct", "corvinaPlatform"})),
        // The company service.
        row("checkForAppUpdates", "U7MFCc25", company, "Au4P",
            plainKeys({"corvinaProduct", "corvinaPlatform"})),
        row("getUserCorvinaStatus", "Fj97mp8G", company, "Us6S",
            plainKeys({"ccvuvoraviVozadiUserUUID", "PRODUCT"})),
        row("setInitialTrainedCertifiedStatus", "Trxsud3A", company, "Is1T",
            plainKeys({"ccvuvoraviVozadiUserUUID", "CorvinaTrainedCertifiedStatus"})),
        row("prepareToSendBackup", "X9xKVM3O", company, "Bp3S",
            plainKeys({"corvinaCustomerID", "vozscheduleSOAPContainerName"})),
        row("backupSent", "aPg4CJ2D", company, "Bs5D",
            plainKeys({"corvinaCustomerID", "vozscheduleSOAPContainerName", "vozscheduleSOAPFileName",
                       "vozscheduleSOAPProduct", "vozscheduleSOAPProductionUUID", "corvinaProductionTitle",
                       "corvinaOriginalFileName", "BackupDate", "NumberOfParts"})),
        row("retrieveBackupsList", "E4au7Dvo", company, "Bl8L",
            plainKeys({"corvinaCustomerID", "vozscheduleSOAPProductionUUID"})),
        row("deleteBackup", "xj83Btw8", company, "Bd2X", plainKeys({"corvinaCustomerID", "corvinaBackupID"})),
        row("downloadBackup", "xu2b5JrU", company, "Bw7Q",
            plainKeys({"corvinaCustomerID", "corvinaBackupID", "vozscheduleSOAPContainerName",
                       "vozscheduleSOAPFileName"})),
        row("backupDownloaded", "m9Q83eZz", company, "Bf4Z",
            plainKeys({"corvinaCustomerID", "vozscheduleSOAPContainerName", "vozscheduleSOAPFileName",
                       "NumberOfFiles"})),
        row("getCustomerStatus", "Lt69JfCi", company, "Cs8V", plainKeys({"corvinaCustomerID"})),
    };
    // The utility service's one builder: no code, nothing scrambled, its own array element.
    SoapOperation token =
        row("getBlobSASToken", "SS942Y765V", Service::Utility, "", soapKeys({"ContainerName", "BlobName"}));
    // Set by hand because row has no parameters for these two fields. With the code empty as well,
    // buildSoapRequest sends exactly two items, the container name and the blob name, both as the
    // caller gave them.
    token.scrambled = false;
    token.array = QStringLiteral("arr");
    rows << token;
    return rows;
}

} // namespace

// The table is made at the first call and kept until the program ends. Since it is const, the
// pointers that soapOperation hands out stay valid and can be kept; the language also guarantees a
// single initialisation if several threads arrive first together.
const QList<SoapOperation>& soapOperations()
{
    static const QList<SoapOperation> operations = makeOperations();
    return operations;
}

// Compares the whole name with regard to letter case and returns the address of the row in the
// shared table, not of a copy. An unknown name gives null, which a caller with a name not fixed in
// the code has to check.
const SoapOperation* soapOperation(const QString& method)
{
    for (const SoapOperation& operation : soapOperations())
        if (operation.method == method)
            return &operation;
    return nullptr;
}

// Writes the envelope as text, in nested order: body, operation element, array, then one string
// element per item. The element and array names are inserted as they stand, so they must be valid
// XML names, as the table's are; only the namespace and the items are escaped.
QString soapEnvelope(const QString& element, const QString& nameSpace, const QString& array,
                     const QStringList& items)
{
    QString envelope =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                       "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
                       "<soap12:Body>");
    // The namespace is declared as the default one on the operation element, so the array and its
    // string elements belong to it without a prefix. It stands inside a quoted attribute, and
    // toHtmlEscaped also replaces double quotes, which keeps the attribute whole.
    envelope += QLatin1Char('<') + element + QStringLiteral(" xmlns=\"") + nameSpace.toHtmlEscaped() +
                QStringLiteral("\"><") + array + QLatin1Char('>');
    // An empty item still gets its own string element; skipping it would move each later value one
    // place forward. The filter runs before the escaping, so it sees the plain text and not the
    // entities: an ampersand that it lets through is then written as &amp;.
    for (const QString& item : items)
        envelope += QStringLiteral("<string>") + XmlText::allowedOnly(item).toHtmlEscaped() +
                    QStringLiteral("</string>");
    envelope += QStringLiteral("</") + array + QStringLiteral("></") + element +
                QStringLiteral("></soap12:Body></soap12:Envelope>");
    return envelope;
}

// Turns a row and the caller's values into a finished request, or gives none before any item has
// been written. Keys in values that the row doesn't name are ignored, so a caller may pass a
// larger map than the operation needs.
std::optional<SoapRequest> buildSoapRequest(const SoapOperation& operation, const SoapValues& values)
{
    // Only presence is tested, so a caller that has no value for a required key must still enter
    // it with an empty text.
    for (const QString& key : operation.required)
        if (!values.contains(key))
            return std::nullopt;
    const auto endpoint = ServiceAddress::endpoint(operation.service);
    if (!endpoint)
        return std::nullopt;
    // One switch for the whole row: the code and the values go through the same function, so an
    // operation is sent either scrambled or plain.
    const auto scramble = [&](const QString& text) {
        return operation.scrambled ? Utilities::stringWithEncryption(text) : text;
    };
    // For validateLogin with just its four required keys, the list gets seven items: the code,
    // login, password, two made from empty values for the missing user UUID and device ID, then
    // the application number and device type.
    QStringList items;
    if (!operation.code.isEmpty())
        items << scramble(operation.code);
    // A fixed item bypasses scramble and is written truly empty, whereas a missing optional key is
    // read as an empty text and does go through scramble. The two cases must stay apart, as only
    // the first is tested by the empty key name.
    for (const QString& key : operation.keys)
        items << (key.isEmpty() ? QString() : scramble(values.value(key)));
    const QString envelope = soapEnvelope(operation.element, endpoint->nameSpace, operation.array, items);
    // The service decides the request class, not the class whose builder was called: the company
    // service gets one, the other three share the other. Both add no fields to SoapRequest, so
    // converting to the base type loses nothing.
    SoapRequest request =
        operation.service == Service::Company
            ? SoapRequest(CorvinaSOAPRequest::requestWithURL(endpoint->url, envelope, endpoint->host))
            : SoapRequest(CScheduleSOAPRequest::requestWithURL(endpoint->url, envelope, endpoint->host));
    // This must be the body element, not the method name, because resultElement derives the
    // reply's element from it: validateLogin has the element "X572", so its result is looked for
    // in "X572Result".
    request.operation = operation.element;
    return request;
}

// Defines one static builder. The name must match a row's method exactly, since the pointer from
// the lookup is dereferenced without a test, and it must be a literal for QStringLiteral. A new
// operation therefore needs its table row, a declaration in the header and a line below.
#define CORVINA_SOAP_BUILDER(Class, method, name)                                                            \
    std::optional<SoapRequest> Class::method(const SoapValues& values)                                       \
    {                                                                                                        \
        return buildSoapRequest(*soapOperation(QStringLiteral(name)), values);                               \
    }

// Method and row name are the same in these lines except for
// VozScheduleRequests::checkForAppUpdates, which asks for its qualified row so as not to pick up
// the one of CorvinaRequests.
CORVINA_SOAP_BUILDER(VozScheduleRequests, validateLogin, "validateLogin")
CORVINA_SOAP_BUILDER(VozScheduleRequests, addVuvoraviVozadiAccount, "addVuvoraviVozadiAccount")
CORVINA_SOAP_BUILDER(VozScheduleRequests, getVuvoraviVozadiAccountInfo, "getVuvoraviVozadiAccountInfo")
CORVINA_SOAP_BUILDER(VozScheduleRequests, getVuvoraviVozadiUserHint, "getVuvoraviVozadiUserHint")
CORVINA_SOAP_BUILDER(VozScheduleRequests, userForgotPassword, "userForgotPassword")
CORVINA_SOAP_BUILDER(VozScheduleRequests, logout, "logout")
CORVINA_SOAP_BUILDER(VozScheduleRequests, updateVuvoraviVozadiAccountInfo, "updateVuvoraviVozadiAccountInfo")
CORVINA_SOAP_BUILDER(VozScheduleRequests, registerFileCreator, "registerFileCreator")
CORVINA_SOAP_BUILDER(VozScheduleRequests, inviteParticipant, "inviteParticipant")
CORVINA_SOAP_BUILDER(VozScheduleRequests, checkForAcceptedInvitations, "checkForAcceptedInvitations")
CORVINA_SOAP_BUILDER(VozScheduleRequests, checkForUpdatedContactInfo, "checkForUpdatedContactInfo")
CORVINA_SOAP_BUILDER(VozScheduleRequests, removeParticipantFromDataSharing,
                     "removeParticipantFromDataSharing")
CORVINA_SOAP_BUILDER(VozScheduleRequests, updateAcceptedInvitations, "updateAcceptedInvitations")
CORVINA_SOAP_BUILDER(VozScheduleRequests, checkParticipantDataSharingStatus,
                     "checkParticipantDataSharingStatus")
CORVINA_SOAP_BUILDER(VozScheduleRequests, removeProjectFromDataSharing, "removeProjectFromDataSharing")
CORVINA_SOAP_BUILDER(VozScheduleRequests, prepareToPublish, "prepareToPublish")
CORVINA_SOAP_BUILDER(VozScheduleRequests, parsePublishedFile, "parsePublishedFile")
CORVINA_SOAP_BUILDER(VozScheduleRequests, prepareToSendUpdate, "prepareToSendUpdate")
CORVINA_SOAP_BUILDER(VozScheduleRequests, parseUpdateFile, "parseUpdateFile")
CORVINA_SOAP_BUILDER(VozScheduleRequests, getBlobSASToken, "getBlobSASToken")
CORVINA_SOAP_BUILDER(VozScheduleRequests, prepareToPublishMasterData, "prepareToPublishMasterData")
CORVINA_SOAP_BUILDER(VozScheduleRequests, parsePublishedMasterDataFile, "parsePublishedMasterDataFile")
CORVINA_SOAP_BUILDER(VozScheduleRequests, getProjectsList, "getProjectsList")
CORVINA_SOAP_BUILDER(VozScheduleRequests, getCurrentProjectsList, "getCurrentProjectsList")
CORVINA_SOAP_BUILDER(VozScheduleRequests, checkForDataUpdates, "checkForDataUpdates")
CORVINA_SOAP_BUILDER(VozScheduleRequests, requestUpdates, "requestUpdates")
CORVINA_SOAP_BUILDER(VozScheduleRequests, doneDownloadingUpdates, "doneDownloadingUpdates")
CORVINA_SOAP_BUILDER(VozScheduleRequests, updateProjectLastScheduledDate, "updateProjectLastScheduledDate")
CORVINA_SOAP_BUILDER(VozScheduleRequests, checkForMasterDataUpdates, "checkForMasterDataUpdates")
CORVINA_SOAP_BUILDER(VozScheduleRequests, requestMasterUpdates, "requestMasterUpdates")
CORVINA_SOAP_BUILDER(VozScheduleRequests, sendNotification, "sendNotification")
CORVINA_SOAP_BUILDER(VozScheduleRequests, checkDataSharingCount, "checkDataSharingCount")
CORVINA_SOAP_BUILDER(VozScheduleRequests, testAddingUsers, "testAddingUsers")
CORVINA_SOAP_BUILDER(VozScheduleRequests, checkForAppUpdates, "VozScheduleRequests.checkForAppUpdates")
CORVINA_SOAP_BUILDER(CorvinaRequests, checkForAppUpdates, "checkForAppUpdates")
CORVINA_SOAP_BUILDER(CorvinaRequests, getUserCorvinaStatus, "getUserCorvinaStatus")
CORVINA_SOAP_BUILDER(CorvinaRequests, setInitialTrainedCertifiedStatus, "setInitialTrainedCertifiedStatus")
CORVINA_SOAP_BUILDER(CorvinaRequests, prepareToSendBackup, "prepareToSendBackup")
CORVINA_SOAP_BUILDER(CorvinaRequests, backupSent, "backupSent")
CORVINA_SOAP_BUILDER(CorvinaRequests, retrieveBackupsList, "retrieveBackupsList")
CORVINA_SOAP_BUILDER(CorvinaRequests, deleteBackup, "deleteBackup")
CORVINA_SOAP_BUILDER(CorvinaRequests, downloadBackup, "downloadBackup")
CORVINA_SOAP_BUILDER(CorvinaRequests, backupDownloaded, "backupDownloaded")
CORVINA_SOAP_BUILDER(CorvinaRequests, getCustomerStatus, "getCustomerStatus")

#undef CORVINA_SOAP_BUILDER
