#pragma once

#include <QObject>
#include <QString>

// System-wide key combinations that reach the app while another application
// is in front. One backend per windowing system; a backend that cannot work
// in this session says so instead of pretending to register.
class GlobalHotKeyBackend : public QObject {
    Q_OBJECT
public:
    // Empty `error` means the combination is registered.
    struct Result {
        bool ok = false;
        QString error;
    };

    using QObject::QObject;
    ~GlobalHotKeyBackend() override;

    virtual bool isAvailable() const = 0;
    // Why nothing can be registered; empty while available.
    virtual QString unavailableReason() const = 0;
    // `keysym` is an X keysym (the portable key names of freedesktop systems);
    // Meta stands for the Super/Windows key. Registering an id again replaces
    // its previous combination.
    virtual Result registerHotKey(int id, quint32 keysym, Qt::KeyboardModifiers modifiers) = 0;
    virtual void unregisterHotKey(int id) = 0;

signals:
    // A registered combination was pressed. Emitted on the main thread.
    void activated(int id);
};

// The backend of a session where global shortcuts cannot be grabbed
// (Wayland, offscreen, a missing display connection).
class UnavailableHotKeyBackend : public GlobalHotKeyBackend {
    Q_OBJECT
public:
    explicit UnavailableHotKeyBackend(QString reason, QObject* parent = nullptr);

    bool isAvailable() const override { return false; }
    QString unavailableReason() const override { return m_reason; }
    Result registerHotKey(int id, quint32 keysym, Qt::KeyboardModifiers modifiers) override;
    void unregisterHotKey(int) override { }

private:
    QString m_reason;
};
