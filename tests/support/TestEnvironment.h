#pragma once

// Every test program runs in Brazilian Portuguese regional settings and in the shop's time
// zone. Sets them and hands GoogleTest its arguments; the first call of every test main.
void SetUpTestProgram(int& argc, char** argv);
