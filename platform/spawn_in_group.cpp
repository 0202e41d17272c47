/*
 * Starts a program with posix_spawnp from the argument list, with environ as its environment, in a
 * new process group; it returns 0 on any failure.
 */
#include "platform/spawn_in_group.h"

extern char** environ;

pid_t SpawnInGroup(const std::vector<std::string>& args, const posix_spawn_file_actions_t& actions)
{
    if (args.empty() || args[0].empty())
        return 0;
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's pid its group id, so kill(-pid) ends it and its children.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return rc == 0 ? pid : 0;
}
