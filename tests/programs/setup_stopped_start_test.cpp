// A Setup save of an installed system stopped at each of its DOS calls in
// turn (the program killed, or the power cut), and each folder it left
// started as a user starts it: through the installed vrx-setup and vrx
// (cmake --install into a scratch prefix), and through the run command's
// install step (scripts/install_system.sh) and the system's vrx.exe. Every
// start keeps the user's settings, old or new, never the installer's.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "lib/forms/setup_save_test_support.h"
#include "tests/programs/installed_system.h"

namespace vrx {
namespace {

namespace fs = std::filesystem;

std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with its line n (from 0) in place of what it held.
std::string with_line(const std::string& text, size_t n, const std::string& line) {
    std::vector<std::string> lines = test::setup_file_lines(text);
    lines.at(n) = line;
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// Runs a shell command; its standard error, when it fails, into *errors.
bool shell(const std::string& command, const fs::path& scratch, std::string* errors) {
    const fs::path said = scratch / "said.txt";
    const bool done = std::system((command + " >/dev/null 2>'" + said.string() + "'").c_str()) == 0;
    if (!done) *errors = command + "\n" + file_text(said);
    return done;
}

// One installation of the build in a scratch prefix, and one installed
// system, for every test of the suite.
class SetupStoppedStart : public ::testing::TestWithParam<machine::Dos::Halt> {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/vrx-setup-stopped-XXXXXX";
        top_ = mkdtemp(pattern);
        std::string errors;
        installed_ = shell("cmake --install '" + test::program_build_dir().string() + "' --prefix '" +
                               (top_ / "prefix").string() + "'",
                           top_, &errors) &&
                     test::install_system(top_ / "installed", &errors);
        install_errors_ = errors;
    }
    static void TearDownTestSuite() { fs::remove_all(top_); }

    // The installed system with the drive's files of the stopped save in
    // place of its setup.$, in a folder of its own.
    fs::path system_with(const test::DriveFiles& left, const std::string& name) const {
        const fs::path folder = top_ / name;
        fs::remove_all(folder);
        fs::copy(top_ / "installed", folder, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        fs::remove(folder / "setup.$");
        for (const auto& [file, bytes] : left) std::ofstream(folder / file, std::ios::binary) << bytes;
        return folder;
    }

    // Started as the run command starts it; false with *errors when a step failed.
    bool run_command_start(const fs::path& system, std::string* errors) const {
        std::ofstream(top_ / "keys.txt") << "<wait><Esc>y";
        return shell(std::string(VRX_SOURCE_DIR) + "/scripts/install_system.sh '" + system.string() + "' '" +
                         test::program_build_dir().string() + "'",
                     top_, errors) &&
               shell("cd / && VRX_KEYS='" + (top_ / "keys.txt").string() + "' timeout 60 sh '" +
                         (system / "vrx.exe").string() + "'",
                     top_, errors);
    }

    // Started as a user of the installation starts it: vrx-setup on the
    // folder, which holds a system and so is left as it is, then vrx on the
    // folder recorded as the user's system.
    bool installed_start(const fs::path& system, std::string* errors) const {
        const fs::path home = top_ / "home";
        fs::remove_all(home);
        fs::create_directories(home / ".config" / "vrx");
        std::ofstream(home / ".config" / "vrx" / "system") << system.string() << "\n";
        std::ofstream(top_ / "keys.txt") << "<wait><Esc>y";
        const std::string user = "cd / && env -i PATH=/usr/bin:/bin HOME='" + home.string() + "' TERM=dumb ";
        const std::string bin = (top_ / "prefix" / "bin").string();
        std::string refused;
        if (shell(user + "timeout 60 '" + bin + "/vrx-setup' '" + system.string() + "'", top_, &refused)) {
            *errors = "vrx-setup installed into the folder";
            return false;
        }
        if (refused.find("holds an installed system already") == std::string::npos) {
            *errors = refused;
            return false;
        }
        return shell(user + "VRX_KEYS='" + (top_ / "keys.txt").string() + "' timeout 60 '" + bin + "/vrx'", top_,
                     errors);
    }

    static inline fs::path top_;
    static inline bool installed_ = false;
    static inline std::string install_errors_;
};

INSTANTIATE_TEST_SUITE_P(Halts, SetupStoppedStart, ::testing::ValuesIn(test::both_halts),
                         [](const auto& info) { return test::halt_name(info.param); });

TEST_P(SetupStoppedStart, EveryStopStartsTheUsersSettings) {
    ASSERT_TRUE(installed_) << install_errors_;
    const std::string installer_s = file_text(top_ / "installed" / "setup.$");
    // The user's settings differ from the installer's (autohelp on); the
    // save puts a data directory of the user's in them.
    const std::string old = with_line(installer_s, 32, "2");
    fs::create_directories(top_ / "installed" / "mine");
    auto prepare = [&](test::SetupWorld& w) {
        test::write_test_ovsystem(w.tm, true);
        w.tm.write_host_file("C", "setup.$", old);
        w.typing = "c:\\mine<F10>";
    };
    test::SetupWorld whole(test::full_run_ceiling);
    prepare(whole);
    ASSERT_FALSE(test::stopped(whole.tm, [&] { setup_choice(whole.ctx); }));
    const std::string now = whole.tm.read_host_file("C", "setup.$").value_or("");
    ASSERT_EQ(test::setup_file_lines(now).at(9), "c:\\mine");
    ASSERT_EQ(test::setup_file_lines(now).at(32), "2");
    const uint64_t calls = whole.tm->dos.calls_made() - whole.armed_at;

    // What each stop left of the save (the test's own ovsystem aside),
    // each such folder started once.
    std::set<test::DriveFiles> started;
    for (test::StopWalk walk(calls, GetParam()); walk.next();) {
        SCOPED_TRACE(walk.where());
        test::SetupWorld run(walk.call(), walk.how());
        prepare(run);
        if (!test::stopped(run.tm, [&] { setup_choice(run.ctx); })) {
            // The power cut as the save ends: what it wrote is on the disk.
            if (!walk.ended_then_cut(run.tm->dos)) continue;
        }
        test::DriveFiles left = test::drive_files(run.tm);
        left.erase("ovsystem");
        if (!started.insert(left).second) continue;
        std::string shown;
        for (const auto& [name, bytes] : left)
            shown += " " + name + (bytes == old ? " (old)" : bytes == now ? " (new)" : " (" + std::to_string(bytes.size()) + " bytes)");
        SCOPED_TRACE("left:" + shown);
        const auto named = left.find("setup.$");
        const bool whole_named = named != left.end() && (named->second == old || named->second == now);

        for (const bool installed : {false, true}) {
            SCOPED_TRACE(installed ? "through the installed vrx-setup and vrx" : "through the run command");
            const fs::path system = system_with(left, installed ? "by-vrx" : "by-run");
            std::string errors;
            EXPECT_TRUE(installed ? installed_start(system, &errors) : run_command_start(system, &errors)) << errors;
            const std::string setup = file_text(system / "setup.$");
            EXPECT_TRUE(setup == old || setup == now)
                << (setup == installer_s ? "the installer's settings" : std::to_string(setup.size()) + " bytes");
            if (whole_named) {
                EXPECT_EQ(setup == now, named->second == now) << "a whole setup.$ stays";
            }
        }
    }
    EXPECT_GT(started.size(), 2u);
}

}  // namespace
}  // namespace vrx
