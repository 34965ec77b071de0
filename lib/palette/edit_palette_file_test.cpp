// Saving an edited palette file when the machine stops at any moment of the
// save (the program killed, or the power cut): the next load finds a whole
// palette, old or new.
#include "lib/palette/palette.h"

#include <optional>

#include "lib/files/halted_save_test_support.h"
#include "lib/forms/form_page.h"
#include "lib/palette/palette_test_support.h"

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
    ASSERT_FALSE(test::stopped(whole.tm, [&] { EXPECT_EQ(edit_palette_file(whole.ctx, "bright", "", 1), 0x4400); }))
        << "the save made " << test::full_run_ceiling << " DOS calls without ending";
    const uint64_t calls = whole.tm->dos.calls_made() - whole.armed_at;
    ASSERT_EQ(whole.tm.read_host_file("C", "bright.pal"), now);
    ASSERT_EQ(whole.tm.read_host_file("C", "bright.bpa"), old);
    for (test::StopWalk walk(calls, GetParam()); walk.next();) {
        SCOPED_TRACE(walk.where());
        PaletteWorld run(old, walk.call(), walk.how());
        if (!test::stopped(run.tm, [&] { edit_palette_file(run.ctx, "bright", "", 1); })) {
            walk.ended();
            continue;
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
    ASSERT_EQ(edit_palette_file(whole.ctx, "bright", "", 1), 0x4400);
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

}  // namespace
}  // namespace vrx
