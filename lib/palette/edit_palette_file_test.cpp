// Saving an edited palette file when the machine stops at any moment of the
// save (the program killed, or the power cut): the next load finds a whole
// palette, old or new.
#include "lib/palette/palette.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "lib/files/halted_save_test_support.h"
#include "lib/forms/form_page.h"
#include "lib/keys/key_codes.h"
#include "lib/palette/palette_test_support.h"
#include "tests/harness/host_modes.h"

namespace vrx {
namespace {

using machine::FarPtr;

// One page whose one text field edits the colour of entry A (line 2).
FarPtr colour_page(test::TestMachine& tm) {
    FarPtr p = tm->heap.allocate(sizeof(FormPage) + 64);
    FormPage* record = tm->memory.ref<FormPage>(p);
    *record = FormPage{};
    FarPtr label = p.plus(sizeof(FormPage)), parameters = label.plus(16);
    tm->memory.write_string(label, "Colour A: ");
    *tm->memory.ref<StringFieldParameters>(parameters) = StringFieldParameters{3, 3, 's', {}, {}};
    record->field_count = 1;
    record->field_row[0] = 5;
    record->field_column[0] = 4;
    record->field_type[0] = field_type::text;
    record->field_line[0] = 2;
    record->field_label[0].set(label);
    record->field_parameters[0].set(parameters);
    return p;
}

// A machine with bright.pal (colour 7 for entry A) and the colour page;
// at the first wait `typed` is typed and, from then on, the machine stops
// (the program killed, or the power cut) at the DOS call `stop_at` counts;
// `armed_at` notes the calls made by then.
struct PaletteWorld : test::SaveWorld {
    PaletteWorld(const std::string& old, uint64_t stop_at, machine::Dos::Halt how = machine::Dos::Halt::stop) {
        tm.write_host_file("C", "bright.pal", old);
        page = colour_page(tm);
        page_source = [this](Context&, std::string_view, uint16_t number) {
            return number == palette_form_number ? page : FarPtr{};
        };
        tm.on_wait([this, stop_at, how](test::TestMachine& t) {
            std::string row = t.row_text(23);
            waits.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
            if (waits.size() > 1) {
                t.keys("<Esc>");
                return;
            }
            armed_at = t->dos.calls_made();
            t->dos.halt_at_call(stop_at, how);
            t.keys("9<F10>");
        });
    }
    ~PaletteWorld() { tm->heap.free(page); }
    FarPtr page;
    uint64_t armed_at = 0;
};

class PaletteSaveStopped : public ::testing::TestWithParam<machine::Dos::Halt> {};

INSTANTIATE_TEST_SUITE_P(Halts, PaletteSaveStopped, ::testing::ValuesIn(test::both_halts),
                         [](const auto& info) { return test::halt_name(info.param); });

TEST_P(PaletteSaveStopped, ASaveStoppedAtAnyCallLeavesAWholePalette) {
    const std::string old = test::palette_text("bright.pal", {{"7", "red"}});
    const std::string now = test::palette_text("bright.pal", {{"9", "red"}});

    PaletteWorld whole(old, test::full_run_ceiling);
    ASSERT_FALSE(test::stopped(whole.tm, [&] { EXPECT_EQ(edit_palette_file(whole.ctx, "bright", "", 1), key::f10); }))
        << "the save made " << test::full_run_ceiling << " DOS calls without ending";
    const uint64_t calls = whole.tm->dos.calls_made() - whole.armed_at;
    ASSERT_EQ(whole.tm.read_host_file("C", "bright.pal"), now);
    ASSERT_EQ(whole.tm.read_host_file("C", "bright.bpa"), old);
    for (test::StopWalk walk(calls, GetParam()); walk.next();) {
        SCOPED_TRACE(walk.where());
        PaletteWorld run(old, walk.call(), walk.how());
        if (!test::stopped(run.tm, [&] { edit_palette_file(run.ctx, "bright", "", 1); })) {
            if (!walk.ended_then_cut(run.tm->dos)) continue;
        }
        const test::DriveFiles left = test::drive_files(run.tm);
        const std::optional<std::string> named =
            left.count("bright.pal") ? std::optional(left.at("bright.pal")) : std::nullopt;

        test::SaveWorld next;
        test::put_drive_files(next.tm, left);
        ASSERT_EQ(load_palette(next.ctx, "bright"), 0);
        EXPECT_TRUE(next.waits.empty()) << next.waits.front();
        const uint16_t colour = next.ctx.palette.active_palette[0];
        EXPECT_TRUE(colour == 7 || colour == 9) << colour;
        if (walk.after_end()) { EXPECT_EQ(colour, 9) << "a save that ended is kept"; }
        if (named == old || named == now) {
            EXPECT_EQ(colour, named == old ? 7 : 9) << "a whole file stays";
        }
        EXPECT_EQ(next.tm.read_host_file("C", "bright.pal"), colour == 7 ? old : now);
    }
}

// The backup of the save before (bright.bpa) is on the disk at every stop
// until the new palette has its name; then the old palette is the backup.
// For the one call between the old backup's deletion and its replacement,
// the old palette is there under the holding name, and the next save makes
// it the backup.
TEST_P(PaletteSaveStopped, TheBackupOfTheSaveBeforeStaysUntilTheNewPaletteHasItsName) {
    const std::string older = test::palette_text("bright.pal", {{"5", "red"}});
    const std::string old = test::palette_text("bright.pal", {{"7", "red"}});
    const std::string now = test::palette_text("bright.pal", {{"9", "red"}});

    PaletteWorld whole(old, 0);
    whole.tm.write_host_file("C", "bright.bpa", older);
    ASSERT_EQ(edit_palette_file(whole.ctx, "bright", "", 1), key::f10);
    const uint64_t calls = whole.tm->dos.calls_made() - whole.armed_at;
    ASSERT_EQ(whole.tm.read_host_file("C", "bright.bpa"), old);
    for (uint64_t n = 1; n <= calls; ++n) {
        SCOPED_TRACE(test::halt_name(GetParam()) + " at call " + std::to_string(n) + " of " + std::to_string(calls));
        PaletteWorld run(old, n, GetParam());
        run.tm.write_host_file("C", "bright.bpa", older);
        ASSERT_TRUE(test::stopped(run.tm, [&] { edit_palette_file(run.ctx, "bright", "", 1); }));
        test::DriveFiles left = test::drive_files(run.tm);
        const bool renamed = left["bright.pal"] == now;
        if (!left.count("bright.bpa")) {
            EXPECT_TRUE(renamed) << "the backup went before the new palette had its name";
            EXPECT_EQ(left["bright.!pa"], old) << "no backup and no old palette";
        } else if (!renamed) {
            EXPECT_EQ(left["bright.bpa"], older) << "the backup changed before the new palette had its name";
        } else {
            EXPECT_TRUE(left["bright.bpa"] == older || left["bright.bpa"] == old) << left["bright.bpa"];
        }
    }
}

// What the host knows of a palette beside its bytes outlives a save: its
// mode and owner, the link its name is, and (the user told) its other names.
class PaletteSaveKeeps : public ::testing::Test {
protected:
    std::string host(std::string_view relative) const { return world.tm.host_path("C", relative); }
    std::vector<std::string> root_names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(host("")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    const std::string old = test::palette_text("bright.pal", {{"7", "red"}});
    const std::string now = test::palette_text("bright.pal", {{"9", "red"}});
    test::ScopedUmask mask{022};
    PaletteWorld world{old, 0};
};

TEST_F(PaletteSaveKeeps, TheModeAndOwnerOfThePaletteItReplaces) {
    ASSERT_EQ(::chmod(host("bright.pal").c_str(), 0600), 0);
    // Another owner can be kept only where the host allows it.
    const bool other_owner = ::geteuid() == 0;
    if (other_owner) {
        ASSERT_EQ(::chown(host("bright.pal").c_str(), 4321, 4322), 0);
    }
    ASSERT_EQ(edit_palette_file(world.ctx, "bright", "", 1), key::f10);
    EXPECT_EQ(world.tm.read_host_file("C", "bright.pal"), now);
    EXPECT_EQ(test::host_mode(host("bright.pal")), 0600);
    if (other_owner) {
        struct stat st {};
        ASSERT_EQ(::stat(host("bright.pal").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
    }
}

TEST_F(PaletteSaveKeeps, ANameThatIsALinkIsSavedWhereItLeadsAndStaysTheLink) {
    std::filesystem::remove(host("bright.pal"));
    world.tm.write_host_file("C", "pals/real.pal", old);
    std::filesystem::create_symlink("pals/real.pal", host("bright.pal"));
    ASSERT_EQ(edit_palette_file(world.ctx, "bright", "", 1), key::f10);
    ASSERT_TRUE(test::host_link(host("bright.pal")));
    EXPECT_EQ(std::filesystem::read_symlink(host("bright.pal")), "pals/real.pal");
    EXPECT_EQ(world.tm.read_host_file("C", "pals/real.pal"), now);
    EXPECT_EQ(world.tm.read_host_file("C", "pals/real.bpa"), old) << "the backup lies beside the file saved";
    EXPECT_EQ(root_names(), (std::vector<std::string>{"bright.pal", "pals"}));
    EXPECT_EQ(world.waits.size(), 1u) << world.waits.back();
}

// A link that leads out of the drive is never followed: the file there is
// not the system's to write, and the link is the user's. DOS sees no
// palette by the name, so a new one is made for it, and its save is
// refused; the user then leaves the pages.
TEST_F(PaletteSaveKeeps, ALinkOutOfTheDriveIsNotFollowed) {
    const std::filesystem::path outside = std::filesystem::path(host("")).parent_path() / "outside.pal";
    std::filesystem::rename(host("bright.pal"), outside);
    std::filesystem::create_symlink(outside, host("bright.pal"));
    world.tm.on_wait([this](test::TestMachine& t) {
        const std::string row = t.row_text(23);
        world.waits.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
        if (world.waits.size() > 8) {
            ADD_FAILURE() << "the pages do not end";
            t->dos.halt_at_call(1);
        }
        t.keys(world.waits.size() == 1 ? "9<F10>" : row.find("Cancel without") != std::string::npos ? "Y" : "<Esc>");
    });
    test::stopped(world.tm, [&] { EXPECT_EQ(edit_palette_file(world.ctx, "bright", "", 0), key::esc); });
    EXPECT_EQ(test::read_whole_file(outside), old);
    EXPECT_EQ(std::filesystem::read_symlink(host("bright.pal")), outside);
    EXPECT_EQ(root_names(), std::vector<std::string>{"bright.pal"});
    ASSERT_GE(world.waits.size(), 2u);
    EXPECT_NE(world.waits[1].find("File \"bright.pal\" not saved"), std::string::npos) << world.waits[1];
}

// Stopped at any call, a save through a link leaves the link and, where it
// leads, a whole palette that the next load through the link finds: while
// the file it leads to is between its renames, the link leads nowhere,
// and the load puts the file right where it lies.
TEST_F(PaletteSaveKeeps, ASaveThroughALinkStoppedAtAnyCallLeavesTheLinkAndAWholePalette) {
    const auto through_link = [&](test::TestMachine& tm) {
        std::filesystem::remove(tm.host_path("C", "bright.pal"));
        tm.write_host_file("C", "pals/real.pal", old);
        std::filesystem::create_symlink("pals/real.pal", tm.host_path("C", "bright.pal"));
    };
    PaletteWorld whole(old, test::full_run_ceiling);
    through_link(whole.tm);
    ASSERT_FALSE(test::stopped(whole.tm, [&] { EXPECT_EQ(edit_palette_file(whole.ctx, "bright", "", 1), key::f10); }));
    ASSERT_EQ(whole.tm.read_host_file("C", "pals/real.pal"), now);
    const uint64_t calls = whole.tm->dos.calls_made() - whole.armed_at;
    for (test::StopWalk walk(calls); walk.next();) {
        SCOPED_TRACE(walk.where());
        PaletteWorld run(old, walk.call());
        through_link(run.tm);
        if (!test::stopped(run.tm, [&] { edit_palette_file(run.ctx, "bright", "", 1); })) {
            if (!walk.ended_then_cut(run.tm->dos)) continue;
        }
        test::SaveWorld next;
        std::filesystem::copy(run.tm.host_path("C"), next.tm.host_path("C"),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks |
                                  std::filesystem::copy_options::overwrite_existing);
        ASSERT_EQ(load_palette(next.ctx, "bright"), 0);
        EXPECT_TRUE(next.waits.empty()) << next.waits.front();
        const uint16_t colour = next.ctx.palette.active_palette[0];
        EXPECT_TRUE(colour == 7 || colour == 9) << colour;
        if (walk.after_end()) { EXPECT_EQ(colour, 9) << "a save that ended is kept"; }
        EXPECT_TRUE(test::host_link(next.tm.host_path("C", "bright.pal")));
        EXPECT_EQ(next.tm.read_host_file("C", "pals/real.pal"), colour == 7 ? old : now);
    }
}

// A file with other names cannot take the new version without being
// rewritten in place (half-written for a while): the name gets it, the
// other names keep the old one, and the user is told so once.
TEST_F(PaletteSaveKeeps, AFileWithOtherNamesPartsFromThemAndTheUserIsTold) {
    struct Case {
        const char* what;
        void (*make)(const std::string& name, const std::string& other);
    };
    const Case cases[] = {
        {"a hard link", [](const std::string& name, const std::string& other) {
             std::filesystem::create_hard_link(name, other);
         }},
        // A link to a name that is no DOS name cannot be followed.
        {"a link DOS cannot follow", [](const std::string& name, const std::string& other) {
             std::filesystem::rename(name, other);
             std::filesystem::create_symlink("Bright Palette.pal", name);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaletteWorld run(old, 0);
        const std::string other = run.tm.host_path("C", "Bright Palette.pal");
        c.make(run.tm.host_path("C", "bright.pal"), other);
        ASSERT_EQ(edit_palette_file(run.ctx, "bright", "", 1), key::f10);
        EXPECT_EQ(run.tm.read_host_file("C", "bright.pal"), now);
        EXPECT_EQ(test::read_whole_file(other), old);
        ASSERT_EQ(run.waits.size(), 2u);
        EXPECT_NE(run.waits[1].find("Other links to \"bright.pal\" keep the old version"), std::string::npos)
            << run.waits[1];
    }
}

}  // namespace
}  // namespace vrx
