#pragma once

// The borderless start-up picture, 500 by 228 pixels, shown while the program
// starts, until the login window appears.
void ShowSplash();
void CloseSplash();
