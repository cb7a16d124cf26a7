/*
 * Edits the player's name through the real menu and its profile window. Most tests show the
 * window, focus the field, feed it with Type, which also runs a frame, and then read the field,
 * the save button's state, the saved name or the menu's title. CleanName is also tested alone, as
 * the same rules of dropped control characters and twenty characters apply while typing.
 */
#include <gtest/gtest.h>

#include "engine/platform/ScreenKeyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/menu/ProfileWindow.h"
#include "tests/game/ui/menu/MenuFixture.h"

namespace {

class ProfileWindowTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Profile() dereferences Find() unchecked, so a missing window has to stop the test here.
        ASSERT_NE(ProfileWindow::Find(), nullptr);
    }
    void TearDown() override {
        // The keyboard is reached through static calls, so one left open would carry over into the
        // next test.
        engine::ScreenKeyboard::Close();
        MenuFixture::TearDown();
    }
    static ProfileWindow& Profile() { return *ProfileWindow::Find(); }
    engine::InputField& Field() const {
        return *Below(Profile(), "NameField").GetComponent<engine::InputField>();
    }
    // Typed into the focused field, as a frame of the keyboard would.
    void Type(const std::string& text) {
        Field().Type(text, 0, false);
        Frames(1);
    }
    const std::string& MenuName() const {
        return Below(Menu(), "PlayerNameTitle").GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(ProfileWindowTest, TheNicknameLosesControlCharactersAndStopsAtTwentyCharacters) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The limit counts characters, not bytes: twenty three-byte characters (60 bytes) stay whole
    // and the "!" after them is dropped. Of an escape sequence only the escape character goes, so
    // the printable "[31m" remains.
    for (const Case c : {Case{"Bob", "Bob"},
                         {"Bo\tb\n\r", "Bob"},
                         {"\x1b[31mRed", "[31mRed"},
                         {"A\xc2\x85Z", "AZ"},  // a C1 control (NEL)
                         {"\xe5\xbc\xa0\xe4\xbc\x9f", "\xe5\xbc\xa0\xe4\xbc\x9f"},
                         {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
                         {"\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab"
                          "\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab"
                          "\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab"
                          "\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab!",
                          "\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab"
                          "\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab"
                          "\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab"
                          "\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab\xe7\x8c\xab"}})
        EXPECT_EQ(ProfileWindow::CleanName(c.typed), c.kept) << c.typed;
}

TEST_F(ProfileWindowTest, OnlyANameOfMoreThanBlanksCanBeSavedAndItIsSavedAsTyped) {
    Profile().Show();
    Field().Focus();
    for (const auto& [typed, savable] : {std::pair{"", false},
                                         {"   ", false},
                                         {" \t ", false},
                                         {"  Zed", true},
                                         {"Zed  ", true}}) {
        // Type adds to what the field holds, so every case starts by emptying it.
        Field().SetText("");
        Type(typed);
        EXPECT_EQ(Profile().SaveInteractable(), savable) << "\"" << typed << "\"";
    }
    Field().SetText("");
    Type("   ");
    // Calls Save directly, past the disabled button, to show that Save itself refuses a blank
    // name.
    Profile().Save();
    EXPECT_TRUE(Profile().Opened()) << "a blank name is not saved";
    Field().SetText("");
    Type("  Zed");
    ASSERT_TRUE(Below(Profile(), "SaveButton").GetComponent<engine::Button>()->Press());
    EXPECT_EQ(Saves::PlayerName(), "  Zed");
    EXPECT_FALSE(Profile().Opened());
    EXPECT_EQ(MenuName(), "  Zed");
}

TEST_F(ProfileWindowTest, TypedControlCharactersAndLengthAreTrimmedInTheField) {
    Profile().Show();
    Field().Focus();
    Field().SetText("");
    Type("Ace\x07\x1f of spades and hearts");
    // Exactly twenty characters: the two control characters are removed before the cut and take up
    // none of the length.
    EXPECT_EQ(Field().GetText(), "Ace of spades and he");
}

TEST_F(ProfileWindowTest, TheFieldOpensTheSystemsTextEntryOverItsRectangleUntilHidden) {
    Profile().Show();
    Frames(1);
    // Showing the window is not enough to open the keyboard; focusing the field is.
    EXPECT_FALSE(engine::ScreenKeyboard::OpenFor());
    Field().Focus();
    Frames(1);
    const auto keyboard = engine::ScreenKeyboard::OpenFor();
    ASSERT_TRUE(keyboard);
    const engine::UiRect field = Field().GetComponent<engine::RectTransform>()->ScreenRect();
    // The keyboard takes whole pixels, so the field's rectangle is cut to integers before
    // comparing.
    EXPECT_EQ(keyboard->x, static_cast<int>(field.min.x));
    EXPECT_EQ(keyboard->y, static_cast<int>(field.min.y));
    EXPECT_EQ(keyboard->width, static_cast<int>(field.Width()));
    EXPECT_GT(keyboard->height, 0);
    Profile().Hide();
    // No frame runs after Hide: the keyboard and the focus must be gone at once.
    EXPECT_FALSE(engine::ScreenKeyboard::OpenFor());
    EXPECT_FALSE(Field().Focused());
}

TEST_F(ProfileWindowTest, ShowingPutsTheSavedNameInTheFieldDroppingUnsavedEdits) {
    Saves::PlayerName() = "Keeper";
    Profile().Show();
    Field().Focus();
    Type(" and more");
    Profile().Hide();
    Profile().Show();
    // The second Show reloads the field from the save, so " and more" is lost.
    EXPECT_EQ(Field().GetText(), "Keeper");
    EXPECT_EQ(Saves::PlayerName(), "Keeper");
}

}  // namespace
