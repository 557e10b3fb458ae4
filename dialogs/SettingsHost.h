#pragma once

// What the administrator login and the configuration dialog change in the window that opens
// them, the main window, which implements it.
class SettingsHost {
public:
    // The login's result: true once an administrator confirmed. The caller sets it to false
    // before showing the login.
    bool permissao = false;

    // Enables or disables the preview button as the settings say.
    virtual void SetPreviewEnabled(bool enabled) = 0;

protected:
    ~SettingsHost() = default;
};

// The main window, while it exists.
extern SettingsHost* MainSettingsHost;
