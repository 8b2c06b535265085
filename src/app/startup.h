#pragma once

// The program's entry: opens the database, creates every window and runs
// until the login window closes. Returns the exit status.
int StartProgram(int argc, char** argv);
