#include "app/QuorentApp.h"

QuorentApp::QuorentApp(QObject* parent)
    : QObject(parent)
    , m_delegate(std::make_unique<AppDelegate>())
{
}

QuorentApp::~QuorentApp() = default;

QString QuorentApp::selectedThemeRaw() const { return m_delegate->selectedThemeRaw(); }
