#pragma once

// Hands the memory that freed rows left inside the heap back to the system.
// The allocator keeps what a large list freed for its own reuse, so a
// statistics window closed after a year's query would leave the program a
// hundred megabytes larger at 100,000 members; called once such lists are
// closed. It costs a walk over the heap (milliseconds): not for every list.
void ReturnFreedMemory();
