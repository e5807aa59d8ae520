// Test helper: user locale values (SetLocaleInfo) set for the length of a
// scope and restored afterwards.
#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace orvisk_test {

// Sets user locale values for a test (SetLocaleInfo writes the overrides under
// HKEY_CURRENT_USER\Control Panel\International) and restores them afterwards.
class LocaleOverride
{
public:
    explicit LocaleOverride(const std::vector<std::pair<LCTYPE, std::string>>& values)
    {
        for (const auto& kv : values)
        {
            char sz[80] = {0};
            ::GetLocaleInfoA(LOCALE_USER_DEFAULT, kv.first, sz, sizeof(sz));
            m_saved.push_back({kv.first, sz});
            EXPECT_TRUE(::SetLocaleInfoA(LOCALE_USER_DEFAULT, kv.first, kv.second.c_str())) << kv.first;
        }
    }
    ~LocaleOverride()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            ::SetLocaleInfoA(LOCALE_USER_DEFAULT, it->first, it->second.c_str());
    }

private:
    std::vector<std::pair<LCTYPE, std::string>> m_saved;
};

}  // namespace orvisk_test
