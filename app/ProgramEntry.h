#pragma once

// Creates the windows, the data form and the report models in the program's fixed order (the
// models that the table of models/ReportModels.h creates at start, in its order), and destroys
// them in reverse order at the end, after the models created on first use.
void CreateApplicationObjects();
void DestroyApplicationObjects();

// Gives every report the program's hooks: the pending events run after each page of a
// preparation, so that the windows and timers go on meanwhile, and the errors of a
// preparation show in the engine's error box. Called once at start-up.
void InstallReportHooks();
