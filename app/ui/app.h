#pragma once

// The application: one running copy, the settings' start-up values, the log, and the main
// window shown modally until it closes.
class COzrelRIVIzErizApp {
public:
    // The process's exit status: 0, also when another copy is already running.
    int InitInstance(int argc, char** argv);
};

// The dialog faces the windows are laid out for, mapped to installed ones, and the dialog font.
// Needs the application object.
void SetUpDialogFonts();
