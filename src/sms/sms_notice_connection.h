#pragma once

// Connects the notices of the operations below the SMS gateway's client (a
// recharge booked by the members' operations) to the client: once at the
// start of the program, and of each test program.
void ConnectSmsNotices();
