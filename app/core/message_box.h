#pragma once
#include <string>

// A message box as the program asks for one; the window side shows it and returns the answer,
// tests answer it themselves.
enum class BoxOwner {
    // The application's own box: caption the application's title, OK, exclamation icon.
    Application,
    // Owned by the conversion page, with the caption, buttons and icon given; an empty caption
    // shows the application's title.
    Page,
    // No owner window, with the caption, buttons and icon given.
    None,
};

enum class BoxButtons { Ok, YesNo };
enum class BoxIcon { None, Information, Exclamation };
enum class BoxAnswer { Ok, Yes, No };

struct BoxRequest {
    BoxOwner owner = BoxOwner::Application;
    std::string text;
    std::string caption;
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::None;

    static BoxRequest App(std::string text)
    {
        return {BoxOwner::Application, std::move(text), {}, BoxButtons::Ok, BoxIcon::Exclamation};
    }
};
