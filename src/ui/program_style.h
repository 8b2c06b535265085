#pragma once

// The program's look on top of the platform style: password fields show "*"
// for each character, as the operators know them, and the control with the
// focus always shows it, however the focus got there.
void InstallProgramStyle();
