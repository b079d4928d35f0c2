#include "settings/WebDavServerForm.h"

#include "platform/Defaults.h"
#include "platform/KeychainStore.h"
#include "platform/SettingsCatalog.h"
#include "sync/CkWebDavBackend.h"
#include "sync/CloudSyncEngine.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WebDavServerForm::WebDavServerForm(Defaults& defaults, KeychainStore& keychain, QWidget* parent)
    : QWidget(parent)
    , m_defaults(defaults)
    , m_keychain(keychain)
    , m_server(new QLineEdit(this))
    , m_user(new QLineEdit(this))
    , m_password(new QLineEdit(this))
    , m_test(new QPushButton(this))
    , m_result(new QLabel(this))
{
    //: Placeholder of the WebDAV server address field; the example is a Nextcloud address.
    m_server->setPlaceholderText(tr("https://cloud.example.com/remote.php/dav/files/me/Quorent/"));
    m_server->setText(settings::webDavServerUrl.read(m_defaults));
    m_user->setText(settings::webDavUserName.read(m_defaults));
    m_password->setEchoMode(QLineEdit::Password);
    //: Placeholder of the password field: an app password made in the server's security settings is best.
    const QString placeholder = tr("App password");
    // The keyring is asked without waiting for it: the field waits instead.
    m_password->setEnabled(false);
    m_password->setPlaceholderText(KeychainStore::waitingText());
    m_keychain.loadStringAsync(QString::fromLatin1(KeychainStore::service),
        QString::fromLatin1(keychain_account::webDavPassword), this, [this, placeholder](const KeychainResult& stored) {
            m_password->setPlaceholderText(placeholder);
            m_password->setEnabled(true);
            if (stored.ok())
                m_password->setText(stored.text());
            else if (stored.failed())
                m_result->setText(KeychainStore::readFailureText(stored));
        });
    //: Button that signs in to the WebDAV server once to check the address, name and password.
    m_test->setText(tr("Test connection"));
    m_result->setTextFormat(Qt::PlainText);
    m_result->setWordWrap(true);

    auto* form = new QFormLayout;
    //: Label of the WebDAV server address field.
    form->addRow(tr("Server address"), m_server);
    //: Label of the WebDAV user name field.
    form->addRow(tr("User name"), m_user);
    //: Label of the WebDAV password field.
    form->addRow(tr("Password"), m_password);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_test, 0, Qt::AlignLeft);
    layout->addWidget(m_result);

    connect(m_server, &QLineEdit::editingFinished, this, &WebDavServerForm::saveServer);
    connect(m_user, &QLineEdit::editingFinished, this, &WebDavServerForm::saveUser);
    connect(m_password, &QLineEdit::editingFinished, this, &WebDavServerForm::savePassword);
    connect(m_test, &QPushButton::clicked, this, &WebDavServerForm::testConnection);
}

WebDavServerForm::~WebDavServerForm() { delete m_probe; }

void WebDavServerForm::saveServer()
{
    const QString text = m_server->text().trimmed();
    if (text == settings::webDavServerUrl.read(m_defaults))
        return;
    if (text.isEmpty())
        settings::webDavServerUrl.reset(m_defaults);
    else
        settings::webDavServerUrl.write(m_defaults, text);
    emit credentialsSaved();
}

void WebDavServerForm::saveUser()
{
    const QString text = m_user->text().trimmed();
    if (text == settings::webDavUserName.read(m_defaults))
        return;
    if (text.isEmpty())
        settings::webDavUserName.reset(m_defaults);
    else
        settings::webDavUserName.write(m_defaults, text);
    emit credentialsSaved();
}

void WebDavServerForm::savePassword()
{
    const QString service = QString::fromLatin1(KeychainStore::service);
    const QString account = QString::fromLatin1(keychain_account::webDavPassword);
    const QString text = m_password->text();
    // Neither the read nor the save waits for the keyring.
    m_keychain.loadStringAsync(service, account, this, [this, service, account, text](const KeychainResult& stored) {
        if (stored.ok() && stored.text() == text)
            return;
        const auto saved = [this](const KeychainResult& result) {
            if (result.failed()) {
                //: Shown under the WebDAV form when the desktop keyring refused to keep the password.
                showResult(tr("The password cannot be kept in the keyring: %1").arg(result.error), false);
                return;
            }
            emit credentialsSaved();
        };
        if (text.isEmpty())
            m_keychain.removeAsync(service, account, this, saved);
        else
            m_keychain.saveStringAsync(service, account, text, this, saved);
    });
}

void WebDavServerForm::showResult(const QString& text, bool connected)
{
    m_result->setText(text);
    m_test->setEnabled(true);
    emit testFinished(connected);
}

void WebDavServerForm::testConnection()
{
    const QUrl url(m_server->text().trimmed());
    if (!CkWebDavBackend::isAllowedUrl(url)) {
        //: Shown under the WebDAV form when the server address is not an https address.
        showResult(tr("The server address must start with https:// (http:// only for this computer)."), false);
        return;
    }
    delete m_probe;
    CkWebDavBackend::Options options;
    options.baseUrl = url;
    options.userName = m_user->text().trimmed();
    options.password = m_password->text();
    options.containerIdentifier = QString::fromLatin1(CloudSyncEngine::containerIdentifier);
    options.transferTimeoutMs = 20000;
    options.pollIntervalMs = 0;
    m_probe = new CkWebDavBackend(options, this);
    m_test->setEnabled(false);
    //: Shown under the WebDAV form while the connection test runs.
    m_result->setText(tr("Testing…"));
    QPointer<CkWebDavBackend> probe = m_probe;
    m_probe->fetchAccount(this, [this, probe](const CkResult<CkAccountInfo>& account) {
        if (probe)
            probe->deleteLater();
        if (!account.ok())
            return showResult(account.error().localizedDescription(), false);
        if (account.value().status != CkAccountStatus::available)
            //: Shown under the WebDAV form when the server answered but offers no place for the app's data.
            return showResult(tr("The server offers no place for the app's data."), false);
        //: Shown under the WebDAV form when the connection test succeeded.
        showResult(tr("Connected. Sync can use this server."), true);
    });
}
