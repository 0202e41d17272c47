#pragma once
#include <spawn.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Starts args[0] (looked up on PATH when it has no "/") from the argument vector, never through
// a shell, in a process group of its own so that ending the group also ends its children.
// Its pid, or 0 when it did not start.
pid_t SpawnInGroup(const std::vector<std::string>& args, const posix_spawn_file_actions_t& actions);

// Waits up to limit (zero: for ever) for the program to end and reaps it; false when it has not
// ended by then, or on errors.
bool WaitWithLimit(pid_t pid, std::chrono::milliseconds limit, int& status);
