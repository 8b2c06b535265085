#pragma once

// Creates every window of the program once, in the fixed start-up order:
// the login window first (the principal window), then the main window, whose
// creation loads the settings and the lists, then all the others.
void CreateAllWindows();
