// The true-name service: every spelling of a path gives the one canonical
// name, whether or not the file exists; a missing directory is error 3.
#include <gtest/gtest.h>

#include "platform/dos/dos_test_support.h"

namespace vrx::machine {
namespace {

class DosTrueName : public ::testing::Test {
protected:
    void SetUp() override {
        tm.write_host_file("C", "devices.$", "x");
        tm.write_host_file("C", "Data/Devices.$", "y");
        ASSERT_TRUE(m().dos.change_directory("\\data").ok());
    }
    Machine& m() { return tm.machine(); }
    test::TestMachine tm{test::TestMachineOptions{.extra_drives = "A"}};
};

TEST_F(DosTrueName, EverySpellingGivesTheCanonicalName) {
    struct Case { const char* typed; const char* name; } cases[] = {
        {"devices.$", "C:\\DATA\\DEVICES.$"},
        {"Devices.$", "C:\\DATA\\DEVICES.$"},
        {"c:devices.$", "C:\\DATA\\DEVICES.$"},
        {"C:/Data/./../DATA/devices.$", "C:\\DATA\\DEVICES.$"},
        {".\\devices.$", "C:\\DATA\\DEVICES.$"},
        {"\\devices.$", "C:\\DEVICES.$"},
        {"..\\devices.$", "C:\\DEVICES.$"},
        {"c:\\DEVICES.$", "C:\\DEVICES.$"},
        {"missing.txt", "C:\\DATA\\MISSING.TXT"},   // need not exist
        {"c:", "C:\\DATA"},                          // the drive's current directory
        {".", "C:\\DATA"},
        {"data\\..\\", "C:\\DATA"},
        {"..", "C:\\"},
        {"\\", "C:\\"},
        {"a:x.txt", "A:\\X.TXT"},                    // A:'s own current directory, its root
        {"con", "C:/CON"},                           // devices as DOS names them
        {"\\data\\prn.txt", "C:/PRN"},
        {"CON:", "C:/CON"},
    };
    for (const Case& c : cases) {
        DosResult<std::string> r = m().dos.true_name(c.typed);
        EXPECT_TRUE(r.ok()) << c.typed << " error " << r.error;
        EXPECT_EQ(r.value, c.name) << c.typed;
    }
}

TEST_F(DosTrueName, AMissingDirectoryOrDriveIsAnError) {
    struct Case { const char* typed; uint16_t error; } cases[] = {
        {"nodir\\x.txt", dos_error::path_not_found},
        {"\\nodir\\", dos_error::path_not_found},
        {"..\\..\\x.txt", dos_error::path_not_found},  // above the root
        {"q:x.txt", dos_error::path_not_found},        // no such drive
        {"", dos_error::path_not_found},
        {"devices.$\\x", dos_error::path_not_found},   // a file is no directory
        {"a*b.txt", dos_error::file_not_found},        // no valid name
    };
    for (const Case& c : cases) EXPECT_EQ(m().dos.true_name(c.typed).error, c.error) << c.typed;
}

}  // namespace
}  // namespace vrx::machine
