#pragma once
// Builds the interface's windows under its object, each on a canvas over the game, and fills
// their slots: the settings button at the top right and the settings window, hidden.
class Interface;

class WindowTemplates {
public:
    static void Build(Interface& ui);
};
