#pragma once
// Declarations of the main window's modules that have not landed yet.
extern const char* const DefaultSmtpHost;
