#pragma once

// A file layer under the database engine that counts every change it makes to
// files (write, sync, truncate, delete), and the program's own file steps
// (writes and syncs of copies, renames, links, removals), and, when armed,
// ends the process or fails from a chosen change on, as a crash or a failing
// disk would. It is the default file layer of the test process once installed.
namespace FileFaults {

enum class Fault {
    None, // count only
    Kill, // SIGKILL the process just before the chosen change
    Fail, // the chosen change and every later one fail until cleared
};

void Install();
// Starts counting from zero; the fault strikes at change number step (1-based).
void Arm(Fault fault, int step = 0);
// Changes counted since Arm.
int Count();
// The disk works again; counting goes on.
void Clear();

} // namespace FileFaults
