#pragma once

// The borderless start-up picture, 500 by 228 pixels, shown until the first login.
void ShowSplash();
void CloseSplash();
