// Prefs forwards to the store of the innermost scope, else to the running engine's own one.
#include "platform/storage/prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/open_store.h"

namespace {

using Platform::Prefs;

// Writes through the static Prefs calls and checks which store received them. Prefs::Use objects
// redirect the calls for as long as they live, and nested ones must end in reverse order, which
// block scope ensures. With no scope active, values belong to the running engine and vanish with
// it. The last test sets environment variables to check which data folder is chosen.
TEST(Prefs, ScopesInstallAStoreAndPutThePreviousOneBack) {
    Platform::MemoryStore outer, inner;
    {
        const Prefs::Use useOuter(outer);
        Prefs::SetInt("level", 1);
        {
            const Prefs::Use useInner(inner);
            EXPECT_EQ(&Prefs::Current(), &inner);
            Prefs::SetFloat("volume", 0.5f);
            Prefs::SetString("name", "snow");
            EXPECT_EQ(Prefs::GetString("name"), "snow");
            Prefs::DeleteKey("name");
            // The lookup does not fall through to the outer store, which does hold this key.
            EXPECT_FALSE(Prefs::HasKey("level"));
        }
        EXPECT_EQ(&Prefs::Current(), &outer);
        EXPECT_EQ(Prefs::GetInt("level"), 1);
        EXPECT_FALSE(Prefs::HasKey("volume"));
    }
    EXPECT_EQ(outer.GetInt("level"), 1);
    EXPECT_EQ(inner.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(inner.HasKey("name"));
    // The outer store still has the key, but Prefs no longer points to it.
    EXPECT_FALSE(Prefs::HasKey("level"));
}

TEST(Prefs, WithoutAStoreEachEngineWritesToItsOwn) {
    {
        // The block ends this engine before the second one starts, so the two never overlap.
        const Platform::Engine first;
        Prefs::SetInt("PrefsTest.unsaved", 4);
        EXPECT_EQ(Prefs::GetInt("PrefsTest.unsaved"), 4);
    }
    const Platform::Engine second;
    EXPECT_FALSE(Prefs::HasKey("PrefsTest.unsaved"));
}

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
public:
    // A null value clears the variable. The old value is copied because setenv may invalidate what
    // getenv returned, whereas the name is kept as a pointer and must outlive the object.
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
    // Only an absolute XDG path is used. Unset, empty and relative ones fall back to the home
    // folder, and with neither variable the result is an empty path.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/snowfight"},
        {nullptr, "/home/p", "/home/p/.local/share/snowfight"},
        {"", "/home/p", "/home/p/.local/share/snowfight"},
        {"relative/dir", "/home/p", "/home/p/.local/share/snowfight"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Both variables are restored at the end of each pass, so no case sees the values of
        // another.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Platform::DefaultDataFolder().string(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
