#pragma once

#include "sync/services/ServiceAddress.h"
#include "sync/services/SoapRequest.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The values of one call, by key name.
using SoapValues = QMap<QString, QString>;

// One operation of the maker's services: its body element, service, code (the four characters the
// service knows the operation by, sent first), the keys of its items in order, the keys whose
// absence gives no request, whether its items are scrambled, and its array element.
struct SoapOperation {
    QString method;
    QString element;
    ServiceAddress::Service service;
    QString code;
    // An empty key stands for a fixed empty item, written as it is.
    QStringList keys;
    QStringList required;
    bool scrambled = true;
    QString array = QStringLiteral("asValue");
};

// Every operation, one row each.
const QList<SoapOperation>& soapOperations();
const SoapOperation* soapOperation(const QString& method);

// The envelope of an operation: one line, each item XML-escaped, so no value can change the
// request's shape.
QString soapEnvelope(const QString& element, const QString& nameSpace, const QString& array,
                     const QStringList& items);

// Builds the operation's request from the values: none when a required key is missing (an empty
// value counts as present) or the service has no usable address. A missing optional key gives
// an empty item.
std::optional<SoapRequest> buildSoapRequest(const SoapOperation& operation, const SoapValues& values);

// The account service, the production-sharing service and the utility service.
class VozScheduleRequests : public CScheduleSOAPRequest
{
public:
    static std::optional<SoapRequest> validateLogin(const SoapValues& values);
    static std::optional<SoapRequest> addVuvoraviVozadiAccount(const SoapValues& values);
    static std::optional<SoapRequest> getVuvoraviVozadiAccountInfo(const SoapValues& values);
    static std::optional<SoapRequest> getVuvoraviVozadiUserHint(const SoapValues& values);
    static std::optional<SoapRequest> userForgotPassword(const SoapValues& values);
    static std::optional<SoapRequest> logout(const SoapValues& values);
    static std::optional<SoapRequest> updateVuvoraviVozadiAccountInfo(const SoapValues& values);
    // Builders without callers.
    static std::optional<SoapRequest> registerFileCreator(const SoapValues& values);
    static std::optional<SoapRequest> inviteParticipant(const SoapValues& values);
    static std::optional<SoapRequest> checkForAcceptedInvitations(const SoapValues& values);
    static std::optional<SoapRequest> checkForUpdatedContactInfo(const SoapValues& values);
    static std::optional<SoapRequest> removeParticipantFromDataSharing(const SoapValues& values);
    static std::optional<SoapRequest> updateAcceptedInvitations(const SoapValues& values);
    static std::optional<SoapRequest> checkParticipantDataSharingStatus(const SoapValues& values);
    static std::optional<SoapRequest> removeProjectFromDataSharing(const SoapValues& values);
    static std::optional<SoapRequest> prepareToPublish(const SoapValues& values);
    static std::optional<SoapRequest> parsePublishedFile(const SoapValues& values);
    static std::optional<SoapRequest> prepareToSendUpdate(const SoapValues& values);
    static std::optional<SoapRequest> parseUpdateFile(const SoapValues& values);
    static std::optional<SoapRequest> getBlobSASToken(const SoapValues& values);
    static std::optional<SoapRequest> prepareToPublishMasterData(const SoapValues& values);
    static std::optional<SoapRequest> parsePublishedMasterDataFile(const SoapValues& values);
    static std::optional<SoapRequest> getProjectsList(const SoapValues& values);
    static std::optional<SoapRequest> getCurrentProjectsList(const SoapValues& values);
    static std::optional<SoapRequest> checkForDataUpdates(const SoapValues& values);
    static std::optional<SoapRequest> requestUpdates(const SoapValues& values);
    static std::optional<SoapRequest> doneDownloadingUpdates(const SoapValues& values);
    static std::optional<SoapRequest> updateProjectLastScheduledDate(const SoapValues& values);
    static std::optional<SoapRequest> checkForMasterDataUpdates(const SoapValues& values);
    static std::optional<SoapRequest> requestMasterUpdates(const SoapValues& values);
    static std::optional<SoapRequest> sendNotification(const SoapValues& values);
    static std::optional<SoapRequest> checkDataSharingCount(const SoapValues& values);
    static std::optional<SoapRequest> testAddingUsers(const SoapValues& values);
    static std::optional<SoapRequest> checkForAppUpdates(const SoapValues& values);
};

// The company service.
class CorvinaRequests : public CorvinaSOAPRequest
{
public:
    // This program's product code at the company service.
    static constexpr const char* ProductCode = "CORVINARORURIRIV";

    static std::optional<SoapRequest> checkForAppUpdates(const SoapValues& values);
    static std::optional<SoapRequest> getUserCorvinaStatus(const SoapValues& values);
    static std::optional<SoapRequest> setInitialTrainedCertifiedStatus(const SoapValues& values);
    static std::optional<SoapRequest> prepareToSendBackup(const SoapValues& values);
    static std::optional<SoapRequest> backupSent(const SoapValues& values);
    static std::optional<SoapRequest> retrieveBackupsList(const SoapValues& values);
    static std::optional<SoapRequest> deleteBackup(const SoapValues& values);
    static std::optional<SoapRequest> downloadBackup(const SoapValues& values);
    static std::optional<SoapRequest> backupDownloaded(const SoapValues& values);
    // Without a caller: the status of a customer identifier.
    static std::optional<SoapRequest> getCustomerStatus(const SoapValues& values);
};
