// Whose file a backup is: the decision on descriptors the system builds from their text
// form, and what the prefix's file system shows of it.
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include "RestoreSupport.h"
#include "platform/FileTrust.h"
#include "platform/Files.h"

namespace {

TEST(FileTrust, OnlyAdministratorsSystemOrTheProgramsOwnAccountMayOwnOrWrite) {
    const wchar_t* self = L"S-1-5-21-9-9-9-1000";
    const struct {
        const wchar_t* sddl;
        bool trusted;
    } cases[] = {
        {L"O:BAD:P(A;;FA;;;BA)(A;;FA;;;SY)(A;;FRFX;;;WD)", true},
        {L"O:SYD:(A;;FA;;;SY)(A;;FR;;;BU)", true},
        {L"O:S-1-5-21-9-9-9-1000D:(A;;FA;;;S-1-5-21-9-9-9-1000)(A;;FR;;;WD)", true},
        {L"O:BAD:(A;;GA;;;BA)(A;;GR;;;WD)", true},
        // What lies below only, and what is denied, gives nobody anything here.
        {L"O:BAD:(A;OICIIO;FA;;;CO)(A;;FA;;;BA)", true},
        {L"O:BAD:(D;;FA;;;WD)(A;;FA;;;BA)", true},
        // Owned by someone else.
        {L"O:BUD:(A;;FA;;;BA)", false},
        {L"O:S-1-5-21-1-2-3-1001D:(A;;FA;;;BA)", false},
        {L"O:WDD:(A;;FA;;;BA)", false},
        // Others may write, delete, or change the access list or the owner.
        {L"O:BAD:(A;;FA;;;BA)(A;;FW;;;BU)", false},
        {L"O:BAD:(A;;FA;;;BA)(A;;0x2;;;WD)", false},
        {L"O:BAD:(A;;FA;;;BA)(A;;0x4;;;AU)", false},
        {L"O:BAD:(A;;FA;;;BA)(A;;SD;;;WD)", false},
        {L"O:BAD:(A;;FA;;;BA)(A;;WD;;;WD)", false},
        {L"O:BAD:(A;;FA;;;BA)(A;;WO;;;WD)", false},
        {L"O:BAD:(A;;FA;;;BA)(A;;GW;;;WD)", false},
        {L"O:BAD:(A;;FA;;;BA)(A;;GA;;;S-1-5-21-1-2-3-1001)", false},
    };
    PSID selfSid = nullptr;
    ASSERT_TRUE(ConvertStringSidToSidW(self, &selfSid));
    for (const auto& c : cases) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(c.sddl, SDDL_REVISION_1, &descriptor,
                                                                         nullptr))
            << std::wstring(c.sddl).size();
        EXPECT_EQ(IsTrustedSecurity(descriptor, selfSid), c.trusted) << testing::PrintToString(std::wstring(c.sddl));
        LocalFree(descriptor);
    }

    // No access list at all lets everyone do everything (built by hand: Wine's text form
    // reader makes an empty list of NO_ACCESS_CONTROL).
    SECURITY_DESCRIPTOR nullDacl;
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof administrators;
    ASSERT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size));
    ASSERT_TRUE(InitializeSecurityDescriptor(&nullDacl, SECURITY_DESCRIPTOR_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorOwner(&nullDacl, administrators, FALSE));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&nullDacl, TRUE, nullptr, FALSE));
    EXPECT_FALSE(IsTrustedSecurity(&nullDacl, selfSid));
    LocalFree(selfSid);
}

// Wine gives every file the owner of the Unix file, shown as the prefix's user, and an
// access list made from the Unix mode: what can be seen is the "others may write" part.
TEST(FileTrust, WhatThePrefixShows) {
    TempFolder temp;
    const std::wstring folder = temp.path() + L"\\Corvalen\\Velotune\\";
    ASSERT_TRUE(MakeOwnFolders(temp.path(), folder));
    EXPECT_TRUE(IsOwnFolder(temp.path() + L"\\Corvalen"));
    EXPECT_TRUE(IsOwnFolder(folder));
    const std::wstring file = folder + L"VLT_Backup.reg";
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    CloseHandle(handle);
    EXPECT_TRUE(IsTrustedFile(file));

    ASSERT_TRUE(GrantEveryoneWrite(file));
    EXPECT_FALSE(IsTrustedFile(file));
    EXPECT_FALSE(IsTrustedFile(folder + L"missing.reg"));

    // Set aside, never replaced: the second goes under a name of its own.
    EXPECT_EQ(SetAsideUntrusted(file), file + L".untrusted");
    handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    CloseHandle(handle);
    EXPECT_EQ(SetAsideUntrusted(file), file + L".2.untrusted");
    EXPECT_EQ(FolderEntries(temp.path() + L"\\Corvalen\\Velotune"),
              (std::vector<std::wstring>{L"VLT_Backup.reg.2.untrusted", L"VLT_Backup.reg.untrusted"}));
    EXPECT_EQ(SetAsideUntrusted(file), L"") << "nothing left to move";
}

}  // namespace
