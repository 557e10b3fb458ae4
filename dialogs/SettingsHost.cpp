#include "dialogs/SettingsHost.h"

SettingsHost* MainSettingsHost = nullptr;
