#pragma once
// The UI's console commands: `press` (click a button or toggle by object name or path),
// `ui.texts` (the texts on screen), `debug` (show or hide the debug panel), and the dump
// section "ui" (each active canvas with its visible texts). Register after the scene's
// UiSystem is added: the console overlay of the window is attached to it then.
#include "engine/core/Console.h"
#include "engine/core/Scene.h"

void RegisterUiCommands(engine::Console& console, engine::Scene& scene);
