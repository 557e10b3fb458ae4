/*
 * Defines the shared pointer to the run state, initially null.
 */
#include "models/ReportRunState.h"

ReportRunState* MainRunState = nullptr;
