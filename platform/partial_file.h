#pragma once
#include <cstdio>
#include <string>

// A file written to replace another is first a partial file beside it: "." + the name +
// ".partial-<process id>-<8 hex digits>", readable by its owner only (it may hold the decrypted
// text of a protected PDF) and locked (flock) by its writer until it takes its name. The name
// and the lock let a later process tell whose it is and whether that process still runs.

// A new partial file beside path, created for writing and locked; its name goes to partialPath.
// First the leftovers in that folder go: the partial files of processes killed before their
// file was complete, only this user's own regular files, and only once their writer is known to
// have ended (its process runs no more and nobody holds its lock). None when it cannot be made.
FILE* CreatePartialFile(const std::string& path, std::string& partialPath);
