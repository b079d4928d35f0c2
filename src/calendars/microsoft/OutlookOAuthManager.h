#pragma once

#include "calendars/CalendarProvider.h"

#include <QList>
#include <QString>

// A signed-in Microsoft 365 account.
struct OutlookAccount {
    QString id;
    QString email;

    friend bool operator==(const OutlookAccount&, const OutlookAccount&) = default;
};

// The Microsoft 365 provider: the signed-in accounts' calendars through Microsoft Graph.
// Sign-in and fetching come with the provider's own work; until then
// nothing is connected and today's list stays empty.
class OutlookOAuthManager : public CalendarProvider {
    Q_OBJECT
public:
    explicit OutlookOAuthManager(QObject* parent = nullptr);
    ~OutlookOAuthManager() override;

    static OutlookOAuthManager& shared();

    const QList<OutlookAccount>& accounts() const { return m_accounts; }
    // Fetches today's events of every signed-in account and publishes them.
    virtual void refreshTodaysEvents();

signals:
    void accountsChanged(const QList<OutlookAccount>& accounts);

protected:
    void setAccounts(const QList<OutlookAccount>& accounts);

private:
    QList<OutlookAccount> m_accounts;
};
