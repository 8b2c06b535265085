#pragma once

// Shows the wait cursor while it lives, for work that keeps the window from
// answering (laying out and drawing thousands of report rows), so the
// operator sees the program busy rather than hung.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
