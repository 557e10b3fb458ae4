#pragma once

// Creates the windows, the data form and the report models in the program's fixed order,
// and destroys them in reverse order at the end.
void CreateApplicationObjects();
void DestroyApplicationObjects();
