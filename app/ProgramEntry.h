#pragma once

// Creates the windows, the data form and the report models in the program's fixed order (the
// models that the table of models/ReportModels.h creates at start, in its order), and destroys
// them in reverse order at the end, after the models created on first use.
void CreateApplicationObjects();
void DestroyApplicationObjects();
