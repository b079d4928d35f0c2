#pragma once

#include <QPointer>
#include <QWidget>

class CkWebDavBackend;
class Defaults;
class KeychainStore;
class QLabel;
class QLineEdit;
class QPushButton;

// The WebDAV server that carries cloud sync: its address, the user name and
// an app password. The address and the name go to the settings, the password
// to the keyring only; each field is kept when the user leaves it. "Test
// connection" signs in with what the fields hold now and shows the outcome
// as plain text.
class WebDavServerForm : public QWidget {
    Q_OBJECT
public:
    WebDavServerForm(Defaults& defaults, KeychainStore& keychain, QWidget* parent = nullptr);
    ~WebDavServerForm() override;

    QLineEdit* serverField() const { return m_server; }
    QLineEdit* userField() const { return m_user; }
    QLineEdit* passwordField() const { return m_password; }
    QPushButton* testButton() const { return m_test; }
    QLabel* resultLabel() const { return m_result; }

    // Signs in to the server in the fields; the result shows when it answers.
    void testConnection();

signals:
    // A field was kept: whoever holds the sync backend reads them again.
    void credentialsSaved();
    void testFinished(bool connected);

private:
    void saveServer();
    void saveUser();
    void savePassword();
    void showResult(const QString& text, bool connected);

    Defaults& m_defaults;
    KeychainStore& m_keychain;
    QLineEdit* m_server = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_test = nullptr;
    QLabel* m_result = nullptr;
    QPointer<CkWebDavBackend> m_probe;
};
