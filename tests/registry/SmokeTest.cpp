#include <gtest/gtest.h>
#include "registry/RegistryRoutines.h"

TEST(Smoke, DwordRoundTrip) {
    RegistryRoutines r;
    r.hkey = kHkeyCurrentUser;
    r.KeyRoot = L"Software\\VelotuneTest";
    r.Subkey = L"Smoke";
    ASSERT_TRUE(r.CreateKey(L"Smoke"));
    ASSERT_TRUE(r.SetRegistryValue(L"v", L"4e20", REG_DWORD));
    EXPECT_EQ(r.GetRegistryValue(L"v").text(), L"4E20");
}
