// Prefs forwards to the installed store and falls back to a process-wide memory store.
#include "platform/storage/prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/storage/memory_store.h"
#include "platform/storage/open_store.h"

namespace {

using Platform::Prefs;

TEST(Prefs, ForwardsToTheInstalledStoreAndFallsBackWithoutOne) {
    Prefs::Use(nullptr);
    Prefs::SetInt("PrefsTest.fallback", 4);
    EXPECT_EQ(Prefs::GetInt("PrefsTest.fallback"), 4);

    Platform::MemoryStore store;
    Prefs::Use(&store);
    EXPECT_EQ(&Prefs::Current(), &store);
    EXPECT_FALSE(Prefs::HasKey("PrefsTest.fallback"));
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("name", "snow");
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("name"), "snow");
    Prefs::DeleteKey("name");
    EXPECT_FALSE(store.HasKey("name"));

    Prefs::Use(nullptr);
    EXPECT_EQ(Prefs::GetInt("PrefsTest.fallback"), 4);
    EXPECT_FALSE(Prefs::HasKey("volume"));
    Prefs::DeleteKey("PrefsTest.fallback");
}

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DefaultDataFolder, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/snowfight"},
        {nullptr, "/home/p", "/home/p/.local/share/snowfight"},
        {"", "/home/p", "/home/p/.local/share/snowfight"},
        {"relative/dir", "/home/p", "/home/p/.local/share/snowfight"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Platform::DefaultDataFolder().string(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
