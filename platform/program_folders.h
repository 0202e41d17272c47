#pragma once
#include <string>

// Where the program's files live. Each can be pointed elsewhere through an environment
// variable, so tests run side by side without touching the user's own files.

// Name of the program's per-user folders.
inline constexpr const char* kProgramId = "rivizeriz";

// Folder of the files the program ships and only reads ("starttext.ps", the help page):
// $RIVIZERIZ_PROGRAM_DIR, else share/rivizeriz beside the running executable's bin/ folder
// where it is installed so, else the executable's own folder (as in the build tree).
std::string ProgramFolder();

// Per-user folder for what the program writes (the scratch folder, the log):
// $RIVIZERIZ_STATE_DIR, else $XDG_STATE_HOME/rivizeriz, else ~/.local/state/rivizeriz.
// Created when missing, for its owner only.
std::string StateFolder();

// Per-user folder of the settings store: $RIVIZERIZ_CONFIG_DIR, else
// $XDG_CONFIG_HOME/rivizeriz, else ~/.config/rivizeriz. Not created here.
std::string ConfigFolder();

// Makes the folders of path that are missing, each for its owner only (0700), as the base
// directory rules ask of a program making them; folders that exist keep their mode.
void MakeOwnFolders(const std::string& path);
