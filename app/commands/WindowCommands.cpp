/*
 * Opens, closes and waits for the game's windows by slot name, and dumps their state together with
 * the round's end, the menu, the money and the leaderboard. kSlots ties the names to the members
 * of Interface::WindowsPreset; the commands reach it through FindWindow, and the "windows" section
 * walks it directly. ShowOrHide and WaitFor each build a pair of commands from one flag. The dump
 * functions look their objects up on every call, since a window may not be built yet.
 */
#include "app/commands/WindowCommands.h"

#include <array>
#include <string_view>
#include <utility>
#include "app/commands/ParseNumber.h"

#include "engine/platform/ScreenKeyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Saves.h"
#include "game/ui/Interface.h"
#include "game/ui/match/RespawnWindow.h"
#include "game/ui/menu/LeaderboardItem.h"
#include "game/ui/menu/LeaderboardWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "game/ui/menu/MoneyHolder.h"
#include "game/ui/menu/ProfileWindow.h"
#include "game/ui/menu/RankTableItemCore.h"

using engine::Console;
using nlohmann::json;
using Slot = engine::Ref<WindowCore> Interface::WindowsPreset::*;

namespace {

using P = Interface::WindowsPreset;
// Holds pointers to members rather than windows, so it can be constexpr and is applied to the
// current Interface at each use. Keep the count in step with the list: too small does not compile,
// and too large leaves entries with an empty name and a null member pointer, which must not be
// applied.
constexpr std::array<std::pair<std::string_view, Slot>, 17> kSlots{{
    {"Complete", &P::Complete},
    {"Fail", &P::Fail},
    {"Menu", &P::Menu},
    {"Loading", &P::Loading},
    {"Leaderboard", &P::Leaderboard},
    {"Game", &P::Game},
    {"Respawn", &P::Respawn},
    {"Scoreboard", &P::Scoreboard},
    {"Settings", &P::Settings},
    {"Store", &P::Store},
    {"Roulette", &P::Roulette},
    {"Quests", &P::Quests},
    {"Spectating", &P::Spectating},
    {"RateUs", &P::RateUs},
    {"Sandbox", &P::Sandbox},
    {"Rating", &P::Rating},
    {"HudLayout", &P::HudLayout},
}};

// Joins the names for the error message: "Complete, Fail, Menu" and so on, with no separator
// before the first.
std::string SlotNames() {
    std::string names;
    for (const auto& [name, slot] : kSlots)
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

// The window in the named slot; null with the reason in `out`.
WindowCore* FindWindow(const std::string& name, std::string& out) {
    Interface* ui = Interface::Instance();
    if (!ui) {
        out = "this scene has no interface";
        return nullptr;
    }
    for (const auto& [slotName, slot] : kSlots) {
        if (slotName != name) continue;
        // The parentheses are needed because a call binds tighter than the member pointer
        // operator. A known slot can still be empty, and that gets a different message from an
        // unknown name.
        WindowCore* window = (ui->Windows().*slot).Get();
        if (!window) out = "the " + name + " window is not built yet";
        return window;
    }
    out = "no window slot named " + name + " (slots: " + SlotNames() + ")";
    return nullptr;
}

// Makes one of the two commands. The flag is captured by value because the handler runs long after
// this function has returned.
Console::Command ShowOrHide(bool show) {
    return {show ? "window.show" : "window.hide",
            "<slot>",
            show ? "open a window by its slot name" : "close a window by its slot name",
            1,
            1,
            [show](const Console::Args& a, std::string& out) {
                WindowCore* window = FindWindow(a[0], out);
                if (!window) return false;
                show ? window->Show() : window->Hide();
                // Asks the window again instead of trusting the request, so the reply tells the
                // state it is really in.
                out = a[0] + (window->Opened() ? " open" : " closed");
                return true;
            }};
}

// A script goes on once a window has opened or closed by itself (a round's end, a loading
// done), however long the machine took to get there.
Console::Command WaitFor(Console& console, bool open) {
    return {open ? "wait.open" : "wait.closed",
            "<slot> <seconds>",
            open ? "let the game run until the slot's window is open, this long at most"
                 : "let the game run until the slot's window is closed, this long at most",
            2,
            2,
            [&console, open](const Console::Args& a, std::string& out) {
                float limit = 0.f;
                // Both arguments are checked before the console is held, so a mistyped number or
                // slot fails at once and does not wait.
                if (!ParseNumber(a[1], limit, 0.f, 86400.f))
                    return out = "not a number of seconds from 0 to 86400: " + a[1], false;
                WindowCore* window = FindWindow(a[0], out);
                if (!window) return false;
                // The condition is tested after this handler has returned, when the window may be
                // gone. It therefore keeps a Ref, not the bare pointer, and a Ref that tests empty
                // ends the wait.
                engine::Ref<WindowCore> watched(window);
                // Holds while the state differs from the wanted one. For `wait.open`, a closed
                // window gives false != true and the wait goes on; once open, true != true is
                // false and it ends. A window already in that state does not hold the script.
                console.HoldWhile([watched, open] { return watched && watched->Opened() != open; },
                                  limit);
                return true;
            }};
}

json TextsUnder(const WindowCore& window) {
    json texts = json::array();
    // Takes texts at any depth below the window, leaving out disabled and empty ones.
    for (const auto* text : window.GetComponentsInChildren<engine::Text>())
        if (text->Enabled() && !text->GetText().empty()) texts.push_back(text->GetText());
    return texts;
}

// The buttons of an open window that a press would reach, by object name.
json InteractableButtons(const WindowCore& window) {
    json buttons = json::array();
    for (const auto* button : window.GetComponentsInChildren<engine::Button>())
        if (button->IsInteractable()) buttons.push_back(button->GetGameObject().Name());
    return buttons;
}

json RoundEnd() {
    const RespawnWindow* window = RespawnWindow::Find();
    // Level, location and coins come from the save and are reported even without a RespawnWindow;
    // the keys added later need the window.
    json out = {
        {"level", Saves::Level()}, {"location", Saves::Location()}, {"coins", Saves::Coins()}};
    if (!window) return out;
    out["opened"] = window->Opened();
    out["won"] = window->PlayerTeamWins();
    out["reward"] = window->Reward();
    out["rewardPaid"] = window->RewardPaid();
    out["offered"] = window->Offered();
    out["paid"] = window->Paid();
    out["multiplier"] = window->RewardMultiplier();
    // The multiplier button may be missing, and then there is no `arrow` key at all.
    if (const RewardButton* arrow = window->Multiplier())
        out["arrow"] = {{"swinging", arrow->Swinging()}, {"value", arrow->ArrowValue()}};
    out["rating"] = {{"coins", Saves::Data().PlayerInfo.Coins},
                     {"level", Saves::Data().PlayerInfo.Level},
                     {"survivalTime", Saves::Data().PlayerInfo.SurvivalTime}};
    return out;
}

// The menu's choices and ladder, the profile's field and the system's text entry.
json Menu() {
    // Builds the object in independent parts: the menu's keys and `profile` appear only if their
    // window is found, while `keyboard` is always there.
    json out = json::object();
    if (const MenuWindow* menu = MenuWindow::Find()) {
        out["panel"] = menu->PlayerPanelOpened() ? "Player" : "Lobby";
        out["side"] = NameOf(MenuWindow::SelectedPlayer);
        out["map"] = NameOf(MenuWindow::SelectedMap);
        out["weapon"] = NameOf(MenuWindow::SelectedWeapon);
        out["skin"] = menu->ShownSkin();
        out["rankEntry"] = menu->GetProgressId();
        out["newRank"] = menu->NewRankShown();
        json ladder = json::array();
        // Empty entries are skipped, so a position in `ladder` can be lower than the item's
        // position in the menu's table.
        for (const auto& item : menu->RankTableItems())
            if (item)
                ladder.push_back({{"target", item->Info().TargetScore},
                                  {"reward", NameOf(item->Type())},
                                  {"reached", item->Reached()},
                                  {"progress", item->Progress()}});
        out["ladder"] = ladder;
    }
    if (const ProfileWindow* profile = ProfileWindow::Find())
        out["profile"] = {{"opened", profile->Opened()},
                          {"field", profile->FieldText()},
                          {"saveInteractable", profile->SaveInteractable()}};
    const auto keyboard = engine::ScreenKeyboard::OpenFor();
    // An open text entry gives an array of four numbers, x, y, width and height; otherwise the
    // value is null. Both branches must be json for the conditional to compile.
    out["keyboard"] =
        keyboard ? json{keyboard->x, keyboard->y, keyboard->width, keyboard->height} : json();
    return out;
}

// Accepts null and returns the same four keys for it, with false and empty arrays, so a reader of
// the dump need not check which keys exist.
json WindowState(const WindowCore* window) {
    return {{"exists", window != nullptr},
            {"opened", window && window->Opened()},
            {"texts", window ? TextsUnder(*window) : json::array()},
            {"buttons", window ? InteractableButtons(*window) : json::array()}};
}

// The gold on screen and the in-match list as the player sees them.
json Money() {
    const MoneyHolder* money = MoneyHolder::Instance();
    if (!money) return json();
    return {{"text", money->Text()}, {"shown", money->PillShown()}, {"coins", Saves::Coins()}};
}

json Leaderboard() {
    const LeaderboardWindow* board = LeaderboardWindow::Find();
    if (!board) return json();
    json rows = json::array();
    // Rows without an item are left out, so the array can be shorter than Items().
    for (const auto& row : board->Items())
        if (row.item)
            rows.push_back({{"name", row.item->Name()},
                            {"score", row.item->ViewScore()},
                            {"dead", row.item->IsDead()},
                            {"user", row.item->OutlineShown()}});
    return {{"opened", board->Opened()}, {"playersLoaded", board->PlayersLoaded}, {"rows", rows}};
}

json Windows() {
    json windows = json::object();
    const Interface* ui = Interface::Instance();
    // A scene without an interface gives an empty object, and in that case the profile is not
    // reported either.
    if (!ui) return windows;
    const auto preset = ui->Windows();
    for (const auto& [name, slot] : kSlots)
        windows[std::string(name)] = WindowState((preset.*slot).Get());
    // The profile has no slot: the menu's profile button reaches it.
    windows["Profile"] = WindowState(ProfileWindow::Find());
    return windows;
}

}  // namespace

void RegisterWindowCommands(Console& console, engine::Scene& /*scene*/) {
    console.Register(ShowOrHide(true));
    console.Register(ShowOrHide(false));
    console.Register(WaitFor(console, true));
    console.Register(WaitFor(console, false));
    // The status is reported only where an Interface exists; elsewhere the section is null.
    console.AddDumpSection("status", [] {
        const Interface* ui = Interface::Instance();
        return ui ? json(NameOf(CurrentGameStatus())) : json();
    });
    console.AddDumpSection("windows", Windows);
    console.AddDumpSection("roundEnd", RoundEnd);
    console.AddDumpSection("menu", Menu);
    console.AddDumpSection("money", Money);
    console.AddDumpSection("leaderboard", Leaderboard);
}
