// The true-name service: every spelling of a path gives the one canonical
// name, whether or not the file exists; a missing directory is error 3.
#include <gtest/gtest.h>

#include <filesystem>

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
        {"missing.txt", "C:\\DATA\\MISSING.TXT"},    // need not exist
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

// A save or a copy writes where the true name says: where a link inside
// the drive leads (to a file that need not exist yet), as long as DOS can
// name that file and writes it under the spelling the link names.
TEST_F(DosTrueName, ANameThatIsALinkInsideTheDriveGivesWhereItLeads) {
    namespace fs = std::filesystem;
    const fs::path data = tm.host_path("C", "Data");
    tm.write_host_file("C", "Data/pals/real.pal", "real");
    tm.write_host_file("C", "top.pal", "top");
    tm.write_host_file("C", "Data/pals/REAL2.PAL", "upper");
    tm.write_host_file("C", "Data/pals/Long Name.pal", "long");
    tm.write_host_file("C", "Data/Pals2/x.pal", "x");
    tm.write_host_file("C", "Data/pals2/x.pal", "x");
    fs::create_directories(fs::path(tm.host_path("C")).parent_path() / "outside");
    const std::pair<const char*, std::string> links[] = {
        {"plan.pal", "pals/real.pal"},
        {"up.pal", "../top.pal"},
        {"chain.pal", "plan.pal"},
        {"new.pal", "pals/new.pal"},
        {"dir.pal", "pals"},
        {"out.pal", "../../outside/x.pal"},
        {"abs.pal", (data / "pals/real.pal").string()},
        {"upper.pal", "pals/REAL2.PAL"},
        {"spelt.pal", "pals/New2.pal"},
        {"long.pal", "pals/Long Name.pal"},
        {"case.pal", "Pals2/x.pal"},
        {"nodir.pal", "none/x.pal"},
        {"loop1.pal", "loop2.pal"},
        {"loop2.pal", "loop1.pal"},
    };
    for (const auto& [name, text] : links) fs::create_symlink(text, data / name);
    fs::create_directory_symlink("Data", tm.host_path("C", "work"));

    struct Case { const char* typed; const char* name; } cases[] = {
        {"plan.pal", "C:\\DATA\\PALS\\REAL.PAL"},
        {"up.pal", "C:\\TOP.PAL"},
        {"chain.pal", "C:\\DATA\\PALS\\REAL.PAL"},   // a link to a link
        {"new.pal", "C:\\DATA\\PALS\\NEW.PAL"},      // a file still to be written
        {"dir.pal", "C:\\DATA\\PALS"},               // a directory
        {"\\work\\plan.pal", "C:\\DATA\\PALS\\REAL.PAL"},
        {"\\work\\x.pal", "C:\\DATA\\X.PAL"},        // a directory by its own name
        {"\\work\\", "C:\\DATA"},
        // Not followed: the name stays the link's.
        {"out.pal", "C:\\DATA\\OUT.PAL"},            // out of the drive
        {"abs.pal", "C:\\DATA\\ABS.PAL"},            // absolute: never inside
        {"upper.pal", "C:\\DATA\\UPPER.PAL"},        // DOS would write real2.pal
        {"spelt.pal", "C:\\DATA\\SPELT.PAL"},        // the same, not there yet
        {"long.pal", "C:\\DATA\\LONG.PAL"},          // no DOS name
        {"case.pal", "C:\\DATA\\CASE.PAL"},          // DOS sees pals2, not Pals2
        {"nodir.pal", "C:\\DATA\\NODIR.PAL"},
        {"loop1.pal", "C:\\DATA\\LOOP1.PAL"},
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
