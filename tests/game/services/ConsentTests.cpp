/*
 * Checks the consent notice, which decides by country whether to show itself, and the window that
 * asks for a store review. The notice tests send real HTTP requests to a server on the local
 * machine, so they alternate simulated frames with short real sleeps until the answer has come
 * through. The review tests need no network: a callback records each page and decides whether the
 * browser accepts it. Both fixtures build the match scene, and the notice and the window are
 * looked up in it through static accessors.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/net/WebRequests.h"
#include "engine/prefs/Prefs.h"
#include "game/services/GDPR.h"
#include "game/services/RateUsWindow.h"
#include "game/ui/Interface.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::Prefs;

TEST(GDPRText, GetBetweenTakesTheTextAfterTheFirstStartUpToTheNextEnd) {
    struct Case {
        const char* source;
        const char* between;
    };
    // The first start mark counts and the first end mark after it closes the text, without
    // nesting, so "[a[b]c]" gives "a[b". An end mark before the start is ignored, and a missing
    // mark gives an empty text.
    for (const Case& c :
         {Case{"a[bc]d[e]", "bc"}, Case{"[x]", "x"}, Case{"[]", ""}, Case{"no marks", ""},
          Case{"only [ start", ""}, Case{"] end [", ""}, Case{"[a[b]c]", "a[b"}})
        EXPECT_EQ(GDPR::getBetween(c.source, "[", "]"), c.between) << c.source;
}

TEST(GDPRText, TheCountryCodeComesFromTheCompactAnswerOnly) {
    struct Case {
        const char* answer;
        const char* code;
    };
    // The key and value are matched without spaces between them, and a code of three letters is
    // refused; both give an empty code.
    for (const Case& c : {
             Case{R"({"status":"success","countryCode":"FR","region":"IDF"})", "FR"},
             Case{R"({"countryCode":"DE","region":"BE","city":"Berlin"})", "DE"},
             Case{R"({"countryCode": "DE", "region": "BE"})", ""},  // not compact
             Case{R"({"countryCode":"USA","region":"CA"})", ""},
             Case{R"({"country":"France"})", ""},
             Case{"", ""},
         })
        EXPECT_EQ(GDPR::CountryCode(c.answer), c.code) << c.answer;
}

// A geolocation service on 127.0.0.1 answering every GET with the body set, or with 500.
class Geolocation {
public:
    Geolocation() {
        server_.Get("/json", [this](const httplib::Request&, httplib::Response& response) {
            // Runs on a server thread while the test changes the settings, hence the atomic flag
            // and the lock around the body.
            if (failing_) {
                response.status = 500;
                return;
            }
            std::lock_guard lock(mutex_);
            response.set_content(body_, "application/json");
        });
        // One request for each connection, so no idle connection holds up the stop in the
        // destructor.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port, known before the listening thread starts, so Url can use
        // it and parallel runs do not collide.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Geolocation() {
        // Stopping makes the listening call return; without it the join would wait forever, and
        // destroying an unjoined thread would end the process.
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/json"; }
    void Answer(std::string body) {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
    }
    void Fail(bool failing) { failing_ = failing; }

private:
    httplib::Server server_;
    std::mutex mutex_;
    std::string body_;
    std::atomic<bool> failing_{false};
    int port_ = 0;
    std::thread thread_;
};

// Builds the compact reply that CountryCode can read: FR gives "countryCode":"FR" with no space
// after the colon.
std::string Answer(const char* code) {
    return std::string(R"({"status":"success","country":"X","countryCode":")") + code +
           R"(","region":"R","city":"C"})";
}

// The game's scene with web requests, the notice not yet accepted.
class ConsentTest : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
    Geolocation service;

    void SetUp() override {
        // Set before the scene is built, so that the notice starts as not accepted.
        Prefs::SetInt(GDPR::kAcceptKey, 0);
        scene.AddSystem<engine::WebRequests>();
        ASSERT_NE(BuildMatchScene(scene, 2), nullptr);
    }
    // Frames until the country check has an answer, up to five seconds of real time.
    bool Checked() {
        for (int i = 0; i < 500 && !Notice().Checked(); ++i) {
            scene.Frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Notice().Checked();
    }
    static GDPR& Notice() { return *GDPR::Instance(); }
};

TEST_F(ConsentTest, WithNoServiceSetTheNoticeShowsUntilAccepted) {
    scene.Frame(1.f / 60.f);
    ASSERT_TRUE(Notice().Checked());
    EXPECT_TRUE(Notice().PanelShown());
    Notice().Accept();
    EXPECT_FALSE(Notice().PanelShown());
    // Reads the key by its literal name, which pins the name under which the acceptance is stored.
    EXPECT_EQ(Prefs::GetInt("gdpr"), 1);
}

TEST_F(ConsentTest, TheCountryDecidesWithTheEuropeanList) {
    struct Case {
        const char* code;
        bool shown;
    };
    // "GB" and "GR" are listed as "UK" and "EL"; "US" is on the list.
    for (const Case& c : {Case{"FR", true}, Case{"GB", false}, Case{"GR", false}, Case{"US", true},
                          Case{"JP", false}, Case{"ES", true}}) {
        engine::GameObject* panel = Notice().GetGameObject().Child(0);
        // Hidden before each check, so a panel left open by the previous row cannot pass for this
        // one.
        panel->SetActive(false);
        service.Answer(Answer(c.code));
        Notice().CheckCountry(service.Url());
        scene.Frame(1.f / 60.f);
        // The check of the first frame may have answered first: wait for this one.
        for (int i = 0; i < 500 && Notice().Country() != c.code; ++i) {
            scene.Frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(Notice().Country(), c.code);
        EXPECT_EQ(Notice().PanelShown(), c.shown) << c.code;
    }
}

TEST_F(ConsentTest, AFailedRequestShowsTheNoticeWhateverTheLists) {
    scene.Frame(1.f / 60.f);
    Notice().GetGameObject().Child(0)->SetActive(false);
    // With showing for all turned off and the list empty, only the failed request is left as a
    // reason to show the notice.
    Notice().useForAll = false;
    Notice()._euCountryList.clear();
    service.Fail(true);
    Notice().CheckCountry(service.Url());
    // The error text marks the end of this request; the check already made in the first frame
    // would satisfy Checked.
    for (int i = 0; i < 500 && Notice().LastError() != "status 500"; ++i) {
        scene.Frame(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Notice().LastError(), "status 500");
    EXPECT_TRUE(Notice().PanelShown());
}

TEST_F(ConsentTest, AnAcceptedNoticeNeverShowsAgain) {
    scene.Frame(1.f / 60.f);
    Notice().Accept();
    engine::Scene next;
    // The acceptance has to be saved before the relaunch, or the next process would not find it.
    Saves::Save();
    install.Relaunch();
    next.AddSystem<engine::WebRequests>();
    // Set before the second scene is built, so its own start-up check asks the local service.
    Prefs::SetString(GDPR::kEndpointKey, service.Url());
    service.Answer(Answer("DE"));
    ASSERT_NE(BuildMatchScene(next, 2), nullptr);
    next.Frame(1.f / 60.f);
    for (int i = 0; i < 500 && !GDPR::Instance()->Checked(); ++i) {
        next.Frame(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The country shows that the check really ran, so the hidden panel is due to the acceptance
    // and not to a missing answer.
    ASSERT_EQ(GDPR::Instance()->Country(), "DE");
    EXPECT_TRUE(GDPR::Instance()->Accepted());
    EXPECT_FALSE(GDPR::Instance()->PanelShown());
}

// The review prompt with a review client that records the pages it would open.
class RateUsTest : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
    std::vector<std::string> opened;
    bool browserWorks = true;

    void SetUp() override {
        ASSERT_NE(BuildMatchScene(scene, 2), nullptr);
        scene.Frame(1.f / 60.f);
        ASSERT_NE(RateUsWindow::Find(), nullptr);
        // Stands in for the browser: the address is recorded before the result is given, so a
        // refused page still counts as opened.
        Window().SetReviewManager(std::make_unique<InAppReview>([this](std::string_view url) {
            opened.emplace_back(url);
            return browserWorks;
        }));
    }
    static RateUsWindow& Window() { return *RateUsWindow::Find(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(1.f / 60.f);
    }
};

TEST_F(RateUsTest, StartsHiddenAndLeavesTheOfferedFlagToItsCaller) {
    EXPECT_FALSE(Window().Opened());
    Window().Show();
    EXPECT_TRUE(Window().Opened());
    Window().Hide();
    EXPECT_FALSE(Saves::RateUsShown());
}

TEST_F(RateUsTest, ReviewErrorsAreNamedAndLeaveTheWindowOpen) {
    struct Case {
        const char* storePage;
        bool browser;
        const char* error;
        std::size_t opened;
    };
    // An address that is empty or not https stops before the browser is asked, so nothing is
    // recorded; the refused one leaves one entry.
    for (const Case& c : {Case{"", true, "StorePageNotSet", 0},
                          Case{"http://store.example/nextbots", true, "StorePageInvalid", 0},
                          Case{"https://store.example/nextbots", false, "BrowserRefused", 1}}) {
        opened.clear();
        browserWorks = c.browser;
        Prefs::SetString(InAppReview::kStorePageKey, c.storePage);
        Window().Show();
        Window().Rate();
        // The review runs over several frames, so its result is read only after them.
        Frames(5);
        EXPECT_FALSE(Window().Reviewing());
        EXPECT_EQ(Window().LastError(), c.error) << c.storePage;
        EXPECT_TRUE(Window().Opened()) << c.storePage;
        EXPECT_EQ(opened.size(), c.opened) << c.storePage;
    }
}

TEST_F(RateUsTest, AReviewThatRunsOpensTheStorePageAndHidesTheWindow) {
    Prefs::SetString(InAppReview::kStorePageKey, "https://store.example/nextbots");
    Window().Show();
    Window().Rate();
    Frames(5);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/nextbots"});
    // Success has a name of its own, so an empty text is not the sign of a good run.
    EXPECT_EQ(Window().LastError(), "NoError");
    EXPECT_FALSE(Window().Opened());
}

}  // namespace
